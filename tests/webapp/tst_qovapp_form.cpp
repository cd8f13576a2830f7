// The window "TERAVIN App" offscreen: its load, the title box, the two
// runs and the upload through the buttons, the tabs, the information box,
// and a look at both tabs after a run.

#include "core/datastore.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowhelpers.h"
#include "master/masterclient.h"
#include "support/drawing.h"
#include "support/paintclock.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "webapp/ui/qovapp_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <memory>

using namespace qov;
using qov::webapp::ui::QOVapp_Form;
using platform::MsgAnswer;

// Drives a real QOVapp_Form through its child widgets, found by object name, and compares what the
// form shows, what it writes to m_data and what the simulated Master received. Each test builds
// its own form on the m_data and m_store that init() has prepared. Dialogs are answered from the
// queues in m_prompts and m_login, so an answer has to be queued before the click that opens the
// dialog. Command3 builds the descriptor and reveals Command4, which uploads it, so the upload
// tests click the two in that order.
class TstQOVappForm : public QObject, public test::SimMasterTestFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadShowsTitleTargetAndNotice();
    void emptyTitleGrowsTheWindowFirst();
    void typingChangesTheTitle();
    void generateThenUpload();
    void largeReplyKeepsTheWindowPainting_data();
    void largeReplyKeepsTheWindowPainting();
    void refusedUploadLog_data();
    void refusedUploadLog();
    void generateWithCopy();
    void tabChangeHidesTheUpload();
    void oldAppTab();
    void informationBox();
    void informationBoxDrawsItsCaptionInside_data();
    void informationBoxDrawsItsCaptionInside();
    void escapeCloses();
    void grabsBothTabs();

private:
    // Finds a control by type and object name together, so a renamed control and one of another
    // class both count as missing. A missing one aborts the whole program through qFatal, because
    // QVERIFY cannot be used in a function that returns a value. Callers may therefore use the
    // pointer without a check.
    template <class W>
    W *child(QOVapp_Form &w, const char *name)
    {
        W *found = w.findChild<W *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QPushButton *button(QOVapp_Form &w, const char *name) { return child<QPushButton>(w, name); }
    // Text2 holds the log of both the runs and the uploads. toPlainText() gives a single \n
    // between lines, which is why the expected texts have no \r.
    QString log(QOVapp_Form &w) { return child<QPlainTextEdit>(w, "Text2")->toPlainText(); }

    // The forms hold on to this store while they live. They are locals of the tests, so none is
    // left when init() replaces the store.
    std::unique_ptr<CDataStore> m_store;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The fixture has to start first, as the lines after it use m_data and m_sim. The reset comes
// before the Master's address and the title, so it cannot wipe them, and ProjectModified is
// cleared last, so a later 1 comes from the form.
void TstQOVappForm::init()
{
    QVERIFY(startSimMasterTest());
    ResetProjectData(*m_data);
    test::pointAtSimMaster(*m_data, *m_sim);
    m_data->WebAppTitle = QStringLiteral("Haus");
    m_data->ProjectModified = 0;
    m_store = std::make_unique<CDataStore>();
    // Replacing the pointer deletes the previous test's folder with its files, so a test cannot
    // find a file that an earlier one wrote.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TstQOVappForm::cleanup() { endSimMasterTest(); }

void TstQOVappForm::loadShowsTitleTargetAndNotice()
{
    // The leading zeros must reach the label as they are stored. Nothing is sent in this test, so
    // the address need not lead to the simulator.
    m_data->MasterAddress = QStringLiteral("192.168.001.050");
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("TERAVIN App"));
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("Haus"));
    QCOMPARE(child<QLabel>(w, "Label3")->text(),
             QStringLiteral("Ziel: 192.168.001.050:%1").arg(m_data->MasterPort));
    QVERIFY(child<QPlainTextEdit>(w, "Text4")->toPlainText().startsWith(QStringLiteral("Bitte beachten Sie:\n\nEine Benutzeroberfläche")));
    // isVisible() is true only when all parents are shown too. Without the show() above, the
    // negative checks here would pass for every control and prove nothing.
    QVERIFY(!button(w, "Command4")->isVisible());
    QVERIFY(!child<QLabel>(w, "Label3")->isVisible());
    QVERIFY(child<QGroupBox>(w, "Frame1")->isVisible());
    QVERIFY(!child<QGroupBox>(w, "Frame2")->isVisible());
    QVERIFY(!child<QGroupBox>(w, "Frame6")->isVisible());
    // 5835 / 15 is 389 pixels, the height before any run; emptyTitleGrowsTheWindowFirst() expects
    // 10500 / 15 = 700 once a run has begun.
    QCOMPARE(w.height(), 5835 / 15);
    // Filling the title box on load must not count as an edit, although typing in the same box
    // sets this flag to 1.
    QCOMPARE(int(m_data->ProjectModified), 0);
}

void TstQOVappForm::emptyTitleGrowsTheWindowFirst()
{
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    child<QLineEdit>(w, "Text1")->clear();
    QString shownBeforeMessage;
    int heightBeforeMessage = 0;
    // click() runs the whole handler before it returns, message included, so the answer must
    // already be waiting.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // The box comes up after the window has grown and shows its first line.
    QMetaObject::Connection probe = connect(child<QPlainTextEdit>(w, "Text2"), &QPlainTextEdit::textChanged, this,
                                            [&] {
                                                shownBeforeMessage = log(w);
                                                heightBeforeMessage = w.height();
                                            });
    // The probe overwrites both variables at each change of the log, so they keep the state at the
    // last one. A height of 700 there shows that the window had grown by the time that text was
    // written.
    button(w, "Command3")->click();
    // The lambda refers to locals that are destroyed before the form is, so the connection must
    // not outlive this point.
    disconnect(probe);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Bitte einen Titel in das Textfeld eingeben"));
    QCOMPARE(shownBeforeMessage, QStringLiteral("Web-App wird erstellt\n\n"));
    QCOMPARE(heightBeforeMessage, 10500 / 15);
    QVERIFY(child<QPlainTextEdit>(w, "Text2")->isVisible());
    QVERIFY(!button(w, "Command4")->isVisible());
    // The run stops at the missing title, so there is nothing to upload and Command4 stays hidden.
    QCOMPARE(w.lastRun(), webapp::RunOutcome::NoTitle);
}

void TstQOVappForm::typingChangesTheTitle()
{
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    // The keys go in at the cursor, which stands behind the loaded "Haus", so the text with its
    // leading blank is appended. Each key must reach m_data without the box losing the focus.
    QTest::keyClicks(child<QLineEdit>(w, "Text1"), QStringLiteral(" am See"));
    QCOMPARE(m_data->WebAppTitle, QStringLiteral("Haus am See"));
    QCOMPARE(int(m_data->ProjectModified), 1);
}

void TstQOVappForm::generateThenUpload()
{
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    button(w, "Command3")->click();
    QCOMPARE(w.lastRun(), webapp::RunOutcome::Done);
    // Only the end is compared, so lines that other parts of the run write before it may change
    // freely.
    QVERIFY(log(w).endsWith(QStringLiteral("Normale Tasten und Kameras \n\nOK\n")));
    QVERIFY(button(w, "Command4")->isVisible());
    QVERIFY(child<QLabel>(w, "Label3")->isVisible());
    button(w, "Command4")->click();
    QCOMPARE(w.lastUpload(), webapp::UploadOutcome::Sent);
    // Without a saved copy the file name is this fixed one and takes nothing from the title
    // "Haus"; generateWithCopy() covers the other case.
    QCOMPARE(m_sim->webAppUpload().first, QStringLiteral("WebAppDescriptorname.XML"));
    // The upload must carry the very bytes that the run left in m_data.
    QCOMPARE(m_sim->webAppUpload().second, m_data->DescriptorXmlText);
    // The upload starts the log anew: its ready line is the first one, and nothing of the run's
    // log stands before it.
    QVERIFY(log(w).startsWith(QStringLiteral("XML-Datei bereit, sende zum Master\n\nXML-Datei gesendet, "
                                             "Antwort vom Master: \n\nHTTP/1.1 200")));
    QVERIFY(log(w).endsWith(QStringLiteral("OK\n")));
    QVERIFY(!child<QLineEdit>(w, "TextVerbind")->isVisible());
}

// The Master's answer to an upload as large as the reply limit goes into
// the log as its start and a line saying how much was left out, and the
// window paints meanwhile, from the click until the log shows it.
void TstQOVappForm::largeReplyKeepsTheWindowPainting_data()
{
    // The rows differ in where the text can be broken: at line ends, only at blanks, or nowhere at
    // all. The last one forces the log to cut inside a word.
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("lines") << QByteArray("<p>Upload OK</p>\r\n");
    QTest::newRow("one line") << QByteArray("<p>Upload OK</p>");
    QTest::newRow("one word") << QByteArray("x");
}

void TstQOVappForm::largeReplyKeepsTheWindowPainting()
{
    QFETCH(QByteArray, line);
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    // Painting is measured below, so the window must really be on screen before the clock starts.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    button(w, "Command3")->click();
    QCOMPARE(w.lastRun(), webapp::RunOutcome::Done);
    const QByteArray head = "HTTP/1.1 200 OK\r\nCONTENT-TYPE: text/html\r\nCONTENT-LENGTH: ";
    // The 12 bytes cover the blank line (4) and a length of up to 8 digits, so the whole reply
    // stays within the limit. The body is then rounded down to whole repeats: with room for 100
    // bytes and the 18 bytes of the first row it would be 5 repeats, 90 bytes.
    const qsizetype room = qsizetype(master::linkTimings().maxReplyBytes) - head.size() - 12;
    const QByteArray body = line.repeated(room / line.size());
    m_sim->setRawReply(head + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    test::PaintClock paints(w);
    paints.start();
    // click() returns only when the upload is over, so every paint the clock sees happened while
    // the handler was still at work.
    button(w, "Command4")->click();
    paints.stop();
    // Taken back before the first check, since a failing check leaves the function at once.
    m_sim->setRawReply({});

    QCOMPARE(w.lastUpload(), webapp::UploadOutcome::Sent);
    QVERIFY(log(w).contains(QStringLiteral("(Rest der Antwort ausgelassen: ")));
    // The start the log shows, in lines the box lays out in a moment.
    const QTextDocument *document = child<QPlainTextEdit>(w, "Text2")->document();
    // length() counts the block's separator as well, hence the + 1.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        QVERIFY2(block.length() <= qov::ui::LogBoxLineChars + 1, qPrintable(QString::number(block.length())));
    // The 20 bytes allow for the length and the blank line behind the head, so this piece of the
    // body surely lies in the part that is shown.
    const QString shownLines = QString::fromLatin1(body.first(master::ShownReplyBytes - head.size() - 20));
    // Line ends are removed on both sides, because the log breaks long lines at places the reply
    // does not have.
    QVERIFY(log(w).remove(QLatin1Char('\n')).contains(QString(shownLines).remove(QLatin1String("\r\n"))));
    QVERIFY2(paints.longestWithoutPaint() <= test::PaintEveryMsAroundALargeReply,
             qPrintable(QStringLiteral("%1 ms without a paint").arg(paints.longestWithoutPaint())));
}

void TstQOVappForm::refusedUploadLog_data()
{
    // The column failure picks the branch in the test, while reason is the exact text expected
    // between the fixed parts of the log.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");
    QTest::newRow("401 after the login") << "401" << int(webapp::UploadOutcome::LoginRefused)
                                         << "Benutzername oder Passwort ist falsch";
    QTest::newRow("500") << "500" << int(webapp::UploadOutcome::Refused)
                         << "Fehler: HTTP/1.1 500 Internal Server Error";
}

// A refused upload leaves its reason in the log between the ready line and
// the room for the next upload, with no empty line of its own.
void TstQOVappForm::refusedUploadLog()
{
    QFETCH(QString, failure);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    // For 401 the simulator wants another password than the login dialog will give; for 500 it
    // answers with an error status whatever the login.
    if (failure == QLatin1String("401")) {
        m_sim->setLogin(QStringLiteral("administrator"), QStringLiteral("geheim"));
        m_login->queueLogin(QStringLiteral("administrator"), QStringLiteral("falsch"));
    } else {
        m_sim->setErrorStatus(500, "Internal Server Error");
        m_sim->setFailure(test::SimMaster::Failure::ErrorStatus);
    }
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    button(w, "Command3")->click();
    QCOMPARE(w.lastRun(), webapp::RunOutcome::Done);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    button(w, "Command4")->click();
    QCOMPARE(int(w.lastUpload()), outcome);
    // Counts the messages since the test began: the run showed none, and the refused upload
    // exactly one.
    QCOMPARE(m_prompts->shown().size(), 1);
    // Compared as a whole, so an extra blank line or a leftover of the run's log fails too.
    QCOMPARE(log(w), QStringLiteral("XML-Datei bereit, sende zum Master\n\n") + reason + QStringLiteral("\n\n"));
    // An empty name means that the simulator took no file.
    QCOMPARE(m_sim->webAppUpload().first, QString());
    QVERIFY(!child<QLineEdit>(w, "TextVerbind")->isVisible());
}

void TstQOVappForm::generateWithCopy()
{
    const QString path = m_dir->filePath(QStringLiteral("Haus.xml"));
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    // With this box checked a run asks for a file name, so each click on Command3 below needs a
    // queued answer.
    child<QCheckBox>(w, "Check1")->setChecked(true);
    m_prompts->queueSaveFile(path);
    button(w, "Command3")->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), m_data->DescriptorXmlText);
    button(w, "Command4")->click();
    // The name of the upload is the name of the saved file with .XML added, even if it has an
    // extension: Haus.xml becomes Haus.xml.XML.
    QCOMPARE(m_sim->webAppUpload().first, QStringLiteral("Haus.xml.XML"));

    // A cancelled dialog writes nothing and keeps the upload hidden.
    m_prompts->queueSaveFile(QString());
    button(w, "Command3")->click();
    QCOMPARE(w.lastRun(), webapp::RunOutcome::Cancelled);
    // The first run had revealed this button, so the cancelled one must hide it again.
    QVERIFY(!button(w, "Command4")->isVisible());
}

void TstQOVappForm::tabChangeHidesTheUpload()
{
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    button(w, "Command3")->click();
    QVERIFY(button(w, "Command4")->isVisible());
    auto *tabs = child<QTabBar>(w, "TabStrip1");
    // setCurrentIndex() signals the change before it returns, so the form has already reacted when
    // the checks start.
    tabs->setCurrentIndex(1);
    QVERIFY(!button(w, "Command4")->isVisible());
    QVERIFY(!child<QPlainTextEdit>(w, "Text2")->isVisible());
    QCOMPARE(log(w), QString());
    QVERIFY(child<QGroupBox>(w, "Frame2")->isVisible());
    QVERIFY(!child<QGroupBox>(w, "Frame1")->isVisible());
    tabs->setCurrentIndex(0);
    // Going back does not bring the upload back; the descriptor has to be built again with
    // Command3.
    QVERIFY(!button(w, "Command4")->isVisible());
    QCOMPARE(log(w), QString());
}

void TstQOVappForm::oldAppTab()
{
    const QString path = m_dir->filePath(QStringLiteral("App.xml"));
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    child<QTabBar>(w, "TabStrip1")->setCurrentIndex(1);
    // On this tab the run asks for a file without Check1 being set.
    m_prompts->queueSaveFile(path);
    button(w, "Command1")->click();
    QCOMPARE(w.lastRun(), webapp::RunOutcome::Done);
    QCOMPARE(log(w), QStringLiteral("\nWeb-App wird erstellt\n\nVorbereiten \nOK "));
    // Even a run that ends in Done offers no upload on this tab.
    QVERIFY(!button(w, "Command4")->isVisible());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file must begin with the UTF-8 byte order mark, directly followed by the XML
    // declaration.
    QVERIFY(file.readAll().startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<qovappdescriptor"));
}

void TstQOVappForm::informationBox()
{
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    child<QTabBar>(w, "TabStrip1")->setCurrentIndex(1);
    button(w, "Command14_0")->click();
    auto *frame6 = child<QGroupBox>(w, "Frame6");
    QVERIFY(frame6->isVisible());
    QCOMPARE(frame6->title(), QStringLiteral("Information"));
    QVERIFY(child<QPlainTextEdit>(w, "Text3")->toPlainText().startsWith(QStringLiteral("Hier wird automatisch")));
    // QString::count() counts overlapping matches, so a third line end in a row would raise the
    // number as well as a new paragraph would.
    QCOMPARE(child<QPlainTextEdit>(w, "Text3")->toPlainText().count(QStringLiteral("\n\n")), 6);
    button(w, "Command15")->click();
    QVERIFY(!frame6->isVisible());
}

void TstQOVappForm::informationBoxDrawsItsCaptionInside_data()
{
    // Each tab has its own help button, and both open the same Frame6.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("help");
    QTest::newRow("Web-App") << 0 << QStringLiteral("Command14_1");
    QTest::newRow("iOS") << 1 << QStringLiteral("Command14_0");
}

// The box floats over the window's controls: its caption lies within its
// own frame, clear of its text and button, and the box within the window.
void TstQOVappForm::informationBoxDrawsItsCaptionInside()
{
    QFETCH(int, tab);
    QFETCH(QString, help);
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    child<QTabBar>(w, "TabStrip1")->setCurrentIndex(tab);
    button(w, qPrintable(help))->click();
    auto *frame6 = child<QGroupBox>(w, "Frame6");
    QVERIFY(frame6->isVisible());
    // captionFault() returns a text that says what is wrong, or an empty one, so a failure prints
    // its own reason.
    const QString fault = test::captionFault(*frame6);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The box's position is relative to its parent, so it is mapped into the window's coordinates
    // before the two are compared.
    const QRect inWindow(frame6->mapTo(&w, QPoint(0, 0)), frame6->size());
    QVERIFY(w.rect().contains(inWindow));
}

void TstQOVappForm::escapeCloses()
{
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    // The form is a local here, so closing may hide it but must not delete it.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TstQOVappForm::grabsBothTabs()
{
    // The pictures are for looking at: only saving them is checked, not their content. They go to
    // the system's temp folder instead of m_dir, which would delete them at the end, and each run
    // overwrites the last ones.
    const QString folder = QDir::temp().filePath(QStringLiteral("qovnet-webapp"));
    QDir().mkpath(folder);
    QOVapp_Form w(*m_data, *m_store);
    w.show();
    button(w, "Command3")->click();
    QVERIFY(w.grab().save(folder + QStringLiteral("/qovapp_form_webapp.png")));
    child<QTabBar>(w, "TabStrip1")->setCurrentIndex(1);
    m_prompts->queueSaveFile(m_dir->filePath(QStringLiteral("App.xml")));
    button(w, "Command1")->click();
    button(w, "Command14_0")->click();
    QVERIFY(w.grab().save(folder + QStringLiteral("/qovapp_form_ios.png")));
}

// Creates the application object that widgets need. The include below brings in the moc output,
// required because the Q_OBJECT class stands in a .cpp file.
QTEST_MAIN(TstQOVappForm)
#include "tst_qovapp_form.moc"
