// The reader of the oldest project files (line 2 "800" to "920") on files
// built from that layout: the question on both roads into a file, the
// blocks each version holds, the conversions while reading (wind, enabling
// outputs, lower thresholds, timers, clock codes) and at the end (weather
// station, sequencer, dimmer codes, area tree), progress, damaged files and
// the round trip through the current writer.

#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectfile.h"
#include "projectfile/reader_8_9.h"
#include "projectfile/recentfiles.h"
#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder8.h"
#include "support/scriptedprompts.h"
#include "oldreaderfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using platform::MsgAnswer;
using test::OldFile8;
using Block = OldFile8::Block;

namespace {

// Joins the paragraphs of the expected message box text; questionText doubles it to get the blank
// line between them.
const QString kCrLf = QStringLiteral("\r\n");

// Leaves keys, clocks and timerEvents at the builder's defaults, so a test that needs flagged rows
// sets these lists itself. With no second argument combination 0 alone is in use; a file without
// combinations needs an explicit {}.
OldFile8::Options options(const QString &version, const QList<int> &used = {0})
{
    OldFile8::Options o;
    o.version = version;
    o.used = used;
    return o;
}

// The line of slot s of combination c's details (type, address, count).
int slotLine(int s) { return 3 + 3 * s; }

}  // namespace

// Each test builds a complete old file with OldFile8, overwrites single lines of named blocks,
// writes it to disk and calls the reader through open(). The expected values come from the
// builder's own value functions, or from the reset model where the file must leave a default
// alone. Only savedTextsAgree enters through open_file instead of calling the reader directly.
class TestReader8to9 : public test::OldReaderFixture {
    Q_OBJECT

private:
    // What the dispatcher leaves before it calls the reader.
    OpenOutcome open(const OldFile8 &file, const QByteArray &bytes, bool optionO = false, int showProgress = 0)
    {
        // The bytes are passed apart from the builder object so that a test can write a shortened
        // file. The header used below still comes from the builder, so the bytes must begin with
        // the same header lines.
        writeFile(bytes);
        prepareModel(file.lines(Block::Header), windSpeedFactorOf(file.lines(Block::Header).at(3)), showProgress,
                     optionO);
        return open_8_00_to_9_20(pd());
    }

    // Read in skip mode, after answering the question with No.
    OpenOutcome openSkipping(const OldFile8 &file) { return openSkipping(file, file.bytes()); }
    OpenOutcome openSkipping(const OldFile8 &file, const QByteArray &bytes)
    {
        // The answer has to be queued before open(), because the reader puts its question during
        // the call.
        m_prompts->queueAnswer(MsgAnswer::No);
        return open(file, bytes);
    }

    // Combination 0 holds an old weather station at the address.
    static void addStation(OldFile8 &file, const QString &address)
    {
        file.lines(Block::Combinations)[slotLine(0)] = QStringLiteral("75");
        file.lines(Block::Combinations)[slotLine(0) + 1] = address;
    }

private slots:
    // Qt Test finds these three slots by name: initTestCase runs once before the tests, init and
    // cleanup run around every test function and every one of its data rows. They hand over to the
    // fixture, so each row starts with a fresh setup.
    void initTestCase() { setUpCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // ---- the question and the reading modes

    // Every version asks, on both roads, and the answer has the reading
    // pass over what it cannot use.
    void questionDecidesTheMode_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("optionO");
        // Five versions on two roads make ten rows. The row name needs the QByteArray, since two
        // plain C strings cannot be added.
        for (const char *v : {"800", "900", "910", "911", "920"}) {
            QTest::newRow(QByteArray(v) + " asks") << v << false;
            QTest::newRow(QByteArray(v) + " asks with o") << v << true;
        }
    }
    void questionDecidesTheMode()
    {
        QFETCH(QString, version);
        QFETCH(bool, optionO);
        // A clock-entry parameter that is no number: passed over after the
        // question.
        OldFile8 file(options(version));
        // Each clock entry has four parameter lines, so 4 * 9 + 2 = 38 is the third line of entry
        // 9, its early action. The block has text where a number belongs, but the number of lines
        // stays right.
        file.lines(Block::ClockParams)[4 * 9 + 2] = QStringLiteral("x");
        m_prompts->queueAnswer(MsgAnswer::No);
        const OpenOutcome outcome = open(file, file.bytes(), optionO);
        QCOMPARE(m_prompts->shown().size(), 1);
        QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Datei sichern mit Erweiterung .qovxxx?"));
        const int line = file.lineOf(Block::ClockParams, 4 * 9 + 2);
        QCOMPARE(outcome, OpenOutcome::Loaded);
        // The unusable value leaves the default in place. The next line of the same entry must
        // still arrive as (9 + 3) % 5 = 2, which shows that exactly one line was passed over and
        // the reading did not slip.
        QCOMPARE(pd().array_ClockEntryEarlyAction[9], reset().array_ClockEntryEarlyAction[9]);
        QCOMPARE(pd().array_ClockEntryLateAction[9], std::int16_t((9 + 3) % 5));
        QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1").arg(line)), qPrintable(MessageText::text()));
        // After loading, the model counts as a project of the running application version,
        // unmodified, and the path with .qov heads the list of recent files.
        QCOMPARE(pd().FileVersionText, GetFactory().AppVersion().toString());
        QCOMPARE(pd().ProjectModified, std::int16_t(0));
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qov"));
        QCOMPARE(recentFiles().value(0), base() + QStringLiteral(".qov"));
    }

    void questionText()
    {
        OldFile8 file(options(QStringLiteral("911")));
        // The box is recorded before its answer takes effect, so Cancel is enough to examine the
        // text and reading a whole file is not needed.
        m_prompts->queueAnswer(MsgAnswer::Cancel);
        QCOMPARE(open(file, file.bytes()), OpenOutcome::Cancelled);
        const platform::MessageRequest &box = m_prompts->shown().first();
        const QString para = kCrLf + kCrLf;
        const QString expected =
            QStringLiteral("Diese Datei wurde mit TERAVIN Setup 911 erstellt und wird jetzt auf Version <<TERAVIN "
                           "Setup Rondell ")
            + GetFactory().AppVersion().toString() + QStringLiteral(">> konvertiert.") + para
            + QStringLiteral("ACHTUNG: Die konvertierte Datei kann nur für den TERAVIN Zuraza 3 verwendet werden. "
                             "Ein Zurückführen auf den TERAVIN Master 2 ist nicht mehr möglich!")
            + para + QStringLiteral("ACHTUNG: Die Firmware-Version des TERAVIN Zuraza 3 muss ")
            + GetFactory().AppVersion().CompatibleMasterVersion().toString() + QStringLiteral(" oder höher sein.")
            + para
            + QStringLiteral("Wählen Sie nach dem Laden 'Speichern unter' und geben Sie der Datei einen neuen Namen.")
            + para
            + QStringLiteral("'Ja': Empfohlen - es wird vor dem Laden eine Kopie mit der Erweiterung .qovxxx "
                             "gespeichert.")
            + para + QStringLiteral("'Nein': Laden ohne eine Kopie zu erstellen.") + para;
        // The whole text is compared, including the trailing blank paragraph. Both version numbers
        // come from the factory, so a new application version does not break the test, while any
        // change of wording does.
        QCOMPARE(box.text, expected);
        QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
        QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
        // The third of the buttons Yes, No and Cancel is the preselected one, so pressing Enter
        // without reading loads nothing.
        QCOMPARE(box.defaultButton, 3);
        // Cancel reads nothing and leaves the untitled project.
        verifyUntitled();
        // A cancelled file must not move to the head of the recent files either.
        QVERIFY(recentFiles().value(0) != base() + QStringLiteral(".qov"));
    }

    void yesKeepsABackup()
    {
        OldFile8 file(options(QStringLiteral("900")));
        // The copy must match the file byte for byte, so it has to be taken from the file on disk
        // and not from the converted model.
        m_prompts->queueAnswer(MsgAnswer::Yes);
        QCOMPARE(open(file, file.bytes()), OpenOutcome::Loaded);
        QFile backup(base() + QStringLiteral(".qovxxx"));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), file.bytes());
    }

    void fileEndingEarlyIsDamage_data() { addRoads(); }
    void fileEndingEarlyIsDamage()
    {
        QFETCH(bool, optionO);
        // Cut in the timer names.
        OldFile8 file(options(QStringLiteral("800")));
        // The cut falls before the name with index 7, so names 0 to 6 are still complete in the
        // file. The reader therefore gets into the block before it runs out of lines.
        const QByteArray cut = file.bytesBeforeLine(file.lineOf(Block::TimerNames, 7));
        // Damage brings up more than the opening question, so the answers to all boxes must wait
        // in the queue before the file is opened.
        queueDamageAnswers();
        QCOMPARE(open(file, cut, optionO), OpenOutcome::Damaged);
        // The last box has to name the block in which the file ended, here the timer names.
        QVERIFY2(lastBoxText().contains(QStringLiteral("Timertexte")), qPrintable(lastBoxText()));
        verifyUntitled();
        // Timer name 0 stood in the file before the cut. It must be gone afterwards, because a
        // damaged file may not leave half a project in the model.
        QVERIFY(pd().array_TimerText[0].isEmpty());
    }

    // ---- the blocks by version

    void versionsHoldTheirBlocks_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("radio");
        QTest::addColumn<bool>("webApp");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<bool>("bright");
        // Combination 200 alone: 307 detail lines and its per-combination
        // lines of the last stretch.
        const int fixed = 6 + 8186 + 307 + 2666;
        // The fixed part is 6 + 8186 + 307 + 2666 = 11165 lines, which makes 11529 for "800",
        // 11705 for "900", 11716 for "910", 11844 for "911" and 12392 for "920". The four flags
        // say which later blocks the version holds.
        QTest::newRow("800") << "800" << fixed + 364 << false << false << false << false;
        QTest::newRow("900") << "900" << fixed + 128 + 412 << true << false << false << false;
        QTest::newRow("910") << "910" << fixed + 128 + 423 << true << true << false << false;
        QTest::newRow("911") << "911" << fixed + 256 + 423 << true << true << true << false;
        QTest::newRow("920") << "920" << fixed + 800 + 427 << true << true << true << true;
    }
    void versionsHoldTheirBlocks()
    {
        QFETCH(QString, version);
        QFETCH(int, lines);
        QFETCH(bool, radio);
        QFETCH(bool, webApp);
        QFETCH(bool, invert);
        QFETCH(bool, bright);
        // A high combination alone shows that its lines are placed by its number and not by its
        // position in the file: its 16 slots start at 200 * 16 = 3200 and its 128 places at 200 *
        // 128 = 25600.
        OldFile8 file(options(version, {200}));
        // Checked before reading: if the builder's layout and the sums above disagree, the test
        // stops here and the reader is not blamed for it.
        QCOMPARE(file.lineCount(), lines);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        // In skip mode a wrong offset could still end in Loaded with many values passed over. An
        // empty message text rules that out.
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        // The stretch every version holds.
        QCOMPARE(pd().array_LegacyWord256[255], std::int16_t(255 % 50));
        QCOMPARE(pd().BlindTipCount, std::int16_t(7));
        QCOMPARE(pd().BlindRunTime, 200);
        QCOMPARE(pd().LegacyReserveLines[99], QStringLiteral("X"));
        QCOMPARE(pd().array_DimmerRestartLevel[99], std::int16_t(99));
        // Radio lines of combination 200 go to its slots 3200 to 3215.
        QCOMPARE(pd().array_RadioSenderId[3200], radio ? QStringLiteral("R3200") : QString());
        QCOMPARE(pd().array_RadioReceiver[3215], radio ? std::int16_t(15) : reset().array_RadioReceiver[3215]);
        QCOMPARE(pd().array_RadioReceiverName[15], radio ? QStringLiteral("Empf15") : QString());
        QCOMPARE(pd().WebAppTitle, webApp ? QStringLiteral("Titel") : QString());
        QCOMPARE(pd().array_WebAppElement[1023].SpareText2, webApp ? OldFile8::elementItem(1023, 21) : QString());
        // For a version without the block the default must remain. That default is written out as
        // 0 here, while the brightness and blink checks below take theirs from the reset model.
        QCOMPARE(pd().array_LedInvert[25600 + 1], invert ? std::int16_t(1) : std::int16_t(0));
        QCOMPARE(pd().array_LedBrightOn[25600 + 5], bright ? std::int16_t(5) : reset().array_LedBrightOn[25600 + 5]);
        QCOMPARE(pd().array_LedBlinkOffTime[3215], bright ? std::int16_t(515) : reset().array_LedBlinkOffTime[3215]);
        QCOMPARE(pd().MsaKeyModule1, bright ? 3 : reset().MsaKeyModule1);
        QCOMPARE(pd().MsaFeedbackModule, bright ? -1 : reset().MsaFeedbackModule);
    }

    void minimalFileKeepsTheDefaults_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("lines");
        // No combination in use, no flagged row: after the dimmer restart
        // levels 364 lines for "800", 427 for "920".
        QTest::newRow("800") << "800" << 6 + 8186 + 2666 + 364;
        // Against the file with combination 200, "800" loses the 307 detail lines, while "920"
        // also loses its 800 per-combination lines. The totals are 11222 and 11285.
        QTest::newRow("920") << "920" << 6 + 8186 + 2666 + 427;
    }
    void minimalFileKeepsTheDefaults()
    {
        QFETCH(QString, version);
        QFETCH(int, lines);
        // The empty list has to be given, since the default of options() would put combination 0
        // in use.
        OldFile8 file(options(version, {}));
        QCOMPARE(file.lineCount(), lines);
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().array_TasterTyp[0], reset().array_TasterTyp[0]);
        QCOMPARE(pd().array_RadioReceiver[0], std::int16_t(255));
        // Receiver names and the Msa modules do not belong to a combination, so a "920" file
        // delivers them even with none in use. The values per combination around them stay at
        // their defaults.
        QCOMPARE(pd().array_RadioReceiverName[15], version == u"920" ? QStringLiteral("Empf15") : QString());
        QCOMPARE(pd().array_LedBrightOn[0], std::int16_t(15));
        QCOMPARE(pd().array_LedBlinkOnTime[0], std::int16_t(250));
        QCOMPARE(pd().MsaKeyModule1, version == u"920" ? 3 : -1);
        QCOMPARE(pd().MsaFeedbackModule, -1);
        // Without combinations the conversion of the area tree at the end must cope with nothing
        // to build from.
        QCOMPARE(GetFactory().DataStore().Combinations().Count(), 0);
    }

    void completeFileLandsInPlace()
    {
        // Combinations 0 and 3 leave a gap, and the flagged rows lie near both ends of the key
        // range. Values read in file order but stored without their own number would land in the
        // wrong place.
        OldFile8::Options o = options(QStringLiteral("920"), {0, 3});
        o.keys = {5, 1000};
        o.clocks = {2};
        o.timerEvents = {3, 4};
        OldFile8 file(o);
        // The notes fill a single line of the file, so their line breaks are stored as characters
        // 253 and 250. Reading turns them back into CR and LF.
        file.lines(Block::Notes)[0] = QStringLiteral("ab") + QChar(253) + QChar(250) + QStringLiteral("cd");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().isEmpty(), qPrintable(MessageText::text()));
        QCOMPARE(pd().ProjectNotes, QStringLiteral("ab\r\ncd"));
        QCOMPARE(pd().ProjectId, QStringLiteral("P-8"));
        // 3 * 128 + 127 = 511 is the last text of combination 3; an offset wrong by one would show
        // here first.
        QCOMPARE(pd().array_TasterText[3 * 128 + 127], QStringLiteral("T3.127"));
        QCOMPARE(pd().array_LedFeedback[3 * 128 + 100], std::int16_t(100));
        QCOMPARE(pd().array_KombiNummer[3], std::int16_t(3));
        QCOMPARE(pd().array_LegacyText1024[1023], QStringLiteral("L1024.1023"));
        QCOMPARE(pd().array_ClockEntryRandomLater[255], QStringLiteral("U255.4"));
        QCOMPARE(pd().array_SequencerEveryYear[5], std::int16_t(1));
        QCOMPARE(pd().array_SequencerEveryYear[6], std::int16_t(0));
        QCOMPARE(pd().array_SequencerDate[5], QStringLiteral("D5"));
        QVERIFY(pd().array_SequencerDate[6].isEmpty());
        QCOMPARE(pd().array_LegacyByte1024[1000], std::uint8_t(1));
        QCOMPARE(pd().array_LegacyTimerWord[4], std::int16_t(1));
        QCOMPARE(pd().array_ClockEntryText[255], QStringLiteral("C255"));
        QCOMPARE(pd().array_ClockEntryTime[255], QStringLiteral("Z255"));
        QCOMPARE(pd().array_DimmerOutputName[127], QStringLiteral("Dim127"));
        // The file's names replace the weather flags' names; the outputs
        // beyond the old 64 modules keep theirs.
        QCOMPARE(pd().array_SwitchOutputName[328], QStringLiteral("S328"));
        QCOMPARE(pd().array_SwitchOutputName[359], QStringLiteral("S359"));
        // An old row has 512 switch columns, 0 to 511, so no line of the file belongs to output
        // 600 and its default name must survive.
        QCOMPARE(pd().array_SwitchOutputName[600], reset().array_SwitchOutputName[600]);
        // Key rows: plane 0 only, the old 16 timers.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(1000, 511, 0), OldFile8::matrixValue(1000, 511).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(1000, 511, 1), std::int16_t(0));
        // Dimmer cells lie in the file as four planes for each output, so output 127, plane 3 is
        // column 4 * 127 + 3 = 511, the last of the row.
        QCOMPARE(pd().array_matrix_Tasten_Dimmer.at(5, 127, 3), OldFile8::matrixValue(5, 511).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Timer.at(1000, 15), OldFile8::matrixValue(1000, 15).toShort());
        QCOMPARE(pd().array_matrix_Tasten_Timer.at(1000, 16), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Schaltuhren_Timer.at(2, 15), OldFile8::matrixValue(2, 15).toShort());
        QCOMPARE(pd().array_TimerText[15], QStringLiteral("TT15"));
        QVERIFY(pd().array_TimerText[16].isEmpty());
        // Old timer events 3 and 4 go to 4 and 5; event 3 stays empty.
        QCOMPARE(pd().array_matrix_Timer_Switch.at(4, 7, 0), OldFile8::matrixValue(3, 7).toShort());
        QCOMPARE(pd().array_matrix_Timer_Switch.at(5, 7, 0), OldFile8::matrixValue(4, 7).toShort());
        QCOMPARE(pd().array_matrix_Timer_Switch.at(3, 7, 0), std::int16_t(0));
        // Old row 4 goes to row 5, and output 1, plane 2 is column 4 * 1 + 2 = 6.
        QCOMPARE(pd().array_matrix_Timer_Dimmer.at(5, 1, 2), OldFile8::matrixValue(4, 6).toShort());
        // The stretch shared with version 10.
        QCOMPARE(pd().array_SwitchOutputRestart[511], std::int16_t(511 % 3));
        QCOMPARE(pd().array_InputLedFeedback[1023], std::int16_t(511));
        QCOMPARE(pd().array_matrix_Schaltuhren_Switch.at(2, 511, 0), OldFile8::matrixValue(2, 511).toShort());
        QCOMPARE(pd().array_matrix_Schaltuhren_Dimmer.at(2, 127, 3), OldFile8::matrixValue(2, 511).toShort());
        QCOMPARE(pd().array_LegacySequencerRowFlagB[5], std::int16_t(17 % 3));
    }

    void timerTimes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("noted");
        // Leading zeros vanish in the conversion, so "01.02.03" becomes "1h2m3s.0". A time already
        // in the newer form must pass unchanged and not be converted a second time. A single
        // character cannot be split into hours, minutes and seconds: it is kept as it stands and
        // reported.
        QTest::newRow("dotted") << "01.02.03" << "1h2m3s.0" << false;
        QTest::newRow("two digits") << "10.20.30" << "10h20m30s.0" << false;
        QTest::newRow("seconds only") << "00.00.05" << "0h0m5s.0" << false;
        QTest::newRow("converted before") << "1h2m3s.0" << "1h2m3s.0" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("one character") << "1" << "1" << true;
    }
    void timerTimes()
    {
        QFETCH(QString, line);
        QFETCH(QString, stored);
        QFETCH(bool, noted);
        OldFile8 file(options(QStringLiteral("900")));
        // Old time 4 is timer 1's second time: index 5.
        file.lines(Block::TimerTimes)[4] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_TimerTimes[5], stored);
        // The comparison works both ways: the line must be named for the unusable time and must
        // not be named for the others, the empty one included.
        QCOMPARE(MessageText::text().contains(QStringLiteral("Zeile %1").arg(file.lineOf(Block::TimerTimes, 4))),
                 noted);
        // Three times per old timer, at 0, 1, 2, 4, ...; the fourth stays
        // empty.
        QCOMPARE(pd().array_TimerTimes[0], QStringLiteral("0h0m0s.0"));
        QCOMPARE(pd().array_TimerTimes[4], QStringLiteral("3h21m39s.0"));
        QVERIFY(pd().array_TimerTimes[3].isEmpty());
        // Old time 47, the last one, is the third of timer 15 and goes to 15 * 4 + 2 = 62. Index
        // 63 is the new fourth time of that timer, and 64 already belongs to a timer the old file
        // does not have.
        QCOMPARE(pd().array_TimerTimes[62], QStringLiteral("23h29m11s.0"));
        QVERIFY(pd().array_TimerTimes[63].isEmpty());
        QVERIFY(pd().array_TimerTimes[64].isEmpty());
    }

    // Started with option "o", an "800" file asks as well and a value it
    // cannot use is passed over, as from the file window.
    void oneCharacterTimeIsPassedOverWithOptionO()
    {
        OldFile8 file(options(QStringLiteral("800")));
        file.lines(Block::TimerTimes)[0] = QStringLiteral("1");
        m_prompts->queueAnswer(MsgAnswer::No);
        QCOMPARE(open(file, file.bytes(), true), OpenOutcome::Loaded);
        QCOMPARE(m_prompts->shown().size(), 1);
        // The character is stored although it was reported, just as in the "one character" row of
        // timerTimes.
        QCOMPARE(pd().array_TimerTimes[0], QStringLiteral("1"));
        QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1").arg(file.lineOf(Block::TimerTimes))),
                 qPrintable(MessageText::text()));
    }

    void clockSwitchCodes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kept");
        // The rows sit at the edges of the conversion. Codes 7 and 12 lose 6 and give 1 and 6;
        // codes 13 and 18 lose 12 and give the same. 19 and 20 become 0, while 6 and 21 lie just
        // outside and stay as they are.
        QTest::newRow("7") << "7" << 1;
        QTest::newRow("13") << "13" << 1;
        QTest::newRow("12") << "12" << 6;
        QTest::newRow("18") << "18" << 6;
        QTest::newRow("19") << "19" << 0;
        QTest::newRow("20") << "20" << 0;
        QTest::newRow("6") << "6" << 6;
        QTest::newRow("21") << "21" << 21;
        QTest::newRow("empty") << "" << 0;
    }
    void clockSwitchCodes()
    {
        QFETCH(QString, line);
        QFETCH(int, kept);
        OldFile8::Options o = options(QStringLiteral("920"));
        o.keys = {8};
        o.clocks = {2};
        o.timerEvents = {0};
        OldFile8 file(o);
        // Each block holds a single flagged row, so index 300 is column 300 of that row. The same
        // text goes into all three blocks to show that the conversion touches the clock cells
        // alone.
        file.lines(Block::ClockSwitch)[300] = line;
        file.lines(Block::KeySwitch)[300] = line;
        file.lines(Block::TimerSwitch)[300] = line;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(int(pd().array_matrix_Schaltuhren_Switch.at(2, 300, 0)), kept);
        // Key and timer cells keep the file's value.
        const int asRead = line.toInt();
        // For the empty line toInt() gives 0, which is also what an empty cell must become. Timer
        // event 0 is read back at 0, since the first three events of a timer keep their place.
        QCOMPARE(int(pd().array_matrix_Tasten_Switch.at(8, 300, 0)), asRead);
        QCOMPARE(int(pd().array_matrix_Timer_Switch.at(0, 300, 0)), asRead);
    }

    void rowFlags()
    {
        OldFile8::Options o = options(QStringLiteral("911"));
        o.keys = {4};
        OldFile8 file(o);
        // Flags "2", "256", "-1" and empty: no rows; the last three noted.
        file.lines(Block::Flags)[9] = QStringLiteral("2");
        file.lines(Block::Flags)[10] = QStringLiteral("256");
        file.lines(Block::Flags)[11] = QStringLiteral("-1");
        file.lines(Block::Flags)[1024 + 7] = QString();
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_LegacyByte1024[9], std::uint8_t(2));
        QCOMPARE(pd().array_LegacyByte1024[10], std::uint8_t(0));
        QCOMPARE(pd().array_LegacyByte1024[11], std::uint8_t(0));
        QCOMPARE(pd().array_LegacyByte256[7], std::uint8_t(0));
        // The values from here to LedInvert lie behind the flags in the file. If the reader took
        // "2" for a flagged row, it would consume 512 lines that are not there and everything
        // after them would be shifted.
        QCOMPARE(pd().array_matrix_Tasten_Dimmer.at(4, 0, 0), OldFile8::matrixValue(4, 0).toShort());
        QCOMPARE(pd().array_TimerText[0], QStringLiteral("TT0"));
        QCOMPARE(pd().array_LedInvert[127], std::int16_t(1));
        // The count is three: "2" is a usable value and must not be reported along with the
        // others.
        QVERIFY2(MessageText::text().contains(QStringLiteral("3 Werte")), qPrintable(MessageText::text()));
        QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1").arg(file.lineOf(Block::Flags, 10))),
                 qPrintable(MessageText::text()));
    }

    void elementLineOneCrShort()
    {
        OldFile8 file(options(QStringLiteral("910")));
        // With its last character gone, the line no longer completes the last item of the last
        // element. Item 18 of element 1023 must still arrive, while item 21 falls back to its
        // default.
        file.lines(Block::Elements)[0].chop(1);
        // The camera title is the part before "@01#". The text is set here so that a reserve line
        // taken as more element data would be noticed.
        file.lines(Block::Reserve)[0] = QStringLiteral("Garten@01#x@02#");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_WebAppElement[1023].Confirm2Cancel, OldFile8::elementItem(1023, 18));
        QCOMPARE(pd().array_WebAppElement[1023].SpareText2, reset().array_WebAppElement[1023].SpareText2);
        // The reserve lines after it are read, camera 0 from line 0.
        QCOMPARE(pd().array_OldCamTitle[0], QStringLiteral("Garten"));
        QVERIFY2(MessageText::text().contains(QStringLiteral("Web-App-Elemente")), qPrintable(MessageText::text()));
        // The message names the block with the short line and must not mention the reserve line,
        // which was read properly.
        QVERIFY(!MessageText::text().contains(QStringLiteral("Garten")));
    }

    // ---- weather functions

    void weatherFunctions_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected");
        // Function 2's lines; 8 upper sun east, 9 wind, 28 enabling output.
        QTest::newRow("wind 7") << 9 << "7" << "upperWind" << "25";
        QTest::newRow("wind 10") << 9 << "10" << "upperWind" << "36";
        QTest::newRow("wind 0") << 9 << "0" << "upperWind" << "0";
        QTest::newRow("wind empty") << 9 << "" << "upperWind" << "";
        QTest::newRow("wind lower from converted") << 9 << "10" << "lowerWind" << "35";
        QTest::newRow("wind empty lower kept") << 9 << "" << "lowerWind" << "0";
        // The lower threshold is the upper one less 1, but not below the end of the scale: 0 stays
        // 0 for the sun. For the outdoor temperature -19 still gives -20, while -20 has nothing
        // below it and leaves "0". The indoor temperature gets no derived threshold at all.
        QTest::newRow("upper 500") << 3 << "500" << "lowerSunEast" << "499";
        QTest::newRow("upper 1") << 3 << "1" << "lowerSunEast" << "0";
        QTest::newRow("upper 0") << 3 << "0" << "lowerSunEast" << "0";
        QTest::newRow("outdoor -19") << 7 << "-19" << "lowerOutdoor" << "-20";
        QTest::newRow("outdoor -20") << 7 << "-20" << "lowerOutdoor" << "0";
        QTest::newRow("indoor 25") << 8 << "25" << "lowerIndoor" << "0";
        // The four numbers are the value as read, outputs A and B, and the link. Output 12 keeps
        // its number, 600 moves up by 512 to 1112 and 640 by 1216 to 1856. The link becomes 1 even
        // for an empty line, in contrast to the 0 of functions that are not in the file.
        QTest::newRow("enabling 12") << 28 << "12" << "enabling" << "12 12 12 1";
        QTest::newRow("enabling 600") << 28 << "600" << "enabling" << "600 1112 1112 1";
        QTest::newRow("enabling 640") << 28 << "640" << "enabling" << "640 1856 1856 1";
        QTest::newRow("enabling empty") << 28 << "" << "enabling" << "0 0 0 1";
    }
    void weatherFunctions()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        // The weather functions stay only with an old station.
        OldFile8 file(options(QStringLiteral("920")));
        addStation(file, QStringLiteral("10"));
        // A function has 29 lines and the table counts them from 1, hence the - 1: the wind of
        // function 2 is 29 * 2 + 9 - 1 = 66.
        file.lines(Block::Weather)[29 * 2 + line - 1] = text;
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const int f = 2;
        QString actual;
        // The table name from the data row picks the array to compare. A name that is not listed
        // falls through to the last branch, so a misspelt one would be compared with the enabling
        // outputs.
        if (table == u"upperWind")
            actual = pd().array_WeatherUpperWind[f];
        else if (table == u"lowerWind")
            actual = pd().array_WeatherLowerWind[f];
        else if (table == u"lowerSunEast")
            actual = pd().array_WeatherLowerSunEast[f];
        else if (table == u"lowerOutdoor")
            actual = pd().array_WeatherLowerOutdoorTemp[f];
        else if (table == u"lowerIndoor")
            actual = pd().array_WeatherLowerIndoorTemp[f];
        else
            actual = QStringLiteral("%1 %2 %3 %4")
                         .arg(pd().array_WeatherSpareWord[f])
                         .arg(pd().array_WeatherEnableOutputA[f])
                         .arg(pd().array_WeatherEnableOutputB[f])
                         .arg(pd().array_WeatherEnableLink[f]);
        QCOMPARE(actual, expected);
        QCOMPARE(pd().array_WeatherText[f], OldFile8::weatherText(f, 2));
        QCOMPARE(pd().array_WeatherStartMode[7], std::int16_t(7 * 29 + 29));
        // Functions 8 to 31 keep their defaults.
        QCOMPARE(pd().array_WeatherEnableOutputA[8], std::int16_t(336));
        QCOMPARE(pd().array_WeatherEnableLink[8], std::int16_t(0));
        QCOMPARE(pd().array_WeatherLowerWind[8], QStringLiteral("0"));
    }

    void windFactorFollowsLine4_data()
    {
        QTest::addColumn<QString>("line4");
        QTest::addColumn<QString>("wind");
        QTest::newRow("empty") << "" << "36";
        QTest::newRow("below 10202") << "9000" << "36";
        QTest::newRow("no number") << "abc" << "10";
    }
    void windFactorFollowsLine4()
    {
        QFETCH(QString, line4);
        QFETCH(QString, wind);
        OldFile8 file(options(QStringLiteral("920")));
        addStation(file, QStringLiteral("10"));
        // To be set before opening, because open() works out the factor from this header line and
        // hands it to the model before the reader runs.
        file.lines(Block::Header)[3] = line4;
        file.lines(Block::Weather)[8] = QStringLiteral("10");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_WeatherUpperWind[0], wind);
    }

    // ---- the conversions at the end

    void withoutStationWeatherIsReset()
    {
        // The builder fills the weather block here too, so the reader does read these functions.
        // They must be put back to their defaults at the end, when no combination turns out to
        // hold an old station.
        OldFile8 file(options(QStringLiteral("900")));
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_WeatherText[2], reset().array_WeatherText[2]);
        QCOMPARE(pd().array_WeatherUpperWind[2], reset().array_WeatherUpperWind[2]);
        QCOMPARE(pd().array_WeatherEnableOutputA[2], reset().array_WeatherEnableOutputA[2]);
        QCOMPARE(pd().array_WeatherEnableLink[2], reset().array_WeatherEnableLink[2]);
    }

    void stationMovesItsKeysToWeatherEvents()
    {
        OldFile8::Options o = options(QStringLiteral("920"), {0, 1});
        // A station at address 10 covers the 16 inputs from 4 * 10 = 40 to 55. Keys 40 and 55 are
        // its first and last, and 56 is the first that no longer belongs to it.
        o.keys = {40, 55, 56};
        OldFile8 file(o);
        addStation(file, QStringLiteral("10"));
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        // The slot changes from type 75 to 80 and loses its address, and the name of the
        // combination becomes a note telling the user to delete it.
        QCOMPARE(pd().array_TasterTyp[0], std::int16_t(80));
        QVERIFY(pd().array_TasterAdresse[0].isEmpty());
        QCOMPARE(pd().array_Kombination[0], QStringLiteral("--> Früher Wetterstation, bitte löschen"));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(0, 9, 0), OldFile8::matrixValue(40, 9).toShort());
        // Key 55 becomes weather event 55 - 40 = 15; output 3, plane 1 is column 4 * 3 + 1 = 13 of
        // its row.
        QCOMPARE(pd().array_matrix_Wetter_Dimmer.at(15, 3, 1), OldFile8::matrixValue(55, 13).toShort());
        QCOMPARE(pd().array_matrix_Wetter_Timer.at(15, 2), OldFile8::matrixValue(55, 2).toShort());
        // The rows are moved and not copied: key 40 must be empty afterwards, while key 56 keeps
        // its row.
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(40, 9, 0), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(56, 9, 0), OldFile8::matrixValue(56, 9).toShort());
        QCOMPARE(pd().array_WeatherText[7], OldFile8::weatherText(7, 2));
    }

    void stationAtTheLastAddresses()
    {
        // Address 254 names input ids 1016 to 1031: the four that exist move,
        // the rest are passed over.
        OldFile8::Options o = options(QStringLiteral("920"));
        o.keys = {1016, 1019};
        OldFile8 file(o);
        addStation(file, QStringLiteral("254"));
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_TasterTyp[0], std::int16_t(80));
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(0, 0, 0), OldFile8::matrixValue(1016, 0).toShort());
        // Event 3 comes from key 1016 + 3 = 1019. The inputs counted past the end must neither
        // fill a later event nor reach outside the key tables.
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(3, 1, 0), OldFile8::matrixValue(1019, 1).toShort());
        QCOMPARE(pd().array_matrix_Wetter_Switch.at(4, 1, 0), std::int16_t(0));
        QCOMPARE(pd().array_matrix_Tasten_Switch.at(1016, 0, 0), std::int16_t(0));
        QCOMPARE(pd().array_WeatherText[0], OldFile8::weatherText(0, 2));
    }

    void dimmerCodesOnlyFor800WithoutEtb_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("line3");
        QTest::addColumn<int>("plane1");
        QTest::newRow("800") << "800" << "" << 1;
        QTest::newRow("800 ETB") << "800" << "ETB" << 2;
        QTest::newRow("900") << "900" << "" << 2;
    }
    void dimmerCodesOnlyFor800WithoutEtb()
    {
        QFETCH(QString, version);
        QFETCH(QString, line3);
        QFETCH(int, plane1);
        OldFile8::Options o = options(version);
        o.keys = {6};
        OldFile8 file(o);
        file.lines(Block::Header)[2] = line3;
        // Key 6 is the only flagged row, so 4 * 9 + 0 and 4 * 9 + 1 are planes 0 and 1 of output 9
        // in that row.
        file.lines(Block::KeyDimmer)[4 * 9 + 0] = QStringLiteral("0");
        file.lines(Block::KeyDimmer)[4 * 9 + 1] = QStringLiteral("2");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(int(pd().array_matrix_Tasten_Dimmer.at(6, 9, 1)), plane1);
    }

    void sequencerRowsBecomeClockSettings()
    {
        OldFile8 file(options(QStringLiteral("800")));
        // Row 0: kind 1 with flag A: clock 0 in mode 4 (the old mode is 1).
        QStringList &rows = file.lines(Block::SequencerRows);
        // Index 0 is the kind of row 0, index 6 its flag A and index 12 its flag B. All three are
        // set, since the builder's own values would otherwise take part in the choice of the mode.
        rows[0] = QStringLiteral("1");
        rows[6] = QStringLiteral("1");
        rows[12] = QStringLiteral("0");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_SequencerMode[0], std::int16_t(4));
        QCOMPARE(pd().array_SequencerAtMidnight[0], std::int16_t(1));
        QCOMPARE(pd().array_SequencerRowState(0, 0), std::int16_t(2));
        QCOMPARE(pd().array_SequencerRowState(0, 2), reset().array_SequencerRowState(0, 2));
    }

    void treeFromAreaTexts()
    {
        OldFile8 file(options(QStringLiteral("910"), {0, 1, 2}));
        QStringList &areas = file.lines(Block::AreaTexts);
        areas[0] = QStringLiteral("EG");
        areas[1] = QStringLiteral("EG");
        areas[2] = QStringLiteral("OG");
        QStringList &details = file.lines(Block::Combinations);
        details[1] = QStringLiteral("Küche");
        details[307 + 1] = QStringLiteral("Bad");
        details[2 * 307 + 1] = QStringLiteral("Flur");
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const QStringList names = {pd().array_Kombination[0], pd().array_Kombination[1], pd().array_Kombination[2]};
        // The room text becomes the name of the combination, while the room itself gets a made-up
        // name, one for each different area text: the two "EG" share "Raum 0" and "OG" gets "Raum
        // 1".
        QCOMPARE(names, (QStringList{QStringLiteral("Küche"), QStringLiteral("Bad"), QStringLiteral("Flur")}));
        const QStringList rooms = {pd().array_ZimmerText[0], pd().array_ZimmerText[1], pd().array_ZimmerText[2]};
        QCOMPARE(rooms, (QStringList{QStringLiteral("Raum 0"), QStringLiteral("Raum 0"), QStringLiteral("Raum 1")}));
        const QStringList codes = {pd().array_Code[0], pd().array_Code[1], pd().array_Code[2]};
        // The first number of the code counts the areas and the last one the combinations within
        // an area. It starts again at 1 for "OG", hence "a2b1c1" and not "a2b1c3".
        QCOMPARE(codes, (QStringList{QStringLiteral("a1b1c1"), QStringLiteral("a1b1c2"), QStringLiteral("a2b1c1")}));
        const CDataStore &store = GetFactory().DataStore();
        // Equal area texts must be merged: three combinations, but two areas below the root.
        QCOMPARE(store.RootArea()->Children().Count(), 2);
        QCOMPARE(store.Combinations().Count(), 3);
    }

    void combinationWithoutRoomTextIsLeftOut()
    {
        OldFile8 file(options(QStringLiteral("920"), {0, 1, 2}));
        // Combination 1 loses its room text. Loading still succeeds, the store ends up with two of
        // the three, and the message text tells the user about it.
        file.lines(Block::Combinations)[307 + 1] = QString();
        QCOMPARE(openSkipping(file), OpenOutcome::Loaded);
        const CDataStore &store = GetFactory().DataStore();
        QCOMPARE(store.Combinations().Count(), 2);
        QVERIFY2(MessageText::text().contains(QStringLiteral("Kombinationen aus den Baumschlüsseln")), qPrintable(MessageText::text()));
    }

    // ---- progress

    void progress_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        // What counts is the value the bar is left at, not the steps before it. "800" and "900"
        // stop at 200 in either window; "910" fills the start window, and "920" ends at 1224 of
        // 1250 in the main window.
        QTest::newRow("800 start window") << "800" << 0 << 200 << 1050;
        QTest::newRow("900 start window") << "900" << 0 << 200 << 1050;
        QTest::newRow("910 start window stays full") << "910" << 0 << 1050 << 1050;
        QTest::newRow("920 main window") << "920" << 1 << 1224 << 1250;
        QTest::newRow("800 main window") << "800" << 1 << 200 << 1250;
    }
    void progress()
    {
        QFETCH(QString, version);
        QFETCH(int, window);
        QFETCH(int, value);
        QFETCH(int, maximum);
        OldFile8 file(options(version));
        m_prompts->queueAnswer(MsgAnswer::No);
        QCOMPARE(open(file, file.bytes(), false, window), OpenOutcome::Loaded);
        QCOMPARE(m_prompts->lastProgressValue(), value);
        QCOMPARE(m_prompts->lastProgressMaximum(), maximum);
    }

    // ---- through the dispatcher and the current writer

    void savedTextsAgree_data()
    {
        QTest::addColumn<QString>("version");
        for (const char *v : {"800", "900", "910", "911", "920"})
            QTest::newRow(v) << v;
    }
    void savedTextsAgree()
    {
        QFETCH(QString, version);
        OldFile8::Options o = options(version, {0, 3, 200});
        o.keys = {5, 700};
        o.clocks = {9};
        o.timerEvents = {3, 63};
        OldFile8 file(o);
        // Address 1 covers the inputs 4 to 19, so the row of key 5 moves to weather event 1 and
        // key 700 stays. The round trip therefore includes weather events, weather functions and
        // ordinary keys.
        addStation(file, QStringLiteral("1"));
        m_prompts->queueAnswer(MsgAnswer::No);
        writeFile(file.bytes());
        // The dispatcher starts from the path alone, unlike open(), which prepares the model
        // itself. After loading, the path is kept without its extension.
        pd().ProjectPath = base() + QStringLiteral(".qov");
        QCOMPARE(open_file(pd()), OpenResult::Loaded);
        QCOMPARE(pd().ProjectPath, base());
        QVERIFY(generate_SetupFile_2(pd()));
        // Keeps the text of the first save for the comparison with the one made after reading the
        // saved file again.
        const QString first = pd().ProjectFileText;
        const QString saved = m_dir->filePath(QStringLiteral("neu.qovnet"));
        QVERIFY(writeProjectFile(saved, first).ok);

        // A second, untouched model makes sure that nothing is left over from the first reading.
        // No answer is queued for it, as the file saved by the current writer brings no question.
        auto again = std::make_unique<ProjectData>();
        again->ProjectPath = saved;
        QCOMPARE(open_file(*again), OpenResult::Loaded);
        QVERIFY(generate_SetupFile_2(*again));
        // Equal texts mean that the conversions are finished after the first loading: a value
        // converted again on the second, or lost by the writer, would show as a difference.
        QCOMPARE(again->ProjectFileText, first);
        QCOMPARE(again->array_TasterText[200 * 128 + 3], QStringLiteral("T200.3"));
        // Old event 63 is the last of timer 15 and goes to 15 * 5 + 4 = 79.
        QCOMPARE(again->array_matrix_Timer_Switch.at(79, 1, 0), OldFile8::matrixValue(63, 1).toShort());
    }
};

QTEST_GUILESS_MAIN(TestReader8to9)
#include "tst_reader_8_9.moc"
