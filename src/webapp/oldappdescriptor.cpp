/*
 * Builds the descriptor as one byte array, appended line by line in document order. The UI part
 * first turns the sorted area tree into a list of combination ids and then walks that list three
 * times, for global functions, global scenes and the area and room tree. In these passes
 * forEachKey picks the keys that have a label and a numeric address, a lambda decides by the key's
 * WebAppElement, and keyNode writes the node; the camera part uses keyNode for its buttons too.
 * The UI part leaves the root element open and the camera part closes it, so both are needed, in
 * that order, for a well-formed document.
 */
#include "webapp/oldappdescriptor.h"

#include "core/areas.h"
#include "core/datastore.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "webapp/webappareas.h"
#include "webapp/xmlblocks.h"

#include <optional>
#include <vector>

namespace qov::webapp {

namespace {

constexpr int VirtualThermostat = 95;

// A line at level n has 2n + 2 blanks; level -1 none.
void line(QByteArray &out, int level, QByteArrayView content) { appendLine(out, level + 1, content); }

// The text is encoded here, so callers pass it plain. Text that is already encoded goes straight
// to appendRawTextLine, as the combination title does, or it would be encoded twice.
void textLine(QByteArray &out, int level, QByteArrayView tag, const QString &text)
{
    appendRawTextLine(out, level + 1, tag, EncodeXmlText(text));
}

enum class Section { GlobalFunctions, GlobalScenes, Areas };

// The scene flag has no effect in the global functions, whose class is fixed. A visibility other
// than "1" or "2" adds no fordevice attribute, so the node is not tied to one kind of device.
QByteArray nodeOpening(Section section, bool scene, const QString &visibility)
{
    QByteArray open("<node type=\"button\"");
    if (section == Section::GlobalFunctions)
        open.append(" domain=\"global\" class=\"light\"");
    else
        open.append(scene ? " class=\"scene\"" : " class=\"light\"");
    if (visibility == QLatin1String("1"))
        open.append(" fordevice=\"phone\"");
    else if (visibility == QLatin1String("2"))
        open.append(" fordevice=\"tablet\"");
    open.append('>');
    return open;
}

// `opening` has to end right after "keyok=", because the quote that starts the value is added
// here.
void confirmationLine(QByteArray &out, int level, const char *opening, const QString &ok, const QString &cancel,
                      const QString &question)
{
    QByteArray text(opening);
    text.append('"');
    text.append(EncodeXmlText(ok));
    text.append("\" keyabort=\"");
    text.append(EncodeXmlText(cancel));
    text.append("\">");
    text.append(EncodeXmlText(question));
    text.append("</confirmation>");
    line(out, level, text);
}

// One key node at `level`. `labelTitle` is the title when OwnText is "0";
// short nodes (global scenes) carry no icon, feedback or confirmations.
void keyNode(QByteArray &out, int level, Section section, const WebAppElement &e, const QString &labelTitle,
             const QString &address, bool shortNode)
{
    line(out, level, nodeOpening(section, e.ShowAsScene == QLatin1String("1"), e.Visibility));
    // An OwnText other than "0" or "1" writes no title line at all.
    if (e.OwnText == QLatin1String("0"))
        textLine(out, level + 1, "title", labelTitle);
    else if (e.OwnText == QLatin1String("1"))
        textLine(out, level + 1, "title", e.ElementText);
    textLine(out, level + 1, "address", address);
    if (!shortNode) {
        if (e.ShowIcon == QLatin1String("1"))
            textLine(out, level + 1, "icon", e.IconName);
        // A feedback code that is not a number becomes -1, for which GetFeedbackAddress returns
        // "-"; the line is written all the same.
        if (e.ShowFeedback == QLatin1String("1"))
            textLine(out, level + 1, "feedbackaddress",
                     GetFeedbackAddress(tryInt32(e.FeedbackCode).value_or(-1)));
        // AskConfirmation switches the question on and ConfirmMode picks the texts: "0" asks for
        // both states with the first set, "1" for off with the first, "2" for on with the second,
        // "3" writes both lines. Any other mode writes none.
        if (numberOr(e.AskConfirmation, 0) != 0) {
            const char *off = "<confirmation forstate =\"off\" keyok=";
            const char *on = "<confirmation forstate =\"on\" keyok=";
            if (e.ConfirmMode == QLatin1String("0"))
                confirmationLine(out, level + 1, "<confirmation keyok=", e.Confirm1Ok, e.Confirm1Cancel, e.Confirm1Text);
            else if (e.ConfirmMode == QLatin1String("1"))
                confirmationLine(out, level + 1, off, e.Confirm1Ok, e.Confirm1Cancel, e.Confirm1Text);
            else if (e.ConfirmMode == QLatin1String("2"))
                confirmationLine(out, level + 1, on, e.Confirm2Ok, e.Confirm2Cancel, e.Confirm2Text);
            else if (e.ConfirmMode == QLatin1String("3")) {
                confirmationLine(out, level + 1, off, e.Confirm1Ok, e.Confirm1Cancel, e.Confirm1Text);
                confirmationLine(out, level + 1, on, e.Confirm2Ok, e.Confirm2Cancel, e.Confirm2Text);
            }
        }
    }
    line(out, level, "</node>");
}

// Splits an input id into address and key counted from 1: id 26 gives 26 / 4 = 6 and 26 % 4 + 1 =
// 3, so "I6-3". The fixed 4 must agree with model::KeysPerAddress, with which forEachKey puts the
// id together.
QString keyAddress(int inputId) { return QStringLiteral("I%1-%2").arg(inputId / 4).arg(inputId % 4 + 1); }

// A visibility that is not a number counts as 0, so the key is left out.
bool visible(const WebAppElement &e) { return numberOr(e.Visibility, 0) != 0; }
// Scope "1" is global, "0" belongs to the areas and "2" to both, so such a key can stand in a
// global section and again under its room. Any other text matches neither test.
bool globalScope(const WebAppElement &e) { return e.KeyScope == QLatin1String("1") || e.KeyScope == QLatin1String("2"); }
bool areaScope(const WebAppElement &e) { return e.KeyScope == QLatin1String("0") || e.KeyScope == QLatin1String("2"); }

// Calls visit(id, label) for every labelled key of combination c whose
// slot has a numeric address.
template <class Visit>
void forEachKey(const ProjectData &data, int c, bool skipVirtualThermostats, Visit visit)
{
    for (int s = 0; s < model::SlotsPerCombination; ++s) {
        const int slot = c * model::SlotsPerCombination + s;
        if (data.array_TasterAdresse[slot].isEmpty())
            continue;
        // The two global passes keep the virtual thermostats; the area pass asks to leave them
        // out.
        if (skipVirtualThermostats && data.array_TasterTyp[slot] == VirtualThermostat)
            continue;
        const std::optional<std::int32_t> address = tryInt32(data.array_TasterAdresse[slot]);
        if (!address)
            continue;
        // A slot covers at most two consecutive addresses. A count that is missing, not a number
        // or negative becomes 0, and the slot then yields no keys.
        const int count = std::clamp(numberOr(data.array_AnzahlAdresse[slot], 0), 0, 2);
        for (int k = 0; k < model::KeysPerAddress * count; ++k) {
            const QString &label = data.array_TasterText[slot * model::KeysPerSlot + k];
            if (label.isEmpty())
                continue;
            // Widened before multiplying, so that a large address cannot overflow 32 bits, and
            // checked before it is narrowed to the int that callers use as an index into
            // array_WebAppElement. With four keys per address, address 5 and k = 6 give 26, the
            // third key of address 6.
            const long long id = (long long)(*address) * model::KeysPerAddress + k;
            if (id < 0 || id >= model::InputIds)
                continue;
            visit(int(id), label);
        }
    }
}

const char *const kPlus = "+++++++++++++++++++++++++++++ -->";

// kPlus ends with the closing "-->", so the text must not contain "--", which XML forbids inside a
// comment.
QByteArray comment(const char *text) { return QByteArray("<!-- ") + text + ' ' + kPlus; }

}  // namespace

// Outputs are counted in eights and dimmer channels in fours from 1024. Code 43 gives 43 / 8 = 5
// and 43 % 8 = 3, so "o05-3"; code 1033 is 9 after the offset, which gives 2 and 1, so "d02-1".
QString GetFeedbackAddress(int code)
{
    if (code >= 0 && code <= 1023)
        return QStringLiteral("o") + PadToTwoDigits(std::int16_t(code / 8)) + QLatin1Char('-') +
               QString::number(code % 8);
    if (code >= 1024 && code <= 1151)
        return QStringLiteral("d") + PadToTwoDigits(std::int16_t((code - 1024) / 4)) + QLatin1Char('-') +
               QString::number((code - 1024) % 4);
    return QStringLiteral("-");
}

QByteArray BuildOldAppUiSector(const ProjectData &data, CDataStore &store)
{
    // All three passes below use this one list, so its order decides the order of the keys in the
    // document. Without a root area it stays empty and just the frame of the sector is written.
    std::vector<int> combinations;
    if (const AreaPtr root = store.RootArea()) {
        // Has to come before the nested areas are read, since the list takes over their order.
        root->Children().OrderBySortOrder(true);
        for (const AreaPtr &node : root->Children().GetAllNestedAreas(2)) {
            const CombinationPtr combination = store.Combinations().GetCombinationByArea(node.get());
            // A node without a combination of the tables has no keys to show.
            if (combination && combination->Id() >= 0 && combination->Id() < model::Combinations)
                combinations.push_back(combination->Id());
        }
    }

    QByteArray out("\xEF\xBB\xBF");
    line(out, -1, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line(out, -1, "<qovappdescriptor version=\"1.0\">");
    line(out, -1, "<uisector>");
    textLine(out, -1, "title", data.WebAppTitle);

    line(out, -1, comment("Globale Tasten ab hier"));
    line(out, 1, "<node type=\"section\" domain=\"global\">");
    textLine(out, 2, "title", QStringLiteral("Funktionen"));
    textLine(out, 2, "subtitle", QStringLiteral("Schnellzugriff"));
    line(out, 2, "<node type=\"collection\" domain=\"global\">");
    line(out, 3, "<title>Globale Funktionen</title>");
    for (int c : combinations) {
        forEachKey(data, c, false, [&](int id, const QString &label) {
            const WebAppElement &e = data.array_WebAppElement[id];
            // ShowAsScene must be exactly "0" here and exactly "1" in the scene pass, so a key
            // with any other text stands in neither global section. The area pass does not filter
            // by it and uses it just for the class.
            if (visible(e) && e.ShowAsScene == QLatin1String("0") && globalScope(e))
                keyNode(out, 3, Section::GlobalFunctions, e, label, keyAddress(id), false);
        });
    }
    line(out, 2, "</node>");
    line(out, 1, "</node>");
    line(out, -1, comment("Globale Tasten bis hier"));
    out.append("\r\n");

    line(out, -1, comment("Globale Szenen ab hier"));
    line(out, 1, "<node type=\"section\" domain=\"global\" class=\"scene\">");
    line(out, 2, "<title>Globale Szenen</title>");
    line(out, 2, "<node type=\"collection\" domain=\"global\">");
    line(out, 3, "<title>Globale Szenen</title>");
    for (int c : combinations) {
        forEachKey(data, c, false, [&](int id, const QString &label) {
            const WebAppElement &e = data.array_WebAppElement[id];
            if (visible(e) && e.ShowAsScene == QLatin1String("1") && globalScope(e))
                keyNode(out, 3, Section::GlobalScenes, e, label, keyAddress(id), true);
        });
    }
    line(out, 2, "</node>");
    line(out, 1, "</node>");
    line(out, -1, comment("Globale Szenen bis hier"));
    out.append("\r\n");

    line(out, -1, comment("Normale Tasten ab hier"));
    line(out, 1, "<node type=\"collection\">");
    textLine(out, 2, "title", QStringLiteral("Bereiche"));
    // Sections come from comparing neighbours in the list, not from collecting equal names: an
    // area name that returns after a different one opens a second section.
    QString previousArea;
    bool areaOpen = false;
    bool roomOpen = false;
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        const int c = combinations[i];
        const QString &areaName = data.array_EGOGText[c];
        const QString &roomName = data.array_ZimmerText[c];
        if (areaName != previousArea) {
            // The last room of the previous area is already closed here, because the look-ahead at
            // the end of the loop also reacts to a change of area. What remains is the area's
            // collection and its section.
            if (areaOpen) {
                line(out, 2, "</node>");
                line(out, 2, "</node>");
            }
            line(out, 2, "<node type=\"section\">");
            textLine(out, 3, "title", GetTitlePart(areaName));
            textLine(out, 3, "subtitle", GetSubtitlePart(areaName));
            line(out, 3, "<node type=\"collection\">");
            textLine(out, 4, "title", QStringLiteral("Räume"));
            areaOpen = true;
        }
        previousArea = areaName;
        if (!roomOpen) {
            line(out, 8, "<node type=\"section\">");
            textLine(out, 9, "title", GetTitlePart(roomName));
            textLine(out, 9, "subtitle", GetSubtitlePart(roomName));
            line(out, 9, "<node type=\"collection\">");
            roomOpen = true;
        } else {
            // A further combination of the same room ends the collection of the one before and
            // starts its own inside the same room section.
            line(out, 8, "</node>");
            line(out, 8, "<node type=\"collection\">");
        }
        const QString &name = data.array_Kombination[c];
        // Both parts are encoded before they are joined, so the finished title goes out as raw
        // text.
        QByteArray title = EncodeXmlText(GetTitlePart(name));
        if (!GetSubtitlePart(name).isEmpty())
            title += " - " + EncodeXmlText(GetSubtitlePart(name));
        appendRawTextLine(out, 10, "title", title);
        forEachKey(data, c, true, [&](int id, const QString &label) {
            const WebAppElement &e = data.array_WebAppElement[id];
            if (visible(e) && areaScope(e))
                keyNode(out, 6, Section::Areas, e, label, keyAddress(id), false);
        });
        // Looks one combination ahead to see whether the room ends here. `last` is tested first,
        // so the list is not read past its end. For rooms A, A, B the second and the third
        // combination close their room.
        const bool last = i + 1 == combinations.size();
        if (last || data.array_EGOGText[combinations[i + 1]] != areaName ||
            data.array_ZimmerText[combinations[i + 1]] != roomName) {
            // Closes the combination's collection and the room section. The level sets just the
            // blanks; the nesting depends on the number of closing lines matching the opened
            // nodes.
            line(out, 5, "</node>");
            line(out, 4, "</node>");
            out.append("\r\n");
            roomOpen = false;
        }
    }
    if (areaOpen) {
        line(out, 3, "</node>");
        line(out, 2, "</node>");
    }
    line(out, 1, "</node>");
    line(out, -1, comment("Normale Tasten bis hier"));
    line(out, -1, "</uisector>");
    out.append("\r\n");
    return out;
}

QByteArray BuildOldAppCameraSector(ProjectData &data)
{
    QByteArray out;
    line(out, -1, comment("Kameras ab hier"));
    line(out, -1, "<camsector>");
    QString pools[model::OldAppCameras];
    for (int i = 0; i < model::OldAppCameras; ++i) {
        // Done for all cameras before any is written, so inactive ones get their "0" as well.
        if (data.array_OldCamStreamPool[i].isEmpty())
            data.array_OldCamStreamPool[i] = QStringLiteral("0");
        // A pool that is no number is read as 0; the record stays as it is.
        const long long p = numberOr(data.array_OldCamStreamPool[i], 0);
        // The range runs from the pool's first port to five above it: 60008 becomes "60008-60013".
        pools[i] = QStringLiteral("%1-%2").arg(p).arg(p + 5);
    }
    // cid is the row number and not a running count: with cameras 0 and 2 active the ids are 0 and
    // 2. An inactive camera leaves just its empty line.
    for (int i = 0; i < model::OldAppCameras; ++i) {
        if (data.array_OldCamActive[i] == QLatin1String("1")) {
            QByteArray open("<node type=\"cameraview\"");
            appendTextAttr(open, "usecase", data.array_OldCamUseCase[i]);
            appendNumberAttr(open, "cid", i);
            open.append('>');
            line(out, 1, open);
            QByteArray title = "<title>" + EncodeXmlText(data.array_OldCamTitle[i]) + "</title> ";
            line(out, 2, title);
            QByteArray subtitle = "<subtitle>" + EncodeXmlText(data.array_OldCamSubtitle[i]) + "</subtitle> ";
            line(out, 2, subtitle);
            QByteArray media("<mediaserver forstream=\"audio_video\"");
            appendTextAttr(media, "ipaddress", data.array_OldCamIpAddress[i]);
            appendTextAttr(media, "httpport", data.array_OldCamHttpPort[i]);
            appendTextAttr(media, "controlport", data.array_OldCamControlPort[i]);
            appendTextAttr(media, "streamportpool", pools[i]);
            appendTextAttr(media, "devicemodel", data.array_OldCamDeviceModel[i]);
            media.append("/>");
            line(out, 2, media);
            const QString addresses[2] = {data.array_OldCamButton1Address[i], data.array_OldCamButton2Address[i]};
            const QString titles[2] = {data.array_OldCamButton1Title[i], data.array_OldCamButton2Title[i]};
            for (int b = 0; b < 2; ++b) {
                // The id comes from stored text, so it is checked for being a number in range
                // before it serves as an index.
                const std::optional<std::int32_t> id = tryInt32(addresses[b]);
                if (!id || *id < 0 || *id >= model::InputIds)
                    continue;
                // The camera window offers "-" as key 0 for no key at all.
                if (*id == 0 && titles[b] == QLatin1String("-"))
                    continue;
                // Visibility, icon, feedback and confirmations come from the key's own element.
                // The title of the camera record is used just when OwnText is "0"; with "1" the
                // element's text takes its place.
                const WebAppElement &e = data.array_WebAppElement[*id];
                if (visible(e) && areaScope(e))
                    keyNode(out, 6, Section::Areas, e, titles[b], keyAddress(*id), false);
            }
            line(out, 1, "</node>");
        }
        out.append("\r\n");
    }
    line(out, -1, "</camsector>");
    line(out, -1, "</qovappdescriptor>");
    return out;
}

QByteArray BuildOldAppDescriptor(ProjectData &data, CDataStore &store)
{
    // C++ leaves open which of the two calls runs first. That does no harm, since the camera part
    // changes nothing but the stream pools, which the UI part does not read.
    return BuildOldAppUiSector(data, store) + BuildOldAppCameraSector(data);
}

}  // namespace qov::webapp
