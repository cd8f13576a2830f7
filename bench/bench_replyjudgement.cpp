// What a reply as large as the reply limit (64 MiB) costs the callers that
// read it: the judgement of its SOAP Fault, made once when the road takes
// the reply and taken from there by every later reader, and the searches
// the callers make through the whole reply for the words of the Master's
// refusals.

#include "benchmain.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "support/soapreplies.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qov;

const QByteArray &largeReply(int form)
{
    static const QByteArray replies[] = {
        test::soap::largeReplyEndingIn(test::soap::prefixedFault(), qsizetype(master::linkTimings().maxReplyBytes)),
        test::soap::largeReplyEndingIn(test::soap::fault("<x:Fault xmlns:x=\"urn:x\">", "</x:Fault>"),
                                       qsizetype(master::linkTimings().maxReplyBytes)),
        test::soap::largeReplyEndingIn(QByteArray(), qsizetype(master::linkTimings().maxReplyBytes)),
    };
    return replies[form];
}

const char *const kForms[] = {"a SOAP Fault at its end", "a Fault of another namespace at its end",
                              "no Fault-like tag"};

// The judgement as the road makes it, once for the reply it took.
void BM_JudgeLargeReply(benchmark::State &state)
{
    const QByteArray &reply = largeReply(int(state.range(0)));
    state.SetLabel(kForms[state.range(0)]);
    bool fault = false;
    for (auto _ : state) {
        master::judgeTakenReply(reply, {});
        fault = master::holdsSoapFault(reply);
    }
    master::forgetTakenReply();
    benchmark::DoNotOptimize(fault);
    state.SetBytesProcessed(state.iterations() * reply.size());
}
BENCHMARK(BM_JudgeLargeReply)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Every later reader of the taken reply (the caller, the refusal's text).
void BM_JudgedReplyAskedAgain(benchmark::State &state)
{
    const QByteArray &reply = largeReply(0);
    master::judgeTakenReply(reply, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(master::isSoapReplyAccepted(reply));
    master::forgetTakenReply();
}
BENCHMARK(BM_JudgedReplyAskedAgain);

// The words the callers look for, searched through the whole reply: the
// refusal's text and the module states lie at its end or nowhere.
void BM_SearchLargeReply(benchmark::State &state)
{
    static const QByteArray words[] = {"<faultstring>", "state=\"undefined\"", "invalid action", "item not found"};
    const QByteArray &word = words[state.range(0)];
    const QByteArray &reply = largeReply(0);
    state.SetLabel(word.toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(master::indexOfIgnoringCase(reply, word));
    state.SetBytesProcessed(state.iterations() * reply.size());
}
BENCHMARK(BM_SearchLargeReply)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    return qov::bench::runBenchmarks(argc, argv);
}
