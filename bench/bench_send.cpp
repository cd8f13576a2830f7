// What the installer waits for after "Konfiguration zum Master senden" on a
// large installation: the whole send road through the transfer window (its
// log, bar and notices) against the simulated Master on 127.0.0.1, beside
// what the road cannot do without: generating the descriptor and the
// project file text.

#include "core/projectdata.h"
#include "master/descriptor/generator.h"
#include "master/masterclient.h"
#include "master/transfer.h"
#include "master/ui/initflash.h"
#include "projectfile/projectfile.h"
#include "support/projectbuilder.h"
#include "support/simmaster.h"
#include "windowbenchmain.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The transfer window without its modal countdown at the end.
class SendWindow final : public qov::master::ui::Init_flash {
public:
    using Init_flash::Init_flash;
    void showRestartCountdown() override {}
};

struct Fixture {
    QTemporaryDir dir;
    qov::test::SimMaster sim;
    std::unique_ptr<qov::ProjectData> pd = std::make_unique<qov::ProjectData>();

    Fixture()
    {
        qov::test::buildProject(*pd, qov::test::ProjectShape::large(), 1);
        if (!sim.start())
            qFatal("the simulated Master cannot listen on 127.0.0.1");
        pd->MasterAddress = qov::test::SimMaster::address();
        pd->MasterIp = qov::test::SimMaster::address();
        pd->MasterPort = sim.port();
        pd->ProjectPath = dir.filePath(QStringLiteral("Gross"));
        pd->ProjectExtension = QStringLiteral(".qovnet");
        if (!qov::generate_SetupFile_2(*pd) ||
            !qov::writeProjectFile(pd->ProjectPath + pd->ProjectExtension, pd->ProjectFileText).ok)
            qFatal("the large installation could not be saved");
        pd->ProjectLoaded = 1;
        pd->ProjectModified = 0;
        warmUp();
    }

    // The first sends and generations of a process fault in fresh pages
    // for their megabytes and cost several times a later one, on either
    // side of the comparison; one untimed send puts both on a warm heap.
    void warmUp();
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void Fixture::warmUp()
{
    SendWindow window(*pd);
    window.show();
    window.Command14_Click();
    if (window.lastSendOutcome() != qov::master::SendOutcome::Sent)
        qFatal("the send road did not reach the Master");
    sim.clearRequests();
}

void BM_SendLargeThroughWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    SendWindow window(*f.pd);
    if (!qov::bench::showBeforeTiming(window)) {
        state.SkipWithError("the window did not paint");
        return;
    }
    for (auto _ : state) {
        window.Command14_Click();
        if (window.lastSendOutcome() != qov::master::SendOutcome::Sent) {
            state.SkipWithError("the send road did not reach the Master");
            break;
        }
        f.sim.clearRequests();
    }
    state.counters["modules"] = double(f.pd->DescriptorModuleCounter);
    state.counters["descriptor_bytes"] = double(f.pd->DescriptorXmlText.size());
}

// The floor: the two texts the road sends, generated without a window.
void BM_GenerateDescriptorAndProjectText(benchmark::State &state)
{
    Fixture &f = fixture();
    qov::descriptor::DescriptorGenerator generator(*f.pd);
    for (auto _ : state) {
        generator.generateControlDescriptor();
        qov::generate_SetupFile_2(*f.pd);
        benchmark::DoNotOptimize(f.pd->ProjectFileText.constData());
    }
}

}  // namespace

BENCHMARK(BM_SendLargeThroughWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDescriptorAndProjectText)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return qov::bench::runWindowBenchmarks(argc, argv); }
