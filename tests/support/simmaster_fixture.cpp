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

}  // namespace qov::test
