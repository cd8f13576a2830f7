/*
 * Runs saveDescriptorXml once per table row and checks that its return value agrees with whether
 * the file exists afterwards. Each row varies the first camera's active flag and password and the
 * installer's answer. Answers and the target path are queued before the call, because the save
 * takes them from the scripted prompts while it runs.
 */
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "master/transfer.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qov;

// The saved copy of the descriptor holds the cameras' passwords in clear
// text: the installer is warned before it lands on disk.
class TestDescriptorSave : public QObject {
    Q_OBJECT
private slots:
    void warnsBeforeSavingCameraPasswords_data();
    void warnsBeforeSavingCameraPasswords();
};

void TestDescriptorSave::warnsBeforeSavingCameraPasswords_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("warned");
    // The answer is kept as a plain int and cast back in the test. Rows without a warning carry 0,
    // which is not used.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no camera") << "0" << "" << false << 0 << true;
    QTest::newRow("inactive camera with password") << "0" << "geheim" << false << 0 << true;
    QTest::newRow("active camera, confirmed") << "1" << "geheim" << true << int(platform::MsgAnswer::Ok) << true;
    QTest::newRow("active camera, cancelled") << "1" << "geheim" << true << int(platform::MsgAnswer::Cancel) << false;
}

void TestDescriptorSave::warnsBeforeSavingCameraPasswords()
{
    QFETCH(QString, active);
    QFETCH(QString, password);
    QFETCH(bool, warned);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    test::ScriptedPrompts prompts;
    test::TempSettings settings;
    QTemporaryDir dir;
    auto data = std::make_unique<ProjectData>();
    ResetProjectData(*data);
    data->DefaultFolder = dir.path();
    data->array_CamActive[0] = active;
    data->array_CamPassword[0] = password;
    data->DescriptorXmlText = QByteArray("<controlDescriptor/>\r\n");
    const QString path = dir.filePath(QStringLiteral("MASTER-XML.xml"));
    if (warned)
        prompts.queueAnswer(platform::MsgAnswer(answer));
    // When the installer cancels, no path is queued, as the save has to end before a file is asked
    // for.
    if (saved)
        prompts.queueSaveFile(path);
    const bool result = master::saveDescriptorXml(*data);
    QCOMPARE(result, saved);
    QCOMPARE(QFile::exists(path), saved);
    // An answer left over would mean that the expected warning did not come.
    QCOMPARE(prompts.pendingAnswers(), 0);
    if (warned) {
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Achtung"));
        QVERIFY(prompts.shown().first().text.contains(QStringLiteral("Passwörter der Kameras")));
        // The warning names the risk but must not show the password itself. The check makes sense
        // only for a password that isn't empty, since each text contains the empty string; both
        // warned rows have one.
        QVERIFY(!prompts.shown().first().text.contains(password));
    }
}

QTEST_GUILESS_MAIN(TestDescriptorSave)
#include "tst_descriptorsave.moc"
