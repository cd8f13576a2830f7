// The transfer window "Daten senden" driven headless: its initial state, the
// debug frame, saving, the clock frame and the send road through its
// buttons against the simulated Master.

#include "core/projectdata.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "master/tst_transfer_support.h"
#include "master/ui/initflash.h"
#include "master/ui/progressform.h"
#include "platform/ansi.h"
#include "support/paintclock.h"
#include "support/pumpprobe.h"
#include "support/scriptedprompts.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"
#include "support/soapreplies.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace qov;
using master::ui::Init_flash;
using platform::MsgAnswer;
using test::SimMaster;

// Operates the transfer window through its real controls, found by object name, while a simulated
// Master answers over the network. Each test starts from a small project saved to a temporary
// folder and pointed at the simulator, with the clock fixed. A click handler may run a whole
// transfer before it returns, so dialog answers, timers and probes must be in place before the
// click. Results are read from the window's log and bar, the project data, the files written and
// the requests received. Settings that outlive a window, such as the countdown tick and registered
// windows, are put back by the tests that change them.
class TstTransferWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<test::TempSettings> settings;
    std::unique_ptr<test::FixedClock> clock;
    std::unique_ptr<test::FastMasterLink> fast;
    std::unique_ptr<SimMaster> sim;
    std::unique_ptr<ProjectData> data;
    std::unique_ptr<QTemporaryDir> dir;

    // Finds a control by type and object name at any depth. A missing control ends the whole run
    // through qFatal, which is why callers use the result without a null check.
    template <typename T>
    static T *child(QWidget &window, const QString &name)
    {
        T *found = window.findChild<T *>(name);
        if (!found)
            qFatal("control %s missing", qPrintable(name));
        return found;
    }
    static QPushButton *button(QWidget &window, const char *name)
    {
        return child<QPushButton>(window, QString::fromLatin1(name));
    }
    // The text box returns its lines separated by a bare line feed, so expected log texts here use
    // \n where the recording view's log has \r\n.
    static QString log(Init_flash &window) { return child<QPlainTextEdit>(window, QStringLiteral("Text1"))->toPlainText(); }
    // Where the bar stands, as a share of its length.
    static double barShare(QWidget &window)
    {
        const auto *bar = child<QProgressBar>(window, QStringLiteral("ProgressBar1"));
        return double(bar->value() - bar->minimum()) / double(bar->maximum() - bar->minimum());
    }

    // Clicks "Konfiguration zum Master senden" and closes the countdown
    // once it has run down.
    void clickSend(Init_flash &window)
    {
        // The tick is set outside any window and applies to countdowns opened later, so it is
        // shortened before the click and put back to 1000 after it.
        master::ui::setRestartCountdownTickMs(1);
        QTimer closer;
        closer.setInterval(5);
        // The click below does not return while the modal countdown is open, so only a timer
        // firing inside the countdown's own event loop can close it. Before the form exists or has
        // run down, a tick does nothing.
        connect(&closer, &QTimer::timeout, this, [] {
            auto *form = qobject_cast<master::ui::Progress_Form *>(QApplication::activeModalWidget());
            // Command2 is looked up in the countdown form. The transfer window has a button of the
            // same name.
            if (form && form->isFinished())
                QTest::mouseClick(button(*form, "Command2"), Qt::LeftButton);
        });
        closer.start();
        QTest::mouseClick(button(window, "Command14"), Qt::LeftButton);
        master::ui::setRestartCountdownTickMs(1000);
    }

private slots:
    void init()
    {
        prompts = std::make_unique<test::ScriptedPrompts>();
        settings = std::make_unique<test::TempSettings>();
        // 3 February 2025 is a Monday. The single-digit parts of date and time show whether
        // leading zeros are kept.
        clock = std::make_unique<test::FixedClock>(QDateTime(QDate(2025, 2, 3), QTime(9, 5, 7)));
        fast = std::make_unique<test::FastMasterLink>();
        sim = std::make_unique<SimMaster>();
        QVERIFY(sim->start());
        data = std::make_unique<ProjectData>();
        dir = std::make_unique<QTemporaryDir>();
        // saveSmallProject returns empty bytes when generating or writing fails, so a broken setup
        // stops here. It needs the running simulator and the folder made above.
        QVERIFY(!test::saveSmallProject(*data, *sim, dir->filePath(QStringLiteral("Haus.qovnet"))).isEmpty());
        data->DefaultFolder = dir->path();
        // With these two values the window leaves the clock settings alone when it opens. Tests of
        // the weather-station case set others before they create the window.
        data->WeatherStationType = 0;
        data->ClockSyncMode = 0;
    }

    void cleanup()
    {
        // A leftover answer means that a dialog the test expected was not shown.
        QCOMPARE(prompts->pendingAnswers(), 0);
        data.reset();
        sim.reset();
        fast.reset();
        clock.reset();
        settings.reset();
        prompts.reset();
        dir.reset();
    }

    void opensIdleEachTime()
    {
        // The second pass opens a new window after the first was left with text in its log, so
        // anything kept between openings would show.
        for (int opening = 0; opening < 2; ++opening) {
            Init_flash window(*data);
            window.show();
            QCOMPARE(window.windowTitle(), QStringLiteral("Daten senden"));
            QVERIFY(log(window).isEmpty());
            QVERIFY(child<QProgressBar>(window, QStringLiteral("ProgressBar1"))->isHidden());
            QVERIFY(!window.isDebugFrameShown());
            QVERIFY(child<QGroupBox>(window, QStringLiteral("Frame2"))->isHidden());
            QVERIFY(child<QFrame>(window, QStringLiteral("Frame4"))->isHidden());
            // The floating waiting notice is high enough for its text; the
            // frame's line does not run through it.
            QVERIFY(child<QFrame>(window, QStringLiteral("Frame4"))->height() >=
                    child<QLineEdit>(window, QStringLiteral("Text2"))->sizeHint().height());
            // The sizes are written as quotients: 11385 / 15 = 759 wide and 8385 / 15 = 559 high.
            QCOMPARE(window.size(), QSize(11385 / 15, 8385 / 15));
            QCOMPARE(child<QLabel>(window, QStringLiteral("Label3"))->text(),
                     QStringLiteral("Ziel: 127.0.0.1:%1").arg(sim->port()));
            // The Web-App window belongs to another part of the program.
            QVERIFY(!button(window, "Command23")->isEnabled());
            QVERIFY(!button(window, "Command23")->toolTip().isEmpty());
            QVERIFY(button(window, "Command2")->isEnabled());
            // Leaves a trace in the log that the next opening must not show.
            child<QPlainTextEdit>(window, QStringLiteral("Text1"))->setPlainText(QStringLiteral("Rest"));
        }
    }

    // The Web-App and information windows belong to other parts of the
    // program; once registered, their buttons open them over this window.
    void opensTheRegisteredWindows()
    {
        QList<QString> opened;
        qov::ui::registerWindow(QStringLiteral("QOVapp_Form"), [&](QWidget *owner) {
            // Inside the lambda a failed QVERIFY leaves only the lambda. The name is then not
            // appended, and the comparison at the end fails as well.
            QVERIFY(qobject_cast<Init_flash *>(owner));
            opened.append(QStringLiteral("QOVapp_Form"));
        });
        qov::ui::registerWindow(QStringLiteral("Infofenster"),
                                [&](QWidget *) { opened.append(QStringLiteral("Infofenster")); });
        // The windows are registered before this one is created, so that it finds them when it
        // sets up its buttons.
        Init_flash window(*data);
        QVERIFY(button(window, "Command23")->isEnabled());
        QTest::mouseClick(button(window, "Command23"), Qt::LeftButton);
        QTest::mouseClick(button(window, "Command5"), Qt::LeftButton);
        // The registered functions refer to the local list and the registry outlives this test.
        // Clearing comes before the comparison, which would leave the function on failure.
        qov::ui::clearRegisteredWindows();
        QCOMPARE(opened, (QList<QString>{QStringLiteral("QOVapp_Form"), QStringLiteral("Infofenster")}));
    }

    void togglesTheDebugFrame()
    {
        Init_flash window(*data);
        window.show();
        QLabel *image = child<QLabel>(window, QStringLiteral("Image2"));
        QTest::mouseClick(image, Qt::LeftButton);
        QVERIFY(window.isDebugFrameShown());
        // 10185 / 15 = 679, so the open debug frame makes the window 120 pixels higher than the
        // 559 it returns to.
        QCOMPARE(window.height(), 10185 / 15);
        QTest::mouseClick(image, Qt::LeftButton);
        QVERIFY(!window.isDebugFrameShown());
        QCOMPARE(window.height(), 8385 / 15);
        // A third click shows that closing the frame left it able to open again.
        QTest::mouseClick(image, Qt::LeftButton);
        QVERIFY(window.isDebugFrameShown());
    }

    // "Konfiguration zum Master senden": the generator's lines and the
    // road's lines in the log, the countdown closed by the installer.
    void sendsThroughTheWindow()
    {
        master::ui::setRestartCountdownTickMs(1);
        QTimer closer;
        closer.setInterval(5);
        // The timer starts before the window exists. Until this pointer is set, a tick finds
        // nothing to check.
        Init_flash *sending = nullptr;
        bool countdownSeen = false;
        bool waitingOverCountdown = false;
        connect(&closer, &QTimer::timeout, this, [&] {
            auto *form = qobject_cast<master::ui::Progress_Form *>(QApplication::activeModalWidget());
            if (form && sending) {
                countdownSeen = true;
                // The log beside the countdown is to be read, not covered.
                if (child<QFrame>(*sending, QStringLiteral("Frame4"))->isVisible())
                    waitingOverCountdown = true;
            }
            if (form && form->isFinished())
                QTest::mouseClick(button(*form, "Command2"), Qt::LeftButton);
        });
        closer.start();
        Init_flash window(*data);
        // The window has to be shown, since isVisible is false for any child of a hidden window
        // and the check in the timer would then prove nothing.
        window.show();
        sending = &window;

        QTest::mouseClick(button(window, "Command14"), Qt::LeftButton);
        master::ui::setRestartCountdownTickMs(1000);

        QCOMPARE(window.lastSendOutcome(), master::SendOutcome::Sent);
        QVERIFY(countdownSeen);
        QVERIFY(!waitingOverCountdown);
        const QString text = log(window);
        QVERIFY2(text.startsWith(QStringLiteral("Daten generieren --->\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Header generieren ---> ok\nSetup-File generieren ---> ok\n")));
        QVERIFY(text.endsWith(QStringLiteral("XML-Datei gesendet\n\nOK\n")));
        QCOMPARE(barShare(window), 1.0);
        QVERIFY(child<QGroupBox>(window, QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(child<QFrame>(window, QStringLiteral("Frame4"))->isHidden());
        QVERIFY(child<QLineEdit>(window, QStringLiteral("TextVerbind"))->isHidden());
        // The three requests are the probe for the device states, the upload of the setup file and
        // the upload of the descriptors.
        QCOMPARE(sim->requestCount(), 3);
        // What the Master received is compared byte for byte with the text the generator left in
        // the project data.
        QCOMPARE(sim->upload(QStringLiteral("descriptors")).second, data->DescriptorXmlText);
        // The generator's progress stayed in the window.
        QVERIFY(prompts->progressLabels().isEmpty() ||
                !prompts->progressLabels().join(QString()).contains(QStringLiteral("Daten generieren")));
        // An override cursor applies to the whole application, so one not taken back would stay
        // after the window is closed.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The log grows line by line while the generator runs; a second send
    // starts it afresh instead of adding to the first one's lines.
    void secondSendStartsAFreshLog()
    {
        Init_flash window(*data);
        window.show();
        clickSend(window);
        const QString first = log(window);
        QVERIFY(first.endsWith(QStringLiteral("XML-Datei gesendet\n\nOK\n")));
        clickSend(window);
        QCOMPARE(window.lastSendOutcome(), master::SendOutcome::Sent);
        // Equality covers both directions: lines kept from the first send would make the log
        // longer, and lines missing from the second would make it shorter.
        QCOMPARE(log(window), first);

        // The debug frame's generation after a send shows the generator's
        // lines alone.
        window.Command13_Click();
        QVERIFY2(log(window).startsWith(QStringLiteral("Daten generieren --->\n")), qPrintable(log(window)));
        QVERIFY(!log(window).contains(QStringLiteral("gesendet")));
        // This generation stops after the header line. The line for the setup file belongs to
        // sending.
        QVERIFY(log(window).endsWith(QStringLiteral("Header generieren ---> ok\n")));
        QCOMPARE(barShare(window), 1.0);
    }

    void refusesAnUnsavedProject()
    {
        // The file exists from init, but the project no longer counts as loaded, and that alone
        // must stop the send.
        data->ProjectLoaded = 0;
        prompts->queueAnswer(MsgAnswer::Ok);
        Init_flash window(*data);
        QTest::mouseClick(button(window, "Command14"), Qt::LeftButton);
        QCOMPARE(window.lastSendOutcome(), master::SendOutcome::NotSaved);
        QCOMPARE(prompts->shown().last().title, QStringLiteral("Achtung"));
        // The refusal comes before any contact with the Master, so not even the probe is sent.
        QCOMPARE(sim->requestCount(), 0);
        QVERIFY(child<QLineEdit>(window, QStringLiteral("TextVerbind"))->isHidden());
    }

    void savesUnderANewName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("file");
        // An extension typed by the user is kept if it is one of the two known here. Without one,
        // .qovnet is added, so "Neu" becomes Neu.qovnet.
        QTest::newRow("old extension") << "Neu.qov" << ".qov" << "Neu.qov";
        QTest::newRow("current extension") << "Neu.qovnet" << ".qovnet" << "Neu.qovnet";
        QTest::newRow("no extension") << "Neu" << ".qovnet" << "Neu.qovnet";
    }

    void savesUnderANewName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, extension);
        QFETCH(QString, file);
        data->ProgramTitle = QStringLiteral("<<TERAVIN Setup Rondell 14.001>>");
        data->ProjectModified = 1;
        // Saving under a new name must work for a read-only project and lift the mark, whereas the
        // plain save refuses such a project.
        data->ProjectReadOnly = 1;
        QWidget haupt;
        // The title is set on a widget with this object name, so a bare QWidget can stand in for
        // the main window.
        haupt.setObjectName(QStringLiteral("Haupt"));
        prompts->queueSaveFile(dir->filePath(chosen));
        Init_flash window(*data);

        QTest::mouseClick(button(window, "Command16"), Qt::LeftButton);
        QCOMPARE(data->ProjectExtension, extension);
        // The path is kept without its extension, which has its own field. Joined, the two give
        // the file name.
        QCOMPARE(data->ProjectPath, dir->filePath(QStringLiteral("Neu")));
        QVERIFY(QFileInfo::exists(dir->filePath(file)));
        QCOMPARE(int(data->ProjectModified), 0);
        QCOMPARE(int(data->ProjectReadOnly), 0);
        QCOMPARE(haupt.windowTitle(), QStringLiteral("<<TERAVIN Setup Rondell 14.001>>  -  Hauptmenu  -  ") +
                                          dir->filePath(QStringLiteral("Neu")) + extension);
    }

    void saveRefusesAReadOnlyProject()
    {
        data->ProjectReadOnly = 1;
        data->ProjectModified = 1;
        prompts->queueAnswer(MsgAnswer::Ok);
        // The file from init is removed first, so that its presence afterwards could only come
        // from a save that should have been refused.
        QFile::remove(dir->filePath(QStringLiteral("Haus.qovnet")));
        Init_flash window(*data);
        QTest::mouseClick(button(window, "Command4"), Qt::LeftButton);
        QCOMPARE(prompts->shown().last().title, QStringLiteral("Achtung"));
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("Haus.qovnet"))));
        // The project must stay marked as modified, or the unsaved changes would look saved.
        QCOMPARE(int(data->ProjectModified), 1);
    }

    void saveKeepsAnUntitledProjectModified()
    {
        // This path stands for a project without a name. Saving then asks for nothing more than an
        // Ok on its message and writes no state back.
        data->ProjectPath = QStringLiteral("Namenlos");
        data->ProjectModified = 1;
        prompts->queueAnswer(MsgAnswer::Ok);
        Init_flash window(*data);
        QTest::mouseClick(button(window, "Command4"), Qt::LeftButton);
        QCOMPARE(prompts->shown().last().title, QStringLiteral("Unvollständige Dateiinformation"));
        QCOMPARE(int(data->ProjectModified), 1);
    }

    void saveWritesTheProject()
    {
        data->ProjectModified = 1;
        // Removed so that the check below sees a newly written file and not the one from init.
        QFile::remove(dir->filePath(QStringLiteral("Haus.qovnet")));
        Init_flash window(*data);
        QTest::mouseClick(button(window, "Command4"), Qt::LeftButton);
        QVERIFY(QFileInfo::exists(dir->filePath(QStringLiteral("Haus.qovnet"))));
        QCOMPARE(int(data->ProjectModified), 0);
    }

    // Nothing generated in this run: the file holds only a line break.
    void savesTheDescriptorFile()
    {
        const QString target = dir->filePath(QStringLiteral("MASTER-XML.xml"));
        prompts->queueAnswer(platform::MsgAnswer::Ok);  // the project's cameras have passwords
        prompts->queueSaveFile(target);
        Init_flash window(*data);
        QTest::mouseClick(button(window, "Command6"), Qt::LeftButton);
        QCOMPARE(data->MasterFileSavePath, target);
        QByteArray saved;
        QVERIFY(platform::readBinaryFile(target, saved).ok);
        // The save appends CR LF to the descriptor text, so an empty text gives a file of exactly
        // two bytes.
        QCOMPARE(saved, QByteArray("\r\n"));

        // Generates the descriptors without sending them. The same save button then writes real
        // content over the first file.
        QTest::mouseClick(button(window, "Command13"), Qt::LeftButton);
        QVERIFY(!data->DescriptorXmlText.isEmpty());
        QCOMPARE(barShare(window), 1.0);
        // The message and the save dialog come with each click on the save button, so both answers
        // are queued again.
        prompts->queueAnswer(platform::MsgAnswer::Ok);
        prompts->queueSaveFile(target);
        QTest::mouseClick(button(window, "Command6"), Qt::LeftButton);
        QVERIFY(platform::readBinaryFile(target, saved).ok);
        QCOMPARE(saved, data->DescriptorXmlText + "\r\n");
    }

    void loadsTheClockFrame()
    {
        Init_flash window(*data);
        // The field shows the time with dots, while the project data holds it with colons. The
        // date has the same form in both.
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Akt_Zeit"))->text(), QStringLiteral("09.05.07"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Akt_Dat"))->text(), QStringLiteral("03.02.2025"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Wotag"))->text(), QStringLiteral("Montag"));
        QCOMPARE(data->ClockSetTime, QStringLiteral("09:05:07"));
        QCOMPARE(data->ClockSetDate, QStringLiteral("03.02.2025"));
        QVERIFY(child<QCalendarWidget>(window, QStringLiteral("MonthView1"))->isHidden());
        QVERIFY(child<QRadioButton>(window, QStringLiteral("Option1_0"))->isChecked());
        QVERIFY(child<QRadioButton>(window, QStringLiteral("Option1_1"))->isEnabled());
        QVERIFY(button(window, "Command_uhrRichten")->isEnabled());
    }

    // Without a weather station the window turns the weather-station
    // synchronisation off; the installer's own choice marks the project.
    void turnsOffTheWeatherStationClock()
    {
        data->WeatherStationType = 2;
        data->ClockSyncMode = 1;
        Init_flash window(*data);
        // The change happens while the window is created. It must not mark the project as
        // modified, because the installer has done nothing yet.
        QCOMPARE(int(data->ClockSyncMode), 0);
        QCOMPARE(int(data->ProjectModified), 0);
        QVERIFY(!child<QRadioButton>(window, QStringLiteral("Option1_1"))->isEnabled());
        QVERIFY(child<QRadioButton>(window, QStringLiteral("Option1_0"))->isChecked());

        // A click on the option, unlike the automatic change above, is the installer's decision
        // and sets the modified mark.
        QTest::mouseClick(child<QRadioButton>(window, QStringLiteral("Option1_2")), Qt::LeftButton);
        QCOMPARE(int(data->ClockSyncMode), 2);
        QCOMPARE(int(data->ProjectModified), 1);
        // In mode 2 the clock is not set by hand, so the buttons and the fields for time, date and
        // weekday are all locked.
        for (const char *name : {"Command_uhrRichten", "Command18"})
            QVERIFY(!button(window, name)->isEnabled());
        for (const char *name : {"Akt_Zeit", "Akt_Dat", "Wotag"})
            QVERIFY(!child<QLineEdit>(window, QString::fromLatin1(name))->isEnabled());
    }

    void checksTheTypedTime()
    {
        Init_flash window(*data);
        QLineEdit *time = child<QLineEdit>(window, QStringLiteral("Akt_Zeit"));
        time->setText(QStringLiteral("07.30"));
        // Called directly because the window is not shown and focus cannot really move here.
        window.Akt_Zeit_LostFocus();
        // Missing seconds are filled in as zero: 07.30 becomes 07.30.00 in the field and 07:30:00
        // in the data.
        QCOMPARE(time->text(), QStringLiteral("07.30.00"));
        QCOMPARE(data->ClockSetTime, QStringLiteral("07:30:00"));

        prompts->queueAnswer(MsgAnswer::Ok);
        // Hour 24 is the first value beyond the range. The field is reset to 00.00.00, but the
        // data keeps the last valid time.
        time->setText(QStringLiteral("24.00.00"));
        window.Akt_Zeit_LostFocus();
        QCOMPARE(prompts->shown().last().text,
                 QStringLiteral("Eingabe in Stunden, Minuten und Sekunden im Format HH.MM.SS oder HH.MM"));
        QCOMPARE(prompts->beeps(), 1);
        QCOMPARE(time->text(), QStringLiteral("00.00.00"));
        QCOMPARE(data->ClockSetTime, QStringLiteral("07:30:00"));

        // An empty field is accepted silently, with no answer queued for a message, and the stored
        // time stays.
        time->clear();
        window.Akt_Zeit_LostFocus();
        QCOMPARE(data->ClockSetTime, QStringLiteral("07:30:00"));
    }

    void picksADateInTheCalendar()
    {
        Init_flash window(*data);
        window.show();
        QCalendarWidget *calendar = child<QCalendarWidget>(window, QStringLiteral("MonthView1"));
        QTest::mouseClick(child<QLineEdit>(window, QStringLiteral("Akt_Dat")), Qt::LeftButton);
        QVERIFY(calendar->isVisible());
        // The handler is called with the date instead of clicking a day cell. 9 March 2025 is a
        // Sunday, so the weekday must be worked out anew.
        window.MonthView1_DateClick(QDate(2025, 3, 9));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Akt_Dat"))->text(), QStringLiteral("09.03.2025"));
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("Wotag"))->text(), QStringLiteral("Sonntag"));
        QCOMPARE(data->ClockSetDate, QStringLiteral("09.03.2025"));
        QVERIFY(calendar->isHidden());
    }

    void setsTheMastersClock()
    {
        prompts->queueAnswer(MsgAnswer::Ok);
        Init_flash window(*data);
        // Nothing is typed, so the values sent are those the window took from the fixed clock when
        // it opened.
        QTest::mouseClick(button(window, "Command_uhrRichten"), Qt::LeftButton);
        QCOMPARE(prompts->shown().last().text, QStringLiteral("Datum und Zeit wurden geändert"));
        // The two elements are compared as one piece, which also fixes their order and the line
        // end between them.
        QVERIFY(sim->lastSetDateTimeBody().contains(
            "<u:date format=\"day.month.year\">03.02.2025</u:date>\r\n"
            "<u:time format=\"hour:minute:second\">09:05:07</u:time>\r\n"));
        QVERIFY(log(window).contains(QStringLiteral("HTTP/1.1 200 OK")));
    }

    void listsTheSetupFile()
    {
        // The fixture has no recording desktop, so the test creates one before the click that
        // writes to the clipboard.
        test::RecordingDesktop desktop;
        sim->setStoredSetupFile(QStringLiteral("Haus alt.qovnet"), "inhalt");
        Init_flash window(*data);
        QTest::mouseClick(button(window, "Command1"), Qt::LeftButton);
        QVERIFY(desktop.clipboardText().endsWith(QStringLiteral("/maintenance/setuprestore/Haus%20alt.qovnet"
                                                                "?action=download")));
        QVERIFY(log(window).contains(QStringLiteral("Link für Download über Browser:")));
    }

    // A reply as large as the reply limit goes into the log as its start
    // and a line saying how much was left out, and the window paints
    // meanwhile, from the click until it has shown the outcome: the clock's
    // reply with a Fault at its end, and a list of the setup files.
    void largeReplyKeepsTheWindowPainting_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("box");
        const qsizetype limit = qsizetype(master::linkTimings().maxReplyBytes);
        QTest::newRow("clock, a Fault at the end")
            << "Command_uhrRichten" << test::soap::largeReplyEndingIn(test::soap::prefixedFault(), limit)
            << "Datum und Zeit wurden nicht geändert.";
        // One run of x without a line break is the hard case for the text box. The 200 bytes held
        // back leave room for the head within the limit.
        QTest::newRow("clock, one line")
            << "Command_uhrRichten" << test::soap::replyWith(QByteArray(limit - 200, 'x'))
            << "Datum und Zeit wurden geändert";
        // The name comes first, so it is found although the rest is filler. Each filler line has 3
        // bytes, and the division rounds down, which keeps the reply within the limit.
        const QByteArray list = "setuprestore\\Haus.qovnet\r\n";
        QTest::newRow("list of setup files")
            << "Command1" << test::soap::replyWith(list + QByteArray(" \r\n").repeated((limit - 200 - list.size()) / 3))
            << QString();
    }
    void largeReplyKeepsTheWindowPainting()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, reply);
        QFETCH(QString, box);
        test::RecordingDesktop desktop;
        if (!box.isEmpty())
            prompts->queueAnswer(MsgAnswer::Ok);
        sim->setRawReply(reply);
        Init_flash window(*data);
        window.show();
        // A window that is not yet exposed gets no paint events, and the measured pauses would
        // mean nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::PaintClock paints(window);
        paints.start();
        // The local variable button hides the helper of that name, so the control is fetched
        // through child.
        QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
        paints.stop();
        sim->setRawReply({});

        if (!box.isEmpty())
            QVERIFY(prompts->shown().last().text.startsWith(box));
        QVERIFY(log(window).contains(QStringLiteral("(Rest der Antwort ausgelassen: ")));
        // The start the log shows, in lines the box lays out in a moment.
        const QTextDocument *document = child<QPlainTextEdit>(window, QStringLiteral("Text1"))->document();
        // Qt counts the paragraph separator in a block's length, hence the 1 added to the limit.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            QVERIFY2(block.length() <= qov::ui::LogBoxLineChars + 1, qPrintable(QString::number(block.length())));
        // The position after the empty line, which is also the number of bytes the head takes up.
        const qsizetype head = reply.indexOf("\r\n\r\n") + 4;
        if (reply.at(head) == 'x') {
            // The shown part is measured over the whole reply, head included. With 1000 bytes
            // shown and a head of 100, 900 of the x would appear.
            const qsizetype shownRun = master::ShownReplyBytes - head;
            // The log breaks the long run into lines, so the line feeds are removed before the run
            // is searched for.
            const QString flat = log(window).remove(QLatin1Char('\n'));
            QVERIFY(flat.contains(QString(shownRun, QLatin1Char('x'))));
            // One x more must not be found. Together with the line above this pins the cut to the
            // exact byte.
            QVERIFY(!flat.contains(QString(shownRun + 1, QLatin1Char('x'))));
        }
        QVERIFY2(paints.longestWithoutPaint() <= test::PaintEveryMsAroundALargeReply,
                 qPrintable(QStringLiteral("%1 ms without a paint").arg(paints.longestWithoutPaint())));
    }

    // A setup file that fills the whole reply is fetched and saved with the
    // window painting, also while its 64 MiB go to the disk: from the save
    // dialog's answer until the file stands at its place.
    void savesALargeSetupFileWithTheWindowPainting()
    {
        test::RecordingDesktop desktop;
        const QByteArray line = "Zeile\r\n";
        // Each line has 7 bytes, and the count is rounded down, so the file and the reply's head
        // together stay within the limit.
        const QByteArray stored = line.repeated((master::linkTimings().maxReplyBytes - 200) / line.size());
        sim->setStoredSetupFile(QStringLiteral("Haus.qovnet"), stored);
        const QString target = dir->filePath(QStringLiteral("Haus_RESTORED.qovnet"));
        prompts->queueSaveFile(target);
        Init_flash window(*data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int passesWhileWritten = 0;
        test::PumpProbe passes;
        passes.setOnPass([&] {
            // Counts passes of the event loop after the save dialog was asked and before the file
            // appears under its final name. A blocking write would leave this at zero.
            if (!prompts->fileRequests().isEmpty() && !QFileInfo::exists(target))
                ++passesWhileWritten;
        });
        test::PaintClock paints(window);
        passes.start();
        paints.start();
        QTest::mouseClick(button(window, "Command17"), Qt::LeftButton);
        // Both probes stop before the checks, so that time spent in those does not count as a
        // pause.
        paints.stop();
        passes.stop();

        // The two extra bytes are the CR LF added on saving. The text in the project data has one
        // character per stored byte and no addition.
        QCOMPARE(QFileInfo(target).size(), stored.size() + 2);
        QCOMPARE(data->ProjectFileText.size(), stored.size());
        QVERIFY(passesWhileWritten > 0);
        QVERIFY2(paints.longestWithoutPaint() <= test::PaintEveryMsAroundALargeReply,
                 qPrintable(QStringLiteral("%1 ms without a paint").arg(paints.longestWithoutPaint())));
    }

    // An upload the Master takes slowly keeps its deadline, and meanwhile
    // the window paints its bar moving between the steps before and after
    // it with the bytes sent.
    void paintsTheBarMovingWithAnUpload()
    {
        Init_flash window(*data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A project file far larger than the links' buffers hold, taken at
        // some 10 MB a second.
        data->ProjectNotes = QString(12 * 1024 * 1024, QLatin1Char('x'));
        // The file's 12 MiB make 96 portions of 128 KiB. At 10 ms each the upload lasts about a
        // second, long enough for several paints.
        sim->setReadPace(128 * 1024, 10);
        QList<double> painted;  // where the bar stood in each pass while a request ran
        test::PumpProbe passes;
        passes.setOnPass([&painted, &window] {
            // Passes outside a request are left out, because the bar also moves while the project
            // is generated.
            if (master::isMasterRequestRunning())
                painted.append(barShare(window));
        });
        passes.start();
        clickSend(window);
        passes.stop();
        // The normal pace is restored before the checks, any of which may leave the function.
        sim->setReadPace(0, 0);

        QCOMPARE(window.lastSendOutcome(), master::SendOutcome::Sent);
        QVERIFY(sim->upload(QStringLiteral("setuprestore")).second.size() > data->ProjectNotes.size());
        QList<double> between;
        for (const double at : std::as_const(painted)) {
            // The strict bounds leave out the two steps themselves, so what counts are places
            // reached through the bytes sent. Repeated values are dropped, since a standing bar is
            // no movement.
            if (at > 0.96 && at < 0.98 && !between.contains(at))
                between.append(at);
        }
        QVERIFY2(between.size() >= 2, qPrintable(QString::number(between.size())));
        // The places are kept in the order they were first seen, so a sorted list means that each
        // new place lay further on than those before.
        QVERIFY(std::is_sorted(between.begin(), between.end()));
        QCOMPARE(barShare(window), 1.0);
    }

    // While the Master keeps the probe waiting, the window goes on painting:
    // an update that comes in the middle of the wait is painted before the
    // reply, with the connection notice in view.
    void paintsWhileTheMasterDelays()
    {
        constexpr int kDelayMs = 600;
        Init_flash window(*data);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *notice = child<QLineEdit>(window, QStringLiteral("TextVerbind"));
        struct PaintCounter final : QObject {
            int paintsDuringWait = 0;
            bool noticeShown = false;
            // Written by the simulator's thread and read by the window's thread, so it has to be
            // atomic.
            std::atomic<bool> asked{false};
            QWidget *notice = nullptr;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                // Paints before the flag is set, such as the one when the notice first appears, do
                // not count. Neither do paints after the request has ended.
                if (event->type() == QEvent::Paint && asked && master::isMasterRequestRunning()) {
                    ++paintsDuringWait;
                    noticeShown = noticeShown || notice->isVisible();
                }
                return QObject::eventFilter(watched, event);
            }
        } counter;
        counter.notice = notice;
        notice->installEventFilter(&counter);
        sim->setReplyDelay(kDelayMs);
        // Halfway through the probe's wait, something asks the notice to
        // repaint (the simulator's thread posts it), and the window as the
        // installer sees it then is kept for a look.
        QImage waiting;
        sim->setRequestObserver([&counter, notice, &window, &waiting](const SimMaster::Request &request) {
            // Only the first probe is observed. Other requests and a repeated probe pass without
            // the extra wait.
            if (request.soapAction() != "getDeviceStateList" || counter.asked)
                return;
            // This runs in the simulator's thread, so the sleep of 300 ms holds up the reply and
            // not the window.
            std::this_thread::sleep_for(std::chrono::milliseconds(kDelayMs / 2));
            // Set before the update is posted, so that the paint it causes is already counted.
            counter.asked = true;
            // Widgets may only be touched in the GUI thread. The queued call runs there, and only
            // if the window keeps handling events during the wait.
            QMetaObject::invokeMethod(
                notice,
                [notice, &window, &waiting] {
                    notice->update();
                    waiting = window.grab().toImage();
                },
                Qt::QueuedConnection);
        });
        clickSend(window);
        // The observer refers to local variables and the simulator outlives them, so it is removed
        // before any check can leave the function.
        sim->setRequestObserver({});
        QCOMPARE(window.lastSendOutcome(), master::SendOutcome::Sent);
        QVERIFY(counter.asked);
        QVERIFY(counter.paintsDuringWait > 0);
        QVERIFY(counter.noticeShown);
        const QString folder = QDir::temp().filePath(QStringLiteral("qovnet-transfer"));
        QDir().mkpath(folder);
        // Saving an empty image fails, so this also shows that the queued call ran and took its
        // picture.
        QVERIFY(waiting.save(folder + QStringLiteral("/init_flash_waiting.png")));
    }

    // A look at the window and the countdown.
    void grabsTheWindows()
    {
        Init_flash window(*data);
        window.show();
        // Opens the debug frame, so that the picture shows the window at its full height.
        window.Image2_Click();
        const QString folder = QDir::temp().filePath(QStringLiteral("qovnet-transfer"));
        QDir().mkpath(folder);
        // Only the writing of the picture is checked. How the window looks is left to the person
        // who opens it.
        QVERIFY(window.grab().save(folder + QStringLiteral("/init_flash.png")));
        data->DescriptorModuleCounter = 95;
        data->array_matrix_Tasten_Switch.at(0, 0, 0) = 14;
        master::ui::Progress_Form form(*data, nullptr, 60000);
        form.show();
        QVERIFY(form.grab().save(folder + QStringLiteral("/progress_form.png")));
    }
};

// Real widgets need a QApplication, which this macro creates, unlike its guiless counterpart.
QTEST_MAIN(TstTransferWindow)
#include "tst_transfer_window.moc"
