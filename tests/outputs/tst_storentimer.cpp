// "Storenparameter (global)": captions of the five sliders, storing on
// "Schliessen", the standard values, Esc only while nothing changed, the
// modified flag, and stored values outside a slider's range.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "outputs/ui/storentimer.h"
#include "support/controls.h"
#include "support/scriptedprompts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>

using namespace qov;
using qov::test::child;
using qov::outputs::ui::Storentimer;

namespace {

// Returns the texts of Text1 to Text5 in that order, so position n in the list belongs to the
// slider that slider(w, n) returns.
QStringList captions(const QWidget &w)
{
    QStringList texts;
    for (int i = 1; i <= 5; ++i)
        texts << child<QLineEdit>(w, QStringLiteral("Text%1").arg(i))->text();
    return texts;
}

// The index counts from 0 while the object names count from 1: slider(w, 3) finds "Slider4", the
// pause.
QSlider *slider(const QWidget &w, int i) { return child<QSlider>(w, QStringLiteral("Slider%1").arg(i + 1)); }

}  // namespace

class TestStorentimer : public QObject {
    Q_OBJECT
private slots:
    void init();

    void opensWithStoredValues();
    void movedSliderCaptions_data();
    void movedSliderCaptions();
    void escapeOnlyWhileUnchanged();
    void standardValues();
    void outOfRangeValuesOpenInRange();

private:
    std::unique_ptr<ProjectData> m_d;
    std::unique_ptr<test::ScriptedPrompts> m_prompts;
};

// QTest calls this before each test function and each data row, so no row sees values stored by
// the one before it.
void TestStorentimer::init()
{
    m_prompts.reset();
    m_prompts = std::make_unique<test::ScriptedPrompts>();
    m_d = std::make_unique<ProjectData>();
    ResetProjectData(*m_d);
    // Cleared after the reset, so a later 1 can only come from the dialog.
    m_d->ProjectModified = 0;
}

void TestStorentimer::opensWithStoredValues()
{
    Storentimer w(*m_d);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Storenparameter (global)"));
    QCOMPARE(w.size(), QSize(702, 498));
    // The run time is held in seconds and split for display: 120 gives 2 minutes and 0 seconds.
    QCOMPARE(captions(w), (QStringList{QStringLiteral("2  Minuten, 0  Sekunden"), QStringLiteral("110  Millisekunden"),
                                       QStringLiteral("110  Millisekunden"), QStringLiteral("300  Millisekunden"),
                                       QStringLiteral("6  Wippungen")}));
    QCOMPARE(m_d->ProjectModified, 0);
    QVERIFY(!w.changed());
    // Unchanged, "Schliessen" stores the same values.
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(m_d->BlindRunTime, 120);
    QCOMPARE(m_d->BlindTipCount, 6);
    QCOMPARE(m_d->ProjectModified, 0);
}

// Index 0 is the run time, 1 tip up, 2 tip down, 3 the pause and 4 the jog count. Captions of tip
// times are rounded to tens with halves going to the even ten: 115 is 11.5 tens and shows 120, 125
// is 12.5 tens and shows 120 as well.
void TestStorentimer::movedSliderCaptions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("caption");
    QTest::newRow("run time 1") << 0 << 1 << "1  Sekunden";
    QTest::newRow("run time 119") << 0 << 119 << "1  Minuten, 59  Sekunden";
    QTest::newRow("tip up 115") << 1 << 115 << "120  Millisekunden";
    QTest::newRow("tip down 125") << 2 << 125 << "120  Millisekunden";
    QTest::newRow("pause 1000") << 3 << 1000 << "1000  Millisekunden";
    QTest::newRow("no jogs") << 4 << 0 << "Kein Wippen";
}

void TestStorentimer::movedSliderCaptions()
{
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, caption);
    Storentimer w(*m_d);
    w.show();
    slider(w, index)->setValue(value);
    QCOMPARE(captions(w).at(index), caption);
    // The flag is raised by the move itself, before anything is stored.
    QCOMPARE(m_d->ProjectModified, 1);
    w.Command1_Click();
    // The raw slider position is stored, not the rounded caption: 115 shows "120  Millisekunden"
    // but is stored as 115. The four sliders not moved must write back their defaults.
    QCOMPARE(m_d->BlindRunTime, index == 0 ? value : 120);
    QCOMPARE(m_d->BlindTipUpTime, index == 1 ? value : 110);
    QCOMPARE(m_d->BlindTipDownTime, index == 2 ? value : 110);
    QCOMPARE(m_d->BlindTipPause, index == 3 ? value : 300);
    QCOMPARE(m_d->BlindTipCount, index == 4 ? value : 6);
}

// The first dialog lives in its own block, so it is destroyed before the second one opens on the
// same project.
void TestStorentimer::escapeOnlyWhileUnchanged()
{
    {
        Storentimer w(*m_d);
        w.show();
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
    }
    Storentimer w(*m_d);
    w.show();
    slider(w, 3)->setValue(500);
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    // The moved value stays in the dialog until Command1_Click; the project still holds the
    // default 300.
    QCOMPARE(m_d->BlindTipPause, 300);
    w.Command1_Click();
    QVERIFY(!w.isVisible());
    QCOMPARE(m_d->BlindTipPause, 500);
}

// All five values start away from the standard, so each check at the end proves that its value was
// replaced and stored.
void TestStorentimer::standardValues()
{
    m_d->BlindRunTime = 30;
    m_d->BlindTipUpTime = 200;
    m_d->BlindTipDownTime = 40;
    m_d->BlindTipPause = 900;
    m_d->BlindTipCount = 0;
    Storentimer w(*m_d);
    w.show();
    QCOMPARE(captions(w).first(), QStringLiteral("30  Sekunden"));
    QCOMPARE(captions(w).last(), QStringLiteral("Kein Wippen"));
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(m_d->ProjectModified, 1);
    QCOMPARE(m_d->BlindRunTime, 30);  // nothing stored yet
    QCOMPARE(captions(w).first(), QStringLiteral("2  Minuten, 0  Sekunden"));
    // Loading the standard values counts as a change, so Esc is ignored just as after moving a
    // slider.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    w.Command1_Click();
    QCOMPARE(m_d->BlindRunTime, 120);
    QCOMPARE(m_d->BlindTipUpTime, 110);
    QCOMPARE(m_d->BlindTipDownTime, 110);
    QCOMPARE(m_d->BlindTipPause, 300);
    QCOMPARE(m_d->BlindTipCount, 6);
}

// Values are pulled to the nearest end of the slider's range: 5000 becomes 600, 5 becomes 30 and
// -3 becomes 0. This adjustment does not count as a change by the user, yet closing through
// Command1_Click writes the adjusted values to the project.
void TestStorentimer::outOfRangeValuesOpenInRange()
{
    m_d->BlindRunTime = 5000;
    m_d->BlindTipUpTime = 5;
    m_d->BlindTipCount = -3;
    Storentimer w(*m_d);
    w.show();
    QCOMPARE(slider(w, 0)->value(), 600);
    QCOMPARE(slider(w, 1)->value(), 30);
    QCOMPARE(captions(w).last(), QStringLiteral("Kein Wippen"));
    QVERIFY(!w.changed());
    w.Command1_Click();
    QCOMPARE(m_d->BlindRunTime, 600);
    QCOMPARE(m_d->BlindTipUpTime, 30);
    QCOMPARE(m_d->BlindTipCount, 0);
}

QTEST_MAIN(TestStorentimer)
#include "tst_storentimer.moc"
