/*
 * Supplies the marking dialog with its fixed choices and with the first content of its free-text
 * box. A mode selects the dimmer list or the switched list, and each choice pairs a colour and a
 * shown label with the text to store. A marker carries no flag for free text here: initialFreeText
 * recognises one by its colour alone, so the palettes and that test share freeTextColour.
 */
#include "outputs/markingpalette.h"

namespace qov::outputs {

namespace {
MarkingChoice choice(Colour colour, const QString &label, const QString &stored)
{
    // The free-text entry is the one choice not built here, because it needs the flag set and has
    // neither label nor stored text.
    return {colour, label, stored, false};
}
}  // namespace

QList<MarkingChoice> markingPalette(int mode)
{
    const Colour neutral = SystemColourWindowBackground;
    const Colour fault = rgbColour(255, 128, 128);
    if (mode == markingmode::Dimmed) {
        // The seven yellow choices differ only in their stored text, so the colour cannot tell
        // which one was taken.
        const Colour yellow = rgbColour(255, 255, 0);
        return {
            choice(neutral, QStringLiteral("Neutral"), QStringLiteral("-")),
            choice(yellow, QStringLiteral("An / Ab"), QStringLiteral("An/Ab")),
            choice(yellow, QStringLiteral("DALI"), QStringLiteral("DALI")),
            choice(yellow, QStringLiteral("DALI/Broadcast"), QStringLiteral("DALI/Broadcast")),
            choice(yellow, QStringLiteral("DALI/Gateway"), QStringLiteral("DALI/Gateway")),
            choice(yellow, QStringLiteral("1-10 V"), QStringLiteral("1-10V")),
            choice(yellow, QStringLiteral("PWM"), QStringLiteral("PWM")),
            choice(yellow, QStringLiteral("DMX"), QStringLiteral("DMX")),
            choice(fault, QStringLiteral("Pendenz, Fehler"), QStringLiteral("Pendenz, Fehler")),
            {freeTextColour(mode), QString(), QString(), true},
        };
    }
    const Colour green = rgbColour(0, 255, 0);
    return {
        choice(neutral, QStringLiteral("Neutral"), QStringLiteral("-")),
        choice(green, QStringLiteral("Licht"), QStringLiteral("Licht")),
        choice(green, QStringLiteral("Steckdose"), QStringLiteral("Steckdose")),
        choice(rgbColour(128, 255, 255), QStringLiteral("Motor, Markise, Rolladen"),
               QStringLiteral("Motor, Markise, Rolladen")),
        choice(rgbColour(255, 192, 128), QStringLiteral("Heizung, Ventilantrieb"),
               QStringLiteral("Heizung, Ventilantrieb")),
        choice(rgbColour(255, 192, 255), QStringLiteral("Logik, Funktion, Virtuell"),
               QStringLiteral("Logik, Funktion, Virtuellkontakt")),
        choice(fault, QStringLiteral("Pendenz, Fehler"), QStringLiteral("Pendenz, Fehler")),
        {freeTextColour(mode), QString(), QString(), true},
    };
}

Colour freeTextColour(int mode)
{
    // These shades must stay different from the fixed colours of their palette: if light yellow
    // became 255, 255, 0, a DALI marker would open as free text.
    return mode == markingmode::Dimmed ? rgbColour(255, 255, 128) : rgbColour(128, 255, 128);
}

QString initialFreeText(int mode, Colour colour, const QString &tag)
{
    return colour == freeTextColour(mode) ? tag : QStringLiteral("Freier Text");
}

}  // namespace qov::outputs
