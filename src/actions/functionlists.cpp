/*
 * Builds the lists of functions offered for an output and applies the rules that tie outputs
 * together. The choice of list depends on the kind of event source, then on the drive type and key
 * function for motors, or on the row for switch outputs. Each list pairs a text with an action
 * code, and entryOfCode finds the way back from a stored code to a list position. Only
 * chooseSwitchFunction and clearAllSwitchFunctions write to the working copy; the other functions
 * compute their result from their arguments or return fixed texts.
 */
#include "actions/functionlists.h"

#include "core/numbers.h"
#include "core/textroutines.h"

#include <cmath>

namespace qov::actions {

namespace {

// Drive types that share their wording: 0 and 1 have slats, 2 to 5 go up and down, and from 6 on
// the texts speak of opening and closing.
enum class DriveGroup { Slat, Plain, Opening };

DriveGroup groupOf(int driveType)
{
    // A negative type would land here too, so both callers deal with types outside 0 to 11 before
    // they ask.
    if (driveType <= 1)
        return DriveGroup::Slat;
    if (driveType <= 5)
        return DriveGroup::Plain;
    return DriveGroup::Opening;
}

enum class SourceGroup { Keys, Timed, Logic, Thermo };

SourceGroup sourceGroupOf(SourceKind kind)
{
    switch (kind) {
    case SourceKind::Keys: return SourceGroup::Keys;
    case SourceKind::Logic:
    case SourceKind::Template: return SourceGroup::Logic;
    case SourceKind::Thermo: return SourceGroup::Thermo;
    // Unknown ends up here as well; regBlindFunctionList turns it away itself before it uses the
    // group.
    default: return SourceGroup::Timed;
    }
}

// The literals contain umlauts, so they are read as UTF-8.
FunctionEntry entry(const char *text, int code) { return {QString::fromUtf8(text), code}; }

}  // namespace

int entryOfCode(const FunctionList &list, int code)
{
    // Position and code differ in the motor lists: for a timed source, code 14 stands at position
    // 4.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].code == code)
            return i;
    return -1;
}

int templateTypeOfSource(const ProjectData &data, int source)
{
    const int module = source / model::FunctionsPerModule;
    // A source beyond the modules yields 0, which leaves the toggle entry with its normal text.
    // With seven functions per module, source 20 belongs to module 2.
    if (module < 0 || module >= model::FunctionModules)
        return 0;
    return tryInt16(data.array_TemplateType[module]).value_or(0);
}

FunctionList switchFunctionList(SourceKind kind, int source, int row, int templateType)
{
    if (kind == SourceKind::Thermo)
        return {entry("-", 0), source % 2 == 0 ? entry("Thermo", 1) : entry("Alarm", 1)};
    // Only the text of the toggle entry changes; it stays in the list with code 4, so a stored 4
    // still finds its entry.
    const bool toggleUnsupported = kind == SourceKind::Template && templateType >= 3 && templateType <= 8;
    // In this list position and code coincide, 0 to 6 and 7 for the extra keys entry. Both rows of
    // a pair use code 5, and the row's parity alone gives the direction.
    FunctionList list{
        entry("-", 0),
        entry("Aus", 1),
        entry("Ein", 2),
        entry("Impuls", 3),
        toggleUnsupported ? entry("Um NICHT UNTERSTÜZT", 4) : entry("Um (Schrittschaltung)", 4),
        row % 2 == 0 ? entry("Auf/Stop", 5) : entry("Ab/Stop", 5),
        entry("Stop", 6),
    };
    if (kind == SourceKind::Keys)
        list.append(entry("Thermo (alte Thermostaten)", 7));
    return list;
}

SwitchChoice chooseSwitchFunction(WorkingCopy &copy, int module, int row, int code)
{
    const int output = module * model::RegChannelsPerModule + row;
    // Flipping the lowest bit finds the other row of the pair in either direction: 4 gives 5 and 5
    // gives 4.
    const int partner = module * model::RegChannelsPerModule + (row ^ 1);
    SwitchChoice choice;
    std::int16_t &own = copy.reg(output, 0).value;
    std::int16_t &other = copy.reg(partner, 0).value;
    own = std::int16_t(code);
    // Switching on next to a row that drives the blind is refused: the chosen row falls back to
    // neutral and the partner keeps its 5.
    if (code == 2 && other == 5) {
        own = 0;
        choice.message = QStringLiteral(
            "Bei Storen nicht möglich: es dürfen nie beide Ausgänge gleichzeitig eingeschaltet sein.");
    } else if (code == 6) {
        // Stop applies to the pair, so both rows get the code and the caller has to tick the
        // partner's box.
        other = 6;
        choice.tickPartner = true;
    } else if (other != 0 && code == 5) {
        // Here the new choice wins, unlike with code 2: a partner holding 2, for example, is
        // cleared and the chosen row keeps its 5.
        other = 0;
        choice.message = QStringLiteral(
            "Desaktiviert den anderen Ausgang, damit nicht beide Ausgänge gleichzeitig eingeschaltet sind.");
    }
    return choice;
}

QuickResult quickButtonCodes(QuickButton button)
{
    // The codes start at zero, which is already the whole result for AllNeutral.
    QuickResult result;
    switch (button) {
    case QuickButton::AllNeutral: break;
    case QuickButton::AllOff: result.codes.fill(1); break;
    case QuickButton::AllOn:
        result.codes.fill(2);
        // The rows are emptied first because chooseSwitchFunction turns a 2 back into 0 while the
        // partner still holds a 5.
        result.clearFirst = true;
        break;
    case QuickButton::BlindsUp:
        // Code 5 means up on even rows and down on odd ones, so one row of each pair gets it and
        // the other stays neutral; BlindsDown is the mirror image.
        result.codes = {5, 0, 5, 0, 5, 0, 5, 0};
        result.clearFirst = true;
        break;
    case QuickButton::BlindsDown:
        result.codes = {0, 5, 0, 5, 0, 5, 0, 5};
        result.clearFirst = true;
        break;
    case QuickButton::BlindsStop: result.codes.fill(6); break;
    }
    return result;
}

void clearAllSwitchFunctions(WorkingCopy &copy)
{
    // Covers 64 modules of eight channels. The other planes keep their values.
    for (int output = 0; output < 64 * model::RegChannelsPerModule; ++output)
        copy.reg(output, 0).value = 0;
}

bool isEmptyName(const QString &name)
{
    // The blanks are compared literally, so a name of four blanks counts as entered text.
    return name.isEmpty() || name == QLatin1String(" ") || name == QLatin1String("  ") ||
           name == QLatin1String("   ") || name == namePrompt();
}

// Kept in one place because isEmptyName recognises an untouched prompt by comparing with this very
// text.
QString namePrompt() { return QStringLiteral("Bitte Text eingeben"); }

const QStringList &dimmerTempoTexts()
{
    // Built on the first call and kept, so the returned reference stays valid. The order matters,
    // since the position in the list is the tempo code.
    static const QStringList texts{
        QStringLiteral("Sehr hoch"), QStringLiteral("Hoch"),    QStringLiteral("Ambiance"), QStringLiteral("2 Sek."),
        QStringLiteral("3 Sek."),    QStringLiteral("4 Sek."),  QStringLiteral("5 Sek."),   QStringLiteral("7 Sek."),
        QStringLiteral("9 Sek."),    QStringLiteral("11 Sek."), QStringLiteral("13 Sek."),  QStringLiteral("15 Sek."),
        QStringLiteral("17 Sek."),   QStringLiteral("19 Sek."), QStringLiteral("21 Sek."),  QStringLiteral("23 Sek."),
    };
    return texts;
}

int driveTypeOf(const QString &driveTypeText) { return GetLeadingCode(driveTypeText); }

std::optional<int> keyFunctionOf(const QString &text)
{
    const auto value = parseNumber(text);
    // A fraction such as 2.5 is refused, and the size is limited before the conversion to int,
    // which is undefined for a double out of range.
    if (!value || *value != std::floor(*value) || std::abs(*value) > 32767)
        return std::nullopt;
    return int(*value);
}

bool isSlatDrive(int driveType) { return driveType == 0 || driveType == 1; }

FunctionList regBlindFunctionList(SourceKind kind, int driveType, int keyFunction)
{
    const SourceGroup source = sourceGroupOf(kind);
    if (source == SourceGroup::Thermo || driveType < 0 || driveType > 11 || kind == SourceKind::Unknown)
        return {};
    const DriveGroup drive = groupOf(driveType);
    const bool opening = drive == DriveGroup::Opening;
    // Code 0 is an entry of its own here, whereas the decentral lists leave it out and reach it by
    // unticking the row.
    FunctionList list{entry("-", 0), entry("Stop", 11)};
    switch (source) {
    case SourceGroup::Timed:
        list.append(opening ? entry("Schliessen bis Endlage", 12) : entry("Auf bis Endlage", 12));
        list.append(opening ? entry("Öffnen bis Endlage", 13) : entry("Ab bis Endlage", 13));
        break;
    case SourceGroup::Logic:
        // Logic sources get both pairs: 17 and 18 start or stop the drive, 12 and 13 run it to its
        // end position.
        list.append(opening ? entry("Schliessen/Stop", 17) : entry("Auf/Stop", 17));
        list.append(opening ? entry("Öffnen/Stop", 18) : entry("Ab/Stop", 18));
        list.append(opening ? entry("Schliessen bis Endlage", 12) : entry("Auf bis Endlage", 12));
        list.append(opening ? entry("Öffnen bis Endlage", 13) : entry("Ab bis Endlage", 13));
        break;
    case SourceGroup::Keys:
        // For keys the texts of 12 and 13 depend on the key function. With a value outside 0 to 2
        // both entries are left out, so the fallback in GetDecentralFunctionText is not used from
        // here.
        if (keyFunction == 0 || keyFunction == 1 || keyFunction == 2) {
            list.append({GetDecentralFunctionText(12, driveType, keyFunction), 12});
            list.append({GetDecentralFunctionText(13, driveType, keyFunction), 13});
        }
        break;
    case SourceGroup::Thermo: break;
    }
    list.append(entry("Position anfahren", 14));
    // Drive type 3 ends with "Position anfahren", while type 1 also gets the two slat entries.
    if (drive == DriveGroup::Slat) {
        list.append(entry("Lamellen anfahren", 15));
        list.append(entry("Position + Lamellen anfahren", 16));
    }
    return list;
}

bool codeShowsPosition(int code) { return code == 14 || code == 16; }

// The code alone is not enough: with drive type 3, code 16 shows the position slider but no slats.
bool codeShowsSlats(int code, int driveType) { return (code == 15 || code == 16) && isSlatDrive(driveType); }

// Dividing by 10.0 keeps the half that the rounding decides on: 445 gives 44 and 455 gives 46.
int sliderFromStored(int stored) { return int(roundHalfEven(stored / 10.0)); }

int GetDecentralChannelKind(int technology, int channel)
{
    // Technology 40 switches on both channels and 41 drives motors on both; 42 is mixed, with the
    // switch on channel 0 and the motor on channel 1.
    if (technology == 40 || (technology == 42 && channel == 0))
        return 1;
    if (technology == 41 || (technology == 42 && channel == 1))
        return 2;
    return 0;
}

QString GetDecentralFunctionText(int textId, int driveType, int keyFunction)
{
    // Text ids are not always action codes: 19 and 20 are further wordings for codes 12 and 13.
    // Only ids 12 and 13 depend on the drive type and key function, so they leave the switch.
    switch (textId) {
    case 0: return QStringLiteral("-");
    case 1: return QStringLiteral("Aus");
    case 2: return QStringLiteral("Ein");
    case 3: return QStringLiteral("Impuls");
    case 4: return QStringLiteral("Um (Schrittschaltung)");
    case 11: return QStringLiteral("Stop");
    case 14: return QStringLiteral("Position anfahren");
    case 15: return QStringLiteral("Lamellen anfahren");
    case 16: return QStringLiteral("Position + Lamellen anfahren");
    case 17: return QStringLiteral("Auf/Stop");
    case 18: return QStringLiteral("Ab/Stop");
    case 19: return QStringLiteral("Auf bis Endlage");
    case 20: return QStringLiteral("Ab bis Endlage");
    case 12:
    case 13: break;
    default: return QStringLiteral("-");
    }
    // Ids 12 and 13 have entries for drive types 0 to 11 and key functions
    // 0 to 2; anything else falls back to drive type 0, key function 0.
    if (driveType < 0 || driveType > 11) {
        // An unknown drive type discards the key function too: type 12 with key function 2 reads
        // "Auf/Stop + Wippen" and not "Drücken = auf".
        driveType = 0;
        keyFunction = 0;
    } else if (keyFunction < 0 || keyFunction > 2) {
        keyFunction = 0;
    }
    const bool up = textId == 12;
    // Key functions 0 and 1 share their wording; only 2 has the press texts.
    const bool press = keyFunction == 2;
    switch (groupOf(driveType)) {
    case DriveGroup::Slat:
        return press ? (up ? QStringLiteral("Drücken = auf") : QStringLiteral("Drücken = ab"))
                     : (up ? QStringLiteral("Auf/Stop + Wippen") : QStringLiteral("Ab/Stop + Wippen"));
    case DriveGroup::Plain:
        return press ? (up ? QStringLiteral("Drücken = auf") : QStringLiteral("Drücken = ab"))
                     : (up ? QStringLiteral("Auf/Stop") : QStringLiteral("Ab/Stop"));
    case DriveGroup::Opening:
        return press ? (up ? QStringLiteral("Drücken = Schliessen") : QStringLiteral("Drücken = Öffnen"))
                     : (up ? QStringLiteral("Schliessen/Stop") : QStringLiteral("Öffnen/Stop"));
    }
    return QStringLiteral("-");
}

FunctionList decentralSwitchFunctions(SourceKind kind)
{
    if (kind == SourceKind::Thermo)
        return {entry("Thermo", 1)};
    FunctionList list;
    // For 1 to 4 the text id equals the code, and the drive type and key function play no part,
    // hence the zeros.
    for (int code = 1; code <= 4; ++code)
        list.append({GetDecentralFunctionText(code, 0, 0), code});
    return list;
}

FunctionList decentralBlindFunctions(SourceKind kind, int driveType, int keyFunction)
{
    // Stop comes first, so it is the code a ticked row without a selection receives when the cell
    // was empty.
    FunctionList list{{GetDecentralFunctionText(11, driveType, keyFunction), 11}};
    if (kind == SourceKind::Keys) {
        list.append({GetDecentralFunctionText(12, driveType, keyFunction), 12});
        list.append({GetDecentralFunctionText(13, driveType, keyFunction), 13});
    } else {
        list.append({GetDecentralFunctionText(17, driveType, keyFunction), 17});
        list.append({GetDecentralFunctionText(18, driveType, keyFunction), 18});
        // Text id and code part here: the entry reads "Auf bis Endlage" but stores 12, the code
        // that a key source shows with its start/stop or press wording.
        list.append({GetDecentralFunctionText(19, driveType, keyFunction), 12});
        list.append({GetDecentralFunctionText(20, driveType, keyFunction), 13});
    }
    list.append({GetDecentralFunctionText(14, driveType, keyFunction), 14});
    if (isSlatDrive(driveType)) {
        list.append({GetDecentralFunctionText(15, driveType, keyFunction), 15});
        list.append({GetDecentralFunctionText(16, driveType, keyFunction), 16});
    }
    return list;
}

FunctionList decentralFunctionList(SourceKind kind, int channelKind, int driveType, int keyFunction)
{
    if (channelKind == 1)
        return decentralSwitchFunctions(kind);
    if (channelKind == 2)
        return decentralBlindFunctions(kind, driveType, keyFunction);
    // Without a list there is no first code, and storeDecentralCells then changes nothing except
    // when the row is unticked.
    return {};
}

}  // namespace qov::actions
