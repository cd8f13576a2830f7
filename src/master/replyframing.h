#pragma once
// Whether a reply the Master ended by closing the connection came whole,
// framed as HTTP/1.1 frames a response. The close alone says nothing: a
// Master that breaks off, or loses power, closes too.
//
// Interim heads (1xx) carry no body and are passed over; the final head
// decides. A 101 is none: the program never asks to switch protocols. The
// heads together take at most kMaxHeadsBytes (the Master's take a few
// hundred). Each line after the status line is a field, its name a token
// with the colon right after it, or begins with a blank and continues the
// field before it (folded lines are joined by one blank). Lines may end in
// a bare LF, as a lenient recipient takes them.
//
// A 204 or 304 has no body, whatever its head says. Otherwise a
// Transfer-Encoding frames the body when it names chunked, once and without
// parameters: the body is chunks up to the last one, each size line at most
// kMaxChunkLineBytes long. It may name identity, which means none, beside
// it, and no other coding: the program decodes none. A Transfer-Encoding of identity alone lets the close end the body,
// which a CONTENT-LENGTH beside it contradicts. Without one the
// CONTENT-LENGTH ends the body: decimal digits, given once or repeated with
// the same value; any other length leaves the end of the reply unknown,
// which is as good as cut. A reply that declares neither ends where the
// Master closes.

#include <QByteArray>
#include <QString>
#include <functional>

namespace qov::master {

// The most the heads of a reply, interim ones and the final one with
// their blank lines, may take; and the most a chunk's size line, its
// extensions with it and its CR LF without, may take.
constexpr qsizetype kMaxHeadsBytes = 64 * 1024;
constexpr qsizetype kMaxChunkLineBytes = 4 * 1024;

enum class ReplyFraming {
    Complete,
    HeadOpen,      // no final head reached its blank line
    HeadTooLong,   // the heads go on past kMaxHeadsBytes
    HeadBroken,    // a line that is no field (no colon, a name no token), a fold after the status line, or a 101
    CodingBroken,  // a coding the program cannot decode, or identity alone beside a CONTENT-LENGTH
    BodyShort,     // fewer body bytes than CONTENT-LENGTH declares
    LengthBroken,  // a CONTENT-LENGTH that is no decimal number, or lengths that differ
    ChunksOpen,    // the chunked body stopped before its last chunk
    ChunksBroken,  // a chunk's size line (or its length) or its end is not what the form needs
};

// reply: the whole reply as received, not empty. When it came whole, the
// reply is left as the callers read it: its final head with every line
// ended by CR LF and every folded line joined, then its body and nothing
// after it. It stays in its own buffer: a chunked body's data is joined in
// place, so that no chunk boundary splits what a reader looks for, and a
// head the callers read that is longer than the one that came (a head in
// bare LF) takes the room after the reply that the road leaves for one
// more read, the body moved up within the buffer. A reply that did not
// come whole is left as it came. pace is called between the pieces of the
// passes over the body, so the windows can paint meanwhile.
ReplyFraming frameReply(QByteArray &reply, const std::function<void()> &pace = {});

// What the installer is told of a reply that did not come whole, in one
// sentence after its TCP code: one that was cut says the Master closed
// before its end; one that came whole but cannot be read says what of it
// is wrong. Empty for a reply that came whole.
QString replyFramingText(ReplyFraming framing);

}  // namespace qov::master
