/*
 * Builds the display texts of several action pages from a code, a slot or a project text, without
 * touching a widget. Codes serve as positions: entry n of the help table and of the lists built
 * here belongs to code n, so moving an entry changes what a stored code means. Help texts go
 * through joinLines(), which closes each line with CR LF. Where a project text starts with a
 * two-digit code, that code is cut off or split from the name before display. Apart from tables
 * built on first use, the functions keep no state.
 */
#include "actions/pagetexts.h"

#include "core/textroutines.h"

#include <algorithm>
#include <array>

namespace qov::actions {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The last line gets its break too, so a caller can append the next paragraph directly; an empty
// list gives an empty text.
QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kCrLf;
    return text;
}

}  // namespace

QString timerHelpText(int code)
{
    // Entry 0 is an empty placeholder that lets a code index the table directly. The entries
    // follow the same order as timerFunctionTexts(), so the two have to be changed together.
    static const std::array<QStringList, 7> help{
        QStringList{},
        QStringList{QStringLiteral("«Start mit Restart»"),
                    QStringLiteral(" - Startet den Timer jedes Mal von vorne und führt die Startfunktion aus")},
        QStringList{QStringLiteral("«Stop mit Reset»"),
                    QStringLiteral(" - Stoppt den laufenden Timer und führt die Endfunktion aus"),
                    QStringLiteral(" - Erneuter Aufruf hat keine Funktion")},
        QStringList{QStringLiteral("«Start <-> Reset (Ökoswitch)»"),
                    QStringLiteral(" - Startet den Timer von vorne und führt die Startfunktion aus"),
                    QStringLiteral(" - Erneuter Aufruf stoppt den laufenden Timer und führt die Endfunktion aus")},
        QStringList{QStringLiteral("«Start ohne Restart»"),
                    QStringLiteral(" - Startet den Timer von vorne und führt die Startfunktion aus"),
                    QStringLiteral(" - Erneuter Aufruf hat keine Funktion, bis der Timer komplett durchlaufen ist")},
        QStringList{QStringLiteral("«Stop ohne Reset»"),
                    QStringLiteral(" - Stoppt den laufenden Timer ohne eine weitere Funktion auszuführen"),
                    QStringLiteral(" - Erneuter Aufruf hat keine Funktion")},
        QStringList{QStringLiteral("«Start <-> Stop abwechselnd»"),
                    QStringLiteral(" - Startet den Timer von vorne und führt die Startfunktion aus"),
                    QStringLiteral(" - Stoppt den laufenden Timer ohne eine weitere Funktion auszuführen")},
    };
    // The range test comes before the cast to std::size_t, because a negative code would turn into
    // a huge index.
    if (code < 1 || code > 6)
        return QStringLiteral("Keine Funktion");
    return joinLines(help[std::size_t(code)]);
}

QString templateHelpText(int code, const QString &typeText, const ProjectData &data)
{
    QString text;
    if (code == 1) {
        text = joinLines({QStringLiteral("«Trigger» (Auslöser)"),
                          QStringLiteral(" - Löst den Ablauf des Funktionsmoduls aus"),
                          QStringLiteral(" - Der «Trigger» wird möglicherweise durch die «Enable-Eingänge» des "
                                         "Funktionsmoduls gesperrt")});
    } else if (code == 2) {
        text = joinLines({QStringLiteral("«Clear» (Beenden)"),
                          QStringLiteral(" - Löst Funktion F4 aus und beendet den Ablauf des Funktionsmoduls")});
    } else {
        text = joinLines({QStringLiteral("Keine Steuerung ausgewählt")});
    }
    text += kCrLf;

    // Only the plain decimal texts "0" to "16" name a type; anything else
    // would index past the 17 names.
    bool digitsOnly = !typeText.isEmpty() && typeText.size() <= 2;
    for (QChar c : typeText)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // toInt() alone would also take signs and surrounding spaces, such as "+3"; the digit test
    // turns those into -1.
    const int type = digitsOnly ? typeText.toInt() : -1;
    // Turns away 17 to 99 and the padded form: "7" is type 7, while "07" ends here without a type
    // line.
    if (type < 0 || type > 16 || (typeText.size() == 2 && typeText.front() == QLatin1Char('0')))
        return text;
    const QString &name = data.array_TemplateTriggerModeNames[std::size_t(type)];
    // The name carries its own two-digit code, so "03Abc" becomes "Funktionsmodul-Typ 03: Abc".
    text += QStringLiteral("Funktionsmodul-Typ ") + name.left(2) + QStringLiteral(": ") + name.mid(2) + kCrLf;
    return text;
}

QString timerTitle(int timer) { return QStringLiteral("Timer ") + PadToTwoDigits(std::int16_t(timer)); }

QString templateTitle(int module)
{
    return QStringLiteral("Funktionsmodul ") + PadToTwoDigits(std::int16_t(module));
}

QStringList audioFunctionTexts(const ProjectData &data, int slot)
{
    using Flags = decltype(data.array_UpnpHasPlay);
    struct Command {
        const char *text;
        const Flags *flags;
    };
    // The position fixes the code: the "-" put in front takes 0, these commands take 1 ("Pause")
    // to 14 ("Favorit zurück"), and "Lautstärke" lands on 10, the value of AudioVolumeCode.
    // Switching mute on and switching it off read the same flag, so they are bracketed together.
    const std::array<Command, 14> commands{{
        {"Pause", &data.array_UpnpHasPause},
        {"Play", &data.array_UpnpHasPlay},
        {"Play/Pause", &data.array_UpnpHasPlayToggle},
        {"Stop", &data.array_UpnpHasStop},
        {"Springe vor", &data.array_UpnpHasTrackNext},
        {"Springe zurück", &data.array_UpnpHasTrackPrevious},
        {"Mute ein", &data.array_UpnpHasMute},
        {"Mute aus", &data.array_UpnpHasMute},
        {"Mute ein/aus", &data.array_UpnpHasMuteToggle},
        {"Lautstärke", &data.array_UpnpHasVolume},
        {"Lautstärke +", &data.array_UpnpHasVolumeUp},
        {"Lautstärke -", &data.array_UpnpHasVolumeDown},
        {"Favorit vor", &data.array_UpnpHasFavoriteNext},
        {"Favorit zurück", &data.array_UpnpHasFavoritePrevious},
    }};
    const auto entry = [](const QString &text, const QString &flag) {
        return flag == QLatin1String("true") ? text : QStringLiteral("[[") + text + QStringLiteral("]]");
    };
    QStringList texts{QStringLiteral("-")};
    for (const Command &c : commands)
        texts << entry(QString::fromUtf8(c.text), (*c.flags)[std::size_t(slot)]);
    // The nine favourites take codes 15 to 23 and hang on a single flag of the slot, so they too
    // are bracketed together or not at all.
    for (int favourite = 1; favourite <= 9; ++favourite)
        texts << entry(QStringLiteral("Favorit %1").arg(favourite), data.array_UpnpHasFavorite[std::size_t(slot)]);
    return texts;
}

bool audioShowsVolume(int code)
{
    return code == AudioVolumeCode || (code >= AudioFirstFavourite && code <= AudioLastFavourite);
}

bool audioShowsPlay(int code) { return code >= AudioFirstFavourite && code <= AudioLastFavourite; }

int audioSpinnerVolume(int stored) { return std::clamp(stored, 0, 100); }

const QStringList &msaTexts()
{
    static const QStringList texts{QStringLiteral("-"), QStringLiteral("Aus"), QStringLiteral("Ein"),
                                   QStringLiteral("Um")};
    return texts;
}

QString clockSelectionLabel(int clock, const QString &name)
{
    const QString kind = clock < 2 ? QStringLiteral("Wochenschaltuhr") : QStringLiteral("Tagesschaltuhr");
    // The name is joined on after arg() has run, so a "%1" inside it stays as typed.
    return QStringLiteral("S%1: ").arg(clock + 1) + kind + QStringLiteral(" «") + name + QStringLiteral("»");
}

// Every character has to be a digit before the first one counts: "1005" is linked, "0005" and "1a"
// are not.
bool lockLinked(const QString &lockText)
{
    if (lockText.isEmpty())
        return false;
    for (QChar c : lockText)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return lockText.front() == QLatin1Char('1');
}

QString GetMotorInfoText(const QString &driveTypeText, bool cleaningLock, bool weatherLock, bool lockOut)
{
    // Drops the two-digit code before the drive name. Each lock line brings its break in front, so
    // no break trails the last one.
    QString text = driveTypeText.mid(2);
    if (cleaningLock)
        text += kCrLf + QStringLiteral("- Reinigungssperre ist verknüpft");
    if (weatherLock)
        text += kCrLf + QStringLiteral("- Wettersperre ist verknüpft");
    if (lockOut)
        text += kCrLf + QStringLiteral("- Aussperrschutz ist verknüpft");
    return text;
}

QString decentralRowLabel(int technology, int row)
{
    // Codes 41 and 42 label channels in pairs where the other codes use single numbers; a row
    // other than 0 takes the second label.
    if (technology == 41)
        return row == 0 ? QStringLiteral("0/1") : QStringLiteral("2/3");
    if (technology == 42)
        return row == 0 ? QStringLiteral("0") : QStringLiteral("2/3");
    return row == 0 ? QStringLiteral("0") : QStringLiteral("1");
}

}  // namespace qov::actions
