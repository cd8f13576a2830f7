/*
 * Creates the panel's controls once and afterwards only copies the engine's state into them. An
 * operation such as HighlightSelectedKey changes the engine first, and render then shows the
 * result, so no decision about the device is made here. render fills the picture, keys, LED rows
 * and options in turn, moves the focus if the engine asked for it, and calls afterRender last.
 * Controls inside Frame1 are placed by absolute twip positions, while those of Frame15 flow in a
 * horizontal layout.
 */
#include "inputs/ui/keypanel.h"

#include "core/ui/twips.h"
#include "inputs/ui/keypanelpictures.h"
#include "inputs/ui/usercontrolthermo.h"
#include "core/ui/windowcommands.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov::inputs::ui {

namespace {

// Frame1's size in twips: the right column of key texts reaches 14775.
constexpr int PanelWidth = 14895;
// At 15 twips to a pixel the frame measures 14895 / 15 = 993 by 5520 / 15 = 368 pixels.
constexpr int PanelHeight = 5520;
constexpr int TextWidth = 4095;
constexpr int TextHeight = 285;
constexpr int LabelWidth = 4095;
constexpr int BarWidth = 120;

// Integer division drops the remainder, so 285 twips give exactly 19 pixels, but 290 give 19 as
// well.
int px(int twips) { return twips / kTwipsPerPixel; }

// Position and size are rounded down separately. The size is held at one pixel or more, so a
// height of 10 twips becomes 1 and not 0, and a control with no size yet still gets a valid
// rectangle.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), std::max(1, px(width)), std::max(1, px(height)));
}

// Turns CR LF pairs into plain line feeds, which Qt uses as its line break; a lone CR or LF stays
// as it is.
QString shownCaption(const QString &caption)
{
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Hands the same pointer back with its type kept, so a control can be created, named and stored in
// one expression. The object name is what Qt's findChild looks for, so renaming a control can
// break lookups by name.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Changes one role in a copy of the widget's palette and leaves the others alone. System colours
// are resolved against the application's palette for this widget class: the widget's own palette
// may still hold the colour of an earlier call, and a field once painted red would then stay red
// when set back to the window background.
void setBack(QWidget *widget, QPalette::ColorRole role, Colour colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, toQColor(colour, QApplication::palette(widget)));
    widget->setPalette(palette);
}

}  // namespace

// Red sits in the lowest byte, so 0x0000FFFF gives red 255, green 255, blue 0, which is yellow.
// The two named system colours are tested first; a negative value other than these falls back to
// the palette's window colour.
QColor toQColor(Colour colour, const QPalette &palette)
{
    if (colour == SystemColourWindowBackground)
        return palette.color(QPalette::Base);
    if (colour == SystemColourButtonFace)
        return palette.color(QPalette::Button);
    if (colour < 0)
        return palette.color(QPalette::Window);
    return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
}

// Draws the visible lines of the panel above its other controls.
class KeyPanel::LineOverlay : public QWidget {
public:
    LineOverlay(const KeyPanelEngine &engine, QWidget *parent) : QWidget(parent), m_engine(engine)
    {
        // The overlay covers the whole frame on top of its siblings. Without this attribute it
        // would take the clicks meant for the key texts and buttons below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("Line1"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The lines are read from the engine at paint time and not stored here, so after a state
        // change a call of update() is enough.
        for (const PanelLine &l : m_engine.state().Line1) {
            if (!l.visible)
                continue;
            p.setPen(QPen(Qt::red, 1, l.borderStyle == 1 ? Qt::SolidLine : Qt::DashLine));
            p.drawLine(px(l.x1), px(l.y1), px(l.x2), px(l.y2));
        }
    }

private:
    const KeyPanelEngine &m_engine;
};

KeyPanel::KeyPanel(ProjectData &pd, KeyPanelHost &host, QWidget *parent)
    : QWidget(parent), m_engine(pd, host)
{
    setObjectName(QStringLiteral("KeyPanel"));
    // build must run before render, which uses the controls without checking them for null. This
    // first render finds afterRender still empty; whoever sets the callback later has to trigger a
    // render of its own to have it run.
    build();
    render();
}

KeyPanel::~KeyPanel() = default;

void KeyPanel::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame1 = named(new QFrame(this), QStringLiteral("Frame1"));
    // The size is fixed because the children are placed absolutely and nothing would move them if
    // the frame were resized.
    m_frame1->setFixedSize(px(PanelWidth), px(PanelHeight));
    layout->addWidget(m_frame1);

    m_picture = named(new QLabel(m_frame1), QStringLiteral("Image2"));
    m_picture->setGeometry(twipsRect(PictureLeft, PictureTop, PictureSize, PictureSize));
    m_photo = named(new QPushButton(QStringLiteral("Ansicht"), m_frame1), QStringLiteral("Command28_0"));
    m_photo->setGeometry(twipsRect(PictureLeft + PictureSize - 1200, PictureTop + PictureSize + 60, 1200, 375));

    for (int i = 0; i < KeyTextCount; ++i)
        m_texts[i] = named(new QLineEdit(m_frame1), QStringLiteral("TTxt_%1").arg(i));
    for (int k = 0; k < KeyButtonCount; ++k)
        m_buttons[k] = named(new QPushButton(m_frame1), QStringLiteral("Command15_%1").arg(k));
    for (int l = 0; l < LabelCount; ++l) {
        m_labels[l] = named(new QLabel(m_frame1), QStringLiteral("Label%1").arg(10 + l));
        m_labels[l]->setWordWrap(true);
    }
    for (int r = 0; r < LedRowCount; ++r) {
        m_leds[r] = named(new QComboBox(m_frame1), QStringLiteral("Combo_LED_%1").arg(r));
        // These entries take index 0 and 1, and renderLedRows selects by index, so their order
        // matters as much as the data stored with them.
        m_leds[r]->addItem(QStringLiteral("LED dauernd aus"), int(LedAlwaysOff));
        m_leds[r]->addItem(QStringLiteral("LED dauernd ein"), int(LedAlwaysOn));
        m_inverts[r] = named(new QToolButton(m_frame1), QStringLiteral("B_Invert_%1").arg(r));
        // Lets the button fill its area from the palette, where renderLedRows puts the row's
        // background colour.
        m_inverts[r]->setAutoFillBackground(true);
        m_barsOn[r] = named(new QFrame(m_frame1), QStringLiteral("LedBarOn_%1").arg(r));
        m_barsOff[r] = named(new QFrame(m_frame1), QStringLiteral("LedBarOff_%1").arg(r));
        for (QFrame *bar : {m_barsOn[r], m_barsOff[r]})
            bar->setFrameShape(QFrame::Box);
    }
    // Two hidden buttons hold the invert glyphs of the blue-LED generation
    // and of the RGB generations; a click puts their glyph on row 0's button.
    for (int glyph = 0; glyph < 2; ++glyph) {
        auto *holder = named(new QToolButton(m_frame1), QStringLiteral("Command%1").arg(38 + glyph));
        holder->setIcon(KeyPanelPictures::invertGlyph(glyph));
        holder->hide();
        // The holders are hidden, so a click can only be sent by code. The glyph put on row 0
        // lasts until the next render, which sets the icons of the rows from invertPicture again.
        connect(holder, &QToolButton::clicked, this, [this, holder] { m_inverts[0]->setIcon(holder->icon()); });
    }
    m_moreFeedback = named(new QComboBox(m_frame1), QStringLiteral("Combo4"));
    m_moreFeedbackNote = named(new QLabel(m_frame1), QStringLiteral("Text36"));
    m_lines = new LineOverlay(m_engine, m_frame1);
    // The frame's size is already fixed at this point, so the overlay needs no resize handling. It
    // is raised so that the lines are not covered by the controls created before it.
    m_lines->setGeometry(m_frame1->rect());
    m_lines->raise();

    m_frame15 = named(new QFrame(this), QStringLiteral("Frame15"));
    layout->addWidget(m_frame15);
    auto *options = new QHBoxLayout(m_frame15);
    m_generation = named(new QComboBox(m_frame15), QStringLiteral("Combo5"));
    // The longest generation name would push the options past the window.
    m_generation->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the size policy above, the width follows this count of 30 characters instead of the
    // longest entry.
    m_generation->setMinimumContentsLength(30);
    m_compare = named(new QPushButton(QStringLiteral("Unterschiede Mk1/Mk2"), m_frame15), QStringLiteral("Command28_1"));
    m_actuator = named(new QPushButton(m_frame15), QStringLiteral("Command27"));
    m_tempsensor = named(new QPushButton(m_frame15), QStringLiteral("buttonTempsensor"));
    m_tempsensor->setAutoFillBackground(true);
    m_convert = named(new QPushButton(QStringLiteral("Konvertieren nach virtuellem Thermostaten"), m_frame15),
                      QStringLiteral("Command36"));
    m_parameters =
        named(new QPushButton(QStringLiteral("Betriebsparameter"), m_frame15), QStringLiteral("buttonBetriebsparameter"));
    m_coefficient = named(new UserControlThermo(m_frame15), QStringLiteral("UserControlThermoCoeffizient"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_generation, m_compare, m_actuator, m_tempsensor, m_convert,
                                                      m_parameters, m_coefficient})
        options->addWidget(w);
    // The stretch takes up the spare width and keeps the visible options together at the left.
    options->addStretch();
}

void KeyPanel::render()
{
    const KeyPanelState &s = m_engine.state();
    m_frame1->setVisible(s.framesVisible);
    m_frame15->setVisible(s.framesVisible);
    m_picture->setPixmap(KeyPanelPictures::large(s.pictureType));
    m_picture->setProperty("Tag", KeyPanelPictures::tag(s.pictureType));
    m_photo->setVisible(s.photoButtonVisible);
    renderKeys();
    renderLedRows();
    renderOptions();
    m_moreFeedback->setVisible(s.Combo4Visible);
    m_moreFeedbackNote->setVisible(s.Text36Visible);
    m_lines->update();
    // A request for focus is used once. It is set back to -1, since otherwise later renders would
    // pull the focus to the same text again while the user is working elsewhere. An index out of
    // range is ignored and left in the state.
    if (s.focusText >= 0 && s.focusText < KeyTextCount) {
        m_texts[std::size_t(s.focusText)]->setFocus();
        m_engine.state().focusText = -1;
    }
    // Runs last so that what the callback sets on the shared controls is not overwritten by this
    // render.
    if (afterRender)
        afterRender();
}

void KeyPanel::renderKeys()
{
    const KeyPanelState &s = m_engine.state();
    for (int i = 0; i < KeyTextCount; ++i) {
        const KeyTextBox &t = s.TTxt[std::size_t(i)];
        QLineEdit *edit = m_texts[std::size_t(i)];
        // Showing the state must not look like typing: without the blocker setText would emit
        // textChanged to the field's listeners.
        const QSignalBlocker blocker(edit);
        // setText moves the cursor to the end and clears the undo history, so an unchanged text is
        // left alone. A render during typing then keeps the cursor where it is.
        if (edit->text() != t.text)
            edit->setText(t.text);
        edit->setGeometry(twipsRect(t.at.left, t.at.top, TextWidth, TextHeight));
        QFont font = edit->font();
        font.setBold(t.bold);
        edit->setFont(font);
        setBack(edit, QPalette::Base, t.back);
        edit->setVisible(t.visible);
    }
    for (int k = 0; k < KeyButtonCount; ++k) {
        const KeyButton &b = s.Command15[std::size_t(k)];
        QPushButton *button = m_buttons[std::size_t(k)];
        button->setText(b.caption);
        button->setToolTip(b.toolTip);
        button->setGeometry(twipsRect(b.at.left, b.at.top, b.width, b.height));
        QFont font = button->font();
        font.setBold(b.bold);
        button->setFont(font);
        button->setVisible(b.visible);
    }
    for (int l = 0; l < LabelCount; ++l) {
        const PanelLabel &label = s.Label[std::size_t(l)];
        m_labels[std::size_t(l)]->setText(label.caption);
        m_labels[std::size_t(l)]->setGeometry(twipsRect(label.at.left, label.at.top, LabelWidth, label.height));
        m_labels[std::size_t(l)]->setVisible(label.visible);
    }
}

void KeyPanel::renderLedRows()
{
    const KeyPanelState &s = m_engine.state();
    for (int r = 0; r < LedRowCount; ++r) {
        const LedRow &row = s.Combo_LED[std::size_t(r)];
        QComboBox *list = m_leds[std::size_t(r)];
        // Keeps setCurrentIndex from reporting a choice the user did not make. A listIndex of -1
        // shows the list with no entry chosen.
        const QSignalBlocker blocker(list);
        list->setGeometry(twipsRect(row.at.left, row.at.top, LedListWidth, TextHeight));
        list->setCurrentIndex(row.listIndex);
        list->setEnabled(row.enabled);
        list->setVisible(row.visible);
        QToolButton *invert = m_inverts[std::size_t(r)];
        invert->setGeometry(twipsRect(row.invertAt.left, row.invertAt.top, InvertButtonWidth, TextHeight));
        invert->setIcon(KeyPanelPictures::invertGlyph(s.invertPicture));
        setBack(invert, QPalette::Button, row.invertBack);
        invert->setVisible(row.invertVisible);
        // The two bars stand directly right of the invert button: the first at its right edge, the
        // second 120 twips, or 8 pixels, further on. Moving invertAt therefore moves all three.
        const int barLeft = row.invertAt.left + InvertButtonWidth;
        m_barsOn[std::size_t(r)]->setGeometry(twipsRect(barLeft, row.invertAt.top, BarWidth, TextHeight));
        m_barsOff[std::size_t(r)]->setGeometry(twipsRect(barLeft + BarWidth, row.invertAt.top, BarWidth, TextHeight));
        // A fill value of 4 shows as a sunken frame and other values as a plain one.
        m_barsOn[std::size_t(r)]->setFrameShadow(row.barOnFill == 4 ? QFrame::Sunken : QFrame::Plain);
        m_barsOff[std::size_t(r)]->setFrameShadow(row.barOffFill == 4 ? QFrame::Sunken : QFrame::Plain);
        m_barsOn[std::size_t(r)]->setVisible(row.barsVisible);
        m_barsOff[std::size_t(r)]->setVisible(row.barsVisible);
    }
}

void KeyPanel::renderOptions()
{
    const KeyPanelState &s = m_engine.state();
    {
        // Refilling the list changes its current index several times: clear sets -1 and the first
        // addItem selects entry 0. The blocker hides these steps, and its scope ends once the
        // engine's index is set.
        const QSignalBlocker blocker(m_generation);
        m_generation->clear();
        for (const GenerationItem &item : s.Combo5Items)
            m_generation->addItem(item.text, item.code);
        // Has to follow the loop, because an index can only be chosen once its entry exists.
        m_generation->setCurrentIndex(s.Combo5Index);
    }
    m_generation->setEnabled(s.Combo5Enabled);
    m_generation->setVisible(s.Combo5Visible);
    m_compare->setVisible(s.generationCompareVisible);
    m_actuator->setText(shownCaption(s.Command27Caption));
    m_actuator->setVisible(s.Command27Visible);
    m_tempsensor->setText(shownCaption(s.tempsensorCaption));
    setBack(m_tempsensor, QPalette::Button, s.tempsensorBack);
    // The thermostat editor and the output setup may not be there yet.
    m_tempsensor->setEnabled(s.tempsensorEnabled &&
                             qov::ui::windowAvailableFor(m_tempsensor, QStringLiteral("Thermologik"), QString()));
    // For these two buttons only the availability of the target window counts, whereas the
    // temperature sensor button above also needs the engine's consent.
    m_convert->setEnabled(qov::ui::windowAvailableFor(m_convert, QStringLiteral("Thermologik"), QString()));
    m_actuator->setEnabled(qov::ui::windowAvailableFor(m_actuator, QStringLiteral("Actmask_init"), QString()));
    m_tempsensor->setVisible(s.tempsensorVisible);
    m_convert->setVisible(s.Command36Visible);
    m_parameters->setEnabled(s.parametersEnabled);
    m_parameters->setVisible(s.parametersVisible);
    m_coefficient->showSliderValue(s.coefficientValue);
    m_coefficient->setVisible(s.coefficientVisible);
}

// The order matters in this and the following operations: render shows the state as it stands at
// the call, so rendering first would leave the panel one step behind.
void KeyPanel::ShowDeviceKeyPanel(int slot)
{
    m_engine.ShowDeviceKeyPanel(slot);
    render();
}

void KeyPanel::MarkKeysWithActions()
{
    m_engine.MarkKeysWithActions();
    render();
}

// Overrides the KeyPanelAccess operation, so a caller that knows only that interface gets the
// redraw too.
void KeyPanel::HighlightSelectedKey(int key)
{
    m_engine.HighlightSelectedKey(key);
    render();
}

void KeyPanel::ResetKeyPanelSelection(int flag)
{
    m_engine.ResetKeyPanelSelection(flag);
    render();
}

void KeyPanel::EnableDeviceOptions()
{
    m_engine.EnableDeviceOptions();
    render();
}

void KeyPanel::LoadLedRows()
{
    m_engine.LoadLedRows();
    render();
}

}  // namespace qov::inputs::ui
