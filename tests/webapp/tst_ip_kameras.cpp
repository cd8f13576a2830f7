// The window "IP-Kameras" of the older app, driven headless with scripted
// answers and a name resolver that never reaches a network.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowhelpers.h"
#include "support/controls.h"
#include "support/nametable.h"
#include "support/scriptedprompts.h"
#include "webapp/ui/ip_kameras.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace qov;
using qov::test::child;
using qov::webapp::TestState;
using qov::webapp::ui::IP_Kameras;
using platform::MsgAnswer;
using platform::MsgButtons;

namespace {

// Yellow has two meanings in these tests: the mark of the highlighted row and the colour of an
// address or port not tested yet. Light red and light green stand for a refused and an accepted
// value.
const QColor kYellow(255, 255, 0);
const QColor kLightRed(255, 192, 192);
const QColor kLightGreen(192, 255, 192);

const QString kPortMessage = QStringLiteral("Port: Der Wert muss 80 oder 1024...65535 sein");
const QString kResolving = QStringLiteral("IP Adresse enthält Buchstaben - es wird versucht die Adresse über das "
                                          "Internet aufzulösen. Dies kann einige Sekunden dauern.");

// Control names combine a control number and a camera row, so text 3 in row 2 is looked up as
// "Text3_2". Rows run from 0 to 3; the two look-ups below follow the same pattern.
QLineEdit *field(const QWidget &w, int text, int row)
{
    return child<QLineEdit>(w, QStringLiteral("Text%1_%2").arg(text).arg(row));
}
QCheckBox *box(const QWidget &w, int check, int row)
{
    return child<QCheckBox>(w, QStringLiteral("Check%1_%2").arg(check).arg(row));
}
QComboBox *chooser(const QWidget &w, int combo, int row)
{
    return child<QComboBox>(w, QStringLiteral("Combo%1_%2").arg(combo).arg(row));
}
QPushButton *button(const QWidget &w, const QString &name) { return child<QPushButton>(w, name); }

QColor fieldColour(const QWidget &w, int text, int row) { return field(w, text, row)->palette().color(QPalette::Base); }
// QApplication::palette() gives the default for the widget's class and ignores a palette set on
// the widget itself. A test can therefore ask for "not coloured" without naming a colour that
// depends on the style.
QColor normalFieldColour(const QWidget &w, int text, int row)
{
    return QApplication::palette(field(w, text, row)).color(QPalette::Base);
}

// Replaces the text through key events, so the window sees typing and not a setText() call. An
// empty text sends no keys and would leave the old content selected but in place.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Delivers the event directly and at once, so the handler runs even where the headless window does
// not become active. The real focus widget does not change; the reason given is the Tab key, not
// the mouse.
void focusIn(QWidget *control)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(control, &event);
}

// Pictures go to the folder named by QOV_SHOTS_DIR, or to a fixed folder below the temp directory
// when the variable is empty or unset. The result of mkpath() is not checked here, so a failure
// shows up only when a picture is saved.
QString shotsFolder()
{
    QString folder = qEnvironmentVariable("QOV_SHOTS_DIR");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("qovnet-webapp"));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace

// Qt Test runs the private slots as test functions and takes the rows of a test from the slot of
// the same name with "_data" at its end. The helper above the slots section is private and no
// slot, so it is not run as a test.
class TstIpKameras : public QObject {
    Q_OBJECT

private:
    // A window keeps working on this record after its construction, so each test builds its
    // windows as locals that are gone before cleanup() releases the record.
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<test::NameTable> m_names;

    // A camera-page key device with two labelled keys in combination 2.
    void placeKeyDevice()
    {
        // The labels land at 2 * 128 + 1 = 257 and 2 * 128 + 6 = 262. The tests expect these two
        // keys as chooser entries 1 and 2, with the addresses "41" and "46"; changing an offset or
        // the device address means changing those expectations too.
        m_pd->array_EGOGText[2] = QStringLiteral("EG");
        m_pd->array_TasterTyp[32] = webapp::kCameraKeyDeviceType;
        m_pd->array_TasterAdresse[32] = QStringLiteral("10");
        m_pd->array_TasterText[2 * 128 + 1] = QStringLiteral("Kamera auf");
        m_pd->array_TasterText[2 * 128 + 6] = QStringLiteral("Zoom");
    }

private slots:
    // Runs before each test function and again before each data row, so no row sees the record or
    // the prompts of another.
    void init()
    {
        m_pd = std::make_unique<ProjectData>();
        ResetProjectData(*m_pd);
        // Many tests compare this flag with 0 to prove that nothing was stored, so it has to start
        // from a known value whatever the reset leaves in it.
        m_pd->ProjectModified = 0;
        m_prompts = std::make_unique<test::ScriptedPrompts>();
        m_names = std::make_unique<test::NameTable>();
        // The one name entered here serves the row "host name". The row "unknown host" relies on
        // its own name not being in the table.
        m_names->names.insert(QStringLiteral("kamera.local"), 0xC0A8000Au);
    }
    void cleanup()
    {
        // An answer still queued means that a question the test expected was not asked. The check
        // here covers all tests, so they need not repeat it.
        QCOMPARE(m_prompts->pendingAnswers(), 0);
        m_names.reset();
        m_prompts.reset();
        m_pd.reset();
    }

    // The record is filled before the window is built, because the constructor reads it into the
    // controls. The row is given a model, an active mark, abilities and a second key, but no first
    // key.
    void opensLowWithTheStoredRows()
    {
        placeKeyDevice();
        m_pd->array_OldCamTitle[1] = QStringLiteral("Eingang");
        m_pd->array_OldCamDeviceModel[1] = QStringLiteral("axis.m1054.w");
        m_pd->array_OldCamActive[1] = QStringLiteral("1");
        // 24832 is 256 + 8192 + 16384: three ability bits, which have to come out as the three
        // ticked boxes in the list below.
        m_pd->array_OldCamUseCase[1] = QStringLiteral("24832");
        m_pd->array_OldCamButton2Address[1] = QStringLiteral("46");
        m_pd->array_OldCamButton2Title[1] = QStringLiteral("Zoom");
        IP_Kameras w(*m_pd);
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("IP-Kameras"));
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(ui::designSize(&w), QSize(945, 306));
        // The network frame starts folded. The low height of 306 belongs to this state, the height
        // of 583 to the open frame.
        QVERIFY(!child<QGroupBox>(w, QStringLiteral("Frame2"))->isVisible());
        QVERIFY(!field(w, 8, 1)->isVisible());

        QCOMPARE(field(w, 1, 1)->text(), QStringLiteral("Eingang"));
        QCOMPARE(field(w, 7, 1)->text(), QStringLiteral("axis.m1054.w"));
        // The model chooser is a tool for filling in the row and does not reflect the stored
        // model. It opens at "-" while the model key stands in Text7.
        QCOMPARE(chooser(w, 1, 1)->currentText(), QStringLiteral("-"));
        QCOMPARE(chooser(w, 1, 1)->count(), 4);
        QVERIFY(box(w, 1, 1)->isChecked());
        const bool expectedBoxes[] = {true, false, false, false, true, true};  // Check2..Check7
        for (int k = 0; k < 6; ++k)
            QCOMPARE(box(w, k + 2, 1)->isChecked(), expectedBoxes[k]);
        // No address is stored for the first key, so its chooser rests on "-". The second one
        // finds "Zoom" through the stored address 46.
        QCOMPARE(chooser(w, 2, 1)->currentText(), QStringLiteral("-"));
        QCOMPARE(chooser(w, 3, 1)->currentText(), QStringLiteral("Zoom"));
        // Two labelled keys and the entry "-" make three; keys without a label get no entry.
        QCOMPARE(chooser(w, 2, 0)->count(), 3);
        QCOMPARE(field(w, 9, 0)->text(), QStringLiteral("0"));

        // Filling the controls from the record must not count as an edit, or "Abbrechen" would ask
        // about a window nobody touched.
        QVERIFY(!w.changedFlag());
        QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
        // Row 0 is highlighted from the start, across its title and its address field, while row 1
        // keeps the normal colour.
        QCOMPARE(fieldColour(w, 1, 0), kYellow);
        QCOMPARE(fieldColour(w, 3, 0), kYellow);
        QCOMPARE(fieldColour(w, 1, 1), normalFieldColour(w, 1, 1));
    }

    // Folding changes the view and not the data: both directions resize the window, and the
    // changed flag must stay off through both.
    void networkFrameUnfoldsAndFolds()
    {
        IP_Kameras w(*m_pd);
        w.show();
        button(w, QStringLiteral("Netzwerk"))->click();
        QCOMPARE(ui::designSize(&w), QSize(945, 583));
        QVERIFY(child<QGroupBox>(w, QStringLiteral("Frame2"))->isVisible());
        QVERIFY(field(w, 3, 3)->isVisible());
        button(w, QStringLiteral("Verbergen"))->click();
        QCOMPARE(ui::designSize(&w), QSize(945, 306));
        QVERIFY(!w.changedFlag());
    }

    // Choosing a model writes three fields of the same row: the model key and two ports. Entry 0
    // empties all three again, so ports typed by hand are lost with it.
    void modelChooserFillsTheRowsPorts()
    {
        IP_Kameras w(*m_pd);
        w.show();
        test::chooseEntry(chooser(w, 1, 2), 2);
        QCOMPARE(field(w, 7, 2)->text(), QStringLiteral("mobotix.t24"));
        QCOMPARE(field(w, 5, 2)->text(), QStringLiteral("60016"));
        QCOMPARE(field(w, 6, 2)->text(), QStringLiteral("60018"));
        QVERIFY(w.changedFlag());
        test::chooseEntry(chooser(w, 1, 2), 0);
        QVERIFY(field(w, 7, 2)->text().isEmpty());
        QVERIFY(field(w, 5, 2)->text().isEmpty());
        QVERIFY(field(w, 6, 2)->text().isEmpty());
        // Stored only by OK, and shown again as "-" with the key in its field.
        test::chooseEntry(chooser(w, 1, 2), 2);
        button(w, QStringLiteral("OK"))->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(m_pd->array_OldCamDeviceModel[2], QStringLiteral("mobotix.t24"));
        QCOMPARE(m_pd->array_OldCamStreamPool[2], QStringLiteral("60018"));
        // This window is not shown: the constructor alone fills the controls, which is enough to
        // check what a second opening would present.
        IP_Kameras again(*m_pd);
        QCOMPARE(chooser(again, 1, 2)->currentIndex(), 0);
        QCOMPARE(field(again, 7, 2)->text(), QStringLiteral("mobotix.t24"));
    }

    // The abilities are kept as one number with a bit for each box. The test covers both
    // directions: ticks to number on OK, and number to ticks in a second window.
    void abilitiesStoredAndTickedAgain()
    {
        // The bit 2048 belongs to no box. Ticking Check4 adds 1024, and the stored result must be
        // 2048 + 1024 = 3072: bits the window cannot show survive an edit.
        m_pd->array_OldCamUseCase[3] = QStringLiteral("2048");  // no box shows it
        {
            IP_Kameras w(*m_pd);
            w.show();
            for (const int check : {2, 6, 7})  // Video In, Zoom, Presets
                box(w, check, 2)->click();
            box(w, 4, 3)->click();  // Audio Out beside the unused bit
            button(w, QStringLiteral("OK"))->click();
        }
        // Ticks on boxes 2, 6 and 7 add up to 256 + 8192 + 16384 = 24832.
        QCOMPARE(m_pd->array_OldCamUseCase[2], QStringLiteral("24832"));
        QCOMPARE(m_pd->array_OldCamUseCase[3], QStringLiteral("3072"));
        QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
        IP_Kameras w(*m_pd);
        for (int check = 2; check <= 7; ++check)
            QCOMPARE(box(w, check, 2)->isChecked(), check == 2 || check == 6 || check == 7);
        // Only Check4 is ticked for 3072; the 2048 in it must not tick a neighbouring box.
        for (int check = 2; check <= 7; ++check)
            QCOMPARE(box(w, check, 3)->isChecked(), check == 4);
    }

    // The two state columns hold 0 for untested, 1 for refused and 2 for accepted. The messages
    // are listed in the order in which they appear.
    void addressTestColoursTheRow_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("addressState");
        QTest::addColumn<int>("portState");
        QTest::newRow("valid") << "192.168.0.10" << "80" << QStringList() << 2 << 2;
        // The port is judged first. When it is refused the address is not looked at and stays at
        // 0, and no second message comes.
        QTest::newRow("port 81") << "192.168.0.10" << "81" << QStringList{kPortMessage} << 0 << 1;
        QTest::newRow("port 1023") << "192.168.0.10" << "1023" << QStringList{kPortMessage} << 0 << 1;
        QTest::newRow("port 8o") << "192.168.0.10" << "8o" << QStringList{kPortMessage} << 0 << 1;
        // Both fields are empty here, yet only the port message appears, which pins down the order
        // of the two checks.
        QTest::newRow("port empty") << "" << "" << QStringList{kPortMessage} << 0 << 1;
        QTest::newRow("port 65535") << "192.168.0.10" << "65535" << QStringList() << 2 << 2;
        // The port 1024 is allowed, so the check reaches the address. A refused address leaves the
        // port at 0 although its value would pass.
        QTest::newRow("address empty") << "" << "1024" << QStringList{"Eingabefeld ist leer"} << 1 << 0;
        QTest::newRow("part too large") << "192.168.0.256" << "80" << QStringList{"Zahl zu gross"} << 1 << 0;
        QTest::newRow("too few dots") << "192.168.0" << "80" << QStringList{"Zuwenig Punkte"} << 1 << 0;
        // An address that fails in this way marks both fields as refused, unlike the other address
        // errors.
        QTest::newRow("empty part") << "192..0.1" << "80" << QStringList{"Undefinierbarer Fehler"} << 1 << 1;
        QTest::newRow("host name") << "kamera.local" << "1024" << QStringList{kResolving} << 2 << 2;
        // Two messages in a row: the notice that the name is being resolved, then the failure. The
        // test therefore queues two answers.
        QTest::newRow("unknown host") << "nirgends.local" << "1024"
                                      << QStringList{kResolving, "Hostname kann nicht aufgelöst werden"} << 1 << 0;
    }
    void addressTestColoursTheRow()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QStringList, messages);
        QFETCH(int, addressState);
        QFETCH(int, portState);
        IP_Kameras w(*m_pd);
        w.show();
        button(w, QStringLiteral("Netzwerk"))->click();
        field(w, 3, 2)->setText(address);
        field(w, 4, 2)->setText(port);
        // One OK is queued for each expected message. If fewer appear, the rest stays in the queue
        // and cleanup() reports it.
        for (int i = 0; i < messages.size(); ++i)
            m_prompts->queueAnswer(MsgAnswer::Ok);
        button(w, QStringLiteral("Command5_2"))->click();

        QStringList shown;
        for (const auto &request : m_prompts->shown())
            shown << request.text;
        QCOMPARE(shown, messages);
        QCOMPARE(int(w.testStates(2).address), addressState);
        QCOMPARE(int(w.testStates(2).port), portState);
        // Indexed by the state number, so the order has to be untested, refused, accepted.
        const QColor byState[] = {kYellow, kLightRed, kLightGreen};
        QCOMPARE(fieldColour(w, 3, 2), byState[addressState]);
        QCOMPARE(fieldColour(w, 4, 2), byState[portState]);
        // The test button also moves the highlight: row 2 turns yellow in its title, and row 0,
        // which was highlighted at opening, goes back to normal.
        QCOMPARE(fieldColour(w, 1, 2), kYellow);
        QCOMPARE(fieldColour(w, 3, 0), normalFieldColour(w, 3, 0));
        // The texts stay as typed, a host name too; nothing is stored.
        QCOMPARE(field(w, 3, 2)->text(), address);
        // The flag comes from setting the two texts. The record still holds an empty address, as
        // testing is separate from storing.
        QVERIFY(w.changedFlag());
        QCOMPARE(m_pd->array_OldCamIpAddress[2], QString());

        // Typing returns a field to untested; the next highlight paints it yellow.
        type(field(w, 4, 2), QStringLiteral("5"));
        // Both fields have to be typed into, because each one drops its own state.
        type(field(w, 3, 2), QStringLiteral("1"));
        QCOMPARE(int(w.testStates(2).port), 0);
        QCOMPARE(int(w.testStates(2).address), 0);
        w.HighlightLegacyCamera(2);
        QCOMPARE(fieldColour(w, 3, 2), kYellow);
        QCOMPARE(fieldColour(w, 4, 2), kYellow);
    }

    // Each colour is compared with yellow and the outcome with "is this row 3", so the loops prove
    // both that the whole row is painted and that no other row is.
    void highlightPaintsOneRow()
    {
        IP_Kameras w(*m_pd);
        w.show();
        w.HighlightLegacyCamera(3);
        for (int row = 0; row < 4; ++row) {
            const bool marked = row == 3;
            for (int text = 1; text <= 12; ++text)
                QCOMPARE(fieldColour(w, text, row) == kYellow, marked);
            for (int check = 1; check <= 7; ++check) {
                QCheckBox *b = box(w, check, row);
                // A check box paints its Window colour only with autoFillBackground switched on,
                // so the palette alone would not prove that yellow is visible.
                QCOMPARE(b->autoFillBackground() && b->palette().color(QPalette::Window) == kYellow, marked);
            }
            // The choosers carry the mark in the palette's Button role, not in Base as the line
            // edits do.
            for (int combo = 1; combo <= 3; ++combo)
                QCOMPARE(chooser(w, combo, row)->palette().color(QPalette::Button) == kYellow, marked);
        }
    }

    // Combo2 writes the key's address to Text9 and its label to Text11; Combo3 does the same for
    // Text10 and Text12. OK stores those fields, so they must follow every choice.
    void programKeysWriteTheHiddenFields()
    {
        placeKeyDevice();
        {
            IP_Kameras w(*m_pd);
            w.show();
            QCOMPARE(chooser(w, 2, 0)->itemText(1), QStringLiteral("Kamera auf"));
            test::chooseEntry(chooser(w, 2, 0), 1);
            test::chooseEntry(chooser(w, 3, 0), 2);
            QCOMPARE(field(w, 9, 0)->text(), QStringLiteral("41"));
            QCOMPARE(field(w, 11, 0)->text(), QStringLiteral("Kamera auf"));
            QCOMPARE(field(w, 10, 0)->text(), QStringLiteral("46"));
            QCOMPARE(field(w, 12, 0)->text(), QStringLiteral("Zoom"));
            QVERIFY(w.changedFlag());
            // Going back to "-" must overwrite the earlier key with "0" and "-". Otherwise OK
            // would store a key that the chooser no longer shows.
            test::chooseEntry(chooser(w, 3, 0), 0);
            QCOMPARE(field(w, 10, 0)->text(), QStringLiteral("0"));
            QCOMPARE(field(w, 12, 0)->text(), QStringLiteral("-"));
            button(w, QStringLiteral("OK"))->click();
        }
        QCOMPARE(m_pd->array_OldCamButton1Address[0], QStringLiteral("41"));
        QCOMPARE(m_pd->array_OldCamButton1Title[0], QStringLiteral("Kamera auf"));
        QCOMPARE(m_pd->array_OldCamButton2Address[0], QStringLiteral("0"));
        QCOMPARE(m_pd->array_OldCamButton2Title[0], QStringLiteral("-"));
        // A second window has to find its entries again from the stored addresses: "41" leads to
        // entry 1, "0" to the entry "-".
        IP_Kameras w(*m_pd);
        QCOMPARE(chooser(w, 2, 0)->currentIndex(), 1);
        QCOMPARE(chooser(w, 3, 0)->currentIndex(), 0);
    }

    void deletingEmptiesTheRowUntilOk_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("cancelled") << false;
        QTest::newRow("confirmed") << true;
    }
    // Both rows run the same steps. Many checks have the form "is empty equals confirm", so a
    // single line states the result for the confirmed and for the cancelled deletion.
    void deletingEmptiesTheRowUntilOk()
    {
        QFETCH(bool, confirm);
        placeKeyDevice();
        m_pd->array_OldCamTitle[1] = QStringLiteral("Garten");
        m_pd->array_OldCamIpAddress[1] = QStringLiteral("192.168.0.30");
        m_pd->array_OldCamActive[1] = QStringLiteral("1");
        // 4352 is 4096 + 256. The 256 is the bit of Check2, which is why that box is ticked before
        // the deletion.
        m_pd->array_OldCamUseCase[1] = QStringLiteral("4352");
        m_pd->array_OldCamButton1Address[1] = QStringLiteral("41");
        m_pd->array_OldCamButton1Title[1] = QStringLiteral("Kamera auf");
        IP_Kameras w(*m_pd);
        w.show();
        // The choice also fills Text7, which gives the later check on that field something to
        // lose. It counts as an edit, so "Abbrechen" asks its question even when the deletion was
        // cancelled.
        test::chooseEntry(chooser(w, 1, 1), 1);  // the model chooser keeps its entry
        m_prompts->queueAnswer(confirm ? MsgAnswer::Ok : MsgAnswer::Cancel);
        button(w, QStringLiteral("Command4_1"))->click();
        const auto &asked = m_prompts->shown().last();
        QCOMPARE(asked.text, QStringLiteral("Wollen Sie diese Kamera und alle Einstellungen wirklich löschen?"));
        QCOMPARE(asked.title, QStringLiteral("Löschen"));
        QCOMPARE(asked.buttons, MsgButtons::OkCancel);
        // The row is highlighted whether or not the deletion is confirmed.
        QCOMPARE(fieldColour(w, 2, 1), kYellow);

        QCOMPARE(field(w, 1, 1)->text().isEmpty(), confirm);
        QCOMPARE(field(w, 3, 1)->text().isEmpty(), confirm);
        QCOMPARE(box(w, 1, 1)->isChecked(), !confirm);
        QCOMPARE(box(w, 2, 1)->isChecked(), !confirm);
        QCOMPARE(chooser(w, 2, 1)->currentIndex(), confirm ? 0 : 1);
        QCOMPARE(field(w, 9, 1)->text(), confirm ? QStringLiteral("0") : QStringLiteral("41"));
        QCOMPARE(field(w, 11, 1)->text(), confirm ? QStringLiteral("-") : QStringLiteral("Kamera auf"));
        QCOMPARE(field(w, 7, 1)->text().isEmpty(), confirm);
        QCOMPARE(chooser(w, 1, 1)->currentIndex(), 1);

        // Nothing is stored before OK; "Abbrechen" then keeps the record.
        QCOMPARE(m_pd->array_OldCamTitle[1], QStringLiteral("Garten"));
        // One answer suits both data rows, because the model choice above has already set the
        // changed flag in either case.
        m_prompts->queueAnswer(MsgAnswer::Yes);
        button(w, QStringLiteral("Abbrechen"))->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(m_pd->array_OldCamTitle[1], QStringLiteral("Garten"));
        QCOMPARE(m_pd->array_OldCamUseCase[1], QStringLiteral("4352"));
        QCOMPARE(m_pd->array_OldCamButton1Address[1], QStringLiteral("41"));
        QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    }

    void deletedRowStoredByOk()
    {
        m_pd->array_OldCamTitle[0] = QStringLiteral("Garten");
        m_pd->array_OldCamActive[0] = QStringLiteral("1");
        // 2304 is 2048 + 256. An edit keeps the 2048 that no box shows, but deleting has to bring
        // the whole number down to 0.
        m_pd->array_OldCamUseCase[0] = QStringLiteral("2304");
        IP_Kameras w(*m_pd);
        m_prompts->queueAnswer(MsgAnswer::Ok);
        button(w, QStringLiteral("Command4_0"))->click();
        button(w, QStringLiteral("OK"))->click();
        QVERIFY(m_pd->array_OldCamTitle[0].isEmpty());
        QCOMPARE(m_pd->array_OldCamActive[0], QStringLiteral("0"));
        QCOMPARE(m_pd->array_OldCamUseCase[0], QStringLiteral("0"));
        QCOMPARE(m_pd->array_OldCamButton1Title[0], QStringLiteral("-"));
    }

    // Each edit is a verb and a control name, split up by the test. The table pins down which
    // controls count as edited on mere focus: subtitle, control port and model key do; title,
    // address, port and the choosers do not.
    void cancelAsksOnlyAfterAnEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("focus on the title") << "focus Text1" << false;
        QTest::newRow("click into the title") << "click Text1" << true;
        QTest::newRow("focus on the subtitle") << "focus Text2" << true;
        QTest::newRow("focus on the address") << "focus Text3" << false;
        QTest::newRow("focus on the port") << "focus Text4" << false;
        QTest::newRow("focus on the control port") << "focus Text5" << true;
        QTest::newRow("focus on the model key") << "focus Text7" << true;
        QTest::newRow("focus on a key chooser") << "focus Combo2" << false;
        QTest::newRow("focus on the model chooser") << "focus Combo1" << false;
        QTest::newRow("tick active") << "tick Check1" << true;
        QTest::newRow("tick presets") << "tick Check7" << true;
        QTest::newRow("typed address") << "type Text3" << true;
        QTest::newRow("typed title after a tab") << "keys Text1" << true;
        QTest::newRow("unfolded") << "unfold" << false;
    }
    void cancelAsksOnlyAfterAnEdit()
    {
        QFETCH(QString, edit);
        QFETCH(bool, asks);
        IP_Kameras w(*m_pd);
        w.show();
        // Takes everything after the first space and adds the row: "focus Text1" becomes
        // "Text1_1". For the empty edit and "unfold" the result is just "_1", which those branches
        // do not use.
        const QString control = edit.section(QLatin1Char(' '), 1) + QStringLiteral("_1");
        if (edit.startsWith(QLatin1String("focus")))
            focusIn(child<QWidget>(w, control));
        else if (edit.startsWith(QLatin1String("click")))
            QTest::mouseClick(child<QWidget>(w, control), Qt::LeftButton);
        else if (edit.startsWith(QLatin1String("tick")))
            child<QCheckBox>(w, control)->setChecked(true);
        else if (edit.startsWith(QLatin1String("type")))
            child<QLineEdit>(w, control)->setText(QStringLiteral("x"));
        else if (edit.startsWith(QLatin1String("keys"))) {
            // Focus on the title leaves the flag alone, as its own row shows, so the flag checked
            // afterwards must come from the keys.
            focusIn(child<QWidget>(w, control));
            QTest::keyClicks(child<QLineEdit>(w, control), QStringLiteral("Kamera"));
        }
        else if (edit == QLatin1String("unfold"))
            button(w, QStringLiteral("Netzwerk"))->click();
        // Focus, click and tick all have to move the highlight to row 1, including the cases that
        // do not count as an edit.
        if (edit.startsWith(QLatin1String("focus")) || edit.startsWith(QLatin1String("click")) ||
            edit.startsWith(QLatin1String("tick")))
            QCOMPARE(fieldColour(w, 1, 1), kYellow);
        QCOMPARE(w.changedFlag(), asks);

        // Three attempts follow: No and Cancel keep the window open, Yes closes it. That gives the
        // three prompts counted at the end; without an edit there are none.
        if (asks) {
            // No keeps the window open with every edit.
            m_prompts->queueAnswer(MsgAnswer::No);
            button(w, QStringLiteral("Abbrechen"))->click();
            QVERIFY(w.isVisible());
            const auto &asked = m_prompts->shown().last();
            QCOMPARE(asked.text, QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"));
            QCOMPARE(asked.title, QStringLiteral("Abbrechen?"));
            QCOMPARE(asked.buttons, MsgButtons::YesNoCancel);
            // Button 2 of Yes, No and Cancel is No, so a hasty Enter keeps the window and its
            // edits.
            QCOMPARE(asked.defaultButton, 2);
            QCOMPARE(asked.helpFile, QStringLiteral("DEMO.HLP"));
            QCOMPARE(asked.helpContext, 1000);
            QCOMPARE(m_prompts->beeps(), 1);
            m_prompts->queueAnswer(MsgAnswer::Cancel);
            button(w, QStringLiteral("Abbrechen"))->click();
            QVERIFY(w.isVisible());
            m_prompts->queueAnswer(MsgAnswer::Yes);
        }
        button(w, QStringLiteral("Abbrechen"))->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(m_prompts->shown().size(), asks ? 3 : 0);
        QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    }

    void windowCloseRunsCancel()
    {
        IP_Kameras w(*m_pd);
        w.show();
        field(w, 3, 0)->setText(QStringLiteral("10.0.0.1"));
        m_prompts->queueAnswer(MsgAnswer::No);
        // close() returns false when the window turns the close event down. QDialog handles Escape
        // through reject(), a different path, so both are tried and both must lead to the same
        // question.
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        m_prompts->queueAnswer(MsgAnswer::Yes);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(m_pd->array_OldCamIpAddress[0], QString());
    }

    // OK stores the fields without checking them: an empty address and port 81, which the address
    // test would refuse, go through without a prompt.
    void okStoresWithoutAnyTest()
    {
        m_pd->array_OldCamIpAddress[3] = QStringLiteral("192.168.0.40");
        m_pd->array_OldCamActive[2] = QStringLiteral("abc");
        m_pd->array_OldCamUseCase[2] = QStringLiteral("abc");
        m_pd->array_OldCamButton1Address[2] = QStringLiteral("abc");
        IP_Kameras w(*m_pd);
        w.show();
        // Stored texts that are no numbers show unticked, "-" or as typed.
        QVERIFY(!box(w, 1, 2)->isChecked());
        for (int check = 2; check <= 7; ++check)
            QVERIFY(!box(w, check, 2)->isChecked());
        QCOMPARE(chooser(w, 2, 2)->currentIndex(), 0);
        QCOMPARE(field(w, 9, 2)->text(), QStringLiteral("abc"));
        field(w, 3, 3)->clear();
        field(w, 4, 3)->setText(QStringLiteral("81"));
        button(w, QStringLiteral("OK"))->click();
        QVERIFY(m_prompts->shown().isEmpty());
        QCOMPARE(m_pd->array_OldCamIpAddress[3], QString());
        QCOMPARE(m_pd->array_OldCamHttpPort[3], QStringLiteral("81"));
        // Texts the controls cannot show must come back unchanged. Writing "0" for an unticked box
        // the user did not touch would replace them.
        QCOMPARE(m_pd->array_OldCamActive[2], QStringLiteral("abc"));
        QCOMPARE(m_pd->array_OldCamUseCase[2], QStringLiteral("abc"));
        QCOMPARE(m_pd->array_OldCamButton1Address[2], QStringLiteral("abc"));
        QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    }

    void grabsBothHeights()
    {
        placeKeyDevice();
        m_pd->array_OldCamTitle[0] = QStringLiteral("Haustür");
        m_pd->array_OldCamSubtitle[0] = QStringLiteral("Eingang Nord");
        m_pd->array_OldCamIpAddress[0] = QStringLiteral("192.168.000.030");
        m_pd->array_OldCamHttpPort[0] = QStringLiteral("80");
        m_pd->array_OldCamDeviceModel[0] = QStringLiteral("panasonic.bb.hcm5xx");
        m_pd->array_OldCamControlPort[0] = QStringLiteral("60000");
        m_pd->array_OldCamStreamPool[0] = QStringLiteral("60002");
        m_pd->array_OldCamActive[0] = QStringLiteral("1");
        // 28928 is 256 + 4096 + 8192 + 16384, so row 0 appears in the picture with four ability
        // bits set.
        m_pd->array_OldCamUseCase[0] = QStringLiteral("28928");
        m_pd->array_OldCamButton1Address[0] = QStringLiteral("41");
        const QString folder = shotsFolder();
        IP_Kameras w(*m_pd);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.grab().save(folder + QStringLiteral("/ip_kameras_low.png")));
        button(w, QStringLiteral("Netzwerk"))->click();
        // One answer is enough for both test buttons: row 1 stops at port 81 before its empty
        // address is looked at, and row 0 passes without a message.
        m_prompts->queueAnswer(MsgAnswer::Ok);
        field(w, 4, 1)->setText(QStringLiteral("81"));
        button(w, QStringLiteral("Command5_1"))->click();
        button(w, QStringLiteral("Command5_0"))->click();
        // Lets outstanding layout and paint events run, so that the picture shows the unfolded
        // window with its new colours.
        QCoreApplication::processEvents();
        QVERIFY(w.grab().save(folder + QStringLiteral("/ip_kameras_high.png")));
    }
};

// QTEST_MAIN supplies main() with a QApplication. The class with Q_OBJECT is defined in this
// source file, so its moc file has to be included after it, or the meta-object would be undefined
// at link time.
QTEST_MAIN(TstIpKameras)
#include "tst_ip_kameras.moc"
