#pragma once
// The manual clock selection ("MSA"): two key modules whose inputs 0 to 3
// switch the clocks S1 to S4 and a switch module whose outputs 0 to 3 show
// which clock is on. Storing names those four outputs after the clocks.

#include <QString>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::timeprograms {

constexpr int kMsaKeyModuleMax = 255;
constexpr int kMsaFeedbackModuleMax = 63;

struct MsaWork {
    std::int32_t reserved = 0;
    std::int32_t keyModule1 = -1;
    std::int32_t keyModule2 = -1;
    std::int32_t feedbackModule = -1;
};

// The project's values, each clamped into its spinner's range (-1 none).
MsaWork loadMsaWork(const ProjectData &data);
// "---" for -1, the number otherwise.
QString msaValueText(int value);

// Why the values cannot be stored (the information box's text), or an
// empty text: equal key modules, or a new feedback module whose outputs
// 0 to 7 already carry a name.
QString msaRefusal(const ProjectData &data, const MsaWork &work);
// Stores the values: the former feedback module's outputs 0 to 3 lose
// their names, the new one's get the clocks' names; then the main
// window's status bar follows.
void storeMsa(ProjectData &data, const MsaWork &work);

}  // namespace qov::timeprograms
