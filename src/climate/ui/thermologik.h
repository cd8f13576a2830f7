#pragma once
// "Thermostatenmodul" (Thermologik): edits one thermostat set at a time:
// title, use and Web-App flags, the two sensors, the seven switching inputs,
// the valve and alarm outputs (through the action editor), the control
// parameters, set temperatures, limits and locks. Opened from the main menu
// on all sets (with the list "Direktauswahl", moving and deleting), or from
// the input window on the set of the selected sensor device.
//
// The window writes into the project tables directly: the title and both
// flags as they change, everything else with "Speichern", a list click,
// "Schliessen" (also the close box) and "Verwenden und schliessen". A set
// without an address is saved as its empty address alone: the window shows
// it greyed, with a note on how a thermostat gets its address, and stores
// nothing into it.

#include "core/projectdata.h"
#include "core/switchoutputlist.h"

#include "core/ui/ownclosedialog.h"
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabBar;
class QToolButton;
class QTreeWidget;

namespace qov::ui {
class LongTextField;
class ValidatingCombo;
}

namespace qov::climate::ui {

class Thermologik final : public qov::ui::OwnCloseDialog {
    Q_OBJECT
public:
    explicit Thermologik(ProjectData &data, QWidget *parent = nullptr);
    ~Thermologik() override;

    void ShowThermostat();
    void ShowThermostatParameters();
    void ShowSetpointLimits();
    void FillThermostatTree();
    void GetThermostatLinkText();
    // "Speichern": the shown window into the set CurrentThermostat.
    void StoreThermostat();

    void TreeView2_NodeClick(int thermostat);
    void Image10_Click();  // move up
    void Image11_Click();  // move down
    void Command5_Click();   // "Löschen"
    void Command6_Click();   // "Löschen und schliessen"
    void Command13_Click();  // "Schliessen"
    void Command1_Click();   // "Verwenden und schliessen"
    void Command12_Click();  // "Speichern"
    void Command3_Click();   // valve output
    void Command4_Click();   // alarm output
    void Command2_Click();   // "Standardwerte einsetzen" of "Diverses"
    void Command16_Click();  // "Standardwerte einsetzen" of "Limiten und Sperren"
    void Check1_Click();
    void Check2_Click();
    void Text2_Change();
    void TabStrip2_Click(int tab);
    void Command14_Click(int panel);  // help
    void Command15_Click();           // closes the help
    void UpDown13_Click(int kind);    // opens the time entry
    void Command9_Click();  // the time entry's "OK"
    void Command8_Click();  // "Abbrechen"
    void Command7_Click();  // "Deaktivieren"

    bool timeEntryOpen() const;

protected:
    // Leaving by the close box or Escape keeps the edits, as "Schliessen".
    void closeFromFrame() override { Command13_Click(); }

private:
    void buildSettings();
    void buildDirectChoice();
    void buildParameters();
    void buildLimits();
    void buildTimeEntry();
    void buildHelpPanel();
    void Form_Load();
    void showSensorsAndInputs(int t);
    void storeSensorsAndInputs(int t);
    void showUsage(bool used);
    void showWhetherEditable(int t);
    void reportRaisedHysteresis(int t, const QString &read);
    // A lock mask that is no mask, replaced by the boxes the installer set.
    void reportReplacedLockMask(int t, const QString &read, const QString &written);
    void setTimeEntryButtonsEnabled(bool enabled);
    void showTimeEntryBoxes();
    bool deleteShownSet();
    void outputButtonClick(int signal);
    QPushButton *helpButton(QWidget *parent, int panel, int x, int y);

    ProjectData &m_d;
    bool m_loading = false;
    // The sensor-2 list offers the device slots (the set was in use when
    // shown).
    bool m_sensorTwoOffered = false;
    // What the lists and lock boxes showed of the set, or held at its last
    // store: a store writes only what differs from it, so a value the
    // window cannot show (a sensor that no slot carries, a lock mask of 64
    // or more, an input that is not a number) stays as it was read. A lock
    // box the installer changes changes its own bit alone.
    int m_sensorTwoShown = -1;
    std::array<int, 7> m_inputsShown{};
    std::array<bool, 6> m_locksShown{};
    // The hysteresis raised to show it is told once per opening.
    bool m_hysteresisTold = false;
    QList<CodedEntry> m_inputEntries;
    int m_timeEntryKind = 0;
    QString m_timeEntryText;

    QGroupBox *m_settings = nullptr;
    QCheckBox *m_used = nullptr;          // Check1
    QLabel *m_usage = nullptr;            // Label20
    qov::ui::LongTextField *m_title = nullptr;  // Text2
    QCheckBox *m_webApp = nullptr;        // Check2
    QLineEdit *m_sensorOne = nullptr;     // Text1
    QComboBox *m_sensorTwo = nullptr;     // Combo2
    std::array<qov::ui::ValidatingCombo *, 7> m_inputs{};  // Combo3 .. Combo9
    QPushButton *m_valve = nullptr;       // Command3
    QPushButton *m_alarm = nullptr;       // Command4

    QGroupBox *m_directChoice = nullptr;  // Frame5
    QTreeWidget *m_tree = nullptr;        // TreeView2
    QToolButton *m_up = nullptr;          // Image10
    QToolButton *m_down = nullptr;        // Image11

    QTabBar *m_tabs = nullptr;            // TabStrip2
    QGroupBox *m_parameters = nullptr;    // Frame2
    QGroupBox *m_limits = nullptr;        // Frame4
    // Text10 .. Text19 (index 0 .. 9); Text17 is the weight's complement.
    std::array<QLineEdit *, 10> m_parameterBoxes{};
    QSpinBox *m_hysteresis = nullptr;     // UpDown10
    QSpinBox *m_valveType = nullptr;      // UpDown11
    QSpinBox *m_failState = nullptr;      // UpDown12
    std::array<QSpinBox *, 3> m_timeSpinners{};  // UpDown13(0 .. 2)
    QSpinBox *m_weight = nullptr;         // UpDown16
    QSpinBox *m_alarmLow = nullptr;       // UpDown18
    QSpinBox *m_alarmHigh = nullptr;      // UpDown19
    std::array<QLineEdit *, 10> m_setTemps{};   // txtBoxSetTemp
    std::array<QSpinBox *, 10> m_setTempSpinners{};  // UpDown1
    std::array<QCheckBox *, 6> m_locks{};       // cbSperr

    QPushButton *m_save = nullptr;        // Command12
    QPushButton *m_useAndClose = nullptr; // Command1
    QPushButton *m_parameterDefaults = nullptr;  // Command2
    QPushButton *m_deleteAndClose = nullptr;     // Command6
    QLabel *m_noAddress = nullptr;        // shown for a set without an address

    QGroupBox *m_timeEntry = nullptr;     // Frame13
    std::array<QLineEdit *, 4> m_timeBoxes{};   // TextBox_Tag, _Std, _Min, _Sek
    std::array<QSpinBox *, 4> m_timeParts{};    // UpDown_Tag, _Std, _Min, _Sek

    QGroupBox *m_help = nullptr;          // Frame6
    QLabel *m_helpText = nullptr;         // Label22
};

// Opens the window modally over owner on CurrentThermostat; a current
// thermostat outside 0..127 opens nothing.
void showThermologik(QWidget *owner, ProjectData &data);

}  // namespace qov::climate::ui
