#pragma once
// Shared text, number, colour and time routines, and the encoders that make
// installer texts fit for XML, URLs and file names.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cstdint>

namespace qov {

// Numbers and hexadecimal. ToHex2/ToHex4 report a value that does not fit
// ("Ungültige Daten") and return the empty text.
QString ToHex2(std::int32_t value);
QString ToHex4(std::int32_t value);
QString ToHex8(std::int32_t value);
// -1 for the empty text or any character that is not 0-9 / A-F.
std::int32_t HexTextToNumber(const QString &text);
QString PadToTwoDigits(std::int16_t n);
QString PadToThreeDigits(std::int16_t n);
// The first `length` characters read as a whole number, else -1.
std::int16_t GetLeadingNumber(const QString &text, std::int16_t length);
std::int16_t GetLeadingCode(const QString &text);

// Colours: a colour value is 0x00BBGGRR; a colour text is "R&G&B&".
std::int16_t GetRedOfColour(std::int32_t colour);
std::int16_t GetGreenOfColour(std::int32_t colour);
std::int16_t GetBlueOfColour(std::int32_t colour);
QString GetRedFromRgbText(const QString &text);
QString GetGreenFromRgbText(const QString &text);
QString GetBlueFromRgbText(const QString &text);

// Times.
double TimeTextToSeconds(const QString &text);
QString DottedTimeToHmsText(QString &text);  // changes its argument
void ShowTimeFormatHint();
QString waitTimeToHms(const QString &text);
QString hmsToWaitTime(const QString &text);
std::int32_t durationTextToMs(const QString &text);
QString msToDurationText(std::int32_t ms);

// Texts and arrays.
QString DecodeStoredLineBreaks(const QString &text);
QString EncodeStoredLineBreaks(const QString &text);  // the reverse, for the writer
QString GetIndent(std::int16_t level);               // 2 x (level + 1) blanks
QString IndentLines(const QString &text, std::int16_t level);
bool IsInArray(const QVariant &value, const QVariantList &array);
// What of a text read from a file may stand in a message: at most 40
// characters, then "...", without control characters. A file that is no
// project file can hold anything in the place of a version or a title.
QString messageExcerpt(const QString &text);

// Encoders. The results are bytes, ready for a descriptor or a request path.
QByteArray EncodeXmlText(const QString &text);
QByteArray EncodeUrlText(const QString &text);
// "ok", "error" (after telling the installer which character is at fault),
// or the empty text for an empty path.
QString CheckFileName(const QString &path);
QString TextChecksumHex(const QString &text);

}  // namespace qov
