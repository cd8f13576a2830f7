// The example installation examples/Haus.qovnet: a small house built the way
// an installer builds it, through the program's own operations (the tree
// edits, the input window's device placement and address dialog, the key
// texts and LED lists of its key panel, the output setup's technology
// change and motor records, the action editor's working copy, the timer
// manager, the options, the weather editor, the app properties), so every
// value in the file is one the program writes. Its
// Master is the simulated one on 127.0.0.1:5001 that scripts/run.sh starts.
//
// After a change of the project file's form, of what an editor writes or of
// the house, write it anew from the build directory with
//   QOV_WRITE_EXAMPLE=1 QT_QPA_PLATFORM=offscreen tests/shell/tst_example
// (every check then runs on the file just written) and commit
// examples/Haus.qovnet.
//
// The second half opens the example as an installer would and every editor
// window on it, and checks that none shows a box and that a save without an
// edit writes the same file.

#include "actions/functionlists.h"
#include "actions/ui/actmask_universal.h"
#include "actions/workingcopy.h"
#include "backrefs/ui/backref.h"
#include "climate/funcmodules.h"
#include "climate/logicmodules.h"
#include "climate/ui/funktionsmodule.h"
#include "climate/ui/logic_fenster.h"
#include "climate/ui/thermologik.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/appproperties.h"
#include "inputs/areatreeedit.h"
#include "inputs/ui/betriebsparameterein04ksmk2.h"
#include "inputs/ui/dialog_kombination.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/keyledrows.h"
#include "inputs/ui/setup_enocean.h"
#include "inputs/ui/setup_rgb.h"
#include "inputs/ui/slotcommands.h"
#include "inputs/ui/touchpanel_referenz.h"
#include "inputs/leds/keyleds.h"
#include "master/descriptor/generator.h"
#include "master/ui/setup.h"
#include "outputs/motorparams.h"
#include "outputs/technologychange.h"
#include "outputs/ui/actmask_init.h"
#include "outputs/ui/ausgangssimulation_dim.h"
#include "outputs/ui/ausgangssimulation_motor.h"
#include "outputs/ui/ausgangssimulation_switch.h"
#include "outputs/ui/storentimer.h"
#include "platform/ansi.h"
#include "projectfile/opendispatch.h"
#include "timeprograms/astroform.h"
#include "timeprograms/clockentries.h"
#include "timeprograms/msa.h"
#include "timeprograms/sequencer.h"
#include "timeprograms/timers.h"
#include "timeprograms/ui/setup_uhr_2.h"
#include "timeprograms/ui/timer_trepp.h"
#include "timeprograms/ui/uhr_astro.h"
#include "timeprograms/ui/uhr.h"
#include "weather/ui/wetterdisplay.h"
#include "weather/ui/wetterlogik.h"
#include "weather/weatherfunctions.h"
#include "webapp/legacycameras.h"
#include "webapp/oldappdescriptor.h"
#include "webapp/ui/ip_kameras.h"
#include "webapp/ui/ip_webapp_kameras.h"
#include "webapp/ui/qovapp_form.h"
#include "webapp/webappcameras.h"
#include "webapp/webappdescriptor.h"
#include "webapp/webapprun.h"
#include "projectfile/projectcommands.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace qov;
using inputs::NodeKind;

namespace {

QString examplePath()
{
    return QDir(QStringLiteral(QOV_TEST_DATA_DIR "/../../examples")).absoluteFilePath(QStringLiteral("Haus.qovnet"));
}

// Line 5 of the header names the build that wrote the file; it changes with
// every commit and says nothing about the installation.
QList<QByteArray> fileLines(const QByteArray &file)
{
    QList<QByteArray> lines = file.split('\n');
    if (lines.size() > 4)
        lines[4] = "\r";
    return lines;
}

// The sections of a file by their heading line ("----- ... -----"), for a
// comparison that names the first section that differs.
QList<QPair<QByteArray, QByteArray>> sectionsOf(const QByteArray &file)
{
    QList<QPair<QByteArray, QByteArray>> sections{{QByteArrayLiteral("(Kopf)"), QByteArray()}};
    for (const QByteArray &line : fileLines(file)) {
        if (line.startsWith("----- "))
            sections.append({line.trimmed(), QByteArray()});
        else
            sections.last().second += line + '\n';
    }
    return sections;
}

// Empty when both files hold the same sections; else the first that differs.
QString firstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const auto a = sectionsOf(expected);
    const auto b = sectionsOf(actual);
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return QString::fromLatin1(a[i].first) + QStringLiteral(" / ") + QString::fromLatin1(b[i].first);
    }
    return a.size() == b.size() ? QString() : QStringLiteral("Anzahl der Abschnitte");
}

// Types text into a field key by key, as the installer does; keys outside
// ASCII (the umlauts) go in by their text.
void type(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Runs act on the next modal dialog of type D while it is open, then closes
// it if it is still open.
template <typename D>
void onNextDialog(QObject *context, std::function<void(D &)> act)
{
    QTimer::singleShot(0, context, [act] {
        D *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// The house. Ground floor: hall with the front door's push button and the
// 4-input module of the technical room, living room with the terrace door,
// kitchen; upper floor: bedroom and bathroom.
struct CombinationPlan {
    QString key;
    int shape;  // of the combination dialog
    int type;   // device in slot 0
    int address;
    QStringList keyTexts;  // in the order of the key panel's shown text boxes
};

// "Ein 04 KS Mk2", the 4-input module of the technical room.
constexpr int InputModule = 139;

const QList<CombinationPlan> &plan()
{
    static const QList<CombinationPlan> combinations{
        {QStringLiteral("a1b1c1"), 0, 129, 0,
         {QStringLiteral("Licht Flur"), QStringLiteral("Licht Wohnen"), QStringLiteral("Alles aus"),
          QStringLiteral("Licht Aussen")}},
        {QStringLiteral("a1b1c2"), 0, InputModule, 4,
         {QStringLiteral("Bewegung Eingang"), QStringLiteral("Klingel"), QStringLiteral("Fenster Küche auf"),
          QStringLiteral("Fenster Küche zu")}},
        {QStringLiteral("a1b2c1"), 0, 129, 1,
         {QStringLiteral("Raffstore auf"), QStringLiteral("Raffstore ab"), QStringLiteral("Esstisch"),
          QStringLiteral("Stehlampe")}},
        {QStringLiteral("a1b3c1"), 0, 125, 2, {QStringLiteral("Licht Küche"), QStringLiteral("Arbeitslicht")}},
        {QStringLiteral("a2b1c1"), 0, 129, 8,
         {QStringLiteral("Licht Schlafen"), QStringLiteral("Leselicht"), QStringLiteral("Rollladen auf"),
          QStringLiteral("Rollladen ab")}},
        {QStringLiteral("a2b2c1"), 0, 125, 9, {QStringLiteral("Licht Bad"), QStringLiteral("Spiegel")}},
    };
    return combinations;
}

// Switch outputs of module 0 (eight relays), motor channels of module 1
// (four drives Mk2), dimmer channels of module 0.
enum Output {
    HallLight = 0, LivingLight, FloorLamp, KitchenLight, WorktopLight, BedroomLight, BathLight, MirrorLight
};
enum Motor { TerraceBlind = 8, KitchenShutter, BedroomShutter, BathShutter };
enum Dimmer { DiningTable = 0, ReadingLight, OutsideLight };
// The bathroom's underfloor heating valve, a relay of module 2 upstairs.
constexpr int BathValve = 16;
constexpr int MotorUpStop = 17;
constexpr int MotorDownStop = 18;
constexpr int SwitchOff = 1;
constexpr int SwitchOn = 2;
constexpr int SwitchToggle = 4;
constexpr int DimmerOff = 1;  // the brightness plane's "Aus"
constexpr int ThermoValve = 1;
constexpr int TimerStartWithRestart = 1;
constexpr int FunctionModuleTrigger = 1;
// The Web-App camera at the front door, and the device that shows it in
// the hall, in a combination of the shape for such devices.
constexpr int FrontDoorCamera = 0;
constexpr int FirstCameraDevice = 106;
const QString CameraCombination = QStringLiteral("a1b1c3");
constexpr int MiscellaneousShape = 16;
// The clocks: S1 runs the blinds all year, S3 the holiday lights.
constexpr int BlindClock = 0;
constexpr int HolidayClock = 2;

class HouseBuilder {
public:
    HouseBuilder(ProjectData &pd, test::ScriptedPrompts &prompts)
        : pd(pd), store(GetFactory().DataStore()), m_prompts(&prompts)
    {
    }

    bool build()
    {
        ResetProjectData(pd);
        store.Reset();
        pd.MasterAddress = QStringLiteral("127.0.0.1");
        pd.MasterIp = QStringLiteral("127.0.0.1");
        pd.MasterPort = 5001;
        pd.ProjectNotes = QStringLiteral(
            "Beispielhaus: zwei Geschosse, Licht, Storen und Dimmer, Schaltuhren mit Ferien-Sequenzer, "
            "Treppenlicht-Timer, Wetterstation, Thermostat im Bad, Logik- und Funktionsmodul, Web-App mit "
            "Türkamera.");
        tree();
        outputs();
        if (!inputWindow())
            return false;
        if (!timer())
            return false;
        functionModule();
        actions();
        clocks();
        sequencer();
        if (!weather())
            return false;
        if (!thermostat())
            return false;
        logicModule();
        cameras();
        // The LED lists offer the outputs the keys act on: chosen after
        // the actions; the app's proposal reads the LEDs.
        ledWindow();
        appProperties();
        return true;
    }

    // The thermostat the bathroom's push button became.
    int bathThermostat() const { return m_thermostat; }

private:
    int combination(const QString &key) const { return inputs::FindCombinationByCode(pd, key); }

    // A new node takes the place of the node it is made from (as in the
    // window, where it is the selected one): the house grows from the
    // bathroom upstairs to the front door.
    void tree()
    {
        using namespace inputs;
        const auto rename = [&](const char *key, NodeKind kind, const QString &name) {
            RenameTreeNode(pd, store, QLatin1String(key), kind, name);
        };
        const auto names = [&](const QString &room, const QString &combination) {
            rename("a1b1c0", NodeKind::Room, room);
            rename("a1b1c1", NodeKind::Combination, combination);
        };
        CreateFirstArea(pd, store);
        rename("a1b0c0", NodeKind::Area, QStringLiteral("Obergeschoss"));
        names(QStringLiteral("Bad"), QStringLiteral("Badtür"));
        NewRoomNode(pd, store, QStringLiteral("a1b1c0"));
        names(QStringLiteral("Schlafen"), QStringLiteral("Bett"));
        NewAreaNode(pd, store, QStringLiteral("a1b0c0"));
        rename("a1b0c0", NodeKind::Area, QStringLiteral("Erdgeschoss"));
        names(QStringLiteral("Küche"), QStringLiteral("Küchentür"));
        NewRoomNode(pd, store, QStringLiteral("a1b1c0"));
        names(QStringLiteral("Wohnen"), QStringLiteral("Terrassentür"));
        NewRoomNode(pd, store, QStringLiteral("a1b1c0"));
        names(QStringLiteral("Flur"), QStringLiteral("Türkamera"));
        NewCombinationNode(pd, store, QStringLiteral("a1b1c1"));
        rename("a1b1c1", NodeKind::Combination, QStringLiteral("Technikraum"));
        NewCombinationNode(pd, store, QStringLiteral("a1b1c1"));
        rename("a1b1c1", NodeKind::Combination, QStringLiteral("Haustür"));
    }

    // The output setup: locations, names, the blind module's technology and
    // its drives.
    void outputs()
    {
        using namespace outputs;
        pd.array_SwitchModuleLocation[0] = QStringLiteral("Verteiler EG");
        pd.array_SwitchModuleLocation[1] = QStringLiteral("Verteiler EG");
        pd.array_DimmerModuleLocation[0] = QStringLiteral("Verteiler EG");
        const QStringList relays{QStringLiteral("Flur Decke"),     QStringLiteral("Wohnen Decke"),
                                 QStringLiteral("Wohnen Stehlampe"), QStringLiteral("Küche Decke"),
                                 QStringLiteral("Küche Arbeitslicht"), QStringLiteral("Schlafen Decke"),
                                 QStringLiteral("Bad Decke"),      QStringLiteral("Bad Spiegel")};
        for (int o = 0; o < relays.size(); ++o)
            pd.array_SwitchOutputName[o] = relays[o];
        // As the technology list hands it over: the name without its code.
        changeSwitchModuleTechnology(pd, 1, 5, pd.array_ModuleTechnologyNames[5].mid(2));
        const QStringList drives{QStringLiteral("Wohnen Raffstore"), QStringLiteral("Küche Rollladen"),
                                 QStringLiteral("Schlafen Rollladen"), QStringLiteral("Bad Rollladen")};
        const QList<CodedEntry> types = driveTypeEntries(pd);
        for (int channel = 0; channel < drives.size(); ++channel) {
            const int o = TerraceBlind + channel;
            pd.array_SwitchOutputName[o] = drives[channel];
            MotorRecord record = readMotorRecord(pd, MotorFamily::Reg, o);
            const bool slats = channel == 0;
            record[MotTyp] = driveTypeText(types.value(slats ? 0 : 2));
            record[MotGesamt] = timeEntryText(readTimeEntry(slats ? QStringLiteral("01m05s.000")
                                                                  : QStringLiteral("00m25s.000")));
            writeMotorRecord(pd, MotorFamily::Reg, o, record);
        }
        const QStringList dimmers{QStringLiteral("Wohnen Esstisch"), QStringLiteral("Schlafen Leselicht"),
                                  QStringLiteral("Aussen Eingang")};
        for (int ch = 0; ch < dimmers.size(); ++ch)
            pd.array_DimmerOutputName[ch] = dimmers[ch];
        pd.array_SwitchModuleLocation[2] = QStringLiteral("Verteiler OG");
        pd.array_SwitchOutputName[BathValve] = QStringLiteral("Bad Fussbodenheizung");
    }

    // The devices go in as the installer puts them: the combination's shape,
    // the device from the palette, its address from the address dialog, the
    // key texts and the LED lists of the key panel.
    bool inputWindow()
    {
        inputs::ui::Einmask8 window(pd, store);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        auto *slotCommands = window.findChild<inputs::ui::SlotCommands *>(QStringLiteral("SlotCommands"));
        for (const CombinationPlan &c : plan()) {
            window.OpenCombinationDialog(c.key);
            window.ChooseShape(c.shape);
            window.ConfirmCombinationDialog();
            window.SelectCombination(combination(c.key));
            QWidget *slot = window.findChild<QWidget *>(QStringLiteral("Image3_0"));
            QTest::mouseClick(slot, Qt::LeftButton, {}, slot->rect().center());
            slotCommands->PlaceType(c.type);
            onNextDialog<inputs::ui::Dialog_Kombination>(&window, [&](inputs::ui::Dialog_Kombination &d) {
                d.chooseAddress(c.address);
            });
            window.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
            if (pd.array_TasterAdresse[slotIndex(combination(c.key), 0)] != QString::number(c.address))
                return false;
            // The device's keys: the key panel's shown text boxes.
            QList<int> &keys = m_keys[c.key];
            for (int k = 0; k < 8; ++k) {
                auto *text = window.findChild<QLineEdit *>(QStringLiteral("TTxt_%1").arg(k));
                if (text && text->isVisible())
                    keys.append(k);
            }
            if (keys.size() < c.keyTexts.size())
                return false;
            for (int n = 0; n < c.keyTexts.size(); ++n)
                window.findChild<QLineEdit *>(QStringLiteral("TTxt_%1").arg(keys[n]))->setText(c.keyTexts[n]);
        }
        // The door camera in the hall, so the Web-App shows it there.
        window.OpenCombinationDialog(CameraCombination);
        window.ChooseShape(MiscellaneousShape);
        window.ConfirmCombinationDialog();
        const int camera = combination(CameraCombination);
        window.SelectCombination(camera);
        QWidget *slot = window.findChild<QWidget *>(QStringLiteral("Image3_0"));
        QTest::mouseClick(slot, Qt::LeftButton, {}, slot->rect().center());
        slotCommands->PlaceType(FirstCameraDevice + FrontDoorCamera);
        window.CloseWindow();
        return pd.array_TasterTyp[slotIndex(camera, 0)] == FirstCameraDevice + FrontDoorCamera;
    }

    // The bathroom's push button measures the room's temperature: its
    // "Tempsensor" makes it a thermostat (after the box about the defaults),
    // which the thermostat window names and puts to use.
    bool thermostat()
    {
        qov::ui::registerWindow(QStringLiteral("Thermologik"), [this](QWidget *owner) {
            climate::ui::Thermologik window(pd, owner);
            window.show();
            window.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("Bad"));
            window.Command1_Click();
        });
        inputs::ui::Einmask8 window(pd, store);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        const int bath = combination(QStringLiteral("a2b2c1"));
        window.SelectCombination(bath);
        QWidget *slot = window.findChild<QWidget *>(QStringLiteral("Image3_0"));
        QTest::mouseClick(slot, Qt::LeftButton, {}, slot->rect().center());
        auto *sensor = window.findChild<QPushButton *>(QStringLiteral("buttonTempsensor"));
        if (!sensor || !sensor->isVisible())
            return false;
        prompts().queueAnswer(platform::MsgAnswer::Ok);
        sensor->click();
        window.CloseWindow();
        qov::ui::clearRegisteredWindows();
        m_thermostat = pd.CurrentThermostat;
        if (pd.array_ThermoUsed[m_thermostat] != QLatin1String("1") ||
            pd.array_ThermoAddress[m_thermostat] != QString::number(plan()[5].address))
            return false;
        // Looked at once more from the menu "Thermostaten": closing the
        // window without an edit writes nothing back, so the set keeps what
        // the first use filled in (the unused second sensor stays "0").
        pd.ThermoOpenMode = 1;
        {
            climate::ui::Thermologik window(pd);
            window.show();
            window.Command13_Click();
        }
        // The first use shows it in the Web-App.
        if (pd.array_ThermoShowWebApp[m_thermostat] != QLatin1String("1"))
            return false;
        // The valve output, as the action editor leaves it.
        act(actions::SourceKind::Thermo, thermoEventIndex(m_thermostat, 0),
            [](actions::WorkingCopy &c) { c.reg(BathValve).value = ThermoValve; });
        return true;
    }

    void ledWindow()
    {
        inputs::ui::Einmask8 window(pd, store);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const CombinationPlan &c : plan()) {
            window.SelectCombination(combination(c.key));
            QWidget *slot = window.findChild<QWidget *>(QStringLiteral("Image3_0"));
            QTest::mouseClick(slot, Qt::LeftButton, {}, slot->rect().center());
            leds(window, c);
        }
        window.CloseWindow();
    }

    // A key LED follows the output its key switches, chosen in the key's
    // LED list.
    void leds(inputs::ui::Einmask8 &window, const CombinationPlan &c)
    {
        const auto led = [&](int n, int code) {
            const int row = m_keys[c.key].value(n, -1);
            auto *list = window.findChild<QComboBox *>(QStringLiteral("Combo_LED_%1").arg(row));
            if (!list || !list->isVisible())
                return;
            const int index = window.ledRows()->leds().ledListIndexOfCode(code);
            QVERIFY2(window.ledRows()->leds().ledCodeFound, qPrintable(c.key));
            list->setCurrentIndex(index);
            emit list->activated(index);
        };
        if (c.key == QLatin1String("a1b1c1")) {
            led(0, HallLight);
            led(1, LivingLight);
        } else if (c.key == QLatin1String("a1b3c1")) {
            led(0, KitchenLight);
            led(1, WorktopLight);
        } else if (c.key == QLatin1String("a2b1c1")) {
            led(0, BedroomLight);
            led(1, 1024 + ReadingLight);
        }
    }

    // The input id of the n-th shown key of a combination's device.
    int id(const char *combinationKey, int n)
    {
        const QString key = QLatin1String(combinationKey);
        const int address = pd.array_TasterAdresse[slotIndex(combination(key), 0)].toInt();
        return address * model::KeysPerAddress + m_keys[key].value(n);
    }

    // What a source does, as the action editor leaves it after OK.
    void act(actions::SourceKind kind, int source, const std::function<void(actions::WorkingCopy &)> &edit)
    {
        using namespace actions;
        auto copy = std::make_unique<WorkingCopy>();
        LoadWorkingCopy(pd, kind, source, *copy);
        edit(*copy);
        StoreWorkingCopy(pd, kind, source, *copy);
    }

    void act(int id, const std::function<void(actions::WorkingCopy &)> &edit)
    {
        act(actions::SourceKind::Keys, id, edit);
    }

    static void switchAll(actions::WorkingCopy &c, const QList<int> &outputs, int code)
    {
        for (int o : outputs)
            actions::chooseSwitchFunction(c, o / 8, o % 8, code);
    }

    static void dimTo(actions::WorkingCopy &c, int channel, int brightness)
    {
        c.dimmer(channel, 2) = std::int16_t(brightness);
    }

    static void motors(actions::WorkingCopy &c, int code)
    {
        for (int o = TerraceBlind; o <= BathShutter; ++o)
            c.reg(o).value = std::int16_t(code);
    }

    void toggle(int id, int output)
    {
        act(id, [&](actions::WorkingCopy &c) {
            actions::chooseSwitchFunction(c, output / 8, output % 8, SwitchToggle);
        });
    }

    void dim(int id, int channel, int brightness)
    {
        act(id, [&](actions::WorkingCopy &c) {
            c.dimmer(channel, 0) = 1;  // up on a long press
            c.dimmer(channel, 1) = 1;  // down on a long press
            c.dimmer(channel, 2) = std::int16_t(brightness);
            c.dimmer(channel, 3) = 2;
            c.DimmerUmEdit[std::size_t(channel)] = 1;
        });
    }

    void motor(int id, int channel, int code)
    {
        act(id, [&](actions::WorkingCopy &c) { c.reg(channel).value = std::int16_t(code); });
    }

    void actions()
    {
        toggle(id("a1b1c1", 0), HallLight);
        toggle(id("a1b1c1", 1), LivingLight);
        act(id("a1b1c1", 2), [](actions::WorkingCopy &c) { c.TemplateRowEdit[0] = FunctionModuleTrigger; });
        dim(id("a1b1c1", 3), OutsideLight, 60);
        dim(id("a1b1c2", 0), OutsideLight, 100);
        act(id("a1b1c2", 0), [](actions::WorkingCopy &c) { c.TimerRowEdit[0] = TimerStartWithRestart; });
        motor(id("a1b1c2", 2), KitchenShutter, MotorUpStop);
        motor(id("a1b1c2", 3), KitchenShutter, MotorDownStop);
        motor(id("a1b2c1", 0), TerraceBlind, MotorUpStop);
        motor(id("a1b2c1", 1), TerraceBlind, MotorDownStop);
        dim(id("a1b2c1", 2), DiningTable, 80);
        toggle(id("a1b2c1", 3), FloorLamp);
        toggle(id("a1b3c1", 0), KitchenLight);
        toggle(id("a1b3c1", 1), WorktopLight);
        toggle(id("a2b1c1", 0), BedroomLight);
        dim(id("a2b1c1", 1), ReadingLight, 40);
        motor(id("a2b1c1", 2), BedroomShutter, MotorUpStop);
        motor(id("a2b1c1", 3), BedroomShutter, MotorDownStop);
        toggle(id("a2b2c1", 0), BathLight);
        toggle(id("a2b2c1", 1), MirrorLight);
    }

    // The Web-App shows the keys of the living areas as the program
    // proposes them; the technical room's inputs stay out of it.
    void appProperties()
    {
        using namespace inputs;
        webapp::setWebAppTitle(pd, QStringLiteral("Haus Muster--Beispielhaus"));
        for (const CombinationPlan &c : plan()) {
            if (c.key == QLatin1String("a1b1c2"))
                continue;
            const int combinationIndex = combination(c.key);
            for (int n = 0; n < c.keyTexts.size(); ++n) {
                const int key = id(c.key.toLatin1().constData(), n);
                QVERIFY(AutoGenerateAppProperties(pd, key, combinationIndex, 0, m_keys[c.key][n]));
            }
        }
        // The living room's dining table and floor lamp with icons of their own.
        for (int n : {2, 3}) {
            const int key = id("a1b2c1", n);
            ShowAppProperties(pd, key);
            chooseAppIcon(pd, key, n == 2 ? 3 : 12);
        }
    }

    // The action editor that a window opens for the source it chose leaves
    // that source as `edit` and its OK do.
    void actionEditorDoes(const std::function<void(actions::WorkingCopy &)> &edit)
    {
        qov::ui::registerWindow(QStringLiteral("Actmask_universal"), [this, edit](QWidget *) {
            const actions::SourceKind kind = actions::sourceKindOf(pd.EventSourceKind);
            act(kind, actions::sourceIndexFromModel(pd, kind), edit);
        });
    }

    // The staircase light in the timer manager: the hall light, switched
    // on by the motion detector at the entrance and off three minutes
    // later. The name is typed into the first row, the time set in the
    // time entry of the cell after the start function; the function cells
    // open the action editor.
    bool timer()
    {
        using namespace timeprograms;
        timeprograms::ui::Timer_trepp window(pd);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        type(window.findChild<QLineEdit *>(QStringLiteral("Txtbox_timerbez_0")), QStringLiteral("Treppenlicht"));
        QTest::mouseClick(window.findChild<QLineEdit *>(QStringLiteral("Ttime_0")), Qt::LeftButton);
        if (!window.timeEntryOpen())
            return false;
        window.findChild<QSpinBox *>(QStringLiteral("UpDown_Min"))->setValue(3);
        window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        actionEditorDoes([](actions::WorkingCopy &c) { switchAll(c, {HallLight}, SwitchOn); });
        window.findChild<QPushButton *>(QStringLiteral("Tevent_0"))->click();
        // The end function: an intermediate one would need a time of its own.
        actionEditorDoes([](actions::WorkingCopy &c) { switchAll(c, {HallLight}, SwitchOff); });
        window.findChild<QPushButton *>(QStringLiteral("Tevent_%1").arg(kTimerSteps - 1))->click();
        qov::ui::clearRegisteredWindows();
        window.findChild<QPushButton *>(QStringLiteral("OK"))->click();
        return !window.isVisible() && pd.array_TimerText[0] == QLatin1String("Treppenlicht") &&
               pd.array_TimerTimes[timerTimeIndex(0, 0)] == storedTimerTime({0, 3, 0, 0}) &&
               !timerEventSummary(pd, timerEventIndex(0, 0)).isEmpty() &&
               !timerEventSummary(pd, timerEventIndex(0, kTimerSteps - 1)).isEmpty();
    }

    // "Alles aus" at the front door: one trigger puts out every light.
    void functionModule()
    {
        climate::FunctionModuleValues values;
        values.active = true;
        values.description = QStringLiteral("Alles aus");
        values.type = 0;
        climate::storeFunctionModule(pd, 0, values);
        act(actions::SourceKind::Template, templateEventIndex(0, 0), [](actions::WorkingCopy &c) {
            switchAll(c, {HallLight, LivingLight, FloorLamp, KitchenLight, WorktopLight, BedroomLight, BathLight,
                          MirrorLight},
                      SwitchOff);
            for (int channel : {DiningTable, ReadingLight, OutsideLight})
                dimTo(c, channel, DimmerOff);
        });
    }

    // One entry of a clock page as the clock window and its switching-time
    // dialog leave it.
    void clockEntry(int clock, int weekday, int row, const QString &text, const timeprograms::AstroForm &form,
                    timeprograms::ClockWork &work, const std::function<void(actions::WorkingCopy &)> &edit)
    {
        using namespace timeprograms;
        const int entry = clockPageBase(clockBank(clock), clockPageDay(clock, weekday)) + row;
        // The dialog's locked time field shows a sun mode's text, which it
        // hands back as the row's time.
        AstroForm shown = form;
        if (isSunMode(form.mode))
            shown.time = astroModeTimeText(form.mode);
        work.text[std::size_t(entry)] = text;
        work.time[std::size_t(entry)] = storeAstroForm(pd, entry, shown);
        work.enabled[std::size_t(entry)] = enabledText(true);
        act(actions::SourceKind::Clock, entry, edit);
    }

    // S1 raises the blinds at 07:00 on workdays and at 08:30 at the
    // weekend and lowers them 20 minutes after sunset, by 21:30 at the
    // latest; S3 lights the living room in the evenings of the holidays,
    // at slightly different times each day.
    void clocks()
    {
        using namespace timeprograms;
        ClockWork work = loadClockWork(pd);
        work.names[BlindClock] = QStringLiteral("Rollläden");
        work.names[HolidayClock] = QStringLiteral("Ferien");
        for (int day = 0; day < kClockWeekdays; ++day) {
            AstroForm up;
            up.time = day < 5 ? QStringLiteral("07.00.00") : QStringLiteral("08.30.00");
            clockEntry(BlindClock, day, 0, QStringLiteral("Rollläden auf"), up, work,
                       [](actions::WorkingCopy &c) { motors(c, MotorUpStop); });
            AstroForm down;
            down.mode = 4;  // sunset
            down.offsetKind = 2;
            down.offset = QStringLiteral("00.20.00");
            down.lateLimit = true;
            down.latest = QStringLiteral("21.30.00");
            clockEntry(BlindClock, day, 1, QStringLiteral("Rollläden ab"), down, work,
                       [](actions::WorkingCopy &c) { motors(c, MotorDownStop); });
        }
        AstroForm evening;
        evening.mode = 5;  // sunset with a random shift
        evening.randomLater = true;
        evening.randomLaterText = QStringLiteral("00.30.00");
        clockEntry(HolidayClock, 0, 0, QStringLiteral("Licht Wohnen ein"), evening, work,
                   [](actions::WorkingCopy &c) { switchAll(c, {LivingLight}, SwitchOn); });
        AstroForm night;
        night.mode = 1;  // a fixed time with a random shift
        night.time = QStringLiteral("22.30.00");
        night.randomEarlier = true;
        night.randomEarlierText = QStringLiteral("00.15.00");
        night.randomLater = true;
        night.randomLaterText = QStringLiteral("00.15.00");
        clockEntry(HolidayClock, 0, 1, QStringLiteral("Licht Wohnen aus"), night, work,
                   [](actions::WorkingCopy &c) { switchAll(c, {LivingLight}, SwitchOff); });
        storeClockWork(pd, work);
    }

    // The blind clock always runs; the holiday clock from the first day of
    // the summer holidays to the day of return.
    void sequencer()
    {
        using namespace timeprograms;
        SequencerWork work = openSequencer(pd);
        applySequencerModeChange(work, BlindClock, AlwaysOn);
        work.catchUpSwitch[BlindClock] = 1;  // blinds missed during a restart
        applySequencerModeChange(work, HolidayClock, DatesOnly);
        work.date[0] = QStringLiteral("10.07.2027");
        work.rowState[0][HolidayClock] = 2;  // "Ein"
        work.date[1] = QStringLiteral("08.08.2027");
        work.rowState[1][HolidayClock] = 1;  // "Aus"
        sortSequencerRows(work);
        QVERIFY(confirmSequencer(pd, work, loadMsaWork(pd), QDate(2026, 12, 18)));
    }

    // One weather function as the weather editor sets it up: chosen in the
    // list, described, made active; one sensor tested with its thresholds
    // on the test panel's sliders; one wait (its time box: 0 for the state
    // "erfüllt", 2 for "nicht erfüllt"); the actions of both states.
    struct WeatherFunctionPlan {
        int function;
        QString description;
        int sensor;
        int mode;  // in the test panel's list of the sensor
        int upper;
        int lower;
        int waitBox;
        int waitMinutes;
        std::function<void(actions::WorkingCopy &)> fulfilled;
        std::function<void(actions::WorkingCopy &)> notFulfilled;
    };

    bool weatherFunction(weather::ui::Wetterlogik &window, const WeatherFunctionPlan &f)
    {
        using namespace weather;
        window.findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(f.function);
        if (window.shownFunction() != f.function)
            return false;
        type(window.findChild<QLineEdit *>(QStringLiteral("Text3")), f.description);
        window.findChild<QPushButton *>(QStringLiteral("Command13"))->click();  // "AKTIV"

        window.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        auto *mode = window.findChild<QComboBox *>(QStringLiteral("Combo1_%1").arg(f.sensor));
        mode->setCurrentIndex(f.mode);
        emit mode->activated(f.mode);
        window.frameOben_Mouse(f.sensor, 1, window.sliders().positionOf(f.sensor, f.upper));
        window.frameUnten_Mouse(f.sensor, 1, window.sliders().positionOf(f.sensor, f.lower));
        window.findChild<QPushButton *>(QStringLiteral("Command3"))->click();  // the panel's "OK"

        QTest::mouseClick(window.findChild<QLineEdit *>(QStringLiteral("Text10_%1").arg(f.waitBox)), Qt::LeftButton);
        auto *entry = window.findChild<QGroupBox *>(QStringLiteral("Frame13"));  // "Zeiteingabe"
        if (!entry->isVisible())
            return false;
        entry->findChild<QSpinBox *>(QStringLiteral("UpDown_Min"))->setValue(f.waitMinutes);
        entry->findChild<QPushButton *>(QStringLiteral("Command23"))->click();  // "OK"

        for (int state = 0; state < 2; ++state) {
            const auto &edit = state == 0 ? f.fulfilled : f.notFulfilled;
            if (!edit)
                continue;
            actionEditorDoes(edit);
            window.findChild<QPushButton *>(QStringLiteral("Command5_%1").arg(state))->click();
            qov::ui::clearRegisteredWindows();
        }
        return pd.array_WeatherActive[f.function] == QLatin1String("1") &&
               testModes(pd, f.sensor)[f.function] == f.mode &&
               upperThresholds(pd, f.sensor)[f.function] == QString::number(f.upper) &&
               lowerThresholds(pd, f.sensor)[f.function] == QString::number(f.lower);
    }

    // The weather station at the Master, chosen in the options; in the
    // weather editor a wind alarm raises every blind, and dusk lights the
    // entrance.
    bool weather()
    {
        {
            // The options' "OK" checks the Master's address against the
            // PC's network, here a house network's PC: the simulated Master
            // on the PC itself lies outside it, and the installer takes note
            // of the warning.
            master::ui::setPcNetworkSource([] {
                master::NetworkAdapter adapter;
                adapter.gateways = {QStringLiteral("192.168.1.1")};
                adapter.addresses = {QStringLiteral("192.168.1.20")};
                adapter.masks = {QStringLiteral("255.255.255.0")};
                return master::readPcNetworkInfo(QStringLiteral("Installateur"), {adapter});
            });
            const auto systemNetwork = qScopeGuard([] { master::ui::setPcNetworkSource({}); });
            master::ui::Setup options(pd);
            options.show();
            if (!QTest::qWaitForWindowExposed(&options))
                return false;
            options.findChild<QRadioButton *>(QStringLiteral("Option1_0"))->click();
            prompts().queueAnswer(platform::MsgAnswer::Ok);
            options.findChild<QPushButton *>(QStringLiteral("OK"))->click();
            if (options.result() != QDialog::Accepted || pd.WeatherStationType != 0)
                return false;
        }
        weather::ui::Wetterlogik window(pd);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        const bool built =
            weatherFunction(window, {0, QStringLiteral("Windalarm"), weather::SensorWind, 1, 50, 35, 2, 15,
                                     [](actions::WorkingCopy &c) { motors(c, MotorUpStop); }, {}}) &&
            weatherFunction(window, {1, QStringLiteral("Dämmerung"), weather::SensorDaylight, 2, 30, 15, 0, 5,
                                     [](actions::WorkingCopy &c) { dimTo(c, OutsideLight, 60); },
                                     [](actions::WorkingCopy &c) { dimTo(c, OutsideLight, DimmerOff); }});
        window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();  // "Schliessen"
        return built && !window.isVisible() && pd.array_WeatherWaitNotFulfilled[0] == QLatin1String("00.15.00") &&
               pd.array_WeatherWaitFulfilled[1] == QLatin1String("00.05.00");
    }

    // The bathroom mirror light goes out two minutes after the ceiling
    // light.
    void logicModule()
    {
        const QList<CodedEntry> entries = climate::logicInputEntries(pd);
        climate::LogicModuleEdit edit;
        edit.active = true;
        edit.description = QStringLiteral("Spiegel nach Bad-Licht aus");
        edit.option = 0;  // one input
        for (const CodedEntry &e : entries) {
            if (e.text.contains(pd.array_SwitchOutputName[BathLight]))
                edit.inputs[0] = e.code;
        }
        QVERIFY(edit.inputs[0]);
        edit.results[1] = true;  // «1» while the ceiling light is on
        edit.times = {QStringLiteral("nicht warten"), QStringLiteral("nicht wiederholen"), QStringLiteral("00h02m00s"),
                      QStringLiteral("nicht wiederholen")};
        climate::storeLogicModule(pd, 0, edit);
        act(actions::SourceKind::Logic, logicEventIndex(0, climate::ResultFalse),
            [](actions::WorkingCopy &c) { switchAll(c, {MirrorLight}, SwitchOff); });
    }

    // The door station at the front door, for the Web-App and for the older
    // app; its bell lights the hall. The address is one of the range kept
    // for documentation.
    void cameras()
    {
        webapp::WebAppCamera door;
        door.active = QStringLiteral("1");
        door.name = QStringLiteral("Haustür");
        door.type = QStringLiteral("1");
        door.address = QStringLiteral("192.0.2.10");
        door.port = QStringLiteral("80");
        door.user = QStringLiteral("kamera");
        door.password = QStringLiteral("Beispiel-2027");
        door.lifetime = QStringLiteral("600");
        webapp::writeWebAppCamera(pd, FrontDoorCamera, door);
        act(actions::SourceKind::WebCam, camEventIndex(FrontDoorCamera, 3),
            [](actions::WorkingCopy &c) { switchAll(c, {HallLight}, SwitchOn); });

        auto rows = webapp::loadLegacyCameras(pd);
        webapp::LegacyCameraRow &row = rows[0];
        row.texts[webapp::Title] = QStringLiteral("Haustür");
        row.texts[webapp::Subtitle] = QStringLiteral("Eingang");
        row.texts[webapp::IpAddress] = QStringLiteral("192.0.2.10");
        row.texts[webapp::HttpPort] = QStringLiteral("80");
        const webapp::LegacyCameraModel model = webapp::legacyCameraModel(1, 0);
        row.texts[webapp::DeviceModel] = model.deviceModel;
        row.texts[webapp::ControlPort] = model.controlPort;
        row.texts[webapp::StreamPool] = model.streamPool;
        row.active = true;
        row.useCase[0] = true;
        webapp::storeLegacyCameras(pd, rows);
    }

    test::ScriptedPrompts &prompts() { return *m_prompts; }

    ProjectData &pd;
    CDataStore &store;
    test::ScriptedPrompts *m_prompts = nullptr;
    QHash<QString, QList<int>> m_keys;  // the shown keys of each combination's device
    int m_thermostat = -1;
};

}  // namespace

class TstExample : public QObject {
    Q_OBJECT

private slots:
    // The input window's LED lists as the program wires them.
    void initTestCase() { inputs::ui::installKeyLedHooks(); }

    void init()
    {
        m_prompts = std::make_unique<test::ScriptedPrompts>();
        m_settings = std::make_unique<test::TempSettings>();
        QVERIFY(m_dir.isValid());
    }

    void cleanup()
    {
        m_prompts.reset();
        m_settings.reset();
        qov::ui::clearRegisteredWindows();
    }

    // The committed example is what the builder writes.
    void exampleIsWhatTheProgramWrites()
    {
        test::FixedRandom random(56);
        ProjectData &pd = projectData();
        HouseBuilder builder(pd, *m_prompts);
        QVERIFY(builder.build());
        // The boxes of the build: the options warn that the Master lies
        // outside the PC's network, and a push button's first use as a
        // thermostat fills in the defaults.
        QCOMPARE(m_prompts->shown().size(), 2);
        QCOMPARE(m_prompts->shown().value(0).title, QStringLiteral("Warnung"));
        QCOMPARE(m_prompts->shown().value(1).text, QStringLiteral("Beim ersten Verwenden werden Standardwerte eingesetzt!"));
        pd.ProjectPath = m_dir.filePath(QStringLiteral("Haus"));
        pd.ProjectExtension = QStringLiteral(".qovnet");
        QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
        // Read back and saved again, the file takes the form every later
        // save keeps (the reader orders the area tree by sort order).
        ResetProjectData(pd);
        pd.ProjectPath = m_dir.filePath(QStringLiteral("Haus.qovnet"));
        QCOMPARE(open_file(pd), OpenResult::Loaded);
        QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
        QByteArray written;
        QVERIFY(platform::readBinaryFile(m_dir.filePath(QStringLiteral("Haus.qovnet")), written).ok);
        if (qEnvironmentVariableIsSet("QOV_WRITE_EXAMPLE"))
            QVERIFY(platform::writeFileAtomic(examplePath(), written).ok);
        QByteArray committed;
        QVERIFY2(platform::readBinaryFile(examplePath(), committed).ok, qPrintable(examplePath()));
        const QString difference = firstDifference(committed, written);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Opened as the program opens it, every editor window opens on the
    // example and closes without a box (but for the questions the action
    // editor's "Abbrechen" and the clock window after a switching time
    // ask), and a save without an edit writes the same file.
    void everyEditorOpensOnTheExample()
    {
        test::FastMasterLink fast;
        test::SimMaster sim;
        QVERIFY(sim.start());
        const QString copy = m_dir.filePath(QStringLiteral("Haus.qovnet"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(examplePath(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QByteArray original;
        QVERIFY(platform::readBinaryFile(copy, original).ok);

        ProjectData &pd = projectData();
        ResetProjectData(pd);
        pd.ProjectPath = copy;
        QCOMPARE(open_file(pd), OpenResult::Loaded);
        QCOMPARE(pd.MasterPort, 5001);
        pd.MasterPort = sim.port();
        // Every module carries a technology of the table, so that the output
        // setup shows it chosen.
        for (int m = 0; m < 64; ++m)
            QVERIFY2(std::find(pd.array_ModuleTechnologyNames.begin(), pd.array_ModuleTechnologyNames.end(),
                               pd.array_SwitchModuleTechnology[m]) != pd.array_ModuleTechnologyNames.end(),
                     qPrintable(QStringLiteral("%1: %2").arg(m).arg(pd.array_SwitchModuleTechnology[m])));

        inputWindow(pd);
        inputSetupWindows(pd);
        outputWindows(pd);
        QVERIFY2(m_prompts->shown().isEmpty(), qPrintable(m_prompts->shown().value(0).text));
        actionEditor(pd);
        eventSearch(pd);
        QVERIFY2(m_prompts->shown().isEmpty(), qPrintable(m_prompts->shown().value(0).text));
        timeWindows(pd);
        weatherWindows(pd);
        climateWindows(pd);
        cameraAndAppWindows(pd);
        QVERIFY2(m_prompts->shown().isEmpty(), qPrintable(m_prompts->shown().value(0).text));

        pd.MasterPort = 5001;
        QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
        QByteArray saved;
        QVERIFY(platform::readBinaryFile(copy, saved).ok);
        const QString difference = firstDifference(original, saved);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // Generated after the save: the older app's document fills in the
        // stream pools of unused cameras.
        generates(pd);
        QVERIFY2(m_prompts->shown().isEmpty(), qPrintable(m_prompts->shown().value(0).text));
    }

private:
    void inputWindow(ProjectData &pd)
    {
        inputs::ui::Einmask8 window(pd, GetFactory().DataStore());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("TreeView1"));
        QStringList names;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            names << (*it)->text(0);
        for (const char *name : {"Erdgeschoss", "Flur", "Haustür", "Technikraum", "Türkamera", "Wohnen", "Terrassentür", "Küche",
                                 "Obergeschoss", "Schlafen", "Bett", "Bad", "Badtür"})
            QVERIFY2(names.contains(QString::fromUtf8(name)), name);
        for (const CombinationPlan &c : plan()) {
            const int index = inputs::FindCombinationByCode(pd, c.key);
            QVERIFY(index >= 0);
            window.SelectCombination(index);
            QWidget *slot = window.findChild<QWidget *>(QStringLiteral("Image3_0"));
            QTest::mouseClick(slot, Qt::LeftButton, {}, slot->rect().center());
            QStringList shown;
            for (int k = 0; k < 8; ++k) {
                auto *text = window.findChild<QLineEdit *>(QStringLiteral("TTxt_%1").arg(k));
                if (text->isVisible())
                    shown << text->text();
            }
            QCOMPARE(shown.mid(0, c.keyTexts.size()), c.keyTexts);
            if (c.key == QLatin1String("a1b1c1"))
                QVERIFY(window.findChild<QComboBox *>(QStringLiteral("Combo_LED_0"))->currentText().contains(
                    QStringLiteral("Flur Decke")));
            if (c.type == InputModule) {
                // The 4-input module's operating parameters, closed by
                // "Schliessen" past its checks.
                QString title;
                onNextDialog<inputs::ui::BetriebsparameterEin04KsMk2>(
                    &window, [&](inputs::ui::BetriebsparameterEin04KsMk2 &d) {
                        title = d.windowTitle();
                        d.closeClicked();
                    });
                auto *parameters = window.findChild<QPushButton *>(QStringLiteral("buttonBetriebsparameter"));
                QVERIFY(parameters && parameters->isVisible());
                parameters->click();
                QCOMPARE(title, QStringLiteral("Betriebsparameter Ein 04 KS Mk2"));
            }
        }
        {
            inputs::ui::Touchpanel_Referenz report(pd, GetFactory().DataStore(), &window);
            report.show();
            QVERIFY(QTest::qWaitForWindowExposed(&report));
            report.close();
        }
        window.CloseWindow();
        QVERIFY(!window.isVisible());
    }

    void outputWindows(ProjectData &pd)
    {
        {
            outputs::ui::Actmask_init setup(pd);
            setup.show();
            QVERIFY(QTest::qWaitForWindowExposed(&setup));
            setup.reject();
        }
        // "Storenparameter": "Schliessen" stores the timings as shown.
        openAndClose<outputs::ui::Storentimer>(pd, [](outputs::ui::Storentimer &w) { w.Command1_Click(); });
        pd.CurrentSwitchModule = 0;
        {
            outputs::ui::Ausgangssimulation_Switch test(pd);
            test.show();
            QVERIFY(QTest::qWaitForWindowExposed(&test));
            test.close();
        }
        pd.CurrentSwitchModule = 1;
        {
            outputs::ui::Ausgangssimulation_Motor test(pd);
            test.show();
            QVERIFY(QTest::qWaitForWindowExposed(&test));
            test.close();
        }
        pd.CurrentDimmerModule = 0;
        {
            outputs::ui::Ausgangssimulation_Dim test(pd);
            test.show();
            QVERIFY(QTest::qWaitForWindowExposed(&test));
            test.close();
        }
    }

    void actionEditor(ProjectData &pd)
    {
        pd.EventSourceKind = QStringLiteral("tasten");
        pd.CurrentInputId = 4;
        actions::ui::Actmask_universal editor(pd);
        QVERIFY(editor.load());
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        for (const actions::Family family : actions::tabOrder)
            editor.selectFamily(family);
        // Showing the dimmer module writes its sliders back, which counts as
        // a change: Cancel asks, and nothing else is shown.
        m_prompts->queueAnswer(platform::MsgAnswer::Yes);
        editor.reject();
        QCOMPARE(m_prompts->shown().size(), 1);
        QCOMPARE(m_prompts->shown().value(0).title, QStringLiteral("Abbrechen"));
        m_prompts->clear();
    }

    // Opens window W on the example, lets `check` look at it and `close`
    // close it the way its own button does; the window must be gone then.
    template <typename W>
    static void openAndClose(ProjectData &pd, const std::function<void(W &)> &close,
                             const std::function<void(W &)> &check = {})
    {
        openAndClose<W>(pd, nullptr, close, check);
    }

    template <typename W>
    static void openAndClose(ProjectData &pd, QWidget *owner, const std::function<void(W &)> &close,
                             const std::function<void(W &)> &check = {})
    {
        W window(pd, owner);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (check)
            check(window);
        close(window);
        QVERIFY(!window.isVisible());
    }

    // The clock window, the sequencer (confirmed: its checks pass) and the
    // timer manager.
    void timeWindows(ProjectData &pd)
    {
        using namespace timeprograms::ui;
        openAndClose<Uhr>(pd, [](Uhr &w) { w.close(); });
        // The switching-time dialog of the blind clock's sunset row, closed
        // with its "OK". The clock window then asks whether to adapt the
        // sequencer, as after every time set; the installer declines.
        int shownMode = -1;
        qov::ui::registerWindow(QStringLiteral("Uhr_Astro"), [&pd, &shownMode](QWidget *owner) {
            openAndClose<Uhr_Astro>(pd, owner, [](Uhr_Astro &d) { d.Command1_Click(); },
                                    [&shownMode](Uhr_Astro &d) { shownMode = d.form().mode; });
        });
        openAndClose<Uhr>(pd, [this](Uhr &w) {
            QCOMPARE(w.rowValues(1).text, QStringLiteral("Rollläden ab"));
            w.findChild<QPushButton *>(QStringLiteral("Zeitsetz_1"))->click();
            m_prompts->queueAnswer(platform::MsgAnswer::No);
            w.close();
        });
        qov::ui::clearRegisteredWindows();
        QCOMPARE(shownMode, 4);  // sunset
        QCOMPARE(m_prompts->shown().size(), 1);
        QCOMPARE(m_prompts->shown().value(0).text, QStringLiteral("Schaltuhr-Sequenzer vor dem Schliessen anpassen?"));
        m_prompts->clear();
        openAndClose<Setup_Uhr_2>(pd, [](Setup_Uhr_2 &w) {
            w.ok_button_Click();
            QCOMPARE(w.result(), int(QDialog::Accepted));
        });
        openAndClose<Timer_trepp>(pd, [](Timer_trepp &w) { w.close(); });
    }

    // The options name the weather station; its values come from the
    // simulated Master.
    void weatherWindows(ProjectData &pd)
    {
        using namespace weather::ui;
        openAndClose<master::ui::Setup>(pd, [](master::ui::Setup &w) { w.Command4_Click(); });
        openAndClose<Wetterlogik>(pd, [](Wetterlogik &w) { w.Command1_Click(); });
        openAndClose<Wetterdisplay>(pd, [](Wetterdisplay &w) {
            w.Command10_Click();
            w.Command3_Click();
        });
    }

    // The main window's "Tasten-LED-Farben RGB" and "Zephyr (Funk)", each
    // closed by its own button.
    void inputSetupWindows(ProjectData &pd)
    {
        using namespace inputs::ui;
        openAndClose<Setup_RGB>(pd, [](Setup_RGB &w) { w.Schliessen_Click(); });
        openAndClose<Setup_Enocean>(pd, [](Setup_Enocean &w) { w.Schliessen_Click(); });
    }

    void climateWindows(ProjectData &pd)
    {
        using namespace climate::ui;
        pd.ThermoOpenMode = 1;
        pd.CurrentThermostat = 0;
        openAndClose<Thermologik>(
            pd, [](Thermologik &w) { w.Command13_Click(); },
            [](Thermologik &w) {
                QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("Bad"));
            });
        openAndClose<Logic_Fenster>(pd, [](Logic_Fenster &w) { w.Command1_Click(); });
        openAndClose<Funktionsmodule>(pd, [](Funktionsmodule &w) { w.Command1_Click(); });
    }

    // The camera window checks every camera before it closes.
    void cameraAndAppWindows(ProjectData &pd)
    {
        using namespace webapp::ui;
        openAndClose<IP_WebApp_Kameras>(pd, [](IP_WebApp_Kameras &w) { w.Command1_Click(); });
        openAndClose<IP_Kameras>(pd, [](IP_Kameras &w) { w.close(); });
        openAndClose<QOVapp_Form>(
            pd, [](QOVapp_Form &w) { w.Command2_Click(); },
            [](QOVapp_Form &w) {
                QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Text1"))->text(),
                         QStringLiteral("Haus Muster--Beispielhaus"));
            });
    }

    // The Master's configuration and both apps' documents generate without
    // a fault; the Web-App shows the house's areas, rooms and their keys,
    // the door camera and the bathroom's thermostat.
    void generates(ProjectData &pd)
    {
        descriptor::DescriptorGenerator generator(pd);
        QVERIFY(generator.generateControlDescriptor());
        QVERIFY(pd.DescriptorXmlText.contains("Windalarm"));

        const QByteArray app = webapp::BuildWebAppDescriptor(pd, GetFactory().DataStore());
        QVERIFY(app.contains("<control type=\"navigation\" subtype=\"area\""));
        const qsizetype room = app.indexOf("<control type=\"navigation\" subtype=\"room\"");
        QVERIFY(room > 0);
        const qsizetype roomEnd = app.indexOf("</subview>", room);
        QVERIFY(app.indexOf("<control type=\"button\"", room) < roomEnd);
        QVERIFY(app.contains("ipcamControl"));
        QVERIFY(app.contains("roomClimateControl"));
        QVERIFY(app.contains("Haus Muster"));

        const QByteArray oldApp = webapp::BuildOldAppDescriptor(pd, GetFactory().DataStore());
        QVERIFY(oldApp.contains("Wohnen"));
        QVERIFY(oldApp.contains("Raffstore auf"));
    }

    void eventSearch(ProjectData &pd)
    {
        pd.BackrefPreselectKind = 1;
        pd.BackrefPreselectItem = HallLight;
        backrefs::ui::Backref search(pd);
        search.show();
        QVERIFY(QTest::qWaitForWindowExposed(&search));
        search.close();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::TempSettings> m_settings;
};

QTEST_MAIN(TstExample)
#include "tst_example.moc"
