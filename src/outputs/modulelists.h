#pragma once
// The module lists of the output setup window: which modules each page
// lists, in which order, with which texts, and how each row is marked by
// the restart states of its outputs. Also the window's state shared by its
// pages and the tab marker bars.

#include "core/projectdata.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace qov::outputs {

// The pages of the window, as the tabs carry them.
namespace page {
constexpr std::int16_t Loading = 99;
constexpr std::int16_t SwitchReg = 1;
constexpr std::int16_t DimmerReg = 2;
constexpr std::int16_t SwitchDez = 3;
}  // namespace page

// First and last REG module slot of the decentral actuators on bus couplers.
constexpr int kFirstBusCouplerModule = 64;
constexpr int kLastBusCouplerModule = 127;
constexpr int kLastSwitchModule = 63;

enum class RowMark { State, NoState, Msa };

struct ModuleRow {
    int number = 0;        // module or input address
    QString text;          // first column: the padded number
    QString key;           // "Z 05", "i005", "o064"
    QString location;
    QString technology;    // the stored technology without its code
    RowMark mark = RowMark::NoState;
};

struct ListHeads {
    QString caption;
    QStringList columns;
};
ListHeads moduleListHeads(int pageMode);
ListHeads busCouplerListHeads();

// True when a module of the page has an output with a restart value other
// than 0 (pages 1 and 2: module; page 3: input address).
bool moduleHasState(const ProjectData &data, int pageMode, int module);
bool busCouplerHasState(const ProjectData &data, int module);

// The input addresses that carry a push button with built-in actuator
// (generation 3), ascending, each once; one pass over the slots. Slots
// whose address is empty or not a number 0 to 255 are skipped.
QList<int> pushButtonActuatorAddresses(const ProjectData &data);

// True when any module listed on the page (0 to 63 or 0 to 31) has a
// state; the list fill clears the filter when none has.
bool listedModulesHaveState(const ProjectData &data, int pageMode);
// True when anything the page's marking looks at has a state: every REG
// output (page 1), every dimmer channel (page 2), every decentral output
// and bus-coupler output (page 3). The marking clears the filter when
// nothing has.
bool pageHasAnyState(const ProjectData &data, int pageMode);

// The rows of the module list and of the bus-coupler list, in list order;
// with filter set a module without a state has no row.
QList<ModuleRow> moduleListRows(const ProjectData &data, int pageMode, bool filter);
QList<ModuleRow> busCouplerRows(const ProjectData &data, bool filter);
// The mark of a module-list row (MSA only on page 1).
RowMark moduleRowMark(const ProjectData &data, int pageMode, int module);

// The number text of a module on the page: two digits on pages 1 and 2,
// three on page 3.
QString moduleRowText(int pageMode, int module);

// Texts of the window.
QString moduleRowInfoLine(const QString &key);
QString busCouplerRowInfoLine(const QString &key);
QString noPushButtonActuatorInfo();
QString msaLineText(std::int32_t msaModule);
// True when the module is the feedback module of the manual clock
// selection (only 0 to 63 can be).
bool isMsaModule(const ProjectData &data, int module);

// The tab marker bars in tab order (switch REG, switch DEZ, dimmer REG):
// true where the bar is light red.
std::array<bool, 3> tabMarks(const ProjectData &data);

// The marker bar and decentral info line colour.
constexpr Colour kLightRed = rgbColour(255, 192, 192);

}  // namespace qov::outputs
