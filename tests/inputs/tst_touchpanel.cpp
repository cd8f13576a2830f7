// The touch-panel address report: group texts, the key and input lines of
// each device kind walked through the area tree, and the output states.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/projectdata.h"
#include "inputs/touchpanel.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;

namespace {

// The heading rule is 32 equals signs. The expected reports are compared as whole strings, so a
// single character more or less in these constants fails nearly every test here.
const QString kRule = QString(32, QLatin1Char('='));
// The relay part of the output report closes its modules with this same line. Only the dimmer part
// uses the longer one below, so the two are not interchangeable.
const QString kKeySeparator = QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");
const QString kDimmerSeparator =
    QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");

// Every line gets its own CR LF, the last one too, so blocks can be joined with + and an empty
// list adds nothing. An empty string in the list becomes a blank line.
QString lines(const QStringList &list)
{
    QString out;
    for (const QString &line : list)
        out += line + QStringLiteral("\r\n");
    return out;
}

QString inputsHeading() { return lines({kRule, QStringLiteral("TASTEN UND EINGAENGE"), kRule}); }

// Adds area / room / combination below the store's root and links the
// combination node to the combination index.
AreaPtr addCombination(CDataStore &store, const QString &area, const QString &room, const QString &title,
                       int combination, std::int16_t areaSortOrder = -1)
{
    // Area and room are looked up by title first, so several combinations can share one branch of
    // the tree.
    AreaPtr areaNode;
    for (const AreaPtr &a : store.RootArea()->Children())
        if (a->Title() == area)
            areaNode = a;
    // The sort order only counts when the area is created here; for an area that already exists
    // the argument is ignored.
    if (!areaNode)
        areaNode = store.RootArea()->AddNew(area, areaSortOrder, QString());
    AreaPtr roomNode;
    for (const AreaPtr &r : areaNode->Children())
        if (r->Title() == room)
            roomNode = r;
    if (!roomNode)
        roomNode = areaNode->AddNew(room, -1, QString());
    // Unlike area and room, the combination node is always new, even when the title is already
    // taken.
    AreaPtr node = roomNode->AddNew(title, -1, QString());
    // A negative index leaves the node in the tree without an entry that points to it, which is
    // how the orphan case is built.
    if (combination >= 0) {
        auto entry = std::make_shared<CCombination>();
        entry->SetArea(node);
        store.Combinations().SetCombination(std::int16_t(combination), entry);
    }
    return node;
}

}  // namespace

class TstTouchpanel : public QObject {
    Q_OBJECT

private:
    // Both are replaced before each test function and each data row, so a row never sees names or
    // areas of the one before.
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<CDataStore> store;

private slots:
    void init()
    {
        data = std::make_unique<ProjectData>();
        store = std::make_unique<CDataStore>();
    }

    // The number is split by 16: the quotient is written in decimal, the remainder as one
    // upper-case hexadecimal digit. 37 is 2 × 16 + 5 and gives GR25; 1039 is 64 × 16 + 15 and
    // gives GR64F. Plain hexadecimal would agree for small numbers only, which is why the rows
    // from 1024 on matter.
    void groupText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "GR00";
        QTest::newRow("decimal digit") << 37 << "GR25";
        QTest::newRow("hexadecimal digit") << 30 << "GR1E";
        QTest::newRow("first switch output") << 1024 << "GR640";
        QTest::newRow("upper-case F") << 1039 << "GR64F";
        QTest::newRow("first dimmer channel") << 1536 << "GR960";
    }
    void groupText()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(TouchpanelGroupText(number), text);
    }

    // With nothing named, both output headings still appear, with two blank lines between them,
    // and no separator is written.
    void emptyProjectGivesHeadingsAlone()
    {
        const TouchpanelReference report = BuildTouchpanelReference(*data, *store);
        QCOMPARE(report.inputs, inputsHeading());
        QCOMPARE(report.outputs, lines({kRule, QStringLiteral("Rückmeldungen RELAIS/ANTRIEB"), kRule, QString(),
                                        QString(), kRule, QStringLiteral("Rückmeldungen DIMMER"), kRule}));
    }

    // One device in slot 0 of combination 4: the lines it writes between
    // the combination's title and its separator.
    void deviceLines_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected");
        // A push button's groups start at four times its address: 9 gives 36, so key 2 is 38
        // (GR26) and key 7 is 43 (GR2B). Keys without a text are left out but still use up their
        // number.
        QTest::newRow("push button: keys with text only")
            << 1 << "9" << QStringList{"", "", "Licht", "", "", "", "", "Rollo"}
            << QStringList{"   Licht ---> GR26", "   Rollo ---> GR2B"};
        QTest::newRow("push button without address: text without a number")
            << 1 << "" << QStringList{"Licht", "", "Tür"} << QStringList{"   Licht", "   Tür"};
        QTest::newRow("address that is not a number counts as none")
            << 1 << "neun" << QStringList{"Licht"} << QStringList{"   Licht"};
        // Type 80 marks an empty slot, yet a text left in it is still listed, just without a
        // group.
        QTest::newRow("empty slot with a stale key text") << 80 << "" << QStringList{"alt"} << QStringList{"   alt"};
        // Each input takes two consecutive groups, one per edge. Address 10 starts at 40, so input
        // 1 has 42 and 43, that is GR2A and GR2B. An input without text keeps its label line of
        // three blanks.
        QTest::newRow("four-input module with edges: every input, texts or not")
            << 69 << "10" << QStringList{"", "Fenster"}
            << QStringList{"   ",         " /---> GR28", " \\---> GR29", "   Fenster", " /---> GR2A",
                           " \\---> GR2B", "   ",         " /---> GR2C", " \\---> GR2D", "   ",
                           " /---> GR2E", " \\---> GR2F"};
        // This type has two inputs, so the third text is dropped. Address 3 starts at 12, which is
        // GR0C.
        QTest::newRow("two edge inputs") << 45 << "3" << QStringList{"A", "B", "C"}
                                         << QStringList{"   A", " /---> GR0C", " \\---> GR0D", "   B", " /---> GR0E",
                                                        " \\---> GR0F"};
        // Here the text is lost as well, while a push button without an address still lists its
        // texts.
        QTest::newRow("edge device without address writes nothing") << 69 << "" << QStringList{"A"} << QStringList{};
        QTest::newRow("edge device with an address that is no number") << 89 << "x" << QStringList{} << QStringList{};
    }
    void deviceLines()
    {
        QFETCH(int, type);
        QFETCH(QString, address);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        addCombination(*store, QStringLiteral("EG"), QStringLiteral("Küche"), QStringLiteral("Tür"), 4);
        // All 16 slots are set to empty first, so that every line between title and separator
        // comes from slot 0.
        for (int s = 0; s < 16; ++s)
            data->array_TasterTyp[slotIndex(4, s)] = 80;
        data->array_TasterTyp[slotIndex(4, 0)] = std::int16_t(type);
        data->array_TasterAdresse[slotIndex(4, 0)] = address;
        for (int j = 0; j < texts.size(); ++j)
            data->array_TasterText[keyEntryIndex(4, 0, j)] = texts[j];
        const TouchpanelReference report = BuildTouchpanelReference(*data, *store);
        QCOMPARE(report.inputs,
                 inputsHeading() + lines(QStringList{QStringLiteral("EG // Küche // Tür")} + expected +
                                         QStringList{kKeySeparator}));
    }

    // These types add a third group per input for its state, after the 16 edge groups. Address 20
    // starts at 80: input 7 has its edges at 94 and 95 (GR5E, GR5F) and its state at 80 + 16 + 7 =
    // 103 (GR67).
    void eightInputModuleShowsStaticState_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("Ein 08 x Dry Contact") << 72;
        QTest::newRow("Ein 08 x 230 VAC") << 76;
        QTest::newRow("Ein 8 / Aus 8") << 94;
    }
    void eightInputModuleShowsStaticState()
    {
        QFETCH(int, type);
        addCombination(*store, QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("UV"), 0);
        data->array_TasterTyp[slotIndex(0, 3)] = std::int16_t(type);
        data->array_TasterAdresse[slotIndex(0, 3)] = QStringLiteral("20");
        data->array_TasterText[keyEntryIndex(0, 3, 7)] = QStringLiteral("Kontakt 8");
        const QString report = BuildTouchpanelReference(*data, *store).inputs;
        // The separator directly after the last state line also shows that the slots behind slot 3
        // write nothing.
        QVERIFY(report.contains(lines({QStringLiteral("   Kontakt 8"), QStringLiteral(" /---> GR5E"),
                                       QStringLiteral(" \\---> GR5F"), QStringLiteral(" ----> GR67"), kKeySeparator})));
        // Only state lines contain this arrow, as edge lines have a slash or backslash in place of
        // its first dash. Eight of them means inputs without text are listed too.
        QCOMPARE(report.count(QStringLiteral(" ----> ")), 8);
    }

    // Areas, rooms and combinations come in SortOrder, whatever order the
    // lists held; the store's own lists are left sorted.
    void walksTheTreeInSortOrder()
    {
        addCombination(*store, QStringLiteral("OG"), QStringLiteral("Bad"), QStringLiteral("K1"), 1, 0);
        addCombination(*store, QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("K2"), 0, 0);
        // EG was added at sort order 0 and pushed OG to 1, but OG comes first
        // in the list.
        QCOMPARE(store->RootArea()->Children().Item(1)->Title(), QStringLiteral("OG"));
        const QString report = BuildTouchpanelReference(*data, *store).inputs;
        QCOMPARE(report, inputsHeading() + lines({QStringLiteral("EG // Flur // K2"), kKeySeparator,
                                                  QStringLiteral("OG // Bad // K1"), kKeySeparator}));
        // Building the report sorts the lists in the store itself, so the first item, counted from
        // 1, is now EG.
        QCOMPARE(store->RootArea()->Children().Item(1)->Title(), QStringLiteral("EG"));
    }

    void combinationNodeWithoutEntryWritesTitleOnly()
    {
        addCombination(*store, QStringLiteral("EG"), QStringLiteral("Flur"), QStringLiteral("verwaist"), -1);
        // The text sits in combination 0 and must not show up: a node without an entry may not
        // fall back to the first index.
        data->array_TasterText[keyEntryIndex(0, 0, 0)] = QStringLiteral("Licht");
        QCOMPARE(BuildTouchpanelReference(*data, *store).inputs,
                 inputsHeading() + lines({QStringLiteral("EG // Flur // verwaist"), kKeySeparator}));
    }

    void outputLines_data()
    {
        QTest::addColumn<QList<int>>("switchOutputs");
        QTest::addColumn<QList<int>>("dimmerChannels");
        QTest::addColumn<QStringList>("switchLines");
        QTest::addColumn<QStringList>("dimmerLines");
        // Outputs come eight to a module, dimmer channels four. Output 43 is 5 × 8 + 3, so o05-3,
        // with group 1024 + 43 = 1067 (GR66B). Channel 5 is 4 + 1, so d01-1, with group 1536 + 5 =
        // 1541 (GR965).
        QTest::newRow("output 43 and dimmer 5: a separator when the next module begins")
            << QList<int>{43} << QList<int>{5} << QStringList{"o05-3: Name ---> GR66B", kKeySeparator}
            << QStringList{"d01-1: Name ---> GR965", kDimmerSeparator};
        // The separator is written when a following module starts, and none follows these. The
        // groups are 1024 + 1023 = 2047 (GR127F) and 1536 + 127 = 1663 (GR103F).
        QTest::newRow("last output and last dimmer channel: no closing separator")
            << QList<int>{1023} << QList<int>{127} << QStringList{"o127-7: Name ---> GR127F"}
            << QStringList{"d31-3: Name ---> GR103F"};
        // Two names in dimmer module 0 share one separator, and module 1, which has no names, gets
        // neither a line nor a separator.
        QTest::newRow("separator after each module with a name, when the next begins")
            << QList<int>{0, 9} << QList<int>{0, 1, 8}
            << QStringList{"o00-0: Name ---> GR640", kKeySeparator, "o01-1: Name ---> GR649", kKeySeparator}
            << QStringList{"d00-0: Name ---> GR960", "d00-1: Name ---> GR961", kDimmerSeparator,
                           "d02-0: Name ---> GR968", kDimmerSeparator};
    }
    void outputLines()
    {
        QFETCH(QList<int>, switchOutputs);
        QFETCH(QList<int>, dimmerChannels);
        QFETCH(QStringList, switchLines);
        QFETCH(QStringList, dimmerLines);
        for (const int n : switchOutputs)
            data->array_SwitchOutputName[n] = QStringLiteral("Name");
        for (const int k : dimmerChannels)
            data->array_DimmerOutputName[k] = QStringLiteral("Name");
        QCOMPARE(BuildTouchpanelReference(*data, *store).outputs,
                 lines(QStringList{kRule, QStringLiteral("Rückmeldungen RELAIS/ANTRIEB"), kRule} + switchLines +
                       QStringList{QString(), QString(), kRule, QStringLiteral("Rückmeldungen DIMMER"), kRule} +
                       dimmerLines));
    }

    void namesKeepTheirUmlauts()
    {
        data->array_SwitchOutputName[43] = QStringLiteral("Küche");
        data->array_DimmerOutputName[127] = QStringLiteral("X");
        const QString report = BuildTouchpanelReference(*data, *store).outputs;
        // The line breaks on both sides pin the match to a complete line.
        QVERIFY(report.contains(QStringLiteral("\r\no05-3: Küche ---> GR66B\r\n")));
        QVERIFY(report.contains(QStringLiteral("\r\nd31-3: X ---> GR103F\r\n")));
    }
};

QTEST_GUILESS_MAIN(TstTouchpanel)
#include "tst_touchpanel.moc"
