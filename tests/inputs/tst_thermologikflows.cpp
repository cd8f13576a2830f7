// The input window's two ways into the thermostat window, with the window
// itself: "Tempsensor" on a temperature-sensor device (a new set after the
// question, the same set the next time) and "Konvertieren nach virtuellem
// Thermostaten" on a room thermostat (its keys give title and inputs, its
// old thermostat actions become the valve's outputs). And the program's own
// registration: the main menu "Thermostaten" opens the window modally on
// all sets, and looking at a set the window cannot edit leaves the project
// unmodified.

#include "app/programwindows.h"
#include "climate/ui/thermologik.h"
#include "core/projectreset.h"
#include "shell/ui/haupt.h"
#include "core/projectdata.h"
#include "core/ui/windowcommands.h"
#include "inputwindowfixture.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QTest>
#include <QTimer>

using namespace qov;
using platform::MsgAnswer;
using qov::climate::ui::Thermologik;

class TestThermologikFlows : public QObject, private test::InputWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { useTemporaryLogFolder(); }
    void init();
    void cleanup();

    void temperatureSensorOpensItsSet();
    void conversionOpensTheNewVirtualThermostat();
    void mainMenuOpensTheWindowOnAllSets();

private:
    // Registers the real window; `drive` runs while it is open.
    void registerWindow(std::function<void(Thermologik &)> drive);

    QStringList m_opened;
};

void TestThermologikFlows::init()
{
    startInputWindowTest();
    m_opened.clear();
}

void TestThermologikFlows::cleanup()
{
    closeInputWindow();
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

void TestThermologikFlows::registerWindow(std::function<void(Thermologik &)> drive)
{
    qov::ui::registerWindow(QStringLiteral("Thermologik"), [this, drive](QWidget *owner) {
        m_opened << QStringLiteral("TH%1 mode %2").arg(m_pd->CurrentThermostat).arg(m_pd->ThermoOpenMode);
        // What the registered opener does, without waiting in exec().
        Thermologik window(*m_pd, owner);
        window.show();
        drive(window);
        QVERIFY(!window.isVisible());
    });
}

void TestThermologikFlows::temperatureSensorOpensItsSet()
{
    m_pd->array_ThermoAddress[0] = QStringLiteral("30");
    registerWindow([](Thermologik &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Thermostatenmodul TH001, Adresse i012"));
        QCOMPARE(test::child<QLineEdit>(w, QStringLiteral("Text1"))->text(),
                 QStringLiteral("Thermo-Adresse i12: EG // Küche // Tür"));
        auto *title = test::child<QLineEdit>(w, QStringLiteral("Text2"));
        QCOMPARE(title->text(), QStringLiteral("EG // Küche // Tür"));
        title->selectAll();
        QTest::keyClicks(title, QStringLiteral("Bad"));
        QTest::mouseClick(test::child<QPushButton>(w, QStringLiteral("Command1")), Qt::LeftButton);
    });
    QVERIFY(showKitchenDevice(5, QStringLiteral("12"), 2));
    auto *sensor = child<QPushButton>(QStringLiteral("buttonTempsensor"));
    QVERIFY(sensor->isEnabled());
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(sensor, Qt::LeftButton);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Beim ersten Verwenden werden Standardwerte eingesetzt!"));
    QCOMPARE(m_opened, QStringList{QStringLiteral("TH1 mode 0")});
    QCOMPARE(m_pd->array_ThermoAddress[1], QStringLiteral("12"));
    QCOMPARE(m_pd->array_ThermoUsed[1], QStringLiteral("1"));
    QCOMPARE(m_pd->array_ThermoTitle[1], QStringLiteral("Bad"));
    QCOMPARE(sensor->text(), QStringLiteral("TH1: Bad"));

    // The next time the set is found: no question, the title stays.
    registerWindow([](Thermologik &w) {
        QCOMPARE(test::child<QLineEdit>(w, QStringLiteral("Text2"))->text(), QStringLiteral("Bad"));
        w.close();
    });
    QTest::mouseClick(sensor, Qt::LeftButton);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_opened.last(), QStringLiteral("TH1 mode 0"));
    QCOMPARE(m_pd->array_ThermoTitle[1], QStringLiteral("Bad"));
}

void TestThermologikFlows::conversionOpensTheNewVirtualThermostat()
{
    m_pd->array_SwitchOutputName[9] = QStringLiteral("Wärmepumpe");
    m_pd->array_TasterText[0] = QStringLiteral("Regler");
    m_pd->array_LedFeedback[1] = 9;
    m_pd->array_LedFeedback[2] = 1856;
    // The old thermostat action of key 0 drives output o01-1.
    m_pd->array_matrix_Tasten_Switch.at(12 * 4, 9, 0) = 7;
    registerWindow([](Thermologik &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Thermostatenmodul TH000, Adresse i012"));
        QCOMPARE(test::child<QLineEdit>(w, QStringLiteral("Text2"))->text(),
                 QStringLiteral("EG // Küche // Tür // Regler"));
        QCOMPARE(test::child<QComboBox>(w, QStringLiteral("Combo3"))->currentText(),
                 QStringLiteral("o01-1: Wärmepumpe"));
        QCOMPARE(test::child<QComboBox>(w, QStringLiteral("Combo4"))->currentText(),
                 QStringLiteral("Nicht verwendet ------"));
        QCOMPARE(test::child<QPushButton>(w, QStringLiteral("Command3"))->text(), QStringLiteral("o01-1"));
        QTest::mouseClick(test::child<QPushButton>(w, QStringLiteral("Command1")), Qt::LeftButton);
    });
    QVERIFY(showKitchenDevice(39, QStringLiteral("12"), 0));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(child<QPushButton>(QStringLiteral("Command36")), Qt::LeftButton);
    QCOMPARE(m_opened, QStringList{QStringLiteral("TH0 mode 2")});
    QCOMPARE(m_pd->array_TasterTyp[0], std::int16_t(95));
    QCOMPARE(m_pd->array_ThermoUsed[0], QStringLiteral("1"));
    QCOMPARE(m_pd->array_ThermoTitle[0], QStringLiteral("EG // Küche // Tür // Regler"));
    QCOMPARE(m_pd->array_ThermoHeizKuehl[0], QStringLiteral("9"));
    QCOMPARE(m_pd->array_ThermoAbsenkNacht[0], QStringLiteral("9999"));
    QCOMPARE(m_pd->array_ThermoSens1[0], QStringLiteral("Thermo-Adresse i12: EG // Küche // Tür"));
    QCOMPARE(m_pd->array_matrix_Thermo_Switch.at(0, 9), std::int16_t(1));
    QCOMPARE(m_pd->array_matrix_Tasten_Switch.at(12 * 4, 9, 0), std::int16_t(0));
}

void TestThermologikFlows::mainMenuOpensTheWindowOnAllSets()
{
    test::TempSettings settings;
    ProjectData &pd = projectData();
    ResetProjectData(pd);
    pd.array_ThermoUsed[2] = QStringLiteral("1");
    pd.array_ThermoTitle[2] = QStringLiteral("Bad");
    pd.CurrentThermostat = 7;
    pd.ThermoOpenMode = 0;
    app::registerProgramWindows();
    ui::Haupt main(pd);
    auto *menuEntry = main.findChild<QAction *>(QStringLiteral("mnu_Thermo"));
    QVERIFY(menuEntry);
    QVERIFY(menuEntry->isEnabled());
    QVERIFY(!menuEntry->toolTip().contains(QStringLiteral("noch nicht verfügbar")));

    QStringList seen;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *window = qobject_cast<Thermologik *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll.stop();
        seen << window->windowTitle();
        const auto *list = test::child<QTreeWidget>(*window, QStringLiteral("TreeView2"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            seen << list->topLevelItem(i)->text(0);
        seen << QString::number(test::child<QGroupBox>(*window, QStringLiteral("Frame5"))->isVisible());
        QTest::mouseClick(test::child<QPushButton>(*window, QStringLiteral("Command13")), Qt::LeftButton);
    });
    poll.start();
    menuEntry->trigger();
    poll.stop();
    QCOMPARE(seen, (QStringList{QStringLiteral("Thermostatenmodul TH000, Adresse i???"), QStringLiteral("TH0: "),
                                QStringLiteral("TH1: "), QStringLiteral("TH2: Bad"), QStringLiteral("1")}));
    // TH0 has no address, so nothing of it could be edited: "Schliessen"
    // writes nothing back and the project is as unmodified as before.
    QCOMPARE(pd.ProjectModified, std::int16_t(0));
    qov::ui::clearRegisteredWindows();
}

QTEST_MAIN(TestThermologikFlows)
#include "tst_thermologikflows.moc"
