#pragma once
// The areas section of the Web-App's home view: areas, their rooms and the
// combinations of the rooms with the controls the installer chose to show.

#include <QByteArray>
#include <QString>
#include <map>

namespace qov {

class CDataStore;
class ProjectData;

namespace webapp {

class ControlBuilder;

// combination → slot → key → input id, ascending at every level.
using KeyMap = std::map<int, int>;
using SlotMap = std::map<int, KeyMap>;
using ButtonDictionary = std::map<int, SlotMap>;

// Every slot holding a device with an address (with its shown, labelled
// keys) and every active Web-App camera without one, by combination;
// combinations without such a slot are left out.
ButtonDictionary BuildButtonDictionary(const ProjectData &data);

// A title split at its first "--"; a title without one, or beginning with
// it, is all title part. Nothing is trimmed.
QString GetTitlePart(const QString &title);
QString GetSubtitlePart(const QString &title);

// The areas section (levels 2 and deeper) with the global section repeated
// in every area, or "" when no area has anything to show. Sorts the area
// tree by SortOrder; the order stays in the store.
QByteArray BuildWebAppAreas(const ProjectData &data, CDataStore &store, ControlBuilder &controls,
                            const QByteArray &globalSection);

}  // namespace webapp
}  // namespace qov
