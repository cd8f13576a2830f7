/*
 * Drives the edits of a project's tree of areas, rooms and combinations (create, rename, delete,
 * drag and drop) and compares the outcome with expected text. The same data lives twice, in the
 * index-ordered arrays of ProjectData and in the CDataStore's area tree. A Fixture fills both from
 * text rows, an edit runs on the pair, tables(), treeOrder() and storeText() turn the result back
 * into text, and checkInvariants() tells whether the two sides still agree. Answers to prompts are
 * queued before the edit that asks for them, and logged lines are read back from a temporary
 * folder set up once for the run. Further tests cover code parsing, shapes, copying, changed radio
 * receivers and the store's combination list.
 */
#include "core/areacodes.h"
#include "core/areas.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/areatree.h"
#include "inputs/areatreeedit.h"
#include "inputs/combinationshapes.h"
#include "inputs/inputwindowsteps.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using platform::MsgAnswer;

namespace {

// A project whose combinations are given as "a1b1c1=Area/Room/Name" in
// index order, with the store's tree built from them.
struct Fixture {
    std::unique_ptr<ProjectData> pd = std::make_unique<ProjectData>();
    // Filled once by the constructor. A test that afterwards writes to pd or removes a store node
    // directly makes the two sides disagree on purpose.
    CDataStore store;

    // The position in rows becomes the combination index, so expected tables can be written in the
    // same order. A missing name part becomes an empty string through value(), and
    // "a1b1c2=/R/Hidden" gives an empty area name. There is no bound check: rows may hold at most
    // model::Combinations entries.
    explicit Fixture(const QStringList &rows)
    {
        ResetProjectData(*pd);
        for (int i = 0; i < rows.size(); ++i) {
            const QStringList kv = rows[i].split(QLatin1Char('='));
            const QStringList names = kv.value(1).split(QLatin1Char('/'));
            pd->array_Code[i] = kv[0];
            pd->array_EGOGText[i] = names.value(0);
            pd->array_ZimmerText[i] = names.value(1);
            pd->array_Kombination[i] = names.value(2);
            // A number other than 0 marks the index as in use; tables() stops at the first 0.
            pd->array_KombiNummer[i] = 1;
        }
        // Comes last because the store's tree is derived from the arrays filled above.
        store.SetRootArea(GetAreasFromOldArrays(*pd));
    }
};

// The tables in index order: "code=area/room/name" of every index in use.
QStringList tables(const ProjectData &pd)
{
    QStringList out;
    // Ends at the first unused index, so a combination behind a hole would not be listed. Edits
    // keep the used indexes together, and a hole shows up as a result that is too short.
    for (int i = 0; i < model::Combinations && pd.array_KombiNummer[i]; ++i)
        out << pd.array_Code[i] + QLatin1Char('=') + pd.array_EGOGText[i] + QLatin1Char('/') +
                   pd.array_ZimmerText[i] + QLatin1Char('/') + pd.array_Kombination[i];
    return out;
}

// The combination names in tree order.
QStringList treeOrder(const ProjectData &pd)
{
    QStringList out;
    // BuildTreeNodes reads only the arrays, so this text says nothing about the store; storeText()
    // covers that side.
    for (const TreeNode &node : BuildTreeNodes(pd))
        out << node.key + QLatin1Char(':') + node.text;
    return out;
}

// The store's tree as titles in sort order.
QString storeText(const CArea &area)
{
    // Sorts a copy, because the position in Children() need not follow SortOrder() and the store
    // itself must stay as the edit left it.
    QList<AreaPtr> children(area.Children().begin(), area.Children().end());
    std::sort(children.begin(), children.end(),
              [](const AreaPtr &a, const AreaPtr &b) { return a->SortOrder() < b->SortOrder(); });
    QStringList parts;
    // A node with children gets them in square brackets, a leaf is its bare title: one room with
    // two combinations reads "A[R[K1 K2]]".
    for (const AreaPtr &child : children)
        parts << child->Title() +
                     (child->Children().Count() ? QLatin1Char('[') + storeText(*child) + QLatin1Char(']') : QString());
    return parts.join(QLatin1Char(' '));
}

// Every code canonical, storage compact, numbers without gaps, each code
// leading to its store area (sort order = number - 1) and no store area
// without a code. Returns the first fault found, empty when none.
QString checkInvariants(const ProjectData &pd, const CDataStore &store)
{
    // Also used on a project with every index taken. The count comparison at the end then holds
    // only if this call gives model::Combinations for a full project.
    const int n = FindFirstFreeCombination(pd);
    int areaNodes = 0;
    QSet<QString> rooms;
    QSet<QString> codes;
    for (int i = 0; i < model::Combinations; ++i) {
        const QString &code = pd.array_Code[i];
        // From the first free index on, both the code and the number must be cleared. An edit that
        // frees an index but forgets one of the two is caught here.
        if (i >= n) {
            if (!code.isEmpty() || pd.array_KombiNummer[i])
                return QStringLiteral("index %1 beyond the compact range is used").arg(i);
            continue;
        }
        if (!IsCanonicalCombinationCode(code))
            return QStringLiteral("index %1 has code '%2'").arg(i).arg(code);
        // Two equal codes would lead to the same store leaf and pass the lookup below, so
        // duplicates are refused before it.
        if (codes.contains(code))
            return QStringLiteral("code %1 twice").arg(code);
        codes.insert(code);
        const CodeNumbers c = SplitCode(code);
        const CArea *leaf = FindStoreArea(store, c.area, c.room, c.combination);
        if (!leaf || leaf->Title() != pd.array_Kombination[i])
            return QStringLiteral("no store area for %1").arg(code);
        // Both lookups are dereferenced without a null test. That relies on the leaf having been
        // found just above under the same area and room, so this has to stay behind that test.
        if (FindStoreArea(store, c.area)->Title() != pd.array_EGOGText[i] ||
            FindStoreArea(store, c.area, c.room)->Title() != pd.array_ZimmerText[i])
            return QStringLiteral("store names differ for %1").arg(code);
        // Combinations of one room share the key with combination number 0, so a2b1c1 and a2b1c2
        // both add a2b1c0 and the set ends up with one entry per room.
        rooms.insert(MakeCode(c.area, c.room, 0));
    }
    // Numbers without gaps: each combination, room and area number above 1
    // has its predecessor.
    QSet<QString> roomKeys = rooms;
    // Looking one number back is enough, since the predecessor is tested in its own turn. With
    // a1b3c1 present and no code in room 2 the result is "room gap before a1b3c1". For areas it
    // suffices to look for room 1 of the previous area, because the room rule demands a room 1 in
    // each area.
    for (const QString &code : codes) {
        const CodeNumbers c = SplitCode(code);
        if (c.combination > 1 && !codes.contains(MakeCode(c.area, c.room, c.combination - 1)))
            return QStringLiteral("gap before %1").arg(code);
        if (c.room > 1 && !roomKeys.contains(MakeCode(c.area, c.room - 1, 0)))
            return QStringLiteral("room gap before %1").arg(code);
        if (c.area > 1 && !roomKeys.contains(MakeCode(c.area - 1, 1, 0)))
            return QStringLiteral("area gap before %1").arg(code);
    }
    int leaves = 0;
    int roomNodes = 0;
    // The loop over the codes showed that each code has its store area. Counting the store's nodes
    // covers the other direction: with equal counts on all three levels no leftover area, room or
    // combination can remain in the store.
    for (const AreaPtr &area : store.RootArea()->Children()) {
        ++areaNodes;
        for (const AreaPtr &room : area->Children()) {
            ++roomNodes;
            leaves += room->Children().Count();
        }
    }
    // Rooms of one area collapse to one number here, which gives the area count the codes call
    // for.
    QSet<int> areas;
    for (const QString &r : rooms)
        areas.insert(SplitCode(r).area);
    if (leaves != n || roomNodes != rooms.size() || areaNodes != areas.size())
        return QStringLiteral("store holds %1 areas, %2 rooms, %3 combinations for %4 codes")
            .arg(areaNodes)
            .arg(roomNodes)
            .arg(leaves)
            .arg(n);
    return {};
}

// One room and one combination per area, so removing or moving a combination empties its area and
// forces the areas behind it to be renumbered. The K number is index + 1, which lets an expected
// tree show which index went where.
const QStringList kThreeAreas{"a1b1c1=A1/R1/K1", "a2b1c1=A2/R1/K2", "a3b1c1=A3/R1/K3"};
// Four combinations in a single room, for reordering where only the last number of the code
// changes.
const QStringList kFourInRoom{"a1b1c1=A/R/K1", "a1b1c2=A/R/K2", "a1b1c3=A/R/K3", "a1b1c4=A/R/K4"};

}  // namespace

// Qt Test calls each private slot as a test, after initTestCase(). A slot whose name ends in _data
// fills the rows, and the slot without that ending runs once per row, fetching the columns by
// name; a column name must therefore match the QFETCH variable exactly.
class TestAreaTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void codeParts_data();
    void codeParts();
    void treeNodes_data();
    void treeNodes();
    void dropRules_data();
    void dropRules();
    void create_data();
    void create();
    void createRefusedWhenFull();
    void createFirstArea();
    void rename_data();
    void rename();
    void renameWithoutStoreAreaKeepsNames();
    void deleteCombination_data();
    void deleteCombination();
    void deleteRefusals_data();
    void deleteRefusals();
    void drops_data();
    void drops();
    void dropOnItselfLogsNothing();
    void editsWithoutStoreAreaChangeNothing_data();
    void editsWithoutStoreAreaChangeNothing();
    void randomEditsKeepInvariants();
    void builtInActuatorLocations();
    void clearAndCopyCombination();
    void shapes_data();
    void shapes();
    void changedReceivers_data();
    void changedReceivers();
    void storeCombinationsRebuilt();
    void unplacedCombinations_data();
    void unplacedCombinations();

private:
    QString logText() const;
    // Shared by all tests of the run and not emptied between them. A test that expects silence
    // therefore compares logText() before and after instead of expecting no text.
    QTemporaryDir m_logDir;
};

void TestAreaTree::initTestCase()
{
    // The file exists before the logger is given the folder, so logText() can open it even when
    // nothing has been logged yet.
    QFile log(m_logDir.filePath(QStringLiteral("log.txt")));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.close();
    SetLoggerFolder(m_logDir.path());
}

QString TestAreaTree::logText() const
{
    QFile f(m_logDir.filePath(QStringLiteral("log.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Drops the first two bytes, where a UTF-16 file carries its byte order mark. An empty file
    // gives an empty text, as mid() past the end is allowed.
    const QByteArray bytes = f.readAll().mid(2);
    // Takes the bytes as UTF-16 in the byte order of the machine, two bytes per unit; an odd byte
    // at the end is left out.
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

// The parts are expected as text, not as numbers: "a01b1c1" keeps "01", and that leading zero is
// what makes it non-canonical. A part counts only when the letter that closes it is there, so
// "a4b2" has no room part and "a4c2" no area part.
void TestAreaTree::codeParts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("combination");
    QTest::addColumn<bool>("canonical");
    QTest::newRow("plain") << "a2b1c3" << "2" << "1" << "3" << true;
    QTest::newRow("many digits") << "a12b10c256" << "12" << "10" << "256" << true;
    QTest::newRow("upper-case letters") << "A2B1C3" << "2" << "1" << "3" << true;
    // Number 0 stands for "not on this level". Such keys name an area or room node and must not
    // pass as the code of a combination.
    QTest::newRow("room key") << "a4b2c0" << "4" << "2" << "0" << false;
    QTest::newRow("no c") << "a4b2" << "4" << "" << "" << false;
    QTest::newRow("no b") << "a4c2" << "" << "" << "2" << false;
    QTest::newRow("leading zero") << "a01b1c1" << "01" << "1" << "1" << false;
    QTest::newRow("empty") << "" << "" << "" << "" << false;
}

void TestAreaTree::codeParts()
{
    QFETCH(QString, code);
    QFETCH(QString, area);
    QFETCH(QString, room);
    QFETCH(QString, combination);
    QFETCH(bool, canonical);
    QCOMPARE(CodeAreaPart(code), area);
    QCOMPARE(CodeRoomPart(code), room);
    QCOMPARE(CodeCombinationPart(code), combination);
    QCOMPARE(IsCanonicalCombinationCode(code), canonical);
}

void TestAreaTree::treeNodes_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("nodes");
    QTest::newRow("areas in number order, gap kept")
        << QStringList{"a3b1c1=Drei/R/K3", "a1b1c1=Eins/R/K1"}
        << QStringList{"a1b0c0:Eins", "a1b1c0:R", "a1b1c1:K1", "a3b0c0:Drei", "a3b1c0:R", "a3b1c1:K3"};
    // The name of a shared node comes from the lowest index below it. Index 0 provides "A" and
    // "R2", so the differing "X" and "Y" of index 2 do not appear although its combination sorts
    // before that of index 0.
    QTest::newRow("rooms and combinations ordered, names from the lowest index")
        << QStringList{"a1b2c2=A/R2/K22", "a1b1c1=A/R1/K11", "a1b2c1=X/Y/K21"}
        << QStringList{"a1b0c0:A", "a1b1c0:R1", "a1b1c1:K11", "a1b2c0:R2", "a1b2c1:K21", "a1b2c2:K22"};
    // One usable row and four that must vanish: an empty area name, area number 0, a room part
    // that is no number, and a second use of a1b1c1, where the lower index wins.
    QTest::newRow("empty area name and broken codes stay out")
        << QStringList{"a1b1c1=A/R/K", "a1b1c2=/R/Hidden", "a0b1c1=A/R/Zero", "a1bxc1=A/R/Bad",
                       "a1b1c1=A/R/Twice"}
        << QStringList{"a1b0c0:A", "a1b1c0:R", "a1b1c1:K"};
}

void TestAreaTree::treeNodes()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, nodes);
    Fixture f(rows);
    QCOMPARE(treeOrder(*f.pd), nodes);
    const QList<TreeNode> built = BuildTreeNodes(*f.pd);
    // A node's kind can be recovered from its tag and from its key, and a combination's tag also
    // carries its index. Both routes must agree with the fields of the node.
    for (const TreeNode &node : built) {
        QCOMPARE(NodeKindFromTag(node.tag), node.kind);
        QCOMPARE(NodeKindOfKey(node.key), node.kind);
        if (node.kind == NodeKind::Combination) {
            QCOMPARE(CombinationIndexFromTag(node.tag), node.index);
            // Fixture rows set code, names and number but no shape or device; "leer" is the image
            // expected for such a combination.
            QCOMPARE(node.image, QStringLiteral("leer"));
        }
    }
}

// Drops are allowed only between nodes of the same level. On the same parent they reorder, on
// another parent they move. A node dropped on itself is allowed too: a combination is then
// selected, while a room or an area leads to no action.
void TestAreaTree::dropRules_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<int>("action");
    const int none = int(DropAction::Nothing);
    QTest::newRow("combination on itself") << "a1b1c2" << "a1b1c2" << true << int(DropAction::SelectCombination);
    QTest::newRow("combination in its room") << "a1b1c1" << "a1b1c3" << true << int(DropAction::ReorderCombination);
    QTest::newRow("combination to another room") << "a1b1c1" << "a1b2c1" << true << int(DropAction::MoveCombination);
    QTest::newRow("combination to another area") << "a1b1c1" << "a2b1c1" << true << int(DropAction::MoveCombination);
    QTest::newRow("room on itself") << "a1b2c0" << "a1b2c0" << true << none;
    QTest::newRow("room in its area") << "a1b1c0" << "a1b2c0" << true << int(DropAction::ReorderRoom);
    QTest::newRow("room to another area") << "a1b1c0" << "a2b1c0" << true << int(DropAction::MoveRoom);
    QTest::newRow("area on area") << "a3b0c0" << "a1b0c0" << true << int(DropAction::ReorderArea);
    QTest::newRow("area on itself") << "a1b0c0" << "a1b0c0" << true << none;
    QTest::newRow("room on combination") << "a1b1c0" << "a1b1c1" << false << none;
    QTest::newRow("area on room") << "a1b0c0" << "a1b1c0" << false << none;
    QTest::newRow("combination on area") << "a1b1c1" << "a2b0c0" << false << none;
    QTest::newRow("no source") << "" << "a1b1c1" << false << none;
}

void TestAreaTree::dropRules()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    QFETCH(int, action);
    QCOMPARE(IsTreeDropAllowed(source, target), allowed);
    // For a refused pair the action column is only a filler, and TreeDropActionFor is not asked.
    if (allowed)
        QCOMPARE(int(TreeDropActionFor(source, target)), action);
}

// A new node takes the number of the node it is created on and pushes that node and its later
// siblings up by one. A new area brings a room and a combination along, a new room brings a
// combination, so no branch ends without a leaf.
void TestAreaTree::create_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("selected");
    // A2 had number 2 and becomes 3, A3 becomes 4, A1 in front is untouched.
    QTest::newRow("new area before area 2 of 3")
        << kThreeAreas << "area" << "a2b0c0"
        << QStringList{"a1b0c0:A1", "a1b1c0:R1", "a1b1c1:K1", "a2b0c0:Neuer Bereich", "a2b1c0:Neuer Raum",
                       "a2b1c1:Neue Kombination", "a3b0c0:A2", "a3b1c0:R1", "a3b1c1:K2", "a4b0c0:A3",
                       "a4b1c0:R1", "a4b1c1:K3"}
        << "a2b0c0";
    // The key of an area has room number 0, which names no place among the rooms; the new room
    // then goes to the front.
    QTest::newRow("new room on an area node is room 1")
        << QStringList{"a1b1c1=A/R1/K1", "a1b2c1=A/R2/K2"} << "room" << "a1b0c0"
        << QStringList{"a1b0c0:A", "a1b1c0:Neuer Raum", "a1b1c1:Neue Kombination", "a1b2c0:R1", "a1b2c1:K1",
                       "a1b3c0:R2", "a1b3c1:K2"}
        << "a1b1c0";
    QTest::newRow("new room on room 3 of 4")
        << QStringList{"a1b1c1=A/R1/K1", "a1b2c1=A/R2/K2", "a1b3c1=A/R3/K3", "a1b4c1=A/R4/K4", "a2b1c1=B/S/L"}
        << "room" << "a1b3c0"
        << QStringList{"a1b0c0:A", "a1b1c0:R1", "a1b1c1:K1", "a1b2c0:R2", "a1b2c1:K2", "a1b3c0:Neuer Raum",
                       "a1b3c1:Neue Kombination", "a1b4c0:R3", "a1b4c1:K3", "a1b5c0:R4", "a1b5c1:K4",
                       "a2b0c0:B", "a2b1c0:S", "a2b1c1:L"}
        << "a1b3c0";
    // The selected node is number 3, yet the new one goes to number 1 and all three existing
    // combinations move up. The selection must follow to a1b1c1.
    QTest::newRow("new combination is always number 1")
        << QStringList{"a1b1c1=A/R/K1", "a1b1c2=A/R/K2", "a1b1c3=A/R/K3"} << "combination" << "a1b1c3"
        << QStringList{"a1b0c0:A", "a1b1c0:R", "a1b1c1:Neue Kombination", "a1b1c2:K1", "a1b1c3:K2", "a1b1c4:K3"}
        << "a1b1c1";
}

void TestAreaTree::create()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, command);
    QFETCH(QString, key);
    QFETCH(QStringList, tree);
    QFETCH(QString, selected);
    Fixture f(rows);
    // Reset so that the 1 expected at the end can only come from the edit.
    f.pd->ProjectModified = 0;
    TreeEditResult result;
    if (command == QLatin1String("area"))
        result = NewAreaNode(*f.pd, f.store, key);
    else if (command == QLatin1String("room"))
        result = NewRoomNode(*f.pd, f.store, key);
    else
        result = NewCombinationNode(*f.pd, f.store, key);
    QVERIFY(result.changed);
    QCOMPARE(result.selectKey, selected);
    QCOMPARE(treeOrder(*f.pd), tree);
    QCOMPARE(checkInvariants(*f.pd, f.store), QString());
    // The new combination takes the first free index and starts cleared.
    const int index = rows.size();
    QCOMPARE(f.pd->array_Kombination[index], kNewCombinationName);
    // A combination owns 16 slots from index * 16. With three rows the new index is 3 and the slot
    // looked at is 3 * 16 + 3 = 51.
    QCOMPARE(f.pd->array_TasterTyp[index * 16 + 3], std::int16_t(kEmptySlotType));
    QCOMPARE(f.pd->ProjectModified, std::int16_t(1));
}

// With no free index left, each of the three create commands must show one notice and leave the
// tables as they were.
void TestAreaTree::createRefusedWhenFull()
{
    QStringList rows;
    // arg() replaces both occurrences of %1, so i = 0 gives "a1b1c1=A/R/K1".
    for (int i = 0; i < model::Combinations; ++i)
        rows << QStringLiteral("a1b1c%1=A/R/K%1").arg(i + 1);
    Fixture f(rows);
    const QStringList before = tables(*f.pd);
    for (int command = 0; command < 3; ++command) {
        // A new script for each command keeps the count of shown prompts at 1 per command.
        test::ScriptedPrompts prompts;
        prompts.queueAnswer(MsgAnswer::Ok);
        const TreeEditResult r = command == 0   ? NewAreaNode(*f.pd, f.store, "a1b0c0")
                                 : command == 1 ? NewRoomNode(*f.pd, f.store, "a1b1c0")
                                                : NewCombinationNode(*f.pd, f.store, "a1b1c5");
        QVERIFY(!r.changed);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().first().text,
                 QStringLiteral("Es können keine weiteren Kombinationen angelegt werden."));
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Information"));
    }
    QCOMPARE(tables(*f.pd), before);
    QCOMPARE(checkInvariants(*f.pd, f.store), QString());
}

void TestAreaTree::createFirstArea()
{
    // Starts from an empty project, where there is no node whose key could be passed. Here the new
    // combination is selected, whereas NewAreaNode selects the area.
    Fixture f({});
    const TreeEditResult r = CreateFirstArea(*f.pd, f.store);
    QCOMPARE(r.selectKey, QStringLiteral("a1b1c1"));
    QCOMPARE(tables(*f.pd), QStringList{"a1b1c1=Neuer Bereich/Neuer Raum/Neue Kombination"});
    QCOMPARE(storeText(*f.store.RootArea()), QStringLiteral("Neuer Bereich[Neuer Raum[Neue Kombination]]"));
}

// Area and room names are repeated at each combination, so renaming an inner node has to reach
// every index below it and no other. The column after lists all four indexes, which also shows
// those that must keep their names.
void TestAreaTree::rename_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("after");
    const QStringList base{"a1b1c1=A/R1/K1", "a1b1c2=A/R1/K2", "a1b2c1=A/R2/K3", "a2b1c1=B/S/K4"};
    QTest::newRow("area renames all its combinations")
        << "a1b0c0" << int(NodeKind::Area)
        << QStringList{"a1b1c1=Neu/R1/K1", "a1b1c2=Neu/R1/K2", "a1b2c1=Neu/R2/K3", "a2b1c1=B/S/K4"};
    QTest::newRow("room renames its combinations")
        << "a1b1c0" << int(NodeKind::Room)
        << QStringList{"a1b1c1=A/Neu/K1", "a1b1c2=A/Neu/K2", "a1b2c1=A/R2/K3", "a2b1c1=B/S/K4"};
    QTest::newRow("combination renames itself")
        << "a1b1c2" << int(NodeKind::Combination)
        << QStringList{"a1b1c1=A/R1/K1", "a1b1c2=A/R1/Neu", "a1b2c1=A/R2/K3", "a2b1c1=B/S/K4"};
}

void TestAreaTree::rename()
{
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(QStringList, after);
    // Each row runs twice on this fixture: first with an empty name, which must be refused, then
    // with "Neu".
    Fixture f({"a1b1c1=A/R1/K1", "a1b1c2=A/R1/K2", "a1b2c1=A/R2/K3", "a2b1c1=B/S/K4"});
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(RenameTreeNode(*f.pd, f.store, key, NodeKind(kind), QString()), RenameOutcome::Refused);
    QCOMPARE(prompts.shown().first().text, QStringLiteral("Das Feld darf nicht leer sein"));
    // The logged line says "area" for rooms and combinations as well and spells "Emtpy" this way;
    // the comparison is literal, so both have to match the logger call.
    QVERIFY(logText().contains(QStringLiteral("try rename area with key: ") + key +
                               QStringLiteral(" to Emtpy String ignored")));
    QCOMPARE(RenameTreeNode(*f.pd, f.store, key, NodeKind(kind), QStringLiteral("Neu")), RenameOutcome::Renamed);
    QCOMPARE(tables(*f.pd), after);
    QCOMPARE(checkInvariants(*f.pd, f.store), QString());
}

void TestAreaTree::renameWithoutStoreAreaKeepsNames()
{
    Fixture f({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2"});
    // Item() counts from 1: this takes room 1 of area 1 out of the store while the arrays still
    // name it.
    f.store.RootArea()->Children().Item(1)->Children().Item(1)->RemoveFromParent();
    try {
        RenameTreeNode(*f.pd, f.store, "a1b1c0", NodeKind::Room, QStringLiteral("Neu"));
        QFAIL("no error raised");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), 42);
        QCOMPARE(e.source(), QStringLiteral("Einmask8.TreeView1.AfterLabelEdit"));
        QCOMPARE(e.description(), QStringLiteral("Einmask8.TreeView1.AfterLabelEdit failed a1b1c0 Neu"));
    }
    // A rename that fails on the store must not leave new names in the arrays. The extra
    // parentheses keep the comma between the braces from being read as a separator of macro
    // arguments.
    QCOMPARE(tables(*f.pd), (QStringList{"a1b1c1=A/R/K1", "a1b1c2=A/R/K2"}));
    QVERIFY(logText().contains(QStringLiteral("area not found: ")));
}

void TestAreaTree::deleteCombination_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("after");
    // Codes run from c1 to c10 and names from K0 to K9, so the digit in a name is the index it
    // started at.
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("a1b1c%1=A/R/K%2").arg(i + 1).arg(i);
    QStringList tenAfter = ten;
    // Deleting a1b1c5 frees index 4. The highest index, 9, moves in with its name K9, and its code
    // drops from c10 to c9 because one combination before it is gone.
    tenAfter[4] = QStringLiteral("a1b1c9=A/R/K9");
    tenAfter.removeLast();
    // Indexes 5 to 8 stay in place, only their codes close the gap: index 5 had c6 and now has c5.
    for (int i = 5; i < 9; ++i)
        tenAfter[i] = QStringLiteral("a1b1c%1=A/R/K%2").arg(i).arg(i);
    QTest::newRow("index 4 of 0 to 9: the highest index moves in") << ten << "a1b1c5" << tenAfter;
    // Area 2 disappears with its only combination. Index 2 moves to index 1 and its code changes
    // from a3b1c1 to a2b1c1.
    QTest::newRow("only combination of area 2 of 3")
        << kThreeAreas << "a2b1c1" << QStringList{"a1b1c1=A1/R1/K1", "a2b1c1=A3/R1/K3"};
    QTest::newRow("highest index is simply freed")
        << QStringList{"a1b1c1=A/R1/K1", "a1b2c1=A/R2/K2", "a1b3c1=A/R3/K3"} << "a1b3c1"
        << QStringList{"a1b1c1=A/R1/K1", "a1b2c1=A/R2/K2"};
    QTest::newRow("only room of an area closes the room gap")
        << QStringList{"a1b1c1=A/R1/K1", "a1b2c1=A/R2/K2", "a1b3c1=A/R3/K3"} << "a1b2c1"
        << QStringList{"a1b1c1=A/R1/K1", "a1b2c1=A/R3/K3"};
}

void TestAreaTree::deleteCombination()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, key);
    QFETCH(QStringList, after);
    Fixture f(rows);
    // The moving combination's slot and key data go with it.
    const int highest = rows.size() - 1;
    // Slot data is laid out 16 per combination and key data 128 per combination. One marker of
    // each kind shows whether both blocks travel with the index.
    f.pd->array_TasterAdresse[highest * 16 + 2] = QStringLiteral("17");
    f.pd->array_TasterText[highest * 128 + 9] = QStringLiteral("Licht");
    // Looked up before the deletion, since afterwards the same code may belong to another
    // combination: a1b1c5 is index 4 before and index 5 after.
    const int deleted = FindCombinationByCode(*f.pd, key);
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(MsgAnswer::Yes);
    QVERIFY(DeleteTreeNode(*f.pd, f.store, key).changed);
    QCOMPARE(tables(*f.pd), after);
    QCOMPARE(checkInvariants(*f.pd, f.store), QString());
    QCOMPARE(prompts.shown().first().defaultButton, 2);
    // When the highest index itself is deleted nothing moves in, and only the clearing below
    // applies.
    if (deleted != highest) {
        QCOMPARE(f.pd->array_TasterAdresse[deleted * 16 + 2], QStringLiteral("17"));
        QCOMPARE(f.pd->array_TasterText[deleted * 128 + 9], QStringLiteral("Licht"));
    }
    QCOMPARE(f.pd->array_TasterAdresse[highest * 16 + 2], QString());
    QCOMPARE(f.pd->array_TasterText[highest * 128 + 9], QString());
    // A freed key does not go back to zeros throughout; its feedback entry has the default 1856.
    QCOMPARE(f.pd->array_LedFeedback[highest * 128 + 9], std::int16_t(1856));
}

// An answer of 0 marks the rows that expect a notice instead of a question; deleteRefusals() then
// queues Ok.
void TestAreaTree::deleteRefusals_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("device");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    const QStringList two{"a1b1c1=A/R/K1", "a1b1c2=A/R/K2"};
    QTest::newRow("last combination") << QStringList{"a1b1c1=A/R/K1"} << false << 0
                                      << "Die letzte kann nicht gelöscht werden";
    QTest::newRow("device in a slot") << two << true << 0 << "Bitte löschen Sie vorher alle Apparate";
    QTest::newRow("answered No") << two << false << int(MsgAnswer::No)
                                 << "Die Kombination wird endgültig gelöscht. Wollen Sie das?";
    QTest::newRow("answered Cancel") << two << false << int(MsgAnswer::Cancel)
                                     << "Die Kombination wird endgültig gelöscht. Wollen Sie das?";
}

void TestAreaTree::deleteRefusals()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, device);
    QFETCH(int, answer);
    QFETCH(QString, message);
    Fixture f(rows);
    // Slot 15 is the last slot of index 0, so the search for devices has to cover the whole block
    // of 16.
    if (device)
        f.pd->array_TasterTyp[15] = 5;
    // Both sides are recorded, because a refusal that came too late could have changed only one of
    // them.
    const QStringList before = tables(*f.pd);
    const QString storeBefore = storeText(*f.store.RootArea());
    test::ScriptedPrompts prompts;
    prompts.queueAnswer(answer ? MsgAnswer(answer) : MsgAnswer::Ok);
    QVERIFY(!DeleteTreeNode(*f.pd, f.store, "a1b1c1").changed);
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().text, message);
    QCOMPARE(tables(*f.pd), before);
    QCOMPARE(storeText(*f.store.RootArea()), storeBefore);
}

// In a reorder the source takes the target's number and the nodes between them shift by one
// towards the gap; it is no exchange, although the log says "swap". In a move the source is placed
// at the target's number under the new parent, and the gap it leaves is closed. The log line names
// both keys as they were before renumbering.
void TestAreaTree::drops_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("logLine");
    // K1 takes number 3, K2 and K3 step down to 1 and 2, and K4 behind the target stays.
    QTest::newRow("combination 1 onto 3")
        << kFourInRoom << "a1b1c1" << "a1b1c3"
        << QStringList{"a1b0c0:A", "a1b1c0:R", "a1b1c1:K2", "a1b1c2:K3", "a1b1c3:K1", "a1b1c4:K4"} << "a1b1c3"
        << "Einmask8 swap Area a1b1c1 with a1b1c3";
    // The other direction: K4 takes number 2 and K2 and K3 step up.
    QTest::newRow("combination 4 onto 2")
        << kFourInRoom << "a1b1c4" << "a1b1c2"
        << QStringList{"a1b0c0:A", "a1b1c0:R", "a1b1c1:K1", "a1b1c2:K4", "a1b1c3:K2", "a1b1c4:K3"} << "a1b1c2"
        << "Einmask8 swap Area a1b1c4 with a1b1c2";
    QTest::newRow("area 3 onto 1")
        << kThreeAreas << "a3b0c0" << "a1b0c0"
        << QStringList{"a1b0c0:A3", "a1b1c0:R1", "a1b1c1:K3", "a2b0c0:A1", "a2b1c0:R1", "a2b1c1:K1",
                       "a3b0c0:A2", "a3b1c0:R1", "a3b1c1:K2"}
        << "a1b0c0" << "Einmask8 swap Area a3b0c0 with a1b0c0";
    QTest::newRow("room 1 onto 2, other areas untouched")
        << QStringList{"a1b1c1=A/R1/K1", "a1b2c1=A/R2/K2", "a1b3c1=A/R3/K3", "a2b1c1=B/S1/L1",
                       "a2b2c1=B/S2/L2"}
        << "a1b1c0" << "a1b2c0"
        << QStringList{"a1b0c0:A", "a1b1c0:R2", "a1b1c1:K2", "a1b2c0:R1", "a1b2c1:K1", "a1b3c0:R3", "a1b3c1:K3",
                       "a2b0c0:B", "a2b1c0:S1", "a2b1c1:L1", "a2b2c0:S2", "a2b2c1:L2"}
        << "a1b2c0" << "Einmask8 swap Area a1b1c0 with a1b2c0";
    // Room 1 is empty after the move and vanishes, so room 2 becomes room 1. K1 goes in at number
    // 2 before K3, and the selection is a1b1c2, not the a1b2c2 that was dropped on.
    QTest::newRow("only combination of room 1 onto combination 2 of room 2")
        << QStringList{"a1b1c1=A/R1/K1", "a1b2c1=A/R2/K2", "a1b2c2=A/R2/K3"} << "a1b1c1" << "a1b2c2"
        << QStringList{"a1b0c0:A", "a1b1c0:R2", "a1b1c1:K2", "a1b1c2:K1", "a1b1c3:K3"} << "a1b1c2"
        << "Einmask8 move Area a1b1c1 to a1b2c2";
    QTest::newRow("combination to another area takes the target's names")
        << QStringList{"a1b1c1=A/R/K1", "a1b1c2=A/R/K2", "a2b1c1=B/S/L1"} << "a1b1c1" << "a2b1c1"
        << QStringList{"a1b0c0:A", "a1b1c0:R", "a1b1c1:K2", "a2b0c0:B", "a2b1c0:S", "a2b1c1:K1", "a2b1c2:L1"}
        << "a2b1c1" << "Einmask8 move Area a1b1c1 to a2b1c1";
    // Area 1 loses its only room and vanishes, so areas 2 and 3 become 1 and 2. Room R arrives as
    // room 1 of the former area 3 with both combinations, and T becomes room 2.
    QTest::newRow("only room of area 1 to area 3")
        << QStringList{"a1b1c1=A/R/K1", "a1b1c2=A/R/K2", "a2b1c1=B/S/L", "a3b1c1=C/T/M"} << "a1b1c0" << "a3b1c0"
        << QStringList{"a1b0c0:B", "a1b1c0:S", "a1b1c1:L", "a2b0c0:C", "a2b1c0:R", "a2b1c1:K1", "a2b1c2:K2",
                       "a2b2c0:T", "a2b2c1:M"}
        << "a2b1c0" << "Einmask8 move Area a1b1c0 to a3b1c0";
}

void TestAreaTree::drops()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QStringList, tree);
    QFETCH(QString, selected);
    QFETCH(QString, logLine);
    Fixture f(rows);
    f.pd->ProjectModified = 0;
    const TreeEditResult r =
        ApplyTreeDrop(*f.pd, f.store, TreeDropActionFor(source, target), source, target);
    QVERIFY(r.changed);
    QCOMPARE(treeOrder(*f.pd), tree);
    QCOMPARE(r.selectKey, selected);
    QCOMPARE(checkInvariants(*f.pd, f.store), QString());
    QVERIFY(logText().contains(logLine));
    // Unlike the create commands, a drop leaves ProjectModified alone.
    QCOMPARE(f.pd->ProjectModified, std::int16_t(0));
    // Moved combinations keep their index: names in the tables follow codes.
    const QStringList afterTables = tables(*f.pd);
    // section() from field 2 on is the combination name. Comparing it index by index shows that a
    // drop rewrites only codes and area and room names, so slot and key data stored by index needs
    // no moving.
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(afterTables[i].section(QLatin1Char('/'), 2), rows[i].section(QLatin1Char('/'), 2));
}

void TestAreaTree::dropOnItselfLogsNothing()
{
    Fixture f(kThreeAreas);
    const QString before = logText();
    // One key per level: area, room and combination.
    for (const char *key : {"a2b0c0", "a2b1c0", "a2b1c1"}) {
        const QString k = QString::fromLatin1(key);
        QVERIFY(!ApplyTreeDrop(*f.pd, f.store, TreeDropActionFor(k, k), k, k).changed);
        // Called directly as well, past the choice made by TreeDropActionFor: each operation must
        // itself notice that source and target are equal, even for a key of a level it is not
        // meant for. The shared loop needs all five to have the same signature.
        for (auto op : {&ReorderAreaNode, &ReorderRoomNode, &ReorderCombinationNode, &MoveCombinationNode,
                        &MoveRoomNode})
            QVERIFY(!op(*f.pd, f.store, k, k).changed);
    }
    QCOMPARE(logText(), before);
    QCOMPARE(tables(*f.pd), kThreeAreas);
}

void TestAreaTree::editsWithoutStoreAreaChangeNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::newRow("reorder combinations") << "drop" << "a1b1c1" << "a1b1c2";
    QTest::newRow("move combination") << "drop" << "a1b1c1" << "a2b1c1";
    QTest::newRow("move room") << "drop" << "a2b1c0" << "a1b1c0";
    QTest::newRow("new combination") << "combination" << "a2b1c1" << "";
    QTest::newRow("new room") << "room" << "a2b0c0" << "";
    QTest::newRow("delete") << "delete" << "a1b1c2" << "";
}

void TestAreaTree::editsWithoutStoreAreaChangeNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, source);
    QFETCH(QString, target);
    // A foreign file: area 2's store node is missing, and a broken code
    // stands between the others.
    Fixture f({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2", "a0bxc1=A/R/Bad", "a2b1c1=B/S/L"});
    // Area 2 goes out of the store first, then the first combination of room 1 in area 1. The
    // arrays keep all four rows.
    f.store.RootArea()->Children().Item(2)->RemoveFromParent();
    f.store.RootArea()->Children().Item(1)->Children().Item(1)->Children().Item(1)->RemoveFromParent();
    // Recorded after the removals, so the comparison is with the damaged state and not with the
    // fixture as built.
    const QStringList before = tables(*f.pd);
    const QString storeBefore = storeText(*f.store.RootArea());
    test::ScriptedPrompts prompts;
    // Meant for the delete row, whose confirmation has to be answered before the edit can reach
    // the store.
    prompts.queueAnswer(MsgAnswer::Yes);
    try {
        if (command == QLatin1String("drop"))
            ApplyTreeDrop(*f.pd, f.store, TreeDropActionFor(source, target), source, target);
        else if (command == QLatin1String("combination"))
            NewCombinationNode(*f.pd, f.store, source);
        else if (command == QLatin1String("room"))
            NewRoomNode(*f.pd, f.store, source);
        else
            DeleteTreeNode(*f.pd, f.store, source);
        QFAIL("no error raised");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), 42);
    }
    QCOMPARE(tables(*f.pd), before);
    QCOMPARE(storeText(*f.store.RootArea()), storeBefore);
    // The tree shown comes from the arrays, so missing store nodes do not shorten it: area 1 with
    // its room and two combinations makes 4, area 2 with room and combination 3, and the broken
    // code adds none.
    QCOMPARE(treeOrder(*f.pd).size(), 7);
}

void TestAreaTree::randomEditsKeepInvariants()
{
    Fixture f({"a1b1c1=A/R/K"});
    // The fixed seed repeats the same sequence on each run, so the step number in a failure
    // message is enough to find the edit again.
    QRandomGenerator random(24);
    int counter = 0;
    for (int step = 0; step < 250; ++step) {
        // Rebuilt at each step because the previous edit may have changed the keys. The list is
        // separate from the project, so a and b stay valid while the edit runs. It does not become
        // empty, as the last combination cannot be deleted.
        const QList<TreeNode> nodes = BuildTreeNodes(*f.pd);
        const TreeNode &a = nodes[random.bounded(int(nodes.size()))];
        const TreeNode &b = nodes[random.bounded(int(nodes.size()))];
        test::ScriptedPrompts prompts;
        const int op = random.bounded(6);
        const QString name = QStringLiteral("N%1").arg(++counter);
        // Operations 0 to 2 create something, and in a full project they show a notice that needs
        // an answer.
        if (op <= 2 && FindFirstFreeCombination(*f.pd) == kAllCombinationsInUse)
            prompts.queueAnswer(MsgAnswer::Ok);
        // NewAreaNode is given an area key, so the area number is taken from whichever node was
        // drawn: a2b3c1 becomes a2b0c0.
        if (op == 0)
            NewAreaNode(*f.pd, f.store, MakeCode(SplitCode(a.key).area, 0, 0));
        else if (op == 1)
            NewRoomNode(*f.pd, f.store, a.key);
        else if (op == 2 && a.kind != NodeKind::Area)
            NewCombinationNode(*f.pd, f.store, a.key);
        else if (op == 3 && a.kind == NodeKind::Combination) {
            prompts.queueAnswer(MsgAnswer::Yes);
            DeleteTreeNode(*f.pd, f.store, a.key);
        } else if (op == 4) {
            // The numbered name differs at each step, so a title left at the wrong node shows up
            // when checkInvariants() compares the names.
            RenameTreeNode(*f.pd, f.store, a.key, a.kind, name);
        } else if (IsTreeDropAllowed(a.key, b.key)) {
            // Besides operation 5 this also receives operation 2 on an area and operation 3 on
            // anything but a combination, since their conditions above fail. Pairs that may not be
            // dropped do nothing in that step.
            ApplyTreeDrop(*f.pd, f.store, TreeDropActionFor(a.key, b.key), a.key, b.key);
        }
        // Checked after each step, so the message names the edit that broke the state and not a
        // later one that stumbled over it.
        const QString fault = checkInvariants(*f.pd, f.store);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("step %1, op %2 on %3/%4: %5").arg(step).arg(op).arg(a.key, b.key, fault)));
    }
}

void TestAreaTree::builtInActuatorLocations()
{
    Fixture f({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2"});
    // 16 + 3 is slot 3 of index 1, hence K2 in the expected location. Of the three slots only this
    // one has both generation 3 and an address.
    f.pd->array_KeyGeneration[16 + 3] = 3;
    f.pd->array_TasterAdresse[16 + 3] = QStringLiteral("42");
    f.pd->array_KeyGeneration[16 + 4] = 2;
    f.pd->array_TasterAdresse[16 + 4] = QStringLiteral("43");
    f.pd->array_KeyGeneration[16 + 5] = 3;  // no address: nothing to name
    RenameTreeNode(*f.pd, f.store, "a1b1c0", NodeKind::Room, QStringLiteral("Küche"));
    QCOMPARE(f.pd->array_DezModuleLocation[42], QStringLiteral("A // Küche // K2"));
    QCOMPARE(f.pd->array_DezModuleLocation[43], QString());
    // An empty address must not be taken as number 0 and fill that entry.
    QCOMPARE(f.pd->array_DezModuleLocation[0], QString());
}

void TestAreaTree::clearAndCopyCombination()
{
    Fixture f({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2"});
    // Set to a recognisable value before the copy, because clearing the source takes the on colour
    // of its keys from this palette entry.
    f.pd->array_RgbPalette[2] = 0x123456;
    f.pd->array_KombiArt[1] = 7;
    f.pd->array_RadioReceiver[16] = 3;
    f.pd->array_LedBrightOn[128 + 127] = 2;
    f.pd->ProjectModified = 0;
    // The target index comes first, the source second. The copy is a move: index 0 loses K1 and
    // takes over all of index 1, code included, and index 1 is cleared afterwards.
    CopyCombination(*f.pd, 0, 1);
    QCOMPARE(f.pd->ProjectModified, std::int16_t(1));
    QCOMPARE(f.pd->array_KombiArt[0], std::int16_t(7));
    // Slot 0 of index 1 is 16 and becomes slot 0 of index 0; for keys the last one, 128 + 127,
    // becomes 127. First and last elements show that the whole block is copied.
    QCOMPARE(f.pd->array_RadioReceiver[0], std::int16_t(3));
    QCOMPARE(f.pd->array_LedBrightOn[127], std::int16_t(2));
    QCOMPARE(tables(*f.pd), QStringList{"a1b1c2=A/R/K2"});
    // A cleared combination has defaults that are not zero: 255 for the receiver, 15 for the
    // brightness, 250 for the blink time, and the palette colour for the keys.
    QCOMPARE(f.pd->array_KombiArt[1], std::int16_t(0));
    QCOMPARE(f.pd->array_RadioReceiver[16], std::int16_t(255));
    QCOMPARE(f.pd->array_LedBrightOn[128 + 127], std::int16_t(15));
    QCOMPARE(f.pd->array_RgbOnColour[128 + 5], Colour(0x123456));
    QCOMPARE(f.pd->array_LedBlinkOffTime[16 + 15], std::int16_t(250));
    // The neighbours' first slot and key are left alone.
    f.pd->array_TasterTyp[32] = 9;
    f.pd->array_TasterText[256] = QStringLiteral("x");
    ClearCombination(*f.pd, 1);
    QCOMPARE(f.pd->array_TasterTyp[32], std::int16_t(9));
    QCOMPARE(f.pd->array_TasterText[256], QStringLiteral("x"));
}

// A change of shape is allowed when each slot that holds a device also lies in the new shape. The
// rows agree with slots counted four to a grid row: slot 7 is the end of the second row and fits
// "2-4", slot 12 starts the fourth row and fits a single column, and slot 13 beside it does not.
void TestAreaTree::shapes_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("devices");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("fits");
    QTest::newRow("15 with slot 5 to 4") << 15 << QList<int>{5} << 4 << true;
    QTest::newRow("15 with slot 5 to 9") << 15 << QList<int>{5} << 9 << false;
    QTest::newRow("slot 3 to 16") << 15 << QList<int>{3} << 16 << false;
    QTest::newRow("slot 3 to 0") << 15 << QList<int>{3} << 0 << false;
    QTest::newRow("slot 0 to 16") << 15 << QList<int>{0} << 16 << true;
    QTest::newRow("larger always") << 0 << QList<int>{0} << 15 << true;
    QTest::newRow("2-4 holds 7") << 15 << QList<int>{7} << 13 << true;
    QTest::newRow("4 senkrecht holds 12 not 13") << 15 << QList<int>{12, 13} << 3 << false;
    QTest::newRow("4-3 holds 14") << 15 << QList<int>{14} << 8 << true;
}

void TestAreaTree::shapes()
{
    QFETCH(int, from);
    QFETCH(QList<int>, devices);
    QFETCH(int, to);
    QFETCH(bool, fits);
    Fixture f({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2"});
    f.pd->array_KombiArt[1] = std::int16_t(from);
    // Devices go to index 1, at 16 + slot, so a function that forgot the offset would look at the
    // empty slots of index 0.
    for (int slot : devices)
        f.pd->array_TasterTyp[16 + slot] = 12;
    QCOMPARE(ShapeFitsDevices(*f.pd, 1, to), fits);
    // The shape's slots are exactly its rows x columns rectangle.
    int count = 0;
    // SlotInShape gives a bool that adds 1 per slot inside. Together with the test of slot 0 below
    // this ties the slot list of each shape used here to its rows and columns.
    for (int s = 0; s < 16; ++s)
        count += SlotInShape(to, s);
    QCOMPARE(count, ShapeOf(to).rows * ShapeOf(to).columns);
    QVERIFY(SlotInShape(to, 0));
}

// 255 means that no receiver is assigned and is itself never marked. After a change of receiver
// both the old and the new one are marked, as the data of both differs.
void TestAreaTree::changedReceivers_data()
{
    QTest::addColumn<int>("receiverBefore");
    QTest::addColumn<int>("receiverAfter");
    QTest::addColumn<bool>("dataChanged");
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("unchanged") << 2 << 2 << false << QList<int>{};
    QTest::newRow("data changed under its receiver") << 2 << 2 << true << QList<int>{2};
    QTest::newRow("moved to another receiver") << 2 << 5 << false << QList<int>{2, 5};
    QTest::newRow("newly assigned") << 255 << 4 << false << QList<int>{4};
    QTest::newRow("unassigned") << 3 << 255 << false << QList<int>{3};
    QTest::newRow("data changed without receiver") << 255 << 255 << true << QList<int>{};
}

void TestAreaTree::changedReceivers()
{
    QFETCH(int, receiverBefore);
    QFETCH(int, receiverAfter);
    QFETCH(bool, dataChanged);
    QFETCH(QList<int>, marked);
    Fixture f({"a1b1c1=A/R/K1"});
    // The last slot of the last combination, 255 * 16 + 15, so the comparison has to run to the
    // very end of the arrays.
    const int slot = 4095;
    f.pd->array_RadioReceiver[slot] = std::int16_t(receiverBefore);
    f.pd->array_RadioSenderId[slot] = QStringLiteral("0A1B");
    f.pd->array_RadioReceiverChanged.fill(0);
    f.pd->array_RadioReceiverChanged[7] = 1;  // set earlier, stays set
    // Has to stand between the values before and the values after;
    // MarkChangedReceiversFromSnapshot compares the project with what is recorded here.
    TakeRadioSnapshot(*f.pd);
    f.pd->array_RadioReceiver[slot] = std::int16_t(receiverAfter);
    if (dataChanged)
        f.pd->array_RadioSenderId[slot] = QStringLiteral("0a1b");
    MarkChangedReceiversFromSnapshot(*f.pd);
    // Receiver 7 was marked before the snapshot and is expected in each row, including those where
    // nothing changed.
    marked << 7;
    // Goes through all receivers, so a mark too many fails just like a missing one.
    for (int r = 0; r < model::RadioReceivers; ++r)
        QCOMPARE(f.pd->array_RadioReceiverChanged[r] != 0, marked.contains(r));
}

void TestAreaTree::storeCombinationsRebuilt()
{
    Fixture f({"a1b1c1=A/R/K1", "a2b1c1=B/S/K2"});
    RebuildStoreCombinations(*f.pd, f.store);
    QCOMPARE(f.store.Combinations().Count(), 2);
    // Combination() takes the index of the arrays, counted from 0, unlike Item() of the area
    // lists, which counts from 1.
    QCOMPARE(f.store.Combinations().Combination(1)->Area()->Title(), QStringLiteral("K2"));
    // A key without a store area (the input window told of it when it
    // opened): that combination is left out of the list, its tables stay.
    f.pd->array_Code[1] = QStringLiteral("a3b1c1");
    RebuildStoreCombinations(*f.pd, f.store);
    QCOMPARE(f.store.Combinations().Count(), 1);
    // The entry is found by index and not by position in the list: index 0 is still there, index 1
    // gives null.
    QVERIFY(f.store.Combinations().Combination(0));
    QVERIFY(!f.store.Combinations().Combination(1));
    QCOMPARE(f.pd->array_Code[1], QStringLiteral("a3b1c1"));
    QCOMPARE(f.pd->array_Kombination[1], QStringLiteral("K2"));
}

// Each row puts its code in place of a1b1c2 at index 1. A code can be well formed and still have
// no place, as a1b1c4 shows in a room with two combinations.
void TestAreaTree::unplacedCombinations_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("placed");
    QTest::newRow("in the tree") << "a1b1c2" << true;
    QTest::newRow("number 0") << "a0b0c0" << false;
    QTest::newRow("gap in the combinations") << "a1b1c4" << false;
    QTest::newRow("gap in the rooms") << "a1b3c1" << false;
    QTest::newRow("two numbers") << "a1b1" << false;
}

// Which codes the store's tree cannot place, as the window finds them when
// it opens; the others of the file are not named.
void TestAreaTree::unplacedCombinations()
{
    QFETCH(QString, code);
    QFETCH(bool, placed);
    Fixture f({"a1b1c1=A/R/K1", "a1b1c2=A/R/K2", "a2b1c1=B/S/K3"});
    // Changed after the store was built, so the store keeps the tree of the three fixture rows and
    // only index 1 can fail to be found in it.
    f.pd->array_Code[1] = code;
    QCOMPARE(FindUnplacedCombinations(*f.pd, f.store), placed ? QList<int>{} : QList<int>{1});
}

// Runs the tests under a QCoreApplication, without a window system. The .moc include below is
// needed because the Q_OBJECT class is defined in a .cpp file, and it has to follow the class.
QTEST_GUILESS_MAIN(TestAreaTree)
#include "tst_areatree.moc"
