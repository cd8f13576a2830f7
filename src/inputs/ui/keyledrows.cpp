/*
 * Connects the controls of the LED rows on the key panel with the logic objects m_leds and
 * m_frameLogic, and paints their state back into the controls. User input arrives through signals,
 * menu entries and the event filter; it changes m_leds or m_frameLogic first and then calls
 * refresh(), which renders the panel. The painting sits in afterRender(), which the constructor
 * hands to the panel as a hook, so handlers seldom touch the widgets directly. Calls from the
 * input window come in through hooks that look up the current KeyLedRows object at call time. The
 * popup menu and the properties frame serve all rows and depend on popupLedRow being set
 * beforehand.
 */
#include "inputs/ui/keyledrows.h"

#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "inputs/ui/frame16.h"
#include "inputs/ui/inputwindowhooks.h"
#include "inputs/ui/keypanel.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <vector>

namespace qov::inputs::ui {

namespace {

constexpr int kTwipsPerPixel = 15;
// Integer division drops the remainder: 120 twips give 8 pixels, 500 give 33, and anything below
// 15 gives 0.
int px(int twips) { return twips / kTwipsPerPixel; }
constexpr int BarWidth = 120;

// A Colour keeps red in its lowest byte, then green, then blue, so 0x0000FF becomes QColor(255, 0,
// 0). Passing the number straight to QColor would swap red and blue.
QColor qcolour(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

void setBase(QWidget *widget, Colour colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, qcolour(colour));
    widget->setPalette(palette);
}

// The shape's left and top are offsets in twips from the button's corner, so a bar follows its
// button wherever that lies. A blinking bar is hatched, a steady one filled.
void paintBar(QFrame *bar, const LedBarShape &shape, bool blinking, const QPoint &button)
{
    // A height below 15 twips would round down to 0 and make the bar vanish; the lower limit keeps
    // it one pixel high.
    bar->setGeometry(button.x() + px(shape.left), button.y() + px(shape.top), std::max(1, px(BarWidth)),
                     std::max(1, px(shape.height)));
    QPalette palette = bar->palette();
    palette.setBrush(QPalette::Window, QBrush(qcolour(shape.colour), blinking ? Qt::BDiagPattern : Qt::SolidPattern));
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
}

}  // namespace

// The panel must already have built its controls: they are looked up by object name, and apart
// from the closing frames they are used without a check for null.
KeyLedRows::KeyLedRows(ProjectData &pd, KeyPanel &panel, QWidget *window)
    : QObject(window),
      m_pd(pd),
      m_panel(panel),
      m_window(window),
      m_leds(pd, panel, panel.engine().state()),
      m_frameLogic(pd, panel, panel.engine().state())
{
    setObjectName(QStringLiteral("KeyLedRows"));
    m_model = new QStandardItemModel(this);
    for (int r = 0; r < LedRowCount; ++r) {
        QComboBox *list = panel.findChild<QComboBox *>(QStringLiteral("Combo_LED_%1").arg(r));
        m_lists[std::size_t(r)] = list;
        // All rows share one model, so refilling it once serves every list, while each list keeps
        // its own current index.
        list->setModel(m_model);
        list->setEditable(true);
        // Typed text must not become an entry: in the shared model it would show up in all rows
        // and shift positions against m_leds.entries().
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
        list->setFocusPolicy(Qt::ClickFocus);
        list->setToolTip(QStringLiteral("Tasten-LED mit einem Ausgang in dieser Liste verknüpfen"));
        setBase(list, LedListBlue);
        setBase(list->lineEdit(), LedListBlue);
        // Both the list and its inner line edit are watched, because focus events can reach
        // either; eventFilter treats them as the same row.
        list->installEventFilter(this);
        list->lineEdit()->installEventFilter(this);
        connect(list, &QComboBox::activated, this, [this, r](int index) {
            m_leds.chooseEntry(r, index);
            // The text now comes from a chosen entry, so the modified mark is cleared; otherwise
            // leaving the list would validate it as typed input.
            m_lists[std::size_t(r)]->lineEdit()->setModified(false);
            refresh();
        });
        QToolButton *button = panel.findChild<QToolButton *>(QStringLiteral("B_Invert_%1").arg(r));
        button->setToolTip(QStringLiteral("Eigenschaften der Tasten-LED bestimmen"));
        button->installEventFilter(this);
        m_buttons[std::size_t(r)] = button;
        m_barsOn[std::size_t(r)] = panel.findChild<QFrame *>(QStringLiteral("LedBarOn_%1").arg(r));
        m_barsOff[std::size_t(r)] = panel.findChild<QFrame *>(QStringLiteral("LedBarOff_%1").arg(r));
    }
    m_extra = panel.findChild<QComboBox *>(QStringLiteral("Combo4"));
    m_extra->installEventFilter(this);
    connect(m_extra, &QComboBox::activated, this, [this](int index) {
        m_leds.Combo4_Click(index);
        refresh();
    });
    m_note = panel.findChild<QLabel *>(QStringLiteral("Text36"));
    m_note->setWordWrap(true);
    m_note->setAutoFillBackground(true);
    for (const char *name : {"Frame1", "Frame2", "Frame3", "Frame7"}) {
        QWidget *frame = name == QLatin1String("Frame1") ? panel.findChild<QWidget *>(QLatin1String(name))
                                                         : window->findChild<QWidget *>(QLatin1String(name));
        if (frame) {
            // A press on one of these frames closes the extra list, see eventFilter. Frames that
            // are not found are left out.
            frame->installEventFilter(this);
            m_closingFrames.append(frame);
        }
    }
    m_frame16 = new Frame16(pd, m_frameLogic, [this] { refresh(); }, window);
    buildMenu();

    // Both hooks capture this object, so the destructor has to clear them.
    panel.engine().ledListIndexOfCode = [this](int code) { return m_leds.ledListIndexOfCode(code); };
    panel.afterRender = [this] { afterRender(); };
    s_current = this;
}

// Deleted before the key panel (the input window deletes it first), so the
// panel forgets it while both still stand.
KeyLedRows::~KeyLedRows()
{
    // A newer object may have registered itself meanwhile; its entry must stay.
    if (s_current == this)
        s_current = nullptr;
    m_panel.afterRender = nullptr;
    m_panel.engine().ledListIndexOfCode = nullptr;
    // Both get the window as parent but call back into this object, so they go now instead of
    // waiting for the window. Qt removes a deleted child from its parent, so nothing is deleted
    // twice.
    delete m_frame16;
    delete m_menu;
}

KeyLedRows *KeyLedRows::s_current = nullptr;

// The hooks hold no object of their own. Without a current KeyLedRows they do nothing, or return
// an empty list, so they may be installed before one exists and remain after it is gone.
void installKeyLedHooks()
{
    InputWindowHooks &hooks = inputWindowHooks();
    hooks.FillLedFeedbackLists = [] {
        if (KeyLedRows *rows = KeyLedRows::current())
            rows->FillLedFeedbackLists();
    };
    hooks.FillAppFeedbackList = [] {
        if (KeyLedRows *rows = KeyLedRows::current())
            rows->FillAppFeedbackList();
    };
    hooks.FindLedFeedback = [](int key) {
        if (KeyLedRows *rows = KeyLedRows::current())
            rows->findLedFeedbackOfKey(key);
    };
    hooks.SetLedPermanent = [](int key, bool on) {
        if (KeyLedRows *rows = KeyLedRows::current())
            on ? rows->setKeyLedAlwaysOn(key) : rows->setKeyLedAlwaysOff(key);
    };
    hooks.AppFeedbackEntries = [] {
        KeyLedRows *rows = KeyLedRows::current();
        if (!rows)
            return QList<AppFeedbackEntry>();
        // Refilled on each request, so the caller gets entries that match the present project data
        // and filter.
        rows->FillAppFeedbackList();
        return rows->appFeedbackList();
    };
}

// One menu serves all LED rows. Its entries carry no row number; ledButtonReleased stores the row
// in m_leds before the menu opens.
void KeyLedRows::buildMenu()
{
    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("mnuCombo_LED"));
    auto entry = [this](const QString &text, const char *name, auto slot) {
        QAction *a = m_menu->addAction(text, this, slot);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    entry(QStringLiteral("Eigenschaften Tasten-LED"), "mnuEigenschaften_TastenLED", [this] { openLedProperties(); });
    entry(QStringLiteral("LED-Rückmeldung finden"), "mnuRucksuch2", [this] {
        m_leds.mnuRucksuch2_Click();
        refresh();
    });
    entry(QStringLiteral("LED dauernd aus"), "mnuLEDdauerndaus2", [this] {
        m_leds.mnuLEDdauerndaus2_Click();
        refresh();
    });
    entry(QStringLiteral("LED dauernd ein"), "mnuLEDdauerndein2", [this] {
        m_leds.mnuLEDdauerndein2_Click();
        refresh();
    });
    m_menu->addSeparator();
    m_onlyNamed = entry(QStringLiteral("Nur Einträge mit Bezeichnung anzeigen"), "mnuNurSinnvolle", [this] {
        m_leds.mnuNurSinnvolle_Click();
        // Qt has already toggled the check mark by itself; copying the flag back keeps
        // m_leds.onlyNamedEntries the one that counts.
        m_onlyNamed->setChecked(m_leds.onlyNamedEntries);
        FillLedFeedbackLists();
        // After refilling, the same code can sit at another list position, so the device's panel
        // is shown anew.
        m_panel.ShowDeviceKeyPanel(m_pd.CurrentSlot);
    });
    m_onlyNamed->setCheckable(true);
    m_onlyNamed->setChecked(true);
    m_leds.onlyNamedEntries = m_onlyNamed->isChecked();
    m_menu->addSeparator();
    // Paired with texts by position: index 2 joins mnuDimmaktorenREG with the text for the first
    // Dimmaktor REG.
    const std::pair<const char *, LedFamily> jumps[] = {
        {"mnuSchaltaktorenREG", LedFamily::SwitchOutputs},
        {"mnuSchaltaktorenDEZ", LedFamily::DezOutputs},
        {"mnuDimmaktorenREG", LedFamily::Dimmers},
        {"mnuAudio", LedFamily::Audio},
    };
    const QString texts[] = {QStringLiteral("Zum ersten Schaltaktor REG springen"),
                             QStringLiteral("Zum ersten Schaltaktor DEZ springen"),
                             QStringLiteral("Zum ersten Dimmaktor REG springen"),
                             QStringLiteral("Zum ersten Audiogerät springen")};
    for (int i = 0; i < 4; ++i) {
        // Copied by value into the lambda, because the array is gone by the time the entry is
        // clicked.
        const LedFamily family = jumps[i].second;
        entry(texts[i], jumps[i].first, [this, family] {
            m_leds.jumpToFirst(family);
            refresh();
        });
    }
}

void KeyLedRows::FillLedFeedbackLists()
{
    m_leds.FillLedFeedbackLists();
    refresh();
}

// Needs no refresh: the result only goes into m_appEntries, which none of the controls painted
// here show.
void KeyLedRows::FillAppFeedbackList() { m_appEntries = appFeedbackEntries(m_pd, m_leds.onlyNamedEntries); }

void KeyLedRows::findLedFeedbackOfKey(int key)
{
    // The click handler takes no key argument, so the key has to be stored first; the two methods
    // below work the same way.
    m_leds.popupKey = key;
    m_leds.mnuRucksuch_Click();
    refresh();
}

void KeyLedRows::setKeyLedAlwaysOff(int key)
{
    m_leds.popupKey = key;
    m_leds.mnuLEDdauerndaus_Click();
    refresh();
}

void KeyLedRows::setKeyLedAlwaysOn(int key)
{
    m_leds.popupKey = key;
    m_leds.mnuLEDdauerndein_Click();
    refresh();
}

void KeyLedRows::openLedProperties()
{
    // The frame is moved before the refresh, so it already lies in its place when afterRender
    // brings it up to date.
    if (m_frameLogic.mnuEigenschaften_TastenLED_Click(m_leds.popupLedRow))
        placeFrame16();
    refresh();
}

void KeyLedRows::ledButtonReleased(int row, Qt::MouseButton button, const QPoint &globalPos)
{
    // Must come first: the menu entries and openLedProperties both read the row from here.
    m_leds.popupLedRow = row;
    if (button == Qt::LeftButton) {
        m_onlyNamed->setChecked(m_leds.onlyNamedEntries);
        m_menu->popup(globalPos);
    } else if (button == Qt::RightButton) {
        openLedProperties();
    }
}

void KeyLedRows::placeFrame16()
{
    const QWidget *button = m_buttons[std::size_t(m_leds.popupLedRow)];
    const QWidget *picture = m_panel.findChild<QWidget *>(QStringLiteral("Image2"));
    // Measured where the frame lies: a window larger than the screen holds
    // its controls in a scroll area, whose scrolling moves the window's
    // view of them.
    const QWidget *host = m_frame16->parentWidget();
    const QPoint at = button->mapTo(host, QPoint(0, 0));
    const int top = picture ? picture->mapTo(host, QPoint(0, 0)).y() - px(500) : at.y();
    // With the button at x = 400 the frame starts at 400 - 253 = 147; at x = 200 the result would
    // be negative and is held at 0. The top lies 33 pixels above the picture, or level with the
    // button if there is no picture.
    m_frame16->move(std::max(0, at.x() - px(3800)), std::max(0, top));
    m_frame16->raise();
}

void KeyLedRows::refresh() { m_panel.render(); }

// The model is brought up to date before the rows, since clearing it loses the current index of
// each list; the loop below then sets it again from the panel state.
void KeyLedRows::afterRender()
{
    const KeyPanelState &s = m_panel.state();
    // The entries are rebuilt only when their revision has changed, not on each render.
    if (m_modelRevision != m_leds.revision()) {
        m_modelRevision = m_leds.revision();
        // The lists see the model change but report no choice meanwhile.
        std::vector<std::unique_ptr<QSignalBlocker>> blockers;
        for (QComboBox *list : m_lists)
            blockers.push_back(std::make_unique<QSignalBlocker>(list));
        m_model->clear();
        QList<QStandardItem *> items;
        items.reserve(m_leds.entries().size());
        for (const AppFeedbackEntry &e : m_leds.entries()) {
            auto *item = new QStandardItem(e.text);
            item->setData(e.code, Qt::UserRole);
            items.append(item);
        }
        m_model->appendColumn(items);
    }
    for (int r = 0; r < LedRowCount; ++r) {
        const LedRow &row = s.Combo_LED[std::size_t(r)];
        QComboBox *list = m_lists[std::size_t(r)];
        const Colour back = m_leds.listBack(r);
        // Setting an index would replace the text in the line edit, so a yellow list that has the
        // focus only gets its colour.
        if (back == LedListYellow && list->hasFocus()) {
            setBase(list->lineEdit(), back);
        } else {
            const QSignalBlocker blocker(list);
            if (list->currentIndex() != row.listIndex)
                list->setCurrentIndex(row.listIndex);
            setBase(list->lineEdit(), back);
        }
        const QPoint button = m_buttons[std::size_t(r)]->pos();
        paintBar(m_barsOn[std::size_t(r)], m_frameLogic.DrawLedBarOn(r, row.brightOn), row.blinkOn == 1, button);
        paintBar(m_barsOff[std::size_t(r)], m_frameLogic.DrawLedBarOff(r, row.brightOff), row.blinkOff == 1, button);
    }
    if (s.Combo4Visible) {
        const QSignalBlocker blocker(m_extra);
        m_extra->clear();
        for (const AppFeedbackEntry &e : m_leds.extraEntries())
            m_extra->addItem(e.text, e.code);
        m_extra->setCurrentIndex(m_leds.extraIndex());
        m_extra->setGeometry(px(m_leds.extraAt().left), px(m_leds.extraAt().top), px(LedListWidth), px(285));
        m_extra->raise();
        if (m_leds.extraWantsFocus()) {
            // The request is taken before the focus moves: setFocus delivers focus events at once,
            // and a row list losing the focus can lead back here through eventFilter and refresh.
            m_leds.takeExtraFocus();
            m_extra->setFocus();
        }
    }
    if (s.Text36Visible) {
        m_note->setText(m_leds.extraNote());
        m_note->setGeometry(px(m_leds.noteAt().left), px(m_leds.noteAt().top), px(LedListWidth), px(500));
        m_note->raise();
    }
    if (s.Frame16Visible)
        m_frame16->sync();
    else
        m_frame16->hide();
}

// Returning true swallows an event. That happens for clicks on greyed controls and for mouse
// presses and releases on the LED buttons; focus events are only observed and passed on.
bool KeyLedRows::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const QEvent::Type type = event->type();
    for (int r = 0; r < LedRowCount; ++r) {
        QComboBox *list = m_lists[std::size_t(r)];
        if (watched == m_buttons[std::size_t(r)]) {
            if (type == QEvent::MouseButtonPress) {
                // Since the press is swallowed, the tool button never starts a click of its own;
                // the action follows on release.
                m_leds.B_Invert_MouseDown(r);
                refresh();
                return true;
            }
            if (type == QEvent::MouseButtonRelease) {
                auto *mouse = static_cast<QMouseEvent *>(event);
                ledButtonReleased(r, mouse->button(), mouse->globalPosition().toPoint());
                return true;
            }
            return false;
        }
        if (watched != list && watched != list->lineEdit())
            continue;
        // Opening or closing a popup also moves the focus. Those events are ignored, or dropping
        // down the list would count as leaving the row.
        if (type == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            m_leds.Combo_LED_GotFocus(r);
            refresh();
        } else if (type == QEvent::FocusOut &&
                   static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
                   list->lineEdit()->isModified()) {
            // Reached only if the user edited the text; text set by the program leaves the line
            // edit unmodified.
            const QString typed = list->currentText();
            if (m_leds.Combo_LED_Validate(r, typed)) {
                list->lineEdit()->setModified(false);
                refresh();
            } else {
                setBase(list->lineEdit(), m_leds.listBack(r));
                // Refused text stays marked as modified, so it is checked again on the next exit.
                // The focus is fetched back only after the current focus change has finished, and
                // the timer lapses if the list is deleted first.
                QTimer::singleShot(0, list, [list] { list->setFocus(); });
            }
        }
        return false;
    }
    if (watched == m_extra && type == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        m_leds.closeExtraList();
        refresh();
        return false;
    }
    // A click on a frame need not take the focus from the extra list, so the focus-out case above
    // does not cover it. The press itself is passed on to the frame.
    if (type == QEvent::MouseButtonPress && m_closingFrames.contains(static_cast<QWidget *>(watched)) &&
        m_panel.state().Combo4Visible) {
        m_leds.closeExtraList();
        refresh();
    }
    return false;
}

}  // namespace qov::inputs::ui
