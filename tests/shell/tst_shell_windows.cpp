// The shell's windows driven headless: start-up with and without a file on
// the command line, the start window's entries and buttons, the notes box,
// the shut-down questions, the file window, the commands of the main window
// (connected, disabled, with their preselections), the links, the network
// listing, the progress bars and the scroll bars. Screenshots of the main
// and the start window with a loaded project go to /tmp.

#include "core/factory.h"
#include "core/logger.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "shell/startup.h"
#include "core/version.h"
#include "shell/ui/datei.h"
#include "shell/ui/gruss.h"
#include "shell/ui/haupt.h"
#include "core/ui/ipanzeige.h"
#include "core/ui/linklabel.h"
#include "core/ui/progressbars.h"
#include "core/ui/widgetservices.h"
#include "core/ui/windowcommands.h"
#include "platform/tcpclient.h"
#include "projectfile/recentfiles.h"
#include "support/projectbuilder.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace qov;
using platform::MsgAnswer;

// The answers column of shutdownQuestions_data is stored and fetched by its Qt metatype. The macro
// specialises a template of Qt's own, so it has to stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(QList<qov::platform::MsgAnswer>)

namespace {

// Runs act on the first visible dialog of type D once it is shown (inside
// its modal loop).
template <typename D>
void whenShown(std::function<void(D *)> act)
{
    // The timer has no parent and outlives this function. It is released only once a matching
    // dialog has been found.
    auto *timer = new QTimer;
    timer->setInterval(5);
    // timer and act are captured by value because the helper has long returned when the timer
    // fires. Capturing by reference would leave both dangling.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<D *>(w); d && d->isVisible()) {
                // The timer stops before act runs. If act opens a further event loop, for example
                // through a click that shows another dialog, a running timer would fire again
                // there and call act a second time.
                timer->stop();
                timer->deleteLater();
                act(d);
                return;
            }
        }
    });
    timer->start();
}

template <typename T = QPushButton>
T *child(QWidget *w, const QString &name)
{
    // The search goes through the whole widget tree, not only the direct children, and goes by
    // object name and type together. A control of the right name but another type gives null, and
    // the warning then names it in the test log.
    T *c = w->findChild<T *>(name);
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

// Reads the labels Panel1 to Panel5 in that order, so index 0 of the result is Panel1 and index 4
// is Panel5. Tests that look at single panels rely on this shift by one.
QStringList panelTexts(ui::Haupt &window)
{
    QStringList texts;
    for (int i = 1; i <= 5; ++i)
        texts.append(window.findChild<QLabel *>(QStringLiteral("Panel%1").arg(i))->text());
    return texts;
}

}  // namespace

// Qt Test runs the private slots one after another in the order they are declared, with init()
// before and cleanup() after each test function and each data row. Slots ending in _data only
// supply rows. The helpers stand in the plain private section, so they are not taken for tests.
class TestShellWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startWithoutArgumentsShowsStartWindowFirst();
    void startWithFileOpensItDirectly();
    void damagedFileOnCommandLineShowsItsMessage();
    void startWindowOnFirstRun();
    void startWindowOpensEntry();
    void startWindowEndsProgram();
    void startWindowDisclaimer();

    void notesEditMarksModified();
    void notesFromProjectDoNotMarkModified();
    void shutdownQuestions_data();
    void shutdownQuestions();

    void fileWindowSavesAndReopens();
    void fileWindowControls();

    void commandsWithoutWindowAreDisabled();
    void registeredWindowsOpenWithPreselections();
    void inputWindowNoticeGoesOnceTheWindowIsUp();
    void weatherCommandsWithoutStation();
    void statusPanelOpensOptions();
    void linksOpenAddresses();
    void linksNoBrowserOpensShowTheAddress_data();
    void linksNoBrowserOpensShowTheAddress();
    void logOutAndUpdateAssistant();
    void networkListing();

    void progressGoesToWindowBar();
    void scrollBarsMoveFrame();
    void screenshots();

private:
    // Loads the main window through the start window's "Weiter" button.
    void loadUntitled(ui::Haupt &window);

    // These three are built anew by init() for each test, so no project state, setting or file
    // passes from one test to the next. Tests hand *m_pd to the windows by reference and then read
    // or change it behind them.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<ProjectData> m_pd;
    QString file(const QString &name) const { return m_dir->filePath(name); }
    // Writes a small project under name (without extension).
    QString writeProject(const QString &name, const QString &notes);
};

// The window registry is shared by the whole process, unlike the members here, so it is emptied
// explicitly. A main window built later finds just the windows its own test registers.
void TestShellWindows::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settings = std::make_unique<test::TempSettings>();
    m_pd = std::make_unique<ProjectData>();
    ui::clearRegisteredWindows();
}

// The registered callbacks capture locals of the finished test by reference, so they are dropped
// first. The members then go in the reverse order of init(), the project before the settings and
// the folder last.
void TestShellWindows::cleanup()
{
    ui::clearRegisteredWindows();
    m_pd.reset();
    m_settings.reset();
    m_dir.reset();
}

// Uses a ProjectData of its own, so m_pd stays untouched and a later load has to bring the values
// in from the file. Path and extension are set separately, and the returned name joins them: "A"
// gives A.qovnet in the temporary folder. Address, port and module 5 are the values
// startWithFileOpensItDirectly expects in the status panels. A failed save is only logged here and
// shows up in the test that opens the file.
QString TestShellWindows::writeProject(const QString &name, const QString &notes)
{
    ProjectData pd;
    test::buildProject(pd, test::ProjectShape::small(), 3);
    pd.ProgramTitle = QStringLiteral("<<TERAVIN Setup Rondell 14.001>>");
    pd.ProjectNotes = notes;
    pd.MasterAddress = QStringLiteral("10.0.0.20");
    pd.MasterPort = 5001;
    pd.MsaKeyModule1 = 5;
    pd.ProjectPath = file(name);
    pd.ProjectExtension = QStringLiteral(".qovnet");
    const SaveOutcome written = SaveProjectFile(pd);
    if (written != SaveOutcome::Written)
        qWarning("project not written");
    return file(name + QStringLiteral(".qovnet"));
}

// The click is armed before load(), because load() runs the start window modally and returns only
// after it has closed. A failing QVERIFY leaves just this helper, and the calling test goes on.
void TestShellWindows::loadUntitled(ui::Haupt &window)
{
    whenShown<ui::Gruss>([](ui::Gruss *g) { QTest::mouseClick(g->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton); });
    QVERIFY(window.load({}));
}

// Checks the order of start-up: load() runs the start window while the main window is still
// hidden, and the test shows the main window itself afterwards.
void TestShellWindows::startWithoutArgumentsShowsStartWindowFirst()
{
    test::ScriptedPrompts prompts;
    ui::Haupt window(*m_pd);
    bool startWindowShown = false;
    // Starts as true, the failing value, so the check below cannot pass if the callback never ran.
    bool mainVisibleMeanwhile = true;
    whenShown<ui::Gruss>([&](ui::Gruss *g) {
        startWindowShown = true;
        mainVisibleMeanwhile = window.isVisible();
        QTest::mouseClick(g->findChild<QPushButton *>(QStringLiteral("OK")), Qt::LeftButton);
    });
    QVERIFY(window.load({}));
    QVERIFY(startWindowShown);
    QVERIFY(!mainVisibleMeanwhile);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The texts that follow are those of an untitled project: the name Namenlos.qovnet, the
    // default address and port, and "---" for modules that are not set.
    QCOMPARE(window.windowTitle(), QStringLiteral("<<TERAVIN Setup Rondell 14.001>>  -  Hauptmenu  -  Namenlos.qovnet"));
    QCOMPARE(panelTexts(window),
             (QStringList{QStringLiteral("Ethernet, 192.168.000.000:5001  "), QStringLiteral("MSA-Klon 1: ---"),
                          QStringLiteral("MSA-Klon 2: ---"), QStringLiteral("MSA-Switch: ---"),
                          QStringLiteral("Dateiversion: 14.001  ")}));
    QCOMPARE(child<QLabel>(&window, QStringLiteral("Label1"))->toolTip(), QStringLiteral("192.168.000.000:5001"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(0));
    // Other windows refresh the status bar through the hook the main
    // window installs (the manual clock selection after storing).
    m_pd->MsaKeyModule2 = 12;
    m_pd->MsaFeedbackModule = 7;
    // Changing the project fields alone does not alter the panels; they are rewritten by this
    // call. Module 1 was not set and still reads "---", while 12 and 7 appear in their panels.
    MainStatusBar::update();
    QCOMPARE(panelTexts(window).mid(1, 3), (QStringList{QStringLiteral("MSA-Klon 1: ---"), QStringLiteral("MSA-Klon 2: 12"),
                                                      QStringLiteral("MSA-Switch: 7")}));
    // No folder was stored in the fresh settings, so the project holds the default "C:". Closing
    // the window below writes that same value to standarddir.
    QCOMPARE(m_pd->DefaultFolder, QStringLiteral("C:"));
    QVERIFY(!child<QProgressBar>(&window, QStringLiteral("ProgressBar1"))->isVisible());
    QVERIFY(!child<QWidget>(&window, QStringLiteral("Text3"))->isVisible());
    QCOMPARE(child<QPlainTextEdit>(&window, QStringLiteral("Notizen"))->toolTip(),
             QStringLiteral("Feld für Notizen zu dieser Datei (maximal 50000 Zeichen)"));

    // Closing at once asks nothing and writes both settings.
    QVERIFY(window.close());
    QCOMPARE(prompts.shown().size(), 0);
    QCOMPARE(m_settings->store().value(QStringLiteral("standarddir"), QString()), QStringLiteral("C:"));
    QCOMPARE(m_settings->store().value(QStringLiteral("EventSperr"), QString()), QStringLiteral("0"));
}

// Covers both outcomes of a file on the command line: an existing file is loaded without the start
// window, and a missing one leads to the start window.
void TestShellWindows::startWithFileOpensItDirectly()
{
    test::ScriptedPrompts prompts;
    const QString path = writeProject(QStringLiteral("Haus Nord-Ost"), QStringLiteral("Notiz vom Befehl"));
    ui::Haupt window(*m_pd);
    int startWindowRuns = 0;
    // Replaces the modal start window by a counter. It returns the result a user would cause by
    // going on without a file, so load() cannot hang if the window is asked for after all.
    window.setStartWindowRunner([&](ProjectData &) {
        ++startWindowRuns;
        return int(ui::Gruss::Untitled);
    });
    // The list holds the arguments without the program name: the option and its file are two
    // separate entries.
    QVERIFY(window.load({QStringLiteral("-o"), path}));
    QCOMPARE(startWindowRuns, 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("<<TERAVIN Setup Rondell 14.001>>  -  Hauptmenu  -  ") + path);
    QCOMPARE(child<QPlainTextEdit>(&window, QStringLiteral("Notizen"))->toPlainText(), QStringLiteral("Notiz vom Befehl"));
    QCOMPARE(panelTexts(window).at(0), QStringLiteral("Ethernet, 10.0.0.20:5001  "));
    QCOMPARE(panelTexts(window).at(1), QStringLiteral("MSA-Klon 1: 5"));
    QCOMPARE(panelTexts(window).at(4), QStringLiteral("Dateiversion: 14.001  "));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(1));

    // A missing file: the start window follows and "o" is forgotten.
    ProjectData other;
    // A second project and window are used, so nothing loaded above can hide what the failed load
    // leaves behind.
    ui::Haupt second(other);
    second.setStartWindowRunner([&](ProjectData &pd) {
        ++startWindowRuns;
        // The runner takes the place of the real start window, so it calls startWithoutFile itself
        // before it answers Untitled.
        startWithoutFile(pd);
        return int(ui::Gruss::Untitled);
    });
    QVERIFY(second.load({QStringLiteral("-o"), file(QStringLiteral("fehlt.qovnet"))}));
    QCOMPARE(startWindowRuns, 1);
    QVERIFY(!other.CommandLineOptions.contains(QStringLiteral("o")));
    // The missing file is passed over silently: neither of the two windows has shown a message
    // box.
    QCOMPARE(prompts.shown().size(), 0);
}

// The program's own boxes and progress, as at start-up with a file whose
// clock parameters end early: the box that reports the damage follows the
// load's progress at once, and the program goes on with the empty project.
void TestShellWindows::damagedFileOnCommandLineShowsItsMessage()
{
    const QString path = file(QStringLiteral("Haus.qovnet"));
    // The damaged file is copied into the temporary folder and opened there, so the stored test
    // data is not the file the program works on.
    QVERIFY(QFile::copy(QStringLiteral(QOV_TEST_DATA_DIR "/projectfile/clock_parameters_cut.qovnet"), path));
    // A load long enough that its progress dialog shows and takes the focus.
    struct LongLoad : platform::Prompts {
        ui::WidgetPrompts real;
        MsgAnswer message(const platform::MessageRequest &r) override { return real.message(r); }
        void beep() override {}
        QString openFileName(const platform::FileRequest &r) override { return real.openFileName(r); }
        QString saveFileName(const platform::FileRequest &r) override { return real.saveFileName(r); }
        void progressDone() override { real.progressDone(); }
        void progress(const QString &label, int value, int maximum) override
        {
            // The real service runs first, so that its dialog exists when the loop looks for it.
            // QProgressDialog holds itself back while an operation is short, and the loop
            // therefore shows it by force.
            real.progress(label, value, maximum);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QProgressDialog *>(w); dialog && !dialog->isVisible()) {
                    dialog->show();
                    // As a window manager does; the offscreen platform does
                    // not activate a window of its own accord.
                    QApplication::setActiveWindow(dialog);
                }
        }
    } widgetPrompts;
    // The bar service is wrapped around the dialog service, so progress without a window bar to go
    // to falls through to the dialog.
    ui::ProgressBarPrompts prompts(widgetPrompts);
    platform::setPrompts(&prompts);
    // Runs on each way out, including a failing QVERIFY. It is declared after the prompts and
    // before the window, so the window is destroyed while the service is still installed, and the
    // pointer is cleared before the service itself goes.
    const auto restore = qScopeGuard([] { platform::setPrompts(nullptr); });

    QString shown;
    whenShown<ui::PromptBox>([&](ui::PromptBox *box) {
        shown = box->text();
        box->button(MsgAnswer::Ok)->click();
    });
    ui::Haupt window(*m_pd);
    // load() still returns true for a damaged file: the program is to go on, and the checks below
    // find the project back under the name Namenlos.
    QVERIFY(window.load({QStringLiteral("-o"), path}));
    QVERIFY2(shown.contains(QStringLiteral("ist beschädigt und kann nicht geladen werden")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Schaltuhrparameter")), qPrintable(shown));
    QCOMPARE(m_pd->ProjectPath, QStringLiteral("Namenlos"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// With no recent files the start window has nothing to offer, so its four entries are disabled and
// their labels read "---".
void TestShellWindows::startWindowOnFirstRun()
{
    // The title has to be set before the window is built, because no load has run that would have
    // filled it in for Text2.
    SetProgramTitle(*m_pd);
    ui::Gruss start(*m_pd);
    for (int k = 0; k < 4; ++k) {
        QVERIFY(!child(&start, QStringLiteral("Command1_%1").arg(k))->isEnabled());
        QCOMPARE(child<QLabel>(&start, QStringLiteral("Label1_%1").arg(k))->text(), QStringLiteral("---"));
        // The ampersand makes the digit the button's shortcut key. Entries count from 0 in the
        // object names and from 1 on screen, so Command1_0 reads "&1 ".
        QCOMPARE(child(&start, QStringLiteral("Command1_%1").arg(k))->text(), QStringLiteral("&%1 ").arg(k + 1));
    }
    QCOMPARE(child(&start, QStringLiteral("Command4"))->text(), QStringLiteral("Neu in 14.001"));
    QCOMPARE(child<QLineEdit>(&start, QStringLiteral("Text2"))->text(), QStringLiteral("<<TERAVIN Setup Rondell 14.001>>"));
    QCOMPARE(child<QLabel>(&start, QStringLiteral("Label2"))->text(), GetFactory().AppVersion().CommitHash());
    // Nothing is written until the first save or open.
    QCOMPARE(m_settings->store().value(QStringLiteral("last_file_0"), QStringLiteral("absent")),
             QStringLiteral("absent"));
}

void TestShellWindows::startWindowOpensEntry()
{
    test::ScriptedPrompts prompts;
    const QString a = writeProject(QStringLiteral("A"), QStringLiteral("Projekt A"));
    const QString b = writeProject(QStringLiteral("B"), QStringLiteral("Projekt B"));
    const QString c = writeProject(QStringLiteral("C"), QStringLiteral("Projekt C"));
    const QString d = writeProject(QStringLiteral("D"), QStringLiteral("Projekt D"));
    // Saved D, C, B, A: the list reads A, B, C, D.
    for (const QString &p : {d, c, b, a})
        UpdateRecentFiles(p);
    // Each update puts its file at the front, so the last one saved leads the list.
    QCOMPARE(recentFiles(), (QStringList{a, b, c, d}));

    ui::Gruss start(*m_pd);
    for (int k = 0; k < 4; ++k)
        QVERIFY(child(&start, QStringLiteral("Command1_%1").arg(k))->isEnabled());
    // Label1_2 is the third entry, since the names count from 0, and so it stands for project C.
    QCOMPARE(child<QLabel>(&start, QStringLiteral("Label1_2"))->text(), c);

    // Hovering a button makes its label bold.
    auto *label2 = child<ui::LinkLabel>(&start, QStringLiteral("Label1_2"));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // There is no mouse pointer to move in a headless run, so the enter event is sent by hand. It
    // goes to the button, yet the label beside it has to react.
    QApplication::sendEvent(child(&start, QStringLiteral("Command1_2")), &enter);
    QVERIFY(label2->isBold());
    QVERIFY(!child<ui::LinkLabel>(&start, QStringLiteral("Label1_0"))->isBold());

    start.show();
    // The label is clicked here, not its button: both belong to one entry, and the label must open
    // the file as well.
    QTest::mouseClick(label2, Qt::LeftButton);
    QCOMPARE(start.result(), int(ui::Gruss::Opened));
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("Projekt C"));
    QCOMPARE(m_pd->ShowLoadProgress, std::int16_t(0));
    QCOMPARE(m_pd->ProjectLoaded, std::int16_t(1));
    // Opening C moves it to the front without a second entry. A, B, C, D becomes C, A, B, D, and
    // the others keep their order.
    QCOMPARE(recentFiles(), (QStringList{c, a, b, d}));
    QCOMPARE(prompts.shown().size(), 0);
}

// Command5 makes load() return false, which means the main window is not to be used. Closing it
// must then neither ask anything nor write settings, since the start never got as far as taking
// them over.
void TestShellWindows::startWindowEndsProgram()
{
    test::ScriptedPrompts prompts;
    ui::Haupt window(*m_pd);
    whenShown<ui::Gruss>([](ui::Gruss *g) {
        QTest::mouseClick(g->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
    });
    QVERIFY(!window.load({}));
    QVERIFY(window.close());
    QCOMPARE(prompts.shown().size(), 0);
    // No shut-down step ran.
    QCOMPARE(m_settings->store().value(QStringLiteral("standarddir"), QStringLiteral("absent")),
             QStringLiteral("absent"));
}

// Command2 brings up the text box together with Command3, and Command3 takes both away again and
// leaves Command2 and Command4 visible. The window has to be shown first, because isVisible() is
// false for any child of a hidden window.
void TestShellWindows::startWindowDisclaimer()
{
    ui::Gruss start(*m_pd);
    start.show();
    auto *text1 = child<QPlainTextEdit>(&start, QStringLiteral("Text1"));
    QVERIFY(!text1->isVisible());
    QVERIFY(!child(&start, QStringLiteral("Command3"))->isVisible());
    QTest::mouseClick(child(&start, QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(text1->isVisible());
    QVERIFY(child(&start, QStringLiteral("Command3"))->isVisible());
    QTest::mouseClick(child(&start, QStringLiteral("Command3")), Qt::LeftButton);
    QVERIFY(!text1->isVisible());
    QVERIFY(child(&start, QStringLiteral("Command2"))->isVisible());
    QVERIFY(child(&start, QStringLiteral("Command4"))->isVisible());

    // Catches the addresses that would otherwise go to the browser. It is created before the click
    // whose address it records.
    test::RecordingDesktop desktop;
    QTest::mouseClick(child(&start, QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(desktop.urls().size(), 1);
    QVERIFY(desktop.urls().first().startsWith(QStringLiteral("https://")));
}

// Follows typed text from the notes box into the project, the remaining-characters title and the
// fill bar, all of which change with each edit.
void TestShellWindows::notesEditMarksModified()
{
    test::ScriptedPrompts prompts;
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    window.show();
    auto *notes = child<QPlainTextEdit>(&window, QStringLiteral("Notizen"));
    QTest::keyClicks(notes, QStringLiteral("a"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("a"));
    // One character of 50000 is used, which leaves 49999. The bar below still stands at 0, as a
    // single character is far less than one percent.
    QCOMPARE(child<QGroupBox>(&window, QStringLiteral("Frame1"))->title(),
             QStringLiteral("Notizen (noch 49999 Zeichen frei)"));
    QCOMPARE(child<QProgressBar>(&window, QStringLiteral("ProgressBar2"))->value(), 0);

    // A line break is stored as CR LF and counts twice.
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("b"));
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("a\r\nb"));
    QCOMPARE(child<QGroupBox>(&window, QStringLiteral("Frame1"))->title(),
             QStringLiteral("Notizen (noch 49996 Zeichen frei)"));

    // The box takes no more than the limit.
    notes->setPlainText(QString(50010, QLatin1Char('x')));
    QCOMPARE(m_pd->ProjectNotes.size(), 50000);
    QCOMPARE(child<QProgressBar>(&window, QStringLiteral("ProgressBar2"))->value(), 100);

    // Without this reset, closing would ask the shut-down questions, and no answers are queued for
    // them.
    m_pd->ProjectModified = 0;
    QVERIFY(window.close());
}

// Filling the box from a file changes its text just as typing does, but it must not count as an
// edit. If it did, each opened project would ask about unsaved changes on closing.
void TestShellWindows::notesFromProjectDoNotMarkModified()
{
    test::ScriptedPrompts prompts;
    const QString path = writeProject(QStringLiteral("notiz"), QStringLiteral("Zeile 1\r\nZeile 2"));
    ui::Haupt window(*m_pd);
    QVERIFY(window.load({QStringLiteral("-o"), path}));
    // The box shows a plain line feed where the project keeps CR LF, so the text has to survive
    // the way into the widget without the stored form changing.
    QCOMPARE(child<QPlainTextEdit>(&window, QStringLiteral("Notizen"))->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    QCOMPARE(m_pd->ProjectNotes, QStringLiteral("Zeile 1\r\nZeile 2"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    // Each line has 7 characters and the break counts 2, so 16 are used: 50000 - 16 = 49984.
    QCOMPARE(child<QGroupBox>(&window, QStringLiteral("Frame1"))->title(),
             QStringLiteral("Notizen (noch 49984 Zeichen frei)"));
    QVERIFY(window.close());
    QCOMPARE(prompts.shown().size(), 0);
}

// Each row lists the answers in the order the boxes appear. Yes or Cancel at the first box ends
// the questioning and keeps the window open; No leads to a second box, where Yes stays and No ends
// the program.
void TestShellWindows::shutdownQuestions_data()
{
    QTest::addColumn<QList<MsgAnswer>>("answers");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Yes stays") << QList<MsgAnswer>{MsgAnswer::Yes} << false;
    QTest::newRow("Cancel stays") << QList<MsgAnswer>{MsgAnswer::Cancel} << false;
    QTest::newRow("No, Yes stays") << QList<MsgAnswer>{MsgAnswer::No, MsgAnswer::Yes} << false;
    QTest::newRow("No, No ends") << QList<MsgAnswer>{MsgAnswer::No, MsgAnswer::No} << true;
}

// Checks the number of boxes, the window, the two settings and the TCP client against one row.
void TestShellWindows::shutdownQuestions()
{
    QFETCH(QList<MsgAnswer>, answers);
    QFETCH(bool, ends);
    test::ScriptedPrompts prompts;
    // Both settings must be in place before the window loads, because load takes them into memory
    // and the shut-down later writes those values back.
    m_settings->store().setValue(QStringLiteral("standarddir"), m_dir->path());
    m_settings->store().setValue(QStringLiteral("EventSperr"), QStringLiteral("3"));
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The stored values change only by the shut-down writing them back.
    m_settings->store().setValue(QStringLiteral("standarddir"), QStringLiteral("anders"));
    m_settings->store().setValue(QStringLiteral("EventSperr"), QStringLiteral("9"));

    m_pd->ProjectModified = 1;
    // The test expects as many boxes as there are answers, so a row also fixes how many questions
    // may appear: one for "Yes stays", two for "No, No ends".
    for (MsgAnswer a : answers)
        prompts.queueAnswer(a);
    QTest::mouseClick(child(&window, QStringLiteral("Closen")), Qt::LeftButton);
    QCOMPARE(prompts.shown().size(), answers.size());
    QCOMPARE(window.isVisible(), !ends);
    // The store now holds "anders" and "9", while the program still remembers the folder and "3"
    // from loading. Finding the remembered values proves that the shut-down wrote them; finding
    // the changed ones proves that it did not.
    QCOMPARE(m_settings->store().value(QStringLiteral("standarddir"), QString()),
             ends ? m_dir->path() : QStringLiteral("anders"));
    QCOMPARE(m_settings->store().value(QStringLiteral("EventSperr"), QString()),
             ends ? QStringLiteral("3") : QStringLiteral("9"));
    // A refused shut-down must leave the connection object attached, as the program goes on. The
    // window is then closed without questions, so the check after this block holds for both kinds
    // of row.
    if (!ends) {
        QVERIFY(platform::tcpClient().isAttached());
        m_pd->ProjectModified = 0;
        QVERIFY(window.close());
    }
    QVERIFY(!platform::tcpClient().isAttached());
}

// Drives the file window three times from the main window: save, new project, open. Each round
// arms the click first, since the click on Dateien returns only after the file window has closed.
void TestShellWindows::fileWindowSavesAndReopens()
{
    test::ScriptedPrompts prompts;
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    window.show();
    m_pd->DefaultFolder = m_dir->path();

    // Save as through the file window.
    QTest::keyClicks(child<QPlainTextEdit>(&window, QStringLiteral("Notizen")), QStringLiteral("Villa"));
    // The chosen name has no extension. The program adds .qovnet, as the title and the recent
    // files below show.
    prompts.queueSaveFile(file(QStringLiteral("villa")));
    bool eingaengeDisabledMeanwhile = false;
    whenShown<ui::Datei>([&](ui::Datei *d) {
        // Read from inside the file window's modal loop. It is the only moment at which the main
        // window's commands are locked, so the state is kept for a check afterwards.
        eingaengeDisabledMeanwhile = !window.findChild<QPushButton *>(QStringLiteral("Eingaenge"))->isEnabled();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    });
    QTest::mouseClick(child(&window, QStringLiteral("Dateien")), Qt::LeftButton);
    QVERIFY(eingaengeDisabledMeanwhile);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("<<TERAVIN Setup Rondell 14.001>>  -  Hauptmenu  -  ") + file(QStringLiteral("villa.qovnet")));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    QCOMPARE(recentFiles().first(), file(QStringLiteral("villa.qovnet")));

    // New project: the notes box empties; then open the saved one again.
    prompts.queueAnswer(MsgAnswer::Yes);
    // The new project ends up without a file name of its own: the title below is back at
    // Namenlos.qovnet.
    prompts.queueSaveFile(QString());
    whenShown<ui::Datei>([](ui::Datei *d) {
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("New")), Qt::LeftButton);
    });
    QTest::mouseClick(child(&window, QStringLiteral("Dateien")), Qt::LeftButton);
    QCOMPARE(child<QPlainTextEdit>(&window, QStringLiteral("Notizen"))->toPlainText(), QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("<<TERAVIN Setup Rondell 14.001>>  -  Hauptmenu  -  Namenlos.qovnet"));

    prompts.queueOpenFile(file(QStringLiteral("villa.qovnet")));
    whenShown<ui::Datei>([](ui::Datei *d) {
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    QTest::mouseClick(child(&window, QStringLiteral("Dateien")), Qt::LeftButton);
    QCOMPARE(child<QPlainTextEdit>(&window, QStringLiteral("Notizen"))->toPlainText(), QStringLiteral("Villa"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    // The single box is the question answered with Yes for the new project. The file choosers are
    // not counted among the messages, and neither saving nor opening showed one.
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(window.close());
}

// Builds the file window directly, without a main window. Nothing has been loaded, so the fields
// it shows are set by hand beforehand.
void TestShellWindows::fileWindowControls()
{
    test::ScriptedPrompts prompts;
    m_pd->FileVersionText = QStringLiteral("14.001");
    m_pd->ProjectPath = QStringLiteral("Namenlos");
    m_pd->ProjectExtension = QStringLiteral(".qovnet");
    m_pd->ProjectReadOnly = 1;
    ui::Datei dialog(*m_pd);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Datei"));
    QCOMPARE(child<QLabel>(&dialog, QStringLiteral("Label2"))->text(), QStringLiteral("14.001"));
    QCOMPARE(child(&dialog, QStringLiteral("New"))->text(), QStringLiteral("&Neues Projekt erstellen..."));
    QCOMPARE(child(&dialog, QStringLiteral("Cancel"))->text(), QStringLiteral("&Abbrechen"));
    // Without the app export window and the printout the two are visible but disabled.
    QVERIFY(!child(&dialog, QStringLiteral("Command4"))->isEnabled());
    QVERIFY(!child(&dialog, QStringLiteral("Drucken"))->isEnabled());
    QVERIFY(child(&dialog, QStringLiteral("Drucken"))->toolTip().contains(QStringLiteral("noch nicht verfügbar")));

    // Save on a read-only project keeps the window open.
    dialog.show();
    // The box on the read-only project needs an answer; after it the window must still be there,
    // so the installer can choose another command. Escape then closes it.
    prompts.queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child(&dialog, QStringLiteral("Command3")), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());

    // With the export window registered, an old file gets the hint instead.
    int exports = 0;
    // Registered before the second window is built, because the first one had its export button
    // disabled for want of this entry.
    ui::registerWindow(QStringLiteral("QOVapp_Form"), [&](QWidget *) { ++exports; });
    // Version 911 is too old for the export: the hint appears, nothing is exported and the window
    // stays. With 920 the export runs once and the window closes. The field changes while the
    // window is open, so the version is evaluated at the click and not when the window is built.
    m_pd->FileVersionText = QStringLiteral("911");
    ui::Datei second(*m_pd);
    second.show();
    prompts.queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child(&second, QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(exports, 0);
    QVERIFY(second.isVisible());
    m_pd->FileVersionText = QStringLiteral("920");
    QTest::mouseClick(child(&second, QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(exports, 1);
    QVERIFY(!second.isVisible());
}

// init() has emptied the registry, so a command that needs a registered window must be disabled
// and say so in its tooltip. Commands the main window carries out itself stay usable. A newly
// added command belongs in one of these lists.
void TestShellWindows::commandsWithoutWindowAreDisabled()
{
    ui::Haupt window(*m_pd);
    for (const char *name : {"Eingaenge", "Uhr_button", "Timer_button", "Command6", "Command1", "Command2", "Command3",
                             "Command4", "Command5"}) {
        QPushButton *b = child(&window, QString::fromLatin1(name));
        QVERIFY2(b->isVisible() || !window.isVisible(), name);
        QVERIFY2(!b->isEnabled(), name);
        QVERIFY2(b->toolTip().contains(QStringLiteral("noch nicht verfügbar")), name);
    }
    QVERIFY(child(&window, QStringLiteral("Dateien"))->isEnabled());
    QVERIFY(child(&window, QStringLiteral("Closen"))->isEnabled());
    // The command's usual tooltip is kept and the reason is added in brackets, so the installer
    // still learns what the command is for.
    QCOMPARE(child(&window, QStringLiteral("Uhr_button"))->toolTip(),
             QStringLiteral("Schaltzeiten für die Ausgänge festlegen (In dieser Version noch nicht verfügbar)"));
    for (const char *name : {"backref_command", "Sonderfunktionen", "start_storentimer", "System_Optionen",
                             "mnu_rgbWerte", "mnu_Zeige_Fotos", "Sonnenrechner", "Touchpanel_Mnu",
                             "IP_WebApp_Kameras_Mnu", "IP_Kameras_Mnu", "mnu_EnoceanSetup", "mnu_Thermo",
                             "InfoQOVlink", "mnu_Help_1", "mnu_Help_10"}) {
        QAction *a = child<QAction>(&window, QString::fromLatin1(name));
        QVERIFY2(a && !a->isEnabled(), name);
        QVERIFY2(a->toolTip().contains(QStringLiteral("noch nicht verfügbar")), name);
    }
    // Never usable.
    for (const char *name : {"neustartlist", "protokoll", "backtonormal"})
        QVERIFY2(!child<QAction>(&window, QString::fromLatin1(name))->isEnabled(), name);
    // The main window's own entries.
    for (const char *name : {"mnu_AbmeldenPasswort", "mnu_Cmd", "mnu_UpdateAssistent"})
        QVERIFY2(child<QAction>(&window, QString::fromLatin1(name))->isEnabled(), name);
    // Labels act as commands too and follow the same rule. Label1 stays enabled because it opens
    // an address and needs no registered window.
    QVERIFY(!child<QLabel>(&window, QStringLiteral("Label3"))->isEnabled());
    QVERIFY(!child<QLabel>(&window, QStringLiteral("Label4"))->isEnabled());
    QVERIFY(child<QLabel>(&window, QStringLiteral("Label1"))->isEnabled());
}

// Each registered window is replaced by a callback that notes its name and the preselection
// fields. This shows both which window a command opens and what the command put into the project
// before opening it.
void TestShellWindows::registeredWindowsOpenWithPreselections()
{
    test::ScriptedPrompts prompts;
    QStringList opened;
    QString preselected;
    int helpTopic = 0;
    // The start values differ from those expected later, so a 0 or 1 found afterwards can only
    // have been read by a callback.
    std::int16_t thermostat = -1, thermoMode = -1, backrefKind = -1, picture = 0;
    bool command6Disabled = false;
    // The callbacks need the main window, but it can only be built after the registration, because
    // it takes its commands' states from the registry. The pointer is captured by reference and
    // set before the first click.
    ui::Haupt *main = nullptr;
    for (const char *name : {"Einmask8", "Uhr", "Actmask_init", "Thermologik", "Hilfefenster", "Backref", "Fotos",
                             "Wetterlogik", "Storentimer"}) {
        const QString window = QString::fromLatin1(name);
        // The name is captured by value, as the loop's variable is gone when the callback runs;
        // the rest is captured by reference.
        ui::registerWindow(window, [&, window](QWidget *owner) {
            opened.append(window);
            // The fields are copied while the window would be open, so the checks do not depend on
            // what the main window does with them after the callback returns.
            preselected = m_pd->PreselectedDezAddress;
            helpTopic = m_pd->HelpTopic;
            thermostat = m_pd->CurrentThermostat;
            thermoMode = m_pd->ThermoOpenMode;
            backrefKind = m_pd->BackrefPreselectKind;
            picture = m_pd->PictureIndex;
            command6Disabled = !main->findChild<QPushButton *>(QStringLiteral("Command6"))->isEnabled();
            QCOMPARE(owner, main);
        });
    }
    ui::Haupt window(*m_pd);
    main = &window;
    loadUntitled(window);
    window.show();

    QTest::mouseClick(child(&window, QStringLiteral("Command6")), Qt::LeftButton);
    QCOMPARE(opened.last(), QStringLiteral("Actmask_init"));
    QCOMPARE(preselected, QStringLiteral("9999"));
    // Command6 is locked for as long as its window is open, which keeps it from being opened
    // twice, and is free again once the callback has returned.
    QVERIFY(command6Disabled);
    QVERIFY(child(&window, QStringLiteral("Command6"))->isEnabled());

    // The input window opens on the release of a mouse button only.
    QTest::keyClick(child(&window, QStringLiteral("Eingaenge")), Qt::Key_Space);
    QCOMPARE(opened.size(), 1);
    QTest::mouseClick(child(&window, QStringLiteral("Eingaenge")), Qt::RightButton);
    QCOMPARE(opened.last(), QStringLiteral("Einmask8"));
    QVERIFY(!child<QWidget>(&window, QStringLiteral("Text3"))->isVisible());

    child<QAction>(&window, QStringLiteral("mnu_Thermo"))->trigger();
    QCOMPARE(opened.last(), QStringLiteral("Thermologik"));
    QCOMPARE(thermostat, std::int16_t(0));
    QCOMPARE(thermoMode, std::int16_t(1));

    // The number at the end of the entry's name becomes the help topic: mnu_Help_7 gives 7.
    child<QAction>(&window, QStringLiteral("mnu_Help_7"))->trigger();
    QCOMPARE(opened.last(), QStringLiteral("Hilfefenster"));
    QCOMPARE(helpTopic, 7);

    child<QAction>(&window, QStringLiteral("backref_command"))->trigger();
    QCOMPARE(backrefKind, std::int16_t(1));
    // A picture other than the first is set beforehand, so the 1 read by the callback proves that
    // the command went back to it.
    m_pd->PictureIndex = 4;
    child<QAction>(&window, QStringLiteral("mnu_Zeige_Fotos"))->trigger();
    QCOMPARE(picture, std::int16_t(1));
    child<QAction>(&window, QStringLiteral("start_storentimer"))->trigger();
    QCOMPARE(opened.last(), QStringLiteral("Storentimer"));
    QTest::mouseClick(child(&window, QStringLiteral("Uhr_button")), Qt::LeftButton);
    QCOMPARE(opened.last(), QStringLiteral("Uhr"));

    // The weather station is there (type 0): the window opens.
    m_pd->WeatherStationType = 0;
    QTest::mouseClick(child(&window, QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(opened.last(), QStringLiteral("Wetterlogik"));
    QCOMPARE(prompts.shown().size(), 0);
    QVERIFY(window.close());
}

// "Eingabefenster wird geöffnet..." stands while the input window is built
// and goes once the window waits for the installer.
void TestShellWindows::inputWindowNoticeGoesOnceTheWindowIsUp()
{
    // Still null when the callback is registered and set once the main window exists. The callback
    // holds it by reference and so sees the later value.
    QWidget *notice = nullptr;
    // Both flags start with the failing value, so neither check passes if its step was skipped.
    bool shownWhileBuilding = false;
    bool shownWhileOpen = true;
    ui::registerWindow(QStringLiteral("Einmask8"), [&](QWidget *owner) {
        shownWhileBuilding = notice->isVisible();
        QDialog input(owner);
        // The zero timer cannot fire before exec() below runs an event loop, so it marks the
        // moment at which the window is open and waiting. It also closes the dialog, without which
        // exec() would not return.
        QTimer::singleShot(0, &input, [&] {
            shownWhileOpen = notice->isVisible();
            input.reject();
        });
        input.exec();
    });
    // The main window takes its commands' states from the registry.
    ui::Haupt withInput(*m_pd);
    loadUntitled(withInput);
    withInput.show();
    notice = child<QWidget>(&withInput, QStringLiteral("Text3"));
    QTest::mouseClick(child(&withInput, QStringLiteral("Eingaenge")), Qt::LeftButton);
    QVERIFY(shownWhileBuilding);
    QVERIFY(!shownWhileOpen);
    QVERIFY(!notice->isVisible());
}

// Both weather windows are registered, so their commands are enabled and the refusal can come only
// from the project's station type.
void TestShellWindows::weatherCommandsWithoutStation()
{
    test::ScriptedPrompts prompts;
    int opened = 0;
    ui::registerWindow(QStringLiteral("Wetterlogik"), [&](QWidget *) { ++opened; });
    ui::registerWindow(QStringLiteral("Wetterdisplay"), [&](QWidget *) { ++opened; });
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    window.show();
    QCOMPARE(m_pd->WeatherStationType, std::int16_t(2));
    // One answer for each of the two clicks, as both the button and the label are to end in a
    // message box.
    prompts.queueAnswer(MsgAnswer::Ok);
    prompts.queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child(&window, QStringLiteral("Command2")), Qt::LeftButton);
    QTest::mouseClick(child<QLabel>(&window, QStringLiteral("Label3")), Qt::LeftButton);
    QCOMPARE(opened, 0);
    QCOMPARE(prompts.shown().size(), 2);
    QCOMPARE(prompts.shown().last().text, QStringLiteral("In den Optionen ist keine Wetterstation definiert"));
    QVERIFY(window.close());
}

void TestShellWindows::statusPanelOpensOptions()
{
    test::ScriptedPrompts prompts;
    // Plays the options window by changing address and port as an installer would. The main window
    // has to refresh its status bar and its link after the callback returns.
    ui::registerWindow(QStringLiteral("Setup"), [&](QWidget *) {
        m_pd->MasterAddress = QStringLiteral("10.1.1.1");
        m_pd->MasterPort = 80;
    });
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    window.show();
    // Panel2 is no way into the options, so the address stays as it was; the same click on Panel1
    // does open them.
    QTest::mouseClick(child<QLabel>(&window, QStringLiteral("Panel2")), Qt::LeftButton);
    QCOMPARE(panelTexts(window).at(0), QStringLiteral("Ethernet, 192.168.000.000:5001  "));
    QTest::mouseClick(child<QLabel>(&window, QStringLiteral("Panel1")), Qt::LeftButton);
    QCOMPARE(panelTexts(window).at(0), QStringLiteral("Ethernet, 10.1.1.1:80  "));
    QCOMPARE(child<QLabel>(&window, QStringLiteral("Label1"))->toolTip(), QStringLiteral("10.1.1.1:80"));
    m_pd->MasterAddress = QStringLiteral("10.2.2.2");
    child<QAction>(&window, QStringLiteral("System_Optionen"))->trigger();
    QCOMPARE(panelTexts(window).at(0), QStringLiteral("Ethernet, 10.1.1.1:80  "));
    QVERIFY(window.close());
}

// Checks the addresses as they would reach the browser, and that a text unfit as a host gets a
// message box instead.
void TestShellWindows::linksOpenAddresses()
{
    test::ScriptedPrompts prompts;
    test::RecordingDesktop desktop;
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    window.show();
    auto *label1 = child<ui::LinkLabel>(&window, QStringLiteral("Label1"));
    QTest::mouseClick(label1, Qt::LeftButton);
    QCOMPARE(desktop.urls(), QList<QString>{QStringLiteral("http://192.168.0.0:5001")});
    QTest::mouseClick(child<QLabel>(&window, QStringLiteral("Label2")), Qt::LeftButton);
    QCOMPARE(desktop.urls().last(), QStringLiteral("https://www.teravin.example"));

    // An address from a file that is no host is never opened; the box
    // shows it as typed.
    m_pd->MasterAddress = QStringLiteral("x\" & calc & \"");
    prompts.queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(label1, Qt::LeftButton);
    // The count remains at 2 from the clicks before, so the text was not handed to the desktop at
    // all, not even in a changed form.
    QCOMPARE(desktop.urls().size(), 2);
    QCOMPARE(prompts.shown().size(), 1);
    QVERIFY(prompts.shown().first().text.endsWith(QStringLiteral("\r\n\r\nhttp://x\" & calc & \":5001")));

    // Hover: the link under the mouse is bold, the others normal.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // Enter and leave events are sent directly, so the result does not depend on where a pointer
    // happens to be.
    QApplication::sendEvent(label1, &enter);
    QVERIFY(label1->isBold());
    QVERIFY(!child<ui::LinkLabel>(&window, QStringLiteral("Label2"))->isBold());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label1, &leave);
    QVERIFY(!label1->isBold());
    QVERIFY(window.close());
}

// The label column holds the object name of the link to click. The address is expected twice in
// the test: as the one tried and at the end of the box's text.
void TestShellWindows::linksNoBrowserOpensShowTheAddress_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("address");
    QTest::newRow("Web-App des Masters aufrufen") << "Label1" << "http://192.168.0.0:5001";
    QTest::newRow("maker") << "Label2" << "https://www.teravin.example";
}

// Where no browser opens the address, a box says so and shows the address
// for the installer to copy into one.
void TestShellWindows::linksNoBrowserOpensShowTheAddress()
{
    QFETCH(QString, label);
    QFETCH(QString, address);
    test::ScriptedPrompts prompts;
    test::RecordingDesktop desktop;
    // The desktop still records the address but reports that nothing opened it. That lets the test
    // see the attempt and the message that follows it.
    desktop.setOpens(false);
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    window.show();
    prompts.queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child<QLabel>(&window, label), Qt::LeftButton);
    QCOMPARE(desktop.urls(), QList<QString>{address});
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("Information"));
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    QCOMPARE(box.text, QStringLiteral("Die Adresse konnte nicht im Browser geöffnet werden. Kopieren Sie sie bitte "
                                      "in die Adresszeile eines Browsers:\r\n\r\n") + address);
    // No busy cursor may be left behind when opening fails, or it would stay over the whole
    // program.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(window.close());
}

// The window is never shown: menu entries can be triggered all the same. The log-out clears the
// user only after its question has been answered with Yes, which is why the answer is queued
// first.
void TestShellWindows::logOutAndUpdateAssistant()
{
    test::ScriptedPrompts prompts;
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    m_pd->MasterUser = QStringLiteral("admin");
    prompts.queueAnswer(MsgAnswer::Yes);
    child<QAction>(&window, QStringLiteral("mnu_AbmeldenPasswort"))->trigger();
    QCOMPARE(m_pd->MasterUser, QString());
    prompts.queueAnswer(MsgAnswer::Ok);
    child<QAction>(&window, QStringLiteral("mnu_UpdateAssistent"))->trigger();
    QCOMPARE(prompts.shown().last().title, QStringLiteral("Firmware aktualisieren"));
}

// Runs the listing window with a harmless program, with one that does not exist, and finally
// through the menu entry.
void TestShellWindows::networkListing()
{
    {
        // In a shell the angle brackets would redirect and && would start a second command. Here
        // echo prints them back, with a blank between its two arguments.
        ui::IpAnzeige window(nullptr, QStringLiteral("echo"), {QStringLiteral("eth0: <UP> 192.168.1.7"), QStringLiteral("&& x")});
        QSignalSpy done(&window, &ui::IpAnzeige::finished);
        // wait() sees only a signal sent after the call. A listing that was done earlier is caught
        // by isFinished(), so the check does not depend on how fast the program ends.
        QVERIFY(done.wait(10000) || window.isFinished());
        // The arguments reach the program as they are, not through a shell.
        QCOMPARE(window.text().trimmed(), QStringLiteral("eth0: <UP> 192.168.1.7 && x"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Anzeige IPCONFIG"));
    }
    {
        // A program that cannot be started must also lead to the finished state, with the reason
        // in the text, instead of leaving the window waiting.
        ui::IpAnzeige window(nullptr, QStringLiteral("/nirgends/ip"), {});
        QSignalSpy done(&window, &ui::IpAnzeige::finished);
        QVERIFY(done.wait(10000) || window.isFinished());
        QVERIFY(window.text().contains(QStringLiteral("lässt sich nicht starten")));
    }
    // The menu entry opens the listing beside the main window without waiting.
    ui::Haupt main(*m_pd);
    child<QAction>(&main, QStringLiteral("mnu_Cmd"))->trigger();
    // The listing is found as a child of the main window, which therefore also destroys it at the
    // latest when it goes itself.
    auto *listing = main.findChild<ui::IpAnzeige *>();
    QVERIFY(listing);
    QVERIFY(listing->isVisible());
    listing->close();
}

// Walks one progress value at a time through the places it can go: to the inner service while no
// bar is offered or its window is hidden, and to the bar once the window is shown.
void TestShellWindows::progressGoesToWindowBar()
{
    test::ScriptedPrompts scripted;
    ui::ProgressBarPrompts prompts(scripted);
    platform::setPrompts(&prompts);
    QWidget window;
    auto *bar = new QProgressBar(&window);
    bar->hide();

    // Without a shown window the inner service reports it.
    platform::prompts().progress(QString(), 3, 59);
    QCOMPARE(scripted.lastProgressValue(), 3);
    {
        // The bar is offered only for the life of this object. After the block, progress goes to
        // the inner service again, as the value 7 shows.
        ui::ProgressBarScope scope(bar, true);
        platform::prompts().progress(QString(), 4, 59);
        QCOMPARE(scripted.lastProgressValue(), 4);  // window hidden
        window.show();
        platform::prompts().progress(QString(), 20, 59);
        QCOMPARE(bar->value(), 20);
        QCOMPARE(bar->maximum(), 59);
        QVERIFY(bar->isVisible());
        // The inner service still has the 4 from before, so the 20 went to the bar alone and is
        // not reported twice.
        QCOMPARE(scripted.lastProgressValue(), 4);
        platform::prompts().progressDone();
        QVERIFY(!bar->isVisible());
    }
    platform::prompts().progress(QString(), 7, 59);
    QCOMPARE(scripted.lastProgressValue(), 7);
    // Messages pass through.
    scripted.queueAnswer(MsgAnswer::Yes);
    QCOMPARE(platform::showMessage(QStringLiteral("?"), platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                   QStringLiteral("t")),
             MsgAnswer::Yes);
    // prompts is destroyed before scripted, being declared after it, so the global pointer is
    // moved off it while both still exist.
    platform::setPrompts(&scripted);
}

// The frame is moved behind the window's visible area by the two bars, which appear only when the
// window is too small for it.
void TestShellWindows::scrollBarsMoveFrame()
{
    test::ScriptedPrompts prompts;
    ui::Haupt window(*m_pd);
    loadUntitled(window);
    window.show();
    auto *h = child<QScrollBar>(&window, QStringLiteral("HScroll1"));
    auto *v = child<QScrollBar>(&window, QStringLiteral("VScroll1"));
    auto *frame = child<QWidget>(&window, QStringLiteral("FrameWindow"));
    window.resize(2000, 1100);
    // The new layout arrives through the event loop, so the condition is polled instead of checked
    // once.
    QTRY_VERIFY(!h->isVisible());
    QVERIFY(!v->isVisible());
    window.resize(800, 500);
    QTRY_VERIFY(h->isVisible());
    QVERIFY(v->isVisible());
    // The range is just the part of the frame that does not fit. A frame 1000 wide in an area of
    // 800 would give a maximum of 200, at which its right edge is in view.
    QCOMPARE(h->maximum(), frame->width() - window.centralWidget()->width());
    h->setValue(100);
    // Scrolling to the right moves the frame to the left, hence the negative position.
    QCOMPARE(frame->x(), -100);
    v->setValue(40);
    QCOMPARE(frame->y(), -40);
    window.resize(2000, 1100);
    QTRY_VERIFY(!h->isVisible());
    // When the bars disappear the frame has to return to the origin. Left at -100 and -40, its
    // upper left part would be out of reach with no bar to bring it back.
    QCOMPARE(frame->pos(), QPoint(0, 0));
    QVERIFY(window.close());
}

// Only checks that the images can be taken and saved; what they look like is left to the eye.
void TestShellWindows::screenshots()
{
    test::ScriptedPrompts prompts;
    const QString path = writeProject(QStringLiteral("Musterhaus"),
                                      QStringLiteral("Erdgeschoss fertig verdrahtet.\r\nOG: Taster Bad fehlt noch."));
    // This file is never written, it only fills a second line in the list. The real project is
    // added after it and so stands first.
    UpdateRecentFiles(file(QStringLiteral("Altbau.qovnet")));
    UpdateRecentFiles(path);

    SetProgramTitle(*m_pd);
    ui::Gruss start(*m_pd);
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    const QImage startImage = start.grab().toImage();
    QVERIFY(!startImage.isNull());
    // Kept for a look beside the test program in the build folder, where no
    // other run of another build writes.
    const QDir shots(QCoreApplication::applicationDirPath());
    QVERIFY(startImage.save(shots.filePath(QStringLiteral("qov_gruss.png"))));
    start.hide();

    // The message text is shared by the process and may still hold lines from earlier tests, which
    // would otherwise appear in the picture.
    MessageText::setText(QString());
    ui::Haupt window(*m_pd);
    QVERIFY(window.load({QStringLiteral("-o"), path}));
    // Added after load(), so that this line stands above whatever loading itself has written.
    MessageText::prepend(QStringLiteral("Datei geladen: ") + path + QStringLiteral("\r\n"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage mainImage = window.grab().toImage();
    QVERIFY(!mainImage.isNull());
    QVERIFY(mainImage.save(shots.filePath(QStringLiteral("qov_haupt.png"))));
    QVERIFY(window.close());
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestShellWindows)
#include "tst_shell_windows.moc"
