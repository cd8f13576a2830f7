// The panels a window shows on demand (the app properties of a key, the
// LED properties, the motor parameters, time entries, detail parts ...)
// and the windows that grow on a click (a test window's log), each opened
// as the installer opens it in its window on the example project, on a
// laptop's 1366 x 768 screen: the panel and every control shown in it lie
// whole inside the widgets around them, can be scrolled onto the screen,
// and have at least their least size; a caption shows whole. Closing the
// app properties, and a button that greys under the installer's click,
// leave the view where it was.

#include "app/programwindows.h"
#include "onscreen.h"
#include "openwindows.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/servicecode.h"
#include "core/ui/hilfefenster.h"
#include "outputs/markingpalette.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "inputs/ui/enocean_definition.h"
#include "projectfile/opendispatch.h"
#include "support/controls.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "support/windowsysteminput.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

using namespace qov;
using test::child;
using test::describe;
using test::isControl;
using test::partOfAnother;

namespace {

// Drives the open window until the panel shows; a step that cannot be
// taken fails the test with a message.
using Opener = std::function<void(QWidget &window)>;

// ---- the installer's steps -----------------------------------------------------

void click(QWidget &window, const QString &name)
{
    // A button goes through its own click(), which works wherever the button lies and does nothing
    // while it is disabled. Any other widget, such as a picture that reacts to the mouse, gets a
    // left click at its centre.
    auto *w = child<QWidget>(window, name);
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->click();
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    // What the click posted, such as a new layout or a queued slot, runs here, so that the next
    // step finds the window settled.
    QCoreApplication::processEvents();
}

// Sends the press and the release straight to the widget. No context menu event comes with them,
// so a window answers this step only where it handles the mouse events themselves.
void rightClick(QWidget &window, const QString &name)
{
    auto *w = child<QWidget>(window, name);
    const QPoint at = w->rect().center();
    // The last button argument is what is held after the event: the right button still down on the
    // press, none on the release below.
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton, {});
    QCoreApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::RightButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

// The entry of the pop-up menu that is open, chosen.
void chooseMenuEntry(const QString &name)
{
    // An open pop-up menu is a top-level widget, not a child found in the window. It must have
    // been opened without blocking: a menu run by exec() would keep rightClick() from returning,
    // and this step would not be reached while it is open.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(top);
        if (!menu || !menu->isVisible())
            continue;
        for (QAction *action : menu->actions()) {
            if (action->objectName() != name)
                continue;
            // The menu is put away before its action runs, since an open pop-up takes the mouse
            // and the keys from whatever the action shows.
            menu->close();
            action->trigger();
            QCoreApplication::processEvents();
            return;
        }
    }
    // QFAIL marks the test as failed and leaves this helper, not its caller: the remaining steps
    // of an opener still run. That is why panelShowsWhole() asks currentTestFailed() before it
    // looks at the panel.
    QFAIL(qPrintable(QStringLiteral("no open menu with %1").arg(name)));
}

// Picks a node by its exact text in column 0, at any depth. Where several nodes have the same
// text, the first one found is clicked.
void clickTreeNode(QWidget &window, const QString &tree, const QString &text)
{
    auto *view = child<QTreeWidget>(window, tree);
    const QList<QTreeWidgetItem *> found = view->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // Scrolling opens the parents of a node that is folded away and brings its row into view. The
    // rectangle must be read afterwards, because it is in coordinates of the viewport and moves
    // with the scrolling; the click goes to the viewport for the same reason.
    view->scrollToItem(found.first());
    const QPoint at = view->visualItemRect(found.first()).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

// The first shown, enabled control whose name starts so, clicked where
// the installer clicks it.
void clickFirst(QWidget &window, const QString &prefix)
{
    // "First" is the order of the object tree, parents before their children, not the place on the
    // screen. The name is matched by its beginning, so "Text10_" takes whichever of Text10_0,
    // Text10_1 and so on is shown and enabled first.
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->objectName().startsWith(prefix) || !w->isVisible() || !w->isEnabled())
            continue;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no shown control %1...").arg(prefix)));
}

// The row of a list whose first column starts with `text`, clicked.
void clickRow(QWidget &window, const QString &name, const QString &text)
{
    auto *view = child<QAbstractItemView>(window, name);
    const QAbstractItemModel *model = view->model();
    // Only the top level of the model is searched, by the text it displays. "01" thus finds the
    // row whose caption begins with that number, whatever name follows it in the example project.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (!index.data().toString().startsWith(text))
            continue;
        // The row is scrolled into view first, since visualRect() gives its place in the viewport
        // as it is now scrolled.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QCoreApplication::processEvents();
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no row %1 in %2").arg(text, name)));
}

// The entry of a list whose item data is `data`, chosen.
void chooseData(QWidget &window, const QString &name, int data)
{
    auto *list = child<QComboBox>(window, name);
    // findData() gives -1 when no entry carries the value; the check keeps that from being chosen
    // as an index.
    const int index = list->findData(data);
    QVERIFY2(index >= 0, qPrintable(name));
    test::chooseEntry(list, index);
    QCoreApplication::processEvents();
}

// Chooses by position, counted from 0: astroMode(2) needs a list of at least three entries. The
// lower end is not checked, so callers pass 0 or more.
void chooseIndex(QWidget &window, const QString &name, int index)
{
    auto *list = child<QComboBox>(window, name);
    QVERIFY2(index < list->count(), qPrintable(name));
    test::chooseEntry(list, index);
    QCoreApplication::processEvents();
}

// The keys go in at the cursor and what the field already holds is not cleared first, so the
// result depends on the text the window opened with.
void type(QWidget &window, const QString &name, const QString &text)
{
    auto *field = child<QLineEdit>(window, name);
    field->setFocus();
    QTest::keyClicks(field, text);
    QCoreApplication::processEvents();
}

// Counts the tabs from 0. The click is a real one on the tab's rectangle, and the closing
// comparison fails the step if the window did not end up on that tab, so that later steps do not
// search the wrong page.
void clickTab(QWidget &window, const QString &name, int index)
{
    auto *tabs = child<QTabBar>(window, name);
    QVERIFY2(index < tabs->count(), qPrintable(name));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    QCoreApplication::processEvents();
    QCOMPARE(tabs->currentIndex(), index);
}

// The input window on the front door's push button, its first slot chosen.
void frontDoorButton(QWidget &window)
{
    clickTreeNode(window, QStringLiteral("TreeView1"), QStringLiteral("Haustür"));
    click(window, QStringLiteral("Image3_0"));
}

// ---- what is looked at ----------------------------------------------------------

QRect rectIn(const QWidget *w, const QWidget *p) { return QRect(w->mapTo(p, QPoint(0, 0)), w->size()); }

// Searches nested layouts too, as a row inside a column. It does not go into the widgets a layout
// places: a control inside a placed frame belongs to the frame's own layout, not to this one.
bool holds(QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && holds(item->layout(), w)))
            return true;
    }
    return false;
}

// Looking at the parent's layout is enough, because a layout, however deep it is nested, makes the
// widgets it places children of the widget it is installed on.
bool placedByLayout(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return parent && parent->layout() && holds(parent->layout(), w);
}

// The least size a widget needs. A layout gives each widget it places at
// least the minimum a layout allows it (its minimum size hint unless its
// own minimum or maximum size says otherwise), and a widget that places its
// own controls by a layout needs that layout's minimum: less means it was
// squeezed or never given its size. A control placed by hand has the
// height of its design, and needs the width of its caption.
QSize leastSize(QWidget *w)
{
    // QWidgetItem works out the minimum by the rules a layout uses: the hint, the size policy and
    // the widget's own limits. The temporary item does not own the widget, so nothing is deleted
    // or moved with it.
    if (w->layout() || placedByLayout(w))
        return QWidgetItem(w).minimumSize();
    const QFontMetrics metrics = w->fontMetrics();
    const auto captionWidth = [&](const QString &caption) {
        // With TextShowMnemonic the ampersand of a shortcut takes no room: "&Start" is measured as
        // "Start".
        return metrics.size(Qt::TextShowMnemonic, caption).width();
    };
    if (auto *box = qobject_cast<const QGroupBox *>(w)) {
        // Where the style draws the caption.
        QStyleOptionGroupBox option;
        // QGroupBox keeps its own initStyleOption() protected, so the option is filled by hand.
        // initFrom() brings the rectangle, the state and the font; the title, alignment, line
        // width and parts must be set before the style is asked for the label's place.
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = w->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, w);
        // right() is the last pixel inside the rectangle: a label from x = 8 that is 50 wide has
        // right() 57 and needs a box 58 wide. The larger of that and the caption's own width
        // counts. A height of 0 leaves the height unchecked.
        return QSize(box->title().isEmpty() ? 0 : std::max(label.right() + 1, captionWidth(box->title())), 0);
    }
    // The hint covers the indicator and the gap beside it as well as the caption, which the
    // caption's width alone would miss.
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return QSize(w->minimumSizeHint().width(), 0);
    // A caption on one line (a column heading) needs the width of its text;
    // one that wraps or shows rich text takes the lines it is given.
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        // A default QSize is -1 x -1, and no widget is smaller than that, so returning it means
        // "nothing to check" to panelFaults().
        if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            return {};
        // What the frame and margins take on both sides. A label 100 wide with a frame of 1 has a
        // contents rectangle of 98, which makes 2; with a margin of 3 it is 2 + 6 = 8, so a text
        // of 60 needs a label of 68. The text is measured without mnemonics, so an ampersand
        // counts as a character.
        const int around = label->width() - label->contentsRect().width() + 2 * label->margin();
        return QSize(metrics.size(0, label->text()).width() + around, 0);
    }
    // A button without text, one that shows only an icon, passes on to the end and is not
    // measured. For the others the style's margin and its frame on both sides are added: a caption
    // of 60 with a margin of 6 and a frame of 2 needs 60 + 6 + 4 = 70.
    if (auto *button = qobject_cast<const QPushButton *>(w); button && !button->text().isEmpty()) {
        const QStyle *style = w->style();
        return QSize(captionWidth(button->text()) + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
                         2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w),
                     0);
    }
    // A text area that holds a report or a log scrolls it, but shows more
    // than one line of it.
    const auto twoLines = [&](const QFrame *area, const QTextDocument *document) {
        // Two lines plus what surrounds them: with a line spacing of 16, a frame of 1 and a
        // document margin of 4 it is 32 + 2 + 8 = 42 pixels. The width stays 0, since long lines
        // wrap or scroll.
        return QSize(0, 2 * metrics.lineSpacing() + 2 * area->frameWidth() + 2 * int(document->documentMargin()));
    };
    // QPlainTextEdit and QTextEdit do not derive from one another, so each needs its own cast.
    if (auto *text = qobject_cast<const QPlainTextEdit *>(w))
        return twoLines(text, text->document());
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return twoLines(text, text->document());
    // Text fields and lists scroll what they hold.
    return {};
}

// A control placed wholly outside the frame around it, within the panel,
// is out of sight by design until the window moves it in (the soft end
// row below the motor parameters).
bool outOfSight(const QWidget *w, const QWidget *panel)
{
    // Every frame between the control and the panel is asked, and the panel itself last. One that
    // still shows a strip of the control does not hide it: in a frame 300 high a control at y =
    // 310 is out of sight, while one at y = 290 and 20 high is looked at and then reported as
    // reaching out.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().intersects(rectIn(w, p)))
            return true;
        if (p == panel)
            break;
    }
    return false;
}

// The faults of the panel as it is shown. Disabled controls count: the
// installer still reads them.
QStringList panelFaults(QWidget *window, QWidget *panel)
{
    // Collects the faults instead of stopping at the first, so that one run names each control
    // that needs a new place or size.
    QStringList faults;
    const QRect screen = window->screen()->availableGeometry();
    QScrollArea *area = ui::screenFitArea(window);
    // With a scroll area around the window's contents the controls lie in the area's widget, which
    // may be larger than the view. This is the outermost widget that has to contain them; what
    // lies outside the view is judged by whether it can be scrolled in.
    QWidget *placedIn = area ? area->widget() : window;
    // The panel heads the list, because it is looked at whatever its class is, even a plain frame
    // that is no control.
    QList<QWidget *> widgets{panel};
    widgets += panel->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        // Widgets with a window of their own, such as pop-ups, have no place inside the panel. For
        // a "grown:" case the panel is the window itself, and it is passed over here as well.
        if (!w->isVisible() || w->isWindow())
            continue;
        // Within the panel only controls, group boxes and labels are looked at. The inner parts a
        // control is built of are left to the control, since Qt lays them out and may scroll them.
        if (w != panel && ((!isControl(w) && !qobject_cast<QGroupBox *>(w) && !qobject_cast<QLabel *>(w)) ||
                           partOfAnother(w, window, area)))
            continue;
        if (w != panel && outOfSight(w, panel))
            continue;
        const QSize least = leastSize(w);
        if (w->width() < least.width() || w->height() < least.height())
            faults << describe(w) + QStringLiteral(" is smaller than its least size %1x%2")
                                        .arg(least.width())
                                        .arg(least.height());
        // The walk goes past the panel up to the contents of the window, so a panel that is itself
        // cut off by the frame around it is found too. A control that reaches out of several
        // widgets is reported once for each.
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (!p->rect().contains(rectIn(w, p)))
                faults << describe(w) + QStringLiteral(" reaches out of %1 %2 (%3x%4)")
                                            .arg(QString::fromLatin1(p->metaObject()->className()), p->objectName())
                                            .arg(p->width())
                                            .arg(p->height());
            if (p == placedIn)
                break;
        }
        // A value here means that part of the widget stays off the screen even with scrolling; the
        // rectangle says what can be seen of it and goes into the message.
        if (const std::optional<QRect> seen = test::cutOffOnScreen(w, window, area, screen))
            faults << describe(w) + QStringLiteral(" cannot be brought onto the screen (") + test::seenText(*seen) +
                          QLatin1Char(')');
    }
    return faults;
}

// One row of panelShowsWhole(): `prepare` changes the freshly loaded project, the window opens,
// `open` takes the steps, and the panel is looked at in the window, or in the dialog if one is
// named. The two coverage tests read the same rows, so a new row here also counts for them.
struct PanelCase {
    QByteArray row;
    QString window;
    // The panel's name; "parent:X" is the widget that holds control X;
    // "grown:X" is the window, which grows on the click to show X.
    QString panel;
    // Must be set, as it is called without a check; a panel that shows without any step has an
    // empty lambda here.
    Opener open;
    // What the program has set when it opens the window.
    std::function<void(ProjectData &)> prepare = {};
    // A panel of a dialog that `open` brings up: its name, and the steps in
    // it.
    QString dialog = {};
    // Must be set whenever `dialog` is: it is called as soon as the dialog is found, and an empty
    // std::function would throw.
    Opener inDialog = {};
};

// The text after the prefix is the object name: "parent:Command1" looks for Command1 and takes the
// widget it lies in. This reaches a holder that has no useful name of its own.
const QString kParentOf = QStringLiteral("parent:");
const QString kGrownTo = QStringLiteral("grown:");

// The widget the panel names: the one looked at for it, or the one shown
// by it (the part a window grows to show).
QWidget *findPanel(QWidget &window, const QString &panel)
{
    // For "grown:Text5" this gives Text5, the control whose appearance shows that the window has
    // grown; lookedAtFor() gives the whole window for the same text. The result is null when no
    // such child exists, so callers have to expect that.
    if (panel.startsWith(kGrownTo))
        return window.findChild<QWidget *>(panel.mid(kGrownTo.size()));
    if (!panel.startsWith(kParentOf))
        return window.findChild<QWidget *>(panel);
    auto *control = window.findChild<QWidget *>(panel.mid(kParentOf.size()));
    return control ? control->parentWidget() : nullptr;
}

// Growing moves or uncovers more than the one control named, so a grown window is checked as a
// whole.
QWidget *lookedAtFor(QWidget &window, const QString &panel)
{
    return panel.startsWith(kGrownTo) ? &window : findPanel(window, panel);
}

// The rows in one list, built on the first call and kept. Tests refer to a row by its index, so
// the order may change freely, but the list must not change during a run.
const QList<PanelCase> &panelCases()
{
    const auto appProperties = [](QWidget &w) {
        frontDoorButton(w);
        rightClick(w, QStringLiteral("Command15_0"));
        chooseMenuEntry(QStringLiteral("mnuEigenschaften"));
    };
    const auto ledProperties = [](QWidget &w) {
        frontDoorButton(w);
        rightClick(w, QStringLiteral("B_Invert_0"));
    };
    // Returns an opener for one page of the palette. The page number is captured by value, since
    // the returned lambda outlives this call.
    const auto palettePage = [](int page) {
        return [page](QWidget &w) {
            frontDoorButton(w);
            click(w, QStringLiteral("Command18"));
            clickTab(w, QStringLiteral("TabStrip1"), page);
        };
    };
    const auto motorModule = [](QWidget &w) {
        clickTab(w, QStringLiteral("TabStrip1"), 0);
        clickRow(w, QStringLiteral("ListView1"), QStringLiteral("01"));
    };
    // Builds on motorModule: the module's row has to be chosen before its button for the
    // parameters can be clicked. The copy capture lets the step outlive panelCases().
    const auto motorParameters = [=](QWidget &w) {
        motorModule(w);
        click(w, QStringLiteral("Command20_0"));
    };
    const auto dimmerPage = [](QWidget &w) { clickTab(w, QStringLiteral("TabStrip1"), 2); };
    // The action editor edits the actions of whatever input the project data names, so these
    // values must be set before it opens; they run as `prepare`, not as a step in the window.
    const auto keyActions = [](ProjectData &pd) {
        pd.EventSourceKind = QStringLiteral("tasten");
        pd.CurrentInputId = 4;
    };
    const auto actionTab = [](int tab) {
        return [tab](QWidget &w) { clickTab(w, QStringLiteral("TabStrip1"), tab); };
    };
    const auto serviceEntry = [](QWidget &w) {
        type(w, QStringLiteral("Text5"), defaultServiceCode());
        click(w, QStringLiteral("Command4"));
    };
    const auto bathThermostat = [](ProjectData &pd) { pd.CurrentThermostat = 0; };
    const auto showTestLog = [](QWidget &w) { click(w, QStringLiteral("Image12")); };
    // The teach-in part, its notice read and put away.
    const auto radioTeachIn = [](QWidget &w) {
        click(w, QStringLiteral("Command10"));
        click(w, QStringLiteral("Command4"));
    };
    const auto astroMode = [](int mode) {
        return [mode](QWidget &w) { chooseIndex(w, QStringLiteral("Combo_Astro"), mode); };
    };
    // The outer lambda may capture by reference because it runs at once. The rows stay in the
    // static list after this function has returned, so those that use the helpers above capture
    // them with [=]; a reference would point to locals that are gone.
    static const QList<PanelCase> cases = [&] {
        QList<PanelCase> all{
        {"input window, app properties of a key", QStringLiteral("Einmask8"), QStringLiteral("Frame11"),
         appProperties},
        {"input window, app properties, warning", QStringLiteral("Einmask8"), QStringLiteral("FrameWarning"),
         [=](QWidget &w) {
             appProperties(w);
             click(w, QStringLiteral("Command25"));
         }},
        {"input window, key LED properties", QStringLiteral("Einmask8"), QStringLiteral("Frame16"), ledProperties},
        {"input window, key LED colour picker", QStringLiteral("Einmask8"), QStringLiteral("Frame_ledPicker"),
         [=](QWidget &w) {
             ledProperties(w);
             click(w, QStringLiteral("Button_on"));
         }},
        {"input window, combination frame", QStringLiteral("Einmask8"), QStringLiteral("Frame7"),
         [](QWidget &w) { clickTreeNode(w, QStringLiteral("TreeView1"), QStringLiteral("Haustür")); }},
        {"input window, device frame", QStringLiteral("Einmask8"), QStringLiteral("Frame2"),
         [](QWidget &w) { clickTreeNode(w, QStringLiteral("TreeView1"), QStringLiteral("Haustür")); }},
        {"input window, key panel", QStringLiteral("Einmask8"), QStringLiteral("Frame1"), frontDoorButton},
        {"input window, device options", QStringLiteral("Einmask8"), QStringLiteral("Frame15"), frontDoorButton},
        {"input window, palette, favourites", QStringLiteral("Einmask8"), QStringLiteral("Frame4"), palettePage(0)},
        {"input window, palette, radio", QStringLiteral("Einmask8"), QStringLiteral("Frame9"), palettePage(1)},
        {"input window, palette, current", QStringLiteral("Einmask8"), QStringLiteral("Frame21"), palettePage(2)},
        {"input window, palette, earlier", QStringLiteral("Einmask8"), QStringLiteral("Frame22"), palettePage(3)},
        {"input window, combination dialog", QStringLiteral("Einmask8"), QStringLiteral("Frame5"),
         [](QWidget &w) {
             clickTreeNode(w, QStringLiteral("TreeView1"), QStringLiteral("Haustür"));
             click(w, QStringLiteral("Command6"));
         }},
        {"input window, message area", QStringLiteral("Einmask8"), QStringLiteral("Text14"),
         [](QWidget &w) {
             clickTreeNode(w, QStringLiteral("TreeView1"), QStringLiteral("Haustür"));
             click(w, QStringLiteral("Image12"));
         }},

        {"output setup, motor module", QStringLiteral("Actmask_init"), QStringLiteral("FrameMotor"), motorModule},
        {"output setup, motor parameters", QStringLiteral("Actmask_init"), QStringLiteral("FrameMotorParameters"),
         motorParameters},
        {"output setup, motor time entry", QStringLiteral("Actmask_init"), QStringLiteral("FrameZeiteingabe"),
         [=](QWidget &w) {
             motorParameters(w);
             clickFirst(w, QStringLiteral("Text20_0"));
         }},
        {"output setup, decentral actuator", QStringLiteral("Actmask_init"), QStringLiteral("FrameDez"),
         [](QWidget &w) { clickTab(w, QStringLiteral("TabStrip1"), 1); }},
        {"output setup, dimmer module", QStringLiteral("Actmask_init"), QStringLiteral("FrameDimmer"), dimmerPage},
        {"output setup, dimmer restart levels", QStringLiteral("Actmask_init"), QStringLiteral("FrameRestartLevel"),
         dimmerPage},
        {"output setup, dimmer extended properties", QStringLiteral("Actmask_init"), QStringLiteral("FrameDali"),
         [=](QWidget &w) {
             dimmerPage(w);
             clickTab(w, QStringLiteral("TabStrip2"), 1);
         }},
        {"output setup, technology notice", QStringLiteral("Actmask_init"), QStringLiteral("FrameNotice"),
         [=](QWidget &w) {
             dimmerPage(w);
             auto *list = child<QComboBox>(w, QStringLiteral("ComboDimmerTechnology"));
             // Takes an entry other than the one now chosen, as choosing the same one again would
             // change nothing: from entry 0 it goes to 1, from any other to 0. The row thus holds
             // whatever technology the example project has set.
             chooseIndex(w, list->objectName(), list->currentIndex() == 0 ? 1 : 0);
         }},

        {"action editor, switch module", QStringLiteral("Actmask_universal"), QStringLiteral("Frame1"),
         [](QWidget &w) {
             clickTab(w, QStringLiteral("TabStrip1"), 0);
             clickRow(w, QStringLiteral("ListView1"), QStringLiteral("00"));
         },
         [=](ProjectData &pd) {
             // keyActions() sets the input to 4 for the other rows, so it has to come first; the 0
             // that this row needs is set over it.
             keyActions(pd);
             pd.CurrentInputId = 0;
         }},
        {"action editor, motor module", QStringLiteral("Actmask_universal"), QStringLiteral("Frame4"),
         [](QWidget &w) {
             clickTab(w, QStringLiteral("TabStrip1"), 0);
             clickRow(w, QStringLiteral("ListView1"), QStringLiteral("01"));
         },
         keyActions},
        {"action editor, decentral actuators", QStringLiteral("Actmask_universal"), QStringLiteral("Frame7"),
         actionTab(1), keyActions},
        {"action editor, dimmers", QStringLiteral("Actmask_universal"), QStringLiteral("FrameDimmer"), actionTab(2),
         keyActions},
        {"action editor, timers", QStringLiteral("Actmask_universal"), QStringLiteral("Frame_timer"), actionTab(3),
         keyActions},
        {"action editor, function modules", QStringLiteral("Actmask_universal"), QStringLiteral("Frame_template"),
         actionTab(4), keyActions},
        {"action editor, audio", QStringLiteral("Actmask_universal"), QStringLiteral("Frame_audio"), actionTab(5),
         keyActions},
        {"action editor, clock selection", QStringLiteral("Actmask_universal"), QStringLiteral("Frame_MSA"),
         actionTab(6), keyActions},

        {"motor test, status details", QStringLiteral("Ausgangssimulation_Motor"), QStringLiteral("Frame2"),
         [](QWidget &w) { click(w, QStringLiteral("Command9")); }},
        {"single motor test, status details", QStringLiteral("Ausgangssimu_Single_Motor"), QStringLiteral("Frame2"),
         [](QWidget &w) { click(w, QStringLiteral("Command9")); }},
        {"switch test, log", QStringLiteral("Ausgangssimulation_Switch"), QStringLiteral("grown:Text5"), showTestLog},
        {"single switch test, log", QStringLiteral("Ausgangssimu_Single_Switch"), QStringLiteral("grown:Text5"),
         showTestLog},
        {"dimmer test, log", QStringLiteral("Ausgangssimulation_Dim"), QStringLiteral("grown:Text5"), showTestLog},
        {"motor test, log", QStringLiteral("Ausgangssimulation_Motor"), QStringLiteral("grown:Text5"), showTestLog},
        {"single motor test, log", QStringLiteral("Ausgangssimu_Single_Motor"), QStringLiteral("grown:Text5"),
         showTestLog},
        {"audio devices, device details", QStringLiteral("UPnP_Fenster"), QStringLiteral("Frame2"),
         [](QWidget &w) {
             type(w, QStringLiteral("Text2_0"), QStringLiteral("Wohnen"));
             click(w, QStringLiteral("Command5_0"));
         }},
        {"Master info, lower part", QStringLiteral("Infofenster"), QStringLiteral("parent:Command1"),
         [](QWidget &w) { click(w, QStringLiteral("Image2")); }},
        {"transfer, debug part", QStringLiteral("Init_flash"), QStringLiteral("Frame2"),
         [](QWidget &w) { click(w, QStringLiteral("Image2")); }},
        {"service entry, addresses", QStringLiteral("Eingabehilfe"), QStringLiteral("Frame1"),
         [=](QWidget &w) {
             serviceEntry(w);
             clickTab(w, QStringLiteral("TabStrip1"), 0);
         }},
        {"service entry, various", QStringLiteral("Eingabehilfe"), QStringLiteral("Frame2"), serviceEntry},
        {"radio sender, teach-in notice", QStringLiteral("Enocean_Definition"), QStringLiteral("Frame4"),
         [](QWidget &w) { click(w, QStringLiteral("Command10")); }},
        {"radio sender, teach-in", QStringLiteral("Enocean_Definition"), QStringLiteral("grown:Frame2"), radioTeachIn},
        {"radio sender, exchange log", QStringLiteral("Enocean_Definition"), QStringLiteral("grown:Text7"),
         [=](QWidget &w) {
             radioTeachIn(w);
             click(w, QStringLiteral("Image2"));
         }},
        {"radio receivers, closing notice", QStringLiteral("Setup_Enocean"), QStringLiteral("Frame4"),
         [](QWidget &w) {
             type(w, QStringLiteral("RC_Ort_Text_0"), QStringLiteral("Flur"));
             click(w, QStringLiteral("Schliessen"));
         }},
        {"key LED palette, colour replacement", QStringLiteral("Setup_RGB"), QStringLiteral("Frame5"),
         [](QWidget &w) { click(w, QStringLiteral("Command2")); }},
        {"function modules, select inputs", QStringLiteral("Funktionsmodule"), QStringLiteral("Frame3"),
         [](QWidget &w) {
             clickRow(w, QStringLiteral("List1"), QStringLiteral("00"));
             chooseData(w, QStringLiteral("Combo5"), 15);
         }},
        {"thermostat, parameters", QStringLiteral("Thermologik"), QStringLiteral("Frame2"),
         [](QWidget &w) { clickTab(w, QStringLiteral("TabStrip2"), 0); }, bathThermostat},
        {"thermostat, set-point limits", QStringLiteral("Thermologik"), QStringLiteral("Frame4"),
         [](QWidget &w) { clickTab(w, QStringLiteral("TabStrip2"), 1); }, bathThermostat},
        {"thermostat, time entry", QStringLiteral("Thermologik"), QStringLiteral("Frame13"),
         [](QWidget &w) {
             clickTab(w, QStringLiteral("TabStrip2"), 0);
             clickFirst(w, QStringLiteral("UpDown13_"));
         },
         bathThermostat},
        {"thermostat, help", QStringLiteral("Thermologik"), QStringLiteral("Frame6"),
         [](QWidget &w) { clickFirst(w, QStringLiteral("Command14_")); }, bathThermostat},
        {"logic modules, time entry", QStringLiteral("Logic_Fenster"), QStringLiteral("Frame13"),
         [](QWidget &w) {
             clickRow(w, QStringLiteral("List1"), QStringLiteral("00"));
             clickFirst(w, QStringLiteral("Text10_"));
         }},
        {"weather functions, test conditions", QStringLiteral("Wetterlogik"), QStringLiteral("Frame1"),
         [](QWidget &w) {
             clickRow(w, QStringLiteral("List1"), QStringLiteral("00"));
             click(w, QStringLiteral("Command2"));
         }},
        {"weather functions, time entry", QStringLiteral("Wetterlogik"), QStringLiteral("Frame13"),
         [](QWidget &w) {
             clickRow(w, QStringLiteral("List1"), QStringLiteral("00"));
             clickFirst(w, QStringLiteral("Text10_"));
         }},
        {"timer manager, time entry", QStringLiteral("Timer_trepp"), QStringLiteral("Frame2"),
         [](QWidget &w) { clickFirst(w, QStringLiteral("Ttime_")); }},
        {"switching time, sun times", QStringLiteral("Uhr_Astro"), QStringLiteral("Frame3"), astroMode(2)},
        {"switching time, sun offsets", QStringLiteral("Uhr_Astro"), QStringLiteral("Frame1"), astroMode(2)},
        {"switching time, random part", QStringLiteral("Uhr_Astro"), QStringLiteral("Frame6"), astroMode(1)},
        {"older app cameras, network part", QStringLiteral("IP_Kameras"), QStringLiteral("Frame2"),
         [](QWidget &w) { click(w, QStringLiteral("Netzwerk")); }},
        {"Web-App, iOS app", QStringLiteral("QOVapp_Form"), QStringLiteral("Frame2"),
         [](QWidget &w) { clickTab(w, QStringLiteral("TabStrip1"), 1); }},
        {"Web-App, help", QStringLiteral("QOVapp_Form"), QStringLiteral("Frame6"),
         [](QWidget &w) { clickFirst(w, QStringLiteral("Command14_")); }},
        {"transfer, calendar", QStringLiteral("Init_flash"), QStringLiteral("MonthView1"),
         [](QWidget &w) { click(w, QStringLiteral("Akt_Dat")); }},
        {"setup, details", QStringLiteral("Setup"), QStringLiteral("List1"),
         [](QWidget &w) { click(w, QStringLiteral("Check2")); }},
        {"setup, folder list", QStringLiteral("Setup"), QStringLiteral("Dir1"),
         [](QWidget &w) { click(w, QStringLiteral("Command2")); }},
        {"thermostat for all sets, direct choice", QStringLiteral("Thermologik"), QStringLiteral("Frame5"),
         [](QWidget &) {},
         [=](ProjectData &pd) {
             bathThermostat(pd);
             pd.ThermoOpenMode = 1;
         }},
        {"marking of a dimmer output", QStringLiteral("Markierung"), QStringLiteral("Frame14"), [](QWidget &) {},
         [](ProjectData &pd) { pd.MarkingMode = outputs::markingmode::Dimmed; }},
        {"input module parameters, information", QStringLiteral("Einmask8"), QStringLiteral("Frame2"),
         [](QWidget &w) {
             clickTreeNode(w, QStringLiteral("TreeView1"), QStringLiteral("Technikraum"));
             click(w, QStringLiteral("Image3_0"));
             click(w, QStringLiteral("buttonBetriebsparameter"));
         },
         {}, QStringLiteral("BetriebsparameterEin04KsMk2"),
         [](QWidget &d) { click(d, QStringLiteral("Command1_0")); }},
        {"input window, thermostat coefficient", QStringLiteral("Einmask8"),
         QStringLiteral("UserControlThermoCoeffizient"),
         [](QWidget &w) {
             clickTreeNode(w, QStringLiteral("TreeView1"), QStringLiteral("Badtür"));
             click(w, QStringLiteral("Image3_0"));
         }},
        {"sun calculator, calendar", QStringLiteral("Uhr_Astro_Rechner"), QStringLiteral("Kalender"),
         [](QWidget &w) { click(w, QStringLiteral("Command1")); }},
        {"weather display, extended view", QStringLiteral("Wetterdisplay"), QStringLiteral("Text1"),
         [](QWidget &w) { click(w, QStringLiteral("Image2")); }},
        {"Web-App, after Web-App erstellen", QStringLiteral("QOVapp_Form"), QStringLiteral("Text2"),
         [](QWidget &w) { click(w, QStringLiteral("Command3")); }},
        {"clock sequencer, calendar", QStringLiteral("Uhr"), QStringLiteral("Kalender"),
         [](QWidget &w) { click(w, QStringLiteral("Sequenzer_button")); }, {}, QStringLiteral("Setup_Uhr_2"),
         [](QWidget &d) { clickFirst(d, QStringLiteral("Text_dat_")); }},
        };
        // The help window shows the text of the topic it is opened for.
        for (int topic = 1; topic <= qov::ui::Hilfefenster::TopicCount; ++topic)
            all.append({"help, topic " + QByteArray::number(topic), QStringLiteral("Hilfefenster"),
                        QStringLiteral("Text%1").arg(topic), [](QWidget &) {},
                        [topic](ProjectData &pd) { pd.HelpTopic = std::int16_t(topic); }});
        return all;
    }();
    return cases;
}

// What a window hides as it opens and may show later: the frames and
// group boxes that hold controls, text areas and calendars.
QList<QWidget *> hiddenPanels(QWidget *window)
{
    // What counts is hidden by itself: isHidden() is false for a widget out of view merely because
    // its parent is hidden. A hidden frame therefore stands for the shown controls inside it, and
    // only a part hidden separately within it is listed as well.
    QList<QWidget *> panels;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isHidden() || w->isWindow())
            continue;
        const bool area = qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
                          qobject_cast<QCalendarWidget *>(w);
        // A bare QWidget is recognised by its exact class name, since a cast to QWidget would
        // match every widget. Many controls and labels derive from QFrame; the controls are taken
        // out by isControl() below, and the labels by having no control inside.
        const bool holder = qobject_cast<QFrame *>(w) || qobject_cast<QGroupBox *>(w) ||
                            QLatin1String(w->metaObject()->className()) == QLatin1String("QWidget");
        if (!area && !(holder && !isControl(w)))
            continue;
        const QList<QWidget *> inside = w->findChildren<QWidget *>();
        if (area || std::any_of(inside.begin(), inside.end(), [](const QWidget *c) { return isControl(c); }))
            panels << w;
    }
    return panels;
}

// The controls a window places beyond its design size as it opens: only a
// window that grows shows them.
QList<QWidget *> beyondTheEdge(QWidget *window)
{
    QScrollArea *area = ui::screenFitArea(window);
    QWidget *placedIn = area ? area->widget() : window;
    // In the coordinates of the contents, so the scrolling does not matter. A design 300 high
    // covers y = 0 to 299: a control that starts at 300 is beyond the edge, one that starts at 299
    // still touches the design and is not listed.
    const QRect design(QPoint(0, 0), ui::designSize(window));
    QList<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (isControl(w) && !w->isWindow() && w->isVisibleTo(window) && !partOfAnother(w, window, area) &&
            !design.intersects(rectIn(w, placedIn)))
            controls << w;
    return controls;
}

// An exception for the two coverage tests, with its reason. The panel is named as in PanelCase and
// goes through findPanel(), so the prefixes work here too.
struct NotLookedAt {
    QString window;
    QString panel;
    const char *why;
};

const QList<NotLookedAt> &notLookedAt()
{
    // An entry takes a panel out of the coverage tests only; panelShowsWhole() does not read this
    // list. A panel that an installer can open by a click belongs in panelCases() instead.
    static const QList<NotLookedAt> panels = [] {
        QList<NotLookedAt> all{
            {QStringLiteral("Actmask_init"), QStringLiteral("Text38"),
             "the links of a decentral actuator, shown only while the question whether to delete them is open"},
            {QStringLiteral("Init_flash"), QStringLiteral("Frame4"),
             "the waiting notice, shown only while a transfer to the Master runs"},
            {QStringLiteral("Storentimer"), QStringLiteral("Command3"), "a cancel button reached only with Esc"},
            {QStringLiteral("Timer_trepp"), QStringLiteral("Button_Dummy"), "takes the focus after a tab change"},
            {QStringLiteral("Wetterlogik"), QStringLiteral("Frame7"),
             "a placeholder that never comes into the window"},
        };
        for (const char *command : {"Cut", "Copy", "Paste", "Delete", "Sortieren", "Cut_day", "Copy_day", "Paste_day",
                                    "Delete_day"})
            all.append({QStringLiteral("Uhr"), QString::fromLatin1(command),
                        "a row command, reached through the row menu"});
        return all;
    }();
    return panels;
}

}  // namespace

// Qt Test runs initTestCase() once, then init() before each data row, so each row starts from a
// freshly loaded project. The windows are opened by test::openAndLook(), which hands them to a
// lambda; results are carried out of it in local variables and mostly compared after it returns.
class TestPanelsOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void panelShowsWhole_data();
    void panelShowsWhole();
    void everyHiddenPanelIsLookedAt_data();
    void everyHiddenPanelIsLookedAt();
    // Both coverage tests run once per registered window, so they share the rows.
    void everyPartBeyondTheEdgeIsLookedAt_data() { everyHiddenPanelIsLookedAt_data(); }
    void everyPartBeyondTheEdgeIsLookedAt();
    void ledFrameOpensBesideItsRow();
    void appPropertiesKeepTheKeyTextsAndTheView();
    void teachInButtonsKeepTheView_data();
    void teachInButtonsKeepTheView();

private:
    // Holds the working copy of the example project; the directory and the copy go when the test
    // object does.
    QTemporaryDir m_dir;
    std::unique_ptr<test::CancellingPrompts> m_prompts;
    std::unique_ptr<test::SimMasterSession> m_master;
    // Created after the prompts and the simulated Master and released before them in
    // cleanupTestCase().
    std::unique_ptr<ui::ScreenFit> m_fit;
};

void TestPanelsOnScreen::initTestCase()
{
    // The expected places and the need to scroll depend on the screen, so a run on another size
    // stops here. When this function fails, Qt Test runs none of the tests.
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    m_prompts = std::make_unique<test::CancellingPrompts>();
    QVERIFY(m_dir.isValid());
    // The session works on the same project data that init() resets and loads again, so it is kept
    // for the whole run and the project is pointed at it anew each time.
    m_master = std::make_unique<test::SimMasterSession>(projectData());
    QVERIFY(m_master->started());
    m_fit = std::make_unique<ui::ScreenFit>(*qApp);
    // Must happen here at the latest: the data functions of the coverage tests run after this one
    // and make a row for each registered window name.
    app::registerProgramWindows();
}

// Each panel on the example as the file holds it: what a window changed
// while the test drove it stays behind.
void TestPanelsOnScreen::init()
{
    const QString copy = m_dir.filePath(QStringLiteral("Haus.qovnet"));
    // QFile::copy() does not overwrite, so the copy of the row before has to go first. On the
    // first row there is none, and the failed removal does not matter.
    QFile::remove(copy);
    QVERIFY(QFile::copy(QStringLiteral(QOV_TEST_DATA_DIR "/../../examples/Haus.qovnet"), copy));
    // The copy takes over the permissions of its source, which may be read-only in a source tree;
    // the windows need a project they can save.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    ProjectData &pd = projectData();
    // Clears what `prepare` or a window left behind, for example a thermostat choice or a marking
    // mode, before the file is read. The path is set after the reset, which would otherwise clear
    // it, and before open_file(), which is handed nothing but the project data.
    ResetProjectData(pd);
    pd.ProjectPath = copy;
    QCOMPARE(open_file(pd), OpenResult::Loaded);
    // Comes after the load, so that what the file holds does not replace the connection to the
    // simulated Master.
    test::pointAtSimMaster(pd, m_master->sim());
}

void TestPanelsOnScreen::cleanupTestCase()
{
    // Released in the reverse order of their creation. This also runs after a failed
    // initTestCase(), where some of the pointers are still null; reset() accepts that.
    m_fit.reset();
    m_master.reset();
    m_prompts.reset();
    ui::clearRegisteredWindows();
}

void TestPanelsOnScreen::panelShowsWhole_data()
{
    QTest::addColumn<int>("index");
    // The row carries just the index, as a PanelCase with its functions is no type QFETCH knows.
    // The row's text serves as its name, which also lets one case be run alone from the command
    // line.
    for (int i = 0; i < panelCases().size(); ++i)
        QTest::newRow(panelCases()[i].row.constData()) << i;
}

void TestPanelsOnScreen::panelShowsWhole()
{
    QFETCH(int, index);
    const PanelCase &c = panelCases()[index];
    // The project is loaded by init() before this and the window opens after it, so the window
    // reads the changed values as it is built.
    if (c.prepare)
        c.prepare(projectData());
    QStringList faults;
    bool shown = false;
    const auto lookAt = [&](QWidget &w) {
        QWidget *panel = findPanel(w, c.panel);
        // Covers both a panel that does not exist and one that stayed hidden. The failure is
        // reported at the end, once the window is closed again.
        shown = panel && panel->isVisible();
        if (!shown)
            return;
        // With QOV_SHOTS_DIR set, a picture is saved of each panel that shows, before its faults
        // are looked for. The part after the last colon names the file: "grown:Text5" in
        // Ausgangssimulation_Dim gives Ausgangssimulation_Dim-Text5.png.
        const QString shots = qEnvironmentVariable("QOV_SHOTS_DIR");
        if (!shots.isEmpty())
            w.grab().save(shots + QLatin1Char('/') + w.objectName() + QLatin1Char('-') +
                          c.panel.section(QLatin1Char(':'), -1) + QStringLiteral(".png"));
        faults = panelFaults(&w, lookedAtFor(w, c.panel));
    };
    bool dialogSeen = false;
    const QStringList opened = test::openAndLook(c.window, [&](QWidget *w) {
        // The look may be called for another window than the one of this row; the steps fit only
        // the named one.
        if (w->objectName() != c.window)
            return;
        if (c.dialog.isEmpty()) {
            c.open(*w);
            // A step that failed has left the window in an unknown state, so its panel is not
            // judged; the message of the step is the one to read.
            if (!QTest::currentTestFailed())
                lookAt(*w);
            return;
        }
        // The dialog runs its own event loop; a timer of the test's own
        // finds it there.
        QTimer poll;
        // The step that opens the dialog returns only when the dialog closes, so the look at it
        // cannot simply follow `open`. The timer fires inside the dialog's event loop and asks
        // every 20 ms whether the dialog is there yet.
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QDialog *>(top);
                if (!dialog || dialog->objectName() != c.dialog || !dialog->isVisible())
                    continue;
                // Stopped first, because the steps below process events: a timer still running
                // would fire again and start the same steps a second time inside themselves.
                poll.stop();
                dialogSeen = true;
                QCoreApplication::processEvents();
                c.inDialog(*dialog);
                if (!QTest::currentTestFailed())
                    lookAt(*dialog);
                // Ends the dialog's event loop, and with it the wait in `open` below. It has to be
                // reached after a failed step as well, or the test would hang in the dialog.
                dialog->done(QDialog::Rejected);
                return;
            }
        });
        poll.start();
        c.open(*w);
        // For the case that the dialog did not come and `open` returned by itself; `dialogSeen` is
        // then still false and the test fails with the dialog's name.
        poll.stop();
    });
    QVERIFY2(c.dialog.isEmpty() || dialogSeen, qPrintable(c.dialog));
    // Keeps a failure from a step from being followed by a second one, such as "the panel did not
    // show", that merely results from it.
    if (QTest::currentTestFailed())
        return;
    // Without this a window that did not open at all would be reported as a missing panel; the
    // message lists the windows that did open.
    QVERIFY2(opened.contains(c.window), qPrintable(opened.join(QLatin1Char(','))));
    QVERIFY2(shown, "the panel did not show");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestPanelsOnScreen::everyHiddenPanelIsLookedAt_data()
{
    QTest::addColumn<QString>("name");
    // Taken from the registry, not from panelCases(): a window registered later gets its row
    // without a change here.
    for (const QString &name : ui::registeredWindowNames())
        QTest::newRow(qPrintable(name)) << name;
}

// Each panel a window hides as it opens is opened above, or named here
// with the reason why not: a panel added later cannot go unseen.
void TestPanelsOnScreen::everyHiddenPanelIsLookedAt()
{
    QFETCH(QString, name);
    QStringList unseen;
    test::openAndLook(name, [&](QWidget *w) {
        if (w->objectName() != name)
            return;
        // Nothing is clicked in this test: the named panels are looked up in the window as it
        // opens. A name not found adds a null, which matches no panel. Cases with a dialog are
        // left out, since their panel belongs to the dialog and not to this window.
        QList<QWidget *> known;
        for (const PanelCase &c : panelCases())
            if (c.window == name && c.dialog.isEmpty())
                known << findPanel(*w, c.panel);
        for (const NotLookedAt &n : notLookedAt())
            if (n.window == name)
                known << findPanel(*w, n.panel);
        // Both lists hold pointers to the widgets of this one open window, so comparing pointers
        // is enough and names used twice cause no mix-up.
        for (QWidget *panel : hiddenPanels(w))
            if (!known.contains(panel))
                unseen << describe(panel);
    });
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

// What a window places beyond its edge comes into it on one of the clicks
// that make it grow above, or is named with the reason why not: a window
// that grows cannot go unseen.
void TestPanelsOnScreen::everyPartBeyondTheEdgeIsLookedAt()
{
    QFETCH(QString, name);
    QStringList unseen;
    test::openAndLook(name, [&](QWidget *w) {
        if (w->objectName() != name)
            return;
        // Read before any step, as the steps below move or show these controls. A window with
        // nothing beyond its edge leaves the list empty, and none of its steps are taken.
        QList<QWidget *> beyond = beyondTheEdge(w);
        // A named exception covers the control itself and everything inside it.
        for (const NotLookedAt &n : notLookedAt())
            if (QWidget *known = n.window == name ? findPanel(*w, n.panel) : nullptr)
                beyond.removeIf([known](QWidget *c) { return c == known || known->isAncestorOf(c); });
        // Only the "grown:" rows are tried, one after another in the same window, so each starts
        // from the state the one before left. Once the list is empty the remaining rows are
        // skipped.
        for (const PanelCase &c : panelCases()) {
            if (c.window != name || !c.dialog.isEmpty() || !c.panel.startsWith(kGrownTo) || beyond.isEmpty())
                continue;
            c.open(*w);
            // The list is made anew after the step. A control that is missing from it has come
            // within the design size of the window, so it is taken off; those still listed wait
            // for the next row.
            const QList<QWidget *> still = beyondTheEdge(w);
            beyond.removeIf([&still](QWidget *c) { return !still.contains(c); });
        }
        for (const QWidget *c : std::as_const(beyond))
            unseen << describe(c);
    });
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
}

// The key LED properties open 500 twips above the device picture and 3800
// twips left of the row's LED button, wherever the installer has scrolled
// the input window to reach the button.
void TestPanelsOnScreen::ledFrameOpensBesideItsRow()
{
    // Both are filled while the window is open and compared after it has closed.
    QPoint expected, placed;
    test::openAndLook(QStringLiteral("Einmask8"), [&](QWidget *w) {
        if (w->objectName() != QLatin1String("Einmask8"))
            return;
        frontDoorButton(*w);
        QScrollArea *area = ui::screenFitArea(w);
        QVERIFY(area);
        // Scrolled to both ends so that a place worked out without regard to the scrolling would
        // come out wrong. The check below makes sure that there was something to scroll sideways;
        // without it the comparison would prove nothing.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QVERIFY(area->horizontalScrollBar()->value() > 0);
        rightClick(*w, QStringLiteral("B_Invert_1"));
        auto *frame = child<QWidget>(*w, QStringLiteral("Frame16"));
        QVERIFY(frame->isVisible());
        // pos() counts from the frame's parent, so the button and the picture are converted to the
        // same widget before they are compared with it.
        const QWidget *host = frame->parentWidget();
        const QPoint button = child<QWidget>(*w, QStringLiteral("B_Invert_1"))->mapTo(host, QPoint(0, 0));
        const QPoint picture = child<QWidget>(*w, QStringLiteral("Image2"))->mapTo(host, QPoint(0, 0));
        // There are 15 twips to a pixel at 96 dpi, and the integer division drops the rest: 3800 /
        // 15 is 253 and 500 / 15 is 33. A button at x = 600 and a picture at y = 120 put the frame
        // at (347, 87).
        expected = QPoint(button.x() - 3800 / 15, picture.y() - 500 / 15);
        placed = frame->pos();
    });
    QCOMPARE(placed, expected);
}

// Opening the app properties locks the key texts, and closing them hides
// the frame the focus is in: neither selects the key texts' words one after
// another nor scrolls the input window away from where the installer was.
void TestPanelsOnScreen::appPropertiesKeepTheKeyTextsAndTheView()
{
    QStringList selected;
    QPoint scrolledBefore, scrolledAfter;
    QString focusAfter;
    test::openAndLook(QStringLiteral("Einmask8"), [&](QWidget *w) {
        if (w->objectName() != QLatin1String("Einmask8"))
            return;
        // focusWidget() has a value only while a window of the program is active, so the focus
        // checked at the end needs this wait.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        frontDoorButton(*w);
        QScrollArea *area = ui::screenFitArea(w);
        QVERIFY(area);
        rightClick(*w, QStringLiteral("Command15_0"));
        chooseMenuEntry(QStringLiteral("mnuEigenschaften"));
        QVERIFY(child<QWidget>(*w, QStringLiteral("Frame11"))->isVisible());
        // The texts are checked while the properties are open, right after they were locked: a
        // focus that passed from one field to the next would leave their words selected.
        for (int k = 0; k < 4; ++k)
            if (child<QLineEdit>(*w, QStringLiteral("TTxt_%1").arg(k))->hasSelectedText())
                selected << QStringLiteral("TTxt_%1").arg(k);
        // Taken after the frame has opened, so that the comparison covers the closing click alone
        // and not the scrolling that led up to it.
        scrolledBefore = QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        click(*w, QStringLiteral("Command23"));
        scrolledAfter = QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        // If nothing has the focus the name stays empty, and the comparison with TTxt_0 fails.
        if (QWidget *focus = QApplication::focusWidget())
            focusAfter = focus->objectName();
    });
    QVERIFY2(selected.isEmpty(), qPrintable(selected.join(QLatin1Char(','))));
    QCOMPARE(scrolledAfter, scrolledBefore);
    QCOMPARE(focusAfter, QStringLiteral("TTxt_0"));
}

void TestPanelsOnScreen::teachInButtonsKeepTheView_data()
{
    // `running` is the state of the teach-in before the click under test, `clicked` the button
    // that greys under it, and `next` the one that must stay in place and enabled. The two rows
    // use the same two buttons in opposite roles.
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("next");
    // The log then holds the earlier teach-in's exchange, its caret at the
    // end, below the view.
    QTest::newRow("Empfang starten, a second time") << false << QStringLiteral("Command5")
                                                    << QStringLiteral("Command9");
    QTest::newRow("Empfang abbrechen") << true << QStringLiteral("Command9") << QStringLiteral("Command5");
}

// The radio sender dialog with its exchange log, taller than the screen,
// scrolled to its top: the teach-in's button that greys as the installer
// clicks it ("Empfang starten" as the teach-in starts, "Empfang abbrechen"
// as it ends) leaves the view where it was, and the button the installer
// needs next stays under the pointer, live.
void TestPanelsOnScreen::teachInButtonsKeepTheView()
{
    // Brings the dialog into the state of the row, scrolls to the top, clicks, and compares the
    // scroll position and the place of the next button before and after.
    QFETCH(bool, running);
    QFETCH(QString, clicked);
    QFETCH(QString, next);
    QPoint scrolledBefore, scrolledAfter, nextBefore, nextAfter;
    bool nextLive = false;
    test::openAndLook(QStringLiteral("Enocean_Definition"), [&](QWidget *w) {
        // The cast gives access to teachIn(), whose state tells when a start or a stop has taken
        // effect.
        auto *dialog = qobject_cast<inputs::ui::Enocean_Definition *>(w);
        QVERIFY(dialog);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        click(*w, QStringLiteral("Command10"));
        click(*w, QStringLiteral("Command4"));
        click(*w, QStringLiteral("Image2"));
        QScrollArea *area = ui::screenFitArea(w);
        QVERIFY(area);
        // Needs a dialog taller than the view: without a range to scroll, the view could not move
        // and the test would pass without showing anything.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // Both rows start a teach-in here. The row that begins with it stopped then ends it again,
        // which leaves an earlier exchange in the log, and waits, since the stop need not take
        // effect within the click.
        click(*w, QStringLiteral("Command5"));
        if (!running) {
            click(*w, QStringLiteral("Command9"));
            QTRY_VERIFY(!dialog->teachIn().isRunning());
        }
        QCOMPARE(dialog->teachIn().isRunning(), running);
        // After the preparing clicks, which may themselves have scrolled the view.
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        auto *target = child<QWidget>(*w, next);
        const auto scrolled = [area] {
            return QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
        };
        scrolledBefore = scrolled();
        // The place on the screen is taken as well as the scroll values, because the button could
        // also shift inside the dialog while the scroll bars stand still.
        nextBefore = target->mapToGlobal(target->rect().center());
        test::queueClick(child<QWidget>(*w, clicked));
        // Waits for the state to turn over instead of reading it at once, so that the values below
        // describe the view after the click has had its effect.
        QTRY_COMPARE(dialog->teachIn().isRunning(), !running);
        scrolledAfter = scrolled();
        nextAfter = target->mapToGlobal(target->rect().center());
        // Read before the tidying up below, whose click changes the buttons again.
        nextLive = target->isEnabled();
        // The row that starts a teach-in leaves it running; it is ended here so that the dialog
        // does not close in the middle of one.
        if (dialog->teachIn().isRunning()) {
            click(*w, QStringLiteral("Command9"));
            QTRY_VERIFY(!dialog->teachIn().isRunning());
        }
    });
    QCOMPARE(scrolledAfter, scrolledBefore);
    QCOMPARE(nextAfter, nextBefore);
    QVERIFY(nextLive);
}

// QTEST_MAIN creates the QApplication the windows need and runs the class. The moc file is
// included below because the class with Q_OBJECT is declared in a .cpp file and not in a header.
QTEST_MAIN(TestPanelsOnScreen)
#include "tst_panelsonscreen.moc"
