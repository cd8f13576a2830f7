#pragma once
// Byte building blocks of the Web-App descriptor: every line ends with
// CR LF, blocks are written from column 0 and indented by their caller, and
// every value that comes from the project passes through EncodeXmlText, so
// no project text can add markup to the document the Master serves.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qov::webapp {

// 2 × level blanks.
QByteArray pad(int level);
// Puts 2 × level blanks before every line of a CR LF block, empty lines
// included; nothing after a final line end.
QByteArray indentBlock(QByteArrayView block, int level);
// A project or user text made fit for an element text or attribute value.
QByteArray xml(const QString &text);

// Appenders of one whole line (2 × level blanks, the content, CR LF).
void appendLine(QByteArray &out, int level, QByteArrayView content);
// <tag>encoded text</tag>
void appendTextLine(QByteArray &out, int level, QByteArrayView tag, const QString &text);
// <tag>bytes</tag>, the bytes already fit for XML.
void appendRawTextLine(QByteArray &out, int level, QByteArrayView tag, QByteArrayView bytes);

// ` name="value"`, value written as given / encoded / as a decimal number.
void appendAttr(QByteArray &out, QByteArrayView name, QByteArrayView value);
void appendTextAttr(QByteArray &out, QByteArrayView name, const QString &value);
void appendNumberAttr(QByteArray &out, QByteArrayView name, long long value);

// A text read as a whole number; a text that is not one gives `fallback`.
int numberOr(const QString &text, int fallback);

}  // namespace qov::webapp
