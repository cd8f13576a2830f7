/*
 * Converts data read from older project files into the tables the rest of the program works with,
 * changing the given ProjectData in place. Camera settings are cut out of reserve lines by
 * numbered markers, while sequencer, weather station, dimmer and area data are moved or rewritten
 * between tables. Unusable addresses and incomplete lines are logged and passed over, so one
 * damaged entry does not stop a conversion. Some steps consume their source: taking out the
 * weather station empties device slots that the recalculation of input addresses reads, so the
 * order of these calls affects the result.
 */
#include "core/conversions.h"

#include "core/constants.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/projectreset.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace qov {

namespace {

constexpr int kOldCameraFields = 14;
constexpr int kWebAppCameraFields = 8;
constexpr int kFirstWebAppCameraLine = 4;
constexpr int kMarkerLength = 4;  // "@01#"


constexpr int kWeatherSources = 16;
// The older files knew only the first 512 REG switch outputs as targets
// of a weather station's keys.
constexpr int kStationSwitchOutputs = 512;

// Compared with the whole line and case-sensitively, so a camera whose fields merely contain an X
// is still split.
const QString kUnusedLine = QStringLiteral("X");

// Field numbers are padded to two digits, so marker(7) is "@07#". kMarkerLength holds only while k
// stays below 100.
QString marker(int k) { return QStringLiteral("@%1#").arg(k, 2, 10, QLatin1Char('0')); }

void logSkipped(const QString &routine, const QString &what)
{
    GetLogger().LogWarning(routine + QStringLiteral(": ") + what + QStringLiteral(" skipped"));
}

// An address or count text as a number; nothing for an empty or
// non-numeric text.
std::optional<int> numberOf(const QString &text)
{
    // The sign is not checked here, so callers must test the range before they use the number as
    // an index.
    const std::optional<std::int16_t> n = tryInt16(text);
    if (!n)
        return std::nullopt;
    return int(*n);
}

// Stores the fields of one line into the columns; false when the line
// ended early (a marker missing), after storing what it had.
template <class Columns>
bool storeFields(const QString &routine, int lineIndex, const QString &line, const Columns &columns, int camera,
                 const ReserveFieldText &fieldText)
{
    const int count = int(columns.size());
    // The split returns at most count fields, which keeps columns[k] in range below.
    QStringList fields = SplitReserveLine(line, count);
    for (int k = 0; k < fields.size(); ++k)
        (*columns[k])[camera] = fieldText ? fieldText(lineIndex, std::move(fields[k])) : fields[k];
    // The number of fields found also tells which marker is missing: with 3 fields stored, "@04#"
    // was the first one not found.
    if (fields.size() < count) {
        GetLogger().LogWarning(routine + QStringLiteral(": reserve line ") + QString::number(lineIndex) +
                               QStringLiteral(" without marker ") + marker(int(fields.size()) + 1));
        return false;
    }
    return true;
}

// Moves plane 0 to planes - 1 of the station's source row to the weather
// source row for the first targetCount targets, clearing them at the key.
void moveRow(ActionMatrix &from, int source, ActionMatrix &to, int weatherSource, int targetCount, int planes)
{
    // Targets from targetCount on and planes from planes on keep their values at the key. Whatever
    // the weather row held in the moved cells is overwritten.
    for (int t = 0; t < targetCount; ++t) {
        for (int p = 0; p < planes; ++p) {
            to.at(weatherSource, t, p) = from.at(source, t, p);
            from.at(source, t, p) = 0;
        }
    }
}

void convertSequencer(ProjectData &d)
{
    for (int r = 0; r < model::LegacySequencerRows; ++r) {
        // Tested before the row kind, because an undated row of kind 0 would otherwise clear the
        // modes of all clocks.
        if (d.array_SequencerDate[r].isEmpty())
            continue;
        int pair[2];
        switch (d.array_LegacySequencerRowKind[r]) {
        case 0:
            d.array_SequencerMode.fill(0);
            continue;
        case 1:
            pair[0] = 0;
            pair[1] = 2;
            break;
        case 2:
            pair[0] = 1;
            pair[1] = 3;
            break;
        default:
            continue;
        }
        // Flag A chooses the first clock of the pair and flag B the second: a row of kind 2 with
        // only B set affects clock 3 alone.
        const bool chosen[2] = {d.array_LegacySequencerRowFlagA[r] == 1, d.array_LegacySequencerRowFlagB[r] == 1};
        for (int i = 0; i < 2; ++i) {
            if (!chosen[i])
                continue;
            const int clock = pair[i];
            // The old mode was one setting for the whole project, so every chosen clock gets the
            // same new mode. The midnight and restart flags are inverted: an old 0 becomes 1, and
            // any other old value leaves the clock's entry as it was.
            if (d.LegacySequencerMode != 0) {
                d.array_SequencerMode[clock] = 4;
                if (d.LegacySequencerAtMidnight == 0)
                    d.array_SequencerAtMidnight[clock] = 1;
                if (d.LegacySequencerAtRestart == 0)
                    d.array_SequencerAtRestart[clock] = 1;
            } else {
                d.array_SequencerMode[clock] = 2;
            }
            d.array_SequencerRowState(r, clock) = 2;
        }
    }

    // One old catch-up setting per output kind is spread over all clocks. A value other than 1
    // leaves the new entries untouched.
    if (d.LegacyCatchUpSwitch == 1)
        d.array_SequencerCatchUpSwitch.fill(1);
    if (d.LegacyCatchUpDimmer == 1)
        d.array_SequencerCatchUpDimmer.fill(1);
    if (d.LegacyCatchUpTimer == 1)
        d.array_SequencerCatchUpTimer.fill(1);
}

// The station's address, after emptying every station slot; nothing when
// no station (or none with a usable address) was found.
std::optional<int> takeWeatherStations(ProjectData &d)
{
    static const QString routine = QStringLiteral("ConvertLegacySequencerAndWeatherStation");
    std::optional<int> address;
    // Only the first slot of a combination is examined. With several stations the last usable
    // address wins, yet each station's slot is emptied, even when its address was unusable.
    for (int c = 0; c < model::Combinations; ++c) {
        const int slot = slotIndex(c, 0);
        if (d.array_TasterTyp[slot] != devicetype::WeatherStation)
            continue;
        const std::optional<int> a = numberOf(d.array_TasterAdresse[slot]);
        if (a && *a >= 0 && *a < model::InputAddresses)
            address = *a;
        else
            logSkipped(routine, QStringLiteral("weather station in combination %1 with address \"%2\"")
                                    .arg(c)
                                    .arg(d.array_TasterAdresse[slot]));
        // The slot may be cleared only now, since the address text is needed above for both the
        // result and the warning.
        d.array_TasterTyp[slot] = devicetype::EmptySlot;
        d.array_TasterAdresse[slot].clear();
        d.array_AnzahlAdresse[slot].clear();
        d.array_ZimmerText[c] = QStringLiteral("--> Früher Wetterstation, bitte löschen");
        d.array_KombiArt[c] = 0;
    }
    return address;
}

}  // namespace

// Maps an old output number to the current numbering: 0 to 511 stay, 512 to 639 become 1024 to
// 1151, and 642 to 1345 become 1152 to 1855, directly after them. The old 640 and 641 become 1856
// and 1857. Empty, non-numeric and out-of-range texts end at 1856, the always-off output.
QString ConvertOldOutputAddress(const QString &text)
{
    constexpr std::int16_t kAlwaysOff = 1856;
    if (text.isEmpty())
        return QString::number(kAlwaysOff);
    // -1 lies in none of the ranges below, so a text that is no number keeps the always-off
    // default.
    const std::int16_t old = tryInt16(text).value_or(-1);
    int converted = kAlwaysOff;
    if (old >= 0 && old <= 511)
        converted = old;
    else if (old >= 512 && old <= 639)
        converted = old + 512;
    else if (old == 640)
        converted = kAlwaysOff;
    else if (old == 641)
        converted = kAlwaysOff + 1;
    else if (old >= 642 && old <= 1345)
        converted = old + 510;
    return QString::number(converted);
}

// The first character is a flag and is kept unread; the rest is converted as an address. "1512"
// gives "11024", a lone "1" gives "11856", and an empty text gives "1856" without a flag.
QString ConvertOldFlagAndAddress(const QString &text)
{
    return text.left(1) + ConvertOldOutputAddress(text.mid(1));
}

// Each marker ends its field, so the first field stands before "@01#" and text after the last
// marker is ignored. Markers must appear in ascending order; at the first one missing, the fields
// completed so far are returned and the unfinished text is dropped.
QStringList SplitReserveLine(const QString &line, int fieldCount)
{
    QStringList fields;
    qsizetype previous = line.indexOf(marker(1), 0, Qt::CaseInsensitive);
    if (previous < 0)
        return fields;
    fields << line.left(previous);
    for (int k = 2; k <= fieldCount; ++k) {
        const qsizetype next = line.indexOf(marker(k), previous, Qt::CaseInsensitive);
        if (next < 0)
            return fields;
        // For "A@01#B@02#" previous is 1 and next is 6, so one character from position 5 is taken:
        // "B".
        fields << line.mid(previous + kMarkerLength, next - previous - kMarkerLength);
        previous = next;
    }
    return fields;
}

void ReadOldAppCamerasFromReserve(ProjectData &d, const ReserveFieldText &fieldText)
{
    // The order is that of the fields in the line: column k receives the text that ends at marker
    // k + 1. Reordering the entries would put texts into the wrong columns.
    const std::array<FixedTable<QString, model::OldAppCameras> *, kOldCameraFields> columns = {
        &d.array_OldCamTitle,          &d.array_OldCamSubtitle,       &d.array_OldCamIpAddress,
        &d.array_OldCamHttpPort,       &d.array_OldCamControlPort,    &d.array_OldCamStreamPool,
        &d.array_OldCamDeviceModel,    &d.array_OldCamReserve,        &d.array_OldCamActive,
        &d.array_OldCamUseCase,        &d.array_OldCamButton1Address, &d.array_OldCamButton2Address,
        &d.array_OldCamButton1Title,   &d.array_OldCamButton2Title};
    // Title to reserve are texts, active to the second button's title
    // numbers; an unused line gives both what the reset gives.
    constexpr int kFirstNumberField = 8;

    for (int camera = 0; camera < model::OldAppCameras; ++camera) {
        const QString &line = d.LegacyReserveLines[camera];
        if (line == kUnusedLine) {
            for (int k = 0; k < kOldCameraFields; ++k)
                (*columns[k])[camera] = k < kFirstNumberField ? QString() : QStringLiteral("0");
            continue;
        }
        // An incomplete line ends the whole reading, so the cameras after it keep the values they
        // had.
        if (!storeFields(QStringLiteral("ReadOldAppCamerasFromReserve"), camera, line, columns, camera, fieldText))
            return;
    }
}

void ReadWebAppCamerasFromReserve(ProjectData &d, const ReserveFieldText &fieldText)
{
    const std::array<FixedTable<QString, model::WebAppCameras> *, kWebAppCameraFields> columns = {
        &d.array_CamActive, &d.array_CamName, &d.array_CamType,     &d.array_CamIpAddress,
        &d.array_CamPort,   &d.array_CamUser, &d.array_CamPassword, &d.array_CamLifetime};

    for (int camera = 0; camera < model::WebAppCameras; ++camera) {
        const int lineIndex = kFirstWebAppCameraLine + camera;
        const QString &line = d.LegacyReserveLines[lineIndex];
        if (line == kUnusedLine) {
            ResetWebAppCameras(d, camera, camera);
            continue;
        }
        if (!storeFields(QStringLiteral("ReadWebAppCamerasFromReserve"), lineIndex, line, columns, camera,
                         fieldText))
            return;
    }
}

void ConvertDimmerMatrixWithoutEtb(ProjectData &d)
{
    // Files carrying this marker are left alone, as raising their second plane would alter values
    // that need no conversion.
    if (d.EtbMarker == QLatin1String("ETB"))
        return;
    ActionMatrix &m = d.array_matrix_Tasten_Dimmer;
    for (int k = 0; k < model::InputIds; ++k) {
        if (d.array_LegacyByte1024[k] != 1)
            continue;
        for (int channel = 0; channel < model::DimmerChannels; ++channel) {
            const std::int16_t c0 = m.at(k, channel, 0);
            std::int16_t &c1 = m.at(k, channel, 1);
            // Plane 0 is 1 or 17, never both, so at most one step up. A cell
            // already at the file's largest value stays: one more would wrap
            // to a negative value that no project file can hold.
            if (c0 == 1 || c0 == 17) {
                if (c1 < std::numeric_limits<std::int16_t>::max())
                    ++c1;
                else
                    logSkipped(QStringLiteral("ConvertDimmerMatrixWithoutEtb"),
                               QStringLiteral("raising input id %1, dimmer channel %2 beyond %3")
                                   .arg(k)
                                   .arg(channel)
                                   .arg(c1));
            }
            // Folds the step back to the largest value of its group: with plane 0 at 1, a plane 1
            // of 0 becomes 1, and a 1 goes to 2 and returns to 1. It also applies to cells that
            // were not raised.
            if (c1 == 2)
                c1 = 1;
            if (c1 == 18)
                c1 = 17;
        }
    }
}

void ConvertLegacySequencerAndWeatherStation(ProjectData &d)
{
    convertSequencer(d);

    const std::optional<int> station = takeWeatherStations(d);
    // Without a station address there are no keys to move, so all weather functions are reset
    // instead.
    if (!station) {
        ResetWeatherEntries(d, 0, model::WeatherFunctions - 1);
        return;
    }
    for (int j = 0; j < kWeatherSources; ++j) {
        const int source = model::KeysPerAddress * *station + j;
        // A valid station address near the end of the range can still have keys past the last
        // input id; those are skipped one by one.
        if (source >= model::InputIds) {
            logSkipped(QStringLiteral("ConvertLegacySequencerAndWeatherStation"),
                       QStringLiteral("input id %1 of the weather station at address %2").arg(source).arg(*station));
            continue;
        }
        moveRow(d.array_matrix_Tasten_Switch, source, d.array_matrix_Wetter_Switch, j, kStationSwitchOutputs, 1);
        moveRow(d.array_matrix_Tasten_Dimmer, source, d.array_matrix_Wetter_Dimmer, j, model::DimmerChannels,
                model::DimmerPlanes);
        moveRow(d.array_matrix_Tasten_Timer, source, d.array_matrix_Wetter_Timer, j, model::Timers, 1);
    }
}

// Gives each distinct area text one room and numbers its combinations. With the areas "EG", "OG",
// "EG", the third combination gets the room "Raum 0" and the code "a1b1c2", the second "Raum 1"
// and "a2b1c1". Combinations without an area text stay unchanged.
void BuildCombinationTreeFromAreas(ProjectData &d)
{
    QStringList areas;
    for (const QString &area : d.array_EGOGText) {
        if (!area.isEmpty() && !areas.contains(area))
            areas << area;
    }
    for (int k = 0; k < areas.size(); ++k) {
        int b = 1;
        for (int c = 0; c < model::Combinations; ++c) {
            if (d.array_EGOGText[c] != areas[k])
                continue;
            // The old room text becomes the combination's name and must be saved before the next
            // line replaces it. A second run would therefore overwrite the names with the "Raum"
            // texts.
            d.array_Kombination[c] = d.array_ZimmerText[c];
            d.array_ZimmerText[c] = QStringLiteral("Raum ") + QString::number(k);
            d.array_Code[c] = QStringLiteral("a%1b1c%2").arg(k + 1).arg(b);
            ++b;
        }
    }
}

void RecalcInputAddressKinds(ProjectData &d)
{
    static const QString routine = QStringLiteral("RecalcInputAddressKinds");
    // Cleared first so that addresses no longer used by a thermostat lose their mark. The LED
    // feedback is not cleared: ids no device covers keep their old value.
    d.array_InputAddressKind.fill(0);
    for (int c = 0; c < model::Combinations; ++c) {
        for (int s = 0; s < model::SlotsPerCombination; ++s) {
            const int slot = slotIndex(c, s);
            const QString &addressText = d.array_TasterAdresse[slot];
            if (addressText.isEmpty())
                continue;
            const std::optional<int> address = numberOf(addressText);
            if (!address || *address < 0 || *address >= model::InputAddresses) {
                logSkipped(routine, QStringLiteral("device %1 with address \"%2\"").arg(slot).arg(addressText));
                continue;
            }
            const int a = *address;
            // A missing, non-numeric or negative count gives no keys to copy, but the thermostat
            // check below still runs for the device.
            const int n = model::KeysPerAddress * std::max(0, numberOf(d.array_AnzahlAdresse[slot]).value_or(0));
            const int firstEntry = model::KeysPerSlot * slot;
            for (int j = 0; j < n; ++j) {
                const int id = model::KeysPerAddress * a + j;
                const int entry = firstEntry + j;
                // Both indexes rise with j, so once either leaves its table all later keys would
                // too, and the loop can end.
                if (id >= model::InputIds || entry >= model::KeyEntries) {
                    logSkipped(routine, QStringLiteral("device %1 at address %2: keys from %3 on outside the tables")
                                            .arg(slot)
                                            .arg(a)
                                            .arg(j));
                    break;
                }
                d.array_InputLedFeedback[id] = d.array_LedFeedback[entry];
            }

            const std::int16_t type = d.array_TasterTyp[slot];
            int kindAddress = -1;
            if (type == devicetype::ThermoRad)
                kindAddress = a;
            else if (type == devicetype::ThermoAnzeige || type == devicetype::TouchpanelThermostat)
                kindAddress = a + 2;
            if (kindAddress < 0)
                continue;
            // Needed although the device address was checked above, since adding 2 can pass the
            // end of the table.
            if (kindAddress >= model::InputAddresses) {
                logSkipped(routine, QStringLiteral("thermostat input at address %1 (device %2)").arg(kindAddress).arg(slot));
                continue;
            }
            d.array_InputAddressKind[kindAddress] = 1;
        }
    }
}

}  // namespace qov
