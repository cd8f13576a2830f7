/*
 * Checks the text and file layer for ANSI project files: conversion between QString and
 * single-byte text, splitting at CR LF, replacing a file as a whole, and the German texts for
 * system errors. The conversion, splitting and error-text tests are plain calls driven by rows of
 * data. The file tests work in a temporary folder of their own; most write an old file, try to
 * replace it and read it back to see which content survived. No test hands state to another.
 */
#include "platform/ansi.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace qov::platform;

// Qt Test runs the private slots as tests. A slot ending in _data runs first and fills the rows
// that its namesake fetches by column name.
class TestAnsi : public QObject {
    Q_OBJECT
private slots:
    void codec_data();
    void codec();
    void everyByteRoundTrips();
    void unmappableBecomesQuestionMark();
    void splitCrLf_data();
    void splitCrLf();
    void atomicWriteReplacesWholeFile();
    void pacedWriteReplacesWholeFile();
    void atomicWriteFailureKeepsOldFile();
    void readMissingFileReportsError();
    void failedWriteKeepsOldFileAndNamesCause_data();
    void failedWriteKeepsOldFileAndNamesCause();
    void errorTexts_data();
    void errorTexts();
};


void TestAnsi::codec_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Haus 1" << QByteArray("Haus 1");
    // The byte literal is split after \xFC because the "c" of "che" is itself a hex digit and
    // would be drawn into the escape.
    QTest::newRow("umlauts") << "Küche ÄÖÜß" << QByteArray("K\xFC" "che \xC4\xD6\xDC\xDF");
    // These characters have no place in Latin-1. The bytes 80, 84, 93 and 85 are their
    // Windows-1252 codes, so a plain Latin-1 conversion fails this row.
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ „x“ …") << QByteArray("\x80 \x84x\x93 \x85");
    QTest::newRow("degree") << "20°" << QByteArray("20\xB0");
    QTest::newRow("notes markers") << QString(QChar(253)) + QChar(250) << QByteArray("\xFD\xFA");
}

void TestAnsi::codec()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toAnsi(text), bytes);
    QCOMPARE(fromAnsi(bytes), text);
    QVERIFY(isAnsiRepresentable(text));
}

void TestAnsi::everyByteRoundTrips()
{
    // Covers also the zero byte and the few codes to which Windows-1252 assigns no character. The
    // round trip holds only if fromAnsi gives each byte a character of its own that toAnsi can
    // turn back.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(toAnsi(fromAnsi(all)), all);
}

void TestAnsi::unmappableBecomesQuestionMark()
{
    const QString text = QString::fromUtf8("a\u4E2Db");
    QVERIFY(!isAnsiRepresentable(text));
    QCOMPARE(toAnsi(text), QByteArray("a?b"));
}

void TestAnsi::splitCrLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("two lines") << "a\r\nb\r\n" << QStringList{"a", "b"};
    QTest::newRow("no final break") << "a\r\nb" << QStringList{"a", "b"};
    // A break is the pair CR LF. Of the two CRs before the LF the first stays in the line, and
    // just the second belongs to the break.
    QTest::newRow("lone CR is data") << "x\ry\r\r\nz\r\n" << QStringList{"x\ry\r", "z"};
    QTest::newRow("lone LF is data") << "x\ny\r\n" << QStringList{"x\ny"};
    QTest::newRow("empty lines kept") << "\r\n\r\na\r\n" << QStringList{"", "", "a"};
    // Empty text gives no line at all, not one empty line.
    QTest::newRow("empty text") << "" << QStringList();
}

void TestAnsi::splitCrLf()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(splitCrLfLines(text), lines);
}

void TestAnsi::atomicWriteReplacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qovnet"));
    // The first text is longer than the second (14 against 7 characters), so a tail left over from
    // it would show in the comparison.
    QVERIFY(writeAnsiFile(path, QStringLiteral("alt und lang\r\n")).ok);
    QVERIFY(writeAnsiFile(path, QStringLiteral("Bäder\r\n")).ok);
    QString back;
    QVERIFY(readAnsiFile(path, back).ok);
    QCOMPARE(back, QStringLiteral("Bäder\r\n"));
}

// A write paced a MiB at a time lands whole, every byte where it belongs,
// and until it has landed the old file stays as it was.
void TestAnsi::pacedWriteReplacesWholeFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qovnet"));
    QVERIFY(writeAnsiFile(path, QStringLiteral("alt")).ok);
    QByteArray bytes(5 * 1024 * 1024 / 2, Qt::Uninitialized);
    // Multiplying by 7 alone would repeat every 256 bytes and make all MiB pieces alike. The slow
    // second term tells them apart: byte 0 holds 0, byte 1048576 holds 255, so a piece landing in
    // the wrong place is noticed.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 4099);
    int paces = 0;
    bool oldKept = true;
    // The callback reads the target while the write is still going on. It collects the outcome in
    // oldKept because a failing QVERIFY in here would leave just the lambda, not the test.
    const FileResult r = writeFileAtomic(path, bytes, [&] {
        ++paces;
        QString back;
        oldKept = oldKept && readAnsiFile(path, back).ok && back == QLatin1String("alt");
    });
    QVERIFY(r.ok);
    // 2.5 MiB take several paces. Without this check oldKept could stay true because the callback
    // was never called.
    QVERIFY(paces > 1);
    QVERIFY(oldKept);
    QByteArray back;
    QVERIFY(readBinaryFile(path, back).ok);
    QVERIFY(back == bytes);
}

void TestAnsi::atomicWriteFailureKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qovnet"));
    QVERIFY(writeAnsiFile(path, QStringLiteral("bewahrt")).ok);
    // The new text cannot land (its folder is a file): the error is reported
    // and the existing project stays as it was.
    const FileResult r = writeAnsiFile(path + QStringLiteral("/neu.qovnet"), QStringLiteral("neu"));
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QString back;
    QVERIFY(readAnsiFile(path, back).ok);
    QCOMPARE(back, QStringLiteral("bewahrt"));
}

void TestAnsi::readMissingFileReportsError()
{
    QTemporaryDir dir;
    // The filled string shows that a failed read leaves the caller's text alone.
    QString text = QStringLiteral("unverändert");
    const FileResult r = readAnsiFile(dir.filePath(QStringLiteral("fehlt.qovnet")), text);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("Datei oder Ordner nicht gefunden"));
    QCOMPARE(text, QStringLiteral("unverändert"));
}

void TestAnsi::failedWriteKeepsOldFileAndNamesCause_data()
{
    QTest::addColumn<QString>("target");  // relative to a folder holding "alt.qovnet"
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("sizeLimit");  // 0: none
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("paced");  // 3 MiB a MiB at a time, else 64 KiB at once
    QTest::newRow("missing folder") << "fehlt/neu.qovnet" << false << 0 << "Datei oder Ordner nicht gefunden"
                                    << false;
    // A file standing where a folder is needed gets the same text as a missing folder.
    QTest::newRow("folder is a file") << "alt.qovnet/neu.qovnet" << false << 0 << "Datei oder Ordner nicht gefunden"
                                      << false;
    // Refused also when root runs the tests, who could write it.
    QTest::newRow("read-only file") << "alt.qovnet" << true << 0 << "Zugriff verweigert" << false;
    // The limit of 4096 bytes is far below the 64 KiB written without pacing, so this write cannot
    // complete.
    QTest::newRow("runs out of room") << "alt.qovnet" << false << 4096
                                      << "Die Datei ist für den Datenträger zu groß" << false;
    // After a MiB is already on the disk.
    QTest::newRow("runs out of room, paced") << "alt.qovnet" << false << 3 * 1024 * 1024 / 2
                                             << "Die Datei ist für den Datenträger zu groß" << true;
}

void TestAnsi::failedWriteKeepsOldFileAndNamesCause()
{
    QFETCH(QString, target);
    QFETCH(bool, readOnly);
    QFETCH(int, sizeLimit);
    QFETCH(QString, error);
    QFETCH(bool, paced);
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("alt.qovnet"));
    QVERIFY(writeAnsiFile(old, QStringLiteral("bewahrt")).ok);
    if (readOnly)
        QVERIFY(QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    FileResult r;
    int paces = 0;
    {
        // The limit is held just for this block, so the checks below run after it is gone.
        std::unique_ptr<qov::test::FileSizeLimit> limit;
        if (sizeLimit > 0)
            limit = std::make_unique<qov::test::FileSizeLimit>(rlim_t(sizeLimit));
        if (paced)
            r = writeFileAtomic(dir.filePath(target), QByteArray(3 * 1024 * 1024, 'x'), [&paces] { ++paces; });
        else
            r = writeFileAtomic(dir.filePath(target), QByteArray(64 * 1024, 'x'));
    }
    // The paced row must have come past at least one pace before it failed; the other rows pass no
    // callback.
    QCOMPARE(paces > 0, paced);
    QVERIFY(!r.ok);
    QCOMPARE(r.error, error);
    QFile::setPermissions(old, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString back;
    QVERIFY(readAnsiFile(old, back).ok);
    QCOMPARE(back, QStringLiteral("bewahrt"));
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.qovnet")});
}

void TestAnsi::errorTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("full disk") << ENOSPC << "Nicht genügend Speicherplatz auf dem Datenträger";
    // An exhausted quota reads to the user like a full disk.
    QTest::newRow("quota") << EDQUOT << "Nicht genügend Speicherplatz auf dem Datenträger";
    QTest::newRow("missing") << ENOENT << "Datei oder Ordner nicht gefunden";
    QTest::newRow("read-only medium") << EROFS << "Der Datenträger ist schreibgeschützt";
    // Without a text of its own the system's description stands, never an
    // empty one.
    QTest::newRow("other system error") << EXDEV << QString::fromLocal8Bit(std::strerror(EXDEV));
    QTest::newRow("unknown") << 0 << "Unbekannter Fehler";
}

void TestAnsi::errorTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    // Guards the row itself: an empty expected text would let an empty result pass the comparison.
    QVERIFY(!text.isEmpty());
    QCOMPARE(systemErrorText(number), text);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestAnsi)
#include "tst_ansi.moc"
