// One section read alone, on the example project: the first byte picks the
// section (1 to 107), the second sets skip mode (bit 0) and, in the target
// of versions 11 and 12 (QOV_FUZZ_LAYOUT_11_12), the layout of version 11
// (bit 1, else 12) with, for version 11, the motor records four apart of
// files before 11103 (bit 2); the rest are the section's lines from the
// title line on. The target of the current versions reads every section as
// their reader does.

#include "fuzzsupport.h"
#include "projectfile/reader_11_12.h"

qov::fuzz::Models &qov::fuzz::targetModels()
{
    static Models models(Models::Start::Example);
    return models;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qov;
    fuzz::Models &models = fuzz::targetModels();
    fuzz::SectionInput in;
    if (!fuzz::sectionInput(data, size, in))
        return -1;
#ifdef QOV_FUZZ_LAYOUT_11_12
    const bool version11 = in.options & 2;
    const projectfile::FileLayout layout = projectfile::layout_11_12(version11, (in.options & 4) ? 11102 : 12109);
    fuzz::readOneSection(models, in, version11 ? QStringLiteral("open_11_00") : QStringLiteral("open_12_00"), layout);
#else
    fuzz::readOneSection(models, in, QStringLiteral("open_14_00"), projectfile::FileLayout{});
#endif
    return 0;
}
