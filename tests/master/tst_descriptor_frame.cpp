// The descriptor driver: the document frame, the settings section, the
// progress it shows, single-section runs, and what happens when a run is
// started twice or fails.

#include "core/factory.h"
#include "projectfile/projectcommands.h"
#include "core/projectreset.h"
#include "core/textroutines.h"
#include "core/version.h"
#include "master/descriptor/generator.h"
#include "platform/ansi.h"
#include "projectfile/projectfile.h"
#include "support/projectbuilder.h"
#include "support/scriptedprompts.h"

#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::descriptor;

namespace {
// Runs DescriptorGenerator on a project in memory and checks the document left in
// DescriptorXmlText, together with the progress, the module counter and the prompts used. The
// small builders at the top put together the expected bytes, with CRLF line ends and an
// indentation of 2 spaces at level 0, 4 at level 1 and so on. init() gives each test a reset
// project, and some tests swap in their own prompt service to act or listen during a run. The last
// test sends a project through its file and compares the documents from before and after.
QByteArray L(int level, const QByteArray &text) { return QByteArray(2 * (level + 1), ' ') + text + "\r\n"; }

// The rule lines come in three widths: Rule46 goes with the blind section, Rule47 with the
// template section and Rule44 with the others built here. The comparison is by bytes, so the wrong
// rule fails a test.
const QByteArray Rule44 = "<!-- ++++++++++++++++++++++++++++++++++++++++++++ -->\r\n";
const QByteArray Rule46 = "<!-- ++++++++++++++++++++++++++++++++++++++++++++++ -->\r\n";
const QByteArray Rule47 = "<!-- +++++++++++++++++++++++++++++++++++++++++++++++ -->\r\n";
QByteArray banner(const QByteArray &rule, const char *title) { return rule + title + "\r\n" + rule; }

QByteArray settingsSection(const char *word)
{
    return banner(Rule44, "<!-- settings +++++++++++++++++++++++++++++++++++ -->") + L(0, "<settings>") +
           L(1, QByteArray("<timeSynchronization source=\"") + word + "\" />") + L(0, "</settings>");
}

// A section without modules still has its banner and a list that is opened and closed. The weather
// section is different, as resetProjectDocument() checks.
QByteArray emptySection(const QByteArray &rule, const char *title, const char *moduleClass)
{
    return banner(rule, title) + L(1, QByteArray("<moduleList class=\"") + moduleClass + "\">") +
           L(1, "</moduleList>");
}

// The Out section of a reset project: modules 41 to 44 carry the 32 flags
// of the weather functions on outputs 328 to 359.
QByteArray resetOutSection()
{
    QByteArray text = banner(Rule44, "<!-- masterOutModule ++++++++++++++++++++++++++++ -->") +
                      L(1, "<moduleList class=\"masterOutModule\">");
    for (int m = 41; m <= 44; ++m) {
        text += L(2, "<module class=\"masterOutModule\" index=\"" + QByteArray::number(m) +
                         "\" urn=\"urn:teravin-lan:qovnet:40000:X\">");
        text += L(3, "<moduleName>Standort: </moduleName>");
        text += L(3, "<moduleDescription>Baugruppe: Relais 8</moduleDescription>");
        text += L(3, "<blind holdTime=\"120000\" stepTimeOpen=\"110\" stepTimeClose=\"110\" stepTimePause=\"300\" "
                     "stepCount=\"6\" />");
        for (int c = 0; c < 8; ++c) {
            text += L(3, "<channel index=\"" + QByteArray::number(c) +
                             "\" channelClass=\"masterOutModule\" preset=\"off\">");
            // The flag number is the output number less 328: module 41, channel 0 gives 41 * 8 + 0
            // - 328 = 0, and module 44, channel 7 gives 359 - 328 = 31.
            text += L(4, "<channelName>Flag Wetterfunktion " + QByteArray::number(m * 8 + c - 328) + "</channelName>");
            text += L(3, "</channel>");
        }
        text += L(2, "</module>");
    }
    return text + L(1, "</moduleList>");
}

// Gives an empty text if the document parses, else the error and its line. atEnd() also turns true
// at an error, so the loop ends for broken XML too.
QString parseError(const QByteArray &document)
{
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber())
                             : QString();
}

// A prompt service that tries to start a second generation from inside the
// progress report of the first, the way a button click would arrive while
// the window repaints.
class ReenteringPrompts final : public platform::Prompts {
public:
    explicit ReenteringPrompts(DescriptorGenerator &generator) : m_generator(generator) {}
    platform::MsgAnswer message(const platform::MessageRequest &) override
    {
        ++unexpectedMessages;
        return platform::MsgAnswer::Ok;
    }
    void beep() override {}
    QString openFileName(const platform::FileRequest &) override { return {}; }
    QString saveFileName(const platform::FileRequest &) override { return {}; }
    void progress(const QString &, int value, int) override
    {
        // The outer run has to report 30 at some point; if it did not, attempts would stay 0 and
        // the test would notice. attempts is raised before the nested calls, so progress from a
        // nested run could not start yet another.
        if (value == 30 && attempts == 0) {
            ++attempts;
            nestedFull = m_generator.generateControlDescriptor();
            nestedSection = m_generator.generateSection(Section::Out);
        }
    }
    void progressDone() override {}

    int attempts = 0;
    int unexpectedMessages = 0;
    // Both results start as true, the value that must not come back, so a nested call that was
    // never made cannot pass for a refusal.
    bool nestedFull = true;
    bool nestedSection = true;

private:
    DescriptorGenerator &m_generator;
};

// A prompt service that notes progress reports and boxes among the pointer
// changes, a run of reports as one.
class ObservingPrompts final : public platform::Prompts {
public:
    // The list belongs to the test, whose pointer hook writes to it as well, so events from both
    // sources stand in one order.
    explicit ObservingPrompts(QList<QByteArray> &events) : m_events(events) {}
    platform::MsgAnswer message(const platform::MessageRequest &) override
    {
        m_events.append("message");
        return platform::MsgAnswer::Ok;
    }
    void beep() override {}
    QString openFileName(const platform::FileRequest &) override { return {}; }
    QString saveFileName(const platform::FileRequest &) override { return {}; }
    void progress(const QString &, int, int) override
    {
        // How many reports a run sends does not matter here, so neighbours are joined. A box or a
        // pointer change in between starts a new entry.
        if (m_events.isEmpty() || m_events.last() != "progress")
            m_events.append("progress");
    }
    void progressDone() override {}

private:
    QList<QByteArray> &m_events;
};
}  // namespace

class TstDescriptorFrame : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resetProjectDocument();
    void settingsSource_data();
    void settingsSource();
    void versionCommentIsEscaped();
    void hostileNamesStayWellFormed();
    void progressOfAFullRun();
    void singleSectionRuns();
    void secondStartRefused();
    void failureLeavesTheLastTextAlone();
    void hourglassWhileGenerating();
    void sameDocumentAfterSaveAndOpen();

private:
    // Made anew by init(). The generators in the tests work on *m_data and are locals, so they are
    // gone before cleanup() frees it.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

void TstDescriptorFrame::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    // Path and extension are printed in the version comment, so they get known values after the
    // reset.
    m_data->ProjectPath = QStringLiteral("Namenlos");
    m_data->ProjectExtension = QStringLiteral(".qovnet");
}

void TstDescriptorFrame::cleanup()
{
    m_data.reset();
    m_prompts.reset();
}

void TstDescriptorFrame::resetProjectDocument()
{
    DescriptorGenerator generator(*m_data);
    // A start value that must not survive: the 4 expected below shows that a full run sets the
    // counter back before it counts modules 41 to 44.
    m_data->DescriptorModuleCounter = 99;
    QVERIFY(generator.generateControlDescriptor());
    const QByteArray &doc = m_data->DescriptorXmlText;

    const QByteArray head = QByteArray("\xEF\xBB\xBF") +
                            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                            "<controlDescriptor xmlns=\"urn:teravin-lan:controlDescriptor-1-0\">\r\n"
                            "<!-- TERAVIN Setup " +
                            GetFactory().AppVersion().toString().toLatin1() + " Filename: Namenlos.qovnet -->\r\n" +
                            settingsSection("off");
    QVERIFY2(doc.startsWith(head), doc.left(head.size() + 40).constData());

    const QByteArray out = resetOutSection();
    const QByteArray timer =
        emptySection(Rule44, "<!-- masterTimerModule ++++++++++++++++++++++++++ -->", "masterTimerModule");
    const QByteArray upnp =
        emptySection(Rule44, "<!-- masterUpnpModule +++++++++++++++++++++++++++ -->", "masterUpnpModule");
    // Matched with endsWith(), so this also fixes that the blind section directly follows the
    // template section and that nothing comes after the closing tag.
    const QByteArray tail =
        emptySection(Rule47, "<!-- masterTemplateModule ++++++++++++++++++++++++++ -->", "masterTemplateModule") +
        emptySection(Rule46, "<!-- masterBlindModule ++++++++++++++++++++++++++++ -->", "masterBlindModule") +
        "</controlDescriptor>\r\n";
    QVERIFY(doc.contains(out));
    QVERIFY(doc.contains(timer));
    QVERIFY(doc.contains(upnp));
    QVERIFY(doc.endsWith(tail));
    // contains() says nothing about order, so the positions are compared as well.
    QVERIFY(doc.indexOf(out) < doc.indexOf(timer));
    QVERIFY(doc.indexOf(timer) < doc.indexOf(upnp));
    // No weather station: no weather section, not even its banner.
    QVERIFY(!doc.contains("masterWeatherModule"));

    QCOMPARE(int(m_data->DescriptorModuleCounter), 4);
    QCOMPARE(generator.sectionText(Section::Out), out);
    QCOMPARE(parseError(doc), QString());
}

void TstDescriptorFrame::settingsSource_data()
{
    // In mode 1 the station type decides: 0 and 3 give gps, 1 gives can, 2 gives off. Mode 2 gives
    // ntp even with station type 2, and the unknown mode 5 falls back to off.
    QTest::addColumn<int>("sync");
    QTest::addColumn<int>("station");
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("none") << 0 << 0 << QByteArray("off");
    QTest::newRow("station at the Master") << 1 << 0 << QByteArray("gps");
    QTest::newRow("second station type") << 1 << 3 << QByteArray("gps");
    QTest::newRow("station at a bus coupler") << 1 << 1 << QByteArray("can");
    QTest::newRow("weather sync without station") << 1 << 2 << QByteArray("off");
    QTest::newRow("time server") << 2 << 2 << QByteArray("ntp");
    QTest::newRow("unknown mode") << 5 << 0 << QByteArray("off");
}

void TstDescriptorFrame::settingsSource()
{
    QFETCH(int, sync);
    QFETCH(int, station);
    QFETCH(QByteArray, word);
    m_data->ClockSyncMode = std::int16_t(sync);
    m_data->WeatherStationType = std::int16_t(station);
    DescriptorGenerator generator(*m_data);
    // A single-section run leaves just that section in DescriptorXmlText, so the whole text can be
    // compared.
    QVERIFY(generator.generateSection(Section::Settings));
    QCOMPARE(m_data->DescriptorXmlText, settingsSection(word));
}

// XML forbids two hyphens in a row inside a comment, so such a file name would break the document.
// A space goes between neighbouring hyphens: two become \"- -\" and three become \"- - -\".
void TstDescriptorFrame::versionCommentIsEscaped()
{
    m_data->ProjectPath = QStringLiteral("C:/Projekte/Müller & Söhne--Alt---Neu");
    DescriptorGenerator generator(*m_data);
    QVERIFY(generator.generateControlDescriptor());
    const QByteArray expected = " Filename: C:/Projekte/M\xC3\xBCller &amp; S\xC3\xB6hne- -Alt- - -Neu.qovnet -->\r\n";
    QVERIFY2(m_data->DescriptorXmlText.contains(expected), m_data->DescriptorXmlText.left(300).constData());
    QCOMPARE(parseError(m_data->DescriptorXmlText), QString());
    // A hyphen with no hyphen beside it stays as it is, also at the end of the text.
    QCOMPARE(commentSafe("a--b----c-"), QByteArray("a- -b- - - -c-"));
}

void TstDescriptorFrame::hostileNamesStayWellFormed()
{
    ProjectData &d = *m_data;
    const QString hostile = QStringLiteral("<Ä&ö\"ü'> -- é°");
    d.ProjectPath = hostile;
    d.array_SwitchModuleLocation[0] = hostile;
    d.array_SwitchOutputName[0] = hostile;
    // Module 1 has outputs 8 to 15, so the output name and motor fields that go with it use index
    // 8.
    d.array_SwitchModuleTechnology[1] = QStringLiteral("05Antrieb <&> Mk2");
    d.array_SwitchOutputName[8] = hostile;
    d.array_Mot_Typ[8] = QStringLiteral("03Markise \"<&>\"");
    d.array_Mot_nWippen[8] = QStringLiteral("6\"<");
    d.array_Mot_virtSoftUnten[8] = QStringLiteral("1");
    d.array_Mot_tSoftEndAb[8] = QStringLiteral("1&2");
    d.array_TimerText[0] = hostile;
    d.array_TemplateText[0] = hostile;
    d.array_TemplateLongPressTime[0] = QStringLiteral("3\"");
    d.array_UpnpName[0] = hostile;
    d.array_UpnpUuid[0] = QStringLiteral("uuid:\"<&>'");
    d.array_UpnpVolumeStep[0] = QStringLiteral("5'\"");
    DescriptorGenerator generator(d);
    QVERIFY(generator.generateControlDescriptor());
    const QByteArray &doc = d.DescriptorXmlText;
    QCOMPARE(parseError(doc), QString());
    // In element text the double hyphen may stay; in the version comment, checked next, the same
    // name must have it parted. The degree sign goes out as a numeric reference, é as UTF-8.
    QVERIFY(doc.contains("<channelName>&lt;\xC3\x84&amp;\xC3\xB6&quot;\xC3\xBC&apos;&gt; -- \xC3\xA9&#176;"
                         "</channelName>"));
    QVERIFY(doc.contains(" Filename: &lt;\xC3\x84&amp;\xC3\xB6&quot;\xC3\xBC&apos;&gt; - - \xC3\xA9&#176;.qovnet -->"));
    QVERIFY(doc.contains("<assignedDevice uuid=\"uuid:&quot;&lt;&amp;&gt;&apos;\" />"));
    QVERIFY(doc.contains("lowerLimit=\"1&amp;2\" "));
    // The text of the whole document is valid UTF-8.
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode() returns an object that does its work when it is turned into a QString. With auto as
    // the type, hasError() would be asked before anything was decoded.
    const QString decoded = decoder.decode(doc);
    QVERIFY(!decoder.hasError());
    Q_UNUSED(decoded);
}

void TstDescriptorFrame::progressOfAFullRun()
{
    DescriptorGenerator generator(*m_data);
    QVERIFY(generator.generateControlDescriptor());
    // Taken as a copy, because the later runs in this test write the progress text again and are
    // compared with this one.
    const QString text = generator.progress().text();
    QVERIFY2(text.startsWith(QStringLiteral("Daten generieren --->\r\nSettings generieren --->\r\n")), qPrintable(text));
    // One x for each of the Out modules 41 to 44. A reset project has no timers or UPnP modules,
    // so no mark follows their labels.
    QVERIFY(text.contains(QStringLiteral("\r\nSwitch generieren xxxx\r\n")));
    QVERIFY(text.contains(QStringLiteral("\r\nTimer generieren \r\n")));
    QVERIFY(text.contains(QStringLiteral("\r\nUPnP generieren \r\n")));
    QVERIFY(text.endsWith(QStringLiteral(
        "\r\nFunktionsmodule generieren \r\nMotorbaugruppen Mk2 generieren \r\nHeader generieren ---> ok\r\n")));
    // Run by the send road the bar stays at 91.
    QCOMPARE(generator.progress().value(), 91);
    QCOMPARE(m_prompts->lastProgressValue(), 91);
    QCOMPARE(m_prompts->lastProgressMaximum(), 100);
    QVERIFY(m_prompts->progressLabels().contains(QStringLiteral("Switch generieren xxxx")));

    // From the button it ends at 100, once.
    generator.setGenerateButtonFocused();
    // The focus mark is used up by one run: this run ends at 100, and the next, without a new
    // mark, at 91 again.
    QVERIFY(generator.generateControlDescriptor());
    QCOMPARE(m_prompts->lastProgressValue(), 100);
    QVERIFY(generator.generateControlDescriptor());
    QCOMPARE(m_prompts->lastProgressValue(), 91);
    // Each full run starts the text and the count afresh.
    QCOMPARE(generator.progress().text(), text);
    QCOMPARE(int(m_data->DescriptorModuleCounter), 4);
}

void TstDescriptorFrame::singleSectionRuns()
{
    DescriptorGenerator generator(*m_data);
    // Unlike a full run, a single run adds to what is there: the counter goes from 10 to 14 and
    // then 18, and the progress text ends with eight marks after two runs.
    m_data->DescriptorModuleCounter = 10;
    QVERIFY(generator.generateSection(Section::Out));
    QCOMPARE(m_data->DescriptorXmlText, resetOutSection());
    QCOMPARE(generator.sectionText(Section::Out), resetOutSection());
    QCOMPARE(int(m_data->DescriptorModuleCounter), 14);
    QVERIFY(generator.generateSection(Section::Out));
    QCOMPARE(int(m_data->DescriptorModuleCounter), 18);
    QVERIFY(generator.progress().text().endsWith(QStringLiteral("xxxxxxxx")));

    QVERIFY(generator.generateSection(Section::Blind));
    const QByteArray blind =
        emptySection(Rule46, "<!-- masterBlindModule ++++++++++++++++++++++++++++ -->", "masterBlindModule");
    QCOMPARE(m_data->DescriptorXmlText, blind);

    // "XML-Speicher löschen" keeps the last text and the sections it never empties.
    generator.clearDescriptorSections();
    // Out is emptied but Blind is kept, so after a clearing sectionText() can still return a
    // section from an earlier run.
    QCOMPARE(generator.sectionText(Section::Out), QByteArray());
    QCOMPARE(generator.sectionText(Section::Blind), blind);
    QCOMPARE(m_data->DescriptorXmlText, blind);
}

void TstDescriptorFrame::secondStartRefused()
{
    DescriptorGenerator generator(*m_data);
    ReenteringPrompts reentering(generator);
    platform::setPrompts(&reentering);
    const bool outer = generator.generateControlDescriptor();
    // Put back before the first check. A failing QVERIFY leaves the function at once, and the
    // prompt service in use would then be a destroyed local.
    platform::setPrompts(m_prompts.get());
    QVERIFY(outer);
    QCOMPARE(reentering.attempts, 1);
    QVERIFY(!reentering.nestedFull);
    QVERIFY(!reentering.nestedSection);
    QCOMPARE(reentering.unexpectedMessages, 0);
    // The refused calls neither reset the counter nor added to it.
    QCOMPARE(int(m_data->DescriptorModuleCounter), 4);
    // The running state is asked of the class, not of one generator. The section run after this
    // shows that a new start is accepted again.
    QVERIFY(!DescriptorGenerator::isRunning());
    QVERIFY(generator.generateSection(Section::Timer));
}

// A failed run must not replace DescriptorXmlText, so what stands there is still the result of the
// last run that succeeded.
void TstDescriptorFrame::failureLeavesTheLastTextAlone()
{
    ProjectData &d = *m_data;
    d.DescriptorXmlText = "old";
    // Output 16 is the first of module 2 (2 * 8 + 0). It gets a name and a total time that is no
    // number, which makes the blind section fail.
    d.array_SwitchModuleTechnology[2] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    d.array_SwitchOutputName[16] = QStringLiteral("Motor");
    d.array_Mot_tGesamt[16] = QStringLiteral("kaputt");
    DescriptorGenerator generator(d);
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    generator.setGenerateButtonFocused();
    QVERIFY(!generator.generateControlDescriptor());
    QCOMPARE(d.DescriptorXmlText, QByteArray("old"));
    // Counted before the second failure, which needs a queued answer of its own.
    QCOMPARE(m_prompts->shown().size(), 1);
    QVERIFY(!DescriptorGenerator::isRunning());
    // The same failure in a single run.
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    QVERIFY(!generator.generateSection(Section::Blind));
    QCOMPARE(d.DescriptorXmlText, QByteArray("old"));
    // The bad motor time does not stop the Out section, and two failures have not left the
    // generator blocked.
    QVERIFY(generator.generateSection(Section::Out));
}

void TstDescriptorFrame::hourglassWhileGenerating()
{
    // The pointer is busy from before the first progress report to the end
    // of every run, a failed one too.
    QList<QByteArray> events;
    // The hook writes to a local list, so it must be removed before the list is destroyed.
    BusyPointer::setHook([&](bool busy) { events.append(busy ? "busy" : "default"); });
    ObservingPrompts prompts(events);
    platform::setPrompts(&prompts);
    DescriptorGenerator generator(*m_data);
    const bool full = generator.generateControlDescriptor();
    const bool single = generator.generateSection(Section::Out);
    // Spoiled after the two good runs, because a full run over this data would fail too.
    m_data->array_SwitchModuleTechnology[2] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    m_data->array_SwitchOutputName[16] = QStringLiteral("Motor");
    m_data->array_Mot_tGesamt[16] = QStringLiteral("kaputt");
    const bool failed = generator.generateSection(Section::Blind);
    // Prompts and hook are both put back ahead of the checks, which may return early.
    platform::setPrompts(m_prompts.get());
    BusyPointer::setHook({});
    QVERIFY(full);
    QVERIFY(single);
    QVERIFY(!failed);
    const QList<QByteArray> run{"busy", "progress", "default"};
    // The box appears while the pointer is still busy; the pointer changes back after it.
    const QList<QByteArray> failedRun{"busy", "progress", "message", "default"};
    QCOMPARE(events, run + run + failedRun);
}

void TstDescriptorFrame::sameDocumentAfterSaveAndOpen()
{
    test::TempSettings settings;
    QTemporaryDir dir;
    ProjectData &d = *m_data;
    // The loop below rewrites the times that are not empty. For i = 12 it gives 00h12m05s.2, from
    // 12 % 60, 12 % 7 and 12 % 10.
    test::buildProject(d, test::ProjectShape::small(), 7);
    // The timer editor stores its times as "00h01m30s.5".
    for (int i = 0; i < model::TimerTimes; ++i)
        if (!d.array_TimerTimes[i].isEmpty())
            d.array_TimerTimes[i] = QStringLiteral("00h%1m%2s.%3").arg(i % 60, 2, 10, QLatin1Char('0'))
                                        .arg(i % 7, 2, 10, QLatin1Char('0'))
                                        .arg(i % 10);
    // The ampersand makes the version comment, which carries this path, depend on escaping.
    d.ProjectPath = dir.filePath(QStringLiteral("Haus & Hof"));
    d.ProjectExtension = QStringLiteral(".qovnet");
    DescriptorGenerator before(d);
    QVERIFY(before.generateControlDescriptor());
    const QByteArray written = d.DescriptorXmlText;
    QCOMPARE(parseError(written), QString());
    QVERIFY(written.contains(" Filename: " + EncodeXmlText(d.ProjectPath) + ".qovnet -->\r\n"));

    // This call builds the file content in d.ProjectFileText, which the next line writes to disk,
    // so the order matters.
    QVERIFY(generate_SetupFile_2(d));
    QVERIFY(writeProjectFile(d.ProjectPath + d.ProjectExtension, d.ProjectFileText).ok);

    // What the open dispatcher does before the reader.
    auto opened = std::make_unique<ProjectData>();
    ResetProjectData(*opened);
    // The path is part of the document, so a different one here would make the two version
    // comments differ.
    opened->ProjectPath = d.ProjectPath;
    opened->ProjectExtension = d.ProjectExtension;
    QString fileText;
    QVERIFY(platform::readAnsiFile(d.ProjectPath + d.ProjectExtension, fileText).ok);
    const QStringList header = platform::splitCrLfLines(fileText.left(400));
    opened->FileVersionText = header.value(1);
    opened->EtbMarker = header.value(2);
    opened->FileVersionNumber = header.value(3);
    opened->WindSpeedFactor = 1.0f;
    opened->ShowLoadProgress = 1;
    QCOMPARE(open_14_00(*opened), OpenOutcome::Loaded);

    DescriptorGenerator after(*opened);
    QVERIFY(after.generateControlDescriptor());
    // The relay current reduction of bus-coupler outputs lives only in
    // memory, so it is the one thing that may differ.
    QByteArray expected = written;
    // Turns on into off in the expected text, while entries that were off already match as they
    // are. A difference anywhere else still fails the comparison.
    expected.replace("relayDriveEco=\"on\"", "relayDriveEco=\"off\"");
    QCOMPARE(opened->DescriptorXmlText, expected);
    QCOMPARE(opened->DescriptorModuleCounter, d.DescriptorModuleCounter);
}

QTEST_GUILESS_MAIN(TstDescriptorFrame)
#include "tst_descriptor_frame.moc"
