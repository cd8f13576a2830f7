#pragma once
// "Timer-Manager": the names, the four times and the five functions of the
// 64 timers, sixteen to a page. Every edit goes straight into the project;
// closing writes nothing. The function cells open the action editor and a
// popup with the window's own clipboard for one function's actions.

#include "core/projectdata.h"
#include "timeprograms/sourceactions.h"
#include "timeprograms/timers.h"

#include <QDialog>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabBar;

namespace qov::ui {
class LongTextField;
}

namespace qov::timeprograms::ui {

class Timer_trepp final : public QDialog {
    Q_OBJECT
public:
    explicit Timer_trepp(ProjectData &data, QWidget *parent = nullptr);

    int timerPage() const { return m_page; }
    int selectedCell() const { return m_selectedCell; }
    bool timeEntryOpen() const;
    bool pasteEnabled() const { return m_pasteEnabled; }

    void ShowTimerPage(int page);
    void RefreshTimerPage();
    void HighlightTimerRow(int row);

    void Tevent_Click(int cell);
    void Tevent_MouseUp(int cell, Qt::MouseButton button, const QPoint &globalPos);
    void Ttime_MouseDown(int cell, Qt::MouseButton button);
    void Command1_Click();  // time entry "OK"
    void Command2_Click();  // "Abbrechen"
    void Command3_Click();  // "Auf 0 setzen"
    void Command5_Click(int row);
    void mnuEreignissuche_Click();
    void mnuZeileLoeschen_Click();
    void mnuAusschneiden_Click();
    void mnuKopieren_Click();
    void mnuEinfuegen_Click();
    void mnuLoeschen_Click();
    void OK_Click();

    QMenu *rowMenu() const { return m_rowMenu; }
    QMenu *functionMenu() const { return m_functionMenu; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Row {
        QLabel *number = nullptr;
        qov::ui::LongTextField *name = nullptr;
        std::array<QPushButton *, kTimerSteps> functions{};
        std::array<QLineEdit *, kTimerTimesPerTimer> times{};
        QPushButton *more = nullptr;
    };

    void buildWindow();
    void buildTimeEntry();
    void buildMenus();
    QLineEdit *timeCell(int cell) const;
    QPushButton *functionCell(int cell) const;
    void closeTimeEntry();
    void setPasteEnabled(bool enabled);

    ProjectData &m_d;
    int m_page = 0;
    int m_selectedCell = 0;
    // The time cell of the page whose entry is open; -1 while none is.
    int m_entryCell = -1;
    int m_menuTimer = 0;
    int m_menuRow = 0;
    bool m_loadFinished = false;
    bool m_pasteEnabled = false;
    SourceActions m_clipboard;

    QTabBar *m_tabs = nullptr;
    QGroupBox *m_frame = nullptr;
    QLabel *m_bar = nullptr;
    std::array<Row, kTimerRowsPerPage> m_rows;
    QPushButton *m_dummy = nullptr;
    QGroupBox *m_entry = nullptr;
    std::array<QLineEdit *, 4> m_entryBoxes{};
    std::array<QSpinBox *, 4> m_spinners{};
    QMenu *m_rowMenu = nullptr;
    QMenu *m_functionMenu = nullptr;
    QAction *m_paste = nullptr;
};

}  // namespace qov::timeprograms::ui
