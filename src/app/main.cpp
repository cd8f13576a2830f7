// QOVnet: the configuration program of the TERAVIN Setup Rondell installation.

#include "app/programwindows.h"
#include "core/factory.h"
#include "core/files.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/ui/focusparking.h"
#include "core/ui/pasteguard.h"
#include "core/ui/progressbars.h"
#include "core/ui/widgetservices.h"
#include "core/ui/windowhelpers.h"
#include "master/ui/livecontrols.h"
#include "master/ui/password.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "shell/ui/haupt.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Qt needs the application object before any widget, so it comes first and, as a local of
    // main, goes last.
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QOVlink"));
    QApplication::setApplicationName(QStringLiteral("QOVlink"));
    qov::ui::installGermanQtTexts(app);
    qov::ui::ScreenFit screenFit(app);
    qov::ui::PasteGuard pasteGuard(app);
    qov::ui::FocusParking focusParking(app);
    qov::master::ui::installWaitInputJudge();

    qov::ui::WidgetPrompts widgetPrompts;
    // This wraps widgetPrompts by reference or copy, so widgetPrompts has to be built before it.
    qov::ui::ProgressBarPrompts prompts(widgetPrompts);
    qov::ui::WidgetDesktop desktop;
    qov::platform::setPrompts(&prompts);
    qov::platform::setDesktop(&desktop);
    // Qt keeps override cursors on a stack: two true calls need two false calls before the normal
    // pointer returns.
    qov::BusyPointer::setHook([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    qov::GetLogger();  // opens the log, when there is one, before anything else is logged
    qov::app::registerProgramWindows();
    qov::master::ui::installPasswordDialog();

    // This stays 0 when load returns false, because the event loop is then not entered.
    int result = 0;
    {
        // The inner block destroys the window while the prompts, desktop and busy hook are still
        // installed.
        qov::ui::Haupt window;
        // The arguments without the program's own path.
        if (window.load(QApplication::arguments().mid(1))) {
            window.show();
            result = app.exec();
        }
    }
    // The hooks are taken out before the local objects behind them go out of scope.
    qov::BusyPointer::setHook({});
    qov::platform::setPrompts(nullptr);
    qov::platform::setDesktop(nullptr);
    return result;
}
