#pragma once
// The link clipboard of the function-module and logic-module windows: cut,
// copy, paste and delete act on every link of one source at once, that is
// the source's whole row in every action matrix of its family, every target
// and every value plane. Values are carried exactly as stored (a volume
// keeps its +256 mark). Each window holds its own clipboard for as long as
// it is open; a row of one family can never reach the other.

#include "core/projectdata.h"

#include <cstdint>
#include <vector>

namespace qov::climate {

enum class LinkFamily {
    FunctionModule,  // source module × 7 + function, 0..447, seven matrices
    LogicModule,     // source module × 2 + result, 0..63, eight matrices
};

// The family's matrices in the clipboard's order: switch outputs, decentral
// outputs, dimmer channels, timers, function modules (logic modules only),
// audio commands, audio volumes, clock selections.
std::vector<ActionMatrix *> linkMatrices(ProjectData &pd, LinkFamily family);
std::vector<const ActionMatrix *> linkMatrices(const ProjectData &pd, LinkFamily family);
// How many sources the family has (448 or 64).
int linkSourceCount(LinkFamily family);

class LinkClipboard {
public:
    explicit LinkClipboard(LinkFamily family);

    LinkFamily family() const { return m_family; }
    // Whether "Einfügen" is offered: not at first, after every cut and copy,
    // still after a paste, no longer after a confirmed delete.
    bool canPaste() const { return m_canPaste; }

    void copy(const ProjectData &pd, int source);
    // Copy, then the source's row := 0; no question.
    void cut(ProjectData &pd, int source);
    // Replaces the source's row by the clipboard, zeros included, so links
    // the clipboard lacks are gone; nothing while canPaste() is false.
    void paste(ProjectData &pd, int source) const;
    // Asks "Alle Verknüpfungen dieser Funktion löschen? ..." (title "Löschen",
    // Yes/No/Cancel, Cancel the default); only Yes clears the row and stops
    // offering paste. The clipboard keeps its content. True when cleared.
    bool deleteLinks(ProjectData &pd, int source);

private:
    void checkSource(int source) const;

    LinkFamily m_family;
    bool m_canPaste = false;
    std::vector<std::vector<std::int16_t>> m_rows;  // one per family matrix
};

}  // namespace qov::climate
