#include "projectfile/opendispatch.h"

#include "core/constants.h"
#include "core/areacodes.h"
#include "core/areas.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/textroutines.h"
#include "projectfile/projectcommands.h"
#include "projectfile/reader_10.h"
#include "projectfile/reader_11_12.h"
#include "projectfile/reader_8_9.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>

namespace qov {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kHeaderLines = 6;

std::array<FileReaderFunction, 8> &readers()
{
    static std::array<FileReaderFunction, 8> table = [] {
        std::array<FileReaderFunction, 8> t{};
        t[int(FileReader::V14)] = &open_14_00;
        t[int(FileReader::V13)] = &open_13_00;
        t[int(FileReader::V12)] = &open_12_00;
        t[int(FileReader::V11)] = &open_11_00;
        t[int(FileReader::V10)] = &open_10_00;
        t[int(FileReader::V8to920)] = &open_8_00_to_9_20;
        return t;
    }();
    return table;
}

// How far the header read got.
enum class HeaderRead {
    Read,      // six lines, or fewer where the file ends before them
    NoHeader,  // six lines do not end within the bound, or it is no file to read (a pipe, a device)
    NotOpened, // the file cannot be opened at all
};

// The six header lines (a program title, two version texts, "ETB", a
// build identifier and an empty line) take less than 200 bytes in the
// files of every version from 8.00 on; the bound leaves room hundreds of
// times over. A file whose six lines do not end within it is no project
// file, however large it is.
constexpr qint64 kHeaderByteBound = 64 * 1024;

// The first six lines, read without taking in the rest of the file. Lines
// end only at CR LF; a line missing at the end reads as empty. The line
// ends are counted as the bytes come, so nothing is read twice.
HeaderRead readHeader(const QString &path, QStringList &lines, int &reason)
{
    QFile file(path);
    const QFileInfo info(path);
    // A named pipe, a device or a socket is never read: a pipe waits for a
    // writer, a device may give bytes without end, and none of them is a
    // project file.
    if (info.exists() && !info.isFile() && !info.isDir())
        return HeaderRead::NoHeader;
    errno = 0;
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        reason = info.isDir() ? EISDIR : errno;
        return HeaderRead::NotOpened;
    }
    QByteArray head;
    char chunk[4096];
    int lineEnds = 0;
    bool afterCr = false;
    bool ended = false;
    while (lineEnds < kHeaderLines && head.size() < kHeaderByteBound) {
        const qint64 got = file.read(chunk, std::min<qint64>(sizeof chunk, kHeaderByteBound - head.size()));
        if (got <= 0) {
            ended = true;
            break;
        }
        qint64 taken = 0;
        while (taken < got && lineEnds < kHeaderLines) {
            const char c = chunk[taken++];
            if (afterCr && c == '\n')
                ++lineEnds;
            afterCr = c == '\r';
        }
        head.append(chunk, taken);
    }
    if (lineEnds < kHeaderLines && !ended && !file.atEnd())
        return HeaderRead::NoHeader;
    lines = platform::splitCrLfLines(platform::fromAnsi(head));
    while (lines.size() < kHeaderLines)
        lines.append(QString());
    return HeaderRead::Read;
}

// Why the file could not be opened, naming it as the installer chose or
// typed it when nothing of that name is there.
void describeNotOpened(const QString &path, const QString &chosen, int reason, int &errorNumber,
                       QString &description)
{
    const bool missing = !QFileInfo::exists(path);
    errorNumber = missing ? errnum::FileNotFound : errnum::FileAccessError;
    description = missing ? QStringLiteral("Datei nicht gefunden: %1").arg(chosen)
                          : QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden (%2)")
                                .arg(path, platform::systemErrorText(reason));
}

// The file a chosen name stands for, split into the project's name and
// extension. A known extension is taken in whatever case the name spells
// it, so a save writes the same file again. A name without one is the file
// itself where it exists; only a name that is not there gets the current
// extension.
struct ChosenFile {
    QString name;
    QString extension;
    QString path() const { return name + extension; }
};

ChosenFile chosenFile(const QString &chosen, const QString &currentExtension)
{
    for (const QLatin1String ext : {kOldProjectExtension, kProjectExtension, kBackupExtension}) {
        if (chosen.endsWith(ext, Qt::CaseInsensitive))
            return {chosen.chopped(ext.size()), chosen.right(ext.size())};
    }
    if (QFileInfo::exists(chosen))
        return {chosen, QString()};
    return {chosen, currentExtension};
}

const QStringList &oldestVersionCodes()
{
    static const QStringList codes = {QStringLiteral("920"), QStringLiteral("911"), QStringLiteral("910"),
                                      QStringLiteral("900"), QStringLiteral("800")};
    return codes;
}

// Every project file from version 10 on names its version number in line
// 4; the oldest format names its version code in line 2 and leaves line 4
// empty. Line 1 cannot tell: the oldest files hold anything there.
bool hasProjectHeader(const QString &line2, const QString &line4)
{
    return isNumeric(line4) || oldestVersionCodes().contains(line2);
}

void refusalBox(const QString &text)
{
    platform::beepAndAsk(QStringLiteral("Information"), text, platform::MsgIcon::Information);
}

// The untitled project's name, with the program's version as its file
// version.
void nameUntitled(ProjectData &pd)
{
    pd.ProjectPath = kUntitledProjectName;
    pd.ProjectExtension = kProjectExtension;
    pd.FileVersionText = GetFactory().AppVersion().toString();
}

// What every refused or unfinished open leaves: the empty untitled project.
// The model was reset before the file was read; a reader that stopped has
// already put its own message up.
void leaveUntitled(ProjectData &pd)
{
    nameUntitled(pd);
    pd.ProjectModified = 0;
}

// What an open that read nothing leaves: the open project under its own
// name, or the untitled one.
void keepOpenProject(ProjectData &pd)
{
    if (!pd.PreviousProjectPath.isEmpty()) {
        pd.ProjectPath = pd.PreviousProjectPath;
        return;
    }
    pd.ProjectPath = kUntitledProjectName;
    if (pd.ProjectExtension.isEmpty())
        pd.ProjectExtension = kProjectExtension;
}

void refuseNonProjectFile(const QString &path)
{
    refusalBox(QStringLiteral("Öffnen nicht möglich: die Datei \"") + path
               + QStringLiteral("\" ist keine Projektdatei von TERAVIN Setup Rondell.") + kCrLf
               + QStringLiteral("Bitte wählen Sie eine Projektdatei (*.qovnet, *.qov).") + kCrLf);
}

void refuseNotYetReadable(ProjectData &pd, const QString &version)
{
    refusalBox(QStringLiteral("Öffnen nicht möglich: Dateien der Version ") + messageExcerpt(version)
               + QStringLiteral(" kann dieses Programm noch nicht lesen.") + kCrLf
               + QStringLiteral("Öffnen Sie die Datei mit dem Programm, mit dem sie gespeichert wurde, und "
                                "speichern Sie sie dort im neusten Dateityp.")
               + kCrLf);
    leaveUntitled(pd);
}

// The version as the installer knows it: the number of line 4, or the
// version code of the oldest format in line 2.
QString versionNameOf(const QString &line2, const QString &line4)
{
    return line4.isEmpty() ? line2 : line4;
}

}  // namespace

std::int16_t fileVersionNumberOf(const QString &line4)
{
    return tryInt16(line4.isEmpty() ? QStringLiteral("0") : line4).value_or(0);
}

float windSpeedFactorOf(const QString &line4)
{
    const std::optional<std::int16_t> number = tryInt16(line4.isEmpty() ? QStringLiteral("0") : line4);
    return number && *number < 10202 ? 3.6f : 1.0f;
}

FileReader readerFor(std::int16_t v, const QString &line2)
{
    // Numbers from 14120 on are newer than every reader, even those in the
    // gap below 14200.
    if (v > 14119)
        return FileReader::TooNew;
    if (v >= 14000)
        return FileReader::V14;
    if (v >= 13000 && v <= 13119)
        return FileReader::V13;
    if (v >= 11200 && v <= 12199)
        return FileReader::V12;
    if (v >= 11000 && v <= 11199)
        return FileReader::V11;
    if (v >= 10000 && v <= 10599)
        return FileReader::V10;
    if (oldestVersionCodes().contains(line2))
        return FileReader::V8to920;
    return FileReader::TooOld;
}

bool keepsOpenProject(OpenResult result)
{
    return result == OpenResult::DialogCancelled || result == OpenResult::NotOpened
           || result == OpenResult::NotAProjectFile;
}

void setFileReader(FileReader which, FileReaderFunction reader) { readers()[int(which)] = reader; }

FileReaderFunction fileReader(FileReader which) { return readers()[int(which)]; }

void ShowFileTooOldMessage(ProjectData &pd, const QString &version)
{
    const QString named =
        QStringLiteral("<<TERAVIN Setup Rondell (") + messageExcerpt(version) + QStringLiteral(")>>");
    refusalBox(QStringLiteral("Öffnen nicht möglich: diese Datei wurde mit einer alten Version ") + named
               + QStringLiteral(" erstellt und gespeichert.") + kCrLf
               + QStringLiteral("Konvertieren Sie die Datei zuerst auf <<TERAVIN Setup Rondell 9.200>>") + kCrLf);
    nameUntitled(pd);
}

QString RepairDecimalComma(const QString &value)
{
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    if (comma < 0)
        return value;
    QString repaired = value;
    repaired[comma] = QLatin1Char('.');
    MessageText::prepend(QStringLiteral("Datei öffnen: Die Datei enthält das Dezimaltrennzeichen «Komma» (unüblich), "
                                        "wird ersetzt mit «Punkt».")
                         + kCrLf);
    return repaired;
}

void repairAfterOpen(ProjectData &pd, std::int16_t versionNumber)
{
    using Column = FixedTable<QString, model::Thermostats>;
    const std::array<Column *, 14> decimalColumns = {
        &pd.array_ThermoHyst,     &pd.array_ThermoFactor,   &pd.array_ThermoAlarmUnten, &pd.array_ThermoAlarmOben,
        &pd.array_ThermoSetTemp0, &pd.array_ThermoSetTemp1, &pd.array_ThermoSetTemp2,   &pd.array_ThermoSetTemp3,
        &pd.array_ThermoSetTemp4, &pd.array_ThermoSetTemp5, &pd.array_ThermoSetTemp6,   &pd.array_ThermoSetTemp7,
        &pd.array_ThermoSetTemp8, &pd.array_ThermoSetTemp9};
    for (int t = 0; t < model::Thermostats; ++t)
        for (Column *column : decimalColumns)
            (*column)[t] = RepairDecimalComma((*column)[t]);

    // A shown element needs a control identifier for the Web-App; a value
    // that is not a number counts as not shown.
    for (WebAppElement &e : pd.array_WebAppElement) {
        if (tryInt32(e.Visibility).value_or(0) >= 1 && e.ElementGuid.isEmpty())
            e.ElementGuid = NewGuid();
    }

    // Files of these versions could carry motor functions switched on that
    // their program never showed; the installer is told which to check.
    if (versionNumber > 11999 && versionNumber < 12101) {
        auto flag = [](const QString &value) {
            return value.isEmpty() || !value.at(0).isDigit() ? 0 : value.at(0).digitValue();
        };
        for (int i = 0; i < model::DezOutputs; ++i) {
            const int sum = flag(pd.array_MotDez_virtSoftOben[i]) + flag(pd.array_MotDez_virtSoftUnten[i])
                            + flag(pd.array_MotDez_virtWettersperre[i])
                            + flag(pd.array_MotDez_virtReinigungssperre[i])
                            + flag(pd.array_MotDez_virtAussperrsperre[i]);
            if (sum > 0) {
                GetLogger().ShowAndLogError(
                    3, QovError(errnum::BadArgument, QStringLiteral("open_file"),
                                QStringLiteral("Überprüfe die Parameter von Motor i%1-%2").arg(i / 2).arg(2 * (i % 2))));
            }
        }
    }

    SyncCombinationCodes(pd);
}

OpenResult open_file(ProjectData &pd)
{
    BusyPointer busy;

    if (pd.ProjectPath.isEmpty()) {
        platform::prompts().beep();
        pd.ProjectPath = pd.PreviousProjectPath.isEmpty() ? QString(kUntitledProjectName) + kProjectExtension : pd.PreviousProjectPath;
        return OpenResult::DialogCancelled;
    }

    const QString chosen = absoluteProjectPath(pd.ProjectPath);
    const ChosenFile opened = chosenFile(chosen, pd.ProjectExtension);
    const QString path = opened.path();
    QStringList header;
    int reason = 0;
    const HeaderRead read = readHeader(path, header, reason);

    // A file that cannot be opened, or is no project file of any version,
    // is refused before anything of the open project is given up: the
    // installer may have picked the wrong file and goes on with the project
    // as it was.
    if (read == HeaderRead::NotOpened) {
        int errorNumber = 0;
        QString description;
        describeNotOpened(path, chosen, reason, errorNumber, description);
        GetLogger().LogError(QStringLiteral("open_file - %1 - %2").arg(errorNumber).arg(description));
        showFileErrorBox(QStringLiteral("open_file"), errorNumber, description);
        keepOpenProject(pd);
        return OpenResult::NotOpened;
    }
    if (read == HeaderRead::NoHeader || !hasProjectHeader(header.at(1), header.at(3))) {
        refuseNonProjectFile(path);
        keepOpenProject(pd);
        return OpenResult::NotAProjectFile;
    }

    pd.ProjectPath = opened.name;
    pd.ProjectExtension = opened.extension;
    ResetProjectData(pd);
    pd.FileVersionText = header.at(1);
    pd.EtbMarker = header.at(2);
    pd.FileVersionNumber = header.at(3);
    pd.WindSpeedFactor = windSpeedFactorOf(header.at(3));
    const std::int16_t version = fileVersionNumberOf(header.at(3));
    const FileReader which = readerFor(version, header.at(1));

    OpenResult result = OpenResult::Loaded;
    switch (which) {
    case FileReader::TooNew:
        ShowFileTooNewMessage(pd, header.at(3));
        result = OpenResult::TooNew;
        break;
    case FileReader::TooOld:
        ShowFileTooOldMessage(pd, header.at(3));
        result = OpenResult::TooOld;
        break;
    default:
        if (const FileReaderFunction reader = fileReader(which)) {
            if (reader(pd) != OpenOutcome::Loaded)
                result = OpenResult::ReaderStopped;
        } else {
            refuseNotYetReadable(pd, versionNameOf(header.at(1), header.at(3)));
            result = OpenResult::NotReadable;
        }
        break;
    }
    if (result != OpenResult::Loaded) {
        // The reader's own box has told why; the model is the reset one, so
        // nothing half read can be saved over the file.
        // A reader that stopped has named the untitled project itself, with
        // the extension it chose (an old file's own after a failed backup).
        const QString readerExtension = pd.ProjectExtension;
        if (result == OpenResult::ReaderStopped) {
            ResetProjectData(pd);
            MessageText::prepend(QStringLiteral("Datei öffnen: \"") + path
                                 + QStringLiteral("\" wurde nicht geladen.") + kCrLf);
        }
        leaveUntitled(pd);
        if (result == OpenResult::ReaderStopped && !readerExtension.isEmpty())
            pd.ProjectExtension = readerExtension;
    }

    repairAfterOpen(pd, version);

    if (result == OpenResult::Loaded)
        pd.ProjectLoaded = 1;
    return result;
}

}  // namespace qov
