// The key clipboard: what Cut, Copy, Paste, Delete and Swap do to the key
// tables, the app records and the action rows, and which commands the
// popup offers after each.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/keypanel/keyclipboard.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <algorithm>
#include <memory>

using namespace qov;
using namespace qov::inputs;

// A key's data lives under two indexes. Text, LED and colour tables use the key entry, combination
// * 128 + slot * 8 + an offset; app records and action rows use the input id, address * 4 + key.
// The tests fill both, run commands on a KeyClipboard and compare snapshots taken before and
// after.
class TestKeyClipboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cutClearsKeyAndPastesElsewhere();
    void cutOfSharedTextKeepsEntry();
    void swapExchangesTwoKeys();
    void swapOntoCutKeyRestoresIt();
    void guidsStayUnique_data();
    void guidsStayUnique();
    void pasteReplacesActions();
    void refusedKeysChangeNothing_data();
    void refusedKeysChangeNothing();
    void enabledEntries_data();
    void enabledEntries();

private:
    void place(int slot, int type, const QString &address);
    // Gives key entry `entry` and input id `id` a full set of data, marked
    // with `mark`.
    void fill(int entry, int id, int mark);
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<ProjectData> m_pd;
};

void TestKeyClipboard::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // place() works on this combination, so key entries in the tests start at 3 * 128 = 384.
    m_pd->CurrentCombination = 3;
    m_pd->CurrentSlot = 2;
}

void TestKeyClipboard::cleanup()
{
    // An answer left over means that an expected message never appeared.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
    m_pd.reset();
}

// Puts a device into a slot and makes that slot current, because the clipboard commands are given
// only a key number. In combination 3, slot 2 is device index 3 * 16 + 2 = 50.
void TestKeyClipboard::place(int slot, int type, const QString &address)
{
    const int index = m_pd->CurrentCombination * 16 + slot;
    m_pd->array_TasterTyp[index] = std::int16_t(type);
    m_pd->array_TasterAdresse[index] = address;
    m_pd->CurrentSlot = std::int16_t(slot);
}

// The caller must pass an entry and an id that belong to the same key; nothing here ties them
// together. Values are chosen to differ from the cleared state, so a table that a command misses
// shows up in the comparisons.
void TestKeyClipboard::fill(int entry, int id, int mark)
{
    ProjectData &pd = *m_pd;
    pd.array_TasterText[entry] = QStringLiteral("Taste %1").arg(mark);
    pd.array_LedFeedback[entry] = std::int16_t(1000 + mark);
    pd.array_LedInvert[entry] = 1;
    pd.array_LedBrightOn[entry] = 7;
    pd.array_LedBrightOff[entry] = 3;
    pd.array_LedBlinkOn[entry] = 1;
    pd.array_LedBlinkOff[entry] = 1;
    pd.array_RgbOnColour[entry] = 0x102030 + mark;
    pd.array_RgbOffColour[entry] = 0x405060 + mark;
    pd.array_RgbOnText[entry] = QStringLiteral("1&2&%1&").arg(mark);
    pd.array_RgbOffText[entry] = QStringLiteral("4&5&%1&").arg(mark);
    pd.array_RgbOnIndex[entry] = 5;
    pd.array_RgbOffIndex[entry] = 6;
    WebAppElement &e = pd.array_WebAppElement[id];
    e.Visibility = QStringLiteral("3");
    e.ElementText = QStringLiteral("App %1").arg(mark);
    e.ElementGuid = QStringLiteral("GUID-%1").arg(mark);
    // The column depends on the mark, so two filled keys have different switch rows: mark 1 sets
    // column 13, mark 2 column 14. The actions below are the same for every mark except the
    // volume, 40 + mark.
    pd.array_matrix_Tasten_Switch.at(id, 12 + mark, 0) = 1;
    pd.array_matrix_Tasten_Switch.at(id, 40, 2) = 5;
    pd.array_matrix_Tasten_TASwitch.at(id, 3, 1) = 2;
    pd.array_matrix_Tasten_Dimmer.at(id, 7, 3) = 9;
    pd.array_matrix_Tasten_Timer.at(id, 5) = 1;
    pd.array_matrix_Tasten_Template.at(id, 6) = 2;
    pd.array_matrix_Tasten_Upnp.at(id, 1) = 3;
    pd.array_volume_Tasten_Upnp.at(id, 1) = 40 + std::int16_t(mark);
    pd.array_matrix_Tasten_MSA.at(id, 2) = 1;
}

// Key 2 at address 10 has input id 10 * 4 + 2 = 42 and entry 384 + 16 + 2 = 402. Cut must reset
// both sets of data, and Paste must restore both at key 3.
void TestKeyClipboard::cutClearsKeyAndPastesElsewhere()
{
    place(2, 2, QStringLiteral("10"));
    const int base = 3 * 128 + 2 * 8;
    fill(base + 2, 42, 1);
    // Taken before Cut, which empties the tables these are read from.
    const KeyEntry before = readKeyEntry(*m_pd, base + 2);
    const KeyActionRows rows = readKeyActionRows(*m_pd, 42);

    KeyClipboard clipboard;
    QVERIFY(clipboard.Cut(*m_pd, 2));
    QCOMPARE(clipboard.lastKey().inputId, 42);
    QCOMPARE(clipboard.lastKey().entry, base + 2);
    QCOMPARE(readKeyEntry(*m_pd, base + 2), keyEntryDefaults(*m_pd));
    // Spelled-out values next to the comparison with keyEntryDefaults(), so an error in that
    // helper would not go unnoticed.
    QCOMPARE(m_pd->array_LedFeedback[base + 2], std::int16_t(1856));
    QCOMPARE(m_pd->array_LedBrightOn[base + 2], std::int16_t(15));
    QCOMPARE(m_pd->array_RgbOnColour[base + 2], m_pd->array_RgbPalette[2]);
    QCOMPARE(m_pd->array_RgbOffText[base + 2], QStringLiteral("0&0&0&"));
    WebAppElement reset;
    ResetWebAppElement(reset);
    QCOMPARE(m_pd->array_WebAppElement[42], reset);
    const KeyActionRows cleared = readKeyActionRows(*m_pd, 42);
    // Goes through the eight action families by pointer, so no row is copied. A single value other
    // than 0 fails the test.
    for (const auto *row : {&cleared.switches, &cleared.decentral, &cleared.dimmer, &cleared.timers,
                            &cleared.functionModules, &cleared.audio, &cleared.volumes, &cleared.clocks})
        QVERIFY(std::all_of(row->begin(), row->end(), [](std::int16_t v) { return v == 0; }));

    // Onto key 3 (input id 43, entry base + 3): all of it, the identifier too.
    QVERIFY(clipboard.Paste(*m_pd, 3));
    QCOMPARE(readKeyEntry(*m_pd, base + 3), before);
    QCOMPARE(readKeyActionRows(*m_pd, 43), rows);
    // The identifier may move with the data because Cut removed it from the original, so it still
    // exists only once on the keys.
    QCOMPARE(m_pd->array_WebAppElement[43].ElementGuid, QStringLiteral("GUID-1"));
    QCOMPARE(m_pd->array_WebAppElement[43].ElementText, QStringLiteral("App 1"));
    // Pasting does not use up the stored record; it stays available for another paste.
    QCOMPARE(m_pd->array_WebAppElementClipboard[0].ElementText, QStringLiteral("App 1"));
}

// With type 69, key 3 uses entry offset 1 while its input id is 20 * 4 + 3 = 83. Since the entry
// is shared, Cut keeps its text and LED data and clears only what belongs to the input id.
void TestKeyClipboard::cutOfSharedTextKeepsEntry()
{
    place(0, 69, QStringLiteral("20"));
    const int base = 3 * 128;
    fill(base + 1, 83, 4);
    const KeyEntry entry = readKeyEntry(*m_pd, base + 1);
    KeyClipboard clipboard;
    QVERIFY(clipboard.Cut(*m_pd, 3));
    QCOMPARE(clipboard.lastKey().entry, base + 1);
    QCOMPARE(readKeyEntry(*m_pd, base + 1), entry);
    QCOMPARE(m_pd->array_WebAppElement[83].ElementGuid, QString());
    QCOMPARE(m_pd->array_matrix_Tasten_Timer.at(83, 5), std::int16_t(0));
}

// Cut empties key 2 and holds its data; Swap writes that data to key 3 and moves key 3's old data
// to key 2. The ids are 30 * 4 + 2 = 122 and 123, the entries 394 and 395.
void TestKeyClipboard::swapExchangesTwoKeys()
{
    place(1, 8, QStringLiteral("30"));
    const int base = 3 * 128 + 8;
    fill(base + 2, 122, 1);
    fill(base + 3, 123, 2);
    const KeyEntry a = readKeyEntry(*m_pd, base + 2), b = readKeyEntry(*m_pd, base + 3);
    const KeyActionRows rowsA = readKeyActionRows(*m_pd, 122), rowsB = readKeyActionRows(*m_pd, 123);
    // Compared whole, identifiers included: an exchange creates no duplicates, so both keep
    // theirs.
    const WebAppElement appA = m_pd->array_WebAppElement[122], appB = m_pd->array_WebAppElement[123];

    KeyClipboard clipboard;
    QVERIFY(clipboard.Cut(*m_pd, 2));
    QVERIFY(clipboard.Swap(*m_pd, 3));
    QCOMPARE(readKeyEntry(*m_pd, base + 2), b);
    QCOMPARE(readKeyEntry(*m_pd, base + 3), a);
    QCOMPARE(readKeyActionRows(*m_pd, 122), rowsB);
    QCOMPARE(readKeyActionRows(*m_pd, 123), rowsA);
    QCOMPARE(m_pd->array_WebAppElement[122], appB);
    QCOMPARE(m_pd->array_WebAppElement[123], appA);
    // Swap ends the exchange, so neither command is offered again until the next Cut or Copy.
    QVERIFY(!clipboard.pasteEnabled());
    QVERIFY(!clipboard.swapEnabled());
}

// The target is the key that Cut has just emptied. The held data has to win over the target's own
// blank data, or the key would be lost.
void TestKeyClipboard::swapOntoCutKeyRestoresIt()
{
    place(1, 8, QStringLiteral("30"));
    const int base = 3 * 128 + 8;
    fill(base + 2, 122, 1);
    const KeyEntry a = readKeyEntry(*m_pd, base + 2);
    const KeyActionRows rowsA = readKeyActionRows(*m_pd, 122);
    const WebAppElement appA = m_pd->array_WebAppElement[122];
    KeyClipboard clipboard;
    QVERIFY(clipboard.Cut(*m_pd, 2));
    QVERIFY(clipboard.Swap(*m_pd, 2));
    QCOMPARE(readKeyEntry(*m_pd, base + 2), a);
    QCOMPARE(readKeyActionRows(*m_pd, 122), rowsA);
    QCOMPARE(m_pd->array_WebAppElement[122], appA);
}

// After Cut the first paste keeps the identifier; after Copy the original still has it, so the
// paste needs a new one. A hidden element, visibility "0", gets none when copied.
void TestKeyClipboard::guidsStayUnique_data()
{
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<bool>("firstKeepsGuid");
    QTest::addColumn<bool>("firstEmpty");
    QTest::newRow("cut, visible") << true << "3" << true << false;
    QTest::newRow("copy, visible") << false << "3" << false << false;
    QTest::newRow("copy, hidden") << false << "0" << false << true;
}

void TestKeyClipboard::guidsStayUnique()
{
    QFETCH(bool, cut);
    QFETCH(QString, visibility);
    QFETCH(bool, firstKeepsGuid);
    QFETCH(bool, firstEmpty);
    place(0, 30, QStringLiteral("40"));
    fill(3 * 128, 160, 1);
    m_pd->array_WebAppElement[160].Visibility = visibility;
    KeyClipboard clipboard;
    QVERIFY(cut ? clipboard.Cut(*m_pd, 0) : clipboard.Copy(*m_pd, 0));
    QVERIFY(clipboard.Paste(*m_pd, 1));
    // A second paste from the same clipboard: even after Cut the identifier can be given out only
    // once, so this key must get one of its own.
    QVERIFY(clipboard.Paste(*m_pd, 2));
    const QString first = m_pd->array_WebAppElement[161].ElementGuid;
    const QString second = m_pd->array_WebAppElement[162].ElementGuid;
    QCOMPARE(first == QStringLiteral("GUID-1"), firstKeepsGuid);
    QCOMPARE(first.isEmpty(), firstEmpty);
    if (!firstEmpty) {
        QVERIFY(!second.isEmpty());
        QVERIFY(second != first);
        QVERIFY(second != QStringLiteral("GUID-1"));
    }
    if (!cut)  // Copy leaves the original as it was
        QCOMPARE(m_pd->array_WebAppElement[160].ElementGuid, QStringLiteral("GUID-1"));
}

// Paste replaces the target's rows instead of merging them. The action in column 900 exists only
// on the target and has to disappear.
void TestKeyClipboard::pasteReplacesActions()
{
    place(0, 30, QStringLiteral("40"));
    fill(3 * 128, 160, 1);
    m_pd->array_matrix_Tasten_Switch.at(161, 900, 0) = 2;  // only the target has it
    KeyClipboard clipboard;
    QVERIFY(clipboard.Copy(*m_pd, 0));
    QVERIFY(clipboard.Paste(*m_pd, 1));
    QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(161, 900, 0), std::int16_t(0));
    // Column 12 + 1 and volume 40 + 1 are what fill() stored for mark 1.
    QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(161, 13, 0), std::int16_t(1));
    QCOMPARE(m_pd->array_volume_Tasten_Upnp.at(161, 1), std::int16_t(41));
}

void TestKeyClipboard::refusedKeysChangeNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("key");
    QTest::newRow("no address") << "" << 2;
    // 255 * 4 + 4 = 1024, one past the last input id, although the address itself is valid.
    QTest::newRow("input id beyond 1023") << "255" << 4;
    // Fails even with key 0, as 300 * 4 = 1200 is beyond the last id too.
    QTest::newRow("address beyond 255") << "300" << 0;
}

void TestKeyClipboard::refusedKeysChangeNothing()
{
    QFETCH(QString, address);
    QFETCH(int, key);
    place(0, 94, address);
    // Gives the commands something to damage: id 1020 is 255 * 4, the first input of the highest
    // address.
    fill(3 * 128 + 1, 1020, 1);
    const KeyEntry entryBefore = readKeyEntry(*m_pd, 3 * 128 + 1);
    const KeyActionRows rowsBefore = readKeyActionRows(*m_pd, 1020);
    const WebAppElement appBefore = m_pd->array_WebAppElement[1020];
    KeyClipboard clipboard;
    using Command = bool (KeyClipboard::*)(ProjectData &, int);
    // The five commands share one signature, so a member pointer runs them through the same check.
    // Paste and Swap also ask for the address although the clipboard is still empty.
    for (Command command : {&KeyClipboard::Cut, &KeyClipboard::Copy, &KeyClipboard::Paste, &KeyClipboard::Delete,
                            &KeyClipboard::Swap}) {
        // One answer for each command, so five boxes must follow and none may be left for
        // cleanup() to find.
        m_prompts->queueAnswer(platform::MsgAnswer::Ok);
        QVERIFY(!(clipboard.*command)(*m_pd, key));
    }
    QCOMPARE(m_prompts->shown().size(), 5);
    for (const auto &box : m_prompts->shown()) {
        QCOMPARE(box.text, QStringLiteral("Bitte Adresse auswählen"));
        QCOMPARE(box.title, QStringLiteral("Information"));
    }
    // A refused Cut or Copy must not enable Paste.
    QVERIFY(!clipboard.pasteEnabled());
    QCOMPARE(readKeyEntry(*m_pd, 3 * 128 + 1), entryBefore);
    QCOMPARE(readKeyActionRows(*m_pd, 1020), rowsBefore);
    QCOMPARE(m_pd->array_WebAppElement[1020], appBefore);
}

void TestKeyClipboard::enabledEntries_data()
{
    QTest::addColumn<QString>("commands");  // C cut, K copy, P paste, D delete, S swap, F frame opened
    QTest::addColumn<bool>("paste");
    QTest::addColumn<bool>("swap");
    QTest::newRow("opened") << "" << false << false;
    QTest::newRow("cut") << "C" << true << true;
    QTest::newRow("copy") << "K" << true << false;
    // Pasting after Cut withdraws Swap but leaves Paste available.
    QTest::newRow("cut, paste") << "CP" << true << false;
    // Delete on another key does not touch the clipboard, so both commands stay enabled.
    QTest::newRow("cut, delete") << "CD" << true << true;
    QTest::newRow("cut, swap") << "CS" << false << false;
    QTest::newRow("copy, paste, paste") << "KPP" << true << false;
    QTest::newRow("cut, frame") << "CF" << false << false;
    // Opening the frame disables the commands only until the next Copy or Cut.
    QTest::newRow("cut, frame, copy") << "CFK" << true << false;
}

// Runs the letters in order, with key 0 as the source and key 1 as the target. Each command must
// succeed, so a wrong state at the end cannot come from a refused step.
void TestKeyClipboard::enabledEntries()
{
    QFETCH(QString, commands);
    QFETCH(bool, paste);
    QFETCH(bool, swap);
    place(0, 30, QStringLiteral("40"));
    KeyClipboard clipboard;
    for (const QChar c : commands) {
        switch (c.toLatin1()) {
        case 'C': QVERIFY(clipboard.Cut(*m_pd, 0)); break;
        case 'K': QVERIFY(clipboard.Copy(*m_pd, 0)); break;
        case 'P': QVERIFY(clipboard.Paste(*m_pd, 1)); break;
        case 'D': QVERIFY(clipboard.Delete(*m_pd, 1)); break;
        case 'S': QVERIFY(clipboard.Swap(*m_pd, 1)); break;
        case 'F': clipboard.disablePasteAndSwap(); break;
        }
    }
    QCOMPARE(clipboard.pasteEnabled(), paste);
    QCOMPARE(clipboard.swapEnabled(), swap);
}

// Runs without a GUI, as the clipboard works on project data alone and its messages go to the
// scripted prompts.
QTEST_GUILESS_MAIN(TestKeyClipboard)
#include "tst_keyclipboard.moc"
