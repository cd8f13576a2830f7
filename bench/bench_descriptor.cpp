// What the installer waits for before a transfer: the Master configuration
// descriptor of a large installation, measured beside its floor in the same
// run, writing the same bytes line by line into a byte array.

#include "benchmain.h"
#include "core/projectdata.h"
#include "master/descriptor/generator.h"
#include "support/projectbuilder.h"
#include "writefloor.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<qov::ProjectData> pd = std::make_unique<qov::ProjectData>();
    qov::bench::DocumentLines document;

    Fixture()
    {
        qov::test::buildProject(*pd, qov::test::ProjectShape::large(), 1);
        qov::descriptor::DescriptorGenerator generator(*pd);
        if (!generator.generateControlDescriptor())
            qFatal("the descriptor of the large installation could not be generated");
        document = qov::bench::linesOf(pd->DescriptorXmlText);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_GenerateDescriptorLarge(benchmark::State &state)
{
    Fixture &f = fixture();
    qov::descriptor::DescriptorGenerator generator(*f.pd);
    for (auto _ : state) {
        generator.generateControlDescriptor();
        benchmark::DoNotOptimize(f.pd->DescriptorXmlText.constData());
    }
    state.SetBytesProcessed(state.iterations() * f.document.bytes);
    state.counters["lines"] = double(f.document.lines.size());
    state.counters["modules"] = double(f.pd->DescriptorModuleCounter);
}

// The floor (writefloor.h).
void BM_WriteDescriptorBytesFloor(benchmark::State &state)
{
    qov::bench::writeLinesFloor(state, fixture().document);
}

}  // namespace

BENCHMARK(BM_GenerateDescriptorLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDescriptorBytesFloor)->Unit(benchmark::kMillisecond);
int main(int argc, char **argv) { return qov::bench::runBenchmarks(argc, argv); }
