/*
 * Brings up the real main window and checks it from outside, through its title, its named child
 * widgets and its geometry. Two tests show the window and wait until it is exposed before they
 * look at it. The error test leaves the window unshown: it sends an error through the logger and
 * reads the text back from the window's text field.
 */
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/ui/windowhelpers.h"
#include "shell/ui/haupt.h"
#include "support/scriptedprompts.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

using namespace qov;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithTitleAndClosesCleanly();
    void errorReportReachesMessageText();
    void opensWithinTheScreen();
};

void TestMainWindow::opensWithTitleAndClosesCleanly()
{
    ui::Haupt window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("<<TERAVIN Setup Rondell 14.001>>"));
    QVERIFY(window.findChild<QPlainTextEdit *>(QStringLiteral("Text10")));
    QVERIFY(!window.grab().isNull());
    window.close();
}

void TestMainWindow::errorReportReachesMessageText()
{
    test::ScriptedPrompts prompts;
    test::TempSettings settings;
    // The message text is shared beyond this window, so it is emptied before the window is built;
    // older text would spoil the exact comparison below.
    MessageText::setText(QString());
    ui::Haupt window;
    prompts.queueAnswer(platform::MsgAnswer::Ok);
    GetLogger().ShowAndLogError(3, QovError(53, QStringLiteral("open_file"), QStringLiteral("Datei nicht gefunden")));
    auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("Text10"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Datei nicht gefunden\n"));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().title, QStringLiteral("Info"));
}

void TestMainWindow::opensWithinTheScreen()
{
    // The window wants 1596 x 866 pixels, more than the test screen offers.
    const ui::ScreenFit fit(*qApp);
    ui::Haupt window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    // Guards the test itself: on a screen with room for the full size, the check below would pass
    // without the window being fitted.
    QVERIFY(available.width() < 1596 || available.height() < 866);
    QVERIFY(available.contains(window.frameGeometry()));
    // The status bar is there to see, and the scroll bars reach the rest.
    QVERIFY(window.statusBar()->isVisible());
    QVERIFY(window.rect().contains(window.statusBar()->geometry()));
    auto *h = window.findChild<QScrollBar *>(QStringLiteral("HScroll1"));
    auto *v = window.findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    QVERIFY(h && v);
    // One bar is enough, because the screen may be short in just one direction.
    QVERIFY(h->isVisible() || v->isVisible());
    window.close();
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
