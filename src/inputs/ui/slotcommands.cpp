/*
 * Connects the slot and palette pictures of the input window with the commands that place, move,
 * cut, copy, paste, delete and readdress devices. Controls are looked up by object name. Mouse
 * events pass through eventFilter, which keeps the kind of drag in m_dragKind and the pressed
 * palette type in m_pressedType between press and release. The commands work on the current slot
 * in m_pd and leave the data change to helper functions. Afterwards they bring the key panel, slot
 * pictures, building tree and paste controls back in line with the data.
 */
#include "inputs/ui/slotcommands.h"

#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/catalogue/devicekeyword.h"
#include "inputs/slots/addressselection.h"
#include "inputs/slots/deviceplacement.h"
#include "inputs/ui/dialog_kombination.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/enocean_definition.h"
#include "inputs/ui/inputwindowhooks.h"
#include "inputs/ui/inputwindowpictures.h"
#include "inputs/ui/keypanel.h"
#include "inputs/ui/keypanelpictures.h"
#include "platform/prompts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTreeWidget>

namespace qov::inputs::ui {

namespace {

constexpr int kSlots = model::SlotsPerCombination;
const QString kSlotPrefix = QStringLiteral("Image3_");
const QString kPalettePrefix = QStringLiteral("Image4_");

// Reads the number behind the prefix: with the prefix Image3_, the name Image3_2 gives 2, while
// Image3_, Image3_x, another prefix or a null object gives -1. Callers therefore use a result of 0
// or more as the test for the kind of picture.
int indexAfter(const QObject *object, const QString &prefix)
{
    if (!object)
        return -1;
    const QString name = object->objectName();
    if (!name.startsWith(prefix))
        return -1;
    bool ok = false;
    const int n = name.mid(prefix.size()).toInt(&ok);
    return ok ? n : -1;
}

// Accepts null, so the result of a failed findChild can be passed straight in.
void showWidget(QWidget *w, bool visible)
{
    if (w)
        w->setVisible(visible);
}

}  // namespace

// The window becomes the QObject parent and so deletes this object. The project and the panel are
// held by reference and must stay alive as long.
SlotCommands::SlotCommands(ProjectData &pd, Einmask8 &window, KeyPanel &panel)
    : QObject(&window), m_pd(pd), m_window(window), m_panel(panel)
{
    setObjectName(QStringLiteral("SlotCommands"));
    // Only labels that exist now get a tag and the event filter, so the window must have created
    // its pictures before this object is constructed.
    for (QLabel *label : m_window.findChildren<QLabel *>()) {
        if (const int k = paletteTypeOf(label); k >= 0)
            label->setProperty("Tag", KeyPanelPictures::tag(k));
        if (slotOf(label) >= 0 || paletteTypeOf(label) >= 0)
            label->installEventFilter(this);
    }
    // The close button is filtered for its focus event, not for its click, which is not wired
    // here.
    if (QAbstractButton *close = button("Command5"))
        close->installEventFilter(this);
    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("mnuImage3"));
    const auto entry = [&](const QString &text, const QString &name, auto slot) {
        QAction *a = m_menu->addAction(text, this, slot);
        a->setObjectName(name);
        return a;
    };
    entry(QStringLiteral("Apparate auswählen"), QStringLiteral("mnuChoose"), [this] { OpenPalette(); });
    m_menu->addSeparator();
    entry(QStringLiteral("Ausschneiden"), QStringLiteral("mnuCut"), [this] { Cut(); });
    entry(QStringLiteral("Kopieren"), QStringLiteral("mnuCopy"), [this] { Copy(); });
    // Kept in a member because showClipboardState enables and disables it.
    m_mnuPaste = entry(QStringLiteral("Einfügen"), QStringLiteral("mnuPaste"), [this] { Paste(); });
    entry(QStringLiteral("Löschen"), QStringLiteral("mnuDelete"), [this] { Delete(); });
    m_menu->addSeparator();
    // Needs no action, since a menu closes by itself when an entry is chosen.
    entry(QStringLiteral("Popup-Menu schliessen"), QStringLiteral("mnuClose3"), [] {});

    // A button missing from the window is skipped without a message.
    const auto wire = [&](const char *name, auto handler) {
        if (QAbstractButton *b = button(name))
            connect(b, &QAbstractButton::clicked, this, handler);
    };
    wire("Command18", [this] { ChooseDevice(); });
    wire("Command11", [this] { Cut(); });
    wire("Command12", [this] { Copy(); });
    wire("Command4", [this] { Paste(); });
    wire("Command3", [this] { Delete(); });
    wire("Command2", [this] { Readdress(); });
    wire("Command20", [this] { AssignRadioSender(); });
    // Must follow the menu setup, because it uses m_mnuPaste without a null check.
    showClipboardState();
}

QAbstractButton *SlotCommands::button(const char *name) const
{
    return m_window.findChild<QAbstractButton *>(QLatin1String(name));
}

int SlotCommands::slotOf(QObject *object) const { return indexAfter(object, kSlotPrefix); }
int SlotCommands::paletteTypeOf(QObject *object) const { return indexAfter(object, kPalettePrefix); }

// The type comes from the Tag property, not from the object name; a null picture gives -1.
int SlotCommands::taggedType(QObject *picture) const
{
    return picture ? typeFromPictureTag(picture->property("Tag").toString()) : -1;
}

// ---- palette and placement -------------------------------------------------------

void SlotCommands::ChooseDevice()
{
    m_panel.ResetKeyPanelSelection(-1);
    m_pd.ProjectModified = 1;
    OpenPalette();
    m_panel.ShowDeviceKeyPanel(m_pd.CurrentSlot);
}

// Turns the window over to the device palette: tool tips are rebuilt, the panels in its way are
// hidden, and the tree and the Command42 buttons are disabled.
void SlotCommands::OpenPalette()
{
    for (QLabel *picture : m_window.findChildren<QLabel *>()) {
        const int k = paletteTypeOf(picture);
        if (k < FirstDeviceType || k > LastDeviceType)
            continue;
        QString tip = deviceName(k) + QStringLiteral(" (Bild %1)").arg(k);
        // Types 106 to 113 use entries 0 to 7 of array_CamName, so type 108 shows entry 2. The
        // names are read again at each opening.
        if (k >= 106 && k <= 113)
            tip += QStringLiteral(": \"") + m_pd.array_CamName[k - 106] + QLatin1Char('"');
        picture->setToolTip(tip);
    }
    for (const char *name : {"Frame1", "Frame15", "Frame5", "Frame7", "Frame9", "Shape3", "Shape1"})
        showWidget(m_window.findChild<QWidget *>(QLatin1String(name)), false);
    // The other commands test isEnabled before they give the tree the focus, so they leave it
    // alone in this state.
    if (auto *tree = m_window.findChild<QWidget *>(QStringLiteral("TreeView1")))
        tree->setEnabled(false);
    for (int i = 0; i < 3; ++i)
        if (auto *b = m_window.findChild<QWidget *>(QStringLiteral("Command42_%1").arg(i)))
            b->setEnabled(false);
    if (auto *tabs = m_window.findChild<QTabBar *>(QStringLiteral("TabStrip1"))) {
        tabs->show();
        tabs->setCurrentIndex(0);
    }
    // Called explicitly, because setCurrentIndex emits no change signal when tab 0 was already
    // current.
    m_window.ShowPalettePage(0);
}

void SlotCommands::PlaceType(int type)
{
    // A type below FirstDeviceType never reaches PlaceDeviceType. If either test fails, the
    // picture, its tag and the key panel stay as they were.
    if (type < FirstDeviceType || !PlaceDeviceType(m_pd, type))
        return;
    const int slot = m_pd.CurrentSlot;
    m_window.DrawSlotPicture(type, slot);
    // A slot gets the bare type number as its tag, unlike the palette pictures, which carry the
    // text built by KeyPanelPictures::tag.
    if (auto *picture = m_window.findChild<QLabel *>(kSlotPrefix + QString::number(slot)))
        picture->setProperty("Tag", type);
    m_panel.ShowDeviceKeyPanel(slot);
}

// Finishes a drag on slot t. A palette drag places the type remembered at the press; any other
// kind is taken as moving the current slot's device within the same combination.
void SlotCommands::DropOnSlot(int t)
{
    if (t < 0 || t >= kSlots)
        return;
    const int c = m_pd.CurrentCombination;
    if (m_dragKind == DragKind::Palette) {
        // PlaceType takes no slot and uses m_pd.CurrentSlot, so the panel is switched to t first.
        m_panel.ShowDeviceKeyPanel(t);
        PlaceType(m_pressedType);
    } else {
        // Dropping a slot on itself changes nothing, and returning here also leaves the clipboard
        // filled.
        if (t == m_pd.CurrentSlot)
            return;
        // A non-empty text is the reason why the move is refused. It is fetched before
        // MoveDeviceData, so a refused move leaves the data and the clipboard alone.
        const QString conflict = moveConflict(m_pd, c, m_pd.CurrentSlot, c, t);
        if (!conflict.isEmpty()) {
            platform::showMessage(conflict, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                  QStringLiteral("Information"));
            return;
        }
        MoveDeviceData(m_pd, c, m_pd.CurrentSlot, c, t);
        m_panel.EnableDeviceOptions();
        m_panel.ShowDeviceKeyPanel(t);
        m_window.redrawSlotPictures();
    }
    // The clipboard names its source by combination and slot, and after a placement or move that
    // place may hold a different device.
    emptyClipboard();
    m_window.RebuildBuildingTree();
    m_window.selectNodeByKey(m_pd.array_Code[c]);
    const bool palette = m_window.paletteVisible();
    for (const char *name : {"Shape1", "Frame23"})
        showWidget(m_window.findChild<QWidget *>(QLatin1String(name)), true);
    // While the palette is open the key panel stays hidden behind it.
    for (const char *name : {"Frame1", "Frame15"})
        showWidget(m_window.findChild<QWidget *>(QLatin1String(name)), !palette);
    if (auto *tree = m_window.findChild<QWidget *>(QStringLiteral("TreeView1")); tree && tree->isEnabled())
        tree->setFocus();
    m_panel.ShowDeviceKeyPanel(t);
    m_panel.ResetKeyPanelSelection(-1);
}

// ---- clipboard -------------------------------------------------------------------------

void SlotCommands::cutOrCopy(DeviceClipboard::Mode mode)
{
    m_panel.ResetKeyPanelSelection(-1);
    // If nothing was taken over, the paste controls and the Image9 preview keep their state; only
    // the device options are refreshed.
    if (CutOrCopyDevice(m_pd, m_clipboard, mode)) {
        showClipboardState();
        if (QAbstractButton *image9 = button("Image9")) {
            const auto *slot = m_window.findChild<QLabel *>(kSlotPrefix + QString::number(m_pd.CurrentSlot));
            const QString slotTip = m_window.slotPictureToolTip(m_pd.CurrentSlot);
            if (slot)
                image9->setIcon(QIcon(slot->pixmap()));
            image9->setToolTip(clipboardToolTip(m_pd, slotTip));
        }
    }
    m_panel.EnableDeviceOptions();
}

void SlotCommands::emptyClipboard()
{
    m_clipboard.clear();
    showClipboardState();
}

// Brings both paste controls and the Image9 preview in line with m_clipboard.filled. It has to run
// after each step that may fill or empty the clipboard.
void SlotCommands::showClipboardState()
{
    if (QAbstractButton *paste = button("Command4"))
        paste->setEnabled(m_clipboard.filled);
    m_mnuPaste->setEnabled(m_clipboard.filled);
    showWidget(button("Image9"), m_clipboard.filled);
}

void SlotCommands::setTreeIcon(int combination, const QString &keyword)
{
    if (QTreeWidgetItem *node = m_window.nodeByKey(m_pd.array_Code[combination]))
        node->setIcon(0, treeIcon(keyword));
}

// Redraws the slot pictures as a whole, since pasting a cut device can also affect the slot it
// came from.
void SlotCommands::afterSlotChange()
{
    m_panel.ShowDeviceKeyPanel(m_pd.CurrentSlot);
    m_window.redrawSlotPictures();
}

void SlotCommands::Paste()
{
    m_panel.ResetKeyPanelSelection(-1);
    // PasteDevice is handed m_clipboard itself and may change it, so this copy keeps the mode and
    // origin needed for the tree icon below.
    const DeviceClipboard source = m_clipboard;
    const PasteOutcome outcome =
        PasteDevice(m_pd, m_clipboard, [this](ProjectData &pd) { return Dialog_Kombination::run(pd, &m_window); });
    // These two calls stand before the outcome test because a paste that was not completed must
    // also leave the controls in step.
    m_panel.EnableDeviceOptions();
    showClipboardState();
    if (outcome != PasteOutcome::Pasted)
        return;
    const int c = m_pd.CurrentCombination;
    afterSlotChange();
    // The tree icon of a combination follows its slot 0. If a device is cut from slot 0 of
    // combination 4 and pasted into slot 1 of combination 7, then 4 gets the icon for leer and 7
    // keeps its own.
    if (source.mode == DeviceClipboard::Cut && source.slot == 0)
        setTreeIcon(source.combination, QStringLiteral("leer"));
    // c * kSlots is the index of slot 0 in the arrays that run through the slots of all
    // combinations.
    if (m_pd.CurrentSlot == 0)
        setTreeIcon(c, GetDeviceTypeKeyword(m_pd, c * kSlots));
    m_window.selectNodeByKey(m_pd.array_Code[c]);
    if (auto *tree = m_window.findChild<QWidget *>(QStringLiteral("TreeView1")); tree && tree->isEnabled())
        tree->setFocus();
}

// Shows the text on a light red ground above the other controls. An empty text restores the window
// colour and hides the list.
void SlotCommands::showReferences(const QString &text)
{
    auto *list = m_window.findChild<QPlainTextEdit *>(QStringLiteral("Text14"));
    if (!list)
        return;
    QPalette p = list->palette();
    p.setColor(QPalette::Base, text.isEmpty() ? m_window.palette().color(QPalette::Window) : QColor(255, 192, 192));
    list->setPalette(p);
    if (text.isEmpty()) {
        list->hide();
        return;
    }
    // 120 twips at 15 per pixel, so the list sits 8 pixels from the left and top edges.
    list->move(120 / 15, 120 / 15);
    list->setPlainText(text);
    list->show();
    list->raise();
}

void SlotCommands::Delete()
{
    m_panel.ResetKeyPanelSelection(-1);
    // DeleteDevice reports through the callback, which fills or hides the list in Text14. For an
    // outcome other than Deleted, the pictures and the tree stay untouched.
    const DeleteOutcome outcome =
        DeleteDevice(m_pd, m_clipboard, [this](const QString &text) { showReferences(text); });
    m_panel.EnableDeviceOptions();
    if (outcome != DeleteOutcome::Deleted)
        return;
    afterSlotChange();
    if (auto *label = m_window.findChild<QLabel *>(QStringLiteral("Label3")))
        label->setText(m_window.slotPictureToolTip(m_pd.CurrentSlot));
    if (m_pd.CurrentSlot == 0)
        setTreeIcon(m_pd.CurrentCombination, QStringLiteral("leer"));
    m_window.selectNodeByKey(m_pd.array_Code[m_pd.CurrentCombination]);
    if (auto *tree = m_window.findChild<QWidget *>(QStringLiteral("TreeView1")); tree && tree->isEnabled())
        tree->setFocus();
    // DeleteDevice also receives the clipboard, so the paste controls are brought up to date
    // again.
    showClipboardState();
    inputWindowHooks().FillLedFeedbackLists();
}

void SlotCommands::Readdress()
{
    m_panel.ResetKeyPanelSelection(-1);
    m_panel.EnableDeviceOptions();
    if (!PrepareReaddressing(m_pd))
        return;
    // The dialog's result is not used here; ApplyReaddressing decides whether there is something
    // to take over.
    Dialog_Kombination::run(m_pd, &m_window);
    const int slotIndex = m_pd.CurrentCombination * kSlots + m_pd.CurrentSlot;
    // ApplyReaddressing must stay on the left of the &&. The other way round it would be skipped
    // for each key generation other than 3. The redraws below run whatever it returns.
    if (ApplyReaddressing(m_pd) && m_pd.array_KeyGeneration[slotIndex] == 3)
        inputWindowHooks().FillLedFeedbackLists();
    m_window.DrawCombination();
    afterSlotChange();
    if (auto *tree = m_window.findChild<QWidget *>(QStringLiteral("TreeView1")); tree && tree->isEnabled())
        tree->setFocus();
}

void SlotCommands::AssignRadioSender()
{
    m_panel.ResetKeyPanelSelection(-1);
    m_panel.EnableDeviceOptions();
    // When the sender dialog returns false, nothing is redrawn.
    if (!openSenderDialog(m_pd, &m_window))
        return;
    m_window.DrawCombination();
    m_panel.ShowDeviceKeyPanel(m_pd.CurrentSlot);
}

bool SlotCommands::ConfirmClose() { return ConfirmCloseWithClipboard(m_clipboard); }

// ---- mouse -------------------------------------------------------------------------------

void SlotCommands::openSlotMenu(int slot, const QPoint &at)
{
    // The menu entries work on the current slot in m_pd, so the slot number is not needed to open
    // the menu.
    Q_UNUSED(slot);
    // popup returns at once, so the calls that follow openSlotMenu in eventFilter run while the
    // menu is still open.
    m_menu->popup(at);
}

// Qt delivers the release to the widget that was pressed, not to the one under the mouse, so the
// target is searched by position. Hidden pictures are skipped, as those of another palette page
// may cover the same area. Returns null when no picture is hit.
QWidget *SlotCommands::dropTargetAt(const QPoint &globalPos) const
{
    for (QLabel *label : m_window.findChildren<QLabel *>()) {
        if ((slotOf(label) < 0 && paletteTypeOf(label) < 0) || !label->isVisible())
            continue;
        if (label->rect().contains(label->mapFromGlobal(globalPos)))
            return label;
    }
    return nullptr;
}

bool SlotCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (slotOf(watched) < 0 && paletteTypeOf(watched) < 0) {
        // The close button: taking the focus clears the key selection.
        if (type == QEvent::FocusIn)
            m_panel.ResetKeyPanelSelection(-1);
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const int slot = slotOf(watched);
    const int paletteType = taggedType(watched);
    // A press only records what a drag would carry; the data changes at the release. Only the left
    // button starts a drag.
    if (type == QEvent::MouseButtonPress) {
        if (slot >= 0) {
            m_panel.ShowDeviceKeyPanel(slot);
            if (mouse->button() == Qt::LeftButton)
                m_dragKind = DragKind::Slot;
            m_panel.ResetKeyPanelSelection(-1);
        } else {
            if (mouse->button() == Qt::LeftButton)
                m_dragKind = DragKind::Palette;
            m_pressedType = paletteType;
        }
        return true;
    }
    if (type == QEvent::MouseButtonDblClick) {
        // Qt sends one more release after a double click. With the kind set to None, that release
        // does nothing further below.
        m_dragKind = DragKind::None;
        if (slot >= 0) {
            m_panel.ResetKeyPanelSelection(0);
            openSlotMenu(slot, mouse->globalPosition().toPoint());
            m_panel.ShowDeviceKeyPanel(slot);
        } else {
            PlaceType(paletteType);
        }
        return true;
    }
    // Release: the control under the mouse receives the drop.
    if (slot >= 0 && mouse->button() == Qt::RightButton) {
        openSlotMenu(slot, mouse->globalPosition().toPoint());
        m_panel.ShowDeviceKeyPanel(slot);
        m_panel.ResetKeyPanelSelection(0);
        return true;
    }
    const DragKind kind = m_dragKind;
    if (kind == DragKind::None || mouse->button() != Qt::LeftButton)
        return true;
    QWidget *target = dropTargetAt(mouse->globalPosition().toPoint());
    // A null target gives -1 in both tests, so a release beside the pictures only ends the drag.
    if (const int t = slotOf(target); t >= 0)
        DropOnSlot(t);
    else if (paletteTypeOf(target) >= 0)
        PlaceType(taggedType(target));
    m_dragKind = DragKind::None;
    return true;
}

}  // namespace qov::inputs::ui
