#pragma once
// "Motoren testen": the common window of the decentral motor actuator test
// and the REG blind module test. One row per motor with its position and
// slat angle and the seven buttons; the reading at opening, on request and
// every 2 seconds; the status details of the seven state words per motor;
// the SOAP log. A failed first reading closes it 100 ms after it is shown.
// Nothing is restored on closing.

#include "outputs/motortest.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace qov {
class ProjectData;
}

namespace qov::outputs::ui {

class MotorTestWindow : public QDialog {
    Q_OBJECT
public:
    // Ticks of the periodic reading and of the self-close timer (tests
    // drive them without waiting).
    void Timer1_Timer();
    void Timer2_Timer();
    const MotorTestRun &run() const { return *m_run; }

public slots:
    void reject() override;

protected:
    struct Setup {
        TestModule module;
        int first = 0;
        int last = 3;
        QString caption;                         // of Frame1
        std::array<QString, MotorCount> labels;  // row labels
        std::array<QString, MotorCount> names;
        std::array<QString, MotorCount> driveTypes;
        int slatMotors = 2;                      // the motors whose slat buttons follow the drive type
        QString source;                          // of the warning about a drive type that is no number
        bool closeBox = false;
    };
    MotorTestWindow(ProjectData &data, QWidget *parent);
    // Builds the rows, then reads the states; call from the constructor.
    void load(const Setup &setup);

    void closeEvent(QCloseEvent *event) override;

private:
    void motorButton(QPushButton *button, int motor, MotorButton kind);
    void readStates();
    void buttonsOnOff(bool enable);
    void showRun();
    void showStatusDetails(bool shown);
    void check1Click();
    void closeWindow();

    ProjectData &m_data;
    std::unique_ptr<MotorTestRun> m_run;
    Setup m_setup;
    bool m_commandRunning = false;
    bool m_refreshRunning = false;
    bool m_warned = false;
    bool m_closing = false;

    QGroupBox *Frame1 = nullptr;
    std::array<QLabel *, MotorCount> Label1{};
    std::array<QLineEdit *, MotorCount> Text1{};
    std::array<QLineEdit *, MotorCount> Text10{};
    std::array<QLineEdit *, MotorCount> Text11{};
    std::array<QPushButton *, MotorCount> Command16{};
    std::array<QPushButton *, MotorCount> Command17{};
    std::array<QPushButton *, MotorCount> Command18{};
    std::array<QPushButton *, 2 * MotorCount> Command19{};
    std::array<QPushButton *, 2 * MotorCount> Command20{};
    QPushButton *Command3 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *Command9 = nullptr;
    QPushButton *Command7 = nullptr;
    QGroupBox *Frame2 = nullptr;
    std::array<QLabel *, MotorCount> Label2{};
    std::array<std::array<QLineEdit *, MotorStatusRows>, MotorCount> m_cells{};  // Text13 .. Text16
    std::array<QFrame *, 14> Line0{};
    QPushButton *Command8 = nullptr;
    QPushButton *Command6 = nullptr;
    QToolButton *Image12 = nullptr;
    QPlainTextEdit *Text5 = nullptr;
    QLabel *TextVerbind = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
};

}  // namespace qov::outputs::ui
