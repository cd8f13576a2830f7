#pragma once
// The reader of project files of versions 10.000 to 10.599 (open_10_00):
// one value per line in a fixed order, blocks whose length follows from
// the area texts and the row flags read earlier in the same file, later
// additions kept in 100 reserve lines.
//
// It expects what the open dispatcher leaves (the model reset, the path
// split, FileVersionText, FileVersionNumber, WindSpeedFactor and
// ShowLoadProgress set). Files up to 10532 are read after the conversion
// question, however they were opened; after the question a value that
// does not convert keeps its default and is noted. Later files are read at
// once, and such a value is damage. A file that ends early is damage in
// every case: the model is then the empty untitled project.

#include "projectfile/projectfile.h"

namespace qov {

class ProjectData;

OpenOutcome open_10_00(ProjectData &pd);

}  // namespace qov
