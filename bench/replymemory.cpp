// Peak memory and time of one caller of the Master against a large reply:
// the simulated Master streams the given number of MiB (far over the reply
// limit by default), or, with "complete", a whole reply one byte under the
// limit; the caller meets it once and shows what it shows. Run one caller
// per process; it prints the peak resident set and the time the request
// and its reading took (or read "Maximum resident set size" of
// `/usr/bin/time -v`):
//   replymemory <family> [MiB|complete]
// family: transfer, setup-files, clock, information, audio-devices,
// live-commands, key-test, teach-in, output-tests, service-requests,
// weather-display (the request and the reading of the live values), none
// (the same start without a request: the base the others are compared with).

#include "core/projectdata.h"
#include "inputs/keypanel/keytest.h"
#include "inputs/radio/teachin.h"
#include "master/audiodevices.h"
#include "master/clockset.h"
#include "master/descriptor/generator.h"
#include "master/infowindow.h"
#include "master/livecommands.h"
#include "master/masterclient.h"
#include "master/servicerequests.h"
#include "master/setupfiles.h"
#include "master/transfer.h"
#include "outputs/outputtest.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "projectfile/projectfile.h"
#include "weather/livevalues.h"
#include "support/projectbuilder.h"
#include "support/simmaster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

using namespace qov;

class OkPrompts final : public platform::Prompts {
public:
    platform::MsgAnswer message(const platform::MessageRequest &) override { return platform::MsgAnswer::Ok; }
    void beep() override {}
    QString openFileName(const platform::FileRequest &) override { return QString(); }
    QString saveFileName(const platform::FileRequest &) override { return QString(); }
    void progress(const QString &, int, int) override {}
    void progressDone() override {}
};

class LogView final : public master::TransferView {
public:
    QString log;
    void clearLog() override { log.clear(); }
    void appendLog(const QString &text) override { log += text; }
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString family = app.arguments().value(1);
    const QString size = app.arguments().value(2, QStringLiteral("100"));
    const qint64 replyBytes = size == QLatin1String("complete") ? master::linkTimings().maxReplyBytes - 1
                                                                 : size.toLongLong() * 1024 * 1024;
    OkPrompts prompts;
    platform::setPrompts(&prompts);
    QTemporaryDir dir;
    platform::QSettingsStore settings(dir.filePath(QStringLiteral("s.ini")));
    platform::setSettings(&settings);

    test::SimMaster sim;
    if (!sim.start())
        qFatal("the simulated Master cannot listen");
    auto pd = std::make_unique<ProjectData>();
    test::ProjectShape shape = test::ProjectShape::small();
    shape.timers = 0;
    test::buildProject(*pd, shape, 1);
    pd->MasterAddress = test::SimMaster::address();
    pd->MasterIp = test::SimMaster::address();
    pd->MasterPort = sim.port();
    pd->ProjectPath = dir.filePath(QStringLiteral("Haus"));
    pd->ProjectExtension = QStringLiteral(".qovnet");
    if (!generate_SetupFile_2(*pd) || !writeProjectFile(pd->ProjectPath + pd->ProjectExtension, pd->ProjectFileText).ok)
        qFatal("the small installation could not be saved");
    pd->ProjectLoaded = 1;
    pd->ProjectModified = 0;
    sim.setDimmerLevel(1, 0, "0");
    sim.setSwitchChannel(QStringLiteral("masterOutModule"), 9, 0, true);
    sim.setOversize(replyBytes);
    sim.setFailure(test::SimMaster::Failure::Oversized);

    qsizetype shown = 0;
    QElapsedTimer clock;
    clock.start();
    if (family == QLatin1String("transfer")) {
        LogView view;
        descriptor::DescriptorGenerator generator(*pd);
        master::sendConfigurationToMaster(*pd, generator, view);
        shown = view.log.size();
    } else if (family == QLatin1String("setup-files")) {
        LogView view;
        master::listSetupFilesOnMaster(*pd, view);
        shown = view.log.size();
    } else if (family == QLatin1String("clock")) {
        LogView view;
        pd->ClockSetDate = QStringLiteral("03.02.2025");
        pd->ClockSetTime = QStringLiteral("09:05:07");
        master::setMasterClock(*pd, view);
        shown = view.log.size();
    } else if (family == QLatin1String("information")) {
        master::requestDeviceState(*pd, [&shown](const QString &text) { shown = text.size(); });
    } else if (family == QLatin1String("audio-devices")) {
        master::scanUpnpDevices(*pd);
    } else if (family == QLatin1String("live-commands")) {
        master::SendDimmerValue(*pd, 1, 0, 0, QStringLiteral("50"));
    } else if (family == QLatin1String("key-test")) {
        inputs::SendKeyTestCommand(*pd, 11, inputs::KeyPerform::Set, 1,
                                   [&shown](const QString &text) { shown += text.size(); });
    } else if (family == QLatin1String("teach-in")) {
        inputs::RadioTeachIn teachIn(*pd);
        teachIn.setTimings({1000, false});
        teachIn.start({0, 1, 1, 0, 0, 0, 0, 0}, 8);
        shown = teachIn.protocol().size();
    } else if (family == QLatin1String("output-tests")) {
        outputs::SwitchTestRun testRun(*pd, outputs::regSwitchTestModule(9), 0, 7);
        testRun.sendAktualisieren(0, 7);
        shown = testRun.log().size();
    } else if (family == QLatin1String("service-requests")) {
        master::GetWeatherStationState(*pd);
    } else if (family == QLatin1String("weather-display")) {
        shown = weather::runLiveQuery(*pd, weather::LiveWindow::Display, QString(), QStringLiteral("Wetter"))
                    .message.size();
    } else if (family != QLatin1String("none")) {
        std::fprintf(stderr, "unknown family\n");
        return 2;
    }
    const qint64 took = clock.elapsed();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s: reply kept %lld bytes, TCP error \"%s\", shown %lld characters, %lld ms, peak %ld kB\n",
                qPrintable(family), static_cast<long long>(pd->HttpResponse.size()),
                qPrintable(pd->TcpErrorText.simplified()), static_cast<long long>(shown), static_cast<long long>(took),
                usage.ru_maxrss);
    platform::setSettings(nullptr);
    platform::setPrompts(nullptr);
    return 0;
}
