// QOVnet: the configuration program of the TERAVIN Setup Rondell installation.

#include "core/factory.h"
#include "core/logger.h"
#include "core/ui/haupt.h"
#include "core/ui/widgetservices.h"
#include "platform/prompts.h"
#include "platform/desktop.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QOVlink"));

    qov::ui::WidgetPrompts prompts;
    qov::ui::WidgetDesktop desktop;
    qov::platform::setPrompts(&prompts);
    qov::platform::setDesktop(&desktop);
    qov::GetLogger();  // opens the log, when there is one, before anything else is logged

    int result = 0;
    {
        qov::ui::Haupt window;
        window.show();
        result = app.exec();
    }
    qov::platform::setPrompts(nullptr);
    qov::platform::setDesktop(nullptr);
    return result;
}
