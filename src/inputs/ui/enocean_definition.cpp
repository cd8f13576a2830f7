/*
 * Runs the modal dialog that gives the current slot of the project a radio sender ID, a key and a
 * receiver, typed in or taken over from a teach-in. Form_Load copies the slot into m_edit, the
 * field handlers keep that copy in step with the widgets, and only OK passes it to StoreSenderId.
 * The teach-in object reports progress through signals that fill the receiver rows, the progress
 * overlay and the log. While it runs, OK, cancel and closing are blocked, and teachInFinished
 * gives them back.
 */
#include "inputs/ui/enocean_definition.h"

#include "core/errors.h"
#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/windowhelpers.h"
#include "inputs/ui/radiowidgets.h"
#include "master/ui/livecontrols.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>

namespace qov::inputs::ui {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Placeholder for a row or label with no reading yet; resetRows puts it back before each teach-in
// so that old readings cannot pass for new ones.
const QString kNoValue = QStringLiteral("---");
const QString kAbortCaption = QStringLiteral("Empfang abbrechen");

void inform(const QString &text)
{
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit *makeDisplayField(QWidget *parent, const QString &name)
{
    QLineEdit *field = qov::ui::makeReadOnlyField(parent, name);
    qov::ui::paintField(field, lightGrey());
    return field;
}

// Overlays lie on top of other controls of the dialog. Without the filled background the widgets
// underneath would show through, because a child widget does not paint its own background by
// default.
QFrame *makeOverlayFrame(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    return frame;
}

}  // namespace

// m_teachIn works on the same project data as the dialog, so the data object must outlive both.
Enocean_Definition::Enocean_Definition(ProjectData &data, QWidget *parent)
    : QDialog(parent), m_data(data), m_teachIn(data)
{
    setObjectName(QStringLiteral("Enocean_Definition"));
    setWindowTitle(QStringLiteral("Definition und Zuordnung für TERAVIN Zephyr"));
    setModal(true);

    // All widgets have to exist before Form_Load runs, since it fills, sizes and hides controls
    // from each of the three builders as well as the log.
    buildAssignmentFrame();
    buildTeachInFrame();
    buildHintFrame();

    Text7 = new QPlainTextEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setReadOnly(true);
    Text7->setLineWrapMode(QPlainTextEdit::NoWrap);
    placeTwips(Text7, 120, 7680, 14400, 6600);
    Command3 = qov::ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Clear"));
    placeTwips(Command3, 14640, 7680, 1080, 420);
    connect(Command3, &QPushButton::clicked, this, &Enocean_Definition::Command3_Click);

    connect(&m_teachIn, &RadioTeachIn::protocolAppended, this, &Enocean_Definition::appendLog);
    connect(&m_teachIn, &RadioTeachIn::polled, this, &Enocean_Definition::showPoll);
    connect(&m_teachIn, &RadioTeachIn::resultsChanged, this, &Enocean_Definition::showResults);
    connect(&m_teachIn, &RadioTeachIn::finished, this, &Enocean_Definition::teachInFinished);

    // A QovError during loading is reported here and does not leave the constructor, so the caller
    // still gets a constructed dialog to show.
    try {
        Form_Load();
    } catch (const QovError &) {
        inform(QStringLiteral("Fehler in Enocean_Definition FormLoad"));
    }
}

Enocean_Definition::~Enocean_Definition()
{
    // QDialog's destructor hides the window, which takes the focus from the
    // ID field; its handler must not run on the half-destroyed dialog.
    ID_Text->disconnect(this);
}

void Enocean_Definition::buildAssignmentFrame()
{
    Frame1 = new QGroupBox(QStringLiteral("Sender einem Funkempfänger zuordnen"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 120, 120, 4230, 6840);
    placeTwips(makeLabel(Frame1, QStringLiteral("Label1"), QStringLiteral("Zephyr-ID")), 120, 300, 3990, 255);
    ID_Text = new QLineEdit(Frame1);
    ID_Text->setObjectName(QStringLiteral("ID_Text"));
    placeTwips(ID_Text, 120, 560, 3990, 315);
    placeTwips(makeLabel(Frame1, QStringLiteral("Label2"), QStringLiteral("Schlüssel des Senders")), 120, 960, 3990,
               255);
    Key_Text = new QLineEdit(Frame1);
    Key_Text->setObjectName(QStringLiteral("Key_Text"));
    placeTwips(Key_Text, 120, 1220, 3990, 315);
    placeTwips(makeLabel(Frame1, QStringLiteral("Label3"), QStringLiteral("Zephyr-Empfänger")), 120, 1620, 3990, 255);
    Combo_Empfaenger = new QComboBox(Frame1);
    Combo_Empfaenger->setObjectName(QStringLiteral("Combo_Empfaenger"));
    placeTwips(Combo_Empfaenger, 120, 1880, 3990, 315);
    Text1 = new QPlainTextEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    placeTwips(Text1, 120, 2300, 3990, 3100);
    Command10 = qov::ui::makeButton(Frame1, QStringLiteral("Command10"), QStringLiteral("Sender empfangen ..."));
    placeTwips(Command10, 120, 5520, 3990, 420);
    Command1 = qov::ui::makeButton(Frame1, QStringLiteral("Command1"), QStringLiteral("&OK"));
    placeTwips(Command1, 120, 6180, 1920, 420);
    Command2 = qov::ui::makeButton(Frame1, QStringLiteral("Command2"), QStringLiteral(" &Abbrechen"));
    placeTwips(Command2, 2190, 6180, 1920, 420);

    connect(ID_Text, &QLineEdit::textChanged, this, &Enocean_Definition::ID_Text_Change);
    // editingFinished comes on Return as well as on loss of focus, so the ID is put into upper
    // case in both cases.
    connect(ID_Text, &QLineEdit::editingFinished, this, &Enocean_Definition::ID_Text_LostFocus);
    connect(Key_Text, &QLineEdit::textChanged, this, &Enocean_Definition::Key_Text_Change);
    // activated fires only when the user picks an entry, not on setCurrentIndex. Code that sets
    // the index must therefore call Combo_Empfaenger_Click itself, as Form_Load and Command8_Click
    // do.
    connect(Combo_Empfaenger, &QComboBox::activated, this, &Enocean_Definition::Combo_Empfaenger_Click);
    connect(Command10, &QPushButton::clicked, this, &Enocean_Definition::Command10_Click);
    connect(Command1, &QPushButton::clicked, this, &Enocean_Definition::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Enocean_Definition::Command2_Click);
}

void Enocean_Definition::buildTeachInFrame()
{
    Frame2 = new QGroupBox(QStringLiteral("ID empfangen"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    placeTwips(Frame2, 4560, 120, 11160, 6840);
    placeTwips(makeLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("Empfänger")), 120, 300, 4200, 255);
    placeTwips(makeLabel(Frame2, QStringLiteral("Label5"), QStringLiteral("ID")), 4440, 300, 1200, 255);
    placeTwips(makeLabel(Frame2, QStringLiteral("Label6"), QStringLiteral("Qualität")), 5760, 300, 2220, 255);
    // The heading reaches over the take-over column, whose rows have none.
    placeTwips(makeLabel(Frame2, QStringLiteral("Label7"), QStringLiteral("Version und Daten")), 8100, 300, 2940,
               255);
    for (int i = 0; i < UsedRadioReceivers; ++i) {
        // Rows are 480 apart: row 0 starts at 600, row 1 at 1080. The button starts 30 higher and
        // is 375 high against 315 for the fields, so for row 0 it spans 570 to 945 around 600 to
        // 915 and is centred on its row.
        const int y = 600 + i * 480;
        RC_Ort_Text[i] = makeDisplayField(Frame2, QStringLiteral("RC_Ort_Text_%1").arg(i));
        placeTwips(RC_Ort_Text[i], 120, y, 4200, 315);
        Label_ID[i] = makeLabel(Frame2, QStringLiteral("Label_ID_%1").arg(i), kNoValue);
        placeTwips(Label_ID[i], 4440, y, 1200, 315);
        Label_Qual[i] = makeLabel(Frame2, QStringLiteral("Label_Qual_%1").arg(i), kNoValue);
        placeTwips(Label_Qual[i], 5760, y, 540, 315);
        ProgressBar1[i] = new QProgressBar(Frame2);
        ProgressBar1[i]->setObjectName(QStringLiteral("ProgressBar1_%1").arg(i));
        ProgressBar1[i]->setRange(0, 100);
        ProgressBar1[i]->setTextVisible(false);
        placeTwips(ProgressBar1[i], 6360, y, 1620, 315);
        Label_Info[i] = makeLabel(Frame2, QStringLiteral("Label_Info_%1").arg(i), kNoValue);
        placeTwips(Label_Info[i], 8100, y, 1500, 315);
        Command8[i] = qov::ui::makeButton(Frame2, QStringLiteral("Command8_%1").arg(i), QStringLiteral("Übernehmen"));
        placeTwips(Command8[i], 9720, y - 30, 1320, 375);
        // The row index is captured by value, so each button keeps its own receiver number after
        // the loop has ended.
        connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    }
    placeTwips(makeLabel(Frame2, QStringLiteral("Label8"), QStringLiteral("Empfangsdauer in Sekunden")), 120, 4740,
               2700, 255);
    UpDown1 = new QSpinBox(Frame2);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(MinDuration, MaxDuration);
    UpDown1->setSingleStep(1);
    placeTwips(UpDown1, 2880, 4680, 900, 330);
    Text8 = makeDisplayField(Frame2, QStringLiteral("Text8"));
    placeTwips(Text8, 3900, 4680, 600, 330);
    Command5 = qov::ui::makeButton(Frame2, QStringLiteral("Command5"), QStringLiteral("Empfang starten"));
    placeTwips(Command5, 120, 5280, 2400, 420);
    // Can be pressed only during a teach-in: Command5_Click enables it and teachInFinished
    // disables it again.
    Command9 = qov::ui::makeButton(Frame2, QStringLiteral("Command9"), kAbortCaption);
    Command9->setEnabled(false);
    placeTwips(Command9, 2640, 5280, 2400, 420);
    Image2 = new QLabel(Frame2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    Image2->setToolTip(QStringLiteral("Protokoll anzeigen"));
    // A QLabel has no clicked signal, so the dialog watches the picture's events and eventFilter
    // turns a mouse press into Image2_Click.
    Image2->installEventFilter(this);
    placeTwips(Image2, 10080, 5880, 840, 840);

    connect(UpDown1, &QSpinBox::valueChanged, this, &Enocean_Definition::UpDown1_Change);
    connect(Command5, &QPushButton::clicked, this, &Enocean_Definition::Command5_Click);
    connect(Command9, &QPushButton::clicked, this, &Enocean_Definition::Command9_Click);
    // A poll can wait for the Master longer than its second: the abort must
    // act during it.
    master::ui::keepLiveDuringRequests(Command9);

    // The progress overlay is a child of the dialog, not of Frame2, so it can be raised over the
    // whole group box. Form_Load places it and showPoll brings it up.
    Frame3 = makeOverlayFrame(this, QStringLiteral("Frame3"));
    placeTwips(makeLabel(Frame3, QStringLiteral("Label10"), QStringLiteral("Bitte den Sender auslösen")), 240, 240,
               3900, 300);
    ProgressBar2 = new QProgressBar(Frame3);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->setTextVisible(false);
    placeTwips(ProgressBar2, 240, 720, 3900, 330);
    Label9 = makeLabel(Frame3, QStringLiteral("Label9"), kNoValue);
    placeTwips(Label9, 240, 1200, 3900, 300);
}

void Enocean_Definition::buildHintFrame()
{
    Frame4 = makeOverlayFrame(this, QStringLiteral("Frame4"));
    auto *important = makeLabel(Frame4, QStringLiteral("Label11"), QStringLiteral("Wichtig!"));
    QFont bold = important->font();
    bold.setBold(true);
    important->setFont(bold);
    placeTwips(important, 240, 240, 10000, 315);
    auto *hint = makeLabel(Frame4, QStringLiteral("Label12"),
                           QStringLiteral("Damit das Empfangen funktioniert, muss ein Funkempfänger im System eingebaut "
                                          "sein.\n\n1. Definieren und aktivieren Sie in den Optionen mindestens einen "
                                          "Funkempfänger.\n\n2. Übermitteln Sie vor dem Empfangen der ID die "
                                          "Konfiguration zum Master.\n\n3. Schliessen Sie den Funkempfänger mit der "
                                          "korrekten Adresse (DIP-Switch) an."));
    hint->setWordWrap(true);
    placeTwips(hint, 240, 720, 10500, 2700);
    Check1 = new QCheckBox(QStringLiteral("Diese Meldung nicht mehr anzeigen"), Frame4);
    Check1->setObjectName(QStringLiteral("Check1"));
    placeTwips(Check1, 240, 3600, 6000, 315);
    Command4 = qov::ui::makeButton(Frame4, QStringLiteral("Command4"), QStringLiteral("Weiter ..."));
    placeTwips(Command4, 240, 4080, 1800, 420);
    connect(Check1, &QCheckBox::clicked, this, &Enocean_Definition::Check1_Click);
    connect(Command4, &QPushButton::clicked, this, &Enocean_Definition::Command4_Click);
}

// Brings the dialog to its starting state from the project's current combination and slot, so both
// must be set before the dialog is constructed.
void Enocean_Definition::Form_Load()
{
    setView(View::Assignment);
    paintLightGrey(Text1);
    Text1->clear();
    resetRows();
    Label9->setText(kNoValue);

    m_edit = SenderEdit::load(m_data, slotIndex(m_data.CurrentCombination, m_data.CurrentSlot));
    {
        // Blocked signals keep the change handlers from writing the values just loaded back into
        // m_edit as if the user had typed them.
        const QSignalBlocker idBlocker(ID_Text);
        const QSignalBlocker keyBlocker(Key_Text);
        ID_Text->setText(m_edit.edited.id);
        Key_Text->setText(m_edit.edited.key);
    }

    Combo_Empfaenger->clear();
    for (int i = 0; i < UsedRadioReceivers; ++i) {
        const QString caption = receiverCaption(m_data, i);
        RC_Ort_Text[i]->setText(caption);
        Combo_Empfaenger->addItem(caption);
        // The flag is 1 only for a receiver whose enabled value is exactly 1; any other value
        // gives 0. The flags are worked out once here and handed to every teach-in started from
        // this dialog.
        m_pollFlags[size_t(i)] = m_data.array_RadioReceiverEnabled[i] == 1 ? 1 : 0;
    }
    const int receiver = m_edit.edited.receiver;
    // A receiver number outside the list selects entry 0. The handler call that follows writes
    // this choice into m_edit, so a stored -1 becomes 0 in the edited copy even if the user never
    // touches the box.
    Combo_Empfaenger->setCurrentIndex(receiver >= 0 && receiver < UsedRadioReceivers ? receiver : 0);
    Combo_Empfaenger_Click();

    placeTwips(Frame3, 4560, 1440, 4380, 1800);
    Frame3->hide();
    placeTwips(Frame4, 4560, 480, 11160, 4800);
    Frame4->hide();
    UpDown1->setValue(FirstDuration);
    // setValue sends valueChanged only if the number really changes. Should the box already hold
    // FirstDuration, Text8 would stay empty without this direct call.
    UpDown1_Change();
    ProgressBar2->setRange(0, FirstDuration);
    ProgressBar2->setValue(0);
    ProgressBar2->hide();
    for (QPushButton *button : Command8)
        button->setEnabled(false);
}

// Nothing is shown or hidden here: the controls keep their places and the window size alone
// decides how much of the layout can be seen. A control moved in a builder may therefore need a
// new size constant.
void Enocean_Definition::setView(View view)
{
    m_view = view;
    switch (view) {
    case View::Assignment:
        sizeTwips(this, AssignmentWidth, NormalHeight);
        break;
    case View::TeachIn:
        sizeTwips(this, TeachInWidth, NormalHeight);
        break;
    case View::ExchangeLog:
        sizeTwips(this, ExchangeLogWidth, ExchangeLogHeight);
        break;
    }
}

void Enocean_Definition::resetRows()
{
    for (int i = 0; i < UsedRadioReceivers; ++i) {
        Label_ID[i]->setText(kNoValue);
        Label_Qual[i]->setText(kNoValue);
        Label_Info[i]->setText(kNoValue);
        ProgressBar1[i]->setValue(0);
    }
}

// Takes the chosen receiver into the edited copy and lists the sender IDs the project holds for
// it. The project itself is not changed.
void Enocean_Definition::Combo_Empfaenger_Click()
{
    m_edit.edited.receiver = std::int16_t(Combo_Empfaenger->currentIndex());
    Text1->setPlainText(boxText(ListReceiverSenderIds(m_data, m_edit.edited.receiver)));
}

void Enocean_Definition::ID_Text_Change() { m_edit.edited.id = ID_Text->text(); }

// The upper-case text reaches m_edit through textChanged and ID_Text_Change. If the text is upper
// case already, no signal comes and none is needed, as the copy holds the same text.
void Enocean_Definition::ID_Text_LostFocus() { ID_Text->setText(ID_Text->text().toUpper()); }

void Enocean_Definition::Key_Text_Change() { m_edit.edited.key = Key_Text->text(); }

// The hint comes up on every press while RadioListChanged is 0. Check1_Click sets it to 1 directly
// in the project data, so that choice stays even if the dialog is cancelled.
void Enocean_Definition::Command10_Click()
{
    setView(View::TeachIn);
    if (m_data.RadioListChanged == 0) {
        // raise is needed because siblings created later, such as the log, lie above this frame in
        // the stacking order.
        Frame4->raise();
        Frame4->show();
    }
}

void Enocean_Definition::Command4_Click() { Frame4->hide(); }

void Enocean_Definition::Check1_Click()
{
    // The one value behind "Diese Meldung nicht mehr anzeigen".
    m_data.RadioListChanged = 1;
}

void Enocean_Definition::UpDown1_Change() { Text8->setText(QString::number(UpDown1->value())); }

void Enocean_Definition::Image2_Click() { setView(View::ExchangeLog); }

void Enocean_Definition::Command3_Click() { Text7->clear(); }

// Locks starting, OK, cancel and the view button together for the length of a teach-in. The ID,
// key and receiver fields stay editable.
void Enocean_Definition::setEditingButtonsEnabled(bool enabled)
{
    Command5->setEnabled(enabled);
    Command1->setEnabled(enabled);
    Command2->setEnabled(enabled);
    Command10->setEnabled(enabled);
}

void Enocean_Definition::Command5_Click()
{
    if (m_teachIn.isRunning())
        return;
    const int duration = UpDown1->value();
    setEditingButtonsEnabled(false);
    Command9->setEnabled(true);
    // The bar's range is the duration in seconds, so a run of 30 with a poll value of 15 shows it
    // half full.
    ProgressBar2->setRange(0, duration);
    ProgressBar2->setValue(0);
    ProgressBar2->show();
    resetRows();
    for (QPushButton *button : Command8)
        button->setEnabled(false);
    Label9->setText(kNoValue);
    Text7->clear();
    // Started last, after rows, label and log are cleared, so that nothing the new run reports is
    // wiped by the preparation.
    m_teachIn.start(m_pollFlags, duration);
}

// The overlay appears with the first poll, not with the start button, and is raised each time so
// that it stays on top of the receiver rows.
void Enocean_Definition::showPoll(int value)
{
    ProgressBar2->setValue(value);
    Label9->setText(QString::number(value) + QStringLiteral(" Sekunden"));
    Frame3->raise();
    Frame3->show();
}

// The signal carries no data, so all rows are read afresh from the teach-in's result array.
void Enocean_Definition::showResults()
{
    const auto &results = m_teachIn.results();
    for (int i = 0; i < UsedRadioReceivers; ++i) {
        const ReceiverResult &result = results[size_t(i)];
        Label_ID[i]->setText(result.id);
        Label_Qual[i]->setText(result.quality);
        // QProgressBar ignores a value outside its range of 0 to 100 and would keep showing the
        // previous one.
        ProgressBar1[i]->setValue(result.qualityValue);
    }
}

// Asks the teach-in to stop and shows that this is under way. The locked buttons are released only
// by teachInFinished.
void Enocean_Definition::Command9_Click()
{
    m_teachIn.abort();
    Command9->setText(QStringLiteral("Abbrechen läuft ..."));
    ProgressBar2->setValue(0);
    Label9->setText(kNoValue);
    Frame3->hide();
}

// Common end of every teach-in that reports finished. Take-over buttons are enabled row by row,
// only where canTakeOver accepts the result.
void Enocean_Definition::teachInFinished()
{
    Frame3->hide();
    setEditingButtonsEnabled(true);
    Command9->setEnabled(false);
    Command9->setText(QStringLiteral("Anlernen abbrechen"));
    ProgressBar2->setValue(0);
    ProgressBar2->hide();
    for (int i = 0; i < UsedRadioReceivers; ++i)
        Command8[i]->setEnabled(m_teachIn.canTakeOver(i));
}

void Enocean_Definition::appendLog(const QString &text)
{
    // insertPlainText writes at the cursor and replaces a selection, and the user can move the
    // cursor even in a read-only log. Going to the end first makes it a true append; the second
    // move scrolls the new text into view.
    Text7->moveCursor(QTextCursor::End);
    Text7->insertPlainText(boxText(text));
    Text7->moveCursor(QTextCursor::End);
}

void Enocean_Definition::Command8_Click(int receiver)
{
    if (!m_teachIn.canTakeOver(receiver)) {
        inform(QStringLiteral("Ungültige oder keine ID"));
        return;
    }
    m_edit.edited.receiver = std::int16_t(receiver);
    // setText runs ID_Text_Change, which puts the received ID into m_edit. The key is left as it
    // was, and nothing is stored until OK.
    ID_Text->setText(m_teachIn.results()[size_t(receiver)].id);
    Combo_Empfaenger->setCurrentIndex(receiver);
    Combo_Empfaenger_Click();
}

void Enocean_Definition::Command1_Click()
{
    // The ID field is converted when the focus leaves it, before any click.
    if (focusWidget() == ID_Text)
        ID_Text_LostFocus();
    // The call may change m_edit, so on refusal the fields are filled from it again and the dialog
    // stays open for another try.
    if (StoreSenderId(m_data, m_edit) == StoreOutcome::Refused) {
        // The limit clears the edited copy; other refusals keep it.
        const QSignalBlocker idBlocker(ID_Text);
        const QSignalBlocker keyBlocker(Key_Text);
        ID_Text->setText(m_edit.edited.id);
        Key_Text->setText(m_edit.edited.key);
        return;
    }
    Text1->setPlainText(boxText(ListReceiverSenderIds(m_data, m_edit.edited.receiver)));
    accept();
}

// Calls the base class by name: the override below ends in this method, so a plain reject() would
// recurse without end.
void Enocean_Definition::Command2_Click() { QDialog::reject(); }

// QDialog also sends the Esc key here, which would otherwise get past the disabled cancel button.
void Enocean_Definition::reject()
{
    // While the teach-in runs the dialog stays open.
    if (m_teachIn.isRunning())
        return;
    Command2_Click();
}

void Enocean_Definition::closeEvent(QCloseEvent *event)
{
    // The event is refused here so that the window stays open during a teach-in. When idle, the
    // base class turns the close into reject(), the same way out as cancel.
    if (m_teachIn.isRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool Enocean_Definition::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (watched == Image2 && event->type() == QEvent::MouseButtonPress) {
        Image2_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The result says only whether the dialog was shown: true comes back after OK and after cancel
// alike, so a caller cannot tell from it whether a sender was stored.
bool openSenderDialog(ProjectData &data, QWidget *owner)
{
    if (!maySenderDialogOpen(data))
        return false;
    Enocean_Definition dialog(data, owner);
    dialog.exec();
    return true;
}

}  // namespace qov::inputs::ui
