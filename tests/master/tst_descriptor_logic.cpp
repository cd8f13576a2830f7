// The Logic section (the logic editor's modules as Master logic modules 32
// to 63) and the assignment blocks of the result signals that weather
// functions and logic modules share.

#include "master/descriptor/logicsections.h"
#include "master/descriptor/run.h"
#include "master/descriptor/sections.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;

// Fills single cells of the project arrays and compares the generated text byte for byte, either
// the whole logic section or the assignment list of one result. Both helpers read the fixture's
// m_data through a DescriptorRun made for that call, so a test must set its data before calling
// them. A result is addressed by a matrix row, two rows to each logic module or weather function.
// Project setup and teardown run around each test and each data row, so the few cells set by one
// case do not carry over to the next.
class TstDescriptorLogic : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyProjectWritesTheFrame();
    void truthTables_data();
    void truthTables();
    void describedModuleIsWrittenWhateverItsFlag();
    void lastModuleHasIndex63();
    void resultBlockInTargetOrder();
    void resultBlockOfTheWeatherExample();
    void audioStandsDeeperInLogicModules();
    void valuesWithoutMaskStillOpenTheList_data();
    void valuesWithoutMaskStillOpenTheList();
    void planeValuesAloneDoNotCountAsSwitchAction();
    void fullDimmerForm();

private:
    QByteArray section()
    {
        DescriptorRun run(*m_data, m_progress);
        return *generateLogicModules(run);
    }
    // The family picks the Logic or the Wetter matrices, and source is the row read from them. A
    // row without actions gives an empty array, not an empty list element.
    QByteArray block(ResultFamily family, int source)
    {
        DescriptorRun run(*m_data, m_progress);
        return buildResultAssignmentList(run, family, source);
    }
};

void TstDescriptorLogic::init() { setUpProject(); }

void TstDescriptorLogic::cleanup()
{
    // Every box a test expects is answered; none is left over.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    tearDownProject();
}

void TstDescriptorLogic::emptyProjectWritesTheFrame()
{
    QCOMPARE(section(), test::banner("<!-- masterLogicModule LOGIC ++++++++++++++++++++ -->\r\n") +
                            line(1, "<moduleList class=\"masterLogicModule\">") + line(1, "</moduleList>"));
    QCOMPARE(m_progress.text(), QString());
}

// A truth table is read as eight bits, the first character being the highest: 10001000 is hex 88.
// A character other than 1 counts as 0, and so does a missing one, so "1" reads as 10000000, hex
// 80, and "1x2 0001" as 10000001, hex 81.
void TstDescriptorLogic::truthTables_data()
{
    QTest::addColumn<QString>("truthTable");
    QTest::addColumn<QByteArray>("lastDigits");
    QTest::newRow("reset") << "00000100" << QByteArray("04");
    QTest::newRow("10001000") << "10001000" << QByteArray("88");
    QTest::newRow("all ones") << "11111111" << QByteArray("FF");
    QTest::newRow("all zeros") << "00000000" << QByteArray("00");
    QTest::newRow("short: missing characters count as 0") << "1" << QByteArray("80");
    QTest::newRow("other characters count as 0") << "1x2 0001" << QByteArray("81");
    QTest::newRow("empty") << "" << QByteArray("00");
}

void TstDescriptorLogic::truthTables()
{
    QFETCH(QString, truthTable);
    QFETCH(QByteArray, lastDigits);
    // The lut has 64 hex digits. The eight stored bits fill the last two, so 62 zeros stand in
    // front in each row.
    const QByteArray table = QByteArray(62, '0') + lastDigits;
    QCOMPARE(logicTableText(truthTable), table);

    m_data->array_LogicText[4] = QStringLiteral("T");
    m_data->array_LogicTruthTable[4] = truthTable;
    QVERIFY(section().contains(line(3, "<logic lut=\"" + table + "\" />")));
    // Writing the section also leaves the table in the project's LutAndTerms, so the generator
    // changes project data as well as returning text.
    QCOMPARE(m_data->LutAndTerms.toLatin1(), table);
}

// The description decides whether a module is written, not array_LogicActive. Module 0 has flag 0
// and a text, module 1 has flag 1 and no text, and module 0 is the one that comes out.
void TstDescriptorLogic::describedModuleIsWrittenWhateverItsFlag()
{
    m_data->array_LogicActive[0] = QStringLiteral("0");
    m_data->array_LogicText[0] = QStringLiteral("Flur <Nacht>");
    m_data->array_LogicTruthTable[0] = QStringLiteral("10001000");
    // Times are stored as hours, minutes and seconds and written in milliseconds: 00.00.05 becomes
    // 5000, 01.00.00 becomes 3600000 and the repeat time 00.10.00 becomes 600000. The repeat text
    // that is no duration gives time 0.
    m_data->array_LogicRiseDelay[0] = QStringLiteral("00.00.05");
    m_data->array_LogicFallDelay[0] = QStringLiteral("01.00.00");
    m_data->array_LogicRepeat1[0] = QStringLiteral("00.10.00");
    m_data->array_LogicRepeat0[0] = QStringLiteral("nicht wiederholen");
    // In use but without a description: not written.
    m_data->array_LogicActive[1] = QStringLiteral("1");
    // Result 1 has the even row of a module and result 0 the odd one, so row 0 feeds signal 1 of
    // module 0. Timer code 2 gives mask 00002000.
    m_data->array_matrix_Logic_Timer.at(0, 3) = 2;  // result 1 stops timer 3

    const QByteArray expected =
        line(1, "<moduleList class=\"masterLogicModule\">") +
        line(2, "<module class=\"masterLogicModule\" index=\"32\" urn=\"urn:teravin-lan:qovnet:E3000:X\">") +
        line(3, "<moduleName>Logikfunktion 0: Flur &lt;Nacht&gt;</moduleName>") +
        line(3, "<logic lut=\"" + QByteArray(62, '0') + "88\" />") +
        line(3, "<filter riseDelay=\"5000\" fallDelay=\"3600000\" />") +
        line(3, "<scheduler failMode=\"unused\" failRefresh=\"immediate\" enableMode=\"unused\" "
                "enableRefresh=\"immediate\" />") +
        line(3, "<input index=\"1\" polarity=\"normal\" />") + line(3, "<input index=\"2\" polarity=\"normal\" />") +
        line(3, "<signal index=\"0\" time=\"0\">") + line(3, "</signal>") +
        line(3, "<signal index=\"1\" time=\"600000\">") + line(4, "<assignmentList>") +
        line(5, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"3\" mask=\"00002000\" />") +
        line(4, "</assignmentList>") + line(3, "</signal>") + line(2, "</module>") + line(1, "</moduleList>");
    const QByteArray text = section();
    QVERIFY2(text.endsWith(expected), text.constData());
    QCOMPARE(m_progress.text(), QStringLiteral("x"));
    // Logic modules do not raise DescriptorModuleCounter, unlike dimmer and room climate modules.
    QCOMPARE(m_data->DescriptorModuleCounter, 0);
}

void TstDescriptorLogic::lastModuleHasIndex63()
{
    // The slots are filled in falling order to show that the output goes by index: module 2
    // becomes 34 and module 31 becomes 63, with one progress mark for each.
    m_data->array_LogicText[31] = QStringLiteral("Ende");
    m_data->array_LogicText[2] = QStringLiteral("Zwei");
    const QByteArray text = section();
    const qsizetype two = text.indexOf("index=\"34\"");
    const qsizetype last = text.indexOf("index=\"63\"");
    QVERIFY(two > 0 && last > two);
    QVERIFY(text.contains("<moduleName>Logikfunktion 31: Ende</moduleName>"));
    QCOMPARE(m_progress.text(), QStringLiteral("xx"));
}

void TstDescriptorLogic::resultBlockInTargetOrder()
{
    ProjectData &d = *m_data;
    const int s = 5;  // logic module 2, result 0
    d.array_SwitchModuleTechnology[3] = QStringLiteral("00Relais 8");
    d.array_DezModuleTechnology[9] = QStringLiteral("40Schaltaktor DEZ S/S");
    // Listed in the reverse of the order they must come out in.
    d.array_matrix_Logic_Upnp.at(s, 1) = 4;
    d.array_matrix_Logic_MSA.at(s, 2) = 3;
    d.array_matrix_Logic_Template.at(s, 7) = 2;
    d.array_matrix_Logic_Timer.at(s, 63) = 6;
    // Dimmer output 127 is module 31, channel 3 (31 × 4 + 3). Code 16 in plane 1 sets
    // callStoredValue; in plane 0, as in fullDimmerForm(), it sets alternateValueZero instead.
    d.array_matrix_Logic_Dimmer.at(s, 127, 1) = 16;
    d.array_matrix_Logic_TASwitch.at(s, 19, 0) = 4;
    // Relay outputs count eight to a module. Each output has its own hex digit in the mask,
    // counted from the right, so code 2 on output 2 gives 00000200.
    d.array_matrix_Logic_Switch.at(s, 3 * 8 + 2, 0) = 2;

    // Relays, timers, templates and time switches put their code into a mask. Push-button and
    // dimmer outputs need a child element per channel, and audio an action attribute.
    QCOMPARE(block(ResultFamily::Logic, s),
             line(4, "<assignmentList>") +
                 line(5, "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"3\" mask=\"00000200\" />") +
                 line(5, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"9\">") +
                 line(6, "<switch channelIndex=\"1\" command=\"toggle\" />") + line(5, "</assignment>") +
                 line(5, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"31\">") +
                 line(6, "<dim channelIndex=\"3\" value=\"1\" speed=\"0\" direction=\"hold\" callStoredValue=\"yes\" "
                         "alternateValueZero=\"no\" />") +
                 line(5, "</assignment>") +
                 line(5, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"63\" mask=\"00000300\" />") +
                 line(5, "<assignment moduleClass=\"masterTemplateModule\" moduleIndex=\"7\" mask=\"00400000\" />") +
                 line(5, "<assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"2\" mask=\"00000003\" />") +
                 line(5, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"1\" action=\"stop\">") +
                 line(5, "</assignment>") + line(4, "</assignmentList>"));
    // The neighbouring row and the same row of the weather matrices were not touched, so neither
    // may pick up these actions.
    QCOMPARE(block(ResultFamily::Logic, s + 1), QByteArray());
    QCOMPARE(block(ResultFamily::Weather, s), QByteArray());
}

void TstDescriptorLogic::resultBlockOfTheWeatherExample()
{
    // Weather function 2, condition fulfilled: source 2 × 2 + 0.
    ProjectData &d = *m_data;
    // Output 13 is module 3, channel 1. Plane 0 holds the command, where 17 gives direction up;
    // plane 2 supplies the value 60 and plane 3 the speed 5.
    d.array_matrix_Wetter_Dimmer.at(4, 13, 0) = 17;
    d.array_matrix_Wetter_Dimmer.at(4, 13, 2) = 60;
    d.array_matrix_Wetter_Dimmer.at(4, 13, 3) = 5;
    d.array_matrix_Wetter_Timer.at(4, 10) = 1;
    QCOMPARE(block(ResultFamily::Weather, 4),
             line(4, "<assignmentList>") + line(5, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"3\">") +
                 line(6, "<dim channelIndex=\"1\" value=\"60\" speed=\"5\" direction=\"up\" callStoredValue=\"no\" "
                         "alternateValueZero=\"yes\" />") +
                 line(5, "</assignment>") +
                 line(5, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"10\" mask=\"00000020\" />") +
                 line(4, "</assignmentList>"));
}

// If audio is the first action in a list, the weather list starts at level 3 and the logic list at
// level 4, and the inner lines shift with it.
void TstDescriptorLogic::audioStandsDeeperInLogicModules()
{
    m_data->array_matrix_Wetter_Upnp.at(9, 4) = 10;
    m_data->array_volume_Wetter_Upnp.at(9, 4) = 30;
    m_data->array_matrix_Logic_Upnp.at(9, 4) = 10;
    m_data->array_volume_Logic_Upnp.at(9, 4) = 30;
    QCOMPARE(block(ResultFamily::Weather, 9),
             line(3, "<assignmentList>") +
                 line(4, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"4\" action=\"volume\">") +
                 line(5, "<volume rel=\"true\">30</volume>") + line(4, "</assignment>") + line(4, "</assignmentList>"));
    QCOMPARE(block(ResultFamily::Logic, 9),
             line(4, "<assignmentList>") +
                 line(5, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"4\" action=\"volume\">") +
                 line(6, "<volume rel=\"true\">30</volume>") + line(5, "</assignment>") + line(4, "</assignmentList>"));

    // With a timer before it, the weather list is already open at level 4.
    m_data->array_matrix_Wetter_Timer.at(9, 0) = 4;
    QVERIFY(block(ResultFamily::Weather, 9).startsWith(line(4, "<assignmentList>")));
}

// These values are not zero but stand for no action in their matrix. A value other than zero is
// enough to open the list, so an empty assignmentList is expected and not an empty array.
void TstDescriptorLogic::valuesWithoutMaskStillOpenTheList_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("value");
    QTest::newRow("timer 7") << 0 << 7;
    QTest::newRow("function module 3") << 1 << 3;
    QTest::newRow("clock selection 4") << 2 << 4;
    QTest::newRow("audio 99") << 3 << 99;
}

void TstDescriptorLogic::valuesWithoutMaskStillOpenTheList()
{
    QFETCH(int, target);
    QFETCH(int, value);
    ProjectData &d = *m_data;
    // The order must match the target numbers in the data function, from 0 for the timer to 3 for
    // audio.
    ActionMatrix *matrices[] = {&d.array_matrix_Logic_Timer, &d.array_matrix_Logic_Template,
                                &d.array_matrix_Logic_MSA, &d.array_matrix_Logic_Upnp};
    matrices[target]->at(0, 1) = std::int16_t(value);
    QCOMPARE(block(ResultFamily::Logic, 0), line(4, "<assignmentList>") + line(4, "</assignmentList>"));
}

// Plane 0 of a switch entry holds the action. While it is 0, values in planes 1 and 2 do not open
// a list.
void TstDescriptorLogic::planeValuesAloneDoNotCountAsSwitchAction()
{
    m_data->array_matrix_Logic_Switch.at(2, 17, 1) = 500;
    m_data->array_matrix_Logic_Switch.at(2, 17, 2) = 300;
    QCOMPARE(block(ResultFamily::Logic, 2), QByteArray());
}

void TstDescriptorLogic::fullDimmerForm()
{
    m_data->array_matrix_Logic_Dimmer.at(0, 0, 0) = 16;
    m_data->array_matrix_Logic_Dimmer.at(0, 2, 3) = 5;  // speed alone commands nothing
    QCOMPARE(block(ResultFamily::Logic, 0),
             line(4, "<assignmentList>") + line(5, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"0\">") +
                 line(6, "<dim channelIndex=\"0\" value=\"1\" speed=\"0\" direction=\"hold\" callStoredValue=\"no\" "
                         "alternateValueZero=\"yes\" />") +
                 line(5, "</assignment>") + line(4, "</assignmentList>"));
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included here.
QTEST_GUILESS_MAIN(TstDescriptorLogic)
#include "tst_descriptor_logic.moc"
