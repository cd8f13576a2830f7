/*
 * Draws the app icons as vector pictures at run time instead of loading image files.
 * appIconPicture checks the number, prepares a coloured pixmap and sets pen and brush for the on
 * or off look; drawGlyph then picks the shapes by number. The small helpers draw with whatever pen
 * and brush they find, so one glyph serves both states. Coordinates are pixels with y growing
 * downwards, laid out for a 32 by 32 picture and not scaled.
 */
#include "inputs/ui/appicons.h"

#include "inputs/appproperties.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace qov::inputs {

namespace {

// A circle with its base hung below: the base is as wide as the radius and half as high, so
// bulb(16, 13, 7) has it from y 20 to 23.5.
void bulb(QPainter &p, qreal cx, qreal cy, qreal r)
{
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.drawRect(QRectF(cx - r / 2, cy + r, r, r / 2));
}

void arrow(QPainter &p, int direction)  // 0 up, 1 down, 2 left, 3 right
{
    QPolygonF tri;
    switch (direction) {
    case 0: tri << QPointF(16, 6) << QPointF(26, 20) << QPointF(6, 20); break;
    case 1: tri << QPointF(16, 26) << QPointF(26, 12) << QPointF(6, 12); break;
    case 2: tri << QPointF(6, 16) << QPointF(20, 6) << QPointF(20, 26); break;
    default: tri << QPointF(26, 16) << QPointF(12, 6) << QPointF(12, 26); break;
    }
    p.drawPolygon(tri);
}

// A blind: slats on the left, its movement on the right.
void slats(QPainter &p)
{
    p.drawLine(QPointF(3, 4), QPointF(15, 4));
    // Four slats at y 9, 15, 21 and 27, below the longer head rail at 4.
    for (int y = 9; y <= 27; y += 6)
        p.drawLine(QPointF(4, y), QPointF(14, y));
}

void blindMove(QPainter &p, int kind)  // 0 up, 1 stop, 2 down
{
    if (kind == 1) {
        p.drawRect(QRectF(19, 11, 9, 9));
        return;
    }
    // One triangle serves both directions: upwards its tip is at y 7 above a base at 21, downwards
    // at 25 below a base at 11.
    const qreal tip = kind == 0 ? 7 : 25, base = kind == 0 ? 21 : 11;
    p.drawPolygon(QPolygonF{QPointF(23.5, tip), QPointF(29, base), QPointF(18, base)});
}

void label(QPainter &p, const QString &text, int pixelSize, const QRectF &box = QRectF(0, 0, 32, 32))
{
    QFont f = p.font();
    // The size is in pixels, not points, so the text keeps its proportion to the shapes whatever
    // the screen resolution.
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter, text);
}

void drawGlyph(QPainter &p, int n)
{
    // The case label is the number callers pass to appIconPicture; renumbering a case changes the
    // picture behind that number.
    switch (n) {
    case 0: bulb(p, 16, 13, 7); break;
    case 1:  // ceiling lamp: a shade hanging from a line
        p.drawLine(QPointF(16, 3), QPointF(16, 12));
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock; 0 with a
        // span of 180 * 16 is the upper half, closed by a straight edge.
        p.drawChord(QRectF(6, 10, 20, 16), 0, 180 * 16);
        break;
    case 2:  // table lamp
        p.drawPolygon(QPolygonF{QPointF(10, 6), QPointF(22, 6), QPointF(26, 16), QPointF(6, 16)});
        p.drawLine(QPointF(16, 16), QPointF(16, 25));
        p.drawLine(QPointF(10, 26), QPointF(22, 26));
        break;
    case 3:  // standing lamp
        p.drawPolygon(QPolygonF{QPointF(12, 3), QPointF(20, 3), QPointF(23, 10), QPointF(9, 10)});
        p.drawLine(QPointF(16, 10), QPointF(16, 27));
        p.drawLine(QPointF(11, 28), QPointF(21, 28));
        break;
    case 4:  // wall lamp
        p.drawLine(QPointF(5, 6), QPointF(5, 26));
        p.drawLine(QPointF(5, 16), QPointF(12, 16));
        bulb(p, 19, 14, 6);
        break;
    case 5: slats(p); blindMove(p, 0); break;
    case 6: slats(p); blindMove(p, 1); break;
    case 7: slats(p); blindMove(p, 2); break;
    case 8: arrow(p, 0); break;
    case 9: arrow(p, 1); break;
    case 10: arrow(p, 2); break;
    case 11: arrow(p, 3); break;
    case 12:  // on-off
        // From 120 degrees a span of 300 ends at 60, which leaves a gap of 60 degrees at the top
        // for the stroke drawn next.
        p.drawArc(QRectF(7, 8, 18, 18), 120 * 16, 300 * 16);
        p.drawLine(QPointF(16, 4), QPointF(16, 15));
        break;
    case 13:
    case 14:
        p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(29, 27), QPointF(3, 27)});
        // The box begins at y 8 and so centres the digit at 18, in the wide lower part of the
        // triangle.
        label(p, n == 13 ? QStringLiteral("1") : QStringLiteral("2"), 12, QRectF(0, 8, 32, 20));
        break;
    case 15:  // fan
        for (int a = 0; a < 3; ++a) {
            // The blade is an ellipse just above the origin, which is moved to the picture's
            // centre and turned by 0, 120 and 240 degrees. Save and restore keep each turn from
            // adding to the one before.
            p.save();
            p.translate(16, 16);
            p.rotate(120 * a);
            p.drawEllipse(QRectF(-3, -13, 6, 12));
            p.restore();
        }
        break;
    case 16:  // cooking pot
        p.drawRect(QRectF(7, 12, 18, 12));
        p.drawLine(QPointF(4, 12), QPointF(28, 12));
        p.drawLine(QPointF(13, 6), QPointF(13, 9));
        p.drawLine(QPointF(19, 6), QPointF(19, 9));
        break;
    case 17:  // coffee cup
        p.drawRect(QRectF(7, 10, 14, 14));
        // From -90 degrees through 180 runs the right half of the circle, from bottom to top: the
        // handle beside the cup.
        p.drawArc(QRectF(18, 13, 8, 8), -90 * 16, 180 * 16);
        break;
    case 18:  // fork and knife
        p.drawLine(QPointF(11, 4), QPointF(11, 28));
        p.drawLine(QPointF(8, 4), QPointF(8, 12));
        p.drawLine(QPointF(14, 4), QPointF(14, 12));
        p.drawLine(QPointF(21, 4), QPointF(21, 28));
        // The left half of the ellipse, whose straight edge falls on x 21, the line of the knife.
        p.drawChord(QRectF(17, 4, 8, 14), 90 * 16, 180 * 16);
        break;
    case 19:  // bucket
        p.drawPolygon(QPolygonF{QPointF(8, 10), QPointF(24, 10), QPointF(21, 27), QPointF(11, 27)});
        p.drawArc(QRectF(8, 3, 16, 14), 0, 180 * 16);
        break;
    case 20:  // moon
        // The outer arc leaves the right side open from 60 degrees down to 300; the narrower inner
        // arc forms the hollow of the crescent.
        p.drawArc(QRectF(6, 5, 20, 22), 60 * 16, 240 * 16);
        p.drawArc(QRectF(12, 5, 16, 18), 90 * 16, 180 * 16);
        break;
    case 21:  // person
        p.drawEllipse(QPointF(16, 9), 4, 4);
        p.drawLine(QPointF(16, 13), QPointF(16, 22));
        p.drawLine(QPointF(9, 16), QPointF(23, 16));
        p.drawLine(QPointF(16, 22), QPointF(11, 28));
        p.drawLine(QPointF(16, 22), QPointF(21, 28));
        break;
    case 22:
        p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(29, 27), QPointF(3, 27)});
        label(p, QStringLiteral("!"), 14, QRectF(0, 8, 32, 20));
        break;
    case 23:  // socket
        p.drawEllipse(QPointF(16, 16), 11, 11);
        p.drawEllipse(QPointF(11, 16), 2, 2);
        p.drawEllipse(QPointF(21, 16), 2, 2);
        break;
    case 24:
    case 25:
        p.drawEllipse(QPointF(16, 16), 11, 11);
        label(p, n == 24 ? QStringLiteral("1") : QStringLiteral("2"), 14);
        break;
    default:
        break;
    }
}

}  // namespace

QPixmap appIconPicture(int number, bool on)
{
    // An unknown number gives a null pixmap, which callers can tell from a picture by isNull().
    if (number < 0 || number >= AppIconCount)
        return QPixmap();
    QPixmap pixmap(AppIconPixels, AppIconPixels);
    // A new pixmap has undefined content, so the fill must come before any drawing; it also sets
    // the background, yellow for on and white for off.
    pixmap.fill(on ? QColor(255, 220, 0) : QColor(255, 255, 255));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = on ? QColor(0, 0, 0) : QColor(128, 128, 128);
    p.setPen(QPen(ink, 2));
    // When on, closed shapes are filled white to stand out from the yellow; when off, only grey
    // outlines are drawn. Lines and arcs take just the pen in both states.
    p.setBrush(on ? QBrush(QColor(255, 255, 255)) : Qt::NoBrush);
    drawGlyph(p, number);
    return pixmap;
}

}  // namespace qov::inputs
