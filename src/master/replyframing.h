#pragma once
// Whether a reply the Master ended by closing the connection came whole.
// The close alone says nothing: a Master that breaks off, or loses power,
// closes too. A reply is whole when its head has ended (the blank line)
// and its body is as long as its CONTENT-LENGTH says, or its chunked body
// has come to its last chunk; one that declares neither ends where the
// Master closes.

#include <QByteArray>

namespace qov::master {

enum class ReplyFraming {
    Complete,
    HeadOpen,      // the head never reached its blank line
    BodyShort,     // fewer body bytes than CONTENT-LENGTH declares
    ChunksOpen,    // the chunked body stopped before its last chunk
    ChunksBroken,  // a chunk's size line or its end is not what the form needs
};

struct FramedReply {
    ReplyFraming framing = ReplyFraming::Complete;
    // The reply as the callers read it, head then body, for a complete
    // chunked reply: its head as it came, then the chunks' data joined, so
    // no chunk boundary splits what a reader looks for. Empty otherwise: the
    // reply is then read as it came.
    QByteArray decoded;
};

// raw: the whole reply as received, not empty.
FramedReply frameReply(const QByteArray &raw);

}  // namespace qov::master
