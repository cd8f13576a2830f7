/*
 * Translates between a list entry key, the project tables and the working copy for one decentral
 * actuator. A key becomes an actuator through fromKey, and its pushButton flag then decides in
 * each access which set of tables is read. decentralRowView gathers what a row shows from both the
 * project data and the working copy, and storeDecentralCells writes the controls back into the
 * same three planes: 0 the action code, 1 the position, 2 the slats. Table indexes are not checked
 * here, so an actuator has to be within the ranges fromKey enforces and a row has to be 0 or 1.
 */
#include "actions/decentral.h"

#include "actions/pagetexts.h"
#include "core/textroutines.h"

namespace qov::actions {

std::optional<DecentralActuator> DecentralActuator::fromKey(const QString &key)
{
    // The length is tested first, so the character accesses below stay inside the string.
    if (key.size() != 4 || (key[0] != QLatin1Char('i') && key[0] != QLatin1Char('o')))
        return std::nullopt;
    // Each digit is checked by hand because toInt alone would also take a sign or blanks, as in
    // "i+12".
    for (int i = 1; i < 4; ++i)
        if (key[i] < QLatin1Char('0') || key[i] > QLatin1Char('9'))
            return std::nullopt;
    DecentralActuator actuator{key[0] == QLatin1Char('i'), key.mid(1).toInt()};
    // The two kinds have their own ranges: "i255" and "o064" pass, "i256" and "o063" do not.
    if (actuator.pushButton ? actuator.number > 255 : (actuator.number < 64 || actuator.number > 127))
        return std::nullopt;
    return actuator;
}

// The inverse of fromKey, which accepts exactly three digits; hence the padding, 64 giving "o064".
QString DecentralActuator::key() const { return QString(backrefPrefix()) + PadToThreeDigits(std::int16_t(number)); }

int decentralTechnology(const ProjectData &data, const DecentralActuator &actuator)
{
    const QString &text = actuator.pushButton ? data.array_DezModuleTechnology[std::size_t(actuator.number)]
                                              : data.array_SwitchModuleTechnology[std::size_t(actuator.number)];
    return driveTypeOf(text);  // the same two-digit leading code
}

QString decentralDriveType(const ProjectData &data, const DecentralActuator &actuator, int row)
{
    // With two outputs per push-button actuator and eight per slot, row 1 of "i012" is index 25
    // and row 1 of "o064" is index 513.
    const auto t = std::size_t(actuator.output(row));
    return actuator.pushButton ? data.array_MotDez_Typ[t] : data.array_Mot_Typ[t];
}

std::array<QString, 3> decentralLocks(const ProjectData &data, const DecentralActuator &actuator, int row)
{
    // The order of the three texts is fixed, since decentralRowView passes them on by position.
    const auto t = std::size_t(actuator.output(row));
    if (actuator.pushButton)
        return {data.array_MotDez_virtReinigungssperre[t], data.array_MotDez_virtWettersperre[t],
                data.array_MotDez_virtAussperrsperre[t]};
    return {data.array_Mot_virtReinigungssperre[t], data.array_Mot_virtWettersperre[t],
            data.array_Mot_virtAussperrsperre[t]};
}

std::int16_t &decentralCell(WorkingCopy &copy, const DecentralActuator &actuator, int row, int plane)
{
    // The result refers to the cell inside the copy, so assigning to it changes the copy, and it
    // must not outlive the copy.
    const int t = actuator.output(row);
    return actuator.pushButton ? copy.dez(t, plane).value : copy.reg(t, plane).value;
}

QList<TargetEntry> busCouplerEntries(const ProjectData &data, const WorkingCopy &copy, bool filter)
{
    QList<TargetEntry> entries;
    for (int slot = 127; slot >= 64; --slot) {
        // Determined before the filter because the unfiltered list needs it too, for the mark.
        const bool linked = busCouplerLinked(copy, slot);
        if (filter && !linked)
            continue;
        TargetEntry e;
        e.number = slot;
        // The key carries the prefix so that fromKey can read it back; the visible text is the
        // bare number.
        e.key = QStringLiteral("o") + PadToThreeDigits(std::int16_t(slot));
        e.text = PadToThreeDigits(std::int16_t(slot));
        e.sub1 = data.array_SwitchModuleLocation[std::size_t(slot)];
        // Drops the two leading characters, the technology code, and leaves the descriptive rest.
        e.sub2 = data.array_SwitchModuleTechnology[std::size_t(slot)].mid(2);
        e.mark = linked ? EntryMark::Linked : EntryMark::Unlinked;
        entries << e;
    }
    return entries;
}

DecentralRowView decentralRowView(const ProjectData &data, const WorkingCopy &copy, SourceKind kind,
                                  const DecentralActuator &actuator, int row)
{
    DecentralRowView view;
    const int technology = decentralTechnology(data, actuator);
    const int t = actuator.output(row);
    const QString driveType = decentralDriveType(data, actuator, row);
    const QString keyFunctionText = actuator.pushButton ? data.array_MotDez_Tastenfunktion[std::size_t(t)]
                                                        : data.array_Mot_Tastenfunktion[std::size_t(t)];
    // decentralCell hands out writable references and so wants a mutable copy; the three calls in
    // this function only read through it.
    auto &mutableCopy = const_cast<WorkingCopy &>(copy);
    const int stored = decentralCell(mutableCopy, actuator, row, 0);
    view.caption = actuator.key() + QLatin1Char('-') + decentralRowLabel(technology, row);
    view.channelKind = GetDecentralChannelKind(technology, row);
    // A key function text that is no whole number counts as key function 0.
    view.functions = decentralFunctionList(kind, view.channelKind, driveTypeOf(driveType),
                                           keyFunctionOf(keyFunctionText).value_or(0));
    // A code the list lacks shows no selection; the copy keeps it.
    view.selected = entryOfCode(view.functions, stored);
    // Taken from the stored code and not from the selection: a code missing from the list gives a
    // ticked row with selected at -1.
    view.ticked = stored != 0;
    view.position = sliderFromStored(decentralCell(mutableCopy, actuator, row, 1));
    view.slats = sliderFromStored(decentralCell(mutableCopy, actuator, row, 2));
    const auto locks = decentralLocks(data, actuator, row);
    view.info = GetMotorInfoText(driveType, lockLinked(locks[0]), lockLinked(locks[1]), lockLinked(locks[2]));
    return view;
}

QString decentralPageCaption(const ProjectData &data, const DecentralActuator &actuator)
{
    const QString &location = actuator.pushButton ? data.array_DezModuleLocation[std::size_t(actuator.number)]
                                                  : data.array_SwitchModuleLocation[std::size_t(actuator.number)];
    return QStringLiteral("Baugruppe ") + actuator.key() + QStringLiteral(", Standort: ") + location;
}

void storeDecentralCells(WorkingCopy &copy, const DecentralActuator &actuator, int row, bool ticked,
                         std::optional<int> selectedCode, std::optional<int> firstCode, int position, int slats)
{
    // A reference to plane 0, so the assignments to code below write straight into the working
    // copy.
    std::int16_t &code = decentralCell(copy, actuator, row, 0);
    if (!ticked) {
        code = 0;  // planes 1 and 2 keep their values
        return;
    }
    if (!firstCode)
        return;  // a row without a list cannot be ticked; a stored code stays
    // Without a selection the sliders are not written either; only an empty cell gets the first
    // code, so that a ticked row does not end up with code 0.
    if (!selectedCode) {
        if (code == 0)
            code = std::int16_t(*firstCode);
        return;
    }
    code = std::int16_t(*selectedCode);
    // The sliders give percent and the cells hold tenths of a percent: 45 is stored as 450, which
    // sliderFromStored turns back into 45.
    decentralCell(copy, actuator, row, 1) = std::int16_t(position * 10);
    decentralCell(copy, actuator, row, 2) = std::int16_t(slats * 10);
}

}  // namespace qov::actions
