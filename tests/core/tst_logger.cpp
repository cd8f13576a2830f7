/*
 * Runs CLogger against temporary folders to check when it writes, what its lines look like, when a
 * large log.txt is moved aside and which levels also open a message box. The tests that expect
 * output create log.txt first, since the logger stays closed without it. Each logger lives in its
 * own block, because the closing line is written when it is destroyed and the file can be checked
 * only after that. The text held by MessageText outlives a single test, so init() empties it
 * before each test and data row.
 */
#include "core/errors.h"
#include "core/logger.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qov;
using namespace qov::platform;

namespace {

// Creates the file, or truncates an existing one, and fills it with the given number of bytes; 0
// leaves an empty file. A failing QVERIFY normally returns from this helper alone, so the test is
// marked as failed but its remaining lines still run.
void writeBytes(const QString &path, qint64 size)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write(QByteArray(size, 'x')) == size);
}

}  // namespace

class TestLogger : public QObject {
    Q_OBJECT
private slots:
    void init();
    void noLogFileMeansNoLog();
    void writesLinesWhenFileExists();
    void rotation_data();
    void rotation();
    void showAndLogError_data();
    void showAndLogError();

private:
    // The expected log lines spell out this moment as 17.12.2026 08:30:00, so both have to change
    // together.
    QDateTime m_at = QDateTime(QDate(2026, 12, 17), QTime(8, 30, 0));
};

void TestLogger::init() { MessageText::setText(QString()); }

void TestLogger::noLogFileMeansNoLog()
{
    QTemporaryDir dir;
    {
        // The block ends the logger before the folder is listed, so a file created on closing
        // would be noticed too.
        CLogger logger(dir.path());
        QVERIFY(!logger.isOpen());
        logger.LogError(QStringLiteral("nothing"));
    }
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void TestLogger::writesLinesWhenFileExists()
{
    // Has to exist before the logger does, as the start line already carries the time.
    test::FixedClock clock(m_at);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    writeBytes(path, 0);
    {
        CLogger logger(dir.path());
        QVERIFY(logger.isOpen());
        logger.LogWarning(QStringLiteral("Küche & Bad"));
        // Level 9 has no name, yet the line is written, marked as Unknown.
        logger.Log(9, QStringLiteral("odd"));
    }
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // These two bytes are the byte order mark of UTF-16 little endian; the logger adds it to the
    // empty file.
    QVERIFY(raw.readAll().startsWith("\xFF\xFE"));
    QCOMPARE(test::readLogFile(path), QStringLiteral("17.12.2026 08:30:00 Info: Logger Start\r\n"
                                                     "17.12.2026 08:30:00 Warning: Küche & Bad\r\n"
                                                     "17.12.2026 08:30:00 Unknown: odd\r\n"
                                                     "17.12.2026 08:30:00 Info: Logger Close\r\n"));
}

void TestLogger::rotation_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("movedTo");
    // 1048576 is 1024 * 1024. The limit itself is still accepted and one byte more is not. An
    // empty movedTo stands for a file that stays in place.
    QTest::newRow("exactly the limit stays") << qint64(1048576) << QStringList() << QString();
    QTest::newRow("one byte more moves") << qint64(1048577) << QStringList() << "log1.txt";
    // The lowest free number wins, not the one after the highest: with log2.txt alone in the
    // folder the old log becomes log1.txt.
    QTest::newRow("gap is filled first") << qint64(1048577) << QStringList{"log2.txt"} << "log1.txt";
    QTest::newRow("next free number") << qint64(2000000) << QStringList{"log1.txt", "log2.txt"} << "log3.txt";
}

void TestLogger::rotation()
{
    QFETCH(qint64, size);
    QFETCH(QStringList, existing);
    QFETCH(QString, movedTo);
    QTemporaryDir dir;
    for (const QString &name : existing)
        writeBytes(dir.filePath(name), 1);
    writeBytes(dir.filePath(QStringLiteral("log.txt")), size);
    {
        CLogger logger(dir.path());
        QVERIFY(logger.isOpen());
    }
    const qint64 after = QFileInfo(dir.filePath(QStringLiteral("log.txt"))).size();
    if (movedTo.isEmpty()) {
        QVERIFY(after > size);  // appended to in place
    } else {
        // The moved file has exactly its old size, so it is moved before the start line is
        // written.
        QCOMPARE(QFileInfo(dir.filePath(movedTo)).size(), size);
        QVERIFY(after < 1000);  // a fresh log with just start and close
        const QString log = test::readLogFile(dir.filePath(QStringLiteral("log.txt")));
        QVERIFY(log.startsWith(QStringLiteral("17.12.2026")) || log.contains(QStringLiteral("Logger Start")));
    }
}

void TestLogger::showAndLogError_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("advice");
    QTest::addColumn<QString>("levelName");
    QTest::newRow("error") << 1 << true << true << "Error";
    QTest::newRow("warning") << 2 << true << true << "Warning";
    QTest::newRow("info") << 3 << true << false << "Info";
    QTest::newRow("debug") << 4 << false << false << "Debug";
    QTest::newRow("unknown") << 0 << false << false << "Unknown";
}

void TestLogger::showAndLogError()
{
    QFETCH(int, level);
    QFETCH(bool, box);
    QFETCH(bool, advice);
    QFETCH(QString, levelName);
    test::FixedClock clock(m_at);
    test::TempSettings settings;
    test::ScriptedPrompts prompts;
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("log.txt")), 0);
    MessageText::setText(QStringLiteral("alt\r\n"));
    {
        CLogger logger(dir.path());
        // Levels 1 to 3 open a box and need an answer; for 4 and 0 the count of shown boxes must
        // stay 0.
        if (box)
            prompts.queueAnswer(MsgAnswer::Ok);
        logger.ShowAndLogError(level, QovError(42, QStringLiteral("CArea"), QStringLiteral("Falscher Wert")));
    }
    QCOMPARE(prompts.shown().size(), box ? 1 : 0);
    if (box) {
        const MessageRequest &r = prompts.shown().first();
        QCOMPARE(r.title, levelName);
        QVERIFY(r.text.startsWith(QStringLiteral("42 - CArea - Falscher Wert")));
        QCOMPARE(r.text.contains(QStringLiteral("Nicht ohne Rücksprache mit dem Support auf die Anlage spielen!")), advice);
        // The new description is put in front of the text already there, on a line of its own.
        QCOMPARE(MessageText::text(), QStringLiteral("Falscher Wert\r\nalt\r\n"));
    } else {
        QCOMPARE(MessageText::text(), QStringLiteral("alt\r\n"));
    }
    const QString log = test::readLogFile(dir.filePath(QStringLiteral("log.txt")));
    // The line reaches the log at each of the levels, including those without a box.
    QVERIFY(log.contains(levelName + QStringLiteral(": 42 - CArea - Falscher Wert\r\n")));
    QVERIFY(!log.contains(QStringLiteral("abspeichern")));
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
