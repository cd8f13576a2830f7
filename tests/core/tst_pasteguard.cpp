// A paste into a text box of several lines, with the clipboard empty or
// holding text: an empty clipboard leaves the box as it was (Qt's text
// control reads the first of no formats and the program would end), a
// clipboard with text pastes as before.

#include "core/ui/pasteguard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <memory>

using namespace qov;

class TestPasteGuard : public QObject {
    Q_OBJECT
private slots:
    void paste_data();
    void paste();
};

void TestPasteGuard::paste_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("clipboard");  // a null text: the clipboard holds no format at all
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("expected");

    const QKeySequence ctrlV(Qt::CTRL | Qt::Key_V);
    const QKeySequence shiftInsert(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("notes, nothing, Ctrl+V") << true << QString() << ctrlV << QStringLiteral("Notiz");
    QTest::newRow("notes, nothing, Shift+Insert") << true << QString() << shiftInsert << QStringLiteral("Notiz");
    QTest::newRow("rich box, nothing, Ctrl+V") << false << QString() << ctrlV << QStringLiteral("Notiz");
    QTest::newRow("notes, text, Ctrl+V") << true << QStringLiteral(" Flur") << ctrlV << QStringLiteral("Notiz Flur");
    QTest::newRow("rich box, text, Shift+Insert")
        << false << QStringLiteral(" Flur") << shiftInsert << QStringLiteral("Notiz Flur");
}

void TestPasteGuard::paste()
{
    QFETCH(bool, plain);
    QFETCH(QString, clipboard);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);

    ui::PasteGuard guard(*qApp);
    auto *data = new QMimeData;
    if (!clipboard.isNull())
        data->setText(clipboard);
    QGuiApplication::clipboard()->setMimeData(data);

    std::unique_ptr<QWidget> box;
    if (plain)
        box = std::make_unique<QPlainTextEdit>(QStringLiteral("Notiz"));
    else
        box = std::make_unique<QTextEdit>(QStringLiteral("Notiz"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    box->setFocus();
    QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
    QTest::keySequence(box.get(), keys);

    const QString text = plain ? static_cast<QPlainTextEdit *>(box.get())->toPlainText()
                               : static_cast<QTextEdit *>(box.get())->toPlainText();
    QCOMPARE(text, expected);
}

QTEST_MAIN(TestPasteGuard)
#include "tst_pasteguard.moc"
