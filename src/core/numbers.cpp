#include "core/numbers.h"

#include "core/errors.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace qov {

namespace {

// The C library's number conversions follow LC_NUMERIC, which the
// application object takes from the environment: under a German locale
// "0.6" would read as 0 and 7.5 print as "7,5". Files and the Master always
// use a decimal point, so every conversion here runs in the C locale.
class CNumericLocale {
public:
    // uselocale switches the calling thread alone, so other threads keep their locale. The
    // destructor puts the previous one back, which also makes nested use work.
    CNumericLocale() : m_previous(uselocale(cLocale())) {}
    ~CNumericLocale() { uselocale(m_previous); }
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    static locale_t cLocale()
    {
        // Created once and kept for the whole run, because every later scope uses the same handle.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t m_previous;
};

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
// Accepts ASCII digits only. QChar::isDigit would let digits of other scripts through, and
// scanNumber would then cut them down to one wrong byte.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Scans a number starting at pos; returns the end position (pos when there
// is no digit) and writes the plain ASCII form into out.
qsizetype scanNumber(const QString &text, qsizetype pos, QByteArray &out)
{
    const qsizetype start = pos;
    out.clear();
    if (pos < text.size() && (text[pos] == QLatin1Char('+') || text[pos] == QLatin1Char('-'))) {
        out.append(char(text[pos].unicode()));
        ++pos;
    }
    bool digits = false;
    while (pos < text.size() && isDigit(text[pos])) {
        out.append(char(text[pos].unicode()));
        ++pos;
        digits = true;
    }
    if (pos < text.size() && text[pos] == QLatin1Char('.')) {
        out.append('.');
        ++pos;
        while (pos < text.size() && isDigit(text[pos])) {
            out.append(char(text[pos].unicode()));
            ++pos;
            digits = true;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "+" and "." do
    // not. On failure out may still hold a sign or point, so callers compare the returned position
    // before they use it.
    if (!digits)
        return start;
    if (pos < text.size() && (text[pos] == QLatin1Char('e') || text[pos] == QLatin1Char('E'))) {
        qsizetype e = pos + 1;
        // Collected apart and added only once a digit follows. In "2e+" the number therefore ends
        // after the 2 and the rest is left unread.
        QByteArray exponent("e");
        if (e < text.size() && (text[e] == QLatin1Char('+') || text[e] == QLatin1Char('-'))) {
            exponent.append(char(text[e].unicode()));
            ++e;
        }
        if (e < text.size() && isDigit(text[e])) {
            while (e < text.size() && isDigit(text[e])) {
                exponent.append(char(text[e].unicode()));
                ++e;
            }
            out.append(exponent);
            pos = e;
        }
    }
    return pos;
}

double toDoubleChecked(const QByteArray &ascii)
{
    const CNumericLocale c;
    const double v = std::strtod(ascii.constData(), nullptr);
    // A text such as "1e999" reads as infinity and is held at the largest finite double, with its
    // sign kept.
    return std::isfinite(v) ? v : (v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max());
}

template <typename T>
T convert(double value)
{
    // Rounding comes before the range test: for 16 bits 32767.4 becomes 32767 and fits, while
    // 32767.5 becomes 32768 and overflows.
    const double r = roundHalfEven(value);
    // Written as a negated test so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max())))
        raiseError(errnum::Overflow, QStringLiteral("Conversion"), QStringLiteral("Overflow"));
    return T(r);
}

template <typename T>
std::optional<T> tryConvert(const QString &text)
{
    const auto v = parseNumber(text);
    if (!v)
        return std::nullopt;
    const double r = roundHalfEven(*v);
    if (!(r >= double(std::numeric_limits<T>::min()) && r <= double(std::numeric_limits<T>::max())))
        return std::nullopt;
    return T(r);
}

double requireNumber(const QString &text)
{
    const auto v = parseNumber(text);
    // raiseError is relied on not to return, since the next statement reads the value.
    if (!v)
        raiseError(errnum::TypeMismatch, QStringLiteral("Conversion"), QStringLiteral("Type mismatch"));
    return *v;
}

QString trimmedNumberText(const char *buffer)
{
    QString s = QString::fromLatin1(buffer);
    // Zeros are removed only behind a point: "7.500" becomes "7.5" and "3.000" becomes "3", but
    // "100" stays.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString significantText(double value, int digits)
{
    // Zero has to leave here because its logarithm below would be minus infinity. Infinity and NaN
    // print as "0" too.
    if (!std::isfinite(value) || value == 0.0)
        return QStringLiteral("0");
    // Round to the wanted significant digits first, then print without an
    // exponent with exactly as many decimals as that needs.
    const CNumericLocale c;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    // The exponent is taken from the rounded value, as rounding can add a place: 9.99999999 at 7
    // digits becomes 10, exponent 1.
    const double rounded = std::strtod(buffer, nullptr);
    const int exponent = int(std::floor(std::log10(std::fabs(rounded))));
    // At 7 digits 1234.5678 has exponent 3 and so 3 decimals, "1234.568". For 12345678 the count
    // would be -1; it is held at 0 and the text is "12345680".
    const int decimals = std::max(0, digits - 1 - exponent);
    char out[400];
    // The limit of 340 decimals keeps tiny values inside the buffer; the largest double needs 309
    // digits and no decimals.
    std::snprintf(out, sizeof out, "%.*f", std::min(decimals, 340), rounded);
    return trimmedNumberText(out);
}

}  // namespace

double leadingNumber(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    QByteArray ascii;
    // Text behind the number is ignored: "12 km" gives 12, "7,5" gives 7 and "km" gives 0.
    if (scanNumber(text, pos, ascii) == pos)
        return 0.0;
    return toDoubleChecked(ascii);
}

std::optional<double> parseNumber(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    QByteArray ascii;
    const qsizetype end = scanNumber(text, pos, ascii);
    if (end == pos)
        return std::nullopt;
    qsizetype rest = end;
    while (rest < text.size() && isBlank(text[rest]))
        ++rest;
    // Only blanks may follow the number, so " 12 " reads as 12 while "12 km" and "7,5" are
    // refused.
    if (rest != text.size())
        return std::nullopt;
    return toDoubleChecked(ascii);
}

double roundHalfEven(double value)
{
    // Infinity minus its own floor would be NaN, so such values are passed on unchanged.
    if (!std::isfinite(value))
        return value;
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff > 0.5)
        return floorValue + 1.0;
    if (diff < 0.5)
        return floorValue;
    // Exactly halfway, the even neighbour wins: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

std::int16_t toInt16(double value) { return convert<std::int16_t>(value); }
std::int32_t toInt32(double value) { return convert<std::int32_t>(value); }
std::uint8_t toByte(double value) { return convert<std::uint8_t>(value); }
std::int16_t toInt16(const QString &text) { return toInt16(requireNumber(text)); }
std::int32_t toInt32(const QString &text) { return toInt32(requireNumber(text)); }
double toDouble(const QString &text) { return requireNumber(text); }

// Bad text and a value out of range both give nullopt: "40000" fails here but reads with tryInt32.
std::optional<std::int16_t> tryInt16(const QString &text) { return tryConvert<std::int16_t>(text); }
std::optional<std::int32_t> tryInt32(const QString &text) { return tryConvert<std::int32_t>(text); }

// Seven digits hide the noise of widening a float: 0.1f prints as "0.1", where 15 digits would
// give "0.100000001490116".
QString singleText(float value) { return significantText(double(value), 7); }
QString doubleText(double value) { return significantText(value, 15); }

}  // namespace qov
