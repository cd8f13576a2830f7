#include "master/replyframing.h"

#include <QByteArrayView>
#include <QList>
#include <optional>

namespace qov::master {

namespace {

constexpr QByteArrayView kCrLf("\r\n");

struct HeadFields {
    std::optional<qint64> contentLength;
    bool chunked = false;
};

// The fields of the head that say where the body ends. A chunked transfer
// coding wins over a length, as HTTP/1.1 has it.
HeadFields readHead(QByteArrayView head)
{
    HeadFields fields;
    qsizetype at = head.indexOf(kCrLf);  // past the status line
    while (at >= 0 && at < head.size()) {
        const qsizetype start = at + kCrLf.size();
        qsizetype end = head.indexOf(kCrLf, start);
        if (end < 0)
            end = head.size();
        const QByteArrayView line = head.sliced(start, end - start);
        at = end;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArrayView name = line.first(colon).trimmed();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (name.compare("content-length", Qt::CaseInsensitive) == 0 && !fields.contentLength) {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            if (ok && length >= 0)
                fields.contentLength = length;
        } else if (name.compare("transfer-encoding", Qt::CaseInsensitive) == 0) {
            const qsizetype comma = value.lastIndexOf(',');
            const QByteArrayView last = (comma < 0 ? value : value.sliced(comma + 1)).trimmed();
            fields.chunked = last.compare("chunked", Qt::CaseInsensitive) == 0;
        }
    }
    return fields;
}

// The size of a chunk from its size line (hexadecimal digits, perhaps an
// extension after ';'); nullopt when the line is no size.
std::optional<qint64> chunkSize(QByteArrayView line)
{
    const qsizetype semicolon = line.indexOf(';');
    const QByteArrayView digits = (semicolon < 0 ? line : line.first(semicolon)).trimmed();
    if (digits.isEmpty() || digits.size() > 15)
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
        size = size * 16 + digit;
    }
    return size;
}

// Joins the chunks' data after the head; the trailer after the last chunk
// carries nothing a caller reads.
FramedReply decodeChunks(const QByteArray &raw, qsizetype bodyStart)
{
    FramedReply framed;
    QByteArray decoded = raw.left(bodyStart);
    qsizetype at = bodyStart;
    for (;;) {
        const qsizetype lineEnd = raw.indexOf(kCrLf, at);
        if (lineEnd < 0) {
            framed.framing = ReplyFraming::ChunksOpen;
            return framed;
        }
        const std::optional<qint64> size = chunkSize(QByteArrayView(raw).sliced(at, lineEnd - at));
        if (!size) {
            framed.framing = ReplyFraming::ChunksBroken;
            return framed;
        }
        at = lineEnd + kCrLf.size();
        if (*size == 0) {
            framed.decoded = std::move(decoded);
            return framed;
        }
        if (*size > raw.size() - at) {
            framed.framing = ReplyFraming::ChunksOpen;
            return framed;
        }
        decoded.append(QByteArrayView(raw).sliced(at, qsizetype(*size)));
        at += qsizetype(*size);
        if (raw.size() - at < kCrLf.size()) {
            framed.framing = ReplyFraming::ChunksOpen;
            return framed;
        }
        if (QByteArrayView(raw).sliced(at, kCrLf.size()) != kCrLf) {
            framed.framing = ReplyFraming::ChunksBroken;
            return framed;
        }
        at += kCrLf.size();
    }
}

}  // namespace

FramedReply frameReply(const QByteArray &raw)
{
    FramedReply framed;
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        framed.framing = ReplyFraming::HeadOpen;
        return framed;
    }
    const qsizetype bodyStart = headEnd + 4;
    const HeadFields fields = readHead(QByteArrayView(raw).first(headEnd));
    if (fields.chunked)
        return decodeChunks(raw, bodyStart);
    if (fields.contentLength && raw.size() - bodyStart < *fields.contentLength)
        framed.framing = ReplyFraming::BodyShort;
    return framed;
}

}  // namespace qov::master
