#pragma once
// "Wetterstation" (Wetterlogik): the editor of the 32 weather functions.
// The list on the left chooses a function; its page holds the description,
// the active mark, the enabling outputs, a summary of its tests, the
// indoor sensor and the two states with their waits, repeats and actions.
// The test panel over the page sets the tests and thresholds and shows the
// station's live values. The window writes into the project tables
// directly: the description at every keystroke, the tests with the panel's
// "OK", the rest whenever the shown function is stored.

#include "core/projectdata.h"
#include "core/ui/ownclosedialog.h"
#include "weather/thresholdsliders.h"

#include <array>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qov::ui {
class LongTextField;
class TimeEntryPanel;
class ValidatingCombo;
}

namespace qov::weather::ui {

class ThresholdSlider;

class Wetterlogik final : public qov::ui::OwnCloseDialog {
    Q_OBJECT
public:
    explicit Wetterlogik(ProjectData &data, QWidget *parent = nullptr);
    ~Wetterlogik() override;

    void ShowWeatherFunction(int f);
    void StoreWeatherFunction(int f);
    void GetWeatherEventSummary(int state, int f);
    void ShowActiveMark(int f);
    void FillEnableOutputCombos();
    void SetWeatherPageEnabled(bool enabled);

    void Combo1_Click(int index);
    void Option1_Click(int index);
    void List1_Click();
    void Text3_Change();
    void Command1_Click();   // "Schliessen"
    void Command2_Click();   // opens the test panel
    void Command3_Click();   // the panel's "OK"
    void Command4_Click();   // the panel's "Abbrechen"
    void Command10_Click();  // "Wetterwerte holen und anzeigen ..."
    void Command11_Click();  // the placeholder's "Schliessen"
    void Command12_Click();  // "Aktuelle Wetterfunktion löschen"
    void Command13_Click();  // "AKTIV"
    void Command5_Click(int state);
    void Command5_MouseUp(int state, Qt::MouseButton button, const QPoint &globalPos);
    void Text10_MouseDown(int box, Qt::MouseButton button);
    void Command21_Click();  // "Auf 0 setzen"
    void Command22_Click();  // "Abbrechen" of the time entry
    void Command23_Click();  // "OK" of the time entry
    void mnuAusschneiden_Click();
    void mnuKopieren_Click();
    void mnuEinfuegen_Click();
    void mnuLoeschen_Click();
    // The threshold frames' mouse handlers (button state, x in twips).
    void frameOben_Mouse(int sensor, int button, float x);
    void frameUnten_Mouse(int sensor, int button, float x);

    int shownFunction() const { return m_shown; }
    const ThresholdSliders &sliders() const { return m_sliders; }

protected:
    void closeFromFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPage();
    void buildTestPanel();
    void buildTimeEntry();
    void Form_Load();
    void selectListLine(int line);
    void summaryRefresh(int f);
    void showSliders(int sensor);
    void hideLiveValues();
    void selectEnableOutputs(int f);
    bool lineTicked(int line) const;
    void setLineTicked(int line, bool ticked);
    void setDescription(const QString &text);
    void setLiveButtonsEnabled(bool enabled);

    ProjectData &m_d;
    ThresholdSliders m_sliders;
    int m_shown = 0;
    int m_chosen = 0;
    int m_selectedTarget = 0;
    bool m_querying = false;
    bool m_clipboardFilled = false;
    struct Clipboard;
    std::unique_ptr<Clipboard> m_clipboard;

    QListWidget *m_list = nullptr;
    QGroupBox *m_page = nullptr;
    qov::ui::LongTextField *m_description = nullptr;
    QPushButton *m_activeButton = nullptr;
    QLabel *m_activeFill = nullptr;
    QFrame *m_activeFrame = nullptr;
    QGroupBox *m_enabling = nullptr;
    std::array<QRadioButton *, 4> m_options{};
    qov::ui::ValidatingCombo *m_outputA = nullptr;
    qov::ui::ValidatingCombo *m_outputB = nullptr;
    QComboBox *m_startMode = nullptr;
    std::array<QLineEdit *, 11> m_summary{};
    std::array<QLabel *, 10> m_summaryLabels{};
    QPushButton *m_testButton = nullptr;
    QComboBox *m_indoorSensor = nullptr;
    std::array<QLineEdit *, 4> m_times{};
    std::array<QPushButton *, 2> m_actionButtons{};
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QGroupBox *m_placeholder = nullptr;

    QGroupBox *m_testPanel = nullptr;
    std::array<QComboBox *, 11> m_modes{};
    std::array<QLabel *, 7> m_sensorLabels{};
    std::array<ThresholdSlider *, 7> m_upperSliders{};
    std::array<ThresholdSlider *, 7> m_lowerSliders{};
    std::array<QLineEdit *, 7> m_upperBoxes{};
    std::array<QLineEdit *, 7> m_lowerBoxes{};
    std::array<QLabel *, 7> m_upperCaptions{};
    std::array<QLabel *, 7> m_lowerCaptions{};
    std::array<QLabel *, 7> m_modeCaptions{};
    std::array<QProgressBar *, 7> m_bars{};
    std::array<QLabel *, 9> m_liveTexts{};
    QPushButton *m_liveButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLabel *m_notice = nullptr;

    qov::ui::TimeEntryPanel *m_timeEntry = nullptr;

    QMenu *m_menu = nullptr;
    QAction *m_paste = nullptr;
};

}  // namespace qov::weather::ui
