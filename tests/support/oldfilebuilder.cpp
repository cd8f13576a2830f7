/*
 * Builds whole project files of versions 11 and 12 in memory as numbered sections of content
 * lines. The OldFile constructor fills the sections from the version, the used combinations and
 * the occupied slots, and tests may then change lines or items. Titles, line ends and the
 * Windows-1252 encoding are added only on output, so text(), bytes() and lineOf() reflect such
 * changes. The output methods and lineOf() must follow the same rules on which sections and titles
 * a version has. The OldBlockFile methods do the same job for files made of untitled blocks.
 */
#include "support/oldfilebuilder.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace qov::test {

namespace {

// Also the number of the last section. The line table has one entry more, so section n sits at
// index n and entry 0 stays unused.
constexpr int kSections = 107;
constexpr int kCombinations = 256;
constexpr int kWeatherFunctions = 32;

// Titles of sections 1 to 8 in order; titleOf() looks them up by section number minus one, so its
// limit of 8 must match the length of this table.
const char *const kFirstTitles[] = {
    "Verbindungsparameter Zuraza 3",
    "Notizen",
    "Diverses",
    "Wetterparameter",
    "Wetter: Enable-Parameter",
    "Wetterstation: Neue Parameter",
    "Kombinationen",
    "Baumstruktur Tasten: Code und Kombination",
};

QString titleOf(int section)
{
    if (section <= 8)
        return QStringLiteral("----- %1 -----").arg(QString::fromUtf8(kFirstTitles[section - 1]));
    if (section == kSections)
        return QStringLiteral("----- JSON Data Store -----");
    // Sections 9 to 106 get a made-up title that only carries their number.
    return QStringLiteral("----- Abschnitt %1 -----").arg(section);
}

// Numeric canaries: every number is a valid text as well, so one item
// serves text and number fields alike; it follows its index.
QStringList numbers(int count, int offset = 0)
{
    QStringList items;
    items.reserve(count);
    // Values wrap at 100 to stay within two digits: offset 98 and count 4 give 98, 99, 0, 1.
    for (int i = 0; i < count; ++i)
        items << QString::number((offset + i) % 100);
    return items;
}

// Motor records of 23 fields; the enable-and-contact fields 14 to 18 are
// "00" (off, no contact) as a new project has them.
QStringList motorRecords(int records, int offset)
{
    QStringList items = numbers(records * 23, offset);
    // Field numbers are 0-based here, so 13 to 17 are fields 14 to 18. Overwriting in place leaves
    // the running numbers of the other fields as they were: in record 1 the items 36 to 40 become
    // "00", and item 41 keeps its number.
    for (int r = 0; r < records; ++r)
        for (int f = 13; f <= 17; ++f)
            items[r * 23 + f] = QStringLiteral("00");
    return items;
}

// One digit from 0 to 2 per value, with no separator, so a value is found by its character
// position alone. Offset 3 starts with 0120 and offset 10 with 1201, which tells the two
// thermostat rows apart.
QString digits(int count, int offset)
{
    QString row;
    for (int i = 0; i < count; ++i)
        row += QChar(u'0' + (offset + i) % 3);
    return row;
}

}  // namespace

// The last item gets its CR too, and items() depends on that. An empty list gives an empty line,
// while a list with one empty item gives a single CR.
QString itemLine(const QStringList &items)
{
    QString s;
    for (const QString &item : items) {
        s += item;
        s += QLatin1Char('\r');
    }
    return s;
}

QString OldFile::weatherText(int function, int item) { return QStringLiteral("W%1.%2").arg(function).arg(item); }

QString OldFile::keyLabel(int combination, int key) { return QStringLiteral("T%1.%2").arg(combination).arg(key); }

OldFile OldFile::large(int version)
{
    QList<int> all;
    for (int c = 0; c < kCombinations; ++c)
        all << c;
    OldFile file(version, all, 16);
    // The same split by version as in buildLaterSections(); the matrix must not name a module the
    // file has no other data for.
    const int regModules = version < 11200 ? 64 : 128;
    QString reg;
    QString dimmer;
    for (int source = 0; source < 1024; ++source) {
        reg += QStringLiteral("%1>").arg(source);
        // Each source acts on its own module and the next, wrapping at the last one: with 64
        // modules, source 63 names modules 63 and 0. Source 0 starts "0>0#0-1-2-".
        for (int m : {source % regModules, (source + 1) % regModules}) {
            reg += QStringLiteral("%1#").arg(m);
            for (int v = 0; v < 24; ++v)
                reg += QStringLiteral("%1-").arg((source + v) % 3);
        }
        reg += QLatin1Char('\r');
        // Source 33 gives "33>1#3-4-0-" and so on: dimmer module 33 % 32 = 1 and values starting
        // at 33 % 5 = 3.
        dimmer += QStringLiteral("%1>%2#").arg(source).arg(source % 32);
        for (int v = 0; v < 16; ++v)
            dimmer += QStringLiteral("%1-").arg((source + v) % 5);
        dimmer += QLatin1Char('\r');
    }
    // The constructor left one empty line in each of these sections. Replacing it instead of
    // appending keeps the line count, so later sections keep their line numbers.
    file.lines(48) = {reg};
    file.lines(50) = {dimmer};
    return file;
}

OldFile::OldFile(int version, const QList<int> &usedCombinations, int occupiedSlots)
    : m_slots(occupiedSlots), m_version(version), m_lines(kSections + 1)
{
    // Dividing by 1000.0 with three fixed decimals keeps trailing zeros: 12000 becomes "12.000".
    // The fourth line carries the plain number.
    header = {QStringLiteral("<<TERAVIN Setup %1>>").arg(version / 1000.0, 0, 'f', 3),
              QString::number(version / 1000.0, 'f', 3), QStringLiteral("ETB"), QString::number(version),
              QStringLiteral("alt"), QString()};

    // Without this section the entry stays empty, and titledLines() writes neither a title nor a
    // line for it.
    if (hasSection(1))
        m_lines[1] = {QStringLiteral("zuraza.local"), QStringLiteral("10.1.2.3"), QStringLiteral("5002")};
    // The two characters between the texts have the same codes in Windows-1252 as in Unicode, so
    // each is written as one byte and the note stays a single file line.
    m_lines[2] = {QStringLiteral("Erste Zeile") + QChar(253) + QChar(250) + QStringLiteral("Zweite Zeile")};
    m_lines[3] = {QStringLiteral("P-4711"), QStringLiteral("2"),  QStringLiteral("3"),   QStringLiteral("4"),
                  QStringLiteral("1"),      QStringLiteral("0"),  QStringLiteral("1"),   QStringLiteral("90"),
                  QStringLiteral("100"),    QStringLiteral("105"), QStringLiteral("250"), QStringLiteral("5")};

    // Weather: 29 items per function; items 1 to 16 are texts (item 9 the
    // wind threshold, a number), 17 to 29 numbers following the function.
    QStringList weather;
    for (int f = 0; f < kWeatherFunctions; ++f) {
        for (int item = 1; item <= 29; ++item) {
            if (item == 9)
                weather << QString::number(10 + f);
            else if (item <= 16)
                weather << weatherText(f, item);
            else
                weather << QString::number(f + item);
        }
    }
    // All 32 * 29 = 928 items share one content line, so item i of function f has the 0-based
    // index f * 29 + i - 1.
    m_lines[4] = {itemLine(weather)};
    QStringList enable;
    // Three items per function: function 3 gives 103, 203 and 1.
    for (int f = 0; f < kWeatherFunctions; ++f)
        enable << QString::number(100 + f) << QString::number(200 + f) << QString::number(f % 2);
    m_lines[5] = {itemLine(enable), QStringLiteral("3")};
    QStringList lower;
    // Each function takes 16 items: six texts, a number, a sensor name and eight fillers. The
    // fillers keep the next function at its place.
    for (int f = 0; f < kWeatherFunctions; ++f) {
        for (int item = 1; item <= 6; ++item)
            lower << QStringLiteral("U%1.%2").arg(f).arg(item);
        lower << QString::number(20 + f) << QStringLiteral("Sensor %1").arg(f);
        for (int k = 0; k < 8; ++k)
            lower << QStringLiteral("dummy");
    }
    m_lines[6] = {itemLine(lower)};

    buildCombinations(usedCombinations);

    buildLaterSections(usedCombinations);

    if (version >= 11200) {
        // One area and one room holding the used combinations in order,
        // each bound to its tree node.
        QString children;
        QString combinations;
        for (int i = 0; i < usedCombinations.size(); ++i) {
            const int c = usedCombinations.at(i);
            // The number is padded with zeros to the last 12 digits of the GUID. The same GUID
            // goes into the tree node and the combination entry, which is the only link between
            // the two.
            const QString guid = QStringLiteral("{00000000-0000-0000-0000-%1}").arg(c, 12, 10, QLatin1Char('0'));
            // The title uses the combination's number and the sort order its place in the list:
            // with combinations 0 and 3 in use, the second node is K3 with sort order 1.
            children += QStringLiteral("%1{\"Title\":\"K%2\",\"SortOrder\":\"%3\",\"Guid\":\"%4\",\"Children\": []}")
                            .arg(i ? QStringLiteral(",") : QString())
                            .arg(c)
                            .arg(i)
                            .arg(guid);
            combinations += QStringLiteral("%1{\"Id\":\"%2\",\"AreaGuid\":\"%3\"}")
                                .arg(i ? QStringLiteral(",") : QString())
                                .arg(c)
                                .arg(guid);
        }
        m_lines[kSections] = {
            QStringLiteral("{\"DataVersion\":\"14.0\",\"ConfigurationId\":\"{cfg}\",\"RootArea\":{\"Title\":\"Root\","
                           "\"SortOrder\":\"-1\",\"Guid\":\"\",\"Children\": [{\"Title\":\"Bereich\",\"SortOrder\":"
                           "\"0\",\"Guid\":\"{a}\",\"Children\": [{\"Title\":\"Raum\",\"SortOrder\":\"0\",\"Guid\":"
                           "\"{r}\",\"Children\": [")
            + children + QStringLiteral("]}]}]},\"Combinations\":[") + combinations + QStringLiteral("]}")};
    } else {
        // These lines take the place of section 107; titledLines() writes them without a title for
        // versions below 11200.
        for (int i = 0; i < 101; ++i)
            m_lines[kSections] << QStringLiteral("Rest %1").arg(i);
    }
}

void OldFile::buildCombinations(const QList<int> &used)
{
    QStringList areas;
    // One item for each of the 256 combinations, empty for an unused one. The records below exist
    // only for used ones, so a reader needs this list to assign them.
    for (int c = 0; c < kCombinations; ++c)
        areas << (used.contains(c) ? QStringLiteral("Bereich") : QString());
    QStringList records;
    for (int c = 0; c < kCombinations; ++c) {
        if (!used.contains(c))
            continue;
        // A record has 3 + 16 * 3 + 128 * 2 = 307 items. Records run by ascending combination
        // number, whatever the order in `used`.
        records << QStringLiteral("1") << QStringLiteral("Raum") << QString::number(c % 17);
        // Slots below the occupied count get the codes 10, 11 and so on; the rest get 80.
        for (int s = 0; s < 16; ++s)
            records << QString::number(s < m_slots ? 10 + s : 80) << QStringLiteral("A%1.%2").arg(c).arg(s)
                    << QString::number(s % 3);
        for (int k = 0; k < 128; ++k)
            records << keyLabel(c, k) << QString::number(k);
    }
    m_lines[7] = {itemLine(areas), itemLine(records)};
    QStringList tree;
    for (int c = 0; c < kCombinations; ++c) {
        // The tree code counts the place in `used`, not the combination number: with 0 and 3 in
        // use, combination 3 gets "a1b1c2" and "K3".
        const qsizetype i = used.indexOf(c);
        tree << (i >= 0 ? QStringLiteral("a1b1c%1").arg(i + 1) : QString())
             << (i >= 0 ? QStringLiteral("K%1").arg(c) : QString());
    }
    m_lines[8] = {itemLine(tree)};
}

void OldFile::buildLaterSections(const QList<int> &used)
{
    const bool v11 = m_version < 11200;
    const int regModules = v11 ? 64 : 128;
    const int outputs = regModules * 8;
    // Appends, so a second call for a section adds another content line, as for sections 22, 23
    // and 33. The offset passed to numbers() is mostly the section number, which makes the first
    // item name its section.
    auto line = [&](int section, const QStringList &items) { m_lines[section] << itemLine(items); };

    // REG switch and dimmer modules.
    line(9, numbers(3 * outputs, 9));
    line(10, numbers(outputs, 10));
    // Four motor records per module, so 256 records below version 11200 and 512 from there on.
    line(11, motorRecords(regModules * 4, 11));
    line(12, numbers(2 * regModules, 12));
    line(13, numbers(384, 13));
    line(14, numbers(128, 14));
    line(15, numbers(640, 15));
    line(16, numbers(64, 16));

    // Clocks and sequencer.
    m_lines[17] = {QStringLiteral("Dummy"), QStringLiteral("Uhr 1"), QStringLiteral("Uhr 2"), QStringLiteral("Uhr 3"),
                   QStringLiteral("Uhr 4")};
    m_lines[18] = {QStringLiteral("R0"), QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")};
    line(19, numbers(512, 19));
    m_lines[20] = {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23"),
                   QStringLiteral("1")};
    line(21, numbers(256, 21));
    line(22, numbers(1024, 22));
    line(22, numbers(1280, 22));
    line(23, numbers(72, 23));
    line(23, numbers(24, 23));
    line(24, numbers(18, 24));

    // Input kinds, key LEDs and timers; the occupied slots of a used
    // combination have generations 0, 2, 1, 0, 2, 1, ...
    line(25, numbers(256, 25));
    line(26, numbers(1024, 26));
    // Sections 27, 28 and 33 hold a fixed number of items per used combination and nothing for
    // unused ones, so their length changes with the size of `used`.
    line(27, numbers(128 * int(used.size()), 27));
    line(28, numbers(544 * int(used.size()), 28));
    line(29, numbers(12, 29));
    QStringList rgb;
    const QList<int> generations = {0, 2, 1};
    for (int i = 0; i < used.size(); ++i) {
        // The generations of all slots come first, then 48 numbers for each slot whose generation
        // is above 0. With two slots a combination takes 2 + 48 = 50 items.
        for (int slot = 0; slot < m_slots; ++slot)
            rgb << QString::number(generations.at(slot % 3));
        for (int slot = 0; slot < m_slots; ++slot)
            if (generations.at(slot % 3) > 0)
                rgb << numbers(48, 30 + i + slot);
    }
    line(30, rgb);
    line(31, numbers(64, 31));
    line(32, numbers(256, 32));

    // Radio, Web-App and cameras.
    line(33, numbers(128 * int(used.size()), 33));
    line(33, numbers(48, 33));
    // Ten lines of one value each without CR, followed by a single item line with 22 items for
    // each of 1024 elements.
    m_lines[34] = numbers(10, 34);
    line(34, numbers(1024 * 22, 34));
    line(35, numbers(56, 35));
    line(36, numbers(64, 36));

    // Logic, function modules and audio slots.
    line(37, numbers(352, 37));
    line(38, numbers(768, 38));
    line(39, numbers(1120, 39));

    // Decentral actuators.
    line(40, numbers(2048, 40));
    line(41, numbers(512, 41));
    line(42, motorRecords(256 * 2, 42));
    line(43, numbers(512, 43));

    // Thermostats 3 and 10 have an address; their rows follow in both
    // thermostat matrices.
    QStringList thermostats;
    // An entry with an address takes 33 items and one without a single empty item, so the position
    // of an entry depends on those before it.
    for (int t = 0; t < 128; ++t) {
        if (t == 3 || t == 10)
            thermostats << QStringLiteral("A%1").arg(t) << numbers(32, 45 + t);
        else
            thermostats << QString();
    }
    line(45, thermostats);
    // Two digits per output, so a row has 1024 digits below version 11200 and 2048 from there on.
    // The rows carry no thermostat number; their order must match the addressed entries above.
    m_lines[46] = {digits(2 * outputs, 3) + QLatin1Char('\r') + digits(2 * outputs, 10) + QLatin1Char('\r')};
    m_lines[47] = {digits(1024, 3) + QLatin1Char('\r') + digits(1024, 10) + QLatin1Char('\r')};

    // The action matrices are empty; every fourth section of a source is
    // the reserved dimmer line.
    for (int n = 48; n <= 106; ++n)
        m_lines[n] = {QString()};
}

// The one place that decides which sections are written; titledLines() and lineOf() both ask it.
// Section 44 does not exist in any version.
bool OldFile::hasSection(int section) const
{
    if (section == 1)
        return m_version > 12108;
    return section >= 2 && section <= kSections && section != 44;
}

// Valid only for lines made of CR-ended items. Text after the last CR is dropped, so a plain line
// such as "Uhr 1" gives an empty list.
QStringList OldFile::items(int section, int line) const
{
    QStringList list = m_lines.at(section).at(line).split(QLatin1Char('\r'));
    list.removeLast();  // the text after the last CR
    return list;
}

void OldFile::setItems(int section, int line, const QStringList &items) { m_lines[section][line] = itemLine(items); }

// The index must exist. A CR inside the text would split it into two items and shift those behind
// it.
void OldFile::setItem(int section, int line, int index, const QString &text)
{
    QStringList list = items(section, line);
    list[index] = text;
    setItems(section, line, list);
}

QStringList OldFile::titledLines() const
{
    QStringList out = header;
    for (int n = 1; n <= kSections; ++n) {
        if (!hasSection(n))
            continue;
        // Below version 11200 the closing lines follow section 106 directly, without a title or an
        // end line.
        if (n < kSections || m_version >= 11200)
            out << titleOf(n);
        out << m_lines.at(n);
    }
    if (m_version >= 11200)
        out << QStringLiteral("----- End Of File -----");
    return out;
}

int OldFile::lineOf(int section, int line) const
{
    // Counts what titledLines() writes, using the current sizes, so it stays right after a test
    // adds lines. In version 11102 section 1 is skipped: six header lines and the title of section
    // 2 put its first content line at 8.
    int number = int(header.size());
    for (int n = 1; n < section; ++n) {
        if (!hasSection(n))
            continue;
        number += (n < kSections || m_version >= 11200 ? 1 : 0) + int(m_lines.at(n).size());
    }
    return number + (section < kSections || m_version >= 11200 ? 1 : 0) + line + 1;
}

QString OldFile::text() const { return titledLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

QByteArray OldFile::bytes() const
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text());
}

QByteArray OldFile::bytesBeforeLine(int line) const
{
    const QStringList all = titledLines();
    QStringEncoder encoder("windows-1252");
    return encoder.encode(all.mid(0, line - 1).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

bool OldFile::write(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes()) >= 0;
}

int OldBlockFile::lineOfBlock(int block, int line) const
{
    int before = 0;
    for (int b = 0; b < block; ++b)
        before += int(m_blocks[b].size());
    return before + line + 1;
}

// Asks for the line just behind the last block, which is one more than the number of lines.
int OldBlockFile::lineCount() const { return lineOfBlock(int(m_blocks.size()), 0) - 1; }

QString OldBlockFile::text() const
{
    QString all;
    for (const QStringList &block : m_blocks)
        for (const QString &line : block) {
            all += line;
            all += QStringLiteral("\r\n");
        }
    return all;
}

QByteArray OldBlockFile::bytes() const
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text());
}

QByteArray OldBlockFile::bytesBeforeLine(int line) const
{
    QString all;
    int number = 0;
    for (const QStringList &block : m_blocks)
        for (const QString &l : block) {
            // The break leaves only the inner loop. The count goes on rising, so each later block
            // stops at its first line and adds nothing.
            if (++number >= line)
                break;
            all += l;
            all += QStringLiteral("\r\n");
        }
    QStringEncoder encoder("windows-1252");
    return encoder.encode(all);
}

bool OldBlockFile::write(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes()) >= 0;
}

}  // namespace qov::test
