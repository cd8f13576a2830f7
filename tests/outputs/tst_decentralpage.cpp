// The decentral actuator page without its window: the two kinds of
// actuator and their tables, the layouts of the technologies, and the
// technology change that reports and deletes the links of the outputs
// whose kind changes.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "outputs/decentralpage.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::outputs;

// Lets Qt Test carry the enum in a data column and fetch it again. The macro has to stand at
// global scope, hence the fully qualified name.
Q_DECLARE_METATYPE(qov::outputs::DezKind)

namespace {
// The line that closes a link report when the output has no active links, with 47 dashes at its
// end. The report test compares it literally, so the number of dashes matters.
const QString EndNone = QStringLiteral("-------- Listenende, aktive Verknüpfungen = keine ") + QString(47, QLatin1Char('-'));
}

// The tests call the page's free functions on a ProjectData object and then read its tables
// directly, so they also pin the index arithmetic and the stored text forms. Two kinds of actuator
// run through most of them: push-buttons with two entries per module in the Dez tables, and bus
// couplers with eight per module in the Switch tables.
class TestDecentralPage : public QObject {
    Q_OBJECT
private slots:
    void init();

    void outputsByKind_data();
    void outputsByKind();
    void labelsAndCaption_data();
    void labelsAndCaption();
    void affected_data();
    void affected();
    void motorChannelsLoseRestart_data();
    void motorChannelsLoseRestart();
    void relayFlagTexts();
    void reportOfLinkFreeOutput();
    void pushButtonDeletionResetsOutput();
    void busCouplerDeletionKeepsOutput();
    void questionBox();

private:
    std::unique_ptr<ProjectData> m_d;
};

// Gives each test function and each data row its own project with default values, so nothing
// written by one can reach the next. The assignment frees the previous project.
void TestDecentralPage::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

// The first output is the module number times 2 for a push-button and times 8 for a bus coupler:
// 100 gives 200 or 800. The rows for 255 and 127 repeat the sum at high numbers, with 510 and
// 1016.
void TestDecentralPage::outputsByKind_data()
{
    QTest::addColumn<DezKind>("kind");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("first");
    QTest::newRow("push button 100") << DezKind::PushButton << 100 << 200;
    QTest::newRow("bus coupler 100") << DezKind::BusCoupler << 100 << 800;
    QTest::newRow("push button 255") << DezKind::PushButton << 255 << 510;
    QTest::newRow("bus coupler 127") << DezKind::BusCoupler << 127 << 1016;
}

void TestDecentralPage::outputsByKind()
{
    QFETCH(DezKind, kind);
    QFETCH(int, n);
    QFETCH(int, first);
    ProjectData &d = *m_d;
    // Both channels get different values, the names Licht 0 and Licht 1 and the restarts 1 and 2,
    // so a mix-up of the channels shows.
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(dezOutputIndex(kind, n, c), first + c);
        setDezOutputName(d, kind, n, c, QStringLiteral("Licht %1").arg(c));
        setDezOutputRestart(d, kind, n, c, std::int16_t(c + 1));
    }
    const bool push = kind == DezKind::PushButton;
    // Only the kind's own tables are written.
    QCOMPARE(d.array_DezOutputName[push ? first + 1 : 1], push ? QStringLiteral("Licht 1") : QString());
    // The Switch table is read at the same index for both kinds. For push-button 100 that is entry
    // 201, which must still be empty.
    QCOMPARE(d.array_SwitchOutputName[first + 1], push ? QString() : QStringLiteral("Licht 1"));
    // Channel 1 was given c + 1, so 2 is expected from whichever table belongs to the kind.
    QCOMPARE(push ? d.array_DezOutputRestart[first + 1] : d.array_SwitchOutputRestart[first + 1], std::int16_t(2));
    QCOMPARE(dezOutputName(d, kind, n, 0), QStringLiteral("Licht 0"));
}

// Code 40 numbers single outputs 0 and 1, code 41 names pairs 0/1 and 2/3, and code 42 mixes both:
// channel 0 is single, channel 1 is the pair 2/3. A code without a decentral layout gives the bare
// module label and the picture index -1.
void TestDecentralPage::labelsAndCaption_data()
{
    QTest::addColumn<DezKind>("kind");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label0");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<int>("picture");
    QTest::newRow("S/S push button") << DezKind::PushButton << 17 << 40 << "i017-0" << "i017-1" << 13;
    QTest::newRow("M/M bus coupler") << DezKind::BusCoupler << 64 << 41 << "o064-0/1" << "o064-2/3" << 14;
    QTest::newRow("S/M push button") << DezKind::PushButton << 5 << 42 << "i005-0" << "i005-2/3" << 15;
    QTest::newRow("REG code on bus coupler") << DezKind::BusCoupler << 70 << 0 << "o070" << "o070" << -1;
}

void TestDecentralPage::labelsAndCaption()
{
    QFETCH(DezKind, kind);
    QFETCH(int, n);
    QFETCH(int, code);
    QFETCH(QString, label0);
    QFETCH(QString, label1);
    QFETCH(int, picture);
    QCOMPARE(dezOutputLabel(kind, n, code, 0), label0);
    QCOMPARE(dezOutputLabel(kind, n, code, 1), label1);
    QCOMPARE(dezPictureIndex(code), picture);
    // Set for all rows, but the caption is compared just for push-button 17, whose place this is.
    m_d->array_DezModuleLocation[17] = QStringLiteral("EG // Flur // Eingang");
    if (kind == DezKind::PushButton && n == 17)
        QCOMPARE(dezCaption(*m_d, kind, n), QStringLiteral("Baugruppe i017, Standort: EG // Flur // Eingang"));
}

// An output is affected when its kind, S or M, differs between the two codes. Code 40 stands for S
// and S, 41 for M and M, 42 for S and M. From 40 to 42 channel 0 stays S and channel 1 turns from
// S to M, so the list is {1}.
void TestDecentralPage::affected_data()
{
    QTest::addColumn<int>("oldCode");
    QTest::addColumn<int>("newCode");
    QTest::addColumn<QList<int>>("outputs");
    QTest::newRow("40 -> 40") << 40 << 40 << QList<int>{};
    QTest::newRow("40 -> 41") << 40 << 41 << QList<int>{0, 1};
    QTest::newRow("40 -> 42") << 40 << 42 << QList<int>{1};
    QTest::newRow("41 -> 40") << 41 << 40 << QList<int>{0, 1};
    QTest::newRow("41 -> 42") << 41 << 42 << QList<int>{0};
    QTest::newRow("42 -> 40") << 42 << 40 << QList<int>{1};
    QTest::newRow("42 -> 41") << 42 << 41 << QList<int>{0};
    // An old code outside 40 to 42 gives no kind to compare with, so both outputs count as
    // affected. The same holds for the REG code in the next row.
    QTest::newRow("none -> 40") << -1 << 40 << QList<int>{0, 1};
    QTest::newRow("REG 05 -> 42") << 5 << 42 << QList<int>{0, 1};
}

void TestDecentralPage::affected()
{
    QFETCH(int, oldCode);
    QFETCH(int, newCode);
    QFETCH(QList<int>, outputs);
    // The lists are compared in order, so the function has to return the channels in ascending
    // order.
    QCOMPARE(affectedDezOutputs(oldCode, newCode), outputs);
}

// Before the call the channels hold the restart values 1 and 2. Those that are motor channels
// under the given code must drop to 0 and the others keep their value. For an unknown code nothing
// may be cleared.
void TestDecentralPage::motorChannelsLoseRestart_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("restart0");
    QTest::addColumn<int>("restart1");
    QTest::newRow("S/S keeps both") << 40 << 1 << 2;
    QTest::newRow("M/M clears both") << 41 << 0 << 0;
    QTest::newRow("S/M clears channel 1") << 42 << 1 << 0;
    QTest::newRow("unknown keeps both") << -1 << 1 << 2;
}

void TestDecentralPage::motorChannelsLoseRestart()
{
    QFETCH(int, code);
    QFETCH(int, restart0);
    QFETCH(int, restart1);
    ProjectData &d = *m_d;
    for (DezKind kind : {DezKind::PushButton, DezKind::BusCoupler}) {
        setDezOutputRestart(d, kind, 100, 0, 1);
        setDezOutputRestart(d, kind, 100, 1, 2);
        // Set on channel 1, the one that code 42 clears, to prove that clearing the restart leaves
        // the relay setting alone.
        setDezRelayReduction(d, kind, 100, 1, true);
        clearDezMotorRestart(d, kind, 100, code);
        QCOMPARE(int(dezOutputRestart(d, kind, 100, 0)), restart0);
        QCOMPARE(int(dezOutputRestart(d, kind, 100, 1)), restart1);
        QVERIFY(dezRelayReduction(d, kind, 100, 1));
    }
}

void TestDecentralPage::relayFlagTexts()
{
    ProjectData &d = *m_d;
    setDezRelayReduction(d, DezKind::PushButton, 3, 1, true);
    setDezRelayReduction(d, DezKind::BusCoupler, 64, 0, true);
    // The flag is stored as the text 1 or 0. Channel 1 of push-button 3 is entry 3 * 2 + 1 = 7,
    // and channel 0 of bus coupler 64 is entry 64 * 8 = 512.
    QCOMPARE(d.array_DezOutputRelayEco[7], QStringLiteral("1"));
    QCOMPARE(d.array_SwitchOutputRelayEco[512], QStringLiteral("1"));
    // Switching off must write the text 0 and not leave an empty entry behind.
    setDezRelayReduction(d, DezKind::PushButton, 3, 1, false);
    QCOMPARE(d.array_DezOutputRelayEco[7], QStringLiteral("0"));
    QVERIFY(relayReductionTooltip(40).contains(QStringLiteral("wird das Relais")));
    QVERIFY(relayReductionTooltip(42).contains(QStringLiteral("wir das Relais")));
}

void TestDecentralPage::reportOfLinkFreeOutput()
{
    ProjectData &d = *m_d;
    // The stored technology is its two-digit code followed directly by the name.
    d.array_DezModuleTechnology[9] = QStringLiteral("40Schaltaktor DEZ S/S");
    const QString report = dezLinkReport(d, DezKind::PushButton, 9, {1});
    QVERIFY(report.startsWith(QStringLiteral("Schaltausgang i009-1")));
    // On failure this prints the last 120 characters of the report, since the interesting part is
    // its end.
    QVERIFY2(report.endsWith(EndNone + QStringLiteral("\r\n\r\n")), qPrintable(report.right(120)));
    // Two outputs: two reports, each with its blank line.
    QCOMPARE(dezLinkReport(d, DezKind::PushButton, 9, {0, 1}).count(EndNone + QStringLiteral("\r\n\r\n")), 2);
    // The report pads the push-button number to three digits, as in i009-1, but writes the bus
    // coupler as o64-1, unlike the page label o064.
    QVERIFY(dezLinkReport(d, DezKind::BusCoupler, 64, {1}).startsWith(QStringLiteral("Schaltausgang o64-1")));
}

void TestDecentralPage::pushButtonDeletionResetsOutput()
{
    ProjectData &d = *m_d;
    // Entries 200 and 201 are the two channels of push-button 100. Channel 1 is deleted below, and
    // channel 0 serves as the neighbour that must not change.
    d.array_DezOutputName[201] = QStringLiteral("Store");
    d.array_DezOutputRelayEco[201] = QStringLiteral("1");
    d.array_DezOutputTag[201] = QStringLiteral("rot");
    d.array_MotDez_tGesamt[201] = QStringLiteral("01m10s.000");
    d.array_DezOutputName[200] = QStringLiteral("Licht");
    d.array_matrix_Tasten_TASwitch.at(4, 200, 0) = 1;
    d.array_matrix_Tasten_TASwitch.at(4, 201, 0) = 1;
    // A feedback entry refers to a push-button output as 1344 plus its index, here 1545. For a bus
    // coupler output it holds the plain index, as the next test shows.
    d.array_LedFeedback[3] = std::int16_t(1344 + 201);
    deleteDezOutputLinks(d, DezKind::PushButton, 100, {1});
    // The output itself returns to its defaults along with the links: an empty name, the relay
    // flag 0, the tag - and a total run time of two minutes.
    QCOMPARE(d.array_DezOutputName[201], QString());
    QCOMPARE(d.array_DezOutputRelayEco[201], QStringLiteral("0"));
    QCOMPARE(d.array_DezOutputTag[201], QStringLiteral("-"));
    QCOMPARE(d.array_MotDez_tGesamt[201], QStringLiteral("02m00s.000"));
    QCOMPARE(d.array_matrix_Tasten_TASwitch.at(4, 201, 0), std::int16_t(0));
    // 1856 is the value an entry holds once the output it pointed to has been deleted.
    QCOMPARE(d.array_LedFeedback[3], std::int16_t(1856));
    // Output 0 was not affected.
    QCOMPARE(d.array_DezOutputName[200], QStringLiteral("Licht"));
    QCOMPARE(d.array_matrix_Tasten_TASwitch.at(4, 200, 0), std::int16_t(1));
}

// In contrast to a push-button, a bus coupler output keeps its name, colour, tag and relay flag.
// The restart value is reset and the links are removed.
void TestDecentralPage::busCouplerDeletionKeepsOutput()
{
    ProjectData &d = *m_d;
    // Channel 0 of bus coupler 100, as 100 * 8 = 800.
    const int out = 800;
    d.array_SwitchOutputName[out] = QStringLiteral("Pumpe");
    d.array_SwitchOutputColour[out] = rgbColour(1, 2, 3);
    d.array_SwitchOutputTag[out] = QStringLiteral("Keller");
    d.array_SwitchOutputRelayEco[out] = QStringLiteral("1");
    d.array_SwitchOutputRestart[out] = 1;
    d.array_matrix_Tasten_Switch.at(4, out, 0) = 1;
    // A second plane with a value other than 1 shows that the deletion clears more than the plane
    // that marks the link.
    d.array_matrix_Tasten_Switch.at(4, out, 1) = 7;
    d.array_matrix_Tasten_Switch.at(4, out + 1, 0) = 1;
    d.array_LedFeedback[3] = std::int16_t(out);
    deleteDezOutputLinks(d, DezKind::BusCoupler, 100, {0});
    QCOMPARE(d.array_SwitchOutputName[out], QStringLiteral("Pumpe"));
    QCOMPARE(d.array_SwitchOutputColour[out], rgbColour(1, 2, 3));
    QCOMPARE(d.array_SwitchOutputTag[out], QStringLiteral("Keller"));
    QCOMPARE(d.array_SwitchOutputRelayEco[out], QStringLiteral("1"));
    QCOMPARE(d.array_SwitchOutputRestart[out], std::int16_t(0));
    // Every plane and the readers go, as the question promised.
    QCOMPARE(d.array_matrix_Tasten_Switch.at(4, out, 0), std::int16_t(0));
    QCOMPARE(d.array_matrix_Tasten_Switch.at(4, out, 1), std::int16_t(0));
    QCOMPARE(d.array_LedFeedback[3], std::int16_t(1856));
    // The neighbouring channel 1 was not in the list, so its link has to survive.
    QCOMPARE(d.array_matrix_Tasten_Switch.at(4, out + 1, 0), std::int16_t(1));
}

void TestDecentralPage::questionBox()
{
    const platform::MessageRequest q = dezTechnologyQuestion();
    QCOMPARE(q.title, QStringLiteral("Technologie ändern"));
    QVERIFY(q.text.endsWith(QStringLiteral("wählen Sie \"Ja\".")));
    // Pins the blank line between the two paragraphs together with the words around it.
    QVERIFY(q.text.contains(QStringLiteral("(siehe eingeblendete Liste)!\r\n\r\nDer Vorgang")));
    QCOMPARE(q.buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(q.icon, platform::MsgIcon::Exclamation);
    // With Yes, No and Cancel, a 3 counted from one is Cancel, so pressing Enter deletes nothing.
    QCOMPARE(q.defaultButton, 3);
}

// A QCoreApplication is enough here, because nothing in these tests creates a widget. Adding one
// would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestDecentralPage)
#include "tst_decentralpage.moc"
