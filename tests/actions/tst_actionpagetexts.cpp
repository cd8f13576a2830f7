// The help boxes, list entries and labels of the timer, function-module,
// audio, clock-selection and decentral pages.

#include "actions/pagetexts.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::actions;

// Checks the text functions of the action pages, which turn a code, a type or a stored flag into
// the words shown. Most tests compare against tables whose rows sit on both sides of a limit, such
// as the last code and the one after it. Only the template and audio tests read the project data;
// the others work from their arguments alone.
class TestActionPageTexts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void timerHelp_data();
    void timerHelp();
    void templateHelp_data();
    void templateHelp();
    void audioEntries();
    void audioDisplay_data();
    void audioDisplay();
    void clockLabels_data();
    void clockLabels();
    void locks_data();
    void locks();
    void motorInfo();
    void rowLabels_data();
    void rowLabels();

private:
    std::unique_ptr<ProjectData> m_data;
};

void TestActionPageTexts::init()
{
    m_data = std::make_unique<ProjectData>();
    // Only the constant tables are filled, without ResetProjectData, so a test that needs device
    // values sets them itself.
    FillConstantTables(*m_data);
}

void TestActionPageTexts::timerHelp_data()
{
    QTest::addColumn<int>("code");
    // Counts the lines that end in a line break; 0 stands for the bare text without one.
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("first");
    QTest::newRow("none") << 0 << 0 << "Keine Funktion";
    QTest::newRow("restart") << 1 << 2 << "«Start mit Restart»";
    QTest::newRow("reset") << 2 << 3 << "«Stop mit Reset»";
    QTest::newRow("oekoswitch") << 3 << 3 << "«Start <-> Reset (Ökoswitch)»";
    QTest::newRow("alternating") << 6 << 3 << "«Start <-> Stop abwechselnd»";
    // Codes outside 0 to 6 are treated like code 0 and must not read past the table.
    QTest::newRow("above list") << 7 << 0 << "Keine Funktion";
    QTest::newRow("negative") << -1 << 0 << "Keine Funktion";
}

void TestActionPageTexts::timerHelp()
{
    QFETCH(int, code);
    QFETCH(int, lines);
    QFETCH(QString, first);
    const QString text = timerHelpText(code);
    if (lines == 0) {
        QCOMPARE(text, first);  // no line break after it
        return;
    }
    QVERIFY(text.endsWith(QLatin1String("\r\n")));
    const QStringList split = text.split(QStringLiteral("\r\n"));
    // The text ends in a line break, so splitting leaves an empty last part: two lines give three
    // parts.
    QCOMPARE(split.size(), lines + 1);
    QCOMPARE(split.first(), first);
}

void TestActionPageTexts::templateHelp_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("expected");
    const QString typeLine3 = QStringLiteral(
        "Funktionsmodul-Typ 03: Trigger = abwechselnd F0/F4, Prio F0, Clear = F4, Langdruck nicht verwendet\r\n");
    const QString typeLine0 = QStringLiteral("Funktionsmodul-Typ 00: Trigger = F0, Clear = F4, Langdruck nicht verwendet\r\n");
    // The help has two parts, the control and then the module type. A code outside the list gives
    // this control text, the same as code 0.
    const QString none = QStringLiteral("Keine Steuerung ausgewählt\r\n\r\n");
    QTest::newRow("none, type 0") << 0 << "0" << none + typeLine0;
    QTest::newRow("clear, type 3") << 2 << "3"
                                   << QStringLiteral("«Clear» (Beenden)\r\n - Löst Funktion F4 aus und beendet den "
                                                     "Ablauf des Funktionsmoduls\r\n\r\n") +
                                          typeLine3;
    QTest::newRow("code above list") << 3 << "3" << none + typeLine3;
    QTest::newRow("last type") << 0 << "16"
                               << none + QStringLiteral("Funktionsmodul-Typ 16: Trigger = Selektiert F0...F3, Clear "
                                                        "= F4, Langdruck = F4\r\n");
    // Type 16 is the last one. For a type outside the list, or one that is not a number, the
    // second part is left out and the first stays.
    QTest::newRow("type 17") << 0 << "17" << none;
    QTest::newRow("type negative") << 0 << "-1" << none;
    QTest::newRow("type no number") << 0 << "x" << none;
    QTest::newRow("type empty") << 0 << "" << none;
    // Eleven digits do not fit into an int, so this type counts as unreadable.
    QTest::newRow("type huge") << 0 << "99999999999" << none;
}

void TestActionPageTexts::templateHelp()
{
    QFETCH(int, code);
    QFETCH(QString, type);
    QFETCH(QString, expected);
    QCOMPARE(templateHelpText(code, type, *m_data), expected);
}

void TestActionPageTexts::audioEntries()
{
    const int slot = 7;
    m_data->array_UpnpHasPlay[slot] = QStringLiteral("true");
    m_data->array_UpnpHasStop[slot] = QStringLiteral("true");
    m_data->array_UpnpHasVolume[slot] = QStringLiteral("true");
    // Only the exact word "true" counts, so Pause stays in double brackets, the sign for a command
    // the device does not have.
    m_data->array_UpnpHasPause[slot] = QStringLiteral("True");  // case counts
    const QStringList texts = audioFunctionTexts(*m_data, slot);
    QCOMPARE(texts.size(), AudioCodes);
    QCOMPARE(texts[0], QStringLiteral("-"));
    QCOMPARE(texts[1], QStringLiteral("[[Pause]]"));
    QCOMPARE(texts[2], QStringLiteral("Play"));
    QCOMPARE(texts[4], QStringLiteral("Stop"));
    QCOMPARE(texts[10], QStringLiteral("Lautstärke"));
    // Favourite n has code 14 + n, so 2 is at 16 and 9 at 23.
    QCOMPARE(texts[16], QStringLiteral("[[Favorit 2]]"));
    QCOMPARE(texts[23], QStringLiteral("[[Favorit 9]]"));
    // Counting the entries without brackets also covers the codes not compared one by one above.
    int plain = 0;
    for (const QString &t : texts)
        plain += t.startsWith(QLatin1String("[[")) ? 0 : 1;
    QCOMPARE(plain, 4);  // "-" and the three commands the device has

    // Both mute commands hang on one flag; another slot is untouched.
    m_data->array_UpnpHasMute[slot] = QStringLiteral("true");
    const QStringList muted = audioFunctionTexts(*m_data, slot);
    QCOMPARE(muted[7], QStringLiteral("Mute ein"));
    QCOMPARE(muted[8], QStringLiteral("Mute aus"));
    // Slot 8 has no flags set, so its Play must still be bracketed.
    QCOMPARE(audioFunctionTexts(*m_data, 8)[2], QStringLiteral("[[Play]]"));
}

void TestActionPageTexts::audioDisplay_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("volume");
    QTest::addColumn<bool>("play");
    QTest::newRow("none") << 0 << false << false;
    QTest::newRow("play") << 2 << false << false;
    // Code 10 needs a volume value, while the step in code 11 does not.
    QTest::newRow("volume") << 10 << true << false;
    QTest::newRow("volume up") << 11 << false << false;
    QTest::newRow("favourite next") << 14 << false << false;
    // Favourites, codes 15 to 23, show both controls; the rows for 14 and 24 check the limits on
    // either side.
    QTest::newRow("favourite 1") << 15 << true << true;
    QTest::newRow("favourite 9") << 23 << true << true;
    QTest::newRow("above list") << 24 << false << false;
}

void TestActionPageTexts::audioDisplay()
{
    QFETCH(int, code);
    QFETCH(bool, volume);
    QFETCH(bool, play);
    QCOMPARE(audioShowsVolume(code), volume);
    QCOMPARE(audioShowsPlay(code), play);
}

void TestActionPageTexts::clockLabels_data()
{
    QTest::addColumn<int>("clock");
    QTest::addColumn<QString>("expected");
    // The clock index starts at 0 and the label at 1. Indexes 0 and 1 are weekly clocks, 2 and 3
    // daily ones.
    QTest::newRow("S1") << 0 << "S1: Wochenschaltuhr «Büro»";
    QTest::newRow("S2") << 1 << "S2: Wochenschaltuhr «Büro»";
    QTest::newRow("S3") << 2 << "S3: Tagesschaltuhr «Büro»";
    QTest::newRow("S4") << 3 << "S4: Tagesschaltuhr «Büro»";
}

void TestActionPageTexts::clockLabels()
{
    QFETCH(int, clock);
    QFETCH(QString, expected);
    QCOMPARE(clockSelectionLabel(clock, QStringLiteral("Büro")), expected);
    QCOMPARE(msaTexts(), QStringList({"-", "Aus", "Ein", "Um"}));
}

void TestActionPageTexts::locks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("linked");
    // The first digit enables the lock and the rest is the contact, so "112" is enabled with
    // contact 12. A contact alone, as in "05", does not link the lock.
    QTest::newRow("neither") << "00" << false;
    QTest::newRow("contact only") << "05" << false;
    QTest::newRow("enabled") << "10" << true;
    QTest::newRow("enabled, contact 12") << "112" << true;
    QTest::newRow("empty") << "" << false;
    // Starts with 1 but is not a number as a whole, so it does not count as linked.
    QTest::newRow("no number") << "1a" << false;
    QTest::newRow("negative") << "-1" << false;
}

void TestActionPageTexts::locks()
{
    QFETCH(QString, text);
    QFETCH(bool, linked);
    QCOMPARE(lockLinked(text), linked);
}

void TestActionPageTexts::motorInfo()
{
    // The two leading digits of the stored drive type are cut off. The three flags are, in order,
    // the cleaning lock, the weather lock and the lock-out protection.
    QCOMPARE(GetMotorInfoText(QStringLiteral("02Rolladen"), false, false, false), QStringLiteral("Rolladen"));
    QCOMPARE(GetMotorInfoText(QStringLiteral("02Rolladen"), true, false, true),
             QStringLiteral("Rolladen\r\n- Reinigungssperre ist verknüpft\r\n- Aussperrschutz ist verknüpft"));
    // Each lock adds its own line break in front, so with an empty drive type the text begins with
    // one.
    QCOMPARE(GetMotorInfoText(QString(), false, true, false), QStringLiteral("\r\n- Wettersperre ist verknüpft"));
}

void TestActionPageTexts::rowLabels_data()
{
    QTest::addColumn<int>("technology");
    QTest::addColumn<QString>("row0");
    QTest::addColumn<QString>("row1");
    QTest::newRow("S/S") << 40 << "0" << "1";
    QTest::newRow("M/M") << 41 << "0/1" << "2/3";
    // A motor row takes two contacts and a switch row one. Row 1 of S/M is therefore 2/3, although
    // row 0 uses only contact 0.
    QTest::newRow("S/M") << 42 << "0" << "2/3";
    // Without a known technology the rows are labelled like those of S/S.
    QTest::newRow("none") << -1 << "0" << "1";
}

void TestActionPageTexts::rowLabels()
{
    QFETCH(int, technology);
    QFETCH(QString, row0);
    QFETCH(QString, row1);
    QCOMPARE(decentralRowLabel(technology, 0), row0);
    QCOMPARE(decentralRowLabel(technology, 1), row1);
}

QTEST_GUILESS_MAIN(TestActionPageTexts)
#include "tst_actionpagetexts.moc"
