// The assignment list of an input channel: what a key press does to every
// target family, in the families' fixed order, and the test whether a key
// acts on anything.

#include "master/descriptor/inputs.h"
#include "master/descriptor/run.h"
#include "descriptor_test_support.h"

#include <QtTest>

using namespace qov;
using namespace qov::descriptor;
using qov::test::line;

namespace {
// These two lines alone are the result for a key that has an action but no element to write. That
// differs from a key without any action, which yields no bytes at all.
const QByteArray ListStart = line(3, "<assignmentList>");
const QByteArray ListEnd = line(3, "</assignmentList>");
}  // namespace

// Checks the XML assignment list that appendKeyAssignmentList writes for one key, and
// keyHasAction, which tells whether a key does anything. Tests put action codes into the key
// matrices of m_data, where the row is 4 * address + key, the column is the target and a further
// index selects a plane of the cell. They then compare the output byte for byte, including
// indentation and line ends. Single-family tests fix the encoding of each target; familiesInOrder
// fixes their sequence. The same notion of an action links both functions: a speed or position
// alone does not count.
class TstDescriptorKeys : public QObject, public test::DescriptorFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noActionNoList();
    void cellsWithoutElementGiveAnEmptyList_data();
    void cellsWithoutElementGiveAnEmptyList();
    void regModuleMask();
    void decentralCommands_data();
    void decentralCommands();
    void decentralChannelsOfOneAddress();
    void dimmer();
    void timerMask();
    void msaKeyModuleAfterItsOwnSelections();
    void familiesInOrder();
    void useTest_data();
    void useTest();

private:
    // Each call builds a new DescriptorRun and starts from an empty buffer, so a test can change
    // m_data between calls and compare each result on its own.
    QByteArray list(int address, int key, bool msa = false)
    {
        DescriptorRun run(*m_data, m_progress);
        QByteArray out;
        appendKeyAssignmentList(out, run, address, key, msa);
        return out;
    }
};

void TstDescriptorKeys::init() { setUpProject(); }

void TstDescriptorKeys::cleanup() { tearDownProject(); }

void TstDescriptorKeys::noActionNoList()
{
    QCOMPARE(list(10, 1), QByteArray());
    // A speed alone commands no dimmer and is no action.
    m_data->array_matrix_Tasten_Dimmer.at(41, 3, 3) = 5;
    QCOMPARE(list(10, 1), QByteArray());
}

// Each row holds a non-zero code that its family has no element for. The key then counts as having
// an action, so the list is opened and closed with nothing between.
void TstDescriptorKeys::cellsWithoutElementGiveAnEmptyList_data()
{
    QTest::addColumn<QString>("matrix");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("value");
    QTest::newRow("decentral 7") << "TASwitch" << 9 << 7;
    QTest::newRow("timer 9") << "Timer" << 3 << 9;
    QTest::newRow("function module 3") << "Template" << 0 << 3;
    QTest::newRow("clock selection 4") << "MSA" << 1 << 4;
    QTest::newRow("audio 24") << "Upnp" << 5 << 24;
}

void TstDescriptorKeys::cellsWithoutElementGiveAnEmptyList()
{
    QFETCH(QString, matrix);
    QFETCH(int, target);
    QFETCH(int, value);
    // The matrix is picked by name, which lets one test body serve all families. Plane 0 holds the
    // action code.
    m_data->matrix(u"Tasten", matrix)->at(41, target, 0) = std::int16_t(value);
    QCOMPARE(list(10, 1), ListStart + ListEnd);
}

void TstDescriptorKeys::regModuleMask()
{
    // REG module 3 channel 0 "on".
    m_data->array_matrix_Tasten_Switch.at(41, 24, 0) = 2;
    // Indentation and line end are spelled out here instead of coming from line(), so this
    // comparison also pins the ten spaces in front of an assignment.
    QCOMPARE(list(10, 1),
             ListStart + QByteArray(10, ' ') +
                 "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"3\" mask=\"00000002\" />\r\n" + ListEnd);
}

void TstDescriptorKeys::decentralCommands_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("tiltPlane");
    QTest::addColumn<QString>("keyFunction");
    QTest::addColumn<QByteArray>("element");
    QTest::newRow("1 off") << 1 << 0 << 0 << "0" << QByteArray("<switch channelIndex=\"1\" command=\"off\" />");
    QTest::newRow("2 on") << 2 << 0 << 0 << "0" << QByteArray("<switch channelIndex=\"1\" command=\"on\" />");
    QTest::newRow("5 impulse") << 5 << 0 << 0 << "0"
                               << QByteArray("<switch channelIndex=\"1\" command=\"manualImpulse\" />");
    QTest::newRow("4 toggle") << 4 << 0 << 0 << "0" << QByteArray("<switch channelIndex=\"1\" command=\"toggle\" />");
    // The action code alone selects the element: code 11 writes a blind element although the
    // actuator is set up with switch channels.
    QTest::newRow("11 halt, even on a switch actuator")
        << 11 << 0 << 0 << "0" << QByteArray("<blind channelIndex=\"1\" command=\"halt\" />");
    // For codes 12 and 13 the output's key function chooses the kind of manual move: "1" gives a
    // step, "0" and "2" give a full move.
    QTest::newRow("12 move") << 12 << 0 << 0 << "2" << QByteArray("<blind channelIndex=\"1\" command=\"manualMoveUp\" />");
    QTest::newRow("12 step") << 12 << 0 << 0 << "1" << QByteArray("<blind channelIndex=\"1\" command=\"manualStepUp\" />");
    QTest::newRow("13 move") << 13 << 0 << 0 << "0"
                             << QByteArray("<blind channelIndex=\"1\" command=\"manualMoveDown\" />");
    QTest::newRow("13 step") << 13 << 0 << 0 << "1"
                             << QByteArray("<blind channelIndex=\"1\" command=\"manualStepDown\" />");
    // Position is passed on unchanged, and the value the command does not set is written as -1,
    // not as the 0 stored in its plane.
    QTest::newRow("14 position 300")
        << 14 << 300 << 0 << "0"
        << QByteArray("<blind channelIndex=\"1\" command=\"autoPosition\" relativePosition=\"300\" relativeTilt=\"-1\" />");
    // Tilt is inverted on a scale of 1000: a stored 300 is written as 1000 - 300 = 700, and in the
    // next row 1000 becomes 0. The missing space before the closing "/>" in both rows is part of
    // the byte-exact expectation.
    QTest::newRow("15 tilt 700") << 15 << 0 << 300 << "0"
                                 << QByteArray("<blind channelIndex=\"1\" command=\"autoTilt\" relativePosition=\"-1\" "
                                               "relativeTilt=\"700\"/>");
    QTest::newRow("16 both") << 16 << 250 << 1000 << "0"
                             << QByteArray("<blind channelIndex=\"1\" command=\"autoPositionAndTilt\" "
                                           "relativePosition=\"250\" relativeTilt=\"0\"/>");
}

void TstDescriptorKeys::decentralCommands()
{
    QFETCH(int, code);
    QFETCH(int, position);
    QFETCH(int, tiltPlane);
    QFETCH(QString, keyFunction);
    QFETCH(QByteArray, element);
    // Channel 1 of actuator address 5 (output 11); the actuator's
    // technology stays at the reset's 40 (two switch channels).
    m_data->array_matrix_Tasten_TASwitch.at(41, 11, 0) = std::int16_t(code);
    m_data->array_matrix_Tasten_TASwitch.at(41, 11, 1) = std::int16_t(position);
    m_data->array_matrix_Tasten_TASwitch.at(41, 11, 2) = std::int16_t(tiltPlane);
    // Key functions are indexed by output number, like the matrix columns, and not by key.
    m_data->array_MotDez_Tastenfunktion[11] = keyFunction;
    QCOMPARE(list(10, 1), ListStart + line(4, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"5\">") +
                              line(5, element) + line(4, "</assignment>") + ListEnd);
}

void TstDescriptorKeys::decentralChannelsOfOneAddress()
{
    // Columns 400 and 401 are both channels of address 200. They must share one assignment
    // element, in channel order, even though one is a switch and the other a blind command.
    m_data->array_matrix_Tasten_TASwitch.at(0, 2 * 200 + 0, 0) = 2;
    m_data->array_matrix_Tasten_TASwitch.at(0, 2 * 200 + 1, 0) = 11;
    // A key function outside 0 to 2 gives no manual move; the address
    // alone then writes no assignment.
    m_data->array_matrix_Tasten_TASwitch.at(0, 2 * 201 + 0, 0) = 12;
    // Index 402 is 2 * 201 + 0, the output commanded in the line above. Because its only command
    // yields no element, no opening or closing assignment line may appear for address 201.
    m_data->array_MotDez_Tastenfunktion[402] = QStringLiteral("3");
    QCOMPARE(list(0, 0), ListStart + line(4, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"200\">") +
                             line(5, "<switch channelIndex=\"0\" command=\"on\" />") +
                             line(5, "<blind channelIndex=\"1\" command=\"halt\" />") + line(4, "</assignment>") +
                             ListEnd);
}

void TstDescriptorKeys::dimmer()
{
    // Channel 2 of dimmer module 4.
    m_data->array_matrix_Tasten_Dimmer.at(41, 18, 0) = 1;
    QCOMPARE(list(10, 1), ListStart + line(4, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"4\">") +
                              line(5, "<dim channelIndex=\"2\" value=\"1\" speed=\"0\" direction=\"up\" "
                                      "callStoredValue=\"no\" alternateValueZero=\"no\" />") +
                              line(4, "</assignment>") + ListEnd);
    // The first action has to be cleared because the project data persists within one test
    // function. Plane 2 alone must then still produce the element, now with value 0 and direction
    // "hold".
    m_data->array_matrix_Tasten_Dimmer.at(41, 18, 0) = 0;
    m_data->array_matrix_Tasten_Dimmer.at(41, 18, 2) = 1;
    QVERIFY(list(10, 1).contains("<dim channelIndex=\"2\" value=\"0\" speed=\"0\" direction=\"hold\" "));
}

void TstDescriptorKeys::timerMask()
{
    // The column is the timer's module index directly. The mask is not the stored number: 4 gives
    // 00000002 here, while 1 gives 00000020 in familiesInOrder.
    m_data->array_matrix_Tasten_Timer.at(41, 10) = 4;
    QCOMPARE(list(10, 1),
             ListStart + line(4, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"10\" mask=\"00000002\" />") +
                 ListEnd);
}

void TstDescriptorKeys::msaKeyModuleAfterItsOwnSelections()
{
    // Row 30 is address 7, key 2, and selects clock 0 with code 1. With msa set, the key also
    // addresses the clock whose index is the key number, with mask 00000003, after the selections
    // stored in the matrix.
    m_data->array_matrix_Tasten_MSA.at(4 * 7 + 2, 0) = 1;
    QCOMPARE(list(7, 2, true),
             ListStart +
                 line(4, "<assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"0\" mask=\"00000001\" />") +
                 line(4, "<assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"2\" mask=\"00000003\" />") +
                 ListEnd);
    // Without any action of its own the key still selects its clock.
    QCOMPARE(list(7, 3, true),
             ListStart +
                 line(4, "<assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"3\" mask=\"00000003\" />") +
                 ListEnd);
}

void TstDescriptorKeys::familiesInOrder()
{
    // Row 403 is address 100, key 3. The cells are filled in the reverse of the expected output
    // order, so the sequence can only come from the function's fixed family order.
    const int i = 4 * 100 + 3;
    m_data->array_matrix_Tasten_MSA.at(i, 3) = 2;
    m_data->array_matrix_Tasten_Upnp.at(i, 0) = 2;
    m_data->array_matrix_Tasten_Template.at(i, 63) = 2;
    m_data->array_matrix_Tasten_Timer.at(i, 0) = 1;
    // Column 127 is 4 * 31 + 3, the last channel of dimmer module 31. Setting only plane 1 turns
    // callStoredValue to "yes" and leaves the direction at "hold".
    m_data->array_matrix_Tasten_Dimmer.at(i, 127, 1) = 16;
    m_data->array_matrix_Tasten_TASwitch.at(i, 511, 0) = 4;
    // Code 4 becomes digit 3, placed in the highest digit for channel 7, hence 30000000. The digit
    // is thus a translation of the code and not a copy of it.
    m_data->array_matrix_Tasten_Switch.at(i, 511, 0) = 4;  // module 63, channel 7
    // The audio assignment has no child lines but is still closed by its own end tag. Clock 3
    // appears twice, once from the stored selection and once from msa, because the two entries are
    // not merged into one mask.
    const QByteArray expected =
        ListStart + line(4, "<assignment moduleClass=\"masterOutModule\" moduleIndex=\"63\" mask=\"30000000\" />") +
        line(4, "<assignment moduleClass=\"masterInModule\" moduleIndex=\"255\">") +
        line(5, "<switch channelIndex=\"1\" command=\"toggle\" />") + line(4, "</assignment>") +
        line(4, "<assignment moduleClass=\"masterDimModule\" moduleIndex=\"31\">") +
        line(5, "<dim channelIndex=\"3\" value=\"1\" speed=\"0\" direction=\"hold\" callStoredValue=\"yes\" "
                "alternateValueZero=\"no\" />") +
        line(4, "</assignment>") +
        line(4, "<assignment moduleClass=\"masterTimerModule\" moduleIndex=\"0\" mask=\"00000020\" />") +
        line(4, "<assignment moduleClass=\"masterTemplateModule\" moduleIndex=\"63\" mask=\"00400000\" />") +
        line(4, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"0\" action=\"play\">") +
        line(4, "</assignment>") +
        line(4, "<assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"3\" mask=\"00000002\" />") +
        line(4, "<assignment moduleClass=\"masterTimeSwitchModule\" moduleIndex=\"3\" mask=\"00000003\" />") + ListEnd;
    QCOMPARE(list(100, 3, true), expected);
}

// For the switch and decentral matrices only plane 0 makes an action. A dimmer also acts through
// planes 1 and 2, but not through its speed in plane 3, and the separate volume matrix never
// counts by itself.
void TstDescriptorKeys::useTest_data()
{
    QTest::addColumn<QString>("matrix");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("plane");
    QTest::addColumn<bool>("expected");
    QTest::newRow("switch plane 0") << "Switch" << 1023 << 0 << true;
    QTest::newRow("switch position alone") << "Switch" << 5 << 1 << false;
    QTest::newRow("decentral plane 0") << "TASwitch" << 0 << 0 << true;
    QTest::newRow("decentral tilt alone") << "TASwitch" << 0 << 2 << false;
    QTest::newRow("dimmer plane 1") << "Dimmer" << 64 << 1 << true;
    QTest::newRow("dimmer plane 2") << "Dimmer" << 64 << 2 << true;
    QTest::newRow("dimmer speed alone") << "Dimmer" << 64 << 3 << false;
    QTest::newRow("timer") << "Timer" << 63 << 0 << true;
    QTest::newRow("function module") << "Template" << 1 << 0 << true;
    QTest::newRow("audio") << "Upnp" << 31 << 0 << true;
    QTest::newRow("audio volume alone") << "volume" << 31 << 0 << false;
    QTest::newRow("clock selection") << "MSA" << 3 << 0 << true;
}

void TstDescriptorKeys::useTest()
{
    QFETCH(QString, matrix);
    QFETCH(int, target);
    QFETCH(int, plane);
    QFETCH(bool, expected);
    // keyHasAction takes the row number, not address and key; 77 is 4 * 19 + 1. The row must start
    // without an action, or the rows expecting true would prove nothing.
    QVERIFY(!keyHasAction(*m_data, 77));
    // The value 9 only has to be non-zero. Timer code 9 has no element in the list, yet it counts
    // as an action here, which matches the empty list expected above.
    m_data->matrix(u"Tasten", matrix)->at(77, target, plane) = 9;
    QCOMPARE(keyHasAction(*m_data, 77), expected);
    // Row 76 is key 0 of the same address. It must stay without an action, which catches a scan
    // that reaches into a neighbouring row.
    QVERIFY(!keyHasAction(*m_data, 76));
}

QTEST_GUILESS_MAIN(TstDescriptorKeys)
#include "tst_descriptor_keys.moc"
