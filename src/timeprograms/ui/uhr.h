#pragma once
// "Schaltuhren": the editor of the 256 entries of the four switching
// clocks, one page of 16 rows at a time, with the row and function
// clipboards and the way to the switching-time dialog, the action editor
// and the clock sequencer. Descriptions, times and enabled boxes are edited
// in working copies that only "&Schliessen" writes back; actions and
// switching-time parameters change in the project at once.

#include "core/projectdata.h"
#include "timeprograms/clockclipboard.h"
#include "timeprograms/clockentries.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;

namespace qov::ui {
class LongTextField;
}

namespace qov::timeprograms::ui {

class Uhr final : public QDialog {
    Q_OBJECT
public:
    explicit Uhr(ProjectData &data, QWidget *parent = nullptr);

    // The page shown by the two tab strips.
    void SwitchClockPage();
    int shownBank() const { return m_shownBank; }
    int shownDay() const { return m_shownDay; }
    int currentRow() const { return m_currentRow; }
    bool sequencerChecked() const { return m_sequencerChecked; }
    const ClockPasteState &pasteState() const { return m_paste; }
    // The entry of a row of the shown page.
    int entryOfRow(int row) const;
    ClockRowValues rowValues(int row) const;

    // Row events.
    void Label1_Click(int row);
    void Schaltzweck_txt_GotFocus(int row);
    void Zeitsetz_Click(int row);
    void Funktion_Click(int row);
    void Funktion_MouseUp(int row, Qt::MouseButton button, const QPoint &globalPos);
    void Check1_Click(int row);
    void Command40_GotFocus(int row);
    void Command40_Click(int row);

    // The commands of the row menu and of the function menu.
    void Cut_Click();
    void Copy_Click();
    void Paste_Click();
    void Delete_Click();
    void Sortieren_Click();
    void Cut_day_Click();
    void Copy_day_Click();
    void Paste_day_Click();
    void Delete_day_Click();
    void mnuAusschneiden_Click();
    void mnuKopieren_Click();
    void mnuEinfuegen_Click();
    void mnuLoeschen_Click();

    void Sequenzer_Click();
    void Foto_Click();
    // "&Schliessen", Escape and a close asked for by the window system.
    void Schliessen_Click();

    QMenu *rowMenu() const { return m_rowMenu; }
    QMenu *functionMenu() const { return m_functionMenu; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Row {
        QLabel *label = nullptr;
        QLineEdit *text = nullptr;
        QString storedText;  // the text the row was filled with, whole
        QLineEdit *time = nullptr;
        QPushButton *zeit = nullptr;
        QPushButton *funktion = nullptr;
        QCheckBox *check = nullptr;
        QPushButton *more = nullptr;
    };

    void buildWindow();
    void buildRow(QGroupBox *frame, int r);
    void buildMenus();
    void Form_Load();
    int selectedClock() const;

    // The window's own writes into a row, each handled as the installer's
    // change would be.
    void setRowText(int row, const QString &text);
    void setRowTime(int row, const QString &time);
    void setRowBox(int row, bool ticked);
    void setRowValues(int row, const ClockRowValues &values);
    void setClockNameField(const QString &text);
    void clockNameChanged();

    void storeShownPage();
    void applyEnablingRule(int row);
    void highlightRow(int row);
    void removeHighlight();
    void refreshSummary(int row);
    void refreshSummaries();

    void copyClockRow(int row, int slot);
    void pasteClockRow(int row, int slot);
    void deleteClockRow(int row);
    void copyClockDay();
    void pasteClockDay();
    void deleteClockDay();
    bool askRowQuestion(const QString &line);
    void runRowMenuEntry(ClockRowCommand command, void (Uhr::*handler)());
    void syncPasteEntries();

    ProjectData &m_d;
    ClockWork m_work;
    int m_shownBank = 0;
    int m_shownDay = 0;
    int m_currentRow = 0;
    bool m_sequencerChecked = true;
    bool m_zeitAvailable = false;
    bool m_editorAvailable = false;
    ClockPasteState m_paste;

    QTabBar *m_clockTabs = nullptr;
    QTabBar *m_dayTabs = nullptr;
    qov::ui::LongTextField *m_name = nullptr;
    QGroupBox *m_frame = nullptr;
    QLabel *m_bar = nullptr;
    std::array<Row, kClockRows> m_rows;
    QMenu *m_rowMenu = nullptr;
    QMenu *m_functionMenu = nullptr;
    QAction *m_pasteRow = nullptr;
    QAction *m_pasteDay = nullptr;
    QAction *m_pasteFunction = nullptr;
};

}  // namespace qov::timeprograms::ui
