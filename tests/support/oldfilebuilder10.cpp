/*
 * Builds a version-10 project file as blocks of lines in the order of the Block enumerators, with
 * values computed from their position. The constructor runs build(), which writes a complete file
 * with placeholders in the reserve lines and some single-line blocks, and then checkCounts(),
 * which aborts the test run if a block has the wrong size. fillAdditions() may follow to replace
 * placeholders with real content without changing the number of lines. The options decide which
 * combinations, keys, clocks and timer events have data, and many block sizes follow from them.
 */
#include "support/oldfilebuilder10.h"

#include "support/oldfilebuilder.h"

#include <algorithm>
#include <utility>
#include <QtGlobal>

namespace qov::test {

namespace {

// 0-based index of the one element field that holds a number; elementItem() fills the others with
// text.
constexpr int kFeedbackCodeField = 11;
constexpr int kElementFields = 22;

QString n(int value) { return QString::number(value); }

// For sources that have no in-use flags, such as the 64 weather rows, where each source has its
// row.
QList<int> allOf(int count)
{
    QList<int> sources;
    for (int i = 0; i < count; ++i)
        sources << i;
    return sources;
}

}  // namespace

QString OldFile10::weatherText(int function, int item) { return QStringLiteral("W%1.%2").arg(function).arg(item); }

// Element 600 gets 600 % 512 = 88 in the feedback field and texts such as "E600.3" in the others.
QString OldFile10::elementItem(int element, int field)
{
    return field == kFeedbackCodeField ? n(element % 512) : QStringLiteral("E%1.%2").arg(element).arg(field);
}

// The result is 1 to 9 and never 0, so a cell that was not read stands out against a zero default.
// Source 2, cell 5 gives 11 % 9 + 1 = 3. Rows repeat every three sources, as 3 * 3 is a full
// cycle.
QString OldFile10::matrixValue(int source, int cell) { return n((source * 3 + cell) % 9 + 1); }

// Returns 23 items. Items 12 and 13 change form: output 3 has "00m01s.500" and "1.5", output 4 the
// plain numbers 4 and 996. The contact and lock items are glued from a leading option digit and a
// fixed or running rest, so output 5 has "15" and "1037".
QStringList OldFile10::motorItems(int output)
{
    const QString o = n(output);
    // Soft end and travel limit as times with a point in every third
    // output; contacts with flags and old addresses; locks with options.
    return {QStringLiteral("Typ") + o, QStringLiteral("02m00s.000"), QStringLiteral("00m02s.000"), n(6),
            QStringLiteral("00m00s.300"), QStringLiteral("00m00s.300"), QStringLiteral("00m00s.300"),
            QStringLiteral("00m00s.500"), QStringLiteral("00m00s.100"), QStringLiteral("00m00s.100"),
            QStringLiteral("00m02s.000"), output % 3 == 0 ? QStringLiteral("00m01s.500") : n(output % 900),
            output % 3 == 0 ? QStringLiteral("1.5") : n(1000 - output % 900), QStringLiteral("1") + n(output % 512),
            QStringLiteral("0") + n(600), n(output % 4) + QStringLiteral("037"), QStringLiteral("1641"),
            n(output % 3) + QStringLiteral("520"), n(output % 5), QStringLiteral("ignoriert"),
            QStringLiteral("ignoriert"), QStringLiteral("R3.") + o, QStringLiteral("R4.") + o};
}

OldFile10 OldFile10::large()
{
    Options o;
    o.version = 10520;
    for (int c = 0; c < 256; ++c)
        o.used << c;
    // Leaves out every tenth key, and below every fifth clock and every sixteenth timer event,
    // which leaves 921, 204 and 300. With gaps, a row's place no longer equals its source number:
    // key 11 has the tenth row.
    for (int i = 0; i < 1024; ++i)
        if (i % 10 != 0)
            o.keys << i;
    for (int e = 0; e < 256; ++e)
        if (e % 5 != 0)
            o.clocks << e;
    for (int t = 0; t < 320; ++t)
        if (t % 16 != 0)
            o.timerEvents << t;
    OldFile10 file(o);
    // Must come after the constructor, because it replaces lines that build() has put there.
    file.fillAdditions();
    return file;
}

void OldFile10::fillAdditions()
{
    const Options &o = m_options;
    QStringList &reserve = m_blocks[Reserve];
    // The seed takes the place of the source number, so lines with different seeds can start with
    // different values.
    auto values = [](int count, int seed) {
        QStringList items;
        items.reserve(count);
        for (int i = 0; i < count; ++i)
            items << matrixValue(seed, i);
        return items;
    };
    const int eventItems = 64 * 512 + 64 * 512 + 64 * 64 + 64 * 64;
    reserve[12] = itemLine(values(eventItems, 12));
    reserve[13] = itemLine(values(eventItems, 13));
    QStringList logic;
    // Eleven items per logic module, 352 in all; the empty sixth item still counts as one.
    for (int m = 0; m < 32; ++m)
        logic << n(m % 2) << QStringLiteral("Logik%1").arg(m) << n(2) << n(m) << n(520 + m) << QString()
              << QStringLiteral("00000100") << QStringLiteral("nicht warten") << QStringLiteral("nicht warten")
              << QStringLiteral("nicht wiederholen") << QStringLiteral("nicht wiederholen");
    reserve[14] = itemLine(logic);
    QStringList enabled;
    // Every seventh entry, starting with 0, is off.
    for (int e = 0; e < 256; ++e)
        enabled << n(e % 7 == 0 ? 0 : 1);
    reserve[15] = itemLine(enabled);

    QStringList setup;
    int motorModules = 0;
    for (int m = 0; m < 64; ++m) {
        // Modules 1, 5, 9 and so on are motor modules, 16 of the 64. The count is taken here so
        // that the motor lines below always match the types written in this line.
        const bool motor = m % 4 == 1;
        motorModules += motor ? 1 : 0;
        setup << QStringLiteral("Ort%1").arg(m) << (motor ? QStringLiteral("05 Motor-Mk2") : QStringLiteral("01 Schalt"));
    }
    for (int m = 0; m < 32; ++m)
        setup << QStringLiteral("Dimmort%1").arg(m) << QStringLiteral("21 Dimmer");
    for (int c = 0; c < 128; ++c)
        setup << n(c % 3) << n(c % 10) << n(90 + c % 10) << n(c % 8);
    reserve[16] = itemLine(setup);
    const int planeItems = motorModules * 16;
    reserve[17] = itemLine(values(int(o.keys.size()) * planeItems, 17));
    reserve[18] = itemLine(values(int(o.clocks.size()) * planeItems, 18));
    reserve[19] = itemLine(values(int(o.timerEvents.size()) * planeItems, 19));
    for (int line = 20; line <= 22; ++line)
        reserve[line] = itemLine(values(64 * planeItems, line));
    reserve[23] = itemLine(values(64 * 5 * (512 * 3 + 128 * 4 + 64 + 64), 23));
    QStringList motors;
    for (int out = 0; out < 256; ++out)
        motors << motorItems(out);
    for (int m = 0; m < 64; ++m)
        motors << n(m % 2) << QStringLiteral("Fkt%1").arg(m) << n(600) << QString() << n(m) << n(700) << n(1)
               << n(2) << QStringLiteral("00m01s.000") << QStringLiteral("S1") << QStringLiteral("S2")
               << QStringLiteral("S3");
    reserve[24] = itemLine(motors);
    reserve[25] = itemLine(values(64 * int(o.keys.size() + o.timerEvents.size() + o.clocks.size()) + 3 * 4096, 25));
    QStringList later;
    for (int out = 256; out < 512; ++out)
        later << motorItems(out);
    reserve[26] = itemLine(later);

    // Combinations in use have slot 0 occupied (see build()).
    QStringList colours;
    // Even combinations write 1 and eight colour records of six items, odd ones only a 2, so a
    // record's position depends on the combinations before it. For combination 2, k = 3 starts
    // with 19, 196608 and "2&0&3&".
    for (int c : o.used) {
        colours << n(c % 2 == 0 ? 1 : 2);
        if (c % 2 == 0)
            for (int k = 0; k < 8; ++k)
                colours << n(c * 8 + k) << n(65536 * k) << QStringLiteral("%1&0&%2&").arg(c % 256).arg(k)
                        << QStringLiteral("0&0&255&") << n(k % 12) << n(2);
    }
    m_blocks[KeyColours] = {itemLine(colours)};
    QStringList thermostats;
    QStringList rows;
    // Even thermostats take 33 items, odd ones a single empty item. The matrix rows are collected
    // apart because they follow only after all 128 entries.
    for (int t = 0; t < 128; ++t) {
        if (t % 2 != 0) {
            thermostats << QString();
            continue;
        }
        thermostats << QStringLiteral("T%1").arg(t) << n(1) << n(1) << n(0) << QStringLiteral("Raum %1").arg(t)
                    << QStringLiteral("F%1").arg(t) << n(0);
        // Seven numbers 100 apart, wrapped at 700: thermostat 2 gives 2 to 602, while thermostat
        // 100 ends with 0.
        for (int i = 0; i < 7; ++i)
            thermostats << n((t + i * 100) % 700);
        thermostats << QStringLiteral("0.6") << QStringLiteral("Stromlos geschlossen") << QStringLiteral("Offen")
                    << QStringLiteral("So 20:00:00 Uhr") << QStringLiteral("0 Tag, 00 Std, 00 Min, 00 Sek")
                    << QStringLiteral("1 Tag, 00 Std, 00 Min, 00 Sek") << n(1) << QStringLiteral("6.0")
                    << QStringLiteral("45.0");
        for (int i = 0; i < 10; ++i)
            thermostats << QStringLiteral("%1.5").arg(16 + i);
        QString row;
        // Two digits per output, so 1024 characters form one item. Thermostat 4 starts with "10",
        // then "21".
        for (int k = 0; k < 512; ++k)
            row += QString::number((t + k) % 3) + QString::number(k % 2);
        rows << row;
    }
    m_blocks[Thermostats] = {itemLine(thermostats + rows)};
    QStringList limits;
    // 16 items per function, eight of them fillers. The fifth is negative from function 1 on, so
    // readers also meet a minus sign.
    for (int f = 0; f < 32; ++f) {
        limits << n(f) << n(f + 1) << n(f + 2) << n(f + 3) << n(-f) << n(f % 25) << n(f % 9) << QStringLiteral("---");
        for (int i = 0; i < 8; ++i)
            limits << QStringLiteral("frei");
    }
    m_blocks[LowerLimits] = {itemLine(limits)};
    // Separated by @ instead of CR, with one in front as well: the line starts
    // "@0@600@0@10@601@1@".
    QString enabling = QStringLiteral("@");
    for (int f = 0; f < 32; ++f)
        enabling += QStringLiteral("%1@%2@%3@").arg(f * 10).arg(600 + f).arg(f % 4);
    m_blocks[WeatherEnabling] = {enabling};
}

// The base class creates the empty blocks first. The checks run on the plain file only, so
// fillAdditions() itself must keep each block's line count.
OldFile10::OldFile10(const Options &options) : OldBlockFile(BlockCount), m_options(options)
{
    build();
    checkCounts();
}

// Appends to most blocks, so it relies on them being empty and may run only once per object.
void OldFile10::build()
{
    const Options &o = m_options;
    const QString version = n(o.version);
    // Puts the point after the first two digits: 10520 becomes "10.520".
    m_blocks[Header] = {QStringLiteral("QOV"), version.left(2) + QLatin1Char('.') + version.mid(2), QStringLiteral("ETB"),
                        version, QString(), QString()};
    m_blocks[Notes] = {QStringLiteral("Notiz")};
    m_blocks[General] = {QStringLiteral("P-10"), n(0), n(1), n(0)};

    // One file line per item here, 928 in all. The numbers run on across functions, so none
    // repeats: item 17 is 17 for function 0 and 46 for function 1.
    QStringList &weather = m_blocks[Weather];
    for (int f = 0; f < 32; ++f) {
        for (int i = 1; i <= 16; ++i)
            weather << (i == 9 ? n(f + 1) : weatherText(f, i));
        for (int i = 17; i <= 29; ++i)
            weather << n(f * 29 + i);
    }

    for (int c = 0; c < 256; ++c)
        m_blocks[AreaTexts] << (o.used.contains(c) ? QStringLiteral("Bereich%1").arg(c % 3) : QString());
    for (int c = 0; c < 256; ++c) {
        if (!o.used.contains(c))
            continue;
        // 307 lines per used combination: three for the head, 16 * 3 for the slots and 128 * 2 for
        // the keys.
        m_blocks[Combinations] << n(c) << QStringLiteral("Zimmer%1").arg(c) << n(1);
        for (int s = 0; s < 16; ++s)
            m_blocks[Combinations] << n(s == 0 ? 1 : 80) << n(c % 64 * 4 + s % 4) << n(1);
        for (int k = 0; k < 128; ++k)
            m_blocks[Combinations] << QStringLiteral("T%1.%2").arg(c).arg(k) << n(k);
    }

    for (int i = 0; i < 256; ++i)
        m_blocks[OldTexts] << QStringLiteral("L256.%1").arg(i);
    for (int i = 0; i < 1024; ++i)
        m_blocks[OldTexts] << QStringLiteral("L1024.%1").arg(i);
    // The numbers of all clocks come before the texts of all clocks; the two groups are not
    // interleaved per clock.
    for (int e = 0; e < 256; ++e)
        for (int j = 0; j < 4; ++j)
            m_blocks[ClockParams] << n((e + j) % 5);
    for (int e = 0; e < 256; ++e)
        for (int j = 0; j < 5; ++j)
            m_blocks[ClockParams] << QStringLiteral("U%1.%2").arg(e).arg(j);
    // 12 names, 12 flags, 12 * 4 and 4 * 6 values, 96 lines in all.
    for (int r = 0; r < 12; ++r)
        m_blocks[Sequencer] << QStringLiteral("D%1").arg(r);
    for (int r = 0; r < 12; ++r)
        m_blocks[Sequencer] << n(r % 2);
    for (int r = 0; r < 12; ++r)
        for (int clock = 0; clock < 4; ++clock)
            m_blocks[Sequencer] << n((r + clock) % 3);
    for (int clock = 0; clock < 4; ++clock)
        for (int j = 0; j < 6; ++j)
            m_blocks[Sequencer] << n((clock + j) % 2);

    // A flag is 1 exactly for the sources listed in the options. The matrix blocks below hold rows
    // only for those, so flags and rows must come from the same lists.
    for (int i = 0; i < 1024; ++i)
        m_blocks[Flags] << n(o.keys.contains(i) ? 1 : 0);
    for (int e = 0; e < 256; ++e)
        m_blocks[Flags] << n(o.clocks.contains(e) ? 1 : 0);
    for (int t = 0; t < 320; ++t)
        m_blocks[Flags] << n(o.timerEvents.contains(t) ? 1 : 0);
    for (int i = 0; i < 512; ++i)
        m_blocks[Names] << QStringLiteral("S%1").arg(i);
    for (int i = 0; i < 128; ++i)
        m_blocks[Names] << QStringLiteral("Dim%1").arg(i);
    for (int e = 0; e < 256; ++e)
        m_blocks[ClockTexts] << QStringLiteral("C%1").arg(e);
    for (int e = 0; e < 256; ++e)
        m_blocks[ClockTexts] << QStringLiteral("Z%1").arg(e);

    // Writes one line per cell and no source number, so a row can be assigned only by counting the
    // flags that are set.
    auto rows = [](QStringList &block, const QList<int> &sources, int cells) {
        for (int s : sources)
            for (int cell = 0; cell < cells; ++cell)
                block << matrixValue(s, cell);
    };
    // Rows must run by ascending source number, as the flags do, while the options may list
    // sources in any order. Sorting copies leaves the options as given.
    QList<int> keys = o.keys, clocks = o.clocks, events = o.timerEvents;
    std::sort(keys.begin(), keys.end());
    std::sort(clocks.begin(), clocks.end());
    std::sort(events.begin(), events.end());
    rows(m_blocks[KeySwitch], keys, 512);
    rows(m_blocks[KeyDimmer], keys, 512);
    rows(m_blocks[KeyTimer], keys, 64);
    rows(m_blocks[ClockTimer], clocks, 64);
    for (int t = 0; t < 64; ++t)
        m_blocks[TimerTexts] << QStringLiteral("TT%1").arg(t);
    for (int i = 0; i < 256; ++i)
        m_blocks[TimerTexts] << QStringLiteral("TZ%1").arg(i);
    rows(m_blocks[TimerSwitch], events, 512);
    rows(m_blocks[TimerDimmer], events, 512);

    // Six runs of 512, 512, 1024, 24, 128 and 256 lines, 2456 together; their order is part of the
    // layout.
    QStringList &outputs = m_blocks[OutputsAndKinds];
    for (int i = 0; i < 512; ++i)
        outputs << n(i % 3);
    for (int i = 0; i < 512; ++i)
        outputs << n(i);
    for (int i = 0; i < 1024; ++i)
        outputs << n(i % 512);
    for (int i = 0; i < 24; ++i)
        outputs << n(i + 1);
    for (int i = 0; i < 128; ++i)
        outputs << n(i % 4);
    for (int i = 0; i < 256; ++i)
        outputs << n(i % 2);
    rows(m_blocks[ClockSwitch], clocks, 512);
    rows(m_blocks[ClockDimmer], clocks, 512);
    QStringList &general = m_blocks[RowsToGeneral];
    for (int i = 0; i < 18; ++i)
        general << n(i % 3);
    for (int i = 0; i < 128; ++i)
        general << n(i % 100);
    for (int i = 0; i < 256; ++i)
        general << n(i % 50);
    general << n(1) << n(0) << n(1) << n(200) << n(111) << n(112) << n(301) << n(7);

    for (int c = 0; c < 256; ++c) {
        if (!o.used.contains(c))
            continue;
        // The slot number runs on across all combinations: combination 3 has slots 48 to 63,
        // whether or not the ones before it are in use.
        for (int s = c * 16; s < (c + 1) * 16; ++s)
            m_blocks[Radio] << QStringLiteral("R%1").arg(s) << QStringLiteral("K%1").arg(s)
                            << QStringLiteral("X%1").arg(s) << n(s % 16) << n(1) << n(2) << n(3) << n(4);
    }
    for (int r = 0; r < 16; ++r)
        m_blocks[Receivers] << n(1) << n(r % 2) << QStringLiteral("Empf%1").arg(r);
    m_blocks[WebApp] << QStringLiteral("Titel");
    for (int i = 1; i <= 9; ++i)
        m_blocks[WebApp] << QStringLiteral("S%1").arg(i);
    // All 1024 * 22 = 22528 items form a single file line, unlike the blocks above with one line
    // per value.
    QStringList items;
    items.reserve(1024 * kElementFields);
    for (int e = 0; e < 1024; ++e)
        for (int f = 0; f < kElementFields; ++f)
            items << elementItem(e, f);
    m_blocks[Elements] << itemLine(items);
    // Placeholders; fillAdditions() later replaces some of them by index.
    for (int i = 0; i < 100; ++i)
        m_blocks[Reserve] << QStringLiteral("X");

    for (int c = 0; c < 256; ++c) {
        if (!o.used.contains(c))
            continue;
        for (int k = 0; k < 128; ++k)
            m_blocks[LedInvert] << n(k % 2);
        // Four values per key and two per slot, 128 * 4 + 16 * 2 = 544 lines per used combination.
        for (int k = 0; k < 128; ++k)
            m_blocks[LedBright] << n(k % 16) << n(k % 4) << n(k % 2) << n((k + 1) % 2);
        for (int s = 0; s < 16; ++s)
            m_blocks[LedBright] << n(250 + s) << n(500 + s);
    }
    m_blocks[ClockSelection] << n(0) << n(3) << n(4) << n(5) << n(1);
    rows(m_blocks[WeatherSwitch], allOf(64), 512);
    rows(m_blocks[WeatherDimmer], allOf(64), 512);
    rows(m_blocks[WeatherTimer], allOf(64), 64);
    m_blocks[ClockNames] << QStringLiteral("alt");
    for (int c = 0; c < 4; ++c)
        m_blocks[ClockNames] << QStringLiteral("Uhr%1").arg(c);
    for (int i = 0; i < 4; ++i)
        m_blocks[ClockNames] << QStringLiteral("RT%1").arg(i);
    QStringList audio;
    for (int slot = 0; slot < 32; ++slot)
        for (int i = 0; i < 35; ++i)
            audio << QStringLiteral("A%1.%2").arg(slot).arg(i);
    m_blocks[AudioSlots] << itemLine(audio);
    QStringList palette;
    for (int i = 0; i < 12; ++i)
        palette << n(i * 65793);
    m_blocks[Palette] << itemLine(palette);
    // The empty text still makes one line. It holds the block's place, so later line numbers stay
    // the same whether or not fillAdditions() runs.
    m_blocks[KeyColours] << QString();
    m_blocks[Thermostats] << QString();
    m_blocks[LowerLimits] << QString();
    QStringList keyMsa;
    // Covers all 1024 keys, not only those in use, so its length does not depend on the options.
    for (int i = 0; i < 1024 * 4; ++i)
        keyMsa << n(i % 3);
    m_blocks[KeyMsa] << itemLine(keyMsa);
    m_blocks[Codes] << QString();
    QStringList otherMsa;
    for (int i = 0; i < 64 * 4 + 64 * 4 + 320 * 4 + 320 * 4; ++i)
        otherMsa << n(i % 4);
    m_blocks[OtherMsa] << itemLine(otherMsa);
    m_blocks[ReserveTexts] << QStringLiteral("RT12") << QStringLiteral("RT13");
    m_blocks[WeatherEnabling] << QString();
    m_blocks[StationType] << n(2);
    rows(m_blocks[KeyAudio], keys, 64);
    rows(m_blocks[TimerAudio], events, 64);
    rows(m_blocks[ClockAudio], clocks, 64);
    rows(m_blocks[WeatherAudio], allOf(64), 64);
}

void OldFile10::checkCounts() const
{
    const int u = int(m_options.used.size());
    const int k = int(m_options.keys.size());
    const int f = int(m_options.clocks.size());
    const int t = int(m_options.timerEvents.size());
    // The numbers stand in the order of the Block enumerators, so a new or moved block needs the
    // same change here. The letters are the counts of used combinations, keys, clocks (f) and
    // timer events.
    const int expected[BlockCount] = {6, 1, 4, 32 * 29, 256, 307 * u, 256 + 1024, 256 * 4 + 256 * 5, 12 + 12 + 48 + 24,
                                      1024 + 256 + 320, 512 + 128, 256 + 256, 512 * k, 512 * k, 64 * k, 64 * f,
                                      64 + 256, 512 * t, 512 * t, 512 + 512 + 1024 + 24 + 128 + 256, 512 * f,
                                      512 * f, 18 + 128 + 256 + 8, 128 * u, 16 * 3, 10, 1, 100,
                                      128 * u, 544 * u, 5, 64 * 512, 64 * 128 * 4, 64 * 64, 9, 1, 1, 1, 1, 1,
                                      1, 1, 1, 2, 1, 1, 64 * k, 64 * t, 64 * f, 64 * 32 * 2};
    for (int b = 0; b < BlockCount; ++b)
        if (m_blocks[b].size() != expected[b])
            qFatal("version-10 builder: block %d has %d lines, the layout %d", b, int(m_blocks[b].size()),
                   expected[b]);
    // The item lines, each item ended by its CR.
    const std::pair<Block, int> itemLines[] = {{Elements, 1024 * kElementFields}, {AudioSlots, 32 * 35},
                                               {Palette, 12}, {KeyMsa, 1024 * 4},
                                               {OtherMsa, 64 * 4 + 64 * 4 + 320 * 4 + 320 * 4}};
    // Taking the first line is possible because the loop above has already made sure that each of
    // these blocks has exactly one.
    for (const auto &[block, count] : itemLines)
        if (m_blocks[block].first().count(QLatin1Char('\r')) != count)
            qFatal("version-10 builder: item line of block %d has %d items, the layout %d", int(block),
                   int(m_blocks[block].first().count(QLatin1Char('\r'))), count);
    // The stretches the layout counts as a whole.
    int stretch = 0;
    for (int b = OutputsAndKinds; b <= Elements; ++b)
        stretch += int(m_blocks[b].size());
    // The fixed part is 2456 + 410 + 48 + 10 + 1 = 2925 lines. Each clock adds 512 switch and 512
    // dimmer lines, each used combination 128 radio lines.
    if (stretch != 2925 + 1024 * f + 128 * u)
        qFatal("version-10 builder: restart values to elements hold %d lines", stretch);
}

int OldFile10::lineOf(Block block, int line) const { return lineOfBlock(block, line); }

void OldFile10::setElementItem(int element, int field, const QString &text)
{
    // The items are split, changed and joined again, so the count stays the same as long as the
    // text has no CR. Element 2, field 11 is item 2 * 22 + 11 = 55.
    QStringList items = m_blocks[Elements].first().split(QLatin1Char('\r'));
    items.removeLast();  // after the last CR
    items[element * kElementFields + field] = text;
    m_blocks[Elements].first() = itemLine(items);
}

}  // namespace qov::test
