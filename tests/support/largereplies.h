#pragma once
// Replies as large as the reply limit in the framings that cost the road
// the most: a body in small chunks, a head in bare LF, and heads of
// millions of lines or a chunk size line as long as the reply, as a broken
// or hostile Master may send them.

#include "support/soapreplies.h"

#include <QByteArray>

namespace qov::test {

// Where a reply's body begins, past the blank line of its CR LF head.
inline qsizetype bodyStartOf(const QByteArray &reply)
{
    return reply.indexOf("\r\n\r\n") + 4;
}

// The head of a reply (CR LF, with a CONTENT-LENGTH) with its length given
// over to a chunked Transfer-Encoding: the head the callers read of the
// reply in chunks.
inline QByteArray chunkedHead(const QByteArray &reply)
{
    QByteArray head = reply.first(bodyStartOf(reply) - 2);
    const qsizetype length = head.indexOf("CONTENT-LENGTH: ");
    head.remove(length, head.indexOf("\r\n", length) + 2 - length);
    return head + "TRANSFER-ENCODING: chunked\r\n\r\n";
}

// The size of a reply whose body in chunks of chunkBytes takes at most
// `size` bytes: the chunks' frames and the last chunk take their share.
inline qsizetype sizeBeforeChunks(qsizetype size, qsizetype chunkBytes)
{
    const qsizetype frame = QByteArray::number(chunkBytes, 16).size() + 4;
    return (size - 64) * chunkBytes / (chunkBytes + frame);
}

// The reply with its body in chunks of chunkBytes.
inline QByteArray inChunks(const QByteArray &reply, qsizetype chunkBytes)
{
    const QByteArray sizeLine = QByteArray::number(chunkBytes, 16) + "\r\n";
    const QByteArrayView body = QByteArrayView(reply).sliced(bodyStartOf(reply));
    QByteArray chunked = chunkedHead(reply);
    chunked.reserve(chunked.size() + body.size() + (body.size() / chunkBytes + 1) * (sizeLine.size() + 2) + 5);
    for (qsizetype at = 0; at < body.size(); at += chunkBytes) {
        const QByteArrayView piece = body.sliced(at, qMin(chunkBytes, body.size() - at));
        chunked += piece.size() == chunkBytes ? sizeLine : QByteArray::number(piece.size(), 16) + "\r\n";
        chunked.append(piece).append("\r\n");
    }
    return chunked + "0\r\n\r\n";
}

// A good SOAP reply with lastEntry at the end of its envelope's Body, its
// body in chunks of chunkBytes, all of it at most `size` bytes.
inline QByteArray largeChunkedReplyEndingIn(const QByteArray &lastEntry, qsizetype size, qsizetype chunkBytes)
{
    return inChunks(soap::largeReplyEndingIn(lastEntry, sizeBeforeChunks(size, chunkBytes)), chunkBytes);
}

// The reply with every line of its head, the blank one too, ended by a
// bare LF.
inline QByteArray withBareLfHead(const QByteArray &reply)
{
    const qsizetype body = bodyStartOf(reply);
    return reply.first(body).replace("\r\n", "\n") + reply.sliced(body);
}

// A reply of `size` bytes whose head is a status line and then `line` (its
// line end with it) over and over, before the blank line and a short body
// that a CONTENT-LENGTH among the lines may count.
inline QByteArray replyWithHeadOfLines(const QByteArray &line, qsizetype size)
{
    const QByteArray end = line.endsWith("\r\n") ? "\r\n" : "\n";
    const QByteArray status = "HTTP/1.1 200 OK" + end;
    const QByteArray body = "<x/>";
    const qsizetype room = size - status.size() - end.size() - body.size();
    return status + line.repeated(room / line.size()) + end + body;
}

// A chunked reply of `size` bytes whose first chunk's size is led by
// zeros up to the end of the reply but for that chunk and the last one.
inline QByteArray replyWithLongChunkSizeLine(qsizetype size)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: chunked\r\n\r\n";
    const QByteArray chunks = "4\r\n<x/>\r\n0\r\n\r\n";
    return head + QByteArray(size - head.size() - chunks.size(), '0') + chunks;
}

}  // namespace qov::test
