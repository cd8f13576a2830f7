#pragma once
// "Ausgänge testen" for switch channels: the common window of the REG
// switch module test and the test of one decentral actuator. It reads the
// channels' states while it loads, switches single channels or all shown
// channels, lets one blink every 500 ms, keeps a SOAP log, and closes
// either without changes or after putting back the states read at opening.
// A failed first reading closes it 100 ms after it is shown.

#include "outputs/outputtest.h"
#include "outputs/ui/blinktestwindow.h"

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;

namespace qov::outputs::ui {

class SwitchTestWindow : public BlinkTestWindow {
    Q_OBJECT
public:
    const SwitchTestRun &run() const { return *m_run; }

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

private:
    TestRun &testRun() override { return *m_run; }
    TestRun::Result sendRow(int row, bool on) override;
    TestRun::Result sendAll(bool on) override;
    TestRun::Result readAll() override;
    TestRun::Result blinkTick(int row) override;
    TestRun::Result restoreStates() override;
    void showStates() override;

    std::unique_ptr<SwitchTestRun> m_run;
    std::array<QLabel *, 8> Label1{};
    std::array<QLineEdit *, 8> Text1{};
    std::array<QFrame *, 8> Shape1{};
};

}  // namespace qov::outputs::ui
