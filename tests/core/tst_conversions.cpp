/*
 * Checks the routines that bring data of older project files into the current tables: output
 * addresses, camera reserve lines, dimmer cells, sequencer, weather station, combination tree and
 * the per-address input tables. Each test fills a freshly reset ProjectData with old values, runs
 * one conversion on it and compares the tables afterwards. Fields that must stay untouched are
 * often filled beforehand with a value the conversion would not write, such as "alt", 9 or -1.
 * Where a conversion skips something, the test also reads the log text written since init().
 */
#include "core/conversions.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;

namespace {

// Fields joined with their markers "@01#", "@02#", ... after each.
QString reserveLine(const QStringList &fields)
{
    // The fields "a" and "b" give "a@01#b@02#". The number is padded to two digits, so the tenth
    // marker is "@10#" and not "@010#".
    QString line;
    for (int k = 0; k < fields.size(); ++k)
        line += fields[k] + QStringLiteral("@%1#").arg(k + 1, 2, 10, QLatin1Char('0'));
    return line;
}

// Counts from 1 like the markers, so numbered("k1f", 3) gives k1f1, k1f2, k1f3 and the digit at
// the end names the marker that follows the field.
QStringList numbered(const QString &prefix, int count)
{
    QStringList fields;
    for (int k = 1; k <= count; ++k)
        fields << prefix + QString::number(k);
    return fields;
}

// The order is the order of the fields in a reserve line: entry 0 belongs to marker "@01#", entry
// 13 to "@14#". The expected strings rely on it. The pointers lead into d and hold only as long as
// d lives.
std::array<FixedTable<QString, model::OldAppCameras> *, 14> oldCameraColumns(ProjectData &d)
{
    return {&d.array_OldCamTitle,          &d.array_OldCamSubtitle,       &d.array_OldCamIpAddress,
            &d.array_OldCamHttpPort,       &d.array_OldCamControlPort,    &d.array_OldCamStreamPool,
            &d.array_OldCamDeviceModel,    &d.array_OldCamReserve,        &d.array_OldCamActive,
            &d.array_OldCamUseCase,        &d.array_OldCamButton1Address, &d.array_OldCamButton2Address,
            &d.array_OldCamButton1Title,   &d.array_OldCamButton2Title};
}

// As above, for the eight fields of a web app camera. The order has to match the list "given" in
// webAppCameras_data().
std::array<FixedTable<QString, model::WebAppCameras> *, 8> webCameraColumns(ProjectData &d)
{
    return {&d.array_CamActive, &d.array_CamName, &d.array_CamType,     &d.array_CamIpAddress,
            &d.array_CamPort,   &d.array_CamUser, &d.array_CamPassword, &d.array_CamLifetime};
}

// The camera's fields as one list, for comparing whole cameras.
template <class Columns>
QStringList cameraFields(const Columns &columns, int camera)
{
    QStringList out;
    for (auto *column : columns)
        out << (*column)[camera];
    return out;
}

// Writes the three device fields of one slot and nothing else, so room name, key entries and
// matrices keep what the test or the reset put there. Address and count stay text, which lets a
// test pass an empty or non-numeric address.
void placeDevice(ProjectData &d, int combination, int slot, int type, const QString &address, const QString &count)
{
    const int i = slotIndex(combination, slot);
    d.array_TasterTyp[i] = std::int16_t(type);
    d.array_TasterAdresse[i] = address;
    d.array_AnzahlAdresse[i] = count;
}

}  // namespace

// Each conversion has a test slot, and most have a partner with the suffix _data that supplies its
// rows. Qt Test pairs the two by name, so renaming one without the other leaves the test without
// its columns. The tests share no project state, because init() replaces m_pd before every row.
class TestConversions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void oldOutputAddress_data();
    void oldOutputAddress();
    void oldFlagAndAddress_data();
    void oldFlagAndAddress();

    void splitReserveLine_data();
    void splitReserveLine();
    void oldAppCameras_data();
    void oldAppCameras();
    void webAppCameras_data();
    void webAppCameras();

    void dimmerWithoutEtb_data();
    void dimmerWithoutEtb();

    void sequencerRows_data();
    void sequencerRows();
    void catchUp();

    void weatherStationMovesActions();
    void weatherStationNearTheLastAddress();
    void weatherStationWithoutUsableAddress();
    void noWeatherStationResetsWeatherFunctions();
    void lastWeatherStationWins();

    void combinationTree_data();
    void combinationTree();

    void inputAddressKinds_data();
    void inputAddressKinds();
    void ledFeedbackFollowsDevices();
    void ledFeedbackPastTheLastKeyEntry();

private:
    // Log lines written since init().
    QString newLogText() const;

    // The directory and the log in it are shared by the whole run and removed when the test object
    // is destroyed.
    QTemporaryDir m_logDir;
    // Byte offset into log.txt, not a count of characters. The log is read as UTF-16, so the
    // offset has to be even for newLogText() to start on a whole code unit.
    qint64 m_logStart = 0;
    // Replaced by a new, reset object in init(). A reference taken from it is valid only within
    // the current test row.
    std::unique_ptr<ProjectData> m_pd;
};

// Runs once before all tests. The name log.txt used here has to agree with the one in init() and
// newLogText(), as all three build the path themselves.
void TestConversions::initTestCase()
{
    QVERIFY(m_logDir.isValid());
    QFile log(m_logDir.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
}

// Qt Test calls this before every test function and again for every data row, so a row never sees
// tables changed by the row before it.
void TestConversions::init()
{
    // Lives until init() returns, so it covers the reset but not the body of the test.
    test::FixedRandom random;
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    GetLogger();  // opened before the first routine logs
    // The log grows over the whole run. Remembering its size here keeps messages of earlier rows
    // out of newLogText(), which would otherwise find a text that another row caused.
    m_logStart = QFileInfo(m_logDir.filePath(QStringLiteral("log.txt"))).size();
}

// Reads the log from m_logStart to its end. The result is empty if the file cannot be opened or
// positioned, and a test that expects a message then fails.
QString TestConversions::newLogText() const
{
    QFile f(m_logDir.filePath(QStringLiteral("log.txt")));
    if (!f.open(QIODevice::ReadOnly) || !f.seek(m_logStart))
        return {};
    // Two bytes make one UTF-16 code unit, hence the halved size below. fromUtf16() copies the
    // characters, so the string outlives the byte array.
    const QByteArray bytes = f.readAll();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

// ---- Reserve lines ---------------------------------------------------------

void TestConversions::oldOutputAddress_data()
{
    // The rows test both ends of each range. Addresses 0 to 511 stay, 512 to 639 move up by 512,
    // 640 and 641 become 1856 and 1857, and 642 to 1345 move up by 510. Everything else is
    // expected as 1856, the same result as for "always off".
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("converted");
    QTest::newRow("empty") << "" << "1856";
    QTest::newRow("first switch output") << "0" << "0";
    QTest::newRow("last switch output") << "511" << "511";
    QTest::newRow("first dimmer channel") << "512" << "1024";
    QTest::newRow("last dimmer channel") << "639" << "1151";
    QTest::newRow("always off") << "640" << "1856";
    QTest::newRow("always on") << "641" << "1857";
    // Audio states and decentral outputs lie next to each other and share the offset 510: 642
    // gives 1152, 833 gives 1343, 834 gives 1344 and 1345 gives 1855.
    QTest::newRow("first audio state") << "642" << "1152";
    QTest::newRow("last audio state") << "833" << "1343";
    QTest::newRow("first decentral output") << "834" << "1344";
    QTest::newRow("last decentral output") << "1345" << "1855";
    QTest::newRow("past the old space") << "1346" << "1856";
    QTest::newRow("no input") << "9999" << "1856";
    QTest::newRow("negative") << "-1" << "1856";
    QTest::newRow("not a number") << "abc" << "1856";
    QTest::newRow("beyond 16 bits") << "70000" << "1856";
    // The text is read as decimal in spite of the leading zero: 600 + 512 = 1112. Read as octal it
    // would be 384 and stay in the switch range.
    QTest::newRow("leading zero") << "0600" << "1112";
}

void TestConversions::oldOutputAddress()
{
    QFETCH(QString, old);
    QFETCH(QString, converted);
    // Kept to show that the conversion returns its result and leaves the string passed in as it
    // was.
    const QString before = old;
    QCOMPARE(ConvertOldOutputAddress(old), converted);
    QCOMPARE(old, before);
}

void TestConversions::oldFlagAndAddress_data()
{
    // The first character is a flag that is kept, the rest is an old output address converted as
    // in the test above. "1600" splits into "1" and "600", 600 becomes 1112, and the result is
    // "11112".
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("converted");
    QTest::newRow("on, dimmer channel") << "1600" << "11112";
    QTest::newRow("off, always on") << "0641" << "01857";
    // With nothing after the flag the address part is empty and converts to 1856, so the flag 1 is
    // followed by 1856.
    QTest::newRow("flag alone") << "1" << "11856";
    QTest::newRow("reset value") << "00" << "00";
    // Without even a flag, only the converted empty address remains, one digit shorter than a
    // normal result.
    QTest::newRow("empty") << "" << "1856";
    QTest::newRow("decentral output") << "1900" << "11410";
}

void TestConversions::oldFlagAndAddress()
{
    QFETCH(QString, old);
    QFETCH(QString, converted);
    QCOMPARE(ConvertOldFlagAndAddress(old), converted);
}

void TestConversions::splitReserveLine_data()
{
    // The markers are looked for in ascending order, and the first one missing ends the split. The
    // result may therefore hold fewer than count entries, and the length of the list tells how far
    // the line could be read.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("all fields, tail ignored")
        << QStringLiteral("Tor@01#Einfahrt@02#192.168.1.9@03#Rest") << 3
        << QStringList{QStringLiteral("Tor"), QStringLiteral("Einfahrt"), QStringLiteral("192.168.1.9")};
    QTest::newRow("empty fields") << QStringLiteral("@01#@02#x@03#") << 3
                                  << QStringList{QString(), QString(), QStringLiteral("x")};
    // "@04#" is present, but "@03#" is not, so the split ends after two fields and "c" is not
    // delivered.
    QTest::newRow("third marker missing") << QStringLiteral("a@01#b@02#c@04#d") << 4
                                          << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("no first marker") << QStringLiteral("nur Text") << 8 << QStringList{};
    // The splitter gives "X" no meaning of its own: like any text without "@01#" it yields an
    // empty list. Telling an unused camera from an unreadable line is left to the camera readers
    // tested below.
    QTest::newRow("X is not a camera line") << QStringLiteral("X") << 8 << QStringList{};
    // "@01#" is found behind "a@02#b", so the earlier "@02#" becomes part of the first field. No
    // "@02#" follows after that point, which ends the split with one field.
    QTest::newRow("markers out of order") << QStringLiteral("a@02#b@01#c") << 2
                                          << QStringList{QStringLiteral("a@02#b")};
    // An at sign separates only as part of the complete marker that is due next, so "a@b" and
    // "@0#" survive as field text.
    QTest::newRow("at signs inside fields") << QStringLiteral("a@b@01#@0#@02#") << 2
                                            << QStringList{QStringLiteral("a@b"), QStringLiteral("@0#")};
}

void TestConversions::splitReserveLine()
{
    QFETCH(QString, line);
    QFETCH(int, count);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitReserveLine(line, count), fields);
}

void TestConversions::oldAppCameras_data()
{
    QTest::addColumn<QStringList>("lines");
    // Per camera: the fields afterwards, joined by "|".
    QTest::addColumn<QStringList>("expected");

    // Fourteen fields in the order of oldCameraColumns(): the first eight, title to reserve,
    // become empty and the last six, active to the second button title, become "0".
    const QString reset = QStringLiteral("||||||||0|0|0|0|0|0");
    const QString old = QStringList(14, QStringLiteral("alt")).join(QLatin1Char('|'));
    // full() builds the line stored for a camera and read() the fields expected from it. Camera 1
    // has k1f1 to k1f14, so a field landing in the wrong camera or column shows up in the
    // comparison.
    const auto full = [](int camera) { return reserveLine(numbered(QStringLiteral("k%1f").arg(camera), 14)); };
    const auto read = [](int camera) { return numbered(QStringLiteral("k%1f").arg(camera), 14).join(QLatin1Char('|')); };

    QTest::newRow("camera 2 unused") << QStringList{full(0), full(1), QStringLiteral("X"), full(3)}
                                     << QStringList{read(0), read(1), reset, read(3)};

    // Camera 1 lacks "@10#": fields 1 to 9 are taken, the rest and the
    // cameras after it stay as they were.
    QString cut = full(1);
    // The replacement has the letter O in place of the digit 0. Only this marker becomes
    // unrecognisable; markers 11 to 14 remain in the line and still must not be used.
    cut.replace(QStringLiteral("@10#"), QStringLiteral("@1O#"));
    QStringList partial = numbered(QStringLiteral("k1f"), 9);
    partial += QStringList(5, QStringLiteral("alt"));
    // The last line is "X", yet camera 3 is expected unchanged and not reset, because reading has
    // already ended at camera 1.
    QTest::newRow("marker 10 missing") << QStringList{full(0), cut, full(2), QStringLiteral("X")}
                                       << QStringList{read(0), partial.join(QLatin1Char('|')), old, old};
    // A line that is neither "X" nor marked ends the reading at once, so the three complete lines
    // behind it have no effect. Compare the first row, where "X" resets camera 2 and camera 3 is
    // still read.
    QTest::newRow("no marker at all") << QStringList{QStringLiteral("Kamera ohne Marken"), full(1), full(2), full(3)}
                                      << QStringList{old, old, old, old};
}

void TestConversions::oldAppCameras()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    ProjectData &d = *m_pd;
    // The pointers refer to the live tables, so the same list serves for filling before the call
    // and for comparing after it.
    const auto columns = oldCameraColumns(d);
    for (auto *column : columns)
        column->fill(QStringLiteral("alt"));
    for (int i = 0; i < 4; ++i)
        d.LegacyReserveLines[i] = lines[i];

    ReadOldAppCamerasFromReserve(d);

    for (int camera = 0; camera < 4; ++camera)
        QCOMPARE(cameraFields(columns, camera).join(QLatin1Char('|')), expected[camera]);
}

void TestConversions::webAppCameras_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<bool>("laterCamerasRead");

    // One distinct value per column, in the order of webCameraColumns(), so that two exchanged
    // columns cannot go unnoticed.
    const QStringList given{QStringLiteral("1"),    QStringLiteral("Garten"), QStringLiteral("2"),
                            QStringLiteral("10.0.0.7"), QStringLiteral("8080"), QStringLiteral("admin"),
                            QStringLiteral("geheim"), QStringLiteral("60")};
    QTest::newRow("full line") << 3 << reserveLine(given) << given << true;

    QString withoutPort = reserveLine(given);
    // Without its marker, "8080" runs straight into "admin@06#". Fields 1 to 4 are taken, while
    // port, user, password and lifetime keep "alt".
    withoutPort.remove(QStringLiteral("@05#"));
    QStringList firstFour = given.mid(0, 4);
    firstFour += QStringList(4, QStringLiteral("alt"));
    QTest::newRow("without marker 5") << 3 << withoutPort << firstFour << false;

    // An unused web camera gets default values rather than the mostly empty fields of an old app
    // camera. It does not end the reading, so the cameras after it are expected to be filled.
    QTest::newRow("unused line resets") << 3 << QStringLiteral("X")
                                        << QStringList{QStringLiteral("0"), QStringLiteral("---"), QStringLiteral("0"),
                                                       QStringLiteral("192.168.000.000"), QStringLiteral("80"),
                                                       QStringLiteral("---"), QStringLiteral("---"),
                                                       QStringLiteral("120")}
                                        << true;
}

void TestConversions::webAppCameras()
{
    QFETCH(int, camera);
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QFETCH(bool, laterCamerasRead);
    ProjectData &d = *m_pd;
    const auto columns = webCameraColumns(d);
    for (auto *column : columns)
        column->fill(QStringLiteral("alt"));
    for (int c = 0; c < 8; ++c)
        d.LegacyReserveLines[4 + c] = reserveLine(numbered(QStringLiteral("c%1f").arg(c), 8));
    d.LegacyReserveLines[4 + camera] = line;
    // Each camera owns eight rows of this matrix. For camera 3 the 5 goes into its last row, 8 * 3
    // + 7 = 31, and the 6 into row 32, the first of camera 4. Resetting one camera must clear the
    // former and leave the latter. The camera under test must not be the last, or there would be
    // no next one.
    d.array_matrix_WebCam_Switch.at(8 * camera + 7, 100, 0) = 5;
    d.array_matrix_WebCam_Switch.at(8 * (camera + 1), 100, 0) = 6;

    ReadWebAppCamerasFromReserve(d);

    QCOMPARE(cameraFields(columns, camera), fields);
    for (int c = 0; c < camera; ++c)
        QCOMPARE(cameraFields(columns, c), numbered(QStringLiteral("c%1f").arg(c), 8));
    // A missing marker also stops the cameras behind the faulty line, which then still hold "alt".
    // The cameras before it are read in either case.
    for (int c = camera + 1; c < 8; ++c)
        QCOMPARE(cameraFields(columns, c),
                 laterCamerasRead ? numbered(QStringLiteral("c%1f").arg(c), 8) : QStringList(8, QStringLiteral("alt")));
    // Switch actions are cleared only along with a reset by "X". A line that was read fully or in
    // part leaves them alone.
    const bool reset = line == QLatin1String("X");
    QCOMPARE(d.array_matrix_WebCam_Switch.at(8 * camera + 7, 100, 0), std::int16_t(reset ? 0 : 5));
    QCOMPARE(d.array_matrix_WebCam_Switch.at(8 * (camera + 1), 100, 0), std::int16_t(6));
}

// ---- Dimmer recoding -------------------------------------------------------

void TestConversions::dimmerWithoutEtb_data()
{
    // Row names give plane 0 / plane 1 before the conversion, and expected is plane 1 afterwards.
    // With 1 or 17 in plane 0, an equal value in plane 1 stays and a 0 goes up to 1. With 0 in
    // plane 0, 2 and 18 go down by one to 1 and 17.
    QTest::addColumn<QString>("etb");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("plane0");
    QTest::addColumn<int>("plane1");
    QTest::addColumn<int>("expected");

    QTest::newRow("1/0 gives 1") << QString() << true << 1 << 0 << 1;
    QTest::newRow("1/1 stays 1") << QString() << true << 1 << 1 << 1;
    QTest::newRow("17/17 stays 17") << QString() << true << 17 << 17 << 17;
    QTest::newRow("17/0 gives 1") << QString() << true << 17 << 0 << 1;
    QTest::newRow("0/2 gives 1") << QString() << true << 0 << 2 << 1;
    QTest::newRow("0/18 gives 17") << QString() << true << 0 << 18 << 17;
    // 5 in plane 0 is neither 0, 1 nor 17, so the 3 in plane 1 stays.
    QTest::newRow("other values stay") << QString() << true << 5 << 3 << 3;
    QTest::newRow("unmarked input id") << QString() << false << 1 << 0 << 0;
    // The marker "ETB" switches the whole conversion off. The comparison is exact: the row below
    // with "etb" is converted.
    QTest::newRow("ETB file") << QStringLiteral("ETB") << true << 1 << 0 << 0;
    QTest::newRow("other header") << QStringLiteral("etb") << true << 0 << 2 << 1;
    // 32767 is the largest value of a 16-bit cell. One more would wrap to a negative number, so
    // the cell has to keep its value and the log has to mention it.
    QTest::newRow("1/32767 cannot go higher") << QString() << true << 1 << 32767 << 32767;
    QTest::newRow("17/32767 cannot go higher") << QString() << true << 17 << 32767 << 32767;
}

void TestConversions::dimmerWithoutEtb()
{
    QFETCH(QString, etb);
    QFETCH(bool, marked);
    QFETCH(int, plane0);
    QFETCH(int, plane1);
    QFETCH(int, expected);
    ProjectData &d = *m_pd;
    ActionMatrix &m = d.array_matrix_Tasten_Dimmer;
    d.EtbMarker = etb;
    // First, a middle and last input id, each with the first and last dimmer channel, so that a
    // loop ending one too early is noticed.
    for (int k : {0, 517, 1023}) {
        d.array_LegacyByte1024[k] = marked ? 1 : 0;
        for (int channel : {0, 127}) {
            m.at(k, channel, 0) = std::int16_t(plane0);
            m.at(k, channel, 1) = std::int16_t(plane1);
            // Plane 2 takes no part in the recoding. The 2 would show if a wrong plane were
            // written.
            m.at(k, channel, 2) = 2;
        }
    }
    // A neighbour that is not marked keeps its cells.
    m.at(516, 0, 1) = 2;

    ConvertDimmerMatrixWithoutEtb(d);

    for (int k : {0, 517, 1023}) {
        for (int channel : {0, 127}) {
            QCOMPARE(m.at(k, channel, 0), std::int16_t(plane0));
            QCOMPARE(m.at(k, channel, 1), std::int16_t(expected));
            QCOMPARE(m.at(k, channel, 2), std::int16_t(2));
        }
    }
    // Input id 516 lies directly before the marked 517, so this catches a mark applied to the
    // wrong id.
    QCOMPARE(m.at(516, 0, 1), std::int16_t(2));
    // A cell left as it was instead of wrapping is named in the log.
    QCOMPARE(newLogText().contains(QStringLiteral("ConvertDimmerMatrixWithoutEtb")),
             plane1 == 32767 && (plane0 == 1 || plane0 == 17));
}

// ---- Sequencer ----------------------------------------------------------------

void TestConversions::sequencerRows_data()
{
    // Row kind and flags choose the clocks. Kind 1 uses clock 0 for flag A and clock 2 for flag B,
    // and kind 2 uses clock 1 for flag A. A chosen clock gets mode 4 if the old mode is 1 or 3 and
    // mode 2 if it is 0, and the row's state there becomes 2.
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("flagA");
    QTest::addColumn<int>("flagB");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("atMidnight");
    QTest::addColumn<int>("atRestart");
    // Per clock 0 to 3: mode, at midnight, at restart, row state.
    QTest::addColumn<QStringList>("clocks");

    // The 9 is the value the test fills in as mode before the call, so this text means that the
    // clock was not chosen.
    const QString untouched = QStringLiteral("9 0 0 0");
    // Kind 0 sets the mode of all four clocks to 0, even though both flags are set and the old
    // mode is 1.
    QTest::newRow("kind 0 clears every mode") << QStringLiteral("01.03.") << 0 << 1 << 1 << 1 << 0 << 0
                                              << QStringList(4, QStringLiteral("0 0 0 0"));
    // The two time flags change places: old values 0 at midnight and 1 at restart are expected as
    // 1 and 0. The next row shows the opposite case.
    QTest::newRow("kind 1, both clocks, mode on")
        << QStringLiteral("01.03.") << 1 << 1 << 1 << 1 << 0 << 1
        << QStringList{QStringLiteral("4 1 0 2"), untouched, QStringLiteral("4 1 0 2"), untouched};
    QTest::newRow("kind 1, second clock only, restart flag")
        << QStringLiteral("01.03.") << 1 << 0 << 1 << 3 << 1 << 0
        << QStringList{untouched, untouched, QStringLiteral("4 0 1 2"), untouched};
    QTest::newRow("kind 2, mode off") << QStringLiteral("01.03.") << 2 << 1 << 0 << 0 << 0 << 0
                                      << QStringList{untouched, QStringLiteral("2 0 0 2"), untouched, untouched};
    QTest::newRow("other kind") << QStringLiteral("01.03.") << 3 << 1 << 1 << 1 << 0 << 0
                                << QStringList(4, untouched);
    // Same input as the first kind 1 row apart from the date. Without a date the row is ignored,
    // whatever its kind and flags say.
    QTest::newRow("row without date") << QString() << 1 << 1 << 1 << 1 << 0 << 0 << QStringList(4, untouched);
}

void TestConversions::sequencerRows()
{
    QFETCH(QString, date);
    QFETCH(int, kind);
    QFETCH(int, flagA);
    QFETCH(int, flagB);
    QFETCH(int, mode);
    QFETCH(int, atMidnight);
    QFETCH(int, atRestart);
    QFETCH(QStringList, clocks);
    ProjectData &d = *m_pd;
    constexpr int row = 4;
    d.array_SequencerMode.fill(9);
    d.array_SequencerDate[row] = date;
    d.array_LegacySequencerRowKind[row] = std::int16_t(kind);
    d.array_LegacySequencerRowFlagA[row] = std::int16_t(flagA);
    d.array_LegacySequencerRowFlagB[row] = std::int16_t(flagB);
    d.LegacySequencerMode = std::int16_t(mode);
    d.LegacySequencerAtMidnight = std::int16_t(atMidnight);
    d.LegacySequencerAtRestart = std::int16_t(atRestart);

    ConvertLegacySequencerAndWeatherStation(d);

    for (int clock = 0; clock < 4; ++clock) {
        const QString state = QStringLiteral("%1 %2 %3 %4")
                                  .arg(d.array_SequencerMode[clock])
                                  .arg(d.array_SequencerAtMidnight[clock])
                                  .arg(d.array_SequencerAtRestart[clock])
                                  .arg(d.array_SequencerRowState(row, clock));
        QCOMPARE(state, clocks[clock]);
    }
}

// One old setting is spread over four clocks. A 1 is expected as 1, a 2 as 0, and a 0 means
// nothing to transfer, so the timer table keeps its 7.
void TestConversions::catchUp()
{
    ProjectData &d = *m_pd;
    d.array_SequencerCatchUpTimer.fill(7);
    d.LegacyCatchUpSwitch = 1;
    d.LegacyCatchUpDimmer = 2;
    d.LegacyCatchUpTimer = 0;

    ConvertLegacySequencerAndWeatherStation(d);

    for (int clock = 0; clock < 4; ++clock) {
        QCOMPARE(d.array_SequencerCatchUpSwitch[clock], std::int16_t(1));
        QCOMPARE(d.array_SequencerCatchUpDimmer[clock], std::int16_t(0));
        QCOMPARE(d.array_SequencerCatchUpTimer[clock], std::int16_t(7));
    }
}

// ---- Weather station -------------------------------------------------------------

void TestConversions::weatherStationMovesActions()
{
    ProjectData &d = *m_pd;
    // Type 75 in slot 0 makes the combination a weather station. Its address 10 starts at input id
    // 4 * 10 = 40, and four addresses of four ids each cover 40 to 55, which become weather
    // sources 0 to 15.
    placeDevice(d, 5, 0, 75, QStringLiteral("10"), QStringLiteral("4"));
    d.array_ZimmerText[5] = QStringLiteral("Dach");
    d.array_KombiArt[5] = 3;
    d.array_WeatherText[0] = QStringLiteral("Sturm");
    // Values that differ by source, such as 100 + j, show that the order is kept and not only that
    // something arrived. Columns 511, 127 and 63 are the last ones expected to move.
    for (int j = 0; j < 16; ++j) {
        const int s = 40 + j;
        d.array_matrix_Tasten_Switch.at(s, 0, 0) = std::int16_t(100 + j);
        d.array_matrix_Tasten_Switch.at(s, 511, 0) = 2;
        d.array_matrix_Tasten_Switch.at(s, 511, 1) = 3;  // planes 1 and 2 stay at the key
        d.array_matrix_Tasten_Switch.at(s, 512, 0) = 4;  // beyond the outputs the old files knew
        d.array_matrix_Tasten_Dimmer.at(s, 127, 3) = std::int16_t(200 + j);
        d.array_matrix_Tasten_Timer.at(s, 63, 0) = std::int16_t(300 + j);
    }
    // Ids 39 and 56 lie just outside the 16 ids of the station and have to keep their actions.
    d.array_matrix_Tasten_Switch.at(39, 0, 0) = 1;
    d.array_matrix_Tasten_Switch.at(56, 0, 0) = 1;

    ConvertLegacySequencerAndWeatherStation(d);

    const int slot = slotIndex(5, 0);
    // The device is changed to type 80 and loses address and count, so a second run finds no
    // station here.
    QCOMPARE(d.array_TasterTyp[slot], std::int16_t(80));
    QVERIFY(d.array_TasterAdresse[slot].isEmpty());
    QVERIFY(d.array_AnzahlAdresse[slot].isEmpty());
    QCOMPARE(d.array_ZimmerText[5], QStringLiteral("--> Früher Wetterstation, bitte löschen"));
    QCOMPARE(d.array_KombiArt[5], std::int16_t(0));
    QCOMPARE(d.array_WeatherText[0], QStringLiteral("Sturm"));  // weather functions are not reset

    for (int j = 0; j < 16; ++j) {
        const int s = 40 + j;
        QCOMPARE(d.array_matrix_Wetter_Switch.at(j, 0, 0), std::int16_t(100 + j));
        QCOMPARE(d.array_matrix_Wetter_Switch.at(j, 511, 0), std::int16_t(2));
        QCOMPARE(d.array_matrix_Wetter_Switch.at(j, 511, 1), std::int16_t(0));
        QCOMPARE(d.array_matrix_Wetter_Switch.at(j, 512, 0), std::int16_t(0));
        QCOMPARE(d.array_matrix_Wetter_Dimmer.at(j, 127, 3), std::int16_t(200 + j));
        QCOMPARE(d.array_matrix_Wetter_Timer.at(j, 63, 0), std::int16_t(300 + j));
        // The actions are moved, not copied: the cell at the key must be 0 afterwards, or the same
        // action would hang on both the key and the weather source.
        QCOMPARE(d.array_matrix_Tasten_Switch.at(s, 0, 0), std::int16_t(0));
        QCOMPARE(d.array_matrix_Tasten_Switch.at(s, 511, 0), std::int16_t(0));
        QCOMPARE(d.array_matrix_Tasten_Switch.at(s, 511, 1), std::int16_t(3));
        QCOMPARE(d.array_matrix_Tasten_Switch.at(s, 512, 0), std::int16_t(4));
        QCOMPARE(d.array_matrix_Tasten_Dimmer.at(s, 127, 3), std::int16_t(0));
        QCOMPARE(d.array_matrix_Tasten_Timer.at(s, 63, 0), std::int16_t(0));
    }
    QCOMPARE(d.array_matrix_Tasten_Switch.at(39, 0, 0), std::int16_t(1));
    QCOMPARE(d.array_matrix_Tasten_Switch.at(56, 0, 0), std::int16_t(1));
    // Source 16 would be id 56, which is no longer part of the station.
    QCOMPARE(d.array_matrix_Wetter_Switch.at(16, 0, 0), std::int16_t(0));
}

void TestConversions::weatherStationNearTheLastAddress()
{
    ProjectData &d = *m_pd;
    // 4 * 254 = 1016, so the 16 ids would run to 1031 while the matrices end at 1023. Each cell
    // holds its own id as value, which makes the source it moved to easy to check.
    placeDevice(d, 0, 0, 75, QStringLiteral("254"), QStringLiteral("4"));
    for (int s = 1016; s < 1024; ++s)
        d.array_matrix_Tasten_Timer.at(s, 0, 0) = std::int16_t(s);

    ConvertLegacySequencerAndWeatherStation(d);

    // Input ids 1016 to 1023 move to sources 0 to 7; 1024 to 1031 do not
    // exist and are skipped.
    for (int j = 0; j < 8; ++j) {
        QCOMPARE(d.array_matrix_Wetter_Timer.at(j, 0, 0), std::int16_t(1016 + j));
        QCOMPARE(d.array_matrix_Tasten_Timer.at(1016 + j, 0, 0), std::int16_t(0));
    }
    for (int j = 8; j < 16; ++j)
        QCOMPARE(d.array_matrix_Wetter_Timer.at(j, 0, 0), std::int16_t(0));
    const QString log = newLogText();
    // The first and the last skipped id, 1024 and 1031, are looked for, which pins down both ends
    // of the skipped range.
    QVERIFY2(log.contains(QStringLiteral("input id 1024 of the weather station at address 254 skipped")),
             qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("input id 1031 ")));
}

void TestConversions::weatherStationWithoutUsableAddress()
{
    ProjectData &d = *m_pd;
    // An empty address must not count as address 0. That would move input ids 0 to 15, and the
    // action placed at id 0 below would disappear from the key.
    placeDevice(d, 2, 0, 75, QString(), QString());
    d.array_WeatherText[3] = QStringLiteral("Regen");
    d.array_matrix_Tasten_Switch.at(0, 0, 0) = 1;

    ConvertLegacySequencerAndWeatherStation(d);

    QCOMPARE(d.array_TasterTyp[slotIndex(2, 0)], std::int16_t(80));
    QCOMPARE(d.array_ZimmerText[2], QStringLiteral("--> Früher Wetterstation, bitte löschen"));
    // With no actions to take over, the weather functions are reset as if there were no station,
    // although the device itself is still converted.
    QVERIFY(d.array_WeatherText[3].isEmpty());
    QCOMPARE(d.array_matrix_Tasten_Switch.at(0, 0, 0), std::int16_t(1));
    QCOMPARE(d.array_matrix_Wetter_Switch.at(0, 0, 0), std::int16_t(0));
    QVERIFY(newLogText().contains(QStringLiteral("weather station in combination 2 with address \"\"")));
}

void TestConversions::noWeatherStationResetsWeatherFunctions()
{
    ProjectData &d = *m_pd;
    placeDevice(d, 1, 1, 75, QStringLiteral("10"), QStringLiteral("4"));  // not in slot 0: not a station
    // All 32 weather functions are filled, so the loop after the call can tell a full reset from a
    // partial one.
    for (int f = 0; f < 32; ++f) {
        d.array_WeatherText[f] = QStringLiteral("alt");
        d.array_WeatherActive[f] = QStringLiteral("1");
    }
    d.array_matrix_Tasten_Switch.at(40, 0, 0) = 1;

    ConvertLegacySequencerAndWeatherStation(d);

    for (int f = 0; f < 32; ++f) {
        QVERIFY(d.array_WeatherText[f].isEmpty());
        QCOMPARE(d.array_WeatherActive[f], QStringLiteral("0"));
        QCOMPARE(d.array_WeatherWaitFulfilled[f], QStringLiteral("nicht warten"));
    }
    // A device of type 75 outside slot 0 stays as it is, and so do the actions at its address,
    // input id 4 * 10 = 40.
    QCOMPARE(d.array_TasterTyp[slotIndex(1, 1)], std::int16_t(75));
    QCOMPARE(d.array_matrix_Tasten_Switch.at(40, 0, 0), std::int16_t(1));
    QCOMPARE(d.array_matrix_Wetter_Switch.at(0, 0, 0), std::int16_t(0));
}

void TestConversions::lastWeatherStationWins()
{
    ProjectData &d = *m_pd;
    // Addresses 10 and 20 start at input ids 40 and 80. Both stations would move to source 0, and
    // the values 1 and 2 tell which one did.
    placeDevice(d, 3, 0, 75, QStringLiteral("10"), QStringLiteral("4"));
    placeDevice(d, 9, 0, 75, QStringLiteral("20"), QStringLiteral("4"));
    d.array_matrix_Tasten_Timer.at(40, 1, 0) = 1;
    d.array_matrix_Tasten_Timer.at(80, 1, 0) = 2;

    ConvertLegacySequencerAndWeatherStation(d);

    QCOMPARE(d.array_matrix_Wetter_Timer.at(0, 1, 0), std::int16_t(2));
    // The earlier station's action stays at its key instead of being lost, while both combinations
    // are marked for deletion.
    QCOMPARE(d.array_matrix_Tasten_Timer.at(40, 1, 0), std::int16_t(1));
    QCOMPARE(d.array_ZimmerText[3], QStringLiteral("--> Früher Wetterstation, bitte löschen"));
    QCOMPARE(d.array_ZimmerText[9], QStringLiteral("--> Früher Wetterstation, bitte löschen"));
}

// ---- Combination tree ---------------------------------------------------------------

void TestConversions::combinationTree_data()
{
    QTest::addColumn<QStringList>("areas");
    // Per combination: room, combination name and key, joined by "|".
    QTest::addColumn<QStringList>("expected");

    // Areas are numbered by first appearance. The room name counts from 0 and the key from 1, so
    // the second A gives "Raum 0" and a1b1c2: area 1, second combination in it. The old room name
    // moves to the combination name.
    QTest::newRow("A, B, A") << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}
                             << QStringList{QStringLiteral("Raum 0|Zimmer 0|a1b1c1"),
                                            QStringLiteral("Raum 1|Zimmer 1|a2b1c1"),
                                            QStringLiteral("Raum 0|Zimmer 2|a1b1c2")};
    // A combination without an area is passed over: it keeps all three texts and uses up no
    // number, so the next EG is c2 and not c3.
    QTest::newRow("unused combination in between")
        << QStringList{QStringLiteral("EG"), QString(), QStringLiteral("EG"), QStringLiteral("OG")}
        << QStringList{QStringLiteral("Raum 0|Zimmer 0|a1b1c1"), QStringLiteral("Zimmer 1|alt|alt"),
                       QStringLiteral("Raum 0|Zimmer 2|a1b1c2"), QStringLiteral("Raum 1|Zimmer 3|a2b1c1")};
    // Area names are compared exactly, so "eg" and "EG" become two areas.
    QTest::newRow("names differ in case") << QStringList{QStringLiteral("eg"), QStringLiteral("EG")}
                                          << QStringList{QStringLiteral("Raum 0|Zimmer 0|a1b1c1"),
                                                         QStringLiteral("Raum 1|Zimmer 1|a2b1c1")};
}

void TestConversions::combinationTree()
{
    QFETCH(QStringList, areas);
    QFETCH(QStringList, expected);
    ProjectData &d = *m_pd;
    // Kombination and Code start as "alt", which shows whether a combination without an area was
    // left alone.
    d.array_Kombination.fill(QStringLiteral("alt"));
    d.array_Code.fill(QStringLiteral("alt"));
    for (int c = 0; c < areas.size(); ++c) {
        d.array_EGOGText[c] = areas[c];
        d.array_ZimmerText[c] = QStringLiteral("Zimmer ") + QString::number(c);
    }
    // The last combination counts too.
    d.array_EGOGText[255] = areas[0];
    d.array_ZimmerText[255] = QStringLiteral("Letzte");

    BuildCombinationTreeFromAreas(d);

    for (int c = 0; c < areas.size(); ++c)
        QCOMPARE(QStringList({d.array_ZimmerText[c], d.array_Kombination[c], d.array_Code[c]}).join(QLatin1Char('|')),
                 expected[c]);
    // Combination 255 joins the area of combination 0 and comes last in it. With "A, B, A" there
    // are two before it, so its key is a1b1c3.
    const int sameArea = int(std::count(areas.begin(), areas.end(), areas[0]));
    QCOMPARE(d.array_Code[255], QStringLiteral("a1b1c%1").arg(sameArea + 1));
    QCOMPARE(d.array_Kombination[255], QStringLiteral("Letzte"));
    // Combination 254 was given no area and lies directly before a used one, so its key must still
    // be "alt".
    QCOMPARE(d.array_Code[254], QStringLiteral("alt"));
}

// ---- Input address kinds and LED feedback -----------------------------------------------

void TestConversions::inputAddressKinds_data()
{
    // Types 40 and 78 mark the address two above their own, type 39 marks its own address, and
    // type 1 marks none. Device address 12 therefore gives 14 or 12.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("marked");  // -1: none
    QTest::addColumn<QString>("logged");

    QTest::newRow("Thermo Anzeige at 12") << 40 << QStringLiteral("12") << 14 << QString();
    QTest::newRow("Touchpanel-Thermostat at 12") << 78 << QStringLiteral("12") << 14 << QString();
    QTest::newRow("Thermo Rad at 12") << 39 << QStringLiteral("12") << 12 << QString();
    QTest::newRow("Thermo Rad at 255") << 39 << QStringLiteral("255") << 255 << QString();
    // 253 + 2 = 255 is the last entry of the table. One address higher the result is 256, which
    // marks nothing and is logged.
    QTest::newRow("Thermo Anzeige at 253") << 40 << QStringLiteral("253") << 255 << QString();
    QTest::newRow("Thermo Anzeige at 254")
        << 40 << QStringLiteral("254") << -1 << QStringLiteral("thermostat input at address 256");
    QTest::newRow("Touchpanel-Thermostat at 255")
        << 78 << QStringLiteral("255") << -1 << QStringLiteral("thermostat input at address 257");
    QTest::newRow("key device") << 1 << QStringLiteral("12") << -1 << QString();
    QTest::newRow("address beyond the table")
        << 39 << QStringLiteral("300") << -1 << QStringLiteral("with address \"300\"");
    QTest::newRow("address not a number") << 39 << QStringLiteral("zwölf") << -1 << QStringLiteral("with address \"zwölf\"");
}

void TestConversions::inputAddressKinds()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(int, marked);
    QFETCH(QString, logged);
    ProjectData &d = *m_pd;
    // Every entry starts at 1, so the routine has to clear old marks as well as set the new one.
    d.array_InputAddressKind.fill(1);
    placeDevice(d, 7, 3, type, address, QStringLiteral("1"));

    RecalcInputAddressKinds(d);

    // With marked at -1 no index matches, and the whole table is expected to be 0.
    for (int a = 0; a < model::InputAddresses; ++a)
        QCOMPARE(d.array_InputAddressKind[a], std::int16_t(a == marked ? 1 : 0));
    // An empty text means that the row makes no statement about the log, not that the log must be
    // empty.
    if (!logged.isEmpty())
        QVERIFY2(newLogText().contains(logged), qPrintable(newLogText()));
}

void TestConversions::ledFeedbackFollowsDevices()
{
    ProjectData &d = *m_pd;
    d.array_InputLedFeedback.fill(-1);
    // Address 5 with two addresses covers input ids 20 to 27. The eight key entries of the slot
    // are copied there in order.
    placeDevice(d, 1, 2, 1, QStringLiteral("5"), QStringLiteral("2"));
    for (int j = 0; j < 8; ++j)
        d.array_LedFeedback[keyEntryIndex(1, 2, j)] = std::int16_t(10 + j);
    // A device of three addresses reaches into the next slot's key entries.
    placeDevice(d, 3, 0, 1, QStringLiteral("100"), QStringLiteral("3"));
    // A combination has 128 key entries, eight for each of its 16 slots, so 128 * 3 is the first
    // entry of combination 3. Twelve keys use the eight entries of slot 0 and the first four of
    // slot 1, and they go to input ids 400 to 411.
    for (int j = 0; j < 12; ++j)
        d.array_LedFeedback[128 * 3 + j] = std::int16_t(50 + j);

    RecalcInputAddressKinds(d);

    for (int j = 0; j < 8; ++j)
        QCOMPARE(d.array_InputLedFeedback[20 + j], std::int16_t(10 + j));
    for (int j = 0; j < 12; ++j)
        QCOMPARE(d.array_InputLedFeedback[400 + j], std::int16_t(50 + j));
    // The ids next to the copied ranges still hold -1, so nothing was written beyond the number of
    // keys, and ids without a device are not reset.
    QCOMPARE(d.array_InputLedFeedback[19], std::int16_t(-1));
    QCOMPARE(d.array_InputLedFeedback[28], std::int16_t(-1));
    QCOMPARE(d.array_InputLedFeedback[412], std::int16_t(-1));
}

void TestConversions::ledFeedbackPastTheLastKeyEntry()
{
    ProjectData &d = *m_pd;
    d.array_InputLedFeedback.fill(-1);
    // The last slot has key entries 32760 to 32767; three addresses would
    // need 12.
    placeDevice(d, 255, 15, 1, QStringLiteral("20"), QStringLiteral("3"));
    // 255 * 128 + 15 * 8 = 32760 is the first entry of the last slot. Only eight of the twelve
    // keys have an entry to read from.
    for (int k = 0; k < 8; ++k)
        d.array_LedFeedback[32760 + k] = std::int16_t(k + 1);
    // Address 255 with two addresses would name input ids 1020 to 1027.
    placeDevice(d, 0, 0, 1, QStringLiteral("255"), QStringLiteral("2"));
    for (int k = 0; k < 8; ++k)
        d.array_LedFeedback[k] = std::int16_t(30 + k);

    RecalcInputAddressKinds(d);

    for (int k = 0; k < 8; ++k)
        QCOMPARE(d.array_InputLedFeedback[80 + k], std::int16_t(k + 1));
    // Ids 88 to 91 belong to keys 8 to 11, which have no key entry. They keep -1 instead of
    // getting a value from behind the table.
    for (int k = 8; k < 12; ++k)
        QCOMPARE(d.array_InputLedFeedback[80 + k], std::int16_t(-1));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(d.array_InputLedFeedback[1020 + k], std::int16_t(30 + k));
    const QString log = newLogText();
    // The log counts devices over all combinations, 255 * 16 + 15 = 4095, and names the first key
    // left out: 8 here, and 4 for device 0 below.
    QVERIFY2(log.contains(QStringLiteral("device 4095 at address 20: keys from 8 on outside the tables")),
             qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("device 0 at address 255: keys from 4 on outside the tables")));
}

// Provides main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
