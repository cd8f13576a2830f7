/*
 * Keeps the app properties a project stores for its keys, one WebAppElement record per input id:
 * it finds a key's record, turns it into the state of a dialog, writes single edits back and
 * proposes whole records from the key's switching actions. The records hold texts, flags as "1" or
 * "0" and list choices as index numbers. The functions that take an inputId index the table with
 * it unchecked, so the id has to come from appRecordIndexFor or a function built on it. The
 * setters change just their own fields; ShowAppProperties then brings the identifier and the
 * dependent flags into line, so it belongs after an edit.
 */
#include "inputs/appproperties.h"

#include "core/areas.h"
#include "core/numbers.h"
#include "core/projectreset.h"
#include "platform/prompts.h"

#include <array>
#include <cmath>

namespace qov::inputs {

namespace {

// The position in this table is the number stored in a record's IconNumber, so a new order would
// change the icon of stored records. The order does not follow the names: 20004 stands at 3 and
// 20003 at 4. The text before @01# is the icon's name, the text between the two marks its tool
// tip.
constexpr std::array<const char *, AppIconCount> kIconTags = {
    "icon_feedback_20000@01#Lampe@02#",
    "icon_feedback_20001@01#Deckenlampe@02#",
    "icon_feedback_20002@01#Tischlampe@02#",
    "icon_feedback_20004@01#Stehlampe@02#",
    "icon_feedback_20003@01#Wandlampe@02#",
    "icon_feedback_02000@01#Store auf@02#",
    "icon_feedback_02001@01#Store stopp@02#",
    "icon_feedback_02002@01#Store ab@02#",
    "icon_feedback_02100@01#Auf@02#",
    "icon_feedback_02101@01#Ab@02#",
    "icon_feedback_02102@01#Links@02#",
    "icon_feedback_02103@01#Rechts@02#",
    "icon_feedback_10000@01#On-Off@02#",
    "icon_feedback_01000@01#Panik 1@02#",
    "icon_feedback_01001@01#Panik 2@02#",
    "icon_feedback_40000@01#Ventilator@02#",
    "icon_feedback_50000@01#Kochen@02#",
    "icon_feedback_55000@01#Kaffemaschine@02#",
    "icon_feedback_55001@01#Essen@02#",
    "icon_feedback_55002@01#Putzen@02#",
    "icon_feedback_55003@01#Schlafen@02#",
    "icon_feedback_10001@01#Ab-/Anwesend@02#",
    "icon_feedback_11000@01#Warnung@02#",
    "icon_feedback_11001@01#Steckdose@02#",
    "icon_feedback_11002@01#Betriebszustand 1@02#",
    "icon_feedback_11003@01#Betriebszustand 2@02#",
};

const QString kOk = QStringLiteral("OK");
const QString kCancel = QStringLiteral("Abbrechen");
const QString kInformation = QStringLiteral("Information");

constexpr std::int16_t kLedAlwaysOff = 1856;
constexpr std::int16_t kLedAlwaysOn = 1857;
constexpr int kFirstAudioCode = 1152;
constexpr int kFirstDezCode = 1344;
constexpr int kFirstDimmerCode = 1024;

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// Just the exact text "1" counts as set; an empty field reads as off.
bool isSet(const QString &field) { return field == QLatin1String("1"); }

// A stored list index: the whole text as an integer within 0 to count - 1,
// else none (the list keeps no selection).
int listIndex(const QString &text, int count)
{
    // With a count of 4, "3" gives 3, while "4", "2.5" and "-1" give -1. The range is tested
    // before the cast, so the number fits an int.
    const std::optional<double> v = parseNumber(text);
    if (!v || *v != std::floor(*v) || *v < 0 || *v >= count)
        return -1;
    return int(*v);
}

std::optional<std::int16_t> codeOf(const QString &text)
{
    // Rounded first and tested afterwards, so that the value cast is the one tested. 40000 gives
    // no code.
    const double v = roundHalfEven(leadingNumber(text));
    if (v < -32768 || v > 32767)
        return std::nullopt;
    return std::int16_t(v);
}

void inform(const QString &text) { platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, kInformation); }

// The record of popupKey of the current slot, with the box that refuses a
// slot without address or an id outside the table.
std::optional<int> currentKeyRecord(const ProjectData &pd, int popupKey)
{
    const int c = pd.CurrentCombination, s = pd.CurrentSlot;
    // Tested here although appRecordIndexFor tests the same, because a missing address gets a
    // message of its own. A failure further down can then only mean an id outside the table.
    if (c < 0 || c >= model::Combinations || s < 0 || s >= model::SlotsPerCombination ||
        pd.array_TasterAdresse[c * model::SlotsPerCombination + s].isEmpty()) {
        inform(QStringLiteral("Bitte Adresse auswählen"));
        return std::nullopt;
    }
    const std::optional<int> id = appRecordIndexFor(pd, c, s, popupKey);
    if (!id)
        inform(QStringLiteral("Diese Taste hat keine gültige Eingangsadresse"));
    return id;
}

// Device types whose keys AutoGenerateAppProperties proposes as not shown in the app.
bool hiddenDeviceType(int type)
{
    switch (type) {
    case 45: case 69: case 72: case 76: case 89: case 94: case 103: case 118:
        return true;
    default:
        return false;
    }
}

bool isLampValue(int v) { return v >= 1 && v <= 4; }

// The icon a blind value chooses: up 12 → 5, down 13 → 7, the others stop.
int blindIcon(int v) { return v == 12 ? IconBlindUp : v == 13 ? IconBlindDown : IconBlindStop; }

// The plane-0 (or given plane) values of one key's row of a matrix, read
// straight from the row: the run over all keys reads up to 1024 rows.
class KeyRow {
public:
    // Keeps a pointer into the matrix and copies nothing, so the matrix must outlive the KeyRow
    // and keep its storage meanwhile.
    KeyRow(const ActionMatrix &m, int id, int plane = 0)
        : m_row(m.row(id) + plane), m_planes(m.planes()), m_targets(m.targets())
    {
    }
    int targets() const { return m_targets; }
    // The planes of one target lie side by side, so neighbouring targets are m_planes apart. With
    // 3 planes and plane 2, target 4 is read at 4 * 3 + 2 = 14 from the row's start.
    int operator[](int target) const { return m_row[std::size_t(target) * std::size_t(m_planes)]; }

private:
    const std::int16_t *m_row;
    int m_planes;
    int m_targets;
};

// The order of the loops is the order of precedence. A lamp value at any switch output wins over
// the blind values, so a key with 5 at output 0 and 2 at output 7 still gets the lamp. A key
// without a known action gets the lamp too.
int proposeIcon(const ProjectData &pd, int id)
{
    const KeyRow sw(pd.array_matrix_Tasten_Switch, id);
    const KeyRow dez(pd.array_matrix_Tasten_TASwitch, id);
    const int outputs = sw.targets();
    for (int o = 0; o < outputs; ++o)
        if (isLampValue(sw[o]))
            return IconLamp;
    // The value 5 means up at an even output and down at an odd one, which is why it takes two
    // loops with a step of 2. The stop value 6 is looked for between them and so wins over down.
    for (int o = 0; o < outputs; o += 2)
        if (sw[o] == 5)
            return IconBlindUp;
    for (int o = 0; o < outputs; ++o)
        if (sw[o] == 6)
            return IconBlindStop;
    for (int o = 1; o < outputs; o += 2)
        if (sw[o] == 5)
            return IconBlindDown;
    // Looks at the first four channels of each module; the module's start is found with
    // RegChannelsPerModule, which need not be four.
    for (int module = 0; module < model::RegModules; ++module)
        for (int channel = 0; channel < 4; ++channel) {
            const int v = sw[module * model::RegChannelsPerModule + channel];
            if (v >= 11 && v <= 16)
                return blindIcon(v);
        }
    // Here one loop makes both tests, so the first target with a known value decides: 12 at target
    // 0 and 3 at target 1 give the blind icon, not the lamp.
    for (int o = 0; o < dez.targets(); ++o) {
        const int v = dez[o];
        if (isLampValue(v))
            return IconLamp;
        if (v >= 11 && v <= 16)
            return blindIcon(v);
    }
    return IconLamp;
}

// The first output the key switches (1 to 4) or dims, as a feedback code.
std::optional<int> firstSwitchedOutput(const ProjectData &pd, int id)
{
    // Searches in a fixed order: switch outputs, dimmers, then the TASwitch targets. A switch
    // output's number is its own code, the others get an offset: dimmer 3 gives 1027, TASwitch
    // target 5 gives 1349. Nothing found means no code.
    const KeyRow sw(pd.array_matrix_Tasten_Switch, id);
    for (int o = 0; o < sw.targets(); ++o)
        if (isLampValue(sw[o]))
            return o;
    const KeyRow dim(pd.array_matrix_Tasten_Dimmer, id, 2);
    for (int m = 0; m < dim.targets(); ++m)
        if (dim[m] > 0)
            return kFirstDimmerCode + m;
    const KeyRow dez(pd.array_matrix_Tasten_TASwitch, id);
    for (int d = 0; d < dez.targets(); ++d)
        if (isLampValue(dez[d]))
            return kFirstDezCode + d;
    return std::nullopt;
}

void proposeFeedback(ProjectData &pd, WebAppElement &e, int id, int led)
{
    // An LED that already follows a state lends its code to the app. The ranges are 0 to 1151 and
    // 1344 to 1855; 1152 to 1343 falls through both branches and leaves the record as it was.
    if ((led >= 0 && led < kFirstAudioCode) || (led >= kFirstDezCode && led < kLedAlwaysOff)) {
        e.ShowFeedback = flagText(true);
        e.FeedbackCode = QString::number(led);
    } else if (led == kLedAlwaysOff || led == kLedAlwaysOn) {
        // A constantly lit or dark LED tells nothing about an output, so feedback starts as off
        // with code 1856 and is replaced if the key switches or dims something. With 1857 and a
        // key that switches output 7, the record gets "1" and "7".
        e.ShowFeedback = flagText(false);
        e.FeedbackCode = QString::number(kLedAlwaysOff);
        if (const std::optional<int> code = firstSwitchedOutput(pd, id)) {
            e.ShowFeedback = flagText(true);
            e.FeedbackCode = QString::number(*code);
        }
    }
    // Audio states (and anything else) keep what the record held.
}

}  // namespace

// ---- Icons and lists ---------------------------------------------------------------

QString appIconTag(int number)
{
    if (number < 0 || number >= AppIconCount)
        return QString();
    return QString::fromLatin1(kIconTags[std::size_t(number)]);
}

QString appIconName(int number)
{
    const QString tag = appIconTag(number);
    // For a number outside the table the tag is empty and indexOf gives -1; left(-1) then returns
    // the whole, empty text.
    return tag.left(tag.indexOf(QLatin1String("@01#")));
}

QString appIconToolTip(int number)
{
    const QString tag = appIconTag(number);
    const auto from = tag.indexOf(QLatin1String("@01#"));
    const auto to = tag.indexOf(QLatin1String("@02#"));
    if (from < 0 || to < from)
        return QString();
    // 4 is the length of the "@01#" mark: "icon_feedback_20000@01#Lampe@02#" gives "Lampe".
    return tag.mid(from + 4, to - from - 4);
}

// Fills in the stored text alone; the dialog reads an empty Invert as off anyway. Fields that hold
// something stay as they are.
void FillEmptyAppInvertFields(ProjectData &pd)
{
    for (WebAppElement &e : pd.array_WebAppElement)
        if (e.Invert.isEmpty())
            e.Invert = QStringLiteral("0");
}

// The position of an entry is the number stored in Visibility. ShowAppProperties repeats the
// length 4 as its limit, so both must change together.
QStringList appVisibilityItems()
{
    return {QStringLiteral("Nicht anzeigen"), QStringLiteral("Nur iPhone (TERAVIN iOS-App)"),
            QStringLiteral("Nur iPad (TERAVIN iOS-App)"), QStringLiteral("Überall anzeigen")};
}

QStringList appKeyScopeItems()
{
    // The "-" entries hold the positions 3 to 5, so a record with such a number still finds an
    // entry to select.
    return {QStringLiteral("Normale Taste"), QStringLiteral("Globale Taste"),
            QStringLiteral("Normale und globale Taste"), QStringLiteral("-"), QStringLiteral("-"),
            QStringLiteral("-")};
}

// The positions are the confirm modes that ShowAppProperties tells apart in its switch.
QStringList appConfirmModeItems()
{
    return {QStringLiteral("Frage 1 bei jedem Tastendruck"), QStringLiteral("Frage 1 nur, wenn Rückmeldung aus ist"),
            QStringLiteral("Frage 2 nur, wenn Rückmeldung ein ist"),
            QStringLiteral("Frage 1 und 2 je nach Rückmeldung")};
}

int findFeedbackEntry(const QList<AppFeedbackEntry> &entries, std::int16_t code)
{
    // Entry codes are cut to 16 bits before the comparison, to match the width of the code
    // searched for. Among equal codes the first entry wins.
    for (int i = 0; i < entries.size(); ++i)
        if (std::int16_t(entries[i].code) == code)
            return i;
    return -1;
}

// The text must match exactly, including case and blanks; of two equal texts the first is found.
int findFeedbackText(const QList<AppFeedbackEntry> &entries, const QString &typed)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].text == typed)
            return i;
    return -1;
}

// ---- Opening ----------------------------------------------------------------------

bool isOldAppFileVersion(const QString &v)
{
    return v == QLatin1String("800") || v == QLatin1String("900") || v == QLatin1String("910") ||
           v == QLatin1String("911");
}

std::optional<int> appRecordIndexFor(const ProjectData &pd, int combination, int slot, int popupKey)
{
    if (combination < 0 || combination >= model::Combinations || slot < 0 || slot >= model::SlotsPerCombination)
        return std::nullopt;
    const QString &address = pd.array_TasterAdresse[combination * model::SlotsPerCombination + slot];
    if (address.isEmpty())
        return std::nullopt;
    // Calculated as a double, so that a huge address text fails the range test below instead of
    // overflowing an int. The key number is not limited on its own: a device with several
    // addresses runs on into the records of the next ones.
    const double id = roundHalfEven(leadingNumber(address)) * model::KeysPerAddress + popupKey;
    if (id < 0 || id >= model::InputIds)
        return std::nullopt;
    return int(id);
}

std::optional<int> checkAppPropertiesOpening(const ProjectData &pd, int popupKey)
{
    // Tested before the key, so a project in an old format gets the advice on saving and no
    // message about the key.
    if (isOldAppFileVersion(pd.FileVersionText)) {
        inform(QStringLiteral("Wenn Sie") + QStringLiteral(" die neuen Funktionen von ") + pd.ProgramTitle +
               QStringLiteral(" nutzen möchten, wählen Sie 'Speichern unter' und den neusten Dateityp.") +
               QStringLiteral(" Achtung: Das Betriebssystem des Masters muss auf die Version 9.2 aufgerüstet werden."));
        return std::nullopt;
    }
    return currentKeyRecord(pd, popupKey);
}

QString appPropertiesCaption(const ProjectData &pd, int address, int popupKey)
{
    // The test of the id guards the table access for the identifier; the rest of the caption is
    // built from the numbers as given.
    const int id = address * model::KeysPerAddress + popupKey;
    const QString guid = (id >= 0 && id < model::InputIds) ? pd.array_WebAppElement[id].ElementGuid : QString();
    // Four keys share an address in the caption, so popupKey 5 shows as address + 1, Taste 2. The
    // GR number is id / 16 in decimal followed by id % 16 as a hexadecimal digit: id 171 gives
    // GR10B.
    return QStringLiteral("Eigenschaften für: Adresse  ") + QString::number(address + popupKey / 4) +
           QStringLiteral("  Taste ") + QString::number(popupKey % 4 + 1) + QStringLiteral("   (GUID: ") + guid +
           QStringLiteral(")") + QStringLiteral("   (Touchpanel: GR") + QString::number(id / 16) +
           QString::number(id % 16, 16).toUpper() + QStringLiteral(")") +
           QStringLiteral("   (Internes Ereignis: ") + QString::number(id) + QStringLiteral(")");
}

// ---- Identifier and showing ------------------------------------------------------------

void EnsureAppRecordGuid(ProjectData &pd, int inputId)
{
    // Keeps the rule that a shown record has an identifier and a hidden one has none. An existing
    // identifier stays while the record is shown; hiding the record and showing it again gives it
    // a new one.
    WebAppElement &e = pd.array_WebAppElement[inputId];
    if (leadingNumber(e.Visibility) < 1)
        e.ElementGuid.clear();
    else if (e.ElementGuid.isEmpty())
        e.ElementGuid = NewGuid();
}

// Besides building the view this changes the record: the identifier is made or cleared, and a
// scene loses its other flags.
AppPropertiesView ShowAppProperties(ProjectData &pd, int inputId)
{
    WebAppElement &e = pd.array_WebAppElement[inputId];
    AppPropertiesView v;

    v.visibilityIndex = listIndex(e.Visibility, 4);
    v.keyScopeIndex = listIndex(e.KeyScope, 6);
    EnsureAppRecordGuid(pd, inputId);
    // Goes by the number in the text, not by the list index: "7" selects no entry, yet the key
    // scope stays enabled.
    v.keyScopeEnabled = leadingNumber(e.Visibility) != 0;

    v.showAsScene = isSet(e.ShowAsScene);
    // Must come before the flags are read below, so that the view shows them off. They are cleared
    // in the record itself, and unticking the scene later does not bring them back.
    if (v.showAsScene) {
        e.ShowIcon = e.ShowFeedback = e.AskConfirmation = e.Invert = flagText(false);
    }
    v.ownText = isSet(e.OwnText);
    v.showIcon = isSet(e.ShowIcon);
    v.showFeedback = isSet(e.ShowFeedback);
    v.invert = isSet(e.Invert);
    v.askConfirmation = isSet(e.AskConfirmation);
    v.iconCheckEnabled = v.feedbackCheckEnabled = v.confirmCheckEnabled = !v.showAsScene;

    v.confirmMode = listIndex(e.ConfirmMode, 4);
    v.borderedIcon = listIndex(e.IconNumber, AppIconCount);
    v.feedbackCode = codeOf(e.FeedbackCode);

    v.elementText = e.ElementText;
    v.question1 = e.Confirm1Text;
    v.question2 = e.Confirm2Text;
    // An empty answer is shown as its preset, but the record stays empty until the answer is
    // edited.
    v.ok1 = e.Confirm1Ok.isEmpty() ? kOk : e.Confirm1Ok;
    v.cancel1 = e.Confirm1Cancel.isEmpty() ? kCancel : e.Confirm1Cancel;
    v.ok2 = e.Confirm2Ok.isEmpty() ? kOk : e.Confirm2Ok;
    v.cancel2 = e.Confirm2Cancel.isEmpty() ? kCancel : e.Confirm2Cancel;
    v.ownTextEnabled = v.ownText;

    v.iconFrameEnabled = v.iconsVisible = v.showIcon;
    // The preview gets the stored icon even while icons are switched off.
    v.previewIcon = v.borderedIcon;

    v.feedbackListEnabled = v.invertCheckEnabled = v.showFeedback;

    if (v.askConfirmation) {
        v.confirmFrameEnabled = true;
        const QString ifOff = QStringLiteral("Frage 1, wenn Rückmeldung aus ist");
        const QString ifOn = QStringLiteral("Frage 2, wenn Rückmeldung ein ist");
        switch (v.confirmMode) {
        // Modes 0 and 1 both use question 1 and differ in the caption alone.
        case 0:
        case 1:
            v.question1Enabled = true;
            v.caption1Visible = true;
            v.caption1 = v.confirmMode == 0 ? QStringLiteral("Frage 1 für beliebigen Tastendruck") : ifOff;
            break;
        case 2:
            v.question2Enabled = true;
            v.caption2Visible = true;
            v.caption2 = ifOn;
            break;
        case 3:
            v.question1Enabled = v.question2Enabled = true;
            v.caption1Visible = v.caption2Visible = true;
            v.caption1 = ifOff;
            v.caption2 = ifOn;
            break;
        default:
            // A mode outside the options: every box stays open, no caption.
            v.question1Enabled = v.question2Enabled = true;
            break;
        }
    }
    return v;
}

int storedAppIcon(const ProjectData &pd, int inputId)
{
    return listIndex(pd.array_WebAppElement[inputId].IconNumber, AppIconCount);
}

// ---- Writes --------------------------------------------------------------------------

void setAppVisibility(ProjectData &pd, int inputId, int index)
{
    // The identifier is not touched here; it follows when EnsureAppRecordGuid next runs, as
    // ShowAppProperties does. An index of -1 is stored as "-1", which reads back as no selection.
    pd.array_WebAppElement[inputId].Visibility = QString::number(index);
}

void setAppKeyScope(ProjectData &pd, int inputId, int index)
{
    pd.array_WebAppElement[inputId].KeyScope = QString::number(index);
}

void setAppConfirmMode(ProjectData &pd, int inputId, int index)
{
    pd.array_WebAppElement[inputId].ConfirmMode = QString::number(index);
}

void setAppFlag(ProjectData &pd, int inputId, AppFlag flag, bool checked)
{
    WebAppElement &e = pd.array_WebAppElement[inputId];
    // The field is written through right after the switch, so a new AppFlag needs its own case
    // here.
    QString *field = nullptr;
    switch (flag) {
    case AppFlag::OwnText: field = &e.OwnText; break;
    case AppFlag::ShowIcon: field = &e.ShowIcon; break;
    case AppFlag::ShowFeedback: field = &e.ShowFeedback; break;
    case AppFlag::AskConfirmation: field = &e.AskConfirmation; break;
    case AppFlag::ShowAsScene: field = &e.ShowAsScene; break;
    case AppFlag::Invert: field = &e.Invert; break;
    }
    *field = flagText(checked);
}

void setAppText(ProjectData &pd, int inputId, AppText which, const QString &text)
{
    WebAppElement &e = pd.array_WebAppElement[inputId];
    switch (which) {
    case AppText::ElementText: e.ElementText = text; break;
    case AppText::Confirm1Text: e.Confirm1Text = text; break;
    case AppText::Confirm2Text: e.Confirm2Text = text; break;
    }
}

void chooseAppFeedback(ProjectData &pd, int inputId, const AppFeedbackEntry &entry)
{
    WebAppElement &e = pd.array_WebAppElement[inputId];
    e.FeedbackCode = QString::number(entry.code);
    e.FeedbackText = entry.text;
}

void chooseAppIcon(ProjectData &pd, int inputId, int number)
{
    // A number outside the table leaves the record as it was. Name and number are written together
    // because both describe the same icon.
    if (number < 0 || number >= AppIconCount)
        return;
    WebAppElement &e = pd.array_WebAppElement[inputId];
    e.IconName = appIconName(number);
    e.IconNumber = QString::number(number);
}

void editAppAnswer(ProjectData &pd, int inputId, AppAnswer which, const QString &text)
{
    WebAppElement &e = pd.array_WebAppElement[inputId];
    const bool isOk = which == AppAnswer::Confirm1Ok || which == AppAnswer::Confirm2Ok;
    QString &field = which == AppAnswer::Confirm1Ok       ? e.Confirm1Ok
                     : which == AppAnswer::Confirm1Cancel ? e.Confirm1Cancel
                     : which == AppAnswer::Confirm2Ok     ? e.Confirm2Ok
                                                          : e.Confirm2Cancel;
    const QString &preset = isOk ? kOk : kCancel;
    // Compares the text stored before the edit. An empty answer, though shown as the preset,
    // therefore brings no message. The new text is stored in either case.
    if (field == preset)
        inform(QStringLiteral("In der Web-App ist nur '") + preset +
               QStringLiteral("' möglich, weil der verwendete Browser den Antworttext vorgibt"));
    field = text;
}

// Returns the entry's position, or -1 once the message has been shown.
int validateAppFeedbackText(const QList<AppFeedbackEntry> &entries, const QString &typed)
{
    const int index = findFeedbackText(entries, typed);
    if (index < 0)
        inform(QStringLiteral("Bitte Eingabe korrigieren."));
    return index;
}

// ---- Key clipboard -------------------------------------------------------------------

std::optional<int> clearAppRecordOfKey(ProjectData &pd, int popupKey)
{
    // No id means that the user has already been told why and that nothing was cleared.
    const std::optional<int> id = currentKeyRecord(pd, popupKey);
    if (id)
        ResetWebAppElement(pd, *id);
    return id;
}

WebAppElement appRecordForClipboard(const ProjectData &pd, int inputId)
{
    WebAppElement copy = pd.array_WebAppElement[inputId];
    // An identifier belongs to one record, so the copy goes without it and a paste cannot create a
    // duplicate.
    copy.ElementGuid.clear();
    return copy;
}

void pasteAppRecord(ProjectData &pd, int inputId, const WebAppElement &copy)
{
    // Replaces the target's whole record, its old identifier included. A shown copy without
    // identifier then gets a new one, a hidden copy stays without.
    pd.array_WebAppElement[inputId] = copy;
    EnsureAppRecordGuid(pd, inputId);
}

// ---- Proposal ------------------------------------------------------------------------

bool AutoGenerateAppProperties(ProjectData &pd, int record, int c, int s, int k)
{
    if (record < 0 || record >= model::InputIds || c < 0 || c >= model::Combinations || s < 0 ||
        s >= model::SlotsPerCombination || k < 0)
        return false;
    // The key tables are indexed by place (combination, slot, key), the records by input id; entry
    // is the former, record the latter. False is returned before anything is written.
    const int entry = c * 128 + s * model::KeysPerSlot + k;
    if (entry >= model::KeyEntries)
        return false;

    WebAppElement &e = pd.array_WebAppElement[record];
    const int type = pd.array_TasterTyp[c * model::SlotsPerCombination + s];
    e.Visibility = hiddenDeviceType(type) ? QStringLiteral("0") : QStringLiteral("3");
    e.KeyScope = QStringLiteral("0");
    // Has to follow the new Visibility, which decides whether the record keeps, gets or loses its
    // identifier.
    EnsureAppRecordGuid(pd, record);
    e.OwnText = QStringLiteral("0");
    e.ElementText = QStringLiteral("0");

    e.ShowIcon = flagText(true);
    chooseAppIcon(pd, record, proposeIcon(pd, record));

    // Proposes the feedback from the LED setting of this key. Fields not named in this function,
    // such as the confirmation texts and Invert, keep their contents.
    proposeFeedback(pd, e, record, pd.array_LedFeedback[entry]);
    return true;
}

int AutoGenerateAllAppProperties(ProjectData &pd)
{
    // Counts writes, not records: if two slots share an address, both write the same record, the
    // later one wins and both are counted.
    int written = 0;
    for (int c = 0; c < model::Combinations; ++c) {
        if (pd.array_EGOGText[c].isEmpty())
            continue;
        for (int s = 0; s < model::SlotsPerCombination; ++s) {
            const int slot = c * model::SlotsPerCombination + s;
            const QString &address = pd.array_TasterAdresse[slot];
            if (address.isEmpty())
                continue;
            // Kept as doubles, so that an address text with a huge number is sorted out by the
            // range test in the loop and never cast.
            const double base = roundHalfEven(leadingNumber(address)) * model::KeysPerAddress;
            const double keys = roundHalfEven(leadingNumber(pd.array_AnzahlAdresse[slot])) * model::KeysPerAddress;
            // A device never has more keys than there are input ids; the
            // bound also keeps a nonsense address count from running long.
            for (int key = 0; key < keys && key < model::InputIds; ++key) {
                const int entry = c * 128 + s * model::KeysPerSlot + key;
                const double id = base + key;
                // This test must stand before the text lookup and the cast of the id below, which
                // both rely on the limits.
                if (entry >= model::KeyEntries || id < 0 || id >= model::InputIds)
                    continue;
                // A key without a text gets no proposal, and its record stays untouched.
                if (pd.array_TasterText[entry].isEmpty())
                    continue;
                if (AutoGenerateAppProperties(pd, int(id), c, s, key))
                    ++written;
            }
        }
    }
    return written;
}

}  // namespace qov::inputs
