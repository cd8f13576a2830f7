/*
 * Edits one logic module at a time on a page built in code, with the project tables in m_d behind
 * it. ShowLogicModule copies a module from the tables into the widgets and StoreLogicModule copies
 * the widgets back, so edits live in the widgets in between. m_shown names the module the widgets
 * hold and m_chosen the one just picked; List1_Click stores the first before it loads the second.
 * Wait and repeat times are entered in a floating panel that locks much of the page while it is
 * open. Mouse presses on the time fields and releases on the result cells are turned into commands
 * by eventFilter.
 */
#include "climate/ui/logic_fenster.h"

#include "climate/circularcheck.h"
#include "climate/logicmodules.h"
#include "climate/logictimes.h"
#include "climate/ui/inputcombo.h"
#include "climate/ui/linkclipboardmenu.h"
#include "core/files.h"
#include "core/textroutines.h"
#include "core/ui/clickguard.h"
#include "core/ui/timeentrypanel.h"
#include "core/ui/twips.h"
#include "core/ui/validatingcombo.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "platform/prompts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

namespace qov::climate::ui {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Integer division, so a twips value that is no multiple of kTwipsPerPixel loses its fraction.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

const QColor kFalseCell(255, 128, 128);
const QColor kTrueCell(0, 255, 0);
const QColor kYellow(255, 255, 0);

// The truth table's grid: the leftmost cell is column 7.
constexpr int kCellLeft = 620;
constexpr int kCellPitch = 33;
constexpr int kCellWidth = 30;
constexpr int kRowHeight = 28;
constexpr int kTableTop = 108;

// Columns count from right to left, as binary places do: column 7 starts at 620 and column 0 at
// 620 + 33 * 7 = 851.
int cellX(int column) { return kCellLeft + kCellPitch * (TruthColumns - 1 - column); }

constexpr auto label = &qov::ui::placeLabel;

// Row 0 carries the column numbers, rows 1 to 3 the inputs and row 4 the results. The top edge is
// 108 + 28 * row, so the second input sits at 164.
QLabel *cell(QWidget *parent, const QString &name, int column, int row)
{
    QLabel *c = label(parent, name, QString(), QRect(cellX(column), kTableTop + kRowHeight * row, kCellWidth, 24));
    c->setAlignment(Qt::AlignCenter);
    c->setFrameStyle(QFrame::Box | QFrame::Plain);
    return c;
}

using qov::ui::setFontBold;

// Works on a copy of the palette, so the widget's other colour roles stay as they were. Without
// autoFillBackground a label would not paint its Window colour at all.
void paintBackground(QWidget *w, QPalette::ColorRole role, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// Form_Load comes last because it fills and reads the widgets that both build steps create.
Logic_Fenster::Logic_Fenster(ProjectData &data, QWidget *parent) : OwnCloseDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Logic_Fenster"));
    setWindowTitle(QStringLiteral("Logikmodule"));
    setFixedSize(px(13455), px(9780));
    buildPage();
    buildTimeEntry();
    Form_Load();
}

Logic_Fenster::~Logic_Fenster() = default;

// ---- building -------------------------------------------------------------

void Logic_Fenster::buildPage()
{
    label(this, QStringLiteral("Label6"), QStringLiteral("Aktivierung und Auswahl:"), QRect(8, 8, 240, 20));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(8, 30, 240, 612);
    m_list->installEventFilter(this);
    // Mouse events over a list go to its viewport, not to the list itself, so the filter has to
    // sit on both for the press and move handling in eventFilter to work.
    m_list->viewport()->installEventFilter(this);
    // Without tracking, move events arrive only while a button is held, and eventFilter would not
    // refresh the active state when the pointer merely passes over the list.
    m_list->viewport()->setMouseTracking(true);
    // A click that chooses another module runs the list's click once: on
    // the press, when the current row changes, not again on the release.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The press that changed the row has already run List1_Click through currentRowChanged.
        // This release uses the flag up, so the module is not stored and reloaded a second time.
        if (m_rowChangedByPress) {
            m_rowChangedByPress = false;
            return;
        }
        // Reached when the clicked row was already the current one: then no row change was
        // signalled and this is the one run of List1_Click.
        List1_Click(m_list->row(item));
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // A cleared list reports row -1, and a change to the module already on the page needs no
        // reload.
        if (row >= 0 && row != m_shown) {
            m_rowChangedByPress = true;
            List1_Click(row);
        }
    });
    // A box toggled from the keyboard or by the program is a click too.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { List1_Click(m_list->row(item)); });

    m_title = label(this, QStringLiteral("Label5"), QString(), QRect(264, 6, 300, 30));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_title->setFont(big);
    m_activeLabel = label(this, QStringLiteral("Label9"), QStringLiteral("---"), QRect(580, 6, 120, 30));
    m_activeLabel->setFont(big);

    label(this, QStringLiteral("Label7"), QStringLiteral("Beschreibung:"), QRect(264, 44, 96, 22));
    m_description = new qov::ui::LongTextField(this);
    m_description->setObjectName(QStringLiteral("Text1"));
    m_description->setGeometry(364, 42, 520, 24);
    connect(m_description, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

    const QStringList optionCaptions = {QStringLiteral("1 Eingang"), QStringLiteral("2 Eingänge"),
                                        QStringLiteral("3 Eingänge")};
    for (int n = 0; n < 3; ++n) {
        auto *option = new QRadioButton(optionCaptions[n], this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(n));
        option->setGeometry(264 + 120 * n, 76, 112, 22);
        // clicked is sent for the user's clicks but not for setChecked, so ShowLogicModule can
        // tick a button without running this and calls Option1_Click itself.
        connect(option, &QRadioButton::clicked, this, [this, n] { Option1_Click(n); });
        m_options[std::size_t(n)] = option;
    }

    // The truth table: column numbers, the three inputs with their lists,
    // the results.
    for (int k = 0; k < TruthColumns; ++k) {
        QLabel *number = cell(this, QStringLiteral("Label10_%1").arg(k), k, 0);
        number->setText(QString::number(k));
        number->setFrameStyle(QFrame::NoFrame);
        m_columnNumbers[std::size_t(k)] = number;
    }
    const char *valueNames[] = {"Label1_%1", "Label2_%1", "Label3_%1"};
    for (int i = 0; i < 3; ++i) {
        // The input rows start one row below the column numbers: 136, 164 and 192 for the three
        // inputs.
        const int y = kTableTop + kRowHeight * (i + 1);
        m_inputCaptions[std::size_t(i)] =
            label(this, QStringLiteral("Label8_%1").arg(i), QStringLiteral("Eingang %1").arg(i + 1), QRect(264, y + 2, 70, 20));
        qov::ui::ValidatingCombo *combo = makeInputCombo(this);
        combo->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        combo->setGeometry(336, y - 1, 272, 26);
        m_inputs[std::size_t(i)] = combo;
        for (int k = 0; k < TruthColumns; ++k) {
            QLabel *value = cell(this, QString::fromLatin1(valueNames[i]).arg(k), k, i + 1);
            // The input pattern is written once here and does not depend on the module.
            // Option1_Click later changes just which of these cells can be seen.
            value->setText(inputValueInColumn(i, k) ? QStringLiteral("1") : QStringLiteral("0"));
            m_inputValues[std::size_t(i)][std::size_t(k)] = value;
        }
    }
    const int resultY = kTableTop + kRowHeight * 4 + 6;
    QLabel *resultCaption = label(this, QStringLiteral("Label11"), QStringLiteral("Verknüpfungsergebnis wählen -->"),
                                  QRect(336, resultY + 2, 272, 20));
    resultCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFontBold(resultCaption, true);
    for (int k = 0; k < TruthColumns; ++k) {
        QLabel *result = cell(this, QStringLiteral("Label4_%1").arg(k), k, 4);
        // Sets the result row 6 pixels lower than the grid would, at 226 instead of 220, to part
        // it from the inputs.
        result->move(result->x(), resultY);
        result->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal; eventFilter catches the release and calls Label4_Click
        // with the column.
        result->installEventFilter(this);
        setFontBold(result, true);
        m_results[std::size_t(k)] = result;
    }

    // The two results.
    const QStringList frameCaptions = {QStringLiteral("Wenn «1», dann ..."), QStringLiteral("Wenn «0», dann ...")};
    const QStringList waitLabels = {QStringLiteral("Zustand muss so lange stabil sein (Wartezeit 1)"),
                                    QStringLiteral("Zustand muss so lange stabil sein (Wartezeit 2)")};
    const QStringList repeatLabels = {QStringLiteral("und diese periodisch wiederholen (Wiederholzeit 1)"),
                                      QStringLiteral("und diese periodisch wiederholen(Wiederholzeit 2)")};
    const QStringList buttonCaptions = {QStringLiteral("Wenn 1 (erfüllt)"), QStringLiteral("Wenn 0 (nicht erfüllt)")};
    const QColor buttonColours[] = {QColor(0, 255, 0), QColor(255, 192, 192)};
    for (int r = 0; r < 2; ++r) {
        auto *frame = new QGroupBox(frameCaptions[r], this);
        frame->setObjectName(QStringLiteral("Frame%1").arg(r + 1));
        frame->setGeometry(r == 0 ? 264 : 578, 290, 306, 232);
        m_frames[std::size_t(r)] = frame;
        label(frame, QStringLiteral("Label12_%1").arg(2 * r), waitLabels[r], QRect(10, 24, 290, 20));
        label(frame, QStringLiteral("Label13_%1").arg(r), QStringLiteral("dann folgende Funktionen ausführen"),
              QRect(10, 84, 290, 20));
        label(frame, QStringLiteral("Label12_%1").arg(2 * r + 1), repeatLabels[r], QRect(10, 158, 290, 36))
            ->setWordWrap(true);
        for (int j = 0; j < 2; ++j) {
            // Numbers the time fields 0 to 3: wait and repeat time of the first frame, then of the
            // second. ShowLogicModule lists the project columns in this same order, and
            // m_timeField holds such a number.
            const int field = 2 * r + j;
            QLineEdit *time = qov::ui::makeReadOnlyField(frame, QStringLiteral("Text10_%1").arg(field));
            time->setGeometry(10, j == 0 ? 46 : 194, 140, 24);
            // eventFilter takes the mouse press on the field and opens the time panel. With
            // PreventContextMenu a right press also arrives there as a plain press, where
            // Text10_MouseDown answers it with a hint instead of an edit menu.
            time->installEventFilter(this);
            time->setContextMenuPolicy(Qt::PreventContextMenu);
            m_times[std::size_t(field)] = time;
        }
        QPushButton *button = qov::ui::makeButton(frame, QStringLiteral("Command2_%1").arg(r), buttonCaptions[r]);
        button->setGeometry(10, 106, 220, 44);
        // The colour is set before the palette is read again below, so the disabled text colour is
        // added to it and does not replace it.
        paintBackground(button, QPalette::Button, buttonColours[r]);
        // The style's grey for a disabled caption vanishes on these light
        // colours; a dark grey still reads as off and stays legible.
        QPalette offText = button->palette();
        offText.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(80, 80, 80));
        button->setPalette(offText);
        connect(button, &QPushButton::clicked, this, [this, r] { Command2_Click(r); });
        m_resultButtons[std::size_t(r)] = button;
    }
    // The right button on a result button: cut, copy, paste or delete all
    // its links; the clipboard is this window's own and ends with it.
    m_linkMenu = new LinkClipboardMenu(this, m_d, LinkFamily::LogicModule, [this] {
        // GetLogicResultSummary can set the description bold but does not take the bold away, so
        // it has to be cleared before the summaries are rebuilt. After a cut or delete the bold
        // would otherwise stay.
        setFontBold(m_description, false);
        refreshSummaries();
    });
    // The source is worked out when the mouse button is released, not here, so each command acts
    // on the module chosen at that moment.
    for (int r = 0; r < 2; ++r)
        m_linkMenu->attach(m_resultButtons[std::size_t(r)], [this, r] { return logicEventIndex(m_chosen, r); });

    m_helpButton = qov::ui::makeButton(this, QStringLiteral("Command20"), QString());
    m_helpButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    m_helpButton->setIconSize(QSize(28, 28));
    m_helpButton->setToolTip(QStringLiteral("Hilfe"));
    m_helpButton->setGeometry(264, 598, 44, 44);
    connect(m_helpButton, &QPushButton::clicked, this, [this] { Command20_Click(); });
    m_checkButton = qov::ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Auf Zirkelbezug prüfen"));
    m_checkButton->setGeometry(318, 604, 180, 32);
    connect(m_checkButton, &QPushButton::clicked, this, [this] { Command3_Click(); });
    m_deleteButton =
        qov::ui::makeButton(this, QStringLiteral("Command12"), QStringLiteral("Aktuelle Logikfunktion löschen"));
    m_deleteButton->setGeometry(508, 604, 230, 32);
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { Command12_Click(); });
    m_closeButton = qov::ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Schliessen"));
    m_closeButton->setGeometry(764, 604, 120, 32);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

// The panel is a child of the window and is created once; Text10_MouseDown moves it to the field
// in question and fills it each time.
void Logic_Fenster::buildTimeEntry()
{
    m_timeEntry = new qov::ui::TimeEntryPanel(this);
    connect(m_timeEntry->cancelButton(), &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(m_timeEntry->okButton(), &QPushButton::clicked, this, [this] { Command23_Click(); });
}

// ---- opening --------------------------------------------------------------

void Logic_Fenster::Form_Load()
{
    // Opening the editor already marks the project as modified, whether or not anything is edited.
    m_d.ProjectModified = 1;
    m_shown = 0;
    m_chosen = 0;
    setFontBold(m_description, false);
    // While this is set List1_Click returns at once, so no half-filled page can be stored into
    // module 0 during the set-up.
    m_filling = true;
    FillLogicInputCombos();
    // Module 0 has to be on the page before selectListRow below: that call runs List1_Click, which
    // first stores the widgets into m_shown. Empty widgets would overwrite the module with blanks.
    // The list has no rows yet, so the Text1_Change inside finds no item and changes no line.
    ShowLogicModule(0);
    ColourTruthTable();
    refreshSummaries();
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (int m = 0; m < model::LogicModules; ++m) {
            // Giving the list as parent both appends the item and hands its ownership to the list.
            // The row number is the module number, and the rest of the window relies on that.
            auto *item = new QListWidgetItem(qov::ui::listEntry(logicModuleLine(m, m_d.array_LogicText[m])), m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(m_d.array_LogicActive[m] == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_filling = false;
    // Runs List1_Click once in full now that the list has its rows, even though module 0 is
    // already on the page.
    selectListRow(m_shown);
    ShowActiveState();
}

// m_entries and the three lists are filled together because a position in one is used as a
// position in the others. ShowLogicModule looks codes up in m_entries, so a refill has to come
// before it.
void Logic_Fenster::FillLogicInputCombos()
{
    m_entries = logicInputEntries(m_d);
    fillInputCombos(m_entries, {m_inputs[0], m_inputs[1], m_inputs[2]});
}

// ---- one module -----------------------------------------------------------

void Logic_Fenster::ShowLogicModule(int m)
{
    m_title->setText(logicModuleTitle(m));
    {
        // textChanged is held back so that Text1_Change runs exactly once, by the call below. The
        // signal alone would not do, since it stays away when the new text equals the old.
        const QSignalBlocker blocker(m_description);
        m_description->setWholeText(m_d.array_LogicText[m]);
    }
    // Writes the description into the list line of m_chosen, not of m, so callers make m_chosen
    // the module they show.
    Text1_Change();

    // Negative when the stored count matches none of the three buttons; then none is ticked.
    const int option = inputCountOption(m_d.array_LogicInputCount[m]);
    for (QRadioButton *button : m_options) {
        const QSignalBlocker blocker(button);
        // A count no option stands for shows none of them ticked.
        button->setAutoExclusive(false);
        // An exclusive radio button that is ticked refuses to be unticked, which is why
        // exclusiveness is switched off around this line.
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    if (option >= 0)
        m_options[std::size_t(option)]->setChecked(true);
    // Setting the ticks by program sends no clicked signal, so the rows and columns that fit the
    // count are shown by this direct call.
    Option1_Click(option);

    // Pointers to the three project columns let one loop serve all inputs; the order has to match
    // m_inputs.
    const std::array stored = {&m_d.array_LogicInput0, &m_d.array_LogicInput1, &m_d.array_LogicInput2};
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        // The code stored in the project is turned into a position in m_entries. A code without an
        // entry leaves the list as the refill left it.
        const int index = logicInputIndex(m_entries, (*stored[i])[m]);
        if (index >= 0)
            m_inputs[i]->selectEntry(index);
    }

    const auto results = readTruthTable(m_d.array_LogicTruthTable[m]);
    for (int k = 0; k < TruthColumns; ++k)
        m_results[std::size_t(k)]->setText(results[std::size_t(k)] ? QStringLiteral("1") : QStringLiteral("0"));

    // Ordered by field number: 0 and 1 belong to the result 1, 2 and 3 to the result 0.
    const QString times[] = {m_d.array_LogicRiseDelay[m], m_d.array_LogicRepeat1[m], m_d.array_LogicFallDelay[m],
                             m_d.array_LogicRepeat0[m]};
    for (int f = 0; f < LogicTimeFields; ++f) {
        m_times[std::size_t(f)]->setText(waitTimeToHms(times[f]));
        // Moves the cursor to the start so that a long text shows its beginning.
        m_times[std::size_t(f)]->setCursorPosition(0);
    }
}

// Reads what the widgets show and hands it over as one LogicModuleEdit. The widgets hold the data
// of m_shown, so any other m would write one module's data into another.
void Logic_Fenster::StoreLogicModule(int m)
{
    LogicModuleEdit edit;
    // The active flag has its home in the list's tick box, not on the page, so it is read from row
    // m.
    edit.active = rowTicked(m);
    edit.description = m_description->wholeText();
    // Stays -1 when no button is ticked, the state ShowLogicModule leaves for a count it does not
    // know.
    edit.option = -1;
    for (int n = 0; n < 3; ++n) {
        if (m_options[std::size_t(n)]->isChecked())
            edit.option = n;
    }
    // A list without a chosen entry leaves its place in edit.inputs as it was constructed. Inputs
    // hidden by Option1_Click are read as well.
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        if (m_inputs[i]->currentIndex() >= 0)
            edit.inputs[i] = m_inputs[i]->currentData(Qt::UserRole).toInt();
    }
    for (int k = 0; k < TruthColumns; ++k)
        edit.results[std::size_t(k)] = m_results[std::size_t(k)]->text() == QLatin1String("1");
    for (int f = 0; f < LogicTimeFields; ++f)
        edit.times[std::size_t(f)] = m_times[std::size_t(f)]->text();
    storeLogicModule(m_d, m, edit);
}

// The text "1" or "0" in the label is the truth value itself; Label4_Click flips it and
// StoreLogicModule reads it. The colour is derived from it, so this has to run after each change
// of the texts.
void Logic_Fenster::ColourTruthTable()
{
    for (QLabel *result : m_results)
        paintBackground(result, QPalette::Window, result->text() == QLatin1String("1") ? kTrueCell : kFalseCell);
}

// Besides writing the button's caption this leaves CurrentLogicEvent on the result it was asked
// for. After refreshSummaries that is the false result, so code that needs a particular event sets
// it again, as Command2_Click does.
void Logic_Fenster::GetLogicResultSummary(int result)
{
    // While Form_Load runs the list is still empty and has no current row; m_chosen stands in for
    // it.
    const int row = m_list->currentRow() >= 0 ? m_list->currentRow() : m_chosen;
    m_d.CurrentLogicEvent = std::int16_t(logicEventIndex(row, result));
    const ResultSummary summary = logicResultSummary(m_d, row, result);
    QPushButton *button = m_resultButtons[std::size_t(result)];
    button->setText(summary.text);
    setFontBold(button, summary.used);
    // The description is bold while either result has actions.
    if (summary.used)
        setFontBold(m_description, true);
}

void Logic_Fenster::refreshSummaries()
{
    GetLogicResultSummary(ResultTrue);
    GetLogicResultSummary(ResultFalse);
}

// Goes by m_shown, so List1_Click calls it after m_shown has moved on to the new module. An
// inactive module's description, inputs and truth table stay editable; just the result frames with
// their buttons and times are greyed.
void Logic_Fenster::ShowActiveState()
{
    const bool active = rowTicked(m_shown);
    m_activeLabel->setText(active ? QStringLiteral("AKTIV") : QStringLiteral("---"));
    for (QGroupBox *frame : m_frames)
        frame->setEnabled(active);
    for (QPushButton *button : m_resultButtons)
        button->setEnabled(active);
    for (QLineEdit *time : m_times)
        time->setEnabled(active);
}

// Locks the page while the time panel is open and frees it afterwards. The panel opens from an
// enabled time field, that is on an active module, so switching everything on again brings back
// the state ShowActiveState had set. The description and the help button are not touched.
void Logic_Fenster::EnableLogicControls(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_list, m_inputs[0], m_inputs[1], m_inputs[2],
                                                       m_resultButtons[0], m_resultButtons[1], m_closeButton,
                                                       m_checkButton, m_deleteButton})
        w->setEnabled(enabled);
    for (QLabel *result : m_results)
        result->setEnabled(enabled);
    for (QLineEdit *time : m_times)
        time->setEnabled(enabled);
    for (QRadioButton *option : m_options)
        option->setEnabled(enabled);
}

bool Logic_Fenster::rowTicked(int row) const
{
    // item() gives null for a row the list does not have, for instance before it is filled; such a
    // row counts as not ticked.
    const QListWidgetItem *item = m_list->item(row);
    return item != nullptr && item->checkState() == Qt::Checked;
}

// ---- the list, the description, the inputs, the table -------------------------

void Logic_Fenster::selectListRow(int row)
{
    {
        // Holding the signal back keeps currentRowChanged from running List1_Click as well and
        // from setting m_rowChangedByPress, which would swallow the next real click.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(row);
    }
    List1_Click(row);
}

// Also the path for a toggled tick box: then row is usually m_shown, and storing and reloading the
// same module carries the new tick into the project. For another row, say 7 while 3 is shown, the
// widgets go into module 3, then 7 is loaded and becomes m_shown.
void Logic_Fenster::List1_Click(int row)
{
    if (m_filling || row < 0 || row >= model::LogicModules)
        return;
    m_chosen = row;
    // A box can be toggled in a row that is not the current one, so the selection is brought
    // along, silently, to avoid a second run of this method.
    if (m_list->currentRow() != row) {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(row);
    }
    // Has to come before the page is reloaded, while the widgets still hold the edits of m_shown.
    // The input lists are refilled after it so that they are built from the stored data.
    StoreLogicModule(m_shown);
    FillLogicInputCombos();
    ShowLogicModule(m_chosen);
    ColourTruthTable();
    setFontBold(m_description, false);
    refreshSummaries();
    m_shown = m_chosen;
    ShowActiveState();
}

void Logic_Fenster::Text1_Change()
{
    if (QListWidgetItem *item = m_list->item(m_chosen)) {
        // Changing the item's text sends itemChanged, which is connected to List1_Click; each
        // typed letter would then store and reload the module.
        const QSignalBlocker blocker(m_list);
        item->setText(qov::ui::listEntry(logicModuleLine(m_chosen, m_description->wholeText())));
    }
    // Puts the field back to its usual colour, which also ends the yellow mark set by
    // Command1_Click as soon as the text is edited.
    qov::ui::paintField(m_description);
}

// Hides everything first and then shows what the option uses, so the result does not depend on the
// option before. Hidden lists and cells keep their values, and StoreLogicModule still saves them.
void Logic_Fenster::Option1_Click(int option)
{
    for (qov::ui::ValidatingCombo *combo : m_inputs)
        combo->hide();
    for (QLabel *caption : m_inputCaptions)
        caption->hide();
    for (auto &row : m_inputValues)
        for (QLabel *value : row)
            value->hide();
    for (QLabel *result : m_results)
        result->hide();
    for (QLabel *number : m_columnNumbers)
        number->hide();
    // Rows and columns are limited separately: the used inputs decide how many rows appear, the
    // used columns how far each row reaches to the left from column 0.
    const int inputs = usedInputs(option);
    const int columns = usedTruthColumns(option);
    for (int i = 0; i < inputs; ++i) {
        m_inputs[std::size_t(i)]->show();
        m_inputCaptions[std::size_t(i)]->show();
        for (int k = 0; k < columns; ++k)
            m_inputValues[std::size_t(i)][std::size_t(k)]->show();
    }
    for (int k = 0; k < columns; ++k) {
        m_results[std::size_t(k)]->show();
        m_columnNumbers[std::size_t(k)]->show();
    }
}

void Logic_Fenster::Label4_Click(int column)
{
    QLabel *result = m_results[std::size_t(column)];
    // isHidden asks about the label's own state, which Option1_Click sets, so a column outside the
    // current option cannot be flipped.
    if (!result->isEnabled() || result->isHidden())
        return;
    result->setText(result->text() == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0"));
    ColourTruthTable();
}

// ---- the results' actions -------------------------------------------------------

void Logic_Fenster::Command2_Click(int result)
{
    QPushButton *button = m_resultButtons[std::size_t(result)];
    button->setEnabled(false);
    // The summaries leave CurrentLogicEvent on another result, so the event of the clicked button
    // is set just before the editor opens.
    m_d.CurrentLogicEvent = std::int16_t(logicEventIndex(m_chosen, result));
    // The project tables have to be up to date before the other window opens, since the reload
    // after it would otherwise throw away the edits made on this page.
    StoreLogicModule(m_shown);
    m_d.ActionEditorCaption = logicEditorCaption(qov::ui::listEntry(m_description->wholeText()), result);
    m_d.EventSourceKind = QStringLiteral("logic");
    {
        BusyPointer busy;
        qov::ui::openRegisteredWindow(QStringLiteral("Actmask_universal"), this);
    }
    // The page is read from the project again after the call, so the input lists, the module and
    // both captions follow what the tables now hold.
    FillLogicInputCombos();
    ShowLogicModule(m_shown);
    setFontBold(m_description, false);
    refreshSummaries();
    // Enabled before setFocus, because a disabled button does not take the focus.
    button->setEnabled(true);
    button->setFocus();
}

// ---- the time entry -------------------------------------------------------------

void Logic_Fenster::Text10_MouseDown(int field, Qt::MouseButton button)
{
    QLineEdit *time = m_times[std::size_t(field)];
    if (!time->isEnabled())
        return;
    if (button == Qt::RightButton) {
        platform::showMessage(QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."), MsgButtons::Ok,
                              MsgIcon::Information, QStringLiteral("Information"));
        return;
    }
    // Remembered for Command22_Click and Command23_Click, which are not told which field the panel
    // belongs to.
    m_timeField = field;
    // Just below the field, reaching a little to its left.
    m_timeEntry->openAt(time->mapTo(this, QPoint(0, 0)) + QPoint(-px(1050), px(300)));
    EnableLogicControls(false);
    const LogicTime start = logicTimeStart(time->text());
    m_timeEntry->setTime(start.hours, start.minutes, start.seconds);
    // Locking the page would otherwise hand the focus to the description,
    // all of it selected, where the next key typed replaces it.
    m_timeEntry->okButton()->setFocus();
}

void Logic_Fenster::Command21_Click() { m_timeEntry->setTime(0, 0, 0); }

// The field's text was not touched while the panel was open, so cancelling has nothing to restore.
// The page is unlocked first, or the field could not take the focus.
void Logic_Fenster::Command22_Click()
{
    m_timeEntry->hide();
    EnableLogicControls(true);
    m_times[std::size_t(m_timeField)]->setFocus();
}

void Logic_Fenster::Command23_Click()
{
    QLineEdit *time = m_times[std::size_t(m_timeField)];
    // Changes just the field's text; the project gets the new time at the next StoreLogicModule.
    time->setText(logicTimeText({m_timeEntry->hours(), m_timeEntry->minutes(), m_timeEntry->seconds()}, m_timeField));
    time->setCursorPosition(0);
    m_timeEntry->hide();
    EnableLogicControls(true);
    time->setFocus();
}

// ---- checking, deleting, help, closing ------------------------------------------

void Logic_Fenster::Command3_Click()
{
    // The check reads the project tables, so the edits on the page have to be in them first.
    StoreLogicModule(m_shown);
    checkAllCircularReferences(m_d, true);
}

void Logic_Fenster::Command12_Click()
{
    const MsgAnswer answer = platform::showMessage(
        QStringLiteral("Aktuelle Logikfunktion löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Löschen"), 3);
    // No, Cancel and a closed question all leave the module untouched.
    if (answer != MsgAnswer::Yes)
        return;
    const int m = m_shown;
    // Order matters: the module is deleted in the tables and the page reloaded before the box is
    // unticked. Unticking runs List1_Click, which stores the page; with the old data still on it,
    // the deleted module would come straight back.
    deleteLogicModule(m_d, m);
    setFontBold(m_description, false);
    FillLogicInputCombos();
    ShowLogicModule(m);
    // Unticking a ticked box is a click on the list: the reset module is
    // stored as shown.
    if (QListWidgetItem *item = m_list->item(m))
        item->setCheckState(Qt::Unchecked);
    // If the box was not ticked before, unticking it sent no signal and List1_Click did not run,
    // so the colours, captions and active state are brought up to date here.
    ColourTruthTable();
    refreshSummaries();
    ShowActiveState();
}

void Logic_Fenster::Command20_Click()
{
    m_d.HelpTopic = 9;
    qov::ui::openRegisteredWindow(QStringLiteral("Hilfefenster"), this);
}

// Stores first, since both checks read the project tables. An active module without a description
// keeps the window open and is brought onto the page; the circular check runs once that condition
// is met.
void Logic_Fenster::Command1_Click()
{
    StoreLogicModule(m_shown);
    const int missing = firstActiveLogicWithoutText(m_d);
    if (missing >= 0) {
        platform::showMessage(missingLogicTextMessage(missing), MsgButtons::Ok, MsgIcon::Information,
                              QStringLiteral("Info"));
        selectListRow(missing);
        m_description->setFocus();
        // Comes after selectListRow, because the Text1_Change run by it paints the field in its
        // usual colour.
        qov::ui::paintField(m_description, kYellow);
        return;
    }
    checkAllCircularReferences(m_d, false);
    closeNow();
}

void Logic_Fenster::closeFromFrame()
{
    // An open time entry is cancelled as its own "Abbrechen" would; then
    // the window closes the way "Schliessen" does, so the shown module is
    // stored and both checks run.
    if (m_timeEntry->isVisible())
        Command22_Click();
    Command1_Click();
}

void Logic_Fenster::keyPressEvent(QKeyEvent *event)
{
    // Escape in the open time panel means that panel's "Abbrechen", not
    // leaving the whole editor with its closing checks.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_timeEntry->isVisible()) {
        Command22_Click();
        return;
    }
    OwnCloseDialog::keyPressEvent(event);
}

// Returning true keeps the event from the widget: a press on a time field places no cursor. Events
// on other widgets pass on to the base class.
bool Logic_Fenster::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        for (int f = 0; f < LogicTimeFields; ++f) {
            if (watched == m_times[std::size_t(f)]) {
                Text10_MouseDown(f, static_cast<QMouseEvent *>(event)->button());
                return true;
            }
        }
    }
    if (type == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        for (int k = 0; k < TruthColumns; ++k) {
            if (watched == m_results[std::size_t(k)]) {
                // The release has to be the left button's and inside the cell, so dragging off the
                // cell before letting go leaves the value alone.
                if (mouse->button() == Qt::LeftButton && m_results[std::size_t(k)]->rect().contains(mouse->position().toPoint()))
                    Label4_Click(k);
                return true;
            }
        }
    }
    if (watched == m_list->viewport()) {
        // The filter sees the press before the list does, so the flag starts clean for this click.
        // A row changed with the arrow keys leaves it set with no release to use it up, and the
        // next click on the current row would be ignored.
        if (type == QEvent::MouseButtonPress)
            m_rowChangedByPress = false;
        else if (type == QEvent::MouseMove)
            ShowActiveState();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qov::climate::ui
