#pragma once
// The text of a project file or of one matrix line, written through a raw
// cursor. A large file is hundreds of thousands of items, and
// QString::append takes a general road for each: the text grows ahead of
// what is written, and each item is copied into the room behind the last.

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstdint>

namespace qov::projectfile {

class TextBuffer {
public:
    // Room for n more characters; put(char16_t) writes into it unchecked,
    // so a caller reserves once for a burst of single characters.
    void reserve(qsizetype n)
    {
        if (m_limit - m_pos < n)
            grow(n);
    }
    // The next n characters, for the caller to fill.
    char16_t *room(qsizetype n)
    {
        reserve(n);
        char16_t *at = m_pos;
        m_pos += n;
        return at;
    }
    void put(char16_t c) { *m_pos++ = c; }
    void put(QStringView chars) { std::copy_n(chars.utf16(), chars.size(), room(chars.size())); }
    // Gives back the last n characters taken with room().
    void giveBack(qsizetype n) { m_pos -= n; }

    // Decimal text straight into the buffer: most items are numbers, and a
    // temporary string for each would cost more than the digits.
    void decimal(std::int32_t value)
    {
        if (value >= 0 && value < 10) {  // most items: a single digit
            *room(1) = char16_t(u'0' + value);
            return;
        }
        char16_t digits[12];
        int at = 12;
        long long v = value;
        const bool negative = v < 0;
        if (negative)
            v = -v;
        do {
            digits[--at] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (negative)
            digits[--at] = u'-';
        put(QStringView(digits + at, 12 - at));
    }

    qsizetype size() const { return m_pos ? m_pos - begin() : 0; }
    QString text() const { return m_text.left(size()); }
    QString take()
    {
        m_text.truncate(size());
        m_pos = m_limit = nullptr;
        return std::move(m_text);
    }

private:
    const char16_t *begin() const { return reinterpret_cast<const char16_t *>(m_text.constData()); }
    void grow(qsizetype n)
    {
        const qsizetype used = size();
        m_text.resize(std::max(2 * m_text.size(), used + n + 4096));
        char16_t *start = reinterpret_cast<char16_t *>(m_text.data());
        m_pos = start + used;
        m_limit = start + m_text.size();
    }

    // The characters before m_pos are the text; m_limit ends the room.
    QString m_text;
    char16_t *m_pos = nullptr;
    char16_t *m_limit = nullptr;
};

}  // namespace qov::projectfile
