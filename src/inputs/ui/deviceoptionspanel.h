#pragma once
// Ties the device options of the key panel's Frame15 (Combo5, Command27,
// Command36, buttonTempsensor, buttonBetriebsparameter and the heating
// coefficient) to their logic, and gives that logic the input window's
// message area Text14, its combination drawing and the windows it opens.

#include "inputs/deviceoptions.h"

#include <QObject>
#include <memory>

class QPlainTextEdit;

namespace qov {
class ProjectData;
}

namespace qov::inputs::ui {

class Einmask8;
class KeyPanel;

class DeviceOptionsPanel : public QObject, public DeviceOptionsView {
    Q_OBJECT
public:
    DeviceOptionsPanel(ProjectData &pd, Einmask8 &window, KeyPanel &panel);
    ~DeviceOptionsPanel() override;

    DeviceOptions &options() { return *m_options; }

    // DeviceOptionsView
    void showReferences(const QString &text) override;
    void hideReferences() override;
    void fillLedFeedbackLists() override;
    void drawCombination() override;
    void render() override;
    void openWindow(const QString &name) override;
    void openInputModuleParameters(int row, int thermostat) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ProjectData &m_pd;
    Einmask8 &m_window;
    KeyPanel &m_panel;
    std::unique_ptr<DeviceOptions> m_options;
    QObject *m_generation = nullptr;
};

}  // namespace qov::inputs::ui
