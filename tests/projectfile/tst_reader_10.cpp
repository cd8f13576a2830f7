// The reader of version-10 files on files built from that version's
// layout: the question and the two reading modes, the blocks from the
// notes to reserve line 15 with their conversions and the line counts that
// depend on the area texts and row flags, the area tree at the end, and
// damaged files.

#include "reader10fixture.h"

using namespace qov;
using namespace qov::test::reader10;
using test::OldFile10;

// Writes complete version-10 files, opens them through the fixture and checks what arrives in the
// project data. A test picks the combinations and flagged rows in the options, may overwrite
// single lines of a block, queues the answers to the expected boxes and then opens the file. The
// options come first because they decide how many lines the file has and where each block starts;
// lineOf turns a block and an index into the file line that messages name. In skip mode most bad
// values are passed over and reported in MessageText, while strict mode gives the file up as
// damaged. After damage or a cancelled question the project must be untitled again.
class TestReader10 : public Reader10Fixture {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase runs once before the tests, init and cleanup
    // around each test function and each of its data rows, so a row starts without what the row
    // before it loaded.
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // ---- the question and the reading modes

    void questionDecidesTheMode_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("optionO");
        QTest::addColumn<bool>("asked");
        // 10532 is the last version that brings up the question and 10533 the first that does not.
        // The rows with the option give the same answer on each side of that limit.
        QTest::newRow("10532 asks") << 10532 << false << true;
        QTest::newRow("10000 asks") << 10000 << false << true;
        QTest::newRow("10532 with o") << 10532 << true << true;
        QTest::newRow("10000 with o") << 10000 << true << true;
        QTest::newRow("10599 with o") << 10599 << true << false;
        QTest::newRow("10533 never asks") << 10533 << false << false;
        QTest::newRow("10599 never asks") << 10599 << false << false;
    }
    void questionDecidesTheMode()
    {
        QFETCH(int, version);
        QFETCH(bool, optionO);
        QFETCH(bool, asked);
        // A catch-up switch that is no number: passed over after the
        // question, damage without it.
        OldFile10 file(usedCombinations({0}, version));
        file.lines(Block::General)[1] = QStringLiteral("x");
        // The question comes before the other boxes, so its answer has to be queued first. Without
        // the question the Ok below meets the damage box instead.
        if (asked)
            m_prompts->queueAnswer(MsgAnswer::No);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        const OpenOutcome outcome = open(file, file.bytes(), optionO);
        // The first box shown tells the two ways apart. The check for an empty list turns a run
        // without boxes into a failed comparison instead of a call to first() on an empty list.
        QCOMPARE(m_prompts->shown().isEmpty() ? QString() : m_prompts->shown().first().title,
                 asked ? QStringLiteral("Datei sichern mit Erweiterung .qovxxx?") : QStringLiteral("open_10_00: Fehler 13"));
        if (asked) {
            QCOMPARE(outcome, OpenOutcome::Loaded);
            // The line holding x is passed over and the switch stands at 1; the next value is read
            // as usual.
            QCOMPARE(pd().LegacyCatchUpSwitch, std::int16_t(1));
            QCOMPARE(pd().LegacyCatchUpDimmer, std::int16_t(1));
            QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1").arg(file.lineOf(Block::General, 1))),
                     qPrintable(MessageText::text()));
            // The loaded project takes the program's own version text, not that of the old file.
            // It counts as unmodified and enters the recent files under the .qov name.
            QCOMPARE(pd().FileVersionText, GetFactory().AppVersion().toString());
            QCOMPARE(pd().ProjectModified, std::int16_t(0));
            QCOMPARE(recentFiles().value(0), base() + QStringLiteral(".qov"));
        } else {
            // Without the question the same x ends the reading, and the box names the block and
            // the file line.
            QCOMPARE(outcome, OpenOutcome::Damaged);
            QVERIFY2(lastBoxText().contains(
                         QStringLiteral("Allgemeine Werte, Zeile %1").arg(file.lineOf(Block::General, 1))),
                     qPrintable(lastBoxText()));
            verifyUntitled();
        }
    }

    void cancelReadsNothing()
    {
        OldFile10 file(usedCombinations({0}));
        m_prompts->queueAnswer(MsgAnswer::Cancel);
        QCOMPARE(open(file, file.bytes()), OpenOutcome::Cancelled);
        verifyUntitled();
        // "X" is also what the field holds when a file leaves all its reserve lines out, so
        // nothing from the file has come in.
        QCOMPARE(pd().LegacyReserveLines[0], QStringLiteral("X"));
    }

    void fileEndingEarlyIsDamage_data() { addReadingModes(); }
    void fileEndingEarlyIsDamage()
    {
        // addReadingModes supplies this column. In a strict row neverAsked turns the built file
        // into one that is read without the question, so both rows test the same content.
        QFETCH(bool, strict);
        const OldFile10 built(usedCombinations({0}));
        const OldFile10 file = strict ? neverAsked(built) : built;
        // The weather block has 29 lines per entry, so index 100 = 3 * 29 + 13 lies in the fourth
        // entry, and the first three are complete in the file.
        const QByteArray cut = file.bytesBeforeLine(file.lineOf(Block::Weather, 100));
        // The flag says whether the question comes up ahead of the damage box and needs an answer
        // of its own.
        queueDamageAnswers(!strict);
        QCOMPARE(open(file, cut), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().contains(QStringLiteral("Wetterfunktionen")), qPrintable(lastBoxText()));
        verifyUntitled();
        // Entry 0 stood complete in the cut file and is empty all the same: a reading that breaks
        // off leaves no part of its data behind.
        QVERIFY(pd().array_WeatherText[0].isEmpty());
    }

    void unreadableDeviceTypeIsDamage_data() { addReadingModes(); }
    void unreadableDeviceTypeIsDamage()
    {
        QFETCH(bool, strict);
        OldFile10 built(usedCombinations({0}));
        // A combination starts with 3 lines, and each of its 16 devices has 3 more, so index 3 + 3
        // * 2 = 9 is the first line of the third device. A type that is no number counts as damage
        // in skip mode too, unlike the other values passed over there.
        built.lines(Block::Combinations)[3 + 3 * 2] = QStringLiteral("Taster");
        const OldFile10 file = strict ? neverAsked(built) : built;
        queueDamageAnswers(!strict);
        QCOMPARE(open(file, file.bytes()), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().contains(
                     QStringLiteral("Kombinationen, Zeile %1").arg(file.lineOf(Block::Combinations, 9))),
                 qPrintable(lastBoxText()));
        verifyUntitled();
    }

    // ---- the blocks in file order

    void completeFileLandsInPlace()
    {
        // Two combinations, two keys, one clock and one timer event are enough to show that rows
        // are placed by their number and not by their order in the file: key 1000 is the second
        // flagged key and must land in row 1000.
        OldFile10::Options o = usedCombinations({0, 3});
        o.keys = {5, 1000};
        o.clocks = {2};
        o.timerEvents = {7};
        OldFile10 file(o);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().ProjectNotes, QStringLiteral("Notiz"));
        QCOMPARE(pd().ProjectId, QStringLiteral("P-10"));
        // The second argument is the line within the entry, counted from 1. The numeric lines
        // carry entry * 29 + line, so the last one of entry 31 holds 31 * 29 + 29 = 928.
        QCOMPARE(pd().array_WeatherText[31], OldFile10::weatherText(31, 2));
        QCOMPARE(pd().array_WeatherRepeatNotFulfilled[31], OldFile10::weatherText(31, 16));
        QCOMPARE(pd().array_WeatherUpperWind[4], QStringLiteral("5"));
        QCOMPARE(pd().array_WeatherLink[0], std::int16_t(17));
        QCOMPARE(pd().array_WeatherStartMode[31], std::int16_t(31 * 29 + 29));
        QCOMPARE(pd().array_Kombination[3], QStringLiteral("Zimmer3"));
        // Tables per combination are flat: 128 cells per combination for keys and 16 for devices.
        // Combination 3 therefore starts at 384 and 48, though it is only the second one in the
        // file.
        QCOMPARE(pd().array_TasterText[3 * 128 + 127], QStringLiteral("T3.127"));
        QCOMPARE(pd().array_LedFeedback[3 * 128 + 100], std::int16_t(100));
        QCOMPARE(pd().array_TasterTyp[3 * 16 + 1], std::int16_t(80));
        QCOMPARE(pd().array_LegacyText1024[1023], QStringLiteral("L1024.1023"));
        QCOMPARE(pd().array_ClockEntryRandomLater[255], QStringLiteral("U255.4"));
        QCOMPARE(pd().array_SequencerCatchUpTimer[3], std::int16_t(0));
        QCOMPARE(pd().array_SequencerRowState(11, 3), std::int16_t(2));
        QCOMPARE(pd().array_LegacyByte1024[1000], std::uint8_t(1));
        QCOMPARE(pd().array_LegacyTimerWord[7], std::int16_t(1));
        QCOMPARE(pd().array_DimmerOutputName[127], QStringLiteral("Dim127"));
        QCOMPARE(pd().array_ClockEntryTime[255], QStringLiteral("Z255"));
        // Matrix rows only for the flagged sources, each in its own order.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(1000, 511, 0), OldFile10::matrixValue(1000, 511).toShort());
        // A dimmer has four values side by side, so output 127, value 3 is item 127 * 4 + 3 = 511.
        // In the timer row below, output 1, value 2 is item 6 in the same way.
        QCOMPARE(pd().array_matrix_Tasten_Dimmer.at(5, 127, 3), OldFile10::matrixValue(5, 511).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Timer.at(1000, 63), OldFile10::matrixValue(1000, 63).toShort());
        // Key 6 is not flagged: its row has no lines in the file and stays 0.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(6, 0, 0), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Schaltuhren_Timer.at(2, 1), OldFile10::matrixValue(2, 1).toShort());
        QCOMPARE(pd().array_TimerTimes[255], QStringLiteral("TZ255"));
        QCOMPARE(pd().array_matrix_Timer_Switch.at(7, 7, 0), OldFile10::matrixValue(7, 7).toShort());
        // The file holds one value per timer and switch output; the cell with last index 1 gets
        // nothing from it.
        QCOMPARE(pd().array_matrix_Timer_Switch.at(7, 7, 1), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Timer_Dimmer.at(7, 1, 2), OldFile10::matrixValue(7, 6).toShort());
        // The restart values to the element line.
        QCOMPARE(pd().array_SwitchOutputRestart[511], std::int16_t(511 % 3));
        // The file has 512 restart values, so index 512 is the first cell that the block must
        // leave alone.
        QCOMPARE(pd().array_SwitchOutputRestart[512], std::int16_t(0));
        QCOMPARE(pd().array_InputLedFeedback[1023], std::int16_t(511));
        QCOMPARE(pd().array_LegacyTable8x3(7, 2), std::int16_t(24));
        QCOMPARE(pd().array_matrix_Schaltuhren_Switch.at(2, 511, 0), OldFile10::matrixValue(2, 511).toShort());
        QCOMPARE(pd().array_matrix_Schaltuhren_Dimmer.at(2, 127, 3), OldFile10::matrixValue(2, 511).toShort());
        QCOMPARE(pd().array_DimmerRestartLevel[99], std::int16_t(99));
        QCOMPARE(pd().array_LegacyWord256[255], std::int16_t(5));
        QCOMPARE(pd().LegacySequencerAtMidnight, std::int16_t(0));
        QCOMPARE(pd().BlindRunTime, 200);
        QCOMPARE(pd().BlindTipCount, std::int16_t(7));
        QCOMPARE(pd().array_RadioSenderExtra[3 * 16 + 15], QStringLiteral("X63"));
        QCOMPARE(pd().array_RadioParam2[3 * 16 + 15], std::int16_t(4));
        QCOMPARE(pd().array_RadioReceiverName[15], QStringLiteral("Empf15"));
        QCOMPARE(pd().WebAppSpare9, QStringLiteral("S9"));
        // Item 21 of element 1023 is the last of the single line that holds all elements; if it is
        // right, no item before it was lost or counted twice.
        QCOMPARE(pd().array_WebAppElement[1023].SpareText2, OldFile10::elementItem(1023, 21));
        QCOMPARE(pd().array_WebAppElement[600].FeedbackCode, QStringLiteral("88"));
        // All reserve lines absent.
        QCOMPARE(pd().LegacyReserveLines[99], QStringLiteral("X"));
        QCOMPARE(pd().array_ClockEntryEnabled[255], QStringLiteral("1"));
        QCOMPARE(pd().array_OldCamActive[3], QStringLiteral("0"));
        QCOMPARE(pd().array_CamIpAddress[7], QStringLiteral("192.168.000.000"));
        QCOMPARE(pd().array_LogicTruthTable[31], QStringLiteral("00000100"));
        QCOMPARE(pd().array_matrix_WebCam_Switch.at(0, 0, 0), std::int16_t(0));
        // Fields without data in this file are compared with reset(), the defaults, instead of
        // with numbers written out here.
        QCOMPARE(pd().array_SwitchModuleTechnology[0], reset().array_SwitchModuleTechnology[0]);
        QCOMPARE(pd().array_matrix_Template_Switch.at(0, 0, 0), std::int16_t(0));
        QCOMPARE(pd().array_Mot_Typ[0], reset().array_Mot_Typ[0]);
        QCOMPARE(pd().array_Mot_ReinigungOption[0], reset().array_Mot_ReinigungOption[0]);
        QCOMPARE(pd().array_matrix_Tasten_Template.at(5, 0), std::int16_t(0));
        // The blocks after the reserve lines, to the last audio line.
        QCOMPARE(pd().array_LedInvert[3 * 128 + 1], std::int16_t(1));
        QCOMPARE(pd().array_LedBrightOn[3 * 128 + 15], std::int16_t(15));
        QCOMPARE(pd().MsaFeedbackModule, 5);
        QCOMPARE(pd().array_matrix_Wetter_Timer.at(63, 63), OldFile10::matrixValue(63, 63).toShort());
        QCOMPARE(pd().array_ClockName[0], QStringLiteral("Uhr0"));
        QCOMPARE(pd().array_UpnpName[31], QStringLiteral("A31.0"));
        QCOMPARE(pd().array_ThermoAddress[0], reset().array_ThermoAddress[0]);
        QCOMPARE(pd().array_ReserveText[12], QStringLiteral("RT12"));
        QCOMPARE(pd().WeatherStationType, std::int16_t(2));
        // Action and volume alternate in the UPnP rows: output 31 has its action at item 62 and
        // its volume at item 63, and output 0 has its volume at item 1.
        QCOMPARE(pd().array_matrix_Tasten_Upnp.at(1000, 31), OldFile10::matrixValue(1000, 62).toShort());
        QCOMPARE(pd().array_volume_Schaltuhren_Upnp.at(2, 0), OldFile10::matrixValue(2, 1).toShort());
        QCOMPARE(pd().array_volume_Timer_Upnp.at(7, 31), OldFile10::matrixValue(7, 63).toShort());
    }

    // Shows the shortest layout, with just the lines that stand in a file whatever its options.
    // The braces around Options() matter: with parentheses the line would declare a function
    // instead of building a file.
    void minimalFileKeepsTheDefaults()
    {
        // No combination in use, no flagged row, every reserve line absent.
        OldFile10 file{OldFile10::Options()};
        // Pins the fixed part of the layout. Combinations and flagged rows add their lines to this
        // number, so a change here means that the builder's blocks have changed.
        QCOMPARE(file.lineCount(), 84726);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().array_TasterTyp[0], reset().array_TasterTyp[0]);
        QCOMPARE(pd().array_RadioReceiver[0], reset().array_RadioReceiver[0]);
        // Even the shortest file carries the full element line.
        QCOMPARE(pd().array_WebAppElement[1023].SpareText2, OldFile10::elementItem(1023, 21));
        QCOMPARE(pd().LegacyReserveLines[0], QStringLiteral("X"));
        QCOMPARE(pd().array_OldCamTitle[0], QString());
        QCOMPARE(pd().array_CamLifetime[0], QStringLiteral("120"));
        QCOMPARE(pd().array_LogicRepeat0[0], QStringLiteral("nicht wiederholen"));
        QCOMPARE(GetFactory().DataStore().Combinations().Count(), 0);
    }

    void notesKeepTheirLineBreaks()
    {
        OldFile10 file(usedCombinations({0}));
        // The notes take up one line, where a real CRLF would end it, so the file has the
        // characters 253 and 250 in place of the CR and the LF.
        file.lines(Block::Notes)[0] = QStringLiteral("ab") + QChar(253) + QChar(250) + QStringLiteral("cd");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().ProjectNotes, QStringLiteral("ab\r\ncd"));
    }

    void windThresholds_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        // Up to 10201 the threshold is in m/s and is converted to km/h: 10 * 3.6 = 36 and 5 * 3.6
        // = 18. From 10202 the number is taken as it stands. Text that is no number is kept, since
        // the field itself is a text.
        QTest::newRow("m/s before 10202") << 10201 << "10" << "36";
        QTest::newRow("km/h from 10202") << 10202 << "10" << "10";
        QTest::newRow("5 m/s") << 10201 << "5" << "18";
        QTest::newRow("no number kept") << 10201 << "abc" << "abc";
    }
    void windThresholds()
    {
        QFETCH(int, version);
        QFETCH(QString, line);
        QFETCH(QString, stored);
        OldFile10 file(usedCombinations({0}, version));
        file.lines(Block::Weather)[29 * 2 + 8] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_WeatherUpperWind[2], stored);
        QCOMPARE(pd().array_WeatherWindDirectionText[2], OldFile10::weatherText(2, 10));
    }

    void overLongTextsAreCutAndNoted_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("weather text line") << "weather";
        QTest::newRow("Web-App element item") << "element";
        QTest::newRow("output name") << "output name";
        QTest::newRow("output tag") << "output tag";
        QTest::newRow("Web-App camera name in a reserve line") << "camera";
        QTest::newRow("camera title of the old app in a reserve line") << "old camera";
    }

    // A text no field holds keeps its start; the rest of the file is read.
    void overLongTextsAreCutAndNoted()
    {
        QFETCH(QString, field);
        OldFile10 file(usedCombinations({0}));
        // 4 + 4 * 1024 * 1024 characters, far more than the 32767 that a text field keeps.
        const QString text = QStringLiteral("Lang") + QString(4 * 1024 * 1024, QLatin1Char('l'));
        struct Place {
            Block block;
            int line;
            QString content;
        };
        const std::map<QString, Place> places = {
            {QStringLiteral("weather"), {Block::Weather, 29 * 2 + 1, text}},
            {QStringLiteral("element"), {Block::Elements, 0, QString()}},
            {QStringLiteral("output name"), {Block::Names, 500, text + QStringLiteral("\r255\rrot\r")}},
            {QStringLiteral("output tag"), {Block::Names, 500, QStringLiteral("Küche\r255\r") + text + u'\r'}},
            {QStringLiteral("camera"),
             {Block::Reserve, 5,
              QStringLiteral("1@01#") + text + QStringLiteral("@02#1@03#10.0.0.2@04#80@05#u@06#p@07#60@08#")}},
            {QStringLiteral("old camera"),
             {Block::Reserve, 0, text + QStringLiteral("@01#Garten@02#ip@03#@04#@05#@06#@07#@08#1@09#@10#@11#@12#"
                                                       "@13#@14#")}},
        };
        const Place &place = places.at(field);
        // All elements share one line, so this row replaces a single item; overwriting the line
        // would lose the other items.
        if (field == QLatin1String("element"))
            file.setElementItem(0, 7, text);
        else
            file.lines(place.block)[place.line] = place.content;
        // Emptied first, so that the note checked below can only come from this opening.
        MessageText::setText(QString());
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        // The pointers are taken after the opening, so they lead to the fields of the project just
        // loaded.
        const std::map<QString, const QString *> read = {
            {QStringLiteral("weather"), &pd().array_WeatherText[2]},
            {QStringLiteral("element"), &pd().array_WebAppElement[0].ElementText},
            {QStringLiteral("output name"), &pd().array_SwitchOutputName[500]},
            {QStringLiteral("output tag"), &pd().array_SwitchOutputTag[500]},
            {QStringLiteral("camera"), &pd().array_CamName[1]},
            {QStringLiteral("old camera"), &pd().array_OldCamTitle[0]},
        };
        QCOMPARE(read.at(field)->size(), kLongestText);
        // QVERIFY does not print its operands, which keeps a text of this length out of a failure
        // message.
        QVERIFY(*read.at(field) == text.left(kLongestText));
        // What stands beside the text and after it is read.
        QCOMPARE(pd().array_WebAppElement[1023].SpareText2, OldFile10::elementItem(1023, 21));
        QCOMPARE(pd().array_WeatherText[3], OldFile10::weatherText(3, 2));
        if (field == QLatin1String("output name"))
            QCOMPARE(pd().array_SwitchOutputTag[500], QStringLiteral("rot"));
        if (field == QLatin1String("camera"))
            QCOMPARE(pd().array_CamIpAddress[1], QStringLiteral("10.0.0.2"));
        if (field == QLatin1String("old camera"))
            QCOMPARE(pd().array_OldCamSubtitle[0], QStringLiteral("Garten"));
        const int line = file.lineOf(place.block, place.line);
        QVERIFY2(MessageText::text().contains(
                     QStringLiteral("1 Text war länger als 32767 Zeichen und wurde gekürzt; er steht in Zeile %1").arg(line)),
                 qPrintable(MessageText::text()));
        // A reserve line is named twice, by its number in the reserve table and by its line in the
        // file.
        if (place.block == Block::Reserve)
            QVERIFY2(MessageText::text().contains(
                         QStringLiteral("(Reservezeile %1 (Dateizeile %2))").arg(place.line).arg(line)),
                     qPrintable(MessageText::text()));
        // The note names the place, not the text.
        QVERIFY(MessageText::text().size() < 1000);
    }

    // Old LED codes are moved to new ranges. Below 512 a code stays; 512 becomes 512 + 512 = 1024;
    // 640 means off and becomes 1856, as does an empty line; 1345 becomes 1345 + 510 = 1855, since
    // the old off code 640 and the gap it leaves are taken out of the count.
    void keyLedCodes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("code");
        QTest::newRow("first dimmer") << "512" << 1024;
        QTest::newRow("always off") << "640" << 1856;
        QTest::newRow("empty") << "" << 1856;
        QTest::newRow("switch output") << "12" << 12;
        QTest::newRow("last decentral") << "1345" << 1855;
    }
    void keyLedCodes()
    {
        QFETCH(QString, line);
        QFETCH(int, code);
        // Combination 255 alone: its lines follow the area texts directly.
        OldFile10 file(usedCombinations({255}));
        // 3 opening lines, 16 devices of 3 lines and two lines per key: the LED line of key 7 is
        // index 3 + 48 + 14 + 1 = 66.
        file.lines(Block::Combinations)[3 + 16 * 3 + 2 * 7 + 1] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_LedFeedback[255 * 128 + 7], std::int16_t(code));
        // Combination 255 starts at 255 * 16 = 4080 for devices and 255 * 128 = 32640 for keys.
        // The cells just below belong to combination 254, which is not in use and keeps its
        // defaults.
        QCOMPARE(pd().array_TasterTyp[4080], std::int16_t(1));
        QCOMPARE(pd().array_TasterTyp[4079], reset().array_TasterTyp[4079]);
        QCOMPARE(pd().array_TasterText[32640], QStringLiteral("T255.0"));
        QVERIFY(pd().array_TasterText[32639].isEmpty());
        QCOMPARE(pd().array_LedFeedback[32639], reset().array_LedFeedback[32639]);
    }

    void rowFlags()
    {
        OldFile10::Options o = usedCombinations({0});
        o.keys = {4};
        OldFile10 file(o);
        // Key 4's switch row all empty; key 9 flagged 2 and key 10 "abc":
        // neither has lines.
        for (int i = 0; i < 512; ++i)
            file.lines(Block::KeySwitch)[i] = QString();
        // Only a flag of 1 announces a row. The 2 is stored as it is and the abc becomes 0 with a
        // note, but neither makes the reader expect lines; if it did, the blocks after the flags
        // would be read from the wrong place.
        file.lines(Block::Flags)[9] = QStringLiteral("2");
        file.lines(Block::Flags)[10] = QStringLiteral("abc");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        // Steps of 97 sample six cells, from 0 to 485, instead of checking all 512.
        for (int out = 0; out < 512; out += 97)
            QCOMPARE(pd().array_matrix_Tasten_Switch.at(4, out, 0), std::int16_t(0));
        // The empty lines were consumed: the dimmer row starts right after.
        QCOMPARE(pd().array_matrix_Tasten_Dimmer.at(4, 0, 0), OldFile10::matrixValue(4, 0).toShort());
        QCOMPARE(pd().array_LegacyByte1024[9], std::uint8_t(2));
        QCOMPARE(pd().array_LegacyByte1024[10], std::uint8_t(0));
        // These two lie well behind the key rows and show that the reader is still in step with
        // the lines.
        QCOMPARE(pd().array_TimerText[0], QStringLiteral("TT0"));
        QCOMPARE(pd().array_WebAppElement[0].ElementText, OldFile10::elementItem(0, 7));
        QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1").arg(file.lineOf(Block::Flags, 10))),
                 qPrintable(MessageText::text()));
    }

    void nameLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("tag");
        // The dimmers are compared with this value too, so both kinds of output must have the same
        // default colour. Qt Test calls a data function before init(), so reset() must already
        // work at that point.
        const int none = reset().array_SwitchOutputColour[0];
        // Name, colour and tag are each closed by a CR. A missing part keeps its default, the tag
        // "-", and a colour that is no number does not stop the tag after it from being read.
        QTest::newRow("name colour tag") << QStringLiteral("Küche\r255\rrot\r") << "Küche" << 255 << "rot";
        QTest::newRow("name only") << "Flur" << "Flur" << none << "-";
        QTest::newRow("no third CR") << "A\r12\r" << "A" << 12 << "-";
        QTest::newRow("colour no number") << "B\rgelb\rT\r" << "B" << none << "T";
    }
    void nameLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(int, colour);
        QFETCH(QString, tag);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Names)[500] = line;
        // The names of the 512 switch outputs come first, so index 513 is dimmer 1; the same line
        // has to be split in the same way for both.
        file.lines(Block::Names)[512 + 1] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_SwitchOutputName[500], name);
        QCOMPARE(pd().array_SwitchOutputColour[500], colour);
        QCOMPARE(pd().array_SwitchOutputTag[500], tag);
        QCOMPARE(pd().array_DimmerOutputName[1], name);
        QCOMPARE(pd().array_DimmerOutputColour[1], colour);
        QCOMPARE(pd().array_DimmerOutputTag[1], tag);
        // The neighbour still has its own name, so a short line does not draw on the next one.
        QCOMPARE(pd().array_SwitchOutputName[501], QStringLiteral("S501"));
    }

    void restartStretchValueForms_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        // The general values of this block start after 18 + 128 + 256 = 402 lines; the old table
        // of 256 begins at 146.
        const int general = 18 + 128 + 256;
        QTest::newRow("old 256 empty is 0") << int(Block::RowsToGeneral) << 18 + 128 + 3 << "" << "LegacyWord256" << 3 << 0;
        // This switch is compared as text: " 1" with its blank and "-1" both give 0.
        QTest::newRow("switch only 1") << int(Block::RowsToGeneral) << general << " 1" << "SequencerMode" << 0 << 0;
        QTest::newRow("switch -1") << int(Block::RowsToGeneral) << general << "-1" << "SequencerMode" << 0 << 0;
        QTest::newRow("run time empty") << int(Block::RowsToGeneral) << general + 3 << "" << "BlindRunTime" << 0 << 120;
        // An empty line takes the default of 120, but a written 0 is a value and stays 0.
        QTest::newRow("run time 0") << int(Block::RowsToGeneral) << general + 3 << "0" << "BlindRunTime" << 0 << 0;
        QTest::newRow("tip count empty") << int(Block::RowsToGeneral) << general + 7 << "" << "BlindTipCount" << 0 << 6;
        // The input LEDs use the same conversion as the keys: 700 + 510 = 1210, with empty and
        // negative codes becoming 1856.
        QTest::newRow("LED 700") << int(Block::OutputsAndKinds) << 1024 + 8 << "700" << "InputLed" << 8 << 1210;
        QTest::newRow("LED empty") << int(Block::OutputsAndKinds) << 1024 + 8 << "" << "InputLed" << 8 << 1856;
        QTest::newRow("LED negative") << int(Block::OutputsAndKinds) << 1024 + 8 << "-3" << "InputLed" << 8 << 1856;
        QTest::newRow("receiver empty") << int(Block::Radio) << 3 << "" << "RadioReceiver" << 3200 << 255;
    }
    void restartStretchValueForms()
    {
        QFETCH(int, block);
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QString, table);
        QFETCH(int, index);
        QFETCH(int, expected);
        // Combination 200 alone: its radio lines are the first of the block.
        OldFile10 file(usedCombinations({200}));
        // The block travels through the data table as an int and is cast back here.
        file.lines(Block(block))[line] = text;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        // The lambdas read the project when they are called, after the opening, and bring fields
        // of different types to int. Single values ignore index.
        const std::map<QString, std::function<int()>> values = {
            {QStringLiteral("LegacyWord256"), [&] { return pd().array_LegacyWord256[index]; }},
            {QStringLiteral("SequencerMode"), [&] { return pd().LegacySequencerMode; }},
            {QStringLiteral("BlindRunTime"), [&] { return pd().BlindRunTime; }},
            {QStringLiteral("BlindTipCount"), [&] { return pd().BlindTipCount; }},
            {QStringLiteral("InputLed"), [&] { return pd().array_InputLedFeedback[index]; }},
            {QStringLiteral("RadioReceiver"), [&] { return pd().array_RadioReceiver[index]; }},
        };
        QCOMPARE(values.at(table)(), expected);
        // Combination 200 starts at 200 * 16 = 3200 and ends at 3215. Cell 3216 belongs to
        // combination 201, which is not in use, so it must stay empty.
        QCOMPARE(pd().array_RadioSenderId[3200], QStringLiteral("R3200"));
        QCOMPARE(pd().array_RadioKind[3200], std::int16_t(1));
        QCOMPARE(pd().array_RadioSenderId[3215], QStringLiteral("R3215"));
        QVERIFY(pd().array_RadioSenderId[3216].isEmpty());
        QCOMPARE(pd().WebAppTitle, QStringLiteral("Titel"));
    }

    void elementLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lastElementText");
        QTest::addColumn<QString>("lastSpare");
        QTest::addColumn<QString>("lastFeedback");
        // 1024 elements with 22 items each make 22528 items. In the second row the last one, "b",
        // lacks its CR and is not taken, so SpareText2 stays empty while the items before it are
        // read. A feedback code that is empty or no number becomes 1856.
        QTest::newRow("CRs only") << items(1024 * 22) << "" << "" << "1856";
        QTest::newRow("one CR short") << items(1024 * 22 - 1, QStringLiteral("a")) + QStringLiteral("b") << "a"
                                      << "" << "1856";
    }
    void elementLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, lastElementText);
        QFETCH(QString, lastSpare);
        QFETCH(QString, lastFeedback);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Elements)[0] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const WebAppElement &last = pd().array_WebAppElement[1023];
        QCOMPARE(last.ElementText, lastElementText);
        QCOMPARE(last.SpareText2, lastSpare);
        QCOMPARE(last.FeedbackCode, lastFeedback);
        // All items of a row hold the same text, so the first element must show what the last one
        // does.
        QCOMPARE(pd().array_WebAppElement[0].Confirm1Ok, last.ElementText);
        QCOMPARE(pd().LegacyReserveLines[0], QStringLiteral("X"));
    }

    void elementLineOneCrShortIsDamageWhenStrict()
    {
        OldFile10 file(usedCombinations({0}));
        // Cuts off the CR of the very last item, which skip mode forgives and strict mode does
        // not.
        file.lines(Block::Elements)[0].chop(1);
        QCOMPARE(openStrict(file), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().contains(QStringLiteral("Web-App-Elemente")), qPrintable(lastBoxText()));
        verifyUntitled();
    }

    // ---- the reserve table

    void eventMatricesFromReserveLine12()
    {
        OldFile10 file(usedCombinations({0}));
        // One line holds four tables one after the other: switch 64 * 512 = 32768 items, dimmer 64
        // * 128 * 4 = 32768, timer 64 * 64 = 4096 and UPnP 64 * 32 * 2 = 4096. Item 16 * 512 + 3
        // is therefore event 16, output 3.
        QStringList line12(kEventItems, QStringLiteral("0"));
        line12[0] = QStringLiteral("11");
        line12[16 * 512 + 3] = QStringLiteral("12");
        line12[32768] = QStringLiteral("13");
        line12[65536] = QStringLiteral("14");
        // From 65536 + 4096 = 69632 action and volume alternate, so the next item is the volume of
        // the same cell, and the last item of all is the volume of event 63, output 31.
        line12[65536 + 4096] = QStringLiteral("15");
        line12[65536 + 4096 + 1] = QStringLiteral("16");
        line12[kEventItems - 1] = QStringLiteral("17");
        file.lines(Block::Reserve)[12] = test::itemLine(line12);
        // Camera 2 absent: its rows are cleared before line 12 fills them.
        file.lines(Block::Reserve)[4] = QStringLiteral("1@01#Tor@02#1@03#10.0.0.9@04#8080@05#u@06#geheim@07#60@08#");
        // 32 logic entries with 11 items each, all set to 520. As an input 520 is an old code and
        // becomes 520 + 512 = 1032; LogicActive is no such code and keeps 520.
        file.lines(Block::Reserve)[14] = test::itemLine(QStringList(32 * 11, QStringLiteral("520")));
        QStringList line15(256, QStringLiteral("1"));
        line15[200] = QStringLiteral("0");
        file.lines(Block::Reserve)[15] = test::itemLine(line15);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_matrix_WebCam_Switch.at(0, 0, 0), std::int16_t(11));
        QCOMPARE(pd().array_matrix_WebCam_Switch.at(16, 3, 0), std::int16_t(12));
        QCOMPARE(pd().array_matrix_WebCam_Dimmer.at(0, 0, 0), std::int16_t(13));
        QCOMPARE(pd().array_matrix_WebCam_Timer.at(0, 0), std::int16_t(14));
        QCOMPARE(pd().array_matrix_WebCam_Upnp.at(0, 0), std::int16_t(15));
        QCOMPARE(pd().array_volume_WebCam_Upnp.at(0, 0), std::int16_t(16));
        QCOMPARE(pd().array_volume_WebCam_Upnp.at(63, 31), std::int16_t(17));
        QCOMPARE(pd().array_CamName[0], QStringLiteral("Tor"));
        QCOMPARE(pd().array_CamPassword[0], QStringLiteral("geheim"));
        QCOMPARE(pd().array_LogicInput0[31], QStringLiteral("1032"));
        QCOMPARE(pd().array_LogicInput2[0], QStringLiteral("1032"));
        QCOMPARE(pd().array_LogicActive[0], QStringLiteral("520"));
        QCOMPARE(pd().array_ClockEntryEnabled[200], QStringLiteral("0"));
        QCOMPARE(pd().array_ClockEntryEnabled[201], QStringLiteral("1"));
        // The line is also kept in its original form next to the fields read from it.
        QCOMPARE(pd().LegacyReserveLines[4], file.lines(Block::Reserve)[4]);
        // The camera password is stored in the project but must not turn up in a message.
        QVERIFY(!MessageText::text().contains(QStringLiteral("geheim")));
    }

    void cameraLineWithoutMarkerStopsTheCameras()
    {
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Reserve)[0] = QStringLiteral("@01#Garten@02#ip@03#@04#@05#@06#@07#@08#1@09#@10#@11#@12#@13#@14#");
        file.lines(Block::Reserve)[5] = QStringLiteral("1@01#Einfahrt@02#2@04#");
        file.lines(Block::Reserve)[6] = QStringLiteral("1@01#Hof@02#1@03#10.0.0.2@04#80@05#u@06#p@07#60@08#");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        // The text before "@01#" is the title, here empty, and the part after it the subtitle.
        QCOMPARE(pd().array_OldCamTitle[0], QString());
        QCOMPARE(pd().array_OldCamSubtitle[0], QStringLiteral("Garten"));
        QCOMPARE(pd().array_OldCamActive[0], QStringLiteral("1"));
        // Camera 1 lacks "@03#": it keeps its later settings, and camera 2
        // is not read.
        QCOMPARE(pd().array_CamName[1], QStringLiteral("Einfahrt"));
        // A part is taken only when the marker after it is found. The name ends at "@02#" and is
        // stored; the 2 behind it has no "@03#" to end it, so the type keeps its default.
        QCOMPARE(pd().array_CamType[1], reset().array_CamType[1]);
        QCOMPARE(pd().array_CamName[2], reset().array_CamName[2]);
        QCOMPARE(pd().LegacyReserveLines[6], file.lines(Block::Reserve)[6]);
        // The reading goes on after the cameras.
        QCOMPARE(pd().array_ClockEntryEnabled[0], QStringLiteral("1"));
        // Stopping at the missing marker is not reported, unlike a value that does not convert.
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
    }

    void damagedReserveItems_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("read");
        // Line 13 with "99999" as its first item: only that cell keeps 0.
        QStringList big(kEventItems, QStringLiteral("3"));
        big[0] = QStringLiteral("99999");
        QTest::newRow("out of range") << 13 << test::itemLine(big) << 0 << 3;
        // An empty line 12 or a lower-case "x" is data that breaks off at
        // its first item: every cell keeps 0.
        QTest::newRow("empty line 12") << 12 << QString() << 0 << 0;
        QTest::newRow("lower-case x") << 12 << QStringLiteral("x") << 0 << 0;
    }
    void damagedReserveItems()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(int, kept);
        QFETCH(int, read);
        OldFile10 file(usedCombinations({0}));
        file.lines(Block::Reserve)[line] = text;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const ActionMatrix &m = line == 12 ? pd().array_matrix_WebCam_Switch : pd().array_matrix_Logic_Switch;
        QCOMPARE(int(m.at(0, 0, 0)), kept);
        QCOMPARE(int(m.at(0, 1, 0)), read);
        QVERIFY2(MessageText::text().contains(QStringLiteral("Reservezeile %1").arg(line)),
                 qPrintable(MessageText::text()));
    }

    // The same kind of item costs skip mode one cell; strict mode gives up the whole file and
    // names the reserve line.
    void outOfRangeReserveItemIsDamageWhenStrict()
    {
        OldFile10 file(usedCombinations({0}));
        QStringList big(kEventItems, QStringLiteral("3"));
        big[5] = QStringLiteral("99999");
        file.lines(Block::Reserve)[13] = test::itemLine(big);
        QCOMPARE(openStrict(file), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().contains(QStringLiteral("Reservezeile 13")), qPrintable(lastBoxText()));
        verifyUntitled();
    }


    // ---- the area tree

    void treeFromAreaTexts()
    {
        // Areas A, B, A in the three combinations in use.
        OldFile10 file(usedCombinations({0, 1, 3}));
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_ZimmerText[0], QStringLiteral("Raum 0"));
        QCOMPARE(pd().array_ZimmerText[1], QStringLiteral("Raum 1"));
        // The area text is stored per combination, so 0 and 3 both hold "Raum 0", while in the
        // tree they share one area.
        QCOMPARE(pd().array_ZimmerText[3], QStringLiteral("Raum 0"));
        QCOMPARE(pd().array_Kombination[3], QStringLiteral("Zimmer3"));
        QCOMPARE(pd().array_Code[0], QStringLiteral("a1b1c1"));
        // The codes follow the tree: combination 3 is the second one in the first area and so ends
        // in c2, although combination 1 of the other area comes before it in the file.
        QCOMPARE(pd().array_Code[3], QStringLiteral("a1b1c2"));
        const CDataStore &store = GetFactory().DataStore();
        // Two different area texts give two children under the root, with three combinations
        // spread over them.
        QCOMPARE(store.RootArea()->Children().Count(), 2);
        QCOMPARE(store.Combinations().Count(), 3);
    }
};

QTEST_GUILESS_MAIN(TestReader10)
#include "tst_reader_10.moc"
