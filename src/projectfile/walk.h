#pragma once
// The one walk over the sections of the project file that serves both
// directions. A section is written as a template over a pass: the writing
// pass puts each value down, the reading pass takes it back into the same
// place. Rows that exist only under a condition are decided by the same
// expression on both sides; while reading it sees the values the file has
// already given, so writer and reader cannot disagree on how many items a
// line holds or in which order the values stand.
//
// Items of a list line go through an item stream `io`: io(value) for a
// value, io.as(value, conversion) for a value the reader takes through a
// conversion of its text (the conversion raises on damaged content),
// io.fixed(constant, value) for a constant that stands in place of a value,
// io.placeholder(constant) for a constant the reader passes over.

#include "core/conversions.h"
#include "core/errors.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "projectfile/frame.h"
#include "projectfile/sections.h"

#include <type_traits>

namespace qov::projectfile::walk {

// ---------------------------------------------------------------- items

// The items of one list line as the writer puts them down.
class ItemWriter {
public:
    static constexpr bool reading = false;

    explicit ItemWriter(ProjectFileWriter &w) : m_w(w) {}

    void operator()(const QString &v) { m_w.item(v); }
    void operator()(std::int16_t v) { m_w.item(std::int32_t(v)); }
    void operator()(std::int32_t v) { m_w.item(v); }
    void operator()(std::uint8_t v) { m_w.item(std::int32_t(v)); }
    void operator()(const WebAppElement &e)
    {
        for (int f = 0; f < WebAppElement::FieldCount; ++f)
            m_w.item(e.field(f));
    }
    // The writer puts the value down as it is.
    template <class T, class Conversion>
    void as(const T &v, Conversion &&)
    {
        (*this)(v);
    }
    // A value that decides which items follow.
    template <class T>
    void decisive(const T &v)
    {
        (*this)(v);
    }
    // A constant that stands in the file in place of the value.
    void fixed(QStringView constant, const QString &) { m_w.rawItem(constant); }
    // A constant item without a value behind it.
    void placeholder(QStringView constant) { m_w.rawItem(constant); }
    // The writer always writes every row.
    bool lineEnded() const { return false; }

private:
    ProjectFileWriter &m_w;
};

// The items of one list line as the reader takes them back. In the
// reader's skip mode an item that does not convert keeps what it held and
// reading goes on; once the line has run out of items, the later items of
// the walk keep theirs too (they are never taken from the line's start
// again).
class ItemReader {
public:
    static constexpr bool reading = true;

    ItemReader(ListCursor cursor, ProjectFileReader &reader, bool textsAsRead)
        : m_c(cursor), m_r(reader), m_textsAsRead(textsAsRead)
    {
    }

    void operator()(QString &v)
    {
        take([&] { v = text(); });
    }
    void operator()(std::int16_t &v)
    {
        take([&] { m_r.takeNumber(m_c.view(), v); });
    }
    void operator()(std::int32_t &v)
    {
        take([&] { m_r.takeNumber(m_c.view(), v); });
    }
    void operator()(std::uint8_t &v)
    {
        take([&] { m_r.takeByte(m_c.view(), v); });
    }
    void operator()(WebAppElement &e)
    {
        for (int f = 0; f < WebAppElement::FieldCount; ++f)
            (*this)(e.field(f));
    }
    // The item's text through the conversion. A text value holds the text
    // as read before the conversion, so in skip mode a conversion that
    // fails leaves the text as read.
    template <class T, class Conversion>
    void as(T &v, Conversion &&conversion)
    {
        take([&] {
            const QString item = text();
            if constexpr (std::is_same_v<T, QString>) {
                v = item;
                v = conversion(item);
            } else if constexpr (std::is_same_v<T, std::int16_t>) {
                v = m_r.toInteger(conversion(item));
            } else {
                v = m_r.toLong(conversion(item));
            }
        });
    }
    // A value that decides which items follow (a device type, a
    // generation): without it the later items have no place, so its
    // failure is damage in skip mode too.
    void decisive(std::int16_t &v) { v = m_c.integer(); }
    // Whatever stands in place of a constant is kept.
    void fixed(QStringView, QString &v) { (*this)(v); }
    void placeholder(QStringView)
    {
        take([&] { m_c.skip(); });
    }
    // No further item on the line.
    bool lineEnded() const { return m_ended || !m_c.hasItem(); }
    // In skip mode, whether the line ran out: every later item is then
    // passed over, so a long walk may stop.
    bool ranOut() const { return m_ended; }
    // The walk is done with the line: the items after its last are noted.
    void finish() { m_c.finish(); }

private:
    QString text() { return m_textsAsRead ? m_c.rawText() : m_c.text(); }

    template <class Take>
    void take(Take &&f)
    {
        if (!m_r.skipMode()) {
            f();
            return;
        }
        if (m_ended)
            return;
        try {
            f();
        } catch (const QovError &e) {
            m_ended = m_c.ranOut();
            m_r.noteSkipped(e.description());
        }
    }

    ListCursor m_c;
    ProjectFileReader &m_r;
    bool m_textsAsRead;
    bool m_ended = false;
};

// The values of row i of tables that share one index, in the order given.
template <class Io, class... Tables>
void row(Io &io, int i, Tables &...tables)
{
    (io(tables[i]), ...);
}

// Rows 0 to count - 1.
template <class Io, class... Tables>
void rows(Io &io, int count, Tables &...tables)
{
    for (int i = 0; i < count; ++i)
        row(io, i, tables...);
}

// A target (switch output, LED feedback, a source in that code space)
// that a file of an older layout stores in the old code space.
template <class Io, class T>
void targetItem(Io &io, const FileLayout &layout, T &v)
{
    if (layout.oldTargetAddresses)
        io.as(v, [](const QString &text) { return ConvertOldOutputAddress(text); });
    else
        io(v);
}

// One motor record (REG or DEZ) at element i: its 23 fields in file order.
// Fields 14 to 18 hold an enable flag and a contact, which older layouts
// give in the old code space.
template <class Io, class Columns>
void motorRecord(Io &io, const FileLayout &layout, const Columns &columns, int i)
{
    constexpr int kFirstContact = 13;
    constexpr int kLastContact = 17;
    for (int f = 0; f < int(columns.size()); ++f) {
        auto &value = (*columns[f])[i];
        if (layout.oldTargetAddresses && f >= kFirstContact && f <= kLastContact)
            io.as(value, [](const QString &text) { return ConvertOldFlagAndAddress(text); });
        else
            io(value);
    }
}

// ---------------------------------------------------------------- passes

class WritePass {
public:
    static constexpr bool reading = false;

    WritePass(ProjectFileWriter &w, const ProjectData &model) : pd(model), m_w(w) {}

    // Begins the section; the writer writes every section.
    bool begin(int section)
    {
        m_w.beginSection(section);
        return true;
    }
    void step() { m_w.step(); }
    // A step that only the writer takes.
    void writerStep() { m_w.step(); }

    // Value lines: a text, a number, a flag (read as 1 for the exact text
    // "1"), a number whose empty line reads as the default.
    void line(const QString &v) { m_w.appendLine(v); }
    void line(std::int16_t v) { m_w.appendLine(std::int32_t(v)); }
    void line(std::int32_t v) { m_w.appendLine(v); }
    void flagLine(std::int16_t v) { m_w.appendLine(std::int32_t(v)); }
    template <class T>
    void lineOr(T v, T)
    {
        line(v);
    }
    // The notes with their line breaks encoded; no other control character
    // can break the file, so the rest stays.
    void notesLine(const QString &v) { m_w.appendRawLine(EncodeStoredLineBreaks(v)); }
    // A constant line without a value behind it.
    void fixedLine(QStringView constant) { m_w.appendRawLine(constant); }

    template <class Walk>
    void list(Walk &&walk)
    {
        ItemWriter io(m_w);
        walk(io);
        m_w.endList();
    }

    const ProjectData &pd;
    const FileLayout layout{};

private:
    ProjectFileWriter &m_w;
};

class ReadPass {
public:
    static constexpr bool reading = true;

    ReadPass(ProjectFileReader &r, ProjectData &model, const FileLayout &fileLayout = {})
        : pd(model), layout(fileLayout), m_r(r)
    {
    }

    // Begins the section when the file has it.
    bool begin(int section)
    {
        if (!m_r.plans(section))
            return false;
        m_r.beginSection(section);
        return true;
    }
    void step() { m_r.step(); }
    void writerStep() {}

    void line(QString &v) { v = m_r.fieldText(layout.textsAsRead ? m_r.rawLine() : m_r.textLine()); }
    void line(std::int16_t &v) { m_r.takeNumber(m_r.lineView(), v); }
    void line(std::int32_t &v) { m_r.takeNumber(m_r.lineView(), v); }
    void flagLine(std::int16_t &v) { v = m_r.flagLine(); }
    template <class T>
    void lineOr(T &v, T emptyDefault)
    {
        const QStringView text = m_r.lineView();
        if (text.isEmpty())
            v = emptyDefault;
        else
            m_r.takeNumber(text, v);
    }
    void notesLine(QString &v) { v = DecodeStoredLineBreaks(m_r.rawLine()); }
    void fixedLine(QStringView) { m_r.rawLine(); }

    template <class Walk>
    void list(Walk &&walk)
    {
        ItemReader io(m_r.list(), m_r, layout.textsAsRead);
        walk(io);
        io.finish();
    }

    ProjectData &pd;
    const FileLayout layout;

private:
    // A line is always read; in skip mode a value that does not convert
    // keeps what it held.
    ProjectFileReader &m_r;
};

}  // namespace qov::projectfile::walk
