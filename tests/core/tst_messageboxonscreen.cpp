// The program's message boxes on a laptop's screen: whatever the text, the
// whole box with its buttons lies on the screen, and a text taller than the
// room there scrolls inside the box instead of pushing the buttons off.

#include "core/ui/widgetservices.h"
#include "support/modalwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextEdit>

using namespace qov;
using platform::MsgAnswer;
using platform::MsgButtons;

Q_DECLARE_METATYPE(qov::platform::MsgButtons)

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString manyLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("Abschnitt %1: der Wert ist nicht lesbar und behält seinen Standardwert.").arg(i)
                + kCrLf;
    return text;
}

// What is left of a file's binary line in a text: one word, no blanks.
QString oneLongLine(int length)
{
    QString line;
    line.reserve(length);
    for (int i = 0; i < length; ++i)
        line.append(QChar(u'A' + i % 26));
    return line;
}

}  // namespace

class TestMessageBoxOnScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boxFitsTheScreen_data();
    void boxFitsTheScreen();

private:
    ui::WidgetPrompts m_prompts;
};

void TestMessageBoxOnScreen::initTestCase()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(screen.size(), QSize(1366, 768));
    ui::installGermanQtTexts(*qApp);
}

void TestMessageBoxOnScreen::boxFitsTheScreen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<int>("lines");  // the lines a text shows in, where it matters

    QTest::newRow("short question") << QStringLiteral("Es existieren ungespeicherte Projektdaten! Speichern?")
                                    << MsgButtons::YesNoCancel << false << 1;
    QTest::newRow("conversion question")
        << QStringLiteral("Diese Datei wurde mit TERAVIN Setup 10.532 erstellt und wird jetzt auf Version "
                          "<<TERAVIN Setup Rondell 14.001>> konvertiert.")
               + kCrLf + kCrLf
               + QStringLiteral("'Ja': Empfohlen - es wird vor dem Laden eine Kopie mit der Erweiterung .qovxxx "
                                "gespeichert.")
               + kCrLf + kCrLf + QStringLiteral("'Nein': Laden ohne eine Kopie zu erstellen.") + kCrLf + kCrLf
        << MsgButtons::YesNoCancel << false << -1;
    QTest::newRow("long text") << QStringLiteral("Die Projektdatei ist beschädigt.") + kCrLf + manyLines(200)
                               << MsgButtons::Ok << true << -1;
    QTest::newRow("very long line") << QStringLiteral("Öffnen nicht möglich: ") + oneLongLine(14556) + kCrLf
                                    << MsgButtons::Ok << true << -1;
    QTest::newRow("long line and long text") << oneLongLine(3000) + kCrLf + manyLines(100) << MsgButtons::YesNo
                                             << true << -1;
}

void TestMessageBoxOnScreen::boxFitsTheScreen()
{
    QFETCH(QString, text);
    QFETCH(MsgButtons, buttons);
    QFETCH(bool, scrolls);
    QFETCH(int, lines);

    bool inspected = false;
    QRect box;
    QRect screen;
    QList<QRect> buttonPlaces;
    int buttonCount = 0;
    QTextEdit *view = nullptr;
    QString shown;
    int scrollRange = -1;
    int horizontalRange = -1;
    bool lastLineInView = false;
    int lineCount = 0;
    test::whenOpen<QDialog>([&](QDialog *d) {
        inspected = true;
        // As the installer sees it once the box has settled.
        QCoreApplication::processEvents();
        box = d->frameGeometry();
        screen = d->screen()->availableGeometry();
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>()) {
            if (!b->isVisibleTo(d))
                continue;
            ++buttonCount;
            buttonPlaces.append(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()));
        }
        view = d->findChild<QTextEdit *>();
        if (view) {
            // The view lays out a long text in steps while the box is open;
            // the installer scrolls a text laid out to its end.
            view->document()->size();
            QCoreApplication::processEvents();
            shown = view->toPlainText();
            scrollRange = view->verticalScrollBar()->maximum();
            horizontalRange = view->horizontalScrollBar()->maximum();
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            QTextCursor end(view->document());
            end.movePosition(QTextCursor::End);
            lastLineInView = view->viewport()->rect().contains(view->cursorRect(end));
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
                lineCount += b.layout()->lineCount();
        }
        // The first button answers, as the installer would.
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
            if (b->isVisibleTo(d)) {
                b->click();
                break;
            }
    });
    platform::MessageRequest request;
    request.title = QStringLiteral("Information");
    request.text = text;
    request.icon = platform::MsgIcon::Information;
    request.buttons = buttons;
    m_prompts.message(request);

    QVERIFY(inspected);
    QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4 on a screen of %5x%6")
                                                  .arg(box.x())
                                                  .arg(box.y())
                                                  .arg(box.width())
                                                  .arg(box.height())
                                                  .arg(screen.width())
                                                  .arg(screen.height())));
    const int expectedButtons = buttons == MsgButtons::YesNoCancel ? 3 : buttons == MsgButtons::YesNo ? 2 : 1;
    QCOMPARE(buttonCount, expectedButtons);
    for (const QRect &place : buttonPlaces) {
        QVERIFY(box.contains(place));
        QVERIFY(screen.contains(place));
    }

    // The whole text is there and can be reached, within the box's width.
    QVERIFY(view);
    QCOMPARE(shown, QString(text).replace(kCrLf, QStringLiteral("\n")));
    QCOMPARE(horizontalRange, 0);
    QCOMPARE(scrollRange > 0, scrolls);
    QVERIFY(lastLineInView);
    if (lines > 0)
        QCOMPARE(lineCount, lines);
}

QTEST_MAIN(TestMessageBoxOnScreen)
#include "tst_messageboxonscreen.moc"
