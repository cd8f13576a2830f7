#pragma once
// The readers of project files of versions 11.000 to 11.199 (open_11_00)
// and 11.200 to 12.199 (open_12_00). Their layout is the current one with
// a few sections missing; version 11 numbers its targets in the old code
// space and keeps its area tree only in the combination tables.
//
// Both expect what the open dispatcher leaves (the model reset, the path
// split, FileVersionText, FileVersionNumber, WindSpeedFactor and
// ShowLoadProgress set). Version 12 always asks the conversion question
// and stops at the first damaged value; version 11 asks as well, however
// the file was opened, and after the question goes on over values that do
// not convert (they keep their defaults and are noted). A file that ends
// before its layout is damage in every case: the model is then the empty
// untitled project.

#include "projectfile/projectfile.h"
#include "projectfile/sections.h"

#include <cstdint>

namespace qov {

class ProjectData;

OpenOutcome open_11_00(ProjectData &pd);
OpenOutcome open_12_00(ProjectData &pd);

namespace projectfile {
// How the sections of a file of version 11 (else 12) with the given
// number differ from the current layout.
FileLayout layout_11_12(bool version11, std::int16_t version);
}  // namespace projectfile

}  // namespace qov
