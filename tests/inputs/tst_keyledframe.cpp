// The key-LED property frame: what it stores, its layout and refusal, the
// colour picker with its correction rule, and the LED bars.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "fakekeypanelhost.h"
#include "inputs/keypanel/keypanelengine.h"
#include "inputs/leds/keyledframe.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using platform::MsgAnswer;

// Exercises the frame that edits a key's LED settings, both through its free helper functions and
// through its own handlers. The helpers are pure calculations tested from tables; the handler
// tests first place a device with show, open the frame for a key row, then operate controls and
// read the project arrays. Frame and key panel share one state object, so effects on the panel are
// checked there. Controls write into the arrays at once, while the project is marked as changed
// only when the frame is closed with its own button. Refused values raise a message, which needs a
// queued answer.
class tst_KeyLedFrame : public QObject {
    Q_OBJECT

private slots:
    void init();

    void correctionRule_data();
    void correctionRule();
    void correctionField_data();
    void correctionField();
    void swatchToolTip();
    void bars_data();
    void bars();

    void refusedForOldFiles_data();
    void refusedForOldFiles();
    void layoutByType_data();
    void layoutByType();
    void controlsStoreAtTheRowEntry();
    void guardStoresNothing();
    void blinkTimesMovedIntoRange_data();
    void blinkTimesMovedIntoRange();
    void rgbButtonsByGeneration_data();
    void rgbButtonsByGeneration();

    void pickerCorrection();
    void pickerPullsBackAStoredCorrection();
    void swatchResetsOnlyItsState();
    void pickerOfTheThirdAddress();

private:
    void show(int slot, int type, int generation = 2);

    test::ScriptedPrompts m_prompts;
    // Declared in order of dependence: members are destroyed in reverse, so the frame goes before
    // the panel, and the panel before the host and the project data they work on.
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<test::FakeKeyPanelHost> m_host;
    std::unique_ptr<KeyPanelEngine> m_panel;
    std::unique_ptr<KeyLedFrame> m_frame;
};

void tst_KeyLedFrame::init()
{
    m_prompts.clear();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // The refusal message expected in refusedForOldFiles contains this title.
    m_pd->ProgramTitle = QStringLiteral("QOVnet 10");
    m_host = std::make_unique<test::FakeKeyPanelHost>();
    m_panel = std::make_unique<KeyPanelEngine>(*m_pd, *m_host);
    m_frame = std::make_unique<KeyLedFrame>(*m_pd, *m_panel, m_panel->state());
}

void tst_KeyLedFrame::show(int slot, int type, int generation)
{
    m_pd->CurrentCombination = 0;
    m_pd->array_TasterTyp[slot] = std::int16_t(type);
    m_pd->array_TasterAdresse[slot] = QStringLiteral("10");
    m_pd->array_AnzahlAdresse[slot] = QStringLiteral("1");
    m_panel->ShowDeviceKeyPanel(slot);
    // The generation is written after the panel is shown, so the frame finds the row's value
    // whatever the showing did to it. The changed mark is cleared last because showing a device
    // can set it; what a test finds later comes from the frame.
    m_pd->array_KeyGeneration[slot] = std::int16_t(generation);
    m_pd->ProjectModified = 0;
}

void tst_KeyLedFrame::correctionRule_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("fitted");
    QTest::addColumn<QString>("message");
    // A correction is added to the base colour and the sum has to stay within 0 to 255. With base
    // 204, 51 just fits; 52 and 200 are both cut to 255 - 204 = 51, with a message. At the lower
    // end, 10 - 11 is negative, so -11 becomes -10.
    QTest::newRow("red up to 255") << 0 << 204 << 51 << 51 << "";
    QTest::newRow("red one beyond") << 0 << 204 << 52 << 51 << "Rot ist schon auf Maximalwert 255";
    QTest::newRow("red far beyond, pulled back at once") << 0 << 204 << 200 << 51 << "Rot ist schon auf Maximalwert 255";
    QTest::newRow("blue full, any plus refused") << 2 << 255 << 1 << 0 << "Blau ist schon auf Maximalwert 255";
    QTest::newRow("blue full, minus 255") << 2 << 255 << -255 << -255 << "";
    QTest::newRow("green below 0") << 1 << 10 << -11 << -10 << "Grün ist schon auf Minimalwert 0";
    // The value is limited to the spinner's 255 before the sum is tested. 300 becomes 255, 0 + 255
    // fits, and so no message appears although the value was changed.
    QTest::newRow("spinner range") << 1 << 0 << 300 << 255 << "";
}

void tst_KeyLedFrame::correctionRule()
{
    QFETCH(int, component);
    QFETCH(int, base);
    QFETCH(int, value);
    QFETCH(int, fitted);
    QFETCH(QString, message);
    const RgbFit fit = fitColourCorrection(component, base, value);
    QCOMPARE(fit.value, fitted);
    QCOMPARE(fit.message, message);
}

void tst_KeyLedFrame::correctionField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("reset") << "0&0&0&" << 0 << 0 << 0;
    QTest::newRow("signed") << "-5&17&-255&" << -5 << 17 << -255;
    // A field that is missing, empty or not a number counts as 0 and does not disturb its
    // neighbours: the 5 is still read as green.
    QTest::newRow("field that is no number") << "x&5&&" << 0 << 5 << 0;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
}

void tst_KeyLedFrame::correctionField()
{
    QFETCH(QString, text);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    // The qualified name is needed because the test method of the same name hides the free
    // function inside this class.
    QCOMPARE(qov::inputs::correctionField(text, 0), red);
    QCOMPARE(qov::inputs::correctionField(text, 1), green);
    QCOMPARE(qov::inputs::correctionField(text, 2), blue);
}

void tst_KeyLedFrame::swatchToolTip()
{
    // The number in the text is the palette index plus one.
    QCOMPARE(qov::inputs::swatchToolTip(0, m_pd->array_RgbPalette[0]), QStringLiteral("Farbnummer 1: R=204  G=0   B=0"));
    QCOMPARE(qov::inputs::swatchToolTip(4, m_pd->array_RgbPalette[4]),
             QStringLiteral("Farbnummer 5: R=255  G=220   B=0"));
}

void tst_KeyLedFrame::bars_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("left");
    // A bar is 45 high per brightness step, so 7 steps give 315 and 15 give 675. Brightness 0 is
    // the exception: it gives a black bar of full height instead of none. The on bar stands at
    // 350, the off bar at 500. Types 115 and 122 replace the given colour by red, 0x0000FF in this
    // byte order, but type 118 does not.
    QTest::newRow("off is black and full") << 1 << 0 << true << 675 << 0 << 350;
    QTest::newRow("one step") << 1 << 1 << true << 45 << 0xFF0000 << 350;
    QTest::newRow("full, off bar") << 1 << 15 << false << 675 << 0xFF0000 << 500;
    QTest::newRow("single-colour LED is red") << 115 << 7 << true << 315 << 0x0000FF << 350;
    QTest::newRow("type 118 keeps its colour") << 118 << 7 << true << 315 << 0xFF0000 << 350;
    QTest::newRow("type 122 red") << 122 << 2 << false << 90 << 0x0000FF << 500;
}

void tst_KeyLedFrame::bars()
{
    QFETCH(int, type);
    QFETCH(int, brightness);
    QFETCH(bool, on);
    QFETCH(int, height);
    QFETCH(int, colour);
    QFETCH(int, left);
    const LedBarShape bar = ledBarShape(0xFF0000, type, brightness, on);
    // The bar's foot is fixed at 320, so its top moves with the height: 320 - 315 = 5. The outer
    // parentheses keep the macro from splitting the braces at their commas.
    QCOMPARE(bar, (LedBarShape{left, 320 - height, height, colour}));
}

void tst_KeyLedFrame::refusedForOldFiles_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("opens");
    QTest::newRow("800") << "800" << false;
    // The limit lies between 911 and 920, and a version written with dots has to pass as newer
    // than both.
    QTest::newRow("911") << "911" << false;
    QTest::newRow("920") << "920" << true;
    QTest::newRow("current") << "10.4.2" << true;
}

void tst_KeyLedFrame::refusedForOldFiles()
{
    QFETCH(QString, version);
    QFETCH(bool, opens);
    show(2, 1);
    m_pd->FileVersionText = version;
    if (!opens)
        m_prompts.queueAnswer(MsgAnswer::Ok);
    QCOMPARE(m_frame->mnuEigenschaften_TastenLED_Click(3), opens);
    QCOMPARE(m_frame->visible(), opens);
    if (!opens) {
        QCOMPARE(m_prompts.shown()[0].text,
                 QStringLiteral("Wenn Sie die neuen Funktionen von QOVnet 10 nutzen möchten, wählen Sie 'Speichern "
                                "unter' und den neusten Dateityp. Achtung: Das Betriebssystem des Masters muss auf die "
                                "Version 9.2 aufgerüstet werden."));
        QCOMPARE(m_prompts.shown()[0].title, QStringLiteral("Information"));
    }
}

void tst_KeyLedFrame::layoutByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("brightness");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("closeTop");
    QTest::addColumn<bool>("parameters");
    QTest::newRow("push button") << 1 << true << 5242 << 4680 << true;
    // Without the brightness part the frame shrinks and its close button moves up. Type 139 also
    // disables the panel's parameters while the frame is open; type 68 has the same layout but
    // leaves them enabled.
    QTest::newRow("Ein 04 KS static") << 68 << false << 1640 << 1080 << true;
    QTest::newRow("Ein 04 KS Mk2") << 139 << false << 1640 << 1080 << false;
}

void tst_KeyLedFrame::layoutByType()
{
    QFETCH(int, type);
    QFETCH(bool, brightness);
    QFETCH(int, height);
    QFETCH(int, closeTop);
    QFETCH(bool, parameters);
    show(2, type);
    QVERIFY(m_frame->mnuEigenschaften_TastenLED_Click(0));
    QCOMPARE(m_frame->layout().brightnessFrameVisible, brightness);
    QCOMPARE(m_frame->layout().height, height);
    QCOMPARE(m_frame->layout().closeTop, closeTop);
    QCOMPARE(m_panel->state().parametersEnabled, parameters);
    QVERIFY(!m_panel->state().Combo5Enabled);
    // Closing with this button is what marks the project, since show left the mark at 0. It also
    // gives type 139 its parameters back.
    m_frame->Command34_Click();
    QVERIFY(!m_frame->visible());
    QCOMPARE(m_pd->ProjectModified, 1);
    if (type == 139)
        QVERIFY(m_panel->state().parametersEnabled);
}

void tst_KeyLedFrame::controlsStoreAtTheRowEntry()
{
    show(3, 40);
    QVERIFY(m_frame->mnuEigenschaften_TastenLED_Click(1));
    m_frame->C_Invert_Click(1, true);
    // Type 40 keeps its LED entries one slot further on: row 1 of slot 3 is 3 * 8 + 8 + 1 = 33,
    // not 25, which is checked at the end to be untouched. The blink time further down belongs to
    // the whole device and is indexed by slot alone.
    QCOMPARE(m_pd->array_LedInvert[33], 1);
    QCOMPARE(m_panel->state().Combo_LED[1].invertBack, InvertedGrey);
    m_frame->Slider_Bon_Scroll(1, 7);
    QCOMPARE(m_pd->array_LedBrightOn[33], 7);
    m_frame->Slider_Boff_Scroll(1, 3);
    QCOMPARE(m_pd->array_LedBrightOff[33], 3);
    m_frame->CB_Blink_Off_Click(1, true);
    QCOMPARE(m_pd->array_LedBlinkOff[33], 1);
    QCOMPARE(m_panel->state().Combo_LED[1].barOffFill, 4);
    m_frame->UpDown1_Change(120);
    QCOMPARE(m_pd->array_LedBlinkOnTime[3], 120);
    // Stored at once: closing by another way keeps every value unmarked.
    m_panel->EnableDeviceOptions();
    QCOMPARE(m_pd->array_LedBrightOn[33], 7);
    QCOMPARE(m_pd->ProjectModified, 0);
    QCOMPARE(m_pd->array_LedInvert[25], 0);
}

void tst_KeyLedFrame::guardStoresNothing()
{
    show(3, 1);
    // While this flag is set, the handlers must treat events as the panel's own updates and not
    // store them. The checks below therefore expect the reset values of entry 3 * 8 = 24: 0, 0 and
    // brightness 15.
    m_panel->state().SuppressPanelEvents = 1;
    m_frame->C_Invert_Click(0, true);
    m_frame->CB_Blink_On_Click(0, true);
    m_frame->Slider_Bon_Scroll(0, 3);
    m_panel->state().SuppressPanelEvents = 0;
    QCOMPARE(m_pd->array_LedInvert[24], 0);
    QCOMPARE(m_pd->array_LedBlinkOn[24], 0);
    QCOMPARE(m_pd->array_LedBrightOn[24], 15);
}

void tst_KeyLedFrame::blinkTimesMovedIntoRange_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("slot's own value") << 120 << 120;
    // Stored times outside 20 to 250 are shown as the nearer limit, so 5 appears as 20 and 300 as
    // 250.
    QTest::newRow("below") << 5 << 20;
    QTest::newRow("above") << 300 << 250;
}

void tst_KeyLedFrame::blinkTimesMovedIntoRange()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    show(5, 1);
    m_pd->array_LedBlinkOnTime[5] = std::int16_t(stored);
    m_pd->array_LedBlinkOffTime[5] = std::int16_t(stored);
    QVERIFY(m_frame->mnuEigenschaften_TastenLED_Click(0));
    QCOMPARE(int(m_frame->blinkOnTime()), shown);
    QCOMPARE(int(m_frame->blinkOffTime()), shown);
}

void tst_KeyLedFrame::rgbButtonsByGeneration_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("enabled");
    // Only generation 0 disables the colour buttons among these rows. The picker tests below rely
    // on show's default of 2.
    QTest::newRow("blue LEDs") << 0 << false;
    QTest::newRow("Mk1 RGB") << 1 << true;
    QTest::newRow("Mk2 with actuator") << 3 << true;
}

void tst_KeyLedFrame::rgbButtonsByGeneration()
{
    QFETCH(int, generation);
    QFETCH(bool, enabled);
    show(2, 1, generation);
    QVERIFY(m_frame->mnuEigenschaften_TastenLED_Click(0));
    QCOMPARE(m_frame->rgbEnabled(), enabled);
}

void tst_KeyLedFrame::pickerCorrection()
{
    show(2, 1);
    // Slot 2, key 4 is entry 2 * 8 + 4 = 20. Only the colour is replaced here, not the palette
    // index, so the marker checked below still stands at 2, the index left by the reset.
    m_pd->array_RgbOnColour[16 + 4] = m_pd->array_RgbPalette[0];  // red 204
    QVERIFY(m_frame->mnuEigenschaften_TastenLED_Click(4));
    m_frame->Button_on_Click();
    QVERIFY(m_frame->pickerVisible());
    QCOMPARE(m_frame->pickerAt(), (Twips{700, 360}));
    QCOMPARE(m_frame->markerIndex(), 2);
    m_frame->setSpinner(0, 51);
    QCOMPARE(m_pd->array_RgbOnText[20], QStringLiteral("51&0&0&"));
    m_prompts.queueAnswer(MsgAnswer::Ok);
    // 204 + 52 = 256 is one too many. The spinner falls back to 51 and the stored text stays as it
    // was; the single message shows that putting the spinner back does not raise a second one.
    m_frame->setSpinner(0, 52);
    QCOMPARE(m_frame->spinner(0), 51);
    QCOMPARE(m_pd->array_RgbOnText[20], QStringLiteral("51&0&0&"));
    QCOMPARE(m_prompts.shown().size(), 1);
    QCOMPARE(m_prompts.shown()[0].text, QStringLiteral("Rot ist schon auf Maximalwert 255"));
    m_frame->setSpinner(2, 7);
    QCOMPARE(m_pd->array_RgbOnText[20], QStringLiteral("51&0&7&"));
    QCOMPARE(m_pd->array_RgbOffText[20], QStringLiteral("0&0&0&"));
    QCOMPARE(m_pd->ProjectModified, 0);
}

void tst_KeyLedFrame::pickerPullsBackAStoredCorrection()
{
    show(2, 1);
    m_pd->array_RgbOffColour[16] = m_pd->array_RgbPalette[4];  // 255, 220, 0
    // These corrections do not fit the colour: 220 + 100 = 320 and 0 - 3 = -3. Opening the picker
    // is enough to cut them to 35 and 0 and store the result, with one message per component,
    // green before blue, hence two queued answers.
    m_pd->array_RgbOffText[16] = QStringLiteral("0&100&-3&");
    QVERIFY(m_frame->mnuEigenschaften_TastenLED_Click(0));
    m_prompts.queueAnswer(MsgAnswer::Ok);
    m_prompts.queueAnswer(MsgAnswer::Ok);
    m_frame->Button_off_Click();
    // The picker opens lower for the off button than for the on button, which puts it at 360.
    QCOMPARE(m_frame->pickerAt(), (Twips{700, 1560}));
    QCOMPARE(m_pd->array_RgbOffText[16], QStringLiteral("0&35&0&"));
    QCOMPARE(m_prompts.shown().size(), 2);
    QCOMPARE(m_prompts.shown()[0].text, QStringLiteral("Grün ist schon auf Maximalwert 255"));
    QCOMPARE(m_prompts.shown()[1].text, QStringLiteral("Blau ist schon auf Minimalwert 0"));
}

void tst_KeyLedFrame::swatchResetsOnlyItsState()
{
    show(2, 1);
    m_pd->array_RgbOnText[16 + 1] = QStringLiteral("-1&-1&0&");
    m_pd->array_RgbOffText[16 + 1] = QStringLiteral("0&0&-9&");
    QVERIFY(m_frame->mnuEigenschaften_TastenLED_Click(1));
    m_frame->Button_off_Click();
    // Choosing a swatch stores index and colour for the state whose button opened the picker, sets
    // that state's correction back to zero and closes the picker. The on state of the same entry,
    // 2 * 8 + 1 = 17, keeps its correction and index.
    m_frame->Frame_ledColor_Click(4);
    QVERIFY(!m_frame->pickerVisible());
    QCOMPARE(m_pd->array_RgbOffIndex[17], 4);
    QCOMPARE(m_pd->array_RgbOffColour[17], m_pd->array_RgbPalette[4]);
    QCOMPARE(m_pd->array_RgbOffText[17], QStringLiteral("0&0&0&"));
    QCOMPARE(m_pd->array_RgbOnText[17], QStringLiteral("-1&-1&0&"));
    QCOMPARE(m_pd->array_RgbOnIndex[17], 2);
    // The marker is worked out from the stored index at the time of the call, so a change made
    // directly in the array shows without reopening the picker.
    m_pd->array_RgbOffIndex[17] = 12;  // outside the palette: no swatch marked
    QCOMPARE(m_frame->markerIndex(), -1);
}

void tst_KeyLedFrame::pickerOfTheThirdAddress()
{
    show(3, 78);
    QVERIFY(m_frame->mnuEigenschaften_TastenLED_Click(2));
    m_frame->Button_on_Click();
    m_frame->Frame_ledColor_Click(5);
    // Type 78 is shifted by a slot as type 40 is: row 2 of slot 3 stores at 34, and the unshifted
    // entry 26 keeps the reset index 2.
    QCOMPARE(m_pd->array_RgbOnIndex[3 * 8 + 8 + 2], 5);
    QCOMPARE(m_pd->array_RgbOnIndex[3 * 8 + 2], 2);
}

QTEST_GUILESS_MAIN(tst_KeyLedFrame)
#include "tst_keyledframe.moc"
