// Arbitrary bytes as a whole project file held in memory: the header as
// the open dispatcher reads it, the reader it selects when that is one of
// the target's family, and the repairs after a complete read. Built once
// per family (QOV_FUZZ_FAMILY): 14 for versions 13.000 to 14.119, 1112 for
// 11.000 to 12.199, 10 for 10.000 to 10.599, 8 for the oldest format (line
// 2 "800" to "920").

#include "fuzzsupport.h"

namespace {

using namespace qov;

constexpr auto family()
{
    if constexpr (QOV_FUZZ_FAMILY == 14)
        return std::array{FileReader::V13, FileReader::V14};
    else if constexpr (QOV_FUZZ_FAMILY == 1112)
        return std::array{FileReader::V11, FileReader::V12};
    else if constexpr (QOV_FUZZ_FAMILY == 10)
        return std::array{FileReader::V10};
    else
        return std::array{FileReader::V8to920};
}

}  // namespace

qov::fuzz::Models &qov::fuzz::targetModels()
{
    static Models models(Models::Start::Reset);
    return models;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzz::readWholeFile(fuzz::targetModels(), data, size, family());
}
