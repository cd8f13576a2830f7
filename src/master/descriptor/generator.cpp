/*
 * Runs the section writers one after another and joins their texts into the finished control
 * descriptor. Each writer's result is kept per section in m_sections, so a single section can be
 * regenerated alone, and a full run collects them in document order, which differs from the order
 * of running. One process-wide flag lets only one generation run at a time, whichever generator
 * starts it. The result reaches DescriptorXmlText only after the last step, so an error on the way
 * leaves the previous document in place.
 */
#include "master/descriptor/generator.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/files.h"
#include "core/textroutines.h"
#include "core/version.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"
#include "master/reentryguard.h"

namespace qov::descriptor {

namespace {

// One row of the progress plan: the bar value set before the writer starts, the log label, and the
// section whose writer then runs.
struct Step {
    int value;
    const char *label;
    Section section;
};

// The driver's steps after "Daten generieren --->", in the order they run.
constexpr Step Steps[] = {
    {10, "Settings generieren --->", Section::Settings},
    {20, "Eingangsbaugruppen generieren ", Section::In},
    {30, "Switch generieren ", Section::Out},
    {40, "Dimmer generieren ", Section::Dim},
    {50, "Timer generieren ", Section::Timer},
    {60, "Schaltuhren generieren ", Section::TimeSwitch},
    {70, "Wetterfunktionen generieren ", Section::Weather},
    {75, "UPnP generieren ", Section::Upnp},
    {80, "Thermostaten generieren ", Section::RoomClimate},
    {84, "Zephyr generieren ", Section::Zephyr},
    {86, "Kameras generieren ", Section::Cgi},
    {88, "Logikmodule generieren ", Section::Logic},
    {89, "Funktionsmodule generieren ", Section::Template},
    {90, "Motorbaugruppen Mk2 generieren ", Section::Blind},
};

// The order of the sections in the document: the logic modules stand right
// after the weather functions although their writer runs later.
constexpr Section DocumentOrder[] = {
    Section::Settings, Section::In,   Section::Out,         Section::Dim,    Section::Timer,
    Section::TimeSwitch, Section::Weather, Section::Logic,  Section::Upnp,   Section::RoomClimate,
    Section::Zephyr,   Section::Cgi,  Section::Template,    Section::Blind,
};

// The sections "XML-Speicher löschen" empties; every other writer replaces
// its own text on each run anyway.
constexpr Section ClearedSections[] = {
    Section::Settings, Section::In,      Section::Out,  Section::Dim,         Section::Timer,
    Section::TimeSwitch, Section::Weather, Section::Upnp, Section::RoomClimate, Section::Zephyr,
};

// Generation lets the window repaint through its progress reports; a
// button pressed meanwhile must not start a second run over the same texts.
bool s_running = false;

// A refused start is only logged, without a dialog; the caller learns of it through the false it
// gets back.
void logRefusal()
{
    GetLogger().LogInfo(QStringLiteral("Descriptor generation already running; second start refused"));
}

}  // namespace

// One pass is not enough for odd runs: "---" first becomes "- --", which still holds a pair, and
// the second pass gives "- - -". XML allows no "--" inside a comment.
QByteArray commentSafe(QByteArray text)
{
    while (text.contains("--"))
        text.replace("--", "- -");
    return text;
}

// Keeps only a reference, so the project data must outlive the generator.
DescriptorGenerator::DescriptorGenerator(ProjectData &data) : m_data(data) {}

bool DescriptorGenerator::isRunning() { return s_running; }

// Sections not listed in ClearedSections keep their text here and change only when their writer
// next gives one.
void DescriptorGenerator::clearDescriptorSections()
{
    m_workText.clear();
    for (Section s : ClearedSections)
        m_sections[std::size_t(s)].clear();
}

// A writer may return no text. The section then keeps what it held before, and the result false
// tells generateSection not to touch DescriptorXmlText.
bool DescriptorGenerator::runSection(DescriptorRun &run, Section section)
{
    const SectionText text = sectionWriter(section)(run);
    if (text)
        m_sections[std::size_t(section)] = *text;
    return text.has_value();
}

// True means that no error occurred, not that a text came out: when the writer gives none,
// DescriptorXmlText stays as it was and the result is still true.
bool DescriptorGenerator::generateSection(Section section)
{
    // The guard works on the flag shared by all generators and has to live until the method ends,
    // so it is a local that covers the whole run.
    master::ReentryGuard guard(s_running);
    if (!guard.acquired()) {
        logRefusal();
        return false;
    }
    BusyPointer busy;
    try {
        DescriptorRun run(m_data, m_progress);
        if (runSection(run, section))
            m_data.DescriptorXmlText = m_sections[std::size_t(section)];
        return true;
    } catch (const QovError &e) {
        GetLogger().ShowAndLogError(1, e);
        return false;
    }
}

bool DescriptorGenerator::generateControlDescriptor()
{
    master::ReentryGuard guard(s_running);
    if (!guard.acquired()) {
        logRefusal();
        return false;
    }
    // The hourglass for the run, whoever started it; the send road keeps
    // its own busy state beside it.
    BusyPointer busy;
    // Progress and counter are reset only once the guard is held; a refused start would otherwise
    // wipe those of the run in progress.
    m_progress.clear();
    m_data.DescriptorModuleCounter = 0;
    try {
        DescriptorRun run(m_data, m_progress);
        m_progress.setValue(5);
        m_progress.append(QStringLiteral("Daten generieren --->"));
        clearDescriptorSections();
        m_progress.append(QStringLiteral("\r\n"));
        for (const Step &step : Steps) {
            // Value and label are set before the writer runs, so the display names the section
            // being worked on.
            m_progress.setValue(step.value);
            m_progress.append(QString::fromLatin1(step.label));
            runSection(run, step.section);
            m_progress.append(QStringLiteral("\r\n"));
        }
        m_progress.setValue(91);
        m_progress.append(QStringLiteral("Header generieren --->"));
        m_workText.clear();
        m_progress.append(QStringLiteral(" ok\r\n"));
        // The focus mark serves one run. It is used up here or dropped in the error branch, but a
        // refused start returns earlier and leaves it set.
        if (m_generateButtonFocused) {
            m_progress.setValue(100);
            m_generateButtonFocused = false;
        }

        // Reserves room for all sections plus 512 bytes for the frame, to avoid repeated copying
        // while joining. A longer project path only makes the buffer grow.
        qsizetype size = 512;
        for (const QByteArray &s : m_sections)
            size += s.size();
        m_workText.reserve(size);
        // The UTF-8 byte order mark must be the very first bytes, with the XML declaration
        // directly after it.
        m_workText.append("\xEF\xBB\xBF");
        m_workText.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
        m_workText.append("<controlDescriptor xmlns=\"urn:teravin-lan:controlDescriptor-1-0\">\r\n");
        m_workText.append("<!-- TERAVIN Setup ");
        m_workText.append(GetFactory().AppVersion().toString().toLatin1());
        m_workText.append(" Filename: ");
        QByteArray fileName = EncodeXmlText(m_data.ProjectPath);
        // Path and extension are joined before commentSafe runs, so a "--" that arises only where
        // the two meet is broken up as well.
        fileName.append(EncodeXmlText(m_data.ProjectExtension));
        m_workText.append(commentSafe(fileName));
        m_workText.append(" -->\r\n");
        for (Section s : DocumentOrder)
            m_workText.append(m_sections[std::size_t(s)]);
        m_workText.append("</controlDescriptor>\r\n");
        // The only assignment to DescriptorXmlText in a full run. An error in a writer skips it,
        // and the former document remains.
        m_data.DescriptorXmlText = m_workText;
        return true;
    } catch (const QovError &e) {
        m_generateButtonFocused = false;
        GetLogger().ShowAndLogError(1, e);
        return false;
    }
}

}  // namespace qov::descriptor
