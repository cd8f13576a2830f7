/*
 * Pins down how texts become numbers and numbers become texts. leadingNumber() takes what it can
 * from the start of a text and falls back to 0, while parseNumber() accepts a text only as a
 * whole. The integer conversions round halves to even before they check the range, and report
 * failure either by a QovError or by an empty optional. The last test repeats some conversions
 * under a locale with a decimal comma, where the results must stay the same.
 */
#include "core/errors.h"
#include "core/numbers.h"

#include "support/commalocale.h"

#include <QTest>

using namespace qov;

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void parseNumber_data();
    void parseNumber();
    void roundHalfEven_data();
    void roundHalfEven();
    void int16Conversion_data();
    void int16Conversion();
    void conversionErrors();
    void decimalTexts_data();
    void decimalTexts();
    void decimalPointUnderACommaLocale();
};

void TestNumbers::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("plain") << "42" << 42.0;
    QTest::newRow("leading blanks") << "  17abc" << 17.0;
    QTest::newRow("sign and decimals") << "-3.25 Grad" << -3.25;
    QTest::newRow("exponent") << "1e3x" << 1000.0;
    // An exponent without digits is left unread, so the 5 in front of it still counts.
    QTest::newRow("dangling exponent") << "5e" << 5.0;
    QTest::newRow("letters first") << "ab12" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    // 400 nines exceed the range of a double; the result is capped at the largest finite value
    // instead of becoming infinite.
    QTest::newRow("huge") << QString(400, QLatin1Char('9')) << std::numeric_limits<double>::max();
}

void TestNumbers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    // The qualifier is needed because the test method of the same name hides the function.
    QCOMPARE(qov::leadingNumber(text), expected);
}

void TestNumbers::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << true << 12.0;
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    QTest::newRow("decimal") << "0.6" << true << 0.6;
    QTest::newRow("plus") << "+7" << true << 7.0;
    // Only the point separates decimals. leadingNumber() would stop quietly at such a character,
    // but here the whole text is refused.
    QTest::newRow("comma is not a point") << "0,6" << false << 0.0;
    QTest::newRow("trailing letters") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("only sign") << "-" << false << 0.0;
}

void TestNumbers::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = qov::parseNumber(text);
    QCOMPARE(parsed.has_value(), ok);
    // An empty optional must not be dereferenced, so the value column is unused in rows that fail.
    if (ok)
        QCOMPARE(*parsed, value);
}

void TestNumbers::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    // A result of negative zero passes as well, since it compares equal to 0.0.
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("2.4999") << 2.4999 << 2.0;
    QTest::newRow("2.5001") << 2.5001 << 3.0;
}

void TestNumbers::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(qov::roundHalfEven(value), expected);
}

void TestNumbers::int16Conversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("max") << "32767" << 32767;
    QTest::newRow("min") << "-32768" << -32768;
    // 32766.5 lies between 32766 and 32767 and goes to the even one, which still fits.
    QTest::newRow("half rounds to even") << "32766.5" << 32766;
    QTest::newRow("blanks") << " 15 " << 15;
}

void TestNumbers::int16Conversion()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(int(qov::toInt16(text)), expected);
    // The optional form has to agree with the throwing one for the same text.
    QCOMPARE(int(*qov::tryInt16(text)), expected);
}

void TestNumbers::conversionErrors()
{
    // A number that is too large and a text that is no number must stay distinguishable by their
    // error numbers. If nothing is thrown, QFAIL ends the test.
    try {
        qov::toInt16(QStringLiteral("32768"));
        QFAIL("no overflow");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), errnum::Overflow);
    }
    try {
        qov::toInt32(QStringLiteral("zwölf"));
        QFAIL("no type mismatch");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), errnum::TypeMismatch);
    }
    QVERIFY(!qov::tryInt16(QStringLiteral("32767.5")).has_value());  // rounds to 32768
    QVERIFY(!qov::tryInt32(QString()).has_value());
    // Rounding comes before the range check, so 255.4 becomes 255 and still fits a byte.
    QCOMPARE(int(qov::toByte(255.4)), 255);
}

void TestNumbers::decimalTexts_data()
{
    QTest::addColumn<float>("single");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tenth") << 0.1f << "0.1";
    QTest::newRow("integer") << 21.0f << "21";
    QTest::newRow("seven digits") << 3.1415926f << "3.141593";
    QTest::newRow("small, no exponent") << 0.00001f << "0.00001";
    // Seven significant digits are kept: 12345678 is rounded to 1234568 and the last place is
    // filled with a zero.
    QTest::newRow("large, no exponent") << 12345678.0f << "12345680";
    QTest::newRow("negative") << -6.5f << "-6.5";
    QTest::newRow("zero") << 0.0f << "0";
}

void TestNumbers::decimalTexts()
{
    QFETCH(float, single);
    QFETCH(QString, expected);
    QCOMPARE(qov::singleText(single), expected);
}

// Installers run the program under their own locale; files and the Master
// still need the decimal point.
void TestNumbers::decimalPointUnderACommaLocale()
{
    // Stays in scope to the end of the test, so the checks below run under the comma locale.
    const qov::test::CommaDecimalLocale comma;
    if (!comma.active())
        QSKIP("no locale with a decimal comma can be set up on this machine");
    QCOMPARE(qov::singleText(7.5f), QStringLiteral("7.5"));
    QCOMPARE(qov::parseNumber(QStringLiteral("0.6")), std::optional<double>(0.6));
    QCOMPARE(qov::leadingNumber(QStringLiteral("2.25 Grad")), 2.25);
    // The point has to be recognised for this to pass: 1.5 rounds to 2, whereas reading would
    // otherwise end at 1 or fail.
    QCOMPARE(qov::toInt16(QStringLiteral("1.5")), std::int16_t(2));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
