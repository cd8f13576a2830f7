// The frame's line rules: titles, the two cursors, the conversions and the
// section order, on hand-made lines.

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "projectfile/frame.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qov;
using namespace qov::projectfile;

// Drives ProjectFileReader and ProjectFileWriter directly on short strings, so no project file on
// disk is involved. The text goes in as one QString with its CR and CRLF marks written out; the
// reader hands it back line by line, and a ListCursor splits one such line into items. Reader and
// writer both begin sections in a fixed order, and the progress steps they count on the way have
// to agree. Failures arrive as QovError, whose number errorOf turns into a plain value to compare.
// The temporary log folder is shared state: initTestCase points the logger at it before
// takeNumbers reads back what was logged.
class tst_projectfileframe : public QObject {
    Q_OBJECT

private:
    // Gives 0 when f returns normally, so a comparison with a nonzero number also fails when
    // nothing was thrown. An exception that is not a QovError is not caught here and passes on to
    // the caller.
    static int errorOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const QovError &e) {
            return e.number();
        }
        return 0;
    }

    // Lives as long as the test object; by default QTemporaryDir removes the folder and the log in
    // it when it is destroyed.
    QTemporaryDir m_logDir;

private slots:
    void initTestCase();

    void titles_data();
    void titles();
    void titleCountAndBounds();

    void linesEndOnlyAtCrLf();
    void readingPastTheEnd();
    void listItems();
    void listRunsOut();
    void conversions_data();
    void conversions();
    void valueLinesWithDefaults();

    void writerRemovesControlCharacters();
    void writerListLines();
    void sectionsMustComeInOrder();
    void progressSteps();
    void readersOwnPlan();
    void skipModeNotesPlaces();
    void takeNumbers_data();
    void takeNumbers();
};

// Values passed over in skip mode are written to a real log.
void tst_projectfileframe::initTestCase()
{
    QVERIFY(m_logDir.isValid());
    // An empty log.txt stands in the folder before the logger is pointed there, and the logger
    // must report itself open afterwards. takeNumbers depends on this, because it measures what is
    // appended to this very file.
    QFile log(m_logDir.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
    QVERIFY(GetLogger().isOpen());
}

// Each row holds the complete line with its dashes, compared letter for letter. "Paramter" in 20
// and 28 and the longer arrow "---->" in 46 belong to the expected text.
void tst_projectfileframe::titles_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("line");
    QTest::newRow("1") << 1 << QStringLiteral("----- Verbindungsparameter Zuraza 3 -----");
    QTest::newRow("20") << 20 << QStringLiteral("----- MSA (Manuelle Schaltuhrauswahl): Paramter -----");
    QTest::newRow("28") << 28
                        << QStringLiteral("----- Tasten-LEDs: Paramter für LED-Helligkeit und LED-Blinken -----");
    QTest::newRow("46") << 46 << QStringLiteral("----- Thermo ----> Switch-Matrix (REG) -----");
    QTest::newRow("48") << 48 << QStringLiteral("----- Tasten ---> Switch-Matrix (REG) -----");
    QTest::newRow("56") << 56 << QStringLiteral("----- Tasten ---> MSA-Matrix -----");
    QTest::newRow("60") << 60 << QStringLiteral("----- Timer ---> Dimmer-Matrix (DEZ) -----");
    QTest::newRow("61") << 61 << QStringLiteral("----- Timer ---> Template-Matrix -----");
    QTest::newRow("72") << 72 << QStringLiteral("----- Schaltuhren ---> UPnP-Volume -----");
    QTest::newRow("73") << 73 << QStringLiteral("----- WebCam ---> Switch-Matrix (REG) -----");
    QTest::newRow("89") << 89 << QStringLiteral("----- Wetter ---> MSA-Matrix -----");
    QTest::newRow("99") << 99 << QStringLiteral("----- Template ---> Switch-Matrix (REG) alle Parameter -----");
    QTest::newRow("100") << 100 << QStringLiteral("----- Template ---> Switch-Matrix (DEZ) alle Parameter -----");
    QTest::newRow("103") << 103 << QStringLiteral("----- Template ---> Timer-Matrix -----");
    QTest::newRow("106") << 106 << QStringLiteral("----- Template ---> MSA-Matrix -----");
    QTest::newRow("107") << 107 << QStringLiteral("----- JSON Data Store -----");
    QTest::newRow("108") << 108 << QStringLiteral("----- End Of File -----");
}

void tst_projectfileframe::titles()
{
    QFETCH(int, section);
    QFETCH(QString, line);
    QCOMPARE(sectionTitleLine(section), line);
}

void tst_projectfileframe::titleCountAndBounds()
{
    // Sections run from 1 to 108; the number on either side raises an error instead of giving an
    // empty title.
    QCOMPARE(errorOf([] { sectionTitle(0); }), errnum::SubscriptOutOfRange);
    QCOMPARE(errorOf([] { sectionTitle(109); }), errnum::SubscriptOutOfRange);
    int matrices = 0;
    // 48 to 106 are 106 - 48 + 1 = 59 sections, so the count is right only if each of them has the
    // arrow with a blank on both sides. Section 46 lies outside the loop; its longer arrow would
    // not match, as a dash stands where the blank is looked for.
    for (int n = 48; n <= 106; ++n)
        matrices += sectionTitle(n).contains(QStringLiteral(" ---> ")) ? 1 : 0;
    QCOMPARE(matrices, 59);
}

void tst_projectfileframe::linesEndOnlyAtCrLf()
{
    // A lone CR and a lone LF stay inside their line.
    ProjectFileReader r(QStringLiteral("a\rb\r\nc\nd\r\n\r\nlast"), false);
    QCOMPARE(r.rawLine(), QStringLiteral("a\rb"));
    QCOMPARE(r.rawLine(), QStringLiteral("c\nd"));
    // Two CRLF in a row enclose an empty line, which counts like the others.
    QCOMPARE(r.rawLine(), QString());
    // The last line needs no CRLF. It is the fourth, and lineNumber() gives the number of the line
    // read last, counted from 1.
    QCOMPARE(r.rawLine(), QStringLiteral("last"));
    QCOMPARE(r.lineNumber(), 4);
}

void tst_projectfileframe::readingPastTheEnd()
{
    // The closing CRLF ends the line "one" and does not open an empty line after it, so the second
    // read raises 62. A text without characters has no line at all, not even an empty header.
    ProjectFileReader r(QStringLiteral("one\r\n"), false);
    QCOMPARE(r.rawLine(), QStringLiteral("one"));
    QCOMPARE(errorOf([&] { r.rawLine(); }), 62);
    ProjectFileReader empty(QString(), false);
    QCOMPARE(errorOf([&] { empty.headerLine(); }), 62);
}

void tst_projectfileframe::listItems()
{
    // Each item ends with a CR, so this line holds eight: x, an empty one, -12, 7, 1, name, tail
    // and a last empty one. Of the three CRs at the end, the first closes tail, the second closes
    // the empty item and the third belongs to the CRLF.
    ProjectFileReader r(QStringLiteral("x\r\r-12\r7\r1\r\t\x01name\r\x0Ctail\r\r\r\n"), false);
    ListCursor c = r.list();
    QCOMPARE(c.text(), QStringLiteral("x"));
    QCOMPARE(c.text(), QString());
    QCOMPARE(c.integer(), std::int16_t(-12));
    QCOMPARE(c.longValue(), 7);
    QCOMPARE(c.flag(), std::int16_t(1));
    // The reader never hands out control characters.
    QCOMPARE(c.text(), QStringLiteral("name"));
    // Passes over tail. One empty item is left, and hasItem() still reports it: what counts is the
    // closing CR, not whether there is text before it.
    c.skip();
    QVERIFY(c.hasItem());
    QCOMPARE(c.text(), QString());
    QVERIFY(!c.hasItem());
    // The skipped item and the empty ones are counted too.
    QCOMPARE(c.itemsTaken(), 8);
}

void tst_projectfileframe::listRunsOut()
{
    // The last item lacks its CR: the line ends before it, whether the
    // file goes on or ends there.
    for (const QString &file : {QStringLiteral("a\rb\r\nnext\r\n"), QStringLiteral("a\rb")}) {
        ProjectFileReader r(file, false);
        ListCursor c = r.list();
        QCOMPARE(c.text(), QStringLiteral("a"));
        // b is not offered as an item, and asking for it raises the same 62 as reading past the
        // end of the file. The cursor does not go on into the line "next".
        QVERIFY(!c.hasItem());
        QCOMPARE(errorOf([&] { c.text(); }), 62);
    }
}

void tst_projectfileframe::conversions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("int16");  // value, or -(error number) - 100000
    QTest::addColumn<qlonglong>("int32");
    // The offset of 100000 puts the error codes far below -32768, the lowest 16-bit value, so a
    // 16-bit result cannot be mistaken for an error.
    constexpr int mismatch = -100000 - errnum::TypeMismatch;
    constexpr int overflow = -100000 - errnum::Overflow;
    QTest::newRow("plain") << "42" << 42 << 42LL;
    QTest::newRow("negative") << "-32768" << -32768 << -32768LL;
    QTest::newRow("blanks") << " 7 " << 7 << 7LL;
    QTest::newRow("leading zero") << "012" << 12 << 12LL;
    // Halves go to the even neighbour: 12.5 becomes 12, where rounding halves up would give 13,
    // and 13.5 becomes 14.
    QTest::newRow("half to even down") << "12.5" << 12 << 12LL;
    QTest::newRow("half to even up") << "13.5" << 14 << 14LL;
    QTest::newRow("empty") << "" << mismatch << qlonglong(mismatch);
    QTest::newRow("letters") << "12a" << mismatch << qlonglong(mismatch);
    // Here the two widths part. 32768 is one above the 16-bit limit and fits 32 bits; 2147483648
    // is one above the 32-bit limit and fits neither.
    QTest::newRow("16-bit overflow") << "32768" << overflow << 32768LL;
    QTest::newRow("colour") << "-2147483643" << overflow << -2147483643LL;
    QTest::newRow("32-bit overflow") << "2147483648" << overflow << qlonglong(overflow);
}

void tst_projectfileframe::conversions()
{
    QFETCH(QString, text);
    QFETCH(int, int16);
    QFETCH(qlonglong, int32);
    // Runs one conversion and folds its error into the number scale of the data rows, so a single
    // comparison covers values and errors alike.
    auto outcome = [](auto convert) -> qlonglong {
        try {
            return convert();
        } catch (const QovError &e) {
            return -100000 - e.number();
        }
    };
    QCOMPARE(outcome([&] { return qlonglong(convertInteger(text)); }), qlonglong(int16));
    QCOMPARE(outcome([&] { return qlonglong(convertLong(text)); }), int32);
}

void tst_projectfileframe::valueLinesWithDefaults()
{
    // Six lines, used up one per call: two empty ones, 5, 01, 1 and an empty one. The default
    // steps in for an empty line; where a number stands, as with 5 against 110, the number wins.
    ProjectFileReader r(QStringLiteral("\r\n\r\n5\r\n01\r\n1\r\n\r\n"), false);
    QCOMPARE(r.longLineOr(120), 120);
    QCOMPARE(r.integerLineOr(110), std::int16_t(110));
    QCOMPARE(r.integerLineOr(110), std::int16_t(5));
    // A flag is matched as text, not as a number, so "01" gives 0 and "1" gives 1.
    QCOMPARE(r.flagLine(), std::int16_t(0));
    QCOMPARE(r.flagLine(), std::int16_t(1));
    // Without a default the empty line is a type mismatch.
    QCOMPARE(errorOf([&] { r.integerLine(); }), errnum::TypeMismatch);
}

void tst_projectfileframe::writerRemovesControlCharacters()
{
    ProjectFileWriter w(false);
    // A CR left inside a text would split it into two items when read back, and a CRLF would split
    // the line, so the writer drops them together with the other control characters.
    w.appendLine(QStringLiteral("Wohn\r\nzimmer\t\x7F\u0085"));
    w.item(QStringLiteral("a\rb"));
    w.item(QStringLiteral("Küche\n"));
    w.endList();
    // The raw call writes its text as it is, CR included, so its caller must make sure that the CR
    // is meant as a separator.
    w.appendRawLine(u"raw\rkept");
    QCOMPARE(w.text(), QStringLiteral("Wohnzimmer\r\nab\rKüche\r\r\nraw\rkept\r\n"));
    // Emptiness is judged as if the control characters were already gone, while a blank counts as
    // text.
    QVERIFY(isEmptyItem(QStringLiteral("\t\r\n")));
    QVERIFY(!isEmptyItem(QStringLiteral(" ")));
}

void tst_projectfileframe::writerListLines()
{
    ProjectFileWriter w(false);
    w.beginSection(1);
    w.endList();  // an empty list is an empty line
    w.item(-2147483643);
    w.item(std::int16_t(-1));
    w.rawItem(u"dummy");
    // An empty item leaves nothing but its CR: after dummy come dummy's own CR, the CR of the
    // empty item and the CRLF from endList().
    w.item(QString());
    w.endList();
    QCOMPARE(w.text(), QStringLiteral("----- Verbindungsparameter Zuraza 3 -----\r\n"
                                      "\r\n"
                                      "-2147483643\r-1\rdummy\r\r\r\n"));
}

void tst_projectfileframe::sectionsMustComeInOrder()
{
    ProjectFileWriter w(false);
    w.beginSection(1);
    // After section 1 only section 2 may follow: leaving it out is refused, and so is beginning
    // section 1 again.
    QCOMPARE(errorOf([&] { w.beginSection(3); }), errnum::BadArgument);
    QCOMPARE(errorOf([&] { w.beginSection(1); }), errnum::BadArgument);

    ProjectFileReader r(QStringLiteral("t1\r\nt2\r\n"), false);
    QCOMPARE(errorOf([&] { r.beginSection(2); }), errnum::BadArgument);
    // The refused call has not moved the reader, so section 1 can still be begun after it.
    r.beginSection(1);
    QCOMPARE(r.currentSection(), 1);
}

void tst_projectfileframe::progressSteps()
{
    // Steps between sections: one after each of 1 to 16, none between 17
    // and 18, one after each of 18 to 47 and one per source of the action
    // matrices; the sections with two steps add theirs themselves.
    ProjectFileWriter w(false);
    for (int n = 1; n <= 107; ++n)
        w.beginSection(n);
    // 16 steps after sections 1 to 16, 30 after 18 to 47 and 7 for the sources make 53.
    QCOMPARE(w.steps(), 16 + 30 + 7);
    QString file;
    // The same word passes as the title of every section: the reader takes the line without
    // holding it against the section's own title.
    for (int n = 1; n <= 107; ++n)
        file += QStringLiteral("title\r\n");
    ProjectFileReader r(file, false);
    for (int n = 1; n <= 107; ++n)
        r.beginSection(n);
    QCOMPARE(r.steps(), w.steps());
}

void tst_projectfileframe::readersOwnPlan()
{
    // A reader without sections 1 and 44, whose first step follows the
    // header and whose last section has no title line.
    ReadPlan plan = ReadPlan::ofSections(QStringLiteral("open_99_00"), 10, {2, 3, 43, 45, 107}, {107});
    // This step is the one that has been counted by the time section 2, the first of the plan, has
    // begun.
    plan.stepsAfterHeader = 1;
    ProjectFileReader r(QStringLiteral("h\r\nt2\r\nt3\r\nx\r\nt43\r\nt45\r\nlast\r\n"), false, plan);
    r.headerLine();
    QVERIFY(!r.plans(1));
    QVERIFY(!r.plans(44));
    QCOMPARE(errorOf([&] { r.beginSection(1); }), errnum::BadArgument);
    r.beginSection(2);
    QCOMPARE(r.steps(), 1);
    QCOMPARE(r.lastTitle(), QStringLiteral("t2"));
    r.beginSection(3);
    QCOMPARE(r.steps(), 2);
    QCOMPARE(r.rawLine(), QStringLiteral("x"));
    r.beginSection(43);
    // 44 is not in the plan, so 45 follows 43 directly. The refused call takes no line; otherwise
    // section 45 would miss its title t45.
    QCOMPARE(errorOf([&] { r.beginSection(44); }), errnum::BadArgument);
    r.beginSection(45);
    QCOMPARE(r.steps(), 4);
    // 107 is listed as having no title line, so beginning it reads nothing: lastTitle() stays at
    // t45 and the next raw line is already content.
    r.beginSection(107);
    QCOMPARE(r.lastTitle(), QStringLiteral("t45"));
    QCOMPARE(r.rawLine(), QStringLiteral("last"));
    QCOMPARE(r.place(), sectionTitle(107));
    // A block name set by hand replaces the section title in place().
    r.setBlock(QStringLiteral("Schlusszeilen"));
    QCOMPARE(r.place(), QStringLiteral("Schlusszeilen"));
    try {
        r.rawLine();
        QFAIL("read past the end");
    } catch (const QovError &e) {
        // The error carries the name given to the plan, which tells one reader's errors from
        // another's.
        QCOMPARE(e.source(), QStringLiteral("open_99_00"));
        QVERIFY(r.pastEnd());
    }
}

void tst_projectfileframe::skipModeNotesPlaces()
{
    ProjectFileReader r(QStringLiteral("h\r\nt1\r\na\r\nb\r\n"), false);
    r.setSkipMode(true);
    r.headerLine();
    r.beginSection(1);
    r.rawLine();
    r.noteSkipped(QStringLiteral("eins"));
    r.rawLine();
    r.noteSkipped(QStringLiteral("zwei"));
    QCOMPARE(r.skipped().count, 2);
    QCOMPARE(r.skipped().firstLine, 3);
    QCOMPARE(r.skipped().firstPlace, sectionTitle(1));
    // Taking the last line is not yet reading past the end; that takes one more read.
    QVERIFY(!r.pastEnd());
}

void tst_projectfileframe::takeNumbers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("value");  // what v takes; -99999 when it does not convert
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("description");
    // Fills the value column of rows that end in an error; takeNumbers compares that column only
    // where error is 0.
    constexpr qlonglong none = -99999;
    QTest::newRow("number") << "int16" << "-12" << -12LL << 0 << QString();
    QTest::newRow("fraction") << "int16" << "12.5" << 12LL << 0 << QString();
    QTest::newRow("not a number") << "int16" << "12a" << none << errnum::TypeMismatch
                                  << QStringLiteral("\"12a\" ist keine Zahl.");
    QTest::newRow("empty") << "int32" << "" << none << errnum::TypeMismatch
                           << QStringLiteral("Es fehlt eine Zahl (leerer Eintrag).");
    QTest::newRow("16-bit overflow") << "int16" << "40000" << none << errnum::Overflow
                                     << QStringLiteral("Die Zahl \"40000\" liegt außerhalb des Wertebereichs -32768 "
                                                       "bis 32767.");
    QTest::newRow("32-bit") << "int32" << "40000" << 40000LL << 0 << QString();
    QTest::newRow("byte") << "byte" << "255" << 255LL << 0 << QString();
    // 256 and -1 convert as numbers and then miss the byte range, so the message shows the number
    // without quotes. The "x" below fails earlier, as no number.
    QTest::newRow("byte too large") << "byte" << "256" << none << errnum::Overflow
                                    << QStringLiteral("Die Zahl 256 liegt außerhalb des Wertebereichs 0 bis 255.");
    QTest::newRow("byte negative") << "byte" << "-1" << none << errnum::Overflow
                                   << QStringLiteral("Die Zahl -1 liegt außerhalb des Wertebereichs 0 bis 255.");
    QTest::newRow("byte not a number") << "byte" << "x" << none << errnum::TypeMismatch
                                       << QStringLiteral("\"x\" ist keine Zahl.");
}

// A number line in both modes: strict mode raises what does not convert,
// skip mode keeps the value, notes the place and logs why.
void tst_projectfileframe::takeNumbers()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(qlonglong, value);
    QFETCH(int, error);
    QFETCH(QString, description);
    const QString file = QStringLiteral("h\r\n") + text + QStringLiteral("\r\n");
    auto take = [&](ProjectFileReader &r, qlonglong &out) {
        r.headerLine();
        const QStringView line = r.lineView();
        bool taken = false;
        if (kind == u"int16") {
            std::int16_t v = 7;
            taken = r.takeNumber(line, v);
            out = v;
        } else if (kind == u"int32") {
            std::int32_t v = 7;
            taken = r.takeNumber(line, v);
            out = v;
        } else {
            std::uint8_t v = 7;
            taken = r.takeByte(line, v);
            out = v;
        }
        return taken;
    };

    ProjectFileReader strict(file, false);
    qlonglong out = 0;
    try {
        QVERIFY(take(strict, out));
        // Rows with an error should have left through the catch by now; if nothing was thrown for
        // them, this comparison fails.
        QCOMPARE(error, 0);
        QCOMPARE(out, value);
    } catch (const QovError &e) {
        QCOMPARE(e.number(), error);
        QCOMPARE(e.source(), strict.readerName());
        QCOMPARE(e.description(), description);
    }

    const QString logPath = m_logDir.filePath(QStringLiteral("log.txt"));
    // The rows share one log file, so its length is kept here and what lies beyond it later is
    // this row's entry.
    const qsizetype logBefore = test::readLogFile(logPath).size();
    ProjectFileReader skipping(file, false);
    skipping.setSkipMode(true);
    QCOMPARE(take(skipping, out), error == 0);
    // A line passed over leaves the variable alone, so the 7 from take comes back.
    QCOMPARE(out, error == 0 ? value : 7);
    QCOMPARE(skipping.skipped().count, error == 0 ? 0 : 1);
    const QString logged = test::readLogFile(logPath).mid(logBefore);
    if (error == 0) {
        QVERIFY(logged.isEmpty());
    } else {
        QCOMPARE(skipping.skipped().firstLine, 2);
        // Only the end of the entry is compared, so what the logger writes before "Error:" does
        // not matter. Kopfzeilen is the place reported before a section has begun.
        QVERIFY2(logged.endsWith(QStringLiteral("Error: %1 - Zeile 2 (Kopfzeilen): %2 Der Wert behält seinen "
                                                "Standardwert.\r\n")
                                     .arg(skipping.readerName(), description)),
                 qPrintable(logged));
    }
}

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_projectfileframe)
#include "tst_projectfileframe.moc"
