// The sparse matrix lines and the thermostat digit rows: exact text of the
// encoders, hand-written lines for the decoders, and the damaged lines the
// decoders must refuse without touching anything outside the table.

#include "core/errors.h"
#include "projectfile/matrixcodec.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace qov;
using namespace qov::projectfile;

namespace {

// A matrix of the model with the few questions the tests ask of it. A
// write outside the table is caught by the sanitizer build.
struct Table {
    // Clearing at once means that nonZeroCells counts just what a test or a decoder has put in.
    Table(int sources, int targets, int planes) : matrix("test", sources, targets, planes) { matrix.clear(); }
    // Gives a reference into the matrix, so the same call sets and reads a cell. The plane can be
    // left out for tables with a single one.
    std::int16_t &operator()(int s, int t, int p = 0) { return matrix.at(s, t, p); }
    int nonZeroCells() const
    {
        return int(std::count_if(matrix.data(), matrix.data() + matrix.cellCount(),
                                 [](std::int16_t v) { return v != 0; }));
    }
    // Compares cell by cell over this table's size and does not look at the other's, so both must
    // have been made with the same dimensions.
    bool operator==(const Table &other) const
    {
        return std::equal(matrix.data(), matrix.data() + matrix.cellCount(), other.matrix.data());
    }

    ActionMatrix matrix;
};

// The forms as the sections use them, with the declared table sizes.
struct Form {
    // For the switch and dimmer forms, channels times the number of modules gives the targets: 8 *
    // 128 = 1024 for "reg", 2 * 256 = 512 for "dez", 4 * 32 = 128 for "dimmer". One block holds
    // channels times planes values, so 24, 6 and 16.
    int targets;
    int planes;
    int channels;  // 0 for the target form
    // An inclusive index, as the encoders take it. In the target form it is the last target, since
    // each target stands there by itself.
    int lastModule;
};

// Any name not listed gets the form with 64 single targets; the rows call it "timer".
Form formNamed(const QString &name)
{
    if (name == QLatin1String("reg"))
        return {1024, 3, 8, 127};
    if (name == QLatin1String("dez"))
        return {512, 3, 2, 255};
    if (name == QLatin1String("dimmer"))
        return {128, 4, 4, 31};
    if (name == QLatin1String("msa"))
        return {4, 1, 0, 3};
    return {64, 1, 0, 63};
}

void decode(const QString &formName, const QString &line, ActionMatrix &matrix)
{
    const Form form = formNamed(formName);
    // The dimmer has to be asked for first: its channel count is not zero either, so the next
    // branch would send it to the switch decoder.
    if (formName == QLatin1String("dimmer"))
        decodeDimmerMatrix(line, matrix);
    else if (form.channels != 0)
        decodeSwitchMatrix(line, matrix, form.channels);
    else
        decodeTargetMatrix(line, matrix);
}

// Counterpart of decode with the same order of branches. lastSource is inclusive, so a table of
// 448 sources is written with 447.
QString encode(const QString &formName, int lastSource, const ActionMatrix &matrix)
{
    const Form form = formNamed(formName);
    if (formName == QLatin1String("dimmer"))
        return encodeDimmerMatrix(lastSource, form.lastModule, matrix);
    if (form.channels != 0)
        return encodeSwitchMatrix(lastSource, form.lastModule, matrix, form.channels);
    return encodeTargetMatrix(lastSource, form.lastModule, matrix);
}

// "n-" repeated: the values of a block, given as a list.
QString values(std::initializer_list<int> list)
{
    // values({0, 2}) gives "0-2-": the dash follows each number, the last one included, as the
    // line format has it.
    QString text;
    for (int v : list)
        text += QString::number(v) + QLatin1Char('-');
    return text;
}
QString zeros(int count) { return QStringLiteral("0-").repeated(count); }

// Cells as quadruples source, target, plane, value.
using Cells = QList<int>;

}  // namespace

class TestMatrixCodec : public QObject {
    Q_OBJECT
private slots:
    void encodesExactText_data();
    void encodesExactText();
    void emptyMatrixGivesEmptyLine();
    void encoderRefusesNegativeValues();
    void encoderRefusesRangeBeyondTable();
    void decodesHandWrittenLines_data();
    void decodesHandWrittenLines();
    void decoderKeepsUnnamedCells();
    void refusesDamagedLines_data();
    void refusesDamagedLines();
    void overlongNumberIsAnOverflow();
    void randomMatricesSurviveRoundTrip_data();
    void randomMatricesSurviveRoundTrip();
    void thermoRowsInterleaveValveAndAlarm();
    void thermoAlarmDigitRule_data();
    void thermoAlarmDigitRule();
    void thermoRefusesDamagedRows_data();
    void thermoRefusesDamagedRows();
    void thermoEncoderRefusesWideValues();
};

void TestMatrixCodec::encodesExactText_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("expected");

    // Output 17 is channel 1 of module 2, since 17 = 2 * 8 + 1. A block lists its values plane by
    // plane: plane 0 puts the 2 at position 1, plane 1 puts the 40 at position 8 + 1 = 9, and 14
    // zeros fill up the 24.
    QTest::newRow("switch example") << "reg" << Cells{5, 17, 0, 2, 5, 17, 1, 40}
                                    << "5>2#" + values({0, 2, 0, 0, 0, 0, 0, 0, 0, 40}) + zeros(14) + "\r";
    // The target form writes just the targets that hold something, each as target, hash, value and
    // dash, with no block of zeros around them.
    QTest::newRow("target example") << "timer" << Cells{12, 0, 0, 3, 12, 17, 0, 1} << "12>0#3-17#1-\r";
    // In the switch form plane 0 decides whether a module is written. Source 3 has values in
    // planes 1 and 2 alone, so its whole row disappears.
    QTest::newRow("planes 1 and 2 without plane 0 are left out")
        << "reg" << Cells{3, 8, 1, 500, 3, 9, 2, 700, 4, 0, 0, 1} << "4>0#1-" + zeros(23) + "\r";
    QTest::newRow("last REG module") << "reg" << Cells{0, 1023, 0, 4}
                                     << "0>127#" + zeros(7) + "4-" + zeros(16) + "\r";
    // Outputs 510 and 511 are the two channels of module 255. Plane 2, channel 1 stands at
    // position 2 * 2 + 1 = 5, the last of six.
    QTest::newRow("DEZ block holds six values")
        << "dez" << Cells{1, 510, 0, 1, 1, 511, 2, 350} << "1>255#1-0-0-0-0-350-\r";
    // Unlike a switch module, a dimmer module is written when any plane holds a value. Target 126
    // is channel 2 of module 31, so plane 3 puts it at position 3 * 4 + 2 = 14.
    QTest::newRow("dimmer module written for plane 3 alone")
        << "dimmer" << Cells{7, 126, 3, 2} << "7>31#" + zeros(12) + "0-0-2-0-\r";
    // One value per plane on the diagonal: channel p in plane p lands at position 5 * p, so
    // swapping channels and planes would go unnoticed here, but not in the row before.
    QTest::newRow("dimmer plane order") << "dimmer" << Cells{0, 0, 0, 1, 0, 1, 1, 2, 0, 2, 2, 3, 0, 3, 3, 4}
                                        << "0>0#" + values({1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4}) + "\r";
    QTest::newRow("rows in source order, modules in module order")
        << "dez" << Cells{9, 7, 0, 3, 2, 0, 0, 1, 9, 2, 0, 2}
        << "2>0#1-0-0-0-0-0-\r9>1#2-0-0-0-0-0-3#0-3-0-0-0-0-\r";
    // 32767 is the largest value a 16-bit cell can hold.
    QTest::newRow("last source and target") << "msa" << Cells{447, 3, 0, 32767} << "447>3#32767-\r";
    // The sum is written as the plain number 336; the encoder does not take the mark apart from
    // the volume.
    QTest::newRow("volume with play-at-once mark") << "timer" << Cells{0, 31, 0, 256 + 80} << "0>31#336-\r";
}

void TestMatrixCodec::encodesExactText()
{
    QFETCH(QString, form);
    QFETCH(Cells, cells);
    QFETCH(QString, expected);
    const Form f = formNamed(form);
    Table table(448, f.targets, f.planes);
    // Walks the flat list four numbers at a time: source, target, plane, value.
    for (int i = 0; i + 3 < cells.size(); i += 4)
        table(cells[i], cells[i + 1], cells[i + 2]) = std::int16_t(cells[i + 3]);

    const QString text = encode(form, 447, table.matrix);
    QCOMPARE(text, expected);

    // The decoder gives back what was written, and nothing of the left-out
    // planes.
    Table back(448, f.targets, f.planes);
    decode(form, text, back.matrix);
    // Compares the text, not the tables: values in planes the encoder left out cannot come back,
    // so the tables may rightly differ.
    QCOMPARE(encode(form, 447, back.matrix), expected);
}

void TestMatrixCodec::emptyMatrixGivesEmptyLine()
{
    for (const char *name : {"reg", "dez", "dimmer", "timer"}) {
        const Form f = formNamed(QLatin1String(name));
        Table table(1024, f.targets, f.planes);
        QCOMPARE(encode(QLatin1String(name), 1023, table.matrix), QString());
        // An empty line is valid and means a matrix without entries. It is not the same as an
        // empty row, which the decoder refuses.
        decode(QLatin1String(name), QString(), table.matrix);
        QCOMPARE(table.nonZeroCells(), 0);
    }
}

void TestMatrixCodec::encoderRefusesNegativeValues()
{
    // A "-" inside a value would read as a separator: refuse instead of
    // writing a line that cannot be read back.
    Table sw(4, 1024, 3);
    // Plane 0 must hold something in module 1, or the module would be left out and the -5 beside
    // it never looked at.
    sw(1, 9, 0) = 1;
    sw(1, 10, 2) = -5;
    QVERIFY_THROWS_EXCEPTION(QovError, encodeSwitchMatrix(3, 127, sw.matrix, 8));

    Table target(4, 64, 1);
    target(2, 5) = -1;
    QVERIFY_THROWS_EXCEPTION(QovError, encodeTargetMatrix(3, 63, target.matrix));

    // A negative cell that the form leaves out anyway does no harm.
    Table hidden(4, 1024, 3);
    hidden(0, 0, 1) = -3;
    QCOMPARE(encodeSwitchMatrix(3, 127, hidden.matrix, 8), QString());
}

void TestMatrixCodec::encoderRefusesRangeBeyondTable()
{
    Table sw(4, 1024, 3);
    // The table has sources 0 to 3 and modules 0 to 127. Both arguments are inclusive, so 4 and
    // 128 are already one too far.
    QVERIFY_THROWS_EXCEPTION(QovError, encodeSwitchMatrix(4, 127, sw.matrix, 8));
    QVERIFY_THROWS_EXCEPTION(QovError, encodeSwitchMatrix(3, 128, sw.matrix, 8));
    QVERIFY_THROWS_EXCEPTION(QovError, encodeSwitchMatrix(3, 255, sw.matrix, 8));
    // A matrix of the wrong shape for the form.
    QVERIFY_THROWS_EXCEPTION(QovError, encodeDimmerMatrix(3, 31, sw.matrix));
    QVERIFY_THROWS_EXCEPTION(QovError, decodeDimmerMatrix(u"0>0#1-\r", sw.matrix));
    QVERIFY_THROWS_EXCEPTION(QovError, encodeTargetMatrix(3, 63, sw.matrix));
    // The line itself is well formed for the target form, so it is the table with three planes
    // that makes the decoder refuse.
    QVERIFY_THROWS_EXCEPTION(QovError, decodeTargetMatrix(u"0>0#1-\r", sw.matrix));
}

void TestMatrixCodec::decodesHandWrittenLines_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Cells>("cells");

    QTest::newRow("switch example")
        << "reg" << "5>2#0-2-0-0-0-0-0-0-0-40-0-0-0-0-0-0-0-0-0-0-0-0-0-0-\r" << Cells{5, 17, 0, 2, 5, 17, 1, 40};
    // Module 127 starts at output 127 * 8 = 1016, and its eight plane-0 values run up to output
    // 1023.
    QTest::newRow("last REG module fills outputs 1016 to 1023")
        << "reg" << "0>127#1-2-3-4-5-6-7-8-" + zeros(16) + "\r"
        << Cells{0, 1016, 0, 1, 0, 1017, 0, 2, 0, 1018, 0, 3, 0, 1019, 0, 4,
                 0, 1020, 0, 5, 0, 1021, 0, 6, 0, 1022, 0, 7, 0, 1023, 0, 8};
    QTest::newRow("last DEZ address") << "dez" << "3>255#0-1-0-0-0-999-\r" << Cells{3, 511, 0, 1, 3, 511, 2, 999};
    // No mark separates two blocks in a row: after six values the next number is taken as a
    // module. The 3 is channel 1 of module 4, so output 4 * 2 + 1 = 9.
    QTest::newRow("two blocks in one row") << "dez" << "0>0#2-0-0-0-0-0-4#0-3-0-0-0-0-\r"
                                           << Cells{0, 0, 0, 2, 0, 9, 0, 3};
    QTest::newRow("last dimmer module, plane 3") << "dimmer" << "447>31#" + zeros(15) + "6-\r"
                                                 << Cells{447, 127, 3, 6};
    QTest::newRow("target example") << "timer" << "12>0#3-17#1-\r" << Cells{12, 0, 0, 3, 12, 17, 0, 1};
    // The encoder writes rows in rising order, but the decoder does not depend on it.
    QTest::newRow("rows in decreasing order") << "timer" << "9>1#1-\r2>63#5-\r" << Cells{9, 1, 0, 1, 2, 63, 0, 5};
    QTest::newRow("cell named twice keeps the later value")
        << "timer" << "4>6#1-6#2-\r4>6#3-\r" << Cells{4, 6, 0, 3};
    QTest::newRow("explicit zeros store nothing visible") << "timer" << "1>0#0-\r" << Cells{};
    // A leading zero does not switch to octal: 010 is target 10.
    QTest::newRow("leading zeros read as decimal") << "timer" << "007>010#0032-\r" << Cells{7, 10, 0, 32};
    QTest::newRow("largest value") << "timer" << "0>0#32767-\r" << Cells{0, 0, 0, 32767};
    QTest::newRow("last row of the MSA table") << "msa" << "447>3#2-\r" << Cells{447, 3, 0, 2};
}

void TestMatrixCodec::decodesHandWrittenLines()
{
    QFETCH(QString, form);
    QFETCH(QString, line);
    QFETCH(Cells, cells);
    const Form f = formNamed(form);
    Table table(448, f.targets, f.planes);
    decode(form, line, table.matrix);
    for (int i = 0; i + 3 < cells.size(); i += 4)
        QCOMPARE(int(table(cells[i], cells[i + 1], cells[i + 2])), cells[i + 3]);
    // Catches stray writes: apart from the listed cells the table must still be zero. The rows
    // must therefore list each cell once and with a value other than zero.
    QCOMPARE(table.nonZeroCells(), int(cells.size() / 4));
}

void TestMatrixCodec::decoderKeepsUnnamedCells()
{
    Table table(64, 64, 1);
    table(3, 3) = 7;
    table(5, 1) = 9;
    // The decoder sets the cells a line names and leaves the rest, even in the same source row. A
    // caller that wants just the line's content has to clear the matrix first.
    decodeTargetMatrix(u"5>2#4-\r", table.matrix);
    QCOMPARE(table(3, 3), std::int16_t(7));
    QCOMPARE(table(5, 1), std::int16_t(9));
    QCOMPARE(table(5, 2), std::int16_t(4));
}

void TestMatrixCodec::refusesDamagedLines_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("error");

    const QString regBlock = zeros(24);
    // The block is complete with its 24 values, so the module index is the one thing wrong with
    // the line.
    QTest::newRow("REG module 128") << "reg" << "0>128#" + regBlock + "\r" << int(errnum::SubscriptOutOfRange);
    QTest::newRow("DEZ module 256") << "dez" << "0>256#0-0-0-0-0-0-\r" << int(errnum::SubscriptOutOfRange);
    QTest::newRow("dimmer module 32") << "dimmer" << "0>32#" + zeros(16) + "\r" << int(errnum::SubscriptOutOfRange);
    QTest::newRow("source beyond the table") << "timer" << "448>0#1-\r" << int(errnum::SubscriptOutOfRange);
    QTest::newRow("target beyond the table") << "timer" << "0>64#1-\r" << int(errnum::SubscriptOutOfRange);
    QTest::newRow("MSA selection 4") << "msa" << "0>4#1-\r" << int(errnum::SubscriptOutOfRange);
    // 40000 does not fit into 16 bits, which is reported as an overflow before the index is held
    // against the table. Module 128 above fits and is out of range instead.
    QTest::newRow("module index overflows") << "reg" << "0>40000#" + regBlock + "\r" << int(errnum::Overflow);
    QTest::newRow("value overflows") << "timer" << "0>0#32768-\r" << int(errnum::Overflow);
    // A dash is a separator, not a sign. The value before it is therefore empty, which makes this
    // a malformed line and not a negative number.
    QTest::newRow("negative value") << "timer" << "0>0#-5-\r" << int(errnum::TypeMismatch);
    QTest::newRow("negative source") << "timer" << "-1>0#5-\r" << int(errnum::TypeMismatch);
    QTest::newRow("missing hash") << "timer" << "0>05-\r" << int(errnum::TypeMismatch);
    QTest::newRow("missing row end") << "timer" << "0>0#5-" << int(errnum::TypeMismatch);
    QTest::newRow("missing greater-than") << "timer" << "0#5-\r" << int(errnum::TypeMismatch);
    QTest::newRow("empty row") << "timer" << "\r" << int(errnum::TypeMismatch);
    QTest::newRow("row without entries") << "timer" << "3>\r" << int(errnum::TypeMismatch);
    QTest::newRow("empty value") << "timer" << "0>0#-\r" << int(errnum::TypeMismatch);
    QTest::newRow("letters in a value") << "timer" << "0>0#x-\r" << int(errnum::TypeMismatch);
    QTest::newRow("blank in a number") << "timer" << "0>0# 5-\r" << int(errnum::TypeMismatch);
    QTest::newRow("decimal point") << "timer" << "0>0#5.0-\r" << int(errnum::TypeMismatch);
    // One value short of 24: the row ends where the decoder still expects a number.
    QTest::newRow("block cut short") << "reg" << "0>0#" + zeros(23) + "\r" << int(errnum::TypeMismatch);
    // After six values the seventh is read as the next module index, and the dash behind it stands
    // where a hash has to be.
    QTest::newRow("block too long") << "dez" << "0>0#1-0-0-0-0-0-0-\r" << int(errnum::TypeMismatch);
    QTest::newRow("text after the last row") << "timer" << "0>0#1-\rjunk" << int(errnum::TypeMismatch);
    // The CR ends a row; anything after it has to be the start of another row, and a line feed is
    // not.
    QTest::newRow("line end inside the line") << "timer" << "0>0#1-\r\n" << int(errnum::TypeMismatch);
}

void TestMatrixCodec::refusesDamagedLines()
{
    QFETCH(QString, form);
    QFETCH(QString, line);
    QFETCH(int, error);
    const Form f = formNamed(form);
    Table table(448, f.targets, f.planes);
    // Written out with try and catch because the error number and the text are both checked. QFAIL
    // returns from the test, so the handler does not catch it.
    try {
        decode(form, line, table.matrix);
        QFAIL("the damaged line was accepted");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), error);
        QVERIFY2(e.description().contains(QLatin1String("Zeichen")), qPrintable(e.description()));
    }
}

void TestMatrixCodec::overlongNumberIsAnOverflow()
{
    Table table(64, 64, 1);
    // A million digits would wrap round many times in a plain integer sum. The decoder must report
    // an overflow whatever the length.
    const QString line = QLatin1String("0>") + QString(1000000, QLatin1Char('9')) + QLatin1String("#1-\r");
    try {
        decodeTargetMatrix(line, table.matrix);
        QFAIL("accepted");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), int(errnum::Overflow));
        // Positions are counted from 1 and name the start of the number: "0>" takes characters 1
        // and 2.
        QVERIFY(e.description().contains(QLatin1String("Zeichen 3:")));
    }
}

void TestMatrixCodec::randomMatricesSurviveRoundTrip_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("sources");
    for (const char *name : {"reg", "dez", "dimmer", "timer"})
        QTest::newRow(name) << name << 320;
}

void TestMatrixCodec::randomMatricesSurviveRoundTrip()
{
    QFETCH(QString, form);
    QFETCH(int, sources);
    const Form f = formNamed(form);
    // A fixed seed makes each run use the same matrices, so a failure can be repeated.
    QRandomGenerator random(20240607);
    for (int round = 0; round < 5; ++round) {
        Table original(sources, f.targets, f.planes);
        // Sparse and dense rows alike; plane 0 of a switch module decides
        // whether the module is written at all, so make plane 0 carry a
        // value wherever another plane does.
        const int density = 1 + round * 20;
        // Density is used twice, for choosing rows and for choosing cells within them. Over the
        // five rounds it goes 1, 21, 41, 61, 81 per cent.
        for (int s = 0; s < sources; ++s) {
            if (random.bounded(100) >= density)
                continue;
            for (int t = 0; t < f.targets; ++t)
                for (int p = 0; p < f.planes; ++p)
                    if (random.bounded(100) < density)
                        original(s, t, p) = std::int16_t(random.bounded(p == 0 ? 1 : 0, 1001));
        }
        // A switch module with no plane-0 value is not written, so its other planes are cleared
        // here; otherwise the table read back could not equal the original. Dimmer modules need no
        // such step, since any plane gets them written.
        if (f.channels != 0 && form != QLatin1String("dimmer")) {
            for (int s = 0; s < sources; ++s)
                for (int base = 0; base < f.targets; base += f.channels) {
                    bool plane0 = false;
                    for (int k = 0; k < f.channels; ++k)
                        plane0 = plane0 || original(s, base + k, 0) != 0;
                    if (!plane0)
                        for (int k = 0; k < f.channels; ++k)
                            for (int p = 1; p < f.planes; ++p)
                                original(s, base + k, p) = 0;
                }
        }
        const QString text = encode(form, sources - 1, original.matrix);
        Table back(sources, f.targets, f.planes);
        decode(form, text, back.matrix);
        QVERIFY(back == original);
        // Encoding what was decoded must give the same text, so opening and saving leaves a line
        // as it was.
        QCOMPARE(encode(form, sources - 1, back.matrix), text);
    }
}

void TestMatrixCodec::thermoRowsInterleaveValveAndAlarm()
{
    Table table(256, 512, 1);
    // Thermostat n owns two source rows: 2 * n for the valve and 2 * n + 1 for the alarm.
    table(10, 0) = 1;   // thermostat 5, valve, output 0
    table(11, 511) = 1; // thermostat 5, alarm, output 511
    table(0, 3) = 1;    // thermostat 0, valve, output 3
    table(2, 4) = 1;    // thermostat 1: not in use, never written
    const QString text = encodeThermoMatrix(table.matrix, {0, 5});
    // Valve and alarm digits alternate, two per output, which makes 1024 digits for 512 outputs.
    // The valve of output 3 is at position 6, the alarm of output 511 at position 1023.
    const QString row0 = QString(6, QLatin1Char('0')) + QLatin1Char('1') + QString(1017, QLatin1Char('0'));
    const QString row5 = QLatin1String("10") + QString(1020, QLatin1Char('0')) + QLatin1String("01");
    QCOMPARE(text, row0 + QLatin1Char('\r') + row5 + QLatin1Char('\r'));
    QCOMPARE(encodeThermoMatrix(table.matrix, {}), QString());

    Table back(256, 512, 1);
    // The rows carry no thermostat number. The decoder needs the same list in the same order as
    // the encoder, or the rows go to other thermostats.
    decodeThermoMatrix(text, back.matrix, {0, 5}, false);
    QCOMPARE(back(10, 0), std::int16_t(1));
    QCOMPARE(back(11, 511), std::int16_t(1));
    QCOMPARE(back(0, 3), std::int16_t(1));
    // Three cells, not four: thermostat 1 was missing from the list, so its cell never reached the
    // text.
    QCOMPARE(back.nonZeroCells(), 3);
}

void TestMatrixCodec::thermoAlarmDigitRule_data()
{
    QTest::addColumn<bool>("reg");
    QTest::addColumn<int>("valve");
    QTest::addColumn<int>("alarm");
    // For REG outputs an alarm digit 2 is stored as 1, while the valve digit stays. DEZ outputs
    // keep both digits.
    QTest::newRow("REG alarm 2 reads as 1, valve keeps 2") << true << 2 << 1;
    QTest::newRow("DEZ keeps every 2") << false << 2 << 2;
}

void TestMatrixCodec::thermoAlarmDigitRule()
{
    QFETCH(bool, reg);
    QFETCH(int, valve);
    QFETCH(int, alarm);
    const int outputs = reg ? 1024 : 512;
    // Hand-written rows for thermostats 0 and 5: output 1 of thermostat 5
    // carries the valve digit 2 and the alarm digit 2; a third row and the
    // characters beyond the row's length are ignored.
    const QString row0 = QString(2 * outputs, QLatin1Char('0'));
    // Two characters longer than needed. Positions 2 and 3 are valve and alarm of output 1; the x
    // goes just past the last digit that counts.
    QString row5 = QString(2 * outputs + 2, QLatin1Char('0'));
    row5[2] = QLatin1Char('2');
    row5[3] = QLatin1Char('2');
    row5[2 * outputs] = QLatin1Char('x');
    const QString line = row0 + QLatin1Char('\r') + row5 + QLatin1Char('\r') + QLatin1String("garbage\r");
    Table table(256, outputs, 1);
    decodeThermoMatrix(line, table.matrix, {0, 5}, reg);
    QCOMPARE(int(table(10, 1)), valve);
    QCOMPARE(int(table(11, 1)), alarm);
    QCOMPARE(table.nonZeroCells(), 2);
}

void TestMatrixCodec::thermoRefusesDamagedRows_data()
{
    QTest::addColumn<QString>("line");
    // Two digits for each of the 512 outputs. The test asks for two thermostats, so a good line
    // would be two such rows, each closed by a CR.
    const QString row(1024, QLatin1Char('0'));
    QTest::newRow("row missing") << row + QLatin1Char('\r');
    QTest::newRow("row short") << row + QLatin1Char('\r') + row.left(1023) + QLatin1Char('\r');
    QTest::newRow("no CR after the row") << row + QLatin1Char('\r') + row;
    QString letter = row;
    // Placed in the second row, so the first one is read without complaint before the error is
    // met.
    letter[700] = QLatin1Char('a');
    QTest::newRow("letter") << row + QLatin1Char('\r') + letter + QLatin1Char('\r');
    // With thermostats in use an empty line is refused; it fits just an empty list, for which the
    // encoder writes nothing.
    QTest::newRow("empty line") << QString();
}

void TestMatrixCodec::thermoRefusesDamagedRows()
{
    QFETCH(QString, line);
    Table table(256, 512, 1);
    QVERIFY_THROWS_EXCEPTION(QovError, decodeThermoMatrix(line, table.matrix, {0, 1}, false));
}

void TestMatrixCodec::thermoEncoderRefusesWideValues()
{
    Table table(256, 512, 1);
    // Source row 3 is the alarm of thermostat 1. A cell has room for one digit, so a 10 would push
    // the digits behind it out of place and -1 has no digit at all.
    table(3, 7) = 10;
    QVERIFY_THROWS_EXCEPTION(QovError, encodeThermoMatrix(table.matrix, {1}));
    table(3, 7) = -1;
    QVERIFY_THROWS_EXCEPTION(QovError, encodeThermoMatrix(table.matrix, {1}));
    // Cells of thermostats not in use are not written, whatever they hold.
    QCOMPARE(encodeThermoMatrix(table.matrix, {0}).size(), 1025);
}

// None of these tests needs a window, so a main function without a GUI is enough.
QTEST_GUILESS_MAIN(TestMatrixCodec)
#include "tst_matrixcodec.moc"
