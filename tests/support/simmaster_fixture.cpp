#include "support/simmaster_fixture.h"

#include "core/projectdata.h"
#include "support/simmaster.h"

#include <QTest>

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

FastMasterLink::~FastMasterLink()
{
    master::setLinkTimings(m_saved);
}

SimMasterSession::SimMasterSession(ProjectData &data) : m_sim(std::make_unique<SimMaster>())
{
    m_started = m_sim->start();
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
    const int pending = m_prompts->pendingAnswers();
    m_sim = nullptr;
    m_session.reset();
    m_login.reset();
    m_prompts.reset();
    m_data.reset();
    QCOMPARE(pending, 0);
}

}  // namespace qov::test
