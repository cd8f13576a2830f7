#pragma once
// "Konfiguration über Tunnel": special functions for service staff behind
// an access code. After the right code it shows two pages: "B+O", the
// addresses of the bus coupler to a B+O Masterlink gateway, and "Diverse",
// whose one function resets the Web-App properties of every key.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTimer;

namespace qov {
class ProjectData;
}

namespace qov::ui {

class Eingabehilfe : public QDialog {
    Q_OBJECT
public:
    explicit Eingabehilfe(ProjectData &pd, QWidget *parent = nullptr);

    // True while the reset of the Web-App properties runs; the dialog
    // cannot be closed meanwhile.
    bool resetRunning() const { return m_resetRunning; }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Text5_Change();
    void Command4_Click();
    void TabStrip1_Click();
    void Command2_Click();
    void Command6_Click();
    void Timer1_Timer();

    void answerWrongEntry();
    void setAddressDefaults();

    ProjectData &m_pd;
    QGroupBox *m_codeFrame = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLineEdit *m_codeEntry = nullptr;
    QPushButton *m_ok = nullptr;
    QTabBar *m_tabs = nullptr;
    QGroupBox *m_page1 = nullptr;
    QGroupBox *m_page2 = nullptr;
    QLineEdit *m_address[4] = {};
    QLineEdit *m_answer[2] = {};
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_page2Close = nullptr;
    QProgressBar *m_progress = nullptr;
    QTimer *m_timer = nullptr;
    QTimer *m_wrongEntryPause = nullptr;
    bool m_resetRunning = false;
    int m_ticks = 0;
};

// Opens the service dialog modally over owner, on the program's model.
void showEingabehilfe(QWidget *owner);

}  // namespace qov::ui
