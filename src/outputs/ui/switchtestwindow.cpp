#include "outputs/ui/switchtestwindow.h"

#include "core/projectdata.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/masterclient.h"
#include "master/transfer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace qov::outputs::ui {

namespace {

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// Below the frame's caption and the column headings.
constexpr int kFirstRowY = 44;

const QColor kGreen(0, 255, 0);
const QColor kOrange(255, 128, 0);
const QColor kGrey(224, 224, 224);

void fill(QWidget *shape, const QColor &colour)
{
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window,
                     colour.isValid() ? colour : QApplication::palette().color(QPalette::Window));
    shape->setPalette(palette);
    shape->setAutoFillBackground(true);
}

QLabel *heading(QWidget *parent, const QString &name, const QString &text, const QRect &at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(at);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

SwitchTestWindow::SwitchTestWindow(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    // A fixed tool window without close box, left only through its buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Ausgänge testen"));
    setFixedSize(px(9600), px(6720));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 4, px(9600) - 16, px(6720) - 12);

    heading(Frame1, QStringLiteral("Text6"), QStringLiteral("Blinken"), QRect(8, 22, 90, 18));
    heading(Frame1, QStringLiteral("Text7"), QStringLiteral("Ausgang"), QRect(100, 22, 60, 18));
    heading(Frame1, QStringLiteral("Text4"), QStringLiteral("Ausgangsbezeichnung"), QRect(165, 22, 200, 18));
    heading(Frame1, QStringLiteral("Text2"), QStringLiteral("Status"), QRect(375, 22, 60, 18));
    heading(Frame1, QStringLiteral("Text3"), QStringLiteral("Manuell schalten"), QRect(440, 22, 170, 18));

    for (int i = 0; i < 8; ++i) {
        const int y = kFirstRowY + 26 * i;
        Option1[i] = new QRadioButton(QStringLiteral("%1 Blinken").arg(i), Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(8, y, 90, 22);
        Label1[i] = new QLabel(Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(100, y, 60, 22);
        Text1[i] = qov::ui::makeReadOnlyField(Frame1, QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(165, y, 200, 22);
        Shape1[i] = new QFrame(Frame1);
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1[i]->setFrameShape(QFrame::Box);
        Shape1[i]->setGeometry(375, y + 1, px(735), px(315));
        Command16[i] = qov::ui::makeButton(Frame1, QStringLiteral("Command16_%1").arg(i), QStringLiteral("Ein"));
        Command16[i]->setGeometry(440, y, 80, 22);
        Command17[i] = qov::ui::makeButton(Frame1, QStringLiteral("Command17_%1").arg(i), QStringLiteral("Aus"));
        Command17[i]->setGeometry(525, y, 80, 22);
        connect(Command16[i], &QPushButton::clicked, this,
                [this, i] { buttonRequest(Command16[i], [this, i] { return m_run->sendCommand(i, i, "set"); }); });
        connect(Command17[i], &QPushButton::clicked, this,
                [this, i] { buttonRequest(Command17[i], [this, i] { return m_run->sendCommand(i, i, "clear"); }); });
    }
    Option1[8] = new QRadioButton(QStringLiteral("Nicht blinken"), Frame1);
    Option1[8]->setObjectName(QStringLiteral("Option1_8"));
    Option1[8]->setGeometry(8, kFirstRowY + 26 * 8, 110, 22);
    for (int i = 0; i < 9; ++i) {
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chooseBlink(i);
        });
    }

    const int by = kFirstRowY + 26 * 9 + 4;
    Command1 = qov::ui::makeButton(Frame1, QStringLiteral("Command1"), QStringLiteral("Alle ein"));
    Command1->setGeometry(440, by, 80, 24);
    Command2 = qov::ui::makeButton(Frame1, QStringLiteral("Command2"), QStringLiteral("Alle aus"));
    Command2->setGeometry(525, by, 80, 24);
    Command4 = qov::ui::makeButton(Frame1, QStringLiteral("Command4"), QStringLiteral("Stop blinken"));
    Command4->setGeometry(8, by + 28, 110, 24);
    Command3 = qov::ui::makeButton(Frame1, QStringLiteral("Command3"), QStringLiteral("Status aktualisieren"));
    Command3->setGeometry(440, by + 28, 165, 24);
    Command5 = qov::ui::makeButton(Frame1, QStringLiteral("Command5"),
                                   QStringLiteral("Schliessen und Zustand wieder herstellen"));
    Command5->setGeometry(300, by + 64, 305, 24);
    Command7 = qov::ui::makeButton(Frame1, QStringLiteral("Command7"), QStringLiteral("Nur schliessen"));
    Command7->setGeometry(300, by + 92, 305, 24);

    const QStringList legend{QStringLiteral("Ausgang ist «ein»"), QStringLiteral("Ausgang ist «aus»"),
                             QStringLiteral("Ausgang ist im Master nicht konfiguriert oder nicht erreichbar")};
    const QList<QColor> swatches{QColor(128, 255, 128), Qt::black, kOrange};
    for (int k = 0; k < 3; ++k) {
        const int i = 8 + k;
        Shape1[i] = new QFrame(Frame1);
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1[i]->setFrameShape(QFrame::Box);
        Shape1[i]->setGeometry(8, by + 64 + 18 * k, 24, 14);
        fill(Shape1[i], swatches[k]);
        Label1[i] = new QLabel(legend[k], Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(38, by + 62 + 18 * k, 255, k == 2 ? 32 : 18);
        Label1[i]->setWordWrap(true);
    }

    Image12 = new QToolButton(Frame1);
    Image12->setObjectName(QStringLiteral("Image12"));
    Image12->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Image12->setToolTip(QStringLiteral("SOAP-Protokoll"));
    Image12->setGeometry(Frame1->width() - 34, Frame1->height() - 34, 28, 28);

    Text5 = new QPlainTextEdit(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    Text5->setReadOnly(true);
    Text5->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text5->setGeometry(8, px(6720) + 4, px(9600) - 16, px(13275) - px(6720) - 44);
    Command6 = qov::ui::makeButton(this, QStringLiteral("Command6"), QStringLiteral("Clear"));
    Command6->setGeometry(8, px(13275) - 36, 80, 24);

    TextVerbind = qov::ui::makeConnectionNotice(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    Timer2->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &SwitchTestWindow::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &SwitchTestWindow::Timer2_Timer);

    connect(Command1, &QPushButton::clicked, this, [this] {
        buttonRequest(Command1, [this] { return m_run->sendCommand(m_run->first(), m_run->last(), "set"); });
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        buttonRequest(Command2, [this] { return m_run->sendCommand(m_run->first(), m_run->last(), "clear"); });
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        buttonRequest(Command3, [this] { return m_run->sendAktualisieren(m_run->first(), m_run->last()); });
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Option1[8]->setChecked(true); });
    connect(Command5, &QPushButton::clicked, this, &SwitchTestWindow::restoreAndClose);
    connect(Command7, &QPushButton::clicked, this, &SwitchTestWindow::onlyClose);
    connect(Command6, &QPushButton::clicked, this, [this] {
        m_run->clearLog();
        Text5->clear();
    });
    connect(Image12, &QToolButton::clicked, this, &SwitchTestWindow::showLog);
}

void SwitchTestWindow::load(const Setup &setup)
{
    m_run = std::make_unique<SwitchTestRun>(m_data, setup.module, setup.first, setup.last);
    m_run->setLogObserver([this] {
        Text5->setPlainText(m_run->log());
        Text5->verticalScrollBar()->setValue(Text5->verticalScrollBar()->maximum());
    });
    Frame1->setTitle(setup.caption);
    Option1[8]->setChecked(true);
    Command4->hide();
    for (int i = 0; i < 8; ++i) {
        const bool shown = i >= m_run->first() && i <= m_run->last();
        for (QWidget *w : {static_cast<QWidget *>(Label1[i]), static_cast<QWidget *>(Text1[i]),
                           static_cast<QWidget *>(Shape1[i]), static_cast<QWidget *>(Command16[i]),
                           static_cast<QWidget *>(Command17[i]), static_cast<QWidget *>(Option1[i])})
            w->setVisible(shown);
        Label1[i]->setText(setup.labelPrefix + QString::number(i));
        Text1[i]->setText(setup.names.value(i));
        qov::ui::paintField(Text1[i], kGrey);
        fill(Shape1[i], QColor());
    }
    disableButtons();
    m_run->sendAktualisieren(m_run->first(), m_run->last());
    repaintLamps();
    enableButtons();
    QApplication::restoreOverrideCursor();
    if (m_run->requestFailed())
        Timer2->start();
}

void SwitchTestWindow::buttonRequest(QWidget *button, const std::function<SwitchTestRun::Result()> &request)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QPoint at = button->mapTo(this, QPoint(0, 0)) - QPoint(px(300), px(300));
    qov::ui::showConnectionNotice(TextVerbind, master::connectionNoticeText(m_data), at);
    disableButtons();
    const SwitchTestRun::Result result = request();
    afterRequest(result);
    enableButtons();
    QApplication::restoreOverrideCursor();
    TextVerbind->hide();
}

void SwitchTestWindow::afterRequest(SwitchTestRun::Result result)
{
    repaintLamps();
    if (result == SwitchTestRun::Result::Failed)
        Option1[8]->setChecked(true);
}

void SwitchTestWindow::disableButtons()
{
    for (int i = 0; i < 8; ++i) {
        Command16[i]->setEnabled(false);
        Command17[i]->setEnabled(false);
    }
    for (QPushButton *b : {Command1, Command2, Command3, Command5, Command7})
        b->setEnabled(false);
}

void SwitchTestWindow::enableButtons()
{
    // While a channel blinks the buttons stay off; the blinking ends first.
    if (!Option1[8]->isChecked())
        return;
    for (int i = 0; i < 8; ++i) {
        Command16[i]->setEnabled(true);
        Command17[i]->setEnabled(true);
    }
    for (QPushButton *b : {Command1, Command2, Command3, Command5, Command7})
        b->setEnabled(true);
}

void SwitchTestWindow::repaintLamps()
{
    for (int i = 0; i < 8; ++i) {
        switch (m_run->lamp(i)) {
        case LampState::Unknown: fill(Shape1[i], QColor()); break;
        case LampState::On: fill(Shape1[i], kGreen); break;
        case LampState::Off: fill(Shape1[i], Qt::black); break;
        case LampState::NotReported: fill(Shape1[i], kOrange); break;
        }
    }
}

void SwitchTestWindow::chooseBlink(int option)
{
    if (option == 8) {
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

void SwitchTestWindow::Timer1_Timer()
{
    int channel = -1;
    for (int i = 0; i < 8 && channel < 0; ++i) {
        if (Option1[i]->isChecked() && Option1[i]->isVisible())
            channel = i;
    }
    if (channel < 0)
        return;
    disableButtons();
    Command4->show();
    const SwitchTestRun::Result result = m_run->blinkTick(channel);
    afterRequest(result);
}

void SwitchTestWindow::Timer2_Timer()
{
    // Never while a request of this window runs: try again a moment later.
    if (master::isMasterRequestRunning()) {
        Timer2->start();
        return;
    }
    m_closing = true;
    done(QDialog::Rejected);
}

void SwitchTestWindow::restoreAndClose()
{
    Timer1->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qov::ui::showConnectionNotice(TextVerbind, master::connectionNoticeText(m_data),
                                  Command5->mapTo(this, QPoint(0, 0)) - QPoint(px(300), px(300)));
    disableButtons();
    m_run->restore();
    QApplication::restoreOverrideCursor();
    TextVerbind->hide();
    m_closing = true;
    done(QDialog::Accepted);
}

void SwitchTestWindow::onlyClose()
{
    disableButtons();
    TextVerbind->hide();
    m_closing = true;
    done(QDialog::Rejected);
}

void SwitchTestWindow::reject()
{
    // Escape does not close: the window is left only through its buttons.
}

void SwitchTestWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closing)
        event->ignore();
}

void SwitchTestWindow::showLog() { setFixedSize(px(9600), px(13275)); }

}  // namespace qov::outputs::ui
