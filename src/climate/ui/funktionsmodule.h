#pragma once
// "Funktionsmodule": the editor of the 64 function modules. The list on
// the left ticks and chooses a module; the right side holds its
// description, type with help text, function buttons F0 .. F6, long-press
// time, enable mode and the four input lists. The window writes into the
// project tables directly: the enable mode and the type the moment they
// are chosen, the rest whenever the shown module is stored (another module
// chosen, the action editor opened, the window closed).

#include "core/projectdata.h"
#include "core/switchoutputlist.h"

#include "core/ui/ownclosedialog.h"
#include <array>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qov::ui {
class LongTextField;
class ValidatingCombo;
}

namespace qov::climate::ui {

class LinkClipboardMenu;

class Funktionsmodule final : public qov::ui::OwnCloseDialog {
    Q_OBJECT
public:
    explicit Funktionsmodule(ProjectData &data, QWidget *parent = nullptr);
    ~Funktionsmodule() override;

    void ShowFunctionModule(int m);
    void StoreFunctionModule(int m);
    void ShowFunctionModuleType(int m);
    void FillFunctionModuleInputCombos();
    void GetTemplateFunctionSummary(int n);

    void List1_Click();
    void Text1_Change();
    void Option1_Click(int index);
    void Combo5_Click(int index);
    void UpDown_Sek_Change(int value);
    void Command2_Click(int n);
    void Command12_Click();  // "Aktuelles Funktionsmodul löschen"
    void Command1_Click();   // "Schliessen"
    void Command20_Click();  // help

    int currentModule() const { return m_current; }
    LinkClipboardMenu &linkMenu() const { return *m_linkMenu; }

protected:
    // Closing through the window frame or with Escape stores and checks
    // like "Schliessen": otherwise the shown module's edits would be lost
    // and an active module could stay without a description.
    void closeFromFrame() override { Command1_Click(); }

private:
    void build();
    void Form_Load();
    void selectListLine(int line);
    void summaries();
    bool ticked(int line) const;
    int chosenOption() const;
    int selectedModule() const;

    ProjectData &m_d;
    int m_current = 0;
    int m_chosen = 0;
    bool m_loading = false;
    QList<CodedEntry> m_inputEntries;

    QListWidget *m_list = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_active = nullptr;
    qov::ui::LongTextField *m_description = nullptr;
    QGroupBox *m_typeFrame = nullptr;
    QComboBox *m_type = nullptr;
    QPlainTextEdit *m_help = nullptr;
    std::array<QPushButton *, 7> m_functions{};
    std::array<QLabel *, 5> m_functionLabels{};
    std::array<QLabel *, 7> m_inputLabels{};  // Label17(0) .. Label17(6)
    QLineEdit *m_longPress = nullptr;
    QSpinBox *m_longPressSpinner = nullptr;
    QGroupBox *m_enableFrame = nullptr;
    QButtonGroup *m_optionGroup = nullptr;
    std::array<QRadioButton *, 4> m_options{};
    QGroupBox *m_selectFrame = nullptr;
    QPlainTextEdit *m_selectTable = nullptr;
    std::array<qov::ui::ValidatingCombo *, 4> m_inputs{};  // Combo1 .. Combo4
    std::array<QFrame *, 4> m_lines{};
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QPushButton *m_helpButton = nullptr;
    LinkClipboardMenu *m_linkMenu = nullptr;
};

}  // namespace qov::climate::ui
