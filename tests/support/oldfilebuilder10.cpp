#include "support/oldfilebuilder10.h"

#include "support/oldfilebuilder.h"

#include <QStringEncoder>
#include <algorithm>
#include <utility>
#include <QtGlobal>

namespace qov::test {

namespace {

constexpr int kFeedbackCodeField = 11;
constexpr int kElementFields = 22;

QString n(int value) { return QString::number(value); }

QList<int> allOf(int count)
{
    QList<int> sources;
    for (int i = 0; i < count; ++i)
        sources << i;
    return sources;
}

}  // namespace

QString OldFile10::weatherText(int function, int item) { return QStringLiteral("W%1.%2").arg(function).arg(item); }

QString OldFile10::elementItem(int element, int field)
{
    return field == kFeedbackCodeField ? n(element % 512) : QStringLiteral("E%1.%2").arg(element).arg(field);
}

QString OldFile10::matrixValue(int source, int cell) { return n((source * 3 + cell) % 9 + 1); }

OldFile10::OldFile10(const Options &options) : m_options(options), m_blocks(BlockCount)
{
    build();
    checkCounts();
}

void OldFile10::build()
{
    const Options &o = m_options;
    const QString version = n(o.version);
    m_blocks[Header] = {QStringLiteral("QOV"), version.left(2) + QLatin1Char('.') + version.mid(2), QStringLiteral("ETB"),
                        version, QString(), QString()};
    m_blocks[Notes] = {QStringLiteral("Notiz")};
    m_blocks[General] = {QStringLiteral("P-10"), n(0), n(1), n(0)};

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
    for (int e = 0; e < 256; ++e)
        for (int j = 0; j < 4; ++j)
            m_blocks[ClockParams] << n((e + j) % 5);
    for (int e = 0; e < 256; ++e)
        for (int j = 0; j < 5; ++j)
            m_blocks[ClockParams] << QStringLiteral("U%1.%2").arg(e).arg(j);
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

    auto rows = [](QStringList &block, const QList<int> &sources, int cells) {
        for (int s : sources)
            for (int cell = 0; cell < cells; ++cell)
                block << matrixValue(s, cell);
    };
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
        for (int s = c * 16; s < (c + 1) * 16; ++s)
            m_blocks[Radio] << QStringLiteral("R%1").arg(s) << QStringLiteral("K%1").arg(s)
                            << QStringLiteral("X%1").arg(s) << n(s % 16) << n(1) << n(2) << n(3) << n(4);
    }
    for (int r = 0; r < 16; ++r)
        m_blocks[Receivers] << n(1) << n(r % 2) << QStringLiteral("Empf%1").arg(r);
    m_blocks[WebApp] << QStringLiteral("Titel");
    for (int i = 1; i <= 9; ++i)
        m_blocks[WebApp] << QStringLiteral("S%1").arg(i);
    QStringList items;
    items.reserve(1024 * kElementFields);
    for (int e = 0; e < 1024; ++e)
        for (int f = 0; f < kElementFields; ++f)
            items << elementItem(e, f);
    m_blocks[Elements] << itemLine(items);
    for (int i = 0; i < 100; ++i)
        m_blocks[Reserve] << QStringLiteral("X");

    for (int c = 0; c < 256; ++c) {
        if (!o.used.contains(c))
            continue;
        for (int k = 0; k < 128; ++k)
            m_blocks[LedInvert] << n(k % 2);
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
    m_blocks[KeyColours] << QString();
    m_blocks[Thermostats] << QString();
    m_blocks[LowerLimits] << QString();
    QStringList keyMsa;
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
    for (const auto &[block, count] : itemLines)
        if (m_blocks[block].first().count(QLatin1Char('\r')) != count)
            qFatal("version-10 builder: item line of block %d has %d items, the layout %d", int(block),
                   int(m_blocks[block].first().count(QLatin1Char('\r'))), count);
    // The stretches the layout counts as a whole.
    int stretch = 0;
    for (int b = OutputsAndKinds; b <= Elements; ++b)
        stretch += int(m_blocks[b].size());
    if (stretch != 2925 + 1024 * f + 128 * u)
        qFatal("version-10 builder: restart values to elements hold %d lines", stretch);
}

int OldFile10::lineOf(Block block, int line) const
{
    int before = 0;
    for (int b = 0; b < block; ++b)
        before += int(m_blocks[b].size());
    return before + line + 1;
}

int OldFile10::lineCount() const { return lineOf(BlockCount) - 1; }

void OldFile10::setElementItem(int element, int field, const QString &text)
{
    QStringList items = m_blocks[Elements].first().split(QLatin1Char('\r'));
    items.removeLast();  // after the last CR
    items[element * kElementFields + field] = text;
    m_blocks[Elements].first() = itemLine(items);
}

QString OldFile10::text() const
{
    QString all;
    for (const QStringList &block : m_blocks)
        for (const QString &line : block) {
            all += line;
            all += QStringLiteral("\r\n");
        }
    return all;
}

QByteArray OldFile10::bytes() const
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text());
}

QByteArray OldFile10::bytesBeforeLine(int line) const
{
    QString all;
    int number = 0;
    for (const QStringList &block : m_blocks)
        for (const QString &l : block) {
            if (++number >= line)
                break;
            all += l;
            all += QStringLiteral("\r\n");
        }
    QStringEncoder encoder("windows-1252");
    return encoder.encode(all);
}

}  // namespace qov::test
