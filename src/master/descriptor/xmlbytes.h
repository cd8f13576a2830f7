#pragma once
// Byte building blocks of the Master configuration descriptor. The
// descriptor is a byte text: lines are built straight into a QByteArray,
// indented by level, ended by CR LF, and project texts enter only through
// EncodeXmlText.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace qov::descriptor {

// Makes out n bytes longer and returns where the new bytes start, for the
// caller to fill.
inline char *grow(QByteArray &out, qsizetype n)
{
    const qsizetype size = out.size();
    if (out.capacity() - size < n)
        out.reserve(std::max(2 * out.capacity(), size + n + 256));
    out.resize(size + n);
    return out.data() + size;
}

// Appends bytes. QByteArray::append takes the general insert road, and a
// descriptor is millions of small pieces: this is a plain copy behind a
// capacity check.
inline void put(QByteArray &out, QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    if (n == 0)
        return;
    std::memcpy(grow(out, n), bytes.data(), std::size_t(n));
}
inline void put(QByteArray &out, char c) { put(out, QByteArrayView(&c, 1)); }

namespace detail {
constexpr int IndentLevels = 16;
// The blanks of the levels -1 to IndentLevels - 1, made once from the shared
// rule.
extern const std::array<QByteArray, IndentLevels + 1> IndentTable;
const QByteArray &deepIndent(int level);
}  // namespace detail

// The blanks in front of a line at `level` (2 × (level + 1); level -1 gives
// none).
inline const QByteArray &indent(int level)
{
    if (level >= -1 && level < detail::IndentLevels)
        return detail::IndentTable[std::size_t(level + 1)];
    return detail::deepIndent(level);
}

inline void appendCrLf(QByteArray &out) { put(out, "\r\n"); }

// One whole line: indentation, the text as it stands, CR LF.
inline void appendLine(QByteArray &out, int level, QByteArrayView text)
{
    put(out, indent(level));
    put(out, text);
    appendCrLf(out);
}

// A number in decimal, a minus sign in front when negative.
inline void appendNumber(QByteArray &out, long long value)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    put(out, QByteArrayView(digits, end.ptr - digits));
}

// A project text, encoded for the descriptor (umlauts as UTF-8, the XML
// special characters escaped).
void appendXmlText(QByteArray &out, const QString &text);

// ` name="value"` with a number as value.
void appendAttribute(QByteArray &out, QByteArrayView name, long long value);
// ` name="value"` with a project text as value (encoded).
void appendTextAttribute(QByteArray &out, QByteArrayView name, const QString &value);

// A text element on one line: indentation, <tag>, prefix, the encoded text,
// </tag>, CR LF.
void appendTextElement(QByteArray &out, int level, QByteArrayView tag, QByteArrayView prefix,
                       const QString &text);

}  // namespace qov::descriptor
