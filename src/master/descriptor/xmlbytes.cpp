#include "master/descriptor/xmlbytes.h"

#include "core/textroutines.h"

#include <array>

namespace qov::descriptor {

namespace {
constexpr int CachedLevels = 16;

// Every descriptor line asks for its indentation, so the blanks are made
// once from the shared rule and handed out by reference.
const std::array<QByteArray, CachedLevels + 1> &indentTable()
{
    static const std::array<QByteArray, CachedLevels + 1> table = [] {
        std::array<QByteArray, CachedLevels + 1> t;
        for (int level = -1; level < CachedLevels; ++level)
            t[std::size_t(level + 1)] = GetIndent(std::int16_t(level)).toLatin1();
        return t;
    }();
    return table;
}
}  // namespace

const QByteArray &indent(int level)
{
    if (level >= -1 && level < CachedLevels)
        return indentTable()[std::size_t(level + 1)];
    // Deeper levels never occur in the document; keep them correct anyway.
    static thread_local QByteArray deep;
    deep = GetIndent(std::int16_t(level)).toLatin1();
    return deep;
}

void appendXmlText(QByteArray &out, const QString &text)
{
    if (!text.isEmpty())
        out.append(EncodeXmlText(text));
}

void appendAttribute(QByteArray &out, QByteArrayView name, long long value)
{
    out.append(' ');
    out.append(name);
    out.append("=\"", 2);
    appendNumber(out, value);
    out.append('"');
}

void appendTextAttribute(QByteArray &out, QByteArrayView name, const QString &value)
{
    out.append(' ');
    out.append(name);
    out.append("=\"", 2);
    appendXmlText(out, value);
    out.append('"');
}

void appendTextElement(QByteArray &out, int level, QByteArrayView tag, QByteArrayView prefix, const QString &text)
{
    out.append(indent(level));
    out.append('<');
    out.append(tag);
    out.append('>');
    out.append(prefix);
    appendXmlText(out, text);
    out.append("</", 2);
    out.append(tag);
    out.append('>');
    appendCrLf(out);
}

void appendIndentedLines(QByteArray &out, const QByteArray &text, int level)
{
    if (level <= 0 || text.isEmpty()) {
        out.append(text);
        return;
    }
    const QByteArray pad(2 * qsizetype(level), ' ');
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        const qsizetype end = text.indexOf("\r\n", lineStart);
        const qsizetype next = end < 0 ? text.size() : end + 2;
        out.append(pad);
        out.append(QByteArrayView(text).sliced(lineStart, next - lineStart));
        lineStart = next;
    }
}

QByteArray indentLines(const QByteArray &text, int level)
{
    if (level <= 0 || text.isEmpty())
        return text;
    QByteArray out;
    out.reserve(text.size() + text.size() / 8 + 2 * level);
    appendIndentedLines(out, text, level);
    return out;
}

QByteArray zeroPadded(long long value, int width)
{
    QByteArray digits = QByteArray::number(value);
    if (digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), '0'));
    return digits;
}

}  // namespace qov::descriptor
