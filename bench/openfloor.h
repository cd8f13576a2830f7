#pragma once
// The floor of opening a project file of any version: reading its bytes
// and finding its line ends in one pass over them, without making a string
// of any line. No reader can do less, so each opening is compared with this
// one floor.
//
// An opening benchmark times the reader alone. Every real open resets the
// model first (the dispatcher does, before it picks the reader); that reset
// is left out of the time and reported beside it as "reset_ms".

#include <QByteArray>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace qov::bench {

// The number of CR LF line ends of the file. The pass looks at every byte
// the same way, however short the lines are; it counts in blocks of 255
// bytes with a one-byte count, so that the compiler keeps the comparisons
// in byte vectors (a search call per line costs the files of versions 10
// and 8.00 to 9.20, with their millions of short lines, several times as
// much).
inline qsizetype readBytesAndFindLineEnds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    const auto *const p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const std::size_t size = std::size_t(bytes.size());
    qsizetype lineEnds = 0;
    for (std::size_t i = 1; i < size;) {
        const std::size_t blockEnd = std::min(size, i + 255);
        std::uint8_t inBlock = 0;
        for (; i < blockEnd; ++i)
            inBlock += std::uint8_t((p[i] == '\n') & (p[i - 1] == '\r'));
        lineEnds += inBlock;
    }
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

// Times read() in every iteration; reset() (the model's reset and what the
// dispatcher sets before the reader) runs before it untimed, and its mean
// is reported as "reset_ms". read() returns whether the file was loaded.
template <class Reset, class Read>
void timeReader(benchmark::State &state, Reset reset, Read read)
{
    std::chrono::steady_clock::duration resets{};
    for (auto _ : state) {
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        reset();
        resets += std::chrono::steady_clock::now() - start;
        state.ResumeTiming();
        if (!read()) {
            state.SkipWithError("open failed");
            break;
        }
    }
    state.counters["reset_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(resets).count(),
                                                    benchmark::Counter::kAvgIterations);
}

}  // namespace qov::bench
