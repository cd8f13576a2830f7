// The Web-App's button styles and icon elements: the 116 looks, the icon
// rows of the names, the four style lines and the icon of a key's button.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "webapp/buttonstyles.h"

#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace qov;

// Checks the way from an icon name to a row of the style table, the cells of that table and the
// icon elements built from them. A name gives a row; row, mode and state give one look; four looks
// make one element, first for a bare name and then for a key's settings. Expected elements are
// written out as bytes, so attribute order, blanks and CR LF count. One project record serves the
// whole run, and keyIcon writes the fields it needs again for each data row.
class TstWebAppButtonStyles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void iconIndex_data();
    void iconIndex();
    void styleCells_data();
    void styleCells();
    void onlyLampsShareTheirActiveColour();
    void iconElementOfStoreStop();
    void invertedIconSwapsTheLooks();
    void keyIcon_data();
    void keyIcon();
    void hostileIconNameStaysWellFormed();

private:
    std::unique_ptr<ProjectData> m_data;
};

void TstWebAppButtonStyles::initTestCase()
{
    // Filled once for the run and not per test; keyIcon is the one test here that changes it.
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
}

// Qt Test runs this before iconIndex and calls that slot once per row. Plain literals may fill a
// QString column, because Qt Test turns them into a QString from UTF-8.
void TstWebAppButtonStyles::iconIndex_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("standing lamp") << "icon_feedback_20004" << 3;
    QTest::newRow("wall lamp") << "icon_feedback_20003" << 4;
    QTest::newRow("store stop") << "icon_feedback_02001" << 6;
    QTest::newRow("on-off") << "icon_feedback_10000" << 12;
    QTest::newRow("state 2") << "icon_feedback_11003" << 25;
    QTest::newRow("clock selection") << "icon_feedback_10002" << 26;
    QTest::newRow("room regulation") << "icon_feedback_03000" << 27;
    QTest::newRow("scene") << "icon_feedback_00001" << 28;
    // Row 0 is a lamp as well as the fallback, so an empty, unknown or differently cased name ends
    // in the lamp's looks and not in an error.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("unknown") << "icon_feedback_99999" << 0;
    QTest::newRow("other case") << "ICON_FEEDBACK_00001" << 0;
}

void TstWebAppButtonStyles::iconIndex()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(GetIconIndex(name), index);
}

// Mode 0 is light and 1 is dark; state 0 is active and 1 is inactive. The file name carries the
// text colour without its hash sign: "0102w-7d7d7d.svg" goes with "#7d7d7d". A change of a colour
// therefore touches both columns.
void TstWebAppButtonStyles::styleCells_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::newRow("lamp light active") << 0 << 0 << 0 << "0101w-ffb500.svg" << "An" << "#ffb500";
    QTest::newRow("lamp dark active") << 0 << 1 << 0 << "0101w-ffb500.svg" << "An" << "#ffb500";
    QTest::newRow("lamp light inactive") << 0 << 0 << 1 << "0102w-7d7d7d.svg" << "Aus" << "#7d7d7d";
    QTest::newRow("lamp dark inactive") << 0 << 1 << 1 << "0102w-ffffff.svg" << "Aus" << "#ffffff";
    QTest::newRow("wall lamp dark active") << 4 << 1 << 0 << "0117w-ffb500.svg" << "An" << "#ffb500";
    QTest::newRow("store up light active") << 5 << 0 << 0 << "0201w-0a4297.svg" << "Auf" << "#0a4297";
    QTest::newRow("store up dark active") << 5 << 1 << 0 << "0201w-0a84fe.svg" << "Auf" << "#0a84fe";
    QTest::newRow("right inactive") << 11 << 0 << 1 << "0216w-7d7d7d.svg" << "Rechts" << "#7d7d7d";
    QTest::newRow("on-off inactive") << 12 << 1 << 1 << "0701w-ffffff.svg" << "Aus" << "#ffffff";
    QTest::newRow("state 2 inactive") << 25 << 0 << 1 << "0714w-7d7d7d.svg" << "Aus" << "#7d7d7d";
    QTest::newRow("clock four digits") << 26 << 0 << 0 << "1001w-0a4297.svg" << "An" << "#0a4297";
    QTest::newRow("scene inactive") << 28 << 1 << 1 << "0805w-ffffff.svg" << "Szene" << "#ffffff";
}

void TstWebAppButtonStyles::styleCells()
{
    QFETCH(int, icon);
    QFETCH(int, mode);
    QFETCH(int, state);
    const CButtonStyle &style = GetButtonStyleManager().ButtonStyle(icon, mode, state);
    // QTEST reads the expected value from the column itself, so these three columns need no
    // QFETCH. The types must match, here QString on both sides.
    QTEST(style.IconFilename(), "file");
    QTEST(style.Text(), "text");
    QTEST(style.TextColor(), "colour");
}

// Rows 0 to 4 use one active colour in both modes, the others have one per mode. Row 4 gives
// "#ffb500" twice, while row 5 gives "#0a4297" for light and "#0a84fe" for dark.
void TstWebAppButtonStyles::onlyLampsShareTheirActiveColour()
{
    const CButtonStyleManager &styles = GetButtonStyleManager();
    for (int icon = 0; icon < CButtonStyleManager::IconCount; ++icon) {
        const bool same = styles.ButtonStyle(icon, 0, 0).TextColor() == styles.ButtonStyle(icon, 1, 0).TextColor();
        // A failing comparison leaves the slot at once, so the first wrong row ends the loop.
        QCOMPARE(same, icon <= 4);
    }
}

// Fixes the order of the four styles: light before dark, and active before inactive within each.
// The source is the name with "_#.png" added.
void TstWebAppButtonStyles::iconElementOfStoreStop()
{
    const QByteArray expected =
        "<icon source=\"icon_feedback_02001_#.png\" states=\"0;4\" >\r\n"
        "  <style mode=\"light\" state=\"active\" filename=\"0207w-0a4297.svg\" text=\"Stop\" textcolor=\"#0a4297\" />\r\n"
        "  <style mode=\"light\" state=\"inactive\" filename=\"0207w-7d7d7d.svg\" text=\"Stop\" textcolor=\"#7d7d7d\" />\r\n"
        "  <style mode=\"dark\" state=\"active\" filename=\"0207w-0a84fe.svg\" text=\"Stop\" textcolor=\"#0a84fe\" />\r\n"
        "  <style mode=\"dark\" state=\"inactive\" filename=\"0207w-ffffff.svg\" text=\"Stop\" textcolor=\"#ffffff\" />\r\n"
        "</icon>\r\n";
    QCOMPARE(BuildIconElement(QStringLiteral("icon_feedback_02001"), QStringLiteral("0;4"), false), expected);
}

// Inverting exchanges the looks, not the labels: the style marked active now shows "Aus". The
// states pair is written as it is passed, so a caller has to hand over "4;0" together with the
// flag.
void TstWebAppButtonStyles::invertedIconSwapsTheLooks()
{
    const QByteArray expected =
        "<icon source=\"icon_feedback_20000_#.png\" states=\"4;0\" >\r\n"
        "  <style mode=\"light\" state=\"active\" filename=\"0102w-7d7d7d.svg\" text=\"Aus\" textcolor=\"#7d7d7d\" />\r\n"
        "  <style mode=\"light\" state=\"inactive\" filename=\"0101w-ffb500.svg\" text=\"An\" textcolor=\"#ffb500\" />\r\n"
        "  <style mode=\"dark\" state=\"active\" filename=\"0102w-ffffff.svg\" text=\"Aus\" textcolor=\"#ffffff\" />\r\n"
        "  <style mode=\"dark\" state=\"inactive\" filename=\"0101w-ffb500.svg\" text=\"An\" textcolor=\"#ffb500\" />\r\n"
        "</icon>\r\n";
    QCOMPARE(BuildIconElement(QStringLiteral("icon_feedback_20000"), QStringLiteral("4;0"), true), expected);
}

// An empty firstLine stands for no element at all. The scene row shows that a scene gets its own
// icon with the single state 4 even with ShowIcon at "0", and that the key's IconName is then not
// used.
void TstWebAppButtonStyles::keyIcon_data()
{
    QTest::addColumn<QString>("showIcon");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QString>("invert");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<QByteArray>("lightActiveFile");
    QTest::newRow("no icon") << "0" << "0" << "0" << QByteArray() << QByteArray();
    QTest::newRow("icon") << "1" << "0" << "0" << QByteArray("<icon source=\"icon_feedback_02001_#.png\" states=\"0;4\" >")
                          << QByteArray("0207w-0a4297.svg");
    QTest::newRow("inverted") << "1" << "0" << "1"
                              << QByteArray("<icon source=\"icon_feedback_02001_#.png\" states=\"4;0\" >")
                              << QByteArray("0207w-7d7d7d.svg");
    QTest::newRow("scene without icon") << "0" << "1" << "0"
                                        << QByteArray("<icon source=\"icon_feedback_00001_#.png\" states=\"4\" >")
                                        << QByteArray("0805w-0a4297.svg");
}

void TstWebAppButtonStyles::keyIcon()
{
    QFETCH(QString, showIcon);
    QFETCH(QString, scene);
    QFETCH(QString, invert);
    QFETCH(QByteArray, firstLine);
    QFETCH(QByteArray, lightActiveFile);
    // A reference into the project record, so the fields set here are the ones the builder reads
    // for key 77.
    WebAppElement &e = m_data->array_WebAppElement[77];
    e.ShowIcon = showIcon;
    e.ShowAsScene = scene;
    e.Invert = invert;
    e.IconName = QStringLiteral("icon_feedback_02001");
    const QByteArray icon = BuildGlobalButtonIcon(*m_data, 77);
    if (firstLine.isEmpty()) {
        QCOMPARE(icon, QByteArray());
        // Without this return the line checks below would index into an empty result.
        return;
    }
    // Splitting at LF leaves the CR at the end of each line, hence the added '\r' in the next
    // comparison.
    const QList<QByteArray> lines = icon.split('\n');
    QCOMPARE(lines.at(0), firstLine + '\r');
    QVERIFY2(lines.at(1).contains("mode=\"light\" state=\"active\" filename=\"" + lightActiveFile + '"'), lines.at(1));
}

// Puts quotes, angle brackets and an ampersand into the name and reads the element back with an
// XML parser. The text must come back unchanged as the value of one attribute.
void TstWebAppButtonStyles::hostileIconNameStaysWellFormed()
{
    const QString hostile = QStringLiteral("x\" onload=\"1\"><script>&</script><x a='");
    const QByteArray icon = BuildIconElement(hostile, QStringLiteral("0;4"), false);
    QXmlStreamReader reader(icon);
    int icons = 0;
    QString source;
    // atEnd is also true after a parse error, so leaving the loop proves nothing until hasError is
    // checked.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("icon")) {
            ++icons;
            source = reader.attributes().value(QLatin1String("source")).toString();
        }
        QVERIFY(reader.name() != QLatin1String("script"));
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(icons, 1);
    // The parser resolves the escapes, so the value is compared with the raw name and not with its
    // escaped form.
    QCOMPARE(source, hostile + QStringLiteral("_#.png"));
}

QTEST_GUILESS_MAIN(TstWebAppButtonStyles)
#include "tst_webapp_buttonstyles.moc"
