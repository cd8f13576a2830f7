// Devices in their slots without the window: placing a type, moving,
// copying and removing a device, and choosing and changing its address.
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/catalogue/inputmodulerows.h"
#include "inputs/slots/addressselection.h"
#include "inputs/slots/deviceclipboard.h"
#include "inputs/slots/deviceplacement.h"
#include "inputs/slots/slotrecords.h"
#include "support/scriptedprompts.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using platform::MsgAnswer;

namespace {
// The message texts break their lines with CR LF, whatever the platform.
const QString kCrLf = QStringLiteral("\r\n");
// The texts are written out here a second time on purpose: they are compared character by
// character, so a changed wording must be changed in both places.
const QString kDiverse = QStringLiteral("Bitte wählen Sie für diesen Apparat die Kombination 'Diverse'");
const QString kCountsDiffer =
    QStringLiteral("Bitte löschen Sie zuerst den bestehenden Apparat, da der neue nicht gleich viele Adressen belegt.");
const QString kCoversNext =
    QStringLiteral("Dieser Apparat belegt auch die Tasten des folgenden Platzes; dieser ist besetzt oder fehlt.");
const QString kCoveredByPrevious = QStringLiteral("Dieser Platz gehört zum Apparat auf dem vorherigen Platz.");
}  // namespace

// Calls the slot functions directly on a small project and reads the tables back. Slot s of
// combination c has index c * 16 + s, and its eight keys start at that index * 8. An address owns
// four input ids from address * 4, the first index of the link tables, and a built-in actuator
// owns two outputs from address * 2. Slot (1, 6) thus has index 22 and keys 176 to 183, while
// address 5 has inputs 20 to 23 and outputs 10 and 11.
class TestDeviceSlots : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void placementRules_data();
    void placementRules();
    void occupantNamedByNextAddress();
    void placementWrites_data();
    void placementWrites();
    void pictureTag_data();
    void pictureTag();

    void moveIntoEmptySlot();
    void swapKeepsEntriesBeyondIncomingDevice();
    void moveNeverWritesIntoAnotherDevicesKeys();
    void swapRefusedWhenKeysWouldOverlap();

    void cutAndCopyChecks_data();
    void cutAndCopyChecks();
    void pasteCopyWithNewAddress();
    void pasteCopyCancelled();
    void pasteRefusals_data();
    void pasteRefusals();
    void pasteCutMovesDevice();

    void deleteDevice();
    void deleteWithoutAddressAsksNothing();
    void deleteDeclinedKeepsEverything();
    void deletePushButtonWithActuator();
    void deleteClipsRunAtLastInputId();

    void addressLabels_data();
    void addressLabels();
    void chooseAddress_data();
    void chooseAddress();
    void readdressingRefusals_data();
    void readdressingRefusals();
    void readdressMovesRowsAndAppRecords();
    void readdressOverlappingRuns();
    void readdressPushButtonWithActuator();
    void readdressThermostatSensorTexts();
    void closeWarning_data();
    void closeWarning();

private:
    // Puts a device into slot s of combination c.
    void put(int c, int s, int type, const QString &address, const QString &count, int generation = 0);
    // Selects the slot that placing, cutting, pasting, deleting and readdressing work on; those
    // functions take no slot argument, so this call has to come before them.
    void current(int c, int s)
    {
        m_pd->CurrentCombination = std::int16_t(c);
        m_pd->CurrentSlot = std::int16_t(s);
    }
    void name(int c, const QString &area, const QString &room, const QString &combination);
    QStringList shownTexts() const;

    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::RecordingDesktop> m_desktop;
    std::unique_ptr<ProjectData> m_pd;
};

// Runs before each test and each data row, so no row sees the tables, boxes or clipboard of the
// one before.
void TestDeviceSlots::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_desktop = std::make_unique<test::RecordingDesktop>();
    m_pd = std::make_unique<ProjectData>();
    // The tests rely on reset values that are not zero, such as type 80 for an empty slot, so the
    // new project is reset explicitly.
    ResetProjectData(*m_pd);
    // Just the combinations 0 to 2 get a name and a shape; a test that uses another one, like the
    // last slot of the table, works with the reset values there.
    for (int c = 0; c < 3; ++c) {
        m_pd->array_Code[c] = QStringLiteral("a1b1c%1").arg(c + 1);
        m_pd->array_KombiNummer[c] = std::int16_t(c + 1);
        name(c, QStringLiteral("EG"), QStringLiteral("Küche"), QStringLiteral("K%1").arg(c + 1));
        m_pd->array_KombiArt[c] = 15;  // 4 x 4
    }
}

void TestDeviceSlots::cleanup()
{
    // Taken down in the reverse order of init(), so the prompts and the desktop outlive the
    // project data.
    m_pd.reset();
    m_desktop.reset();
    m_prompts.reset();
}

// Writes four tables directly and checks nothing. That lets a test build layouts that placing
// would refuse, for example a device right behind a thermo display. Key texts, links and parameter
// rows are left as they are.
void TestDeviceSlots::put(int c, int s, int type, const QString &address, const QString &count, int generation)
{
    const int i = c * 16 + s;
    m_pd->array_TasterTyp[i] = std::int16_t(type);
    m_pd->array_TasterAdresse[i] = address;
    m_pd->array_AnzahlAdresse[i] = count;
    m_pd->array_KeyGeneration[i] = std::int16_t(generation);
}

void TestDeviceSlots::name(int c, const QString &area, const QString &room, const QString &combination)
{
    m_pd->array_EGOGText[c] = area;
    m_pd->array_ZimmerText[c] = room;
    m_pd->array_Kombination[c] = combination;
}

// Gives the texts in the order shown. Comparing the whole list also catches a box too many, not
// just a wrong one.
QStringList TestDeviceSlots::shownTexts() const
{
    QStringList texts;
    for (const platform::MessageRequest &r : m_prompts->shown())
        texts << r.text;
    return texts;
}

// ---- placing ------------------------------------------------------------------

void TestDeviceSlots::placementRules_data()
{
    // The first six columns describe combination 0 and what its slot holds beforehand, "type" is
    // what is to be placed there. Type 80 stands for an empty slot.
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("oldType");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");  // empty: placed

    const QString none;
    QTest::newRow("weather station") << 16 << 0 << 80 << none << QString() << 0 << 75
                                     << QStringLiteral("Bitte Wetterstation auf der Hauptseite konfigurieren");
    // The types 106 and 70 are tied to shape 16, as the row for type 70 in that shape shows; type
    // 66 is accepted in shape 0 as well.
    QTest::newRow("camera outside shape 16") << 15 << 0 << 80 << none << QString() << 0 << 106 << kDiverse;
    QTest::newRow("IR Pronto outside shape 16") << 0 << 0 << 80 << none << QString() << 0 << 70 << kDiverse;
    QTest::newRow("IR Pronto in shape 16") << 16 << 0 << 80 << none << QString() << 0 << 70 << QString();
    QTest::newRow("IR handheld anywhere") << 0 << 0 << 80 << none << QString() << 0 << 66 << QString();
    // A generation 3 device carries an actuator. Type 74 has none and is refused, while push
    // button type 3 in the next row but this one's twin in all else is accepted.
    QTest::newRow("generation 3 refuses Universal 8") << 15 << 0 << 1 << "5" << "1" << 3 << 74
                                                      << QStringLiteral("Der bestehene Apparat der Generation Mk2 mit "
                                                                        "Aktor kann nicht durch einen Apparat ohne "
                                                                        "Aktor ersetzt werden.");
    QTest::newRow("generation 3 takes a push button") << 15 << 0 << 1 << "5" << "1" << 3 << 3 << QString();
    // A device with an address may have links, so it cannot be replaced by a type that takes no
    // address; the user has to delete it first. Without an address the same change passes, as two
    // rows further down.
    QTest::newRow("empty on addressed slot") << 15 << 0 << 1 << "5" << "1" << 0 << 80
                                             << QStringLiteral("Bitte löschen Sie zuerst den bestehenden Apparat, da "
                                                               "der neue keine Adressen belegt.");
    QTest::newRow("socket on addressed slot") << 15 << 0 << 1 << "5" << "1" << 0 << 43
                                              << QStringLiteral("Bitte löschen Sie zuerst den bestehenden Apparat, "
                                                                "da der neue keine Adressen belegt.");
    QTest::newRow("empty on slot without address") << 15 << 0 << 1 << none << "1" << 0 << 80 << QString();
    QTest::newRow("any type without address") << 15 << 0 << 1 << none << "1" << 0 << 26 << QString();
    // 255 is the highest address; a second one would have to be 256. The range is checked here
    // although the number of addresses differs as well, since going from one to two is allowed in
    // principle.
    QTest::newRow("two-address at 255") << 15 << 0 << 1 << "255" << "1" << 0 << 135
                                        << QStringLiteral("Der bestehende Apparat hat bereits die höchste mögliche "
                                                          "Adresse. Er kann nicht durch einen Apparat mit 2 Adressen "
                                                          "ersetzt werden");
    // The counts need not be equal: two over two and one over two pass, and one to two passes if
    // the next address is free. Two over four, four over one and six over two are refused, as
    // addresses would be left over or taken unasked.
    QTest::newRow("two-address over two") << 15 << 0 << 26 << "20" << "2" << 0 << 45 << QString();
    QTest::newRow("two-address over four") << 15 << 0 << 40 << "20" << "4" << 0 << 26 << kCountsDiffer;
    QTest::newRow("one-address over two") << 15 << 0 << 26 << "20" << "2" << 0 << 1 << QString();
    QTest::newRow("thermo display over four") << 15 << 0 << 78 << "20" << "4" << 0 << 40 << QString();
    QTest::newRow("thermo display over one") << 15 << 0 << 1 << "20" << "1" << 0 << 40 << kCountsDiffer;
    QTest::newRow("six-address over two") << 16 << 0 << 26 << "20" << "2" << 0 << 94 << kCountsDiffer;
    // A thermo display also uses the keys of the slot after it. Slot 15 is the last of its
    // combination, so there is none to use.
    QTest::newRow("thermo display in slot 15") << 15 << 15 << 80 << none << QString() << 0 << 40 << kCoversNext;
    // Slot 3 holds the neighbour that placementRules() puts there, which blocks a display in slot
    // 2.
    QTest::newRow("thermo display before occupied") << 15 << 2 << 80 << none << QString() << 0 << 78 << kCoversNext;
    // The same rule from the other side: slot 5 looks empty but belongs to the display in slot 4.
    QTest::newRow("slot covered by thermo display") << 15 << 5 << 80 << none << QString() << 0 << 1
                                                    << kCoveredByPrevious;
}

void TestDeviceSlots::placementRules()
{
    QFETCH(int, shape);
    QFETCH(int, slot);
    QFETCH(int, oldType);
    QFETCH(QString, address);
    QFETCH(QString, count);
    QFETCH(int, generation);
    QFETCH(int, type);
    QFETCH(QString, message);

    m_pd->array_KombiArt[0] = std::int16_t(shape);
    put(0, 3, 1, QString(), QStringLiteral("1"));             // a neighbour after slot 2
    put(0, 4, 40, QStringLiteral("100"), QStringLiteral("4"));  // covers slot 5
    // The rows use the slots 0, 2, 5 and 15, so the device under test does not replace one of the
    // two neighbours above.
    put(0, slot, oldType, address, count, generation);
    current(0, slot);
    // Read from the table, so that a refusal can be compared with what was really there.
    const int before = m_pd->array_TasterTyp[slot];
    if (!message.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);

    const bool placed = PlaceDeviceType(*m_pd, type);

    QCOMPARE(placed, message.isEmpty());
    QCOMPARE(m_pd->array_TasterTyp[slot], placed ? type : before);
    // Checked ahead of the branch: the project counts as modified after a refused placement too.
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    if (!message.isEmpty()) {
        QCOMPARE(m_prompts->shown().size(), 1);
        QCOMPARE(m_prompts->shown()[0].text, message);
        QCOMPARE(m_prompts->shown()[0].title, QStringLiteral("Information"));
        // A refusal must not touch the generation either; a half-done change would leave a type
        // and a generation that do not fit together.
        QCOMPARE(m_pd->array_KeyGeneration[slot], std::int16_t(generation));
    }
}

void TestDeviceSlots::occupantNamedByNextAddress()
{
    // The device at 17 has one address and type 26 needs two, so 18 must be free. It is taken in
    // another combination, which shows that the search covers more than the current one.
    put(0, 0, 1, QStringLiteral("17"), QStringLiteral("1"));
    put(2, 7, 5, QStringLiteral("18"), QStringLiteral("1"));
    name(2, QStringLiteral("OG"), QStringLiteral("Bad"), QStringLiteral("Tür"));
    current(0, 0);
    m_prompts->queueAnswer(MsgAnswer::Ok);

    QVERIFY(!PlaceDeviceType(*m_pd, 26));

    // value(0) gives an empty request if no box was shown, so the compares fail instead of reading
    // past the end of the list.
    const platform::MessageRequest &box = m_prompts->shown().value(0);
    // The address in this text is filled up to three digits, "i018". The text in
    // pasteCopyWithNewAddress() writes "i10" without filling.
    QCOMPARE(box.text, QStringLiteral("Der neue Apparat belegt 2 Adressen, die auf den bestehenden Apparat folgende "
                                      "Adresse ist aber bereits belegt durch:") +
                           kCrLf + kCrLf + QStringLiteral("i018: OG // Bad // Tür") + kCrLf + kCrLf);
    QCOMPARE(box.icon, platform::MsgIcon::None);
    QCOMPARE(box.buttons, platform::MsgButtons::Ok);
    // Unlike the refusals in placementRules(), whose title is "Information", this box carries the
    // application's name.
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(1));

    // Once 18 is free the same placement passes.
    m_pd->array_TasterAdresse[2 * 16 + 7] = QStringLiteral("19");
    // No answer is queued for this second call, because no box should come up.
    QVERIFY(PlaceDeviceType(*m_pd, 26));
}

void TestDeviceSlots::placementWrites_data()
{
    // These rows all succeed; they look at what placing writes besides the type: the generation,
    // the parameter row and the note to the user.
    QTest::addColumn<int>("oldType");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("newGeneration");
    QTest::addColumn<QString>("mode");  // of the address's parameter row; "-" none
    QTest::addColumn<bool>("note");

    // The input mode of the new row follows from the type replaced: 69 becomes "Flanke" and 68
    // becomes "Statisch". Both changes raise the note, since the other parameters still have to be
    // set.
    QTest::newRow("Mk1 edges to Mk2") << 69 << "40" << 0 << 139 << 0 << "Flanke" << true;
    QTest::newRow("Mk1 static to Mk2") << 68 << "41" << 0 << 139 << 0 << "Statisch" << true;
    // Without an address there is nothing a parameter row could be tied to, so none is made and no
    // note appears.
    QTest::newRow("Mk2 on empty slot") << 80 << "" << 0 << 139 << 0 << "-" << false;
    // Replacing a generation 3 push button by another type brings the generation down to 2.
    QTest::newRow("generation 3 push button") << 1 << "5" << 3 << 4 << 2 << "-" << false;
    // An empty slot does not give generation 0 to every type: type 97 starts with 1.
    QTest::newRow("Arteor") << 80 << "" << 0 << 97 << 1 << "-" << false;
}

void TestDeviceSlots::placementWrites()
{
    QFETCH(int, oldType);
    QFETCH(QString, address);
    QFETCH(int, generation);
    QFETCH(int, type);
    QFETCH(int, newGeneration);
    QFETCH(QString, mode);
    QFETCH(bool, note);

    // Derived to match the old device: no count without an address, one address for type 1, two
    // for the input modules 68 and 69.
    const QString count = address.isEmpty() ? QString() : (oldType == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    put(0, 0, oldType, address, count, generation);
    current(0, 0);
    if (note)
        m_prompts->queueAnswer(MsgAnswer::Ok);

    QVERIFY(PlaceDeviceType(*m_pd, type));

    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(type));
    QCOMPARE(m_pd->array_KeyGeneration[0], std::int16_t(newGeneration));
    // Changing the type must keep the address, because the links hang on it.
    QCOMPARE(m_pd->array_TasterAdresse[0], address);
    // A negative result means no row. The rows with an empty address expect "-" too, so an empty
    // address must not match an unused row.
    const int row = FindInputModuleParameterRow(*m_pd, address);
    QCOMPARE(row >= 0 ? m_pd->array_InModuleInputMode[row] : QStringLiteral("-"), mode);
    QCOMPARE(m_prompts->shown().size(), note ? 1 : 0);
    if (note)
        QCOMPARE(m_prompts->shown()[0].text, QStringLiteral("Sie haben den TERAVIN Ein 04 KS von Mk1 auf Mk2 "
                                                            "migriert. Bitte ") +
                                                 kCrLf +
                                                 QStringLiteral("vergessen Sie nicht die Betriebsparameter "
                                                                "anzupassen!"));
}

void TestDeviceSlots::pictureTag_data()
{
    // The type stands between the marks "@01#" and "@02#". Both marks and a number that is a known
    // type are needed; anything else gives -1, even if the text ends in digits.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("type");
    QTest::newRow("plain") << "6-fach-Taster mit LED@01#26@02#" << 26;
    QTest::newRow("empty slot") << "Leer@01#80@02#" << 80;
    QTest::newRow("no separators") << "6-fach-Taster 26" << -1;
    QTest::newRow("end mark missing") << "x@01#26" << -1;
    QTest::newRow("not a number") << "x@01#zz@02#" << -1;
    // 139 is placed as a type in other tests, 140 is one too many.
    QTest::newRow("no such type") << "x@01#140@02#" << -1;
}

void TestDeviceSlots::pictureTag()
{
    QFETCH(QString, tag);
    QFETCH(int, type);
    QCOMPARE(typeFromPictureTag(tag), type);
}

// ---- moving ---------------------------------------------------------------------

void TestDeviceSlots::moveIntoEmptySlot()
{
    // Slot 1 of combination 0 has index 1, so its keys are 8 to 15, which the loop below fills.
    put(0, 1, 26, QStringLiteral("20"), QStringLiteral("2"), 2);
    m_pd->array_RadioSenderId[1] = QStringLiteral("ABC");
    m_pd->array_LedBlinkOnTime[1] = 400;
    for (int j = 0; j < 8; ++j)
        m_pd->array_TasterText[8 + j] = QStringLiteral("T%1").arg(j);

    // The arguments are source combination and slot, then target combination and slot.
    MoveDeviceData(*m_pd, 0, 1, 1, 6);

    const int t = 16 + 6;
    QCOMPARE(m_pd->array_TasterTyp[t], std::int16_t(26));
    QCOMPARE(m_pd->array_TasterAdresse[t], QStringLiteral("20"));
    QCOMPARE(m_pd->array_RadioSenderId[t], QStringLiteral("ABC"));
    QCOMPARE(m_pd->array_LedBlinkOnTime[t], std::int16_t(400));
    // The target has index 22, so its last key is 22 * 8 + 7 = 183.
    QCOMPARE(m_pd->array_TasterText[t * 8 + 7], QStringLiteral("T7"));
    // The slot left behind must look like one after a reset, and that is not all zeros: type 80,
    // receiver 255, blink times 250 and LED feedback 1856.
    QCOMPARE(m_pd->array_TasterTyp[1], std::int16_t(80));
    QCOMPARE(m_pd->array_TasterAdresse[1], QString());
    QCOMPARE(m_pd->array_AnzahlAdresse[1], QString());
    QCOMPARE(m_pd->array_RadioReceiver[1], std::int16_t(255));
    QCOMPARE(m_pd->array_LedBlinkOnTime[1], std::int16_t(250));
    QCOMPARE(m_pd->array_LedBlinkOffTime[1], std::int16_t(250));
    QCOMPARE(m_pd->array_TasterText[8 + 7], QString());
    QCOMPARE(m_pd->array_LedFeedback[8], std::int16_t(1856));
}

void TestDeviceSlots::swapKeepsEntriesBeyondIncomingDevice()
{
    put(0, 0, 26, QStringLiteral("20"), QStringLiteral("2"));
    put(0, 5, 1, QStringLiteral("30"), QStringLiteral("1"));
    // Both slots get eight different texts, more than the one-address device uses, so each entry
    // shows where it came from.
    for (int j = 0; j < 8; ++j) {
        m_pd->array_TasterText[j] = QStringLiteral("two%1").arg(j);
        m_pd->array_TasterText[40 + j] = QStringLiteral("one%1").arg(j);
    }

    // The target is occupied, so the two devices change places. Type 1 brings one address and
    // therefore four keys, which replace the entries 0 to 3 of slot 0; type 26 brings all eight to
    // slot 5.
    MoveDeviceData(*m_pd, 0, 0, 0, 5);

    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(1));
    QCOMPARE(m_pd->array_TasterTyp[5], std::int16_t(26));
    QCOMPARE(m_pd->array_TasterText[3], QStringLiteral("one3"));
    QCOMPARE(m_pd->array_TasterText[4], QStringLiteral("two4"));  // kept
    QCOMPARE(m_pd->array_TasterText[40 + 7], QStringLiteral("two7"));
    QCOMPARE(m_pd->array_TasterAdresse[5], QStringLiteral("20"));
}

void TestDeviceSlots::moveNeverWritesIntoAnotherDevicesKeys()
{
    // An old file: a thermo display in slot 14 of combination 0 and a
    // device in slot 15 right after it.
    put(0, 14, 40, QStringLiteral("10"), QStringLiteral("4"));
    put(0, 15, 1, QStringLiteral("50"), QStringLiteral("1"));
    // Key 120 is the first of slot 15. The display in slot 14 would claim the keys 112 to 127 and
    // with them this one, but it belongs to the device there.
    m_pd->array_TasterText[15 * 8] = QStringLiteral("other");
    for (int j = 0; j < 8; ++j)
        m_pd->array_TasterText[14 * 8 + j] = QStringLiteral("own%1").arg(j);
    // Key 128 is the first key of combination 1 and so part of the target; the text stands for
    // something left over there.
    m_pd->array_TasterText[128] = QStringLiteral("next combination");

    // The move may carry the eight keys of the display's own slot and clear them behind it, but
    // must stop before key 120.
    MoveDeviceData(*m_pd, 0, 14, 1, 0);

    QCOMPARE(m_pd->array_TasterText[15 * 8], QStringLiteral("other"));
    QCOMPARE(m_pd->array_TasterText[128 + 7], QStringLiteral("own7"));
    QCOMPARE(m_pd->array_TasterText[14 * 8], QString());

    // A thermo display in the very last slot of the table.
    put(255, 15, 40, QStringLiteral("60"), QStringLiteral("4"));
    current(255, 15);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    DeviceClipboard clipboard;
    // Index 255 * 16 + 15 = 4095 is the end of the slot table, so the second half of the display's
    // keys would lie behind the end of the key tables; deleting has to stop at the end. The empty
    // function stands for the list display, which is not needed without an actuator.
    QCOMPARE(DeleteDevice(*m_pd, clipboard, {}), DeleteOutcome::Deleted);
    QCOMPARE(m_pd->array_TasterTyp[255 * 16 + 15], std::int16_t(80));
}

void TestDeviceSlots::swapRefusedWhenKeysWouldOverlap()
{
    // Display in slot 0, covering slot 1, and single devices in the slots 3 and 7; the rest is
    // empty.
    put(0, 0, 40, QStringLiteral("10"), QStringLiteral("4"));
    put(0, 3, 1, QStringLiteral("20"), QStringLiteral("1"));
    put(0, 7, 1, QStringLiteral("21"), QStringLiteral("1"));
    // moveConflict() gives an empty text if the move is allowed and otherwise the message for the
    // user. It moves nothing, so all the calls can ask about the same layout.
    QCOMPARE(moveConflict(*m_pd, 0, 0, 0, 3), QString());        // 40 to 3 covers 4: free
    QCOMPARE(moveConflict(*m_pd, 0, 0, 0, 6), kCoversNext);      // would cover 7
    QCOMPARE(moveConflict(*m_pd, 0, 0, 0, 15), kCoversNext);     // leaves the combination
    // In a swap both places count: slot 1 is empty but lies under the display in slot 0.
    QCOMPARE(moveConflict(*m_pd, 0, 3, 0, 1), kCoveredByPrevious);
    QCOMPARE(moveConflict(*m_pd, 0, 7, 1, 0), QString());
    // The end of the combination is a limit in the target combination as well, even if that one is
    // empty.
    QCOMPARE(moveConflict(*m_pd, 0, 0, 1, 15), kCoversNext);
}

// ---- clipboard --------------------------------------------------------------------

void TestDeviceSlots::cutAndCopyChecks_data()
{
    // In the mode column 0 is cut and 1 is copy, as the test turns it into DeviceClipboard::Mode.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");

    // An empty count is refused with its own text, even though the slot holds a type. A count of
    // "0" gets past that check, and then the empty slot is named as the reason.
    QTest::newRow("cut without count") << 1 << "" << 0 << "Nichts auszuschneiden";
    QTest::newRow("copy without count") << 1 << "" << 1 << "Nichts zu kopieren";
    QTest::newRow("cut empty slot") << 80 << "0" << 0 << "Nichts zu auszuschneiden, kein Apparat an dieser Stelle";
    QTest::newRow("copy empty slot") << 80 << "0" << 1 << "Nichts zu kopieren, kein Apparat an dieser Stelle";
    QTest::newRow("cut device") << 1 << "1" << 0 << "";
    QTest::newRow("copy device") << 1 << "1" << 1 << "";
}

void TestDeviceSlots::cutAndCopyChecks()
{
    QFETCH(int, type);
    QFETCH(QString, count);
    QFETCH(int, mode);
    QFETCH(QString, message);
    put(1, 2, type, QStringLiteral("7"), count);
    current(1, 2);
    // The clipboard starts out filled with slot 9, so a refusal can be seen to leave the earlier
    // content alone.
    DeviceClipboard clipboard{true, 0, 9, DeviceClipboard::Copy};
    if (!message.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);

    const bool filled = CutOrCopyDevice(*m_pd, clipboard, DeviceClipboard::Mode(mode));

    QCOMPARE(filled, message.isEmpty());
    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(clipboard.slot, filled ? 2 : 9);
    if (filled) {
        QCOMPARE(clipboard.combination, 1);
        QCOMPARE(int(clipboard.mode), mode);
        // The tooltip is made from the project data without the clipboard object, and the address
        // is filled up to three digits.
        QCOMPARE(clipboardToolTip(*m_pd, QStringLiteral("x")), QStringLiteral("i007: EG // Küche // K2"));
    }
}

void TestDeviceSlots::pasteCopyWithNewAddress()
{
    // Two addresses from 10 give the input ids 40 to 47.
    put(0, 2, 26, QStringLiteral("10"), QStringLiteral("2"), 2);
    m_pd->array_RadioSenderId[2] = QStringLiteral("0511AB");
    m_pd->array_RadioReceiver[2] = 3;
    m_pd->array_LedBlinkOffTime[2] = 700;
    for (int id = 40; id < 48; ++id) {
        // Each link holds its own input id as value and as output index, so a copy that is shifted
        // by one or that moves the wrong index is noticed.
        m_pd->array_matrix_Tasten_Switch.at(id, id, 1) = std::int16_t(id);
        m_pd->array_matrix_Tasten_MSA.at(id, 3) = 1;
        m_pd->array_WebAppElement[id].ElementText = QStringLiteral("E%1").arg(id);
    }
    // Input 48 belongs to address 12, the first behind the device. Its link must not turn up at
    // 88, which would be the matching place behind the copy.
    m_pd->array_matrix_Tasten_Dimmer.at(48, 5, 2) = 9;  // after the device's run
    current(0, 2);
    DeviceClipboard clipboard;
    QVERIFY(CutOrCopyDevice(*m_pd, clipboard, DeviceClipboard::Copy));
    // The clipboard remembers the place and not the content, so the copy gets the text as it is at
    // the time of pasting.
    m_pd->array_TasterText[2 * 8 + 5] = QStringLiteral("changed after copying");
    current(1, 0);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QString askedOld, askedCount;

    // The function stands for the address dialog. PasteDevice() has to fill in the old address and
    // the count before calling it, and takes what it returns as the new address.
    const PasteOutcome outcome = PasteDevice(*m_pd, clipboard, [&](ProjectData &pd) {
        askedOld = pd.AddressDialogOldAddress;
        askedCount = pd.AddressDialogCount;
        return QStringLiteral("20");
    });

    QCOMPARE(outcome, PasteOutcome::Pasted);
    QVERIFY(!clipboard.filled);
    QCOMPARE(askedOld, QStringLiteral("10"));
    QCOMPARE(askedCount, QStringLiteral("2"));
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("Der Apparat in der Zwischenablage hat Adresse i10. Bitte "
                                                      "wählen Sie für die einzufügende Kopie eine neue Adresse aus.")});
    // Address 20 starts at input 80. The input index moves from 40 + j to 80 + j while the output
    // index stays 40 + j, and the links of the source remain.
    for (int j = 0; j < 8; ++j) {
        QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(80 + j, 40 + j, 1), std::int16_t(40 + j));
        QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(40 + j, 40 + j, 1), std::int16_t(40 + j));
        QCOMPARE(m_pd->array_matrix_Tasten_MSA.at(80 + j, 3), std::int16_t(1));
        QCOMPARE(m_pd->array_WebAppElement[80 + j].ElementText, QStringLiteral("E%1").arg(40 + j));
        QCOMPARE(m_pd->array_WebAppElement[40 + j].ElementText, QStringLiteral("E%1").arg(40 + j));
    }
    QCOMPARE(m_pd->array_matrix_Tasten_Dimmer.at(88, 5, 2), std::int16_t(0));
    // Slot 0 of combination 1, so its keys start at 128.
    const int t = 16;
    QCOMPARE(m_pd->array_TasterTyp[t], std::int16_t(26));
    QCOMPARE(m_pd->array_TasterAdresse[t], QStringLiteral("20"));
    QCOMPARE(m_pd->array_AnzahlAdresse[t], QStringLiteral("2"));
    // The radio data belong to one device and are not copied: the sender id becomes empty and the
    // receiver goes back to 255. Blink time, generation and key texts go along.
    QCOMPARE(m_pd->array_RadioSenderId[t], QString());
    QCOMPARE(m_pd->array_RadioReceiver[t], std::int16_t(255));
    QCOMPARE(m_pd->array_LedBlinkOffTime[t], std::int16_t(700));
    QCOMPARE(m_pd->array_KeyGeneration[t], std::int16_t(2));
    QCOMPARE(m_pd->array_TasterText[128 + 5], QStringLiteral("changed after copying"));
    // The source stays as it was.
    QCOMPARE(m_pd->array_TasterAdresse[2], QStringLiteral("10"));
    QCOMPARE(m_pd->array_RadioSenderId[2], QStringLiteral("0511AB"));
}

void TestDeviceSlots::pasteCopyCancelled()
{
    put(0, 2, 139, QStringLiteral("10"), QStringLiteral("2"));
    AddInputModuleParameterRow(*m_pd, QStringLiteral("10"));
    m_pd->array_matrix_Tasten_Timer.at(40, 1) = 5;
    current(0, 2);
    DeviceClipboard clipboard;
    QVERIFY(CutOrCopyDevice(*m_pd, clipboard, DeviceClipboard::Copy));
    current(0, 3);
    m_prompts->queueAnswer(MsgAnswer::Ok);

    // Giving back the old address means that no new one was chosen, which counts as cancelling;
    // two devices may not share an address.
    QCOMPARE(PasteDevice(*m_pd, clipboard, [](ProjectData &pd) { return pd.AddressDialogOldAddress; }),
             PasteOutcome::Cancelled);

    // Cancelling empties the clipboard too, so the device has to be copied again for the second
    // part of the test.
    QVERIFY(!clipboard.filled);
    QCOMPARE(m_pd->array_TasterTyp[3], std::int16_t(80));
    // If the missing choice were taken as address 0, the copied link would show up at input 0.
    QCOMPARE(m_pd->array_matrix_Tasten_Timer.at(0, 1), std::int16_t(0));

    // Pasted with an address, the Mk2 module's parameter row is copied too.
    current(0, 2);
    QVERIFY(CutOrCopyDevice(*m_pd, clipboard, DeviceClipboard::Copy));
    current(0, 3);
    // Changed after copying, like the key text in pasteCopyWithNewAddress(): the parameter row is
    // read at the time of pasting as well.
    m_pd->array_InModuleFilter[FindInputModuleParameterRow(*m_pd, QStringLiteral("10"))] = QStringLiteral("Kurz");
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(PasteDevice(*m_pd, clipboard, [](ProjectData &) { return QStringLiteral("30"); }), PasteOutcome::Pasted);
    const int row = FindInputModuleParameterRow(*m_pd, QStringLiteral("30"));
    QVERIFY(row >= 0);
    QCOMPARE(m_pd->array_InModuleFilter[row], QStringLiteral("Kurz"));
}

void TestDeviceSlots::pasteRefusals_data()
{
    // Target slot -1 means pasting onto the source itself. The mode is 0 for cut and 1 for copy.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("targetShape");
    QTest::addColumn<int>("targetSlot");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");  // empty: pasted

    QTest::newRow("IR sender outside Diverse") << 70 << 15 << 0 << 0 << kDiverse;
    QTest::newRow("four-key panel outside Diverse") << 93 << 15 << 0 << 1 << kDiverse;
    QTest::newRow("camera outside Diverse") << 108 << 0 << 0 << 0 << kDiverse;
    // Type 92 passes in shape 0, while type 93 needs shape 16.
    QTest::newRow("type 92 anywhere") << 92 << 0 << 0 << 0 << QString();
    QTest::newRow("four-key panel in Diverse") << 93 << 16 << 0 << 0 << QString();
    QTest::newRow("occupied target") << 1 << 15 << 4 << 1
                                     << "Einfügen nicht möglich, es ist schon ein Apparat an dieser Stelle";
    // The slot still holds the cut device, since cutting moves nothing before the paste, so the
    // source counts as occupied.
    QTest::newRow("cut onto itself") << 1 << 15 << -1 << 0
                                     << "Einfügen nicht möglich, es ist schon ein Apparat an dieser Stelle";
    QTest::newRow("covered target") << 1 << 15 << 1 << 1 << kCoveredByPrevious;
}

void TestDeviceSlots::pasteRefusals()
{
    QFETCH(int, type);
    QFETCH(int, targetShape);
    QFETCH(int, targetSlot);
    QFETCH(int, mode);
    QFETCH(QString, message);

    // The source has shape 16, which takes the restricted types, so only the target can be the
    // reason for a refusal.
    m_pd->array_KombiArt[0] = 16;
    // The count "0" is enough for cutting and copying, which refuse an empty one.
    put(0, 0, type, QString(), QStringLiteral("0"));
    m_pd->array_KombiArt[1] = std::int16_t(targetShape);
    // Combination 1 offers an occupied slot 4 and a slot 1 covered by the display in slot 0. The
    // rows that aim at slot 0 need it free, so the display is taken out again for them.
    put(1, 0, 40, QString(), QStringLiteral("4"));
    put(1, 4, 1, QString(), QStringLiteral("1"));
    if (targetSlot == 0)
        put(1, 0, 80, QString(), QString());
    current(0, 0);
    DeviceClipboard clipboard;
    QVERIFY(CutOrCopyDevice(*m_pd, clipboard, DeviceClipboard::Mode(mode)));
    if (targetSlot >= 0)
        current(1, targetSlot);
    if (!message.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);

    // No address function is needed: the rows that paste are cuts, and the copies are refused
    // before an address would be asked for.
    const PasteOutcome outcome = PasteDevice(*m_pd, clipboard, {});

    QCOMPARE(outcome, message.isEmpty() ? PasteOutcome::Pasted : PasteOutcome::Refused);
    // A refusal keeps the clipboard, so the user can try another slot; a paste empties it.
    QCOMPARE(clipboard.filled, !message.isEmpty());
    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestDeviceSlots::pasteCutMovesDevice()
{
    put(0, 0, 26, QStringLiteral("12"), QStringLiteral("2"));
    // Input 48 is the first of address 12. A cut device keeps its address, so its links stay where
    // they are and no question about a new address comes up.
    m_pd->array_matrix_Tasten_Switch.at(48, 3, 0) = 1;
    current(0, 0);
    DeviceClipboard clipboard;
    QVERIFY(CutOrCopyDevice(*m_pd, clipboard, DeviceClipboard::Cut));
    current(2, 9);

    QCOMPARE(PasteDevice(*m_pd, clipboard, {}), PasteOutcome::Pasted);

    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(80));
    QCOMPARE(m_pd->array_TasterTyp[2 * 16 + 9], std::int16_t(26));
    QCOMPARE(m_pd->array_TasterAdresse[2 * 16 + 9], QStringLiteral("12"));
    QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(48, 3, 0), std::int16_t(1));
    QVERIFY(m_prompts->shown().isEmpty());
}

// ---- removing ----------------------------------------------------------------------

void TestDeviceSlots::deleteDevice()
{
    // Two addresses from 5 cover the input ids 20 to 27.
    put(0, 3, 139, QStringLiteral("5"), QStringLiteral("2"));
    AddInputModuleParameterRow(*m_pd, QStringLiteral("5"));
    // Filled from 16 to 31, four ids more on either side, so that clearing too much is noticed at
    // 19 and at 28.
    for (int id = 16; id < 32; ++id) {
        m_pd->array_matrix_Tasten_TASwitch.at(id, 7, 2) = 3;
        m_pd->array_volume_Tasten_Upnp.at(id, 1) = 4;
        m_pd->array_WebAppElement[id].Visibility = QStringLiteral("1");
    }
    m_pd->array_TasterText[3 * 8 + 7] = QStringLiteral("key");
    // Key 32 is the first of slot 4, right behind the keys 24 to 31 of the deleted device.
    m_pd->array_TasterText[4 * 8] = QStringLiteral("next slot");
    current(0, 3);
    // The clipboard points to a slot that has nothing to do with the deleted one and must be
    // emptied all the same, as the question announces.
    DeviceClipboard clipboard{true, 2, 2, DeviceClipboard::Cut};
    m_prompts->queueAnswer(MsgAnswer::Yes);

    QCOMPARE(DeleteDevice(*m_pd, clipboard, {}), DeleteOutcome::Deleted);

    const platform::MessageRequest &box = m_prompts->shown().value(0);
    QCOMPARE(box.title, QStringLiteral("Apparat löschen"));
    QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
    // The third button is Cancel, so pressing Enter without reading deletes nothing.
    QCOMPARE(box.defaultButton, 3);
    QVERIFY(box.text.startsWith(
        QStringLiteral("ACHTUNG: Ihre Auswahl entfernt den Apparat und löscht sämtliche Verknüpfungen!\r\n\r\nDie "
                       "Zwischenablage wird ebenfalls gelöscht!")));
    QVERIFY(!clipboard.filled);
    for (int id = 20; id < 28; ++id) {
        QCOMPARE(m_pd->array_matrix_Tasten_TASwitch.at(id, 7, 2), std::int16_t(0));
        QCOMPARE(m_pd->array_volume_Tasten_Upnp.at(id, 1), std::int16_t(0));
        // The cleared state of this text field is "0", not an empty text.
        QCOMPARE(m_pd->array_WebAppElement[id].Visibility, QStringLiteral("0"));
    }
    QCOMPARE(m_pd->array_matrix_Tasten_TASwitch.at(19, 7, 2), std::int16_t(3));
    QCOMPARE(m_pd->array_WebAppElement[28].Visibility, QStringLiteral("1"));
    // With the device goes the parameter row of its address; otherwise a later device at address 5
    // would find the old settings.
    QCOMPARE(FindInputModuleParameterRow(*m_pd, QStringLiteral("5")), -1);
    QCOMPARE(m_pd->array_TasterTyp[3], std::int16_t(80));
    QCOMPARE(m_pd->array_TasterText[3 * 8 + 7], QString());
    QCOMPARE(m_pd->array_TasterText[4 * 8], QStringLiteral("next slot"));
}

void TestDeviceSlots::deleteWithoutAddressAsksNothing()
{
    // Links hang on the address. Without one there are none to lose, so the device goes without a
    // question, but the clipboard is emptied here too.
    put(0, 0, 1, QString(), QStringLiteral("1"));
    current(0, 0);
    DeviceClipboard clipboard{true, 0, 5, DeviceClipboard::Copy};
    QCOMPARE(DeleteDevice(*m_pd, clipboard, {}), DeleteOutcome::Deleted);
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(!clipboard.filled);
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(80));
}

void TestDeviceSlots::deleteDeclinedKeepsEverything()
{
    // No and Cancel have the same effect. The device and its link are set up again in each round,
    // so the second answer does not depend on the first.
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel}) {
        put(0, 0, 1, QStringLiteral("9"), QStringLiteral("1"));
        // Input 36 is the first of address 9.
        m_pd->array_matrix_Tasten_Switch.at(36, 0, 0) = 2;
        current(0, 0);
        DeviceClipboard clipboard{true, 0, 5, DeviceClipboard::Copy};
        m_prompts->queueAnswer(answer);
        QCOMPARE(DeleteDevice(*m_pd, clipboard, {}), DeleteOutcome::Declined);
        QVERIFY(clipboard.filled);
        QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(1));
        QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(36, 0, 0), std::int16_t(2));
    }
}

void TestDeviceSlots::deletePushButtonWithActuator()
{
    // The generation 3 push button at address 6 carries an actuator with the outputs 12 and 13.
    // The module tables are indexed by the address itself, the output names by the output.
    put(0, 0, 3, QStringLiteral("6"), QStringLiteral("1"), 3);
    m_pd->array_DezModuleLocation[6] = QStringLiteral("EG // Küche // K1");
    m_pd->array_DezModuleTechnology[6] = QStringLiteral("41Dimmaktor DEZ");
    m_pd->array_DezOutputName[13] = QStringLiteral("Licht");
    m_pd->array_matrix_Tasten_TASwitch.at(100, 13, 0) = 1;  // another key switches the actuator
    current(0, 0);
    DeviceClipboard clipboard;
    QStringList shownLists;
    m_prompts->queueAnswer(MsgAnswer::Yes);

    // The function shows the list of references beside the question. It is called twice: with the
    // list before the question, and with an empty text afterwards to take the list away.
    QCOMPARE(DeleteDevice(*m_pd, clipboard, [&](const QString &text) { shownLists << text; }),
             DeleteOutcome::Deleted);

    QCOMPARE(shownLists.size(), 2);
    QVERIFY(shownLists[0].contains(QStringLiteral("Licht")));
    QCOMPARE(shownLists[1], QString());
    // The same list goes to the desktop's clipboard, so it outlasts the question.
    QCOMPARE(m_desktop->clipboardText(), shownLists[0]);
    QVERIFY(m_prompts->shown().value(0).text.startsWith(
        QStringLiteral("ACHTUNG: Ihre Auswahl entfernt auch den Aktor des Tasters und löscht sämtliche Verknüpfungen "
                       "mit diesem (siehe eingeblendete Liste)!")));
    QCOMPARE(m_pd->array_DezModuleLocation[6], QString());
    // The technology goes back to the text of a switching actuator, not to an empty one.
    QCOMPARE(m_pd->array_DezModuleTechnology[6], QStringLiteral("40Schaltaktor DEZ S/S"));
    QCOMPARE(m_pd->array_DezOutputName[13], QString());
    // Input 100 does not belong to the deleted device, whose inputs are 24 to 27. The link goes
    // because its output does.
    QCOMPARE(m_pd->array_matrix_Tasten_TASwitch.at(100, 13, 0), std::int16_t(0));
}

void TestDeviceSlots::deleteClipsRunAtLastInputId()
{
    // A file whose device runs past address 255.
    put(0, 0, 26, QStringLiteral("255"), QStringLiteral("2"));
    // The run would be 255 * 4 = 1020 to 1027, but the input ids end at 1023. The last valid one
    // must be cleared and those after it must not be touched.
    m_pd->array_matrix_Tasten_Switch.at(1023, 0, 0) = 1;
    current(0, 0);
    DeviceClipboard clipboard;
    m_prompts->queueAnswer(MsgAnswer::Yes);
    QCOMPARE(DeleteDevice(*m_pd, clipboard, {}), DeleteOutcome::Deleted);
    QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(1023, 0, 0), std::int16_t(0));
}

// ---- addresses -----------------------------------------------------------------------

void TestDeviceSlots::addressLabels_data()
{
    // Each letter in "tags" stands for one address, counted from the device's own.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("tags");    // of address .. address + 3: f(rei) or b(esetzt)
    QTest::addColumn<int>("narrow");      // the label 2100 twips wide, -1 none

    // A thermo display has four addresses but leaves the second one free: 10, 12 and 13 are
    // occupied and 11 can go to another device.
    QTest::newRow("thermo display") << 40 << 10 << "bfbb" << 12;
    // Type 78 leaves its first two addresses free and occupies 32 and 33. The label of 30 still
    // names the place, as the caption check shows for all rows.
    QTest::newRow("touch-panel thermostat") << 78 << 30 << "ffbb" << 32;
    QTest::newRow("thermostat sensor") << 39 << 50 << "bfff" << 50;
    QTest::newRow("push button") << 26 << 60 << "bbff" << -1;
}

void TestDeviceSlots::addressLabels()
{
    QFETCH(int, type);
    QFETCH(int, address);
    QFETCH(QString, tags);
    QFETCH(int, narrow);
    // Count that fits the type: one address for 39, two for 26, four for the two others.
    const QString count = type == 39 ? QStringLiteral("1") : type == 26 ? QStringLiteral("2") : QStringLiteral("4");
    put(1, 2, type, QString::number(address), count);

    const AddressLabels labels = BuildAddressLabels(*m_pd);

    for (int k = 0; k < 4; ++k) {
        const AddressLabel &label = labels[address + k];
        QCOMPARE(label.tag(), tags[k] == QLatin1Char('b') ? QStringLiteral("besetzt") : QStringLiteral("frei"));
        QCOMPARE(label.colour, label.occupied ? AddressLabel::Occupied : AddressLabel::Free);
        QCOMPARE(label.width, address + k == narrow ? 2100 : 2205);
    }
    QCOMPARE(labels[address].caption, QStringLiteral("%1   EG - Küche - K2").arg(address));
    // For types 39 and 26 the fourth address lies outside the device, so its caption is the bare
    // number; for the four-address types it names the place.
    QCOMPARE(labels[address + 3].caption, QString::number(address + 3) +
                                              (type == 39 || type == 26 ? QString() : QStringLiteral("   EG - Küche - K2")));
    QCOMPARE(labels[0].caption, QStringLiteral("0"));
}

void TestDeviceSlots::chooseAddress_data()
{
    // "message" has two uses: the text of a refusal, or the title of the question if "question" is
    // filled. "chosen" is the address in force afterwards.
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("click");
    QTest::addColumn<QString>("message");  // refusal, or the question's title
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("chosen");

    // The device holds 20 and 21. Moving it to 21 would need 21 and 22, and 21 is still occupied,
    // even if by the device itself; the click on 19 fails in the same way on 20.
    QTest::newRow("own second address") << "20" << "2" << 21 << "Überschneidet besetzte Adressen, Vorgang wird nicht "
                                                                 "ausgeführt"
                                        << "" << "20";
    QTest::newRow("one below") << "20" << "2" << 19 << "Überschneidet besetzte Adressen, Vorgang wird nicht "
                                                       "ausgeführt"
                               << "" << "20";
    // Two addresses from 255 would reach 256.
    QTest::newRow("past the range") << "20" << "2" << 255 << "Überschreitet Adressbereich, Vorgang wird nicht "
                                                             "ausgeführt"
                                    << "" << "20";
    QTest::newRow("group moved") << "20" << "2" << 22 << "Ändern einer Adressengruppe"
                                 << "Adressengruppe ab 20 wirklich auf 22 ändern?" << "22";
    QTest::newRow("single moved") << "20" << "1" << 22 << "Adresse ändern für bestehende oder eingefügte Baugruppe"
                                  << "Adresse 20 wirklich auf 22 ändern?" << "22";
    // The display at 40 leaves 41 free, which is enough for a device with one address. With no old
    // address there is nothing to change, so no question is asked.
    QTest::newRow("beside thermo display") << "" << "1" << 41 << "" << "" << "41";
    QTest::newRow("device without address") << "" << "2" << 100 << "" << "" << "100";
}

void TestDeviceSlots::chooseAddress()
{
    QFETCH(QString, old);
    QFETCH(QString, count);
    QFETCH(int, click);
    QFETCH(QString, message);
    QFETCH(QString, question);
    QFETCH(QString, chosen);
    if (!old.isEmpty())
        put(0, 0, count == QLatin1String("2") ? 26 : 1, old, count);
    put(0, 1, 40, QStringLiteral("40"), QStringLiteral("4"));
    // PrepareReaddressing() normally fills these fields; here they are set by hand. The new
    // address starts out equal to the old one, which stands for "nothing chosen".
    m_pd->AddressDialogOldAddress = old;
    m_pd->AddressDialogNewAddress = old;
    m_pd->AddressDialogCount = count;
    const AddressLabels labels = BuildAddressLabels(*m_pd);
    // The device's own address gets a colour of its own, so the user can see where the device is
    // now.
    if (!old.isEmpty())
        QCOMPARE(labels[20].colour, AddressLabel::Current);
    if (!message.isEmpty())
        m_prompts->queueAnswer(question.isEmpty() ? MsgAnswer::Ok : MsgAnswer::Yes);

    const bool accepted = ChooseAddress(*m_pd, labels, click);

    // A refused click leaves the old address standing, so success and a changed address must go
    // together.
    QCOMPARE(accepted, chosen != old);
    QCOMPARE(m_pd->AddressDialogNewAddress, chosen);
    QCOMPARE(m_prompts->shown().size(), message.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
        QCOMPARE(m_prompts->shown()[0].title, message);
        QCOMPARE(m_prompts->shown()[0].text, question);
        // Declined, the choice is not taken.
        m_pd->AddressDialogNewAddress = old;
        m_prompts->queueAnswer(MsgAnswer::No);
        QVERIFY(!ChooseAddress(*m_pd, labels, click));
        QCOMPARE(m_pd->AddressDialogNewAddress, old);
    } else if (!message.isEmpty()) {
        QCOMPARE(m_prompts->shown()[0].text, message);
    }
}

void TestDeviceSlots::readdressingRefusals_data()
{
    // The count is kept as text, so it can be empty or no number at all; both are refused as
    // invalid, while "0" is a valid count of a device without an address.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty count") << "" << "Ungültige Adressen-Anzahl";
    QTest::newRow("count not a number") << "zwei" << "Ungültige Adressen-Anzahl";
    QTest::newRow("no address") << "0" << "Apparat ohne Adresse";
    QTest::newRow("one address") << "1" << "";
}

void TestDeviceSlots::readdressingRefusals()
{
    QFETCH(QString, count);
    QFETCH(QString, message);
    put(0, 0, 1, QStringLiteral("4"), count);
    current(0, 0);
    if (!message.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);
    QCOMPARE(PrepareReaddressing(*m_pd), message.isEmpty());
    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The dialog fields are filled even if the preparation is refused.
    QCOMPARE(m_pd->AddressDialogOldAddress, QStringLiteral("4"));
    QCOMPARE(m_pd->AddressDialogCount, count);
}

void TestDeviceSlots::readdressMovesRowsAndAppRecords()
{
    put(0, 0, 1, QStringLiteral("5"), QStringLiteral("1"));
    // Inputs 20 to 23 are those of address 5. Each gets its own value, so a wrong order after the
    // move is noticed.
    for (int id = 20; id < 24; ++id) {
        m_pd->array_matrix_Tasten_Switch.at(id, 700, 2) = std::int16_t(id);
        m_pd->array_matrix_Tasten_Dimmer.at(id, 127, 3) = 1;
        m_pd->array_matrix_Tasten_Template.at(id, 63) = 2;
        m_pd->array_WebAppElement[id].OwnText = QStringLiteral("own%1").arg(id);
    }
    current(0, 0);
    QVERIFY(PrepareReaddressing(*m_pd));
    // Stands for the choice in the address dialog, which lies between preparing and applying.
    m_pd->AddressDialogNewAddress = QStringLiteral("9");

    QVERIFY(ApplyReaddressing(*m_pd));

    QCOMPARE(m_pd->array_TasterAdresse[0], QStringLiteral("9"));
    for (int j = 0; j < 4; ++j) {
        // Address 9 starts at input 36. Only the first index moves by 16; the links keep their
        // targets.
        QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(36 + j, 700, 2), std::int16_t(20 + j));
        QCOMPARE(m_pd->array_matrix_Tasten_Dimmer.at(36 + j, 127, 3), std::int16_t(1));
        QCOMPARE(m_pd->array_matrix_Tasten_Template.at(36 + j, 63), std::int16_t(2));
        QCOMPARE(m_pd->array_WebAppElement[36 + j].OwnText, QStringLiteral("own%1").arg(20 + j));
        // The move must leave nothing behind, or a device that gets address 5 later would inherit
        // these links. A cleared text of the app record is "0".
        QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(20 + j, 700, 2), std::int16_t(0));
        QCOMPARE(m_pd->array_WebAppElement[20 + j].OwnText, QStringLiteral("0"));
    }
}

void TestDeviceSlots::readdressOverlappingRuns()
{
    put(0, 0, 78, QStringLiteral("30"), QStringLiteral("4"));
    // Four addresses from 30 make 16 inputs, 120 to 135, each marked with its own number.
    for (int id = 120; id < 136; ++id)
        m_pd->array_matrix_Tasten_Timer.at(id, 0) = std::int16_t(id);
    current(0, 0);
    QVERIFY(PrepareReaddressing(*m_pd));
    const AddressLabels labels = BuildAddressLabels(*m_pd);
    m_prompts->queueAnswer(MsgAnswer::Yes);
    // The new run 28 to 31 reaches into the old one. It is accepted because type 78 leaves 30 and
    // 31 free; a device that occupies its first address is refused, as "one below" in
    // chooseAddress_data() shows.
    QVERIFY(ChooseAddress(*m_pd, labels, 28));

    ApplyReaddressing(*m_pd);

    for (int j = 0; j < 16; ++j)
        QCOMPARE(m_pd->array_matrix_Tasten_Timer.at(112 + j, 0), std::int16_t(120 + j));
    for (int id = 128; id < 136; ++id)
        QCOMPARE(m_pd->array_matrix_Tasten_Timer.at(id, 0), std::int16_t(0));
}

void TestDeviceSlots::readdressPushButtonWithActuator()
{
    put(0, 0, 3, QStringLiteral("5"), QStringLiteral("1"), 3);
    // The actuator at address 5 has the outputs 10 and 11; at address 9 they become 18 and 19.
    // Name, technology and drive type must move along.
    m_pd->array_DezModuleLocation[5] = QStringLiteral("EG // Küche // K1");
    m_pd->array_DezModuleTechnology[5] = QStringLiteral("42Jalousieaktor DEZ");
    m_pd->array_DezOutputName[10] = QStringLiteral("Storen");
    m_pd->array_DezOutputName[11] = QStringLiteral("Licht");
    m_pd->array_MotDez_Typ[10] = QStringLiteral("Antrieb X");
    const QString defaultType = ProjectData().array_MotDez_Typ[10];
    // A freshly reset project supplies the expected drive type of a cleared output, so the default
    // does not have to be spelled out here.
    ProjectData fresh;
    ResetProjectData(fresh);
    current(0, 0);
    QVERIFY(PrepareReaddressing(*m_pd));
    m_pd->AddressDialogNewAddress = QStringLiteral("9");

    ApplyReaddressing(*m_pd);

    QCOMPARE(m_pd->array_DezModuleLocation[9], QStringLiteral("EG // Küche // K1"));
    QCOMPARE(m_pd->array_DezModuleTechnology[9], QStringLiteral("42Jalousieaktor DEZ"));
    QCOMPARE(m_pd->array_DezOutputName[18], QStringLiteral("Storen"));
    QCOMPARE(m_pd->array_DezOutputName[19], QStringLiteral("Licht"));
    QCOMPARE(m_pd->array_MotDez_Typ[18], QStringLiteral("Antrieb X"));
    QCOMPARE(m_pd->array_MotDez_Typ[10], fresh.array_MotDez_Typ[10]);
    QCOMPARE(m_pd->array_DezModuleLocation[5], QString());
    // The module left behind gets the default technology and an empty place, the same state
    // deletePushButtonWithActuator() expects.
    QCOMPARE(m_pd->array_DezModuleTechnology[5], QStringLiteral("40Schaltaktor DEZ S/S"));
    QCOMPARE(m_pd->array_DezOutputName[10], QString());
    Q_UNUSED(defaultType);
}

void TestDeviceSlots::readdressThermostatSensorTexts()
{
    put(0, 0, 39, QStringLiteral("5"), QStringLiteral("1"));
    // A thermostat set refers to its sensor by the address and, in the sensor text, by "i5"; both
    // must follow the device.
    m_pd->array_ThermoAddress[3] = QStringLiteral("5");
    m_pd->array_ThermoUsed[3] = QStringLiteral("1");
    m_pd->array_ThermoSens1[3] = QStringLiteral("Thermo-Adresse i5: EG // Küche // K1");
    m_pd->array_WeatherIndoorSensor[2] = QStringLiteral("Thermo-Adresse i5:");
    // "i51" begins like "i5" but is another address. The match has to include the colon, or this
    // text would turn into "i91".
    m_pd->array_WeatherIndoorSensor[4] = QStringLiteral("Thermo-Adresse i51: OG");
    m_pd->array_WeatherIndoorSensor[7] = QStringLiteral("---");
    current(0, 0);
    QVERIFY(PrepareReaddressing(*m_pd));
    m_pd->AddressDialogNewAddress = QStringLiteral("9");

    ApplyReaddressing(*m_pd);

    QCOMPARE(m_pd->array_ThermoAddress[3], QStringLiteral("9"));
    QCOMPARE(m_pd->array_ThermoSens1[3], QStringLiteral("Thermo-Adresse i9: EG // Küche // K1"));
    QCOMPARE(m_pd->array_WeatherIndoorSensor[2], QStringLiteral("Thermo-Adresse i9:"));
    QCOMPARE(m_pd->array_WeatherIndoorSensor[4], QStringLiteral("Thermo-Adresse i51: OG"));
    QCOMPARE(m_pd->array_WeatherIndoorSensor[7], QStringLiteral("---"));

    // A set that is not in use keeps its address.
    m_pd->array_ThermoUsed[3] = QStringLiteral("0");
    // Prepares again from the current state, so the old address is now 9.
    QVERIFY(PrepareReaddressing(*m_pd));
    m_pd->AddressDialogNewAddress = QStringLiteral("12");
    ApplyReaddressing(*m_pd);
    QCOMPARE(m_pd->array_ThermoAddress[3], QStringLiteral("9"));
}

void TestDeviceSlots::closeWarning_data()
{
    // An empty clipboard shows no box, so the 0 in its row is not used as an answer.
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("empty clipboard") << false << 0 << true;
    QTest::newRow("yes") << true << int(MsgAnswer::Yes) << true;
    QTest::newRow("no") << true << int(MsgAnswer::No) << false;
    QTest::newRow("cancel") << true << int(MsgAnswer::Cancel) << false;
}

void TestDeviceSlots::closeWarning()
{
    QFETCH(bool, filled);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    DeviceClipboard clipboard;
    // The flag alone decides whether the question comes up; combination and slot keep their
    // defaults.
    clipboard.filled = filled;
    if (filled)
        m_prompts->queueAnswer(MsgAnswer(answer));
    QCOMPARE(ConfirmCloseWithClipboard(clipboard), closes);
    if (filled) {
        QCOMPARE(m_prompts->shown()[0].title, QStringLiteral("Fenster schliessen"));
        // The third button is Cancel, so pressing Enter by habit keeps the window open and the
        // clipboard filled.
        QCOMPARE(m_prompts->shown()[0].defaultButton, 3);
    }
}

// No widget is used here, so this main creates a QCoreApplication and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestDeviceSlots)
#include "tst_deviceslots.moc"
