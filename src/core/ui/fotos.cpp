/*
 * Shows a window with a list of modules on the left and, beside it, the schematic drawing of the
 * chosen one. The panel number ties everything together: it indexes the captions and the panels,
 * picks the texts and the sketch data, and is stored in each list entry. showFotos puts the wanted
 * number into PictureIndex before it builds the window, and Form_Load selects the matching row.
 * The selection signal then leads through List1_Click to ShowSchematic, which hides the other
 * panels first. The drawings are painted from tables and fixed coordinates by SchematicCanvas,
 * with no image files.
 */
#include "core/ui/fotos.h"

#include "core/projectdata.h"
#include "core/ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace qov::ui {

namespace {

// Rounds down to whole pixels, so sizes are worked out from converted parts and not from one
// converted total.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// Indexed by panel number, so the order here has to agree with the panel numbers in kListEntries,
// the cases of panelTexts and the table in moduleSketch.
const char *const kCaptions[Fotos::PanelCount] = {
    "Manuelle Schaltuhrauswahl über Taster",
    "TERAVIN Relais 8",
    "TERAVIN Antrieb 4 x 230 VAC",
    "TERAVIN Licht 4 x 600 VA (und 300 VA)",
    "TERAVIN Licht 4 x 10 V",
    "TERAVIN Licht 4 x DALI",
    "Licht-0207.3 (nicht für neue Projekte)",
    "TERAVIN Ein 08 x 230 VAC",
    "TERAVIN Antrieb 4 x 24 VDC",
    "TERAVIN Ein 08 x Dry Contact",
    "TERAVIN Licht 4 x PWM",
    "TERAVIN Klang 4 x Volume 100 V",
    "TERAVIN Ein 8 / Aus 8",
    "TERAVIN Aktor dezentral, 2 x Switch",
    "TERAVIN Aktor dezentral, 2 x Motor",
    "TERAVIN Aktor dezentral, 1 x Switch, 1 x Motor",
    "Generation Mk1 und Mk2 erkennen",
};

// One row of the list: two texts with tabs tab characters between them, which line up the second
// column, and the panel the row opens.
struct ListEntry {
    const char *first;
    int tabs;
    const char *second;
    int panel;
};

// The order is that of the list on screen, not that of the panels: row 0 opens panel 13 and row 4
// opens panel 1. Each panel from 0 to 16 appears once.
const ListEntry kListEntries[] = {
    {"Aktor dezentral", 1, "2 x Switch (S/S)", 13},
    {"Aktor dezentral", 1, "2 x Motor (M/M)", 14},
    {"Aktor dezentral", 1, "1 x Switch, 1 x Motor (S/M)", 15},
    {"Unterschied Mk1/Mk2", 1, "Wie erkennt man Unterschied", 16},
    {"Relais 8", 2, "Schaltaktor REG", 1},
    {"Antrieb 4 x 230 VAC", 1, "Schaltaktor REG", 2},
    {"Antrieb 4 x 24 VDC", 1, "Schaltaktor REG", 8},
    {"Licht 4 x 600 VA", 1, "Dimmaktor REG", 3},
    {"Licht 4 x 10 V", 1, "Dimmaktor REG", 4},
    {"Licht 4 x DALI", 1, "Dimmaktor REG", 5},
    {"Licht 4 x PWM", 1, "Dimmaktor REG", 10},
    {"Klang 4 x Volume", 1, "Dimmaktor REG", 11},
    {"Licht 0207.3 (veraltet)", 1, "Dimmaktor REG", 6},
    {"Ein 08 x 230 VAC", 1, "Eingang REG", 7},
    {"Ein 08 x Dry Contact", 1, "Eingang REG", 9},
    {"Ein 8 / Aus 8", 2, "Ein-/Ausgang REG", 12},
    {"MSA", 2, "Manuelle Schaltuhrauswahl", 0},
};

// The four keys of the manual clock selection and the clocks they choose.
const char *const kClockSelectionKeys[4] = {"S1: Wochenschaltuhr", "S2: Wochenschaltuhr", "S3: Tagesschaltuhr",
                                            "S4: Tagesschaltuhr"};

const QString kNoPanelText = QStringLiteral("Es ist keine Ansicht vorhanden");
const QString kModuleNote =
    QStringLiteral("Schematische Darstellung, kein Foto: sie zeigt Art und Anzahl der Kanäle, nicht das Aussehen "
                   "und die genaue Klemmenbelegung des Moduls.");
const QString kKeyNote = QStringLiteral("Schematische Darstellung, kein Foto der Taster.");

// ---- What each module panel draws ---------------------------------------

enum class Load { Relay, Motor, Lamp, Contact, Speaker };

// A run of channels of the same kind. prefix and count give the labels, so {8, "K", ...} stands
// for K1 to K8; input decides on which side of the block drawConnections puts them.
struct ChannelGroup {
    int count;
    const char *prefix;  // channel labels: prefix + 1, 2, ...
    Load load;
    const char *kind;    // what the channels switch or read
    bool input;
};

// What the drawing code needs to know about a module. decentral chooses the front view and the
// wording at the bus line; groups are drawn in the order given.
struct ModuleSketch {
    const char *name;  // the name on the housing
    bool decentral;
    std::vector<ChannelGroup> groups;
};

// Panels 1 to 15.
const ModuleSketch &moduleSketch(int panel)
{
    // Position 0 holds panel 1, so a new entry has to go in at its panel number less one. The
    // table is built on the first call and lives until the program ends, which keeps the returned
    // reference valid.
    static const std::vector<ModuleSketch> sketches = {
        {"Relais 8", false, {{8, "K", Load::Relay, "Relais 230 VAC", false}}},
        {"Antrieb 4 x 230 VAC", false, {{4, "M", Load::Motor, "Antrieb Auf/Ab 230 VAC", false}}},
        {"Licht 4 x 600 VA", false, {{4, "D", Load::Lamp, "Dimmer bis 600 VA", false}}},
        {"Licht 4 x 10 V", false, {{4, "D", Load::Lamp, "Steuerspannung 1-10 V", false}}},
        {"Licht 4 x DALI", false, {{4, "D", Load::Lamp, "DALI-Linie", false}}},
        {"Licht-0207.3", false, {{4, "D", Load::Lamp, "Dimmer (ältere Bauart)", false}}},
        {"Ein 08 x 230 VAC", false, {{8, "E", Load::Contact, "Eingang 230 VAC", true}}},
        {"Antrieb 4 x 24 VDC", false, {{4, "M", Load::Motor, "Antrieb Auf/Ab 24 VDC", false}}},
        {"Ein 08 x Dry Contact", false, {{8, "E", Load::Contact, "potentialfreier Kontakt", true}}},
        {"Licht 4 x PWM", false, {{4, "D", Load::Lamp, "PWM-Ausgang", false}}},
        {"Klang 4 x Volume", false, {{4, "V", Load::Speaker, "Lautstärke 100 V", false}}},
        {"Ein 8 / Aus 8",
         false,
         {{8, "E", Load::Contact, "Eingang", true}, {8, "A", Load::Relay, "Relaiskontakt", false}}},
        {"Aktor dezentral S/S", true, {{2, "S", Load::Relay, "Schaltkanal", false}}},
        {"Aktor dezentral M/M", true, {{2, "M", Load::Motor, "Motorkanal", false}}},
        {"Aktor dezentral S/M",
         true,
         {{1, "S", Load::Relay, "Schaltkanal", false}, {1, "M", Load::Motor, "Motorkanal", false}}},
    };
    // There is no range check: 0 or 16 would read outside the table. SchematicCanvas::paintEvent
    // handles those two panels before it calls this function.
    return sketches[std::size_t(panel - 1)];
}

// Adds the channels of all groups, inputs and outputs alike: "Ein 8 / Aus 8" gives 8 + 8 = 16.
int channelCount(const ModuleSketch &m)
{
    int n = 0;
    for (const ChannelGroup &g : m.groups)
        n += g.count;
    return n;
}

// ---- Drawing helpers ----------------------------------------------------

void drawCaption(QPainter &p, const QRectF &r, const QString &text)
{
    QFont f = p.font();
    f.setBold(true);
    // The painter is saved so that the bold font ends with this caption and does not carry over
    // into the drawing that follows.
    p.save();
    p.setFont(f);
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, text);
    p.restore();
}

// Draws the symbol around its centre c and keeps within 8 pixels of it to each side.
// drawConnections ends its wires 10 pixels from the centre, which leaves a small gap.
void drawLoad(QPainter &p, QPointF c, Load load)
{
    const qreal r = 8;
    p.save();
    p.setBrush(Qt::white);
    switch (load) {
    case Load::Lamp:
        p.drawEllipse(c, r, r);
        p.drawLine(c + QPointF(-r * 0.7, -r * 0.7), c + QPointF(r * 0.7, r * 0.7));
        p.drawLine(c + QPointF(-r * 0.7, r * 0.7), c + QPointF(r * 0.7, -r * 0.7));
        break;
    case Load::Motor: {
        p.drawEllipse(c, r, r);
        QFont f = p.font();
        // The letter is set smaller than the current font so that it stays inside the circle of 16
        // pixels.
        f.setPointSizeF(f.pointSizeF() * 0.8);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("M"));
        break;
    }
    case Load::Relay:
        // An open make contact.
        p.drawLine(c + QPointF(-r, 0), c + QPointF(-r / 3, 0));
        // The blade rises from the left stub and ends above the start of the right one, so the
        // contact reads as open.
        p.drawLine(c + QPointF(-r / 3, 0), c + QPointF(r / 2, -r * 0.7));
        p.drawLine(c + QPointF(r / 2, 0), c + QPointF(r, 0));
        break;
    case Load::Contact:
        // A push button: contact with its actuator.
        p.drawLine(c + QPointF(-r, r / 2), c + QPointF(-r / 3, r / 2));
        p.drawLine(c + QPointF(-r / 3, r / 2), c + QPointF(r / 2, -r / 4));
        p.drawLine(c + QPointF(r / 2, r / 2), c + QPointF(r, r / 2));
        p.drawLine(c + QPointF(0, 0), c + QPointF(0, -r));
        p.drawLine(c + QPointF(-r / 3, -r), c + QPointF(r / 3, -r));
        break;
    case Load::Speaker: {
        QPolygonF cone;
        cone << c + QPointF(-r, -r / 3) << c + QPointF(-r / 3, -r / 3) << c + QPointF(r / 2, -r)
             << c + QPointF(r / 2, r) << c + QPointF(-r / 3, r / 3) << c + QPointF(-r, r / 3);
        p.drawPolygon(cone);
        break;
    }
    }
    p.restore();
}

// Moves the origin to the centre before turning, so the slot turns about the middle of the switch.
// The angle is in degrees, clockwise, with 0 for an upright slot.
void drawRotarySwitch(QPainter &p, QPointF c, qreal r, qreal angle)
{
    p.save();
    p.setBrush(QColor(230, 230, 230));
    p.drawEllipse(c, r, r);
    p.translate(c);
    p.rotate(angle);
    p.drawLine(QPointF(0, r * 0.8), QPointF(0, -r * 0.8));
    p.restore();
}

void drawLed(QPainter &p, QPointF c)
{
    p.save();
    p.setBrush(QColor(120, 200, 120));
    p.drawEllipse(c, 3.5, 3.5);
    p.restore();
}

// A row of screw terminals across the given width.
void drawTerminalRow(QPainter &p, qreal left, qreal top, qreal width, int count)
{
    // The row is divided evenly, and each box gives up 1 pixel on either side as a gap: 244 pixels
    // for 16 terminals make 15.25 each and a box of 13.25. count must not be 0.
    const qreal w = width / count;
    p.save();
    p.setBrush(QColor(205, 205, 205));
    for (int i = 0; i < count; ++i) {
        const QRectF box(left + i * w + 1, top, w - 2, 14);
        p.drawRect(box);
        p.drawEllipse(box.center(), 3, 3);
    }
    p.restore();
}

// i counts from 0 within its own group, the label from 1. The second group of a module therefore
// starts again at 1: E8 is followed by A1.
QString channelLabel(const ChannelGroup &g, int i) { return QString::fromLatin1(g.prefix) + QString::number(i + 1); }

// The housing seen from the front: terminals, name, one LED per channel,
// the address switches and the bus connection.
void drawRailFront(QPainter &p, const QRectF &area, const ModuleSketch &m)
{
    const int channels = channelCount(m);
    // The housing is always 260 pixels wide and centred in the area, while its height follows the
    // canvas. The lower parts are therefore placed from its bottom edge and the upper ones from
    // its top.
    const QRectF housing(area.center().x() - 130, area.top() + 30, 260, area.height() - 50);
    p.save();
    p.setBrush(QColor(248, 248, 244));
    p.drawRoundedRect(housing, 6, 6);
    // Two terminals are drawn for each channel, up to 16: 4 channels give 8 and 8 channels give
    // 16, while the 16 channels of "Ein 8 / Aus 8" stay at 16 instead of 32.
    drawTerminalRow(p, housing.left() + 8, housing.top() + 8, housing.width() - 16, std::min(channels * 2, 16));
    drawTerminalRow(p, housing.left() + 8, housing.bottom() - 22, housing.width() - 16, 4);

    QFont nameFont = p.font();
    nameFont.setBold(true);
    p.setFont(nameFont);
    p.drawText(QRectF(housing.left(), housing.top() + 32, housing.width(), 20), Qt::AlignCenter,
               QStringLiteral("TERAVIN"));
    p.drawText(QRectF(housing.left(), housing.top() + 50, housing.width(), 20), Qt::AlignCenter,
               QString::fromUtf8(m.name));
    // A font made from family and size alone is no longer bold. The lower limit of 6 also catches
    // a font sized in pixels, for which pointSize gives -1.
    p.setFont(QFont(p.font().family(), std::max(6, p.font().pointSize() - 2)));

    // One LED per channel, in up to two columns.
    const int perColumn = channels > 8 ? 8 : channels;
    const qreal rowHeight = 17;
    // Runs on across the groups and sets the place, while k starts again in each group and sets
    // the label. With 16 channels, i = 8 falls into column 1, row 0, and is labelled A1.
    int i = 0;
    for (const ChannelGroup &g : m.groups) {
        for (int k = 0; k < g.count; ++k, ++i) {
            const int column = i / perColumn;
            // Two columns start 40 and 160 pixels from the left edge of the housing; a single one
            // starts at 90, nearer the middle.
            const qreal x = housing.left() + (channels > 8 ? 40 + column * 120 : 90);
            const qreal y = housing.top() + 84 + (i % perColumn) * rowHeight;
            drawLed(p, QPointF(x, y));
            p.drawText(QRectF(x + 8, y - 8, 80, 16), Qt::AlignLeft | Qt::AlignVCenter, channelLabel(g, k));
        }
    }

    const qreal switchesY = housing.bottom() - 58;
    drawRotarySwitch(p, QPointF(housing.center().x() - 40, switchesY), 10, 30);
    drawRotarySwitch(p, QPointF(housing.center().x() - 10, switchesY), 10, -60);
    p.drawText(QRectF(housing.center().x() - 70, switchesY + 10, 90, 16), Qt::AlignCenter,
               QStringLiteral("Adresse"));
    p.drawRect(QRectF(housing.center().x() + 30, switchesY - 10, 60, 20));
    p.drawText(QRectF(housing.center().x() + 30, switchesY - 10, 60, 20), Qt::AlignCenter,
               QStringLiteral("CAN-Bus"));
    p.restore();
}

// The small actuator behind a key: its channels and the plug to the key.
void drawDecentralFront(QPainter &p, const QRectF &area, const ModuleSketch &m)
{
    const QRectF box(area.center().x() - 90, area.top() + 50, 180, 180);
    p.save();
    p.setBrush(QColor(248, 248, 244));
    p.drawRoundedRect(box, 10, 10);
    QFont bold = p.font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRectF(box.left(), box.top() + 14, box.width(), 20), Qt::AlignCenter, QStringLiteral("TERAVIN"));
    // Drops the first two words, which would not fit the small box: "Aktor dezentral S/M" becomes
    // "S/M".
    p.drawText(QRectF(box.left(), box.top() + 34, box.width(), 20), Qt::AlignCenter,
               QString::fromUtf8(m.name).section(QLatin1Char(' '), 2));
    p.setFont(QFont(p.font().family(), std::max(6, p.font().pointSize() - 1)));
    int i = 0;
    for (const ChannelGroup &g : m.groups) {
        for (int k = 0; k < g.count; ++k, ++i) {
            // Fields of 65 pixels at steps of 75 fill the box of 180 with two channels: the second
            // ends at 160, and a third would run over the edge.
            const QRectF channel(box.left() + 20 + i * 75, box.top() + 70, 65, 50);
            p.drawRect(channel);
            // Numbered across the groups, unlike channelLabel, so the S/M actuator shows Kanal 1
            // with a relay and Kanal 2 with a motor.
            p.drawText(channel.adjusted(0, 2, 0, -26), Qt::AlignCenter, QStringLiteral("Kanal %1").arg(i + 1));
            drawLoad(p, QPointF(channel.center().x(), channel.bottom() - 14), g.load);
        }
    }
    drawTerminalRow(p, box.left() + 20, box.bottom() - 34, box.width() - 40, 5);
    // The plug towards the key above it.
    const QRectF plug(box.center().x() - 25, box.top() - 30, 50, 22);
    p.drawRect(plug);
    p.drawLine(QPointF(plug.center().x(), plug.bottom()), QPointF(plug.center().x(), box.top()));
    p.drawText(QRectF(plug.right() + 6, plug.top(), 200, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Stecker zum Taster"));
    p.restore();
}

// The module as a block between the bus and what its channels switch or
// read: inputs on the left, outputs on the right.
void drawConnections(QPainter &p, const QRectF &area, const ModuleSketch &m)
{
    int inputs = 0;
    int outputs = 0;
    for (const ChannelGroup &g : m.groups)
        (g.input ? inputs : outputs) += g.count;
    // Inputs and outputs share the rows, so the larger number sets the height: 8 inputs and 8
    // outputs need 8 rows, not 16.
    const int rows = std::max(inputs, outputs);
    // A row takes at most 30 pixels and less when the area is low: a height of 230 with 8 rows
    // gives 160 / 8 = 20. The inner max keeps a module without channels from dividing by zero.
    const qreal rowHeight = std::min<qreal>(30, (area.height() - 70) / std::max(rows, 1));
    const qreal blockWidth = 90;
    const qreal blockLeft = inputs && outputs ? area.center().x() - blockWidth / 2 : area.left() + 40;
    const QRectF block(blockLeft, area.top() + 50, blockWidth, rows * rowHeight + 10);

    p.save();
    // The bus along the top.
    p.drawLine(QPointF(area.left() + 10, area.top() + 30), QPointF(area.right() - 10, area.top() + 30));
    p.drawText(QRectF(area.left() + 10, area.top() + 12, 200, 16), Qt::AlignLeft,
               m.decentral ? QStringLiteral("Bus über den Taster") : QStringLiteral("CAN-Bus"));
    p.drawLine(QPointF(block.center().x(), area.top() + 30), QPointF(block.center().x(), block.top()));
    p.setBrush(QColor(235, 240, 250));
    p.drawRect(block);
    p.setBrush(Qt::NoBrush);
    p.drawText(block, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(m.name));

    QFont small = p.font();
    small.setPointSize(std::max(6, small.pointSize() - 1));
    p.setFont(small);
    // Each side counts its own rows, so that E1 and A1 of a mixed module end up level on either
    // side of the block.
    int inRow = 0;
    int outRow = 0;
    for (const ChannelGroup &g : m.groups) {
        for (int k = 0; k < g.count; ++k) {
            const int row = g.input ? inRow++ : outRow++;
            // Half a row is added to hit the middle of the row, and 5 pixels match the margin
            // within the block's extra height of 10. With rows of 20 pixels the first wire lies 15
            // below the top of the block.
            const qreal y = block.top() + 5 + (row + 0.5) * rowHeight;
            const QString text = channelLabel(g, k) + QStringLiteral("  ") + QString::fromUtf8(g.kind);
            if (g.input) {
                const qreal x = block.left() - 60;
                p.drawLine(QPointF(x + 10, y), QPointF(block.left(), y));
                drawLoad(p, QPointF(x, y), g.load);
                p.drawText(QRectF(area.left(), y - 8, x - area.left() - 12, 16), Qt::AlignRight | Qt::AlignVCenter,
                           text);
            } else {
                const qreal x = block.right() + 60;
                p.drawLine(QPointF(block.right(), y), QPointF(x - 10, y));
                drawLoad(p, QPointF(x, y), g.load);
                p.drawText(QRectF(x + 14, y - 8, area.right() - x - 14, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
            }
        }
    }
    p.restore();
}

// Four keys of a key panel with the captions of the clock selection.
void drawKeyVariant(QPainter &p, const QRectF &area, const QString &title, int variant)
{
    p.save();
    p.drawText(QRectF(area.left(), area.top(), area.width(), 34), Qt::AlignHCenter | Qt::TextWordWrap, title);
    const QRectF plate(area.center().x() - 55, area.top() + 44, 110, 110);
    p.setBrush(QColor(248, 248, 244));
    p.drawRoundedRect(plate, 6, 6);
    p.setBrush(Qt::NoBrush);
    QFont small = p.font();
    small.setPointSize(std::max(6, small.pointSize() - 2));
    p.setFont(small);
    for (int k = 0; k < 4; ++k) {
        QRectF key;
        QPointF labelAt;
        if (variant == 0) {
            // Two rockers, each pressed at the top and at the bottom.
            const int rocker = k / 2;
            key = QRectF(plate.left() + 8 + rocker * 50, plate.top() + 8, 44, 94);
            labelAt = QPointF(key.center().x(), k % 2 == 0 ? key.top() + 22 : key.bottom() - 22);
            // Both ends belong to one rocker, so its outline is drawn just for the first of them.
            if (k % 2 == 0)
                p.drawRect(key);
            p.drawLine(QPointF(key.left() + 6, key.center().y()), QPointF(key.right() - 6, key.center().y()));
        } else {
            // Four keys; the older keys count down the columns.
            const int column = variant == 1 ? k % 2 : k / 2;
            // Along the rows S2 stands to the right of S1; down the columns it stands below S1 and
            // S3 moves to the top right.
            const int row = variant == 1 ? k / 2 : k % 2;
            key = QRectF(plate.left() + 8 + column * 50, plate.top() + 8 + row * 50, 44, 44);
            p.drawRect(key);
            labelAt = key.center();
        }
        const QString number = QStringLiteral("S%1").arg(k + 1);
        p.drawText(QRectF(labelAt.x() - 20, labelAt.y() - 8, 40, 16), Qt::AlignCenter, number);
        // The caption beside or below the plate, with a line to its key.
        const qreal captionY = plate.bottom() + 10 + k * 15;
        // The captions form a list in key order, 15 pixels apart. The fourth ends 224 pixels below
        // the top of the area, within the 232 that the minimum height of 240 leaves after the
        // canvas margins.
        p.drawText(QRectF(area.left(), captionY, area.width(), 15), Qt::AlignHCenter,
                   QString::fromLatin1(kClockSelectionKeys[k]));
    }
    p.restore();
}

// Two keys from behind, with the callouts that tell their generations apart.
void drawGenerations(QPainter &p, const QRectF &area)
{
    p.save();
    const QRectF mk1(area.left() + 210, area.top() + 40, 150, 150);
    const QRectF mk2(area.left() + 395, area.top() + 40, 150, 150);
    p.setBrush(QColor(248, 248, 244));
    p.drawRoundedRect(mk1, 8, 8);
    p.drawRoundedRect(mk2, 8, 8);
    p.setBrush(QColor(205, 205, 205));
    const QRectF socket8(mk1.left() + 35, mk1.top() + 20, 80, 18);   // 8-pole socket strip
    const QRectF header10(mk2.left() + 25, mk2.top() + 20, 100, 14);  // 10-pole pin header
    p.drawRect(socket8);
    p.drawRect(header10);
    for (int i = 0; i < 8; ++i)
        p.drawEllipse(QPointF(socket8.left() + 5 + i * 10, socket8.center().y()), 2.5, 2.5);
    for (int i = 0; i < 10; ++i)
        p.drawEllipse(QPointF(header10.left() + 5 + i * 10, header10.center().y()), 2, 2);
    // Cut-outs with the sensor on the right (Mk1) and on the left (Mk2).
    p.setBrush(Qt::white);
    const QRectF cut1(mk1.left() + 40, mk1.top() + 60, 70, 40);
    const QRectF cut2(mk2.left() + 40, mk2.top() + 60, 70, 40);
    p.drawRect(cut1);
    p.drawRect(cut2);
    p.setBrush(QColor(90, 90, 90));
    // The sensors are mirror images: each keeps 4 pixels from its side of the cut-out, the right
    // one on Mk1 and the left one on Mk2, which is the difference the callouts point to.
    const QRectF sensor1(cut1.right() - 16, cut1.top() + 12, 12, 16);
    const QRectF sensor2(cut2.left() + 4, cut2.top() + 12, 12, 16);
    p.drawRect(sensor1);
    p.drawRect(sensor2);
    // The plug of the cable to the actuator, and a service header.
    p.setBrush(QColor(205, 205, 205));
    const QRectF plug(mk2.left() + 55, mk2.bottom() - 32, 40, 18);
    const QRectF service(mk1.left() + 60, mk1.bottom() - 30, 30, 12);
    p.drawRect(plug);
    p.drawRect(service);
    // The cap taken off the front of the key.
    p.setBrush(Qt::NoBrush);
    const QRectF cap(mk1.center().x() - 22, mk1.bottom() + 40, 44, 18);
    p.drawEllipse(cap);

    // labelY sets the height of the text alone; the line runs to target wherever that lies, so
    // labels can be spread out without touching the drawing.
    struct Callout {
        const char *label;
        QPointF target;
        qreal labelY;  // from the top of the area
        bool left;     // in the left or the right column
    };
    const Callout callouts[] = {
        {"Generation Mk1", QPointF(mk1.center().x(), mk1.top()), 20, true},
        {"Buchsenleiste 8-pol", socket8.center(), 60, true},
        {"Sensor rechts im Ausschnitt", sensor1.center(), 110, true},
        {"Rückseite", QPointF(mk1.left(), mk1.top() + 130), 160, true},
        {"Nur für internen Gebrauch", service.center(), 210, true},
        {"Kalotte entfernen", QPointF(cap.left(), cap.center().y()), 260, true},
        {"Generation Mk2", QPointF(mk2.center().x(), mk2.top()), 20, false},
        {"Stiftleiste 10-pol", header10.center(), 60, false},
        {"Sensor links im Ausschnitt", sensor2.center(), 110, false},
        {"Anschlussstecker zu Aktor dezentral", plug.center(), 210, false},
    };
    p.setBrush(Qt::NoBrush);
    const QFontMetricsF metrics(p.font());
    for (const Callout &c : callouts) {
        const QString label = QString::fromUtf8(c.label);
        // The width is measured in the painter's current font, because in the left column the line
        // starts where the text ends.
        const qreal width = metrics.horizontalAdvance(label) + 4;
        const qreal y = area.top() + c.labelY;
        const qreal x = c.left ? area.left() + 10 : mk2.right() + 40;
        const QRectF box(x, y - metrics.height() / 2, width, metrics.height());
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, label);
        // The line leaves the label on the side facing the keys: behind the text in the left
        // column, in front of it in the right one.
        const QPointF from = c.left ? QPointF(box.right() + 2, y) : QPointF(box.left() - 2, y);
        p.drawLine(from, c.target);
        p.drawEllipse(c.target, 2, 2);
    }
    p.restore();
}

// The drawing of one panel.
class SchematicCanvas : public QWidget {
public:
    // The minimum height is that of the lowest content: the key variants of panel 0 need less than
    // the other drawings.
    SchematicCanvas(int panel, QWidget *parent) : QWidget(parent), m_panel(panel)
    {
        setObjectName(QStringLiteral("Schema%1").arg(panel));
        setMinimumHeight(panel == 0 ? 240 : 280);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        const QRectF all = QRectF(rect()).adjusted(4, 4, -4, -4);
        // Panels 0 and 16 have drawings of their own and no entry in moduleSketch, so both have to
        // return before the lookup further down.
        if (m_panel == 0) {
            const qreal w = all.width() / 3;
            drawKeyVariant(p, QRectF(all.left(), all.top(), w, all.height()),
                           QStringLiteral("Variante mit 2-fach-Taster, 2-fach-Bedienung"), 0);
            drawKeyVariant(p, QRectF(all.left() + w, all.top(), w, all.height()),
                           QStringLiteral("Variante mit 4-fach-Taster, 1-fach-Bedienung"), 1);
            drawKeyVariant(p, QRectF(all.left() + 2 * w, all.top(), w, all.height()),
                           QStringLiteral("Ältere Taster mit anderer Tastennummerierung"), 2);
            return;
        }
        if (m_panel == 16) {
            drawGenerations(p, all);
            return;
        }
        const ModuleSketch &m = moduleSketch(m_panel);
        // The front view takes 40 percent of the width and the connections the rest, less a gap of
        // 10 pixels.
        const QRectF left(all.left(), all.top(), all.width() * 0.4, all.height());
        const QRectF right(left.right() + 10, all.top(), all.width() - left.width() - 10, all.height());
        drawCaption(p, left, QStringLiteral("Ansicht (Schema)"));
        drawCaption(p, right, QStringLiteral("Kanäle und Anschlüsse (Schema)"));
        if (m.decentral)
            drawDecentralFront(p, left, m);
        else
            drawRailFront(p, left, m);
        // Starts 20 pixels lower to keep clear of the caption drawn at the top of the same
        // rectangle.
        drawConnections(p, right.adjusted(0, 20, 0, 0), m);
    }

private:
    int m_panel;
};

QLabel *textLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The explanations of a panel above its drawing.
QStringList panelTexts(int panel)
{
    switch (panel) {
    case 0: {
        QStringList lines;
        // Outputs 0 to 3 take the texts of the four keys and 4 to 7 are reserve; the test on k
        // also keeps the index within the four entries. The eight lines are joined into one label.
        for (int k = 0; k < 8; ++k)
            lines << QStringLiteral("Ausgang %1 = ").arg(k) +
                         (k < 4 ? QString::fromLatin1(kClockSelectionKeys[k])
                                : QStringLiteral("Reserve, nicht verwenden"));
        return {lines.join(QLatin1Char('\n')), QStringLiteral("Rückmeldung auf Switch")};
    }
    case 12:
        return {QStringLiteral(
            "Je nach Einstellung der Schiebeschalter im Inneren (Input Select) nehmen die Eingänge potentialfreie "
            "Kontakte (Dry Contact, gemeinsamer Pluspol) oder 24-VDC-Quellen auf. Die Ausgänge sind potentialfreie "
            "Relaiskontakte mit vergoldeten Kontakten. Um die 8 Relaisausgänge zu nutzen, wird im Adressbereich "
            "der Ausgänge ein gewöhnliches Ausgangsmodul definiert. Die Adressen der Eingänge und der Ausgänge "
            "werden an den Drehschaltern hinter der Abdeckung eingestellt.")};
    case 13: return {QStringLiteral("Zwei Schaltkanäle (S/S)")};
    case 14: return {QStringLiteral("Zwei Motorkanäle (M/M)")};
    case 15: return {QStringLiteral("Je ein Schalt- und ein Motorkanal (S/M)")};
    case 16:
        return {QStringLiteral("Taster bis 2016: Keine oder blaue LEDs\nTaster ab 2017: RGB LEDs")};
    default: return {};
    }
}

// Builds the frame for one panel from top to bottom: texts, drawing, note. The frame belongs to
// parent, and showing, hiding and placing it is left to Fotos.
QGroupBox *makePanel(int panel, QWidget *parent)
{
    auto *frame = new QGroupBox(Fotos::panelCaption(panel), parent);
    frame->setObjectName(QStringLiteral("Frame1_%1").arg(panel));
    QFont bold = frame->font();
    // Bold is meant for the frame's title, but child widgets inherit the font, so the labels and
    // the canvas are each given the normal one again.
    bold.setBold(true);
    frame->setFont(bold);
    QFont normal = bold;
    normal.setBold(false);

    auto *layout = new QVBoxLayout(frame);
    const QStringList texts = panelTexts(panel);
    for (int i = 0; i < texts.size(); ++i) {
        QLabel *label = textLabel(texts[i], QStringLiteral("Text%1_%2").arg(panel).arg(i), frame);
        label->setFont(normal);
        layout->addWidget(label);
    }
    auto *canvas = new SchematicCanvas(panel, frame);
    canvas->setFont(normal);
    // The stretch of 1 hands spare height to the drawing and leaves the texts and the note at the
    // size they need.
    layout->addWidget(canvas, 1);
    // The first and the last panel show keys instead of modules and therefore carry the other
    // note.
    const bool keys = panel == 0 || panel == Fotos::PanelCount - 1;
    QLabel *note = textLabel(keys ? kKeyNote : kModuleNote, QStringLiteral("Hinweis%1").arg(panel), frame);
    QFont small = normal;
    small.setItalic(true);
    note->setFont(small);
    layout->addWidget(note);
    return frame;
}

}  // namespace

// An index outside 0 to PanelCount - 1 gives an empty string and does not reach the table.
QString Fotos::panelCaption(int index)
{
    if (index < 0 || index >= PanelCount)
        return {};
    return QString::fromUtf8(kCaptions[index]);
}

// Creates all panels up front, so choosing an entry later just shows one of them. pd is kept as a
// reference and has to outlive the window.
Fotos::Fotos(ProjectData &pd, QWidget *parent) : QDialog(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Fotos"));
    setWindowTitle(QStringLiteral("Ansicht der Baugruppen"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(px(360), px(360), px(4800), px(6600));

    auto *close = new QPushButton(QStringLiteral("&Schliessen"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setGeometry(px(360), px(7200), px(1800), px(450));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Width and height left beside the list, less the margins. fitListToEntries takes more off the
    // width once the entries are known; without entries this size stays.
    const QSize panelSize(px(18135) - px(5280) - px(360), px(8235) - px(360) - px(240));
    for (int i = 0; i < PanelCount; ++i) {
        m_panels[std::size_t(i)] = makePanel(i, this);
        m_panels[std::size_t(i)]->resize(panelSize);
    }

    m_noPanel = new QLabel(kNoPanelText, this);
    m_noPanel->setObjectName(QStringLiteral("Label2"));
    // The label is in no layout, so nothing else would fit its size to the text.
    m_noPanel->adjustSize();

    // Only a chosen entry shows a panel: the list taking the focus makes its
    // first entry current without choosing it.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { List1_Click(); });

    // Has to follow the connect, because it selects the first row and relies on the signal to show
    // the panel.
    Form_Load();
}

// Ends on each path with one panel or the "no view" label, and so also hides the panels, which
// would otherwise appear together with the window.
void Fotos::Form_Load()
{
    m_noPanel->hide();
    setFixedSize(px(18135), px(8235));

    // With -1 the list is left empty and the window shows just the label.
    if (m_pd.PictureIndex == -1) {
        showNoPanel();
        return;
    }

    {
        // Filling the list must not call List1_Click. The blocker ends with this block, because
        // setCurrentRow below needs the signal again.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const ListEntry &e : kListEntries) {
            auto *item = new QListWidgetItem(QString::fromUtf8(e.first) + QString(e.tabs, QLatin1Char('\t')) +
                                             QString::fromUtf8(e.second));
            // Keeps the panel number with the entry, since the row says nothing about it:
            // PictureIndex 1 is found in row 4.
            item->setData(Qt::UserRole, e.panel);
            m_list->addItem(item);
        }
    }
    fitListToEntries();
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toInt() == m_pd.PictureIndex) {
            m_list->setCurrentRow(row);  // shows the panel through List1_Click
            return;
        }
    }
    // Reached when no entry has the wanted number. The list is filled by then, so another module
    // can still be chosen.
    showNoPanel();
}

void Fotos::fitListToEntries()
{
    // The second column of the longest entries would be cut off at the
    // list's edge: the list grows by what they need and the panel beside it
    // gives that up.
    const int frame = 2 * m_list->frameWidth();
    // Room for the vertical scroll bar is included whether or not it is showing, so that it cannot
    // cover the end of an entry.
    const int needed = m_list->sizeHintForColumn(0) + frame + m_list->verticalScrollBar()->sizeHint().width();
    // Never negative, so short entries do not make the list narrower than px(4800). If they need
    // 30 pixels more, the list grows by 30, the panels lose 30, and ShowSchematic moves them 30 to
    // the right, which leaves their right edge in place.
    m_listExtraWidth = qMax(0, needed - px(4800));
    m_list->resize(px(4800) + m_listExtraWidth, m_list->height());
    const QSize panelSize(px(18135) - px(5280) - px(360) - m_listExtraWidth, px(8235) - px(360) - px(240));
    for (QGroupBox *panel : m_panels)
        panel->resize(panelSize);
}

// Reads the selection and not the current row, since a row can be current without being chosen. An
// empty selection brings back the "no view" label.
void Fotos::List1_Click()
{
    const QList<QListWidgetItem *> chosen = m_list->selectedItems();
    if (chosen.isEmpty()) {
        showNoPanel();
        return;
    }
    ShowSchematic(chosen.first()->data(Qt::UserRole).toInt());
}

// Hides everything first, so that at most one panel is visible, and sets m_shown last, as
// HideAllSchematics puts it back to -1. A number without a panel ends at the label.
void Fotos::ShowSchematic(int index)
{
    HideAllSchematics();
    if (index < 0 || index >= PanelCount) {
        showNoPanel();
        return;
    }
    QGroupBox *panel = m_panels[std::size_t(index)];
    panel->move(px(5280) + m_listExtraWidth, px(360));
    panel->show();
    m_shown = index;
}

void Fotos::HideAllSchematics()
{
    for (QGroupBox *panel : m_panels) {
        panel->hide();
        // Besides being hidden, the panels are parked below the window, which is px(8235) high.
        // ShowSchematic therefore has to move a panel back before showing it.
        panel->move(px(360), px(10440));
    }
    m_noPanel->hide();
    m_shown = -1;
}

// Clears the panels before it shows the label, because HideAllSchematics hides the label as well.
void Fotos::showNoPanel()
{
    HideAllSchematics();
    m_noPanel->move(px(8040), px(3600));
    m_noPanel->show();
}

void showFotos(QWidget *owner, int index)
{
    ProjectData &pd = projectData();
    // Must be set before the window is built, as its constructor already reads it through
    // Form_Load. Choosing another entry in the list does not change it. The cast keeps 16 bits, so
    // index has to lie within that range.
    pd.PictureIndex = std::int16_t(index);
    Fotos window(pd, owner);
    window.exec();
}

}  // namespace qov::ui
