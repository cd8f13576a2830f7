/*
 * Checks the services the program reaches through process-wide functions or small classes: stored
 * settings, random numbers, GUID bytes and message boxes. Settings and prompts are replaced by
 * test doubles, or by a store in a temporary folder, before the code under test is called. The
 * prompts and the QSettings paths are global to the process, so a test that depends on them sets
 * them itself first.
 */
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "support/scriptedprompts.h"

#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace qov::platform;

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void settingsRoundTripAndDefaults();
    void settingsLiveInStartupGroup();
    void userStoreTakesOverEarlierFileOnce();
    void seededRandomRepeats();
    void runGeneratorNeverRepeatsGuids();
    void guidBytesCarryVersionAndVariant();
    void scriptedPromptsAnswersInOrder();
    void quietFallbackAnswersDefaultButton_data();
    void quietFallbackAnswersDefaultButton();
};

void TestServices::settingsRoundTripAndDefaults()
{
    qov::test::TempSettings temp;
    // The key is not stored yet, so the fallback comes back. After setValue the same fallback is
    // passed again and must lose to the stored value.
    QCOMPARE(settings().value(QStringLiteral("standarddir"), QStringLiteral("C:")), QStringLiteral("C:"));
    settings().setValue(QStringLiteral("standarddir"), QStringLiteral("/home/planer/Projekte"));
    QCOMPARE(settings().value(QStringLiteral("standarddir"), QStringLiteral("C:")),
             QStringLiteral("/home/planer/Projekte"));
}

void TestServices::settingsLiveInStartupGroup()
{
    qov::test::TempSettings temp;
    settings().setValue(QStringLiteral("last_file_0"), QStringLiteral("Haus.qovnet"));
    // Reads the same file with plain QSettings to see the full key. Callers of settings() leave
    // out the "Startup/" part.
    QSettings raw(temp.path(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Startup/last_file_0")).toString(), QStringLiteral("Haus.qovnet"));
}

void TestServices::userStoreTakesOverEarlierFileOnce()
{
    // The user's store lives under this folder instead of ~/.config.
    QTemporaryDir home;
    // Must come before the first QSettings or QSettingsStore below, since the path counts just for
    // objects created afterwards. It stays set for the rest of the process.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    const QString oldFile = home.filePath(QStringLiteral("Unknown Organization/QOVlink.conf"));
    const QString newFile = home.filePath(QStringLiteral("QOVlink/QOVlink.conf"));
    {
        // The block matters: the QSettings destructor writes the values to disk, so the store
        // created next finds the earlier file complete.
        QSettings old(oldFile, QSettings::IniFormat);
        old.setValue(QStringLiteral("Startup/last_file_0"), QStringLiteral("/p/Haus.qovnet"));
        old.setValue(QStringLiteral("Startup/standarddir"), QStringLiteral("/p"));
    }
    {
        // The first store finds just the earlier file and must hand out its values. The value
        // written through it has to land in the new file.
        QSettingsStore store;
        QCOMPARE(store.value(QStringLiteral("last_file_0"), QStringLiteral("---")), QStringLiteral("/p/Haus.qovnet"));
        QCOMPARE(store.value(QStringLiteral("standarddir"), QStringLiteral("C:")), QStringLiteral("/p"));
        store.setValue(QStringLiteral("EventSperr"), QStringLiteral("1"));
    }
    QVERIFY(QFileInfo::exists(newFile));
    QCOMPARE(QSettings(newFile, QSettings::IniFormat).value(QStringLiteral("Startup/EventSperr")).toString(),
             QStringLiteral("1"));
    {
        // Once taken over, the old file no longer counts.
        QSettings old(oldFile, QSettings::IniFormat);
        old.setValue(QStringLiteral("Startup/last_file_0"), QStringLiteral("/p/Alt.qovnet"));
    }
    // The new file exists by now, so this store must answer with the Haus.qovnet taken over
    // before, not with the Alt.qovnet written to the old file since.
    QSettingsStore again;
    QCOMPARE(again.value(QStringLiteral("last_file_0"), QStringLiteral("---")), QStringLiteral("/p/Haus.qovnet"));
}

void TestServices::seededRandomRepeats()
{
    SeededRandom a(42), b(42), c(43);
    QList<quint32> va, vb, vc;
    for (int i = 0; i < 8; ++i) {
        va << a.next32();
        vb << b.next32();
        vc << c.next32();
    }
    QCOMPARE(va, vb);
    // The whole lists of eight are compared, so a single number that both seeds happen to share
    // does no harm.
    QVERIFY(va != vc);
    for (int i = 0; i < 1000; ++i) {
        const double u = a.nextUnit();
        // 1.0 itself is excluded: a caller scaling the value to an index below n would otherwise
        // reach n.
        QVERIFY(u >= 0.0 && u < 1.0);
    }
}

void TestServices::runGeneratorNeverRepeatsGuids()
{
    // Many identifiers made in the same instant must still all differ.
    QSet<QByteArray> seen;
    // A set keeps equal entries once, so one repeated identifier would leave fewer than 5000.
    for (int i = 0; i < 5000; ++i)
        seen.insert(newGuidBytes());
    QCOMPARE(seen.size(), 5000);
}

void TestServices::guidBytesCarryVersionAndVariant()
{
    for (int i = 0; i < 100; ++i) {
        const QByteArray g = newGuidBytes();
        QCOMPARE(g.size(), 16);
        // The version digit sits in byte 7, not 6, because the GUID's third group is stored with
        // its low byte first. A byte 0x4A gives 4 here.
        QCOMPARE(quint8(g[7]) >> 4, 4);
        // The two top bits must be 10, so the byte lies between 0x80 and 0xBF; 0xB3 masked with
        // 0xC0 gives 0x80.
        QCOMPARE(quint8(g[8]) & 0xC0, 0x80);
    }
}

void TestServices::scriptedPromptsAnswersInOrder()
{
    qov::test::ScriptedPrompts scripted;
    // Answers are taken first in, first out, and must be queued before the box that consumes them
    // is shown.
    scripted.queueAnswer(MsgAnswer::No);
    scripted.queueAnswer(MsgAnswer::Yes);
    QCOMPARE(showMessage(QStringLiteral("Speichern?"), MsgButtons::YesNoCancel, MsgIcon::Question,
                         QStringLiteral("Löschen")),
             MsgAnswer::No);
    QCOMPARE(showMessage(QStringLiteral("Wirklich?"), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Achtung")),
             MsgAnswer::Yes);
    QCOMPARE(scripted.shown().size(), 2);
    QCOMPARE(scripted.shown().at(0).title, QStringLiteral("Löschen"));
    QCOMPARE(scripted.pendingAnswers(), 0);
}

void TestServices::quietFallbackAnswersDefaultButton_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("answer");
    // The default button is counted from 1 in the order of the button set. The enums travel as
    // int, so the columns need no metatype of their own.
    QTest::newRow("ok") << int(MsgButtons::Ok) << 1 << int(MsgAnswer::Ok);
    QTest::newRow("yes-no second") << int(MsgButtons::YesNo) << 2 << int(MsgAnswer::No);
    QTest::newRow("yes-no-cancel third") << int(MsgButtons::YesNoCancel) << 3 << int(MsgAnswer::Cancel);
    // There is no seventh button among two, so the answer falls back to the first one, Retry.
    QTest::newRow("out of range") << int(MsgButtons::RetryCancel) << 7 << int(MsgAnswer::Retry);
}

void TestServices::quietFallbackAnswersDefaultButton()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, answer);
    // Takes away any prompts installed before, so that showMessage has nobody to ask and must
    // answer by itself.
    setPrompts(nullptr);
    QCOMPARE(int(showMessage(QStringLiteral("x"), MsgButtons(buttons), MsgIcon::None, QString(), defaultButton)),
             answer);
}

QTEST_GUILESS_MAIN(TestServices)
#include "tst_services.moc"
