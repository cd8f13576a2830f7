#pragma once
// The project data model: every table and value of the open installation,
// under the names the whole program uses for them. There is one open project
// at a time; projectData() hands out the run's instance, and logic functions
// take a ProjectData& so tests can build their own.
//
// Tables have fixed bounds (lower bound 0 unless stated); an index outside
// them raises error 9. Texts start empty and numbers 0 until the reset
// (projectreset.h) gives every table its default.

#include "core/matrix.h"
#include "core/tables.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

namespace qov {

// A colour value: red + 256 × green + 65536 × blue, or a system colour code
// with the top bit set (resolved only for display).
using Colour = std::int32_t;

constexpr Colour rgbColour(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
// The system colour of window backgrounds (&H80000005).
constexpr Colour SystemColourWindowBackground = Colour(-2147483643);

// Counts of the index schemes.
namespace model {
constexpr int Combinations = 256;
constexpr int SlotsPerCombination = 16;
constexpr int DeviceSlots = 4096;        // 16 × combination + slot
constexpr int KeysPerSlot = 8;
constexpr int KeyEntries = 32768;        // 128 × combination + 8 × slot + key
constexpr int InputIds = 1024;           // 4 × input address + key
constexpr int KeysPerAddress = 4;
constexpr int InputAddresses = 256;
constexpr int RadioReceivers = 16;
constexpr int InModuleSets = 128;
constexpr int RegOutputs = 1024;         // 8 × module + channel
constexpr int RegModules = 128;
constexpr int RegChannelsPerModule = 8;
constexpr int DezOutputs = 512;          // 2 × input address + channel
constexpr int DezActuators = 256;
constexpr int DezChannelsPerActuator = 2;
constexpr int DimmerChannels = 128;      // 4 × module + channel
constexpr int DimmerModules = 32;
constexpr int DimmerChannelsPerModule = 4;
constexpr int ClockEntries = 256;        // row + 16 × day + 128 × bank
constexpr int ClockRows = 16;
constexpr int ClockDays = 8;
constexpr int ClockBanks = 2;
constexpr int Clocks = 4;
constexpr int SequencerRows = 12;
constexpr int LegacySequencerRows = 6;
constexpr int Timers = 64;
constexpr int TimerSteps = 5;
constexpr int TimerEvents = 320;         // 5 × timer + step
constexpr int TimerTimes = 256;          // 4 × timer + k
constexpr int WeatherFunctions = 32;
constexpr int WeatherEvents = 64;        // 2 × function + state
constexpr int Thermostats = 128;
constexpr int ThermoEvents = 256;        // 2 × thermostat + signal
constexpr int LogicModules = 32;
constexpr int LogicEvents = 64;          // 2 × module + result
constexpr int FunctionModules = 64;
constexpr int FunctionsPerModule = 7;
constexpr int TemplateEvents = 448;      // 7 × module + function
constexpr int WebAppCameras = 8;
constexpr int CameraEventsPerCamera = 8;
constexpr int CamEvents = 64;            // 8 × camera + event
constexpr int OldAppCameras = 4;
constexpr int AudioSlots = 32;
constexpr int ClockSelections = 4;       // manual clock selection S1 to S4
constexpr int SwitchPlanes = 3;
constexpr int DimmerPlanes = 4;
constexpr int MotorParameterCount = 23;
constexpr int UpnpAttributeCount = 28;
constexpr int ThermoColumnCount = 34;
}  // namespace model

// Index helpers. Each checks its arguments and raises error 9 naming the
// helper when one is outside its range.
int slotIndex(int combination, int slot);                   // 16c + s
int keyEntryIndex(int combination, int slot, int key);      // 128c + 8s + k, key 0 to 7
// Key j of a device in slot s: a device with more than two addresses
// continues into the key entries of the following slots of its combination,
// so j may run up to 127 - 8s.
int deviceKeyEntryIndex(int combination, int slot, int deviceKey);
int inputId(int address, int key);                          // 4a + k, key 0 to 3
int regOutputIndex(int module, int channel);                // 8m + c, module 0 to 127
int dezOutputIndex(int address, int channel);               // 2a + c
int dimmerChannelIndex(int module, int channel);            // 4m + c, module 0 to 31
int clockEntryIndex(int row, int day, int bank);            // row + 16 day + 128 bank
// The clock (0 to 3 for S1 to S4) an entry belongs to: 0-111 S1, 112-127
// S3, 128-239 S2, 240-255 S4.
int clockOfEntry(int entry);
int timerEventIndex(int timer, int step);                   // 5t + step
int timerTimeIndex(int timer, int k);                       // 4t + k
int camEventIndex(int camera, int event);                   // 8c + e
int weatherEventIndex(int function, int state);             // 2f + state
int logicEventIndex(int module, int result);                // 2m + r
int templateEventIndex(int module, int function);           // 7m + f
int thermoEventIndex(int thermostat, int signal);           // 2t + signal

// The app and Web-App appearance of one key (one per input id).
struct WebAppElement {
    QString Visibility;
    QString KeyScope;
    QString OwnText;
    QString ShowIcon;
    QString ShowFeedback;
    QString AskConfirmation;
    QString ShowAsScene;
    QString ElementText;
    QString IconNumber;
    QString IconName;
    QString FeedbackText;
    QString FeedbackCode;
    QString ConfirmMode;
    QString Confirm1Text;
    QString Confirm1Ok;
    QString Confirm1Cancel;
    QString Confirm2Text;
    QString Confirm2Ok;
    QString Confirm2Cancel;
    QString Invert;
    QString ElementGuid;
    QString SpareText2;

    static constexpr int FieldCount = 22;
    // Field i (0 to 21) in the order above; error 9 outside.
    QString &field(int i);
    const QString &field(int i) const;
    friend bool operator==(const WebAppElement &, const WebAppElement &) = default;
};

#define QOV_TABLE(type, count, name) FixedTable<type, count> name{#name}
#define QOV_TEXTS(count, name) QOV_TABLE(QString, count, name)
#define QOV_WORDS(count, name) QOV_TABLE(std::int16_t, count, name)
#define QOV_MATRIX(name, sources, targets, planes) ActionMatrix name{#name, sources, targets, planes}

class ProjectData {
public:
    ProjectData();
    ~ProjectData();
    ProjectData(const ProjectData &) = delete;
    ProjectData &operator=(const ProjectData &) = delete;

    // ---- Project state ----------------------------------------------------
    QString ProgramTitle;
    QString FileVersionText;
    QString EtbMarker;
    QString FileVersionNumber;
    QString ProjectPath;
    QString ProjectExtension;
    QString PreviousProjectPath;
    QString DefaultFolder;
    std::int16_t ProjectModified = 0;
    std::int16_t ProjectLoaded = 0;
    std::int16_t ProjectReadOnly = 0;
    std::int16_t SaveDoneFlag = 0;
    QString ProjectNotes;
    QString ProjectId;
    QOV_TEXTS(4, array_ProjectIdParts);
    QString ProjectFileText;
    float WindSpeedFactor = 0.0f;
    std::int16_t ShowLoadProgress = 0;
    std::int16_t EventSperr = 0;
    QMap<QString, QString> CommandLineOptions;
    std::int16_t HelpTopic = 0;
    std::int16_t PictureIndex = 0;
    std::int16_t SavedPictureIndex = 0;
    QVariant MsgBoxPrompt;
    QVariant MsgBoxButtons;
    QVariant MsgBoxTitle;
    QVariant MsgBoxHelpFile;
    QVariant MsgBoxContext;
    QVariant MsgBoxResult;

    // ---- Master connection and login ---------------------------------------
    QString MasterAddress;
    QString MasterIp;
    std::int32_t MasterPort = 0;
    QString MasterUser;
    QString MasterPassword;
    QString DigestRealm;
    QString DigestQop;
    QString DigestNonce;
    QString DigestA1;
    QString DigestA2;
    QString DigestResponseInput;
    QString DigestHa1;
    QString DigestHa2;
    QString DigestResponse;
    QString DigestCnonce;
    std::int32_t DigestRetryCount = 0;
    QString DigestEnabled;  // "yes" once an authorization header is to be sent, else "no"
    std::int16_t MasterVersionState = 0;  // 0 compatible, 1 Master newer, 2 older
    std::int32_t TcpHandle = 0;
    std::int32_t TcpStatus = 0;
    QString TcpErrorText;
    // Request and answer of the HTTP exchange are bytes, never text. The
    // request keeps its head only: an upload's body of megabytes is sent
    // from the caller's buffer rather than copied behind it.
    QByteArray HttpRequestText;
    QByteArray HttpResponse;
    QString SoapActionName;
    std::int16_t TcpAbortFlag = 0;
    QString ClockSetTime;
    QString ClockSetDate;
    QString PcIpAddress;
    QString PcSubnetMask;
    QString PcNetworkInfo;
    // The generated Master configuration or app descriptor, as bytes.
    QByteArray DescriptorXmlText;
    std::int16_t DescriptorModuleCounter = 0;
    QString DescriptorFilePath;
    QString MasterFileSavePath;
    QString DocumentationFilePath;

    // ---- Values handed between windows ---------------------------------------
    std::int16_t CurrentCombination = 0;
    std::int16_t CurrentSlot = 0;
    std::int16_t CurrentInputId = 0;
    std::int16_t CurrentClockEntry = 0;
    std::int16_t CurrentTimerEvent = 0;
    std::int16_t CurrentWeatherEvent = 0;
    std::int16_t CurrentCamEvent = 0;
    std::int16_t CurrentLogicEvent = 0;
    std::int16_t CurrentTemplateEvent = 0;
    std::int16_t CurrentThermoEvent = 0;
    QString EventSourceKind;  // "tasten", "uhr", "wetter", "webcam", "timer", "thermo", "template", "logic"
    QString ActionEditorCaption;
    std::int16_t CurrentSwitchModule = 0;
    std::int16_t CurrentDimmerModule = 0;
    std::int16_t SelectedActuatorAddress = 0;
    QString PreselectedDezAddress;
    std::int16_t CurrentThermostat = 0;
    std::int16_t ThermoOpenMode = 0;
    QString ClockTimeText;
    QString ValidationMessage;
    QString AddressDialogOldAddress;
    QString AddressDialogNewAddress;
    QString AddressDialogCount;
    std::int16_t MarkingMode = 0;
    Colour MarkingColour = 0;
    QString MarkingTag;
    std::int16_t BackrefPreselectKind = 0;
    std::int16_t BackrefPreselectItem = 0;
    QString BackrefDezPrefix;
    std::int16_t SuppressOutputNotice = 0;
    std::int16_t TestChannelFirst = 0;
    std::int16_t TestChannelLast = 0;
    // The actuator the single-actuator test windows test, handed over with
    // the channel range: its address, non-zero for a bus coupler, its
    // technology.
    std::int16_t TestAddress = 0;
    std::int16_t TestIsOutputAddress = 0;
    std::int16_t TestTechnology = 0;
    std::int16_t RadioListChanged = 0;
    QString LutOrTerms;
    QString LutAndTerms;
    QOV_TABLE(QVariant, 256, array_LutOrTerms);
    QOV_TABLE(QVariant, 256, array_LutAndTerms);

    // ---- Combinations (index c, 0 to 255) --------------------------------------
    QOV_TEXTS(model::Combinations, array_EGOGText);
    QOV_TEXTS(model::Combinations, array_ZimmerText);
    QOV_TEXTS(model::Combinations, array_Kombination);
    QOV_TEXTS(model::Combinations, array_Code);
    QOV_WORDS(model::Combinations, array_KombiNummer);
    QOV_WORDS(model::Combinations, array_KombiArt);

    // ---- Device slots (index 16c + s, 0 to 4095) ------------------------------
    QOV_WORDS(model::DeviceSlots, array_TasterTyp);
    QOV_TEXTS(model::DeviceSlots, array_TasterAdresse);
    QOV_TEXTS(model::DeviceSlots, array_AnzahlAdresse);
    QOV_WORDS(model::DeviceSlots, array_LedBlinkOnTime);
    QOV_WORDS(model::DeviceSlots, array_LedBlinkOffTime);
    QOV_WORDS(model::DeviceSlots, array_KeyGeneration);
    QOV_TEXTS(model::DeviceSlots, array_RadioSenderId);
    QOV_TEXTS(model::DeviceSlots, array_RadioSenderKey);
    QOV_TEXTS(model::DeviceSlots, array_RadioSenderExtra);
    QOV_WORDS(model::DeviceSlots, array_RadioReceiver);
    QOV_WORDS(model::DeviceSlots, array_RadioKind);
    QOV_WORDS(model::DeviceSlots, array_RadioLuxThreshold);
    QOV_WORDS(model::DeviceSlots, array_RadioParam1);
    QOV_WORDS(model::DeviceSlots, array_RadioParam2);
    // Radio snapshots taken when the key panel opens (not reset).
    QOV_TEXTS(model::DeviceSlots, array_RadioSenderIdSnapshot);
    QOV_TEXTS(model::DeviceSlots, array_RadioSenderKeySnapshot);
    QOV_TEXTS(model::DeviceSlots, array_RadioSenderExtraSnapshot);
    QOV_TEXTS(model::DeviceSlots, array_TasterAdresseSnapshot);
    QOV_WORDS(model::DeviceSlots, array_RadioReceiverSnapshot);
    QOV_WORDS(model::DeviceSlots, array_RadioKindSnapshot);
    QOV_WORDS(model::DeviceSlots, array_RadioLuxThresholdSnapshot);
    QOV_WORDS(model::DeviceSlots, array_RadioParam1Snapshot);
    QOV_WORDS(model::DeviceSlots, array_RadioParam2Snapshot);

    // ---- Key entries (index 128c + 8s + k, 0 to 32767) ------------------------
    QOV_TEXTS(model::KeyEntries, array_TasterText);
    QOV_WORDS(model::KeyEntries, array_LedFeedback);
    QOV_WORDS(model::KeyEntries, array_LedInvert);
    QOV_WORDS(model::KeyEntries, array_LedBrightOn);
    QOV_WORDS(model::KeyEntries, array_LedBrightOff);
    QOV_WORDS(model::KeyEntries, array_LedBlinkOn);
    QOV_WORDS(model::KeyEntries, array_LedBlinkOff);
    QOV_TABLE(Colour, model::KeyEntries, array_RgbOnColour);
    QOV_TABLE(Colour, model::KeyEntries, array_RgbOffColour);
    QOV_TEXTS(model::KeyEntries, array_RgbOnText);
    QOV_TEXTS(model::KeyEntries, array_RgbOffText);
    QOV_WORDS(model::KeyEntries, array_RgbOnIndex);
    QOV_WORDS(model::KeyEntries, array_RgbOffIndex);
    QOV_TABLE(Colour, 12, array_RgbPalette);

    // ---- Input ids (0 to 1023) and input addresses (0 to 255) -----------------
    QOV_TABLE(WebAppElement, model::InputIds, array_WebAppElement);
    QOV_TABLE(WebAppElement, 24, array_WebAppElementClipboard);
    QOV_WORDS(model::InputIds, array_InputLedFeedback);
    QOV_WORDS(model::InputAddresses, array_InputAddressKind);

    // ---- Radio receivers (0 to 15) ---------------------------------------------
    QOV_TABLE(std::uint8_t, model::RadioReceivers, array_RadioReceiverEnabled);
    QOV_TABLE(std::uint8_t, model::RadioReceivers, array_RadioReceiverChanged);
    QOV_TEXTS(model::RadioReceivers, array_RadioReceiverName);

    // ---- Parameter sets of the second-generation 4-input modules (0 to 127) ---
    QOV_TEXTS(model::InModuleSets, array_InModuleAddress);
    QOV_TEXTS(model::InModuleSets, array_InModuleInputMode);
    QOV_TEXTS(model::InModuleSets, array_InModuleFilter);
    QOV_TEXTS(model::InModuleSets, array_InModuleRepeat);
    QOV_TEXTS(model::InModuleSets, array_InModuleSensorType);
    QOV_TEXTS(model::InModuleSets, array_InModuleLedTest);

    // ---- Work tables of the readers of older files ------------------------------
    QOV_TABLE(std::uint8_t, 1024, array_LegacyByte1024);
    QOV_TEXTS(100, LegacyReserveLines);
    QOV_TEXTS(256, array_LegacyText256);
    QOV_TEXTS(1024, array_LegacyText1024);
    QOV_TABLE(std::uint8_t, 256, array_LegacyByte256);
    QOV_WORDS(model::TimerEvents, array_LegacyTimerWord);
    QOV_WORDS(1024, array_LegacyWord1024);
    QOV_WORDS(256, array_LegacyWord256);
    FixedGrid<std::int16_t, 8, 3> array_LegacyTable8x3{"array_LegacyTable8x3"};

    // ---- REG switch outputs (8m + c, 0 to 1023) and modules (0 to 127) -------
    QOV_TEXTS(model::RegOutputs, array_SwitchOutputName);
    QOV_TABLE(Colour, model::RegOutputs, array_SwitchOutputColour);
    QOV_TEXTS(model::RegOutputs, array_SwitchOutputTag);
    QOV_TEXTS(model::RegOutputs, array_SwitchOutputRelayEco);
    QOV_WORDS(model::RegOutputs, array_SwitchOutputRestart);
    QOV_TEXTS(model::RegOutputs, array_SwitchOutputNameEdit);
    QOV_TABLE(Colour, model::RegOutputs, array_SwitchOutputColourEdit);
    QOV_TEXTS(model::RegOutputs, array_SwitchOutputTagEdit);
    QOV_TEXTS(model::RegOutputs, array_SwitchOutputRelayEcoEdit);
    QOV_TEXTS(model::RegModules, array_SwitchModuleLocation);
    QOV_TEXTS(model::RegModules, array_SwitchModuleTechnology);

    // ---- Motor parameters of second-generation motor channels ------------------
    // REG channels 0 to 1023; the order of the 23 columns is kept by every
    // routine and by the project file (motorColumnsReg()).
    QOV_TEXTS(model::RegOutputs, array_Mot_Typ);
    QOV_TEXTS(model::RegOutputs, array_Mot_tGesamt);
    QOV_TEXTS(model::RegOutputs, array_Mot_tLamverstell);
    QOV_TEXTS(model::RegOutputs, array_Mot_nWippen);
    QOV_TEXTS(model::RegOutputs, array_Mot_tWippenAuf);
    QOV_TEXTS(model::RegOutputs, array_Mot_tWippenAb);
    QOV_TEXTS(model::RegOutputs, array_Mot_tWippenPause);
    QOV_TEXTS(model::RegOutputs, array_Mot_tUmkehrPause);
    QOV_TEXTS(model::RegOutputs, array_Mot_tReaktionAuf);
    QOV_TEXTS(model::RegOutputs, array_Mot_tReaktionAb);
    QOV_TEXTS(model::RegOutputs, array_Mot_tTuchstraffung);
    QOV_TEXTS(model::RegOutputs, array_Mot_tSoftEndAuf);
    QOV_TEXTS(model::RegOutputs, array_Mot_tSoftEndAb);
    QOV_TEXTS(model::RegOutputs, array_Mot_virtSoftOben);
    QOV_TEXTS(model::RegOutputs, array_Mot_virtSoftUnten);
    QOV_TEXTS(model::RegOutputs, array_Mot_virtReinigungssperre);
    QOV_TEXTS(model::RegOutputs, array_Mot_virtAussperrsperre);
    QOV_TEXTS(model::RegOutputs, array_Mot_virtWettersperre);
    QOV_TEXTS(model::RegOutputs, array_Mot_Tastenfunktion);
    QOV_TEXTS(model::RegOutputs, array_Mot_ReinigungOption);
    QOV_TEXTS(model::RegOutputs, array_Mot_WetterOption);
    QOV_TEXTS(model::RegOutputs, array_Mot_Reserve3);
    QOV_TEXTS(model::RegOutputs, array_Mot_Reserve4);
    // DEZ channels 0 to 511, same columns.
    QOV_TEXTS(model::DezOutputs, array_MotDez_Typ);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tGesamt);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tLamverstell);
    QOV_TEXTS(model::DezOutputs, array_MotDez_nWippen);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tWippenAuf);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tWippenAb);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tWippenPause);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tUmkehrPause);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tReaktionAuf);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tReaktionAb);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tTuchstraffung);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tSoftEndAuf);
    QOV_TEXTS(model::DezOutputs, array_MotDez_tSoftEndAb);
    QOV_TEXTS(model::DezOutputs, array_MotDez_virtSoftOben);
    QOV_TEXTS(model::DezOutputs, array_MotDez_virtSoftUnten);
    QOV_TEXTS(model::DezOutputs, array_MotDez_virtReinigungssperre);
    QOV_TEXTS(model::DezOutputs, array_MotDez_virtAussperrsperre);
    QOV_TEXTS(model::DezOutputs, array_MotDez_virtWettersperre);
    QOV_TEXTS(model::DezOutputs, array_MotDez_Tastenfunktion);
    QOV_TEXTS(model::DezOutputs, array_MotDez_ReinigungOption);
    QOV_TEXTS(model::DezOutputs, array_MotDez_WetterOption);
    QOV_TEXTS(model::DezOutputs, array_MotDez_Reserve3);
    QOV_TEXTS(model::DezOutputs, array_MotDez_Reserve4);

    using MotorColumnsReg = std::array<FixedTable<QString, model::RegOutputs> *, model::MotorParameterCount>;
    using MotorColumnsDez = std::array<FixedTable<QString, model::DezOutputs> *, model::MotorParameterCount>;
    using ConstMotorColumnsReg = std::array<const FixedTable<QString, model::RegOutputs> *, model::MotorParameterCount>;
    using ConstMotorColumnsDez = std::array<const FixedTable<QString, model::DezOutputs> *, model::MotorParameterCount>;
    // The 23 motor columns in their fixed order (Typ first, Reserve4 last).
    MotorColumnsReg motorColumnsReg();
    MotorColumnsDez motorColumnsDez();
    ConstMotorColumnsReg motorColumnsReg() const;
    ConstMotorColumnsDez motorColumnsDez() const;

    // Global blind timings of first-generation motor modules.
    std::int32_t BlindRunTime = 0;
    std::int16_t BlindTipUpTime = 0;
    std::int16_t BlindTipDownTime = 0;
    std::int16_t BlindTipPause = 0;
    std::int16_t BlindTipCount = 0;

    // ---- DEZ actuators (outputs 2a + c, 0 to 511; actuators 0 to 255) --------
    QOV_TEXTS(model::DezOutputs, array_DezOutputName);
    QOV_TABLE(Colour, model::DezOutputs, array_DezOutputColour);
    QOV_TEXTS(model::DezOutputs, array_DezOutputTag);
    QOV_TEXTS(model::DezOutputs, array_DezOutputRelayEco);
    QOV_WORDS(model::DezOutputs, array_DezOutputRestart);
    QOV_TEXTS(model::DezActuators, array_DezModuleLocation);
    QOV_TEXTS(model::DezActuators, array_DezModuleTechnology);
    QOV_TEXTS(model::DezOutputs, array_DezOutputNameEdit);
    QOV_TABLE(Colour, model::DezOutputs, array_DezOutputColourEdit);
    QOV_TEXTS(model::DezOutputs, array_DezOutputTagEdit);
    QOV_TEXTS(model::DezOutputs, array_DezOutputRelayEcoEdit);

    // ---- Dimmers (channels 4m + c, 0 to 127; modules 0 to 31) -----------------
    QOV_TEXTS(model::DimmerChannels, array_DimmerOutputName);
    QOV_TABLE(Colour, model::DimmerChannels, array_DimmerOutputColour);
    QOV_TEXTS(model::DimmerChannels, array_DimmerOutputTag);
    QOV_WORDS(model::DimmerChannels, array_DimmerRestartLevel);
    QOV_WORDS(model::DimmerChannels, array_iniDim_Betriebsart);
    QOV_TEXTS(model::DimmerChannels, array_iniDim_Kurve);
    QOV_TEXTS(model::DimmerChannels, array_iniDim_minWert);
    QOV_TEXTS(model::DimmerChannels, array_iniDim_maxWert);
    QOV_TEXTS(model::DimmerChannels, array_iniDim_dimSpeed);
    QOV_TEXTS(model::DimmerModules, array_DimmerModuleLocation);
    QOV_TEXTS(model::DimmerModules, array_DimmerModuleTechnology);
    QOV_TEXTS(model::DimmerChannels, array_DimmerOutputNameEdit);
    QOV_TABLE(Colour, model::DimmerChannels, array_DimmerOutputColourEdit);
    QOV_TEXTS(model::DimmerChannels, array_DimmerOutputTagEdit);

    // ---- Clocks (entries row + 16 day + 128 bank, 0 to 255; clocks 0 to 3) ----
    QOV_TEXTS(model::ClockEntries, array_ClockEntryText);
    QOV_TEXTS(model::ClockEntries, array_ClockEntryTime);
    QOV_TEXTS(model::ClockEntries, array_ClockEntryEnabled);
    QOV_WORDS(model::ClockEntries, array_ClockEntryAstroMode);
    QOV_WORDS(model::ClockEntries, array_ClockEntryOffsetKind);
    QOV_TEXTS(model::ClockEntries, array_ClockEntryOffset);
    QOV_TEXTS(model::ClockEntries, array_ClockEntryEarliest);
    QOV_TEXTS(model::ClockEntries, array_ClockEntryLatest);
    QOV_TEXTS(model::ClockEntries, array_ClockEntryRandomEarlier);
    QOV_TEXTS(model::ClockEntries, array_ClockEntryRandomLater);
    QOV_WORDS(model::ClockEntries, array_ClockEntryEarlyAction);
    QOV_WORDS(model::ClockEntries, array_ClockEntryLateAction);
    QOV_TEXTS(model::Clocks, array_ClockName);
    QOV_TEXTS(15, array_ReserveText);

    // Manual clock selection and clock synchronisation.
    std::int32_t MsaReserved = 0;
    std::int32_t MsaKeyModule1 = 0;
    std::int32_t MsaKeyModule2 = 0;
    std::int32_t MsaFeedbackModule = 0;
    std::int16_t ClockSyncMode = 0;

    // Clock sequencer.
    QOV_TEXTS(model::SequencerRows, array_SequencerDate);
    QOV_WORDS(model::SequencerRows, array_SequencerEveryYear);
    FixedGrid<std::int16_t, model::SequencerRows, model::Clocks> array_SequencerRowState{"array_SequencerRowState"};
    QOV_WORDS(model::Clocks, array_SequencerMode);
    QOV_WORDS(model::Clocks, array_SequencerAtMidnight);
    QOV_WORDS(model::Clocks, array_SequencerAtRestart);
    QOV_WORDS(model::Clocks, array_SequencerCatchUpSwitch);
    QOV_WORDS(model::Clocks, array_SequencerCatchUpDimmer);
    QOV_WORDS(model::Clocks, array_SequencerCatchUpTimer);

    // Older sequencer format.
    QOV_WORDS(model::LegacySequencerRows, array_LegacySequencerRowKind);
    QOV_WORDS(model::LegacySequencerRows, array_LegacySequencerRowFlagA);
    QOV_WORDS(model::LegacySequencerRows, array_LegacySequencerRowFlagB);
    std::int16_t LegacySequencerMode = 0;
    std::int16_t LegacySequencerAtMidnight = 0;
    std::int16_t LegacySequencerAtRestart = 0;
    std::int16_t LegacyCatchUpSwitch = 0;
    std::int16_t LegacyCatchUpDimmer = 0;
    std::int16_t LegacyCatchUpTimer = 0;

    // Year tables of the astro calculator: month 1 to 12 by day 1 to 31.
    FixedGrid<QString, 12, 31, 1, 1> array_SunriseTable{"array_SunriseTable"};
    FixedGrid<QString, 12, 31, 1, 1> array_SunsetTable{"array_SunsetTable"};

    // ---- Timers (0 to 63; times 4t + k) -------------------------------------
    QOV_TEXTS(model::Timers, array_TimerText);
    QOV_TEXTS(model::TimerTimes, array_TimerTimes);

    // ---- Weather functions (0 to 31) ------------------------------------------
    QOV_TEXTS(model::WeatherFunctions, array_WeatherActive);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherText);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherUpperSunEast);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherUpperSunSouth);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherUpperSunWest);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherUpperDaylight);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherUpperOutdoorTemp);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherUpperIndoorTemp);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherUpperWind);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherLowerSunEast);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherLowerSunSouth);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherLowerSunWest);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherLowerDaylight);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherLowerOutdoorTemp);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherLowerIndoorTemp);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherLowerWind);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestSunEast);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestSunSouth);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestSunWest);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestDaylight);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestOutdoorTemp);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestIndoorTemp);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestWind);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestWindDirection);
    QOV_WORDS(model::WeatherFunctions, array_WeatherTestPrecipitation);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherWindDirectionText);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherPrecipitationText);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherSpareText);
    QOV_WORDS(model::WeatherFunctions, array_WeatherSpareWord);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherWaitFulfilled);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherWaitNotFulfilled);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherRepeatFulfilled);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherRepeatNotFulfilled);
    QOV_WORDS(model::WeatherFunctions, array_WeatherLink);
    QOV_WORDS(model::WeatherFunctions, array_WeatherOnDataError);
    QOV_WORDS(model::WeatherFunctions, array_WeatherStartMode);
    QOV_TEXTS(model::WeatherFunctions, array_WeatherIndoorSensor);
    QOV_WORDS(model::WeatherFunctions, array_WeatherEnableOutputA);
    QOV_WORDS(model::WeatherFunctions, array_WeatherEnableOutputB);
    QOV_WORDS(model::WeatherFunctions, array_WeatherEnableLink);
    std::int16_t WeatherStationType = 0;  // 0 P03/3 at the Master, 1 at a bus coupler, 2 none, 3 WSC11

    // ---- Thermostats (0 to 127), 34 text columns -------------------------------
    QOV_TEXTS(model::Thermostats, array_ThermoAddress);
    QOV_TEXTS(model::Thermostats, array_ThermoUsed);
    QOV_TEXTS(model::Thermostats, array_ThermoTitle);
    QOV_TEXTS(model::Thermostats, array_ThermoShowWebApp);
    QOV_TEXTS(model::Thermostats, array_ThermoSens1);
    QOV_TEXTS(model::Thermostats, array_ThermoSens2);
    QOV_TEXTS(model::Thermostats, array_ThermoFactor);
    QOV_TEXTS(model::Thermostats, array_ThermoSelfHeatingCompensation);
    QOV_TEXTS(model::Thermostats, array_ThermoHeizKuehl);
    QOV_TEXTS(model::Thermostats, array_ThermoAbsenkNacht);
    QOV_TEXTS(model::Thermostats, array_ThermoAbsenkAbwes);
    QOV_TEXTS(model::Thermostats, array_ThermoKomfortHeiz);
    QOV_TEXTS(model::Thermostats, array_ThermoBoost);
    QOV_TEXTS(model::Thermostats, array_ThermoFenster);
    QOV_TEXTS(model::Thermostats, array_ThermoVentiltest);
    QOV_TEXTS(model::Thermostats, array_ThermoHyst);
    QOV_TEXTS(model::Thermostats, array_ThermoTyp);
    QOV_TEXTS(model::Thermostats, array_ThermoFailState);
    QOV_TEXTS(model::Thermostats, array_ThermoPeriodicOpen);
    QOV_TEXTS(model::Thermostats, array_ThermoAbwesTimeout);
    QOV_TEXTS(model::Thermostats, array_ThermoAufheizTimeout);
    QOV_TEXTS(model::Thermostats, array_ThermoAlarmUnten);
    QOV_TEXTS(model::Thermostats, array_ThermoAlarmOben);
    QOV_TEXTS(model::Thermostats, array_ThermoSperr);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp0);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp1);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp2);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp3);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp4);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp5);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp6);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp7);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp8);
    QOV_TEXTS(model::Thermostats, array_ThermoSetTemp9);

    using ThermoColumns = std::array<FixedTable<QString, model::Thermostats> *, model::ThermoColumnCount>;
    using ConstThermoColumns = std::array<const FixedTable<QString, model::Thermostats> *, model::ThermoColumnCount>;
    // The 34 columns in the order above (address first, set temperature 9 last).
    ThermoColumns thermoColumns();
    ConstThermoColumns thermoColumns() const;
    // The seven input columns, heating/cooling switch-over to valve test.
    std::array<FixedTable<QString, model::Thermostats> *, 7> thermoInputColumns();
    std::array<const FixedTable<QString, model::Thermostats> *, 7> thermoInputColumns() const;
    // The ten set temperatures, 0 to 9.
    std::array<FixedTable<QString, model::Thermostats> *, 10> thermoSetTempColumns();
    std::array<const FixedTable<QString, model::Thermostats> *, 10> thermoSetTempColumns() const;

    // ---- Logic modules (0 to 31) -------------------------------------------------
    QOV_TEXTS(model::LogicModules, array_LogicActive);
    QOV_TEXTS(model::LogicModules, array_LogicText);
    QOV_TEXTS(model::LogicModules, array_LogicInputCount);
    QOV_TEXTS(model::LogicModules, array_LogicInput0);
    QOV_TEXTS(model::LogicModules, array_LogicInput1);
    QOV_TEXTS(model::LogicModules, array_LogicInput2);
    QOV_TEXTS(model::LogicModules, array_LogicTruthTable);
    QOV_TEXTS(model::LogicModules, array_LogicRiseDelay);
    QOV_TEXTS(model::LogicModules, array_LogicFallDelay);
    QOV_TEXTS(model::LogicModules, array_LogicRepeat1);
    QOV_TEXTS(model::LogicModules, array_LogicRepeat0);

    // ---- Function modules (0 to 63) ------------------------------------------------
    QOV_TEXTS(model::FunctionModules, array_TemplateActive);
    QOV_TEXTS(model::FunctionModules, array_TemplateText);
    QOV_TEXTS(model::FunctionModules, array_TemplateSelect0);
    QOV_TEXTS(model::FunctionModules, array_TemplateSelect1);
    QOV_TEXTS(model::FunctionModules, array_TemplateEnable0);
    QOV_TEXTS(model::FunctionModules, array_TemplateEnable1);
    QOV_TEXTS(model::FunctionModules, array_TemplateEnableMode);
    QOV_TEXTS(model::FunctionModules, array_TemplateType);
    QOV_TEXTS(model::FunctionModules, array_TemplateLongPressTime);
    QOV_TEXTS(model::FunctionModules, array_TemplateSpare1);
    QOV_TEXTS(model::FunctionModules, array_TemplateSpare2);
    QOV_TEXTS(model::FunctionModules, array_TemplateSpare3);

    // ---- Web-App settings --------------------------------------------------------
    QString WebAppTitle;
    QString WebAppSpare1;
    QString WebAppSpare2;
    QString WebAppSpare3;
    QString WebAppSpare4;
    QString WebAppSpare5;
    QString WebAppSpare6;
    QString WebAppSpare7;
    QString WebAppSpare8;
    QString WebAppSpare9;
    // WebAppSpare1 to WebAppSpare9 by number (1 to 9; error 9 outside).
    QString &webAppSpare(int n);

    // ---- Web-App cameras (0 to 7) ------------------------------------------------
    QOV_TEXTS(model::WebAppCameras, array_CamActive);
    QOV_TEXTS(model::WebAppCameras, array_CamName);
    QOV_TEXTS(model::WebAppCameras, array_CamType);
    QOV_TEXTS(model::WebAppCameras, array_CamIpAddress);
    QOV_TEXTS(model::WebAppCameras, array_CamPort);
    QOV_TEXTS(model::WebAppCameras, array_CamUser);
    QOV_TEXTS(model::WebAppCameras, array_CamPassword);
    QOV_TEXTS(model::WebAppCameras, array_CamLifetime);

    // ---- Cameras of the old app (0 to 3) --------------------------------------------
    QOV_TEXTS(model::OldAppCameras, array_OldCamTitle);
    QOV_TEXTS(model::OldAppCameras, array_OldCamSubtitle);
    QOV_TEXTS(model::OldAppCameras, array_OldCamIpAddress);
    QOV_TEXTS(model::OldAppCameras, array_OldCamHttpPort);
    QOV_TEXTS(model::OldAppCameras, array_OldCamControlPort);
    QOV_TEXTS(model::OldAppCameras, array_OldCamStreamPool);
    QOV_TEXTS(model::OldAppCameras, array_OldCamDeviceModel);
    QOV_TEXTS(model::OldAppCameras, array_OldCamReserve);
    QOV_TEXTS(model::OldAppCameras, array_OldCamActive);
    QOV_TEXTS(model::OldAppCameras, array_OldCamUseCase);
    QOV_TEXTS(model::OldAppCameras, array_OldCamButton1Address);
    QOV_TEXTS(model::OldAppCameras, array_OldCamButton2Address);
    QOV_TEXTS(model::OldAppCameras, array_OldCamButton1Title);
    QOV_TEXTS(model::OldAppCameras, array_OldCamButton2Title);

    // ---- Audio devices: scan results (0 to 31; not reset, not saved) --------------
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHost);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanUrn);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanUuid);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanFriendlyName);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanManufacturer);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanManufacturerURL);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanModelName);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanModelNumber);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanModelDescription);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanModelURL);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanSerialNumber);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanLocationName);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanIconURL);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanUsableServices);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasFavorite);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasFavoriteNext);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasFavoritePrevious);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasPause);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasPlay);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasPlayToggle);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasStop);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasTrackNext);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasTrackPrevious);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasMute);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasMuteToggle);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasVolume);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasVolumeDown);
    QOV_TEXTS(model::AudioSlots, array_UpnpScanHasVolumeUp);

    // ---- Audio devices: slots of the project (0 to 31) ------------------------------
    QOV_TEXTS(model::AudioSlots, array_UpnpName);
    QOV_TEXTS(model::AudioSlots, array_UpnpVolumeStep);
    QOV_TEXTS(model::AudioSlots, array_UpnpHost);
    QOV_TEXTS(model::AudioSlots, array_UpnpUrn);
    QOV_TEXTS(model::AudioSlots, array_UpnpUuid);
    QOV_TEXTS(model::AudioSlots, array_UpnpFriendlyName);
    QOV_TEXTS(model::AudioSlots, array_UpnpManufacturer);
    QOV_TEXTS(model::AudioSlots, array_UpnpManufacturerURL);
    QOV_TEXTS(model::AudioSlots, array_UpnpModelName);
    QOV_TEXTS(model::AudioSlots, array_UpnpModelNumber);
    QOV_TEXTS(model::AudioSlots, array_UpnpModelDescription);
    QOV_TEXTS(model::AudioSlots, array_UpnpModelURL);
    QOV_TEXTS(model::AudioSlots, array_UpnpSerialNumber);
    QOV_TEXTS(model::AudioSlots, array_UpnpLocationName);
    QOV_TEXTS(model::AudioSlots, array_UpnpIconURL);
    QOV_TEXTS(model::AudioSlots, array_UpnpUsableServices);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasFavorite);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasFavoriteNext);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasFavoritePrevious);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasPause);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasPlay);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasPlayToggle);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasStop);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasTrackNext);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasTrackPrevious);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasMute);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasMuteToggle);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasVolume);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasVolumeUp);
    QOV_TEXTS(model::AudioSlots, array_UpnpHasVolumeDown);
    QOV_TEXTS(model::AudioSlots, array_UpnpReserve1);
    QOV_TEXTS(model::AudioSlots, array_UpnpReserve2);
    QOV_TEXTS(model::AudioSlots, array_UpnpReserve3);
    QOV_TEXTS(model::AudioSlots, array_UpnpReserve4);
    QOV_TEXTS(model::AudioSlots, array_UpnpReserve5);

    using AudioColumns = std::array<FixedTable<QString, model::AudioSlots> *, model::UpnpAttributeCount>;
    using ConstAudioColumns = std::array<const FixedTable<QString, model::AudioSlots> *, model::UpnpAttributeCount>;
    // The 28 device attributes of a slot, array_UpnpHost to
    // array_UpnpHasVolumeDown, in the order above.
    AudioColumns upnpSlotAttributeColumns();
    ConstAudioColumns upnpSlotAttributeColumns() const;
    // The 28 scan columns, array_UpnpScanHost to array_UpnpScanHasVolumeUp,
    // in the order above.
    AudioColumns upnpScanColumns();
    ConstAudioColumns upnpScanColumns() const;

    // ---- Constant tables (filled by the reset, never saved) --------------------------
    QOV_TEXTS(50, array_ModuleTechnologyNames);
    QOV_TEXTS(12, array_BlindDriveTypeNames);
    QOV_TEXTS(17, array_TemplateTriggerModeNames);
    QOV_TEXTS(10, array_KeyGenerationNames);

    // ---- Action matrices (source, target, plane) -------------------------------------
    // Tasten: a key, input id 0 to 1023.
    QOV_MATRIX(array_matrix_Tasten_Switch, model::InputIds, model::RegOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Tasten_TASwitch, model::InputIds, model::DezOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Tasten_Dimmer, model::InputIds, model::DimmerChannels, model::DimmerPlanes);
    QOV_MATRIX(array_matrix_Tasten_Timer, model::InputIds, model::Timers, 1);
    QOV_MATRIX(array_matrix_Tasten_Template, model::InputIds, model::FunctionModules, 1);
    QOV_MATRIX(array_matrix_Tasten_Upnp, model::InputIds, model::AudioSlots, 1);
    QOV_MATRIX(array_volume_Tasten_Upnp, model::InputIds, model::AudioSlots, 1);
    QOV_MATRIX(array_matrix_Tasten_MSA, model::InputIds, model::ClockSelections, 1);
    // Timer: a timer event, 5 × timer + step, 0 to 319.
    QOV_MATRIX(array_matrix_Timer_Switch, model::TimerEvents, model::RegOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Timer_TASwitch, model::TimerEvents, model::DezOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Timer_Dimmer, model::TimerEvents, model::DimmerChannels, model::DimmerPlanes);
    QOV_MATRIX(array_matrix_Timer_Template, model::TimerEvents, model::FunctionModules, 1);
    QOV_MATRIX(array_matrix_Timer_Upnp, model::TimerEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_volume_Timer_Upnp, model::TimerEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_matrix_Timer_MSA, model::TimerEvents, model::ClockSelections, 1);
    // Schaltuhren: a clock entry, 0 to 255.
    QOV_MATRIX(array_matrix_Schaltuhren_Switch, model::ClockEntries, model::RegOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Schaltuhren_TASwitch, model::ClockEntries, model::DezOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Schaltuhren_Dimmer, model::ClockEntries, model::DimmerChannels, model::DimmerPlanes);
    QOV_MATRIX(array_matrix_Schaltuhren_Timer, model::ClockEntries, model::Timers, 1);
    QOV_MATRIX(array_matrix_Schaltuhren_Template, model::ClockEntries, model::FunctionModules, 1);
    QOV_MATRIX(array_matrix_Schaltuhren_Upnp, model::ClockEntries, model::AudioSlots, 1);
    QOV_MATRIX(array_volume_Schaltuhren_Upnp, model::ClockEntries, model::AudioSlots, 1);
    // WebCam: a Web-App camera event, 8 × camera + event, 0 to 63.
    QOV_MATRIX(array_matrix_WebCam_Switch, model::CamEvents, model::RegOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_WebCam_TASwitch, model::CamEvents, model::DezOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_WebCam_Dimmer, model::CamEvents, model::DimmerChannels, model::DimmerPlanes);
    QOV_MATRIX(array_matrix_WebCam_Timer, model::CamEvents, model::Timers, 1);
    QOV_MATRIX(array_matrix_WebCam_Template, model::CamEvents, model::FunctionModules, 1);
    QOV_MATRIX(array_matrix_WebCam_Upnp, model::CamEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_volume_WebCam_Upnp, model::CamEvents, model::AudioSlots, 1);
    // Wetter: a weather function state, 2 × function + state, 0 to 63. The
    // clock-selection matrix declares rows 0 to 1023; only 0 to 63 are used.
    QOV_MATRIX(array_matrix_Wetter_Switch, model::WeatherEvents, model::RegOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Wetter_TASwitch, model::WeatherEvents, model::DezOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Wetter_Dimmer, model::WeatherEvents, model::DimmerChannels, model::DimmerPlanes);
    QOV_MATRIX(array_matrix_Wetter_Timer, model::WeatherEvents, model::Timers, 1);
    QOV_MATRIX(array_matrix_Wetter_Template, model::WeatherEvents, model::FunctionModules, 1);
    QOV_MATRIX(array_matrix_Wetter_Upnp, model::WeatherEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_volume_Wetter_Upnp, model::WeatherEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_matrix_Wetter_MSA, 1024, model::ClockSelections, 1);
    // Logic: a logic result, 2 × module + result, 0 to 63. The
    // clock-selection matrix declares rows 0 to 319; only 0 to 63 are used.
    QOV_MATRIX(array_matrix_Logic_Switch, model::LogicEvents, model::RegOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Logic_TASwitch, model::LogicEvents, model::DezOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Logic_Dimmer, model::LogicEvents, model::DimmerChannels, model::DimmerPlanes);
    QOV_MATRIX(array_matrix_Logic_Timer, model::LogicEvents, model::Timers, 1);
    QOV_MATRIX(array_matrix_Logic_Template, model::LogicEvents, model::FunctionModules, 1);
    QOV_MATRIX(array_matrix_Logic_Upnp, model::LogicEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_volume_Logic_Upnp, model::LogicEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_matrix_Logic_MSA, 320, model::ClockSelections, 1);
    // Template: a function-module function, 7 × module + function, 0 to 447.
    QOV_MATRIX(array_matrix_Template_Switch, model::TemplateEvents, model::RegOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Template_TASwitch, model::TemplateEvents, model::DezOutputs, model::SwitchPlanes);
    QOV_MATRIX(array_matrix_Template_Dimmer, model::TemplateEvents, model::DimmerChannels, model::DimmerPlanes);
    QOV_MATRIX(array_matrix_Template_Timer, model::TemplateEvents, model::Timers, 1);
    QOV_MATRIX(array_matrix_Template_Upnp, model::TemplateEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_volume_Template_Upnp, model::TemplateEvents, model::AudioSlots, 1);
    QOV_MATRIX(array_matrix_Template_MSA, model::TemplateEvents, model::ClockSelections, 1);
    // Thermostat signals, 2 × thermostat + signal (0 valve, 1 alarm), 0 to 255.
    QOV_MATRIX(array_matrix_Thermo_Switch, model::ThermoEvents, model::RegOutputs, 1);
    QOV_MATRIX(array_matrix_Thermo_TASwitch, model::ThermoEvents, model::DezOutputs, 1);

    // The 52 action matrices and the two thermostat matrices, in the order
    // above (for code that visits every matrix, such as a full clear).
    std::array<ActionMatrix *, 54> allMatrices();
    std::array<const ActionMatrix *, 54> allMatrices() const;
    // The action matrix of a source word ("Tasten", "Timer", "Schaltuhren",
    // "WebCam", "Wetter", "Logic", "Template", "Thermo") and a target word
    // ("Switch", "TASwitch", "Dimmer", "Timer", "Template", "Upnp",
    // "volume", "MSA"); nullptr for a pair without a matrix.
    ActionMatrix *matrix(QStringView sourceWord, QStringView targetWord);
    const ActionMatrix *matrix(QStringView sourceWord, QStringView targetWord) const;
};

#undef QOV_TABLE
#undef QOV_TEXTS
#undef QOV_WORDS
#undef QOV_MATRIX

// The one model of the run, created on first use (empty until the reset).
ProjectData &projectData();

}  // namespace qov
