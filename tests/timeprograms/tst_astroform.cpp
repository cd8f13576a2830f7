// The rules of the switching-time dialog without its window: the time-text
// check, the input check with its clamps in their order, and the nine
// values of an entry read and written.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "timeprograms/astroform.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::timeprograms;

// Lets AstroField travel in a QVariant, which the columns of the test tables and QFETCH need. The
// macro has to stand outside any namespace and before the first use of the type there.
Q_DECLARE_METATYPE(qov::timeprograms::AstroField)

class TestAstroForm : public QObject {
    Q_OBJECT
private slots:
    void timeText_data();
    void timeText();
    void clamps_data();
    void clamps();
    void boundsThemselvesPass_data();
    void boundsThemselvesPass();
    void firstRefusalEndsAfterEarlierClamps();
    void onlyFieldsInForceAreChecked();
    void modeTable();
    void storeAndLoad();
    void storedValuesOutOfRange();
};

// An empty message means that the text is accepted. The checks go from the shape to the hour, the
// minute and the second, and the first failure names the message.
void TestAstroForm::timeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The shape asks for exactly eight characters with dots after the second and the fifth. One
    // wrong separator, as in the mixed row, is enough to fail.
    QTest::newRow("seven characters") << "7.30.00" << "Richtig: hh.mm.ss";
    QTest::newRow("colons") << "07:30:00" << "Richtig: hh.mm.ss";
    QTest::newRow("mixed") << "07.30:00" << "Richtig: hh.mm.ss";
    QTest::newRow("empty") << "" << "Richtig: hh.mm.ss";
    QTest::newRow("nine characters") << "07.30.000" << "Richtig: hh.mm.ss";
    QTest::newRow("24 hours") << "24.00.00" << "Stunde zu gross";
    // The shape is right here, so a part that is not two digits gets the message of that part and
    // not the one about the format. The same holds for a sign or a blank in front.
    QTest::newRow("letters") << "ab.00.00" << "Stunde zu gross";
    QTest::newRow("sign") << "-1.00.00" << "Stunde zu gross";
    QTest::newRow("blank") << " 7.00.00" << "Stunde zu gross";
    QTest::newRow("60 minutes") << "23.60.00" << "Minute zu gross";
    QTest::newRow("minute letters") << "23.x0.00" << "Minute zu gross";
    QTest::newRow("60 seconds") << "23.59.60" << "Sekunde zu gross";
    // The sun modes keep words such as this in the time field, so the input check cannot put their
    // time through CheckTimeText.
    QTest::newRow("Aufgang") << "Aufgang" << "Richtig: hh.mm.ss";
    QTest::newRow("last second") << "23.59.59" << "";
    QTest::newRow("midnight") << "00.00.00" << "";
}

void TestAstroForm::timeText()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(CheckTimeText(text), message);
}

namespace {

// A form for a sun mode with the time text belonging to it. For mode 1 that text is empty, so such
// a test has to set a time itself.
AstroForm sunForm(int mode)
{
    AstroForm f;
    f.mode = mode;
    f.time = astroModeTimeText(mode);
    return f;
}

}  // namespace

// Each row breaks one bound of one field and names the single step expected: which bound it was
// and the text that replaces the input.
void TestAstroForm::clamps_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<AstroField>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");  // AstroCheckStep::Kind
    QTest::addColumn<QString>("bound");
    const int minimum = int(AstroCheckStep::Kind::Minimum);
    const int maximum = int(AstroCheckStep::Kind::Maximum);
    QTest::newRow("random earlier, mode 1") << 1 << AstroField::Text18 << "00.45.00" << maximum << "00.30.00";
    // One second too much is already cut back, so the comparison is exact to the second.
    QTest::newRow("random later, mode 5") << 5 << AstroField::Text19 << "00.30.01" << maximum << "00.30.00";
    // The bounds of the limits depend on the sun event: sunrise modes allow nothing before 01:00
    // as early limit and nothing after 11:00 as late limit, sunset modes 13:00 and 23:00.
    QTest::newRow("sunrise early limit") << 2 << AstroField::Text16 << "00.30.00" << minimum << "01.00.00";
    QTest::newRow("sunrise late limit") << 3 << AstroField::Text17 << "12.00.00" << maximum << "11.00.00";
    QTest::newRow("sunset early limit") << 4 << AstroField::Text16 << "12.00.00" << minimum << "13.00.00";
    QTest::newRow("sunset late limit") << 5 << AstroField::Text17 << "23.30.00" << maximum << "23.00.00";
    QTest::newRow("offset") << 4 << AstroField::Text15 << "02.00.01" << maximum << "02.00.00";
}

void TestAstroForm::clamps()
{
    QFETCH(int, mode);
    QFETCH(AstroField, field);
    QFETCH(QString, value);
    QFETCH(int, kind);
    QFETCH(QString, bound);
    AstroForm f = sunForm(mode);
    // Mode 1 checks the time before the random fields. The empty text from sunForm would be
    // refused there and the check would end before the field under test.
    f.time = mode == 1 ? QStringLiteral("06.45.00") : f.time;
    // Only the field under test is put in force. The others are then not read, so exactly one step
    // can result.
    f.offsetKind = field == AstroField::Text15 ? 2 : 0;
    f.earlyLimit = field == AstroField::Text16;
    f.lateLimit = field == AstroField::Text17;
    f.randomEarlier = field == AstroField::Text18;
    f.randomLater = field == AstroField::Text19;
    // text() gives access to the form's own string for that field, so this assignment changes the
    // form.
    f.text(field) = value;
    const AstroCheck check = CheckAstroLimits(f);
    // A clamp is no refusal: the message stays empty and the step carries the corrected text.
    QCOMPARE(check.validationMessage, QString());
    QCOMPARE(check.steps.size(), 1);
    QCOMPARE(check.steps[0].field, field);
    QCOMPARE(int(check.steps[0].kind), kind);
    QCOMPARE(check.steps[0].text, bound);
}

void TestAstroForm::boundsThemselvesPass_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<AstroField>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("offset") << 2 << AstroField::Text15 << "02.00.00";
    QTest::newRow("sunrise early") << 2 << AstroField::Text16 << "01.00.00";
    QTest::newRow("sunrise late") << 2 << AstroField::Text17 << "11.00.00";
    QTest::newRow("sunset early") << 4 << AstroField::Text16 << "13.00.00";
    QTest::newRow("sunset late") << 4 << AstroField::Text17 << "23.00.00";
    QTest::newRow("random") << 3 << AstroField::Text18 << "00.30.00";
    // The early limit has no upper bound, the late limit no lower one.
    QTest::newRow("sunrise early late in the day") << 2 << AstroField::Text16 << "23.00.00";
    QTest::newRow("sunset late early in the day") << 4 << AstroField::Text17 << "00.00.00";
}

void TestAstroForm::boundsThemselvesPass()
{
    QFETCH(int, mode);
    QFETCH(AstroField, field);
    QFETCH(QString, value);
    AstroForm f = sunForm(mode);
    // Kind 1 here and kind 2 in clamps() together show that the two-hour bound holds for earlier
    // and later offsets.
    f.offsetKind = field == AstroField::Text15 ? 1 : 0;
    f.earlyLimit = field == AstroField::Text16;
    f.lateLimit = field == AstroField::Text17;
    f.randomEarlier = field == AstroField::Text18;
    f.text(field) = value;
    const AstroCheck check = CheckAstroLimits(f);
    // A value equal to its bound must leave no step at all, not even one that puts the same text
    // back.
    QVERIFY(check.steps.isEmpty());
    QCOMPARE(check.validationMessage, QString());
}

void TestAstroForm::firstRefusalEndsAfterEarlierClamps()
{
    // Mode 5 checks the random fields, the offset, then the limits.
    AstroForm f = sunForm(5);
    f.randomEarlier = true;
    f.randomEarlierText = QStringLiteral("00.40.00");
    f.offsetKind = 2;
    f.offset = QStringLiteral("03.00.00");
    f.earlyLimit = true;
    // The minute 60 is refused and ends the check. The late limit below is just as wrong, but
    // "Stunde zu gross" must never appear because that field is not reached.
    f.earliest = QStringLiteral("13.60.00");
    f.lateLimit = true;
    f.latest = QStringLiteral("24.00.00");
    const AstroCheck check = CheckAstroLimits(f);
    QCOMPARE(check.validationMessage, QStringLiteral("Minute zu gross"));
    // The clamps made before the refusal stay in the list: 00.40.00 and 03.00.00 are cut back
    // first, then comes the refusal as a step of its own. Whoever applies the steps must keep
    // their order.
    QCOMPARE(check.steps.size(), 3);
    QCOMPARE(check.steps[0].field, AstroField::Text18);
    QCOMPARE(check.steps[1].field, AstroField::Text15);
    QCOMPARE(check.steps[2].field, AstroField::Text16);
    QCOMPARE(check.steps[2].kind, AstroCheckStep::Kind::Refused);

    // Mode 1: a refused time ends the check before the random fields.
    AstroForm normal;
    normal.mode = 1;
    normal.time = QStringLiteral("7.30.00");
    normal.randomEarlier = true;
    normal.randomEarlierText = QStringLiteral("00.45.00");
    const AstroCheck refused = CheckAstroLimits(normal);
    // The random time of 00.45.00 would have given a clamp. A single step shows that it was not
    // reached.
    QCOMPARE(refused.steps.size(), 1);
    QCOMPARE(refused.steps[0].field, AstroField::Text14);
    QCOMPARE(refused.validationMessage, QStringLiteral("Richtig: hh.mm.ss"));
}

void TestAstroForm::onlyFieldsInForceAreChecked()
{
    // Unticked limits, no offset and unused random fields are not read.
    AstroForm f = sunForm(4);
    f.offset = QStringLiteral("Unsinn");
    f.earliest = QStringLiteral("x");
    f.latest = QStringLiteral("99.99.99");
    // Mode 4 has no random times, so even a ticked random field with nonsense in it is passed
    // over.
    f.randomEarlier = true;
    f.randomEarlierText = QStringLiteral("nicht");
    QCOMPARE(CheckAstroLimits(f).validationMessage, QString());
    // Mode 0 looks only at the time.
    AstroForm normal;
    normal.time = QStringLiteral("");
    normal.randomEarlier = true;
    normal.randomEarlierText = QStringLiteral("00.45.00");
    // The form keeps its default mode, 0. In mode 1 the random time of 00.45.00 would be cut back;
    // here the only step is the refusal of the empty time.
    const AstroCheck check = CheckAstroLimits(normal);
    QCOMPARE(check.validationMessage, QStringLiteral("Richtig: hh.mm.ss"));
    QCOMPARE(check.steps.size(), 1);
}

void TestAstroForm::modeTable()
{
    // The modes come in pairs, the odd one adding random times: 0 and 1 take a typed time, 2 and 3
    // the sunrise, 4 and 5 the sunset.
    QCOMPARE(astroModeNames().size(), 6);
    QCOMPARE(astroModeNames().at(5), QStringLiteral("Sonnenuntergang + Zufall"));
    QCOMPARE(astroModeTimeText(3), QStringLiteral("Aufgang + Zufall"));
    // The fixed-time mode has no text of its own, since the user types the time.
    QCOMPARE(astroModeTimeText(1), QString());
    QCOMPARE(astroWindowHeightTwips(1), 6345);
    QCOMPARE(astroWindowHeightTwips(2), 10485);
    QCOMPARE(astroOffsetFrameCaption(5), QStringLiteral("Schaltzeit bei Sonnenuntergang"));
    QCOMPARE(astroModeHint(0), QStringLiteral("<--- Bitte Zeit eingeben, Format HH.MM.SS"));
}

void TestAstroForm::storeAndLoad()
{
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    AstroForm f = sunForm(5);
    f.offsetKind = 2;
    f.offset = QStringLiteral("01.30.00");
    f.lateLimit = true;
    f.latest = QStringLiteral("22.00.00");
    f.lateAction = 1;
    f.randomLater = true;
    f.randomLaterText = QStringLiteral("00.20.00");
    // Storing also returns the text to show for the entry, here that of mode 5.
    QCOMPARE(storeAstroForm(*pd, 200, f), QStringLiteral("Untergang + Zufall"));
    QCOMPARE(pd->array_ClockEntryAstroMode[200], 5);
    QCOMPARE(pd->array_ClockEntryOffsetKind[200], 2);
    QCOMPARE(pd->array_ClockEntryLatest[200], QStringLiteral("22.00.00"));
    // The early limit was not ticked and is stored as an empty text. Loading has to give it back
    // unticked, while the late limit and the later random time come back ticked.
    QCOMPARE(pd->array_ClockEntryEarliest[200], QString());
    QCOMPARE(pd->array_ClockEntryLateAction[200], 1);
    QCOMPARE(pd->array_ClockEntryRandomLater[200], QStringLiteral("00.20.00"));
    const AstroForm back = loadAstroForm(*pd, 200);
    QVERIFY(back.lateLimit && !back.earlyLimit && back.randomLater && !back.randomEarlier);
    QCOMPARE(back.offset, f.offset);
    QCOMPARE(back.mode, 5);

    AstroForm normal;
    normal.mode = 1;
    normal.time = QStringLiteral("06.45.00");
    // A typed time is part of the returned text, and mode 1 adds "mit Zufall" to it. Entry 0 is
    // the first valid index.
    QCOMPARE(storeAstroForm(*pd, 0, normal), QStringLiteral("06.45.00 mit Zufall"));
}

void TestAstroForm::storedValuesOutOfRange()
{
    auto pd = std::make_unique<ProjectData>();
    ResetProjectData(*pd);
    // None of these values has a meaning in the dialog. Loading turns each into 0 and not into the
    // nearest valid one: mode 9 does not become 5.
    pd->array_ClockEntryAstroMode[7] = 9;
    pd->array_ClockEntryOffsetKind[7] = -3;
    pd->array_ClockEntryEarlyAction[7] = 5;
    const AstroForm f = loadAstroForm(*pd, 7);
    QCOMPARE(f.mode, 0);
    QCOMPARE(f.offsetKind, 0);
    QCOMPARE(f.earlyAction, 0);
}

QTEST_APPLESS_MAIN(TestAstroForm)
#include "tst_astroform.moc"
