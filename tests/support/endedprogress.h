#pragma once
// A progress of the program's own prompt service that has just ended over a
// window, as a long load or transfer leaves it: its dialog was shown and
// active while it ran, and is now hidden and only marked for deletion.

#include "core/ui/widgetservices.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTest>

namespace qov::test {

// Shows window and ends a progress over it. activationStays: the activation
// is still on the ended progress dialog, as a desktop whose window manager
// moves it only later leaves it. False when window or the progress dialog
// never became active.
[[nodiscard]] inline bool endProgressOver(ui::WidgetPrompts &prompts, QWidget &window, bool activationStays)
{
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    prompts.progress(QStringLiteral("Projekt wird geladen"), 1, 10);
    auto *bar = window.findChild<QProgressDialog *>();
    if (bar == nullptr)
        return false;
    // A long load shows its progress and takes the focus.
    bar->show();
    bar->activateWindow();
    if (!QTest::qWaitFor([bar] { return QApplication::activeWindow() == bar; }))
        return false;
    prompts.progress(QString(), 5, 10);
    prompts.progressDone();
    if (activationStays)
        QApplication::setActiveWindow(bar);
    return true;
}

}  // namespace qov::test
