#pragma once
// The floor of opening a project file of any version: reading its bytes
// and finding its line ends, without making a string of any line. No
// reader can do less, so each opening is compared with this one floor.
// Opening times vary between repetitions far more than floors do: the
// opening benchmarks run five repetitions and report their median.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstring>

namespace qov::bench {

constexpr int kOpeningRepetitions = 5;

// The number of CR LF line ends of the file.
inline qsizetype readBytesAndFindLineEnds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    const char *const begin = bytes.constData();
    const char *const end = begin + bytes.size();
    qsizetype lineEnds = 0;
    for (const char *p = begin; (p = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)))); ++p)
        if (p > begin && p[-1] == '\r')
            ++lineEnds;
    return lineEnds;
}

inline void openFloor(benchmark::State &state, const QString &path)
{
    qsizetype lineEnds = 0;
    for (auto _ : state) {
        lineEnds = readBytesAndFindLineEnds(path);
        benchmark::DoNotOptimize(lineEnds);
    }
    if (lineEnds < 0)
        state.SkipWithError("the file could not be read");
    state.counters["lines"] = double(lineEnds);
}

}  // namespace qov::bench
