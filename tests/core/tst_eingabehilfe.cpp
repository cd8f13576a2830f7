/*
 * Drives the Eingabehilfe dialog through its real widgets: first the code entry, then the two tab
 * pages with the address fields and the reset of the project's elements. Each test gets fresh
 * temporary settings, new project data and a pause of zero after a wrong code, so the dialog's
 * answer can be checked right after a click. Tests that need the pages go through openPages, which
 * enters the code like a user. The reset runs on while control is back in the test, so its end is
 * awaited with the QTRY macros. Message boxes are answered by a scripted queue that has to be
 * filled before the click that opens them.
 */
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/servicecode.h"
#include "core/ui/eingabehilfe.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using namespace std::chrono_literals;
using platform::MsgAnswer;
using qov::ui::Eingabehilfe;

namespace {

// The code that is valid as long as the settings hold no other. The rows below are built from it,
// so near misses such as a missing last digit follow if it changes.
const QString kCode = QStringLiteral("2604");

// Looks a widget up by object name and class and yields null if there is none. The names are
// therefore part of what these tests depend on. QWidget as the default class is enough where just
// visibility or position is asked for.
template <class T = QWidget>
T *child(const QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

QLineEdit *entry(const QWidget &w) { return child<QLineEdit>(w, "Text5"); }

// The tab strip stands for both pages. Qt reports a widget as visible only while its window is
// shown too, so this is also false for a closed dialog.
bool pagesShown(const QWidget &w) { return child(w, "TabStrip1")->isVisible(); }

QStringList addressTexts(const QWidget &w)
{
    QStringList texts;
    // The order counts, since the results are compared by position: the four address fields come
    // first, the two answer fields last.
    for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text9", "Text10"})
        texts << child<QLineEdit>(w, name)->text();
    return texts;
}

}  // namespace

// Qt Test calls init before and cleanup after every test, and for tests with a table around every
// row, so no row sees settings or project data left by another.
class TestEingabehilfe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnTheCodeEntry();
    void codeEntry_data();
    void codeEntry();
    void codeComesFromTheSettings_data();
    void codeComesFromTheSettings();
    void wrongEntryIsAnsweredAfterAPause();
    void triesAreNotLimited();
    void codeIsNeitherLoggedNorShown();
    void cancelClosesWithoutPages_data();
    void cancelClosesWithoutPages();

    void tabsSwitchPages();
    void standardRestoresTheAddresses();
    void resetRefused_data();
    void resetRefused();
    void resetSetsEveryElementToItsDefaults();
    void openedFromTheMainWindow();

private:
    // A dialog past the code entry.
    std::unique_ptr<Eingabehilfe> openPages();

    // Holds log.txt for the whole run, because codeIsNeitherLoggedNorShown reads it back.
    QTemporaryDir m_logDir;
    std::unique_ptr<test::TempSettings> m_settings;
    // Dialogs are constructed with this object and the reset writes into it, so it has to outlive
    // them. It is replaced in init, when the dialogs of the previous test are gone.
    std::unique_ptr<ProjectData> m_pd;
};

void TestEingabehilfe::initTestCase()
{
    // Creates an empty log.txt before the logger learns its folder. The test that reads the file
    // later can thus rely on its existence even if nothing was logged.
    QFile log(m_logDir.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
}

void TestEingabehilfe::init()
{
    m_settings = std::make_unique<test::TempSettings>();
    // With the usual pause the answer to a wrong code would come after the click has returned, and
    // checks made straight after it would still see the old label.
    setWrongServiceCodePause(0ms);
    test::FixedRandom random;
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // Cleared last, after the project has been filled, so that a 1 seen later comes from the
    // dialog under test.
    m_pd->ProjectModified = 0;
}

void TestEingabehilfe::cleanup()
{
    // The pause is a setting of the process and not of one dialog, so it is put back for whatever
    // runs next.
    setWrongServiceCodePause(1000ms);
    m_settings.reset();
}

std::unique_ptr<Eingabehilfe> TestEingabehilfe::openPages()
{
    auto dialog = std::make_unique<Eingabehilfe>(*m_pd);
    dialog->show();
    // QVERIFY cannot be used here because it leaves the function with a plain return, and this one
    // returns a value. Failure is reported as null, which callers check before they touch the
    // dialog.
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    entry(*dialog)->setText(kCode);
    child<QPushButton>(*dialog, "Command4")->click();
    return dialog;
}

void TestEingabehilfe::opensOnTheCodeEntry()
{
    Eingabehilfe dialog(*m_pd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfiguration über Tunnel"));
    // The sizes are given in units of which 15 make one pixel. The window is 703 by 407 pixels;
    // integer division drops the remainder, so 520 / 15 gives 34 for the frame's position.
    QCOMPARE(dialog.size(), QSize(10545 / 15, 6105 / 15));
    QVERIFY(child(dialog, "Frame9")->isVisible());
    QCOMPARE(child(dialog, "Frame9")->pos(), QPoint(1560 / 15, 520 / 15));
    QCOMPARE(child<QLabel>(dialog, "Label6")->text(), QStringLiteral("Bitte Passwort eingeben:"));
    QVERIFY(!pagesShown(dialog));
    QVERIFY(!child(dialog, "Frame1")->isVisible());
    QVERIFY(!child(dialog, "Frame2")->isVisible());
    // The page is hidden but already in its place, so showing it later needs no further layout.
    QCOMPARE(child(dialog, "Frame1")->pos(), QPoint(240 / 15, 720 / 15));
    QCOMPARE(addressTexts(dialog), (QStringList{QStringLiteral("1"), QStringLiteral("200"), QStringLiteral("206"),
                                                QStringLiteral("32"), QStringLiteral("Antwort ..."),
                                                QStringLiteral("Antwort ...")}));
    QVERIFY(child<QLineEdit>(dialog, "Text9")->isReadOnly());
    QVERIFY(child<QLineEdit>(dialog, "Text10")->isReadOnly());
}

void TestEingabehilfe::codeEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");  // "ok", "enter" (key), "set" (text put in at once)
    QTest::addColumn<bool>("accepted");

    QTest::newRow("right code, OK") << kCode << "ok" << true;
    QTest::newRow("right code, Enter") << kCode << "enter" << true;
    // CR LF at the end of text put in at once acts as the confirmation: no key or button follows,
    // yet the entry is judged.
    QTest::newRow("right code with CR LF") << kCode + QStringLiteral("\r\n") << "set" << true;
    QTest::newRow("wrong code, OK") << QStringLiteral("2605") << "ok" << false;
    QTest::newRow("wrong code, Enter") << QStringLiteral("2605") << "enter" << false;
    QTest::newRow("wrong code with CR LF") << QStringLiteral("2605\r\n") << "set" << false;
    // Blanks are not trimmed, neither before nor after the code.
    QTest::newRow("blank before") << QStringLiteral(" ") + kCode << "ok" << false;
    QTest::newRow("blank after") << kCode + QStringLiteral(" ") << "ok" << false;
    QTest::newRow("longer") << kCode + QStringLiteral("1") << "ok" << false;
    QTest::newRow("shorter") << kCode.left(3) << "ok" << false;
    QTest::newRow("empty") << QString() << "ok" << false;
    // A line feed without the carriage return is not taken off the entry, so the text counts as a
    // wrong code.
    QTest::newRow("line feed only") << kCode + QStringLiteral("\n") << "set" << false;
}

void TestEingabehilfe::codeEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(bool, accepted);
    Eingabehilfe dialog(*m_pd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *text5 = entry(dialog);

    if (how == QLatin1String("set")) {
        // Puts all the text in with one change, as pasting would. The other rows send single key
        // presses and need the button or the Enter key to confirm.
        text5->setText(typed);
    } else {
        QTest::keyClicks(text5, typed);
        if (how == QLatin1String("enter"))
            QTest::keyClick(text5, Qt::Key_Return);
        else
            child<QPushButton>(dialog, "Command4")->click();
    }

    QCOMPARE(pagesShown(dialog), accepted);
    QVERIFY(dialog.isVisible());
    if (accepted) {
        QVERIFY(!child(dialog, "Frame9")->isVisible());
        // The dialog opens on the second tab, index 1, whose page is Frame2. Tests that want
        // Frame1 have to switch first.
        QCOMPARE(child<QTabBar>(dialog, "TabStrip1")->currentIndex(), 1);
        QCOMPARE(child<QTabBar>(dialog, "TabStrip1")->tabText(1), QStringLiteral("Diverse"));
        QVERIFY(child(dialog, "Frame2")->isVisible());
        QVERIFY(!child(dialog, "Frame1")->isVisible());
        QCOMPARE(child<QProgressBar>(dialog, "ProgressBar1")->value(), 0);
    } else {
        // A refusal keeps the dialog open and ready for the next try: the label changes and turns
        // bold, and the field is emptied and stays enabled.
        auto *label = child<QLabel>(dialog, "Label6");
        QCOMPARE(label->text(), QStringLiteral("Falsch, erneut versuchen:"));
        QVERIFY(label->font().bold());
        QVERIFY(text5->text().isEmpty());
        QVERIFY(text5->isEnabled());
        QVERIFY(child(dialog, "Frame9")->isVisible());
    }
}

void TestEingabehilfe::codeComesFromTheSettings_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("own code") << QStringLiteral("9876") << QStringLiteral("9876") << true;
    QTest::newRow("default no longer") << QStringLiteral("9876") << kCode << false;
    // An empty stored code locks the pages. It must not match an empty entry, not even one that
    // consists of just the line end.
    QTest::newRow("empty code admits no one") << QString() << QString() << false;
    QTest::newRow("empty code, Enter only") << QString() << QStringLiteral("\r\n") << false;
}

void TestEingabehilfe::codeComesFromTheSettings()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    m_settings->store().setValue(serviceCodeSettingKey(), stored);
    QCOMPARE(IsServiceCodeEntry(typed), accepted);
    // One CR LF at the end is ignored, so adding it to an accepted entry changes nothing. A text
    // that already ended in a line feed would then carry two line ends, and for such a row a
    // refusal is expected.
    QCOMPARE(IsServiceCodeEntry(typed + QStringLiteral("\r\n")), accepted && !typed.endsWith(QLatin1Char('\n')));
}

void TestEingabehilfe::wrongEntryIsAnsweredAfterAPause()
{
    // Replaces the zero from init, long enough for the state during the pause to be seen after the
    // click has returned.
    setWrongServiceCodePause(150ms);
    Eingabehilfe dialog(*m_pd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *text5 = entry(dialog);
    auto *ok = child<QPushButton>(dialog, "Command4");
    auto *label = child<QLabel>(dialog, "Label6");

    text5->setText(QStringLiteral("1111"));
    ok->click();

    // Until the pause is over nothing can be tried.
    QCOMPARE(label->text(), QStringLiteral("Bitte Passwort eingeben:"));
    QVERIFY(!text5->isEnabled());
    QVERIFY(!ok->isEnabled());
    // Keeps the event loop running until the label changes or the time limit of the macro is
    // reached. The dialog waits without blocking, so the pause can end only while events are
    // handled.
    QTRY_COMPARE(label->text(), QStringLiteral("Falsch, erneut versuchen:"));
    QVERIFY(text5->isEnabled());
    QVERIFY(ok->isEnabled());
    QVERIFY(text5->text().isEmpty());

    // The right code is not slowed down.
    text5->setText(kCode);
    ok->click();
    QVERIFY(pagesShown(dialog));
}

void TestEingabehilfe::triesAreNotLimited()
{
    Eingabehilfe dialog(*m_pd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Tries 1000 to 1019, none of which is the code. The right one has to work afterwards, so
    // wrong entries neither add up nor lock the dialog.
    for (int i = 0; i < 20; ++i) {
        entry(dialog)->setText(QString::number(1000 + i));
        child<QPushButton>(dialog, "Command4")->click();
        QVERIFY(!pagesShown(dialog));
    }
    entry(dialog)->setText(kCode);
    child<QPushButton>(dialog, "Command4")->click();
    QVERIFY(pagesShown(dialog));
}

void TestEingabehilfe::codeIsNeitherLoggedNorShown()
{
    const QString logPath = m_logDir.filePath(QStringLiteral("log.txt"));
    GetLogger();
    {
        // The dialog lives in a block of its own, so whatever is logged when it is destroyed is
        // already in the file when that is read.
        Eingabehilfe dialog(*m_pd);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(entry(dialog)->echoMode(), QLineEdit::Password);
        entry(dialog)->setText(QStringLiteral("2605"));
        child<QPushButton>(dialog, "Command4")->click();
        entry(dialog)->setText(kCode);
        child<QPushButton>(dialog, "Command4")->click();
        QVERIFY(pagesShown(dialog));
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            QVERIFY(!label->text().contains(kCode));
        // findChildren also returns hidden fields, the code entry among them, and text() yields
        // the real content even in password mode. The check therefore requires that the entry was
        // emptied once the code was accepted.
        for (const QLineEdit *field : dialog.findChildren<QLineEdit *>())
            QVERIFY(!field->text().contains(kCode));
    }
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    // The log consists of 16-bit characters, so the bytes are read as UTF-16 and the length is
    // halved: a code of four characters takes eight bytes. Searching the raw bytes for the code
    // would find nothing even if it were there.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    QVERIFY(!text.contains(kCode));
    QVERIFY(!text.contains(QStringLiteral("2605")));
}

void TestEingabehilfe::cancelClosesWithoutPages_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("Esc") << true;
}

void TestEingabehilfe::cancelClosesWithoutPages()
{
    QFETCH(bool, escape);
    Eingabehilfe dialog(*m_pd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The right code is in the field but not confirmed, so cancelling must not count it as
    // entered.
    entry(dialog)->setText(kCode);
    if (escape)
        QTest::keyClick(entry(dialog), Qt::Key_Escape);
    else
        child<QPushButton>(dialog, "Command5")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!pagesShown(dialog));
}

void TestEingabehilfe::tabsSwitchPages()
{
    auto dialog = openPages();
    QVERIFY(dialog);
    auto *tabs = child<QTabBar>(*dialog, "TabStrip1");
    auto *bar = child<QProgressBar>(*dialog, "ProgressBar1");

    // The pages open on index 1, so going to 0 first is a real change; QTabBar reports nothing
    // when the current index is set again.
    tabs->setCurrentIndex(0);
    QVERIFY(child(*dialog, "Frame1")->isVisible());
    // Saves a picture of the first page if the variable names a folder. Without it the step is
    // skipped, and the result of the test does not depend on it.
    const QByteArray grabDir = qgetenv("QOV_GRAB_DIR");
    if (!grabDir.isEmpty())
        dialog->grab().save(QString::fromLocal8Bit(grabDir) + QStringLiteral("/eingabehilfe_bo.png"));
    QVERIFY(!child(*dialog, "Frame2")->isVisible());
    // An arbitrary value above zero, so that the 0 after the switch proves that changing pages
    // clears the bar.
    bar->setValue(30);
    tabs->setCurrentIndex(1);
    QVERIFY(!child(*dialog, "Frame1")->isVisible());
    QVERIFY(child(*dialog, "Frame2")->isVisible());
    QCOMPARE(bar->value(), 0);
}

void TestEingabehilfe::standardRestoresTheAddresses()
{
    auto dialog = openPages();
    QVERIFY(dialog);
    child<QTabBar>(*dialog, "TabStrip1")->setCurrentIndex(0);
    // Taken from the untouched dialog, so the restored values are compared with what the user saw
    // at the start. The literal check at the end keeps the test from passing if both were wrong in
    // the same way.
    const QStringList defaults = addressTexts(*dialog);
    // Text9 and Text10 are read-only for the user, but setText still changes them, so the button
    // has to restore these two as well.
    for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text9", "Text10"})
        child<QLineEdit>(*dialog, name)->setText(QStringLiteral("77"));
    // The three transfer buttons do nothing.
    for (const char *name : {"Command1_0", "Command1_1", "Command1_2"})
        child<QPushButton>(*dialog, name)->click();
    QCOMPARE(addressTexts(*dialog), QStringList(6, QStringLiteral("77")));

    child<QPushButton>(*dialog, "Command2")->click();

    QCOMPARE(addressTexts(*dialog), defaults);
    QCOMPARE(defaults.mid(0, 4), (QStringList{QStringLiteral("1"), QStringLiteral("200"), QStringLiteral("206"),
                                              QStringLiteral("32")}));
}

void TestEingabehilfe::resetRefused_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("No") << MsgAnswer::No;
    QTest::newRow("Cancel") << MsgAnswer::Cancel;
}

void TestEingabehilfe::resetRefused()
{
    QFETCH(MsgAnswer, answer);
    test::ScriptedPrompts prompts;
    // A value that differs from the default, so a reset that ran in spite of the refusal would
    // show.
    m_pd->array_WebAppElement[5].FeedbackCode = QStringLiteral("77");
    auto dialog = openPages();
    QVERIFY(dialog);
    // Queued before the click because the box opens and is answered while the click is being
    // handled.
    prompts.queueAnswer(answer);

    child<QPushButton>(*dialog, "Command6")->click();

    QVERIFY(!dialog->resetRunning());
    QCOMPARE(m_pd->array_WebAppElement[5].FeedbackCode, QStringLiteral("77"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    QCOMPARE(prompts.shown().size(), 1);
    const platform::MessageRequest &box = prompts.shown().first();
    QCOMPARE(box.title, QStringLiteral("TERAVIN App"));
    QCOMPARE(box.text, QStringLiteral("Alle Eigenschaften für TERAVIN App löschen (Defaultwerte)?"));
    QCOMPARE(box.icon, platform::MsgIcon::Question);
    QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
    // The third of Yes, No and Cancel: pressing Enter without reading must not delete anything.
    QCOMPARE(box.defaultButton, 3);
}

void TestEingabehilfe::resetSetsEveryElementToItsDefaults()
{
    test::ScriptedPrompts prompts;
    // Spreads changed elements from index 0 up to 1023, so a reset that handled just part of the
    // array would leave one of them behind.
    for (int id : {0, 5, 1023}) {
        WebAppElement &e = m_pd->array_WebAppElement[id];
        e.FeedbackCode = QStringLiteral("77");
        e.ElementText = QStringLiteral("Licht");
        e.ElementGuid = QStringLiteral("ABC");
    }
    auto dialog = openPages();
    QVERIFY(dialog);
    auto *bar = child<QProgressBar>(*dialog, "ProgressBar1");
    auto *command6 = child<QPushButton>(*dialog, "Command6");
    auto *command7 = child<QPushButton>(*dialog, "Command7");
    QCOMPARE(bar->maximum(), 60);
    prompts.queueAnswer(MsgAnswer::Yes);

    // Returns as soon as the question is answered and the bar has started. The checks that follow
    // see the dialog in the middle of its run, since no events are handled between them.
    command6->click();

    // The bar runs first; meanwhile the buttons are off, the dialog cannot
    // be closed and nothing is reset yet.
    QVERIFY(dialog->resetRunning());
    QVERIFY(!command6->isEnabled());
    QVERIFY(!command7->isEnabled());
    // Stands for Esc or closing the window, which must have no effect while the reset is running.
    dialog->reject();
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_pd->array_WebAppElement[5].FeedbackCode, QStringLiteral("77"));

    QTRY_VERIFY(!dialog->resetRunning());
    QCOMPARE(bar->value(), 60);
    QVERIFY(command6->isEnabled());
    QVERIFY(command7->isEnabled());
    // The expected element comes from the same function that defines the defaults, so the loop
    // follows when these change. The literal feedback code after it ties one value down
    // independently.
    WebAppElement defaults;
    ResetWebAppElement(defaults);
    for (int id = 0; id < model::InputIds; ++id)
        QCOMPARE(m_pd->array_WebAppElement[id], defaults);
    QCOMPARE(m_pd->array_WebAppElement[5].FeedbackCode, QStringLiteral("1856"));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));

    command7->click();
    QVERIFY(!dialog->isVisible());
}

void TestEingabehilfe::openedFromTheMainWindow()
{
    bool sawCodeEntry = false;
    // Opening the dialog does not return until it is closed, so the check is queued beforehand and
    // runs inside the dialog's own event loop. Capturing the flag by reference works because that
    // call ends before the flag goes out of scope.
    QTimer::singleShot(0, [&sawCodeEntry] {
        auto *dialog = qobject_cast<Eingabehilfe *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Some other modal window came up: close it, so the test fails
            // on its comparison instead of waiting for ever.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        // Has to be read before the click, since closing the dialog hides the frame along with it.
        // The click then ends the modal loop and lets the test go on.
        sawCodeEntry = child(*dialog, "Frame9")->isVisible();
        child<QPushButton>(*dialog, "Command5")->click();
    });
    ui::showEingabehilfe(nullptr);
    QVERIFY(sawCodeEntry);
}

// Creates a full QApplication, which widgets need, so a platform plugin has to be available when
// the test runs.
QTEST_MAIN(TestEingabehilfe)
#include "tst_eingabehilfe.moc"
