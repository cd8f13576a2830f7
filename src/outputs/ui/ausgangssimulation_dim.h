#pragma once
// "Ausgänge testen" of a REG dimmer module: the four channels of
// CurrentDimmerModule with their levels as text and bar, read while the
// window loads; full on or off per channel or for all four, one channel
// blinking between 100 % and 30 % every 500 ms, a SOAP log, and closing
// either without changes or after putting back the levels read at opening.
// A failed first reading closes it 100 ms after it is shown.

#include "outputs/dimmertest.h"
#include "outputs/ui/blinktestwindow.h"

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;

namespace qov::outputs::ui {

class Ausgangssimulation_Dim final : public BlinkTestWindow {
    Q_OBJECT
public:
    explicit Ausgangssimulation_Dim(ProjectData &data, QWidget *parent = nullptr);

    const DimmerTestRun &run() const { return *m_run; }

private:
    TestRun &testRun() override { return *m_run; }
    TestRun::Result sendRow(int row, bool on) override;
    TestRun::Result sendAll(bool on) override;
    TestRun::Result readAll() override;
    TestRun::Result blinkTick(int row) override;
    TestRun::Result restoreStates() override;
    void showStates() override;

    std::unique_ptr<DimmerTestRun> m_run;
    std::array<QLabel *, DimmerChannels> Label1{};
    std::array<QLineEdit *, DimmerChannels> Text1{};
    std::array<QFrame *, DimmerChannels> Shape1{};
    std::array<QLabel *, DimmerChannels> Label2{};
};

}  // namespace qov::outputs::ui
