/*
 * Runs the input window: a building tree on the left, the chosen combination with its 16 slots,
 * the key panel, the device palette and the combination dialog. The project's arrays hold the data
 * and CurrentCombination says which part of them is shown. Tree edits are made by free functions
 * that report what changed; the window then rebuilds the tree, selects the node again and redraws.
 * The constructor must build the controls before formLoad() sets their first state, and done()
 * writes the combinations back to the store on leaving.
 */
#include "inputs/ui/einmask8.h"

#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/fotos.h"
#include "core/ui/hilfefenster.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "inputs/areatreeedit.h"
#include "inputs/appproperties.h"
#include "inputs/combinationshapes.h"
#include "inputs/inputwindowsteps.h"
#include "inputs/ui/deviceoptionspanel.h"
#include "inputs/ui/frame11.h"
#include "inputs/ui/inputwindowhooks.h"
#include "inputs/ui/inputwindowpictures.h"
#include "inputs/ui/frame16.h"
#include "inputs/ui/keycommands.h"
#include "inputs/ui/keyledrows.h"
#include "inputs/ui/keypanel.h"
#include "inputs/ui/keypanelpictures.h"
#include "inputs/ui/slotcommands.h"
#include "platform/prompts.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

namespace qov::inputs::ui {

// The static object is made on the first call and shared by all callers, so a hook set through
// this reference holds for the whole program run.
InputWindowHooks &inputWindowHooks()
{
    static InputWindowHooks hooks;
    return hooks;
}

namespace {

constexpr int kTwipsPerPixel = 15;
// The remainder is dropped: the window width 22491 becomes 1499 pixels.
int px(int twips) { return twips / kTwipsPerPixel; }
constexpr int kTop = 24;  // below the menu bar

// Each tree item carries two texts: its key, by which a node is found again after a rebuild, and
// its tag, from which the node kind and the combination index are read.
constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;

const QColor kLightGreen(192, 255, 192);
const QColor kLightRed(255, 192, 192);
const QColor kLightGrey(224, 224, 224);

// Returns the widget it was given, so creating, naming and storing fit in one expression. The
// names matter, as findChild() looks several of these controls up by them.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    // Both roles are set because a line edit paints its field with Base while other widgets fill
    // themselves with Window.
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QFrame *markerFrame(QWidget *parent, const QString &name, const QColor &colour)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, colour);
    frame->setPalette(p);
    // A marker lies on top of a picture; being transparent for the mouse, it lets clicks and moves
    // through to the picture beneath.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->hide();
    return frame;
}

// The device types of the four palette pages.
QList<int> paletteTypes(int page)
{
    // The order in the list is the order of the pictures on the page. Over the four pages the
    // types 1 to 139 appear exactly once each, so a type leads to one page in markPaletteDevice().
    // A type added to two pages would be marked on both.
    QList<int> types;
    const auto range = [&](int first, int last) {
        for (int t = first; t <= last; ++t)
            types << t;
    };
    switch (page) {
    case 0:
        // The commas join separate calls that run from left to right. The 32 types of the first
        // range fill exactly the first two rows of 16.
        range(1, 32), range(36, 38), types << 45 << 65 << 66 << 73 << 74 << 79 << 80 << 96 << 97, range(123, 139);
        break;
    case 1:
        range(81, 89), range(98, 105), types << 118;
        break;
    case 2:
        types << 39 << 40 << 43 << 44 << 72 << 76, range(90, 92), types << 94 << 95, range(106, 117),
            range(119, 122);
        break;
    default:
        range(33, 35), types << 41 << 42, range(46, 64), range(67, 71), types << 75 << 77 << 78 << 93;
        break;
    }
    return types;
}

const QStringList kPageCaptions{QStringLiteral("Favoriten"), QStringLiteral("Zephyr (Funk)"),
                                QStringLiteral("Diverses aktuell"), QStringLiteral("Teile von früher")};
// One list for each page, in page order. The second page has no group labels, but its empty list
// must stay, since buildPalette() reads kGroupLabels[page] for all four.
const QList<QStringList> kGroupLabels{
    {QStringLiteral("Ohne LED, VALMERO Design --->"), QStringLiteral("Mit LED, VALMERO Design --->"),
     QStringLiteral("Mit LED, KORVA Design --->"), QStringLiteral("Verschiedene --->"), QStringLiteral("Flanken")},
    {},
    {QStringLiteral("Verschiedene --->"), QStringLiteral("JUNG Serie F40 und F50 --->"),
     QStringLiteral("Web-App-Kameras --->"), QStringLiteral("Ein 8 / Aus 8"), QStringLiteral("Dry Contact"),
     QStringLiteral("8x230 VAC")},
    {QStringLiteral("Normal"), QStringLiteral("Flanken")}};

}  // namespace

Einmask8::Einmask8(ProjectData &pd, QWidget *parent) : Einmask8(pd, GetFactory().DataStore(), parent) {}

Einmask8::Einmask8(ProjectData &pd, CDataStore &store, QWidget *parent) : QDialog(parent), m_pd(pd), m_store(store)
{
    setObjectName(QStringLiteral("Einmask8"));
    setWindowTitle(QStringLiteral("Eingänge"));
    // build() creates the controls that formLoad() then uses without testing them. SlotCommands
    // comes last because it needs the finished panel; until then CloseWindow() must not run, as it
    // asks m_slotCommands.
    build();
    formLoad();
    m_slotCommands = new SlotCommands(m_pd, *this, *m_panel);
}

Einmask8::~Einmask8()
{
    // An editor still open closes while the tree goes; nothing may reach
    // this window then.
    m_tree->itemDelegate()->disconnect(this);
    m_tree->disconnect(this);
    m_timer1->stop();
    // Deleted here, while the key panel it was built on still exists; the window's remaining
    // children go later, in the base class destructor.
    delete m_ledRows;
}

// ---- building the controls ---------------------------------------------------

void Einmask8::build()
{
    // The order follows the dependencies: the LED rows and the device options need the key panel,
    // Frame16 comes from the LED rows, and KeyCommands needs both the panel and Frame11. The key
    // panel gets this window as its host before the palette, Text14 and m_keys exist.
    buildMenus();
    buildTree();
    buildCombinationView();
    buildDeviceFrame();
    m_panel = new KeyPanel(m_pd, *this, this);
    m_ledRows = new KeyLedRows(m_pd, *m_panel, this);
    m_panel->move(700, kTop + 8);
    m_panel->setMinimumSize(m_panel->sizeHint());
    m_panel->resize(m_panel->sizeHint());
    // No pointer is kept because the object makes this window its QObject parent and is deleted
    // with it.
    new DeviceOptionsPanel(m_pd, *this, *m_panel);
    buildPalette();
    buildCombinationDialog();
    m_frame11 = new Frame11(m_pd, this);
    m_frame16 = m_ledRows->frame16();
    m_messages = named(new QPlainTextEdit(this), QStringLiteral("Text14"));
    m_messages->setReadOnly(true);
    m_close = named(new QPushButton(QStringLiteral("Schliessen"), this), QStringLiteral("Command5"));
    m_close->setGeometry(px(120), px(12300), 140, 28);
    connect(m_close, &QPushButton::clicked, this, &Einmask8::CloseWindow);
    m_help = named(new QPushButton(QStringLiteral("Hilfe"), this), QStringLiteral("Command7"));
    m_help->setGeometry(px(120) + 150, px(12300), 80, 28);
    connect(m_help, &QPushButton::clicked, this, [this] { qov::ui::showHelp(this, 8); });
    if (auto *photo = m_panel->findChild<QPushButton *>(QStringLiteral("Command28_0")))
        connect(photo, &QPushButton::clicked, this, [this] {
            // The slot arrays hold 16 entries per combination, so combination 2, slot 3 is entry 2
            // * 16 + 3 = 35.
            const int type = m_pd.array_TasterTyp[m_pd.CurrentCombination * 16 + m_pd.CurrentSlot];
            // The types 72, 76 and 94 have photo numbers of their own; another type passes -1.
            qov::ui::showFotos(this, type == 72 ? 9 : type == 76 ? 7 : type == 94 ? 12 : -1);
        });
    if (auto *compare = m_panel->findChild<QPushButton *>(QStringLiteral("Command28_1")))
        connect(compare, &QPushButton::clicked, this, [this] { qov::ui::showFotos(this, 16); });
    m_timer1 = named(new QTimer(this), QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &Einmask8::UpdateMenuState);
    m_keys = new KeyCommands(m_pd, *this, *m_panel, *m_frame11);
}

void Einmask8::buildMenus()
{
    m_menuBar = named(new QMenuBar(this), QStringLiteral("MenuBar"));
    m_menuBar->setGeometry(0, 0, px(22491), kTop - 2);
    m_mnuDaten = named(m_menuBar->addMenu(QStringLiteral("Daten")), QStringLiteral("mnuDaten"));
    auto *save = m_mnuDaten->addAction(QStringLiteral("Projekt speichern"), this, &Einmask8::Save);
    save->setObjectName(QStringLiteral("mnuSpeichern"));
    auto *saveAs = m_mnuDaten->addAction(QStringLiteral("Projekt speichern unter ..."), this, &Einmask8::SaveAs);
    saveAs->setObjectName(QStringLiteral("mnuSpeichernUnter"));
    auto *send = m_mnuDaten->addAction(QStringLiteral("Daten zum Master senden ..."), this, &Einmask8::Send);
    send->setObjectName(QStringLiteral("mnuSend1"));

    m_mnuTreeview1 = named(new QMenu(this), QStringLiteral("mnuTreeview1"));
    // Makes one entry of the tree's context menu. The slot is a template parameter, so each entry
    // can pass its own lambda; the name lets the entry be found later.
    const auto entry = [&](const QString &text, const QString &name, auto slot) {
        QAction *a = m_mnuTreeview1->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    // The lambdas ask selectedKey() when the entry is chosen, not when the menu is built, so they
    // act on the node selected by the right click.
    m_mnuBereichNeu = entry(QStringLiteral("Neuer Bereich"), QStringLiteral("mnuBereichNeu"),
                            [this] { NewAreaNode(selectedKey()); });
    m_mnuRaumNeu = entry(QStringLiteral("Neuer Raum"), QStringLiteral("mnuRaumNeu"), [this] { NewRoomNode(selectedKey()); });
    m_mnuKombinationNeu = entry(QStringLiteral("Neue Kombination"), QStringLiteral("mnuKombinationNeu"),
                                [this] { NewCombinationNode(selectedKey()); });
    m_mnuKombiChange = entry(QStringLiteral("Kombination ändern"), QStringLiteral("mnuKombiChange"),
                             [this] { OpenCombinationDialog(selectedKey()); });
    m_mnuUmbenennen = entry(QStringLiteral("Umbenennen"), QStringLiteral("mnuUmbenennen"), [this] { StartLabelEdit(); });
    m_mnuKombiLoeschen = entry(QStringLiteral("Löschen"), QStringLiteral("mnuKombiLoeschen"),
                               [this] { DeleteTreeNode(selectedKey()); });
    entry(QStringLiteral("Popup-Menu schliessen"), QStringLiteral("mnuPopupClose"), [] {});
}

void Einmask8::buildTree()
{
    const QStringList captions{QStringLiteral("Bereich"), QStringLiteral("Raum"), QStringLiteral("Kombination")};
    for (int i = 0; i < 3; ++i) {
        m_expandButtons[i] = named(new QPushButton(captions[i], this), QStringLiteral("Command42_%1").arg(i));
        m_expandButtons[i]->setGeometry(8 + i * 88, kTop + 4, 84, 26);
        connect(m_expandButtons[i], &QPushButton::clicked, this, [this, i] {
            m_labelEditActive = false;
            // The button number is the expansion level: 0 shows the areas alone, 1 the rooms too,
            // 2 the combinations as well.
            m_treeExpansionLevel = i;
            ApplyTreeExpansion();
            focusTree();
        });
    }
    m_tree = named(new QTreeWidget(this), QStringLiteral("TreeView1"));
    m_tree->setGeometry(8, kTop + 34, 260, px(12000) - kTop - 40);
    m_tree->setHeaderHidden(true);
    // With no edit triggers a click or key cannot open a label editor by itself; only
    // StartLabelEdit() does, and it notes key and old text first.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both objects are watched because mouse events arrive at the viewport while focus events
    // arrive at the tree itself.
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    // A selection by keyboard is a node click without a press before it.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current && !m_leftHeld)
            NodeClick(current);
    });
    // closeEditor comes after a confirmed and after a cancelled edit alike. The item is looked up
    // by its key, since a pointer kept from the start of the edit would dangle after a rebuild of
    // the tree.
    connect(m_tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { afterLabelEdit(nodeByKey(m_labelEditKey)); });
    // The label that follows the mouse is a child of the viewport, so it can be placed in the same
    // coordinates as the mouse events. It ignores the mouse, or the release would land on it
    // instead of the tree.
    m_dragLabel = named(new QLineEdit(m_tree->viewport()), QStringLiteral("Text10"));
    m_dragLabel->setReadOnly(true);
    m_dragLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragLabel->resize(160, 20);
    m_dragLabel->hide();
}

void Einmask8::buildCombinationView()
{
    m_frame3 = named(new QGroupBox(QStringLiteral("Kombination"), this), QStringLiteral("Frame3"));
    m_frame3->setGeometry(275, kTop + 4, 420, px(4500));
    m_frame23 = named(new QFrame(m_frame3), QStringLiteral("Frame23"));
    m_frame23->setGeometry(8, 20, px(3600) + 8, px(3600) + 8);
    m_frame23->setFrameShape(QFrame::StyledPanel);
    m_frame23->setMouseTracking(true);
    m_frame23->installEventFilter(this);
    // Slot number s is the index in m_slots and m_badges and the suffix of both names.
    // DrawSlotPicture() puts the badge in place later, relative to its picture.
    for (int s = 0; s < 16; ++s) {
        m_slots[s] = named(new QLabel(m_frame23), QStringLiteral("Image3_%1").arg(s));
        m_slots[s]->setGeometry(px(SlotLeftTwips(s)), px(SlotTopTwips(s)), px(kSlotPictureSize), px(kSlotPictureSize));
        m_slots[s]->setScaledContents(true);
        m_badges[s] = named(new QLabel(m_frame23), QStringLiteral("Image14_%1").arg(s));
        m_badges[s]->setPixmap(thermostatBadge());
        m_badges[s]->resize(14, 14);
    }
    m_shape1 = markerFrame(m_frame23, QStringLiteral("Shape1"), Qt::red);
    m_shape1->resize(px(kSlotPictureSize), px(kSlotPictureSize));

    m_frame7 = named(new QGroupBox(QStringLiteral("Kombination bearbeiten"), m_frame3), QStringLiteral("Frame7"));
    m_frame7->setGeometry(px(3600) + 24, 20, 150, 210);
    m_rename = named(new QPushButton(QStringLiteral("Umbenennen"), m_frame7), QStringLiteral("Command17"));
    m_deleteCombination = named(new QPushButton(QStringLiteral("Löschen"), m_frame7), QStringLiteral("Command13"));
    m_change = named(new QPushButton(QStringLiteral("Ändern"), m_frame7), QStringLiteral("Command6"));
    m_newCombination = named(new QPushButton(QStringLiteral("Neue Kombination"), m_frame7), QStringLiteral("Command9"));
    // The four buttons stand at 22, 52, 82 and 112, which leaves y at 142 and puts the shape
    // picture at 146.
    int y = 22;
    for (QPushButton *b : {m_rename, m_deleteCombination, m_change, m_newCombination}) {
        b->setGeometry(8, y, 134, 26);
        y += 30;
    }
    m_shapePicture = named(new QLabel(m_frame7), QStringLiteral("Image1"));
    m_shapePicture->setGeometry(8, y + 4, 49, 49);
    m_shapePicture->installEventFilter(this);
    m_shapeLabel = named(new QLabel(m_frame3), QStringLiteral("Label1"));
    m_shapeLabel->setGeometry(8, px(3600) + 32, 300, 20);
    m_messageSwitch = named(new QLabel(QStringLiteral("i"), m_frame3), QStringLiteral("Image12"));
    m_messageSwitch->setGeometry(px(3600) + 24, px(3600) + 32, 16, 16);
    m_messageSwitch->installEventFilter(this);

    // Wraps what the change, new and delete buttons have in common: reset the panel's selection,
    // mark the project as modified, then hand kind and key of the selected node to the action.
    // With no node selected the action is not called.
    const auto onSelectedNode = [this](auto action) {
        return [this, action] {
            m_panel->ResetKeyPanelSelection(-1);
            m_pd.ProjectModified = 1;
            if (!m_tree->currentItem())
                return;
            action(selectedKind(), selectedKey());
        };
    };
    connect(m_change, &QPushButton::clicked, this, onSelectedNode([this](const QString &kind, const QString &key) {
                if (kind == QLatin1String("Kombination"))
                    OpenCombinationDialog(key);
            }));
    connect(m_newCombination, &QPushButton::clicked, this,
            onSelectedNode([this](const QString &kind, const QString &key) {
                // The button makes a node of the same kind as the selected one: on a room it adds
                // a room. The context menu also allows the kind below.
                if (kind == QLatin1String("Bereich"))
                    NewAreaNode(key);
                else if (kind == QLatin1String("Raum"))
                    NewRoomNode(key);
                else if (kind == QLatin1String("Kombination"))
                    NewCombinationNode(key);
            }));
    connect(m_deleteCombination, &QPushButton::clicked, this,
            onSelectedNode([this](const QString &kind, const QString &key) {
                // Areas and rooms are not passed on; this button deletes nothing but combinations.
                if (kind == QLatin1String("Kombination"))
                    DeleteTreeNode(key);
            }));
    connect(m_rename, &QPushButton::clicked, this, [this] {
        m_panel->ResetKeyPanelSelection(0);
        m_pd.ProjectModified = 1;
        // The tree has to hold the focus before the editor opens inside it. The editor then takes
        // the focus from the tree, a case eventFilter() tells apart from a real loss.
        focusTree();
        StartLabelEdit();
    });
}

void Einmask8::buildDeviceFrame()
{
    m_frame2 = named(new QGroupBox(QStringLiteral("Apparat bearbeiten"), this), QStringLiteral("Frame2"));
    m_frame2->setGeometry(275, kTop + 8 + px(4500), 420, 190);
    // The position in this list is used elsewhere: entry 6, "Zephyr zuordnen", is shown and hidden
    // by setRadioFieldsVisible(), and entry 7 is hidden just below. Insert new buttons with that
    // in mind.
    const QList<QPair<QString, QString>> buttons{
        {QStringLiteral("Command18"), QStringLiteral("Apparat auswählen")},
        {QStringLiteral("Command11"), QStringLiteral("Ausschneiden")},
        {QStringLiteral("Command12"), QStringLiteral("Kopieren")},
        {QStringLiteral("Command4"), QStringLiteral("Zwischenablage einfügen")},
        {QStringLiteral("Command3"), QStringLiteral("Löschen")},
        {QStringLiteral("Command2"), QStringLiteral("Adresse auswählen")},
        {QStringLiteral("Command20"), QStringLiteral("Zephyr zuordnen")},
        {QStringLiteral("Image9"), QString()}};
    for (int i = 0; i < buttons.size(); ++i) {
        m_deviceButtons[i] = named(new QPushButton(buttons[i].second, m_frame2), buttons[i].first);
        // Two columns: button 5 falls into column 1 and row 2, which is x 208 and y 80.
        m_deviceButtons[i]->setGeometry(8 + (i % 2) * 200, 20 + (i / 2) * 30, 195, 26);
    }
    m_deviceButtons[7]->hide();
    const auto box = [&](const QString &name, int x, int y) {
        auto *e = named(new QLineEdit(m_frame2), name);
        e->setGeometry(x, y, 140, 22);
        e->setReadOnly(true);
        return e;
    };
    m_text4 = box(QStringLiteral("Text4"), 8, 142);
    m_text5 = box(QStringLiteral("Text5"), 158, 142);
    // The radio row: each field behind its label.
    const auto radioField = [&](const QString &labelName, const QString &caption, const QString &name, int x,
                                int width) {
        auto *label = named(new QLabel(caption, m_frame2), labelName);
        label->move(x, 169);
        // The label must take its final size here, because the field's position is computed from
        // the label's width.
        label->adjustSize();
        QLineEdit *field = box(name, x + label->width() + 4, 166);
        field->setFixedWidth(width);
        m_radioLabels.append(label);
        return field;
    };
    m_text8 = radioField(QStringLiteral("Label21"), QStringLiteral("Zephyr-ID"), QStringLiteral("Text8"), 8, 80);
    m_text9 = radioField(QStringLiteral("Label22"), QStringLiteral("Zephyr-Empfänger"), QStringLiteral("Text9"),
                         m_text8->geometry().right() + 8, 0);
    // The field was made with width 0 and now takes what is left of the row, ending 8 pixels
    // before the frame's right edge.
    m_text9->setFixedWidth(m_frame2->width() - 8 - m_text9->x());
    m_typeLabel = named(new QLabel(this), QStringLiteral("Label3"));
    m_typeLabel->setGeometry(275, kTop + 8 + px(4500) + 195, 400, 20);
}

void Einmask8::buildPalette()
{
    m_tabStrip = named(new QTabBar(this), QStringLiteral("TabStrip1"));
    for (const QString &caption : kPageCaptions)
        m_tabStrip->addTab(caption);
    m_tabStrip->setGeometry(px(7380), kTop + px(5220) - 26, 600, 26);
    // Connected only after the tabs are in: adding the first tab makes it current and emits
    // currentChanged, and ShowPalettePage() would then use pages that do not exist yet.
    connect(m_tabStrip, &QTabBar::currentChanged, this, &Einmask8::ShowPalettePage);
    const QStringList frames{QStringLiteral("Frame4"), QStringLiteral("Frame9"), QStringLiteral("Frame21"),
                             QStringLiteral("Frame22")};
    const QStringList hovers{QStringLiteral("Shape2"), QStringLiteral("Shape8"), QStringLiteral("Shape9"),
                             QStringLiteral("Shape10")};
    const QStringList markers{QStringLiteral("Shape3"), QStringLiteral("Shape4"), QStringLiteral("Shape6"),
                              QStringLiteral("Shape7")};
    for (int page = 0; page < 4; ++page) {
        QFrame *f = named(new QFrame(this), frames[page]);
        m_pages[page] = f;
        f->setGeometry(px(7200), kTop + px(5220), px(14800), px(7000));
        f->setFrameShape(QFrame::StyledPanel);
        f->setAutoFillBackground(true);
        f->setMouseTracking(true);
        f->installEventFilter(this);
        int x = 8;
        for (const QString &label : kGroupLabels[page]) {
            auto *l = new QLabel(label, f);
            l->move(x, 4);
            x += l->sizeHint().width() + 16;
        }
        const QList<int> types = paletteTypes(page);
        for (int i = 0; i < types.size(); ++i) {
            auto *picture = named(new QLabel(f), QStringLiteral("Image4_%1").arg(types[i]));
            // Sixteen pictures to a row, 60 pixels apart: picture 17 is the second of the second
            // row, at x 68 and y 84.
            picture->setGeometry(8 + (i % 16) * 60, 24 + (i / 16) * 60, px(kSlotPictureSize), px(kSlotPictureSize));
            picture->setScaledContents(true);
            picture->setPixmap(KeyPanelPictures::small(types[i]));
            // The tool tip is the part of the tag before the separator "@01#"; a tag without the
            // separator is shown whole.
            picture->setToolTip(KeyPanelPictures::tag(types[i]).section(QStringLiteral("@01#"), 0, 0));
            picture->setMouseTracking(true);
            picture->installEventFilter(this);
        }
        m_hoverFrames[page] = markerFrame(f, hovers[page], Qt::blue);
        m_typeMarkers[page] = markerFrame(f, markers[page], Qt::red);
        auto *close = named(new QPushButton(QStringLiteral("Schliessen"), f), QStringLiteral("Command8_%1").arg(page));
        close->setGeometry(f->width() - 110, f->height() - 34, 100, 26);
        // ClosePalette() brings back the tree and the frames first; then the key panel shows the
        // current slot again.
        connect(close, &QPushButton::clicked, this, [this] {
            ClosePalette();
            m_panel->ShowDeviceKeyPanel(m_pd.CurrentSlot);
        });
    }
}

void Einmask8::buildCombinationDialog()
{
    m_frame5 = named(new QGroupBox(this), QStringLiteral("Frame5"));
    m_frame5->setGeometry(px(7200), kTop + px(5020), px(14800), px(7200));
    m_frame5->setAutoFillBackground(true);
    m_frame5->setMouseTracking(true);
    m_frame5->installEventFilter(this);
    const auto field = [&](const QString &name, const QString &label, int y, bool readOnly) {
        auto *l = new QLabel(label, m_frame5);
        l->move(12, y + 3);
        auto *e = named(new QLineEdit(m_frame5), name);
        e->setGeometry(110, y, 300, 22);
        e->setReadOnly(readOnly);
        return e;
    };
    m_text21 = field(QStringLiteral("Text21"), QStringLiteral("Bereich"), 12, true);
    m_text31 = field(QStringLiteral("Text31"), QStringLiteral("Raum"), 40, true);
    m_text41 = field(QStringLiteral("Text41"), QStringLiteral("Kombination"), 68, false);
    // The shape numbers in display order. The numbers 0 to 16 must each appear once, because each
    // entry creates the label m_shapes[k] that formLoad(), ChooseShape() and eventFilter() use
    // without a test for null.
    const QList<QPair<QString, QList<int>>> groups{{QStringLiteral(" Waagrecht"), {9, 10, 11, 12, 13, 14}},
                                                   {QStringLiteral(" Quadratisch"), {0, 4, 7, 15}},
                                                   {QStringLiteral(" Senkrecht"), {1, 2, 3, 5, 6, 8}},
                                                   {QStringLiteral(" Diverse"), {16}}};
    int y = 104;
    for (const auto &[caption, shapes] : groups) {
        auto *l = new QLabel(caption, m_frame5);
        l->move(12, y + 18);
        for (int i = 0; i < shapes.size(); ++i) {
            const int k = shapes[i];
            m_shapes[k] = named(new QLabel(m_frame5), QStringLiteral("Image6_%1").arg(k));
            m_shapes[k]->setGeometry(110 + i * 64, y, 49, 49);
            m_shapes[k]->setMouseTracking(true);
            m_shapes[k]->installEventFilter(this);
        }
        y += 60;
    }
    auto *note = new QLabel(QStringLiteral("Diverse (z. B. Web-Kameras, Fernbedienungen, Ein 08 x 230 VAC usw.)"),
                            m_frame5);
    // After four groups y is 344, so y - 42 = 302 puts the note on the caption line of the last
    // group, to the right of its single picture.
    note->move(110 + 70, y - 42);
    m_shape5 = markerFrame(m_frame5, QStringLiteral("Shape5"), Qt::red);
    m_shape11 = markerFrame(m_frame5, QStringLiteral("Shape11"), Qt::blue);
    auto *ok = named(new QPushButton(QStringLiteral("OK"), m_frame5), QStringLiteral("Command1"));
    ok->setGeometry(110, y + 8, 100, 28);
    connect(ok, &QPushButton::clicked, this, &Einmask8::ConfirmCombinationDialog);
    auto *cancel = named(new QPushButton(QStringLiteral("Abbrechen"), m_frame5), QStringLiteral("Command14"));
    cancel->setGeometry(220, y + 8, 100, 28);
    connect(cancel, &QPushButton::clicked, this, &Einmask8::CancelCombinationDialog);
}

// ---- start and end ------------------------------------------------------------

void Einmask8::formLoad()
{
    InputWindowHooks &hooks = inputWindowHooks();
    // Level 2 opens the tree fully; RebuildBuildingTree() applies it further down.
    m_treeExpansionLevel = 2;
    if (auto *photo = m_panel->findChild<QPushButton *>(QStringLiteral("Command28_0")))
        photo->hide();
    m_shape1->hide();
    m_shape1->move(px(120), px(120));
    for (QWidget *w : std::initializer_list<QWidget *>{m_pages[0], m_pages[1], m_pages[2], m_pages[3], m_frame5})
        w->hide();
    m_frame5->setTitle(QString());
    m_messages->clear();
    m_messages->hide();
    // Run before the tree and the panels show anything, so empty invert fields are already filled
    // when they are first read for display.
    FillEmptyInvertFields(m_pd);
    FillEmptyAppInvertFields(m_pd);
    // The form's width leaves the key panel's right column of key texts
    // outside the window; widen it so every text box can be reached.
    resize(std::max(px(22491), m_panel->geometry().right() + px(120)), px(13000));
    // Shown at the window's top left for a report or the key test's log: a
    // quarter of the window, as the references of a built-in actuator take.
    m_messages->resize(width() / 2, height() / 2);
    m_frame11->hide();
    m_frame11->move(px(5350), px(370));
    hooks.SetPropertiesCancelButton();
    hooks.FillAppFeedbackList();
    m_frame16->hide();
    m_pd.CurrentCombination = 0;
    m_firstFreeCombination = 0;
    // No test for null: Frame1 and Frame15 must exist in the key panel under these names.
    m_panel->findChild<QFrame *>(QStringLiteral("Frame1"))->hide();
    m_panel->findChild<QFrame *>(QStringLiteral("Frame15"))->hide();
    m_frame2->hide();
    m_tabStrip->hide();
    m_frame3->setTitle(QStringLiteral("Kombination"));
    for (int s = 0; s < 16; ++s) {
        m_slots[s]->hide();
        m_slots[s]->setToolTip(QStringLiteral("Doppelklick oder rechte Maustaste verwenden"));
        m_badges[s]->hide();
        // A disabled badge cannot take part in mouse handling of its own; it only marks the slot.
        m_badges[s]->setEnabled(false);
    }
    for (QLineEdit *e : {m_text21, m_text31, m_text4, m_text5, m_text8, m_text9})
        setBackground(e, kLightGrey);
    for (const char *name : {"Command3", "Command4", "Command11", "Command12"})
        if (auto *b = findChild<QPushButton *>(QLatin1String(name)))
            b->setEnabled(false);
    m_change->setEnabled(false);
    m_deleteCombination->setEnabled(false);
    for (int k = 0; k < kShapeCount; ++k) {
        m_shapes[k]->setPixmap(shapePicture(k));
        // The tag counts from 1 while the shape numbers count from 0: shape 4 carries the tag 5.
        m_shapes[k]->setProperty("Tag", k + 1);
        m_shapes[k]->setToolTip(ShapeName(k));
    }
    // Taken before the installer can change anything, so the snapshot holds the state at opening.
    TakeRadioSnapshot(m_pd);
    hooks.FillLedFeedbackLists();
    // The unplaced combinations must be known before the tree is built, because
    // RebuildBuildingTree() passes them to BuildTreeNodes().
    const QList<int> unplaced = FindUnplacedCombinations(m_pd, m_store);
    m_unplaced = QSet<int>(unplaced.begin(), unplaced.end());
    ReportUnplacedCombinations(m_pd, unplaced);
    RebuildBuildingTree();
    // The rebuild selects the first top-level node with signals blocked, so no click handler sets
    // the commands; this call puts them in the state for an area.
    EnableCommandsForNodeKind(QStringLiteral("Bereich"));
    // UpdateMenuState() polls what is open about three times a second, so no code that opens or
    // closes a frame has to tell the menu.
    m_timer1->setInterval(300);
    m_timer1->start();
}

void Einmask8::CloseWindow()
{
    // If the question is answered against closing, the window stays. Otherwise close() leads
    // through QDialog::closeEvent() to reject() and so to done(), where the leaving steps are
    // made.
    if (!m_slotCommands->ConfirmClose())
        return;
    close();
}

void Einmask8::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
}

void Einmask8::keyPressEvent(QKeyEvent *event)
{
    // Plain Escape is taken from QDialog, which would reject the dialog at once and skip
    // ConfirmClose(). Other keys, and Escape with a modifier, go on to the base class.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    // An open Frame11 gets Escape first, so one press does not close both the frame and the
    // window.
    if (m_frame11 && m_frame11->isVisible())
        m_frame11->EscapePressed();
    else
        CloseWindow();
}

void Einmask8::done(int result)
{
    // The flag lets the leaving steps run once even if done() is entered again. The held key is
    // released and the timer stopped first, so neither works on a window that is closing.
    if (!m_closeStepsDone) {
        m_closeStepsDone = true;
        m_keys->releaseHeldKey();
        m_timer1->stop();
        RefreshBeforeLeaving(m_pd);
        try {
            RebuildStoreCombinations(m_pd, m_store);
        } catch (const std::exception &e) {
            // A failed rebuild is reported, and the window closes all the same.
            reportError(e);
        }
    }
    QDialog::done(result);
}

void Einmask8::reportError(const std::exception &error)
{
    // A QovError is logged as it is; another exception is wrapped in one, with BadArgument as its
    // number and its own text as the message.
    if (const auto *qe = dynamic_cast<const QovError *>(&error))
        GetLogger().ShowAndLogError(1, *qe);
    else
        GetLogger().ShowAndLogError(1, QovError(errnum::BadArgument, QStringLiteral("Einmask8"),
                                                QString::fromLocal8Bit(error.what())));
}

// ---- tree ------------------------------------------------------------------------

void Einmask8::RebuildBuildingTree()
{
    // An empty building gets its first area before anything is drawn. After a change afterEdit()
    // calls this method again; with a child under the root area that call passes this branch and
    // builds the tree.
    if (m_store.RootArea() && m_store.RootArea()->Children().Count() == 0) {
        try {
            afterEdit(qov::inputs::CreateFirstArea(m_pd, m_store), false);
        } catch (const std::exception &e) {
            reportError(e);
        }
        return;
    }
    m_firstFreeCombination = FindFirstFreeCombination(m_pd);
    // Clearing and refilling change the current item, and each change would otherwise run
    // NodeClick() on a half-built tree.
    const QSignalBlocker blocker(m_tree);
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const TreeNode &node : BuildTreeNodes(m_pd, m_unplaced)) {
        // The parent is found only if it was inserted earlier, so the list has to name parents
        // before their children. A node whose parent key is unknown becomes a top-level node.
        QTreeWidgetItem *parent = byKey.value(node.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, node.text);
        item->setData(0, KeyRole, node.key);
        item->setData(0, TagRole, node.tag);
        item->setIcon(0, treeIcon(node.image));
        // Items need this flag, or editItem() in StartLabelEdit() would open no editor.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (node.kind == NodeKind::Area) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
            item->setBackground(0, QColor(Qt::yellow));
        }
        byKey.insert(node.key, item);
    }
    ApplyTreeExpansion();
    // After a rebuild no combination counts as shown. Callers that want one select its node and
    // show the frames again.
    showCombinationFrames(false);
    m_tree->setUpdatesEnabled(true);
}

void Einmask8::ApplyTreeExpansion()
{
    const QSignalBlocker blocker(m_tree);
    m_tree->collapseAll();
    // Level 1 opens just the areas, so their rooms are seen but stay collapsed; level 0 leaves
    // everything collapsed, and another level opens all.
    if (m_treeExpansionLevel == 1) {
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            m_tree->topLevelItem(i)->setExpanded(true);
    } else if (m_treeExpansionLevel != 0) {
        m_tree->expandAll();
    }
    // The selection always moves to the first area here, so a caller that wants to keep its node
    // must call selectNodeByKey() afterwards.
    if (m_tree->topLevelItemCount())
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    m_tree->show();
}

QTreeWidgetItem *Einmask8::nodeByKey(const QString &key) const
{
    // An empty key never matches. afterLabelEdit() depends on this, as it clears m_labelEditKey
    // once an edit is dealt with.
    if (key.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, KeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

void Einmask8::selectNodeByKey(const QString &key)
{
    if (QTreeWidgetItem *item = nodeByKey(key)) {
        // Selecting by code must not count as a click; with signals on, NodeClick() would run and
        // could select another combination.
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(item);
    }
}

QString Einmask8::selectedKey() const
{
    return m_tree->currentItem() ? m_tree->currentItem()->data(0, KeyRole).toString() : QString();
}

QString Einmask8::selectedKind() const
{
    // Gives the German kind name, such as "Kombination", which the buttons and
    // EnableCommandsForNodeKind() compare. With no current item the text is empty and matches no
    // kind.
    return m_tree->currentItem() ? NodeKindName(NodeKindFromTag(m_tree->currentItem()->data(0, TagRole).toString()))
                                 : QString();
}

void Einmask8::focusTree()
{
    if (m_tree->isEnabled())
        m_tree->setFocus();
}

bool Einmask8::IsTreeDropAllowed(const QString &sourceKey, const QString &targetKey)
{
    if (sourceKey.isEmpty() || targetKey.isEmpty())
        return false;
    const bool allowed = qov::inputs::IsTreeDropAllowed(sourceKey, targetKey);
    // Besides answering, this colours the drag label and sets the cursor, so each caller has to
    // put the cursor back when the drag is over.
    setBackground(m_dragLabel, allowed ? kLightGreen : kLightRed);
    m_tree->viewport()->setCursor(allowed ? Qt::ArrowCursor : Qt::ForbiddenCursor);
    return allowed;
}

void Einmask8::treeMousePress(QMouseEvent *event)
{
    m_panel->EnableDeviceOptions();
    QTreeWidgetItem *item = m_tree->itemAt(event->position().toPoint());
    if (!item) {
        m_dragLabel->hide();
        return;
    }
    {
        const QSignalBlocker blocker(m_tree);
        // Selected with signals blocked, because the click is handled on release, in NodeClick().
        m_tree->setCurrentItem(item);
    }
    m_dragSourceKey = item->data(0, KeyRole).toString();
    // Tells NodeClick() that the source key comes from this press and must not be replaced by the
    // key of the node under the mouse at release.
    m_dragStarted = true;
    const QString tag = item->data(0, TagRole).toString();
    EnableCommandsForNodeKind(NodeKindName(NodeKindFromTag(tag)));
    const bool combination = NodeKindFromTag(tag) == NodeKind::Combination;
    if (event->button() == Qt::RightButton) {
        // The right button selects the combination before the menu opens, so the entries work on
        // it. m_leftHeld stays false, so the release that follows does nothing.
        if (combination)
            SelectCombination(FindCombinationByCode(m_pd, m_dragSourceKey));
        m_mnuTreeview1->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (combination)
        SelectCombination(FindCombinationByCode(m_pd, m_dragSourceKey));
    m_leftHeld = true;
    m_dragLabel->setText(QLatin1Char('"') + item->text(0) + QLatin1Char('"'));
    setBackground(m_dragLabel, kLightGreen);
}

void Einmask8::treeMouseMove(QMouseEvent *event)
{
    if (!m_leftHeld)
        return;
    QTreeWidgetItem *item = m_tree->itemAt(event->position().toPoint());
    if (!item) {
        m_dragLabel->hide();
        return;
    }
    {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(item);
    }
    const QPoint at = event->position().toPoint();
    // The label hangs 40 pixels right of the mouse and 26 below it, which keeps the target node
    // readable.
    m_dragLabel->move(at.x() + px(600), at.y() + px(400));
    m_dragLabel->show();
    m_dragLabel->raise();
    m_dragTargetKey = item->data(0, KeyRole).toString();
    // Called for its side effects: the colour of the label and the shape of the cursor show
    // whether a drop here is allowed.
    IsTreeDropAllowed(m_dragSourceKey, m_dragTargetKey);
}

void Einmask8::treeMouseRelease(QMouseEvent *event)
{
    m_dragLabel->hide();
    m_tree->viewport()->setCursor(Qt::ArrowCursor);
    // The flag is cleared before NodeClick() runs; a release without a left press on a node is
    // ignored.
    const bool wasHeld = m_leftHeld;
    m_leftHeld = false;
    if (!wasHeld)
        return;
    // The click or drag ends on the node under the mouse.
    if (QTreeWidgetItem *item = m_tree->itemAt(event->position().toPoint()))
        NodeClick(item);
}

void Einmask8::NodeClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    m_labelEditActive = false;
    {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(item);
    }
    m_dragTargetKey = item->data(0, KeyRole).toString();
    const QString tag = item->data(0, TagRole).toString();
    m_dragLabel->hide();
    // Without a press, as with the arrow keys, source and target are the same node. That makes the
    // step below a selection and not a move.
    if (!m_dragStarted)
        m_dragSourceKey = m_dragTargetKey;
    m_dragStarted = false;
    EnableCommandsForNodeKind(NodeKindName(NodeKindFromTag(tag)));
    try {
        // A click is treated as a drop of a node on itself or on another one. TreeDropActionFor()
        // turns the two keys into an action: select a combination, do nothing, or change the tree.
        if (IsTreeDropAllowed(m_dragSourceKey, m_dragTargetKey)) {
            const DropAction action = TreeDropActionFor(m_dragSourceKey, m_dragTargetKey);
            if (action == DropAction::SelectCombination) {
                SelectCombination(CombinationIndexFromTag(tag));
            } else if (action != DropAction::Nothing) {
                if (action == DropAction::MoveCombination)
                    m_panel->EnableDeviceOptions();
                const TreeEditResult r = ApplyTreeDrop(m_pd, m_store, action, m_dragSourceKey, m_dragTargetKey);
                if (r.changed) {
                    // The rebuild deletes the old items, so from here on neither item nor another
                    // saved pointer may be used; the node is found again by r.selectKey.
                    RebuildBuildingTree();
                    selectNodeByKey(r.selectKey);
                    if (r.combination >= 0) {
                        EnableCommandsForNodeKind(QStringLiteral("Kombination"));
                        SelectCombination(r.combination);
                    } else {
                        EnableCommandsForNodeKind(selectedKind());
                    }
                    focusTree();
                }
            }
        }
        m_tree->viewport()->setCursor(Qt::ArrowCursor);
        // Runs after plain selections too, not only after a move.
        SetAllBuiltInActuatorLocations(m_pd);
    } catch (const QovError &e) {
        reportError(e);
    }
}

void Einmask8::EnableCommandsForNodeKind(const QString &kind)
{
    const bool area = kind == QLatin1String("Bereich");
    const bool room = kind == QLatin1String("Raum");
    const bool combination = kind == QLatin1String("Kombination");
    // An unknown or empty kind leaves all commands as they were.
    if (!area && !room && !combination)
        return;
    // A new node can be made beside its own kind or one level below the selected one: a room needs
    // an area or a room, a combination needs a room or a combination.
    m_mnuBereichNeu->setEnabled(area);
    m_mnuRaumNeu->setEnabled(area || room);
    m_mnuKombinationNeu->setEnabled(room || combination);
    m_mnuKombiChange->setEnabled(combination);
    m_mnuKombiLoeschen->setEnabled(combination);
    m_newCombination->setEnabled(true);
    m_change->setEnabled(combination);
    m_deleteCombination->setEnabled(combination);
    showCombinationFrames(combination);
    m_frame2->setVisible(combination);
    m_frame7->setVisible(combination);
    // The title and shape name of the last combination would otherwise stay while an area or a
    // room is selected.
    if (!combination) {
        m_frame3->setTitle(QString());
        m_shapeLabel->clear();
    }
}

void Einmask8::showCombinationCaption(int c)
{
    // Reads as area, room and combination name, parted by " // ".
    m_frame3->setTitle(qov::ui::literalCaption(m_pd.array_EGOGText[c] + QStringLiteral(" // ") +
                                               m_pd.array_ZimmerText[c] + QStringLiteral(" // ") +
                                               m_pd.array_Kombination[c]));
}

void Einmask8::showCombinationFrames(bool visible)
{
    // The slot marker, the slots and two frames of the key panel go on and off together, since
    // they make sense only with a combination.
    m_shape1->setVisible(visible);
    m_frame23->setVisible(visible);
    for (const char *name : {"Frame1", "Frame15"})
        if (auto *f = m_panel->findChild<QFrame *>(QLatin1String(name)))
            f->setVisible(visible);
}

void Einmask8::setTreeEnabled(bool enabled)
{
    m_tree->setEnabled(enabled);
    for (QPushButton *b : m_expandButtons)
        b->setEnabled(enabled);
}

// ---- tree editing ------------------------------------------------------------------

void Einmask8::afterEdit(const TreeEditResult &result, bool editLabel)
{
    // A refused edit leaves the tree, the selection and the current combination untouched.
    if (!result.changed)
        return;
    if (result.combination >= 0) {
        m_pd.CurrentCombination = std::int16_t(result.combination);
        DrawCombination();
    }
    // The rebuild hides the combination frames and selects the first area. For this reason the
    // node is selected after it, and SelectCombination() then shows the frames again.
    RebuildBuildingTree();
    selectNodeByKey(result.selectKey);
    focusTree();
    if (result.combination >= 0) {
        EnableCommandsForNodeKind(QStringLiteral("Kombination"));
        SelectCombination(result.combination);
    } else {
        m_frame3->setTitle(QString());
        m_shapeLabel->clear();
    }
    // Must come last, as the editor opens on the current item and a rebuild would delete that item
    // with its editor.
    if (editLabel)
        StartLabelEdit();
}

void Einmask8::NewAreaNode(const QString &key)
{
    try {
        // The qualified name calls the free function that does the edit; the member of the same
        // name would call itself. The new node then opens for renaming at once.
        afterEdit(qov::inputs::NewAreaNode(m_pd, m_store, key), true);
    } catch (const std::exception &e) {
        reportError(e);
    }
}

void Einmask8::NewRoomNode(const QString &key)
{
    try {
        afterEdit(qov::inputs::NewRoomNode(m_pd, m_store, key), true);
    } catch (const std::exception &e) {
        reportError(e);
    }
}

void Einmask8::NewCombinationNode(const QString &key)
{
    try {
        afterEdit(qov::inputs::NewCombinationNode(m_pd, m_store, key), true);
    } catch (const std::exception &e) {
        reportError(e);
    }
}

void Einmask8::DeleteTreeNode(const QString &key)
{
    try {
        const TreeEditResult r = qov::inputs::DeleteTreeNode(m_pd, m_store, key);
        if (!r.changed)
            return;
        // The current combination is drawn again after the deletion. The rebuild then selects the
        // first area, and the commands are set for that node's kind.
        DrawCombination();
        RebuildBuildingTree();
        focusTree();
        EnableCommandsForNodeKind(selectedKind());
    } catch (const std::exception &e) {
        reportError(e);
    }
}

void Einmask8::StartLabelEdit()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    m_labelEditActive = true;
    // Key and old text are kept here because the item already carries the new text when the editor
    // closes.
    m_labelEditKey = item->data(0, KeyRole).toString();
    m_labelEditOldText = item->text(0);
    m_tree->editItem(item, 0);
}

void Einmask8::afterLabelEdit(QTreeWidgetItem *item)
{
    m_dragStarted = false;
    m_labelEditActive = false;
    if (!item)
        return;
    const QString newName = item->text(0);
    const QString key = m_labelEditKey;
    const QString oldName = m_labelEditOldText;
    // Cleared at once, so a further closeEditor finds no item and ends early.
    m_labelEditKey.clear();
    if (newName == oldName)
        return;
    const NodeKind kind = NodeKindFromTag(item->data(0, TagRole).toString());
    bool renamed = false;
    try {
        renamed = RenameTreeNode(m_pd, m_store, key, kind, newName) == RenameOutcome::Renamed;
    } catch (const std::exception &e) {
        reportError(e);
    }
    // If the rename is refused or throws, the old text goes back into the item, with signals
    // blocked so the change is not taken for an edit.
    if (!renamed) {
        const QSignalBlocker blocker(m_tree);
        item->setText(0, oldName);
        return;
    }
    if (kind == NodeKind::Combination)
        showCombinationCaption(m_pd.CurrentCombination);
}

// ---- combination and slots ---------------------------------------------------------

void Einmask8::SelectCombination(int combination)
{
    if (combination < 0 || combination >= model::Combinations)
        return;
    // Hidden while the parts are redrawn and shown again at the end, so no mix of old and new
    // combination appears.
    showCombinationFrames(false);
    m_panel->EnableDeviceOptions();
    // Set before the drawing calls, which take the combination from here and not from a parameter.
    m_pd.CurrentCombination = std::int16_t(combination);
    DrawCombination();
    // Choosing a combination always starts with its slot 0 in the key panel.
    m_panel->ShowDeviceKeyPanel(0);
    for (int s = 0; s < 16; ++s)
        DrawSlotPicture(m_pd.array_TasterTyp[combination * 16 + s], s);
    for (const char *name : {"Command3", "Command11", "Command12"})
        if (auto *b = findChild<QPushButton *>(QLatin1String(name)))
            b->setEnabled(true);
    m_change->setEnabled(true);
    m_deleteCombination->setEnabled(true);
    m_frame2->show();
    m_frame7->show();
    showCombinationFrames(true);
}

void Einmask8::DrawCombination()
{
    const int c = m_pd.CurrentCombination;
    // All slots are hidden and brought to normal size first; the loop at the end shows just those
    // that belong to the shape.
    for (QLabel *slot : m_slots) {
        slot->hide();
        slot->resize(px(kSlotPictureSize), px(kSlotPictureSize));
    }
    showCombinationCaption(c);
    const int shape = m_pd.array_KombiArt[c];
    m_shapePicture->setPixmap(shapePicture(shape));
    m_shapeLabel->setText(ShapeName(shape));
    for (int s = 0; s < 16; ++s)
        m_slots[s]->setVisible(SlotInShape(shape, s));
}

void Einmask8::DrawSlotPicture(int type, int slot)
{
    if (slot < 0 || slot > 15)
        return;
    m_slots[slot]->setPixmap(KeyPanelPictures::small(type));
    const QString name = KeyPanelPictures::tag(type).section(QStringLiteral("@01#"), 0, 0);
    m_slots[slot]->setToolTip(SlotToolTip(m_pd, name, type));
    // Hidden first, because the slot may have held a thermostat before and now holds another
    // device.
    m_badges[slot]->hide();
    if (SlotHasThermostat(m_pd, m_pd.CurrentCombination, slot)) {
        // The badge is placed relative to its picture, so it must be placed after the picture and
        // raised above it.
        m_badges[slot]->move(m_slots[slot]->x() + px(kBadgeOffsetLeft), m_slots[slot]->y() + px(kBadgeOffsetTop));
        m_badges[slot]->show();
        m_badges[slot]->raise();
    }
}

void Einmask8::OpenCombinationDialog(const QString &key)
{
    // The key of an area or a room finds no combination, and the dialog then does not open.
    const int c = FindCombinationByCode(m_pd, key);
    if (c < 0)
        return;
    m_pd.ProjectModified = 1;
    for (QWidget *w : std::initializer_list<QWidget *>{m_frame2, m_frame7, m_pages[0], m_pages[1], m_tabStrip})
        w->hide();
    for (const char *name : {"Frame1", "Frame15"})
        if (auto *f = m_panel->findChild<QFrame *>(QLatin1String(name)))
            f->hide();
    // While the dialog is open the tree is locked, because ConfirmCombinationDialog() writes to
    // CurrentCombination and a click in the tree could change it.
    setTreeEnabled(false);
    m_pd.CurrentCombination = std::int16_t(c);
    m_shape1->hide();
    m_frame5->setTitle(QStringLiteral("Kombinationen"));
    m_frame5->show();
    m_frame5->raise();
    m_text21->setText(m_pd.array_EGOGText[c]);
    m_text31->setText(m_pd.array_ZimmerText[c]);
    m_text41->setText(m_pd.array_Kombination[c]);
    m_text21->setFocus();
    ChooseShape(m_pd.array_KombiArt[c]);
}

void Einmask8::ChooseShape(int shape)
{
    // A shape number outside the table falls back to shape 0, so the stored value can always be
    // used as an index.
    if (shape < 0 || shape >= kShapeCount)
        shape = 0;
    m_chosenShape = shape;
    // The red marker stands 3 pixels outside the picture on each side: a picture of 49 by 49 gets
    // a frame of 55 by 55.
    m_shape5->setGeometry(m_shapes[shape]->geometry().adjusted(-3, -3, 3, 3));
    m_shape5->show();
    m_shape5->raise();
}

void Einmask8::ConfirmCombinationDialog()
{
    const int c = m_pd.CurrentCombination;
    // An empty name keeps the dialog open. The field is yellow as long as the message is shown and
    // then gets its default palette back.
    if (m_text41->text().isEmpty()) {
        setBackground(m_text41, Qt::yellow);
        platform::showMessage(QStringLiteral("Eingabe erforderlich"), platform::MsgButtons::Ok,
                              platform::MsgIcon::Information, QStringLiteral("Information"));
        m_text41->setPalette(QPalette());
        m_text41->setAutoFillBackground(false);
        m_text41->setFocus();
        return;
    }
    // Checked before anything is written, so shape and name are stored together or not at all. A
    // shape does not fit when devices would lie outside it.
    const bool fits = ShapeFitsDevices(m_pd, c, m_chosenShape);
    if (!fits) {
        platform::showMessage(QStringLiteral("Bitte zuerst Apparate löschen. Die gewünschte Kombination ist kleiner "
                                             "als die bestehende."),
                              platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Information"));
    } else {
        m_pd.array_KombiArt[c] = std::int16_t(m_chosenShape);
        DrawCombination();
        m_pd.array_Kombination[c] = m_text41->text();
        RebuildBuildingTree();
        SetBuiltInActuatorLocations(m_pd, c);
        selectNodeByKey(m_pd.array_Code[c]);
        EnableCommandsForNodeKind(QStringLiteral("Kombination"));
        // Drawn again because the rebuild in between hid the combination frames and moved the
        // selection.
        DrawCombination();
        for (int s = 0; s < 16; ++s)
            DrawSlotPicture(m_pd.array_TasterTyp[c * 16 + s], s);
        // A slot the new shape no longer has cannot stay current.
        if (!SlotInShape(m_chosenShape, m_pd.CurrentSlot))
            m_panel->ShowDeviceKeyPanel(0);
        showCombinationFrames(true);
    }
    // The dialog closes both after storing and after the message about a shape that is too small;
    // only the empty name above keeps it open.
    m_frame5->hide();
    m_frame2->show();
    m_frame7->show();
    m_shape1->show();
    setTreeEnabled(true);
    focusTree();
}

void Einmask8::CancelCombinationDialog()
{
    m_frame5->hide();
    m_frame2->show();
    m_frame7->show();
    m_shape1->show();
    // Nothing needs to be undone in the shape or the name, as the dialog writes them only on OK;
    // drawing again shows the stored state.
    DrawCombination();
    setTreeEnabled(true);
    focusTree();
}

// ---- window --------------------------------------------------------------------------

void Einmask8::UpdateMenuState()
{
    // The "Daten" menu is locked during a label edit or while a palette page, the combination
    // dialog, Frame11 or Frame16 is open. isVisibleTo() asks about the frame itself, so a hidden
    // main window does not change the answer.
    bool busy = m_labelEditActive;
    for (QWidget *w : std::initializer_list<QWidget *>{m_pages[0], m_pages[1], m_pages[2], m_pages[3], m_frame5,
                                                        m_frame11, m_frame16})
        busy = busy || w->isVisibleTo(this);
    m_mnuDaten->menuAction()->setEnabled(!busy);
}

void Einmask8::ShowPalettePage(int page)
{
    // All pages are hidden first, so at most one is visible. A number outside 0 to 3, such as the
    // tab bar's -1 for no tab, leaves them all hidden.
    for (int i = 0; i < 4; ++i) {
        m_pages[i]->hide();
        m_hoverFrames[i]->hide();
    }
    if (page >= 0 && page < 4) {
        m_pages[page]->show();
        m_pages[page]->raise();
    }
}

void Einmask8::ClosePalette()
{
    for (QFrame *page : m_pages)
        page->hide();
    m_tabStrip->hide();
    setTreeEnabled(true);
    // The rebuild moves the selection to the first area and hides the frames, so the current
    // combination is selected and shown again right after it.
    RebuildBuildingTree();
    selectNodeByKey(m_pd.array_Code[m_pd.CurrentCombination]);
    showCombinationFrames(true);
    m_frame7->show();
    focusTree();
}

void Einmask8::Send()
{
    // The project is refreshed before the window that sends it opens, so that window finds the
    // present state.
    RefreshBeforeLeaving(m_pd);
    qov::ui::openRegisteredWindow(QStringLiteral("Init_flash"), this);
}

void Einmask8::Save()
{
    SaveFromInputWindow(m_pd);
}

void Einmask8::SaveAs()
{
    // The parent's title changes only if saving succeeded and there is a parent, because path and
    // name are then new.
    if (SaveAsFromInputWindow(m_pd) && parentWidget())
        parentWidget()->window()->setWindowTitle(m_pd.ProgramTitle + QStringLiteral("  -  Hauptmenu  -  ") +
                                                 m_pd.ProjectPath + m_pd.ProjectExtension);
}

bool Einmask8::eventFilter(QObject *watched, QEvent *event)
{
    // Clicks on greyed controls end here, before a rule below can act on them.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const QEvent::Type type = event->type();
    // Press, move and release are consumed, so QTreeWidget's own selection and dragging never
    // start and the three handlers decide everything. A double click is consumed as well, which
    // keeps nodes from folding on it.
    if (watched == m_tree->viewport()) {
        auto *mouse = dynamic_cast<QMouseEvent *>(event);
        if (mouse && type == QEvent::MouseButtonPress) {
            m_labelEditActive = false;
            treeMousePress(mouse);
            return true;
        }
        if (mouse && type == QEvent::MouseMove) {
            treeMouseMove(mouse);
            return true;
        }
        if (mouse && type == QEvent::MouseButtonRelease) {
            treeMouseRelease(mouse);
            return true;
        }
        if (type == QEvent::MouseButtonDblClick)
            return true;
    }
    if (watched == m_tree && type == QEvent::FocusOut) {
        // The label editor itself takes the focus from the tree; that is
        // not the tree losing it.
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !m_tree->isAncestorOf(focus))
            m_labelEditActive = false;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (watched == m_shapePicture) {
            if (selectedKind() == QLatin1String("Kombination"))
                OpenCombinationDialog(selectedKey());
            return true;
        }
        if (watched == m_messageSwitch) {
            // The text is cleared at each click, so the box opens empty and an old report does not
            // come back.
            m_messages->clear();
            m_messages->move(px(120), px(120));
            m_messages->setVisible(!m_messages->isVisible());
            m_messages->raise();
            return true;
        }
        for (int k = 0; k < kShapeCount; ++k)
            if (watched == m_shapes[k]) {
                ChooseShape(k);
                return true;
            }
    }
    if (type == QEvent::MouseButtonDblClick) {
        for (int k = 0; k < kShapeCount; ++k)
            if (watched == m_shapes[k]) {
                ChooseShape(k);
                // A double click chooses the shape and confirms the dialog in one go, with the
                // same checks as the OK button.
                ConfirmCombinationDialog();
                return true;
            }
    }
    if (type == QEvent::MouseMove || type == QEvent::Enter) {
        for (int k = 0; k < kShapeCount; ++k)
            if (watched == m_shapes[k]) {
                m_shape11->setGeometry(m_shapes[k]->geometry().adjusted(-2, -2, 2, 2));
                m_shape11->show();
                // Returns false so that the picture still gets the event, for example for its tool
                // tip.
                return false;
            }
        if (watched == m_frame5)
            m_shape11->hide();
        for (int page = 0; page < 4; ++page) {
            // A move that arrives at the page itself means the mouse is between the pictures, so
            // the blue frame goes.
            if (watched == m_pages[page])
                m_hoverFrames[page]->hide();
        }
        if (watched == m_frame23)
            for (QFrame *hover : m_hoverFrames)
                hover->hide();
        if (auto *picture = qobject_cast<QLabel *>(watched);
            picture && picture->objectName().startsWith(QLatin1String("Image4_"))) {
            // The blue frame is placed on all four pages alike. Since the other pages are hidden,
            // only the one on the picture's own page can be seen.
            for (QFrame *hover : m_hoverFrames) {
                hover->setGeometry(picture->geometry().adjusted(-2, -2, 2, 2));
                hover->show();
                hover->raise();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- key panel host ------------------------------------------------------------------

bool Einmask8::paletteVisible() const
{
    // Tests the pointer because the key panel gets this window as its host before the tab strip is
    // built.
    return m_tabStrip && m_tabStrip->isVisibleTo(this);
}

void Einmask8::setPaletteCaptions(const QStringList &captions)
{
    // Stops at the shorter of the two: with three captions the fourth tab keeps its text.
    for (int i = 0; i < 4 && i < captions.size(); ++i) {
        m_tabStrip->setTabText(i, captions[i]);
        m_pages[i]->setProperty("Caption", captions[i]);
    }
}

void Einmask8::markPaletteDevice(int type)
{
    for (int page = 0; page < 4; ++page) {
        auto *picture = m_pages[page]->findChild<QLabel *>(QStringLiteral("Image4_%1").arg(type));
        if (!picture)
            continue;
        m_tabStrip->setCurrentIndex(page);
        // Called explicitly, since setCurrentIndex() emits nothing if this tab is already the
        // current one, and the page would stay hidden.
        ShowPalettePage(page);
        m_typeMarkers[page]->setGeometry(picture->geometry().adjusted(-3, -3, 3, 3));
        m_typeMarkers[page]->show();
        m_typeMarkers[page]->raise();
    }
}

void Einmask8::resetSlotPictures()
{
    for (QLabel *slot : m_slots)
        slot->resize(px(kSlotPictureSize), px(kSlotPictureSize));
}

void Einmask8::placeSlotMarker(int left, int top)
{
    m_shape1->move(px(left), px(top));
    m_shape1->raise();
}

void Einmask8::redrawSlotPictures()
{
    // Pictures are drawn for all 16 slots, also those outside the shape; whether a slot is visible
    // is decided in DrawCombination().
    for (int s = 0; s < 16; ++s)
        DrawSlotPicture(m_pd.array_TasterTyp[m_pd.CurrentCombination * 16 + s], s);
}

QString Einmask8::slotPictureToolTip(int slot) const
{
    // A slot outside 0 to 15 gives an empty text instead of reading past the array.
    return slot >= 0 && slot < 16 ? m_slots[slot]->toolTip() : QString();
}

void Einmask8::setAddressRange(const QString &text) { m_text4->setText(text); }
void Einmask8::setAddressCount(const QString &text) { m_text5->setText(text); }
QString Einmask8::addressCount() const { return m_text5->text(); }

void Einmask8::setRadioFieldsVisible(bool visible)
{
    m_text8->setVisible(visible);
    m_text9->setVisible(visible);
    for (QLabel *label : std::as_const(m_radioLabels))
        label->setVisible(visible);
    // Button 6 assigns the radio device, so it comes and goes with the radio fields and their
    // labels.
    m_deviceButtons[6]->setVisible(visible);
}

void Einmask8::setRadioSenderId(const QString &text) { m_text8->setText(text); }
void Einmask8::setRadioReceiverText(const QString &text) { m_text9->setText(text); }
void Einmask8::setThresholdVisible(bool visible)
{
    // The key panel can call its host while build() is still running, and m_keys is created at the
    // very end of it. The three methods below test it for the same reason.
    if (m_keys)
        m_keys->setThresholdVisible(visible);
}
void Einmask8::placeThreshold(int sliderLeft, int sliderTop, int textLeft, int textTop)
{
    if (m_keys)
        m_keys->placeThreshold(sliderLeft, sliderTop, textLeft, textTop);
}
void Einmask8::setThresholdText(const QString &text)
{
    if (m_keys)
        m_keys->setThresholdText(text);
}
void Einmask8::setThresholdSlider(int value)
{
    if (m_keys)
        m_keys->setThresholdSlider(value);
}
void Einmask8::setTypeLabel(const QString &text) { m_typeLabel->setText(text); }
// Asks relative to this window, so the answer is right even when the window itself is not on
// screen yet.
bool Einmask8::appPropertiesVisible() const { return m_frame11->isVisibleTo(this); }
bool Einmask8::closeButtonEnabled() const { return m_close->isEnabled(); }
void Einmask8::focusCloseButton() { m_close->setFocus(); }

}  // namespace qov::inputs::ui
