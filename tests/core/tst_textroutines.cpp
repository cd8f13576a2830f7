/*
 * Checks the text helpers: number and hex formatting, colour parts, time and duration texts, line
 * breaks and indentation, XML and URL encoding, file name checks and a checksum. Most checks come
 * in pairs: the slot ending in _data fills a table, and Qt Test runs the slot of the same name
 * once per row, which fetches the columns by name and type. Routines that show a message box run
 * under a ScriptedPrompts object, which must exist before the call, gets its answer queued
 * beforehand and records each box for the checks afterwards. Where a routine has an inverse, the
 * tests also convert back, except for inputs that do not survive the trip.
 */
#include "core/errors.h"
#include "core/textroutines.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <limits>

using namespace qov;
using namespace qov::platform;

namespace {

// Adds no line breaks by itself: the literal has to spell out each \r\n, so that rows can also
// hold a lone CR or LF.
QString crlf(const char *text) { return QString::fromLatin1(text); }

// The one OK box the routine must have shown.
void verifyOneOkBox(const test::ScriptedPrompts &prompts, const QString &text, const QString &title, MsgIcon icon)
{
    // Comes first because first() below must not run on an empty list. A failing QCOMPARE leaves
    // only this helper, not the test that called it, so a caller that reads the box afterwards has
    // to check for failure itself.
    QCOMPARE(prompts.shown().size(), 1);
    const MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, title);
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.buttons, MsgButtons::Ok);
}

}  // namespace

class TestTextRoutines : public QObject {
    Q_OBJECT
private slots:
    void hexFits_data();
    void hexFits();
    void hexTooWide_data();
    void hexTooWide();
    void hexTextToNumber_data();
    void hexTextToNumber();
    void padding_data();
    void padding();
    void leadingNumber_data();
    void leadingNumber();

    void colourParts_data();
    void colourParts();
    void rgbText_data();
    void rgbText();

    void timeTextToSeconds_data();
    void timeTextToSeconds();
    void dottedTimeToHms_data();
    void dottedTimeToHms();
    void timeFormatHint();
    void waitTimes_data();
    void waitTimes();
    void durationToMs_data();
    void durationToMs();
    void durationErrors_data();
    void durationErrors();
    void msToDuration_data();
    void msToDuration();
    void durationRoundTrip();

    void storedLineBreaks();
    void storedLineBreaksLongText();
    void indent_data();
    void indent();
    void indentLines_data();
    void indentLines();
    void isInArray_data();
    void isInArray();

    void encodeXml_data();
    void encodeXml();
    void encodeUrl_data();
    void encodeUrl();
    void checkFileNameAccepts_data();
    void checkFileNameAccepts();
    void checkFileNameRefuses_data();
    void checkFileNameRefuses();
    void checksum_data();
    void checksum();
};

// ---------------------------------------------------------------- numbers

void TestTextRoutines::hexFits_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2: zero") << 2 << 0 << "00";
    QTest::newRow("2: 10") << 2 << 10 << "0A";
    QTest::newRow("2: 255") << 2 << 255 << "FF";
    // 4095 is 0xFFF, three digits, so this row shows the zero fill up to the fixed width.
    QTest::newRow("4: 4095") << 4 << 4095 << "0FFF";
    QTest::newRow("4: 65535") << 4 << 65535 << "FFFF";
    // The eight-digit form takes negative numbers as their 32-bit two's complement pattern; the
    // shorter forms refuse them, see hexTooWide_data.
    QTest::newRow("8: -1") << 8 << -1 << "FFFFFFFF";
    QTest::newRow("8: 255") << 8 << 255 << "000000FF";
    QTest::newRow("8: min") << 8 << std::numeric_limits<int>::min() << "80000000";
}

void TestTextRoutines::hexFits()
{
    QFETCH(int, width);
    QFETCH(int, value);
    QFETCH(QString, expected);
    test::ScriptedPrompts prompts;  // no box may appear
    // The width column only picks the routine; any width other than 2 or 4 goes to ToHex8.
    const QString got = width == 2 ? ToHex2(value) : width == 4 ? ToHex4(value) : ToHex8(value);
    QCOMPARE(got, expected);
    QVERIFY(prompts.shown().isEmpty());
}

void TestTextRoutines::hexTooWide_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("value");
    // 256 and 65536 are the first values past two and four digits. A negative number is refused
    // too instead of being cut to FF or FFFF. There is no row for width 8, since every 32-bit int
    // fits there.
    QTest::newRow("2: 256") << 2 << 256;
    QTest::newRow("2: -1") << 2 << -1;
    QTest::newRow("4: 65536") << 4 << 65536;
    QTest::newRow("4: -1") << 4 << -1;
}

void TestTextRoutines::hexTooWide()
{
    QFETCH(int, width);
    QFETCH(int, value);
    test::ScriptedPrompts prompts;
    // The box appears inside the call below, so its answer has to be waiting already.
    prompts.queueAnswer(MsgAnswer::Ok);
    const QString got = width == 2 ? ToHex2(value) : ToHex4(value);
    // A refused number gives an empty text, never a shortened one. QCOMPARE treats a null and an
    // empty QString as equal, so this does not tell the two apart.
    QCOMPARE(got, QString());
    verifyOneOkBox(prompts, QStringLiteral("Ungültige Daten"), QStringLiteral("Achtung"), MsgIcon::Critical);
}

void TestTextRoutines::hexTextToNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("FF") << "FF" << 255;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("leading zeros") << "000A" << 10;
    // The largest result is 2^31 - 1. One more, 80000000 below, gives -1 instead of wrapping to a
    // negative number, so -1 can serve as the mark for refused text: accepted text never gives a
    // negative value.
    QTest::newRow("largest") << "7FFFFFFF" << std::numeric_limits<int>::max();
    // Only the capital letters A to F count as digits.
    QTest::newRow("lower case") << "ff" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("1G") << "1G" << -1;
    QTest::newRow("G1") << "G1" << -1;
    QTest::newRow("blank") << " 1" << -1;
    QTest::newRow("sign") << "-1" << -1;
    QTest::newRow("past 32 bits") << "80000000" << -1;
    QTest::newRow("very long") << QString(200, QLatin1Char('F')) << -1;
    // The limit applies to the value, not to the length: 200 zeros and a 1 still read as 1, while
    // 200 times F is refused.
    QTest::newRow("long zeros then digit") << QString(200, QLatin1Char('0')) + "1" << 1;
}

void TestTextRoutines::hexTextToNumber()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(HexTextToNumber(text), expected);
}

void TestTextRoutines::padding_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2: 7") << 2 << 7 << "07";
    QTest::newRow("2: 0") << 2 << 0 << "00";
    QTest::newRow("2: 10") << 2 << 10 << "10";
    QTest::newRow("2: -5") << 2 << -5 << "-5";
    // Longer numbers keep all their digits; the width is a minimum.
    QTest::newRow("2: max") << 2 << 32767 << "32767";
    QTest::newRow("2: min") << 2 << -32768 << "-32768";
    QTest::newRow("3: 7") << 3 << 7 << "007";
    QTest::newRow("3: 42") << 3 << 42 << "042";
    QTest::newRow("3: 123") << 3 << 123 << "123";
    // A negative number gets no zeros even when it is shorter than the width: -1 stays two
    // characters at width 3.
    QTest::newRow("3: -1") << 3 << -1 << "-1";
}

void TestTextRoutines::padding()
{
    QFETCH(int, width);
    QFETCH(int, n);
    QFETCH(QString, expected);
    // The routines take 16-bit numbers. The rows stay within -32768 to 32767, so the cast changes
    // no value.
    QCOMPARE(width == 2 ? PadToTwoDigits(std::int16_t(n)) : PadToThreeDigits(std::int16_t(n)), expected);
}

void TestTextRoutines::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");
    QTest::newRow("code 07") << "07 Schaltaktor" << 2 << 7;
    // Only the first length characters are read, so no blank is needed between the code and the
    // name.
    QTest::newRow("code 42") << "42Dezentral" << 2 << 42;
    QTest::newRow("empty") << "" << 2 << -1;
    QTest::newRow("letters") << "Ab Modul" << 2 << -1;
    // The part that is cut out has to be a number as a whole: 7a gives -1, not 7.
    QTest::newRow("one digit then letter") << "7a" << 2 << -1;
    QTest::newRow("shorter than length") << "5" << 2 << 5;
    // The first four characters are a blank and -12; a leading blank and a sign are accepted here,
    // unlike in HexTextToNumber.
    QTest::newRow("blanks and sign") << " -12 x" << 4 << -12;
    // A half goes to the even neighbour, so 2.5 becomes 2 and not 3.
    QTest::newRow("decimal rounds half even") << "2.5" << 3 << 2;
    // 40000 is above 32767, the 16-bit limit, and gives -1 like unreadable text.
    QTest::newRow("past 16 bits") << "40000" << 5 << -1;
    QTest::newRow("zero length") << "12" << 0 << -1;
    QTest::newRow("negative length") << "12" << -3 << -1;
}

void TestTextRoutines::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, expected);
    QCOMPARE(GetLeadingNumber(text, std::int16_t(length)), expected);
    // GetLeadingCode has to agree with GetLeadingNumber at length 2, so the rows of that length
    // check both.
    if (length == 2)
        QCOMPARE(GetLeadingCode(text), expected);
}

// ---------------------------------------------------------------- colours

void TestTextRoutines::colourParts_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // 3368601 is 0x336699 with red in the lowest byte: 0x99 = 153 is red, 0x66 = 102 green and
    // 0x33 = 51 blue.
    QTest::newRow("336699") << 3368601 << 153 << 102 << 51;
    QTest::newRow("black") << 0 << 0 << 0 << 0;
    QTest::newRow("white") << 0xFFFFFF << 255 << 255 << 255;
    // The top byte 0x80 makes the int negative, yet the parts come out as 1, 0 and 255, so neither
    // that byte nor the sign reaches them.
    QTest::newRow("high byte ignored") << int(0x80FF0001) << 1 << 0 << 255;
    QTest::newRow("-1") << -1 << 255 << 255 << 255;
}

void TestTextRoutines::colourParts()
{
    QFETCH(int, colour);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QCOMPARE(GetRedOfColour(colour), red);
    QCOMPARE(GetGreenOfColour(colour), green);
    QCOMPARE(GetBlueOfColour(colour), blue);
}

void TestTextRoutines::rgbText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("green");
    QTest::addColumn<QString>("blue");
    QTest::newRow("full") << "12&34&56&" << "12" << "34" << "56";
    QTest::newRow("default") << "0&0&0&" << "0" << "0" << "0";
    // The last field may lack its closing &. Fields that are missing altogether come back empty,
    // not as 0, and a fourth field is ignored.
    QTest::newRow("no closing &") << "12&34&56" << "12" << "34" << "56";
    QTest::newRow("blue missing") << "12&34&" << "12" << "34" << "";
    QTest::newRow("only red") << "12&" << "12" << "" << "";
    // Without any & the whole text counts as red.
    QTest::newRow("no & at all") << "255" << "255" << "" << "";
    QTest::newRow("empty") << "" << "" << "" << "";
    QTest::newRow("empty fields") << "&&&" << "" << "" << "";
    QTest::newRow("extra fields") << "1&2&3&4&" << "1" << "2" << "3";
}

void TestTextRoutines::rgbText()
{
    QFETCH(QString, text);
    QFETCH(QString, red);
    QFETCH(QString, green);
    QFETCH(QString, blue);
    QCOMPARE(GetRedFromRgbText(text), red);
    QCOMPARE(GetGreenFromRgbText(text), green);
    QCOMPARE(GetBlueFromRgbText(text), blue);
}

// ---------------------------------------------------------------- times

void TestTextRoutines::timeTextToSeconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    // 1 * 3600 + 2 * 60 + 3 = 3723.
    QTest::newRow("01.02.03") << "01.02.03" << 3723.0;
    QTest::newRow("23.59.59") << "23.59.59" << 86399.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("x1.00.00") << "x1.00.00" << 0.0;
    // The seconds are required here: HH.MM alone gives 0, although ShowTimeFormatHint names it as
    // a valid input. A result of 0 can therefore mean midnight, a wait word or unreadable text.
    QTest::newRow("HH.MM only") << "12.30" << 0.0;
    QTest::newRow("nicht warten") << "nicht warten" << 0.0;
    QTest::newRow("nicht wiederholen") << "nicht wiederholen" << 0.0;
    QTest::newRow("letters in minutes") << "01.ab.03" << 0.0;
    QTest::newRow("one digit") << "5" << 0.0;
    // What follows the first eight characters is ignored.
    QTest::newRow("longer text") << "01.00.00 Uhr" << 3600.0;
}

void TestTextRoutines::timeTextToSeconds()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(TimeTextToSeconds(text), expected);
}

void TestTextRoutines::dottedTimeToHms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Each part loses its leading zero: 07 becomes 7, and 00 becomes 0.
    QTest::newRow("07.30.05") << "07.30.05" << "7h30m5s.0";
    QTest::newRow("12.00.00") << "12.00.00" << "12h0m0s.0";
    QTest::newRow("00.00.00") << "00.00.00" << "0h0m0s.0";
    QTest::newRow("already converted") << "7h30m5s.0" << "7h30m5s.0";
    QTest::newRow("empty") << "" << "";
    // Missing parts still leave their unit letters behind, so a short text gives 5hms.0 and not an
    // error. Only the empty text stays empty.
    QTest::newRow("one character") << "5" << "5hms.0";
    QTest::newRow("HH.MM") << "01.30" << "1h30ms.0";
}

void TestTextRoutines::dottedTimeToHms()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The routine rewrites its argument and also returns the result, so it needs a variable of its
    // own, and both ways out are checked.
    QString value = text;
    QCOMPARE(DottedTimeToHmsText(value), expected);
    QCOMPARE(value, expected);
    // A second run leaves the converted text alone.
    QCOMPARE(DottedTimeToHmsText(value), expected);
    QCOMPARE(value, expected);
}

void TestTextRoutines::timeFormatHint()
{
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Ok);
    ShowTimeFormatHint();
    QCOMPARE(prompts.beeps(), 1);
    verifyOneOkBox(prompts, QStringLiteral("Eingabe in Stunden, Minuten und Sekunden im Format HH.MM.SS oder HH.MM"),
                   QStringLiteral("Information"), MsgIcon::Information);
    // A failed check inside verifyOneOkBox only left that helper. Without this test, first() below
    // could run on an empty list.
    if (QTest::currentTestFailed())
        return;
    const MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.helpFile, QStringLiteral("DEMO.HLP"));
    QCOMPARE(box.helpContext, 1000);
}

void TestTextRoutines::waitTimes_data()
{
    QTest::addColumn<QString>("dotted");
    QTest::addColumn<QString>("hms");
    QTest::addColumn<bool>("bothWays");
    // Unlike DottedTimeToHmsText, this form keeps the leading zeros and adds no .0 at the end.
    QTest::newRow("time") << "01.02.03" << "01h02m03s" << true;
    // The two wait words are not times and pass unchanged in both directions.
    QTest::newRow("nicht warten") << "nicht warten" << "nicht warten" << true;
    QTest::newRow("nicht wiederholen") << "nicht wiederholen" << "nicht wiederholen" << true;
    // An empty text becomes the bare letters hms. Rows marked false are checked in this direction
    // only.
    QTest::newRow("empty") << "" << "hms" << false;
    QTest::newRow("HH.MM") << "01.30" << "01h30ms" << false;
}

void TestTextRoutines::waitTimes()
{
    QFETCH(QString, dotted);
    QFETCH(QString, hms);
    QFETCH(bool, bothWays);
    QCOMPARE(waitTimeToHms(dotted), hms);
    if (bothWays)
        QCOMPARE(hmsToWaitTime(hms), dotted);
}

void TestTextRoutines::durationToMs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // An empty text stands for one second, not for zero.
    QTest::newRow("empty") << "" << 1000;
    QTest::newRow("02m00s.000") << "02m00s.000" << 120000;
    QTest::newRow("00m00s.300") << "00m00s.300" << 300;
    // 1 * 60000 + 30 * 1000 + 250 = 90250.
    QTest::newRow("01m30s.250") << "01m30s.250" << 90250;
    QTest::newRow("upper case") << "01M30S.250" << 90250;
    // 35791 * 60000 + 23 * 1000 + 647 = 2147483647, the largest int, so this is the longest
    // duration that can be read. Minutes may have more than two digits.
    QTest::newRow("long minutes") << "35791m23s.647" << std::numeric_limits<int>::max();
    // The part after the point is a count of milliseconds, not a decimal fraction: .5 adds 5 and
    // not 500.
    QTest::newRow("short milliseconds") << "00m01s.5" << 1005;
}

void TestTextRoutines::durationToMs()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(durationTextToMs(text), expected);
}

void TestTextRoutines::durationErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // The letters m and s and the point must all be there in this order, each with a number before
    // it and one after the point; otherwise the error is a type mismatch.
    QTest::newRow("no m") << "00s.000" << int(errnum::TypeMismatch);
    QTest::newRow("no s") << "00m00.000" << int(errnum::TypeMismatch);
    QTest::newRow("no point") << "00m00s000" << int(errnum::TypeMismatch);
    QTest::newRow("letters in minutes") << "xxm00s.000" << int(errnum::TypeMismatch);
    QTest::newRow("empty seconds") << "00ms.000" << int(errnum::TypeMismatch);
    QTest::newRow("empty milliseconds") << "00m00s." << int(errnum::TypeMismatch);
    QTest::newRow("s before m") << "00s00m.000" << int(errnum::TypeMismatch);
    // Negative durations are refused on reading, although msToDurationText writes them.
    QTest::newRow("negative") << "-1m00s.000" << int(errnum::TypeMismatch);
    // The wait words are no durations: a caller has to sort them out before converting.
    QTest::newRow("wait word") << "nicht warten" << int(errnum::TypeMismatch);
    // One millisecond more than the largest int. Well-formed numbers that are too big raise an
    // overflow, even with thirty digits as in the next row, and not a type mismatch.
    QTest::newRow("past 32 bits") << "35791m23s.648" << int(errnum::Overflow);
    QTest::newRow("huge minutes") << QString(30, QLatin1Char('9')) + "m00s.000" << int(errnum::Overflow);
}

void TestTextRoutines::durationErrors()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    try {
        durationTextToMs(text);
        // Reached only when the call above returned normally; QFAIL then records the failure and
        // leaves the test.
        QFAIL("no error raised");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), number);
        // The error carries the name of the raising routine, so renaming the routine or raising
        // the error from a helper can break this check.
        QCOMPARE(e.source(), QStringLiteral("durationTextToMs"));
    }
}

void TestTextRoutines::msToDuration_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("expected");
    QTest::newRow("120000") << 120000 << "02m00s.000";
    QTest::newRow("300") << 300 << "00m00s.300";
    QTest::newRow("90250") << 90250 << "01m30s.250";
    // Minutes are not carried over into hours: 3723456 is 62 * 60000 + 3 * 1000 + 456.
    QTest::newRow("3723456") << 3723456 << "62m03s.456";
    QTest::newRow("zero") << 0 << "00m00s.000";
    QTest::newRow("minutes past 16 bits") << std::numeric_limits<int>::max() << "35791m23s.647";
    // Division truncates toward zero, so each part carries its own sign: -61001 splits into -1
    // minute, -1 second and -1 millisecond, all without zero fill.
    QTest::newRow("negative") << -61001 << "-1m-1s.-1";
    QTest::newRow("most negative") << std::numeric_limits<int>::min() << "-35791m-23s.-648";
}

void TestTextRoutines::msToDuration()
{
    QFETCH(int, ms);
    QFETCH(QString, expected);
    QCOMPARE(msToDurationText(ms), expected);
}

void TestTextRoutines::durationRoundTrip()
{
    // The values sit on both sides of the carries into seconds and minutes; 6000000 is 100
    // minutes, where the minutes grow to three digits. Negative values are left out because
    // durationTextToMs refuses them.
    for (int ms : {0, 1, 999, 1000, 59999, 60000, 90250, 3723456, 5999999, 6000000}) {
        const QString text = msToDurationText(ms);
        QCOMPARE(durationTextToMs(text), ms);
    }
}

// ---------------------------------------------------------------- texts

void TestTextRoutines::storedLineBreaks()
{
    // Character 253 stands for CR and 250 for LF. The letters ý and ú are these same two
    // characters, so those written in the text are decoded as well, each on its own and not only
    // as a pair.
    const QString stored = QStringLiteral("Zeile 1") + QChar(253) + QChar(250) + QStringLiteral("ú?ý Ende")
        + QChar(250);
    const QString decoded = DecodeStoredLineBreaks(stored);
    QCOMPARE(decoded, QStringLiteral("Zeile 1\r\n\n?\r Ende\n"));
    // The coding swaps single characters one for one, which is why encoding restores the stored
    // text exactly.
    QCOMPARE(EncodeStoredLineBreaks(decoded), stored);
    QCOMPARE(DecodeStoredLineBreaks(QString()), QString());
}

void TestTextRoutines::storedLineBreaksLongText()
{
    QString stored;
    for (int i = 0; i < 10001; ++i)
        stored += QStringLiteral("ab") + QChar(253) + QChar(250);
    // 10001 times four characters gives 40004, well past the 16-bit range, so a 16-bit position or
    // length would show up here.
    QVERIFY(stored.size() > 40000);
    const QString decoded = DecodeStoredLineBreaks(stored);
    QCOMPARE(decoded.size(), stored.size());
    QCOMPARE(decoded.count(QStringLiteral("\r\n")), 10001);
    QVERIFY(!decoded.contains(QChar(253)));
    QVERIFY(!decoded.contains(QChar(250)));
    QCOMPARE(EncodeStoredLineBreaks(decoded), stored);
}

void TestTextRoutines::indent_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("blanks");
    // The number of blanks is 2 * level + 2, so level 0 already gives 2 and level 3 gives 8. A
    // negative level gives none.
    QTest::newRow("0") << 0 << 2;
    QTest::newRow("3") << 3 << 8;
    QTest::newRow("6") << 6 << 14;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("min") << -32768 << 0;
    // 2 * 32767 + 2 = 65536 no longer fits 16 bits, so the count has to be worked out in a wider
    // type.
    QTest::newRow("max") << 32767 << 65536;
}

void TestTextRoutines::indent()
{
    QFETCH(int, level);
    QFETCH(int, blanks);
    QCOMPARE(GetIndent(std::int16_t(level)), QString(blanks, QLatin1Char(' ')));
}

void TestTextRoutines::indentLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("expected");
    // Here each level adds two blanks, without the extra two of GetIndent: level 1 gives 2 and
    // level 3 gives 6.
    QTest::newRow("two lines, level 1") << crlf("a\r\nb\r\n") << 1 << crlf("  a\r\n  b\r\n");
    QTest::newRow("level 3") << crlf("<x/>\r\n") << 3 << crlf("      <x/>\r\n");
    // An empty line gets the blanks too, while an empty text stays empty.
    QTest::newRow("empty line kept") << crlf("a\r\n\r\nb\r\n") << 1 << crlf("  a\r\n  \r\n  b\r\n");
    QTest::newRow("only CR LF") << crlf("\r\n") << 2 << crlf("    \r\n");
    QTest::newRow("level 0") << crlf("a\r\nb\r\n") << 0 << crlf("a\r\nb\r\n");
    QTest::newRow("negative level") << crlf("a\r\n") << -2 << crlf("a\r\n");
    QTest::newRow("empty") << "" << 4 << "";
    // The last line is indented even without a line end, and none is added.
    QTest::newRow("no final CR LF keeps its text") << crlf("a\r\nb") << 1 << crlf("  a\r\n  b");
    // Only the pair CR LF ends a line. A lone CR or LF stays inside its line and draws no blanks
    // after it.
    QTest::newRow("lone CR and LF are data") << crlf("a\rb\nc\r\n") << 1 << crlf("  a\rb\nc\r\n");
}

void TestTextRoutines::indentLines()
{
    QFETCH(QString, text);
    QFETCH(int, level);
    QFETCH(QString, expected);
    QCOMPARE(IndentLines(text, std::int16_t(level)), expected);
}

void TestTextRoutines::isInArray_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantList>("array");
    QTest::addColumn<bool>("expected");
    // The number 1 and the text 7 are in here so that the rows can ask for each one's counterpart
    // of the other kind.
    const QVariantList mixed{1, 2.5, QStringLiteral("Licht"), QStringLiteral("7")};
    QTest::newRow("int") << QVariant(1) << mixed << true;
    // Numbers match by value across numeric types, but a number never matches a text of the same
    // digits, as the rows further down show.
    QTest::newRow("double equal to int") << QVariant(1.0) << mixed << true;
    QTest::newRow("int vs long long") << QVariant(qlonglong(1)) << mixed << true;
    QTest::newRow("double") << QVariant(2.5) << mixed << true;
    QTest::newRow("text") << QVariant(QStringLiteral("Licht")) << mixed << true;
    QTest::newRow("case counts") << QVariant(QStringLiteral("licht")) << mixed << false;
    QTest::newRow("number is not its text") << QVariant(7) << mixed << false;
    QTest::newRow("text is not its number") << QVariant(QStringLiteral("1")) << mixed << false;
    QTest::newRow("absent") << QVariant(3) << mixed << false;
    QTest::newRow("empty array") << QVariant(1) << QVariantList() << false;
    // An empty QVariant counts as equal to another empty one.
    QTest::newRow("nothing in array") << QVariant() << QVariantList{QVariant()} << true;
}

void TestTextRoutines::isInArray()
{
    QFETCH(QVariant, value);
    QFETCH(QVariantList, array);
    QFETCH(bool, expected);
    QCOMPARE(IsInArray(value, array), expected);
}

// ---------------------------------------------------------------- encoders

void TestTextRoutines::encodeXml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // The expected bytes are split into several literals because a hex escape runs on over every
    // hex digit that follows: without the split, the c of che and the d of Süd would become part
    // of the escape.
    QTest::newRow("Küche <Süd> & Bad") << QStringLiteral("Küche <Süd> & Bad")
                                       << QByteArray("K\xC3\xBC" "che &lt;S\xC3\xBC" "d&gt; &amp; Bad");
    // The degree sign becomes the numeric reference &#176;, while accented letters go out as plain
    // UTF-8 bytes.
    QTest::newRow("mixed") << QStringLiteral("Äö<ß&20°\"'")
                           << QByteArray("\xC3\x84\xC3\xB6&lt;\xC3\x9F&amp;20&#176;&quot;&apos;");
    QTest::newRow("all fourteen letters") << QStringLiteral("äöüÄÖÜéèàêÉÈÀÊ")
                                          << QByteArray("\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C"
                                                        "\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xAA\xC3\x89\xC3\x88"
                                                        "\xC3\x80\xC3\x8A");
    QTest::newRow("other letters as UTF-8") << QStringLiteral("ôç€")
                                            << QByteArray("\xC3\xB4\xC3\xA7\xE2\x82\xAC");
    // A valid surrogate pair is joined into one four-byte character; the halves on their own
    // become points, see the row for lone surrogates.
    QTest::newRow("outside the BMP") << QString::fromUtf8("a\xF0\x9F\x92\xA1z") << QByteArray("a\xF0\x9F\x92\xA1z");
    // Tab, CR and LF are replaced like the other control characters, one point for each, so line
    // breaks do not survive this encoder.
    QTest::newRow("controls become points")
        << QString::fromLatin1("a\tb\r\nc") + QChar(0x7F) + QChar(0x80) + QChar(0x9F) + QChar(0)
        << QByteArray("a.b..c....");
    QTest::newRow("lone surrogates") << QString(QChar(0xD800)) + QLatin1Char('x') + QChar(0xDC00)
                                     << QByteArray(".x.");
    QTest::newRow("non-characters") << QString(QChar(0xFFFE)) + QChar(0xFFFF) << QByteArray("..");
    // An existing entity is encoded again, so a text must go through the encoder exactly once.
    QTest::newRow("not idempotent") << "&amp;" << QByteArray("&amp;amp;");
    QTest::newRow("plain ASCII") << "Licht 1-2 (EG) #3 ~/x" << QByteArray("Licht 1-2 (EG) #3 ~/x");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestTextRoutines::encodeXml()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(EncodeXmlText(text), expected);
}

void TestTextRoutines::encodeUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // A blank becomes %20, not a plus sign.
    QTest::newRow("Setup 1 & 2.txt") << "Setup 1 & 2.txt" << QByteArray("Setup%201%20%26%202.txt");
    QTest::newRow("100%") << "100%" << QByteArray("100%25");
    QTest::newRow("slash") << "a/b" << QByteArray("a%2Fb");
    QTest::newRow("unreserved unchanged") << "Az09-._~" << QByteArray("Az09-._~");
    QTest::newRow("path tricks") << "../x?y#z" << QByteArray("..%2Fx%3Fy%23z");
    QTest::newRow("backslash and colon") << "C:\\a" << QByteArray("C%3A%5Ca");
    // The bytes come from Windows-1252, not from UTF-8 as in EncodeXmlText: ä is the single byte
    // E4 and € the single byte 80.
    QTest::newRow("Windows-1252 bytes") << QStringLiteral("ä€") << QByteArray("%E4%80");
    QTest::newRow("controls") << QString::fromLatin1("a\r\nb") << QByteArray("a%0D%0Ab");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestTextRoutines::encodeUrl()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(EncodeUrlText(text), expected);
}

void TestTextRoutines::checkFileNameAccepts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows path") << "C:\\Projekte\\Haus.qovnet" << "ok";
    QTest::newRow("umlaut in folder") << "C:\\Büro\\Haus.qovnet" << "ok";
    QTest::newRow("unix path") << "/home/müller/Projekte/Haus" << "ok";
    QTest::newRow("mixed separators") << "C:\\Büro/x\\Haus 2 (alt).qovnet" << "ok";
    QTest::newRow("name without folder") << "Haus" << "ok";
    // Nothing follows the last separator, and the answer is still ok; only a wholly empty path
    // gives an empty answer. Neither case shows a box.
    QTest::newRow("ends in separator") << "/home/a/" << "ok";
    QTest::newRow("empty") << "" << "";
}

void TestTextRoutines::checkFileNameAccepts()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    test::ScriptedPrompts prompts;  // no box may appear
    QCOMPARE(CheckFileName(path), expected);
    QVERIFY(prompts.shown().isEmpty());
}

void TestTextRoutines::checkFileNameRefuses_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refused");
    QTest::newRow("ü") << "C:\\Projekte\\Müller.qovnet" << "ü";
    // The box names the first refused character from the left: the & stands before the ä.
    QTest::newRow("first from the left") << "/p/Haus&Gärten" << "&";
    QTest::newRow("ß") << "/p/Straße" << "ß";
    QTest::newRow("È") << "/p/È" << "È";
    QTest::newRow("degree") << "/p/20°" << "°";
    QTest::newRow("euro") << "/p/1€" << "€";
    QTest::newRow("star") << "/p/a*b" << "*";
    QTest::newRow("question") << "/p/a?b" << "?";
    QTest::newRow("broken bar") << "/p/a¦b" << "¦";
    QTest::newRow("plus") << "/p/a+b" << "+";
    QTest::newRow("comma") << "/p/a,b" << ",";
    QTest::newRow("semicolon") << "/p/a;b" << ";";
    QTest::newRow("apostrophe") << "/p/a'b" << "'";
    QTest::newRow("less") << "/p/a<b" << "<";
    QTest::newRow("tab") << "/p/a\tb" << "\t";
    QTest::newRow("not in Windows-1252") << QStringLiteral("/p/Łódź") << QStringLiteral("Ł");
    // A character made of two UTF-16 units is reported whole, not as half a pair.
    QTest::newRow("outside the BMP") << QString::fromUtf8("/p/a\xF0\x9F\x92\xA1") << QString::fromUtf8("\xF0\x9F\x92\xA1");
}

void TestTextRoutines::checkFileNameRefuses()
{
    QFETCH(QString, path);
    QFETCH(QString, refused);
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(CheckFileName(path), QStringLiteral("error"));
    verifyOneOkBox(prompts,
                   QStringLiteral("Bitte keine Umlaute und Sonderzeichen im Dateinamen verwenden (") + refused
                       + QLatin1Char(')'),
                   QStringLiteral("Information"), MsgIcon::Information);
}

void TestTextRoutines::checksum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "00";
    // The codes 0x61, 0x62 and 0x63 add up to 0x126, of which the low byte 26 is kept.
    QTest::newRow("abc") << "abc" << "26";
    QTest::newRow("one byte") << "\x0F" << "0F";
    // A character above 255 adds only its low byte: 0x20AC counts as AC.
    QTest::newRow("low 8 bits of 16") << QString(QChar(0x20AC)) << "AC";
    // 100000 * 255 = 25500000, which leaves 96 = 0x60 when divided by 256.
    QTest::newRow("long text wraps") << QString(100000, QLatin1Char('\xFF')) << "60";
}

void TestTextRoutines::checksum()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextChecksumHex(text), expected);
}

// No widgets are used, and the boxes go to the scripted prompts, so the test runs without a GUI
// application.
QTEST_GUILESS_MAIN(TestTextRoutines)
#include "tst_textroutines.moc"
