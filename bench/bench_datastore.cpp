// How long the app data store's line takes to write and to read: every save
// and every open of a project passes through it once.

#include "benchmain.h"
#include "core/datastore.h"

#include <benchmark/benchmark.h>

namespace {

// A large installation: 4 floors of 8 rooms with 8 combinations each (256
// combinations) and the identities of all 1800 devices.
void fillLargeInstallation(qov::CDataStore &store)
{
    static const char *floors[] = {"Keller", "Erdgeschoss", "Obergeschoss", "Dachgeschoss"};
    int id = 0;
    for (const char *floor : floors) {
        qov::AreaPtr area = store.RootArea()->AddNew(QString::fromUtf8(floor), -1, QString());
        for (int r = 0; r < 8; ++r) {
            qov::AreaPtr room = area->AddNew(QStringLiteral("Küche/Bad \"%1\"").arg(r + 1), -1, QString());
            for (int c = 0; c < 8; ++c) {
                auto combination = std::make_shared<qov::CCombination>();
                combination->SetArea(room->AddNew(QStringLiteral("Tür Süd %1").arg(c + 1), -1, QString()));
                store.Combinations().SetCombination(std::int16_t(id++), combination);
            }
        }
    }
}

void BM_DataStoreSerialize(benchmark::State &state)
{
    qov::CDataStore store;
    fillLargeInstallation(store);
    qsizetype size = 0;
    for (auto _ : state) {
        const QString line = store.Serialize();
        size = line.size();
        benchmark::DoNotOptimize(line.constData());
    }
    state.SetBytesProcessed(state.iterations() * size * 2);
}
BENCHMARK(BM_DataStoreSerialize)->Unit(benchmark::kMillisecond);

void BM_DataStoreDeserialize(benchmark::State &state)
{
    qov::CDataStore store;
    fillLargeInstallation(store);
    const QString line = store.Serialize();
    qov::CDataStore read;
    for (auto _ : state)
        read.Deserialize(line);
    state.SetBytesProcessed(state.iterations() * line.size() * 2);
}
BENCHMARK(BM_DataStoreDeserialize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) { return qov::bench::runBenchmarks(argc, argv); }
