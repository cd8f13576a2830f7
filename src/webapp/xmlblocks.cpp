/*
 * Appends lines, elements and attributes to a growing byte array and reads numeric text fields.
 * The Text variants encode their value and pass it on to the raw ones, which write bytes
 * unchanged; a caller of a raw variant must bring bytes already fit for XML.
 */
#include "webapp/xmlblocks.h"

#include "core/numbers.h"
#include "core/textroutines.h"

namespace qov::webapp {

QByteArray pad(int level) { return level > 0 ? QByteArray(2 * qsizetype(level), ' ') : QByteArray(); }

QByteArray indentBlock(QByteArrayView block, int level)
{
    if (level <= 0 || block.isEmpty())
        return block.toByteArray();
    const QByteArray blanks = pad(level);
    QByteArray out;
    // One more than the number of line ends, to leave room for a last line without CR LF.
    out.reserve(block.size() + blanks.size() * (block.count("\r\n") + 1));
    qsizetype lineStart = 0;
    while (lineStart < block.size()) {
        const qsizetype end = block.indexOf(QByteArrayView("\r\n"), lineStart);
        // A last line without CR LF is copied to the end of the block: at level 1, "a", CR LF, "b"
        // gets two blanks before each letter.
        const qsizetype next = end < 0 ? block.size() : end + 2;
        out.append(blanks);
        out.append(block.sliced(lineStart, next - lineStart));
        lineStart = next;
    }
    return out;
}

QByteArray xml(const QString &text) { return EncodeXmlText(text); }

void appendLine(QByteArray &out, int level, QByteArrayView content)
{
    if (level > 0)
        out.append(2 * qsizetype(level), ' ');
    out.append(content);
    out.append("\r\n");
}

void appendRawTextLine(QByteArray &out, int level, QByteArrayView tag, QByteArrayView bytes)
{
    if (level > 0)
        out.append(2 * qsizetype(level), ' ');
    out.append('<');
    out.append(tag);
    out.append('>');
    out.append(bytes);
    out.append("</");
    out.append(tag);
    out.append(">\r\n");
}

void appendTextLine(QByteArray &out, int level, QByteArrayView tag, const QString &text)
{
    appendRawTextLine(out, level, tag, EncodeXmlText(text));
}

void appendAttr(QByteArray &out, QByteArrayView name, QByteArrayView value)
{
    out.append(' ');
    out.append(name);
    out.append("=\"");
    out.append(value);
    out.append('"');
}

void appendTextAttr(QByteArray &out, QByteArrayView name, const QString &value)
{
    appendAttr(out, name, EncodeXmlText(value));
}

void appendNumberAttr(QByteArray &out, QByteArrayView name, long long value)
{
    appendAttr(out, name, QByteArray::number(value));
}

int numberOr(const QString &text, int fallback)
{
    // Flags and codes are a few plain digits; only other texts take the
    // general reader.
    if (!text.isEmpty() && text.size() <= 4) {
        int value = 0;
        bool digits = true;
        for (QChar c : text) {
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            // Four digits at most, so the sum cannot overflow: "042" gives 42. With a sign or
            // letter in the text the value is meaningless and is dropped in favour of tryInt32.
            value = value * 10 + (c.unicode() - '0');
        }
        if (digits)
            return value;
    }
    return tryInt32(text).value_or(fallback);
}

}  // namespace qov::webapp
