/*
 * Turns the project's slot tables and the store's area tree into the XML text of the areas
 * section. BuildButtonDictionary first reduces the slot tables to what can be shown, keyed by
 * combination, slot and key. BuildWebAppAreas then walks areas, rooms and combination areas, looks
 * each combination up in that dictionary and has the ControlBuilder render its slots. The text
 * grows from the inside out, and a level is wrapped in its tags only once its content proves
 * non-empty, so empty combinations, rooms and areas leave no trace.
 */
#include "webapp/webappareas.h"

#include "core/areas.h"
#include "core/datastore.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "webapp/controls.h"
#include "webapp/xmlblocks.h"

#include <QHash>
#include <QList>

namespace qov::webapp {

namespace {

// Slot type codes. The camera range is contiguous because type - FirstCamera serves directly as
// the camera's table index: type 110 is camera 4.
constexpr int VirtualThermostat = 95;
constexpr int FirstCamera = 106;
constexpr int LastCamera = 113;

bool isCamera(int type) { return type >= FirstCamera && type <= LastCamera; }

void appendTitles(QByteArray &out, int level, const QString &title)
{
    appendTextLine(out, level, "title", GetTitlePart(title));
    appendTextLine(out, level, "subtitle", GetSubtitlePart(title));
}

// Returns the opening tag only; the caller has to write the matching "</control>" after the
// content.
QByteArray navigationOpen(const char *subtype, const QString &guid)
{
    QByteArray open("<control type=\"navigation\"");
    appendAttr(open, "subtype", subtype);
    appendTextAttr(open, "id", guid);
    open.append('>');
    return open;
}

}  // namespace

ButtonDictionary BuildButtonDictionary(const ProjectData &data)
{
    ButtonDictionary dictionary;
    for (int c = 0; c < model::Combinations; ++c) {
        SlotMap slotMap;
        for (int s = 0; s < model::SlotsPerCombination; ++s) {
            const int slot = c * model::SlotsPerCombination + s;
            const QString &addressText = data.array_TasterAdresse[slot];
            if (!addressText.isEmpty()) {
                // A slot whose address is not a number cannot be reached by
                // the Master: it is left out.
                const std::optional<std::int32_t> address = tryInt32(addressText);
                if (!address)
                    continue;
                KeyMap keys;
                // Held to 0..2 so that k stays within the keys of two addresses, whatever the
                // table says. A count that is no number becomes 0 and gives the slot no keys.
                const int count = std::clamp(numberOr(data.array_AnzahlAdresse[slot], 0), 0, 2);
                for (int k = 0; k < model::KeysPerAddress * count; ++k) {
                    if (data.array_TasterText[slot * model::KeysPerSlot + k].isEmpty())
                        continue;
                    // Each address owns a block of KeysPerAddress ids, and k runs on into the
                    // block of the next address when the count is 2. The product is formed in 64
                    // bits because a large 32-bit address would overflow an int before the range
                    // test could reject it.
                    const long long id = (long long)(*address) * model::KeysPerAddress + k;
                    if (id < 0 || id >= model::InputIds)
                        continue;
                    if (numberOr(data.array_WebAppElement[id].Visibility, 0) > 0)
                        keys.emplace(k, int(id));
                }
                // Entered even when no key qualified: BuildWebAppAreas still needs the slot to
                // find a thermostat at its address.
                slotMap.emplace(s, std::move(keys));
            } else {
                const int type = data.array_TasterTyp[slot];
                if (isCamera(type) && data.array_CamActive[type - FirstCamera] == QLatin1String("1"))
                    slotMap.emplace(s, KeyMap());
            }
        }
        if (!slotMap.empty())
            dictionary.emplace(c, std::move(slotMap));
    }
    return dictionary;
}

QString GetTitlePart(const QString &title)
{
    // "Bad -- Nord" is found at 4 and splits into "Bad " and " Nord", blanks kept. "--Nord" is
    // found at 0 and stays whole, so a title part is empty only if the title itself is.
    const qsizetype at = title.indexOf(QLatin1String("--"));
    return at <= 0 ? title : title.left(at);
}

QString GetSubtitlePart(const QString &title)
{
    const qsizetype at = title.indexOf(QLatin1String("--"));
    return at <= 0 ? QString() : title.mid(at + 2);
}

QByteArray BuildWebAppAreas(const ProjectData &data, CDataStore &store, ControlBuilder &controls,
                            const QByteArray &globalSection)
{
    const AreaPtr root = store.RootArea();
    if (!root)
        return QByteArray();
    // Has to precede the loops below, which take the children in their current order.
    root->Children().OrderBySortOrder(true);
    const ButtonDictionary dictionary = BuildButtonDictionary(data);

    // The thermostats in use by address, ascending.
    QHash<QString, QList<int>> thermostatsAt;
    // Keyed by the address as text, so a thermostat meets a slot only if both addresses are
    // written alike; "12" and "012" do not match.
    for (int t = 0; t < model::Thermostats; ++t) {
        if (!data.array_ThermoAddress[t].isEmpty() && data.array_ThermoUsed[t] == QLatin1String("1"))
            thermostatsAt[data.array_ThermoAddress[t]].append(t);
    }

    // Every area carries the global pages three levels deeper.
    QByteArray globalInArea = indentBlock(globalSection, 3);
    globalInArea.append("\r\n");

    QByteArray areaControls;
    for (const AreaPtr &area : root->Children()) {
        QByteArray roomControls;
        for (const AreaPtr &room : area->Children()) {
            QByteArray sliders;
            QByteArray blinds;
            // True only for the first key drawn in a room. Both the slider and the blind call of
            // that key see it before it is cleared.
            bool reset = true;
            const QString subtitle = area->Title() + QStringLiteral(" -") + room->Title();
            QByteArray sections;
            for (const AreaPtr &combinationArea : room->Children()) {
                const CombinationPtr combination = store.Combinations().GetCombinationByArea(combinationArea.get());
                if (!combination)
                    continue;
                // Also guards the table accesses below: the dictionary holds only combinations
                // from 0 to Combinations - 1, so an Id outside that range ends here instead of
                // becoming a slot index.
                const auto entry = dictionary.find(combination->Id());
                if (entry == dictionary.end())
                    continue;
                const int c = entry->first;
                QByteArray text;
                for (const auto &[s, keys] : entry->second) {
                    const int slot = c * model::SlotsPerCombination + s;
                    const QString &address = data.array_TasterAdresse[slot];
                    const int type = data.array_TasterTyp[slot];
                    // Only a real address ties a thermostat to a slot; camera
                    // slots have none.
                    if (!address.isEmpty()) {
                        // Prepending puts climate controls ahead of everything the combination has
                        // collected so far, including earlier slots. With thermostats 2 and 5 at
                        // one address, 5 ends up before 2.
                        for (int t : thermostatsAt.value(address))
                            text.prepend(controls.BuildRoomClimateControl(t));
                    }
                    if (isCamera(type))
                        text.append(controls.BuildIpcamControl(type - FirstCamera));
                    // Such a slot contributes its climate control but no key buttons, so this test
                    // must stay behind the thermostat step.
                    if (type == VirtualThermostat)
                        continue;
                    for (const auto &[k, id] : keys) {
                        // Keys with a scope other than 0 or 2 get no button, slider or blind here.
                        // A scope that is no number counts as 0 and passes.
                        const int scope = numberOr(data.array_WebAppElement[id].KeyScope, 0);
                        if ((scope != 0 && scope != 2) || data.array_TasterText[slot * model::KeysPerSlot + k].isEmpty())
                            continue;
                        text.append(controls.BuildButtonControl(id, slot, k));
                        // Several keys of a room can yield the same block, which is kept once per
                        // room. The comparison is by exact bytes, so blocks differing in any
                        // attribute both stay.
                        const QByteArray slider = controls.BuildSliderControls(id, subtitle, reset);
                        if (!sliders.contains(slider))
                            sliders.append(slider);
                        const QByteArray blind = controls.BuildBlindControls(id, subtitle, reset);
                        if (!blinds.contains(blind))
                            blinds.append(blind);
                        reset = false;
                    }
                }
                // A dictionary entry does not guarantee output: if all its keys have scope 1, for
                // instance, nothing was rendered and the section would hold a bare title.
                if (text.isEmpty())
                    continue;
                appendLine(sections, 8, "<section type=\"combination\">");
                // Unlike areas and rooms, a combination gets one title line: "Wohnen--Decke"
                // becomes "Wohnen - Decke". Each part goes through xml() before joining, hence the
                // raw variant for writing the result.
                QByteArray title = xml(GetTitlePart(combinationArea->Title()));
                const QString subtitlePart = GetSubtitlePart(combinationArea->Title());
                if (!subtitlePart.isEmpty())
                    title += " - " + xml(subtitlePart);
                appendRawTextLine(sections, 9, "title", title);
                sections.append(indentBlock(text, 9));
                appendLine(sections, 8, "</section>");
            }
            if (sections.isEmpty())
                continue;
            appendLine(roomControls, 6, navigationOpen("room", room->Guid()));
            appendTitles(roomControls, 7, room->Title());
            appendLine(roomControls, 7, "<subview>");
            roomControls.append(sections);
            // Sliders and blinds follow the combinations, each in a section of its own, because
            // they were gathered across the whole room.
            for (const QByteArray *part : {&sliders, &blinds}) {
                if (part->isEmpty())
                    continue;
                appendLine(roomControls, 8, "<section>");
                roomControls.append(indentBlock(*part, 9));
                appendLine(roomControls, 8, "</section>");
            }
            appendLine(roomControls, 7, "</subview>");
            appendLine(roomControls, 6, "</control>");
        }
        // Tested before the global pages are added; otherwise every area would count as filled.
        if (roomControls.isEmpty())
            continue;
        appendLine(areaControls, 3, navigationOpen("area", area->Guid()));
        appendTitles(areaControls, 4, area->Title());
        appendLine(areaControls, 4, "<subview>");
        areaControls.append(globalInArea);
        appendLine(areaControls, 5, "<section type=\"rooms\">");
        appendTextLine(areaControls, 6, "title", QStringLiteral("Räume"));
        areaControls.append(roomControls);
        appendLine(areaControls, 5, "</section>");
        appendLine(areaControls, 4, "</subview>");
        appendLine(areaControls, 3, "</control>");
    }
    if (areaControls.isEmpty())
        return QByteArray();
    // The outer section is written last, since only now is it certain that some area has content.
    QByteArray out;
    appendLine(out, 2, "<!-- Bereiche ab hier +++++++++++++++++++++++++++++ -->");
    appendLine(out, 2, "<section type=\"areas\">");
    appendTextLine(out, 3, "title", QStringLiteral("Bereiche"));
    out.append(areaControls);
    appendLine(out, 2, "</section>");
    return out;
}

}  // namespace qov::webapp
