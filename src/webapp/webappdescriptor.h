#pragma once
// The Web-App descriptor: the XML document from which the Master serves its
// Web-App, built byte for byte from the keys' app properties, the area
// tree, the thermostats, clocks, cameras, dimmers and blinds.

#include <QByteArray>

namespace qov {

class CDataStore;
class ProjectData;

namespace webapp {

// What a window shows while the document is built. The steps come in this
// order; between begin() calls the build reports one tick() per clock
// button written (ClockButtons), per combination area walked (GlobalKeys,
// Scenes) and per thermostat control written (Thermostats).
class WebAppProgress {
public:
    enum class Step {
        Prepare,          // sorting the area tree, collecting the combinations
        ClockButtons,
        GlobalKeys,
        Thermostats,
        Scenes,
        AreasAndCameras,  // the areas section and the document around it
    };
    virtual ~WebAppProgress() = default;
    virtual void begin(Step step) = 0;
    virtual void tick() = 0;
};

// Builds the whole document. The area tree of the store is sorted by
// SortOrder and stays so. The builder keeps no state beyond one call.
QByteArray BuildWebAppDescriptor(const ProjectData &data, CDataStore &store, WebAppProgress *progress = nullptr);

// The same for the run's project: the document goes into
// data.DescriptorXmlText, built with the run's app data store.
void GenerateWebAppDescriptor(ProjectData &data, WebAppProgress *progress = nullptr);

}  // namespace webapp
}  // namespace qov
