#pragma once
// A login asker for tests against the simulated Master: answers from a queue
// filled beforehand, counts the questions, and fails the running test when
// the road asks for a login nobody expected.

#include "master/login.h"

#include <QList>
#include <QString>

namespace qov::test {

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

}  // namespace qov::test
