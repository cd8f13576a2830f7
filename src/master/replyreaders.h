#pragma once
// Readers for the Master's replies. They work on plain text positions, not on
// an HTTP or XML parser, and never fail: what they cannot find gives an empty
// or a marker result. Every search ignores letter case. Only the judgement
// of a SOAP Fault reads the body as XML, because a Fault is told by its
// namespace and not by its bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

namespace qov::master {

// "0" (no status line), "2" (status line without CR), "401", "200", or empty
// (any other status). "401"/"200" count only when they stand in the status
// line.
QString GetHttpStatus(const QString &reply);

// Mode 0: "1" when the key occurs, else "0". Mode 1: the text between the
// double quotes that follow the key ("realm=", "nonce=", "value"); empty when
// the key is missing, "noparameter" when the closing quote is not on the
// key's line. Other modes: empty.
QString GetParameterValue(const QString &text, const QString &key, int mode);

// The element "u:" + tag of a SOAP reply: the attribute text of an element
// that closes itself on its line, otherwise everything up to its end tag;
// empty when it is missing.
QString GetSoapElement(const QString &reply, const QString &tag);

// The value of the first "SERVER: " header (the Master's firmware) up to its
// line end; nullopt when there is none or no line end follows it.
std::optional<QString> GetServerHeader(const QString &reply);

// The same on a reply as it came (HttpResponse), read as Windows-1252 text
// without converting it: only what they return is converted, so a reply as
// large as the reply limit costs no second copy.
QString GetHttpStatus(const QByteArray &reply);
QString GetParameterValue(const QByteArray &text, const QString &key, int mode);
QString GetSoapElement(const QByteArray &reply, const QString &tag);
std::optional<QString> GetServerHeader(const QByteArray &reply);

// Where `what` first occurs in a reply's bytes at or after index `from`,
// letters compared as the readers above compare them; -1 when nowhere.
qsizetype indexOfIgnoringCase(QByteArrayView bytes, QByteArrayView what, qsizetype from = 0);
inline bool containsIgnoringCase(QByteArrayView bytes, QByteArrayView what)
{
    return indexOfIgnoringCase(bytes, what) >= 0;
}
// True for a reply whose status line carries a 2xx status.
bool isAcceptedStatus(const QByteArray &reply);
// True for a reply whose body holds a SOAP Fault: an element named "Fault"
// in the SOAP 1.1 envelope namespace, under any prefix or as the default
// namespace, whatever white space and attributes its tag holds. A body that
// is not well-formed XML counts as holding one when a tag that may start a
// Fault stands in it that the XML reader could not judge: such a reply is
// never taken as carried out.
bool holdsSoapFault(QByteArrayView reply);
// Judges the Fault of a reply the request road has taken, once for every
// caller that asks about it afterwards: holdsSoapFault on the same bytes
// takes this verdict instead of reading them again. A body as large as the
// reply limit takes seconds to read as XML; pass is called between the
// pieces of the reading, so the windows can paint meanwhile.
void judgeTakenReply(const QByteArray &reply, const std::function<void()> &pass);
// Forgets that verdict and lets go of its reply (the road is taking the
// next one).
void forgetTakenReply();
// True for a SOAP reply the Master carried out: a 2xx status and no SOAP
// Fault. An error page or a Fault may still name the elements asked for,
// and their values are then no state of the Master.
bool isSoapReplyAccepted(const QByteArray &reply);

// A piece of a reply's bytes as text, converted without a copy of the bytes.
QString textOf(QByteArrayView bytes);

}  // namespace qov::master
