/*
 * Builds the rows of the dimmer test window, hands their buttons to the base class and answers its
 * virtual calls by forwarding them to one DimmerTestRun. The constructor creates the widgets
 * first, then the run and the channel texts, and starts the opening reading last. Commands and
 * readings go through the run, and showStates draws the rows from what the run reports.
 */
#include "outputs/ui/ausgangssimulation_dim.h"

#include "core/projectdata.h"
#include "core/textroutines.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "outputs/ui/testwindowparts.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace qov::outputs::ui {

namespace {

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// Row i starts at 44 + 26 * i, so the four channels lie at 44, 70, 96 and 122, and the button for
// not blinking follows at 148.
constexpr int kFirstRowY = 44;
constexpr int kRowStep = 26;
// Shared by the status heading and the bars, so that both keep the same left edge.
constexpr int kBarX = 325;

}  // namespace

Ausgangssimulation_Dim::Ausgangssimulation_Dim(ProjectData &data, QWidget *parent)
    : BlinkTestWindow(data, parent, 9585, 5220)
{
    setObjectName(QStringLiteral("Ausgangssimulation_Dim"));
    boldHeading(Frame1, QStringLiteral("Text6"), QStringLiteral("Blinken"), QRect(8, 22, 74, 18));
    boldHeading(Frame1, QStringLiteral("Text7"), QStringLiteral("Ausgang"), QRect(84, 22, 64, 18));
    boldHeading(Frame1, QStringLiteral("Text4"), QStringLiteral("Ausgangsbezeichnung"), QRect(150, 22, 170, 18));
    boldHeading(Frame1, QStringLiteral("Text2"), QStringLiteral("Status"), QRect(kBarX, 22, 110, 18));
    boldHeading(Frame1, QStringLiteral("Text3"), QStringLiteral("Manuell ein-/ausschalten"), QRect(440, 22, 170, 18));

    for (int i = 0; i < DimmerChannels; ++i) {
        const int y = kFirstRowY + kRowStep * i;
        auto *blink = new QRadioButton(QStringLiteral("Blinken"), Frame1);
        blink->setObjectName(QStringLiteral("Option1_%1").arg(i));
        blink->setGeometry(8, y, 74, 22);
        Label1[i] = new QLabel(Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(84, y, 64, 22);
        Text1[i] = qov::ui::makeReadOnlyField(Frame1, QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setGeometry(150, y, 170, 22);
        Shape1[i] = new QFrame(Frame1);
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1[i]->setFrameShape(QFrame::Box);
        // This width is only a starting value: showStates sets it anew for each row, but keeps the
        // height given here.
        Shape1[i]->setGeometry(kBarX, y + 1, px(735), px(315));
        Label2[i] = new QLabel(QStringLiteral("%"), Frame1);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setGeometry(kBarX + px(735) + 6, y, 55, 22);
        QPushButton *on = qov::ui::makeButton(Frame1, QStringLiteral("Command16_%1").arg(i), QStringLiteral("Ein"));
        on->setGeometry(440, y, 80, 22);
        QPushButton *off = qov::ui::makeButton(Frame1, QStringLiteral("Command17_%1").arg(i), QStringLiteral("Aus"));
        off->setGeometry(525, y, 80, 22);
        // The rows must be added in channel order, because sendRow and blinkTick hand the row
        // number to the run unchanged as the channel.
        addRow(blink, on, off);
    }
    auto *noBlink = new QRadioButton(QStringLiteral("Nicht blinken"), Frame1);
    noBlink->setObjectName(QStringLiteral("Option1_%1").arg(DimmerChannels));
    noBlink->setGeometry(8, kFirstRowY + kRowStep * DimmerChannels, 110, 22);
    // Leaves one row step for the button above plus a gap of 8: 44 + 26 * 5 + 8 = 182, and the
    // last position passed on is 216.
    const int by = kFirstRowY + kRowStep * (DimmerChannels + 1) + 8;
    addCommonControls(noBlink, by, by, by + 34);

    // Loading: the module, its channels, then the reading at opening.
    const int module = qBound(0, int(data.CurrentDimmerModule), 31);
    // The overrides below dereference m_run without a check, so it has to exist before
    // openingReading is called.
    m_run = std::make_unique<DimmerTestRun>(m_data, module);
    const QString digits = PadToTwoDigits(std::int16_t(module));
    Frame1->setTitle(qov::ui::literalCaption(QStringLiteral("Baugruppe d") + digits + QStringLiteral(", Standort: ") +
                                             data.array_DimmerModuleLocation[module]));
    for (int i = 0; i < DimmerChannels; ++i) {
        // Four names are stored per module: module 5, channel 2 reads index 22 and is labelled
        // d05-2. The highest module, 31, ends at index 127.
        Text1[i]->setText(data.array_DimmerOutputNameEdit[module * DimmerChannels + i]);
        qov::ui::paintField(Text1[i], kTestGrey);
        Label1[i]->setText(QStringLiteral("d") + digits + QStringLiteral("-") + QString::number(i));
    }
    openingReading();
}

// First and last channel are the same here, so the range covers just this row; the level is passed
// as text.
TestRun::Result Ausgangssimulation_Dim::sendRow(int row, bool on) { return m_run->sendCommand(row, row, on ? "100" : "0"); }

TestRun::Result Ausgangssimulation_Dim::sendAll(bool on)
{
    return m_run->sendCommand(0, DimmerChannels - 1, on ? "100" : "0");
}

TestRun::Result Ausgangssimulation_Dim::readAll() { return m_run->sendAktualisieren(0, DimmerChannels - 1); }

TestRun::Result Ausgangssimulation_Dim::blinkTick(int row) { return m_run->blinkTick(row); }

TestRun::Result Ausgangssimulation_Dim::restoreStates() { return m_run->restore(); }

void Ausgangssimulation_Dim::showStates()
{
    for (int i = 0; i < DimmerChannels; ++i) {
        const DimmerRow row = m_run->row(i);
        Label2[i]->setText(row.text);
        switch (row.bar) {
        case DimmerBar::Background: fillShape(Shape1[i], QColor()); break;
        case DimmerBar::Black: fillShape(Shape1[i], Qt::black); break;
        case DimmerBar::Green: fillShape(Shape1[i], kTestGreen); break;
        case DimmerBar::Orange: fillShape(Shape1[i], kTestOrange); break;
        }
        // The width is kept in twips; the bar is drawn to the nearest pixel.
        Shape1[i]->setProperty("widthTwips", row.widthTwips);
        // At least one pixel is kept, so a width of 0 twips still leaves a narrow bar. The exact
        // width stays in the property and is not affected by the rounding.
        const int width = qMax(1, int(std::lround(row.widthTwips / kTwipsPerPixel)));
        Shape1[i]->resize(width, Shape1[i]->height());
    }
}

}  // namespace qov::outputs::ui
