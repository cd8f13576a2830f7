#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "shell/ui/haupt.h"
#include "support/scriptedprompts.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace qov;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithTitleAndClosesCleanly();
    void errorReportReachesMessageText();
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
    MessageText::setText(QString());
    ui::Haupt window;
    prompts.queueAnswer(platform::MsgAnswer::Ok);
    GetLogger().ShowAndLogError(3, QovError(53, QStringLiteral("open_file"), QStringLiteral("Datei nicht gefunden")));
    auto *text = window.findChild<QPlainTextEdit *>(QStringLiteral("Text10"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Datei nicht gefunden\n"));
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.shown().first().title, QStringLiteral("Info"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
