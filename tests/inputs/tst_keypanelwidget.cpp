// The key panel widget: its controls follow the engine's state and its LED
// rows are read-only.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "fakekeypanelhost.h"
#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/ui/keypanel.h"
#include "inputs/ui/keypanelpictures.h"
#include "support/scriptedprompts.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace qov;
using namespace qov::inputs;
using namespace qov::inputs::ui;

// Drives a real key panel widget over a reset project and a fake host, then inspects its child
// controls by object name. Each test writes the engine's arrays first and then loads a slot
// through show(), because the panel takes what it displays from those arrays. The devices sit in
// combination 2, so a slot's index is 2 * 16 + slot and a key's index is 2 * 128 + slot * 8 + key.
// The tests cover visibility, texts, positions, fonts and colours, and can also save pictures of
// the panel.
class tst_KeyPanelWidget : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsFollowTheState();
    void boldAndHighlight();
    void ledRowsAreReadOnly_data();
    void ledRowsAreReadOnly();
    void optionsFrame();
    void paletteHidesTheFrames();
    void screenshots_data();
    void screenshots();

private:
    KeyPanel &show(int slot, int type, const QString &address = QString());
    template <typename T>
    T *child(const QString &name)
    {
        // The lookup needs both the object name and the widget class to match. A miss ends the
        // whole test program with the name in the message, so callers can use the pointer
        // unchecked.
        T *w = m_panel->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

    test::ScriptedPrompts m_prompts;
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<test::FakeKeyPanelHost> m_host;
    // Declared last so that it is destroyed first: the panel is built on the project and the host
    // and must not outlive them.
    std::unique_ptr<KeyPanel> m_panel;
};

void tst_KeyPanelWidget::init()
{
    m_pd = std::make_unique<ProjectData>();
    ResetProjectData(*m_pd);
    // Must agree with the 2 in the array indexes that show() and the tests use.
    m_pd->CurrentCombination = 2;
    m_host = std::make_unique<test::FakeKeyPanelHost>();
    m_panel = std::make_unique<KeyPanel>(*m_pd, *m_host);
    // A child widget reports isVisible() only while its window is shown, so without this call
    // every visibility check for a shown control would fail.
    m_panel->show();
}

// The panel has to go before the next init(), which replaces the project first and would leave the
// old panel tied to a deleted one.
void tst_KeyPanelWidget::cleanup() { m_panel.reset(); }

KeyPanel &tst_KeyPanelWidget::show(int slot, int type, const QString &address)
{
    // Slot 3, for example, gives 2 * 16 + 3 = 35.
    const int index = 2 * 16 + slot;
    m_pd->array_TasterTyp[index] = std::int16_t(type);
    m_pd->array_TasterAdresse[index] = address;
    m_panel->ShowDeviceKeyPanel(slot);
    return *m_panel;
}

void tst_KeyPanelWidget::controlsFollowTheState()
{
    // Combination 2, slot 3, key 2: 256 + 24 + 2 = 282. The text is set before show() so that the
    // load picks it up.
    m_pd->array_TasterText[2 * 128 + 3 * 8 + 2] = QStringLiteral("Licht Decke");
    show(3, 2);
    auto *text = child<QLineEdit>(QStringLiteral("TTxt_2"));
    QVERIFY(text->isVisible());
    QCOMPARE(text->text(), QStringLiteral("Licht Decke"));
    // Layout units are turned into pixels at 15 to one, which puts the field at 24, 184.
    QCOMPARE(text->pos(), QPoint(360 / 15, 2760 / 15));
    QVERIFY(!child<QLineEdit>(QStringLiteral("TTxt_0"))->isVisible());
    auto *led = child<QComboBox>(QStringLiteral("Combo_LED_2"));
    QVERIFY(led->isVisible());
    QCOMPARE(led->pos(), QPoint(360 / 15, 3120 / 15));
    auto *invert = child<QToolButton>(QStringLiteral("B_Invert_2"));
    QVERIFY(invert->isVisible());
    QCOMPARE(invert->y(), led->y());
    // The invert button shares the LED list's row and must start no further left than the list's
    // right edge, or the two would overlap.
    QVERIFY(invert->x() >= led->geometry().right());
    QVERIFY(child<QFrame>(QStringLiteral("LedBarOn_2"))->isVisible());
    QVERIFY(!child<QToolButton>(QStringLiteral("B_Invert_3"))->isVisible());
    auto *picture = child<QLabel>(QStringLiteral("Image2"));
    // The same cache key shows that the panel uses the shared cached picture and draws none of its
    // own.
    QCOMPARE(picture->pixmap().cacheKey(), KeyPanelPictures::large(2).cacheKey());
    QCOMPARE(picture->property("Tag").toString(), QStringLiteral("1-fach-Taster mit LED@01#2@02#"));

    // A second device in another slot reuses the same widgets, so whatever the first one left
    // behind must be replaced or hidden.
    show(0, 72, QStringLiteral("10"));
    auto *staticKey = child<QPushButton>(QStringLiteral("Command15_17"));
    QVERIFY(staticKey->isVisible());
    QCOMPARE(staticKey->text(), QStringLiteral("In 2"));
    QCOMPARE(staticKey->toolTip(), QStringLiteral("Verhalten wie bei Elektroniktaster"));
    QCOMPARE(staticKey->size(), QSize(855 / 15, 375 / 15));
    QVERIFY(child<QPushButton>(QStringLiteral("Command28_0"))->isVisible());
    QVERIFY(!child<QLineEdit>(QStringLiteral("TTxt_8"))->isVisible());

    show(1, 40, QStringLiteral("10"));
    auto *valve = child<QPushButton>(QStringLiteral("Command15_8"));
    QVERIFY(valve->isVisible());
    QCOMPARE(valve->text(), QStringLiteral("Heizventil verknüpfen"));
    auto *label = child<QLabel>(QStringLiteral("Label11"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Display: Aus = Aktiv, Ein = Dunkel"));
    // This button was visible for type 72 just above, so the check proves that loading type 40
    // hides it again.
    QVERIFY(!child<QPushButton>(QStringLiteral("Command28_0"))->isVisible());
}

void tst_KeyPanelWidget::boldAndHighlight()
{
    // Input ids count four to an address, so key 17 of the device at address 10 is 10 * 4 + 17 =
    // 57. A nonzero action there is what should turn the key bold.
    m_pd->array_matrix_Tasten_Switch.at(10 * 4 + 17, 3, 0) = 1;
    m_pd->array_AnzahlAdresse[2 * 16] = QStringLiteral("6");
    show(0, 72, QStringLiteral("10"));
    QVERIFY(child<QPushButton>(QStringLiteral("Command15_17"))->font().bold());
    // Key 17 also marks text field 1, which is sixteen lower, just as key 21 marks field 5 below.
    QVERIFY(child<QLineEdit>(QStringLiteral("TTxt_1"))->font().bold());
    QVERIFY(!child<QLineEdit>(QStringLiteral("TTxt_2"))->font().bold());
    QVERIFY(!child<QPushButton>(QStringLiteral("Command15_16"))->font().bold());

    m_panel->HighlightSelectedKey(21);
    auto *highlighted = child<QLineEdit>(QStringLiteral("TTxt_5"));
    QCOMPARE(highlighted->palette().color(QPalette::Base), QColor(255, 255, 0));
    // A field that is not selected keeps the application's own base colour, whatever the desktop
    // theme makes of it.
    QCOMPARE(child<QLineEdit>(QStringLiteral("TTxt_1"))->palette().color(QPalette::Base),
             QApplication::palette(highlighted).color(QPalette::Base));
    m_panel->ResetKeyPanelSelection(0);
    QCOMPARE(highlighted->palette().color(QPalette::Base), QApplication::palette(highlighted).color(QPalette::Base));
}

void tst_KeyPanelWidget::ledRowsAreReadOnly_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("index");
    QTest::newRow("always off") << 1856 << 0;
    QTest::newRow("always on") << 1857 << 1;
    // The list holds only the two fixed entries, so a code such as 2100 has no row of its own and
    // index 0 is shown.
    QTest::newRow("another source shows the first entry") << 2100 << 0;
}

void tst_KeyPanelWidget::ledRowsAreReadOnly()
{
    QFETCH(int, code);
    QFETCH(int, index);
    m_pd->array_LedFeedback[2 * 128 + 5 * 8 + 3] = std::int16_t(code);
    show(5, 14, QStringLiteral("8"));
    auto *led = child<QComboBox>(QStringLiteral("Combo_LED_3"));
    QCOMPARE(led->count(), 2);
    QCOMPARE(led->itemText(0), QStringLiteral("LED dauernd aus"));
    QCOMPARE(led->itemData(0).toInt(), 1856);
    QCOMPARE(led->itemText(1), QStringLiteral("LED dauernd ein"));
    QCOMPARE(led->itemData(1).toInt(), 1857);
    QCOMPARE(led->currentIndex(), index);
    // Showing a device must not write back: code 2100 stays in the project although the list
    // displays "LED dauernd aus".
    QCOMPARE(m_pd->array_LedFeedback[2 * 128 + 5 * 8 + 3], std::int16_t(code));

    // In the very last slot the third address's entries do not exist.
    m_pd->CurrentCombination = 255;
    // Written directly, because show() would file the device under combination 2. The index 255 *
    // 16 + 15 is 4095.
    m_pd->array_TasterTyp[255 * 16 + 15] = 40;
    m_panel->ShowDeviceKeyPanel(15);
    QVERIFY(child<QComboBox>(QStringLiteral("Combo_LED_2"))->isVisible());
    QVERIFY(!child<QComboBox>(QStringLiteral("Combo_LED_2"))->isEnabled());
}

void tst_KeyPanelWidget::optionsFrame()
{
    m_pd->array_KeyGeneration[2 * 16 + 4] = 3;
    // The technology is filed by address, not by slot. Its two leading digits are a code that must
    // not appear in the button's text.
    m_pd->array_DezModuleTechnology[30] = QStringLiteral("40Schaltaktor DEZ S/S");
    show(4, 30, QStringLiteral("30"));
    auto *generation = child<QComboBox>(QStringLiteral("Combo5"));
    QVERIFY(generation->isVisible());
    QCOMPARE(generation->count(), 4);
    QCOMPARE(generation->currentIndex(), 3);
    QCOMPARE(generation->itemData(3).toInt(), 3);
    auto *actuator = child<QPushButton>(QStringLiteral("Command27"));
    QVERIFY(actuator->isVisible());
    QCOMPARE(actuator->text(), QStringLiteral("Eigenschaften\nSchaltaktor DEZ S/S"));
    QVERIFY(child<QPushButton>(QStringLiteral("buttonTempsensor"))->isVisible());
    QVERIFY(!child<QPushButton>(QStringLiteral("buttonBetriebsparameter"))->isVisible());

    // Only the type changes here; slot 4 still has generation 3. The generation list must
    // therefore vanish because of the type, not because of the stored value.
    show(4, 139, QStringLiteral("30"));
    QVERIFY(!generation->isVisible());
    QVERIFY(child<QPushButton>(QStringLiteral("buttonBetriebsparameter"))->isVisible());
    show(4, 39, QStringLiteral("30"));
    QVERIFY(child<QPushButton>(QStringLiteral("Command36"))->isVisible());
    QVERIFY(!child<QPushButton>(QStringLiteral("buttonTempsensor"))->isVisible());
}

void tst_KeyPanelWidget::paletteHidesTheFrames()
{
    m_host->palette = true;
    show(0, 2);
    QVERIFY(!child<QFrame>(QStringLiteral("Frame1"))->isVisible());
    QVERIFY(!child<QFrame>(QStringLiteral("Frame15"))->isVisible());
    // The frame must come back on the next load, so the panel may not hold on to the host's
    // earlier answer.
    m_host->palette = false;
    show(0, 2);
    QVERIFY(child<QFrame>(QStringLiteral("Frame1"))->isVisible());
}

void tst_KeyPanelWidget::screenshots_data()
{
    QTest::addColumn<int>("type");
    for (int type : {30, 40, 65, 72, 79, 89, 106, 139})
        QTest::addRow("%d", type) << type;
}

void tst_KeyPanelWidget::screenshots()
{
    QFETCH(int, type);
    m_pd->array_TasterText[2 * 128 + 0] = QStringLiteral("Licht Eingang");
    m_pd->array_TasterText[2 * 128 + 1] = QStringLiteral("Storen auf");
    // Address 12, key 1: input id 12 * 4 + 1 = 49. The action puts a key in use into the picture.
    m_pd->array_matrix_Tasten_Switch.at(12 * 4 + 1, 5, 0) = 1;
    m_pd->array_AnzahlAdresse[2 * 16] = QStringLiteral("6");
    show(0, type, QStringLiteral("12"));
    // grab() renders the widget itself, so nothing covering the window can get into the picture.
    const QPixmap shot = m_panel->grab();
    QVERIFY(!shot.isNull());
    const QString dir = qEnvironmentVariable("QOV_SCREENSHOT_DIR");
    // Without the environment variable no file is written, and the test only proves that each of
    // these types can be rendered.
    if (!dir.isEmpty())
        QVERIFY(shot.save(QDir(dir).filePath(QStringLiteral("keypanel_%1.png").arg(type))));
}

QTEST_MAIN(tst_KeyPanelWidget)
#include "tst_keypanelwidget.moc"
