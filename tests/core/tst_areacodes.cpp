/*
 * Checks the way between the old key tables, where a combination has a text key such as a1b2c3,
 * and the tree of areas, rooms and combinations. The keys are split into numbers, the tree is
 * built from them, and the combinations are then looked up in that tree, so it must be in the
 * store first. Syncing goes the other way: it closes gaps in the sort orders and writes the keys
 * back into the tables. Keys count from 1, sort orders from 0.
 */
#include "core/areacodes.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qov;

namespace {

struct Row {
    int index;
    const char *code;
    const char *area;
    const char *room;
    const char *combination;
};

void fill(ProjectData &data, std::initializer_list<Row> rows)
{
    for (const Row &r : rows) {
        data.array_Code[r.index] = QString::fromUtf8(r.code);
        data.array_EGOGText[r.index] = QString::fromUtf8(r.area);
        data.array_ZimmerText[r.index] = QString::fromUtf8(r.room);
        data.array_Kombination[r.index] = QString::fromUtf8(r.combination);
    }
}

// The tree as text: title:sortOrder, children in brackets.
QString shape(const CArea &area)
{
    QStringList children;
    for (const AreaPtr &child : area.Children())
        children << child->Title() + QLatin1Char(':') + QString::number(child->SortOrder()) +
                        (child->Children().Count() ? QLatin1Char('[') + shape(*child) + QLatin1Char(']') : QString());
    return children.join(QLatin1Char(' '));
}

// Reads the old tables into the store as the version-11 reader does.
void loadTree(const ProjectData &data, CDataStore &store)
{
    // The root goes in first, because the combinations are found by searching the store's tree.
    store.SetRootArea(GetAreasFromOldArrays(data));
    store.SetCombinations(Open_11_00_GetCombinationsFromOldArrays(data, store));
}

}  // namespace

class TestAreaCodes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void matchNumbers_data();
    void matchNumbers();
    void sharedAreaAndRoom();
    void gapIsClosedBySync();
    void sameKeyTwice();
    void emptyAreaNameUsesPreviousArea();
    void skippedKeys();
    void combinationsRefuseBadKeys_data();
    void combinationsRefuseBadKeys();
    void renumberOrdersThreeLevels();
    void areaToCodeByLevel();
    void factoryStoreIsTheDefault();

private:
    QString logText() const;
    QTemporaryDir m_logDir;
};

void TestAreaCodes::initTestCase()
{
    QFile log(m_logDir.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
}

QString TestAreaCodes::logText() const
{
    QFile f(m_logDir.filePath(QStringLiteral("log.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The first two bytes are skipped and the rest is read as UTF-16 in the machine's byte order.
    const QByteArray bytes = f.readAll().mid(2);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

void TestAreaCodes::matchNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("key") << "a12b3c4" << QStringList{"12", "3", "4"};
    QTest::newRow("no digits") << "abc" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("leading zeros, digits at the ends") << "007x8" << QStringList{"007", "8"};
    // Only the digits 0 to 9 form numbers; the Arabic three between them acts as a separator.
    QTest::newRow("other scripts' digits separate") << QString::fromUtf8("1\u0663" "2") << QStringList{"1", "2"};
}

void TestAreaCodes::matchNumbers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, numbers);
    const QString before = text;
    QCOMPARE(MatchNumbers(text), numbers);
    QCOMPARE(text, before);
}

// Both keys share area 1 and room 1, so the tree gets one EG and one Küche with two combinations.
// Sort orders are the key numbers less one: c2 becomes 1, and AreaToCode adds the one again.
void TestAreaCodes::sharedAreaAndRoom()
{
    ProjectData data;
    fill(data, {{0, "a1b1c1", "EG", "Küche", "K1"}, {1, "a1b1c2", "EG", "Küche", "K2"}});
    const AreaPtr root = GetAreasFromOldArrays(data);
    QCOMPARE(root->Title(), QStringLiteral("Root"));
    QCOMPARE(shape(*root), QStringLiteral("EG:0[Küche:0[K1:0 K2:1]]"));

    CDataStore store;
    loadTree(data, store);
    QCOMPARE(store.Combinations().Count(), 2);
    QCOMPARE(store.Combinations().Combination(1)->Area()->Title(), QStringLiteral("K2"));
    QCOMPARE(AreaToCode(*store.Combinations().Combination(1)->Area(), *store.RootArea()), QStringLiteral("a1b1c2"));
}

// The area number 3 is first kept as sort order 2 although no areas 1 and 2 exist. The sync
// renumbers it to 0 and then writes the new key a1b1c1 to index 9.
void TestAreaCodes::gapIsClosedBySync()
{
    ProjectData data;
    fill(data, {{9, "a3b1c1", "OG", "Bad", "B1"}});
    CDataStore store;
    loadTree(data, store);
    QCOMPARE(shape(*store.RootArea()), QStringLiteral("OG:2[Bad:0[B1:0]]"));
    SyncCombinationCodes(data, store);
    QCOMPARE(shape(*store.RootArea()), QStringLiteral("OG:0[Bad:0[B1:0]]"));
    QCOMPARE(data.array_Code[9], QStringLiteral("a1b1c1"));
}

// The second use of a key makes no new area: the title "first" stays and both combinations point
// to the same object.
void TestAreaCodes::sameKeyTwice()
{
    ProjectData data;
    fill(data, {{2, "a1b1c1", "EG", "Flur", "first"}, {5, "a1b1c1", "EG", "Flur", "second"}});
    CDataStore store;
    loadTree(data, store);
    QCOMPARE(shape(*store.RootArea()), QStringLiteral("EG:0[Flur:0[first:0]]"));
    QCOMPARE(store.Combinations().Combination(2)->Area(), store.Combinations().Combination(5)->Area());

    // Both keys are spoilt to see which one the sync rewrites. The shared area is written to one
    // combination, the first that has it, so index 5 keeps its text.
    data.array_Code[2] = QStringLiteral("stale");
    data.array_Code[5] = QStringLiteral("stale");
    SyncCombinationCodes(data, store);
    QCOMPARE(data.array_Code[2], QStringLiteral("a1b1c1"));
    QCOMPARE(data.array_Code[5], QStringLiteral("stale"));
}

// Index 2 names no area, so its number a5 is ignored and Flur goes under OG, the area used last;
// b2 gives it sort order 1.
void TestAreaCodes::emptyAreaNameUsesPreviousArea()
{
    ProjectData data;
    // Index 0: no area yet, so its room goes nowhere.
    fill(data, {{0, "a1b1c1", "", "Lost", "L"}, {1, "a2b1c1", "OG", "Bad", "B"}, {2, "a5b2c1", "", "Flur", "F"}});
    const AreaPtr root = GetAreasFromOldArrays(data);
    QCOMPARE(shape(*root), QStringLiteral("OG:1[Bad:0[B:0] Flur:1[F:0]]"));
}

// Keys with two, no or four numbers are passed over without an error, unlike in the combination
// reader below.
void TestAreaCodes::skippedKeys()
{
    ProjectData data;
    fill(data, {{0, "a1b2", "EG", "Bad", "X"}, {1, "", "EG", "Bad", "Y"}, {2, "a1b2c3d4", "EG", "Bad", "Z"},
                {3, "a2b1c1", "OG", "", "W"}});
    const AreaPtr root = GetAreasFromOldArrays(data);
    // Only index 3 has a three-number key; its missing room leaves the
    // combination out.
    QCOMPARE(shape(*root), QStringLiteral("OG:1"));
}

void TestAreaCodes::combinationsRefuseBadKeys_data()
{
    QTest::addColumn<QString>("secondCode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("logged");
    QTest::newRow("two numbers") << "a1b2" << "Open_11_00_GetCombinationsFromOldArrays matches failed" << "";
    QTest::newRow("four numbers") << "a1b1c1d1" << "Open_11_00_GetCombinationsFromOldArrays matches failed" << "";
    // A key with three numbers that leads nowhere is logged with the sort order looked for, b4
    // being 3 and a9 being 8; a wrong count of numbers fails without a log line.
    QTest::newRow("no such room") << "a1b4c1" << "Open_11_00_GetCombinationsFromOldArrays failed"
                                  << "Error: Area \"EG\" has no childArea with SortOrder=3";
    QTest::newRow("no such area") << "a9b1c1" << "Open_11_00_GetCombinationsFromOldArrays failed"
                                  << "Error: Area \"Root\" has no childArea with SortOrder=8";
}

void TestAreaCodes::combinationsRefuseBadKeys()
{
    QFETCH(QString, secondCode);
    QFETCH(QString, description);
    QFETCH(QString, logged);
    ProjectData data;
    fill(data, {{0, "a1b1c1", "EG", "Bad", "B"}});
    // Just the key is set. With empty names the tree builder adds neither area nor room for it, so
    // the lookup has nothing to find.
    data.array_Code[1] = secondCode;
    CDataStore store;
    store.SetRootArea(GetAreasFromOldArrays(data));
    // Earlier rows leave their lines in the same log, so the text is compared from this length on.
    const qsizetype logBefore = logText().size();
    try {
        Open_11_00_GetCombinationsFromOldArrays(data, store);
        QFAIL("a bad key was accepted");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), 42);
        QCOMPARE(e.source(), QStringLiteral("Module_Open_11_00"));
        QCOMPARE(e.description(), description);
    }
    const QString newLog = logText().mid(logBefore);
    if (logged.isEmpty())
        QVERIFY(newLog.isEmpty());
    else
        QVERIFY2(newLog.endsWith(logged + QStringLiteral("\r\n")), qPrintable(newLog));
}

void TestAreaCodes::renumberOrdersThreeLevels()
{
    auto root = std::make_shared<CArea>();
    const auto add = [](CArea &parent, const char *title, int sortOrder) {
        // AddNew with -1 appends, and the order is set afterwards as it is, so that gaps and equal
        // orders can be made without shifting the siblings.
        AreaPtr a = parent.AddNew(QString::fromUtf8(title), -1, QString());
        a->SetSortOrder(std::int16_t(sortOrder));
        return a;
    };
    AreaPtr og = add(*root, "OG", 7);
    add(*root, "EG", 3);
    AreaPtr bad = add(*og, "Bad", 4);
    add(*og, "Flur", 4);
    add(*bad, "B2", 9);
    AreaPtr b1 = add(*bad, "B1", 2);
    add(*b1, "deep", 5);  // a fourth level is ordered but not renumbered
    add(*b1, "deeper", 1);
    // EG 3 and OG 7 become 0 and 1. Bad and Flur share 4 and keep the order in which they were
    // added.
    RenumberAreaSortOrders(*root);
    QCOMPARE(shape(*root), QStringLiteral("EG:0 OG:1[Bad:0[B1:0[deeper:1 deep:5] B2:1] Flur:1]"));
    QCOMPARE(AreaToCode(*b1->Children().Item(1), *root), QString());
}

void TestAreaCodes::areaToCodeByLevel()
{
    auto root = std::make_shared<CArea>();
    AreaPtr area = root->AddNew(QStringLiteral("EG"), -1, QString());
    area = root->AddNew(QStringLiteral("OG"), -1, QString());
    AreaPtr room = area->AddNew(QStringLiteral("Bad"), -1, QString());
    room = area->AddNew(QStringLiteral("Flur"), -1, QString());
    room->AddNew(QStringLiteral("K1"), -1, QString());
    AreaPtr combination = room->AddNew(QStringLiteral("K2"), -1, QString());
    AreaPtr fourth = combination->AddNew(QStringLiteral("x"), -1, QString());
    // A level below the area itself is written as 0; deeper than three levels, or for the root,
    // the code is empty.
    QCOMPARE(AreaToCode(*area, *root), QStringLiteral("a2b0c0"));
    QCOMPARE(AreaToCode(*room, *root), QStringLiteral("a2b2c0"));
    QCOMPARE(AreaToCode(*combination, *root), QStringLiteral("a2b2c2"));
    QCOMPARE(AreaToCode(*fourth, *root), QString());
    QCOMPARE(AreaToCode(*root, *root), QString());
    // Another tree's root is not the root meant.
    CArea other;
    QCOMPARE(AreaToCode(*combination, other), QString());
}

void TestAreaCodes::factoryStoreIsTheDefault()
{
    // The overloads without a store argument use the factory's store, which lives on between
    // tests; it is reset here and again at the end so nothing is left over.
    ResetAppDataStore();
    CDataStore &store = GetFactory().DataStore();
    ProjectData data;
    fill(data, {{4, "a2b1c1", "EG", "Bad", "B"}});
    store.SetRootArea(GetAreasFromOldArrays(data));
    store.SetCombinations(Open_11_00_GetCombinationsFromOldArrays(data));
    SyncCombinationCodes(data);
    QCOMPARE(data.array_Code[4], QStringLiteral("a1b1c1"));
    QCOMPARE(AreaToCode(*store.Combinations().Combination(4)->Area()), QStringLiteral("a1b1c1"));
    ResetAppDataStore();
}

QTEST_GUILESS_MAIN(TestAreaCodes)
#include "tst_areacodes.moc"
