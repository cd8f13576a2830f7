/*
 * Runs the dialog that plans which clocks are active from which date, and the manual selection by
 * key modules. Form_Load reads the project into the working copies m_work and m_msa, the boxes'
 * handlers write each choice into them, and OK sorts the rows and hands both to confirmSequencer;
 * cancelling drops them. One calendar serves all date rows, with m_calendarRow naming the row it
 * belongs to. While m_loading is set, most handlers leave the copies alone, and m_changed decides
 * whether cancelling asks first. Presses on labels, frames and date fields arrive through
 * eventFilter, as these widgets have no click signal.
 */
#include "timeprograms/ui/setup_uhr_2.h"

#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "timeprograms/clockentries.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>

namespace qov::timeprograms::ui {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

// The date frame and the clock frames share the top edge and these two row values, so a date and
// its clock states stand on one line: row 2 lies at 96 + 2 * 28 = 152 in each frame.
constexpr int kRowTop = 96;
constexpr int kRowHeight = 28;
constexpr int kDateFrameWidth = 232;
constexpr int kClockFrameLeft = 246;
constexpr int kClockFrameStep = 150;

const QColor kYellow(255, 255, 0);

const QString kKeyModuleToolTip =
    QStringLiteral("Die Eingangsbaugruppe mit dieser Adresse dient der manuellen Schaltuhrauswahl");
const QString kFeedbackToolTip = QStringLiteral("Die Ausgangsbaugruppe (Relais 8) mit dieser Adresse dient der "
                                                "Rückmeldung des Zustands der Schaltuhrauswahl");

// Filling an empty combo box makes Qt select its first entry, so a box has index 0 after this, or
// -1 when the list is empty.
void fillQuietly(QComboBox *box, const QStringList &entries)
{
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(entries);
}

// Selects the entry of a code; a code the list has no entry for leaves
// the box as it is.
void selectCode(QComboBox *box, int code)
{
    // An empty list has a count of 0, so each code is refused and the box keeps index -1. This is
    // the case for modes without midnight entries.
    if (code < 0 || code >= box->count())
        return;
    const QSignalBlocker block(box);
    box->setCurrentIndex(code);
}

void tickQuietly(QCheckBox *box, bool ticked)
{
    const QSignalBlocker block(box);
    box->setChecked(ticked);
}

}  // namespace

Setup_Uhr_2::Setup_Uhr_2(ProjectData &data, QWidget *parent) : QDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Setup_Uhr_2"));
    setWindowTitle(QStringLiteral("Schaltuhr-Sequenzer"));
    // Naming only the title hint leaves out the close button. A close request can still come from
    // the system and ends in closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(12850 / kTwipsPerPixel, 10275 / kTwipsPerPixel);
    // The widgets must exist before Form_Load, which fills them through the pointers stored here.
    buildWindow();
    Form_Load();
}

// ---- Building the window -----------------------------------------------------

QLabel *Setup_Uhr_2::makeHeader(QWidget *parent, const QString &text, const QString &toolTip, const QRect &at)
{
    // The number in the object name runs on through all frames, so the order of the makeHeader
    // calls decides which header gets which name.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Text2_") + QString::number(m_headerCount++));
    label->setToolTip(toolTip);
    label->setGeometry(at);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->installEventFilter(this);
    // eventFilter looks a pressed widget up in this list to treat the headers as free area.
    m_headers.append(label);
    return label;
}

void Setup_Uhr_2::buildWindow()
{
    // Each frame stores its boxes in m_rows, m_clocks, m_msaBoxes and m_spinners, and the indexes
    // used there are the ones captured by the connected handlers.
    buildDateFrame();
    for (int c = 0; c < kSequencerClocks; ++c)
        buildClockFrame(c);
    buildMsaFrame();

    const int bottom = height() - 42;
    QPushButton *ok = qov::ui::makeButton(this, QStringLiteral("ok_button"), QStringLiteral("&OK"));
    ok->setGeometry(width() - 290, bottom, 134, 32);
    connect(ok, &QPushButton::clicked, this, [this] { ok_button_Click(); });
    QPushButton *abbrechen = qov::ui::makeButton(this, QStringLiteral("abbrechen_button"), QStringLiteral("&Abbrechen"));
    abbrechen->setGeometry(width() - 148, bottom, 134, 32);
    connect(abbrechen, &QPushButton::clicked, this, [this] { abbrechen_button_Click(); });
    // Outside the visible area: Escape reaches it through reject().
    QPushButton *cancel = qov::ui::makeButton(this, QStringLiteral("cancel_button"), QStringLiteral("Cancel"));
    cancel->setGeometry(8, height() + 100, 80, 24);
    // Without a focus policy the Tab key skips the button, which would otherwise take the focus
    // where nobody can see it.
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_button_Click(); });

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("Kalender"));
    m_calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Only the size is set here; Text_dat_Click places the calendar beside the pressed row each
    // time it opens.
    m_calendar->resize(280, 200);
    m_calendar->hide();
    // clicked comes from the user's mouse only. The setSelectedDate call in Text_dat_Click does
    // not send it, so opening the calendar does not store a date.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &date) { Kalender_DateClick(date); });
}

void Setup_Uhr_2::buildDateFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Datumsgesteuerte Schaltuhrauswahl"), this);
    frame->setObjectName(QStringLiteral("Frame_Datum"));
    frame->setGeometry(8, 8, kDateFrameWidth, 472);
    frame->installEventFilter(this);
    makeHeader(frame, QStringLiteral("Seq."), QStringLiteral("Nummer der Sequenz"), QRect(8, 56, 30, 38));
    makeHeader(frame, QStringLiteral("Löschen"), QStringLiteral("Datum und Funktionsauswahl der Schaltuhren löschen"),
               QRect(36, 56, 52, 38));
    makeHeader(frame, QStringLiteral("Ab Datum"), QStringLiteral("Datum, bei dem die Schaltuhr aktiv wird (um Mitternacht)"),
               QRect(92, 56, 84, 38));
    makeHeader(frame, QStringLiteral("Jedes Jahr"),
               QStringLiteral("Eine Sequenz nur einmal oder alle Jahre wieder ausführen"), QRect(180, 56, 48, 38));
    for (int r = 0; r < kSequencerRows; ++r) {
        DateRow &row = m_rows[std::size_t(r)];
        const int y = kRowTop + r * kRowHeight;
        const QString n = QString::number(r);
        // The label counts from 1 while the object names and all indexes count from 0: row 0 shows
        // "01" and holds "Text_dat_0".
        row.label = new QLabel(QString::asprintf("%02d", r + 1), frame);
        row.label->setObjectName(QStringLiteral("Label3_") + n);
        row.label->setGeometry(12, y + 2, 28, 20);
        row.label->installEventFilter(this);
        row.remove = qov::ui::makeButton(frame, QStringLiteral("Command1_") + n, QStringLiteral("X"));
        row.remove->setToolTip(QStringLiteral("Das Datum wird gelöscht und mit ihn die Funktionen"));
        row.remove->setGeometry(42, y, 30, 24);
        connect(row.remove, &QPushButton::clicked, this, [this, r] { Command1_Click(r); });
        row.date = new QLineEdit(frame);
        row.date->setObjectName(QStringLiteral("Text_dat_") + n);
        row.date->setMaxLength(50);
        // Only the calendar sets a row's date; typed text would be dropped
        // by the next sort without a word.
        row.date->setReadOnly(true);
        row.date->setToolTip(
            QStringLiteral("Datum, ab welchem die Schaltuhren aktiviert oder deaktiviert sein sollen"));
        row.date->setGeometry(90, y, 86, 24);
        // A line edit has no click signal, so the filter catches the press and opens the calendar.
        row.date->installEventFilter(this);
        row.everyYear = new QCheckBox(frame);
        row.everyYear->setObjectName(QStringLiteral("Check4_") + n);
        row.everyYear->setToolTip(QStringLiteral("Die Funktion an diesem Datum wird jedes Jahr wiederholt"));
        row.everyYear->setGeometry(194, y + 2, 20, 20);
        // clicked, unlike toggled, is not sent by setChecked, so filling the rows from m_work does
        // not come back as a user's change.
        connect(row.everyYear, &QCheckBox::clicked, this, [this, r] { Check4_Click(r); });
    }
    QPushButton *sort = qov::ui::makeButton(frame, QStringLiteral("SortButton"), QStringLiteral("&Sortieren"));
    sort->setGeometry(86, kRowTop + kSequencerRows * kRowHeight + 8, 96, 28);
    connect(sort, &QPushButton::clicked, this, [this] { SortButton_Click(); });
}

void Setup_Uhr_2::buildClockFrame(int c)
{
    // A reference, so the boxes made below land in m_clocks, where the handlers and eventFilter
    // find them.
    ClockBoxes &boxes = m_clocks[std::size_t(c)];
    const QString n = QStringLiteral("_") + QString::number(c);
    auto *frame = new QGroupBox(clockCaption(c), this);
    frame->setObjectName(QStringLiteral("Frame_S") + QString::number(c + 1));
    // Clock 1 starts at 246 + 150 = 396 and is 146 wide, which leaves a gap of 4 to the next
    // frame.
    frame->setGeometry(kClockFrameLeft + c * kClockFrameStep, 8, kClockFrameStep - 4, 626);
    frame->installEventFilter(this);
    // Makes one drop-down list of this clock, with the clock number at the end of its name. The
    // filter it installs lets eventFilter see the focus arrive.
    auto combo = [&](const QString &name, const QString &toolTip, int y) {
        auto *box = new QComboBox(frame);
        box->setObjectName(name + n);
        box->setToolTip(toolTip);
        box->setGeometry(6, y, kClockFrameStep - 16, 24);
        box->installEventFilter(this);
        return box;
    };

    makeHeader(frame, QStringLiteral("Betriebsart"),
               QStringLiteral("Bestimmt, wie die Schaltuhr aktiviert und deaktiviert wird"), QRect(8, 24, 120, 20));
    boxes.mode = combo(QStringLiteral("Combo_BetrArt"),
                       QStringLiteral("Grundsätzliche Betriebsart der Schaltuhr auswählen"), 44);
    // activated is sent for a pick by the user, not when code sets the index, so loading does not
    // bring up the question in Combo_BetrArt_Click.
    connect(boxes.mode, &QComboBox::activated, this, [this, c] { Combo_BetrArt_Click(c); });
    makeHeader(frame, QStringLiteral("Funktion"), QStringLiteral("Bestimmt, wie sich die Schaltuhr bei diesem Datum verhält"),
               QRect(8, 74, 120, 20));
    for (int r = 0; r < kSequencerRows; ++r) {
        QComboBox *box = combo(QStringLiteral("Combo_Seq") + QString::asprintf("%02d", r),
                               QStringLiteral("Zustand am ausgewählten Datum einnehmen"), kRowTop + r * kRowHeight);
        connect(box, &QComboBox::activated, this, [this, c, r] { Combo_Seq_Click(c, r); });
        boxes.rows[std::size_t(r)] = box;
    }
    // The lower boxes hang on the row count, so more rows push them down; the fixed frame height
    // does not follow.
    const int lower = kRowTop + kSequencerRows * kRowHeight + 4;
    makeHeader(frame, QStringLiteral("Um Mitternacht"), QStringLiteral("Verhalten der Schaltuhr um Mitternacht"),
               QRect(8, lower, 120, 20));
    boxes.midnight = combo(QStringLiteral("Combo_MiNa"), QStringLiteral("Verhalten der Schaltuhr um Mitternacht"),
                           lower + 20);
    connect(boxes.midnight, &QComboBox::activated, this, [this, c] { Combo_MiNa_Click(c); });
    makeHeader(frame, QStringLiteral("Bei Neustart"), QStringLiteral("Verhalten der Schaltuhr bei Neustart"),
               QRect(8, lower + 50, 120, 20));
    boxes.restart = combo(QStringLiteral("Combo_NeuSta"), QStringLiteral("Verhalten der Schaltuhr bei einem Neustart"),
                          lower + 70);
    connect(boxes.restart, &QComboBox::activated, this, [this, c] { Combo_NeuSta_Click(c); });
    makeHeader(frame, QStringLiteral("Nachholen"), QStringLiteral("Beim Aktivieren der Schaltuhr Ereignisse nachholen"),
               QRect(8, lower + 100, 120, 20));
    // The order is fixed by CatchUp_Click, which takes position 0 as switch, 1 as dimmer and 2 as
    // timer. Each entry holds object name, caption and tooltip.
    const std::array<std::array<QString, 3>, 3> catchUps = {{
        {QStringLiteral("Check5_Switch"), QStringLiteral("Relais/Antrieb"),
         QStringLiteral("Switch- und Motorenbefehle bei einem Neustart nachholen")},
        {QStringLiteral("Check6_Dimmer"), QStringLiteral("Dimmer"),
         QStringLiteral("Dimmerbefehle bei einem Neustart nachholen")},
        {QStringLiteral("Check7_Timer"), QStringLiteral("Timer"),
         QStringLiteral("Timerbefehle können nicht nachgeholt werden")},
    }};
    for (int k = 0; k < 3; ++k) {
        auto *box = new QCheckBox(catchUps[std::size_t(k)][1], frame);
        box->setObjectName(catchUps[std::size_t(k)][0] + n);
        box->setToolTip(catchUps[std::size_t(k)][2]);
        box->setGeometry(8, lower + 120 + k * 22, 124, 20);
        box->installEventFilter(this);
        connect(box, &QCheckBox::clicked, this, [this, c, k] { CatchUp_Click(c, k); });
        boxes.catchUp[std::size_t(k)] = box;
    }
}

void Setup_Uhr_2::buildMsaFrame()
{
    auto *frame = new QGroupBox(QStringLiteral("Manuelle Schaltuhrauswahl mit Taster"), this);
    frame->setObjectName(QStringLiteral("Frame_MSA"));
    frame->setGeometry(8, 486, kDateFrameWidth, 148);
    frame->installEventFilter(this);
    // Positions 0 and 1 are the key modules and 2 is the feedback module. Form_Load and
    // UpDown_Change use the same order, so the three places must change together.
    const std::array<QString, 3> headers = {QStringLiteral("Adresse Taster 1"), QStringLiteral("Adresse Taster 2"),
                                            QStringLiteral("Adresse \"Switch\" für Rückmeldung")};
    const std::array<QString, 3> boxNames = {QStringLiteral("TB_MSA_In_1"), QStringLiteral("TB_MSA_In_2"),
                                             QStringLiteral("TB_MSA_Switch")};
    for (int i = 0; i < 3; ++i) {
        const QString toolTip = i < 2 ? kKeyModuleToolTip : kFeedbackToolTip;
        const int y = 22 + i * 42;
        auto *label = new QLabel(headers[std::size_t(i)], frame);
        label->setObjectName(QStringLiteral("Label_MSA_") + QString::number(i + 1));
        label->setToolTip(toolTip);
        label->setWordWrap(true);
        label->setGeometry(8, y - 10, 100, 46);
        QLineEdit *box = qov::ui::makeReadOnlyField(frame, boxNames[std::size_t(i)]);
        box->setToolTip(toolTip);
        box->setFocusPolicy(Qt::NoFocus);
        box->setAlignment(Qt::AlignRight);
        qov::ui::paintField(box, QColor(224, 224, 224));
        box->setGeometry(108, y, 44, 26);
        m_msaBoxes[std::size_t(i)] = box;
        auto *spinner = new QSpinBox(frame);
        spinner->setObjectName(QStringLiteral("UpDown") + QString::number(i + 1));
        spinner->setToolTip(toolTip);
        // The range also limits what Form_Load can set: setValue moves a number beyond an end to
        // that end.
        spinner->setRange(-1, i < 2 ? kMsaKeyModuleMax : kMsaFeedbackModuleMax);
        spinner->setWrapping(false);
        spinner->setGeometry(154, y, 22, 26);
        // Only the arrows: the value box beside it shows the value.
        if (auto *own = spinner->findChild<QLineEdit *>())
            own->hide();
        // valueChanged is also sent when code sets the value, unlike the signals of the other
        // boxes; Form_Load therefore blocks it.
        connect(spinner, &QSpinBox::valueChanged, this, [this, i] { UpDown_Change(i); });
        m_spinners[std::size_t(i)] = spinner;
    }
    QPushButton *picture = qov::ui::makeButton(frame, QStringLiteral("Command20"), QString());
    picture->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    picture->setToolTip(QStringLiteral("Ansicht der Baugruppen"));
    picture->setGeometry(186, 24, 38, 34);
    // The button is connected only when windowAvailableFor accepts the window; otherwise a click
    // does not reach Command20_Click.
    if (qov::ui::windowAvailableFor(picture, QStringLiteral("Fotos"), picture->toolTip()))
        connect(picture, &QPushButton::clicked, this, [this] { Command20_Click(); });
}

// ---- Opening ----------------------------------------------------------------------

void Setup_Uhr_2::Form_Load()
{
    m_calendar->hide();
    // Handlers that write into m_work return at once while this is set, so filling the boxes
    // cannot overwrite the values being loaded.
    m_loading = true;
    m_work = openSequencer(m_d);
    // A fixed copy to read the codes from while the boxes are first reset and then set.
    const SequencerWork stored = m_work;
    for (int c = 0; c < kSequencerClocks; ++c) {
        ClockBoxes &boxes = m_clocks[std::size_t(c)];
        const auto i = std::size_t(c);
        fillQuietly(boxes.mode, sequencerModeEntries());
        const int mode = stored.mode[i];
        {
            const QSignalBlocker block(boxes.mode);
            // A mode outside the list leaves the box without a selection. selectCode would not do
            // here, as it would leave the first entry that filling has selected.
            boxes.mode->setCurrentIndex(mode >= 0 && mode < boxes.mode->count() ? mode : -1);
        }
        // Must come before the codes are selected: it refills the lists for the mode and sets them
        // to entry 0, which would wipe out a selection made earlier. A code without an entry then
        // shows as entry 0.
        showModeBoxes(c, mode);
        for (int r = 0; r < kSequencerRows; ++r)
            selectCode(boxes.rows[std::size_t(r)], stored.rowState[std::size_t(r)][i]);
        selectCode(boxes.midnight, stored.atMidnight[i]);
        selectCode(boxes.restart, stored.atRestart[i]);
        tickQuietly(boxes.catchUp[0], stored.catchUpSwitch[i] != 0);
        tickQuietly(boxes.catchUp[1], stored.catchUpDimmer[i] != 0);
        // The timer box stays unticked and disabled whatever is stored; m_work.catchUpTimer is not
        // changed by this.
        tickQuietly(boxes.catchUp[2], false);
        boxes.catchUp[2]->setEnabled(false);
    }
    for (int r = 0; r < kSequencerRows; ++r) {
        DateRow &row = m_rows[std::size_t(r)];
        row.everyYear->show();
        row.date->setText(m_work.date[std::size_t(r)]);
        tickQuietly(row.everyYear, m_work.everyYear[std::size_t(r)] != 0);
    }
    m_msa = loadMsaWork(m_d);
    const std::array<int, 3> values = {m_msa.keyModule1, m_msa.keyModule2, m_msa.feedbackModule};
    for (int i = 0; i < 3; ++i) {
        {
            const QSignalBlocker block(m_spinners[std::size_t(i)]);
            // Blocked so that UpDown_Change does not run by itself. The call below runs it once in
            // any case, even when the value equals the one the spinner already had and no signal
            // would come.
            m_spinners[std::size_t(i)]->setValue(values[std::size_t(i)]);
        }
        UpDown_Change(i);
    }
    m_loading = false;
    // Comes last because UpDown_Change has just set the mark; otherwise cancelling an untouched
    // dialog would ask for confirmation.
    m_changed = false;
}

// What a clock's boxes show in a mode, and what the mode selects in them.
void Setup_Uhr_2::showModeBoxes(int c, int mode)
{
    // Works on the boxes alone and leaves m_work as it is. After a change of mode the caller
    // brings m_work in line with applySequencerModeChange; on loading, Form_Load puts the stored
    // codes in afterwards.
    ClockBoxes &boxes = m_clocks[std::size_t(c)];
    for (QComboBox *row : boxes.rows) {
        fillQuietly(row, sequencerRowEntries());
        row->hide();
    }
    // Midnight and restart offer the same entries, which depend on the mode. A mode that has none
    // gives empty lists, and the boxes are hidden.
    fillQuietly(boxes.midnight, sequencerMidnightEntries(mode));
    fillQuietly(boxes.restart, sequencerMidnightEntries(mode));
    boxes.midnight->setVisible(boxes.midnight->count() > 0);
    boxes.restart->setVisible(boxes.restart->count() > 0);
    const SequencerModeView view = sequencerModeView(mode);
    for (QComboBox *row : boxes.rows) {
        selectCode(row, 0);
        row->setVisible(view.rows);
    }
    selectCode(boxes.midnight, 0);
    selectCode(boxes.restart, 0);
    for (QCheckBox *box : boxes.catchUp) {
        box->setVisible(view.catchUp);
        // Boxes the mode hides keep their ticks; only those it shows are cleared.
        if (view.catchUp)
            tickQuietly(box, false);
    }
}

// Brings all rows up to date from m_work after a sort, when a date may have moved to another line
// together with its yearly mark and the states of all clocks.
void Setup_Uhr_2::showRows()
{
    for (int r = 0; r < kSequencerRows; ++r) {
        DateRow &row = m_rows[std::size_t(r)];
        row.date->setText(m_work.date[std::size_t(r)]);
        tickQuietly(row.everyYear, m_work.everyYear[std::size_t(r)] != 0);
        for (int c = 0; c < kSequencerClocks; ++c)
            selectCode(m_clocks[std::size_t(c)].rows[std::size_t(r)], m_work.rowState[std::size_t(r)][std::size_t(c)]);
    }
}

// ---- Boxes -------------------------------------------------------------------------

void Setup_Uhr_2::Combo_BetrArt_Click(int c)
{
    hideCalendar(false);
    QComboBox *box = m_clocks[std::size_t(c)].mode;
    // The box already shows the new mode here, while m_work still holds the former one until the
    // question is answered with Yes.
    const int picked = box->currentIndex();
    if (!m_loading) {
        const QString text = QStringLiteral("Wenn Sie die Betriebsart ändern, gehen hier alle Angaben dieser Schaltuhr "
                                            "verloren (nicht aber die Zeiten und Ereignisse der Schaltuhr selber).\r\n"
                                            "Wollen Sie dennoch fortfahren?\r\n");
        // No and Cancel count alike: the box goes back to the mode in m_work and nothing else
        // changes.
        if (platform::beepAndAsk(QStringLiteral("Betriebsart ändern?"), text, MsgIcon::Question,
                                 MsgButtons::YesNoCancel, 2) != MsgAnswer::Yes) {
            const QSignalBlocker block(box);
            const int former = m_work.mode[std::size_t(c)];
            box->setCurrentIndex(former >= 0 && former < box->count() ? former : -1);
            return;
        }
    }
    m_changed = true;
    // The boxes are reset before m_work is changed and before the check below, which reads the
    // boxes and so judges the entries of the new mode.
    showModeBoxes(c, picked);
    if (!m_loading) {
        applySequencerModeChange(m_work, c, picked);
        if (picked == ManualOnly)
            CheckMidnightRestartSettings(c);
    }
}

void Setup_Uhr_2::Combo_Seq_Click(int c, int r)
{
    if (m_loading)
        return;
    // The position in the list is the stored code, so the order of sequencerRowEntries must match
    // the meaning of the codes. The first index is the row, the second the clock.
    m_work.rowState[std::size_t(r)][std::size_t(c)] =
        std::int16_t(m_clocks[std::size_t(c)].rows[std::size_t(r)]->currentIndex());
}

void Setup_Uhr_2::Combo_MiNa_Click(int c)
{
    if (m_loading)
        return;
    m_work.atMidnight[std::size_t(c)] = std::int16_t(m_clocks[std::size_t(c)].midnight->currentIndex());
    // The warning depends on the midnight and restart choices as a pair, so a pick in either box
    // checks both.
    CheckMidnightRestartSettings(c);
}

void Setup_Uhr_2::Combo_NeuSta_Click(int c)
{
    if (m_loading)
        return;
    m_work.atRestart[std::size_t(c)] = std::int16_t(m_clocks[std::size_t(c)].restart->currentIndex());
    CheckMidnightRestartSettings(c);
}

void Setup_Uhr_2::CatchUp_Click(int c, int kind)
{
    if (m_loading)
        return;
    const std::int16_t value = m_clocks[std::size_t(c)].catchUp[std::size_t(kind)]->isChecked() ? 1 : 0;
    // A reference to the array of the chosen kind; without it the value would go into a copy and
    // be lost.
    auto &target = kind == 0 ? m_work.catchUpSwitch : kind == 1 ? m_work.catchUpDimmer : m_work.catchUpTimer;
    target[std::size_t(c)] = value;
}

// Entering one of these boxes already counts as a change. The handlers for row states, midnight,
// restart and catch-up do not set m_changed themselves and rely on this.
void Setup_Uhr_2::BoxGotFocus()
{
    m_changed = true;
    hideCalendar(false);
}

void Setup_Uhr_2::CheckMidnightRestartSettings(int c)
{
    const ClockBoxes &boxes = m_clocks[std::size_t(c)];
    // Other modes have no such pair to judge, so the check ends here for them.
    if (boxes.mode->currentIndex() != ManualOnly)
        return;
    const QString warning = midnightRestartWarning(boxes.midnight->currentIndex(), boxes.restart->currentIndex());
    if (!warning.isEmpty())
        platform::showMessage(warning, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
}

void Setup_Uhr_2::Check4_Click(int r)
{
    if (m_loading)
        return;
    m_changed = true;
    hideCalendar(true);
    m_work.everyYear[std::size_t(r)] = m_rows[std::size_t(r)].everyYear->isChecked() ? 1 : 0;
}

// ---- Dates --------------------------------------------------------------------------

bool Setup_Uhr_2::calendarShown() const { return m_calendar->isVisibleTo(this); }

// Yellow marks the row the calendar was opened for; otherwise an invalid colour is passed instead.
void Setup_Uhr_2::paintDateBox(int row, bool yellow)
{
    qov::ui::paintField(m_rows[std::size_t(row)].date, yellow ? kYellow : QColor());
}

// With false the row keeps its colour. m_calendarRow stays set after hiding, so a later call can
// still find the row and take the yellow away.
void Setup_Uhr_2::hideCalendar(bool calendarRowToNormal)
{
    m_calendar->hide();
    if (calendarRowToNormal)
        paintDateBox(m_calendarRow, false);
}

void Setup_Uhr_2::Text_dat_Click(int r)
{
    m_changed = true;
    // Takes the yellow from the former row and must run before m_calendarRow is set to the new
    // one.
    paintDateBox(m_calendarRow, false);
    QLineEdit *box = m_rows[std::size_t(r)].date;
    const QPoint at = box->mapTo(this, QPoint(0, 0)) + QPoint(1300 / kTwipsPerPixel, -1000 / kTwipsPerPixel);
    // Keeps the whole calendar inside the dialog: in a dialog 800 wide, the calendar of 280 starts
    // at 520 at most. The inner max keeps the upper limit from falling below 0, which std::clamp
    // does not allow.
    const int x = std::clamp(at.x(), 0, std::max(0, width() - m_calendar->width()));
    const int y = std::clamp(at.y(), 0, std::max(0, height() - m_calendar->height()));
    m_calendar->move(x, y);
    m_calendar->show();
    m_calendar->raise();
    m_calendarRow = r;
    const QDate date = sequencerDate(m_work.date[std::size_t(r)]);
    // An empty or unreadable date opens the calendar on today; the row itself stays as it is until
    // a day is clicked.
    m_calendar->setSelectedDate(date.isValid() ? date : platform::clock().today());
    paintDateBox(r, true);
}

void Setup_Uhr_2::Kalender_DateClick(const QDate &date)
{
    // 5 March 2024 becomes "05.03.2024". The text goes both into the field and into m_work, since
    // showRows fills the field from m_work again; the row keeps its place until the next sort.
    const QString text = date.toString(QStringLiteral("dd.MM.yyyy"));
    QLineEdit *box = m_rows[std::size_t(m_calendarRow)].date;
    box->setText(text);
    m_work.date[std::size_t(m_calendarRow)] = text;
    hideCalendar(true);
    box->setFocus();
}

void Setup_Uhr_2::Command1_Click(int r)
{
    platform::MessageRequest request;
    request.title = QStringLiteral("Warnung vor dem Löschen");
    request.text = QStringLiteral("Die Schaltuhr wird aus der Sequenz gelöscht. Alle programmieren Zeiten und "
                                  "Funktionen bleiben aber in der Schaltuhr selber erhalten.\r\n\r\n"
                                  "Möchten Sie die Schaltuhr aus der Sequenz löschen?\r\n");
    request.icon = MsgIcon::Critical;
    request.buttons = MsgButtons::YesNoCancel;
    request.defaultButton = 2;
    request.helpFile = QString::fromLatin1(platform::kBoxHelpFile);
    request.helpContext = platform::kBoxHelpContext;
    if (platform::prompts().message(request) == MsgAnswer::Yes) {
        m_changed = true;
        hideCalendar(false);
        paintDateBox(r, false);
        // Clears the row in m_work only; the field shows it after the sort below has called
        // showRows.
        m_work.date[std::size_t(r)].clear();
        m_work.everyYear[std::size_t(r)] = 0;
        m_work.rowState[std::size_t(r)].fill(0);
        m_rows[std::size_t(r)].date->setFocus();
    }
    // Runs after any answer, so the rows are sorted even when the deletion was declined.
    SortSequencerDates();
}

void Setup_Uhr_2::SortButton_Click()
{
    m_changed = true;
    hideCalendar(false);
    SortSequencerDates();
}

void Setup_Uhr_2::SortSequencerDates()
{
    // m_loading covers both steps, so handlers leave m_work alone while rows move and the boxes
    // are filled from it.
    m_loading = true;
    sortSequencerRows(m_work);
    showRows();
    m_loading = false;
}

void Setup_Uhr_2::FreeArea_Click() { hideCalendar(true); }

void Setup_Uhr_2::Label3_Click() { hideCalendar(false); }

// ---- Manual clock selection ------------------------------------------------------------

void Setup_Uhr_2::UpDown_Change(int i)
{
    // There is no check of m_loading here: Form_Load calls this on purpose to fill the value box
    // and m_msa, and resets m_changed afterwards.
    m_changed = true;
    hideCalendar(false);
    const int value = m_spinners[std::size_t(i)]->value();
    m_msaBoxes[std::size_t(i)]->setText(msaValueText(value));
    (i == 0 ? m_msa.keyModule1 : i == 1 ? m_msa.keyModule2 : m_msa.feedbackModule) = value;
}

void Setup_Uhr_2::Command20_Click()
{
    hideCalendar(false);
    // Written straight into the project data, not into a working copy, so it remains when the
    // dialog is cancelled. It is set before the window opens.
    m_d.PictureIndex = 0;
    qov::ui::openRegisteredWindow(QStringLiteral("Fotos"), this);
}

// ---- Closing ----------------------------------------------------------------------

void Setup_Uhr_2::ok_button_Click()
{
    // Sorting first means confirmSequencer gets the rows in order and the user sees the same order
    // if it returns false and the dialog stays open.
    SortSequencerDates();
    if (confirmSequencer(m_d, m_work, m_msa, platform::clock().today()))
        accept();
}

void Setup_Uhr_2::abbrechen_button_Click()
{
    if (m_changed &&
        platform::beepAndAsk(QStringLiteral("Abbrechen?"), QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"),
                             MsgIcon::Question, MsgButtons::YesNoCancel, 2) != MsgAnswer::Yes)
        return;
    // Calls the base class by name. The override of reject() leads back to this method and would
    // go round in circles.
    QDialog::reject();
}

// With the calendar open, the first Escape only hides it; the next one goes on to cancel the
// dialog.
void Setup_Uhr_2::cancel_button_Click()
{
    if (calendarShown()) {
        hideCalendar(false);
        return;
    }
    abbrechen_button_Click();
}

// QDialog calls this for Escape, which would otherwise close the dialog without the question.
void Setup_Uhr_2::reject() { cancel_button_Click(); }

void Setup_Uhr_2::closeEvent(QCloseEvent *event)
{
    // The event is refused so that the window does not close by itself; if the user agrees,
    // QDialog::reject ends the dialog.
    event->ignore();
    abbrechen_button_Click();
}

// Gets presses on the dialog's bare surface and those that child widgets pass on.
void Setup_Uhr_2::mousePressEvent(QMouseEvent *event)
{
    FreeArea_Click();
    QDialog::mousePressEvent(event);
}

bool Setup_Uhr_2::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the event, so neither the widget nor the branches below see it.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        // A label passes a press it does not use on to its parent, so one press can run
        // FreeArea_Click more than once; hiding the calendar again changes nothing.
        if (m_headers.contains(watched) || qobject_cast<QGroupBox *>(watched)) {
            FreeArea_Click();
        } else {
            for (int r = 0; r < kSequencerRows; ++r) {
                // The line edit keeps the press for itself. Were it passed on to the frame, the
                // calendar would be hidden again right after opening.
                if (watched == m_rows[std::size_t(r)].date)
                    Text_dat_Click(r);
                else if (watched == m_rows[std::size_t(r)].label)
                    Label3_Click();
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        // The mode box is left out: focus alone does not count as a change there, and
        // Combo_BetrArt_Click sets the mark once the user has agreed.
        for (const ClockBoxes &boxes : m_clocks) {
            const bool isBox = watched == boxes.midnight || watched == boxes.restart ||
                               std::find(boxes.rows.begin(), boxes.rows.end(), watched) != boxes.rows.end() ||
                               std::find(boxes.catchUp.begin(), boxes.catchUp.end(), watched) != boxes.catchUp.end();
            if (isBox)
                BoxGotFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qov::timeprograms::ui
