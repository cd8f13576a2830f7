// The readers of versions 11 and 12 on files built from those versions'
// layout: the question and its answers, the progress, the first sections
// with their version differences, the area tree and combinations at the
// end, and damaged files.

#include "core/areacodes.h"
#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "projectfile/frame.h"
#include "projectfile/opendispatch.h"
#include "projectfile/reader_11_12.h"
#include "projectfile/recentfiles.h"
#include "support/oldfilebuilder.h"
#include "support/resave.h"
#include "support/scriptedprompts.h"
#include "oldreaderfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace qov;
using platform::MsgAnswer;
using test::OldFile;

namespace {

// Runs the version 11 and version 12 readers over generated files and checks what reaches the
// project model, the message boxes and the note text. A test builds an OldFile, overwrites single
// items or lines by section, line and item index, queues answers for the boxes to come and then
// opens the file. The helper open() writes the bytes, prepares the model and picks the reader from
// the version number; openAnswering() queues the one answer first. Answers must be queued before
// the open, in the order the boxes appear, because the reader asks while it runs. Paired _data()
// methods supply the rows that the test of the same name fetches.
const QString kCrLf = QStringLiteral("\r\n");

// Plain iterator arithmetic without a bounds check. The tests compare Count() first, and since a
// failed QCOMPARE leaves the test method, an index past the end is never reached.
AreaPtr child(const CAreaList &list, int i) { return *(list.begin() + i); }

// The item of a record: record r of `fields` items, field f (0-based).
int itemOf(int record, int fields, int field) { return record * fields + field; }

// Finds the position of FeedbackCode among the element's fields by comparing addresses: field(f)
// returns a reference, so the index whose reference is the member itself is the wanted one. Tests
// thereby follow a change in the field order. The result is -1 if no field matches, which the
// caller has to check before using it as an item offset.
int feedbackCodeField()
{
    WebAppElement e;
    for (int f = 0; f < WebAppElement::FieldCount; ++f)
        if (&e.field(f) == &e.FeedbackCode)
            return f;
    return -1;
}

}  // namespace

// Tests reach the model through pd(), the scripted message boxes through m_prompts and the file's
// path without extension through base(). The private helpers only join these steps in the right
// order; the expectations stay in the test methods.
class TestReader1112 : public test::OldReaderFixture {
    Q_OBJECT

public:
    TestReader1112() : OldReaderFixture(QStringLiteral("Haus")) {}

private:
    // What the dispatcher leaves before it calls a reader.
    void prepare(const OldFile &file, int showLoadProgress = 0, bool optionO = false)
    {
        prepareModel(file.header, 1.0f, showLoadProgress, optionO);
    }

    // The bytes come separately from the file description, so a test can pass a shortened or
    // altered text while the description still supplies the header and the version. 11200 divides
    // the readers: 11150 goes to open_11_00, 12002 to open_12_00. Boxes are answered from the
    // queue, so the caller must have filled it.
    OpenOutcome open(const OldFile &file, const QByteArray &bytes, bool optionO = false, int showLoadProgress = 0)
    {
        writeFile(bytes);
        prepare(file, showLoadProgress, optionO);
        return file.version() >= 11200 ? open_12_00(pd()) : open_11_00(pd());
    }

    // Opened after answering the question with No.
    OpenOutcome openAnswering(const OldFile &file, MsgAnswer answer = MsgAnswer::No)
    {
        // Queued ahead of the open, as the question comes up inside the reader. The default No
        // loads without making a copy, which keeps tests that are not about the backup free of it.
        m_prompts->queueAnswer(answer);
        return open(file, file.bytes());
    }

private slots:
    // Qt Test calls init() before and cleanup() after each test method, and for data-driven
    // methods around each row, so a row does not see the model, prompts or files of the one
    // before.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // ---- the question

    void questionIsExact()
    {
        // Version number 12109 appears in the question as 12.109: the thousands are the main
        // version, the remaining three digits the part behind the point.
        OldFile file(12109);
        QCOMPARE(openAnswering(file, MsgAnswer::Cancel), OpenOutcome::Cancelled);
        // The count is checked before first() is called, because first() on an empty list is not
        // allowed. It also shows that Cancel is not followed by a second box.
        QCOMPARE(m_prompts->shown().size(), 1);
        const platform::MessageRequest &box = m_prompts->shown().first();
        // Built from the running application's version rather than a literal, so the expected text
        // stays right when that version changes.
        const QString title = QStringLiteral("<<TERAVIN Setup Rondell ") + GetFactory().AppVersion().toString()
                              + QStringLiteral(">>");
        QCOMPARE(box.text, QStringLiteral("Diese Datei wurde mit TERAVIN Setup 12.109 erstellt und wird jetzt auf "
                                          "Version ")
                               + title + QStringLiteral(" konvertiert.") + kCrLf + kCrLf
                               + QStringLiteral("ACHTUNG: Die Firmware-Version des TERAVIN Zuraza 3 muss 1.10.0 oder "
                                                "höher sein.")
                               + kCrLf + kCrLf
                               + QStringLiteral("Wählen Sie nach dem Laden 'Speichern unter' und geben Sie der Datei "
                                                "einen neuen Namen.")
                               + kCrLf + kCrLf
                               + QStringLiteral("'Ja': Empfohlen - es wird vor dem Laden eine Kopie mit der "
                                                "Erweiterung .qovxxx gespeichert.")
                               + kCrLf + kCrLf + QStringLiteral("'Nein': Laden ohne eine Kopie zu erstellen.") + kCrLf
                               + kCrLf);
        QCOMPARE(box.title, QStringLiteral("Datei sichern mit Erweiterung .qovxxx?"));
        QCOMPARE(box.buttons, platform::MsgButtons::YesNoCancel);
        QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
        // Counted from 1 in Yes, No, Cancel: the preselected button is Cancel, the answer that
        // changes nothing.
        QCOMPARE(box.defaultButton, 3);
        QCOMPARE(m_prompts->beeps(), 1);
        // Cancel reads nothing and leaves the untitled project.
        QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qovnet"));
        QVERIFY(pd().ProjectNotes.isEmpty());
    }

    // Started with option "o", a version-11 file asks as from the file
    // window, and a value it cannot use is passed over.
    void version11WithOptionOAsksAsWell()
    {
        OldFile file(11150);
        file.lines(3)[1] = QStringLiteral("abc");
        m_prompts->queueAnswer(MsgAnswer::Yes);
        QCOMPARE(open(file, file.bytes(), true), OpenOutcome::Loaded);
        QCOMPARE(m_prompts->shown().size(), 1);
        QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Datei sichern mit Erweiterung .qovxxx?"));
        QVERIFY(QFile::exists(base() + QStringLiteral(".qovxxx")));
        QCOMPARE(pd().ProjectId, QStringLiteral("P-4711"));
        QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1").arg(file.lineOf(3, 1))),
                 qPrintable(MessageText::text()));
    }

    // The copy is compared with the generated bytes, not with a decoded text, so a change of
    // encoding or line ends on the way into the backup would show.
    void yesWritesAByteCopy()
    {
        OldFile file(11102);
        QCOMPARE(openAnswering(file, MsgAnswer::Yes), OpenOutcome::Loaded);
        QFile copy(base() + QStringLiteral(".qovxxx"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), file.bytes());
        // The project keeps the name of the file that was opened.
        QCOMPARE(pd().ProjectPath, base());
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qov"));
    }

    // A backup that already exists and cannot be overwritten ends the open before any data is
    // read. The test puts such a file in place, answers Yes and checks that neither the model nor
    // the old backup has changed.
    void readOnlyBackupIsRefused()
    {
        OldFile file(12109);
        const QString backup = base() + QStringLiteral(".qovxxx");
        {
            // The inner block closes the file at its end, so "alt" is on disk before the
            // permissions are taken away in the next step.
            QFile old(backup);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        QVERIFY(QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        // Two boxes are expected: Yes is for the question, Ok for the error message that reports
        // the refused copy. Swapped, the question would get Ok.
        m_prompts->queueAnswer(MsgAnswer::Yes);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(open(file, file.bytes()), OpenOutcome::CopyFailed);
        // The comparison starts at the full stop; the wording in front of it is not fixed by this
        // test.
        QVERIFY2(lastBoxText().contains(QStringLiteral(". Es wurden keine Daten geladen.") + kCrLf + kCrLf
                                        + QStringLiteral("Möglicherweise existiert die Sicherungsdatei .qovxxx "
                                                         "bereits und ist schreibgeschützt.")),
                 qPrintable(lastBoxText()));
        QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
        // The extension shows how far the open got. After Cancel or damage it is .qovnet, whereas
        // a refused copy or a file that cannot be opened leaves .qov.
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qov"));
        QFile::setPermissions(backup, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile kept(backup);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The old content must survive: a refused copy may not truncate the backup it failed to
        // replace.
        QCOMPARE(kept.readAll(), QByteArray("alt"));
        QVERIFY(pd().ProjectNotes.isEmpty());
    }

    // Calls the reader directly after prepare(), without writeFile(), so there is nothing at the
    // path to open. As in the refused copy, one answer is queued for the question and one for the
    // error box.
    void failedOpenLeavesQov()
    {
        OldFile file(12109);
        prepare(file);
        m_prompts->queueAnswer(MsgAnswer::No);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(open_12_00(pd()), OpenOutcome::OpenFailed);
        QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qov"));
    }

    // ---- progress and the end of a complete read

    void progress_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("steps");
        // The last step stands two below the maximum in these rows: 58 and 56, 57 and 55. Versions
        // 12108 and 12109 have the same counts although only the later one contains the Master
        // section, so that section adds no step of its own.
        QTest::newRow("12109 with Master") << 12109 << 58 << 56;
        QTest::newRow("12108 without Master") << 12108 << 58 << 56;
        QTest::newRow("11150") << 11150 << 57 << 55;
    }

    void progress()
    {
        QFETCH(int, version);
        QFETCH(int, maximum);
        QFETCH(int, steps);
        OldFile file(version);
        // Queued by hand because openAnswering() has no parameter for the progress display, which
        // is switched on here by the last argument of open().
        m_prompts->queueAnswer(MsgAnswer::No);
        // The main window's bar is left at the last step.
        QCOMPARE(open(file, file.bytes(), false, 1), OpenOutcome::Loaded);
        QCOMPARE(m_prompts->lastProgressMaximum(), maximum);
        QCOMPARE(m_prompts->lastProgressValue(), steps);
    }

    void completeReadEndsAsCurrentProject()
    {
        OldFile file(12109);
        // Set beforehand so that the 0 expected after the open cannot be a value that simply was
        // never touched.
        pd().ProjectModified = 1;
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        // After loading, the model carries the version of the running application, not the 12.109
        // of the file: the data has been converted and would be saved in the new form.
        QCOMPARE(pd().FileVersionText, GetFactory().AppVersion().toString());
        QCOMPARE(pd().ProjectModified, std::int16_t(0));
        QCOMPARE(recentFiles().first(), base() + QStringLiteral(".qov"));
        // A file without bad values leaves the note text empty. The tests for skipped values rely
        // on this, since they look for their note at the very start of the text.
        QVERIFY(MessageText::text().isEmpty());
    }

    // ---- header, Master, notes, "Diverses"

    void masterSectionFollowsVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("port");
        // The Master section exists from 12109 on. The two other rows therefore expect the default
        // address and port, while 12109 expects the values from the file.
        QTest::newRow("12108") << 12108 << "192.168.000.000" << 5001;
        QTest::newRow("12109") << 12109 << "10.1.2.3" << 5002;
        QTest::newRow("11150") << 11150 << "192.168.000.000" << 5001;
    }

    void masterSectionFollowsVersion()
    {
        QFETCH(int, version);
        QFETCH(QString, ip);
        QFETCH(int, port);
        OldFile file(version);
        const QString line7 = version > 12108 ? QStringLiteral("----- Verbindungsparameter Zuraza 3 -----")
                                              : QStringLiteral("----- Notizen -----");
        // Checks the generated file before the reader is judged: index 6 is the seventh line,
        // which is the title of the Master section above 12108 and that of the notes otherwise.
        QCOMPARE(file.text().split(kCrLf).at(6), line7);
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().MasterIp, ip);
        QCOMPARE(pd().MasterPort, port);
        // The two lines of notes are joined with CR LF and have none at the end. This value and
        // the ones below stand behind the optional section, so a reader that took it for present
        // or absent wrongly would be out of step here.
        QCOMPARE(pd().ProjectNotes, QStringLiteral("Erste Zeile\r\nZweite Zeile"));
        QCOMPARE(pd().ProjectId, QStringLiteral("P-4711"));
        QCOMPARE(pd().LegacyCatchUpTimer, std::int16_t(4));
        QCOMPARE(pd().BlindTipCount, std::int16_t(5));
    }

    void miscellaneousLines_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("expected");
        // Just the text "1" switches the flag on. " 1" gives 0, so blanks are not trimmed, and
        // neither "true" nor an empty line counts as damage.
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("blank and 1") << " 1" << 0;
        QTest::newRow("true") << "true" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void miscellaneousLines()
    {
        QFETCH(QString, flag);
        QFETCH(int, expected);
        OldFile file(12050);
        file.lines(3)[4] = flag;
        for (int line = 7; line <= 11; ++line)
            file.lines(3)[line] = QString();
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().LegacySequencerMode, std::int16_t(expected));
        QCOMPARE(pd().BlindRunTime, 120);
        QCOMPARE(pd().BlindTipUpTime, std::int16_t(110));
        QCOMPARE(pd().BlindTipDownTime, std::int16_t(110));
        QCOMPARE(pd().BlindTipPause, std::int16_t(300));
        QCOMPARE(pd().BlindTipCount, std::int16_t(6));
    }

    // ---- weather

    void weatherSections_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("enableA");
        // Version 12 stores the output number as read; version 11 moves 600 up by 512 to 1112.
        QTest::newRow("12") << 12109 << 600;
        QTest::newRow("11") << 11150 << 1112;
    }

    void weatherSections()
    {
        QFETCH(int, version);
        QFETCH(int, enableA);
        OldFile file(version);
        // Section 5 has three items to a record, so item 3 * 4 = 12 is the first field of record
        // 4, which lands in array_WeatherEnableOutputA[4].
        file.setItem(5, 0, 3 * 4, QStringLiteral("600"));
        // Section 4 has 29 items to a record: 29 * 2 + 8 = 66 is field 8, the upper wind limit, of
        // record 2. The "015" written here is expected as "15", without its leading zero.
        file.setItem(4, 0, 29 * 2 + 8, QStringLiteral("015"));
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_WeatherEnableOutputA[4], std::int16_t(enableA));
        // The generated 204 is the same in both versions: low output numbers are not moved by the
        // version 11 conversion.
        QCOMPARE(pd().array_WeatherEnableOutputB[4], std::int16_t(204));
        QCOMPARE(pd().array_WeatherUpperWind[2], QStringLiteral("15"));
        QCOMPARE(pd().array_WeatherUpperWind[3], QStringLiteral("13"));
        // The second argument of weatherText() is one more than the item's offset in the record:
        // this text stands at offset 1 and is asked for with 2.
        QCOMPARE(pd().array_WeatherText[31], OldFile::weatherText(31, 2));
        QCOMPARE(pd().array_WeatherRepeatNotFulfilled[0], OldFile::weatherText(0, 16));
        QCOMPARE(pd().array_WeatherStartMode[7], std::int16_t(7 + 29));
        QCOMPARE(pd().array_WeatherLowerWind[5], QStringLiteral("25"));
        QCOMPARE(pd().array_WeatherIndoorSensor[5], QStringLiteral("Sensor 5"));
        QCOMPARE(pd().WeatherStationType, std::int16_t(3));
    }

    void overLongTextIsCutAndNoted_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("12") << 12109;
        QTest::newRow("11") << 11150;
    }

    // A text no field holds keeps its start; the rest of the file is read.
    void overLongTextIsCutAndNoted()
    {
        QFETCH(int, version);
        OldFile file(version);
        // 6 characters and 4 * 1024 * 1024 more make 4194310, far above the 32767 that the note
        // names as the limit.
        const QString text = QStringLiteral("Wetter") + QString(4 * 1024 * 1024, QLatin1Char('w'));
        // 29 * 31 + 1 = 900, the text of record 31. Its neighbour, record 30, is checked below to
        // show that cutting touches this one text alone.
        file.setItem(4, 0, 29 * 31 + 1, text);
        // Cleared first, because the check below wants the note at the start of the text and must
        // not meet an older one.
        MessageText::setText(QString());
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_WeatherText[31].size(), kLongestText);
        QVERIFY(pd().array_WeatherText[31] == text.left(kLongestText));
        QCOMPARE(pd().array_WeatherText[30], OldFile::weatherText(30, 2));
        // The station type comes from a later section, so its right value proves that the reader
        // found its place again behind the long text.
        QCOMPARE(pd().WeatherStationType, std::int16_t(3));
        QVERIFY2(MessageText::text().startsWith(QStringLiteral("Datei öffnen: 1 Text war länger als 32767 Zeichen "
                                                               "und wurde gekürzt; er steht in Zeile %1 (")
                                                    .arg(file.lineOf(4))),
                 qPrintable(MessageText::text()));
    }

    // ---- combinations and tree

    void combinationRecords_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("led");
        QTest::addColumn<int>("expected");
        // Version 12 takes LED codes as they are. Version 11 codes are moved by an amount that
        // depends on the code: 600 goes up by 512 to 1112, 1100 by 510 to 1610, 640 and 641 by
        // 1216 to 1856 and 1857. An empty code becomes 1856, the same value as the default of a
        // key.
        QTest::newRow("12: 1100") << 12109 << "1100" << 1100;
        QTest::newRow("11: 1100") << 11150 << "1100" << 1610;
        QTest::newRow("11: 600") << 11150 << "600" << 1112;
        QTest::newRow("11: 640") << 11150 << "640" << 1856;
        QTest::newRow("11: 641") << 11150 << "641" << 1857;
        QTest::newRow("11: empty") << 11150 << "" << 1856;
    }

    void combinationRecords()
    {
        QFETCH(int, version);
        QFETCH(QString, led);
        QFETCH(int, expected);
        OldFile file(version, {3, 200});
        // Two combinations at 307 items each give 614. A record has 51 leading items and then a
        // label and an LED code for each of 128 keys: 51 + 2 * 128 = 307. Key 5 of the second
        // record therefore has its code at 307 + 51 + 10 + 1 = 369.
        QCOMPARE(file.items(7, 1).size(), 614);
        // The LED code of key 5 of combination 200 (its second record).
        file.setItem(7, 1, 307 + 51 + 2 * 5 + 1, led);
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        // The model keeps combinations in flat arrays with 128 places per combination for keys and
        // 16 for slots, so key 5 of combination 200 is element 25605. The record's position in the
        // file, second here, plays no part in the index.
        QCOMPARE(pd().array_LedFeedback[200 * 128 + 5], std::int16_t(expected));
        // The next key's code 6 is unchanged in both versions, which shows that the edit hit the
        // intended item and that small codes are not converted.
        QCOMPARE(pd().array_LedFeedback[200 * 128 + 6], std::int16_t(6));
        QCOMPARE(pd().array_TasterText[3 * 128 + 127], OldFile::keyLabel(3, 127));
        QCOMPARE(pd().array_TasterAdresse[200 * 16 + 15], QStringLiteral("A200.15"));
        QCOMPARE(pd().array_TasterTyp[200 * 16 + 1], std::int16_t(11));
        QCOMPARE(pd().array_KombiArt[200], std::int16_t(200 % 17));
        // A combination without an area name keeps its defaults.
        QCOMPARE(pd().array_TasterTyp[4 * 16], std::int16_t(80));
        QCOMPARE(pd().array_LedFeedback[4 * 128], std::int16_t(1856));
        QCOMPARE(pd().array_Code[200], QStringLiteral("a1b1c2"));
        QCOMPARE(pd().array_Kombination[200], QStringLiteral("K200"));
    }

    // Version 11 files describe areas, rooms and combinations in separate tables, and the reader
    // has to build the tree from them. The test gives two combinations the same area and room name
    // and puts a third one elsewhere, then checks the shape of the tree and the links into it.
    void version11BuildsTreeFromTables()
    {
        OldFile file(11150, {0, 1, 7});
        QStringList areas = file.items(7, 0);
        // The area table is indexed by combination number. Equal names on combinations 0 and 1
        // must lead to one shared area, not to two.
        areas[0] = QStringLiteral("EG");
        areas[1] = QStringLiteral("EG");
        areas[7] = QStringLiteral("OG");
        file.setItems(7, 0, areas);
        QStringList records = file.items(7, 1);
        // Item 1 of a record is the room name. The records follow one another at 307 items, so
        // combinations 0, 1 and 7 have theirs at 1, 308 and 615.
        records[1] = QStringLiteral("Küche");
        records[307 + 1] = QStringLiteral("Küche");
        records[614 + 1] = QStringLiteral("Bad");
        file.setItems(7, 1, records);
        // Section 8 holds a pair for each combination number, present or not: key at 2 * c, title
        // at 2 * c + 1. Combination 7 thus stands at 14 and 15 although it is only the third one
        // in use. A key such as a1b1c2 names the place by area, room and position.
        QStringList tree = file.items(8, 0);
        tree[0] = QStringLiteral("a1b1c1");
        tree[1] = QStringLiteral("K1");
        tree[2] = QStringLiteral("a1b1c2");
        tree[3] = QStringLiteral("K2");
        tree[14] = QStringLiteral("a3b1c1");  // combination 7 alone in its area
        tree[15] = QStringLiteral("Allein");
        file.setItems(8, 0, tree);

        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        CDataStore &store = GetFactory().DataStore();
        const CAreaList &areaList = store.RootArea()->Children();
        QCOMPARE(areaList.Count(), 2);
        const AreaPtr eg = child(areaList, 0);
        QCOMPARE(eg->Title(), QStringLiteral("EG"));
        QCOMPARE(eg->Children().Count(), 1);
        const AreaPtr kitchen = child(eg->Children(), 0);
        QCOMPARE(kitchen->Title(), QStringLiteral("Küche"));
        QCOMPARE(kitchen->Children().Count(), 2);
        QCOMPARE(child(kitchen->Children(), 1)->Title(), QStringLiteral("K2"));
        QCOMPARE(store.Combinations().Count(), 3);
        // Compares pointers, not titles: the combination must be linked to the very node that
        // hangs in the tree, since an equal copy would not follow later changes to it.
        QCOMPARE(store.Combinations().Combination(1)->Area().get(), child(kitchen->Children(), 1).get());

        // The open's last repair numbers the lone area from 0.
        SyncCombinationCodes(pd());
        // The file put combination 7 under a3, but OG is the second area of the finished tree, so
        // its code becomes a2b1c1. The code of combination 1 already matched its place and stays.
        QCOMPARE(pd().array_Code[7], QStringLiteral("a2b1c1"));
        QCOMPARE(pd().array_Code[1], QStringLiteral("a1b1c2"));
    }

    // A key that points to a place the tree does not have may not stop the open. The combination
    // is left out and counted as one unreadable value, and the others stay.
    void keyWithoutPlaceIsLeftOut()
    {
        OldFile file(11150, {0, 1});
        QStringList records = file.items(7, 1);
        records[307 + 1] = QString();  // combination 1 has no room name: its room is never made
        file.setItems(7, 1, records);
        // Item 2 is the key of combination 1. It names the second room of the first area, which
        // does not exist because no room was made for this combination.
        file.setItem(8, 0, 2, QStringLiteral("a1b2c1"));
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        CDataStore &store = GetFactory().DataStore();
        QCOMPARE(store.Combinations().Count(), 1);
        QVERIFY(store.Combinations().Combination(0));
        QVERIFY(MessageText::text().startsWith(QStringLiteral("Datei öffnen: 1 Wert war nicht lesbar")));
    }

    void combinationsOfOldVersion12_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("boundTo");
        // The two rows lie on either side of a version limit: at 12002 the keys of section 8
        // decide which node a combination is bound to, at 12003 the links in the data store do.
        QTest::newRow("12002 rebinds from the keys") << 12002 << "K3";
        QTest::newRow("12003 keeps the data store's") << 12003 << "K0";
    }

    void combinationsOfOldVersion12()
    {
        QFETCH(int, version);
        QFETCH(QString, boundTo);
        OldFile file(version, {0, 3});
        // The keys say the opposite of the data store's links.
        file.setItem(8, 0, 0, QStringLiteral("a1b1c2"));
        // Item 6 is the key of combination 3, at 2 * 3. With the two keys exchanged, combination 0
        // lands on K3 if the keys decide and on K0 if the stored links do, so the title alone
        // tells which source was used.
        file.setItem(8, 0, 6, QStringLiteral("a1b1c1"));
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        const CombinationPtr first = GetFactory().DataStore().Combinations().Combination(0);
        QVERIFY(first && first->Area());
        QCOMPARE(first->Area()->Title(), boundTo);
    }

    // ---- damaged files and skipped values

    void damage_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("section");  // where the change is made
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("item");     // -1: the whole line
        QTest::addColumn<QString>("value"); // null: the file ends before that line
        QTest::addColumn<QString>("place");

        // A null QString() asks for a shortened file, whereas "" in other rows is an empty but
        // non-null value and leads to an edit. damage() tells them apart with isNull(), so the two
        // may not be exchanged.
        QTest::newRow("12: cut in the header") << 12109 << 0 << 4 << -1 << QString() << "Kopfzeilen";
        QTest::newRow("11: cut in Diverses") << 11150 << 3 << 5 << -1 << QString() << "Diverses";
        QTest::newRow("12: cut before the data store")
            << 12109 << 107 << 0 << -1 << QString() << "JSON Data Store";
        QTest::newRow("12: catch-up abc") << 12109 << 3 << 1 << -1 << "abc" << "Diverses";
        QTest::newRow("12: wind x") << 12109 << 4 << 0 << 8 << "x" << "Wetterparameter";
        QTest::newRow("12: record one item short") << 12109 << 7 << 1 << -2 << "" << "Kombinationen";
        // Values that decide where later items stand are damage even
        // after the question.
        QTest::newRow("11: slot type x") << 11150 << 7 << 1 << 3 << "x" << "Kombinationen";
        // The generation decides whether a slot has key rows at all. If it cannot be read, the
        // position of what follows is unknown, so version 11 cannot pass over it as it does with a
        // plain value.
        QTest::newRow("11: generation x") << 11150 << 30 << 0 << 1 << "x" << "Tasten-LEDs: RGB-Parameter";
        QTest::newRow("11: record line ends before a slot type")
            << 11150 << 7 << 1 << -3 << "" << "Kombinationen";
        // Well-formed JSON with a data version this program does not accept is reported in the
        // same way as a missing data store.
        QTest::newRow("12: newer data store")
            << 12109 << 107 << 0 << -1 << "{\"DataVersion\":\"14.1\"}" << "JSON Data Store";
    }

    // Makes one change from the row, opens the file and expects the outcome Damaged, a box naming
    // the section and a line, and a model without remains of what was read before the bad place.
    // The answer No shows that having agreed to load does not make these errors acceptable.
    void damage()
    {
        QFETCH(int, version);
        QFETCH(int, section);
        QFETCH(int, line);
        QFETCH(int, item);
        QFETCH(QString, value);
        QFETCH(QString, place);
        OldFile file(version, {0, 3});
        QByteArray bytes;
        if (value.isNull()) {
            // The header has no section entry to look up, so its index is turned into a line
            // number by adding 1: index 4 is the fifth line of the file. Other places get their
            // line number from lineOf().
            const int cut = section == 0 ? line + 1 : file.lineOf(section, line);
            bytes = file.bytesBeforeLine(cut);
        } else {
            // Negative item numbers choose a kind of edit. -2 drops the first item, so the whole
            // record line shifts by one. -3 keeps 307 + 3 + 15 = 325 items: slot types stand three
            // apart from offset 3, so the second record ends just before the type of slot 5. Zero
            // and above replace that single item.
            if (item == -1)
                file.lines(section)[line] = value;
            else if (item == -2)
                file.setItems(section, line, file.items(section, line).mid(1));
            else if (item == -3)
                file.setItems(section, line, file.items(section, line).mid(0, 307 + 3 + 3 * 5));
            else
                file.setItem(section, line, item, value);
            bytes = file.bytes();
        }
        m_prompts->queueAnswer(MsgAnswer::No);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        // Notes from before the open must be gone as well; they are expected to be empty below,
        // not back at "vorher".
        pd().ProjectNotes = QStringLiteral("vorher");
        QCOMPARE(open(file, bytes), OpenOutcome::Damaged);
        // The question and one damage message, no more: a reader that went on after the first
        // error could report again.
        QCOMPARE(m_prompts->shown().size(), 2);
        QVERIFY2(lastBoxText().contains(place), qPrintable(lastBoxText()));
        QVERIFY2(lastBoxText().contains(QStringLiteral("Zeile")), qPrintable(lastBoxText()));
        // The box title begins with the name of the reader that failed. Both names are ten
        // characters long, hence left(10).
        QCOMPARE(m_prompts->shown().last().title.left(10), file.version() >= 11200 ? QStringLiteral("open_12_00")
                                                                                  : QStringLiteral("open_11_00"));
        // Nothing half read stays.
        QCOMPARE(pd().ProjectPath, QStringLiteral("Namenlos"));
        QCOMPARE(pd().ProjectExtension, QStringLiteral(".qovnet"));
        QVERIFY(pd().ProjectNotes.isEmpty());
        // In the rows that fail behind "Diverses" the file's id had already been read, so this
        // checks that the model is reset and not just left where reading stopped.
        QVERIFY(pd().ProjectId != QStringLiteral("P-4711"));
    }

    // The damage message of version 11 names the title line read last, of
    // a line that holds anything in its place no more than an excerpt.
    void version11DamageNamesLastTitle_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("named");
        QTest::newRow("title") << QByteArray("----- Diverses -----") << QStringLiteral("----- Diverses -----");
        QByteArray binary(20000, 'A');
        // Each third byte from 0 on becomes NUL, the rest stay 'A'. The expected name is 40 times
        // 'A' and three dots, so the NUL bytes are left out of the excerpt and the 20000 bytes are
        // cut short.
        for (int i = 0; i < binary.size(); i += 3)
            binary[i] = '\0';
        QTest::newRow("binary line") << binary << QString(40, QLatin1Char('A')) + QStringLiteral("...");
    }
    void version11DamageNamesLastTitle()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, named);
        OldFile file(11150);
        // The file ends inside "Diverses".
        QByteArray cut = file.bytesBeforeLine(file.lineOf(3, 4));
        // The title is exchanged after the cut, so the line numbers used for the cut still fit the
        // generated file.
        cut.replace("----- Diverses -----", title);
        m_prompts->queueAnswer(MsgAnswer::No);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(open(file, cut), OpenOutcome::Damaged);
        QVERIFY2(lastBoxText().startsWith(QStringLiteral("Fehler beim Öffnen \"open_11_00\": ") + named + kCrLf),
                 qPrintable(lastBoxText()));
        // Bounds the whole message: a damaged line of any length may not fill the box.
        QVERIFY(lastBoxText().size() < 1000);
    }

    void skipModeKeepsDefaults_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("skipped");  // lines from `line` on that hold the value
        QTest::addColumn<QString>("place");
        QTest::newRow("catch-up abc") << 3 << 1 << -1 << "abc" << 1 << "Diverses";
        QTest::newRow("two catch-up values abc") << 3 << 1 << -1 << "abc" << 2 << "Diverses";
        QTest::newRow("wind x") << 4 << 0 << 8 << "x" << 1 << "Wetterparameter";
        QTest::newRow("record one item short") << 7 << 1 << -2 << "" << 1 << "Kombinationen";
        // An empty station type counts as unreadable, unlike the empty blind values in "Diverses",
        // which take their defaults without being refused.
        QTest::newRow("station type empty") << 5 << 1 << -1 << "" << 1 << "Wetter: Enable-Parameter";
    }

    // Counterpart of damage() for version 11: after the question a value that cannot be read is
    // passed over, counted and named by line and section. The checks cover the note, the default
    // that stays in place and values behind the bad one.
    void skipModeKeepsDefaults()
    {
        QFETCH(int, section);
        QFETCH(int, line);
        QFETCH(int, item);
        QFETCH(QString, value);
        QFETCH(int, skipped);
        QFETCH(QString, place);
        OldFile file(11150, {0, 3});
        // Here -2 cuts off the last item, leaving 613 of 614, while in damage() it drops the
        // first. Without its end the record loses one LED code and nothing before it shifts, so
        // the label of the same key can still be checked.
        if (item == -1)
            for (int l = line; l < line + skipped; ++l)
                file.lines(section)[l] = value;
        else if (item == -2)
            file.setItems(section, line, file.items(section, line).mid(0, 307 + 306));
        else
            file.setItem(section, line, item, value);
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        // The note has a singular and a plural form. The plural one gives the number of values but
        // the line of the first one only, so the row with two bad values still expects the line
        // where the edit began.
        const QString note = (skipped == 1 ? QStringLiteral("Datei öffnen: %1 Wert war nicht lesbar und hat seinen "
                                                            "Standardwert behalten; er steht in Zeile %2 (%3).")
                                           : QStringLiteral("Datei öffnen: %1 Werte waren nicht lesbar und haben "
                                                            "ihren Standardwert behalten; der erste in Zeile %2 (%3)."))
                                 .arg(skipped)
                                 .arg(file.lineOf(section, line))
                                 .arg(place);
        QVERIFY2(MessageText::text().startsWith(note), qPrintable(MessageText::text()));
        // Reading went on after the place.
        QCOMPARE(pd().array_Kombination[3], QStringLiteral("K3"));
        // The expected values change with the edited section: 1 is the default of the switch and 2
        // the file's value; for the station type the default is 2 and the file has 3.
        QCOMPARE(pd().LegacyCatchUpSwitch, std::int16_t(section == 3 ? 1 : 2));
        QCOMPARE(pd().WeatherStationType, std::int16_t(section == 5 ? 2 : 3));
        // The wind limit is stored as text, so "x" is found in the model although the note counts
        // it as not readable.
        if (section == 4)
            QCOMPARE(pd().array_WeatherUpperWind[0], QStringLiteral("x"));
        if (section == 7) {
            // The last LED code of combination 3 was cut off: it keeps its
            // default, its label was read.
            QCOMPARE(pd().array_LedFeedback[3 * 128 + 127], std::int16_t(1856));
            QCOMPARE(pd().array_TasterText[3 * 128 + 127], OldFile::keyLabel(3, 127));
        }
    }

    // In a version 11 file section 107 consists of closing lines from which nothing is needed, so
    // a file ending among them is complete and loads without a message. In version 12 the data
    // store stands there, and a cut before it is damage, as a row of damage() shows.
    void version11EndingAmongClosingLinesIsComplete()
    {
        OldFile file(11150);
        const QByteArray bytes = file.bytesBeforeLine(file.lineOf(107, 40));
        m_prompts->queueAnswer(MsgAnswer::No);
        QCOMPARE(open(file, bytes), OpenOutcome::Loaded);
        QCOMPARE(pd().ProjectModified, std::int16_t(0));
    }

    // ---- outputs, modules and later sections

    void regOutputsAndMotors_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("motorElement");
        // The file lists four motors to a module, so module 1, motor 0 is record 4. From 11103 on
        // the model places it at 8, with eight elements to a module; for 11102 it stays at 4.
        QTest::newRow("12109") << 12109 << 8;
        QTest::newRow("11103") << 11103 << 8;
        QTest::newRow("11102") << 11102 << 4;
    }

    void regOutputsAndMotors()
    {
        QFETCH(int, version);
        QFETCH(int, motorElement);
        OldFile file(version);
        const bool v11 = version < 11200;
        // Version 11 has 512 outputs in 64 modules, version 12 has 1024 in 128. Writing to the
        // last entry of each table proves that the reader covers it to the end.
        const int lastOutput = v11 ? 511 : 1023;
        file.setItem(9, 0, itemOf(lastOutput, 3, 0), QStringLiteral("Letzter"));
        file.setItem(9, 0, itemOf(lastOutput, 3, 1), QStringLiteral("255"));
        file.setItem(12, 0, itemOf(v11 ? 63 : 127, 2, 1), QStringLiteral("05Letztes"));
        file.setItem(11, 0, itemOf(4, 23, 0), QStringLiteral("07Motor"));  // module 1, motor 0
        // Fields 13 to 15 hold a leading digit followed by a target number. The conversion must
        // leave the digit alone and move just the number behind it.
        file.setItem(11, 0, itemOf(0, 23, 13), QStringLiteral("1600"));
        file.setItem(11, 0, itemOf(0, 23, 14), QStringLiteral("0641"));
        file.setItem(11, 0, itemOf(0, 23, 15), QStringLiteral("1"));
        file.setItem(42, 0, itemOf(0, 23, 13), QStringLiteral("1900"));
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_SwitchOutputName[lastOutput], QStringLiteral("Letzter"));
        QCOMPARE(pd().array_SwitchOutputColour[lastOutput], 255);
        QCOMPARE(pd().array_SwitchModuleTechnology[v11 ? 63 : 127], QStringLiteral("05Letztes"));
        QCOMPARE(pd().array_Mot_Typ[motorElement], QStringLiteral("07Motor"));
        // For version 11 "1600" is 1 and 600, and 600 becomes 1112, giving "11112". "0641" is 0
        // and 641, giving "01857". "1" has no number behind the digit, and the empty rest becomes
        // 1856, giving "11856". Version 12 keeps the texts.
        QCOMPARE(pd().array_Mot_virtSoftOben[0], v11 ? QStringLiteral("11112") : QStringLiteral("1600"));
        QCOMPARE(pd().array_Mot_virtSoftUnten[0], v11 ? QStringLiteral("01857") : QStringLiteral("0641"));
        QCOMPARE(pd().array_Mot_virtReinigungssperre[0], v11 ? QStringLiteral("11856") : QStringLiteral("1"));
        // The DEZ motors follow the same rule: "1900" is 1 and 900, and 900 goes up by 510 to
        // 1410, giving "11410".
        QCOMPARE(pd().array_MotDez_virtSoftOben[0], v11 ? QStringLiteral("11410") : QStringLiteral("1900"));
        if (v11) {
            // What version 11 files do not have keeps the reset's values.
            QCOMPARE(pd().array_SwitchOutputTag[512], QStringLiteral("-"));
            QCOMPARE(pd().array_SwitchOutputRestart[600], std::int16_t(0));
            QCOMPARE(pd().array_SwitchModuleTechnology[64], QStringLiteral("40Schaltaktor DEZ S/S"));
        }
    }

    void version11ConvertsTargets_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("11") << 11150;
        QTest::newRow("12") << 12109;
    }

    // Puts old target numbers into several unrelated sections and expects version 11 to convert
    // them in each place, while version 12 leaves them as read. A new field that holds a target
    // needs the same treatment in the version 11 reader.
    void version11ConvertsTargets()
    {
        QFETCH(int, version);
        const bool v11 = version < 11200;
        OldFile file(version);
        const int feedback = feedbackCodeField();
        // With -1 the offsets below would point into a wrong record, so the test ends here if the
        // field was not found.
        QVERIFY(feedback >= 0);
        file.setItem(34, 10, itemOf(0, 22, feedback), QStringLiteral("700"));
        file.setItem(34, 10, itemOf(1, 22, feedback), QString());
        file.setItem(37, 0, itemOf(0, 11, 3), QStringLiteral("600"));
        file.setItem(37, 0, itemOf(0, 11, 4), QStringLiteral("641"));
        file.setItem(37, 0, itemOf(0, 11, 5), QStringLiteral("1400"));
        file.setItem(38, 0, itemOf(0, 12, 3), QStringLiteral("512"));
        file.setItem(39, 0, itemOf(0, 35, 1), QStringLiteral("600"));  // a volume step is never converted
        file.setItem(26, 0, 5, QStringLiteral("1100"));
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        // 700 goes up by 510 to 1210. The empty code in the next element turns into 1856 in
        // version 11 but stays empty in version 12.
        QCOMPARE(pd().array_WebAppElement[0].FeedbackCode, v11 ? QStringLiteral("1210") : QStringLiteral("700"));
        QCOMPARE(pd().array_WebAppElement[1].FeedbackCode, v11 ? QStringLiteral("1856") : QString());
        QCOMPARE(pd().array_LogicInput0[0], v11 ? QStringLiteral("1112") : QStringLiteral("600"));
        QCOMPARE(pd().array_LogicInput1[0], v11 ? QStringLiteral("1857") : QStringLiteral("641"));
        // 1400 does not get an offset but becomes 1856, the value that an empty target gets too.
        QCOMPARE(pd().array_LogicInput2[0], v11 ? QStringLiteral("1856") : QStringLiteral("1400"));
        QCOMPARE(pd().array_TemplateSelect1[0], v11 ? QStringLiteral("1024") : QStringLiteral("512"));
        QCOMPARE(pd().array_UpnpVolumeStep[0], QStringLiteral("600"));
        QCOMPARE(pd().array_InputLedFeedback[5], std::int16_t(v11 ? 1610 : 1100));
    }

    void rgbRowsFollowGenerations()
    {
        // Slots 0, 1 and 2 with generations 0, 2 and 1: three generation
        // items and two slots of 8 keys of 6 items.
        OldFile file(12109, {0}, 3);
        // 3 generation items and 2 * 8 * 6 = 96 items for the keys make 99. This guards the
        // offsets used below against a change in the generated layout.
        QCOMPARE(file.items(30, 0).size(), 99);
        // Item 3 is the first one behind the generations. Slot 0 has generation 0 and no rows, so
        // this item belongs to slot 1, and its key 0 is element 1 * 8 + 0 = 8 of the colour array.
        file.setItem(30, 0, 3, QStringLiteral("255"));  // key 0 of slot 1: its on-colour
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        // A second model, reset but never loaded, supplies the defaults to compare with, so the
        // test does not repeat them as literals.
        auto reset = std::make_unique<ProjectData>();
        ResetProjectData(*reset);
        QCOMPARE(pd().array_KeyGeneration[1], std::int16_t(2));
        QCOMPARE(pd().array_RgbOnColour[8], 255);
        // The generation-0 slot has no rows: its keys keep the reset values.
        QCOMPARE(pd().array_RgbOnColour[0], reset->array_RgbOnColour[0]);
        QCOMPARE(pd().array_RgbOnText[7], reset->array_RgbOnText[7]);
        // Element 16 is key 0 of slot 2. A value different from the default shows that the rows of
        // the third slot were read into their own place and not into that of slot 0.
        QVERIFY(pd().array_RgbOnText[16] != reset->array_RgbOnText[16]);
    }

    void cameraLifetimes()
    {
        OldFile file(12109);
        // Lifetimes from 120 to 3600 are accepted with both ends included. 119, 0 and 3601 lie
        // outside and become "120"; "0120" is within the limits and keeps its leading zero, as the
        // text itself is stored.
        const QStringList lifetimes = {QStringLiteral("119"), QStringLiteral("0"), QStringLiteral("3601"),
                                       QStringLiteral("0120"), QStringLiteral("3600")};
        for (int q = 0; q < lifetimes.size(); ++q)
            file.setItem(36, 0, itemOf(q, 8, 7), lifetimes.at(q));
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_CamLifetime[0], QStringLiteral("120"));
        QCOMPARE(pd().array_CamLifetime[1], QStringLiteral("120"));
        QCOMPARE(pd().array_CamLifetime[2], QStringLiteral("120"));
        QCOMPARE(pd().array_CamLifetime[3], QStringLiteral("0120"));
        QCOMPARE(pd().array_CamLifetime[4], QStringLiteral("3600"));
    }

    void thermostats_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("11") << 11150;
        QTest::newRow("12") << 12109;
    }

    // Thermostat records and their matrix rows stand in separate sections and are matched by
    // order: the first row line belongs to the first thermostat that has an address, here 3, the
    // second one to 10.
    void thermostats()
    {
        QFETCH(int, version);
        const bool v11 = version < 11200;
        OldFile file(version);
        // Thermostat 3's record starts at item 3 (three free sets before it).
        file.setItem(45, 0, 3 + 7, QStringLiteral("9999"));
        // Offset 32 in the record is the ninth set temperature. Offset 7, written just before,
        // holds an output target, so its 9999 becomes 1856 in version 11 and stays as it is in
        // version 12.
        file.setItem(45, 0, 3 + 32, QStringLiteral("28.5"));
        QString reg = file.lines(46).first();
        // A row line has two characters for each output. The first pair "21" belongs to output 0
        // and goes to the thermostat's two matrix rows, 2 * 3 = 6 and 7: cell (6, 0) becomes 2 and
        // cell (7, 0) becomes 1.
        reg.replace(0, 2, QStringLiteral("21"));
        file.lines(46)[0] = reg;
        QString dez = file.lines(47).first();
        dez.replace(0, 2, QStringLiteral("22"));
        file.lines(47)[0] = dez;
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_ThermoAddress[3], QStringLiteral("A3"));
        QCOMPARE(pd().array_ThermoAddress[10], QStringLiteral("A10"));
        QCOMPARE(pd().array_ThermoHeizKuehl[3], v11 ? QStringLiteral("1856") : QStringLiteral("9999"));
        QCOMPARE(pd().array_ThermoSetTemp9[3], QStringLiteral("28.5"));
        QCOMPARE(pd().array_ThermoSelfHeatingCompensation[3], QStringLiteral("1.000"));
        QCOMPARE(pd().array_matrix_Thermo_Switch.cell(6, 0), std::int16_t(2));
        QCOMPARE(pd().array_matrix_Thermo_Switch.cell(7, 0), std::int16_t(1));
        QCOMPARE(pd().array_matrix_Thermo_TASwitch.cell(6, 0), std::int16_t(2));
        QCOMPARE(pd().array_matrix_Thermo_TASwitch.cell(7, 0), std::int16_t(2));
        // Thermostat 10's rows are the second ones.
        QCOMPARE(pd().array_matrix_Thermo_Switch.cell(20, 0), std::int16_t(1));
        if (v11) {
            // Version 11 rows cover the first 512 outputs only.
            QCOMPARE(pd().array_matrix_Thermo_Switch.cell(6, 600), std::int16_t(0));
        }
    }

    // Opened, saved, opened with the current reader and saved again: the
    // two saved texts are the same.
    void savedTextsAgree_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("11102") << 11102;
        QTest::newRow("11103") << 11103;
        QTest::newRow("12002") << 12002;
        QTest::newRow("12108") << 12108;
        QTest::newRow("12109") << 12109;
    }

    // This test goes through open_file() instead of a reader, so the choice of the reader by
    // version and the steps after it are included. If the two saved texts differ, the converted
    // model held something that did not survive saving and reading.
    void savedTextsAgree()
    {
        QFETCH(int, version);
        OldFile file(version, {0, 3, 200});
        m_prompts->queueAnswer(MsgAnswer::No);
        writeFile(file.bytes());
        // The path is given with its extension here, and the open splits it: afterwards
        // ProjectPath is the bare base again.
        pd().ProjectPath = base() + QStringLiteral(".qov");
        QCOMPARE(open_file(pd()), OpenResult::Loaded);
        QCOMPARE(pd().ProjectLoaded, std::int16_t(1));
        QCOMPARE(pd().ProjectPath, base());
        const test::Resaved saved = test::saveOpenAndSaveAgain(pd(), m_dir->filePath(QStringLiteral("neu.qovnet")));
        QVERIFY(saved.ok);
        QCOMPARE(saved.second, saved.first);
        // Two equal texts could both lack the data, so values from the old file are looked up in
        // the reopened model as well.
        QCOMPARE(saved.reopened->array_TasterText[200 * 128 + 3], OldFile::keyLabel(200, 3));
        QCOMPARE(saved.reopened->array_ThermoAddress[10], QStringLiteral("A10"));
    }

    // The same bad line is damage in version 12 and a note in version 11
    // after the question.
    void badLaterLines_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("place");
        const QList<int> versions = {12109, 11150};
        for (int version : versions) {
            // Integer division gives 12 or 11, which keeps the row names of the two versions
            // apart.
            const QByteArray v = QByteArray::number(version / 1000);
            const QString keysToReg = QStringLiteral("Tasten ---> Switch-Matrix (REG)");
            // Modules and sources count from 0. regOutputsAndMotors() uses 127 and 1023 as the
            // last numbers, so 128 and 1024 are each one too high.
            QTest::newRow(v + ": switch module 128") << version << 48 << "module 128" << keysToReg;
            QTest::newRow(v + ": switch source 1024") << version << 48 << "source 1024" << keysToReg;
            QTest::newRow(v + ": row without CR") << version << 49 << "no CR" << "Tasten ---> Switch-Matrix (DEZ)";
            QTest::newRow(v + ": restart 7x") << version << 10 << "7x" << "Schaltaktoren REG: Initialwerte";
            QTest::newRow(v + ": thermostat row short") << version << 46 << "short row" << "Thermo ----> Switch-Matrix (REG)";
            QTest::newRow(v + ": thermostat letter") << version << 47 << "letter" << "Thermo ----> Switch-Matrix (DEZ)";
            QTest::newRow(v + ": DEZ motor line ends at 100")
                << version << 42 << "motor 100" << "Schaltaktoren DEZ: Motor-Mk2-Parameter";
            QTest::newRow(v + ": lifetime abc") << version << 36 << "abc" << "IP-Kameras neue TERAVIN Web-App";
        }
    }

    // Writes one bad line into a later section and splits at the outcome. Version 12 must stop
    // with a message naming section and line; version 11 must finish, note the same place and have
    // read what follows.
    void badLaterLines()
    {
        QFETCH(int, version);
        QFETCH(int, section);
        QFETCH(QString, kind);
        QFETCH(QString, place);
        const bool v11 = version < 11200;
        OldFile file(version);
        // A matrix row for REG modules has 24 values, each followed by a hyphen, and ends with a
        // CR of its own. The rows with a bad module or source are otherwise well formed, so the
        // number alone is at fault; "no CR" leaves out just the ending. The short thermostat row
        // is one character below two per output, 1023 or 2047, and the cut motor line keeps 100
        // modules of two motors with 23 items.
        const QString zeros = QStringLiteral("0-").repeated(24);
        if (kind == QLatin1String("module 128"))
            file.lines(section)[0] = QStringLiteral("0>128#") + zeros + QLatin1Char('\r');
        else if (kind == QLatin1String("source 1024"))
            file.lines(section)[0] = QStringLiteral("1024>0#") + zeros + QLatin1Char('\r');
        else if (kind == QLatin1String("no CR"))
            file.lines(section)[0] = QStringLiteral("0>0#5-5-5-5-5-5-");
        else if (kind == QLatin1String("7x"))
            file.setItem(section, 0, 5, QStringLiteral("7x"));
        else if (kind == QLatin1String("short row"))
            file.lines(section)[0] = QString((v11 ? 1024 : 2048) - 1, QLatin1Char('1')) + QLatin1Char('\r');
        else if (kind == QLatin1String("letter"))
            file.lines(section)[0].replace(7, 1, QStringLiteral("x"));
        else if (kind == QLatin1String("motor 100"))
            file.setItems(section, 0, file.items(section, 0).mid(0, 100 * 2 * 23));
        else
            file.setItem(section, 0, itemOf(2, 8, 7), QStringLiteral("abc"));

        m_prompts->queueAnswer(MsgAnswer::No);
        // Version 12 shows a second box for the damage and needs an answer to it. Version 11
        // writes a note instead, so an extra answer would stay in the queue.
        if (!v11)
            m_prompts->queueAnswer(MsgAnswer::Ok);
        const OpenOutcome outcome = open(file, file.bytes());
        if (!v11) {
            QCOMPARE(outcome, OpenOutcome::Damaged);
            QVERIFY2(lastBoxText().contains(QStringLiteral("\"%1\", Zeile %2").arg(place).arg(file.lineOf(section))),
                     qPrintable(lastBoxText()));
            // The message names the place but does not repeat the bad text from the file.
            QVERIFY(!lastBoxText().contains(QStringLiteral("abc")));
            return;
        }
        QCOMPARE(outcome, OpenOutcome::Loaded);
        QVERIFY2(MessageText::text().contains(QStringLiteral("Zeile %1 (%2)").arg(file.lineOf(section)).arg(place)),
                 qPrintable(MessageText::text()));
        // Reading went on behind the bad line.
        QCOMPARE(pd().array_ThermoAddress[10], section == 45 ? QString() : QStringLiteral("A10"));
        // Module 100 is the first one behind the cut, since modules 0 to 99 were kept, so its
        // first motor must show the default type.
        if (kind == QLatin1String("motor 100"))
            QCOMPARE(pd().array_MotDez_Typ[dezOutputIndex(100, 0)], QStringLiteral("00Lamellenstore 90°/0°"));
        // Text that is not a number is kept and noted, whereas cameraLifetimes() shows that a
        // number outside the limits is replaced by "120".
        if (kind == QLatin1String("abc"))
            QCOMPARE(pd().array_CamLifetime[2], QStringLiteral("abc"));
    }

    // A row is present when its deciding text, as read, is not empty: an
    // area name or thermostat address of a control character alone
    // brings its row, and texts are stored as read.
    void controlCharacterTextsBringTheirRow()
    {
        OldFile file(12109, {0, 3, 5});
        // Item 5 is the area name of combination 5. If the reader took the control character for
        // an empty name, it would skip the combination's record and lose its place in the records.
        file.setItem(7, 0, 5, QString(QChar(1)));
        QStringList thermostats = file.items(45, 0);
        // Index 3 is the address of thermostat 3. Its matrix row is still in the file, so treating
        // the address as empty would hand that row to thermostat 10; the last two checks would
        // then fail.
        thermostats[3] = QString(QChar(2));
        file.setItems(45, 0, thermostats);
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_EGOGText[5], QString(QChar(1)));
        QCOMPARE(pd().array_TasterText[5 * 128], OldFile::keyLabel(5, 0));
        QCOMPARE(pd().array_ThermoAddress[3], QString(QChar(2)));
        QCOMPARE(pd().array_ThermoAddress[10], QStringLiteral("A10"));
        QCOMPARE(pd().array_matrix_Thermo_Switch.cell(20, 0), std::int16_t(1));
    }

    // An area line with more names than the model has places is not damage. The 44 extra names
    // must neither be stored nor disturb the record line that follows, which the title of
    // combination 3 shows.
    void surplusAreaItemsAreIgnored()
    {
        OldFile file(12109, {0, 3});
        QStringList areas = file.items(7, 0);
        for (int i = 0; i < 44; ++i)
            areas << QStringLiteral("zuviel");
        file.setItems(7, 0, areas);
        QCOMPARE(openAnswering(file), OpenOutcome::Loaded);
        QCOMPARE(pd().array_EGOGText[255], QString());
        QCOMPARE(pd().array_Kombination[3], QStringLiteral("K3"));
    }
};

// Runs without a graphical application object, which is enough because the message boxes are
// answered by the scripted prompts. The .moc include behind it is needed since the Q_OBJECT class
// is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestReader1112)
#include "tst_reader_11_12.moc"
