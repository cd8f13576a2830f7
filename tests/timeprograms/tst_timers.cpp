// The timers as logic: reading and writing their times, the letters of a
// function's button, the action editor's caption and deleting a timer.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "timeprograms/timers.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::timeprograms;

// Checks the timer functions against a ProjectData that init() builds anew. The _data methods
// supply rows, and Qt Test runs the method of the same name once for each of them. Timer t owns
// the four times from 4*t and the five events from 5*t, and the index arithmetic in the later
// tests rests on this layout.
class TestTimers : public QObject {
    Q_OBJECT
private slots:
    void init();

    void readsTimes_data();
    void readsTimes();
    void unreadableTimes_data();
    void unreadableTimes();
    void storesTimes();
    void labels();
    void summary_data();
    void summary();
    void editorCaption();
    void deleteTimerEmptiesEverything();

private:
    std::unique_ptr<ProjectData> m_d;
};

// Qt Test calls this before each data row too, so cells set at event 319 by one summary row cannot
// add letters to the next.
void TestTimers::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

void TestTimers::readsTimes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("tenths");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full") << "23h59m59s.9" << 23 << 59 << 59 << 9 << "23h59m59s.9";
    // Parts without leading zeros are read, but both ways of showing the time pad them to two
    // digits.
    QTest::newRow("older file") << "1h2m3s.0" << 1 << 2 << 3 << 0 << "01h02m03s.0";
    QTest::newRow("tenth only") << "00h00m00s.1" << 0 << 0 << 0 << 1 << "00h00m00s.1";
    // Only the first digit after the point counts, without rounding: .57 gives tenth 5, not 6.
    QTest::newRow("more after the tenth") << "01h30m05s.57" << 1 << 30 << 5 << 5 << "01h30m05s.5";
}

void TestTimers::readsTimes()
{
    QFETCH(QString, stored);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, tenths);
    QFETCH(QString, shown);
    const std::optional<TimerTime> time = ParseTimerTime(stored);
    // QVERIFY leaves the test when there is no value, so the dereferences below are never reached
    // with an empty optional.
    QVERIFY(time);
    QCOMPARE(*time, (TimerTime{hours, minutes, seconds, tenths}));
    QCOMPARE(shownTimerTime(stored), shown);
    QCOMPARE(FormatTimerTime(*time), shown);
}

void TestTimers::unreadableTimes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "";
    QTest::newRow("no seconds") << "1h2m";
    QTest::newRow("no tenth") << "01h02m03s.";
    QTest::newRow("no point") << "01h02m03s";
    QTest::newRow("units out of order") << "01m02h03s.0";
    QTest::newRow("letters") << "xh02m03s.0";
    QTest::newRow("empty hours") << "h02m03s.0";
    // A bare QString::toInt would accept the sign, so the digits themselves have to be checked.
    QTest::newRow("signed part") << "-1h02m03s.0";
    QTest::newRow("hours above 23") << "24h00m00s.0";
    QTest::newRow("minutes above 59") << "01h60m00s.0";
    // The number does not fit a 32-bit int and must be rejected, not wrapped into some valid hour.
    QTest::newRow("huge number") << "99999999999999h00m00s.0";
    QTest::newRow("units only") << "hms.";
    QTest::newRow("point only") << ".";
    QTest::newRow("blanks") << " 1h 2m 3s. 4";
    QTest::newRow("long text") << QString(5000, QLatin1Char('h')) + QStringLiteral("ms.1");
    QTest::newRow("non-ASCII digits") << QStringLiteral("\u0661h02m03s.0");
}

void TestTimers::unreadableTimes()
{
    QFETCH(QString, stored);
    QVERIFY(!ParseTimerTime(stored));
    // Text that cannot be read is shown exactly as stored.
    QCOMPARE(shownTimerTime(stored), stored);
}

void TestTimers::storesTimes()
{
    // A time of zero is stored as empty text, while a single tenth is already written out in full.
    QCOMPARE(storedTimerTime(TimerTime{}), QString());
    QCOMPARE(storedTimerTime(TimerTime{0, 0, 0, 1}), QStringLiteral("00h00m00s.1"));
    QCOMPARE(storedTimerTime(TimerTime{23, 59, 59, 9}), QStringLiteral("23h59m59s.9"));
    // Nine characters for 10h05m00s plus the point and the tenth make 11.
    QCOMPARE(storedTimerTime(TimerTime{10, 5, 0, 0}).size(), 11);
}

void TestTimers::labels()
{
    QCOMPARE(timerPageCaption(0), QStringLiteral("Timer 00...15"));
    // A page holds 16 timers, so page 3 starts at 3 * 16 = 48.
    QCOMPARE(timerPageCaption(3), QStringLiteral("Timer 48...63"));
    QCOMPARE(timerLabel(63), QStringLiteral("T63"));
    QCOMPARE(timerLabel(7), QStringLiteral("T07"));
}

void TestTimers::summary_data()
{
    QTest::addColumn<QStringList>("cells");  // "matrix:target:plane:value"
    QTest::addColumn<QString>("letters");
    QTest::newRow("volume alone") << QStringList{"volume:3:0:200"} << "";
    // A Switch cell in plane 1 and a TASwitch cell in plane 2 give no letter; the dimmer cell in
    // plane 3 below does.
    QTest::newRow("planes 1 and 2 alone") << QStringList{"Switch:9:1:5", "TASwitch:2:2:1"} << "";
    QTest::newRow("dimmer and clock selection") << QStringList{"Dimmer:5:3:10", "MSA:2:0:1"} << "DU";
    QTest::newRow("dimmer and audio") << QStringList{"Dimmer:0:0:1", "Upnp:31:0:2"} << "DA";
    // The cells are listed in a different order than the letters, which shows that the order of
    // the letters is fixed.
    QTest::newRow("all") << QStringList{"MSA:0:0:1", "Upnp:0:0:1", "Template:0:0:1", "Dimmer:0:0:1",
                                        "TASwitch:0:0:1"}
                         << "ODFAU";
}

void TestTimers::summary()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, letters);
    // The last event of timer 63: 5 * 63 + 4.
    const int event = 319;
    for (const QString &cell : cells) {
        const QStringList p = cell.split(QLatin1Char(':'));
        m_d->matrix(u"Timer", p[0])->at(event, p[1].toInt(), p[2].toInt()) = std::int16_t(p[3].toInt());
    }
    QCOMPARE(timerEventSummary(*m_d, event), letters);
    QCOMPARE(timerEventSummary(*m_d, event - 1), QString());
}

void TestTimers::editorCaption()
{
    m_d->array_TimerText[3] = QStringLiteral("Treppenhaus");
    // Events 15 to 19 all divide down to timer 3.
    for (int e = 15; e < 20; ++e)
        QCOMPARE(timerEditorCaption(*m_d, e), QStringLiteral("Timer 3: Treppenhaus"));
    QCOMPARE(timerEditorCaption(*m_d, 320 - 1), QStringLiteral("Timer 63: "));
}

void TestTimers::deleteTimerEmptiesEverything()
{
    // The neighbours 36 and 38 are filled as well, so a deletion reaching one element too far
    // shows.
    for (int t : {36, 37, 38}) {
        m_d->array_TimerText[t] = QStringLiteral("T") + QString::number(t);
        for (int k = 0; k < 4; ++k)
            m_d->array_TimerTimes[4 * t + k] = QStringLiteral("00h01m00s.0");
        for (int s = 0; s < 5; ++s) {
            m_d->array_matrix_Timer_Switch.at(5 * t + s, 1, 2) = 3;
            m_d->array_volume_Timer_Upnp.at(5 * t + s, 4) = 50;
            m_d->array_matrix_Timer_MSA.at(5 * t + s, 3) = 1;
        }
    }
    deleteTimer(*m_d, 37);
    QCOMPARE(m_d->array_TimerText[37], QString());
    // 4 * 37 = 148 is the first of the timer's four times.
    for (int i = 148; i <= 151; ++i)
        QCOMPARE(m_d->array_TimerTimes[i], QString());
    // 5 * 37 = 185 is the first of its five events.
    for (int e = 185; e <= 189; ++e) {
        QCOMPARE(int(m_d->array_matrix_Timer_Switch.at(e, 1, 2)), 0);
        QCOMPARE(int(m_d->array_volume_Timer_Upnp.at(e, 4)), 0);
        QCOMPARE(int(m_d->array_matrix_Timer_MSA.at(e, 3)), 0);
    }
    QCOMPARE(m_d->array_TimerText[36], QStringLiteral("T36"));
    // 147 is the last time of timer 36 and 152 the first of timer 38; events 184 and 190 border
    // the range likewise.
    QCOMPARE(m_d->array_TimerTimes[147], QStringLiteral("00h01m00s.0"));
    QCOMPARE(m_d->array_TimerTimes[152], QStringLiteral("00h01m00s.0"));
    QCOMPARE(int(m_d->array_matrix_Timer_Switch.at(184, 1, 2)), 3);
    QCOMPARE(int(m_d->array_volume_Timer_Upnp.at(190, 4)), 50);
}

// No application object is created, as nothing here needs a widget or an event loop.
QTEST_APPLESS_MAIN(TestTimers)
#include "tst_timers.moc"
