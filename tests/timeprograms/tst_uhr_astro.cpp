// "Beeinflussung der Schaltzeit": the modes and what they show, the checks
// and clamps of OK with their boxes, what OK stores and hands back, the
// cancel question, stored values refused over the shown window, the day
// view's controls and the sun info button.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"
#include "timeprograms/ui/uhr_astro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <memory>

using namespace qov;
using platform::MsgAnswer;
using qov::test::child;
using qov::test::chooseEntry;
using qov::timeprograms::ui::Uhr_Astro;

namespace {

// Index into the array_ClockEntry… lists that init makes the current entry, so the window reads
// and stores its values here. sunLimitsClampedAtOk also uses kEntry + 1, so both indexes must
// exist and be free of other test data.
constexpr int kEntry = 130;

// The helpers find controls by object name, built from a number: text(w, 14) looks for "Text14"
// and option(w, 5, 1) for "Option5_1". Renaming a control in the window breaks the tests at run
// time, not at compile time.
QLineEdit *text(const QWidget &w, int n) { return child<QLineEdit>(w, QStringLiteral("Text%1").arg(n)); }
QPushButton *button(const QWidget &w, const char *name) { return child<QPushButton>(w, QString::fromLatin1(name)); }
QCheckBox *check(const QWidget &w, int n) { return child<QCheckBox>(w, QStringLiteral("Check%1").arg(n)); }
QRadioButton *option(const QWidget &w, int group, int i)
{
    return child<QRadioButton>(w, QStringLiteral("Option%1_%2").arg(group).arg(i));
}
QGroupBox *frame(const QWidget &w, int n) { return child<QGroupBox>(w, QStringLiteral("Frame%1").arg(n)); }

// Shown, and the opening's redraw has run.
void open(Uhr_Astro &w)
{
    // Stored values are checked and the first picture drawn only after the window shows, so the
    // pending events have to run before a test looks at redraws() or the boxes. A test that
    // expects a box on opening must queue its answer before calling open.
    w.show();
    QCoreApplication::processEvents();
}

void type(QLineEdit *field, const QString &value)
{
    // Clearing is done in code, while the value arrives as one key event per character, as from a
    // user. An empty value sends no keys and leaves the field empty, which the "new row" case
    // relies on.
    field->clear();
    QTest::keyClicks(field, value);
}

}  // namespace

// Qt Test calls init before each test function and each data row, so every run starts from its own
// project, prompts and clock. A test puts stored values into m_d, opens a Uhr_Astro on it, works
// the controls by name, and then compares the fields, the scene, the boxes shown and what came
// back into m_d.
class TestUhrAstro : public QObject {
    Q_OBJECT
private slots:
    void init();

    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the table
    // first, then the test runs once per row and reads it with QFETCH.
    void modes_data();
    void modes();
    void timeTextAtOk_data();
    void timeTextAtOk();
    void randomShiftClampedAtOk();
    void sunLimitsClampedAtOk();
    void boundsThemselvesUnchanged();
    void sunsetSuppressedInTheView();
    void switchingToNormalEmptiesTheSunValues();
    void untickingLateLimit();
    void cancel();
    void storedValuesCheckedOnceShown_data();
    void storedValuesCheckedOnceShown();
    void storedModeOutOfRange();
    void dayButtonsAndSlider();
    void sunInfoButton();
    void grab();

private:
    // The windows are built on this object and write back into it. They are locals of the tests,
    // so they are gone before the next init replaces it.
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    // Sets what "today" is for the day view; dayButtonsAndSlider moves it while a window is open.
    std::unique_ptr<test::FixedClock> m_clock;
};

void TestUhrAstro::init()
{
    // Releasing the old object first means that two never exist at once. With the assignment
    // alone, the new one would be built while the old one lived, and the old destructor would run
    // last. The clock below follows the same order.
    m_prompts.reset();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_clock.reset();
    // Day 173 of a leap year (31 + 29 + 31 + 30 + 31 + 21). sunsetSuppressedInTheView expects this
    // slider value and the sunset time of this date, so changing it means changing those numbers.
    m_clock = std::make_unique<test::FixedClock>(QDateTime(QDate(2024, 6, 21), QTime(10, 0)));
    m_d = std::make_unique<ProjectData>();
    // The reset comes before the assignments below, which would otherwise be at its mercy.
    ResetProjectData(*m_d);
    m_d->CurrentClockEntry = kEntry;
    m_d->ActionEditorCaption = QStringLiteral("Licht Garten");
    // A valid time for mode 0, so a window opened without further setup raises no box; it is also
    // the text that must survive a refused OK or a cancel.
    m_d->ClockTimeText = QStringLiteral("07.30.00");
    // Starts at 0 so that randomShiftClampedAtOk can show that OK leaves it alone.
    m_d->ProjectModified = 0;
    // sunInfoButton registers a callback that refers to one of its local variables. Clearing the
    // list here keeps a later test from calling it after that variable is gone.
    qov::ui::clearRegisteredWindows();
}

// Two patterns run through the rows: odd modes show Frame6, and modes from 2 on show Frame3,
// replace the typed time with the mode's name and grow the window from 423 to 699.
void TestUhrAstro::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("frame3");
    QTest::addColumn<bool>("frame6");
    QTest::addColumn<int>("height");
    const QString input = QStringLiteral("<--- Bitte Zeit eingeben, Format HH.MM.SS");
    const QString below = QStringLiteral("Bitte Eingaben unten vornehmen");
    QTest::newRow("0") << 0 << "" << input << false << false << 423;
    QTest::newRow("1") << 1 << "" << input << false << true << 423;
    QTest::newRow("2") << 2 << "Aufgang" << below << true << false << 699;
    QTest::newRow("3") << 3 << "Aufgang + Zufall" << below << true << true << 699;
    QTest::newRow("4") << 4 << "Untergang" << below << true << false << 699;
    QTest::newRow("5") << 5 << "Untergang + Zufall" << below << true << true << 699;
}

void TestUhrAstro::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, time);
    QFETCH(QString, hint);
    QFETCH(bool, frame3);
    QFETCH(bool, frame6);
    QFETCH(int, height);
    Uhr_Astro w(*m_d);
    open(w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Beeinflussung der Schaltzeit: Licht Garten"));
    QCOMPARE(text(w, 14)->text(), QStringLiteral("07.30.00"));
    QVERIFY(!w.inputChanged());
    // Row "0" picks the mode the window already shows. Even then the time is expected to be
    // emptied and the input to count as changed, so the handler must not depend on the index being
    // a different one.
    chooseEntry(child<QComboBox>(w, QStringLiteral("Combo_Astro")), mode);
    QVERIFY(w.inputChanged());
    QCOMPARE(text(w, 14)->text(), time);
    // From mode 2 on the field holds the mode's name instead of a time, so typing is locked.
    QCOMPARE(text(w, 14)->isReadOnly(), mode >= 2);
    QCOMPARE(child<QLabel>(w, QStringLiteral("Label3"))->text(), hint);
    QCOMPARE(frame(w, 3)->isVisible(), frame3);
    QCOMPARE(frame(w, 6)->isVisible(), frame6);
    QCOMPARE(frame(w, 1)->isVisible(), frame3);
    QCOMPARE(w.height(), height);
    // The title matters only while the frame is visible: modes 2 and 3 are sunrise, 4 and 5
    // sunset.
    if (frame3)
        QCOMPARE(frame(w, 3)->title(), mode <= 3 ? QStringLiteral("Schaltzeit bei Sonnenaufgang")
                                                 : QStringLiteral("Schaltzeit bei Sonnenuntergang"));
    QVERIFY(m_prompts->shown().isEmpty());
}

// An empty message marks input that OK accepts. The rows also fix the order of the checks: length
// and dots first, then hour, minute and second. 07.30:00 fails on its second separator alone, and
// ab.00.00 has the right shape, so its letters are reported as an hour fault.
void TestUhrAstro::timeTextAtOk_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("7.30.00") << "7.30.00" << "Richtig: hh.mm.ss";
    QTest::newRow("07:30:00") << "07:30:00" << "Richtig: hh.mm.ss";
    QTest::newRow("07.30:00") << "07.30:00" << "Richtig: hh.mm.ss";
    QTest::newRow("24.00.00") << "24.00.00" << "Stunde zu gross";
    QTest::newRow("ab.00.00") << "ab.00.00" << "Stunde zu gross";
    QTest::newRow("23.60.00") << "23.60.00" << "Minute zu gross";
    QTest::newRow("23.59.60") << "23.59.60" << "Sekunde zu gross";
    QTest::newRow("new row") << "" << "Richtig: hh.mm.ss";
    QTest::newRow("23.59.59") << "23.59.59" << "";
    QTest::newRow("00.00.00") << "00.00.00" << "";
}

void TestUhrAstro::timeTextAtOk()
{
    QFETCH(QString, input);
    QFETCH(QString, message);
    Uhr_Astro w(*m_d);
    open(w);
    type(text(w, 14), input);
    // The box comes up during the click, so its answer must be waiting beforehand. Accepted rows
    // queue none and verify further down that no box appeared.
    if (!message.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);
    button(w, "Command1")->click();
    if (message.isEmpty()) {
        QVERIFY(!w.isVisible());
        QCOMPARE(m_d->ClockTimeText, input);
        QCOMPARE(m_d->array_ClockEntryAstroMode[kEntry], 0);
        QVERIFY(m_prompts->shown().isEmpty());
        return;
    }
    QVERIFY(w.isVisible());
    // The message takes the place of the refused text in the field itself and is kept in
    // ValidationMessage too; the box only asks for a correction.
    QCOMPARE(text(w, 14)->text(), message);
    QCOMPARE(m_d->ValidationMessage, message);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown()[0].text, QStringLiteral("Bitte Eingabe korrigieren"));
    QCOMPARE(m_prompts->shown()[0].title, QStringLiteral("Information"));
    QCOMPARE(m_prompts->shown()[0].icon, platform::MsgIcon::Information);
    QCOMPARE(m_d->ClockTimeText, QStringLiteral("07.30.00"));
    QVERIFY(text(w, 14)->hasFocus() || QApplication::focusWidget() == text(w, 14));
    // The background is back to the window's.
    QCOMPARE(text(w, 14)->palette().color(QPalette::Base), w.palette().color(QPalette::Base));
}

// A value over the limit is not refused like a malformed one: 00.45.00 becomes 00.30.00, a box
// reports it, and OK goes on to store and close.
void TestUhrAstro::randomShiftClampedAtOk()
{
    m_d->ClockTimeText = QString();
    {
        Uhr_Astro w(*m_d);
        open(w);
        chooseEntry(child<QComboBox>(w, QStringLiteral("Combo_Astro")), 1);
        type(text(w, 14), QStringLiteral("06.45.00"));
        check(w, 3)->click();
        QVERIFY(text(w, 18)->isVisible());
        type(text(w, 18), QStringLiteral("00.45.00"));
        m_prompts->queueAnswer(MsgAnswer::Ok);
        button(w, "Command1")->click();
        QVERIFY(!w.isVisible());
        // Closing does not destroy the window, so the field can still be read inside this block.
        // The block then ends its life before the second window opens on the same project.
        QCOMPARE(text(w, 18)->text(), QStringLiteral("00.30.00"));
    }
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown()[0].text, QStringLiteral("Maximalwert eingesetzt"));
    QCOMPARE(m_d->array_ClockEntryRandomEarlier[kEntry], QStringLiteral("00.30.00"));
    QCOMPARE(m_d->array_ClockEntryAstroMode[kEntry], 1);
    // In mode 1 the stored text carries the suffix " mit Zufall". The second window has to take it
    // off again, or the time field would hold text that fails its own check.
    QCOMPARE(m_d->ClockTimeText, QStringLiteral("06.45.00 mit Zufall"));
    QCOMPARE(m_d->ProjectModified, 0);

    Uhr_Astro again(*m_d);
    open(again);
    QCOMPARE(text(again, 14)->text(), QStringLiteral("06.45.00"));
    QVERIFY(check(again, 3)->isChecked());
    QCOMPARE(text(again, 18)->text(), QStringLiteral("00.30.00"));
}

// Each value lies just outside its range: offset 02.00.01 over 02.00.00, earliest 00.30.00 under
// 01.00.00, latest 12.00.00 over 11.00.00. One OK corrects all three and still closes.
void TestUhrAstro::sunLimitsClampedAtOk()
{
    Uhr_Astro w(*m_d);
    open(w);
    chooseEntry(child<QComboBox>(w, QStringLiteral("Combo_Astro")), 2);
    option(w, 3, 2)->click();
    QVERIFY(text(w, 15)->isVisible());
    type(text(w, 15), QStringLiteral("02.00.01"));
    check(w, 1)->click();
    type(text(w, 16), QStringLiteral("00.30.00"));
    check(w, 2)->click();
    QVERIFY(option(w, 5, 1)->isVisible());
    type(text(w, 17), QStringLiteral("12.00.00"));
    option(w, 5, 1)->click();
    for (int i = 0; i < 3; ++i)
        m_prompts->queueAnswer(MsgAnswer::Ok);
    button(w, "Command1")->click();
    QVERIFY(!w.isVisible());
    QStringList boxes;
    for (const auto &box : m_prompts->shown())
        boxes << box.text;
    // The sequence shows the order of the checks: offset, then earliest, then latest.
    QCOMPARE(boxes, (QStringList{"Maximalwert eingesetzt", "Minimalwert eingesetzt", "Maximalwert eingesetzt"}));
    QCOMPARE(m_d->array_ClockEntryOffset[kEntry], QStringLiteral("02.00.00"));
    QCOMPARE(m_d->array_ClockEntryOffsetKind[kEntry], 2);
    QCOMPARE(m_d->array_ClockEntryEarliest[kEntry], QStringLiteral("01.00.00"));
    QCOMPARE(m_d->array_ClockEntryLatest[kEntry], QStringLiteral("11.00.00"));
    QCOMPARE(m_d->array_ClockEntryLateAction[kEntry], 1);
    QCOMPARE(m_d->array_ClockEntryAstroMode[kEntry], 2);
    QCOMPARE(m_d->ClockTimeText, QStringLiteral("Aufgang"));

    // Sunset: its own bounds.
    m_prompts->clear();
    // A neighbouring entry takes the sunset case, so nothing stored for sunrise can influence it.
    // No offset is chosen here, hence two boxes: 12.00.00 rises to 13.00.00 and 23.30.00 falls to
    // 23.00.00.
    m_d->CurrentClockEntry = kEntry + 1;
    m_d->ClockTimeText = QString();
    Uhr_Astro sunset(*m_d);
    open(sunset);
    chooseEntry(child<QComboBox>(sunset, QStringLiteral("Combo_Astro")), 4);
    check(sunset, 1)->click();
    type(text(sunset, 16), QStringLiteral("12.00.00"));
    check(sunset, 2)->click();
    type(text(sunset, 17), QStringLiteral("23.30.00"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    button(sunset, "Command1")->click();
    QCOMPARE(m_prompts->shown().size(), 2);
    QCOMPARE(m_d->array_ClockEntryEarliest[kEntry + 1], QStringLiteral("13.00.00"));
    QCOMPARE(m_d->array_ClockEntryLatest[kEntry + 1], QStringLiteral("23.00.00"));
    QCOMPARE(m_d->ClockTimeText, QStringLiteral("Untergang"));
}

// The limits are inclusive: values equal to them pass both the check on opening and the one at OK
// without a box.
void TestUhrAstro::boundsThemselvesUnchanged()
{
    m_d->array_ClockEntryAstroMode[kEntry] = 4;
    m_d->array_ClockEntryOffsetKind[kEntry] = 1;
    m_d->array_ClockEntryOffset[kEntry] = QStringLiteral("02.00.00");
    m_d->array_ClockEntryEarliest[kEntry] = QStringLiteral("13.00.00");
    m_d->array_ClockEntryLatest[kEntry] = QStringLiteral("23.00.00");
    m_d->ClockTimeText = QStringLiteral("Untergang");
    Uhr_Astro w(*m_d);
    open(w);
    // A redraw happens only if the stored values pass, so this shows that the check on opening
    // accepted them.
    QVERIFY(w.redraws() >= 1);
    button(w, "Command1")->click();
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(m_d->array_ClockEntryOffset[kEntry], QStringLiteral("02.00.00"));
    QCOMPARE(m_d->array_ClockEntryEarliest[kEntry], QStringLiteral("13.00.00"));
    QCOMPARE(m_d->array_ClockEntryLatest[kEntry], QStringLiteral("23.00.00"));
}

void TestUhrAstro::sunsetSuppressedInTheView()
{
    m_d->array_ClockEntryAstroMode[kEntry] = 4;
    m_d->array_ClockEntryOffsetKind[kEntry] = 2;
    m_d->array_ClockEntryOffset[kEntry] = QStringLiteral("02.00.00");
    m_d->array_ClockEntryLatest[kEntry] = QStringLiteral("21.00.00");
    m_d->array_ClockEntryLateAction[kEntry] = 1;
    m_d->ClockTimeText = QStringLiteral("Untergang");
    Uhr_Astro w(*m_d);
    // Sunset 21:26:26 plus 02.00.00 gives 23:26:26, past the latest time 21.00.00. Late action 1
    // then drops the switching, drawn as a dotted line.
    open(w);
    // Today, 21.06.2024: sunset 21:26:26, plus two hours.
    QCOMPARE(child<QSlider>(w, QStringLiteral("Slider1"))->value(), 173);
    QCOMPARE(w.scene().sunsetTime.text, QStringLiteral("21.26.26"));
    QCOMPARE(w.scene().season.text, QStringLiteral("Sommerzeit"));
    QCOMPARE(w.scene().date.text, QStringLiteral("Datum: Freitag 21.06.2024"));
    QVERIFY(w.scene().switching.dotted);
    QCOMPARE(w.scene().switchingLabel.text, QStringLiteral("Schaltzeit unterdrückt"));
    // Same times, other late action: with Option5_0 the switching moves to the limit instead of
    // being dropped. Command7 redraws from the fields as they stand, without OK.
    option(w, 5, 0)->click();
    button(w, "Command7")->click();
    QCOMPARE(w.scene().switchingLabel.text, QStringLiteral("Schaltzeit bei Limite"));
    // An offset that meets the limit exactly is within it.
    type(text(w, 15), QStringLiteral("00.00.00"));
    type(text(w, 17), QStringLiteral("21.26.26"));
    button(w, "Command7")->click();
    QCOMPARE(w.scene().switchingLabel.text, QStringLiteral("Schaltzeit ok"));
    QVERIFY(!w.scene().switching.dotted);
    // A refused field leaves the picture as it was.
    const double before = w.scene().switching.x1;
    // Too short for hh.mm.ss, so the redraw stops at the check. Comparing x1 for exact equality
    // works because the old value is left untouched, not computed again.
    type(text(w, 15), QStringLiteral("01.00"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    button(w, "Command7")->click();
    QCOMPARE(text(w, 15)->text(), QStringLiteral("Richtig: hh.mm.ss"));
    QCOMPARE(w.scene().switching.x1, before);
}

// Each stored sun value starts out non-empty or non-zero, so the comparisons at the end can tell a
// real reset from a field that was never filled.
void TestUhrAstro::switchingToNormalEmptiesTheSunValues()
{
    m_d->array_ClockEntryAstroMode[kEntry] = 5;
    m_d->array_ClockEntryOffsetKind[kEntry] = 2;
    m_d->array_ClockEntryOffset[kEntry] = QStringLiteral("01.00.00");
    m_d->array_ClockEntryEarliest[kEntry] = QStringLiteral("17.00.00");
    m_d->array_ClockEntryLatest[kEntry] = QStringLiteral("22.00.00");
    m_d->array_ClockEntryEarlyAction[kEntry] = 1;
    m_d->array_ClockEntryLateAction[kEntry] = 1;
    m_d->array_ClockEntryRandomLater[kEntry] = QStringLiteral("00.10.00");
    m_d->ClockTimeText = QStringLiteral("Untergang + Zufall");
    Uhr_Astro w(*m_d);
    open(w);
    QCOMPARE(text(w, 14)->text(), QStringLiteral("Untergang + Zufall"));
    QVERIFY(check(w, 1)->isChecked() && check(w, 2)->isChecked() && check(w, 4)->isChecked());
    chooseEntry(child<QComboBox>(w, QStringLiteral("Combo_Astro")), 0);
    QVERIFY(option(w, 3, 0)->isChecked());
    QVERIFY(!check(w, 1)->isChecked() && !check(w, 4)->isChecked());
    // Choosing a mode has emptied the time, so OK would refuse without a new one.
    type(text(w, 14), QStringLiteral("18.15.00"));
    button(w, "Command1")->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(m_d->array_ClockEntryAstroMode[kEntry], 0);
    QCOMPARE(m_d->array_ClockEntryOffsetKind[kEntry], 0);
    QCOMPARE(m_d->array_ClockEntryOffset[kEntry], QString());
    QCOMPARE(m_d->array_ClockEntryEarliest[kEntry], QString());
    QCOMPARE(m_d->array_ClockEntryLatest[kEntry], QString());
    QCOMPARE(m_d->array_ClockEntryRandomLater[kEntry], QString());
    QCOMPARE(m_d->array_ClockEntryEarlyAction[kEntry], 0);
    QCOMPARE(m_d->array_ClockEntryLateAction[kEntry], 0);
    QCOMPARE(m_d->ClockTimeText, QStringLiteral("18.15.00"));
}

// Only a latest time is stored, so its field and options open visible while those of the earliest
// time stay hidden.
void TestUhrAstro::untickingLateLimit()
{
    m_d->array_ClockEntryAstroMode[kEntry] = 2;
    m_d->array_ClockEntryLatest[kEntry] = QStringLiteral("09.00.00");
    m_d->array_ClockEntryLateAction[kEntry] = 1;
    m_d->ClockTimeText = QStringLiteral("Aufgang");
    Uhr_Astro w(*m_d);
    open(w);
    QVERIFY(text(w, 17)->isVisible());
    QVERIFY(option(w, 5, 1)->isChecked());
    QVERIFY(!text(w, 16)->isVisible());
    QVERIFY(!option(w, 4, 0)->isVisible());
    check(w, 2)->click();
    QVERIFY(!text(w, 17)->isVisible());
    QCOMPARE(text(w, 17)->text(), QString());
    // Unticking also puts the hidden options back to the first one. Without that, OK would store
    // late action 1 for a limit that no longer exists.
    QVERIFY(option(w, 5, 0)->isChecked());
    QVERIFY(!option(w, 5, 0)->isVisible());
    button(w, "Command1")->click();
    QCOMPARE(m_d->array_ClockEntryLatest[kEntry], QString());
    QCOMPARE(m_d->array_ClockEntryLateAction[kEntry], 0);
}

// Without changes Command4 closes at once. After typing it asks first, and only Yes closes; No and
// Cancel both keep the window and its input.
void TestUhrAstro::cancel()
{
    {
        Uhr_Astro w(*m_d);
        open(w);
        button(w, "Command4")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(m_prompts->beeps(), 0);
    }
    Uhr_Astro w(*m_d);
    open(w);
    type(text(w, 14), QStringLiteral("08.00.00"));
    m_prompts->queueAnswer(MsgAnswer::No);
    button(w, "Command4")->click();
    QVERIFY(w.isVisible());
    QCOMPARE(text(w, 14)->text(), QStringLiteral("08.00.00"));
    QCOMPARE(m_prompts->beeps(), 1);
    const platform::MessageRequest &box = m_prompts->shown().last();
    QCOMPARE(box.text, QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"));
    QCOMPARE(box.title, QStringLiteral("Abbrechen?"));
    QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(box.icon, platform::MsgIcon::Question);
    QCOMPARE(box.defaultButton, 2);
    m_prompts->queueAnswer(MsgAnswer::Cancel);
    // Escape takes the same route as Command4, including the question.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    m_prompts->queueAnswer(MsgAnswer::Yes);
    button(w, "Command4")->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(m_d->ClockTimeText, QStringLiteral("07.30.00"));
    QCOMPARE(m_d->array_ClockEntryAstroMode[kEntry], 0);
}

// Each row fails at a different stage. 13.0ä.00 has eight characters and a valid hour, so the
// check gets as far as the minutes; a thousand nines fail on shape, not as too large an hour.
void TestUhrAstro::storedValuesCheckedOnceShown_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("short") << "xx" << "Richtig: hh.mm.ss";
    QTest::newRow("hours") << "99.00.00" << "Stunde zu gross";
    QTest::newRow("umlaut minutes") << QStringLiteral("13.0ä.00") << "Minute zu gross";
    QTest::newRow("long") << QString(1000, QLatin1Char('9')) << "Richtig: hh.mm.ss";
}

void TestUhrAstro::storedValuesCheckedOnceShown()
{
    QFETCH(QString, stored);
    QFETCH(QString, message);
    m_d->array_ClockEntryAstroMode[kEntry] = 4;
    m_d->array_ClockEntryEarliest[kEntry] = stored;
    m_d->ClockTimeText = QStringLiteral("Untergang");
    Uhr_Astro w(*m_d);
    // Nothing is checked before the window shows.
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(w.redraws(), 0);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    open(w);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown()[0].text, QStringLiteral("Bitte Eingabe korrigieren"));
    QCOMPARE(text(w, 16)->text(), message);
    // A refused value stops the opening before the first picture is drawn.
    QCOMPARE(w.redraws(), 0);
    // The message written into the field must not count as user input; otherwise the Command4
    // click below would ask its question, for which no answer is queued.
    QVERIFY(!w.inputChanged());
    // Cancel writes nothing.
    button(w, "Command4")->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(m_d->array_ClockEntryEarliest[kEntry], stored);
}

// Valid modes run from 0 to 5. An unknown one falls back to "Normal" on screen only; the stored 17
// stays until an OK succeeds.
void TestUhrAstro::storedModeOutOfRange()
{
    m_d->array_ClockEntryAstroMode[kEntry] = 17;
    m_d->ClockTimeText = QStringLiteral("Untergang");
    Uhr_Astro w(*m_d);
    // Shown as "Normal", whose check refuses the time text once the window
    // is up.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    open(w);
    QCOMPARE(child<QComboBox>(w, QStringLiteral("Combo_Astro"))->currentText(), QStringLiteral("Normal"));
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(text(w, 14)->text(), QStringLiteral("Richtig: hh.mm.ss"));
    // The field now holds the message itself, which is no valid time either, so OK refuses a
    // second time.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    button(w, "Command1")->click();
    QVERIFY(w.isVisible());
    QCOMPARE(m_prompts->shown().size(), 2);
    QCOMPARE(m_d->array_ClockEntryAstroMode[kEntry], 17);
}

// The slider counts days from 1 January of the clock's year and runs from 1 to 366. In 2023 day
// 365 is 31 December, so 366 falls on 1 January 2024.
void TestUhrAstro::dayButtonsAndSlider()
{
    m_clock->set(QDateTime(QDate(2023, 12, 31), QTime(12, 0)));
    m_d->array_ClockEntryAstroMode[kEntry] = 4;
    m_d->ClockTimeText = QStringLiteral("Untergang");
    Uhr_Astro w(*m_d);
    open(w);
    auto *slider = child<QSlider>(w, QStringLiteral("Slider1"));
    QCOMPARE(slider->value(), 365);
    button(w, "Command3")->click();
    QCOMPARE(slider->value(), 366);
    QCOMPARE(w.scene().date.text, QStringLiteral("Datum: Montag 01.01.2024"));
    QCOMPARE(w.scene().sunsetTime.text, QStringLiteral("16.47.01"));
    QCOMPARE(w.scene().season.text, QStringLiteral("Winterzeit"));
    const int redraws = w.redraws();
    button(w, "Command3")->click();
    QCOMPARE(slider->value(), 366);
    // At the end of the range the button changes nothing and so causes no redraw either.
    QCOMPARE(w.redraws(), redraws);
    slider->setValue(1);
    QCOMPARE(w.scene().date.text, QStringLiteral("Datum: Sonntag 01.01.2023"));
    button(w, "Command2")->click();
    QCOMPARE(slider->value(), 1);
    button(w, "Command6")->click();
    QCOMPARE(slider->value(), 365);
    // "Heute" on the last day of a leap year.
    m_clock->set(QDateTime(QDate(2024, 12, 31), QTime(12, 0)));
    // The year is taken from the clock again, not only the day: position 366 meant 01.01.2024
    // above and now means 31.12.2024.
    button(w, "Command6")->click();
    QCOMPARE(slider->value(), 366);
    QCOMPARE(w.scene().date.text, QStringLiteral("Datum: Dienstag 31.12.2024"));
}

void TestUhrAstro::sunInfoButton()
{
    int opened = 0;
    // The window is opened by its registered name, so a counter can take its place here and the
    // real one need not be built.
    qov::ui::registerWindow(QStringLiteral("Uhr_Astro_Rechner"), [&opened](QWidget *) { ++opened; });
    m_d->array_ClockEntryAstroMode[kEntry] = 2;
    m_d->ClockTimeText = QStringLiteral("Aufgang");
    Uhr_Astro w(*m_d);
    open(w);
    button(w, "Command5")->click();
    QCOMPARE(opened, 1);
    QVERIFY(w.isVisible());
}

// Saves pictures of the smallest and the fullest layout for viewing by eye; the test checks only
// that the files could be written.
void TestUhrAstro::grab()
{
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("QOV_SCREENSHOT_DIR not set");
    QDir().mkpath(dir);
    {
        Uhr_Astro w(*m_d);
        open(w);
        QVERIFY(w.grab().save(dir + QStringLiteral("/uhr_astro_mode0.png")));
    }
    // All values lie within the sunset and random limits, so the window opens without a box and no
    // answer is queued.
    m_d->array_ClockEntryAstroMode[kEntry] = 5;
    m_d->array_ClockEntryOffsetKind[kEntry] = 2;
    m_d->array_ClockEntryOffset[kEntry] = QStringLiteral("01.00.00");
    m_d->array_ClockEntryEarliest[kEntry] = QStringLiteral("20.00.00");
    m_d->array_ClockEntryLatest[kEntry] = QStringLiteral("22.00.00");
    m_d->array_ClockEntryLateAction[kEntry] = 1;
    m_d->array_ClockEntryRandomEarlier[kEntry] = QStringLiteral("00.20.00");
    m_d->array_ClockEntryRandomLater[kEntry] = QStringLiteral("00.30.00");
    m_d->ClockTimeText = QStringLiteral("Untergang + Zufall");
    Uhr_Astro w(*m_d);
    open(w);
    QVERIFY(w.grab().save(dir + QStringLiteral("/uhr_astro_mode5.png")));
}

// Creates the application object the widgets need and runs the private slots. The .moc include
// after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestUhrAstro)
#include "tst_uhr_astro.moc"
