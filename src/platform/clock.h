#pragma once
// The clock and the one random source of the run. Tests pin both.

#include <QByteArray>
#include <QDateTime>
#include <cstdint>

namespace qov::platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t next32() = 0;
    // A number in [0, 1), as the old random function gave.
    double nextUnit() { return next32() / 4294967296.0; }
    QByteArray bytes(int count);
};

// A generator seeded once; tests construct it with a fixed seed.
class SeededRandom final : public RandomSource {
public:
    SeededRandom();  // seeded from the system's entropy source
    explicit SeededRandom(std::uint64_t seed);
    std::uint32_t next32() override;

private:
    std::uint64_t m_state[4];
};

Clock &clock();
void setClock(Clock *c);  // not owned; nullptr restores the system clock

RandomSource &random();
void setRandom(RandomSource *r);  // not owned; nullptr restores the run's generator

// The 16 bytes of a new version-4 GUID in the order they lie in memory
// (the first three groups little-endian).
QByteArray newGuidBytes();

}  // namespace qov::platform
