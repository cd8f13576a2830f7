// The device options in the input window: the generation list with the
// reference list in Text14, the buttons that wait for their windows, the
// temperature-sensor button with the heating-coefficient control, and the
// operating-parameter dialog of the 4-input module.

#include "core/areacodes.h"
#include "core/areas.h"
#include "core/datastore.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "inputs/deviceoptions.h"
#include "inputs/ui/betriebsparameterein04ksmk2.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/usercontrolthermo.h"
#include "inputwindowfixture.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using namespace qov::inputs::ui;
using platform::MsgAnswer;
using test::child;

namespace {

// The folder lies under the system's temporary directory and is not removed, so the pictures can
// be looked at after the run. mkpath() also succeeds when the folder exists already; if it cannot
// be made, the save() calls in the tests return false and their QVERIFY fails.
QString screenshotFolder()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("qov-screenshots"));
    QDir().mkpath(dir);
    return dir;
}

}  // namespace

// Drives the real input window and the parameter dialog through their child widgets, found by
// object name, and compares the result with the project tables. The window, the project data and
// the scripted prompts (m_window, m_pd, m_prompts) come from the privately inherited fixture. Qt
// Test runs init() and cleanup() around each test function, and around each row of
// coefficientControl_data(). An answer has to be queued before the action that raises its box.
class tst_DeviceOptionsWindow : public QObject, private test::InputWindowFixture {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void generationListWithBuiltInActuator();
    void buttonsWaitForTheirWindows();
    void generationListAsksForAnAddressOnce();
    void temperatureSensorAndCoefficient();
    void coefficientControl_data();
    void coefficientControl();
    void parametersDialog();
    void parametersDialogRefusesToClose();
    void parametersButtonOpensTheDialog();

private:
    // Combination 0 ("EG // Küche // Tür") with one device in slot 0.
    void open(int type, const QString &address, int generation);
    void prepareParameterRow(const QString &mode);

    // Takes the place of the real desktop: the tests read the copied text and the opened addresses
    // back from it.
    std::unique_ptr<test::RecordingDesktop> m_desktop;
    // Made anew for each test, so an article address stored by parametersDialog() is not there in
    // parametersDialogRefusesToClose().
    std::unique_ptr<test::TempSettings> m_settings;
};

void tst_DeviceOptionsWindow::initTestCase() { useTemporaryLogFolder(); }

void tst_DeviceOptionsWindow::init()
{
    startInputWindowTest();
    m_desktop = std::make_unique<test::RecordingDesktop>();
    m_settings = std::make_unique<test::TempSettings>();
}

void tst_DeviceOptionsWindow::cleanup()
{
    closeInputWindow();
    // An answer still in the queue means that a box the test counted on did not appear, so this
    // catches a missing question even where the test itself does not look at shown().
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    // Each service goes before the next test's installs itself.
    m_prompts.reset();
    m_desktop.reset();
    m_settings.reset();
}

void tst_DeviceOptionsWindow::open(int type, const QString &address, int generation)
{
    // QVERIFY leaves the function with a plain return, which is why this helper has to be void.
    QVERIFY(showKitchenDevice(type, address, generation));
}

void tst_DeviceOptionsWindow::generationListWithBuiltInActuator()
{
    qov::ui::registerWindow(QStringLiteral("Actmask_init"), [](QWidget *) {});
    // The built-in actuator of address 12 owns the outputs 24 and 25 (12 * 2 and the one after).
    // The link of input 100 to output 24 and the LED feedback 1344 + 25 are thus two references
    // that must go when the actuator goes.
    m_pd->array_matrix_Tasten_TASwitch.at(100, 24, 0) = 1;
    m_pd->array_LedFeedback[40] = std::int16_t(1344 + 25);
    open(5, QStringLiteral("12"), 3);
    auto *list = child<QComboBox>(*m_window, QStringLiteral("Combo5"));
    auto *text14 = child<QPlainTextEdit>(*m_window, QStringLiteral("Text14"));
    // isVisibleTo() tells whether the widget would show if the window did, so the check does not
    // depend on the window being on screen.
    QVERIFY(list->isVisibleTo(m_window.get()));
    QCOMPARE(list->currentData().toInt(), 3);
    QVERIFY(child<QPushButton>(*m_window, QStringLiteral("Command27"))->isVisibleTo(m_window.get()));

    // Declined: the list returns to generation 3, the references stay on
    // the clipboard.
    m_prompts->queueAnswer(MsgAnswer::No);
    // Setting the index in code does not emit activated(), which Qt reserves for a choice by the
    // user. The test therefore sets the index first and then emits the signal by hand, with the
    // same index.
    list->setCurrentIndex(2);
    emit list->activated(2);
    QCOMPARE(list->currentData().toInt(), 3);
    QCOMPARE(m_pd->array_KeyGeneration[0], std::int16_t(3));
    QVERIFY(!text14->isVisible());
    QVERIFY(text14->toPlainText().contains(QStringLiteral("Schaltausgang i012-")));
    // The background must still be the application's own colour for this kind of widget, which
    // shows that filling Text14 did not tint it.
    QCOMPARE(text14->palette().color(QPalette::Base), QApplication::palette(text14).color(QPalette::Base));
    // The clipboard text ends its lines with CR LF while the text widget gives back LF, so the
    // ends are made equal first. The check after it makes sure the CR LF was really there, which
    // the replacement would hide.
    QCOMPARE(QString(m_desktop->clipboardText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
             text14->toPlainText());
    QVERIFY(m_desktop->clipboardText().contains(QStringLiteral("\r\n")));
    QCOMPARE(m_pd->array_matrix_Tasten_TASwitch.at(100, 24, 0), std::int16_t(1));

    // Accepted: the actuator goes with its links, the button with it.
    m_prompts->queueAnswer(MsgAnswer::Yes);
    // The refusal put the list back to generation 3, so the entry has to be chosen again before
    // the signal is repeated.
    list->setCurrentIndex(2);
    emit list->activated(2);
    QCOMPARE(m_pd->array_KeyGeneration[0], std::int16_t(2));
    QCOMPARE(list->currentData().toInt(), 2);
    QCOMPARE(m_pd->array_matrix_Tasten_TASwitch.at(100, 24, 0), std::int16_t(0));
    // 1856 is the cleared state of an LED feedback entry, not 0;
    // TestDeviceSlots::moveIntoEmptySlot() expects the same number in a slot that has been
    // emptied.
    QCOMPARE(m_pd->array_LedFeedback[40], std::int16_t(1856));
    QVERIFY(!child<QPushButton>(*m_window, QStringLiteral("Command27"))->isVisibleTo(m_window.get()));

    // Back to 3: no question, the actuator is located in the combination.
    list->setCurrentIndex(3);
    emit list->activated(3);
    QCOMPARE(m_pd->array_DezModuleLocation[12], QStringLiteral("EG // Küche // Tür"));
    QVERIFY(child<QPushButton>(*m_window, QStringLiteral("Command27"))->isVisibleTo(m_window.get()));
    // The two boxes are the declined and the accepted question; the way back to generation 3 had
    // no answer queued and added none.
    QCOMPARE(m_prompts->shown().size(), 2);
}

void tst_DeviceOptionsWindow::buttonsWaitForTheirWindows()
{
    // A device of type 39 makes Command36 visible. As long as no window is registered under
    // "Thermologik" the button stays grey and its tooltip gives the reason.
    open(39, QStringLiteral("12"), 0);
    auto *convert = child<QPushButton>(*m_window, QStringLiteral("Command36"));
    QVERIFY(convert->isVisibleTo(m_window.get()));
    QVERIFY(!convert->isEnabled());
    // The expected text is fetched from the helper instead of being spelled out, so this test does
    // not fix the wording.
    QCOMPARE(convert->toolTip(), qov::ui::notAvailableToolTip(QString()));

    qov::ui::registerWindow(QStringLiteral("Thermologik"), [](QWidget *) {});
    // The button is looked at after the combination has been selected again; the test makes no
    // statement about a change at the moment of registering.
    m_window->SelectCombination(0);
    QVERIFY(convert->isEnabled());
}

void tst_DeviceOptionsWindow::generationListAsksForAnAddressOnce()
{
    open(5, QString(), 2);
    // hasFocus() is true only in the active window, so the focus checks below mean nothing until
    // the window system has activated this one.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto *list = child<QComboBox>(*m_window, QStringLiteral("Combo5"));
    auto *close = child<QPushButton>(*m_window, QStringLiteral("Command5"));
    QVERIFY(list->isVisible());

    // The installer's move into the list asks, and the focus goes on to
    // "Schliessen".
    m_prompts->queueAnswer(MsgAnswer::Ok);
    // The mouse reason stands for a click by the user. The box is raised and answered inside this
    // call, so its count can be checked on the next line.
    list->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Bitte Adresse auswählen"));
    QVERIFY(close->hasFocus());

    // The focus coming back on its own (after a box, a window switch) does
    // not ask again.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        // The focus has to leave the list first; giving it to a widget that already has it would
        // send no focus event, and the loop would test nothing.
        close->setFocus();
        list->setFocus(reason);
        QVERIFY(list->hasFocus());
    }
    QCOMPARE(m_prompts->shown().size(), 1);
}

void tst_DeviceOptionsWindow::temperatureSensorAndCoefficient()
{
    // Takes the place of the thermostat window: it marks the set that CurrentThermostat points to
    // as used and names it. The caption "TH0: Bad" below is made of the set's number and this
    // title, so the window must read the data again after the call returns.
    qov::ui::registerWindow(QStringLiteral("Thermologik"), [this](QWidget *) {
        m_pd->array_ThermoUsed[m_pd->CurrentThermostat] = QStringLiteral("1");
        m_pd->array_ThermoTitle[m_pd->CurrentThermostat] = QStringLiteral("Bad");
    });
    open(5, QStringLiteral("12"), 2);
    auto *sensor = child<QPushButton>(*m_window, QStringLiteral("buttonTempsensor"));
    auto *coefficient = child<UserControlThermo>(*m_window, QStringLiteral("UserControlThermoCoeffizient"));
    QVERIFY(sensor->isEnabled());
    // Without an assigned sensor there is nothing to compensate, so the coefficient control stays
    // hidden until the click below.
    QVERIFY(!coefficient->isVisibleTo(m_window.get()));
    QCOMPARE(sensor->text(), QStringLiteral("Temperatursensor verwenden\n(muss im Taster integriert sein)"));

    m_prompts->queueAnswer(MsgAnswer::Ok);
    sensor->click();
    QCOMPARE(sensor->text(), QStringLiteral("TH0: Bad"));
    QCOMPARE(sensor->palette().color(QPalette::Button), QColor(255, 128, 0));
    QVERIFY(coefficient->isVisibleTo(m_window.get()));
    QCOMPARE(child<QLabel>(*coefficient, QStringLiteral("LabelValue"))->text(), QStringLiteral("1.000"));
    // Without an article address the information button stays off.
    QVERIFY(!child<QPushButton>(*coefficient, QStringLiteral("CommandInfo"))->isEnabled());

    // The preset buttons reach the project data at once, without a separate confirmation. The
    // coefficient is stored as text with three decimals and a point.
    child<QPushButton>(*coefficient, QStringLiteral("CommandSichtbeton"))->click();
    QCOMPARE(m_pd->array_ThermoSelfHeatingCompensation[0], QStringLiteral("0.236"));
    child<QPushButton>(*coefficient, QStringLiteral("CommandLeichtbau"))->click();
    QCOMPARE(m_pd->array_ThermoSelfHeatingCompensation[0], QStringLiteral("1.000"));
    // The pictures are for looking at and are not compared with a reference; the check covers just
    // the drawing and writing of the file.
    QVERIFY(coefficient->grab().save(screenshotFolder() + QStringLiteral("/usercontrolthermo.png")));
    QVERIFY(m_window->grab().save(screenshotFolder() + QStringLiteral("/einmask8-tempsensor.png")));
}

void tst_DeviceOptionsWindow::coefficientControl_data()
{
    // Each row gives a value for setValue(), the slider position in thousandths, the label text,
    // and the number of valueChanged signals expected.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("events");

    // A new control already stands at 1.000, so setting 1.0 changes nothing and must stay silent.
    QTest::newRow("same value, no event") << 1.0 << 1000 << QStringLiteral("1.000") << 0;
    // 0.2365 lies half a step above 236 and must end on 236, not on 237.
    QTest::newRow("presets' neighbour") << 0.2365 << 236 << QStringLiteral("0.236") << 1;
    // The control covers 0 to 1200 thousandths. 3.0 is drawn in to 1.200 and, in the next row,
    // -1.0 to 0.000, each with one signal for the change.
    QTest::newRow("above the range") << 3.0 << 1200 << QStringLiteral("1.200") << 1;
    QTest::newRow("below the range") << -1.0 << 0 << QStringLiteral("0.000") << 1;
}

void tst_DeviceOptionsWindow::coefficientControl()
{
    QFETCH(double, value);
    QFETCH(int, slider);
    QFETCH(QString, label);
    QFETCH(int, events);

    UserControlThermo control;
    QSignalSpy spy(&control, &UserControlThermo::valueChanged);
    control.setValue(value);
    QCOMPARE(child<QSlider>(control, QStringLiteral("SliderValue"))->value(), slider);
    QCOMPARE(child<QLabel>(control, QStringLiteral("LabelValue"))->text(), label);
    QCOMPARE(spy.size(), events);
    // The signal carries the value after limiting, not the one passed in: 3.0 arrives as 1200 /
    // 1000 = 1.2.
    if (events)
        QCOMPARE(spy.first().first().toDouble(), slider / 1000.0);
    // A drag shows its way in the label and raises the value once, at
    // the end.
    auto *bar = child<QSlider>(control, QStringLiteral("SliderValue"));
    // The row itself may have raised a signal already, so the drag is counted from here.
    const qsizetype before = spy.size();
    // With the slider held down, the two position changes act like a drag by hand: the label
    // follows to 0.710 while no valueChanged goes out. Letting go then raises one signal with 710
    // / 1000.
    bar->setSliderDown(true);
    bar->setSliderPosition(700);
    bar->setSliderPosition(710);
    QCOMPARE(child<QLabel>(control, QStringLiteral("LabelValue"))->text(), QStringLiteral("0.710"));
    QCOMPARE(spy.size(), before);
    bar->setSliderDown(false);
    QCOMPARE(spy.size(), before + 1);
    QCOMPARE(spy.last().first().toDouble(), 0.71);
    // Showing a stored value raises nothing.
    const qsizetype events2 = spy.size();
    // showSliderValue() takes slider steps, not the coefficient, and is the silent way in: a
    // stored value can be shown without being reported back as a change.
    control.showSliderValue(500);
    QCOMPARE(spy.size(), events2);
    QCOMPARE(child<QLabel>(control, QStringLiteral("LabelValue"))->text(), QStringLiteral("0.500"));
}

// Sets up a type 139 device at address 40 in the first slot and its parameters in row 2. Slot and
// row are joined by the address text alone; since their indices differ (0 and 2), a mix-up of the
// two would show.
void tst_DeviceOptionsWindow::prepareParameterRow(const QString &mode)
{
    m_pd->CurrentCombination = 0;
    m_pd->CurrentSlot = 0;
    m_pd->array_TasterTyp[0] = 139;
    m_pd->array_TasterAdresse[0] = QStringLiteral("40");
    m_pd->array_InModuleAddress[2] = QStringLiteral("40");
    m_pd->array_InModuleInputMode[2] = mode;
    m_pd->array_InModuleFilter[2] = QStringLiteral("Lang = 8ms");
    m_pd->array_InModuleRepeat[2] = QStringLiteral("10s");
    m_pd->array_InModuleSensorType[2] = QStringLiteral("Wird nicht benötigt");
    m_pd->array_InModuleLedTest[2] = QStringLiteral("Aus");
}

void tst_DeviceOptionsWindow::parametersDialog()
{
    prepareParameterRow(QStringLiteral("Flanke"));
    // Stored before load(), so that the information button comes up enabled; the test that leaves
    // the setting out finds it disabled.
    m_settings->store().setValue(InputModuleArticleKey, QStringLiteral("https://support.teravin.example/ein04"));
    BetriebsparameterEin04KsMk2 dialog(*m_pd);
    // The row has to be named before load(), which fills the fields from it.
    dialog.SetIndexOfBetriebsparameter(2);
    dialog.SetIndexOfThermo(-1);
    dialog.load();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.size(), QSize(463, 232));
    QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("Text1"))->text(), QStringLiteral("Flanke"));
    QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("Text3"))->text(), QStringLiteral("10s"));
    QVERIFY(child<QLineEdit>(dialog, QStringLiteral("Text1"))->isReadOnly());
    QVERIFY(!child<QSpinBox>(dialog, QStringLiteral("UpDown4"))->isEnabled());
    QCOMPARE(child<QPushButton>(dialog, QStringLiteral("OK"))->toolTip(), QStringLiteral("Fenster schliessen"));

    // One step down leads from "Flanke" to "Statisch". That also sets the repetition to "Aus" and
    // locks its spin box, because the repetition exists only for "Flanke", as the information text
    // below says.
    child<QSpinBox>(dialog, QStringLiteral("UpDown1"))->stepDown();
    QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("Text1"))->text(), QStringLiteral("Statisch"));
    QCOMPARE(child<QLineEdit>(dialog, QStringLiteral("Text3"))->text(), QStringLiteral("Aus"));
    QVERIFY(!child<QSpinBox>(dialog, QStringLiteral("UpDown3"))->isEnabled());

    auto *frame = child<QGroupBox>(dialog, QStringLiteral("Frame2"));
    QVERIFY(!frame->isVisible());
    // These buttons count from 0 while the text fields count from 1, so Command1_2 explains the
    // repetition shown in Text3.
    child<QPushButton>(dialog, QStringLiteral("Command1_2"))->click();
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->pos(), QPoint(3, 3));
    QCOMPARE(frame->title(), QStringLiteral("Wiederholung der Eingangszustände"));
    QVERIFY(child<QLabel>(dialog, QStringLiteral("Label6"))->text().startsWith(
        QStringLiteral("Diese Parameter ist nur für die Betriebsart 'Flanke' verfügbar.")));
    QVERIFY(dialog.grab().save(screenshotFolder() + QStringLiteral("/betriebsparameter-info.png")));
    child<QPushButton>(dialog, QStringLiteral("Command2"))->click();
    QVERIFY(!frame->isVisible());

    // Every information text can be read to its end: what the frame cannot
    // show is reached by scrolling.
    auto *label = child<QLabel>(dialog, QStringLiteral("Label6"));
    auto *textArea = child<QScrollArea>(dialog, QStringLiteral("Label6Area"));
    for (int f = 0; f < InModuleFieldCount; ++f) {
        child<QPushButton>(dialog, QStringLiteral("Command1_%1").arg(f))->click();
        // Opening the frame changes the text and the geometry of the label; the pending layout
        // events must run before its height is measured.
        QCoreApplication::processEvents();
        const int needed = label->heightForWidth(label->width());
        // Scroll range plus visible height is the height that can be reached: a view of 150 with a
        // maximum of 50 shows 200. Both this and the label itself must hold the wrapped text,
        // otherwise its end would be cut off.
        QVERIFY2(label->height() >= needed &&
                     textArea->verticalScrollBar()->maximum() + textArea->viewport()->height() >= needed,
                 qPrintable(frame->title()));
        // The text must wrap within the view, so that no sideways scrolling is needed.
        QVERIFY(label->width() <= textArea->viewport()->width());
        child<QPushButton>(dialog, QStringLiteral("Command2"))->click();
    }

    auto *article = child<QPushButton>(dialog, QStringLiteral("CommandInfo"));
    QVERIFY(article->isEnabled());
    article->click();
    QCOMPARE(m_desktop->urls(), QList<QString>{QStringLiteral("https://support.teravin.example/ein04")});

    QVERIFY(dialog.grab().save(screenshotFolder() + QStringLiteral("/betriebsparameter.png")));
    child<QPushButton>(dialog, QStringLiteral("OK"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The repetition was changed only by way of the mode, and "OK" must store it together with the
    // mode.
    QCOMPARE(m_pd->array_InModuleInputMode[2], QStringLiteral("Statisch"));
    QCOMPARE(m_pd->array_InModuleRepeat[2], QStringLiteral("Aus"));
}

void tst_DeviceOptionsWindow::parametersDialogRefusesToClose()
{
    // Escape takes the same road as "&Schliessen": address 41 is used.
    prepareParameterRow(QStringLiteral("Flanke"));
    // Index 20 is slot 4 of combination 1. In mode "Flanke" the device at 40 collides with this
    // address and the dialog stays open; with "Statisch" the same key closes it without a further
    // box.
    m_pd->array_TasterAdresse[20] = QStringLiteral("41");
    BetriebsparameterEin04KsMk2 dialog(*m_pd);
    dialog.SetIndexOfBetriebsparameter(2);
    dialog.load();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!child<QPushButton>(dialog, QStringLiteral("CommandInfo"))->isEnabled());
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_prompts->shown().size(), 1);
    child<QSpinBox>(dialog, QStringLiteral("UpDown1"))->stepDown();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_pd->array_InModuleInputMode[2], QStringLiteral("Statisch"));
}

void tst_DeviceOptionsWindow::parametersButtonOpensTheDialog()
{
    open(139, QStringLiteral("40"), 0);
    auto *button = child<QPushButton>(*m_window, QStringLiteral("buttonBetriebsparameter"));
    QVERIFY(button->isVisibleTo(m_window.get()));
    QString shownMode;
    // click() below does not return while the modal dialog is open. The timer is therefore set up
    // beforehand; it fires inside the dialog's own event loop, reads the mode and closes the
    // dialog.
    QTimer::singleShot(0, this, [&shownMode] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownMode = child<QLineEdit>(*dialog, QStringLiteral("Text1"))->text();
        child<QPushButton>(*dialog, QStringLiteral("OK"))->click();
    });
    // Should the dialog not appear as the modal window, nothing may wait.
    QTimer::singleShot(5000, this, [] {
        // Hiding a modal dialog ends its event loop, so click() returns and the test fails on the
        // empty shownMode instead of hanging.
        if (QWidget *w = QApplication::activeModalWidget())
            w->hide();
    });
    button->click();
    // A module without a row got one with the defaults.
    QCOMPARE(shownMode, QStringLiteral("Flanke"));
    // The project had no parameter rows yet, so the new one lands in row 0.
    QCOMPARE(m_pd->array_InModuleAddress[0], QStringLiteral("40"));
    QCOMPARE(m_pd->array_InModuleFilter[0], QStringLiteral("Lang = 8ms"));
}

// Widgets need a QApplication, which this form of the test main creates. The generated meta-object
// code is included after it because the class is declared in this source file.
QTEST_MAIN(tst_DeviceOptionsWindow)
#include "tst_deviceoptionswindow.moc"
