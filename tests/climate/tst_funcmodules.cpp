// The function modules as their window works on them: the stored type and
// what it offers, the help texts, the type selector, storing the window's
// values (damaged texts kept), the function captions and the close check.

#include "climate/funcmodules.h"
#include "core/projectdata.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::climate;

// Each test works on a project reset by init(). The functions under test are free functions that
// take the project or a stored text, so no window is needed. Cases come from the matching _data()
// function, one run per row.
class TestFuncModules : public QObject {
    Q_OBJECT
private slots:
    void init();

    void newProjectModules();
    void storedType_data();
    void storedType();
    void layoutByType_data();
    void layoutByType();
    void helpTexts_data();
    void helpTexts();
    void typeSelector();
    void storing_data();
    void storing();
    void storedInputSelects_data();
    void storedInputSelects();
    void captions_data();
    void captions();
    void closeCheck_data();
    void closeCheck();

private:
    std::unique_ptr<ProjectData> m_d;
};

// Runs before each row too. closeCheck() depends on it: a module left active by an earlier row
// would be reported ahead of the expected one.
void TestFuncModules::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

void TestFuncModules::newProjectModules()
{
    for (int m = 0; m < model::FunctionModules; ++m) {
        QCOMPARE(m_d->array_TemplateActive[m], QStringLiteral("0"));
        QCOMPARE(functionModuleType(m_d->array_TemplateType[m]), 0);
        QCOMPARE(functionModuleEnableMode(m_d->array_TemplateEnableMode[m]), 0);
        // The seconds come back as an optional, so a stored time without a valid reading can be
        // told apart from a number.
        QCOMPARE(longPressSeconds(m_d->array_TemplateLongPressTime[m]), std::optional<int>(3));
        // functionModuleInputs() hands out pointers to the four stored input texts of module m,
        // not copies; storing() below writes through the same pointers.
        for (const QString *input : functionModuleInputs(*m_d, m))
            QCOMPARE(*input, QStringLiteral("0"));
    }
    // Every module has seven events, so the index is 7 * module + function: 7 * 63 + 6 = 447 is
    // the last one and 7 * 1 + 0 = 7 the first of module 1.
    QCOMPARE(templateEventIndex(63, 6), 447);
    QCOMPARE(templateEventIndex(1, 0), 7);
    // -1 means that no module is at fault. In a new project the descriptions may be empty because
    // none of the modules is active.
    QCOMPARE(firstActiveWithoutDescription(*m_d), -1);
}

// The type is matched as text on the first two characters and not read as a number. That is why
// "05" and " 5" give -1 while "163" gives 16. A module stored as "05" therefore has no type at
// all, and the code that stores a type has to write "5".
void TestFuncModules::storedType_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("type");
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("5") << "5" << 5;
    QTest::newRow("16") << "16" << 16;
    QTest::newRow("leading zero names none") << "05" << -1;
    QTest::newRow("17") << "17" << -1;
    QTest::newRow("first two characters") << "163" << 16;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("text") << "Typ" << -1;
    QTest::newRow("blank") << " 5" << -1;
}

void TestFuncModules::storedType()
{
    QFETCH(QString, stored);
    QFETCH(int, type);
    QCOMPARE(functionModuleType(stored), type);
}

// Expected layout per type: the functions on offer, the line about the long press and whether the
// select inputs take part. An empty line means that the type has no long press setting. Of the
// rows here, select is true for 15 and 16.
void TestFuncModules::layoutByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("functions");
    QTest::addColumn<QString>("longPressLine");
    QTest::addColumn<bool>("select");
    QTest::newRow("00") << 0 << "F0 F4" << "" << false;
    QTest::newRow("01") << 1 << "F0 F4" << QString::fromUtf8("Langdruck führt nach x Sekunden F0 aus") << false;
    QTest::newRow("02") << 2 << "F0 F4" << "Langdruck speichert nach x Sekunden F0" << false;
    QTest::newRow("04") << 4 << "F0 F1 F4" << QString::fromUtf8("Langdruck führt nach x Sekunden F4 aus") << false;
    QTest::newRow("06") << 6 << "F0 F4" << "" << false;
    QTest::newRow("07") << 7 << "F0 F1 F4" << QString::fromUtf8("Langdruck führt nach x Sekunden F4 aus") << false;
    // F0 to F3 are the functions a trigger works with; F4 is still on offer here.
    QTest::newRow("09 offers F4 too") << 9 << "F0 F1 F2 F3 F4" << "" << false;
    QTest::newRow("11") << 11 << "F0 F1 F2 F3 F4"
                        << "Langdruck speichert nach x Sekunden aktuelle Funktion F0...F3" << false;
    QTest::newRow("14") << 14 << "F0 F1 F2 F3 F4"
                        << "Langdruck speichert nach x Sekunden aktuelle Funktion F0...F3" << false;
    QTest::newRow("15") << 15 << "F0 F1 F2 F3 F4" << "" << true;
    QTest::newRow("16") << 16 << "F0 F1 F2 F3 F4" << QString::fromUtf8("Langdruck führt nach x Sekunden F4 aus")
                        << true;
    // -1 is what an unreadable stored type yields. It offers nothing, so a damaged module cannot
    // be edited through functions that belong to some other type.
    QTest::newRow("none") << -1 << "" << "" << false;
}

// Turns the five flags into a text such as "F0 F4", so that one comparison covers them all and a
// failure shows which function is too many or missing.
void TestFuncModules::layoutByType()
{
    QFETCH(int, type);
    QFETCH(QString, functions);
    QFETCH(QString, longPressLine);
    QFETCH(bool, select);
    const FunctionModuleLayout layout = functionModuleLayout(type);
    QStringList offered;
    for (int n = 0; n < 5; ++n)
        if (layout.functions[std::size_t(n)])
            offered << QStringLiteral("F%1").arg(n);
    QCOMPARE(offered.join(QLatin1Char(' ')), functions);
    QCOMPARE(layout.longPressLine, longPressLine);
    QCOMPARE(layout.select, select);
}

// Builds the expected help texts from a head per type and the shared pieces below. The comparison
// is on the whole text, so line breaks, the order of the notes and the indent of a continued line
// count as well.
void TestFuncModules::helpTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // Follows the head of each type used here and ends with the heading under which the notes on
    // use are listed.
    const QString tail = QString::fromUtf8("«Clear» löst Funktion F4 aus\r\n\r\nAnwendung:\r\n");
    // Belongs to the types whose long press saves states, here 02, 08 and 11. It comes before any
    // other note on use.
    const QString store =
        QString::fromUtf8("- Langer Tastendruck speichert aktuelle Einstellungen bis zum nächsten Senden\r\n"
                          "  einer Konfiguration zum Master\r\n");
    // The last note in the rows below, apart from type 16, which adds one about the select inputs
    // after it.
    const QString enable = QString::fromUtf8("- «Enable-Eingänge» zum Freigeben von «Trigger»\r\n");
    QTest::newRow("00") << 0
                        << QString::fromUtf8("Typ 00\r\n«Trigger» löst Funktion F0 aus\r\n«Trigger-Taste» lange "
                                             "gedrückt hat keine Funktion\r\n") +
                               tail + QStringLiteral("- Einzelne Funktion\r\n") + enable;
    // Types 02 and 08 differ by one small word: 02 saves the states "in F0", 08 saves them "F0".
    // Both wordings are fixed here, so merging the two sentences in the code would fail.
    QTest::newRow("02 stores in F0") << 2
                                     << QString::fromUtf8("Typ 02\r\n«Trigger» löst Funktion F0 aus\r\n«Trigger-Taste» "
                                                          "lange gedrückt speichert Schalt- und Dimmzustände in "
                                                          "F0\r\n") +
                                            tail + store + enable;
    QTest::newRow("08 stores F0") << 8
                                  << QString::fromUtf8("Typ 08 (wie Typ 05, aber mit Priorität F4)\r\n«Trigger» löst "
                                                       "abwechselnd Funktion F0 und F4 aus\r\n«Trigger-Taste» lange "
                                                       "gedrückt speichert Schalt- und Dimmzustände F0\r\n") +
                                         tail + store +
                                         QString::fromUtf8("- Wenn einzelner Switch-/Dimmer-Ausgang ändert, ist "
                                                           "nächster «Trigger» F4\r\n") +
                                         enable;
    QTest::newRow("11 in Folge") << 11
                                 << QString::fromUtf8("Typ 11\r\n«Trigger» löst in Folge Funktion F0 bis F3 "
                                                      "aus\r\n«Trigger-Taste» lange gedrückt speichert Schalt- und "
                                                      "Dimmzustände in F0 bis F3\r\n") +
                                        tail + store + enable;
    QTest::newRow("07") << 7
                        << QString::fromUtf8("Typ 07 (wie Typ 04, aber mit Priorität F1)\r\n«Trigger» löst "
                                             "abwechselnd Funktion F0 und F1 aus\r\n«Trigger-Taste» lange gedrückt "
                                             "löst Funktion F4 aus\r\n") +
                               tail +
                               QString::fromUtf8("- Wechsel zwischen zwei Funktionen mit zusätzlicher "
                                                 "Clear-Funktion\r\n- Wenn einzelner Switch-/Dimmer-Ausgang ändert, "
                                                 "ist nächster «Trigger» F1\r\n") +
                               enable;
    QTest::newRow("16") << 16
                        << QString::fromUtf8("Typ 16\r\n«Trigger» löst selektierte Funktion F0 bis F3 "
                                             "aus\r\n«Trigger-Taste» lange gedrückt löst Funktion F4 aus\r\n") +
                               tail +
                               QString::fromUtf8("- Funktion in Abhängigkeit von Situationen (Tag/Nacht, "
                                                 "Offen/Geschlossen usw.)\r\n") +
                               enable + QString::fromUtf8("- «Select-Eingänge» zum Auswählen einer Funktion\r\n");
    // An unknown type gives an empty text. QString compares a null and an empty string as equal,
    // so either passes.
    QTest::newRow("none") << -1 << QString();
}

void TestFuncModules::helpTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(functionModuleHelpText(type), text);
}

// The selector holds one entry per type, and the position of an entry equals its code (entry 5 has
// code 5, the last one 16). The window tests pick types by position and rely on this.
void TestFuncModules::typeSelector()
{
    const QList<CodedEntry> entries = functionModuleTypeEntries(*m_d);
    QCOMPARE(entries.size(), FunctionModuleTypes);
    QCOMPARE(entries.first().text, QStringLiteral("Typ 00: Trigger = F0, Clear = F4, Langdruck nicht verwendet"));
    QCOMPARE(entries.first().code, 0);
    QCOMPARE(entries[5].code, 5);
    QCOMPARE(entries.last().text,
             QStringLiteral("Typ 16: Trigger = Selektiert F0...F3, Clear = F4, Langdruck = F4"));
    QCOMPARE(entries.last().code, 16);
}

// The same damaged record is stored twice: once with values in the controls, which replace it, and
// once with nothing shown, which must leave each text as it was.
void TestFuncModules::storing_data()
{
    QTest::addColumn<QStringList>("stored");  // inputs 0..3, enable mode, type, time
    QTest::addColumn<bool>("shown");          // whether the controls show values
    QTest::addColumn<QStringList>("expected");
    // In the order of the column: two inputs that are no numbers, an empty one, one beyond the
    // codes in use, an enable mode outside the window's four options, a type with a leading zero
    // and a time above the ten seconds the window allows.
    const QStringList damaged = {"abc", "x", "", "99999", "7", "05", "25"};
    QTest::newRow("shown values written") << damaged << true
                                          << QStringList{"1368", "1024", "0", "1023", "2", "16", "10"};
    QTest::newRow("nothing shown keeps damaged texts") << damaged << false << damaged;
}

// Damages module 12, stores window values over it and checks both what changed and what must not
// change: the spare field, the next module and, when nothing is shown, the damaged texts
// themselves.
void TestFuncModules::storing()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, shown);
    QFETCH(QStringList, expected);
    const int m = 12;
    // These point into the project, so the loop below writes the record directly, and reading
    // through the same pointers after storing shows the new texts.
    const auto inputs = functionModuleInputs(*m_d, m);
    for (int i = 0; i < 4; ++i)
        *inputs[std::size_t(i)] = stored[i];
    m_d->array_TemplateEnableMode[m] = stored[4];
    m_d->array_TemplateType[m] = stored[5];
    m_d->array_TemplateLongPressTime[m] = stored[6];
    // A field of the record that the window's values do not include. Storing has to change the
    // record field by field and leave this one alone.
    m_d->array_TemplateSpare2[m] = QStringLiteral("frei");

    // The values left out of the block below keep their defaults, which stand for a control that
    // shows nothing. The tick and the description have no such state and are stored either way.
    FunctionModuleValues values;
    values.active = true;
    values.description = QStringLiteral("Licht Flur");
    if (shown) {
        values.inputs = {1368, 1024, 0, 1023};
        values.enableMode = 2;
        values.type = 16;
        values.longPressTime = 10;
    }
    storeFunctionModule(*m_d, m, values);

    QCOMPARE(m_d->array_TemplateActive[m], QStringLiteral("1"));
    QCOMPARE(m_d->array_TemplateText[m], QStringLiteral("Licht Flur"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(*inputs[std::size_t(i)], expected[i]);
    QCOMPARE(m_d->array_TemplateEnableMode[m], expected[4]);
    QCOMPARE(m_d->array_TemplateType[m], expected[5]);
    QCOMPARE(m_d->array_TemplateLongPressTime[m], expected[6]);
    QCOMPARE(m_d->array_TemplateSpare2[m], QStringLiteral("frei"));
    QCOMPARE(m_d->array_TemplateText[m + 1], QString());

    // A one-digit type has to be stored as "5": with a leading zero functionModuleType() would
    // give -1 on the next reading.
    values.type = 5;
    values.active = false;
    storeFunctionModule(*m_d, m, values);
    QCOMPARE(m_d->array_TemplateType[m], QStringLiteral("5"));
    QCOMPARE(m_d->array_TemplateActive[m], QStringLiteral("0"));
}

// Unlike the module type, an input code is compared by its number, so "007" finds code 7. The
// result is a list position, and -1 leaves the list without a selection.
void TestFuncModules::storedInputSelects_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("code") << "1368" << 2;
    QTest::newRow("compared as numbers") << "007" << 1;
    // Two entries carry 1024, at positions 3 and 4; the first one wins.
    QTest::newRow("first of two equal codes") << "1024" << 3;
    // "0" is what a new project stores. It is an ordinary code, not a mark for "nothing", and
    // selects an entry as soon as the list has one with code 0.
    QTest::newRow("no entry has it") << "0" << -1;
    QTest::newRow("not a number") << "o05" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestFuncModules::storedInputSelects()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    // The entries are not in the order of their codes (1368 stands before 1024), so the lookup
    // cannot rely on a sorted list.
    const QList<CodedEntry> entries = {{QStringLiteral("o00-5: a"), 5},
                                       {QStringLiteral("o00-7: b"), 7},
                                       {QStringLiteral("i012-0: c"), 1368},
                                       {QStringLiteral("d00-0: d"), 1024},
                                       {QStringLiteral("d00-0: e"), 1024}};
    QCOMPARE(codedEntryIndex(entries, stored), index);
}

// Each row sets a single value in one table and names the caption that follows. The targets 127,
// 511, 63, 31 and 3 show that a link far into a table is found, not just one at target 0.
void TestFuncModules::captions_data()
{
    QTest::addColumn<QString>("matrix");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");
    QTest::newRow("nothing") << "" << 0 << 0 << 0 << "Funktion leer";
    // A volume on its own does nothing without an audio action, so the function still counts as
    // empty.
    QTest::newRow("volume alone") << "array_volume_Template_Upnp" << 3 << 0 << 300 << "Funktion leer";
    // Plane 1 of the switch table does not make a link by itself, as in the check of the logic
    // modules. The dimmer row below does count in plane 3.
    QTest::newRow("switch plane 1 alone") << "array_matrix_Template_Switch" << 8 << 1 << 5 << "Funktion leer";
    QTest::newRow("dimmer plane 3") << "array_matrix_Template_Dimmer" << 127 << 3 << 4 << "Verwendet: D";
    QTest::newRow("decentral") << "array_matrix_Template_TASwitch" << 511 << 0 << 1 << "Verwendet: O";
    QTest::newRow("timer") << "array_matrix_Template_Timer" << 63 << 0 << 1 << "Verwendet: T";
    QTest::newRow("audio") << "array_matrix_Template_Upnp" << 31 << 0 << 2 << "Verwendet: A";
    QTest::newRow("clock selection") << "array_matrix_Template_MSA" << 3 << 0 << 1 << "Verwendet: U";
}

// Writes the row's value for function 6 of module 40, which is event 7 * 40 + 6 = 286, and a timer
// link for its neighbour 285. A caption with a wrong T would mean that the neighbour's row was
// read.
void TestFuncModules::captions()
{
    QFETCH(QString, matrix);
    QFETCH(int, target);
    QFETCH(int, plane);
    QFETCH(int, value);
    QFETCH(QString, caption);
    const int m = 40;
    const int n = 6;
    // Finds the table by its name among all matrices of the project, so one test body serves every
    // kind of link.
    for (ActionMatrix *table : m_d->allMatrices())
        if (QLatin1String(table->name()) == matrix)
            table->at(templateEventIndex(m, n), target, plane) = std::int16_t(value);
    // A neighbouring function's links do not count.
    m_d->array_matrix_Template_Timer.at(templateEventIndex(m, n - 1), 0) = 1;
    const FunctionCaption shown = functionCaption(*m_d, m, n);
    QCOMPARE(shown.text, caption);
    // Bold type marks a function in use, so the flag has to follow the text: not bold for
    // "Funktion leer", bold otherwise.
    QCOMPARE(shown.bold, caption != QLatin1String("Funktion leer"));

    m_d->array_matrix_Template_Switch.at(templateEventIndex(m, n), 0) = 1;
    m_d->array_matrix_Template_Timer.at(templateEventIndex(m, n), 0) = 1;
    m_d->array_matrix_Template_Dimmer.at(templateEventIndex(m, n), 0, 2) = 50;
    // The links were set in the order switch, timer, dimmer, yet the letters read O, D, T: their
    // order is fixed. Just the start is compared because the row's own link, such as the audio
    // one, may add a letter after them.
    QVERIFY(functionCaption(*m_d, m, n).text.startsWith(QStringLiteral("Verwendet: ODT")));
    QCOMPARE(functionEditorCaption(QStringLiteral("Licht"), 3),
             QStringLiteral("Funktionsmodul \"Licht\", Funktion F3"));
}

void TestFuncModules::closeCheck_data()
{
    QTest::addColumn<QList<int>>("activeWithoutText");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("message");
    // Both modules lack a text. The lowest number is reported, whatever follows it.
    QTest::newRow("3 and 9") << QList<int>{3, 9} << 3
                             << QString::fromUtf8("Funktionsmodul F03: Das Feld «Beschreibung:» darf nicht leer sein!");
    QTest::newRow("7") << QList<int>{7} << 7
                       << QString::fromUtf8("Funktionsmodul F07: Das Feld «Beschreibung:» darf nicht leer sein!");
    QTest::newRow("63") << QList<int>{63} << 63
                        << QString::fromUtf8("Funktionsmodul F63: Das Feld «Beschreibung:» darf nicht leer sein!");
    QTest::newRow("none") << QList<int>{} << -1 << QString();
}

// Surrounds the faulty modules with two that must pass, then checks the reported number and the
// message made from it. The number is padded to two digits, so 3 reads F03.
void TestFuncModules::closeCheck()
{
    QFETCH(QList<int>, activeWithoutText);
    QFETCH(int, reported);
    QFETCH(QString, message);
    // Active with a text, or inactive without one, passes.
    m_d->array_TemplateActive[1] = QStringLiteral("1");
    m_d->array_TemplateText[1] = QStringLiteral("Licht");
    // "x" does not count as active. Module 2 has no description, so it would be reported before 3,
    // 7 or 9 if anything other than "0" passed for a tick.
    m_d->array_TemplateActive[2] = QStringLiteral("x");
    for (int m : activeWithoutText)
        m_d->array_TemplateActive[m] = QStringLiteral("1");
    QCOMPARE(firstActiveWithoutDescription(*m_d), reported);
    // Without a faulty module there is no number to put into the message, so the text is not asked
    // for at -1.
    if (reported >= 0)
        QCOMPARE(missingDescriptionMessage(reported), message);
}

// No widgets are involved, so a QCoreApplication is enough here.
QTEST_GUILESS_MAIN(TestFuncModules)
#include "tst_funcmodules.moc"
