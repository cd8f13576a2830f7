#include "outputs/ui/blinktestwindow.h"

#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/masterclient.h"
#include "master/reentryguard.h"
#include "master/transfer.h"
#include "master/ui/livecontrols.h"
#include "outputs/ui/testwindowparts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace qov::outputs::ui {

namespace {

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

BlinkTestWindow::BlinkTestWindow(ProjectData &data, QWidget *parent, int widthTwips, int heightTwips)
    : QDialog(parent), m_data(data), m_widthTwips(widthTwips), m_heightTwips(heightTwips)
{
    // A fixed tool window without close box, left only through its buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Ausgänge testen"));
    setFixedSize(px(widthTwips), px(heightTwips));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 4, px(widthTwips) - 16, px(heightTwips) - 12);
}

void BlinkTestWindow::addRow(QRadioButton *blink, QPushButton *on, QPushButton *off)
{
    const int row = int(Command16.size());
    Command16.append(on);
    Command17.append(off);
    Option1.append(blink);
    connect(on, &QPushButton::clicked, this, [this, row, on] { buttonRequest(on, [this, row] { return sendRow(row, true); }); });
    connect(off, &QPushButton::clicked, this,
            [this, row, off] { buttonRequest(off, [this, row] { return sendRow(row, false); }); });
}

void BlinkTestWindow::addCommonControls(QRadioButton *noBlinkOption, int top, int stopBlinkTop, int legendTop)
{
    Option1.append(noBlinkOption);
    for (int i = 0; i < Option1.size(); ++i) {
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chooseBlink(i);
        });
    }

    Command1 = qov::ui::makeButton(Frame1, QStringLiteral("Command1"), QStringLiteral("Alle ein"));
    Command1->setGeometry(440, top, 80, 24);
    Command2 = qov::ui::makeButton(Frame1, QStringLiteral("Command2"), QStringLiteral("Alle aus"));
    Command2->setGeometry(525, top, 80, 24);
    Command4 = qov::ui::makeButton(Frame1, QStringLiteral("Command4"), QStringLiteral("Stop blinken"));
    Command4->setGeometry(8, stopBlinkTop, 110, 24);
    Command3 = qov::ui::makeButton(Frame1, QStringLiteral("Command3"), QStringLiteral("Status aktualisieren"));
    Command3->setGeometry(440, top + 28, 165, 24);
    Command5 = qov::ui::makeButton(Frame1, QStringLiteral("Command5"),
                                   QStringLiteral("Schliessen und Zustand wieder herstellen"));
    Command5->setGeometry(300, top + 64, 305, 24);
    Command7 = qov::ui::makeButton(Frame1, QStringLiteral("Command7"), QStringLiteral("Nur schliessen"));
    Command7->setGeometry(300, top + 92, 305, 24);

    addLampLegend(Frame1, legendTop);

    const TestLogParts log = addTestLog(this, Frame1, QPoint(Frame1->width() - 34, Frame1->height() - 34),
                                        m_widthTwips, m_heightTwips, 13275);
    Image12 = log.symbol;
    Text5 = log.log;
    Command6 = log.clear;

    TextVerbind = qov::ui::makeConnectionNotice(this);

    Timer1 = makeTestTimer(this, QStringLiteral("Timer1"), 500, false);
    Timer2 = makeTestTimer(this, QStringLiteral("Timer2"), 100, true);
    connect(Timer1, &QTimer::timeout, this, &BlinkTestWindow::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &BlinkTestWindow::Timer2_Timer);

    connect(Command1, &QPushButton::clicked, this, [this] { buttonRequest(Command1, [this] { return sendAll(true); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { buttonRequest(Command2, [this] { return sendAll(false); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { buttonRequest(Command3, [this] { return readAll(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { noBlink()->setChecked(true); });
    connect(Command5, &QPushButton::clicked, this, &BlinkTestWindow::restoreAndClose);
    connect(Command7, &QPushButton::clicked, this, &BlinkTestWindow::onlyClose);
    connect(Command6, &QPushButton::clicked, this, [this] {
        testRun().clearLog();
        Text5->clear();
    });

    // What the installer must reach while a blink request waits for a slow
    // Master: the blinking cannot be stopped otherwise; and the log, which
    // scrolls through what was sent and answered.
    for (QWidget *live : std::initializer_list<QWidget *>{Command4, Command6, Image12, Text5})
        master::ui::keepLiveDuringRequests(live);
    for (QRadioButton *option : Option1)
        master::ui::keepLiveDuringRequests(option);
}

void BlinkTestWindow::openingReading()
{
    testRun().setLogObserver([this] { showTestLog(Text5, testRun()); });
    noBlink()->setChecked(true);
    Command4->hide();
    showStates();
    disableButtons();
    readAll();
    showStates();
    enableButtons();
    QApplication::restoreOverrideCursor();
    if (testRun().requestFailed())
        Timer2->start();
}

void BlinkTestWindow::buttonRequest(QWidget *button, const std::function<TestRun::Result()> &request)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QPoint at = button->mapTo(this, QPoint(0, 0)) - QPoint(px(300), px(300));
    qov::ui::showConnectionNotice(TextVerbind, master::connectionNoticeText(m_data), at);
    disableButtons();
    const TestRun::Result result = request();
    afterRequest(result);
    enableButtons();
    QApplication::restoreOverrideCursor();
    TextVerbind->hide();
}

void BlinkTestWindow::afterRequest(TestRun::Result result)
{
    showStates();
    if (result == TestRun::Result::Failed)
        noBlink()->setChecked(true);
}

void BlinkTestWindow::disableButtons()
{
    for (int i = 0; i < Command16.size(); ++i) {
        Command16[i]->setEnabled(false);
        Command17[i]->setEnabled(false);
    }
    for (QPushButton *b : {Command1, Command2, Command3, Command5, Command7})
        b->setEnabled(false);
}

void BlinkTestWindow::enableButtons()
{
    // While a channel blinks the buttons stay off; the blinking ends first.
    if (!noBlink()->isChecked())
        return;
    for (int i = 0; i < Command16.size(); ++i) {
        Command16[i]->setEnabled(true);
        Command17[i]->setEnabled(true);
    }
    for (QPushButton *b : {Command1, Command2, Command3, Command5, Command7})
        b->setEnabled(true);
}

void BlinkTestWindow::chooseBlink(int option)
{
    if (Option1[option] == noBlink()) {
        Timer1->stop();
        Command4->hide();
        if (!master::isMasterRequestRunning())
            enableButtons();
        return;
    }
    disableButtons();
    Command4->show();
    Timer1->start();
}

void BlinkTestWindow::Timer1_Timer()
{
    // A tick that falls due while the last one runs, its message box
    // included, is dropped: it would send again and put a second box over
    // the first.
    const master::ReentryGuard tick(m_tickRunning);
    if (!tick.acquired())
        return;
    int row = -1;
    for (int i = 0; i < Command16.size() && row < 0; ++i) {
        if (Option1[i]->isChecked() && !Option1[i]->isHidden())
            row = i;
    }
    if (row < 0)
        return;
    disableButtons();
    Command4->show();
    afterRequest(blinkTick(row));
    // "Nicht blinken" chosen while the tick waited gives the buttons back now.
    enableButtons();
}

void BlinkTestWindow::Timer2_Timer()
{
    // Never while a request of this window runs: try again a moment later.
    if (master::isMasterRequestRunning()) {
        Timer2->start();
        return;
    }
    m_closing = true;
    done(QDialog::Rejected);
}

void BlinkTestWindow::restoreAndClose()
{
    Timer1->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qov::ui::showConnectionNotice(TextVerbind, master::connectionNoticeText(m_data),
                                  Command5->mapTo(this, QPoint(0, 0)) - QPoint(px(300), px(300)));
    disableButtons();
    restoreStates();
    QApplication::restoreOverrideCursor();
    TextVerbind->hide();
    m_closing = true;
    done(QDialog::Accepted);
}

void BlinkTestWindow::onlyClose()
{
    Timer1->stop();
    disableButtons();
    TextVerbind->hide();
    m_closing = true;
    done(QDialog::Rejected);
}

void BlinkTestWindow::reject()
{
    // Escape does not close: the window is left only through its buttons.
}

void BlinkTestWindow::closeEvent(QCloseEvent *event)
{
    // The window manager may show a close box all the same: it closes as
    // "Nur schliessen" does, so a blinking window always has a way out.
    // The request road holds a close given during a request until the
    // handler that waited, its box included, has returned.
    if (!m_closing)
        onlyClose();
    event->accept();
}

}  // namespace qov::outputs::ui
