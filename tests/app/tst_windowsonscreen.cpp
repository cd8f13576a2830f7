// Every window the program registers, opened on a laptop's 1366 x 768
// screen: each control that is shown and enabled can be scrolled into view
// and then lies whole on the screen.

#include "app/programwindows.h"
#include "openwindows.h"
#include "core/projectdata.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "support/controls.h"
#include "support/projectbuilder.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace qov;

namespace {

using test::isControl;

// A control inside another control (a spin box's text field, a button in
// a list) is reached through that one.
bool partOfAnother(const QWidget *w, const QWidget *window, const QScrollArea *area)
{
    // The walk runs upwards and ends at the window. The scroll area handed in is left out of the
    // check, because it is itself a QAbstractScrollArea and would otherwise turn every control
    // placed in it into a part of another. A null area exempts nothing.
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (p != area && (isControl(p) || qobject_cast<const QAbstractScrollArea *>(p)))
            return true;
    return false;
}

// The part of w the installer sees: w clipped by every widget it lies in,
// in global coordinates.
QRect shownPart(const QWidget *w, const QWidget *window)
{
    // The rectangle can only shrink on the way up. Once w lies wholly outside one of its ancestors
    // the intersection is empty, and callers then see a width or height of 0 or less. The window
    // clips too, as the break comes after the intersection.
    QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p == window)
            break;
    }
    return shown;
}

// Scrolls as an installer would until the whole control is in view, or
// its top left part when it is larger than the view.
void scrollTo(QScrollArea *area, const QWidget *w)
{
    // Taken in the coordinates of the scrolled widget, the position does not depend on how far the
    // area is scrolled at the moment. The bars' values count in the same pixels, so the two can be
    // compared directly.
    const QRect at(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
    const QSize view = area->viewport()->size();
    // Moves a bar no further than needed. With a view 700 high and the bar at 0, a control at 900
    // that is 40 high ends at 940, so the bar goes to 240 and the control touches the lower edge.
    // A control already in view moves nothing, and one longer than the view is aligned at its
    // start.
    const auto scroll = [](QScrollBar *bar, int start, int length, int viewLength) {
        if (start < bar->value() || length > viewLength)
            bar->setValue(start);
        else if (start + length > bar->value() + viewLength)
            bar->setValue(start + length - viewLength);
    };
    scroll(area->horizontalScrollBar(), at.x(), at.width(), view.width());
    scroll(area->verticalScrollBar(), at.y(), at.height(), view.height());
}

QString describe(const QWidget *w)
{
    // Relative to the window and measured after any scrolling, so the numbers tell where the
    // control ended up, not its place in the design.
    const QRect g(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return QStringLiteral("%1 %2 at %3,%4 %5x%6")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height());
}

// The controls of the window that cannot be brought into view. A control
// placed wholly outside the window's design size is not shown by design (a
// cancel button reached only with Esc, a log below a test window until it
// opens).
QStringList unreachableControls(QWidget *window)
{
    QStringList faults;
    const QRect design(QPoint(0, 0), ui::designSize(window));
    const QRect screen = window->screen()->availableGeometry();
    // The frame is tested, so a title bar pushed off the screen counts as well. The fault is only
    // noted, and the controls are still examined.
    if (!screen.contains(window->frameGeometry()))
        faults << QStringLiteral("the window %1x%2 at %3,%4 reaches beyond the screen")
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(window->frameGeometry().x())
                      .arg(window->frameGeometry().y());
    QScrollArea *area = ui::screenFitArea(window);
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // findChildren also returns nested dialogs, which are windows of their own and are left
        // out by isWindow().
        if (!isControl(w) || !w->isVisible() || !w->isEnabled() || w->isWindow() || partOfAnother(w, window, area))
            continue;
        const QWidget *placedIn = area ? area->widget() : window;
        // Both rectangles are in design coordinates, so the scrolling done for earlier controls
        // has no influence here. A control that lies partly inside the design size is still
        // examined.
        if (!design.intersects(QRect(w->mapTo(placedIn, QPoint(0, 0)), w->size())))
            continue;
        if (area)
            scrollTo(area, w);
        const QWidget *view = area ? area->viewport() : window;
        const QSize viewSize = view->size();
        // A control larger than the view can show no more than the view holds: one 1600 wide in a
        // view 1300 wide has to show 1300. Width and height are limited separately.
        const QSize whole = w->size().boundedTo(viewSize);
        // shownPart() clips at the window but knows nothing of the screen, so a part of the window
        // hanging over the screen's edge has to be cut off here.
        const QRect seen = shownPart(w, window) & screen;
        if (seen.width() < whole.width() || seen.height() < whole.height())
            faults << describe(w) + QStringLiteral(" (seen %1,%2 %3x%4)")
                                        .arg(seen.x())
                                        .arg(seen.y())
                                        .arg(seen.width())
                                        .arg(seen.height());
    }
    return faults;
}

}  // namespace

// The fixtures are set up once and shared by the rows of both tests, while the windows are opened
// anew for each row through test::openAndLook().
class TestWindowsOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyControlCanBeReached_data();
    void everyControlCanBeReached();
    void grownWindowStaysReachable_data();
    void grownWindowStaysReachable();

private:
    std::unique_ptr<test::CancellingPrompts> m_prompts;
    std::unique_ptr<test::SimMasterSession> m_master;
    std::unique_ptr<ui::ScreenFit> m_fit;
};

void TestWindowsOnScreen::initTestCase()
{
    // The results hold for this screen size alone. A failure here makes Qt Test skip the test
    // functions, while cleanupTestCase() still runs and copes with members that were not yet
    // created.
    QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    m_prompts = std::make_unique<test::CancellingPrompts>();
    test::buildProject(projectData(), test::ProjectShape::largeEditor(), 56);
    m_master = std::make_unique<test::SimMasterSession>(projectData());
    QVERIFY(m_master->started());
    m_fit = std::make_unique<ui::ScreenFit>(*qApp);
    // Has to happen here, since everyControlCanBeReached_data() reads the registered names, and Qt
    // Test calls it after initTestCase().
    app::registerProgramWindows();
}

void TestWindowsOnScreen::cleanupTestCase()
{
    // Released in the reverse order of their creation, before the window registry is emptied.
    m_fit.reset();
    m_master.reset();
    m_prompts.reset();
    ui::clearRegisteredWindows();
}

void TestWindowsOnScreen::everyControlCanBeReached_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = ui::registeredWindowNames();
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestWindowsOnScreen::everyControlCanBeReached()
{
    QFETCH(QString, name);
    QStringList faults;
    const QStringList opened = test::openAndLook(name, [&](QWidget *w) {
        // With the variable set, a picture is saved before unreachableControls() scrolls anything.
        // The file is named after the registered name, so a second window opened under that name
        // replaces the first picture.
        const QString shots = qEnvironmentVariable("QOV_SHOTS_DIR");
        if (!shots.isEmpty())
            w->grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
        for (const QString &fault : unreachableControls(w))
            faults << w->objectName() + QStringLiteral(": ") + fault;
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // "Drucken" may open no window and still pass; for any other name an empty list is a failure,
    // as nothing would have been examined.
    QVERIFY2(!opened.isEmpty() || name == QLatin1String("Drucken"), "no window opened");
}

void TestWindowsOnScreen::grownWindowStaysReachable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("control");
    // The entry of a list to choose, after its first one; -1 clicks the
    // control.
    QTest::addColumn<int>("entry");
    QTest::newRow("switching time, sun mode") << QStringLiteral("Uhr_Astro") << QStringLiteral("Combo_Astro") << 2;
    QTest::newRow("weather display, extended view")
        << QStringLiteral("Wetterdisplay") << QStringLiteral("Image2") << -1;
    QTest::newRow("Master info, lower part") << QStringLiteral("Infofenster") << QStringLiteral("Image2") << -1;
    QTest::newRow("transfer, debug part") << QStringLiteral("Init_flash") << QStringLiteral("Image2") << -1;
    QTest::newRow("setup, folder list") << QStringLiteral("Setup") << QStringLiteral("Command2") << -1;
    QTest::newRow("Web-App, after Web-App erstellen")
        << QStringLiteral("QOVapp_Form") << QStringLiteral("Command3") << -1;
    QTest::newRow("older app cameras, network part")
        << QStringLiteral("IP_Kameras") << QStringLiteral("Netzwerk") << -1;
    QTest::newRow("switching output test, log")
        << QStringLiteral("Ausgangssimulation_Switch") << QStringLiteral("Image12") << -1;
    QTest::newRow("motor test, log") << QStringLiteral("Ausgangssimulation_Motor") << QStringLiteral("Image12") << -1;
}

// A window opened low on the screen, as it does over a main window the
// installer moved down, grows: all of it stays on the screen.
void TestWindowsOnScreen::grownWindowStaysReachable()
{
    QFETCH(QString, name);
    QFETCH(QString, control);
    QFETCH(int, entry);
    QStringList faults;
    int grownBy = 0;
    const QStringList opened = test::openAndLook(name, [&](QWidget *w) {
        auto *target = w->findChild<QWidget *>(control);
        if (!target) {
            faults << w->objectName() + QStringLiteral(": no ") + control;
            return;
        }
        auto *list = qobject_cast<QComboBox *>(target);
        // Starting from the first entry makes the later choice a real change and gives the height
        // measured before it a known starting point.
        if (list && entry >= 0)
            test::chooseEntry(list, 0);
        const QRect screen = w->screen()->availableGeometry();
        // Shifts the window down until its frame ends at the screen's lower edge: with the edge at
        // 767 and the frame ending at 500 it moves by 267. Any growth downwards would then leave
        // the screen.
        w->move(w->x(), w->y() + screen.bottom() - w->frameGeometry().bottom());
        QCoreApplication::processEvents();
        const int before = ui::designSize(w).height();
        if (list && entry >= 0)
            test::chooseEntry(list, entry);
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QCoreApplication::processEvents();
        // Growth is read from the design size, because a window held to the screen's height need
        // not become taller on the outside when its content does.
        grownBy = ui::designSize(w).height() - before;
        const QString shots = qEnvironmentVariable("QOV_SHOTS_DIR");
        if (!shots.isEmpty())
            w->grab().save(shots + QLatin1Char('/') + name + QStringLiteral("-grown.png"));
        for (const QString &fault : unreachableControls(w))
            faults << w->objectName() + QStringLiteral(": ") + fault;
    });
    QVERIFY2(!opened.isEmpty(), "no window opened");
    // Without this check a control that changes nothing would let the row pass without testing a
    // grown window.
    QVERIFY2(grownBy > 0, "the window did not grow");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestWindowsOnScreen)
#include "tst_windowsonscreen.moc"
