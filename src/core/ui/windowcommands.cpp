/*
 * Keeps one process-wide map from window names to opener functions, through which commands open
 * windows by name or grey their control when the name is missing.
 */
#include "core/ui/windowcommands.h"

#include "core/projectdata.h"

#include <QHash>
#include <QWidget>

namespace qov::ui {

namespace {

QHash<QString, WindowOpener> &openers()
{
    // Built on the first call, so a registration during static initialisation finds it ready.
    static QHash<QString, WindowOpener> map;
    return map;
}

}  // namespace

// A second registration under the same name replaces the first.
void registerWindow(const QString &name, WindowOpener opener) { openers().insert(name, std::move(opener)); }

void clearRegisteredWindows() { openers().clear(); }

QStringList registeredWindowNames()
{
    QStringList names = openers().keys();
    names.sort();
    return names;
}

WindowOpener registeredWindow(const QString &name) { return openers().value(name); }

bool openRegisteredWindow(const QString &name, QWidget *owner)
{
    // A copy, so the running opener survives a change to the map.
    const WindowOpener opener = registeredWindow(name);
    if (!opener)
        return false;
    opener(owner);
    return true;
}

bool openEventSearch(QWidget *owner, int kind, int item, const QString &prefix)
{
    ProjectData &pd = projectData();
    // Openers take only the owner, so the target travels through the project data and must be set
    // before the call.
    pd.BackrefPreselectKind = std::int16_t(kind);
    pd.BackrefPreselectItem = std::int16_t(item);
    // A null prefix keeps the stored one; an empty but non-null one overwrites it.
    if (!prefix.isNull())
        pd.BackrefDezPrefix = prefix;
    return openRegisteredWindow(QStringLiteral("Backref"), owner);
}

QString notAvailableToolTip(const QString &toolTip)
{
    const QString note = QStringLiteral("In dieser Version noch nicht verfügbar");
    return toolTip.isEmpty() ? note : toolTip + QStringLiteral(" (") + note + QLatin1Char(')');
}

bool windowAvailableFor(QWidget *control, const QString &window, const QString &toolTip)
{
    if (registeredWindow(window))
        return true;
    control->setEnabled(false);
    control->setToolTip(notAvailableToolTip(toolTip));
    return false;
}

}  // namespace qov::ui
