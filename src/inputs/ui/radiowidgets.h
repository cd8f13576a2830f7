#pragma once
// Small helpers the radio and touch-panel windows share: controls placed by
// their twips positions (the radio windows switch views by their size, so
// their geometry carries behaviour) and CR LF texts shown in multi-line
// boxes.

#include <QColor>
#include <QString>

class QWidget;

namespace qov::inputs::ui {

// Places the widget at x, y with width w and height h, all in twips.
void placeTwips(QWidget *widget, int x, int y, int w, int h);
// Fixes the window's client area to w by h twips; a shown window that the
// screen cannot hold at that size scrolls it.
void sizeTwips(QWidget *window, int w, int h);
// The light grey (224, 224, 224) of display-only fields and lists.
QColor lightGrey();
void paintLightGrey(QWidget *widget);
// Text with CR LF line ends as a multi-line box shows it.
QString boxText(const QString &crLfText);

}  // namespace qov::inputs::ui
