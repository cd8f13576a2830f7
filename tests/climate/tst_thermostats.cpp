// The thermostat sets: exchanging two sets, the lock mask, the time
// entry's texts, the input lists and their typed-input check, the valve
// and alarm captions and the spinners' texts.

#include "climate/thermostats.h"
#include "core/projectdata.h"
#include "core/projectreset.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::climate;

// Qt Test calls init before each test function and each data row, so all of them work on their own
// reset project and a text or flag set by one never reaches the next.
class TestThermostats : public QObject {
    Q_OBJECT
private slots:
    void init();

    void moveThereAndBackRestores();
    void lockMask_data();
    void lockMask();
    void readTimeEntry_data();
    void readTimeEntry();
    void timeEntryTextsWriteThemselvesBack();
    void inputEntries();
    void storedInputSelects_data();
    void storedInputSelects();
    void typedInputCheck_data();
    void typedInputCheck();
    void linkCaptions();
    void spinnerTexts_data();
    void spinnerTexts();

private:
    std::unique_ptr<ProjectData> m_d;
};

void TestThermostats::init()
{
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
}

// Moves set 5 to place 6 and back, and compares with a copy taken beforehand. The flag tables hold
// two rows per set, 2t and 2t + 1, so set 5 owns rows 10 and 11 and set 6 rows 12 and 13.
void TestThermostats::moveThereAndBackRestores()
{
    int n = 0;
    for (auto *column : m_d->thermoColumns()) {
        (*column)[5] = QStringLiteral("fünf %1").arg(n);
        (*column)[6] = QStringLiteral("sechs %1").arg(n++);
    }
    m_d->array_matrix_Thermo_Switch.at(10, 3) = 1;
    m_d->array_matrix_Thermo_Switch.at(11, 1023) = 1;
    m_d->array_matrix_Thermo_TASwitch.at(13, 511) = 1;
    // A real copy of the texts is needed, because thermoColumns hands out pointers to the live
    // columns, which the move changes.
    QList<QStringList> before;
    for (const auto *column : std::as_const(*m_d).thermoColumns()) {
        QStringList texts;
        for (int t = 0; t < model::Thermostats; ++t)
            texts << (*column)[t];
        before << texts;
    }
    m_d->CurrentThermostat = 5;
    MoveThermostat(*m_d, 1);
    const auto moved = m_d->thermoColumns();
    for (std::size_t c = 0; c < moved.size(); ++c) {
        QCOMPARE((*moved[c])[6], before[int(c)][5]);
        QCOMPARE((*moved[c])[5], before[int(c)][6]);
    }
    // Flags travel by row: 10 goes to 12 and 11 to 13, while 13 comes back to 11. The cleared row
    // 10 shows an exchange, not a copy.
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(12, 3), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(10, 3), std::int16_t(0));
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(13, 1023), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Thermo_TASwitch.at(11, 511), std::int16_t(1));
    m_d->CurrentThermostat = 6;
    MoveThermostat(*m_d, -1);
    // Here the texts of every set are compared, not just those of 5 and 6, so a move that
    // disturbed a neighbour would fail.
    const auto now = m_d->thermoColumns();
    for (std::size_t c = 0; c < now.size(); ++c)
        for (int t = 0; t < model::Thermostats; ++t)
            QCOMPARE((*now[c])[t], before[int(c)][t]);
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(10, 3), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(11, 1023), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Thermo_TASwitch.at(13, 511), std::int16_t(1));
    QCOMPARE(m_d->array_matrix_Thermo_Switch.at(12, 3), std::int16_t(0));
}

// Box k stands for the bit 2^k: 5 = 1 + 4 ticks boxes 0 and 2, and 32 ticks the last box alone.
void TestThermostats::lockMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<bool>>("boxes");
    QTest::newRow("0") << 0 << QList<bool>{false, false, false, false, false, false};
    QTest::newRow("5") << 5 << QList<bool>{true, false, true, false, false, false};
    QTest::newRow("63") << 63 << QList<bool>{true, true, true, true, true, true};
    QTest::newRow("32") << 32 << QList<bool>{false, false, false, false, false, true};
}

void TestThermostats::lockMask()
{
    QFETCH(int, mask);
    QFETCH(QList<bool>, boxes);
    const auto ticked = decomposeLockMask(mask);
    for (int k = 0; k < LockBoxes; ++k)
        QCOMPARE(ticked[std::size_t(k)], boxes[k]);
    QCOMPARE(composeLockMask(ticked), mask);
    // A mask above 63 is dropped as a whole, not cut to its low six bits: 100 = 64 + 32 + 4 gives
    // 0, where cutting would leave 36.
    for (int beyond : {64, 100, 127})
        QCOMPARE(composeLockMask(decomposeLockMask(beyond)), 0);
}

// Kind 0 is a weekday with a clock time, kinds 1 and 2 are a number of days with hours, minutes
// and seconds. The expected values are in the order day, hours, minutes, seconds.
void TestThermostats::readTimeEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("default timer") << 0 << "So 20:00:00 Uhr" << QList<int>{6, 20, 0, 0};
    QTest::newRow("timer off") << 0 << "-- 00:00:00 Uhr" << QList<int>{7, 0, 0, 0};
    // An unknown weekday falls back to day 0 and keeps the time, whereas an unreadable or too
    // large number in the rows below sets all four values to 0, the day included.
    QTest::newRow("unknown weekday") << 0 << "Xx 07:30:15 Uhr" << QList<int>{0, 7, 30, 15};
    QTest::newRow("unreadable timer") << 0 << "Mo 2x:00:00 Uhr" << QList<int>{0, 0, 0, 0};
    QTest::newRow("hours beyond 23") << 0 << "Di 25:00:00 Uhr" << QList<int>{0, 0, 0, 0};
    QTest::newRow("timeout") << 1 << "1 Tag, 02 Std, 03 Min, 04 Sek" << QList<int>{1, 2, 3, 4};
    QTest::newRow("days beyond 6") << 2 << "9 Tag, 00 Std, 00 Min, 00 Sek" << QList<int>{0, 0, 0, 0};
    QTest::newRow("empty timeout") << 2 << "" << QList<int>{0, 0, 0, 0};
}

void TestThermostats::readTimeEntry()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QList<int>, values);
    // The namespace is needed: inside the class the plain name would find the test slot, which
    // takes no arguments.
    const TimeEntry time = climate::readTimeEntry(kind, text);
    QCOMPARE((QList<int>{time.day, time.hours, time.minutes, time.seconds}), values);
}

void TestThermostats::timeEntryTextsWriteThemselvesBack()
{
    for (const QString &text : {QStringLiteral("So 20:00:00 Uhr"), QStringLiteral("Mi 05:07:09 Uhr")})
        QCOMPARE(timeEntryText(0, climate::readTimeEntry(0, text)), text);
    QCOMPARE(timeEntryText(0, {WeekdayOff, 0, 0, 0}), QStringLiteral("-- 00:00:00 Uhr"));
    QCOMPARE(timeEntryText(1, {}), QStringLiteral("0 Tag, 00 Std, 00 Min, 00 Sek"));
    const QString timeout = QStringLiteral("1 Tag, 00 Std, 00 Min, 00 Sek");
    QCOMPARE(timeEntryText(2, climate::readTimeEntry(2, timeout)), timeout);
}

// An output's number is module * 8 + channel, so 33 is channel 1 of module 4. Decentral outputs
// use address * 2 + channel and are coded from 1344 on, so channel 0 of address 12 is 1344 + 24 =
// 1368.
void TestThermostats::inputEntries()
{
    m_d->array_SwitchModuleTechnology[3] = QStringLiteral("01Motor");
    m_d->array_SwitchOutputName[24] = QStringLiteral("Motor");
    m_d->array_SwitchModuleTechnology[4] = QStringLiteral("04Virtuell");
    m_d->array_SwitchOutputName[33] = QStringLiteral("Virtuell");
    m_d->array_TasterAdresse[20] = QStringLiteral("12");
    m_d->array_KeyGeneration[20] = 3;
    m_d->array_TasterAdresse[21] = QStringLiteral("12");
    m_d->array_KeyGeneration[21] = 3;
    m_d->array_DezModuleTechnology[12] = QStringLiteral("42Schaltaktor DEZ S/M");
    m_d->array_DezOutputName[24] = QStringLiteral("Kanal 0");
    m_d->array_DezOutputName[25] = QStringLiteral("Kanal 1");
    const QList<CodedEntry> entries = thermostatInputEntries(*m_d);
    QCOMPARE(entries.first(), (CodedEntry{QStringLiteral("Nicht verwendet ------"), 9999}));
    QVERIFY(entries.contains(CodedEntry{QStringLiteral("o04-1: Virtuell"), 33}));
    QVERIFY(!entries.contains(CodedEntry{QStringLiteral("o03-0: Motor"), 24}));
    QCOMPARE(entries.count(CodedEntry{QStringLiteral("i012-0: Kanal 0"), 1368}), 1);
    QVERIFY(!entries.contains(CodedEntry{QStringLiteral("i012-1: Kanal 1"), 1369}));
    // The sum is the unused entry, the 32 flags, the virtual output and Kanal 0. The named Motor
    // output and Kanal 1 add nothing, and address 12, stored twice above, counts once.
    QCOMPARE(entries.size(), 1 + 32 + 1 + 1);
}

// The project is empty here, so the flags follow directly after the unused entry: 328 = 41 * 8 is
// index 1. A number without an entry gives -1, but text that is no number selects entry 0.
void TestThermostats::storedInputSelects_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("9999") << "9999" << 0;
    QTest::newRow("flag 0") << "328" << 1;
    QTest::newRow("no entry") << "5" << -1;
    QTest::newRow("not a number") << "abc" << 0;
}

void TestThermostats::storedInputSelects()
{
    QFETCH(QString, stored);
    QFETCH(int, index);
    QCOMPARE(inputEntryIndex(thermostatInputEntries(*m_d), stored), index);
}

void TestThermostats::typedInputCheck_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    const QStringList list = {QStringLiteral("Nicht verwendet ------"), QStringLiteral("o41-0: Flag"),
                              QStringLiteral("o41-0: Flag")};
    QTest::newRow("exact") << list << "Nicht verwendet ------" << 0;
    QTest::newRow("first equal wins") << list << "o41-0: Flag" << 1;
    QTest::newRow("other case") << list << "o41-0: FLAG" << -1;
    QTest::newRow("trailing blank") << list << "o41-0: Flag " << -1;
    QTest::newRow("empty text") << list << "" << -1;
    QTest::newRow("empty list") << QStringList{} << "" << -1;
}

void TestThermostats::typedInputCheck()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, typed);
    QFETCH(int, index);
    QCOMPARE(validateInputText(entries, typed), index);
}

// Columns follow the same numbering: decentral 12 * 2 + 1 = 25 reads "i012-1" and switch 5 * 8 + 3
// = 43 reads "o05-3". Flags in both tables are counted together, so the second link turns the
// caption into "Mehrere ...".
void TestThermostats::linkCaptions()
{
    QCOMPARE(thermostatLinkText(*m_d, 10), QStringLiteral("---"));
    m_d->array_matrix_Thermo_TASwitch.at(10, 12 * 2 + 1) = 1;
    QCOMPARE(thermostatLinkText(*m_d, 10), QStringLiteral("i012-1"));
    m_d->array_matrix_Thermo_Switch.at(10, 5 * 8 + 3) = 1;
    QCOMPARE(thermostatLinkText(*m_d, 10), QStringLiteral("Mehrere ..."));
    m_d->array_matrix_Thermo_Switch.at(11, 5 * 8 + 3) = 1;
    QCOMPARE(thermostatLinkText(*m_d, 11), QStringLiteral("o05-3"));
}

// Values are tenths and the complement is 1 minus the value: 215 is 21.5 and gives -20.5. In
// binary floating point 1 - 0.7 is slightly above 0.3, and none of that residue may reach the
// text.
void TestThermostats::spinnerTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("complement");
    QTest::newRow("7") << 7 << "0.7" << "0.3";
    QTest::newRow("10") << 10 << "1" << "0";
    QTest::newRow("215") << 215 << "21.5" << "-20.5";
    QTest::newRow("6") << 6 << "0.6" << "0.4";
}

void TestThermostats::spinnerTexts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, complement);
    QCOMPARE(spinnerText(value), text);
    QCOMPARE(complementText(value), complement);
}

QTEST_GUILESS_MAIN(TestThermostats)
#include "tst_thermostats.moc"
