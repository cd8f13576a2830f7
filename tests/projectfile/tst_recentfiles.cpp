// The recent-files list in the settings: most recent first, "---" empty.

#include "platform/settings.h"
#include "projectfile/recentfiles.h"
#include "support/scriptedprompts.h"

#include <QTest>

using namespace qov;

// Runs the recent-files list against a temporary settings store. Each table row writes its
// starting entries under the keys last_file_0 upward, calls UpdateRecentFiles once and compares
// what recentFiles then returns with the expected list. A separate case reads the list from an
// untouched store. Both tests create their own TempSettings before they touch the list, so no row
// sees the entries of another.
class tst_recentfiles : public QObject {
    Q_OBJECT

private slots:
    void update_data();
    void update();
    void firstRunWritesNothingUntilUsed();
};

void tst_recentfiles::update_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("after");
    const QStringList abcd{"/p/A.qovnet", "/p/B.qovnet", "/p/C.qovnet", "/p/D.qovnet"};
    // An empty starting list writes no keys at all, so this row covers missing entries: they read
    // back as "---" behind the new file.
    QTest::newRow("first file") << QStringList() << "/p/F.qovnet"
                                << QStringList{"/p/F.qovnet", "---", "---", "---"};
    QTest::newRow("new file drops the oldest") << abcd << "/p/F.qovnet"
                                               << QStringList{"/p/F.qovnet", "/p/A.qovnet", "/p/B.qovnet",
                                                              "/p/C.qovnet"};
    QTest::newRow("entry 2 to the front") << abcd << "/p/C.qovnet"
                                          << QStringList{"/p/C.qovnet", "/p/A.qovnet", "/p/B.qovnet",
                                                         "/p/D.qovnet"};
    QTest::newRow("entry 3 to the front") << abcd << "/p/D.qovnet"
                                          << QStringList{"/p/D.qovnet", "/p/A.qovnet", "/p/B.qovnet",
                                                         "/p/C.qovnet"};
    QTest::newRow("entry 0 stays") << abcd << "/p/A.qovnet" << abcd;
    QTest::newRow("case matters") << abcd << "/p/c.qovnet"
                                  << QStringList{"/p/c.qovnet", "/p/A.qovnet", "/p/B.qovnet", "/p/C.qovnet"};
    // Both copies of B, at entries 1 and 2, end up in front of A. They are not merged into one, so
    // no entry becomes "---" and D stays last.
    QTest::newRow("a repeat stays a repeat")
        << QStringList{"/p/A.qovnet", "/p/B.qovnet", "/p/B.qovnet", "/p/D.qovnet"} << "/p/B.qovnet"
        << QStringList{"/p/B.qovnet", "/p/B.qovnet", "/p/A.qovnet", "/p/D.qovnet"};
}

void tst_recentfiles::update()
{
    QFETCH(QStringList, before);
    QFETCH(QString, file);
    QFETCH(QStringList, after);
    test::TempSettings settings;
    for (int i = 0; i < before.size(); ++i)
        settings.store().setValue(QStringLiteral("last_file_%1").arg(i), before.at(i));
    UpdateRecentFiles(file);
    QCOMPARE(recentFiles(), after);
}

void tst_recentfiles::firstRunWritesNothingUntilUsed()
{
    test::TempSettings settings;
    QCOMPARE(recentFiles(), QStringList({"---", "---", "---", "---"}));
    // The fallback "absent" comes back only if the key does not exist, which shows that reading
    // the list above did not store its "---" entries.
    QCOMPARE(settings.store().value(QStringLiteral("last_file_0"), QStringLiteral("absent")),
             QStringLiteral("absent"));
}

QTEST_GUILESS_MAIN(tst_recentfiles)
#include "tst_recentfiles.moc"
