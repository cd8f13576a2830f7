// The audio devices: the getIdentity scan into the scan table, the scan
// list, linking to and unlinking from the 32 audio slots, and the window
// driven headless against the simulated Master.

#include "core/projectdata.h"
#include "core/ui/windowcommands.h"
#include "master/audiodevices.h"
#include "master/ui/audiodevices.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::master;
using qov::master::ui::UPnP_Fenster;
using platform::MsgAnswer;
using test::SimMaster;

namespace {

// Runs the audio device code against a simulated Master, with message boxes and logins answered
// from queues filled beforehand. Some tests hand raw reply bytes straight to the reader, some scan
// over the simulated link, and some call the window's click handlers. Data runs one way: a scan
// fills the rows of the scan table, linking copies one row into a slot of the project, and
// unlinking empties that slot's attributes, so link tests scan first. An answer has to be queued
// before the call that shows its box; the texts are compared afterwards, and an answer left over
// fails the test during cleanup.
const QString kDashes = QString(49, QLatin1Char('-'));

// A reply's bytes as the Master lays them out, with the given devices'
// elements: the scan reads the reply as the road received it.
QByteArray reply(const QByteArray &devices)
{
    // The devices go in unchanged, so a test controls each byte between the response's opening
    // line and its closing tag, including the line breaks and blanks that the reader counts.
    return QByteArrayLiteral("HTTP/1.1 200 OK\r\n\r\n<s:Body>\r\n<u:getIdentityResponse>\r\n") + devices +
           QByteArrayLiteral("</u:getIdentityResponse>\r\n</s:Body>\r\n");
}

}  // namespace

// Qt Test runs the private slots as tests, with init and cleanup around each test and each data
// row, so nothing carries over through the members. The helpers are not slots and are therefore
// not run as tests themselves.
class TstAudioDevices : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::ScriptedLogin> login;
    // Stays in force from init to cleanup; failedScanEmptiesTheTable lays a second one with its
    // own wait over it.
    std::unique_ptr<test::FastMasterLink> fast;

    // Looks the control up by object name and type through the whole window. A control of the
    // right name but another type counts as missing too. qFatal ends the program, so callers may
    // use the result without checking for null.
    template <typename T>
    static T *child(QWidget &window, const QString &name)
    {
        T *found = window.findChild<T *>(name);
        if (!found)
            qFatal("control %s missing", qPrintable(name));
        return found;
    }

    // Gives the texts in the order the boxes appeared. Comparing with a list of one text therefore
    // also proves that no second box came up; a test that checks several steps calls
    // prompts->clear() in between.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto &box : prompts->shown())
            texts.append(box.text);
        return texts;
    }

    // Three players, the second without uuid; the third reports nothing it
    // can do.
    void addThreePlayers()
    {
        // The order counts: the devices land in scan rows 0, 1 and 2 as they are added, and the
        // tests address them by these numbers.
        for (const SimMaster::AudioDevice &device : SimMaster::threeAudioPlayers())
            sim->addAudioDevice(device);
    }

    // A failing QCOMPARE leaves only this helper; the calling test is marked as failed but runs
    // on.
    void scanned()
    {
        addThreePlayers();
        QCOMPARE(scanUpnpDevices(*data), ScanOutcome::Read);
    }

private slots:
    void init()
    {
        sim = std::make_unique<SimMaster>();
        // If the simulated Master does not start, QVERIFY leaves init here and Qt Test does not
        // run the test, so the members below are never used while null.
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        test::pointAtSimMaster(*data, *sim);
        // Each slot starts with step 5, so the 3 and the 7 that the link tests pass can be told
        // from a value that was left alone.
        for (int i = 0; i < model::AudioSlots; ++i)
            data->array_UpnpVolumeStep[i] = QStringLiteral("5");
        prompts = std::make_unique<test::ScriptedPrompts>();
        login = std::make_unique<test::ScriptedLogin>();
        fast = std::make_unique<test::FastMasterLink>();
    }

    void cleanup()
    {
        // A queued answer that was not used means that an expected box or login never appeared.
        // The checks come first because they read the objects that are dropped below.
        QCOMPARE(prompts->pendingAnswers(), 0);
        QCOMPARE(login->pending(), 0);
        sim.reset();
        login.reset();
        prompts.reset();
        data.reset();
        fast.reset();
    }

    // ---- The scan -----------------------------------------------------------

    void identityBody()
    {
        // Pins the request byte for byte, with CR LF also after the last closing tag. The scan
        // test compares what was sent with getIdentityBody() itself, so a changed wording would
        // show up only here.
        QCOMPARE(getIdentityBody(),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                            "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n"
                            "<s:Body>\r\n"
                            "<u:getIdentity xmlns:u=\"urn:teravin-lan:service:qovnetRemote:1\">\r\n"
                            "<u:moduleList>\r\n"
                            "<u:upnpDevice host=\"all\" urn=\"all\" uuid=\"all\" />\r\n"
                            "</u:moduleList>\r\n"
                            "</u:getIdentity>\r\n"
                            "</s:Body>\r\n"
                            "</s:Envelope>\r\n"));
    }

    // Row 7 gets a stale host before the scan, and the loop at the end, which starts at row 3, has
    // to find it empty again.
    void scanOfThreeDevicesFillsThreeRows()
    {
        // An earlier scan's rows must not survive.
        data->array_UpnpScanHost[7] = QStringLiteral("old");
        scanned();
        // Taking the first request shows that the scan opens with getIdentity and sends nothing
        // before it.
        QCOMPARE(sim->requests().first().soapAction(), QByteArray("getIdentity"));
        QCOMPARE(sim->requests().first().body, getIdentityBody());
        QCOMPARE(data->SoapActionName, QStringLiteral("getIdentity"));

        QCOMPARE(data->array_UpnpScanHost[0], QStringLiteral("192.168.1.50:1400"));
        QCOMPARE(data->array_UpnpScanUrn[0], QStringLiteral("urn:schemas-upnp-org:device:MediaRenderer:1"));
        QCOMPARE(data->array_UpnpScanUuid[0], QStringLiteral("uuid:kitchen-1"));
        QCOMPARE(data->array_UpnpScanFriendlyName[0], QStringLiteral("Kueche"));
        QCOMPARE(data->array_UpnpScanManufacturer[0], QStringLiteral("Klangwerk"));
        QCOMPARE(data->array_UpnpScanManufacturerURL[0], QString());
        QCOMPARE(data->array_UpnpScanModelName[0], QStringLiteral("KW-1"));
        QCOMPARE(data->array_UpnpScanHasPlay[0], QStringLiteral("true"));
        QCOMPARE(data->array_UpnpScanHasVolumeUp[0], QStringLiteral("true"));
        QCOMPARE(data->array_UpnpScanHasVolumeDown[0], QStringLiteral("false"));
        QCOMPARE(data->array_UpnpScanHasVolume[0], QString());
        QCOMPARE(data->array_UpnpScanUsableServices[0], QStringLiteral("true"));

        QCOMPARE(data->array_UpnpScanHost[1], QStringLiteral("192.168.1.51:1400"));
        // A device without uuid still takes its row, so the garage device keeps number 2. Such a
        // device can be listed but not linked, as linkRefusals shows.
        QCOMPARE(data->array_UpnpScanUuid[1], QString());
        QCOMPARE(data->array_UpnpScanFriendlyName[1], QStringLiteral("Bad"));
        QCOMPARE(data->array_UpnpScanUsableServices[1], QStringLiteral("true"));

        QCOMPARE(data->array_UpnpScanUuid[2], QStringLiteral("uuid:garage-3"));
        QCOMPARE(data->array_UpnpScanHasPlay[2], QStringLiteral("false"));
        QCOMPARE(data->array_UpnpScanUsableServices[2], QStringLiteral("false"));

        // Rows past the last device are empty in each scan column but one: the usable services
        // column holds the text "false" there. The columns come as pointers into the project data,
        // so comparing addresses picks out that one.
        for (int row = 3; row < model::AudioSlots; ++row) {
            for (auto *column : data->upnpScanColumns()) {
                if (column == &data->array_UpnpScanUsableServices)
                    QCOMPARE((*column)[row], QStringLiteral("false"));
                else
                    QVERIFY2((*column)[row].isEmpty(), column->name());
            }
        }
    }

    // The longer name stands before the shorter one on purpose: manufacturerURL before
    // manufacturer, modelNameExtra before modelName, hasPlayToggle before hasPlay. A search for
    // the mere beginning of a name would read "wrong" as the model name and "true" for hasPlay.
    // The device's own attributes come in the order uuid, urn, host, so the reader may not rely on
    // their order either.
    void namesAreMatchedWhole()
    {
        const QByteArray device = QByteArrayLiteral(
            "  <u:upnpDevice uuid=\"u-1\" urn=\"urn:x\" host=\"h\">\r\n"
            "    <u:manufacturerURL>http://maker.example</u:manufacturerURL>\r\n"
            "    <u:manufacturer>Maker</u:manufacturer>\r\n"
            "    <u:modelNameExtra>wrong</u:modelNameExtra>\r\n"
            "    <u:modelName>Model</u:modelName>\r\n"
            "    <u:usableServices hasFavoriteNext=\"true\" hasPlayToggle=\"true\" hasMuteToggle=\"false\" "
            "hasVolumeUp=\"true\" hasFavorite=\"false\" hasPlay=\"false\" hasVolume=\"true\" />\r\n"
            "  </u:upnpDevice>\r\n");
        readIdentityReply(*data, reply(device));
        QCOMPARE(data->array_UpnpScanManufacturer[0], QStringLiteral("Maker"));
        QCOMPARE(data->array_UpnpScanManufacturerURL[0], QStringLiteral("http://maker.example"));
        QCOMPARE(data->array_UpnpScanModelName[0], QStringLiteral("Model"));
        QCOMPARE(data->array_UpnpScanHasFavorite[0], QStringLiteral("false"));
        QCOMPARE(data->array_UpnpScanHasFavoriteNext[0], QStringLiteral("true"));
        QCOMPARE(data->array_UpnpScanHasPlay[0], QStringLiteral("false"));
        QCOMPARE(data->array_UpnpScanHasPlayToggle[0], QStringLiteral("true"));
        // Only hasMuteToggle is in the reply. An attribute that is not reported stays empty, which
        // differs from a reported "false".
        QCOMPARE(data->array_UpnpScanHasMute[0], QString());
        QCOMPARE(data->array_UpnpScanHasVolume[0], QStringLiteral("true"));
        QCOMPARE(data->array_UpnpScanHasVolumeUp[0], QStringLiteral("true"));
        QCOMPARE(data->array_UpnpScanUuid[0], QStringLiteral("u-1"));
        QCOMPARE(data->array_UpnpScanHost[0], QStringLiteral("h"));
    }

    // Control characters vanish without a blank in their place, in attributes and in element texts
    // alike: "Wohn", 0x07, "zimmer", CR LF, "Oben" becomes "WohnzimmerOben". Tab, escape and 0x7f
    // go the same way.
    void controlCharactersAreRemoved()
    {
        // The modelURL literal is split after \x7f because a hex escape takes in all hex digits
        // that follow; written in one piece, the "a" would become part of the escape.
        const QByteArray device = QByteArrayLiteral(
            "  <u:upnpDevice host=\"h\" uuid=\"u\x01-2\">\r\n"
            "    <u:friendlyName>Wohn\x07zimmer\r\nOben</u:friendlyName>\r\n"
            "    <u:manufacturer>Ma\tker\x1b</u:manufacturer>\r\n"
            "    <u:modelURL>http://x.example/\x7f" "a</u:modelURL>\r\n"
            "    <u:usableServices hasPlay=\"true\" />\r\n"
            "  </u:upnpDevice>\r\n");
        readIdentityReply(*data, reply(device));
        QCOMPARE(data->array_UpnpScanFriendlyName[0], QStringLiteral("WohnzimmerOben"));
        QCOMPARE(data->array_UpnpScanManufacturer[0], QStringLiteral("Maker"));
        QCOMPARE(data->array_UpnpScanModelURL[0], QStringLiteral("http://x.example/a"));
        QCOMPARE(data->array_UpnpScanUuid[0], QStringLiteral("u-2"));
    }

    // The quote on the next line does not close the value, so the uuid is empty rather than
    // "broken". The fault stays with this one value: the host before it and the services after it
    // are still read.
    void valueWithoutItsClosingQuoteIsEmpty()
    {
        const QByteArray device = QByteArrayLiteral("  <u:upnpDevice host=\"h\" uuid=\"broken\r\n\">\r\n"
                                              "    <u:usableServices hasPlay=\"true\" />\r\n"
                                              "  </u:upnpDevice>\r\n");
        readIdentityReply(*data, reply(device));
        QCOMPARE(data->array_UpnpScanHost[0], QStringLiteral("h"));
        QCOMPARE(data->array_UpnpScanUuid[0], QString());
        QCOMPARE(data->array_UpnpScanHasPlay[0], QStringLiteral("true"));
    }

    // The gaps count CR and LF as one character each: 2 + 6 = 8, 2 + 5 = 7 and 2 + 4 = 6. After
    // seven skipped characters the first gap leaves one blank and the second leaves the reader
    // right at the next "<". With the third the skip also eats that "<", so the second device is
    // not recognised.
    void sevenCharactersAreSkippedAfterEachDevice_data()
    {
        QTest::addColumn<QByteArray>("gap");
        QTest::addColumn<QString>("secondHost");
        QTest::newRow("line break and indentation") << QByteArray("\r\n      ") << "h2";
        QTest::newRow("exactly seven characters") << QByteArray("\r\n     ") << "h2";
        QTest::newRow("six characters cut into the next device") << QByteArray("\r\n    ") << "";
    }
    void sevenCharactersAreSkippedAfterEachDevice()
    {
        QFETCH(QByteArray, gap);
        QFETCH(QString, secondHost);
        // The first device ends without a line break of its own, so the gap under test is all that
        // stands between the two devices.
        const QByteArray devices = QByteArrayLiteral("<u:upnpDevice host=\"h1\" uuid=\"a\">\r\n</u:upnpDevice>") +
                                   gap + QByteArrayLiteral("<u:upnpDevice host=\"h2\" uuid=\"b\">\r\n</u:upnpDevice>\r\n");
        readIdentityReply(*data, reply(devices));
        QCOMPARE(data->array_UpnpScanHost[0], QStringLiteral("h1"));
        // QString compares null and empty as equal, so the row's "" matches an untouched host.
        QCOMPARE(data->array_UpnpScanHost[1], secondHost);
    }

    void refusedScanKeepsTheTable_data()
    {
        QTest::addColumn<bool>("firmware");
        QTest::newRow("login refused") << false;
        QTest::newRow("firmware refused") << true;
    }
    // A refusal leaves the scan table as it was. That sets it apart from a scan with no answer or
    // a broken one, which empties the table and still reports Read.
    void refusedScanKeepsTheTable()
    {
        QFETCH(bool, firmware);
        data->array_UpnpScanHost[0] = QStringLiteral("earlier");
        sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
        if (firmware) {
            // Here the login is right and the firmware question is answered with No, so the
            // outcome is Incompatible and not LoginRefused.
            sim->setFirmware("TERAVIN-Master/2.0.0.0");
            login->queueLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
            prompts->queueAnswer(MsgAnswer::No);
            QCOMPARE(scanUpnpDevices(*data), ScanOutcome::Incompatible);
        } else {
            // One login is queued and one message answered. A second login request would find the
            // queue empty, and cleanup checks that the first was really used.
            sim->setFailure(SimMaster::Failure::Always401);
            login->queueLogin(QStringLiteral("admin"), QStringLiteral("falsch"));
            prompts->queueAnswer(MsgAnswer::Ok);
            QCOMPARE(scanUpnpDevices(*data), ScanOutcome::LoginRefused);
            QCOMPARE(prompts->shown().last().text, QStringLiteral("Benutzername oder Passwort ist falsch"));
        }
        QCOMPARE(data->array_UpnpScanHost[0], QStringLiteral("earlier"));
    }

    // The outcome is Read although nothing was received, so a caller learns of the failure from
    // the message and the empty table, not from the return value.
    void unansweredScanEmptiesTheTable()
    {
        data->array_UpnpScanHost[0] = QStringLiteral("earlier");
        sim->setFailure(SimMaster::Failure::Refuse);
        prompts->queueAnswer(MsgAnswer::Ok);  // the road's TCP message
        QCOMPARE(scanUpnpDevices(*data), ScanOutcome::Read);
        QCOMPARE(data->array_UpnpScanHost[0], QString());
    }

    // After a TCP failure nothing of the reply is read, not even the devices
    // that came before it broke off, and no login is asked for a "401"
    // that was cut short.
    void failedScanEmptiesTheTable_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("stall after the first devices") << "stall" << test::NoDataText;
        QTest::newRow("cut at the size limit") << "too large" << test::TooLargeText;
        QTest::newRow("stall during a 401") << "stall 401" << test::NoDataText;
    }
    // Each row starts with an earlier host in the table and a reply that breaks off, and ends with
    // one message and an empty table.
    void failedScanEmptiesTheTable()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        // The large reply needs time to arrive, so that the size limit ends it and not the silence
        // timeout. The stalled replies wait for exactly that timeout, which is kept short here.
        // The object has to live until the scan is over.
        const test::FastMasterLink silence(failure == QLatin1String("too large") ? test::GenerousWaitMs
                                                                                  : test::SilenceWaitMs);
        data->array_UpnpScanHost[0] = QStringLiteral("earlier");
        addThreePlayers();
        if (failure == QLatin1String("too large")) {
            // The current timings are copied and only the size limit is changed, so the wait
            // chosen above stays in force. The reply carries 200000 blanks against a limit of
            // 100000 bytes; its one complete device lies well before the limit and must still not
            // reach the table.
            master::LinkTimings timings = master::linkTimings();
            timings.maxReplyBytes = 100000;
            master::setLinkTimings(timings);
            QByteArray reply = "HTTP/1.1 200 OK\r\n\r\n<u:getIdentityResponse>\r\n      <u:upnpDevice host=\"h1\" "
                               "urn=\"u1\" uuid=\"uuid:1\">\r\n      </u:upnpDevice>\r\n";
            sim->setRawReply(reply + QByteArray(200000, ' '));
        } else {
            // With a login set, the simulated Master answers the scan with a 401, which then
            // stalls like the other reply.
            if (failure == QLatin1String("stall 401"))
                sim->setLogin(QStringLiteral("admin"), QStringLiteral("geheim"));
            sim->setFailure(SimMaster::Failure::StallMidReply);
        }
        prompts->queueAnswer(MsgAnswer::Ok);  // the road's TCP message

        QCOMPARE(scanUpnpDevices(*data), ScanOutcome::Read);
        QCOMPARE(shownTexts(), QStringList{message});
        // The cut 401 must not open the login; no login is queued, so one would have nothing to
        // answer it.
        QCOMPARE(login->asked(), 0);
        // Checks the whole table, because a half-read reply could have filled any of the first
        // rows.
        for (int i = 0; i < model::AudioSlots; ++i) {
            QCOMPARE(data->array_UpnpScanHost[i], QString());
            QCOMPARE(data->array_UpnpScanUuid[i], QString());
        }
    }

    // ---- The scan list and the slot details ---------------------------------

    void scanListEntry()
    {
        scanned();
        // Labels are padded to 20 columns: "friendlyName" has 12 characters and gets 8 blanks
        // before its value. An empty value leaves the padded label alone on its line.
        auto line = [](const char *label, const QString &value) {
            return QString::fromLatin1(label).leftJustified(20, QLatin1Char(' ')) + value + QStringLiteral("\r\n");
        };
        // The whole entry is compared, so the order of the lines counts as well, with
        // hasVolumeDown before hasVolumeUp. Empty descriptive fields such as modelNumber keep
        // their line, while hasVolume, also empty in this row, has none.
        const QString expected =
            QStringLiteral("\r\n") + kDashes + QStringLiteral("\r\nUPnP-Gerätenummer im Netzwerk: [0]\r\n") +
            kDashes + QStringLiteral("\r\n") + line("upnpDeviceHost", QStringLiteral("192.168.1.50:1400")) +
            line("upnpDeviceUrn", QStringLiteral("urn:schemas-upnp-org:device:MediaRenderer:1")) +
            line("upnpDeviceUuid", QStringLiteral("uuid:kitchen-1")) + line("friendlyName", QStringLiteral("Kueche")) +
            line("manufacturer", QStringLiteral("Klangwerk")) + line("manufacturerURL", QString()) +
            line("modelName", QStringLiteral("KW-1")) + line("modelNumber", QString()) +
            line("modelDescription", QString()) + line("modelURL", QString()) + line("serialNumber", QString()) +
            line("locationName", QString()) + line("iconURL", QString()) + line("hasPlay", QStringLiteral("true")) +
            line("hasVolumeDown", QStringLiteral("false")) + line("hasVolumeUp", QStringLiteral("true"));
        QCOMPARE(scannedDeviceText(*data, 0, true), expected);

        // The filter hides a device that can do nothing; an empty row is
        // never listed.
        QVERIFY(scannedDeviceText(*data, 2, true).isEmpty());
        // The number in brackets is the scan row, the same number that linkAudioDevice takes to
        // choose a device.
        QVERIFY(scannedDeviceText(*data, 2, false).contains(QStringLiteral("[2]")));
        QVERIFY(scannedDeviceText(*data, 3, false).isEmpty());
        // A device without host is never listed.
        data->array_UpnpScanHost[1].clear();
        QVERIFY(scannedDeviceText(*data, 1, false).isEmpty());
    }

    // ---- Linking ------------------------------------------------------------

    void linkRefusals_data()
    {
        // The outcome travels as an int, so the enum needs no registration as a meta type for the
        // test data.
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << int(LinkOutcome::Empty) << "Darf nicht leer sein";
        QTest::newRow("32") << "32" << int(LinkOutcome::OutOfRange) << "Die Eingabe muss zwischen 0 und 31 sein";
        QTest::newRow("-1") << "-1" << int(LinkOutcome::OutOfRange) << "Die Eingabe muss zwischen 0 und 31 sein";
        QTest::newRow("abc") << "abc" << int(LinkOutcome::NotANumber) << "Bitte Eingabe überprüfen";
        // 40000 lies above 32767, the largest signed 16-bit number, so it fails as a number before
        // the range is looked at. 32 and -1 do fit and are refused by the range from 0 to 31.
        QTest::newRow("beyond 16 bits") << "40000" << int(LinkOutcome::NotANumber) << "Bitte Eingabe überprüfen";
        QTest::newRow("device without uuid") << "1" << int(LinkOutcome::NoSuchDevice)
                                             << "Dieses Gerät ist nicht vorhanden oder hat keine UUID";
        // Row 5 is in range but was not filled by the scan; it gets the same outcome as the device
        // in row 1, which exists without uuid.
        QTest::newRow("no device") << "5" << int(LinkOutcome::NoSuchDevice)
                                   << "Dieses Gerät ist nicht vorhanden oder hat keine UUID";
    }
    // Each refusal shows one message, returns its own outcome and leaves the slot without uuid.
    void linkRefusals()
    {
        QFETCH(QString, number);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        scanned();
        data->array_UpnpName[4] = QStringLiteral("Flur");
        prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(int(linkAudioDevice(*data, 4, number, QStringLiteral("5"))), outcome);
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Information"));
        QVERIFY(data->array_UpnpUuid[4].isEmpty());
        QCOMPARE(data->ProjectModified, std::int16_t(1));  // marked even when refused
    }

    // Links scan row 0 to slot 5 and then tries the same device again. The two numbers differ, so
    // a mix-up of row and slot would show.
    void linkCopiesTheDeviceFieldByField()
    {
        scanned();
        data->array_UpnpName[5] = QStringLiteral("Kueche");
        QCOMPARE(linkAudioDevice(*data, 5, QStringLiteral("0"), QStringLiteral("3")), LinkOutcome::Linked);
        QCOMPARE(data->array_UpnpUuid[5], QStringLiteral("uuid:kitchen-1"));
        QCOMPARE(data->array_UpnpHost[5], QStringLiteral("192.168.1.50:1400"));
        QCOMPARE(data->array_UpnpFriendlyName[5], QStringLiteral("Kueche"));
        QCOMPARE(data->array_UpnpUsableServices[5], QStringLiteral("true"));
        QCOMPARE(data->array_UpnpHasPlay[5], QStringLiteral("true"));
        // The two tables order volume up and down differently.
        QCOMPARE(data->array_UpnpHasVolumeUp[5], QStringLiteral("true"));
        // Up is "true" and down is "false" in the scanned device, so copying the columns by
        // position instead of by name would swap them visibly.
        QCOMPARE(data->array_UpnpHasVolumeDown[5], QStringLiteral("false"));
        QCOMPARE(data->array_UpnpVolumeStep[5], QStringLiteral("3"));
        QVERIFY(isAudioSlotLinked(*data, 5));

        // The slot number is shown with an A and two digits, so slot 5 reads A05. The slot text
        // lists volume up before down, the reverse of the scan list.
        const QString details = slotDetailsText(*data, 5);
        QVERIFY(details.startsWith(QStringLiteral("\r\n") + kDashes +
                                   QStringLiteral("\r\nUPnP-Gerätenummer im Master: A05\r\n")));
        QVERIFY(details.endsWith(QStringLiteral("hasPlay             true\r\n"
                                                "hasVolumeUp         true\r\n"
                                                "hasVolumeDown       false\r\n")));

        // The same device again, to another slot or to its own.
        for (int slot : {7, 5}) {
            // Drops the box of the previous round, so that shownTexts holds just the one of this
            // attempt.
            prompts->clear();
            prompts->queueAnswer(MsgAnswer::Ok);
            QCOMPARE(linkAudioDevice(*data, slot, QStringLiteral("0"), QStringLiteral("5")),
                     LinkOutcome::AlreadyLinked);
            QCOMPARE(shownTexts(), QStringList{QStringLiteral(
                                       "Verknüpfung nicht möglich! Dieses Gerät ist schon verknüpft mit A05: Kueche")});
        }
        // The refused attempts passed step 5; slot 5 still has the 3 from its link, so a refusal
        // does not touch the volume step.
        QVERIFY(!isAudioSlotLinked(*data, 7));
        QCOMPARE(data->array_UpnpVolumeStep[5], QStringLiteral("3"));

        // A fraction goes to the nearest device number, a half to the even one.
        QCOMPARE(linkAudioDevice(*data, 8, QStringLiteral("2.5"), QStringLiteral("5")), LinkOutcome::Linked);
        // 2.5 becomes 2. Rounding the half up would give 3, an empty row, and the link would be
        // refused. The device in row 2 has no usable services and can be linked all the same.
        QCOMPARE(data->array_UpnpUuid[8], QStringLiteral("uuid:garage-3"));
    }

    void unlinkKeepsNameAndVolumeStep_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(MsgAnswer::Yes);
        QTest::newRow("no") << int(MsgAnswer::No);
        QTest::newRow("cancel") << int(MsgAnswer::Cancel);
    }
    // Only Yes unlinks. No and Cancel return false, keep the link and leave the project unmarked.
    void unlinkKeepsNameAndVolumeStep()
    {
        QFETCH(int, answer);
        scanned();
        data->array_UpnpName[2] = QStringLiteral("Garage");
        QCOMPARE(linkAudioDevice(*data, 2, QStringLiteral("2"), QStringLiteral("7")), LinkOutcome::Linked);
        // Linking has already marked the project as modified, so the mark is reset to see what
        // unlinking alone does.
        data->ProjectModified = 0;
        prompts->queueAnswer(MsgAnswer(answer));
        const bool yes = answer == int(MsgAnswer::Yes);
        QCOMPARE(unlinkAudioDevice(*data, 2), yes);
        const auto &question = prompts->shown().first();
        QCOMPARE(question.text, QStringLiteral("Wollen Sie die Verknüpfung wirklich löschen?"));
        QCOMPARE(question.title, QStringLiteral("Löschen"));
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(isAudioSlotLinked(*data, 2), !yes);
        QCOMPARE(data->ProjectModified, std::int16_t(yes ? 1 : 0));
        // The attribute columns hold what came from the device. Name and volume step are not among
        // them, which is why they can be checked after the unlink as well.
        if (yes) {
            for (auto *column : data->upnpSlotAttributeColumns())
                QVERIFY2((*column)[2].isEmpty(), column->name());
        }
        QCOMPARE(data->array_UpnpName[2], QStringLiteral("Garage"));
        QCOMPARE(data->array_UpnpVolumeStep[2], QStringLiteral("7"));
    }

    // ---- The window -----------------------------------------------------------

    void windowScansLinksAndUnlinks()
    {
        // The players are only known to the simulated Master here; the scan table stays empty
        // until the window's own scan button is handled.
        addThreePlayers();
        data->array_UpnpName[0] = QStringLiteral("Kueche");
        UPnP_Fenster window(*data);
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("UPnP-Konfiguration"));
        QCOMPARE(child<QLabel>(window, QStringLiteral("Label2_7"))->text(), QStringLiteral("A07"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Text2_0"))->text(), QStringLiteral("Kueche"));
        QVERIFY(child<QCheckBox>(window, QStringLiteral("Check1"))->isChecked());
        QCOMPARE(data->ProjectModified, std::int16_t(0));  // filling the names is no change

        auto *list = child<QPlainTextEdit>(window, QStringLiteral("Text1"));
        QVERIFY(list->toPlainText().isEmpty());
        // The handlers are called directly and return when their work is done, so the list can be
        // read at once.
        window.Command3_Click();
        const QString filtered = list->toPlainText();
        QVERIFY(filtered.contains(QStringLiteral("[0]")));
        QVERIFY(filtered.contains(QStringLiteral("[1]")));
        QVERIFY(!filtered.contains(QStringLiteral("[2]")));
        // isVisible is false for any child of a hidden window; the check means something because
        // the window was shown above.
        QVERIFY(!child<QLabel>(window, QStringLiteral("TextVerbind"))->isVisible());

        // Unticking the filter lists the device that can do nothing.
        auto *filter = child<QCheckBox>(window, QStringLiteral("Check1"));
        // setChecked does not send clicked, so the click handler is called by hand after it.
        filter->setChecked(false);
        window.Check1_Click();
        QVERIFY(list->toPlainText().contains(QStringLiteral("[2]")));

        // Edit needs a name.
        prompts->queueAnswer(MsgAnswer::Ok);
        // Slot 3 has no name, so the frame stays closed. Slot 0 was named before the window was
        // built and opens below.
        window.Command5_Click(3);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Das Textfeld für den Standort muss definiert sein")});
        auto *frame = child<QGroupBox>(window, QStringLiteral("Frame2"));
        QVERIFY(!frame->isVisible());

        window.Command5_Click(0);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->title(), QStringLiteral("Verknüpfung Audiogeräte mit dem System"));
        // The slot buttons are locked while the frame is open, checked here on the last one, so
        // the slot being edited cannot change underneath. They are released when the frame is
        // closed further down.
        QVERIFY(!child<QPushButton>(window, QStringLiteral("Command5_31"))->isEnabled());
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Text6"))->text(), QStringLiteral("Kueche"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Text7"))->text(), QStringLiteral("5"));

        // The volume step follows the spinner.
        child<QSpinBox>(window, QStringLiteral("UpDown1"))->setValue(3);
        QCOMPARE(data->array_UpnpVolumeStep[0], QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Text7"))->text(), QStringLiteral("3"));

        // A device without uuid is refused and marks the number field.
        auto *number = child<QLineEdit>(window, QStringLiteral("Text4"));
        prompts->clear();
        prompts->queueAnswer(MsgAnswer::Ok);
        // Number 1 is the player without uuid. The frame stays open after the refusal, so the
        // number can be corrected and tried again.
        number->setText(QStringLiteral("1"));
        window.Command4_Click();
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("Dieses Gerät ist nicht vorhanden oder hat keine UUID")});
        QCOMPARE(number->palette().color(QPalette::Base), QColor(Qt::yellow));

        // No answer is queued for this attempt, since a successful link shows no box.
        number->setText(QStringLiteral("0"));
        window.Command4_Click();
        QVERIFY(frame->isVisible());
        // Success takes the yellow off again. The comparison uses the application's palette for
        // this widget, so it holds under any style.
        QCOMPARE(number->palette().color(QPalette::Base), QApplication::palette(number).color(QPalette::Base));
        QCOMPARE(data->array_UpnpUuid[0], QStringLiteral("uuid:kitchen-1"));
        QCOMPARE(data->array_UpnpVolumeStep[0], QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Text3"))->text(), QStringLiteral("uuid:kitchen-1"));
        // A linked slot shows itself by a bold button and label and by its uuid as tooltip; an
        // unlinked one has the tooltip "uuid:leer".
        auto *edit0 = child<QPushButton>(window, QStringLiteral("Command5_0"));
        QVERIFY(edit0->font().bold());
        QCOMPARE(edit0->toolTip(), QStringLiteral("uuid:kitchen-1"));
        QVERIFY(child<QLabel>(window, QStringLiteral("Label2_0"))->font().bold());
        QCOMPARE(child<QPushButton>(window, QStringLiteral("Command5_1"))->toolTip(), QStringLiteral("uuid:leer"));

        prompts->clear();
        // The unlink handler asks first, and the answer has to be queued before the click.
        prompts->queueAnswer(MsgAnswer::Yes);
        window.Command7_Click();
        QVERIFY(!edit0->font().bold());
        QCOMPARE(edit0->toolTip(), QStringLiteral("uuid:leer"));
        QVERIFY(child<QLineEdit>(window, QStringLiteral("Text3"))->text().isEmpty());

        window.Command6_Click();
        QVERIFY(!frame->isVisible());
        QVERIFY(child<QPushButton>(window, QStringLiteral("Command5_31"))->isEnabled());

        // A name typed into a slot row goes straight into the project.
        data->ProjectModified = 0;
        // setText sends textChanged just as typing does, so the name is stored without leaving the
        // field or pressing a button.
        child<QLineEdit>(window, QStringLiteral("Text2_9"))->setText(QStringLiteral("Terrasse"));
        QCOMPARE(data->array_UpnpName[9], QStringLiteral("Terrasse"));
        QCOMPARE(data->ProjectModified, std::int16_t(1));
    }

    // The slot buttons keep the program's own caption, and it fits also in
    // bold, as a linked slot shows it.
    void slotButtonCaptionFitsAlsoInBold()
    {
        // The slot is filled by hand, without scan or link: its uuid alone makes the window show
        // it as linked. This has to happen before the window is built.
        data->array_UpnpName[4] = QStringLiteral("Bad");
        data->array_UpnpUuid[4] = QStringLiteral("uuid:bath-1");
        UPnP_Fenster window(*data);
        window.show();
        // Each button is measured in the font it really has, so slot 4 covers the bold case and
        // the others the normal one. The window is shown beforehand so that the layout has given
        // the buttons their width.
        for (int i = 0; i < 32; ++i) {
            auto *button = child<QPushButton>(window, QStringLiteral("Command5_%1").arg(i));
            QCOMPARE(button->text(), QStringLiteral("Edit"));
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) < button->width(),
                     qPrintable(button->objectName()));
        }
        QVERIFY(child<QPushButton>(window, QStringLiteral("Command5_4"))->font().bold());
    }

    void reopenedWindowListsTheEarlierScanOnlyAfterTheFilterIsClicked()
    {
        // The scan runs before there is a window. Its table lies in the project data, so a window
        // opened later can still list it.
        scanned();
        UPnP_Fenster window(*data);
        auto *list = child<QPlainTextEdit>(window, QStringLiteral("Text1"));
        QVERIFY(list->toPlainText().isEmpty());
        window.Check1_Click();
        QVERIFY(list->toPlainText().contains(QStringLiteral("[0]")));

        // Counts the openings in place of a real help window; the click must open it once and set
        // help topic 3.
        int helpOpened = 0;
        qov::ui::registerWindow(QStringLiteral("Hilfefenster"), [&](QWidget *) { ++helpOpened; });
        window.Command20_Click();
        // The registration holds a reference to the local counter. It is removed before the
        // comparisons, because a failing QCOMPARE leaves the test at once and would leave that
        // reference dangling.
        qov::ui::clearRegisteredWindows();
        QCOMPARE(data->HelpTopic, std::int16_t(3));
        QCOMPARE(helpOpened, 1);
    }
};

// With Qt Widgets in use, QTEST_MAIN creates a QApplication, which the window tests need. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TstAudioDevices)
#include "tst_audiodevices.moc"
