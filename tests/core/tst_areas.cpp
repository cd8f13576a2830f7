/*
 * Checks the tree of areas, the keyed lists that hold the children, and the list of combinations
 * that refers to areas by identifier. The tree owns its areas through shared pointers, while a
 * child knows its parent by a plain pointer that adding sets and that removing the child or
 * destroying the parent clears. Adding and removing shift the siblings' sort orders, but setting a
 * sort order directly or reading from JSON takes the number as it is. Errors are told by number,
 * and changes are checked in a log file that the whole test class shares.
 */
#include "core/areas.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qov;

namespace {

// The title is set before the identifier, so its log line carries an empty identifier;
// changesAreLogged expects that. An empty guid is replaced when the area is added to a parent.
AreaPtr freeArea(const QString &title, std::int16_t sortOrder, const QString &guid = QString())
{
    auto area = std::make_shared<CArea>();
    area->SetTitle(title);
    area->SetSortOrder(sortOrder);
    area->SetGuid(guid);
    return area;
}

QString titles(const CAreaList &list)
{
    QStringList out;
    for (const AreaPtr &a : list)
        out << a->Title();
    return out.join(QLatin1Char(','));
}

QString sortOrders(const CAreaList &list)
{
    QStringList out;
    for (const AreaPtr &a : list)
        out << QString::number(a->SortOrder());
    return out.join(QLatin1Char(','));
}

// A parent whose children carry the given titles and sort orders 0, 1, ...
AreaPtr parentWithChildren(int count)
{
    // The -1 leaves the place to AddNew, which appends, so the children are a, b, c with sort
    // orders 0, 1, 2.
    auto parent = freeArea(QStringLiteral("P"), -1, QStringLiteral("P"));
    for (int i = 0; i < count; ++i)
        parent->AddNew(QString(QChar(u'a' + i)), -1, QString());
    return parent;
}

QJsonObject parse(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Returns 0 when nothing was thrown; an exception of another type passes through to the caller.
int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const QovError &e) {
        return e.number();
    }
    return 0;
}

}  // namespace

class TestAreas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void newGuidIsTheBytesInMemoryOrder();
    void addPlacesBySortOrder_data();
    void addPlacesBySortOrder();
    void addRefusesAreaWithParentOrTakenKey();
    void addNewKeepsOrMakesGuid();
    void removeRenumbersSiblings();
    void removeEmptyParents_data();
    void removeEmptyParents();
    void removeOfNonChildChangesNothing();
    void removedAreaOutlivesItsTree();
    void orderBySortOrderIsStable();
    void nestedAreasByLevel();
    void childLookups();
    void keyedListErrors();
    void changesAreLogged();
    void logLinesKeepIdentifiersAsStored();
    void overlongTitleLoggedByItsStartAndLength();
    void deserializeBuildsSubtreeAsStored();
    void deserializeRefusesBrokenObjects_data();
    void deserializeRefusesBrokenObjects();
    void combinationListKeepsFirstPosition();
    void combinationListDeserialize();

private:
    QString logText() const;
    QTemporaryDir m_logDir;
};

void TestAreas::initTestCase()
{
    QFile log(m_logDir.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
    QVERIFY(GetLogger().isOpen());
}

QString TestAreas::logText() const { return test::readLogFile(m_logDir.filePath(QStringLiteral("log.txt"))); }

void TestAreas::newGuidIsTheBytesInMemoryOrder()
{
    QByteArray bytes;
    {
        // The block ends the first generator before the second starts with the same seed 42, so
        // NewGuid draws the very bytes that were fetched here.
        test::FixedRandom random(42);
        bytes = platform::newGuidBytes();
    }
    test::FixedRandom random(42);
    const QString guid = NewGuid();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                .match(guid)
                .hasMatch());
    QCOMPARE(QString(guid).remove(QLatin1Char('-')), QString::fromLatin1(bytes.toHex().toUpper()));
    // The version nibble sits in byte 7, i.e. at the start of the fourth
    // digit pair of the third group when written in memory order.
    QCOMPARE(guid.at(16), QLatin1Char('4'));
    QVERIFY(NewGuid() != guid);
}

// The three children start with 0, 1, 2. A given place inside that range moves the ones from there
// on up by one: 1 leaves 0 and turns 1, 2 into 2, 3. Beyond the end, 5 is cut to the next free
// number, 3.
void TestAreas::addPlacesBySortOrder_data()
{
    QTest::addColumn<int>("sortOrder");
    QTest::addColumn<QString>("expectedOrders");  // in list order, new area last
    QTest::newRow("none given") << -1 << "0,1,2,3";
    QTest::newRow("beyond the end") << 5 << "0,1,2,3";
    QTest::newRow("in the middle") << 1 << "0,2,3,1";
    QTest::newRow("at the end") << 3 << "0,1,2,3";
    QTest::newRow("at the front") << 0 << "1,2,3,0";
}

void TestAreas::addPlacesBySortOrder()
{
    QFETCH(int, sortOrder);
    QFETCH(QString, expectedOrders);
    AreaPtr parent = parentWithChildren(3);
    AreaPtr added = freeArea(QStringLiteral("new"), std::int16_t(sortOrder));
    parent->Add(added);
    QCOMPARE(sortOrders(parent->Children()), expectedOrders);
    // The new area is last in the list whatever its sort order, and positions count from 1, so it
    // is item 4.
    QCOMPARE(parent->Children().Item(4), added);
    QCOMPARE(added->Parent(), parent.get());
    // An area without an identifier gets one when it is added, 32 digits and 4 dashes, and is
    // filed under it as key.
    QCOMPARE(added->Guid().size(), 36);
    QCOMPARE(parent->Children().Item(added->Guid()), added);
}

void TestAreas::addRefusesAreaWithParentOrTakenKey()
{
    AreaPtr first = parentWithChildren(2);
    AreaPtr second = parentWithChildren(1);
    AreaPtr child = first->Children().Item(1);
    try {
        second->Add(child);
        QFAIL("an area with a parent was added");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), 42);
        QCOMPARE(e.source(), QStringLiteral("CArea-Add"));
        QCOMPARE(e.description(), QStringLiteral("CArea Remove from existing Parent first"));
    }
    // The refusal must come before anything is changed: the child stays with its first parent and
    // the second list does not grow.
    QCOMPARE(child->Parent(), first.get());
    QCOMPARE(second->Children().Count(), 1);

    // A free area whose identifier is already a child's key changes nothing.
    AreaPtr twin = freeArea(QStringLiteral("twin"), 0, child->Guid());
    // With sort order 0 the twin would push both children up by one. Their unchanged 0 and 1 show
    // that the key is tested before the siblings are shifted.
    QCOMPARE(errorNumber([&] { first->Add(twin); }), 457);
    QCOMPARE(twin->Parent(), nullptr);
    QCOMPARE(sortOrders(first->Children()), QStringLiteral("0,1"));
}

void TestAreas::addNewKeepsOrMakesGuid()
{
    auto root = std::make_shared<CArea>();
    AreaPtr given = root->AddNew(QStringLiteral("EG"), -1, QStringLiteral("GIVEN"));
    AreaPtr made = root->AddNew(QStringLiteral("OG"), 0, QString());
    QCOMPARE(given->Guid(), QStringLiteral("GIVEN"));
    QCOMPARE(made->Guid().size(), 36);
    QCOMPARE(made->Title(), QStringLiteral("OG"));
    QCOMPARE(made->SortOrder(), std::int16_t(0));
    QCOMPARE(given->SortOrder(), std::int16_t(1));
    QVERIFY(root->Guid().isEmpty());
}

// Taking out b with sort order 1 closes the gap: c goes from 2 to 1 and d from 3 to 2. The removed
// area itself keeps its identifier, its sort order and its children, so the whole branch can be
// hung elsewhere.
void TestAreas::removeRenumbersSiblings()
{
    AreaPtr parent = parentWithChildren(4);
    AreaPtr b = parent->GetChildBySortOrder(1);
    b->AddNew(QStringLiteral("inner"), -1, QString());
    const QString guid = b->Guid();
    parent->RemoveArea(*b, false);
    QCOMPARE(titles(parent->Children()), QStringLiteral("a,c,d"));
    QCOMPARE(sortOrders(parent->Children()), QStringLiteral("0,1,2"));
    QCOMPARE(b->Parent(), nullptr);
    QCOMPARE(b->Guid(), guid);
    QCOMPARE(b->SortOrder(), std::int16_t(1));
    QCOMPARE(b->Children().Count(), 1);

    // A removed area is free again and can go elsewhere.
    AreaPtr other = parentWithChildren(1);
    other->Add(b);
    QCOMPARE(b->Parent(), other.get());

    b->RemoveFromParent();
    QCOMPARE(other->Children().Count(), 1);
    b->RemoveFromParent();  // without a parent nothing happens
    QCOMPARE(b->Parent(), nullptr);
}

void TestAreas::removeEmptyParents_data()
{
    QTest::addColumn<bool>("removeEmptyParents");
    QTest::addColumn<QString>("rootChildren");
    QTest::newRow("removed upward") << true << "OG";
    QTest::newRow("kept") << false << "EG,OG";
}

// Küche is the one child of EG. With the flag set, the emptied EG leaves the root as well, and OG
// moves up to sort order 0.
void TestAreas::removeEmptyParents()
{
    QFETCH(bool, removeEmptyParents);
    QFETCH(QString, rootChildren);
    auto root = std::make_shared<CArea>();
    AreaPtr eg = root->AddNew(QStringLiteral("EG"), -1, QString());
    root->AddNew(QStringLiteral("OG"), -1, QString());
    AreaPtr room = eg->AddNew(QStringLiteral("Küche"), -1, QString());
    eg->RemoveArea(*room, removeEmptyParents);
    QCOMPARE(titles(root->Children()), rootChildren);
    QCOMPARE(root->GetChildBySortOrder(0)->Title(), rootChildren.section(QLatin1Char(','), 0, 0));
    QCOMPARE(eg->Parent() == nullptr, removeEmptyParents);
    QCOMPARE(room->Parent(), nullptr);
}

// The stranger has the same title and sort order as a child of the second parent, so a match by
// either of them would remove the wrong area.
void TestAreas::removeOfNonChildChangesNothing()
{
    AreaPtr first = parentWithChildren(3);
    AreaPtr second = parentWithChildren(3);
    AreaPtr stranger = first->GetChildBySortOrder(0);
    second->RemoveArea(*stranger, true);
    QCOMPARE(stranger->Parent(), first.get());
    QCOMPARE(sortOrders(second->Children()), QStringLiteral("0,1,2"));
    QCOMPARE(first->Children().Count(), 3);
}

void TestAreas::removedAreaOutlivesItsTree()
{
    CCombinationList combinations;
    AreaPtr room;
    {
        auto root = std::make_shared<CArea>();
        AreaPtr eg = root->AddNew(QStringLiteral("EG"), -1, QString());
        room = eg->AddNew(QStringLiteral("Bad"), -1, QString());
        auto combination = std::make_shared<CCombination>();
        combination->SetArea(room->AddNew(QStringLiteral("K1"), -1, QStringLiteral("K1")));
        combinations.SetCombination(4, combination);
        eg->RemoveArea(*room, true);  // eg leaves the root too and is dropped
    }
    // The room's former parent is gone; nothing points at it any more.
    QCOMPARE(room->Parent(), nullptr);
    AreaPtr k1 = combinations.Combination(4)->Area();
    QCOMPARE(k1->Parent(), room.get());
    // Dropping the last pointer to Bad destroys it. K1 lives on through the combination, and its
    // parent pointer must be cleared then, or it would point to freed memory.
    room.reset();
    QCOMPARE(k1->Parent(), nullptr);
    QCOMPARE(combinations.Serialize(), QStringLiteral("[{\"Id\":\"4\",\"AreaGuid\":\"K1\"}]"));
}

void TestAreas::orderBySortOrderIsStable()
{
    auto parent = std::make_shared<CArea>();
    const QList<std::pair<QString, int>> members = {{"a", 2}, {"b", 0}, {"c", 2}, {"d", 1}};
    for (const auto &[title, order] : members) {
        AreaPtr area = freeArea(title, -1);
        parent->Add(area);
        // The sort order is set after Add, which would otherwise place the area and shift others;
        // this way a and c can both have 2.
        area->SetSortOrder(std::int16_t(order));
    }
    AreaPtr a = parent->Children().Item(1);
    a->AddNew(QStringLiteral("y"), -1, QString())->SetSortOrder(1);
    a->AddNew(QStringLiteral("x"), -1, QString())->SetSortOrder(0);

    // Without the flag the children's own lists stay as they are: y before x under a, until the
    // call with true below sorts them. Equal orders keep their place in the list, a before c.
    parent->Children().OrderBySortOrder(false);
    QCOMPARE(titles(parent->Children()), QStringLiteral("b,d,a,c"));
    QCOMPARE(sortOrders(parent->Children()), QStringLiteral("0,1,2,2"));
    QCOMPARE(titles(a->Children()), QStringLiteral("y,x"));
    QCOMPARE(parent->Children().Item(a->Guid()), a);

    parent->Children().OrderBySortOrder(true);
    QCOMPARE(titles(a->Children()), QStringLiteral("x,y"));
}

// Level 0 is the list itself, each further level the children of the one before, parent by parent:
// both rooms of EG come before Flur of OG. A level without areas and a negative level give an
// empty list.
void TestAreas::nestedAreasByLevel()
{
    auto root = std::make_shared<CArea>();
    AreaPtr eg = root->AddNew(QStringLiteral("EG"), -1, QString());
    AreaPtr og = root->AddNew(QStringLiteral("OG"), -1, QString());
    eg->AddNew(QStringLiteral("Küche"), -1, QString())->AddNew(QStringLiteral("K1"), -1, QString());
    eg->AddNew(QStringLiteral("Bad"), -1, QString());
    og->AddNew(QStringLiteral("Flur"), -1, QString())->AddNew(QStringLiteral("K2"), -1, QString());

    QCOMPARE(titles(root->Children().GetAllNestedAreas(0)), QStringLiteral("EG,OG"));
    QCOMPARE(titles(root->Children().GetAllNestedAreas(1)), QStringLiteral("Küche,Bad,Flur"));
    QCOMPARE(titles(root->Children().GetAllNestedAreas(2)), QStringLiteral("K1,K2"));
    QCOMPARE(root->Children().GetAllNestedAreas(3).Count(), 0);
    QCOMPARE(root->Children().GetAllNestedAreas(-1).Count(), 0);
    QCOMPARE(CAreaList().GetAllNestedAreas(0).Count(), 0);
    // The same objects, not copies.
    QCOMPARE(root->Children().GetAllNestedAreas(0).Item(2), og);
}

void TestAreas::childLookups()
{
    auto root = std::make_shared<CArea>();
    root->SetGuid(QStringLiteral("ROOT"));
    AreaPtr eg = root->AddNew(QStringLiteral("EG"), -1, QStringLiteral("EG"));
    AreaPtr deep = eg->AddNew(QStringLiteral("Küche"), -1, QStringLiteral("X"));
    root->AddNew(QStringLiteral("OG"), -1, QStringLiteral("OG"));

    // The area itself is not part of the search. Without the flag only direct children are seen; X
    // lies one level deeper and needs it. A miss gives null and no error.
    QCOMPARE(root->GetChildByGuid(QStringLiteral("ROOT"), true), nullptr);
    QCOMPARE(root->GetChildByGuid(QStringLiteral("X"), false), nullptr);
    QCOMPARE(root->GetChildByGuid(QStringLiteral("X"), true), deep);
    QCOMPARE(root->GetChildByGuid(QStringLiteral("OG"), false)->Title(), QStringLiteral("OG"));
    QCOMPARE(root->GetChildBySortOrder(1)->Title(), QStringLiteral("OG"));
    QCOMPARE(root->GetChildBySortOrder(2), nullptr);
}

void TestAreas::keyedListErrors()
{
    AreaPtr parent = parentWithChildren(2);
    CAreaList &list = parent->Children();
    // Positions run from 1 to Count, so 0 and 3 fail with 9. An unknown key gives 5 and a key
    // already in use 457.
    QCOMPARE(errorNumber([&] { list.Item(0); }), 9);
    QCOMPARE(errorNumber([&] { list.Item(3); }), 9);
    QCOMPARE(errorNumber([&] { list.Item(QStringLiteral("nope")); }), 5);
    QCOMPARE(errorNumber([&] { list.Remove(QStringLiteral("nope")); }), 5);
    QCOMPARE(errorNumber([&] { list.Add(std::make_shared<CArea>(), list.Item(1)->Guid()); }), 457);
    QCOMPARE(list.Count(), 2);
    list.Add(std::make_shared<CArea>(), QString());  // without key
    QCOMPARE(list.Count(), 3);
    list.Remove(1);
    QCOMPARE(list.Item(1)->Title(), QStringLiteral("b"));
}

void TestAreas::changesAreLogged()
{
    const int before = int(logText().size());
    auto root = std::make_shared<CArea>();
    root->SetGuid(QStringLiteral("R"));
    AreaPtr area = freeArea(QStringLiteral("Küche"), -1, QStringLiteral("G1"));
    root->Add(area);
    area->SetTitle(QStringLiteral("Küche"));  // same text: no line
    area->SetTitle(QStringLiteral("küche"));
    area->SetSortOrder(0);  // unchanged: no line
    area->SetSortOrder(3);
    area->RemoveFromParent();

    const QStringList lines = logText().mid(before).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList messages;
    for (const QString &line : lines)
        messages << line.section(QStringLiteral(" Info: "), 1);
    // The order of the lines is the order of the steps in Add: first the parent, then the sort
    // order from -1 to 0, then the parent's own line about the new child. The first line has a gap
    // where the identifier was still empty.
    const QStringList expected = {
        QStringLiteral("Area  Title changed from  to Küche"),
        QStringLiteral("Area G1 Parent changed from Nothing to R"),
        QStringLiteral("Area G1 SortOrder changed from -1 to 0"),
        QStringLiteral("Area R new child area G1 added"),
        QStringLiteral("Area G1 Title changed from Küche to küche"),
        QStringLiteral("Area G1 SortOrder changed from 0 to 3"),
        QStringLiteral("Area G1 Parent changed from R to Nothing"),
    };
    QCOMPARE(messages, expected);
}

void TestAreas::logLinesKeepIdentifiersAsStored()
{
    // An identifier read from a file can be any text, place markers included.
    AreaPtr area = freeArea(QStringLiteral("EG"), -1, QStringLiteral("G%2%3"));
    const int before = int(logText().size());
    // If the line were put together by one arg call after another, the %2 in the identifier would
    // be replaced by the next value.
    area->SetSortOrder(5);
    QCOMPARE(logText().mid(before).section(QStringLiteral(" Info: "), 1).trimmed(),
             QStringLiteral("Area G%2%3 SortOrder changed from -1 to 5"));
}

// A damaged file's title of megabytes, read and then cut by the reader,
// reaches the log by its start and length, not whole.
void TestAreas::overlongTitleLoggedByItsStartAndLength()
{
    const QString title = QStringLiteral("Keller") + QString(100000, QLatin1Char('k'));
    const QString cut = title.left(32767);
    CArea area;
    area.SetGuid(QStringLiteral("G"));
    const int before = int(logText().size());
    area.SetTitle(title);
    // The old title is shown by its first 100 characters and the mark again, while the new one of
    // 32767 characters is still written whole.
    area.SetTitle(cut);
    QCOMPARE(area.Title(), cut);
    const QStringList lines = logText().mid(before).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QString mark = QStringLiteral("... (100006 characters)");
    const QString start = title.left(100) + mark;
    QCOMPARE(lines[0].section(QStringLiteral(" Info: "), 1), QStringLiteral("Area G Title changed from  to ") + start);
    QVERIFY(lines[1].section(QStringLiteral(" Info: "), 1) ==
            QStringLiteral("Area G Title changed from ") + start + QStringLiteral(" to ") + cut);
}

void TestAreas::deserializeBuildsSubtreeAsStored()
{
    test::FixedRandom random(3);
    const QJsonObject object = parse(R"({"Title":"Root","SortOrder":"-1","Guid":"R","Children": [
        {"Title":"EG","SortOrder":"5","Guid":"A","Children": [
            {"Title":"Bad","SortOrder":0,"Guid":"","Children": []}]},
        {"Title":"OG","SortOrder":"5","Guid":"B","Children": []}]})");
    CArea root;
    QCOMPARE(&root.Deserialize(object), &root);
    QCOMPARE(root.Guid(), QStringLiteral("R"));
    QCOMPARE(titles(root.Children()), QStringLiteral("EG,OG"));
    // Both children have 5: reading does not place them as Add would, which would have made them 0
    // and 1.
    QCOMPARE(sortOrders(root.Children()), QStringLiteral("5,5"));  // taken as stored
    AreaPtr bath = root.GetChildByGuid(QStringLiteral("A"), false)->Children().Item(1);
    QCOMPARE(bath->Guid().size(), 36);  // an empty identifier gets a new one
    QCOMPARE(bath->Parent()->Title(), QStringLiteral("EG"));
    QCOMPARE(root.GetChildByGuid(bath->Guid(), true), bath);
}

// 13 stands for a missing member or one of the wrong type, 6 for a number outside 16 bits such as
// 40000, 457 for two children with one identifier and 42 for nesting that is too deep.
void TestAreas::deserializeRefusesBrokenObjects_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("error");
    // Members are checked before any is applied; a broken child fails after
    // its parent's own members were set.
    QTest::newRow("no children") << QByteArray(R"({"Title":"T","SortOrder":"1","Guid":"G"})") << 13;
    QTest::newRow("sort order not a number")
        << QByteArray(R"({"Title":"T","SortOrder":"x","Guid":"G","Children": []})") << 13;
    QTest::newRow("sort order too large")
        << QByteArray(R"({"Title":"T","SortOrder":"40000","Guid":"G","Children": []})") << 6;
    QTest::newRow("title not a text") << QByteArray(R"({"Title":7,"SortOrder":"1","Guid":"G","Children": []})") << 13;
    QTest::newRow("child not an object")
        << QByteArray(R"({"Title":"T","SortOrder":"1","Guid":"G","Children": [3]})") << 13;
    QTest::newRow("broken child")
        << QByteArray(R"({"Title":"T","SortOrder":"1","Guid":"G","Children": [{"Title":"C"}]})") << 13;
    QTest::newRow("twin children")
        << QByteArray(R"({"Title":"T","SortOrder":"1","Guid":"G","Children": [
               {"Title":"C","SortOrder":"0","Guid":"X","Children": []},
               {"Title":"D","SortOrder":"1","Guid":"X","Children": []}]})")
        << 457;
    QByteArray deep = R"({"Title":"L","SortOrder":"0","Guid":"","Children": []})";
    // Each turn wraps the text in one more area, so the innermost lies kMaxDepth + 1 levels below
    // the outermost.
    for (int i = 0; i < CArea::kMaxDepth + 1; ++i)
        deep = R"({"Title":"L","SortOrder":"0","Guid":"","Children": [)" + deep + "]}";
    QTest::newRow("too deep") << deep << 42;
}

void TestAreas::deserializeRefusesBrokenObjects()
{
    QFETCH(QByteArray, json);
    QFETCH(int, error);
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    // A typing error in a row's JSON would parse to an empty object and could give 13 for the
    // wrong reason.
    QVERIFY(!object.isEmpty());
    CArea area;
    area.SetTitle(QStringLiteral("before"));
    QCOMPARE(errorNumber([&] { area.Deserialize(object); }), error);
    // A missing or empty Children array marks the rows whose own members are at fault; there the
    // title must still be "before". Rows with a broken child have a filled array and may have
    // changed the title already.
    const bool ownMembersBroken = error == 6 || !object.value(QStringLiteral("Children")).toArray().size();
    if (ownMembersBroken)
        QCOMPARE(area.Title(), QStringLiteral("before"));
}

void TestAreas::combinationListKeepsFirstPosition()
{
    auto root = std::make_shared<CArea>();
    AreaPtr k1 = root->AddNew(QStringLiteral("K1"), -1, QStringLiteral("G1"));
    AreaPtr k2 = root->AddNew(QStringLiteral("K2"), -1, QStringLiteral("G2"));
    CCombinationList list;
    auto c7 = std::make_shared<CCombination>();
    c7->SetArea(k1);
    list.SetCombination(7, c7);
    auto c2 = std::make_shared<CCombination>();
    c2->SetArea(k2);
    list.SetCombination(2, c2);
    auto replacement = std::make_shared<CCombination>();
    replacement->SetArea(k2);
    // Id 7 is set again after 2 was added. The new object takes over the old one's place, so 7
    // stays in front of 2 in the written text.
    list.SetCombination(7, replacement);

    QCOMPARE(list.Count(), 2);
    QCOMPARE(replacement->Id(), std::int16_t(7));
    QCOMPARE(list.Serialize(), QStringLiteral(R"([{"Id":"7","AreaGuid":"G2"},{"Id":"2","AreaGuid":"G2"}])"));
    QCOMPARE(list.GetCombinationByArea(k2.get()), replacement);
    QCOMPARE(list.GetCombinationByArea(k1.get()), nullptr);
    // Asking for an unknown Id gives null and must not add an entry, as the count shows.
    QCOMPARE(list.Combination(99), nullptr);
    QCOMPARE(list.Count(), 2);
}

void TestAreas::combinationListDeserialize()
{
    auto root = std::make_shared<CArea>();
    AreaPtr eg = root->AddNew(QStringLiteral("EG"), -1, QStringLiteral("A"));
    AreaPtr k = eg->AddNew(QStringLiteral("K"), -1, QStringLiteral("K"));
    // A later area with a known identifier (outside the invariant) is not
    // the one found: the search goes depth first.
    root->AddNew(QStringLiteral("twin"), -1, QString())->AddNew(QStringLiteral("K again"), -1, QStringLiteral("K"));
    const QJsonArray array = QJsonDocument::fromJson(
        R"([{"Id":"5","AreaGuid":"A"},{"Id":3,"AreaGuid":"K"},{"Id":"5","AreaGuid":"K"},{"Id":"6","AreaGuid":"gone"}])")
                                 .array();
    // Id 5 comes first with area A, then 3, then 5 again with K, which replaces the first in its
    // place; 6 names an area that is not in the tree and is dropped. That leaves 5 and 3, both
    // with K.
    const CCombinationList list = CCombinationList::Deserialize(array, *root);
    QCOMPARE(list.Count(), 2);  // the element without an area is dropped
    QCOMPARE(list.Serialize(), QStringLiteral(R"([{"Id":"5","AreaGuid":"K"},{"Id":"3","AreaGuid":"K"}])"));
    QCOMPARE(list.Combination(3)->Area(), k);

    QCOMPARE(CCombinationList::Deserialize(QJsonArray(), *root).Count(), 0);
    const auto refused = [&](const char *json) {
        return errorNumber([&] { CCombinationList::Deserialize(QJsonDocument::fromJson(json).array(), *root); });
    };
    QCOMPARE(refused(R"([{"Id":"x","AreaGuid":"K"}])"), 13);
    // An Id that is a number but outside the range, 256 or -1, gives 9; text gives 13, and so does
    // a missing AreaGuid, while an unknown one is just dropped as above.
    QCOMPARE(refused(R"([{"Id":"256","AreaGuid":"K"}])"), 9);
    QCOMPARE(refused(R"([{"Id":"-1","AreaGuid":"K"}])"), 9);
    QCOMPARE(refused(R"([{"Id":"1"}])"), 13);
}

QTEST_GUILESS_MAIN(TestAreas)
#include "tst_areas.moc"
