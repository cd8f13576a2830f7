/*
 * Edits the switching time of one clock entry and previews it for a chosen day. Form_Load fills
 * the controls from the stored entry, the handlers keep dependent fields in step, and form()
 * gathers the controls into one AstroForm for both the check and the store. A redraw first runs
 * CheckAstroLimits, whose outcome sits in ProjectData's ValidationMessage, then fills m_scene,
 * which AstroDayView reads when it paints. The same check gates OK, the one path that stores the
 * form. Redraws asked for while m_opening is set are held back and run as one after the first
 * show.
 */
#include "timeprograms/ui/uhr_astro.h"

#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "timeprograms/ui/sunpicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

namespace qov::timeprograms::ui {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

constexpr int kWidth = 800;
const QColor kLocked(224, 224, 224);
const QColor kYellow(255, 255, 0);

// The lowest byte is red and the third is blue, the reverse of the usual RRGGBB order: 0x0000FF
// becomes (255, 0, 0), pure red, and 0xFF0000 becomes pure blue. Bits above the third byte are
// ignored.
QColor toColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The double parameter keeps fractions of a pixel, which QPointF and QRectF carry on to the
// painter.
double px(double twips) { return twips / kTwipsPerPixel; }

// A short thick line in a marker's colour beside the controls it explains.
QWidget *legendLine(QWidget *parent, const QColor &colour, int thickness, int x, int y)
{
    auto *line = new QWidget(parent);
    // y is the middle of the line, not its top: thickness 4 at y 38 gives a top of 36. The lower
    // bound of one pixel keeps a thinner line from vanishing.
    line->setGeometry(x, y - thickness / 2, 28, std::max(thickness, 1));
    // A plain QWidget does not fill its own background, so without this the palette colour would
    // not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

}  // namespace

// Paints the day view's scene, scaled from twips; it lies under the
// frame's buttons and takes no clicks.
class AstroDayView final : public QWidget {
public:
    // Keeps a reference to the scene, not a copy. The dialog changes the scene in place and calls
    // update(), and the scene must exist for as long as the view can paint.
    AstroDayView(const AstroDayScene &scene, QWidget *parent) : QWidget(parent), m_scene(scene)
    {
        setObjectName(QStringLiteral("AstroDayView"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const AstroDayScene &s = m_scene;
        auto line = [&p](const DayLine &l) {
            if (!l.visible)
                return;
            // The width goes to the pen as it stands, while the coordinates are converted from
            // twips. The flat cap ends the line at its end point; Qt's default square cap would
            // run half a width past it.
            QPen pen(toColor(l.colour), l.width);
            pen.setStyle(l.dotted ? Qt::DotLine : Qt::SolidLine);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(px(l.x1), px(l.top)), QPointF(px(l.x2), px(l.bottom)));
        };
        auto label = [&p, this](const DayLabel &l, bool centred) {
            if (!l.visible || l.text.isEmpty())
                return;
            // Starts from the widget's font for each label, so bold type does not carry over to
            // the next one.
            QFont f = font();
            f.setBold(l.bold);
            p.setFont(f);
            p.setPen(Qt::black);
            // Without a positive width the text gets a box 400 pixels wide, and a centred label
            // then stands around left plus 200 pixels. TextDontClip lets longer text run past the
            // box instead of being cut off.
            const QRectF box(px(l.left), px(l.top), l.width > 0 ? px(l.width) : 400, 18);
            p.drawText(box, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextDontClip, l.text);
        };
        // Later items cover earlier ones: the switching line comes last of the lines, so it stays
        // visible where it meets a limit or a random bound.
        line(s.axis);
        for (const DayLine &tick : s.ticks)
            line(tick);
        for (const DayLabel &hour : s.hours)
            label(hour, true);
        line(s.earlyLimit);
        line(s.lateLimit);
        line(s.sunrise);
        line(s.sunset);
        line(s.randomEarlier);
        line(s.randomLater);
        line(s.switching);
        label(s.switchingLabel, false);
        // One loop serves both pictures. Comparing addresses tells which one is the sunrise, for
        // which the last argument is true.
        for (const auto *picture : {&s.sunrisePicture, &s.sunsetPicture})
            if (picture->visible)
                paintSunPicture(p, QRectF(px(picture->left), px(picture->top), px(picture->size), px(picture->size)),
                                picture == &s.sunrisePicture);
        label(s.sunriseTime, true);
        label(s.sunsetTime, true);
        label(s.season, false);
        label(s.date, false);
    }

private:
    const AstroDayScene &m_scene;
};

// Builds the controls, then the connections, and loads the stored values last, because Form_Load
// runs handlers that use the finished controls. Each control has a Qt parent that owns and deletes
// it.
Uhr_Astro::Uhr_Astro(ProjectData &data, QWidget *parent) : QDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Uhr_Astro"));
    // Noted once at opening, so loading and storing use the same entry even if CurrentClockEntry
    // changes in between.
    m_entry = data.CurrentClockEntry;

    // The controls keep their twip geometry; the shared screen fit gives
    // the window scroll bars where the screen is too small for it.
    setFixedSize(kWidth, 10485 / kTwipsPerPixel);
    QWidget *c = this;

    // Frame 1 of the layout: the mode and the time.
    auto *top = new QGroupBox(QStringLiteral("Beeinflussung auswählen oder Schaltzeit eingeben"), c);
    top->setObjectName(QStringLiteral("Frame2"));
    top->setGeometry(8, 8, 784, 76);
    m_mode = new QComboBox(top);
    m_mode->setObjectName(QStringLiteral("Combo_Astro"));
    m_mode->setGeometry(12, 28, 190, 26);
    // The six fields are spread over several frames but keep one order in the array: 0 is the
    // time, 1 the offset, 2 and 3 the early and late limits, 4 and 5 the random shifts. The object
    // names and field() both rely on this order.
    m_fields[0] = new QLineEdit(top);
    m_fields[0]->setGeometry(212, 28, 140, 26);
    m_hint = new QLabel(top);
    m_hint->setObjectName(QStringLiteral("Label3"));
    m_hint->setGeometry(362, 20, 230, 44);
    m_hint->setWordWrap(true);
    QFont bold = m_hint->font();
    bold.setBold(true);
    m_hint->setFont(bold);
    QPushButton *cancel = qov::ui::makeButton(top, QStringLiteral("Command4"), QStringLiteral("&Abbrechen"));
    cancel->setGeometry(600, 26, 84, 30);
    QPushButton *ok = qov::ui::makeButton(top, QStringLiteral("Command1"), QStringLiteral("&OK"));
    ok->setGeometry(690, 26, 84, 30);

    // Frame 2: offset and limits of the sun modes.
    m_frame3 = new QGroupBox(QStringLiteral("Schaltzeit bei ..."), c);
    m_frame3->setObjectName(QStringLiteral("Frame3"));
    m_frame3->setGeometry(8, 90, 784, 180);
    // Radio buttons exclude each other among children of the same parent. A frame of their own
    // keeps these three apart from the limit options, which need their own choice.
    auto *offsetFrame = new QGroupBox(QStringLiteral("Art des Zeitversatzes"), m_frame3);
    offsetFrame->setObjectName(QStringLiteral("Frame4"));
    // Wide enough for the longest option's caption.
    offsetFrame->setGeometry(8, 22, 224, 150);
    const std::array<QString, 3> kinds = {QStringLiteral("Kein Versatz"),
                                          QStringLiteral("Früher (bis max. -2 Stunden):"),
                                          QStringLiteral("Später (bis max. + 2 Stunden):")};
    for (int i = 0; i < 3; ++i) {
        m_offsetKinds[size_t(i)] = new QRadioButton(kinds[size_t(i)], offsetFrame);
        m_offsetKinds[size_t(i)]->setObjectName(QStringLiteral("Option3_%1").arg(i));
        m_offsetKinds[size_t(i)]->setGeometry(8, 24 + 26 * i, 214, 22);
    }
    m_fields[1] = new QLineEdit(offsetFrame);
    m_fields[1]->setGeometry(32, 108, 100, 24);

    // Builds one limit frame for both limits. The option array and the field pointer come in by
    // reference and are filled here, while the check box is returned. With a height of 74, the
    // first frame covers y 22 to 96 and the second starts at 98.
    auto limitFrame = [&](const QString &title, const QString &name, int y, const QColor &colour,
                          const QString &check, std::array<QRadioButton *, 2> &options, const QString &optionName,
                          QLineEdit *&text) {
        auto *frame = new QGroupBox(title, m_frame3);
        frame->setObjectName(name);
        frame->setGeometry(234, y, 544, 74);
        legendLine(frame, colour, 4, 10, 38);
        auto *box = new QCheckBox(check, frame);
        box->setGeometry(44, 27, 130, 22);
        text = new QLineEdit(frame);
        text->setGeometry(176, 26, 90, 24);
        options[0] = new QRadioButton(QStringLiteral("dann Funktion bei Zeitlimite ausführen"), frame);
        options[1] = new QRadioButton(QStringLiteral("dann Funktion nicht ausführen"), frame);
        for (int i = 0; i < 2; ++i) {
            options[size_t(i)]->setObjectName(optionName + QString::number(i));
            options[size_t(i)]->setGeometry(278, 22 + 24 * i, 262, 22);
        }
        // The long caption in a smaller type, so it fits beside the offset
        // frame; the controls keep the window's.
        const QFont normal = font();
        QFont small = normal;
        small.setPointSizeF(normal.pointSizeF() * 0.9);
        frame->setFont(small);
        // A font set on the frame passes down to its children, so each one has to be set back
        // explicitly.
        for (QWidget *control : frame->findChildren<QWidget *>())
            control->setFont(normal);
        return box;
    };
    m_check1 = limitFrame(QStringLiteral("Verhalten bestimmen, wenn die berechnete Schaltzeit früher als die "
                                         "folgende Zeitlimite ist"),
                          QStringLiteral("Frame5"), 22, toColor(kEarlyLimitColour), QStringLiteral("Wenn früher als"),
                          m_earlyActions, QStringLiteral("Option4_"), m_fields[2]);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check2 = limitFrame(QStringLiteral("Verhalten bestimmen, wenn die berechnete Schaltzeit später als die "
                                         "folgende Zeitlimite ist"),
                          QStringLiteral("Frame7"), 98, toColor(kLateLimitColour), QStringLiteral("Wenn später als"),
                          m_lateActions, QStringLiteral("Option5_"), m_fields[3]);
    m_check2->setObjectName(QStringLiteral("Check2"));

    // Frame 3: random shifts.
    m_frame6 = new QGroupBox(
        QStringLiteral("Schaltzeit innerhalb folgender Grenzen mit einem Zufallswert verändern"), c);
    m_frame6->setObjectName(QStringLiteral("Frame6"));
    m_frame6->setGeometry(8, 276, 784, 84);
    legendLine(m_frame6, toColor(kRandomEarlierColour), 3, 12, 36);
    m_check3 = new QCheckBox(QStringLiteral("Früher (bis max. 30 Minuten):"), m_frame6);
    m_check3->setObjectName(QStringLiteral("Check3"));
    m_check3->setGeometry(48, 25, 220, 22);
    m_fields[4] = new QLineEdit(m_frame6);
    m_fields[4]->setGeometry(272, 24, 90, 24);
    legendLine(m_frame6, toColor(kRandomLaterColour), 3, 12, 63);
    m_check4 = new QCheckBox(QStringLiteral("Später (bis max. 30 Minuten):"), m_frame6);
    m_check4->setObjectName(QStringLiteral("Check4"));
    m_check4->setGeometry(48, 52, 220, 22);
    m_fields[5] = new QLineEdit(m_frame6);
    m_fields[5]->setGeometry(272, 51, 90, 24);
    for (int i = 0; i < 6; ++i)
        m_fields[size_t(i)]->setObjectName(QStringLiteral("Text%1").arg(14 + i));

    // Frame 4: the day view.
    m_frame1 = new QGroupBox(QStringLiteral("Schaltzeiten-Ansicht"), c);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(8, 366, 784, 325);
    // Made before the frame's buttons and slider, because later siblings are stacked above earlier
    // ones.
    m_view = new AstroDayView(m_scene, m_frame1);
    m_view->setGeometry(0, 0, 784, 325);
    QPushButton *sunInfo = qov::ui::makeButton(m_frame1, QStringLiteral("Command5"), QStringLiteral("&Sonnen-Info"));
    sunInfo->setGeometry(10, 22, 110, 26);
    // Asked once, while the dialog is built; a window registered later does not enable the button
    // of a dialog already open.
    sunInfo->setEnabled(bool(qov::ui::registeredWindow(QStringLiteral("Uhr_Astro_Rechner"))));
    QPushButton *take = qov::ui::makeButton(m_frame1, QStringLiteral("Command7"),
                                            QStringLiteral("&Werte von oben übernehmen"));
    take->setGeometry(10, 52, 200, 26);
    m_slider = new QSlider(Qt::Horizontal, m_frame1);
    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setGeometry(232, 38, 440, 30);
    // The upper end leaves room for the 366th day of a leap year.
    m_slider->setRange(1, 366);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickInterval(31);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setValue(1);
    QPushButton *today = qov::ui::makeButton(m_frame1, QStringLiteral("Command6"), QStringLiteral("Heute"));
    today->setGeometry(690, 20, 84, 26);
    QPushButton *previous = qov::ui::makeButton(m_frame1, QStringLiteral("Command2"), QStringLiteral("<"));
    previous->setGeometry(690, 50, 40, 24);
    QPushButton *next = qov::ui::makeButton(m_frame1, QStringLiteral("Command3"), QStringLiteral(">"));
    next->setGeometry(734, 50, 40, 24);

    // The installer's actions; the program's own settings call the
    // handlers explicitly.
    connect(m_mode, &QComboBox::activated, this, [this] { Combo_Astro_Click(); });
    for (QRadioButton *option : m_offsetKinds)
        connect(option, &QRadioButton::clicked, this, [this] { Option3_Click(); });
    for (QRadioButton *option : {m_earlyActions[0], m_earlyActions[1], m_lateActions[0], m_lateActions[1]})
        connect(option, &QRadioButton::clicked, this, [this] { edited(); });
    connect(m_check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(m_check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(m_check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(m_check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    // textEdited is not sent for setText, so values the program puts into a field do not reach
    // edited() through it.
    for (QLineEdit *text : m_fields) {
        connect(text, &QLineEdit::textEdited, this, [this] { edited(); });
        connect(text, &QLineEdit::editingFinished, this, [this] { edited(); });
    }
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(previous, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(next, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(today, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(take, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(sunInfo, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // Unlike clicked and activated, valueChanged also answers setValue from the program. The day
    // buttons depend on that for their redraw, and Form_Load has to block it.
    connect(m_slider, &QSlider::valueChanged, this, [this] { Slider1_Change(); });

    Form_Load();
    m_mode->setFocus();
}

// Closing moves the focus out of a field, which must not reach a window
// already half destroyed.
Uhr_Astro::~Uhr_Astro()
{
    // The fields are children, so they are still alive here; the base class deletes them only
    // after this class's members are gone.
    for (QLineEdit *text : m_fields)
        text->disconnect(this);
}

// The enum's numbers serve directly as indexes, without a range check, so they must run in the
// order of m_fields.
QLineEdit *Uhr_Astro::field(AstroField which) const { return m_fields[size_t(int(which))]; }

// Gives a check box the state the program wants and then runs its handler, since setChecked alone
// sends no clicked signal. A box already in that state is left alone, so its handler neither
// clears fields nor marks an edit.
void Uhr_Astro::setChecked(QCheckBox *box, bool on, void (Uhr_Astro::*handler)())
{
    if (box->isChecked() == on)
        return;
    box->setChecked(on);
    (this->*handler)();
}

void Uhr_Astro::selectOffsetKind(int kind)
{
    QRadioButton *option = m_offsetKinds[size_t(kind)];
    if (option->isChecked())
        return;
    // Qt unchecks the other two options by itself, as they share a parent.
    option->setChecked(true);
    Option3_Click();
}

// Sets most controls directly instead of through their handlers, which would clear texts just
// loaded: Option3_Click, for one, empties both limits when there is no offset. Visibility
// therefore has to be set by hand here.
void Uhr_Astro::Form_Load()
{
    setWindowTitle(QStringLiteral("Beeinflussung der Schaltzeit: ") + m_d.ActionEditorCaption);
    {
        const QSignalBlocker block(m_mode);
        m_mode->addItems(astroModeNames());
        m_mode->setCurrentIndex(-1);
    }
    const AstroForm stored = loadAstroForm(m_d, m_entry);
    // The stored kind and actions are used as indexes without a check, so loadAstroForm must
    // deliver 0 to 2 for the kind and 0 or 1 for each action.
    m_offsetKinds[size_t(stored.offsetKind)]->setChecked(true);
    field(AstroField::Text15)->setVisible(stored.offsetKind != 0);
    m_earlyActions[size_t(stored.earlyAction)]->setChecked(true);
    m_lateActions[size_t(stored.lateAction)]->setChecked(true);
    for (AstroField f : {AstroField::Text15, AstroField::Text16, AstroField::Text17, AstroField::Text18,
                         AstroField::Text19})
        field(f)->setText(stored.text(f));
    m_check1->setChecked(stored.earlyLimit);
    m_check2->setChecked(stored.lateLimit);
    m_check3->setChecked(stored.randomEarlier);
    m_check4->setChecked(stored.randomLater);
    for (QRadioButton *option : m_earlyActions)
        option->setVisible(stored.earlyLimit);
    for (QRadioButton *option : m_lateActions)
        option->setVisible(stored.lateLimit);
    for (AstroField f : {AstroField::Text16, AstroField::Text17, AstroField::Text18, AstroField::Text19})
        field(f)->setVisible(!stored.text(f).isEmpty());

    {
        const QSignalBlocker block(m_mode);
        m_mode->setCurrentIndex(stored.mode);
    }
    // Fits frames, hint and height to the stored mode. It also drops loaded values the mode does
    // not use, such as limits outside the sun modes, so it has to run after they are filled in.
    Combo_Astro_Click();
    // Must follow Combo_Astro_Click, which overwrites or empties this field. Mode 1 takes just the
    // first eight characters, enough for a time such as 06:30:00.
    field(AstroField::Text14)->setText(stored.mode == 1 ? m_d.ClockTimeText.left(8) : m_d.ClockTimeText);
    {
        // Blocked so that moving to today's position does not ask for a redraw by itself.
        const QSignalBlocker block(m_slider);
        m_slider->setValue(astroSliderValue(platform::clock().today()));
    }
    // m_opening is still set here, so this only notes that a redraw is due.
    if (!m_d.ClockTimeText.isEmpty())
        DrawAstroDay();
    // The handlers called above mark the form as edited. Without this reset, cancelling an
    // untouched dialog would ask for confirmation.
    m_inputChanged = false;
}

void Uhr_Astro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_firstShow)
        return;
    // Hiding and showing the dialog again must not repeat the opening steps.
    m_firstShow = false;
    // The opening's redraw runs over the shown window, so a stored value
    // the check refuses is reported where its field can take the focus.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the draw, as DrawAstroDay would otherwise only note the request again.
        // However many redraws were asked for during opening, one is run.
        m_opening = false;
        if (m_redrawPending)
            DrawAstroDay();
    });
}

void Uhr_Astro::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with reject() at once; this way it goes through the same
    // question as the cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command4_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Uhr_Astro::setWindowHeight(int twips)
{
    // A window grown in place could reach below the screen: the screen fit
    // moves it up, or lets it scroll where the screen is too low for it.
    qov::ui::setDesignSize(this, QSize(kWidth, twips / kTwipsPerPixel));
}

// Fits the whole window to the chosen mode. The combo box also reports choosing the same entry
// again, so doing that in a mode without the sun empties a time already typed.
void Uhr_Astro::Combo_Astro_Click()
{
    edited();
    // With nothing selected the index is -1, which counts as mode 0 here and in form().
    const int mode = std::max(0, m_mode->currentIndex());
    const bool sun = isSunMode(mode);
    QLineEdit *time = field(AstroField::Text14);
    if (sun) {
        time->setText(astroModeTimeText(mode));
        time->setReadOnly(true);
        qov::ui::paintField(time, kLocked);
    } else {
        time->clear();
        time->setReadOnly(false);
        qov::ui::paintField(time);
    }
    m_hint->setText(astroModeHint(mode));
    m_frame3->setTitle(astroOffsetFrameCaption(mode));
    m_frame3->setVisible(sun);
    m_frame6->setVisible(hasRandom(mode));
    m_frame1->setVisible(sun);
    // Values of hidden frames must not linger, because form() reads hidden controls too.
    // Option3_Click already unchecks both limits if the offset kind changes, but with the kind at
    // 0 already it does not run, so the limits are unchecked here as well.
    if (!sun) {
        selectOffsetKind(0);
        setChecked(m_check1, false, &Uhr_Astro::Check1_Click);
        setChecked(m_check2, false, &Uhr_Astro::Check2_Click);
    }
    // Goes by mode number, apart from the sun test above: mode 1 or 3, for example, keeps its
    // random shifts.
    if (mode == 0 || mode == 2 || mode == 4) {
        setChecked(m_check3, false, &Uhr_Astro::Check3_Click);
        setChecked(m_check4, false, &Uhr_Astro::Check4_Click);
    }
    // Comes after the clearing, so the check and the preview see the form as the new mode leaves
    // it.
    if (sun)
        DrawAstroDay();
    setWindowHeight(astroWindowHeightTwips(mode));
}

// Choosing no offset also takes back both limits, with their texts, check boxes and actions. The
// other two kinds just show the offset field and leave the limits as they are.
void Uhr_Astro::Option3_Click()
{
    edited();
    QLineEdit *offset = field(AstroField::Text15);
    if (m_offsetKinds[0]->isChecked()) {
        offset->hide();
        offset->clear();
        field(AstroField::Text16)->clear();
        field(AstroField::Text17)->clear();
        setChecked(m_check1, false, &Uhr_Astro::Check1_Click);
        setChecked(m_check2, false, &Uhr_Astro::Check2_Click);
    } else {
        offset->show();
    }
    // An offset field just opened may still be empty or half filled. Testing its text first avoids
    // a message box from the redraw's own check before the user has typed a usable time.
    if (CheckTimeText(offset->text()).isEmpty())
        DrawAstroDay();
}

// Switching the limit off empties its time and returns to the first action, so form() reports no
// leftovers. There is no redraw here; the preview takes up the change at the next one, for example
// from Command7.
void Uhr_Astro::Check1_Click()
{
    edited();
    const bool on = m_check1->isChecked();
    field(AstroField::Text16)->setVisible(on);
    for (QRadioButton *option : m_earlyActions)
        option->setVisible(on);
    if (!on) {
        field(AstroField::Text16)->clear();
        m_earlyActions[0]->setChecked(true);
    }
}

// Mirrors Check1_Click for the late limit, with Text17 and the late actions.
void Uhr_Astro::Check2_Click()
{
    edited();
    const bool on = m_check2->isChecked();
    field(AstroField::Text17)->setVisible(on);
    for (QRadioButton *option : m_lateActions)
        option->setVisible(on);
    if (!on) {
        field(AstroField::Text17)->clear();
        m_lateActions[0]->setChecked(true);
    }
}

// Random shifts have no action to reset, so only the text is emptied when the box is unchecked.
void Uhr_Astro::Check3_Click()
{
    edited();
    field(AstroField::Text18)->setVisible(m_check3->isChecked());
    if (!m_check3->isChecked())
        field(AstroField::Text18)->clear();
}

void Uhr_Astro::Check4_Click()
{
    edited();
    field(AstroField::Text19)->setVisible(m_check4->isChecked());
    if (!m_check4->isChecked())
        field(AstroField::Text19)->clear();
}

// Takes a snapshot of the controls as they stand, with unchecked texts and hidden fields included.
// Callers that need corrected values must run CheckAstroLimits first and then call this again.
AstroForm Uhr_Astro::form() const
{
    AstroForm f;
    f.mode = std::max(0, m_mode->currentIndex());
    f.time = field(AstroField::Text14)->text();
    // Kind 0 is the fallback when neither of the other two options is checked.
    f.offsetKind = m_offsetKinds[1]->isChecked() ? 1 : m_offsetKinds[2]->isChecked() ? 2 : 0;
    f.offset = field(AstroField::Text15)->text();
    f.earlyLimit = m_check1->isChecked();
    f.earliest = field(AstroField::Text16)->text();
    f.earlyAction = m_earlyActions[1]->isChecked() ? 1 : 0;
    f.lateLimit = m_check2->isChecked();
    f.latest = field(AstroField::Text17)->text();
    f.lateAction = m_lateActions[1]->isChecked() ? 1 : 0;
    f.randomEarlier = m_check3->isChecked();
    f.randomEarlierText = field(AstroField::Text18)->text();
    f.randomLater = m_check4->isChecked();
    f.randomLaterText = field(AstroField::Text19)->text();
    return f;
}

// Overwrites the refused entry with ValidationMessage, which must be set beforehand, and keeps the
// field yellow until the message box returns.
void Uhr_Astro::ShowInputError(QLineEdit *text)
{
    // isVisibleTo asks whether the field would show if the dialog did, so a field inside a hidden
    // frame is passed over.
    if (!text->isVisibleTo(this) || !text->isEnabled())
        return;
    text->setText(m_d.ValidationMessage);
    qov::ui::paintField(text, kYellow);
    platform::showMessage(QStringLiteral("Bitte Eingabe korrigieren"), MsgButtons::Ok, MsgIcon::Information,
                          QStringLiteral("Information"));
    qov::ui::paintField(text);
    // Comes after the message box, so the focus ends in the field that needs correcting.
    text->setFocus();
}

// Unlike ShowInputError this leaves a usable value behind: the bound replaces the entry, and the
// next form() reads it as if it had been typed.
void Uhr_Astro::ShowBoundUsed(QLineEdit *text, const QString &bound, const QString &message)
{
    if (!text->isVisibleTo(this) || !text->isEnabled())
        return;
    text->setText(bound);
    qov::ui::paintField(text, kYellow);
    platform::showMessage(message, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
    qov::ui::paintField(text);
    text->setFocus();
}

// Runs the check on a snapshot of the form, then plays its steps back on the fields. One run can
// bring several message boxes, in the order of the steps, and may change texts.
void Uhr_Astro::CheckAstroLimits()
{
    const AstroCheck check = timeprograms::CheckAstroLimits(form());
    // Has to be set before the steps run, because ShowInputError shows this text. An empty message
    // is what lets callers go on.
    m_d.ValidationMessage = check.validationMessage;
    for (const AstroCheckStep &step : check.steps) {
        switch (step.kind) {
        case AstroCheckStep::Kind::Minimum:
            ShowBoundUsed(field(step.field), step.text, QStringLiteral("Minimalwert eingesetzt"));
            break;
        case AstroCheckStep::Kind::Maximum:
            ShowBoundUsed(field(step.field), step.text, QStringLiteral("Maximalwert eingesetzt"));
            break;
        case AstroCheckStep::Kind::Refused:
            ShowInputError(field(step.field));
            break;
        }
    }
}

// Checks the input and rebuilds the preview for the slider's day. On refused input it leaves the
// previous scene standing and does not count a redraw.
void Uhr_Astro::DrawAstroDay()
{
    if (m_opening) {
        // Runs once the window is shown.
        m_redrawPending = true;
        return;
    }
    CheckAstroLimits();
    if (!m_d.ValidationMessage.isEmpty())
        return;
    const int year = platform::clock().today().year();
    // form() is read again after the check, so a bound put in by ShowBoundUsed is what gets drawn.
    drawAstroDay(m_scene, form(), astroSliderDate(year, m_slider->value()));
    ++m_redraws;
    m_view->update();
}

void Uhr_Astro::Slider1_Change() { DrawAstroDay(); }

// Moving the slider is enough, as Slider1_Change then redraws; at the first day nothing happens.
void Uhr_Astro::Command2_Click()
{
    if (m_slider->value() > m_slider->minimum())
        m_slider->setValue(m_slider->value() - 1);
}

void Uhr_Astro::Command3_Click()
{
    if (m_slider->value() < m_slider->maximum())
        m_slider->setValue(m_slider->value() + 1);
}

// Setting a slider to the value it already has sends no valueChanged, so that case must redraw
// directly.
void Uhr_Astro::Command6_Click()
{
    const int day = astroSliderValue(platform::clock().today());
    if (m_slider->value() == day)
        DrawAstroDay();
    else
        m_slider->setValue(day);
}

void Uhr_Astro::Command7_Click() { DrawAstroDay(); }

void Uhr_Astro::Command5_Click() { qov::ui::openRegisteredWindow(QStringLiteral("Uhr_Astro_Rechner"), this); }

// Stores nothing and keeps the dialog open if the check leaves a message. A value merely moved to
// its bound does not stop it, unless a message is set as well.
void Uhr_Astro::Command1_Click()
{
    CheckAstroLimits();
    if (!m_d.ValidationMessage.isEmpty())
        return;
    // Reads the form after the check so that corrected bounds are stored rather than the first
    // entries.
    m_d.ClockTimeText = storeAstroForm(m_d, m_entry, form());
    accept();
}

// Closes at once if nothing was edited. Otherwise only a Yes closes, and both No and Cancel return
// to the form with its entries intact.
void Uhr_Astro::Command4_Click()
{
    if (m_inputChanged &&
        platform::beepAndAsk(QStringLiteral("Abbrechen?"), QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"),
                             MsgIcon::Question, MsgButtons::YesNoCancel, 2) != MsgAnswer::Yes)
        return;
    reject();
}

}  // namespace qov::timeprograms::ui
