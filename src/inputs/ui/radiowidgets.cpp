/*
 * Converts twips to whole pixels to place and size widgets, and supplies the grey background and
 * the line ends for display-only boxes.
 */
#include "inputs/ui/radiowidgets.h"

#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace qov::inputs::ui {

namespace {

// Integer division drops the remainder, so a length that is no multiple of kTwipsPerPixel ends up
// slightly smaller.
int pixels(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

void placeTwips(QWidget *widget, int x, int y, int w, int h)
{
    widget->setGeometry(pixels(x), pixels(y), pixels(w), pixels(h));
}

void sizeTwips(QWidget *window, int w, int h) { qov::ui::setDesignSize(window, QSize(pixels(w), pixels(h))); }

QColor lightGrey() { return QColor(224, 224, 224); }

void paintLightGrey(QWidget *widget)
{
    // Changes a copy of the widget's own palette, so its other colour roles survive.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, lightGrey());
    widget->setPalette(palette);
}

QString boxText(const QString &crLfText) { return QString(crLfText).replace(QLatin1String("\r\n"), QLatin1String("\n")); }

}  // namespace qov::inputs::ui
