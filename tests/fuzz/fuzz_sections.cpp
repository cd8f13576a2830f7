// Arbitrary lines as one stretch of sections, read on a model that is reset
// once: the whole-file open spends most of its time in the reset, so this
// target reaches the section readers far more often. The first byte picks
// the stretch and, for sections 1 to 8, the old target addresses, skip mode and the thermostat record.

#include "core/errors.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "fuzzsupport.h"
#include "platform/ansi.h"
#include "projectfile/frame.h"
#include "projectfile/sections.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace qov;
using namespace qov::projectfile;

ReadPlan planOf(int first, int last)
{
    QList<int> sections;
    for (int n = first; n <= last; ++n)
        sections.append(n);
    return ReadPlan::ofSections(QStringLiteral("fuzz"), kProgressMaximum, sections);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::environment();
    static const std::unique_ptr<ProjectData> pd = [] {
        auto model = std::make_unique<ProjectData>();
        ResetProjectData(*model);
        return model;
    }();
    if (size == 0)
        return 0;
    const int choice = data[0];
    const QString text = platform::fromAnsi(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
    try {
        switch (choice % 4) {
        case 0: {
            ProjectFileReader r(text, false, planOf(1, 24));
            r.setSkipMode(choice & 4);
            FileLayout layout;
            layout.oldTargetAddresses = choice & 8;
            readSections01to24(r, *pd, layout);
            break;
        }
        case 1: {
            ProjectFileReader r(text, false, planOf(25, 45));
            r.setSkipMode(choice & 4);
            FileLayout layout;
            layout.oldTargetAddresses = choice & 8;
            layout.thermoSelfHeating = !(choice & 16);
            readSections25to45(r, *pd, layout);
            break;
        }
        case 2: {
            ProjectFileReader r(text, false, planOf(25, 45));
            readSections25to45(r, *pd);
            break;
        }
        default: {
            ProjectFileReader r(text, false, planOf(46, 106));
            readSections46to106(r, *pd);
            break;
        }
        }
    } catch (const QovError &) {
        // Damaged content is reported by the caller of a reader.
    }
    return 0;
}
