#pragma once
// The driver of the Master configuration descriptor: runs the section
// writers in their fixed order while showing progress, joins their texts
// behind the document frame into DescriptorXmlText and counts the modules
// in DescriptorModuleCounter. The transfer window owns one generator for
// its lifetime; its send road and its debug buttons call the entry points
// below.

#include "core/projectdata.h"
#include "master/descriptor/run.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace qov::descriptor {

class DescriptorGenerator {
public:
    explicit DescriptorGenerator(ProjectData &data = projectData());

    // The whole document into DescriptorXmlText (the send road and the
    // button "XML komplett generieren"). False, with DescriptorXmlText left
    // as it was, when a generation is already running or an error stopped
    // this one (the error has then been shown and logged).
    bool generateControlDescriptor();

    // One section writer alone (the section buttons of "Debug-Funktionen"):
    // its section text, and DescriptorXmlText without the document frame.
    // False when a generation is already running or the writer failed.
    bool generateSection(Section section);

    // "XML-Speicher löschen": empties the working text and the section texts
    // the button has always emptied; DescriptorXmlText stays.
    void clearDescriptorSections();

    // The focus reached the button "XML komplett generieren": the next full
    // run ends with the bar at 100 instead of 91, where the send road goes on.
    void setGenerateButtonFocused() { m_generateButtonFocused = true; }

    const QByteArray &sectionText(Section section) const { return m_sections[std::size_t(section)]; }
    const DescriptorProgress &progress() const { return m_progress; }

    // Whether any generator of the process is running now.
    static bool isRunning();

private:
    // Whether the writer gave a text, which then replaces the section's.
    bool runSection(DescriptorRun &run, Section section);

    ProjectData &m_data;
    QByteArray m_workText;
    std::array<QByteArray, SectionCount> m_sections;
    DescriptorProgress m_progress;
    bool m_generateButtonFocused = false;
};

// The version comment's path with every "--" broken up, so a project path
// cannot end the comment early.
QByteArray commentSafe(QByteArray text);

}  // namespace qov::descriptor
