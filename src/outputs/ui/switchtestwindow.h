#pragma once
// "Ausgänge testen" for switch channels: the common window of the REG
// switch module test and the test of one decentral actuator. It reads the
// channels' states while it loads, switches single channels or all shown
// channels, lets one blink every 500 ms, keeps a SOAP log, and closes
// either without changes or after putting back the states read at opening.
// A failed first reading closes it 100 ms after it is shown.

#include "outputs/outputtest.h"

#include <QDialog>
#include <array>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace qov {
class ProjectData;
}

namespace qov::outputs::ui {

class SwitchTestWindow : public QDialog {
    Q_OBJECT
public:
    // Ticks of the blink timer and of the self-close timer (tests drive
    // them without waiting).
    void Timer1_Timer();
    void Timer2_Timer();
    const SwitchTestRun &run() const { return *m_run; }

public slots:
    void reject() override;

protected:
    struct Setup {
        TestModule module;
        int first = 0;
        int last = 7;
        QString caption;          // of Frame1
        QString labelPrefix;      // channel label before the channel number
        QList<QString> names;     // channel names 0 to 7
    };
    SwitchTestWindow(ProjectData &data, QWidget *parent);
    // Builds the rows, then reads the states; call from the constructor.
    void load(const Setup &setup);

    void closeEvent(QCloseEvent *event) override;

private:
    void buttonRequest(QWidget *button, const std::function<SwitchTestRun::Result()> &request);
    void afterRequest(SwitchTestRun::Result result);
    void disableButtons();
    void enableButtons();
    void repaintLamps();
    void chooseBlink(int option);
    void restoreAndClose();
    void onlyClose();
    void showLog();

    ProjectData &m_data;
    std::unique_ptr<SwitchTestRun> m_run;
    QGroupBox *Frame1 = nullptr;
    std::array<QLabel *, 11> Label1{};
    std::array<QLineEdit *, 8> Text1{};
    std::array<QFrame *, 11> Shape1{};
    std::array<QPushButton *, 8> Command16{};
    std::array<QPushButton *, 8> Command17{};
    std::array<QRadioButton *, 9> Option1{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;
    QToolButton *Image12 = nullptr;
    QPlainTextEdit *Text5 = nullptr;
    QLabel *TextVerbind = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    bool m_closing = false;
};

}  // namespace qov::outputs::ui
