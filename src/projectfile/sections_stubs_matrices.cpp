// Stand-in for sections 46 to 106 until the matrix sections exist: the
// writer puts down the lines of a project without thermostats or actions,
// the reader passes over them. Built only while QOV_HAVE_SECTIONS_MATRICES
// is not set.

#include "projectfile/frame.h"
#include "projectfile/sections.h"

namespace qov::projectfile {

void writeSections46to106(ProjectFileWriter &w, const ProjectData &)
{
    for (int n = 46; n <= 106; ++n) {
        w.beginSection(n);
        if (sectionTitle(n).endsWith(QStringLiteral("Dimmer-Matrix (DEZ)")))
            w.appendRawLine(u"Reserviert");
        else
            w.endList();
    }
}

void readSections46to106(ProjectFileReader &r, ProjectData &)
{
    for (int n = 46; n <= 106; ++n) {
        r.beginSection(n);
        r.rawLine();
    }
}

}  // namespace qov::projectfile
