/*
 * Holds the installer in a modal window until a number of timer ticks has passed. Form_Load takes
 * the seconds from the project data and sets the bar's range to them; Timer1_Timer then moves the
 * bar one step a tick, and the bar's value is the sole record of the time gone by. The enabled
 * state of Command2 doubles as the sign that the time is over, and the button, Esc and closing the
 * window all go by it.
 */
#include "master/ui/progressform.h"

#include "core/projectdata.h"
#include "core/ui/twips.h"
#include "master/transfercountdown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qov::master::ui {

namespace {

int g_tickMs = 1000;

QString countdownText(int seconds)
{
    return QStringLiteral("Neustart Master ") + QString::number(seconds) + QStringLiteral(" Sekunden ...");
}

}  // namespace

void setRestartCountdownTickMs(int ms)
{
    // Zero or less falls back to one second; a QTimer with interval 0 would fire on each pass of
    // the event loop and run the countdown out at once.
    g_tickMs = ms > 0 ? ms : 1000;
}

int restartCountdownTickMs()
{
    return g_tickMs;
}

Progress_Form::Progress_Form(ProjectData &data, QWidget *parent, int tickMs) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Progress_Form"));
    setWindowTitle(QStringLiteral("Neustart auslösen"));
    // A fixed tool window without a close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(9000 / kTwipsPerPixel, 2430 / kTwipsPerPixel);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(12);
    Label1->setFont(bold);
    Label1->setAttribute(Qt::WA_TranslucentBackground);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(bold);
    Label2->setWordWrap(true);
    // Without this the label would not paint the yellow Window colour set below.
    Label2->setAutoFillBackground(true);
    QPalette notePalette = Label2->palette();
    notePalette.setColor(QPalette::Window, QColor(255, 255, 128));
    notePalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label2->setPalette(notePalette);

    Command2 = new QPushButton(QStringLiteral("&Schliessen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command2, &QPushButton::clicked, this, &Progress_Form::Command2_Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(tickMs);
    connect(Timer1, &QTimer::timeout, this, &Progress_Form::Timer1_Timer);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label2);
    layout->addStretch();
    layout->addLayout(buttons);

    // Must come before the timer starts: it sets m_seconds and the bar, which the first tick
    // reads, and it runs pending events, among which no tick may be yet.
    Form_Load();
    Timer1->start();
}

void Progress_Form::Form_Load()
{
    Command2->setEnabled(false);
    Label2->hide();
    Label2->setText(QStringLiteral("Einige Motorantriebe werden möglicherweise eine Referenzfahrt ausführen, bevor "
                                   "die Position angefahren wird."));
    setBackground(255, 192, 192);

    m_seconds = restartCountdownSeconds(m_data.DescriptorModuleCounter);
    // The field is input and output: from here on it holds the seconds, no longer the value they
    // were worked out from.
    m_data.DescriptorModuleCounter = std::int16_t(m_seconds);
    if (needsReferenceRunNote(m_data))
        Label2->show();

    // One bar step stands for one second. With 0 seconds the first tick finds nothing left to
    // count and finishes.
    ProgressBar1->setRange(0, m_seconds);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Label1->setText(countdownText(m_seconds));
    m_pointer.set(true);
    QCoreApplication::processEvents();
}

// Runs once more than there are seconds. With m_seconds 3 the ticks show 2, 1 and 0 while the bar
// goes to 1, 2 and 3; the fourth tick finds the bar full and finishes.
void Progress_Form::Timer1_Timer()
{
    const int value = ProgressBar1->value();
    if (value < m_seconds) {
        Label1->setText(countdownText(m_seconds - value - 1));
        ProgressBar1->setValue(value + 1);
        return;
    }
    Timer1->stop();
    setBackground(192, 255, 192);
    // Opens every way out at once, since isFinished() reads this state.
    Command2->setEnabled(true);
    Label1->setText(QStringLiteral("Fertig!"));
    m_pointer.set(false);
}

void Progress_Form::Command2_Click()
{
    // The method is public and can be called without the button, so it tests for itself that the
    // time is over.
    if (!Command2->isEnabled())
        return;
    accept();
}

bool Progress_Form::isFinished() const
{
    return Command2->isEnabled();
}

void Progress_Form::reject()
{
    // Esc closes the window only when the time is over.
    if (isFinished())
        QDialog::reject();
}

// Catches a close that comes without a close box, from the keyboard or the window system; ignoring
// the event keeps the window open. After the end, QDialog's handler goes on to reject(), which
// passes the same test.
void Progress_Form::closeEvent(QCloseEvent *event)
{
    if (isFinished())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// Changes the Window colour in a copy of the current palette and leaves the other colours as they
// are. Label2 keeps its yellow, because it has a Window colour of its own.
void Progress_Form::setBackground(int red, int green, int blue)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(red, green, blue));
    setPalette(p);
    setAutoFillBackground(true);
}

void WaitPointer::set(bool busy)
{
    // Qt stacks override cursors, so a repeated call must not push or pop a second time. The
    // destructor relies on this too when it calls set(false).
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void showRestartCountdown(ProjectData &data, QWidget *parent)
{
    // Lives on the stack: when exec() returns, its destruction also takes off an hourglass that is
    // still on.
    Progress_Form form(data, parent, g_tickMs);
    form.exec();
}

}  // namespace qov::master::ui
