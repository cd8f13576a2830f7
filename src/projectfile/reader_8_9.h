#pragma once
// The reader of the oldest project files, whose line 2 is "800", "900",
// "910", "911" or "920" (open_8_00_to_9_20): one value per line without
// titles or counts, eight weather functions with one enabling output each,
// 64 switch modules, sixteen timers with three times, old clock codes, a
// weather station as a key-panel device and rooms without a tree. Which
// blocks a file holds follows from line 2 alone.
//
// It expects what the open dispatcher leaves (the model reset, the path
// split, FileVersionText, EtbMarker, WindSpeedFactor and ShowLoadProgress
// set). Every such file is read after the conversion question, whether it
// was named on the command line or chosen in a window. After the question
// a value that does not convert keeps its default and is noted. A file
// that ends early is damage in every case: the model is then the empty
// untitled project.

#include "projectfile/projectfile.h"

namespace qov {

class ProjectData;

OpenOutcome open_8_00_to_9_20(ProjectData &pd);

}  // namespace qov
