#pragma once
// "Logikmodule" (Logic_Fenster): the editor of the 32 logic modules. The
// list on the left chooses a module and ticks it active; the page shows its
// description, one to three inputs with the truth table beside them, and
// the two results with their wait and repeat times and action buttons. The
// window writes the shown module into the project tables whenever another
// module is chosen, before the action editor opens, before the circular
// check and on closing; closing through the window frame closes the way
// "Schliessen" does.

#include "core/projectdata.h"
#include "core/switchoutputlist.h"
#include "core/ui/ownclosedialog.h"

#include <QList>
#include <array>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qov::ui {
class LongTextField;
class TimeEntryPanel;
class ValidatingCombo;
}

namespace qov::climate::ui {

class LinkClipboardMenu;

class Logic_Fenster final : public qov::ui::OwnCloseDialog {
    Q_OBJECT
public:
    explicit Logic_Fenster(ProjectData &data, QWidget *parent = nullptr);
    ~Logic_Fenster() override;

    void FillLogicInputCombos();
    void ShowLogicModule(int m);
    void StoreLogicModule(int m);
    void ColourTruthTable();
    void GetLogicResultSummary(int result);
    void ShowActiveState();
    void EnableLogicControls(bool enabled);

    void List1_Click(int row);
    void Text1_Change();
    void Option1_Click(int option);
    void Label4_Click(int column);
    void Command2_Click(int result);
    void Text10_MouseDown(int field, Qt::MouseButton button);
    void Command1_Click();   // "Schliessen"
    void Command3_Click();   // "Auf Zirkelbezug prüfen"
    void Command12_Click();  // "Aktuelle Logikfunktion löschen"
    void Command20_Click();  // help
    void Command21_Click();  // "Auf 0 setzen"
    void Command22_Click();  // "Abbrechen" of the time entry
    void Command23_Click();  // "OK" of the time entry

    int shownModule() const { return m_shown; }
    // The popup menu of the result buttons with the window's link
    // clipboard.
    LinkClipboardMenu *linkMenu() const { return m_linkMenu; }

protected:
    void closeFromFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildPage();
    void buildTimeEntry();
    void Form_Load();
    void refreshSummaries();
    void selectListRow(int row);
    bool rowTicked(int row) const;

    ProjectData &m_d;
    int m_shown = 0;
    int m_chosen = 0;
    int m_timeField = 0;
    bool m_filling = false;
    bool m_rowChangedByPress = false;
    // The input lists' entries of the last refill.
    QList<CodedEntry> m_entries;

    QListWidget *m_list = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_activeLabel = nullptr;
    qov::ui::LongTextField *m_description = nullptr;
    std::array<QRadioButton *, 3> m_options{};
    std::array<qov::ui::ValidatingCombo *, 3> m_inputs{};
    std::array<QLabel *, 3> m_inputCaptions{};
    std::array<QLabel *, 8> m_columnNumbers{};
    std::array<std::array<QLabel *, 8>, 3> m_inputValues{};
    std::array<QLabel *, 8> m_results{};
    std::array<QGroupBox *, 2> m_frames{};
    std::array<QPushButton *, 2> m_resultButtons{};
    std::array<QLineEdit *, 4> m_times{};
    QPushButton *m_helpButton = nullptr;
    QPushButton *m_checkButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_closeButton = nullptr;

    qov::ui::TimeEntryPanel *m_timeEntry = nullptr;

    LinkClipboardMenu *m_linkMenu = nullptr;
};

}  // namespace qov::climate::ui
