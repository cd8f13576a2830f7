/*
 * Edits the parameter record of one motor channel in a frame of the host window and copies whole
 * records between channels by dragging. Opening fixes the family and index of the record, fills
 * the controls from it and locks the module lists, so that the record cannot change underneath.
 * Times and defaults go into the project data at once, the remaining controls only when the
 * closing check passes. Presses, drags, hints and attempts to leave the window arrive through one
 * event filter. load() has to run before a channel is opened, since it fills the drive types and
 * contact lists that the record is matched against.
 */
#include "outputs/ui/motorframe.h"

#include "core/files.h"
#include "core/motorsketch.h"
#include "core/numbers.h"
#include "core/outputlookups.h"
#include "core/textroutines.h"
#include "core/ui/clickguard.h"
#include "core/ui/listcontrols.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/livecommands.h"
#include "master/transfer.h"
#include "outputs/ui/actmask_init.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeWidget>

namespace qov::outputs::ui {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QColor kWarnYellow(255, 255, 0);
const QColor kSlatGrey(224, 224, 224);
// Handed to HighlightMotorChannelRow when the clipboard button is pressed; the REG channel rows
// are 0 to 3, so 8 matches none of them.
constexpr int kNoRow = 8;

// Rounds to the nearest pixel, a half going to the even neighbour, where a plain integer division
// would cut off.
int px(int twips) { return int(roundHalfEven(double(twips) / kTwipsPerPixel)); }

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    QPushButton *b = qov::ui::makeButton(parent, name, text);
    b->setGeometry(geometry);
    return b;
}

QComboBox *combo(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    return c;
}

// An invalid colour means "back to normal" and restores the application's palette for this kind of
// widget. Base and Button are both set, because which of them a combo box shows depends on the
// style and on whether it is editable.
void paintBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    if (colour.isValid()) {
        p.setColor(QPalette::Base, colour);
        p.setColor(QPalette::Button, colour);
    } else {
        p = QApplication::palette(w);
    }
    w->setPalette(p);
}

void info(const QString &text)
{
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
}

// The REG motor channel rows' buttons and the clipboard of each page.
constexpr int kRegClipboard = 4;
// Both clipboard indexes follow directly after the channel rows: REG has rows 0 to 3 and clipboard
// 4, DEZ rows 0 and 1 and clipboard 2. The loops that run up to and including these constants
// therefore cover rows and clipboard together.
constexpr int kDezClipboard = 2;
const QString kEmptyClipboard = QStringLiteral("Zwischenablage ist leer");

}  // namespace

// The window becomes the QObject parent and so deletes this object. build() runs at once and
// reaches into the window's frames and buttons, which must already exist.
MotorFrame::MotorFrame(Actmask_init &window) : QObject(&window), m_w(window), m_d(window.m_d) { build(); }

MotorFrame::~MotorFrame() = default;

// ---- Building ---------------------------------------------------------------

void MotorFrame::build()
{
    // The frame belongs to the window and is only filled here. Mouse tracking lets the filter see
    // moves without a pressed button, which it needs to take the direction hint away when the
    // pointer leaves a slider.
    QGroupBox *frame = m_w.m_motorParamFrame;
    frame->setMouseTracking(true);
    frame->installEventFilter(this);

    label(frame, QString(), QStringLiteral("Typ des Antriebs"), QRect(16, 28, 140, 16));
    m_driveType = combo(frame, QStringLiteral("Combo6"), QRect(160, 24, 220, 24));
    // activated comes only from a choice by the user, not from setCurrentIndex. Filling the frame
    // therefore does not run these handlers, and where their effect is wanted
    // ShowMotorParameters() calls them itself.
    connect(m_driveType, &QComboBox::activated, this, [this] { Combo6_Click(); });
    label(frame, QString(), QStringLiteral("Tastenfunktion"), QRect(440, 28, 110, 16));
    m_buttonFunction = combo(frame, QStringLiteral("Combo7"), QRect(560, 24, 300, 24));
    m_buttonFunction->addItems(buttonFunctionEntries());
    connect(m_buttonFunction, &QComboBox::activated, this, [this] { Combo7_Click(); });

    buildValueBoxes(frame);
    buildLockRows(frame);

    m_standard = button(frame, QStringLiteral("Command19"), QStringLiteral("Standardwerte einsetzen"),
                        QRect(560, 430, 180, 28));
    m_close = button(frame, QStringLiteral("Command18"), QStringLiteral("Schliessen"), QRect(750, 430, 110, 28));
    connect(m_standard, &QPushButton::clicked, this, [this] { Command19_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { Command18_Click(); });

    m_sendMenu = new QMenu(&m_w);
    m_sendMenu->setObjectName(QStringLiteral("mnuMotor"));
    QAction *send = m_sendMenu->addAction(QStringLiteral("Schiebereglerposition senden"));
    send->setObjectName(QStringLiteral("mnuSendMotor"));
    connect(send, &QAction::triggered, this, [this] { mnuSendMotor_Click(); });

    // A child of the window, not of the frame, so that its position is in window coordinates and
    // it can be raised above the frame.
    m_hint = label(&m_w, QStringLiteral("LabelHint"), QString(), QRect(0, 0, 200, 32));
    m_hint->setTextFormat(Qt::PlainText);  // the arrows and blanks as written
    m_hint->setAutoFillBackground(true);
    m_hint->setFrameShape(QFrame::Box);
    m_hint->hide();

    buildTimeEntry();
    buildCopyButtons();
    // Watches the window itself for Escape and close requests while the frame is open.
    m_w.installEventFilter(this);
}

void MotorFrame::buildValueBoxes(QGroupBox *frame)
{
    const QStringList captions = {
        QStringLiteral("Laufzeit gesamt [ms]"),      QStringLiteral("Lamellenverstellzeit [ms]"),
        QStringLiteral("Anzahl Wippen [n]"),         QStringLiteral("Wippzeit auf [ms]"),
        QStringLiteral("Wippzeit ab [ms]"),          QStringLiteral("Wipppause [ms]"),
        QStringLiteral("Umkehrpause [ms]"),          QStringLiteral("Reaktionszeit Motor auf [ms]"),
        QStringLiteral("Reaktionszeit Motor ab [ms]"), QStringLiteral("Tuchstraffung Markisen [ms]")};
    // The index in m_boxes is the box number used throughout: timeBoxField() maps it to a record
    // field and timeEntryRefusal() judges by it. Boxes 0 to 8 lie at 64 to 336 in steps of 34; box
    // 9 is out of view but is still loaded and stored.
    for (int box = 0; box < 10; ++box) {
        // The cloth tensioning box lies below the frame's visible area.
        const int y = box == 9 ? 540 : 64 + 34 * box;
        m_boxLabels[size_t(box)] = label(frame, QStringLiteral("Label20_%1").arg(box), captions[box],
                                         QRect(16, y + 4, 200, 16));
        auto *field = new QLineEdit(frame);
        field->setObjectName(QStringLiteral("Text20_%1").arg(box));
        field->setGeometry(220, y, 100, 24);
        // Text is never typed in here. A press on the box is caught by the filter and opens the
        // time entry.
        field->setReadOnly(true);
        field->installEventFilter(this);
        m_boxes[size_t(box)] = field;
    }
    // Sits beside box 2, at 64 + 34 * 2 = 132. The jog count is changed by these arrows and not by
    // the time entry, which refuses box 2.
    m_jogArrows = new QSpinBox(frame);
    m_jogArrows->setObjectName(QStringLiteral("UpDown1"));
    m_jogArrows->setGeometry(324, 64 + 34 * 2, 44, 24);
    m_jogArrows->setRange(0, MaxJogCount);
    connect(m_jogArrows, &QSpinBox::valueChanged, this,
            [this](int value) { m_boxes[2]->setText(QString::number(value)); });
}

// Slider 0 belongs to the soft end position and slider 1 to the travel limit. For slider 0 this
// also creates m_softEndRow, the container its controls live in, so that call must come before
// anything that places the row or adds to it.
void MotorFrame::buildSliderRow(QGroupBox *frame, int slider, int y)
{
    QWidget *parent = frame;
    int top = y;
    if (slider == 0) {
        // The soft end row stays out of sight, as a whole, unless a closing
        // check needs it.
        m_softEndRow = new QWidget(frame);
        m_softEndRow->setObjectName(QStringLiteral("SoftEndRow"));
        parent = m_softEndRow;
        top = 30;
    }
    auto *time = new QLineEdit(parent);
    time->setObjectName(QStringLiteral("Text20_%1").arg(10 + slider));
    // Inside its own container slider 0 starts at x = 0, slider 1 at x = 400 in the frame. The
    // controls that follow are placed relative to this x, so both rows have the same layout.
    time->setGeometry(400 - (slider == 0 ? 400 : 0), top, 90, 24);
    time->setReadOnly(true);
    time->installEventFilter(this);
    // The time boxes of the sliders continue the numbering of the value boxes as 10 and 11. Their
    // text is worked out from the slider and is not stored as a field of its own.
    m_boxes[size_t(10 + slider)] = time;
    const int x = time->x();
    m_sliderMore[size_t(slider)] = button(parent, QStringLiteral("Command%1").arg(slider == 0 ? 16 : 17),
                                          QStringLiteral("..."), QRect(x + 94, top, 30, 24));
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QStringLiteral("Slider3_%1").arg(slider));
    s->setGeometry(x + 128, top, 170, 24);
    // The slider works in percent; positionToPercent() and percentToPosition() convert from and to
    // the record's own form.
    s->setRange(0, 100);
    s->setSingleStep(1);
    s->setPageStep(5);
    s->setTickInterval(10);
    s->setTickPosition(QSlider::TicksBelow);
    // Without tracking the direction hint would appear only while a mouse button is held down.
    s->setMouseTracking(true);
    s->installEventFilter(this);
    // While a record is being loaded the texts are held back, as ShowMotorParameters() draws them
    // once at the end.
    connect(s, &QSlider::valueChanged, this, [this, slider] {
        if (!m_loading)
            ShowMotorSliderTexts(slider);
    });
    m_sliders[size_t(slider)] = s;
    m_sliderTexts[size_t(slider)] = label(parent, QStringLiteral("Text21_%1").arg(slider), QString(),
                                          QRect(x + 302, top - 6, 80, 36));
    m_sliderTexts[size_t(slider)]->setFrameShape(QFrame::Panel);
    m_sliderTexts[size_t(slider)]->setFrameShadow(QFrame::Sunken);
    m_pictures[size_t(slider)] = new QWidget(parent);
    m_pictures[size_t(slider)]->setObjectName(QStringLiteral("Picture_%1").arg(slider));
    m_pictures[size_t(slider)]->setGeometry(x + 390, top - 8, 50, 40);
    // The sketch of the drive: shape 0 is the outline, shape 1 the dark moving part, shape 2 the
    // light second part. They have no size yet; ShowMotorSliderTexts() gives them one.
    for (int i = 0; i < 3; ++i) {
        auto *shape = new QFrame(m_pictures[size_t(slider)]);
        shape->setObjectName(QStringLiteral("Shape%1_%2").arg(slider).arg(i));
        shape->setFrameShape(i == 0 ? QFrame::Box : QFrame::NoFrame);
        shape->setAutoFillBackground(i != 0);
        QPalette p = shape->palette();
        p.setColor(QPalette::Window, i == 1 ? QColor(96, 96, 96) : QColor(192, 192, 192));
        shape->setPalette(p);
        m_shapes[size_t(slider)][size_t(i)] = shape;
    }
    // The menu behind this button sends the position of slider 1, so it is opened from that row.
    if (slider == 1)
        connect(m_sliderMore[1], &QPushButton::clicked, this, [this] { Command17_Click(); });
}

void MotorFrame::buildLockRows(QGroupBox *frame)
{
    // captions, lists and tops share the lock number as their index and must keep the same order.
    // In tops the lock-out (index 3) lies at 290, below the weather lock (index 4) at 220, so the
    // order on screen differs from the numbering.
    const std::array<QString, MotorLockCount> captions = {
        QStringLiteral("Soft-Endposition oben"), QStringLiteral("Fahrwegbegrenzung"),
        QStringLiteral("Reinigungssperre"), QStringLiteral("Aussperrschutz"), QStringLiteral("Wettersperre")};
    const std::array<QString, MotorLockCount> lists = {QStringLiteral("Combo8"), QStringLiteral("Combo9"),
                                                      QStringLiteral("Combo_Reinigung"),
                                                      QStringLiteral("Combo_Aussperr"), QStringLiteral("Combo_Wetter")};
    // Rows from the top: travel limit, cleaning, weather, lock-out; the soft
    // end row below the visible area.
    const std::array<int, MotorLockCount> tops = {0, 64, 150, 290, 220};
    // One model serves all five contact lists, so load() fills the entries once while each list
    // keeps its own selection.
    m_contactModel = new QStandardItemModel(this);
    // Has to come before the loop, which puts the soft end check box and list into the container
    // made by this call.
    buildSliderRow(frame, 0, 0);
    m_softEndRow->setGeometry(400, 0, 470, 70);
    placeSoftEndRow(false);
    for (int lock = 0; lock < MotorLockCount; ++lock) {
        QWidget *parent = lock == LockSoftEnd ? m_softEndRow : static_cast<QWidget *>(frame);
        const int x = lock == LockSoftEnd ? 0 : 400;
        auto *check = new QCheckBox(captions[size_t(lock)], parent);
        check->setObjectName(QStringLiteral("Check3_%1").arg(lock));
        check->setGeometry(x, tops[size_t(lock)] + 2, 170, 20);
        // toggled also fires when setChecked changes the state in code, so loading a record
        // updates the visible rows as a click does. An unchanged tick fires nothing, which is why
        // finishOpening() calls ShowMotorLockRows() once more.
        connect(check, &QCheckBox::toggled, this, [this] { ShowMotorLockRows(); });
        m_lockBoxes[size_t(lock)] = check;
        QComboBox *list = combo(parent, lists[size_t(lock)], QRect(x + 175, tops[size_t(lock)], 290, 24));
        list->setModel(m_contactModel);
        connect(list, &QComboBox::activated, this, [this, lock] { ContactChosen(lock); });
        m_contacts[size_t(lock)] = list;
    }
    buildSliderRow(frame, 1, 94);
    m_cleaningOption = combo(frame, QStringLiteral("Combo_ReinigungOption"), QRect(575, 180, 290, 24));
    m_weatherOption = combo(frame, QStringLiteral("Combo_WetterOption"), QRect(575, 250, 290, 24));
    connect(m_cleaningOption, &QComboBox::activated, this, [this] { OptionChosen(m_cleaningOption); });
    connect(m_weatherOption, &QComboBox::activated, this, [this] { OptionChosen(m_weatherOption); });
}

// A small panel over the window that edits one time at a time. It works on its own three spin
// boxes; the box and the record stay as they are until OK.
void MotorFrame::buildTimeEntry()
{
    m_timeEntry = new QGroupBox(QStringLiteral("Zeiteingabe"), &m_w);
    m_timeEntry->setObjectName(QStringLiteral("FrameZeiteingabe"));
    m_timeEntry->resize(260, 110);
    m_timeEntry->setAutoFillBackground(true);
    // All arrows start at 0. The step governs the arrows alone: with a step of 10 a typed 123 is
    // kept. The largest entry is 59 min 59 s 990, which is 3,599,990 ms.
    auto makeArrows = [this](const QString &name, const QString &caption, int x, int max, int step,
                             const QString &tip, const QString &captionTip) {
        QLabel *l = label(m_timeEntry, QString(), caption, QRect(x, 20, 70, 16));
        if (!captionTip.isEmpty())
            l->setToolTip(captionTip);
        auto *box = new QSpinBox(m_timeEntry);
        box->setObjectName(name);
        box->setGeometry(x, 38, 70, 24);
        box->setRange(0, max);
        box->setSingleStep(step);
        box->setToolTip(tip);
        return box;
    };
    m_minutes = makeArrows(QStringLiteral("UpDown_Min"), QStringLiteral("Minute"), 10, 59, 1,
                           QStringLiteral("Minuten wählen"), QString());
    m_seconds = makeArrows(QStringLiteral("UpDown_Sek"), QStringLiteral("Sekunde"), 95, 59, 1,
                           QStringLiteral("Sekunden wählen"), QString());
    m_millis = makeArrows(QStringLiteral("UpDown_ms"), QStringLiteral("1/1000"), 180, 990, 10,
                          QStringLiteral("1/10-Sekunden wählen"), QStringLiteral("1/1000-Sekunden wählen"));
    QPushButton *zero = button(m_timeEntry, QStringLiteral("Command21"), QStringLiteral("Auf 0 setzen"),
                               QRect(10, 72, 90, 26));
    QPushButton *cancel = button(m_timeEntry, QStringLiteral("Command22"), QStringLiteral("Abbrechen"),
                                 QRect(105, 72, 75, 26));
    QPushButton *ok = button(m_timeEntry, QStringLiteral("Command23"), QStringLiteral("OK"), QRect(185, 72, 65, 26));
    connect(zero, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { Command23_Click(); });
    m_timeEntry->hide();
}

// The REG buttons are created here, while the DEZ ones already exist in the window and are looked
// up by object name. Renaming Command11_n or Command13_n there would leave null pointers here.
void MotorFrame::buildCopyButtons()
{
    for (int i = 0; i < 4; ++i) {
        QGroupBox *properties = m_w.m_motorProperties[size_t(i)];
        properties->resize(150, 70);
        QPushButton *edit = button(properties, QStringLiteral("Command20_%1").arg(i), QStringLiteral("Bearbeiten ..."),
                                   QRect(8, 18, 134, 22));
        connect(edit, &QPushButton::clicked, this, [this, i] { Command20_Click(i); });
        m_regCopy[size_t(i)] = button(properties, QStringLiteral("Command24_%1").arg(i), QStringLiteral("Kopieren"),
                                      QRect(8, 42, 134, 22));
    }
    // Wide enough for "Zwischenablage ist leer" and the row it holds.
    m_regCopy[kRegClipboard] = button(m_w.m_motorFrame, QStringLiteral("Command24_4"), kEmptyClipboard,
                                      QRect(680, 346, 190, 25));
    for (int i = 0; i < 2; ++i) {
        auto *edit = m_w.m_dezProperties[size_t(i)]->findChild<QPushButton *>(QStringLiteral("Command11_%1").arg(i));
        connect(edit, &QPushButton::clicked, this, [this, i] { Command11_Click(i); });
        m_dezCopy[size_t(i)] = m_w.m_dezProperties[size_t(i)]->findChild<QPushButton *>(QStringLiteral("Command13_%1").arg(i));
    }
    // Each page shows its own clipboard button, but both stand for the single m_clipboard and
    // carry the same caption.
    m_dezCopy[kDezClipboard] = m_w.m_dezClipboard;
    // The copy buttons have no clicked handler: copying is a press on one button and a release
    // over another, and both are seen only by the filter.
    for (QPushButton *b : m_regCopy)
        b->installEventFilter(this);
    for (QPushButton *b : m_dezCopy) {
        b->setEnabled(true);
        b->installEventFilter(this);
    }
}

// The row is 70 high. At 322 it fits between the lock-out row, which ends at 314, and the buttons
// at 430.
void MotorFrame::placeSoftEndRow(bool visible)
{
    // Inside the frame's visible area under the lock-out row, or below it.
    m_softEndRow->move(400, visible ? 322 : 560);
}

// ---- Loading the window -------------------------------------------------------

void MotorFrame::load()
{
    // Kept set while the lists are refilled, so that handlers which test it do not act on
    // half-filled lists.
    m_loading = true;
    // The position in m_driveTypes equals the position in the combo box, which other methods rely
    // on when they look an entry up by currentIndex().
    m_driveTypes = driveTypeEntries(m_d);
    m_driveType->clear();
    for (const CodedEntry &entry : m_driveTypes)
        qov::ui::AddComboItem(*m_driveType, entry.text, entry.code);
    m_driveType->setCurrentIndex(0);

    // FillMotorLockContactLists: the five lists show one model of entries,
    // each with its own selection.
    m_contactModel->clear();
    QList<QStandardItem *> rows;
    for (const CodedEntry &entry : motorLockContactEntries(m_d)) {
        auto *item = new QStandardItem(entry.text);
        // Qt::UserRole is where QComboBox::itemData() looks by default; selectedContact() reads
        // the code back from there.
        item->setData(entry.code, Qt::UserRole);
        rows.append(item);
    }
    // The model takes ownership of the items, and the next clear() deletes them.
    m_contactModel->invisibleRootItem()->appendRows(rows);
    // A combo box selects its first entry by itself when an empty model gets rows. Without this
    // reset each list would seem to have a contact chosen.
    for (QComboBox *list : m_contacts)
        list->setCurrentIndex(-1);
    m_cleaningOption->clear();
    m_cleaningOption->addItems(cleaningOptionEntries());
    m_weatherOption->clear();
    m_weatherOption->addItems(weatherOptionEntries());
    m_loading = false;

    // A loaded window starts with an empty clipboard, and both clipboard buttons must say so.
    m_clipboard.reset();
    m_clipboardCaption = kEmptyClipboard;
    m_regCopy[kRegClipboard]->setText(m_clipboardCaption);
    m_dezCopy[kDezClipboard]->setText(m_clipboardCaption);
    m_dragging = false;
    m_open = false;
    m_timeEntry->hide();
    m_hint->hide();
}

// ---- Opening ------------------------------------------------------------------

void MotorFrame::Command20_Click(int channel)
{
    // m_open keeps a second opening from replacing m_index while the first record is still being
    // edited.
    if (channel < 0 || channel > 3 || m_open)
        return;
    m_w.m_motorFrame->hide();
    m_w.m_filter->hide();
    m_w.m_closeButton->hide();
    m_channel = channel;
    m_w.m_motorParamFrame->setTitle(qov::ui::literalCaption(m_w.m_motorLabels[size_t(channel)]->text() +
                                                            QStringLiteral(": ") +
                                                            m_w.m_motorNames[size_t(channel)]->text()));
    // The module list and tabs stay locked until closeFrame(), since m_index is worked out once
    // here and would no longer fit another module.
    m_w.m_moduleList->setEnabled(false);
    m_w.m_tabs->setEnabled(false);
    m_fromDez = false;
    m_family = MotorFamily::Reg;
    m_number = m_w.m_d.CurrentSwitchModule;
    // Eight record places per REG module, of which channels 0 to 3 are opened here: module 2,
    // channel 3 is record 2 * 8 + 3 = 19. ShowMotorParameters() reads by m_family and m_index, so
    // both must be set before it runs.
    m_index = m_number * 8 + channel;
    ShowMotorParameters();
    m_w.m_switchTechnology->setEnabled(false);
    m_w.m_switchLocation->setEnabled(false);
    finishOpening();
}

void MotorFrame::Command11_Click(int channel)
{
    // A negative number means that there is no actuator to edit, and nothing is hidden or locked
    // in that case.
    const int n = m_w.dezNumber();
    if (channel < 0 || channel > 1 || n < 0 || m_open)
        return;
    m_w.m_filter->hide();
    m_w.m_closeButton->hide();
    m_w.m_dezFrame->hide();
    m_channel = channel;
    m_w.m_motorParamFrame->setTitle(qov::ui::literalCaption(m_w.m_dezLabels[size_t(channel)]->text() +
                                                            QStringLiteral(": ") +
                                                            m_w.m_dezNames[size_t(channel)]->text()));
    m_w.m_moduleList->setEnabled(false);
    m_w.m_tabs->setEnabled(false);
    // Another actuator chosen meanwhile would show a page the frame does
    // not edit: the bus-coupler list waits too.
    m_w.m_busCouplerList->setEnabled(false);
    // Tells closeFrame() which page to go back to. The family cannot tell it, because a bus
    // coupler opened from the DEZ page counts as Reg.
    m_fromDez = true;
    m_number = n;
    // An actuator on a bus coupler keeps its record in the REG family with eight places per
    // number, any other in the DEZ family with two. Number 5, channel 1 is record 41 in the first
    // case and 11 in the second. channelRecord() must follow the same rule.
    if (m_w.dezIsBusCoupler()) {
        m_family = MotorFamily::Reg;
        m_index = n * 8 + channel;
    } else {
        m_family = MotorFamily::Dez;
        m_index = n * 2 + channel;
    }
    ShowMotorParameters();
    m_w.m_dezTechnology->setEnabled(false);
    finishOpening();
}

// The last step of both ways of opening, after the record has been shown. From m_open on, the
// filter stops Escape and closing of the window.
void MotorFrame::finishOpening()
{
    m_open = true;
    placeSoftEndRow(false);
    ShowMotorLockRows();
    m_w.m_motorParamFrame->show();
    m_w.m_motorParamFrame->raise();
    m_w.setWindowTitle(QStringLiteral("Motorparameter"));
}

// ---- Record and frame -------------------------------------------------------

void MotorFrame::ShowMotorParameters()
{
    m_loading = true;
    auto field = [this](int f) { return motorField(m_d, m_family, m_index, f); };
    // The drive type is stored as text and matched against m_driveTypes. It must be selected
    // before showSlatBox() and the slider texts, which ask driveTypeCode().
    const int position = driveTypePosition(m_driveTypes, field(MotTyp));
    m_driveType->setCurrentIndex(position);
    m_boxes[0]->setText(field(MotGesamt));
    m_boxes[1]->setText(field(MotLamverstell));
    showSlatBox(driveTypeCode());
    const int jogs = storedJogCount(field(MotWippen));
    m_boxes[2]->setText(QString::number(jogs));
    {
        // The box already has its text; the blocker keeps the arrows from writing it a second
        // time.
        const QSignalBlocker block(m_jogArrows);
        m_jogArrows->setValue(jogs);
    }
    // Boxes 0 to 2 were filled above, since they need the slat rule or the jog count treatment;
    // these are the plain times.
    for (int box = 3; box <= 9; ++box)
        m_boxes[size_t(box)]->setText(field(timeBoxField(box)));
    m_sliders[0]->setValue(positionToPercent(field(MotSoftEndAuf)));
    m_sliders[1]->setValue(positionToPercent(field(MotSoftEndAb)));
    m_loading = false;
    // Drawn only now, with the drive type and both sliders in place and m_loading cleared.
    ShowMotorSliderTexts(0);
    ShowMotorSliderTexts(1);

    std::array<LockBinding, MotorLockCount> locks;
    for (int lock = 0; lock < MotorLockCount; ++lock) {
        locks[size_t(lock)] = readLockField(field(lockField(lock)));
        // A change of tick shows or hides its row at once through toggled.
        m_lockBoxes[size_t(lock)]->setChecked(locks[size_t(lock)].ticked);
    }
    for (int lock = 0; lock < MotorLockCount; ++lock) {
        QComboBox *list = m_contacts[size_t(lock)];
        const std::optional<int> code = locks[size_t(lock)].code;
        // A lock field without a code leaves its list without a selection, which the closing check
        // receives as "no contact" and not as code 0.
        list->setCurrentIndex(code ? qov::ui::FindComboItemData(*list, *code) : -1);
        if (list->currentIndex() >= 0)
            ContactChosen(lock);
    }
    m_buttonFunction->setCurrentIndex(storedListPosition(field(MotTastenfunktion), 3));
    // Called by hand because setCurrentIndex does not emit activated. A stored function that is
    // refused thus brings its message on opening and falls back to entry 0.
    Combo7_Click();
    m_cleaningOption->setCurrentIndex(storedListPosition(field(MotReinigungOption), 4));
    OptionChosen(m_cleaningOption);
    m_weatherOption->setCurrentIndex(storedListPosition(field(MotWetterOption), 3));
    OptionChosen(m_weatherOption);
}

// Writes the controls back into the open record. Called only after checkMotorClose() has passed,
// as nothing is checked here.
void MotorFrame::StoreMotorParameters()
{
    // Returns a reference, so that each assignment below goes straight into the project data.
    auto field = [this](int f) -> QString & { return motorField(m_d, m_family, m_index, f); };
    // A list without a selection reports -1; it is stored as position 0, here and for the option
    // lists below.
    const int position = std::max(0, m_driveType->currentIndex());
    field(MotTyp) = driveTypeText(m_driveTypes.value(position));
    for (int box = 0; box <= 9; ++box)
        field(timeBoxField(box)) = m_boxes[size_t(box)]->text();
    // Boxes 10 and 11 are not stored: their text follows from these two positions and the total
    // running time.
    field(MotSoftEndAuf) = percentToPosition(m_sliders[0]->value());
    field(MotSoftEndAb) = percentToPosition(m_sliders[1]->value());
    for (int lock = 0; lock < MotorLockCount; ++lock)
        field(lockField(lock)) = lockFieldText({m_lockBoxes[size_t(lock)]->isChecked(), selectedContact(lock)});
    field(MotReinigungOption) = QString::number(std::max(0, m_cleaningOption->currentIndex()));
    field(MotWetterOption) = QString::number(std::max(0, m_weatherOption->currentIndex()));
    field(MotTastenfunktion) = QString::number(std::max(0, m_buttonFunction->currentIndex()));
}

// The code lies in the item's data and differs from the position in the list. Without a selection
// the result is 0, which showSlatBox() treats as a drive with slats.
int MotorFrame::driveTypeCode() const
{
    const int index = m_driveType->currentIndex();
    return index < 0 ? 0 : m_driveType->itemData(index).toInt();
}

// Tells "nothing chosen" apart from a contact whose code is 0.
std::optional<int> MotorFrame::selectedContact(int lock) const
{
    const QComboBox *list = m_contacts[size_t(lock)];
    const int index = list->currentIndex();
    if (index < 0)
        return std::nullopt;
    return list->itemData(index).toInt();
}

void MotorFrame::showSlatBox(int code)
{
    QLineEdit *box = m_boxes[1];
    // Codes 0 and 1 show the slat adjustment time. From 2 on the box is hidden, but its text stays
    // and is still stored on closing.
    const bool slats = code <= 1;
    qov::ui::paintField(box, slats ? QColor() : kSlatGrey);
    box->setVisible(slats);
}

// Shows a lock's controls only while its box is ticked. Hidden controls keep their values, so
// ticking the box again brings back the earlier choice.
void MotorFrame::ShowMotorLockRows()
{
    auto show = [](std::initializer_list<QWidget *> widgets, bool visible) {
        for (QWidget *w : widgets)
            w->setVisible(visible);
    };
    for (int slider = 0; slider < 2; ++slider) {
        const int lock = slider == 0 ? LockSoftEnd : LockTravelLimit;
        show({m_sliderMore[size_t(slider)], m_boxes[size_t(10 + slider)], m_contacts[size_t(lock)],
              m_sliders[size_t(slider)], m_pictures[size_t(slider)], m_sliderTexts[size_t(slider)]},
             m_lockBoxes[size_t(lock)]->isChecked());
    }
    show({m_contacts[LockCleaning], m_cleaningOption}, m_lockBoxes[LockCleaning]->isChecked());
    show({m_contacts[LockLockout]}, m_lockBoxes[LockLockout]->isChecked());
    show({m_contacts[LockWeather], m_weatherOption}, m_lockBoxes[LockWeather]->isChecked());
}

// The code decides about the slat box and the sketch, so both are renewed. The slat time can be
// read back from the record without losing an entry, as Command23_Click() writes box and record
// together.
void MotorFrame::Combo6_Click()
{
    if (m_loading)
        return;
    const int code = driveTypeCode();
    m_boxes[1]->setText(motorField(m_d, m_family, m_index, MotLamverstell));
    showSlatBox(code);
    ShowMotorSliderTexts(0);
    ShowMotorSliderTexts(1);
}

void MotorFrame::Combo7_Click()
{
    if (m_buttonFunction->currentIndex() != RefusedButtonFunction)
        return;
    platform::showMessage(refusedButtonFunctionText(), MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Info"));
    // Does not call this method again, since a selection made in code emits no activated.
    m_buttonFunction->setCurrentIndex(0);
}

void MotorFrame::paintList(QComboBox *list, bool warn) { paintBackground(list, warn ? kWarnYellow : QColor()); }

// A new choice answers the warning, so the yellow goes. The list is checked again only at the next
// "Schliessen".
void MotorFrame::ContactChosen(int lock)
{
    paintList(m_contacts[size_t(lock)], false);
    m_lockBoxes[size_t(lock)]->setEnabled(true);
}

void MotorFrame::OptionChosen(QComboBox *list) { paintList(list, false); }

// Translates the list numbers of the closing check into widgets. paintList() dereferences the
// result, so a new number in checkMotorClose() needs a case here.
QComboBox *MotorFrame::listOf(int motorList) const
{
    switch (motorList) {
    case ListSoftEnd: return m_contacts[LockSoftEnd];
    case ListTravelLimit: return m_contacts[LockTravelLimit];
    case ListCleaning: return m_contacts[LockCleaning];
    case ListLockout: return m_contacts[LockLockout];
    case ListWeather: return m_contacts[LockWeather];
    case ListCleaningOption: return m_cleaningOption;
    case ListWeatherOption: return m_weatherOption;
    default: return nullptr;
    }
}

// popup() returns at once; the sending starts when the menu entry is triggered.
void MotorFrame::Command17_Click() { m_sendMenu->popup(QCursor::pos()); }

// Closes only when the locks are consistent. Otherwise the lists at fault turn yellow, the message
// appears, and the frame stays open with nothing stored from this press.
void MotorFrame::Command18_Click()
{
    MotorLockState state;
    for (int lock = 0; lock < MotorLockCount; ++lock) {
        state.ticked[size_t(lock)] = m_lockBoxes[size_t(lock)]->isChecked();
        state.code[size_t(lock)] = selectedContact(lock);
    }
    state.cleaningOption = m_cleaningOption->currentIndex();
    state.weatherOption = m_weatherOption->currentIndex();
    const MotorCloseVerdict verdict = checkMotorClose(state);
    // Old warnings are wiped before new ones are painted; in the reverse order the fresh yellow
    // would be lost. Soft end and travel limit are not wiped here but by choosing a contact.
    if (verdict.contactsChecked)
        for (int list : {ListCleaning, ListLockout, ListWeather, ListCleaningOption, ListWeatherOption})
            paintList(listOf(list), false);
    if (!verdict.passed) {
        for (int list : verdict.warned)
            paintList(listOf(list), true);
        // The soft end row is out of sight; the installer must see what to
        // correct.
        if (verdict.warned.contains(ListSoftEnd))
            placeSoftEndRow(true);
        if (verdict.informationBox)
            info(verdict.message);
        else
            platform::showMessage(verdict.message, MsgButtons::Ok, MsgIcon::None, QStringLiteral("QOVnet"));
        return;
    }
    StoreMotorParameters();
    closeFrame();
}

// Undoes what opening hid and locked, then has the page drawn again so that it shows the stored
// values. m_open is cleared first, which lets the window be closed again.
void MotorFrame::closeFrame()
{
    m_open = false;
    m_timeEntry->hide();
    m_hint->hide();
    placeSoftEndRow(false);
    m_w.m_motorParamFrame->hide();
    m_w.setWindowTitle(QStringLiteral("Eigenschaften und Aktionen beim Einschalten"));
    // The REG page gets back its own fields as well as the list and tabs; the DEZ branch gives
    // back the bus-coupler list, which only Command11_Click() locks.
    if (!m_fromDez) {
        m_w.m_switchTechnology->setEnabled(true);
        m_w.m_switchLocation->setEnabled(true);
        m_w.m_moduleList->setEnabled(true);
        m_w.m_tabs->setEnabled(true);
        m_w.ShowSwitchModule();
        m_w.MarkModuleList();
        m_w.HighlightMotorChannelRow(m_channel);
    } else {
        // A window opened for one push button's actuator keeps its lists and
        // tabs closed.
        if (m_d.PreselectedDezAddress == QLatin1String("9999")) {
            m_w.m_tabs->setEnabled(true);
            m_w.m_moduleList->setEnabled(true);
            m_w.m_busCouplerList->setEnabled(true);
        }
        m_w.m_dezTechnology->setEnabled(true);
        m_w.ShowDecentralActuator();
        m_w.MarkModuleList();
        m_w.HighlightDecentralOutputRow(m_channel);
    }
    m_w.m_filter->show();
    m_w.m_closeButton->show();
}

void MotorFrame::Command19_Click()
{
    // The reset cannot be undone by leaving the frame, because SetMotorDefaults() changes the
    // project data directly; hence the question. Any answer but OK changes nothing.
    if (platform::showMessage(QStringLiteral("Alle Parameter unwiderruflich auf Standardwerte zurücksetzen?"),
                              MsgButtons::OkCancel, MsgIcon::Critical, QStringLiteral("Achtung"),
                              2) != platform::MsgAnswer::Ok)
        return;
    // The open record is passed for both indexes, so the reset is confined to this channel.
    SetMotorDefaults(m_d, m_family, m_index, m_index);
    ShowMotorParameters();
}

// ---- Time entry and sliders -------------------------------------------------

void MotorFrame::Text20_MouseDown(int box, Qt::MouseButton mouseButton)
{
    if (box < 0 || box > 11)
        return;
    // The right button gets an explanation on all twelve boxes, including those which do not open
    // the time entry.
    if (mouseButton == Qt::RightButton) {
        info(QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."));
        return;
    }
    // Box 2 is a count with its own arrows, and boxes 10 and 11 follow from the sliders. That
    // leaves 0, 1 and 3 to 9 for the time entry.
    if (box == 2 || box == 10 || box == 11)
        return;
    // Remembered for Command23_Click(), which has to know the box the entry belongs to. The yellow
    // marks that box until LockMotorFrame(true) repaints it.
    m_timeBox = box;
    QLineEdit *field = m_boxes[size_t(box)];
    qov::ui::paintField(field, kWarnYellow);
    const QPoint at = field->mapTo(&m_w, QPoint(0, 0));
    m_timeEntry->move(at.x() - px(2800), at.y() + px(300));
    const TimeParts parts = readTimeEntry(field->text());
    m_minutes->setValue(parts.minutes);
    m_seconds->setValue(parts.seconds);
    m_millis->setValue(parts.millis);
    m_timeEntry->show();
    m_timeEntry->raise();
    // Greys the other boxes and the close button, so that neither a second entry can begin nor the
    // frame be closed while this one is open.
    LockMotorFrame(false);
}

// Clears only the arrows; the box changes when OK is pressed.
void MotorFrame::Command21_Click()
{
    m_minutes->setValue(0);
    m_seconds->setValue(0);
    m_millis->setValue(0);
}

void MotorFrame::Command22_Click()
{
    m_timeEntry->hide();
    // Also repaints the boxes, which removes the yellow mark.
    LockMotorFrame(true);
}

void MotorFrame::Command23_Click()
{
    if (m_timeBox < 0)
        return;
    const TimeParts parts{m_minutes->value(), m_seconds->value(), m_millis->value()};
    const QString text = timeEntryText(parts);
    // The limits depend on the box as well as on the time. On a refusal the panel stays open with
    // the values entered, so they can be corrected.
    if (const std::optional<QString> refusal = timeEntryRefusal(m_timeBox, timeEntryMs(parts))) {
        platform::prompts().beep();
        platform::showMessage(*refusal, MsgButtons::Ok, MsgIcon::None, QStringLiteral("QOVnet"));
        return;
    }
    m_boxes[size_t(m_timeBox)]->setText(text);
    // Stored at once and not on "Schliessen". The slider texts below read the total time from the
    // record, not from box 0, and would otherwise show the old one.
    motorField(m_d, m_family, m_index, timeBoxField(m_timeBox)) = text;
    // Box 0 is the total running time, from which the times shown beside both sliders are worked
    // out.
    if (m_timeBox == 0) {
        ShowMotorSliderTexts(0);
        ShowMotorSliderTexts(1);
    }
    m_timeEntry->hide();
    LockMotorFrame(true);
}

// Used in pairs: false when the time entry opens, true when it ends by OK or cancel. Enabling
// repaints boxes 0 to 9 as well, with the slat box going back to grey if the drive has no slats.
void MotorFrame::LockMotorFrame(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_driveType, m_buttonFunction, m_close, m_standard, m_jogArrows,
                                                         m_sliders[0], m_sliders[1]})
        w->setEnabled(enable);
    for (QComboBox *list : m_contacts)
        list->setEnabled(enable);
    for (QCheckBox *check : m_lockBoxes)
        check->setEnabled(enable);
    for (int box = 0; box <= 9; ++box) {
        m_boxes[size_t(box)]->setEnabled(enable);
        if (enable)
            qov::ui::paintField(m_boxes[size_t(box)], box == 1 && driveTypeCode() > 1 ? kSlatGrey : QColor());
    }
}

// Shows a slider's value as text, as a time and as a sketch. It reads the total time from the open
// record, so a changed total must be stored before the call.
void MotorFrame::ShowMotorSliderTexts(int slider)
{
    if (slider < 0 || slider > 1)
        return;
    const int value = m_sliders[size_t(slider)]->value();
    const QString text = motorValueText(value, motorField(m_d, m_family, m_index, MotGesamt));
    m_sliderTexts[size_t(slider)]->setText(text);
    // The text has parts divided by a line break; the box takes what follows the first one. From
    // "a\r\nb" it gets "b", and it stays empty if there is no break.
    m_boxes[size_t(10 + slider)]->setText(text.section(QStringLiteral("\r\n"), 1));
    const std::optional<PositionSketch> sketch = motorPositionSketch(driveTypeCode(), value);
    // Without a sketch for this drive and value the shapes keep the sizes they had.
    if (!sketch)
        return;
    auto &shapes = m_shapes[size_t(slider)];
    shapes[0]->setGeometry(0, 0, 40, px(sketch->frame));
    // Up to code 5 the moving part fills the width of 40 and the second part is a strip of 4
    // beside it, at x = 44. Above 5 two parts of 20 each stand side by side. The picture is 50
    // wide, so both forms fit.
    if (driveTypeCode() <= 5) {
        shapes[1]->setGeometry(0, 0, 40, px(sketch->moving));
        shapes[2]->setGeometry(44, 0, 4, px(sketch->second));
    } else {
        shapes[1]->setGeometry(0, 0, 20, px(sketch->moving));
        shapes[2]->setGeometry(20, 0, 20, px(sketch->second));
    }
}

// Which way the slider runs depends on the drive, so the text is looked up by drive type. The
// label is sized to the text first, then placed above the slider in window coordinates.
void MotorFrame::ShowSliderDirectionHint(int slider)
{
    const int position = m_driveType->currentIndex();
    if (position < 0 || slider < 0 || slider > 1)
        return;
    const std::optional<QString> hint = motorDirectionHint(driveTypeText(m_driveTypes.value(position)));
    if (!hint)
        return;
    m_hint->setText(*hint);
    m_hint->adjustSize();
    const QPoint at = m_sliders[size_t(slider)]->mapTo(&m_w, QPoint(0, 0));
    m_hint->move(at.x(), at.y() - px(480));
    m_hint->show();
    m_hint->raise();
}

void MotorFrame::HideSliderDirectionHint()
{
    // The filter is already installed on the frame at the start of build(), before the label is
    // made; the test covers that time.
    if (m_hint)
        m_hint->hide();
}

// ---- Live command -------------------------------------------------------------

void MotorFrame::mnuSendMotor_Click()
{
    BusyPointer busy;
    const QPoint at = m_sliderMore[1]->mapTo(&m_w, QPoint(0, 0));
    qov::ui::showConnectionNotice(m_w.m_connectionNotice, master::connectionNoticeText(m_d),
                                  at - QPoint(px(800), px(300)));
    // The command takes tenths of a percent: slider 37 becomes 370.
    const QByteArray attributes = blindCommandAttributes(14, m_sliders[1]->value() * 10, -1);
    // Follows the family and not the page, so an actuator on a bus coupler is reached by the REG
    // command although it was opened from the DEZ page.
    if (m_family == MotorFamily::Dez)
        master::SendDezBlindPosition(m_d, m_number, m_channel, m_channel, attributes);
    else
        master::SendRegBlindPosition(m_d, m_number, m_channel, m_channel, attributes);
    m_w.m_connectionNotice->hide();
}

// ---- Copying ----------------------------------------------------------------

bool MotorFrame::channelRecord(bool dez, int channel, MotorFamily &family, int &index) const
{
    if (!dez) {
        family = MotorFamily::Reg;
        index = m_d.CurrentSwitchModule * 8 + channel;
        return true;
    }
    const int n = m_w.dezNumber();
    if (n < 0)
        return false;
    if (m_w.dezIsBusCoupler()) {
        family = MotorFamily::Reg;
        index = n * 8 + channel;
    } else {
        family = MotorFamily::Dez;
        index = n * 2 + channel;
    }
    return true;
}

// Begins a drag and takes its content right away, so the drop writes what the source held when the
// button was pressed.
void MotorFrame::copyPress(bool dez, int index)
{
    const int clipboardIndex = dez ? kDezClipboard : kRegClipboard;
    m_dragFromDez = dez;
    m_dragSource = index;
    if (dez)
        m_w.HighlightDecentralOutputRow(index);
    else
        m_w.HighlightMotorChannelRow(index == clipboardIndex ? kNoRow : index);
    m_dragging = true;
    if (index == clipboardIndex) {
        // An empty clipboard gives nothing to drag; the release that follows is then ignored.
        if (!m_clipboard) {
            m_dragging = false;
            return;
        }
        m_dragBuffer = *m_clipboard;
        return;
    }
    MotorFamily family;
    int record = 0;
    if (!channelRecord(dez, index, family, record)) {
        m_dragging = false;
        return;
    }
    m_dragBuffer = readMotorRecord(m_d, family, record);
}

// Ends a drag in one of four ways: row to clipboard, clipboard onto itself, row onto itself, or
// anything onto another row. A drop must be on the page where the drag began. Between REG and DEZ
// a record travels by way of the shared clipboard: REG row 1 to its clipboard, then DEZ clipboard
// to DEZ row 0.
void MotorFrame::copyDrop(bool dez, int index)
{
    if (!m_dragging || dez != m_dragFromDez)
        return;
    const int clipboardIndex = dez ? kDezClipboard : kRegClipboard;
    const int source = m_dragSource;
    if (index == clipboardIndex) {
        m_dragging = false;
        if (source == clipboardIndex)
            return;
        m_clipboard = m_dragBuffer;
        // The source is a channel row here, as the clipboard was turned away above, so it is a
        // valid index for labels and names.
        const QString rowLabel = dez ? m_w.m_dezLabels[size_t(source)]->text() : m_w.m_motorLabels[size_t(source)]->text();
        const QString name = dez ? m_w.m_dezNames[size_t(source)]->text() : m_w.m_motorNames[size_t(source)]->text();
        m_clipboardCaption = rowLabel + QStringLiteral(": ") + name;
        m_regCopy[kRegClipboard]->setText(m_clipboardCaption);
        m_dezCopy[kDezClipboard]->setText(m_clipboardCaption);
        return;
    }
    // Cleared before the message box, whose own event loop could otherwise bring another release
    // into the same drag.
    m_dragging = false;
    // This is what a plain click amounts to, so it is answered with a hint on how copying works.
    if (index == source) {
        info(QStringLiteral("Zum Kopieren auf andere Schaltfläche oder in die Zwischenablage ziehen"));
        return;
    }
    MotorFamily family;
    int record = 0;
    if (!channelRecord(dez, index, family, record))
        return;
    // Replaces the whole record of the target without a question. The page is then redrawn, since
    // it still shows the old values.
    writeMotorRecord(m_d, family, record, m_dragBuffer);
    if (dez) {
        m_w.ShowDecentralActuator();
        m_w.MarkModuleList();
        m_w.HighlightDecentralOutputRow(index);
        m_dezCopy[size_t(index)]->setFocus();
    } else {
        m_w.ShowSwitchModule();
        m_w.MarkModuleList();
        m_w.HighlightMotorChannelRow(index);
        m_regCopy[size_t(index)]->setFocus();
    }
}

// The four methods from here on check the index against their own page: REG 0 to 4, DEZ 0 to 2,
// the clipboard being the last.
void MotorFrame::Command24_MouseDown(int index)
{
    if (index >= 0 && index <= kRegClipboard)
        copyPress(false, index);
}

void MotorFrame::Command24_DragDrop(int index)
{
    if (index >= 0 && index <= kRegClipboard)
        copyDrop(false, index);
}

void MotorFrame::Command13_MouseDown(int index)
{
    if (index >= 0 && index <= kDezClipboard)
        copyPress(true, index);
}

void MotorFrame::Command13_DragDrop(int index)
{
    if (index >= 0 && index <= kDezClipboard)
        copyDrop(true, index);
}

QString MotorFrame::clipboardCaption() const { return m_clipboardCaption; }

// ---- Events -------------------------------------------------------------------

bool MotorFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Comes first because a filter also sees presses on disabled widgets. Without it a greyed time
    // box would open the time entry.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (watched == &m_w) {
        // While the frame is open the window is left only through it.
        if (type == QEvent::KeyPress && m_open && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        if (type == QEvent::Close && m_open) {
            // A close event starts out accepted, so stopping it here is not enough; it must be
            // ignored or the window would still close.
            event->ignore();
            return true;
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        for (int box = 0; box < 12; ++box)
            if (watched == m_boxes[size_t(box)]) {
                Text20_MouseDown(box, mouse->button());
                // Passed on, so the box still handles the press itself.
                return false;
            }
        for (int i = 0; i <= kRegClipboard; ++i)
            if (watched == m_regCopy[size_t(i)])
                Command24_MouseDown(i);
        for (int i = 0; i <= kDezClipboard; ++i)
            if (watched == m_dezCopy[size_t(i)])
                Command13_MouseDown(i);
        return false;
    }
    if (type == QEvent::MouseButtonRelease && m_dragging) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Qt sends the release to the button that was pressed, not to the one under the pointer.
        // The target is therefore looked up from the global position.
        const QPoint at = m_w.mapFromGlobal(mouse->globalPosition().toPoint());
        QWidget *target = m_w.childAt(at);
        // childAt() gives the innermost widget; the climb ends at the push button around it or at
        // null.
        while (target && !qobject_cast<QPushButton *>(target))
            target = target->parentWidget();
        const bool dez = m_dragFromDez;
        // Stays -1 unless the target is a copy button of the page the drag began on. It is tested
        // before target is dereferenced, which may be null.
        int index = -1;
        if (dez) {
            for (int i = 0; i <= kDezClipboard; ++i)
                if (target == m_dezCopy[size_t(i)])
                    index = i;
        } else {
            for (int i = 0; i <= kRegClipboard; ++i)
                if (target == m_regCopy[size_t(i)])
                    index = i;
        }
        // Released elsewhere, or over a greyed button, which takes no drop
        // as it takes no click: nothing is copied.
        if (index < 0 || !target->isEnabled()) {
            // The drag has to be ended here too, or a later release would still count as its drop.
            m_dragging = false;
        } else if (dez) {
            Command13_DragDrop(index);
        } else {
            Command24_DragDrop(index);
        }
        // The pressed button must get its release as well, or it would stay drawn as pressed.
        return false;
    }
    if (type == QEvent::MouseMove) {
        if (watched == m_sliders[0])
            ShowSliderDirectionHint(0);
        else if (watched == m_sliders[1])
            ShowSliderDirectionHint(1);
        else if (watched == m_w.m_motorParamFrame) {
            // A move over a slider also reaches the frame, which must not
            // take the hint away again.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            QWidget *over = m_w.m_motorParamFrame->childAt(at);
            if (over != m_sliders[0] && over != m_sliders[1])
                HideSliderDirectionHint();
        }
        return false;
    }
    // Takes the hint away when the slider loses the focus, even if the pointer has not moved.
    if (type == QEvent::FocusOut && (watched == m_sliders[0] || watched == m_sliders[1]))
        HideSliderDirectionHint();
    return false;
}

}  // namespace qov::outputs::ui
