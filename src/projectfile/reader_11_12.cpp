#include "projectfile/reader_11_12.h"

#include "core/areacodes.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/version.h"
#include "projectfile/frame.h"
#include "projectfile/readingroad.h"
#include "projectfile/sections.h"

#include <array>

namespace qov {

using namespace projectfile;

namespace {

constexpr int kHeaderLines = 6;
constexpr int kMissingSection = 44;      // no file of these versions has it
constexpr int kClosingLinesV11 = 101;    // one line and 100 more, read and not used
constexpr double kLastWithoutMaster = 12108;
constexpr std::int16_t kLastWithOldCombinations = 12002;

enum class Family { V11, V12 };

ReadPlan planOf(Family family)
{
    QList<int> sections;
    for (int n = family == Family::V12 ? 1 : 2; n <= kDataStoreSection; ++n)
        if (n != kMissingSection)
            sections.append(n);
    if (family == Family::V12)
        return ReadPlan::ofSections(QStringLiteral("open_12_00"), 58, sections);
    // Version 11 closes with lines of its own where the data store stands
    // in later files.
    return ReadPlan::ofSections(QStringLiteral("open_11_00"), 57, sections, {kDataStoreSection});
}

}  // namespace

FileLayout projectfile::layout_11_12(bool version11, std::int16_t version)
{
    // No self-heating compensation in the thermostat record; version 11
    // with 64 REG modules, the old target codes and, before 11103, motor
    // records placed four apart.
    FileLayout layout;
    layout.thermoSelfHeating = false;
    layout.textsAsRead = true;
    if (version11) {
        layout.oldTargetAddresses = true;
        layout.regModules = 64;
        layout.motorStride = version < 11103 ? 4 : 8;
    }
    return layout;
}

namespace {

void readSections(ProjectFileReader &r, ProjectData &pd, const FileLayout &layout)
{
    readSections01to24(r, pd, layout);
    readSections25to45(r, pd, layout);
    readSections46to106(r, pd, layout);
}

std::array<QString, kHeaderLines> readHeader(ProjectFileReader &r)
{
    std::array<QString, kHeaderLines> header;
    for (QString &line : header)
        line = r.headerLine();
    return header;
}

ReadEnd readVersion12(ProjectFileReader &r, ProjectData &pd)
{
    const auto header = readHeader(r);
    if (refuseNewerFile(pd, r, header[3]))
        return ReadEnd::TooNew;
    // Files up to 12108 have no Master section; their first progress step
    // follows the header.
    if (!(parseNumber(header[3]).value_or(0) > kLastWithoutMaster)) {
        r.plan().sections.removeFirst();
        r.plan().stepsAfterHeader = 1;
    }

    readSections(r, pd, layout_11_12(false, r.toInteger(header[3])));

    r.beginSection(kDataStoreSection);
    CDataStore &store = GetFactory().DataStore();
    readDataStore(r, store);
    r.step();
    // Before the data store kept them, combinations were bound through the
    // tree keys of section 8.
    if (r.toInteger(header[3]) <= kLastWithOldCombinations)
        store.SetCombinations(combinationsFromTreeKeys(r, pd, store));
    return ReadEnd::Complete;
}

ReadEnd readVersion11(ProjectFileReader &r, ProjectData &pd)
{
    const auto header = readHeader(r);
    if (header[3].isEmpty())
        raiseError(errnum::BadArgument, r.readerName(),
                   QStringLiteral("Die Kopfzeile 4 nennt keine Versionsnummer."));
    if (refuseNewerFile(pd, r, header[3]))
        return ReadEnd::TooNew;

    readSections(r, pd, layout_11_12(true, r.toInteger(header[3])));

    // The closing lines are not used; a file may end among them.
    r.beginSection(kDataStoreSection);
    r.setBlock(QStringLiteral("Schlusszeilen"));
    for (int i = 0; i < kClosingLinesV11 && !r.atEnd(); ++i)
        r.rawLine();
    r.step();

    // These files know the area tree only from the combination tables.
    CDataStore &store = GetFactory().DataStore();
    store.SetRootArea(GetAreasFromOldArrays(pd));
    store.SetCombinations(combinationsFromTreeKeys(r, pd, store));
    return ReadEnd::Complete;
}

}  // namespace

ReaderParts projectfile::readerParts_12_00(const ProjectData &pd)
{
    ReaderParts parts;
    parts.run.plan = planOf(Family::V12);
    parts.run.ask = tryInt16(pd.FileVersionNumber).value_or(0) < GetFactory().AppVersion().toInt();
    parts.body = readVersion12;
    return parts;
}

ReaderParts projectfile::readerParts_11_00(const ProjectData &pd)
{
    const std::int16_t version = tryInt16(pd.FileVersionNumber).value_or(0);
    ReaderParts parts;
    parts.run.plan = planOf(Family::V11);
    // Asked whichever way the file was opened; the answer puts the reading
    // into the mode that passes over damaged values.
    parts.run.ask = version >= 11000 && version <= 11199;
    parts.run.skipAfterQuestion = true;
    parts.run.damageNamesLastTitle = true;
    parts.body = readVersion11;
    return parts;
}

OpenOutcome open_12_00(ProjectData &pd)
{
    const ReaderParts parts = readerParts_12_00(pd);
    return runReader(pd, parts.run, parts.body);
}

OpenOutcome open_11_00(ProjectData &pd)
{
    const ReaderParts parts = readerParts_11_00(pd);
    return runReader(pd, parts.run, parts.body);
}

}  // namespace qov
