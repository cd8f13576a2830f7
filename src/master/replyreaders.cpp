#include "master/replyreaders.h"

#include "platform/ansi.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qov::master {

namespace {

// A reply is read either as text or as the bytes it came as. The bytes are
// read where they lie: a reply can be as large as the reply limit, and its
// text would take twice that again. Only the pieces a reader returns are
// converted.

// Each Windows-1252 byte as its text's case folding gives it back, so a
// search on the bytes ignores letter case exactly as one on the text.
const std::array<char, 256> &ansiFold()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> fold{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QByteArray folded = platform::toAnsi(platform::fromAnsi(QByteArray(1, byte)).toCaseFolded());
            fold[size_t(b)] = folded.size() == 1 && folded != "?" ? folded[0] : byte;
        }
        return fold;
    }();
    return table;
}

qsizetype indexIn(QStringView text, QStringView what, qsizetype from)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

#if defined(__SSE2__)
// The bytes that fold as `byte` does, at most two (a letter's two cases,
// or the byte alone); false when there are more.
bool foldVariants(const std::array<char, 256> &fold, char byte, std::array<char, 2> &variants)
{
    int count = 0;
    for (int b = 0; b < 256; ++b) {
        if (fold[size_t(b)] != fold[size_t(uchar(byte))])
            continue;
        if (count == 2)
            return false;
        variants[size_t(count++)] = char(b);
    }
    if (count == 1)
        variants[1] = variants[0];
    return true;
}

// A search of 16 places at a time for the word's first and last byte, in
// either case, the rest compared only where both stand: a reply's most
// frequent bytes ('<', '"', the letters of its names) would stop a search
// for a word's first byte alone at every tag. nullopt when the word's end
// bytes fold from more than two bytes each.
std::optional<qsizetype> pairedIndexIn(QByteArrayView text, QByteArrayView what, qsizetype from)
{
    const std::array<char, 256> &fold = ansiFold();
    std::array<char, 2> firsts{}, lasts{};
    if (!foldVariants(fold, what.front(), firsts) || !foldVariants(fold, what.back(), lasts))
        return std::nullopt;
    const qsizetype length = what.size();
    const char *base = text.data();
    const auto matchesAt = [&](qsizetype at) {
        for (qsizetype k = 0; k < length; ++k) {
            if (fold[size_t(uchar(base[at + k]))] != fold[size_t(uchar(what[k]))])
                return false;
        }
        return true;
    };
    const __m128i first0 = _mm_set1_epi8(firsts[0]), first1 = _mm_set1_epi8(firsts[1]);
    const __m128i last0 = _mm_set1_epi8(lasts[0]), last1 = _mm_set1_epi8(lasts[1]);
    const qsizetype lastStart = text.size() - length;
    qsizetype at = from;
    // The last of the 16 places still leaves the word's length before the end.
    for (; at + 15 <= lastStart; at += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + at));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + at + length - 1));
        const __m128i both = _mm_and_si128(_mm_or_si128(_mm_cmpeq_epi8(heads, first0), _mm_cmpeq_epi8(heads, first1)),
                                           _mm_or_si128(_mm_cmpeq_epi8(tails, last0), _mm_cmpeq_epi8(tails, last1)));
        for (unsigned mask = unsigned(_mm_movemask_epi8(both)); mask != 0; mask &= mask - 1) {
            const qsizetype candidate = at + std::countr_zero(mask);
            if (matchesAt(candidate))
                return candidate;
        }
    }
    for (; at <= lastStart; ++at) {
        if (matchesAt(at))
            return at;
    }
    return -1;
}
#endif

qsizetype indexIn(QByteArrayView text, QByteArrayView what, qsizetype from)
{
    const std::array<char, 256> &fold = ansiFold();
    const auto folded = [&fold](char c) { return fold[size_t(uchar(c))]; };
    from = qMax<qsizetype>(0, from);
    if (what.isEmpty())
        return from <= text.size() ? from : -1;
    const qsizetype last = text.size() - what.size();
    if (from > last)
        return -1;
#if defined(__SSE2__)
    if (what.size() >= 2) {
        if (const std::optional<qsizetype> at = pairedIndexIn(text, what, from))
            return *at;
    }
#endif
    // A single byte, or a word whose end bytes fold from more bytes: the
    // bytes a match may start with, the first byte of `what` in either
    // case. The scan for them runs over a whole reply at the speed of
    // memchr, and only where one stands is the rest compared.
    const char first = folded(what[0]);
    std::array<char, 256> starts{};
    int startCount = 0;
    for (int b = 0; b < 256; ++b) {
        if (fold[size_t(b)] == first)
            starts[size_t(startCount++)] = char(b);
    }
    const char *base = text.data();
    const auto nextStart = [&](char byte, qsizetype at) -> qsizetype {
        if (at > last)
            return -1;
        const void *hit = std::memchr(base + at, byte, size_t(last + 1 - at));
        return hit == nullptr ? -1 : static_cast<const char *>(hit) - base;
    };
    const auto restMatches = [&](qsizetype at) {
        qsizetype i = 1;
        while (i < what.size() && folded(base[at + i]) == folded(what[i]))
            ++i;
        return i == what.size();
    };
    std::array<qsizetype, 256> next{};
    for (int k = 0; k < startCount; ++k)
        next[size_t(k)] = nextStart(starts[size_t(k)], from);
    for (;;) {
        int nearest = -1;
        for (int k = 0; k < startCount; ++k) {
            if (next[size_t(k)] >= 0 && (nearest < 0 || next[size_t(k)] < next[size_t(nearest)]))
                nearest = k;
        }
        if (nearest < 0)
            return -1;
        const qsizetype at = next[size_t(nearest)];
        if (restMatches(at))
            return at;
        next[size_t(nearest)] = nextStart(starts[size_t(nearest)], at + 1);
    }
}

// How a reader meets a reply of either form: the view it searches, the
// form of the words it searches for, and the text of a piece it returns.
struct AsText {
    using View = QStringView;
    static QString word(const QString &w) { return w; }
    static QString piece(View text, qsizetype at, qsizetype length) { return text.mid(at, length).toString(); }
};
struct AsBytes {
    using View = QByteArrayView;
    static QByteArray word(const QString &w) { return platform::toAnsi(w); }
    static QString piece(View text, qsizetype at, qsizetype length)
    {
        at = qBound<qsizetype>(0, at, text.size());
        length = qBound<qsizetype>(0, length, text.size() - at);
        return textOf(text.sliced(at, length));
    }
};

// Positions count from 1; 0 means not found. The search starts at `from`.
template <typename Form, typename Word>
qsizetype find(typename Form::View text, const Word &what, qsizetype from = 1)
{
    if (from < 1)
        from = 1;
    if (from - 1 > text.size())
        return 0;
    const qsizetype at = indexIn(text, what, from - 1);
    return at < 0 ? 0 : at + 1;
}

// The text strictly between positions a and b; false when that would be a
// negative length.
template <typename Form>
bool between(typename Form::View text, qsizetype a, qsizetype b, QString &out)
{
    const qsizetype length = b - a - 1;
    if (length < 0)
        return false;
    out = Form::piece(text, a, length);  // position a + 1 is index a
    return true;
}

template <typename Form>
QString httpStatus(typename Form::View reply)
{
    const qsizetype h = find<Form>(reply, Form::word(QStringLiteral("HTTP/1.")));
    if (h == 0)
        return QStringLiteral("0");
    const qsizetype e = find<Form>(reply, Form::word(QStringLiteral("\r")), h);
    if (h > e)
        return QStringLiteral("2");
    // The codes count only where they first occur before the status line
    // ends, so the search never needs to go past it.
    const typename Form::View line = reply.first(e - 1);
    const qsizetype p = find<Form>(line, Form::word(QStringLiteral("401")));
    const qsizetype q = find<Form>(line, Form::word(QStringLiteral("200")));
    if (p > 0)
        return QStringLiteral("401");
    if (q > 0)
        return QStringLiteral("200");
    return QString();
}

template <typename Form>
QString parameterValue(typename Form::View text, const QString &key, int mode)
{
    if (mode == 0)
        return find<Form>(text, Form::word(key)) > 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (mode != 1)
        return QString();

    const qsizetype s = find<Form>(text, Form::word(key));
    if (s == 0)
        return QString();
    const auto quote = Form::word(QStringLiteral("\""));
    const qsizetype a = find<Form>(text, quote, s);
    const qsizetype e = find<Form>(text, Form::word(QStringLiteral("\r")), s);
    const qsizetype b = find<Form>(text, quote, a + 1);

    QString result;
    if (b < e)
        between<Form>(text, a, b, result);
    else
        result = QStringLiteral("noparameter");
    // No CR after the key (a single element cut out of a reply): the quoted
    // value counts all the same.
    if (e == 0)
        between<Form>(text, a, b, result);
    return result;
}

template <typename Form>
QString soapElement(typename Form::View reply, const QString &tag)
{
    const auto open = Form::word(QStringLiteral("<u:") + tag);
    const qsizetype length = open.size();
    const qsizetype p = find<Form>(reply, open);
    qsizetype sl = 0, e = 0, c = 0;
    if (p != 0) {
        e = find<Form>(reply, Form::word(QStringLiteral("\r")), p);
        // Only an end of the element on its own line counts, so the search
        // for it stops at the line end instead of running through the rest
        // of the reply.
        if (e > 0)
            sl = find<Form>(reply.first(e - 1), Form::word(QStringLiteral("/>")), p);
        if (sl == 0)
            c = find<Form>(reply, Form::word(QStringLiteral("</u:") + tag), p);
    }
    // The piece starts after the name and the one character that follows it.
    const qsizetype n = p + length + 1;
    QString result;
    if (sl > 0 && sl < e) {
        if (sl - n >= 0)
            result = Form::piece(reply, n - 1, sl - n);
    } else if (c > p) {
        if (c - n >= 0)
            result = Form::piece(reply, n - 1, c - n);
    }
    return result;
}

template <typename Form>
std::optional<QString> serverHeader(typename Form::View reply)
{
    const auto key = Form::word(QStringLiteral("SERVER: "));
    const qsizetype at = indexIn(reply, key, 0);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + key.size();
    const qsizetype end = reply.indexOf(Form::word(QStringLiteral("\r\n")), start);
    if (end < 0)
        return std::nullopt;
    return Form::piece(reply, start, end - start);
}

}  // namespace

QString GetHttpStatus(const QString &reply) { return httpStatus<AsText>(reply); }
QString GetHttpStatus(const QByteArray &reply) { return httpStatus<AsBytes>(reply); }

QString GetParameterValue(const QString &text, const QString &key, int mode)
{
    return parameterValue<AsText>(text, key, mode);
}
QString GetParameterValue(const QByteArray &text, const QString &key, int mode)
{
    return parameterValue<AsBytes>(text, key, mode);
}

QString GetSoapElement(const QString &reply, const QString &tag) { return soapElement<AsText>(reply, tag); }
QString GetSoapElement(const QByteArray &reply, const QString &tag) { return soapElement<AsBytes>(reply, tag); }

std::optional<QString> GetServerHeader(const QString &reply) { return serverHeader<AsText>(reply); }
std::optional<QString> GetServerHeader(const QByteArray &reply) { return serverHeader<AsBytes>(reply); }

qsizetype indexOfIgnoringCase(QByteArrayView bytes, QByteArrayView what, qsizetype from)
{
    return indexIn(bytes, what, from);
}

QString textOf(QByteArrayView bytes)
{
    return platform::fromAnsi(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

bool isAcceptedStatus(const QByteArray &reply)
{
    // "HTTP/1.x 2nn ..."
    if (!reply.startsWith("HTTP/1.") || reply.size() < 12 || reply.at(8) != ' ')
        return false;
    const char hundreds = reply.at(9);
    return hundreds == '2' && std::isdigit(static_cast<unsigned char>(reply.at(10))) &&
           std::isdigit(static_cast<unsigned char>(reply.at(11))) &&
           (reply.size() == 12 || reply.at(12) == ' ' || reply.at(12) == '\r');
}

namespace {

const QString kSoapEnvelopeNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
constexpr QByteArrayView kFaultName = "Fault";

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A byte that may stand in a namespace prefix. Wider than the names XML
// allows, so that no prefix of a real element is missed: which tags are
// elements, and of which namespace, the XML reader decides.
bool isPrefixByte(char c)
{
    return c != '\0' && !isXmlSpace(c) && std::strchr("<>/=:\"'&!?", c) == nullptr;
}

// The body of a reply: what follows the empty line after its head, without
// the white space before the XML declaration, which the reader would
// refuse although the document is sound. Empty for a reply without a head.
QByteArrayView bodyOf(QByteArrayView reply)
{
    const qsizetype blank = reply.indexOf(QByteArrayView("\r\n\r\n"));
    if (blank < 0)
        return {};
    QByteArrayView body = reply.sliced(blank + 4);
    qsizetype lead = 0;
    while (lead < body.size() && isXmlSpace(body[lead]))
        ++lead;
    return body.sliced(lead);
}

// How many tags in the body may start an element named Fault: "<Fault" or
// "<prefix:Fault" followed by white space, "/", ">" or the end of the body.
// Every Fault element begins with one of them, so a body without any holds
// none, and its bytes are searched only at the speed of a plain search.
qsizetype faultTagCount(QByteArrayView body)
{
    // The standard library's search runs at the speed of memchr.
    const std::string_view bytes(body.data(), size_t(body.size()));
    const std::string_view name(kFaultName.data(), size_t(kFaultName.size()));
    qsizetype count = 0;
    for (size_t found = bytes.find(name); found != std::string_view::npos;
         found = bytes.find(name, found + name.size())) {
        const qsizetype at = qsizetype(found);
        const qsizetype after = at + kFaultName.size();
        if (after < body.size() && !isXmlSpace(body[after]) && body[after] != '/' && body[after] != '>')
            continue;
        qsizetype before = at - 1;
        if (before >= 0 && body[before] == ':') {
            // Back over the prefix; it stops at the ':' of any tag before,
            // so no byte is passed twice.
            qsizetype start = before;
            while (start > 0 && isPrefixByte(body[start - 1]))
                --start;
            if (start == before)
                continue;
            before = start - 1;
        }
        if (before >= 0 && body[before] == '<')
            ++count;
    }
    return count;
}

}  // namespace

namespace {

// The body as the XML reader takes it, a piece at a time: before each
// piece the windows get their pass, so a body as large as the reply limit,
// which takes seconds to read as XML, keeps no window from painting. The
// pieces are the reader's own (some KiB); a pass that is not due returns
// at once.
class PacedBody final : public QBuffer {
public:
    PacedBody(QByteArray *bytes, const std::function<void()> &pass) : QBuffer(bytes), m_pass(pass) {}

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_pass)
            m_pass();
        return QBuffer::readData(data, maxSize);
    }

private:
    const std::function<void()> &m_pass;
};

bool judgeSoapFault(QByteArrayView reply, const std::function<void()> &pass)
{
    const QByteArrayView body = bodyOf(reply);
    const qsizetype tags = faultTagCount(body);
    if (tags == 0)
        return false;
    // The reader takes the body through a device so that it decodes a piece
    // at a time: of a body as large as the reply limit only that piece and
    // the text of the node being read stand beside it as text. It stops at
    // the first Fault of the envelope's namespace, or once it has judged
    // every tag that may be one.
    QByteArray bytes = QByteArray::fromRawData(body.data(), body.size());
    PacedBody device(&bytes, pass);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&device);
    qsizetype judged = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Fault"))
            continue;
        if (xml.namespaceUri() == kSoapEnvelopeNamespace)
            return true;
        if (++judged >= tags)
            return false;
    }
    // A well-formed body read to its end: the other tags stood in comments
    // or character data. A body the reader gave up on may hold a Fault in
    // the part it did not judge, and a reply that may be a Fault is no
    // reply carried out.
    return xml.hasError();
}

// The verdict on the reply the road took last, kept with the reply: the
// bytes it holds stay where they were judged, and no others can take their
// place while it holds them.
struct TakenReply {
    QByteArray reply;
    bool fault = false;
};

TakenReply &takenReply()
{
    static TakenReply taken;
    return taken;
}

}  // namespace

bool holdsSoapFault(QByteArrayView reply)
{
    const TakenReply &taken = takenReply();
    if (!reply.isEmpty() && reply.data() == taken.reply.constData() && reply.size() == taken.reply.size())
        return taken.fault;
    return judgeSoapFault(reply, {});
}

void judgeTakenReply(const QByteArray &reply, const std::function<void()> &pass)
{
    forgetTakenReply();
    takenReply() = {reply, judgeSoapFault(reply, pass)};
}

void forgetTakenReply()
{
    takenReply() = {};
}

bool isSoapReplyAccepted(const QByteArray &reply) { return isAcceptedStatus(reply) && !holdsSoapFault(reply); }

}  // namespace qov::master
