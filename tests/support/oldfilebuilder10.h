#pragma once
// Project files of versions 10.000 to 10.599, written from that version's
// layout by an emitter of their own (nothing of the program's writer or
// reader). One value per line; the length of a block follows from the
// combinations in use and the row flags, which the builder takes up front
// and writes consistently. Values are positional canaries: texts name their
// block and index, numbers follow the index. The builder checks every
// block's length against the layout's formulas before it writes.
//
// Lines that may be empty in the file (the key colours, thermostats,
// lower limits, tree codes and weather enabling) are empty by default;
// tests give them content where they need it.

#include "support/oldfilebuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qov::test {

class OldFile10 : public OldBlockFile {
public:
    enum Block {
        Header,          // 6
        Notes,           // 1
        General,         // 4
        Weather,         // 32 x 29
        AreaTexts,       // 256
        Combinations,    // 307 per combination in use
        OldTexts,        // 256 + 1024
        ClockParams,     // 256 x 4 + 256 x 5
        Sequencer,       // 12 + 12 + 48 + 24
        Flags,           // 1024 + 256 + 320
        Names,           // 512 + 128
        ClockTexts,      // 256 + 256
        KeySwitch,       // 512 per flagged input id
        KeyDimmer,       // 512 per flagged input id
        KeyTimer,        // 64 per flagged input id
        ClockTimer,      // 64 per flagged clock entry
        TimerTexts,      // 64 + 256
        TimerSwitch,     // 512 per flagged timer event
        TimerDimmer,     // 512 per flagged timer event
        OutputsAndKinds, // 512 + 512 + 1024 + 24 + 128 + 256
        ClockSwitch,     // 512 per flagged clock entry
        ClockDimmer,     // 512 per flagged clock entry
        RowsToGeneral,   // 18 + 128 + 256 + 8
        Radio,           // 128 per combination in use
        Receivers,       // 16 x 3
        WebApp,          // 10
        Elements,        // 1: 1024 x 22 items
        Reserve,         // 100
        LedInvert,       // 128 per combination in use
        LedBright,       // 544 per combination in use
        ClockSelection,  // 5
        WeatherSwitch,   // 64 x 512
        WeatherDimmer,   // 64 x 128 x 4
        WeatherTimer,    // 64 x 64
        ClockNames,      // 1 + 4 + 4
        AudioSlots,      // 1: 32 x 35 items
        Palette,         // 1: 12 items
        KeyColours,      // 1
        Thermostats,     // 1
        LowerLimits,     // 1
        KeyMsa,          // 1: 1024 x 4 items
        Codes,           // 1: 256 + 256 items
        OtherMsa,        // 1: 64 x 4 + 64 x 4 + 320 x 4 + 320 x 4 items
        ReserveTexts,    // 2
        WeatherEnabling, // 1
        StationType,     // 1
        KeyAudio,        // 64 per flagged input id
        TimerAudio,      // 64 per flagged timer event
        ClockAudio,      // 64 per flagged clock entry
        WeatherAudio,    // 64 x 32 x 2
        BlockCount
    };

    struct Options {
        int version = 10532;
        QList<int> used;         // combinations in use
        QList<int> keys;         // input ids with flag 1
        QList<int> clocks;       // clock entries with flag 1
        QList<int> timerEvents;  // timer events with flag 1
    };

    explicit OldFile10(const Options &options);
    // A large building: every combination in use, flags on most keys,
    // clock entries and timer events, and every addition filled; about two
    // million lines.
    static OldFile10 large();

    // Reserve lines 12 to 26 present and the later lines that may be empty
    // given content, consistent with the options: switch modules 1, 5, 9,
    // ... are Motor-Mk2 modules, the other technologies full table texts;
    // the key slots of even combinations in use are RGB push-buttons of
    // generation 1, those of odd ones of generation 2; even thermostats
    // have an address.
    void fillAdditions();
    // The 23 Motor-Mk2 items of a switch output in reserve lines 24 and 26.
    static QStringList motorItems(int output);

    const Options &options() const { return m_options; }
    QStringList &lines(Block block) { return m_blocks[block]; }
    const QStringList &lines(Block block) const { return m_blocks[block]; }
    // The 1-based line number of a block's line.
    int lineOf(Block block, int line = 0) const;

    // The element line's items, and one item set by record and field.
    void setElementItem(int element, int field, const QString &text);

    // The canaries of the general blocks.
    static QString weatherText(int function, int item);
    static QString elementItem(int element, int field);
    static QString matrixValue(int source, int cell);

private:
    void build();
    void checkCounts() const;

    Options m_options;
};

}  // namespace qov::test
