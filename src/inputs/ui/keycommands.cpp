/*
 * Turns clicks on the key panel, its picture and the key popup into work on one key: its actions,
 * app properties, text, clipboard and live test. The chosen key lives in the panel engine's state
 * as SelectedKey and HighlightedKey, which the click handlers write before they open an editor or
 * the popup. While the app-properties frame is open, m_locked holds, and applyLock() lays the lock
 * over the panel again after each redraw. The shared InputWindowHooks lead to the LED and
 * app-property editors; fillHooks() sets two of them and the destructor takes them back. Panel
 * widgets are found by object name and skipped when absent.
 */
#include "inputs/ui/keycommands.h"

#include "core/files.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/windowcommands.h"
#include "inputs/catalogue/hitareas.h"
#include "inputs/keypanel/keyselection.h"
#include "inputs/ui/frame11.h"
#include "inputs/ui/inputwindowhooks.h"
#include "inputs/ui/keypanel.h"
#include "master/transfer.h"

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

namespace qov::inputs::ui {

namespace {

// 15 twips to the pixel, with the rest of the division dropped. The hit areas and positions used
// here are in twips, the widgets in pixels.
constexpr int kTwips = 15;
int px(int twips) { return twips / kTwips; }

// The frame's own highlight and the stored key indexes.
constexpr int kNoKey = NoKey;

}  // namespace

// The panel must already have its widgets and engine, because buildPopup() reads the engine's
// state and wirePanel() looks the widgets up by name. This object is a child of the window and is
// deleted with it at the latest.
KeyCommands::KeyCommands(ProjectData &pd, QDialog &window, KeyPanel &panel, Frame11 &frame)
    : QObject(&window), m_pd(pd), m_window(window), m_panel(panel), m_frame(frame)
{
    setObjectName(QStringLiteral("KeyCommands"));
    buildPopup();
    m_notice = new QLineEdit(&window);
    m_notice->setObjectName(QStringLiteral("TextVerbind"));
    m_notice->setReadOnly(true);
    QPalette palette = m_notice->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 192));
    m_notice->setPalette(palette);
    m_notice->resize(px(4000), 22);
    m_notice->hide();
    m_slider = new QSlider(Qt::Horizontal, &window);
    m_slider->setObjectName(QStringLiteral("Slider20"));
    m_slider->setRange(0, 255);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(10);
    m_slider->hide();
    m_text20 = new QLineEdit(&window);
    m_text20->setObjectName(QStringLiteral("Text20"));
    m_text20->setReadOnly(true);
    m_text20->hide();
    // Connected after the range is set, so building the slider stores no threshold.
    connect(m_slider, &QSlider::valueChanged, this, &KeyCommands::Slider20_Scroll);
    // The frame stands over the combination drawing and the key panel.
    m_frame.setAutoFillBackground(true);
    wirePanel();
    fillHooks();
}

// Both hooks captured this object and outlive it, as the hook set is kept for the whole run. Empty
// functions replace them, so a later call does nothing instead of reaching a deleted object.
KeyCommands::~KeyCommands()
{
    InputWindowHooks &hooks = inputWindowHooks();
    hooks.ShowAppProperties = [] {};
    hooks.SetPropertiesCancelButton = [] {};
}

// ---- building -------------------------------------------------------------------------

void KeyCommands::buildPopup()
{
    m_menu = new QMenu(&m_window);
    m_menu->setObjectName(QStringLiteral("mnuCommand7"));
    m_menu->setToolTipsVisible(true);
    // The slot may be a member function or a lambda. Using this object as the context ends each
    // connection when it is destroyed.
    const auto entry = [this](const QString &text, const QString &name, auto slot) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_eigenschaften = entry(QStringLiteral("App-Eigenschaften"), QStringLiteral("mnuEigenschaften"),
                            &KeyCommands::mnuEigenschaften_Click);
    m_rucksuch = entry(QStringLiteral("LED-Rückmeldung finden"), QStringLiteral("mnuRucksuch"), [this] {
        // The hook is looked up at the moment of the click, so one that is registered after the
        // popup was built still works, and an unset one is skipped. The two LED entries below do
        // the same.
        if (const auto &find = inputWindowHooks().FindLedFeedback)
            find(selectedKey());
    });
    m_ledOff = entry(QStringLiteral("LED dauernd aus"), QStringLiteral("mnuLEDdauerndaus"), [this] {
        if (const auto &set = inputWindowHooks().SetLedPermanent)
            set(selectedKey(), false);
    });
    m_ledOn = entry(QStringLiteral("LED dauernd ein"), QStringLiteral("mnuLEDdauerndein"), [this] {
        if (const auto &set = inputWindowHooks().SetLedPermanent)
            set(selectedKey(), true);
    });
    m_txtSuch = entry(QStringLiteral("Ausgangstext auf Eingang übertragen"), QStringLiteral("mnuTXTsuch"),
                      &KeyCommands::mnuTXTsuch_Click);
    m_menu->addSeparator();
    m_cut = entry(QStringLiteral("Ausschneiden in Zwischenablage"), QStringLiteral("mnuKeyCut"),
                  &KeyCommands::Command30_Click);
    m_copy = entry(QStringLiteral("Kopieren in Zwischenablage"), QStringLiteral("mnuKeyCopy"),
                   &KeyCommands::Command31_Click);
    m_paste = entry(QStringLiteral("Einfügen der Zwischenablage"), QStringLiteral("mnuKeyPaste"),
                    &KeyCommands::Command32_Click);
    m_swap = entry(QStringLiteral("Tauschen mit Zwischenablage"), QStringLiteral("mnuKeySwap"),
                   &KeyCommands::Command35_Click);
    m_delete = entry(QStringLiteral("Löschen"), QStringLiteral("mnuKeyDelete"), &KeyCommands::Command33_Click);
    m_menu->addSeparator();
    m_short = entry(QStringLiteral("Kurzimpuls Taste auslösen"), QStringLiteral("mnuShort"),
                    &KeyCommands::mnuShort_Click);
    m_on = entry(QStringLiteral("Taste drücken"), QStringLiteral("mnuOn"), &KeyCommands::mnuOn_Click);
    m_off = entry(QStringLiteral("Taste lösen"), QStringLiteral("mnuOff"), &KeyCommands::mnuOff_Click);
    m_menu->addSeparator();
    // Passes the command on to the window's own menu entry, so sending has one handler. trigger()
    // has no effect while that entry is disabled.
    m_send2 = entry(QStringLiteral("Daten zum Master senden ..."), QStringLiteral("mnuSend2"), [this] {
        if (auto *send1 = m_window.findChild<QAction *>(QStringLiteral("mnuSend1")))
            send1->trigger();
    });
    m_menu->addSeparator();
    // Choosing any entry closes the menu, so this one needs no action of its own.
    entry(QStringLiteral("Popup-Menu schliessen"), QStringLiteral("mnuClose7"), [] {});
    m_paste->setEnabled(false);
    m_swap->setEnabled(false);
    syncPopup();
}

void KeyCommands::wirePanel()
{
    for (int k = 0; k < KeyButtonCount; ++k) {
        auto *button = m_panel.findChild<QPushButton *>(QStringLiteral("Command15_%1").arg(k));
        if (!button)
            continue;
        // clicked names no mouse button and also comes from the keyboard; it counts as the left
        // button. The right button arrives through the event filter.
        connect(button, &QPushButton::clicked, this, [this, k] { Command15_MouseUp(k, Qt::LeftButton); });
        button->installEventFilter(this);
    }
    for (int i = 0; i < KeyTextCount; ++i) {
        auto *text = m_panel.findChild<QLineEdit *>(QStringLiteral("TTxt_%1").arg(i));
        if (!text)
            continue;
        // textChanged also fires when the program sets the text, so code that fills a box must
        // block its signals if the text is not to be stored, as mnuTXTsuch_Click() does.
        connect(text, &QLineEdit::textChanged, this, [this, i](const QString &t) { TTxt_Change(i, t); });
        text->installEventFilter(this);
    }
    if (auto *picture = m_panel.findChild<QWidget *>(QStringLiteral("Image2"))) {
        // Without tracking, moves would arrive only while a button is held, and the stored pointer
        // position would lag behind.
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
    }
}

void KeyCommands::fillHooks()
{
    InputWindowHooks &hooks = inputWindowHooks();
    // The record comes from PanelInputId at the time of the call, so a caller has to set that
    // first, as the cut and delete commands do.
    hooks.ShowAppProperties = [this] {
        m_frame.setAppRecordIndex(m_panel.engine().state().PanelInputId);
        m_frame.ShowAppProperties();
    };
    hooks.SetPropertiesCancelButton = [this] { m_frame.SetPropertiesCancelButton(); };

    Frame11Hooks frameHooks;
    // Tested once, here: the entries hook has to be registered before this object is built. If it
    // is unset, the frame hook stays empty too, and the frame falls back on its two fixed entries.
    if (hooks.AppFeedbackEntries)
        frameHooks.appFeedbackEntries = [] { return inputWindowHooks().AppFeedbackEntries(); };
    frameHooks.lockInputWindow = [this] { lockInputWindow(true); };
    frameHooks.unlockInputWindow = [this] { lockInputWindow(false); };
    frameHooks.highlightSelectedKey = [this](int key) { highlight(key); };
    frameHooks.selectedKey = [this] { return selectedKey(); };
    m_frame.setHooks(std::move(frameHooks));
}

// Returning true uses an event up, false lets the watched widget have it. One filter serves the
// picture, the key buttons and the key texts, told apart by object name.
bool KeyCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const QEvent::Type type = event->type();
    const QString name = watched->objectName();
    // Null for events that are not mouse events, which the branches below test before using it.
    auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (name == QLatin1String("Image2") && mouse) {
        if (type == QEvent::MouseMove) {
            Image2_MouseMove(mouse->position().x() * kTwips, mouse->position().y() * kTwips);
            return false;
        }
        // The press is used up so nothing behind the picture reacts to it; the work is done at the
        // release.
        if (type == QEvent::MouseButtonPress)
            return true;
        if (type == QEvent::MouseButtonRelease) {
            // The point is taken again from the release itself, so the hit test does not depend on
            // a move event having come just before.
            Image2_MouseMove(mouse->position().x() * kTwips, mouse->position().y() * kTwips);
            Image2_MouseUp(mouse->button());
            return true;
        }
        return false;
    }
    if (name.startsWith(QLatin1String("Command15_")) && mouse) {
        // The left button clicks the button; the right one is taken here so
        // the release comes back to the same key.
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
            mouse->button() == Qt::RightButton) {
            // "Command15_" has 10 characters, so "Command15_7" gives key 7. In the same way
            // "TTxt_" below is cut at 5.
            if (type == QEvent::MouseButtonRelease)
                Command15_MouseUp(name.mid(10).toInt(), Qt::RightButton);
            return true;
        }
        return false;
    }
    // The event is not used up, so the text box still receives its focus.
    if (name.startsWith(QLatin1String("TTxt_")) && type == QEvent::FocusIn)
        TTxt_GotFocus(name.mid(5).toInt());
    return false;
}

// ---- keys and the picture ------------------------------------------------------------------

int KeyCommands::selectedKey() const
{
    return m_panel.engine().state().SelectedKey;
}

// Use this rather than the panel's own method: the panel's showing may enable controls that have
// to stay locked while the properties frame is open.
void KeyCommands::highlight(int key)
{
    m_panel.HighlightSelectedKey(key);
    applyLock();
}

void KeyCommands::Command15_MouseUp(int key, Qt::MouseButton button)
{
    if (key < 0 || key >= KeyButtonCount)
        return;
    // The button stays disabled until the handler ends, so a second click during the opening
    // cannot start it again. It is enabled once more at the end.
    auto *keyButton = m_panel.findChild<QPushButton *>(QStringLiteral("Command15_%1").arg(key));
    if (keyButton)
        keyButton->setEnabled(false);
    // Both indexes are written before anything opens, since the popup's commands and the editor
    // path read the key from this state and not from an argument.
    KeyPanelState &s = m_panel.engine().state();
    s.SelectedKey = std::int16_t(key);
    s.HighlightedKey = std::int16_t(key);
    highlight(key);
    m_pd.ProjectModified = 1;
    if (button == Qt::LeftButton)
        OpenActionEditorForKey(key);
    else if (button == Qt::RightButton)
        openPopup();
    if (keyButton)
        keyButton->setEnabled(true);
}

// With the properties frame open, a left click moves that frame to the new key. Otherwise the
// action editor opens for it, provided the shown slot yields a usable key.
void KeyCommands::OpenActionEditorForKey(int key)
{
    m_panel.engine().state().HighlightedKey = std::int16_t(key);
    highlight(key);
    if (m_frame.isVisibleTo(&m_window)) {
        mnuEigenschaften_Click();
        return;
    }
    const std::optional<PanelKey> k = panelKeyOrRefuse(m_pd, m_pd.CurrentCombination, m_pd.CurrentSlot, key);
    if (!k)
        return;
    // The editor is opened by name without arguments, so its input, caption and kind of source
    // must be in the project data before the call.
    m_pd.CurrentInputId = std::int16_t(k->inputId);
    m_pd.ActionEditorCaption = actionEditorCaption(m_pd, m_pd.CurrentCombination, *k);
    m_pd.EventSourceKind = QStringLiteral("tasten");
    qov::ui::openRegisteredWindow(QStringLiteral("Actmask_universal"), &m_window);
    // The actions may have changed by the time the call returns, so the key marks, feedback lists
    // and LED rows are renewed. The lists are filled before the rows are loaded, and applyLock()
    // comes last because the renewal can enable controls.
    m_panel.MarkKeysWithActions();
    inputWindowHooks().FillLedFeedbackLists();
    m_panel.LoadLedRows();
    m_panel.engine().state().SuppressPanelEvents = 0;
    applyLock();
}

// Keeps the last pointer position in twips, so pixel 100 becomes 1500. Image2_MouseUp() uses it to
// find the key, mnuOff_Click() to place the notice.
void KeyCommands::Image2_MouseMove(double x, double y)
{
    m_mouseX = toInt16(x);
    m_mouseY = toInt16(y);
}

void KeyCommands::Image2_MouseUp(Qt::MouseButton button)
{
    KeyPanelState &s = m_panel.engine().state();
    // The old selection is dropped before the hit test, so no step in between can act on the key
    // chosen earlier. The picture is disabled for the duration, and each way out must enable it
    // again.
    s.SelectedKey = kNoKey;
    QWidget *picture = m_panel.findChild<QWidget *>(QStringLiteral("Image2"));
    if (picture)
        picture->setEnabled(false);
    const int type = m_panel.deviceType();
    s.SelectedKey = std::int16_t(keyAtPicturePoint(type, m_mouseX, m_mouseY));
    // For this type a click opens the window "Wetterlogik" for the whole address instead of one
    // key. Its input is the first of the address: address times KeysPerAddress. SelectedKey is set
    // back to none, so neither the action editor nor the popup opens afterwards.
    if (type == 75) {
        const std::optional<int> address = slotAddress(m_pd, m_panel.engine().slotIndex());
        if (!address) {
            informSelectAddress();
            if (picture)
                picture->setEnabled(true);
            return;
        }
        s.SelectedKey = kNoKey;
        m_pd.CurrentInputId = std::int16_t(*address * model::KeysPerAddress);
        qov::ui::openRegisteredWindow(QStringLiteral("Wetterlogik"), &m_window);
    }
    // Also done when no key was hit: a click beside the keys clears the highlight.
    s.HighlightedKey = s.SelectedKey;
    highlight(s.SelectedKey);
    if (s.SelectedKey != kNoKey) {
        if (button == Qt::LeftButton)
            OpenActionEditorForKey(s.SelectedKey);
        else if (button == Qt::RightButton)
            openPopup();
    }
    if (picture)
        picture->setEnabled(true);
}

// ---- key texts and the threshold --------------------------------------------------------------

void KeyCommands::TTxt_Change(int index, const QString &text)
{
    if (index < 0 || index >= KeyTextCount)
        return;
    // Runs at each change of the text, so a text is in the project while it is being typed and
    // needs no confirmation.
    storeKeyText(m_pd, m_pd.CurrentCombination, m_pd.CurrentSlot, index, text);
    // The panel shows its state again at every showing: it must know the text.
    m_panel.engine().state().TTxt[std::size_t(index)].text = text;
}

void KeyCommands::TTxt_GotFocus(int index)
{
    if (index < 0 || index >= KeyTextCount)
        return;
    KeyPanelState &s = m_panel.engine().state();
    // Clearing all boxes first leaves exactly one marked. Of the two key indexes only
    // HighlightedKey is written here, and the lock is applied after EnableDeviceOptions() so that
    // it has the last word.
    for (KeyTextBox &t : s.TTxt)
        t.back = SystemColourWindowBackground;
    s.TTxt[std::size_t(index)].back = HighlightYellow;
    s.HighlightedKey = std::int16_t(index);
    m_panel.EnableDeviceOptions();
    applyLock();
}

void KeyCommands::Slider20_Scroll(int value)
{
    // An empty result means there was nothing to store for this slot; the shown number and the
    // tooltip then stay as they were.
    const std::optional<int> lux = storeThreshold(m_pd, m_panel.engine().slotIndex(), value);
    if (!lux)
        return;
    m_text20->setText(QString::number(*lux));
    m_slider->setToolTip(QString::number(*lux) + QStringLiteral(" Lux"));
}

void KeyCommands::setThresholdVisible(bool visible)
{
    m_slider->setVisible(visible);
    m_text20->setVisible(visible);
}

void KeyCommands::placeThreshold(int sliderLeft, int sliderTop, int textLeft, int textTop)
{
    // The positions are the panel's twips.
    const QPoint origin = m_panel.mapTo(&m_window, QPoint(0, 0));
    // Slider and number box are children of the window, not of the panel, so the panel's origin is
    // added. A left of 1500 twips lies 100 pixels right of the panel's edge. Raising them keeps
    // them above the panel.
    m_slider->setGeometry(origin.x() + px(sliderLeft), origin.y() + px(sliderTop), px(2400), 22);
    m_text20->setGeometry(origin.x() + px(textLeft), origin.y() + px(textTop), px(900), 22);
    m_slider->raise();
    m_text20->raise();
}

void KeyCommands::setThresholdText(const QString &text)
{
    m_text20->setText(text);
    m_slider->setToolTip(text + QStringLiteral(" Lux"));
}

void KeyCommands::setThresholdSlider(int value)
{
    // Setting the value would otherwise run Slider20_Scroll() and store a threshold that is only
    // being shown.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(value);
}

// ---- the popup ---------------------------------------------------------------------------------

void KeyCommands::syncPopup()
{
    // Brings the entries in line with the panel state, the clipboard, the hooks and the key test.
    // It is cheap to repeat and runs again at each opening of the popup.
    const KeyPanelState &s = m_panel.engine().state();
    const InputWindowHooks &hooks = inputWindowHooks();
    const QString notYet = qov::ui::notAvailableToolTip(QString());
    // While the properties frame is open, these entries keep what lockInputWindow() gave them;
    // taking them from the state could enable them too early.
    if (!m_locked) {
        m_txtSuch->setEnabled(s.mnuTXTsuchEnabled);
        // Needs both: a registered hook and the panel's consent for the shown device.
        m_rucksuch->setEnabled(bool(hooks.FindLedFeedback) && s.mnuRucksuchEnabled);
        m_paste->setEnabled(m_clipboard.pasteEnabled());
        m_swap->setEnabled(m_clipboard.swapEnabled());
    }
    m_rucksuch->setToolTip(hooks.FindLedFeedback ? QString() : notYet);
    for (QAction *led : {m_ledOff, m_ledOn}) {
        led->setEnabled(bool(hooks.SetLedPermanent));
        led->setToolTip(hooks.SetLedPermanent ? QString() : notYet);
    }
    // While a key is held down, pressing, pulsing and sending are blocked. "Taste lösen" is not
    // touched, so the held key can still be released.
    setKeyTestEntries(!m_keyTest.pressed());
}

void KeyCommands::openPopup()
{
    syncPopup();
    // Not exec(): the handler that opened it ends at once, as the key
    // button's does, and nothing waits on the menu.
    m_menu->popup(QCursor::pos());
}

void KeyCommands::lockInputWindow(bool locked)
{
    if (locked) {
        // The enabled state is kept so that unlocking can restore it. Paste and swap are switched
        // off in the clipboard itself, which is why they stay off after unlocking until the
        // clipboard enables them again.
        m_txtSuchKept = m_txtSuch->isEnabled();
        m_clipboard.disablePasteAndSwap();
    }
    // Must be set before applyLock() below, which reads it.
    m_locked = locked;
    for (QAction *a : {m_cut, m_copy, m_delete})
        a->setEnabled(!locked);
    m_paste->setEnabled(!locked && m_clipboard.pasteEnabled());
    m_swap->setEnabled(!locked && m_clipboard.swapEnabled());
    m_txtSuch->setEnabled(m_txtSuchKept);
    // These stand outside the panel's redraw, so switching them once is enough; the controls
    // inside the panel go through applyLock().
    for (const QString &name : {QStringLiteral("TreeView1"), QStringLiteral("Command42_0"),
                                QStringLiteral("Command42_1"), QStringLiteral("Command42_2"),
                                QStringLiteral("Frame23")})
        if (auto *w = m_window.findChild<QWidget *>(name))
            w->setEnabled(!locked);
    applyLock();
    if (!locked) {
        // applyLock() returns early when unlocked and leaves the LED rows alone. Each list goes
        // back to the state the panel holds for it, so one that the panel had disabled is not
        // enabled here.
        for (int r = 0; r < LedRowCount; ++r) {
            if (auto *list = m_panel.findChild<QComboBox *>(QStringLiteral("Combo_LED_%1").arg(r)))
                list->setEnabled(m_panel.engine().state().Combo_LED[std::size_t(r)].enabled);
            // Nothing else enables the LED buttons again.
            if (auto *button = m_panel.findChild<QToolButton *>(QStringLiteral("B_Invert_%1").arg(r)))
                button->setEnabled(true);
        }
    }
}

// The key texts are switched both ways, the LED controls only off, because their enabled state
// belongs to the panel. Call it after anything that redraws the panel.
void KeyCommands::applyLock()
{
    // The panel enables its LED lists at every showing; while the frame is
    // open the key texts, LED lists and invert buttons stay locked.
    for (int i = 0; i < KeyTextCount; ++i)
        if (auto *w = m_panel.findChild<QLineEdit *>(QStringLiteral("TTxt_%1").arg(i)))
            w->setEnabled(!m_locked);
    if (!m_locked)
        return;
    for (int r = 0; r < LedRowCount; ++r) {
        if (auto *w = m_panel.findChild<QComboBox *>(QStringLiteral("Combo_LED_%1").arg(r)))
            w->setEnabled(false);
        if (auto *w = m_panel.findChild<QToolButton *>(QStringLiteral("B_Invert_%1").arg(r)))
            w->setEnabled(false);
    }
}

void KeyCommands::mnuEigenschaften_Click()
{
    m_frame.mnuEigenschaften_Click(selectedKey());
}

void KeyCommands::mnuTXTsuch_Click()
{
    const int key = selectedKey();
    if (key > 23)
        return;
    const std::optional<PanelKey> k = panelKeyOrRefuse(m_pd, m_pd.CurrentCombination, m_pd.CurrentSlot, key);
    if (!k)
        return;
    KeyPanelState &s = m_panel.engine().state();
    s.PanelInputId = std::int16_t(k->inputId);
    const QString name = firstTargetName(m_pd, k->inputId);
    if (auto *box = m_panel.findChild<QLineEdit *>(QStringLiteral("TTxt_%1").arg(key))) {
        // With the signals blocked the box does not store the text itself; the TTxt_Change() call
        // below does so once, even when the box is missing or already holds the same text.
        const QSignalBlocker blocker(box);
        box->setText(name);
    }
    TTxt_Change(key, name);
    highlight(s.HighlightedKey);
}

// ---- the key clipboard -------------------------------------------------------------------------

void KeyCommands::afterClipboard(bool done, int highlightKey)
{
    // A refused command leaves the display alone. Otherwise the panel is drawn again from the
    // project data first, and the highlight follows last because the redraw would disturb it and
    // the lock.
    if (!done)
        return;
    m_panel.ShowDeviceKeyPanel(m_pd.CurrentSlot);
    syncPopup();
    highlight(highlightKey);
}

// PanelInputId is set before ShowAppProperties(), as that hook takes its record from it. The
// highlight stays where it was, whereas paste and swap move it to the key they worked on.
void KeyCommands::Command30_Click()
{
    const bool done = m_clipboard.Cut(m_pd, selectedKey());
    if (done) {
        m_panel.engine().state().PanelInputId = std::int16_t(m_clipboard.lastKey().inputId);
        inputWindowHooks().ShowAppProperties();
    }
    afterClipboard(done, m_panel.engine().state().HighlightedKey);
}

// Copying does not alter the keys, so the panel need not be redrawn. The popup is synced because
// paste and swap may now be available.
void KeyCommands::Command31_Click()
{
    if (!m_clipboard.Copy(m_pd, selectedKey()))
        return;
    m_panel.engine().state().PanelInputId = std::int16_t(m_clipboard.lastKey().inputId);
    syncPopup();
    highlight(m_panel.engine().state().HighlightedKey);
}

void KeyCommands::Command32_Click()
{
    const bool done = m_clipboard.Paste(m_pd, selectedKey());
    if (done)
        m_panel.engine().state().PanelInputId = std::int16_t(m_clipboard.lastKey().inputId);
    afterClipboard(done, m_clipboard.lastKey().textIndex);
}

// Takes the same steps as Command30_Click(), so a properties record on show is filled again from
// the emptied key.
void KeyCommands::Command33_Click()
{
    const bool done = m_clipboard.Delete(m_pd, selectedKey());
    if (done) {
        m_panel.engine().state().PanelInputId = std::int16_t(m_clipboard.lastKey().inputId);
        inputWindowHooks().ShowAppProperties();
    }
    afterClipboard(done, m_panel.engine().state().HighlightedKey);
}

void KeyCommands::Command35_Click()
{
    const bool done = m_clipboard.Swap(m_pd, selectedKey());
    if (done)
        m_panel.engine().state().PanelInputId = std::int16_t(m_clipboard.lastKey().inputId);
    // lastKey() is read even after a refusal, but afterClipboard() then returns before it uses the
    // index.
    afterClipboard(done, m_clipboard.lastKey().textIndex);
}

// ---- the live key test ---------------------------------------------------------------------------

void KeyCommands::appendLog(const QString &text)
{
    // The log may be a multi-line or a single-line box; any other widget, or none, drops the text.
    QWidget *log = m_window.findChild<QWidget *>(QStringLiteral("Text14"));
    if (auto *plain = qobject_cast<QPlainTextEdit *>(log)) {
        // insertPlainText() writes at the cursor and replaces a selection, so the cursor goes to
        // the end first in case the user clicked into the log. The second move keeps the newest
        // text in view.
        plain->moveCursor(QTextCursor::End);
        plain->insertPlainText(text);
        plain->moveCursor(QTextCursor::End);
    } else if (auto *line = qobject_cast<QLineEdit *>(log)) {
        line->setText(line->text() + text);
        // Puts the caret at the end without selecting, so a long line shows its newest part.
        line->end(false);
    }
}

void KeyCommands::showNotice(int leftTwips, int topTwips)
{
    m_notice->setText(master::connectionNoticeText(m_pd));
    // The notice belongs to the window, so the panel's corner is converted to window coordinates
    // before the offset is added.
    const QPoint origin = m_window.mapFromGlobal(m_panel.mapToGlobal(QPoint(0, 0)));
    m_notice->move(origin.x() + px(leftTwips), origin.y() + px(topTwips));
    m_notice->show();
    m_notice->raise();
}

void KeyCommands::setKeyTestEntries(bool enabled)
{
    m_on->setEnabled(enabled);
    m_short->setEnabled(enabled);
    m_send2->setEnabled(enabled);
    // The window's own send entry is switched along with the popup's copy of it, so sending cannot
    // be started from there either while a key is held.
    if (auto *send1 = m_window.findChild<QAction *>(QStringLiteral("mnuSend1")))
        send1->setEnabled(enabled);
}

namespace {

// Frame1's size in twips; it stands at the panel's top left corner.
constexpr int kFrame1Width = 14895;
constexpr int kFrame1Height = 5520;

}  // namespace

void KeyCommands::mnuShort_Click()
{
    const std::optional<PanelKey> k =
        panelKeyOrRefuse(m_pd, m_pd.CurrentCombination, m_pd.CurrentSlot, selectedKey());
    if (!k)
        return;
    highlight(m_panel.engine().state().HighlightedKey);
    // 2000 is half the notice's width of 4000 twips, which centres it: 14895 / 2 - 2000 = 5447
    // twips, or 363 pixels from the panel's left edge.
    showNotice(kFrame1Width / 2 - 2000, kFrame1Height / 2);
    {
        // The inner block ends the life of busy as soon as the pulse has returned, before the
        // notice is hidden.
        BusyPointer busy;
        m_keyTest.pulse(m_pd, k->inputId, [this](const QString &t) { appendLog(t); });
    }
    m_notice->hide();
}

void KeyCommands::mnuOn_Click()
{
    // Only one key can be held at a time; a second press is ignored until mnuOff_Click() has
    // released the first.
    if (m_keyTest.pressed())
        return;
    const std::optional<PanelKey> k =
        panelKeyOrRefuse(m_pd, m_pd.CurrentCombination, m_pd.CurrentSlot, selectedKey());
    if (!k)
        return;
    highlight(m_panel.engine().state().HighlightedKey);
    showNotice(kFrame1Width / 2 - 2000, kFrame1Height / 2);
    {
        BusyPointer busy;
        m_keyTest.press(m_pd, k->inputId, [this](const QString &t) { appendLog(t); });
    }
    m_notice->hide();
    // Asks the key test again instead of assuming success: if the press did not take hold, the
    // entries stay available for another try.
    setKeyTestEntries(!m_keyTest.pressed());
}

void KeyCommands::mnuOff_Click()
{
    // A held key is released whatever slot is shown now; otherwise the
    // shown slot needs an address, and before any pulse or press there is
    // nothing to release.
    if (!m_keyTest.pressed()) {
        if (!panelKeyOrRefuse(m_pd, m_pd.CurrentCombination, m_pd.CurrentSlot, selectedKey()))
            return;
        if (!m_keyTest.hasTarget())
            return;
    }
    // Placed 2000 twips right of the last pointer position on the picture, not centred as for a
    // press: x = 1500 gives 3500 twips, or 233 pixels.
    showNotice(m_mouseX + 2000, m_mouseY);
    {
        BusyPointer busy;
        m_keyTest.release(m_pd, [this](const QString &t) { appendLog(t); });
    }
    m_notice->hide();
    setKeyTestEntries(!m_keyTest.pressed());
}

// Can be called at any time; without a held key it does nothing, so the caller need not ask first.
void KeyCommands::releaseHeldKey()
{
    if (m_keyTest.pressed())
        mnuOff_Click();
}

}  // namespace qov::inputs::ui
