#pragma once
// The live test of the four channels of a REG dimmer module: the setState
// and getState bodies, the reading of the levels out of a reply, what a
// row shows for a level, and one opening of the test window with the
// levels read at opening for the restore and the blink phase.

#include "outputs/outputtest.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

namespace qov::outputs {

constexpr int DimmerChannels = 4;

// A channel line's dim value; empty for getState.
using ChannelLevel = QPair<int, QByteArray>;
// restore: the line of a restore, with two blanks before "/>".
QByteArray dimmerStateBody(int module, const QString &action, const QList<ChannelLevel> &channels,
                           bool restore = false);

// The number a reply gives for a channel without a level.
constexpr int NoDimmerLevel = 200;

// The levels of a reply as it came, channel by channel, searched as the
// switch states are. A channel without " outState=" gives NoDimmerLevel.
struct DimmerReading {
    QList<QPair<int, int>> levels;  // the channels read, in order
    QString error;                  // the message of a reading that stopped early
    bool complete = false;
};
// procedure: "sendCommand" or "sendAktualisieren", named in the message
// when a level holds no digit or more than a 16-bit number.
DimmerReading readDimmerLevels(QByteArrayView reply, const QList<int> &channels, const QString &procedure);

// What a row shows: the level text and the bar.
enum class DimmerBar { Background, Black, Green, Orange };
struct DimmerRow {
    QString text = QStringLiteral("%");
    DimmerBar bar = DimmerBar::Background;
    double widthTwips = 735;
};
// The row for a level read; nullopt for a number that leaves the row as it was.
std::optional<DimmerRow> dimmerRowFor(int level);

// One opening of the dimmer test window. Messages go through the prompt
// service.
class DimmerTestRun : public TestRun {
public:
    DimmerTestRun(ProjectData &data, int module);

    // "Ein"/"Aus" of a row, "Alle ein"/"Alle aus": one request for first to last.
    Result sendCommand(int first, int last, const QByteArray &value);
    // "Status aktualisieren" and the reading at opening.
    Result sendAktualisieren(int first, int last);
    // Puts back the levels (0 to 100) that the first complete reading of
    // this opening reported, in one request; Nothing when no channel has one.
    Result restore();
    // One blink tick: 100 and 30 by turns.
    Result blinkTick(int channel);

    int module() const { return m_module; }
    DimmerRow row(int channel) const;
    // The level read at opening; empty when none.
    QByteArray savedLevel(int channel) const;
    int blinkPhase() const { return m_blinkPhase; }

private:
    Result exchangeLevels(const QString &action, const QList<ChannelLevel> &channels, bool restore,
                          const QString &procedure);

    int m_module;
    std::array<DimmerRow, DimmerChannels> m_rows{};
    std::array<QByteArray, DimmerChannels> m_saved{};
    bool m_firstRead = true;
    int m_blinkPhase = 0;
};

}  // namespace qov::outputs
