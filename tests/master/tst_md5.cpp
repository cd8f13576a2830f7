// The MD5 digest behind the Digest login: RFC 1321's test suite, the block
// boundaries, and the single Windows-1252 byte of an umlaut.

#include "core/errors.h"
#include "master/md5.h"

#include <QCryptographicHash>
#include <QTest>

using qov::master::MD5Hex;
using qov::master::MD5HexOfBytes;

// Runs MD5Hex, which takes text, and MD5HexOfBytes, which takes raw bytes, against fixed digests
// and against QCryptographicHash as an independent reference. Qt Test calls a slot once for each
// row its _data slot adds, so a further case is one more row. Both functions answer in upper-case
// hex, so the reference, which toHex() gives in lower case, is raised before it is compared. The
// slots share no state and can run in any order.
class TstMd5 : public QObject {
    Q_OBJECT

private slots:
    void rfc1321Suite_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << "" << "D41D8CD98F00B204E9800998ECF8427E";
        QTest::newRow("a") << "a" << "0CC175B9C0F1B6A831C399E269772661";
        QTest::newRow("abc") << "abc" << "900150983CD24FB0D6963F7D28E17F72";
        QTest::newRow("message digest") << "message digest" << "F96B697D7CB7938D525A2F31AAF161D0";
        QTest::newRow("alphabet") << "abcdefghijklmnopqrstuvwxyz" << "C3FCD3D76192E4007DFB496CCA67E13B";
        // 62 bytes fit one 64-byte block, but not with the padding byte and the 8-byte length: 62
        // + 1 + 8 = 71, so this row takes two.
        QTest::newRow("alphanumeric") << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                                      << "D174AB98D277D9F5A5611C2C9F419D9F";
        QTest::newRow("digits x 8") << QString(QStringLiteral("1234567890")).repeated(8)
                                    << "57EDF4A22BE3C955AC49DA2E2107B67A";
    }
    void rfc1321Suite()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(MD5Hex(text), digest);
    }

    // Lengths around the 56-byte point where the length field spills into
    // a second final block, and across whole blocks.
    void blockBoundaries_data()
    {
        QTest::addColumn<int>("length");
        // 55 + 1 + 8 = 64 just fills one block, while 56 needs a second; 119 and 120 are the same
        // pair one block later.
        for (int n : {1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 65537})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void blockBoundaries()
    {
        QFETCH(int, length);
        // The array starts with undefined contents, so the loop must write every byte before it is
        // hashed.
        QByteArray bytes(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            bytes[i] = char((i * 31 + 7) & 0xff);
        const QString expected =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()).toUpper();
        QCOMPARE(MD5HexOfBytes(bytes), expected);
    }

    void umlautIsOneAnsiByte()
    {
        const QString text = QStringLiteral("M\u00e4ster:\u00c4\u00f6\u00fc\u00df");
        // A hex escape runs on over every hex digit that follows: \xe4 ends here only because "s"
        // is none.
        const QByteArray ansi("M\xe4ster:\xc4\xf6\xfc\xdf");
        const QString expected =
            QString::fromLatin1(QCryptographicHash::hash(ansi, QCryptographicHash::Md5).toHex()).toUpper();
        QCOMPARE(MD5Hex(text), expected);
        // In UTF-8 the five non-ASCII letters take two bytes each, 16 bytes against 11, so the
        // digests must differ.
        QVERIFY(MD5Hex(text) != MD5HexOfBytes(text.toUtf8()));
    }

    void tooLongMessageOverflows()
    {
        // 268435455 bytes are really allocated, one short of 256 MiB; they stay unset because the
        // length alone is under test.
        const QByteArray huge(0x0FFFFFFF, Qt::Uninitialized);
        try {
            MD5HexOfBytes(huge);
            // Without this line a call that returns normally would let the test pass.
            QFAIL("no overflow raised");
        } catch (const qov::QovError &e) {
            QCOMPARE(e.number(), qov::errnum::Overflow);
        }
    }
};

QTEST_GUILESS_MAIN(TstMd5)
#include "tst_md5.moc"
