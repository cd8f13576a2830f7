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

}  // namespace qov
