/*
 * Checks saving from the input window by calling its save functions directly, with scripted file
 * dialogs and message boxes and real files in a temporary folder. Each test queues the replies
 * first, then calls the function and looks at the result, the project's path, extension and
 * modified flag, and the recorded prompts. A failed or cancelled save must return false and leave
 * the project marked as modified.
 */
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/inputwindowsteps.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;

class TestInputWindowSave : public QObject {
    Q_OBJECT
private slots:
    void init();
    void chosenName_data();
    void chosenName();
    void saveAsRefusesReadOnlyFile();
    void readOnlyRefused();
    void saveAsCancelled();

private:
    // Replaced by init() before each test and data row, so a path or flag set in one does not
    // carry over.
    std::unique_ptr<ProjectData> m_pd;
};

void TestInputWindowSave::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
}

void TestInputWindowSave::chosenName_data()
{
    QTest::addColumn<QString>("previousExtension");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("extension");
    QTest::newRow("old extension") << ".qovnet" << "Haus.qov" << "Haus" << ".qov";
    QTest::newRow("new extension") << ".qov" << "Haus.qovnet" << "Haus" << ".qovnet";
    // The path is stored without its extension, and the two are joined for the file. "Haus" after
    // ".qov" is therefore written as "Haus.qov".
    QTest::newRow("no extension keeps the previous one") << ".qov" << "Haus" << "Haus" << ".qov";
    // Only the project's own extensions are split off. ".txt" stays part of the name, giving
    // "Haus.txt.qovnet" on disk.
    QTest::newRow("other extension kept whole") << ".qovnet" << "Haus.txt" << "Haus.txt" << ".qovnet";
}

// The input window's save-as is the main window's road: the same name rule
// and the file written under it.
void TestInputWindowSave::chosenName()
{
    QFETCH(QString, previousExtension);
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QFETCH(QString, extension);
    // Has to exist before the save is called, since it supplies the dialog's reply.
    test::ScriptedPrompts prompts;
    QTemporaryDir dir;
    m_pd->ProjectExtension = previousExtension;
    m_pd->ProjectModified = 1;
    prompts.queueSaveFile(dir.filePath(chosen));
    QVERIFY(SaveAsFromInputWindow(*m_pd));
    QCOMPARE(m_pd->ProjectPath, dir.filePath(path));
    QCOMPARE(m_pd->ProjectExtension, extension);
    QVERIFY(QFileInfo::exists(dir.filePath(path + extension)));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
}

// A read-only file is refused as the main window refuses it, and the
// dialog asks again; it starts in an existing default folder, else in the
// home folder, never in "/".
void TestInputWindowSave::saveAsRefusesReadOnlyFile()
{
    test::ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("Alt.qovnet"));
    {
        // The inner scope closes the file before its permissions are changed.
        QFile file(locked);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    m_pd->DefaultFolder = dir.path();
    // Replies in the order they are used: the locked file, Ok on the refusal, then an empty name.
    // The last one cancels the repeated dialog; without it the save would have no way out.
    prompts.queueSaveFile(locked);
    prompts.queueAnswer(platform::MsgAnswer::Ok);
    prompts.queueSaveFile(QString());
    QVERIFY(!SaveAsFromInputWindow(*m_pd));
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().text.contains(QStringLiteral("schreibgeschützt")));
    QCOMPARE(prompts.fileRequests().value(0).directory, dir.path());

    // Not an existing folder here, so the dialog has to fall back to the home folder.
    m_pd->DefaultFolder = QStringLiteral("C:");
    prompts.queueSaveFile(QString());
    QVERIFY(!SaveAsFromInputWindow(*m_pd));
    // Requests accumulate in the same prompts object, so the newest is taken rather than the
    // first.
    QCOMPARE(prompts.fileRequests().last().directory, QDir::homePath());
}

// A project marked read-only is refused with one message, and the modified flag stays set because
// nothing was saved.
void TestInputWindowSave::readOnlyRefused()
{
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(platform::MsgAnswer::Ok);
    m_pd->ProjectReadOnly = 1;
    m_pd->ProjectModified = 1;
    QVERIFY(!SaveFromInputWindow(*m_pd));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().title, QStringLiteral("Achtung"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

// An empty file name means the dialog was cancelled. Neither the old path nor the modified flag
// may change.
void TestInputWindowSave::saveAsCancelled()
{
    test::ScriptedPrompts prompts;
    prompts.queueSaveFile(QString());
    m_pd->ProjectPath = QStringLiteral("/p/Alt");
    m_pd->ProjectModified = 1;
    QVERIFY(!SaveAsFromInputWindow(*m_pd));
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("/p/Alt"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
}

QTEST_GUILESS_MAIN(TestInputWindowSave)
#include "tst_inputwindowsave.moc"
