// The main window's menu "IP-Kameras" opens the older app's cameras window
// of the program, as an installer reaches it.

#include "app/programwindows.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "core/ui/windowcommands.h"
#include "shell/ui/haupt.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace qov;

class TstIpKamerasMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::registerProgramWindows(); }
    void cleanupTestCase() { ui::clearRegisteredWindows(); }

    // The dialog is looked at from inside its own modal loop: a timer started beforehand finds it,
    // notes what it is and closes it, and the checks run after the trigger has returned.
    void entryOpensTheWindow()
    {
        test::ScriptedPrompts prompts;
        ResetProjectData(projectData());
        // Starts from 0, so the last check shows that opening and leaving the window does not mark
        // the project as changed.
        projectData().ProjectModified = 0;
        ui::Haupt main(projectData());
        QAction *entry = main.findChild<QAction *>(QStringLiteral("IP_Kameras_Mnu"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("TERAVIN App Kamera-Funktionen (veraltet)"));
        QVERIFY(entry->isEnabled());
        QVERIFY(!entry->toolTip().contains(QStringLiteral("noch nicht verfügbar")));

        // Stays empty if no dialog ever becomes modal, which fails the name check below.
        QString opened;
        bool wasModal = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // No modal dialog yet: the next tick, 10 ms later, looks again.
            if (!dialog)
                return;
            // Read before the click, which ends the dialog.
            opened = dialog->objectName();
            wasModal = dialog->isModal();
            // Leaving through "&Abbrechen" with nothing changed asks nothing.
            if (auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("Abbrechen")))
                cancel->click();
            else
                dialog->done(QDialog::Rejected);
        });
        poll.start();
        entry->trigger();
        poll.stop();
        QCOMPARE(opened, QStringLiteral("IP_Kameras"));
        QVERIFY(wasModal);
        QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(projectData().ProjectModified, std::int16_t(0));
    }
};

QTEST_MAIN(TstIpKamerasMenu)
#include "tst_ipkameras_menu.moc"
