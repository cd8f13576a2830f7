#pragma once
// The 32 logic modules as the logic window works on them: the list and
// title texts, the input count, the truth table (column k is character
// 8 - k of the stored text), the entries of the three input lists, the
// store of one module from what its window shows, the captions of the two
// result buttons, the closing check and the delete.

#include "core/projectdata.h"
#include "core/switchoutputlist.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace qov::climate {

constexpr int TruthColumns = 8;
// The result rows: «1» is row 2m, «0» row 2m + 1.
constexpr int ResultTrue = 0;
constexpr int ResultFalse = 1;

// "07: Licht" in the module list; "Logikmodul L07" over the page.
QString logicModuleLine(int module, const QString &description);
QString logicModuleTitle(int module);

// The input-count option a stored count selects: "0", "1", "2" give 0, 1,
// 2 (one to three inputs); anything else gives -1, an option none shows.
int inputCountOption(const QString &stored);
// Columns in use with that option: 2, 4 or 8; all 8 for -1, so a damaged
// count hides nothing of the table.
int usedTruthColumns(int option);
// Inputs in use with that option: 1, 2 or 3.
int usedInputs(int option);

// The results of the eight columns; a character other than "1", or one the
// text lacks, is «0».
std::array<bool, TruthColumns> readTruthTable(const QString &stored);
// The stored form: column 7 first; a column the option does not use is
// written "0". Option -1 writes every column.
QString truthTableText(const std::array<bool, TruthColumns> &results, int option);
// The value of input i (0..2) in column k: bit i of k.
bool inputValueInColumn(int input, int column);

// The input lists' entries: the named switch outputs of
// FillSwitchOutputComboBox, then the named switch channels of push buttons
// with a built-in actuator, then the named dimmer channels.
QList<CodedEntry> logicInputEntries(const ProjectData &pd);
// The position of the first entry that carries the stored input's code;
// -1 when the text is not a number or no entry carries it.
int logicInputIndex(const QList<CodedEntry> &entries, const QString &stored);

// What the window shows of one module when it stores it.
struct LogicModuleEdit {
    bool active = false;
    QString description;
    int option = 0;  // -1: no input-count option chosen, the count is kept
    // The codes of the selected entries; none where a list shows no entry,
    // which keeps the stored input.
    std::array<std::optional<int>, 3> inputs{};
    std::array<bool, TruthColumns> results{};
    // The four time fields as shown: rise wait, repeat of «1», fall wait,
    // repeat of «0».
    std::array<QString, 4> times;
};
void storeLogicModule(ProjectData &pd, int module, const LogicModuleEdit &edit);

// The caption of a result button: "Verwendet: " and the letters O D T F A
// U of the kinds of action the row has, or "Funktion leer" without any.
struct ResultSummary {
    QString text;
    bool used = false;
};
ResultSummary logicResultSummary(const ProjectData &pd, int module, int result);
// The action editor's caption for result «1» (result 0) or «0».
QString logicEditorCaption(const QString &description, int result);

// The first module, 0 to 31, that is active without a description, or -1;
// and the message that names it.
int firstActiveLogicWithoutText(const ProjectData &pd);
QString missingLogicTextMessage(int module);

// Clears both result rows of the module in all eight logic matrices, then
// puts the module back to its defaults.
void deleteLogicModule(ProjectData &pd, int module);

}  // namespace qov::climate
