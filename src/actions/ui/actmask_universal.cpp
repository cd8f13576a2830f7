/*
 * Runs the window in which the actions of one event source are edited. load() has to succeed
 * first: it copies the source's functions into a working copy, which the row handlers change until
 * accept() stores it; output names and markers go straight into edit arrays of the project data.
 * tabChange() shows the page and list of a family, and FillTargetList() and MarkLinkedTargets()
 * keep entries, tab bars and selection in step with the copy. Two flags stop these routines from
 * setting each other off: m_updatingControls silences handlers while controls are filled,
 * m_listRebuildInProgress holds back list marking while a page is loaded.
 */
#include "actions/ui/actmask_universal.h"

#include "actions/ui/editorhelpers.h"
#include "actions/ui/motorsketchview.h"
#include "core/files.h"
#include "core/textroutines.h"
#include "core/ui/clickguard.h"
#include "core/ui/listcontrols.h"
#include "core/ui/markerfield.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "master/transfer.h"
#include "platform/prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace qov::actions::ui {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

const QColor kLinkedBar(255, 192, 192);
const QColor kHighlight(255, 255, 0);
const QColor kLocked(224, 224, 224);
// One past the switch rows 0 to 7, so HighlightOutputRow() finds no match and paints every name
// field plain. The motor constant below works the same way for rows 0 to 3.
constexpr int kNoSwitchRow = 8;
constexpr int kNoMotorRow = 8;
// Both roles sit on column 0 of an entry. Filtering and sorting move entries about, so a list
// position says nothing about the module; the stored number does.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;

// Integer division, so a remainder of less than one pixel is dropped.
int px(int twips) { return twips / kTwipsPerPixel; }

// The photo view of a REG module technology for "Ansicht der Baugruppe".
std::int16_t pictureOfTechnology(int code)
{
    // The motor technologies 5 and 6 share their pictures with the switch technologies 1 and 2.
    // Code -1, which stands for an unreadable technology text, ends in the default branch like any
    // other unlisted code.
    switch (code) {
    case 0:
    case 7: return 1;
    case 1:
    case 5: return 2;
    case 2:
    case 6: return 8;
    case 3: return 12;
    default: return -1;
    }
}

// The first character decides: "1005" gives "ja", while "0005" and an empty text give "nein". The
// closing line feed lets ShowSwitchModulePage() string three of these lines together.
QString lockLine(const QString &label, const QString &lockText)
{
    return QStringLiteral("- ") + label + QStringLiteral(" verknüpft: ") +
           (lockText.startsWith(QLatin1Char('1')) ? QStringLiteral("ja") : QStringLiteral("nein")) +
           QLatin1Char('\n');
}

}  // namespace


// Only builds the controls; they show no source yet. load() fills them and can fail, so it has to
// be called, and its result checked, before the window is run.
Actmask_universal::Actmask_universal(ProjectData &data, QWidget *parent)
    : QDialog(parent), m_data(data), m_copy(std::make_unique<WorkingCopy>())
{
    setObjectName(QStringLiteral("Actmask_universal"));
    setWindowTitle(QStringLiteral("Aktionen"));
    buildWindow();
}

Actmask_universal::~Actmask_universal() = default;

// ---- Building the window ------------------------------------------------------

void Actmask_universal::buildWindow()
{
    auto *top = new QVBoxLayout(this);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->setExpanding(false);
    for (Family family : tabOrder) {
        const int index = m_tabs->addTab(tabCaption(family, SourceKind::Unknown));
        // Tab positions do not follow the family codes (Dez, code 7, stands second), so each tab
        // carries its code and the handlers read it back from there.
        m_tabs->setTabData(index, int(family));
        // The marker bar of the family sits inside its tab.
        auto *bar = new QLabel(m_tabs);
        bar->setObjectName(QStringLiteral("Label1_%1").arg(int(family)));
        bar->setFixedSize(6, 14);
        bar->setAutoFillBackground(true);
        m_tabMarkers[std::size_t(family)] = bar;
        m_tabs->setTabButton(index, QTabBar::LeftSide, bar);
    }
    m_tabs->installEventFilter(this);
    // Connected after the tabs are in: QTabBar reports a current tab as soon as the first one is
    // added, and tabChange() would then run on pages that have not been created.
    connect(m_tabs, &QTabBar::currentChanged, this, &Actmask_universal::onTabChanged);
    top->addWidget(m_tabs);

    auto *middle = new QHBoxLayout;
    top->addLayout(middle, 1);

    m_listFrame = new QGroupBox(this);
    m_listFrame->setObjectName(QStringLiteral("Frame3"));
    auto *listLayout = new QVBoxLayout(m_listFrame);
    m_list = new QTreeWidget(m_listFrame);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(3);
    m_list->setMinimumWidth(px(6150));
    m_list->header()->setSectionsClickable(true);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { onListItemClicked(item); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &Actmask_universal::sortListByColumn);
    listLayout->addWidget(m_list, 2);
    m_lowerList = new QTreeWidget(m_listFrame);
    m_lowerList->setObjectName(QStringLiteral("ListView2"));
    m_lowerList->setRootIsDecorated(false);
    m_lowerList->hide();
    connect(m_lowerList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { onLowerListItemClicked(item); });
    listLayout->addWidget(m_lowerList, 1);
    m_filter = new QCheckBox(QStringLiteral("Nur verknüpfte Baugruppen anzeigen"), m_listFrame);
    m_filter->setObjectName(QStringLiteral("Check_verkn"));
    // The signal also comes when code changes the box, not just on a click. Callers that do not
    // want the list refilled hold an UpdatingGuard while they set it.
    connect(m_filter, &QCheckBox::toggled, this, &Actmask_universal::onFilterToggled);
    listLayout->addWidget(m_filter);
    middle->addWidget(m_listFrame);

    auto *pages = new QVBoxLayout;
    middle->addLayout(pages, 1);
    m_switchPage = buildSwitchPage();
    pages->addWidget(m_switchPage);
    m_motorPage = buildMotorPage();
    pages->addWidget(m_motorPage);
    m_motorPage->hide();
    m_dimmerPage = buildDimmerPage();
    pages->addWidget(m_dimmerPage);
    m_dimmerPage->hide();
    m_otherPage = new QGroupBox(this);
    m_otherPage->setObjectName(QStringLiteral("FrameOther"));
    m_otherPage->hide();
    pages->addWidget(m_otherPage, 1);
    m_timerPage = buildTargetPage(true);
    pages->addWidget(m_timerPage.frame, 1);
    m_templatePage = buildTargetPage(false);
    pages->addWidget(m_templatePage.frame, 1);
    m_audioPage = buildAudioPage();
    pages->addWidget(m_audioPage, 1);
    m_clockPage = buildClockPage();
    pages->addWidget(m_clockPage, 1);
    m_decentralPage = buildDecentralPage();
    pages->addWidget(m_decentralPage, 1);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Label4"));
    m_note->setStyleSheet(QStringLiteral("color: red;"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->hide();
    top->addWidget(m_note);

    auto *buttons = new QHBoxLayout;
    m_moduleView = qov::ui::makeButton(this, QStringLiteral("Command14"), QStringLiteral("Ansicht der Baugruppe"));
    connect(m_moduleView, &QPushButton::clicked, this, &Actmask_universal::onModuleView);
    m_help = qov::ui::makeButton(this, QStringLiteral("Command20"), QStringLiteral("Hilfe"));
    m_help->hide();
    connect(m_help, &QPushButton::clicked, this, &Actmask_universal::onHelp);
    m_ok = qov::ui::makeButton(this, QStringLiteral("Command5"), QStringLiteral("&OK"));
    // Lets eventFilter() see the button gain the focus, at which point the row highlights are
    // removed.
    m_ok->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &Actmask_universal::accept);
    m_cancel = qov::ui::makeButton(this, QStringLiteral("Command6"), QStringLiteral("&Abbrechen"));
    connect(m_cancel, &QPushButton::clicked, this, &Actmask_universal::reject);
    buttons->addWidget(m_moduleView);
    buttons->addWidget(m_help);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    top->addLayout(buttons);

    m_connecting = qov::ui::makeConnectionNotice(this);

    m_switchMenu = new QMenu(this);
    m_switchMenu->setObjectName(QStringLiteral("mnuCommand40"));
    m_testSwitch = m_switchMenu->addAction(QStringLiteral("Ausgänge testen"), this, &Actmask_universal::onTestSwitch);
    m_testSwitch->setObjectName(QStringLiteral("mnuTestSwitch"));
    m_backrefSwitch =
        m_switchMenu->addAction(QStringLiteral("Verknüpfungen anzeigen"), this, &Actmask_universal::onBackrefSwitch);
    m_backrefSwitch->setObjectName(QStringLiteral("mnuBackrefSwitch"));

    m_motorMenu = new QMenu(this);
    m_motorMenu->setObjectName(QStringLiteral("mnuCommand23"));
    m_motorMenu->addAction(QStringLiteral("Schiebereglerposition senden"), this, &Actmask_universal::onSendMotor)
        ->setObjectName(QStringLiteral("mnuSendMotor"));
    m_motorMenu->addSeparator();
    // A menu action does not know its row. The "..." button stores it in m_currentRow before the
    // menu opens, and the action reads it from there.
    m_testMotor = m_motorMenu->addAction(QStringLiteral("Ausgänge testen"), this, [this] {
        BusyPointer busy;
        showConnectionNoticeAt(m_motorRows[std::size_t(m_currentRow)].more);
        qov::ui::hideConnectionNoticeWhenOpened(m_connecting);
        openWindow(QStringLiteral("Ausgangssimulation_Motor"));
        hideConnectionNotice();
    });
    m_testMotor->setObjectName(QStringLiteral("mnuTestMotor"));
    m_backrefMotor = m_motorMenu->addAction(QStringLiteral("Verknüpfungen anzeigen"), this, [this] {
        m_data.BackrefPreselectKind = 1;
        m_data.BackrefPreselectItem = std::int16_t(moduleOutput(m_currentRow));
        openWindow(QStringLiteral("Backref"));
    });
    m_backrefMotor->setObjectName(QStringLiteral("mnuBackrefMotor"));

    // Has to follow the page builders, because it collects the marker fields of the rows they
    // created, those of the decentral page included.
    buildMarkerRows();
    resize(px(19890), px(10170));
}

QGroupBox *Actmask_universal::buildSwitchPage()
{
    auto *page = new QGroupBox(this);
    page->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Ausgang"), page), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Ausgangsbezeichnung"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Funktion"), page), 0, 2);
    for (int row = 0; row < 8; ++row) {
        SwitchRow &r = m_switchRows[std::size_t(row)];
        r.check = new QCheckBox(page);
        r.check->setObjectName(QStringLiteral("Check1_%1").arg(row));
        connect(r.check, &QCheckBox::toggled, this, [this, row] { onSwitchCheck(row); });
        r.name = new QLineEdit(page);
        r.name->setObjectName(QStringLiteral("Text1_%1").arg(row));
        r.name->installEventFilter(this);
        connect(r.name, &QLineEdit::textChanged, this, [this, row] { onSwitchName(row); });
        r.function = new QComboBox(page);
        r.function->setObjectName(QStringLiteral("Combo1_%1").arg(row));
        r.function->installEventFilter(this);
        // Stays hidden until the row is ticked; onSwitchCheck() and ShowSwitchModulePage() bring
        // it up.
        r.function->hide();
        connect(r.function, &QComboBox::currentIndexChanged, this, [this, row] { onSwitchFunction(row); });
        r.marker = new qov::ui::MarkerField(page);
        r.marker->setObjectName(QStringLiteral("Text40_%1").arg(row));
        // m_switchMarkers is created later, in buildMarkerRows(). The lambda holds the window and
        // looks the object up at the press, so connecting it this early works.
        connect(r.marker, &qov::ui::MarkerField::pressed, this,
                [this, row](Qt::MouseButton b, Qt::KeyboardModifiers m) {
                    onMarkerPress(*m_switchMarkers, row, b, m);
                });
        r.more = qov::ui::makeButton(page, QStringLiteral("Command40_%1").arg(row), QStringLiteral("..."));
        connect(r.more, &QPushButton::clicked, this, [this, row] { onSwitchMore(row); });
        grid->addWidget(r.check, row + 1, 0);
        grid->addWidget(r.name, row + 1, 1);
        grid->addWidget(r.function, row + 1, 2);
        grid->addWidget(r.marker, row + 1, 3);
        grid->addWidget(r.more, row + 1, 4);
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    auto *quick = new QGroupBox(QStringLiteral("Schnelles Bearbeiten"), page);
    auto *quickLayout = new QGridLayout(quick);
    struct Quick {
        const char *name;
        const char *caption;
    };
    const std::array<Quick, 7> quicks{{{"Command4", "Alle 8 Ausgänge neutral"},
                                       {"Command2", "Alle 8 Ausgänge aus"},
                                       {"Command3", "Alle 8 Ausgänge ein"},
                                       {"Command9", "Alle 4 Storen auf"},
                                       {"Command8", "Alle 4 Storen ab"},
                                       {"Command7", "Alle 4 Storen stop"},
                                       {"Command11", "Alle 512 Ausgänge neutral"}}};
    // Lined up by index with the first six captions above, so the two lists must keep the same
    // order. The seventh button has no entry here and goes to its own handler, which asks before
    // it clears.
    const std::array<QuickButton, 6> actions{QuickButton::AllNeutral, QuickButton::AllOff,     QuickButton::AllOn,
                                             QuickButton::BlindsUp,   QuickButton::BlindsDown, QuickButton::BlindsStop};
    for (std::size_t i = 0; i < quicks.size(); ++i) {
        QPushButton *b = qov::ui::makeButton(quick, QString::fromLatin1(quicks[i].name),
                                             QString::fromUtf8(quicks[i].caption));
        m_quickButtons[i] = b;
        if (i < actions.size())
            connect(b, &QPushButton::clicked, this, [this, action = actions[i]] { onQuickButton(action); });
        else
            connect(b, &QPushButton::clicked, this, &Actmask_universal::onAllOutputsNeutral);
        quickLayout->addWidget(b, int(i) / 3, int(i) % 3);
    }
    m_switchInfoAll = qov::ui::makeButton(quick, QStringLiteral("Command30"), QStringLiteral("Info alle ..."));
    connect(m_switchInfoAll, &QPushButton::clicked, this,
            [this] { onInfoAll(*m_switchMarkers); });
    quickLayout->addWidget(m_switchInfoAll, 2, 1);
    grid->addWidget(quick, 10, 0, 1, 5);
    grid->setRowStretch(11, 1);
    return page;
}

QGroupBox *Actmask_universal::buildMotorPage()
{
    auto *page = new QGroupBox(this);
    page->setObjectName(QStringLiteral("Frame4"));
    auto *grid = new QGridLayout(page);
    for (int row = 0; row < 4; ++row) {
        MotorRow &r = m_motorRows[std::size_t(row)];
        r.check = new QCheckBox(page);
        r.check->setObjectName(QStringLiteral("Check3_%1").arg(row));
        connect(r.check, &QCheckBox::toggled, this, [this, row] { onMotorCheck(row); });
        r.name = new QLineEdit(page);
        r.name->setObjectName(QStringLiteral("Text6_%1").arg(row));
        r.name->installEventFilter(this);
        r.name->setMaxLength(50);
        connect(r.name, &QLineEdit::textChanged, this, [this, row] { onMotorName(row); });
        r.function = new QComboBox(page);
        r.function->setObjectName(QStringLiteral("Combo3_%1").arg(row));
        r.function->installEventFilter(this);
        r.function->hide();
        connect(r.function, &QComboBox::currentIndexChanged, this, [this, row] { onMotorFunction(row); });
        r.marker = new qov::ui::MarkerField(page);
        r.marker->setObjectName(QStringLiteral("Text42_%1").arg(row));
        connect(r.marker, &qov::ui::MarkerField::pressed, this,
                [this, row](Qt::MouseButton b, Qt::KeyboardModifiers m) {
                    onMarkerPress(*m_motorMarkers, row, b, m);
                });
        r.info = new QLabel(page);
        r.info->setObjectName(QStringLiteral("Text17_%1").arg(row));
        r.info->setTextFormat(Qt::PlainText);
        r.more = qov::ui::makeButton(page, QStringLiteral("Command23_%1").arg(row), QStringLiteral("..."));
        connect(r.more, &QPushButton::clicked, this, [this, row] {
            // The row has to be stored before the menu pops up, since the menu is shared by the
            // four rows.
            m_currentRow = row;
            HighlightMotorRow(row);
            m_motorMenu->popup(QCursor::pos());
        });
        const int line = row * 2;
        grid->addWidget(r.check, line, 0);
        grid->addWidget(r.name, line, 1);
        grid->addWidget(r.function, line, 2);
        grid->addWidget(r.marker, line, 3);
        grid->addWidget(r.more, line, 4);
        grid->addWidget(r.info, line + 1, 1);
        buildMotorSliders(row, page, grid, line + 1);
    }
    buildMotorClipboard(page, grid, 8);
    m_motorInfoAll = qov::ui::makeButton(page, QStringLiteral("Command32"), QStringLiteral("Info alle ..."));
    connect(m_motorInfoAll, &QPushButton::clicked, this,
            [this] { onInfoAll(*m_motorMarkers); });
    grid->addWidget(m_motorInfoAll, 8, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(9, 1);
    return page;
}

// ---- Load, OK, Cancel ------------------------------------------------------------

bool Actmask_universal::load()
{
    // While this is false, ticking a row neither writes the name prompt nor moves the focus, so
    // filling the window leaves empty names empty.
    m_windowReady = false;
    m_data.ProjectModified = 1;
    setWindowTitle(m_data.ActionEditorCaption);
    BusyPointer busy;
    m_shownFamily = Family::None;
    m_previousFamily = Family::None;
    // Showing a page overwrites PictureIndex. The value from before is kept here, and accept() and
    // reject() put it back.
    m_savedPictureIndex = m_data.PictureIndex;
    m_data.SavedPictureIndex = std::uint8_t(m_data.PictureIndex);

    m_kind = sourceKindOf(m_data.EventSourceKind);
    m_source = sourceIndexFromModel(m_data, m_kind);
    // Checked before the source is used as an index into the project data. On failure the function
    // leaves before the working copy is loaded, and showActionEditor() then does not run the
    // window. The message names the last valid index, so a count of 64 reads "0 bis 63".
    if (m_kind != SourceKind::Unknown && !sourceIndexValid(m_kind, m_source)) {
        platform::showMessage(QStringLiteral("Die Quelle %1 liegt ausserhalb des gültigen Bereichs 0 bis %2.")
                                  .arg(m_source)
                                  .arg(sourceCount(m_kind) - 1),
                              MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Fehler"));
        return false;
    }
    // From here on function changes go to this copy alone, which is what makes Cancel possible;
    // StoreWorkingCopy() in accept() is the way back into the project.
    LoadWorkingCopy(m_data, m_kind, m_source, *m_copy);
    m_templateType = m_kind == SourceKind::Template ? templateTypeOfSource(m_data, m_source) : 0;

    {
        const QSignalBlocker block(m_tabs);
        // The kind is known only now, so the captions are set again and families it cannot address
        // gain their brackets.
        for (int i = 0; i < m_tabs->count(); ++i)
            m_tabs->setTabText(i, tabCaption(Family(m_tabs->tabData(i).toInt()), m_kind));
    }
    const bool thermo = m_kind == SourceKind::Thermo;
    for (std::size_t i = 1; i <= 5; ++i)  // aus, ein, Storen auf, ab, stop
        m_quickButtons[i]->setVisible(!thermo);

    {
        // Filling a combo box changes its current index and so calls onSwitchFunction(). Without
        // the guard that handler would write the first list entry into the working copy just
        // loaded.
        UpdatingGuard updating(m_updatingControls);
        fillSwitchFunctionLists();
    }
    prepareDimmerPage();
    setupTargetPages();
    setupAudioPage();
    setupClockPage();

    for (SwitchRow &r : m_switchRows) {
        r.check->setToolTip(QStringLiteral("Wenn aktiviert: Ausgang führt die gewünschte Funktion aus"));
        r.name->setToolTip(QStringLiteral("Text: Bezeichnug des Ausgangs, z.B. 'Küchenlicht Decke'"));
        r.name->setMaxLength(50);
        r.function->setToolTip(QStringLiteral("Funktion für diesen Ausgang, zur programmierten Schaltzeit"));
    }

    // Fills m_links, from which the starting modules and timers below, the first tab and the
    // filter state are taken, so it has to come before them.
    MarkTargetTabs();
    m_data.CurrentSwitchModule = std::int16_t(m_links.firstRegModule);
    m_data.CurrentDimmerModule = std::int16_t(m_links.firstDimmerModule);
    m_currentTimer = m_links.firstTimer;
    m_currentFunctionModule = m_links.firstFunctionModule;
    m_data.SelectedActuatorAddress = 0;
    m_previousFamily = Family::None;

    // The box is set after the tab is chosen, so its handler refills the list of the family now on
    // screen. If the box already has the wanted state no signal comes, and the list made by
    // selectFamily() stands.
    const bool filter = filterForFirstTab(m_links);
    selectFamily(firstTabFamily(m_links));
    m_filter->setChecked(filter);

    // Has to come last: filling names and check boxes runs the same handlers as typing does, and
    // they set this flag. Left set, it would make Cancel ask about changes the user never made.
    m_editorChanged = false;
    m_windowReady = true;
    return true;
}

// Needs m_kind, m_source and m_templateType. The list is asked for row by row because the row is
// one of the things it depends on.
void Actmask_universal::fillSwitchFunctionLists()
{
    for (int row = 0; row < 8; ++row)
        fillCombo(m_switchRows[std::size_t(row)].function, switchFunctionList(m_kind, m_source, row, m_templateType));
}

void Actmask_universal::accept()
{
    if (m_kind == SourceKind::Thermo) {
        // A column of 0 or more names a conflict, -1 none. The test comes before anything is
        // stored, so on a conflict the window stays open with the edits intact and the project
        // keeps its former functions.
        const int column = thermoConflictColumn(m_data, m_source, *m_copy);
        if (column >= 0) {
            platform::showMessage(thermoConflictText(m_data, column), MsgButtons::Ok, MsgIcon::Exclamation,
                                  QStringLiteral("Achtung!"));
            return;
        }
    }
    StoreWorkingCopy(m_data, m_kind, m_source, *m_copy);
    m_data.PictureIndex = m_savedPictureIndex;
    QDialog::accept();
}

void Actmask_universal::reject()
{
    // The question appears only after a change. Its default is the third button, Cancel, and any
    // answer but Yes keeps the window open, so a hasty Enter loses nothing.
    if (m_editorChanged) {
        platform::prompts().beep();
        platform::MessageRequest question;
        question.title = QStringLiteral("Abbrechen");
        question.text = QStringLiteral("Alle Änderungen gehen verloren - möchten Sie das wirklich?\r\n");
        question.icon = MsgIcon::Question;
        question.buttons = MsgButtons::YesNoCancel;
        question.defaultButton = 3;
        if (platform::prompts().message(question) != MsgAnswer::Yes)
            return;
    }
    m_data.PictureIndex = m_savedPictureIndex;
    QDialog::reject();
}

// The first three tests may swallow the event, and they run before the focus handling, so a click
// held back on a greyed control doesn't highlight its row. The rest only watches: it paints and
// remembers the row, then passes the event on.
bool Actmask_universal::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (motorEvent(watched, event))
        return true;
    if (decentralCopyEvent(watched, event))
        return true;
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_tabs || watched == m_ok) {
            clearAllHighlights();
        } else {
            for (int row = 0; row < 8; ++row) {
                const SwitchRow &r = m_switchRows[std::size_t(row)];
                if (watched == r.name || watched == r.function) {
                    // Actions without a row of their own, such as the menu entries, work on this
                    // row, so moving the focus also moves their target.
                    m_currentRow = row;
                    HighlightOutputRow(row);
                }
            }
            for (int row = 0; row < 4; ++row) {
                const DimmerRow &r = m_dimmerRows[std::size_t(row)];
                if (watched == r.name || watched == r.slider || watched == r.tempo) {
                    m_currentRow = row;
                    HighlightDimmerRow(row);
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Activation: the module list takes the focus, the lower one while it is
// shown (the decentral family), else the upper one.
void Actmask_universal::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange arrives both when the window becomes active and when it stops being so; the
    // second test drops the latter.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    if (m_lowerList->isVisible() && m_lowerList->isEnabled())
        m_lowerList->setFocus();
    else if (m_list->isVisible() && m_list->isEnabled())
        m_list->setFocus();
}

// ---- Tabs ----------------------------------------------------------------------

void Actmask_universal::selectFamily(Family family)
{
    {
        // The signal is blocked and tabChange() called by hand, because QTabBar stays silent when
        // the wanted tab is already current. This way the page is set up exactly once in either
        // case.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(tabOfFamily(family));
    }
    tabChange(family);
}

void Actmask_universal::onTabChanged(int index)
{
    // QTabBar reports -1 when there is no current tab, and that has no family to read.
    if (index < 0)
        return;
    tabChange(Family(m_tabs->tabData(index).toInt()));
}

void Actmask_universal::tabChange(Family family)
{
    if (m_updatingControls)
        return;
    // Provisional until the caption test below: a refused family is replaced by the previous one
    // before any page is shown.
    m_shownFamily = family;
    m_note->hide();
    // The hint belongs to the slider the pointer was over, not to the next page.
    m_directionHint->hide();
    // The caption serves as the test, so it must have been set for the current kind. After the
    // message the code does not return: it goes back to the previous family and sets up that page
    // again.
    if (m_tabs->tabText(tabOfFamily(family)).startsWith(QLatin1Char('['))) {
        information(QStringLiteral("Diese Funktionen sind hier nicht möglich"), QStringLiteral("Info"));
        m_shownFamily = m_previousFamily;
        // Putting the tab back must not start another tab change. The blocker stops the signal,
        // and the guard makes tabChange() return at once should it be called all the same.
        UpdatingGuard updating(m_updatingControls);
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(tabOfFamily(m_shownFamily));
    }
    hideAllPages();
    m_lowerList->setVisible(m_shownFamily == Family::Dez);

    switch (m_shownFamily) {
    case Family::RegSwitch:
        m_listFrame->show();
        m_switchPage->show();
        // Entering the tab starts at the lowest linked module, or 0 if there is none, and not at
        // the module shown last. The page and the list selection below both go by this value.
        m_data.CurrentSwitchModule = std::int16_t(m_links.firstRegModule);
        m_moduleView->show();
        m_help->hide();
        // Loading the page can tick and untick several rows, and onSwitchCheck() would mark the
        // list after each. The flag holds that back, and one MarkLinkedTargets() at the end covers
        // them all.
        m_listRebuildInProgress = true;
        ShowSwitchModulePage();
        FillTargetList();
        MarkLinkedTargets();
        m_listRebuildInProgress = false;
        break;
    case Family::Dimmer:
        m_listFrame->show();
        m_dimmerPage->show();
        m_data.CurrentDimmerModule = std::int16_t(m_links.firstDimmerModule);
        m_moduleView->show();
        m_help->hide();
        m_listRebuildInProgress = true;
        ShowDimmerPage();
        FillTargetList();
        MarkLinkedTargets();
        m_listRebuildInProgress = false;
        break;
    case Family::Timer:
    case Family::Template:
        m_listFrame->show();
        pageOfFamily(m_shownFamily)->show();
        // FillTargetList() picks the entry and fills the page from this number, which is why no
        // page call follows here. It has to be set first.
        if (m_shownFamily == Family::Timer)
            m_currentTimer = m_links.firstTimer;
        else
            m_currentFunctionModule = m_links.firstFunctionModule;
        FillTargetList();
        MarkLinkedTargets();
        m_moduleView->hide();
        m_data.HelpTopic = m_shownFamily == Family::Timer ? 1 : 10;
        m_help->show();
        break;
    case Family::Audio:
        m_audioPage->show();
        m_moduleView->hide();
        m_data.HelpTopic = 4;
        m_help->show();
        // These targets have no module and so no picture; -1 keeps the index of an earlier page
        // from lingering.
        m_data.PictureIndex = -1;
        break;
    case Family::ClockSelection:
        m_clockPage->show();
        m_moduleView->hide();
        m_help->hide();
        m_data.PictureIndex = -1;
        break;
    case Family::Dez:
        m_listFrame->show();
        m_listRebuildInProgress = true;
        FillTargetList();
        FillBusCouplerList();
        m_listRebuildInProgress = false;
        // With the filter on, both decentral lists can come out empty. Clearing the box calls
        // onFilterToggled(), which fills the two lists again without the filter and selects an
        // entry.
        if (m_list->topLevelItemCount() == 0 && m_lowerList->topLevelItemCount() == 0)
            m_filter->setChecked(false);
        m_moduleView->show();
        m_help->hide();
        break;
    case Family::None: break;
    }
    // The fallback for the next refused tab; set only here, so it names a family whose page was
    // really shown.
    m_previousFamily = m_shownFamily;
    clearAllHighlights();
}

void Actmask_universal::hideAllPages()
{
    m_listFrame->hide();
    m_switchPage->hide();
    m_motorPage->hide();
    m_dimmerPage->hide();
    m_otherPage->hide();
    m_timerPage.frame->hide();
    m_templatePage.frame->hide();
    m_audioPage->hide();
    m_clockPage->hide();
    m_decentralPage->hide();
}

// Each routine gets a row past its last one, 8, 8 and 4, which matches nothing and therefore takes
// the colour off all rows.
void Actmask_universal::clearAllHighlights()
{
    HighlightOutputRow(kNoSwitchRow);
    HighlightMotorRow(kNoMotorRow);
    HighlightDimmerRow(4);
}

void Actmask_universal::MarkTargetTabs()
{
    // The only place where m_links is renewed. Code that reads it after an edit gets the state of
    // the last call, so an edit has to be followed by this function, directly or through
    // MarkLinkedTargets().
    m_links = summariseLinks(*m_copy);
    for (Family family : tabOrder) {
        QLabel *bar = m_tabMarkers[std::size_t(family)];
        QPalette palette = bar->palette();
        // A family without links gets the tab bar's own button colour, so its marker blends in and
        // the tab keeps its width.
        palette.setColor(QPalette::Window,
                         m_links.marked(family) ? kLinkedBar : m_tabs->palette().color(QPalette::Button));
        bar->setPalette(palette);
    }
    for (std::size_t slot = 0; slot < m_audioRows.size(); ++slot) {
        QCheckBox *check = m_audioRows[slot].check;
        QFont font = check->font();
        font.setBold(m_copy->AudioRowEdit[slot] != 0);
        check->setFont(font);
    }
}

// ---- The module list -------------------------------------------------------------

void Actmask_universal::FillTargetList()
{
    // A click on a column header leaves sorting switched on, and entries would then be rearranged
    // as they are added. Switching it off brings back the order of the module numbers.
    m_list->setSortingEnabled(false);
    m_list->hide();
    // These two families have no list, so the old entries stay untouched; the frame around them is
    // already hidden by hideAllPages().
    if (m_shownFamily == Family::Audio || m_shownFamily == Family::ClockSelection) {
        m_list->show();
        return;
    }
    const TargetListLayout layout = targetListLayout(m_shownFamily);
    m_listFrame->setTitle(layout.frameCaption);
    m_list->clear();
    m_list->setHeaderLabels({layout.columns[0], layout.columns[1], layout.columns[2]});
    for (int column = 0; column < 3; ++column)
        m_list->setColumnWidth(column, px(layout.widthsTwips[std::size_t(column)]));

    const TargetList list = buildTargetList(m_data, *m_copy, m_shownFamily, m_filter->isChecked());
    // The list just built is already complete, because buildTargetList() ignores the filter when
    // nothing is linked. The guard keeps the cleared box from starting a second fill through its
    // handler.
    if (list.untickFilter && m_filter->isChecked()) {
        UpdatingGuard updating(m_updatingControls);
        m_filter->setChecked(false);
    }
    for (const TargetEntry &entry : list.entries) {
        auto *item = new QTreeWidgetItem(m_list, {entry.text, entry.sub1, entry.sub2});
        item->setData(0, kKeyRole, entry.key);
        item->setData(0, kNumberRole, entry.number);
        if (m_shownFamily == Family::Timer || m_shownFamily == Family::Template)
            qov::ui::SetListItemStyle(*item, entry.mark == EntryMark::Linked ? 0 : rgbColour(192, 192, 192),
                                      entry.mark == EntryMark::Linked);
    }
    if (m_shownFamily == Family::Timer || m_shownFamily == Family::Template) {
        // Sorted as text, which works because the numbers are padded: "09" comes before "10".
        m_list->sortItems(0, Qt::AscendingOrder);
        // A reference, so that the replacement chosen below is written back into the member the
        // page functions use.
        int &current = m_shownFamily == Family::Timer ? m_currentTimer : m_currentFunctionModule;
        if (m_list->topLevelItemCount() == 0) {
            pageOfFamily(m_shownFamily)->hide();
        } else {
            QTreeWidgetItem *found = nullptr;
            for (int i = 0; i < m_list->topLevelItemCount(); ++i)
                if (m_list->topLevelItem(i)->data(0, kNumberRole).toInt() == current)
                    found = m_list->topLevelItem(i);
            // The current entry can be filtered out. With timer 5 current and only 2 and 9 listed,
            // 2 becomes the current timer, so that list and page show the same one.
            if (!found) {
                found = m_list->topLevelItem(0);
                current = found->data(0, kNumberRole).toInt();
            }
            m_list->setCurrentItem(found);
            m_list->scrollToItem(found);
            pageOfFamily(m_shownFamily)->show();
            showTargetPage(m_shownFamily == Family::Timer);
        }
    }
    MarkTargetTabs();
    m_list->show();
}

void Actmask_universal::MarkLinkedTargets()
{
    const Family family = m_shownFamily;
    // The decentral family has two lists. The first entry of the upper one is opened, failing that
    // the first of the lower one. With both empty there is no active list, which is recorded
    // before the page is drawn.
    if (family == Family::Dez) {
        if (m_list->topLevelItemCount() > 0) {
            m_list->setCurrentItem(m_list->topLevelItem(0));
            onListItemClicked(m_list->topLevelItem(0));
        } else if (m_lowerList->topLevelItemCount() > 0) {
            m_lowerList->setCurrentItem(m_lowerList->topLevelItem(0));
            onLowerListItemClicked(m_lowerList->topLevelItem(0));
        } else {
            m_list->clearSelection();
            m_activeModuleList = nullptr;
            ShowDecentralActuatorPage(0);
        }
        return;
    }
    if (family != Family::RegSwitch && family != Family::Dimmer && family != Family::Timer &&
        family != Family::Template)
        return;

    MarkTargetTabs();
    // Reached when the last link of a family was just removed while the filter is on: a filtered
    // list would have nothing to show.
    if (!m_links.marked(family) && m_filter->isChecked()) {
        m_filter->setChecked(false);  // its handler refills the list unfiltered
        // A box that is still ticked means its state was not taken over, so the list is left
        // alone. Otherwise the handler has already refilled the list and run this function once;
        // that inner call finds the box clear, so the nesting stops there, and the code below
        // works on the new entries.
        if (m_filter->isChecked())
            return;
    }
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        const int number = item->data(0, kNumberRole).toInt();
        bool linked = false;
        switch (family) {
        case Family::RegSwitch: linked = regModuleLinked(*m_copy, number); break;
        case Family::Dimmer: linked = dimmerModuleLinked(*m_copy, number); break;
        case Family::Timer: linked = m_copy->TimerRowEdit[std::size_t(number)] != 0; break;
        default: linked = m_copy->TemplateRowEdit[std::size_t(number)] != 0; break;
        }
        // The feedback module stays red and plain even when linked, because this test comes before
        // the link colours.
        if (family == Family::RegSwitch && number == m_data.MsaFeedbackModule)
            qov::ui::SetListItemStyle(*item, rgbColour(255, 0, 0), false);
        else
            qov::ui::SetListItemStyle(*item, linked ? 0 : rgbColour(192, 192, 192), linked);
    }
    if (family == Family::RegSwitch || family == Family::Dimmer) {
        // Timers and function modules get their selection in FillTargetList(); only the two module
        // families are handled here.
        const int current = family == Family::RegSwitch ? m_data.CurrentSwitchModule : m_data.CurrentDimmerModule;
        QTreeWidgetItem *found = nullptr;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            if (m_list->topLevelItem(i)->data(0, kNumberRole).toInt() == current)
                found = m_list->topLevelItem(i);
        // If the filter has dropped the current module, the first listed one takes over and its
        // page is loaded. With module 5 current and 12 and 20 listed, 12 is shown.
        if (found) {
            m_list->setCurrentItem(found);
            m_list->scrollToItem(found);
            if (family == Family::Dimmer)
                m_dimmerPage->show();
        } else if (m_list->topLevelItemCount() > 0) {
            QTreeWidgetItem *first = m_list->topLevelItem(0);
            m_list->setCurrentItem(first);
            const auto number = std::int16_t(first->data(0, kNumberRole).toInt());
            if (family == Family::RegSwitch) {
                m_data.CurrentSwitchModule = number;
                ShowSwitchModulePage();
            } else {
                m_data.CurrentDimmerModule = number;
                m_dimmerPage->show();
                ShowDimmerPage();
            }
        } else if (family == Family::Dimmer) {
            m_dimmerPage->hide();
        }
        // Comes after the selection, which may just have changed the current module; an earlier
        // call would lock or free the rows for the wrong one.
        if (family == Family::RegSwitch)
            applyMsaLock();
    }
    MarkTargetTabs();
    m_list->show();
}

void Actmask_universal::applyMsaLock()
{
    // Both states are written out in full, since the same rows serve every module and would
    // otherwise keep the lock of the one shown before.
    const bool locked = m_data.CurrentSwitchModule == m_data.MsaFeedbackModule;
    if (locked) {
        m_note->setText(msaLockText(m_data.CurrentSwitchModule));
        m_note->show();
    } else {
        m_note->clear();
        m_note->hide();
    }
    for (SwitchRow &r : m_switchRows) {
        r.check->setEnabled(!locked);
        r.function->setEnabled(!locked);
        // Read-only instead of disabled, so the name can still be selected and copied; the grey
        // paint shows the lock.
        r.name->setReadOnly(locked);
        qov::ui::paintField(r.name, locked ? kLocked : QColor());
    }
    // Includes the button that clears the outputs of all modules, so it too is out of reach while
    // the feedback module is shown.
    for (QPushButton *b : m_quickButtons)
        b->setEnabled(!locked);
    m_testSwitch->setEnabled(!locked);
}

void Actmask_universal::onFilterToggled()
{
    if (m_updatingControls)
        return;
    // The list is filled before it is marked, because MarkLinkedTargets() colours and selects the
    // entries it finds. For the decentral family the lower list has to be ready as well, as the
    // selection may fall on it.
    FillTargetList();
    if (m_shownFamily == Family::Dez)
        FillBusCouplerList();
    MarkLinkedTargets();
}

// Takes a position in the list, not a module number. Setting the current item sends no click
// signal, so the click handler is called by hand.
void Actmask_universal::chooseListEntry(int row)
{
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    if (!item)
        return;
    m_list->setCurrentItem(item);
    onListItemClicked(item);
}

// Moves the selection without loading a page. A number that is filtered out leaves the selection
// as it is.
void Actmask_universal::selectListEntryOf(int number)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        if (item->data(0, kNumberRole).toInt() == number) {
            m_list->setCurrentItem(item);
            m_list->scrollToItem(item);
            return;
        }
    }
}

void Actmask_universal::onListItemClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Read before anything else: the calls below can refill the list, and that deletes the clicked
    // item.
    const int number = item->data(0, kNumberRole).toInt();
    switch (m_shownFamily) {
    case Family::RegSwitch:
        // Refused before CurrentSwitchModule changes, so page and data still belong to the old
        // module; only the selection has already moved and is put back.
        if (m_kind == SourceKind::Thermo && isMk2MotorTechnology(regTechnologyCode(m_data, number))) {
            information(mk2RefusalText());
            selectListEntryOf(m_data.CurrentSwitchModule);
            return;
        }
        m_data.CurrentSwitchModule = std::int16_t(number);
        m_listRebuildInProgress = true;
        ShowSwitchModulePage();
        // Loading the page does not touch the list, so the marks, the selection and the feedback
        // lock are brought up to date here, once for all rows.
        MarkLinkedTargets();
        HighlightOutputRow(kNoSwitchRow);
        HighlightMotorRow(kNoMotorRow);
        m_listRebuildInProgress = false;
        break;
    case Family::Dimmer:
        m_data.CurrentDimmerModule = std::int16_t(number);
        m_listRebuildInProgress = true;
        ShowDimmerPage();
        MarkLinkedTargets();
        HighlightDimmerRow(4);
        m_listRebuildInProgress = false;
        break;
    case Family::Timer:
        m_currentTimer = number;
        ShowTimerPage();
        MarkLinkedTargets();
        break;
    case Family::Template:
        m_currentFunctionModule = number;
        ShowTemplatePage();
        MarkLinkedTargets();
        break;
    case Family::Dez:
        m_activeModuleList = m_list;
        // Remembers which of the two lists the page belongs to. The selection in the other one is
        // removed, so that only one entry looks chosen.
        m_lowerList->clearSelection();
        ShowDecentralActuatorPage(0);
        ShowDecentralActuatorPage(1);
        break;
    default: break;
    }
}

void Actmask_universal::sortListByColumn(int column)
{
    // Sorting stays on until FillTargetList() switches it off. Each click sorts upwards; a second
    // click on the same column does not reverse it.
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(column, Qt::AscendingOrder);
    // Stays -1 for the decentral lists; no entry has that number, so nothing is scrolled.
    int current = -1;
    switch (m_shownFamily) {
    case Family::RegSwitch: current = m_data.CurrentSwitchModule; break;
    case Family::Dimmer: current = m_data.CurrentDimmerModule; break;
    case Family::Timer: current = m_currentTimer; break;
    case Family::Template: current = m_currentFunctionModule; break;
    default: break;
    }
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->data(0, kNumberRole).toInt() == current)
            m_list->scrollToItem(m_list->topLevelItem(i));
}

// ---- The REG switch page -----------------------------------------------------------

int Actmask_universal::moduleOutput(int row) const
{
    // The index into the project arrays and the working copy. With eight channels to a module, row
    // 5 of module 3 is output 29. Motor rows use it too: row 2, labelled "4/5", is kept under the
    // module's third output, not its fifth.
    return m_data.CurrentSwitchModule * model::RegChannelsPerModule + row;
}

void Actmask_universal::setNameField(QLineEdit *field, const QString &text)
{
    // Equal text is left alone, which spares the cursor position and any selection in the field.
    if (field->text() == text)
        return;
    field->setText(text);  // its change handler stores it
}

void Actmask_universal::ShowSwitchModulePage()
{
    const int module = m_data.CurrentSwitchModule;
    const int code = regTechnologyCode(m_data, module);
    const QString caption = QStringLiteral("Baugruppe o") + PadToTwoDigits(std::int16_t(module)) +
                            QStringLiteral(", Standort: ") + m_data.array_SwitchModuleLocation[module];
    // The technology decides which page is shown. CurrentSwitchModule must be set beforehand,
    // because the rows and the handlers they trigger find their outputs through it.
    if (isMk2MotorTechnology(code)) {
        m_switchPage->hide();
        m_motorPage->show();
        m_motorPage->setTitle(qov::ui::literalCaption(caption));
        for (int row = 0; row < 4; ++row) {
            MotorRow &r = m_motorRows[std::size_t(row)];
            const int output = moduleOutput(row);
            // A motor takes two channels, so row 1 of module 5 reads "o05-2/3".
            r.check->setText(QStringLiteral("o") + PadToTwoDigits(std::int16_t(module)) + QLatin1Char('-') +
                             QString::number(2 * row) + QLatin1Char('/') + QString::number(2 * row + 1));
            setNameField(r.name, m_data.array_SwitchOutputNameEdit[output]);
            r.marker->showMarker(m_data.array_SwitchOutputColourEdit[output], m_data.array_SwitchOutputTagEdit[output]);
            r.info->setText(m_data.array_Mot_Typ[output].mid(2) + QLatin1Char('\n') +
                            lockLine(QStringLiteral("Reinigungssperre"), m_data.array_Mot_virtReinigungssperre[output]) +
                            lockLine(QStringLiteral("Wettersperre"), m_data.array_Mot_virtWettersperre[output]) +
                            lockLine(QStringLiteral("Aussperrschutz"), m_data.array_Mot_virtAussperrsperre[output]));
        }
        for (int row = 0; row < 4; ++row) {
            // Held while ticks and lists are set, so that onMotorFunction() does not take the
            // filling of a combo box for a choice and write it back.
            UpdatingGuard updating(m_updatingControls);
            // The state comes from the working copy, so a module left and opened again shows its
            // edits that are not yet stored.
            const bool ticked = m_copy->reg(moduleOutput(row), 0).value != 0;
            setMotorRowTicked(row, ticked);
            m_motorRows[std::size_t(row)].function->setVisible(ticked);
            FillBlindFunctionList(row);
        }
    } else {
        // Every other technology, also a text without a readable code, shows
        // the eight switch rows, so the rows on screen are always the
        // current module's.
        m_motorPage->hide();
        m_switchPage->show();
        m_switchPage->setTitle(qov::ui::literalCaption(caption));
        for (int row = 0; row < 8; ++row) {
            SwitchRow &r = m_switchRows[std::size_t(row)];
            const int output = moduleOutput(row);
            r.check->setText(QStringLiteral("o") + PadToTwoDigits(std::int16_t(module)) + QLatin1Char('-') +
                             QString::number(row));
            setNameField(r.name, m_data.array_SwitchOutputNameEdit[output]);
            r.marker->showMarker(m_data.array_SwitchOutputColourEdit[output], m_data.array_SwitchOutputTagEdit[output]);
        }
        for (int row = 0; row < 8; ++row) {
            UpdatingGuard updating(m_updatingControls);
            // Read once before the tick is set, since onSwitchCheck() may run in between and
            // writes to the same output when a row is unticked.
            const int value = m_copy->reg(moduleOutput(row), 0).value;
            setSwitchRowTicked(row, value != 0);
            SwitchRow &r = m_switchRows[std::size_t(row)];
            r.function->setVisible(value != 0);
            setComboCode(r.function, value);
        }
    }
    m_data.PictureIndex = pictureOfTechnology(code);
}

void Actmask_universal::setSwitchRowTicked(int row, bool ticked)
{
    // The handler is run by hand when setCheckQuietly() returns true; otherwise the row is left as
    // it is.
    if (setCheckQuietly(m_switchRows[std::size_t(row)].check, ticked))
        onSwitchCheck(row);
}

void Actmask_universal::onSwitchCheck(int row)
{
    m_editorChanged = true;
    SwitchRow &r = m_switchRows[std::size_t(row)];
    const int output = moduleOutput(row);
    {
        UpdatingGuard updating(m_updatingControls);
        if (!r.check->isChecked()) {
            r.function->hide();
            // Unticking clears every plane of the output, not just plane 0, which the link tests
            // read. A value left in another plane would otherwise be stored with the source.
            for (int plane = 0; plane < model::SwitchPlanes; ++plane)
                m_copy->reg(output, plane).value = 0;
            ClearNamePrompt(row);
        } else {
            r.function->show();
            // Ticking by itself writes no function. The output counts as linked only once its
            // value in plane 0 is no longer 0, that is, after a function is chosen.
            setComboCode(r.function, m_copy->reg(output, 0).value);
            SetNamePrompt(row);
        }
    }
    // Skipped while a page is being loaded; the routine that set the flag marks the list
    // afterwards.
    if (!m_listRebuildInProgress)
        MarkLinkedTargets();
    HighlightOutputRow(row);
}

void Actmask_universal::onSwitchFunction(int row)
{
    if (m_updatingControls)
        return;
    SwitchRow &r = m_switchRows[std::size_t(row)];
    // A combo box without a selection has index -1 and no code to store.
    if (r.function->currentIndex() < 0)
        return;
    m_editorChanged = true;
    const int code = r.function->currentData().toInt();
    const SwitchChoice choice = chooseSwitchFunction(*m_copy, m_data.CurrentSwitchModule, row, code);
    // Flips the lowest bit, which pairs the outputs 0/1, 2/3, 4/5 and 6/7: row 4 gives 5 and row 5
    // gives 4.
    const int partner = row ^ 1;
    // Both boxes are set from the working copy and not from the code picked, because
    // chooseSwitchFunction() has the last word on what the pair holds.
    setComboCode(r.function, m_copy->reg(moduleOutput(row), 0).value);
    setComboCode(m_switchRows[std::size_t(partner)].function, m_copy->reg(moduleOutput(partner), 0).value);
    if (choice.tickPartner)
        setSwitchRowTicked(partner, true);
    // The message comes after the controls have been updated, so the user reads it with the result
    // already in view.
    if (!choice.message.isEmpty())
        information(choice.message);
    m_currentRow = row;
    if (!m_listRebuildInProgress)
        MarkLinkedTargets();
    HighlightOutputRow(row);
}

void Actmask_universal::onSwitchName(int row)
{
    m_editorChanged = true;
    // Written at each change of the text, and into the project's edit array, not the working copy:
    // a name belongs to the output and is the same for every source that uses it.
    m_data.array_SwitchOutputNameEdit[moduleOutput(row)] = m_switchRows[std::size_t(row)].name->text();
}

void Actmask_universal::SetNamePrompt(int row)
{
    // Without this test, ticking the linked rows during load() would put the prompt into every
    // unnamed one.
    if (!m_windowReady)
        return;
    QLineEdit *name = m_switchRows[std::size_t(row)].name;
    if (!isEmptyName(name->text()))
        return;
    setNameField(name, namePrompt());
    const int code = regTechnologyCode(m_data, m_data.CurrentSwitchModule);
    // Codes 5 and 6 show the motor page, where this field is not on screen, and -1 stands for an
    // unreadable technology. In those cases the focus stays where it is.
    if ((code >= 0 && code <= 4) || code == 7) {
        name->setFocus();
        name->selectAll();
    }
}

void Actmask_universal::ClearNamePrompt(int row)
{
    if (!m_windowReady)
        return;
    QLineEdit *name = m_switchRows[std::size_t(row)].name;
    // Only a name that still counts as empty is blanked; one the user has typed survives
    // unticking.
    if (isEmptyName(name->text()))
        setNameField(name, QString());
}

void Actmask_universal::HighlightOutputRow(int row)
{
    // Repainting a field replaces its colour, so the grey of the locked feedback module has to be
    // chosen again here or the highlight would wipe it out.
    const bool locked = m_data.CurrentSwitchModule == m_data.MsaFeedbackModule;
    for (int i = 0; i < 8; ++i)
        qov::ui::paintField(m_switchRows[std::size_t(i)].name,
                            i == row ? kHighlight : (locked ? kLocked : QColor()));
}

void Actmask_universal::onMarkerPress(qov::ui::MarkerRows &rows, int row, Qt::MouseButton button,
                                      Qt::KeyboardModifiers modifiers)
{
    m_editorChanged = true;  // every press counts, the right button's too
    rows.press(this, row, button, modifiers);
}

void Actmask_universal::onInfoAll(qov::ui::MarkerRows &rows)
{
    m_editorChanged = true;
    rows.markAll(this);
}

void Actmask_universal::buildMarkerRows()
{
    using qov::ui::MarkerRows;
    // Shared by the switch and the motor markers, whose rows both map to an output through
    // moduleOutput(). The output is worked out at the call, so the marker goes to the module shown
    // at that moment.
    auto storeSwitch = [this](int row, Colour colour, const QString &tag) {
        m_data.array_SwitchOutputColourEdit[moduleOutput(row)] = colour;
        m_data.array_SwitchOutputTagEdit[moduleOutput(row)] = tag;
    };
    m_switchMarkers = std::make_unique<MarkerRows>(
        m_data, 1, true,
        MarkerRows::Hooks{[this](int row) {
                              m_currentRow = row;
                              HighlightOutputRow(row);
                          },
                          [this] { HighlightOutputRow(kNoSwitchRow); }, storeSwitch});
    m_motorMarkers = std::make_unique<MarkerRows>(
        m_data, 1, true,
        MarkerRows::Hooks{[this](int row) {
                              m_currentRow = row;
                              HighlightMotorRow(row);
                          },
                          [this] { HighlightMotorRow(kNoMotorRow); }, storeSwitch});
    m_dimmerMarkers = std::make_unique<MarkerRows>(
        m_data, 2, true,
        MarkerRows::Hooks{[this](int row) {
                              m_currentRow = row;
                              HighlightDimmerRow(row);
                          },
                          [this] { HighlightDimmerRow(4); },
                          [this](int row, Colour colour, const QString &tag) {
                              m_data.array_DimmerOutputColourEdit[dimmerChannel(row)] = colour;
                              m_data.array_DimmerOutputTagEdit[dimmerChannel(row)] = tag;
                          }});
    // The decentral rows: no Ctrl copy of the first row on this page.
    m_decentralMarkers = std::make_unique<MarkerRows>(
        m_data, 1, false,
        MarkerRows::Hooks{[this](int row) {
                              m_currentRow = row;
                              HighlightDecentralRow(row);
                          },
                          [this] { HighlightDecentralRow(2); },
                          [this](int row, Colour colour, const QString &tag) { storeDecentralMarker(row, colour, tag); }});
    m_decentralMarkers->setFields({m_decentralRows[0].marker, m_decentralRows[1].marker});
    QList<qov::ui::MarkerField *> switchFields, motorFields, dimmerFields;
    for (const SwitchRow &r : m_switchRows)
        switchFields.append(r.marker);
    for (const MotorRow &r : m_motorRows)
        motorFields.append(r.marker);
    for (const DimmerRow &r : m_dimmerRows)
        dimmerFields.append(r.marker);
    m_switchMarkers->setFields(switchFields);
    m_motorMarkers->setFields(motorFields);
    m_dimmerMarkers->setFields(dimmerFields);
}

void Actmask_universal::onSwitchMore(int row)
{
    m_currentRow = row;
    HighlightOutputRow(row);
    // Worked out each time the menu opens: testing needs a module that is not held by the MSA
    // feedback and a registered test window.
    m_testSwitch->setEnabled(m_data.CurrentSwitchModule != m_data.MsaFeedbackModule &&
                             bool(qov::ui::registeredWindow(QStringLiteral("Ausgangssimulation_Switch"))));
    m_backrefSwitch->setEnabled(bool(qov::ui::registeredWindow(QStringLiteral("Backref"))));
    m_switchMenu->popup(QCursor::pos());
}

void Actmask_universal::showConnectionNoticeAt(QWidget *button)
{
    const int offset = 300 / kTwipsPerPixel;
    // The button lies inside a page, so its corner is first converted to window coordinates; the
    // notice then starts a little above and to the left of it.
    const QPoint at = button->mapTo(this, QPoint(0, 0)) - QPoint(offset, offset);
    qov::ui::showConnectionNotice(m_connecting, master::connectionNoticeText(m_data), at);
}

void Actmask_universal::hideConnectionNotice() { m_connecting->hide(); }

void Actmask_universal::onTestSwitch()
{
    BusyPointer busy;
    showConnectionNoticeAt(m_switchRows[std::size_t(m_currentRow)].more);
    qov::ui::hideConnectionNoticeWhenOpened(m_connecting);
    openWindow(QStringLiteral("Ausgangssimulation_Switch"));
    // openWindow() does nothing when no window of that name is registered. Hiding the notice here
    // makes sure it goes in that case too.
    hideConnectionNotice();
}

void Actmask_universal::onBackrefSwitch()
{
    // openWindow() passes on nothing but the parent, so the chosen output travels in the project
    // data and has to be set before the call.
    m_data.BackrefPreselectKind = 1;
    m_data.BackrefPreselectItem = std::int16_t(moduleOutput(m_currentRow));
    openWindow(QStringLiteral("Backref"));
}

void Actmask_universal::openWindow(const QString &name)
{
    // A name without a registered window is passed over silently, which is why the menus check for
    // one before they offer the action.
    if (const qov::ui::WindowOpener open = qov::ui::registeredWindow(name))
        open(this);
}

void Actmask_universal::onQuickButton(QuickButton button)
{
    HighlightOutputRow(kNoSwitchRow);
    m_editorChanged = true;
    const QuickResult result = quickButtonCodes(button);
    {
        // The codes are applied exactly as given: with the guard held, onSwitchFunction() returns
        // at once and its pair handling does not interfere.
        UpdatingGuard updating(m_updatingControls);
        // The working copy is written first, because ticking a row makes onSwitchCheck() set the
        // combo box from it. Code 0 unticks the row, and that clears its other planes as well.
        auto setRow = [this](int row, int code) {
            m_copy->reg(moduleOutput(row), 0).value = std::int16_t(code);
            setComboCode(m_switchRows[std::size_t(row)].function, code);
            setSwitchRowTicked(row, code != 0);
        };
        // Brings all rows to neutral before the first new code is set, so nothing of the earlier
        // functions remains beside it.
        if (result.clearFirst)
            for (int row = 0; row < 8; ++row)
                setRow(row, 0);
        for (int row = 0; row < 8; ++row)
            setRow(row, result.codes[std::size_t(row)]);
    }
    MarkTargetTabs();
    ShowSwitchModulePage();
    MarkLinkedTargets();
}

void Actmask_universal::onAllOutputsNeutral()
{
    HighlightOutputRow(kNoSwitchRow);
    // The second button, Cancel, is the default, so Enter alone deletes nothing.
    if (platform::showMessage(QStringLiteral("Sollen wirklich alle Ausgangsverknüpfungen gelöscht werden?"),
                              MsgButtons::OkCancel, MsgIcon::Question, QStringLiteral("Achtung!"), 2) != MsgAnswer::Ok)
        return;
    m_editorChanged = true;
    // Reaches the outputs of all modules, not just those on screen, but in the working copy only;
    // Cancel in the editor still brings them back.
    clearAllSwitchFunctions(*m_copy);
    MarkTargetTabs();
    ShowSwitchModulePage();
    MarkLinkedTargets();
}

void Actmask_universal::onModuleView()
{
    // For the feedback module, picture 0 replaces the one ShowSwitchModulePage() chose by
    // technology.
    if (m_data.CurrentSwitchModule == m_data.MsaFeedbackModule)
        m_data.PictureIndex = 0;
    openWindow(QStringLiteral("Fotos"));
}

void Actmask_universal::onHelp() { openWindow(QStringLiteral("Hilfefenster")); }

// ---- Motor channel rows ----------------------------------------------------------

void Actmask_universal::setMotorRowTicked(int row, bool ticked)
{
    if (setCheckQuietly(m_motorRows[std::size_t(row)].check, ticked))
        onMotorCheck(row);
}

void Actmask_universal::onMotorCheck(int row)
{
    m_editorChanged = true;
    MotorRow &r = m_motorRows[std::size_t(row)];
    const int output = moduleOutput(row);
    {
        UpdatingGuard updating(m_updatingControls);
        if (r.check->isChecked()) {
            r.function->show();
            // The list is filled from the working copy's present state, so it is built anew on
            // each tick, and below again after the values are cleared.
            FillBlindFunctionList(row);
            if (m_windowReady && isEmptyName(r.name->text())) {
                setNameField(r.name, namePrompt());
                r.name->setFocus();
                r.name->selectAll();
            }
        } else {
            r.function->hide();
            // All planes go to 0 before the list is filled again; the other way round it would
            // still show the old function.
            for (int plane = 0; plane < model::SwitchPlanes; ++plane)
                m_copy->reg(output, plane).value = 0;
            FillBlindFunctionList(row);
            if (m_windowReady && isEmptyName(r.name->text()))
                setNameField(r.name, QString());
        }
    }
    if (!m_listRebuildInProgress)
        MarkLinkedTargets();
    HighlightMotorRow(row);
}

void Actmask_universal::onMotorFunction(int row)
{
    if (m_updatingControls)
        return;
    MotorRow &r = m_motorRows[std::size_t(row)];
    if (r.function->currentIndex() < 0)
        return;
    m_editorChanged = true;
    // Stored directly, without the pair handling of the switch rows: one motor row already stands
    // for both of its channels.
    m_copy->reg(moduleOutput(row), 0).value = std::int16_t(r.function->currentData().toInt());
    FillBlindFunctionList(row);
    m_currentRow = row;
    MarkLinkedTargets();
    HighlightMotorRow(row);
}

void Actmask_universal::onMotorName(int row)
{
    m_editorChanged = true;
    // Shares the array and index of the switch rows, so motor row 1 and switch row 1 of a module
    // have one name between them.
    m_data.array_SwitchOutputNameEdit[moduleOutput(row)] = m_motorRows[std::size_t(row)].name->text();
}

void Actmask_universal::HighlightMotorRow(int row)
{
    // Motor rows have no locked colour to preserve, so each field is either highlighted or plain.
    for (int i = 0; i < 4; ++i)
        qov::ui::paintField(m_motorRows[std::size_t(i)].name, i == row ? kHighlight : QColor());
}

void showActionEditor(QWidget *owner)
{
    // Building the window takes as long as its load: the busy pointer
    // covers both, and goes before the window waits for the installer.
    auto busy = std::make_unique<BusyPointer>();
    Actmask_universal window(projectData(), owner);
    // A failed load has already shown its message, so the window is dropped without being run. It
    // lives on the stack, and its working copy goes with it when this function returns.
    const bool loaded = window.load();
    busy.reset();
    if (loaded)
        window.exec();
}

}  // namespace qov::actions::ui
