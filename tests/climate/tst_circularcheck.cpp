// The circular-reference check of the logic modules: which feedback of a
// module onto its own inputs it reports, in which words, and that a run
// over all modules examines only active ones and says "Keine
// Zirkelbezüge gefunden" only when asked to.

#include "climate/circularcheck.h"
#include "core/matrix.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::climate;
using platform::MsgAnswer;

namespace {

// Closes the expected message of message(). It starts with the closing » because the findings in
// the table break off right after the output's name: "«Switch o05-2" plus this text gives "«Switch
// o05-2» auf Eingang verknüpft! ...".
const QString kRemedy =
    QStringLiteral("» auf Eingang verknüpft! Abhilfe: Wartezeit konfigurieren oder Zirkelbezug auflösen.");

}  // namespace

class TestCircularCheck : public QObject {
    Q_OBJECT
private slots:
    void init();

    void message_data();
    void message();
    void firstFindingWins();
    void runOverAllModules();

private:
    std::unique_ptr<ProjectData> m_d;
};

// QtTest calls this before each test function and again before each row of message_data(). The new
// project keeps the links and waits that one row sets out of the next row.
void TestCircularCheck::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

void TestCircularCheck::message_data()
{
    QTest::addColumn<int>("module");
    // The stored text is one less than the number of inputs in use: "0" stands for one input, "2"
    // for three.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("times");  // rise wait, fall wait, repeat 1
    QTest::addColumn<QString>("matrix");
    // Picks the matrix row of the module, 2 * module + result. Module 3 thus owns row 6 for result
    // «1» and row 7 for result «0».
    QTest::addColumn<int>("result");  // 0 «1», 1 «0»
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("plane");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("finding");  // empty: no message

    const QStringList none = {QStringLiteral("nicht warten"), QStringLiteral("nicht warten"),
                              QStringLiteral("nicht wiederholen")};
    // Code 42 is switch output 5 * 8 + 2, shown as o05-2. The two "0" entries belong to inputs
    // that are not in use while the count is "0".
    const QStringList one = {QStringLiteral("42"), QStringLiteral("0"), QStringLiteral("0")};
    QTest::newRow("result 1 switches input 1")
        << 3 << QStringLiteral("0") << one << none << QStringLiteral("Switch") << 0 << 42 << 0 << 1
        << QStringLiteral("«Wenn 1, dann ...», «Switch o05-2");
    QTest::newRow("result 0 switches input 1")
        << 0 << QStringLiteral("0") << QStringList{QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0")}
        << none << QStringLiteral("Switch") << 1 << 8 << 0 << 1 << QStringLiteral("«Wenn 0, dann ...», «Switch o01-0");
    // The wait is set on the rise side while the link sits in the «0» row. No message is expected,
    // so a wait on either result is enough, even one on the result that does not feed back.
    QTest::newRow("a wait on result 1 alone allows it")
        << 3 << QStringLiteral("0") << one
        << QStringList{QStringLiteral("00.00.01"), QStringLiteral("nicht warten"), QStringLiteral("nicht wiederholen")}
        << QStringLiteral("Switch") << 1 << 42 << 0 << 1 << QString();
    // The mirror of the row above: the wait is on the fall side, the link in the «1» row.
    QTest::newRow("a wait on result 0 alone allows it")
        << 3 << QStringLiteral("0") << one
        << QStringList{QStringLiteral("nicht warten"), QStringLiteral("00.00.01"), QStringLiteral("nicht wiederholen")}
        << QStringLiteral("Switch") << 0 << 42 << 0 << 1 << QString();
    QTest::newRow("a repeat plays no part")
        << 3 << QStringLiteral("0") << one
        << QStringList{QStringLiteral("nicht warten"), QStringLiteral("nicht warten"), QStringLiteral("00.00.10")}
        << QStringLiteral("Switch") << 0 << 42 << 0 << 1 << QStringLiteral("«Wenn 1, dann ...», «Switch o05-2");
    // Same output and same value as the first case but in plane 1, which for a switch does not
    // count as switching the output.
    QTest::newRow("a parameter plane is no action")
        << 3 << QStringLiteral("0") << one << none << QStringLiteral("Switch") << 0 << 42 << 1 << 1 << QString();
    // Input 2 holds 42, yet count "0" leaves it out of use. The next row raises only the count to
    // "1" and the same link is reported.
    QTest::newRow("input 2 unused with 1 input")
        << 5 << QStringLiteral("0") << QStringList{QStringLiteral("0"), QStringLiteral("42"), QStringLiteral("0")}
        << none << QStringLiteral("Switch") << 0 << 42 << 0 << 1 << QString();
    QTest::newRow("input 2 in use with 2 inputs")
        << 5 << QStringLiteral("1") << QStringList{QStringLiteral("0"), QStringLiteral("42"), QStringLiteral("0")}
        << none << QStringLiteral("Switch") << 0 << 42 << 0 << 1 << QStringLiteral("«Wenn 1, dann ...», «Switch o05-2");
    QTest::newRow("input 3 unused with 2 inputs")
        << 5 << QStringLiteral("1") << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("42")}
        << none << QStringLiteral("Switch") << 0 << 42 << 0 << 1 << QString();
    QTest::newRow("input 3 in use with 3 inputs")
        << 5 << QStringLiteral("2") << QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("42")}
        << none << QStringLiteral("Switch") << 1 << 42 << 0 << 1 << QStringLiteral("«Wenn 0, dann ...», «Switch o05-2");
    // Decentral codes start at 1344, so 1359 is target 15, and with two channels per address 15 =
    // 7 * 2 + 1 reads i007-1. The row also covers a value of 2 and a module whose matrix rows are
    // 62 and 63.
    QTest::newRow("a decentral output")
        << 31 << QStringLiteral("0") << QStringList{QStringLiteral("1359"), QStringLiteral("0"), QStringLiteral("0")}
        << none << QStringLiteral("TASwitch") << 0 << 15 << 0 << 2
        << QStringLiteral("«Wenn 1, dann ...», «Switch i007-1");
    // Dimmer codes start at 1024 with four channels per module: 1029 is target 5 = 1 * 4 + 1, or
    // d01-1. A value in plane 0 alone brings no message; the two rows below put theirs in plane 2
    // and do.
    QTest::newRow("dimmer level 0 changes nothing")
        << 2 << QStringLiteral("0") << QStringList{QStringLiteral("1029"), QStringLiteral("0"), QStringLiteral("0")}
        << none << QStringLiteral("Dimmer") << 0 << 5 << 0 << 1 << QString();
    QTest::newRow("dimmer off")
        << 2 << QStringLiteral("0") << QStringList{QStringLiteral("1029"), QStringLiteral("0"), QStringLiteral("0")}
        << none << QStringLiteral("Dimmer") << 1 << 5 << 2 << 1 << QStringLiteral("«Wenn 0, dann ...», «Dimmer d01-1");
    QTest::newRow("dimmer brightness")
        << 2 << QStringLiteral("0") << QStringList{QStringLiteral("1151"), QStringLiteral("0"), QStringLiteral("0")}
        << none << QStringLiteral("Dimmer") << 0 << 127 << 2 << 60
        << QStringLiteral("«Wenn 1, dann ...», «Dimmer d31-3");
    // The link goes to target 0, which is what "x" would hit if an unreadable text were taken as
    // code 0. No message is expected, so such an input has to drop out of the comparison.
    QTest::newRow("an input that is no number")
        << 3 << QStringLiteral("0") << QStringList{QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0")}
        << none << QStringLiteral("Switch") << 0 << 0 << 0 << 1 << QString();
    QTest::newRow("another output")
        << 3 << QStringLiteral("0") << one << none << QStringLiteral("Switch") << 0 << 43 << 0 << 1 << QString();
}

// Writes one table row into the project, adds a link in a row of another module and compares the
// whole message. That other row is the next module's first one; for module 31 it would be 2 * 31 +
// 2 = 64, past the limit of 64 used here, so row 0 takes its place.
void TestCircularCheck::message()
{
    QFETCH(int, module);
    QFETCH(QString, count);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, times);
    QFETCH(QString, matrix);
    QFETCH(int, result);
    QFETCH(int, target);
    QFETCH(int, plane);
    QFETCH(int, value);
    QFETCH(QString, finding);

    m_d->array_LogicInputCount[module] = count;
    m_d->array_LogicInput0[module] = inputs[0];
    m_d->array_LogicInput1[module] = inputs[1];
    m_d->array_LogicInput2[module] = inputs[2];
    m_d->array_LogicRiseDelay[module] = times[0];
    m_d->array_LogicFallDelay[module] = times[1];
    m_d->array_LogicRepeat1[module] = times[2];
    m_d->matrix(u"Logic", matrix)->at(2 * module + result, target, plane) = std::int16_t(value);
    // The same action of a neighbour's row is not this module's.
    m_d->array_matrix_Logic_Switch.at(2 * module + 2 < 64 ? 2 * module + 2 : 0, 0, 0) = 1;

    const std::optional<QString> message = circularReferenceMessage(*m_d, module);
    if (finding.isEmpty()) {
        // value_or() lets a failed check print the message that came unasked without reading an
        // empty optional when the check passes.
        QVERIFY2(!message, qPrintable(message.value_or(QString())));
        return;
    }
    // On failure QVERIFY leaves the function, which is what makes reading *message in the next
    // statement valid.
    QVERIFY(message);
    // The module number is padded to two digits, so module 3 reads L03. The finding is joined on
    // after arg() has run and is not searched for place markers.
    QCOMPARE(*message, QStringLiteral("Logikmodul L%1: Zirkelbezug!\r\n\r\n").arg(module, 2, 10, QLatin1Char('0')) +
                           finding + kRemedy);
}

// Sets a feedback on all three inputs of module 1 and takes them away one by one. The message
// names the link of input 3 first, then that of input 2, and that of input 1 when nothing else is
// left.
void TestCircularCheck::firstFindingWins()
{
    // Input 1 a dimmer channel, input 2 a decentral output, input 3 REG o00-3.
    m_d->array_LogicInputCount[1] = QStringLiteral("2");
    m_d->array_LogicInput0[1] = QStringLiteral("1024");
    m_d->array_LogicInput1[1] = QStringLiteral("1344");
    m_d->array_LogicInput2[1] = QStringLiteral("3");
    // Module 1 owns rows 2 and 3: the dimmer link lies in its «1» row, the other two in its «0»
    // row. The findings below therefore differ in the result they name as well as in the output.
    m_d->array_matrix_Logic_Dimmer.at(2, 0, 2) = 1;
    m_d->array_matrix_Logic_TASwitch.at(3, 0, 0) = 1;
    m_d->array_matrix_Logic_Switch.at(3, 3, 0) = 1;
    QVERIFY(circularReferenceMessage(*m_d, 1)->contains(QStringLiteral("«Wenn 0, dann ...», «Switch o00-3»")));
    m_d->array_matrix_Logic_Switch.at(3, 3, 0) = 0;
    QVERIFY(circularReferenceMessage(*m_d, 1)->contains(QStringLiteral("«Wenn 0, dann ...», «Switch i000-0»")));
    m_d->array_matrix_Logic_TASwitch.at(3, 0, 0) = 0;
    QVERIFY(circularReferenceMessage(*m_d, 1)->contains(QStringLiteral("«Wenn 1, dann ...», «Dimmer d00-0»")));
    // Row «1» before row «0» on the same output.
    m_d->array_matrix_Logic_Dimmer.at(3, 0, 2) = 80;
    QVERIFY(circularReferenceMessage(*m_d, 1)->contains(QStringLiteral("«Wenn 1, dann")));
}

void TestCircularCheck::runOverAllModules()
{
    // Takes the place of the message boxes: it hands out the queued answers and keeps what was
    // shown. An answer has to be queued before the call that brings up its box.
    test::ScriptedPrompts prompts;
    // Module 3 feeds back but is inactive: never examined.
    m_d->array_LogicInput0[3] = QStringLiteral("42");
    // Row 6 is module 3's «1» row and target 42 its own first input, so this would be reported if
    // the module were active.
    m_d->array_matrix_Logic_Switch.at(6, 42, 0) = 1;
    m_d->array_LogicActive[0] = QStringLiteral("1");
    prompts.queueAnswer(MsgAnswer::Ok);
    QVERIFY(!checkAllCircularReferences(*m_d, true));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown()[0].text, QStringLiteral("Keine Zirkelbezüge gefunden"));
    QCOMPARE(prompts.shown()[0].title, QStringLiteral("Information"));
    QCOMPARE(prompts.shown()[0].icon, platform::MsgIcon::Information);
    // Forgets the closing note, so that the emptiness check below sees just what the second run
    // shows.
    prompts.clear();
    QVERIFY(!checkAllCircularReferences(*m_d, false));
    QVERIFY(prompts.shown().isEmpty());

    // Two active modules feeding back: one message each, in order, and no
    // closing note.
    m_d->array_LogicActive[3] = QStringLiteral("1");
    m_d->array_LogicActive[7] = QStringLiteral("1");
    m_d->array_LogicInput0[7] = QStringLiteral("1");
    // Row 15 = 2 * 7 + 1 is module 7's «0» row. The value 4 shows that a switch link need not hold
    // 1 to count.
    m_d->array_matrix_Logic_Switch.at(15, 1, 0) = 4;
    prompts.queueAnswer(MsgAnswer::Ok);
    prompts.queueAnswer(MsgAnswer::Ok);
    // The return value says whether a feedback was found. Two answers are queued for two boxes, so
    // the size check of 2 also rules out a closing note after them.
    QVERIFY(checkAllCircularReferences(*m_d, true));
    QCOMPARE(prompts.shown().size(), 2);
    QVERIFY(prompts.shown()[0].text.startsWith(QStringLiteral("Logikmodul L03: Zirkelbezug!")));
    QVERIFY(prompts.shown()[1].text.startsWith(QStringLiteral("Logikmodul L07: Zirkelbezug!")));
    QCOMPARE(prompts.shown()[1].title, QStringLiteral("FEHLER ZIRKELBEZUG"));
    QCOMPARE(prompts.shown()[1].icon, platform::MsgIcon::Critical);
}

// Runs on a QCoreApplication without widgets; the message boxes of the run are replaced by
// ScriptedPrompts.
QTEST_GUILESS_MAIN(TestCircularCheck)
#include "tst_circularcheck.moc"
