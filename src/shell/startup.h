#pragma once
// The program's start and end and the main window's texts: the program
// title, the caption, the status bar, the notes counter, the two settings,
// the shut-down questions, the scroll-bar layout and the start window's
// choices. The windows show what these decide.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qov {

class ProjectData;
enum class OpenResult;

// ---- Titles and texts ------------------------------------------------------

// "<<TERAVIN Setup Rondell " + program version + ">>".
QString programTitle();
// ProgramTitle: programTitle().
void SetProgramTitle(ProjectData &pd);
// ProgramTitle + "  -  Hauptmenu  -  " + path + extension, and
// " (Schreibgeschützt)" for a project opened read-only.
QString mainWindowCaption(const ProjectData &pd);
// The five status-bar panels, in order.
QStringList statusPanelTexts(const ProjectData &pd);
// The tool tip of the Web-App link: address ":" port.
QString masterLinkToolTip(const ProjectData &pd);

// The notes box holds at most this many characters (a line break counts
// as the two characters it is stored as).
constexpr int NotesLimit = 50000;
QString notesFrameCaption(int length);  // "Notizen (noch N Zeichen frei)"
int notesGaugeValue(int length);        // 0 to 100, halves to even
QString notesToolTip();

// ---- Settings and clock -----------------------------------------------------

// "standarddir" into DefaultFolder (default "C:") and "EventSperr" into
// EventSperr (default 0; a value that is not a 16-bit number counts as 0).
void readStartupSettings(ProjectData &pd);
// Writes both back; EventSperr as its decimal text.
void writeShutdownSettings(const ProjectData &pd);
// ClockSetTime and ClockSetDate from the clock, in the German short forms
// ("14:05:09", "21.03.2024").
void setClockSetValues(ProjectData &pd);

// ---- Start-up --------------------------------------------------------------

// Fills CommandLineOptions from the arguments. With option "o" naming an
// existing file it opens that file (progress in the main window) and
// returns true. Otherwise option "o" is dropped, ProjectPath is emptied and
// the start window must follow: false.
bool openFromCommandLine(ProjectData &pd, const QStringList &arguments);

// The start window's choices. Entry k (0 to 3) of the recent files, opened
// with its progress in the start window; an entry "---" opens "Namenlos".
OpenResult openRecentFile(ProjectData &pd, int k);
// "Weiter, ohne eine Datei zu öffnen": the empty untitled project.
void startWithoutFile(ProjectData &pd);

// ---- Shut-down -------------------------------------------------------------

// The questions about unsaved data. True when the program may end.
bool confirmShutdown(ProjectData &pd);

// ---- Main window commands without a window of their own ---------------------

// "Abmelden": asks, and on Yes forgets the Master login of the run.
void askLogOut(ProjectData &pd);
// "Update-Assistent": where the firmware is updated.
void showUpdateAssistantInfo();
// False, after telling the installer, when the options name no weather
// station.
bool weatherStationAvailable(const ProjectData &pd);

// ---- Web addresses ---------------------------------------------------------

// "http://" + Master address + ":" + port. A dotted address keeps its
// decimal meaning (leading zeros are not octal). Empty when the address is
// no host or the port lies outside 1 to 65535.
QString masterWebAppAddress(const ProjectData &pd);
// The same as the installer typed it, to show where it cannot be opened.
QString masterWebAppAddressAsTyped(const ProjectData &pd);
// The maker's web site and the page on what is new in this version.
QString makerWebAddress();
QString newInVersionAddress();
// Opens the address in the browser when it is a well-formed http or https
// address with a host; anything else is refused and logged. Nothing here
// ever reaches a shell.
bool openWebAddress(const QString &address);
// The box that tells the installer an address did not open in a browser,
// with the address to copy into one.
void showAddressNotOpened(const QString &address);

// ---- Scroll bars -----------------------------------------------------------

struct ScrollBarState {
    bool visible = false;
    int maximum = 0;
    int smallStep = 1;
    int largeStep = 1;
};

struct ScrollLayout {
    ScrollBarState horizontal;
    ScrollBarState vertical;
};

// The scroll bars that move the content frame: each is shown only when the
// frame is larger than the room for it in that direction and the bar
// itself fits.
ScrollLayout computeScrollLayout(int frameWidth, int frameHeight, int innerWidth, int innerHeight,
                                 int statusBarHeight, int hBarHeight, int vBarWidth);

}  // namespace qov
