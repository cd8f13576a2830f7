// Arbitrary text as one action or thermostat matrix line through its
// decoder; the first byte picks the decoder.

#include "core/errors.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "fuzzsupport.h"
#include "projectfile/matrixcodec.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Feeds one line of text to a matrix decoder, which writes into a model that is built and reset on
// the first call and kept for later ones. The first byte selects the decoder together with the
// matrix it fills, and the remaining bytes become the line. A decoder that throws QovError ends
// the input normally, so only other failures stop the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qov;
    using namespace qov::projectfile;
    fuzz::environment();
    static const std::unique_ptr<ProjectData> pd = [] {
        auto model = std::make_unique<ProjectData>();
        ResetProjectData(*model);
        return model;
    }();
    static const QList<int> thermostats = {0, 5, 127};
    // An empty input has no byte to pick a decoder with, and size - 1 below would wrap around.
    if (size == 0)
        return 0;
    const QString line = QString::fromLatin1(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    try {
        // A first byte of 9 gives 9 % 6 = 3, the target matrix; remainder 5 lands in default.
        switch (data[0] % 6) {
        case 0:
            decodeSwitchMatrix(line, pd->array_matrix_Tasten_Switch, 8);
            break;
        case 1:
            decodeSwitchMatrix(line, pd->array_matrix_Wetter_TASwitch, 2);
            break;
        case 2:
            decodeDimmerMatrix(line, pd->array_matrix_Logic_Dimmer);
            break;
        case 3:
            decodeTargetMatrix(line, pd->array_matrix_Wetter_MSA);
            break;
        case 4:
            decodeThermoMatrix(line, pd->array_matrix_Thermo_Switch, thermostats, true);
            break;
        default:
            decodeThermoMatrix(line, pd->array_matrix_Thermo_TASwitch, thermostats, false);
            break;
        }
    } catch (const QovError &) {
        // A refused line is reported by the reader.
    }
    return 0;
}
