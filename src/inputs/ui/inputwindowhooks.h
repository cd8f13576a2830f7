#pragma once
// The input window's calls into the key-LED and app-property editors. Those
// editors fill the hooks when they are built into the program; until then
// each call does nothing.

#include <functional>

namespace qov::inputs::ui {

struct InputWindowHooks {
    std::function<void()> FillLedFeedbackLists = [] {};
    std::function<void()> FillAppFeedbackList = [] {};
    std::function<void()> SetPropertiesCancelButton = [] {};
    std::function<void()> ShowAppProperties = [] {};
};

// The hooks every input window uses (one set for the run).
InputWindowHooks &inputWindowHooks();

}  // namespace qov::inputs::ui
