/*
 * Runs the modal information window: what the project data already holds is filled in on opening,
 * while the Master's firmware, descriptor file and clock are asked for on request. The button
 * handlers hand small callbacks to the transfer functions, which deliver their text through them
 * into the shared box Text1, either replacing or extending it. During the information request the
 * enabled state of Command2 doubles as the lock that reject() reads. The height in twips is the
 * window's other piece of state: it decides whether the lower part with Text1 is visible, and a
 * click on Image2 switches it.
 */
#include "master/ui/infofenster.h"

#include "core/factory.h"
#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "core/version.h"
#include "master/infowindow.h"
#include "master/transfer.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace qov::master::ui {

namespace {

// A lower bound, not a fixed width: setHeightTwips takes the larger of this and what the fields
// need.
constexpr int kWidthTwips = 9000;


}  // namespace

// The qualified call inside reaches the shared helper that takes a finished text. An unqualified
// name would find this function first, whose second parameter is the project data.
void showConnectionNotice(QLabel *notice, const ProjectData &data, const QPoint &at)
{
    // The host the request road connects to, so an empty resolved address
    // does not show as "Verbindet mit :5001".
    qov::ui::showConnectionNotice(notice, connectionNoticeText(data), at);
}

// Form_Load has to stay the last call, because it writes to the fields and hides m_lowerPart, all
// of which are created here.
Infofenster::Infofenster(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Infofenster"));
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    Text5 = makeReadOnlyField(frame, QStringLiteral("Text5"));
    Text4 = makeReadOnlyField(frame, QStringLiteral("Text4"));
    Text7 = makeReadOnlyField(frame, QStringLiteral("Text7"));
    Text2 = makeReadOnlyField(frame, QStringLiteral("Text2"));
    Text6 = makeReadOnlyField(frame, QStringLiteral("Text6"));
    Text3 = makeReadOnlyField(frame, QStringLiteral("Text3"));
    // A QLineEdit has no clicked signal, so the event filter turns a left button release on it
    // into Text4_Click. The same goes for the label Image2 below.
    Text4->installEventFilter(this);
    // The Master's date and time is the longest answer; its field shows it
    // whole.
    Text3->setMinimumWidth(
        Text3->fontMetrics().horizontalAdvance(
            QStringLiteral("Donnerstag, 31.12.2026, 23:59:59 Uhr, Winterzeit, Schaltjahr = nein"))
        + 4 * Text3->fontMetrics().averageCharWidth());
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Version PC-Software"), Text5);
    fields->addRow(QStringLiteral("Verwendete Schnittstelle"), Text4);
    fields->addRow(QStringLiteral("Aktuelle Dateiversion Setup"), Text7);
    fields->addRow(QStringLiteral("Firmware-Version im Master"), Text2);
    fields->addRow(QStringLiteral("Datei im Master"), Text6);
    fields->addRow(QStringLiteral("Zeit und Datum im Master"), Text3);

    Image2 = new QLabel(frame);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    Image2->installEventFilter(this);

    Command5 = makeButton(frame, QStringLiteral("Command5"), QStringLiteral("&Version und Infos aus dem Master holen"));
    Command5->setToolTip(QStringLiteral("Nur Version des VERodududu abfragen"));
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Schliessen"));

    auto *frameTop = new QHBoxLayout;
    frameTop->addLayout(fields, 1);
    frameTop->addWidget(Image2, 0, Qt::AlignTop);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addLayout(frameTop);
    frameLayout->addWidget(Command5, 0, Qt::AlignLeft);

    Text13 = new QLabel(this);
    Text13->setObjectName(QStringLiteral("Text13"));
    Text13->setWordWrap(true);

    // Text1 and its three buttons share one parent widget, so that setHeightTwips can show or hide
    // them with a single call.
    m_lowerPart = new QWidget(this);
    Text1 = new QPlainTextEdit(m_lowerPart);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command1 = makeButton(m_lowerPart, QStringLiteral("Command1"), QStringLiteral("Zustand TERAVIN Master anzeigen"));
    Command3 = makeButton(m_lowerPart, QStringLiteral("Command3"), QStringLiteral("Reset TERAVIN Master"));
    Command6 = makeButton(m_lowerPart, QStringLiteral("Command6"), QStringLiteral("Textbox löschen"));
    auto *lowerButtons = new QHBoxLayout;
    lowerButtons->addWidget(Command1);
    lowerButtons->addWidget(Command3);
    lowerButtons->addStretch(1);
    lowerButtons->addWidget(Command6);
    auto *lowerLayout = new QVBoxLayout(m_lowerPart);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(Text1, 1);
    lowerLayout->addLayout(lowerButtons);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Text13, 1);
    bottom->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(bottom);
    layout->addWidget(m_lowerPart, 1);

    // The connection note floats over the frame while the request runs.
    TextVerbind = makeConnectionNotice(this);

    connect(Command5, &QPushButton::clicked, this, &Infofenster::Command5_Click);
    connect(Command1, &QPushButton::clicked, this, &Infofenster::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Infofenster::Command3_Click);
    connect(Command6, &QPushButton::clicked, this, &Infofenster::Command6_Click);
    connect(Command2, &QPushButton::clicked, this, &Infofenster::Command2_Click);

    Form_Load();
}

// Fills the window from local data without contacting the Master. The three fields that only the
// Master can answer hold kNoValue until Command5_Click has run.
void Infofenster::Form_Load()
{
    setHeightTwips(ShortHeight);
    Text7->setText(m_data.FileVersionText);
    Text13->setText(QStringLiteral("Firmware, Datei und Uhrzeit werden direkt im TERAVIN Master abgefragt."));
    Text5->setText(m_data.ProgramTitle + QStringLiteral(" (") + GetFactory().AppVersion().CommitHash() +
                   QStringLiteral(")"));
    Text2->setText(kNoValue);
    Text6->setText(kNoValue);
    Text3->setText(kNoValue);
    Text4->setText(m_data.MasterAddress + QStringLiteral(" : ") + QString::number(m_data.MasterPort));
}

// ShortHeight itself counts as short: 4965 hides the lower part, 10455 shows it. The visibility is
// set before the width is measured, since a hidden widget does not count in the layout's minimum
// size.
void Infofenster::setHeightTwips(int twips)
{
    m_heightTwips = twips;
    m_lowerPart->setVisible(twips > ShortHeight);
    // As wide as the fields need, at least the window's own width; the
    // screen fit moves the grown window up where it would reach below the
    // screen.
    const QScrollArea *area = qov::ui::screenFitArea(this);
    // If the content sits in a scroll area, the widget inside it is measured, because the area
    // itself can be smaller than its content. Without an area the dialog is measured directly.
    const int needed = (area ? area->widget() : static_cast<QWidget *>(this))->minimumSizeHint().width();
    qov::ui::setDesignSize(this, QSize(qMax(kWidthTwips / kTwipsPerPixel, needed), twips / kTwipsPerPixel));
}

// Adds no line break of its own, so the passed text has to bring its line ends. Moving the cursor
// to the end scrolls the newest text into view.
void Infofenster::appendToText1(const QString &text)
{
    Text1->setPlainText(Text1->toPlainText() + text);
    Text1->moveCursor(QTextCursor::End);
}

void Infofenster::replaceText1(const QString &text)
{
    Text1->setPlainText(text);
    Text1->moveCursor(QTextCursor::End);
}

// Both buttons stay disabled for the whole request: Command5 so that no second request starts,
// Command2 because reject() takes its state as the sign that closing is not allowed. Every way out
// of this method must enable them again, otherwise the window can no longer be closed.
void Infofenster::Command5_Click()
{
    Command2->setEnabled(false);
    Command5->setEnabled(false);
    Text2->setText(kNoValue);
    Text6->setText(kNoValue);
    Text3->setText(kNoValue);

    // mapTo gives the button's corner in window coordinates, as the notice is a child of the
    // window and not of the frame. It lies 1100 twips left of and 300 twips above that corner.
    showConnectionNotice(TextVerbind, m_data,
                         Command5->mapTo(this, QPoint(0, 0)) - QPoint(1100, 300) / kTwipsPerPixel);

    MasterInfo info;
    // The request's messages are added below whatever Text1 already holds, also while the lower
    // part is hidden. The fields are set from info after the call has returned.
    requestMasterInfo(m_data, info, [this](const QString &text) { appendToText1(text); });
    Text2->setText(info.firmware);
    Text6->setText(info.descriptorFile);
    Text3->setText(info.dateTime);

    TextVerbind->hide();
    Command2->setEnabled(true);
    Command5->setEnabled(true);
}

// Each delivered text replaces the one before, so the box ends up with the last one.
void Infofenster::Command1_Click()
{
    requestDeviceState(m_data, [this](const QString &text) { replaceText1(text); });
}

// The restart gets two ways to write, one that starts the box afresh and one that continues it,
// and a third callback that opens the countdown window with this window as owner.
void Infofenster::Command3_Click()
{
    forceMasterRestart(
        m_data, [this](const QString &text) { replaceText1(text); },
        [this](const QString &text) { appendToText1(text); },
        [this] {
            // The countdown window "Progress_Form", as the program registered it.
            qov::ui::openRegisteredWindow(QStringLiteral("Progress_Form"), this);
        });
}

void Infofenster::Command6_Click() { Text1->clear(); }

// Goes straight to the base class and needs no check of its own, since a disabled button sends no
// click.
void Infofenster::Command2_Click() { QDialog::reject(); }

// The title bar's close box ends here too, because QDialog's close handler calls reject(). While
// Command2 is disabled the window therefore stays open.
void Infofenster::reject()
{
    // Escape closes like "Schliessen", but not while the request runs.
    if (Command2->isEnabled())
        QDialog::reject();
}

// Text1 is overwritten on each click, also when the window shrinks. A height set from outside that
// is neither of the two constants is left as it is.
void Infofenster::Image2_Click()
{
    replaceText1(QStringLiteral("Infofenster ..."));
    if (m_heightTwips == FullHeight)
        setHeightTwips(ShortHeight);
    else if (m_heightTwips == ShortHeight)
        setHeightTwips(FullHeight);
}

// The field's own text is the state: "----" means hidden. The first click saves the text and shows
// the dashes, the second puts the saved text back.
void Infofenster::Text4_Click()
{
    if (Text4->text() != QLatin1String("----")) {
        m_hiddenInterfaceText = Text4->text();
        Text4->setText(QStringLiteral("----"));
    } else {
        Text4->setText(m_hiddenInterfaceText);
    }
}

// Clicks on greyed widgets are swallowed first, so a disabled field cannot react. The cast to
// QMouseEvent is valid only because the event type is tested before it. Handled releases still go
// on to the base class and the widget.
bool Infofenster::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Image2)
            Image2_Click();
        else if (watched == Text4)
            Text4_Click();
    }
    return QDialog::eventFilter(watched, event);
}

// exec() blocks until the window is closed, so the window can live on the stack and data only has
// to outlast this call.
void showInfoWindow(ProjectData &data, QWidget *parent)
{
    Infofenster window(data, parent);
    window.exec();
}

void showInfoWindow(QWidget *parent) { showInfoWindow(projectData(), parent); }

}  // namespace qov::master::ui
