#pragma once
// The app and Web-App appearance of a key: the record of one input id in
// array_WebAppElement, what the properties frame shows of it, the writes of
// its controls, and the automatic proposal from what the key does.
//
// There is no working copy: every write goes straight into the record, and
// showing a record may itself write (the scene rule, the identifier rule).

#include "core/projectdata.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace qov::inputs {

// ---- The icons ---------------------------------------------------------------

constexpr int AppIconCount = 26;

// The picture tag of icon n (0 to 25): name + "@01#" + tool tip + "@02#".
// The tags are the single source of names and tool tips; empty outside.
QString appIconTag(int number);
// The name before "@01#", e.g. "icon_feedback_20000"; empty outside.
QString appIconName(int number);
// The tool tip between "@01#" and "@02#", e.g. "Lampe"; empty outside.
QString appIconToolTip(int number);

// Icons the proposal chooses.
constexpr int IconLamp = 0;
constexpr int IconBlindUp = 5;
constexpr int IconBlindStop = 6;
constexpr int IconBlindDown = 7;

// The input window's start: an empty Invert field of any record (from an
// older file) becomes "0".
void FillEmptyAppInvertFields(ProjectData &pd);

// ---- The lists of the frame --------------------------------------------------

QStringList appVisibilityItems();   // Combo2, index = Visibility
QStringList appKeyScopeItems();     // Combo3, index = KeyScope
QStringList appConfirmModeItems();  // Option1(0..3), index = ConfirmMode

// One entry of the feedback list Combo1: its text and its LED feedback code.
struct AppFeedbackEntry {
    QString text;
    int code = 0;
    friend bool operator==(const AppFeedbackEntry &, const AppFeedbackEntry &) = default;
};

// The first entry whose code equals code; -1 when none.
int findFeedbackEntry(const QList<AppFeedbackEntry> &entries, std::int16_t code);
// The first entry whose text equals typed exactly; -1 when none.
int findFeedbackText(const QList<AppFeedbackEntry> &entries, const QString &typed);

// ---- Opening --------------------------------------------------------------------

// The record a key of a slot edits: numeric value of the slot's address × 4
// + popupKey. nullopt when the slot has no address or the id lies outside
// 0 to 1023 (a key beyond the fourth of a high address).
std::optional<int> appRecordIndexFor(const ProjectData &pd, int combination, int slot, int popupKey);

// The checks before the frame opens for popupKey of the current slot, with
// their boxes: old file versions, a slot without address, an id outside
// the table. The record index when the frame may open.
std::optional<int> checkAppPropertiesOpening(const ProjectData &pd, int popupKey);

// The frame caption for popupKey of a slot whose address has the numeric
// value address, with the identifier as stored now.
QString appPropertiesCaption(const ProjectData &pd, int address, int popupKey);

// ---- The identifier and the showing -----------------------------------------------

// A hidden record (Visibility read as a number below 1) loses its
// identifier; a shown one without identifier gets a new one.
void EnsureAppRecordGuid(ProjectData &pd, int inputId);

// What the frame shows of one record: selections, ticks, texts, and which
// controls are enabled or visible. -1 for a selection means none.
struct AppPropertiesView {
    int visibilityIndex = -1;  // Combo2
    int keyScopeIndex = -1;    // Combo3
    bool keyScopeEnabled = false;

    bool ownText = false;          // "Anderer Tastentext"
    bool showIcon = false;         // "Icon"
    bool showFeedback = false;     // "Rückmeldung"
    bool askConfirmation = false;  // "Bestätigung"
    bool showAsScene = false;      // "Als Szene zeigen"
    bool invert = false;           // "Invertieren (nur Web-App)"

    bool iconCheckEnabled = true;
    bool feedbackCheckEnabled = true;
    bool confirmCheckEnabled = true;
    bool invertCheckEnabled = true;

    int confirmMode = -1;    // the chosen option
    int borderedIcon = -1;   // the icon with a border
    std::optional<std::int16_t> feedbackCode;  // what Combo1 should select; none keeps it

    QString elementText;
    QString question1;
    QString question2;
    QString ok1, cancel1, ok2, cancel2;  // "OK"/"Abbrechen" in place of empty fields
    bool ownTextEnabled = false;

    bool iconFrameEnabled = false;
    bool iconsVisible = false;  // the 26 icons and both previews
    int previewIcon = -1;       // the picture in both previews

    bool feedbackListEnabled = false;

    bool confirmFrameEnabled = false;  // frame "Bestätigung" and its options
    bool question1Enabled = false;     // question 1 and its two answers
    bool question2Enabled = false;
    bool caption1Visible = false;
    bool caption2Visible = false;
    QString caption1;
    QString caption2;
};

// Reads record inputId into the view; applies the identifier rule and the
// scene rule to the record first.
AppPropertiesView ShowAppProperties(ProjectData &pd, int inputId);

// The icon number the record holds; -1 outside 0 to 25.
int storedAppIcon(const ProjectData &pd, int inputId);

// ---- The writes of the controls -------------------------------------------------

enum class AppFlag { OwnText, ShowIcon, ShowFeedback, AskConfirmation, ShowAsScene, Invert };
enum class AppText { ElementText, Confirm1Text, Confirm2Text };
enum class AppAnswer { Confirm1Ok, Confirm1Cancel, Confirm2Ok, Confirm2Cancel };

void setAppVisibility(ProjectData &pd, int inputId, int index);
void setAppKeyScope(ProjectData &pd, int inputId, int index);
void setAppConfirmMode(ProjectData &pd, int inputId, int index);
void setAppFlag(ProjectData &pd, int inputId, AppFlag flag, bool checked);
void setAppText(ProjectData &pd, int inputId, AppText which, const QString &text);
// FeedbackCode and FeedbackText always together.
void chooseAppFeedback(ProjectData &pd, int inputId, const AppFeedbackEntry &entry);
// IconNumber and IconName from the icon's tag; nothing outside 0 to 25.
void chooseAppIcon(ProjectData &pd, int inputId, int number);
// An edited answer text. While the field still holds its default ("OK" or
// "Abbrechen") the browser hint comes first, so it comes once.
void editAppAnswer(ProjectData &pd, int inputId, AppAnswer which, const QString &text);
// The check of a typed feedback text: the matching entry, or the box
// "Bitte Eingabe korrigieren." and -1.
int validateAppFeedbackText(const QList<AppFeedbackEntry> &entries, const QString &typed);

// The old file versions that cannot hold app properties.
bool isOldAppFileVersion(const QString &fileVersionText);

// ---- The key clipboard's part of a record -------------------------------------------

// "Ausschneiden" and "Löschen": the record of popupKey of the current slot
// is reset ("Bitte Adresse auswählen" for a slot without address, the box
// of an id outside the table). The record index, to show it, or nullopt.
std::optional<int> clearAppRecordOfKey(ProjectData &pd, int popupKey);
// "Kopieren": the record as the clipboard holds it, without identifier, so
// a pasted key never shares its Web-App control with the original.
WebAppElement appRecordForClipboard(const ProjectData &pd, int inputId);
// "Einfügen": the clipboard record into record inputId, then the
// identifier rule.
void pasteAppRecord(ProjectData &pd, int inputId, const WebAppElement &copy);

// ---- The proposal ---------------------------------------------------------------

// Writes the proposal for key k of slot s of combination c into record
// `record`: visibility, scope, identifier, text, icon and feedback; the
// question texts, scene, invert and FeedbackText stay. False (and nothing
// written) when the record or the key entry lies outside its table.
bool AutoGenerateAppProperties(ProjectData &pd, int record, int c, int s, int k);

// The proposal for every labelled key of every used combination; keys whose
// input id or key entry lies outside the tables are skipped. Returns the
// number of records written.
int AutoGenerateAllAppProperties(ProjectData &pd);

}  // namespace qov::inputs
