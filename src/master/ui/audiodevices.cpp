/*
 * Shows a modal dialog that links audio devices found by a network scan to the fixed slots of the
 * project. A scan puts its result into ProjectData, and the list on the left is text built from
 * it. An Edit button opens a detail frame for one slot, remembered in m_editedSlot; linking and
 * unlinking work on that slot and then redraw the details and the slot marks from ProjectData.
 * Names and volume steps are written to ProjectData as they change, so closing the dialog neither
 * applies nor takes back anything.
 */
#include "master/ui/audiodevices.h"

#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "master/audiodevices.h"
#include "master/ui/infofenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace qov::master::ui {

namespace {

// Sizes and positions are in twips; Form_Load divides them by kTwipsPerPixel.
constexpr int kWidthTwips = 17115;
constexpr int kHeightTwips = 10485;
constexpr int kFrameLeftTwips = 7560;
constexpr int kFrameTopTwips = 120;


// The parent owns the box. Without wrapping, and in a fixed pitch, text laid out in columns keeps
// them.
QPlainTextEdit *fixedPitchBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return box;
}

using qov::ui::setFontBold;

}  // namespace

// Builds the widgets first, then connects them, and calls Form_Load last, because that touches
// widgets of both steps and of the detail frame.
UPnP_Fenster::UPnP_Fenster(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("UPnP_Fenster"));
    setWindowTitle(QStringLiteral("UPnP-Konfiguration"));
    setModal(true);

    // Step 1: the devices the Master sees.
    auto *step1 = new QGroupBox(QStringLiteral("Schritt 1: Audiogeräte anzeigen"), this);
    step1->setObjectName(QStringLiteral("Frame1"));
    Command3 = makeButton(step1, QStringLiteral("Command3"), QStringLiteral("Audiogeräte anzeigen (UPnP-Abfrage)"));
    Check1 = new QCheckBox(QStringLiteral("Nur steuerbare Audiogeräte anzeigen"), step1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Text1 = fixedPitchBox(step1, "Text1");
    auto *step1Layout = new QVBoxLayout(step1);
    step1Layout->addWidget(Command3, 0, Qt::AlignLeft);
    step1Layout->addWidget(Check1);
    step1Layout->addWidget(Text1, 1);

    // Step 2: the slots.
    auto *step2 = new QGroupBox(QStringLiteral("Schritt 2: Audiogeräte mit Master verbinden"), this);
    step2->setObjectName(QStringLiteral("Frame3"));
    auto *slotGrid = new QGridLayout(step2);
    slotGrid->setVerticalSpacing(1);
    slotGrid->addWidget(new QLabel(QStringLiteral("Raum oder Standort"), step2), 0, 1);
    slotGrid->addWidget(new QLabel(QStringLiteral("Raum oder Standort"), step2), 0, 4);
    for (int i = 0; i < Slots; ++i) {
        Label2[i] = new QLabel(step2);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
        Text2[i] = new QLineEdit(step2);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Command5[i] = makeButton(step2, QStringLiteral("Command5_%1").arg(i), QStringLiteral("Edit"));
        // Two blocks of 16 rows below the heading row: slot 0 stands in row 1 from column 0, slot
        // 15 in row 16, slot 20 in row 5 from column 3. The arithmetic has room for 32 slots; a
        // slot 32 would land on the place of slot 16.
        const int row = 1 + i % 16;
        const int column = i < 16 ? 0 : 3;
        slotGrid->addWidget(Label2[i], row, column);
        slotGrid->addWidget(Text2[i], row, column + 1);
        slotGrid->addWidget(Command5[i], row, column + 2);
        // The index is captured by value, so each handler keeps the number of its own slot after
        // the loop has moved on.
        connect(Text2[i], &QLineEdit::textChanged, this, [this, i] { Text2_Change(i); });
        connect(Command5[i], &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    }
    // The row below the last slot takes the spare height, which keeps the slot rows close
    // together.
    slotGrid->setRowStretch(17, 1);

    Command20 = makeButton(this, QStringLiteral("Command20"), QString());
    Command20->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Schliessen"));

    auto *columns = new QHBoxLayout;
    columns->addWidget(step1, 4);
    columns->addWidget(step2, 5);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command20);
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // The detail frame of one slot lies over step 2 while it is open.
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // The frame belongs to no layout and covers the slots, so it needs a filled background or they
    // would show through.
    Frame2->setAutoFillBackground(true);
    Text6 = makeReadOnlyField(Frame2, QStringLiteral("Text6"));
    Text3 = makeReadOnlyField(Frame2, QStringLiteral("Text3"));
    Text5 = fixedPitchBox(Frame2, "Text5");
    Text4 = new QLineEdit(Frame2);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text7 = makeReadOnlyField(Frame2, QStringLiteral("Text7"));
    UpDown1 = new QSpinBox(Frame2);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // A stored step outside this range is never put into the spin box; Command5_Click checks it
    // against these limits.
    UpDown1->setRange(1, 10);
    UpDown1->setSingleStep(1);
    UpDown1->setFixedWidth(48);
    Text7->setFixedWidth(48);
    Command4 = makeButton(Frame2, QStringLiteral("Command4"), QStringLiteral("Übernehmen"));
    Command6 = makeButton(Frame2, QStringLiteral("Command6"), QStringLiteral("Schliessen"));
    Command7 = makeButton(Frame2, QStringLiteral("Command7"), QStringLiteral("Löschen"));
    auto *frameLayout = new QGridLayout(Frame2);
    frameLayout->addWidget(new QLabel(QStringLiteral("Raum oder Standort"), Frame2), 0, 0);
    frameLayout->addWidget(Text6, 0, 1, 1, 3);
    frameLayout->addWidget(new QLabel(QStringLiteral("uuid"), Frame2), 1, 0);
    frameLayout->addWidget(Text3, 1, 1, 1, 3);
    frameLayout->addWidget(Text5, 2, 0, 1, 4);
    auto *numberLabel =
        new QLabel(QStringLiteral("Hier \"UPnP-Gerätenummer im Netzwerk [x]\" für diesen Standort eingeben"), Frame2);
    numberLabel->setWordWrap(true);
    frameLayout->addWidget(numberLabel, 3, 0, 1, 3);
    frameLayout->addWidget(Text4, 3, 3);
    auto *stepLabel =
        new QLabel(QStringLiteral("Schrittweite der Lautstärke mit jedem Tastendruck (+/-)"), Frame2);
    stepLabel->setWordWrap(true);
    frameLayout->addWidget(stepLabel, 4, 0, 1, 2);
    auto *stepFields = new QHBoxLayout;
    stepFields->addWidget(Text7);
    stepFields->addWidget(UpDown1);
    stepFields->addStretch(1);
    frameLayout->addLayout(stepFields, 4, 2, 1, 2);
    auto *frameButtons = new QHBoxLayout;
    frameButtons->addWidget(Command4);
    frameButtons->addWidget(Command7);
    frameButtons->addStretch(1);
    frameButtons->addWidget(Command6);
    frameLayout->addLayout(frameButtons, 5, 0, 1, 4);
    frameLayout->setRowStretch(2, 1);

    TextVerbind = makeConnectionNotice(this);

    connect(Command3, &QPushButton::clicked, this, &UPnP_Fenster::Command3_Click);
    // clicked is raised by the user and not by setChecked, which is why Form_Load calls the
    // handler itself.
    connect(Check1, &QCheckBox::clicked, this, &UPnP_Fenster::Check1_Click);
    connect(Command4, &QPushButton::clicked, this, &UPnP_Fenster::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &UPnP_Fenster::Command7_Click);
    connect(Command6, &QPushButton::clicked, this, &UPnP_Fenster::Command6_Click);
    // textEdited is raised by typing, not by clear() or setText(). Code that empties the field has
    // to call Text4_Change itself when it wants the handler's effect.
    connect(Text4, &QLineEdit::textEdited, this, &UPnP_Fenster::Text4_Change);
    // valueChanged is raised by setValue too, so code that sets the value blocks the signal first.
    connect(UpDown1, &QSpinBox::valueChanged, this, &UPnP_Fenster::UpDown1_Change);
    connect(Command20, &QPushButton::clicked, this, &UPnP_Fenster::Command20_Click);
    connect(Command2, &QPushButton::clicked, this, &UPnP_Fenster::Command2_Click);

    Form_Load();
}

void UPnP_Fenster::Form_Load()
{
    setFixedSize(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel);
    Frame2->move(kFrameLeftTwips / kTwipsPerPixel, kFrameTopTwips / kTwipsPerPixel);
    // Uses the dialog's own width and height, so the fixed size has to be set before this line.
    // The frame reaches to 12 pixels from the right edge and 38 from the bottom, which leaves the
    // lower button row free.
    Frame2->resize(width() - Frame2->x() - 12, height() - Frame2->y() - 38);
    for (int i = 0; i < Slots; ++i) {
        Label2[i]->setText(QStringLiteral("A") + PadToTwoDigits(std::int16_t(i)));
        const QSignalBlocker quiet(Text2[i]);  // filling the names changes nothing
        Text2[i]->setText(m_data.array_UpnpName[i]);
    }
    Frame2->hide();
    Frame2->setTitle(QStringLiteral("Verknüpfung Audiogeräte mit dem System"));
    setText1(QString());
    Text4->clear();

    // Ticking the filter while loading lists nothing: the list stays empty
    // until the next scan or click on the box.
    m_isLoading = true;
    Check1->setChecked(true);
    // The handler still empties the list here, but ListScannedDevice returns at once while
    // m_isLoading is set.
    Check1_Click();
    m_isLoading = false;

    MarkLinkedSlots();
}

// Every change of the list goes through here. ListScannedDevice appends to m_scanList, so text put
// into the box alone would vanish with the next entry.
void UPnP_Fenster::setText1(const QString &text)
{
    m_scanList = text;
    Text1->setPlainText(text);
}

// An empty entry means there is nothing to list for this row under the current filter, and the
// list stays as it is.
void UPnP_Fenster::ListScannedDevice(int row)
{
    if (m_isLoading)
        return;
    const QString entry = scannedDeviceText(m_data, row, Check1->isChecked());
    if (!entry.isEmpty())
        setText1(m_scanList + entry);
}

void UPnP_Fenster::Command3_Click()
{
    // The notice is placed relative to the button's corner in dialog coordinates: to the right of
    // it and above it, the offset again in twips.
    showConnectionNotice(TextVerbind, m_data,
                         Command3->mapTo(this, QPoint(0, 0)) + QPoint(200, -300) / kTwipsPerPixel);

    // A scan with another outcome keeps the list of the previous one. The notice is hidden in
    // either case.
    if (scanUpnpDevices(m_data) == ScanOutcome::Read) {
        setText1(QString());
        for (int i = 0; i < Slots; ++i)
            ListScannedDevice(i);
    }
    TextVerbind->hide();
}

// Rebuilds the list from the scan result already in ProjectData; changing the filter sends no new
// query.
void UPnP_Fenster::Check1_Click()
{
    setText1(QString());
    for (int i = 0; i < Slots; ++i)
        ListScannedDevice(i);
}

void UPnP_Fenster::Command5_Click(int slot)
{
    // Has to be set before UpDown1_Change can run below, because that handler writes the step to
    // this slot.
    m_editedSlot = slot;
    if (Text2[slot]->text().isEmpty()) {
        showInformation(QStringLiteral("Das Textfeld für den Standort muss definiert sein"));
        return;
    }
    Frame2->show();
    Frame2->raise();
    ShowSlotDetails(slot);

    const QString step = m_data.array_UpnpVolumeStep[slot];
    Text7->setText(step);
    const std::optional<std::int16_t> value = tryInt16(step);
    // A step that is no number, lies outside 1 to 10 or already stands in the spin box leaves it
    // alone, while Text7 shows the stored text. With "7" stored and the box at 1, the value is set
    // silently and the handler then runs exactly once.
    if (value && *value >= UpDown1->minimum() && *value <= UpDown1->maximum() && *value != UpDown1->value()) {
        {
            const QSignalBlocker quiet(UpDown1);
            UpDown1->setValue(*value);
        }
        UpDown1_Change();
    }

    // Removes the number typed for the previous slot. The handler is called by hand so that a
    // yellow mark from a failed link goes as well.
    if (!Text4->text().isEmpty()) {
        Text4->clear();
        Text4_Change();
    }
    Text4->setFocus();
    // Stays in force until Command6_Click, so m_editedSlot cannot move to another slot while the
    // frame is open.
    for (QPushButton *edit : Command5)
        edit->setEnabled(false);
}

void UPnP_Fenster::ShowSlotDetails(int slot)
{
    Text3->setText(m_data.array_UpnpUuid[slot]);
    Text6->setText(Text2[slot]->text());
    Text5->setPlainText(slotDetailsText(m_data, slot));
}

// Goes over all slots after a link or unlink, taking the state from ProjectData, so no slot's mark
// has to be tracked separately.
void UPnP_Fenster::MarkLinkedSlots()
{
    for (int i = 0; i < Slots; ++i) {
        const bool linked = isAudioSlotLinked(m_data, i);
        setFontBold(Command5[i], linked);
        setFontBold(Text2[i], linked);
        setFontBold(Label2[i], linked);
        Command5[i]->setToolTip(linked ? m_data.array_UpnpUuid[i] : QStringLiteral("uuid:leer"));
    }
}

void UPnP_Fenster::Command4_Click()
{
    // Clears the yellow of an earlier attempt before the new one is judged.
    paintField(Text4);
    const LinkOutcome outcome = linkAudioDevice(m_data, m_editedSlot, Text4->text(), Text7->text());
    // These three outcomes concern the number typed, so the field is marked. Other failures leave
    // it unmarked, and none of them redraws the slot.
    if (outcome == LinkOutcome::Empty || outcome == LinkOutcome::OutOfRange || outcome == LinkOutcome::NoSuchDevice)
        paintField(Text4, Qt::yellow);
    if (outcome != LinkOutcome::Linked)
        return;
    ShowSlotDetails(m_editedSlot);
    MarkLinkedSlots();
}

void UPnP_Fenster::Command7_Click()
{
    // False means that nothing was unlinked, so there is nothing to redraw.
    if (!unlinkAudioDevice(m_data, m_editedSlot))
        return;
    ShowSlotDetails(m_editedSlot);
    MarkLinkedSlots();
}

// Undoes nothing: a changed step is already stored, and a number in Text4 takes effect through
// Command4_Click alone.
void UPnP_Fenster::Command6_Click()
{
    for (QPushButton *edit : Command5)
        edit->setEnabled(true);
    Frame2->hide();
}

// Runs for changes made by code as well, so filling the field from ProjectData needs the signal
// blocked or the project would count as modified.
void UPnP_Fenster::Text2_Change(int slot)
{
    m_data.array_UpnpName[slot] = Text2[slot]->text();
    m_data.ProjectModified = 1;
}

void UPnP_Fenster::Text4_Change()
{
    m_data.ProjectModified = 1;
    paintField(Text4);
}

void UPnP_Fenster::UpDown1_Change()
{
    if (m_isLoading)
        return;
    m_data.ProjectModified = 1;
    // Stored at once for the slot being edited, without waiting for Command4; Text7 then repeats
    // what was stored.
    m_data.array_UpnpVolumeStep[m_editedSlot] = QString::number(UpDown1->value());
    Text7->setText(m_data.array_UpnpVolumeStep[m_editedSlot]);
}

void UPnP_Fenster::Command20_Click()
{
    // The help window is opened by name without a topic, so the topic has to be in ProjectData
    // before the call.
    m_data.HelpTopic = 3;
    // The help window "Hilfefenster", as the program registered it.
    qov::ui::openRegisteredWindow(QStringLiteral("Hilfefenster"), this);
}

void UPnP_Fenster::Command2_Click() { accept(); }

void showAudioDevices(ProjectData &data, QWidget *parent)
{
    // The window lives on the stack: exec() returns when it is closed, and its widgets go with it.
    UPnP_Fenster window(data, parent);
    window.exec();
}

void showAudioDevices(QWidget *parent) { showAudioDevices(projectData(), parent); }

}  // namespace qov::master::ui
