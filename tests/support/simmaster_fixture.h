#pragma once
// What tests against the simulated Master share: a project pointed at it,
// short waits, and a login asker that answers from a queue filled
// beforehand, counts the questions, and fails the running test when the
// road asks for a login nobody expected.

#include "core/projectdata.h"
#include "master/login.h"
#include "master/masterclient.h"
#include "support/scriptedprompts.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace qov::test {

class SimMaster;

// Points the project's Master address and port at the simulator and
// starts without a login, as after a project reset.
void pointAtSimMaster(ProjectData &data, const SimMaster &sim);

// The bound of a wait for the simulated Master that should end with its
// answer: the wait ends as soon as the answer is there, and a machine loaded
// with sanitizer builds never reaches the bound.
constexpr int GenerousWaitMs = 20000;
// The wait of a test whose Master stays silent on purpose: it always runs
// out, so it is short; long enough for the part of a reply sent before the
// Master stalls to arrive first.
constexpr int SilenceWaitMs = 1000;
// The TCP layer's box once that wait has run out.
inline const QString NoDataText = QStringLiteral("TCP-Fehler 0\r\n\r\nKeine Daten innerhalb der Wartezeit");
// Its boxes for a Master that broke the connection, a reply over the
// limit, one that did not end in time, and one the Master closed before
// its end.
inline const QString ResetText = QStringLiteral("TCP-Fehler -9\r\n\r\nVerbindung wurde unterbrochen");
inline const QString TooLargeText = QStringLiteral("TCP-Fehler -10\r\n\r\nAntwort ist zu groß");
inline const QString TimeoutText =
    QStringLiteral("TCP-Fehler -12\r\n\r\nZeitüberschreitung: der Master hat die Antwort nicht rechtzeitig beendet.");
inline const QString CutText = QStringLiteral(
    "TCP-Fehler -13\r\n\r\nAntwort unvollständig: der Master hat die Verbindung vor ihrem Ende geschlossen.");
// Its boxes, under the same code, for a reply that came whole but cannot
// be read: its head, its coding, its length or its chunks.
inline const QString HeadBrokenText =
    QStringLiteral("TCP-Fehler -13\r\n\r\nAntwort fehlerhaft: der Kopf der Antwort entspricht nicht HTTP/1.1.");
inline const QString HeadTooLongText =
    QStringLiteral("TCP-Fehler -13\r\n\r\nAntwort fehlerhaft: der Kopf der Antwort ist länger als 64 KiB.");
inline const QString CodingBrokenText =
    QStringLiteral("TCP-Fehler -13\r\n\r\nAntwort fehlerhaft: die Übertragungskodierung der Antwort "
                   "(TRANSFER-ENCODING) kann nicht gelesen werden.");
inline const QString LengthBrokenText = QStringLiteral(
    "TCP-Fehler -13\r\n\r\nAntwort fehlerhaft: die Länge der Antwort (CONTENT-LENGTH) ist ungültig.");
inline const QString ChunksBrokenText =
    QStringLiteral("TCP-Fehler -13\r\n\r\nAntwort fehlerhaft: die Blöcke der Antwort (chunked) sind ungültig "
                   "oder eine Größenangabe ist länger als 4 KiB.");

// The link's waits for the time a test runs (the usual ones come back
// after): answers are waited for up to GenerousWaitMs; a test that lets the
// Master stay silent puts a second one with SilenceWaitMs in its scope.
class FastMasterLink final {
public:
    explicit FastMasterLink(int waitMs = GenerousWaitMs);
    ~FastMasterLink();

private:
    master::LinkTimings m_saved;
};

// A name server that is slow: it answers every lookup of the TCP client
// with one address, after a while or only when released, and is the
// client's lookup while it lives. Lookups run on threads of their own that
// may outlive the caller's wait; what they share with the test lives on
// with them.
class SlowNameServer final {
public:
    // answerAfterMs < 0: a lookup answers only once released.
    SlowNameServer(std::uint32_t address, int answerAfterMs);
    // Restores the system's lookup and releases what still waits.
    ~SlowNameServer();
    SlowNameServer(const SlowNameServer &) = delete;
    SlowNameServer &operator=(const SlowNameServer &) = delete;

    // Releases every lookup; true when all that started have answered
    // within waitMs.
    bool releaseAndWait(int waitMs);
    // The lookups that have reached the name server so far.
    int started() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

// A started simulator that the project points at, with short waits, for
// the length of one test.
class SimMasterSession final {
public:
    explicit SimMasterSession(ProjectData &data);
    ~SimMasterSession();
    bool started() const { return m_started; }
    SimMaster &sim() { return *m_sim; }

private:
    std::unique_ptr<SimMaster> m_sim;
    FastMasterLink m_fast;
    bool m_started = false;
};

class ScriptedLogin final : public master::LoginAsker {
public:
    ScriptedLogin();   // installs itself
    ~ScriptedLogin() override;  // uninstalls itself

    // The login typed and confirmed with OK.
    void queueLogin(const QString &user, const QString &password);
    // Abbrechen: the login is emptied.
    void queueCancel();

    int asked() const { return m_asked; }
    int pending() const { return int(m_answers.size()); }

    void askLogin(ProjectData &data) override;

private:
    struct Answer {
        bool ok;
        QString user;
        QString password;
    };
    QList<Answer> m_answers;
    int m_asked = 0;
};

// What each test function of a test class against the simulated Master
// starts with: a fresh project pointed at a started simulator, short waits,
// scripted prompts and a scripted login. The class derives from this (after
// QObject) and calls both halves from its init() and cleanup().
class SimMasterTestFixture {
protected:
    // Sets everything up afresh; false when the simulator did not start.
    // Use as QVERIFY(startSimMasterTest()).
    bool startSimMasterTest();
    // Takes everything down, and fails the running test when a queued
    // prompt answer was never asked for.
    void endSimMasterTest();

    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<SimMasterSession> m_session;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<ScriptedLogin> m_login;
    SimMaster *m_sim = nullptr;
};

}  // namespace qov::test
