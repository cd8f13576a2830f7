/*
 * Hands out the current time and random bytes through two replaceable services, each falling back
 * to a built-in one while its global pointer is null. The fallback generator expands one 64-bit
 * seed into four state words and advances them on each draw. A new GUID takes 16 bytes from
 * whichever source is in use, then overwrites the version and variant bits.
 */
#include "platform/clock.h"

#include <random>

namespace qov::platform {

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

Clock *g_clock = nullptr;
RandomSource *g_random = nullptr;

// Advances x in place, so the four calls in a constructor fill the state with successive outputs
// of one seed.
std::uint64_t splitmix(std::uint64_t &x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// Each draw yields four bytes, lowest first; a count of 6 takes two draws and drops the upper half
// of the second.
QByteArray RandomSource::bytes(int count)
{
    QByteArray out(count, '\0');
    for (int i = 0; i < count; i += 4) {
        std::uint32_t v = next32();
        for (int j = 0; j < 4 && i + j < count; ++j)
            out[i + j] = char((v >> (8 * j)) & 0xFF);
    }
    return out;
}

SeededRandom::SeededRandom()
{
    std::random_device device;
    std::uint64_t seed = (std::uint64_t(device()) << 32) ^ device();
    for (auto &s : m_state)
        s = splitmix(seed);
}

SeededRandom::SeededRandom(std::uint64_t seed)
{
    for (auto &s : m_state)
        s = splitmix(seed);
}

// xoshiro256**: small, fast and good enough for identifiers and nonces.
std::uint32_t SeededRandom::next32()
{
    const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return std::uint32_t(result >> 32);
}

Clock &clock()
{
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

void setClock(Clock *c) { g_clock = c; }

RandomSource &random()
{
    static SeededRandom runGenerator;
    return g_random ? *g_random : runGenerator;
}

void setRandom(RandomSource *r) { g_random = r; }

QByteArray newGuidBytes()
{
    QByteArray b = random().bytes(16);
    // Version 4 lives in the high nibble of the third group, which is stored
    // little-endian, so it is the high nibble of byte 7.
    b[7] = char((quint8(b[7]) & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to binary 10, so 0xFF becomes 0xBF.
    b[8] = char((quint8(b[8]) & 0x3F) | 0x80);
    return b;
}

}  // namespace qov::platform
