// What the readers of every file version read past without stopping: the
// characters no text may hold (control characters and the bytes that
// Windows-1252 leaves undefined), which the readers of the current versions
// drop and the older readers keep, and the items a list line holds after
// the last one its reader takes. The model is what it was without them,
// and the main window's messages say how many there were and where the
// first stood.

#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "platform/ansi.h"
#include "projectfile/frame.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectfile.h"
#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder10.h"
#include "support/oldfilebuilder8.h"
#include "oldreaderfixture.h"

#include <QTest>

using namespace qov;
using test::OldFile;
using test::OldFile10;
using test::OldFile8;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Stand-ins for raw bytes, put in place after the builders have encoded
// the file, so the bytes reach the file exactly as given.
const QByteArray kTextMark("@TEXT@");
const QByteArray kNotesMark("@NOTES@");
// The notes keep every character, line-break marks 253 and 250 included.
const QByteArray kNotes("Notiz\x01\t\xfd\xfa" "Ende");

// A file with a marked text and extra items on one list line, and where
// they stand: the file lines and the places the messages name.
struct Built {
    QByteArray bytes;
    int textLine = 0;
    int extraLine = 0;
    QString extraPlace;
};

// A file of the current layout, written by the program for versions 14
// and 13 (the layout is the same), with its lines changed in place.
Built currentFile(bool version13, const QString &extras)
{
    ProjectData pd;
    ResetProjectData(pd);
    pd.ProjectId = QStringLiteral("Projekt");  // the reset makes a new one each time
    if (!generate_SetupFile_2(pd))
        qFatal("the file could not be written");
    QStringList lines = platform::splitCrLfLines(pd.ProjectFileText);
    if (version13) {
        lines[1] = QStringLiteral("13.000");
        lines[3] = QStringLiteral("13000");
    }
    auto valueLine = [&](int section) { return int(lines.indexOf(projectfile::sectionTitleLine(section))) + 1; };
    Built b;
    lines[valueLine(2)] = QString::fromLatin1(kNotesMark);
    // The name of the first REG switch output: the line's first item.
    QString &names = lines[valueLine(9)];
    names = QString::fromLatin1(kTextMark) + names.mid(names.indexOf(u'\r'));
    b.textLine = valueLine(9) + 1;
    lines[valueLine(10)] += extras;
    b.extraLine = valueLine(10) + 1;
    b.extraPlace = QStringLiteral("Schaltaktoren REG: Initialwerte");
    b.bytes = platform::toAnsi(lines.join(kCrLf) + kCrLf + kCrLf);
    return b;
}

// A file of version 12 or 11, built from that layout.
Built file11or12(int version, const QString &extras)
{
    OldFile file(version);
    file.lines(2)[0] = QString::fromLatin1(kNotesMark);
    file.setItem(9, 0, 0, QString::fromLatin1(kTextMark));
    file.lines(10)[0] += extras;
    Built b;
    b.textLine = file.lineOf(9);
    b.extraLine = file.lineOf(10);
    b.extraPlace = QStringLiteral("Schaltaktoren REG: Initialwerte");
    b.bytes = file.bytes();
    return b;
}

// A file of version 10: the text is the first output name's line, the
// extra items follow the colour templates, or the name's colour and tag
// on its own line.
Built file10(const QString &extras, bool onNameLine)
{
    OldFile10::Options o;
    o.used = {0};
    OldFile10 file(o);
    file.lines(OldFile10::Notes)[0] = QString::fromLatin1(kNotesMark);
    QString &name = file.lines(OldFile10::Names)[0];
    name = QString::fromLatin1(kTextMark);
    Built b;
    b.textLine = file.lineOf(OldFile10::Names);
    if (onNameLine) {
        name += QStringLiteral("\r255\rT\r") + extras;
        b.extraLine = b.textLine;
        b.extraPlace = QStringLiteral("Ausgangsnamen");
    } else {
        file.lines(OldFile10::Palette)[0] += extras;
        b.extraLine = file.lineOf(OldFile10::Palette);
        b.extraPlace = QStringLiteral("Farbvorlagen");
    }
    b.bytes = file.bytes();
    return b;
}

// A file of version 9.20: the text is the first output name, the extra
// items follow the Web-App elements.
Built file920(const QString &extras)
{
    OldFile8::Options o;
    o.used = {0};
    OldFile8 file(o);
    file.lines(OldFile8::Notes)[0] = QString::fromLatin1(kNotesMark);
    file.lines(OldFile8::Names)[0] = QString::fromLatin1(kTextMark);
    file.lines(OldFile8::Elements)[0] += extras;
    Built b;
    b.textLine = file.lineOf(OldFile8::Names);
    b.extraLine = file.lineOf(OldFile8::Elements);
    b.extraPlace = QStringLiteral("Web-App-Elemente");
    b.bytes = file.bytes();
    return b;
}

Built build(const QString &family, const QString &extras)
{
    if (family == QLatin1String("14") || family == QLatin1String("13"))
        return currentFile(family == QLatin1String("13"), extras);
    if (family == QLatin1String("12"))
        return file11or12(12109, extras);
    if (family == QLatin1String("11"))
        return file11or12(11150, extras);
    if (family.startsWith(QLatin1String("10")))
        return file10(extras, family == QLatin1String("10, name line"));
    return file920(extras);
}

bool keepsControls(const QString &family)
{
    return family != QLatin1String("14") && family != QLatin1String("13");
}

// The file text the model gives, without the data store's line, whose
// identifiers each open makes anew for the older files.
QString writtenWithoutDataStore(ProjectData &pd)
{
    if (!generate_SetupFile_2(pd))
        return QString();
    QStringList lines = platform::splitCrLfLines(pd.ProjectFileText);
    const qsizetype store = lines.indexOf(projectfile::sectionTitleLine(projectfile::kDataStoreSection));
    if (store >= 0 && store + 1 < lines.size())
        lines.removeAt(store + 1);
    return lines.join(kCrLf);
}

}  // namespace

class TestReadPast : public test::OldReaderFixture {
    Q_OBJECT

private:
    // Opens the file through the open dispatcher, answering the question
    // of the older versions with No; the messages it leaves.
    OpenResult open(const Built &b, const QByteArray &text, QString &messages)
    {
        QByteArray bytes = b.bytes;
        bytes.replace(kTextMark, text).replace(kNotesMark, kNotes);
        writeFile(bytes);
        ResetProjectData(pd());
        pd().ProjectPath = base() + QStringLiteral(".qov");
        pd().ShowLoadProgress = 1;
        m_prompts->clear();
        m_prompts->queueAnswer(platform::MsgAnswer::No);
        MessageText::setText(QString());
        const OpenResult result = open_file(pd());
        messages = MessageText::text();
        return result;
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void readPastAndNoted_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("extras");
        // What the messages count.
        QTest::addColumn<int>("characters");
        QTest::addColumn<int>("items");

        const QByteArray damaged("Licht \x81\x8d\x8f\x90\x9d \x00 \x1a Ende", 20);
        // Two items after the last, and text after the last CR, which is
        // one item without its CR.
        const QString two = QStringLiteral("7\r8\r");
        const QString one = QStringLiteral("7");
        auto row = [](const char *name, const char *family, const QByteArray &text, const QString &extras,
                      int characters, int items) {
            QTest::newRow(name) << QString::fromLatin1(family) << text << extras << characters << items;
        };
        row("14, plural", "14", damaged, two, 7, 2);
        row("14, singular", "14", QByteArray("Bad\tOben"), one, 1, 1);
        row("14, undamaged", "14", QByteArray("Licht"), QString(), 0, 0);
        row("13", "13", damaged, two, 7, 2);
        // The older versions keep the characters as read: nothing is
        // dropped there, and nothing said about them.
        row("12", "12", damaged, two, 0, 2);
        row("12, undamaged", "12", QByteArray("Licht"), QString(), 0, 0);
        row("11", "11", damaged, one, 0, 1);
        row("10", "10", damaged, two, 0, 2);
        row("10, undamaged", "10", QByteArray("Licht"), QString(), 0, 0);
        row("10, name line", "10, name line", damaged, one, 0, 1);
        row("10, name line undamaged", "10, name line", damaged, QString(), 0, 0);
        row("9.20", "9.20", damaged, two, 0, 2);
        row("9.20, undamaged", "9.20", QByteArray("Licht"), QString(), 0, 0);
    }

    void readPastAndNoted()
    {
        QFETCH(QString, family);
        QFETCH(QByteArray, text);
        QFETCH(QString, extras);
        QFETCH(int, characters);
        QFETCH(int, items);

        // The same file without the extra items, for the model.
        QString messages;
        QCOMPARE(open(build(family, QString()), text, messages), OpenResult::Loaded);
        const QString withoutExtras = writtenWithoutDataStore(pd());

        const Built b = build(family, extras);
        QCOMPARE(open(b, text, messages), OpenResult::Loaded);
        QCOMPARE(pd().ProjectNotes, QString::fromLatin1("Notiz\x01\t\r\nEnde"));
        QString kept = platform::fromAnsi(text);
        if (!keepsControls(family))
            kept = projectfile::withoutControlCharacters(kept);
        QCOMPARE(pd().array_SwitchOutputName[0], kept);
        QCOMPARE(writtenWithoutDataStore(pd()), withoutExtras);

        // The items' line stands above the characters' line.
        QString expected;
        if (items == 1)
            expected += QStringLiteral("Datei öffnen: 1 überzähliger Eintrag am Ende einer Tabellenzeile wurde "
                                       "übergangen; er steht in Zeile %1 (%2).\r\n")
                            .arg(b.extraLine)
                            .arg(b.extraPlace);
        else if (items > 1)
            expected += QStringLiteral("Datei öffnen: %1 überzählige Einträge am Ende von Tabellenzeilen wurden "
                                       "übergangen; der erste in Zeile %2 (%3).\r\n")
                            .arg(items)
                            .arg(b.extraLine)
                            .arg(b.extraPlace);
        if (characters == 1)
            expected += QStringLiteral("Datei öffnen: 1 Zeichen, das kein Text enthalten darf (ein Steuerzeichen oder "
                                       "ein in Windows-1252 nicht belegtes Byte), wurde entfernt; es steht in Zeile %1 "
                                       "(Schaltaktoren REG: Text, Farbe und Tag).\r\n")
                            .arg(b.textLine);
        else if (characters > 1)
            expected += QStringLiteral("Datei öffnen: %1 Zeichen, die kein Text enthalten darf (Steuerzeichen oder in "
                                       "Windows-1252 nicht belegte Bytes), wurden entfernt; das erste in Zeile %2 "
                                       "(Schaltaktoren REG: Text, Farbe und Tag).\r\n")
                            .arg(characters)
                            .arg(b.textLine);
        QCOMPARE(messages, expected);
    }
};

QTEST_GUILESS_MAIN(TestReadPast)
#include "tst_readpast.moc"
