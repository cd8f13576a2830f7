/*
 * Changes palette colours and carries the change into the stored on and off colours of the key
 * LEDs. Frame3_Click gives a number a new colour, while Command2_Click followed by two calls of
 * Label6_Click moves LEDs from one number to another. The editor works on its own copy of the
 * palette: LED entries are rewritten as soon as the question is confirmed, but new palette colours
 * reach the project in Schliessen_Click, so a session has to end there.
 */
#include "inputs/leds/ledpalette.h"

#include "core/textroutines.h"
#include "platform/prompts.h"

namespace qov::inputs {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

void inform(const QString &text)
{
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
}

bool askUpdate(const QString &text)
{
    // Just Yes goes ahead; No and Cancel both count as a refusal.
    return platform::showMessage(text, MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Aktualisieren"), 2) ==
           MsgAnswer::Yes;
}

QString quoted(int number) { return QLatin1Char('"') + QString::number(number) + QLatin1Char('"'); }

// Every key entry of a slot with RGB LEDs.
template <typename F>
void forEachRgbEntry(const ProjectData &pd, F f)
{
    for (int slot = 0; slot < model::DeviceSlots; ++slot) {
        // Slots with a generation of 0 or less are passed over, so a matching number stored there
        // keeps its old colour.
        if (pd.array_KeyGeneration[slot] <= 0)
            continue;
        for (int key = 0; key < model::KeysPerSlot; ++key)
            f(slot * model::KeysPerSlot + key);
    }
}

}  // namespace

PaletteCounts recolourPaletteNumber(ProjectData &pd, int index, Colour colour)
{
    PaletteCounts counts;
    forEachRgbEntry(pd, [&](int entry) {
        // On and off states are tested independently; an entry that uses the number for both is
        // counted in both sums.
        if (pd.array_RgbOnIndex[entry] == index) {
            pd.array_RgbOnColour[entry] = colour;
            ++counts.on;
        }
        if (pd.array_RgbOffIndex[entry] == index) {
            pd.array_RgbOffColour[entry] = colour;
            ++counts.off;
        }
    });
    return counts;
}

PaletteCounts replacePaletteNumber(ProjectData &pd, int oldIndex, int newIndex, Colour colour)
{
    PaletteCounts counts;
    forEachRgbEntry(pd, [&](int entry) {
        if (pd.array_RgbOnIndex[entry] == oldIndex) {
            // Colour and number change together, so a later recolouring of the new number finds
            // these LEDs too.
            pd.array_RgbOnColour[entry] = colour;
            pd.array_RgbOnIndex[entry] = std::int16_t(newIndex);
            ++counts.on;
        }
        if (pd.array_RgbOffIndex[entry] == oldIndex) {
            pd.array_RgbOffColour[entry] = colour;
            pd.array_RgbOffIndex[entry] = std::int16_t(newIndex);
            ++counts.off;
        }
    });
    return counts;
}

QString paletteCountMessage(const PaletteCounts &counts)
{
    return QStringLiteral("Es wurden ") + QString::number(counts.on) + QStringLiteral(" \"Ein-\" und ") +
           QString::number(counts.off) + QStringLiteral(" \"Aus-Zustände\" ersetzt.");
}

QString paletteColourLabel(Colour colour)
{
    return QString::number(GetRedOfColour(colour)) + QStringLiteral("   ") + QString::number(GetGreenOfColour(colour)) +
           QStringLiteral("   ") + QString::number(GetBlueOfColour(colour));
}

PaletteEditor::PaletteEditor(ProjectData &pd) : m_pd(pd)
{
    for (int i = 0; i < 12; ++i)
        m_colours[std::size_t(i)] = pd.array_RgbPalette[i];
}

bool PaletteEditor::labelMarked(int index) const
{
    return (m_replace == ReplaceState::WaitingForNew && index == m_old);
}

void PaletteEditor::Frame3_Click(int index)
{
    if (index < 0 || index >= 12)
        return;
    // Indexes 0 to 5 are fixed colours. Messages show the index plus 1, so the first changeable
    // one, 6, appears as "7".
    if (index < 6) {
        inform(QStringLiteral("Diese Farbe kann nicht geändert werden"));
        return;
    }
    const std::optional<std::int32_t> chosen = platform::prompts().chooseColour(m_colours[std::size_t(index)]);
    if (!chosen || *chosen == m_colours[std::size_t(index)])
        return;
    if (!askUpdate(QStringLiteral("Alle Tasten-LEDs mit der Farbe ") + quoted(index + 1) +
                   QStringLiteral(" aktualisieren? Dieser Vorgang kann nicht rückgängig gemacht werden!"))) {
        EndColourReplace();
        return;
    }
    // Marks the palette copy for writing back in Schliessen_Click; the LED entries are already
    // changed two lines below.
    m_changed = true;
    m_colours[std::size_t(index)] = *chosen;
    inform(paletteCountMessage(recolourPaletteNumber(m_pd, index, *chosen)));
}

void PaletteEditor::Command2_Click()
{
    // Starting again is possible at any stage and forgets a number picked before.
    m_replace = ReplaceState::WaitingForOld;
    m_old = m_new = -1;
}

void PaletteEditor::Label6_Click(int index)
{
    if (index < 0 || index >= 12)
        return;
    switch (m_replace) {
    case ReplaceState::Idle: return;
    case ReplaceState::WaitingForOld:
        // The first click picks the colour to be replaced, the second its substitute: index 2 and
        // then 8 asks whether "3" is to be replaced by "9".
        m_old = index;
        m_replace = ReplaceState::WaitingForNew;
        return;
    case ReplaceState::WaitingForNew: break;
    }
    m_new = index;
    if (m_new == m_old) {
        inform(QStringLiteral("Bitte nicht die gleiche Nummer als Ersatzfarbe wählen."));
        EndColourReplace();
        return;
    }
    if (!askUpdate(QStringLiteral("Alle Tasten-LEDs mit der Farbe ") + quoted(m_old + 1) +
                   QStringLiteral(" durch die Farbe ") + quoted(m_new + 1) +
                   QStringLiteral(" ersetzen? Dieser Vorgang kann nicht rückgängig gemacht werden!"))) {
        EndColourReplace();
        return;
    }
    // Taking the colour from m_colours gives the LEDs a shade picked in this session even before
    // it is in the project. The call must come before EndColourReplace, which sets both numbers to
    // -1.
    const PaletteCounts counts = replacePaletteNumber(m_pd, m_old, m_new, m_colours[std::size_t(m_new)]);
    m_pd.ProjectModified = 1;
    EndColourReplace();
    inform(paletteCountMessage(counts));
}

void PaletteEditor::EndColourReplace()
{
    m_replace = ReplaceState::Idle;
    m_old = m_new = -1;
}

void PaletteEditor::Schliessen_Click()
{
    // A half-finished replacement is dropped even when no colour was changed. A completed one has
    // set ProjectModified itself, so m_changed stands for new palette colours alone.
    EndColourReplace();
    if (!m_changed)
        return;
    m_pd.ProjectModified = 1;
    for (int i = 0; i < 12; ++i)
        m_pd.array_RgbPalette[i] = m_colours[std::size_t(i)];
    m_changed = false;
}

}  // namespace qov::inputs
