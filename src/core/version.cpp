/*
 * Breaks version texts into three byte-sized parts and describes the running build: its numbers,
 * its commit hash and the Master version it names as compatible. CVersion is filled by one of its
 * Init methods, which return the object itself so that calls can be chained. CAppVersion takes its
 * numbers from the build settings, has the hash cut out of the file description, and fills its
 * CVersion from a fixed text.
 */
#include "core/version.h"

#include "buildinfo.h"
#include "core/errors.h"
#include "core/numbers.h"

#include <QRegularExpression>

namespace qov {

CVersion &CVersion::InitWithValues(std::uint8_t aMajor, std::uint8_t aMinor, std::uint8_t aRevision)
{
    m_major = aMajor;
    m_minor = aMinor;
    m_revision = aRevision;
    return *this;
}

CVersion &CVersion::InitWithString(const QString &aVersion)
{
    // Clearing first lets a short text leave the missing parts at 0: "1.10" gives 1, 10, 0.
    m_major = m_minor = m_revision = 0;
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    std::uint8_t count = 0;
    auto it = digits.globalMatch(aVersion);
    while (it.hasNext()) {
        const QString run = it.next().captured(0);
        // The run counter is a byte, as the parts are: 256 runs overflow it.
        if (count == 255)
            raiseError(errnum::Overflow, QStringLiteral("CVersion"), QStringLiteral("Overflow"));
        if (count < 3) {
            // A long run of zeros is still 0; anything above 255 overflows.
            QString trimmed = run;
            // Stops at one character, so "008" becomes "8" and "000" stays "0".
            while (trimmed.size() > 1 && trimmed.startsWith(QLatin1Char('0')))
                trimmed.remove(0, 1);
            // Four or more digits left are at least 1000. Values from 256 to 999 pass here and are
            // left to toByte.
            if (trimmed.size() > 3)
                raiseError(errnum::Overflow, QStringLiteral("CVersion"), QStringLiteral("Overflow"));
            const std::uint8_t part = toByte(double(trimmed.toInt()));
            if (count == 0)
                m_major = part;
            else if (count == 1)
                m_minor = part;
            else
                m_revision = part;
        }
        // Runs after the third are counted but not stored.
        ++count;
    }
    // The parts are unsigned, so the sum is 0 only if all three are. A text without digits ends
    // here too.
    if (int(m_major) + m_minor + m_revision == 0)
        raiseError(errnum::BadArgument, QStringLiteral("CVersion"), QStringLiteral("verifyVersion failed"));
    return *this;
}

QString CVersion::toString() const
{
    return QStringLiteral("%1.%2.%3").arg(m_major).arg(m_minor).arg(m_revision);
}

// Runs the cases on this very object, which holds 1.10.0 afterwards. An empty result means that
// all passed.
QString CVersion::TEST_CLASS()
{
    struct Case {
        const char *text;
        int major, minor, revision;
    };
    static const Case cases[] = {
        {"1.10.0", 1, 10, 0}, {"10.80.50", 10, 80, 50}, {"01.0.0", 1, 0, 0},
        {"01.10.008", 1, 10, 8}, {"1.10", 1, 10, 0},
    };
    QString failed;
    for (const Case &c : cases) {
        InitWithString(QString::fromLatin1(c.text));
        if (m_major != c.major || m_minor != c.minor || m_revision != c.revision)
            failed += QString::fromLatin1(c.text) + QLatin1Char(' ');
    }
    return failed.isEmpty() ? QString() : QStringLiteral("CVersion TEST failed: ") + failed;
}

// Brackets holding other characters are passed over: "x (Test) (1a2b)" gives "1a2b".
QString commitHashFromDescription(const QString &fileDescription)
{
    static const QRegularExpression pattern(QStringLiteral("\\(([a-f0-9]*)\\)"));
    const auto match = pattern.match(fileDescription);
    if (match.hasMatch() && match.lastCapturedIndex() == 1)
        return match.captured(1);
    return QStringLiteral("???");
}

CAppVersion::CAppVersion()
    : CAppVersion(QOV_VERSION_MAJOR, QOV_VERSION_MINOR, QOV_VERSION_REVISION,
                  QStringLiteral(QOV_FILE_DESCRIPTION))
{
}

CAppVersion::CAppVersion(int major, int minor, int revision, const QString &fileDescription)
    : m_major(std::int16_t(major)), m_minor(std::int16_t(minor)), m_revision(std::int16_t(revision)),
      m_commitHash(commitHashFromDescription(fileDescription))
{
    m_compatibleMaster.InitWithString(QStringLiteral("1.10"));
}

// No dot stands before the revision, which is padded to two digits: 1, 5, 3 gives "1.503".
QString CAppVersion::toString() const
{
    return QStringLiteral("%1.%2%3").arg(m_major).arg(m_minor).arg(m_revision, 2, 10, QLatin1Char('0'));
}

std::int16_t CAppVersion::toInt() const
{
    // Same digits as toString without the dot: 1, 5, 3 gives 1503, while 3, 27, 68 gives 32768 and
    // overflows.
    const QString digits = QStringLiteral("%1%2%3").arg(m_major).arg(m_minor).arg(m_revision, 2, 10, QLatin1Char('0'));
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    if (!ok || value > 32767 || value < -32768)
        raiseError(errnum::Overflow, QStringLiteral("CAppVersion"), QStringLiteral("Overflow"));
    return std::int16_t(value);
}

}  // namespace qov
