// Output markers: the marking dialog's palettes and hand-over, and the
// shared marker fields with their presses, the Ctrl copy and "Info alle".

#include "core/projectdata.h"
#include "core/ui/markerfield.h"
#include "core/ui/windowcommands.h"
#include "outputs/markingpalette.h"
#include "outputs/ui/markierung.h"
#include "support/scriptedprompts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace qov;
using namespace qov::outputs;
using qov::outputs::ui::Markierung;
using qov::ui::MarkerField;
using qov::ui::MarkerRows;

namespace {

// A row of the page as the tables see it.
struct StoredMarker {
    // Colour and tag start as the neutral marker of both palettes. A row still holding "-"
    // therefore reads as not written, unless a test chooses the neutral entry.
    Colour colour = SystemColourWindowBackground;
    QString tag = QStringLiteral("-");
};

}  // namespace

// Two groups of tests share this fixture. The first builds a Markierung dialog directly and reads
// its result from the Marking fields of m_d. The second drives MarkerRows, whose hooks record into
// the members below, while answerDialogWith puts a self-answering dialog in place of a user. Those
// tests register the answer first, then call makeRows, then press.
class TestMarkierung : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void palette_data();
    void palette();
    void opensTheFrameOfItsMode_data();
    void opensTheFrameOfItsMode();
    void freeTextStartsFromAFreeTextMarker_data();
    void freeTextStartsFromAFreeTextMarker();
    void clickChoosesAndCloses_data();
    void clickChoosesAndCloses();
    void typingAloneChoosesNothing();
    void everyCancelSetsMinusOne_data();
    void everyCancelSetsMinusOne();

    void markerPress_data();
    void markerPress();
    void rightButtonOnlyHints();
    void ctrlOnFirstRowCopies();
    void markAll_data();
    void markAll();

private:
    // Registers "Markierung" so that it answers with the palette entry
    // index (or cancels for -1), as a click in the real dialog does.
    void answerDialogWith(int index, const QString &freeText = QString());
    // Empties m_stored to count neutral rows and returns rows whose hooks write to this object.
    // The mode is the palette the rows ask for, 1 for switched and 2 for dimmed outputs.
    MarkerRows makeRows(int count, bool copyFirstRow, std::int16_t mode);

    // Carries the marking mode, colour and tag between rows and dialog. Dialogs and rows work on
    // this object by reference, so it must outlive them.
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    // What the store hook last wrote, by row index. makeRows sets its size, so the hook must not
    // be given a row beyond that count.
    QList<StoredMarker> m_stored;
    // Row numbers in the order in which the first hook reported them.
    QList<int> m_selected;
    // How often the clear hook ran: once for a copy or a completed "Info alle", not at all for a
    // cancelled one.
    int m_cleared = 0;
    // Openings of the registered window. It tells a press that opened the dialog from one that
    // copied or only gave a hint.
    int m_dialogs = 0;
    // Parent of the marker fields and owner of the dialogs opened by a press. Deleting it deletes
    // the fields too.
    std::unique_ptr<QWidget> m_page;
};

void TestMarkierung::init()
{
    m_prompts.reset();  // the old service uninstalls itself first
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_d = std::make_unique<ProjectData>();
    m_stored.clear();
    m_selected.clear();
    m_cleared = 0;
    m_dialogs = 0;
    m_page = std::make_unique<QWidget>();
}

void TestMarkierung::cleanup()
{
    // The registered function captures this test object and uses m_d. It is taken out after each
    // test so that no later test gets an earlier answer.
    qov::ui::clearRegisteredWindows();
    m_page.reset();
}

void TestMarkierung::answerDialogWith(int index, const QString &freeText)
{
    // index is captured by value because the function runs only when a row is pressed, long after
    // answerDialogWith has returned.
    qov::ui::registerWindow(QStringLiteral("Markierung"), [this, index, freeText](QWidget *owner) {
        ++m_dialogs;
        Markierung dialog(*m_d, owner);
        if (!freeText.isNull()) {
            auto *edit = dialog.findChild<QLineEdit *>(m_d->MarkingMode == 2 ? QStringLiteral("Text2")
                                                                             : QStringLiteral("Text1"));
            edit->setText(freeText);
        }
        // A negative index presses the cancel button, which sets MarkingMode to -1. Any other
        // index goes straight to choose(), so the dialog needs neither to be shown nor to run an
        // event loop.
        if (index < 0)
            dialog.findChild<QPushButton *>(QStringLiteral("Command6"))->click();
        else
            dialog.choose(index);
    });
}

MarkerRows TestMarkierung::makeRows(int count, bool copyFirstRow, std::int16_t mode)
{
    m_stored = QList<StoredMarker>(count);
    // The hooks capture only this, not a local of makeRows, so they stay valid in the object
    // returned by value.
    MarkerRows rows(*m_d, mode, copyFirstRow,
                    MarkerRows::Hooks{[this](int row) { m_selected << row; }, [this] { ++m_cleared; },
                                      [this](int row, Colour colour, const QString &tag) {
                                          m_stored[row] = {colour, tag};
                                      }});
    QList<MarkerField *> fields;
    for (int i = 0; i < count; ++i) {
        // The page owns the field; rows and the list hold plain pointers. The fields live until
        // cleanup resets m_page, which is after the test's own MarkerRows is gone.
        auto *field = new MarkerField(m_page.get());
        fields << field;
    }
    rows.setFields(fields);
    return rows;
}

void TestMarkierung::palette_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("colour");
    // Neutral is the system window colour, not a fixed RGB value, and its stored text is "-", the
    // same in both modes.
    QTest::newRow("neutral") << 1 << 0 << "Neutral" << "-" << int(SystemColourWindowBackground);
    QTest::newRow("Steckdose") << 1 << 2 << "Steckdose" << "Steckdose" << rgbColour(0, 255, 0);
    QTest::newRow("motor") << 1 << 3 << "Motor, Markise, Rolladen" << "Motor, Markise, Rolladen"
                           << rgbColour(128, 255, 255);
    QTest::newRow("heating") << 1 << 4 << "Heizung, Ventilantrieb" << "Heizung, Ventilantrieb"
                             << rgbColour(255, 192, 128);
    QTest::newRow("logic: label and text apart") << 1 << 5 << "Logik, Funktion, Virtuell"
                                                 << "Logik, Funktion, Virtuellkontakt" << rgbColour(255, 192, 255);
    QTest::newRow("fault") << 1 << 6 << "Pendenz, Fehler" << "Pendenz, Fehler" << rgbColour(255, 128, 128);
    QTest::newRow("dimmed neutral") << 2 << 0 << "Neutral" << "-" << int(SystemColourWindowBackground);
    // Label and stored text are separate here as well: the blanks round the slash are for display
    // only. Saved markers hold the short form.
    QTest::newRow("An / Ab") << 2 << 1 << "An / Ab" << "An/Ab" << rgbColour(255, 255, 0);
    QTest::newRow("1-10 V") << 2 << 5 << "1-10 V" << "1-10V" << rgbColour(255, 255, 0);
    QTest::newRow("DMX") << 2 << 7 << "DMX" << "DMX" << rgbColour(255, 255, 0);
    QTest::newRow("dimmed fault") << 2 << 8 << "Pendenz, Fehler" << "Pendenz, Fehler" << rgbColour(255, 128, 128);
}

void TestMarkierung::palette()
{
    QFETCH(int, mode);
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(QString, stored);
    QFETCH(int, colour);
    const QList<MarkingChoice> choices = markingPalette(mode);
    // The free-text entry is the last one, so its index is 9 in mode 2 and 7 in mode 1. Other
    // tests use those numbers, as in Frame15_9 and Frame12_7.
    QCOMPARE(choices.size(), mode == 2 ? 10 : 8);
    QVERIFY(choices.last().freeText);
    QCOMPARE(choices[index].label, label);
    QCOMPARE(choices[index].stored, stored);
    QCOMPARE(choices[index].colour, Colour(colour));

    // The dialog shows the label beside the field.
    m_d->MarkingMode = std::int16_t(mode);
    Markierung dialog(*m_d);
    // The label names end in the palette index, with the stem Label3 for mode 1 and Label5 for
    // mode 2.
    const QString name = (mode == 2 ? QStringLiteral("Label5_%1") : QStringLiteral("Label3_%1")).arg(index);
    QCOMPARE(dialog.findChild<QLabel *>(name)->text(), label);
}

void TestMarkierung::opensTheFrameOfItsMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("switched") << 1 << "Frame11" << "Frame14";
    QTest::newRow("dimmed") << 2 << "Frame14" << "Frame11";
}

void TestMarkierung::opensTheFrameOfItsMode()
{
    QFETCH(int, mode);
    QFETCH(QString, shown);
    QFETCH(QString, hidden);
    m_d->MarkingMode = std::int16_t(mode);
    Markierung dialog(*m_d);
    // A child widget is visible only once its window is shown. Without this call the check for the
    // shown frame would fail and the one for the hidden frame would prove nothing.
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Markieren der Ausgänge mit Infos"));
    QCOMPARE(dialog.size(), QSize(218, 441));
    QVERIFY(dialog.findChild<QFrame *>(shown)->isVisible());
    QVERIFY(!dialog.findChild<QFrame *>(hidden)->isVisible());
    // Both frames are expected at the same place, so the wrong one left visible would lie over the
    // right one.
    QCOMPARE(dialog.findChild<QFrame *>(shown)->pos(), QPoint(8, 8));
    QCOMPARE(dialog.findChild<QFrame *>(shown)->accessibleName(),
             mode == 2 ? QStringLiteral("Gedimmte Ausgänge") : QStringLiteral("Geschaltete Ausgänge"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("Command6"))->text(), QStringLiteral("&Abbrechen"));
}

void TestMarkierung::freeTextStartsFromAFreeTextMarker_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("shown");
    // The colour decides whether the old tag is taken up: 128,255,128 marks free text in mode 1,
    // and 255,255,128 does in mode 2.
    QTest::newRow("switched free text") << 1 << rgbColour(128, 255, 128) << "Küche Decke" << "Küche Decke";
    QTest::newRow("dimmed free text") << 2 << rgbColour(255, 255, 128) << "Küche Decke" << "Küche Decke";
    // 255,255,0 belongs to a fixed entry of the dimmed palette, so the tag DALI is not copied into
    // the box, which starts with its standard text.
    QTest::newRow("dimmed DALI") << 2 << rgbColour(255, 255, 0) << "DALI" << "Freier Text";
    // Each mode knows only its own free-text colour.
    QTest::newRow("switched with the dimmed colour") << 1 << rgbColour(255, 255, 128) << "x" << "Freier Text";
    QTest::newRow("dimmed with the switched colour") << 2 << rgbColour(128, 255, 128) << "x" << "Freier Text";
}

void TestMarkierung::freeTextStartsFromAFreeTextMarker()
{
    QFETCH(int, mode);
    QFETCH(int, colour);
    QFETCH(QString, tag);
    QFETCH(QString, shown);
    // Mode, colour and tag are set before the dialog is built, and the box is read without showing
    // it. The starting text must thus be there after construction.
    m_d->MarkingMode = std::int16_t(mode);
    m_d->MarkingColour = colour;
    m_d->MarkingTag = tag;
    Markierung dialog(*m_d);
    const QString box = mode == 2 ? QStringLiteral("Text2") : QStringLiteral("Text1");
    QCOMPARE(dialog.findChild<QLineEdit *>(box)->text(), shown);
}

void TestMarkierung::clickChoosesAndCloses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("tag");
    // Frame12 and Label3 belong to mode 1, Frame15 and Label5 to mode 2, and the suffix is the
    // palette index. A click on the field or on its label must have the same effect.
    QTest::newRow("field Steckdose") << 1 << "Frame12_2" << rgbColour(0, 255, 0) << "Steckdose";
    QTest::newRow("label Logik") << 1 << "Label3_5" << rgbColour(255, 192, 255) << "Logik, Funktion, Virtuellkontakt";
    QTest::newRow("neutral") << 1 << "Frame12_0" << int(SystemColourWindowBackground) << "-";
    // The box is left untouched, so the stored tag is its standard text. The old tag "old" did not
    // get into it because its colour is not the free-text colour.
    QTest::newRow("switched free text") << 1 << "Frame12_7" << rgbColour(128, 255, 128) << "Freier Text";
    QTest::newRow("dimmed label 1-10 V") << 2 << "Label5_5" << rgbColour(255, 255, 0) << "1-10V";
    QTest::newRow("dimmed free text") << 2 << "Frame15_9" << rgbColour(255, 255, 128) << "Freier Text";
}

void TestMarkierung::clickChoosesAndCloses()
{
    QFETCH(int, mode);
    QFETCH(QString, control);
    QFETCH(int, colour);
    QFETCH(QString, tag);
    m_d->MarkingMode = std::int16_t(mode);
    // Neither this colour nor the tag below is in a palette, so a click that stored nothing would
    // show up in the comparisons.
    m_d->MarkingColour = rgbColour(1, 2, 3);
    m_d->MarkingTag = QStringLiteral("old");
    Markierung dialog(*m_d);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget *target = dialog.findChild<QWidget *>(control);
    // Ends the test if a control name is wrong; mouseClick needs a real widget.
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_d->MarkingColour, Colour(colour));
    QCOMPARE(m_d->MarkingTag, tag);
    // A choice leaves the mode as it was. Only a cancel changes it, to -1, and that is how the
    // caller tells the two apart.
    QCOMPARE(m_d->MarkingMode, std::int16_t(mode));
}

void TestMarkierung::typingAloneChoosesNothing()
{
    m_d->MarkingMode = 2;
    // This is the DALI colour, not the free-text one, so Text2 starts as "Freier Text". The keys
    // below are added at its end and give "Freier Text Decke".
    m_d->MarkingColour = rgbColour(255, 255, 0);
    m_d->MarkingTag = QStringLiteral("DALI");
    Markierung dialog(*m_d);
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Text2"));
    QTest::keyClicks(edit, QStringLiteral(" Decke"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(m_d->MarkingTag, QStringLiteral("DALI"));
    // Entry 9 is the free-text entry of mode 2. Only this choice carries the text of the box,
    // together with the free-text colour, into the project data.
    dialog.choose(9);
    QCOMPARE(m_d->MarkingTag, QStringLiteral("Freier Text Decke"));
    QCOMPARE(m_d->MarkingColour, rgbColour(255, 255, 128));
}

void TestMarkierung::everyCancelSetsMinusOne_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Abbrechen") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

void TestMarkierung::everyCancelSetsMinusOne()
{
    QFETCH(int, how);
    m_d->MarkingMode = 1;
    m_d->MarkingColour = rgbColour(0, 255, 0);
    m_d->MarkingTag = QStringLiteral("Licht");
    Markierung dialog(*m_d);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Typed text must be lost on a cancel, so something is entered before each of the three ways
    // out.
    QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("abc"));
    if (how == 0)
        dialog.findChild<QPushButton *>(QStringLiteral("Command6"))->click();
    else if (how == 1)
        dialog.close();
    else
        QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    // All three ways must give -1. A close box that left the mode at 1 would look like a choice to
    // the caller.
    QCOMPARE(m_d->MarkingMode, std::int16_t(-1));
    // Colour and tag keep the values from before the dialog, so a cancel cannot alter the marker
    // handed in.
    QCOMPARE(m_d->MarkingColour, rgbColour(0, 255, 0));
    QCOMPARE(m_d->MarkingTag, QStringLiteral("Licht"));
}

void TestMarkierung::markerPress_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("copyFirstRow");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("marked");
    QTest::newRow("left on row 3") << 3 << int(Qt::NoModifier) << true << 2 << true;
    QTest::newRow("Ctrl on row 2 opens the dialog") << 2 << int(Qt::ControlModifier) << true << 2 << true;
    // The copy wants Ctrl alone. With Shift added, row 0 behaves like any other press and opens
    // the dialog.
    QTest::newRow("Ctrl+Shift on row 0 opens the dialog")
        << 0 << int(Qt::ControlModifier | Qt::ShiftModifier) << true << 2 << true;
    // With copyFirstRow off, Ctrl has no special meaning even on row 0.
    QTest::newRow("Ctrl on row 0 without the copy") << 0 << int(Qt::ControlModifier) << false << 2 << true;
    QTest::newRow("cancelled") << 1 << int(Qt::NoModifier) << true << -1 << false;
}

void TestMarkierung::markerPress()
{
    QFETCH(int, row);
    QFETCH(int, modifiers);
    QFETCH(bool, copyFirstRow);
    QFETCH(int, answer);
    QFETCH(bool, marked);
    answerDialogWith(answer);
    MarkerRows rows = makeRows(4, copyFirstRow, 1);
    // Puts a marker on the field without going through the store hook, so m_stored still holds
    // "-". After a cancel the field must show this marker again and the store must remain
    // untouched.
    rows.fields()[row]->showMarker(rgbColour(255, 128, 128), QStringLiteral("Pendenz, Fehler"));

    rows.press(m_page.get(), row, Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_dialogs, 1);
    // The row is selected even when the dialog is cancelled afterwards.
    QCOMPARE(m_selected, QList<int>{row});
    // Answer 2 is entry 2 of the switched palette, "Steckdose" in 0,255,0, as the rows were made
    // with mode 1.
    const Colour colour = marked ? rgbColour(0, 255, 0) : rgbColour(255, 128, 128);
    const QString tag = marked ? QStringLiteral("Steckdose") : QStringLiteral("Pendenz, Fehler");
    QCOMPARE(rows.fields()[row]->markerColour(), colour);
    QCOMPARE(rows.fields()[row]->text(), tag);
    QCOMPARE(rows.fields()[row]->toolTip(), tag);
    QCOMPARE(m_stored[row].tag, marked ? tag : QStringLiteral("-"));
    // The other rows are untouched.
    for (int k = 0; k < 4; ++k) {
        if (k != row)
            QCOMPARE(m_stored[k].tag, QStringLiteral("-"));
    }
}

void TestMarkierung::rightButtonOnlyHints()
{
    // The answer is registered although no dialog is expected, so that a wrong opening would be
    // counted in m_dialogs.
    answerDialogWith(2);
    MarkerRows rows = makeRows(2, true, 1);
    m_prompts->queueAnswer(platform::MsgAnswer::Ok);
    // Row 0 with Ctrl and the copy switched on would copy for the left button. The right button
    // has to be turned away before that is looked at.
    rows.press(m_page.get(), 0, Qt::RightButton, Qt::ControlModifier);
    QCOMPARE(m_dialogs, 0);
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Information"));
    QCOMPARE(m_prompts->shown().first().icon, platform::MsgIcon::Information);
    QCOMPARE(m_stored[0].tag, QStringLiteral("-"));
}

void TestMarkierung::ctrlOnFirstRowCopies()
{
    answerDialogWith(2);
    MarkerRows rows = makeRows(4, true, 2);
    // Only the field gets this marker; m_stored[0] stays "-". Since "DALI" arrives in the other
    // rows, the copy takes its source from the field.
    rows.fields()[0]->showMarker(rgbColour(255, 255, 0), QStringLiteral("DALI"));
    rows.press(m_page.get(), 0, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(m_dialogs, 0);
    QCOMPARE(m_cleared, 1);
    // The copy clears the selection and selects no row, unlike a press that opens the dialog.
    QVERIFY(m_selected.isEmpty());
    QCOMPARE(m_stored[0].tag, QStringLiteral("-"));  // row 0 itself is not written
    for (int k = 1; k < 4; ++k) {
        QCOMPARE(m_stored[k].colour, rgbColour(255, 255, 0));
        QCOMPARE(m_stored[k].tag, QStringLiteral("DALI"));
        QCOMPARE(rows.fields()[k]->toolTip(), QStringLiteral("DALI"));
    }
}

void TestMarkierung::markAll_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("chosen") << 4;
    QTest::newRow("cancelled") << -1;
}

void TestMarkierung::markAll()
{
    QFETCH(int, answer);
    answerDialogWith(answer);
    // "Info alle" hands in what the last use left.
    m_d->MarkingColour = rgbColour(128, 255, 128);
    m_d->MarkingTag = QStringLiteral("vorher");
    // The project data still says mode 2, but the rows are made with mode 1. Entry 4 must come out
    // as "Heizung, Ventilantrieb" of the switched palette, so the rows have to set their own mode
    // before opening the dialog.
    m_d->MarkingMode = 2;
    MarkerRows rows = makeRows(3, true, 1);
    rows.markAll(m_page.get());
    // One dialog serves all rows; it is not opened once per row.
    QCOMPARE(m_dialogs, 1);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(m_stored[k].tag, answer < 0 ? QStringLiteral("-") : QStringLiteral("Heizung, Ventilantrieb"));
    QCOMPARE(m_cleared, answer < 0 ? 0 : 1);
}

// Widgets need a full QApplication, which this main provides.
QTEST_MAIN(TestMarkierung)
#include "tst_markierung.moc"
