// The login window "Authentifizierung", driven headless.

#include "core/projectdata.h"
#include "master/login.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/ui/password.h"
#include "support/endedprogress.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using qov::master::ui::Password;
using platform::MsgAnswer;

// Drives the login window over a fresh ProjectData: a test fills in the earlier login, opens a
// Password window, works its controls by object name and reads the outcome from the dialog result,
// the data and the recorded message boxes. The first tests own the window and act on it directly.
// The last three reach it through the installed login asker, which blocks while the window is
// open, so their typing is queued on a timer beforehand and runs inside the modal loop. The asker
// is global to the process, so each of these tests has to take it out again.
class TstPassword : public QObject {
    Q_OBJECT

private:
    // Qt Test calls init() and cleanup() around every data row, so no login, queued answer or
    // setting carries over to the next one.
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::TempSettings> settings;

    // Looks a control up by type and object name. A missing one ends the whole run through qFatal,
    // so callers use the result without a null check; renaming a control in the window breaks the
    // tests here.
    template <typename T>
    static T *child(QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("control %s missing", name);
        return found;
    }

private slots:
    void init()
    {
        data = std::make_unique<ProjectData>();
        data->MasterAddress = QStringLiteral("192.168.0.10");
        data->MasterPort = 5001;
        prompts = std::make_unique<test::ScriptedPrompts>();
        settings = std::make_unique<test::TempSettings>();
        // The factory login tests and fillInShowsTheFactoryLogin() compare with this value; a test
        // that needs another one overwrites it before it opens its window.
        settings->store().setValue(QStringLiteral("FactoryDefaultPassword"), QStringLiteral("werkpass"));
    }

    void cleanup()
    {
        // An answer still queued means that a box the test expected never came up. This has to be
        // asked before the prompts are destroyed.
        QCOMPARE(prompts->pendingAnswers(), 0);
        settings.reset();
        prompts.reset();
        data.reset();
    }

    void opensWithTheLastLogin_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("earlier login") << "admin" << "geheim";
        QTest::newRow("after a reset") << "" << "";
    }
    void opensWithTheLastLogin()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        // The login has to be in the data before the window is built, since the test expects the
        // fields to show it on opening.
        data->MasterUser = user;
        data->MasterPassword = password;
        Password window(*data);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Authentifizierung"));
        QCOMPARE(child<QLineEdit>(window, "Text1")->text(), user);
        QCOMPARE(child<QLineEdit>(window, "Text2")->text(), password);
        QCOMPARE(child<QLineEdit>(window, "Text2")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QLabel>(window, "Label3")->text(), QStringLiteral("192.168.0.10:5001"));
        // Checked right after show(), without waiting for activation. Once a field has the focus a
        // default button does exist: Command1 for Text1 and Command5 for Text2, as
        // enterMovesOnThenAccepts() shows.
        QVERIFY(!child<QPushButton>(window, "Command5")->isDefault());
        QVERIFY(!child<QPushButton>(window, "Command1")->isDefault());
        // Command1 lies below the visible area.
        QVERIFY(child<QPushButton>(window, "Command1")->geometry().top() >= window.height());
    }

    // After a refused login the window comes back with the name typed
    // before: typing it again replaces it instead of doubling it.
    void nameComesBackSelectedWhole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("refused login") << "administrator";
        QTest::newRow("first login") << "";
    }
    void nameComesBackSelectedWhole()
    {
        QFETCH(QString, user);
        data->MasterUser = user;
        data->MasterPassword = QStringLiteral("falsch");
        Password window(*data);
        window.show();
        window.activateWindow();
        // Qt gives keyboard focus only within an active window, and activation arrives
        // asynchronously, hence this wait and the retry on the focus below.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *name = child<QLineEdit>(window, "Text1");
        QTRY_VERIFY(name->hasFocus());
        QCOMPARE(name->selectedText(), user);
        // The first key replaces the selection. Were nothing selected, the name would double to 26
        // characters, which the field's limit of 30 would not cut off, so the comparison would
        // notice it.
        QTest::keyClicks(name, QStringLiteral("administrator"));
        QCOMPARE(name->text(), QStringLiteral("administrator"));
        QCOMPARE(child<QLineEdit>(window, "Text2")->text(), QStringLiteral("falsch"));
    }

    void okKeepsTheTypedLogin()
    {
        Password window(*data);
        window.show();
        // The blanks at the start of the name and at the end of the password are there to show
        // that both reach the data unchanged.
        child<QLineEdit>(window, "Text1")->setText(QStringLiteral(" admin"));
        child<QLineEdit>(window, "Text2")->setText(QStringLiteral("Werkpass "));
        QTest::mouseClick(child<QPushButton>(window, "Command5"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(data->MasterUser, QStringLiteral(" admin"));  // no trimming
        QCOMPARE(data->MasterPassword, QStringLiteral("Werkpass "));
        QVERIFY(prompts->shown().isEmpty());
    }

    void factoryLoginWarns_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("warns");
        QTest::newRow("factory login") << "werkpass" << true;
        // Only the capital W differs from the setting, so the comparison with the factory password
        // has to respect case.
        QTest::newRow("password differs in case") << "Werkpass" << false;
    }
    void factoryLoginWarns()
    {
        QFETCH(QString, password);
        QFETCH(bool, warns);
        // The box comes up inside the click below, so its answer must be queued first. In the row
        // without a warning nothing may be queued, or cleanup() would find it left over.
        if (warns)
            prompts->queueAnswer(MsgAnswer::Ok);
        Password window(*data);
        window.show();
        child<QLineEdit>(window, "Text1")->setText(QStringLiteral("administrator"));
        child<QLineEdit>(window, "Text2")->setText(password);
        QTest::mouseClick(child<QPushButton>(window, "Command5"), Qt::LeftButton);
        QCOMPARE(prompts->shown().size(), warns ? 1 : 0);
        if (warns) {
            QCOMPARE(prompts->shown().first().title, QStringLiteral("Authentifizierung"));
            QVERIFY(prompts->shown().first().text.startsWith(QStringLiteral("ACHTUNG\r\n\r\nDies ist immer noch")));
            QCOMPARE(prompts->shown().first().icon, platform::MsgIcon::Exclamation);
        }
        QCOMPARE(data->MasterPassword, password);  // used all the same
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    void unsetFactoryPasswordNeverWarns()
    {
        // Replaces the value from init() before the window opens. Text2 is not typed into, so this
        // covers an unset factory password meeting a password nobody entered: the two must not
        // count as a match.
        settings->store().setValue(QStringLiteral("FactoryDefaultPassword"), QString());
        Password window(*data);
        window.show();
        child<QLineEdit>(window, "Text1")->setText(QStringLiteral("administrator"));
        QTest::mouseClick(child<QPushButton>(window, "Command5"), Qt::LeftButton);
        QVERIFY(prompts->shown().isEmpty());
    }

    void escapeCancelsAndEmptiesTheLogin()
    {
        // Both values start out filled, so finding them empty at the end proves that cancelling
        // cleared them.
        data->MasterUser = QStringLiteral("admin");
        data->MasterPassword = QStringLiteral("geheim");
        Password window(*data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The key goes to the field rather than the window, as it does for a user who is typing,
        // so it must get past the line edit to cancel the dialog.
        QTest::keyClick(child<QLineEdit>(window, "Text1"), Qt::Key_Escape);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(!window.isVisible());
        QVERIFY(data->MasterUser.isEmpty());
        QVERIFY(data->MasterPassword.isEmpty());
    }

    void enterMovesOnThenAccepts()
    {
        data->MasterPassword = QStringLiteral("geheim");
        Password window(*data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *user = child<QLineEdit>(window, "Text1");
        auto *password = child<QLineEdit>(window, "Text2");
        window.activateWindow();
        user->setFocus();
        QTRY_VERIFY(user->hasFocus());
        // Enter presses the default button, and which one that is follows the focus: Command1 in
        // the name field moves on, Command5 in the password field accepts.
        QVERIFY(child<QPushButton>(window, "Command1")->isDefault());
        QTest::keyClicks(user, QStringLiteral("admin"));
        // Puts the cursor at the start so that position 6 further down, the end of "geheim", can
        // only come from the move into the field.
        password->setCursorPosition(0);
        QTest::keyClick(user, Qt::Key_Return);
        QTRY_VERIFY(password->hasFocus());
        QVERIFY(window.isVisible());
        QCOMPARE(password->cursorPosition(), 6);
        QVERIFY(child<QPushButton>(window, "Command5")->isDefault());
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(data->MasterUser, QStringLiteral("admin"));
        QCOMPARE(data->MasterPassword, QStringLiteral("geheim"));
    }

    void fieldsTakeThirtyCharacters()
    {
        Password window(*data);
        window.show();
        auto *user = child<QLineEdit>(window, "Text1");
        // Types one character more than fits: the 31st is dropped and 30 remain.
        QTest::keyClicks(user, QString(31, QLatin1Char('x')));
        QCOMPARE(user->text().size(), 30);
        QCOMPARE(child<QLineEdit>(window, "Text2")->maxLength(), 30);
    }

    void fillInShowsTheFactoryLogin()
    {
        Password window(*data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A click on the frame fills in "administrator" and the factory password from the
        // settings. The name is in the data at once, without OK, and the window stays open.
        QTest::mouseClick(child<QFrame>(window, "Frame1"), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(window, "Text1")->text(), QStringLiteral("administrator"));
        QCOMPARE(child<QLineEdit>(window, "Text2")->text(), QStringLiteral("werkpass"));
        QCOMPARE(data->MasterUser, QStringLiteral("administrator"));
        QVERIFY(window.isVisible());
    }

    void askerRunsTheWindowModally()
    {
        qov::master::ui::installPasswordDialog();
        QVERIFY(qov::master::loginAsker() != nullptr);
        // askLogin() returns only when the window has closed, so the typing is queued before the
        // call. A timer of 0 ms fires once the modal event loop runs, when the window is the
        // active modal widget.
        QTimer::singleShot(0, this, [] {
            auto *window = qobject_cast<Password *>(QApplication::activeModalWidget());
            QVERIFY(window != nullptr);
            window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("admin"));
            window->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("geheim"));
            // Closes the window and with it ends the modal loop; without this call askLogin()
            // would go on waiting.
            window->Command5_Click();
        });
        qov::master::loginAsker()->askLogin(*data);
        // Leaves no asker installed for the tests that follow.
        qov::master::setLoginAsker(nullptr);
        QCOMPARE(data->MasterUser, QStringLiteral("admin"));
        QCOMPARE(data->MasterPassword, QStringLiteral("geheim"));
        QVERIFY(QApplication::overrideCursor() == nullptr);  // the pointer is as it was
    }

    // A request that follows a progress at once, as a load or a transfer
    // ends: the progress dialog is still the active window and only marked
    // for deletion, and the login window must neither go with it while it
    // waits for the installer nor belong to it.
    void loginRightAfterProgressBelongsToItsWindow_data()
    {
        QTest::addColumn<bool>("activationStays");
        QTest::newRow("activation gone with the progress") << false;
        // A desktop whose window manager moves the activation only later.
        QTest::newRow("activation still on the progress") << true;
    }
    void loginRightAfterProgressBelongsToItsWindow()
    {
        QFETCH(bool, activationStays);
        QDialog window;
        window.setWindowTitle(QStringLiteral("Haupt"));
        window.resize(400, 300);
        // These prompts show real widgets, unlike the scripted ones from init(), because the test
        // needs an actual progress dialog on top of the window.
        qov::ui::WidgetPrompts real;
        QVERIFY(test::endProgressOver(real, window, activationStays));

        qov::master::ui::installPasswordDialog();
        // A failing QCOMPARE or QVERIFY returns from the test at once; the guard takes the asker
        // out on that path too.
        const auto uninstall = qScopeGuard([] { qov::master::setLoginAsker(nullptr); });
        QWidget *owner = nullptr;
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            auto *login = qobject_cast<Password *>(QApplication::activeModalWidget());
            // Returning here leaves shown false, which the check after askLogin() reports.
            if (login == nullptr)
                return;
            shown = login->isVisible();
            // Parent and visibility are noted while the window is open, since it may no longer
            // exist once askLogin() has returned. The lambda may write to locals because they
            // outlive that call.
            owner = login->parentWidget();
            login->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("admin"));
            login->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("geheim"));
            login->Command5_Click();
        });
        qov::master::loginAsker()->askLogin(*data);
        QVERIFY(shown);
        QCOMPARE(owner, &window);
        QCOMPARE(data->MasterUser, QStringLiteral("admin"));
        QCOMPARE(data->MasterPassword, QStringLiteral("geheim"));
        // Runs the event loop until the deferred deletion has removed the progress dialog from the
        // window's children.
        QTRY_VERIFY(!window.findChild<QProgressDialog *>());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The Master's "401" on a request brings up this window; the login typed
    // there goes out with the one repeat, and the Master accepts it.
    void masterLoginGoesThroughTheWindow()
    {
        test::SimMaster sim;
        QVERIFY(sim.start());
        sim.setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        // Replaces the address and port from init() with those of the simulated Master.
        test::pointAtSimMaster(*data, sim);
        const test::FastMasterLink fast;
        qov::master::ui::installPasswordDialog();
        // The road lets events run before it connects, so the window is
        // looked for until it is there.
        QString target;
        // A repeating timer, unlike the single shot in the tests above: it looks every 5 ms and
        // passes over each tick at which the login window is not yet up.
        QTimer typist;
        connect(&typist, &QTimer::timeout, this, [&] {
            auto *window = qobject_cast<Password *>(QApplication::activeModalWidget());
            if (window == nullptr)
                return;
            // Stopped before anything is typed, so the login is entered once; the check on
            // isActive() below then proves that the window was found.
            typist.stop();
            target = window->findChild<QLabel *>(QStringLiteral("Label3"))->text();
            window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("administrator"));
            window->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("geheim"));
            window->Command5_Click();
        });
        typist.start(5);
        // Blocks through the refused request, the login window and the repeat, and returns only
        // after the last reply.
        const bool ran = qov::master::sendMasterRequest(*data, QStringLiteral("/maintenance/setuprestore?action=list"),
                                                        {}, QStringLiteral("get"), {});
        qov::master::setLoginAsker(nullptr);
        QVERIFY(ran);
        QVERIFY(!typist.isActive());
        QCOMPARE(target, QStringLiteral("127.0.0.1:%1").arg(sim.port()));
        const QList<test::SimMaster::Request> requests = sim.requests();
        // Exactly two requests: the first carries no Authorization header and is refused, the
        // second carries the typed login. A third would mean that the login was tried more than
        // once.
        QCOMPARE(requests.size(), 2);
        QVERIFY(requests[0].header("Authorization").isEmpty());
        QVERIFY(requests[1].authorized);
        QCOMPARE(qov::master::GetHttpStatus(data->HttpResponse), QStringLiteral("200"));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }
};

// The windows need a full QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TstPassword)
#include "tst_password.moc"
