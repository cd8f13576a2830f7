// A greyed control takes no click. Every window the program registers, and
// the clock sequencer, is opened on the example house, as it opens and in
// the states in which it greys controls; each greyed control the installer
// can reach gets a left click, a right click and a double click, delivered
// through the window system as a mouse gives them (so the windows' event
// filters see what a real mouse gives them, the context menu event of the
// right button included). None opens a menu, a box or a window, and the
// project stays as it was.

#include "app/programwindows.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/clickguard.h"
#include "core/ui/windowcommands.h"
#include "inputs/areatree.h"
#include "inputs/ui/einmask8.h"
#include "openwindows.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectfile.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "timeprograms/ui/setup_uhr_2.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace qov;

namespace {

QString examplePath()
{
    return QDir(QStringLiteral(QOV_TEST_DATA_DIR "/../../examples")).absoluteFilePath(QStringLiteral("Haus.qovnet"));
}

// A window in a state of its own: what the project holds before it opens,
// and what the installer does in it before the greyed controls are tried.
struct GreyedState {
    QString name;
    QString window;
    std::function<void(ProjectData &)> before;
    std::function<void(QWidget &)> inWindow;
};

// A click of the installer's at a point of control (its middle when none
// is given), delivered to its window.
void clickAt(QWidget &control, std::optional<QPoint> at = std::nullopt, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *window = control.window();
    const QPoint p = control.mapTo(window, at.value_or(control.rect().center()));
    QTest::mouseClick(window->windowHandle(), button, {}, p);
    QCoreApplication::processEvents();
}

void clickOn(QWidget &window, const QString &name)
{
    clickAt(*test::child<QWidget>(window, name));
}

// A click on a row of a list or tree.
void clickRow(QWidget &window, const QString &name, int row)
{
    auto *view = test::child<QAbstractItemView>(window, name);
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    clickAt(*view->viewport(), view->visualRect(index).center());
}

void untick(QWidget &window, const QString &name)
{
    auto *box = test::child<QAbstractButton>(window, name);
    if (box->isChecked())
        clickAt(*box);
}

// The input window showing the device in slot 0 of a combination.
void showDevice(QWidget &w, const QString &combination)
{
    static_cast<inputs::ui::Einmask8 &>(w).SelectCombination(
        inputs::FindCombinationByCode(projectData(), combination));
    clickOn(w, QStringLiteral("Image3_0"));
}

// A weather station that gives the Master no time.
constexpr std::int16_t StationWithoutTime = 2;

// The switch module of the example's blinds.
constexpr int BlindModule = 1;
constexpr int FirstBlindOutput = BlindModule * 8;

// The windows in the states in which they grey controls, beyond the state
// in which each opens on the example.
QList<GreyedState> specialStates()
{
    const auto none = [](ProjectData &) {};
    const auto asOpened = [](QWidget &) {};
    return {
        {QStringLiteral("row 0 inactive"), QStringLiteral("Uhr"), none,
         [](QWidget &w) { untick(w, QStringLiteral("Check1_0")); }},
        {QStringLiteral("time entry open"), QStringLiteral("Timer_trepp"), none,
         [](QWidget &w) { clickOn(w, QStringLiteral("Ttime_0")); }},
        {QStringLiteral("thermostat without address"), QStringLiteral("Thermologik"),
         [](ProjectData &pd) {
             pd.CurrentThermostat = 1;
             pd.array_ThermoAddress[1].clear();
         },
         asOpened},
        {QStringLiteral("time entry open"), QStringLiteral("Thermologik"), none,
         [](QWidget &w) { clickOn(w, QStringLiteral("Text14")); }},
        {QStringLiteral("module not in use"), QStringLiteral("Funktionsmodule"), none,
         [](QWidget &w) { clickRow(w, QStringLiteral("List1"), 1); }},
        {QStringLiteral("module not in use"), QStringLiteral("Logic_Fenster"), none,
         [](QWidget &w) { clickRow(w, QStringLiteral("List1"), 1); }},
        {QStringLiteral("time entry open"), QStringLiteral("Logic_Fenster"), none,
         [](QWidget &w) { clickOn(w, QStringLiteral("Text10_2")); }},
        {QStringLiteral("time entry open"), QStringLiteral("Wetterlogik"), none,
         [](QWidget &w) { clickOn(w, QStringLiteral("Text10_2")); }},
        {QStringLiteral("test condition open"), QStringLiteral("Wetterlogik"), none,
         [](QWidget &w) { clickOn(w, QStringLiteral("Command2")); }},
        {QStringLiteral("module locked by the clock selection"), QStringLiteral("Actmask_init"),
         [](ProjectData &pd) { pd.MsaFeedbackModule = 0; }, asOpened},
        {QStringLiteral("drive parameters open"), QStringLiteral("Actmask_init"), none,
         [](QWidget &w) {
             clickRow(w, QStringLiteral("ListView1"), BlindModule);
             clickOn(w, QStringLiteral("Command20_0"));
         }},
        {QStringLiteral("drive time entry open"), QStringLiteral("Actmask_init"), none,
         [](QWidget &w) {
             clickRow(w, QStringLiteral("ListView1"), BlindModule);
             clickOn(w, QStringLiteral("Command20_0"));
             clickOn(w, QStringLiteral("Text20_0"));
         }},
        {QStringLiteral("module locked by the clock selection"), QStringLiteral("Actmask_universal"),
         [](ProjectData &pd) { pd.MsaFeedbackModule = 0; }, asOpened},
        {QStringLiteral("drives without type"), QStringLiteral("Actmask_universal"),
         [](ProjectData &pd) {
             for (int o = FirstBlindOutput; o < FirstBlindOutput + 8; ++o)
                 pd.array_Mot_Typ[o].clear();
         },
         [](QWidget &w) { clickRow(w, QStringLiteral("ListView1"), BlindModule); }},
        {QStringLiteral("device shown"), QStringLiteral("Einmask8"), none,
         [](QWidget &w) { showDevice(w, QStringLiteral("a1b1c2")); }},
        {QStringLiteral("device palette open"), QStringLiteral("Einmask8"), none,
         [](QWidget &w) {
             showDevice(w, QStringLiteral("a1b1c1"));
             clickOn(w, QStringLiteral("Command18"));
         }},
        {QStringLiteral("app properties of a key open"), QStringLiteral("Einmask8"), none,
         [](QWidget &w) {
             showDevice(w, QStringLiteral("a1b1c1"));
             clickAt(*test::child<QWidget>(w, QStringLiteral("Command15_0")), std::nullopt, Qt::RightButton);
             if (QWidget *menu = QApplication::activePopupWidget())
                 menu->close();
             test::child<QAction>(w, QStringLiteral("mnuEigenschaften"))->trigger();
             QCoreApplication::processEvents();
         }},
        {QStringLiteral("clock set by the time server"), QStringLiteral("Init_flash"), none,
         [](QWidget &w) { clickOn(w, QStringLiteral("Option1_2")); }},
        {QStringLiteral("station without time, calendar open"), QStringLiteral("Init_flash"),
         [](ProjectData &pd) {
             pd.WeatherStationType = StationWithoutTime;
             pd.ClockSyncMode = 0;
         },
         [](QWidget &w) { clickOn(w, QStringLiteral("Akt_Dat")); }},
        {QStringLiteral("calendar open"), QStringLiteral("Setup_Uhr_2"), none,
         [](QWidget &w) { clickOn(w, QStringLiteral("Text_dat_0")); }},
    };
}

QString describe(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + name;
}

// The windows shown on top of everything that was there before.
QList<QWidget *> newWindows(const QList<QPointer<QWidget>> &before)
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::ToolTip || before.contains(w))
            continue;
        found.append(w);
    }
    return found;
}

// The parts of window shown now.
QList<QPointer<QWidget>> shownParts(const QWidget &window)
{
    QList<QPointer<QWidget>> shown;
    for (QWidget *w : window.findChildren<QWidget *>())
        if (w->isVisible())
            shown.append(w);
    return shown;
}

QList<QPointer<QWidget>> shownWindows()
{
    QList<QPointer<QWidget>> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown.append(w);
    return shown;
}

// A point of control where a click reaches the control itself, not one of
// its children or a control lying over it; none when it shows no surface
// of its own.
std::optional<QPoint> ownPoint(const QWidget &window, const QWidget &control)
{
    const QRect r = control.rect();
    const QList<QPoint> tries{r.center(),
                              QPoint(r.left() + r.width() / 4, r.center().y()),
                              QPoint(r.left() + 3 * r.width() / 4, r.center().y()),
                              QPoint(r.center().x(), r.top() + r.height() / 4),
                              QPoint(r.center().x(), r.top() + 3 * r.height() / 4),
                              r.topLeft() + QPoint(2, 2),
                              r.bottomRight() - QPoint(2, 2)};
    for (const QPoint &p : tries) {
        if (!r.contains(p))
            continue;
        const QPoint inWindow = control.mapTo(&window, p);
        if (inWindow.isNull() || !window.rect().contains(inWindow))
            continue;
        if (window.childAt(inWindow) == &control)
            return inWindow;
    }
    return std::nullopt;
}

struct Gesture {
    const char *name;
    std::function<void(QWindow *, const QPoint &)> give;
};

const QList<Gesture> &gestures()
{
    static const QList<Gesture> all{
        {"left click", [](QWindow *w, const QPoint &p) { QTest::mouseClick(w, Qt::LeftButton, {}, p); }},
        {"right click", [](QWindow *w, const QPoint &p) { QTest::mouseClick(w, Qt::RightButton, {}, p); }},
        {"double click", [](QWindow *w, const QPoint &p) { QTest::mouseDClick(w, Qt::LeftButton, {}, p); }},
    };
    return all;
}

// The project as its file would hold it, and whether it counts as changed;
// none when the file text could not be built.
std::optional<QString> projectState(ProjectData &pd)
{
    if (!generate_SetupFile_2(pd))
        return std::nullopt;
    return pd.ProjectFileText + QStringLiteral("\r\nProjectModified ") + QString::number(pd.ProjectModified);
}

QString firstDifferentLine(const QString &before, const QString &after)
{
    const QStringList a = before.split(QStringLiteral("\r\n"));
    const QStringList b = after.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return QStringLiteral("line %1: \"%2\" became \"%3\"").arg(i + 1).arg(a[i].left(120), b[i].left(120));
    return QStringLiteral("%1 lines became %2").arg(a.size()).arg(b.size());
}

// Counts the clicks a frame takes, behind the rule every window's filter
// passes first.
class FrameClicks final : public QObject {
public:
    explicit FrameClicks(QWidget &frame) : m_frame(frame) { frame.installEventFilter(this); }
    int clicks() const { return m_clicks; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (ui::isClickOnGreyed(watched, event))
            return true;
        const QEvent::Type type = event->type();
        if (watched == &m_frame && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                                    type == QEvent::MouseButtonDblClick || type == QEvent::ContextMenu))
            ++m_clicks;
        return false;
    }

private:
    QWidget &m_frame;
    int m_clicks = 0;
};

}  // namespace

class TestGreyedControls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void greyedControlTakesNoClick_data();
    void greyedControlTakesNoClick();
    void clickOnGreyedChildReachesNoFrame_data();
    void clickOnGreyedChildReachesNoFrame();

private:
    // Every greyed control of window gets every gesture; what any of them
    // did, one line each.
    QStringList tryGreyedControls(QWidget &window, int &tried);

    std::unique_ptr<test::CancellingPrompts> m_prompts;
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<test::SimMasterSession> m_master;
    QTemporaryDir m_dir;
    QString m_copy;
    QList<GreyedState> m_states;
};

void TestGreyedControls::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prompts = std::make_unique<test::CancellingPrompts>();
    m_settings = std::make_unique<test::TempSettings>();
    m_master = std::make_unique<test::SimMasterSession>(projectData());
    QVERIFY(m_master->started());
    m_copy = m_dir.filePath(QStringLiteral("Haus.qovnet"));
    QVERIFY(QFile::copy(examplePath(), m_copy));
    QFile::setPermissions(m_copy, QFile::ReadOwner | QFile::WriteOwner);
    app::registerProgramWindows();
    // The clock sequencer opens from the clock window only.
    ui::registerWindow(QStringLiteral("Setup_Uhr_2"), [](QWidget *owner) {
        timeprograms::ui::Setup_Uhr_2 window(projectData(), owner);
        window.exec();
    });
    for (const QString &name : ui::registeredWindowNames())
        m_states.append({QStringLiteral("as opened"), name, {}, {}});
    m_states.append(specialStates());
}

void TestGreyedControls::cleanupTestCase()
{
    ui::clearRegisteredWindows();
    m_master.reset();
    m_settings.reset();
    m_prompts.reset();
}

void TestGreyedControls::greyedControlTakesNoClick_data()
{
    QTest::addColumn<int>("state");
    for (qsizetype i = 0; i < m_states.size(); ++i)
        QTest::newRow(qPrintable(m_states[i].window + QStringLiteral(", ") + m_states[i].name)) << int(i);
}

void TestGreyedControls::greyedControlTakesNoClick()
{
    QFETCH(int, state);
    const GreyedState &s = m_states[state];
    ProjectData &pd = projectData();
    ResetProjectData(pd);
    pd.ProjectPath = m_copy;
    QCOMPARE(open_file(pd), OpenResult::Loaded);
    test::pointAtSimMaster(pd, m_master->sim());
    if (s.before)
        s.before(pd);

    QStringList faults;
    int tried = 0;
    bool stateReached = !s.inWindow;
    test::openAndLook(s.window, [&](QWidget *w) {
        if (s.inWindow && w->objectName() == s.window) {
            s.inWindow(*w);
            QCoreApplication::processEvents();
            stateReached = true;
        }
        faults << tryGreyedControls(*w, tried);
    });
    QVERIFY2(stateReached, "the window did not open");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // A state brought about in the window greys controls there.
    if (s.inWindow)
        QVERIFY(tried > 0);
}

void TestGreyedControls::clickOnGreyedChildReachesNoFrame_data()
{
    QTest::addColumn<bool>("fieldEnabled");
    QTest::addColumn<bool>("frameEnabled");
    QTest::addColumn<bool>("frameTakesClicks");
    QTest::newRow("greyed field") << false << true << false;
    QTest::newRow("field in a greyed frame") << true << false << false;
    // A label takes no click of its own: its frame takes it.
    QTest::newRow("label") << true << true << true;
}

// Qt passes a click on a greyed field (anything but a button) on to the
// widgets it lies in, and their filters see it there.
void TestGreyedControls::clickOnGreyedChildReachesNoFrame()
{
    QFETCH(bool, fieldEnabled);
    QFETCH(bool, frameEnabled);
    QFETCH(bool, frameTakesClicks);
    QWidget window;
    window.resize(300, 200);
    QFrame frame(&window);
    frame.setGeometry(10, 10, 280, 180);
    QWidget *child = nullptr;
    if (frameTakesClicks)
        child = new QLabel(QStringLiteral("Text"), &frame);
    else
        child = new QLineEdit(&frame);
    child->setGeometry(20, 20, 200, 30);
    child->setEnabled(fieldEnabled);
    frame.setEnabled(frameEnabled);
    FrameClicks clicks(frame);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QPoint at = child->mapTo(&window, child->rect().center());
    for (const Gesture &gesture : gestures())
        gesture.give(window.windowHandle(), at);
    QCOMPARE(clicks.clicks() > 0, frameTakesClicks);
}

QStringList TestGreyedControls::tryGreyedControls(QWidget &window, int &tried)
{
    QStringList faults;
    ProjectData &pd = projectData();
    const std::optional<QString> stateBefore = projectState(pd);
    QWindow *handle = window.windowHandle();
    if (!stateBefore || !handle)
        return {window.objectName() + QStringLiteral(": no project text or no window of its own")};

    QList<QPointer<QWidget>> greyed;
    for (QWidget *w : window.findChildren<QWidget *>())
        if (w->isVisible() && !w->isEnabled() && !w->isWindow())
            greyed.append(w);

    for (const QPointer<QWidget> &control : std::as_const(greyed)) {
        if (!control || !window.isVisible())
            break;
        const std::optional<QPoint> at = ownPoint(window, *control);
        if (!at)
            continue;
        ++tried;
        const QString what = window.objectName() + QStringLiteral(": ") + describe(control);
        for (const Gesture &gesture : gestures()) {
            const QList<QPointer<QWidget>> before = shownWindows();
            const QList<QPointer<QWidget>> partsBefore = shownParts(window);
            const qsizetype boxes = m_prompts->shown().size();
            QStringList opened;
            // A window the click opens modally would hold the click until it
            // is closed.
            QTimer watch;
            watch.setInterval(0);
            connect(&watch, &QTimer::timeout, &watch, [&] {
                for (QWidget *w : newWindows(before)) {
                    opened << describe(w);
                    test::closeWindow(w);
                }
            });
            watch.start();
            gesture.give(handle, *at);
            QCoreApplication::processEvents();
            watch.stop();
            for (QWidget *w : newWindows(before)) {
                opened << describe(w);
                test::closeWindow(w);
            }
            for (const QString &o : std::as_const(opened))
                faults << what + QStringLiteral(", ") + QLatin1String(gesture.name) + QStringLiteral(": opened ") + o;
            for (qsizetype b = boxes; b < m_prompts->shown().size(); ++b)
                faults << what + QStringLiteral(", ") + QLatin1String(gesture.name) + QStringLiteral(": asked \"") +
                              m_prompts->shown()[b] + QLatin1Char('"');
            const QList<QPointer<QWidget>> partsAfter = shownParts(window);
            for (const QPointer<QWidget> &p : partsBefore)
                if (p && !partsAfter.contains(p))
                    faults << what + QStringLiteral(", ") + QLatin1String(gesture.name) + QStringLiteral(": hid ") +
                                  describe(p);
            for (const QPointer<QWidget> &p : partsAfter)
                if (!partsBefore.contains(p))
                    faults << what + QStringLiteral(", ") + QLatin1String(gesture.name) + QStringLiteral(": showed ") +
                                  describe(p);
            if (!window.isVisible()) {
                faults << what + QStringLiteral(", ") + QLatin1String(gesture.name) + QStringLiteral(": closed the window");
                break;
            }
        }
    }
    const std::optional<QString> stateAfter = projectState(pd);
    if (stateAfter != stateBefore)
        faults << window.objectName() + QStringLiteral(": the project changed, ") +
                      firstDifferentLine(*stateBefore, stateAfter.value_or(QString()));
    return faults;
}

QTEST_MAIN(TestGreyedControls)
#include "tst_greyedcontrols.moc"
