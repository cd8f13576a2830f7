// The example installation examples/Haus.qovnet: a small house built the way
// an installer builds it, through the program's own operations (the tree
// edits, the input window's device placement and address dialog, the key
// texts and LED lists of its key panel, the output setup's technology
// change and motor records, the action editor's working copy, the app
// properties), so every value in the file is one the program writes. Its
// Master is the simulated one on 127.0.0.1:5001 that scripts/run.sh starts.
//
// After a change of the project file's form or of the house, write it anew
// with
//   QOV_WRITE_EXAMPLE=1 ./tst_example
// and commit examples/Haus.qovnet.
//
// The second half opens the example as an installer would and every editor
// window on it, and checks that none shows a box and that a save without an
// edit writes the same file.

#include "actions/functionlists.h"
#include "actions/ui/actmask_universal.h"
#include "actions/workingcopy.h"
#include "backrefs/ui/backref.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/appproperties.h"
#include "inputs/areatreeedit.h"
#include "inputs/ui/dialog_kombination.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/keyledrows.h"
#include "inputs/ui/slotcommands.h"
#include "inputs/ui/touchpanel_referenz.h"
#include "inputs/leds/keyleds.h"
#include "outputs/motorparams.h"
#include "outputs/technologychange.h"
#include "outputs/ui/actmask_init.h"
#include "outputs/ui/ausgangssimulation_dim.h"
#include "outputs/ui/ausgangssimulation_motor.h"
#include "outputs/ui/ausgangssimulation_switch.h"
#include "platform/ansi.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectcommands.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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

const QList<CombinationPlan> &plan()
{
    static const QList<CombinationPlan> combinations{
        {QStringLiteral("a1b1c1"), 0, 129, 0,
         {QStringLiteral("Licht Flur"), QStringLiteral("Licht Wohnen"), QStringLiteral("Alles aus"),
          QStringLiteral("Licht Aussen")}},
        {QStringLiteral("a1b1c2"), 0, 139, 4,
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
constexpr int MotorUpStop = 17;
constexpr int MotorDownStop = 18;
constexpr int SwitchOff = 1;
constexpr int SwitchToggle = 4;

class HouseBuilder {
public:
    explicit HouseBuilder(ProjectData &pd) : pd(pd), store(GetFactory().DataStore()) {}

    bool build()
    {
        ResetProjectData(pd);
        store.Reset();
        pd.MasterAddress = QStringLiteral("127.0.0.1");
        pd.MasterIp = QStringLiteral("127.0.0.1");
        pd.MasterPort = 5001;
        pd.ProjectNotes = QStringLiteral("Beispielhaus: zwei Geschosse, Licht, Storen und Dimmer.");
        tree();
        outputs();
        if (!inputWindow())
            return false;
        actions();
        appProperties();
        // The LED lists offer the outputs the keys act on: chosen last.
        ledWindow();
        return true;
    }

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
        names(QStringLiteral("Flur"), QStringLiteral("Technikraum"));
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
        changeSwitchModuleTechnology(pd, 1, 5, pd.array_ModuleTechnologyNames[5]);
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
        window.CloseWindow();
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

    // What a key does, as the action editor leaves it after OK.
    void act(int id, const std::function<void(actions::WorkingCopy &)> &edit)
    {
        using namespace actions;
        auto copy = std::make_unique<WorkingCopy>();
        LoadWorkingCopy(pd, SourceKind::Keys, id, *copy);
        edit(*copy);
        StoreWorkingCopy(pd, SourceKind::Keys, id, *copy);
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
        act(id("a1b1c1", 2), [](actions::WorkingCopy &c) {
            for (int o = HallLight; o <= MirrorLight; ++o)
                actions::chooseSwitchFunction(c, 0, o, SwitchOff);
        });
        dim(id("a1b1c1", 3), OutsideLight, 60);
        dim(id("a1b1c2", 0), OutsideLight, 100);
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

    // The Web-App shows the living room's keys with icons.
    void appProperties()
    {
        using namespace inputs;
        for (int n = 0; n < 4; ++n) {
            const int key = id("a1b2c1", n);
            ShowAppProperties(pd, key);
            setAppFlag(pd, key, AppFlag::ShowIcon, true);
            chooseAppIcon(pd, key, n == 2 ? 3 : 12);
        }
    }

    ProjectData &pd;
    CDataStore &store;
    QHash<QString, QList<int>> m_keys;  // the shown keys of each combination's device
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
        HouseBuilder builder(pd);
        QVERIFY(builder.build());
        QVERIFY2(m_prompts->shown().isEmpty(), qPrintable(m_prompts->shown().value(0).text));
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
    // example and closes without a box, and a save without an edit writes
    // the same file.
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

        inputWindow(pd);
        outputWindows(pd);
        QVERIFY2(m_prompts->shown().isEmpty(), qPrintable(m_prompts->shown().value(0).text));
        actionEditor(pd);
        eventSearch(pd);
        QVERIFY2(m_prompts->shown().isEmpty(), qPrintable(m_prompts->shown().value(0).text));

        pd.MasterPort = 5001;
        QCOMPARE(SaveProjectFile(pd), SaveOutcome::Written);
        QByteArray saved;
        QVERIFY(platform::readBinaryFile(copy, saved).ok);
        const QString difference = firstDifference(original, saved);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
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
        for (const char *name : {"Erdgeschoss", "Flur", "Haustür", "Technikraum", "Wohnen", "Terrassentür", "Küche",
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
