/*
 * Turns the shared ProjectData into window texts, web addresses and scroll-bar values, and changes
 * it when the program starts, ends or logs out. At start openFromCommandLine is asked first; when
 * it returns false, openRecentFile or startWithoutFile settles which project is held. Fields link
 * the steps: readStartupSettings fills the two values that writeShutdownSettings stores again, and
 * SetProgramTitle supplies the title that mainWindowCaption begins with. Message boxes, settings,
 * clock and browser are reached through the platform layer, and no state is kept here apart from
 * constants.
 */
#include "shell/startup.h"

#include "core/constants.h"
#include "shell/commandline.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/version.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/tcpclient.h"
#include "projectfile/recentfiles.h"

#include <QFileInfo>
#include <QUrl>

namespace qov {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Reading and writing share these two keys; renaming one makes the next start miss the stored
// value and fall back to the default.
const QString kKeyFolder = QStringLiteral("standarddir");
const QString kKeyEventSperr = QStringLiteral("EventSperr");
// Both questions in confirmShutdown carry this sentence, so in both of them "Ja" has to mean going
// back to the menu, not ending the program.
const QString kBackToMenu =
    QStringLiteral("Mit 'Ja' gelangen Sie zurück ins Hauptmenu und können die Datei wie gewohnt speichern.");

// Module -1 stands for none and shows as "---"; 0 is shown as a number like the rest.
QString moduleOrNone(const QString &label, std::int32_t module)
{
    return label + (module == -1 ? QStringLiteral("---") : QString::number(module));
}

ScrollBarState scrollBar(bool visible, int maximum)
{
    ScrollBarState s;
    s.visible = visible;
    // A hidden bar keeps the defaults, maximum 0 and steps 1, so the negative difference of a
    // frame smaller than its room never gets into maximum.
    if (!visible)
        return s;
    s.maximum = maximum;
    // The steps are a hundredth and a tenth of the range: maximum 250 gives 2.5, rounded to the
    // even 2, and 25. The limits keep a step from becoming 0, as 40 / 100.0 would round to 0 and
    // the bar would not move.
    s.smallStep = maximum <= 100 ? 1 : int(roundHalfEven(maximum / 100.0));
    s.largeStep = maximum <= 10 ? 1 : int(roundHalfEven(maximum / 10.0));
    return s;
}

}  // namespace

// ---- Titles and texts ------------------------------------------------------

QString programTitle()
{
    return QStringLiteral("<<TERAVIN Setup Rondell ") + GetFactory().AppVersion().toString() + QStringLiteral(">>");
}

void SetProgramTitle(ProjectData &pd) { pd.ProgramTitle = programTitle(); }

// Needs SetProgramTitle to have run, since the title is taken from the field and not built anew.
QString mainWindowCaption(const ProjectData &pd)
{
    QString caption = pd.ProgramTitle + QStringLiteral("  -  Hauptmenu  -  ") + pd.ProjectPath + pd.ProjectExtension;
    if (pd.ProjectReadOnly == 1)
        caption += QStringLiteral(" (Schreibgeschützt)");
    return caption;
}

QStringList statusPanelTexts(const ProjectData &pd)
{
    return {QStringLiteral("Ethernet, ") + pd.MasterAddress + QLatin1Char(':') + QString::number(pd.MasterPort)
                + QStringLiteral("  "),
            moduleOrNone(QStringLiteral("MSA-Klon 1: "), pd.MsaKeyModule1),
            moduleOrNone(QStringLiteral("MSA-Klon 2: "), pd.MsaKeyModule2),
            moduleOrNone(QStringLiteral("MSA-Switch: "), pd.MsaFeedbackModule),
            QStringLiteral("Dateiversion: ") + pd.FileVersionText + QStringLiteral("  ")};
}

QString masterLinkToolTip(const ProjectData &pd)
{
    return pd.MasterAddress + QLatin1Char(':') + QString::number(pd.MasterPort);
}

// The length must count line breaks the way NotesLimit does, or the number of free characters is
// wrong; 49990 leaves 10, and a length above the limit would show a negative number.
QString notesFrameCaption(int length)
{
    return QStringLiteral("Notizen (noch ") + QString::number(NotesLimit - length) + QStringLiteral(" Zeichen frei)");
}

// The division is done in double: 25000 of 50000 gives 50, where an integer division would give 0
// for each length below the limit.
int notesGaugeValue(int length) { return int(roundHalfEven(double(length) / NotesLimit * 100.0)); }

QString notesToolTip()
{
    return QStringLiteral("Feld für Notizen zu dieser Datei (maximal ") + QString::number(NotesLimit)
           + QStringLiteral(" Zeichen)");
}

// ---- Settings and clock -----------------------------------------------------

void readStartupSettings(ProjectData &pd)
{
    pd.DefaultFolder = platform::settings().value(kKeyFolder, QStringLiteral("C:"));
    pd.EventSperr = tryInt16(platform::settings().value(kKeyEventSperr, QStringLiteral("0"))).value_or(0);
}

void writeShutdownSettings(const ProjectData &pd)
{
    platform::settings().setValue(kKeyFolder, pd.DefaultFolder);
    platform::settings().setValue(kKeyEventSperr, QString::number(pd.EventSperr));
}

void setClockSetValues(ProjectData &pd)
{
    // The clock is read once for both texts; two reads around midnight could pair the old day's
    // time with the new day's date.
    const QDateTime now = platform::clock().now();
    pd.ClockSetTime = now.time().toString(QStringLiteral("HH:mm:ss"));
    pd.ClockSetDate = now.date().toString(QStringLiteral("dd.MM.yyyy"));
}

// ---- Start-up --------------------------------------------------------------

bool openFromCommandLine(ProjectData &pd, const QStringList &arguments)
{
    // The options stay in ProjectData because other code reads them later, which is why a file
    // that cannot be found is also removed from them below.
    pd.CommandLineOptions = parseCommandLine(arguments);
    const auto o = pd.CommandLineOptions.constFind(QStringLiteral("o"));
    if (o == pd.CommandLineOptions.cend())
        return false;
    // Taken against the folder the program was started in, before the file
    // window moves the working folder.
    pd.ProjectPath = absoluteProjectPath(o.value());
    // ProjectPath is held without its extension, so ProjectExtension must be set before this call
    // for the test to look at the right file.
    if (!pd.ProjectPath.isEmpty() && QFileInfo::exists(pd.ProjectPath + pd.ProjectExtension)) {
        pd.ShowLoadProgress = 1;
        open_file(pd);
        // True means that the file was there and loading was tried; the result of open_file is not
        // passed on.
        return true;
    }
    // The readers later behave as if no file had been named.
    pd.CommandLineOptions.remove(QStringLiteral("o"));
    pd.ProjectPath.clear();
    return false;
}

OpenResult openRecentFile(ProjectData &pd, int k)
{
    // An index past the end of the list yields "---" too and so takes the same way as an unused
    // entry.
    const QString entry = recentFiles().value(k, QStringLiteral("---"));
    // The old path has to be kept before the next line overwrites it.
    pd.PreviousProjectPath = pd.ProjectPath;
    pd.ProjectPath = entry == QLatin1String("---") ? QString(kUntitledProjectName) : absoluteProjectPath(entry);
    // The flag must describe the new file before open_file runs, but the old value is still needed
    // if the open project stays. Example: a writable project is open (0) and the chosen file is
    // read-only (1); if the result keeps the open project, the flag goes back to 0, otherwise the
    // caption would call that project write-protected.
    const std::int16_t readOnlyBefore = pd.ProjectReadOnly;
    pd.ProjectReadOnly = isReadOnlyFile(pd.ProjectPath) ? 1 : 0;
    pd.ShowLoadProgress = 0;
    const OpenResult result = open_file(pd);
    if (keepsOpenProject(result))
        pd.ProjectReadOnly = readOnlyBefore;
    return result;
}

void startWithoutFile(ProjectData &pd)
{
    // The reset comes first so that the name, extension and load state set after it are the ones
    // that remain.
    ResetProjectData(pd);
    pd.ProjectPath = kUntitledProjectName;
    pd.ProjectExtension = kProjectExtension;
    pd.ProjectLoaded = 0;
}

// ---- Shut-down -------------------------------------------------------------

bool confirmShutdown(ProjectData &pd)
{
    // Each pass either returns false or clears the flag, so the questions are asked once. Nothing
    // is saved here: Yes and Cancel both keep the program running, and the user saves from the
    // menu.
    while (pd.ProjectModified == 1) {
        platform::prompts().beep();
        const platform::MsgAnswer first = platform::showMessage(
            QStringLiteral("Es existieren ungespeicherte Projektdaten! Speichern?") + kCrLf + kCrLf + kBackToMenu
                + kCrLf + kCrLf,
            platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question, QStringLiteral("Setup-Datei"));
        if (first != platform::MsgAnswer::No)
            return false;
        const platform::MsgAnswer second =
            platform::showMessage(QStringLiteral("Wirklich nicht speichern? ") + kBackToMenu,
                                  platform::MsgButtons::YesNo, platform::MsgIcon::Critical, QStringLiteral("Setup-Datei"));
        // Only a second No gives up the data; any other answer returns with ProjectModified still
        // 1, so the next attempt to end asks again.
        if (second != platform::MsgAnswer::No)
            return false;
        // Clearing the flag ends the loop and lets a further call return true without asking.
        pd.ProjectModified = 0;
    }
    return true;
}

// ---- Commands without a window ---------------------------------------------

void askLogOut(ProjectData &pd)
{
    const platform::MsgAnswer answer = platform::showMessage(
        QStringLiteral("Sie werden beim nächsten Zugriff auf den TERAVIN Master wieder nach Benutzername und Passwort "
                       "gefragt. Wollen Sie das?"),
        platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question, QStringLiteral("Löschen"), 2);
    // No and Cancel leave the login untouched.
    if (answer != platform::MsgAnswer::Yes)
        return;
    // The version state goes back to 0 together with the login, so nothing learned under the old
    // login is kept in it.
    pd.MasterUser.clear();
    pd.MasterPassword.clear();
    pd.MasterVersionState = 0;
}

void showUpdateAssistantInfo()
{
    platform::showMessage(QStringLiteral("Die Firmware des TERAVIN Master aktualisieren Sie über dessen Webseite. Der "
                                         "Zugriff erfolgt über einen Browser, Sie benötigen Administratorrechte."),
                          platform::MsgButtons::Ok, platform::MsgIcon::Information,
                          QStringLiteral("Firmware aktualisieren"));
}

bool weatherStationAvailable(const ProjectData &pd)
{
    // Type 2 is the setting for no weather station; other values pass without a message.
    if (pd.WeatherStationType != 2)
        return true;
    platform::showMessage(QStringLiteral("In den Optionen ist keine Wetterstation definiert"), platform::MsgButtons::Ok,
                          platform::MsgIcon::Information, QStringLiteral("Information"));
    return false;
}

// ---- Web addresses ---------------------------------------------------------

QString masterWebAppAddress(const ProjectData &pd)
{
    // An installer types "192.168.001.010"; a URL parser would read the
    // zero-led parts as octal and reach another device.
    std::uint32_t dotted = 0;
    // An address that is not dotted, such as a host name, is used as typed. In the dotted case
    // "010" has to stay 10; read as octal it would be 8.
    const QString host = platform::tcpParseDotted(pd.MasterAddress, dotted) ? platform::tcpMakeDotted(dotted)
                                                                            : pd.MasterAddress;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host, QUrl::StrictMode);
    // In strict mode QUrl leaves the host empty when it does not accept it, so this test catches
    // bad and empty addresses alike. The port is tested here because QUrl takes 0 and reads -1 as
    // no port.
    if (url.host().isEmpty() || pd.MasterPort < 1 || pd.MasterPort > 65535)
        return QString();
    url.setPort(pd.MasterPort);
    return url.isValid() ? url.toString(QUrl::FullyEncoded) : QString();
}

QString masterWebAppAddressAsTyped(const ProjectData &pd)
{
    return QStringLiteral("http://") + pd.MasterAddress + QLatin1Char(':') + QString::number(pd.MasterPort);
}

QString makerWebAddress() { return QStringLiteral("https://www.teravin.example"); }

QString newInVersionAddress()
{
    return makerWebAddress() + QStringLiteral("/setup-rondell/neu-in-") + GetFactory().AppVersion().toString();
}

bool openWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // QUrl turns the scheme to lower case, so "HTTP" passes as well. The empty text that
    // masterWebAppAddress returns for an unusable address has no host and is refused here.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        GetLogger().LogWarning(QStringLiteral("URLGoTo - keine gültige Webadresse: \"%1\"").arg(address));
        return false;
    }
    return platform::desktop().openUrl(url.toString(QUrl::FullyEncoded));
}

void showAddressNotOpened(const QString &address)
{
    platform::showMessage(QStringLiteral("Die Adresse konnte nicht im Browser geöffnet werden. Kopieren Sie sie bitte "
                                         "in die Adresszeile eines Browsers:") +
                              kCrLf + kCrLf + address,
                          platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Information"));
}

// ---- Scroll bars -----------------------------------------------------------

ScrollLayout computeScrollLayout(int frameWidth, int frameHeight, int innerWidth, int innerHeight,
                                 int statusBarHeight, int hBarHeight, int vBarWidth)
{
    ScrollLayout layout;
    // Both bars are decided from the same inner size, independently of each other. Example: a
    // frame of 800 x 600 in a room of 700 x 650 with bar heights 20 and 17 shows only the
    // horizontal bar, with maximum 100 and steps 1 and 10.
    layout.horizontal = scrollBar(frameWidth > innerWidth && statusBarHeight + hBarHeight < innerHeight,
                                  frameWidth - innerWidth);
    layout.vertical = scrollBar(frameHeight > innerHeight && innerWidth > vBarWidth, frameHeight - innerHeight);
    return layout;
}

}  // namespace qov
