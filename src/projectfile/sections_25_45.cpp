// Sections 25 to 45 of the project file: key types and key LEDs, RGB
// colours, timers, radio, Web-App records, both camera tables, logic and
// function modules, audio slots, DEZ outputs, 4-input module parameter sets
// and thermostats.
//
// Every section is walked once for both directions (projectfile/walk.h).
// Rows that exist only under a condition (a combination in use, an occupied
// slot, a generation above 0, a set with an address) are decided by the
// same expression on both sides.

#include "core/constants.h"
#include "core/errors.h"
#include "core/projectdata.h"
#include "projectfile/frame.h"
#include "projectfile/sections.h"
#include "projectfile/walk.h"

#include <array>

namespace qov::projectfile {

namespace {

using namespace walk;

constexpr int kCombinations = model::Combinations;
constexpr int kSlots = model::SlotsPerCombination;
constexpr int kKeysPerSlot = model::KeysPerSlot;
// Step from one combination's first key to the next in the flat key arrays; the key index of
// section 7 is built from the same product.
constexpr int kKeysPerCombination = model::SlotsPerCombination * model::KeysPerSlot;
// The DEZ motor line may end after this address (the rows of 256 outputs).
constexpr int kDezMotorShortFormAddresses = 128;
// Serves twice, as the lower limit and as the replacement for a lifetime outside the range.
constexpr std::int16_t kLifetimeMin = 120;
constexpr std::int16_t kLifetimeMax = 3600;

// ---------------------------------------------------------------- conditions

// The combinations in use, ascending: the per-combination rows of sections
// 27, 28, 30 and 33 exist for these alone.
template <class Each>
void forUsedCombinations(const FileLayout &layout, const ProjectData &pd, Each each)
{
    // The callback gets the combination's real index, although the rows in the file are packed.
    // The area texts come from section 7, so that section must already be in the model, and a
    // callback must not alter them.
    for (int c = 0; c < kCombinations; ++c)
        if (rowPresent(layout, pd.array_EGOGText[c]))
            each(c);
}

// The slot types are those taken in section 7; nothing in sections 25 to 45 changes them.
bool slotOccupied(const ProjectData &pd, int slot) { return pd.array_TasterTyp[slot] != devicetype::EmptySlot; }

// RGB rows exist for an occupied slot whose generation has RGB LEDs. The
// reader takes a generation only for occupied slots, so the writer must not
// write rows for an empty slot whatever generation it holds.
bool slotHasRgbRows(const ProjectData &pd, int slot)
{
    // An occupied slot of generation 0 still brings its generation in section 30, but no key rows.
    return slotOccupied(pd, slot) && pd.array_KeyGeneration[slot] > 0;
}

// ---------------------------------------------------------------- the reader's repair

// A proxy stream lifetime outside 120 to 3600 seconds becomes "120"; one
// inside keeps its text as read.
QString lifetimeRule(const QString &lifetime, int camera)
{
    std::int16_t seconds = 0;
    try {
        // The error is raised again with its own number and source, and only the text is replaced.
        // Cameras count from 0 here and from 1 in the message, so index 0 is reported as camera 1.
        seconds = convertInteger(lifetime);
    } catch (const QovError &e) {
        // The item's text stays out of the message: in a damaged row this
        // place may hold the camera's password.
        raiseError(e.number(), e.source(),
                   QStringLiteral("Die Lebensdauer des Kamera-Streams der Kamera %1 ist keine ganze Zahl "
                                  "im Bereich -32768 bis 32767.")
                       .arg(camera + 1));
    }
    // Both limits are allowed values: "120" and "3600" stay. "119" becomes "120", and so does
    // "3601": a lifetime that is too long falls to the lower limit and not to the upper one.
    if (seconds < kLifetimeMin || seconds > kLifetimeMax)
        return QString::number(kLifetimeMin);
    return lifetime;
}

// ---------------------------------------------------------------- 25 to 30

template <class Pass>
void keySections(Pass &p)
{
    auto &pd = p.pd;

    if (p.begin(25)) {
        p.list([&](auto &io) { rows(io, model::InputAddresses, pd.array_InputAddressKind); });
    }

    if (p.begin(26)) {
        p.list([&](auto &io) {
            // LED feedbacks are targets, so they take the layout along for files that hold the
            // older code space.
            for (int i = 0; i < model::InputIds; ++i)
                targetItem(io, p.layout, pd.array_InputLedFeedback[i]);
        });
    }

    if (p.begin(27)) {
        p.list([&](auto &io) {
            forUsedCombinations(p.layout, pd, [&](int c) {
                // The key arrays are flat over all combinations, so the index starts at the
                // combination's own first key even when combinations before it were skipped in the
                // file.
                const int key0 = c * kKeysPerCombination;
                for (int k = key0; k < key0 + kKeysPerCombination; ++k)
                    io(pd.array_LedInvert[k]);
            });
        });
    }

    if (p.begin(28)) {
        p.list([&](auto &io) {
            forUsedCombinations(p.layout, pd, [&](int c) {
                // Keys come before slots here, the reverse of the second line of section 7. Each
                // key has four items and each slot two, so exchanging the loops would misread the
                // whole record.
                const int key0 = c * kKeysPerCombination;
                for (int k = key0; k < key0 + kKeysPerCombination; ++k)
                    row(io, k, pd.array_LedBrightOn, pd.array_LedBrightOff, pd.array_LedBlinkOn, pd.array_LedBlinkOff);
                const int slot0 = c * kSlots;
                for (int s = slot0; s < slot0 + kSlots; ++s)
                    row(io, s, pd.array_LedBlinkOnTime, pd.array_LedBlinkOffTime);
            });
        });
    }

    if (p.begin(29)) {
        // The count is the palette's own size, so giving the array another size also changes the
        // length of this line in the file.
        p.list([&](auto &io) { rows(io, pd.array_RgbPalette.size(), pd.array_RgbPalette); });
    }

    if (p.begin(30)) {
        p.list([&](auto &io) {
            forUsedCombinations(p.layout, pd, [&](int c) {
                // The generations of the whole combination come first and the key rows after them,
                // which is why there are two loops. If only the first two slots are occupied, with
                // generations 0 and 1, the record is these two items followed by the key rows of
                // the second slot.
                const int slot0 = c * kSlots;
                for (int s = slot0; s < slot0 + kSlots; ++s)
                    if (slotOccupied(pd, s))
                        io.decisive(pd.array_KeyGeneration[s]);
                // The generations just taken decide which slots bring key rows.
                for (int s = 0; s < kSlots; ++s) {
                    if (!slotHasRgbRows(pd, slot0 + s))
                        continue;
                    // Here s counts within the combination, while in the loop above it is already
                    // the index into the flat slot arrays. The combination's offset therefore has
                    // to be added for the keys.
                    const int key0 = c * kKeysPerCombination + s * kKeysPerSlot;
                    for (int m = key0; m < key0 + kKeysPerSlot; ++m)
                        row(io, m, pd.array_RgbOnColour, pd.array_RgbOffColour, pd.array_RgbOnText, pd.array_RgbOffText,
                            pd.array_RgbOnIndex, pd.array_RgbOffIndex);
                }
            });
        });
    }
}

// ---------------------------------------------------------------- 31 to 36

template <class Pass>
void timerRadioWebAppSections(Pass &p)
{
    auto &pd = p.pd;

    if (p.begin(31)) {
        p.list([&](auto &io) { rows(io, model::Timers, pd.array_TimerText); });
    }

    if (p.begin(32)) {
        p.list([&](auto &io) { rows(io, model::TimerTimes, pd.array_TimerTimes); });
    }

    if (p.begin(33)) {
        p.list([&](auto &io) {
            forUsedCombinations(p.layout, pd, [&](int c) {
                const int slot0 = c * kSlots;
                // Every slot of a used combination has a radio row, whether it is occupied or not.
                // Adding the slotOccupied test of section 30 would break the alignment.
                for (int s = slot0; s < slot0 + kSlots; ++s)
                    row(io, s, pd.array_RadioSenderId, pd.array_RadioSenderKey, pd.array_RadioSenderExtra,
                        pd.array_RadioReceiver, pd.array_RadioKind, pd.array_RadioLuxThreshold, pd.array_RadioParam1,
                        pd.array_RadioParam2);
            });
        });
        p.step();
        // Receivers are not tied to a combination, so this second line has a row for each of them,
        // whichever combinations are in use.
        p.list([&](auto &io) {
            rows(io, model::RadioReceivers, pd.array_RadioReceiverEnabled, pd.array_RadioReceiverChanged,
                 pd.array_RadioReceiverName);
        });
    }

    if (p.begin(34)) {
        p.line(pd.WebAppTitle);
        // Each spare text is a line of its own, and the order of this list is the order of the
        // lines. Dropping an unused one would move the following lines up by one.
        for (QString ProjectData::*spare :
             {&ProjectData::WebAppSpare1, &ProjectData::WebAppSpare2, &ProjectData::WebAppSpare3,
              &ProjectData::WebAppSpare4, &ProjectData::WebAppSpare5, &ProjectData::WebAppSpare6,
              &ProjectData::WebAppSpare7, &ProjectData::WebAppSpare8, &ProjectData::WebAppSpare9})
            p.line(pd.*spare);
        p.list([&](auto &io) {
            for (int i = 0; i < model::InputIds; ++i) {
                auto &element = pd.array_WebAppElement[i];
                // In the current code space the element is taken in one call. For an older file it
                // is walked field by field, so that its feedback code can be converted; field(f)
                // has to follow the order of the items in the file.
                if (!p.layout.oldTargetAddresses) {
                    io(element);
                    continue;
                }
                for (int f = 0; f < WebAppElement::FieldCount; ++f) {
                    auto &field = element.field(f);
                    // The feedback code is recognised by its address and not by its number, so the
                    // test survives a reordering of the fields. It relies on field(f) referring to
                    // the member itself.
                    if (&field == &element.FeedbackCode)
                        targetItem(io, p.layout, field);
                    else
                        io(field);
                }
            }
        });
    }

    if (p.begin(35)) {
        // This camera table is separate from that of section 36, with its own count and columns,
        // and the lifetime rule does not apply to it.
        p.list([&](auto &io) {
            rows(io, model::OldAppCameras, pd.array_OldCamTitle, pd.array_OldCamSubtitle, pd.array_OldCamIpAddress,
                 pd.array_OldCamHttpPort, pd.array_OldCamControlPort, pd.array_OldCamStreamPool,
                 pd.array_OldCamDeviceModel, pd.array_OldCamReserve, pd.array_OldCamActive, pd.array_OldCamUseCase,
                 pd.array_OldCamButton1Address, pd.array_OldCamButton2Address, pd.array_OldCamButton1Title,
                 pd.array_OldCamButton2Title);
        });
    }

    if (p.begin(36)) {
        p.list([&](auto &io) {
            for (int q = 0; q < model::WebAppCameras; ++q) {
                row(io, q, pd.array_CamActive, pd.array_CamName, pd.array_CamType, pd.array_CamIpAddress,
                    pd.array_CamPort, pd.array_CamUser, pd.array_CamPassword);
                // The lifetime is the last item of the camera's row. The index is captured because
                // the rule names the camera when the text is not a number.
                io.as(pd.array_CamLifetime[q], [q](const QString &lifetime) { return lifetimeRule(lifetime, q); });
            }
        });
    }
}

// ---------------------------------------------------------------- 37 to 39

template <class Pass>
void moduleSections(Pass &p)
{
    auto &pd = p.pd;

    if (p.begin(37)) {
        p.list([&](auto &io) {
            for (int i = 0; i < model::LogicModules; ++i) {
                row(io, i, pd.array_LogicActive, pd.array_LogicText, pd.array_LogicInputCount);
                // The inputs are three separate columns, but their items stand side by side in the
                // module's row. The loop takes element i of each, in this order, and converts it
                // as a target, which is why the row is split here.
                for (auto *input : {&pd.array_LogicInput0, &pd.array_LogicInput1, &pd.array_LogicInput2})
                    targetItem(io, p.layout, (*input)[i]);
                row(io, i, pd.array_LogicTruthTable, pd.array_LogicRiseDelay, pd.array_LogicFallDelay,
                    pd.array_LogicRepeat1, pd.array_LogicRepeat0);
            }
        });
    }

    if (p.begin(38)) {
        p.list([&](auto &io) {
            for (int i = 0; i < model::FunctionModules; ++i) {
                row(io, i, pd.array_TemplateActive, pd.array_TemplateText);
                // As with the logic inputs, the two selections and two enables are targets in the
                // middle of the row, so they cannot be part of the plain row calls around them.
                for (auto *input : {&pd.array_TemplateSelect0, &pd.array_TemplateSelect1, &pd.array_TemplateEnable0,
                                    &pd.array_TemplateEnable1})
                    targetItem(io, p.layout, (*input)[i]);
                row(io, i, pd.array_TemplateEnableMode, pd.array_TemplateType, pd.array_TemplateLongPressTime,
                    pd.array_TemplateSpare1, pd.array_TemplateSpare2, pd.array_TemplateSpare3);
            }
        });
    }

    if (p.begin(39)) {
        const auto attributes = pd.upnpSlotAttributeColumns();
        // Column k belongs to text k of reserveTexts. The loop below takes its limit from this
        // array and indexes the texts without a range check, so both must grow together.
        const std::array reserves{&pd.array_UpnpReserve1, &pd.array_UpnpReserve2, &pd.array_UpnpReserve3,
                                  &pd.array_UpnpReserve4, &pd.array_UpnpReserve5};
        static const std::array<QString, 5> reserveTexts{QStringLiteral("Reserve_1"), QStringLiteral("Reserve_2"),
                                                          QStringLiteral("Reserve_3"), QStringLiteral("Reserve_4"),
                                                          QStringLiteral("Reserve_5")};
        p.list([&](auto &io) {
            for (int i = 0; i < model::AudioSlots; ++i) {
                row(io, i, pd.array_UpnpName, pd.array_UpnpVolumeStep);
                // The attribute columns come from the model as a list, and their order there is
                // the order of the items between the volume step and the reserves.
                for (auto *column : attributes)
                    io((*column)[i]);
                for (std::size_t k = 0; k < reserves.size(); ++k)
                    io.fixed(reserveTexts[k], (*reserves[k])[i]);
            }
        });
    }
}

// ---------------------------------------------------------------- 40 to 45

template <class Pass>
void dezInModuleThermoSections(Pass &p)
{
    auto &pd = p.pd;

    if (p.begin(40)) {
        // The relay current reduction is an ordinary column here. Section 9 instead keeps it in a
        // tail that may be missing, so this list needs no test for the end of the line.
        p.list([&](auto &io) {
            rows(io, model::DezOutputs, pd.array_DezOutputName, pd.array_DezOutputColour, pd.array_DezOutputTag,
                 pd.array_DezOutputRelayEco);
        });
    }

    if (p.begin(41)) {
        p.list([&](auto &io) { rows(io, model::DezOutputs, pd.array_DezOutputRestart); });
    }

    if (p.begin(42)) {
        const auto motor = pd.motorColumnsDez();
        p.list([&](auto &io) {
            // The short form is accepted at exactly one place, before the first channel of address
            // 128. Addresses 0 to 127 are always walked, so a line ending after address 99 does
            // not count as whole here.
            for (int a = 0; a < model::DezActuators; ++a) {
                // A line that stops after the first half of the addresses is
                // whole; the others then keep the reset's motor defaults.
                if (a == kDezMotorShortFormAddresses && io.lineEnded())
                    break;
                // The element comes from dezOutputIndex and not from a stride as in section 11,
                // since the layout's motorStride describes the REG modules only.
                for (int ch = 0; ch < model::DezChannelsPerActuator; ++ch)
                    motorRecord(io, p.layout, motor, dezOutputIndex(a, ch));
            }
        });
    }

    if (p.begin(43)) {
        p.list([&](auto &io) {
            rows(io, model::DezActuators, pd.array_DezModuleLocation, pd.array_DezModuleTechnology);
        });
    }

    // A free set is one empty item; on reading, its other fields keep what
    // they hold.
    if (p.begin(44)) {
        p.list([&](auto &io) {
            for (int e = 0; e < model::InModuleSets; ++e) {
                // The address is taken before it is tested, because the test reads the value just
                // stored. With two free sets before one in use, the line starts with two single
                // items, then the address and its five fields: 8 items for three sets.
                io(pd.array_InModuleAddress[e]);
                // The test is isEmptyItem itself and not rowPresent, so the layout's textsAsRead
                // has no influence on this section.
                if (isEmptyItem(pd.array_InModuleAddress[e]))
                    continue;
                row(io, e, pd.array_InModuleInputMode, pd.array_InModuleFilter, pd.array_InModuleRepeat,
                    pd.array_InModuleSensorType, pd.array_InModuleLedTest);
            }
        });
    }

    if (p.begin(45)) {
        p.list([&](auto &io) {
            for (int t = 0; t < model::Thermostats; ++t) {
                io(pd.array_ThermoAddress[t]);
                // Here the layout's rule decides, unlike in section 44. A thermostat without an
                // address takes one item; one with an address takes 34, or 33 where the layout has
                // no self-heating compensation.
                if (!rowPresent(p.layout, pd.array_ThermoAddress[t]))
                    continue;
                io(pd.array_ThermoUsed[t]);
                // Older files have no self-heating compensation: it keeps the
                // reset's value.
                if (p.layout.thermoSelfHeating)
                    io(pd.array_ThermoSelfHeatingCompensation[t]);
                row(io, t, pd.array_ThermoShowWebApp, pd.array_ThermoSperr, pd.array_ThermoTitle, pd.array_ThermoSens1,
                    pd.array_ThermoSens2);
                // These seven sources are targets and are converted for older files. The two
                // sensors in the row before them are taken as they stand.
                for (auto *source : {&pd.array_ThermoHeizKuehl, &pd.array_ThermoAbsenkNacht,
                                     &pd.array_ThermoAbsenkAbwes, &pd.array_ThermoKomfortHeiz, &pd.array_ThermoBoost,
                                     &pd.array_ThermoFenster, &pd.array_ThermoVentiltest})
                    targetItem(io, p.layout, (*source)[t]);
                // The ten set temperatures are separate columns, numbered 0 to 9, and close the
                // record. A new field placed among them would shift the rest of this thermostat
                // and all later ones.
                row(io, t, pd.array_ThermoHyst, pd.array_ThermoTyp, pd.array_ThermoFailState,
                    pd.array_ThermoPeriodicOpen, pd.array_ThermoAbwesTimeout, pd.array_ThermoAufheizTimeout,
                    pd.array_ThermoFactor, pd.array_ThermoAlarmUnten, pd.array_ThermoAlarmOben,
                    pd.array_ThermoSetTemp0, pd.array_ThermoSetTemp1, pd.array_ThermoSetTemp2,
                    pd.array_ThermoSetTemp3, pd.array_ThermoSetTemp4, pd.array_ThermoSetTemp5,
                    pd.array_ThermoSetTemp6, pd.array_ThermoSetTemp7, pd.array_ThermoSetTemp8,
                    pd.array_ThermoSetTemp9);
            }
        });
    }
}

template <class Pass>
void sections25to45(Pass &p)
{
    // The order is that of the sections in the file, and the key sections already need the area
    // texts and slot types of section 7 in the model.
    keySections(p);
    timerRadioWebAppSections(p);
    moduleSections(p);
    dezInModuleThermoSections(p);
}

}  // namespace

void writeSections25to45(ProjectFileWriter &w, const ProjectData &pd)
{
    // The model is const on this side, so the walk can write the repaired or defaulted values only
    // to the file and never back into the model.
    WritePass pass(w, pd);
    sections25to45(pass);
}

void readSections25to45(ProjectFileReader &r, ProjectData &pd, const FileLayout &layout)
{
    // Row conditions are evaluated on the model while it is being filled, so pd must be the one
    // that readSections01to24 has filled, and the layout must be the same for both calls.
    ReadPass pass(r, pd, layout);
    sections25to45(pass);
}

}  // namespace qov::projectfile
