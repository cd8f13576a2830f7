// Every window the program registers, while a request to the Master waits:
// clicks on each of its controls and keys, given through the window system
// as the installer gives them, reach no widget, neither during the wait nor
// afterwards, and start no further request. The controls a test window
// keeps live during its requests are left out here: they act during the
// wait, which the test windows' own tests show.

#include "app/programwindows.h"
#include "core/projectdata.h"
#include "core/ui/windowcommands.h"
#include "master/masterclient.h"
#include "master/requestbodies.h"
#include "master/ui/livecontrols.h"
#include "onscreen.h"
#include "openwindows.h"
#include "support/projectbuilder.h"
#include "support/pumpprobe.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "support/windowsysteminput.h"

#include <QTest>

using namespace qov;

namespace {

// Long enough for the road to let the windows take what is queued.
constexpr int kReplyDelayMs = 150;

// A click on each control of the window that is shown and enabled, and the
// keys that press, confirm, cancel and move on, to a control that is not live.
int queueInputTo(QWidget *window)
{
    int queued = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!test::isControl(w) || !w->isVisible() || !w->isEnabled() || w->window() != window ||
            master::ui::takesInputDuringRequests(w))
            continue;
        test::queueClick(w);
        ++queued;
    }
    if (master::ui::takesInputDuringRequests(window->focusWidget()))
        window->setFocus();
    for (const int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab}) {
        test::queueKey(window, key, Qt::NoModifier, key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
        ++queued;
    }
    test::queueKey(window, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    return queued + 1;
}

}  // namespace

class TestInputWhileWaiting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void inputDuringAWaitReachesNothing_data();
    void inputDuringAWaitReachesNothing();

private:
    std::unique_ptr<test::CancellingPrompts> m_prompts;
    std::unique_ptr<test::SimMasterSession> m_master;
};

void TestInputWhileWaiting::initTestCase()
{
    m_prompts = std::make_unique<test::CancellingPrompts>();
    test::buildProject(projectData(), test::ProjectShape::largeEditor(), 56);
    m_master = std::make_unique<test::SimMasterSession>(projectData());
    QVERIFY(m_master->started());
    app::registerProgramWindows();
}

void TestInputWhileWaiting::cleanupTestCase()
{
    m_master.reset();
    m_prompts.reset();
    ui::clearRegisteredWindows();
}

void TestInputWhileWaiting::inputDuringAWaitReachesNothing_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = ui::registeredWindowNames();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestInputWhileWaiting::inputDuringAWaitReachesNothing()
{
    QFETCH(QString, name);
    test::SimMaster &sim = m_master->sim();
    QStringList faults;
    const QStringList opened = test::openAndLook(name, [&](QWidget *window) {
        const QString where = window->objectName() + QStringLiteral(": ");
        // What arrives is counted and kept from acting, so no window
        // opens or closes because of it.
        test::InputWitness witness(true);
        test::PumpProbe probe;
        int queued = 0;
        probe.setOnPass([&] {
            if (queued > 0 || !master::isMasterRequestRunning())
                return;
            witness.watch(true);
            queued = queueInputTo(window);
        });
        sim.setReplyDelay(kReplyDelayMs);
        const int before = sim.requestCount();
        probe.start();
        const bool ran = master::sendMasterRequest(projectData(), QStringLiteral("/control"),
                                                   master::SoapRequestFrame(QStringLiteral("getDeviceStateList"), {}),
                                                   QStringLiteral("soap"), QStringLiteral("getDeviceStateList"));
        probe.stop();
        sim.setReplyDelay(0);
        test::deliverQueuedInput();
        QCoreApplication::processEvents();
        if (!ran || queued == 0) {
            faults << where + QStringLiteral("no request waited with the window open");
            return;
        }
        if (witness.arrived() != 0)
            faults << where + QStringLiteral("%1 input events arrived").arg(witness.arrived());
        if (sim.requestCount() != before + 1)
            faults << where + QStringLiteral("%1 requests").arg(sim.requestCount() - before);

        // The same input reaches the window when nothing waits.
        test::InputWitness unhindered(true);
        unhindered.watch(true);
        queueInputTo(window);
        test::deliverQueuedInput();
        if (unhindered.arrived() == 0)
            faults << where + QStringLiteral("the queued input reaches nothing even without a wait");
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(!opened.isEmpty() || name == QLatin1String("Drucken"), "no window opened");
}

QTEST_MAIN(TestInputWhileWaiting)
#include "tst_inputwhilewaiting.moc"
