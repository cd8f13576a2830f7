// The complete descriptor of an installation that reaches every section,
// byte for byte against the golden document, built in code and read back
// from its project file.

#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "master/descriptor/generator.h"
#include "master/transfercountdown.h"
#include "platform/ansi.h"
#include "projectfile/projectfile.h"
#include "support/commalocale.h"
#include "support/descriptorfixture.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace qov;
using namespace qov::descriptor;

namespace {
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where a document that does not match is left for a look.
QString keepForReview(const QByteArray &bytes, const QString &name)
{
    const QString path = QDir::temp().filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}
}  // namespace

class TstDescriptorComplete : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builtInstallationMatchesTheGoldenDocument();
    void projectFileGivesTheSameDocument_data();
    void projectFileGivesTheSameDocument();
    void documentIsWellFormed();
    void everySectionIsPresent();
    void moduleCountGivesTheRestartCountdown();
    void credentialsStayOutOfTheProgress();
    void secondRunGivesTheSameBytes();

private:
    QByteArray generate()
    {
        DescriptorGenerator generator(*m_data);
        if (!generator.generateControlDescriptor())
            return {};
        return m_data->DescriptorXmlText;
    }
    void compareWithGolden(const QByteArray &document, const QString &reviewName)
    {
        const QByteArray golden = readBytes(test::descriptorGoldenFile());
        if (golden.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the golden document is missing; the generated one is kept in %1")
                                 .arg(keepForReview(document, reviewName))));
        if (document != golden) {
            const QString kept = keepForReview(document, reviewName);
            qsizetype at = 0;
            while (at < document.size() && at < golden.size() && document[at] == golden[at])
                ++at;
            const qsizetype lineNo = golden.left(at).count('\n') + 1;
            QFAIL(qPrintable(QStringLiteral("differs from the golden document from line %1 on; the generated "
                                            "document is kept in %2")
                                 .arg(lineNo)
                                 .arg(kept)));
        }
    }

    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::TempSettings> m_settings;
    std::unique_ptr<test::FixedRandom> m_random;
};

void TstDescriptorComplete::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_settings = std::make_unique<test::TempSettings>();
    m_random = std::make_unique<test::FixedRandom>(7);
    m_data = std::make_unique<ProjectData>();
    test::buildDescriptorFixture(*m_data);
}

void TstDescriptorComplete::cleanup()
{
    // The fixture holds nothing damaged: no box is shown.
    QVERIFY(m_prompts->shown().isEmpty());
    m_data.reset();
    m_random.reset();
    m_settings.reset();
    m_prompts.reset();
}

void TstDescriptorComplete::builtInstallationMatchesTheGoldenDocument()
{
    const QByteArray document = generate();
    QVERIFY(document.startsWith("\xEF\xBB\xBF<?xml"));
    // The version comment names the program's version; a new version
    // changes this line of the golden document and nothing else.
    QVERIFY(document.contains("<!-- TERAVIN Setup " + GetFactory().AppVersion().toString().toLatin1() +
                              " Filename: Musterhaus S\xC3\xBC" "d &amp; Co.qovnet -->\r\n"));
    compareWithGolden(document, QStringLiteral("complete.actual.xml"));
}

void TstDescriptorComplete::projectFileGivesTheSameDocument_data()
{
    QTest::addColumn<bool>("decimalComma");
    QTest::newRow("C locale") << false;
    // Decimals in the file and in the document keep their point whatever
    // the installer's desktop uses.
    QTest::newRow("decimal comma locale") << true;
}

void TstDescriptorComplete::projectFileGivesTheSameDocument()
{
    QFETCH(bool, decimalComma);
    std::unique_ptr<test::CommaDecimalLocale> comma;
    if (decimalComma) {
        comma = std::make_unique<test::CommaDecimalLocale>();
        if (!comma->active())
            QSKIP("no locale with a decimal comma can be set up on this machine");
    }
    // What the open dispatcher does before the reader.
    ResetProjectData(*m_data);
    const QString file = test::descriptorFixtureFile();
    const QByteArray bytes = readBytes(file);
    const QStringList header = platform::splitCrLfLines(platform::fromAnsi(bytes.left(400)));
    m_data->ProjectPath = file.left(file.lastIndexOf(QLatin1Char('.')));
    m_data->ProjectExtension = QStringLiteral(".qovnet");
    m_data->FileVersionText = header.value(1);
    m_data->EtbMarker = header.value(2);
    m_data->FileVersionNumber = header.value(3);
    m_data->WindSpeedFactor = 1.0f;
    m_data->ShowLoadProgress = 0;
    const OpenOutcome outcome = open_14_00(*m_data);
    m_data->ProjectPath = test::descriptorFixtureProjectPath();
    const QByteArray document = outcome == OpenOutcome::Loaded ? generate() : QByteArray();
    if (document != readBytes(test::descriptorGoldenFile())) {
        // Keep a fresh file of the installation for a look.
        ProjectData fresh;
        test::buildDescriptorFixture(fresh);
        if (generate_SetupFile_2(fresh))
            writeProjectFile(QDir::temp().filePath(QStringLiteral("complete.actual.qovnet")), fresh.ProjectFileText);
    }
    QCOMPARE(outcome, OpenOutcome::Loaded);
    compareWithGolden(document, QStringLiteral("complete.fromfile.xml"));
}

void TstDescriptorComplete::documentIsWellFormed()
{
    const QByteArray document = generate();
    QXmlStreamReader reader(document);
    int modules = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("module"))
            ++modules;
    }
    QVERIFY2(!reader.hasError(),
             qPrintable(reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber())));
    QVERIFY(modules > 20);
}

void TstDescriptorComplete::everySectionIsPresent()
{
    const QByteArray document = generate();
    const char *lists[] = {"masterInModule",     "masterOutModule",         "masterDimModule",
                           "masterTimerModule",  "masterTimeSwitchModule",  "masterWeatherModule",
                           "masterLogicModule",  "masterUpnpModule",        "masterRoomClimateModule",
                           "masterZephyrModule", "masterCgiModule",         "masterTemplateModule",
                           "masterBlindModule"};
    qsizetype last = 0;
    for (const char *list : lists) {
        const qsizetype at = document.indexOf("<moduleList class=\"" + QByteArray(list) + "\">");
        QVERIFY2(at > last, list);
        last = at;
        QVERIFY2(document.indexOf("<module class=\"" + QByteArray(list) + "\"", at) > at, list);
    }
    // The weather functions and the logic modules: two lists of Master
    // logic modules, 0 to 31 and 32 to 63.
    QCOMPARE(document.count("<moduleList class=\"masterLogicModule\">"), 2);
    QVERIFY(document.contains("<settings>"));
}

void TstDescriptorComplete::moduleCountGivesTheRestartCountdown()
{
    generate();
    // In: 11 addresses examined (4 to 11, 20 to 22; the scan of the first
    // combination ends at the weather station), Out 6 (modules 0 and 2 and
    // the four modules of the weather functions' flag outputs every project
    // has), Dim 1, UPnP 1, RoomClimate 2, Zephyr 2, Blind 2. Timers, clocks,
    // weather, logic, cameras and function modules do not count.
    QCOMPARE(m_data->DescriptorModuleCounter, std::int16_t(11 + 6 + 1 + 1 + 2 + 2 + 2));
    QCOMPARE(master::restartCountdownSeconds(m_data->DescriptorModuleCounter), 5);
}

void TstDescriptorComplete::credentialsStayOutOfTheProgress()
{
    const QByteArray document = generate();
    QVERIFY(document.contains("username=\"t\xC3\xBCr&quot;\xC3\xB6" "ffner\" password=\"p&amp;ss&lt;w&gt;rd\""));
    for (const QString &label : m_prompts->progressLabels()) {
        QVERIFY(!label.contains(QStringLiteral("ffner")));
        QVERIFY(!label.contains(QStringLiteral("p&ss")));
    }
}

void TstDescriptorComplete::secondRunGivesTheSameBytes()
{
    const QByteArray first = generate();
    QCOMPARE(generate(), first);
}

QTEST_GUILESS_MAIN(TstDescriptorComplete)
#include "tst_descriptor_complete.moc"
