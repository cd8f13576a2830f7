// The motor channel record and its rules without the frame: reading and
// writing its parts, the contacts a lock may follow, the closing checks,
// the limits of the time entry and the captions of the global timings.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "outputs/motorparams.h"

#include <QTest>

using namespace qov;
using namespace qov::outputs;

// Makes an optional contact code storable in a QVariant, so that lockFields_data can hand over "no
// code" as its own value instead of a reserved number. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(std::optional<int>)

class TestMotorParams : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus "_data": the data slot runs first
    // and the test slot then runs once per row. Renaming only one of the two breaks the pair.
    void lockFields_data();
    void lockFields();
    void positions_data();
    void positions();
    void storedNumbers_data();
    void storedNumbers();
    void driveTypes_data();
    void driveTypes();
    // This slot and contactEntries have no data slot and run once, on project data they build
    // themselves.
    void recordsOfBothFamilies();
    void contactEntries();
    void closingChecks_data();
    void closingChecks();
    void timeEntryLimits_data();
    void timeEntryLimits();
    void timeEntryReading_data();
    void timeEntryReading();
    void blindTimingCaptions_data();
    void blindTimingCaptions();
};

// The first character of a lock field is the tick and the rest is the contact code: "11344" splits
// into 1 and 1344.
void TestMotorParams::lockFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<std::optional<int>>("code");
    QTest::addColumn<QString>("stored");
    // Code 0 is ambiguous and the tick decides: unticked "00" means no contact, while "10" below
    // is a real binding to code 0, the output o00-0.
    QTest::newRow("default unbound") << "00" << false << std::optional<int>() << "00";
    QTest::newRow("ticked push-button output") << "11344" << true << std::optional<int>(1344) << "11344";
    // Removing the tick does not drop the contact. 1025 survives reading and writing, including
    // the padding zero in "01025" that stands for the missing tick.
    QTest::newRow("unticked dimmer kept") << "01025" << false << std::optional<int>(1025) << "01025";
    QTest::newRow("ticked on o00-0") << "10" << true << std::optional<int>(0) << "10";
    // The two parts are judged separately. A flag that is no number counts as unticked but leaves
    // code 5 intact, so the text is normalised to "05".
    QTest::newRow("flag no number") << "x5" << false << std::optional<int>(5) << "05";
    // The opposite case: the tick stays and only the unreadable code is lost. The writer then puts
    // 0 in its place. A negative code is treated in the same way.
    QTest::newRow("code no number") << "1ab" << true << std::optional<int>() << "10";
    QTest::newRow("negative code") << "1-4" << true << std::optional<int>() << "10";
    QTest::newRow("empty") << "" << false << std::optional<int>() << "00";
}

void TestMotorParams::lockFields()
{
    QFETCH(QString, text);
    QFETCH(bool, ticked);
    QFETCH(std::optional<int>, code);
    QFETCH(QString, stored);
    const LockBinding binding = readLockField(text);
    QCOMPARE(binding.ticked, ticked);
    QCOMPARE(binding.code, code);
    // Writing is checked against its own column and not against the input, because damaged texts
    // come back in normalised form.
    QCOMPARE(lockFieldText(binding), stored);
}

// Stored positions are tenths of a percent, with 0 at the top and 1000 at the lower end. Reading
// rounds halves to the even neighbour: 375 is 37.5 and gives 38, 365 is 36.5 and gives 36.
void TestMotorParams::positions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("percent");
    QTest::newRow("half goes up to even") << "375" << 38;
    QTest::newRow("half stays even") << "365" << 36;
    QTest::newRow("multiple of ten") << "370" << 37;
    QTest::newRow("lower end") << "1000" << 100;
    QTest::newRow("top") << "0" << 0;
    // Numbers outside 0 to 1000 are clamped to the nearer end, so 2500 gives 100 and -30 gives 0.
    // Text that is no number gives 0.
    QTest::newRow("above the range") << "2500" << 100;
    QTest::newRow("below the range") << "-30" << 0;
    QTest::newRow("no number") << "abc" << 0;
}

void TestMotorParams::positions()
{
    QFETCH(QString, text);
    QFETCH(int, percent);
    QCOMPARE(positionToPercent(text), percent);
    // The way back yields whole percents only. A stored 375 reads as 38 and is written as "380",
    // so a read followed by a write can change the stored value.
    QCOMPARE(percentToPosition(percent), QString::number(percent * 10));
}

// One text goes through two readers with different ranges. A jog count may be as large as 16, a
// position in a list of four ends at 3, and whatever a reader does not accept becomes 0 and is not
// clamped.
void TestMotorParams::storedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("optionOfFour");
    QTest::newRow("zero") << "0" << 0 << 0;
    QTest::newRow("three") << "3" << 3 << 3;
    // This row separates the two readers: 16 is still a jog count, but lies outside a list of four
    // and falls back to its first entry.
    QTest::newRow("largest count") << "16" << 16 << 0;
    QTest::newRow("count too large") << "17" << 0 << 0;
    QTest::newRow("sign") << "-1" << 0 << 0;
    QTest::newRow("no number") << "zwei" << 0 << 0;
    QTest::newRow("blank") << "" << 0 << 0;
}

void TestMotorParams::storedNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, optionOfFour);
    QCOMPARE(storedJogCount(text), count);
    // The second argument is the length of the list, so 3 is the last position it can return here.
    QCOMPARE(storedListPosition(text, 4), optionOfFour);
}

// Only the two leading digits choose the entry. "06Tor" finds position 6 whatever name follows,
// and a code outside 00 to 11 or a text without a code falls back to position 0.
void TestMotorParams::driveTypes_data()
{
    QTest::addColumn<QString>("typ");
    QTest::addColumn<int>("position");
    QTest::newRow("first") << "00Lamellenstore 90°/0°" << 0;
    QTest::newRow("shutter") << "02Rolladen" << 2;
    QTest::newRow("last") << "11Poolabdeckung" << 11;
    QTest::newRow("code only counts") << "06Tor" << 6;
    QTest::newRow("unknown code") << "12Dach" << 0;
    QTest::newRow("no code") << "Rolladen" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestMotorParams::driveTypes()
{
    QFETCH(QString, typ);
    QFETCH(int, position);
    ProjectData d;
    ResetProjectData(d);
    // The entries come from the drive type names in the project data, so the reset has to run
    // first to fill them.
    const QList<CodedEntry> entries = driveTypeEntries(d);
    QCOMPARE(entries.size(), 12);
    // An entry holds the name without its digits and the code as a number: "02Rolladen" becomes
    // "Rolladen" and 2.
    QCOMPARE(entries.at(2), (CodedEntry{QStringLiteral("Rolladen"), 2}));
    QCOMPARE(driveTypePosition(entries, typ), position);
    // driveTypeText puts the two digits back in front, so the text of the chosen entry must equal
    // the name in the project data character for character.
    QCOMPARE(driveTypeText(entries.at(position)), d.array_BlindDriveTypeNames[position]);
}

void TestMotorParams::recordsOfBothFamilies()
{
    ProjectData d;
    ResetProjectData(d);
    // Reads an untouched channel of the other family. It supplies the defaults for the checks here
    // and is the reference for the last comparison.
    MotorRecord record = readMotorRecord(d, MotorFamily::Reg, 42);
    QCOMPARE(record[MotTyp], QStringLiteral("00Lamellenstore 90°/0°"));
    QCOMPARE(record[MotSoftEndAb], QStringLiteral("1000"));
    for (int f = 0; f < MotorFieldCount; ++f)
        record[size_t(f)] = QStringLiteral("f%1").arg(f);
    // The fields now hold "f0", "f1" and so on, a different text in each, so a field that lands in
    // the wrong array shows up in the checks below.
    writeMotorRecord(d, MotorFamily::Dez, 7, record);
    // These three checks tie field numbers 0, 17 and 22 to named arrays. The round trip further
    // down could not notice two fields swapped alike in reading and writing.
    QCOMPARE(d.array_MotDez_Typ[7], QStringLiteral("f0"));
    QCOMPARE(d.array_MotDez_virtWettersperre[7], QStringLiteral("f17"));
    QCOMPARE(d.array_MotDez_Reserve4[7], QStringLiteral("f22"));
    // The same channel number in the Reg family must keep its default, which shows that the
    // families do not share storage.
    QCOMPARE(d.array_Mot_Typ[7], QStringLiteral("00Lamellenstore 90°/0°"));
    QCOMPARE(readMotorRecord(d, MotorFamily::Dez, 7), record);
    SetMotorDefaults(d, MotorFamily::Dez, 7, 7);
    // Channel 7 has to match a Reg channel that was never written, so both families have the same
    // defaults and no "f" text may remain.
    QCOMPARE(readMotorRecord(d, MotorFamily::Dez, 7), readMotorRecord(d, MotorFamily::Reg, 42));
}

void TestMotorParams::contactEntries()
{
    ProjectData d;
    ResetProjectData(d);
    // Only contacts with a name are expected in the list. This one has the number 3 and becomes
    // "o00-3: Licht".
    d.array_SwitchOutputName[3] = QStringLiteral("Licht");
    // Address 12: S/S actuator in two slots; address 20: S/M; address 30:
    // M/M; address 40 generation 2 only.
    for (int slot : {5, 900}) {
        // Both slots carry address 12, yet the address may appear only once in the list.
        d.array_KeyGeneration[slot] = 3;
        d.array_TasterAdresse[slot] = QStringLiteral("12");
    }
    d.array_KeyGeneration[6] = 3;
    d.array_TasterAdresse[6] = QStringLiteral("20");
    d.array_KeyGeneration[7] = 3;
    d.array_TasterAdresse[7] = QStringLiteral("30");
    // Address 40 gets output names like the others, so its generation is what keeps it out of the
    // list.
    d.array_KeyGeneration[8] = 2;
    d.array_TasterAdresse[8] = QStringLiteral("40");
    d.array_KeyGeneration[9] = 3;
    // An address that is no number must be passed over without adding an entry.
    d.array_TasterAdresse[9] = QStringLiteral("abc");
    // With S/M only contact 0 of address 20 is offered, although contact 1 is named as well. With
    // M/M address 30 offers none.
    d.array_DezModuleTechnology[20] = QStringLiteral("42Schaltaktor DEZ S/M");
    d.array_DezModuleTechnology[30] = QStringLiteral("41Schaltaktor DEZ M/M");
    for (int a : {12, 20, 30, 40})
        for (int c = 0; c < 2; ++c)
            d.array_DezOutputName[a * 2 + c] = QStringLiteral("T%1-%2").arg(a).arg(c);
    // Clearing the name removes contact 1 of address 12, which would otherwise be listed beside
    // contact 0.
    d.array_DezOutputName[12 * 2 + 1].clear();
    d.array_DimmerOutputName[2 * 4 + 1] = QStringLiteral("Spot");

    QStringList texts;
    QList<int> codes;
    for (const CodedEntry &e : motorLockContactEntries(d)) {
        texts << e.text;
        codes << e.code;
    }
    const int flags = 32;  // the weather flags the reset names
    // One output, 32 flags, two push-button contacts and one dimmer channel make 36 entries. The
    // slices below rely on this order.
    QCOMPARE(texts.size(), 1 + flags + 2 + 1);
    QCOMPARE(texts.first(), QStringLiteral("o00-3: Licht"));
    QCOMPARE(texts.mid(1 + flags), (QStringList{QStringLiteral("i012-0: T12-0"), QStringLiteral("i020-0: T20-0"),
                                                QStringLiteral("d02-1: Spot")}));
    // Push-button codes are 1344 + address * 2 + contact, so address 12 contact 0 is 1368 and
    // address 20 contact 0 is 1384. Dimmer codes are 1024 + module * 4 + channel, so d02-1 is
    // 1033.
    QCOMPARE(codes.mid(1 + flags), (QList<int>{1344 + 24, 1344 + 40, 1024 + 9}));
}

void TestMotorParams::closingChecks_data()
{
    QTest::addColumn<QList<int>>("ticked");   // locks ticked
    // The five places follow the lock numbers: soft end, travel limit, cleaning, lock-out,
    // weather. "None" has to be -1 because 0 is a valid contact code.
    QTest::addColumn<QList<int>>("codes");    // contact per lock, -1 none
    QTest::addColumn<int>("cleaning");
    QTest::addColumn<int>("weather");
    QTest::addColumn<QList<int>>("warned");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("contactsChecked");
    const QString correct = QStringLiteral("Bitte Eingabe korrigieren.");
    const QString behaviour = QStringLiteral("Das Verhalten der Sperre muss angegeben werden!");
    const QList<int> none = {-1, -1, -1, -1, -1};
    QTest::newRow("nothing ticked") << QList<int>{} << none << 0 << 0 << QList<int>{} << QString() << true;
    // Both ticked locks lack a contact, but only the first one found is warned. The check stops
    // there, so contactsChecked stays false.
    QTest::newRow("hidden soft end first") << QList<int>{LockSoftEnd, LockCleaning} << none << 1 << 0
                                           << QList<int>{ListSoftEnd} << correct << false;
    // The order of the search is not that of the lock numbers: weather is reported ahead of
    // lock-out.
    QTest::newRow("weather before lock-out") << QList<int>{LockLockout, LockWeather} << none << 0 << 1
                                             << QList<int>{ListWeather} << correct << false;
    QTest::newRow("cleaning without contact")
        << QList<int>{LockCleaning} << none << 1 << 0 << QList<int>{ListCleaning} << correct << false;
    // Two locks on one contact mark both lists. contactsChecked is true here because the
    // missing-contact stage was passed before this refusal.
    QTest::newRow("cleaning and weather alike")
        << QList<int>{LockCleaning, LockWeather} << QList<int>{-1, -1, 17, -1, 17} << 1 << 1
        << QList<int>{ListCleaning, ListWeather}
        << QStringLiteral("Gleicher Ausgang für Reinigungssperre und Wettersperre ist nicht zulässig!") << true;
    QTest::newRow("cleaning and lock-out alike")
        << QList<int>{LockCleaning, LockLockout} << QList<int>{-1, -1, 1344, 1344, -1} << 1 << 0
        << QList<int>{ListCleaning, ListLockout}
        << QStringLiteral("Gleicher Ausgang für Reinigungssperre und Aussperrschutz ist nicht zulässig!") << true;
    // The shared contact is code 0, so it must be compared like any other code and not be taken
    // for "none".
    QTest::newRow("weather and lock-out alike")
        << QList<int>{LockWeather, LockLockout} << QList<int>{-1, -1, -1, 0, 0} << 0 << 2
        << QList<int>{ListWeather, ListLockout}
        << QStringLiteral("Gleicher Ausgang für Wettersperre und Aussperrschutz ist nicht zulässig!") << true;
    // Weather still holds contact 17 but is not ticked, so it takes no part in the comparison.
    QTest::newRow("unticked lock may share")
        << QList<int>{LockCleaning} << QList<int>{-1, -1, 17, -1, 17} << 1 << 0 << QList<int>{} << QString() << true;
    // The ban on shared contacts covers cleaning, weather and lock-out. Travel limit may use the
    // contact of the cleaning lock.
    QTest::newRow("travel limit shares with cleaning")
        << QList<int>{LockTravelLimit, LockCleaning} << QList<int>{-1, 17, 17, -1, -1} << 3 << 0 << QList<int>{}
        << QString() << true;
    // Option 0 means that no behaviour was chosen. It is refused only for a ticked lock: the first
    // row passes with both options at 0.
    QTest::newRow("cleaning behaviour missing")
        << QList<int>{LockCleaning} << QList<int>{-1, -1, 17, -1, -1} << 0 << 0 << QList<int>{ListCleaningOption}
        << behaviour << true;
    QTest::newRow("weather behaviour missing")
        << QList<int>{LockCleaning, LockWeather} << QList<int>{-1, -1, 17, -1, 18} << 2 << 0
        << QList<int>{ListWeatherOption} << behaviour << true;
}

void TestMotorParams::closingChecks()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, codes);
    QFETCH(int, cleaning);
    QFETCH(int, weather);
    QFETCH(QList<int>, warned);
    QFETCH(QString, message);
    QFETCH(bool, contactsChecked);
    MotorLockState state;
    for (int lock : ticked)
        state.ticked[size_t(lock)] = true;
    for (int lock = 0; lock < MotorLockCount; ++lock)
        if (codes[lock] >= 0)
            state.code[size_t(lock)] = codes[lock];
    state.cleaningOption = cleaning;
    state.weatherOption = weather;
    const MotorCloseVerdict verdict = checkMotorClose(state);
    QCOMPARE(verdict.passed, message.isEmpty());
    QCOMPARE(verdict.warned, warned);
    QCOMPARE(verdict.message, message);
    QCOMPARE(verdict.contactsChecked, contactsChecked);
    // Only the request to correct the entry is flagged as an information box. The messages on
    // shared contacts and missing behaviour are not.
    QCOMPARE(verdict.informationBox, message == QStringLiteral("Bitte Eingabe korrigieren."));
}

// The box number selects the pair of limits, and the limits themselves are still accepted: box 0
// takes 1000 and 600000 ms but refuses 990 and 600010, one step of 10 ms further.
void TestMotorParams::timeEntryLimits_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("run time 10 minutes") << 0 << 600000 << QString();
    QTest::newRow("run time 1 second") << 0 << 1000 << QString();
    QTest::newRow("run time 10 minutes 10 ms") << 0 << 600010 << "Wert zu hoch, maximal 10 Minuten!";
    // The largest time that can be entered, 59 min 59.990 s, is 3599990 ms and far above the limit
    // of this box.
    QTest::newRow("run time largest entry") << 0 << 59 * 60000 + 59990 << "Wert zu hoch, maximal 10 Minuten!";
    QTest::newRow("run time 990 ms") << 0 << 990 << "Wert zu klein, minimal 1 Sekunde!";
    QTest::newRow("slats 60 s") << 1 << 60000 << QString();
    QTest::newRow("slats 60.01 s") << 1 << 60010 << "Wert zu hoch, maximal 60 Sekunden!";
    QTest::newRow("slats 90 ms") << 1 << 90 << "Wert zu klein, minimal 100 Millisekunden!";
    QTest::newRow("jog up 1010") << 3 << 1010 << "Wert zu hoch, maximal 1 Sekunde!";
    QTest::newRow("jog down 20") << 4 << 20 << "Wert zu klein, minimal 30 Millisekunden!";
    QTest::newRow("jog pause 2 s") << 5 << 2000 << QString();
    QTest::newRow("jog pause 2.01 s") << 5 << 2010 << "Wert zu hoch, maximal 2 Sekunden!";
    QTest::newRow("reversal 150") << 6 << 150 << "Wert zu klein, minimal 200 Millisekunden!";
    QTest::newRow("reversal 4.01 s") << 6 << 4010 << "Wert zu hoch, maximal 4 Sekunden!";
    // Reaction time has no positive minimum, so 0 passes here, whereas the run time, slat, jog
    // down and reversal boxes refuse small values.
    QTest::newRow("reaction 0") << 7 << 0 << QString();
    QTest::newRow("reaction down 4.01 s") << 8 << 4010 << "Wert zu hoch, maximal 4 Sekunden!";
    QTest::newRow("cloth 4 s") << 9 << 4000 << QString();
}

void TestMotorParams::timeEntryLimits()
{
    QFETCH(int, box);
    QFETCH(int, ms);
    QFETCH(QString, refusal);
    // An accepted time yields no refusal at all, which value_or turns into the empty text of the
    // table.
    QCOMPARE(timeEntryRefusal(box, ms).value_or(QString()), refusal);
}

void TestMotorParams::timeEntryReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("millis");
    QTest::newRow("two minutes") << "02m00s.000" << 2 << 0 << 0;
    QTest::newRow("mixed") << "02m05s.030" << 2 << 5 << 30;
    // Parts may be shorter than their usual width. The digits after the dot are a plain count of
    // milliseconds and not a fraction, so ".5" is 5 ms and not 500.
    QTest::newRow("short parts") << "1m2s.5" << 1 << 2 << 5;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
    QTest::newRow("no m") << "02x00s.000" << 0 << 0 << 0;
    // One fault discards the whole entry: the two minutes are readable here, but without the dot
    // the result is zero throughout.
    QTest::newRow("no dot") << "02m00s000" << 0 << 0 << 0;
    QTest::newRow("letters") << "aam00s.000" << 0 << 0 << 0;
    // Parts beyond their largest value, 59 minutes or 990 milliseconds, also reset the entry to
    // zero and are not clamped.
    QTest::newRow("minutes above arrows") << "60m00s.000" << 0 << 0 << 0;
    QTest::newRow("millis above arrows") << "00m00s.995" << 0 << 0 << 0;
}

void TestMotorParams::timeEntryReading()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(int, millis);
    const TimeParts parts = readTimeEntry(text);
    QCOMPARE(parts, (TimeParts{minutes, seconds, millis}));
    // For the mixed row this is 2 * 60000 + 5 * 1000 + 30 = 125030 ms.
    QCOMPARE(timeEntryMs(parts), minutes * 60000 + seconds * 1000 + millis);
    // Only the mixed row is written back, because it shows the zero padding in all three parts.
    if (minutes == 2 && seconds == 5)
        QCOMPARE(timeEntryText(parts), QStringLiteral("02m05s.030"));
}

// Slider 0 counts seconds, and from 60 on the caption splits them: 119 becomes 1 minute and 59
// seconds. The two blanks after a number belong to the expected text.
void TestMotorParams::blindTimingCaptions_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one second") << 0 << 1 << "1  Sekunden";
    QTest::newRow("59 seconds") << 0 << 59 << "59  Sekunden";
    QTest::newRow("one minute") << 0 << 60 << "1  Minuten, 0  Sekunden";
    QTest::newRow("119") << 0 << 119 << "1  Minuten, 59  Sekunden";
    QTest::newRow("120") << 0 << 120 << "2  Minuten, 0  Sekunden";
    QTest::newRow("600") << 0 << 600 << "10  Minuten, 0  Sekunden";
    // Millisecond captions are rounded to tens with halves going to the even ten: 115 and 125 both
    // give 120, and 305 gives 300.
    QTest::newRow("tip 115") << 1 << 115 << "120  Millisekunden";
    QTest::newRow("tip 125") << 2 << 125 << "120  Millisekunden";
    QTest::newRow("tip 110") << 2 << 110 << "110  Millisekunden";
    QTest::newRow("pause 305") << 3 << 305 << "300  Millisekunden";
    // Slider 4 holds a count, and its 0 has a wording of its own instead of a number.
    QTest::newRow("no jog") << 4 << 0 << "Kein Wippen";
    QTest::newRow("six jogs") << 4 << 6 << "6  Wippungen";
}

void TestMotorParams::blindTimingCaptions()
{
    QFETCH(int, slider);
    QFETCH(int, value);
    QFETCH(QString, caption);
    QCOMPARE(blindTimingCaption(slider, value), caption);
}

// No application object is created, which is enough for tests that only call functions on values
// and project data.
QTEST_APPLESS_MAIN(TestMotorParams)
#include "tst_motorparams.moc"
