/*
 * Runs a dialog that shows one page of clock entries at a time as a fixed set of row widgets.
 * Descriptions, times, ticks and clock names travel from a working copy into the widgets and back
 * when the page changes, and reach the project on closing; actions are read from and written to
 * the project directly. The row on screen is mapped to its entry through the shown bank and day,
 * so these two change only after the old page has been saved. Child windows get their input
 * through project fields set just before they open. A flag remembers whether the sequencer should
 * still be offered on closing.
 */
#include "timeprograms/ui/uhr.h"

#include "core/textroutines.h"
#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "platform/prompts.h"
#include "timeprograms/ui/setup_uhr_2.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>

namespace qov::timeprograms::ui {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

// With 16 rows the frame is 50 + 16 * 28 + 10 = 508 high, so the bottom buttons start at 104 + 508
// + 12 = 624 and end at 658, inside the 672 of the window. A change to one of these values has to
// keep that sum below kHeight, because the size is fixed.
constexpr int kWidth = 900;
constexpr int kHeight = 672;
constexpr int kFrameTop = 104;
constexpr int kRowTop = 50;
constexpr int kRowHeight = 28;

const QColor kYellow(255, 255, 0);
const QColor kMarkedLabel(255, 192, 192);

const QString kZeitToolTip = QStringLiteral("Eingabe der Schaltzeit");
const QString kFunktionToolTip = QStringLiteral("Eingabe der Funktionen");
// Both names are keys for the window registry: they decide at build time whether the row buttons
// can be used, and later which window is opened.
const QString kActionEditor = QStringLiteral("Actmask_universal");
const QString kTimeDialog = QStringLiteral("Uhr_Astro");

// Captions occupy y 22 to 44 inside the frame, just above the first row at kRowTop; the parent
// owns the label. The x and width passed in have to match the columns laid out in buildRow.
QLabel *header(QWidget *parent, const QString &name, const QString &text, const QString &toolTip, int x, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setToolTip(toolTip);
    label->setGeometry(x, 22, width, 22);
    return label;
}

}  // namespace

Uhr::Uhr(ProjectData &data, QWidget *parent) : QDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Uhr"));
    // The title bar is requested without a system menu or close button, but a close request can
    // still arrive and is handled in closeEvent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);
    // The order matters: Form_Load fills the rows and switches the paste entries, so the widgets
    // and both menus have to exist before it runs.
    buildWindow();
    buildMenus();
    Form_Load();
}

// ---- Building the window -----------------------------------------------------

void Uhr::buildWindow()
{
    // The tab strips are filled here without a handler. Adding the first tab already changes the
    // current index, and SwitchClockPage would then read rows that do not exist yet; Form_Load
    // connects the strips at its end.
    m_clockTabs = new QTabBar(this);
    m_clockTabs->setObjectName(QStringLiteral("TabStrip1"));
    m_clockTabs->setDrawBase(false);
    for (int c = 0; c < 4; ++c)
        m_clockTabs->addTab(clockCaption(c));
    m_clockTabs->setGeometry(8, 8, kWidth - 16, 28);

    m_name = new qov::ui::LongTextField(this);
    m_name->setObjectName(QStringLiteral("Uhrname"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_name->setGeometry(16, 42, 420, 26);
    // textEdited fires for typing only, not for text set by the program, which is why
    // setClockNameField calls clockNameChanged itself.
    connect(m_name, &QLineEdit::textEdited, this, [this] { clockNameChanged(); });

    m_dayTabs = new QTabBar(this);
    m_dayTabs->setObjectName(QStringLiteral("TabStrip2"));
    for (int d = 0; d < kClockWeekdays; ++d)
        m_dayTabs->addTab(weekdayName(d));
    m_dayTabs->setGeometry(16, 74, kWidth - 32, 28);

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(8, kFrameTop, kWidth - 16, kRowTop + kClockRows * kRowHeight + 10);

    // The highlight bar is one label moved behind whichever row is marked. It is created before
    // the row widgets and lowered again in highlightRow, so it cannot cover them.
    m_bar = new QLabel(m_frame);
    m_bar->setObjectName(QStringLiteral("Label2"));
    m_bar->setAutoFillBackground(true);
    QPalette barPalette = m_bar->palette();
    barPalette.setColor(QPalette::Window, kYellow);
    m_bar->setPalette(barPalette);
    m_bar->hide();

    header(m_frame, QStringLiteral("Header_Bezeichnung"), QStringLiteral("Bezeichnung, Verwendung"),
           QStringLiteral("Bezeichung der Aufgabe, z. B. 'Weck-Szene' oder 'Aussenlicht'"), 60, 320);
    header(m_frame, QStringLiteral("Header_Schaltzeit"), QStringLiteral("Schaltzeit (nur Info)"),
           QStringLiteral("Anzeige der Schaltzeit"), 392, 150);
    header(m_frame, QStringLiteral("Header_Zeit"), QStringLiteral("Zeit"), kZeitToolTip, 552, 56);
    header(m_frame, QStringLiteral("Header_Funktion"), QStringLiteral("Funktion"), kFunktionToolTip, 616, 96);
    header(m_frame, QStringLiteral("Header_Aktiviert"), QStringLiteral("Aktiviert"),
           QStringLiteral("Wenn aktiv, wird Funktion ausgeführt"), 720, 70);
    header(m_frame, QStringLiteral("Header_Bearbeiten"), QStringLiteral("Bearbeiten"),
           QStringLiteral("Diverse Editierfunktionen"), 796, 76);

    // Looked up before the rows are built, because buildRow picks the tooltips by these flags and
    // applyEnablingRule later keeps the buttons grey where no window is registered.
    m_zeitAvailable = bool(qov::ui::registeredWindow(kTimeDialog));
    m_editorAvailable = bool(qov::ui::registeredWindow(kActionEditor));
    for (int r = 0; r < kClockRows; ++r)
        buildRow(m_frame, r);

    const int bottom = kFrameTop + m_frame->height() + 12;
    QPushButton *foto = qov::ui::makeButton(this, QStringLiteral("Foto_button"), QString());
    foto->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    foto->setToolTip(QStringLiteral("Ansicht der Baugruppen"));
    foto->setGeometry(16, bottom, 40, 34);
    if (qov::ui::windowAvailableFor(foto, QStringLiteral("Fotos"), foto->toolTip()))
        connect(foto, &QPushButton::clicked, this, [this] { Foto_Click(); });

    QPushButton *sequencer =
        qov::ui::makeButton(this, QStringLiteral("Sequenzer_button"), QStringLiteral("Schaltuhr-Sequenzer"));
    sequencer->setToolTip(QStringLiteral("Die Schaltuhren nach Datum in eine Reihenfolge bringen und manuelle "
                                         "Bedienung zulassen oder sperren"));
    sequencer->setGeometry(kWidth - 360, bottom, 190, 34);
    connect(sequencer, &QPushButton::clicked, this, [this] { Sequenzer_Click(); });

    QPushButton *close = qov::ui::makeButton(this, QStringLiteral("Schliessen_button"), QStringLiteral("&Schliessen"));
    close->setToolTip(QStringLiteral("Fenster schliessen"));
    close->setGeometry(kWidth - 160, bottom, 144, 34);
    connect(close, &QPushButton::clicked, this, [this] { Schliessen_Click(); });

    // The row commands' own buttons lie beyond the right edge: the row
    // menu is the way to them.
    const std::array<std::pair<const char *, void (Uhr::*)()>, 9> hidden = {{
        {"Cut", &Uhr::Cut_Click},
        {"Copy", &Uhr::Copy_Click},
        {"Paste", &Uhr::Paste_Click},
        {"Delete", &Uhr::Delete_Click},
        {"Sortieren", &Uhr::Sortieren_Click},
        {"Cut_day", &Uhr::Cut_day_Click},
        {"Copy_day", &Uhr::Copy_day_Click},
        {"Paste_day", &Uhr::Paste_day_Click},
        {"Delete_day", &Uhr::Delete_day_Click},
    }};
    int y = 8;
    // Each button sits at x = kWidth + 100 = 1000, outside the fixed width of 900, and takes no
    // focus, so tabbing does not reach it.
    for (const auto &[name, handler] : hidden) {
        QPushButton *b = qov::ui::makeButton(this, QString::fromLatin1(name), QString::fromLatin1(name));
        b->setGeometry(kWidth + 100, y, 80, 24);
        b->setFocusPolicy(Qt::NoFocus);
        y += 28;
        // The init capture copies the member pointer into the lambda; the loop's binding is gone
        // by the time the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
    }
}

// Creates the widgets of row r and ties them to it: the lambdas capture r by value, and the object
// names end in the same number. Row 3, for example, starts at y = 50 + 3 * 28 = 134. The focus and
// mouse handling of a row depends on the event filters installed here, since eventFilter compares
// the watched object with these pointers.
void Uhr::buildRow(QGroupBox *frame, int r)
{
    Row &row = m_rows[std::size_t(r)];
    const int y = kRowTop + r * kRowHeight;
    const QString n = QString::number(r);

    row.label = new QLabel(frame);
    row.label->setObjectName(QStringLiteral("Label1_") + n);
    row.label->setAlignment(Qt::AlignCenter);
    row.label->setAutoFillBackground(true);
    row.label->setFrameShape(QFrame::Panel);
    row.label->setFrameShadow(QFrame::Raised);
    row.label->setGeometry(12, y + 2, 42, kRowHeight - 6);
    row.label->installEventFilter(this);

    row.text = new QLineEdit(frame);
    row.text->setObjectName(QStringLiteral("Schaltzweck_txt_") + n);
    row.text->setMaxLength(50);
    row.text->setToolTip(QStringLiteral("Bezeichung der Aufgabe, z. B. 'Weck-Szene' oder 'Aussenlicht'"));
    row.text->setGeometry(60, y, 326, kRowHeight - 2);
    row.text->installEventFilter(this);
    // Only typing arrives here; texts set by the program clear the flag in setRowText.
    connect(row.text, &QLineEdit::textEdited, this, [this] { m_sequencerChecked = false; });

    row.time = qov::ui::makeReadOnlyField(frame, QStringLiteral("Schaltzeit_txt_") + n);
    row.time->setToolTip(QStringLiteral("Anzeige der Schaltzeit"));
    row.time->setFocusPolicy(Qt::NoFocus);
    qov::ui::paintField(row.time, QColor(224, 224, 224));
    row.time->setGeometry(392, y, 154, kRowHeight - 2);

    row.zeit = qov::ui::makeButton(frame, QStringLiteral("Zeitsetz_") + n, QStringLiteral("Zeit"));
    row.zeit->setToolTip(m_zeitAvailable ? kZeitToolTip : qov::ui::notAvailableToolTip(kZeitToolTip));
    row.zeit->setGeometry(552, y, 58, kRowHeight - 2);
    row.zeit->installEventFilter(this);
    connect(row.zeit, &QPushButton::clicked, this, [this, r] { Zeitsetz_Click(r); });

    row.funktion = qov::ui::makeButton(frame, QStringLiteral("Funktion_") + n, QString());
    row.funktion->setToolTip(m_editorAvailable ? kFunktionToolTip : qov::ui::notAvailableToolTip(kFunktionToolTip));
    row.funktion->setGeometry(616, y, 96, kRowHeight - 2);
    row.funktion->installEventFilter(this);
    connect(row.funktion, &QPushButton::clicked, this, [this, r] { Funktion_Click(r); });

    row.check = new QCheckBox(frame);
    row.check->setObjectName(QStringLiteral("Check1_") + n);
    row.check->setGeometry(746, y + 3, 20, 20);
    // clicked is not emitted by setChecked, so setRowBox has to call Check1_Click by hand.
    connect(row.check, &QCheckBox::clicked, this, [this, r] { Check1_Click(r); });

    row.more = qov::ui::makeButton(frame, QStringLiteral("Command40_") + n, QStringLiteral("..."));
    row.more->setGeometry(812, y, 40, kRowHeight - 2);
    row.more->installEventFilter(this);
    connect(row.more, &QPushButton::clicked, this, [this, r] { Command40_Click(r); });
}

void Uhr::buildMenus()
{
    m_rowMenu = new QMenu(this);
    m_rowMenu->setObjectName(QStringLiteral("mnuCommand40"));
    // Wraps each handler in runRowMenuEntry, so that the paste state is brought up to date after
    // the command. The lambda holds its own copies of command and handler because rowEntry has
    // long returned when the entry is chosen.
    auto rowEntry = [this](const char *name, const QString &text, ClockRowCommand command, void (Uhr::*handler)()) {
        QAction *a = m_rowMenu->addAction(text, this, [this, command, handler] { runRowMenuEntry(command, handler); });
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    rowEntry("mnuCut", QStringLiteral("Zeile ausschneiden"), ClockRowCommand::CutRow, &Uhr::Cut_Click);
    rowEntry("mnuCopy", QStringLiteral("Zeile kopieren"), ClockRowCommand::CopyRow, &Uhr::Copy_Click);
    m_pasteRow = rowEntry("mnuPaste", QStringLiteral("Zeile einfügen"), ClockRowCommand::PasteRow, &Uhr::Paste_Click);
    rowEntry("mnuDelete", QStringLiteral("Zeile löschen"), ClockRowCommand::DeleteRow, &Uhr::Delete_Click);
    m_rowMenu->addSeparator();
    rowEntry("mnuSort", QStringLiteral("Zeilen sortieren"), ClockRowCommand::SortRows, &Uhr::Sortieren_Click);
    m_rowMenu->addSeparator();
    rowEntry("mnuCut_day", QStringLiteral("Ganzer Tag ausschneiden"), ClockRowCommand::CutDay, &Uhr::Cut_day_Click);
    rowEntry("mnuCopy_day", QStringLiteral("Ganzer Tag kopieren"), ClockRowCommand::CopyDay, &Uhr::Copy_day_Click);
    m_pasteDay =
        rowEntry("mnuPaste_day", QStringLiteral("Ganzer Tag einfügen"), ClockRowCommand::PasteDay, &Uhr::Paste_day_Click);
    rowEntry("mnuDelete_day", QStringLiteral("Ganzer Tag löschen"), ClockRowCommand::DeleteDay, &Uhr::Delete_day_Click);

    m_functionMenu = new QMenu(this);
    m_functionMenu->setObjectName(QStringLiteral("KontextMenu"));
    // These entries act on CurrentClockEntry and m_currentRow, which Funktion_MouseUp sets before
    // it opens the menu.
    m_functionMenu->addAction(QStringLiteral("Ausschneiden"), this, [this] { mnuAusschneiden_Click(); })
        ->setObjectName(QStringLiteral("mnuAusschneiden"));
    m_functionMenu->addAction(QStringLiteral("Kopieren"), this, [this] { mnuKopieren_Click(); })
        ->setObjectName(QStringLiteral("mnuKopieren"));
    m_pasteFunction = m_functionMenu->addAction(QStringLiteral("Einfügen"), this, [this] { mnuEinfuegen_Click(); });
    m_pasteFunction->setObjectName(QStringLiteral("mnuEinfuegen"));
    m_functionMenu->addAction(QStringLiteral("Löschen"), this, [this] { mnuLoeschen_Click(); })
        ->setObjectName(QStringLiteral("mnuLoeschen"));
}

// ---- Opening and pages ---------------------------------------------------------

void Uhr::Form_Load()
{
    m_d.ProjectModified = 1;
    setWindowTitle(QStringLiteral("Schaltuhren"));
    m_frame->setTitle(QStringLiteral("Schaltzeiten und Funktionen"));
    // entryOfRow computes with these two, so they have to be set before the rows are filled below.
    m_shownBank = 0;
    m_shownDay = 0;
    m_work = loadClockWork(m_d);
    m_paste = ClockPasteState{};
    syncPasteEntries();
    {
        const QSignalBlocker clocks(m_clockTabs);
        const QSignalBlocker days(m_dayTabs);
        m_clockTabs->setCurrentIndex(0);
        m_dayTabs->setCurrentIndex(0);
    }
    for (int r = 0; r < kClockRows; ++r) {
        const auto e = std::size_t(entryOfRow(r));
        setRowValues(r, ClockRowValues{m_work.text[e], m_work.time[e], enabledFromText(m_work.enabled[e])});
        // Needed besides setRowValues: a box that already has the wanted state makes setRowBox
        // return early. A new box is unticked, so a disabled entry would otherwise leave its
        // fields editable.
        applyEnablingRule(r);
    }
    setClockNameField(m_work.names[0]);
    refreshSummaries();
    // Ticking boxes during the fill ran Check1_Click, which highlights rows and moves
    // m_currentRow; both are reset here and below.
    removeHighlight();
    for (int r = 0; r < kClockRows; ++r)
        m_rows[std::size_t(r)].label->setText(QStringLiteral("U") + PadToTwoDigits(std::int16_t(r)));
    m_currentRow = 0;
    // Has to come after the fill, because setRowText and setClockNameField clear the flag whenever
    // they change a field.
    m_sequencerChecked = true;

    // Connected last, so that building and filling do not start a page change, which would write
    // half-filled rows into the working copy.
    connect(m_clockTabs, &QTabBar::currentChanged, this, [this] { SwitchClockPage(); });
    connect(m_dayTabs, &QTabBar::currentChanged, this, [this] { SwitchClockPage(); });
}

// A tab bar without a current tab reports -1; the clamp keeps the result usable as an array index.
int Uhr::selectedClock() const { return std::max(0, m_clockTabs->currentIndex()); }

// Uses the page the rows currently hold, not the selected tabs. During a page change the two
// differ, and SwitchClockPage relies on that to save to the old entries.
int Uhr::entryOfRow(int row) const { return clockEntryIndex(row, m_shownDay, m_shownBank); }

// Reads the row as it stands on screen, which may be newer than m_work. The description goes
// through keptOrEdited, because the field takes at most 50 characters while storedText keeps the
// whole text.
ClockRowValues Uhr::rowValues(int row) const
{
    const Row &r = m_rows[std::size_t(row)];
    // A text longer than the row shows is the installer's until edited.
    return ClockRowValues{qov::ui::keptOrEdited(r.text, r.storedText), r.time->text(), r.check->isChecked()};
}

// Runs after the tab index has changed, while m_shownBank and m_shownDay still name the page being
// left. Each row is saved to its old entry before the values of the new one are loaded; should
// both be the same entry, the row simply reads back what it just saved.
void Uhr::SwitchClockPage()
{
    const int clock = selectedClock();
    const int bank = clockBank(clock);
    const int day = clockPageDay(clock, m_dayTabs->currentIndex());
    m_dayTabs->setVisible(clockHasWeekdays(clock));
    // The name being left needs no saving, as clockNameChanged stores each edit at once. The
    // selected tab is already the new one, so a call to clockNameChanged from here writes the new
    // clock's name back to its own place.
    setClockNameField(m_work.names[std::size_t(clock)]);
    for (int r = 0; r < kClockRows; ++r) {
        const ClockRowValues shown = rowValues(r);
        const auto from = std::size_t(entryOfRow(r));
        m_work.text[from] = shown.text;
        m_work.time[from] = shown.time;
        m_work.enabled[from] = enabledText(shown.enabled);
        const auto to = std::size_t(clockEntryIndex(r, day, bank));
        setRowValues(r, ClockRowValues{m_work.text[to], m_work.time[to], enabledFromText(m_work.enabled[to])});
        // Called for rows whose tick stays the same too, since setRowBox skips those.
        applyEnablingRule(r);
    }
    // Must stay behind the loop: entryOfRow would otherwise point at the new page and the old
    // values would overwrite it. It must also come before refreshSummaries, which looks up the new
    // entries.
    m_shownBank = bank;
    m_shownDay = day;
    refreshSummaries();
    removeHighlight();
    // The highlight is gone, but a field that kept the focus would get no new FocusIn when
    // clicked, so its row would not be marked again. Moving the focus to the dialog makes the next
    // click count.
    if (QWidget *focus = focusWidget(); focus && m_frame->isAncestorOf(focus))
        setFocus();
}

void Uhr::storeShownPage()
{
    // Saves the visible page only; the others were saved when they were left. Without this step,
    // edits made since the last page change would be missing from m_work on closing.
    for (int r = 0; r < kClockRows; ++r) {
        const ClockRowValues shown = rowValues(r);
        const auto e = std::size_t(entryOfRow(r));
        m_work.text[e] = shown.text;
        m_work.time[e] = shown.time;
        m_work.enabled[e] = enabledText(shown.enabled);
    }
}

// ---- The window's own writes -------------------------------------------------------

void Uhr::setRowText(int row, const QString &text)
{
    Row &r = m_rows[std::size_t(row)];
    QLineEdit *field = r.text;
    // Compared with the whole text rather than the visible one: of a 60-character text the field
    // holds 50, and a plain comparison would report a change each time.
    const bool same = qov::ui::keptOrEdited(field, r.storedText) == text;
    // Updated even when the text is the same, so that later reads compare with the value last set
    // and not with an older one.
    r.storedText = text;
    if (same)
        return;
    const QSignalBlocker block(field);
    field->setText(text);
    // Set by hand, because setText does not emit textEdited.
    m_sequencerChecked = false;
}

void Uhr::setRowTime(int row, const QString &time)
{
    QLineEdit *field = m_rows[std::size_t(row)].time;
    field->setText(time);
    // setText leaves the cursor at the end, which would scroll a long time text; position 0 keeps
    // its beginning visible.
    field->setCursorPosition(0);
}

// Changes the tick and then runs the click handler, as a user's click would. This also moves
// m_currentRow and the highlight to the row, so callers that fill several rows end on the last one
// whose tick changed. An unchanged tick has no effect at all.
void Uhr::setRowBox(int row, bool ticked)
{
    QCheckBox *box = m_rows[std::size_t(row)].check;
    if (box->isChecked() == ticked)
        return;
    {
        const QSignalBlocker block(box);
        box->setChecked(ticked);
    }
    Check1_Click(row);
}

void Uhr::setRowValues(int row, const ClockRowValues &values)
{
    setRowText(row, values.text);
    setRowTime(row, values.time);
    setRowBox(row, values.enabled);
}

void Uhr::setClockNameField(const QString &text)
{
    // An equal name returns early and leaves the sequencer flag alone. A different one clears it
    // through clockNameChanged, also when only the clock tab was changed.
    if (m_name->wholeText() == text)
        return;
    {
        const QSignalBlocker block(m_name);
        m_name->setWholeText(text);
    }
    clockNameChanged();
}

void Uhr::clockNameChanged()
{
    m_work.names[std::size_t(selectedClock())] = m_name->wholeText();
    m_sequencerChecked = false;
}

// ---- Rows ---------------------------------------------------------------------

void Uhr::applyEnablingRule(int row)
{
    // An unticked row greys its fields, but the check box and the "..." button stay usable, so the
    // row can still be ticked or pasted into. The two window buttons need a registered window as
    // well as the tick.
    Row &r = m_rows[std::size_t(row)];
    const bool on = r.check->isChecked();
    r.text->setEnabled(on);
    r.time->setEnabled(on);
    r.label->setEnabled(on);
    r.zeit->setEnabled(on && m_zeitAvailable);
    r.funktion->setEnabled(on && m_editorAvailable);
}

void Uhr::highlightRow(int row)
{
    // Repaints each description field, so the previously marked row loses its yellow without
    // having to be remembered.
    for (int r = 0; r < kClockRows; ++r)
        qov::ui::paintField(m_rows[std::size_t(r)].text, r == row ? kYellow : QColor());
    // For row 3 the bar lies at y = 50 + 3 * 28 - 1 = 133, one pixel above the row's fields, and
    // spans nearly the full frame width.
    m_bar->setGeometry(4, kRowTop + row * kRowHeight - 1, m_frame->width() - 8, kRowHeight);
    m_bar->lower();
    m_bar->show();
}

void Uhr::removeHighlight()
{
    for (Row &r : m_rows)
        qov::ui::paintField(r.text);
    m_bar->hide();
}

void Uhr::refreshSummary(int row)
{
    Row &r = m_rows[std::size_t(row)];
    // Read from the project, not from m_work, so a change of actions shows at once. Any letters at
    // all turn the row bold and its label pink; an empty summary restores the normal font weight
    // and button colour.
    const QString letters = clockEntrySummary(m_d, entryOfRow(row));
    r.funktion->setText(letters);
    const bool marked = !letters.isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(r.text), static_cast<QWidget *>(r.time),
                       static_cast<QWidget *>(r.label)}) {
        QFont f = w->font();
        f.setBold(marked);
        w->setFont(f);
    }
    QPalette p = r.label->palette();
    p.setColor(QPalette::Window, marked ? kMarkedLabel : palette().color(QPalette::Button));
    r.label->setPalette(p);
}

void Uhr::refreshSummaries()
{
    for (int r = 0; r < kClockRows; ++r)
        refreshSummary(r);
}

// Setting the focus is enough: the FocusIn event comes back through eventFilter, which marks the
// row and makes it current.
void Uhr::Label1_Click(int row) { m_rows[std::size_t(row)].text->setFocus(); }

void Uhr::Schaltzweck_txt_GotFocus(int row)
{
    m_currentRow = row;
    highlightRow(row);
}

void Uhr::Check1_Click(int row)
{
    m_currentRow = row;
    highlightRow(row);
    applyEnablingRule(row);
}

// Moves the highlight only; m_currentRow follows when the button is clicked.
void Uhr::Command40_GotFocus(int row) { highlightRow(row); }

void Uhr::Command40_Click(int row)
{
    // The row menu's commands work on m_currentRow, so it has to be set before the menu opens.
    m_currentRow = row;
    // The click focuses the button first, which highlights the row; a
    // window that is not active gets no focus event.
    highlightRow(row);
    syncPasteEntries();
    QPushButton *more = m_rows[std::size_t(row)].more;
    m_rowMenu->popup(more->mapToGlobal(QPoint(0, more->height())));
}

void Uhr::Zeitsetz_Click(int row)
{
    // Hands the row to the time dialog through three project fields and takes the result from
    // ClockTimeText after the call. If the dialog leaves that field alone, the row gets its old
    // time back.
    m_sequencerChecked = false;
    m_currentRow = row;
    highlightRow(row);
    const ClockRowValues shown = rowValues(row);
    m_d.CurrentClockEntry = std::int16_t(entryOfRow(row));
    m_d.ActionEditorCaption = shown.text;
    m_d.ClockTimeText = shown.time;
    qov::ui::openRegisteredWindow(kTimeDialog, this);
    setRowTime(row, m_d.ClockTimeText);
    refreshSummaries();
}

void Uhr::Funktion_Click(int row)
{
    Row &r = m_rows[std::size_t(row)];
    m_sequencerChecked = false;
    m_currentRow = row;
    highlightRow(row);
    // The focus is moved away before the button is disabled; Qt would otherwise pass it on to
    // another widget by itself. The button stays grey while the editor is open and gets the focus
    // back at the end.
    r.text->setFocus();
    r.funktion->setEnabled(false);
    const ClockRowValues shown = rowValues(row);
    m_d.CurrentClockEntry = std::int16_t(entryOfRow(row));
    // A row with text "Weck-Szene" and time "06:30" gives the caption "Weck-Szene - 06:30".
    m_d.ActionEditorCaption = shown.text + QStringLiteral(" - ") + shown.time;
    m_d.EventSourceKind = QStringLiteral("uhr");
    qov::ui::openRegisteredWindow(kActionEditor, this);
    refreshSummaries();
    r.funktion->setEnabled(true);
    r.funktion->setFocus();
}

void Uhr::Funktion_MouseUp(int row, Qt::MouseButton button, const QPoint &globalPos)
{
    // Runs for the release of any mouse button, but only the right one opens the menu. Row and
    // entry are set together first, because the menu commands change the entry and then refresh
    // the row.
    m_currentRow = row;
    highlightRow(row);
    m_d.CurrentClockEntry = std::int16_t(entryOfRow(row));
    if (button == Qt::RightButton) {
        m_pasteFunction->setEnabled(m_paste.function);
        m_functionMenu->popup(globalPos);
    }
}

bool Uhr::eventFilter(QObject *watched, QEvent *event)
{
    // Returns before the row loop, so a click reported here triggers no row handler and does not
    // reach the widget.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    for (int r = 0; r < kClockRows; ++r) {
        const Row &row = m_rows[std::size_t(r)];
        // The press on a label is consumed, as it only stands for focusing the text field. Focus
        // and release events below are passed on, so the widgets still react normally and the
        // function button still emits clicked after a left release.
        if (watched == row.label && event->type() == QEvent::MouseButtonPress) {
            Label1_Click(r);
            return true;
        }
        if (event->type() == QEvent::FocusIn) {
            if (watched == row.text || watched == row.zeit)
                Schaltzweck_txt_GotFocus(r);
            else if (watched == row.more)
                Command40_GotFocus(r);
        }
        if (watched == row.funktion && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            Funktion_MouseUp(r, mouse->button(), mouse->globalPosition().toPoint());
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Sort ---------------------------------------------------------------------

void Uhr::Sortieren_Click()
{
    // Sorts a local copy of the visible rows together with the project data that starts at the
    // page's first entry. For each r reported, the callback refills rows r and r + 1 from the
    // shared array, for example 4 and 5, so r has to stay below kClockRows - 1.
    m_sequencerChecked = false;
    std::array<ClockRowValues, kClockRows> rows;
    for (int r = 0; r < kClockRows; ++r)
        rows[std::size_t(r)] = rowValues(r);
    sortClockPage(m_d, entryOfRow(0), rows, [this, &rows](int r) {
        setRowValues(r, rows[std::size_t(r)]);
        setRowValues(r + 1, rows[std::size_t(r + 1)]);
    });
    refreshSummaries();
}

// ---- Row clipboard --------------------------------------------------------------

void Uhr::copyClockRow(int row, int slot)
{
    // Combines the entry's project data with the values on screen, so edits not yet stored are
    // copied too. The qualified name is required, since the member function hides the free one of
    // the same name.
    clockClipboards().rows[std::size_t(slot)] = timeprograms::copyClockRow(m_d, entryOfRow(row), rowValues(row));
}

void Uhr::pasteClockRow(int row, int slot)
{
    // Single rows use slot 0, a whole day uses slot r for row r. Both share the same array, so
    // copying one row after a day replaces the first row of that day.
    const ClockRowSlot &s = clockClipboards().rows[std::size_t(slot)];
    // The visible values go into the widgets and reach the project on closing; the rest of the
    // slot is written to the project at once by the next call.
    setRowValues(row, pastedRowValues(s));
    pasteClockRowData(m_d, entryOfRow(row), s);
    refreshSummary(row);
}

void Uhr::deleteClockRow(int row)
{
    // Clears only the project side of the entry. Callers also have to empty the widgets with
    // setRowValues, or the old text and time would be stored again from the screen.
    clearClockEntry(m_d, entryOfRow(row));
    refreshSummaries();
}

void Uhr::copyClockDay()
{
    for (int r = 0; r < kClockRows; ++r)
        copyClockRow(r, r);
}

void Uhr::pasteClockDay()
{
    for (int r = 0; r < kClockRows; ++r)
        pasteClockRow(r, r);
}

void Uhr::deleteClockDay()
{
    for (int r = 0; r < kClockRows; ++r) {
        setRowValues(r, ClockRowValues{});
        clearClockEntry(m_d, entryOfRow(r));
        refreshSummary(r);
    }
}

// Anything but Yes, Cancel included, counts as a refusal, and the callers then leave the data
// untouched.
bool Uhr::askRowQuestion(const QString &line)
{
    return platform::showMessage(line + QStringLiteral("\r\n\r\nMöchten Sie das?"), MsgButtons::YesNoCancel,
                                 MsgIcon::Critical, QStringLiteral("Warnung"), 3) == MsgAnswer::Yes;
}

// Copies before clearing, since the clipboard is filled from the entry and the fields that are
// emptied next. Like the other row and day commands, it also marks the sequencer as due for a
// check.
void Uhr::Cut_Click()
{
    m_sequencerChecked = false;
    copyClockRow(m_currentRow, 0);
    const int row = m_currentRow;
    deleteClockRow(row);
    setRowValues(row, ClockRowValues{});
}

void Uhr::Copy_Click()
{
    m_sequencerChecked = false;
    copyClockRow(m_currentRow, 0);
}

void Uhr::Paste_Click()
{
    m_sequencerChecked = false;
    pasteClockRow(m_currentRow, 0);
}

void Uhr::Delete_Click()
{
    m_sequencerChecked = false;
    if (!askRowQuestion(QStringLiteral("Die ganze Zeile mit allen Einträgen wird unwiderruflich gelöscht!")))
        return;
    const int row = m_currentRow;
    deleteClockRow(row);
    setRowValues(row, ClockRowValues{});
}

void Uhr::Cut_day_Click()
{
    m_sequencerChecked = false;
    if (!askRowQuestion(
            QStringLiteral("Alle Einträge dieses Tages werden entfernt und können wieder eingefügt werden!")))
        return;
    // Has to precede the deletion, because the slots are filled from the rows that deleteClockDay
    // empties.
    copyClockDay();
    deleteClockDay();
}

void Uhr::Copy_day_Click()
{
    m_sequencerChecked = false;
    copyClockDay();
}

void Uhr::Paste_day_Click()
{
    m_sequencerChecked = false;
    if (!askRowQuestion(
            QStringLiteral("Alle bereits bestehenden Einträge dieses Tages werden unwiderruflich überschrieben!")))
        return;
    pasteClockDay();
}

void Uhr::Delete_day_Click()
{
    m_sequencerChecked = false;
    if (!askRowQuestion(QStringLiteral("Alle bestehenden Einträge dieses Tages werden unwiderruflich gelöscht!")))
        return;
    deleteClockDay();
}

void Uhr::runRowMenuEntry(ClockRowCommand command, void (Uhr::*handler)())
{
    (this->*handler)();
    // Follows the handler, so that the paste entries enabled next reflect the command just carried
    // out.
    m_paste.afterRowCommand(command);
    syncPasteEntries();
}

void Uhr::syncPasteEntries()
{
    m_pasteRow->setEnabled(m_paste.row);
    m_pasteDay->setEnabled(m_paste.day);
    m_pasteFunction->setEnabled(m_paste.function);
}

// ---- Function clipboard ------------------------------------------------------------

void Uhr::mnuAusschneiden_Click()
{
    // Takes the actions before the entry is overwritten with an empty set. The change goes
    // straight to the project and does not wait for the window to close.
    clockClipboards().functions = clockActions(m_d, m_d.CurrentClockEntry);
    setClockActions(m_d, m_d.CurrentClockEntry, ClockActions{});
    m_paste.function = true;
    syncPasteEntries();
    refreshSummary(m_currentRow);
}

void Uhr::mnuKopieren_Click()
{
    clockClipboards().functions = clockActions(m_d, m_d.CurrentClockEntry);
    m_paste.function = true;
    syncPasteEntries();
    refreshSummary(m_currentRow);
}

void Uhr::mnuEinfuegen_Click()
{
    setClockActions(m_d, m_d.CurrentClockEntry, clockClipboards().functions);
    refreshSummary(m_currentRow);
}

void Uhr::mnuLoeschen_Click()
{
    const MsgAnswer answer = platform::showMessage(
        QStringLiteral("Alle Funktionen in dieser Zeile löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Löschen"), 3);
    if (answer == MsgAnswer::Yes) {
        setClockActions(m_d, m_d.CurrentClockEntry, ClockActions{});
        // Deleting also greys the paste entry, although the clipboard itself is not emptied here.
        m_paste.function = false;
        syncPasteEntries();
    }
    refreshSummary(m_currentRow);
}

// ---- Other windows and closing ---------------------------------------------------------

void Uhr::Sequenzer_Click()
{
    // Modal and on the stack, so it is gone before the flag is set. The flag becomes true however
    // the sequencer was left.
    Setup_Uhr_2 window(m_d, this);
    window.exec();
    m_sequencerChecked = true;
}

void Uhr::Foto_Click()
{
    m_d.PictureIndex = 0;
    qov::ui::openRegisteredWindow(QStringLiteral("Fotos"), this);
}

void Uhr::Schliessen_Click()
{
    // Storing comes before the question, so the project is up to date if the sequencer is opened
    // from here, and stays so even if closing is cancelled.
    storeShownPage();
    storeClockWork(m_d, m_work);
    if (!m_sequencerChecked) {
        const MsgAnswer answer =
            platform::showMessage(QStringLiteral("Schaltuhr-Sequenzer vor dem Schliessen anpassen?"),
                                  MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Schaltuhr-Sequenzer"), 3);
        if (answer == MsgAnswer::Yes) {
            Sequenzer_Click();
            // The window stays open after the sequencer. The flag is now true, so the next attempt
            // closes without asking unless something clears it again.
            return;
        }
        // Cancel keeps the window open; only No goes on to accept().
        if (answer != MsgAnswer::No)
            return;
    }
    accept();
}

// QDialog calls this for Escape; without the override the window would close without storing the
// working copy.
void Uhr::reject() { Schliessen_Click(); }

void Uhr::closeEvent(QCloseEvent *event)
{
    // The event is refused so that Schliessen_Click alone decides: it hides the dialog through
    // accept() or leaves it open.
    event->ignore();
    Schliessen_Click();
}

}  // namespace qov::timeprograms::ui
