/*
 * Renders the project's keys, clocks, thermostats and areas into one XML byte array.
 * DocumentBuilder::build() first sorts the store's area tree and collects the combination ids,
 * since both key walks run over that list. Each global block is then rendered into its own buffer
 * together with a count or flag, and these decide which blocks are written and whether there is a
 * global section at all. The finished section goes to BuildWebAppAreas and is also written into
 * the home view ahead of the areas. Building order and document order differ: the scenes are
 * rendered last but stand first.
 */
#include "webapp/webappdescriptor.h"

#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/version.h"
#include "platform/clock.h"
#include "webapp/buttonstyles.h"
#include "webapp/controls.h"
#include "webapp/webappareas.h"
#include "webapp/xmlblocks.h"

#include <array>

namespace qov::webapp {

namespace {

using Step = WebAppProgress::Step;

// Ids the Web-App knows the clock buttons and the weather view by.
constexpr std::array<const char *, model::Clocks> kClockIds = {
    "D2B6A00B-5D2C-4645-B955-6A0BE840C908",
    "0965C5B9-0F47-AE4F-8902-1C6C5EF78D86",
    "75BF6F23-0DEC-5D44-89A4-0B56AEA9691A",
    "15D5A0D1-1D2A-B047-B24C-6F842E1601D2",
};
constexpr const char *kWeatherViewId = "AD8819BF-0BB3-B14F-9768-259B0DAE872E";

// The fixed texts of one global navigation block, which block() wraps around the rendered
// controls. Title and subtitle are read as UTF-8 ("Übersicht" needs it), the icon name as Latin-1.
struct Block {
    const char *subtype;
    const char *title;
    const char *subtitle;
    const char *icon;
    const char *openComment;
    const char *closeComment;
    // Controls one extra CR LF after the closing comment; it affects only the spacing of the
    // document.
    bool emptyLineAfter;
};

const Block kScenes{"scenes", "Szenen", "Schnellzugriff", "icon_feedback_00001",
                    "<!-- Globale Szenen ab hier +++++++++++++++++++++++++++++ -->",
                    "<!-- Globale Szenen bis hier +++++++++++++++++++++++++++++ -->", true};
const Block kFunctions{"functions", "Funktionen", "Schnellzugriff", "icon_feedback_10000",
                       "<!-- Globale Tasten ab hier +++++++++++++++++++++++++++++ -->",
                       "<!-- Globale Tasten bis hier +++++++++++++++++++++++++++++ -->", true};
const Block kRoomRegulations{"roomregulations", "Raumregulierung", "Übersicht", "icon_feedback_03000",
                             "<!-- Thermostaten ab hier +++++++++++++++++++++++++++++ -->",
                             "<!-- Thermostaten bis hier +++++++++++++++++++++++++++++ -->", false};
const Block kTimers{"timers", "Schaltuhren", "Manuelle Auswahl", "icon_feedback_10002",
                    "<!-- Schaltuhrauswahltasten  ab hier +++++++++++++++++++++++++++++ -->",
                    "<!-- Schaltuhrauswahltasten bis hier +++++++++++++++++++++++++++++ -->", true};

// The texts that depend on a clock's sequencer mode. The messages become QStrings through
// fromUtf8, so they may hold umlauts; the suffix is appended to already encoded bytes and must
// therefore need no XML escaping itself.
struct ClockMode {
    const char *suffix;
    const char *onMessage;   // the only one for modes 1 and 2 ("all")
    const char *offMessage;  // nullptr: one confirmation for every operation
};

// Indexed by mode minus 1, so the order of the rows carries meaning: mode 3 takes row 2, " - nur
// manuell", with separate questions for on and off. Mode 0 has no row because timerControls()
// skips such clocks.
const std::array<ClockMode, 4> kClockModes = {{
    {" - dauernd ein", " ist nicht manuell bedienbar!", nullptr},
    {" - nur nach Datum", " ist nicht manuell bedienbar!", nullptr},
    {" - nur manuell", " wirklich einschalten?", " wirklich ausschalten?"},
    {" - nach Datum und manuell",
     " wirklich einschalten (nur möglich, wenn Datum im Sequenzer heute oder in der Vergangenheit liegt)?",
     " wirklich ausschalten (nur möglich, wenn Datum im Sequenzer heute oder in der Vergangenheit liegt)?"},
}};

// Builds one document. It holds references to the project and the store, so both must outlive it,
// and the collected combinations tie the key walks to an earlier collectCombinations().
class DocumentBuilder {
public:
    DocumentBuilder(const ProjectData &data, CDataStore &store, WebAppProgress *progress)
        : m_data(data), m_store(store), m_controls(data, store), m_progress(progress)
    {
    }

    QByteArray build();

private:
    // The progress receiver is optional. begin() and tick() test the pointer, so the rest of the
    // class can report without a check of its own.
    void begin(Step step)
    {
        if (m_progress)
            m_progress->begin(step);
    }
    void tick()
    {
        if (m_progress)
            m_progress->tick();
    }

    void collectCombinations();
    QByteArray block(const Block &b, const QByteArray &controls) const;
    QByteArray timerControls(int &written);
    QByteArray keyControls(bool scenes, int &written);
    QByteArray thermostatControls(bool &anyAddress);
    QByteArray keyButton(int id, int address, int slot, int k, bool scene) const;

    const ProjectData &m_data;
    CDataStore &m_store;
    // One instance serves both thermostatControls() and BuildWebAppAreas, which receives it from
    // build().
    ControlBuilder m_controls;
    WebAppProgress *m_progress;
    // The combination of every combination area of the sorted tree, in tree
    // order; -1 for an area without one.
    std::vector<int> m_combinations;
};

// Writes the frame from level 3 inwards: comment, navigation control, subview, section. The icon
// comes unindented from its builder and is shifted here, while the controls must arrive already
// indented.
QByteArray DocumentBuilder::block(const Block &b, const QByteArray &controls) const
{
    QByteArray out;
    appendLine(out, 3, b.openComment);
    QByteArray open("<control type=\"navigation\"");
    appendAttr(open, "subtype", b.subtype);
    open.append('>');
    appendLine(out, 3, open);
    appendTextLine(out, 4, "title", QString::fromUtf8(b.title));
    appendTextLine(out, 4, "subtitle", QString::fromUtf8(b.subtitle));
    out.append(indentBlock(BuildIconElement(QString::fromLatin1(b.icon), QStringLiteral("4"), false), 4));
    appendLine(out, 4, "<subview>");
    appendLine(out, 5, "<section>");
    appendTextLine(out, 6, "title", QStringLiteral("Global"));
    // Appended as they are: the callers wrote their controls at level 6, one step inside the
    // section opened at level 5.
    out.append(controls);
    appendLine(out, 5, "</section>");
    appendLine(out, 4, "</subview>");
    appendLine(out, 3, "</control>");
    appendLine(out, 3, b.closeComment);
    if (b.emptyLineAfter)
        out.append("\r\n");
    return out;
}

void DocumentBuilder::collectCombinations()
{
    m_combinations.clear();
    const AreaPtr root = m_store.RootArea();
    if (!root)
        return;
    // Sorting must come before the tree is flattened, because the order of the resulting list
    // becomes the order of the buttons in the scenes and functions blocks. It sorts the store's
    // own children, not a copy.
    root->Children().OrderBySortOrder(true);
    const CAreaList combinationAreas = root->Children().GetAllNestedAreas(2);
    for (const AreaPtr &area : combinationAreas) {
        const CombinationPtr combination = m_store.Combinations().GetCombinationByArea(area.get());
        // The id is later multiplied into an index of the slot arrays, so one outside 0 to
        // Combinations - 1 is replaced by -1. The area keeps its entry that way, and keyControls()
        // still reports a tick for it.
        m_combinations.push_back(combination && combination->Id() >= 0 && combination->Id() < model::Combinations
                                     ? combination->Id()
                                     : -1);
    }
}

// Writes one toggle button per clock whose mode is not 0 and returns the number through written,
// from which build() decides whether the timers block appears.
QByteArray DocumentBuilder::timerControls(int &written)
{
    QByteArray out;
    written = 0;
    for (int a = 0; a < model::Clocks; ++a) {
        const int mode = m_data.array_SequencerMode[a];
        if (mode == 0)
            continue;
        // The first two clocks are labelled as weekly, the others as daily, numbered from 1
        // throughout: a = 1 gives "Wochenschaltuhr S2", a = 2 gives "Tagesschaltuhr S3".
        const QString label = (a < 2 ? QStringLiteral("Wochenschaltuhr S") : QStringLiteral("Tagesschaltuhr S")) +
                              QString::number(a + 1);
        // A mode outside 1 to 4 yields nullptr instead of reading past the table. The button is
        // still written, with an empty confirmation list and no suffix in its subtitle.
        const ClockMode *clockMode = mode >= 1 && mode <= 4 ? &kClockModes[std::size_t(mode - 1)] : nullptr;
        QByteArray open("<control type=\"button\"");
        appendAttr(open, "id", kClockIds[std::size_t(a)]);
        open.append('>');
        appendLine(out, 6, open);
        appendTextLine(out, 7, "title", m_data.array_ClockName[a]);
        appendLine(out, 7, "<confirmationList>");
        if (clockMode) {
            const QString ok = QStringLiteral("OK");
            const QString cancel = QStringLiteral("Abbrechen");
            // Label and message join into one question: clock a = 2 in mode 3 asks "Tagesschaltuhr
            // S3 wirklich einschalten?".
            const ConfirmationSet on{ok, cancel, label + QString::fromUtf8(clockMode->onMessage)};
            if (clockMode->offMessage) {
                const ConfirmationSet off{ok, cancel, label + QString::fromUtf8(clockMode->offMessage)};
                out.append(indentBlock(BuildConfirmations(QStringLiteral("3"), on, off), 8));
            } else {
                // These modes have one message, so the same set fills both the on and the off
                // parameter.
                out.append(indentBlock(BuildConfirmations(QStringLiteral("0"), on, on), 8));
            }
        }
        appendLine(out, 7, "</confirmationList>");
        // The suffix is fixed ASCII and written as it stands.
        QByteArray subtitle = xml(label);
        if (clockMode)
            subtitle.append(clockMode->suffix);
        appendRawTextLine(out, 7, "subtitle", subtitle);
        out.append(indentBlock(BuildIconElement(QStringLiteral("icon_feedback_10002"), QStringLiteral("0;4"), false), 7));
        appendLine(out, 7, "<assignmentList>");
        QByteArray assignment("<assignment moduleClass=\"masterTimeSwitchModule\"");
        // The index stays zero-based here, unlike the number in the label: the clock shown as S1
        // has moduleIndex 0.
        appendNumberAttr(assignment, "moduleIndex", a);
        assignment.append(" perform=\"toggle\" direction=\"rx;tx\" />");
        appendLine(out, 7, assignment);
        appendLine(out, 7, "</assignmentList>");
        appendLine(out, 6, "</control>");
        ++written;
        tick();
    }
    return out;
}

// Renders one key at level 6. The caller has already checked that id lies within the element array
// and that the key has a text, so nothing is tested again here. Slot and k locate the key's text,
// address and k its assignment.
QByteArray DocumentBuilder::keyButton(int id, int address, int slot, int k, bool scene) const
{
    const WebAppElement &e = m_data.array_WebAppElement[id];
    QByteArray out;
    QByteArray open("<control type=\"button\"");
    appendTextAttr(open, "id", e.ElementGuid);
    open.append('>');
    appendLine(out, 6, open);
    // OwnText chooses the source of the title: "0" takes the key's text from the project, "1" the
    // element's own text. With another value no title line is written.
    if (e.OwnText == QLatin1String("0"))
        appendTextLine(out, 7, "title", m_data.array_TasterText[slot * model::KeysPerSlot + k]);
    else if (e.OwnText == QLatin1String("1"))
        appendTextLine(out, 7, "title", e.ElementText);
    // A scene ends here with the fixed scene icon and a single input assignment. The subtitle, the
    // confirmations and the state-dependent parts below belong to the function keys.
    if (scene) {
        out.append(indentBlock(BuildIconElement(QString::fromLatin1(kScenes.icon), QStringLiteral("4"), false), 7));
        appendLine(out, 7, "<assignmentList>");
        appendLine(out, 8, InputAssignment(address, k));
        appendLine(out, 7, "</assignmentList>");
        appendLine(out, 6, "</control>");
        return out;
    }
    appendTextLine(out, 7, "subtitle", QStringLiteral("Globale Taste"));
    out.append(indentBlock(BuildGlobalButtonIcon(m_data, id), 7));
    out.append(indentBlock(KeyConfirmationList(e), 7));
    out.append(indentBlock(KeyAssignmentList(m_data, e, address, k), 7));
    appendLine(out, 6, "</control>");
    return out;
}

// The key walk of the scenes and the functions block: combinations in tree
// order, slots and keys ascending.
QByteArray DocumentBuilder::keyControls(bool scenes, int &written)
{
    QByteArray out;
    written = 0;
    const QLatin1String zero("0");
    const QLatin1String one("1");
    const QLatin1String two("2");
    for (int c : m_combinations) {
        // Reported before the check, so that areas without a combination count as well and both
        // walks give the same number of ticks.
        tick();
        if (c < 0)
            continue;
        for (int s = 0; s < model::SlotsPerCombination; ++s) {
            // Slots are numbered through all combinations: combination c owns SlotsPerCombination
            // consecutive slots starting at c * SlotsPerCombination.
            const int slot = c * model::SlotsPerCombination + s;
            const QString &addressText = m_data.array_TasterAdresse[slot];
            if (addressText.isEmpty())
                continue;
            const std::optional<std::int32_t> address = tryInt32(addressText);
            if (!address)
                continue;
            // A slot covers up to two addresses. An unreadable count becomes 0 and the key loop
            // does not run; a count of "5" is cut to 2, which keeps k below 2 * KeysPerAddress.
            const int count = std::clamp(numberOr(m_data.array_AnzahlAdresse[slot], 0), 0, 2);
            for (int k = 0; k < model::KeysPerAddress * count; ++k) {
                if (m_data.array_TasterText[slot * model::KeysPerSlot + k].isEmpty())
                    continue;
                // Calculated in 64 bits, since a large address text would overflow an int when
                // multiplied. For a slot with two addresses, k runs on into the next one: k =
                // KeysPerAddress gives the first id of address + 1.
                const long long id = (long long)(*address) * model::KeysPerAddress + k;
                // The address may be any 32-bit number, negative ones included, so this test has
                // to stand before the array access below.
                if (id < 0 || id >= model::InputIds)
                    continue;
                const WebAppElement &e = m_data.array_WebAppElement[id];
                // An empty or unreadable Visibility counts as 0 and hides the key. KeyScope is
                // compared as text, so "01" would not pass for "1".
                if (numberOr(e.Visibility, 0) == 0 || (e.KeyScope != one && e.KeyScope != two))
                    continue;
                // Scenes need exactly "1", functions exactly "0". A key therefore appears in at
                // most one of the two blocks, and in neither when the field holds something else.
                if (e.ShowAsScene != (scenes ? one : zero))
                    continue;
                out.append(keyButton(int(id), *address, slot, k, scenes));
                ++written;
            }
        }
    }
    return out;
}

QByteArray DocumentBuilder::thermostatControls(bool &anyAddress)
{
    QByteArray out;
    anyAddress = false;
    for (int t = 0; t < model::Thermostats; ++t) {
        if (m_data.array_ThermoAddress[t].isEmpty())
            continue;
        // Set before the visibility test: a thermostat with an address is enough for build() to
        // write the block, even when no control ends up inside it.
        anyAddress = true;
        if (numberOr(m_data.array_ThermoShowWebApp[t], 0) != 1)
            continue;
        const QByteArray control = m_controls.BuildRoomClimateControl(t);
        // An empty result adds neither bytes nor a tick, so the ticks match the controls written.
        if (control.isEmpty())
            continue;
        out.append(indentBlock(control, 6));
        tick();
    }
    return out;
}

QByteArray DocumentBuilder::build()
{
    begin(Step::Prepare);
    collectCombinations();

    begin(Step::ClockButtons);
    int clockButtons = 0;
    const QByteArray timers = timerControls(clockButtons);
    begin(Step::GlobalKeys);
    int globalKeys = 0;
    const QByteArray functions = keyControls(false, globalKeys);
    begin(Step::Thermostats);
    bool anyThermostat = false;
    const QByteArray thermostats = thermostatControls(anyThermostat);
    begin(Step::Scenes);
    int sceneButtons = 0;
    const QByteArray scenes = keyControls(true, sceneButtons);

    QByteArray global;
    // Without content the buffer stays empty, and an empty section is neither written nor handed
    // to BuildWebAppAreas.
    if (sceneButtons > 0 || globalKeys > 0 || anyThermostat || clockButtons > 0) {
        appendLine(global, 2, "<section type=\"global\">");
        appendTextLine(global, 3, "title", QStringLiteral("Global"));
        if (sceneButtons > 0)
            global.append(block(kScenes, scenes));
        if (globalKeys > 0)
            global.append(block(kFunctions, functions));
        if (anyThermostat)
            global.append(block(kRoomRegulations, thermostats));
        if (clockButtons > 0)
            global.append(block(kTimers, timers));
        appendLine(global, 2, "</section>");
    }

    begin(Step::AreasAndCameras);
    const QByteArray areas = BuildWebAppAreas(m_data, m_store, m_controls, global);

    QByteArray out;
    out.reserve(global.size() * 2 + areas.size() + 1024);
    // The UTF-8 byte order mark, which has to be the very first bytes, ahead of the XML
    // declaration.
    out.append("\xEF\xBB\xBF");
    appendLine(out, 0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    QByteArray root("<webappDescriptor xmlns=\"urn:teravin-lan:webappDescriptor-1-0\"");
    appendTextAttr(root, "setupVersion", GetFactory().AppVersion().toString());
    appendTextAttr(root, "configurationId", m_store.ConfigurationId());
    // The version is the time of the build, so two builds of an unchanged project differ in this
    // attribute.
    appendTextAttr(root, "version",
                   platform::clock().now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    root.append('>');
    appendLine(out, 0, root);
    appendLine(out, 1, "<view type=\"home\">");
    appendTextLine(out, 2, "title", m_data.WebAppTitle);
    out.append(global);
    out.append(areas);
    appendLine(out, 1, "</view>");
    // Station type 2 leaves the weather view out; every other value writes it after the home view.
    if (m_data.WeatherStationType != 2) {
        QByteArray weather("<view type=\"weather\"");
        appendAttr(weather, "id", kWeatherViewId);
        weather.append(" />");
        appendLine(out, 1, weather);
    }
    // Appended directly rather than through appendLine, so the document ends without a final CR
    // LF.
    out.append("</webappDescriptor>");
    return out;
}

}  // namespace

QByteArray BuildWebAppDescriptor(const ProjectData &data, CDataStore &store, WebAppProgress *progress)
{
    DocumentBuilder builder(data, store, progress);
    return builder.build();
}

void GenerateWebAppDescriptor(ProjectData &data, WebAppProgress *progress)
{
    // The old text stays in place until the build has returned, as the new document is assembled
    // in a buffer of its own.
    data.DescriptorXmlText = BuildWebAppDescriptor(data, GetFactory().DataStore(), progress);
}

}  // namespace qov::webapp
