// The large installation in the editors' forms that the editor benchmarks
// open: it must keep the rules the editors keep, or a benchmark measures a
// project no installer can make.

#include "core/datastore.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "support/projectbuilder.h"

#include <QSet>
#include <QTest>
#include <memory>

using namespace qov;

// Builds the large editor project once and lets three read-only tests scan the parallel arrays of
// that one ProjectData. The first test also compares them with the data store reached through
// GetFactory(). Since the tests only read, none depends on another having run. Several loops are
// followed by a minimum count, so a nearly empty project cannot pass just because there was
// nothing to check.
class TestEditorShape : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void combinationsAndTree();
    void addressesHeldOnce();
    void devicesAndModules();

private:
    std::unique_ptr<ProjectData> m_pd;
};

void TestEditorShape::initTestCase()
{
    m_pd = std::make_unique<ProjectData>();
    test::buildProject(*m_pd, test::ProjectShape::largeEditor(), 11);
}

void TestEditorShape::combinationsAndTree()
{
    const ProjectData &pd = *m_pd;
    int used = 0;
    // Counts the leading run of named combinations; the bound is tested first, so a full array is
    // not read past its end.
    while (used < model::Combinations && !pd.array_EGOGText[used].isEmpty())
        ++used;
    QVERIFY(used > 40);
    for (int c = used; c < model::Combinations; ++c)
        QVERIFY2(pd.array_EGOGText[c].isEmpty() && pd.array_Code[c].isEmpty(), qPrintable(QString::number(c)));
    QCOMPARE(pd.array_Code[0], QStringLiteral("a1b1c1"));
    QCOMPARE(GetFactory().DataStore().Combinations().Count(), used);
    QVERIFY(GetFactory().DataStore().RootArea());
    // Each device inside its combination's shape: "Diverse" (16) has slot 0 only.
    for (int c = 0; c < used; ++c) {
        if (pd.array_KombiArt[c] != 16)
            continue;
        // The device arrays are flat with 16 slots per combination: slot 2 of combination 3 is
        // index 50.
        for (int s = 1; s < model::SlotsPerCombination; ++s)
            QCOMPARE(pd.array_TasterTyp[c * 16 + s], std::int16_t(80));
    }
}

void TestEditorShape::addressesHeldOnce()
{
    const ProjectData &pd = *m_pd;
    QSet<int> held;
    for (int e = 0; e < model::DeviceSlots; ++e) {
        if (pd.array_TasterAdresse[e].isEmpty())
            continue;
        const int first = toInt32(pd.array_TasterAdresse[e]);
        const int count = toInt32(pd.array_AnzahlAdresse[e]);
        QVERIFY(count > 0);
        // A device covers a run of addresses: first 10 with count 4 holds 10 to 13, so another
        // device starting at 13 fails here.
        for (int a = first; a < first + count; ++a) {
            QVERIFY2(a < model::InputAddresses && !held.contains(a), qPrintable(QString::number(a)));
            held.insert(a);
        }
    }
    QVERIFY(held.size() > 200);
}

void TestEditorShape::devicesAndModules()
{
    const ProjectData &pd = *m_pd;
    QSet<int> types;
    int actuators = 0;
    for (int e = 0; e < model::DeviceSlots; ++e) {
        if (pd.array_TasterAdresse[e].isEmpty())
            continue;
        types.insert(pd.array_TasterTyp[e]);
        if (pd.array_KeyGeneration[e] == 3) {
            ++actuators;
            // The address of a generation 3 device is also the index of its entry in
            // array_DezModuleTechnology.
            const int code = GetLeadingCode(pd.array_DezModuleTechnology[toInt32(pd.array_TasterAdresse[e])]);
            QVERIFY(code >= 40 && code <= 42);
        }
    }
    QVERIFY(actuators > 20);
    for (int type : {45, 69, 75, 72, 76, 94})
        QVERIFY2(types.contains(type), qPrintable(QString::number(type)));
    // One of these three types is enough, while each type in the list above must occur.
    QVERIFY(types.contains(89) || types.contains(103) || types.contains(118));

    int locks = 0;
    for (int m = 0; m < model::RegModules; ++m) {
        const int code = GetLeadingCode(pd.array_SwitchModuleTechnology[m]);
        if (code == 5 || code == 6)
            for (int motor = 0; motor < 4; ++motor)
                locks += pd.array_Mot_virtReinigungssperre[m * 8 + motor].startsWith(QLatin1Char('1'));
    }
    QVERIFY(locks > 0);

    int sensors = 0;
    for (int t = 0; t < model::Thermostats; ++t)
        sensors += pd.array_ThermoSens1[t].startsWith(QStringLiteral("Thermo-Adresse i"));
    QVERIFY(sensors > 50);
}

QTEST_GUILESS_MAIN(TestEditorShape)
#include "tst_editorshape.moc"
