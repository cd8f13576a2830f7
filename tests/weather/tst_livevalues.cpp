// The live weather values against the simulated Master: the request, the
// rows' bars, texts and tool tips, the wind sectors, the indoor sensor, and
// what each broken reply gives.

#include "core/projectdata.h"
#include "master/servicerequests.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "weather/livevalues.h"

#include <QTest>

using namespace qov;
using namespace qov::weather;
using platform::MsgAnswer;
using test::SimMaster;

// Lets LiveWindow serve as a column type in failedReplyIsAStationFailure_data(). The macro has to
// stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(qov::weather::LiveWindow)

namespace {

// The station's own reply turned into a failure that still names every
// element: "500", "404" or "fault".
QByteArray failed(const QByteArray &reply, const QString &failure)
{
    if (failure == QLatin1String("fault"))
        return SimMaster::withSoapFault(reply);
    if (failure == QLatin1String("404"))
        return SimMaster::withStatusLine(reply, "HTTP/1.1 404 Not Found");
    // "500" ends here, and so would any name not tested above.
    return SimMaster::withStatusLine(reply, "HTTP/1.1 500 Internal Server Error");
}

}  // namespace

// A test first shapes what the simulated Master will answer, through m_sim, and sets the station
// type in m_data where it matters. It then calls query() and checks the returned outcome, texts
// and bars. QObject has to be the first base class for moc; the fixture with the simulator, data
// and prompts is inherited privately.
class TestLiveValues : public QObject, private test::SimMasterTestFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void requestAndDefaultRows();
    void windSpeed_data();
    void windSpeed();
    void daylightScale_data();
    void daylightScale();
    void outdoorTemperature_data();
    void outdoorTemperature();
    void windDirection_data();
    void windDirection();
    void directionOnlyInTheDisplayOfType3();
    void precipitation_data();
    void precipitation();
    void missingOrEmptyElementIsAStationFailure_data();
    void missingOrEmptyElementIsAStationFailure();
    void badNumbersGiveTheGeneralFailure_data();
    void badNumbersGiveTheGeneralFailure();
    void failedReplyIsAStationFailure_data();
    void failedReplyIsAStationFailure();
    void failedRoomTemperatureIsAMissingSensor_data();
    void failedRoomTemperatureIsAMissingSensor();
    void emptyReplyIsSilent();
    void brokenReplyIsNoStationFailure();
    void junkReply();
    void indoorSensor();
    void indoorSensorMissing();
    void indoorSensorAddress_data();
    void indoorSensorAddress();

private:
    // The defaults ask for the editor without an indoor sensor: "---" yields no address, so only
    // the station is queried.
    LiveQueryResult query(LiveWindow window = LiveWindow::Editor, const QString &sensor = QStringLiteral("---"));
};

// If the start fails, Qt Test does not run the test function, so no test works on a half-built
// fixture.
void TestLiveValues::init() { QVERIFY(startSimMasterTest()); }

void TestLiveValues::cleanup() { endSimMasterTest(); }

LiveQueryResult TestLiveValues::query(LiveWindow window, const QString &sensor)
{
    // The last argument names the calling window. It comes back in the text of the general
    // failure, as badNumbersGiveTheGeneralFailure() checks.
    return runLiveQuery(*m_data, window, sensor,
                        window == LiveWindow::Editor ? QStringLiteral("Wetterlogik") : QStringLiteral("Wetterdisplay"));
}

void TestLiveValues::requestAndDefaultRows()
{
    const LiveQueryResult r = query();
    QCOMPARE(r.outcome, LiveOutcome::Shown);
    // Without a sensor there is exactly one request; indoorSensor() sees a second one.
    QCOMPARE(m_sim->requestCount(), 1);
    QCOMPARE(m_sim->requests().first().body, master::weatherStationStateBody());
    QCOMPARE(m_sim->requests().first().soapAction(), QByteArray("getState"));
    // Texts and bars share their row index: 3 is the twilight, 4 the outdoor and 5 the indoor
    // temperature, 6 the wind speed, 7 its direction and 8 the precipitation.
    const LiveValues &v = r.values;
    QCOMPARE(v.texts[0], QStringLiteral("20 kLux"));
    QCOMPARE(v.bars[0].position, 20);
    QCOMPARE(v.bars[0].toolTip, QStringLiteral("Sonne Ost: 20 kLux"));
    QCOMPARE(v.texts[1], QStringLiteral("35 kLux"));
    QCOMPARE(v.bars[1].toolTip, QStringLiteral("Sonne Süd: 35 kLux"));
    QCOMPARE(v.texts[2], QStringLiteral("5 kLux"));
    QCOMPARE(v.texts[3], QStringLiteral("180 Lux"));
    QCOMPARE(v.texts[4], QStringLiteral("12.5 °C"));
    // The bar begins at -20 °C, so its position is the temperature plus 20.
    QCOMPARE(v.bars[4].position, 32);  // 32.5 to even
    QCOMPARE(v.bars[4].toolTip, QStringLiteral("Aussentemperatur: 12.5 °C"));
    // The editor leaves the direction row at its dashes; only the display fills it, and only for
    // station type 3.
    QCOMPARE(v.texts[7], QStringLiteral("---"));
    QCOMPARE(v.texts[8], QStringLiteral("Trocken"));
    QVERIFY(!v.indoorFilled);
    // The wind bar counts tenths of a metre per second, so 280 stands for the upper limit of 28
    // m/s.
    QCOMPARE(v.bars[6].maximum, 280);
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestLiveValues::windSpeed_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QString>("displayText");
    QTest::addColumn<QString>("kmh");
    QTest::addColumn<int>("bar");
    // 5.5 m/s times 3.6 gives 19.8 km/h, and times ten gives bar position 55.
    QTest::newRow("5.5") << QByteArray("5.5") << "19.8 km/h" << "5.5 m/s" << "19.8 km/h" << 55;
    // Ten times 1.25 is 12.5, and the half goes to the even 12.
    QTest::newRow("1.25") << QByteArray("1.25") << "4.5 km/h" << "1.25 m/s" << "4.5 km/h" << 12;
    // The speed is clamped before anything is derived from it, so text, km/h and bar agree: 28
    // times 3.6 is 100.8.
    QTest::newRow("30 clamped") << QByteArray("30") << "100.8 km/h" << "28 m/s" << "100.8 km/h" << 280;
    QTest::newRow("-1 clamped") << QByteArray("-1") << "0 km/h" << "0 m/s" << "0 km/h" << 0;
}

void TestLiveValues::windSpeed()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, editorText);
    QFETCH(QString, displayText);
    QFETCH(QString, kmh);
    QFETCH(int, bar);
    m_sim->setWeatherValue("windSpeed", reply);
    const LiveQueryResult editor = query();
    QCOMPARE(editor.values.texts[6], editorText);
    QCOMPARE(editor.values.bars[6].position, bar);
    // The same reading is asked for twice, because the windows differ: the editor's row shows
    // km/h, while the display's row shows m/s and keeps the km/h in a separate field.
    const LiveQueryResult display = query(LiveWindow::Display);
    QCOMPARE(display.values.texts[6], displayText);
    QCOMPARE(display.values.kmh, kmh);
    QCOMPARE(display.values.bars[6].toolTip, "Windgeschwindigkeit: " + displayText + " = " + kmh);
}

void TestLiveValues::daylightScale_data()
{
    QTest::addColumn<int>("stationType");
    QTest::addColumn<QByteArray>("twilight");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("maximum");
    // The scale depends on the station type: types 0 and 1 end at 249 here, type 3 at 999. So 500
    // fills the first bar completely and the other about halfway.
    QTest::newRow("500 at type 0") << 0 << QByteArray("500") << 249 << 249;
    QTest::newRow("500 at type 3") << 3 << QByteArray("500") << 500 << 999;
    QTest::newRow("1200 at type 3") << 3 << QByteArray("1200") << 999 << 999;
    QTest::newRow("below 0") << 1 << QByteArray("-4") << 0 << 249;
}

void TestLiveValues::daylightScale()
{
    QFETCH(int, stationType);
    QFETCH(QByteArray, twilight);
    QFETCH(int, position);
    QFETCH(int, maximum);
    // The type has to be set before the query, which picks the bar's maximum by it.
    m_data->WeatherStationType = std::int16_t(stationType);
    m_sim->setWeatherValue("sunTwilight", twilight);
    const LiveQueryResult r = query();
    QCOMPARE(r.values.bars[3].position, position);
    QCOMPARE(r.values.bars[3].maximum, maximum);
    // Only the bar is clamped. The text keeps the value as sent, such as "-4 Lux" beside a bar at
    // 0.
    QCOMPARE(r.values.texts[3], QString::fromLatin1(twilight) + " Lux");
}

void TestLiveValues::outdoorTemperature_data()
{
    QTest::addColumn<QByteArray>("air");
    QTest::addColumn<int>("position");
    // -25 plus 20 would be -5, which is raised to 0.
    QTest::newRow("-25") << QByteArray("-25") << 0;
    // 60 plus 20 would be 80, which is cut to 71.
    QTest::newRow("60") << QByteArray("60") << 71;
    QTest::newRow("0") << QByteArray("0") << 20;
}

void TestLiveValues::outdoorTemperature()
{
    QFETCH(QByteArray, air);
    QFETCH(int, position);
    m_sim->setWeatherValue("temperatureAir", air);
    const LiveQueryResult r = query();
    QCOMPARE(r.values.bars[4].position, position);
    // As with the twilight, the text shows the real value even where the bar has reached its end.
    QCOMPARE(r.values.texts[4], QString::fromLatin1(air) + " °C");
}

void TestLiveValues::windDirection_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("sector");
    // 0 counts as no direction, although 360 is north.
    QTest::newRow("0") << "0" << "@9Undefiniert";
    QTest::newRow("10") << "10" << "@1Nord";
    // Rows come in pairs around a sector's limit: 21 and 22, 113 and 114, 337 and 338. North lies
    // at both ends of the circle, so 338 and 360 belong to it as well as 10 and 21.
    QTest::newRow("21") << "21" << "@1Nord";
    QTest::newRow("22") << "22" << "@2Nordost";
    QTest::newRow("113") << "113" << "@3Ost";
    QTest::newRow("114") << "114" << "@4Suedost";
    QTest::newRow("203") << "203" << "@5Sued";
    QTest::newRow("247") << "247" << "@6Suedwest";
    QTest::newRow("293") << "293" << "@7West";
    QTest::newRow("337") << "337" << "@8Nordwest";
    QTest::newRow("338") << "338" << "@1Nord";
    QTest::newRow("360") << "360" << "@1Nord";
    QTest::newRow("361") << "361" << "@9Undefiniert";
    QTest::newRow("-5") << "-5" << "@9Undefiniert";
}

void TestLiveValues::windDirection()
{
    QFETCH(QString, degrees);
    QFETCH(QString, sector);
    // The sector function is checked on its own first, so a wrong limit can be told from a fault
    // in the query around it.
    QCOMPARE(GetWindSectorText(degrees), sector);
    // With another station type the row would stay at "---" and the sector would never show.
    m_data->WeatherStationType = 3;
    m_sim->setWeatherValue("windDirection", degrees.toLatin1());
    const LiveQueryResult r = query(LiveWindow::Display);
    QVERIFY(r.values.directionShown);
    // mid(2) drops the "@" and the digit, so "@1Nord" at 10 degrees is shown as "Nord (10 °)".
    // Values off the circle are shown too, as "Undefiniert (-5 °)".
    QCOMPARE(r.values.texts[7], sector.mid(2) + " (" + degrees + " °)");
}

void TestLiveValues::directionOnlyInTheDisplayOfType3()
{
    // With the element gone, a query succeeds only if it does not need the direction. That holds
    // for the display at type 0 and for the editor at type 3.
    m_sim->removeWeatherValue("windDirection");
    m_data->WeatherStationType = 0;
    QCOMPARE(query(LiveWindow::Display).values.texts[7], QStringLiteral("---"));
    m_data->WeatherStationType = 3;
    QCOMPARE(query(LiveWindow::Editor).outcome, LiveOutcome::Shown);
    // The display of a WSC11 needs the element.
    const LiveQueryResult display = query(LiveWindow::Display);
    QCOMPARE(display.outcome, LiveOutcome::StationFailure);
}

void TestLiveValues::precipitation_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << QByteArray("yes") << "Niederschlag";
    // The comparison is case-sensitive: anything but the exact "yes" tested above, even "Yes",
    // reads as dry.
    QTest::newRow("Yes") << QByteArray("Yes") << "Trocken";
    QTest::newRow("no") << QByteArray("no") << "Trocken";
}

void TestLiveValues::precipitation()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    m_sim->setWeatherValue("precipitation", value);
    QCOMPARE(query().values.texts[8], text);
}

void TestLiveValues::missingOrEmptyElementIsAStationFailure_data()
{
    QTest::addColumn<QByteArray>("element");
    // True keeps the element but empties its value; false removes the element altogether. Both
    // must end in the same failure.
    QTest::addColumn<bool>("empty");
    QTest::newRow("no precipitation") << QByteArray("precipitation") << false;
    QTest::newRow("no temperatureAir") << QByteArray("temperatureAir") << false;
    QTest::newRow("empty sunTwilight") << QByteArray("sunTwilight") << true;
}

void TestLiveValues::missingOrEmptyElementIsAStationFailure()
{
    QFETCH(QByteArray, element);
    QFETCH(bool, empty);
    if (empty)
        m_sim->setWeatherValue(element, "");
    else
        m_sim->removeWeatherValue(element);
    const LiveQueryResult r = query(LiveWindow::Display);
    QCOMPARE(r.outcome, LiveOutcome::StationFailure);
    // The answer has to be waiting before showLiveFailure() opens its box.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    showLiveFailure(r);
    // The count covers the query as well, so the single box comes from showLiveFailure(); the
    // query only hands back its failure.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Keine oder defekte Wetterstation"));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Fehler"));
    QCOMPARE(m_prompts->shown().first().icon, platform::MsgIcon::Critical);
}

void TestLiveValues::badNumbersGiveTheGeneralFailure_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("number");
    // Text that is no number gives 13, while a number too large for its type gives 6.
    QTest::newRow("not a number") << QByteArray("sunBrightnessEast") << QByteArray("hell") << 13;
    // Single precision ends near 3.4e38.
    QTest::newRow("beyond single precision") << QByteArray("temperatureAir") << QByteArray("1e40") << 6;
    // 40000 is above 32767, the 16-bit limit, and fails before the bar is clamped. The 1200 in
    // daylightScale_data() fits into 16 bits and is merely cut to 999.
    QTest::newRow("bar beyond 16 bits") << QByteArray("sunTwilight") << QByteArray("40000") << 6;
    QTest::newRow("direction beyond 16 bits") << QByteArray("windDirection") << QByteArray("99999") << 6;
}

void TestLiveValues::badNumbersGiveTheGeneralFailure()
{
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, value);
    QFETCH(int, number);
    // Type 3 is needed for the windDirection row, since the direction is otherwise not read.
    m_data->WeatherStationType = 3;
    m_sim->setWeatherValue(element, value);
    const LiveQueryResult r = query(LiveWindow::Display);
    QCOMPARE(r.outcome, LiveOutcome::Failed);
    // The spaces and the line break at the end belong to the message. The window name is the one
    // query() passes for the display.
    QCOMPARE(r.message, QStringLiteral("Fehler: %1: Wetterdisplay       \r\n").arg(number));
    QCOMPARE(r.title, QStringLiteral("Fehler"));
}

void TestLiveValues::failedReplyIsAStationFailure_data()
{
    QTest::addColumn<LiveWindow>("window");
    QTest::addColumn<QString>("failure");
    QTest::newRow("500 in the editor") << LiveWindow::Editor << "500";
    QTest::newRow("500 in the display") << LiveWindow::Display << "500";
    QTest::newRow("404 in the display") << LiveWindow::Display << "404";
    QTest::newRow("SOAP Fault with 200 in the editor") << LiveWindow::Editor << "fault";
}

// A Master that fails the request but still names every element: its
// values are no reading of the station.
void TestLiveValues::failedReplyIsAStationFailure()
{
    QFETCH(LiveWindow, window);
    QFETCH(QString, failure);
    // This good query comes first because it leaves a genuine reply in HttpResponse, from which
    // the failing one is made.
    QCOMPARE(query(window).outcome, LiveOutcome::Shown);
    const QByteArray reply = failed(m_data->HttpResponse, failure);
    // Makes sure the temperature is still in the altered reply. Otherwise the failure below could
    // come from a missing element and would prove nothing about the status or the fault.
    QVERIFY(reply.contains("<u:temperatureAir value=\"12.5\" />"));
    m_sim->setRawReply(reply);
    const LiveQueryResult r = query(window);
    // Confirms that the altered reply is what the query received.
    QCOMPARE(m_data->HttpResponse, reply);
    QCOMPARE(r.outcome, LiveOutcome::StationFailure);
    QCOMPARE(r.message, QStringLiteral("Keine oder defekte Wetterstation"));
    QCOMPARE(r.title, QStringLiteral("Fehler"));
    // No reading may be taken over from a failed reply, though 12.5 stands in it.
    QVERIFY(r.values.texts[4].isEmpty());
    QVERIFY(m_prompts->shown().isEmpty());
}

void TestLiveValues::failedRoomTemperatureIsAMissingSensor_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("500") << "500";
    QTest::newRow("SOAP Fault with 200") << "fault";
}

void TestLiveValues::failedRoomTemperatureIsAMissingSensor()
{
    QFETCH(QString, failure);
    m_sim->setRoomTemperature(7, "21.5");
    // The direct call proves that the sensor works and leaves its reply in HttpResponse, ready to
    // be altered.
    QCOMPARE(master::GetRoomTemperature(*m_data, 7), QStringLiteral("21.5"));
    const QByteArray reply = failed(m_data->HttpResponse, failure);
    // The station answers; the input module's reply fails.
    SimMaster *sim = m_sim;
    // The query asks the station first and the input module second. When the station's request is
    // seen, the failing reply is lined up for the one that follows. The lambda captures copies of
    // the pointer and the reply, so it does not depend on this function's locals.
    m_sim->setRequestObserver([sim, reply](const SimMaster::Request &request) {
        if (request.body.contains("masterWeatherModule"))
            sim->setNextRawReply(reply);
    });
    const LiveQueryResult r = query(LiveWindow::Editor, QStringLiteral("Thermo-Adresse i7: Wohnen"));
    // The observer is taken off again so that it cannot touch later requests.
    m_sim->setRequestObserver({});
    // The last reply received is the failing one, so it did reach the room temperature request and
    // not the station's.
    QCOMPARE(m_data->HttpResponse, reply);
    QCOMPARE(r.outcome, LiveOutcome::SensorMissing);
    QCOMPARE(r.message, QStringLiteral("Dieser Temperatursensor ist nicht vorhanden"));
    QVERIFY(!r.values.indoorFilled);
}

void TestLiveValues::emptyReplyIsSilent()
{
    m_sim->setFailure(SimMaster::Failure::NoReply);
    const LiveQueryResult r = query(LiveWindow::Display);
    // No answer at all is an outcome of its own: it carries no message and opens no box.
    QCOMPARE(r.outcome, LiveOutcome::NoAnswer);
    QVERIFY(r.message.isEmpty());
    QVERIFY(m_prompts->shown().isEmpty());
}

// Half a reply and a broken connection: the road reports its TCP failure,
// and the half reply must not be read as a broken weather station.
void TestLiveValues::brokenReplyIsNoStationFailure()
{
    m_sim->setFailure(SimMaster::Failure::ResetMidReply);
    // Here the box opens during the query itself, so the answer must be queued before it.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    const LiveQueryResult r = query(LiveWindow::Display);
    // Stopped tells the caller that the user has already been informed. The message is therefore
    // empty, and the one box counted below is the TCP one.
    QCOMPARE(r.outcome, LiveOutcome::Stopped);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY2(m_prompts->shown().first().text.startsWith(QStringLiteral("TCP-Fehler")),
             qPrintable(m_prompts->shown().first().text));
}

void TestLiveValues::junkReply()
{
    QByteArray junk = "HTTP/1.1 200 OK\r\n\r\n";
    // Three megabytes without a single element, followed by one whose value has no closing quote.
    // The search must neither run past the end nor accept the cut-off number.
    junk += QByteArray(3 * 1024 * 1024, 'x');
    junk += "<u:temperatureAir value=\"1\r\n";
    m_sim->setRawReply(junk);
    QElapsedTimer timer;
    timer.start();
    const LiveQueryResult r = query();
    QCOMPARE(r.outcome, LiveOutcome::StationFailure);
    // The generous limit allows for slow machines but catches a search whose time grows far faster
    // than the length of the reply.
    QVERIFY(timer.elapsed() < 15000);
}

void TestLiveValues::indoorSensor()
{
    m_sim->setRoomTemperature(7, "21.5");
    const LiveQueryResult r = query(LiveWindow::Editor, QStringLiteral("Thermo-Adresse i7: Wohnen"));
    QCOMPARE(r.outcome, LiveOutcome::Shown);
    QCOMPARE(m_sim->requestCount(), 2);
    // The index in the request is the 7 taken from "i7" in the sensor's text.
    QVERIFY(m_sim->requests().last().body.contains("class=\"masterInModule\" index=\"7\""));
    QVERIFY(r.values.indoorFilled);
    QCOMPARE(r.values.texts[5], QStringLiteral("21.5 °C"));
    // The indoor bar has no offset, unlike the outdoor one: 21.5 goes straight to the even 22.
    QCOMPARE(r.values.bars[5].position, 22);
    QCOMPARE(r.values.bars[5].toolTip, QStringLiteral("Innentemperatur: 21.5 °C"));
    // No sensor: one request, row 5 untouched.
    m_sim->clearRequests();
    // The requests were cleared just before, so the count below belongs to this query alone.
    QVERIFY(!query(LiveWindow::Editor, QStringLiteral("---")).values.indoorFilled);
    QCOMPARE(m_sim->requestCount(), 1);
}

void TestLiveValues::indoorSensorMissing()
{
    // The simulator was given no temperature for address 9. The station itself answers normally,
    // so the outcome blames the sensor and not the station.
    const LiveQueryResult r = query(LiveWindow::Editor, QStringLiteral("Thermo-Adresse i9: Keller"));
    QCOMPARE(r.outcome, LiveOutcome::SensorMissing);
    QCOMPARE(r.message, QStringLiteral("Dieser Temperatursensor ist nicht vorhanden"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    showLiveFailure(r);
    // A missing sensor gets the milder icon; a station failure shows the critical one under the
    // same title.
    QCOMPARE(m_prompts->shown().first().icon, platform::MsgIcon::Exclamation);
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Fehler"));
}

void TestLiveValues::indoorSensorAddress_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<int>("address");
    QTest::newRow("plain") << "Thermo-Adresse i7: Wohnen" << 7;
    // The letter before the number may be large or small, and the number may have more than one
    // digit.
    QTest::newRow("capital I") << "Thermo-Adresse I12: Bad" << 12;
    QTest::newRow("none") << "---" << -1;
    QTest::newRow("empty") << "" << -1;
    // The marker and the colon are there but no digits stand between them, which gives -1 just
    // like a text without any address.
    QTest::newRow("nothing between") << "Thermo-Adresse i: Bad" << -1;
}

void TestLiveValues::indoorSensorAddress()
{
    QFETCH(QString, sensor);
    QFETCH(int, address);
    // The namespace is required here: inside the class the plain name would find this test
    // function, which hides the one under test.
    QCOMPARE(weather::indoorSensorAddress(sensor), address);
}

// No widget is created and the prompts are scripted, so an application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestLiveValues)
#include "tst_livevalues.moc"
