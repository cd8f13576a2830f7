#include "master/replyframing.h"

#include "platform/tcpclient.h"

#include <QByteArrayView>
#include <QList>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace qov::master {

namespace {

constexpr QByteArrayView kCrLf("\r\n");
constexpr qint64 kMaxSize = std::numeric_limits<qint64>::max();

bool isOws(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView withoutOws(QByteArrayView text)
{
    while (!text.isEmpty() && isOws(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isOws(text.back()))
        text.chop(1);
    return text;
}

// A byte a field's name may hold: a letter, a digit, or one of the marks
// HTTP lets stand in a token.
bool isTokenByte(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

// The name of a field line: all of it before the first colon, a token with
// the colon right after it; nullopt for a line that has none. A name read
// any other way (a byte no token holds passed over, blanks before the
// colon trimmed) could be a CONTENT-LENGTH that the framing misses or that
// the callers, who find a field by its name and colon, do not see.
std::optional<QByteArrayView> fieldName(QByteArrayView line)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return std::nullopt;
    const QByteArrayView name = line.first(colon);
    for (const char c : name) {
        if (!isTokenByte(c))
            return std::nullopt;
    }
    return name;
}

// Lets pace run after every so much work, so that a pass over a reply as
// large as the limit leaves the windows painting in between. A step's work
// is the bytes it read or moved, and as much as kStepBytes more for the
// step itself (a chunk of a few bytes costs far more than moving them).
class Pacer {
public:
    explicit Pacer(const std::function<void()> &pace) : m_pace(pace) {}
    void step(qsizetype bytes)
    {
        m_work += kStepBytes + bytes;
        if (m_work < kWorkBetweenPaces)
            return;
        m_work = 0;
        if (m_pace)
            m_pace();
    }

private:
    static constexpr qsizetype kStepBytes = 256;
    static constexpr qsizetype kWorkBetweenPaces = 1024 * 1024;
    const std::function<void()> &m_pace;
    qsizetype m_work = 0;
};

// Moves size bytes within one buffer from `from` to `to`, a slice at a
// time, the slices in the order that never overwrites a byte still to move.
void moveBytes(char *bytes, qsizetype to, qsizetype from, qsizetype size, Pacer &pacer)
{
    constexpr qsizetype kSlice = 1024 * 1024;
    if (to == from)
        return;
    for (qsizetype done = 0; done < size;) {
        const qsizetype slice = qMin(kSlice, size - done);
        // Down from the front, up from the back.
        const qsizetype at = to < from ? done : size - done - slice;
        std::memmove(bytes + to + at, bytes + from + at, size_t(slice));
        done += slice;
        pacer.step(slice);
    }
}

// Calls take(line) for each line of lines, every one of them ended by LF,
// without its end (the LF and a CR before it).
template <typename Take>
void forEachLine(QByteArrayView lines, Take take)
{
    for (qsizetype at = 0; at < lines.size();) {
        const qsizetype lf = lines.indexOf('\n', at);
        QByteArrayView line = lines.sliced(at, lf - at);
        if (line.endsWith('\r'))
            line.chop(1);
        take(line);
        at = lf + 1;
    }
}

// Calls take(entry) for each entry of a field's comma-separated list, its
// blanks around it left out, as long as take returns true; false when take
// stopped the walk.
template <typename Take>
bool forEachListEntry(QByteArrayView list, Take take)
{
    for (qsizetype at = 0; at <= list.size();) {
        qsizetype comma = list.indexOf(',', at);
        if (comma < 0)
            comma = list.size();
        if (!take(withoutOws(list.sliced(at, comma - at))))
            return false;
        at = comma + 1;
    }
    return true;
}

// A head from `start` to its blank line.
struct Head {
    qsizetype start = 0;
    qsizetype linesEnd = 0;   // where the blank line begins: every line before it ends in LF
    qsizetype bodyStart = 0;  // past the blank line
    QByteArrayView lines(QByteArrayView reply) const { return reply.sliced(start, linesEnd - start); }
};

// The head that begins at `start`; nullopt when no blank line ends it
// within `heads` (the reply's bytes that heads may take). A line may end in
// a bare LF.
std::optional<Head> headAt(QByteArrayView heads, qsizetype start)
{
    Head head;
    head.start = start;
    for (qsizetype at = start;;) {
        const qsizetype blank = heads.sliced(at).startsWith('\n') ? 1 : heads.sliced(at).startsWith(kCrLf) ? 2 : 0;
        if (blank > 0) {
            head.linesEnd = at;
            head.bodyStart = at + blank;
            return head;
        }
        const qsizetype lf = heads.indexOf('\n', at);
        if (lf < 0)
            return std::nullopt;
        at = lf + 1;
    }
}

// The status code of a status line ("HTTP/1.1 200 OK"); -1 for a line
// that is none.
int statusCode(QByteArrayView line)
{
    if (!line.startsWith("HTTP/"))
        return -1;
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0 || line.size() < blank + 4)
        return -1;
    int code = 0;
    for (const char c : line.sliced(blank + 1, 3)) {
        if (c < '0' || c > '9')
            return -1;
        code = code * 10 + (c - '0');
    }
    if (line.size() > blank + 4 && line[blank + 4] != ' ')
        return -1;
    return code;
}

// The status code of a head, -1 when its first line is no status line.
int statusOf(QByteArrayView reply, const Head &head)
{
    const QByteArrayView lines = head.lines(reply);
    QByteArrayView first = lines.first(qMax<qsizetype>(0, lines.indexOf('\n')));
    if (first.endsWith('\r'))
        first.chop(1);
    return statusCode(first);
}

// A head as the callers read it, from its lines: the status line and the
// field lines, each ended by CR LF, a folded line joined to the field it
// continues by one blank (in place of the line end and the blanks around
// it), then the blank line. nullopt when a line is no field, or a folded
// one has no field before it.
std::optional<QByteArray> readHead(QByteArrayView lines)
{
    QByteArray head;
    // A CR for each bare LF at most: a field line holds at least a name
    // and a colon.
    head.reserve(lines.size() + lines.size() / 2 + 2 * kCrLf.size());
    bool statusLine = true;
    bool fieldSeen = false;
    bool broken = false;
    forEachLine(lines, [&](QByteArrayView line) {
        if (broken)
            return;
        if (std::exchange(statusLine, false)) {
            head.append(line).append(kCrLf);
            return;
        }
        if (!line.isEmpty() && isOws(line.front())) {
            if (!fieldSeen) {
                broken = true;
                return;
            }
            head.chop(kCrLf.size());
            while (isOws(head.back()))
                head.chop(1);
            head.append(' ').append(withoutOws(line)).append(kCrLf);
            return;
        }
        if (!fieldName(line)) {
            broken = true;
            return;
        }
        fieldSeen = true;
        head.append(line).append(kCrLf);
    });
    if (broken)
        return std::nullopt;
    return head.append(kCrLf);
}

// The fields of a final head that say where the body ends.
struct HeadFields {
    QList<QByteArrayView> lengths;  // the values of every CONTENT-LENGTH line
    QList<QByteArrayView> codings;  // the values of every Transfer-Encoding line
};

// head: as readHead gives it, every line a field after the status line.
HeadFields readFields(QByteArrayView head)
{
    HeadFields fields;
    bool statusLine = true;
    forEachLine(head.chopped(kCrLf.size()), [&](QByteArrayView line) {
        if (std::exchange(statusLine, false))
            return;
        const QByteArrayView name = *fieldName(line);
        const QByteArrayView value = line.sliced(name.size() + 1).trimmed();
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            fields.lengths.append(value);
        else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0)
            fields.codings.append(value);
    });
    return fields;
}

// What the codings of a reply's Transfer-Encoding lines make of its body.
enum class Coding {
    None,      // no line names one
    Identity,  // identity alone: the body as it came
    Chunked,
    Broken,    // one the program cannot decode
};

// The lines of a field are one list; empty entries count for nothing, and
// identity means no coding. chunked is applied once and has no
// parameters.
Coding codingOf(const QList<QByteArrayView> &lists)
{
    bool named = false;
    bool chunked = false;
    const auto take = [&](QByteArrayView coding) {
        if (coding.isEmpty())
            return true;
        named = true;
        if (coding.compare("identity", Qt::CaseInsensitive) == 0)
            return true;
        if (chunked || coding.compare("chunked", Qt::CaseInsensitive) != 0)
            return false;
        chunked = true;
        return true;
    };
    for (const QByteArrayView list : lists) {
        if (!forEachListEntry(list, take))
            return Coding::Broken;
    }
    return chunked ? Coding::Chunked : named ? Coding::Identity : Coding::None;
}

// The body's length from every CONTENT-LENGTH value: decimal digits, the
// same number however often it is given, in one line as a list or in
// several lines; nullopt for anything else.
std::optional<qint64> declaredLength(const QList<QByteArrayView> &values)
{
    std::optional<qint64> length;
    const auto takeNumber = [&length](QByteArrayView digits) {
        if (digits.isEmpty())
            return false;
        qint64 number = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9')
                return false;
            const int digit = c - '0';
            if (number > (kMaxSize - digit) / 10)
                return false;
            number = number * 10 + digit;
        }
        if (length && *length != number)
            return false;
        length = number;
        return true;
    };
    for (const QByteArrayView value : values) {
        if (!forEachListEntry(value, takeNumber))
            return std::nullopt;
    }
    return length;
}

// The size of a chunk from its size line (hexadecimal digits, perhaps an
// extension after ';'), read by its value however many zeros lead it;
// nullopt when the line is no size or one too large for any reply.
std::optional<qint64> chunkSize(QByteArrayView line)
{
    const qsizetype semicolon = line.indexOf(';');
    const QByteArrayView digits = (semicolon < 0 ? line : line.first(semicolon)).trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    qint64 size = 0;
    for (const char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        if (size > (kMaxSize - digit) / 16)
            return std::nullopt;
        size = size * 16 + digit;
    }
    return size;
}

// Walks the chunks from `at` to the last one, calling take(from, size) for
// each chunk's data in their order. A size line is searched for its end
// no further than it may reach. The trailer after the last chunk carries
// nothing a caller reads.
template <typename Take>
ReplyFraming walkChunks(QByteArrayView reply, qsizetype at, Take take, Pacer &pacer)
{
    for (;;) {
        const QByteArrayView rest = reply.sliced(at);
        const qsizetype lineBytes = rest.first(qMin(rest.size(), kMaxChunkLineBytes + kCrLf.size())).indexOf(kCrLf);
        if (lineBytes < 0)
            return rest.size() < kMaxChunkLineBytes + kCrLf.size() ? ReplyFraming::ChunksOpen
                                                                     : ReplyFraming::ChunksBroken;
        pacer.step(lineBytes);
        const qsizetype lineEnd = at + lineBytes;
        const std::optional<qint64> size = chunkSize(reply.sliced(at, lineEnd - at));
        if (!size)
            return ReplyFraming::ChunksBroken;
        at = lineEnd + kCrLf.size();
        if (*size == 0)
            return ReplyFraming::Complete;
        if (*size > reply.size() - at)
            return ReplyFraming::ChunksOpen;
        take(at, qsizetype(*size));
        at += qsizetype(*size);
        if (reply.size() - at < kCrLf.size())
            return ReplyFraming::ChunksOpen;
        if (reply.sliced(at, kCrLf.size()) != kCrLf)
            return ReplyFraming::ChunksBroken;
        at += kCrLf.size();
    }
}

// Joins a chunked body's data in place from bodyStart on; returns where
// the joined data ends, or the framing when the chunks are not whole (the
// reply then is as it came).
std::optional<ReplyFraming> joinChunks(QByteArray &reply, qsizetype bodyStart, qsizetype &bodyEnd, Pacer &pacer)
{
    // The chunks are checked to the last one first: a reply that turns out
    // cut is kept as it came.
    const ReplyFraming framing = walkChunks(reply, bodyStart, [](qsizetype, qsizetype) {}, pacer);
    if (framing != ReplyFraming::Complete)
        return framing;
    // Each chunk's data moves down over the size lines before it, never
    // past the start of the next size line, which is read after it.
    char *bytes = reply.data();
    qsizetype to = bodyStart;
    walkChunks(
        reply, bodyStart,
        [&](qsizetype from, qsizetype size) {
            moveBytes(bytes, to, from, size, pacer);
            to += size;
        },
        pacer);
    bodyEnd = to;
    return std::nullopt;
}

// Puts head in place of the reply's first `span` bytes, within the
// reply's buffer. A head no longer than those bytes is written just before
// the body and the bytes before it are let go (Qt moves the start of the
// data past them, not the body). A longer one takes the room after the
// reply, which the road leaves for one more read, and the body moves up:
// the buffer grows (in place, where the allocator can) only when there is
// too little of that room.
void placeHead(QByteArray &reply, QByteArrayView head, qsizetype span, Pacer &pacer)
{
    if (head.size() <= span) {
        const qsizetype start = span - head.size();
        std::memcpy(reply.data() + start, head.data(), size_t(head.size()));
        reply.remove(0, start);
        return;
    }
    const qsizetype body = reply.size() - span;
    const qsizetype size = head.size() + body;
    reply.reserve(size);
    reply.resize(size);
    char *bytes = reply.data();
    moveBytes(bytes, head.size(), span, body, pacer);
    std::memcpy(bytes, head.data(), size_t(head.size()));
}

}  // namespace

ReplyFraming frameReply(QByteArray &reply, const std::function<void()> &pace)
{
    // Interim heads have no body; the next head follows at once. Only the
    // heads' bytes are searched for their ends, however long the reply.
    const QByteArrayView heads = QByteArrayView(reply).first(qMin(reply.size(), kMaxHeadsBytes));
    Head head;
    int status = -1;
    QByteArray read;  // the final head as the callers read it
    for (qsizetype start = 0;;) {
        const std::optional<Head> found = headAt(heads, start);
        if (!found)
            return reply.size() > heads.size() ? ReplyFraming::HeadTooLong : ReplyFraming::HeadOpen;
        head = *found;
        status = statusOf(reply, head);
        std::optional<QByteArray> lines = readHead(head.lines(reply));
        if (!lines || status == 101)
            return ReplyFraming::HeadBroken;
        if (status < 100 || status > 199) {
            read = std::move(*lines);
            break;
        }
        start = head.bodyStart;
    }

    // Where the body ends: at the head for a reply that has none, at the
    // close when neither chunks nor a length say otherwise.
    Pacer pacer(pace);
    qsizetype bodyEnd = reply.size();
    const HeadFields fields = readFields(read);
    const Coding coding = codingOf(fields.codings);
    if (status == 204 || status == 304) {
        bodyEnd = head.bodyStart;
    } else if (coding == Coding::Broken || (coding == Coding::Identity && !fields.lengths.isEmpty())) {
        return ReplyFraming::CodingBroken;
    } else if (coding == Coding::Chunked) {
        if (const std::optional<ReplyFraming> open = joinChunks(reply, head.bodyStart, bodyEnd, pacer))
            return *open;
    } else if (coding == Coding::None && !fields.lengths.isEmpty()) {
        const std::optional<qint64> length = declaredLength(fields.lengths);
        if (!length)
            return ReplyFraming::LengthBroken;
        if (reply.size() - head.bodyStart < *length)
            return ReplyFraming::BodyShort;
        bodyEnd = head.bodyStart + qsizetype(*length);
    }

    reply.truncate(bodyEnd);
    if (QByteArrayView(reply).first(head.bodyStart) != QByteArrayView(read))
        placeHead(reply, read, head.bodyStart, pacer);
    return ReplyFraming::Complete;
}

QString replyFramingText(ReplyFraming framing)
{
    switch (framing) {
    case ReplyFraming::Complete:
        return {};
    case ReplyFraming::HeadOpen:
    case ReplyFraming::BodyShort:
    case ReplyFraming::ChunksOpen:
        return platform::tcpErrorText(platform::tcp::ReplyCut);
    case ReplyFraming::HeadTooLong:
        return QStringLiteral("Antwort fehlerhaft: der Kopf der Antwort ist länger als %1 KiB.")
            .arg(kMaxHeadsBytes / 1024);
    case ReplyFraming::HeadBroken:
        return QStringLiteral("Antwort fehlerhaft: der Kopf der Antwort entspricht nicht HTTP/1.1.");
    case ReplyFraming::CodingBroken:
        return QStringLiteral("Antwort fehlerhaft: die Übertragungskodierung der Antwort (TRANSFER-ENCODING) kann "
                              "nicht gelesen werden.");
    case ReplyFraming::LengthBroken:
        return QStringLiteral("Antwort fehlerhaft: die Länge der Antwort (CONTENT-LENGTH) ist ungültig.");
    case ReplyFraming::ChunksBroken:
        return QStringLiteral("Antwort fehlerhaft: die Blöcke der Antwort (chunked) sind ungültig oder eine "
                              "Größenangabe ist länger als %1 KiB.")
            .arg(kMaxChunkLineBytes / 1024);
    }
    return {};
}

}  // namespace qov::master
