#pragma once
// The one set of number rules for values read from texts: every table of the
// project stores numbers as texts, and every reader converts them alike.

#include <QString>
#include <cstdint>
#include <optional>

namespace qov {

// Reads the number at the start of a text the way the old toolkit's Val did:
// leading blanks are skipped, then an optional sign, digits, one decimal
// point and an exponent; reading stops at the first other character. A text
// without a number gives 0.
double leadingNumber(const QString &text);

// A text that is a number as a whole: optional surrounding blanks, an
// optional sign, digits with at most one decimal point, an optional
// exponent. Empty or anything else gives nullopt.
std::optional<double> parseNumber(const QString &text);
inline bool isNumeric(const QString &text) { return parseNumber(text).has_value(); }

// Rounds to the nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

// Integer conversions that round half to even and raise error 6
// (overflow) outside the range, or error 13 (type mismatch) for a text that
// is not a number.
std::int16_t toInt16(double value);
std::int32_t toInt32(double value);
std::uint8_t toByte(double value);
std::int16_t toInt16(const QString &text);
std::int32_t toInt32(const QString &text);
double toDouble(const QString &text);

// The same conversions without raising: nullopt when the text is not a
// number or the value does not fit.
std::optional<std::int16_t> tryInt16(const QString &text);
std::optional<std::int32_t> tryInt32(const QString &text);

// Decimal texts in the C locale, never an exponent, trailing zeros removed:
// single precision with seven significant digits, double with fifteen.
QString singleText(float value);
QString doubleText(double value);

}  // namespace qov
