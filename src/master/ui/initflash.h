#pragma once
// The transfer window "Daten senden": sends the configuration to the
// Master, lists and fetches the setup file the Master keeps, sets the
// Master's clock and chooses how the Master keeps it in time, saves the
// project, and hides a debug frame that generates the descriptor section by
// section.

#include "master/descriptor/generator.h"
#include "master/transfer.h"
#include "master/ui/progressform.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qov {
class ProjectData;
}

namespace qov::master::ui {

class Init_flash : public QDialog, public TransferView {
    Q_OBJECT
public:
    explicit Init_flash(ProjectData &data, QWidget *parent = nullptr);
    ~Init_flash() override;

    // ---- Buttons of the main frame ----
    void Command14_Click();  // Konfiguration zum Master senden
    void Command23_Click();  // Web-App-Daten zum Master senden
    void Command1_Click();   // Setup-Datei im Master auflisten
    void Command17_Click();  // Setup-Datei vom Master holen
    void Command4_Click();   // Projekt speichern
    void Command16_Click();  // Projekt speichern unter ...
    void Command5_Click();   // Info
    void Command2_Click();   // Schliessen
    void Image2_Click();     // shows or hides the debug frame

    // ---- Debug frame ----
    void generateSection(descriptor::Section section);
    void Command12_Click();  // XML-Speicher löschen
    void Command13_Click();  // XML komplett generieren
    void Command6_Click();   // XML-Datei speichern unter ...

    // ---- Clock frame ----
    void Option1_Click(int index);
    void Command18_Click();         // Zeit und Datum vom PC übernehmen
    void Akt_Zeit_LostFocus();
    void Akt_Dat_Change();
    void showCalendar();            // Akt_Dat Click / GotFocus
    void MonthView1_DateClick(const QDate &date);
    void Command_uhrRichten_Click();  // Nur Zeit und Datum zum Master senden
    void hideCalendar();

    bool isDebugFrameShown() const;
    descriptor::DescriptorGenerator &generator() { return m_generator; }
    // The outcome of the last send road.
    SendOutcome lastSendOutcome() const { return m_lastSend; }

    // ---- TransferView ----
    void setPointerBusy(bool busy) override;
    void showWaitingNotice(bool shown) override;
    void showConnectionNotice(const QString &text, Anchor anchor) override;
    void hideConnectionNotice() override;
    void setFramesEnabled(bool enabled) override;
    void clearLog() override;
    void appendLog(const QString &text) override;
    void setProgress(int value) override;
    void setProgressWithin(int from, int to, double share) override;
    bool showMasterReplies() const override;
    void showRestartCountdown() override;
    void setFocusTo(Focus focus) override;
    void yield() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    class GeneratorPrompts;

    void buildMainFrame();
    void buildClockFrame();
    void buildDebugFrame();
    void Form_Load();
    void loadClockFrame();
    void setManualClockEnabled(bool enabled);
    void showGeneratorProgress();
    // Puts the generator's text not yet shown into the log box.
    void flushGeneratorProgress();
    // Writes the lines the roads logged since the box was last written.
    void flushLog();
    // The bar counts in hundredths of the roads' steps, so that an upload
    // between two steps is seen to move.
    static constexpr int kBarFine = 100;
    void setBarValue(int value);  // in the roads' steps, 0 to 100
    void setFineBarValue(int value);
    void setMainWindowCaption();
    // Runs one of the window's roads; the window cannot be closed meanwhile.
    void runRoad(const std::function<void()> &road);

    ProjectData &m_data;
    descriptor::DescriptorGenerator m_generator;
    std::unique_ptr<GeneratorPrompts> m_prompts;
    SendOutcome m_lastSend = SendOutcome::Busy;
    WaitPointer m_pointer;
    bool m_roadRunning = false;
    bool m_checkingTime = false;
    // How much of the generator's text the log box shows at its end; -1
    // when the box holds something else.
    qsizetype m_progressShown = -1;
    bool m_progressPending = false;  // the generator's text changed since it was last shown
    // Lines logged but not yet in the box: written once per turn of the
    // event loop, not line by line.
    QString m_logPending;
    bool m_logFlushQueued = false;

    // Main frame.
    QGroupBox *Frame1;
    QPushButton *Command14;
    QPushButton *Command23;
    QPushButton *Command17;
    QPushButton *Command1;
    QPushButton *Command16;
    QPushButton *Command4;
    QPushButton *Command2;
    QPushButton *Command5;
    QPlainTextEdit *Text1;
    QProgressBar *ProgressBar1;
    QLabel *Label3;
    QLabel *Image2;

    // Clock frame.
    QGroupBox *Frame3;
    QCalendarWidget *MonthView1;
    QLineEdit *Akt_Zeit;
    QLineEdit *Akt_Dat;
    QLineEdit *Wotag;
    QPushButton *Command18;
    QPushButton *Command_uhrRichten;
    QRadioButton *Option1[3];
    QLabel *Label2;

    // Debug frame.
    QGroupBox *Frame2;
    QCheckBox *Check1;
    QPushButton *Command12;
    QPushButton *Command13;
    QPushButton *Command6;

    // Waiting notice and connection notice.
    QFrame *Frame4;
    QLineEdit *Text2;
    QLineEdit *TextVerbind;
};

// Opens the transfer window modally on the run's project. The Web-App window
// "QOVapp_Form" and the information window "Infofenster" are opened through
// the program's window registry; until one is registered its button stays
// visible but disabled.
void showTransferWindow(QWidget *parent);

}  // namespace qov::master::ui
