#pragma once
// The windows the main window and the file window open, by the original
// window name ("Uhr", "Setup", "Fotos", ...). A window registers its opener
// once at start-up; a command whose window has not registered stays
// visible but disabled, with a tool tip saying so.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace qov::ui {

// Opens the window modally over owner and returns when it is closed.
using WindowOpener = std::function<void(QWidget *owner)>;

void registerWindow(const QString &name, WindowOpener opener);
// Removes every opener (tests).
void clearRegisteredWindows();
// The names of the registered windows, sorted.
QStringList registeredWindowNames();
// The opener, or an empty function when the window is not there.
WindowOpener registeredWindow(const QString &name);
// Opens the registered window over owner; false (and nothing shown) when
// the window is not there.
bool openRegisteredWindow(const QString &name, QWidget *owner);

// Opens the event search "Backref" over owner on a kind of target (1 to 8)
// and an item (an output number for kinds 1 and 8, a position in the list
// for the others); the prefix "i" or "o" tells kind 8 which family the
// output belongs to. False when the window is not there.
bool openEventSearch(QWidget *owner, int kind, int item, const QString &prefix = QString());

// The tool tip of a command whose window is not there yet.
QString notAvailableToolTip(const QString &toolTip);
// True when the window has registered. Otherwise the control is disabled
// and toolTip is replaced by notAvailableToolTip(toolTip).
bool windowAvailableFor(QWidget *control, const QString &window, const QString &toolTip);

}  // namespace qov::ui
