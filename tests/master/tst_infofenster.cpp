// The Master information window: its readers of the Master's replies, and
// the window driven headless against the simulated Master.

#include "core/factory.h"
#include "core/projectdata.h"
#include "core/version.h"
#include "core/ui/windowcommands.h"
#include "master/clockset.h"
#include "master/infowindow.h"
#include "master/servicerequests.h"
#include "master/ui/infofenster.h"
#include "platform/ansi.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::master;
using qov::master::ui::Infofenster;
using platform::MsgAnswer;
using test::SimMaster;

// Each test gets its own simulator, project and scripted answers from init. The window's click
// handlers are called directly and have finished when they return, so a test queues all answers
// before the click and compares fields, requests and prompts right after it.
class TstInfofenster : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::ScriptedLogin> login;
    std::unique_ptr<test::FastMasterLink> fast;
    // Counts how often the window registered as Progress_Form is opened; a restart that goes
    // through opens it once.
    int countdowns = 0;
    // The module counter as it stood when the countdown opened. It is copied at that moment, so
    // the check does not depend on what happens to the counter afterwards.
    std::int16_t counterAtCountdown = 0;

    // Finds a control by its object name. A missing one ends the whole run with its name in the
    // message, so callers can use the pointer without a check of their own.
    template <typename T>
    static T *child(QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("control %s missing", name);
        return found;
    }
    static QString text(QWidget &window, const char *name) { return child<QLineEdit>(window, name)->text(); }
    static QString protocol(QWidget &window) { return child<QPlainTextEdit>(window, "Text1")->toPlainText(); }

private slots:
    // The simulator has to be running before the project is pointed at it. If the start fails,
    // QVERIFY leaves init and Qt Test does not run the test itself.
    void init()
    {
        sim = std::make_unique<SimMaster>();
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        test::pointAtSimMaster(*data, *sim);
        data->ProgramTitle = QStringLiteral("<<TERAVIN Setup Rondell 14.001>>");
        data->FileVersionText = QStringLiteral("14.001");
        prompts = std::make_unique<test::ScriptedPrompts>();
        login = std::make_unique<test::ScriptedLogin>();
        fast = std::make_unique<test::FastMasterLink>();
        countdowns = 0;
        // Takes the place of the countdown window, so a restart test does not have to wait for
        // one. The callback reads countdowns and data through this and is therefore valid only as
        // long as the fixture's objects live.
        qov::ui::registerWindow(QStringLiteral("Progress_Form"), [this](QWidget *) {
            ++countdowns;
            counterAtCountdown = data->DescriptorModuleCounter;
        });
    }

    // The registered callback goes first, because it reads data, which is released further down.
    void cleanup()
    {
        qov::ui::clearRegisteredWindows();
        // Answers that were queued but not asked for fail the test here. A test can thus rely on
        // the queue alone to prove that a question really came.
        QCOMPARE(prompts->pendingAnswers(), 0);
        QCOMPARE(login->pending(), 0);
        sim.reset();
        login.reset();
        prompts.reset();
        data.reset();
        fast.reset();
    }

    // ---- Readers ----------------------------------------------------------

    void descriptorFile_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("file");
        // The file in the subfolder alt is passed over, and of the two directly in the folder the
        // first one wins. Its extension is matched without regard to case, but the name is
        // returned as the Master wrote it.
        QTest::newRow("subfolder, then setup.XML, then control.xml")
            << "HTTP/1.1 200 OK\r\n\r\nDirectory of \\data\\descriptors\r\n\\data\\descriptors\\alt\\old.xml\r\n"
               "\\data\\descriptors\\setup.XML\r\n\\data\\descriptors\\control.xml\r\n"
            << "setup.XML";
        // A name with a doubled extension is skipped and the search goes on to the next line,
        // where the folder is spelt with a capital D and still matches.
        QTest::newRow("a.xml.xml does not qualify")
            << "x\\descriptors\\a.xml.xml\r\nx\\Descriptors\\b.xml\r\n" << "b.xml";
        QTest::newRow("other extension") << "x\\descriptors\\a.txt\r\n" << "";
        // A name counts only when a line end follows it, so a list that breaks off inside a name
        // gives an empty result, not half a name.
        QTest::newRow("hit without a line end") << "x\\descriptors\\a.xml" << "";
        QTest::newRow("no hit") << "HTTP/1.1 200 OK\r\n\r\n" << "";
    }
    void descriptorFile()
    {
        QFETCH(QString, reply);
        QFETCH(QString, file);
        QCOMPARE(descriptorFileFromList(platform::toAnsi(reply)), file);
    }

    void firmware_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("firmware");
        // The expected value ends in five blanks that are not in the header. The window shows them
        // too, so its test compares with the same text.
        QTest::newRow("header") << "HTTP/1.1 200 OK\r\nserver: TERAVIN-Master/1.10.0.5\r\n\r\n"
                                << "TERAVIN-Master/1.10.0.5     ";
        // As with the file list, a value with no line end after it is treated as not found.
        QTest::newRow("no line end after it") << "HTTP/1.1 200 OK\r\nSERVER: TERAVIN" << "";
        QTest::newRow("none") << "HTTP/1.1 200 OK\r\n\r\n" << "";
    }
    void firmware()
    {
        QFETCH(QString, reply);
        QFETCH(QString, firmware);
        QCOMPARE(firmwareFromReply(platform::toAnsi(reply)), firmware);
    }

    void dateTime_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("summary");
        // The rows share one date and time and vary the rest. The second row calls the same day a
        // Sunday in a leap year, which shows that weekday and leap year come from the reply and
        // are not worked out from the date.
        const QString date = QStringLiteral("<u:date format=\"day.month.year\">03.02.2025</u:date>\r\n"
                                            "<u:time format=\"hour:minute:second\">09:05:07</u:time>\r\n");
        QTest::newRow("winter, no leap year")
            << date + "<u:dayOfWeek>1</u:dayOfWeek>\r\n<u:isDaylightSavingTime>no</u:isDaylightSavingTime>\r\n"
                      "<u:isLeapYear>no</u:isLeapYear>\r\n"
            << "Montag, 03.02.2025, 09:05:07 Uhr, Winterzeit, Schaltjahr = nein";
        QTest::newRow("summer, leap year, Sunday")
            << date + "<u:dayOfWeek>7</u:dayOfWeek>\r\n<u:isDaylightSavingTime>yes</u:isDaylightSavingTime>\r\n"
                      "<u:isLeapYear>yes</u:isLeapYear>\r\n"
            << "Sonntag, 03.02.2025, 09:05:07 Uhr, Sommerzeit, Schaltjahr = ja";
        // A flag that is neither yes nor no is shown as it was read. The single question mark
        // comes out with the opening bracket of the end tag behind it, so two characters are taken
        // even when the value is shorter.
        QTest::newRow("no weekday, odd values shown unchanged")
            << date + "<u:isDaylightSavingTime>xx</u:isDaylightSavingTime>\r\n<u:isLeapYear>?</u:isLeapYear>\r\n"
            << "-, 03.02.2025, 09:05:07 Uhr, xx, ?<";
        // A weekday without a name is shown as its number, whereas a field that is absent from the
        // reply is shown as a dash.
        QTest::newRow("weekday 0") << "<u:dayOfWeek>0</u:dayOfWeek>" << "0, -, - Uhr, -, -";
    }
    void dateTime()
    {
        QFETCH(QString, reply);
        QFETCH(QString, summary);
        QCOMPARE(dateTimeSummary(platform::toAnsi(reply)), summary);
    }

    // Pins the request byte for byte, line ends included. The window test compares what was sent
    // with getDateTimeBody() itself, so a change in the wording would show up here and not there.
    void getDateTimeBodyIsTheFrameWithEmptyDateAndTime()
    {
        QCOMPARE(getDateTimeBody(),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                            "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
                            "<s:Body>\r\n"
                            "<u:getDateTime xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\" >\r\n"
                            "<u:date format=\"day.month.year\"></u:date>\r\n"
                            "<u:time format=\"hour:minute:second\"></u:time>\r\n"
                            "<u:dayOfWeek>0</u:dayOfWeek>\r\n"
                            "<u:isDaylightSavingTime>no</u:isDaylightSavingTime>\r\n"
                            "<u:isLeapYear>no</u:isLeapYear>\r\n"
                            "</u:getDateTime>\r\n"
                            "</s:Body>\r\n"
                            "</s:Envelope>\r\n"));
    }

    // ---- The window ---------------------------------------------------------

    void opensInTheShortForm()
    {
        // Replaces the simulator's address with a fixed one, so that the interface field has a
        // known text. Nothing in this test needs a reply.
        data->MasterAddress = QStringLiteral("teravin.local");
        data->MasterPort = 80;
        Infofenster window(*data);
        QCOMPARE(window.windowTitle(), QStringLiteral("Info"));
        QCOMPARE(window.heightTwips(), Infofenster::ShortHeight);
        // The hash is taken from the factory, so the expected text fits whatever commit the test
        // was built from.
        QCOMPARE(text(window, "Text5"), QStringLiteral("<<TERAVIN Setup Rondell 14.001>> (") +
                                            GetFactory().AppVersion().CommitHash() + QStringLiteral(")"));
        QCOMPARE(text(window, "Text4"), QStringLiteral("teravin.local : 80"));
        QCOMPARE(text(window, "Text7"), QStringLiteral("14.001"));
        QCOMPARE(text(window, "Text2"), QStringLiteral("---"));

        // The interface field hides its text and shows it again.
        window.Text4_Click();
        QCOMPARE(text(window, "Text4"), QStringLiteral("----"));
        window.Text4_Click();
        QCOMPARE(text(window, "Text4"), QStringLiteral("teravin.local : 80"));

        // The logo switches between the two forms.
        window.Image2_Click();
        QCOMPARE(window.heightTwips(), Infofenster::FullHeight);
        // Switching to the full form puts this line into the protocol.
        QCOMPARE(protocol(window), QStringLiteral("Infofenster ..."));
        window.Image2_Click();
        QCOMPARE(window.heightTwips(), Infofenster::ShortHeight);
        // A height that is neither the short nor the full one is left alone by the logo, and the
        // protocol stays as it was.
        window.setHeightTwips(6000);
        window.Image2_Click();
        QCOMPARE(window.heightTwips(), 6000);
        QCOMPARE(protocol(window), QStringLiteral("Infofenster ..."));
    }

    void versionAndInformationFromTheMaster()
    {
        sim->setFirmware("TERAVIN-Master/1.10.0.5");
        sim->setDateTime("03.02.2025", "09:05:07", 1, false, false);
        // Added in the same order as in the reader's first row, with the subfolder file in front,
        // so the window has to pick setup.XML out of a real list reply.
        sim->addDescriptorFile(QStringLiteral("alt\\old.xml"), "<x/>");
        sim->addDescriptorFile(QStringLiteral("setup.XML"), "<x/>");
        sim->addDescriptorFile(QStringLiteral("control.xml"), "<x/>");
        Infofenster window(*data);
        // The window has to be shown: a child of a hidden window reports itself as not visible,
        // and the check on the connection notice at the end would then pass whatever the notice
        // did.
        window.show();
        window.Command5_Click();

        QCOMPARE(text(window, "Text6"), QStringLiteral("setup.XML"));
        QCOMPARE(text(window, "Text3"), QStringLiteral("Montag, 03.02.2025, 09:05:07 Uhr, Winterzeit, "
                                                       "Schaltjahr = nein"));
        // The whole answer is to be seen, not cut off at the field's edge.
        const auto *dateField = child<QLineEdit>(window, "Text3");
        // Leaves eight pixels for the frame and margins of the field.
        QVERIFY(dateField->fontMetrics().horizontalAdvance(dateField->text()) < dateField->width() - 8);
        QCOMPARE(text(window, "Text2"), QStringLiteral("TERAVIN-Master/1.10.0.5     "));
        QCOMPARE(prompts->shown().size(), 0);

        const QList<SimMaster::Request> requests = sim->requests();
        // Two requests fill all three fields, so the firmware text costs no request of its own.
        // The order counts as well: the list is fetched first and the clock is asked after it.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].method, QByteArray("GET"));
        QCOMPARE(requests[0].path, QByteArray("/maintenance/setup/descriptors?action=list"));
        QCOMPARE(requests[1].soapAction(), QByteArray("getDateTime"));
        QCOMPARE(requests[1].body, getDateTimeBody());
        // The project keeps the name of the last SOAP action, here that of the second request.
        QCOMPARE(data->SoapActionName, QStringLiteral("getDateTime"));

        // The protocol holds the body and the reply, each with two line breaks.
        const QString log = protocol(window);
        QVERIFY(log.startsWith(QStringLiteral("<?xml version")));
        // Three line breaks in a row: the first is the one that ends the body itself, the other
        // two are added by the window.
        QVERIFY(log.contains(QStringLiteral("</s:Envelope>\n\n\nHTTP/1.1 200 OK")));
        QVERIFY(log.endsWith(QStringLiteral("</s:Envelope>\n\n\n")));

        // Both buttons must be usable again and the notice gone once the answers are in.
        QVERIFY(child<QPushButton>(window, "Command2")->isEnabled());
        QVERIFY(child<QPushButton>(window, "Command5")->isEnabled());
        QVERIFY(!child<QLabel>(window, "TextVerbind")->isVisible());
    }

    void connectionNoticeNamesTheHostTheRoadUses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("expected");
        QTest::newRow("resolved address") << "teravin.local" << "10.0.0.2" << "Verbindet mit 10.0.0.2:5001 ...";
        // Before an address check the resolved address is empty; the road
        // then connects to the address as typed.
        QTest::newRow("nothing resolved yet") << "10.0.0.3" << "" << "Verbindet mit 10.0.0.3:5001 ...";
    }

    // Works on a plain widget, as the notice needs only a parent and the project's address fields.
    // If a resolved address exists it wins over the typed one, and the port is put behind either.
    void connectionNoticeNamesTheHostTheRoadUses()
    {
        QFETCH(QString, address);
        QFETCH(QString, ip);
        QFETCH(QString, expected);
        data->MasterAddress = address;
        data->MasterIp = ip;
        data->MasterPort = 5001;
        QWidget window;
        QLabel *notice = master::ui::makeConnectionNotice(&window);
        master::ui::showConnectionNotice(notice, *data, QPoint(10, 10));
        QCOMPARE(notice->text(), expected);
    }

    void clockRuledByTheWeatherStation()
    {
        // With the clock locked the date request brings one message instead of a date, and the
        // field keeps the dashes it had when the window opened.
        sim->setClockLockedByWeatherStation(true);
        Infofenster window(*data);
        prompts->queueAnswer(MsgAnswer::Ok);
        window.Command5_Click();
        QCOMPARE(prompts->shown().size(), 1);
        QVERIFY(prompts->shown().first().text.startsWith(
            QStringLiteral("Im Master ist noch eine Wetterstation aktiv, deshalb kann Zeit und Datum nicht geändert "
                           "werden.")));
        QCOMPARE(text(window, "Text3"), QStringLiteral("---"));
    }

    void unreachableMasterEndsQuietlyAfterTheTcpMessage()
    {
        // The connection is refused at the first request, the file list. That ends the whole run,
        // so both fields keep their dashes.
        sim->setFailure(SimMaster::Failure::Refuse);
        Infofenster window(*data);
        prompts->queueAnswer(MsgAnswer::Ok);  // the road's own "Fehler" box
        window.Command5_Click();
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Fehler"));
        QCOMPARE(text(window, "Text6"), QStringLiteral("---"));
        QCOMPARE(text(window, "Text3"), QStringLiteral("---"));
        QVERIFY(protocol(window).isEmpty());  // the date and time were not asked
    }

    void refusedLogin()
    {
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        // Each request draws a 401, even the one sent after the login. The first leads to the
        // login dialog, the second to the message about the wrong password, and then the window
        // gives up. One login is queued, so a second dialog would find none.
        sim->setFailure(SimMaster::Failure::Always401);
        login->queueLogin(QStringLiteral("admin"), QStringLiteral("falsch"));
        prompts->queueAnswer(MsgAnswer::Ok);
        Infofenster window(*data);
        window.Command5_Click();
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().text, QStringLiteral("Benutzername oder Passwort ist falsch"));
        QCOMPARE(sim->requestCount(), 2);  // the list and its one repeat, no date and time
    }

    void deviceStateReplacesTheText()
    {
        Infofenster window(*data);
        // The full form first writes its own line into the protocol. That the text then begins
        // with the status line proves that the reply replaces the old text and is not added to it.
        window.Image2_Click();
        window.Command1_Click();
        const QString log = protocol(window);
        QVERIFY(log.startsWith(QStringLiteral("HTTP/1.1 200 OK")));
        QVERIFY(log.contains(QStringLiteral("<u:deviceStateList>")));
        QVERIFY(log.endsWith(QStringLiteral("\n\n")));
        QCOMPARE(sim->requests().last().body, deviceStateListBody());
        // This button empties the protocol.
        window.Command6_Click();
        QVERIFY(protocol(window).isEmpty());
    }

    // A reply cut at the size limit: the text box gets only its first
    // 64 KiB, and its "401" asks for no login.
    void deviceStateShowsOnlyTheStartOfAFailedReply()
    {
        // Reads the current timings and changes only the reply limit, so the other values stay as
        // they are for this test.
        master::LinkTimings timings = master::linkTimings();
        timings.maxReplyBytes = 200000;
        master::setLinkTimings(timings);
        const QByteArray head = "HTTP/1.1 401 Unauthorized\r\nCONNECTION: close\r\n\r\n";
        // The body is longer than the limit of 200000 bytes, so reading is cut off and the road
        // counts the reply as failed.
        sim->setRawReply(head + QByteArray(300000, 'x'));
        prompts->queueAnswer(MsgAnswer::Ok);  // the road's TCP message
        Infofenster window(*data);
        window.Image2_Click();
        window.Command1_Click();
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().text, test::TooLargeText);
        // No login was queued either: the status line of a reply that failed must not open the
        // dialog.
        QCOMPARE(login->asked(), 0);
        const QString log = protocol(window);
        QVERIFY(log.startsWith(QStringLiteral("HTTP/1.1 401 Unauthorized")));
        // CR LF may show as one line break; never more than the start.
        const qsizetype shownX = log.count(QLatin1Char('x'));
        // The head has 48 bytes and no small x, so counting that letter measures how much of the
        // body is shown: 65536 - 48 = 65488. The notice below then names the remaining 200000 -
        // 65536 = 134464 bytes.
        QCOMPARE(shownX, master::ShownReplyBytes - head.size());
        QVERIFY(log.contains(QStringLiteral("(Rest der Antwort ausgelassen: %1 Bytes)")
                                 .arg(200000 - master::ShownReplyBytes)));
    }

    void restart_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MsgAnswer::Yes);
        QTest::newRow("no") << int(MsgAnswer::No);
        QTest::newRow("cancel") << int(MsgAnswer::Cancel);
    }
    void restart()
    {
        QFETCH(int, answer);
        // Only Yes restarts the Master. No and Cancel must have the same effect, which is none.
        const bool yes = answer == int(MsgAnswer::Yes);
        // A Master with newer firmware: the road asks before each request.
        sim->setFirmware("TERAVIN-Master/1.11.0.0");
        data->MasterUser = QStringLiteral("admin");
        data->MasterPassword = QStringLiteral("geheim");
        // Together with the newer firmware this state makes the road ask its firmware question,
        // once before the device state and once more before the reset.
        data->MasterVersionState = 1;
        Infofenster window(*data);
        // The answers are used up in this order: firmware, restart, firmware. The last one is
        // queued only for Yes, since otherwise no reset is sent and the leftover answer would fail
        // in cleanup.
        prompts->queueAnswer(MsgAnswer::Yes);  // firmware question, device state
        prompts->queueAnswer(MsgAnswer(answer));
        if (yes)
            prompts->queueAnswer(MsgAnswer::Yes);  // firmware question, reset
        window.Command3_Click();

        QCOMPARE(prompts->shown().size(), yes ? 3 : 2);
        // The restart question is the second prompt, because the firmware question for the device
        // state comes before it.
        const auto &question = prompts->shown().at(1);
        QCOMPARE(question.text, QStringLiteral("Wollen Sie wirklich den TERAVIN Master neu starten?"));
        QCOMPARE(question.title, QStringLiteral("Löschen"));
        QCOMPARE(question.buttons, platform::MsgButtons::YesNoCancel);
        QCOMPARE(question.icon, platform::MsgIcon::Question);
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(sim->resetCount(), yes ? 1 : 0);
        QCOMPARE(countdowns, yes ? 1 : 0);
        // User, password and version state are forgotten only when the restart was carried out.
        // After No or Cancel they must stay, or the installer would have to log in again for
        // nothing.
        QCOMPARE(data->MasterUser.isEmpty(), yes);
        QCOMPARE(data->MasterPassword.isEmpty(), yes);
        QCOMPARE(data->MasterVersionState, std::int16_t(yes ? 0 : 1));
        if (yes) {
            // The counter has to be set before the countdown window opens, as the window takes its
            // start value from the project. The callback from init caught it at that point.
            QCOMPARE(counterAtCountdown, std::int16_t(270));
            QCOMPARE(prompts->beeps(), 1);
            QVERIFY(protocol(window).endsWith(
                QStringLiteral("\n\nNeustart wird ausgeführt, bitte warten ...\n\nNeustart fertig")));
        }
    }

    void restartStopsWhenTheDeviceStateFailed()
    {
        // The device state is fetched before the restart question, and its failure ends the whole
        // action: no question, no reset, no countdown. Login and version state stay as they were.
        sim->setFailure(SimMaster::Failure::Refuse);
        data->MasterUser = QStringLiteral("admin");
        data->MasterVersionState = 2;
        Infofenster window(*data);
        prompts->queueAnswer(MsgAnswer::Yes);  // the firmware question
        prompts->queueAnswer(MsgAnswer::Ok);   // the road's TCP message; no restart question follows
        window.Command3_Click();
        QCOMPARE(prompts->shown().size(), 2);
        QCOMPARE(prompts->shown().last().title, QStringLiteral("Fehler"));
        QCOMPARE(sim->resetCount(), 0);
        QCOMPARE(countdowns, 0);
        QCOMPARE(data->MasterUser, QStringLiteral("admin"));
        QCOMPARE(data->MasterVersionState, std::int16_t(2));
    }

    void restartThatTheMasterRefusesKeepsTheLogin()
    {
        // The device state is answered; the reset itself draws an error status.
        sim->setRequestObserver([this](const SimMaster::Request &request) {
            if (request.soapAction() == "getDeviceStateList")
                sim->setRawReply("HTTP/1.1 500 Internal Server Error\r\nCONTENT-LENGTH: 0\r\n\r\n");
        });
        data->MasterUser = QStringLiteral("admin");
        Infofenster window(*data);
        // The version state is not touched here, so the firmware question stays away and this one
        // answer belongs to the restart question.
        prompts->queueAnswer(MsgAnswer::Yes);
        window.Command3_Click();
        // Shows that the reset really was sent. The missing countdown and the kept login thus
        // follow from the Master's error status and not from a request that was held back.
        QCOMPARE(sim->requests().last().soapAction(), QByteArray("forceReset"));
        QCOMPARE(countdowns, 0);
        QCOMPARE(data->MasterUser, QStringLiteral("admin"));
        QVERIFY(protocol(window).endsWith(QStringLiteral("\n\nNeustart nicht ausgeführt")));
    }
};

// Widgets need a full QApplication, which the main without a GUI would not create.
QTEST_MAIN(TstInfofenster)
#include "tst_infofenster.moc"
