#pragma once
// The restart countdown "Neustart auslösen": makes the installer wait while
// the Master restarts after a new configuration or a forced restart. It
// counts the seconds down on a bar and can be closed only when the time is
// over.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qov {
class ProjectData;
}

namespace qov::master::ui {

// The hourglass a window shows while it works: switched on and off at most
// once each way, and off again when the window goes.
class WaitPointer {
public:
    WaitPointer() = default;
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;
    ~WaitPointer() { set(false); }
    void set(bool busy);

private:
    bool m_busy = false;
};

class Progress_Form : public QDialog {
    Q_OBJECT
public:
    // tickMs: the timer's interval; one second unless a test shortens it.
    explicit Progress_Form(ProjectData &data, QWidget *parent = nullptr, int tickMs = 1000);

    void Timer1_Timer();
    void Command2_Click();

    int seconds() const { return m_seconds; }
    bool isFinished() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void setBackground(int red, int green, int blue);

    ProjectData &m_data;
    int m_seconds = 0;
    WaitPointer m_pointer;
    QLabel *Label1;
    QLabel *Label2;
    QProgressBar *ProgressBar1;
    QPushButton *Command2;
    QTimer *Timer1;
};

// The tick interval of every countdown opened from now on (tests shorten
// it); 1000 ms by default.
void setRestartCountdownTickMs(int ms);
int restartCountdownTickMs();

// Shows the countdown modally; returns when the installer closed it.
void showRestartCountdown(ProjectData &data, QWidget *parent);

}  // namespace qov::master::ui
