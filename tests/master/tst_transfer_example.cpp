// The example project under examples/: written by the program's own writer
// from a small installation whose Master is the simulated one on
// 127.0.0.1:5001, opened like any project and sent without a question.
//
// After a change of the project file's form, write it anew with
//   QOV_WRITE_EXAMPLE=1 ./tst_transfer_example
// and commit examples/Haus.qovnet.

#include "projectfile/opendispatch.h"
#include "core/projectdata.h"
#include "master/descriptor/generator.h"
#include "master/transfer.h"
#include "master/tst_transfer_support.h"
#include "platform/ansi.h"
#include "projectfile/projectfile.h"
#include "support/projectbuilder.h"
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

// The example's installation. Without timers: the builder writes their
// times in another form than the one the descriptor reads.
QByteArray exampleFile(ProjectData &pd)
{
    test::FixedRandom random(14);
    test::ProjectShape shape = test::ProjectShape::small();
    shape.timers = 0;
    test::buildProject(pd, shape, 14);
    pd.MasterAddress = QStringLiteral("127.0.0.1");
    pd.MasterIp = QStringLiteral("127.0.0.1");
    pd.MasterPort = 5001;
    pd.ProjectPath = QStringLiteral("Haus");
    pd.ProjectExtension = QStringLiteral(".qovnet");
    if (!generate_SetupFile_2(pd))
        return QByteArray();
    return platform::toAnsi(pd.ProjectFileText) + "\r\n";
}

// Line 5 of the header names the build that wrote the file; it changes with
// every commit and says nothing about the installation.
QByteArray withoutBuildLine(const QByteArray &file)
{
    QList<QByteArray> lines = file.split('\n');
    if (lines.size() > 4)
        lines[4] = "\r";
    return lines.join('\n');
}

}  // namespace

class TstTransferExample : public QObject {
    Q_OBJECT

private slots:
    void exampleIsWhatTheWriterWrites()
    {
        test::ScriptedPrompts prompts;
        test::TempSettings settings;
        ProjectData pd;
        const QByteArray written = exampleFile(pd);
        QVERIFY(!written.isEmpty());
        if (qEnvironmentVariableIsSet("QOV_WRITE_EXAMPLE"))
            QVERIFY(platform::writeFileAtomic(examplePath(), written).ok);
        QByteArray committed;
        QVERIFY2(platform::readBinaryFile(examplePath(), committed).ok, qPrintable(examplePath()));
        QCOMPARE(withoutBuildLine(committed), withoutBuildLine(written));
    }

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
