/*
 * Supplies the function-module window with its texts and rules, and writes the window's values
 * back to the project. Stored texts are parsed into a type, enable mode or time, with -1 or an
 * empty optional for anything unusable. The type then indexes two parallel tables that give the
 * help text and the long-press line. Storing skips absent values, so a damaged text survives until
 * the user picks a new value. Module numbers are not range-checked here.
 */
#include "climate/funcmodules.h"

#include "core/actionsummary.h"
#include "core/numbers.h"
#include "core/textroutines.h"

namespace qov::climate {

namespace {

// The recurring application lines of the help texts.
const char *const kSingle = "- Einzelne Funktion";
const char *const kLong = "- Einzelne Funktion, die mit langem Tastendruck ausgelöst werden soll (z. B. Alles aus)";
const char *const kStore = "- Langer Tastendruck speichert aktuelle Einstellungen bis zum nächsten Senden\r\n"
                           "  einer Konfiguration zum Master";
const char *const kAlternate = "- Wechsel zwischen zwei Funktionen";
const char *const kAlternateClear = "- Wechsel zwischen zwei Funktionen mit zusätzlicher Clear-Funktion";
const char *const kPrio0 = "- Wenn einzelner Switch-/Dimmer-Ausgang ändert, ist nächster «Trigger» F0";
const char *const kPrio1 = "- Wenn einzelner Switch-/Dimmer-Ausgang ändert, ist nächster «Trigger» F1";
const char *const kPrio4 = "- Wenn einzelner Switch-/Dimmer-Ausgang ändert, ist nächster «Trigger» F4";
const char *const kSeries = "- Serienfunktion";
const char *const kSituation = "- Funktion in Abhängigkeit von Situationen (Tag/Nacht, Offen/Geschlossen usw.)";
const char *const kEnable = "- «Enable-Eingänge» zum Freigeben von «Trigger»";
const char *const kSelect = "- «Select-Eingänge» zum Auswählen einer Funktion";

const char *const kNoLong = "«Trigger-Taste» lange gedrückt hat keine Funktion";
const char *const kLongF4 = "«Trigger-Taste» lange gedrückt löst Funktion F4 aus";

// The building blocks of one type's help text. The pointers refer to UTF-8 literals, and unused
// places in uses are nullptr, which functionModuleHelpText skips.
struct TypeText {
    const char *title;
    const char *trigger;
    const char *longPress;
    std::array<const char *, 3> uses;
};

// Indexed by type number, so the position counts and not the title. A new type needs its entry at
// the same index here and in kLongPressLines, and FunctionModuleTypes raised.
const TypeText kTypeTexts[FunctionModuleTypes] = {
    {"Typ 00", "«Trigger» löst Funktion F0 aus", kNoLong, {kSingle, kEnable, nullptr}},
    {"Typ 01", "«Trigger» hat keine Funktion", "«Trigger-Taste» lange gedrückt löst Funktion F0 aus",
     {kLong, kEnable, nullptr}},
    {"Typ 02", "«Trigger» löst Funktion F0 aus",
     "«Trigger-Taste» lange gedrückt speichert Schalt- und Dimmzustände in F0", {kStore, kEnable, nullptr}},
    {"Typ 03", "«Trigger» löst abwechselnd Funktion F0 und F4 aus", kNoLong, {kAlternate, kPrio0, kEnable}},
    {"Typ 04", "«Trigger» löst abwechselnd Funktion F0 und F1 aus", kLongF4, {kAlternateClear, kPrio0, kEnable}},
    {"Typ 05", "«Trigger» löst abwechselnd Funktion F0 und F4 aus",
     "«Trigger-Taste» lange gedrückt speichert Schalt- und Dimmzustände in F0", {kStore, kPrio0, kEnable}},
    {"Typ 06 (wie Typ 03, aber mit Priorität F4)", "«Trigger» löst abwechselnd Funktion F0 und F4 aus", kNoLong,
     {kAlternate, kPrio4, kEnable}},
    {"Typ 07 (wie Typ 04, aber mit Priorität F1)", "«Trigger» löst abwechselnd Funktion F0 und F1 aus", kLongF4,
     {kAlternateClear, kPrio1, kEnable}},
    {"Typ 08 (wie Typ 05, aber mit Priorität F4)", "«Trigger» löst abwechselnd Funktion F0 und F4 aus",
     "«Trigger-Taste» lange gedrückt speichert Schalt- und Dimmzustände F0", {kStore, kPrio4, kEnable}},
    {"Typ 09", "«Trigger» löst in Serie Funktion F0 bis F3 aus", kNoLong, {kSeries, kEnable, nullptr}},
    {"Typ 10", "«Trigger» löst in Serie Funktion F0 bis F3 aus", kLongF4, {kSeries, kEnable, nullptr}},
    {"Typ 11", "«Trigger» löst in Folge Funktion F0 bis F3 aus",
     "«Trigger-Taste» lange gedrückt speichert Schalt- und Dimmzustände in F0 bis F3", {kStore, kEnable, nullptr}},
    {"Typ 12", "«Trigger» löst in Serie Funktion F0 bis F4 aus", kNoLong, {kSeries, kEnable, nullptr}},
    {"Typ 13", "«Trigger» löst in Serie Funktion F0 bis F4 aus", kLongF4, {kSeries, kEnable, nullptr}},
    {"Typ 14", "«Trigger» löst in Serie Funktion F0 bis F4 aus",
     "«Trigger-Taste» lange gedrückt speichert Schalt- und Dimmzustände F0 bis F3", {kStore, kEnable, nullptr}},
    {"Typ 15", "«Trigger» löst selektierte Funktion F0 bis F3 aus", kNoLong, {kSituation, kEnable, kSelect}},
    {"Typ 16", "«Trigger» löst selektierte Funktion F0 bis F3 aus", kLongF4, {kSituation, kEnable, kSelect}},
};

// Long-press lines; "x" stands for the time shown beside the line.
const char *const kRunsF0 = "Langdruck führt nach x Sekunden F0 aus";
const char *const kRunsF4 = "Langdruck führt nach x Sekunden F4 aus";
const char *const kStoresF0 = "Langdruck speichert nach x Sekunden F0";
const char *const kStoresCurrent = "Langdruck speichert nach x Sekunden aktuelle Funktion F0...F3";

// Also indexed by type. A nullptr stands exactly where kTypeTexts uses kNoLong, and the two tables
// must stay in step, or the window would offer a time that the help text denies.
const char *const kLongPressLines[FunctionModuleTypes] = {
    nullptr, kRunsF0, kStoresF0, nullptr, kRunsF4,        kStoresF0, nullptr, kRunsF4,        kStoresF0,
    nullptr, kRunsF4, kStoresCurrent, nullptr, kRunsF4, kStoresCurrent, nullptr, kRunsF4,
};

}  // namespace

int functionModuleType(const QString &stored)
{
    // Only two characters count, so "16" and "16abc" both give 16, and "123" gives 12. A single
    // digit must stand alone: "7" gives 7, but "7a" matches nothing.
    const QString head = stored.left(2);
    for (int type = 0; type < FunctionModuleTypes; ++type)
        if (head == QString::number(type))
            return type;
    return -1;
}

int functionModuleEnableMode(const QString &stored)
{
    // Unlike the type, the whole text is compared, so "1" gives 1 while "01" and "1a" give -1.
    for (int mode = 0; mode < EnableModes; ++mode)
        if (stored == QString::number(mode))
            return mode;
    return -1;
}

std::optional<int> longPressSeconds(const QString &stored)
{
    bool ok = false;
    const int seconds = stored.toInt(&ok);
    // Out-of-range times are refused and not clamped: "10" gives 10, but "0" and "11" give none,
    // and an absent time leaves the stored text alone in storeFunctionModule.
    if (!ok || seconds < LongPressMinimum || seconds > LongPressMaximum)
        return std::nullopt;
    return seconds;
}

FunctionModuleLayout functionModuleLayout(int type)
{
    FunctionModuleLayout layout;
    // The early return hands back the member defaults: no functions, no line, no select inputs. It
    // also keeps a type of -1 away from the table lookup below.
    if (type < 0 || type >= FunctionModuleTypes)
        return layout;
    // Every type offers F0 and F4; the alternations with F1 add F1, the
    // series and selections all five.
    layout.functions = {true, false, false, false, true};
    // Types 4 and 7 alternate between F0 and F1 and keep F4 for the long press and «Clear», so
    // they end up with F0, F1 and F4.
    if (type == 4 || type == 7)
        layout.functions[1] = true;
    // This replaces the whole array, so it has to follow the base assignment. Type 9 itself only
    // runs F0 to F3 in series, but F4 is still offered because «Clear» triggers it.
    if (type >= 9)
        layout.functions = {true, true, true, true, true};
    // Without a line the text stays empty, which is how the window learns that the type has no
    // long press.
    if (const char *line = kLongPressLines[type])
        layout.longPressLine = QString::fromUtf8(line);
    layout.select = type == 15 || type == 16;
    return layout;
}

QString functionModuleHelpText(int type)
{
    if (type < 0 || type >= FunctionModuleTypes)
        return {};
    const TypeText &t = kTypeTexts[type];
    const QString crlf = QStringLiteral("\r\n");
    // Four lines, a blank one, the heading and then one line per use. The «Clear» line is the same
    // for all types and therefore not part of the table.
    QString text = QString::fromUtf8(t.title) + crlf + QString::fromUtf8(t.trigger) + crlf +
                   QString::fromUtf8(t.longPress) + crlf + QString::fromUtf8("«Clear» löst Funktion F4 aus") + crlf +
                   crlf + QStringLiteral("Anwendung:") + crlf;
    for (const char *use : t.uses)
        if (use)
            text += QString::fromUtf8(use) + crlf;
    return text;
}

QList<CodedEntry> functionModuleTypeEntries(const ProjectData &pd)
{
    QList<CodedEntry> entries;
    for (int type = 0; type < FunctionModuleTypes; ++type) {
        // The name carries its number in the first two characters. A name "03abc" becomes "Typ 03:
        // abc", with the code taken from "03", so the entry's code follows the name and not the
        // loop counter.
        const QString &name = pd.array_TemplateTriggerModeNames[type];
        entries.append({QStringLiteral("Typ ") + name.left(2) + QStringLiteral(": ") + name.mid(2),
                        GetLeadingCode(name.left(2))});
    }
    return entries;
}

std::array<QString *, FunctionModuleInputs> functionModuleInputs(ProjectData &pd, int module)
{
    // The pointers lead into pd itself, so writing through them changes the project, and they must
    // not outlive it. The order has to match FunctionModuleValues::inputs, because
    // storeFunctionModule pairs the two by index.
    return {&pd.array_TemplateSelect0[module], &pd.array_TemplateSelect1[module], &pd.array_TemplateEnable0[module],
            &pd.array_TemplateEnable1[module]};
}

int codedEntryIndex(const QList<CodedEntry> &entries, const QString &stored)
{
    const std::optional<double> code = parseNumber(stored);
    if (!code)
        return -1;
    // Comparing as doubles keeps a number with a fraction from matching a whole code. When several
    // entries share a code, the first one wins.
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (double(entries[i].code) == *code)
            return int(i);
    return -1;
}

// The active flag and the description are always written, even when the description is empty;
// firstActiveWithoutDescription is what finds that case afterwards. The other values are written
// only when present.
void storeFunctionModule(ProjectData &pd, int module, const FunctionModuleValues &values)
{
    pd.array_TemplateActive[module] = values.active ? QStringLiteral("1") : QStringLiteral("0");
    pd.array_TemplateText[module] = values.description;
    const auto inputs = functionModuleInputs(pd, module);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (values.inputs[i])
            *inputs[i] = QString::number(*values.inputs[i]);
    if (values.enableMode)
        pd.array_TemplateEnableMode[module] = QString::number(*values.enableMode);
    // Written without a leading zero, as functionModuleType requires: 5 is stored as "5" and can
    // be read back, whereas "05" would not be.
    if (values.type)
        pd.array_TemplateType[module] = QString::number(*values.type);
    if (values.longPressTime)
        pd.array_TemplateLongPressTime[module] = QString::number(*values.longPressTime);
}

QString functionModuleListText(const ProjectData &pd, int module)
{
    return PadToTwoDigits(std::int16_t(module)) + QStringLiteral(": ") + pd.array_TemplateText[module];
}

QString functionModuleHeading(int module)
{
    return QStringLiteral("Funktionsmodul F") + PadToTwoDigits(std::int16_t(module));
}

FunctionCaption functionCaption(const ProjectData &pd, int module, int function)
{
    // The letters leave out the F that logicResultSummary asks for, since the function-module
    // family has no matrix that targets function modules.
    const QString letters = actionSummary(pd, u"Template", templateEventIndex(module, function), u"ODTAU");
    if (letters.isEmpty())
        return {QStringLiteral("Funktion leer"), false};
    return {QStringLiteral("Verwendet: ") + letters, true};
}

QString functionEditorCaption(const QString &description, int function)
{
    return QStringLiteral("Funktionsmodul \"") + description + QStringLiteral("\", Funktion F") +
           QString::number(function);
}

int firstActiveWithoutDescription(const ProjectData &pd)
{
    // Inactive modules may lack a description. The test is for an empty text, so a single space
    // passes.
    for (int module = 0; module < model::FunctionModules; ++module)
        if (pd.array_TemplateActive[module] == QLatin1String("1") && pd.array_TemplateText[module].isEmpty())
            return module;
    return -1;
}

QString missingDescriptionMessage(int module)
{
    return functionModuleHeading(module) + QString::fromUtf8(": Das Feld «Beschreibung:» darf nicht leer sein!");
}

}  // namespace qov::climate
