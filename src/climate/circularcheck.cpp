/*
 * Detects a logic module that switches or dims an output which one of its own inputs in use reads,
 * and words the German error for it. One function builds the message or returns none, a second
 * shows it in a message box, and a third runs the second over the active modules. Module numbers
 * index the project arrays directly, so callers must pass valid ones.
 */
#include "climate/circularcheck.h"

#include "core/matrix.h"
#include "core/numbers.h"
#include "core/switchoutputlist.h"
#include "core/textroutines.h"
#include "platform/prompts.h"

#include <array>

namespace qov::climate {

namespace {

const QString kNoWait = QStringLiteral("nicht warten");

// One kind of output that an input can read back. Adding the target number to firstCode gives the
// input code, which ties a matrix column to the module's stored input texts.
struct Family {
    const ActionMatrix &matrix;
    int plane;
    int firstCode;      // input code of target 0
    int perModule;      // targets per module, address or dimmer module
    const char *kind;   // "Switch o", "Switch i", "Dimmer d"
    bool threeDigits;   // the decentral address
};

}  // namespace

std::optional<QString> circularReferenceMessage(const ProjectData &pd, int module)
{
    // A wait on either result is enough to allow the feedback, so both delays must hold exactly
    // this text for the search to go on.
    if (pd.array_LogicRiseDelay[module] != kNoWait || pd.array_LogicFallDelay[module] != kNoWait)
        return std::nullopt;

    // The inputs in use, as codes; a text that is no number reads no output.
    std::array<std::optional<std::int32_t>, 3> inputs{};
    const QString &count = pd.array_LogicInputCount[module];
    inputs[0] = tryInt32(pd.array_LogicInput0[module]);
    // The stored count is the number of inputs minus one: "0" leaves only input 0 in use, "1" adds
    // input 1 and "2" adds all three. Texts left over in unused inputs must not raise an alarm.
    if (count == QLatin1String("1") || count == QLatin1String("2"))
        inputs[1] = tryInt32(pd.array_LogicInput1[module]);
    if (count == QLatin1String("2"))
        inputs[2] = tryInt32(pd.array_LogicInput2[module]);
    const auto isInput = [&inputs](int code) {
        for (const std::optional<std::int32_t> &input : inputs) {
            if (input && *input == code)
                return true;
        }
        return false;
    };

    const Family families[] = {
        {pd.array_matrix_Logic_Switch, 0, 0, model::RegChannelsPerModule, "Switch o", false},
        {pd.array_matrix_Logic_TASwitch, 0, FirstDezFeedbackCode, model::DezChannelsPerActuator, "Switch i", true},
        {pd.array_matrix_Logic_Dimmer, 2, FirstDimmerFeedbackCode, model::DimmerChannelsPerModule, "Dimmer d", false},
    };
    for (const Family &family : families) {
        for (int target = 0; target < family.matrix.targets(); ++target) {
            if (!isInput(family.firstCode + target))
                continue;
            for (int result = 0; result < 2; ++result) {
                // Row 2 × module + result: result 0 is the «1» row and result 1 the «0» row, which
                // is why the message prints 1 - result.
                if (family.matrix.cell(2 * module + result, target, family.plane) == 0)
                    continue;
                const auto number = std::int16_t(target / family.perModule);
                return QStringLiteral("Logikmodul L") + PadToTwoDigits(std::int16_t(module)) +
                       QStringLiteral(": Zirkelbezug!\r\n\r\n«Wenn ") + QString::number(1 - result) +
                       QStringLiteral(", dann ...», «") + QString::fromLatin1(family.kind) +
                       (family.threeDigits ? PadToThreeDigits(number) : PadToTwoDigits(number)) + QLatin1Char('-') +
                       QString::number(target % family.perModule) +
                       QStringLiteral("» auf Eingang verknüpft! Abhilfe: Wartezeit konfigurieren oder Zirkelbezug "
                                      "auflösen.");
            }
        }
    }
    return std::nullopt;
}

bool CheckCircularReference(const ProjectData &pd, int module)
{
    const std::optional<QString> message = circularReferenceMessage(pd, module);
    if (!message)
        return false;
    platform::showMessage(*message, platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                          QStringLiteral("FEHLER ZIRKELBEZUG"));
    return true;
}

bool checkAllCircularReferences(const ProjectData &pd, bool reportNone)
{
    bool found = false;
    for (int m = 0; m < model::LogicModules; ++m) {
        // The active test comes first because CheckCircularReference already opens a message box.
        // The loop goes on after a finding, so several modules can each report.
        if (pd.array_LogicActive[m] == QLatin1String("1") && CheckCircularReference(pd, m))
            found = true;
    }
    if (!found && reportNone)
        platform::showMessage(QStringLiteral("Keine Zirkelbezüge gefunden"), platform::MsgButtons::Ok,
                              platform::MsgIcon::Information, QStringLiteral("Information"));
    return found;
}

}  // namespace qov::climate
