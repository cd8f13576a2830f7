// What the framing of a reply as large as the reply limit (64 MiB) costs
// the road, in the framings that cost it the most: a body in 16-byte
// chunks with a SOAP Fault at its end, a head in bare LF or after an
// interim head before the body (the body moves to make room for the head
// the callers read), and heads of millions of short lines and a chunk size
// line as long as the reply, which the bounds refuse. Beside the time of a
// framing: the longest stretch in it without a pass, the calls through
// which the road lets the windows paint.

#include "benchmain.h"
#include "master/masterclient.h"
#include "master/replyframing.h"
#include "support/largereplies.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qov;

const char *const kForms[] = {"a CONTENT-LENGTH",
                              "16-byte chunks, a SOAP Fault at the end",
                              "a head in bare LF",
                              "100 Continue first",
                              "a head of 33 M short lines in bare LF",
                              "a head of 22 M short lines in CR LF",
                              "a head of 3.5 M equal CONTENT-LENGTH lines",
                              "a chunk size led by 64 MiB of zeros"};

QByteArray buildReply(int form)
{
    const qsizetype limit = qsizetype(master::linkTimings().maxReplyBytes);
    const QByteArray fault = test::soap::prefixedFault();
    switch (form) {
    case 0:
        return test::soap::largeReplyEndingIn(fault, limit);
    case 1:
        return test::largeChunkedReplyEndingIn(fault, limit, 16);
    case 2:
        return test::withBareLfHead(test::soap::largeReplyEndingIn(fault, limit));
    case 3:
        return "HTTP/1.1 100 Continue\r\n\r\n" + test::soap::largeReplyEndingIn(fault, limit - 32);
    case 4:
        return test::replyWithHeadOfLines("a\n", limit);
    case 5:
        return test::replyWithHeadOfLines("a\r\n", limit);
    case 6:
        return test::replyWithHeadOfLines("CONTENT-LENGTH: 4\r\n", limit);
    default:
        return test::replyWithLongChunkSizeLine(limit);
    }
}

void BM_FrameLargeReply(benchmark::State &state)
{
    const int form = int(state.range(0));
    const QByteArray source = buildReply(form);
    state.SetLabel(kForms[form]);
    QElapsedTimer clock;
    qint64 lastPass = 0;
    qint64 longestNs = 0;
    const std::function<void()> pass = [&] {
        longestNs = qMax(longestNs, clock.nsecsElapsed() - lastPass);
        lastPass = clock.nsecsElapsed();
    };
    QByteArray reply;
    for (auto _ : state) {
        state.PauseTiming();
        // The reply as the road leaves it: with room for one more read of
        // 65,000 bytes after it. The last one is let go here, untimed.
        reply = QByteArray();
        reply.reserve(source.size() + 65000);
        reply.append(QByteArrayView(source));
        state.ResumeTiming();
        clock.start();
        lastPass = 0;
        benchmark::DoNotOptimize(master::frameReply(reply, pass));
        pass();
    }
    state.counters["longest_without_pass_ms"] = double(longestNs) / 1e6;
    state.SetBytesProcessed(state.iterations() * source.size());
}
// A framing that finds nothing to move takes microseconds; the copy of the
// reply before each takes tens of milliseconds, so the iterations are
// fixed rather than grown to a minimum time.
BENCHMARK(BM_FrameLargeReply)->DenseRange(0, 7)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return qov::bench::runBenchmarks(argc, argv);
}
