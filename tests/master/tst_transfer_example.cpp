// The example project under examples/ (built by tst_example) names the
// simulated Master on 127.0.0.1:5001; opened like any project it is sent
// without a question.

#include "projectfile/opendispatch.h"
#include "core/projectdata.h"
#include "master/descriptor/generator.h"
#include "master/transfer.h"
#include "master/tst_transfer_support.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace qov;

namespace {

QString examplePath()
{
    return QDir(QStringLiteral(QOV_TEST_DATA_DIR "/../../examples")).absoluteFilePath(QStringLiteral("Haus.qovnet"));
}

}  // namespace

class TstTransferExample : public QObject {
    Q_OBJECT

private slots:
    // Opened as the program opens it, the example names the simulated
    // Master and goes to it without a question or a warning.
    void exampleOpensAndSends()
    {
        test::ScriptedPrompts prompts;
        test::TempSettings settings;
        test::FastMasterLink fast;
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("Haus.qovnet"));
        QVERIFY(QFile::copy(examplePath(), copy));

        ProjectData pd;
        pd.ProjectPath = copy;
        QCOMPARE(open_file(pd), OpenResult::Loaded);
        QCOMPARE(pd.MasterAddress, QStringLiteral("127.0.0.1"));
        QCOMPARE(pd.MasterIp, QStringLiteral("127.0.0.1"));
        QCOMPARE(pd.MasterPort, 5001);
        QCOMPARE(int(pd.ProjectLoaded), 1);
        QCOMPARE(int(pd.ProjectModified), 0);

        test::SimMaster sim;
        QVERIFY(sim.start());
        pd.MasterPort = sim.port();
        descriptor::DescriptorGenerator generator(pd);
        test::RecordingView view;
        QCOMPARE(master::sendConfigurationToMaster(pd, generator, view), master::SendOutcome::Sent);
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(sim.requestCount(), 3);
        QCOMPARE(sim.upload(QStringLiteral("setuprestore")).first, QStringLiteral("Haus.qovnet"));
        QCOMPARE(sim.upload(QStringLiteral("descriptors")).first, QStringLiteral("Haus.XML"));
    }
};

QTEST_GUILESS_MAIN(TstTransferExample)
#include "tst_transfer_example.moc"
