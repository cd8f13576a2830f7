// The list that takes typing: a typed text that names an entry exactly
// selects it; any other typed text is refused with its message, turns the
// list yellow, shows no selection and keeps the focus against the Tab key
// and clicks elsewhere in the window. Text the program sets passes.

#include "core/ui/validatingcombo.h"
#include "support/scriptedprompts.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace qov;
using platform::MsgAnswer;
using qov::ui::ValidatingCombo;

class TestValidatingCombo : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around every test function and every data row, so each one
    // starts with a fresh window, fresh prompts and a click count of zero.
    void init();
    void cleanup();

    void exactTextSelectsItsEntry();
    void otherTextIsRefused_data();
    void otherTextIsRefused();
    void clickElsewhereIsRefusedUntilCorrected();
    void programTextPasses();
    void openingItsListIsNoLeaving_data();
    void openingItsListIsNoLeaving();

private:
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
    std::unique_ptr<QDialog> m_window;
    // Both pointers belong to the window through their Qt parent and are valid only from init to
    // cleanup.
    ValidatingCombo *m_combo = nullptr;
    QPushButton *m_button = nullptr;
    int m_clicks = 0;
};

void TestValidatingCombo::init()
{
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_window = std::make_unique<QDialog>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_combo = new ValidatingCombo(m_window.get());
    m_combo->addItems({QStringLiteral("o41-0: Flag Wetterfunktion 0"), QStringLiteral("o41-1: Flag Wetterfunktion 1")});
    m_button = new QPushButton(QStringLiteral("Weiter"), m_window.get());
    m_clicks = 0;
    connect(m_button, &QPushButton::clicked, this, [this] { ++m_clicks; });
    layout->addWidget(m_combo);
    layout->addWidget(m_button);
    m_window->show();
    // The checks depend on real focus changes, which need an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_combo->setFocus();
}

void TestValidatingCombo::cleanup()
{
    // The window goes first, while the prompts are still in place to record a box that closing it
    // might raise.
    m_window.reset();
    // Every queued answer must have been used; one left over means an expected box never appeared.
    QCOMPARE(m_prompts->pendingAnswers(), 0);
    m_prompts.reset();
}

void TestValidatingCombo::exactTextSelectsItsEntry()
{
    QSignalSpy typed(m_combo, &ValidatingCombo::entryTyped);
    // Typing over the selection replaces the text already there instead of adding to it.
    m_combo->lineEdit()->selectAll();
    QTest::keyClicks(m_combo->lineEdit(), QStringLiteral("o41-1: Flag Wetterfunktion 1"));
    // Leaving the list by Tab triggers the check; the entry is then selected and reported once.
    QTest::keyClick(m_combo, Qt::Key_Tab);
    QCOMPARE(m_combo->currentIndex(), 1);
    QCOMPARE(typed.size(), 1);
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(!m_combo->refusing());
}

void TestValidatingCombo::otherTextIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << "o41-7: Gibt es nicht";
    // The comparison is case-sensitive, and the beginning of an entry is not enough either.
    QTest::newRow("other case") << "O41-1: FLAG WETTERFUNKTION 1";
    QTest::newRow("part") << "o41-1";
    QTest::newRow("empty") << "";
}

void TestValidatingCombo::otherTextIsRefused()
{
    QFETCH(QString, text);
    m_combo->lineEdit()->selectAll();
    // Deletes by key, so that the row with the empty text also counts as typed although keyClicks
    // then sends nothing.
    QTest::keyClick(m_combo->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(m_combo->lineEdit(), text);
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QVERIFY(!m_combo->validate());
    QCOMPARE(m_prompts->shown().size(), 1);
    QCOMPARE(m_prompts->shown().first().text, QStringLiteral("Bitte Eingabe korrigieren."));
    QCOMPARE(m_prompts->shown().first().title, QStringLiteral("Information"));
    QCOMPARE(m_prompts->shown().first().icon, platform::MsgIcon::Information);
    // The selection is gone, but the typed text stays in place for correcting.
    QCOMPARE(m_combo->currentIndex(), -1);
    QCOMPARE(m_combo->currentText(), text);
    QCOMPARE(m_combo->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 0));
}

void TestValidatingCombo::clickElsewhereIsRefusedUntilCorrected()
{
    m_combo->lineEdit()->selectAll();
    QTest::keyClicks(m_combo->lineEdit(), QStringLiteral("falsch"));
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(m_button, Qt::LeftButton);
    // Lets posted events run before the checks, so that a late click or focus change would be
    // noticed.
    QCoreApplication::processEvents();
    QCOMPARE(m_clicks, 0);
    QVERIFY(m_combo->refusing());
    QVERIFY(m_combo->hasFocus());
    // Still refused: every attempt tells it again.
    m_prompts->queueAnswer(MsgAnswer::Ok);
    QTest::mouseClick(m_button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(m_clicks, 0);
    QCOMPARE(m_prompts->shown().size(), 2);
    m_combo->lineEdit()->selectAll();
    QTest::keyClicks(m_combo->lineEdit(), QStringLiteral("o41-0: Flag Wetterfunktion 0"));
    // No answer is queued this time: the corrected text has to let the click through without a
    // box.
    QTest::mouseClick(m_button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(m_clicks, 1);
    QCOMPARE(m_combo->currentIndex(), 0);
    QVERIFY(m_combo->lineEdit()->palette().color(QPalette::Base) != QColor(255, 255, 0));
}

void TestValidatingCombo::programTextPasses()
{
    // No selection and a text without an entry both pass as long as the program set them; only
    // typing makes the check refuse.
    m_combo->selectEntry(-1);
    QVERIFY(m_combo->validate());
    m_combo->setEditText(QStringLiteral("vom Programm"));
    QVERIFY(m_combo->validate());
    QTest::mouseClick(m_button, Qt::LeftButton);
    QCOMPARE(m_clicks, 1);
    QVERIFY(m_prompts->shown().isEmpty());
}


void TestValidatingCombo::openingItsListIsNoLeaving_data()
{
    QTest::addColumn<bool>("everyLeave");
    QTest::addColumn<QString>("text");
    // The second row has nothing typed, so only the setting for checking at every leave could
    // cause a refusal there.
    QTest::newRow("typed over") << false << "o41-7: Gibt es nicht";
    QTest::newRow("never chosen, checked at every leave") << true << "";
}

// Picking from the list is how a wrong text gets corrected: dropping the
// list down moves the focus into its popup, and that must not be refused.
void TestValidatingCombo::openingItsListIsNoLeaving()
{
    QFETCH(bool, everyLeave);
    QFETCH(QString, text);
    m_combo->setCheckEveryLeave(everyLeave);
    m_combo->setCurrentIndex(-1);
    m_combo->lineEdit()->selectAll();
    // This clears from the program, not by key, so the text does not count as typed.
    if (text.isEmpty())
        m_combo->lineEdit()->clear();
    else
        QTest::keyClicks(m_combo->lineEdit(), text);
    m_combo->showPopup();
    QVERIFY(m_combo->view()->isVisible());
    // Moves the focus into the popup explicitly, so that the list really loses it; the wait below
    // allows for a delayed change.
    m_combo->view()->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(m_combo->view()->hasFocus());
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(!m_combo->refusing());
    // Down and Return pick the second entry, index 1.
    QTest::keyClick(m_combo->view(), Qt::Key_Down);
    QTest::keyClick(m_combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!m_combo->view()->isVisible());
    QCOMPARE(m_combo->currentIndex(), 1);
    // With an entry chosen, Tab leaves normally and the focus reaches the button, even when every
    // leave is checked.
    QTest::keyClick(m_combo, Qt::Key_Tab);
    QVERIFY(m_prompts->shown().isEmpty());
    QVERIFY(m_button->hasFocus());
}

QTEST_MAIN(TestValidatingCombo)
#include "tst_validatingcombo.moc"
