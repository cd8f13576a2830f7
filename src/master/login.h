#pragma once
// How the request road asks the installer for the Master's login when the
// Master answers "401". The program installs the login window; tests install
// a scripted asker. Logic never opens the window itself.

namespace qov {
class ProjectData;
}

namespace qov::master {

class LoginAsker {
public:
    virtual ~LoginAsker() = default;
    // Shows the login modally and returns when it is closed. OK leaves the
    // typed login in MasterUser and MasterPassword, Cancel empties both.
    virtual void askLogin(ProjectData &data) = 0;
};

// The installed asker, or nullptr: without one the road repeats the request
// with the login as it stands.
LoginAsker *loginAsker();
void setLoginAsker(LoginAsker *asker);  // not owned; nullptr removes it

}  // namespace qov::master
