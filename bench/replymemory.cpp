// Peak memory and time of one caller of the Master against a large reply:
// the simulated Master streams the given number of MiB (far over the reply
// limit by default), or, with "complete", a whole reply one byte under the
// limit; the caller meets it once and shows what it shows. The reply
// announces its length unless a form follows: "chunked" sends it in chunks
// of 64 KiB, "chunked=N" in chunks of N bytes, "bare-lf" writes its head
// in lines ended by a bare LF and lets the close end its body.
// Run one caller per process:
//   replymemory <family> [MiB|complete] [chunked|chunked=N|bare-lf]
// family: transfer, setup-files, setup-download (the list, then the
// download of a setup file that fills the whole reply, saved), clock,
// information (the device states), master-information (the descriptor
// list, then the date and time), audio-devices, live-commands, key-test,
// teach-in, output-tests (a reply that goes on with channel elements to
// its end), service-requests, weather-display (the request and the
// reading of the live values), none (the same start without a request:
// the base the others are compared with).
//
// It prints the reply as it came and what the caller kept and showed of
// it; the time from the start of the request to the end of its reading,
// with the longest stretch in that time without a pass of the event loop
// (the windows paint in those passes); and the peak resident set of the
// whole process (the figure `/usr/bin/time -v` calls "Maximum resident set
// size") beside the part of it above the process's start.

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
#include "platform/ansi.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "projectfile/projectfile.h"
#include "weather/livevalues.h"
#include "support/projectbuilder.h"
#include "support/pumpprobe.h"
#include "support/simmaster.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

using namespace qov;

class OkPrompts final : public platform::Prompts {
public:
    QString saveAs;  // what every save dialog chooses
    platform::MsgAnswer message(const platform::MessageRequest &) override { return platform::MsgAnswer::Ok; }
    void beep() override {}
    QString openFileName(const platform::FileRequest &) override { return QString(); }
    QString saveFileName(const platform::FileRequest &) override { return saveAs; }
    void progress(const QString &, int, int) override {}
    void progressDone() override {}
};

class LogView final : public master::TransferView {
public:
    QString log;
    void clearLog() override { log.clear(); }
    void appendLog(const QString &text) override { log += text; }
};

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString family = app.arguments().value(1);
    const QString size = app.arguments().value(2, QStringLiteral("100"));
    const QString form = app.arguments().value(3);
    const bool chunked = form == QLatin1String("chunked") || form.startsWith(QLatin1String("chunked="));
    const int chunkBytes = form.startsWith(QLatin1String("chunked=")) ? form.mid(8).toInt() : 64 * 1024;
    const bool bareLf = form == QLatin1String("bare-lf");
    if ((chunked && chunkBytes <= 0) || (!form.isEmpty() && !chunked && !bareLf)) {
        std::fprintf(stderr, "unknown form\n");
        return 2;
    }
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
    // The fill is part of the reply's body: in its chunks, up to the close,
    // or counted by its length (bytes past a length are no reply).
    if (chunked)
        sim.setFraming(test::SimMaster::Framing::Chunked, chunkBytes);
    else if (bareLf)
        sim.setReplyForm([](const QByteArray &lines, const QByteArray &body) {
            return QByteArray(lines).replace("\r\n", "\n") + "\n" + body;
        });
    else
        sim.setOversizeAnnounced(true);
    if (family == QLatin1String("setup-download")) {
        // The file the send road stored, and lines after it to the end of
        // the reply.
        sim.setStoredSetupFile(QStringLiteral("Haus.qovnet"), platform::toAnsi(pd->ProjectFileText));
        sim.setOversizeFill(QByteArrayLiteral("Zeile\r\n"));
        prompts.saveAs = dir.filePath(QStringLiteral("Haus_RESTORED.qovnet"));
        pd->ProjectFileText.clear();
    } else if (family == QLatin1String("output-tests")) {
        // A Master that answers with nothing but channel elements.
        sim.setOversizeFill(QByteArrayLiteral("<u:channel index=\"7\" outState=\"on\" />"));
    }

    qsizetype shown = 0;
    const long startKb = peakKb();
    QElapsedTimer clock;
    // The longest stretch without a pass of the event loop, the one after
    // its last pass to the end of the reading included.
    qint64 lastPass = 0;
    qint64 longestGap = 0;
    const auto notePass = [&] {
        longestGap = qMax(longestGap, clock.elapsed() - lastPass);
        lastPass = clock.elapsed();
    };
    test::PumpProbe passes;
    passes.setOnPass(notePass);
    clock.start();
    passes.start();
    if (family == QLatin1String("transfer")) {
        LogView view;
        descriptor::DescriptorGenerator generator(*pd);
        master::sendConfigurationToMaster(*pd, generator, view);
        shown = view.log.size();
    } else if (family == QLatin1String("setup-files")) {
        LogView view;
        master::listSetupFilesOnMaster(*pd, view);
        shown = view.log.size();
    } else if (family == QLatin1String("setup-download")) {
        LogView view;
        master::fetchSetupFileFromMaster(*pd, view);
        shown = view.log.size();
    } else if (family == QLatin1String("clock")) {
        LogView view;
        pd->ClockSetDate = QStringLiteral("03.02.2025");
        pd->ClockSetTime = QStringLiteral("09:05:07");
        master::setMasterClock(*pd, view);
        shown = view.log.size();
    } else if (family == QLatin1String("information")) {
        master::requestDeviceState(*pd, [&shown](const QString &text) { shown = text.size(); });
    } else if (family == QLatin1String("master-information")) {
        master::MasterInfo info;
        master::requestMasterInfo(*pd, info, [&shown](const QString &text) { shown += text.size(); });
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
    passes.stop();
    notePass();
    const qint64 took = clock.elapsed();
    const long kb = peakKb();
    const QString error = pd->TcpErrorText.simplified();
    if (family == QLatin1String("none"))
        std::printf("none: the start without a request, the base of the others\n");
    else
        std::printf("%s, reply of %lld bytes%s%s\n", qPrintable(family), static_cast<long long>(replyBytes),
                    size == QLatin1String("complete") ? " (complete, one byte under the limit)"
                                                      : " (streamed past the limit)",
                    form.isEmpty() ? "" : qPrintable(QStringLiteral(", ") + form));
    std::printf("  reply kept: %lld bytes; TCP error: %s; shown: %lld characters\n",
                static_cast<long long>(pd->HttpResponse.size()),
                error.isEmpty() ? "none" : qPrintable(QLatin1Char('"') + error + QLatin1Char('"')),
                static_cast<long long>(shown));
    if (!prompts.saveAs.isEmpty())
        std::printf("  saved: %lld bytes; text kept: %lld characters\n",
                    static_cast<long long>(QFileInfo(prompts.saveAs).size()),
                    static_cast<long long>(pd->ProjectFileText.size()));
    std::printf("  request and reading: %lld ms, longest without a pass of the event loop: %lld ms\n",
                static_cast<long long>(took), static_cast<long long>(longestGap));
    std::printf("  peak resident set: %.1f MB (%ld kB), %.1f MB above the start (%ld kB)\n", kb / 1000.0, kb,
                (kb - startKb) / 1000.0, kb - startKb);
    platform::setSettings(nullptr);
    platform::setPrompts(nullptr);
    return 0;
}
