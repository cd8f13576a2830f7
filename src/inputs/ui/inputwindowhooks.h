#pragma once
// The input window's calls into the key-LED and app-property editors. Those
// editors fill the hooks when they are built into the program; until then
// each call does nothing.

#include "inputs/appproperties.h"

#include <QList>
#include <functional>

namespace qov::inputs::ui {

struct InputWindowHooks {
    std::function<void()> FillLedFeedbackLists = [] {};
    std::function<void()> FillAppFeedbackList = [] {};
    std::function<void()> SetPropertiesCancelButton = [] {};
    std::function<void()> ShowAppProperties = [] {};
    // The key popup's "LED-Rückmeldung finden" and "LED dauernd aus"/"ein"
    // for a key; while unset the entries stay disabled.
    std::function<void(int key)> FindLedFeedback;
    std::function<void(int key, bool on)> SetLedPermanent;
    // The entries of the app-properties feedback list; while unset the
    // frame offers the two fixed ones.
    std::function<QList<AppFeedbackEntry>()> AppFeedbackEntries;
};

// The hooks every input window uses (one set for the run).
InputWindowHooks &inputWindowHooks();

}  // namespace qov::inputs::ui
