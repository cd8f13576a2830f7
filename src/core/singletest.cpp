/*
 * Turns a row of a decentral actuator into a test request and passes it on through the Test fields
 * of the model. prepareSingleTest is the full path: it checks the address, copies the names if
 * asked, stores the actuator, gets window and channels from singleTestFor and hands them over only
 * when there is a window. The model holds one set of these fields, so a later request overwrites
 * an earlier one.
 */
#include "core/singletest.h"

namespace qov {

std::optional<SingleTestRequest> singleTestFor(int address, bool isOutputModule, int technology, int row)
{
    SingleTestRequest r;
    r.address = address;
    r.isOutputModule = isOutputModule;
    r.technology = technology;
    const QString switchWindow = QStringLiteral("Ausgangssimu_Single_Switch");
    const QString motorWindow = QStringLiteral("Ausgangssimu_Single_Motor");
    switch (technology) {
    case 40: r.window = switchWindow; r.firstChannel = 0; r.lastChannel = 1; break;
    case 41: r.window = motorWindow; r.firstChannel = 0; r.lastChannel = 1; break;
    case 42:
        // Any row other than 0 is treated as the motor row.
        r.window = row == 0 ? switchWindow : motorWindow;
        r.firstChannel = r.lastChannel = row == 0 ? 0 : 1;
        break;
    default: return std::nullopt;
    }
    return r;
}

void handOverSingleTest(ProjectData &data, const SingleTestRequest &request)
{
    data.TestAddress = std::int16_t(request.address);
    data.TestIsOutputAddress = request.isOutputModule ? 1 : 0;
    data.TestTechnology = std::int16_t(request.technology);
    data.TestChannelFirst = std::int16_t(request.firstChannel);
    data.TestChannelLast = std::int16_t(request.lastChannel);
}

std::optional<SingleTestRequest> prepareSingleTest(ProjectData &data, int address, bool isOutputModule,
                                                   int technology, int row, bool copyNames)
{
    // Keeps the name indexes below in range: slot 127 reaches output 127 * 8 + 1 = 1017, address
    // 255 reaches 255 * 2 + 1 = 511. A rejected address leaves the model untouched.
    if (address < 0 || address > (isOutputModule ? 127 : 255))
        return std::nullopt;
    if (copyNames) {
        for (int output = 0; output < 2; ++output) {
            if (isOutputModule)
                data.array_SwitchOutputNameEdit[address * 8 + output] = data.array_SwitchOutputName[address * 8 + output];
            else
                data.array_DezOutputNameEdit[address * 2 + output] = data.array_DezOutputName[address * 2 + output];
        }
    }
    // Stored before the technology is looked up, so one without a test window still replaces these
    // three fields while the channel range keeps its previous values.
    data.TestAddress = std::int16_t(address);
    data.TestIsOutputAddress = isOutputModule ? 1 : 0;
    data.TestTechnology = std::int16_t(technology);
    const std::optional<SingleTestRequest> request = singleTestFor(address, isOutputModule, technology, row);
    if (request)
        handOverSingleTest(data, *request);
    return request;
}

}  // namespace qov
