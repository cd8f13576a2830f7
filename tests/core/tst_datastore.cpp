/*
 * Checks how CDataStore writes itself as one line of JSON and takes such a line back, together
 * with the factory's shared store and the separate writer ValueToJson. The usual path is to build
 * a store, change its tree and combinations, call Serialize, then hand the line to Deserialize on
 * a second store and compare. Since Serialize covers the whole state that is kept, tests also use
 * its text before and after a call to prove that a refused line changed nothing. Errors arrive as
 * QovError, and the tests tell them apart by number. Most stores are local to one test; the
 * factory's store is shared by the process and is reset before its test ends.
 */
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "support/scriptedprompts.h"

#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace qov;

namespace {

// Returns an empty string when the file cannot be opened, so a caller has to check for that before
// comparing. Trimming drops a line break at the end of the file, which the serialized line does
// not have.
QString fixture(const QString &name)
{
    QFile f(QStringLiteral(QOV_TEST_DATA_DIR "/datastore/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Written exactly as Serialize would write it, including the one blank after "Children":, so it
// can serve as input and as the basis of an exact comparison. The device lists are kept tiny, and
// the text "14.0" in quotation marks stands in it once, which dataVersions relies on when it swaps
// the version.
const char *kSmallDevices =
    R"({"DataVersion":"14.0","ConfigurationId":"5D1C0A7E-33B2-4F41-9A0E-6C2B1D3E4F50",)"
    R"("RootArea":{"Title":"Root","SortOrder":"-1","Guid":"","Children": []},"Combinations":[],)"
    R"("Dimmers":[{"Id":0,"Guid":"D0"}],"Blinds":[{"Id":5,"Guid":"B5","IdType":1}],"Thermos":[],)"
    R"("IpCams":[{"Id":7,"Guid":"C7"}]})";

// The area has to belong to the tree of the same store, because a combination is written with its
// area's identifier and the reader looks that identifier up in the tree.
void link(CDataStore &store, std::int16_t id, const AreaPtr &area)
{
    auto combination = std::make_shared<CCombination>();
    combination->SetArea(area);
    store.Combinations().SetCombination(id, combination);
}

// A tree of three levels made through the tree's own operations.
void buildSmallTree(CDataStore &store)
{
    // The explicit identifiers make the written line predictable. One title carries a quotation
    // mark, a tab, a backslash and a non-ASCII letter, so the exact line also covers escaping.
    // Combination 3 is set before 0, so the fixture pins the order in which combinations are
    // written as well.
    AreaPtr eg = store.RootArea()->AddNew(QStringLiteral("EG"), -1, QStringLiteral("A1"));
    AreaPtr room = eg->AddNew(QStringLiteral("Küche / Bad"), -1, QStringLiteral("R1"));
    AreaPtr k1 = room->AddNew(QStringLiteral("Licht \"hell\"\t\\ ß"), -1, QStringLiteral("K1"));
    AreaPtr k2 = room->AddNew(QStringLiteral("K2"), 0, QStringLiteral("K2"));
    store.RootArea()->AddNew(QStringLiteral("OG"), -1, QStringLiteral("A2"));
    link(store, 3, k1);
    link(store, 0, k2);
}

// Every identifier of the devices, in list order.
QStringList deviceGuids(const CDataStore &store)
{
    // The order of the four loops is part of the result: the round trip compares two such lists
    // position by position.
    QStringList out;
    for (const CDimmer &d : store.DimmerManager())
        out << d.Guid();
    for (const CBlind &b : store.BlindManager())
        out << b.Guid();
    for (const CThermo &t : store.ThermoManager())
        out << t.Guid();
    for (const CIpCam &c : store.IpCamManager())
        out << c.Guid();
    return out;
}

// The blanks of a JSON text that lie outside string values.
int blanksOutsideStrings(const QString &json)
{
    // Walks the text with a single flag for being inside a string. A backslash inside a string
    // skips the character after it, so an escaped quotation mark does not end the string. For
    // {"a\" b": 1} the blank after the escaped mark lies inside the key and is passed over, the
    // one before the 1 is counted, and the result is 1.
    int blanks = 0;
    bool inString = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QChar c = json.at(i);
        if (inString) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                inString = false;
        } else if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char(' ')) {
            ++blanks;
        }
    }
    return blanks;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase once before the
// others. A slot ending in _data fills the table for the slot of the same name, which then runs
// once per row, so the two names have to be changed together.
class TestDataStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void resetGivesEveryDeviceAnIdentifier();
    void newStoreLine();
    void builtTreeGivesExactLine();
    void roundTripKeepsEverything();
    void titlesEscapedAndReadBack_data();
    void titlesEscapedAndReadBack();
    void dataVersions_data();
    void dataVersions();
    void optionalKeys();
    void duplicateDeviceIdsFindFirst();
    void badLinesLeaveStoreUnchanged_data();
    void badLinesLeaveStoreUnchanged();
    void factoryHandsOutOneStore();
    void valueToJson_data();
    void valueToJson();
    void valueToJsonRefusesTypedLists();

private:
    // Lives as long as the test object, so the folder handed to the logger exists for the whole
    // run and is removed afterwards.
    QTemporaryDir m_logDir;
};

void TestDataStore::initTestCase() { SetLoggerFolder(m_logDir.path()); }

void TestDataStore::resetGivesEveryDeviceAnIdentifier()
{
    // Has to stand before the store, because the constructor already hands out the identifiers of
    // all devices.
    test::FixedRandom random(11);
    CDataStore store;
    const QString firstConfiguration = store.ConfigurationId();
    QCOMPARE(store.DimmerManager().Count(), 128);
    QCOMPARE(store.BlindManager().Count(), 1536);
    QCOMPARE(store.ThermoManager().Count(), 128);
    QCOMPARE(store.IpCamManager().Count(), 8);
    QVERIFY(store.DimmerManager().Dimmer(127));
    QCOMPARE(store.DimmerManager().Dimmer(128), nullptr);
    // A blind is found by id and type together: 600 exists with type 0 but not with type 1, while
    // 511 exists with type 1. A lookup that finds nothing returns null instead of throwing.
    QCOMPARE(store.BlindManager().Blind(600, 1), nullptr);
    QVERIFY(store.BlindManager().Blind(600, 0));
    QCOMPARE(store.BlindManager().Blind(511, 1)->Id(), std::int16_t(511));
    QVERIFY(store.ThermoManager().Thermo(127));
    QVERIFY(store.IpCamManager().IpCam(7));
    QCOMPARE(store.IpCamManager().IpCam(8), nullptr);

    // Added devices are keyed by identifier.
    try {
        // Adds a copy of a dimmer that is already in the list, so its identifier is taken. The
        // count is checked again afterwards to show that the refused copy left no trace.
        store.DimmerManager().AddDimmer(*store.DimmerManager().Dimmer(5));
        QFAIL("a device identifier was added twice");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), 457);
    }
    QCOMPARE(store.DimmerManager().Count(), 128);

    const QStringList before = deviceGuids(store);
    // The set drops repeated entries, so its size equals the device total only if no identifier
    // occurs twice, even between different kinds of device: 128 + 1536 + 128 + 8 = 1800.
    QCOMPARE(QSet<QString>(before.begin(), before.end()).size(), 1800);
    for (const QString &guid : before)
        QCOMPARE(guid.size(), 36);

    // Gives Reset something to clear. Without this area and its combination, the two zero counts
    // at the end would hold even if Reset left the tree alone. Children().Item counts from 1, so
    // Item(1) is the area just added.
    store.RootArea()->AddNew(QStringLiteral("EG"), -1, QString());
    link(store, 1, store.RootArea()->Children().Item(1));
    store.Reset();
    const QStringList after = deviceGuids(store);
    QCOMPARE(after.size(), 1800);
    // New identifiers must not overlap the old ones at all, which is stricter than comparing the
    // two lists for inequality.
    for (const QString &guid : after)
        QVERIFY(!before.contains(guid));
    QVERIFY(store.ConfigurationId() != firstConfiguration);
    QCOMPARE(store.RootArea()->Children().Count(), 0);
    QCOMPARE(store.Combinations().Count(), 0);
}

void TestDataStore::newStoreLine()
{
    test::FixedRandom random(5);
    CDataStore store;
    const QString line = store.Serialize();
    // The line is far too long to spell out, so the test pins its start, the seams between lists
    // and its end. Identifiers are taken from the store itself, since they are drawn when it is
    // built.
    const QString head = QStringLiteral(R"({"DataVersion":"14.0","ConfigurationId":")") + store.ConfigurationId() +
                         QStringLiteral(R"(","RootArea":{"Title":"Root","SortOrder":"-1","Guid":"","Children": []},)"
                                        R"("Combinations":[],"Dimmers":[{"Id":0,"Guid":")") +
                         store.DimmerManager().Dimmer(0)->Guid() + QStringLiteral(R"("},{"Id":1,)");
    QVERIFY2(line.startsWith(head), qPrintable(line.left(300)));
    // Ids start again at 0 where the blinds change from type 0 to type 1, so this seam shows that
    // all of the first group is written before the second begins.
    QVERIFY(line.contains(QStringLiteral(R"(","IdType":0},{"Id":0,"Guid":")")));  // the switch outputs end
    QVERIFY(line.contains(QStringLiteral(R"(","IdType":1}],"Thermos":[{"Id":0,)")));
    QVERIFY(line.endsWith(QStringLiteral(R"(,{"Id":7,"Guid":")") + store.IpCamManager().IpCam(7)->Guid() +
                          QStringLiteral(R"("}]})")));
    QVERIFY(!line.contains(QLatin1Char('\n')));
    // A new store has the root as its sole area, and the blank after its "Children": is the one
    // blank the format has outside strings.
    QCOMPARE(blanksOutsideStrings(line), 1);
    QVERIFY(QJsonDocument::fromJson(line.toUtf8()).isObject());
}

void TestDataStore::builtTreeGivesExactLine()
{
    CDataStore store;
    // Loading comes first because it replaces tree, devices and configuration identifier. After it
    // nothing random is left in the store, so the whole line can be compared with a fixture. The
    // areas are then added to the tree that was read.
    store.Deserialize(QString::fromUtf8(kSmallDevices));
    buildSmallTree(store);
    const QString expected = fixture(QStringLiteral("small.json"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(store.Serialize(), expected);
    // Root, EG, the room, K1, K2 and OG make six areas. Blanks inside titles, as in the room's, do
    // not count.
    QCOMPARE(blanksOutsideStrings(expected), 6);  // one per area's "Children"
}

void TestDataStore::roundTripKeepsEverything()
{
    test::FixedRandom random(8);
    CDataStore written;
    buildSmallTree(written);
    AreaPtr og = written.RootArea()->GetChildByGuid(QStringLiteral("A2"), false);
    AreaPtr hall = og->AddNew(QStringLiteral("Flur"), -1, QString());
    // Hangs a combination three levels below the root, beside the two from buildSmallTree. That
    // makes the three combinations counted after reading, and lets the parent chain be followed
    // all the way up.
    link(written, 255, hall->AddNew(QStringLiteral("Tür"), -1, QString()));
    const QString line = written.Serialize();

    CDataStore read;
    read.Deserialize(line);
    // Equal lines prove that all written data survived; the checks after it prove that the objects
    // built from the line can also be found and are linked to each other.
    QCOMPARE(read.Serialize(), line);
    QCOMPARE(read.ConfigurationId(), written.ConfigurationId());
    QCOMPARE(deviceGuids(read), deviceGuids(written));
    QCOMPARE(read.BlindManager().Blind(17, 1)->Guid(), written.BlindManager().Blind(17, 1)->Guid());
    QCOMPARE(read.Combinations().Count(), 3);
    AreaPtr door = read.Combinations().Combination(255)->Area();
    QCOMPARE(door->Title(), QStringLiteral("Tür"));
    // Door, hall and OG lead up to the root. Comparing addresses with the root of the store that
    // was read shows that the combination points into that store's own tree and not at a copy.
    QCOMPARE(door->Parent()->Parent()->Parent(), read.RootArea().get());
    QCOMPARE(read.RootArea()->Parent(), nullptr);
    QCOMPARE(read.RootArea()->Title(), QStringLiteral("Root"));
}

void TestDataStore::titlesEscapedAndReadBack_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("written");
    QTest::newRow("quotation mark") << QStringLiteral("a\"b") << QStringLiteral(R"("a\"b")");
    QTest::newRow("reverse solidus") << QStringLiteral("a\\b") << QStringLiteral(R"("a\\b")");
    QTest::newRow("tab and line break") << QStringLiteral("a\tb\r\n") << QStringLiteral(R"("a\tb\r\n")");
    QTest::newRow("other control") << QStringLiteral("a\x01") << QStringLiteral(R"("a\u0001")");
    QTest::newRow("umlauts and solidus") << QStringLiteral("Bäder/Öfen €") << QStringLiteral(R"("Bäder/Öfen €")");
}

void TestDataStore::titlesEscapedAndReadBack()
{
    QFETCH(QString, title);
    QFETCH(QString, written);
    CDataStore store;
    store.RootArea()->AddNew(title, -1, QStringLiteral("G"));
    const QString line = store.Serialize();
    // The match runs from the opening brace of the area to its identifier, so the title is checked
    // between its neighbours. Passing -1 on an empty root yields the sort order "0".
    QVERIFY2(line.contains(QStringLiteral(R"({"Title":)") + written + QStringLiteral(R"(,"SortOrder":"0","Guid":"G")")),
             qPrintable(line.left(300)));
    CDataStore read;
    read.Deserialize(line);
    QCOMPARE(read.RootArea()->Children().Item(1)->Title(), title);
}

void TestDataStore::dataVersions_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("refusedAs");  // empty: accepted
    QTest::newRow("same") << "14.0" << "";
    QTest::newRow("older minor") << "13.1" << "";
    // Compared as text, "9.5" would be greater than "14.0"; compared by number, 9 is below 14, so
    // the line is accepted.
    QTest::newRow("older by number, newer by text") << "9.5" << "";
    QTest::newRow("three digits, same") << "140" << "";
    QTest::newRow("newer minor") << "14.1" << "14.1";
    // Three digits without a point are read as major and minor: "140" is 14.0 and passes, "141" is
    // 14.1 and is refused. The second column holds the form in which the error text names the
    // version.
    QTest::newRow("three digits, newer") << "141" << "14.1";
    QTest::newRow("newer major") << "15.0" << "15.0";
    QTest::newRow("two-digit minor") << "14.10" << "14.10";
}

void TestDataStore::dataVersions()
{
    QFETCH(QString, version);
    QFETCH(QString, refusedAs);
    CDataStore store;
    const QString before = store.Serialize();
    QString line = QString::fromUtf8(kSmallDevices);
    // The quotation marks are part of the search, so the value is replaced as a whole and nothing
    // else in the line can match.
    line.replace(QStringLiteral("\"14.0\""), QLatin1Char('"') + version + QLatin1Char('"'));
    try {
        store.Deserialize(line);
        QVERIFY2(refusedAs.isEmpty(), "a newer data version was accepted");
        // Shows that the line was really taken: a new store's dimmer 0 has a drawn identifier, not
        // D0.
        QCOMPARE(store.DimmerManager().Dimmer(0)->Guid(), QStringLiteral("D0"));
    } catch (const QovError &e) {
        QVERIFY2(!refusedAs.isEmpty(), qPrintable(e.description()));
        QCOMPARE(e.number(), 42);
        QCOMPARE(e.source(), QStringLiteral("CDataStore.Deserialize"));
        // For the row "141" this gives "CDataStore.Deserialize failed (14.1 / 14.0)", with the
        // line's version first and the supported one second.
        QCOMPARE(e.description(), QStringLiteral("CDataStore.Deserialize failed (") + refusedAs +
                                      QStringLiteral(" / 14.0)"));
        QCOMPARE(store.Serialize(), before);
    }
}

void TestDataStore::optionalKeys()
{
    CDataStore store;
    const QString blindGuid = store.BlindManager().Blind(600, 0)->Guid();
    store.Deserialize(QStringLiteral(R"({"RootArea":{"Title":"x","SortOrder":"-1","Guid":"","Children": []},)"
                                     R"("Combinations":[],"Dimmers":[{"Id":3,"Guid":"D3"}]})"));
    // A missing configuration identifier ends up empty, whereas missing device lists keep what the
    // store had. A missing version is accepted, and the root's title from the line, here "x",
    // gives way to "Root".
    QCOMPARE(store.ConfigurationId(), QString());
    QCOMPARE(store.RootArea()->Title(), QStringLiteral("Root"));
    QCOMPARE(store.DimmerManager().Count(), 1);
    QCOMPARE(store.DimmerManager().Dimmer(3)->Guid(), QStringLiteral("D3"));
    // Absent device keys keep the identities of the reset.
    QCOMPARE(store.BlindManager().Count(), 1536);
    QCOMPARE(store.BlindManager().Blind(600, 0)->Guid(), blindGuid);
    QCOMPARE(store.ThermoManager().Count(), 128);
}

void TestDataStore::duplicateDeviceIdsFindFirst()
{
    CDataStore store;
    // Ids may come as text or as number, so "4" and 4 are the same id. Repeated ids are allowed as
    // long as the identifiers differ; the lookup then returns the first in list order. Writing
    // turns both forms into numbers.
    store.Deserialize(QStringLiteral(R"({"RootArea":{"Title":"Root","SortOrder":"-1","Guid":"","Children": []},)"
                                     R"("Combinations":[],"Thermos":[{"Id":"4","Guid":"T1"},{"Id":4,"Guid":"T2"}],)"
                                     R"("Blinds":[{"Id":1,"Guid":"B1","IdType":"1"},{"Id":1,"Guid":"B2","IdType":1}]})"));
    QCOMPARE(store.ThermoManager().Thermo(4)->Guid(), QStringLiteral("T1"));
    QCOMPARE(store.BlindManager().Blind(1, 1)->Guid(), QStringLiteral("B1"));
    // A list read from a line is written back as it was read.
    QVERIFY(store.Serialize().contains(
        QStringLiteral(R"("Thermos":[{"Id":4,"Guid":"T1"},{"Id":4,"Guid":"T2"}])")));
}

void TestDataStore::badLinesLeaveStoreUnchanged_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("error");
    const QString root = QStringLiteral(R"("RootArea":{"Title":"Root","SortOrder":"-1","Guid":"","Children": []})");
    // Puts a valid root in front of the part under test, so that a row fails because of that part
    // and not because the root is missing.
    const auto withRoot = [&](const char *rest) {
        return QStringLiteral("{") + root + QStringLiteral(",") + QString::fromUtf8(rest) + QStringLiteral("}");
    };
    const auto area = [](const QString &guid, const QString &children = QString()) {
        return QStringLiteral(R"({"Title":"T","SortOrder":"0","Guid":")") + guid +
               QStringLiteral(R"(","Children": [)") + children + QStringLiteral("]}");
    };
    QTest::newRow("not JSON") << "{\"RootArea\":" << 13;
    QTest::newRow("empty") << "" << 13;
    QTest::newRow("array") << "[]" << 13;
    QTest::newRow("cut off") << QString(kSmallDevices).left(200) << 13;
    QTest::newRow("no root") << R"({"Combinations":[]})" << 13;
    QTest::newRow("no combinations") << withRoot(R"("Dimmers":[])") << 13;
    QTest::newRow("root not an object") << R"({"RootArea":[],"Combinations":[]})" << 13;
    QTest::newRow("version not a text") << withRoot(R"("DataVersion":14,"Combinations":[])") << 13;
    QTest::newRow("configuration not a text") << withRoot(R"("ConfigurationId":null,"Combinations":[])") << 13;
    QTest::newRow("area without children")
        << R"({"RootArea":{"Title":"Root","SortOrder":"-1","Guid":""},"Combinations":[]})" << 13;
    QTest::newRow("combination to nowhere is fine, bad id is not")
        << withRoot(R"("Combinations":[{"Id":"x","AreaGuid":"A"}])") << 13;
    // "999" is a readable number, unlike "x" in the row above, so it gets as far as the range
    // check and fails with another error number.
    QTest::newRow("combination outside the tables") << withRoot(R"("Combinations":[{"Id":"999","AreaGuid":"A"}])") << 9;
    QTest::newRow("devices not a list") << withRoot(R"("Combinations":[],"Dimmers":{})") << 13;
    QTest::newRow("device id not a number") << withRoot(R"("Combinations":[],"Dimmers":[{"Id":"x","Guid":"G"}])") << 13;
    // 70000 does not fit into a signed 16-bit id, whose upper limit is 32767. It is refused with
    // its own number instead of being wrapped to a smaller id.
    QTest::newRow("device id too large") << withRoot(R"("Combinations":[],"Dimmers":[{"Id":70000,"Guid":"G"}])") << 6;
    QTest::newRow("device without identifier") << withRoot(R"("Combinations":[],"IpCams":[{"Id":1}])") << 13;
    QTest::newRow("blind without type") << withRoot(R"("Combinations":[],"Blinds":[{"Id":1,"Guid":"G"}])") << 13;
    // The two devices are of different kinds, so identifiers have to be unique across all device
    // lists and not merely within one.
    QTest::newRow("device identifier twice")
        << withRoot(R"("Combinations":[],"Dimmers":[{"Id":1,"Guid":"G"}],"IpCams":[{"Id":1,"Guid":"G"}])") << 42;
    // X stands once below A and once directly below the root, so the rule covers the whole tree
    // and not just siblings.
    QTest::newRow("area identifier twice in the tree")
        << QStringLiteral(R"({"RootArea":)") + area(QString(), area(QStringLiteral("A"), area(QStringLiteral("X"))) +
                                                                   QStringLiteral(",") + area(QStringLiteral("X"))) +
               QStringLiteral(R"(,"Combinations":[]})")
        << 42;
    // Starts with one area and wraps it kMaxDepth + 1 times. The outermost area is the root, so
    // the innermost lies kMaxDepth + 1 levels below it.
    QString deep = area(QString());
    for (int i = 0; i < CArea::kMaxDepth + 1; ++i)
        deep = area(QString(), deep);
    QTest::newRow("tree too deep") << QStringLiteral(R"({"RootArea":)") + deep + QStringLiteral(R"(,"Combinations":[]})")
                                   << 42;
}

void TestDataStore::badLinesLeaveStoreUnchanged()
{
    QFETCH(QString, line);
    QFETCH(int, error);
    CDataStore store;
    // Makes the store differ from a freshly reset one, so the comparison at the end would also
    // notice a Deserialize that resets first and fails later.
    store.RootArea()->AddNew(QStringLiteral("EG"), -1, QString());
    const QString before = store.Serialize();
    try {
        store.Deserialize(line);
        QFAIL("a broken line was accepted");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), error);
    }
    QCOMPARE(store.Serialize(), before);
}

void TestDataStore::factoryHandsOutOneStore()
{
    // The reference is kept across the reset on purpose: the reset changes the store in place, so
    // its address stays the same while its configuration identifier is replaced.
    CDataStore &store = GetFactory().DataStore();
    QCOMPARE(&GetFactory().DataStore(), &store);
    QCOMPARE(store.DimmerManager().Count(), 128);
    const QString configuration = store.ConfigurationId();
    ResetAppDataStore();
    QCOMPARE(&GetFactory().DataStore(), &store);
    QVERIFY(store.ConfigurationId() != configuration);

    // The combination reader's own member looks areas up in this store.
    AreaPtr area = store.RootArea()->AddNew(QStringLiteral("EG"), -1, QStringLiteral("A"));
    const CCombinationList list =
        store.Combinations().Deserialize(QJsonDocument::fromJson(R"([{"Id":"2","AreaGuid":"A"}])").array());
    QCOMPARE(list.Combination(2)->Area(), area);
    // Deserialize on the combinations returns a separate list and leaves the store's own list as
    // it was, here empty.
    QCOMPARE(store.Combinations().Count(), 0);
    // The store outlives this test, so the added area is cleared for whatever uses it next.
    ResetAppDataStore();
}

void TestDataStore::valueToJson_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("json");
    QTest::newRow("null") << QVariant() << "null";
    QTest::newRow("text") << QVariant(QStringLiteral("a\"/\\\tä€\x7F")) << R"("a\"\/\\\t\u00E4\u0080\u007F")";
    QTest::newRow("flag") << QVariant(true) << "true";
    QTest::newRow("integer") << QVariant(-12) << "-12";
    QTest::newRow("decimal") << QVariant(2.5) << "2.5";
    // JSON has no date type, so dates are written as text with the day first, and a time is
    // appended after a blank when the value has one.
    QTest::newRow("date") << QVariant(QDate(2026, 3, 1)) << R"("01.03.2026")";
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 3, 1), QTime(7, 5, 9))) << R"("01.03.2026 07:05:09")";
    QTest::newRow("nested lists") << QVariant(QVariantList{1, QVariantList{QStringLiteral("x"), false}, QVariantList{}})
                                  << R"([1,["x",false],[]])";
    QTest::newRow("dictionary") << QVariant(QVariantMap{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariant()}})
                                << R"({"a":1,"b":null})";
}

void TestDataStore::valueToJson()
{
    QFETCH(QVariant, value);
    QFETCH(QString, json);
    QCOMPARE(ValueToJson(value), json);
}

void TestDataStore::valueToJsonRefusesTypedLists()
{
    try {
        // A QStringList inside a QVariant is another type than QVariantList. Only the latter is
        // shown to be written, as in the "nested lists" row; this one is refused instead of being
        // converted.
        ValueToJson(QStringList{QStringLiteral("a")});
        QFAIL("a typed list was written");
    } catch (const QovError &e) {
        QCOMPARE(e.number(), 13);
    }
}

// No widget is used here, so an application object without a GUI is enough. The include after it
// is needed because the Q_OBJECT class is defined in this source file, so its moc code has to be
// compiled along with it.
QTEST_GUILESS_MAIN(TestDataStore)
#include "tst_datastore.moc"
