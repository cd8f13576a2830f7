// Writes the seeds of every fuzz target, each into a folder named after
// its target under the given folder:
//  - whole files: the example project and two small installations of the
//    current version, for the target that reads versions 13.000 to
//    14.119; files of versions 12.109, 12.002
//    and 11.102, of version 10.520 with every addition filled, and of the
//    oldest format ("800", "920"), each with few combinations in use, so
//    the fuzzer starts inside every block without spending its time on bulk
//    (the longest reserve lines of the version-10 file are cut after their
//    first items; the reader notes that after the conversion question and
//    reads on). The small files of versions 11 to 14 reach the clocks,
//    timers, Web-App, cameras, logic and function modules and thermostats
//    and are checked to be read past them, so the kept corpus holds whole
//    files that reach those sections;
//  - sections: every section of the example project, and of the files of
//    versions 12.109 and 11.102, alone behind the two bytes that pick the
//    section and the layout;
//  - lines: every matrix line and the data store line of the example
//    project behind the byte that picks the decoder.

#include "core/errors.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder10.h"
#include "support/oldfilebuilder8.h"
#include "support/projectbuilder.h"
#include "wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

namespace {

using namespace qov;
using namespace qov::test;

constexpr int kHeaderLines = 6;
constexpr int kDataStoreSection = 107;
constexpr int kDataStoreDecoder = 7;

QByteArray ansi(const QString &text) { return text.toLatin1(); }

bool writeFile(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The kept corpus of the whole-file targets of versions 13/14 and 11/12
// holds files up to this size (scripts/fuzz.sh), so that it keeps the
// seeds that reach the sections behind the item lists of the Web-App
// elements: a current file holds tens of thousands of items before its
// section 46 even when written from an empty project.
constexpr qsizetype kKeptWholeFileBytes = 160 * 1024;
constexpr int kThermostatSection = 45;

// Whether a seed of a whole-file target reaches the sections from the
// clocks to the thermostats through the reader its header picks, started as
// the target starts it: read past the thermostats (section 45) with no
// value skipped, and small enough for the kept corpus. Otherwise those
// sections would again be left to the mutations of one large file.
bool readPastThermostats(const QString &name, const QByteArray &bytes)
{
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    const QString text = platform::fromAnsi(bytes);
    const fuzz::FileHeader header = fuzz::headerOf(text);
    const projectfile::ReaderParts parts = fuzz::startReading(*pd, header);
    projectfile::ProjectFileReader r(text, false, parts.run.plan);
    fuzz::answerQuestionNo(r, parts);
    QString fault;
    try {
        parts.body(r, *pd);
    } catch (const QovError &) {
        fault = QStringLiteral("damaged at line %1 (%2)").arg(r.lineNumber()).arg(r.place());
    }
    if (fault.isEmpty() && r.skipped().count > 0)
        fault = QStringLiteral("a value skipped at line %1 (%2)").arg(r.skipped().firstLine).arg(r.skipped().firstPlace);
    if (fault.isEmpty() && r.currentSection() <= kThermostatSection)
        fault = QStringLiteral("ends in section %1").arg(r.currentSection());
    if (fault.isEmpty() && bytes.size() > kKeptWholeFileBytes)
        fault = QStringLiteral("%1 bytes, more than the kept corpus holds").arg(bytes.size());
    if (fault.isEmpty())
        return true;
    std::fprintf(stderr, "seed %s: %s\n", qPrintable(name), qPrintable(fault));
    return false;
}

// The file with every two-digit number of sections 9 to 45 cut to its last
// digit: the builder's numbers count up to 99, and with one digit each the
// file keeps every line whole and every later section filled at some 70 %
// of its size, within what the kept corpus holds. The sections before 9
// decide which rows follow (combinations in use, slot types) and stay.
OldFile withShortNumbers(OldFile file)
{
    for (int n = 9; n <= kThermostatSection; ++n) {
        for (QString &line : file.lines(n)) {
            QStringList items = line.split(QLatin1Char('\r'));
            for (QString &item : items)
                if (item.size() == 2 && item[0].isDigit() && item[1].isDigit())
                    item = item.right(1);
            line = items.join(QLatin1Char('\r'));
        }
    }
    return file;
}

// The small fixture of the data store tests as one line (UTF-8, as the
// data store's own tests hold it).
QByteArray smallDataStore()
{
    QFile store(QStringLiteral(QOV_SOURCE_DIR "/tests/data/datastore/small.json"));
    if (!store.open(QIODevice::ReadOnly))
        return QByteArray();
    return store.readAll().trimmed().replace('\n', ' ').replace('\r', ' ');
}

// What a small current-version seed keeps of a written file. The program
// writes every output, motor record and Web-App element whether in use or
// not, with long default texts ("02m00s.000"); these bulk lists get "0"
// for every item that is not empty (a valid number and a valid text), so
// that the file fits the kept corpus while the sections from the clocks to
// the thermostats stay as written. Of the Web-App elements the first ones
// stay as written; the DEZ motor line ends after its first half, as the
// reader allows; the data store is the small fixture of its tests.
constexpr int kBulkSections[] = {4, 9, 10, 11, 12, 13, 14, 15, 16, 26, 40, 41, 42, 43};
constexpr int kWebAppSection = 34;
constexpr int kWebAppFields = 22;
constexpr int kWebAppElementsKept = 16;
constexpr int kDezMotorSection = 42;
constexpr int kDezMotorShortItems = 128 * 4 * 23;

QString zeroedItems(const QString &line, qsizetype from, qsizetype count = -1)
{
    QStringList items = line.split(QLatin1Char('\r'));
    const QString last = items.takeLast();  // the text after the last CR
    if (count >= 0 && count < items.size())
        items.resize(count);
    for (qsizetype i = from; i < items.size(); ++i)
        if (!items[i].isEmpty())
            items[i] = QStringLiteral("0");
    return items.join(QLatin1Char('\r')) + QLatin1Char('\r') + last;
}

QString compactCurrentFile(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    int section = 0;
    for (int i = kHeaderLines; i < lines.size(); ++i) {
        QString &line = lines[i];
        if (line.startsWith(QStringLiteral("----- ")) && line.endsWith(QStringLiteral(" -----"))) {
            ++section;
            continue;
        }
        if (section == kDataStoreSection) {
            line = QString::fromUtf8(smallDataStore());
            section = 0;  // the end of file follows
        } else if (!line.contains(QLatin1Char('\r'))) {
            continue;
        } else if (section == kWebAppSection) {
            line = zeroedItems(line, kWebAppFields * kWebAppElementsKept);
        } else if (section == kDezMotorSection) {
            line = zeroedItems(line, 0, kDezMotorShortItems);
        } else if (std::find(std::begin(kBulkSections), std::end(kBulkSections), section) != std::end(kBulkSections)) {
            line = zeroedItems(line, 0);
        }
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Small installations of the current version with clocks, timers, the
// Web-App, cameras, logic and function modules, audio slots, DEZ outputs
// and thermostats in use, as the program writes them (nothing of the
// example project).
bool currentWholeFileSeeds(const QDir &folder)
{
    bool ok = true;
    for (std::uint64_t seed : {1, 2}) {
        auto pd = std::make_unique<ProjectData>();
        ProjectShape shape = ProjectShape::small();
        shape.combinations = 2;
        shape.weatherFunctions = 1;
        shape.cameras = 2;
        shape.logicModules = 2;
        // The action matrices have seeds of their own (fuzz_lines, the
        // section targets): here they would only make the file large.
        shape.actionPercent = 0;
        shape.denseRows = 0;
        shape.editorForms = seed == 2;
        buildProject(*pd, shape, seed);
        if (!generate_SetupFile_2(*pd))
            return false;
        const QString name = QStringLiteral("small%1.qovnet").arg(seed);
        const QByteArray bytes = platform::toAnsi(compactCurrentFile(pd->ProjectFileText)) + "\r\n";
        ok = readPastThermostats(name, bytes) && writeFile(folder, name, bytes) && ok;
    }
    return ok;
}

constexpr int kSeedItems = 48;
constexpr int kSeedLineLength = 2048;
constexpr int kSeedBlockBytes = 32768;

// A list line cut after its first items (each ended by CR), and after the
// last item that ends within the first characters; false when it holds no
// more than that.
bool cutItems(QString &line)
{
    qsizetype end = -1;
    for (int i = 0; i < kSeedItems; ++i) {
        const qsizetype at = line.indexOf(QLatin1Char('\r'), end + 1);
        if (at < 0 || (at >= kSeedLineLength && end >= 0))
            break;
        end = at;
    }
    if (end < 0 && line.size() > kSeedLineLength) {
        // One matrix row longer than that: cut after one of its cells.
        line.truncate(line.lastIndexOf(QLatin1Char('-'), kSeedLineLength) + 1);
        line.append(QLatin1Char('\r'));
        return true;
    }
    if (end < 0 || end + 1 >= line.size())
        return false;
    line.truncate(end + 1);
    return true;
}

// A section seed: the byte that picks section n, the options byte, the
// title line and the section's lines. List lines keep their first items
// only, so that every seed is small; a seed with a cut line is read in skip
// mode (option bit 0), which reads on after a line that runs out of items.
QByteArray sectionSeed(int section, int options, const QString &title, QStringList lines)
{
    for (QString &line : lines)
        if (cutItems(line))
            options |= 1;
    QByteArray seed;
    seed.append(char(section - 1));
    seed.append(char(options));
    seed.append(ansi(title + QStringLiteral("\r\n")));
    for (const QString &line : lines)
        seed.append(ansi(line + QStringLiteral("\r\n")));
    return seed;
}

// The sections of a file of the current layout: the lines after each title
// line, up to the next title (section 108 has none).
QList<QStringList> sectionsOf(const QString &text)
{
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QList<QStringList> sections;
    for (int i = kHeaderLines; i < lines.size(); ++i) {
        if (lines[i].startsWith(QStringLiteral("----- ")) && lines[i].endsWith(QStringLiteral(" -----")))
            sections.append(QStringList{lines[i]});
        else if (!sections.isEmpty())
            sections.last().append(lines[i]);
    }
    return sections;
}

// The decoder of fuzz_lines that reads a matrix section, by its title;
// -1 for a section without matrix.
int lineDecoder(const QString &title)
{
    if (title.contains(QStringLiteral("Thermo ---->")))
        return title.contains(QStringLiteral("(REG)")) ? 4 : 6;
    if (title.contains(QStringLiteral("JSON Data Store")))
        return kDataStoreDecoder;
    if (title.contains(QStringLiteral("Dimmer-Matrix (DEZ)")) || title.contains(QStringLiteral("End Of File")))
        return -1;
    if (title.contains(QStringLiteral("Switch-Matrix (REG)")))
        return 0;
    if (title.contains(QStringLiteral("Switch-Matrix (DEZ)")))
        return 1;
    if (title.contains(QStringLiteral("Dimmer-Matrix (REG)")))
        return 2;
    return 3;
}

bool currentSeeds(const QDir &root)
{
    QFile example(QStringLiteral(QOV_SOURCE_DIR "/examples/Haus.qovnet"));
    if (!example.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = example.readAll();
    bool ok = writeFile(root.filePath(QStringLiteral("fuzz_file_14")), QStringLiteral("haus.qovnet"), bytes);
    ok = currentWholeFileSeeds(root.filePath(QStringLiteral("fuzz_file_14"))) && ok;
    const QList<QStringList> sections = sectionsOf(QString::fromLatin1(bytes));
    for (int n = 1; n <= kDataStoreSection && n <= sections.size(); ++n) {
        const QStringList &section = sections[n - 1];
        ok = writeFile(root.filePath(QStringLiteral("fuzz_sections_14")), QStringLiteral("section%1").arg(n, 3, 10, QLatin1Char('0')),
                       sectionSeed(n, 0, section.first(), section.mid(1)))
             && ok;
        const int decoder = lineDecoder(section.first());
        // The example's data store line is long JSON that no cut keeps
        // whole: the small fixture of the data store tests stands for it.
        if (decoder < 0 || decoder == kDataStoreDecoder || section.size() < 2 || section[1].isEmpty())
            continue;
        QString rows = section[1];
        cutItems(rows);
        QByteArray line;
        line.append(char(decoder));
        line.append(ansi(rows));
        ok = writeFile(root.filePath(QStringLiteral("fuzz_lines")), QStringLiteral("section%1").arg(n, 3, 10, QLatin1Char('0')), line) && ok;
    }
    QByteArray storeLine(1, char(kDataStoreDecoder));
    storeLine.append(smallDataStore());
    return writeFile(root.filePath(QStringLiteral("fuzz_lines")), QStringLiteral("datastore"), storeLine) && ok;
}

// The blocks of fuzz_blocks_8_10, in its order, cut from a version-10 file
// behind the byte that picks the block and the options byte; item lines
// keep their first items, read in skip mode.
bool blockSeeds(const QDir &folder, const OldFile10 &file)
{
    using B = OldFile10;
    const QStringList all = file.text().split(QStringLiteral("\r\n"));
    const int firstOfGeneral = file.lineOf(B::RowsToGeneral, 18 + 128);
    const struct {
        int from;
        int to;
    } blocks[] = {
        {file.lineOf(B::General), file.lineOf(B::Weather)},
        {file.lineOf(B::Weather), file.lineOf(B::Weather, 29)},
        {file.lineOf(B::AreaTexts), file.lineOf(B::OldTexts)},
        {file.lineOf(B::OldTexts), file.lineOf(B::Sequencer)},
        {file.lineOf(B::KeySwitch), file.lineOf(B::TimerTexts)},
        {file.lineOf(B::OutputsAndKinds), firstOfGeneral},
        {firstOfGeneral, file.lineOf(B::Reserve)},
        {file.lineOf(B::LedInvert), file.lineOf(B::ClockSelection)},
        {file.lineOf(B::Reserve, 16), file.lineOf(B::Reserve, 27)},
        {file.lineOf(B::LedInvert), file.lineOf(B::Palette)},
        {file.lineOf(B::Palette), file.lineOf(B::KeyMsa)},
        {file.lineOf(B::KeyMsa), int(all.size())},
    };
    bool ok = true;
    int index = 0;
    for (const auto &block : blocks) {
        QStringList lines = all.mid(block.from - 1, block.to - block.from);
        int options = 0;
        for (QString &line : lines)
            if (cutItems(line))
                options |= 1;
        QByteArray seed;
        seed.append(char(index));
        seed.append(char(options));
        // A block of tens of thousands of lines keeps its start.
        for (const QString &line : lines) {
            if (seed.size() + line.size() + 2 > kSeedBlockBytes)
                break;
            seed.append(ansi(line + QStringLiteral("\r\n")));
        }
        ok = writeFile(folder, QStringLiteral("block%1").arg(index, 2, 10, QLatin1Char('0')), seed) && ok;
        ++index;
    }
    return ok;
}

bool olderSeeds(const QDir &root)
{
    const QDir files11and12(root.filePath(QStringLiteral("fuzz_file_11_12")));
    const QDir sections11and12(root.filePath(QStringLiteral("fuzz_sections_11_12")));
    bool ok = true;
    for (int version : {12109, 12002, 11102}) {
        const OldFile file(version, {0, 1}, 2);
        const QString name = QStringLiteral("version%1.qov").arg(version);
        const QByteArray whole = withShortNumbers(file).bytes();
        ok = readPastThermostats(name, whole) && writeFile(files11and12, name, whole) && ok;
        if (version == 12002)
            continue;
        // Options: version 11 (bit 1) with motor records four apart (bit 2).
        const int options = version < 12000 ? 6 : 0;
        for (int n = 1; n <= kDataStoreSection; ++n) {
            if (!file.hasSection(n))
                continue;
            OldFile copy = file;
            ok = writeFile(sections11and12, QStringLiteral("v%1-section%2").arg(version).arg(n, 3, 10, QLatin1Char('0')),
                           sectionSeed(n, options, QStringLiteral("----- %1 -----").arg(n), copy.lines(n)))
                 && ok;
        }
    }

    OldFile10::Options o;
    o.version = 10520;
    o.used = {0, 1};
    o.keys = {5};
    o.clocks = {2};
    o.timerEvents = {7};
    OldFile10 file10(o);
    file10.fillAdditions();
    QStringList &reserve = file10.lines(OldFile10::Reserve);
    for (int line : {12, 13, 23}) {
        const QStringList items = reserve[line].split(QLatin1Char('\r'));
        reserve[line] = itemLine(items.mid(0, 200));
    }
    ok = file10.write(root.filePath(QStringLiteral("fuzz_file_10/version10520.qov"))) && ok;
    ok = blockSeeds(root.filePath(QStringLiteral("fuzz_blocks_8_10")), file10) && ok;

    for (const QString &version : {QStringLiteral("800"), QStringLiteral("920")}) {
        OldFile8::Options o8;
        o8.version = version;
        o8.used = {0};
        o8.keys = {5};
        o8.clocks = {2};
        o8.timerEvents = {7};
        ok = OldFile8(o8).write(root.filePath(QStringLiteral("fuzz_file_8_9/version%1.qov").arg(version))) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char *target : {"fuzz_file_14", "fuzz_file_11_12", "fuzz_file_10", "fuzz_file_8_9", "fuzz_sections_14",
                               "fuzz_sections_11_12", "fuzz_blocks_8_10", "fuzz_lines"})
        root.mkpath(QString::fromLatin1(target));
    const bool ok = currentSeeds(root) && olderSeeds(root);
    return ok ? 0 : 1;
}
