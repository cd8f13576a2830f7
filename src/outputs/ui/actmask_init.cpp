/*
 * Runs the output setup window, where modules and decentral actuators are chosen in lists and
 * their names, restart states, technologies and markers are edited straight in the project data. A
 * tab sets m_pageMode, the Fill methods build the lists, MarkModuleList styles them and settles
 * the current row, and the Show methods fill the page from the data. Handlers write back through
 * CurrentSwitchModule, CurrentDimmerModule or the selected list row, so these must be set before a
 * page is shown. m_eventsLocked, m_listSelecting and m_windowReady keep fills from acting like
 * user input. load must succeed before the window is run.
 */
#include "outputs/ui/actmask_init.h"
#include "outputs/ui/motorframe.h"

#include "core/files.h"
#include "core/numbers.h"
#include "core/singletest.h"
#include "core/textroutines.h"
#include "core/ui/listcontrols.h"
#include "core/ui/markerfield.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "master/transfer.h"
#include "master/livecommands.h"
#include "outputs/decentralpage.h"
#include "outputs/outputtest.h"
#include "outputs/dimmerpage.h"
#include "outputs/markingpalette.h"
#include "outputs/modulelists.h"
#include "outputs/switchpage.h"
#include "outputs/technologychange.h"
#include "platform/desktop.h"
#include "platform/prompts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <array>

namespace qov::outputs::ui {

// Sets eventsLocked for the life of the guard and clears it afterwards, as
// the window's fills do around the controls they set.
class Actmask_init::Locked {
public:
    // The flag is set and cleared, not counted: the end of an inner guard unlocks an outer one
    // too. Keep guards in narrow scopes, and call no method that takes its own guard while a later
    // line still relies on the lock.
    explicit Locked(Actmask_init &w) : m_w(w) { m_w.m_eventsLocked = 1; }
    ~Locked() { m_w.m_eventsLocked = 0; }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    Actmask_init &m_w;
};

namespace {

// These numbers lie at or past the row count of their page. The highlight methods clear their rows
// first and then find no row to paint, so passing one of these removes the highlight.
constexpr int kNoSwitchRow = 8;
constexpr int kNoMotorRow = 8;
constexpr int kNoDezRow = 2;
constexpr int kNoDimmerRow = 4;
constexpr int kMaxNameLength = 50;

const QColor kYellow(255, 255, 0);
const QColor kLockedGrey(224, 224, 224);

QString switchNameTip() { return QStringLiteral("Text: Bezeichnug des Ausgangs, z.B. 'Küchenlicht Decke'"); }
QString motorNameTip() { return QStringLiteral("Text: Bezeichnug des Ausgangs, z.B. 'Store Wohnen links'"); }


// The colour fills the label because buildWindow has turned on its autoFillBackground; without
// that a label would not paint its Window colour.
void setBarColour(QLabel *bar, const QColor &colour)
{
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, colour);
    bar->setPalette(p);
}

QColor windowBackground() { return qov::ui::markerDisplayColour(SystemColourWindowBackground); }

// List item styles take a Colour while palettes deal in QColor; this carries one into the other
// channel by channel and drops the alpha value.
Colour toColour(const QColor &c) { return rgbColour(c.red(), c.green(), c.blue()); }

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    // The parent owns the label, so callers keep the pointer only if they change the text later.
    // An empty name leaves the label without an object name.
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    QPushButton *button = qov::ui::makeButton(parent, name, text);
    button->setGeometry(geometry);
    return button;
}

QGroupBox *makePageFrame(QWidget *parent, const QString &name)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(name);
    // The page frames share this rectangle and start hidden, so whoever shows one has to hide the
    // frame that was shown before.
    frame->setGeometry(432, 128, 881, 473);
    frame->hide();
    return frame;
}

// Enables a popup entry whose window has registered; otherwise it stays
// disabled and says so.
bool entryAvailable(QAction *entry, const QString &window)
{
    // The result is meant for setEnabled by the caller; this function changes nothing but the
    // tooltip. The menus turn on tooltips themselves, as QMenu does not show them by default.
    const bool available = bool(qov::ui::registeredWindow(window));
    if (!available)
        entry->setToolTip(qov::ui::notAvailableToolTip(entry->text()));
    return available;
}

}  // namespace

Actmask_init::Actmask_init(ProjectData &data, QWidget *parent) : QDialog(parent), m_d(data)
{
    // Construction only builds the controls. They hold no project values until load has run, which
    // also decides whether the window can be shown at all.
    setObjectName(QStringLiteral("Actmask_init"));
    buildWindow();
}

Actmask_init::~Actmask_init() = default;

void Actmask_init::buildWindow()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->setGeometry(8, 24, 561, 41);
    m_tabs->setExpanding(false);
    m_tabs->installEventFilter(this);
    // load adds the tabs with signals blocked, so this connection serves the user's choice of a
    // tab. A choice by program goes through selectTab, which calls TabStrip1_Click itself.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    for (int i = 0; i < 3; ++i) {
        // The marks sit above the tabs at x 10, 146 and 282, each 132 wide, which leaves a gap of
        // 4 between them.
        m_tabMarks[i] = makeLabel(this, QStringLiteral("TabMark%1").arg(i + 1), QString(), QRect(10 + 136 * i, 16, 132, 9));
        m_tabMarks[i]->setAutoFillBackground(true);
    }

    buildListFrame();

    makeLabel(this, QStringLiteral("LabelLocation"), QStringLiteral("Standort, Funktion usw."), QRect(432, 72, 449, 16));
    makeLabel(this, QStringLiteral("LabelTechnology"), QStringLiteral("Technologie"), QRect(896, 72, 225, 16));
    auto makeLocation = [this](const QString &name) {
        auto *field = new QLineEdit(this);
        field->setObjectName(name);
        field->setGeometry(432, 88, 449, 24);
        field->installEventFilter(this);
        return field;
    };
    auto makeTechnology = [this](const QString &name) {
        auto *list = new QComboBox(this);
        list->setObjectName(name);
        list->setGeometry(896, 88, 225, 24);
        list->installEventFilter(this);
        return list;
    };
    // Three location fields and three technology lists lie on the same two spots;
    // showLocationAndTechnology leaves one pair visible.
    m_switchLocation = makeLocation(QStringLiteral("Text22"));
    m_dimmerLocation = makeLocation(QStringLiteral("TextDimmerLocation"));
    m_dezLocation = makeLocation(QStringLiteral("TextDezLocation"));
    m_switchTechnology = makeTechnology(QStringLiteral("Combo5"));
    m_dimmerTechnology = makeTechnology(QStringLiteral("ComboDimmerTechnology"));
    m_dezTechnology = makeTechnology(QStringLiteral("ComboDezTechnology"));
    connect(m_switchLocation, &QLineEdit::textChanged, this, [this] { Text22_Change(); });
    // activated comes from a choice by the user and not from setCurrentIndex, so filling the list
    // or setting its entry does not start a conversion.
    connect(m_switchTechnology, &QComboBox::activated, this, [this] { Combo5_Click(); });

    // The row buttons may be built before the menus: their lambdas read m_switchMenu and
    // m_motorMenu at the click, when both exist.
    buildSwitchFrame();
    buildMotorFrame();
    buildOtherPages();
    buildMenus();

    m_msaLine = makeLabel(this, QStringLiteral("LabelMsa"), QString(), QRect(8, 624, 737, 17));
    QPalette red = m_msaLine->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_msaLine->setPalette(red);
    m_msaLine->hide();

    m_connectionNotice = qov::ui::makeConnectionNotice(this);

    m_viewButton = makeButton(this, QStringLiteral("Command14"), QStringLiteral("Ansicht der Baugruppe"),
                              QRect(1096, 616, 129, 25));
    m_closeButton = makeButton(this, QStringLiteral("Command5"), QStringLiteral("Schliessen"), QRect(1240, 616, 73, 25));
    // As wide as its caption, ending where it did.
    const int viewWidth = std::max(m_viewButton->width(), m_viewButton->sizeHint().width());
    // With the starting width of 129 the left edge comes to 1240 - 15 - 129 = 1096. A wider
    // caption moves the left edge alone, and the right edge stays at 1225.
    m_viewButton->setGeometry(m_closeButton->x() - 15 - viewWidth, 616, viewWidth, 25);
    connect(m_viewButton, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // Made last, because it connects the property buttons that buildDezFrame has created by now.
    m_motorEditor = new MotorFrame(*this);
}

void Actmask_init::buildListFrame()
{
    m_listFrame = new QGroupBox(this);
    m_listFrame->setObjectName(QStringLiteral("FrameList"));
    m_listFrame->setGeometry(8, 64, 417, 537);

    // The two lists differ in name, position and height alone. Columns 1 and 2 hold the location
    // and the technology, and the edit handlers rewrite them by these numbers without filling the
    // list again.
    auto makeList = [this](const QString &name, int y, int height) {
        auto *list = new QTreeWidget(m_listFrame);
        list->setObjectName(name);
        list->setGeometry(3, y, 410, height);
        list->setColumnCount(3);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setColumnWidth(0, 33);
        list->setColumnWidth(1, 200);
        list->setColumnWidth(2, 153);
        list->installEventFilter(this);
        return list;
    };
    m_moduleList = makeList(QStringLiteral("ListView1"), 24, 480);
    // It takes the lower half, y 264 to 504, of the space that the module list fills alone on the
    // other two pages.
    m_busCouplerList = makeList(QStringLiteral("ListView2"), 264, 240);
    m_busCouplerList->hide();
    m_moduleList->header()->setSectionsClickable(true);
    connect(m_moduleList->header(), &QHeaderView::sectionClicked, this, [this](int c) { ListView1_ColumnClick(c); });
    // The clicked item is turned into its present row index, which stays right after the list has
    // been sorted by a column.
    connect(m_moduleList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(m_moduleList->indexOfTopLevelItem(item)); });
    connect(m_busCouplerList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView2_ItemClick(m_busCouplerList->indexOfTopLevelItem(item)); });
    // Moving through a list with the keys chooses the row as a click does;
    // a mouse click is handled once, by its click.
    connect(m_moduleList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // The conditions single out the keyboard: m_listSelecting marks changes made by program,
        // item is null when the list loses its current row, and a pressed mouse button means that
        // itemClicked will handle the choice.
        if (!m_listSelecting && item && QApplication::mouseButtons() == Qt::NoButton)
            ListView1_ItemClick(m_moduleList->indexOfTopLevelItem(item));
    });
    connect(m_busCouplerList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_listSelecting && item && QApplication::mouseButtons() == Qt::NoButton)
            ListView2_ItemClick(m_busCouplerList->indexOfTopLevelItem(item));
    });

    m_filter = new QCheckBox(QStringLiteral("Nur Baugruppen mit «Ein» und «Wie vorher» anzeigen"), m_listFrame);
    m_filter->setObjectName(QStringLiteral("Check_verkn"));
    m_filter->setGeometry(8, 512, 400, 17);
    // toggled also fires for setChecked. Code that clears the filter without wanting the handler
    // has to hold Locked, as FillModuleList does, while MarkModuleList relies on the signal.
    connect(m_filter, &QCheckBox::toggled, this, [this] { Check_verkn_Click(); });

    // The text lies over the empty part of the module list; FillModuleList shows it when the
    // decentral page has no push-button actuator to list.
    m_listInfo = makeLabel(m_listFrame, QStringLiteral("LabelListInfo"), QString(), QRect(16, 48, 385, 209));
    m_listInfo->setWordWrap(true);
    m_listInfo->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_listInfo->hide();
}

// The x positions and widths of the columns of one frame's rows, and the
// control names of its rows.
struct Actmask_init::RowColumns {
    // buildSwitchFrame and buildMotorFrame fill these fields by position, so a field added here
    // has to be entered there at the same place.
    const char *label;
    const char *name;
    const char *restart;
    const char *marker;
    const char *more;
    int labelWidth;
    int nameX, nameWidth;
    int restartX, restartWidth;
    int markerX, markerWidth;
    int moreX;
};

// One output row or motor channel row: number label, name field (bound to
// output module * 8 + row), restart list, marker field and "..." button.
void Actmask_init::buildRow(QGroupBox *frame, const RowColumns &c, int i, int y, bool motor)
{
    // Row 3 of the base Text1 gets the object name Text1_3.
    auto name = [i](const char *base) { return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(i); };
    QLabel *label = makeLabel(frame, name(c.label), QString(), QRect(16, y + 4, c.labelWidth, 16));
    auto *field = new QLineEdit(frame);
    field->setObjectName(name(c.name));
    field->setGeometry(c.nameX, y, c.nameWidth, 24);
    field->installEventFilter(this);
    // The field stores its text without asking m_eventsLocked. Filling it from the data therefore
    // writes the same text back, which changes nothing as long as CurrentSwitchModule already
    // names the module being shown. Setting the text before that number would copy a name into the
    // wrong module.
    connect(field, &QLineEdit::textChanged, this, [this, i](const QString &text) {
        m_d.array_SwitchOutputName[m_d.CurrentSwitchModule * 8 + i] = text;
    });
    auto *restart = new QComboBox(frame);
    restart->setObjectName(name(c.restart));
    restart->setGeometry(c.restartX, y, c.restartWidth, 24);
    restart->installEventFilter(this);
    auto *marker = new qov::ui::MarkerField(frame);
    marker->setObjectName(name(c.marker));
    marker->setGeometry(c.markerX, y, c.markerWidth, 24);
    QPushButton *more = makeButton(frame, name(c.more), QStringLiteral("..."), QRect(c.moreX, y, 33, 24));
    // This is a plain pointer taken while the row is built, so makeMarkerRows must have run for
    // the frame before, and the object must not be replaced while the marker fields exist.
    qov::ui::MarkerRows *rows = motor ? m_motorMarkerRows.get() : m_outputMarkerRows.get();
    connect(marker, &qov::ui::MarkerField::pressed, this,
            [this, rows, i](Qt::MouseButton b, Qt::KeyboardModifiers k) { rows->press(this, i, b, k); });
    connect(more, &QPushButton::clicked, this,
            [this, i, more, motor] { openPopup(more, motor ? m_motorMenu : m_switchMenu, i, motor); });
    if (motor) {
        m_motorLabels[i] = label;
        m_motorNames[i] = field;
        m_motorRestart[i] = restart;
        m_motorMarkers[i] = marker;
    } else {
        // Motor channels get no such handler: their list holds the single entry "Nichts machen",
        // and ShowSwitchModule stores its value 0 itself.
        connect(restart, &QComboBox::activated, this, [this, i] { Combo1_Click(i); });
        m_outputLabels[i] = label;
        m_outputNames[i] = field;
        m_outputRestart[i] = restart;
        m_outputMarkers[i] = marker;
    }
}

// The marker fields of the switch page's output rows or motor channel rows:
// both mark switch outputs module * 8 + row.
std::unique_ptr<qov::ui::MarkerRows> Actmask_init::makeMarkerRows(bool motor)
{
    // The lambda is copied into two hooks that outlive this call, so it captures motor by value
    // and no reference to a local.
    auto highlight = [this, motor](int row) {
        if (motor)
            HighlightMotorChannelRow(row);
        else
            HighlightSwitchOutputRow(row);
    };
    return std::make_unique<qov::ui::MarkerRows>(
        m_d, markingmode::Switched, true,
        qov::ui::MarkerRows::Hooks{[this, highlight](int row) {
                                       // Pressing a marker makes its row the current slot, in the
                                       // same way as focus in the row's other fields does in
                                       // eventFilter.
                                       m_d.CurrentSlot = std::int16_t(row);
                                       highlight(row);
                                   },
                                   [highlight, motor] { highlight(motor ? kNoMotorRow : kNoSwitchRow); },
                                   [this](int row, Colour colour, const QString &tag) {
                                       // The module is read when the marker is stored, not when
                                       // the hook is made, so one hook serves whichever module is
                                       // shown. Row 3 of module 5 is output 43.
                                       const int o = m_d.CurrentSwitchModule * 8 + row;
                                       m_d.array_SwitchOutputColour[o] = colour;
                                       m_d.array_SwitchOutputTag[o] = tag;
                                   }});
}

void Actmask_init::buildSwitchFrame()
{
    m_switchFrame = makePageFrame(this, QStringLiteral("FrameSwitch"));
    makeLabel(m_switchFrame, QString(), QStringLiteral("Ausgang"), QRect(16, 20, 60, 16));
    makeLabel(m_switchFrame, QString(), QStringLiteral("Ausgangsbezeichnung"), QRect(80, 20, 300, 16));
    makeLabel(m_switchFrame, QString(), QStringLiteral("Zustand bei Neustart"), QRect(392, 20, 170, 16));

    m_outputMarkerRows = makeMarkerRows(false);
    // In field order: the label is 60 wide, the name stands at 80 with 300, the restart list at
    // 392 with 170, the marker at 576 with 200 and the button at 784.
    const RowColumns columns = {"Label1", "Text1", "Combo1", "Text40", "Command40", 60, 80, 300, 392, 170, 576, 200, 784};
    for (int i = 0; i < 8; ++i)
        buildRow(m_switchFrame, columns, i, 40 + 34 * i, false);
    // Handed over after the loop, since buildRow is what puts the fields into m_outputMarkers.
    m_outputMarkerRows->setFields({m_outputMarkers.begin(), m_outputMarkers.end()});

    makeLabel(m_switchFrame, QString(), QStringLiteral("Schnelles Bearbeiten"), QRect(16, 326, 300, 16));
    const QStringList captions = {QStringLiteral("Alle 8 Ausgänge ausschalten"),
                                  QStringLiteral("Alle 8 Ausgänge einschalten"),
                                  QStringLiteral("Alle 8 Ausgänge wie vorher")};
    for (int i = 0; i < 3; ++i) {
        m_allButtons[i] = makeButton(m_switchFrame, QStringLiteral("Command%1").arg(2 + i), captions[i],
                                     QRect(16 + 186 * i, 346, 180, 25));
        // Button i passes i as the restart value, which is also the position in
        // switchRestartEntries: 0 switches off, 1 switches on, 2 restores the former state.
        connect(m_allButtons[i], &QPushButton::clicked, this, [this, i] { SetAllRestartStates(std::int16_t(i)); });
    }
    m_blindNote = makeLabel(m_switchFrame, QStringLiteral("LabelBlindNote"),
                            QStringLiteral("Bei Storen muss der Zustand \"Ausschalten\" gewählt werden."),
                            QRect(16, 382, 600, 16));
    auto *infoAll = makeButton(m_switchFrame, QStringLiteral("Command30"), QStringLiteral("Info alle ..."),
                               QRect(576, 346, 200, 25));
    connect(infoAll, &QPushButton::clicked, this, [this] { m_outputMarkerRows->markAll(this); });
}

void Actmask_init::buildMotorFrame()
{
    m_motorFrame = makePageFrame(this, QStringLiteral("FrameMotor"));
    makeLabel(m_motorFrame, QString(), QStringLiteral("Ausgang"), QRect(16, 20, 70, 16));
    makeLabel(m_motorFrame, QString(), QStringLiteral("Ausgangsbezeichnung"), QRect(90, 20, 260, 16));
    makeLabel(m_motorFrame, QString(), QStringLiteral("Zustand bei Neustart"), QRect(360, 20, 150, 16));
    makeLabel(m_motorFrame, QString(), QStringLiteral("Eigenschaften"), QRect(720, 20, 150, 16));

    m_motorMarkerRows = makeMarkerRows(true);
    const RowColumns columns = {"Label6", "Text6", "Combo10", "Text42", "Command25", 70, 90, 260, 360, 150, 520, 150, 680};
    for (int i = 0; i < 4; ++i) {
        // The rows lie at 44, 116, 188 and 260. A property box starts 12 above its row and is 60
        // high, so 12 stay free before the next box.
        const int y = 44 + 72 * i;
        buildRow(m_motorFrame, columns, i, y, true);
        m_motorProperties[i] = new QGroupBox(m_motorFrame);
        m_motorProperties[i]->setObjectName(QStringLiteral("FrameMotorProperties_%1").arg(i));
        m_motorProperties[i]->setGeometry(720, y - 12, 150, 60);
    }
    m_motorMarkerRows->setFields({m_motorMarkers.begin(), m_motorMarkers.end()});
    auto *infoAll = makeButton(m_motorFrame, QStringLiteral("Command32"), QStringLiteral("Info alle ..."),
                               QRect(520, 346, 150, 25));
    connect(infoAll, &QPushButton::clicked, this, [this] { m_motorMarkerRows->markAll(this); });
}

// The decentral and dimmer pages hold their frames here; their rows are
// built with those pages.
void Actmask_init::buildOtherPages()
{
    // The frames are made here, ahead of buildDezFrame and buildDimmerFrame, because those put
    // their controls into them.
    m_dezFrame = makePageFrame(this, QStringLiteral("FrameDez"));
    m_dezInfoLine = makeLabel(m_dezFrame, QStringLiteral("LabelDezInfo"), QString(), QRect(72, 280, 575, 77));
    m_dezInfoLine->setWordWrap(true);
    m_dezInfoLine->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_dimmerFrame = makePageFrame(this, QStringLiteral("FrameDimmer"));
    m_motorParamFrame = makePageFrame(this, QStringLiteral("FrameMotorParameters"));
    buildDezFrame();
    buildDimmerFrame();
    buildNoticePanel();
}

void Actmask_init::buildMenus()
{
    // The actions come back through references to the members, so the connects and the setEnabled
    // calls below can only follow the two makeMenu calls.
    auto makeMenu = [this](const QString &name, QAction *&test, QAction *&backref, const QString &testName,
                           const QString &backrefName) {
        auto *menu = new QMenu(this);
        menu->setObjectName(name);
        menu->setToolTipsVisible(true);
        test = menu->addAction(QStringLiteral("Ausgänge testen"));
        test->setObjectName(testName);
        backref = menu->addAction(QStringLiteral("Verknüpfungen anzeigen"));
        backref->setObjectName(backrefName);
        return menu;
    };
    m_switchMenu = makeMenu(QStringLiteral("mnuSwitch"), m_testSwitch, m_backrefSwitch, QStringLiteral("mnuTestSwitch"),
                            QStringLiteral("mnuBackrefSwitch"));
    m_motorMenu = makeMenu(QStringLiteral("mnuMotorMk2"), m_testMotor, m_backrefMotor,
                           QStringLiteral("mnuTestMotorMk2"), QStringLiteral("mnuBackrefMotorMk2"));
    connect(m_testSwitch, &QAction::triggered, this, [this] { mnuTestSwitch_Click(); });
    connect(m_backrefSwitch, &QAction::triggered, this, [this] { mnuBackrefSwitch_Click(); });
    connect(m_testMotor, &QAction::triggered, this, [this] { mnuTestMotorMk2_Click(); });
    connect(m_backrefMotor, &QAction::triggered, this, [this] { mnuBackrefMotorMk2_Click(); });
    // Whether the target windows are registered is asked here, while the window is built. For the
    // switch test entry applyMsaLock asks again, because it has to combine the answer with the
    // lock.
    m_testSwitch->setEnabled(entryAvailable(m_testSwitch, QStringLiteral("Ausgangssimulation_Switch")));
    m_testMotor->setEnabled(entryAvailable(m_testMotor, QStringLiteral("Ausgangssimulation_Motor")));
    m_backrefSwitch->setEnabled(entryAvailable(m_backrefSwitch, QStringLiteral("Backref")));
    m_backrefMotor->setEnabled(entryAvailable(m_backrefMotor, QStringLiteral("Backref")));
}

// ---- Loading ------------------------------------------------------------

bool Actmask_init::load()
{
    // Both flags are set before a control is filled: with m_windowReady at 0 the page switch does
    // not move the focus, and with m_eventsLocked at 1 the changes made below are not taken for
    // edits.
    m_windowReady = 0;
    m_eventsLocked = 1;
    m_dezInfoLine->setAutoFillBackground(true);
    QPalette lightRed = m_dezInfoLine->palette();
    lightRed.setColor(QPalette::Window, qov::ui::markerDisplayColour(kLightRed));
    m_dezInfoLine->setPalette(lightRed);
    resize(1326, 678);

    // The DALI and restart level frames are children of the window and not of the dimmer frame, so
    // hiding the dimmer frame would leave them standing.
    for (QGroupBox *frame : {m_switchFrame, m_motorFrame, m_dezFrame, m_dimmerFrame, m_motorParamFrame, m_daliFrame,
                             m_restartLevelFrame})
        frame->hide();

    m_pageMode = page::Loading;
    {
        // Removing and adding tabs changes the current index. With the signals blocked,
        // TabStrip1_Click does not run on a strip that is only partly built and whose tabs have no
        // data yet.
        const QSignalBlocker block(m_tabs);
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        const std::array<std::pair<QString, int>, 3> tabs = {{{QStringLiteral("Schaltaktoren REG"), page::SwitchReg},
                                                              {QStringLiteral("Schaltaktoren DEZ"), page::SwitchDez},
                                                              {QStringLiteral("Dimmaktoren REG"), page::DimmerReg}}};
        // The page number is kept as tab data, so TabStrip1_Click does not depend on the order of
        // the tabs. The selectTab calls in this method do go by position: 0 is the REG switch page
        // and 1 the decentral page.
        for (const auto &[caption, tag] : tabs)
            m_tabs->setTabData(m_tabs->addTab(caption), tag);
    }
    // The numbers are brought to 0 before the first page is shown, because ShowSwitchModule
    // indexes the project tables with the current module.
    m_d.CurrentSwitchModule = 0;
    m_d.CurrentDimmerModule = 0;
    m_d.SelectedActuatorAddress = 0;

    // The lists must be full before selectTab shows a page, since the Show methods look up the
    // stored technology among their entries. The code goes along as item data and is read back
    // when the user chooses.
    auto fillTechnology = [this](QComboBox *list, const QList<int> &codes) {
        list->clear();
        for (const TechnologyEntry &entry : technologyEntries(m_d, codes))
            qov::ui::AddComboItem(*list, entry.name, entry.code);
    };
    fillTechnology(m_switchTechnology, switchTechnologyOrder());
    fillTechnology(m_dezTechnology, decentralTechnologyOrder());
    fillTechnology(m_dimmerTechnology, dimmerTechnologyOrder());
    m_motorEditor->load();

    // Opening the window counts as a change even when nothing is edited; showing a Mk2 motor
    // module already writes restart values.
    m_d.ProjectModified = 1;
    setWindowTitle(QStringLiteral("Eigenschaften und Aktionen beim Einschalten"));

    for (QLineEdit *name : m_outputNames) {
        name->setMaxLength(kMaxNameLength);
        name->setToolTip(switchNameTip());
    }
    for (QLineEdit *name : m_motorNames) {
        name->setMaxLength(kMaxNameLength);
        name->setToolTip(motorNameTip());
    }
    for (QLineEdit *name : m_dezNames) {
        name->setMaxLength(kMaxNameLength);
        name->setToolTip(motorNameTip());
    }
    for (QLineEdit *name : m_dimNames) {
        name->setMaxLength(kMaxNameLength);
        name->setToolTip(switchNameTip());
    }
    m_notice->hide();
    m_linkReport->hide();
    for (QWidget *w : {static_cast<QWidget *>(m_switchLocation), static_cast<QWidget *>(m_dimmerLocation),
                       static_cast<QWidget *>(m_dezLocation), static_cast<QWidget *>(m_switchTechnology),
                       static_cast<QWidget *>(m_dimmerTechnology), static_cast<QWidget *>(m_dezTechnology)})
        w->hide();

    // The long lock ends before the first page is shown. From here on the Show and Fill methods
    // take short guards of their own, which would end it anyway.
    m_eventsLocked = 0;
    selectTab(0);

    // Normally the box is clear already and this sends no signal. If it was set, the handler
    // refills the lists and stops there, because m_windowReady is still 0.
    m_filter->setChecked(false);
    FillModuleList();
    MarkModuleList();

    // Three cases follow: an empty text means that there is nothing to show, 9999 opens the window
    // with a free choice of module, and another text has to be the address of a push-button
    // actuator.
    const QString preselected = m_d.PreselectedDezAddress;
    if (preselected.isEmpty()) {
        platform::showMessage(QStringLiteral("Es ist noch keine Adresse ausgewählt"), platform::MsgButtons::Ok,
                              platform::MsgIcon::Information, QStringLiteral("Info"));
        // Both failing exits put the picture index back, because showing the first page has
        // already replaced it, and both leave m_windowReady at 0.
        m_d.PictureIndex = m_d.SavedPictureIndex;
        return false;
    }
    if (preselected != QLatin1String("9999")) {
        selectTab(1);
        // With the filter on, the wanted actuator could be missing from the list, so the filter is
        // cleared before the search and then disabled.
        m_filter->setChecked(false);
        m_filter->setEnabled(false);
        // A text that is no 16-bit number gives no address and ends in the same message as an
        // address that is not listed. Address 7 is looked up as 007, the padded form in column 0.
        const std::optional<std::int16_t> address = tryInt16(preselected);
        QTreeWidgetItem *row = address ? findRow(m_moduleList, PadToThreeDigits(*address)) : nullptr;
        if (!row) {
            platform::showMessage(QStringLiteral("Kein Eintrag unter dieser Adresse gefunden"),
                                  platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Info"));
            m_d.PictureIndex = m_d.SavedPictureIndex;
            return false;
        }
        m_moduleList->scrollToItem(row);
        selectListRow(m_moduleList, row);
        m_d.SelectedActuatorAddress = *address;
        // Must come before ShowDecentralActuator: selectTab(1) may have made the bus-coupler list
        // the active one, and dezNumber and dezIsBusCoupler take the actuator from the active
        // list.
        m_activeList = m_moduleList;
        setInfoLine(moduleRowInfoLine(row->data(0, Qt::UserRole).toString()));
        ShowDecentralActuator();
        // From here the window is tied to this one actuator: the tabs and both lists take no more
        // input, while the page itself stays editable.
        m_tabs->setEnabled(false);
        m_moduleList->setEnabled(false);
        m_busCouplerList->setEnabled(false);
        m_busCouplerList->hide();
    }
    // Only now may page switches and the filter move the focus or choose a row by themselves.
    m_windowReady = 1;
    return true;
}

// ---- Page switch, marker bars, focus -------------------------------------

void Actmask_init::selectTab(int index)
{
    {
        // Blocking makes TabStrip1_Click run exactly once, also when the tab is current already
        // and Qt would send no signal.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    TabStrip1_Click();
}

void Actmask_init::TabStrip1_Click()
{
    m_pageMode = std::int16_t(m_tabs->tabData(m_tabs->currentIndex()).toInt());
    // The dimmer frame is not in this list because the three cases below show or hide it
    // themselves.
    for (QWidget *w : {static_cast<QWidget *>(m_msaLine), static_cast<QWidget *>(m_switchFrame),
                       static_cast<QWidget *>(m_daliFrame), static_cast<QWidget *>(m_motorFrame),
                       static_cast<QWidget *>(m_dezFrame), static_cast<QWidget *>(m_listInfo)})
        w->hide();
    m_listFrame->show();
    if (m_pageMode == page::SwitchDez) {
        // At a height of 240 the module list ends at y 264, just where the bus-coupler list
        // begins.
        m_moduleList->resize(410, 240);
        m_busCouplerList->show();
    } else {
        m_moduleList->resize(410, 480);
        m_busCouplerList->hide();
    }
    switch (m_pageMode) {
    case page::SwitchReg:
        m_dimmerFrame->hide();
        m_restartLevelFrame->hide();
        // The module is shown before the list is marked. If the filter hides it, MarkModuleList
        // moves CurrentSwitchModule to the first listed row and shows the page again.
        ShowSwitchModule();
        FillModuleList();
        MarkModuleList();
        if (m_windowReady && m_moduleList->isEnabled())
            m_moduleList->setFocus();
        break;
    case page::DimmerReg:
        m_dimmerFrame->show();
        {
            // TabStrip2_Click is called by hand below, so the signal is held back; otherwise it
            // would run twice when the second side tab was open, and not at all without the call
            // when the first one was.
            const QSignalBlocker block(m_dimTabs);
            m_dimTabs->setCurrentIndex(0);
        }
        TabStrip2_Click();
        ShowDimmerModule();
        FillModuleList();
        MarkModuleList();
        if (m_windowReady && m_moduleList->isEnabled())
            m_moduleList->setFocus();
        break;
    case page::SwitchDez:
        m_dimmerFrame->hide();
        m_restartLevelFrame->hide();
        // Both fills clear their list and with it the selection that dezNumber depends on.
        // Choosing the first bus-coupler row below gives the page an actuator again.
        FillModuleList();
        FillBusCouplerActuatorList();
        MarkModuleList();
        // Without a bus-coupler row (filter set, no state) nothing is
        // clicked; the page shows the actuator of the last choice.
        if (m_busCouplerList->topLevelItemCount() > 0)
            ListView2_ItemClick(0);
        if (m_windowReady)
            m_busCouplerList->setFocus();
        ShowDecentralActuator();
        break;
    default:
        break;
    }
    // The side tabs belong to the window as well, so they need their own switch; on the two other
    // pages they would otherwise stay above the shown frame.
    m_dimTabs->setVisible(m_pageMode == page::DimmerReg);
    if (m_pageMode != page::DimmerReg)
        m_daliFrame->hide();
    // A highlight belongs to the choice on the page just left, so the name fields of the four row
    // groups are set back, including those that are hidden now.
    HighlightSwitchOutputRow(kNoSwitchRow);
    HighlightDecentralOutputRow(kNoDezRow);
    HighlightMotorChannelRow(kNoMotorRow);
    HighlightDimmerChannelRow(kNoDimmerRow);
}

void Actmask_init::UpdateTabMarks()
{
    // The marks are worked out from the project data alone, so neither the filter nor the shown
    // page affects them.
    const auto marks = tabMarks(m_d);
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (int i = 0; i < 3; ++i)
        setBarColour(m_tabMarks[i], marks[i] ? qov::ui::markerDisplayColour(kLightRed) : face);
}

void Actmask_init::Form_Activate()
{
    // m_activeList is null until a row has been chosen; the module list stands in for it. A hidden
    // or disabled list gets no focus, which matters when load has tied the window to one actuator.
    QTreeWidget *list = m_activeList ? m_activeList : m_moduleList;
    if (list->isEnabled() && list->isVisible())
        list->setFocus();
}

void Actmask_init::focusModuleList()
{
    if (m_moduleList->isEnabled())
        m_moduleList->setFocus();
}

bool Actmask_init::event(QEvent *event)
{
    // The activation is handled in addition to the base class, which still gets the event and
    // decides the return value.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

bool Actmask_init::eventFilter(QObject *watched, QEvent *event)
{
    // Focus decides which row is yellow. Controls outside the rows clear the highlight, and a
    // row's name field or list makes that row the current slot, which popups and tests read later.
    // Events are only watched here: they go on to their control through the base class.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_tabs) {
            HighlightSwitchOutputRow(kNoSwitchRow);
            HighlightMotorChannelRow(kNoMotorRow);
            HighlightDimmerChannelRow(kNoDimmerRow);
        } else if (watched == m_moduleList) {
            HighlightSwitchOutputRow(kNoSwitchRow);
            HighlightDecentralOutputRow(kNoDezRow);
            HighlightMotorChannelRow(kNoMotorRow);
            HighlightDimmerChannelRow(kNoDimmerRow);
        } else if (watched == m_switchLocation) {
            HighlightSwitchOutputRow(kNoSwitchRow);
            HighlightMotorChannelRow(kNoMotorRow);
        } else if (watched == m_switchTechnology) {
            HighlightSwitchOutputRow(kNoSwitchRow);
            HighlightMotorChannelRow(kNoMotorRow);
        } else if (!dezFocus(watched) && !dimmerFocus(watched)) {
            // Reached when dezFocus and dimmerFocus did not know the control. When one of them
            // does, it has already set the slot and the highlight and the search ends there.
            for (int i = 0; i < 8; ++i) {
                if (watched == m_outputNames[i] || watched == m_outputRestart[i]) {
                    m_d.CurrentSlot = std::int16_t(i);
                    HighlightSwitchOutputRow(i);
                }
            }
            for (int i = 0; i < 4; ++i) {
                if (watched == m_motorNames[i] || watched == m_motorRestart[i]) {
                    m_d.CurrentSlot = std::int16_t(i);
                    HighlightMotorChannelRow(i);
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Module lists -----------------------------------------------------------

QTreeWidgetItem *Actmask_init::findRow(QTreeWidget *list, const QString &text) const
{
    // The comparison goes by prefix and the first match wins, so callers pass padded numbers:
    // module 5 is searched as 05, since a plain 5 would also fit row 50.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->text(0).startsWith(text))
            return item;
    }
    return nullptr;
}

void Actmask_init::selectListRow(QTreeWidget *list, QTreeWidgetItem *item)
{
    // The flag tells the currentItemChanged handlers that the program moves the selection. Without
    // it they could take the change for a key press and run the click handler from inside a fill
    // or a marking run.
    m_listSelecting = true;
    list->setCurrentItem(item);
    m_listSelecting = false;
}

void Actmask_init::setInfoLine(const QString &text) { m_dezInfoLine->setText(text); }

namespace {

void fillRows(QTreeWidget *list, const QList<ModuleRow> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const ModuleRow &row : rows) {
        auto *item = new QTreeWidgetItem({row.text, row.location, row.technology});
        // The key stays with the item when the list is sorted; the click handlers turn it into the
        // info line of the chosen actuator.
        item->setData(0, Qt::UserRole, row.key);
        items.append(item);
    }
    // The items are added in one call, after which the list owns them and deletes them at the next
    // clear.
    list->addTopLevelItems(items);
}

void prepareList(QTreeWidget *list, const ListHeads &heads)
{
    // Sorting is switched off before rows are added. With it on, new rows would go to their sorted
    // place at once, and row i would no longer belong to entry i of the list it came from. The
    // fill methods show the list again when they are done.
    list->setSortingEnabled(false);
    list->setHeaderLabels(heads.columns);
    list->hide();
    list->clear();
}

}  // namespace

void Actmask_init::FillModuleList()
{
    const ListHeads heads = moduleListHeads(m_pageMode);
    m_listFrame->setTitle(heads.caption);
    // Clearing the list changes its current item. The flag stands until the rows are in, so that
    // no choice is handled in between.
    m_listSelecting = true;
    prepareList(m_moduleList, heads);
    // A filter that lets no module through would leave an empty list, so it is cleared before
    // isChecked is read below. The guard stops the toggled handler, which would otherwise call
    // this method again from inside itself.
    if (m_pageMode != page::SwitchDez && !listedModulesHaveState(m_d, m_pageMode)) {
        const Locked locked(*this);
        m_filter->setChecked(false);
    }
    fillRows(m_moduleList, moduleListRows(m_d, m_pageMode, m_filter->isChecked()));
    m_listSelecting = false;
    if (m_pageMode == page::SwitchDez) {
        // On the decentral page an empty list is explained by a text in its place. The other pages
        // skip this block, and TabStrip1_Click has hidden the text for them.
        const bool empty = m_moduleList->topLevelItemCount() == 0;
        m_listInfo->setText(empty ? noPushButtonActuatorInfo() : QString());
        m_listInfo->setVisible(empty);
    }
    UpdateTabMarks();
    m_moduleList->show();
}

void Actmask_init::FillBusCouplerActuatorList()
{
    // The same protection as in FillModuleList: the currentItemChanged handler must not react
    // while the rows are replaced.
    m_listSelecting = true;
    prepareList(m_busCouplerList, busCouplerListHeads());
    const QList<ModuleRow> rows = busCouplerRows(m_d, m_filter->isChecked());
    fillRows(m_busCouplerList, rows);
    const Colour greyText = toColour(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    for (int i = 0; i < rows.size(); ++i) {
        // Item i belongs to rows[i], because prepareList has switched sorting off. Rows without a
        // state other than off are drawn in the colour of disabled text but can still be chosen.
        const bool state = rows[i].mark == RowMark::State;
        qov::ui::SetListItemStyle(*m_busCouplerList->topLevelItem(i), state ? rgbColour(0, 0, 0) : greyText, state);
    }
    m_listSelecting = false;
    m_busCouplerList->show();
}

void Actmask_init::MarkModuleList()
{
    // This must stand before the loop, because the handler refills the list and so deletes its
    // items. The nested run ends by itself: with the box cleared, setChecked(false) sends no
    // further signal.
    if (!pageHasAnyState(m_d, m_pageMode))
        m_filter->setChecked(false);  // runs the filter's handler when it was set

    for (int i = 0; i < m_moduleList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_moduleList->topLevelItem(i);
        // Column 0 holds the padded number, and toInt reads 05 as 5.
        const int number = item->text(0).toInt();
        switch (moduleRowMark(m_d, m_pageMode, number)) {
        case RowMark::Msa:
            qov::ui::SetListItemStyle(*item, rgbColour(255, 0, 0), false);
            break;
        case RowMark::State:
            qov::ui::SetListItemStyle(*item, rgbColour(0, 0, 0), true);
            break;
        case RowMark::NoState:
            qov::ui::SetListItemStyle(*item, rgbColour(192, 192, 192), false);
            break;
        }
    }

    if (m_pageMode == page::SwitchReg) {
        // The page has to show a module that is in the list. If the filter has removed the current
        // one, the first row takes its place and the page is filled again; with an empty list the
        // current number stays as it is.
        QTreeWidgetItem *row = findRow(m_moduleList, PadToTwoDigits(m_d.CurrentSwitchModule));
        if (row) {
            m_moduleList->scrollToItem(row);
            selectListRow(m_moduleList, row);
        } else if (m_moduleList->topLevelItemCount() > 0) {
            QTreeWidgetItem *first = m_moduleList->topLevelItem(0);
            selectListRow(m_moduleList, first);
            m_d.CurrentSwitchModule = std::int16_t(first->text(0).toInt());
            ShowSwitchModule();
        }
        // Asked after the current module is settled, since the branch above may just have changed
        // it.
        applyMsaLock(isMsaModule(m_d, m_d.CurrentSwitchModule));
        UpdateTabMarks();
    } else if (m_pageMode == page::DimmerReg) {
        QTreeWidgetItem *row = findRow(m_moduleList, PadToTwoDigits(m_d.CurrentDimmerModule));
        if (row) {
            m_moduleList->scrollToItem(row);
            selectListRow(m_moduleList, row);
            m_dimmerFrame->show();
        } else if (m_moduleList->topLevelItemCount() == 0) {
            // Without a row there is no dimmer module to edit, so the whole frame goes; the two
            // other branches bring it back.
            m_dimmerFrame->hide();
        } else {
            QTreeWidgetItem *first = m_moduleList->topLevelItem(0);
            selectListRow(m_moduleList, first);
            m_d.CurrentDimmerModule = std::int16_t(first->text(0).toInt());
            m_dimmerFrame->show();
            ShowDimmerModule();
        }
        UpdateTabMarks();
    } else if (m_pageMode == page::SwitchDez) {
        UpdateTabMarks();
    }
    m_moduleList->show();
}

void Actmask_init::applyMsaLock(bool locked)
{
    // The lock covers the output rows, the three quick buttons and the test entry. Name fields
    // become read-only rather than disabled, and HighlightSwitchOutputRow later reads that state
    // to decide between grey and the normal background.
    if (locked) {
        m_msaLine->setText(msaLineText(m_d.MsaFeedbackModule));
        m_msaLine->show();
    } else {
        m_msaLine->clear();
        m_msaLine->hide();
    }
    for (int i = 0; i < 8; ++i) {
        m_outputNames[i]->setReadOnly(locked);
        qov::ui::paintField(m_outputNames[i], locked ? kLockedGrey : windowBackground());
        m_outputRestart[i]->setEnabled(!locked);
    }
    for (QPushButton *button : m_allButtons)
        button->setEnabled(!locked);
    // Both conditions count: a module that is not locked still needs the test window to be
    // registered, so leaving a locked module must not simply switch the entry on.
    m_testSwitch->setEnabled(!locked && bool(qov::ui::registeredWindow(QStringLiteral("Ausgangssimulation_Switch"))));
}

void Actmask_init::ListView1_ItemClick(int row)
{
    // topLevelItem gives null for a row outside the list, and indexOfTopLevelItem gives -1 for an
    // unknown item, so both cases end here without a change.
    QTreeWidgetItem *item = m_moduleList->topLevelItem(row);
    if (!item)
        return;
    // A click by program selects its row as the installer's click does.
    if (m_moduleList->currentItem() != item)
        selectListRow(m_moduleList, item);
    m_activeList = m_moduleList;
    setInfoLine(moduleRowInfoLine(item->data(0, Qt::UserRole).toString()));
    // The number and the key are read before the switch. MarkModuleList can clear the filter and
    // refill the list, after which item would point to a deleted row.
    const std::int16_t number = std::int16_t(item->text(0).toInt());
    // In each case the number is stored first, then the page is filled from it, then the list is
    // marked. In another order the page would show the former module, and the fields would write
    // into it.
    switch (m_pageMode) {
    case page::SwitchReg:
        m_d.CurrentSwitchModule = number;
        ShowSwitchModule();
        MarkModuleList();
        HighlightSwitchOutputRow(kNoSwitchRow);
        HighlightMotorChannelRow(kNoMotorRow);
        break;
    case page::DimmerReg:
        m_d.CurrentDimmerModule = number;
        ShowDimmerModule();
        MarkModuleList();
        HighlightDimmerChannelRow(kNoDimmerRow);
        break;
    case page::SwitchDez:
        m_d.SelectedActuatorAddress = number;
        ShowDecentralActuator();
        MarkModuleList();
        HighlightDecentralOutputRow(kNoDezRow);
        break;
    default:
        break;
    }
    // Brings the focus back for calls by program as well, so the arrow keys go on from the chosen
    // row.
    focusModuleList();
}

void Actmask_init::ListView2_ItemClick(int row)
{
    QTreeWidgetItem *item = m_busCouplerList->topLevelItem(row);
    if (!item)
        return;
    // dezIsBusCoupler and dezNumber go by m_activeList, so it is set before ShowDecentralActuator.
    // The same number in the other list would mean a different actuator.
    m_activeList = m_busCouplerList;
    if (m_busCouplerList->currentItem() != item)
        selectListRow(m_busCouplerList, item);
    setInfoLine(busCouplerRowInfoLine(item->data(0, Qt::UserRole).toString()));
    ShowDecentralActuator();
}

void Actmask_init::ListView1_ColumnClick(int column)
{
    // Sorting stays on until prepareList turns it off at the next fill, which also brings back the
    // original order.
    m_moduleList->setSortingEnabled(true);
    m_moduleList->sortItems(column, Qt::AscendingOrder);
    // After sorting the chosen row may be far from where it was. The number that leads back to it
    // depends on the page, and moduleRowText gives it the form in which findRow can match it.
    int number = m_d.CurrentSwitchModule;
    if (m_pageMode == page::DimmerReg)
        number = m_d.CurrentDimmerModule;
    else if (m_pageMode == page::SwitchDez)
        number = m_d.SelectedActuatorAddress;
    if (QTreeWidgetItem *row = findRow(m_moduleList, moduleRowText(m_pageMode, number)))
        m_moduleList->scrollToItem(row);
}

void Actmask_init::Check_verkn_Click()
{
    // Set while FillModuleList clears the box itself; that method goes on with its own fill, so
    // nothing must happen here.
    if (m_eventsLocked)
        return;
    // Fill first, then mark, as marking works on the rows that are present. The bus-coupler list
    // depends on the same filter but belongs to the decentral page.
    FillModuleList();
    if (m_pageMode == page::SwitchDez)
        FillBusCouplerActuatorList();
    MarkModuleList();
    // During load the lists are brought up to date, but no row is chosen and the focus stays where
    // it is.
    if (!m_windowReady)
        return;
    // The row chosen before may have gone with the filter, so the first module row is taken, or
    // the first bus-coupler row when the upper list is empty.
    if (m_moduleList->topLevelItemCount() > 0) {
        ListView1_ItemClick(0);
        m_moduleList->setFocus();
    } else if (m_busCouplerList->topLevelItemCount() > 0) {
        ListView2_ItemClick(0);
        m_busCouplerList->setFocus();
    }
}

// ---- Switch page ------------------------------------------------------------

void Actmask_init::showLocationAndTechnology(int pageOf)
{
    // The argument is the page whose pair is wanted, and the six calls make sure that fields of
    // the page just left disappear.
    m_switchLocation->setVisible(pageOf == page::SwitchReg);
    m_switchTechnology->setVisible(pageOf == page::SwitchReg);
    m_dimmerLocation->setVisible(pageOf == page::DimmerReg);
    m_dimmerTechnology->setVisible(pageOf == page::DimmerReg);
    m_dezLocation->setVisible(pageOf == page::SwitchDez);
    m_dezTechnology->setVisible(pageOf == page::SwitchDez);
}

void Actmask_init::captionSwitchModule()
{
    const int m = m_d.CurrentSwitchModule;
    // The frame is picked by the stored technology and not by what is visible, because
    // ShowSwitchModule calls this before it swaps the two frames.
    QGroupBox *frame =
        showsMotorChannels(GetLeadingCode(m_d.array_SwitchModuleTechnology[m])) ? m_motorFrame : m_switchFrame;
    frame->setTitle(qov::ui::literalCaption(switchModuleCaption(m_d, m)));
}

void Actmask_init::ShowSwitchModule()
{
    // The page is filled from the stored data each time, so callers also use this method to put
    // the controls back after a refused or cancelled change. CurrentSwitchModule must be set
    // before. For a Mk2 motor module this is more than reading: it stores the restart value 0 for
    // the four channels.
    const int m = m_d.CurrentSwitchModule;
    showLocationAndTechnology(page::SwitchReg);
    const int code = GetLeadingCode(m_d.array_SwitchModuleTechnology[m]);
    captionSwitchModule();
    if (showsMotorChannels(code)) {
        m_switchFrame->hide();
        m_motorFrame->show();
        for (int i = 0; i < 4; ++i) {
            // Channels use the first four places of the module: channel 2 of module 5 is index 42,
            // although its label names the outputs 4 and 5.
            const int o = m * 8 + i;
            m_motorProperties[i]->setTitle(qov::ui::literalCaption(m_d.array_Mot_Typ[o].mid(2)));
            m_motorLabels[i]->setText(motorChannelLabel(m, i));
            m_motorNames[i]->setText(m_d.array_SwitchOutputName[o]);
            m_motorMarkers[i]->showMarker(m_d.array_SwitchOutputColour[o], m_d.array_SwitchOutputTag[o]);
            // The guard covers the rest of this pass. The name set above went through its handler,
            // which stored the same text in the same place.
            const Locked locked(*this);
            m_motorRestart[i]->clear();
            m_motorRestart[i]->addItem(motorRestartEntry());
            // The list offers nothing but "Nichts machen", so the stored value is brought into
            // line with what is shown.
            m_d.array_SwitchOutputRestart[o] = 0;
            m_motorRestart[i]->setCurrentIndex(0);
            m_motorRestart[i]->setToolTip(QStringLiteral("Aktion des Motors bei einem Neustart des Masters bestimmen"));
            m_motorRestart[i]->show();
        }
        m_blindNote->hide();
    } else {
        m_motorFrame->hide();
        m_switchFrame->show();
        for (int i = 0; i < 8; ++i) {
            const int o = m * 8 + i;
            m_outputLabels[i]->setText(switchOutputLabel(m, i));
            m_outputNames[i]->setText(m_d.array_SwitchOutputName[o]);
            m_outputMarkers[i]->showMarker(m_d.array_SwitchOutputColour[o], m_d.array_SwitchOutputTag[o]);
            // A new guard is made and ended in each pass, after the name and marker are set;
            // between two passes the handlers are free again.
            const Locked locked(*this);
            m_outputRestart[i]->clear();
            m_outputRestart[i]->addItems(switchRestartEntries());
            // A value outside the list shows no entry and stays stored.
            const int restart = m_d.array_SwitchOutputRestart[o];
            // A stored 5 gives index -1 and an empty field. The 5 is not written away, because
            // Combo1_Click ignores a negative index and setCurrentIndex does not send activated.
            m_outputRestart[i]->setCurrentIndex(restart >= 0 && restart <= 2 ? restart : -1);
            m_outputRestart[i]->setToolTip(QStringLiteral("Zustand dieses Ausgangs bei einem Neustart des Masters bestimmen"));
            m_outputRestart[i]->show();
        }
        m_blindNote->show();
    }
    {
        const Locked locked(*this);
        // Without the guard Text22_Change would run here, store the location again, search the
        // list and rebuild the caption for each module shown.
        m_switchLocation->setText(m_d.array_SwitchModuleLocation[m]);
        // The list shows names without their code, so the first two characters are cut before the
        // comparison. findText gives -1 for a name that is not listed, which selects no entry.
        m_switchTechnology->setCurrentIndex(m_switchTechnology->findText(m_d.array_SwitchModuleTechnology[m].mid(2),
                                                                          Qt::MatchExactly));
        // A technology text without a switch or motor code (a hand-edited
        // file) selects no entry, even when its name matches one.
        if (code < 0 || code > 7)
            m_switchTechnology->setCurrentIndex(-1);
    }
    // The index stays behind for the photo viewer that Command14_Click opens, so that it fits the
    // page shown last.
    m_d.PictureIndex = switchModulePictureIndex(code);
}

void Actmask_init::HighlightSwitchOutputRow(int row)
{
    // The eight fields are reset first and one is painted afterwards, so at most one row is
    // yellow. Locked fields go back to grey. A number outside 0 to 7 just resets.
    for (QLineEdit *name : m_outputNames)
        qov::ui::paintField(name, name->isReadOnly() ? kLockedGrey : windowBackground());
    if (row >= 0 && row < 8)
        qov::ui::paintField(m_outputNames[row], kYellow);
}

void Actmask_init::HighlightMotorChannelRow(int row)
{
    for (QLineEdit *name : m_motorNames)
        qov::ui::paintField(name, windowBackground());
    // There are four channel rows here, but kNoMotorRow is 8; values from 4 up just clear the
    // highlight.
    if (row >= 0 && row < 4)
        qov::ui::paintField(m_motorNames[row], kYellow);
}

void Actmask_init::Text22_Change()
{
    // ShowSwitchModule sets this field under the lock, so what gets past this line is typing by
    // the user.
    if (m_eventsLocked)
        return;
    const int m = m_d.CurrentSwitchModule;
    m_d.array_SwitchModuleLocation[m] = m_switchLocation->text();
    // The new location is put straight into column 1 of the row. A refill on each typed character
    // would rebuild the list and lose its scroll position.
    if (QTreeWidgetItem *row = findRow(m_moduleList, PadToTwoDigits(std::int16_t(m))))
        row->setText(1, m_switchLocation->text());
    captionSwitchModule();
}

void Actmask_init::Combo1_Click(int row)
{
    // activated comes with a row from 0 to 7; the test keeps the index below inside the module for
    // other callers.
    if (m_eventsLocked || row < 0 || row >= 8)
        return;
    const int index = m_outputRestart[row]->currentIndex();
    if (index < 0)
        return;
    // The position in the list is the stored value itself: 0 off, 1 on, 2 as before. Module 5, row
    // 3 writes index 43.
    m_d.array_SwitchOutputRestart[m_d.CurrentSwitchModule * 8 + row] = std::int16_t(index);
    UpdateTabMarks();
    // The tab marks and the list rows are renewed because the module may just have gained its
    // first state or lost its last one. In the second case this can also clear the filter and
    // refill the list.
    MarkModuleList();
    focusModuleList();
    // The highlight comes last: when the module list receives the focus, eventFilter clears the
    // rows, and a highlight set earlier would be gone.
    HighlightSwitchOutputRow(row);
}

void Actmask_init::SetAllRestartStates(std::int16_t value)
{
    HighlightSwitchOutputRow(kNoSwitchRow);
    {
        // The guard ends with this block, before ShowSwitchModule takes guards of its own. The
        // value serves as the list index as well, so it has to lie between 0 and 2.
        const Locked locked(*this);
        setAllRestartStates(m_d, m_d.CurrentSwitchModule, value);
        for (QComboBox *restart : m_outputRestart)
            restart->setCurrentIndex(value);
    }
    UpdateTabMarks();
    // The page is filled once more from the data, so the rows show what was really stored.
    ShowSwitchModule();
    MarkModuleList();
    focusModuleList();
}

void Actmask_init::Combo5_Click()
{
    if (m_eventsLocked)
        return;
    // The module number is kept in a local, because MarkModuleList below can move
    // CurrentSwitchModule to another row.
    const int m = m_d.CurrentSwitchModule;
    const int index = m_switchTechnology->currentIndex();
    if (index < 0)
        return;
    // The code comes from the item data and the name from the entry text. Questions and refusals
    // are shown inside this call, which returns when they have been answered.
    const TechChangeOutcome outcome = changeSwitchModuleTechnology(
        m_d, m, m_switchTechnology->itemData(index).toInt(), m_switchTechnology->itemText(index));
    // Runs for every outcome. After a refusal or Cancel the data is unchanged, and this puts the
    // list back to the old technology; after a conversion it swaps the frames.
    ShowSwitchModule();
    // After Cancel the stored data is as before, so the list needs neither new marks nor a new
    // text.
    if (outcome == TechChangeOutcome::Cancelled) {
        focusModuleList();
        return;
    }
    MarkModuleList();
    focusModuleList();
    // ShowSwitchModule has set the list to the stored technology by now, so after a refusal column
    // 2 simply gets its old name again.
    if (QTreeWidgetItem *row = findRow(m_moduleList, PadToTwoDigits(std::int16_t(m))))
        row->setText(2, m_switchTechnology->currentText());
}

// ---- Row popups -------------------------------------------------------------

void Actmask_init::openPopup(QPushButton *button, QMenu *menu, int row, bool motor)
{
    // popup returns at once, and the menu handlers receive no row. The row and the button are
    // therefore left in CurrentSlot and m_popupButton for them.
    m_d.CurrentSlot = std::int16_t(row);
    if (motor)
        HighlightMotorChannelRow(row);
    else
        HighlightSwitchOutputRow(row);
    m_popupButton = button;
    menu->popup(QCursor::pos());
}

void Actmask_init::runOutputTest(const QString &window, int names)
{
    // The opener is empty for a window that has not registered; then no notice appears and no
    // names are copied.
    const qov::ui::WindowOpener open = qov::ui::registeredWindow(window);
    if (!open)
        return;
    BusyPointer busy;
    // mapTo gives the button's corner in window coordinates, and the notice is placed 20 up and
    // left of it. Before a popup has been opened there is no button, and the window's origin is
    // used.
    const QPoint button = m_popupButton ? m_popupButton->mapTo(this, QPoint(0, 0)) : QPoint();
    qov::ui::showConnectionNotice(m_connectionNotice, master::connectionNoticeText(m_d), button - QPoint(20, 20));
    qov::ui::hideConnectionNoticeWhenOpened(m_connectionNotice);
    // The names have to be in place before the test window opens. A switch module hands over eight
    // and a motor module its four channels.
    copyNamesForTest(m_d, m_d.CurrentSwitchModule, names);
    open(this);
    m_connectionNotice->hide();
}

void Actmask_init::mnuTestSwitch_Click() { runOutputTest(QStringLiteral("Ausgangssimulation_Switch"), 8); }
void Actmask_init::mnuTestMotorMk2_Click() { runOutputTest(QStringLiteral("Ausgangssimulation_Motor"), 4); }

void Actmask_init::showBackref()
{
    // Kind 1 goes with a switch output number: slot 3 of module 5 asks for item 43. Motor channels
    // use the same numbers, since channel c lies in place c of the module, so both menus can share
    // this method.
    m_d.BackrefPreselectKind = 1;
    m_d.BackrefPreselectItem = std::int16_t(m_d.CurrentSwitchModule * 8 + m_d.CurrentSlot);
    if (const qov::ui::WindowOpener open = qov::ui::registeredWindow(QStringLiteral("Backref")))
        open(this);
}

void Actmask_init::mnuBackrefSwitch_Click() { showBackref(); }
void Actmask_init::mnuBackrefMotorMk2_Click() { showBackref(); }

// ---- Decentral actuator page ------------------------------------------------

void Actmask_init::buildDezFrame()
{
    makeLabel(m_dezFrame, QString(), QStringLiteral("Ausgang"), QRect(16, 20, 70, 16));
    makeLabel(m_dezFrame, QString(), QStringLiteral("Ausgangsbezeichnung"), QRect(90, 20, 260, 16));
    makeLabel(m_dezFrame, QString(), QStringLiteral("Zustand bei Neustart"), QRect(360, 20, 150, 16));
    makeLabel(m_dezFrame, QString(), QStringLiteral("Eigenschaften"), QRect(720, 20, 150, 16));

    m_dezMarkerRows = std::make_unique<qov::ui::MarkerRows>(
        m_d, markingmode::Switched, false,
        qov::ui::MarkerRows::Hooks{[this](int row) {
                                       m_d.CurrentSlot = std::int16_t(row);
                                       HighlightDecentralOutputRow(row);
                                   },
                                   [this] { HighlightDecentralOutputRow(kNoDezRow); },
                                   [this](int row, Colour colour, const QString &tag) {
                                       // The marker goes to the actuator selected at this moment.
                                       // With -1 no actuator is chosen, and the marker is dropped.
                                       const int n = dezNumber();
                                       if (n >= 0)
                                           setDezMarker(m_d, dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton,
                                                        n, row, colour, tag);
                                   }});
    for (int i = 0; i < 2; ++i) {
        // The second row lies 100 lower, at 144. That leaves room for the relay box under the
        // restart list and for the property box with its two buttons, which is 80 high.
        const int y = 44 + 100 * i;
        auto name = [i](const char *base) { return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(i); };
        m_dezLabels[i] = makeLabel(m_dezFrame, name("Label9"), QString(), QRect(16, y + 4, 70, 16));
        m_dezNames[i] = new QLineEdit(m_dezFrame);
        m_dezNames[i]->setObjectName(name("Text36"));
        m_dezNames[i]->setGeometry(90, y, 260, 24);
        m_dezNames[i]->installEventFilter(this);
        // These handlers carry the channel, 0 or 1, and find the actuator themselves through
        // dezNumber, so the connections hold for every row of both lists.
        connect(m_dezNames[i], &QLineEdit::textChanged, this, [this, i] { Text36_Change(i); });
        m_dezRestart[i] = new QComboBox(m_dezFrame);
        m_dezRestart[i]->setObjectName(name("Combo11"));
        m_dezRestart[i]->setGeometry(360, y, 150, 24);
        m_dezRestart[i]->installEventFilter(this);
        connect(m_dezRestart[i], &QComboBox::activated, this, [this, i] { Combo11_Click(i); });
        m_dezMarkers[i] = new qov::ui::MarkerField(m_dezFrame);
        m_dezMarkers[i]->setObjectName(name("Text44"));
        m_dezMarkers[i]->setGeometry(520, y, 150, 24);
        connect(m_dezMarkers[i], &qov::ui::MarkerField::pressed, this,
                [this, i](Qt::MouseButton b, Qt::KeyboardModifiers k) { m_dezMarkerRows->press(this, i, b, k); });
        m_dezMore[i] = makeButton(m_dezFrame, name("Command26"), QStringLiteral("..."), QRect(680, y, 33, 24));
        connect(m_dezMore[i], &QPushButton::clicked, this, [this, i] { Command26_Click(i); });
        m_dezRelay[i] = new QCheckBox(QStringLiteral("Relais-Stromabsenkung"), m_dezFrame);
        m_dezRelay[i]->setObjectName(name("Check1"));
        m_dezRelay[i]->setGeometry(360, y + 32, 200, 17);
        connect(m_dezRelay[i], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
        m_dezProperties[i] = new QGroupBox(m_dezFrame);
        m_dezProperties[i]->setObjectName(name("FrameDezProperties"));
        m_dezProperties[i]->setGeometry(720, y - 12, 150, 80);
        // The motor frame connects them.
        makeButton(m_dezProperties[i], name("Command11"), QStringLiteral("Bearbeiten ..."), QRect(8, 20, 134, 24));
        makeButton(m_dezProperties[i], name("Command13"), QStringLiteral("Kopieren"), QRect(8, 48, 134, 24));
    }
    m_dezMarkerRows->setFields({m_dezMarkers.begin(), m_dezMarkers.end()});
    // The name continues the numbering of the two copy buttons Command13_0 and Command13_1.
    m_dezClipboard = makeButton(m_dezFrame, QStringLiteral("Command13_2"),
                                QStringLiteral("Zwischenablage ist leer"), QRect(680, 246, 190, 25));
    auto *infoAll = makeButton(m_dezFrame, QStringLiteral("Command33"), QStringLiteral("Info alle ..."),
                               QRect(520, 246, 150, 25));
    connect(infoAll, &QPushButton::clicked, this, [this] { m_dezMarkerRows->markAll(this); });

    connect(m_dezLocation, &QLineEdit::textChanged, this, [this] { TextStandortSchaltaktorDez_Change(); });
    connect(m_dezTechnology, &QComboBox::activated, this, [this] { Combo12_Click(); });

    m_dezMenu = new QMenu(this);
    m_dezMenu->setObjectName(QStringLiteral("mnuTA"));
    m_dezMenu->setToolTipsVisible(true);
    QAction *test = m_dezMenu->addAction(QStringLiteral("Ausgänge testen"));
    test->setObjectName(QStringLiteral("mnuTestTA"));
    QAction *backref = m_dezMenu->addAction(QStringLiteral("Verknüpfungen anzeigen"));
    backref->setObjectName(QStringLiteral("mnuBackrefTA"));
    connect(test, &QAction::triggered, this, [this] { mnuTestTA_Click(); });
    connect(backref, &QAction::triggered, this, [this] { mnuBackrefTA_Click(); });
    // The test entry is not checked in this way, because its window depends on the actuator;
    // mnuTestTA_Click learns its name from prepareSingleTest and looks it up then.
    backref->setEnabled(entryAvailable(backref, QStringLiteral("Backref")));

    // The links a technology change would delete, shown over the window
    // while the question is open.
    m_linkReport = new QPlainTextEdit(this);
    // The report lies on the window itself and not in a frame, so DeleteDecentralOutputLinks
    // raises it above the page when it is needed.
    m_linkReport->setObjectName(QStringLiteral("Text38"));
    m_linkReport->setReadOnly(true);
    m_linkReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_linkReport->setGeometry(8, 8, 900, 560);
    m_linkReport->hide();
}

// A null list counts as no bus coupler. Callers that need an actuator test dezNumber as well,
// which gives -1 in that case.
bool Actmask_init::dezIsBusCoupler() const { return m_activeList && m_activeList == m_busCouplerList; }

int Actmask_init::dezNumber() const
{
    // The result is -1 without an active list, without a current row, for a current row that is
    // not selected, and for a text that is no number. While a list is being refilled it has no
    // current row, so handlers that ask here first store nothing.
    QTreeWidgetItem *item = m_activeList ? m_activeList->currentItem() : nullptr;
    if (!item || !item->isSelected())
        return -1;
    bool ok = false;
    const int n = item->text(0).toInt(&ok);
    return ok ? n : -1;
}

bool Actmask_init::dezFocus(QObject *watched)
{
    // Works for both kinds of actuator, since they share the two rows. The return value true tells
    // eventFilter that the control was found here and no other page needs to be searched.
    for (int i = 0; i < 2; ++i) {
        if (watched == m_dezNames[i] || watched == m_dezRestart[i]) {
            m_d.CurrentSlot = std::int16_t(i);
            HighlightDecentralOutputRow(i);
            return true;
        }
    }
    return false;
}

void Actmask_init::ShowDecentralActuator()
{
    showLocationAndTechnology(page::SwitchDez);
    const int n = dezNumber();
    // Without an actuator the whole frame goes away instead of showing the values of the last one;
    // the next valid choice brings it back.
    if (n < 0) {
        m_dezFrame->hide();
        return;
    }
    m_dezFrame->show();
    const DezKind kind = dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton;
    const bool bus = kind == DezKind::BusCoupler;
    // The location can be edited for bus couplers alone. TextStandortSchaltaktorDez_Change checks
    // the same condition, so both places have to be changed together.
    m_dezLocation->setReadOnly(!bus);
    qov::ui::paintField(m_dezLocation, bus ? QColor(255, 255, 255) : QApplication::palette().color(QPalette::Button));
    const int code = GetLeadingCode(dezTechnologyText(m_d, kind, n));
    m_dezFrame->setTitle(qov::ui::literalCaption(dezCaption(m_d, kind, n)));
    // Called ahead of the guard below, because showDezRows takes guards of its own and the end of
    // one of them would lift an outer lock.
    showDezRows(code);
    {
        const Locked locked(*this);
        m_dezLocation->setText(dezLocation(m_d, kind, n));
        // The list is emptied first and then set by code. findData gives -1 for a code that is not
        // in the list, which leaves it empty.
        m_dezTechnology->setCurrentIndex(-1);
        m_dezTechnology->setCurrentIndex(m_dezTechnology->findData(code));
    }
    m_d.PictureIndex = std::int16_t(dezPictureIndex(code));
}

// The rows of the shown actuator by its technology; a code that is no
// decentral technology leaves only the caption.
void Actmask_init::showDezRows(int code)
{
    // ShowDecentralActuator calls this after it has made sure that an actuator is selected, so n
    // is not negative here.
    const int n = dezNumber();
    const DezKind kind = dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton;
    const DezLayout layout = dezLayout(code);
    m_dezClipboard->setVisible(layout.valid && code != 40);
    for (int c = 0; c < 2; ++c) {
        // The seven controls of a row are first shown or hidden together; further down the
        // property box and the relay box are corrected by whether the channel drives a motor. In
        // the reverse order this line would undo that choice.
        for (QWidget *w : std::initializer_list<QWidget *>{m_dezLabels[c], m_dezNames[c], m_dezRestart[c],
                                                             m_dezMarkers[c], m_dezMore[c], m_dezRelay[c],
                                                             m_dezProperties[c]})
            w->setVisible(layout.valid);
        if (!layout.valid)
            continue;
        const bool motor = layout.motor[size_t(c)];
        m_dezLabels[c]->setText(dezOutputLabel(kind, n, code, c));
        m_dezProperties[c]->setVisible(motor);
        m_dezProperties[c]->setTitle(qov::ui::literalCaption(dezDriveType(m_d, kind, n, c)));
        // Setting the name and the relay box runs their handlers, which store what was just read.
        // dezNumber gives the same n there, so nothing moves to another actuator.
        m_dezNames[c]->setText(dezOutputName(m_d, kind, n, c));
        m_dezMarkers[c]->showMarker(dezOutputColour(m_d, kind, n, c), dezOutputTag(m_d, kind, n, c));
        m_dezRelay[c]->setChecked(dezRelayReduction(m_d, kind, n, c));
        m_dezRelay[c]->setToolTip(relayReductionTooltip(code));
        m_dezRelay[c]->setVisible(!motor);
        const Locked locked(*this);
        m_dezRestart[c]->clear();
        if (motor) {
            m_dezRestart[c]->addItem(motorRestartEntry());
            // As on the switch page, showing a motor channel stores the one state it can have.
            setDezOutputRestart(m_d, kind, n, c, 0);
            m_dezRestart[c]->setCurrentIndex(0);
            m_dezRestart[c]->setToolTip(QStringLiteral("Aktion des Motors bei einem Neustart des Masters bestimmen"));
        } else {
            m_dezRestart[c]->addItems(switchRestartEntries());
            const int restart = dezOutputRestart(m_d, kind, n, c);
            // A value outside 0 to 2 shows no entry and remains stored until the user picks one.
            m_dezRestart[c]->setCurrentIndex(restart >= 0 && restart <= 2 ? restart : -1);
            m_dezRestart[c]->setToolTip(QStringLiteral("Zustand dieses Ausgangs bei einem Neustart des Masters bestimmen"));
        }
    }
}

void Actmask_init::HighlightDecentralOutputRow(int row)
{
    for (QLineEdit *name : m_dezNames)
        qov::ui::paintField(name, windowBackground());
    // Decentral actuators have two rows; kNoDezRow is 2 and so leaves both without a highlight.
    if (row >= 0 && row < 2)
        qov::ui::paintField(m_dezNames[row], kYellow);
}

void Actmask_init::Text36_Change(int channel)
{
    // The lock is not asked here. Storing during a fill repeats the value just read, and without a
    // selected actuator nothing is stored.
    const int n = dezNumber();
    if (n >= 0)
        setDezOutputName(m_d, dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton, n, channel,
                         m_dezNames[channel]->text());
}

void Actmask_init::Combo11_Click(int channel)
{
    const int n = dezNumber();
    const int index = m_dezRestart[channel]->currentIndex();
    // Unlike the names, a restart state is not stored during a fill, and an empty list field has
    // no value to store.
    if (m_eventsLocked || n < 0 || index < 0)
        return;
    // The position in the list is the stored value. For a motor channel the list has one entry, so
    // a choice there stores 0 again.
    setDezOutputRestart(m_d, dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton, n, channel,
                        std::int16_t(index));
    UpdateTabMarks();
    // The chosen channel alone decides the row's look until the lists are
    // marked again by both channels.
    const Colour greyText = toColour(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    if (QTreeWidgetItem *item = m_activeList->currentItem())
        qov::ui::SetListItemStyle(*item, index != 0 ? rgbColour(0, 0, 0) : greyText, index != 0);
    m_activeList->viewport()->update();
    HighlightDecentralOutputRow(channel);
}

void Actmask_init::Check1_Click(int channel)
{
    const int n = dezNumber();
    if (n >= 0)
        setDezRelayReduction(m_d, dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton, n, channel,
                             m_dezRelay[channel]->isChecked());
}

void Actmask_init::TextStandortSchaltaktorDez_Change()
{
    const int n = dezNumber();
    // A push-button actuator has a read-only location, so its text is not written. The bus
    // coupler's number is also its index in the location table of the switch modules.
    if (m_eventsLocked || n < 0 || !dezIsBusCoupler())
        return;
    m_d.array_SwitchModuleLocation[n] = m_dezLocation->text();
    // Column 1 is changed in place, so the list keeps its selection, on which the next typed
    // character depends through dezNumber.
    if (QTreeWidgetItem *item = m_activeList->currentItem())
        item->setText(1, m_dezLocation->text());
    m_dezFrame->setTitle(qov::ui::literalCaption(dezCaption(m_d, DezKind::BusCoupler, n)));
}

void Actmask_init::Command26_Click(int channel)
{
    // The slot holds the channel here, 0 or 1. The menu runs after this method has returned and
    // takes slot and button from the members.
    m_d.CurrentSlot = std::int16_t(channel);
    HighlightDecentralOutputRow(channel);
    m_popupButton = m_dezMore[channel];
    m_dezMenu->popup(QCursor::pos());
}

void Actmask_init::showConnectionNoticeAt(QPushButton *button)
{
    // The notice is placed 20 above and left of the row's button, measured in this window; without
    // a button the window's origin serves.
    const QPoint at = button ? button->mapTo(this, QPoint(0, 0)) : QPoint();
    qov::ui::showConnectionNotice(m_connectionNotice, master::connectionNoticeText(m_d), at - QPoint(20, 20));
}

void Actmask_init::mnuTestTA_Click()
{
    const int n = dezNumber();
    if (n < 0)
        return;
    const DezKind kind = dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton;
    BusyPointer busy;
    // CurrentSlot is shared with pages that have four or eight rows, so it is brought into 0 to 1
    // before it picks a button.
    showConnectionNoticeAt(m_dezMore[std::clamp<int>(m_d.CurrentSlot, 0, 1)]);
    qov::ui::hideConnectionNoticeWhenOpened(m_connectionNotice);
    const int code = GetLeadingCode(dezTechnologyText(m_d, kind, n));
    // The two kinds leave their number in different places: a bus coupler is addressed as a switch
    // module, a push-button actuator by its address.
    if (kind == DezKind::BusCoupler)
        m_d.CurrentSwitchModule = std::int16_t(n);
    else
        m_d.SelectedActuatorAddress = std::int16_t(n);
    // Two things can be lacking: a request for this actuator and channel, or the registration of
    // the window it names. In both cases nothing opens and the notice is taken away below.
    if (const auto request = prepareSingleTest(m_d, n, kind == DezKind::BusCoupler, code, m_d.CurrentSlot, true)) {
        if (const qov::ui::WindowOpener open = qov::ui::registeredWindow(request->window))
            open(this);
    }
    m_connectionNotice->hide();
}

void Actmask_init::mnuBackrefTA_Click()
{
    const int n = dezNumber();
    if (n < 0)
        return;
    const DezKind kind = dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton;
    // Kind 8 goes with a decentral output. The prefix tells the two kinds of actuator apart, so it
    // has to be set together with the index.
    m_d.BackrefPreselectKind = 8;
    m_d.BackrefDezPrefix = dezPrefix(kind);
    m_d.BackrefPreselectItem = std::int16_t(dezOutputIndex(kind, n, m_d.CurrentSlot));
    if (const qov::ui::WindowOpener open = qov::ui::registeredWindow(QStringLiteral("Backref")))
        open(this);
}

void Actmask_init::Combo12_Click()
{
    const int index = m_dezTechnology->currentIndex();
    const int n = dezNumber();
    // Nothing happens without a chosen entry, during a fill, or when no actuator is selected.
    if (index < 0 || m_eventsLocked || n < 0)
        return;
    const DezKind kind = dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton;
    const int oldCode = GetLeadingCode(dezTechnologyText(m_d, kind, n));
    const int newCode = m_dezTechnology->itemData(index).toInt();
    const QList<int> affected = affectedDezOutputs(oldCode, newCode);
    // A change that affects no output goes ahead without a question. Otherwise the links of those
    // outputs have to be deleted first; if the user declines, nothing has been stored and the list
    // returns to the old code.
    if (!affected.isEmpty() && !DeleteDecentralOutputLinks(affected)) {
        const Locked locked(*this);
        m_dezTechnology->setCurrentIndex(m_dezTechnology->findData(oldCode));
        return;
    }
    const QString name = m_dezTechnology->itemText(index);
    setDezTechnology(m_d, kind, n, newCode, name);
    // The page is filled from the new technology, as the number of motor and relay rows can differ
    // from before.
    ShowDecentralActuator();
    MarkModuleList();
    // The row is asked for again here instead of being kept from above, because MarkModuleList can
    // refill the lists and delete the earlier item.
    if (QTreeWidgetItem *item = m_activeList->currentItem())
        item->setText(2, name);
    // The focus returns to the list the actuator came from, which can be either of the two. When
    // load has disabled both, it stays in the page.
    if (m_activeList->isEnabled() && m_activeList->isVisible())
        m_activeList->setFocus();
}

bool Actmask_init::DeleteDecentralOutputLinks(const QList<int> &outputs)
{
    const int n = dezNumber();
    const DezKind kind = dezIsBusCoupler() ? DezKind::BusCoupler : DezKind::PushButton;
    // The report has to be collected before the question and well before the deletion, after which
    // the links could no longer be listed.
    const QString report = dezLinkReport(m_d, kind, n, outputs);
    m_linkReport->move(8, 8);
    m_linkReport->setAutoFillBackground(true);
    QPalette p = m_linkReport->palette();
    p.setColor(QPalette::Base, QColor(255, 192, 192));
    m_linkReport->setPalette(p);
    m_linkReport->setPlainText(report);
    m_linkReport->show();
    m_linkReport->raise();
    platform::desktop().setClipboardText(QString());
    // The report is on the clipboard before the question appears, so it is there whichever answer
    // is given.
    platform::desktop().setClipboardText(report);
    // The call returns with the answer, so the report stays visible exactly as long as the
    // question is open.
    const platform::MsgAnswer answer = platform::prompts().message(dezTechnologyQuestion());
    p.setColor(QPalette::Base, windowBackground());
    m_linkReport->setPalette(p);
    m_linkReport->hide();
    // An answer other than Yes keeps the links, and the false makes Combo12_Click restore its
    // list.
    if (answer != platform::MsgAnswer::Yes)
        return false;
    deleteDezOutputLinks(m_d, kind, n, outputs);
    return true;
}

// ---- Dimmer page --------------------------------------------------------------

namespace {
QSpinBox *makeSpinner(QWidget *parent, const QString &name, int minimum, int maximum, const QRect &geometry)
{
    auto *spinner = new QSpinBox(parent);
    spinner->setObjectName(name);
    // A new spin box stands at 0, and setRange moves it into the range if necessary.
    // buildDimmerFrame connects the change handlers after this, so that move is not taken for an
    // edit.
    spinner->setRange(minimum, maximum);
    spinner->setGeometry(geometry);
    return spinner;
}
}  // namespace

void Actmask_init::buildDimmerFrame()
{
    // The channel rows lie level with the rows of the side frames, which
    // start below the side tabs.
    auto *head = makeLabel(m_dimmerFrame, QString(), QStringLiteral("Ausgang"), QRect(16, 96, 60, 16));
    head->setToolTip(QStringLiteral("Adresse und Klemme"));
    makeLabel(m_dimmerFrame, QString(), QStringLiteral("Ausgangsbezeichnung"), QRect(80, 96, 250, 16));
    m_dimMarkerRows = std::make_unique<qov::ui::MarkerRows>(
        m_d, markingmode::Dimmed, true,
        qov::ui::MarkerRows::Hooks{[this](int row) {
                                       m_d.CurrentSlot = std::int16_t(row);
                                       HighlightDimmerChannelRow(row);
                                   },
                                   [this] { HighlightDimmerChannelRow(kNoDimmerRow); },
                                   [this](int row, Colour colour, const QString &tag) {
                                       // A dimmer module has four channels: row 2 of module 3 is
                                       // channel 14.
                                       const int n = m_d.CurrentDimmerModule * 4 + row;
                                       m_d.array_DimmerOutputColour[n] = colour;
                                       m_d.array_DimmerOutputTag[n] = tag;
                                   }});

    // The strip is a child of the window, because it lies above the two side frames and not inside
    // the page frame; TabStrip1_Click therefore has to show and hide it.
    m_dimTabs = new QTabBar(this);
    m_dimTabs->setObjectName(QStringLiteral("TabStrip2"));
    m_dimTabs->setGeometry(840, 176, 320, 25);
    m_dimTabs->setExpanding(false);
    m_dimTabs->addTab(QStringLiteral("Helligkeit"));
    m_dimTabs->addTab(QStringLiteral("Erweiterte Eigenschaften"));
    m_dimTabs->hide();
    // Connected after both tabs have been added, since adding the first one makes it current and
    // would already call the handler.
    connect(m_dimTabs, &QTabBar::currentChanged, this, [this] { TabStrip2_Click(); });

    m_restartLevelFrame = new QGroupBox(this);
    m_restartLevelFrame->setObjectName(QStringLiteral("FrameRestartLevel"));
    m_restartLevelFrame->setGeometry(840, 200, 465, 390);
    m_restartLevelFrame->hide();
    makeLabel(m_restartLevelFrame, QString(), QStringLiteral("Helligkeit bei Neustart in %"), QRect(8, 20, 300, 16));

    m_daliFrame = new QGroupBox(QStringLiteral("Im Moment nur von DALI-Broadcast unterstützt (ab Firmware 4.31)"), this);
    m_daliFrame->setObjectName(QStringLiteral("FrameDali"));
    // The same rectangle as the restart level frame: TabStrip2_Click shows one of the two and
    // hides the other.
    m_daliFrame->setGeometry(840, 200, 465, 390);
    m_daliFrame->hide();
    const QStringList daliHeads = {QStringLiteral("Limit unten"), QStringLiteral("Limit oben"),
                                   QStringLiteral("Betriebsart"), QStringLiteral("Dimmkurve"),
                                   QStringLiteral("Dimmspeed"), QStringLiteral("Standard")};
    // Each column is as wide as its control or the longest word of its
    // heading; a heading wider than its column takes a second line.
    const int daliWidths[] = {60, 60, 90, 82, 56, 33};
    const QFontMetrics metrics = m_daliFrame->fontMetrics();
    std::array<int, 6> daliX{};
    std::array<int, 6> columnWidth{};
    // The columns follow each other with a gap of 6. If no word is wider than its control, they
    // start at 8, 74, 140, 236, 324 and 386 and the last one ends at 419, inside the width of 465.
    // The controls below use the same start positions but keep their own widths.
    for (int h = 0, x = 8; h < daliHeads.size(); ++h) {
        int widestWord = 0;
        for (const QString &word : daliHeads[h].split(QLatin1Char(' ')))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word) + 2);
        daliX[std::size_t(h)] = x;
        columnWidth[std::size_t(h)] = std::max(daliWidths[h], widestWord);
        x += columnWidth[std::size_t(h)] + 6;
    }
    // Headings have two lines and are aligned to the bottom, ending at 42, just above the first
    // row at 44; one-line headings therefore stand next to their column too.
    const int headHeight = 2 * metrics.lineSpacing();
    for (int h = 0; h < daliHeads.size(); ++h) {
        QLabel *head = makeLabel(m_daliFrame, QString(), daliHeads[h],
                                 QRect(daliX[std::size_t(h)], 42 - headHeight, columnWidth[std::size_t(h)], headHeight));
        head->setWordWrap(true);
        head->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }

    for (int i = 0; i < 4; ++i) {
        const int y = 44 + 40 * i;
        // The side frames start at 200 and the page frame at 128, so 72 is added: the first row is
        // at 44 in the one and at 116 in the other, which is 244 in the window for both.
        const int rowY = y + 72;  // the same height in the page frame
        auto name = [i](const char *base) { return QString::fromLatin1(base) + QLatin1Char('_') + QString::number(i); };
        m_dimLabels[i] = makeLabel(m_dimmerFrame, name("Label_dimmer"), QString(), QRect(16, rowY + 4, 60, 16));
        m_dimNames[i] = new QLineEdit(m_dimmerFrame);
        m_dimNames[i]->setObjectName(name("ausgangsbez_dimmer"));
        m_dimNames[i]->setGeometry(80, rowY, 250, 24);
        m_dimNames[i]->installEventFilter(this);
        connect(m_dimNames[i], &QLineEdit::textChanged, this, [this, i] { ausgangsbez_dimmer_Change(i); });
        m_dimMarkers[i] = new qov::ui::MarkerField(m_dimmerFrame);
        m_dimMarkers[i]->setObjectName(name("Text45"));
        m_dimMarkers[i]->setGeometry(336, rowY, 64, 24);
        connect(m_dimMarkers[i], &qov::ui::MarkerField::pressed, this,
                [this, i](Qt::MouseButton b, Qt::KeyboardModifiers k) { m_dimMarkerRows->press(this, i, b, k); });

        m_dimSliders[i] = new QSlider(Qt::Horizontal, m_restartLevelFrame);
        m_dimSliders[i]->setObjectName(name("Slider1"));
        // The slider covers 0 to 100 percent. Stored levels can lie outside that range, which
        // setDimmerSlider and ApplyRestartSlider deal with.
        m_dimSliders[i]->setRange(0, 100);
        m_dimSliders[i]->setSingleStep(1);
        m_dimSliders[i]->setPageStep(5);
        m_dimSliders[i]->setGeometry(8, y, 250, 24);
        m_dimSliders[i]->setToolTip(QStringLiteral("Einstellung: Aus / Wunschhelligkeit bei Neustart"));
        m_dimSliders[i]->installEventFilter(this);
        // This connection serves moves by the user. setDimmerSlider blocks the signal, so code
        // that sets a slider calls ApplyRestartSlider itself.
        connect(m_dimSliders[i], &QSlider::valueChanged, this, [this, i] { ApplyRestartSlider(i); });
        m_dimLevelBoxes[i] = new QLineEdit(m_restartLevelFrame);
        m_dimLevelBoxes[i]->setObjectName(name("TextSlider"));
        // The box only displays the level; its text, width and colour come from
        // ApplyRestartSlider.
        m_dimLevelBoxes[i]->setReadOnly(true);
        m_dimLevelBoxes[i]->setToolTip(QStringLiteral("Keine Eingabe möglich"));
        m_dimLevelBoxes[i]->setGeometry(266, y, 41, 24);
        m_dimMore[i] = makeButton(m_restartLevelFrame, name("Command1"), QStringLiteral("..."), QRect(384, y, 33, 24));
        connect(m_dimMore[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

        m_dimLower[i] = makeSpinner(m_daliFrame, name("UpDown_minWert"), kLowerLimitMin, kLowerLimitMax,
                                    QRect(daliX[0], y, daliWidths[0], 24));
        m_dimUpper[i] = makeSpinner(m_daliFrame, name("UpDown_maxWert"), kUpperLimitMin, kUpperLimitMax,
                                    QRect(daliX[1], y, daliWidths[1], 24));
        m_dimModes[i] = new QComboBox(m_daliFrame);
        m_dimModes[i]->setObjectName(name("Combo3"));
        m_dimModes[i]->setGeometry(daliX[2], y, daliWidths[2], 24);
        m_dimModes[i]->installEventFilter(this);
        m_dimCurves[i] = new QComboBox(m_daliFrame);
        m_dimCurves[i]->setObjectName(name("Combo4"));
        m_dimCurves[i]->setGeometry(daliX[3], y, daliWidths[3], 24);
        m_dimCurves[i]->installEventFilter(this);
        m_dimSpeed[i] = makeSpinner(m_daliFrame, name("UpDown_dimSpeed"), kSpeedMin, kSpeedMax, QRect(daliX[4], y, daliWidths[4], 24));
        auto *standard = makeButton(m_daliFrame, name("Command10"), QStringLiteral("S"), QRect(daliX[5], y, daliWidths[5], 24));
        // The limits react to valueChanged, which also comes from setValue, so filling them needs
        // the lock. The two lists below use activated and are not affected by setCurrentIndex.
        connect(m_dimLower[i], &QSpinBox::valueChanged, this, [this, i] { UpDown_minWert_Change(i); });
        connect(m_dimUpper[i], &QSpinBox::valueChanged, this, [this, i] { UpDown_maxWert_Change(i); });
        connect(m_dimSpeed[i], &QSpinBox::valueChanged, this, [this, i] { UpDown_dimSpeed_Change(i); });
        connect(m_dimModes[i], &QComboBox::activated, this, [this, i] { Combo3_Click(i); });
        connect(m_dimCurves[i], &QComboBox::activated, this, [this, i] { Combo4_Click(i); });
        connect(standard, &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    }
    m_dimMarkerRows->setFields({m_dimMarkers.begin(), m_dimMarkers.end()});
    auto *infoAll = makeButton(m_dimmerFrame, QStringLiteral("Command34"), QStringLiteral("Info alle ..."),
                               QRect(300, 284, 100, 25));
    connect(infoAll, &QPushButton::clicked, this, [this] { m_dimMarkerRows->markAll(this); });

    makeLabel(m_restartLevelFrame, QString(), QStringLiteral("Schnelles Bearbeiten"), QRect(8, 214, 300, 16));
    const QStringList captions = {QStringLiteral("Ausschalten"), QStringLiteral("Einschalten"),
                                  QStringLiteral("Zustand wie vorher")};
    // Restart levels belonging to the captions: 0 switches off, 100 is full brightness, and 1 does
    // not mean one percent but stands for the former state, as in mnuDimmerWieVorher_Click.
    const int values[] = {0, 100, 1};
    for (int b = 0; b < 3; ++b) {
        auto *button = makeButton(m_restartLevelFrame, QStringLiteral("Command%1").arg(7 + b), captions[b],
                                  QRect(8 + 136 * b, 234, 128, 25));
        const int value = values[b];
        connect(button, &QPushButton::clicked, this, [this, value] { SetDimmerModuleRestart(value); });
    }

    connect(m_dimmerLocation, &QLineEdit::textChanged, this, [this] { Text12_Change(); });
    connect(m_dimmerTechnology, &QComboBox::activated, this, [this] { Combo2_Click(); });

    m_dimMenu = new QMenu(this);
    m_dimMenu->setObjectName(QStringLiteral("mnuDimmer"));
    m_dimMenu->setToolTipsVisible(true);
    // The handler comes in as a pointer to a member and is connected directly; the lambdas of the
    // other menus are not needed, as no row has to be passed.
    auto addEntry = [this](const QString &text, const QString &name, void (Actmask_init::*handler)()) {
        QAction *entry = m_dimMenu->addAction(text);
        entry->setObjectName(name);
        connect(entry, &QAction::triggered, this, handler);
        return entry;
    };
    addEntry(QStringLiteral("Dimmer «Aus»"), QStringLiteral("mnuDimmerAus"), &Actmask_init::mnuDimmerAus_Click);
    addEntry(QStringLiteral("Dimmer «Wie vorher»"), QStringLiteral("mnuDimmerWieVorher"),
             &Actmask_init::mnuDimmerWieVorher_Click);
    m_dimMenu->addSeparator();
    addEntry(QStringLiteral("Schiebereglerposition senden"), QStringLiteral("mnuSendDimmer"),
             &Actmask_init::mnuSendDimmer_Click);
    m_dimMenu->addSeparator();
    QAction *test = addEntry(QStringLiteral("Ausgänge testen"), QStringLiteral("mnuTestDimmer"),
                             &Actmask_init::mnuTestDimmer_Click);
    test->setEnabled(entryAvailable(test, QStringLiteral("Ausgangssimulation_Dim")));
    QAction *backref = addEntry(QStringLiteral("Verknüpfungen anzeigen"), QStringLiteral("mnuBackrefDimmer"),
                                &Actmask_init::mnuBackrefDimmer_Click);
    backref->setEnabled(entryAvailable(backref, QStringLiteral("Backref")));
}

void Actmask_init::buildNoticePanel()
{
    // The notice is a child of the window and covers the lists and pages in part, so it is raised
    // when shown. It does not block the window the way a message box would.
    m_notice = new QFrame(this);
    m_notice->setObjectName(QStringLiteral("FrameNotice"));
    m_notice->setGeometry(336, 88, 777, 497);
    m_notice->setAutoFillBackground(true);
    QPalette p = m_notice->palette();
    p.setColor(QPalette::Window, QColor(255, 192, 192));
    m_notice->setPalette(p);
    QLabel *heading = makeLabel(m_notice, QStringLiteral("LabelNoticeHeading"), QStringLiteral("Achtung!"),
                                QRect(16, 16, 400, 40));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(18);
    heading->setFont(bold);
    QLabel *text = makeLabel(m_notice, QStringLiteral("LabelNoticeText"),
                             QStringLiteral("Beim Ändern der Technologie wird in den \"Erweiterten Eigenschaften\" die "
                                            "Betriebsart\n\nzurückgesetzt. Deshalb bitte unbedingt überprüfen."),
                             QRect(16, 72, 705, 81));
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setWordWrap(true);
    auto *check = new QCheckBox(QStringLiteral("Diese Meldung nicht mehr anzeigen"), m_notice);
    check->setObjectName(QStringLiteral("Check2"));
    check->setGeometry(16, 168, 400, 17);
    // The check box is not kept in a member; Check2_Click finds it again by its object name, so
    // the name and the search have to stay equal.
    connect(check, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    auto *next = makeButton(m_notice, QStringLiteral("Command12"), QStringLiteral("Weiter ..."), QRect(632, 168, 73, 25));
    connect(next, &QPushButton::clicked, this, [this] { Command12_Click(); });
    m_notice->hide();
}

bool Actmask_init::dimmerFocus(QObject *watched)
{
    // The module's own fields belong to no channel, so they clear the highlight and leave the
    // current slot alone.
    if (watched == m_dimmerLocation || watched == m_dimmerTechnology) {
        HighlightDimmerChannelRow(kNoDimmerRow);
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        // The name, slider and the two list fields of a channel count as its row. The spin boxes
        // are not watched; their change handlers set the slot and the highlight instead.
        if (watched == m_dimNames[i] || watched == m_dimSliders[i] || watched == m_dimModes[i] ||
            watched == m_dimCurves[i]) {
            m_d.CurrentSlot = std::int16_t(i);
            HighlightDimmerChannelRow(i);
            return true;
        }
    }
    return false;
}

void Actmask_init::ShowDimmerModule()
{
    showLocationAndTechnology(page::DimmerReg);
    const int m = m_d.CurrentDimmerModule;
    // The fields lead straight into the channel tables, so a module number outside them is stopped
    // before the first access.
    if (m < 0 || m >= model::DimmerModules)
        return;
    for (int i = 0; i < 4; ++i) {
        const int n = m * 4 + i;
        m_dimLabels[i]->setText(QStringLiteral("d") + PadToTwoDigits(std::int16_t(m)) + QLatin1Char('-') +
                                QString::number(i));
        // The name field stores its text at once without asking for the lock. That writes the same
        // name to the same channel, as CurrentDimmerModule already is the module being shown.
        m_dimNames[i]->setText(m_d.array_DimmerOutputName[n]);
        m_dimMarkers[i]->showMarker(m_d.array_DimmerOutputColour[n], m_d.array_DimmerOutputTag[n]);
    }
    captionDimmerModule();
    const int code = dimmerTechnologyCode(m_d, m);
    m_d.PictureIndex = std::int16_t(dimmerPictureIndex(code));

    // From here to the end the handlers must stay quiet. Without the lock, setting a lower limit
    // would check it against the upper limit still shown for the former module, and could store a
    // corrected value for this one.
    const Locked locked(*this);
    for (int i = 0; i < 4; ++i) {
        m_dimSliders[i]->show();
        m_dimLevelBoxes[i]->show();
        setDimmerSlider(i, m_d.array_DimmerRestartLevel[m * 4 + i]);
        // With the lock set, this shows the stored level and stores nothing. It has to be called
        // because setDimmerSlider sends no signal.
        ApplyRestartSlider(i);
    }
    m_dimmerLocation->setText(m_d.array_DimmerModuleLocation[m]);
    const int entry = m_dimmerTechnology->findText(m_d.array_DimmerModuleTechnology[m].mid(2), Qt::MatchExactly);
    m_dimmerTechnology->setCurrentIndex(entry);
    // The choices for mode and curve depend on the listed technology, so the code is taken from
    // the entry that matched. If the name matches none, -1 is passed instead.
    const int listCode = entry >= 0 ? m_dimmerTechnology->itemData(entry).toInt() : -1;
    for (int i = 0; i < 4; ++i) {
        const int n = m * 4 + i;
        // The lists are emptied before the new choices are added, as they would otherwise grow
        // with each module shown.
        m_dimModes[i]->clear();
        m_dimCurves[i]->clear();
        m_dimLower[i]->setValue(dimmerLowerLimit(m_d, n));
        m_dimUpper[i]->setValue(dimmerUpperLimit(m_d, n));
        m_dimSpeed[i]->setValue(dimmerSpeed(m_d, n));
        m_dimModes[i]->addItems(dimmerModes(listCode));
        m_dimCurves[i]->addItems(dimmerCurves(listCode));
        // The clamp needs at least one entry, because its upper bound would be -1 for an empty
        // list. A stored mode past the end shows the last entry and stays stored as it is.
        if (m_dimModes[i]->count() > 0)
            m_dimModes[i]->setCurrentIndex(std::clamp<int>(m_d.array_iniDim_Betriebsart[n], 0, m_dimModes[i]->count() - 1));
        if (m_dimCurves[i]->count() > 0)
            m_dimCurves[i]->setCurrentIndex(
                std::clamp(int(leadingNumber(m_d.array_iniDim_Kurve[n])), 0, m_dimCurves[i]->count() - 1));
    }
}

// Shows a stored level on the slider; a level above 100 stands at the end
// without being stored there.
void Actmask_init::setDimmerSlider(int channel, int value)
{
    // The signal is blocked so that showing a value does not store it. A stored 120 puts the
    // slider at 100 while the 120 stays in the project.
    const QSignalBlocker block(m_dimSliders[channel]);
    m_dimSliders[channel]->setValue(std::clamp(value, 0, 100));
}

void Actmask_init::ApplyRestartSlider(int channel)
{
    // Module 3, channel 2 gives 14. A number outside the channel table ends here.
    const int n = m_d.CurrentDimmerModule * 4 + channel;
    if (n < 0 || n >= model::DimmerChannels)
        return;
    // While the page is being shown the box shows the stored level.
    const int level = m_eventsLocked ? m_d.array_DimmerRestartLevel[n] : m_dimSliders[channel]->value();
    QLineEdit *box = m_dimLevelBoxes[channel];
    box->setText(restartLevelText(level));
    box->resize(restartLevelBoxWidth(level), box->height());
    // The colour depends on both limits of the channel as they are stored, so a change of a limit
    // must be stored before this method is called.
    qov::ui::paintField(box, qov::ui::markerDisplayColour(restartLevelBoxColour(
                                 level, dimmerLowerLimit(m_d, n), dimmerUpperLimit(m_d, n))));
    // Up to here the method only displays. While the page is filled it must stop now: storing
    // would overwrite the level with itself at best, and the marking run below would start in the
    // middle of the fill.
    if (m_eventsLocked)
        return;
    m_d.array_DimmerRestartLevel[n] = std::int16_t(level);
    UpdateTabMarks();
    // A level can give the module its first state or take away its last, so the tab marks and the
    // row styles are renewed with each step of the slider.
    MarkModuleList();
}

void Actmask_init::HighlightDimmerChannelRow(int row)
{
    for (QLineEdit *name : m_dimNames)
        qov::ui::paintField(name, windowBackground());
    // Four channels per module; kNoDimmerRow is 4 and paints nothing after the reset.
    if (row >= 0 && row < 4)
        qov::ui::paintField(m_dimNames[row], kYellow);
}

void Actmask_init::ausgangsbez_dimmer_Change(int channel)
{
    // Stored without a check of the lock; ShowDimmerModule relies on CurrentDimmerModule being set
    // before it fills the names.
    m_d.array_DimmerOutputName[m_d.CurrentDimmerModule * 4 + channel] = m_dimNames[channel]->text();
}

void Actmask_init::captionDimmerModule()
{
    const int m = m_d.CurrentDimmerModule;
    // Built in the same form as switchModuleCaption, with d in front of the number, and renewed
    // with each change of the location text.
    m_dimmerFrame->setTitle(qov::ui::literalCaption(QStringLiteral("Baugruppe d") + PadToTwoDigits(std::int16_t(m)) +
                                                    QStringLiteral(", Standort: ") + m_d.array_DimmerModuleLocation[m]));
}

void Actmask_init::Text12_Change()
{
    if (m_eventsLocked)
        return;
    const int m = m_d.CurrentDimmerModule;
    m_d.array_DimmerModuleLocation[m] = m_dimmerLocation->text();
    // The row is changed in place, so the list is not rebuilt while the user types. If the filter
    // has hidden the module there is no row, and only the data and the caption change.
    if (QTreeWidgetItem *row = findRow(m_moduleList, PadToTwoDigits(std::int16_t(m))))
        row->setText(1, m_dimmerLocation->text());
    captionDimmerModule();
}

void Actmask_init::Combo2_Click()
{
    const int index = m_dimmerTechnology->currentIndex();
    if (m_eventsLocked || index < 0)
        return;
    // The notice does not wait for an answer: the technology is changed right below while it is
    // still on the screen.
    if (m_d.SuppressOutputNotice != 1) {
        m_notice->show();
        m_notice->raise();
    }
    const int m = m_d.CurrentDimmerModule;
    const QString name = m_dimmerTechnology->itemText(index);
    changeDimmerTechnology(m_d, m, m_dimmerTechnology->itemData(index).toInt(), name);
    // The row text is set before MarkModuleList, which may refill the list; the pointer is not
    // used after that.
    if (QTreeWidgetItem *row = findRow(m_moduleList, PadToTwoDigits(std::int16_t(m))))
        row->setText(2, name);
    MarkModuleList();
    // The choices for mode and curve belong to the technology, so the whole page is filled again
    // from the changed data.
    ShowDimmerModule();
    focusModuleList();
    HighlightDimmerChannelRow(kNoDimmerRow);
}

void Actmask_init::Command12_Click() { m_notice->hide(); }

void Actmask_init::Check2_Click()
{
    if (m_notice->findChild<QCheckBox *>(QStringLiteral("Check2"))->isChecked())
        m_d.SuppressOutputNotice = 1;
}

void Actmask_init::TabStrip2_Click()
{
    // Tab 1 holds the extended properties, the other position the brightness. TabStrip1_Click
    // calls this directly as well, after setting the side tab without a signal.
    const bool extended = m_dimTabs->currentIndex() == 1;
    m_daliFrame->setVisible(extended);
    m_restartLevelFrame->setVisible(!extended);
}

void Actmask_init::SetDimmerModuleRestart(int value)
{
    // The slider and the handler go in pairs, since the blocked slider sends nothing.
    // ApplyRestartSlider then takes the value from the slider and stores it for the channel.
    for (int i = 0; i < 4; ++i) {
        setDimmerSlider(i, value);
        ApplyRestartSlider(i);
    }
    UpdateTabMarks();
    // Fills the page again from the stored levels, so boxes and sliders agree with the project
    // after the four changes.
    ShowDimmerModule();
    MarkModuleList();
    HighlightDimmerChannelRow(kNoDimmerRow);
    focusModuleList();
}

void Actmask_init::Command1_Click(int channel)
{
    // The slot and button are kept for the menu handlers, which run later and receive no channel.
    m_d.CurrentSlot = std::int16_t(channel);
    HighlightDimmerChannelRow(channel);
    m_popupButton = m_dimMore[channel];
    m_dimMenu->popup(QCursor::pos());
}

void Actmask_init::mnuDimmerAus_Click()
{
    // The slot may come from a page with more rows, so it is limited to the four channels before
    // it is used as an index.
    const int c = std::clamp<int>(m_d.CurrentSlot, 0, 3);
    setDimmerSlider(c, 0);
    ApplyRestartSlider(c);
    focusModuleList();
}

void Actmask_init::mnuDimmerWieVorher_Click()
{
    const int c = std::clamp<int>(m_d.CurrentSlot, 0, 3);
    // Level 1 stands for the former state and not for one percent of brightness.
    setDimmerSlider(c, 1);
    ApplyRestartSlider(c);
    focusModuleList();
}

void Actmask_init::mnuSendDimmer_Click()
{
    const int c = std::clamp<int>(m_d.CurrentSlot, 0, 3);
    BusyPointer busy;
    showConnectionNoticeAt(m_dimMore[c]);
    // The slider position is what is sent, not the stored level. For positions without a value to
    // send dimmerSendValue gives none, and the notice just disappears again.
    if (const std::optional<QString> value = dimmerSendValue(m_dimSliders[c]->value()))
        master::SendDimmerValue(m_d, m_d.CurrentDimmerModule, c, c, *value);
    m_connectionNotice->hide();
}

void Actmask_init::mnuTestDimmer_Click()
{
    const qov::ui::WindowOpener open = qov::ui::registeredWindow(QStringLiteral("Ausgangssimulation_Dim"));
    BusyPointer busy;
    showConnectionNoticeAt(m_dimMore[std::clamp<int>(m_d.CurrentSlot, 0, 3)]);
    qov::ui::hideConnectionNoticeWhenOpened(m_connectionNotice);
    // The channel names of the module have to be ready before the test window opens.
    copyDimmerNamesForTest(m_d, m_d.CurrentDimmerModule);
    if (open)
        open(this);
    m_connectionNotice->hide();
}

void Actmask_init::mnuBackrefDimmer_Click()
{
    // Kind 2 goes with a dimmer channel number: slot 2 of module 3 asks for item 14.
    m_d.BackrefPreselectKind = 2;
    m_d.BackrefPreselectItem = std::int16_t(m_d.CurrentDimmerModule * 4 + m_d.CurrentSlot);
    if (const qov::ui::WindowOpener open = qov::ui::registeredWindow(QStringLiteral("Backref")))
        open(this);
}

void Actmask_init::UpDown_minWert_Change(int channel)
{
    // ShowDimmerModule and Command10_Click set the spin boxes under the lock, so a fill neither
    // moves the highlight nor stores a limit.
    if (m_eventsLocked)
        return;
    m_d.CurrentSlot = std::int16_t(channel);
    HighlightDimmerChannelRow(channel);
    const int value = m_dimLower[channel]->value();
    // The lower limit is checked against the upper one as it stands on the screen. If it is not
    // acceptable, the corrected value is set and that nested call stores it; this call must leave
    // without storing the rejected one.
    const int accepted = acceptedLowerLimit(value, m_dimUpper[channel]->value());
    if (accepted != value) {
        m_dimLower[channel]->setValue(accepted);  // runs this check again
        return;
    }
    m_d.array_iniDim_minWert[m_d.CurrentDimmerModule * 4 + channel] = QString::number(value);
    // Called after the limit is stored, because the colour of the level box is worked out from the
    // stored limits.
    ApplyRestartSlider(channel);
}

void Actmask_init::UpDown_maxWert_Change(int channel)
{
    if (m_eventsLocked)
        return;
    m_d.CurrentSlot = std::int16_t(channel);
    HighlightDimmerChannelRow(channel);
    const int value = m_dimUpper[channel]->value();
    const int accepted = acceptedUpperLimit(value, m_dimLower[channel]->value());
    // The nested call caused by setValue stores the accepted limit, so the rejected one goes no
    // further than this block.
    if (accepted != value) {
        m_dimUpper[channel]->setValue(accepted);
        return;
    }
    m_d.array_iniDim_maxWert[m_d.CurrentDimmerModule * 4 + channel] = QString::number(value);
    ApplyRestartSlider(channel);
}

void Actmask_init::UpDown_dimSpeed_Change(int channel)
{
    if (m_eventsLocked)
        return;
    m_d.CurrentSlot = std::int16_t(channel);
    HighlightDimmerChannelRow(channel);
    // The speed has no partner to be checked against, so the range of the spin box is its only
    // bound.
    m_d.array_iniDim_dimSpeed[m_d.CurrentDimmerModule * 4 + channel] = QString::number(m_dimSpeed[channel]->value());
}

void Actmask_init::Combo3_Click(int channel)
{
    const int index = m_dimModes[channel]->currentIndex();
    if (m_eventsLocked || index < 0)
        return;
    // The mode is stored as a number, its position in the list of the current technology, while
    // the curve in Combo4_Click is stored as text.
    m_d.array_iniDim_Betriebsart[m_d.CurrentDimmerModule * 4 + channel] = std::int16_t(index);
}

void Actmask_init::Combo4_Click(int channel)
{
    const int index = m_dimCurves[channel]->currentIndex();
    if (m_eventsLocked || index < 0)
        return;
    // ShowDimmerModule reads this text back with leadingNumber to find the entry again.
    m_d.array_iniDim_Kurve[m_d.CurrentDimmerModule * 4 + channel] = QString::number(index);
}

void Actmask_init::Command10_Click(int channel)
{
    m_d.CurrentSlot = std::int16_t(channel);
    HighlightDimmerChannelRow(channel);
    // This call does the storing. The lines below bring the controls into line with it.
    resetDimmerChannel(m_d, m_d.CurrentDimmerModule * 4 + channel);
    // Under the lock the three spin boxes can be set in any order without being checked against
    // each other, and nothing is stored from them.
    const Locked locked(*this);
    // An empty list has no entry 0, so -1 is set for a technology without choices.
    m_dimModes[channel]->setCurrentIndex(m_dimModes[channel]->count() > 0 ? 0 : -1);
    m_dimCurves[channel]->setCurrentIndex(m_dimCurves[channel]->count() > 0 ? 0 : -1);
    m_dimLower[channel]->setValue(2);
    m_dimUpper[channel]->setValue(100);
    m_dimSpeed[channel]->setValue(1);
    // Still under the lock, this shows the stored restart level again and colours its box by the
    // limits that have just been reset.
    ApplyRestartSlider(channel);
}

// ---- Photo viewer and closing -----------------------------------------------

void Actmask_init::Command14_Click()
{
    // The module that carries the MSA feedback has a picture of its own, index 0, which replaces
    // the one chosen by technology.
    if (m_d.CurrentSwitchModule == m_d.MsaFeedbackModule)
        m_d.PictureIndex = 0;
    if (const qov::ui::WindowOpener open = qov::ui::registeredWindow(QStringLiteral("Fotos")))
        open(this);
}

void Actmask_init::Command5_Click()
{
    // The pages have used the shared picture index for their own photos, so the value saved for
    // the caller is put back before the dialog ends.
    m_d.PictureIndex = m_d.SavedPictureIndex;
    accept();
}

void showOutputSetup(QWidget *owner, ProjectData &data)
{
    // The window lives on the stack and ends with this call, so data must outlast only the call.
    // When load fails it has already told the user why, and the window is not run at all.
    Actmask_init window(data, owner);
    if (window.load())
        window.exec();
}

}  // namespace qov::outputs::ui
