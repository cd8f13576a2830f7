/*
 * Builds the key-LED property frame and its colour picker and keeps their controls in step with
 * the KeyLedFrame passed in. Input runs from the signal handlers and the event filter into that
 * logic object; handlers that alter what the owner draws then call m_changed. The way back is
 * sync(), which copies the stored values of the logic's current row into the controls and ends in
 * syncPicker() for the swatches, marker and spinners. Both set m_syncing while they write, because
 * setting a control emits the same signal as a user's edit. The frame starts hidden, and only
 * sync() makes it visible.
 */
#include "inputs/ui/frame16.h"

#include "core/projectdata.h"
#include "core/ui/clickguard.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace qov::inputs::ui {

namespace {

// The geometry is written in twips at 15 to the pixel, which matches 96 dpi (1440 / 96). px()
// divides whole numbers and drops the rest, so px(285) is 19 and px(500) is 33.
constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }

// Red sits in the lowest byte of a Colour and blue in the third: 0xFF8000 gives red 0x00, green
// 0x80 and blue 0xFF.
QColor qcolour(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Returns the widget it was given with its own type kept, so a control can be created, named and
// assigned in one expression.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Without the automatic background fill the palette colour could stay hidden behind what the style
// paints.
void paintButton(QPushButton *button, const QColor &colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
    button->setAutoFillBackground(true);
}

}  // namespace

// m_box has to exist before build() and buildPicker(), since they create their widgets inside it.
// The changed callback must be callable, as the handlers call it without testing it first.
Frame16::Frame16(ProjectData &pd, KeyLedFrame &logic, std::function<void()> changed, QWidget *parent)
    : QFrame(parent), m_pd(pd), m_logic(logic), m_changed(std::move(changed))
{
    setObjectName(QStringLiteral("Frame16"));
    setAutoFillBackground(true);
    m_box = new QGroupBox(QStringLiteral("Eigenschaften der Tasten-LED"), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    build();
    buildPicker();
    // The explicit hide keeps the frame from appearing together with its parent; it waits for the
    // setVisible() at the end of sync().
    hide();
}

void Frame16::build()
{
    // Nothing inside m_box is managed by a layout. Positions are fixed here, and sync() later
    // adjusts the widths, the total height and the place of the close button.
    m_frame17 = named(new QGroupBox(QStringLiteral("TERAVIN Ein-Baugruppen ab Version 7.67 (KS ab 1.04)"), m_box),
                      QStringLiteral("Frame17"));
    m_frame17->setGeometry(px(120), px(240), px(4695), px(660));
    m_invert = named(new QCheckBox(QStringLiteral("LED invertieren"), m_frame17), QStringLiteral("C_Invert"));
    m_invert->setGeometry(px(120), px(240), px(2000), px(285));
    m_invert->setToolTip(QStringLiteral("Wenn aktiv: Tasten-LED leuchtet, wenn Ausgang 'aus' ist."));
    // toggled also fires when sync() calls setChecked(). Without the guard, merely showing a row
    // would store its value again and call m_changed.
    connect(m_invert, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_logic.C_Invert_Click(m_logic.row(), on);
        m_changed();
    });

    m_frame18 = named(new QGroupBox(QStringLiteral("TERAVIN Taster ab Version 8.00"), m_box), QStringLiteral("Frame18"));
    m_frame18->setGeometry(px(120), px(960), px(4695), px(3600));
    auto label = [this](const QString &text, int top) {
        auto *l = new QLabel(text, m_frame18);
        l->setGeometry(px(120), px(top), px(4400), px(255));
    };
    label(QStringLiteral("LED-Helligkeit / Blinken, wenn Ausgang EIN ist"), 360);
    label(QStringLiteral("LED-Helligkeit / Blinken, wenn Ausgang AUS ist"), 1560);
    label(QStringLiteral("Alle Taster-LEDs"), 2640);
    label(QStringLiteral("Ein- und Aus-Zeit beim Blinken (je 20...250 ms)"), 2880);

    // The range 0 to 15 bounds what can reach the logic from here. The slider is the only input
    // for the brightness; the number box beside it is read-only.
    auto slider = [this](const QString &name, int top) {
        auto *s = named(new QSlider(Qt::Horizontal, m_frame18), name);
        s->setRange(0, 15);
        s->setGeometry(px(840), px(top), px(2055), px(360));
        s->setToolTip(QStringLiteral("Helligkeit 0 bis 15"));
        return s;
    };
    m_brightOn = slider(QStringLiteral("Slider_Bon"), 720);
    m_brightOff = slider(QStringLiteral("Slider_Boff"), 1920);
    auto number = [this](const QString &name, int top) {
        auto *t = named(new QLineEdit(m_frame18), name);
        t->setReadOnly(true);
        t->setToolTip(QStringLiteral("Keine Eingabe möglich"));
        t->setGeometry(px(240), px(top), px(500), px(285));
        return t;
    };
    m_brightOnText = number(QStringLiteral("Text_Bon"), 750);
    m_brightOffText = number(QStringLiteral("Text_Boff"), 1950);
    // The number is written before the guard, so it follows the slider both when the user drags it
    // and when sync() moves it. Only the storing is skipped during a sync.
    connect(m_brightOn, &QSlider::valueChanged, this, [this](int v) {
        m_brightOnText->setText(QString::number(v));
        if (m_syncing)
            return;
        m_logic.Slider_Bon_Scroll(m_logic.row(), v);
        m_changed();
    });
    connect(m_brightOff, &QSlider::valueChanged, this, [this](int v) {
        m_brightOffText->setText(QString::number(v));
        if (m_syncing)
            return;
        m_logic.Slider_Boff_Scroll(m_logic.row(), v);
        m_changed();
    });
    auto blink = [this](const QString &name, int top, const QString &tip) {
        auto *b = named(new QCheckBox(QStringLiteral("Blinken"), m_frame18), name);
        b->setGeometry(px(3480), px(top), px(1095), px(285));
        b->setToolTip(tip);
        return b;
    };
    m_blinkOn = blink(QStringLiteral("CB_Blink_On"), 750, QStringLiteral("Wenn aktiv: Tasten-LED blinkt, wenn Ausgang 'ein' ist."));
    m_blinkOff = blink(QStringLiteral("CB_Blink_Off"), 1950, QStringLiteral("Wenn aktiv: Tasten-LED blinkt, wenn Ausgang 'aus' ist."));
    connect(m_blinkOn, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_logic.CB_Blink_On_Click(m_logic.row(), on);
        m_changed();
    });
    connect(m_blinkOff, &QCheckBox::toggled, this, [this](bool on) {
        if (m_syncing)
            return;
        m_logic.CB_Blink_Off_Click(m_logic.row(), on);
        m_changed();
    });
    auto time = [this](const QString &name, int left, const QString &tip) {
        auto *s = named(new QSpinBox(m_frame18), name);
        s->setRange(20, 250);
        s->setSingleStep(10);
        // The start value is set before the connects below, so building the frame reports no blink
        // time to the logic.
        s->setValue(250);
        s->setToolTip(tip);
        s->setGeometry(px(left), px(3180), px(1200), px(330));
        return s;
    };
    // These two times stand under the caption for all key LEDs, and their handlers pass no row,
    // unlike the brightness and blink handlers above.
    m_blinkOnTime = time(QStringLiteral("UpDown1"), 240, QStringLiteral("Ein-Zeit beim Blinken"));
    m_blinkOffTime = time(QStringLiteral("UpDown2"), 1560, QStringLiteral("Aus-Zeit beim Blinken"));
    connect(m_blinkOnTime, &QSpinBox::valueChanged, this, [this](int v) { m_logic.UpDown1_Change(v); });
    connect(m_blinkOffTime, &QSpinBox::valueChanged, this, [this](int v) { m_logic.UpDown2_Change(v); });
    m_rgbOn = named(new QPushButton(QStringLiteral("RGB"), m_frame18), QStringLiteral("Button_on"));
    m_rgbOn->setGeometry(px(3480), px(1080), px(1095), px(330));
    m_rgbOff = named(new QPushButton(QStringLiteral("RGB"), m_frame18), QStringLiteral("Button_off"));
    m_rgbOff->setGeometry(px(3480), px(2280), px(1095), px(330));
    // The logic decides whether and where the picker shows; syncPicker() then reads that decision
    // back. The same pair of steps serves the second RGB button and the picker's X button.
    connect(m_rgbOn, &QPushButton::clicked, this, [this] {
        m_logic.Button_on_Click();
        syncPicker();
    });
    connect(m_rgbOff, &QPushButton::clicked, this, [this] {
        m_logic.Button_off_Click();
        syncPicker();
    });

    m_close = named(new QPushButton(QStringLiteral("&Schliessen"), m_box), QStringLiteral("Command34"));
    // The frame does not hide itself here. Its visibility is taken from m_logic.visible() in
    // sync(), so the closing shows once the owner syncs the frame again.
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_logic.Command34_Click();
        m_changed();
    });
}

void Frame16::buildPicker()
{
    m_picker = named(new QFrame(m_box), QStringLiteral("Frame_ledPicker"));
    m_picker->setFrameShape(QFrame::Box);
    m_picker->setAutoFillBackground(true);
    m_picker->resize(px(4200), px(2700));
    auto *system = new QLabel(QStringLiteral("Systemfarben"), m_picker);
    system->setGeometry(px(120), px(60), px(2000), px(255));
    auto *customer = new QLabel(QStringLiteral("Kundenfarben"), m_picker);
    customer->setGeometry(px(120), px(780), px(2000), px(255));
    // The marker is created before the swatches and therefore lies beneath them. At 37 x 37 pixels
    // against a swatch of 32 x 26, only its rim shows around the marked colour.
    m_marker = named(new QFrame(m_picker), QStringLiteral("Shape_ledMarker"));
    m_marker->setFrameShape(QFrame::Box);
    m_marker->setLineWidth(2);
    m_marker->resize(px(480 + 80), px(480 + 80));
    for (int i = 0; i < 12; ++i) {
        auto *swatch = named(new QFrame(m_picker), QStringLiteral("Frame_ledColor_%1").arg(i));
        // Two rows of six: 0 to 5 at the top, 6 to 11 below. Swatch 7 is in column 1 of the second
        // row, at left 720 and top 1050 twips, which is pixel (48, 70).
        swatch->setGeometry(px(120 + (i % 6) * 600), px(i < 6 ? 330 : 1050), px(480), px(400));
        swatch->setAutoFillBackground(true);
        swatch->setFrameShape(QFrame::Box);
        // A QFrame has no clicked signal, so the clicks are picked up in eventFilter().
        swatch->installEventFilter(this);
        m_swatches[std::size_t(i)] = swatch;
    }
    auto *fine = new QLabel(QStringLiteral("Feinkorrektur"), m_picker);
    fine->setGeometry(px(120), px(1560), px(2000), px(255));
    static const char *const spinnerNames[] = {"UpDown_Red", "UpDown_Green", "UpDown_Blue"};
    for (int c = 0; c < 3; ++c) {
        // Gives the boxes the names Text32, Text33 and Text34 for red, green and blue; the same
        // index c goes to the logic as the colour component.
        auto *value = named(new QLineEdit(QStringLiteral("0"), m_picker), QStringLiteral("Text%1").arg(32 + c));
        value->setReadOnly(true);
        value->setGeometry(px(120 + c * 1300), px(1860), px(480), px(330));
        value->installEventFilter(this);
        m_values[std::size_t(c)] = value;
        auto *spin = named(new QSpinBox(m_picker), QLatin1String(spinnerNames[c]));
        // The correction can go either way by the full span of a colour component, and 0 is the
        // value a double click on the number box restores.
        spin->setRange(-255, 255);
        spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        spin->setGeometry(px(630 + c * 1300), px(1860), px(720), px(330));
        connect(spin, &QSpinBox::valueChanged, this, [this, c](int v) { spinnerChanged(c, v); });
        m_spinners[std::size_t(c)] = spin;
    }
    auto *x = named(new QPushButton(QStringLiteral("X"), m_picker), QStringLiteral("Command29"));
    x->setGeometry(px(3720), px(60), px(360), px(330));
    connect(x, &QPushButton::clicked, this, [this] {
        m_logic.Command29_Click();
        syncPicker();
    });
    m_picker->hide();
}

// syncPicker() sets the spinners itself, so without the guard each refresh would come back here.
// After a user's step the whole picker is read again, so it shows what the logic holds and not
// merely what was typed.
void Frame16::spinnerChanged(int component, int value)
{
    if (m_syncing)
        return;
    m_logic.setSpinner(component, value);
    syncPicker();
}

// Reads the row from the logic each time, so it can be called again after a change of row, layout
// or visibility. The write order matters only at the end: guard off, picker, then showing.
void Frame16::sync()
{
    m_syncing = true;
    const int row = m_logic.row();
    const LedRow &r = m_logic.rowState(row);
    const LedFrameLayout layout = m_logic.layout();
    // The inner frames' captions name module versions; in a font wider than
    // the design's they need more than its width, and the frame widens by
    // what they lack.
    const int inner = std::max({px(4695), m_frame17->minimumSizeHint().width(), m_frame18->minimumSizeHint().width()});
    // The design width is 313 pixels. If a caption needs 340, wider is 27: the frame grows from
    // 329 to 356 and the close button moves from 224 to 251, keeping its distance to the right
    // edge.
    const int wider = inner - px(4695);
    m_frame17->resize(inner, m_frame17->height());
    m_frame18->resize(inner, m_frame18->height());
    resize(px(4935) + wider, px(layout.height));
    m_frame18->setVisible(layout.brightnessFrameVisible);
    m_close->setGeometry(px(3360) + wider, px(layout.closeTop), px(1455), px(400));
    m_invert->setChecked(r.invert == 1);
    m_brightOn->setValue(r.brightOn);
    m_brightOff->setValue(r.brightOff);
    // setValue() emits nothing when the value is unchanged. A new slider already stands at 0, so a
    // stored 0 would leave the number box empty without these two lines.
    m_brightOnText->setText(QString::number(r.brightOn));
    m_brightOffText->setText(QString::number(r.brightOff));
    m_blinkOn->setChecked(r.blinkOn == 1);
    m_blinkOff->setChecked(r.blinkOff == 1);
    m_blinkOnTime->setValue(m_logic.blinkOnTime());
    m_blinkOffTime->setValue(m_logic.blinkOffTime());
    m_rgbOn->setEnabled(m_logic.rgbEnabled());
    m_rgbOff->setEnabled(m_logic.rgbEnabled());
    const int entry = m_logic.rowEntry();
    // A negative entry means the row has no place in the colour arrays, so it must not be used as
    // an index. The buttons then take the frame's own button colour, which also clears the colours
    // of the row shown before.
    if (m_logic.rgbEnabled() && entry >= 0) {
        paintButton(m_rgbOn, qcolour(m_pd.array_RgbOnColour[entry]));
        paintButton(m_rgbOff, qcolour(m_pd.array_RgbOffColour[entry]));
    } else {
        paintButton(m_rgbOn, palette().color(QPalette::Button));
        paintButton(m_rgbOff, palette().color(QPalette::Button));
    }
    // m_syncing is a plain flag, not a counter, and syncPicker() clears it on its way out. Guarded
    // writes therefore have to be finished before that call.
    m_syncing = false;
    syncPicker();
    // Shown last, so the frame appears with its values already in place.
    setVisible(m_logic.visible());
}

// Can be called alone when only the picker has changed; it sets and clears the guard itself.
void Frame16::syncPicker()
{
    m_syncing = true;
    for (int i = 0; i < 12; ++i) {
        QFrame *swatch = m_swatches[std::size_t(i)];
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, qcolour(m_pd.array_RgbPalette[i]));
        swatch->setPalette(palette);
        swatch->setToolTip(swatchToolTip(i, m_pd.array_RgbPalette[i]));
    }
    const int marked = m_logic.markerIndex();
    // A negative index means that no swatch is marked. Otherwise the marker stands 2 pixels (40
    // twips) up and left of the swatch, so its rim surrounds it.
    m_marker->setVisible(marked >= 0);
    if (marked >= 0)
        m_marker->move(m_swatches[std::size_t(marked)]->pos() - QPoint(px(40), px(40)));
    for (int c = 0; c < 3; ++c) {
        m_spinners[std::size_t(c)]->setValue(m_logic.spinner(c));
        m_values[std::size_t(c)]->setText(QString::number(m_logic.spinner(c)));
    }
    const Twips at = m_logic.pickerAt();
    m_picker->move(px(at.left), px(at.top));
    // A hidden spinner would hand its focus on along the window's chain, to
    // a key text whose focus closes this frame: the frame keeps it.
    if (!m_logic.pickerVisible() && m_picker->isAncestorOf(QApplication::focusWidget()))
        m_close->setFocus();
    m_picker->setVisible(m_logic.pickerVisible());
    // Keeps the picker above the other controls in m_box, which it overlaps.
    m_picker->raise();
    m_syncing = false;
}

void Frame16::mousePressEvent(QMouseEvent *event)
{
    // Remembers where inside the frame it was grabbed; mouseMoveEvent() keeps that point under the
    // pointer.
    m_dragFrom = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void Frame16::mouseMoveEvent(QMouseEvent *event)
{
    // A move event names no single button, so the held ones are tested. Grabbed at (10, 5) with
    // the frame at (100, 50), a pointer at (30, 5) moves it to (120, 50). The limits stop it at
    // the left and top edges of the parent only.
    if (event->buttons() & Qt::LeftButton) {
        const QPoint to = mapToParent(event->position().toPoint() - m_dragFrom);
        move(std::max(0, to.x()), std::max(0, to.y()));
    }
    QFrame::mouseMoveEvent(event);
}

bool Frame16::eventFilter(QObject *watched, QEvent *event)
{
    // Comes first, so a click on a greyed control is used up before the swatch and number box
    // handling sees it.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 12; ++i)
            if (watched == m_swatches[std::size_t(i)]) {
                m_logic.Frame_ledColor_Click(i);
                // The full sync() is needed, as the chosen colour also shows on the RGB buttons
                // outside the picker.
                sync();
                m_changed();
                return true;
            }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int c = 0; c < 3; ++c)
            if (watched == m_values[std::size_t(c)]) {
                // This bypasses spinnerChanged(), so the picker has to be refreshed by hand.
                // Returning true keeps the line edit from handling the double click as a text
                // selection.
                m_logic.setSpinner(c, 0);
                syncPicker();
                return true;
            }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace qov::inputs::ui
