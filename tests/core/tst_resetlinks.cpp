/*
 * Resets one ProjectData twice and compares the application's data store before and after. The
 * second reset must keep the same store object but leave it with an empty area tree, a new
 * configuration id and a new identifier for dimmer 0.
 */
#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"

#include <QTest>

using namespace qov;

// A new project must not inherit the area tree or the device identifiers of
// the one before it.
class TestResetLinks : public QObject {
    Q_OBJECT
private slots:
    void resetEmptiesTheAppDataStore();
};

void TestResetLinks::resetEmptiesTheAppDataStore()
{
    test::FixedRandom random(7);
    auto data = std::make_unique<ProjectData>();
    ResetProjectData(*data);
    CDataStore &store = GetFactory().DataStore();
    const QString firstId = store.ConfigurationId();
    const QString firstDimmer = store.DimmerManager().Dimmer(0)->Guid();
    // Gives the second reset something to remove; without this child, the count of 0 below would
    // hold even for an untouched tree.
    store.RootArea()->AddNew(QStringLiteral("Erdgeschoss"), 0, NewGuid());
    QCOMPARE(store.RootArea()->Children().Count(), 1);

    ResetProjectData(*data);
    QCOMPARE(&GetFactory().DataStore(), &store);  // refilled, never replaced
    QCOMPARE(store.RootArea()->Children().Count(), 0);
    QVERIFY(store.ConfigurationId() != firstId);
    QVERIFY(store.DimmerManager().Dimmer(0)->Guid() != firstDimmer);
}

QTEST_GUILESS_MAIN(TestResetLinks)
#include "tst_resetlinks.moc"
