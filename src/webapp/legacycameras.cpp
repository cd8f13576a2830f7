/*
 * Carries the old camera settings between the project data and editable rows, and holds the
 * lookups for camera models, program keys and address test results. Loading keeps the stored
 * active and use-case texts beside the decoded ticks, so that storing can give back the old text
 * where a tick did not change. The list from programKeyList is the shared input of programKeyIndex
 * and programKeyTexts, which translate between a stored address and a list position.
 */
#include "webapp/legacycameras.h"

#include "core/numbers.h"
#include "core/projectdata.h"
#include "master/addresscheck.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace qov::webapp {

namespace {

// The fields of a row in the order of the window's texts.
using TextTable = FixedTable<QString, model::OldAppCameras> ProjectData::*;
// Loading and storing both walk this list, so its order has to match the LegacyCameraText
// positions such as Button1Address; a swapped pair would still survive loading and storing but sit
// under the wrong name.
constexpr std::array<TextTable, LegacyCameraTextCount> kTextTables = {
    &ProjectData::array_OldCamTitle,          &ProjectData::array_OldCamSubtitle,
    &ProjectData::array_OldCamIpAddress,      &ProjectData::array_OldCamHttpPort,
    &ProjectData::array_OldCamControlPort,    &ProjectData::array_OldCamStreamPool,
    &ProjectData::array_OldCamDeviceModel,    &ProjectData::array_OldCamReserve,
    &ProjectData::array_OldCamButton1Address, &ProjectData::array_OldCamButton2Address,
    &ProjectData::array_OldCamButton1Title,   &ProjectData::array_OldCamButton2Title,
};

// The bits that useCaseText clears before it sets the ticked ones, 30464 in sum. A bit outside the
// mask, such as 2048, is not cleared by an edit.
constexpr std::int64_t kShownBits = 256 + 512 + 1024 + 4096 + 8192 + 16384;

struct ModelEntry {
    const char *name;
    const char *key;
};
// The position is the entry number that legacyCameraModel takes, and legacyCameraModelNames keeps
// the same order.
constexpr ModelEntry kModels[] = {
    {"-", nullptr},
    {"Axis", "axis.m1054.w"},
    {"Mobotix", "mobotix.t24"},
    {"Panasonic", "panasonic.bb.hcm5xx"},
};

// A stored whole number of 0 or more; anything else is no number here.
std::optional<std::int64_t> wholeNumber(const QString &text)
{
    const std::optional<double> value = parseNumber(text);
    // The bounds keep the value within 32 bits, so the cast is exact. 12.5 fails the floor test,
    // as does a NaN, which passes the two comparisons.
    if (!value || *value < 0 || *value > double(std::numeric_limits<std::int32_t>::max()) ||
        std::floor(*value) != *value)
        return std::nullopt;
    return std::int64_t(*value);
}

}  // namespace

std::array<bool, 6> useCaseBoxes(const QString &stored)
{
    std::array<bool, 6> boxes = {};
    if (const auto number = wholeNumber(stored)) {
        for (std::size_t k = 0; k < kUseCaseBits.size(); ++k)
            boxes[k] = (*number & kUseCaseBits[k]) != 0;
    }
    return boxes;
}

QString useCaseText(const QString &stored, const std::array<bool, 6> &boxes)
{
    // Unchanged ticks return the stored text itself, so an empty or unreadable text is not
    // rewritten as 0 merely by loading and storing.
    if (boxes == useCaseBoxes(stored))
        return stored;
    std::int64_t number = wholeNumber(stored).value_or(0) & ~kShownBits;
    for (std::size_t k = 0; k < kUseCaseBits.size(); ++k) {
        if (boxes[k])
            number |= kUseCaseBits[k];
    }
    return QString::number(number);
}

std::array<LegacyCameraRow, kLegacyCameraRows> loadLegacyCameras(const ProjectData &data)
{
    std::array<LegacyCameraRow, kLegacyCameraRows> rows;
    for (int r = 0; r < kLegacyCameraRows; ++r) {
        LegacyCameraRow &row = rows[std::size_t(r)];
        for (std::size_t t = 0; t < kTextTables.size(); ++t)
            row.texts[t] = (data.*kTextTables[t])[r];
        for (const LegacyCameraText t : {Button1Address, Button2Address}) {
            if (row.texts[t].isEmpty())
                row.texts[t] = QStringLiteral("0");
        }
        row.storedActive = data.array_OldCamActive[r];
        row.active = row.storedActive == QLatin1String("1");
        row.storedUseCase = data.array_OldCamUseCase[r];
        row.useCase = useCaseBoxes(row.storedUseCase);
    }
    return rows;
}

void storeLegacyCameras(ProjectData &data, const std::array<LegacyCameraRow, kLegacyCameraRows> &rows)
{
    for (int r = 0; r < kLegacyCameraRows; ++r) {
        const LegacyCameraRow &row = rows[std::size_t(r)];
        for (std::size_t t = 0; t < kTextTables.size(); ++t)
            (data.*kTextTables[t])[r] = row.texts[t];
        const bool storedTicked = row.storedActive == QLatin1String("1");
        // The text is replaced only when the tick changed: an unticked row stored as an empty text
        // stays empty, and ticking it writes 1.
        data.array_OldCamActive[r] =
            row.active == storedTicked ? row.storedActive : QString(row.active ? QStringLiteral("1") : QStringLiteral("0"));
        data.array_OldCamUseCase[r] = useCaseText(row.storedUseCase, row.useCase);
    }
    data.ProjectModified = 1;
}

void clearLegacyCamera(LegacyCameraRow &row)
{
    for (QString &text : row.texts)
        text.clear();
    row.active = false;
    row.useCase = {};
    // Deleting the camera also drops what the project held for it.
    row.storedActive = QStringLiteral("0");
    // With 0 as the stored text and no ticks, useCaseText returns 0, so bits outside kShownBits go
    // as well.
    row.storedUseCase = QStringLiteral("0");
    row.texts[Button1Address] = row.texts[Button2Address] = QStringLiteral("0");
    row.texts[Button1Title] = row.texts[Button2Title] = QStringLiteral("-");
}

QList<QString> legacyCameraModelNames()
{
    QList<QString> names;
    for (const ModelEntry &m : kModels)
        names.append(QString::fromLatin1(m.name));
    return names;
}

LegacyCameraModel legacyCameraModel(int entry, int row)
{
    if (entry <= 0 || entry >= int(std::size(kModels)))
        return {};
    // Each row gets its own pair of numbers, 8 above those of the row before: row 3 gives 60024
    // and 60026.
    return {QString::fromLatin1(kModels[entry].key), QString::number(60000 + 8 * row),
            QString::number(60002 + 8 * row)};
}

QList<ProgramKey> programKeyList(const ProjectData &data)
{
    QList<ProgramKey> keys;
    keys.append({QStringLiteral("-"), 0});
    // The first entry is the placeholder, so the <= admits kMaxProgramKeys real keys beside it.
    for (int c = 0; c < model::Combinations && keys.size() <= kMaxProgramKeys; ++c) {
        const int slot = c * 16;
        if (data.array_EGOGText[c].isEmpty() || data.array_TasterTyp[slot] != kCameraKeyDeviceType)
            continue;
        const QString &address = data.array_TasterAdresse[slot];
        if (address.isEmpty())
            continue;
        // The address as the old program read it: its leading number.
        const std::int32_t base = std::int32_t(leadingNumber(address)) * 4;
        // Four ids per address: address 10 gives base 40, and its key 5 the id 45. Keys without a
        // label are skipped, so a list position is not a key number.
        for (int n = 0; n < kCameraKeysPerDevice && keys.size() <= kMaxProgramKeys; ++n) {
            const QString &label = data.array_TasterText[c * 128 + n];
            if (!label.isEmpty())
                keys.append({label, base + n});
        }
    }
    return keys;
}

int programKeyIndex(const QList<ProgramKey> &keys, const QString &storedAddress)
{
    const auto number = wholeNumber(storedAddress);
    if (!number)
        return 0;
    // Runs from the end, so among entries with the same id the last one wins. The placeholder at
    // position 0 is not compared and serves as the answer for no match.
    for (qsizetype i = keys.size() - 1; i > 0; --i) {
        if (keys[i].inputId == *number)
            return int(i);
    }
    return 0;
}

std::pair<QString, QString> programKeyTexts(const QList<ProgramKey> &keys, int index)
{
    // The same 0 and - that clearLegacyCamera writes, so choosing the placeholder gives the button
    // the texts of an emptied row.
    if (index <= 0 || index >= keys.size())
        return {QStringLiteral("0"), QStringLiteral("-")};
    return {QString::number(keys[index].inputId), keys[index].text};
}

AddressTestStates addressTestStates(const QString &checkResult)
{
    if (checkResult == master::kErrIp)
        return {TestState::Refused, TestState::NotTested};
    if (checkResult == master::kErrDataPort)
        return {TestState::NotTested, TestState::Refused};
    if (checkResult == master::kErrDiv)
        return {TestState::Refused, TestState::Refused};
    // A result other than the three named ones counts as accepted, so a further refusal text needs
    // a branch of its own above.
    return {TestState::Accepted, TestState::Accepted};
}

}  // namespace qov::webapp
