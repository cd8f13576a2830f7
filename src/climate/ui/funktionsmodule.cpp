/*
 * Edits function modules one at a time, carrying each one's values from the project tables into
 * the controls and back. Choosing or ticking a list row leads to List1_Click, which stores the
 * module shown so far, refills the entry lists, loads the new module and then shows or hides
 * controls to suit its tick and type. m_current is the module whose values the controls hold,
 * m_chosen the one being switched to; they differ only during that change. m_loading and the
 * signal blockers keep values set by code from being taken for user input.
 */
#include "climate/ui/funktionsmodule.h"

#include "climate/funcmodules.h"
#include "climate/ui/inputcombo.h"
#include "climate/ui/linkclipboardmenu.h"
#include "core/files.h"
#include "core/projectreset.h"
#include "core/textroutines.h"
#include "core/ui/listcontrols.h"
#include "core/ui/twips.h"
#include "core/ui/validatingcombo.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "platform/prompts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace qov::climate::ui {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using qov::ui::placeLabel;
using qov::ui::setFontBold;

namespace {

// Integer division, so a size that is not a whole number of pixels is cut off, not rounded.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// A flat horizontal line filling the given rectangle; build() later turns one of them upright.
QFrame *connector(QWidget *parent, const QString &name, const QRect &at)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setGeometry(at);
    return line;
}

QPlainTextEdit *readOnlyText(QWidget *parent, const QString &name, const QRect &at)
{
    auto *text = new QPlainTextEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setGeometry(at);
    return text;
}

// The selected entry's code, unless the shown text no longer names it (typed
// over and not yet checked): such a list keeps its input as stored.
std::optional<int> selectedCode(const qov::ui::ValidatingCombo *combo)
{
    const int index = combo->currentIndex();
    // Typing into an editable list can leave currentIndex on the entry chosen before, so the index
    // alone would store an entry the user has already typed over. Comparing with the entry's own
    // text catches that.
    if (index < 0 || combo->refusing() || combo->currentText() != combo->itemText(index))
        return std::nullopt;
    return combo->itemData(index).toInt();
}

// The help text's lines end in CR LF; the text box takes a line feed alone.
void showHelpText(QPlainTextEdit *box, int type)
{
    box->setPlainText(functionModuleHelpText(type).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The position in this table is the enable mode itself: it becomes the button's id in
// m_optionGroup and, written as a number, the stored text. Reordering the captions would change
// what stored projects mean. The strings are UTF-8, so build() reads them with fromUtf8.
const char *const kOptionCaptions[EnableModes] = {
    "«Trigger» immer zulassen",
    "«Enable-Eingang» 0 einzeln",
    "«Enable-Eingang» 0 UND 1",
    "«Enable-Eingang» 0 ODER 1",
};

} // namespace

// Keeps a reference to the project data, which must outlive the window. build() has to come first
// because Form_Load fills the widgets and uses m_linkMenu.
Funktionsmodule::Funktionsmodule(ProjectData &data, QWidget *parent) : OwnCloseDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Funktionsmodule"));
    setWindowTitle(QStringLiteral("Funktionsmodule"));
    build();
    Form_Load();
}

// The raw pointer members need no delete: the widgets and m_linkMenu hang below this window in
// Qt's object tree and go with it.
Funktionsmodule::~Funktionsmodule() = default;

// ---- building -------------------------------------------------------------

void Funktionsmodule::build()
{
    // The height is the controls' own: the form's height counted the title
    // bar too, and with it the window would not fit a 768-pixel screen.
    setFixedSize(px(13455), 728);

    placeLabel(this, QStringLiteral("Label8"), QStringLiteral("Aktivierung und Auswahl:"), QRect(8, 8, 250, 20));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(8, 30, 250, 690);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_loading && row >= 0)
            List1_Click();
    });
    // A click on a box stores that module's new tick at once.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_loading)
            return;
        // itemChanged reports a changed text as well as a changed tick, so code that renames a
        // line blocks the list's signals first. The blocker here keeps setCurrentRow from starting
        // List1_Click by itself; the call at the end is then the only one.
        const int row = m_list->row(item);
        if (row != m_list->currentRow()) {
            const QSignalBlocker blocker(m_list);
            m_list->setCurrentRow(row);
        }
        List1_Click();
    });

    m_heading =
        placeLabel(this, QStringLiteral("Label5"), QStringLiteral("Funktionsmodul Fxx"), QRect(272, 6, 280, 26));
    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    m_heading->setFont(headingFont);
    m_active = placeLabel(this, QStringLiteral("Label9"), QStringLiteral("---"), QRect(560, 6, 120, 26));
    m_active->setFont(headingFont);
    placeLabel(this, QStringLiteral("Label7"), QStringLiteral("Beschreibung:"), QRect(272, 42, 96, 20));
    m_description = new qov::ui::LongTextField(this);
    m_description->setObjectName(QStringLiteral("Text1"));
    m_description->setGeometry(370, 40, 518, 24);
    connect(m_description, &QLineEdit::textChanged, this, [this] { Text1_Change(); });

    // The type and the functions.
    m_typeFrame = new QGroupBox(QStringLiteral("Funktionsmodul-Typ"), this);
    m_typeFrame->setObjectName(QStringLiteral("Frame1"));
    m_typeFrame->setGeometry(270, 72, 620, 356);
    QWidget *f1 = m_typeFrame;
    m_type = new QComboBox(f1);
    m_type->setObjectName(QStringLiteral("Combo5"));
    m_type->setGeometry(10, 24, 600, 26);
    // activated fires for a choice made by the user, not for setCurrentIndex, so loading a module
    // does not write its type back.
    connect(m_type, &QComboBox::activated, this, [this](int index) { Combo5_Click(index); });
    // F0 to F4 stand 32 pixels apart, from y = 60 down to 60 + 32 * 4 = 188. F5 and F6 have fixed
    // places below the long-press time and get no entry in m_functionLabels, which holds five;
    // their texts are in m_inputLabels[5] and [6].
    for (int n = 0; n < 7; ++n) {
        auto *button = qov::ui::makeButton(f1, QStringLiteral("Command2_%1").arg(n),
                                           QStringLiteral("Funktion %1").arg(n));
        connect(button, &QPushButton::clicked, this, [this, n] { Command2_Click(n); });
        m_functions[std::size_t(n)] = button;
        if (n < 5) {
            const int y = 60 + 32 * n;
            button->setGeometry(38, y, 210, 28);
            m_functionLabels[std::size_t(n)] = placeLabel(f1, QStringLiteral("Label1_%1").arg(n),
                                                          QStringLiteral("F%1").arg(n), QRect(12, y + 4, 24, 20));
        } else {
            button->setGeometry(38, n == 5 ? 286 : 318, 210, 28);
        }
    }
    m_help = readOnlyText(f1, QStringLiteral("Text2"), QRect(258, 60, 352, 214));
    m_inputLabels[4] = placeLabel(f1, QStringLiteral("Label17_4"), QString(), QRect(12, 218, 236, 34));
    m_inputLabels[4]->setWordWrap(true);
    m_longPress = qov::ui::makeReadOnlyField(f1, QStringLiteral("Text10"));
    m_longPress->setGeometry(38, 253, 48, 26);
    m_longPressSpinner = new QSpinBox(f1);
    m_longPressSpinner->setObjectName(QStringLiteral("UpDown_Sek"));
    m_longPressSpinner->setRange(LongPressMinimum, LongPressMaximum);
    m_longPressSpinner->setSingleStep(1);
    // Only the arrows: the field beside them shows the time, a second
    // number would read as another setting.
    m_longPressSpinner->setGeometry(88, 253, 18, 26);
    // valueChanged also fires when code sets the value, so ShowFunctionModule has to block it
    // while loading.
    connect(m_longPressSpinner, &QSpinBox::valueChanged, this, [this](int value) { UpDown_Sek_Change(value); });
    m_inputLabels[5] =
        placeLabel(f1, QStringLiteral("Label17_5"), QStringLiteral("F5: Funktionen zu Beginn des langen Tastendrucks"),
                   QRect(258, 284, 352, 28));
    m_inputLabels[6] = placeLabel(f1, QStringLiteral("Label17_6"),
                                  QString::fromUtf8("F6: Funktionen für das Ende des langen Tastendrucks oder der "
                                                    "Zeitdauer (was eher eintritt)"),
                                  QRect(258, 314, 352, 36));
    m_inputLabels[6]->setWordWrap(true);

    // The enable inputs.
    m_enableFrame = new QGroupBox(QString::fromUtf8("«Enable-Eingänge» zum Freigeben von «Trigger»"), this);
    m_enableFrame->setObjectName(QStringLiteral("Frame2"));
    m_enableFrame->setGeometry(270, 436, 620, 132);
    m_optionGroup = new QButtonGroup(this);
    // Two columns, filled row by row: option 3 lands at x = 10 + 300 * 1 = 310 and y = 22 + 24 * 1
    // = 46.
    for (int i = 0; i < EnableModes; ++i) {
        auto *option = new QRadioButton(QString::fromUtf8(kOptionCaptions[i]), m_enableFrame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(10 + 300 * (i % 2), 22 + 24 * (i / 2), 290, 22);
        // With i as the id, checkedId() gives the enable mode directly.
        m_optionGroup->addButton(option, i);
        connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        m_options[std::size_t(i)] = option;
    }
    m_selectFrame = new QGroupBox(QString::fromUtf8("«Select-Eingänge» zum Auswählen einer Funktion"), this);
    m_selectFrame->setObjectName(QStringLiteral("Frame3"));
    m_selectFrame->setGeometry(270, 576, 620, 98);
    m_selectTable = readOnlyText(m_selectFrame, QStringLiteral("Text3"), QRect(10, 22, 232, 68));
    m_selectTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_selectTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_selectTable->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_selectTable->document()->setDocumentMargin(2);
    m_selectTable->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_selectTable->setPlainText(QStringLiteral("Select 0: Aus Ein Aus Ein\nSelect 1: Aus Aus Ein Ein\n"
                                               "Funktion: F0  F1  F2  F3"));
    // Select 0 and 1 beside the select table, Enable 0 and 1 under the
    // options.
    const char *const inputCaptions[4] = {"Select 0", "Select 1", "Enable 0", "Enable 1"};
    // Inputs 0 and 1 go into the select frame, 2 and 3 into the enable frame. Each label starts 80
    // pixels left of its list. Each line starts 18 pixels left and is 14 long, so it ends 4 pixels
    // short of the list.
    for (int i = 0; i < 4; ++i) {
        QWidget *parent = i < 2 ? static_cast<QWidget *>(m_selectFrame) : m_enableFrame;
        const QRect at = i < 2 ? QRect(338, 24 + 34 * i, 272, 26) : QRect(100, 72 + 28 * (i - 2), 510, 26);
        auto *combo = makeInputCombo(parent);
        combo->setObjectName(QStringLiteral("Combo%1").arg(i + 1));
        combo->setGeometry(at);
        m_inputs[std::size_t(i)] = combo;
        m_inputLabels[std::size_t(i)] =
            placeLabel(parent, QStringLiteral("Label17_%1").arg(i), QString::fromLatin1(inputCaptions[i]),
                       QRect(at.x() - 80, at.y() + 4, 60, 20));
        m_lines[std::size_t(i)] =
            connector(parent, QStringLiteral("Line1_%1").arg(i), QRect(at.x() - 18, at.y() + 13, 14, 1));
    }
    // The enable lines run together from the options to "Enable 0", so
    // they read right whether one list or both are shown.
    m_lines[3]->setFrameShape(QFrame::VLine);
    // Covers y = 64 to 85 at x = 82. The line of "Enable 0" starts at x = 100 - 18 = 82 and y = 72
    // + 13 = 85, so the two meet in a corner.
    m_lines[3]->setGeometry(82, 64, 1, 22);

    m_deleteButton =
        qov::ui::makeButton(this, QStringLiteral("Command12"), QString::fromUtf8("Aktuelles Funktionsmodul löschen"));
    m_deleteButton->setGeometry(270, 688, 240, 32);
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { Command12_Click(); });
    m_helpButton = qov::ui::makeButton(this, QStringLiteral("Command20"), QStringLiteral("Hilfe"));
    m_helpButton->setGeometry(640, 688, 110, 32);
    connect(m_helpButton, &QPushButton::clicked, this, [this] { Command20_Click(); });
    m_closeButton = qov::ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Schliessen"));
    m_closeButton->setGeometry(770, 688, 120, 32);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Comes after the function buttons are made, since they are attached here. Each callback works
    // out the event index when it is called, so the menu acts on the module selected at that
    // moment.
    m_linkMenu = new LinkClipboardMenu(this, m_d, LinkFamily::FunctionModule, [this] { summaries(); });
    for (int n = 0; n < 7; ++n)
        m_linkMenu->attach(m_functions[std::size_t(n)], [this, n] { return templateEventIndex(selectedModule(), n); });
}

// ---- opening --------------------------------------------------------------

void Funktionsmodule::Form_Load()
{
    m_linkMenu->pasteAction()->setEnabled(false);
    m_d.ProjectModified = 1;
    // Both are set before anything is shown: the description's change signal uses m_chosen, and
    // the summaries fall back to m_current while the list has no row.
    m_current = 0;
    m_chosen = 0;
    setFontBold(m_description, false);
    FillFunctionModuleInputCombos();
    ShowFunctionModule(0);
    // The list is empty still: the summaries name module 0.
    summaries();
    m_loading = true;
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        // Rows are added in module order without gaps, so row m is module m; List1_Click and
        // ticked() use the row number as the table index. Only the stored text "1" gives a tick.
        for (int m = 0; m < model::FunctionModules; ++m) {
            auto *item = new QListWidgetItem(qov::ui::listEntry(functionModuleListText(m_d, m)), m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            if (m_d.array_TemplateActive[m] == QLatin1String("1"))
                item->setCheckState(Qt::Checked);
        }
    }
    m_loading = false;
    // This runs List1_Click, which stores module 0 before showing it again. The ticks must be in
    // place by now: StoreFunctionModule takes the active flag from the list, so an active module 0
    // whose row was still unticked would be stored as inactive.
    selectListLine(0);
    ShowFunctionModuleType(0);
}

// ---- one module -----------------------------------------------------------

void Funktionsmodule::FillFunctionModuleInputCombos()
{
    // Refilling leaves every input list without a selection, so a call of ShowFunctionModule has
    // to follow. Clearing also matters in itself: an input whose stored code has no entry would
    // otherwise go on showing the previous module's choice.
    m_inputEntries = namedOutputEntries(m_d);
    fillInputCombos(m_inputEntries, {m_inputs.begin(), m_inputs.end()});
    const QSignalBlocker blocker(m_type);
    m_type->clear();
    for (const CodedEntry &entry : functionModuleTypeEntries(m_d))
        qov::ui::AddComboItem(*m_type, entry.text, entry.code);
    // A combo box that was empty makes its first added entry the current one. Going back to -1
    // keeps a type from looking chosen before a module is loaded.
    m_type->setCurrentIndex(-1);
}

// Loads module m from the project tables into the controls on the right. The lists must be filled
// beforehand and m_chosen must already be m, or the description would rename the wrong line.
void Funktionsmodule::ShowFunctionModule(int m)
{
    m_heading->setText(functionModuleHeading(m));
    // As typing would, this renames the chosen module's line and clears the
    // close check's mark when the text changes.
    m_description->setWholeText(m_d.array_TemplateText[m]);
    const auto stored = functionModuleInputs(m_d, m);
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        // A code without an entry leaves its list unselected; selectedCode() then yields nothing,
        // and the stored input survives the next store.
        const int index = codedEntryIndex(m_inputEntries, *stored[i]);
        if (index >= 0)
            m_inputs[i]->selectEntry(index);
    }
    // The caller may already be loading, as List1_Click is, so the earlier state is put back at
    // the end instead of a plain false.
    const bool wasLoading = m_loading;
    m_loading = true;
    const int mode = functionModuleEnableMode(m_d.array_TemplateEnableMode[m]);
    if (mode >= 0) {
        m_options[std::size_t(mode)]->setChecked(true);
    } else {
        // A mode no option shows: none chosen, the stored text kept.
        m_optionGroup->setExclusive(false);
        // An exclusive button group does not let its checked button be unchecked, so exclusivity
        // is lifted around this loop. Afterwards chosenOption() gives -1 and StoreFunctionModule
        // passes no mode on.
        for (QRadioButton *option : m_options)
            option->setChecked(false);
        m_optionGroup->setExclusive(true);
    }
    const int type = functionModuleType(m_d.array_TemplateType[m]);
    {
        const QSignalBlocker blocker(m_type);
        // The type code serves as the row number here, so this counts on the entries standing in
        // code order from 0. With -1 nothing is selected, and StoreFunctionModule leaves the type
        // unset.
        m_type->setCurrentIndex(type);
    }
    m_loading = wasLoading;
    showHelpText(m_help, type);
    const QString &time = m_d.array_TemplateLongPressTime[m];
    m_longPress->setText(time);
    {
        // Without the blocker a stored time that longPressSeconds cannot read would be lost:
        // setting the spinner to LongPressMinimum could run UpDown_Sek_Change and overwrite the
        // text just put into m_longPress.
        const QSignalBlocker blocker(m_longPressSpinner);
        m_longPressSpinner->setValue(longPressSeconds(time).value_or(LongPressMinimum));
    }
}

// Collects the controls' values and writes them to module m. Only the tick is looked up by number;
// the rest comes from whatever the controls show, so m must be the module on display or its data
// would be overwritten with another's. Inputs, mode, type and time are optional, and one left
// unset means the control had nothing valid to offer.
void Funktionsmodule::StoreFunctionModule(int m)
{
    FunctionModuleValues values;
    values.active = ticked(m);
    // A text longer than the field holds is the installer's until edited.
    values.description = qov::ui::keptOrEdited(m_description, m_d.array_TemplateText[m]);
    for (std::size_t i = 0; i < m_inputs.size(); ++i)
        values.inputs[i] = selectedCode(m_inputs[i]);
    if (const int option = chosenOption(); option >= 0)
        values.enableMode = option;
    if (m_type->currentIndex() >= 0)
        values.type = m_type->currentData().toInt();
    // A time the spinner cannot show stays as stored until the spinner moves.
    values.longPressTime = longPressSeconds(m_longPress->text());
    storeFunctionModule(m_d, m, values);
}

// Switches everything off first and then turns on what module m needs, so no control stays on from
// the module before. The tick comes from the list, the type from the project table and the enable
// option from the buttons.
void Funktionsmodule::ShowFunctionModuleType(int m)
{
    m_active->setText(QStringLiteral("---"));
    for (int n = 0; n < 5; ++n) {
        m_functions[std::size_t(n)]->setEnabled(false);
        m_functionLabels[std::size_t(n)]->hide();
    }
    m_functions[5]->hide();
    m_functions[6]->hide();
    m_inputs[2]->hide();
    m_inputs[3]->hide();
    m_inputs[0]->setEnabled(false);
    m_inputs[1]->setEnabled(false);
    m_inputLabels[0]->setEnabled(false);
    m_inputLabels[1]->setEnabled(false);
    m_type->setEnabled(false);
    m_enableFrame->setEnabled(false);
    for (QRadioButton *option : m_options)
        option->setEnabled(false);
    for (int i = 2; i <= 6; ++i)
        m_inputLabels[std::size_t(i)]->hide();
    m_longPress->hide();
    m_longPressSpinner->hide();
    m_selectFrame->hide();
    for (QFrame *line : m_lines)
        line->hide();

    // An unticked module stays greyed with "---", but its values remain loaded in the controls and
    // are still stored with it.
    if (!ticked(m))
        return;

    m_enableFrame->setEnabled(true);
    for (QRadioButton *option : m_options)
        option->setEnabled(true);

    const FunctionModuleLayout layout = functionModuleLayout(functionModuleType(m_d.array_TemplateType[m]));
    for (int n = 0; n < 5; ++n) {
        if (!layout.functions[std::size_t(n)])
            continue;
        m_functions[std::size_t(n)]->setEnabled(true);
        m_functionLabels[std::size_t(n)]->show();
    }
    // This one text decides about all long-press parts together: if it is empty, the time, its
    // spinner, F5 and F6 stay hidden.
    if (!layout.longPressLine.isEmpty()) {
        m_inputLabels[4]->setText(layout.longPressLine);
        m_inputLabels[4]->show();
        m_longPress->show();
        m_longPressSpinner->show();
        for (int i = 5; i <= 6; ++i) {
            m_functions[std::size_t(i)]->show();
            m_inputLabels[std::size_t(i)]->show();
        }
    }
    if (layout.select) {
        m_inputs[0]->setEnabled(true);
        m_inputs[1]->setEnabled(true);
        m_inputLabels[0]->setEnabled(true);
        m_inputLabels[1]->setEnabled(true);
        m_lines[0]->show();
        m_lines[1]->show();
        m_selectFrame->show();
    }

    // The enable lists follow the option shown, which may differ from the
    // stored mode until the module is stored.
    const int option = chosenOption();
    // Option 1 shows "Enable 0" alone, options 2 and 3 show both lists, and option 0 or none (-1)
    // shows neither.
    if (option >= 1) {
        m_inputs[2]->show();
        m_inputLabels[2]->show();
    }
    if (option >= 2) {
        m_inputs[3]->show();
        m_inputLabels[3]->show();
    }
    if (option >= 1) {
        m_lines[2]->show();
        m_lines[3]->show();
    }

    m_active->setText(QStringLiteral("AKTIV"));
    m_type->setEnabled(true);
}

// Goes by selectedModule() and not m_current, because List1_Click asks for the summaries before
// m_current has moved to the new module.
void Funktionsmodule::GetTemplateFunctionSummary(int n)
{
    const FunctionCaption caption = functionCaption(m_d, selectedModule(), n);
    QPushButton *button = m_functions[std::size_t(n)];
    button->setText(caption.text);
    setFontBold(button, caption.bold);
    if (caption.bold)
        setFontBold(m_description, true);
}

void Funktionsmodule::summaries()
{
    // The single summaries only ever turn the description bold, so it is reset here first. In the
    // end it is bold if at least one of the seven functions is.
    setFontBold(m_description, false);
    for (int n = 0; n < 7; ++n)
        GetTemplateFunctionSummary(n);
}

// ---- the list and the description -----------------------------------------

void Funktionsmodule::selectListLine(int line)
{
    {
        // The signal is blocked and List1_Click called directly, so it runs exactly once, even if
        // the line is already the current one and no change would be signalled.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(line);
    }
    List1_Click();
}

void Funktionsmodule::List1_Click()
{
    if (m_loading || m_list->currentRow() < 0)
        return;
    // The order matters. The old module is stored under m_current while the controls still hold
    // its values, and m_chosen is set before loading so that the description goes to the new line.
    // m_current follows only once the new values are shown; moved earlier, it would send the old
    // values into the new module.
    m_chosen = m_list->currentRow();
    StoreFunctionModule(m_current);
    FillFunctionModuleInputCombos();
    m_loading = true;
    ShowFunctionModule(m_chosen);
    m_loading = false;
    summaries();
    m_current = m_chosen;
    ShowFunctionModuleType(m_current);
}

void Funktionsmodule::Text1_Change()
{
    // There is no item while the list is still empty during opening. Without the blocker the new
    // text would raise itemChanged, and each typed character would store and reload the whole
    // module.
    if (QListWidgetItem *item = m_list->item(m_chosen)) {
        const QSignalBlocker blocker(m_list);
        item->setText(qov::ui::listEntry(PadToTwoDigits(std::int16_t(m_chosen)) + QStringLiteral(": ") +
                                         m_description->wholeText()));
    }
    qov::ui::paintField(m_description);
}

void Funktionsmodule::Option1_Click(int index)
{
    if (m_loading)
        return;
    // The button is already checked when its click arrives, so ShowFunctionModuleType finds the
    // new option through chosenOption().
    m_d.array_TemplateEnableMode[m_current] = QString::number(index);
    ShowFunctionModuleType(m_current);
}

void Funktionsmodule::Combo5_Click(int index)
{
    if (m_loading || index < 0)
        return;
    const int type = m_type->itemData(index).toInt();
    // The table has to change first, because ShowFunctionModuleType reads the type from there and
    // not from the list.
    m_d.array_TemplateType[m_current] = QString::number(type);
    ShowFunctionModuleType(m_current);
    showHelpText(m_help, type);
    // ShowFunctionModuleType disables the type list for a moment, which takes the keyboard focus
    // from it; this gives it back.
    m_type->setFocus();
}

// Changes the display only. The table receives the time when StoreFunctionModule reads this field.
void Funktionsmodule::UpDown_Sek_Change(int value) { m_longPress->setText(QString::number(value)); }

// ---- functions, delete, help ----------------------------------------------

void Funktionsmodule::Command2_Click(int n)
{
    QPushButton *button = m_functions[std::size_t(n)];
    // Greyed until the module has been reloaded below, so the same function cannot be opened a
    // second time meanwhile.
    button->setEnabled(false);
    m_d.CurrentTemplateEvent = std::int16_t(templateEventIndex(selectedModule(), n));
    // Unsaved edits must reach the tables before the editor opens: the module is reloaded from
    // them afterwards, which would otherwise bring back the old values.
    StoreFunctionModule(m_current);
    m_d.ActionEditorCaption = functionEditorCaption(qov::ui::listEntry(m_description->wholeText()), n);
    m_d.EventSourceKind = QStringLiteral("template");
    {
        BusyPointer busy;
        qov::ui::openRegisteredWindow(QStringLiteral("Actmask_universal"), this);
    }
    // The editor works on the project data, so entries, values and captions are all read again.
    FillFunctionModuleInputCombos();
    m_loading = true;
    ShowFunctionModule(m_current);
    m_loading = false;
    summaries();
    button->setEnabled(true);
}

void Funktionsmodule::Command12_Click()
{
    const MsgAnswer answer = platform::showMessage(
        QString::fromUtf8("Aktuelles Funktionsmodul löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QString::fromUtf8("Löschen"), 3);
    // "No" and "Cancel" both leave the module as it is.
    if (answer != MsgAnswer::Yes)
        return;
    setFontBold(m_description, false);
    // The range covers just the current module. The controls are reloaded next, since the
    // following StoreFunctionModule would otherwise write the deleted values back.
    ResetFunctionModules(m_d, m_current, m_current);
    FillFunctionModuleInputCombos();
    m_loading = true;
    ShowFunctionModule(m_current);
    if (QListWidgetItem *item = m_list->item(m_current)) {
        const QSignalBlocker blocker(m_list);
        // The tick has to go too: StoreFunctionModule takes the active flag from it and would make
        // the module active again.
        item->setCheckState(Qt::Unchecked);
        item->setText(qov::ui::listEntry(functionModuleListText(m_d, m_current)));
    }
    m_loading = false;
    summaries();
    ShowFunctionModuleType(m_current);
}

void Funktionsmodule::Command20_Click()
{
    // The topic travels through the project data, as openRegisteredWindow is given only a window
    // name and a parent; it must be set before the call.
    m_d.HelpTopic = 10;
    qov::ui::openRegisteredWindow(QStringLiteral("Hilfefenster"), this);
}

// ---- closing ------------------------------------------------------------------

void Funktionsmodule::Command1_Click()
{
    // Stored first so that the check below sees the description as it stands on screen, not the
    // one last saved.
    StoreFunctionModule(m_current);
    const int missing = firstActiveWithoutDescription(m_d);
    if (missing >= 0) {
        platform::showMessage(missingDescriptionMessage(missing), MsgButtons::Ok, MsgIcon::Information,
                              QStringLiteral("Info"));
        selectListLine(missing);
        m_description->setFocus();
        // The yellow mark comes last, because loading the module can change the text, and
        // Text1_Change then paints the field without it.
        qov::ui::paintField(m_description, QColor(255, 255, 0));
        return;
    }
    closeNow();
}

// ---- helpers ------------------------------------------------------------------

bool Funktionsmodule::ticked(int line) const
{
    // A line that does not exist counts as not ticked.
    const QListWidgetItem *item = m_list->item(line);
    return item != nullptr && item->checkState() == Qt::Checked;
}

// Gives -1 when no option is checked.
int Funktionsmodule::chosenOption() const { return m_optionGroup->checkedId(); }

// The list's row wins; m_current stands in while no row is selected, as when the window opens.
int Funktionsmodule::selectedModule() const
{
    const int row = m_list->currentRow();
    return row >= 0 ? row : m_current;
}

}  // namespace qov::climate::ui
