#pragma once
// The project file's frame: its 108 sections in fixed order, the kinds of
// lines, and the two cursors every section uses.
//
// No field of the program holds a text longer than kLongestText (a line
// edit's limit); a longer text in a file is damage. The reader keeps its
// start, notes the cut and reads on, so a damaged file cannot hand a window
// megabytes to lay out. The notes are not a field and are never cut; lines
// that carry data for other readers (the reserve lines, the data store's
// line) stay whole, and the texts taken from them are cut.
//
// The file is Windows-1252 text. Only CR LF ends a line; a CR on its own
// stays inside the line, where it ends an item of a list line. A list line
// therefore has every item followed by one CR and then the CR LF of the line
// (CR CR LF at its end); a list without items is an empty line.
//
// Two more kinds of damage are read past and noted, so the installer learns
// what the file held and the model did not take: control characters in the
// texts of the current layout (the notes keep theirs, and the older layouts
// keep them all), and items on a list line after the last one its reader
// takes.
//
// A section's writer and reader start with beginSection(n), which takes the
// progress step that falls before section n and appends or reads the title
// line. Sections must be begun in order 1, 2, 3, ...; both cursors refuse
// anything else, so a missing or doubled section cannot go unnoticed.
// Sections whose two lines are separate progress steps (7 when writing, 22,
// 23 and 33 always) call step() between their lines.

#include "core/constants.h"
#include "projectfile/textbuffer.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace qov::projectfile {

constexpr int kSectionCount = 108;
constexpr int kDataStoreSection = 107;
constexpr int kEndSection = 108;
// The progress bar's maximum; the writer takes 58 steps, the reader 57.
constexpr int kProgressMaximum = 59;

// The bare title of section 1..108, e.g. "Diverses".
QString sectionTitle(int number);
// The title line: "----- " + title + " -----".
QString sectionTitleLine(int number);

// Removes the control characters (C0, DEL and C1) a text item must not
// carry: a CR would split items, an LF the line. Returns the text itself
// when it holds none.
QString withoutControlCharacters(const QString &text);
// True when the text is written as an empty item: it is empty or holds only
// control characters. Conditions that decide which rows a list line holds
// (a combination in use, a thermostat with an address) must use this, so
// the reader, which sees the written text, decides the same way.
bool isEmptyItem(const QString &text);

// Builds the file text line by line. Items of a list line are appended one
// by one (each followed by CR) and the line is closed with endList().
class ProjectFileWriter {
public:
    // progress: whether steps are reported through the prompt service.
    explicit ProjectFileWriter(bool progress = true);

    // The progress step before the section, then its title line.
    void beginSection(int number);
    int currentSection() const { return m_section; }

    // Value lines. Texts lose their control characters.
    void appendLine(const QString &text);
    void appendLine(std::int32_t value);
    // A line taken exactly as given: the header, the encoded notes and
    // constant lines.
    void appendRawLine(QStringView text);

    // List line items and the end of the list line.
    void item(const QString &text);
    void item(std::int32_t value);
    void rawItem(QStringView text);  // a constant placeholder
    void endList();

    // One progress step inside a section.
    void step();
    int steps() const { return m_steps; }

    QString text() const;
    QString takeText();

    // Makes beginSection(section) fail, for tests of the failure path.
    void failAt(int section) { m_failAt = section; }

private:
    void progress();
    // A text without its control characters.
    void putText(const QString &text);

    TextBuffer m_text;
    int m_section = 0;
    int m_steps = 0;
    int m_failAt = -1;
    bool m_progress;
    bool m_inList = false;
};

class ProjectFileReader;

// The cursor over the items of one list line. Every item taken must end
// with a CR; a missing one is damaged content. Text items lose control
// characters; numbers follow the shared conversion rules (fractions round
// half to even, out of range or not a number is damaged content).
class ListCursor {
public:
    // Text items without their control characters (the reader notes them),
    // cut to kLongestText by the reader.
    QString text();
    // The item exactly as it stands, control characters included.
    QString rawText();
    // The same as a view into the line.
    QStringView view() { return next(); }
    std::int16_t integer();
    std::int32_t longValue();
    // 1 for the exact text "1", else 0.
    std::int16_t flag();
    void skip();
    // True while an item (even an empty one) follows: used where a line may
    // carry optional items at its end.
    bool hasItem() const;
    int itemsTaken() const { return m_items; }
    // Whether an item was asked for after the line's last CR.
    bool ranOut() const { return m_ranOut; }
    // The reader is done with the line: items after the last one taken
    // are noted as passed over. A line that ran out has none.
    void finish();

private:
    friend class ProjectFileReader;
    ListCursor(ProjectFileReader &reader, QStringView line, int lineNumber)
        : m_reader(&reader), m_line(line), m_lineNumber(lineNumber)
    {
    }
    QStringView next();

    ProjectFileReader *m_reader;
    QStringView m_line;
    int m_lineNumber;
    qsizetype m_pos = 0;
    int m_items = 0;
    bool m_ranOut = false;
};

// How often a reader met one kind of damage it reads past, and where the
// first stood: its file line and place() there.
struct ReadTally {
    int count = 0;
    int firstLine = 0;
    QString firstPlace;
};

// What a reader expects of a file: its name for messages, the sections it
// reads in file order with the progress steps after each, and the progress
// maximum. The current reader takes all 108 sections; readers of older
// versions leave some out, and a section may have no title line.
struct PlannedSection {
    int number = 0;
    int stepsAfter = 0;  // progress steps that fall after the section
    bool titled = true;  // begins with a title line
};

struct ReadPlan {
    QString reader;
    int progressMaximum = kProgressMaximum;
    int stepsAfterHeader = 0;  // steps between the header and the first section
    QList<PlannedSection> sections;
    // The titles messages name, by section number - 1; empty: the current
    // file's titles.
    QStringList titles;

    QString title(int number) const;

    // The current file versions: every section, each with its title.
    static const ReadPlan &current();
    // The given sections, numbered as in the current file, with the current
    // progress steps between them; `untitled` have no title line.
    static ReadPlan ofSections(const QString &reader, int progressMaximum, const QList<int> &numbers,
                               const QList<int> &untitled = {});
};

// The cursor over the lines of a whole file. Reading past the end, a list
// item without its CR and a number that does not convert raise a QovError
// (62 past the end, 13 not a number, 6 out of range) named after the
// reader; the reader's caller reports it with the place given here.
//
// In skip mode a reader goes on after a value that does not convert: the
// value keeps what it held, and the place is noted here and logged. The end
// of the file is never skipped.
class ProjectFileReader {
public:
    // progress: whether steps are reported through the prompt service.
    explicit ProjectFileReader(QString fileText, bool progress = true, const ReadPlan &plan = ReadPlan::current());

    const QString &readerName() const { return m_plan.reader; }
    // The plan, which a reader may still narrow after the header (a section
    // that only some versions of its family have).
    ReadPlan &plan() { return m_plan; }

    // One header line (the first six lines).
    QString headerLine();
    // The progress steps before the section, then its title line, whose
    // text is not examined. Sections must come in the plan's order.
    void beginSection(int number);
    // Whether the plan holds the section at all.
    bool plans(int number) const;
    int currentSection() const { return m_section; }
    // The last title line as read from the file.
    const QString &lastTitle() const { return m_lastTitle; }
    // Lines outside the planned sections carry a short label of their own
    // for messages; beginSection clears it.
    void setBlock(const QString &label) { m_block = label; }
    // Where the reader stands, for messages: the block label, the current
    // section's title, or the header.
    QString place() const;
    // Whether place() is the title of the current section.
    bool inSection() const { return m_block.isEmpty() && m_section > 0; }
    // 1-based number of the line read last.
    int lineNumber() const { return m_lineNumber; }
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Whether the last failure was a read past the end of the file.
    bool pastEnd() const { return m_pastEnd; }

    // Scalar value lines. textLine() loses the control characters, as a
    // text item does.
    QString rawLine();
    // The next line as read, as a view into the reader's text: valid while
    // the reader lives.
    QStringView lineView() { return nextLine(); }
    QString textLine();
    std::int16_t integerLine();
    std::int32_t longLine();
    std::int16_t flagLine();
    std::int16_t integerLineOr(std::int16_t emptyDefault);
    std::int32_t longLineOr(std::int32_t emptyDefault);
    // Passes over lines that are read and not used.
    void skipLines(int count);

    // The next line as a list line. The cursor refers to the reader's text
    // and is valid while the reader lives.
    ListCursor list();
    // A cursor over a line read earlier and kept elsewhere; the text must
    // outlive the cursor.
    ListCursor listOf(QStringView line) { return ListCursor(*this, line, m_lineNumber); }

    void step();
    int steps() const { return m_steps; }

    // Skip mode and the places noted in it.
    void setSkipMode(bool on) { m_skipMode = on; }
    bool skipMode() const { return m_skipMode; }
    void noteSkipped(const QString &description);
    // A number line or item into v. In strict mode a text that does not
    // convert raises; in skip mode v keeps what it held and the place is
    // noted. Returns whether v took the number. A byte is 0 to 255.
    bool takeNumber(QStringView text, std::int16_t &v);
    bool takeNumber(QStringView text, std::int32_t &v);
    bool takeByte(QStringView text, std::uint8_t &v);
    const ReadTally &skipped() const { return m_skipped; }

    // A text for a field: one longer than kLongestText is cut to it, and
    // the cut is noted in either mode, at the line read last or at the
    // given file line (a text taken from a line read earlier).
    QString fieldText(QString text, int line = 0);
    const ReadTally &cut() const { return m_cut; }

    // A text item or text line without the characters no text may hold:
    // C0, DEL and C1, the last being how the bytes that Windows-1252 leaves
    // undefined read. Every character dropped is counted, in either mode,
    // at the line read last.
    QString textWithoutControls(QStringView text);
    const ReadTally &droppedCharacters() const { return m_dropped; }

    // What stands on a list line after the last item its reader takes
    // (rest): each CR ends one item passed over, and text after the last
    // CR is one more. They are counted at the given file line.
    void noteItemsAfter(QStringView rest, int line);
    const ReadTally &extraItems() const { return m_extraItems; }

    // Conversions named after this reader.
    std::int16_t toInteger(QStringView text) const;
    std::int32_t toLong(QStringView text) const;

private:
    friend class ListCursor;
    QStringView nextLine();
    [[noreturn]] void fail(int number, const QString &description) const;
    template <class Describe>
    void noteSkippedBy(Describe &&describe);
    template <typename T>
    bool takeNumberOf(QStringView text, T &v);
    // Counts n more in t, the first with its line and place, and logs the
    // case at that line with its description.
    template <class Describe>
    void note(ReadTally &t, int n, int line, Describe &&describe);

    ReadPlan m_plan;
    QString m_text;
    qsizetype m_pos = 0;
    int m_lineNumber = 0;
    int m_section = 0;
    int m_nextPlanned = 0;
    int m_steps = 0;
    bool m_progress;
    mutable bool m_pastEnd = false;
    QString m_lastTitle;
    QString m_block;
    bool m_skipMode = false;
    ReadTally m_skipped;
    ReadTally m_cut;
    ReadTally m_dropped;
    ReadTally m_extraItems;
};

// Conversions of one item or line; exposed for the section readers that
// normalise values (the wind thresholds). Raise as ProjectFileReader does,
// under the name of the current reader unless another is given.
std::int16_t convertInteger(QStringView text);
std::int32_t convertLong(QStringView text);
std::int16_t convertInteger(QStringView text, const QString &reader);
std::int32_t convertLong(QStringView text, const QString &reader);

}  // namespace qov::projectfile
