// A window goes on painting while a request waits for the Master: a window
// that asks for a new frame in every pass of the event loop the road makes
// paints it in that same pass, and so at least every 100 ms of the wait,
// counted as the frames it paints.

#include "core/projectdata.h"
#include "master/masterclient.h"
#include "master/requestbodies.h"
#include "support/pumpprobe.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QTest>
#include <QWidget>

using namespace qov;

namespace {

// Counts the frames it paints while a request runs.
class Animated final : public QWidget {
public:
    int framesDuringWait = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (master::isMasterRequestRunning())
            ++framesDuringWait;
    }
};

}  // namespace

class TstPaintWhileWaiting : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT

private slots:
    void init() { QVERIFY(startSimMasterTest()); }
    void cleanup() { endSimMasterTest(); }

    void framesComeAtLeastEveryTenthOfASecond_data()
    {
        QTest::addColumn<int>("stallMs");
        QTest::newRow("one second") << 1000;
        QTest::newRow("two seconds") << 2000;
    }
    void framesComeAtLeastEveryTenthOfASecond()
    {
        QFETCH(int, stallMs);
        constexpr int kFrameMs = 100;
        Animated window;
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        m_sim->setReplyDelay(stallMs);
        // A moving bar: each pass asks for a new frame.
        test::PumpProbe passes;
        passes.setOnPass([&window] { window.update(); });
        passes.start();
        QVERIFY(master::sendMasterRequest(*m_data, QStringLiteral("/control"),
                                          master::SoapRequestFrame(QStringLiteral("getDeviceStateList"), {}),
                                          QStringLiteral("soap"), QStringLiteral("getDeviceStateList")));
        passes.stop();
        QCOMPARE(m_data->TcpAbortFlag, std::int16_t(0));
        const QString counts =
            QStringLiteral("%1 frames in %2 passes").arg(window.framesDuringWait).arg(passes.passes());
        // Every pass paints the frame it asked for.
        QVERIFY2(window.framesDuringWait >= passes.passes() - 1, qPrintable(counts));
        // The Master held the request at least the stall: that many tenths
        // of a second, each with its frame.
        QVERIFY2(window.framesDuringWait >= stallMs / kFrameMs, qPrintable(counts));
    }
};

QTEST_MAIN(TstPaintWhileWaiting)
#include "tst_paintwhilewaiting.moc"
