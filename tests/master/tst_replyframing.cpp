// Whether a reply the Master closed came whole: its head ended, its body as
// long as CONTENT-LENGTH says or its chunks up to the last one, or, where
// it declares neither, whatever came before the close; a chunked body is
// read as the chunks' data joined.

#include "master/replyframing.h"

#include <QTest>

using namespace qov::master;

Q_DECLARE_METATYPE(qov::master::ReplyFraming)

namespace {

const QByteArray kStatus = "HTTP/1.1 200 OK\r\n";
const QByteArray kBody = "<u:x value=\"1\" />\r\n";

}  // namespace

class TstReplyFraming : public QObject {
    Q_OBJECT

private slots:
    void judgesTheEnd_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<ReplyFraming>("framing");
        QTest::addColumn<QByteArray>("decoded");  // empty: read as it came

        const QByteArray length = kStatus + "CONTENT-LENGTH: " + QByteArray::number(kBody.size()) + "\r\n\r\n";
        QTest::newRow("length, whole") << length + kBody << ReplyFraming::Complete << QByteArray();
        QTest::newRow("length, more than declared") << length + kBody + "  " << ReplyFraming::Complete << QByteArray();
        QTest::newRow("length, body short") << length + kBody.chopped(1) << ReplyFraming::BodyShort << QByteArray();
        QTest::newRow("length, no body yet") << length << ReplyFraming::BodyShort << QByteArray();
        QTest::newRow("length 0") << kStatus + "Content-Length: 0\r\n\r\n" << ReplyFraming::Complete << QByteArray();
        QTest::newRow("length, name in another case")
            << kStatus + "content-length:  1000\r\n\r\n" + kBody << ReplyFraming::BodyShort << QByteArray();
        QTest::newRow("length only in the body")
            << kStatus + "\r\nCONTENT-LENGTH: 1000\r\n" << ReplyFraming::Complete << QByteArray();

        QTest::newRow("neither, closed") << kStatus + "CONNECTION: close\r\n\r\n" + kBody << ReplyFraming::Complete
                                         << QByteArray();
        QTest::newRow("head without its blank line") << kStatus + "CONTENT-LENGTH: 0\r\n" << ReplyFraming::HeadOpen
                                                     << QByteArray();
        QTest::newRow("status line alone") << QByteArray("HTTP/1.1 200 OK") << ReplyFraming::HeadOpen << QByteArray();

        // The element split by a chunk boundary is whole in the joined body.
        const QByteArray chunkedHead = kStatus + "TRANSFER-ENCODING: chunked\r\n\r\n";
        const QByteArray chunks = "5\r\n<u:x \r\nE\r\nvalue=\"1\" />\r\n\r\n";
        QTest::newRow("chunked, whole") << chunkedHead + chunks + "0\r\n\r\n" << ReplyFraming::Complete
                                        << chunkedHead + kBody;
        QTest::newRow("chunked, last chunk without its blank line")
            << chunkedHead + chunks + "0\r\n" << ReplyFraming::Complete << chunkedHead + kBody;
        QTest::newRow("chunked, extensions and a trailer")
            << chunkedHead + "5;name=v\r\n<u:x \r\ne \r\nvalue=\"1\" />\r\n\r\n0\r\nX-Trailer: 1\r\n\r\n"
            << ReplyFraming::Complete << chunkedHead + kBody;
        QTest::newRow("chunked wins over a length")
            << kStatus + "CONTENT-LENGTH: 3\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n" + chunks + "0\r\n\r\n"
            << ReplyFraming::Complete
            << kStatus + "CONTENT-LENGTH: 3\r\nTransfer-Encoding: gzip, Chunked\r\n\r\n" + kBody;
        QTest::newRow("chunked, without the last chunk") << chunkedHead + chunks << ReplyFraming::ChunksOpen
                                                         << QByteArray();
        QTest::newRow("chunked, inside a chunk") << chunkedHead + chunks.left(12) << ReplyFraming::ChunksOpen
                                                 << QByteArray();
        QTest::newRow("chunked, inside a size line") << chunkedHead + "1" << ReplyFraming::ChunksOpen << QByteArray();
        QTest::newRow("chunked, no body") << chunkedHead << ReplyFraming::ChunksOpen << QByteArray();
        QTest::newRow("chunked, a size that is none") << chunkedHead + "zz\r\nabc\r\n0\r\n\r\n"
                                                      << ReplyFraming::ChunksBroken << QByteArray();
        QTest::newRow("chunked, data longer than its size")
            << chunkedHead + "2\r\nabc\r\n0\r\n\r\n" << ReplyFraming::ChunksBroken << QByteArray();
        QTest::newRow("not chunked as the last coding")
            << kStatus + "TRANSFER-ENCODING: chunked, gzip\r\n\r\n" + kBody << ReplyFraming::Complete << QByteArray();
    }
    void judgesTheEnd()
    {
        QFETCH(QByteArray, raw);
        QFETCH(ReplyFraming, framing);
        QFETCH(QByteArray, decoded);
        const FramedReply framed = frameReply(raw);
        QCOMPARE(framed.framing, framing);
        QCOMPARE(framed.decoded, decoded);
    }
};

QTEST_GUILESS_MAIN(TstReplyFraming)
#include "tst_replyframing.moc"
