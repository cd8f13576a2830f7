#pragma once
// What the switch and dimmer test windows share: channel rows with "Ein",
// "Aus" and a blink option, "Alle ein"/"Alle aus", "Status aktualisieren",
// "Stop blinken", the restoring and the plain close, the SOAP log, the
// blink timer (500 ms) and the self-close 100 ms after a failed opening.
// A window builds its own rows; the requests go to its own test run.

#include "outputs/outputtest.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace qov {
class ProjectData;
}

namespace qov::outputs::ui {

class BlinkTestWindow : public QDialog {
    Q_OBJECT
public:
    // Ticks of the blink timer and of the self-close timer (tests drive
    // them without waiting).
    void Timer1_Timer();
    void Timer2_Timer();

public slots:
    void reject() override;

protected:
    BlinkTestWindow(ProjectData &data, QWidget *parent, int widthTwips, int heightTwips);

    // The requests of the buttons, on the window's own run.
    virtual TestRun &testRun() = 0;
    virtual TestRun::Result sendRow(int row, bool on) = 0;
    virtual TestRun::Result sendAll(bool on) = 0;
    virtual TestRun::Result readAll() = 0;
    virtual TestRun::Result blinkTick(int row) = 0;
    virtual TestRun::Result restoreStates() = 0;
    // Shows the states of the run.
    virtual void showStates() = 0;

    // A row's "Ein", "Aus" and blink option, made by the window.
    void addRow(QRadioButton *blink, QPushButton *on, QPushButton *off);
    // "Nicht blinken", the buttons below the rows from y `top`, the legend,
    // the log and the timers; after the rows.
    void addCommonControls(QRadioButton *noBlink, int top, int stopBlinkTop, int legendTop);
    // The reading while the window loads, once the run exists.
    void openingReading();

    void closeEvent(QCloseEvent *event) override;

    ProjectData &m_data;
    QGroupBox *Frame1 = nullptr;
    QList<QPushButton *> Command16;
    QList<QPushButton *> Command17;
    QList<QRadioButton *> Option1;  // the rows', then "Nicht blinken"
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

private:
    void buttonRequest(QWidget *button, const std::function<TestRun::Result()> &request);
    void afterRequest(TestRun::Result result);
    void disableButtons();
    void enableButtons();
    void chooseBlink(int option);
    void restoreAndClose();
    void onlyClose();
    QRadioButton *noBlink() const { return Option1.last(); }

    int m_widthTwips;
    int m_heightTwips;
    bool m_closing = false;
    bool m_tickRunning = false;
};

}  // namespace qov::outputs::ui
