// The motor channel rows of the action editor: sliders and their texts,
// which sliders a function shows, copying a channel by dragging its copy
// button, the direction hint, and the live command to the simulated
// Master.

#include "actions/ui/actmask_universal.h"
#include "core/projectreset.h"
#include "core/ui/markerfield.h"
#include "core/ui/windowcommands.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::actions;
using qov::actions::ui::Actmask_universal;
using platform::MsgAnswer;
using test::SimMaster;

// The tests work on source 4 and switch module 12, whose four drives are outputs 96 to 99, shown
// as rows 0 to 3. Plane 0 of a cell holds the function code, plane 1 the position and plane 2 the
// slats, both in tenths of a percent. init describes the drives, openEditor brings the module up,
// and the checks then read the controls or the working copy. Project cells have to be filled
// before openEditor.
class TestActmaskMotor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sliderShownAndWrittenBack();
    void slidersByFunction_data();
    void slidersByFunction();
    void movingASlider();
    void directionHint();
    void copyOntoAnotherRow();
    void copyRefusals();
    void clipboardButton();
    void sendLive_data();
    void sendLive();

private:
    bool openEditor(const QString &word);
    template <typename T>
    T *child(const QString &name) const
    {
        T *c = m_window->findChild<T *>(name);
        if (!c)
            qWarning() << "no control" << name;
        return c;
    }
    void drag(const QString &from, const QString &to);

    // The window is built on *m_data, so it is declared last and destroyed first.
    std::unique_ptr<ProjectData> m_data;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<Actmask_universal> m_window;
};

void TestActmaskMotor::init()
{
    m_data = std::make_unique<ProjectData>();
    ResetProjectData(*m_data);
    m_data->MsaFeedbackModule = -1;
    m_data->array_SwitchModuleTechnology[12] = QStringLiteral("05Antrieb 4 x 230 VAC Mk2");
    // Outputs start at 12 * 4 = 96. The travel time of 65 s and the slat time of 2 s are the basis
    // for the times expected in the slider texts.
    for (int channel = 0; channel < 4; ++channel) {
        m_data->array_Mot_Typ[96 + channel] = QStringLiteral("00Lamellenstore 90°/0°");
        m_data->array_Mot_tGesamt[96 + channel] = QStringLiteral("01m05s.000");
        m_data->array_Mot_tLamverstell[96 + channel] = QStringLiteral("00m02s.000");
        m_data->array_Mot_Tastenfunktion[96 + channel] = QStringLiteral("0");
    }
    // This must follow the loop, which gives all four rows the same type. Row 3 becomes a roller
    // blind, which has no slats to turn and differs in type from rows 0 to 2.
    m_data->array_Mot_Typ[96 + 3] = QStringLiteral("02Rolladen");
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    qov::ui::clearRegisteredWindows();
}

void TestActmaskMotor::cleanup()
{
    // The window is destroyed while prompts and data still exist. After that, no queued answer may
    // be left, or an expected dialog did not come up.
    m_window.reset();
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

bool TestActmaskMotor::openEditor(const QString &word)
{
    m_data->EventSourceKind = word;
    m_data->CurrentInputId = 4;
    m_data->CurrentLogicEvent = 4;
    m_data->CurrentClockEntry = 4;
    m_window = std::make_unique<Actmask_universal>(*m_data);
    if (!m_window->load())
        return false;
    m_window->show();
    // With a link in module 12 the editor opens there by itself. Without one, the filter
    // Check_verkn has to be switched off first, so that the list also offers modules without
    // links.
    if (m_data->CurrentSwitchModule != 12) {
        m_window->findChild<QCheckBox *>("Check_verkn")->setChecked(false);
        m_window->chooseListEntry(12);
    }
    return m_data->CurrentSwitchModule == 12;
}

void TestActmaskMotor::drag(const QString &from, const QString &to)
{
    auto *source = child<QPushButton>(from);
    auto *target = child<QPushButton>(to);
    QTest::mousePress(source, Qt::LeftButton);
    // The button that took the press also receives the release, wherever the pointer is by then.
    // The target's centre is therefore given in the source's coordinates. With the same button for
    // both, the point lies inside it and the drag becomes a plain click.
    const QPoint over = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    QTest::mouseRelease(source, Qt::LeftButton, {}, over);
}

void TestActmaskMotor::sliderShownAndWrittenBack()
{
    m_data->array_matrix_Logic_Switch.at(4, 96, 0) = 14;
    // The slider has steps of one percent, so 445 shows as 44 and the working copy already holds
    // 440 after loading. The time is 44 % of 65 s = 28.6 s.
    m_data->array_matrix_Logic_Switch.at(4, 96, 1) = 445;
    QVERIFY(openEditor("logic"));
    QVERIFY(child<QSlider>("Slider3_0")->isVisible());
    QVERIFY(!child<QSlider>("Slider4_0")->isVisible());
    QCOMPARE(child<QSlider>("Slider3_0")->value(), 44);
    QCOMPARE(m_window->workingCopy().reg(96, 1).value, 440);
    QCOMPARE(child<QLabel>("Text49_0")->text(), QStringLiteral("44 %\r\n00m28s.600"));
}

void TestActmaskMotor::slidersByFunction_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("position");
    QTest::addColumn<bool>("slats");
    // Code 14 needs the position slider, 15 the slat slider and 16 both. Stop, code 11, needs
    // none.
    QTest::newRow("14") << 0 << 14 << true << false;
    QTest::newRow("15") << 0 << 15 << false << true;
    QTest::newRow("16") << 1 << 16 << true << true;
    QTest::newRow("stop") << 1 << 11 << false << false;
    // Row 3 is the roller blind. Its function list has no entry for 16, so no slider appears, but
    // the code must survive in the working copy.
    QTest::newRow("16 on a roller blind: kept, no list entry") << 3 << 16 << false << false;
}

void TestActmaskMotor::slidersByFunction()
{
    QFETCH(int, row);
    QFETCH(int, code);
    QFETCH(bool, position);
    QFETCH(bool, slats);
    m_data->array_matrix_Logic_Switch.at(4, 96 + row, 0) = std::int16_t(code);
    // 300 is 30 %, and 30 % of the 2 s slat time gives the 0.6 s in the text.
    m_data->array_matrix_Logic_Switch.at(4, 96 + row, 2) = 300;
    QVERIFY(openEditor("logic"));
    QCOMPARE(child<QSlider>(QStringLiteral("Slider3_%1").arg(row))->isVisible(), position);
    QCOMPARE(child<QSlider>(QStringLiteral("Slider4_%1").arg(row))->isVisible(), slats);
    if (slats)
        QCOMPARE(child<QLabel>(QStringLiteral("Text50_%1").arg(row))->text(), QStringLiteral("30 %\r\n00m00s.600"));
    QCOMPARE(m_window->workingCopy().reg(96 + row, 0).value, code);
}

void TestActmaskMotor::movingASlider()
{
    QVERIFY(openEditor("uhr"));
    // Nothing is linked here, so openEditor had to pick module 12 itself. Showing a motor module
    // must not count as a change.
    QVERIFY(!m_window->editorChanged());
    child<QCheckBox>("Check3_1")->setChecked(true);
    auto *list = child<QComboBox>("Combo3_1");
    // The list offers only the functions that suit the drive, so an entry's index is not its code.
    // The code is stored as item data and looked up there. Choosing it comes before the slider
    // moves, as it decides which sliders are shown.
    list->setCurrentIndex(list->findData(16));
    child<QSlider>("Slider3_1")->setValue(40);
    child<QSlider>("Slider4_1")->setValue(25);
    const WorkingCopy &copy = m_window->workingCopy();
    QCOMPARE(copy.reg(97, 0).value, 16);
    // Slider percent times ten: 40 becomes 400 and 25 becomes 250. In the text, 40 % of 65 s is 26
    // s.
    QCOMPARE(copy.reg(97, 1).value, 400);
    QCOMPARE(copy.reg(97, 2).value, 250);
    QCOMPARE(child<QLabel>("Text49_1")->text(), QStringLiteral("40 %\r\n00m26s.000"));
    // Switching the row off clears function, position and slats together, so no old value remains
    // behind a function code of 0.
    child<QCheckBox>("Check3_1")->setChecked(false);
    for (int plane = 0; plane < 3; ++plane)
        QCOMPARE(copy.reg(97, plane).value, 0);
    QVERIFY(!child<QSlider>("Slider3_1")->isVisible());
}

void TestActmaskMotor::directionHint()
{
    m_data->array_matrix_Logic_Switch.at(4, 99, 0) = 14;
    QVERIFY(openEditor("logic"));
    auto *slider = child<QSlider>("Slider3_3");
    const QPoint at = slider->rect().center();
    // A widget without mouse tracking gets move events only while a button is held. Sending the
    // event directly reaches the slider in either case, and sendEvent returns once it has been
    // handled.
    QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    auto *hint = child<QLabel>("Text57");
    QVERIFY(hint->isVisible());
    // The hint begins with the drive type without its leading number: "02Rolladen" becomes
    // "Rolladen".
    QCOMPARE(hint->text(), QStringLiteral("Rolladen\r\n<- Auf                   Ab ->"));
}

void TestActmaskMotor::copyOntoAnotherRow()
{
    m_data->array_matrix_Logic_Switch.at(4, 96, 0) = 16;
    m_data->array_matrix_Logic_Switch.at(4, 96, 1) = 700;
    m_data->array_matrix_Logic_Switch.at(4, 96, 2) = 200;
    m_data->array_SwitchOutputColour[96] = rgbColour(10, 20, 30);
    m_data->array_SwitchOutputTag[96] = QStringLiteral("Süd");
    // The target has a name of its own. Function, both values, tag and colour come over from row
    // 0, but the name must stay "Ost".
    m_data->array_SwitchOutputName[98] = QStringLiteral("Ost");
    QVERIFY(openEditor("logic"));
    drag("Command21_0", "Command21_2");
    QVERIFY(m_prompts->shown().isEmpty());
    const WorkingCopy &copy = m_window->workingCopy();
    QVERIFY(child<QCheckBox>("Check3_2")->isChecked());
    QCOMPARE(copy.reg(98, 0).value, 16);
    QCOMPARE(copy.reg(98, 1).value, 700);
    QCOMPARE(copy.reg(98, 2).value, 200);
    QCOMPARE(child<qov::ui::MarkerField>("Text42_2")->markerTag(), QStringLiteral("Süd"));
    QCOMPARE(m_data->array_SwitchOutputColourEdit[98], rgbColour(10, 20, 30));
    QCOMPARE(child<QLineEdit>("Text6_2")->text(), QStringLiteral("Ost"));
}

void TestActmaskMotor::copyRefusals()
{
    // Row 0 needs a function, or there would be nothing to copy. The three drags below each meet a
    // different refusal: source and target are the same, the type differs, and the type matches
    // but the function is not on offer.
    m_data->array_matrix_Tasten_Switch.at(4, 96, 0) = 12;
    m_data->array_Mot_Tastenfunktion[97] = QStringLiteral("3");  // no up and down keys
    QVERIFY(openEditor("tasten"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    drag("Command21_0", "Command21_0");  // a plain click
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Zum Kopieren auf andere Schaltfläche oder in die Zwischenablage ziehen"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    drag("Command21_0", "Command21_3");
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Kopieren nicht möglich, da der Antrieb nicht vom gleichen Typ ist"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    drag("Command21_0", "Command21_1");
    QCOMPARE(m_prompts->shown().last().text,
             QStringLiteral("Kopieren nicht möglich, da die Funktion hier nicht angeboten wird"));
    // A refused copy must leave the target row as it was, both in the working copy and on screen.
    QCOMPARE(m_window->workingCopy().reg(97, 0).value, 0);
    QVERIFY(!child<QCheckBox>("Check3_1")->isChecked());
}

void TestActmaskMotor::clipboardButton()
{
    m_data->array_matrix_Logic_Switch.at(4, 97, 0) = 11;
    m_data->array_matrix_Logic_Switch.at(4, 98, 0) = 14;
    m_data->array_matrix_Logic_Switch.at(4, 98, 1) = 300;
    m_data->array_SwitchOutputName[97] = QStringLiteral("West");
    QVERIFY(openEditor("logic"));
    // Command21_4 follows the copy buttons of rows 0 to 3 and is the clipboard. It can be the
    // target of a drag as well as its source.
    auto *clipboard = child<QPushButton>("Command21_4");
    QCOMPARE(clipboard->text(), QStringLiteral("Zwischenablage ist leer"));
    // Dragging from the empty clipboard is ignored without a message, so no answer is queued for
    // it.
    drag("Command21_4", "Command21_0");  // nothing to drag yet
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(!child<QCheckBox>("Check3_0")->isChecked());

    drag("Command21_1", "Command21_4");
    QCOMPARE(clipboard->text(), QStringLiteral("o12-2/3: West"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    drag("Command21_2", "Command21_2");  // a click refills the clipboard with row 2
    drag("Command21_4", "Command21_0");
    // Row 0 receives code 14 and position 300, which are row 2's values, so the click has replaced
    // row 1's stop function in the clipboard.
    QCOMPARE(m_window->workingCopy().reg(96, 0).value, 14);
    QCOMPARE(m_window->workingCopy().reg(96, 1).value, 300);
    QCOMPARE(clipboard->text(), QStringLiteral("o12-2/3: West"));
}

void TestActmaskMotor::sendLive_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("channel");
    QTest::newRow("position") << 14
                              << QByteArray("<u:channel index=\"3\" command=\"autoPosition\" relativePosition=\"440\" "
                                            "relativeTilt=\"-1\"  />");
    // The value that the function does not use is sent as -1. The slats stored as 300 go out as
    // 700, which is 1000 - 300, while the position of 440 is sent unchanged.
    QTest::newRow("slats") << 15
                           << QByteArray("<u:channel index=\"3\" command=\"autoTilt\" relativePosition=\"-1\" "
                                         "relativeTilt=\"700\" />");
    QTest::newRow("no slider") << 11 << QByteArray();
}

void TestActmaskMotor::sendLive()
{
    QFETCH(int, code);
    QFETCH(QByteArray, channel);
    test::SimMasterSession session(*m_data);
    QVERIFY(session.started());
    SimMaster &sim = session.sim();
    // init makes row 3 a roller blind. The slat function needs a blind with slats, so the type is
    // changed before the editor loads.
    m_data->array_Mot_Typ[99] = QStringLiteral("01Lamellenstore 45°/0°");
    m_data->array_matrix_Logic_Switch.at(4, 99, 0) = std::int16_t(code);
    m_data->array_matrix_Logic_Switch.at(4, 99, 1) = 440;
    m_data->array_matrix_Logic_Switch.at(4, 99, 2) = 300;
    QVERIFY(openEditor("logic"));
    // Only the case without a slider raises a dialog. An answer queued for the others would stay
    // unused and fail cleanup.
    if (channel.isEmpty())
        m_prompts->queueAnswer(MsgAnswer::Ok);
    child<QPushButton>("Command23_3")->click();
    child<QAction>("mnuSendMotor")->trigger();
    child<QMenu>("mnuCommand23")->close();
    if (channel.isEmpty()) {
        QCOMPARE(m_prompts->shown().last().text, QStringLiteral("Es ist kein Schieberegler sichtbar"));
        QCOMPARE(sim.requestCount(), 0);
        return;
    }
    QCOMPARE(sim.requestCount(), 1);
    // Output 99 is addressed as module 12, index 3. Spaces and CR LF are compared as well.
    QVERIFY(sim.requests().first().body.contains("<u:module class=\"masterBlindModule\" index=\"12\">\r\n" + channel +
                                                 "\r\n"));
    QVERIFY(!child<QLabel>("TextVerbind")->isVisible());
}

QTEST_MAIN(TestActmaskMotor)
#include "tst_actmask_motor.moc"
