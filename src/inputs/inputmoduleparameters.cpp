/*
 * Keeps one table row of operating parameters per input module, found by the module's address
 * text, and holds the editing state for one such row. The row routines work directly on the
 * project's parallel InModule arrays, where an empty address marks a free row. The editor works on
 * its own copies: load() fills them from the row, setPosition() changes them, and close() writes
 * them back only after its address and reference checks have passed. The row and thermostat
 * indexes have to be set before load(), because both load() and close() go by them.
 */
#include "inputs/inputmoduleparameters.h"

#include "backrefs/dezreferences.h"
#include "core/projectdata.h"
#include "inputs/catalogue/inputmodulerows.h"
#include "inputs/keypanel/keyselection.h"
#include "platform/prompts.h"

#include <algorithm>

namespace qov::inputs {

namespace {

const QString CrLf = QStringLiteral("\r\n");
// Built from CrLf, so it has to stay below it: constants of one source file are initialised in the
// order they are written.
const QString Paragraph = CrLf + CrLf;

const QString DefaultFilter = QStringLiteral("Lang = 8ms");
const QString RepeatOff = QStringLiteral("Aus");
const QString LedTestOff = QStringLiteral("Aus");
const QString SensorNtc5k = QStringLiteral("NTC 5kOhm");

// The six columns of a row, address first.
std::array<QString *, 6> rowFields(ProjectData &pd, int row)
{
    // The pointers lead into the project data, so writing through them changes the table. After
    // the address, the order is that of InModuleField, so field f is at index f + 1. The row is
    // not checked here; callers pass one they have found or tested.
    return {&pd.array_InModuleAddress[row],   &pd.array_InModuleInputMode[row], &pd.array_InModuleFilter[row],
            &pd.array_InModuleRepeat[row],    &pd.array_InModuleSensorType[row], &pd.array_InModuleLedTest[row]};
}

// Only the address decides whether a row is free, whatever its other columns hold. Gives -1 when
// every row has an address.
int firstFreeRow(const ProjectData &pd)
{
    for (int row = 0; row < model::InModuleSets; ++row)
        if (pd.array_InModuleAddress[row].isEmpty())
            return row;
    return -1;
}

// Accepts -1, so the result of FindThermostatByAddress can be passed in directly. Any flag text
// other than "1" counts as not used.
bool thermostatInUse(const ProjectData &pd, int thermostat)
{
    return thermostat >= 0 && thermostat < model::Thermostats && pd.array_ThermoUsed[thermostat] == QLatin1String("1");
}

}  // namespace

int FindThermostatByAddress(const ProjectData &pd, const QString &address)
{
    // Without this test an empty address would match the first thermostat row that has no address.
    if (address.isEmpty())
        return -1;
    for (int t = 0; t < model::Thermostats; ++t)
        if (pd.array_ThermoAddress[t] == address)
            return t;
    return -1;
}

int CopyInputModuleParameterRow(ProjectData &pd, const QString &source, const QString &target)
{
    // Both rows are looked up before anything is written, so a failed copy leaves the table as it
    // was. With the source in row 2 and row 5 the first free one, row 5 is filled, row 2 stays and
    // 5 is returned.
    const int from = FindInputModuleParameterRow(pd, source);
    if (from < 0)
        return -1;
    const int to = firstFreeRow(pd);
    if (to < 0)
        return -1;
    const auto in = rowFields(pd, from);
    const auto out = rowFields(pd, to);
    *out[0] = target;
    // Starts at 1 because column 0 is the address, which has just received the target and must not
    // be overwritten by the source's.
    for (std::size_t i = 1; i < in.size(); ++i)
        *out[i] = *in[i];
    return to;
}

void RemoveInputModuleParameterRow(ProjectData &pd, const QString &address)
{
    const int row = FindInputModuleParameterRow(pd, address);
    if (row < 0)
        return;
    // Clearing the address is what frees the row for firstFreeRow; the other five are emptied too,
    // so no old value stays behind in a free row.
    for (QString *field : rowFields(pd, row))
        field->clear();
}

// A result of -1 is no sign of failure: a successful change of address gives it as well. Only the
// branch for an empty old address can return a row number.
int MoveInputModuleParameterRow(ProjectData &pd, const QString &oldAddress, const QString &newAddress)
{
    if (oldAddress.isEmpty())
        return AddInputModuleParameterRow(pd, newAddress);
    if (oldAddress != newAddress) {
        const int row = FindInputModuleParameterRow(pd, oldAddress);
        // Only the address column changes, so the five parameters move along with the module. An
        // old address without a row changes nothing, and no row is created for it.
        if (row >= 0)
            pd.array_InModuleAddress[row] = newAddress;
    }
    return -1;
}

void SetInputModuleMode(ProjectData &pd, const QString &address, const QString &mode)
{
    const int row = FindInputModuleParameterRow(pd, address);
    if (row >= 0)
        pd.array_InModuleInputMode[row] = mode;
}

// Run this after the thermostat's address or its used flag has changed, since both are read afresh
// here. A type that was chosen earlier, such as "NTC 10kOhm", survives while the thermostat is in
// use, but is overwritten as soon as it is not.
void UpdateInputModuleSensorType(ProjectData &pd, const QString &address)
{
    const int row = FindInputModuleParameterRow(pd, address);
    if (row < 0)
        return;
    QString &sensor = pd.array_InModuleSensorType[row];
    if (!thermostatInUse(pd, FindThermostatByAddress(pd, address)))
        sensor = InModuleSensorNotNeeded;
    else if (sensor.isEmpty() || sensor == InModuleSensorNotNeeded)
        sensor = SensorNtc5k;
}

void FillEmptyInputModuleParameters(ProjectData &pd, int row)
{
    if (row < 0 || row >= model::InModuleSets)
        return;
    const auto fields = rowFields(pd, row);
    // In column order without the address, hence the i + 1 below: defaults[0] belongs to the mode
    // in column 1, defaults[4] to the LED test in column 5.
    const QString defaults[] = {InModuleModeEdge, DefaultFilter, RepeatOff, InModuleSensorNotNeeded, LedTestOff};
    for (std::size_t i = 0; i < std::size(defaults); ++i)
        if (fields[i + 1]->isEmpty())
            *fields[i + 1] = defaults[i];
}

const QStringList &inModuleFieldValues(int field)
{
    // The order counts: a text's index is its control position, and load() and setPosition()
    // translate between the two through these lists. "Wird nicht benötigt" is deliberately absent
    // from the sensor list, so no control position can select it. The lists live until the program
    // ends, so the returned reference stays valid.
    static const std::array<QStringList, InModuleFieldCount> values{
        QStringList{InModuleModeStatic, InModuleModeEdge},
        QStringList{QStringLiteral("Minimal = 2ms"), QStringLiteral("Kurz = 4ms"), DefaultFilter},
        QStringList{RepeatOff, QStringLiteral("10s"), QStringLiteral("100s")},
        QStringList{QStringLiteral("Generisch"), SensorNtc5k, QStringLiteral("NTC 10kOhm")},
        QStringList{QStringLiteral("Ein"), LedTestOff}};
    // A field number out of range gets the nearest list instead of reading past the array.
    return values[std::size_t(std::clamp(field, 0, InModuleFieldCount - 1))];
}

QString inModuleFieldName(int field)
{
    static const QStringList names{QStringLiteral("Betriebsart"), QStringLiteral("Eingangsfilter"),
                                   QStringLiteral("Wiederholung der Eingangszustände"),
                                   QStringLiteral("Temperatursensor Typ"), QStringLiteral("LED-Test bei Systemstart")};
    // value() gives an empty string for a number outside the list.
    return names.value(field);
}

// Each text explains one parameter to the installer, with Paragraph between its blocks. The value
// names quoted in it repeat those in inModuleFieldValues, so a renamed value has to be changed
// here too. An unknown field gives an empty text.
QString inModuleFieldInformation(int field)
{
    switch (field) {
    case FieldMode:
        return QStringLiteral("Der Betriebsart-Parameter des Ein 04 KS Mk2 beeinflusst, wie das Gerät auf "
                              "Eingangssignale reagiert.") +
               Paragraph +
               QStringLiteral("Im 'Statisch'-Modus wird ein Ereignis ausgelöst, sowohl beim Aktivieren als "
                              "auch beim Deaktivieren des Eingangssignals.") +
               Paragraph +
               QStringLiteral("Im 'Flanke'-Modus hingegen wird bei jeder Änderung des Eingangssignals, also "
                              "beim Aktivieren und Deaktivieren, ein kurzer Impuls als separates Ereignis "
                              "gesendet.") +
               Paragraph +
               QStringLiteral("Die Wahl zwischen diesen Modi bestimmt, ob das Gerät konstante Zustände "
                              "beibehält (Statisch) oder auf jede Änderung des Eingangssignals reagiert "
                              "(Flanke).");
    case FieldFilter:
        return QStringLiteral("Dieser Parameter beeinflusst die Reaktionszeit des Gerätes auf Eingangsänderungen, "
                              "um unerwünschte Mehrfachauslösungen zu vermeiden.") +
               Paragraph +
               QStringLiteral("Für konventionelle Taster und Schalter, die mit 230 V betrieben werden, ist die "
                              "Einstellung 'Lang' geeignet.") +
               Paragraph +
               QStringLiteral("Für Elektroniktaster mit Schwachstromkontakten wird die Einstellung 'Kurz' "
                              "empfohlen.") +
               Paragraph +
               QStringLiteral("Für Geräte mit elektronischen Ausgängen (Transistor-Ausgänge) ist vorzugsweise "
                              "die Einstellung 'Minimal' zu verwenden.");
    case FieldRepeat:
        return QStringLiteral("Diese Parameter ist nur für die Betriebsart 'Flanke' verfügbar. Mit diesem "
                              "Parameter kann eingestellt werden, ob die aktuellen Eingangszustände in "
                              "regelmässigen Abständen wiederholt werden sollen.") +
               Paragraph +
               QStringLiteral("Wenn die Wiederholung deaktiviert ('Aus') ist, werden die Eingangszustände nur "
                              "übertragen, wenn sich der Zustand ändert.") +
               Paragraph +
               QStringLiteral("Wenn die Wiederholung aktiviert ist, werden die Eingangszustände in dem "
                              "eingestellten Intervall ('10s' oder '100s') wiederholt.");
    case FieldSensor:
        return QStringLiteral("Dieser Parameter gibt an, welcher NTC Typ von Temperatursensor ('NTC 5kOhm' "
                              "oder 'NTC 10kOhm') angeschlossen ist.") +
               Paragraph +
               QStringLiteral("Im 'Generisch'-Modus werden die Rohdaten des Sensors direkt ohne Anpassung "
                              "und Skalierung gesendet.");
    case FieldLedTest:
        return QStringLiteral("Dieser Parameter aktiviert/deaktiviert den LED-Test, der beim Systemstart der "
                              "Baugruppe TERAVIN Ein 04 KS Mk2 durchgeführt wird.") +
               Paragraph +
               QStringLiteral("Wenn der LED-Test aktiv ist, werden die vier LED-Ausgänge nacheinander für 100 "
                              "Millisekunden eingeschaltet, ähnlich wie bei einem Lauflicht.");
    default: return QString();
    }
}

// ---- The dialog's state -------------------------------------------------------

void InputModuleParameterEditor::load(const ProjectData &pd)
{
    if (m_row < 0 || m_row >= model::InModuleSets)
        return;
    const QString stored[] = {pd.array_InModuleInputMode[m_row], pd.array_InModuleFilter[m_row],
                              pd.array_InModuleRepeat[m_row], pd.array_InModuleSensorType[m_row],
                              pd.array_InModuleLedTest[m_row]};
    // A fallback changes only what is shown; the row itself stays empty until close() writes the
    // shown texts.
    const QString fallbacks[] = {InModuleModeStatic, QStringLiteral("Minimal = 2ms"), RepeatOff, SensorNtc5k,
                                 QStringLiteral("Ein")};
    for (int f = 0; f < InModuleFieldCount; ++f) {
        Field &field = m_fields[std::size_t(f)];
        // Drops what an earlier load left: position 0 and enabled again, so that the moves below
        // start from a known state.
        field = Field{};
        field.text = stored[f].isEmpty() ? fallbacks[f] : stored[f];
    }
    // The sensor text is settled before the positions are looked up, because the loop below
    // derives each position from the final text.
    Field &sensor = m_fields[FieldSensor];
    if (!thermostatInUse(pd, m_thermo)) {
        sensor.text = InModuleSensorNotNeeded;
        sensor.enabled = false;
    } else if (sensor.text == InModuleSensorNotNeeded) {
        sensor.text = inModuleFieldValues(FieldSensor).first();
    }
    // The controls all start at 0; a text outside its list leaves its
    // control there and stays shown as stored.
    for (int f = 0; f < InModuleFieldCount; ++f) {
        // "Lang = 8ms" is found at 2 and moves the filter control there; a text that is not in the
        // list gives -1. The mode is field 0, so its rule for the repetition has run before the
        // repetition's own position is set.
        const int position = int(inModuleFieldValues(f).indexOf(m_fields[std::size_t(f)].text));
        if (position > 0)
            setPosition(f, position);
    }
}

void InputModuleParameterEditor::setPosition(int field, int position)
{
    if (field < 0 || field >= InModuleFieldCount)
        return;
    const QStringList &values = inModuleFieldValues(field);
    // Position 5 on the three filter values becomes 2, position -1 becomes 0.
    position = std::clamp(position, 0, int(values.size()) - 1);
    Field &f = m_fields[std::size_t(field)];
    // Leaving here also keeps a stored text that is not in the list: its control stands at 0, so a
    // request for 0 does not replace it.
    if (position == f.position)
        return;
    f.position = position;
    f.text = values[position];
    if (field == FieldMode) {
        Field &repeat = m_fields[FieldRepeat];
        if (f.text != InModuleModeEdge) {
            // The call does nothing when the repetition already stands at 0, where its text may
            // still be one from outside the list. Setting the text afterwards makes it "Aus" in
            // both cases.
            setPosition(FieldRepeat, 0);
            repeat.text = RepeatOff;
            repeat.enabled = false;
        } else {
            repeat.enabled = true;
        }
    }
}

// Every test comes before the first write to the row, so a refused close leaves the row unchanged
// and the shown texts as they are. The order is address checks, question, removal of references,
// then the row.
InputModuleParameterEditor::CloseOutcome InputModuleParameterEditor::close(ProjectData &pd, int ownAddress)
{
    if (m_row < 0 || m_row >= model::InModuleSets)
        return CloseOutcome::Refused;
    const QString shownMode = m_fields[FieldMode].text;
    // Tested on the shown mode, and also when the row was already in edge mode. Edge mode needs
    // the module's own address and the next one: a module at 17 is refused when some slot has 18,
    // and one at the highest address has no next one.
    if (shownMode == InModuleModeEdge) {
        // The module itself has an address, so the scan always meets one.
        if (ownAddress >= model::InputAddresses - 1) {
            platform::showMessage(
                QStringLiteral("Dieser Apparat verwendet die höchstmögliche Adresse und die Betriebsart «Flanke»") +
                    CrLf + QStringLiteral("(benötigt 2 Adressen) kann somit nicht gewählt weden. Es muss eine "
                                          "tiefere Adresse") +
                    CrLf + QStringLiteral("definiert werden."),
                platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
            return CloseOutcome::Refused;
        }
        for (int slot = 0; slot < model::DeviceSlots; ++slot) {
            if (slotAddress(pd, slot) == ownAddress + 1) {
                platform::showMessage(
                    QStringLiteral("Die Betriebsart «Flanke» (benötigt 2 Adressen) kann nicht gewählt werden, da "
                                   "die") +
                        CrLf + QStringLiteral("nächste Adresse bereits belegt ist."),
                    platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
                return CloseOutcome::Refused;
            }
        }
    }

    const QString storedMode = pd.array_InModuleInputMode[m_row];
    if (storedMode != shownMode) {
        // Counted by the stored mode, because the existing references were made under it: 4 inputs
        // for "Statisch", 8 for "Flanke" with its two addresses. Any other stored text, an empty
        // one included, gives 0.
        const std::int16_t inputs = storedMode == InModuleModeStatic ? 4 : storedMode == InModuleModeEdge ? 8 : 0;
        const auto address = std::int16_t(ownAddress);
        if (backrefs::isInputModuleReferenced(pd, address, inputs)) {
            const platform::MsgAnswer answer = platform::showMessage(
                QStringLiteral("Die Betriebsart wurde von «") + storedMode + QStringLiteral("» nach «") + shownMode +
                    QStringLiteral("» gewechselt. Mit dieser Änderung") + CrLf +
                    QStringLiteral("gehen alle Verknüpfungen mit dieser Baugruppe unwiderruflich verloren!") +
                    Paragraph + QStringLiteral("Möchten Sie diese Änderung übernehmen und fortfahren?"),
                platform::MsgButtons::YesNo, platform::MsgIcon::Critical,
                QStringLiteral("Ein 04 KS Mk2 - Änderung der Betriebsart"), 2);
            if (answer != platform::MsgAnswer::Yes)
                return CloseOutcome::Refused;
            // Reached only after a Yes, and with the same address and input count as the test
            // above. It has to use the old mode's count, so it works from the value read before
            // the row is overwritten.
            backrefs::clearInputModuleReferences(pd, address, inputs);
        }
    }

    // All five texts go in together, including fallbacks that load() put in place of empty fields.
    pd.array_InModuleInputMode[m_row] = shownMode;
    pd.array_InModuleFilter[m_row] = m_fields[FieldFilter].text;
    pd.array_InModuleRepeat[m_row] = m_fields[FieldRepeat].text;
    pd.array_InModuleSensorType[m_row] = m_fields[FieldSensor].text;
    pd.array_InModuleLedTest[m_row] = m_fields[FieldLedTest].text;
    return CloseOutcome::Closed;
}

}  // namespace qov::inputs
