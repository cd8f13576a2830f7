#pragma once
// "Ausgänge testen" of a REG dimmer module: the four channels of
// CurrentDimmerModule with their levels as text and bar, read while the
// window loads; full on or off per channel or for all four, one channel
// blinking between 100 % and 30 % every 500 ms, a SOAP log, and closing
// either without changes or after putting back the levels read at opening.
// A failed first reading closes it 100 ms after it is shown.

#include "outputs/dimmertest.h"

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

class Ausgangssimulation_Dim final : public QDialog {
    Q_OBJECT
public:
    explicit Ausgangssimulation_Dim(ProjectData &data, QWidget *parent = nullptr);

    // Ticks of the blink timer and of the self-close timer (tests drive
    // them without waiting).
    void Timer1_Timer();
    void Timer2_Timer();
    const DimmerTestRun &run() const { return *m_run; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buttonRequest(QWidget *button, const std::function<TestRun::Result()> &request);
    void disableButtons();
    void enableButtons();
    void showRows();
    void chooseBlink(int option);
    void restoreAndClose();
    void onlyClose();
    void showLog();

    ProjectData &m_data;
    std::unique_ptr<DimmerTestRun> m_run;
    QGroupBox *Frame1 = nullptr;
    std::array<QLabel *, DimmerChannels> Label1{};
    std::array<QLineEdit *, DimmerChannels> Text1{};
    std::array<QFrame *, DimmerChannels> Shape1{};
    std::array<QLabel *, DimmerChannels> Label2{};
    std::array<QPushButton *, DimmerChannels> Command16{};
    std::array<QPushButton *, DimmerChannels> Command17{};
    std::array<QRadioButton *, DimmerChannels + 1> Option1{};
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
