// The Web-App descriptor of the large installation, measured beside its
// floor in the same run (writing the same bytes line by line into a byte
// array), and the window "TERAVIN App": opening it, and a "Web-App
// erstellen" through it beside the document alone.

#include "core/projectdata.h"
#include "support/projectbuilder.h"
#include "writefloor.h"
#include "webapp/ui/ip_webapp_kameras.h"
#include "webapp/ui/qovapp_form.h"
#include "webapp/ui/ip_kameras.h"
#include "webapp/legacycameras.h"
#include "webapp/webappdescriptor.h"
#include "windowbenchmain.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<qov::ProjectData> pd = std::make_unique<qov::ProjectData>();
    qov::bench::DocumentLines document;

    Fixture()
    {
        qov::test::buildProject(*pd, qov::test::ProjectShape::largeEditor(), 1);
        qov::webapp::GenerateWebAppDescriptor(*pd);
        document = qov::bench::linesOf(pd->DescriptorXmlText);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_GenerateWebAppDescriptorLarge(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        qov::webapp::GenerateWebAppDescriptor(*f.pd);
        benchmark::DoNotOptimize(f.pd->DescriptorXmlText.constData());
    }
    state.SetBytesProcessed(state.iterations() * f.document.bytes);
    state.counters["lines"] = double(f.document.lines.size());
}

// The floor (writefloor.h).
void BM_WriteWebAppBytesFloor(benchmark::State &state)
{
    qov::bench::writeLinesFloor(state, fixture().document);
}

void BM_OpenWebAppWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::webapp::ui::QOVapp_Form>(*f.pd); });
}

// The cameras' window "IP-Kameras" opening on the large installation's
// eight active cameras and their event links.
void BM_OpenWebAppCamerasWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::webapp::ui::IP_WebApp_Kameras>(*f.pd); });
}

// The whole run of "Web-App erstellen" with its progress log, the window
// already open.
void BM_GenerateThroughWebAppWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    qov::webapp::ui::QOVapp_Form window(*f.pd);
    if (!qov::bench::showBeforeTiming(window)) {
        state.SkipWithError("the window did not paint");
        return;
    }
    for (auto _ : state) {
        window.Command3_Click();
        benchmark::DoNotOptimize(f.pd->DescriptorXmlText.constData());
    }
    state.SetBytesProcessed(state.iterations() * f.document.bytes);
}

}  // namespace

BENCHMARK(BM_GenerateWebAppDescriptorLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWebAppBytesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWebAppWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWebAppCamerasWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateThroughWebAppWindow)->Unit(benchmark::kMillisecond);

// The window "IP-Kameras" of the older app on the large installation, with
// camera-page key devices in the combinations it leaves free, enough for a
// full program-key list; opened until it has painted, and the key list
// alone.
namespace {

qov::ProjectData &legacyCameraInstallation()
{
    static const std::unique_ptr<qov::ProjectData> pd = [] {
        auto d = std::make_unique<qov::ProjectData>();
        qov::test::buildProject(*d, qov::test::ProjectShape::largeEditor(), 1);
        for (int c = 200; c < 256; ++c) {
            if (!d->array_EGOGText[c].isEmpty())
                continue;
            d->array_EGOGText[c] = QStringLiteral("Kameras");
            d->array_TasterTyp[c * 16] = qov::webapp::kCameraKeyDeviceType;
            d->array_TasterAdresse[c * 16] = QString::number(c - 200);
            for (int n = 0; n < qov::webapp::kCameraKeysPerDevice; ++n)
                d->array_TasterText[c * 128 + n] = QStringLiteral("Kamera %1 Taste %2").arg(c).arg(n);
        }
        d->array_OldCamButton1Address[2] = QStringLiteral("101");
        return d;
    }();
    return *pd;
}

void BM_OpenIpKamerasWindow(benchmark::State &state)
{
    qov::ProjectData &d = legacyCameraInstallation();
    qov::bench::timeWindowOpening(state, [&] { return std::make_unique<qov::webapp::ui::IP_Kameras>(d); });
    state.counters["keys"] = double(qov::webapp::programKeyList(d).size());
}

void BM_ProgramKeyList(benchmark::State &state)
{
    qov::ProjectData &d = legacyCameraInstallation();
    for (auto _ : state)
        benchmark::DoNotOptimize(qov::webapp::programKeyList(d).size());
}

}  // namespace

BENCHMARK(BM_OpenIpKamerasWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramKeyList)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return qov::bench::runWindowBenchmarks(argc, argv); }
