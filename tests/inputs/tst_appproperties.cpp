// The app record of a key: its index, the caption, what the frame shows of
// it and the rules that showing applies, the writes of the controls, and
// the automatic proposal for one key and for the whole project.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/appproperties.h"
#include "support/scriptedprompts.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;

namespace {

// One command of a key, as a test row lists it: the kind picks the matrix, the target its column
// and the value what is stored there. The row of the matrix is the key's record id, which
// applyActions() adds.
struct Action {
    char kind;  // 's' switch output, 'd' decentral output, 'm' dimmer channel (plane 2)
    int target;
    int value;
};

}  // namespace

// Lets the list be a column type for addColumn() and QFETCH. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Action>)

class tst_AppProperties : public QObject {
    Q_OBJECT

private slots:
    void init();

    void iconTable_data();
    void iconTable();
    void resetRecord();
    void emptyInvertFieldsAtStart();
    void recordIndex_data();
    void recordIndex();
    void caption_data();
    void caption();
    void openingRefusals_data();
    void openingRefusals();
    void sceneRule();
    void guidRule_data();
    void guidRule();
    void hiddenAndShownAgainGetsANewGuid();
    void resetClearsTheGuid();
    void confirmModes_data();
    void confirmModes();
    void emptyAnswersShowTheirDefault();
    void answerHintComesOnce_data();
    void answerHintComesOnce();
    void storedIndexesOutsideTheLists_data();
    void storedIndexesOutsideTheLists();
    void feedbackCodeMatch_data();
    void feedbackCodeMatch();
    void typedFeedbackText();
    void feedbackChoiceWritesCodeAndText();
    void iconChoice_data();
    void iconChoice();

    void clipboardCopyAndPaste_data();
    void clipboardCopyAndPaste();
    void clipboardClearsTheKeyRecord_data();
    void clipboardClearsTheKeyRecord();

    void proposedIcon_data();
    void proposedIcon();
    void proposedFeedback_data();
    void proposedFeedback();
    void proposedVisibility_data();
    void proposedVisibility();
    void proposalKeepsTheOtherFields();
    void proposalOutsideTheTables();
    void runOverAllKeys();

private:
    // Hands out a reference into the model, so a write through it is what the functions under test
    // read, and it ends with m_pd. The id is address * 4 + key, both as the tests pass them: key 2
    // of address 11 is record 46.
    WebAppElement &record(int id) { return m_pd->array_WebAppElement[id]; }
    void applyActions(int id, const QList<Action> &actions);

    // Answers message boxes from a queue and keeps what was shown. A test queues an answer only
    // where it expects a box.
    test::ScriptedPrompts m_prompts;
    test::FixedRandom m_random;
    std::unique_ptr<ProjectData> m_pd;
};

// QtTest calls this before each data row as well as each plain test, so no record, matrix entry or
// queued answer passes from one row to the next. File version 1000 lies beyond the versions that
// openingRefusals() expects to be turned away, so tests that set no version get past that check.
void tst_AppProperties::init()
{
    m_prompts.clear();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    m_pd->ProgramTitle = QStringLiteral("QOVnet");
    m_pd->FileVersionText = QStringLiteral("1000");
}

// Writes into the matrices directly and leaves entries not named as the reset left them. Order in
// the list matters only if two actions name the same cell, where the later one stays. A kind other
// than the three letters writes nothing.
void tst_AppProperties::applyActions(int id, const QList<Action> &actions)
{
    for (const Action &a : actions) {
        switch (a.kind) {
        case 's': m_pd->array_matrix_Tasten_Switch.at(id, a.target, 0) = std::int16_t(a.value); break;
        case 'd': m_pd->array_matrix_Tasten_TASwitch.at(id, a.target, 0) = std::int16_t(a.value); break;
        case 'm': m_pd->array_matrix_Tasten_Dimmer.at(id, a.target, 2) = std::int16_t(a.value); break;
        }
    }
}

// ---- Icons, reset, index, caption ---------------------------------------------------

void tst_AppProperties::iconTable_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("first") << 0 << "icon_feedback_20000" << "Lampe";
    // The icon number is a place in the list, not an order by name: 3 is 20004 and 4 is 20003.
    // Stored numbers depend on this order, so sorting the list by name would swap the two lamps.
    QTest::newRow("standing lamp before wall lamp") << 3 << "icon_feedback_20004" << "Stehlampe";
    QTest::newRow("wall lamp") << 4 << "icon_feedback_20003" << "Wandlampe";
    QTest::newRow("blind down") << 7 << "icon_feedback_02002" << "Store ab";
    QTest::newRow("slash in the tip") << 21 << "icon_feedback_10001" << "Ab-/Anwesend";
    QTest::newRow("last") << 25 << "icon_feedback_11003" << "Betriebszustand 2";
    // Numbers run from 0 to 25; one step outside on either side gives an empty name and an empty
    // tip.
    QTest::newRow("below") << -1 << "" << "";
    QTest::newRow("beyond") << 26 << "" << "";
}

void tst_AppProperties::iconTable()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QCOMPARE(appIconName(number), name);
    QCOMPARE(appIconToolTip(number), toolTip);
    // The tag joins name and tip with their end marks, for number 0
    // "icon_feedback_20000@01#Lampe@02#". Rows outside the list have no name and skip this check.
    if (!name.isEmpty())
        QCOMPARE(appIconTag(number), name + "@01#" + toolTip + "@02#");
}

// Fills each field with "x" first, so a field the reset passed over would show up in the
// comparison.
void tst_AppProperties::resetRecord()
{
    WebAppElement &e = record(77);
    for (int f = 0; f < WebAppElement::FieldCount; ++f)
        e.field(f) = QStringLiteral("x");
    ResetWebAppElement(*m_pd, 77);
    // Read by field index, so the order has to follow field() and a new field needs its entry at
    // the same place. Index 11 holds 1856, the code that the feedback tests list as "LED dauernd
    // aus".
    const QStringList expected = {"0", "0", "0", "0", "0", "0", "0", "", "0", "0", "", "1856", "0", "",
                                  "OK", "Abbrechen", "", "OK", "Abbrechen", "0", "", ""};
    for (int f = 0; f < WebAppElement::FieldCount; ++f)
        QCOMPARE(e.field(f), expected[f]);
}

void tst_AppProperties::emptyInvertFieldsAtStart()
{
    // Records 0 and 1023 are the two ends of the table, so a loop that starts late or stops early
    // fails here. Record 5 shows that a value already there is kept.
    record(0).Invert.clear();
    record(1023).Invert.clear();
    record(5).Invert = "1";
    FillEmptyAppInvertFields(*m_pd);
    QCOMPARE(record(0).Invert, QStringLiteral("0"));
    QCOMPARE(record(1023).Invert, QStringLiteral("0"));
    QCOMPARE(record(5).Invert, QStringLiteral("1"));
}

void tst_AppProperties::recordIndex_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("popupKey");
    QTest::addColumn<int>("expected");  // -1: none
    // The id is address * 4 + key, with the key counted from 0 across the whole popup: 11 * 4 + 2
    // = 46.
    QTest::newRow("third key") << "11" << 2 << 46;
    // Keys from 4 on run into the next address: 11 * 4 + 5 = 49, the same record as key 1 of
    // address 12.
    QTest::newRow("key of the second address") << "11" << 5 << 49;
    // 255 * 4 + 3 = 1023 is the last record; one key further gives 1024, which has none.
    QTest::newRow("last id") << "255" << 3 << 1023;
    QTest::newRow("beyond the last id") << "255" << 4 << -1;
    // The address alone would still fit, but 252 * 4 + 23 = 1031 does not, so the limit has to be
    // checked on the sum.
    QTest::newRow("high key at a high address") << "252" << 23 << -1;
    QTest::newRow("no address") << "" << 0 << -1;
}

void tst_AppProperties::recordIndex()
{
    QFETCH(QString, address);
    QFETCH(int, popupKey);
    QFETCH(int, expected);
    // Slots lie in one flat array, 16 to a combination: slot 3 of combination 5 is entry 83.
    m_pd->array_TasterAdresse[5 * 16 + 3] = address;
    const std::optional<int> id = appRecordIndexFor(*m_pd, 5, 3, popupKey);
    QCOMPARE(id.value_or(-1), expected);
}

void tst_AppProperties::caption_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("popupKey");
    QTest::addColumn<QString>("expected");
    // The caption counts keys from 1, the argument from 0. The touch panel code is the id split by
    // 16, the group in decimal and the rest as one hex digit: 46 is group 2, rest 14, so GR2E.
    QTest::newRow("key 3 of address 11")
        << 11 << 2 << "Eigenschaften für: Adresse  11  Taste 3   (GUID: G)   (Touchpanel: GR2E)   (Internes Ereignis: 46)";
    // Key 5 is shown under the address it really belongs to: 49 is address 12 with rest 1, so
    // "Taste 2", although the call still passes address 11.
    QTest::newRow("key of the next address")
        << 11 << 5 << "Eigenschaften für: Adresse  12  Taste 2   (GUID: G)   (Touchpanel: GR31)   (Internes Ereignis: 49)";
    QTest::newRow("group 2, digit 5")
        << 9 << 1 << "Eigenschaften für: Adresse  9  Taste 2   (GUID: G)   (Touchpanel: GR25)   (Internes Ereignis: 37)";
    // Shows that the group is decimal and only the last digit hex: 1023 = 63 * 16 + 15 gives
    // GR63F, not GR3FF.
    QTest::newRow("last id")
        << 255 << 3 << "Eigenschaften für: Adresse  255  Taste 4   (GUID: G)   (Touchpanel: GR63F)   (Internes Ereignis: 1023)";
}

void tst_AppProperties::caption()
{
    QFETCH(int, address);
    QFETCH(int, popupKey);
    QFETCH(QString, expected);
    // The identifier goes into the record of the computed id, not of the address passed in; for
    // address 11 and key 5 that is record 49.
    record(address * 4 + popupKey).ElementGuid = QStringLiteral("G");
    QCOMPARE(appPropertiesCaption(*m_pd, address, popupKey), expected);
}

void tst_AppProperties::openingRefusals_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("popupKey");
    QTest::addColumn<int>("expectedId");
    QTest::addColumn<QString>("message");
    const QString upgrade = "Wenn Sie die neuen Funktionen von QOVnet nutzen möchten, wählen Sie 'Speichern unter' "
                            "und den neusten Dateityp. Achtung: Das Betriebssystem des Masters muss auf die Version "
                            "9.2 aufgerüstet werden.";
    // The refused versions all come with a usable address and key, so the version is the only
    // ground for the refusal. 911 is the highest one tested as refused, 920 the lowest as opening.
    QTest::newRow("800") << "800" << "11" << 0 << -1 << upgrade;
    QTest::newRow("900") << "900" << "11" << 0 << -1 << upgrade;
    QTest::newRow("910") << "910" << "11" << 0 << -1 << upgrade;
    QTest::newRow("911") << "911" << "11" << 0 << -1 << upgrade;
    QTest::newRow("920 opens") << "920" << "11" << 1 << 45 << "";
    QTest::newRow("no address") << "1000" << "" << 0 << -1 << "Bitte Adresse auswählen";
    // 255 * 4 + 7 = 1027 lies beyond record 1023. The address itself is present, so the message
    // differs from the one for an empty address.
    QTest::newRow("id beyond the table") << "1000" << "255" << 7 << -1 << "Diese Taste hat keine gültige Eingangsadresse";
}

// Unlike appRecordIndexFor(), the check takes combination and slot from the model's current
// selection, so both are set along with the address at entry 4 * 16 + 2 = 66. An empty result
// counts as -1.
void tst_AppProperties::openingRefusals()
{
    QFETCH(QString, version);
    QFETCH(QString, address);
    QFETCH(int, popupKey);
    QFETCH(int, expectedId);
    QFETCH(QString, message);
    m_pd->FileVersionText = version;
    m_pd->CurrentCombination = 4;
    m_pd->CurrentSlot = 2;
    m_pd->array_TasterAdresse[4 * 16 + 2] = address;
    if (!message.isEmpty())
        m_prompts.queueAnswer(platform::MsgAnswer::Ok);
    QCOMPARE(checkAppPropertiesOpening(*m_pd, popupKey).value_or(-1), expectedId);
    if (message.isEmpty()) {
        QVERIFY(m_prompts.shown().isEmpty());
    } else {
        QCOMPARE(m_prompts.shown().size(), 1);
        QCOMPARE(m_prompts.shown().first().text, message);
        QCOMPARE(m_prompts.shown().first().title, QStringLiteral("Information"));
    }
}

// ---- Showing --------------------------------------------------------------------------

void tst_AppProperties::sceneRule()
{
    WebAppElement &e = record(46);
    e.ShowAsScene = "1";
    // The four fields start at "1", so the zeros read afterwards can only come from showing the
    // record.
    e.ShowIcon = e.ShowFeedback = e.AskConfirmation = e.Invert = "1";
    e.OwnText = "1";
    const AppPropertiesView v = ShowAppProperties(*m_pd, 46);
    QCOMPARE(e.ShowIcon, QStringLiteral("0"));
    QCOMPARE(e.ShowFeedback, QStringLiteral("0"));
    QCOMPARE(e.AskConfirmation, QStringLiteral("0"));
    QCOMPARE(e.Invert, QStringLiteral("0"));
    QCOMPARE(e.OwnText, QStringLiteral("1"));
    QVERIFY(!v.showIcon && !v.showFeedback && !v.askConfirmation && !v.invert);
    QVERIFY(!v.iconCheckEnabled && !v.feedbackCheckEnabled && !v.confirmCheckEnabled && !v.invertCheckEnabled);
    QVERIFY(!v.iconFrameEnabled && !v.iconsVisible && !v.feedbackListEnabled && !v.confirmFrameEnabled);
    QVERIFY(v.ownTextEnabled);

    e.ShowAsScene = "0";
    // Leaving the scene unlocks the controls but can't bring the cleared values back, so icon and
    // feedback are switched on again before the second showing.
    e.ShowIcon = e.ShowFeedback = "1";
    const AppPropertiesView w = ShowAppProperties(*m_pd, 46);
    QVERIFY(w.iconCheckEnabled && w.feedbackCheckEnabled && w.confirmCheckEnabled && w.invertCheckEnabled);
    QVERIFY(w.iconsVisible && w.feedbackListEnabled);
}

void tst_AppProperties::guidRule_data()
{
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");  // "new": a fresh identifier
    // The identifier exists only while the key is visible. Hiding drops it, a visible key without
    // one gets a fresh one, and one already there is kept.
    QTest::newRow("hidden loses it") << "0" << "ABC" << "";
    QTest::newRow("visible keeps it") << "3" << "ABC" << "ABC";
    QTest::newRow("visible gets one") << "3" << "" << "new";
    QTest::newRow("phone only gets one") << "1" << "" << "new";
    // Visibility is stored as text and read by its leading number: "x" and "" count as 0, so
    // hidden, while "2x" counts as 2, so visible.
    QTest::newRow("no number reads as hidden") << "x" << "ABC" << "";
    QTest::newRow("empty reads as hidden") << "" << "ABC" << "";
    QTest::newRow("leading number") << "2x" << "" << "new";
}

void tst_AppProperties::guidRule()
{
    QFETCH(QString, visibility);
    QFETCH(QString, before);
    QFETCH(QString, after);
    record(10).Visibility = visibility;
    record(10).ElementGuid = before;
    EnsureAppRecordGuid(*m_pd, 10);
    if (after == "new") {
        // Upper case hex in groups of 8, 4, 4, 4 and 12 with hyphens and no braces, 36 characters
        // in all. clipboardCopyAndPaste() relies on that length.
        static const QRegularExpression shape(
            "^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
        QVERIFY2(shape.match(record(10).ElementGuid).hasMatch(), qPrintable(record(10).ElementGuid));
    } else {
        QCOMPARE(record(10).ElementGuid, after);
    }
}

// Changing the visibility is followed by a showing each time, as it is the showing that drops or
// creates the identifier here. An identifier once dropped does not come back: the key gets a
// different one.
void tst_AppProperties::hiddenAndShownAgainGetsANewGuid()
{
    setAppVisibility(*m_pd, 46, 3);
    ShowAppProperties(*m_pd, 46);
    const QString first = record(46).ElementGuid;
    QVERIFY(!first.isEmpty());
    // Taken while the first identifier is still in the record, since hiding empties it. Address 11
    // with key 2 is record 46 again.
    const QString caption = appPropertiesCaption(*m_pd, 11, 2);

    setAppVisibility(*m_pd, 46, 0);
    const AppPropertiesView hidden = ShowAppProperties(*m_pd, 46);
    QVERIFY(record(46).ElementGuid.isEmpty());
    // The key scope can be chosen only for a visible key, so it locks and unlocks with the
    // visibility.
    QVERIFY(!hidden.keyScopeEnabled);

    setAppVisibility(*m_pd, 46, 3);
    const AppPropertiesView shown = ShowAppProperties(*m_pd, 46);
    QVERIFY(!record(46).ElementGuid.isEmpty());
    QVERIFY(record(46).ElementGuid != first);
    QVERIFY(shown.keyScopeEnabled);
    QVERIFY(caption.contains("(GUID: " + first + ")"));
}

// The reset puts the visibility back to "0" as well, so the showing that follows finds a hidden
// key and has no reason to create a new identifier.
void tst_AppProperties::resetClearsTheGuid()
{
    record(46).Visibility = "3";
    record(46).ShowIcon = "1";
    ShowAppProperties(*m_pd, 46);
    QVERIFY(!record(46).ElementGuid.isEmpty());
    ResetWebAppElement(*m_pd, 46);
    const AppPropertiesView v = ShowAppProperties(*m_pd, 46);
    QVERIFY(record(46).ElementGuid.isEmpty());
    QCOMPARE(v.visibilityIndex, 0);
    QVERIFY(!v.showIcon);
}

void tst_AppProperties::confirmModes_data()
{
    QTest::addColumn<QString>("ask");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<bool>("q1");
    QTest::addColumn<bool>("q2");
    QTest::addColumn<QString>("caption1");  // empty: hidden
    QTest::addColumn<QString>("caption2");
    // Mode 3 would open both questions, but with the confirmation off the frame, both questions
    // and both captions stay shut. The mode itself is still reported.
    QTest::newRow("no confirmation") << "0" << "3" << false << false << false << "" << "";
    // Modes 0 and 1 both use question 1 and differ only in its caption; mode 2 uses question 2,
    // mode 3 both.
    QTest::newRow("every press") << "1" << "0" << true << true << false << "Frage 1 für beliebigen Tastendruck" << "";
    QTest::newRow("when off") << "1" << "1" << true << true << false << "Frage 1, wenn Rückmeldung aus ist" << "";
    QTest::newRow("when on") << "1" << "2" << true << false << true << "" << "Frage 2, wenn Rückmeldung ein ist";
    QTest::newRow("both") << "1" << "3" << true << true << true << "Frage 1, wenn Rückmeldung aus ist"
                          << "Frage 2, wenn Rückmeldung ein ist";
}

void tst_AppProperties::confirmModes()
{
    QFETCH(QString, ask);
    QFETCH(QString, mode);
    QFETCH(bool, frame);
    QFETCH(bool, q1);
    QFETCH(bool, q2);
    QFETCH(QString, caption1);
    QFETCH(QString, caption2);
    record(3).AskConfirmation = ask;
    record(3).ConfirmMode = mode;
    const AppPropertiesView v = ShowAppProperties(*m_pd, 3);
    QCOMPARE(v.confirmMode, mode.toInt());
    QCOMPARE(v.confirmFrameEnabled, frame);
    QCOMPARE(v.question1Enabled, q1);
    QCOMPARE(v.question2Enabled, q2);
    // An empty expected caption stands for a hidden one; its text is then not compared, as the
    // view may hold anything there.
    QCOMPARE(v.caption1Visible, !caption1.isEmpty());
    QCOMPARE(v.caption2Visible, !caption2.isEmpty());
    if (!caption1.isEmpty())
        QCOMPARE(v.caption1, caption1);
    if (!caption2.isEmpty())
        QCOMPARE(v.caption2, caption2);
}

// The default answer is put into the view only. The stored fields stay empty, so showing a record
// does not change what a project file would hold, and an answer that is set, such as "Nein", is
// shown as it is.
void tst_AppProperties::emptyAnswersShowTheirDefault()
{
    WebAppElement &e = record(8);
    e.Confirm1Ok.clear();
    e.Confirm2Cancel.clear();
    e.Confirm1Cancel = "Nein";
    const AppPropertiesView v = ShowAppProperties(*m_pd, 8);
    QCOMPARE(v.ok1, QStringLiteral("OK"));
    QCOMPARE(v.cancel2, QStringLiteral("Abbrechen"));
    QCOMPARE(v.cancel1, QStringLiteral("Nein"));
    QVERIFY(e.Confirm1Ok.isEmpty());
    QVERIFY(e.Confirm2Cancel.isEmpty());
}

void tst_AppProperties::answerHintComesOnce_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("hint");  // empty: no box
    const QString ok = "In der Web-App ist nur 'OK' möglich, weil der verwendete Browser den Antworttext vorgibt";
    const QString cancel =
        "In der Web-App ist nur 'Abbrechen' möglich, weil der verwendete Browser den Antworttext vorgibt";
    QTest::newRow("ok 1 default") << int(AppAnswer::Confirm1Ok) << "OK" << ok;
    QTest::newRow("cancel 1 default") << int(AppAnswer::Confirm1Cancel) << "Abbrechen" << cancel;
    QTest::newRow("ok 2 default") << int(AppAnswer::Confirm2Ok) << "OK" << ok;
    QTest::newRow("cancel 2 default") << int(AppAnswer::Confirm2Cancel) << "Abbrechen" << cancel;
    QTest::newRow("ok already changed") << int(AppAnswer::Confirm1Ok) << "Ja" << "";
    // The stored text decides, not the shown one: an empty field appears as "OK" but is not equal
    // to it, so no hint comes.
    QTest::newRow("ok empty (shown as OK)") << int(AppAnswer::Confirm1Ok) << "" << "";
    // Each answer is compared with its own default, so "OK" in a cancel field counts as already
    // changed.
    QTest::newRow("cancel holding OK") << int(AppAnswer::Confirm2Cancel) << "OK" << "";
}

// The hint hangs on the stored text still being the default. The first edit replaces it, so the
// second edit of the same field finds "Ja!" and shows nothing; no extra flag is needed for this.
void tst_AppProperties::answerHintComesOnce()
{
    QFETCH(int, which);
    QFETCH(QString, stored);
    QFETCH(QString, hint);
    const auto answer = AppAnswer(which);
    WebAppElement &e = record(9);
    // A reference to the field that the answer under test stands for, so the checks below see what
    // editAppAnswer() wrote.
    QString &field = answer == AppAnswer::Confirm1Ok       ? e.Confirm1Ok
                     : answer == AppAnswer::Confirm1Cancel ? e.Confirm1Cancel
                     : answer == AppAnswer::Confirm2Ok     ? e.Confirm2Ok
                                                           : e.Confirm2Cancel;
    field = stored;
    if (!hint.isEmpty())
        m_prompts.queueAnswer(platform::MsgAnswer::Ok);
    editAppAnswer(*m_pd, 9, answer, "Ja!");
    QCOMPARE(field, QStringLiteral("Ja!"));
    editAppAnswer(*m_pd, 9, answer, "Ja!!");
    QCOMPARE(field, QStringLiteral("Ja!!"));
    QCOMPARE(m_prompts.shown().size(), hint.isEmpty() ? 0 : 1);
    if (!hint.isEmpty())
        QCOMPARE(m_prompts.shown().first().text, hint);
}

void tst_AppProperties::storedIndexesOutsideTheLists_data()
{
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("visibilityIndex");
    QTest::addColumn<int>("scopeIndex");
    QTest::addColumn<int>("modeIndex");
    QTest::addColumn<int>("iconIndex");
    // The upper ends of the lists are 3 for the visibility, 5 for the scope, 3 for the mode and 25
    // for the icon; the next row takes each one step further.
    QTest::newRow("all inside") << "2" << "5" << "3" << "25" << 2 << 5 << 3 << 25;
    QTest::newRow("all beyond") << "4" << "6" << "4" << "26" << -1 << -1 << -1 << -1;
    QTest::newRow("negative") << "-1" << "-1" << "-1" << "-1" << -1 << -1 << -1 << -1;
    // Text that is no number selects nothing here and gives -1, whereas the identifier rule treats
    // the same kind of text as hidden.
    QTest::newRow("no numbers") << "a" << "b" << "" << "x" << -1 << -1 << -1 << -1;
}

// An index outside its list becomes -1 in the view, while the record keeps the text it had. A
// value this program can't show is therefore not lost by opening the frame.
void tst_AppProperties::storedIndexesOutsideTheLists()
{
    QFETCH(QString, visibility);
    QFETCH(QString, scope);
    QFETCH(QString, mode);
    QFETCH(QString, icon);
    WebAppElement &e = record(12);
    e.Visibility = visibility;
    e.KeyScope = scope;
    e.ConfirmMode = mode;
    e.IconNumber = icon;
    e.ShowIcon = "1";
    const AppPropertiesView v = ShowAppProperties(*m_pd, 12);
    QTEST(v.visibilityIndex, "visibilityIndex");
    QTEST(v.keyScopeIndex, "scopeIndex");
    QTEST(v.confirmMode, "modeIndex");
    QTEST(v.borderedIcon, "iconIndex");
    QTEST(v.previewIcon, "iconIndex");
    // Showing never rewrites a stored index.
    QCOMPARE(e.Visibility, visibility);
    QCOMPARE(e.KeyScope, scope);
    QCOMPARE(e.ConfirmMode, mode);
    QCOMPARE(e.IconNumber, icon);
}

void tst_AppProperties::feedbackCodeMatch_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("expected");  // the entry; -1 keeps the selection
    QTest::newRow("always off") << "1856" << 0;
    QTest::newRow("always on") << "1857" << 1;
    QTest::newRow("decentral") << "1347" << 2;
    QTest::newRow("no entry") << "999" << -1;
    QTest::newRow("no number") << "x" << -1;
    // 70000 is above 32767, the largest 16-bit number, and has to end without an entry.
    QTest::newRow("beyond 16 bits") << "70000" << -1;
}

void tst_AppProperties::feedbackCodeMatch()
{
    QFETCH(QString, code);
    QFETCH(int, expected);
    const QList<AppFeedbackEntry> entries = {{"LED dauernd aus", 1856}, {"LED dauernd ein", 1857}, {"i001-1: Licht", 1347}};
    record(4).FeedbackCode = code;
    const AppPropertiesView v = ShowAppProperties(*m_pd, 4);
    // Either step can end without a match: the view may have no code to look for, or the search
    // may find no entry. Both count as -1, which leaves the selection in the list alone.
    QCOMPARE(v.feedbackCode ? findFeedbackEntry(entries, *v.feedbackCode) : -1, expected);
    QCOMPARE(record(4).FeedbackCode, code);
}

// A typed text has to equal an entry exactly, including upper and lower case. A match gives its
// place in the list without a box; otherwise the result is -1 and the user is asked to correct the
// text.
void tst_AppProperties::typedFeedbackText()
{
    const QList<AppFeedbackEntry> entries = {{"LED dauernd aus", 1856}, {"LED dauernd ein", 1857}};
    QCOMPARE(validateAppFeedbackText(entries, "LED dauernd ein"), 1);
    QVERIFY(m_prompts.shown().isEmpty());
    m_prompts.queueAnswer(platform::MsgAnswer::Ok);
    QCOMPARE(validateAppFeedbackText(entries, "led dauernd ein"), -1);
    QCOMPARE(m_prompts.shown().size(), 1);
    QCOMPARE(m_prompts.shown().first().text, QStringLiteral("Bitte Eingabe korrigieren."));
}

// The number is stored as text next to the caption of the entry, so both fields change together.
void tst_AppProperties::feedbackChoiceWritesCodeAndText()
{
    chooseAppFeedback(*m_pd, 20, {"o01-2: Küche", 10});
    QCOMPARE(record(20).FeedbackCode, QStringLiteral("10"));
    QCOMPARE(record(20).FeedbackText, QStringLiteral("o01-2: Küche"));
}

void tst_AppProperties::iconChoice_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("iconNumber");
    QTest::addColumn<QString>("iconName");
    QTest::newRow("blind down") << 7 << "7" << "icon_feedback_02002";
    QTest::newRow("last") << 25 << "25" << "icon_feedback_11003";
    // One past the last icon, so number and name both keep the "0" of the reset record.
    QTest::newRow("outside changes nothing") << 26 << "0" << "0";
}

void tst_AppProperties::iconChoice()
{
    QFETCH(int, number);
    chooseAppIcon(*m_pd, 21, number);
    QTEST(record(21).IconNumber, "iconNumber");
    QTEST(record(21).IconName, "iconName");
}

// ---- The key clipboard ------------------------------------------------------------------

void tst_AppProperties::clipboardCopyAndPaste_data()
{
    QTest::addColumn<QString>("visibility");
    QTest::addColumn<bool>("pastedHasGuid");
    QTest::newRow("visible key") << "3" << true;
    QTest::newRow("hidden key") << "0" << false;
}

// The copy leaves out the identifier, so that two keys can't end up with the same one, while the
// source keeps its own. Pasting replaces the target's identifier too: "TARGET" is neither 36
// characters long nor empty, so it would fail in both rows.
void tst_AppProperties::clipboardCopyAndPaste()
{
    QFETCH(QString, visibility);
    QFETCH(bool, pastedHasGuid);
    record(30).Visibility = visibility;
    record(30).ElementText = "Licht";
    record(30).ElementGuid = "SOURCE";
    const WebAppElement copy = appRecordForClipboard(*m_pd, 30);
    QVERIFY(copy.ElementGuid.isEmpty());
    QCOMPARE(copy.ElementText, QStringLiteral("Licht"));
    QCOMPARE(record(30).ElementGuid, QStringLiteral("SOURCE"));

    record(31).ElementGuid = "TARGET";
    pasteAppRecord(*m_pd, 31, copy);
    QCOMPARE(record(31).ElementText, QStringLiteral("Licht"));
    QCOMPARE(record(31).ElementGuid.size(), pastedHasGuid ? 36 : 0);
}

void tst_AppProperties::clipboardClearsTheKeyRecord_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("popupKey");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("message");
    QTest::newRow("with address") << "11" << 2 << 46 << "";
    QTest::newRow("no address") << "" << 2 << -1 << "Bitte Adresse auswählen";
    // 255 * 4 + 9 = 1029, beyond the last record 1023.
    QTest::newRow("beyond the ids") << "255" << 9 << -1 << "Diese Taste hat keine gültige Eingangsadresse";
}

// Uses the current combination and slot like the opening check, with the address at entry 2 * 16 +
// 1 = 33. A refused key shows its message and leaves record 46 as it was; a valid one is reset,
// which hides it and empties its identifier.
void tst_AppProperties::clipboardClearsTheKeyRecord()
{
    QFETCH(QString, address);
    QFETCH(int, popupKey);
    QFETCH(int, expected);
    QFETCH(QString, message);
    m_pd->CurrentCombination = 2;
    m_pd->CurrentSlot = 1;
    m_pd->array_TasterAdresse[2 * 16 + 1] = address;
    record(46).Visibility = "3";
    record(46).ElementGuid = "G";
    if (!message.isEmpty())
        m_prompts.queueAnswer(platform::MsgAnswer::Ok);
    QCOMPARE(clearAppRecordOfKey(*m_pd, popupKey).value_or(-1), expected);
    QCOMPARE(record(46).Visibility, QString(expected == 46 ? "0" : "3"));
    QCOMPARE(record(46).ElementGuid, QString(expected == 46 ? "" : "G"));
    QCOMPARE(m_prompts.shown().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_prompts.shown().first().text, message);
}

// ---- The proposal ----------------------------------------------------------------------

void tst_AppProperties::proposedIcon_data()
{
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<int>("icon");
    // Icon 0, the lamp, is also the result when the key does nothing, so a 0 does not show that a
    // lamp command was found.
    QTest::newRow("nothing") << QList<Action>{} << 0;
    QTest::newRow("decentral on") << QList<Action>{{'d', 3, 2}} << 0;
    // With value 5 the output gives the direction: an odd one such as 17 means down (icon 7), an
    // even one such as 16 means up (icon 5).
    QTest::newRow("down on an odd output") << QList<Action>{{'s', 17, 5}} << 7;
    QTest::newRow("up on an even output") << QList<Action>{{'s', 16, 5}} << 5;
    QTest::newRow("up beats down") << QList<Action>{{'s', 17, 5}, {'s', 16, 5}} << 5;
    QTest::newRow("stop") << QList<Action>{{'s', 40, 6}} << 6;
    // The stop at output 40 wins although the down command stands at a lower output, so the first
    // hit can't simply end the search.
    QTest::newRow("stop beats down") << QList<Action>{{'s', 1, 5}, {'s', 40, 6}} << 6;
    // The lamp at output 200 wins over the blind channel at output 26, so all switch outputs count
    // before a blind icon is settled.
    QTest::newRow("lamp beats a later blind") << QList<Action>{{'s', 26, 13}, {'s', 200, 2}} << 0;
    QTest::newRow("lamp on decentral beats nothing else") << QList<Action>{{'d', 500, 4}} << 0;
    // Values 12, 13 and 14 give up, down and the middle icon 6, here without regard to an odd or
    // even output: 25 is odd and still means up.
    QTest::newRow("channel up") << QList<Action>{{'s', 25, 12}} << 5;
    QTest::newRow("channel down") << QList<Action>{{'s', 26, 13}} << 7;
    QTest::newRow("channel position") << QList<Action>{{'s', 27, 14}} << 6;
    // The same value 12 that means up at output 25 gives no blind icon at 28, so the output has to
    // be checked along with the value.
    QTest::newRow("channel 4 carries nothing") << QList<Action>{{'s', 28, 12}} << 0;
    // Between two channels the lower output decides: 8 says down, 9 says up, and the result is 7.
    QTest::newRow("first channel wins") << QList<Action>{{'s', 8, 13}, {'s', 9, 12}} << 7;
    QTest::newRow("decentral up") << QList<Action>{{'d', 7, 12}} << 5;
    // Value 5 has its blind meaning only on switch outputs. On a decentral output it is skipped
    // without ending the search, so the 13 at the next one still counts.
    QTest::newRow("decentral blind value 5 passed over") << QList<Action>{{'d', 1, 5}, {'d', 2, 13}} << 7;
    // Decentral outputs are looked at only when the switch outputs give no icon; output 1016 with
    // value 11 gives icon 6, so the decentral lamp does not count.
    QTest::newRow("channel blind beats decentral lamp") << QList<Action>{{'s', 1023 - 7, 11}, {'d', 0, 2}} << 6;
}

// Record 45 is key 1 of address 11, and the call names the same key a second time by combination
// 2, slot 1 and key 1. The icon is switched on in each row, even where the key has no action.
void tst_AppProperties::proposedIcon()
{
    QFETCH(QList<Action>, actions);
    QFETCH(int, icon);
    m_pd->array_TasterAdresse[2 * 16 + 1] = "11";
    applyActions(45, actions);
    QVERIFY(AutoGenerateAppProperties(*m_pd, 45, 2, 1, 1));
    QCOMPARE(record(45).ShowIcon, QStringLiteral("1"));
    QCOMPARE(record(45).IconNumber, QString::number(icon));
    QCOMPARE(record(45).IconName, appIconName(icon));
}

void tst_AppProperties::proposedFeedback_data()
{
    QTest::addColumn<int>("led");
    QTest::addColumn<QList<Action>>("actions");
    QTest::addColumn<QString>("showFeedback");
    QTest::addColumn<QString>("code");
    // An LED that is always off says nothing about the key, so the code comes from its action.
    // Decentral outputs start at 1344: 1344 + 3 = 1347.
    QTest::newRow("always off, decentral on") << 1856 << QList<Action>{{'d', 3, 2}} << "1" << "1347";
    // With nothing to follow, the feedback is switched off and the code becomes 1856, even if the
    // LED was set to always on.
    QTest::newRow("always on, nothing switched") << 1857 << QList<Action>{} << "0" << "1856";
    // A blind command is no source for a feedback, so this ends like a key without actions.
    QTest::newRow("always off, blind only") << 1856 << QList<Action>{{'s', 17, 5}} << "0" << "1856";
    // Switch outputs come first and their code is the output number itself, here 900; the dimmer
    // channel would have given 1024.
    QTest::newRow("switch output before dimmer") << 1856 << QList<Action>{{'m', 0, 50}, {'s', 900, 3}} << "1" << "900";
    // Dimmer codes start at 1024: 1024 + 5 = 1029. They are taken before a decentral output,
    // although that one has the lower target.
    QTest::newRow("dimmer before decentral") << 1856 << QList<Action>{{'d', 0, 1}, {'m', 5, 1}} << "1" << "1029";
    // An LED that already follows an output is taken over as it is, and the key's own actions are
    // not asked.
    QTest::newRow("switch output") << 500 << QList<Action>{{'d', 3, 2}} << "1" << "500";
    QTest::newRow("dimmer channel") << 1100 << QList<Action>{} << "1" << "1100";
    // The last decentral code, 1344 + 511, directly below the 1856 for always off.
    QTest::newRow("decentral output") << 1855 << QList<Action>{} << "1" << "1855";
    // Codes 1200 and 1343 leave both the switch and the code of the record alone, so the values
    // set before the call are expected back.
    QTest::newRow("audio keeps the record") << 1200 << QList<Action>{{'s', 0, 2}} << "1" << "77";
    QTest::newRow("last audio keeps the record") << 1343 << QList<Action>{} << "1" << "77";
}

void tst_AppProperties::proposedFeedback()
{
    QFETCH(int, led);
    QFETCH(QList<Action>, actions);
    // LED entries are laid out with 128 to a combination and 8 to a slot: 2 * 128 + 1 * 8 + 1 =
    // 265.
    m_pd->array_LedFeedback[2 * 128 + 1 * 8 + 1] = std::int16_t(led);
    record(45).ShowFeedback = "1";
    // A code that no other row expects, so a record left alone can be told from one that was
    // written.
    record(45).FeedbackCode = "77";
    applyActions(45, actions);
    QVERIFY(AutoGenerateAppProperties(*m_pd, 45, 2, 1, 1));
    QTEST(record(45).ShowFeedback, "showFeedback");
    QTEST(record(45).FeedbackCode, "code");
}

void tst_AppProperties::proposedVisibility_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("visibility");
    // The device type alone decides whether the proposal hides a key; the rows are named after the
    // type so that a failure shows it.
    for (int type : {45, 69, 72, 76, 89, 94, 103, 118})
        QTest::addRow("type %d hidden", type) << type << "0";
    for (int type : {1, 40, 80, 139})
        QTest::addRow("type %d shown", type) << type << "3";
}

// The proposal sets the key scope back to "0" in either case, but treats the identifier by the
// visibility: a hidden key loses "OLD", a shown one keeps it instead of getting a new one.
void tst_AppProperties::proposedVisibility()
{
    QFETCH(int, type);
    QFETCH(QString, visibility);
    m_pd->array_TasterTyp[2 * 16 + 1] = std::int16_t(type);
    record(45).ElementGuid = "OLD";
    record(45).KeyScope = "2";
    // Gives the key something to follow, so that the feedback code can be checked as 1344 + 3 =
    // 1347.
    m_pd->array_matrix_Tasten_TASwitch.at(45, 3, 0) = 2;
    QVERIFY(AutoGenerateAppProperties(*m_pd, 45, 2, 1, 1));
    QCOMPARE(record(45).Visibility, visibility);
    QCOMPARE(record(45).KeyScope, QStringLiteral("0"));
    QCOMPARE(record(45).ElementGuid, visibility == "0" ? QString() : QStringLiteral("OLD"));
    // Hidden keys still get an icon and a feedback.
    QCOMPARE(record(45).ShowIcon, QStringLiteral("1"));
    QCOMPARE(record(45).FeedbackCode, QStringLiteral("1347"));
}

// Sets the fields to values that differ from the reset ones, so a proposal that reset the whole
// record would be noticed.
void tst_AppProperties::proposalKeepsTheOtherFields()
{
    WebAppElement &e = record(45);
    e.AskConfirmation = "1";
    e.ShowAsScene = "1";
    e.ConfirmMode = "2";
    e.Confirm1Text = "q1";
    e.Confirm1Ok = "ja";
    e.Confirm1Cancel = "nein";
    e.Confirm2Text = "q2";
    e.Confirm2Ok = "ja2";
    e.Confirm2Cancel = "nein2";
    e.Invert = "1";
    e.FeedbackText = "Text";
    e.SpareText2 = "spare";
    e.OwnText = "1";
    e.ElementText = "Eigener";
    // A copy by value; e stays a reference into the model and shows what the call changed.
    const WebAppElement before = e;
    QVERIFY(AutoGenerateAppProperties(*m_pd, 45, 2, 1, 1));
    // The own text does not survive: both its switch and the text go to "0".
    QCOMPARE(e.OwnText, QStringLiteral("0"));
    QCOMPARE(e.ElementText, QStringLiteral("0"));
    QCOMPARE(e.Visibility, QStringLiteral("3"));
    QVERIFY(!e.ElementGuid.isEmpty());
    // Field indexes the proposal has to leave alone. Those it may write, such as visibility, icon
    // and feedback code, are left out, so a change in the field order has to be carried over here.
    for (int f : {5, 6, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21})
        QCOMPARE(e.field(f), before.field(f));

    // The scene rule clears the proposal's icon once the record is shown.
    ShowAppProperties(*m_pd, 45);
    // The proposal itself switches the icon on and keeps the scene flag, so the two contradict
    // each other until the record is shown.
    QCOMPARE(e.ShowIcon, QStringLiteral("0"));
    QCOMPARE(e.Invert, QStringLiteral("0"));
}

void tst_AppProperties::proposalOutsideTheTables()
{
    // The key entry would be 255 * 128 + 15 * 8 + 23 = 32783, past the 256 * 128 = 32768 entries.
    // In the second call the key is fine but record 1024 does not exist. Both are refused before
    // record 1023 is touched.
    const WebAppElement before = record(1023);
    // Key 23 of the last slot of the last combination lies beyond the key entries.
    QVERIFY(!AutoGenerateAppProperties(*m_pd, 1023, 255, 15, 23));
    QVERIFY(!AutoGenerateAppProperties(*m_pd, 1024, 0, 0, 0));
    QCOMPARE(record(1023), before);
}

void tst_AppProperties::runOverAllKeys()
{
    // Combination 2 in use: slot 1 at address 11 with two addresses, keys 0,
    // 2 and 5 labelled; slot 3 without address; slot 15 at address 255 with
    // two addresses, its second address lies beyond the table.
    m_pd->array_EGOGText[2] = "EG";
    m_pd->array_TasterAdresse[2 * 16 + 1] = "11";
    // Each address covers four keys, so two addresses make keys 0 to 7 of the slot count.
    m_pd->array_AnzahlAdresse[2 * 16 + 1] = "2";
    for (int key : {0, 2, 5})
        m_pd->array_TasterText[2 * 128 + 8 + key] = "Licht";
    m_pd->array_AnzahlAdresse[2 * 16 + 3] = "1";
    m_pd->array_TasterText[2 * 128 + 3 * 8] = "ohne Adresse";
    m_pd->array_TasterAdresse[2 * 16 + 15] = "255";
    m_pd->array_AnzahlAdresse[2 * 16 + 15] = "2";
    for (int key = 0; key < 8; ++key)
        m_pd->array_TasterText[2 * 128 + 15 * 8 + key] = "T";
    // Combination 3 not in use, though placed and labelled.
    m_pd->array_TasterAdresse[3 * 16] = "20";
    m_pd->array_AnzahlAdresse[3 * 16] = "1";
    m_pd->array_TasterText[3 * 128] = "Licht";
    // The LED of slot 1, key 5, which belongs to record 11 * 4 + 5 = 49; its code is expected
    // there unchanged.
    m_pd->array_LedFeedback[2 * 128 + 8 + 5] = 1347;

    // Slot 1 gives three records, 44, 46 and 49. Slot 15 gives four, 1020 to 1023, as its keys 4
    // to 7 would be 1024 to 1027. Slot 3 has no address and adds none, so the count is 7.
    QCOMPARE(AutoGenerateAllAppProperties(*m_pd), 7);
    for (int id : {44, 46, 49, 1020, 1021, 1022, 1023})
        QCOMPARE(record(id).Visibility, QStringLiteral("3"));
    // Records 45, 47 and 48 belong to keys of slot 1 without a label; 80 is 20 * 4, the key of the
    // unused combination 3.
    for (int id : {45, 47, 48, 80})
        QCOMPARE(record(id).Visibility, QStringLiteral("0"));
    QCOMPARE(record(49).FeedbackCode, QStringLiteral("1347"));
    QCOMPARE(record(49).ElementText, QStringLiteral("0"));
}

// No widget is created here and message boxes are scripted, so an application object without a GUI
// is enough.
QTEST_GUILESS_MAIN(tst_AppProperties)
#include "tst_appproperties.moc"
