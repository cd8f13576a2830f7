#pragma once
// The 64 function modules as their window works on them: the 17 types with
// the functions, long-press line and select inputs each offers, the type
// selector's entries and help texts, the four input codes, storing the
// window's values, the captions of the function buttons and the check
// that closes the window.

#include "core/projectdata.h"
#include "core/switchoutputlist.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace qov::climate {

constexpr int FunctionModuleTypes = 17;
constexpr int EnableModes = 4;
constexpr int FunctionModuleInputs = 4;  // Select 0, Select 1, Enable 0, Enable 1
constexpr int LongPressMinimum = 1;
constexpr int LongPressMaximum = 10;

// The type a stored type text names: its first two characters compared as
// text with "0" .. "16" ("05" names none); -1 for none.
int functionModuleType(const QString &stored);
// The enable mode 0 .. 3 a stored text names exactly; -1 for none.
int functionModuleEnableMode(const QString &stored);
// A long-press time the spinner can show (1 .. 10), else none.
std::optional<int> longPressSeconds(const QString &stored);

// What a type offers: its function buttons among F0 .. F4, its long-press
// line ("x" standing for the time; empty for none, and then neither the
// time nor F5 and F6) and for types 15 and 16 the select inputs. A type of
// -1 offers nothing.
struct FunctionModuleLayout {
    std::array<bool, 5> functions{};
    QString longPressLine;
    bool select = false;
};
FunctionModuleLayout functionModuleLayout(int type);

// The help text of a type, each line ending in CR LF; empty for -1.
QString functionModuleHelpText(int type);

// The type selector: "Typ 00: Trigger = F0, ..." with the type as code,
// from array_TemplateTriggerModeNames.
QList<CodedEntry> functionModuleTypeEntries(const ProjectData &pd);

// The stored input texts of module m, in the order of the selectors.
std::array<QString *, FunctionModuleInputs> functionModuleInputs(ProjectData &pd, int module);
// The first entry carrying the stored code, compared as numbers; -1 when
// none does or the text is not a number.
int codedEntryIndex(const QList<CodedEntry> &entries, const QString &stored);

// What the window holds for a module. An absent value is a control that
// shows nothing (an input never chosen, a damaged stored type, enable mode
// or time) and keeps the stored text.
struct FunctionModuleValues {
    bool active = false;
    QString description;
    std::array<std::optional<int>, FunctionModuleInputs> inputs{};
    std::optional<int> enableMode;
    std::optional<int> type;
    std::optional<int> longPressTime;
};
void storeFunctionModule(ProjectData &pd, int module, const FunctionModuleValues &values);

// "nn: description", the module's line in the window's list.
QString functionModuleListText(const ProjectData &pd, int module);
// "Funktionsmodul Fnn".
QString functionModuleHeading(int module);

// A function button's caption: "Verwendet: " and the letters O D T A U of
// what row module × 7 + function acts on, bold; or "Funktion leer".
struct FunctionCaption {
    QString text;
    bool bold = false;
};
FunctionCaption functionCaption(const ProjectData &pd, int module, int function);
// The action editor's caption for a function of a module.
QString functionEditorCaption(const QString &description, int function);

// The first active module without a description, or -1; and its message.
int firstActiveWithoutDescription(const ProjectData &pd);
QString missingDescriptionMessage(int module);

}  // namespace qov::climate
