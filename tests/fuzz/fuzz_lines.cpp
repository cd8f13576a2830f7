// Arbitrary text as one action or thermostat matrix line through its
// decoder, or as the data store's JSON line; the first byte picks which.
// The decoders fill matrices of their own, of the shapes of the model's but
// with fewer sources, which are cheap to clear after every line; the data
// store is reset after a line it took over.

#include "fuzzsupport.h"
#include "projectfile/matrixcodec.h"

namespace {

using qov::ActionMatrix;

struct Matrices {
    ActionMatrix switchReg{"fuzz_switch_reg", 64, qov::model::RegOutputs, qov::model::SwitchPlanes};
    ActionMatrix switchDez{"fuzz_switch_dez", 64, qov::model::DezOutputs, qov::model::SwitchPlanes};
    ActionMatrix dimmer{"fuzz_dimmer", 64, qov::model::DimmerChannels, qov::model::DimmerPlanes};
    ActionMatrix target{"fuzz_target", 64, qov::model::Timers};
    ActionMatrix thermoReg{"fuzz_thermo_reg", qov::model::ThermoEvents, qov::model::RegOutputs};
    ActionMatrix thermoDez{"fuzz_thermo_dez", qov::model::ThermoEvents, qov::model::DezOutputs};
};

}  // namespace

qov::fuzz::Models &qov::fuzz::targetModels()
{
    static Models models(Models::Start::Reset);
    return models;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qov;
    using namespace qov::projectfile;
    fuzz::Models &models = fuzz::targetModels();
    static Matrices m;
    static const QList<int> thermostats = {0, 5, 127};
    if (size == 0)
        return -1;
    const QString line = fuzz::fileText(data + 1, size - 1);
    ActionMatrix *used = nullptr;
    fuzz::guarded([&] {
        switch (data[0] % 8) {
        case 0:
            decodeSwitchMatrix(line, *(used = &m.switchReg), 8);
            break;
        case 1:
            decodeSwitchMatrix(line, *(used = &m.switchDez), 2);
            break;
        case 2:
            decodeDimmerMatrix(line, *(used = &m.dimmer));
            break;
        case 3:
            decodeTargetMatrix(line, *(used = &m.target));
            break;
        case 4:
            decodeThermoMatrix(line, *(used = &m.thermoReg), thermostats, true);
            break;
        case 5:
            // A file of version 11 knows 512 REG outputs.
            decodeThermoMatrix(line, *(used = &m.thermoReg), thermostats, true, 512);
            break;
        case 6:
            decodeThermoMatrix(line, *(used = &m.thermoDez), thermostats, false);
            break;
        default:
            GetFactory().DataStore().Deserialize(line);
            break;
        }
    });
    if (used)
        used->clear();
    models.restore(false, false);
    return 0;
}
