// Whether a reply the Master closed came whole, and what of it the callers
// read: interim heads passed over, the body that the final head declares
// (its CONTENT-LENGTH, its chunks, nothing for 204 and 304, or everything
// up to the close) and nothing after it; a length that is no length, a
// coding the program cannot decode and a head that is no head make the
// reply's end unknown; so do heads and chunk size lines past their bounds.
// A reply as large as the limit is framed in its own buffer, whatever its
// framing.

#include "master/masterclient.h"
#include "master/replyframing.h"
#include "support/largereplies.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QTest>

using namespace qov;
using namespace qov::master;

Q_DECLARE_METATYPE(qov::master::ReplyFraming)

namespace {

const QByteArray kStatus = "HTTP/1.1 200 OK\r\n";
const QByteArray kBody = "<u:x value=\"1\" />\r\n";
const QByteArray kBodySize = QByteArray::number(kBody.size());
const QByteArray kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
// The body in two chunks that split its element.
const QByteArray kChunks = "5\r\n<u:x \r\nE\r\nvalue=\"1\" />\r\n\r\n";
const QByteArray kLastChunk = "0\r\n\r\n";

QByteArray withLength(const QByteArray &lengthValue)
{
    return kStatus + "CONTENT-LENGTH: " + lengthValue + "\r\n\r\n";
}

// A head of `size` bytes with its blank line: the lines given, then a
// field that pads them.
QByteArray headOfSize(const QByteArray &lines, qsizetype size)
{
    const QByteArray pad = "X-Pad: \r\n\r\n";
    return lines + "X-Pad: " + QByteArray(size - lines.size() - pad.size(), 'a') + "\r\n\r\n";
}

// The peak resident set of the process in kB from the last resetPeak() on
// (the kernel's VmHWM).
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
qint64 statusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.sliced(field.size() + 1).trimmed().chopped(3).toLongLong();
    }
    return -1;
}

}  // namespace

class TstReplyFraming : public QObject {
    Q_OBJECT

private slots:
    void framesTheReply_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<ReplyFraming>("framing");
        QTest::addColumn<QByteArray>("read");  // what the callers read of a whole reply

        const QByteArray length = withLength(kBodySize);
        const auto whole = [](const char *name, const QByteArray &raw, const QByteArray &read) {
            QTest::newRow(name) << raw << ReplyFraming::Complete << read;
        };
        // A reply that is not whole is kept as it came.
        const auto notWhole = [](const char *name, const QByteArray &raw, ReplyFraming framing) {
            QTest::newRow(name) << raw << framing << raw;
        };

        whole("length, whole", length + kBody, length + kBody);
        whole("length, bytes past it", length + kBody + "HTTP/1.1 500 Error\r\n\r\n", length + kBody);
        notWhole("length, body short", length + kBody.chopped(1), ReplyFraming::BodyShort);
        notWhole("length, no body yet", length, ReplyFraming::BodyShort);
        whole("length 0", kStatus + "Content-Length: 0\r\n\r\n", kStatus + "Content-Length: 0\r\n\r\n");
        whole("length 0, bytes past it", kStatus + "Content-Length: 0\r\n\r\n" + kBody,
              kStatus + "Content-Length: 0\r\n\r\n");
        notWhole("length, name in another case", kStatus + "content-length:  1000\r\n\r\n" + kBody,
                 ReplyFraming::BodyShort);
        whole("length only in the body", kStatus + "\r\nCONTENT-LENGTH: 1000\r\n",
              kStatus + "\r\nCONTENT-LENGTH: 1000\r\n");
        const QByteArray zeroLed = withLength("000" + kBodySize);
        whole("length with leading zeros", zeroLed + kBody, zeroLed + kBody);
        whole("length repeated in one line", withLength(kBodySize + ", " + kBodySize) + kBody + "xx",
              withLength(kBodySize + ", " + kBodySize) + kBody);
        const QByteArray twoLines = kStatus + "CONTENT-LENGTH: " + kBodySize + "\r\nContent-Length:" + kBodySize +
                                    "\r\n\r\n";
        whole("length repeated in two lines", twoLines + kBody + "xx", twoLines + kBody);
        notWhole("length repeated, body short", withLength("100000, 100000") + kBody, ReplyFraming::BodyShort);

        // Lengths that are none: where the reply ends cannot be told.
        for (const char *value : {"100000abc", "0x186a0", "-1", "+19", "1 9", "19.0", "", "10000000000000000000000",
                                  "19, 20", "19,", "19;q=1"})
            QTest::addRow("length \"%s\"", value)
                << withLength(value) + kBody << ReplyFraming::LengthBroken << withLength(value) + kBody;
        notWhole("lengths in two lines that differ",
                 kStatus + "CONTENT-LENGTH: " + kBodySize + "\r\nCONTENT-LENGTH: 100\r\n\r\n" + kBody,
                 ReplyFraming::LengthBroken);

        whole("neither, closed", kStatus + "CONNECTION: close\r\n\r\n" + kBody,
              kStatus + "CONNECTION: close\r\n\r\n" + kBody);
        notWhole("head without its blank line", kStatus + "CONTENT-LENGTH: 0\r\n", ReplyFraming::HeadOpen);
        notWhole("status line alone", "HTTP/1.1 200 OK", ReplyFraming::HeadOpen);

        // Interim heads carry no body and are not the reply.
        whole("100 Continue, then the reply", kContinue + length + kBody, length + kBody);
        whole("two interim heads, one with fields",
              kContinue + "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\nCONTENT-LENGTH: 5\r\n\r\n" + length + kBody,
              length + kBody);
        whole("100 Continue, then a 401",
              kContinue + "HTTP/1.1 401 Unauthorized\r\nCONTENT-LENGTH: 0\r\n\r\n",
              "HTTP/1.1 401 Unauthorized\r\nCONTENT-LENGTH: 0\r\n\r\n");
        notWhole("an interim head alone", kContinue, ReplyFraming::HeadOpen);
        notWhole("an interim head, the final one open", kContinue + kStatus, ReplyFraming::HeadOpen);
        // The program never asks to switch protocols: what follows a 101
        // is no reply to it.
        const QByteArray switching = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: h2c\r\nConnection: Upgrade\r\n\r\n";
        notWhole("101, then the reply", switching + length + kBody, ReplyFraming::HeadBroken);
        notWhole("100 Continue, 101, then the reply", kContinue + switching + length + kBody,
                 ReplyFraming::HeadBroken);

        // No body, whatever the head declares.
        whole("204, bytes after the head", "HTTP/1.1 204 No Content\r\n\r\n" + kBody,
              "HTTP/1.1 204 No Content\r\n\r\n");
        whole("304 carrying a length", "HTTP/1.1 304 Not Modified\r\nCONTENT-LENGTH: 1000\r\n\r\n",
              "HTTP/1.1 304 Not Modified\r\nCONTENT-LENGTH: 1000\r\n\r\n");
        whole("304 carrying a length that is none", "HTTP/1.1 304 Not Modified\r\nCONTENT-LENGTH: x\r\n\r\n",
              "HTTP/1.1 304 Not Modified\r\nCONTENT-LENGTH: x\r\n\r\n");

        // Chunks: the element split by a chunk boundary is whole in the
        // joined body.
        const QByteArray chunkedHead = kStatus + "TRANSFER-ENCODING: chunked\r\n\r\n";
        whole("chunked, whole", chunkedHead + kChunks + kLastChunk, chunkedHead + kBody);
        whole("chunked, bytes past the last chunk", chunkedHead + kChunks + kLastChunk + kBody,
              chunkedHead + kBody);
        whole("chunked, last chunk without its blank line", chunkedHead + kChunks + "0\r\n", chunkedHead + kBody);
        whole("chunked, extensions and a trailer",
              chunkedHead + "5;name=v\r\n<u:x \r\ne \r\nvalue=\"1\" />\r\n\r\n0\r\nX-Trailer: 1\r\n\r\n",
              chunkedHead + kBody);
        whole("chunk sizes with many leading zeros",
              chunkedHead + "00000000000000000000000005\r\n<u:x \r\n0000000000000000E\r\nvalue=\"1\" />\r\n\r\n"
                            "00000000000000000000\r\n\r\n",
              chunkedHead + kBody);
        const QByteArray lengthAndCodings =
            kStatus + "CONTENT-LENGTH: 3\r\nTransfer-Encoding: identity, Chunked\r\n\r\n";
        whole("chunked wins over a length", lengthAndCodings + kChunks + kLastChunk, lengthAndCodings + kBody);
        const QByteArray brokenLengthChunked = kStatus + "CONTENT-LENGTH: 0x5\r\nTransfer-Encoding: chunked\r\n\r\n";
        whole("chunked wins over a length that is none", brokenLengthChunked + kChunks + kLastChunk,
              brokenLengthChunked + kBody);
        const QByteArray chunkedThenEmpty =
            kStatus + "Transfer-Encoding: chunked\r\nTransfer-Encoding: \r\nTransfer-Encoding: ,\r\n\r\n";
        whole("chunked, then lines without a coding", chunkedThenEmpty + kChunks + kLastChunk,
              chunkedThenEmpty + kBody);
        const QByteArray identityThenChunked =
            kStatus + "Transfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n\r\n";
        whole("identity, then chunked in a second line", identityThenChunked + kChunks + kLastChunk,
              identityThenChunked + kBody);
        const QByteArray chunkedThenIdentity = kStatus + "Transfer-Encoding: chunked, identity\r\n\r\n";
        whole("chunked, then identity", chunkedThenIdentity + kChunks + kLastChunk, chunkedThenIdentity + kBody);
        // identity means none: the close ends the body, which a length
        // beside it contradicts.
        const QByteArray identity = kStatus + "TRANSFER-ENCODING: identity\r\n\r\n";
        whole("identity alone", identity + kBody, identity + kBody);
        notWhole("identity beside a length beyond the body",
                 kStatus + "TRANSFER-ENCODING: identity\r\nCONTENT-LENGTH: 1000\r\n\r\n" + kBody,
                 ReplyFraming::CodingBroken);
        notWhole("identity beside the body's length",
                 kStatus + "CONTENT-LENGTH: " + kBodySize + "\r\nTRANSFER-ENCODING: identity\r\n\r\n" + kBody,
                 ReplyFraming::CodingBroken);
        // The program decodes no other coding, and chunked has no
        // parameters and is applied once.
        notWhole("a coding, then chunked in a second line",
                 kStatus + "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" + kChunks + kLastChunk,
                 ReplyFraming::CodingBroken);
        notWhole("chunked, then another coding in a second line",
                 kStatus + "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\nCONTENT-LENGTH: 3\r\n\r\n" +
                     kBody,
                 ReplyFraming::CodingBroken);
        notWhole("not chunked as the last coding", kStatus + "TRANSFER-ENCODING: chunked, gzip\r\n\r\n" + kBody,
                 ReplyFraming::CodingBroken);
        for (const char *value : {"gzip", "x-teravin", "chunked;x=1", "chunked ; x=1", "chunked, chunked",
                                  "identity;q=1"}) {
            const QByteArray coded = kStatus + "TRANSFER-ENCODING: " + value + "\r\n\r\n";
            QTest::addRow("coding \"%s\"", value)
                << coded + kChunks + kLastChunk << ReplyFraming::CodingBroken << coded + kChunks + kLastChunk;
        }
        notWhole("gzip beside a length beyond the body",
                 kStatus + "CONTENT-LENGTH: 1000\r\nTRANSFER-ENCODING: gzip\r\n\r\n" + kBody,
                 ReplyFraming::CodingBroken);
        whole("304 carrying a coding", "HTTP/1.1 304 Not Modified\r\nTRANSFER-ENCODING: gzip\r\n\r\n",
              "HTTP/1.1 304 Not Modified\r\nTRANSFER-ENCODING: gzip\r\n\r\n");
        notWhole("chunked, without the last chunk", chunkedHead + kChunks, ReplyFraming::ChunksOpen);
        notWhole("chunked, inside a chunk", chunkedHead + kChunks.left(12), ReplyFraming::ChunksOpen);
        notWhole("chunked, inside a size line", chunkedHead + "1", ReplyFraming::ChunksOpen);
        notWhole("chunked, no body", chunkedHead, ReplyFraming::ChunksOpen);
        notWhole("chunked, a size larger than what came", chunkedHead + "7fffffffffffffff\r\nabc",
                 ReplyFraming::ChunksOpen);
        notWhole("chunked, a size that is none", chunkedHead + "zz\r\nabc\r\n0\r\n\r\n", ReplyFraming::ChunksBroken);
        notWhole("chunked, a size past any number", chunkedHead + "8000000000000000\r\nabc\r\n0\r\n\r\n",
                 ReplyFraming::ChunksBroken);
        notWhole("chunked, data longer than its size", chunkedHead + "2\r\nabc\r\n0\r\n\r\n",
                 ReplyFraming::ChunksBroken);
        notWhole("chunked, broken after a whole chunk", chunkedHead + kChunks + "x\r\n\r\n",
                 ReplyFraming::ChunksBroken);
        // A size line, its extensions with it, is searched for its end no
        // further than it may reach.
        const QByteArray longest = QByteArray(kMaxChunkLineBytes - 1, '0') + "5\r\n<u:x \r\n";
        whole("a size line as long as the bound", chunkedHead + longest + kChunks.sliced(10) + kLastChunk,
              chunkedHead + kBody);
        notWhole("a size line one byte longer", chunkedHead + '0' + longest + kChunks.sliced(10) + kLastChunk,
                 ReplyFraming::ChunksBroken);
        const QByteArray longExtension = "5;x=" + QByteArray(kMaxChunkLineBytes, 'a') + "\r\n<u:x \r\n";
        notWhole("an extension past the bound", chunkedHead + longExtension + kChunks.sliced(10) + kLastChunk,
                 ReplyFraming::ChunksBroken);
        notWhole("a size line cut within the bound", chunkedHead + QByteArray(kMaxChunkLineBytes, '0'),
                 ReplyFraming::ChunksOpen);

        // Head lines that end in a bare LF are read as if they ended in
        // CR LF, and the callers read them so.
        whole("head ending in LF LF", "HTTP/1.1 200 OK\nCONTENT-LENGTH: " + kBodySize + "\n\n" + kBody + "xx",
              length + kBody);
        whole("head lines in LF, blank line in CR LF",
              "HTTP/1.1 200 OK\nCONTENT-LENGTH: " + kBodySize + "\n\r\n" + kBody, length + kBody);
        whole("CR LF lines, blank line in LF", kStatus + "CONTENT-LENGTH: " + kBodySize + "\r\n\n" + kBody,
              length + kBody);
        whole("interim head in LF, chunked head in LF",
              "HTTP/1.1 100 Continue\n\nHTTP/1.1 200 OK\nTRANSFER-ENCODING: chunked\n\n" + kChunks + kLastChunk,
              chunkedHead + kBody);
        notWhole("head in LF without its blank line", "HTTP/1.1 200 OK\nCONTENT-LENGTH: 0\n",
                 ReplyFraming::HeadOpen);

        // A line that is no field: the length in it may be the one the
        // body is cut short of.
        notWhole("a line without a colon", kStatus + "CONTENT-LENGTH " + kBodySize + "\r\n\r\n" + kBody.left(5),
                 ReplyFraming::HeadBroken);
        notWhole("a line with an empty name", kStatus + ": 19\r\n\r\n" + kBody, ReplyFraming::HeadBroken);
        notWhole("a line without a colon in an interim head",
                 "HTTP/1.1 100 Continue\r\nContinue\r\n\r\n" + length + kBody, ReplyFraming::HeadBroken);
        notWhole("a line without a colon, in LF", "HTTP/1.1 200 OK\nCONTENT-LENGTH 5\n\n" + kBody,
                 ReplyFraming::HeadBroken);
        // Nor is a line whose name is no token: taken as some other field,
        // the length in it would be passed over and the close would end a
        // body cut short of it. Blanks before the colon are no part of a
        // name and are not trimmed: the callers find a field by its name
        // and the colon after it.
        const QList<QPair<const char *, QByteArray>> noTokens{
            {"a NUL before the colon", QByteArray("CONTENT-LENGTH\0", 15)},
            {"a control byte leading it", "\x01" "CONTENT-LENGTH"},
            {"a blank inside it", "CONTENT LENGTH"},
            {"a blank before the colon", "CONTENT-LENGTH "},
            {"a tab before the colon", "CONTENT-LENGTH\t"},
            {"a vertical tab before the colon", "CONTENT-LENGTH\v"},
            {"a parenthesis", "CONTENT(LENGTH)"},
            {"quotes", "\"CONTENT-LENGTH\""},
            {"an at sign", "CONTENT@LENGTH"},
            {"a DEL", "CONTENT-LENGTH\x7f"},
            {"a byte past ASCII", "CONTENT-LENGTH\xc3\xa4"},
        };
        for (const auto &[what, name] : noTokens) {
            const QByteArray raw = kStatus + name + ": 100000\r\n\r\n" + kBody;
            QTest::addRow("a name with %s", what) << raw << ReplyFraming::HeadBroken << raw;
        }
        notWhole("a name that is no token in an interim head",
                 "HTTP/1.1 103 Early Hints\r\nLi nk: </a>\r\n\r\n" + length + kBody, ReplyFraming::HeadBroken);
        // Every byte a token holds makes a name, in any head; the value
        // after the colon may hold any byte.
        const QByteArray everyTokenByte =
            "!#$%&'*+-.^_`|~0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz: (\"@\xc3\xa4 : \x7f)\r\n";
        const QByteArray tokenHead = kStatus + everyTokenByte + length.sliced(kStatus.size());
        whole("a name of every byte a token holds", tokenHead + kBody + "xx", tokenHead + kBody);
        whole("a name of every byte a token holds in a 102",
              "HTTP/1.1 102 Processing\r\n" + everyTokenByte + "\r\n" + length + kBody, length + kBody);
        // A folded line continues the field before it, joined by a blank.
        const QByteArray foldedCoding = kStatus + "TRANSFER-ENCODING: identity,\r\n chunked\r\n\r\n";
        whole("a coding folded onto a second line", foldedCoding + kChunks + kLastChunk,
              kStatus + "TRANSFER-ENCODING: identity, chunked\r\n\r\n" + kBody);
        notWhole("another coding folded before chunked",
                 kStatus + "TRANSFER-ENCODING: x,\r\n chunked\r\n\r\n" + kChunks + kLastChunk,
                 ReplyFraming::CodingBroken);
        whole("a length folded over lines in LF, with tabs and blanks",
              "HTTP/1.1 200 OK\nCONTENT-LENGTH: \n\t \n \t" + kBodySize + "\nCONNECTION: close\n\n" + kBody + "xx",
              kStatus + "CONTENT-LENGTH: " + kBodySize + "\r\nCONNECTION: close\r\n\r\n" + kBody);
        notWhole("a length's digits folded apart", kStatus + "CONTENT-LENGTH: 1\r\n 9\r\n\r\n" + kBody,
                 ReplyFraming::LengthBroken);
        notWhole("a folded line after the status line", kStatus + " CONTENT-LENGTH: 0\r\n\r\n",
                 ReplyFraming::HeadBroken);

        // The heads take at most the bound, interim ones and blank lines
        // included; a head that goes on past it is refused however little
        // of the reply is searched.
        const QByteArray lengthLines = length.chopped(2);
        const auto head = [&lengthLines](qsizetype size) { return headOfSize(lengthLines, size); };
        const QByteArray interim = headOfSize(kContinue.chopped(2), kMaxHeadsBytes / 2);
        whole("a head as long as the bound", head(kMaxHeadsBytes) + kBody, head(kMaxHeadsBytes) + kBody);
        notWhole("a head one byte longer", head(kMaxHeadsBytes + 1) + kBody, ReplyFraming::HeadTooLong);
        // Four bare LFs in place of CR LF.
        notWhole("a head in LF one byte longer", head(kMaxHeadsBytes + 5).replace("\r\n", "\n") + kBody,
                 ReplyFraming::HeadTooLong);
        whole("heads together as long as the bound", interim + head(kMaxHeadsBytes / 2) + kBody,
              head(kMaxHeadsBytes / 2) + kBody);
        notWhole("heads together one byte longer", interim + head(kMaxHeadsBytes / 2 + 1) + kBody,
                 ReplyFraming::HeadTooLong);
        notWhole("a head without its blank line past the bound", head(kMaxHeadsBytes + 100).chopped(2),
                 ReplyFraming::HeadTooLong);
        notWhole("a head without its blank line within the bound", head(1000).chopped(2), ReplyFraming::HeadOpen);
    }
    void framesTheReply()
    {
        QFETCH(QByteArray, raw);
        QFETCH(ReplyFraming, framing);
        QFETCH(QByteArray, read);
        QByteArray reply = raw;
        QCOMPARE(frameReply(reply), framing);
        QCOMPARE(reply, read);
    }

    // A large chunked reply is joined where it lies: the joined body takes
    // no second buffer, however small its chunks.
    void chunksAreJoinedInPlace_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("chunkBytes");
        QTest::newRow("small chunks") << kStatus + "TRANSFER-ENCODING: chunked\r\n\r\n" << 7;
        QTest::newRow("large chunks") << kStatus + "TRANSFER-ENCODING: chunked\r\n\r\n" << 100000;
        QTest::newRow("after an interim head") << kContinue + kStatus + "TRANSFER-ENCODING: chunked\r\n\r\n" << 40;
    }
    void chunksAreJoinedInPlace()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, chunkBytes);
        QByteArray body;
        for (int i = 0; body.size() < 1024 * 1024; ++i)
            body += "<u:channel index=\"" + QByteArray::number(i) + "\" outState=\"on\" />\r\n";
        QByteArray reply = head;
        for (qsizetype at = 0; at < body.size(); at += chunkBytes) {
            const QByteArray piece = body.mid(at, chunkBytes);
            reply += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        reply += kLastChunk;
        const char *const start = reply.constData();
        const char *const end = start + reply.size();

        QCOMPARE(frameReply(reply), ReplyFraming::Complete);
        QVERIFY(reply.constData() >= start && reply.constData() + reply.size() <= end);
        QVERIFY(reply.startsWith(kStatus));
        QVERIFY(reply.endsWith("\r\n\r\n" + body));
    }

    // A reply as large as the limit, as the road leaves it (with room for
    // one more read after it), is framed in its own buffer whatever its
    // framing: the peak resident set grows by less than a sixteenth of
    // the reply. A head or a chunk size line that goes on past its bound is
    // refused without reading it.
    void largeRepliesAreFramedInTheirBuffer_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<ReplyFraming>("framing");
        QTest::newRow("16-byte chunks, a Fault at the end") << "16-byte chunks" << ReplyFraming::Complete;
        QTest::newRow("a head in bare LF") << "bare LF" << ReplyFraming::Complete;
        QTest::newRow("100 Continue first") << "100 Continue" << ReplyFraming::Complete;
        QTest::newRow("a head of 33 M short lines in bare LF") << "short lines" << ReplyFraming::HeadTooLong;
        QTest::newRow("a head of 22 M short lines in CR LF") << "short CR LF lines" << ReplyFraming::HeadTooLong;
        QTest::newRow("a head of 3.5 M equal lengths") << "lengths" << ReplyFraming::HeadTooLong;
        QTest::newRow("a chunk size led by 64 MiB of zeros") << "long size line" << ReplyFraming::ChunksBroken;
    }
    void largeRepliesAreFramedInTheirBuffer()
    {
        QFETCH(QString, form);
        QFETCH(ReplyFraming, framing);
        const qsizetype limit = qsizetype(master::linkTimings().maxReplyBytes);
        const QByteArray lastEntry = test::soap::prefixedFault();
        // The reply as it comes, and what the callers read of it.
        const auto build = [&](bool framed) -> QByteArray {
            if (form == QLatin1String("16-byte chunks")) {
                const QByteArray plain = test::soap::largeReplyEndingIn(lastEntry, test::sizeBeforeChunks(limit, 16));
                return framed ? test::chunkedHead(plain) + plain.sliced(test::bodyStartOf(plain))
                              : test::inChunks(plain, 16);
            }
            const QByteArray plain = test::soap::largeReplyEndingIn(lastEntry, limit - 64);
            if (form == QLatin1String("bare LF"))
                return framed ? plain : test::withBareLfHead(plain);
            if (form == QLatin1String("100 Continue"))
                return framed ? plain : kContinue + plain;
            if (form == QLatin1String("short lines"))
                return test::replyWithHeadOfLines("a\n", limit);
            if (form == QLatin1String("short CR LF lines"))
                return test::replyWithHeadOfLines("a\r\n", limit);
            if (form == QLatin1String("lengths"))
                return test::replyWithHeadOfLines("CONTENT-LENGTH: 4\r\n", limit);
            return test::replyWithLongChunkSizeLine(limit);
        };
        QByteArray reply = build(false);
        const QByteArray asItCame = framing == ReplyFraming::Complete ? QByteArray() : build(false);
        // The road reads 65,000 bytes at a time and makes room for each
        // read before it; the read that finds the connection closed gets
        // none.
        reply.reserve(reply.size() + 65000);
        const char *const start = reply.constData();
        const char *const end = start + reply.capacity();
        const bool measured = resetPeak();
        const qint64 beforeKb = statusKb("VmRSS");

        QCOMPARE(frameReply(reply), framing);
        const qint64 grownKb = statusKb("VmHWM") - beforeKb;
        if (measured)
            QVERIFY2(grownKb * 1024 < limit / 16, qPrintable(QStringLiteral("%1 kB more at the peak").arg(grownKb)));
        QVERIFY(reply.constData() >= start && reply.constData() + reply.size() <= end);
        if (framing == ReplyFraming::Complete) {
            const QByteArray framed = build(true);
            QCOMPARE(reply.size(), framed.size());
            QVERIFY(reply == framed);
            QVERIFY(reply.endsWith(lastEntry + test::soap::EnvelopeEnd));
        } else {
            QVERIFY(reply == asItCame);
        }
        if (!measured)
            QSKIP("the peak resident set cannot be reset on this system: its growth was not checked");
    }
};

QTEST_GUILESS_MAIN(TstReplyFraming)
#include "tst_replyframing.moc"
