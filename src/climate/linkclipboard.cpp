/*
 * Moves all links of one source between the action matrices and a private buffer. Copy fills one
 * buffer row per matrix of the family, paste writes those rows back at the same positions, and cut
 * and delete clear the source's row. Source numbers are checked against the family's own count
 * before a row is touched.
 */
#include "climate/linkclipboard.h"

#include "core/errors.h"
#include "platform/prompts.h"

#include <algorithm>

namespace qov::climate {

namespace {

// One list serves both const and mutable project data. Its order defines which matrix a buffer row
// belongs to, so copy through the const version and paste through the mutable one stay aligned.
template <typename Data, typename Matrix>
std::vector<Matrix *> familyMatrices(Data &pd, LinkFamily family)
{
    if (family == LinkFamily::FunctionModule)
        return {&pd.array_matrix_Template_Switch, &pd.array_matrix_Template_TASwitch,
                &pd.array_matrix_Template_Dimmer, &pd.array_matrix_Template_Timer,
                &pd.array_matrix_Template_Upnp,   &pd.array_volume_Template_Upnp,
                &pd.array_matrix_Template_MSA};
    return {&pd.array_matrix_Logic_Switch, &pd.array_matrix_Logic_TASwitch, &pd.array_matrix_Logic_Dimmer,
            &pd.array_matrix_Logic_Timer,  &pd.array_matrix_Logic_Template, &pd.array_matrix_Logic_Upnp,
            &pd.array_volume_Logic_Upnp,   &pd.array_matrix_Logic_MSA};
}

}  // namespace

std::vector<ActionMatrix *> linkMatrices(ProjectData &pd, LinkFamily family)
{
    return familyMatrices<ProjectData, ActionMatrix>(pd, family);
}

std::vector<const ActionMatrix *> linkMatrices(const ProjectData &pd, LinkFamily family)
{
    return familyMatrices<const ProjectData, const ActionMatrix>(pd, family);
}

int linkSourceCount(LinkFamily family)
{
    return family == LinkFamily::FunctionModule ? model::TemplateEvents : model::LogicEvents;
}

LinkClipboard::LinkClipboard(LinkFamily family) : m_family(family) {}

void LinkClipboard::checkSource(int source) const
{
    // The logic family's clock-selection matrix declares more rows than the
    // family has sources, so its own bounds check would let these through.
    if (source < 0 || source >= linkSourceCount(m_family))
        raiseError(errnum::SubscriptOutOfRange, QStringLiteral("LinkClipboard"),
                   QStringLiteral("Index außerhalb des gültigen Bereichs"));
}

void LinkClipboard::copy(const ProjectData &pd, int source)
{
    checkSource(source);
    const auto matrices = linkMatrices(pd, m_family);
    m_rows.resize(matrices.size());
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        const std::int16_t *row = matrices[i]->row(source);
        m_rows[i].assign(row, row + matrices[i]->rowSize());
    }
    m_canPaste = true;
}

void LinkClipboard::cut(ProjectData &pd, int source)
{
    // Copying must come first: it checks the source and saves the row that the loop then zeroes.
    copy(pd, source);
    for (ActionMatrix *m : linkMatrices(pd, m_family))
        m->clearRow(source);
}

void LinkClipboard::paste(ProjectData &pd, int source) const
{
    checkSource(source);
    // Before the first copy there are no buffer rows to index. After a confirmed delete the rows
    // still exist, but this flag blocks them.
    if (!m_canPaste)
        return;
    const auto matrices = linkMatrices(pd, m_family);
    // The target row must be at least as long as the copied one; this holds because the family is
    // fixed at construction.
    for (std::size_t i = 0; i < matrices.size(); ++i)
        std::copy(m_rows[i].begin(), m_rows[i].end(), matrices[i]->row(source));
}

bool LinkClipboard::deleteLinks(ProjectData &pd, int source)
{
    checkSource(source);
    const platform::MsgAnswer answer = platform::showMessage(
        QString::fromUtf8(
            "Alle Verknüpfungen dieser Funktion löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
        platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question, QString::fromUtf8("Löschen"), 3);
    // No and Cancel both leave the links and the paste state as they were.
    if (answer != platform::MsgAnswer::Yes)
        return false;
    for (ActionMatrix *m : linkMatrices(pd, m_family))
        m->clearRow(source);
    m_canPaste = false;
    return true;
}

}  // namespace qov::climate
