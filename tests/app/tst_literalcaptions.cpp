// Installer texts (names, locations, titles) holding "&" shown in captions:
// every tab, button, frame title and menu entry of the program's windows
// shows the "&" itself; none turns the next letter into a shortcut.

#include "app/programwindows.h"
#include "core/projectdata.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "openwindows.h"
#include "support/projectbuilder.h"
#include "support/simmaster_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace qov;

namespace {

// As an installer may name a camera: Haustür <&> "Kamera".
const QString kMarker = QStringLiteral(" <&> \"x\"");
const QString kShown = QStringLiteral(" <&&> \"x\"");

// Every caption of the window with the control that carries it.
QList<std::pair<QString, QString>> captionsOf(const QWidget *window)
{
    QList<std::pair<QString, QString>> captions;
    const auto add = [&captions](const QObject *control, const QString &caption) {
        captions.append({control->objectName() + QLatin1Char(' ') + QString::fromLatin1(control->metaObject()->className()),
                         caption});
    };
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        add(button, button->text());
    for (const QGroupBox *frame : window->findChildren<QGroupBox *>())
        add(frame, frame->title());
    for (const QTabBar *tabs : window->findChildren<QTabBar *>())
        for (int i = 0; i < tabs->count(); ++i)
            add(tabs, tabs->tabText(i));
    for (const QAction *action : window->findChildren<QAction *>())
        add(action, action->text());
    for (const QMenu *menu : window->findChildren<QMenu *>())
        add(menu, menu->title());
    return captions;
}

// Marks every installer text that a caption may show.
void markInstallerTexts(ProjectData &pd)
{
    const auto mark = [](auto &table) {
        for (QString &text : table)
            if (!text.isEmpty())
                text += kMarker;
    };
    mark(pd.array_CamName);
    mark(pd.array_SwitchModuleLocation);
    mark(pd.array_DezModuleLocation);
    mark(pd.array_DimmerModuleLocation);
    mark(pd.array_SwitchOutputName);
    mark(pd.array_SwitchOutputNameEdit);
    mark(pd.array_DezOutputName);
    mark(pd.array_DezOutputNameEdit);
    mark(pd.array_DimmerOutputName);
    mark(pd.array_DimmerOutputNameEdit);
    mark(pd.array_EGOGText);
    mark(pd.array_ZimmerText);
    mark(pd.array_Kombination);
    mark(pd.array_TasterText);
    mark(pd.array_ClockName);
    mark(pd.array_ClockEntryText);
    mark(pd.array_TimerText);
    mark(pd.array_WeatherText);
    mark(pd.array_ThermoTitle);
    mark(pd.array_LogicText);
    mark(pd.array_TemplateText);
    mark(pd.array_UpnpName);
    mark(pd.array_RadioReceiverName);
    pd.WebAppTitle += kMarker;
}

}  // namespace

class TestLiteralCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void captionsShowInstallerTexts_data();
    void captionsShowInstallerTexts();

private:
    std::unique_ptr<test::CancellingPrompts> m_prompts;
    std::unique_ptr<test::SimMasterSession> m_master;
};

void TestLiteralCaptions::initTestCase()
{
    m_prompts = std::make_unique<test::CancellingPrompts>();
    test::buildProject(projectData(), test::ProjectShape::largeEditor(), 56);
    markInstallerTexts(projectData());
    m_master = std::make_unique<test::SimMasterSession>(projectData());
    QVERIFY(m_master->started());
    app::registerProgramWindows();
}

void TestLiteralCaptions::cleanupTestCase()
{
    m_master.reset();
    m_prompts.reset();
    ui::clearRegisteredWindows();
}

void TestLiteralCaptions::captionsShowInstallerTexts_data()
{
    QTest::addColumn<QString>("name");
    // The control whose caption shows an installer text once the window is
    // open; empty where the window shows none at opening and is only
    // searched for captions that take an "&" as a shortcut.
    QTest::addColumn<QString>("control");
    const QList<std::pair<const char *, const char *>> places = {
        {"IP_WebApp_Kameras", "TabStrip1"},        // camera titles
        {"Actmask_init", "FrameSwitch"},           // output setup: location
        {"Actmask_universal", "Frame1"},           // action editor: location
        {"Ausgangssimulation_Switch", "Frame1"},   // output tests: location
        {"Ausgangssimu_Single_Switch", "Frame1"},
        {"Ausgangssimulation_Motor", "Frame1"},
        {"Ausgangssimu_Single_Motor", "Frame1"},
        {"Ausgangssimulation_Dim", "Frame1"},
        {"Einmask8", "Frame3"},                    // floor, room and combination
    };
    QStringList named;
    for (const auto &[name, control] : places) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(control))))
            << QString::fromLatin1(name) << QString::fromLatin1(control);
        named << QString::fromLatin1(name);
    }
    const QStringList names = ui::registeredWindowNames();
    for (const QString &name : names)
        if (!named.contains(name))
            QTest::newRow(qPrintable(name)) << name << QString();
}

namespace {

// The input window shows a combination's texts over its frame once the
// installer picks the combination in the tree.
void pickMarkedCombination(QWidget *window)
{
    auto *tree = window->findChild<QTreeWidget *>();
    if (!tree)
        return;
    tree->expandAll();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // The tree's items carry their kind at the end of a tag.
        if (!(*it)->data(0, Qt::UserRole + 1).toString().endsWith(QLatin1String("::Kombination")))
            continue;
        tree->scrollToItem(*it);
        const QPoint at = tree->visualItemRect(*it).center();
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
        return;
    }
}

}  // namespace

void TestLiteralCaptions::captionsShowInstallerTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, control);
    QStringList faults;
    QStringList shown;
    test::openAndLook(name, [&](QWidget *w) {
        if (name == QLatin1String("Einmask8"))
            pickMarkedCombination(w);
        for (const auto &[owner, caption] : captionsOf(w)) {
            if (caption.contains(kMarker))
                faults << w->objectName() + QStringLiteral(": ") + owner + QStringLiteral(" \"") + caption +
                              QLatin1Char('"');
            if (caption.contains(kShown))
                shown << owner.section(QLatin1Char(' '), 0, 0);
        }
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    if (!control.isEmpty())
        QVERIFY2(shown.contains(control), qPrintable(control + QStringLiteral(" shows no installer text")));
}

QTEST_MAIN(TestLiteralCaptions)
#include "tst_literalcaptions.moc"
