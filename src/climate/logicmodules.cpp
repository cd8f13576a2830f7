/*
 * Converts a logic module between its stored texts and the form its window edits, and supplies
 * captions, checks and deletion. The input-count option is the number of inputs minus one and
 * decides how many truth-table columns count. Reading tolerates damaged texts, and storing keeps
 * an old count or input text when the window has no valid value. Each module owns two event rows,
 * one per result.
 */
#include "climate/logicmodules.h"

#include "core/actionsummary.h"
#include "core/matrix.h"
#include "core/numbers.h"
#include "core/projectreset.h"
#include "core/textroutines.h"

namespace qov::climate {

QString logicModuleLine(int module, const QString &description)
{
    return PadToTwoDigits(std::int16_t(module)) + QStringLiteral(": ") + description;
}

QString logicModuleTitle(int module) { return QStringLiteral("Logikmodul L") + PadToTwoDigits(std::int16_t(module)); }

int inputCountOption(const QString &stored)
{
    if (stored == QLatin1String("0"))
        return 0;
    if (stored == QLatin1String("1"))
        return 1;
    if (stored == QLatin1String("2"))
        return 2;
    return -1;
}

// Each further input doubles the columns: option 0 uses 2, option 1 uses 4. Option 2 and the -1 of
// a damaged count use the full table.
int usedTruthColumns(int option)
{
    switch (option) {
    case 0: return 2;
    case 1: return 4;
    default: return TruthColumns;
    }
}

int usedInputs(int option) { return option >= 0 && option <= 2 ? option + 1 : 3; }

// The stored text runs from the highest column down, so column 0 is the last character of a full
// text. In a shorter text the low columns are missing and read as false, as does any character
// other than "1".
std::array<bool, TruthColumns> readTruthTable(const QString &stored)
{
    std::array<bool, TruthColumns> results{};
    for (int k = 0; k < TruthColumns; ++k) {
        const qsizetype at = TruthColumns - 1 - k;
        results[std::size_t(k)] = at < stored.size() && stored[at] == QLatin1Char('1');
    }
    return results;
}

QString truthTableText(const std::array<bool, TruthColumns> &results, int option)
{
    const int used = usedTruthColumns(option);
    QString text;
    text.reserve(TruthColumns);
    // Writes in the same descending order as readTruthTable expects. Columns beyond the used ones
    // become "0" whatever the window held, so with option 0 only the last two characters can be
    // "1".
    for (int k = TruthColumns - 1; k >= 0; --k)
        text += k < used && results[std::size_t(k)] ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Bit number input of the column number: column 5 is binary 101, so inputs 0 and 2 are 1 and input
// 1 is 0.
bool inputValueInColumn(int input, int column) { return ((column >> input) & 1) != 0; }

QList<CodedEntry> logicInputEntries(const ProjectData &pd)
{
    QList<CodedEntry> entries = switchOutputEntries(pd, false);
    entries.append(builtInActuatorAndDimmerEntries(pd));
    return entries;
}

int logicInputIndex(const QList<CodedEntry> &entries, const QString &stored)
{
    const std::optional<std::int32_t> code = tryInt32(stored);
    if (!code)
        return -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].code == *code)
            return int(i);
    }
    return -1;
}

void storeLogicModule(ProjectData &pd, int module, const LogicModuleEdit &edit)
{
    pd.array_LogicActive[module] = edit.active ? QStringLiteral("1") : QStringLiteral("0");
    pd.array_LogicText[module] = edit.description;
    // With option -1 the stored count stays, and the truth table below is written with all its
    // columns, so no result is lost.
    if (edit.option >= 0)
        pd.array_LogicInputCount[module] = QString::number(edit.option);
    pd.array_LogicTruthTable[module] = truthTableText(edit.results, edit.option);
    const std::array inputs = {&pd.array_LogicInput0, &pd.array_LogicInput1, &pd.array_LogicInput2};
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (edit.inputs[i])
            (*inputs[i])[module] = QString::number(*edit.inputs[i]);
    }
    // The order of edit.times is fixed: wait and repeat for result «1», then wait and repeat for
    // result «0».
    pd.array_LogicRiseDelay[module] = hmsToWaitTime(edit.times[0]);
    pd.array_LogicRepeat1[module] = hmsToWaitTime(edit.times[1]);
    pd.array_LogicFallDelay[module] = hmsToWaitTime(edit.times[2]);
    pd.array_LogicRepeat0[module] = hmsToWaitTime(edit.times[3]);
}

ResultSummary logicResultSummary(const ProjectData &pd, int module, int result)
{
    const QString letters = actionSummary(pd, u"Logic", logicEventIndex(module, result), u"ODTFAU");
    if (letters.isEmpty())
        return {QStringLiteral("Funktion leer"), false};
    return {QStringLiteral("Verwendet: ") + letters, true};
}

QString logicEditorCaption(const QString &description, int result)
{
    return QStringLiteral("Funktionen, wenn Verknüpfungsergebnis für «") + description +
           (result == ResultTrue ? QStringLiteral("» = «1» ist") : QStringLiteral("» = «0» ist"));
}

int firstActiveLogicWithoutText(const ProjectData &pd)
{
    for (int m = 0; m < model::LogicModules; ++m) {
        if (pd.array_LogicActive[m] == QLatin1String("1") && pd.array_LogicText[m].isEmpty())
            return m;
    }
    return -1;
}

QString missingLogicTextMessage(int module)
{
    return logicModuleTitle(module) + QStringLiteral(": Das Feld «Beschreibung:» darf nicht leer sein!");
}

void deleteLogicModule(ProjectData &pd, int module)
{
    // The module's two rows are adjacent, with the «1» row first: module 5 owns rows 10 and 11.
    // The list has the same eight matrices as the logic family of the link clipboard; a matrix
    // left out would keep its links for a deleted module.
    const int first = logicEventIndex(module, ResultTrue);
    for (ActionMatrix *matrix : {&pd.array_matrix_Logic_Switch, &pd.array_matrix_Logic_TASwitch,
                                 &pd.array_matrix_Logic_Dimmer, &pd.array_matrix_Logic_Timer,
                                 &pd.array_matrix_Logic_Template, &pd.array_matrix_Logic_Upnp,
                                 &pd.array_volume_Logic_Upnp, &pd.array_matrix_Logic_MSA})
        matrix->clearRows(first, first + 1);
    ResetLogicModules(pd, module, module);
}

}  // namespace qov::climate
