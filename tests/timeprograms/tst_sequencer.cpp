// The clock sequencer and the manual clock selection as logic: the sort of
// the dated rows, the midnight and restart warnings, a mode change, the
// opening's writes, and OK, which checks everything before it writes
// anything.

#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "support/scriptedprompts.h"
#include "timeprograms/msa.h"
#include "timeprograms/sequencer.h"
#include "sequencersnapshot.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::timeprograms;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Passed to confirmSequencer as today's date, so the checks for a future first date give the same
// result on whatever day the tests run.
const QDate kToday(2026, 12, 17);

}  // namespace

// Every test works on a freshly reset project with scripted answers in place of real message
// boxes. The counter of status bar updates serves as a sign that OK really stored something.
class TestSequencer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sort_data();
    void sort();
    void sortTakesFlagsAndCodesAlong();
    void readsDates_data();
    void readsDates();
    void warnings_data();
    void warnings();
    void modeChangeKeepsHiddenValues();
    void openingZeroesTimerCatchUp();
    void msaValuesAreClamped();

    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void futureFirstDateAsks_data();
    void futureFirstDateAsks();
    void firstDateTodayStoresWithoutAsking();
    void feedbackModuleMoves();
    void feedbackModuleRemovedAndKept();

private:
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    int m_statusUpdates = 0;
};

void TestSequencer::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_statusUpdates = 0;
    // The updater captures this object, so cleanup() takes it out again before the fixture can go
    // away.
    MainStatusBar::setUpdater([this] { ++m_statusUpdates; });
}

void TestSequencer::cleanup()
{
    MainStatusBar::setUpdater({});
    // An answer left in the queue means that an expected question never came up, so such a test
    // fails here even if its own checks passed.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

void TestSequencer::sort_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("sorted");
    // Comparing day and month without the year would put 15.01. first; the year has to weigh most.
    QTest::newRow("across the year end") << QStringList{"01.12.2026", "01.06.2026", "15.01.2027"}
                                         << QStringList{"01.06.2026", "01.12.2026", "15.01.2027"};
    // Here a comparison of the texts would fail, as "01" sorts before "31", and so would one of
    // the last two year digits, 00 against 99.
    QTest::newRow("four-digit years") << QStringList{"01.01.2100", "31.12.2099"}
                                      << QStringList{"31.12.2099", "01.01.2100"};
    // "05.05.30" counts as 2030 and lands between 2029 and 2031, but keeps its short spelling: the
    // sort moves texts and doesn't rewrite them.
    QTest::newRow("two-digit year is 20yy") << QStringList{"01.01.2031", "05.05.30", "01.01.2029"}
                                            << QStringList{"01.01.2029", "05.05.30", "01.01.2031"};
    QTest::newRow("empty rows last") << QStringList{"", "02.02.2026", "", "01.02.2026"}
                                     << QStringList{"01.02.2026", "02.02.2026", "", ""};
    // There are three groups: readable dates, then unreadable texts, then empty rows. Within the
    // unreadable ones the old order stays, so "morgen" remains ahead of the impossible 31
    // February.
    QTest::newRow("unreadable after dates, before empty")
        << QStringList{"", "morgen", "03.03.2026", "31.02.2026", "01.03.2026"}
        << QStringList{"01.03.2026", "03.03.2026", "morgen", "31.02.2026", ""};
}

void TestSequencer::sort()
{
    QFETCH(QStringList, dates);
    QFETCH(QStringList, sorted);
    SequencerWork work;
    for (int r = 0; r < dates.size(); ++r)
        work.date[std::size_t(r)] = dates[r];
    sortSequencerRows(work);
    // All twelve rows are checked. Past the end of the expected list value() gives an empty
    // string, so the unused rows must have stayed empty.
    for (int r = 0; r < 12; ++r)
        QCOMPARE(work.date[std::size_t(r)], sorted.value(r));
}

void TestSequencer::sortTakesFlagsAndCodesAlong()
{
    SequencerWork work;
    work.date[0] = QStringLiteral("01.05.2026");
    work.everyYear[0] = 1;
    work.rowState[0] = {2, 1, 0, 2};
    work.date[1] = QStringLiteral("01.05.2026");  // equal date: stays below
    work.rowState[1] = {1, 1, 1, 1};
    // Row 2 is left empty, so this date has to climb past a gap as well as past two later dates.
    // Expected moves: row 3 to 0, row 0 to 1, row 1 to 2.
    work.date[3] = QStringLiteral("01.04.2026");
    work.rowState[3] = {0, 2, 2, 0};
    sortSequencerRows(work);
    QCOMPARE(work.date[0], QStringLiteral("01.04.2026"));
    QVERIFY((work.rowState[0] == std::array<std::int16_t, 4>{0, 2, 2, 0}));
    // The yearly flag of the former row 0 goes along to row 1, together with its four codes.
    QCOMPARE(int(work.everyYear[1]), 1);
    QVERIFY((work.rowState[1] == std::array<std::int16_t, 4>{2, 1, 0, 2}));
    QVERIFY((work.rowState[2] == std::array<std::int16_t, 4>{1, 1, 1, 1}));
    // April's old place must now hold the empty row, or the date would exist twice.
    QCOMPARE(work.date[3], QString());
}

void TestSequencer::readsDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("four-digit year") << "24.12.2026" << QDate(2026, 12, 24);
    // Two year digits are completed to 20yy, so 26 means 2026.
    QTest::newRow("two-digit year") << "01.04.26" << QDate(2026, 4, 1);
    QTest::newRow("empty") << "" << QDate();
    // The year needs two or four digits; three are refused and not read as the year 202.
    QTest::newRow("three-digit year") << "01.04.202" << QDate();
    QTest::newRow("letters") << "ab.cd.efgh" << QDate();
    // An impossible day gives a null date and doesn't roll over into March.
    QTest::newRow("no such day") << "30.02.2026" << QDate();
    QTest::newRow("month 13") << "01.13.2026" << QDate();
}

void TestSequencer::readsDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(sequencerDate(text), date);
}

void TestSequencer::warnings_data()
{
    QTest::addColumn<int>("midnight");
    QTest::addColumn<int>("restart");
    QTest::addColumn<QString>("starts");  // empty: no warning
    // The codes are 0 for leave, 1 for off and 2 for on. Text a belongs to a restart action alone,
    // b to a midnight action alone, c to two different actions and d to two equal ones. Only b
    // comes without this introduction.
    const QString limited = QStringLiteral("Diese Kombination ist nur bedingt sinnvoll:\r\n\r\n");
    const QString a = limited + QStringLiteral("Die Schaltuhr nimmt nach einem Neustart oder Stromausfall einen");
    const QString b = QStringLiteral("Die Schaltuhr nimmt um Mitternacht einen definierten Zustand an");
    const QString c = limited + QStringLiteral("Die Schaltuhr verhält sich bei einem Neustart");
    const QString d = limited + QStringLiteral("Die Schaltuhr nimmt nach einem Neustart oder Stromausfall sowie um");
    QTest::newRow("leave, leave") << 0 << 0 << QString();
    QTest::newRow("leave, off") << 0 << 1 << a;
    QTest::newRow("leave, on") << 0 << 2 << a;
    QTest::newRow("off, leave") << 1 << 0 << b;
    QTest::newRow("on, leave") << 2 << 0 << b;
    QTest::newRow("off, on") << 1 << 2 << c;
    QTest::newRow("on, off") << 2 << 1 << c;
    QTest::newRow("off, off") << 1 << 1 << d;
    QTest::newRow("on, on") << 2 << 2 << d;
    // A box without a selection reports -1. Then there is no warning, although a restart code of 2
    // beside a midnight code of 0 would bring text a.
    QTest::newRow("nothing chosen") << -1 << 2 << QString();
}

void TestSequencer::warnings()
{
    QFETCH(int, midnight);
    QFETCH(int, restart);
    QFETCH(QString, starts);
    const QString text = midnightRestartWarning(midnight, restart);
    // The empty case needs an exact comparison, because every text starts with an empty string and
    // the check below would pass for any warning.
    if (starts.isEmpty())
        QCOMPARE(text, QString());
    else
        QVERIFY2(text.startsWith(starts), qPrintable(text));
    // Three line breaks in a row would show as a double gap where the parts of the text are
    // joined.
    QVERIFY(!text.contains(QStringLiteral("\r\n\r\n\r\n")));
}

void TestSequencer::modeChangeKeepsHiddenValues()
{
    SequencerWork work;
    work.mode[1] = DatesOnly;
    work.rowState[4][1] = 2;
    work.catchUpSwitch[1] = 1;
    work.atMidnight[1] = 2;
    // Going to ManualOnly clears the midnight action and the catch-up flag but leaves the row
    // codes, which this mode doesn't use. They survive until a mode that does use them is chosen:
    // the change to DatesAndManual below sets the 2 to 0.
    applySequencerModeChange(work, 1, ManualOnly);
    QCOMPARE(int(work.mode[1]), int(ManualOnly));
    QCOMPARE(int(work.rowState[4][1]), 2);
    QCOMPARE(int(work.atMidnight[1]), 0);
    QCOMPARE(int(work.catchUpSwitch[1]), 0);
    applySequencerModeChange(work, 1, DatesAndManual);
    QCOMPARE(int(work.rowState[4][1]), 0);
    work.catchUpDimmer[1] = 1;
    // AlwaysOff clears nothing here, so the flag set just before remains in the working copy.
    applySequencerModeChange(work, 1, AlwaysOff);
    QCOMPARE(int(work.catchUpDimmer[1]), 1);
}

void TestSequencer::openingZeroesTimerCatchUp()
{
    // Set to 0 first, so that the 1 found afterwards can only come from opening the sequencer.
    m_d->ProjectModified = 0;
    m_d->array_SequencerCatchUpTimer[2] = 1;
    m_d->array_SequencerMode[3] = 4;
    m_d->array_SequencerDate[0] = QStringLiteral("01.01.2026");
    const SequencerWork work = openSequencer(*m_d);
    QCOMPARE(int(m_d->ProjectModified), 1);
    // Opening writes this zero straight into the project, before any OK, and the working copy
    // starts with the same zero. The stored mode and date are just copied.
    QCOMPARE(int(m_d->array_SequencerCatchUpTimer[2]), 0);
    QCOMPARE(int(work.catchUpTimer[2]), 0);
    QCOMPARE(int(work.mode[3]), 4);
    QCOMPARE(work.date[0], QStringLiteral("01.01.2026"));
}

void TestSequencer::msaValuesAreClamped()
{
    m_d->MsaKeyModule1 = 300;
    m_d->MsaKeyModule2 = -7;
    m_d->MsaFeedbackModule = 64;
    m_d->MsaReserved = 5;
    const MsaWork work = loadMsaWork(*m_d);
    // Key modules range from -1 to 255 and the feedback module ends at 63. Thus 300 becomes 255,
    // -7 becomes -1 and 64 becomes 63; -1 means no module and is displayed as "---".
    QCOMPARE(work.keyModule1, 255);
    QCOMPARE(work.keyModule2, -1);
    QCOMPARE(work.feedbackModule, 63);
    QCOMPARE(work.reserved, 5);
    QCOMPARE(msaValueText(-1), QStringLiteral("---"));
    QCOMPARE(msaValueText(12), QStringLiteral("12"));
}

void TestSequencer::refusalsWriteNothing_data()
{
    QTest::addColumn<int>("key1");
    QTest::addColumn<int>("key2");
    QTest::addColumn<int>("feedback");
    QTest::addColumn<QString>("firstDate");
    QTest::addColumn<QString>("message");
    const QString noDate = QStringLiteral("Im obersten Feld muss ein gültiges Datum stehen.");
    // Equal addresses are refused when both are real. Two times -1 is allowed, as the date rows
    // below get past this check with it.
    QTest::newRow("equal key modules") << 12 << 12 << -1 << "01.01.2026"
                                       << "Beide MSA-Klone haben die gleiche Adresse, bitte ändern";
    // Module 5 covers outputs 40 to 47, so "Garage" at output 46 appears as number 6. One name is
    // enough for the refusal, and the message lists all eight outputs.
    QTest::newRow("named feedback module") << 3 << 4 << 5 << "01.01.2026"
                                           << "Diese Switch-Baugruppe enthält bereits Text in den "
                                              "Ausgangsbezeichnungen und ist eventuell nicht frei:\r\n\r\n"
                                              "0: \r\n1: \r\n2: \r\n3: \r\n4: \r\n5: \r\n6: Garage\r\n7: \r\n";
    QTest::newRow("no first date") << -1 << -1 << -1 << "" << noDate;
    // Day and month need two digits, so "1.1.2026" is as good as no date.
    QTest::newRow("first date unreadable") << -1 << -1 << -1 << "1.1.2026" << noDate;
}

void TestSequencer::refusalsWriteNothing()
{
    QFETCH(int, key1);
    QFETCH(int, key2);
    QFETCH(int, feedback);
    QFETCH(QString, firstDate);
    QFETCH(QString, message);
    m_d->array_SwitchOutputName[46] = QStringLiteral("Garage");
    SequencerWork work = openSequencer(*m_d);
    // A mode with dates makes the first date compulsory; with the modes of a fresh project OK
    // accepts an empty one, as feedbackModuleMoves shows.
    work.mode[2] = DatesAndManual;
    work.date[0] = firstDate;
    work.rowState[0][2] = 2;
    // The reserved value comes first, then the two key modules, then the feedback module.
    const MsaWork msa{0, key1, key2, feedback};
    // Taken after openSequencer, which may itself change the project, so that a difference can
    // only come from the refused OK.
    const QStringList before = test::sequencerSnapshot(*m_d);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QVERIFY(!confirmSequencer(*m_d, work, msa, kToday));
    // The checks stop at the first failure, so there is a single message even if more than one
    // thing is wrong.
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().last().text, message);
    QCOMPARE(m_prompts->shown().last().title, QStringLiteral("Information"));
    QCOMPARE(m_prompts->shown().last().icon, MsgIcon::Information);
    QCOMPARE(test::sequencerSnapshot(*m_d), before);
    QCOMPARE(m_statusUpdates, 0);
}

void TestSequencer::futureFirstDateAsks_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<bool>("stored");
    // Yes means that the user wants to adjust the settings first, so it leaves the project alone
    // just like Cancel. No is the answer that stores.
    QTest::newRow("yes adjusts") << MsgAnswer::Yes << false;
    QTest::newRow("cancel") << MsgAnswer::Cancel << false;
    QTest::newRow("no stores") << MsgAnswer::No << true;
}

void TestSequencer::futureFirstDateAsks()
{
    QFETCH(MsgAnswer, answer);
    QFETCH(bool, stored);
    SequencerWork work = openSequencer(*m_d);
    work.mode[0] = DatesAndManual;
    // 18.12.2026, one day after the fixed today, is the nearest date that brings the question.
    work.date[0] = kToday.addDays(1).toString(QStringLiteral("dd.MM.yyyy"));
    m_prompts->queueAnswer(answer);
    QCOMPARE(confirmSequencer(*m_d, work, MsaWork{}, kToday), stored);
    const platform::MessageRequest &asked = m_prompts->shown().last();
    QCOMPARE(asked.title, QStringLiteral("Verhalten überprüfen"));
    QCOMPARE(asked.buttons, MsgButtons::YesNoCancel);
    QCOMPARE(asked.defaultButton, 1);
    QVERIFY(asked.text.contains(QStringLiteral("können auch erst erst manuell")));
    QVERIFY(asked.text.endsWith(QStringLiteral("wählen Sie jetzt 'Ja'\r\n")));
    QCOMPARE(m_d->array_SequencerDate[0], stored ? work.date[0] : QString());
    QCOMPARE(int(m_d->array_SequencerMode[0]), stored ? 4 : 0);
}

void TestSequencer::firstDateTodayStoresWithoutAsking()
{
    SequencerWork work = openSequencer(*m_d);
    work.mode[1] = DatesAndManual;
    // Today itself doesn't count as future, so the border lies between this date and the next day.
    work.date[0] = kToday.toString(QStringLiteral("dd.MM.yyyy"));
    work.catchUpDimmer[1] = 1;
    QVERIFY(confirmSequencer(*m_d, work, MsaWork{7, 3, 4, -1}, kToday));
    QVERIFY(m_prompts->shown().isEmpty());
    QCOMPARE(int(m_d->array_SequencerCatchUpDimmer[1]), 1);
    QCOMPARE(m_d->MsaKeyModule1, 3);
    QCOMPARE(m_d->MsaKeyModule2, 4);
    QCOMPARE(m_d->MsaReserved, 7);
    QCOMPARE(m_statusUpdates, 1);
}

void TestSequencer::feedbackModuleMoves()
{
    m_d->MsaFeedbackModule = 5;
    // A module's first output is its number times 8. The clocks use the first four, here 40 to 43,
    // so the name at 44 belongs to something else and must survive the move to module 7 with
    // outputs 56 to 59.
    for (int i = 0; i < 4; ++i)
        m_d->array_SwitchOutputName[40 + i] = QStringLiteral("alt");
    m_d->array_SwitchOutputName[44] = QStringLiteral("bleibt");
    const SequencerWork work = openSequencer(*m_d);
    QVERIFY(confirmSequencer(*m_d, work, MsaWork{0, -1, -1, 7}, kToday));
    for (int i = 40; i < 44; ++i)
        QCOMPARE(m_d->array_SwitchOutputName[i], QString());
    QCOMPARE(m_d->array_SwitchOutputName[44], QStringLiteral("bleibt"));
    QCOMPARE(m_d->array_SwitchOutputName[56], QStringLiteral("S1: Wochenschaltuhr"));
    QCOMPARE(m_d->array_SwitchOutputName[57], QStringLiteral("S2: Wochenschaltuhr"));
    QCOMPARE(m_d->array_SwitchOutputName[58], QStringLiteral("S3: Tagesschaltuhr"));
    QCOMPARE(m_d->array_SwitchOutputName[59], QStringLiteral("S4: Tagesschaltuhr"));
    QCOMPARE(m_d->array_SwitchOutputName[60], QString());
    QCOMPARE(m_d->MsaFeedbackModule, 7);
    QCOMPARE(m_statusUpdates, 1);
}

void TestSequencer::feedbackModuleRemovedAndKept()
{
    // Unchanged: the clocks' names are written anew over a name given
    // elsewhere, even though the module's outputs carry names.
    m_d->MsaFeedbackModule = 5;
    m_d->array_SwitchOutputName[41] = QStringLiteral("anders");
    m_d->array_SwitchOutputName[45] = QStringLiteral("Licht");
    SequencerWork work = openSequencer(*m_d);
    QVERIFY(confirmSequencer(*m_d, work, MsaWork{0, -1, -1, 5}, kToday));
    QCOMPARE(m_d->array_SwitchOutputName[41], QStringLiteral("S2: Wochenschaltuhr"));
    QCOMPARE(m_d->array_SwitchOutputName[45], QStringLiteral("Licht"));
    // Removed: the former outputs lose their names, none is named.
    QVERIFY(confirmSequencer(*m_d, work, MsaWork{0, -1, -1, -1}, kToday));
    // The first OK had just named these four again. The second finds module 5 still stored as the
    // former one and empties them.
    for (int i = 40; i < 44; ++i)
        QCOMPARE(m_d->array_SwitchOutputName[i], QString());
    QCOMPARE(m_d->MsaFeedbackModule, -1);
}

QTEST_MAIN(TestSequencer)
#include "tst_sequencer.moc"
