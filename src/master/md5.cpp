/*
 * Computes the MD5 digest of a byte string or a text and returns it as 32 upper-case hexadecimal
 * digits. Whole 64-byte blocks are hashed straight from the message, then the remainder is padded
 * in a local buffer and hashed the same way. Four 32-bit state words carry the result from block
 * to block, so blocks must be processed in message order. Nothing is kept between calls.
 */
#include "master/md5.h"

#include "core/errors.h"
#include "platform/ansi.h"

#include <array>
#include <cstdint>

namespace qov::master {

namespace {

constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left-rotation per step, four amounts repeating within each round of 16.
constexpr std::array<int, 64> kShift = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                        5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must stay within 1 to 31: at 0 the right shift would be by 32, which is undefined. The table's
// amounts run from 4 to 23.
constexpr std::uint32_t rotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void digestBlock(std::uint32_t state[4], const unsigned char *block)
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        // Assembles words low byte first whatever the host's byte order. Widening before the shift
        // keeps a byte of 0x80 or more from overflowing a signed int.
        x[i] = std::uint32_t(block[i * 4]) | std::uint32_t(block[i * 4 + 1]) << 8 |
               std::uint32_t(block[i * 4 + 2]) << 16 | std::uint32_t(block[i * 4 + 3]) << 24;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        switch (i / 16) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            // Steps 16, 17 and 18 read words 1, 6 and 11; the odd factor makes a round use each of
            // the 16 words once.
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        // Must be computed before the registers move, since it needs the old a and b. Sums wrap
        // modulo 2^32 by design.
        const std::uint32_t next = b + rotateLeft(a + f + kSine[size_t(i)] + x[g], kShift[size_t(i)]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

QString MD5HexOfBytes(const QByteArray &message)
{
    // Keeps the bit count below within 32 bits.
    if (message.size() >= 0x0FFFFFFF)
        raiseError(errnum::Overflow, QStringLiteral("MD5_Hash"), QStringLiteral("Überlauf"));

    std::uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto *bytes = reinterpret_cast<const unsigned char *>(message.constData());
    const qsizetype length = message.size();
    qsizetype whole = length - length % 64;
    for (qsizetype i = 0; i < whole; i += 64)
        digestBlock(state, bytes + i);

    // The rest, the 0x80 bit, zeros and the bit length: one or two blocks.
    unsigned char tail[128] = {};
    const qsizetype rest = length - whole;
    for (qsizetype i = 0; i < rest; ++i)
        tail[i] = bytes[whole + i];
    tail[rest] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes: a rest of 55 just fits one block, 56 takes
    // two.
    const int tailLength = rest < 56 ? 64 : 128;
    const std::uint32_t bits = std::uint32_t(length) * 8u;  // below 2^31, as the size bound keeps it
    // Length goes low byte first; its upper four bytes stay zero from the initialisation. Three
    // message bytes give 24 bits, so tail[56] is 0x18.
    for (int i = 0; i < 4; ++i)
        tail[tailLength - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (int i = 0; i < tailLength; i += 64)
        digestBlock(state, tail + i);

    static const char digits[] = "0123456789ABCDEF";
    QString hex;
    hex.reserve(32);
    for (std::uint32_t word : state) {
        // Low byte first: a word 0x67452301 prints as "01234567".
        for (int i = 0; i < 4; ++i) {
            const unsigned byte = (word >> (8 * i)) & 0xff;
            hex.append(QLatin1Char(digits[byte >> 4]));
            hex.append(QLatin1Char(digits[byte & 0xf]));
        }
    }
    return hex;
}

// The digest covers the bytes toAnsi yields, not the UTF-16 text.
QString MD5Hex(const QString &text)
{
    return MD5HexOfBytes(platform::toAnsi(text));
}

}  // namespace qov::master
