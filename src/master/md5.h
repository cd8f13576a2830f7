#pragma once
// MD5 (RFC 1321) as hexadecimal text, for the Digest login to the Master.

#include <QByteArray>
#include <QString>

namespace qov::master {

// The digest of the text's Windows-1252 bytes as 32 upper-case hexadecimal
// digits. A message of 0x0FFFFFFF bytes or more raises error 6 (overflow).
QString MD5Hex(const QString &text);
// The same for bytes as they are.
QString MD5HexOfBytes(const QByteArray &message);

}  // namespace qov::master
