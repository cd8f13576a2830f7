/*
 * Turns an action code, a slot and a volume cell into one assignment element, appended line by
 * line to a caller's byte array. The code picks the action word and decides which child lines
 * follow; the volume cell is first split into a relative value and a play-at-once flag. The
 * by-value form runs the appending form on an empty array, so an unknown code yields empty text.
 */
#include "master/descriptor/upnpassignment.h"

#include "master/descriptor/xmlbytes.h"

#include <QByteArrayView>

namespace qov {

namespace descriptor {

namespace {
// The action word of the codes 1 to 14; the favourites 15 to 23 share one.
constexpr const char *ActionWords[] = {
    nullptr,       "pause",     "play",        "playToggle", "stop",         "trackNext",
    "trackPrevious", "mute",    "mute",        "muteToggle", "volume",       "volumeUp",
    "volumeDown",  "favoriteNext", "favoritePrevious",
};
constexpr int FirstFavourite = 15;
constexpr int LastFavourite = 23;
constexpr int PlayAtOnceLimit = 100;
constexpr int PlayAtOnceFlag = 256;
}  // namespace

void appendUpnpAssignment(QByteArray &out, std::int16_t command, std::int16_t slot, std::int16_t volume,
                          int extraLevels)
{
    // Must come before the table lookup: ActionWords ends at index 14 and holds a null pointer at
    // 0.
    if (command < 1 || command > LastFavourite)
        return;
    const bool favourite = command >= FirstFavourite;
    const char *action = favourite ? "favorite" : ActionWords[command];
    // A volume above 100 carries the play-at-once flag on top of the value.
    const int playAtOnce = volume > PlayAtOnceLimit;
    // 286 gives 30 and 246 gives -10, both with autoplay; 30 and -10 stay as they are, without it.
    const int value = playAtOnce ? volume - PlayAtOnceFlag : volume;
    const int outer = 4 + extraLevels;
    const int inner = 5 + extraLevels;

    put(out, indent(outer));
    put(out, "<assignment moduleClass=\"masterUpnpModule\" moduleIndex=\"");
    appendNumber(out, slot);
    put(out, "\" action=\"");
    put(out, action);
    put(out, "\">\r\n");

    auto volumeLine = [&] {
        put(out, indent(inner));
        put(out, "<volume rel=\"true\">");
        appendNumber(out, value);
        put(out, "</volume>\r\n");
    };
    // Codes 7 and 8 share the action word "mute", so this child alone tells them apart.
    if (command == 7) {
        appendLine(out, inner, "<mute>on</mute>");
    } else if (command == 8) {
        appendLine(out, inner, "<mute>off</mute>");
    } else if (command == 10) {
        volumeLine();
    } else if (favourite) {
        put(out, indent(inner));
        put(out, "<index>");
        // The index counts from zero: code 15 gives 0, code 23 gives 8.
        appendNumber(out, command - FirstFavourite);
        put(out, "</index>\r\n");
        appendLine(out, inner, "<mute>off</mute>");
        volumeLine();
        appendLine(out, inner, playAtOnce ? QByteArrayView("<autoplay>true</autoplay>")
                                          : QByteArrayView("<autoplay>false</autoplay>"));
    }
    appendLine(out, outer, "</assignment>");
}

}  // namespace descriptor

QByteArray GetUpnpAssignment(std::int16_t command, std::int16_t slot, std::int16_t volume)
{
    QByteArray out;
    descriptor::appendUpnpAssignment(out, command, slot, volume);
    return out;
}

}  // namespace qov
