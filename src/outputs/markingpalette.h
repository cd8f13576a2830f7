#pragma once
// The choices of the marking dialog: a fixed palette for switched outputs
// (mode 1) and one for dimmer channels (mode 2), each ending in a free text.

#include "core/projectdata.h"

#include <QList>
#include <QString>

namespace qov::outputs {

namespace markingmode {
constexpr std::int16_t Cancelled = -1;
constexpr std::int16_t Switched = 1;
constexpr std::int16_t Dimmed = 2;
}  // namespace markingmode

struct MarkingChoice {
    Colour colour = 0;
    QString label;   // shown beside the colour field
    QString stored;  // the info text the choice gives; empty for the free text
    bool freeText = false;
};

// Top to bottom; the last entry is the free text. Any mode but 2 gives the
// switched palette.
QList<MarkingChoice> markingPalette(int mode);
// Light green (mode 1) or light yellow (mode 2): the colour of a marker
// made from free text.
Colour freeTextColour(int mode);
// What the free-text box shows when the dialog opens for a marker.
QString initialFreeText(int mode, Colour colour, const QString &tag);

}  // namespace qov::outputs
