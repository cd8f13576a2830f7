// How fast a large project text goes from bytes to lines and back: every
// open and save passes through this.

#include "benchmain.h"
#include "platform/ansi.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray largeProjectBytes()
{
    // Three of the four CRs stand alone and only the last belongs to a CR LF, so the splitter
    // meets lone CRs that do not form its separator.
    QByteArray line("Ausgang Küche Süd\r012345\r67890\r\r\n");
    QByteArray bytes;
    // 200000 lines of 33 characters each, about 6.6 million characters in all.
    for (int i = 0; i < 200000; ++i)
        bytes += line;
    return bytes;
}

void BM_AnsiDecodeAndSplit(benchmark::State &state)
{
    const QByteArray bytes = largeProjectBytes();
    for (auto _ : state) {
        const QStringList lines = qov::platform::splitCrLfLines(qov::platform::fromAnsi(bytes));
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_AnsiDecodeAndSplit)->Unit(benchmark::kMillisecond);

void BM_AnsiEncode(benchmark::State &state)
{
    // Decoded once before the loop, so only the encoding is timed.
    const QString text = qov::platform::fromAnsi(largeProjectBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(qov::platform::toAnsi(text).size());
    // Counts the characters of the text, not the two bytes each takes in a QString.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_AnsiEncode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runBenchmarks(argc, argv); }
