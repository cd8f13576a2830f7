// The key-LED colour palette: changing a customer colour, replacing one
// palette number by another, and writing the palette at closing.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/leds/ledpalette.h"
#include "support/scriptedprompts.h"

#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using platform::MsgAnswer;

// Drives PaletteEditor through its click handlers on a freshly reset project, while
// ScriptedPrompts supplies the colour and message answers. Palette indexes start at 0 but the
// message texts count from 1, so index 6 appears there as "7".
class tst_LedPalette : public QObject {
    Q_OBJECT

private slots:
    void init();

    void fixedColoursRefused();
    void changeUnusedColour();
    void changeColourCarriesIntoRgbKeys();
    void colourChangeNotConfirmed_data();
    void colourChangeNotConfirmed();
    void replaceNumber();
    void replaceRefusals_data();
    void replaceRefusals();
    void closeBoxEndsAReplacement();

private:
    test::ScriptedPrompts m_prompts;
    std::unique_ptr<ProjectData> m_pd;
};

void tst_LedPalette::init()
{
    // Qt Test calls this before each test function and each data row, so neither queued answers
    // nor recorded messages carry over. A test sets up its keys after this and before it builds
    // the editor.
    m_prompts.clear();
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // Slot 1: generation 2 (RGB); slot 2: generation 0 (blue LEDs).
    m_pd->array_KeyGeneration[1] = 2;
    // The key arrays hold eight elements per slot: slot 1 covers elements 8 to 15 and slot 2
    // starts at 16. With two generations in one project, a test can show that slot 1 follows a
    // change while slot 2 does not.
    m_pd->array_KeyGeneration[2] = 0;
}

void tst_LedPalette::fixedColoursRefused()
{
    PaletteEditor editor(*m_pd);
    m_prompts.queueAnswer(MsgAnswer::Ok);
    // No colour is queued, because the refusal message is all that this click should bring up.
    editor.Frame3_Click(5);
    QCOMPARE(m_prompts.shown().size(), 1);
    QCOMPARE(m_prompts.shown()[0].text, QStringLiteral("Diese Farbe kann nicht geändert werden"));
    QVERIFY(!editor.paletteChanged());
}

void tst_LedPalette::changeUnusedColour()
{
    PaletteEditor editor(*m_pd);
    // A confirmed change takes three replies: a colour, Yes to the question, and Ok to the report
    // of how many entries were replaced.
    m_prompts.queueColour(0x123456);
    m_prompts.queueAnswer(MsgAnswer::Yes);
    m_prompts.queueAnswer(MsgAnswer::Ok);
    editor.Frame3_Click(6);
    QCOMPARE(m_prompts.shown()[0].title, QStringLiteral("Aktualisieren"));
    QCOMPARE(m_prompts.shown()[0].text,
             QStringLiteral("Alle Tasten-LEDs mit der Farbe \"7\" aktualisieren? Dieser Vorgang kann nicht rückgängig "
                            "gemacht werden!"));
    QCOMPARE(m_prompts.shown()[0].buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(m_prompts.shown()[0].defaultButton, 2);
    QCOMPARE(m_prompts.shown()[1].text, QStringLiteral("Es wurden 0 \"Ein-\" und 0 \"Aus-Zustände\" ersetzt."));
    // The new colour stays in the editor until Schliessen_Click writes it to the project. As no
    // key uses index 6, ProjectModified stays 0 until then too.
    QCOMPARE(editor.colour(6), 0x123456);
    QCOMPARE(m_pd->array_RgbPalette[6], 0xFF0000);  // only at closing
    QCOMPARE(m_pd->ProjectModified, 0);
    editor.Schliessen_Click();
    QCOMPARE(m_pd->array_RgbPalette[6], 0x123456);
    QCOMPARE(m_pd->ProjectModified, 1);
}

void tst_LedPalette::changeColourCarriesIntoRgbKeys()
{
    // Three On entries and one Off entry use index 8, but element 16 belongs to the generation 0
    // slot and is passed over. That leaves the reported 2 On and 1 Off.
    for (int e : {8, 9, 16}) {  // slot 1 keys 0 and 1, slot 2 key 0
        m_pd->array_RgbOnIndex[e] = 8;
        m_pd->array_RgbOnText[e] = QStringLiteral("5&5&5&");
    }
    m_pd->array_RgbOffIndex[9] = 8;
    PaletteEditor editor(*m_pd);
    m_prompts.queueColour(0x00AA00);
    m_prompts.queueAnswer(MsgAnswer::Yes);
    m_prompts.queueAnswer(MsgAnswer::Ok);
    editor.Frame3_Click(8);
    QCOMPARE(m_prompts.shown()[1].text, QStringLiteral("Es wurden 2 \"Ein-\" und 1 \"Aus-Zustände\" ersetzt."));
    // Key colours change as soon as the question is confirmed, without waiting for the editor to
    // close. The On text keeps its own numbers.
    QCOMPARE(m_pd->array_RgbOnColour[8], 0x00AA00);
    QCOMPARE(m_pd->array_RgbOffColour[9], 0x00AA00);
    QCOMPARE(m_pd->array_RgbOnColour[16], 0xFF0000);
    QCOMPARE(m_pd->array_RgbOnText[8], QStringLiteral("5&5&5&"));
}

void tst_LedPalette::colourChangeNotConfirmed_data()
{
    QTest::addColumn<bool>("cancelDialog");
    QTest::addColumn<int>("answer");
    // An answer of 0 stands for "no question expected"; the other rows carry the reply to the
    // confirmation.
    QTest::newRow("dialog cancelled") << true << 0;
    QTest::newRow("same colour") << false << 0;
    QTest::newRow("no") << false << int(MsgAnswer::No);
    QTest::newRow("cancel") << false << int(MsgAnswer::Cancel);
}

void tst_LedPalette::colourChangeNotConfirmed()
{
    QFETCH(bool, cancelDialog);
    QFETCH(int, answer);
    // Puts a slot 1 key on the edited colour, so a change that was declined but still reached the
    // keys would show up.
    m_pd->array_RgbOnIndex[8] = 6;
    PaletteEditor editor(*m_pd);
    // With answer 0 the picked colour is 0xFF0000, which index 6 already has, so there is nothing
    // to confirm. The No and Cancel rows pick a different colour and do get the question.
    if (cancelDialog)
        m_prompts.queueColour(std::nullopt);
    else
        m_prompts.queueColour(answer ? 0x00AA00 : 0xFF0000);
    if (answer)
        m_prompts.queueAnswer(MsgAnswer(answer));
    editor.Frame3_Click(6);
    QCOMPARE(m_prompts.shown().size(), answer ? 1 : 0);
    QCOMPARE(editor.colour(6), 0xFF0000);
    QVERIFY(!editor.paletteChanged());
    QCOMPARE(m_pd->array_RgbOnColour[8], 0xFF0000);
    editor.Schliessen_Click();
    QCOMPARE(m_pd->ProjectModified, 0);
}

void tst_LedPalette::replaceNumber()
{
    m_pd->array_RgbOnText[8] = QStringLiteral("1&2&3&");
    m_pd->array_RgbOffIndex[10] = 0;  // not number 3
    PaletteEditor editor(*m_pd);
    // Command2_Click starts the replacement and disables closing. The first label then names the
    // number to replace, and the second names its substitute and brings up the question.
    editor.Command2_Click();
    QVERIFY(!editor.closeEnabled());
    editor.Label6_Click(2);
    QVERIFY(editor.labelMarked(2));
    m_prompts.queueAnswer(MsgAnswer::Yes);
    m_prompts.queueAnswer(MsgAnswer::Ok);
    editor.Label6_Click(4);
    QCOMPARE(m_prompts.shown()[0].text,
             QStringLiteral("Alle Tasten-LEDs mit der Farbe \"3\" durch die Farbe \"5\" ersetzen? Dieser Vorgang kann "
                            "nicht rückgängig gemacht werden!"));
    // After the reset, slot 1 has index 2 in all 8 On and all 8 Off entries. Element 10 had its
    // Off index set to 0 above, which leaves 7.
    QCOMPARE(m_prompts.shown()[1].text, QStringLiteral("Es wurden 8 \"Ein-\" und 7 \"Aus-Zustände\" ersetzt."));
    // An entry takes the new index together with that index's colour, so the two arrays stay in
    // step.
    for (int e = 8; e < 16; ++e) {
        QCOMPARE(m_pd->array_RgbOnIndex[e], 4);
        QCOMPARE(m_pd->array_RgbOnColour[e], 56575);
    }
    QCOMPARE(m_pd->array_RgbOffIndex[10], 0);
    QCOMPARE(m_pd->array_RgbOnText[8], QStringLiteral("1&2&3&"));
    QCOMPARE(m_pd->array_RgbOnIndex[16], 2);  // generation 0 keeps its number
    QCOMPARE(m_pd->array_RgbOnColour[16], 0xFF0000);
    // A replacement marks the project as modified at once; the editor has not been closed here.
    QCOMPARE(m_pd->ProjectModified, 1);
    QCOMPARE(editor.replaceState(), PaletteEditor::ReplaceState::Idle);
    QVERIFY(editor.closeEnabled());
}

void tst_LedPalette::replaceRefusals_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("label without the button") << false << 4 << 0 << "";
    QTest::newRow("same number") << true << 2 << int(MsgAnswer::Ok)
                                 << "Bitte nicht die gleiche Nummer als Ersatzfarbe wählen.";
    QTest::newRow("no") << true << 4 << int(MsgAnswer::No) << "";
}

void tst_LedPalette::replaceRefusals()
{
    QFETCH(bool, started);
    QFETCH(int, second);
    QFETCH(int, answer);
    QFETCH(QString, message);
    PaletteEditor editor(*m_pd);
    if (started)
        editor.Command2_Click();
    editor.Label6_Click(2);
    if (answer)
        m_prompts.queueAnswer(MsgAnswer(answer));
    // Whichever way the second click is turned down, the editor must return to Idle with the
    // project untouched. Rows with an empty message do not compare a text.
    editor.Label6_Click(second);
    if (!message.isEmpty())
        QCOMPARE(m_prompts.shown().last().text, message);
    QCOMPARE(m_pd->array_RgbOnIndex[8], 2);
    QCOMPARE(editor.replaceState(), PaletteEditor::ReplaceState::Idle);
    QCOMPARE(m_pd->ProjectModified, 0);
}

void tst_LedPalette::closeBoxEndsAReplacement()
{
    PaletteEditor editor(*m_pd);
    m_prompts.queueColour(0x010203);
    m_prompts.queueAnswer(MsgAnswer::Yes);
    m_prompts.queueAnswer(MsgAnswer::Ok);
    editor.Frame3_Click(11);
    editor.Command2_Click();
    editor.Label6_Click(1);
    // Closing with only the first number chosen drops the unfinished replacement, yet still writes
    // the colour confirmed earlier for index 11.
    editor.Schliessen_Click();
    QCOMPARE(editor.replaceState(), PaletteEditor::ReplaceState::Idle);
    QCOMPARE(m_pd->array_RgbPalette[11], 0x010203);
}

// Runs the tests under QCoreApplication, without a GUI. The moc include that follows is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_LedPalette)
#include "tst_ledpalette.moc"
