// Stand-ins for the section writers that are not built yet. Each block is
// compiled only while its part is missing (src/master/descriptor.cmake sets
// the flags); a stand-in writes nothing, so the document simply lacks that
// section.

#include "master/descriptor/sections.h"

namespace qov::descriptor {

#ifdef QOV_DESCRIPTOR_STUB_PART2
SectionText generateInModules(DescriptorRun &) { return QByteArray(); }
SectionText generateDimModules(DescriptorRun &) { return QByteArray(); }
SectionText generateRoomClimateModules(DescriptorRun &) { return QByteArray(); }
SectionText generateZephyrModules(DescriptorRun &) { return QByteArray(); }
#endif

#ifdef QOV_DESCRIPTOR_STUB_PART3
SectionText generateTimeSwitchModules(DescriptorRun &) { return QByteArray(); }
SectionText generateWeatherModules(DescriptorRun &) { return QByteArray(); }
SectionText generateLogicModules(DescriptorRun &) { return QByteArray(); }
SectionText generateCgiModules(DescriptorRun &) { return QByteArray(); }
#endif

}  // namespace qov::descriptor
