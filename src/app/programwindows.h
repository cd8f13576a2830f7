#pragma once
// The editors the main window and the file window open, each under its
// window name (core/ui/windowcommands.h). A window not registered here is
// shown as not yet available.

namespace qov::app {

void registerProgramWindows();

}  // namespace qov::app
