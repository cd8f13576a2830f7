// The operating parameters of the second-generation 4-input module: the
// row routines that follow the module's address, the sensor-type rule, and
// the dialog's load, change and close rules.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/catalogue/inputmodulerows.h"
#include "inputs/inputmoduleparameters.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using platform::MsgAnswer;
using Editor = InputModuleParameterEditor;

namespace {

// Line break in the expected message texts. They are compared exactly, so a plain "\n" would not
// match.
const QString CrLf = QStringLiteral("\r\n");

// A row as its five value texts, for comparing whole rows.
QStringList rowValues(const ProjectData &pd, int row)
{
    // Mode, filter, repetition, sensor type, LED test: setRow() takes the same order, and load()
    // compares it with the editor's fields by index. The address is left out, so copied rows can
    // be compared although their addresses differ.
    return {pd.array_InModuleInputMode[row], pd.array_InModuleFilter[row], pd.array_InModuleRepeat[row],
            pd.array_InModuleSensorType[row], pd.array_InModuleLedTest[row]};
}

// Writes the table directly, so a test can store rows the row routines would not create.
// values.value() gives an empty string past the end, so a short list leaves the remaining fields
// empty instead of failing.
void setRow(ProjectData &pd, int row, const QString &address, const QStringList &values)
{
    pd.array_InModuleAddress[row] = address;
    pd.array_InModuleInputMode[row] = values.value(0);
    pd.array_InModuleFilter[row] = values.value(1);
    pd.array_InModuleRepeat[row] = values.value(2);
    pd.array_InModuleSensorType[row] = values.value(3);
    pd.array_InModuleLedTest[row] = values.value(4);
}

// What a newly created row must contain. These are not the texts the editor shows for empty
// fields: for those load() expects «Statisch», "Minimal = 2ms" and "Ein".
const QStringList Defaults{QStringLiteral("Flanke"), QStringLiteral("Lang = 8ms"), QStringLiteral("Aus"),
                           QStringLiteral("Wird nicht benötigt"), QStringLiteral("Aus")};

}  // namespace

// Drives the row routines directly on a ProjectData and the editor through loadRow(),
// setPosition() and close(). Message boxes are answered by ScriptedPrompts, which also records
// them, so a test can check both the answer's effect and the exact text.
class tst_InputModuleParameters : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so nothing
    // written by one row reaches the next.
    void init();

    void rowsFollowTheAddress();
    void rowsWhenAllAreTaken();
    void thermostatByAddress();
    void sensorTypeFollowsThermostat_data();
    void sensorTypeFollowsThermostat();
    void emptyFieldsGetDefaults();

    void load_data();
    void load();
    void modeControlGovernsRepetition();
    void informationTexts();

    void edgeModeAddressChecks_data();
    void edgeModeAddressChecks();
    void modeChangeWithActions_data();
    void modeChangeWithActions();
    void modeChangeWithoutActionsIsSilent();

private:
    // Returns the member editor itself, so positions set through the reference are what close()
    // later writes.
    Editor &loadRow(const QStringList &values, int thermostat = -1);

    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<ProjectData> m_pd;
    Editor m_editor;
};

void tst_InputModuleParameters::init()
{
    // make_unique() constructs the new object before the assignment destroys the old one. Without
    // this reset the old destructor would run after the new constructor.
    m_prompts.reset();  // before its successor installs itself
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // The editor keeps its row index, thermostat index and field states between calls, so it is
    // replaced along with the project.
    m_editor = Editor{};
}

// Stores the values in row 6 under address 40 and loads that row. A thermostat of -1 stands for no
// thermostat on the module's address.
Editor &tst_InputModuleParameters::loadRow(const QStringList &values, int thermostat)
{
    setRow(*m_pd, 6, QStringLiteral("40"), values);
    // Both indexes go in before load(), which is given only the project and has no other way to
    // learn the row or the thermostat.
    m_editor.SetIndexOfBetriebsparameter(6);
    m_editor.SetIndexOfThermo(thermostat);
    m_editor.load(*m_pd);
    return m_editor;
}

// One sequence on one table, so each step builds on the rows before it. Row 0 goes from 12 to 20,
// is emptied and then taken by 60; row 1 is the copy at 30; row 2 is created for 50.
void tst_InputModuleParameters::rowsFollowTheAddress()
{
    ProjectData &pd = *m_pd;
    const QStringList custom{QStringLiteral("Statisch"), QStringLiteral("Kurz = 4ms"), QStringLiteral("10s"),
                             QStringLiteral("NTC 10kOhm"), QStringLiteral("Ein")};
    setRow(pd, 0, QStringLiteral("12"), custom);

    // Pasting copies the values into the first free row.
    QCOMPARE(CopyInputModuleParameterRow(pd, QStringLiteral("12"), QStringLiteral("30")), 1);
    QCOMPARE(pd.array_InModuleAddress[1], QStringLiteral("30"));
    QCOMPARE(rowValues(pd, 1), custom);
    // Address 13 has no row to copy from, so the result is -1.
    QCOMPARE(CopyInputModuleParameterRow(pd, QStringLiteral("13"), QStringLiteral("31")), -1);

    // Re-addressing keeps the parameters; giving a first address creates
    // the defaults.
    QCOMPARE(MoveInputModuleParameterRow(pd, QStringLiteral("12"), QStringLiteral("20")), -1);
    // The -1 above means that no row was created, not that the move failed: row 0 now answers to
    // 20 and no longer to 12.
    QCOMPARE(FindInputModuleParameterRow(pd, QStringLiteral("20")), 0);
    QCOMPARE(FindInputModuleParameterRow(pd, QStringLiteral("12")), -1);
    QCOMPARE(rowValues(pd, 0), custom);
    // An empty old address means the module had none yet. Rows 0 and 1 are taken, so the new row
    // is 2.
    QCOMPARE(MoveInputModuleParameterRow(pd, QString(), QStringLiteral("50")), 2);
    QCOMPARE(rowValues(pd, 2), Defaults);
    // Moving an address onto itself creates nothing and must not lose the row, which is still
    // found at 2.
    QCOMPARE(MoveInputModuleParameterRow(pd, QStringLiteral("50"), QStringLiteral("50")), -1);
    QCOMPARE(FindInputModuleParameterRow(pd, QStringLiteral("50")), 2);

    SetInputModuleMode(pd, QStringLiteral("50"), QStringLiteral("Statisch"));
    QCOMPARE(pd.array_InModuleInputMode[2], QStringLiteral("Statisch"));
    // No row carries address 51, so this call takes the path where the lookup finds nothing.
    SetInputModuleMode(pd, QStringLiteral("51"), QStringLiteral("Statisch"));

    // Removing empties the row, which the next new row takes.
    RemoveInputModuleParameterRow(pd, QStringLiteral("20"));
    // Removal clears the address as well as the values, because an empty address is what marks a
    // row as free.
    QCOMPARE(pd.array_InModuleAddress[0], QString());
    QCOMPARE(rowValues(pd, 0), QStringList(5, QString()));
    // The gap at row 0 is filled first although rows 1 and 2 are in use. Rows are not moved up on
    // removal, so row 1 still holds the copied values.
    QCOMPARE(AddInputModuleParameterRow(pd, QStringLiteral("60")), 0);
    QCOMPARE(rowValues(pd, 1), custom);
}

void tst_InputModuleParameters::rowsWhenAllAreTaken()
{
    // Gives every row an address, from "0" upwards, so that no free one is left. Address 200 has
    // to stay outside this range for the last check, which holds while InModuleSets is at most
    // 200.
    for (int r = 0; r < model::InModuleSets; ++r)
        setRow(*m_pd, r, QString::number(r), Defaults);
    // Address 5 does have a row, so -1 here comes from the full table and not from a missing
    // source.
    QCOMPARE(CopyInputModuleParameterRow(*m_pd, QStringLiteral("5"), QStringLiteral("200")), -1);
    QCOMPARE(MoveInputModuleParameterRow(*m_pd, QString(), QStringLiteral("200")), -1);
    // A full table must not be made to fit by overwriting a row: 200 appears nowhere.
    QCOMPARE(FindInputModuleParameterRow(*m_pd, QStringLiteral("200")), -1);
}

void tst_InputModuleParameters::thermostatByAddress()
{
    // Two sets share the address on purpose. The lookup returns the lowest index, 3, not 9.
    m_pd->array_ThermoAddress[3] = QStringLiteral("12");
    m_pd->array_ThermoAddress[9] = QStringLiteral("12");
    QCOMPARE(FindThermostatByAddress(*m_pd, QStringLiteral("12")), 3);
    QCOMPARE(FindThermostatByAddress(*m_pd, QStringLiteral("13")), -1);
    // Free sets have an empty address; an empty address finds none.
    QCOMPARE(FindThermostatByAddress(*m_pd, QString()), -1);
}

// Without a thermostat in use the type is forced to «Wird nicht benötigt», even over a chosen one.
// With one in use, only an empty or «Wird nicht benötigt» entry is replaced, by "NTC 5kOhm".
void tst_InputModuleParameters::sensorTypeFollowsThermostat_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("thermoUsed");  // "" = no thermostat on the address
    QTest::addColumn<QString>("expected");

    QTest::newRow("no thermostat") << QStringLiteral("NTC 10kOhm") << QString() << QStringLiteral("Wird nicht benötigt");
    QTest::newRow("thermostat unused") << QStringLiteral("Generisch") << QStringLiteral("0")
                                       << QStringLiteral("Wird nicht benötigt");
    QTest::newRow("used, was not needed") << QStringLiteral("Wird nicht benötigt") << QStringLiteral("1")
                                          << QStringLiteral("NTC 5kOhm");
    QTest::newRow("used, empty") << QString() << QStringLiteral("1") << QStringLiteral("NTC 5kOhm");
    QTest::newRow("used, chosen type kept") << QStringLiteral("NTC 10kOhm") << QStringLiteral("1")
                                            << QStringLiteral("NTC 10kOhm");
}

void tst_InputModuleParameters::sensorTypeFollowsThermostat()
{
    QFETCH(QString, stored);
    QFETCH(QString, thermoUsed);
    QFETCH(QString, expected);

    // The module sits in row 2 and the thermostat in set 5. Only the address 40 links them, so
    // using one index for the other table would show up.
    setRow(*m_pd, 2, QStringLiteral("40"), Defaults);
    m_pd->array_InModuleSensorType[2] = stored;
    // With an empty flag no thermostat gets the address, which tests the lookup failing rather
    // than a thermostat marked "0".
    if (!thermoUsed.isEmpty()) {
        m_pd->array_ThermoAddress[5] = QStringLiteral("40");
        m_pd->array_ThermoUsed[5] = thermoUsed;
    }
    UpdateInputModuleSensorType(*m_pd, QStringLiteral("40"));
    QCOMPARE(m_pd->array_InModuleSensorType[2], expected);
}

// Only the empty fields are filled. «Statisch» with "100s" stays as stored, although moving the
// mode control to static would set the repetition to "Aus".
void tst_InputModuleParameters::emptyFieldsGetDefaults()
{
    setRow(*m_pd, 1, QStringLiteral("40"),
           {QStringLiteral("Statisch"), QString(), QStringLiteral("100s"), QString(), QString()});
    FillEmptyInputModuleParameters(*m_pd, 1);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    QCOMPARE(rowValues(*m_pd, 1), (QStringList{QStringLiteral("Statisch"), QStringLiteral("Lang = 8ms"),
                                               QStringLiteral("100s"), QStringLiteral("Wird nicht benötigt"),
                                               QStringLiteral("Aus")}));
}

// Shown texts and which of repetition and sensor type can be changed.
void tst_InputModuleParameters::load_data()
{
    // The lists run in the order of rowValues(). A position is the text's index in its control:
    // for the filter, "Minimal = 2ms" is 0, "Kurz = 4ms" is 1 and "Lang = 8ms" is 2.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("thermoUsed");  // "" = no thermostat row
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("repeatEnabled");
    QTest::addColumn<bool>("sensorEnabled");

    // «Wird nicht benötigt» has no position of its own; it shows with the sensor control at 0 and
    // disabled.
    QTest::newRow("defaults, no thermostat")
        << Defaults << QString() << Defaults << QList<int>{1, 2, 0, 0, 1} << true << false;
    // Empty fields show the editor's own fallbacks, not the defaults of a new row: the LED test
    // becomes "Ein" rather than "Aus". The repetition is enabled although the mode is static,
    // because loading does not apply the rule of the mode control.
    QTest::newRow("empty texts show the fallbacks, thermostat used")
        << QStringList(5, QString()) << QStringLiteral("1")
        << QStringList{QStringLiteral("Statisch"), QStringLiteral("Minimal = 2ms"), QStringLiteral("Aus"),
                       QStringLiteral("NTC 5kOhm"), QStringLiteral("Ein")}
        << QList<int>{0, 0, 0, 1, 0} << true << true;
    // A stored «Wird nicht benötigt» on a thermostat in use shows as "Generisch" at position 0.
    // UpdateInputModuleSensorType() turns the same entry into "NTC 5kOhm", so the two must not be
    // taken for one rule.
    QTest::newRow("static keeps a stored repetition editable")
        << QStringList{QStringLiteral("Statisch"), QStringLiteral("Kurz = 4ms"), QStringLiteral("100s"),
                       QStringLiteral("Wird nicht benötigt"), QStringLiteral("Aus")}
        << QStringLiteral("1")
        << QStringList{QStringLiteral("Statisch"), QStringLiteral("Kurz = 4ms"), QStringLiteral("100s"),
                       QStringLiteral("Generisch"), QStringLiteral("Aus")}
        << QList<int>{0, 1, 2, 0, 1} << true << true;
    // The stored "NTC 10kOhm" is hidden behind «Wird nicht benötigt» while the thermostat is
    // unused, but stays in the row, as load() checks at its end.
    QTest::newRow("unused thermostat disables the sensor type")
        << QStringList{QStringLiteral("Flanke"), QStringLiteral("Lang = 8ms"), QStringLiteral("10s"),
                       QStringLiteral("NTC 10kOhm"), QStringLiteral("Ein")}
        << QStringLiteral("0")
        << QStringList{QStringLiteral("Flanke"), QStringLiteral("Lang = 8ms"), QStringLiteral("10s"),
                       QStringLiteral("Wird nicht benötigt"), QStringLiteral("Ein")}
        << QList<int>{1, 2, 1, 0, 0} << true << false;
    // Text and position can disagree: an unknown text is shown unchanged while its control rests
    // at 0.
    QTest::newRow("texts outside their lists show as stored")
        << QStringList{QStringLiteral("Puls"), QStringLiteral("5ms"), QStringLiteral("1000s"),
                       QStringLiteral("PT100"), QStringLiteral("Blinken")}
        << QStringLiteral("1")
        << QStringList{QStringLiteral("Puls"), QStringLiteral("5ms"), QStringLiteral("1000s"),
                       QStringLiteral("PT100"), QStringLiteral("Blinken")}
        << QList<int>{0, 0, 0, 0, 0} << true << true;
}

void tst_InputModuleParameters::load()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, thermoUsed);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, positions);
    QFETCH(bool, repeatEnabled);
    QFETCH(bool, sensorEnabled);

    int thermostat = -1;
    if (!thermoUsed.isEmpty()) {
        // Only the used flag is set and no address, since the editor gets the thermostat by index
        // and does not have to search for it.
        thermostat = 11;
        m_pd->array_ThermoUsed[thermostat] = thermoUsed;
    }
    const Editor &e = loadRow(stored, thermostat);
    QStringList texts;
    QList<int> at;
    // The field indexes must run in the order of rowValues(), otherwise the collected texts would
    // not line up with the expected list.
    for (int f = 0; f < InModuleFieldCount; ++f) {
        texts << e.field(f).text;
        at << e.field(f).position;
    }
    QCOMPARE(texts, shown);
    QCOMPARE(at, positions);
    QCOMPARE(e.field(FieldRepeat).enabled, repeatEnabled);
    QCOMPARE(e.field(FieldSensor).enabled, sensorEnabled);
    // Loading must not write back: the fallbacks and the sensor rule affect what is shown, and the
    // row keeps its stored texts.
    QCOMPARE(rowValues(*m_pd, 6), stored);
}

void tst_InputModuleParameters::modeControlGovernsRepetition()
{
    // A text outside its list changes only when its control moves.
    Editor &e = loadRow({QStringLiteral("Flanke"), QStringLiteral("Lang = 8ms"), QStringLiteral("100s"),
                         QStringLiteral("Generisch"), QStringLiteral("Blinken")});
    // "Blinken" is not in the list and so starts at position 0. Moving to 1 replaces it with the
    // list's text for that position.
    e.setPosition(FieldLedTest, 1);
    QCOMPARE(e.field(FieldLedTest).text, QStringLiteral("Aus"));

    e.setPosition(FieldMode, 0);
    QCOMPARE(e.field(FieldMode).text, QStringLiteral("Statisch"));
    // Choosing static resets the repetition to "Aus" and locks it, so the loaded "100s" is gone
    // from the editor.
    QCOMPARE(e.field(FieldRepeat).text, QStringLiteral("Aus"));
    QCOMPARE(e.field(FieldRepeat).position, 0);
    QVERIFY(!e.field(FieldRepeat).enabled);

    // The control can go further than its two texts, and 5 still gives «Flanke» just as 1 does.
    e.setPosition(FieldMode, 5);  // the control's top
    QCOMPARE(e.field(FieldMode).text, QStringLiteral("Flanke"));
    // Returning to edge mode unlocks the repetition but does not bring back "100s"; it has to be
    // chosen again.
    QVERIFY(e.field(FieldRepeat).enabled);
    QCOMPARE(e.field(FieldRepeat).text, QStringLiteral("Aus"));
    e.setPosition(FieldRepeat, 1);
    QCOMPARE(e.field(FieldRepeat).text, QStringLiteral("10s"));
    // Nothing reaches the row before closing.
    QCOMPARE(m_pd->array_InModuleRepeat[6], QStringLiteral("100s"));
}

void tst_InputModuleParameters::informationTexts()
{
    QCOMPARE(inModuleFieldName(FieldRepeat), QStringLiteral("Wiederholung der Eingangszustände"));
    QCOMPARE(inModuleFieldInformation(FieldSensor),
             QStringLiteral("Dieser Parameter gibt an, welcher NTC Typ von Temperatursensor ('NTC 5kOhm' oder "
                            "'NTC 10kOhm') angeschlossen ist.") +
                 CrLf + CrLf +
                 QStringLiteral("Im 'Generisch'-Modus werden die Rohdaten des Sensors direkt ohne Anpassung und "
                                "Skalierung gesendet."));
    // A double space or a stray pair of quotes would betray a long text joined wrongly from its
    // pieces. qPrintable() puts the offending text into the failure message.
    for (int f = 0; f < InModuleFieldCount; ++f) {
        const QString text = inModuleFieldInformation(f);
        QVERIFY2(!text.contains(QStringLiteral("  ")) && !text.contains(QStringLiteral("\" \"")), qPrintable(text));
    }
    // Three blank lines, which divide the mode's text into four paragraphs.
    QCOMPARE(inModuleFieldInformation(FieldMode).count(CrLf + CrLf), 3);
}

// Edge mode takes the module's own address and the next one. The rows vary the three things the
// check depends on: the mode shown, whether own + 1 exists and whether it is taken.
void tst_InputModuleParameters::edgeModeAddressChecks_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<QString>("storedMode");
    QTest::addColumn<int>("shownMode");
    QTest::addColumn<QString>("otherAddress");
    QTest::addColumn<int>("refusal");  // 0 none, 1 highest address, 2 next address used

    QTest::newRow("40 edge, 41 used") << 40 << QStringLiteral("Statisch") << 1 << QStringLiteral("41") << 2;
    // The check looks at the mode shown, not at a change of mode, so a row already stored as edge
    // is refused as well.
    QTest::newRow("40 edge, 41 used, mode unchanged") << 40 << QStringLiteral("Flanke") << 1 << QStringLiteral("41")
                                                      << 2;
    QTest::newRow("40 edge, 41 free") << 40 << QStringLiteral("Statisch") << 1 << QStringLiteral("42") << 0;
    // "x41" is not a number and so does not occupy address 41.
    QTest::newRow("40 edge, 41 no address") << 40 << QStringLiteral("Statisch") << 1 << QStringLiteral("x41") << 0;
    QTest::newRow("40 static, 41 used") << 40 << QStringLiteral("Flanke") << 0 << QStringLiteral("41") << 0;
    // 255 is the highest address, so edge mode would need 256. No other device is involved, hence
    // the empty second address.
    QTest::newRow("255 edge") << 255 << QStringLiteral("Statisch") << 1 << QString() << 1;
    QTest::newRow("255 static") << 255 << QStringLiteral("Flanke") << 0 << QString() << 0;
}

void tst_InputModuleParameters::edgeModeAddressChecks()
{
    QFETCH(int, own);
    QFETCH(QString, storedMode);
    QFETCH(int, shownMode);
    QFETCH(QString, otherAddress);
    QFETCH(int, refusal);

    m_pd->array_TasterTyp[17] = 139;
    m_pd->array_TasterAdresse[17] = QString::number(own);
    // Far away from entry 17, so the search for the next address has to cover more than the
    // module's neighbours in the table.
    m_pd->array_TasterAdresse[4000] = otherAddress;
    // The row keeps address 40 even when own is 255: close() takes the address as an argument and
    // finds the row through the index set before.
    Editor &e = loadRow({storedMode, QStringLiteral("Lang = 8ms"), QStringLiteral("Aus"),
                         QStringLiteral("Wird nicht benötigt"), QStringLiteral("Aus")});
    // A second change besides the mode, to show whether a refused close writes part of the row.
    e.setPosition(FieldFilter, 0);
    e.setPosition(FieldMode, shownMode);
    // An answer is queued only where a message is expected. The number of boxes shown is checked
    // separately below.
    if (refusal != 0)
        m_prompts->queueAnswer(MsgAnswer::Ok);

    const Editor::CloseOutcome outcome = e.close(*m_pd, own);

    QCOMPARE(outcome, refusal == 0 ? Editor::CloseOutcome::Closed : Editor::CloseOutcome::Refused);
    if (refusal == 1)
        QCOMPARE(m_prompts->shown().first().text,
                 QStringLiteral("Dieser Apparat verwendet die höchstmögliche Adresse und die Betriebsart «Flanke»") +
                     CrLf +
                     QStringLiteral("(benötigt 2 Adressen) kann somit nicht gewählt weden. Es muss eine tiefere "
                                    "Adresse") +
                     CrLf + QStringLiteral("definiert werden."));
    if (refusal == 2)
        QCOMPARE(m_prompts->shown().first().text,
                 QStringLiteral("Die Betriebsart «Flanke» (benötigt 2 Adressen) kann nicht gewählt werden, da die") +
                     CrLf + QStringLiteral("nächste Adresse bereits belegt ist."));
    QCOMPARE(m_prompts->shown().size(), refusal == 0 ? 0 : 1);
    // A refusal writes nothing, not even the filter, which has no part in the conflict: "Lang =
    // 8ms" stays. An accepted close stores position 0, "Minimal = 2ms".
    QCOMPARE(m_pd->array_InModuleFilter[6], refusal == 0 ? QStringLiteral("Minimal = 2ms") : QStringLiteral("Lang = 8ms"));
    // With «Statisch» stored and position 1 shown, an accepted close gives «Flanke» and a refused
    // one leaves «Statisch».
    QCOMPARE(m_pd->array_InModuleInputMode[6],
             refusal == 0 ? (shownMode == 1 ? QStringLiteral("Flanke") : QStringLiteral("Statisch")) : storedMode);
}

void tst_InputModuleParameters::modeChangeWithActions_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("yes clears") << MsgAnswer::Yes;
    QTest::newRow("no keeps the dialog") << MsgAnswer::No;
}

// Each address has four inputs starting at address * 4, so 40 gives 160 to 163 and 164 already
// belongs to 41. The inputs examined are those of the stored mode: 164 is left alone although the
// newly chosen edge mode would include it.
void tst_InputModuleParameters::modeChangeWithActions()
{
    QFETCH(MsgAnswer, answer);

    // Module at 40 in static mode: inputs 160 to 163, one action in each
    // of the eight families, and one on input 164 that is not the module's.
    m_pd->array_TasterAdresse[17] = QStringLiteral("40");
    ProjectData &pd = *m_pd;
    pd.array_matrix_Tasten_Switch.at(160, 3, 1) = 1;
    pd.array_matrix_Tasten_TASwitch.at(161, 4, 2) = 1;
    pd.array_matrix_Tasten_Dimmer.at(162, 5, 3) = 1;
    pd.array_matrix_Tasten_Timer.at(163, 6) = 1;
    pd.array_matrix_Tasten_Template.at(160, 7) = 1;
    pd.array_matrix_Tasten_Upnp.at(161, 8) = 1;
    pd.array_volume_Tasten_Upnp.at(162, 9) = 1;
    pd.array_matrix_Tasten_MSA.at(163, 2) = 1;
    pd.array_matrix_Tasten_Switch.at(164, 3, 0) = 1;
    Editor &e = loadRow({QStringLiteral("Statisch"), QStringLiteral("Lang = 8ms"), QStringLiteral("Aus"),
                         QStringLiteral("Wird nicht benötigt"), QStringLiteral("Aus")});
    e.setPosition(FieldMode, 1);
    m_prompts->queueAnswer(answer);

    const Editor::CloseOutcome outcome = e.close(pd, 40);

    // One question covers all eight families; they are not asked about one by one.
    QCOMPARE(m_prompts->shown().size(), 1);
    const platform::MessageRequest &box = m_prompts->shown().first();
    QCOMPARE(box.title, QStringLiteral("Ein 04 KS Mk2 - Änderung der Betriebsart"));
    QCOMPARE(box.icon, platform::MsgIcon::Critical);
    QCOMPARE(box.buttons, platform::MsgButtons::YesNo);
    QCOMPARE(box.defaultButton, 2);
    QCOMPARE(box.text, QStringLiteral("Die Betriebsart wurde von «Statisch» nach «Flanke» gewechselt. Mit dieser "
                                      "Änderung") +
                           CrLf + QStringLiteral("gehen alle Verknüpfungen mit dieser Baugruppe unwiderruflich "
                                                 "verloren!") +
                           CrLf + CrLf + QStringLiteral("Möchten Sie diese Änderung übernehmen und fortfahren?"));
    const bool yes = answer == MsgAnswer::Yes;
    QCOMPARE(outcome, yes ? Editor::CloseOutcome::Closed : Editor::CloseOutcome::Refused);
    // Has the element type of the matrices, because QCOMPARE needs both sides to be of the same
    // type.
    const std::int16_t kept = yes ? 0 : 1;
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(160, 3, 1), kept);
    QCOMPARE(pd.array_matrix_Tasten_TASwitch.at(161, 4, 2), kept);
    QCOMPARE(pd.array_matrix_Tasten_Dimmer.at(162, 5, 3), kept);
    QCOMPARE(pd.array_matrix_Tasten_Timer.at(163, 6), kept);
    QCOMPARE(pd.array_matrix_Tasten_Template.at(160, 7), kept);
    QCOMPARE(pd.array_matrix_Tasten_Upnp.at(161, 8), kept);
    QCOMPARE(pd.array_volume_Tasten_Upnp.at(162, 9), kept);
    QCOMPARE(pd.array_matrix_Tasten_MSA.at(163, 2), kept);
    QCOMPARE(pd.array_matrix_Tasten_Switch.at(164, 3, 0), std::int16_t(1));
    // Answering No leaves the stored mode as it was, together with the actions that depend on it.
    QCOMPARE(pd.array_InModuleInputMode[6], yes ? QStringLiteral("Flanke") : QStringLiteral("Statisch"));
    // The dialog still shows the installer's choice.
    QCOMPARE(e.field(FieldMode).text, QStringLiteral("Flanke"));
}

// The stored mode is edge, so addresses 40 and 41 count, which is inputs 160 to 167. The action on
// 168, the first input of address 42, must neither raise the question nor be cleared.
void tst_InputModuleParameters::modeChangeWithoutActionsIsSilent()
{
    // Edge mode covers both addresses' inputs; actions past them do not
    // count.
    m_pd->array_TasterAdresse[17] = QStringLiteral("40");
    m_pd->array_matrix_Tasten_Switch.at(168, 3, 0) = 1;
    // Defaults has the mode «Flanke», so moving the control to 0 is a real change of mode and not
    // a close without changes.
    Editor &e = loadRow(Defaults);
    e.setPosition(FieldMode, 0);
    QCOMPARE(e.close(*m_pd, 40), Editor::CloseOutcome::Closed);
    // No answer was queued, and none is needed when no action would be lost.
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(m_pd->array_InModuleInputMode[6], QStringLiteral("Statisch"));
    QCOMPARE(m_pd->array_InModuleRepeat[6], QStringLiteral("Aus"));
    QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(168, 3, 0), std::int16_t(1));
}

// No window is created and the prompts are scripted, so an application object without a GUI is
// enough. The moc include that follows is needed because the Q_OBJECT class is defined in this
// source file.
QTEST_GUILESS_MAIN(tst_InputModuleParameters)
#include "tst_inputmoduleparameters.moc"
