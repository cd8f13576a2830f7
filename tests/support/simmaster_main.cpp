// Runs the simulated Master on 127.0.0.1 until interrupted, printing each
// request line it receives.

#include "support/simmaster.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("simmaster"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated TERAVIN Master on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on."),
                                        QStringLiteral("port"), QStringLiteral("5001"));
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("Login user (none: no login)."),
                                        QStringLiteral("user"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("Login password."),
                                            QStringLiteral("password"));
    const QCommandLineOption firmwareOption(QStringLiteral("firmware"),
                                            QStringLiteral("SERVER header value, e.g. TERAVIN-Master/1.10.0.5."),
                                            QStringLiteral("value"));
    const QCommandLineOption delayOption(QStringLiteral("reply-delay"),
                                         QStringLiteral("Milliseconds before each reply (a slow Master)."),
                                         QStringLiteral("ms"), QStringLiteral("0"));
    parser.addOptions({portOption, userOption, passwordOption, firmwareOption, delayOption});
    parser.process(app);

    bool ok = false;
    // Text that is no number clears ok. The range check also keeps the later quint16 cast from
    // wrapping: 65537 would become port 1.
    const int port = parser.value(portOption).toInt(&ok);
    if (!ok || port < 1 || port > 65535) {
        std::fprintf(stderr, "simmaster: bad port\n");
        return 2;
    }

    // Wait for SIGINT or SIGTERM in this thread; block them before the
    // server thread starts so it never receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A blocked signal stays pending, so a Ctrl+C during the setup below is not lost: sigwait then
    // returns at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const int delayMs = parser.value(delayOption).toInt(&ok);
    // The option's default "0" passes. Bad arguments end with exit code 2, a failed listen with 1.
    if (!ok || delayMs < 0) {
        std::fprintf(stderr, "simmaster: bad reply delay\n");
        return 2;
    }

    qov::test::SimMaster master;
    master.setReplyDelay(delayMs);
    // A password given without a user has no effect, because the login is set only when the user
    // option is present.
    if (parser.isSet(userOption))
        master.setLogin(parser.value(userOption), parser.value(passwordOption));
    if (parser.isSet(firmwareOption))
        master.setFirmware(parser.value(firmwareOption).toLatin1());
    // The audio-device scan finds the players the tests know.
    for (const qov::test::SimMaster::AudioDevice &device : qov::test::SimMaster::threeAudioPlayers())
        master.addAudioDevice(device);
    // Set before start(), so that the first request is printed too. The flush shows each line at
    // once even when stdout is a pipe, where it would otherwise wait in the buffer.
    master.setRequestObserver([](const qov::test::SimMaster::Request &request) {
        std::printf("%s%s\n", request.requestLine.constData(), request.authorized ? "  [authorized]" : "");
        std::fflush(stdout);
    });
    if (!master.start(quint16(port))) {
        std::fprintf(stderr, "simmaster: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("Simulated Master on %s:%d (Ctrl+C ends)\n", qPrintable(qov::test::SimMaster::address()),
                int(master.port()));
    std::fflush(stdout);

    int received = 0;
    // The main thread sleeps here and never runs the application's event loop, so nothing in this
    // thread may depend on Qt timers or queued events. Both signals lead to the same orderly end,
    // and which one came is not used.
    sigwait(&stopSignals, &received);
    // Serving ends before the total is read for the last line.
    master.stop();
    std::printf("%d requests served\n", master.requestCount());
    return 0;
}
