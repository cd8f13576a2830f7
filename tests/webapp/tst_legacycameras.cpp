// The cameras of the older app as their window edits them: abilities as
// bits, the working copy and what goes back, the models with their ports,
// the program keys of the camera-page key devices and the address states.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "webapp/legacycameras.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::webapp;

using Boxes = std::array<bool, 6>;
// The alias is needed here: std::array<bool, 6> written directly into the macro would be split at
// its comma into two arguments. Registering the type lets the data tables carry it as a column and
// QFETCH read it back. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Boxes)

namespace {

// Boxes from the letters of their abilities: V(ideo In), I (Audio In),
// O (Audio Out), P(an+Tilt), Z(oom), S (Presets).
Boxes boxes(const char *letters)
{
    // Starts with all six boxes false, so boxes("") is the set with nothing ticked.
    Boxes b = {};
    // The position of a letter here is the index of its box, so the order has to match the one
    // useCaseBoxes uses. "VZS" sets the boxes 0, 4 and 5.
    const QByteArray order = "VIOPZS";
    for (const char *l = letters; *l; ++l)
        b[std::size_t(order.indexOf(*l))] = true;
    // A letter outside the six would make indexOf return -1, which turns into a huge index past
    // the array. Callers must pass letters from the list above.
    return b;
}

// A camera-page key device in the first slot of combination c.
void placeKeyDevice(ProjectData &pd, int c, const QString &address, const QMap<int, QString> &labels,
                    const QString &area = QStringLiteral("EG"))
{
    // The default area text marks the combination as in use; the test of unused combinations
    // passes an empty one instead.
    pd.array_EGOGText[c] = area;
    // Types and addresses are laid out with 16 slots per combination, so c * 16 is the first slot.
    pd.array_TasterTyp[c * 16] = kCameraKeyDeviceType;
    pd.array_TasterAdresse[c * 16] = address;
    // Texts have a stride of 128 per combination, that is 8 for each of the 16 slots. The labels
    // of a camera-page device run up to key 23 and so reach into the texts of the next two slots.
    // Keys without a label keep the text the reset gave them.
    for (auto it = labels.begin(); it != labels.end(); ++it)
        pd.array_TasterText[c * 128 + it.key()] = it.value();
}

// Flattens the keys to "text=inputId", so that one list comparison checks texts, ids and order
// together, and a failure shows readable values.
QStringList describe(const QList<ProgramKey> &keys)
{
    QStringList out;
    for (const ProgramKey &k : keys)
        out << k.text + QLatin1Char('=') + QString::number(k.inputId);
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row.
class TstLegacyCameras : public QObject {
    Q_OBJECT

private:
    // Rebuilt by init before each test and each data row, so edits made by one case can't leak
    // into the next.
    std::unique_ptr<ProjectData> m_pd;

private slots:
    // The modified flag is set to 0 after the reset, so that a 1 found later must come from the
    // code under test.
    void init()
    {
        m_pd = std::make_unique<ProjectData>();
        ResetProjectData(*m_pd);
        m_pd->ProjectModified = 0;
    }

    void useCaseBoxesTestEachBit_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Boxes>("expected");
        QTest::newRow("none") << "0" << boxes("");
        // 24832 is 256 + 8192 + 16384, one bit for each of the three boxes.
        QTest::newRow("video, zoom, presets") << "24832" << boxes("VZS");
        QTest::newRow("all six") << "30464" << boxes("VIOPZS");
        // 2048 has no box: a greedy split would show it as 1024 + 512 + 256.
        QTest::newRow("unused bit alone") << "2048" << boxes("");
        // 2304 is 2048 + 256: the bit without a box must not disturb the video bit beside it.
        QTest::newRow("unused bit with video") << "2304" << boxes("V");
        // 65792 is 65536 + 256, so a bit above the highest box is ignored when the boxes are read.
        QTest::newRow("bits beyond the boxes") << "65792" << boxes("V");
        // This is the largest 32-bit signed integer, the upper end of what must still be read as a
        // number.
        QTest::newRow("every bit") << "2147483647" << boxes("VIOPZS");
        QTest::newRow("not a number") << "abc" << boxes("");
        QTest::newRow("empty") << "" << boxes("");
        // In two's complement -256 has all bits from 256 upwards set, so testing bits without
        // refusing negative numbers would tick every box.
        QTest::newRow("negative") << "-256" << boxes("");
        QTest::newRow("fraction") << "256.5" << boxes("");
        // 2 to the power of 32 doesn't fit an int and has to count as no number, with no box
        // ticked.
        QTest::newRow("too large") << "4294967296" << boxes("");
    }
    // Reads the stored text into boxes; texts that don't parse as a number in range give the same
    // result as "0".
    void useCaseBoxesTestEachBit()
    {
        QFETCH(QString, stored);
        QFETCH(Boxes, expected);
        QCOMPARE(useCaseBoxes(stored), expected);
    }

    void useCaseTextKeepsWhatNoBoxShows_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<Boxes>("ticked");
        QTest::addColumn<QString>("expected");
        // Shows the way back for the example above: 256 + 8192 + 16384 gives 24832.
        QTest::newRow("ticked from nothing") << "0" << boxes("VZS") << "24832";
        QTest::newRow("all cleared") << "24832" << boxes("") << "0";
        QTest::newRow("untouched unused bit") << "2048" << boxes("") << "2048";
        // The tick adds 256 to the 2048 that no box can show, which gives 2304.
        QTest::newRow("unused bit kept beside a tick") << "2048" << boxes("V") << "2304";
        // 90368 is 65536 + 24832. Clearing zoom takes away 8192 and leaves 82176, with the 65536
        // still in place.
        QTest::newRow("high bit kept when zoom goes") << "90368" << boxes("VS") << "82176";
        QTest::newRow("untouched text that is no number") << "abc" << boxes("") << "abc";
        // Once a box differs from what the text showed, the text is replaced. As "abc" has no bits
        // to keep, the result is the zoom bit alone.
        QTest::newRow("edited text that is no number") << "abc" << boxes("Z") << "8192";
        QTest::newRow("untouched empty") << "" << boxes("") << "";
        // With unchanged boxes the stored text goes back character for character; writing the
        // number anew would drop the leading zero.
        QTest::newRow("untouched odd form") << "0256" << boxes("V") << "0256";
    }
    void useCaseTextKeepsWhatNoBoxShows()
    {
        QFETCH(QString, stored);
        QFETCH(Boxes, ticked);
        QFETCH(QString, expected);
        QCOMPARE(useCaseText(stored, ticked), expected);
        // What was stored comes back with the same boxes.
        QCOMPARE(useCaseBoxes(useCaseText(stored, ticked)), ticked);
    }

    // Loads and stores without an edit. A fresh project holds "0" in the button titles too, unlike
    // a cleared row, whose titles become "-".
    void newProjectRowsGoBackUnchanged()
    {
        auto rows = loadLegacyCameras(*m_pd);
        for (const LegacyCameraRow &row : rows) {
            QVERIFY(!row.active);
            QCOMPARE(row.useCase, boxes(""));
            QCOMPARE(row.texts[Button1Address], QStringLiteral("0"));
            QCOMPARE(row.texts[Button1Title], QStringLiteral("0"));
            QVERIFY(row.texts[Title].isEmpty());
        }
        storeLegacyCameras(*m_pd, rows);
        // Storing raises the modified flag even when no value has changed.
        QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
        ProjectData fresh;
        ResetProjectData(fresh);
        // Compares with a second, freshly reset project instead of fixed texts, so the test
        // follows the reset's defaults.
        for (int r = 0; r < kLegacyCameraRows; ++r) {
            QCOMPARE(m_pd->array_OldCamActive[r], fresh.array_OldCamActive[r]);
            QCOMPARE(m_pd->array_OldCamUseCase[r], fresh.array_OldCamUseCase[r]);
            QCOMPARE(m_pd->array_OldCamButton2Address[r], fresh.array_OldCamButton2Address[r]);
            QCOMPARE(m_pd->array_OldCamStreamPool[r], fresh.array_OldCamStreamPool[r]);
        }
    }

    // Gives each text field its own value, so that two fields swapped in load or store would show
    // up in the comparisons with the project arrays.
    void rowsRoundTripEveryField()
    {
        // The order must follow the text indices of the row, as the loop assigns by position. A
        // text field added to the row needs a value here as well, or values[t] runs past the list.
        const QStringList values = {"Eingang", "Haustür", "kamera.local", "8080", "60016", "60018",
                                    "mobotix.t24", "Reserve", "41", "42", "Auf", "Zu"};
        auto rows = loadLegacyCameras(*m_pd);
        for (int t = 0; t < LegacyCameraTextCount; ++t)
            rows[2].texts[std::size_t(t)] = values[t];
        rows[2].active = true;
        rows[2].useCase = boxes("VZS");
        storeLegacyCameras(*m_pd, rows);
        QCOMPARE(m_pd->array_OldCamTitle[2], QStringLiteral("Eingang"));
        QCOMPARE(m_pd->array_OldCamSubtitle[2], QStringLiteral("Haustür"));
        QCOMPARE(m_pd->array_OldCamIpAddress[2], QStringLiteral("kamera.local"));
        QCOMPARE(m_pd->array_OldCamHttpPort[2], QStringLiteral("8080"));
        QCOMPARE(m_pd->array_OldCamControlPort[2], QStringLiteral("60016"));
        QCOMPARE(m_pd->array_OldCamStreamPool[2], QStringLiteral("60018"));
        QCOMPARE(m_pd->array_OldCamDeviceModel[2], QStringLiteral("mobotix.t24"));
        QCOMPARE(m_pd->array_OldCamReserve[2], QStringLiteral("Reserve"));
        QCOMPARE(m_pd->array_OldCamActive[2], QStringLiteral("1"));
        QCOMPARE(m_pd->array_OldCamUseCase[2], QStringLiteral("24832"));
        QCOMPARE(m_pd->array_OldCamButton1Address[2], QStringLiteral("41"));
        QCOMPARE(m_pd->array_OldCamButton2Address[2], QStringLiteral("42"));
        QCOMPARE(m_pd->array_OldCamButton1Title[2], QStringLiteral("Auf"));
        QCOMPARE(m_pd->array_OldCamButton2Title[2], QStringLiteral("Zu"));

        // Loading again checks the reading side against the same row, after the arrays above have
        // checked the writing side.
        const auto again = loadLegacyCameras(*m_pd);
        QCOMPARE(again[2].texts, rows[2].texts);
        QVERIFY(again[2].active);
        QCOMPARE(again[2].useCase, boxes("VZS"));
    }

    // The active text counts as ticked just for "1". An unchanged tick leaves the stored text
    // alone, so "2" or "abc" survives, while a changed tick writes "1".
    void storedTextsThatAreNoNumbers_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("tickActive");
        QTest::addColumn<QString>("expectedActive");
        QTest::newRow("untouched word") << "abc" << false << "abc";
        QTest::newRow("untouched empty") << "" << false << "";
        QTest::newRow("untouched two") << "2" << false << "2";
        QTest::newRow("ticked word") << "abc" << true << "1";
        QTest::newRow("untouched one") << "1" << true << "1";
    }
    void storedTextsThatAreNoNumbers()
    {
        QFETCH(QString, active);
        QFETCH(bool, tickActive);
        QFETCH(QString, expectedActive);
        m_pd->array_OldCamActive[1] = active;
        m_pd->array_OldCamButton1Address[1] = QStringLiteral("abc");
        m_pd->array_OldCamButton2Address[1] = QString();
        auto rows = loadLegacyCameras(*m_pd);
        QCOMPARE(rows[1].active, active == QLatin1String("1"));
        QCOMPARE(rows[1].texts[Button1Address], QStringLiteral("abc"));  // as typed
        QCOMPARE(rows[1].texts[Button2Address], QStringLiteral("0"));    // an empty one shows "0"
        // For the rows named untouched this sets the value the row already has, so the store must
        // see no change.
        rows[1].active = tickActive;
        storeLegacyCameras(*m_pd, rows);
        QCOMPARE(m_pd->array_OldCamActive[1], expectedActive);
        QCOMPARE(m_pd->array_OldCamButton1Address[1], QStringLiteral("abc"));
    }

    void clearingDropsEverything()
    {
        m_pd->array_OldCamActive[3] = QStringLiteral("1");
        // 26880 is 24832 + 2048. Merely unticking the boxes would leave "2048" behind, so the "0"
        // expected below proves that clearing drops the hidden bit as well.
        m_pd->array_OldCamUseCase[3] = QStringLiteral("26880");  // with the unused bit
        m_pd->array_OldCamTitle[3] = QStringLiteral("Garten");
        m_pd->array_OldCamButton1Address[3] = QStringLiteral("41");
        m_pd->array_OldCamButton1Title[3] = QStringLiteral("Auf");
        auto rows = loadLegacyCameras(*m_pd);
        // Changes the working copy; the project arrays follow with the store in the next line.
        clearLegacyCamera(rows[3]);
        storeLegacyCameras(*m_pd, rows);
        QCOMPARE(m_pd->array_OldCamActive[3], QStringLiteral("0"));
        QCOMPARE(m_pd->array_OldCamUseCase[3], QStringLiteral("0"));
        QVERIFY(m_pd->array_OldCamTitle[3].isEmpty());
        QVERIFY(m_pd->array_OldCamReserve[3].isEmpty());
        QCOMPARE(m_pd->array_OldCamButton1Address[3], QStringLiteral("0"));
        QCOMPARE(m_pd->array_OldCamButton2Address[3], QStringLiteral("0"));
        QCOMPARE(m_pd->array_OldCamButton1Title[3], QStringLiteral("-"));
        QCOMPARE(m_pd->array_OldCamButton2Title[3], QStringLiteral("-"));
    }

    // Ports depend on the row, not on the model: the control port is 60000 + 8 * row and the
    // stream pool lies 2 above it. Row 2 gives 60016 and 60018, row 3 gives 60024 and 60026.
    void modelsWriteTheRowsPorts_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("controlPort");
        QTest::addColumn<QString>("streamPool");
        QTest::newRow("Axis row 0") << 1 << 0 << "axis.m1054.w" << "60000" << "60002";
        QTest::newRow("Mobotix row 2") << 2 << 2 << "mobotix.t24" << "60016" << "60018";
        QTest::newRow("Panasonic row 3") << 3 << 3 << "panasonic.bb.hcm5xx" << "60024" << "60026";
        QTest::newRow("dash empties") << 0 << 2 << "" << "" << "";
        // Indices outside the list must give empty texts just like the dash, without reading past
        // the models.
        QTest::newRow("no entry") << -1 << 1 << "" << "" << "";
        QTest::newRow("beyond the list") << 4 << 1 << "" << "" << "";
    }
    void modelsWriteTheRowsPorts()
    {
        QFETCH(int, entry);
        QFETCH(int, row);
        QCOMPARE(legacyCameraModelNames(), QStringList({"-", "Axis", "Mobotix", "Panasonic"}));
        const LegacyCameraModel m = legacyCameraModel(entry, row);
        QTEST(m.deviceModel, "model");
        QTEST(m.controlPort, "controlPort");
        QTEST(m.streamPool, "streamPool");
    }

    // An input id is the device address times 4 plus the key number: address 10 gives 40, 45 and
    // 63 for the keys 0, 5 and 23, and address 2 gives 9 for key 1. Keys without a text are left
    // out.
    void programKeysOfCameraPageDevices()
    {
        placeKeyDevice(*m_pd, 3, QStringLiteral("10"), {{0, "Kamera auf"}, {5, "Zoom"}, {23, "Preset 3"}});
        // Key 23 is the last one of a device, so this text must not turn up in the list.
        m_pd->array_TasterText[3 * 128 + 24] = QStringLiteral("beyond key 23");
        // Looked at only in a combination's first slot.
        m_pd->array_EGOGText[4] = QStringLiteral("OG");
        m_pd->array_TasterTyp[4 * 16 + 1] = kCameraKeyDeviceType;
        m_pd->array_TasterAdresse[4 * 16 + 1] = QStringLiteral("20");
        m_pd->array_TasterText[4 * 128 + 8] = QStringLiteral("second slot");
        // A combination not in use, a device without an address, another
        // device type.
        placeKeyDevice(*m_pd, 5, QStringLiteral("30"), {{0, "no area"}}, QString());
        placeKeyDevice(*m_pd, 6, QString(), {{0, "no address"}});
        placeKeyDevice(*m_pd, 7, QStringLiteral("40"), {{0, "push button"}});
        // Overwrites the type the helper has just set; the address and the label stay valid, so
        // the type alone excludes this device.
        m_pd->array_TasterTyp[7 * 16] = 1;
        placeKeyDevice(*m_pd, 9, QStringLiteral("2"), {{1, "Licht"}});

        // The list opens with a "-" entry of id 0, followed by the keys in the order of their
        // combinations.
        QCOMPARE(describe(programKeyList(*m_pd)),
                 QStringList({"-=0", "Kamera auf=40", "Zoom=45", "Preset 3=63", "Licht=9"}));
    }

    void programKeyListHoldsAtMost1023Keys()
    {
        // 50 devices of 24 keys make 1200 labelled keys, enough to pass the limit. Their addresses
        // lie 5 apart, thus 20 ids for 24 keys, so neighbours share some ids and the list has to
        // keep such duplicates.
        for (int c = 0; c < 50; ++c) {
            QMap<int, QString> labels;
            for (int n = 0; n < kCameraKeysPerDevice; ++n)
                labels.insert(n, QStringLiteral("K%1-%2").arg(c).arg(n));
            placeKeyDevice(*m_pd, c, QString::number(c * 5), labels);
        }
        const QList<ProgramKey> keys = programKeyList(*m_pd);
        // The 1023 keys plus the leading "-" entry.
        QCOMPARE(keys.size(), 1024);
        // 42 whole devices, then 15 keys of the 43rd.
        QCOMPARE(keys.last().text, QStringLiteral("K42-14"));
        // 42 * 24 = 1008 keys come from the devices 0 to 41; the other 15 are the keys 0 to 14 of
        // device 42. Its address is 210, so the last id is 854.
        QCOMPARE(keys.last().inputId, 42 * 5 * 4 + 14);
    }

    void storedAddressSelectsTheLastMatchingKey_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("one key") << "41" << 2;
        QTest::newRow("two keys: the last") << "40" << 3;
        // The leading "-" also has the id 0, but the later key "D" wins, as the last match counts.
        QTest::newRow("zero is a key here") << "0" << 4;
        // Without a match the index falls back to 0, the "-" entry; texts that are no number or
        // empty do the same.
        QTest::newRow("no such key") << "99" << 0;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void storedAddressSelectsTheLastMatchingKey()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        placeKeyDevice(*m_pd, 1, QStringLiteral("10"), {{0, "A"}, {1, "B"}});
        // The same address as the device before gives "C" the id 40 a second time, after "A".
        placeKeyDevice(*m_pd, 2, QStringLiteral("10"), {{0, "C"}});
        placeKeyDevice(*m_pd, 8, QStringLiteral("0"), {{0, "D"}});
        const QList<ProgramKey> keys = programKeyList(*m_pd);
        QCOMPARE(describe(keys), QStringList({"-=0", "A=40", "B=41", "C=40", "D=0"}));
        QCOMPARE(programKeyIndex(keys, stored), expected);
    }

    // Turns a picked index into the address and title texts for a button. The "-" entry and the
    // index -1, meaning no selection, both give "0" and "-", the texts a cleared row has too.
    void pickedKeyTexts()
    {
        placeKeyDevice(*m_pd, 1, QStringLiteral("10"), {{1, "Auf"}});
        const QList<ProgramKey> keys = programKeyList(*m_pd);
        QCOMPARE(programKeyTexts(keys, 1), std::make_pair(QStringLiteral("41"), QStringLiteral("Auf")));
        QCOMPARE(programKeyTexts(keys, 0), std::make_pair(QStringLiteral("0"), QStringLiteral("-")));
        QCOMPARE(programKeyTexts(keys, -1), std::make_pair(QStringLiteral("0"), QStringLiteral("-")));
    }

    // In the expected numbers 1 marks a refused part and 2 an accepted one; 0 is what a part gets
    // when the result refuses just the other one.
    void addressTestStatesByResult_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("port");
        QTest::newRow("address refused") << "errIP" << 1 << 0;
        QTest::newRow("port refused") << "errDataPort" << 0 << 1;
        QTest::newRow("both refused") << "errDIV" << 1 << 1;
        QTest::newRow("dotted address") << "192.168.0.10" << 2 << 2;
    }
    void addressTestStatesByResult()
    {
        QFETCH(QString, result);
        const AddressTestStates states = addressTestStates(result);
        // The states are cast to int, since the table holds plain int columns and QTEST compares
        // against the column of that name.
        QTEST(int(states.address), "address");
        QTEST(int(states.port), "port");
    }
};

// Generates the main function that runs the class. The moc output has to be included below because
// a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstLegacyCameras)
#include "tst_legacycameras.moc"
