// The restart countdown: seconds from the module counter, the reference-run
// note, and the window "Neustart auslösen" ticked by hand.

#include "core/projectdata.h"
#include "master/transfercountdown.h"
#include "master/ui/progressform.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using master::ui::Progress_Form;

// Checks the restart countdown from its arithmetic up to the modal window. The first two tests
// feed table rows to free functions; the others build a Progress_Form on a ProjectData and read
// its controls by object name. DescriptorModuleCounter goes in as a module count and holds the
// seconds once the form exists. Every test and table row gets a fresh ProjectData, so no counter
// or matrix value carries over. Ticks are direct Timer1_Timer calls, except in the modal test,
// where the form's own timer runs.
class TstTransferCountdown : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProjectData> data;

    // Finds a control by its object name and aborts the run if it is missing: a helper that
    // returns a pointer cannot leave through QVERIFY, and a null pointer would crash the caller
    // without naming the control.
    template <typename T>
    static T *child(QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("control %s missing", name);
        return found;
    }

    static QString label(Progress_Form &form) { return child<QLabel>(form, "Label1")->text(); }

private slots:
    void init() { data = std::make_unique<ProjectData>(); }
    void cleanup() { data.reset(); }

    // The rows follow modules / 10 in whole numbers plus 3: 95 gives 9 + 3 = 12 and 270 gives 27 +
    // 3 = 30. For -50 the sum would be -2, yet 3 is expected, so 3 is the lower bound.
    void turnsModulesIntoSeconds_data()
    {
        QTest::addColumn<int>("modules");
        QTest::addColumn<int>("seconds");
        QTest::newRow("no module") << 0 << 3;
        QTest::newRow("9 modules") << 9 << 3;
        QTest::newRow("10 modules") << 10 << 4;
        QTest::newRow("95 modules") << 95 << 12;
        QTest::newRow("forced restart") << 270 << 30;
        QTest::newRow("negative counter") << -50 << 3;
    }

    void turnsModulesIntoSeconds()
    {
        QFETCH(int, modules);
        QFETCH(int, seconds);
        QCOMPARE(master::restartCountdownSeconds(std::int16_t(modules)), seconds);
    }

    // In plane 0 the values 14, 15 and 16 call for the note, while 13 and -1 do not. The same 14
    // in plane 1 or in the Wetter matrix does not count either.
    void notesAReferenceRun_data()
    {
        QTest::addColumn<QString>("matrix");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("plane");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("note");
        QTest::newRow("none") << "" << 0 << 0 << 0 << false;
        QTest::newRow("key drives a blind to a position") << "Tasten" << 5 << 0 << 14 << true;
        QTest::newRow("plain switching") << "Tasten" << 5 << 0 << 13 << false;
        QTest::newRow("value 14 only in plane 1") << "Tasten" << 5 << 1 << 14 << false;
        QTest::newRow("clock entry") << "Schaltuhren" << 255 << 0 << 15 << true;
        QTest::newRow("last function-module function") << "Template" << 447 << 0 << 16 << true;
        QTest::newRow("weather, another family") << "Wetter" << 3 << 0 << 14 << false;
        QTest::newRow("negative value") << "Timer" << 0 << 0 << -1 << false;
    }

    void notesAReferenceRun()
    {
        QFETCH(QString, matrix);
        QFETCH(int, source);
        QFETCH(int, plane);
        QFETCH(int, value);
        QFETCH(bool, note);
        if (!matrix.isEmpty())
            data->matrix(matrix, QStringLiteral("Switch"))->at(source, 1023, plane) = std::int16_t(value);
        QCOMPARE(master::needsReferenceRunNote(*data), note);
    }

    // Counter 0: 3 seconds, down to 0, then "Fertig!" one tick later; only
    // then the window can be closed, also with Esc.
    void countsDownAndFinishes()
    {
        data->DescriptorModuleCounter = 0;
        Progress_Form form(*data, nullptr, 60000);
        QCOMPARE(form.seconds(), 3);
        QCOMPARE(int(data->DescriptorModuleCounter), 3);
        QCOMPARE(label(form), QStringLiteral("Neustart Master 3 Sekunden ..."));
        QCOMPARE(child<QProgressBar>(form, "ProgressBar1")->maximum(), 3);
        QVERIFY(!child<QPushButton>(form, "Command2")->isEnabled());
        // isHidden is asked instead of isVisible because the form is not shown yet, and a child of
        // an unshown window is never visible.
        QVERIFY(child<QLabel>(form, "Label2")->isHidden());
        QCOMPARE(form.palette().color(QPalette::Window), QColor(255, 192, 192));

        form.show();
        const QStringList expected = {QStringLiteral("Neustart Master 2 Sekunden ..."),
                                      QStringLiteral("Neustart Master 1 Sekunden ..."),
                                      QStringLiteral("Neustart Master 0 Sekunden ...")};
        for (const QString &text : expected) {
            QTest::keyClick(&form, Qt::Key_Escape);
            QVERIFY(form.isVisible());
            form.Timer1_Timer();
            QCOMPARE(label(form), text);
        }
        QVERIFY(!form.isFinished());
        form.Timer1_Timer();
        QCOMPARE(label(form), QStringLiteral("Fertig!"));
        QVERIFY(form.isFinished());
        QCOMPARE(form.palette().color(QPalette::Window), QColor(192, 255, 192));
        QVERIFY(!child<QTimer>(form, "Timer1")->isActive());
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    void forcedRestartTakes31Ticks()
    {
        data->DescriptorModuleCounter = 270;
        data->array_matrix_Tasten_Switch.at(0, 0, 0) = 14;
        Progress_Form form(*data, nullptr, 60000);
        QVERIFY(!child<QLabel>(form, "Label2")->isHidden());
        QCOMPARE(child<QLabel>(form, "Label2")->text(),
                 QStringLiteral("Einige Motorantriebe werden möglicherweise eine Referenzfahrt ausführen, bevor die "
                                "Position angefahren wird."));
        int ticks = 0;
        // The bound of 100 ends the loop if the form never finishes, so the comparison below fails
        // instead of the test hanging.
        while (!form.isFinished() && ticks < 100) {
            form.Timer1_Timer();
            ++ticks;
        }
        // 270 modules give 30 seconds: 30 ticks bring the count to 0 and one more finishes it.
        QCOMPARE(ticks, 31);
        QCOMPARE(int(data->DescriptorModuleCounter), 30);
    }

    // Shown modally with a fast timer: the caller goes on once the
    // installer clicked "Schliessen".
    void modalCountdownReturnsAfterClose()
    {
        data->DescriptorModuleCounter = 95;
        master::ui::setRestartCountdownTickMs(1);
        bool clicked = false;
        QTimer poll;
        poll.setInterval(5);
        // showRestartCountdown blocks in an event loop of its own, so the click has to come from a
        // timer that fires inside it. Polls before the end do nothing; 95 modules mean 12 seconds,
        // thus 13 ticks.
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *form = qobject_cast<Progress_Form *>(QApplication::activeModalWidget());
            if (form && form->isFinished()) {
                clicked = true;
                QTest::mouseClick(child<QPushButton>(*form, "Command2"), Qt::LeftButton);
            }
        });
        poll.start();
        master::ui::showRestartCountdown(*data, nullptr);
        // The tick length outlives the window, so it is set back before the checks: a failing
        // QVERIFY returns at once and would leave 1 ms in force.
        master::ui::setRestartCountdownTickMs(1000);
        QVERIFY(clicked);
        QCOMPARE(int(data->DescriptorModuleCounter), 12);
    }
};

QTEST_MAIN(TstTransferCountdown)
#include "tst_transfer_countdown.moc"
