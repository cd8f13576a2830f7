#pragma once
// The window "IP-Kameras" of the older phone and tablet app: the four
// cameras in rows across the frame of general settings and, unfolded on
// request, the frame of their network settings; a model chooser, two
// program-key choosers and an address test per row. The window edits a copy
// and writes all four rows back on "OK" only.

#include "webapp/legacycameras.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStringListModel;

namespace qov {
class ProjectData;
}

namespace qov::webapp::ui {

class IP_Kameras : public QDialog {
    Q_OBJECT

public:
    // Window width and its two heights (general frame only, both frames), in
    // twips.
    static constexpr int WidthTwips = 14175;
    static constexpr int LowHeightTwips = 4590;
    static constexpr int HighHeightTwips = 8750;

    explicit IP_Kameras(ProjectData &data, QWidget *parent = nullptr);
    ~IP_Kameras() override;

    void Combo1_Click(int row);
    void Combo2_Click(int row);
    void Combo3_Click(int row);
    void Command5_Click(int row);  // IP Check
    void Command4_Click(int row);  // Löschen
    void OK_Click();
    void Abbrechen_Click();
    void Netzwerk_Click();   // Eigenschaften und Netzwerkeinstellungen (IP)
    void Verbergen_Click();
    void HighlightLegacyCamera(int row);

    bool changedFlag() const { return m_changed; }
    AddressTestStates testStates(int row) const { return m_states[std::size_t(row)]; }
    bool networkShown() const { return m_high; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A close asked for by the window system, and Esc, run "&Abbrechen".
    void reject() override;

private:
    struct Row {
        std::array<QLineEdit *, LegacyCameraTextCount> text{};  // Text1..Text12
        std::array<QCheckBox *, 7> check{};                     // Check1..Check7
        QComboBox *model = nullptr;                             // Combo1
        QComboBox *key1 = nullptr;                              // Combo2
        QComboBox *key2 = nullptr;                              // Combo3
        QPushButton *remove = nullptr;                          // Command4
        QPushButton *test = nullptr;                            // Command5
    };

    void buildGeneralFrame();
    void buildNetworkFrame();
    void Form_Load();
    void showRow(int row, const LegacyCameraRow &values);
    LegacyCameraRow rowFromControls(int row) const;
    void pickProgramKey(int row, bool first);
    void setHigh(bool high);
    void markChanged(int row);

    ProjectData &m_data;
    std::array<LegacyCameraRow, kLegacyCameraRows> m_rows;  // as opening read them
    std::array<Row, kLegacyCameraRows> m_controls;
    std::array<AddressTestStates, kLegacyCameraRows> m_states{};
    QList<ProgramKey> m_keys;
    QStringListModel *m_keyNames = nullptr;
    bool m_changed = false;
    bool m_loading = false;
    bool m_high = false;

    QGroupBox *Frame1 = nullptr;  // Allgemeine Einstellungen
    QGroupBox *Frame2 = nullptr;  // Eigenschaften und Netzwerkeinstellungen (IP)
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_unfold = nullptr;
    QPushButton *m_fold = nullptr;
};

}  // namespace qov::webapp::ui
