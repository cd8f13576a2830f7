/*
 * Supplies small pictures for the input window, painted in code or scaled down from the device
 * pictures. treeIcon() keeps its results for the whole run, while shapePicture() and
 * thermostatBadge() paint anew at each call. As all of them use QPixmap, they need a running GUI
 * application.
 */
#include "inputs/ui/inputwindowpictures.h"

#include "inputs/catalogue/devicekeyword.h"
#include "inputs/combinationshapes.h"
#include "inputs/ui/keypanelpictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace qov::inputs::ui {

namespace {

QPixmap drawHouse(bool area)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 1));
    if (area) {
        QPainterPath roof;
        roof.moveTo(1, 8);
        roof.lineTo(8, 1);
        roof.lineTo(15, 8);
        roof.closeSubpath();
        p.setBrush(QColor(0xc0, 0x40, 0x30));
        p.drawPath(roof);
        p.setBrush(QColor(0xf0, 0xe0, 0xb0));
        p.drawRect(3, 8, 10, 7);
    } else {
        p.setBrush(QColor(0xf0, 0xe0, 0xb0));
        p.drawRect(1, 2, 14, 13);
        p.setBrush(QColor(0x90, 0x60, 0x30));
        p.drawRect(6, 7, 4, 8);
    }
    return pixmap;
}

}  // namespace

QIcon treeIcon(const QString &imageKey)
{
    // Keys without a match are stored too, as an empty icon, so the search over the device types
    // runs once per key.
    static QHash<QString, QIcon> cache;
    if (const auto it = cache.constFind(imageKey); it != cache.constEnd())
        return *it;
    QIcon icon;
    if (imageKey == QLatin1String("hausbereich") || imageKey == QLatin1String("hausraum")) {
        icon = QIcon(drawHouse(imageKey == QLatin1String("hausbereich")));
    } else {
        // Several types may share a keyword; the lowest number wins because the loop stops at the
        // first match.
        for (int type = 1; type <= 139; ++type) {
            if (deviceTypeKeyword(type) == imageKey) {
                icon = QIcon(KeyPanelPictures::small(type).scaled(16, 16, Qt::KeepAspectRatio,
                                                                   Qt::SmoothTransformation));
                break;
            }
        }
    }
    cache.insert(imageKey, icon);
    return icon;
}

QPixmap shapePicture(int shape)
{
    constexpr int cell = 12;
    // The extra pixel holds the last grid line: a one-pixel outline ends at 4 * 12 = 48, so 49
    // pixels are needed.
    QPixmap pixmap(4 * cell + 1, 4 * cell + 1);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    const QColor fill = shape == 16 ? QColor(0xe0, 0xa0, 0x40) : QColor(0x40, 0x80, 0xc0);
    for (int s = 0; s < 16; ++s) {
        // Slots run row by row: slot 6 is column 2 of row 1, at (24, 12).
        const QRect r((s % 4) * cell, (s / 4) * cell, cell, cell);
        p.setPen(QColor(0xb0, 0xb0, 0xb0));
        p.setBrush(SlotInShape(shape, s) ? fill : QColor(Qt::white));
        p.drawRect(r);
    }
    return pixmap;
}

QPixmap thermostatBadge()
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x80, 0x10, 0x10));
    p.setBrush(QColor(0xe0, 0x30, 0x30));
    p.drawEllipse(1, 1, 12, 12);
    p.setPen(Qt::white);
    p.drawLine(7, 3, 7, 9);
    return pixmap;
}

}  // namespace qov::inputs::ui
