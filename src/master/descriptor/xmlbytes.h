#pragma once
// Byte building blocks of the Master configuration descriptor. The
// descriptor is a byte text: lines are built straight into a QByteArray,
// indented by level, ended by CR LF, and project texts enter only through
// EncodeXmlText.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qov::descriptor {

// The blanks in front of a line at `level` (2 × (level + 1); level -1 gives
// none).
const QByteArray &indent(int level);

inline void appendCrLf(QByteArray &out) { out.append("\r\n", 2); }

// One whole line: indentation, the text as it stands, CR LF.
inline void appendLine(QByteArray &out, int level, QByteArrayView text)
{
    out.append(indent(level));
    out.append(text);
    appendCrLf(out);
}

// A number in decimal, a minus sign in front when negative.
inline void appendNumber(QByteArray &out, long long value) { out.append(QByteArray::number(value)); }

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

// Puts 2 × level blanks in front of every line of a CR LF text (nothing
// after its final CR LF); level 0 or an empty text give the text unchanged.
QByteArray indentLines(const QByteArray &text, int level);
// The same, appended to out.
void appendIndentedLines(QByteArray &out, const QByteArray &text, int level);

// The text of a number with leading zeros up to `width` digits.
QByteArray zeroPadded(long long value, int width);

}  // namespace qov::descriptor
