// The typed-input lists of the thermostat and module windows: every leaving
// is checked, typed or not, against the lists' shared entries.
#include "climate/ui/inputcombo.h"
#include "support/scriptedprompts.h"

#include <QLineEdit>
#include <QTest>

using namespace qov;
using qov::ui::ValidatingCombo;

class TestInputCombo : public QObject {
    Q_OBJECT
private slots:
    void validate_data();
    void validate();
    void sharedEntries();
};

void TestInputCombo::validate_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("shown");  // entry the window selected, -1 none
    // A null string leaves the line edit alone, while an empty but non-null one counts as typed
    // text, so clearing the field is a case of its own.
    QTest::addColumn<QString>("typed");  // null: nothing typed
    QTest::addColumn<int>("selected");  // -1: refused
    const QStringList list{QStringLiteral("Nicht verwendet ------"), QStringLiteral("o01-1: Licht"),
                           QStringLiteral("o01-1: Licht"), QStringLiteral("o01-2: Küche")};
    QTest::newRow("untouched entry passes") << list << 3 << QString() << 3;
    QTest::newRow("no entry shown is refused") << list << -1 << QString() << -1;
    QTest::newRow("exact text") << list << 0 << QStringLiteral("o01-2: Küche") << 3;
    // Entries 1 and 2 share this text. The first match wins, which the codes tell apart later: 101
    // is expected, not 102.
    QTest::newRow("first equal entry") << list << 0 << QStringLiteral("o01-1: Licht") << 1;
    QTest::newRow("other case") << list << 0 << QStringLiteral("o01-2: küche") << -1;
    QTest::newRow("trailing blank") << list << 0 << QStringLiteral("o01-2: Küche ") << -1;
    QTest::newRow("empty text") << list << 0 << QStringLiteral("") << -1;
    QTest::newRow("empty list") << QStringList() << -1 << QStringLiteral("") << -1;
}

void TestInputCombo::validate()
{
    QFETCH(QStringList, entries);
    QFETCH(int, shown);
    QFETCH(QString, typed);
    QFETCH(int, selected);
    QWidget window;
    ValidatingCombo *combo = climate::ui::makeInputCombo(&window);
    // The codes start at 100 so that none equals its index; entry 3 carries 103, and an index
    // handed out in place of the data would fail.
    QList<CodedEntry> coded;
    for (int i = 0; i < entries.size(); ++i)
        coded.append({entries.at(i), 100 + i});
    climate::ui::fillInputCombos(coded, {combo});
    combo->selectEntry(shown);
    if (!typed.isNull()) {
        combo->lineEdit()->setText(typed);
        // QLineEdit::setText clears the modified flag, so it has to be set afterwards for the text
        // to look like user input.
        combo->lineEdit()->setModified(true);
    }
    test::ScriptedPrompts prompts;
    // A refusal shows a message, and its answer has to be waiting before the check runs. Accepted
    // rows queue nothing, as no prompt is expected.
    if (selected < 0)
        prompts.queueAnswer(platform::MsgAnswer::Ok);
    QCOMPARE(climate::ui::ValidateInputCombo(*combo), selected >= 0);
    // A refusal also drops the selection: the rows typed over entry 0 end at -1, not at 0.
    QCOMPARE(combo->currentIndex(), selected);
    if (selected >= 0)
        QCOMPARE(combo->currentData().toInt(), 100 + selected);
    else if (!typed.isNull())
        QCOMPARE(combo->currentText(), typed);  // kept for correcting
    QCOMPARE(combo->refusing(), selected < 0);
    QCOMPARE(prompts.shown().size(), selected < 0 ? 1 : 0);
    if (selected < 0) {
        QCOMPARE(prompts.shown().first().text, QStringLiteral("Bitte Eingabe korrigieren."));
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Information"));
    }
}

void TestInputCombo::sharedEntries()
{
    QWidget window;
    ValidatingCombo *a = climate::ui::makeInputCombo(&window);
    ValidatingCombo *b = climate::ui::makeInputCombo(&window);
    climate::ui::fillInputCombos({{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}}, {a, b});
    a->selectEntry(1);
    QCOMPARE(b->currentIndex(), -1);  // one list, a selection each
    // A refill replaces the entries of both and drops the selections.
    climate::ui::fillInputCombos({{QStringLiteral("z"), 3}}, {a, b});
    // No event loop runs between the refill and the checks, so objects released with deleteLater
    // would still be alive. Flushing them here makes the checks below run on what remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(a->count(), 1);
    QCOMPARE(b->itemData(0).toInt(), 3);
    QCOMPARE(a->currentIndex(), -1);
}

QTEST_MAIN(TestInputCombo)
#include "tst_inputcombo.moc"
