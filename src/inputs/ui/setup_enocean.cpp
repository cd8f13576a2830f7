/*
 * Lets the user name and enable the radio receivers while the project data stays untouched until
 * OK. The constructor builds the controls and ends with Form_Load, which fills them from a working
 * copy, m_edits. Each later edit goes into that copy at once. OK stores the copy and either closes
 * the dialog or first shows Frame4 with a hint, whose button then closes it. Cancel, Escape and
 * the close box share one path, which asks before unsaved edits are dropped.
 */
#include "inputs/ui/setup_enocean.h"

#include "core/projectdata.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "inputs/ui/radiowidgets.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace qov::inputs::ui {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Row i starts at 480 + i * 420 twips, so row 2 lies at 1320.
constexpr int kRowTop = 480;
constexpr int kRowHeight = 420;

}  // namespace

// Only a reference to the project is kept, so data must outlive the dialog.
Setup_Enocean::Setup_Enocean(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Setup_Enocean"));
    setWindowTitle(QStringLiteral("Funkempfänger TERAVIN Zephyr"));
    setModal(true);

    auto *numberHeading = new QLabel(QStringLiteral("Nr."), this);
    placeTwips(numberHeading, 120, 120, 420, 315);
    auto *locationHeading = new QLabel(QStringLiteral("Standort des Empfängers"), this);
    placeTwips(locationHeading, 600, 120, 3600, 315);
    auto *enabledHeading = new QLabel(QStringLiteral("Aktiv"), this);
    placeTwips(enabledHeading, 4380, 120, 840, 315);

    for (int i = 0; i < UsedRadioReceivers; ++i) {
        const int y = kRowTop + i * kRowHeight;
        auto *number = new QLabel(this);
        number->setObjectName(QStringLiteral("Label1_%1").arg(i));
        placeTwips(number, 120, y, 420, 315);
        RC_Ort_Text[i] = new QLineEdit(this);
        RC_Ort_Text[i]->setObjectName(QStringLiteral("RC_Ort_Text_%1").arg(i));
        placeTwips(RC_Ort_Text[i], 600, y, 3600, 315);
        Check1[i] = new QCheckBox(this);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        placeTwips(Check1[i], 4380, y, 600, 315);
        number->setText(QString::number(i));
        // The index is captured by value, so each row's handler keeps its own receiver number
        // after the loop has ended.
        connect(RC_Ort_Text[i], &QLineEdit::textChanged, this, [this, i] { RC_Ort_Text_Change(i); });
        connect(Check1[i], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    }

    // The buttons follow the last row, but HeightTwips is a fixed number: with eight rows they
    // start at 480 + 3360 + 120 = 3960 and end at 4380 of 4980 twips. More rows need a larger
    // HeightTwips as well.
    const int buttonTop = kRowTop + UsedRadioReceivers * kRowHeight + 120;
    Schliessen = qov::ui::makeButton(this, QStringLiteral("Schliessen"), QStringLiteral("&OK"));
    placeTwips(Schliessen, 120, buttonTop, 1500, 420);
    Command1 = qov::ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("&Abbrechen"));
    placeTwips(Command1, 1740, buttonTop, 1500, 420);
    Command20 = qov::ui::makeButton(this, QStringLiteral("Command20"), QStringLiteral("?"));
    Command20->setToolTip(QStringLiteral("Hilfe"));
    placeTwips(Command20, 4380, buttonTop, 600, 420);
    connect(Schliessen, &QPushButton::clicked, this, &Setup_Enocean::Schliessen_Click);
    connect(Command1, &QPushButton::clicked, this, &Setup_Enocean::Command1_Click);
    connect(Command20, &QPushButton::clicked, this, &Setup_Enocean::Command20_Click);

    Frame4 = new QFrame(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setFrameShape(QFrame::Box);
    Frame4->setAutoFillBackground(true);
    auto *important = new QLabel(QStringLiteral("Wichtig!"), Frame4);
    important->setObjectName(QStringLiteral("Label3"));
    QFont bold = important->font();
    bold.setBold(true);
    important->setFont(bold);
    placeTwips(important, 240, 240, 4500, 315);
    auto *hint = new QLabel(Frame4);
    hint->setObjectName(QStringLiteral("Label4"));
    hint->setText(QStringLiteral("Nach Änderungen die Konfiguration\nzum Master senden, sonst funktioniert\n"
                                 "der Empfang der Zephyr-Baugruppen nicht."));
    placeTwips(hint, 240, 720, 4500, 1200);
    Command4 = qov::ui::makeButton(Frame4, QStringLiteral("Command4"), QStringLiteral("Weiter ..."));
    placeTwips(Command4, 240, 2400, 1500, 420);
    connect(Command4, &QPushButton::clicked, this, &Setup_Enocean::Command4_Click);

    // Has to come last, because Form_Load uses Frame4 and the row controls created above.
    Form_Load();
}

void Setup_Enocean::Form_Load()
{
    Frame4->hide();
    placeTwips(Frame4, 120, 120, WidthTwips - 240, HeightTwips - 960);
    sizeTwips(this, WidthTwips, HeightTwips);
    m_edits = ReceiverEdits::load(m_data);
    for (int i = 0; i < UsedRadioReceivers; ++i) {
        // setText emits textChanged, which would run RC_Ort_Text_Change and write the text just
        // loaded back into m_edits.
        const QSignalBlocker textBlocker(RC_Ort_Text[i]);
        const QSignalBlocker checkBlocker(Check1[i]);
        RC_Ort_Text[i]->setText(m_edits.location(i));
        Check1[i]->setChecked(m_edits.enabled(i));
    }
}

void Setup_Enocean::RC_Ort_Text_Change(int receiver) { m_edits.setLocation(receiver, RC_Ort_Text[receiver]->text()); }

void Setup_Enocean::Check1_Click(int receiver) { m_edits.setEnabled(receiver, Check1[receiver]->isChecked()); }

void Setup_Enocean::Schliessen_Click()
{
    // A false result means there is no hint to show, so the dialog closes at once. After a true
    // result it stays open until the hint is left through Command4, or through the cancel path.
    if (!m_edits.store(m_data)) {
        accept();
        return;
    }
    // Keeps Command1_Click from asking about dropped edits when the user leaves the hint with
    // Escape or the close box.
    m_stored = true;
    // Frame4 overlaps the input rows and must lie above them to be readable.
    Frame4->raise();
    Frame4->show();
}

void Setup_Enocean::Command4_Click() { accept(); }

void Setup_Enocean::Command1_Click()
{
    // Once stored there is nothing left to throw away.
    if (m_edits.changed() && !m_stored) {
        // No and Cancel have the same effect: only Yes closes the dialog.
        if (platform::beepAndAsk(QStringLiteral("Abbrechen?"), QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"),
                                 MsgIcon::Question, MsgButtons::YesNoCancel, 2) != MsgAnswer::Yes)
            return;
    }
    // Calls the base class by name, since the override of reject leads back here and would recurse
    // without end.
    QDialog::reject();
}

// QDialog sends Escape and the close box here, so both get the same question as the cancel button.
void Setup_Enocean::reject() { Command1_Click(); }

void Setup_Enocean::Command20_Click()
{
    // The topic is set before the help window opens, because the opener is handed only the parent
    // window. If no window is registered under this name, nothing opens.
    m_data.HelpTopic = HelpTopicReceivers;
    if (const qov::ui::WindowOpener open = qov::ui::registeredWindow(QStringLiteral("Hilfefenster")))
        open(this);
}

}  // namespace qov::inputs::ui
