/*
 * Answers login questions from a queue filled beforehand: while the object lives it is the
 * installed asker, and each question takes the oldest answer and writes it into the project data.
 */
#include "support/simmaster_login.h"

#include "core/projectdata.h"

#include <QTest>

namespace qov::test {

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
    // An unexpected question fails the test and leaves the project data as it was.
    if (m_answers.isEmpty()) {
        QTest::qFail("unexpected login question", __FILE__, __LINE__);
        return;
    }
    const Answer answer = m_answers.takeFirst();
    data.MasterUser = answer.ok ? answer.user : QString();
    data.MasterPassword = answer.ok ? answer.password : QString();
}

}  // namespace qov::test
