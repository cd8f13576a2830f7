#pragma once
// The marker of an output row: a field whose background is the output's
// marker colour and whose text and tool tip are its info text. A press on
// it opens the marking dialog ("Markierung", through the window registry)
// for that row; Ctrl on the first row copies its marker to the other rows
// where the page allows it; "Info alle ..." marks every row at once. Shared
// by the output setup window and the action editor, which store the
// markers in different tables.

#include "core/projectdata.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <functional>

namespace qov::ui {

// The colour to paint for a stored colour: system colour codes (top bit
// set) are resolved through the application's palette.
QColor markerDisplayColour(Colour colour);

class MarkerField final : public QLabel {
    Q_OBJECT
public:
    explicit MarkerField(QWidget *parent = nullptr);

    // Background colour, text and tool tip.
    void showMarker(Colour colour, const QString &tag);
    Colour markerColour() const { return m_colour; }
    QString markerTag() const { return text(); }

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Colour m_colour = SystemColourWindowBackground;
};

// Opens the marking dialog with MarkingMode, MarkingColour and MarkingTag
// as the caller set them; true when a choice was made, false when the
// installer cancelled (MarkingMode -1) or the dialog is not there.
bool runMarkingDialog(QWidget *owner, ProjectData &data);

// The marker fields of one page's rows.
class MarkerRows {
public:
    struct Hooks {
        // Row i was chosen for marking: select and highlight it.
        std::function<void(int row)> selectRow;
        // Remove the page's row highlight.
        std::function<void()> clearHighlight;
        // Store a marker of row i in the page's tables.
        std::function<void(int row, Colour colour, const QString &tag)> store;
    };

    // markingMode: 1 switched outputs, 2 dimmer channels. copyFirstRow:
    // Ctrl alone on row 0 copies its marker to the other rows.
    MarkerRows(ProjectData &data, std::int16_t markingMode, bool copyFirstRow, Hooks hooks);

    void setFields(const QList<MarkerField *> &fields) { m_fields = fields; }
    const QList<MarkerField *> &fields() const { return m_fields; }

    // A mouse button pressed on the field of row.
    void press(QWidget *owner, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // "Info alle ...": one choice for every row; MarkingColour and
    // MarkingTag go into the dialog as the last use left them.
    void markAll(QWidget *owner);

private:
    void mark(int row, Colour colour, const QString &tag);

    ProjectData &m_data;
    std::int16_t m_mode;
    bool m_copyFirstRow;
    Hooks m_hooks;
    QList<MarkerField *> m_fields;
};

}  // namespace qov::ui
