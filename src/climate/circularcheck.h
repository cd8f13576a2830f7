#pragma once
// The direct feedback of a logic module onto its own inputs: a result that
// switches or dims an output which one of the module's inputs in use
// reads. Without a wait time on either result the Master would chase its
// own events, so the logic window reports such a module; with a wait it is
// allowed. Loops through other modules, timers or function modules are not
// followed.

#include "core/projectdata.h"

#include <QString>
#include <optional>

namespace qov::climate {

// The message for module m, or none: the first finding in the order REG
// outputs (plane 0), decentral outputs (plane 0), dimmer channels (plane
// 2, the level), each target with row «1» before row «0».
std::optional<QString> circularReferenceMessage(const ProjectData &pd, int module);

// Shows that message, when there is one, with the critical icon and the
// title "FEHLER ZIRKELBEZUG"; true when it did.
bool CheckCircularReference(const ProjectData &pd, int module);

// Checks every active module in ascending order, each with at most one
// message. With reportNone (the button "Auf Zirkelbezug prüfen") a run
// without findings ends with "Keine Zirkelbezüge gefunden". True when
// anything was found.
bool checkAllCircularReferences(const ProjectData &pd, bool reportNone);

}  // namespace qov::climate
