#pragma once
// The target families of the action editor, their tabs, which of them hold
// an action of the edited source, and the entries of the module list beside
// the pages. Everything here is read from the working copy, never from the
// project's matrices, so the marks show unconfirmed edits.

#include "actions/workingcopy.h"

#include <QList>
#include <QString>
#include <array>

namespace qov::actions {

// The code of a family is the tag of its tab.
enum class Family { None = 0, RegSwitch = 1, Dimmer = 2, Timer = 3, Template = 4, Audio = 5, ClockSelection = 6, Dez = 7 };

// The tabs from left to right: 1, 7, 2, 3, 4, 5, 6.
constexpr std::array<Family, 7> tabOrder{Family::RegSwitch, Family::Dez,   Family::Dimmer,        Family::Timer,
                                         Family::Template,  Family::Audio, Family::ClockSelection};
int tabOfFamily(Family family);  // 0 to 6, -1 for None

// False when the kind has no matrix for the family; its tab caption is then
// bracketed and a click on it refused. An unknown kind forbids nothing.
bool familyAllowed(SourceKind kind, Family family);
// "Schaltaktoren REG O", ... or "[...]" for a family the kind cannot address.
QString tabCaption(Family family, SourceKind kind);

// Link tests on the working copy.
bool regOutputLinked(const WorkingCopy &copy, int output);  // plane 0 only
bool regModuleLinked(const WorkingCopy &copy, int module);
bool dimmerModuleLinked(const WorkingCopy &copy, int module);  // any of the four planes
bool HasDecentralLinks(const WorkingCopy &copy);
bool dezActuatorLinked(const WorkingCopy &copy, int address);
bool busCouplerLinked(const WorkingCopy &copy, int module);  // channels 0 and 1 of modules 64 to 127

// What MarkTargetTabs computes.
struct LinkSummary {
    // Indexed by family code 1 to 6 (0 and 7 unused; the decentral family has
    // hasDecentral).
    std::array<bool, 8> familyHasLinks{};
    bool hasDecentral = false;
    // The lowest linked entry of each family, 0 when none is linked.
    int firstRegModule = 0;
    int firstDimmerModule = 0;
    int firstTimer = 0;
    int firstFunctionModule = 0;
    std::array<bool, model::AudioSlots> audioLinked{};

    bool marked(Family family) const;  // the family's marker bar is lit
};
LinkSummary summariseLinks(const WorkingCopy &copy);

// The tab chosen when the window opens: the first family in the order REG
// switch, decentral, dimmer, timer, function module, audio, clock selection
// that holds an action; REG switch when none does.
Family firstTabFamily(const LinkSummary &links);
// The filter box for that choice: ticked for the five families with a list,
// unticked for audio, clock selection and when nothing is linked.
bool filterForFirstTab(const LinkSummary &links);

// The texts of the timer and function-module function lists, by code.
const QList<QString> &timerFunctionTexts();
const QList<QString> &templateFunctionTexts();

// ---- The module list -------------------------------------------------------

enum class EntryMark { Linked, Unlinked, MsaFeedback, Plain };

struct TargetEntry {
    int number = 0;
    QString key;
    QString text;
    QString sub1;
    QString sub2;
    EntryMark mark = EntryMark::Plain;
};

struct TargetListLayout {
    QString frameCaption;
    std::array<QString, 3> columns;
    std::array<int, 3> widthsTwips{};
};
TargetListLayout targetListLayout(Family family);

struct TargetList {
    QList<TargetEntry> entries;
    // The family holds no action: the filter is to be unticked and every
    // entry is listed.
    bool untickFilter = false;
};

// The upper list of a family: REG modules 0 to 63, dimmer modules 0 to 31,
// timers and function modules 0 to 63, or the push-button actuators (slots
// of generation 3, each address once). Audio and clock selection have no
// list. msaFeedbackModule marks its REG entry red.
TargetList buildTargetList(const ProjectData &data, const WorkingCopy &copy, Family family, bool filter);

// The addresses of push-button actuators: slots of generation 3 whose address
// text is a whole number 0 to 255, each address once, ascending. Slots
// with an empty or non-numeric address are skipped.
QList<int> pushButtonActuatorAddresses(const ProjectData &data);

// The note line of the MSA feedback lock.
QString msaLockText(int module);

// The technology code of REG module (its first two characters), -1 when they
// are not a number.
int regTechnologyCode(const ProjectData &data, int module);
inline bool isMk2MotorTechnology(int code) { return code == 5 || code == 6; }
QString mk2RefusalText();

}  // namespace qov::actions
