#include "master/replyreaders.h"

namespace qov::master {

namespace {

// Positions count from 1; 0 means not found. The search starts at `from`.
qsizetype find(const QString &text, const QString &what, qsizetype from = 1)
{
    if (from < 1)
        from = 1;
    const qsizetype at = text.indexOf(what, from - 1, Qt::CaseInsensitive);
    return at < 0 ? 0 : at + 1;
}

const QString kCr = QStringLiteral("\r");
const QString kQuote = QStringLiteral("\"");

// The text strictly between positions a and b, or nullopt-like false when
// that would be a negative length.
bool between(const QString &text, qsizetype a, qsizetype b, QString &out)
{
    const qsizetype length = b - a - 1;
    if (length < 0)
        return false;
    out = text.mid(a, length);  // position a + 1 is index a
    return true;
}

}  // namespace

QString GetHttpStatus(const QString &reply)
{
    const qsizetype h = find(reply, QStringLiteral("HTTP/1."));
    const qsizetype e = h == 0 ? 0 : find(reply, kCr, h);
    const qsizetype p = find(reply, QStringLiteral("401"));
    const qsizetype q = find(reply, QStringLiteral("200"));
    if (h == 0)
        return QStringLiteral("0");
    if (h > e)
        return QStringLiteral("2");
    if (p > 0 && p < e)
        return QStringLiteral("401");
    if (q > 0 && q < e)
        return QStringLiteral("200");
    return QString();
}

QString GetParameterValue(const QString &text, const QString &key, int mode)
{
    if (mode == 0)
        return find(text, key) > 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (mode != 1)
        return QString();

    const qsizetype s = find(text, key);
    if (s == 0)
        return QString();
    const qsizetype a = find(text, kQuote, s);
    const qsizetype e = find(text, kCr, s);
    const qsizetype b = find(text, kQuote, a + 1);

    QString result;
    if (b < e)
        between(text, a, b, result);
    else
        result = QStringLiteral("noparameter");
    // No CR after the key (a single element cut out of a reply): the quoted
    // value counts all the same.
    if (e == 0)
        between(text, a, b, result);
    return result;
}

QString GetSoapElement(const QString &reply, const QString &tag)
{
    const QString open = QStringLiteral("<u:") + tag;
    const qsizetype length = open.size();
    const qsizetype p = find(reply, open);
    qsizetype sl = 0, e = 0, c = 0;
    if (p != 0) {
        sl = find(reply, QStringLiteral("/>"), p);
        e = find(reply, kCr, p);
        c = find(reply, QStringLiteral("</u:") + tag, p);
    }
    // The piece starts after the name and the one character that follows it.
    const qsizetype n = p + length + 1;
    QString result;
    if (sl > 0 && sl < e) {
        if (sl - n >= 0)
            result = reply.mid(n - 1, sl - n);
    } else if (c > p) {
        if (c - n >= 0)
            result = reply.mid(n - 1, c - n);
    }
    return result;
}

std::optional<QString> GetServerHeader(const QString &reply)
{
    static const QString key = QStringLiteral("SERVER: ");
    const qsizetype at = reply.indexOf(key, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = at + key.size();
    const qsizetype end = reply.indexOf(QStringLiteral("\r\n"), start);
    if (end < 0)
        return std::nullopt;
    return reply.mid(start, end - start);
}

}  // namespace qov::master
