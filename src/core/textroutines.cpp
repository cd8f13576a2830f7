#include "core/textroutines.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

#include <QMetaType>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qov {

namespace {

using platform::MessageRequest;
using platform::MsgButtons;
using platform::MsgIcon;

// The old toolkit's Mid$ with 1-based start: a start or length beyond the
// text gives a shorter (possibly empty) part instead of failing, which is
// what the time texts rely on for short input.
QString mid(const QString &text, qsizetype start1, qsizetype length)
{
    const qsizetype from = start1 - 1;
    if (from < 0 || from >= text.size() || length <= 0)
        return QString();
    return text.mid(from, length);
}

// Upper-case hexadecimal of the 32-bit two's complement, without leading
// zeros ("0" for 0), then filled with "0" up to width.
QString hexDigits(std::int32_t value, int width)
{
    return QString::number(std::uint32_t(value), 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

QString hexOrInvalid(std::int32_t value, int width)
{
    const QString digits = hexDigits(value, width);
    if (digits.size() <= width)
        return digits;
    platform::showMessage(QStringLiteral("Ungültige Daten"), MsgButtons::Ok, MsgIcon::Critical,
                          QStringLiteral("Achtung"));
    return QString();
}

// Decimal text of n, with "0" in front up to width digits for 0 .. 10^width-1;
// negatives and wider numbers come out as their plain decimal text.
QString zeroPadded(std::int64_t n, int width)
{
    if (n < 0)
        return QString::number(n);
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

bool isWaitWord(const QString &text)
{
    return text == QLatin1String("nicht warten") || text == QLatin1String("nicht wiederholen");
}

// Reads an all-digit part of a duration text. The callers hand over texts
// the program wrote itself; anything else is a type mismatch for them to
// handle, and a value past 32 bits an overflow.
std::int64_t durationPart(const QString &part)
{
    const QString source = QStringLiteral("durationTextToMs");
    if (part.isEmpty())
        raiseError(errnum::TypeMismatch, source, QStringLiteral("Type mismatch"));
    std::int64_t value = 0;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            raiseError(errnum::TypeMismatch, source, QStringLiteral("Type mismatch"));
        value = value * 10 + (c.unicode() - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            raiseError(errnum::Overflow, source, QStringLiteral("Overflow"));
    }
    return value;
}

// The field-th part (0-based) of an "R&G&B&" text. A text that ends before
// its closing "&" gives the rest of the text; a field whose opening "&" is
// missing gives the empty text.
QString rgbField(const QString &text, int field)
{
    qsizetype start = 0;
    for (int i = 0; i < field; ++i) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), start);
        if (amp < 0)
            return QString();
        start = amp + 1;
    }
    const qsizetype end = text.indexOf(QLatin1Char('&'), start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

bool isNumericVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool variantsEqual(const QVariant &a, const QVariant &b)
{
    const bool numA = isNumericVariant(a);
    const bool numB = isNumericVariant(b);
    if (numA && numB)
        return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
    // A number never equals a text, even one that reads as the same number.
    if (numA != numB)
        return false;
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

void appendUtf8(QByteArray &out, char32_t cp)
{
    if (cp < 0x80) {
        out.append(char(cp));
    } else if (cp < 0x800) {
        out.append(char(0xC0 | (cp >> 6)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.append(char(0xE0 | (cp >> 12)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    } else {
        out.append(char(0xF0 | (cp >> 18)));
        out.append(char(0x80 | ((cp >> 12) & 0x3F)));
        out.append(char(0x80 | ((cp >> 6) & 0x3F)));
        out.append(char(0x80 | (cp & 0x3F)));
    }
}

// The fourteen accented letters the Master's descriptors have always carried
// as their two UTF-8 bytes.
bool isClassicAccentedLetter(char16_t c)
{
    switch (c) {
    case u'ä': case u'ö': case u'ü': case u'Ä': case u'Ö': case u'Ü':
    case u'é': case u'è': case u'à': case u'ê': case u'É': case u'È': case u'À': case u'Ê':
        return true;
    default:
        return false;
    }
}

// character is one character of the name: a single unit or a surrogate pair.
bool isRefusedInFileName(const QString &character)
{
    static const QString refused = QStringLiteral("äöüÄÖÜéèàêÉÀÊ&<>'/*?¦+,;");
    if (character.size() == 1 && refused.contains(character.at(0)))
        return true;
    // The name must survive the Windows-1252 project files: a character
    // without a code there is refused like any other beyond ASCII.
    if (!platform::isAnsiRepresentable(character))
        return true;
    const QByteArray ansi = platform::toAnsi(character);
    const auto code = ansi.isEmpty() ? 0u : unsigned(std::uint8_t(ansi.at(0)));
    return code <= 31 || code >= 128;
}

}  // namespace

// ---------------------------------------------------------------- numbers

QString ToHex2(std::int32_t value) { return hexOrInvalid(value, 2); }

QString ToHex4(std::int32_t value) { return hexOrInvalid(value, 4); }

QString ToHex8(std::int32_t value) { return hexDigits(value, 8); }

// Lower-case letters are no digits here: the texts this reads were written
// by ToHex2/4/8. A value past 32 bits also gives -1.
std::int32_t HexTextToNumber(const QString &text)
{
    if (text.isEmpty())
        return -1;
    std::int64_t value = 0;
    for (QChar c : text) {
        int digit;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = c.unicode() - '0';
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            digit = c.unicode() - 'A' + 10;
        else
            return -1;
        value = value * 16 + digit;
        if (value > std::numeric_limits<std::int32_t>::max())
            return -1;
    }
    return std::int32_t(value);
}

QString PadToTwoDigits(std::int16_t n) { return zeroPadded(n, 2); }

QString PadToThreeDigits(std::int16_t n) { return zeroPadded(n, 3); }

// A length of 0 or less reads nothing and gives -1.
std::int16_t GetLeadingNumber(const QString &text, std::int16_t length)
{
    if (length <= 0)
        return -1;
    return tryInt16(text.left(length)).value_or(std::int16_t(-1));
}

std::int16_t GetLeadingCode(const QString &text) { return GetLeadingNumber(text, 2); }

// ---------------------------------------------------------------- colours

std::int16_t GetRedOfColour(std::int32_t colour) { return std::int16_t(std::uint32_t(colour) & 0xFF); }

std::int16_t GetGreenOfColour(std::int32_t colour) { return std::int16_t((std::uint32_t(colour) >> 8) & 0xFF); }

std::int16_t GetBlueOfColour(std::int32_t colour) { return std::int16_t((std::uint32_t(colour) >> 16) & 0xFF); }

QString GetRedFromRgbText(const QString &text) { return rgbField(text, 0); }

QString GetGreenFromRgbText(const QString &text) { return rgbField(text, 1); }

QString GetBlueFromRgbText(const QString &text) { return rgbField(text, 2); }

// ---------------------------------------------------------------- times

// Every text that is not a readable dotted time gives 0.
double TimeTextToSeconds(const QString &text)
{
    if (text.isEmpty() || text.at(0) < QLatin1Char('0') || text.at(0) > QLatin1Char('9'))
        return 0;
    const auto hours = parseNumber(mid(text, 1, 2));
    const auto minutes = parseNumber(mid(text, 4, 2));
    const auto seconds = parseNumber(mid(text, 7, 2));
    if (!hours || !minutes || !seconds)
        return 0;
    return std::trunc(*hours * 3600 + *minutes * 60 + *seconds);
}

// A text shorter than eight characters gives the parts it has: "5" becomes
// "5hms.0". A text whose second-last character is the point has been
// converted before and stays as it is, so the routine may run twice.
QString DottedTimeToHmsText(QString &text)
{
    if (text.isEmpty() || (text.size() >= 2 && text.at(text.size() - 2) == QLatin1Char('.')))
        return text;
    auto part = [&text](qsizetype start1) {
        const QString two = mid(text, start1, 2);
        return two.startsWith(QLatin1Char('0')) ? two.mid(1) : two;
    };
    text = part(1) + QLatin1Char('h') + part(4) + QLatin1Char('m') + part(7) + QLatin1String("s.0");
    return text;
}

void ShowTimeFormatHint()
{
    platform::beepAndAsk(QStringLiteral("Information"),
                         QStringLiteral("Eingabe in Stunden, Minuten und Sekunden im Format HH.MM.SS oder HH.MM"),
                         MsgIcon::Information);
}

QString waitTimeToHms(const QString &text)
{
    if (isWaitWord(text))
        return text;
    return mid(text, 1, 2) + QLatin1Char('h') + mid(text, 4, 2) + QLatin1Char('m') + mid(text, 7, 2)
        + QLatin1Char('s');
}

QString hmsToWaitTime(const QString &text)
{
    if (isWaitWord(text))
        return text;
    return mid(text, 1, 2) + QLatin1Char('.') + mid(text, 4, 2) + QLatin1Char('.') + mid(text, 7, 2);
}

// A text without "m", "s" or ".", with the "s" before the "m", or with
// anything but digits in a part raises error 13 (type mismatch); a total
// past 32 bits raises error 6 (overflow). The caller decides what to do.
std::int32_t durationTextToMs(const QString &text)
{
    if (text.isEmpty())
        return 1000;
    const qsizetype m = text.indexOf(QLatin1Char('m'), 0, Qt::CaseInsensitive);
    const qsizetype s = text.indexOf(QLatin1Char('s'), 0, Qt::CaseInsensitive);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (m < 0 || s < 0 || point < 0 || s < m)
        raiseError(errnum::TypeMismatch, QStringLiteral("durationTextToMs"), QStringLiteral("Type mismatch"));
    const std::int64_t total = durationPart(text.left(m)) * 60000 + durationPart(text.mid(m + 1, s - m - 1)) * 1000
        + durationPart(text.mid(point + 1, 3));
    if (total > std::numeric_limits<std::int32_t>::max())
        raiseError(errnum::Overflow, QStringLiteral("durationTextToMs"), QStringLiteral("Overflow"));
    return std::int32_t(total);
}

// Division truncates towards zero as the old integer division did, so a
// negative count shows its sign in the last part it reaches. Minutes past
// the 16-bit range are written in full rather than overflowing.
QString msToDurationText(std::int32_t ms)
{
    const std::int32_t minutes = ms / 60000;
    const std::int32_t rest = ms % 60000;
    return zeroPadded(minutes, 2) + QLatin1Char('m') + zeroPadded(rest / 1000, 2) + QLatin1String("s.")
        + zeroPadded(rest % 1000, 3);
}

// ---------------------------------------------------------------- texts

QString DecodeStoredLineBreaks(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.unicode() == 250)
            c = QLatin1Char('\n');
        else if (c.unicode() == 253)
            c = QLatin1Char('\r');
    }
    return out;
}

QString EncodeStoredLineBreaks(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == QLatin1Char('\r'))
            c = QChar(253);
        else if (c == QLatin1Char('\n'))
            c = QChar(250);
    }
    return out;
}

QString messageExcerpt(const QString &text)
{
    constexpr qsizetype kMax = 40;
    QString out;
    out.reserve(qMin(text.size(), kMax) + 3);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            continue;
        if (out.size() == kMax)
            return out + QStringLiteral("...");
        out.append(c);
    }
    return out;
}

QString GetIndent(std::int16_t level)
{
    if (level < 0)
        return QString();
    return QString(2 * (qsizetype(level) + 1), QLatin1Char(' '));
}

// Every line gets the pad; a final CR LF gets none after it. A text that
// does not end in CR LF keeps its last line whole (nothing is cut off).
// A level of 0 or less returns the text unchanged.
QString IndentLines(const QString &text, std::int16_t level)
{
    if (level <= 0 || text.isEmpty())
        return text;
    const QString pad(2 * qsizetype(level), QLatin1Char(' '));
    const QLatin1String crlf("\r\n");
    QString out;
    out.reserve(text.size() + pad.size() * (text.count(crlf) + 1));
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        const qsizetype end = text.indexOf(crlf, lineStart);
        const qsizetype next = end < 0 ? text.size() : end + 2;
        out += pad;
        out += QStringView(text).mid(lineStart, next - lineStart);
        lineStart = next;
    }
    return out;
}

bool IsInArray(const QVariant &value, const QVariantList &array)
{
    for (const QVariant &element : array) {
        if (variantsEqual(value, element))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- encoders

// Control characters (C0, DEL, C1), unpaired surrogates and the two
// non-characters XML cannot carry become "."; every other character beyond
// ASCII is written as UTF-8.
QByteArray EncodeXmlText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        char32_t cp = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            cp = QChar::surrogateToUcs4(c, text.at(i + 1).unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            out.append('.');
            continue;
        }
        if (isClassicAccentedLetter(c)) {
            out.append(char(0xC3));
            out.append(char(c - 64));
            continue;
        }
        switch (cp) {
        case U'<': out.append("&lt;"); continue;
        case U'>': out.append("&gt;"); continue;
        case U'&': out.append("&amp;"); continue;
        case U'"': out.append("&quot;"); continue;
        case U'\'': out.append("&apos;"); continue;
        case U'°': out.append("&#176;"); continue;
        default: break;
        }
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFE || cp == 0xFFFF)
            out.append('.');
        else
            appendUtf8(out, cp);
    }
    return out;
}

// Names go into a request path as one segment; everything outside the
// unreserved set is escaped, so no name can reach a different path or query.
QByteArray EncodeUrlText(const QString &text)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = platform::toAnsi(text);
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        const auto b = std::uint8_t(ch);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')
            || b == '-' || b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out.append(char(b));
        } else {
            out.append('%');
            out.append(hex[b >> 4]);
            out.append(hex[b & 0x0F]);
        }
    }
    return out;
}

// The name part is what follows the last "\" or "/": paths on this system
// use "/", and old project paths may still carry "\". An empty name part
// (a path ending in a separator) holds no refused character and gives "ok".
QString CheckFileName(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString name = path.mid(cut + 1);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype units = name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString c = name.mid(i, units);
        i += units - 1;
        if (!isRefusedInFileName(c))
            continue;
        platform::showMessage(QStringLiteral("Bitte keine Umlaute und Sonderzeichen im Dateinamen verwenden (") + c
                                  + QLatin1Char(')'),
                              MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Information"));
        return QStringLiteral("error");
    }
    return QStringLiteral("ok");
}

// Summed modulo 256 as it goes, so no text is too long for the sum.
QString TextChecksumHex(const QString &text)
{
    std::uint32_t sum = 0;
    for (QChar c : text)
        sum = (sum + (c.unicode() & 0xFF)) & 0xFF;
    return hexDigits(std::int32_t(sum), 2);
}

}  // namespace qov
