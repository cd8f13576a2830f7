/*
 * Lets the installer drive the motor outputs of one module by hand and read back their states. The
 * constructor builds the widgets once and without data; load() then creates the MotorTestRun,
 * which sends the requests and holds the results, so it must run before anything else uses the
 * window. A button press goes to the run, and showRun() copies the run's display into the fields
 * afterwards. Two flags, one for commands and one for readings, keep the window to one request at
 * a time. Timer1 repeats the reading on demand, and Timer2 closes the window when the very first
 * reading has failed.
 */
#include "outputs/ui/motortestwindow.h"

#include "outputs/ui/testwindowparts.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/masterclient.h"
#include "master/transfer.h"
#include "master/ui/livecontrols.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace qov::outputs::ui {

namespace {

// Integer division, so a remainder of twips is cut off towards zero.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// The window and log sizes are in twips and need px() before they go into a pixel geometry.
constexpr int kWidth = 13935;
constexpr int kHeight = 6750;
constexpr int kLogHeight = 13275;
// Row positions are pixels already and must not go through px(): motor 2 gets its row at 60 + 30 *
// 2 = 120.
constexpr int kFirstRowY = 60;
constexpr int kRowStep = 30;
constexpr int kPeriodMs = 2000;


// The grid lines of each motor's column in the status details.
int lineOwner(int line)
{
    // The columns own 4, 2, 4 and 4 lines: 0 to 3, 4 and 5, 6 to 9, 10 to 13. The constructor's
    // table of first lines (0, 4, 6, 10) must change together with these limits.
    if (line < 4)
        return 0;
    if (line < 6)
        return 1;
    if (line < 10)
        return 2;
    return 3;
}

}  // namespace

// Leaves m_run unset, although several of the handlers connected here use it. They rely on load()
// having been called before the installer can click.
MotorTestWindow::MotorTestWindow(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setWindowTitle(QStringLiteral("Motoren testen"));
    setFixedSize(px(kWidth), px(kHeight));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 4, px(kWidth) - 16, 270);

    boldHeading(Frame1, QStringLiteral("Text7"), QStringLiteral("Ausgang"), QRect(8, 22, 80, 18));
    boldHeading(Frame1, QStringLiteral("Text4"), QStringLiteral("Ausgangsbezeichnung"), QRect(92, 22, 180, 18));
    boldHeading(Frame1, QStringLiteral("Text2"), QStringLiteral("Status"), QRect(278, 22, 120, 18));
    boldHeading(Frame1, QStringLiteral("Text8"), QStringLiteral("Position"), QRect(278, 40, 60, 18));
    boldHeading(Frame1, QStringLiteral("Text9"), QStringLiteral("Lamelle"), QRect(340, 40, 60, 18));
    boldHeading(Frame1, QStringLiteral("Text3"), QStringLiteral("Funktionen auslösen"), QRect(405, 22, 220, 18));
    boldHeading(Frame1, QStringLiteral("Text17"), QStringLiteral("Position"), QRect(632, 40, 95, 18));
    boldHeading(Frame1, QStringLiteral("Text18"), QStringLiteral("Lamelle"), QRect(737, 40, 95, 18));

    // Buttons made here are children of Frame1, so their rectangles count from its corner.
    // Command8 lies in Frame2 and is therefore made separately.
    const auto button = [this](const QString &name, const QString &caption, const QRect &at) {
        QPushButton *b = qov::ui::makeButton(Frame1, name, caption);
        b->setGeometry(at);
        return b;
    };
    for (int i = 0; i < MotorCount; ++i) {
        const int y = kFirstRowY + kRowStep * i;
        Label1[i] = new QLabel(Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(8, y, 80, 24);
        Text1[i] = qov::ui::makeReadOnlyField(Frame1, QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(92, y, 180, 24);
        Text10[i] = qov::ui::makeReadOnlyField(Frame1, QStringLiteral("Text10_%1").arg(i));
        Text10[i]->setGeometry(278, y, 58, 24);
        Text11[i] = qov::ui::makeReadOnlyField(Frame1, QStringLiteral("Text11_%1").arg(i));
        Text11[i]->setGeometry(340, y, 58, 24);
        Command16[i] = button(QStringLiteral("Command16_%1").arg(i), QStringLiteral("Nach oben"), QRect(405, y, 78, 24));
        Command17[i] = button(QStringLiteral("Command17_%1").arg(i), QStringLiteral("Nach unten"), QRect(486, y, 78, 24));
        Command18[i] = button(QStringLiteral("Command18_%1").arg(i), QStringLiteral("Stop"), QRect(567, y, 58, 24));
        Command19[i] = button(QStringLiteral("Command19_%1").arg(i), QStringLiteral("30 %"), QRect(632, y, 46, 24));
        // Command19 and Command20 hold the 30 % buttons at 0 to 3 and the 70 % buttons at 4 to 7,
        // so motor 2 owns the entries 2 and 6. load() and buttonsOnOff() use the same offset; with
        // more than four motors the two halves would overlap.
        Command19[i + 4] =
            button(QStringLiteral("Command19_%1").arg(i + 4), QStringLiteral("70 %"), QRect(681, y, 46, 24));
        Command20[i] = button(QStringLiteral("Command20_%1").arg(i), QStringLiteral("30 %"), QRect(737, y, 46, 24));
        Command20[i + 4] =
            button(QStringLiteral("Command20_%1").arg(i + 4), QStringLiteral("70 %"), QRect(786, y, 46, 24));
        const std::array<QPair<QPushButton *, MotorButton>, 7> actions{{
            {Command16[i], MotorButton::Up},
            {Command17[i], MotorButton::Down},
            {Command18[i], MotorButton::Stop},
            {Command19[i], MotorButton::Position30},
            {Command19[i + 4], MotorButton::Position70},
            {Command20[i], MotorButton::Tilt30},
            {Command20[i + 4], MotorButton::Tilt70},
        }};
        for (const auto &[b, kind] : actions) {
            // Copied into plain variables because before C++20 a lambda may not capture the names
            // of a structured binding. The copies also give each connection its own button and
            // action after the loop has moved on.
            QPushButton *pressed = b;
            const MotorButton what = kind;
            connect(b, &QPushButton::clicked, this, [this, pressed, i, what] { motorButton(pressed, i, what); });
        }
    }

    // First free height below the motor rows; with four motors this is 60 + 30 * 4 + 6 = 186.
    const int by = kFirstRowY + kRowStep * MotorCount + 6;
    auto *swatch = new QFrame(Frame1);
    swatch->setObjectName(QStringLiteral("Shape1_10"));
    swatch->setFrameShape(QFrame::Box);
    swatch->setGeometry(8, by + 4, 24, 14);
    fillShape(swatch, kTestOrange);
    auto *legend =
        new QLabel(QStringLiteral("Ausgang ist im Master nicht konfiguriert oder nicht erreichbar"), Frame1);
    legend->setObjectName(QStringLiteral("Label1_10"));
    legend->setGeometry(38, by, 340, 36);
    legend->setWordWrap(true);

    Command3 = button(QStringLiteral("Command3"), QStringLiteral("Status aktualisieren"), QRect(405, by, 160, 24));
    Check1 = new QCheckBox(Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(405, by + 30, 320, 22);
    Command9 = button(QStringLiteral("Command9"), QStringLiteral("..."), QRect(845, by, 40, 24));
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("Schliessen"), QRect(737, by + 50, 110, 24));

    const TestLogParts log =
        addTestLog(this, Frame1, QPoint(8, Frame1->height() - 34), kWidth, kHeight, kLogHeight);
    Image12 = log.symbol;
    Text5 = log.log;
    Command6 = log.clear;

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(8, 280, px(kWidth) - 16, 160);
    for (int k = 0; k < MotorStatusRows; ++k) {
        auto *header = new QLabel(motorStatusHeader(k), Frame2);
        header->setObjectName(QStringLiteral("Text12_%1").arg(k));
        header->setGeometry(8, 36 + 17 * k, 185, 17);
    }
    for (int m = 0; m < MotorCount; ++m) {
        const int x = 200 + 170 * m;
        Label2[m] = new QLabel(Frame2);
        Label2[m]->setObjectName(QStringLiteral("Label2_%1").arg(m));
        Label2[m]->setGeometry(x, 16, 160, 18);
        for (int k = 0; k < MotorStatusRows; ++k) {
            // The object names count up from Text13 for motor 0, so row 3 of motor 2 is Text15_3.
            QLineEdit *cell = qov::ui::makeReadOnlyField(Frame2, QStringLiteral("Text%1_%2").arg(13 + m).arg(k));
            cell->setGeometry(x, 36 + 17 * k, 160, 17);
            cell->setFrame(false);
            m_cells[m][k] = cell;
        }
    }
    for (int line = 0; line < 14; ++line) {
        Line0[line] = new QFrame(Frame2);
        Line0[line]->setObjectName(QStringLiteral("Line0_%1").arg(line));
        const int m = lineOwner(line);
        const int first = m == 0 ? 0 : m == 1 ? 4 : m == 2 ? 6 : 10;
        if (line == first) {
            Line0[line]->setFrameShape(QFrame::VLine);
            Line0[line]->setGeometry(196 + 170 * m, 16, 3, 140);
        } else {
            // Below the heading, between the locks and the other rows, at the bottom.
            static constexpr int kLineY[3] = {33, 34 + 17 * 4, 36 + 17 * MotorStatusRows};
            Line0[line]->setFrameShape(QFrame::HLine);
            Line0[line]->setGeometry(200 + 170 * m, kLineY[line - first - 1], 160, 3);
        }
    }
    Command8 = qov::ui::makeButton(Frame2, QStringLiteral("Command8"), QStringLiteral("X"));
    Command8->setGeometry(Frame2->width() - 30, 12, 22, 20);

    TextVerbind = qov::ui::makeConnectionNotice(this);

    Timer1 = makeTestTimer(this, QStringLiteral("Timer1"), kPeriodMs, false);
    Timer2 = makeTestTimer(this, QStringLiteral("Timer2"), 100, true);
    connect(Timer1, &QTimer::timeout, this, &MotorTestWindow::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &MotorTestWindow::Timer2_Timer);

    connect(Command3, &QPushButton::clicked, this, &MotorTestWindow::readStates);
    connect(Check1, &QCheckBox::clicked, this, &MotorTestWindow::check1Click);
    connect(Command9, &QPushButton::clicked, this, [this] { showStatusDetails(true); });
    connect(Command8, &QPushButton::clicked, this, [this] { showStatusDetails(false); });
    connect(Command7, &QPushButton::clicked, this, &MotorTestWindow::closeWindow);
    // The run's log is emptied along with the box, because the log observer fills the box from the
    // run.
    connect(Command6, &QPushButton::clicked, this, [this] {
        m_run->clearLog();
        Text5->clear();
    });

    // A request greys the motor buttons, "Status aktualisieren" and
    // "Schliessen"; the rest, the log among it, stays the installer's while
    // it waits.
    for (QWidget *live : std::initializer_list<QWidget *>{Check1, Command9, Command8, Command6, Image12, Text5})
        master::ui::keepLiveDuringRequests(live);
}

// Prepares the window for one module and takes the first reading before it returns. Call it before
// showing the window, since setWindowFlags() hides a widget that is already visible.
void MotorTestWindow::load(const Setup &setup)
{
    m_setup = setup;
    if (setup.closeBox)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    else
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The run has to exist before showStatusDetails() and the loop below, which ask it for the
    // first and last motor. The observer is attached before refresh() so that entries logged
    // during the first reading reach the box.
    m_run = std::make_unique<MotorTestRun>(m_data, setup.module, setup.first, setup.last);
    m_run->setLogObserver([this] { showTestLog(Text5, *m_run); });
    Check1->setChecked(false);
    Check1->setText(QStringLiteral("Periodisch aktualisieren alle ") + QString::number(kPeriodMs / 1000) +
                    QStringLiteral(" Sekunden"));
    Frame1->setTitle(qov::ui::literalCaption(setup.caption));
    Frame2->setTitle(QStringLiteral("Status"));
    showStatusDetails(false);
    for (int i = 0; i < MotorCount; ++i) {
        // Both ends are included. Rows keep their place: with first = 1 and last = 2 the rows at
        // 90 and 120 are shown and the place of row 0 stays empty.
        const bool shown = i >= m_run->first() && i <= m_run->last();
        for (QWidget *w : {static_cast<QWidget *>(Label1[i]), static_cast<QWidget *>(Text1[i]),
                           static_cast<QWidget *>(Text10[i]), static_cast<QWidget *>(Text11[i]),
                           static_cast<QWidget *>(Command16[i]), static_cast<QWidget *>(Command17[i]),
                           static_cast<QWidget *>(Command18[i]), static_cast<QWidget *>(Command19[i]),
                           static_cast<QWidget *>(Command19[i + 4]), static_cast<QWidget *>(Command20[i]),
                           static_cast<QWidget *>(Command20[i + 4])})
            w->setVisible(shown);
        Text1[i]->setText(setup.names[std::size_t(i)]);
        Label1[i]->setText(setup.labels[std::size_t(i)]);
        Label2[i]->setText(setup.labels[std::size_t(i)]);
        Label2[i]->setToolTip(setup.names[std::size_t(i)]);
        for (QLineEdit *box : {Text1[i], Text10[i], Text11[i]})
            qov::ui::paintField(box, kTestGrey);
    }
    buttonsOnOff(false);
    m_run->refresh();
    showRun();
    buttonsOnOff(true);
    // No cursor is set in this method, so this ends the waiting cursor a caller may have set
    // before opening. Without one the call has no effect.
    QApplication::restoreOverrideCursor();
    // Closing is left to the timer, so that load() has returned to its caller before done() is
    // called.
    if (m_run->requestFailed())
        Timer2->start();
}

// Sends one command for one motor and shows the result. The timer restart stands before the guard,
// so even a dropped press postpones the next periodic reading: a press 1.9 seconds after the last
// one moves the next to 2 seconds after the press instead of 0.1.
void MotorTestWindow::motorButton(QPushButton *button, int motor, MotorButton kind)
{
    // Every command restarts the count of the periodic reading.
    if (Timer1->isActive())
        Timer1->start();
    if (m_refreshRunning || m_commandRunning)
        return;
    // Events are still handled while the request waits, so a timer reading or a close can arrive
    // in the middle. The flag makes readStates(), Timer2_Timer() and closeEvent() hold back, and
    // is cleared only when fields, buttons and cursor are back in order.
    m_commandRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The button's own position counts from Frame1, so mapTo() converts it to window coordinates
    // before the notice is moved left and up from it.
    qov::ui::showConnectionNotice(TextVerbind, master::connectionNoticeText(m_data),
                                  button->mapTo(this, QPoint(0, 0)) - QPoint(px(2000), px(300)));
    buttonsOnOff(false);
    m_run->command(motor, kind);
    showRun();
    buttonsOnOff(true);
    QApplication::restoreOverrideCursor();
    TextVerbind->hide();
    m_commandRunning = false;
}

// Reads all states anew, for "Status aktualisieren" as well as for Timer1. The notice appears near
// Command3 in both cases, even though that button is grey during periodic reading.
void MotorTestWindow::readStates()
{
    // A reading that falls due during a request or its message is dropped.
    if (m_commandRunning || m_refreshRunning)
        return;
    // Counterpart of m_commandRunning: while it is set, motorButton() ignores presses and
    // closeEvent() refuses to close.
    m_refreshRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qov::ui::showConnectionNotice(TextVerbind, master::connectionNoticeText(m_data),
                                  Command3->mapTo(this, QPoint(0, 0)) + QPoint(px(800), -px(300)));
    buttonsOnOff(false);
    m_run->refresh();
    showRun();
    buttonsOnOff(true);
    QApplication::restoreOverrideCursor();
    TextVerbind->hide();
    m_refreshRunning = false;
}

void MotorTestWindow::Timer1_Timer() { readStates(); }

// Ends the window after a failed first reading. It also waits for master requests started
// elsewhere in the program, not just for this window's own two flags.
void MotorTestWindow::Timer2_Timer()
{
    // Never while a request of this window runs: try again a moment later.
    if (m_commandRunning || m_refreshRunning || master::isMasterRequestRunning()) {
        Timer2->start();
        return;
    }
    // Set before done(), so that a close event arriving on the way is accepted at once instead of
    // starting closeWindow().
    m_closing = true;
    done(QDialog::Rejected);
}

// Greys the controls before a request and releases them afterwards. Releasing is conditional: the
// tilt buttons need a drive with slats, and Command3 needs the periodic reading to be off.
void MotorTestWindow::buttonsOnOff(bool enable)
{
    for (int i = 0; i < MotorCount; ++i) {
        Command16[i]->setEnabled(enable);
        Command17[i]->setEnabled(enable);
        Command18[i]->setEnabled(enable);
    }
    for (QPushButton *b : Command19)
        b->setEnabled(enable);
    // Only the first slatMotors motors are handled here; the tilt buttons of the others keep their
    // state.
    for (int j = 0; j < m_setup.slatMotors && j < MotorCount; ++j) {
        const std::optional<bool> slats = driveTypeHasSlats(m_setup.driveTypes[std::size_t(j)]);
        if (!slats && !m_warned) {
            // Told once per opening: the periodic reading would repeat it
            // every two seconds.
            m_warned = true;
            GetLogger().ShowAndLogError(
                2, QovError(errnum::TypeMismatch, m_setup.source, QStringLiteral("Typen unverträglich")));
        }
        // A drive type without a clear answer counts as having no slats, so its tilt buttons stay
        // grey after the message. For motor 1 this concerns the entries 1 and 5.
        const bool on = enable && slats.value_or(false);
        Command20[j]->setEnabled(on);
        Command20[j + 4]->setEnabled(on);
    }
    // Check1 stays usable during a request, so its state is read afresh here rather than
    // remembered from the start.
    Command3->setEnabled(enable && !Check1->isChecked());
    Command7->setEnabled(enable);
}

// Copies the run's latest display into the fields, for hidden motors too. An empty text means that
// there is no value to show, and its field turns orange as the legend explains; a later value
// turns it back.
void MotorTestWindow::showRun()
{
    const MotorDisplay &display = m_run->display();
    for (int i = 0; i < MotorCount; ++i) {
        Text10[i]->setText(display.position[std::size_t(i)]);
        Text11[i]->setText(display.tilt[std::size_t(i)]);
        for (QLineEdit *box : {Text10[i], Text11[i]})
            qov::ui::paintField(box, box->text().isEmpty() ? kTestOrange : kTestGrey);
        for (int k = 0; k < MotorStatusRows; ++k) {
            QLineEdit *cell = m_cells[std::size_t(i)][std::size_t(k)];
            const QString &text = display.status[std::size_t(i)][std::size_t(k)];
            cell->setText(text);
            // A filled cell takes the window's background colour and has no frame, so it reads
            // like a plain label.
            qov::ui::paintField(cell, text.isEmpty() ? kTestOrange : QApplication::palette().color(QPalette::Window));
            QFont font = cell->font();
            // Set on every pass in both directions, so a cell loses its bold type once its status
            // no longer calls for it.
            font.setBold(isBoldMotorStatus(k, text));
            cell->setFont(font);
        }
    }
}

void MotorTestWindow::showStatusDetails(bool shown)
{
    for (int line = 0; line < 14; ++line) {
        const int m = lineOwner(line);
        Line0[line]->setVisible(shown && m >= m_run->first() && m <= m_run->last());
    }
    for (int m = 0; m < MotorCount; ++m) {
        const bool column = shown && m >= m_run->first() && m <= m_run->last();
        Label2[m]->setVisible(column);
        for (QLineEdit *cell : m_cells[std::size_t(m)])
            cell->setVisible(column);
    }
    Frame2->setVisible(shown);
    // The "..." button and the frame replace each other, so exactly one of them offers the next
    // step.
    Command9->setVisible(!shown);
}

// Connected to clicked, which setChecked() does not emit, so the reset in load() does not come
// through here. Ticking the box starts the count only; the first periodic reading follows after
// one full period.
void MotorTestWindow::check1Click()
{
    if (Check1->isChecked()) {
        Timer1->start();
        Command3->setEnabled(false);
    } else {
        Timer1->stop();
        // When the box is cleared during a request, the button stays grey for now, and
        // buttonsOnOff(true) at the end of that request releases it.
        Command3->setEnabled(!m_commandRunning && !m_refreshRunning);
    }
}

// The common way out for "Schliessen" and for an accepted close box. The timer is stopped first so
// that no further reading falls due on a window that is closing.
void MotorTestWindow::closeWindow()
{
    buttonsOnOff(false);
    Timer1->stop();
    TextVerbind->hide();
    // Must come before done(): a close event raised by it would otherwise find the flag unset and
    // call this method again.
    m_closing = true;
    done(QDialog::Rejected);
}

// Leaving through closeWindow() or Timer2 still works, because both call done() directly and not
// this method.
void MotorTestWindow::reject()
{
    // Escape does not close: the window is left through "Schliessen".
}

// Does not pass the event to QDialog, whose own handler calls reject() and ignores the event if
// the dialog is still visible afterwards. With the empty reject() above, a close box would then
// have no effect.
void MotorTestWindow::closeEvent(QCloseEvent *event)
{
    // A close box, the window's own or the one a window manager shows
    // anyway, closes as "Schliessen" does, but never in the middle of one
    // of its requests: the request road holds a close given during one
    // until the handler that waited, its box included, has returned.
    if (!m_closing && (m_commandRunning || m_refreshRunning)) {
        event->ignore();
        return;
    }
    // The flag is already set when the close comes from done(); then only the event remains to be
    // accepted.
    if (!m_closing)
        closeWindow();
    event->accept();
}

}  // namespace qov::outputs::ui
