#pragma once
// The login window "Authentifizierung": asks for the Master's user name and
// password when the Master answers "401". The login stays in memory only.

#include "master/login.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qov {
class ProjectData;
}

namespace qov::master::ui {

class Password : public QDialog {
    Q_OBJECT
public:
    explicit Password(ProjectData &data, QWidget *parent = nullptr);
    ~Password() override;

    void Command5_Click();  // OK
    void Command4_Click();  // Abbrechen
    void Command1_Click();  // Enter in the user-name box
    void Frame1_Click();    // fills in the factory-default login

    // The factory-default password from the settings store ("" when unset).
    static QString factoryDefaultPassword();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    void restorePointer();

    ProjectData &m_data;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command4;
    QPushButton *Command5;
    QFrame *Frame1;
    QLabel *Image1;
    bool m_pointerChanged = false;
    bool m_closing = false;
};

// Opens the login window for the request road.
class PasswordLoginAsker final : public LoginAsker {
public:
    void askLogin(ProjectData &data) override;
};

// Installs the login window as the road's asker for the run.
void installPasswordDialog();

}  // namespace qov::master::ui
