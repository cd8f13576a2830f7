/*
 * Checks the help window, which holds one read-only text box per topic and shows the one that
 * HelpTopic selects. Topics 1 to 10 map to Text1 to Text10, and the other numbers tried fall back
 * to Text99. A test sets HelpTopic before building the window and then looks at which boxes are
 * visible and what they contain. The route through showHelp() is tested with a timer that reads
 * and closes the modal window from inside its event loop.
 */
#include "core/projectdata.h"
#include "core/ui/hilfefenster.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using qov::ui::Hilfefenster;

namespace {

// The visible text boxes, by name.
QStringList visibleBoxes(const QWidget &window)
{
    // The boxes count as visible only once the window is shown. Their order is that of
    // findChildren(), which does not matter while a single name is expected.
    QStringList names;
    for (const QPlainTextEdit *box : window.findChildren<QPlainTextEdit *>()) {
        if (box->isVisible())
            names << box->objectName();
    }
    return names;
}

}  // namespace

class TestHilfe : public QObject {
    Q_OBJECT
private slots:
    void showsOneTopic_data();
    void showsOneTopic();
    void openedFromTheMainWindow();
    void closeButton();
};

void TestHilfe::showsOneTopic_data()
{
    // A row gives the topic number, the object name of the box expected to be visible, the first
    // line of its text and the start of the third line.
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("begins");

    QTest::newRow("1") << 1 << QStringLiteral("Text1") << QStringLiteral("Hilfe zu den Timer-Funktionen")
                       << QStringLiteral("Ein Timer kann auf sechs Arten");
    QTest::newRow("2") << 2 << QStringLiteral("Text2") << QStringLiteral("Hilfe zur Ereignissuche")
                       << QStringLiteral("Hier werden alle Ereignisse aufgelistet");
    QTest::newRow("3") << 3 << QStringLiteral("Text3") << QStringLiteral("Hilfe zum Verbinden von Audiogeräten")
                       << QStringLiteral("Falls keine Geräte gefunden werden");
    QTest::newRow("4") << 4 << QStringLiteral("Text4") << QStringLiteral("Hilfe zu den Audiogeräten")
                       << QStringLiteral("Kommandos an die Audiogeräte");
    QTest::newRow("5") << 5 << QStringLiteral("Text5") << QStringLiteral("Inbetriebnahme ohne Router")
                       << QStringLiteral("Am Einfachsten ist die Inbetriebnahme mit einem WLAN-Router");
    QTest::newRow("6") << 6 << QStringLiteral("Text6") << QStringLiteral("Hilfe zu den RGB-Tasten-LEDs")
                       << QStringLiteral("Angenommen, Sie haben allen Tasten-LEDs");
    QTest::newRow("7") << 7 << QStringLiteral("Text7")
                       << QStringLiteral("Hilfe zu den Funkempfängern \"TERAVIN Zephyr Receiver\"")
                       << QStringLiteral("Es können bis zu 8 Funkempfänger eingesetzt werden");
    QTest::newRow("8") << 8 << QStringLiteral("Text8") << QStringLiteral("Hilfe zur Strukturansicht und zur App")
                       << QStringLiteral("Nur Tasten mit einem Tastentext werden später auch wirklich exportiert");
    QTest::newRow("9") << 9 << QStringLiteral("Text9") << QStringLiteral("Hilfe zu den Logik-Funktionen")
                       << QStringLiteral("Bis zu 3 Eingänge können je nach Zustand Ereignisse");
    QTest::newRow("10") << 10 << QStringLiteral("Text10") << QStringLiteral("Hilfe zu den Funktionsmodulen")
                        << QStringLiteral("Ein Funktionsmodul führt bei jedem «Trigger» (Auslöser) eine "
                                          "vordefinierte Funktion");
    // 0 and 11 lie just outside the valid range. 99 matches the number in the fallback's name but
    // is still an unknown topic. The empty last column marks a text that consists of its title
    // alone.
    for (int topic : {0, 11, -1, 99})
        QTest::addRow("unknown %d", topic) << topic << QStringLiteral("Text99")
                                           << QStringLiteral("Hilfe nicht verfügbar") << QString();
}

void TestHilfe::showsOneTopic()
{
    QFETCH(int, topic);
    QFETCH(QString, box);
    QFETCH(QString, title);
    QFETCH(QString, begins);
    ProjectData pd;
    pd.HelpTopic = std::int16_t(topic);
    Hilfefenster window(pd);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), QStringLiteral("Hilfe"));
    // 10830 / 15 = 722 pixels wide and 8580 / 15 = 572 high.
    QCOMPARE(window.size(), QSize(10830 / 15, 8580 / 15));
    // Ten topics and the fallback: the boxes all exist from the start, and choosing a topic only
    // decides which one is visible.
    QCOMPARE(window.findChildren<QPlainTextEdit *>().size(), 11);
    QCOMPARE(visibleBoxes(window), QStringList{box});
    const auto *shown = window.findChild<QPlainTextEdit *>(box);
    QVERIFY(shown->isReadOnly());
    const QStringList lines = shown->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), title);
    if (!begins.isEmpty()) {
        // Keeps the access to lines[2] within range and asks for at least four lines, so a text
        // cut off after its opening fails.
        QVERIFY(lines.size() > 3);
        QVERIFY2(lines[2].startsWith(begins), qPrintable(lines[2]));
    } else {
        QCOMPARE(lines.size(), 1);
    }
    // The static topicText() must give the same text as the box, for unknown topics too.
    QCOMPARE(Hilfefenster::topicText(topic), shown->toPlainText());

    // The topic is read once, when the window opens.
    pd.HelpTopic = 3;
    QCOMPARE(visibleBoxes(window), QStringList{box});
}

void TestHilfe::openedFromTheMainWindow()
{
    // Stays empty if the help window is never reached, which fails the comparison with Text7. Two
    // visible boxes would fail it as well, as their names are joined by a comma.
    QString shown;
    // Queued before showHelp(), because the test gets no control back until the modal window is
    // closed.
    QTimer::singleShot(0, [&shown] {
        auto *window = qobject_cast<Hilfefenster *>(QApplication::activeModalWidget());
        if (!window) {
            // Some other modal window came up: close it, so the test fails
            // on its comparison instead of waiting for ever.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        shown = visibleBoxes(*window).join(QLatin1Char(','));
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    ui::showHelp(nullptr, 7);
    QCOMPARE(shown, QStringLiteral("Text7"));
    // The topic passed in ends up in the shared project data, as showHelp() is given no object of
    // its own.
    QCOMPARE(projectData().HelpTopic, std::int16_t(7));
}

void TestHilfe::closeButton()
{
    ProjectData pd;
    pd.HelpTopic = 1;
    Hilfefenster window(pd);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *close = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    QCOMPARE(close->text(), QStringLiteral("Schliessen"));
    close->click();
    QVERIFY(!window.isVisible());
}

// The test class is declared in a .cpp file, so its moc output has to be included here for
// Q_OBJECT to link.
QTEST_MAIN(TestHilfe)
#include "tst_hilfe.moc"
