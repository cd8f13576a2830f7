// The options dialog "IP-Adresse und Wetterstation", driven headless with
// scripted answers and a fixed reading of the PC's network.

#include "core/projectdata.h"
#include "core/ui/ipanzeige.h"
#include "core/ui/windowhelpers.h"
#include "master/addresscheck.h"
#include "master/ui/setup.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace qov;
using namespace qov::master;
using qov::master::ui::Setup;
using platform::MsgAnswer;

namespace {
// The dialog shows the verdict of its address and port check as a field background; the tests
// compare that background with these exact colours, red for refused and green for accepted.
const QColor kLightRed(255, 192, 192);
const QColor kLightGreen(192, 255, 192);
}  // namespace

// Each test builds a Setup on the stack over the shared project data, calls its click handlers
// directly or clicks child controls found by object name, then compares the project data, the
// field colours and the recorded message boxes. Boxes take their answers from a queue, so an
// answer has to be queued before the call that shows the box.
class TstSetup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    // One folder serves all tests, because it lives as long as the test object, while data and
    // prompts are made anew for each test and each data row.
    QTemporaryDir folder;

    // Looks a control up by object name anywhere below the window. A missing name ends the whole
    // run through qFatal, so callers use the pointer without a null check.
    template <typename T>
    static T *child(QWidget &window, const char *name)
    {
        T *found = window.findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("control %s missing", name);
        return found;
    }
    static QLineEdit *field(QWidget &window, const char *name) { return child<QLineEdit>(window, name); }
    static QColor background(QWidget &window, const char *name)
    {
        return field(window, name)->palette().color(QPalette::Base);
    }
    // Replaces the whole text, since the first key overwrites the selection. The keys go straight
    // to the edit without a mouse click, so the dialog's click handler does not run; tests that
    // need it call Text2_Click or Text3_Click first.
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

private slots:
    void init()
    {
        data = std::make_unique<ProjectData>();
        // The project holds the same address twice: padded to three digits per part as entered,
        // and in plain form. Tests check both, because OK has to keep them in step.
        data->MasterAddress = QStringLiteral("192.168.000.010");
        data->MasterIp = QStringLiteral("192.168.0.10");
        data->MasterPort = 5001;
        data->WeatherStationType = 2;
        data->DefaultFolder = folder.path();
        prompts = std::make_unique<test::ScriptedPrompts>();
        master::ui::setPcNetworkSource([] {
            NetworkAdapter adapter;
            adapter.mac = QStringLiteral("00:11:22:33:44:55");
            adapter.gateways = {QStringLiteral("192.168.0.1")};
            adapter.addresses = {QStringLiteral("192.168.0.20"), QStringLiteral("fe80::1")};
            adapter.masks = {QStringLiteral("255.255.255.0"), QStringLiteral("64")};
            adapter.dnsHostName = QStringLiteral("werkstatt");
            return readPcNetworkInfo(QStringLiteral("werkstatt"), {adapter});
        });
    }

    void cleanup()
    {
        master::ui::setPcNetworkSource({});
        // An answer still queued means that an expected box never appeared, so this fails the test
        // even if its own comparisons passed.
        QCOMPARE(prompts->pendingAnswers(), 0);
        prompts.reset();
        data.reset();
    }

    void opensWithTheSettings()
    {
        // Declared before the dialog so that it outlives it. The checks of the window against the
        // screen further down depend on it, and no other test here creates one.
        const qov::ui::ScreenFit fit(*qApp);
        Setup dialog(*data);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("IP-Adresse und Wetterstation"));
        QCOMPARE(field(dialog, "Text2")->text(), QStringLiteral("192.168.000.010"));
        QCOMPARE(field(dialog, "Text3")->text(), QStringLiteral("5001"));
        // The field shows the cleaned path, while the project keeps the path as it was set until
        // OK is pressed.
        QCOMPARE(field(dialog, "Text1")->text(), QDir::cleanPath(folder.path()));
        QCOMPARE(field(dialog, "Text1")->toolTip(), QStringLiteral("Keine Eingabe möglich"));
        QVERIFY(child<QRadioButton>(dialog, "Option1_2")->isChecked());
        QCOMPARE(child<QRadioButton>(dialog, "Option1_3")->text(),
                 QStringLiteral("Wetterstation WSC11 ist am Master angeschlossen (Beta)"));
        QVERIFY(child<QLabel>(dialog, "Label4")->text().isEmpty());
        QVERIFY(!dialog.changedFlag());
        QVERIFY(dialog.uncheckedFlag());
        // Heights are kept in twips, 15 to the pixel, which is why the pixel comparisons below
        // divide by 15.
        QCOMPARE(dialog.heightTwips(), Setup::CollapsedHeight);

        // The PC's settings are read on opening.
        QCOMPARE(field(dialog, "Text5_0")->text(), QStringLiteral("192.168.0.20"));
        QCOMPARE(field(dialog, "Text5_1")->text(), QStringLiteral("255.255.255.0"));
        QCOMPARE(field(dialog, "Text5_2")->text(), QStringLiteral("192.168.0.1"));
        QCOMPARE(data->PcIpAddress, QStringLiteral("192.168.0.20"));
        QCOMPARE(data->PcSubnetMask, QStringLiteral("255.255.255.0"));
        auto *details = child<QListWidget>(dialog, "List1");
        QVERIFY(!details->isVisible());
        // The list is already filled while hidden; the check box only changes its visibility.
        QCOMPARE(details->item(0)->text(), QStringLiteral("PC-NAME:\twerkstatt"));
        child<QCheckBox>(dialog, "Check2")->click();
        QVERIFY(details->isVisible());
        child<QCheckBox>(dialog, "Check2")->click();
        QVERIFY(!details->isVisible());

        // "Ändern" opens the folder panel and closes it again; open, the
        // window grows no further than the screen's bottom (the test's
        // screen is lower than the open window) and scrolls to the rest.
        dialog.Command2_Click();
        // heightTwips gives the designed height even when the real window is cut to the screen, so
        // it equals ExpandedHeight although the frame is smaller.
        QCOMPARE(dialog.heightTwips(), Setup::ExpandedHeight);
        const QRect available = dialog.screen()->availableGeometry();
        // A precondition of the test: on a screen tall enough for the open window nothing would be
        // cut and no scroll bar would appear.
        QVERIFY(available.height() < Setup::ExpandedHeight / 15);
        QVERIFY(available.contains(dialog.frameGeometry()));
        QCOMPARE(qov::ui::designSize(&dialog).height(), Setup::ExpandedHeight / 15);
        QVERIFY(qov::ui::screenFitArea(&dialog));
        // The scroll bar follows the new size only once events have been processed, so this polls
        // instead of checking at once.
        QTRY_VERIFY(qov::ui::screenFitArea(&dialog)->verticalScrollBar()->isVisible());
        dialog.Command2_Click();
        QCOMPARE(dialog.heightTwips(), Setup::CollapsedHeight);
        QCOMPARE(dialog.height(), Setup::CollapsedHeight / 15);
        QTRY_VERIFY(!qov::ui::screenFitArea(&dialog)->verticalScrollBar()->isVisible());
        QCOMPARE(data->ProjectModified, std::int16_t(0));
    }

    void okStoresAddressPortAndStation()
    {
        Setup dialog(*data);
        dialog.show();
        dialog.Text2_Click();
        // Leading zeros are padding, not octal: 077 has to be stored as 77 in MasterIp, not 63,
        // while MasterAddress keeps the typed form. The port text 08080 likewise becomes 8080.
        type(field(dialog, "Text2"), QStringLiteral("192.168.000.077"));
        dialog.Text3_Click();
        type(field(dialog, "Text3"), QStringLiteral("08080"));
        child<QRadioButton>(dialog, "Option1_0")->click();
        dialog.OK_Click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(data->MasterAddress, QStringLiteral("192.168.000.077"));
        QCOMPARE(data->MasterIp, QStringLiteral("192.168.0.77"));
        QCOMPARE(data->MasterPort, 8080);
        QCOMPARE(data->WeatherStationType, std::int16_t(0));
        // OK writes the folder back from its field, so the project now holds the cleaned path.
        QCOMPARE(data->DefaultFolder, QDir::cleanPath(folder.path()));
        QCOMPARE(data->ProjectModified, std::int16_t(1));
        QCOMPARE(prompts->shown().size(), 0);
    }

    void okOnAnUntouchedDialogChecksWithTheNetworkComparison()
    {
        data->MasterAddress = QStringLiteral("10.0.0.5");
        Setup dialog(*data);
        dialog.show();
        prompts->queueAnswer(MsgAnswer::Ok);  // the network warning; the check still succeeds
        dialog.OK_Click();
        QCOMPARE(prompts->shown().size(), 1);
        QCOMPARE(prompts->shown().first().title, QStringLiteral("Warnung"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(data->MasterIp, QStringLiteral("10.0.0.5"));
    }

    void cancelRestoresEverything()
    {
        Setup dialog(*data);
        dialog.show();
        // Kept only for the last check, which proves that the root path chosen below really
        // differs from the folder shown at the start.
        const QString folderText = field(dialog, "Text1")->text();
        dialog.Text2_Click();
        type(field(dialog, "Text2"), QStringLiteral("192.168.0.99"));
        type(field(dialog, "Text3"), QStringLiteral("80"));
        dialog.Command3_Click();  // the IP check stores address and port at once
        QCOMPARE(data->MasterIp, QStringLiteral("192.168.0.99"));
        QCOMPARE(data->MasterPort, 80);
        QCOMPARE(child<QLabel>(dialog, "Label4")->text(), QStringLiteral("IP Adresse = 192.168.0.99"));
        QCOMPARE(background(dialog, "Text2"), kLightGreen);
        QCOMPARE(background(dialog, "Text3"), kLightGreen);
        child<QRadioButton>(dialog, "Option1_1")->click();
        // Stands for a choice in the folder panel; the field follows at once, before OK.
        dialog.Dir1_Change(QDir::rootPath());
        QCOMPARE(field(dialog, "Text1")->text(), QDir::rootPath());

        // Only Yes cancels.
        prompts->queueAnswer(MsgAnswer::No);
        dialog.Command4_Click();
        QVERIFY(dialog.isVisible());
        const auto &question = prompts->shown().first();
        QCOMPARE(question.text, QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"));
        QCOMPARE(question.title, QStringLiteral("Abbrechen?"));
        QCOMPARE(question.buttons, platform::MsgButtons::YesNoCancel);
        QCOMPARE(question.icon, platform::MsgIcon::Question);
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(prompts->beeps(), 1);

        prompts->queueAnswer(MsgAnswer::Yes);
        dialog.Command4_Click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        // Cancel goes back to the values from opening, including the address and port that the IP
        // check had already stored. ProjectModified is still 0 because the check, unlike OK, does
        // not set it.
        QCOMPARE(data->MasterAddress, QStringLiteral("192.168.000.010"));
        QCOMPARE(data->MasterIp, QStringLiteral("192.168.0.10"));
        QCOMPARE(data->MasterPort, 5001);
        QCOMPARE(data->WeatherStationType, std::int16_t(2));
        QCOMPARE(data->DefaultFolder, folder.path());
        QCOMPARE(data->ProjectModified, std::int16_t(0));
        QVERIFY(folderText != QDir::rootPath());
    }

    void refusedAddressKeepsTheDialogOpen()
    {
        Setup dialog(*data);
        dialog.show();
        dialog.Text2_Click();
        // Two dots where an address needs three, hence the message about too few.
        type(field(dialog, "Text2"), QStringLiteral("1.2.3"));
        child<QRadioButton>(dialog, "Option1_3")->click();
        prompts->queueAnswer(MsgAnswer::Ok);
        dialog.OK_Click();
        QCOMPARE(prompts->shown().last().text, QStringLiteral("Zuwenig Punkte"));
        QVERIFY(dialog.isVisible());
        QCOMPARE(background(dialog, "Text2"), kLightRed);
        // Already stored: the modified flag and the weather station.
        QCOMPARE(data->ProjectModified, std::int16_t(1));
        // OK stores the station and the modified flag before it checks the address, so a refusal
        // leaves both changed while the address stays as it was.
        QCOMPARE(data->WeatherStationType, std::int16_t(3));
        QCOMPARE(data->MasterAddress, QStringLiteral("192.168.000.010"));

        // Cancel restores the weather station, not the modified flag.
        prompts->queueAnswer(MsgAnswer::Yes);
        dialog.Command4_Click();
        QCOMPARE(data->WeatherStationType, std::int16_t(2));
        QCOMPARE(data->ProjectModified, std::int16_t(1));
    }

    void ipCheckMarksTheRefusedField_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("addressRed");
        QTest::addColumn<bool>("portRed");
        QTest::addColumn<QString>("focus");
        QTest::newRow("port") << "192.168.0.5" << "81" << false << true << "Text3";
        QTest::newRow("address") << "1.2.3.4.5" << "5001" << true << false << "Text2";
        // This text has the right three dots but an empty second part. It ends in the unexpected
        // case, which marks both fields and puts the focus on the address.
        QTest::newRow("unexpected") << "1..2.3" << "5001" << true << true << "Text2";
    }
    void ipCheckMarksTheRefusedField()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(bool, addressRed);
        QFETCH(bool, portRed);
        QFETCH(QString, focus);
        Setup dialog(*data);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.Text2_Click();
        type(field(dialog, "Text2"), address);
        type(field(dialog, "Text3"), port);
        prompts->queueAnswer(MsgAnswer::Ok);
        dialog.Command3_Click();
        // Compares against red only, so a field that is not refused may have any other colour.
        QCOMPARE(background(dialog, "Text2") == kLightRed, addressRed);
        QCOMPARE(background(dialog, "Text3") == kLightRed, portRed);
        QCOMPARE(dialog.focusWidget()->objectName(), focus);
        QVERIFY(child<QLabel>(dialog, "Label4")->text().isEmpty());
        QCOMPARE(data->MasterAddress, QStringLiteral("192.168.000.010"));
        QVERIFY(dialog.uncheckedFlag());
    }

    void editingWithoutAClickDoesNotAsk()
    {
        Setup dialog(*data);
        dialog.show();
        type(field(dialog, "Text2"), QStringLiteral("192.168.0.44"));
        // The changed flag comes from clicking a field, not from its text. Cancel asks only when
        // the flag is set, so no answer is queued here.
        QVERIFY(!dialog.changedFlag());
        dialog.Command4_Click();  // no question
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(data->MasterAddress, QStringLiteral("192.168.000.010"));
    }

    void stationOutsideTheTableStaysUnlessChosen()
    {
        // The four buttons stand for types 0 to 3, so 7 checks none of them, and OK then has to
        // leave the stored value alone instead of writing a default.
        data->WeatherStationType = 7;
        Setup dialog(*data);
        dialog.show();
        for (const char *name : {"Option1_0", "Option1_1", "Option1_2", "Option1_3"})
            QVERIFY(!child<QRadioButton>(dialog, name)->isChecked());
        dialog.OK_Click();
        QCOMPARE(data->WeatherStationType, std::int16_t(7));
    }

    void communicationCheckOpensTheInformationWindow()
    {
        Setup dialog(*data);
        dialog.show();
        QString opened;
        // Has to be set before Command1_Click, which does not return while its modal window is
        // open. The timer fires inside that window's event loop, notes its name and closes it;
        // without it the test would hang.
        QTimer::singleShot(0, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        dialog.Command1_Click();
        QCOMPARE(opened, QStringLiteral("Infofenster"));
        // The communication check runs the IP check first, so the address counts as checked and is
        // shown. It also sets the changed flag, though no field was clicked or edited.
        QVERIFY(!dialog.uncheckedFlag());
        QCOMPARE(child<QLabel>(dialog, "Label4")->text(), QStringLiteral("IP Adresse = 192.168.0.10"));
        QVERIFY(dialog.changedFlag());
    }

    void ipConfigurationShowsTheSystemsOutput()
    {
        Setup dialog(*data);
        dialog.show();
        dialog.Command5_Click();
        auto *window = dialog.findChild<qov::ui::IpAnzeige *>(QStringLiteral("IpAnzeige"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // The window is not modal, so Command5_Click returns while the output is still being
        // collected; hence the wait for isFinished below.
        QVERIFY(!window->isModal());
        QCOMPARE(window->findChild<QPushButton *>(QStringLiteral("Schliessen"))->text(), QStringLiteral("Schliessen"));
        QTRY_VERIFY(window->isFinished());
        // The output depends on the machine the test runs on, so only its presence can be checked.
        QVERIFY(!window->text().isEmpty());
    }
};

QTEST_MAIN(TstSetup)
#include "tst_setup.moc"
