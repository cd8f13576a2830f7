#pragma once
// Run-time errors carry the number, source and description that the
// installer's messages and the log show ("42 - CArea - ...").

#include <QString>
#include <exception>

namespace qov {

namespace errnum {
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int FileAccessError = 75;  // path or file access error
constexpr int BadArgument = 42;
}  // namespace errnum

class QovError : public std::exception {
public:
    QovError(int number, QString source, QString description)
        : m_number(number), m_source(std::move(source)), m_description(std::move(description)),
          m_what(QStringLiteral("%1 - %2 - %3").arg(m_number).arg(m_source, m_description).toUtf8())
    {
    }
    int number() const { return m_number; }
    const QString &source() const { return m_source; }
    const QString &description() const { return m_description; }
    void setSource(const QString &source) { m_source = source; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_source;
    QString m_description;
    QByteArray m_what;
};

[[noreturn]] inline void raiseError(int number, const QString &source, const QString &description)
{
    throw QovError(number, source, description);
}

}  // namespace qov
