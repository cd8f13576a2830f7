#pragma once
// Project files of versions 11.000 to 12.199, written from those versions'
// layout by an emitter of their own (nothing of the program's writer), for
// the readers of those versions. Every value is a positional canary: texts
// name their section and index ("W3.12" is weather function 3, item 12),
// numbers follow the index, so a value that lands in the wrong place shows.
// Tests change single lines or items and cut the file where they need to.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qov::test {

class OldFile {
public:
    // A complete file of the version (e.g. 11102, 12002, 12108, 12109) whose
    // given combinations are in use.
    explicit OldFile(int version, const QList<int> &usedCombinations = {0, 3}, int occupiedSlots = 2);
    // A large building: every combination in use, every slot occupied, and
    // dense key matrices (each key acting on two switch modules and one
    // dimmer module).
    static OldFile large(int version);

    int version() const { return m_version; }
    // Header lines 1 to 6.
    QStringList header;
    // The content lines of section n (1 to 107), without its title line.
    // Sections the version does not have are empty and not written.
    QStringList &lines(int section) { return m_lines[section]; }
    // The items of a list line, and one item set by its 0-based index.
    QStringList items(int section, int line) const;
    void setItems(int section, int line, const QStringList &items);
    void setItem(int section, int line, int index, const QString &text);

    // The whole file, each line ended by CR LF, in Windows-1252. A file of
    // version 11 ends with its 101 closing lines instead of the data store.
    QString text() const;
    QByteArray bytes() const;
    // The text up to (not including) the given 1-based line, for files cut
    // short.
    QByteArray bytesBeforeLine(int line) const;
    // The 1-based line number of a section's first content line.
    int lineOf(int section, int line = 0) const;
    bool write(const QString &path) const;

    // Whether a file of this version has section n.
    bool hasSection(int section) const;

    // The canary values of the first sections.
    static QString weatherText(int function, int item);
    static QString keyLabel(int combination, int key);

private:
    QStringList titledLines() const;
    void buildCombinations(const QList<int> &used);
    void buildLaterSections(const QList<int> &used);

    int m_slots;

    int m_version;
    QList<QStringList> m_lines;
};

// A list line from items: every item followed by CR.
QString itemLine(const QStringList &items);

// A file of the layouts before version 11, kept as blocks of lines without
// titles; the builders of those versions fill the blocks.
class OldBlockFile {
public:
    int lineCount() const;
    // The whole file, each line ended by CR LF, in Windows-1252; a file
    // cut before the given 1-based line.
    QString text() const;
    QByteArray bytes() const;
    QByteArray bytesBeforeLine(int line) const;
    bool write(const QString &path) const;

protected:
    explicit OldBlockFile(int blocks) : m_blocks(blocks) {}
    // The 1-based line number of a block's line.
    int lineOfBlock(int block, int line) const;

    QList<QStringList> m_blocks;
};

}  // namespace qov::test
