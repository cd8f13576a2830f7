// What the key panel works out for one key: where it stands in the tables,
// its editor caption, the stored key texts, the threshold and the output
// name copied onto it.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/keypanel/keycommands.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;

// Checks the functions that turn a combination, slot and key into table positions, and those that
// read or store through them. A test writes device type, address, texts or matrix cells straight
// into ProjectData, calls one function and compares its result or the changed arrays. QTest runs
// init before and cleanup after each data row, so a row starts from a project just reset and an
// empty prompt script. Refusals open a message whose answer has to be queued before the call.
class TestKeyCommands : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keyOfDevice_data();
    void keyOfDevice();
    void editorCaption();
    void keyTextStored_data();
    void keyTextStored();
    void firstTarget_data();
    void firstTarget();
    void threshold_data();
    void threshold();

private:
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<ProjectData> m_pd;
};

void TestKeyCommands::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
}

void TestKeyCommands::cleanup()
{
    // An answer still waiting here means an expected message did not appear, so the row fails even
    // if its other checks passed.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
    m_pd.reset();
}

void TestKeyCommands::keyOfDevice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("inputId");  // -1: refused
    QTest::addColumn<int>("textIndex");
    // The input id is four times the address plus the key: 10 * 4 + 5 = 45. The highest one
    // accepted is 250 * 4 + 23 = 1023; 251 * 4 + 20 = 1024 is refused. The text index depends on
    // the type: key 5 gives 5 on type 30 but 5 / 2 = 2 on types 45 and 72, and key 21 on type 72
    // gives 21 - 16 = 5.
    QTest::newRow("push button key 5 at 10") << 30 << "10" << 5 << 45 << 5;
    QTest::newRow("two buttons a text, key 5") << 45 << "10" << 5 << 45 << 2;
    QTest::newRow("8-input module key 5") << 72 << "10" << 5 << 45 << 2;
    QTest::newRow("8-input module key 21") << 72 << "10" << 21 << 61 << 5;
    QTest::newRow("no address") << 30 << "" << 0 << -1 << 0;
    QTest::newRow("last key of the table") << 72 << "250" << 23 << 1023 << 7;
    QTest::newRow("beyond the table") << 72 << "251" << 20 << -1 << 0;
}

void TestKeyCommands::keyOfDevice()
{
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(int, key);
    QFETCH(int, inputId);
    QFETCH(int, textIndex);
    m_pd->array_TasterTyp[5 * 16 + 0] = std::int16_t(type);
    m_pd->array_TasterAdresse[5 * 16 + 0] = address;
    if (inputId < 0)
        m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    const std::optional<PanelKey> k = panelKeyOrRefuse(*m_pd, 5, 0, key);
    QCOMPARE(k.has_value(), inputId >= 0);
    if (!k) {
        // An empty address and an input id past the table are refused with the same text. The
        // return keeps the checks below from reading an empty optional.
        QCOMPARE(m_prompts->shown().constLast().text, QStringLiteral("Bitte Adresse auswählen"));
        return;
    }
    QCOMPARE(k->inputId, inputId);
    QCOMPARE(k->textIndex, textIndex);
    QCOMPARE(k->entry, 5 * 128 + textIndex);
}

void TestKeyCommands::editorCaption()
{
    m_pd->array_TasterTyp[2 * 16 + 1] = 45;
    m_pd->array_TasterAdresse[2 * 16 + 1] = QStringLiteral("10");
    m_pd->array_EGOGText[2] = QStringLiteral("EG");
    m_pd->array_ZimmerText[2] = QStringLiteral("Küche");
    // Key 5 on type 45 has text index 2, so the caption reads entry 2 * 128 + 1 * 8 + 2 = 266. The
    // markup has to come through unchanged.
    m_pd->array_TasterText[2 * 128 + 8 + 2] = QStringLiteral("Licht <b>");
    const std::optional<PanelKey> k = panelKey(*m_pd, 2, 1, 5);
    QVERIFY(k);
    QCOMPARE(actionEditorCaption(*m_pd, 2, *k), QStringLiteral("EG // Küche // Licht <b>"));
}

void TestKeyCommands::keyTextStored_data()
{
    QTest::addColumn<int>("combination");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("entry");  // -1: nowhere
    // The entry is combination * 128 + slot * 8 + index, and index may run past 7 into the next
    // slot: 3 * 8 + 9 = 33 is entry 1 of slot 4. For 255 and 15, index 7 gives 32767, the last
    // entry.
    QTest::newRow("slot 3, box 9: slot 4's entry 1") << 0 << 3 << 9 << 3 * 8 + 9;
    QTest::newRow("last entry") << 255 << 15 << 7 << 32767;
    QTest::newRow("beyond the last entry") << 255 << 15 << 8 << -1;
}

void TestKeyCommands::keyTextStored()
{
    QFETCH(int, combination);
    QFETCH(int, slot);
    QFETCH(int, index);
    QFETCH(int, entry);
    m_pd->ProjectModified = 0;
    const QString text = QStringLiteral("  Tür & <i>Tor</i>\r\n");
    storeKeyText(*m_pd, combination, slot, index, text);
    // The project is marked as changed even when the text has no entry to go to.
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    if (entry >= 0)
        QCOMPARE(m_pd->array_TasterText[entry], text);
}

void TestKeyCommands::firstTarget_data()
{
    QTest::addColumn<QString>("actions");  // matrix:target:plane:value, ...
    QTest::addColumn<QString>("name");
    // Within a kind the lowest target number wins, not the first cell written: switch 12 beats 40.
    // Across kinds the rows fix switch before dimmer, dimmer before timer, function module before
    // audio and audio before clock. Switches count in plane 0 but not 1, dimmers in plane 2 but
    // not 0, 1 or 3.
    QTest::newRow("switch 12 and 40, dimmer 3") << "S:40:0:1,S:12:0:2,D:3:2:5" << "Schalter 12";
    QTest::newRow("switch only in plane 1") << "S:12:1:1,Z:4:0:1" << "Dez 4";
    QTest::newRow("dimmer only outside plane 2") << "D:3:0:1,D:3:1:1,D:3:3:1,T:5:0:1" << "Timer 5";
    QTest::newRow("dimmer in plane 2") << "D:3:2:1,T:5:0:1" << "Dimmer 3";
    QTest::newRow("function module") << "F:9:0:1,U:1:0:1" << "Modul 9";
    QTest::newRow("audio, then clock") << "U:2:0:1,M:1:0:1" << "Audio 2";
    QTest::newRow("clock") << "M:3:0:1" << "Uhr 3";
    QTest::newRow("negative cell") << "S:5:0:-1" << "";
    QTest::newRow("nothing") << "" << "";
}

void TestKeyCommands::firstTarget()
{
    QFETCH(QString, actions);
    QFETCH(QString, name);
    ProjectData &pd = *m_pd;
    const int id = 77;
    for (int i = 0; i < 64; ++i) {
        pd.array_SwitchOutputName[i] = QStringLiteral("Schalter %1").arg(i);
        pd.array_DezOutputName[i] = QStringLiteral("Dez %1").arg(i);
        pd.array_DimmerOutputName[i] = QStringLiteral("Dimmer %1").arg(i);
        pd.array_TimerText[i] = QStringLiteral("Timer %1").arg(i);
        pd.array_TemplateText[i] = QStringLiteral("Modul %1").arg(i);
    }
    for (int i = 0; i < 4; ++i)
        pd.array_ClockName[i] = QStringLiteral("Uhr %1").arg(i);
    for (int i = 0; i < 32; ++i)
        pd.array_UpnpName[i] = QStringLiteral("Audio %1").arg(i);
    // Without SkipEmptyParts the empty row would yield one empty part, and p[1] would be out of
    // range.
    for (const QString &a : actions.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList p = a.split(QLatin1Char(':'));
        const int t = p[1].toInt(), plane = p[2].toInt();
        const auto v = std::int16_t(p[3].toInt());
        switch (p[0][0].toLatin1()) {
        case 'S': pd.array_matrix_Tasten_Switch.at(id, t, plane) = v; break;
        case 'Z': pd.array_matrix_Tasten_TASwitch.at(id, t, plane) = v; break;
        case 'D': pd.array_matrix_Tasten_Dimmer.at(id, t, plane) = v; break;
        case 'T': pd.array_matrix_Tasten_Timer.at(id, t) = v; break;
        case 'F': pd.array_matrix_Tasten_Template.at(id, t) = v; break;
        case 'U': pd.array_matrix_Tasten_Upnp.at(id, t) = v; break;
        case 'M': pd.array_matrix_Tasten_MSA.at(id, t) = v; break;
        }
    }
    QCOMPARE(firstTargetName(pd, id), name);
}

void TestKeyCommands::threshold_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("lux");  // -1: none shown
    // With 100 stored, the lux shown is 8 * 100 for types 89 and 103, 2 * 100 for type 118 and
    // none for the push button.
    QTest::newRow("type 89") << 89 << 800;
    QTest::newRow("type 103") << 103 << 800;
    QTest::newRow("type 118") << 118 << 200;
    QTest::newRow("push button") << 2 << -1;
}

void TestKeyCommands::threshold()
{
    QFETCH(int, type);
    QFETCH(int, lux);
    m_pd->array_TasterTyp[40] = std::int16_t(type);
    m_pd->ProjectModified = 0;
    const std::optional<int> shown = storeThreshold(*m_pd, 40, 100);
    QCOMPARE(shown.value_or(-1), lux);
    // The raw value is stored even for a type that shows no lux, and storing it does not mark the
    // project as changed.
    QCOMPARE(m_pd->array_RadioLuxThreshold[40], std::int16_t(100));
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
}

QTEST_GUILESS_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
