#pragma once
// The operating parameters of the second-generation 4-input module
// ("Ein 04 KS Mk2", device type 139): the row routines that keep the
// parameter table in step with the module's address, the sensor-type rule
// that follows its thermostat, and the working state of the dialog that
// edits one row (what it shows, which controls are enabled, and the tests
// that decide whether it may close).

#include <QString>
#include <QStringList>
#include <array>

namespace qov {
class ProjectData;
}

namespace qov::inputs {

// Texts of the table's value fields.
inline const QString InModuleModeStatic = QStringLiteral("Statisch");
inline const QString InModuleModeEdge = QStringLiteral("Flanke");
inline const QString InModuleSensorNotNeeded = QStringLiteral("Wird nicht benötigt");

// The first thermostat row whose address equals the address text; -1 when
// the address is empty or no row has it.
int FindThermostatByAddress(const ProjectData &pd, const QString &address);

// When the source address has a row, the first free row gets the target
// address and a copy of the five values; gives that row, else -1 (also when
// every row is taken).
int CopyInputModuleParameterRow(ProjectData &pd, const QString &source, const QString &target);

// Empties all six fields of the address's row.
void RemoveInputModuleParameterRow(ProjectData &pd, const QString &address);

// An empty old address: a new row with the defaults for the new address,
// whose number is returned. Otherwise the old address's row (when there is
// one and the addresses differ) takes the new address; gives -1.
int MoveInputModuleParameterRow(ProjectData &pd, const QString &oldAddress, const QString &newAddress);

// The row's mode := the text, when the address has a row.
void SetInputModuleMode(ProjectData &pd, const QString &address, const QString &mode);

// The sensor type follows the module's thermostat: "Wird nicht benötigt"
// while no used thermostat reads the module; with one, an empty or
// "Wird nicht benötigt" type becomes "NTC 5kOhm", any other stays.
void UpdateInputModuleSensorType(ProjectData &pd, const QString &address);

// Gives each empty field of the row its default ("Flanke", "Lang = 8ms",
// "Aus", "Wird nicht benötigt", "Aus").
void FillEmptyInputModuleParameters(ProjectData &pd, int row);

// The dialog's five parameters, in the order of its controls.
enum InModuleField { FieldMode, FieldFilter, FieldRepeat, FieldSensor, FieldLedTest, InModuleFieldCount };

// The value texts of a field, in the order of its up-down control.
const QStringList &inModuleFieldValues(int field);
// The parameter's name (the information frame's caption) and its text.
QString inModuleFieldName(int field);
QString inModuleFieldInformation(int field);

// What BetriebsparameterEin04KsMk2 shows and how it may close. The row
// changes only in close(); the rest works on the shown texts.
class InputModuleParameterEditor {
public:
    struct Field {
        QString text;
        int position = 0;  // the up-down control's position
        bool enabled = true;
    };

    // The row being edited and the module's thermostat row (-1 = none).
    void SetIndexOfBetriebsparameter(int row) { m_row = row; }
    void SetIndexOfThermo(int thermostat) { m_thermo = thermostat; }
    int row() const { return m_row; }
    int thermostat() const { return m_thermo; }

    // Shows the row: stored texts, the fallbacks of empty ones, the sensor
    // type by the thermostat, then each control set to its text's position
    // (which runs the change rules of the controls that move).
    void load(const ProjectData &pd);

    // A control moved to a position (clamped to its values): the field
    // takes that value's text; a moved mode control also enables or resets
    // the repetition. A position that does not change does nothing.
    void setPosition(int field, int position);

    const Field &field(int f) const { return m_fields[std::size_t(f)]; }

    enum class CloseOutcome { Refused, Closed };
    // "&Schliessen": the edge-mode address checks, the question before a
    // mode change drops the module's actions, then the shown texts go into
    // the row. ownAddress is the module's input address (0 to 255).
    CloseOutcome close(ProjectData &pd, int ownAddress);

private:
    std::array<Field, InModuleFieldCount> m_fields{};
    int m_row = 0;
    int m_thermo = -1;
};

}  // namespace qov::inputs
