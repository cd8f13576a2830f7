#pragma once
// The small pictures of sunrise and sunset: a sun over water with an arrow
// up or down, drawn rather than loaded.

#include <QPixmap>
#include <QRectF>

class QPainter;

namespace qov::timeprograms::ui {

void paintSunPicture(QPainter &painter, const QRectF &box, bool rising);
QPixmap sunPicture(int size, bool rising);

}  // namespace qov::timeprograms::ui
