/*
 * Lets the user edit four camera rows in a modal window and hands them to the project on OK.
 * Form_Load reads the rows into m_rows and fills the controls; from then on the controls hold the
 * current values, and m_rows mainly keeps the stored texts that no control shows. The choosers
 * write their result into text fields, some of them hidden, so OK collects just fields and boxes
 * through rowFromControls. m_changed decides whether cancelling asks first, m_loading holds back
 * repainting and chooser handling while the window is filled, and m_states keeps the result of the
 * address test for the colours of the highlighted row.
 */
#include "webapp/ui/ip_kameras.h"

#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/addresscheck.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

namespace qov::webapp::ui {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QColor kYellow(255, 255, 0);
const QColor kLightRed(255, 192, 192);
const QColor kLightGreen(192, 255, 192);

// The ability boxes Check2..Check7 (index 1..6 of a row's boxes) by frame.
constexpr int kNetworkBoxes[] = {1, 2, 3};  // Video In, Audio In, Audio Out
constexpr int kGeneralBoxes[] = {4, 5, 6};  // Pan+Tilt, Zoom, Presets

// Fields whose focus alone counts as an edit.
constexpr LegacyCameraText kFocusMarksChanged[] = {Subtitle, ControlPort, StreamPool, DeviceModel, Reserve,
                                                   Button1Address, Button2Address, Button1Title, Button2Title};

// Gives a control the colour, or the system's colours back for an invalid
// one. Boxes fill their own background only while coloured.
void paintControl(QWidget *control, const QColor &colour)
{
    // Line edits have their own helper, which gets an invalid colour too, so resetting them also
    // happens there.
    if (auto *field = qobject_cast<QLineEdit *>(control)) {
        qov::ui::paintField(field, colour);
        return;
    }
    if (!colour.isValid()) {
        control->setPalette(QApplication::palette(control));
        control->setAutoFillBackground(false);
        return;
    }
    // Window, Base and Button are set together because boxes and choosers draw their surfaces with
    // different roles, depending on the style.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// An untested field gets the same yellow as the rest of the highlighted row, so just a refused or
// accepted result stands out.
QColor stateColour(TestState state)
{
    switch (state) {
    case TestState::Refused:
        return kLightRed;
    case TestState::Accepted:
        return kLightGreen;
    case TestState::NotTested:
        break;
    }
    return kYellow;
}

QLabel *columnLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

}  // namespace

// The order matters: buildNetworkFrame names and connects controls that buildGeneralFrame makes,
// and Form_Load needs all controls and m_keyNames.
IP_Kameras::IP_Kameras(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("IP_Kameras"));
    setWindowTitle(QStringLiteral("IP-Kameras"));
    // With CustomizeWindowHint just the named title bar parts appear, so there is no close button;
    // the window is left by its own buttons or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    buildGeneralFrame();
    buildNetworkFrame();
    // Made after the choosers that show it, so it outlives them.
    m_keyNames = new QStringListModel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addStretch(1);

    Form_Load();
}

IP_Kameras::~IP_Kameras() = default;

void IP_Kameras::buildGeneralFrame()
{
    Frame1 = new QGroupBox(QStringLiteral("Allgemeine Einstellungen"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    grid->setVerticalSpacing(4);
    const char *const labels[] = {"Aktiv", "Titel Kamera", "Untertitel Kamera", "Pan+Tilt",
                                  "Zoom",  "Presets",      "QOVnet-Taste 1",    "QOVnet-Taste 2"};
    // The position in the list is the grid column, so it must match the columns used for the rows
    // below. Column 8 with the delete buttons has no label.
    for (int col = 0; col < int(std::size(labels)); ++col)
        grid->addWidget(columnLabel(QString::fromUtf8(labels[col]), Frame1), 0, col);

    for (int r = 0; r < kLegacyCameraRows; ++r) {
        Row &row = m_controls[std::size_t(r)];
        const QString suffix = QStringLiteral("_%1").arg(r);
        row.check[0] = new QCheckBox(QStringLiteral(" %1").arg(r + 1), Frame1);
        for (const int box : kGeneralBoxes)
            row.check[std::size_t(box)] = new QCheckBox(Frame1);
        for (const LegacyCameraText t : {Title, Subtitle})
            row.text[t] = new QLineEdit(Frame1);
        row.key1 = new QComboBox(Frame1);
        row.key2 = new QComboBox(Frame1);
        row.remove = qov::ui::makeButton(Frame1, QStringLiteral("Command4") + suffix, QStringLiteral("Löschen"));
        // The width comes from twelve characters and not from the longest entry, so a long key
        // title does not widen the window.
        for (QComboBox *chooser : {row.key1, row.key2}) {
            chooser->setMaxVisibleItems(20);
            chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            chooser->setMinimumContentsLength(12);
        }
        row.key1->setObjectName(QStringLiteral("Combo2") + suffix);
        row.key2->setObjectName(QStringLiteral("Combo3") + suffix);

        // Grid row 0 holds the labels, so camera r stands in grid row r + 1.
        const int line = r + 1;
        grid->addWidget(row.check[0], line, 0, Qt::AlignLeft);
        grid->addWidget(row.text[Title], line, 1);
        grid->addWidget(row.text[Subtitle], line, 2);
        // Held to their own width, so the row's yellow marks the box and not
        // a bar across the column.
        for (int k = 0; k < 3; ++k)
            grid->addWidget(row.check[std::size_t(kGeneralBoxes[k])], line, 3 + k, Qt::AlignLeft);
        grid->addWidget(row.key1, line, 6);
        grid->addWidget(row.key2, line, 7);
        grid->addWidget(row.remove, line, 8);

        // activated comes just from a choice by the user, not from setCurrentIndex. Code that sets
        // an index and wants the texts to follow has to call the handler's work itself, as
        // Command4_Click does.
        connect(row.key1, &QComboBox::activated, this, [this, r] { Combo2_Click(r); });
        connect(row.key2, &QComboBox::activated, this, [this, r] { Combo3_Click(r); });
        connect(row.remove, &QPushButton::clicked, this, [this, r] { Command4_Click(r); });
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(6, 2);
    grid->setColumnStretch(7, 2);

    m_cancel = qov::ui::makeButton(Frame1, QStringLiteral("Abbrechen"), QStringLiteral("&Abbrechen"));
    m_unfold = qov::ui::makeButton(Frame1, QStringLiteral("Netzwerk"),
                                   QStringLiteral("Eigenschaften und Netzwerkeinstellungen (IP)"));
    m_ok = qov::ui::makeButton(Frame1, QStringLiteral("OK"), QStringLiteral("&OK"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_unfold);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    // The buttons stand below the last camera row and span all nine columns, 0 to 8.
    grid->addLayout(buttons, kLegacyCameraRows + 1, 0, 1, 9);
    grid->setRowMinimumHeight(kLegacyCameraRows + 1, 40);

    connect(m_cancel, &QPushButton::clicked, this, &IP_Kameras::Abbrechen_Click);
    connect(m_unfold, &QPushButton::clicked, this, &IP_Kameras::Netzwerk_Click);
    connect(m_ok, &QPushButton::clicked, this, &IP_Kameras::OK_Click);
}

// Besides its own frame this finishes each row: names, change signals and event filters are set
// for all twelve fields, seven boxes and three choosers, so the controls of the general frame must
// already exist.
void IP_Kameras::buildNetworkFrame()
{
    Frame2 = new QGroupBox(QStringLiteral("Eigenschaften und Netzwerkeinstellungen (IP)"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *grid = new QGridLayout(Frame2);
    grid->setVerticalSpacing(4);
    const char *const labels[] = {"",     "Video In",   "Audio In",   "Audio Out", "IP-Adresse",
                                  "Port", "",           "Controlport", "Streampool", "Kameratyp",
                                  "Kameratyp auswählen"};
    // Columns 0 and 6 have empty labels; they hold the row number and the test button.
    for (int col = 0; col < int(std::size(labels)); ++col)
        grid->addWidget(columnLabel(QString::fromUtf8(labels[col]), Frame2), 0, col);

    for (int r = 0; r < kLegacyCameraRows; ++r) {
        Row &row = m_controls[std::size_t(r)];
        const QString suffix = QStringLiteral("_%1").arg(r);
        for (const int box : kNetworkBoxes)
            row.check[std::size_t(box)] = new QCheckBox(Frame2);
        for (const LegacyCameraText t : {IpAddress, HttpPort, ControlPort, StreamPool, DeviceModel})
            row.text[t] = new QLineEdit(Frame2);
        row.test = qov::ui::makeButton(Frame2, QStringLiteral("Command5") + suffix, QStringLiteral("IP Check"));
        // The longest model key stays readable.
        row.text[DeviceModel]->setMinimumWidth(
            row.text[DeviceModel]->fontMetrics().horizontalAdvance(QStringLiteral("panasonic.bb.hcm5xx")) + 16);
        row.model = new QComboBox(Frame2);
        row.model->setObjectName(QStringLiteral("Combo1") + suffix);

        const int line = r + 1;
        grid->addWidget(new QLabel(QString::number(r + 1), Frame2), line, 0);
        for (int k = 0; k < 3; ++k)
            grid->addWidget(row.check[std::size_t(kNetworkBoxes[k])], line, 1 + k, Qt::AlignLeft);
        grid->addWidget(row.text[IpAddress], line, 4);
        grid->addWidget(row.text[HttpPort], line, 5);
        grid->addWidget(row.test, line, 6);
        grid->addWidget(row.text[ControlPort], line, 7);
        grid->addWidget(row.text[StreamPool], line, 8);
        grid->addWidget(row.text[DeviceModel], line, 9);
        grid->addWidget(row.model, line, 10);

        // The hidden fields lie below both frames and are never seen.
        for (const LegacyCameraText t : {Reserve, Button1Address, Button2Address, Button1Title, Button2Title}) {
            // These fields are never shown but still carry data: the key choosers write into them,
            // and rowFromControls reads all twelve texts.
            row.text[t] = new QLineEdit(this);
            row.text[t]->hide();
        }
        // The names count from 1 while the enum counts from 0: IpAddress is 2, so its field in the
        // first row is "Text3_0".
        for (int t = 0; t < LegacyCameraTextCount; ++t)
            row.text[std::size_t(t)]->setObjectName(QStringLiteral("Text%1").arg(t + 1) + suffix);
        for (int k = 0; k < 7; ++k)
            row.check[std::size_t(k)]->setObjectName(QStringLiteral("Check%1").arg(k + 1) + suffix);

        connect(row.test, &QPushButton::clicked, this, [this, r] { Command5_Click(r); });
        connect(row.model, &QComboBox::activated, this, [this, r] { Combo1_Click(r); });
        for (const LegacyCameraText t : {IpAddress, HttpPort}) {
            // textChanged also reports setText, so a test result is dropped when code replaces the
            // address or port as well. Just the state changes here; the colour follows with the
            // next highlight.
            connect(row.text[t], &QLineEdit::textChanged, this, [this, r, t] {
                m_changed = true;
                AddressTestStates &states = m_states[std::size_t(r)];
                (t == IpAddress ? states.address : states.port) = TestState::NotTested;
            });
        }
        // A typed edit is a change whichever way the focus came (a tab
        // into the title sets no flag by itself), so that "&Abbrechen"
        // never drops typing without asking.
        for (QLineEdit *field : row.text)
            connect(field, &QLineEdit::textEdited, this, [this] { m_changed = true; });
        // toggled also fires when code sets a box, which is why markChanged looks at m_loading
        // before it repaints.
        for (QCheckBox *box : row.check)
            connect(box, &QCheckBox::toggled, this, [this, r] { markChanged(r); });
        // The filter sees the focus and the clicks that move the highlight. The check boxes need
        // none, since toggling them highlights the row through markChanged.
        for (QLineEdit *field : row.text)
            field->installEventFilter(this);
        for (QComboBox *chooser : {row.model, row.key1, row.key2})
            chooser->installEventFilter(this);
    }
    grid->setColumnStretch(4, 3);
    grid->setColumnStretch(5, 1);
    grid->setColumnStretch(7, 1);
    grid->setColumnStretch(8, 1);
    grid->setColumnStretch(9, 3);
    grid->setColumnStretch(10, 2);

    m_fold = qov::ui::makeButton(Frame2, QStringLiteral("Verbergen"), QStringLiteral("Verbergen"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_fold);
    grid->addLayout(buttons, kLegacyCameraRows + 1, 0, 1, 11);
    connect(m_fold, &QPushButton::clicked, this, &IP_Kameras::Verbergen_Click);
}

// Fills the window once. The model names are appended to the choosers, so a second run would list
// them twice.
void IP_Kameras::Form_Load()
{
    setHigh(false);
    // Filling the controls runs their handlers; what they mark is cleared
    // at the end.
    m_loading = true;
    m_rows = loadLegacyCameras(m_data);
    // The texts must be in place before the key choosers are set below, because their entries are
    // looked up from the address fields.
    for (int r = 0; r < kLegacyCameraRows; ++r)
        showRow(r, m_rows[std::size_t(r)]);

    // The model chooser never shows the stored model, which stands in its
    // own field.
    const QStringList models = legacyCameraModelNames();
    m_keys = programKeyList(m_data);
    QStringList keyNames;
    keyNames.reserve(m_keys.size());
    for (const ProgramKey &key : std::as_const(m_keys))
        keyNames.append(key.text);
    m_keyNames->setStringList(keyNames);
    for (int r = 0; r < kLegacyCameraRows; ++r) {
        Row &row = m_controls[std::size_t(r)];
        row.model->addItems(models);
        row.model->setCurrentIndex(0);
        // One list behind all eight key choosers.
        row.key1->setModel(m_keyNames);
        row.key2->setModel(m_keyNames);
        // If no key in the list has the stored address, the chooser shows "-" while the hidden
        // field keeps the address. Setting the index does not fire activated, so OK writes the old
        // address back unless the user picks an entry.
        row.key1->setCurrentIndex(programKeyIndex(m_keys, row.text[Button1Address]->text()));
        row.key2->setCurrentIndex(programKeyIndex(m_keys, row.text[Button2Address]->text()));
    }
    m_loading = false;
    // Filling the fields and boxes has set this flag through their signals. Without the reset,
    // cancelling an untouched window would ask for confirmation.
    m_changed = false;
    m_states = {};
    HighlightLegacyCamera(0);
}

// Sets fields and boxes alone; the choosers are left to the caller. Box 0 is the active flag, so
// ability k stands in box k + 1.
void IP_Kameras::showRow(int row, const LegacyCameraRow &values)
{
    Row &controls = m_controls[std::size_t(row)];
    for (std::size_t t = 0; t < values.texts.size(); ++t)
        controls.text[t]->setText(values.texts[t]);
    controls.check[0]->setChecked(values.active);
    for (std::size_t k = 0; k < values.useCase.size(); ++k)
        controls.check[k + 1]->setChecked(values.useCase[k]);
}

LegacyCameraRow IP_Kameras::rowFromControls(int row) const
{
    // Starts from the loaded row and not from an empty one, so that storedActive and storedUseCase
    // come along. Storing needs them to write back values that the boxes cannot show.
    LegacyCameraRow values = m_rows[std::size_t(row)];
    const Row &controls = m_controls[std::size_t(row)];
    for (std::size_t t = 0; t < values.texts.size(); ++t)
        values.texts[t] = controls.text[t]->text();
    values.active = controls.check[0]->isChecked();
    for (std::size_t k = 0; k < values.useCase.size(); ++k)
        values.useCase[k] = controls.check[k + 1]->isChecked();
    return values;
}

// While loading, the change is noted but nothing is repainted; Form_Load clears the flag and
// highlights the first row at its end.
void IP_Kameras::markChanged(int row)
{
    m_changed = true;
    if (!m_loading)
        HighlightLegacyCamera(row);
}

// Repaints all four rows, so at most one stays coloured. A row number out of range just clears the
// highlight.
void IP_Kameras::HighlightLegacyCamera(int row)
{
    for (int r = 0; r < kLegacyCameraRows; ++r) {
        const Row &controls = m_controls[std::size_t(r)];
        const QColor colour = r == row ? kYellow : QColor();
        for (QLineEdit *field : controls.text)
            paintControl(field, colour);
        for (QCheckBox *box : controls.check)
            paintControl(box, colour);
        for (QComboBox *chooser : {controls.model, controls.key1, controls.key2})
            paintControl(chooser, colour);
    }
    if (row < 0 || row >= kLegacyCameraRows)
        return;
    const Row &controls = m_controls[std::size_t(row)];
    const AddressTestStates states = m_states[std::size_t(row)];
    // Painted last, over the yellow of the row. Test results of the other rows stay in m_states
    // and show again when their row is highlighted.
    paintControl(controls.text[IpAddress], stateColour(states.address));
    paintControl(controls.text[HttpPort], stateColour(states.port));
}

void IP_Kameras::Combo1_Click(int row)
{
    if (m_loading)
        return;
    m_changed = true;
    Row &controls = m_controls[std::size_t(row)];
    // The pick overwrites whatever was typed in the three fields. The ports depend on the row: the
    // eight for row 2 start at 60000 + 8 × 2 = 60016. Picking "-" empties the fields.
    const LegacyCameraModel model = legacyCameraModel(controls.model->currentIndex(), row);
    controls.text[DeviceModel]->setText(model.deviceModel);
    controls.text[ControlPort]->setText(model.controlPort);
    controls.text[StreamPool]->setText(model.streamPool);
}

void IP_Kameras::Combo2_Click(int row) { pickProgramKey(row, true); }

void IP_Kameras::Combo3_Click(int row) { pickProgramKey(row, false); }

// Turns the chosen entry into the address and title fields of button 1 or 2. "-" writes "0" and
// "-", and the camera descriptor reads exactly this pair as no key, because "0" alone is also the
// id of the first key.
void IP_Kameras::pickProgramKey(int row, bool first)
{
    if (m_loading)
        return;
    m_changed = true;
    Row &controls = m_controls[std::size_t(row)];
    const auto [address, title] = programKeyTexts(m_keys, (first ? controls.key1 : controls.key2)->currentIndex());
    controls.text[first ? Button1Address : Button2Address]->setText(address);
    controls.text[first ? Button1Title : Button2Title]->setText(title);
}

void IP_Kameras::Command5_Click(int row)
{
    m_changed = true;
    Row &controls = m_controls[std::size_t(row)];
    // The check uses the texts as they stand in the fields, so a new address can be tried before
    // OK.
    const QString result =
        master::CheckIpAddressAndPort(m_data, controls.text[IpAddress]->text(), controls.text[HttpPort]->text(), 0);
    const AddressTestStates states = addressTestStates(result);
    // Has to be stored before the highlight below, which takes the two colours from m_states.
    m_states[std::size_t(row)] = states;
    // Lets waiting events run before and after the repaint, so the colours can appear before the
    // focus moves.
    QCoreApplication::processEvents();
    HighlightLegacyCamera(row);
    QCoreApplication::processEvents();
    if (states.address == TestState::Refused)
        controls.text[IpAddress]->setFocus();
    // If both were refused, this second call wins and the cursor ends up in the port field.
    if (states.port == TestState::Refused)
        controls.text[HttpPort]->setFocus();
}

void IP_Kameras::Command4_Click(int row)
{
    // Marks the row before the question, so the user can see which camera it is about.
    HighlightLegacyCamera(row);
    if (platform::showMessage(QStringLiteral("Wollen Sie diese Kamera und alle Einstellungen wirklich löschen?"),
                              MsgButtons::OkCancel, MsgIcon::None, QStringLiteral("Löschen"))
        != MsgAnswer::Ok)
        return;
    m_changed = true;
    LegacyCameraRow values = rowFromControls(row);
    clearLegacyCamera(values);
    // rowFromControls takes the stored texts from m_rows, so what clearLegacyCamera leaves in them
    // has to be copied there; otherwise OK would still work with those of the deleted camera. The
    // project itself changes on OK.
    m_rows[std::size_t(row)].storedActive = values.storedActive;
    m_rows[std::size_t(row)].storedUseCase = values.storedUseCase;
    showRow(row, values);
    Row &controls = m_controls[std::size_t(row)];
    // The indexes are set first because pickProgramKey reads them. Setting them does not run the
    // handlers, so the two calls below put "0" and "-" into the hidden fields that showRow has
    // just filled.
    controls.key1->setCurrentIndex(0);
    controls.key2->setCurrentIndex(0);
    pickProgramKey(row, true);
    pickProgramKey(row, false);
}

void IP_Kameras::OK_Click()
{
    std::array<LegacyCameraRow, kLegacyCameraRows> rows;
    // All four rows are collected from the controls, whether touched or not; fields in the folded
    // network frame count as well.
    for (int r = 0; r < kLegacyCameraRows; ++r)
        rows[std::size_t(r)] = rowFromControls(r);
    storeLegacyCameras(m_data, rows);
    QDialog::accept();
}

void IP_Kameras::Abbrechen_Click()
{
    // Any answer but Yes keeps the window open with all edits in place.
    if (m_changed &&
        platform::beepAndAsk(QStringLiteral("Abbrechen?"), QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"),
                             MsgIcon::Question, MsgButtons::YesNoCancel, 2)
            != MsgAnswer::Yes)
        return;
    // Calls the base class by name, since the window's own reject() leads back to this method and
    // would recurse without end.
    QDialog::reject();
}

// QDialog calls this for the Escape key, so Escape asks the same question as the button.
void IP_Kameras::reject() { Abbrechen_Click(); }

void IP_Kameras::Netzwerk_Click() { setHigh(true); }

void IP_Kameras::Verbergen_Click() { setHigh(false); }

void IP_Kameras::setHigh(bool high)
{
    m_high = high;
    // Hiding the frame leaves its controls and their contents alone, so folding loses no input.
    Frame2->setVisible(high);
    qov::ui::setDesignSize(this, QSize(WidthTwips / kTwipsPerPixel,
                                       (high ? HighHeightTwips : LowHeightTwips) / kTwipsPerPixel));
}

bool IP_Kameras::eventFilter(QObject *watched, QEvent *event)
{
    // A click that the helper reports as being on a greyed control ends here and does not reach
    // the control.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const bool focus = event->type() == QEvent::FocusIn;
    const bool click = event->type() == QEvent::MouseButtonRelease;
    if (!focus && !click)
        return QDialog::eventFilter(watched, event);
    for (int r = 0; r < kLegacyCameraRows; ++r) {
        const Row &controls = m_controls[std::size_t(r)];
        // The title is handled before the focus test below, because it is the one field for which
        // a mouse click matters here.
        if (watched == controls.text[Title]) {
            // A click into the title counts as an edit, its focus alone not.
            if (click)
                m_changed = true;
            HighlightLegacyCamera(r);
            break;
        }
        // From here on just focus counts; a mouse release in any other control is passed over.
        if (!focus)
            continue;
        if (watched == controls.model || watched == controls.key1 || watched == controls.key2 ||
            watched == controls.text[IpAddress] || watched == controls.text[HttpPort]) {
            // Focus here moves the highlight without marking a change. An edit in the address or
            // port is noticed by the text signals, a pick in a chooser by its click handler.
            HighlightLegacyCamera(r);
            break;
        }
        const bool marks = std::any_of(std::begin(kFocusMarksChanged), std::end(kFocusMarksChanged),
                                       [&](LegacyCameraText t) { return watched == controls.text[t]; });
        if (marks) {
            // For these fields entering them is enough: after tabbing into the subtitle,
            // cancelling asks for confirmation even if nothing was typed.
            markChanged(r);
            break;
        }
    }
    // Highlighting does not use up the event; it is passed on, so the control still gets its focus
    // or click.
    return QDialog::eventFilter(watched, event);
}

}  // namespace qov::webapp::ui
