// What the installer does while a request waits for the Master, given as
// the window system gives it, against the weather display: clicks, keys and
// drops are dropped, never run afterwards; a close, by the close box or by
// code, takes effect once the request is over; a delete posted meanwhile
// waits until the request has returned to the slot that made it. A box that
// code opens inside the wait is answered and closed as any other.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "master/masterclient.h"
#include "support/controls.h"
#include "support/pumpprobe.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "support/windowsysteminput.h"
#include "weather/ui/wetterdisplay.h"

#include <QDialog>
#include <QLabel>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <qpa/qplatformdrag.h>
#include <QTest>
#include <functional>
#include <memory>

using namespace qov;
using qov::test::child;
using qov::weather::ui::Wetterdisplay;

namespace {

// Long enough for the road to let the windows take what is queued.
constexpr int kReplyDelayMs = 300;

enum class CloseBy { Nobody, WindowManager, Code };

// A field that takes drops of text and counts what reaches it.
class DropField final : public QLabel {
public:
    DropField() { setAcceptDrops(true); }
    int arrived = 0;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        ++arrived;
        event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        ++arrived;
        event->acceptProposedAction();
    }
};

}  // namespace

Q_DECLARE_METATYPE(CloseBy)

class TestRequestWait : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void queuedInputStartsAQuery_data();
    void queuedInputStartsAQuery();
    void inputDuringAWaitIsDropped_data();
    void inputDuringAWaitIsDropped();
    void deleteDuringAWaitWaitsForTheReturn();
    void dropDuringAWaitIsRefused();
    void boxOpenedDuringAWaitIsAnswered_data();
    void boxOpenedDuringAWaitIsAnswered();

private:
    // Clicks the query button and runs `during` once in the first pass of
    // the event loop while the query's request waits; true when the window
    // stayed open in every pass of that wait.
    bool queryWith(Wetterdisplay &w, const std::function<void()> &during)
    {
        test::PumpProbe probe;
        bool done = false;
        bool openThroughout = true;
        probe.setOnPass([&] {
            if (!master::isMasterRequestRunning())
                return;
            if (!done) {
                done = true;
                during();
            }
            openThroughout = openThroughout && w.isVisible();
        });
        probe.start();
        test::runFromTheEventLoop(
            [&] { QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command10")), Qt::LeftButton); });
        probe.stop();
        return done && openThroughout;
    }
};

void TestRequestWait::init()
{
    QVERIFY(startSimMasterTest());
    ResetProjectData(*m_data);
    test::pointAtSimMaster(*m_data, *m_sim);
    m_sim->setReplyDelay(kReplyDelayMs);
}

void TestRequestWait::cleanup() { endSimMasterTest(); }

// The input the other tests queue does reach the window when nothing
// waits.
void TestRequestWait::queuedInputStartsAQuery_data()
{
    QTest::addColumn<bool>("key");
    QTest::newRow("a click") << false;
    QTest::newRow("the space key") << true;
}
void TestRequestWait::queuedInputStartsAQuery()
{
    QFETCH(bool, key);
    Wetterdisplay w(*m_data);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *button = child<QPushButton>(w, QStringLiteral("Command10"));
    button->setFocus();
    if (key)
        test::queueKey(&w, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    else
        test::queueClick(button);
    test::deliverQueuedInput();
    QCOMPARE(m_sim->requestCount(), 1);
    QVERIFY(child<QLabel>(w, QStringLiteral("Label24_0"))->isVisible());
}

void TestRequestWait::inputDuringAWaitIsDropped_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("keys");
    QTest::addColumn<CloseBy>("closeBy");
    QTest::newRow("three clicks on the query button") << 3 << false << CloseBy::Nobody;
    QTest::newRow("keys to the query button") << 0 << true << CloseBy::Nobody;
    QTest::newRow("three clicks, then the close box") << 3 << false << CloseBy::WindowManager;
    QTest::newRow("the close box") << 0 << false << CloseBy::WindowManager;
    QTest::newRow("a close asked by code") << 0 << false << CloseBy::Code;
}

// The query ends as it would have without the input: none of it reaches a
// control, no further request starts, the values are shown on the window,
// and a close that was asked for is carried out once, after the query.
void TestRequestWait::inputDuringAWaitIsDropped()
{
    QFETCH(int, clicks);
    QFETCH(bool, keys);
    QFETCH(CloseBy, closeBy);
    Wetterdisplay w(*m_data);
    int finished = 0;
    connect(&w, &QDialog::finished, this, [&finished] { ++finished; });
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *button = child<QPushButton>(w, QStringLiteral("Command10"));
    button->setFocus();
    test::InputWitness witness(false);
    const bool openThroughout = queryWith(w, [&] {
        witness.watch(true);
        for (int i = 0; i < clicks; ++i)
            test::queueClick(button);
        if (keys) {
            test::queueKey(&w, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            test::queueKey(&w, Qt::Key_W, Qt::AltModifier);
            test::queueKey(&w, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        }
        if (closeBy == CloseBy::WindowManager)
            test::queueClose(&w);
        else if (closeBy == CloseBy::Code)
            w.close();
    });
    QVERIFY(openThroughout);
    QCOMPARE(finished, 0);
    QVERIFY(child<QLabel>(w, QStringLiteral("Label24_0"))->isVisible());
    test::deliverQueuedInput();
    QCoreApplication::processEvents();

    QCOMPARE(witness.arrived(), 0);
    QCOMPARE(m_sim->requestCount(), 1);
    QCOMPARE(finished, closeBy == CloseBy::Nobody ? 0 : 1);
    QCOMPARE(w.isVisible(), closeBy == CloseBy::Nobody);
    QVERIFY(m_prompts->shown().isEmpty());
}

// A window deleted later from a pass of the wait outlives the query that
// its own slot runs, and goes once that slot has returned.
void TestRequestWait::deleteDuringAWaitWaitsForTheReturn()
{
    QPointer<Wetterdisplay> w = new Wetterdisplay(*m_data);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(queryWith(*w, [&] { w->deleteLater(); }));
    QVERIFY(w);
    QVERIFY(child<QLabel>(*w, QStringLiteral("Label24_0"))->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(m_sim->requestCount(), 1);
}

// A drag over the window and a drop onto a field that takes drops, given
// through the window system while a query waits: the field sees neither and
// the window system is told that nothing took the drop. Afterwards the same
// drop is taken.
void TestRequestWait::dropDuringAWaitIsRefused()
{
    Wetterdisplay w(*m_data);
    auto *field = new DropField;
    field->setParent(&w);
    field->setGeometry(0, 0, 80, 40);
    field->show();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QMimeData text;
    text.setText(QStringLiteral("12"));
    const QPoint at = field->mapTo(&w, QPoint(10, 10));
    auto drop = [&] {
        const QPlatformDragQtResponse drag = QWindowSystemInterface::handleDrag(
            w.windowHandle(), &text, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier);
        const QPlatformDropQtResponse dropped = QWindowSystemInterface::handleDrop(
            w.windowHandle(), &text, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier);
        return drag.isAccepted() || dropped.isAccepted();
    };
    bool taken = true;
    QVERIFY(queryWith(w, [&] { taken = drop(); }));
    QVERIFY(!taken);
    QCOMPARE(field->arrived, 0);
    QVERIFY(drop());
    QCOMPARE(field->arrived, 2);
}

void TestRequestWait::boxOpenedDuringAWaitIsAnswered_data()
{
    QTest::addColumn<CloseBy>("closeBy");
    QTest::addColumn<int>("result");
    QTest::newRow("its button") << CloseBy::Nobody << int(QDialog::Accepted);
    QTest::newRow("its close box") << CloseBy::WindowManager << int(QDialog::Rejected);
    QTest::newRow("a close by code") << CloseBy::Code << int(QDialog::Rejected);
}

// No road opens a box while a request waits, but should code in a pass of
// the wait open one, the installer can answer and close it as usual.
void TestRequestWait::boxOpenedDuringAWaitIsAnswered()
{
    QFETCH(CloseBy, closeBy);
    QFETCH(int, result);
    constexpr int kGivenUp = 7;
    Wetterdisplay w(*m_data);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int answer = -1;
    QVERIFY(queryWith(w, [&] {
        QDialog box(&w);
        auto *ok = new QPushButton(QStringLiteral("OK"), &box);
        connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
        QTimer::singleShot(100, &box, [&] {
            if (closeBy == CloseBy::Nobody)
                test::queueClick(ok);
            else if (closeBy == CloseBy::WindowManager)
                test::queueClose(&box);
            else
                box.close();
        });
        // Ends the box should nothing else, so a fault fails rather than
        // hangs; hidden, as a close or done() would be held.
        bool givenUp = false;
        QTimer::singleShot(5000, &box, [&] {
            givenUp = true;
            box.hide();
        });
        answer = box.exec();
        if (givenUp)
            answer = kGivenUp;
    }));
    QCOMPARE(answer, result);
    QCOMPARE(m_sim->requestCount(), 1);
}

QTEST_MAIN(TestRequestWait)
#include "tst_requestwait.moc"
