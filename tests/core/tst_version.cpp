/*
 * Checks how version texts are parsed, formatted and turned into numbers, and how the factory
 * hands out versions. Table rows feed the parsing, formatting and commit hash tests, while the
 * remaining tests fix single cases inline. Failures are expected as QovError, with number 42 for a
 * version without any nonzero part and 6 for a part or a count of parts that is too large. Apart
 * from the factory test, each test builds its own version objects.
 */
#include "core/errors.h"
#include "core/factory.h"
#include "core/version.h"

#include <QTest>

using namespace qov;

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
// table for the slot of the same name. A renamed test therefore needs its _data slot renamed too.
class TestVersion : public QObject {
    Q_OBJECT
private slots:
    void initWithString_data();
    void initWithString();
    void initWithStringErrors_data();
    void initWithStringErrors();
    void initWithValuesSkipsCheck();
    void selfCheckPasses();
    void appVersionTexts_data();
    void appVersionTexts();
    void appVersionOverflow();
    void commitHash_data();
    void commitHash();
    void factoryHandsOutOneVersion();
};

void TestVersion::initWithString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::newRow("full") << "1.10.0" << 1 << 10 << 0;
    QTest::newRow("leading zeros") << "01.10.008" << 1 << 10 << 8;
    QTest::newRow("two parts") << "1.10" << 1 << 10 << 0;
    QTest::newRow("dash") << "1-10" << 1 << 10 << 0;
    QTest::newRow("words") << "Version 1/10" << 1 << 10 << 0;
    QTest::newRow("letter before") << "a7" << 7 << 0 << 0;
    QTest::newRow("firmware with build") << "1.12.0.7" << 1 << 12 << 0;
    // The value of a run decides, not its length: 13 digits still give 1.
    QTest::newRow("long zero run") << "0000000000001.2" << 1 << 2 << 0;
    // One run plus 254 repeats makes 255, the longest row accepted here; one more run raises error
    // 6 in the error table.
    QTest::newRow("255 runs") << (QStringLiteral("1") + QStringLiteral(".0").repeated(254)) << 1 << 0 << 0;
}

void TestVersion::initWithString()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    CVersion v;
    v.InitWithString(text);
    QCOMPARE(int(v.Major()), major);
    QCOMPARE(int(v.Minor()), minor);
    QCOMPARE(int(v.Revision()), revision);
}

void TestVersion::initWithStringErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("error");
    QTest::newRow("all zero") << "0.0.0" << 42;
    QTest::newRow("no digits") << "abc" << 42;
    QTest::newRow("empty") << "" << 42;
    QTest::newRow("part above 255") << "1.300" << 6;
    QTest::newRow("overlong digits") << QString(5000, QLatin1Char('9')) << 6;
    QTest::newRow("256 runs") << (QStringLiteral("1") + QStringLiteral(".0").repeated(255)) << 6;
}

void TestVersion::initWithStringErrors()
{
    QFETCH(QString, text);
    QFETCH(int, error);
    CVersion v;
    try {
        v.InitWithString(text);
        // Reached only if parsing raised nothing; without it, a text wrongly accepted would pass
        // unnoticed.
        QFAIL("no error raised");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), error);
        if (error == 42) {
            QCOMPARE(e.source(), QStringLiteral("CVersion"));
            QCOMPARE(e.description(), QStringLiteral("verifyVersion failed"));
        }
    }
}

// The string form rejects "0.0.0" with error 42, whereas setting the same numbers directly must
// succeed.
void TestVersion::initWithValuesSkipsCheck()
{
    CVersion v;
    QCOMPARE(v.InitWithValues(0, 0, 0).toString(), QStringLiteral("0.0.0"));
    QCOMPARE(v.InitWithValues(1, 10, 0).toString(), QStringLiteral("1.10.0"));
}

void TestVersion::selfCheckPasses()
{
    CVersion v;
    QCOMPARE(v.TEST_CLASS(), QString());
    // Reads the state that TEST_CLASS leaves in v, so it has to follow that call.
    QCOMPARE(v.toString(), QStringLiteral("1.10.0"));  // the last case stays
}

// The revision is padded to two digits after the minor: 14, 1, 19 gives "14.119" and 14 * 1000 + 1
// * 100 + 19 = 14119.
void TestVersion::appVersionTexts_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("this build") << 14 << 0 << 1 << "14.001" << 14001;
    QTest::newRow("revision 19") << 14 << 1 << 19 << "14.119" << 14119;
    QTest::newRow("older") << 13 << 1 << 5 << "13.105" << 13105;
}

void TestVersion::appVersionTexts()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QFETCH(int, number);
    CAppVersion v(major, minor, revision, QStringLiteral("x"));
    QCOMPARE(v.toString(), text);
    QCOMPARE(int(v.toInt()), number);
    QCOMPARE(v.CompatibleMasterVersion().toString(), QStringLiteral("1.10.0"));
}

// A two-digit minor still formats, but the number form must raise an error instead of returning a
// value.
void TestVersion::appVersionOverflow()
{
    CAppVersion v(14, 10, 1, QString());
    QCOMPARE(v.toString(), QStringLiteral("14.1001"));
    QVERIFY_THROWS_EXCEPTION(QovError, v.toInt());
}

void TestVersion::commitHash_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("hash");
    QTest::newRow("hash at end") << "TERAVIN Setup Rondell (3fa9c01)" << "3fa9c01";
    QTest::newRow("no parentheses") << "TERAVIN Setup Rondell" << "???";
    QTest::newRow("upper-case letters") << "Setup (3FA9C01)" << "???";
    QTest::newRow("empty parentheses") << "Setup ()" << "";
    // "beta" holds a letter that is no hex digit, so the search moves on to the next pair.
    QTest::newRow("first clean pair wins") << "Setup (beta) (abc123)" << "abc123";
    QTest::newRow("empty description") << "" << "???";
}

void TestVersion::commitHash()
{
    QFETCH(QString, description);
    QFETCH(QString, hash);
    QCOMPARE(CAppVersion(14, 0, 1, description).CommitHash(), hash);
}

void TestVersion::factoryHandsOutOneVersion()
{
    CAppVersion *first = &GetFactory().AppVersion();
    // Compares addresses, not values: both calls must return the same object.
    QCOMPARE(&GetFactory().AppVersion(), first);
    QCOMPARE(first->toString(), QStringLiteral("14.001"));
    QCOMPARE(int(first->toInt()), 14001);
    // An empty text gives 0.0.0 here, though InitWithString raises error 42 for it.
    QCOMPARE(GetFactory().MakeVersion(QString()).toString(), QStringLiteral("0.0.0"));
    QCOMPARE(GetFactory().MakeVersion(QStringLiteral("1.12.0")).toString(), QStringLiteral("1.12.0"));
    QVERIFY_THROWS_EXCEPTION(QovError, GetFactory().MakeVersion(QStringLiteral("x")));
}

QTEST_GUILESS_MAIN(TestVersion)
#include "tst_version.moc"
