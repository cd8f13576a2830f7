// Every catalogue row shown on the key panel: name, address count, option
// letters, key texts, LED rows, key buttons, the LED search entry and what
// the showing writes into the slot.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "fakekeypanelhost.h"
#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/catalogue/devicekeyword.h"
#include "inputs/catalogue/hitareas.h"
#include "inputs/keypanel/keypanelengine.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;

namespace {

// The anchors by name, as the installer's panel places them.
QPoint anchor(const QString &name)
{
    static const int tops[8] = {840, 1200, 1800, 2160, 2760, 3120, 3720, 4080};
    const int row = name.mid(1).toInt() - 1;
    // Only a leading L selects the left column; any other first letter lands on the right at 9960.
    return QPoint(name.startsWith(QLatin1Char('L')) ? 360 : 9960, tops[row]);
}

// "2@L5 3@1000,200" -> {2: (360, 2760), 3: (1000, 200)}
QMap<int, QPoint> places(const QString &plan)
{
    // A map makes the comparison independent of the order in a plan, so signalRows may list its
    // rows from top to bottom instead of by index. An index given twice keeps the last position.
    QMap<int, QPoint> result;
    // Skipping empty parts turns an empty plan into an empty map, which then demands that nothing
    // is visible.
    for (const QString &item : plan.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int at = int(item.indexOf(QLatin1Char('@')));
        const QString where = item.mid(at + 1);
        const int comma = int(where.indexOf(QLatin1Char(',')));
        // A comma marks explicit coordinates, its absence an anchor name. For "3@1000,200" the
        // index is the 3 before the @ and the point comes from both sides of the comma.
        result.insert(item.left(at).toInt(),
                      comma < 0 ? anchor(where) : QPoint(where.left(comma).toInt(), where.mid(comma + 1).toInt()));
    }
    return result;
}

// Key button captions joined by "|", as "index=caption".
QString numbered(int first, int last, int offset)
{
    // Both bounds are inclusive and the offset applies to the caption only: numbered(0, 3, 1)
    // gives "0=1|1=2|2=3|3=4".
    QStringList items;
    for (int k = first; k <= last; ++k)
        items << QStringLiteral("%1=%2").arg(k).arg(k + offset);
    return items.join(QLatin1Char('|'));
}

// Expected captions of the 24 buttons of type 79. Each address covers four ids, so the text
// depends on the address: with 20 the ids run from 80 to 103 and the captions from "GR 50" to "GR
// 67".
QString groupCaptions(int address)
{
    QStringList items;
    for (int k = 0; k < 24; ++k) {
        const int id = address * 4 + k;
        // The high part is printed in decimal and only the low digit in hex, so the caption stays
        // at two digits while the id is below 160.
        items << QStringLiteral("%1=GR %2%3").arg(k).arg(id / 16).arg(QStringLiteral("0123456789ABCDEF")[id % 16]);
    }
    return items.join(QLatin1Char('|'));
}

// Used both as the stored address of the second showing and for the expected captions of type 79;
// the two have to agree.
constexpr int Address = 20;

}  // namespace

// Qt Test runs initTestCase once and then feeds each test from the slot of the same name with
// _data. All rows share one ProjectData, so values written by one row are still there in the next.
// everyRow works on entry 53 and keywords on entry 112, which keeps them out of each other's way.
class tst_DeviceCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_pd = std::make_unique<ProjectData>();
        ResetProjectData(*m_pd);
        // everyRow computes its array index as 3 * 16 + slot, so this number and that 3 must
        // change together.
        m_pd->CurrentCombination = 3;
    }

    void everyRow_data();
    void everyRow();
    void pictureTags_data();
    void pictureTags();
    void keywords_data();
    void keywords();
    void hitAreas_data();
    void hitAreas();

private:
    test::ScriptedPrompts m_prompts;
    // Created in initTestCase and kept for all rows. A test has to set every entry it depends on
    // before it calls the code under test.
    std::unique_ptr<ProjectData> m_pd;
};

// Each row is the expected outcome for one device type. The row tag is the type number, so a
// failure names the type and a single one can be run by its tag.
void tst_DeviceCatalogue::everyRow_data()
{
    // Values are streamed by position, so the order of these columns must match the order of the
    // << chains in both row and button below.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // Kept as text because it is compared with the host's text field and with the stored address
    // count, both of which are strings.
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("leds");
    QTest::addColumn<QString>("buttons");
    // One flag for two menu entries: everyRow expects mnuRucksuchEnabled and mnuTXTsuchEnabled to
    // follow it alike.
    QTest::addColumn<bool>("ledSearch");
    // generation after a showing without address (stored 3), and with one
    QTest::addColumn<int>("generationNew");
    // This and the remaining columns describe the second showing. Only generationNew is compared
    // after the first.
    QTest::addColumn<int>("generationKept");
    QTest::addColumn<int>("radioKind");  // after a showing, stored 9 before

    // The defaults describe a device without a special generation or radio kind: the stored
    // generation 3 drops to 0 while there is no address, stays 3 once there is one, and the stored
    // radio kind 9 is left alone. Names go through UTF-8 because they contain umlauts; the plans
    // are plain ASCII.
    auto row = [](int type, const char *name, const char *count, const char *letters, const char *texts,
                  const char *leds, const QString &buttons, bool search, int genNew = 0, int genKept = 3,
                  int kind = 9) {
        QTest::addRow("%d", type) << type << QString::fromUtf8(name) << QString::fromLatin1(count)
                                  << QString::fromLatin1(letters) << QString::fromLatin1(texts)
                                  << QString::fromLatin1(leds) << buttons << search << genNew << genKept << kind;
    };
    // Shorthand for the wired push buttons, which share everything but name, count and plans:
    // letters "AT", no key buttons, LED search on, and generation 2 instead of 0 when shown
    // without an address.
    auto button = [](int type, const char *name, const char *count, const char *texts, const char *leds) {
        QTest::addRow("%d", type) << type << QString::fromUtf8(name) << QString::fromLatin1(count)
                                  << QStringLiteral("AT") << QString::fromLatin1(texts) << QString::fromLatin1(leds)
                                  << QString() << true << 2 << 3 << 9;
    };
    // The numbers are key indexes, not a running count. A single key is index 2 and a pair is 2
    // and 3; keys 0 and 1 come in only with larger devices. Each LED plan repeats the indexes of
    // its key plan one row lower, so 2@L5 at 2760 pairs with 2@L6 at 3120.
    const char *one = "2@L5";
    const char *oneLed = "2@L6";
    const char *two = "2@L3 3@L7";
    const char *twoLed = "2@L4 3@L8";
    const char *three = "1@L3 2@L5 3@L7";
    const char *threeLed = "1@L4 2@L6 3@L8";
    const char *four = "0@L1 1@L3 2@L5 3@L7";
    const char *fourLed = "0@L2 1@L4 2@L6 3@L8";
    // Two keys in one row, left and right, where the plan named two stacks them in the left
    // column. The indexes are 2 and 3 in both.
    const char *sideBySide = "2@L5 3@R5";
    const char *sideBySideLed = "2@L6 3@R6";
    // From here on indexes run left to right and then down, while the plan named four runs down a
    // single column.
    const char *twoByTwo = "0@L3 1@R3 2@L7 3@R7";
    const char *twoByTwoLed = "0@L4 1@R4 2@L8 3@R8";
    const char *six = "2@L3 3@R3 4@L5 5@R5 6@L7 7@R7";
    const char *sixLed = "2@L4 3@R4 4@L6 5@R6 6@L8 7@R8";
    const char *eight = "0@L1 1@R1 2@L3 3@R3 4@L5 5@R5 6@L7 7@R7";
    const char *eightLed = "0@L2 1@R2 2@L4 3@R4 4@L6 5@R6 6@L8 7@R8";

    button(1, "1-fach-Taster ohne LED", "1", one, "");
    button(2, "1-fach-Taster mit LED", "1", one, oneLed);
    button(3, "1-fach-Taster mit Papier", "1", one, "");
    button(4, "1-fach-Taster mit LED und Papier", "1", one, oneLed);
    button(5, "2-fach-Taster", "1", two, "");
    button(6, "2-fach-Taster mit LED", "1", two, twoLed);
    button(7, "2-fach-Taster mit Papier", "1", two, "");
    button(8, "2-fach-Taster mit LED und Papier", "1", two, twoLed);
    button(9, "3-fach-Taster", "1", three, "");
    button(10, "3-fach-Taster mit LED", "1", three, threeLed);
    button(11, "3-fach-Taster mit Papier", "1", three, "");
    button(12, "3-fach-Taster mit LED und Papier", "1", three, threeLed);
    button(13, "4-fach-Taster", "1", four, "");
    button(14, "4-fach-Taster mit LED", "1", four, fourLed);
    button(15, "4-fach-Taster mit Papier", "1", four, "");
    button(16, "4-fach-Taster mit LED und Papier", "1", four, fourLed);
    button(17, "1-fach-Taster, 2-fach-Bedienung", "1", sideBySide, "");
    button(18, "1-fach-Taster, 2-fach-Bedienung mit LED", "1", sideBySide, sideBySideLed);
    button(19, "1-fach-Taster, 2-fach-Bedienung mit Papier", "1", sideBySide, "");
    button(20, "1-fach-Taster, 2-fach-Bedienung mit LED und Papier", "1", sideBySide, sideBySideLed);
    button(21, "2-fach-Taster, 2-fach-Bedienung", "1", twoByTwo, "");
    button(22, "2-fach-Taster, 2-fach-Bedienung mit LED", "1", twoByTwo, twoByTwoLed);
    button(23, "2-fach-Taster, 2-fach-Bedienung mit Papier", "1", twoByTwo, "");
    button(24, "2-fach-Taster, 2-fach-Bedienung mit LED und Papier", "1", twoByTwo, twoByTwoLed);
    button(25, "6-fach-Taster", "2", six, "");
    button(26, "6-fach-Taster mit LED", "2", six, sixLed);
    button(27, "6-fach-Taster mit Papier", "2", six, "");
    button(28, "6-fach-Taster mit LED und Papier", "2", six, sixLed);
    button(29, "8-fach-Taster", "2", eight, "");
    button(30, "8-fach-Taster mit LED", "2", eight, eightLed);
    button(31, "8-fach-Taster mit Papier", "2", eight, "");
    button(32, "8-fach-Taster mit LED und Papier", "2", eight, eightLed);
    // Blank covers for types 33 to 38, picked by t - 33. They take no address and show no text,
    // LED row or button, and the LED search must be off.
    const char *covers[6] = {"1 x T12", "2 x T12", "3 x T12", "1 x T13", "2 x T13", "3 x T13"};
    for (int t = 33; t <= 38; ++t)
        row(t, covers[t - 33], "0", "", "", "", QString(), false);

    // Four LED rows 840 apart in the right column, from top to bottom 2, 3, 1, 0. Types 39, 40 and
    // 78 show them although their LED search is off, so visible LED rows do not imply an enabled
    // search.
    const char *signalRows = "2@9960,720 3@9960,1560 1@9960,2400 0@9960,3240";
    row(39, "Thermo Rad", "1", "R", "0@9960,4000", signalRows, QStringLiteral("0=Heizventil verknüpfen"), false);
    // The heating valve button is index 8 here and for type 78, but index 0 for type 39.
    row(40, "Thermo Anzeige", "4", "", "0@360,5040 1@5330,5040 2@9960,5040", signalRows,
        QStringLiteral("8=Heizventil verknüpfen"), false);
    row(41, "Bewegungsmelder \"alt\", statisch", "1", "", "0@R2 1@9960,3200", "",
        QStringLiteral("0=Statische Funktion 1|1=Statische Funktion 2"), false);
    row(42, "Sonnerietaster", "1", "", "0@L5", "", QString(), false);
    row(43, "Blindabdeckung mit Mittelloch", "0", "", "", "", QString(), false);
    row(44, "Sonnerieabdeckung", "0", "", "", "", QString(), false);
    row(45, "Bewegungsmelder \"neu\" mit Flanken", "2", "", "0@R2 1@9960,3200", "",
        QStringLiteral("0=0 ---> 1|1=1 ---> 0|2=0 ---> 1|3=1 ---> 0"), false);
    row(46, "Levy-Taster 2-fach", "1", "", "2@L5 3@R5", "2@L6 3@R6", QString(), true);
    row(47, "Levy-Taster 4-fach", "1", "", "0@L3 1@L7 2@R3 3@R7", "0@L4 1@L8 2@R4 3@R8", QString(), true);
    // The third pair uses indexes 6 and 7 and leaves 4 and 5 hidden, unlike the plan named six,
    // which runs from 2 to 7.
    row(48, "Levy-Taster 6-fach", "2", "",
        "0@360,1080 1@360,2280 2@9960,1080 3@9960,2280 6@360,3600 7@9960,3600",
        "0@360,1440 1@360,2640 2@9960,1440 3@9960,2640 6@360,3960 7@9960,3960", QString(), true);
    // Types 49 to 58 all carry the same name, so only the plans tell them apart. Odd types have no
    // LED rows, and the even type after each has the same keys with them. 55 and 56 lack key 0, 57
    // and 58 lack key 1.
    row(49, "Alte Feller-Taster", "1", "", "2@R5", "", QString(), true);
    row(50, "Alte Feller-Taster", "1", "", "2@R5", "2@R6", QString(), true);
    row(51, "Alte Feller-Taster", "1", "", "2@R3 3@R7", "", QString(), true);
    row(52, "Alte Feller-Taster", "1", "", "2@R3 3@R7", "2@R4 3@R8", QString(), true);
    row(53, "Alte Feller-Taster", "1", "", "0@L3 1@L7 2@R3 3@R7", "", QString(), true);
    row(54, "Alte Feller-Taster", "1", "", "0@L3 1@L7 2@R3 3@R7", "0@L4 1@L8 2@R4 3@R8", QString(), true);
    row(55, "Alte Feller-Taster", "1", "", "1@L7 2@R3 3@R7", "", QString(), true);
    row(56, "Alte Feller-Taster", "1", "", "1@L7 2@R3 3@R7", "1@L8 2@R4 3@R8", QString(), true);
    row(57, "Alte Feller-Taster", "1", "", "0@L3 2@R3 3@R7", "", QString(), true);
    row(58, "Alte Feller-Taster", "1", "", "0@L3 2@R3 3@R7", "0@L4 2@R4 3@R8", QString(), true);
    row(59, "Nasstaster 1-fach ohne LED", "1", "", "2@L3", "", QString(), true);
    row(60, "Nasstaster 1-fach mit LED", "1", "", "2@L3", "2@L4", QString(), true);
    row(61, "Nasstaster 2-fach ohne LED", "1", "", "2@L3 3@R3", "", QString(), true);
    row(62, "Nasstaster 2-fach mit LED", "1", "", "2@L3 3@R3", "2@L4 3@R4", QString(), true);
    row(63, "Nasstaster 4-fach ohne LED", "1", "", "0@L3 1@L7 2@R3 3@R7", "", QString(), true);
    row(64, "Nasstaster 4-fach mit LED", "1", "", "0@L3 1@L7 2@R3 3@R7", "0@L4 1@L8 2@R4 3@R8", QString(), true);
    // Texts 0 to 22 are placed one by one because the layout follows no grid; index 23 must stay
    // hidden.
    row(65, "IR-Mehrfachsender Feller", "6", "",
        "0@360,960 1@360,600 2@10440,960 3@10440,600 4@120,1440 5@120,1800 6@360,2280 7@360,2640 "
        "8@10440,2280 9@10440,2640 10@10680,1440 11@10680,1800 12@120,3120 13@120,3480 14@360,3960 "
        "15@360,4320 16@10440,3960 17@10440,4320 18@10680,3120 19@10680,3480 20@360,4920 21@5330,4920 "
        "22@10440,4920",
        "", QString(), false);
    row(66, "IR-Handsender Feller", "1", "", "0@L1 1@R1 2@L5 3@R5", "", QString(), false);
    row(67, "IR-Wandsender \"alt\"", "1", "", "0@L1 1@R1 2@L5 3@R5", "", QString(), false);
    const char *moduleTexts = "0@360,600 1@360,1680 2@360,2760 3@360,3840";
    const char *moduleLeds = "0@9960,1050 1@9960,2010 2@9960,2970 3@9960,3930";
    const QString staticKeys = QStringLiteral("0=T1: statisch|1=T2: statisch|2=T3: statisch|3=T4: statisch");
    // Two buttons per input: input n uses index 2(n - 1) for 0 ---> 1 and the next one for 1 --->
    // 0, so T3 owns 4 and 5.
    const QString edgeKeys = QStringLiteral(
        "0=T1: 0 ---> 1|1=T1: 1 ---> 0|2=T2: 0 ---> 1|3=T2: 1 ---> 0|4=T3: 0 ---> 1|5=T3: 1 ---> 0|"
        "6=T4: 0 ---> 1|7=T4: 1 ---> 0");
    // Types 68 and 69 have the same texts and LED rows. The static one needs one address for its
    // four buttons and allows the LED search; the edge one needs two addresses for eight buttons
    // and does not.
    row(68, "TERAVIN Ein 04 KS, statisch", "1", "T", moduleTexts, moduleLeds, staticKeys, true);
    row(69, "TERAVIN Ein 04 KS mit Flanken-Eingängen", "2", "T", moduleTexts, moduleLeds, edgeKeys, false);
    // Keys 0 to 11 run down the left column and 12 to 23 down the right, with key k at 480 + 360 *
    // (k % 12). Key 14 is therefore at 1200 on the right.
    const char *twoColumns =
        "0@720,480 1@720,840 2@720,1200 3@720,1560 4@720,1920 5@720,2280 6@720,2640 7@720,3000 8@720,3360 "
        "9@720,3720 10@720,4080 11@720,4440 12@9960,480 13@9960,840 14@9960,1200 15@9960,1560 16@9960,1920 "
        "17@9960,2280 18@9960,2640 19@9960,3000 20@9960,3360 21@9960,3720 22@9960,4080 23@9960,4440";
    row(70, "IR-Sender Philips Pronto", "6", "", twoColumns, "", numbered(0, 23, 1), false);
    row(71, "IR-Sender B+O", "6", "",
        "0@9960,2280 1@360,2280 2@360,2640 3@9960,1800 4@360,1800 5@360,1440 6@9960,1440 7@360,960 8@360,600 "
        "9@9960,960 10@9960,600 11@9960,3000 12@360,3000 13@5325,4920 14@360,3960 15@9960,3960 16@360,3600 "
        "17@360,4320 18@9960,3600 19@9960,4320",
        "", QString(), false);
    // Builds 24 captions for eight inputs: indexes 0 to 15 hold the two edges of each input in
    // turn, 16 to 23 the static functions. firstStatic sets where the input names start, so index
    // 16 reads "In 1" for type 72 and "In 0" for types 76 and 94.
    auto eightInputs = [](bool firstLeft, int firstStatic) {
        QStringList items;
        for (int i = 0; i < 8; ++i) {
            items << QStringLiteral("%1=0 ---> 1").arg(2 * i) << QStringLiteral("%1=1 ---> 0").arg(2 * i + 1);
        }
        for (int i = 0; i < 8; ++i)
            items << QStringLiteral("%1=In %2").arg(16 + i).arg(i + firstStatic);
        Q_UNUSED(firstLeft);
        return items.join(QLatin1Char('|'));
    };
    // Inputs go down the left side and back up the right. Types 76 and 94 are the mirror image,
    // down the right side and up the left.
    row(72, "TERAVIN Ein 08 x Dry Contact", "6", "",
        "0@360,480 1@360,1560 2@360,2640 3@360,3720 4@9960,3720 5@9960,2640 6@9960,1560 7@9960,480", "",
        eightInputs(true, 1), false);
    row(73, "Universal 4-fach", "1", "", "0@L3 1@R3 2@L7 3@R7", "0@L4 1@R4 2@L8 3@R8", QString(), true);
    row(74, "Universal 8-fach", "2", "", eight, eightLed, QString(), true);
    // Needs four addresses yet shows no texts, LED rows or buttons, so the count cannot be derived
    // from what is visible.
    row(75, "Wetterstation", "4", "", "", "", QString(), false);
    row(76, "TERAVIN Ein 08 x 230 VAC", "6", "",
        "0@9960,480 1@9960,1560 2@9960,2640 3@9960,3720 4@360,3720 5@360,2640 6@360,1560 7@360,480", "",
        eightInputs(false, 0), false);
    row(77, "TERAVIN Ein \"alt\"", "1", "", "0@9960,480 1@9960,1560 2@9960,2640 3@9960,3720", "",
        QStringLiteral("0=In 0|1=In 1|2=In 2|3=In 3"), false);
    row(78, "Touchpanel-Thermostat", "4", "", "", signalRows, QStringLiteral("8=Heizventil verknüpfen"), false);
    // The captions follow the address, which is why the buttons are compared after the showing
    // with an address. The LED search is on although there are no LED rows.
    row(79, "Touchpanel-Funktionen", "6", "", twoColumns, "", groupCaptions(Address), true);
    // The empty slot leaves the LED search as the previous device left it
    // (here the fresh panel's enabled entry).
    row(80, "Leer", "0", "", "", "", QString(), true);
    const char *radioTwo = "0@L3 1@L7";
    // Radio devices with four keys number the right column first: keys 0 and 1 are on the right, 2
    // and 3 on the left.
    const char *radioFour = "0@R3 1@R7 2@L3 3@L7";
    // The last argument is the radio kind the showing must store over the 9. The two-key types
    // expect 1 and most four-key types 2; contacts and switches expect 4, motion detectors 5.
    row(81, "Taster TERAVIN Zephyr 2-fach", "1", "", radioTwo, "", QString(), false, 0, 3, 1);
    row(82, "Taster TERAVIN Zephyr 2-fach mit 0/1", "1", "", radioTwo, "", QString(), false, 0, 3, 1);
    row(83, "Taster TERAVIN Zephyr 2-fach mit Pfeilen", "1", "", radioTwo, "", QString(), false, 0, 3, 1);
    row(84, "Taster TERAVIN Zephyr 4-fach", "1", "", radioFour, "", QString(), false, 0, 3, 2);
    row(85, "Taster TERAVIN Zephyr 4-fach mit 0/1", "1", "", radioFour, "", QString(), false, 0, 3, 2);
    row(86, "Taster TERAVIN Zephyr 4-fach mit Pfeilen", "1", "", radioFour, "", QString(), false, 0, 3, 2);
    // The only row with radio kind 3. Type 102 is also named a hand sender but expects 2, so the
    // kind cannot be read off the name.
    row(87, "Handsender TERAVIN Zephyr 4-fach", "1", "", radioFour, "", QString(), false, 0, 3, 3);
    row(88, "Magnetkontakt TERAVIN Zephyr", "1", "", "0@9960,1200 1@9960,3200", "",
        QStringLiteral("0=Funktion beim Schliessen|1=Funktion beim Öffnen"), false, 0, 3, 4);
    const QString radioEdges = QStringLiteral("0=0 ---> 1|1=1 ---> 0|2=0 ---> 1|3=1 ---> 0");
    row(89, "Bewegungs-/Präsenzmelder EnOcean", "2", "", "0@9960,1200 1@9960,3200", "", radioEdges, false, 0, 3, 5);
    // The single key of this series is index 0, while the plan named one puts index 2 at the same
    // place.
    row(90, "Einfachtaster Velour mit LED", "1", "", "0@L5", "0@L6", QString(), true);
    row(91, "Zweifachtaster Velour mit LED", "1", "", "0@L3 1@L7", "0@L4 1@L8", QString(), true);
    row(92, "Vierfachtaster Velour mit LED", "1", "", "0@L3 1@L7 2@R3 3@R7", "0@L4 1@L8 2@R4 3@R8", QString(), true);
    row(93, "Bedientasten für Kameraseiten", "6", "", twoColumns, "", numbered(0, 23, 1), false);
    row(94, "TERAVIN Ein 8 / Aus 8", "6", "",
        "0@9960,480 1@9960,1560 2@9960,2640 3@9960,3720 4@360,3720 5@360,2640 6@360,1560 7@360,480", "",
        eightInputs(false, 0), false);
    row(95, "Virtueller Thermostat", "1", "X", "", "", QString(), false);
    // Types 96 and 97 are the only ones whose generation becomes 1 when shown without an address.
    row(96, "TERAVIN Legrand Arteor 2-fach", "1", "LT", "0@L1 1@L7", "0@L2 1@L8", QString(), true, 1);
    row(97, "TERAVIN Legrand Arteor 4-fach", "1", "LT", "0@L1 1@R1 2@L7 3@R7", "0@L2 1@R2 2@L8 3@R8", QString(), true,
        1);
    row(98, "TERAVIN Zephyr 2-fach", "1", "", radioTwo, "", QString(), false, 0, 3, 1);
    row(99, "TERAVIN Zephyr 2-fach mit Pfeilen", "1", "", radioTwo, "", QString(), false, 0, 3, 1);
    row(100, "TERAVIN Zephyr 4-fach", "1", "", radioFour, "", QString(), false, 0, 3, 2);
    row(101, "TERAVIN Zephyr 4-fach mit Pfeilen", "1", "", radioFour, "", QString(), false, 0, 3, 2);
    row(102, "TERAVIN Zephyr Handsender 4-fach", "1", "", radioFour, "", QString(), false, 0, 3, 2);
    row(103, "TERAVIN Zephyr Bewegungsmelder", "2", "", "0@9960,1200 1@9960,3200", "", radioEdges, false, 0, 3, 5);
    const QString lever = QStringLiteral("0=Funktion beim Drücken|1=Funktion beim Lösen");
    row(104, "TERAVIN Zephyr Mikroschalter mit Hebel", "1", "", "0@9960,1200 1@9960,3200", "", lever, false, 0, 3, 4);
    row(105, "TERAVIN Zephyr Mikroschalter mit Stössel", "1", "", "0@9960,1200 1@9960,3200", "", lever, false, 0, 3,
        4);
    // Types 106 to 113 are cameras 0 to 7. The temporary byte array lives until the call to row
    // ends, and row copies the text into a QString, so passing constData() is valid.
    for (int n = 0; n < 8; ++n)
        row(106 + n, QStringLiteral("Kamera %1 für Web-App").arg(n).toUtf8().constData(), "1", "",
            "0@R1 1@R3 2@R5 3@R7", "", numbered(0, 3, 1), false);
    // Keys 0 to 3 belong to the first group and 4 to 7 to the second. Smaller versions leave gaps
    // instead of renumbering, and the caption is always the index plus one: 0 and 4 read "1" and
    // "5".
    row(114, "JUNG-Taster F40 1-fach mit LED", "2", "T", "0@L1 4@L7", "0@L2 4@L8", QStringLiteral("0=1|4=5"), true);
    row(115, "JUNG-Taster F40 2-fach mit LED", "2", "T", "0@L1 2@L7 4@R1 6@R7", "0@L2 2@L8 4@R2 6@R8",
        QStringLiteral("0=1|2=3|4=5|6=7"), true);
    row(116, "JUNG-Taster F40 3-fach mit LED", "2", "T", "0@L1 1@L3 2@L5 3@L7 4@R1 6@R7",
        "0@L2 1@L4 2@L6 3@L8 4@R2 6@R8", QStringLiteral("0=1|1=2|2=3|3=4|4=5|6=7"), true);
    row(117, "JUNG-Taster F40 4-fach mit LED", "2", "T", "0@L1 1@L3 2@L5 3@L7 4@R1 5@R3 6@R5 7@R7",
        "0@L2 1@L4 2@L6 3@L8 4@R2 5@R4 6@R6 7@R8", numbered(0, 7, 1), true);
    row(118, "TERAVIN Zephyr Bewegungsmelder", "2", "", "0@9960,1200 1@9960,3200", "", radioEdges, false, 0, 3, 5);
    // This series counts left to right and then down, and has no key buttons, unlike types 114 to
    // 117.
    row(119, "JUNG-Taster F50 1-fach mit LED", "1", "T", "0@L3 1@R3", "0@L4 1@R4", QString(), true);
    row(120, "JUNG-Taster F50 2-fach mit LED", "1", "T", "0@L3 1@R3 2@L7 3@R7", "0@L4 1@R4 2@L8 3@R8", QString(),
        true);
    row(121, "JUNG-Taster F50 3-fach mit LED", "2", "T",
        "0@360,1080 1@9960,1080 2@360,2280 3@9960,2280 4@360,3600 5@9960,3600",
        "0@360,1440 1@9960,1440 2@360,2640 3@9960,2640 4@360,3960 5@9960,3960", QString(), true);
    // The only row where the generation falls to 0 even with an address present; everywhere else
    // the stored 3 survives.
    row(122, "JUNG-Taster F50 4-fach mit LED", "2", "T", eight, eightLed, QString(), true, 0, 0);
    // Types 123 to 138 reuse names and plans of earlier types, but a name does not fix the layout:
    // 125 and 131 are both "2-fach-Taster mit LED", one stacked and one side by side.
    button(123, "1-fach-Taster mit LED", "1", one, oneLed);
    button(124, "1-fach-Taster mit LED und Papier", "1", one, oneLed);
    button(125, "2-fach-Taster mit LED", "1", two, twoLed);
    button(126, "2-fach-Taster mit LED und Papier", "1", two, twoLed);
    button(127, "3-fach-Taster mit LED", "1", three, threeLed);
    button(128, "3-fach-Taster mit LED und Papier", "1", three, threeLed);
    button(129, "4-fach-Taster mit LED", "1", four, fourLed);
    button(130, "4-fach-Taster mit LED und Papier", "1", four, fourLed);
    button(131, "2-fach-Taster mit LED", "1", sideBySide, sideBySideLed);
    button(132, "2-fach-Taster mit LED und Papier", "1", sideBySide, sideBySideLed);
    button(133, "4-fach-Taster mit LED", "1", twoByTwo, twoByTwoLed);
    button(134, "4-fach-Taster mit LED und Papier", "1", twoByTwo, twoByTwoLed);
    button(135, "6-fach-Taster mit LED", "2", six, sixLed);
    button(136, "6-fach-Taster mit LED und Papier", "2", six, sixLed);
    button(137, "8-fach-Taster mit LED", "2", eight, eightLed);
    button(138, "8-fach-Taster mit LED und Papier", "2", eight, eightLed);
    // Without a parameter row the module reports edges.
    row(139, "TERAVIN Ein 04 KS Mk2", "2", "T", moduleTexts, moduleLeds, edgeKeys, false);
}

// Shows the same device twice on one panel, first with a blank address and then with a set one,
// because the generation is treated differently in the two cases. All other checks read the state
// after the second showing.
void tst_DeviceCatalogue::everyRow()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, count);
    QFETCH(QString, letters);
    QFETCH(QString, texts);
    QFETCH(QString, leds);
    QFETCH(QString, buttons);
    QFETCH(bool, ledSearch);
    QFETCH(int, generationNew);
    QFETCH(int, generationKept);
    QFETCH(int, radioKind);

    QCOMPARE(deviceName(type), name);
    const int slot = 5;
    // Sixteen slots per combination: slot 5 of combination 3 is entry 53 in every per-slot array.
    const int index = 3 * 16 + slot;
    ProjectData &pd = *m_pd;
    pd.array_TasterTyp[index] = std::int16_t(type);
    pd.array_TasterAdresse[index].clear();
    // Start values chosen so that a write shows. No row expects 3 after the first showing, none
    // expects a radio kind of 9 to be assigned, and no device has a count of 7.
    pd.array_KeyGeneration[index] = 3;
    pd.array_RadioKind[index] = 9;
    pd.array_AnzahlAdresse[index] = QStringLiteral("7");

    // A new host and panel for each row keep menu states and visible controls of one device from
    // reaching the next. The row for the empty slot relies on this, as it expects the LED search
    // still enabled from the start.
    test::FakeKeyPanelHost host;
    KeyPanelEngine panel(pd, host);
    panel.ShowDeviceKeyPanel(slot);
    QCOMPARE(pd.array_KeyGeneration[index], generationNew);

    pd.array_TasterAdresse[index] = QString::number(Address);
    // The first showing has already overwritten the generation and, for radio devices, the kind.
    // Without restoring both, the second showing would start from those results and generationKept
    // would prove nothing.
    pd.array_KeyGeneration[index] = 3;
    pd.array_RadioKind[index] = 9;
    // Cleared so that the 1 checked below can only come from the second showing.
    pd.ProjectModified = 0;
    panel.ShowDeviceKeyPanel(slot);
    // A reference into the panel, taken after the second showing; another showing before the
    // checks would change what they see.
    const KeyPanelState &s = panel.state();

    // QCOMPARE needs the same type on both sides, hence the cast of the literal.
    QCOMPARE(pd.ProjectModified, std::int16_t(1));
    QCOMPARE(host.Text5, count);
    QCOMPARE(pd.array_AnzahlAdresse[index], count);
    QCOMPARE(s.DeviceCapabilities, letters);
    QCOMPARE(pd.array_KeyGeneration[index], generationKept);
    QCOMPARE(pd.array_RadioKind[index], radioKind);
    QCOMPARE(s.mnuRucksuchEnabled, ledSearch);
    QCOMPARE(s.mnuTXTsuchEnabled, ledSearch);
    // The radio fields must be visible exactly for the rows that expect a radio kind other than
    // the untouched 9.
    QCOMPARE(host.radioFieldsVisible, radioKind != 9);

    // Collecting all visible texts and comparing the whole map catches a missing text, a surplus
    // one and a wrong position in a single check.
    QMap<int, QPoint> shownTexts;
    for (int i = 0; i < 24; ++i) {
        if (s.TTxt[i].visible)
            shownTexts.insert(i, QPoint(s.TTxt[i].at.left, s.TTxt[i].at.top));
    }
    QCOMPARE(shownTexts, places(texts));
    QMap<int, QPoint> shownLeds;
    for (int r = 0; r < 8; ++r) {
        const LedRow &row = s.Combo_LED[r];
        if (row.visible) {
            shownLeds.insert(r, QPoint(row.at.left, row.at.top));
            // completed by the tail: invert button right of the list, bars
            QVERIFY(row.invertVisible && row.barsVisible);
            QCOMPARE(row.invertAt.top, row.at.top);
            QVERIFY(row.invertAt.left > row.at.left);
        } else {
            // A row that is not shown must not leave its invert button or bars behind.
            QVERIFY(!row.invertVisible && !row.barsVisible);
        }
    }
    QCOMPARE(shownLeds, places(leds));
    // Built in ascending index order, so the expected strings in the table have to list their
    // buttons in that order too.
    QStringList shownButtons;
    for (int k = 0; k < 24; ++k) {
        if (s.Command15[k].visible)
            shownButtons << QStringLiteral("%1=%2").arg(k).arg(s.Command15[k].caption);
    }
    QCOMPARE(shownButtons.join(QLatin1Char('|')), buttons);
    // The label repeats the tool tip for every device; only the empty slot has its own fixed text.
    QCOMPARE(host.Label3, type == 80 ? QStringLiteral("Leer") : host.toolTip);
}

// A tag is the name, then @01#, the type and @02#. Types outside 1 to 139 must yield the complete
// tag of the empty slot, number 80 included; 0 and 140 test both ends.
void tst_DeviceCatalogue::pictureTags_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tag");
    QTest::newRow("push button") << 30 << QStringLiteral("8-fach-Taster mit LED@01#30@02#");
    QTest::newRow("empty slot") << 80 << QStringLiteral("Leer@01#80@02#");
    QTest::newRow("quotes in the name") << 41 << QStringLiteral("Bewegungsmelder \"alt\", statisch@01#41@02#");
    QTest::newRow("last type") << 139 << QStringLiteral("TERAVIN Ein 04 KS Mk2@01#139@02#");
    QTest::newRow("outside the catalogue") << 140 << QStringLiteral("Leer@01#80@02#");
    QTest::newRow("zero") << 0 << QStringLiteral("Leer@01#80@02#");
}

void tst_DeviceCatalogue::pictureTags()
{
    QFETCH(int, type);
    QFETCH(QString, tag);
    QCOMPARE(pictureTag(type), tag);
}

// Several types share a keyword, while cameras get their own number, the type minus 106: 109 gives
// "cam3". The three motion detectors 89, 103 and 118 are also kept apart.
void tst_DeviceCatalogue::keywords_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("keyword");
    QTest::newRow("empty slot") << 80 << QStringLiteral("leer");
    QTest::newRow("camera 3") << 109 << QStringLiteral("cam3");
    QTest::newRow("camera 0") << 106 << QStringLiteral("cam0");
    QTest::newRow("camera 7") << 113 << QStringLiteral("cam7");
    QTest::newRow("velour is a push button") << 90 << QStringLiteral("taste");
    QTest::newRow("radio push button") << 101 << QStringLiteral("zephyrtaster");
    QTest::newRow("hand sender") << 87 << QStringLiteral("zephyrsender");
    QTest::newRow("motion 89") << 89 << QStringLiteral("zephyrbm1");
    QTest::newRow("motion 103") << 103 << QStringLiteral("zephyrbm2");
    QTest::newRow("motion 118") << 118 << QStringLiteral("zephyrbm3");
    QTest::newRow("8-in-8-out") << 94 << QStringLiteral("inmodul");
    QTest::newRow("module mk2") << 139 << QStringLiteral("04ks2");
    QTest::newRow("module edges") << 69 << QStringLiteral("04ks");
    QTest::newRow("doorbell cover") << 44 << QStringLiteral("taste");
    QTest::newRow("ir pronto") << 70 << QStringLiteral("irsender");
}

void tst_DeviceCatalogue::keywords()
{
    QFETCH(int, type);
    QFETCH(QString, keyword);
    // The keyword is looked up through the stored type of an entry, so the type has to be written
    // first. Entry 112 is slot 0 of combination 7.
    m_pd->array_TasterTyp[7 * 16] = std::int16_t(type);
    QCOMPARE(GetDeviceTypeKeyword(*m_pd, 7 * 16), keyword);
}

// 255 means that no key was hit. Points are in the picture's own coordinates, not in the panel
// positions used by everyRow: key 5 of type 121 has its text at (9960, 3600) but is hit at (3000,
// 3000).
void tst_DeviceCatalogue::hitAreas_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("key");
    QTest::newRow("8-fold, third row left") << 29 << 1000 << 2500 << 4;
    // A point exactly on a bound belongs to neither neighbour, so x 2100 and, in the next row, y
    // 2115 both miss.
    QTest::newRow("8-fold, on the column bound") << 29 << 2100 << 2500 << 255;
    QTest::newRow("8-fold, on a row bound") << 29 << 1000 << 2115 << 255;
    QTest::newRow("1-fold inside") << 1 << 3999 << 301 << 2;
    QTest::newRow("1-fold left of the plate") << 1 << 200 << 1000 << 255;
    // The areas of keys 0 and 3 overlap here and key 0 must win. Its last line is 2116; one
    // further down, at 2117, key 3 answers.
    QTest::newRow("57 upper key wins the overlap") << 57 << 1000 << 2116 << 0;
    QTest::newRow("57 lower key below it") << 57 << 1000 << 2117 << 3;
    QTest::newRow("65 key 0 square") << 65 << 1686 << 756 << 0;
    QTest::newRow("65 key 0 upper bound") << 65 << 1885 << 800 << 255;
    // For this type x 2100 lies inside a key although it is a bound for type 29, so bounds cannot
    // be shared between types.
    QTest::newRow("71 key 10") << 71 << 2100 << 300 << 10;
    QTest::newRow("no areas on 72") << 72 << 1000 << 1000 << 255;
    QTest::newRow("weather station has no key") << 75 << 1000 << 1000 << 255;
    QTest::newRow("room sensor display key 1") << 40 << 1500 << 3400 << 1;
    QTest::newRow("velour 92 key 2") << 92 << 3000 << 1000 << 2;
    QTest::newRow("radio 4-fold key 0 at the right") << 84 << 3000 << 1000 << 0;
    QTest::newRow("F50 3-fold key 5") << 121 << 3000 << 3000 << 5;
    // An unknown type has to answer like a picture without areas, with 255.
    QTest::newRow("type outside the catalogue") << 200 << 1000 << 1000 << 255;
}

void tst_DeviceCatalogue::hitAreas()
{
    QFETCH(int, type);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, key);
    QCOMPARE(keyAtPicturePoint(type, x, y), key);
}

// Runs without a window system, which works because the panel talks to a fake host. The moc
// include after it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_DeviceCatalogue)
#include "tst_devicecatalogue.moc"
