// The window "IP-Kameras" of the Web-App cameras offscreen: opening, tabs
// and storing, the kind chooser, the event buttons and the action editor,
// the address test, deleting, the closing check, the hidden password, the
// main menu's entry and a look at the window.

#include "app/programwindows.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "shell/ui/haupt.h"
#include "support/controls.h"
#include "support/longtext.h"
#include "support/scriptedprompts.h"
#include "support/nametable.h"
#include "webapp/ui/ip_webapp_kameras.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace qov;
using qov::test::child;
using qov::webapp::ui::IP_WebApp_Kameras;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The two results a field can show after a check: light green for accepted, light red for refused.
// A field without a result has the normal colour of its class.
const QColor kTested(192, 255, 192);
const QColor kRefused(255, 192, 192);
const QString kLifetimeMessage = QStringLiteral(
    "ProxyStreamLifetime: Der Wert muss zwischen 120 und 3600 Sekunden sein und darf nur aus Zahlen bestehen");

QLineEdit *field(const QWidget &w, int n) { return child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
QPushButton *button(const QWidget &w, const QString &name) { return child<QPushButton>(w, name); }
// Each of the eight event buttons of the shown camera is numbered 0 to 7. The link tables use one
// running number instead, camera * 8 + event.
QPushButton *eventButton(const QWidget &w, int e) { return button(w, QStringLiteral("Command7_%1").arg(e)); }
QTabBar *tabs(const QWidget &w) { return child<QTabBar>(w, QStringLiteral("TabStrip1")); }
QColor background(const QLineEdit *f) { return f->palette().color(QPalette::Base); }
// Asks for the default of the widget's class, which ignores colours set on the field itself, so
// "not coloured" can be tested in any style.
QColor normalBackground(const QLineEdit *f) { return QApplication::palette(f).color(QPalette::Base); }

// Sends a real press and release, so focus moves as it does for a user. Calling click() on a
// button would skip that, and line edits have no such call.
void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

// Picks a tab as the installer does.
void pickTab(const QWidget &w, int tab)
{
    // The tab's rectangle is in the bar's own coordinates, so its centre can be clicked directly.
    // This goes through the bar's mouse handling, where setCurrentIndex() would bypass it.
    QTabBar *bar = tabs(w);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

// Deletes the old text with a key of its own, because an empty new text sends no keys and would
// otherwise leave the field as it was. The keys go straight to the field, whether or not it has
// the focus.
void typeInto(QLineEdit *f, const QString &text)
{
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
    QTest::keyClicks(f, text);
}

// QOV_SHOTS_DIR decides where the picture goes; without it a folder below the temp directory is
// used. The folder is created on demand, and a failure appears only when the picture is saved.
QString shotsFolder()
{
    QString folder = qEnvironmentVariable("QOV_SHOTS_DIR");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("qovnet-cameras"));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

class TstIpWebAppKameras : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opening();
    void tabChangeStoresAndShows();
    void kindChooserSetsDescriptions();
    void unreadableStoredTextsStayUnlessEdited();
    void longestNameStartOnItsTabWholeInTheField_data();
    void longestNameStartOnItsTabWholeInTheField();
    void eventButtonAsksToActivateAndOpensTheEditor();
    void addressTest_data();
    void addressTest();
    void deletingACamera();
    void closingChecksEveryCamera_data();
    void closingChecksEveryCamera();
    void windowSystemCloseRunsSchliessen();
    void passwordStaysHidden();
    void mainMenuOpensTheWindow();
    void grabsTheWindow();

private:
    // Returns the texts of all prompts recorded so far, in order. Tests that want just the later
    // ones clear the prompts first.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto &box : m_prompts->shown())
            texts << box.text;
        return texts;
    }

    // The folder is deleted together with this object, so it is a member and not a local: the log
    // stays open in it across all tests. The other members are set up anew for each test.
    QTemporaryDir m_logDir;
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::NameTable> m_resolver;
    // One string for each opening of the action editor, in the form kind|source number|caption.
    QStringList m_editorCalls;
};

void TstIpWebAppKameras::initTestCase()
{
    // An existing log.txt switches the log on: whatever the window logs is
    // written, so a password in it would show.
    QFile log(m_logDir.filePath(QStringLiteral("log.txt")));
    // The file must exist before the logger is pointed at the folder, since its presence is what
    // switches logging on.
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
    // Without an open log the search for the password in it would prove nothing, so the whole run
    // stops here if the log is off.
    QVERIFY(GetLogger().isOpen());
}

// Runs before each test function and each data row. The reset may leave the modified flag at any
// value, so it is put to 0 for the tests that watch it.
void TstIpWebAppKameras::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    m_data->ProjectModified = 0;
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_resolver = std::make_unique<test::NameTable>();
    m_resolver->names.insert(QStringLiteral("tuer.local"), 0xC0A8010Au);
    m_editorCalls.clear();
    ui::clearRegisteredWindows();
    // Takes the place of the real action editor under its registered name. It reads m_data when it
    // is called, not when it is registered, and notes what the window passed to it through the
    // record.
    ui::registerWindow(QStringLiteral("Actmask_universal"), [this](QWidget *) {
        m_editorCalls << m_data->EventSourceKind + QLatin1Char('|') + QString::number(m_data->CurrentCamEvent) +
                             QLatin1Char('|') + m_data->ActionEditorCaption;
        // The editor links the event to a dimmer level and a function module.
        m_data->array_matrix_WebCam_Dimmer.at(m_data->CurrentCamEvent, 7, 2) = 60;
        m_data->array_matrix_WebCam_Template.at(m_data->CurrentCamEvent, 3, 0) = 1;
    });
}

// The registered editor uses m_data through the test object, so it is taken out before the record
// goes. A queued answer left over means that an expected question was not asked.
void TstIpWebAppKameras::cleanup()
{
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    ui::clearRegisteredWindows();
    m_resolver.reset();
    m_prompts.reset();
    m_data.reset();
}

// Only camera 3 and one link are filled in; everything else has to show the values that the reset
// leaves behind.
void TstIpWebAppKameras::opening()
{
    m_data->array_CamName[3] = QStringLiteral("Haustür");
    m_data->array_CamIpAddress[3] = QStringLiteral("tuer.local");
    m_data->array_CamPort[3] = QStringLiteral("8080");
    // Source 5 is 0 * 8 + 5, event 5 of camera 0, which is the camera shown first.
    m_data->array_matrix_WebCam_TASwitch.at(5, 300, 0) = 1;
    IP_WebApp_Kameras w(*m_data);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("IP-Kameras"));
    QCOMPARE(w.size(), QSize(887, 623));
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
    // Opening alone marks the project as changed.
    QCOMPARE(m_data->ProjectModified, std::int16_t(1));

    QTabBar *bar = tabs(w);
    QCOMPARE(bar->count(), 8);
    QCOMPARE(bar->currentIndex(), 0);
    QCOMPARE(bar->tabText(0), QStringLiteral("0: ---"));
    QCOMPARE(bar->tabText(3), QStringLiteral("3: Haustür"));
    // The tooltip joins number, name, address and port. The caption has just number and name, so
    // the address can be seen without leaving the current tab.
    QCOMPARE(bar->tabToolTip(3), QStringLiteral("3: Haustür - tuer.local - 8080"));
    QCOMPARE(bar->tabToolTip(7), QStringLiteral("7: --- - 192.168.000.000 - 80"));

    QCOMPARE(child<QCheckBox>(w, QStringLiteral("Check1"))->text(),
             QStringLiteral("Diese Kamera in der Web-App zeigen"));
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    // The reset values in field order, Text1 to Text6. "---" stands for an entry not filled in,
    // and field n is compared with texts[n - 1].
    const QStringList texts{"---", "192.168.000.000", "80", "---", "---", "120"};
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(field(w, n)->text(), texts[n - 1]);
    QCOMPARE(field(w, 5)->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label6"))->text(),
             QStringLiteral("ProxyStreamLifetime (120...3600 Sekunden)"));

    auto *kind = child<QComboBox>(w, QStringLiteral("Combo1"));
    const QStringList kinds{"Axis (VAPIX API)", "DoorBird", "2N IP Verso Internal Camera", "---", "---"};
    // The position in the list is not the stored code: entry 2 carries code 4, while the two
    // entries "---" carry 2 and 3. Code that stored the index would write the wrong kind for the
    // last three entries.
    const QList<int> codes{0, 1, 4, 2, 3};
    QCOMPARE(kind->count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(kind->itemText(i), kinds[i]);
        QCOMPARE(kind->itemData(i).toInt(), codes[i]);
    }
    QCOMPARE(kind->currentIndex(), 0);

    // There is one picture for each camera, and only the picture of the camera shown is visible.
    for (int c = 0; c < 8; ++c)
        QCOMPARE(child<QLabel>(w, QStringLiteral("Image1_%1").arg(c))->isVisible(), c == 0);
    // Event 5 of camera 0 acts on a decentral output.
    for (int e = 0; e < 8; ++e) {
        QPushButton *b = eventButton(w, e);
        QCOMPARE(b->text(), e == 5 ? QStringLiteral("Verwendet: O") : QStringLiteral("Funktion leer"));
        QCOMPARE(b->font().bold(), e == 5);
    }
    QCOMPARE(button(w, QStringLiteral("Command5"))->text(), QStringLiteral("IP Check"));
    QCOMPARE(button(w, QStringLiteral("Command4"))->text(), QStringLiteral("Kamera löschen"));
    QCOMPARE(button(w, QStringLiteral("Command1"))->text(), QStringLiteral("Schliessen"));
}

// The fields belong to one camera at a time. Changing the tab writes them to the camera being left
// and then loads the next one, and this test follows both halves.
void TstIpWebAppKameras::tabChangeStoresAndShows()
{
    m_data->array_CamName[1] = QStringLiteral("Garten");
    // Source 8 + 2 = 10 is event 2 of camera 1. It must not appear before the tab of that camera
    // is picked.
    m_data->array_matrix_WebCam_Upnp.at(8 + 2, 4, 0) = 3;
    IP_WebApp_Kameras w(*m_data);
    w.show();
    typeInto(field(w, 1), QStringLiteral("Einfahrt"));
    child<QCheckBox>(w, QStringLiteral("Check1"))->click();
    test::chooseEntry(child<QComboBox>(w, QStringLiteral("Combo1")), 1);
    typeInto(field(w, 6), QStringLiteral("900"));
    // Nothing reaches the record while the camera is shown.
    QCOMPARE(m_data->array_CamName[0], QStringLiteral("---"));

    pickTab(w, 1);
    QCOMPARE(w.shownCamera(), 1);
    QCOMPARE(m_data->array_CamName[0], QStringLiteral("Einfahrt"));
    QCOMPARE(m_data->array_CamActive[0], QStringLiteral("1"));
    // Entry 1 carries code 1, so list position and stored value happen to be equal here.
    QCOMPARE(m_data->array_CamType[0], QStringLiteral("1"));
    QCOMPARE(m_data->array_CamLifetime[0], QStringLiteral("900"));
    // The caption of the tab just left must follow the new name, though another camera is now
    // shown.
    QCOMPARE(tabs(w)->tabText(0), QStringLiteral("0: Einfahrt"));
    QCOMPARE(field(w, 1)->text(), QStringLiteral("Garten"));
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    QVERIFY(child<QLabel>(w, QStringLiteral("Image1_1"))->isVisible());
    QVERIFY(!child<QLabel>(w, QStringLiteral("Image1_0"))->isVisible());
    // The letter after "Verwendet" tells the kind of target: A for this link table, O for the
    // switch tables, D for dimmers and F for function modules.
    QCOMPARE(eventButton(w, 2)->text(), QStringLiteral("Verwendet: A"));
    // A tab change checks nothing: no box for the empty field.
    typeInto(field(w, 4), QString());
    pickTab(w, 2);
    QCOMPARE(m_data->array_CamUser[1], QString());
    QVERIFY(m_prompts->shown().isEmpty());
}

// The descriptions depend on the kind selected in the chooser and change at once. The stored kind
// and the links must stay as they are until the camera is stored.
void TstIpWebAppKameras::kindChooserSetsDescriptions()
{
    m_data->array_matrix_WebCam_Switch.at(4, 1, 0) = 1;
    IP_WebApp_Kameras w(*m_data);
    w.show();
    auto *kind = child<QComboBox>(w, QStringLiteral("Combo1"));
    // Counts the event descriptions that are filled in; "---" marks an event for which the
    // selected kind has no text.
    auto described = [&w] {
        int n = 0;
        for (int e = 0; e < 8; ++e)
            n += child<QLineEdit>(w, QStringLiteral("Text7_%1").arg(e))->text() != QLatin1String("---");
        return n;
    };
    QCOMPARE(described(), 2);
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text7_0"))->text(),
             QStringLiteral("Funktion, wenn auf der Web-App eine Kamera aktiv ist"));
    test::chooseEntry(kind, 1);  // DoorBird
    QCOMPARE(described(), 5);
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text7_2"))->text(),
             QStringLiteral("Funktion (Kurzimpuls), wenn Bewegungsmelder anspricht"));
    QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text7_4"))->text(),
             QStringLiteral("Funktion (Kurzimpuls), wenn Dooropen"));
    // Entry 3 is one of the two without a name and describes no event, so the five texts of the
    // kind before it must all be gone.
    test::chooseEntry(kind, 3);
    QCOMPARE(described(), 0);
    test::chooseEntry(kind, 2);
    QCOMPARE(described(), 2);
    // The links stay; only the store takes the new kind.
    QCOMPARE(eventButton(w, 4)->text(), QStringLiteral("Verwendet: O"));
    // The chooser stands on another entry by now, yet the record still has the kind it had when
    // the window opened.
    QCOMPARE(m_data->array_CamType[0], QStringLiteral("0"));
    QCOMPARE(m_data->array_matrix_WebCam_Switch.at(4, 1, 0), std::int16_t(1));
}

void TstIpWebAppKameras::unreadableStoredTextsStayUnlessEdited()
{
    // A damaged record: nothing readable for the box and the chooser.
    m_data->array_CamActive[2] = QStringLiteral("ja");
    m_data->array_CamType[2] = QStringLiteral("7");
    m_data->array_CamLifetime[2] = QStringLiteral("abc");
    m_data->array_CamType[3] = QStringLiteral("1");
    IP_WebApp_Kameras w(*m_data);
    w.show();
    // Camera 3 comes first on purpose: it leaves the chooser on entry 1, so an entry carried over
    // to camera 2 would be noticed.
    pickTab(w, 3);
    auto *kind = child<QComboBox>(w, QStringLiteral("Combo1"));
    QCOMPARE(kind->currentIndex(), 1);
    // Camera 2's unknown kind shows no entry, not the last camera's one.
    pickTab(w, 2);
    // No entry has the code 7. An index of -1 shows that openly, where falling back to entry 0
    // would pass for a valid kind.
    QCOMPARE(kind->currentIndex(), -1);
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    QCOMPARE(field(w, 6)->text(), QStringLiteral("abc"));
    for (int e = 0; e < 8; ++e)
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("Text7_%1").arg(e))->text(), QStringLiteral("---"));
    // Leaving the tab stores the camera. Box and chooser were not touched, so the three texts must
    // come back letter for letter and not as "0" or an empty text.
    pickTab(w, 0);
    QCOMPARE(m_data->array_CamActive[2], QStringLiteral("ja"));
    QCOMPARE(m_data->array_CamType[2], QStringLiteral("7"));
    QCOMPARE(m_data->array_CamLifetime[2], QStringLiteral("abc"));
    // Edited, they take what the window shows.
    pickTab(w, 2);
    child<QCheckBox>(w, QStringLiteral("Check1"))->click();
    // Picking entry 0 is a real change from "no entry", so code 0 now replaces the unknown kind.
    test::chooseEntry(kind, 0);
    pickTab(w, 0);
    QCOMPARE(m_data->array_CamActive[2], QStringLiteral("1"));
    QCOMPARE(m_data->array_CamType[2], QStringLiteral("0"));
}

// The rows come from the shared helper for long texts, and the test body below reads them through
// the same helper's functions.
void TstIpWebAppKameras::longestNameStartOnItsTabWholeInTheField_data() { test::addLongestTextCases(); }

// A name at the longest a field holds: its tab shows the start, the field
// the whole name once the installer is at it; only an edit changes what
// is stored.
void TstIpWebAppKameras::longestNameStartOnItsTabWholeInTheField()
{
    const QString stored = test::longestText(QStringLiteral("Kamera"), 'k');
    // What is stored after the edit may differ from the start text, so the helper works out the
    // expected result for the current row.
    const QString expected = test::longestTextAfterwards(stored);
    m_data->array_CamName[1] = stored;
    IP_WebApp_Kameras w(*m_data);
    w.show();
    pickTab(w, 1);
    QLineEdit *name = field(w, 1);
    test::workOnLongestText(name, stored);
    pickTab(w, 0);
    // A plain comparison keeps a failure readable; QCOMPARE would try to print both of these very
    // long texts. The caption below is cut to 300 characters for the same reason.
    QVERIFY(m_data->array_CamName[1] == expected);
    const QString caption = tabs(w)->tabText(1);
    QVERIFY2(test::showsStartOf(caption, QStringLiteral("1: "), expected), qPrintable(caption.left(300)));
    pickTab(w, 1);
    click(name);
    QVERIFY(name->text() == expected);
}

// An event button on an inactive camera first asks whether to activate it. No ends the matter; Yes
// ticks the box and goes on to the editor. An active camera skips the question.
void TstIpWebAppKameras::eventButtonAsksToActivateAndOpensTheEditor()
{
    IP_WebApp_Kameras w(*m_data);
    w.show();
    pickTab(w, 4);
    typeInto(field(w, 1), QStringLiteral("Hof"));

    m_prompts->queueAnswer(MsgAnswer::No);
    click(eventButton(w, 6));
    QCOMPARE(m_prompts->shown().size(), 1);
    const auto &question = m_prompts->shown().first();
    QCOMPARE(question.text, QStringLiteral("Soll diese Kamera aktiviert werden?"));
    QCOMPARE(question.title, QStringLiteral("Kamera"));
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.icon, MsgIcon::Question);
    QVERIFY(m_editorCalls.isEmpty());
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());

    // Event 6 has no description, and still opens the editor, with the
    // name as it stands in the field.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    click(eventButton(w, 6));
    // 38 is 4 * 8 + 6, event 6 of camera 4. The caption ends in the name just typed, which is not
    // in the record yet.
    QCOMPARE(m_editorCalls,
             QStringList{QStringLiteral("webcam|38|Funktionen, die durch diese Kamera ausgelöst werden: Hof")});
    QVERIFY(child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    // D and F come from the dimmer and the function module that the registered editor has just
    // linked, so the caption must be read again after the editor returns.
    QCOMPARE(eventButton(w, 6)->text(), QStringLiteral("Verwendet: DF"));
    QVERIFY(eventButton(w, 6)->font().bold());
    QVERIFY(eventButton(w, 6)->isEnabled());
    // The fields are not stored before the editor opens.
    QCOMPARE(m_data->array_CamActive[4], QStringLiteral("0"));
    QCOMPARE(m_data->array_CamName[4], QStringLiteral("---"));

    // Active now: no question.
    click(eventButton(w, 0));
    QCOMPARE(m_prompts->shown().size(), 2);
    QCOMPARE(m_editorCalls.size(), 2);
    pickTab(w, 0);
    QCOMPARE(m_data->array_CamActive[4], QStringLiteral("1"));
}

// The last column names the field that must have the focus afterwards; an empty text means that
// the focus is not checked.
void TstIpWebAppKameras::addressTest_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QColor>("addressColour");
    QTest::addColumn<QColor>("portColour");
    QTest::addColumn<QString>("focused");
    const QStringList none;
    QTest::newRow("valid") << "192.168.001.020" << "80" << none << kTested << kTested << "";
    // The address gets its own colour although the port is refused: this window judges both fields
    // in one go. The focus goes to the refused one.
    QTest::newRow("port 81") << "192.168.1.20" << "81"
                             << QStringList{QStringLiteral("Port: Der Wert muss 80 oder 1024...65535 sein")}
                             << kTested << kRefused << "Text3";
    QTest::newRow("address") << "192.168.1.300" << "80" << QStringList{QStringLiteral("Zahl zu gross")}
                             << kRefused << kTested << "Text2";
    // This kind of address error marks the port as well, though 80 is an allowed value, and the
    // focus lands on the port field. Still just one message appears.
    QTest::newRow("both") << "1..2.3" << "80" << QStringList{QStringLiteral("Undefinierbarer Fehler")}
                          << kRefused << kRefused << "Text3";
    QTest::newRow("host name")
        << "tuer.local" << "8080"
        << QStringList{QStringLiteral("IP Adresse enthält Buchstaben - es wird versucht die Adresse über das "
                                      "Internet aufzulösen. Dies kann einige Sekunden dauern.")}
        << kTested << kTested << "";
}

void TstIpWebAppKameras::addressTest()
{
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(QStringList, messages);
    QFETCH(QColor, addressColour);
    QFETCH(QColor, portColour);
    QFETCH(QString, focused);
    IP_WebApp_Kameras w(*m_data);
    w.show();
    typeInto(field(w, 2), address);
    typeInto(field(w, 3), port);
    // Each expected message needs an OK to close it. The rows differ in their number, and
    // cleanup() notices one too many.
    for (int i = 0; i < messages.size(); ++i)
        m_prompts->queueAnswer(MsgAnswer::Ok);
    click(button(w, QStringLiteral("Command5")));
    QCOMPARE(shownTexts(), messages);
    QCOMPARE(background(field(w, 2)), addressColour);
    QCOMPARE(background(field(w, 3)), portColour);
    if (!focused.isEmpty())
        QCOMPARE(w.focusWidget(), field(w, focused.back().digitValue()));
    // The texts stay as typed, a host name too, and nothing is stored.
    QCOMPARE(field(w, 2)->text(), address);
    QCOMPARE(field(w, 3)->text(), port);
    QCOMPARE(m_data->array_CamIpAddress[0], QStringLiteral("192.168.000.000"));
    // A click into a field takes its colour away.
    click(field(w, 3));
    // Only the field that was clicked loses its colour; the result for the address stays visible.
    QCOMPARE(background(field(w, 3)), normalBackground(field(w, 3)));
    QCOMPARE(background(field(w, 2)), addressColour);
    // The colour tells of the camera tested, never of the next one shown.
    pickTab(w, 1);
    QCOMPARE(background(field(w, 2)), normalBackground(field(w, 2)));
}

// Deleting takes effect at once, not on leaving the tab: it resets the camera's record, removes
// its event links and refreshes the controls. The camera keeps its place and its identity.
void TstIpWebAppKameras::deletingACamera()
{
    CDataStore &store = GetFactory().DataStore();
    // Read before the deletion so that it can be compared at the end: deleting resets the camera
    // in place and does not give it a new guid.
    const QString guid = store.IpCamManager().IpCam(3)->Guid();
    m_data->array_CamActive[3] = QStringLiteral("1");
    m_data->array_CamName[3] = QStringLiteral("Garage");
    m_data->array_CamType[3] = QStringLiteral("1");
    m_data->array_CamPassword[3] = QStringLiteral("pw");
    // Camera 3 owns the sources 3 * 8 = 24 to 31. The loop also links 23 and 32, the last event of
    // camera 2 and the first of camera 4, to show a range that is off by one.
    for (int source = 23; source <= 32; ++source)
        m_data->array_matrix_WebCam_Switch.at(source, 2, 0) = 1;
    m_data->array_matrix_WebCam_Dimmer.at(31, 2, 1) = 1;
    IP_WebApp_Kameras w(*m_data);
    w.show();
    pickTab(w, 3);
    // Source 31 is event 7 of camera 3. It has a switch link from the loop and the dimmer link
    // above, hence both letters.
    QCOMPARE(eventButton(w, 7)->text(), QStringLiteral("Verwendet: OD"));

    // No and Cancel have to behave alike: record and links stay. The window remains on camera 3
    // for the attempt that is confirmed.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel}) {
        m_prompts->queueAnswer(answer);
        click(button(w, QStringLiteral("Command4")));
        QCOMPARE(m_data->array_CamName[3], QStringLiteral("Garage"));
        QCOMPARE(m_data->array_matrix_WebCam_Switch.at(24, 2, 0), std::int16_t(1));
    }
    const auto &question = m_prompts->shown().first();
    QCOMPARE(question.text,
             QStringLiteral("Aktuelle Kamera löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"));
    QCOMPARE(question.title, QStringLiteral("Löschen"));
    QCOMPARE(question.buttons, MsgButtons::YesNoCancel);
    QCOMPARE(question.icon, MsgIcon::Question);
    // Button 3 of Yes, No and Cancel is Cancel, so Enter does not delete anything by accident.
    QCOMPARE(question.defaultButton, 3);

    m_prompts->queueAnswer(MsgAnswer::Yes);
    click(button(w, QStringLiteral("Command4")));
    QCOMPARE(m_data->array_CamName[3], QStringLiteral("---"));
    QCOMPARE(m_data->array_CamActive[3], QStringLiteral("0"));
    QCOMPARE(field(w, 1)->text(), QStringLiteral("---"));
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo1"))->currentIndex(), 0);
    QCOMPARE(tabs(w)->tabText(3), QStringLiteral("3: ---"));
    for (int e = 0; e < 8; ++e)
        QCOMPARE(eventButton(w, e)->text(), QStringLiteral("Funktion leer"));
    // All eight events are cleared, and the dimmer link with them: a link left in any of the
    // tables would still act for the empty camera.
    for (int source = 24; source <= 31; ++source)
        QCOMPARE(m_data->array_matrix_WebCam_Switch.at(source, 2, 0), std::int16_t(0));
    QCOMPARE(m_data->array_matrix_WebCam_Dimmer.at(31, 2, 1), std::int16_t(0));
    // The neighbours on both sides of the range keep their links.
    QCOMPARE(m_data->array_matrix_WebCam_Switch.at(23, 2, 0), std::int16_t(1));
    QCOMPARE(m_data->array_matrix_WebCam_Switch.at(32, 2, 0), std::int16_t(1));
    QCOMPARE(store.IpCamManager().IpCam(3)->Guid(), guid);
}

// The marked column lists the fields that must turn red. An empty user and the placeholder
// password are refused by colour alone; lifetime and port also bring a message.
void TstIpWebAppKameras::closingChecksEveryCamera_data()
{
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("lifetime of camera 5") << 5 << "Lifetime" << "40000" << true << QStringList{kLifetimeMessage}
                                          << QList<int>{6};
    // The camera is inactive and still fails, so closing does not skip cameras that the Web-App
    // does not show.
    QTest::newRow("inactive camera without user") << 6 << "User" << "" << false << QStringList() << QList<int>{4};
    QTest::newRow("active camera with the placeholder password")
        << 1 << "Password" << "---" << true << QStringList() << QList<int>{5};
    QTest::newRow("port of camera 7") << 7 << "Port" << "1023" << false
                                      << QStringList{QStringLiteral("Port: Der Wert muss 80 oder 1024...65535 sein")}
                                      << QList<int>{3};
}

void TstIpWebAppKameras::closingChecksEveryCamera()
{
    QFETCH(int, failing);
    QFETCH(QString, table);
    QFETCH(QString, value);
    QFETCH(bool, active);
    QFETCH(QStringList, messages);
    QFETCH(QList<int>, marked);
    // Gives all cameras a real password, as the placeholder is refused for an active one. Only the
    // value set below can then stop the window from closing.
    for (int c = 0; c < 8; ++c)
        m_data->array_CamPassword[c] = QStringLiteral("pw%1").arg(c);
    m_data->array_CamActive[failing] = active ? QStringLiteral("1") : QStringLiteral("0");
    // Puts the value into the table the row names; anything that is not one of the first three
    // goes to the port.
    if (table == QLatin1String("Lifetime"))
        m_data->array_CamLifetime[failing] = value;
    else if (table == QLatin1String("User"))
        m_data->array_CamUser[failing] = value;
    else if (table == QLatin1String("Password"))
        m_data->array_CamPassword[failing] = value;
    else
        m_data->array_CamPort[failing] = value;

    IP_WebApp_Kameras w(*m_data);
    w.show();
    // Camera 2 is not the failing one in any row. The window must therefore store it first, then
    // find the other camera and bring it to the front.
    pickTab(w, 2);
    typeInto(field(w, 1), QStringLiteral("Carport"));
    for (int i = 0; i < messages.size(); ++i)
        m_prompts->queueAnswer(MsgAnswer::Ok);
    click(button(w, QStringLiteral("Command1")));
    QCOMPARE(shownTexts(), messages);
    QVERIFY(w.isVisible());
    // The shown camera was stored, the failing one is shown on its tab
    // with its fields marked.
    QCOMPARE(m_data->array_CamName[2], QStringLiteral("Carport"));
    QCOMPARE(tabs(w)->currentIndex(), failing);
    QCOMPARE(w.shownCamera(), failing);
    // Checks all six fields, so a red mark on a field that is in order fails as well.
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(background(field(w, n)) == kRefused, marked.contains(n));

    // Mended, the window lets go.
    m_prompts->clear();
    // Picks an allowed value for the marked field. The lifetime gets 3600, the upper limit, which
    // has to be accepted.
    typeInto(field(w, marked.first()), marked.first() == 4 ? QStringLiteral("admin")
                                       : marked.first() == 5 ? QStringLiteral("geheim")
                                       : marked.first() == 3 ? QStringLiteral("80")
                                                             : QStringLiteral("3600"));
    click(button(w, QStringLiteral("Command1")));
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

// The window has no cancel button, so closing it from outside and pressing Escape must both run
// the same check as "Schliessen".
void TstIpWebAppKameras::windowSystemCloseRunsSchliessen()
{
    // One second below the lower limit of 120; the limit itself is typed later and must pass.
    m_data->array_CamLifetime[0] = QStringLiteral("119");
    IP_WebApp_Kameras w(*m_data);
    w.show();
    m_prompts->queueAnswer(MsgAnswer::Ok);
    w.close();
    QVERIFY(w.isVisible());
    QCOMPARE(shownTexts(), QStringList{kLifetimeMessage});
    // Escape repeats the check, so the same message needs a second answer.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    typeInto(field(w, 6), QStringLiteral("120"));
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    // The value was stored by closing, without a change of tab.
    QCOMPARE(m_data->array_CamLifetime[0], QStringLiteral("120"));
}

// Takes the password through storing, the address test, a failed closing check, the action editor
// and a normal close, then searches everything the user can see and the log for it.
void TstIpWebAppKameras::passwordStaysHidden()
{
    const QString secret = QStringLiteral("Zq7-Tuer!geheim");
    // Active from the start, so the event button further down opens the editor without a question
    // and no answer has to be queued for it.
    m_data->array_CamActive[1] = QStringLiteral("1");
    {
        IP_WebApp_Kameras w(*m_data);
        w.show();
        pickTab(w, 1);
        typeInto(field(w, 5), secret);
        QVERIFY(field(w, 5)->displayText() != secret);
        // Store it, test the address, and let the closing check fail with
        // messages on that camera.
        typeInto(field(w, 3), QStringLiteral("81"));
        m_prompts->queueAnswer(MsgAnswer::Ok);
        click(button(w, QStringLiteral("Command5")));
        typeInto(field(w, 6), QStringLiteral("abc"));
        // Two answers, because the failed check reports both the port and the lifetime of this
        // camera.
        m_prompts->queueAnswer(MsgAnswer::Ok);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        click(button(w, QStringLiteral("Command1")));
        // The record does hold the password as typed. Without this the search below could pass
        // merely because the text was lost.
        QCOMPARE(m_data->array_CamPassword[1], secret);
        QVERIFY(w.isVisible());
        // Fills the caption of the action editor, which is one of the texts searched.
        click(eventButton(w, 0));

        QStringList seen = shownTexts();
        for (const auto &box : m_prompts->shown())
            seen << box.title;
        seen << m_data->ActionEditorCaption << w.windowTitle();
        for (int j = 0; j < 8; ++j)
            seen << tabs(w)->tabText(j) << tabs(w)->tabToolTip(j);
        for (QWidget *c : w.findChildren<QWidget *>()) {
            seen << c->toolTip() << c->whatsThis() << c->statusTip() << c->accessibleName();
            if (auto *l = qobject_cast<QLabel *>(c))
                seen << l->text();
            if (auto *b = qobject_cast<QAbstractButton *>(c))
                seen << b->text();
            // displayText() is what the field paints, with the password masked. text() would
            // return the password itself and make the search fail for no reason.
            if (auto *f = qobject_cast<QLineEdit *>(c))
                seen << f->displayText();
        }
        QVERIFY(!seen.join(QLatin1Char('\n')).contains(secret));

        // Port and lifetime are mended so that the window can close. The block then ends and
        // destroys it, so anything logged on closing is in the file before it is read.
        typeInto(field(w, 3), QStringLiteral("80"));
        typeInto(field(w, 6), QStringLiteral("300"));
        click(button(w, QStringLiteral("Command1")));
        QVERIFY(!w.isVisible());
    }
    const QString log = test::readLogFile(GetLogger().logPath());
    QVERIFY(!log.contains(secret));
    // Looks for the beginning alone too, in case a log line holds the password cut short.
    QVERIFY(!log.contains(QStringLiteral("Zq7")));
}

void TstIpWebAppKameras::mainMenuOpensTheWindow()
{
    // The main window is built on the global project data and not on m_data, so that record has to
    // be reset separately. cleanup() removes the windows registered here.
    ResetProjectData(projectData());
    app::registerProgramWindows();
    ui::Haupt main(projectData());
    auto *entry = main.findChild<QAction *>(QStringLiteral("IP_WebApp_Kameras_Mnu"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Web-App-Kameras (neu)"));
    QVERIFY(entry->isEnabled());
    QVERIFY(!entry->toolTip().contains(QStringLiteral("noch nicht verfügbar")));

    QString opened;
    // trigger() does not return while the modal window is open. The timer is set beforehand and
    // fires inside that window's event loop, where it can note the window and close it.
    QTimer::singleShot(0, this, [&opened] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        opened = modal->objectName() + QLatin1Char('|') + modal->windowTitle();
        if (auto *close = modal->findChild<QPushButton *>(QStringLiteral("Command1")))
            close->click();
        // If the closing check keeps the window open, it is ended by force. Otherwise trigger()
        // would not return and the test would hang instead of failing.
        if (modal->isVisible())
            qobject_cast<QDialog *>(modal)->done(QDialog::Rejected);
    });
    entry->trigger();
    // The text stays empty if no modal window came up, so this also proves that the entry opened
    // one.
    QCOMPARE(opened, QStringLiteral("IP_WebApp_Kameras|IP-Kameras"));
    QCOMPARE(projectData().ProjectModified, std::int16_t(1));
}

void TstIpWebAppKameras::grabsTheWindow()
{
    m_data->array_CamActive[1] = QStringLiteral("1");
    m_data->array_CamName[1] = QStringLiteral("Haustür");
    m_data->array_CamType[1] = QStringLiteral("1");
    m_data->array_CamIpAddress[1] = QStringLiteral("192.168.1.61");
    m_data->array_CamUser[1] = QStringLiteral("admin");
    m_data->array_CamPassword[1] = QStringLiteral("geheim");
    m_data->array_CamLifetime[1] = QStringLiteral("600");
    m_data->array_CamName[4] = QStringLiteral("Garten Süd mit einem langen Namen");
    // 8 + 3 = 11 is event 3 of camera 1 with a switch link and a function module link, and 8 + 4 =
    // 12 is event 4 with a dimmer, so the picture shows used and empty buttons side by side.
    m_data->array_matrix_WebCam_Switch.at(8 + 3, 12, 0) = 1;
    m_data->array_matrix_WebCam_Template.at(8 + 3, 2, 0) = 1;
    m_data->array_matrix_WebCam_Dimmer.at(8 + 4, 2, 2) = 50;
    IP_WebApp_Kameras w(*m_data);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    pickTab(w, 1);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // Port 81 is refused while the address is fine, which puts a red and a green field into the
    // same picture.
    typeInto(field(w, 3), QStringLiteral("81"));
    click(button(w, QStringLiteral("Command5")));
    QVERIFY(w.grab().save(shotsFolder() + QStringLiteral("/ip_webapp_kameras.png")));
    // The closing check would refuse port 81 as well, so it is mended before "Schliessen". User,
    // password and lifetime set above let the active camera pass.
    typeInto(field(w, 3), QStringLiteral("80"));
    click(button(w, QStringLiteral("Command1")));
    QVERIFY(!w.isVisible());
}

// Supplies main() and the QApplication. The moc file has to follow the class, because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstIpWebAppKameras)
#include "tst_ip_webapp_kameras.moc"
