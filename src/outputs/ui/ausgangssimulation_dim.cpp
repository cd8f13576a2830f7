#include "outputs/ui/ausgangssimulation_dim.h"

#include "core/projectdata.h"
#include "core/textroutines.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/masterclient.h"
#include "master/transfer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace qov::outputs::ui {

namespace {

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

constexpr int kWidth = 9585;
constexpr int kHeight = 5220;
constexpr int kLogHeight = 13275;
constexpr int kFirstRowY = 44;
constexpr int kRowStep = 26;
constexpr int kBarX = 325;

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

Ausgangssimulation_Dim::Ausgangssimulation_Dim(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Ausgangssimulation_Dim"));
    // A fixed tool window without close box, left only through its buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Ausgänge testen"));
    setFixedSize(px(kWidth), px(kHeight));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 4, px(kWidth) - 16, px(kHeight) - 12);

    heading(Frame1, QStringLiteral("Text6"), QStringLiteral("Blinken"), QRect(8, 22, 74, 18));
    heading(Frame1, QStringLiteral("Text7"), QStringLiteral("Ausgang"), QRect(84, 22, 64, 18));
    heading(Frame1, QStringLiteral("Text4"), QStringLiteral("Ausgangsbezeichnung"), QRect(150, 22, 170, 18));
    heading(Frame1, QStringLiteral("Text2"), QStringLiteral("Status"), QRect(kBarX, 22, 110, 18));
    heading(Frame1, QStringLiteral("Text3"), QStringLiteral("Manuell ein-/ausschalten"), QRect(440, 22, 170, 18));

    for (int i = 0; i < DimmerChannels; ++i) {
        const int y = kFirstRowY + kRowStep * i;
        Option1[i] = new QRadioButton(QStringLiteral("Blinken"), Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(8, y, 74, 22);
        Label1[i] = new QLabel(Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(84, y, 64, 22);
        Text1[i] = qov::ui::makeReadOnlyField(Frame1, QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(150, y, 170, 22);
        Shape1[i] = new QFrame(Frame1);
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1[i]->setFrameShape(QFrame::Box);
        Shape1[i]->setGeometry(kBarX, y + 1, px(735), px(315));
        Label2[i] = new QLabel(QStringLiteral("%"), Frame1);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setGeometry(kBarX + px(735) + 6, y, 55, 22);
        Command16[i] = qov::ui::makeButton(Frame1, QStringLiteral("Command16_%1").arg(i), QStringLiteral("Ein"));
        Command16[i]->setGeometry(440, y, 80, 22);
        Command17[i] = qov::ui::makeButton(Frame1, QStringLiteral("Command17_%1").arg(i), QStringLiteral("Aus"));
        Command17[i]->setGeometry(525, y, 80, 22);
        connect(Command16[i], &QPushButton::clicked, this,
                [this, i] { buttonRequest(Command16[i], [this, i] { return m_run->sendCommand(i, i, "100"); }); });
        connect(Command17[i], &QPushButton::clicked, this,
                [this, i] { buttonRequest(Command17[i], [this, i] { return m_run->sendCommand(i, i, "0"); }); });
    }
    Option1[DimmerChannels] = new QRadioButton(QStringLiteral("Nicht blinken"), Frame1);
    Option1[DimmerChannels]->setObjectName(QStringLiteral("Option1_%1").arg(DimmerChannels));
    Option1[DimmerChannels]->setGeometry(8, kFirstRowY + kRowStep * DimmerChannels, 110, 22);
    for (int i = 0; i <= DimmerChannels; ++i) {
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chooseBlink(i);
        });
    }

    const int by = kFirstRowY + kRowStep * (DimmerChannels + 1) + 8;
    Command1 = qov::ui::makeButton(Frame1, QStringLiteral("Command1"), QStringLiteral("Alle ein"));
    Command1->setGeometry(440, by, 80, 24);
    Command2 = qov::ui::makeButton(Frame1, QStringLiteral("Command2"), QStringLiteral("Alle aus"));
    Command2->setGeometry(525, by, 80, 24);
    Command4 = qov::ui::makeButton(Frame1, QStringLiteral("Command4"), QStringLiteral("Stop blinken"));
    Command4->setGeometry(8, by, 110, 24);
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
        auto *swatch = new QFrame(Frame1);
        swatch->setObjectName(QStringLiteral("Shape1_%1").arg(8 + k));
        swatch->setFrameShape(QFrame::Box);
        swatch->setGeometry(8, by + 36 + 18 * k, 24, 14);
        fill(swatch, swatches[k]);
        auto *label = new QLabel(legend[k], Frame1);
        label->setObjectName(QStringLiteral("Label1_%1").arg(8 + k));
        label->setGeometry(38, by + 34 + 18 * k, 255, k == 2 ? 32 : 18);
        label->setWordWrap(true);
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
    Text5->setGeometry(8, px(kHeight) + 4, px(kWidth) - 16, px(kLogHeight) - px(kHeight) - 44);
    Command6 = qov::ui::makeButton(this, QStringLiteral("Command6"), QStringLiteral("Clear"));
    Command6->setGeometry(8, px(kLogHeight) - 36, 80, 24);

    TextVerbind = qov::ui::makeConnectionNotice(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    Timer2->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Ausgangssimulation_Dim::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Ausgangssimulation_Dim::Timer2_Timer);

    connect(Command1, &QPushButton::clicked, this, [this] {
        buttonRequest(Command1, [this] { return m_run->sendCommand(0, DimmerChannels - 1, "100"); });
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        buttonRequest(Command2, [this] { return m_run->sendCommand(0, DimmerChannels - 1, "0"); });
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        buttonRequest(Command3, [this] { return m_run->sendAktualisieren(0, DimmerChannels - 1); });
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Option1[DimmerChannels]->setChecked(true); });
    connect(Command5, &QPushButton::clicked, this, &Ausgangssimulation_Dim::restoreAndClose);
    connect(Command7, &QPushButton::clicked, this, &Ausgangssimulation_Dim::onlyClose);
    connect(Command6, &QPushButton::clicked, this, [this] {
        m_run->clearLog();
        Text5->clear();
    });
    connect(Image12, &QToolButton::clicked, this, &Ausgangssimulation_Dim::showLog);

    // Loading: the module, its channels, then the reading at opening.
    const int module = qBound(0, int(data.CurrentDimmerModule), 31);
    m_run = std::make_unique<DimmerTestRun>(m_data, module);
    m_run->setLogObserver([this] {
        Text5->setPlainText(m_run->log());
        Text5->verticalScrollBar()->setValue(Text5->verticalScrollBar()->maximum());
    });
    const QString digits = PadToTwoDigits(std::int16_t(module));
    Frame1->setTitle(QStringLiteral("Baugruppe d") + digits + QStringLiteral(", Standort: ") +
                     data.array_DimmerModuleLocation[module]);
    Option1[DimmerChannels]->setChecked(true);
    Command4->hide();
    for (int i = 0; i < DimmerChannels; ++i) {
        Text1[i]->setText(data.array_DimmerOutputNameEdit[module * DimmerChannels + i]);
        qov::ui::paintField(Text1[i], kGrey);
        Label1[i]->setText(QStringLiteral("d") + digits + QStringLiteral("-") + QString::number(i));
    }
    showRows();
    disableButtons();
    m_run->sendAktualisieren(0, DimmerChannels - 1);
    showRows();
    enableButtons();
    QApplication::restoreOverrideCursor();
    if (m_run->requestFailed())
        Timer2->start();
}

void Ausgangssimulation_Dim::buttonRequest(QWidget *button, const std::function<TestRun::Result()> &request)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QPoint at = button->mapTo(this, QPoint(0, 0)) - QPoint(px(300), px(300));
    qov::ui::showConnectionNotice(TextVerbind, master::connectionNoticeText(m_data), at);
    disableButtons();
    const TestRun::Result result = request();
    showRows();
    if (result == TestRun::Result::Failed)
        Option1[DimmerChannels]->setChecked(true);
    enableButtons();
    QApplication::restoreOverrideCursor();
    TextVerbind->hide();
}

void Ausgangssimulation_Dim::disableButtons()
{
    for (int i = 0; i < DimmerChannels; ++i) {
        Command16[i]->setEnabled(false);
        Command17[i]->setEnabled(false);
    }
    for (QPushButton *b : {Command1, Command2, Command3, Command5, Command7})
        b->setEnabled(false);
}

void Ausgangssimulation_Dim::enableButtons()
{
    // While a channel blinks the buttons stay off; the blinking ends first.
    if (!Option1[DimmerChannels]->isChecked())
        return;
    for (int i = 0; i < DimmerChannels; ++i) {
        Command16[i]->setEnabled(true);
        Command17[i]->setEnabled(true);
    }
    for (QPushButton *b : {Command1, Command2, Command3, Command5, Command7})
        b->setEnabled(true);
}

void Ausgangssimulation_Dim::showRows()
{
    for (int i = 0; i < DimmerChannels; ++i) {
        const DimmerRow row = m_run->row(i);
        Label2[i]->setText(row.text);
        switch (row.bar) {
        case DimmerBar::Background: fill(Shape1[i], QColor()); break;
        case DimmerBar::Black: fill(Shape1[i], Qt::black); break;
        case DimmerBar::Green: fill(Shape1[i], kGreen); break;
        case DimmerBar::Orange: fill(Shape1[i], kOrange); break;
        }
        // The width is kept in twips; the bar is drawn to the nearest pixel.
        Shape1[i]->setProperty("widthTwips", row.widthTwips);
        const int width = qMax(1, int(std::lround(row.widthTwips / kTwipsPerPixel)));
        Shape1[i]->resize(width, Shape1[i]->height());
    }
}

void Ausgangssimulation_Dim::chooseBlink(int option)
{
    if (option == DimmerChannels) {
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

void Ausgangssimulation_Dim::Timer1_Timer()
{
    int channel = -1;
    for (int i = 0; i < DimmerChannels && channel < 0; ++i) {
        if (Option1[i]->isChecked())
            channel = i;
    }
    if (channel < 0)
        return;
    disableButtons();
    Command4->show();
    const TestRun::Result result = m_run->blinkTick(channel);
    showRows();
    if (result == TestRun::Result::Failed)
        Option1[DimmerChannels]->setChecked(true);
}

void Ausgangssimulation_Dim::Timer2_Timer()
{
    // Never while a request of this window runs: try again a moment later.
    if (master::isMasterRequestRunning()) {
        Timer2->start();
        return;
    }
    m_closing = true;
    done(QDialog::Rejected);
}

void Ausgangssimulation_Dim::restoreAndClose()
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

void Ausgangssimulation_Dim::onlyClose()
{
    Timer1->stop();
    disableButtons();
    TextVerbind->hide();
    m_closing = true;
    done(QDialog::Rejected);
}

void Ausgangssimulation_Dim::reject()
{
    // Escape does not close: the window is left only through its buttons.
}

void Ausgangssimulation_Dim::closeEvent(QCloseEvent *event)
{
    if (!m_closing)
        event->ignore();
}

void Ausgangssimulation_Dim::showLog() { setFixedSize(px(kWidth), px(kLogHeight)); }

}  // namespace qov::outputs::ui
