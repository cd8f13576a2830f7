/*
 * Turns action matrices into compact one-line text and back. The switch, dimmer and target forms
 * are sparse: a row is a source index and ">", then blocks of an index, "#" and values each closed
 * by "-", and a CR ends the row; sources with nothing to write get no row. Both module forms share
 * one encoder and one decoder, and LineReader checks the grammar for the sparse decoders. The
 * thermostat form is dense instead, bare digits without indices, so both directions need the same
 * thermostat list in the same order. The decoders write only the cells a line names, so the caller
 * decides what the others hold beforehand.
 */
#include "projectfile/matrixcodec.h"

#include "core/errors.h"
#include "projectfile/textbuffer.h"

#include <algorithm>
#include <limits>

namespace qov::projectfile {

namespace {

constexpr char16_t CR = u'\r';
// The largest value a cell can hold, and also the limit for each number read from a sparse line,
// indices included.
constexpr int MaxCell = std::numeric_limits<std::int16_t>::max();
constexpr int SwitchPlanes = 3;
constexpr int DimmerPlanes = 4;
constexpr int DimmerChannelsPerModule = 4;

// Room for a source or module index with its separator, and for a value
// with its "-".
constexpr qsizetype IndexRoom = 6;
// Five digits of a 16-bit value, up to 32767, plus the separator.
constexpr qsizetype ValueRoom = 6;
constexpr int ModuleGroup = 16;

// Whether a run of cells holds only zeros; an OR over the run, which the
// compiler turns into vector code, lets the encoders pass over empty rows and
// modules without looking at each cell.
bool allZero(const std::int16_t *cells, std::size_t count)
{
    // OR keeps every set bit, so a negative cell also counts as non-zero and cannot cancel against
    // a positive one, as it could in a sum.
    std::int16_t any = 0;
    for (std::size_t i = 0; i < count; ++i)
        any |= cells[i];
    return any == 0;
}

[[noreturn]] void refuseBounds(const char *source)
{
    raiseError(errnum::BadArgument, QString::fromLatin1(source),
               QStringLiteral("Die Matrix hat nicht die Form oder Größe, die das Format verlangt"));
}

void requireWritable(int value, const char *source, int row, int target, int plane)
{
    // "-" is the separator after a value and the reader takes digits only, so a minus sign could
    // not be read back. There is no upper check because the cells are 16 bits wide.
    if (value < 0)
        raiseError(errnum::BadArgument, QString::fromLatin1(source),
                   QStringLiteral("Negativer Wert %1 bei Quelle %2, Ziel %3, Ebene %4 kann nicht gespeichert werden")
                       .arg(value)
                       .arg(row)
                       .arg(target)
                       .arg(plane));
}

// The switch and dimmer forms: blocks of whole modules, every plane of every
// channel. `allPlanesDecide` says whether any plane (dimmer) or only plane 0
// (switch) makes a module worth writing.
QString encodeModules(int lastSource, int lastModule, const ActionMatrix &m, int channels, int planes,
                      bool allPlanesDecide, const char *source)
{
    // The loops below use raw pointers into the matrix, so its shape is settled here first. The
    // product is taken in 64 bits so that a large module count cannot overflow past the check. A
    // lastSource or lastModule of -1 passes and gives an empty text.
    if (channels <= 0 || m.planes() != planes || lastSource >= m.sources() ||
        std::int64_t(lastModule + 1) * channels > m.targets())
        refuseBounds(source);
    const std::size_t blockCells = std::size_t(channels) * std::size_t(planes);
    TextBuffer out;
    for (int s = 0; s <= lastSource; ++s) {
        // A source's row is contiguous: target-major, the planes of a
        // target side by side.
        const std::int16_t *row = m.data() + m.offset(s, 0, 0);
        bool begun = false;
        for (int module = 0; module <= lastModule; ++module) {
            const std::int16_t *block = row + std::size_t(module) * blockCells;
            // Most modules of most rows are empty: they are passed over a
            // group at a time, so that a row is read about once.
            if (module % ModuleGroup == 0) {
                const int group = std::min(ModuleGroup, lastModule + 1 - module);
                if (allZero(block, std::size_t(group) * blockCells)) {
                    // The loop's own ++module completes the jump. With lastModule 19, an empty
                    // first group moves module from 0 to 15 and then to 16, where the next group
                    // holds only the 4 remaining modules.
                    module += group - 1;
                    continue;
                }
            }
            if (allZero(block, blockCells))
                continue;
            // The block is known to hold something non-zero here, which is enough for a dimmer. A
            // switch module also needs a non-zero plane 0: if only plane 1 or 2 is set, the module
            // is left out and those values are not written.
            bool used = allPlanesDecide;
            for (int k = 0; k < channels && !used; ++k)
                used = block[std::size_t(k) * planes] != 0;
            if (!used)
                continue;
            // Covers the source index, the module index, all values of the block and the CR that
            // may close the row after the loop.
            out.reserve(2 * IndexRoom + qsizetype(blockCells) * ValueRoom + 1);
            // The source index is written only with the row's first used module, so a source
            // without one leaves no trace in the text.
            if (!begun) {
                out.decimal(s);
                out.put(u'>');
                begun = true;
            }
            out.decimal(module);
            out.put(u'#');
            // The text runs plane by plane while memory runs channel by channel, hence the stride
            // of planes. With 2 channels and 3 planes, the cells are taken in the order 0, 3, 1,
            // 4, 2, 5. decodeModules nests its loops the same way.
            for (int p = 0; p < planes; ++p) {
                for (int k = 0; k < channels; ++k) {
                    const int value = block[std::size_t(k) * planes + p];
                    requireWritable(value, source, s, module * channels + k, p);
                    out.decimal(value);
                    out.put(u'-');
                }
            }
        }
        if (begun)
            out.put(CR);
    }
    return out.take();
}

// Reads a matrix line front to back. Every number is digits only and ends at
// the separator the grammar puts after it; anything else is a damaged line.
class LineReader {
public:
    LineReader(QStringView line, const char *source)
        : m_begin(line.utf16()), m_pos(m_begin), m_end(m_begin + line.size()), m_source(source)
    {
    }

    bool atEnd() const { return m_pos == m_end; }

    // After a block or entry: true when the row's CR follows (and is
    // consumed), false when another block or entry of the row follows.
    bool rowEnds()
    {
        if (m_pos == m_end)
            fail(errnum::TypeMismatch, QStringLiteral("Das Zeilenende (CR) fehlt"));
        if (*m_pos != CR)
            return false;
        ++m_pos;
        return true;
    }

    int number(char16_t separator)
    {
        const char16_t *start = m_pos;
        int value = 0;
        while (m_pos != m_end && *m_pos >= u'0' && *m_pos <= u'9') {
            // Accumulation stops once the limit is passed, so value stays at or below 327679 and a
            // long run of digits cannot overflow int. The digits are still consumed, so that the
            // separator behind them is found.
            if (value <= MaxCell)
                value = value * 10 + (*m_pos - u'0');
            ++m_pos;
        }
        // A missing number, a wrong character and a missing separator get separate messages. The
        // first two point at the number's start, the last at the place where the separator was
        // expected.
        if (m_pos == start && (m_pos == m_end || *m_pos == separator))
            fail(errnum::TypeMismatch, QStringLiteral("Zahl fehlt"), start);
        if (m_pos == m_end || *m_pos != separator) {
            if (m_pos == start)
                fail(errnum::TypeMismatch, QStringLiteral("keine Zahl"), start);
            fail(errnum::TypeMismatch, QStringLiteral("\"%1\" fehlt").arg(QChar(separator)));
        }
        if (value > MaxCell)
            fail(errnum::Overflow, QStringLiteral("Zahl zu groß"), start);
        ++m_pos;
        return value;
    }

    // Reads a number and checks it as an index below `count`.
    int index(char16_t separator, int count, const char *what)
    {
        // Kept because number() moves past the separator, while the message must point at the
        // index itself. Only the upper bound needs checking, as a number of digits cannot be
        // negative.
        const char16_t *start = m_pos;
        const int value = number(separator);
        if (value >= count)
            fail(errnum::SubscriptOutOfRange,
                 QStringLiteral("%1 %2 außerhalb der Matrix (0 bis %3)")
                     .arg(QLatin1String(what))
                     .arg(value)
                     .arg(count - 1),
                 start);
        return value;
    }

    [[noreturn]] void fail(int number, const QString &what) const { fail(number, what, m_pos); }
    [[noreturn]] void fail(int number, const QString &what, const char16_t *at) const
    {
        raiseError(number, QString::fromLatin1(m_source),
                   QStringLiteral("Matrixzeile beschädigt bei Zeichen %1: %2").arg(at - m_begin + 1).arg(what));
    }

private:
    // Pointers into the caller's text, which must outlive the reader. m_begin stays fixed so that
    // failures can give a position counted from 1.
    const char16_t *m_begin;
    const char16_t *m_pos;
    const char16_t *m_end;
    const char *m_source;
};

void decodeModules(QStringView line, ActionMatrix &m, int channels, int planes, const char *source)
{
    if (channels <= 0 || m.planes() != planes)
        refuseBounds(source);
    // Whole modules only: 10 targets with 4 channels give modules 0 and 1, so base + k always
    // stays below the target count.
    const int modules = m.targets() / channels;
    LineReader reader(line, source);
    // An empty line changes nothing. Cells are stored as they are read, so a failure further on
    // leaves the earlier ones changed, and a block that appears twice keeps its later values.
    while (!reader.atEnd()) {
        const int s = reader.index(u'>', m.sources(), "Quelle");
        // A source index must be followed by at least one block; rowEnds() then tells whether
        // another follows or the row is finished.
        do {
            const int base = reader.index(u'#', modules, "Modul") * channels;
            for (int p = 0; p < m.planes(); ++p)
                for (int k = 0; k < channels; ++k)
                    m.cell(s, base + k, p) = std::int16_t(reader.number(u'-'));
        } while (!reader.rowEnds());
    }
}

}  // namespace

QString encodeSwitchMatrix(int lastSource, int lastModule, const ActionMatrix &matrix, int channelsPerModule)
{
    return encodeModules(lastSource, lastModule, matrix, channelsPerModule, SwitchPlanes, false, "encodeSwitchMatrix");
}

QString encodeDimmerMatrix(int lastSource, int lastModule, const ActionMatrix &matrix)
{
    return encodeModules(lastSource, lastModule, matrix, DimmerChannelsPerModule, DimmerPlanes, true,
                         "encodeDimmerMatrix");
}

// Writes single non-zero targets instead of whole modules. Source 2 with value 1 at target 5 and 3
// at target 9 becomes "2>5#1-9#3-" and a CR.
QString encodeTargetMatrix(int lastSource, int lastTarget, const ActionMatrix &m)
{
    const char *source = "encodeTargetMatrix";
    if (m.planes() != 1 || lastSource >= m.sources() || lastTarget >= m.targets())
        refuseBounds(source);
    TextBuffer out;
    for (int s = 0; s <= lastSource; ++s) {
        const std::int16_t *row = m.data() + m.offset(s, 0, 0);
        // Skipping here keeps out a row without entries, which decodeTargetMatrix would refuse
        // because it expects an entry after ">".
        if (allZero(row, std::size_t(lastTarget + 1)))
            continue;
        out.reserve(IndexRoom + 1);
        out.decimal(s);
        out.put(u'>');
        for (int t = 0; t <= lastTarget; ++t) {
            const int value = m.cell(s, t);
            if (value == 0)
                continue;
            requireWritable(value, source, s, t, 0);
            out.reserve(IndexRoom + ValueRoom);
            out.decimal(t);
            out.put(u'#');
            out.decimal(value);
            out.put(u'-');
        }
        out.reserve(1);
        out.put(CR);
    }
    return out.take();
}

void decodeSwitchMatrix(QStringView line, ActionMatrix &matrix, int channelsPerModule)
{
    decodeModules(line, matrix, channelsPerModule, SwitchPlanes, "decodeSwitchMatrix");
}

void decodeDimmerMatrix(QStringView line, ActionMatrix &matrix)
{
    decodeModules(line, matrix, DimmerChannelsPerModule, DimmerPlanes, "decodeDimmerMatrix");
}

void decodeTargetMatrix(QStringView line, ActionMatrix &m)
{
    if (m.planes() != 1)
        refuseBounds("decodeTargetMatrix");
    LineReader reader(line, "decodeTargetMatrix");
    while (!reader.atEnd()) {
        const int s = reader.index(u'>', m.sources(), "Quelle");
        do {
            const int t = reader.index(u'#', m.targets(), "Ziel");
            m.cell(s, t) = std::int16_t(reader.number(u'-'));
        } while (!reader.rowEnds());
    }
}

// Each listed thermostat owns two neighbouring sources, one per signal: thermostat 3 uses 6 and 7.
// Its row holds a digit pair per output and is written even when all zero, since the row's
// position is all that ties it to its thermostat.
QString encodeThermoMatrix(const ActionMatrix &m, const QList<int> &thermostats)
{
    const char *source = "encodeThermoMatrix";
    TextBuffer out;
    for (int t : thermostats) {
        if (t < 0 || 2 * t + 1 >= m.sources())
            refuseBounds(source);
        out.reserve(2 * qsizetype(m.targets()) + 1);
        for (int k = 0; k < m.targets(); ++k) {
            for (int signal = 0; signal < 2; ++signal) {
                const int value = m.cell(2 * t + signal, k);
                // Values stand without separators, so one of two digits would shift everything
                // after it in the row.
                if (value < 0 || value > 9)
                    raiseError(errnum::BadArgument, QString::fromLatin1(source),
                               QStringLiteral("Wert %1 des Thermostaten %2, Signal %3, Ausgang %4 ist keine "
                                              "einzelne Ziffer")
                                   .arg(value)
                                   .arg(t)
                                   .arg(signal)
                                   .arg(k));
                out.put(char16_t(u'0' + value));
            }
        }
        out.put(CR);
    }
    return out.take();
}

void decodeThermoMatrix(QStringView line, ActionMatrix &m, const QList<int> &thermostats, bool alarmTwoAsOne,
                        int outputs)
{
    const QString source = QStringLiteral("decodeThermoMatrix");
    // A negative or too large count means all outputs of the matrix, which also keeps the cell
    // writes below within bounds.
    if (outputs < 0 || outputs > m.targets())
        outputs = m.targets();
    const qsizetype rowLength = 2 * qsizetype(outputs);
    qsizetype pos = 0;
    for (int t : thermostats) {
        if (t < 0 || 2 * t + 1 >= m.sources())
            refuseBounds("decodeThermoMatrix");
        const qsizetype end = line.indexOf(QChar(CR), pos);
        if (end < 0)
            raiseError(errnum::TypeMismatch, source,
                       QStringLiteral("Die Zeile des Thermostaten %1 fehlt (Zeichen %2)").arg(t).arg(pos + 1));
        // Only a short row is refused. A longer one is accepted and its surplus digits are passed
        // over, so a row can carry more outputs than are asked for.
        if (end - pos < rowLength)
            raiseError(errnum::TypeMismatch, source,
                       QStringLiteral("Die Zeile des Thermostaten %1 hat %2 von %3 Ziffern").arg(t).arg(end - pos).arg(rowLength));
        for (qsizetype i = 0; i < rowLength; ++i) {
            const char16_t c = line[pos + i].unicode();
            if (c < u'0' || c > u'9')
                raiseError(errnum::TypeMismatch, source,
                           QStringLiteral("Keine Ziffer bei Zeichen %1").arg(pos + i + 1));
            // Even positions are signal 0 and odd ones signal 1: for thermostat 3, position 5 is
            // signal 1 of output 2, stored at source 7.
            const int signal = int(i % 2);
            std::int16_t value = std::int16_t(c - u'0');
            // Affects the second signal only; a 2 in the first is stored unchanged.
            if (signal == 1 && alarmTwoAsOne && value == 2)
                value = 1;
            m.cell(2 * t + signal, int(i / 2)) = value;
        }
        // Continues after the CR rather than after the digits used, so surplus digits do not run
        // into the next thermostat's row.
        pos = end + 1;
    }
}

}  // namespace qov::projectfile
