#pragma once
// The four cameras of the older phone and tablet app as the window
// "IP-Kameras" edits them: a working copy of each row, the camera models
// with their ports, the abilities as bits of one number, the program keys
// of the camera-page key devices, and the states of the address test.
//
// The window works on the copy and writes it back only on "OK"; texts the
// installer did not touch (an ability number with bits no box shows, an
// active flag or an ability that is not a number) go back unchanged.

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::webapp {

constexpr int kLegacyCameraRows = 4;

// The abilities in the order of their boxes Check2 to Check7.
inline constexpr std::array<std::int32_t, 6> kUseCaseBits = {256, 512, 1024, 4096, 8192, 16384};
// Device type of the camera-page key device whose keys are the program keys.
constexpr std::int16_t kCameraKeyDeviceType = 93;
// Keys of such a device looked at, and how many the list holds at most.
constexpr int kCameraKeysPerDevice = 24;
constexpr int kMaxProgramKeys = 1023;

// The texts of one row, Text1 to Text12.
enum LegacyCameraText {
    Title,
    Subtitle,
    IpAddress,
    HttpPort,
    ControlPort,
    StreamPool,
    DeviceModel,
    Reserve,
    Button1Address,
    Button2Address,
    Button1Title,
    Button2Title,
    LegacyCameraTextCount
};

struct LegacyCameraRow {
    std::array<QString, LegacyCameraTextCount> texts;
    bool active = false;                 // Check1
    std::array<bool, 6> useCase = {};    // Check2..Check7, as kUseCaseBits
    // What the project held when the row was read: written back as it was
    // while the boxes still show what it showed.
    QString storedActive;
    QString storedUseCase;
};

// The rows as opening shows them. An empty button address shows "0".
std::array<LegacyCameraRow, kLegacyCameraRows> loadLegacyCameras(const ProjectData &data);
// Writes all four rows back and marks the project modified; nothing is
// tested.
void storeLegacyCameras(ProjectData &data, const std::array<LegacyCameraRow, kLegacyCameraRows> &rows);
// "Löschen": every text empty, every box clear, both program keys "-".
void clearLegacyCamera(LegacyCameraRow &row);

// The ability boxes a stored number ticks: each shown bit on its own; a
// text that is no whole number of 0 or more ticks none.
std::array<bool, 6> useCaseBoxes(const QString &stored);
// The number to store: the ticked boxes, plus every bit of the stored
// number that no box shows; the stored text itself while the boxes still
// show what it ticks.
QString useCaseText(const QString &stored, const std::array<bool, 6> &boxes);

// ---- Camera models -----------------------------------------------------------

// The entries of the model chooser, "-" first.
QList<QString> legacyCameraModelNames();
struct LegacyCameraModel {
    QString deviceModel;
    QString controlPort;
    QString streamPool;
};
// What picking entry `entry` writes into row `row`: the model key and the
// row's eight ports from 60000 + 8 × row; "-" (and anything unknown)
// empties all three.
LegacyCameraModel legacyCameraModel(int entry, int row);

// ---- Program keys --------------------------------------------------------------

struct ProgramKey {
    QString text;
    std::int32_t inputId = 0;
};
// "-" with id 0, then the labelled keys of every camera-page key device in
// the first slot of a combination in use, combination by combination: at
// most kMaxProgramKeys after "-".
QList<ProgramKey> programKeyList(const ProjectData &data);
// The entry a stored button address selects: the last key with that input
// id, else "-" (0); a text that is not a number selects "-".
int programKeyIndex(const QList<ProgramKey> &keys, const QString &storedAddress);
// The button address and title a picked entry writes: "-" gives "0" and "-".
std::pair<QString, QString> programKeyTexts(const QList<ProgramKey> &keys, int index);

// ---- Address test --------------------------------------------------------------

enum class TestState { NotTested = 0, Refused = 1, Accepted = 2 };
struct AddressTestStates {
    TestState address = TestState::NotTested;
    TestState port = TestState::NotTested;
};
// The states the result of the address check gives a row.
AddressTestStates addressTestStates(const QString &checkResult);

}  // namespace qov::webapp
