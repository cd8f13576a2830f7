/*
 * Builds one grid of widgets and reuses it for all four pages: a page change only refills the
 * cells from the project's arrays. Widgets are numbered within the page, and handlers add the
 * page's offset to reach the project's index. Mouse and focus events of the cells arrive through
 * eventFilter, which marks the row and passes presses on times and releases on functions to their
 * handlers. A time is edited in a small panel that locks the grid and the tabs until it closes,
 * because its target cell is known only relative to the current page.
 */
#include "timeprograms/ui/timer_trepp.h"

#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "platform/prompts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <algorithm>

namespace qov::timeprograms::ui {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

constexpr int kRowTop = 62;
constexpr int kRowHeight = 28;
constexpr int kGridLeft = 156;
constexpr int kFunctionWidth = 96;
constexpr int kTimeWidth = 84;
constexpr int kGap = 2;

const QColor kYellow(255, 255, 0);
const QColor kMarkedLabel(255, 192, 192);
const QString kTimeToolTip = QStringLiteral("Zeit in Stunden, Minuten und Sekunden des Ereignisses");
const QString kEventSearch = QStringLiteral("Ereignissuche");

// Left edge of grid column c: functions at even, times at odd columns.
int columnLeft(int c)
{
    // Each column adds its width plus the gap: column 2 starts at 156 + 98 + 86 = 340, and column
    // 9, just past the last function, at 990.
    int x = kGridLeft;
    for (int i = 0; i < c; ++i)
        x += (i % 2 == 0 ? kFunctionWidth : kTimeWidth) + kGap;
    return x;
}

}  // namespace

// The order matters: the fixed size comes first because buildWindow lays out by width() and
// height(), and buildMenus must have created the paste action before setPasteEnabled touches it.
// While m_loadFinished is false, ShowTimerPage leaves the focus alone.
Timer_trepp::Timer_trepp(ProjectData &data, QWidget *parent) : QDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Timer_trepp"));
    setWindowTitle(QStringLiteral("Timer-Manager"));
    // Gives a title bar without a close button; a close request from the system still arrives in
    // closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Opening: the window's size, no paste, the project counts as changed.
    m_loadFinished = false;
    setFixedSize(15675 / kTwipsPerPixel, 9480 / kTwipsPerPixel);
    buildWindow();
    buildTimeEntry();
    buildMenus();
    setPasteEnabled(false);
    m_d.ProjectModified = 1;
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    // The first page is filled by a direct call, as the tab signal is connected only afterwards.
    ShowTimerPage(0);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int page) { ShowTimerPage(page); });
    m_loadFinished = true;
}

// ---- Building the window -----------------------------------------------------

void Timer_trepp::buildWindow()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    for (int p = 0; p < 4; ++p)
        m_tabs->addTab(timerPageCaption(p));
    m_tabs->setGeometry(8, 8, width() - 16, 28);

    m_frame = new QGroupBox(QStringLiteral("Timer"), this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(8, 40, width() - 16, height() - 48);

    // The bar lies behind the cells and shows through the gaps between them as the row marking. A
    // label paints its background colour only with autoFillBackground set.
    m_bar = new QLabel(m_frame);
    m_bar->setObjectName(QStringLiteral("Label2"));
    m_bar->setAutoFillBackground(true);
    QPalette barPalette = m_bar->palette();
    barPalette.setColor(QPalette::Window, kYellow);
    m_bar->setPalette(barPalette);
    m_bar->hide();

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() - 1);
    auto header = [&](const QString &text, const QString &toolTip, int x, int w) {
        auto *label = new QLabel(text, m_frame);
        label->setToolTip(toolTip);
        label->setFont(small);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->setGeometry(x, 18, w, 40);
        return label;
    };
    header(QStringLiteral("Bezeichnung, Verwendung"), QString(), 10, 140);
    const std::array<const char *, 9> titles = {"Startfunktion 1",    "Zeit 1", "Zwischenfunktion 2", "Zeit 2",
                                                "Zwischenfunktion 3", "Zeit 3", "Zwischenfunktion 4", "Zeit 4",
                                                "Endfunktion 5"};
    for (int c = 0; c < 9; ++c)
        header(QString::fromUtf8(titles[std::size_t(c)]), c % 2 == 1 ? kTimeToolTip : QString(), columnLeft(c),
               c % 2 == 0 ? kFunctionWidth : kTimeWidth);
    const int moreLeft = columnLeft(9) + 2;
    // Above the last function's header: the column is narrower than its name.
    QLabel *edit = header(QStringLiteral("Bearbeiten"), QString(), m_frame->width() - 78, 72);
    edit->setAlignment(Qt::AlignRight | Qt::AlignTop);

    // Cells are numbered row by row across the page, functions and times separately. With five
    // functions and four times to a row, the third function of row 2 is cell 2 * 5 + 2 = 12 and
    // its third time is cell 2 * 4 + 2 = 10.
    for (int r = 0; r < kTimerRowsPerPage; ++r) {
        Row &row = m_rows[std::size_t(r)];
        const int y = kRowTop + r * kRowHeight;
        const QString n = QString::number(r);
        row.number = new QLabel(m_frame);
        row.number->setObjectName(QStringLiteral("Tnr_") + n);
        row.number->setAlignment(Qt::AlignCenter);
        row.number->setAutoFillBackground(true);
        row.number->setFrameShape(QFrame::Panel);
        row.number->setFrameShadow(QFrame::Raised);
        row.number->setGeometry(10, y + 2, 40, kRowHeight - 6);
        row.number->installEventFilter(this);
        row.name = new qov::ui::LongTextField(m_frame);
        row.name->setObjectName(QStringLiteral("Txtbox_timerbez_") + n);
        row.name->setGeometry(54, y, kGridLeft - 58, kRowHeight - 2);
        row.name->installEventFilter(this);
        // textEdited reports typing but not setText, so filling a page does not come back here.
        // m_page is read when the installer types, not when the connection is made: row 3 on page
        // 1 writes timer 19.
        connect(row.name, &QLineEdit::textEdited, this,
                [this, r](const QString &text) { m_d.array_TimerText[m_page * kTimerRowsPerPage + r] = text; });
        for (int s = 0; s < kTimerSteps; ++s) {
            const int cell = r * kTimerSteps + s;
            QPushButton *f = qov::ui::makeButton(m_frame, QStringLiteral("Tevent_") + QString::number(cell), QString());
            f->setGeometry(columnLeft(2 * s), y, kFunctionWidth, kRowHeight - 2);
            // The filter sees the mouse release before the button does, which gives the right
            // button its popup; clicked answers the left button and the keyboard.
            f->installEventFilter(this);
            connect(f, &QPushButton::clicked, this, [this, cell] { Tevent_Click(cell); });
            row.functions[std::size_t(s)] = f;
        }
        for (int k = 0; k < kTimerTimesPerTimer; ++k) {
            const int cell = r * kTimerTimesPerTimer + k;
            QLineEdit *t = qov::ui::makeReadOnlyField(m_frame, QStringLiteral("Ttime_") + QString::number(cell));
            // The Tab key passes over the times; they take the focus from a click or from
            // closeTimeEntry.
            t->setFocusPolicy(Qt::ClickFocus);
            // A right press answers with a message only; the field's own edit
            // menu would open behind it and take the installer's next click.
            t->setContextMenuPolicy(Qt::PreventContextMenu);
            t->setToolTip(kTimeToolTip);
            t->setAlignment(Qt::AlignCenter);
            t->setFont(small);
            t->setGeometry(columnLeft(2 * k + 1), y, kTimeWidth, kRowHeight - 2);
            t->installEventFilter(this);
            row.times[std::size_t(k)] = t;
        }
        row.more = qov::ui::makeButton(m_frame, QStringLiteral("Command5_") + n, QStringLiteral("..."));
        row.more->setGeometry(moreLeft, y, 32, kRowHeight - 2);
        connect(row.more, &QPushButton::clicked, this, [this, r] { Command5_Click(r); });
    }

    const int below = kRowTop + kTimerRowsPerPage * kRowHeight + 6;
    auto *hint = new QLabel(QStringLiteral("Damit eine Funktion ausgeführt wird, muss unmittelbar rechts davon "
                                           "unbedingt eine Zeit konfiguriert werden!"),
                            m_frame);
    hint->setObjectName(QStringLiteral("Label1"));
    hint->setGeometry(10, below, m_frame->width() - 200, 24);
    QPushButton *close = qov::ui::makeButton(m_frame, QStringLiteral("OK"), QStringLiteral("&Schliessen"));
    close->setGeometry(m_frame->width() - 160, below + 10, 144, 32);
    connect(close, &QPushButton::clicked, this, [this] { OK_Click(); });

    // Takes the focus after a tab change; lies outside the visible area.
    m_dummy = qov::ui::makeButton(this, QStringLiteral("Button_Dummy"), QStringLiteral("Dummy"));
    m_dummy->setGeometry(width() + 100, 8, 60, 24);
}

void Timer_trepp::buildTimeEntry()
{
    // The panel is a child of the dialog, not of m_frame, so it stays usable while Ttime_MouseDown
    // disables the frame.
    m_entry = new QGroupBox(QStringLiteral("Zeiteingabe"), this);
    m_entry->setObjectName(QStringLiteral("Frame2"));
    m_entry->setAutoFillBackground(true);
    m_entry->resize(330, 132);
    const std::array<std::array<const char *, 4>, 4> parts = {{
        {"TextBox_Std", "UpDown_Std", "Stunde", "Stunden wählen"},
        {"TextBox_Min", "UpDown_Min", "Minute", "Minuten wählen"},
        {"TextBox_Sek", "UpDown_Sek", "Sekunde", "Sekunden wählen"},
        {"TextBox_ms", "UpDown_ms", "1/10 Sek", "1/10-Sekunden wählen"},
    }};
    // The largest time that can be entered is 23 hours, 59 minutes, 59 seconds and 9 tenths.
    const std::array<int, 4> maxima = {23, 59, 59, 9};
    for (int i = 0; i < 4; ++i) {
        const auto &p = parts[std::size_t(i)];
        const int x = 10 + i * 80;
        auto *label = new QLabel(QString::fromUtf8(p[2]), m_entry);
        label->setGeometry(x, 22, 76, 18);
        QLineEdit *box = qov::ui::makeReadOnlyField(m_entry, QString::fromLatin1(p[0]));
        box->setAlignment(Qt::AlignCenter);
        box->setToolTip(QString::fromUtf8(p[3]));
        box->setGeometry(x, 42, 44, 26);
        auto *spinner = new QSpinBox(m_entry);
        spinner->setObjectName(QString::fromLatin1(p[1]));
        spinner->setToolTip(QString::fromUtf8(p[3]));
        spinner->setRange(0, maxima[std::size_t(i)]);
        spinner->setWrapping(false);
        spinner->setGeometry(x + 46, 42, 22, 26);
        // Only the spinner's arrows stay visible; the read-only box to its left shows the value.
        if (auto *own = spinner->findChild<QLineEdit *>())
            own->hide();
        connect(spinner, &QSpinBox::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
        // A spinner starts at 0 and sends no valueChanged when it is set to the value it already
        // has, so the first 0 has to be written by hand.
        box->setText(QStringLiteral("0"));
        m_entryBoxes[std::size_t(i)] = box;
        m_spinners[std::size_t(i)] = spinner;
    }
    QPushButton *ok = qov::ui::makeButton(m_entry, QStringLiteral("Command1"), QStringLiteral("OK"));
    ok->setGeometry(10, 88, 90, 30);
    connect(ok, &QPushButton::clicked, this, [this] { Command1_Click(); });
    QPushButton *cancel = qov::ui::makeButton(m_entry, QStringLiteral("Command2"), QStringLiteral("Abbrechen"));
    cancel->setGeometry(106, 88, 100, 30);
    connect(cancel, &QPushButton::clicked, this, [this] { Command2_Click(); });
    QPushButton *zero = qov::ui::makeButton(m_entry, QStringLiteral("Command3"), QStringLiteral("Auf 0 setzen"));
    zero->setGeometry(212, 88, 108, 30);
    connect(zero, &QPushButton::clicked, this, [this] { Command3_Click(); });
    m_entry->hide();
}

void Timer_trepp::buildMenus()
{
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("mnuCommand5"));
    // A QMenu hides the tooltips of its actions by default; without this nobody would see why the
    // event search is greyed.
    m_rowMenu->setToolTipsVisible(true);
    QAction *search = m_rowMenu->addAction(kEventSearch, this, [this] { mnuEreignissuche_Click(); });
    search->setObjectName(QStringLiteral("mnuEreignissuche"));
    // Asked once, while the window is built: a search window registered later does not enable the
    // entry in an open Timer-Manager.
    if (!qov::ui::registeredWindow(QStringLiteral("Backref"))) {
        search->setEnabled(false);
        search->setToolTip(qov::ui::notAvailableToolTip(kEventSearch));
    }
    m_rowMenu->addSeparator();
    m_rowMenu->addAction(QStringLiteral("Ganze Zeile löschen"), this, [this] { mnuZeileLoeschen_Click(); })
        ->setObjectName(QStringLiteral("mnuZeileLoeschen"));

    m_functionMenu = new QMenu(this);
    m_functionMenu->setObjectName(QStringLiteral("KontextMenu"));
    m_functionMenu->addAction(QStringLiteral("Auschneiden"), this, [this] { mnuAusschneiden_Click(); })
        ->setObjectName(QStringLiteral("mnuAusschneiden"));
    m_functionMenu->addAction(QStringLiteral("Kopieren"), this, [this] { mnuKopieren_Click(); })
        ->setObjectName(QStringLiteral("mnuKopieren"));
    m_paste = m_functionMenu->addAction(QStringLiteral("Einfügen"), this, [this] { mnuEinfuegen_Click(); });
    m_paste->setObjectName(QStringLiteral("mnuEinfuegen"));
    m_functionMenu->addAction(QStringLiteral("Löschen"), this, [this] { mnuLoeschen_Click(); })
        ->setObjectName(QStringLiteral("mnuLoeschen"));
}

QLineEdit *Timer_trepp::timeCell(int cell) const
{
    // Reverses the cell numbering of buildWindow: with four times to a row, cell 10 is row 2, time
    // 2. The cell must lie on the page, as the index is not checked here.
    return m_rows[std::size_t(cell / kTimerTimesPerTimer)].times[std::size_t(cell % kTimerTimesPerTimer)];
}

QPushButton *Timer_trepp::functionCell(int cell) const
{
    return m_rows[std::size_t(cell / kTimerSteps)].functions[std::size_t(cell % kTimerSteps)];
}

// ---- Pages ----------------------------------------------------------------------

void Timer_trepp::ShowTimerPage(int page)
{
    // m_page is set before anything is filled, since RefreshTimerPage and the edit handlers
    // compute their indexes from it. A page outside 0 to 3 becomes the nearest valid one.
    m_page = std::clamp(page, 0, 3);
    m_frame->setTitle(timerPageCaption(m_page));
    for (int r = 0; r < kTimerRowsPerPage; ++r) {
        Row &row = m_rows[std::size_t(r)];
        // Row 5 on page 2 is timer 2 * 16 + 5 = 37.
        const int timer = m_page * kTimerRowsPerPage + r;
        {
            // Filling the field from the project must not look like an edit by the installer.
            const QSignalBlocker block(row.name);
            row.name->setWholeText(m_d.array_TimerText[timer]);
        }
        for (int k = 0; k < kTimerTimesPerTimer; ++k) {
            row.times[std::size_t(k)]->setText(shownTimerTime(m_d.array_TimerTimes[timerTimeIndex(timer, k)]));
            // setText leaves the cursor at the end, which would scroll a text wider than the cell
            // so that its beginning is hidden.
            row.times[std::size_t(k)]->setCursorPosition(0);
        }
        row.number->setText(timerLabel(timer));
    }
    RefreshTimerPage();
    // Takes the yellow off all rows; together with hiding the bar, the new page starts without a
    // marked row.
    for (Row &row : m_rows) {
        qov::ui::paintField(row.name);
        for (QLineEdit *t : row.times)
            qov::ui::paintField(t);
    }
    m_bar->hide();
    // A name or time that receives the focus marks its row through eventFilter. The dummy button
    // is not watched there, so parking the focus on it keeps the page unmarked.
    if (m_loadFinished)
        m_dummy->setFocus();
}

// Updates only what depends on the functions: the cell captions, and the bold type and label
// colour of rows with at least one non-empty caption. Names and times are left as they are, so it
// can run after each change of actions without a full ShowTimerPage.
void Timer_trepp::RefreshTimerPage()
{
    for (int r = 0; r < kTimerRowsPerPage; ++r) {
        Row &row = m_rows[std::size_t(r)];
        bool marked = false;
        for (int s = 0; s < kTimerSteps; ++s) {
            const QString letters =
                timerEventSummary(m_d, timerEventIndex(m_page * kTimerRowsPerPage + r, s));
            row.functions[std::size_t(s)]->setText(letters);
            marked = marked || !letters.isEmpty();
        }
        for (QWidget *w : {static_cast<QWidget *>(row.name), static_cast<QWidget *>(row.number)}) {
            QFont f = w->font();
            f.setBold(marked);
            w->setFont(f);
        }
        QPalette p = row.number->palette();
        // The unmarked colour is set explicitly, because the label keeps its old palette when the
        // last function of a row is removed.
        p.setColor(QPalette::Window, marked ? kMarkedLabel : palette().color(QPalette::Button));
        row.number->setPalette(p);
    }
}

// Takes a row of the page, not a timer number, and repaints all rows, so at most one is yellow at
// a time.
void Timer_trepp::HighlightTimerRow(int row)
{
    for (int r = 0; r < kTimerRowsPerPage; ++r) {
        Row &line = m_rows[std::size_t(r)];
        qov::ui::paintField(line.name, r == row ? kYellow : QColor());
        for (QLineEdit *t : line.times)
            qov::ui::paintField(t, r == row ? kYellow : QColor());
    }
    // Starts one pixel above the cells: for row 2 at 62 + 56 - 1 = 117.
    m_bar->setGeometry(4, kRowTop + row * kRowHeight - 1, m_frame->width() - 8, kRowHeight);
    // Puts the bar beneath its siblings; on top it would cover the row's cells and catch their
    // clicks.
    m_bar->lower();
    m_bar->show();
}

// ---- Functions ---------------------------------------------------------------------

void Timer_trepp::Tevent_Click(int cell)
{
    // Opens the action editor for one function. The cell is described through fields of the
    // project, as the open call gets only the window's name and the parent, so these fields must
    // be set before it. The button stays disabled during the call, so it cannot be triggered a
    // second time.
    QPushButton *button = functionCell(cell);
    button->setEnabled(false);
    // Cell 7 on page 2 gives 2 * 16 * 5 + 7 = 167; the last cell of the last page gives 319, well
    // within 16 bits.
    const int event = m_page * kTimerRowsPerPage * kTimerSteps + cell;
    m_d.CurrentTimerEvent = std::int16_t(event);
    m_d.ActionEditorCaption = timerEditorCaption(m_d, event);
    HighlightTimerRow(cell / kTimerSteps);
    m_d.EventSourceKind = QStringLiteral("timer");
    qov::ui::openRegisteredWindow(QStringLiteral("Actmask_universal"), this);
    // The actions may have changed by the time the call returns, so captions and marks are read
    // again.
    RefreshTimerPage();
    // A disabled button cannot keep the focus, so the row's name takes it, which also keeps the
    // marking on this row.
    m_rows[std::size_t(cell / kTimerSteps)].name->setFocus();
    button->setEnabled(true);
}

void Timer_trepp::Tevent_MouseUp(int cell, Qt::MouseButton button, const QPoint &globalPos)
{
    // popup() returns at once and the chosen command runs later, so the cell is remembered here.
    // It is counted over all pages, as the copy, cut, paste and delete commands expect.
    m_selectedCell = m_page * kTimerRowsPerPage * kTimerSteps + cell;
    HighlightTimerRow(cell / kTimerSteps);
    if (button == Qt::RightButton)
        m_functionMenu->popup(globalPos);
}

void Timer_trepp::setPasteEnabled(bool enabled)
{
    // The flag answers pasteEnabled() and the action drives the menu; both change only here so
    // that they stay in step.
    m_pasteEnabled = enabled;
    m_paste->setEnabled(enabled);
}

void Timer_trepp::mnuKopieren_Click()
{
    // The clipboard belongs to this window and ends with it. Copying an empty function also
    // enables paste.
    m_clipboard = sourceActions(m_d, ActionFamily::Timer, m_selectedCell);
    RefreshTimerPage();
    setPasteEnabled(true);
}

void Timer_trepp::mnuAusschneiden_Click()
{
    // The actions must be read before they are cleared, or the clipboard would receive the emptied
    // function.
    m_clipboard = sourceActions(m_d, ActionFamily::Timer, m_selectedCell);
    clearSourceActions(m_d, ActionFamily::Timer, m_selectedCell);
    RefreshTimerPage();
    setPasteEnabled(true);
}

void Timer_trepp::mnuEinfuegen_Click()
{
    // The clipboard is kept, so the same actions can be pasted into several functions.
    setSourceActions(m_d, ActionFamily::Timer, m_selectedCell, m_clipboard);
    RefreshTimerPage();
}

void Timer_trepp::mnuLoeschen_Click()
{
    // Any answer other than Yes, including closing the question, leaves the project untouched.
    if (platform::showMessage(
            QStringLiteral("Alle Funktionen löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Löschen"), 3) != MsgAnswer::Yes)
        return;
    clearSourceActions(m_d, ActionFamily::Timer, m_selectedCell);
    RefreshTimerPage();
    // Paste stays off until the next copy or cut; the clipboard itself is not emptied.
    setPasteEnabled(false);
}

// ---- Times ---------------------------------------------------------------------------

bool Timer_trepp::timeEntryOpen() const { return m_entry->isVisibleTo(this); }

// Opens the time panel for a cell of the page. Nothing is written to the project here;
// Command1_Click does that, and the other ways out go through closeTimeEntry alone.
void Timer_trepp::Ttime_MouseDown(int cell, Qt::MouseButton button)
{
    // The open entry belongs to the cell that opened it.
    if (timeEntryOpen() || cell < 0 || cell >= kTimerRowsPerPage * kTimerTimesPerTimer)
        return;
    if (button == Qt::RightButton) {
        platform::showMessage(QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."),
                              MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
        return;
    }
    HighlightTimerRow(cell / kTimerTimesPerTimer);
    // Counts times of the current page here, not functions; Tevent_MouseUp sets the value anew
    // before the function menu opens.
    m_selectedCell = cell;
    m_entryCell = cell;
    QLineEdit *t = timeCell(cell);
    // The cell's position is relative to the frame and the panel's to the dialog, so the frame's
    // position is added. The clamps below keep the panel inside the window for cells near an edge.
    const QPoint at = t->pos() + m_frame->pos() + QPoint(-1000 / kTwipsPerPixel, 500 / kTwipsPerPixel);
    m_entry->move(std::clamp(at.x(), 0, width() - m_entry->width()),
                  std::clamp(at.y(), 0, height() - m_entry->height()));
    m_entry->show();
    m_entry->raise();
    // While the panel is open the page must not change: m_entryCell is relative to the page, and
    // after a tab change OK would write to another timer.
    m_frame->setEnabled(false);
    m_tabs->setEnabled(false);
    // A text that cannot be parsed opens the panel with a default TimerTime instead of failing.
    const TimerTime time = ParseTimerTime(t->text()).value_or(TimerTime{});
    const std::array<int, 4> values = {time.hours, time.minutes, time.seconds, time.tenths};
    // All four are set because the spinners still hold the values of the last cell edited. Each
    // spinner limits the value to its own range.
    for (int i = 0; i < 4; ++i)
        m_spinners[std::size_t(i)]->setValue(values[std::size_t(i)]);
}

// Common end of the time entry for OK and cancel. The frame has to be enabled before the cell can
// take the focus, and m_entryCell is reset last because the focus call still needs it.
void Timer_trepp::closeTimeEntry()
{
    m_entry->hide();
    m_frame->setEnabled(true);
    m_tabs->setEnabled(true);
    if (m_entryCell >= 0)
        timeCell(m_entryCell)->setFocus();
    m_entryCell = -1;
}

void Timer_trepp::Command1_Click()
{
    // Without an open cell there is no target, so OK only restores the window's normal state.
    if (m_entryCell < 0 || m_entryCell >= kTimerRowsPerPage * kTimerTimesPerTimer) {
        closeTimeEntry();
        return;
    }
    const TimerTime time{m_spinners[0]->value(), m_spinners[1]->value(), m_spinners[2]->value(),
                         m_spinners[3]->value()};
    // Cell and project receive the same text, so the page need not be filled again.
    const QString text = storedTimerTime(time);
    timeCell(m_entryCell)->setText(text);
    // Cell 10 on page 1 is entry 1 * 16 * 4 + 10 = 74. This has to happen before closeTimeEntry
    // sets m_entryCell to -1.
    m_d.array_TimerTimes[m_page * kTimerRowsPerPage * kTimerTimesPerTimer + m_entryCell] = text;
    closeTimeEntry();
}

// The spinners were never written to the project, so cancelling only has to close the panel.
void Timer_trepp::Command2_Click() { closeTimeEntry(); }

void Timer_trepp::Command3_Click()
{
    // Changes the panel only; the zeros reach the project when OK is pressed.
    for (QSpinBox *spinner : m_spinners)
        spinner->setValue(0);
}

// ---- Rows -------------------------------------------------------------------------------

void Timer_trepp::Command5_Click(int row)
{
    HighlightTimerRow(row);
    // The menu's commands run after this method has returned, so both numbers are kept: the timer
    // counted over all pages for the event search, the row of the page for deleting and for the
    // focus.
    m_menuTimer = m_page * kTimerRowsPerPage + row;
    m_menuRow = row;
    QPushButton *more = m_rows[std::size_t(row)].more;
    // Opens the menu at the lower left corner of the row's button.
    m_rowMenu->popup(more->mapToGlobal(QPoint(0, more->height())));
}

void Timer_trepp::mnuEreignissuche_Click() { qov::ui::openEventSearch(this, 3, m_menuTimer); }

void Timer_trepp::mnuZeileLoeschen_Click()
{
    if (platform::showMessage(
            QStringLiteral("Ganze Zeile löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Löschen"), 3) != MsgAnswer::Yes)
        return;
    deleteTimer(m_d, m_page * kTimerRowsPerPage + m_menuRow);
    // Deleting affects more than the function captions, so the whole page is read again, not just
    // RefreshTimerPage.
    ShowTimerPage(m_page);
    // ShowTimerPage has removed the marking and moved the focus to the dummy button; focusing the
    // name marks the row again through eventFilter.
    m_rows[std::size_t(m_menuRow)].name->setFocus();
}

// ---- Events and closing ------------------------------------------------------------------

void Timer_trepp::OK_Click() { accept(); }

// Escape does not close the window: only "&Schliessen" does.
void Timer_trepp::reject() {}

void Timer_trepp::closeEvent(QCloseEvent *event)
{
    // QDialog's own handler would call reject(), which does nothing here, and the window would
    // stay open. The request is therefore turned into the same accept() as the close button.
    event->ignore();
    OK_Click();
}

// Finds the row and cell by comparing the watched widget with the stored pointers. Returning true
// swallows the event; presses on a time end that way, while names, numbers and function buttons
// still get theirs.
bool Timer_trepp::eventFilter(QObject *watched, QEvent *event)
{
    // While the time entry greys the grid, its cells take no click.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const QEvent::Type type = event->type();
    for (int r = 0; r < kTimerRowsPerPage; ++r) {
        const Row &row = m_rows[std::size_t(r)];
        if ((watched == row.name && (type == QEvent::FocusIn || type == QEvent::MouseButtonPress)) ||
            (watched == row.number && type == QEvent::MouseButtonPress)) {
            HighlightTimerRow(r);
            continue;
        }
        for (int k = 0; k < kTimerTimesPerTimer; ++k) {
            if (watched != row.times[std::size_t(k)])
                continue;
            if (type == QEvent::FocusIn)
                HighlightTimerRow(r);
            if (type == QEvent::MouseButtonPress) {
                Ttime_MouseDown(r * kTimerTimesPerTimer + k, static_cast<QMouseEvent *>(event)->button());
                // The field must not handle the press itself, as the click means opening the
                // panel, not placing a cursor.
                return true;
            }
        }
        for (int s = 0; s < kTimerSteps; ++s) {
            // The release is not swallowed, or the button would never send clicked. A left click
            // therefore runs Tevent_MouseUp first and Tevent_Click after it.
            if (watched == row.functions[std::size_t(s)] && type == QEvent::MouseButtonRelease) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                Tevent_MouseUp(r * kTimerSteps + s, mouse->button(), mouse->globalPosition().toPoint());
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qov::timeprograms::ui
