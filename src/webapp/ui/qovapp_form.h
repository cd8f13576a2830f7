#pragma once
// The window "TERAVIN App": the Web-App's title, the generation of the
// Web-App descriptor with an optional copy on disk and its upload to the
// Master, and on its second tab the older phone and tablet app's
// descriptor.

#include "master/ui/progressform.h"
#include "webapp/webapprun.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace qov {
class CDataStore;
class ProjectData;
}  // namespace qov

namespace qov::webapp::ui {

class QOVapp_Form : public QDialog, public AppWindowView {
    Q_OBJECT

public:
    QOVapp_Form(ProjectData &data, QWidget *parent = nullptr);
    QOVapp_Form(ProjectData &data, CDataStore &store, QWidget *parent = nullptr);
    ~QOVapp_Form() override;

    void TabStrip1_Click(int index);
    void Text1_Change();
    void Command3_Click();   // Web-App erstellen
    void Command4_Click();   // Web-App zum Master hochladen
    void Command1_Click();   // App für iOS erstellen
    void Command14_Click(int index);  // the help of a tab
    void Command15_Click();  // closes the information box
    void Command2_Click();   // Schliessen

    RunOutcome lastRun() const { return m_lastRun; }
    UploadOutcome lastUpload() const { return m_lastUpload; }

    // ---- AppWindowView ----
    void setPointerBusy(bool busy) override;
    void showConnectionNotice(const QString &text, Anchor anchor) override;
    void hideConnectionNotice() override;
    void clearLog() override;
    void appendLog(const QString &text) override;
    void yield() override;
    void growWindow() override;
    void showUpload(bool shown) override;
    void setLog(const QString &text) override;
    QString log() const override { return m_log; }
    bool keepFileCopy() const override;

private:
    void Form_Load();
    // Puts the text appended since the last time into the box and scrolls
    // to its end.
    void flushLog();
    void setGrown(bool grown);

    ProjectData &m_data;
    CDataStore &m_store;
    master::ui::WaitPointer m_pointer;
    RunOutcome m_lastRun = RunOutcome::NoTitle;
    UploadOutcome m_lastUpload = UploadOutcome::Busy;
    QString m_log;      // the log as the runs wrote it, CR LF line ends
    QString m_pending;  // appended to m_log, not yet in the box

    QTabBar *TabStrip1;
    QLabel *Label1;
    QLineEdit *Text1;
    QPlainTextEdit *Text4;
    QGroupBox *Frame1;
    QCheckBox *Check1;
    QPushButton *Command3;
    QPushButton *Command4;
    QLabel *Label3;
    QGroupBox *Frame2;
    QPushButton *Command1;
    QPushButton *Command14[2];
    QPlainTextEdit *Text2;
    QGroupBox *Frame6;
    QPlainTextEdit *Text3;
    QPushButton *Command15;
    QPushButton *Command2;
    QLineEdit *TextVerbind;
};

}  // namespace qov::webapp::ui
