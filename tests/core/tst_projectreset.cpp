// The reset to an empty project: the defaults of every table family, the
// project identifier, the per-record resets, and that nothing of one
// project survives into the next.

#include "core/errors.h"
#include "core/factory.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "support/scriptedprompts.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

using namespace qov;

namespace {

// Checks ResetProjectData, NewProjectId and the per-record resets by comparing a ProjectData with
// literal defaults or with a second, freshly reset one. Most tests start from resetModel; those
// that look for leftovers write values first and then reset. The macro lists further down feed the
// leak test, which expands each list once to dirty the tables and once to compare them. Every test
// function and data row runs between init and cleanup, and cleanup fails it if a prompt was shown.
// The per-record resets are tested for what they clear, what they leave alone and which ranges
// they refuse.
std::unique_ptr<ProjectData> resetModel()
{
    auto d = std::make_unique<ProjectData>();
    ResetProjectData(*d);
    return d;
}

// T is deduced from the table and from the value, so both must agree: a text table needs a QString
// argument, and a bare string literal would not compile. Comparing with QString() accepts null and
// empty texts alike, because Qt treats them as equal.
template <typename T, int N>
bool allEqual(const FixedTable<T, N> &table, const T &value)
{
    return std::all_of(table.begin(), table.end(), [&](const T &v) { return v == value; });
}

// Walks the raw cell storage from data() over cellCount() cells instead of going through source,
// target and plane, so the check does not depend on how the caller would index the matrix.
bool allZero(const ActionMatrix &m)
{
    return std::all_of(m.data(), m.data() + m.cellCount(), [](std::int16_t c) { return c == 0; });
}

// Every table the reset gives a default, by kind, so a test can dirty them
// all and compare them with a fresh reset.
#define RESET_TEXT_TABLES(X)                                                                                  \
    X(array_EGOGText) X(array_ZimmerText) X(array_Kombination) X(array_Code) X(array_TasterAdresse)          \
    X(array_AnzahlAdresse) X(array_RadioSenderId) X(array_RadioSenderKey) X(array_RadioSenderExtra)          \
    X(array_TasterText) X(array_RgbOnText) X(array_RgbOffText) X(array_RadioReceiverName)                    \
    X(array_InModuleAddress) X(array_InModuleInputMode) X(array_InModuleFilter) X(array_InModuleRepeat)      \
    X(array_InModuleSensorType) X(array_InModuleLedTest) X(LegacyReserveLines) X(array_LegacyText256)        \
    X(array_LegacyText1024) X(array_SwitchOutputName) X(array_SwitchOutputTag) X(array_SwitchOutputRelayEco) \
    X(array_SwitchModuleLocation) X(array_SwitchModuleTechnology) X(array_Mot_Typ) X(array_Mot_tGesamt)      \
    X(array_Mot_Tastenfunktion) X(array_Mot_Reserve4) X(array_MotDez_Typ) X(array_MotDez_virtWettersperre)   \
    X(array_MotDez_Tastenfunktion) X(array_DezOutputName) X(array_DezOutputTag) X(array_DezOutputRelayEco)   \
    X(array_DezModuleLocation) X(array_DezModuleTechnology) X(array_DimmerOutputName) X(array_DimmerOutputTag) \
    X(array_iniDim_Kurve) X(array_iniDim_minWert) X(array_iniDim_maxWert) X(array_iniDim_dimSpeed)           \
    X(array_DimmerModuleLocation) X(array_DimmerModuleTechnology) X(array_ClockEntryText)                    \
    X(array_ClockEntryTime) X(array_ClockEntryEnabled) X(array_ClockEntryOffset) X(array_ClockEntryEarliest) \
    X(array_ClockEntryLatest) X(array_ClockEntryRandomEarlier) X(array_ClockEntryRandomLater)                \
    X(array_ClockName) X(array_ReserveText) X(array_SequencerDate) X(array_TimerText) X(array_TimerTimes)    \
    X(array_WeatherActive) X(array_WeatherText) X(array_WeatherUpperWind) X(array_WeatherLowerSunEast)       \
    X(array_WeatherWindDirectionText) X(array_WeatherPrecipitationText) X(array_WeatherSpareText)            \
    X(array_WeatherWaitFulfilled) X(array_WeatherRepeatNotFulfilled) X(array_WeatherIndoorSensor)            \
    X(array_ThermoAddress) X(array_ThermoUsed) X(array_ThermoTitle) X(array_ThermoSens1)                     \
    X(array_ThermoVentiltest) X(array_ThermoHyst) X(array_ThermoAufheizTimeout) X(array_ThermoSperr)         \
    X(array_ThermoSetTemp9) X(array_LogicActive) X(array_LogicText) X(array_LogicInput2)                     \
    X(array_LogicTruthTable) X(array_LogicRepeat0) X(array_TemplateActive) X(array_TemplateText)             \
    X(array_TemplateType) X(array_TemplateLongPressTime) X(array_TemplateSpare3) X(array_CamActive)          \
    X(array_CamName) X(array_CamPassword) X(array_CamLifetime) X(array_OldCamTitle) X(array_OldCamReserve)   \
    X(array_OldCamActive) X(array_OldCamButton2Title) X(array_UpnpName) X(array_UpnpVolumeStep)              \
    X(array_UpnpHost) X(array_UpnpUuid) X(array_UpnpHasVolumeDown) X(array_UpnpReserve5)                     \
    X(array_ModuleTechnologyNames) X(array_BlindDriveTypeNames) X(array_TemplateTriggerModeNames)            \
    X(array_KeyGenerationNames)

// The lists are split by element type because the leak test needs a filler that fits each type:
// 7777 here, "alt" for texts, 4242 for colours and 77 for bytes. A filler must differ from the
// default of every table in its list, or a table the reset skipped could still compare equal.
#define RESET_WORD_TABLES(X)                                                                                  \
    X(array_KombiNummer) X(array_KombiArt) X(array_TasterTyp) X(array_LedBlinkOnTime)                        \
    X(array_LedBlinkOffTime) X(array_KeyGeneration) X(array_RadioReceiver) X(array_RadioKind)                \
    X(array_RadioLuxThreshold) X(array_RadioParam1) X(array_RadioParam2) X(array_LedFeedback)                \
    X(array_LedInvert) X(array_LedBrightOn) X(array_LedBrightOff) X(array_LedBlinkOn) X(array_LedBlinkOff)   \
    X(array_RgbOnIndex) X(array_RgbOffIndex) X(array_InputLedFeedback) X(array_InputAddressKind)             \
    X(array_LegacyTimerWord) X(array_LegacyWord1024) X(array_LegacyWord256) X(array_SwitchOutputRestart)     \
    X(array_DezOutputRestart) X(array_DimmerRestartLevel) X(array_iniDim_Betriebsart)                        \
    X(array_ClockEntryAstroMode) X(array_ClockEntryOffsetKind) X(array_ClockEntryEarlyAction)                \
    X(array_ClockEntryLateAction) X(array_SequencerEveryYear) X(array_SequencerMode)                         \
    X(array_SequencerAtMidnight) X(array_SequencerCatchUpTimer) X(array_LegacySequencerRowKind)              \
    X(array_LegacySequencerRowFlagB) X(array_WeatherTestSunEast) X(array_WeatherTestPrecipitation)           \
    X(array_WeatherSpareWord) X(array_WeatherLink) X(array_WeatherOnDataError) X(array_WeatherStartMode)     \
    X(array_WeatherEnableOutputA) X(array_WeatherEnableOutputB) X(array_WeatherEnableLink)

// A name added to one of these lists has to be a ProjectData table with fill, begin and end, since
// the macros passed as X use exactly these.
#define RESET_COLOUR_TABLES(X)                                                                                \
    X(array_RgbOnColour) X(array_RgbOffColour) X(array_RgbPalette) X(array_SwitchOutputColour)               \
    X(array_DezOutputColour) X(array_DimmerOutputColour)

// The byte filler is 77, which fits signed and unsigned bytes; the 7777 used for the word tables
// would be cut off here.
#define RESET_BYTE_TABLES(X)                                                                                  \
    X(array_RadioReceiverEnabled) X(array_RadioReceiverChanged) X(array_LegacyByte1024) X(array_LegacyByte256)

}  // namespace

// Qt Test finds the tests through the private slots and runs them in declaration order. init and
// cleanup are called around every one of them, and a slot ending in _data supplies the rows for
// the slot of the same name without that ending.
class TestProjectReset : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void projectStateAndMasterLogin();
    void projectId();
    void projectIdFromStuckGenerator();
    void inputSide();
    void webAppElementDefaults();
    void outputNamesAndTechnologies();
    void motorDefaults();
    void timePrograms();
    void weatherFunctions();
    void thermostats();
    void functionBlocksCamerasAudio();
    void constantTables();
    void allMatricesCleared();
    void nothingLeaksIntoTheNextProject();
    void notResetValuesStay();
    void resetThermostatParts_data();
    void resetThermostatParts();
    void recordResetsClearTheirRows();
    void recordResetsLeaveOthers();
    void recordResetsRefuseBadRanges_data();
    void recordResetsRefuseBadRanges();

private:
    // Made anew in init and dropped in cleanup, so one test's prompts are not counted against the
    // next.
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TestProjectReset::init() { m_prompts = std::make_unique<test::ScriptedPrompts>(); }

void TestProjectReset::cleanup()
{
    // No reset may ask the user anything. The check sits in cleanup so that it holds for every
    // test without being repeated, and a failure here fails the test that has just run.
    QCOMPARE(m_prompts->shown().size(), 0);
    m_prompts.reset();
}

void TestProjectReset::projectStateAndMasterLogin()
{
    // Starts from an object that was never reset and gives the login fields values first, so that
    // an empty or zero result below must come from the reset and not from the fields' initial
    // state.
    auto d = std::make_unique<ProjectData>();
    d->MasterUser = "admin";
    d->MasterPassword = "geheim";
    d->DigestNonce = "abc";
    d->DigestResponse = "def";
    d->DigestCnonce = "0a4f";
    d->DigestRetryCount = 3;
    d->DigestEnabled = "yes";
    d->MasterVersionState = 1;
    ResetProjectData(*d);
    // Compared with the running application's version and not with a literal, so a new version
    // number does not break the test.
    QCOMPARE(d->FileVersionText, GetFactory().AppVersion().toString());
    QCOMPARE(d->MasterAddress, QString("192.168.000.000"));
    QCOMPARE(d->MasterIp, QString("192.168.000.000"));
    QCOMPARE(d->MasterPort, 5001);
    QVERIFY(d->MasterUser.isEmpty());
    QVERIFY(d->MasterPassword.isEmpty());
    QVERIFY(d->DigestNonce.isEmpty());
    QVERIFY(d->DigestResponse.isEmpty());
    QVERIFY(d->DigestCnonce.isEmpty());
    QCOMPARE(d->DigestRetryCount, 0);
    QCOMPARE(d->DigestEnabled, QString("no"));
    // The cast keeps both sides of QCOMPARE the same type. Fields compared without it, such as
    // MasterPort and BlindRunTime, are checked against a plain int.
    QCOMPARE(d->MasterVersionState, std::int16_t(0));
    QCOMPARE(d->PictureIndex, std::int16_t(1));
    QCOMPARE(d->HelpTopic, std::int16_t(0));
    QVERIFY(d->ProjectNotes.isEmpty());
    QCOMPARE(d->WeatherStationType, std::int16_t(2));
    QCOMPARE(d->BlindRunTime, 120);
    QCOMPARE(d->BlindTipUpTime, std::int16_t(110));
    QCOMPARE(d->BlindTipDownTime, std::int16_t(110));
    QCOMPARE(d->BlindTipPause, std::int16_t(300));
    QCOMPARE(d->BlindTipCount, std::int16_t(6));
    QCOMPARE(d->LegacyCatchUpSwitch, std::int16_t(1));
    QCOMPARE(d->LegacyCatchUpDimmer, std::int16_t(1));
    QCOMPARE(d->LegacyCatchUpTimer, std::int16_t(1));
}

void TestProjectReset::projectId()
{
    // With the clock held still, the two identifiers cannot differ merely because time went on
    // between the two resets. The final check therefore proves that a new identifier does not rely
    // on the clock alone.
    test::FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
    test::FixedRandom random(42);
    auto a = resetModel();
    auto b = resetModel();  // the same clock tick
    // Sixteen upper-case hexadecimal digits, which is four parts of four digits each.
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{16}$"));
    for (const ProjectData *d : {a.get(), b.get()}) {
        QVERIFY2(form.match(d->ProjectId).hasMatch(), qPrintable(d->ProjectId));
        QString joined;
        for (int i = 0; i < 4; ++i) {
            const QString &part = d->array_ProjectIdParts[i];
            QCOMPARE(part.size(), 4);
            // 0x752F is 29999, so a part lies between 0 and 29999. toInt also gives 0 for text it
            // cannot parse, but the pattern above has already made sure that the identifier holds
            // only hexadecimal digits.
            QVERIFY(part.toInt(nullptr, 16) <= 0x752F);
            // Compares each part with those before it, which covers all six pairs: part 1 with 0,
            // part 2 with 0 and 1, part 3 with 0, 1 and 2.
            for (int j = 0; j < i; ++j)
                QVERIFY2(part != d->array_ProjectIdParts[j], qPrintable(d->ProjectId));
            joined += part;
        }
        // The identifier is the parts joined in index order without a separator. The two are
        // stored separately, so code that changes a part must rebuild ProjectId as well.
        QCOMPARE(d->ProjectId, joined);
    }
    QVERIFY(a->ProjectId != b->ProjectId);
}

namespace {
// Registers itself as the random source when constructed and takes itself out when destroyed, so
// no pointer to a dead stack object stays behind. It has to be alive for as long as identifiers
// are being made.
class StuckRandom final : public platform::RandomSource {
public:
    StuckRandom() { platform::setRandom(this); }
    ~StuckRandom() override { platform::setRandom(nullptr); }
    std::uint32_t next32() override { return 0; }
};
}  // namespace

void TestProjectReset::projectIdFromStuckGenerator()
{
    // Even a generator that always gives the same number yields four
    // different parts and a new identifier each time.
    StuckRandom random;
    auto d = std::make_unique<ProjectData>();
    NewProjectId(*d);
    const QString first = d->ProjectId;
    // The first twelve digits are parts 0 to 2. The generator gives 0 each time, so the first part
    // is 0000, and the repeats move on to the next unused numbers, 0001 and 0002. The last part is
    // not pinned here; it only has to differ from the others, which the set below checks.
    QCOMPARE(first.left(12), QString("000000010002"));
    // The second call works on the same object with the same stuck generator, so the identifier
    // must change through something other than the random number.
    NewProjectId(*d);
    QVERIFY(d->ProjectId != first);
    QSet<QString> parts;
    for (int i = 0; i < 4; ++i)
        parts.insert(d->array_ProjectIdParts[i]);
    // A set drops duplicates, so a size of 4 means that all four parts differ.
    QCOMPARE(parts.size(), 4);
}

void TestProjectReset::inputSide()
{
    auto d = resetModel();
    // The single probes in this test often use a high index, such as 255, 4095 or 32767, so that a
    // fill loop that stops too early is noticed.
    QCOMPARE(d->array_KombiNummer[255], std::int16_t(0));
    QVERIFY(d->array_EGOGText[0].isEmpty());
    QCOMPARE(d->array_TasterTyp[0], std::int16_t(80));
    QCOMPARE(d->array_TasterTyp[4095], std::int16_t(80));
    QCOMPARE(d->array_LedBlinkOnTime[100], std::int16_t(250));
    QCOMPARE(d->array_LedBlinkOffTime[4095], std::int16_t(250));
    QCOMPARE(d->array_RadioReceiver[7], std::int16_t(255));
    // The same 1856 is expected in array_InputLedFeedback below and, as text, in the FeedbackCode
    // of every app element, so a change of this default touches three places.
    QCOMPARE(d->array_LedFeedback[32767], std::int16_t(1856));
    QCOMPARE(d->array_LedBrightOn[12345], std::int16_t(15));
    QCOMPARE(d->array_LedBrightOff[12345], std::int16_t(0));
    QCOMPARE(d->array_InputLedFeedback[1023], std::int16_t(1856));
    // The RGB colours start as palette colour 2 (blue) while their texts
    // say black.
    QCOMPARE(d->array_RgbOnColour[0], rgbColour(0, 0, 255));
    QCOMPARE(d->array_RgbOffColour[32767], rgbColour(0, 0, 255));
    QCOMPARE(d->array_RgbOnText[5], QString("0&0&0&"));
    QCOMPARE(d->array_RgbOffIndex[5], std::int16_t(2));
    // Entries 0 to 5 are the distinct starting colours, apart from which the rest, 6 to 11, repeat
    // the blue of entry 2. The order matters because array_RgbOnIndex and array_RgbOffIndex are
    // indexes into such a list.
    const Colour palette[12] = {rgbColour(204, 0, 0), rgbColour(0, 196, 0),     rgbColour(0, 0, 255),
                                rgbColour(255, 255, 255), rgbColour(255, 220, 0), rgbColour(178, 0, 255),
                                rgbColour(0, 0, 255), rgbColour(0, 0, 255),     rgbColour(0, 0, 255),
                                rgbColour(0, 0, 255), rgbColour(0, 0, 255),     rgbColour(0, 0, 255)};
    for (int i = 0; i < 12; ++i)
        QCOMPARE(d->array_RgbPalette[i], palette[i]);
    // Pins the byte order of a packed colour: red is in the lowest byte, so (204, 0, 0) is 204,
    // and blue is in the third, so (0, 0, 255) is 255 * 65536 = 16711680. Swapping red and blue
    // would pass a test that used rgbColour on both sides, but not this one.
    QCOMPARE(rgbColour(204, 0, 0), Colour(204));
    QCOMPARE(rgbColour(0, 0, 255), Colour(16711680));
    QVERIFY(allEqual(d->array_InModuleAddress, QString()));
    QVERIFY(allEqual(d->array_InModuleLedTest, QString()));
    QCOMPARE(d->LegacyReserveLines[99], QString("X"));
    QCOMPARE(d->array_LegacyWord256[255], std::int16_t(5));
    // Columns differ in their default: 1 in column 0 and 0 in column 2. Column 1 is checked in
    // nothingLeaksIntoTheNextProject, where cell (7, 1) is dirtied and must return to 0.
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(d->array_LegacyTable8x3(row, 0), std::int16_t(1));
        QCOMPARE(d->array_LegacyTable8x3(row, 2), std::int16_t(0));
    }
}

void TestProjectReset::webAppElementDefaults()
{
    auto d = resetModel();
    // One default per field, in the order in which field(i) counts. The list has 22 entries and
    // has to grow together with FieldCount, since the loop below would otherwise read past its
    // end.
    const QStringList expected = {"0", "0", "0", "0", "0", "0",  "0",  "",          "0", "0", "",
                                  "1856", "0", "", "OK", "Abbrechen", "", "OK", "Abbrechen", "0", "", ""};
    // The first id, one in the middle and the last: 1024 is the first id that ResetWebAppElement
    // refuses.
    for (int id : {0, 517, 1023}) {
        const WebAppElement &e = d->array_WebAppElement[id];
        for (int i = 0; i < WebAppElement::FieldCount; ++i)
            QCOMPARE(e.field(i), expected[i]);
        // Texts that stand empty are empty, not null-versus-empty
        // distinctions the file writer would have to care about.
        QVERIFY(e.FeedbackText.isEmpty());
        // Read by member name this time, which ties the name to the value that the loop has only
        // checked by position.
        QCOMPARE(e.FeedbackCode, QString("1856"));
    }
    QVERIFY(d->WebAppTitle.isEmpty());
    QVERIFY(d->WebAppSpare9.isEmpty());
}

void TestProjectReset::outputNamesAndTechnologies()
{
    auto d = resetModel();
    // The 32 flags take outputs 328 to 359. The two checks after the loop look at 327 and 360, the
    // outputs just outside, so a block that is shifted or too long fails.
    for (int n = 0; n < 32; ++n)
        QCOMPARE(d->array_SwitchOutputName[328 + n], QStringLiteral("Flag Wetterfunktion %1").arg(n));
    QVERIFY(d->array_SwitchOutputName[327].isEmpty());
    QVERIFY(d->array_SwitchOutputName[360].isEmpty());
    // The default technology changes between module 63 and module 64, so both sides of the border
    // are checked as well as both ends. The DEZ modules have a table of their own with a single
    // default.
    QCOMPARE(d->array_SwitchModuleTechnology[0], QString("00Relais 8"));
    QCOMPARE(d->array_SwitchModuleTechnology[63], QString("00Relais 8"));
    QCOMPARE(d->array_SwitchModuleTechnology[64], QString("40Schaltaktor DEZ S/S"));
    QCOMPARE(d->array_SwitchModuleTechnology[127], QString("40Schaltaktor DEZ S/S"));
    QCOMPARE(d->array_DezModuleTechnology[255], QString("40Schaltaktor DEZ S/S"));
    QCOMPARE(d->array_DimmerModuleTechnology[31], QString("20Licht 4 x 300 VA"));
    // The marking colour is the system colour reference itself, not an RGB value.
    QCOMPARE(d->array_SwitchOutputColour[1023], Colour(-2147483643));
    // Read as an unsigned 32-bit number, -2147483643 is 0x80000005. Packed RGB values end at
    // 0xFFFFFF, so the set top bit keeps such a reference apart from a real colour, and code must
    // not split it into red, green and blue.
    QCOMPARE(d->array_DezOutputColour[0], SystemColourWindowBackground);
    QCOMPARE(d->array_DimmerOutputColour[127], SystemColourWindowBackground);
    QCOMPARE(d->array_SwitchOutputTag[5], QString("-"));
    QCOMPARE(d->array_DezOutputTag[511], QString("-"));
    QCOMPARE(d->array_DimmerOutputTag[0], QString("-"));
    QCOMPARE(d->array_SwitchOutputRelayEco[9], QString("0"));
    QCOMPARE(d->array_DezOutputRelayEco[9], QString("0"));
    // The dimmer parameters are stored as texts, so "2" and "100" are compared character by
    // character and a differently formatted number such as "2.0" would fail.
    QCOMPARE(d->array_iniDim_Kurve[127], QString("0"));
    QCOMPARE(d->array_iniDim_minWert[127], QString("2"));
    QCOMPARE(d->array_iniDim_maxWert[127], QString("100"));
    QCOMPARE(d->array_iniDim_dimSpeed[127], QString("1"));
}

void TestProjectReset::motorDefaults()
{
    auto d = resetModel();
    // 23 defaults, one per motor parameter, in the order of motorColumnsReg and motorColumnsDez.
    // Both families share this one list, so a default that should hold for only one of them needs
    // a second list.
    const QStringList expected = {"00Lamellenstore 90°/0°", "02m00s.000", "00m02s.000", "6", "00m00s.300",
                                  "00m00s.300", "00m00s.300", "00m00s.500", "00m00s.100", "00m00s.100",
                                  "00m02s.000", "0", "1000", "00", "00", "00", "00", "00", "0", "0", "0", "0", "0"};
    const auto reg = d->motorColumnsReg();
    const auto dez = d->motorColumnsDez();
    for (int i = 0; i < model::MotorParameterCount; ++i) {
        // Checks the whole column and not just one output; on failure the column's name is
        // printed, as the loop index alone would say little.
        QVERIFY2(allEqual(*reg[i], expected[i]), reg[i]->name());
        QVERIFY2(allEqual(*dez[i], expected[i]), dez[i]->name());
    }
    // Pins the column order by address. Columns 13 to 17 all default to "00" and 18 to 22 all to
    // "0", so two swapped neighbours within such a group would pass the value checks above. Column
    // 17 is the last of the first group and 18 the first of the second.
    QCOMPARE(reg[18], &d->array_Mot_Tastenfunktion);
    QCOMPARE(dez[17], &d->array_MotDez_virtWettersperre);
}

void TestProjectReset::timePrograms()
{
    auto d = resetModel();
    for (int c = 0; c < 4; ++c)
        QCOMPARE(d->array_ClockName[c], QString("Zweck..."));
    QCOMPARE(d->array_ClockEntryEnabled[255], QString("1"));
    QVERIFY(d->array_ClockEntryText[0].isEmpty());
    QCOMPARE(d->array_ClockEntryAstroMode[17], std::int16_t(0));
    // These three start at -1 and not at 0, unlike MsaReserved, so a reset that only zeroed the
    // numbers would fail here.
    QCOMPARE(d->MsaKeyModule1, -1);
    QCOMPARE(d->MsaKeyModule2, -1);
    QCOMPARE(d->MsaFeedbackModule, -1);
    QCOMPARE(d->MsaReserved, 0);
    QCOMPARE(d->ClockSyncMode, std::int16_t(0));
    QCOMPARE(d->array_SequencerRowState(11, 3), std::int16_t(0));
    QVERIFY(d->array_TimerTimes[255].isEmpty());
}

void TestProjectReset::weatherFunctions()
{
    auto d = resetModel();
    // Entries 0 and 31 are the two ends of the table; ResetWeatherEntries refuses 32.
    for (int f : {0, 31}) {
        QCOMPARE(d->array_WeatherActive[f], QString("0"));
        QCOMPARE(d->array_WeatherUpperSunEast[f], QString("1"));
        QCOMPARE(d->array_WeatherUpperWind[f], QString("1"));
        QCOMPARE(d->array_WeatherLowerIndoorTemp[f], QString("0"));
        QCOMPARE(d->array_WeatherIndoorSensor[f], QString("---"));
        QCOMPARE(d->array_WeatherWindDirectionText[f], QString("1"));
        QCOMPARE(d->array_WeatherPrecipitationText[f], QString("0"));
        QCOMPARE(d->array_WeatherSpareText[f], QString("0"));
        // The stored default is the German wording itself, not a code for it, so rewording the
        // text changes project data and not only what is displayed.
        QCOMPARE(d->array_WeatherWaitFulfilled[f], QString("nicht warten"));
        QCOMPARE(d->array_WeatherRepeatNotFulfilled[f], QString("nicht wiederholen"));
        QCOMPARE(d->array_WeatherStartMode[f], std::int16_t(1));
        // Outputs A and B both start at the function's own flag: function 0 uses output 328 and
        // function 31 uses 359. This offset has to stay equal to the one at which the flag names
        // are placed, which the last check of the loop confirms.
        QCOMPARE(d->array_WeatherEnableOutputA[f], std::int16_t(328 + f));
        QCOMPARE(d->array_WeatherEnableOutputB[f], std::int16_t(328 + f));
        // Its enabling output is the flag named after it.
        QCOMPARE(d->array_SwitchOutputName[d->array_WeatherEnableOutputA[f]],
                 QStringLiteral("Flag Wetterfunktion %1").arg(f));
    }
}

void TestProjectReset::thermostats()
{
    auto d = resetModel();
    for (int t : {0, 127}) {
        QVERIFY(d->array_ThermoAddress[t].isEmpty());
        QCOMPARE(d->array_ThermoUsed[t], QString("0"));
        QCOMPARE(d->array_ThermoShowWebApp[t], QString("1"));
        QCOMPARE(d->array_ThermoSens2[t], QString("0"));
        QCOMPARE(d->array_ThermoFactor[t], QString("1"));
        QCOMPARE(d->array_ThermoSelfHeatingCompensation[t], QString("1.000"));
        // Going through the accessor means that a column added to it is checked here without
        // further work, and must then also default to "9999".
        for (auto *column : d->thermoInputColumns())
            QCOMPARE((*column)[t], QString("9999"));
        QCOMPARE(d->array_ThermoHyst[t], QString("0.6"));
        QCOMPARE(d->array_ThermoTyp[t], QString("Stromlos geschlossen"));
        QCOMPARE(d->array_ThermoFailState[t], QString("Offen"));
        QCOMPARE(d->array_ThermoPeriodicOpen[t], QString("So 20:00:00 Uhr"));
        QCOMPARE(d->array_ThermoAbwesTimeout[t], QString("0 Tag, 00 Std, 00 Min, 00 Sek"));
        QCOMPARE(d->array_ThermoAufheizTimeout[t], QString("1 Tag, 00 Std, 00 Min, 00 Sek"));
        QCOMPARE(d->array_ThermoAlarmUnten[t], QString("6.0"));
        QCOMPARE(d->array_ThermoAlarmOben[t], QString("45.0"));
        QCOMPARE(d->array_ThermoSperr[t], QString("0"));
        // The values follow the order of thermoSetTempColumns, so 21.0 belongs to set point 0 and
        // 28.0 to set point 9. Some repeat, such as 24.0 at positions 1 and 5, so a swap of those
        // two columns would not show here.
        const QStringList temps = {"21.0", "24.0", "18.0", "22.0", "16.0", "24.0", "16.0", "28.0", "6.0", "28.0"};
        const auto columns = d->thermoSetTempColumns();
        for (int i = 0; i < 10; ++i)
            QCOMPARE((*columns[i])[t], temps[i]);
    }
    // Pins the number of columns, so adding or removing a thermostat column fails here until the
    // count is adjusted on purpose.
    QCOMPARE(d->thermoColumns().size(), std::size_t(34));
}

void TestProjectReset::functionBlocksCamerasAudio()
{
    auto d = resetModel();
    QCOMPARE(d->array_LogicTruthTable[31], QString("00000100"));
    QCOMPARE(d->array_LogicInputCount[31], QString("0"));
    QCOMPARE(d->array_LogicRiseDelay[0], QString("nicht warten"));
    QCOMPARE(d->array_LogicRepeat1[0], QString("nicht wiederholen"));
    QCOMPARE(d->array_TemplateLongPressTime[63], QString("3"));
    QCOMPARE(d->array_TemplateSpare1[63], QString("0"));
    QVERIFY(d->array_TemplateSpare2[63].isEmpty());
    QCOMPARE(d->array_CamName[7], QString("---"));
    QCOMPARE(d->array_CamIpAddress[7], QString("192.168.000.000"));
    QCOMPARE(d->array_CamPort[7], QString("80"));
    QCOMPARE(d->array_CamUser[0], QString("---"));
    QCOMPARE(d->array_CamLifetime[0], QString("120"));
    QVERIFY(d->array_OldCamTitle[3].isEmpty());
    QCOMPARE(d->array_OldCamActive[3], QString("0"));
    QCOMPARE(d->array_OldCamButton1Title[3], QString("0"));
    QCOMPARE(d->array_UpnpVolumeStep[31], QString("5"));
    // The slot attributes start empty in every slot, while the volume step, checked separately
    // above, starts at "5".
    for (auto *column : d->upnpSlotAttributeColumns())
        QVERIFY2(allEqual(*column, QString()), column->name());
}

void TestProjectReset::constantTables()
{
    auto d = resetModel();
    // Each name begins with its own row number in two digits: row 7 starts with 07 and row 42 with
    // 42. Moving a name to another row therefore means changing its text too.
    QCOMPARE(d->array_ModuleTechnologyNames[7], QString("07Relais 8 Mk2"));
    QCOMPARE(d->array_ModuleTechnologyNames[26], QString("26Licht 0207.3 (alt)"));
    QCOMPARE(d->array_ModuleTechnologyNames[42], QString("42Schaltaktor DEZ S/M"));
    // The numbering has gaps. These rows have to stay present and empty, because closing a gap
    // would shift the names after it away from their row numbers.
    for (int row : {8, 19, 27, 39, 43, 49})
        QVERIFY(d->array_ModuleTechnologyNames[row].isEmpty());
    // QString decodes a plain string literal as UTF-8, so this source has to stay UTF-8 for the
    // umlaut to match.
    QCOMPARE(d->array_BlindDriveTypeNames[8], QString("08Lüftungsklappe"));
    QCOMPARE(d->array_BlindDriveTypeNames[11], QString("11Poolabdeckung"));
    QCOMPARE(d->array_TemplateTriggerModeNames[16], QString("16Trigger = Selektiert F0...F3, Clear = F4, Langdruck = F4"));
    QCOMPARE(d->array_KeyGenerationNames[3],
             QString("03Taster-Generation Mk2 mit RGB-LED und eingebautem Schaltaktor"));
    QVERIFY(d->array_KeyGenerationNames[4].isEmpty());
}

void TestProjectReset::allMatricesCleared()
{
    auto d = std::make_unique<ProjectData>();
    // Marks the first cell, the last one and one in the middle of each matrix, so a clear that
    // stops short or leaves out a plane is caught. In a small matrix the three may fall on the
    // same cell, which does no harm as each value is non-zero. Only matrices returned by
    // allMatrices are covered.
    for (ActionMatrix *m : d->allMatrices()) {
        m->cell(0, 0, 0) = 1;
        m->cell(m->sources() - 1, m->targets() - 1, m->planes() - 1) = -1;
        m->cell(m->sources() / 2, m->targets() / 2, m->planes() / 2) = 1000;
    }
    ResetProjectData(*d);
    for (ActionMatrix *m : d->allMatrices())
        QVERIFY2(allZero(*m), m->name());
}

void TestProjectReset::nothingLeaksIntoTheNextProject()
{
    auto d = resetModel();
    // The previous project touched everything it could.
#define DIRTY(name) d->name.fill(QStringLiteral("alt"));
    // DIRTY is defined anew before each list because the filler depends on the element type. The
    // list expands to one fill statement per table.
    RESET_TEXT_TABLES(DIRTY)
#undef DIRTY
#define DIRTY(name) d->name.fill(7777);
    RESET_WORD_TABLES(DIRTY)
#undef DIRTY
#define DIRTY(name) d->name.fill(4242);
    RESET_COLOUR_TABLES(DIRTY)
#undef DIRTY
#define DIRTY(name) d->name.fill(77);
    RESET_BYTE_TABLES(DIRTY)
#undef DIRTY
    for (WebAppElement &e : d->array_WebAppElement)
        for (int i = 0; i < WebAppElement::FieldCount; ++i)
            e.field(i) = QStringLiteral("alt");
    // The two-index tables are not part of the lists, so one cell of each is dirtied and checked
    // by hand.
    d->array_SequencerRowState(3, 2) = 9;
    d->array_LegacyTable8x3(7, 1) = 9;
    // Single texts have no table to expand, so they are set through their addresses.
    for (QString *text : {&d->ProjectNotes, &d->WebAppTitle, &d->WebAppSpare5, &d->AddressDialogOldAddress,
                          &d->AddressDialogNewAddress, &d->AddressDialogCount, &d->MasterAddress, &d->MasterIp,
                          &d->DigestRealm, &d->DigestQop, &d->DigestA1, &d->DigestA2, &d->DigestResponseInput,
                          &d->DigestHa1, &d->DigestHa2})
        *text = QStringLiteral("alt");
    // Each number here differs from its default, for example 80 against 5001 for the port and 0
    // against 1 for LegacyCatchUpTimer. A value equal to the default would prove nothing.
    d->MasterPort = 80;
    d->CurrentSlot = 9;
    d->RadioListChanged = 1;
    d->HelpTopic = 4;
    d->PictureIndex = 7;
    d->MsaKeyModule1 = 3;
    d->MsaReserved = 8;
    d->ClockSyncMode = 2;
    d->WeatherStationType = 0;
    d->LegacySequencerMode = 5;
    d->LegacyCatchUpTimer = 0;
    d->BlindTipCount = 1;
    d->FileVersionText = "13.000";

    // The used object is reset a second time and a new one once; both must end up the same, which
    // is what makes a reset equal to starting with a new project.
    ResetProjectData(*d);
    auto fresh = resetModel();
// Compares element by element and prints the table name on failure through #name. The form of
// std::equal with three iterators does not compare lengths; that is fine as both sides are the
// same member and so have the same fixed size.
#define SAME(name) QVERIFY2(std::equal(d->name.begin(), d->name.end(), fresh->name.begin()), #name);
    RESET_TEXT_TABLES(SAME)
    RESET_WORD_TABLES(SAME)
    RESET_COLOUR_TABLES(SAME)
    RESET_BYTE_TABLES(SAME)
    SAME(array_WebAppElement)
#undef SAME
    QCOMPARE(d->array_SequencerRowState(3, 2), std::int16_t(0));
    QCOMPARE(d->array_LegacyTable8x3(7, 1), std::int16_t(0));
    QVERIFY(d->ProjectNotes.isEmpty());
    QVERIFY(d->WebAppTitle.isEmpty());
    QVERIFY(d->WebAppSpare5.isEmpty());
    QVERIFY(d->AddressDialogCount.isEmpty());
    QVERIFY(d->DigestHa2.isEmpty());
    QCOMPARE(d->MasterAddress, fresh->MasterAddress);
    // The numbers are compared with literals where the tables were compared with the fresh object,
    // so a default that is wrong in both objects still fails here.
    QCOMPARE(d->MasterPort, 5001);
    QCOMPARE(d->CurrentSlot, std::int16_t(0));
    QCOMPARE(d->RadioListChanged, std::int16_t(0));
    QCOMPARE(d->HelpTopic, std::int16_t(0));
    QCOMPARE(d->PictureIndex, std::int16_t(1));
    QCOMPARE(d->MsaKeyModule1, -1);
    QCOMPARE(d->MsaReserved, 0);
    QCOMPARE(d->ClockSyncMode, std::int16_t(0));
    QCOMPARE(d->WeatherStationType, std::int16_t(2));
    QCOMPARE(d->LegacySequencerMode, std::int16_t(0));
    QCOMPARE(d->LegacyCatchUpTimer, std::int16_t(1));
    QCOMPARE(d->BlindTipCount, std::int16_t(6));
    QCOMPARE(d->FileVersionText, fresh->FileVersionText);
}

void TestProjectReset::notResetValuesStay()
{
    auto d = std::make_unique<ProjectData>();
    // Sets fields that ResetProjectData must leave alone. None of the values looks like a default,
    // so an accidental reset of any of them shows.
    d->ProjectModified = 1;
    d->ProjectPath = "C:/P/Haus";
    d->ProjectExtension = ".qovnet";
    d->EtbMarker = "ETB";
    d->CurrentCombination = 12;
    d->CurrentThermostat = -1;
    d->EventSourceKind = "tasten";
    d->TcpHandle = 5;
    d->HttpResponse = "HTTP/1.1 200 OK";
    // Only the edit copy stays; array_SwitchOutputName itself is reset. The same split applies to
    // array_RadioSenderId and its snapshot on the next line.
    d->array_SwitchOutputNameEdit[3] = "Licht";
    d->array_RadioSenderIdSnapshot[4] = "0123ABCD";
    d->array_UpnpScanHost[2] = "192.168.1.20";
    d->array_SunriseTable(12, 31) = "08:15";
    // An app element copied in one project is therefore still in the clipboard after the reset to
    // the next.
    d->array_WebAppElementClipboard[1].ElementText = "Kopie";
    ResetProjectData(*d);
    QCOMPARE(d->ProjectModified, std::int16_t(1));
    QCOMPARE(d->ProjectPath, QString("C:/P/Haus"));
    QCOMPARE(d->ProjectExtension, QString(".qovnet"));
    QCOMPARE(d->EtbMarker, QString("ETB"));
    QCOMPARE(d->CurrentCombination, std::int16_t(12));
    QCOMPARE(d->CurrentThermostat, std::int16_t(-1));
    QCOMPARE(d->EventSourceKind, QString("tasten"));
    QCOMPARE(d->TcpHandle, 5);
    QCOMPARE(d->HttpResponse, QByteArray("HTTP/1.1 200 OK"));
    QCOMPARE(d->array_SwitchOutputNameEdit[3], QString("Licht"));
    QCOMPARE(d->array_RadioSenderIdSnapshot[4], QString("0123ABCD"));
    QCOMPARE(d->array_UpnpScanHost[2], QString("192.168.1.20"));
    QCOMPARE(d->array_SunriseTable(12, 31), QString("08:15"));
    QCOMPARE(d->array_WebAppElementClipboard[1].ElementText, QString("Kopie"));
}

void TestProjectReset::resetThermostatParts_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("linksReset");
    QTest::addColumn<bool>("valveReset");
    QTest::addColumn<bool>("setPointsReset");
    // Part 0 resets all three groups, and 1 to 3 reset one group each.
    QTest::newRow("0 all") << 0 << true << true << true;
    QTest::newRow("1 links and inputs") << 1 << true << false << false;
    QTest::newRow("2 valve and timing") << 2 << false << true << false;
    QTest::newRow("3 set points") << 3 << false << false << true;
    // An unknown part number is ignored without an error, both above and below the range. That
    // differs from an index out of range, which ResetThermostat refuses.
    QTest::newRow("4 nothing") << 4 << false << false << false;
    QTest::newRow("-1 nothing") << -1 << false << false << false;
}

void TestProjectReset::resetThermostatParts()
{
    QFETCH(int, part);
    QFETCH(bool, linksReset);
    QFETCH(bool, valveReset);
    QFETCH(bool, setPointsReset);
    auto d = resetModel();
    const int t = 9;
    // Every field gets a value other than its default, so each check below can tell a reset field
    // from an untouched one.
    d->array_ThermoAddress[t] = "12";
    d->array_ThermoSens1[t] = "12: Wohnen";
    d->array_ThermoFenster[t] = "48";
    d->array_ThermoHyst[t] = "1.0";
    d->array_ThermoFactor[t] = "0.5";
    d->array_ThermoSetTemp0[t] = "22.5";
    d->array_ThermoSperr[t] = "3";
    // Thermostat t owns the matrix rows 2t and 2t + 1. For t = 9 those are 18 and 19, and the loop
    // also marks 17 and 20, which belong to thermostats 8 and 10.
    for (int row : {2 * t - 1, 2 * t, 2 * t + 1, 2 * t + 2}) {
        d->array_matrix_Thermo_Switch.at(row, 1023) = 1;
        d->array_matrix_Thermo_TASwitch.at(row, 0) = 1;
    }
    ResetThermostat(*d, t, part);
    // Comparing the condition with the flag tests both directions in one line: with part 1 the
    // address must be empty, with part 2 it must still be "12".
    QCOMPARE(d->array_ThermoAddress[t].isEmpty(), linksReset);
    QCOMPARE(d->array_ThermoSens1[t].isEmpty(), linksReset);
    QCOMPARE(d->array_ThermoFenster[t] == "9999", linksReset);
    // The matrix rows belong to the links, so parts 2 and 3 have to leave them. One check takes
    // the first own row and the last target, the next the second own row and the first target.
    QCOMPARE(d->array_matrix_Thermo_Switch.at(2 * t, 1023) == 0, linksReset);
    QCOMPARE(d->array_matrix_Thermo_TASwitch.at(2 * t + 1, 0) == 0, linksReset);
    QCOMPARE(d->array_ThermoHyst[t] == "0.6", valveReset);
    QCOMPARE(d->array_ThermoFactor[t] == "1", valveReset);
    QCOMPARE(d->array_ThermoSetTemp0[t] == "21.0", setPointsReset);
    // array_ThermoSperr is reset together with the set points and not with the valve settings.
    QCOMPARE(d->array_ThermoSperr[t] == "0", setPointsReset);
    // The neighbours' rows are never touched.
    QCOMPARE(d->array_matrix_Thermo_Switch.at(2 * t - 1, 1023), std::int16_t(1));
    QCOMPARE(d->array_matrix_Thermo_Switch.at(2 * t + 2, 1023), std::int16_t(1));
}

void TestProjectReset::recordResetsClearTheirRows()
{
    auto d = resetModel();
    // Marks the last target in the last plane of a source row, the cell that a clear with too
    // small a target or plane count would miss.
    auto mark = [](ActionMatrix &m, int source) { m.at(source, m.targets() - 1, m.planes() - 1) = 5; };
    auto marked = [](ActionMatrix &m, int source) { return m.at(source, m.targets() - 1, m.planes() - 1) != 0; };
    // The three lists are not alike: cameras have no MSA matrix, logic modules have both a
    // template and an MSA matrix, and function modules have MSA but no template matrix.
    const std::vector<ActionMatrix *> camera = {&d->array_matrix_WebCam_Switch,   &d->array_matrix_WebCam_TASwitch,
                                                &d->array_matrix_WebCam_Dimmer,   &d->array_matrix_WebCam_Timer,
                                                &d->array_matrix_WebCam_Template, &d->array_matrix_WebCam_Upnp,
                                                &d->array_volume_WebCam_Upnp};
    const std::vector<ActionMatrix *> logic = {&d->array_matrix_Logic_Switch,   &d->array_matrix_Logic_TASwitch,
                                               &d->array_matrix_Logic_Dimmer,   &d->array_matrix_Logic_Timer,
                                               &d->array_matrix_Logic_Template, &d->array_matrix_Logic_Upnp,
                                               &d->array_volume_Logic_Upnp,     &d->array_matrix_Logic_MSA};
    const std::vector<ActionMatrix *> function = {&d->array_matrix_Template_Switch, &d->array_matrix_Template_TASwitch,
                                                  &d->array_matrix_Template_Dimmer, &d->array_matrix_Template_Timer,
                                                  &d->array_matrix_Template_Upnp,   &d->array_volume_Template_Upnp,
                                                  &d->array_matrix_Template_MSA};
    // A record owns a run of source rows: 8 per camera, 2 per logic module and 7 per function
    // module. Camera 2 thus starts at 2 * 8 = 16 and ends at 23. Marks go on the first and last
    // own row and on the neighbours on each side.
    for (ActionMatrix *m : camera)
        for (int s : {15, 16, 23, 24})
            mark(*m, s);
    for (ActionMatrix *m : logic)
        for (int s : {9, 10, 11, 12})
            mark(*m, s);
    for (ActionMatrix *m : function)
        for (int s : {20, 21, 27, 28})
            mark(*m, s);
    d->array_CamName[2] = "Tür";
    d->array_LogicText[5] = "Nacht";
    d->array_TemplateText[3] = "Szene";

    // The two numbers are the first and last record, both included, so equal numbers reset exactly
    // one record.
    ResetWebAppCameras(*d, 2, 2);   // sources 16 to 23
    ResetLogicModules(*d, 5, 5);    // sources 10 and 11
    ResetFunctionModules(*d, 3, 3); // sources 21 to 27
    // The outer marks must survive and the inner ones must be gone; a wrong row count per record
    // breaks one or the other.
    for (ActionMatrix *m : camera) {
        QVERIFY2(marked(*m, 15) && marked(*m, 24), m->name());
        QVERIFY2(!marked(*m, 16) && !marked(*m, 23), m->name());
    }
    for (ActionMatrix *m : logic) {
        QVERIFY2(marked(*m, 9) && marked(*m, 12), m->name());
        QVERIFY2(!marked(*m, 10) && !marked(*m, 11), m->name());
    }
    for (ActionMatrix *m : function) {
        QVERIFY2(marked(*m, 20) && marked(*m, 28), m->name());
        QVERIFY2(!marked(*m, 21) && !marked(*m, 27), m->name());
    }
    QCOMPARE(d->array_CamName[2], QString("---"));
    QVERIFY(d->array_LogicText[5].isEmpty());
    QVERIFY(d->array_TemplateText[3].isEmpty());
}

void TestProjectReset::recordResetsLeaveOthers()
{
    auto d = resetModel();
    // The weather reset leaves the weather matrices to its caller.
    d->array_matrix_Wetter_Switch.at(6, 0, 0) = 2;
    d->array_WeatherText[3] = "Sonne";
    d->array_WeatherText[4] = "Wind";
    // A caller that wants a weather function gone completely has to clear its matrix rows itself,
    // as this call resets only the entry's own fields.
    ResetWeatherEntries(*d, 3, 3);
    QVERIFY(d->array_WeatherText[3].isEmpty());
    QCOMPARE(d->array_WeatherText[4], QString("Wind"));
    QCOMPARE(d->array_matrix_Wetter_Switch.at(6, 0, 0), std::int16_t(2));

    // The dimmer parameters leave the operating mode.
    d->array_iniDim_Betriebsart[5] = 3;
    d->array_iniDim_maxWert[5] = "80";
    ResetDimmerParams(*d, 5, 5);
    QCOMPARE(d->array_iniDim_Betriebsart[5], std::int16_t(3));
    QCOMPARE(d->array_iniDim_maxWert[5], QString("100"));

    // An audio slot forgets its device; the scan results stay.
    d->array_UpnpName[4] = "Küche";
    d->array_UpnpVolumeStep[4] = "10";
    d->array_UpnpHasVolumeDown[4] = "true";
    d->array_UpnpReserve3[4] = "x";
    d->array_UpnpScanHost[4] = "10.0.0.4";
    d->array_UpnpName[5] = "Bad";
    // Takes one slot and not a range. The volume step goes back to its default "5", while the name
    // and the other attributes become empty.
    ResetUpnpDevices(*d, 4);
    QVERIFY(d->array_UpnpName[4].isEmpty());
    QCOMPARE(d->array_UpnpVolumeStep[4], QString("5"));
    QVERIFY(d->array_UpnpHasVolumeDown[4].isEmpty());
    QVERIFY(d->array_UpnpReserve3[4].isEmpty());
    QCOMPARE(d->array_UpnpScanHost[4], QString("10.0.0.4"));
    QCOMPARE(d->array_UpnpName[5], QString("Bad"));

    // One key's app record, and a record held in the clipboard.
    d->array_WebAppElement[77].ElementGuid = "GUID";
    d->array_WebAppElement[77].Visibility = "3";
    d->array_WebAppElement[78].Visibility = "3";
    ResetWebAppElement(*d, 77);
    // Element 0 has not been touched since the full reset, so it serves as the reference:
    // resetting one record must give the same result as the project reset.
    QVERIFY(d->array_WebAppElement[77] == d->array_WebAppElement[0]);
    QCOMPARE(d->array_WebAppElement[78].Visibility, QString("3"));
    // This overload takes the record itself, so it also works on records outside
    // array_WebAppElement and needs no id to check.
    WebAppElement &copy = d->array_WebAppElementClipboard[0];
    ResetWebAppElement(copy);
    QVERIFY(copy == d->array_WebAppElement[0]);
}

void TestProjectReset::recordResetsRefuseBadRanges_data()
{
    using Call = std::function<void(ProjectData &)>;
    // The resets differ in their parameters, so each row carries a ready-made call and one test
    // body can run them all. The type fetched in the test has to be the same std::function type as
    // this column.
    QTest::addColumn<Call>("call");
    // The range starts with valid entries, 30 and 31, and only its end is too high. That makes the
    // row useful for finding a reset that begins to work before it has checked both ends.
    QTest::newRow("weather 32") << Call([](ProjectData &d) { ResetWeatherEntries(d, 30, 32); });
    QTest::newRow("weather -1") << Call([](ProjectData &d) { ResetWeatherEntries(d, -1, 0); });
    QTest::newRow("thermostat 128") << Call([](ProjectData &d) { ResetThermostat(d, 128, 0); });
    QTest::newRow("camera 8") << Call([](ProjectData &d) { ResetWebAppCameras(d, 0, 8); });
    QTest::newRow("logic 32") << Call([](ProjectData &d) { ResetLogicModules(d, 31, 32); });
    QTest::newRow("dimmer 128") << Call([](ProjectData &d) { ResetDimmerParams(d, 0, 128); });
    QTest::newRow("function 64") << Call([](ProjectData &d) { ResetFunctionModules(d, 63, 64); });
    QTest::newRow("audio 32") << Call([](ProjectData &d) { ResetUpnpDevices(d, 32); });
    QTest::newRow("input id 1024") << Call([](ProjectData &d) { ResetWebAppElement(d, 1024); });
}

void TestProjectReset::recordResetsRefuseBadRanges()
{
    QFETCH(std::function<void(ProjectData &)>, call);
    auto d = std::make_unique<ProjectData>();  // never reset: every text still empty
    // Stays -1 if the call returns without throwing, so a missing refusal fails the comparison
    // below.
    int number = -1;
    try {
        call(*d);
    } catch (const QovError &e) {
        number = e.number();
    }
    QCOMPARE(number, errnum::SubscriptOutOfRange);
    // Nothing was half done before the refusal.
    QVERIFY(allEqual(d->array_WeatherActive, QString()));
    // These tables get non-empty defaults, such as "---" for the camera name. If the call for
    // cameras 0 to 8 had worked through the valid ones first, array_CamName[0] would now hold
    // "---" and not be empty. The bounds must therefore be checked before the first write.
    QVERIFY(allEqual(d->array_CamName, QString()));
    QVERIFY(allEqual(d->array_LogicActive, QString()));
    QVERIFY(allEqual(d->array_iniDim_Kurve, QString()));
    QVERIFY(allEqual(d->array_TemplateActive, QString()));
}

// Runs the tests with a QCoreApplication and no GUI. The moc output is included below because the
// Q_OBJECT class is defined in this source file, and it has to come after the class definition.
QTEST_GUILESS_MAIN(TestProjectReset)
#include "tst_projectreset.moc"
