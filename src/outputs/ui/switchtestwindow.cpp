/*
 * Shows up to eight switch channels as rows and turns the actions of the inherited blink test
 * window into commands of a SwitchTestRun. The constructor lays out all eight rows, because the
 * module and its channel range are not known before load(). A derived constructor then calls
 * load(), which creates the run, hides the rows outside the range and starts the opening reading.
 * The send, read, blink and restore overrides pass straight to m_run, so none of them may be
 * called before load() has created it.
 */
#include "outputs/ui/switchtestwindow.h"

#include "core/projectdata.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "outputs/ui/testwindowparts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qov::outputs::ui {

namespace {

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// Below the frame's caption and the column headings.
constexpr int kFirstRowY = 44;

}  // namespace

SwitchTestWindow::SwitchTestWindow(ProjectData &data, QWidget *parent) : BlinkTestWindow(data, parent, 9600, 6720)
{
    boldHeading(Frame1, QStringLiteral("Text6"), QStringLiteral("Blinken"), QRect(8, 22, 90, 18));
    boldHeading(Frame1, QStringLiteral("Text7"), QStringLiteral("Ausgang"), QRect(100, 22, 60, 18));
    boldHeading(Frame1, QStringLiteral("Text4"), QStringLiteral("Ausgangsbezeichnung"), QRect(165, 22, 200, 18));
    boldHeading(Frame1, QStringLiteral("Text2"), QStringLiteral("Status"), QRect(375, 22, 60, 18));
    boldHeading(Frame1, QStringLiteral("Text3"), QStringLiteral("Manuell schalten"), QRect(440, 22, 170, 18));

    for (int i = 0; i < 8; ++i) {
        const int y = kFirstRowY + 26 * i;
        auto *blink = new QRadioButton(QStringLiteral("%1 Blinken").arg(i), Frame1);
        blink->setObjectName(QStringLiteral("Option1_%1").arg(i));
        blink->setGeometry(8, y, 90, 22);
        Label1[i] = new QLabel(Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(100, y, 60, 22);
        Text1[i] = qov::ui::makeReadOnlyField(Frame1, QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(165, y, 200, 22);
        Shape1[i] = new QFrame(Frame1);
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1[i]->setFrameShape(QFrame::Box);
        Shape1[i]->setGeometry(375, y + 1, px(735), px(315));
        QPushButton *on = qov::ui::makeButton(Frame1, QStringLiteral("Command16_%1").arg(i), QStringLiteral("Ein"));
        on->setGeometry(440, y, 80, 22);
        QPushButton *off = qov::ui::makeButton(Frame1, QStringLiteral("Command17_%1").arg(i), QStringLiteral("Aus"));
        off->setGeometry(525, y, 80, 22);
        // Rows are handed over in channel order, starting with 0; load() later addresses Option1,
        // Command16 and Command17 by the same number.
        addRow(blink, on, off);
    }
    auto *noBlink = new QRadioButton(QStringLiteral("Nicht blinken"), Frame1);
    noBlink->setObjectName(QStringLiteral("Option1_8"));
    noBlink->setGeometry(8, kFirstRowY + 26 * 8, 110, 22);
    // The eight channel rows and "Nicht blinken" take nine steps of 26: 44 + 234 + 4 = 282, so the
    // common controls are placed with 282, 310 and 344.
    const int by = kFirstRowY + 26 * 9 + 4;
    addCommonControls(noBlink, by, by + 28, by + 62);
}

void SwitchTestWindow::load(const Setup &setup)
{
    // Comes first, since the loop below asks the run for its range and the opening reading works
    // through it.
    m_run = std::make_unique<SwitchTestRun>(m_data, setup.module, setup.first, setup.last);
    Frame1->setTitle(qov::ui::literalCaption(setup.caption));
    for (int i = 0; i < 8; ++i) {
        // Hidden rows keep their place: with a range of 2 to 3 those two rows appear at their
        // usual height, with a gap above them.
        const bool shown = i >= m_run->first() && i <= m_run->last();
        for (QWidget *w : {static_cast<QWidget *>(Label1[i]), static_cast<QWidget *>(Text1[i]),
                           static_cast<QWidget *>(Shape1[i]), static_cast<QWidget *>(Command16[i]),
                           static_cast<QWidget *>(Command17[i]), static_cast<QWidget *>(Option1[i])})
            w->setVisible(shown);
        Label1[i]->setText(setup.labelPrefix + QString::number(i));
        // value() gives an empty string when the list has fewer than eight names, where operator[]
        // would be out of range.
        Text1[i]->setText(setup.names.value(i));
        qov::ui::paintField(Text1[i], kTestGrey);
    }
    // Has to wait until here: during the base class constructor the overrides of this class are
    // not yet in effect and m_run does not exist.
    openingReading();
}

// The same row serves as both ends of the range, so one channel is switched.
TestRun::Result SwitchTestWindow::sendRow(int row, bool on) { return m_run->sendCommand(row, row, on ? "set" : "clear"); }

TestRun::Result SwitchTestWindow::sendAll(bool on)
{
    // Covers the shown channels only, not all eight.
    return m_run->sendCommand(m_run->first(), m_run->last(), on ? "set" : "clear");
}

TestRun::Result SwitchTestWindow::readAll() { return m_run->sendAktualisieren(m_run->first(), m_run->last()); }

TestRun::Result SwitchTestWindow::blinkTick(int row) { return m_run->blinkTick(row); }

TestRun::Result SwitchTestWindow::restoreStates() { return m_run->restore(); }

void SwitchTestWindow::showStates()
{
    for (int i = 0; i < 8; ++i) {
        // Hidden rows are painted too, so lamp() is asked for 0 to 7 whatever the range. Unknown
        // passes an invalid colour, which fillShape() turns into the plain window background,
        // distinct from the orange of a channel that was not reported.
        switch (m_run->lamp(i)) {
        case LampState::Unknown: fillShape(Shape1[i], QColor()); break;
        case LampState::On: fillShape(Shape1[i], kTestGreen); break;
        case LampState::Off: fillShape(Shape1[i], Qt::black); break;
        case LampState::NotReported: fillShape(Shape1[i], kTestOrange); break;
        }
    }
}

}  // namespace qov::outputs::ui
