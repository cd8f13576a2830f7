/*
 * Checks the window that shows one of 17 numbered panels beside a list of entries. A test writes
 * the wanted number into PictureIndex of its project data, builds a Fotos window from it and
 * compares shownPanel(), the visible group boxes and the list. PictureIndex has to be set before
 * the window is built, since a later change does not switch the panel. Widgets are found by object
 * name, so renaming one breaks the tests. The modal route through showFotos() works on the shared
 * project data instead.
 */
#include "core/projectdata.h"
#include "core/ui/fotos.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using qov::ui::Fotos;

namespace {

// Indexed by panel number, which is not the row order of the list. The strings are read as UTF-8
// through QString::fromUtf8, or the umlauts would not match.
const char *const kCaptions[17] = {
    "Manuelle Schaltuhrauswahl über Taster",
    "TERAVIN Relais 8",
    "TERAVIN Antrieb 4 x 230 VAC",
    "TERAVIN Licht 4 x 600 VA (und 300 VA)",
    "TERAVIN Licht 4 x 10 V",
    "TERAVIN Licht 4 x DALI",
    "Licht-0207.3 (nicht für neue Projekte)",
    "TERAVIN Ein 08 x 230 VAC",
    "TERAVIN Antrieb 4 x 24 VDC",
    "TERAVIN Ein 08 x Dry Contact",
    "TERAVIN Licht 4 x PWM",
    "TERAVIN Klang 4 x Volume 100 V",
    "TERAVIN Ein 8 / Aus 8",
    "TERAVIN Aktor dezentral, 2 x Switch",
    "TERAVIN Aktor dezentral, 2 x Motor",
    "TERAVIN Aktor dezentral, 1 x Switch, 1 x Motor",
    "Generation Mk1 und Mk2 erkennen",
};

QGroupBox *panel(const QWidget &window, int i)
{
    return window.findChild<QGroupBox *>(QStringLiteral("Frame1_%1").arg(i));
}

// The panels shown, as their numbers.
QList<int> shownPanels(const QWidget &window)
{
    // A child widget counts as visible only while its window is shown too, so the result stays
    // empty until show() has been called. Comparing the whole list also catches a second panel
    // left visible.
    QList<int> shown;
    for (int i = 0; i < 17; ++i) {
        if (panel(window, i)->isVisible())
            shown << i;
    }
    return shown;
}

// Every text of the panel's labels, joined.
QString panelText(const QWidget &window, int i)
{
    QStringList texts;
    for (const QLabel *label : panel(window, i)->findChildren<QLabel *>())
        texts << label->text();
    // Joining with line breaks lets an expected text of several lines match one label that holds
    // it whole or successive labels with a line each.
    return texts.join(QLatin1Char('\n'));
}

}  // namespace

class TestFotos : public QObject {
    Q_OBJECT
private slots:
    void init();

    void opensOnEveryPanel_data();
    void opensOnEveryPanel();
    void withoutPanel_data();
    void withoutPanel();
    void listEntries();
    void choosingAnEntryShowsItsPanel();
    void panelTexts_data();
    void panelTexts();
    void schematicsAreDrawn();
    void openedFromTheMainWindow();
    void closeButton();

private:
    std::unique_ptr<ProjectData> m_pd;
};

// Qt Test calls init() before each test function and again for each data row, so no row sees the
// index set by the one before it.
void TestFotos::init() { m_pd = std::make_unique<ProjectData>(); }

void TestFotos::opensOnEveryPanel_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 17; ++i)
        QTest::addRow("panel %d", i) << i;
}

void TestFotos::opensOnEveryPanel()
{
    QFETCH(int, index);
    m_pd->PictureIndex = std::int16_t(index);
    Fotos window(*m_pd);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral("Ansicht der Baugruppen"));
    QCOMPARE(window.size(), QSize(18135 / 15, 8235 / 15));
    // shownPanel() is what the window reports, shownPanels() what can really be seen; both must
    // agree on the same single panel.
    QCOMPARE(window.shownPanel(), index);
    QCOMPARE(shownPanels(window), QList<int>{index});
    QCOMPARE(panel(window, index)->title(), QString::fromUtf8(kCaptions[index]));
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("Label2"))->isVisible());
    const auto *list = window.findChild<QListWidget *>(QStringLiteral("List1"));
    // Both columns of every entry are to be seen; the panel starts beside
    // the list, as far from it as in the original layout, and ends inside
    // the window.
    QVERIFY(list->sizeHintForColumn(0) <= list->viewport()->width());
    QVERIFY(list->width() >= 4800 / 15);
    const QRect shown = panel(window, index)->geometry();
    // QRect::right() is left + width - 1, hence the + 1. The panel starts 120 / 15 = 8 pixels past
    // the list's edge and 360 / 15 = 24 pixels from the top. Geometry is relative to the parent,
    // so this counts on list and panel sharing one.
    QCOMPARE(shown.topLeft(), QPoint(list->geometry().right() + 1 + 120 / 15, 360 / 15));
    QVERIFY(window.rect().contains(shown));
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->data(Qt::UserRole).toInt(), index);
    // Each panel says that it shows a schematic, not a photograph.
    QVERIFY(panelText(window, index).contains(QStringLiteral("kein Foto")));
}

void TestFotos::withoutPanel_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("entries");
    // Of these values only -1 also leaves the list empty. 17 is one past the last panel and -2
    // lies below -1; both keep the 17 entries but select none.
    QTest::newRow("-1: no list") << -1 << 0;
    QTest::newRow("17: no such panel") << 17 << 17;
    QTest::newRow("-2") << -2 << 17;
}

void TestFotos::withoutPanel()
{
    QFETCH(int, index);
    QFETCH(int, entries);
    m_pd->PictureIndex = std::int16_t(index);
    Fotos window(*m_pd);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.shownPanel(), -1);
    QVERIFY(shownPanels(window).isEmpty());
    const auto *label = window.findChild<QLabel *>(QStringLiteral("Label2"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Es ist keine Ansicht vorhanden"));
    QCOMPARE(label->pos(), QPoint(8040 / 15, 3600 / 15));
    const auto *list = window.findChild<QListWidget *>(QStringLiteral("List1"));
    QCOMPARE(list->count(), entries);
    QVERIFY(list->selectedItems().isEmpty());
}

void TestFotos::listEntries()
{
    struct Entry {
        const char *text;
        int panel;
    };
    // In row order, each with the panel number the row carries under Qt::UserRole. Tabs separate
    // the two columns, two of them after a short first column, and they are part of the
    // comparison.
    const Entry expected[] = {
        {"Aktor dezentral\t2 x Switch (S/S)", 13},
        {"Aktor dezentral\t2 x Motor (M/M)", 14},
        {"Aktor dezentral\t1 x Switch, 1 x Motor (S/M)", 15},
        {"Unterschied Mk1/Mk2\tWie erkennt man Unterschied", 16},
        {"Relais 8\t\tSchaltaktor REG", 1},
        {"Antrieb 4 x 230 VAC\tSchaltaktor REG", 2},
        {"Antrieb 4 x 24 VDC\tSchaltaktor REG", 8},
        {"Licht 4 x 600 VA\tDimmaktor REG", 3},
        {"Licht 4 x 10 V\tDimmaktor REG", 4},
        {"Licht 4 x DALI\tDimmaktor REG", 5},
        {"Licht 4 x PWM\tDimmaktor REG", 10},
        {"Klang 4 x Volume\tDimmaktor REG", 11},
        {"Licht 0207.3 (veraltet)\tDimmaktor REG", 6},
        {"Ein 08 x 230 VAC\tEingang REG", 7},
        {"Ein 08 x Dry Contact\tEingang REG", 9},
        {"Ein 8 / Aus 8\t\tEin-/Ausgang REG", 12},
        {"MSA\t\tManuelle Schaltuhrauswahl", 0},
    };
    m_pd->PictureIndex = 1;
    Fotos window(*m_pd);
    const auto *list = window.findChild<QListWidget *>(QStringLiteral("List1"));
    QCOMPARE(list->count(), 17);
    for (int row = 0; row < 17; ++row) {
        QCOMPARE(list->item(row)->text(), QString::fromUtf8(expected[row].text));
        QCOMPARE(list->item(row)->data(Qt::UserRole).toInt(), expected[row].panel);
    }
    // Panel 1 belongs to the fifth entry, hence row 4. The window is never shown here, so the list
    // must be filled and the row selected during construction.
    QCOMPARE(list->currentRow(), 4);
}

void TestFotos::choosingAnEntryShowsItsPanel()
{
    m_pd->PictureIndex = 0;
    Fotos window(*m_pd);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *list = window.findChild<QListWidget *>(QStringLiteral("List1"));
    for (int row = 0; row < list->count(); ++row) {
        // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and
        // not to the list widget itself.
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        const int expected = list->item(row)->data(Qt::UserRole).toInt();
        QCOMPARE(window.shownPanel(), expected);
        QCOMPARE(shownPanels(window), QList<int>{expected});
    }
    // A change of PictureIndex after opening has no effect.
    m_pd->PictureIndex = 3;
    // The loop ended on row 16, whose panel is 0. A result of 3 would mean that the index had been
    // read again.
    QCOMPARE(window.shownPanel(), 0);
}

void TestFotos::panelTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("clock selection")
        << 0
        << QStringList{QStringLiteral("Ausgang 0 = S1: Wochenschaltuhr\nAusgang 1 = S2: Wochenschaltuhr\n"
                                      "Ausgang 2 = S3: Tagesschaltuhr\nAusgang 3 = S4: Tagesschaltuhr\n"
                                      "Ausgang 4 = Reserve, nicht verwenden\nAusgang 5 = Reserve, nicht verwenden\n"
                                      "Ausgang 6 = Reserve, nicht verwenden\nAusgang 7 = Reserve, nicht verwenden"),
                       QStringLiteral("Rückmeldung auf Switch")};
    QTest::newRow("in/out module") << 12
                                   << QStringList{QStringLiteral("Je nach Einstellung der Schiebeschalter im Inneren "
                                                                 "(Input Select)")};
    QTest::newRow("S/S") << 13 << QStringList{QStringLiteral("Zwei Schaltkanäle (S/S)")};
    QTest::newRow("M/M") << 14 << QStringList{QStringLiteral("Zwei Motorkanäle (M/M)")};
    QTest::newRow("S/M") << 15 << QStringList{QStringLiteral("Je ein Schalt- und ein Motorkanal (S/M)")};
    QTest::newRow("generations") << 16
                                 << QStringList{QStringLiteral("Taster bis 2016: Keine oder blaue LEDs\n"
                                                               "Taster ab 2017: RGB LEDs")};
}

void TestFotos::panelTexts()
{
    QFETCH(int, index);
    QFETCH(QStringList, texts);
    m_pd->PictureIndex = std::int16_t(index);
    Fotos window(*m_pd);
    // The window is not shown: the labels and their texts can be read as soon as it is
    // constructed.
    const QString all = panelText(window, index);
    for (const QString &text : texts)
        QVERIFY2(all.contains(text), qPrintable(all));
}

void TestFotos::schematicsAreDrawn()
{
    for (int index = 0; index < 17; ++index) {
        m_pd->PictureIndex = std::int16_t(index);
        Fotos window(*m_pd);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *canvas = window.findChild<QWidget *>(QStringLiteral("Schema%1").arg(index));
        QVERIFY(canvas);
        const QImage image = canvas->grab().toImage();
        QVERIFY(!image.isNull());
        // A drawing, not an empty area: a fair share of pixels differs
        // from the background.
        const QRgb background = image.pixel(0, 0);
        // Sampling every second pixel in both directions covers a quarter of the image, so more
        // than 500 hits stand for roughly 2000 pixels that differ from the top left one.
        int drawn = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                drawn += image.pixel(x, y) != background;
        }
        QVERIFY2(drawn > 500, qPrintable(QStringLiteral("panel %1: %2 pixels drawn").arg(index).arg(drawn)));
        // With QOV_GRAB_DIR set, the run also leaves a PNG of each panel, and of the whole window
        // for panel 1. The directory must exist, as save() does not create it.
        const QByteArray grabDir = qgetenv("QOV_GRAB_DIR");
        if (!grabDir.isEmpty()) {
            const QString dir = QString::fromLocal8Bit(grabDir);
            panel(window, index)->grab().save(dir + QStringLiteral("/fotos_%1.png").arg(index));
            if (index == 1)
                window.grab().save(dir + QStringLiteral("/fotos_window.png"));
        }
    }
}

void TestFotos::openedFromTheMainWindow()
{
    // Neither a panel number nor the -1 for no panel, so a leftover -2 tells that the window was
    // never reached.
    int shown = -2;
    // Has to be queued before showFotos(), which is expected to block until the window closes. The
    // timer then fires inside the modal event loop, reads the panel and clicks the button that
    // ends it.
    QTimer::singleShot(0, [&shown] {
        auto *window = qobject_cast<Fotos *>(QApplication::activeModalWidget());
        if (!window) {
            // Some other modal window came up: close it, so the test fails
            // on its comparison instead of waiting for ever.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        shown = window->shownPanel();
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    ui::showFotos(nullptr, 1);
    QCOMPARE(shown, 1);
    // showFotos() is given no ProjectData, so the index is looked for in the shared object, not in
    // m_pd.
    QCOMPARE(projectData().PictureIndex, std::int16_t(1));
}

void TestFotos::closeButton()
{
    m_pd->PictureIndex = 5;
    Fotos window(*m_pd);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *close = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    // text() returns the ampersand as well; it makes the S the button's keyboard shortcut.
    QCOMPARE(close->text(), QStringLiteral("&Schliessen"));
    close->click();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestFotos)
#include "tst_fotos.moc"
