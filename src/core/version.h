#pragma once
// The program's own version and the three-part version numbers read from
// texts (the Master's firmware, the data store).

#include <QString>
#include <cstdint>

namespace qov {

class CVersion {
public:
    CVersion() = default;
    CVersion &InitWithValues(std::uint8_t aMajor, std::uint8_t aMinor, std::uint8_t aRevision);
    // Raises error 42 when all three parts are 0, error 6 for a part above
    // 255 or for 256 and more runs of digits.
    CVersion &InitWithString(const QString &aVersion);
    std::uint8_t Major() const { return m_major; }
    std::uint8_t Minor() const { return m_minor; }
    std::uint8_t Revision() const { return m_revision; }
    QString toString() const;
    QString TEST_CLASS();

private:
    std::uint8_t m_major = 0;
    std::uint8_t m_minor = 0;
    std::uint8_t m_revision = 0;
};

class CAppVersion {
public:
    CAppVersion();
    // For tests: other build numbers and another file description.
    CAppVersion(int major, int minor, int revision, const QString &fileDescription);

    std::int16_t Major() const { return m_major; }
    std::int16_t Minor() const { return m_minor; }
    std::int16_t Revision() const { return m_revision; }
    QString toString() const;
    // Raises error 6 when the joined digits do not fit 16 bits.
    std::int16_t toInt() const;
    QString CommitHash() const { return m_commitHash; }
    const CVersion &CompatibleMasterVersion() const { return m_compatibleMaster; }

private:
    std::int16_t m_major;
    std::int16_t m_minor;
    std::int16_t m_revision;
    QString m_commitHash;
    CVersion m_compatibleMaster;
};

// The commit hash from a build's file description: the lower-case
// hexadecimal run in the first "(...)" that holds nothing else; "???" if none.
QString commitHashFromDescription(const QString &fileDescription);

}  // namespace qov
