// The radio assignment of a slot: storing a sender ID with its questions
// and refusals, the receiver's sender list, the reading of a receiver's log
// entry, the marking of changed receivers, and the receiver dialog's
// working copies.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/radio/receivers.h"
#include "inputs/radio/senderassignment.h"
#include "inputs/radio/teachin.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using platform::MsgAnswer;

// Lets lists of answers travel through QTest::addColumn and QFETCH, which handle values by
// metatype. The macro specialises a template and so has to stand outside the namespaces.
Q_DECLARE_METATYPE(QList<qov::platform::MsgAnswer>)

namespace {

// The slot under test, a second slot that may already hold the same ID, and the receiver that is
// filled up to its limit. The filler senders start at slot 200, clear of both slots.
constexpr int kSlot = 5;
constexpr int kHolderSlot = 100;
constexpr int kFullReceiver = 3;
// Eight upper-case hexadecimal digits, the form that StoreSenderId accepts.
const QString kId = QStringLiteral("0187A3F2");

// A log entry: characters 25 to 32 the ID, 34 and 35 the quality.
QByteArray logEntry(const QByteArray &id = "0187A3F2", const QByteArray &quality = "57")
{
    // The time stamp with its trailing blank is 24 characters long, which puts an 8-character ID
    // at 25 to 32, a blank at 33 and the quality at 34 and 35. A shorter ID shifts the quality
    // forward and shortens the whole entry.
    return "2024-03-02 10:11:12.345 " + id + ' ' + quality;
}

QByteArray module(int index, const QByteArray &children)
{
    // Builds a complete module element with a double-quoted index. Rows that need a malformed or
    // differently written module spell out the markup themselves.
    return "<u:module class=\"masterZephyrModule\" index=\"" + QByteArray::number(index) + "\">\r\n" + children +
           "</u:module>\r\n";
}

QByteArray withEntry(const QByteArray &entry) { return "<u:logEntry>" + entry + "</u:logEntry>\r\n"; }

// The snapshot the input window takes when it opens.
void takeSnapshot(ProjectData &d)
{
    // MarkChangedReceivers compares the project with these copies. Call this after the starting
    // values are set and before the change under test, or the change becomes part of the snapshot
    // and goes unnoticed.
    d.array_RadioSenderIdSnapshot = d.array_RadioSenderId;
    d.array_RadioSenderKeySnapshot = d.array_RadioSenderKey;
    d.array_RadioSenderExtraSnapshot = d.array_RadioSenderExtra;
    d.array_RadioReceiverSnapshot = d.array_RadioReceiver;
    d.array_RadioKindSnapshot = d.array_RadioKind;
    d.array_RadioLuxThresholdSnapshot = d.array_RadioLuxThreshold;
    d.array_RadioParam1Snapshot = d.array_RadioParam1;
    d.array_RadioParam2Snapshot = d.array_RadioParam2;
    d.array_TasterAdresseSnapshot = d.array_TasterAdresse;
}

// Returns the marked receiver numbers in ascending order, so expected lists must be sorted the
// same way.
QList<int> markedReceivers(const ProjectData &d)
{
    QList<int> marked;
    for (int r = 0; r < model::RadioReceivers; ++r)
        if (d.array_RadioReceiverChanged[r] == 1)
            marked << r;
    return marked;
}

}  // namespace

// Each test works on its own reset project and its own prompts. Expected dialogs are scripted in
// advance, and the tests then compare what was shown and what ended up in the project.
class TstRadioAssignment : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;

    // Gives the message texts in the order they were shown, so comparing the list checks the
    // wording, the number and the sequence of the dialogs together.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const platform::MessageRequest &r : prompts->shown())
            texts << r.text;
        return texts;
    }

private slots:
    void init()
    {
        data = std::make_unique<ProjectData>();
        ResetProjectData(*data);
        prompts = std::make_unique<test::ScriptedPrompts>();
    }
    void cleanup()
    {
        // A queued answer left over means that an expected dialog never appeared, so this check
        // applies to every test and row. On failure QCOMPARE returns before the resets, but init
        // replaces both objects anyway.
        QCOMPARE(prompts->pendingAnswers(), 0);
        prompts.reset();
        data.reset();
    }

    // Each row gives the slot's state when the dialog opens, the edited ID and receiver, the
    // surroundings, the replies and the expected result. Receiver 255 means none, while 0 is a
    // real receiver.
    void storeSenderId_data()
    {
        QTest::addColumn<QString>("loadedId");
        QTest::addColumn<int>("loadedReceiver");
        QTest::addColumn<QString>("editedId");
        QTest::addColumn<int>("editedReceiver");
        QTest::addColumn<bool>("holder");       // slot 100 holds kId at receiver 1
        QTest::addColumn<bool>("fullReceiver");  // receiver 3 has 32 senders
        QTest::addColumn<QList<MsgAnswer>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("holderCleared");

        // Asked when the slot already had an ID and the edited one differs; a slot that was empty
        // is filled without it.
        const QString change = QStringLiteral("Wenn Sie diese ID ändern, müssen Sie auch den entsprechenden Sender "
                                              "ersetzen. Soll diese ID geändert werden?");
        const QString move1to2 = QStringLiteral("Diese ID existiert zur Zeit im Empfänger 1. Soll diese auf den neuen "
                                                "Empfänger 2 verschoben werden?");
        const QString move1to3 = QStringLiteral("Diese ID existiert zur Zeit im Empfänger 1. Soll diese auf den neuen "
                                                "Empfänger 3 verschoben werden?");
        // The source named here is the edited slot's own receiver, because moving only the
        // receiver also counts as moving the ID.
        const QString move2to3 = QStringLiteral("Diese ID existiert zur Zeit im Empfänger 2. Soll diese auf den neuen "
                                                "Empfänger 3 verschoben werden?");
        const QString limit =
            QStringLiteral("Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden");

        const QList<MsgAnswer> ok{MsgAnswer::Ok};
        const QList<MsgAnswer> none;
        const QList<MsgAnswer> yes{MsgAnswer::Yes};
        const QList<MsgAnswer> no{MsgAnswer::No};

        QTest::newRow("no ID") << "" << 255 << "" << 0 << false << false << ok
                               << QStringList{"Es muss eine ID definiert werden"} << false << false;
        QTest::newRow("no receiver") << "" << 255 << kId << 255 << false << false << ok
                                     << QStringList{"Es muss ein Empfänger definiert werden"} << false << false;
        // All seven characters are valid hexadecimal digits, so only the length can cause the
        // refusal.
        QTest::newRow("7 characters") << "" << 255 << "0187A3F" << 0 << false << false << ok
                                      << QStringList{"Die ID muss 8 Zeichen lang sein"} << false << false;
        QTest::newRow("G is no hexadecimal digit")
            << "" << 255 << "0187A3G2" << 0 << false << false << ok
            << QStringList{"Die ID ist nicht korrekt (falsches Zahlenformat)"} << false << false;
        // The same digits as the accepted ID, so the case of the letters alone decides.
        QTest::newRow("lower case is refused")
            << "" << 255 << "0187a3f2" << 0 << false << false << ok
            << QStringList{"Die ID ist nicht korrekt (falsches Zahlenformat)"} << false << false;
        QTest::newRow("first ID of the slot") << "" << 255 << kId << 2 << false << false << none << QStringList{}
                                              << true << false;
        // The receiver stays the same and no other slot holds the new ID, so the change question
        // is the only dialog.
        QTest::newRow("changing a known ID, No") << "11111111" << 2 << kId << 2 << false << false << no
                                                 << QStringList{change} << false << false;
        QTest::newRow("changing a known ID, Cancel") << "11111111" << 2 << kId << 2 << false << false
                                                     << QList<MsgAnswer>{MsgAnswer::Cancel} << QStringList{change}
                                                     << false << false;
        QTest::newRow("changing a known ID, Yes") << "11111111" << 2 << kId << 2 << false << false << yes
                                                  << QStringList{change} << true << false;
        // After Yes the ID may exist only once, so slot 100 loses its ID and its receiver goes
        // back to 255.
        QTest::newRow("moving the ID from another slot, Yes")
            << "" << 255 << kId << 2 << true << false << yes << QStringList{move1to2} << true << true;
        QTest::newRow("moving the ID from another slot, No: nothing cleared")
            << "" << 255 << kId << 2 << true << false << no << QStringList{move1to2} << false << false;
        // Receiver 3 already has 32 senders. The limit is reported only after the move was
        // confirmed, so the previous holder must not be cleared before the limit has been checked;
        // otherwise the ID would be lost from both slots.
        QTest::newRow("33rd sender: refused after the questions, nothing cleared")
            << "" << 255 << kId << kFullReceiver << true << true << yes + ok << QStringList{move1to3, limit}
            << false << false;
        // The ID is unchanged, so the change question is skipped and only the move question and
        // the limit appear. The slot keeps both its ID and receiver 2.
        QTest::newRow("only the receiver changes, to a full one: the slot keeps its ID")
            << kId << 2 << kId << kFullReceiver << false << true << yes + ok << QStringList{move2to3, limit} << false
            << false;
        // Slots 200 to 231 and the edited slot together make 33 senders at receiver 3. Storing
        // still succeeds, because the limit applies to a new assignment and not to one that stays
        // where it is.
        QTest::newRow("unchanged ID and receiver: no question, no limit")
            << kId << kFullReceiver << kId << kFullReceiver << false << true << none << QStringList{} << true << false;
    }
    void storeSenderId()
    {
        QFETCH(QString, loadedId);
        QFETCH(int, loadedReceiver);
        QFETCH(QString, editedId);
        QFETCH(int, editedReceiver);
        QFETCH(bool, holder);
        QFETCH(bool, fullReceiver);
        QFETCH(QList<MsgAnswer>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, stored);
        QFETCH(bool, holderCleared);

        // The loaded state goes into the project first, since SenderEdit::load reads it from
        // there. The key "alt" shows later whether the slot was overwritten.
        data->array_RadioSenderId[kSlot] = loadedId;
        data->array_RadioReceiver[kSlot] = std::int16_t(loadedReceiver);
        data->array_RadioSenderKey[kSlot] = QStringLiteral("alt");
        if (holder) {
            data->array_RadioSenderId[kHolderSlot] = kId;
            data->array_RadioReceiver[kHolderSlot] = 1;
        }
        if (fullReceiver) {
            for (int s = 0; s < MaxSendersPerReceiver; ++s) {
                // Pads the counter to six decimal digits, so s = 31 gives "FF000031". The IDs are
                // 8 characters long, differ from one another and never equal kId.
                data->array_RadioSenderId[200 + s] = QStringLiteral("FF%1").arg(s, 6, 10, QLatin1Char('0'));
                data->array_RadioReceiver[200 + s] = kFullReceiver;
            }
        }
        // The replies are queued in the order the dialogs are expected, for example Yes to the
        // move and then Ok to the limit.
        for (const MsgAnswer a : answers)
            prompts->queueAnswer(a);

        SenderEdit edit = SenderEdit::load(*data, kSlot);
        // Only the dialog's working copy changes here; the project keeps its old values until
        // StoreSenderId accepts them. Every field gets a new value so that a forgotten one is
        // noticed.
        edit.edited.id = editedId;
        edit.edited.receiver = std::int16_t(editedReceiver);
        edit.edited.key = QStringLiteral("neu");
        edit.edited.extra = QStringLiteral("x");
        edit.edited.kind = 2;
        edit.edited.luxThreshold = 40;
        edit.edited.param1 = 7;
        edit.edited.param2 = 9;
        const StoreOutcome outcome = StoreSenderId(*data, edit);

        QCOMPARE(shownTexts(), messages);
        QCOMPARE(outcome == StoreOutcome::Stored, stored);
        // Reads the slot back from the project, so the checks cover what was stored and not the
        // working copy.
        const RadioAssignment slot = RadioAssignment::fromSlot(*data, kSlot);
        if (stored) {
            QCOMPARE(slot.id, editedId);
            QCOMPARE(slot.receiver, std::int16_t(editedReceiver));
            QCOMPARE(slot.key, QStringLiteral("neu"));
            QCOMPARE(slot.extra, QStringLiteral("x"));
            QCOMPARE(slot.kind, std::int16_t(2));
            QCOMPARE(slot.luxThreshold, std::int16_t(40));
            QCOMPARE(slot.param1, std::int16_t(7));
            QCOMPARE(slot.param2, std::int16_t(9));
        } else {
            // A refusal must leave the slot as it was loaded, with the old key still in place.
            QCOMPARE(slot.id, loadedId);
            QCOMPARE(slot.receiver, std::int16_t(loadedReceiver));
            QCOMPARE(slot.key, QStringLiteral("alt"));
        }
        // The other slot is either emptied completely or left alone: no ID and receiver 255, or
        // the ID still at receiver 1.
        if (holder) {
            QCOMPARE(data->array_RadioSenderId[kHolderSlot].isEmpty(), holderCleared);
            QCOMPARE(data->array_RadioReceiver[kHolderSlot], std::int16_t(holderCleared ? 255 : 1));
        }
        // These rows are recognised by their last message. Reaching the limit resets the edited
        // values, while the slot in the project keeps what it had, as checked above.
        if (messages.contains(QStringLiteral("Es können maximal 32 Sender-IDs zu einem Empfänger zugewiesen werden"))) {
            // The limit empties the dialog's working copy.
            QVERIFY(edit.edited.id.isEmpty());
            QVERIFY(edit.edited.key.isEmpty());
            QCOMPARE(edit.edited.receiver, std::int16_t(255));
            QCOMPARE(edit.edited.kind, std::int16_t(0));
        }
    }

    void storeSenderIdMessagesAreInformationBoxes()
    {
        // An unedited slot of a reset project already fails one of the checks, so a single Ok is
        // enough.
        SenderEdit edit = SenderEdit::load(*data, kSlot);
        prompts->queueAnswer(MsgAnswer::Ok);
        StoreSenderId(*data, edit);
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Information"));
        QCOMPARE(prompts->shown().first().icon, platform::MsgIcon::Information);
    }

    void listReceiverSenderIds()
    {
        data->array_RadioReceiverName[2] = QStringLiteral("Keller");
        data->array_RadioReceiverEnabled[2] = 1;
        // Slot 7 is filled before slot 3, yet the list follows the slot order and numbers its
        // lines from 1. Slot 9 belongs to receiver 1 and must not appear.
        data->array_RadioReceiver[7] = 2;
        data->array_RadioSenderId[7] = QStringLiteral("AAAAAAAA");
        data->array_RadioSenderKey[7] = QStringLiteral("Schlüssel");
        data->array_RadioReceiver[3] = 2;
        data->array_RadioSenderId[3] = QStringLiteral("BBBBBBBB");
        data->array_RadioReceiver[9] = 1;
        data->array_RadioSenderId[9] = QStringLiteral("CCCCCCCC");
        // The key follows the ID after two blanks, and these remain when the key is empty, as in
        // the first line.
        QCOMPARE(ListReceiverSenderIds(*data, 2),
                 QStringLiteral("Sender-IDs, die diesem Empfänger bereits zugewiesen sind:\r\n\r\n"
                                "Zephyr 2: Keller - AKTIVIERT\r\n1: BBBBBBBB  \r\n2: AAAAAAAA  Schlüssel\r\n"));
        // A receiver without a name or senders still gets its heading; the empty name leaves two
        // blanks in a row.
        QCOMPARE(ListReceiverSenderIds(*data, 4),
                 QStringLiteral("Sender-IDs, die diesem Empfänger bereits zugewiesen sind:\r\n\r\n"
                                "Zephyr 4:  - NICHT AKTIVIERT\r\n"));
    }

    void countsAssignedSlots()
    {
        // Sets two slots far apart to receiver 0 and one to receiver 7. The count of exactly 2
        // also shows that unassigned slots are not taken for receiver 0.
        data->array_RadioReceiver[0] = 0;
        data->array_RadioReceiver[4095] = 0;
        data->array_RadioReceiver[17] = 7;
        const ReceiverCounters counters = countReceiverAssignments(*data);
        QCOMPARE(counters[0], 2);
        QCOMPARE(counters[7], 1);
        QCOMPARE(counters[1], 0);
    }

    void senderDialogChecks_data()
    {
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        // The program title inside this text must match the ProgramTitle that the test sets.
        const QString saveAs = QStringLiteral(
            "Wenn Sie die neuen Funktionen von <<TERAVIN Setup Rondell 14.001>> nutzen möchten, wählen Sie "
            "'Speichern unter' und den neusten Dateityp. Achtung: Das Betriebssystem des Masters muss auf die "
            "Version 9.2 aufgerüstet werden.");
        QTest::newRow("version 800") << "800" << "5" << false << saveAs;
        QTest::newRow("version 900") << "900" << "5" << false << saveAs;
        // Both conditions fail here but only the version message may appear, so the version has to
        // be checked before the address.
        QTest::newRow("version 911, no address: the version decides") << "911" << "" << false << saveAs;
        QTest::newRow("no address") << "14.001" << "" << false << "Bitte Adresse auswählen";
        QTest::newRow("opens") << "14.001" << "5" << true << "";
    }
    void senderDialogChecks()
    {
        QFETCH(QString, fileVersion);
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        data->ProgramTitle = QStringLiteral("<<TERAVIN Setup Rondell 14.001>>");
        data->FileVersionText = fileVersion;
        data->CurrentCombination = 3;
        data->CurrentSlot = 2;
        // The address is looked up for the current combination and slot, so it must be stored at
        // exactly that index.
        data->array_TasterAdresse[slotIndex(3, 2)] = address;
        if (!message.isEmpty())
            prompts->queueAnswer(MsgAnswer::Ok);
        QCOMPARE(maySenderDialogOpen(*data), opens);
        QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        // ProjectModified is 0 after a reset, so the check itself sets it to 1, and it does so
        // even when the dialog is refused.
        QCOMPARE(data->ProjectModified, std::int16_t(1));
    }

    // The rows fix how strictly the reply is read: which module counts, where the search stops,
    // and which characters of the entry are used.
    void readsReceiverLogEntry_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("receiver");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("quality");
        const QByteArray entry1 = module(1, withEntry(logEntry()));
        QTest::newRow("receiver 1") << entry1 << 1 << true << kId << "57";
        // Tag and attribute names match in either case.
        QTest::newRow("tags and attribute in other case")
            << QByteArray("<U:MODULE CLASS=\"masterZephyrModule\" INDEX=\"1\"><U:LOGENTRY>" + logEntry() +
                          "</U:LOGENTRY></U:MODULE>")
            << 1 << true << kId << "57";
        // Text after character 35 is ignored, and the quality keeps its leading blank instead of
        // being trimmed.
        QTest::newRow("longer entry: only its ID and quality characters")
            << module(1, withEntry(logEntry("ABCDEF01", " 9") + " und mehr")) << 1 << true << "ABCDEF01" << " 9";
        // The index has to match as a whole; comparing only its beginning would take 10 for 1.
        QTest::newRow("module 10 is not receiver 1") << module(10, withEntry(logEntry())) << 1 << false << "" << "";
        // The search must stop at the end of module 2, or the entry of module 3 would be credited
        // to receiver 2.
        QTest::newRow("entry after receiver 2's module end")
            << module(2, QByteArray()) + module(3, withEntry(logEntry())) << 2 << false << "" << "";
        // The entry itself is complete, but without the module's end tag it is not accepted.
        QTest::newRow("module never ends") << QByteArray("<u:module index=\"1\">" + withEntry(logEntry())) << 1
                                           << false << "" << "";
        QTest::newRow("entry without its end tag")
            << module(1, "<u:logEntry>" + logEntry() + "\r\n") << 1 << false << "" << "";
        // The entry comes to 24 + 7 + 1 + 2 = 34 characters, one short of the 35 needed to reach
        // the end of the quality.
        QTest::newRow("ID of 7 characters: entry too short")
            << module(1, withEntry(logEntry("0187A3F", "57"))) << 1 << false << "" << "";
        QTest::newRow("index not quoted")
            << QByteArray("<u:module index=1>" + withEntry(logEntry()) + "</u:module>") << 1 << false << "" << "";
        // Single quotes are valid XML, but only double quotes are recognised here.
        QTest::newRow("index in single quotes")
            << QByteArray("<u:module index='1'>" + withEntry(logEntry()) + "</u:module>") << 1 << false << "" << "";
        QTest::newRow("second module of two") << module(0, QByteArray()) + entry1 << 1 << true << kId << "57";
    }
    void readsReceiverLogEntry()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, receiver);
        QFETCH(bool, found);
        QFETCH(QString, id);
        QFETCH(QString, quality);
        // An entry that cannot be read gives an empty optional, so the ID and quality columns
        // matter only in rows with a result.
        const std::optional<ReceiverLogEntry> entry = readReceiverLogEntry(reply, receiver);
        QCOMPARE(entry.has_value(), found);
        if (found) {
            QCOMPARE(entry->id, id);
            QCOMPARE(entry->quality, quality);
        }
    }

    void markChangedReceivers_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<int>>("marked");
        QTest::newRow("nothing changed") << 2 << 2 << "" << QList<int>{};
        // A move affects both ends: receiver 2 loses the sender and receiver 5 gains it, so both
        // are marked.
        QTest::newRow("moved from 2 to 5") << 2 << 5 << "" << QList<int>{2, 5};
        // 255 is not a receiver, so a first assignment marks only the new one and a removal only
        // the old one.
        QTest::newRow("first assignment to 3") << 255 << 3 << "" << QList<int>{3};
        QTest::newRow("assignment removed") << 4 << 255 << "" << QList<int>{4};
        QTest::newRow("input address changed") << 6 << 6 << "address" << QList<int>{6};
        QTest::newRow("ID changed") << 1 << 1 << "id" << QList<int>{1};
        // The test turns "abc" into "ABC", which must count as a change, so the key comparison
        // respects case.
        QTest::newRow("key changed in case only") << 1 << 1 << "key" << QList<int>{1};
        QTest::newRow("extra text changed") << 0 << 0 << "extra" << QList<int>{0};
        QTest::newRow("kind changed") << 7 << 7 << "kind" << QList<int>{7};
        QTest::newRow("brightness threshold changed") << 7 << 7 << "lux" << QList<int>{7};
        QTest::newRow("parameter 2 changed") << 7 << 7 << "param2" << QList<int>{7};
        // The ID does change, but with no receiver before or after there is nothing to mark.
        QTest::newRow("no receiver: changes mark nothing") << 255 << 255 << "id" << QList<int>{};
    }
    void markChangedReceivers()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(QString, field);
        QFETCH(QList<int>, marked);
        constexpr int s = 1234;
        data->array_RadioReceiver[s] = std::int16_t(before);
        // The key has to be in place before the snapshot is taken; then the "key" row differs from
        // it in case alone.
        data->array_RadioSenderKey[s] = QStringLiteral("abc");
        takeSnapshot(*data);
        data->array_RadioReceiver[s] = std::int16_t(after);
        // Changes exactly one further value, so a mark can be traced to that array. An empty field
        // name leaves the receiver as the only possible difference.
        if (field == QLatin1String("address"))
            data->array_TasterAdresse[s] = QStringLiteral("12");
        else if (field == QLatin1String("id"))
            data->array_RadioSenderId[s] = kId;
        else if (field == QLatin1String("key"))
            data->array_RadioSenderKey[s] = QStringLiteral("ABC");
        else if (field == QLatin1String("extra"))
            data->array_RadioSenderExtra[s] = QStringLiteral("x");
        else if (field == QLatin1String("kind"))
            data->array_RadioKind[s] = 2;
        else if (field == QLatin1String("lux"))
            data->array_RadioLuxThreshold[s] = 30;
        else if (field == QLatin1String("param2"))
            data->array_RadioParam2[s] = 1;
        MarkChangedReceivers(*data);
        QCOMPARE(markedReceivers(*data), marked);
    }

    void markedReceiversStayMarked()
    {
        // Project and snapshot are equal here, so the mark on receiver 7 can only be the earlier
        // one. MarkChangedReceivers adds marks and does not clear those already set.
        takeSnapshot(*data);
        data->array_RadioReceiverChanged[7] = 1;
        MarkChangedReceivers(*data);
        QCOMPARE(markedReceivers(*data), QList<int>{7});
    }

    void receiverEditsCountEveryEdit_data()
    {
        QTest::addColumn<bool>("typeAndDelete");
        QTest::newRow("untouched") << false;
        QTest::newRow("typed and deleted again") << true;
    }
    // Typing and deleting a character ends with the original text but still counts as a change,
    // because the edits are noted as they happen and not compared with the loaded name.
    void receiverEditsCountEveryEdit()
    {
        QFETCH(bool, typeAndDelete);
        data->array_RadioReceiverName[1] = QStringLiteral("Flur");
        ReceiverEdits edits = ReceiverEdits::load(*data);
        if (typeAndDelete) {
            edits.setLocation(1, QStringLiteral("Flurx"));
            edits.setLocation(1, QStringLiteral("Flur"));
        }
        QCOMPARE(edits.changed(), typeAndDelete);
        // Starts at 1 so that the effect of storing is visible: with edits, store sets it to 0 and
        // marks the project as modified; without edits it returns false and touches neither.
        data->RadioListChanged = 1;
        QCOMPARE(edits.store(*data), typeAndDelete);
        QCOMPARE(data->ProjectModified, std::int16_t(typeAndDelete ? 1 : 0));
        QCOMPARE(data->RadioListChanged, std::int16_t(typeAndDelete ? 0 : 1));
    }

    void receiverEditsStoreEveryReceiver()
    {
        ReceiverEdits edits = ReceiverEdits::load(*data);
        // Edits a name at one receiver and the enabled state at another, to show that store writes
        // each to its own entry and leaves receiver 0 disabled.
        edits.setLocation(0, QStringLiteral("Keller"));
        edits.setEnabled(7, true);
        QVERIFY(edits.store(*data));
        QCOMPARE(data->array_RadioReceiverName[0], QStringLiteral("Keller"));
        QCOMPARE(data->array_RadioReceiverEnabled[7], std::uint8_t(1));
        QCOMPARE(data->array_RadioReceiverEnabled[0], std::uint8_t(0));
        // The captions are built from the stored project data, in the same form as the heading of
        // the sender list.
        QCOMPARE(receiverCaption(*data, 7), QStringLiteral("Zephyr 7:  - AKTIVIERT"));
        QCOMPARE(receiverCaption(*data, 0), QStringLiteral("Zephyr 0: Keller - NICHT AKTIVIERT"));
    }
};

// The dialogs are scripted, so the tests need no GUI application; the moc include belongs to the
// Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TstRadioAssignment)
#include "tst_radioassignment.moc"
