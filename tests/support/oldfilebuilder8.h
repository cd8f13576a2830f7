#pragma once
// Project files of versions 8.00 to 9.20 (line 2 "800", "900", "910",
// "911" or "920"), written from that layout by an emitter of their own
// (nothing of the program's writer or reader). One value per line; the
// length of a block follows from the version, the combinations in use and
// the row flags, which the builder takes up front and writes consistently.
// Values are positional canaries: texts name their block and index, numbers
// follow the index. The blocks this layout shares with version 10 hold the
// version-10 builder's canaries. The builder checks every block's length against the
// layout's formulas before it writes.

#include "support/oldfilebuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qov::test {

class OldFile8 : public OldBlockFile {
public:
    enum Block {
        Header,          // 6
        Notes,           // 1
        General,         // 4
        Weather,         // 8 x 29
        AreaTexts,       // 256
        Combinations,    // 307 per combination in use
        Unused,          // 1601
        OldTexts,        // 256 + 1024
        ClockParams,     // 256 x 4 + 256 x 5
        EveryYear,       // 6
        Flags,           // 1024 + 256 + 64
        Names,           // 512 + 128
        ClockTexts,      // 256 + 256
        SequencerDates,  // 6
        KeySwitch,       // 512 per flagged input id
        KeyDimmer,       // 512 per flagged input id
        KeyTimer,        // 16 per flagged input id
        ClockTimer,      // 16 per flagged clock entry
        TimerNames,      // 16
        TimerTimes,      // 48
        TimerSwitch,     // 512 per flagged old timer event
        TimerDimmer,     // 512 per flagged old timer event
        OutputsAndKinds, // 512 + 512 + 1024 + 24 + 128 + 256
        ClockSwitch,     // 512 per flagged clock entry
        ClockDimmer,     // 512 per flagged clock entry
        SequencerRows,   // 18
        DimmerLevels,    // 128
        OldWords,        // 256
        GeneralValues,   // 8
        Radio,           // 128 per combination in use, from "900"
        Receivers,       // 48, from "900"
        WebApp,          // 10, from "910"
        Elements,        // 1: 1024 x 22 items, from "910"
        Reserve,         // 100
        LedInvert,       // 128 per combination in use, from "911"
        LedBright,       // 544 per combination in use, only "920"
        ClockSelection,  // 4, only "920"
        BlockCount
    };

    struct Options {
        QString version = QStringLiteral("920");
        QList<int> used;         // combinations in use
        QList<int> keys;         // input ids with flag 1
        QList<int> clocks;       // clock entries with flag 1
        QList<int> timerEvents;  // old timer events (0 to 63) with flag 1
    };

    explicit OldFile8(const Options &options);
    // A large building of version "920": every combination in use, flags
    // on most keys and clock entries, every old timer event.
    static OldFile8 large();

    const Options &options() const { return m_options; }
    QStringList &lines(Block block) { return m_blocks[block]; }
    const QStringList &lines(Block block) const { return m_blocks[block]; }
    // Whether the version holds the block.
    bool has(Block block) const;
    // The 1-based line number of a block's line.
    int lineOf(Block block, int line = 0) const;

    // The canaries.
    static QString weatherText(int function, int item);
    static QString elementItem(int element, int field);
    static QString matrixValue(int source, int cell);
    static QString timerTime(int q);

private:
    void build();
    void checkCounts() const;

    Options m_options;
};

}  // namespace qov::test
