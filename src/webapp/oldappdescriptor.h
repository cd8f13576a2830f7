#pragma once
// The descriptor of the older phone and tablet app: global functions,
// global scenes, the keys of every area, room and combination, and the
// cameras of the older app. It is only saved, never sent to the Master.

#include <QByteArray>
#include <QString>

namespace qov {

class CDataStore;
class ProjectData;

namespace webapp {

// The short name of the output whose state a key shows: "o05-3" for a
// switch output, "d02-1" for a dimmer channel, "-" for every other code.
QString GetFeedbackAddress(int code);

// From the byte-order mark to "</uisector>" and its empty line. Sorts the
// area tree by SortOrder; the order stays in the store.
QByteArray BuildOldAppUiSector(const ProjectData &data, CDataStore &store);

// The camera sector to the end of the document. An empty stream pool
// becomes "0" in the camera record.
QByteArray BuildOldAppCameraSector(ProjectData &data);

// The whole document.
QByteArray BuildOldAppDescriptor(ProjectData &data, CDataStore &store);

}  // namespace webapp
}  // namespace qov
