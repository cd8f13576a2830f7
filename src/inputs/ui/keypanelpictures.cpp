/*
 * Paints the device pictures and invert glyphs in code and keeps them as pixmaps for the run. A
 * device type is mapped to a family, which decides the plate; on it go the key areas or, if there
 * are none, the device name, then LED dots and terminals from the catalogue. Device pictures are
 * drawn in twips and scaled to the wanted size, so large and small share one routine. The draw
 * functions return a new image on each call, while large, small and invertGlyph draw on first use
 * and then return the cached pixmap. These need a running GUI application.
 */
#include "inputs/ui/keypanelpictures.h"

#include "core/ui/twips.h"
#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/catalogue/hitareas.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace qov::inputs::ui {

namespace {

// Types of one family share plate shape and colours; the family also decides the colour and place
// of the name.
enum class Family {
    PushButton,
    DesignPushButton,
    Cover,
    RoomSensor,
    MotionDetector,
    OldPushButton,
    WetRoom,
    Remote,
    RailModule,
    TouchPanel,
    Weather,
    Empty,
    Radio,
    Thermostat,
    Camera,
};

// The order of the tests matters for type 103: it lies in the radio range 98 to 105 too, but is
// caught earlier as a motion detector. Type 80 matches no test and, like numbers outside 1 to 139,
// ends as Empty.
Family familyOf(int type)
{
    if ((type >= 1 && type <= 32) || (type >= 114 && type <= 117) || (type >= 119 && type <= 122) || type == 73 ||
        type == 74 || type == 96 || type == 97)
        return Family::PushButton;
    if (type >= 123 && type <= 138)
        return Family::DesignPushButton;
    if ((type >= 33 && type <= 38) || type == 43 || type == 44)
        return Family::Cover;
    if (type == 39 || type == 40 || type == 78)
        return Family::RoomSensor;
    if (type == 41 || type == 45 || type == 89 || type == 103 || type == 118)
        return Family::MotionDetector;
    if (type == 42 || (type >= 46 && type <= 58) || (type >= 90 && type <= 92))
        return Family::OldPushButton;
    if (type >= 59 && type <= 64)
        return Family::WetRoom;
    if (type == 65 || type == 66 || type == 67 || type == 70 || type == 71)
        return Family::Remote;
    if (type == 68 || type == 69 || type == 72 || type == 76 || type == 77 || type == 94 || type == 139)
        return Family::RailModule;
    if (type == 79 || type == 93)
        return Family::TouchPanel;
    if (type == 75)
        return Family::Weather;
    if (type == 95)
        return Family::Thermostat;
    if (type >= 106 && type <= 113)
        return Family::Camera;
    if ((type >= 81 && type <= 88) || (type >= 98 && type <= 105))
        return Family::Radio;
    return Family::Empty;
}

// Rectangle and corner radius are in twips, measured from the picture's top left corner.
struct Plate {
    QRectF rect;
    qreal radius;
    QColor fill;
    QColor edge;
};

// The switch has no default, so a compiler can warn when a new family is not handled; it would
// otherwise get the transparent plate at the end, as Empty does.
Plate plateOf(Family family)
{
    const QRectF square(150, 150, PictureSize - 300, PictureSize - 300);
    switch (family) {
    case Family::PushButton: return {square, 120, QColor(0xfb, 0xfb, 0xf8), QColor(0x9a, 0x9a, 0x96)};
    case Family::DesignPushButton: return {square, 260, QColor(0x4a, 0x4d, 0x52), QColor(0x22, 0x24, 0x28)};
    case Family::Cover: return {square, 120, QColor(0xf3, 0xef, 0xe2), QColor(0x9a, 0x94, 0x80)};
    case Family::RoomSensor: return {square, 160, QColor(0xf6, 0xf6, 0xf6), QColor(0x80, 0x80, 0x80)};
    case Family::MotionDetector: return {square, 2000, QColor(0xf4, 0xf4, 0xf0), QColor(0x88, 0x88, 0x80)};
    case Family::OldPushButton: return {square, 60, QColor(0xef, 0xe8, 0xd8), QColor(0x8c, 0x80, 0x66)};
    case Family::WetRoom: return {square, 300, QColor(0xdc, 0xe4, 0xea), QColor(0x6c, 0x7c, 0x88)};
    case Family::Remote: return {QRectF(900, 150, PictureSize - 1800, PictureSize - 300), 400, QColor(0x38, 0x3a, 0x3e),
                                 QColor(0x10, 0x10, 0x12)};
    case Family::RailModule: return {QRectF(150, 150, PictureSize - 300, PictureSize - 900), 80,
                                     QColor(0xd8, 0xda, 0xd6), QColor(0x60, 0x62, 0x5e)};
    case Family::TouchPanel: return {square, 100, QColor(0x20, 0x22, 0x26), QColor(0x08, 0x08, 0x08)};
    case Family::Weather: return {square, 600, QColor(0xd6, 0xea, 0xf8), QColor(0x50, 0x80, 0xa8)};
    case Family::Radio: return {square, 200, QColor(0xe8, 0xf2, 0xfb), QColor(0x40, 0x78, 0xb0)};
    case Family::Thermostat: return {square, 2000, QColor(0xfa, 0xf0, 0xe6), QColor(0xb0, 0x70, 0x30)};
    case Family::Camera: return {QRectF(450, 900, PictureSize - 900, PictureSize - 1800), 300, QColor(0xe4, 0xe4, 0xe8),
                                 QColor(0x50, 0x50, 0x58)};
    case Family::Empty: break;
    }
    return {square, 0, QColor(Qt::transparent), QColor(0xa0, 0xa0, 0xa0)};
}

void drawPlate(QPainter &p, int type)
{
    const Family family = familyOf(type);
    const Plate plate = plateOf(family);
    // The pen width scales with the picture: 30 twips are 2 pixels at 15 twips to a pixel, and
    // fewer in a smaller picture.
    QPen pen(plate.edge, 30);
    if (family == Family::Empty)
        pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.setBrush(plate.fill);
    p.drawRoundedRect(plate.rect, plate.radius, plate.radius);
    if (family == Family::Camera) {
        p.setBrush(QColor(0x30, 0x30, 0x38));
        p.drawEllipse(QPointF(PictureSize / 2.0, PictureSize / 2.0), 700, 700);
    }
    // Of the three types in this family, 40 and 78 get a display and 39 does not.
    if (family == Family::RoomSensor && type != 39) {
        // The display above the front keys.
        p.setBrush(QColor(0xc8, 0xd8, 0xc0));
        p.drawRect(QRectF(700, 800, 2800, 1900));
    }
}

void drawKeyAreas(QPainter &p, int type)
{
    const QList<HitArea> &areas = hitAreas(type);
    QPen border(QColor::fromRgb(KeyAreaBorder));
    // A cosmetic pen keeps its width in pixels whatever the painter's scale, unlike the plate's
    // pen, whose width is in twips.
    border.setCosmetic(true);
    p.setPen(border);
    p.setBrush(QColor::fromRgb(KeyAreaFill));
    QFont font = p.font();
    for (const HitArea &a : areas) {
        const QRectF r(a.left, a.top, a.right - a.left, a.bottom - a.top);
        // The number drawn at the end of the previous pass changed the pen, so the border pen is
        // set again for each area.
        p.setPen(border);
        p.drawRect(r);
        // The number takes 45 percent of the area's height, within 90 to 420 twips. A height of
        // 600 gives 270, a height of 1200 would give 540 and is cut to 420, and a height of 100
        // would give 45 and is raised to 90.
        font.setPixelSize(int(std::clamp(r.height() * 0.45, 90.0, 420.0)));
        p.setFont(font);
        p.setPen(QColor::fromRgb(KeyAreaBorder));
        p.drawText(r, Qt::AlignCenter, QString::number(a.key));
    }
}

// LED dots on the keys whose LED rows the device shows; devices whose
// LED rows have no key area carry them in a row along the plate's foot.
void drawLedDots(QPainter &p, int type)
{
    // Only the type is known here, not the input mode, so a device whose layout depends on the
    // mode is drawn with the LEDs of the edge layout.
    const CatalogueRow &row = catalogueRow(type);
    const QList<LedPlace> &leds =
        row.choice == LayoutChoice::ByInputMode ? inputModuleEdgeLayout().leds : row.layout.leds;
    if (leds.isEmpty())
        return;
    p.setPen(QPen(QColor(0x1e, 0x5a, 0x1e), 10));
    p.setBrush(QColor(0x3c, 0xc8, 0x3c));
    const QList<HitArea> &areas = hitAreas(type);
    int spare = 0;
    for (const LedPlace &led : leds) {
        // An LED row belongs to the key area with the same number; its dot goes 150 twips inside
        // that area's top right corner.
        const auto area = std::find_if(areas.begin(), areas.end(), [&](const HitArea &a) { return a.key == led.row; });
        if (area != areas.end()) {
            p.drawEllipse(QPointF(area->right - 150, area->top + 150), 60, 60);
        } else {
            // Only LEDs without a key area advance spare, so the dots at the foot stand at 600,
            // 1000, 1400 and so on without gaps.
            p.drawEllipse(QPointF(600 + 400 * spare, plateOf(familyOf(type)).rect.bottom() - 300), 70, 70);
            ++spare;
        }
    }
}

// The catalogue gives line ends in panel coordinates, so the picture's own position is subtracted:
// an x2 of PictureLeft + 500 lands at 500. Ends outside the picture are clipped by the painter.
void drawTerminals(QPainter &p, int type)
{
    const QList<LinePlace> &lines = catalogueRow(type).layout.lines;
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 10));
    p.setBrush(QColor(0xe0, 0x30, 0x30));
    for (const LinePlace &l : lines)
        p.drawEllipse(QPointF(l.x2 - PictureLeft, l.y2 - PictureTop), 55, 55);
}

void drawName(QPainter &p, int type)
{
    const Family family = familyOf(type);
    // These three families have dark plates and need light text.
    const bool dark = family == Family::DesignPushButton || family == Family::Remote || family == Family::TouchPanel;
    p.setPen(dark ? QColor(0xf0, 0xf0, 0xf0) : QColor(0x30, 0x30, 0x30));
    QFont font = p.font();
    font.setPixelSize(230);
    p.setFont(font);
    QRectF box(500, 1200, PictureSize - 1000, 1800);
    if (family == Family::Camera)
        box = QRectF(500, 2850, PictureSize - 1000, 450);  // below the lens
    else if (family == Family::TouchPanel)
        box = QRectF(1400, 600, 1400, 1800);  // between the two columns of key buttons
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, deviceName(isDeviceType(type) ? type : EmptySlotType));
}

// The drawing steps work in twips from 0 to PictureSize, and the scale set here turns them into
// side pixels. Later steps paint over earlier ones, so the plate has to come first and the dots
// last.
QImage drawPicture(int type, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents; without this fill the area around the plate would show
    // leftovers.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(qreal(side) / PictureSize, qreal(side) / PictureSize);
    const int code = isDeviceType(type) ? type : EmptySlotType;
    drawPlate(p, code);
    // The name would run across the key numbers, so it is drawn only for devices without key
    // areas.
    if (hitAreas(code).isEmpty())
        drawName(p, code);
    else
        drawKeyAreas(p, code);
    drawLedDots(p, code);
    drawTerminals(p, code);
    return image;
}

}  // namespace

QImage KeyPanelPictures::drawLarge(int type) { return drawPicture(type, PictureSize / kTwipsPerPixel); }

QImage KeyPanelPictures::drawSmall(int type) { return drawPicture(type, SmallPictureSize / kTwipsPerPixel); }

// Drawn directly in pixels, 15 by 15. drawPie counts angles in sixteenths of a degree,
// counter-clockwise from three o'clock: 90 with a span of 180 is the left half. The three-colour
// glyph uses spans of 120 from 90, 210 and 330, which together close the circle.
QImage KeyPanelPictures::drawInvertGlyph(int which)
{
    QImage image(15, 15, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF dot(2, 2, 11, 11);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    if (which == 0) {
        // One blue LED, half lit.
        p.setBrush(QColor(0x30, 0x60, 0xe0));
        p.drawPie(dot, 90 * 16, 180 * 16);
        p.setBrush(Qt::white);
        p.drawPie(dot, 270 * 16, 180 * 16);
    } else {
        p.setBrush(QColor(0xe0, 0x30, 0x30));
        p.drawPie(dot, 90 * 16, 120 * 16);
        p.setBrush(QColor(0x30, 0xb0, 0x30));
        p.drawPie(dot, 210 * 16, 120 * 16);
        p.setBrush(QColor(0x30, 0x60, 0xe0));
        p.drawPie(dot, 330 * 16, 120 * 16);
    }
    return image;
}

namespace {

// The drawn pictures of the run; emptied before the application goes, as
// pixmaps must not outlive it.
struct PictureCache {
    // Type numbers serve directly as indexes, hence the extra element. A null pixmap means not
    // drawn yet.
    std::array<QPixmap, LastDeviceType + 1> large;
    std::array<QPixmap, LastDeviceType + 1> small;
    std::array<QPixmap, 2> glyphs;
};

PictureCache &cache()
{
    // The struct is created on first use and never deleted, so no pixmap destructor runs during
    // static destruction. The post routine, called when the application object is destroyed, only
    // replaces the contents with null pixmaps; the pointer stays valid.
    static PictureCache *c = [] {
        auto *created = new PictureCache;
        qAddPostRoutine([] { cache() = PictureCache(); });
        return created;
    }();
    return *c;
}

}  // namespace

namespace {

// Numbers that are not device types share the empty slot's entry, which also keeps the index
// inside the array. The reference points into the cache, so it stays usable until the post routine
// empties it. There is no locking; calls belong on the GUI thread, as QPixmap expects.
template <std::size_t N>
const QPixmap &cached(std::array<QPixmap, N> &pixmaps, int type, QImage (*draw)(int))
{
    const int code = isDeviceType(type) ? type : EmptySlotType;
    QPixmap &pixmap = pixmaps[std::size_t(code)];
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(draw(code));
    return pixmap;
}

}  // namespace

const QPixmap &KeyPanelPictures::large(int type) { return cached(cache().large, type, &drawLarge); }

const QPixmap &KeyPanelPictures::small(int type) { return cached(cache().small, type, &drawSmall); }

// Any value other than 0 selects the three-colour glyph, so the array of two cannot be overrun.
const QPixmap &KeyPanelPictures::invertGlyph(int which)
{
    QPixmap &pixmap = cache().glyphs[which == 0 ? 0 : 1];
    if (pixmap.isNull())
        pixmap = QPixmap::fromImage(drawInvertGlyph(which == 0 ? 0 : 1));
    return pixmap;
}

QString KeyPanelPictures::tag(int type) { return pictureTag(type); }

}  // namespace qov::inputs::ui
