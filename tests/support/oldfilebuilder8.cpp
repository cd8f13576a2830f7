/*
 * Builds, in memory, the lines of a project file in one of five old format versions, block by
 * block. The constructor fills the blocks and then checks their lengths, so a caller gets a
 * consistent object or the process ends in qFatal. Blocks that both layouts share are cut out of a
 * version-10 object made from the same options, and the rest is generated here. Filling and
 * checking both ask has() which blocks the version holds, and has() goes by the version's place in
 * a fixed list.
 */
#include "support/oldfilebuilder8.h"

#include "support/oldfilebuilder10.h"

#include <algorithm>
#include <memory>
#include <QtGlobal>

namespace qov::test {

namespace {

constexpr int kElementFields = 22;

QString n(int value) { return QString::number(value); }

// The rank of line 2 among the five versions, file order.
int rankOf(const QString &version)
{
    // The position in this list is what has() compares and what picks the tail formula in
    // checkCounts(), so a new version needs its place in the order here and its own tail entry
    // there. "910" has rank 2.
    static const QStringList versions = {QStringLiteral("800"), QStringLiteral("900"), QStringLiteral("910"),
                                         QStringLiteral("911"), QStringLiteral("920")};
    const qsizetype rank = versions.indexOf(version);
    if (rank < 0)
        qFatal("version-8/9 builder: no such version %s", qPrintable(version));
    return int(rank);
}

// The version-10 file with the same combinations and flags. Building one
// takes longer than the rest, and tests build many files alike: the last
// one is kept.
const OldFile10 &versionTenFile(const OldFile8::Options &o)
{
    static std::unique_ptr<OldFile10> last;
    // The lists are compared as they stand, so the same keys in another order build a new file.
    // The version is left out because the version-10 object keeps its default one. The returned
    // reference holds until a call with other options replaces the object.
    const bool same = last && last->options().used == o.used && last->options().keys == o.keys
                      && last->options().clocks == o.clocks && last->options().timerEvents == o.timerEvents;
    if (!same) {
        OldFile10::Options ten;
        ten.used = o.used;
        ten.keys = o.keys;
        ten.clocks = o.clocks;
        ten.timerEvents = o.timerEvents;
        last = std::make_unique<OldFile10>(ten);
    }
    return *last;
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

QString OldFile8::weatherText(int function, int item) { return QStringLiteral("W%1.%2").arg(function).arg(item); }

QString OldFile8::elementItem(int element, int field) { return OldFile10::elementItem(element, field); }

QString OldFile8::matrixValue(int source, int cell) { return OldFile10::matrixValue(source, cell); }

QString OldFile8::timerTime(int q)
{
    // For q = 47 this gives 47 % 24 = 23, 329 % 60 = 29 and 611 % 60 = 11, so "23.29.11". q and q
    // + 24 share the hour but not the minutes, which keeps the 48 times of the block distinct.
    return twoDigits(q % 24) + QLatin1Char('.') + twoDigits(q * 7 % 60) + QLatin1Char('.') + twoDigits(q * 13 % 60);
}

OldFile8::OldFile8(const Options &options) : OldBlockFile(BlockCount), m_options(options)
{
    build();
    checkCounts();
}

OldFile8 OldFile8::large()
{
    Options o;
    for (int c = 0; c < 256; ++c)
        o.used << c;
    // Leaving out one key in eight and one clock entry in four puts gaps between the flagged rows:
    // 896 keys and 192 clock entries remain. With 256 combinations and 64 timer events, the
    // formulas in checkCounts() add up to 1,491,733 lines.
    for (int i = 0; i < 1024; ++i)
        if (i % 8 != 7)
            o.keys << i;
    for (int e = 0; e < 256; ++e)
        if (e % 4 != 3)
            o.clocks << e;
    for (int r = 0; r < 64; ++r)
        o.timerEvents << r;
    return OldFile8(o);
}

bool OldFile8::has(Block block) const
{
    const int rank = rankOf(m_options.version);
    // A block without a case here counts as present in all five versions. The rank is taken before
    // the switch, so an unknown version aborts for those blocks too.
    switch (block) {
    case Radio:
    case Receivers:
        return rank >= 1;
    case WebApp:
    case Elements:
        return rank >= 2;
    case LedInvert:
        return rank >= 3;
    case LedBright:
    case ClockSelection:
        return rank >= 4;
    default:
        return true;
    }
}

// The blocks both layouts hold alike come from the version-10 builder, so
// the two readers meet the same canaries there.
void OldFile8::build()
{
    using Ten = OldFile10;
    const Options &o = m_options;
    const OldFile10 &ten = versionTenFile(o);
    auto take = [&](Block block, Ten::Block from, int first = 0, int count = -1) {
        m_blocks[block] += ten.lines(from).mid(first, count);
    };

    m_blocks[Header] = {QStringLiteral("QOV"), o.version, QString(), QString(), QString(), QString()};
    m_blocks[Notes] = {QStringLiteral("Notiz")};
    m_blocks[General] = {QStringLiteral("P-8"), n(0), n(1), n(0)};
    QStringList &weather = m_blocks[Weather];
    // The 29 lines of a function are 1 + 1 + 6 + 1 + 7 + 13. The numbers at the end run on across
    // functions: function 2, item 17 is 2 * 29 + 17 = 75.
    for (int f = 0; f < 8; ++f) {
        weather << n(1) << weatherText(f, 2);
        for (int i = 3; i <= 8; ++i)
            weather << n(f * 10 + i);
        weather << n(f + 1);
        for (int i = 10; i <= 16; ++i)
            weather << weatherText(f, i);
        for (int i = 17; i <= 29; ++i)
            weather << n(f * 29 + i);
    }
    take(AreaTexts, Ten::AreaTexts);
    take(Combinations, Ten::Combinations);
    for (int i = 0; i < 1601; ++i)
        m_blocks[Unused] << QStringLiteral("U%1").arg(i);
    take(OldTexts, Ten::OldTexts);
    take(ClockParams, Ten::ClockParams);
    for (int r = 0; r < 6; ++r)
        m_blocks[EveryYear] << n(r % 2);
    // Version 10 has 320 timer event flags and this layout 64, so the options may name timer
    // events 0 to 63 only.
    take(Flags, Ten::Flags, 0, 1024 + 256 + 64);
    take(Names, Ten::Names);
    take(ClockTexts, Ten::ClockTexts);
    for (int r = 0; r < 6; ++r)
        m_blocks[SequencerDates] << QStringLiteral("D%1").arg(r);

    take(KeySwitch, Ten::KeySwitch);
    take(KeyDimmer, Ten::KeyDimmer);
    // Sixteen timers where version 10 has 64.
    QList<int> keys = o.keys, clocks = o.clocks;
    // Rows go into the file in ascending order of id, whatever order the options list them in.
    std::sort(keys.begin(), keys.end());
    std::sort(clocks.begin(), clocks.end());
    for (int k : keys)
        for (int t = 0; t < 16; ++t)
            m_blocks[KeyTimer] << matrixValue(k, t);
    for (int e : clocks)
        for (int t = 0; t < 16; ++t)
            m_blocks[ClockTimer] << matrixValue(e, t);
    for (int t = 0; t < 16; ++t)
        m_blocks[TimerNames] << QStringLiteral("TT%1").arg(t);
    for (int q = 0; q < 48; ++q)
        m_blocks[TimerTimes] << timerTime(q);
    take(TimerSwitch, Ten::TimerSwitch);
    take(TimerDimmer, Ten::TimerDimmer);
    take(OutputsAndKinds, Ten::OutputsAndKinds);
    take(ClockSwitch, Ten::ClockSwitch);
    take(ClockDimmer, Ten::ClockDimmer);
    take(SequencerRows, Ten::RowsToGeneral, 0, 18);
    take(DimmerLevels, Ten::RowsToGeneral, 18, 128);
    take(OldWords, Ten::RowsToGeneral, 18 + 128, 256);
    take(GeneralValues, Ten::RowsToGeneral, 18 + 128 + 256, 8);
    if (has(Radio)) {
        take(Radio, Ten::Radio);
        take(Receivers, Ten::Receivers);
    }
    if (has(WebApp)) {
        take(WebApp, Ten::WebApp);
        take(Elements, Ten::Elements);
    }
    take(Reserve, Ten::Reserve);
    if (has(LedInvert))
        take(LedInvert, Ten::LedInvert);
    if (has(LedBright)) {
        take(LedBright, Ten::LedBright);
        m_blocks[ClockSelection] << n(0) << n(3) << n(4) << n(-1);
    }
}

void OldFile8::checkCounts() const
{
    const int u = int(m_options.used.size());
    const int k = int(m_options.keys.size());
    const int f = int(m_options.clocks.size());
    const int t = int(m_options.timerEvents.size());
    // The entries follow the order of enum Block. The loop below expects 0 lines for a block the
    // version lacks, so a stray line there fails as well.
    const int expected[BlockCount] = {6, 1, 4, 8 * 29, 256, 307 * u, 1601, 256 + 1024, 256 * 4 + 256 * 5, 6,
                                      1024 + 256 + 64, 512 + 128, 256 + 256, 6,
                                      512 * k, 512 * k, 16 * k, 16 * f, 16, 48, 512 * t, 512 * t,
                                      512 + 512 + 1024 + 24 + 128 + 256, 512 * f, 512 * f, 18, 128,
                                      256, 8, 128 * u, 48, 10, 1, 100, 128 * u, 544 * u, 4};
    for (int b = 0; b < BlockCount; ++b) {
        const int lines = has(Block(b)) ? expected[b] : 0;
        if (m_blocks[b].size() != lines)
            qFatal("version-8/9 builder: block %d has %d lines, the layout %d", b, int(m_blocks[b].size()), lines);
    }
    // The count equals the number of items, so a carriage return belongs to each item, the last
    // included.
    if (has(Elements) && m_blocks[Elements].first().count(QLatin1Char('\r')) != 1024 * kElementFields)
        qFatal("version-8/9 builder: the element line has the wrong number of items");
    // The three stretches the layout counts as a whole.
    auto sum = [&](Block from, Block to) {
        int lines = 0;
        for (int b = from; b <= to; ++b)
            lines += int(m_blocks[b].size());
        return lines;
    };
    if (sum(Notes, SequencerDates) != 8186 + 307 * u
        || sum(KeySwitch, DimmerLevels) != 2666 + 1040 * k + 1040 * f + 1024 * t)
        qFatal("version-8/9 builder: the stretches do not add up");
    const int rank = rankOf(m_options.version);
    // One formula per rank. Rank 0 is 256 + 8 + 100 = 364; the next versions add 128 * u + 48,
    // then 11, then 128 * u, then 544 * u + 4.
    const int tail[] = {364, 128 * u + 412, 128 * u + 423, 256 * u + 423, 800 * u + 427};
    if (sum(OldWords, ClockSelection) != tail[rank])
        qFatal("version-8/9 builder: the last stretch holds %d lines", sum(OldWords, ClockSelection));
}

int OldFile8::lineOf(Block block, int line) const { return lineOfBlock(block, line); }

}  // namespace qov::test
