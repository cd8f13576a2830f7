// Stand-in for sections 25 to 45 until their own writer and reader exist:
// the writer puts down the content of a reset project, the reader passes
// over the sections' lines, so every file written stays complete and opens.
// Built only while QOV_HAVE_SECTIONS_25_45 is not set.

#include "projectfile/frame.h"
#include "projectfile/sections.h"

#include <QStringList>

namespace qov::projectfile {

namespace {

// Flattens a table into one list line: every row's items follow each other without a row mark, so
// field f of row i stands at position i * row.size() + f. Empty strings are passed on as items
// too, since leaving one out would shift all later fields.
void repeatedRows(ProjectFileWriter &w, int rows, const QStringList &row)
{
    for (int i = 0; i < rows; ++i)
        for (const QString &item : row)
            w.rawItem(item);
    // Closes the line once, after the last row; calling it per row would give more lines than
    // kLines counts for the section.
    w.endList();
}

// Builds a run of n equal items to be joined into a row; n of zero or less gives an empty list.
QStringList times(int n, const QString &item)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list.append(item);
    return list;
}

// One motor record of 23 fields in file order. The five "00" entries are fields 14 to 18, the flag
// and contact fields of motorRecord in walk.h, so an entry added or removed here moves them.
const QString kMotorDefaults[] = {
    QStringLiteral("00Lamellenstore 90°/0°"), QStringLiteral("02m00s.000"), QStringLiteral("00m02s.000"),
    QStringLiteral("6"), QStringLiteral("00m00s.300"), QStringLiteral("00m00s.300"), QStringLiteral("00m00s.300"),
    QStringLiteral("00m00s.500"), QStringLiteral("00m00s.100"), QStringLiteral("00m00s.100"),
    QStringLiteral("00m02s.000"), QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("00"),
    QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("0"),
    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
};

// Number of value and list lines after each title line, sections 25 to 45.
constexpr int kLines[] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 11, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

// The model parameter stays unnamed because nothing is taken from it. The number of lines put down
// per section must match kLines, which the reader counts by.
void writeSections25to45(ProjectFileWriter &w, const ProjectData &)
{
    const QString zero = QStringLiteral("0");
    w.beginSection(25);
    repeatedRows(w, 256, {zero});
    w.beginSection(26);
    repeatedRows(w, 1024, {QStringLiteral("1856")});
    w.beginSection(27);
    // An empty list is still ended, because the reader takes one line for this section.
    w.endList();
    w.beginSection(28);
    w.endList();
    w.beginSection(29);
    // One row of 12 items: six distinct values, then six equal ones. QStringList is spelled out
    // because a bare braced list cannot be an operand of +.
    repeatedRows(w, 1,
                 QStringList{QStringLiteral("204"), QStringLiteral("50176"), QStringLiteral("16711680"),
                             QStringLiteral("16777215"), QStringLiteral("56575"), QStringLiteral("16711858")}
                     + times(6, QStringLiteral("16711680")));
    w.beginSection(30);
    w.endList();
    w.beginSection(31);
    repeatedRows(w, 64, {QString()});
    w.beginSection(32);
    repeatedRows(w, 256, {QString()});
    w.beginSection(33);
    w.endList();
    // Stands between the section's two list lines; the reader takes its step at the same place.
    w.step();
    repeatedRows(w, 16, {zero, zero, QString()});
    w.beginSection(34);
    // Ten empty value lines and the list line after them make the 11 that kLines holds for section
    // 34.
    for (int i = 0; i < 10; ++i)
        w.appendRawLine(QString());
    repeatedRows(w, 1024,
                 {zero, zero, zero, zero, zero, zero, zero, QString(), zero, zero, QString(),
                  QStringLiteral("1856"), zero, QString(), QStringLiteral("OK"), QStringLiteral("Abbrechen"),
                  QString(), QStringLiteral("OK"), QStringLiteral("Abbrechen"), zero, QString(), QString()});
    w.beginSection(35);
    repeatedRows(w, 4, times(8, QString()) + times(6, zero));
    w.beginSection(36);
    repeatedRows(w, 8,
                 {zero, QStringLiteral("---"), zero, QStringLiteral("192.168.000.000"), QStringLiteral("80"),
                  QStringLiteral("---"), QStringLiteral("---"), QStringLiteral("120")});
    w.beginSection(37);
    repeatedRows(w, 32,
                 {zero, QString(), zero, zero, zero, zero, QStringLiteral("00000100"),
                  QStringLiteral("nicht warten"), QStringLiteral("nicht warten"), QStringLiteral("nicht wiederholen"),
                  QStringLiteral("nicht wiederholen")});
    w.beginSection(38);
    repeatedRows(w, 64,
                 {zero, QString(), zero, zero, zero, zero, zero, zero, QStringLiteral("3"), zero, QString(),
                  QString()});
    w.beginSection(39);
    repeatedRows(w, 32,
                 QStringList{QString(), QStringLiteral("5")} + times(28, QString())
                     + QStringList{QStringLiteral("Reserve_1"), QStringLiteral("Reserve_2"),
                                   QStringLiteral("Reserve_3"), QStringLiteral("Reserve_4"),
                                   QStringLiteral("Reserve_5")});
    w.beginSection(40);
    repeatedRows(w, 512, {QString(), QStringLiteral("-2147483643"), QStringLiteral("-"), zero});
    w.beginSection(41);
    repeatedRows(w, 512, {zero});
    w.beginSection(42);
    repeatedRows(w, 512, QStringList(std::begin(kMotorDefaults), std::end(kMotorDefaults)));
    w.beginSection(43);
    repeatedRows(w, 256, {QString(), QStringLiteral("40Schaltaktor DEZ S/S")});
    w.beginSection(44);
    repeatedRows(w, 128, {QString()});
    w.beginSection(45);
    repeatedRows(w, 128, {QString()});
}

// Leaves the model untouched: the lines are consumed only so that the next section starts at the
// right place.
void readSections25to45(ProjectFileReader &r, ProjectData &)
{
    for (int n = 25; n <= 45; ++n) {
        r.beginSection(n);
        // The table starts at section 25, so section 34 looks up kLines[9] and reads 11 lines.
        for (int i = 0; i < kLines[n - 25]; ++i) {
            // Only section 33 has a step inside it, before its second line, matching the writer.
            if (n == 33 && i == 1)
                r.step();
            // The text is dropped unconverted, so values that differ from the written defaults
            // pass as well.
            r.rawLine();
        }
    }
}

}  // namespace qov::projectfile
