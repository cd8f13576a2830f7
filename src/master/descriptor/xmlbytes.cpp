#include "master/descriptor/xmlbytes.h"

#include "core/textroutines.h"

#include <algorithm>

namespace qov::descriptor {

namespace detail {

// Every descriptor line asks for its indentation, so the blanks are made
// once and handed out by reference.
const std::array<QByteArray, IndentLevels + 1> IndentTable = [] {
    std::array<QByteArray, IndentLevels + 1> table;
    for (int level = -1; level < IndentLevels; ++level)
        table[std::size_t(level + 1)] = GetIndent(std::int16_t(level)).toLatin1();
    return table;
}();

const QByteArray &deepIndent(int level)
{
    // Deeper levels never occur in the document; keep them correct anyway.
    static thread_local QByteArray deep;
    deep = GetIndent(std::int16_t(level)).toLatin1();
    return deep;
}

}  // namespace detail

namespace {

// A character EncodeXmlText writes as its own single byte: printable ASCII
// other than the XML special characters.
bool standsForItself(char16_t c)
{
    return c >= 0x20 && c < 0x7F && c != u'<' && c != u'>' && c != u'&' && c != u'"' && c != u'\'';
}

}  // namespace

void appendXmlText(QByteArray &out, const QString &text)
{
    if (text.isEmpty())
        return;
    // Most names are plain ASCII: they are copied without building the
    // encoded text first.
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    if (!std::all_of(chars, chars + n, standsForItself)) {
        put(out, EncodeXmlText(text));
        return;
    }
    std::transform(chars, chars + n, grow(out, n), [](char16_t c) { return char(c); });
}

void appendAttribute(QByteArray &out, QByteArrayView name, long long value)
{
    put(out, ' ');
    put(out, name);
    put(out, "=\"");
    appendNumber(out, value);
    put(out, '"');
}

void appendTextAttribute(QByteArray &out, QByteArrayView name, const QString &value)
{
    put(out, ' ');
    put(out, name);
    put(out, "=\"");
    appendXmlText(out, value);
    put(out, '"');
}

void appendTextElement(QByteArray &out, int level, QByteArrayView tag, QByteArrayView prefix, const QString &text)
{
    put(out, indent(level));
    put(out, '<');
    put(out, tag);
    put(out, '>');
    put(out, prefix);
    appendXmlText(out, text);
    put(out, "</");
    put(out, tag);
    put(out, '>');
    appendCrLf(out);
}

}  // namespace qov::descriptor
