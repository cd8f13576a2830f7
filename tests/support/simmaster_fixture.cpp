/*
 * Runs tests against a simulated Master by swapping process-wide settings for the length of a
 * scope: the link's timings, the name lookup and the login asker. Constructors install a
 * replacement and destructors put back the saved timings or pass a null pointer. A session
 * shortens the waits, starts the simulator and then writes its address and port into the project.
 * The fixture builds a project, session, prompts and login for a test and tears them down again.
 */
#include "support/simmaster_fixture.h"

#include "core/projectdata.h"
#include "support/simmaster.h"

#include "platform/tcpclient.h"

#include <QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qov::test {

void pointAtSimMaster(ProjectData &data, const SimMaster &sim)
{
    data.MasterAddress = SimMaster::address();
    data.MasterIp = SimMaster::address();
    data.MasterPort = sim.port();
    data.DigestEnabled = QStringLiteral("no");
}

FastMasterLink::FastMasterLink(int waitMs) : m_saved(master::linkTimings())
{
    master::LinkTimings fast = m_saved;
    fast.waitMs = waitMs;
    fast.connectTimeoutMs = GenerousWaitMs;
    master::setLinkTimings(fast);
}

// Scopes must end in reverse order: a 1000 ms scope inside a 20000 ms one hands back 20000.
FastMasterLink::~FastMasterLink()
{
    master::setLinkTimings(m_saved);
}

struct SlowNameServer::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int started = 0;
    int answered = 0;
};

SlowNameServer::SlowNameServer(std::uint32_t address, int answerAfterMs) : m_shared(std::make_shared<Shared>())
{
    // The lambda holds its own reference to the shared state, so a late lookup can still use it
    // after this object is gone.
    platform::setNameLookup([shared = m_shared, address, answerAfterMs](const QString &) -> std::uint32_t {
        std::unique_lock lock(shared->mutex);
        ++shared->started;
        // Even an unreleased lookup ends: a negative delay waits at most 10 minutes.
        const auto wait = std::chrono::milliseconds(answerAfterMs < 0 ? 10 * 60 * 1000 : answerAfterMs);
        shared->changed.wait_for(lock, wait, [&] { return shared->released; });
        ++shared->answered;
        shared->changed.notify_all();
        return address;
    });
}

SlowNameServer::~SlowNameServer()
{
    // Detach first, so that new lookups don't raise the started count while the release waits.
    platform::setNameLookup(nullptr);
    releaseAndWait(GenerousWaitMs);
}

bool SlowNameServer::releaseAndWait(int waitMs)
{
    std::unique_lock lock(m_shared->mutex);
    m_shared->released = true;
    m_shared->changed.notify_all();
    // True at once when no lookup has started, since 0 equals 0.
    return m_shared->changed.wait_for(lock, std::chrono::milliseconds(waitMs),
                                      [&] { return m_shared->answered == m_shared->started; });
}

int SlowNameServer::started() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->started;
}

SimMasterSession::SimMasterSession(ProjectData &data) : m_sim(std::make_unique<SimMaster>())
{
    m_started = m_sim->start();
    // The port is known only after the start, which picks a free one.
    pointAtSimMaster(data, *m_sim);
}

SimMasterSession::~SimMasterSession() = default;

ScriptedLogin::ScriptedLogin()
{
    master::setLoginAsker(this);
}

ScriptedLogin::~ScriptedLogin()
{
    master::setLoginAsker(nullptr);
}

void ScriptedLogin::queueLogin(const QString &user, const QString &password)
{
    m_answers.append({true, user, password});
}

void ScriptedLogin::queueCancel()
{
    m_answers.append({false, QString(), QString()});
}

void ScriptedLogin::askLogin(ProjectData &data)
{
    ++m_asked;
    if (m_answers.isEmpty()) {
        QTest::qFail("unexpected login question", __FILE__, __LINE__);
        // The project's login stays as it was.
        return;
    }
    const Answer answer = m_answers.takeFirst();
    data.MasterUser = answer.ok ? answer.user : QString();
    data.MasterPassword = answer.ok ? answer.password : QString();
}

bool SimMasterTestFixture::startSimMasterTest()
{
    m_data = std::make_unique<ProjectData>();
    m_session = std::make_unique<SimMasterSession>(*m_data);
    m_sim = &m_session->sim();
    m_prompts = std::make_unique<ScriptedPrompts>();
    m_login = std::make_unique<ScriptedLogin>();
    return m_session->started();
}

void SimMasterTestFixture::endSimMasterTest()
{
    // Read before the prompts are destroyed, and compared last because a failing QCOMPARE leaves
    // the function and would skip the teardown.
    const int pending = m_prompts->pendingAnswers();
    m_sim = nullptr;
    m_session.reset();
    m_login.reset();
    m_prompts.reset();
    m_data.reset();
    QCOMPARE(pending, 0);
}

}  // namespace qov::test
