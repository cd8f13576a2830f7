#pragma once
// "Eigenschaften und Aktionen beim Einschalten": the output setup window.
// Three pages chosen by tabs (switch modules REG, decentral switch
// actuators, dimmer modules REG), each with the module list on the left
// and the selected module on the right. Every edit goes into the project
// tables at once; closing writes nothing back.
//
// The window's state (pageMode, eventsLocked, windowReady, activeList) is
// shared by its pages. Code that only shows stored values sets
// eventsLocked around the change so that the handlers store nothing.

#include "core/projectdata.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qov::ui {
class MarkerField;
class MarkerRows;
}  // namespace qov::ui

namespace qov::outputs::ui {

class MotorFrame;

class Actmask_init final : public QDialog {
    Q_OBJECT
    friend class MotorFrame;

public:
    explicit Actmask_init(ProjectData &data, QWidget *parent = nullptr);
    ~Actmask_init() override;

    // Loads the window; false when it refuses to open (no address, or no
    // push-button actuator at the preselected address): the box was shown
    // and the window must not be shown.
    bool load();

    // The window state, for the pages and for tests.
    std::int16_t pageMode() const { return m_pageMode; }
    bool eventsLocked() const { return m_eventsLocked != 0; }
    bool windowReady() const { return m_windowReady != 0; }
    QTreeWidget *activeList() const { return m_activeList; }
    // The motor frame with its time entry and the motor copy buttons.
    MotorFrame &motorEditor() { return *m_motorEditor; }

    // Operations the pages call.
    void UpdateTabMarks();
    void FillModuleList();
    void FillBusCouplerActuatorList();
    void MarkModuleList();
    void ShowSwitchModule();
    void HighlightSwitchOutputRow(int row);
    void HighlightMotorChannelRow(int row);

    // Handlers run by the controls, also run by program.
    void TabStrip1_Click();
    void ListView1_ItemClick(int row);
    void ListView2_ItemClick(int row);
    void ListView1_ColumnClick(int column);
    void Check_verkn_Click();
    void Combo1_Click(int row);
    void Combo5_Click();
    void Text22_Change();
    void SetAllRestartStates(std::int16_t value);  // Command2/3/4
    void Command14_Click();
    void Command5_Click();
    void mnuTestSwitch_Click();
    void mnuTestMotorMk2_Click();
    void mnuBackrefSwitch_Click();
    void mnuBackrefMotorMk2_Click();

    // Decentral actuator page.
    void ShowDecentralActuator();
    void HighlightDecentralOutputRow(int row);
    void Text36_Change(int channel);
    void Combo11_Click(int channel);
    void Check1_Click(int channel);
    void TextStandortSchaltaktorDez_Change();
    void Command26_Click(int channel);
    void mnuTestTA_Click();
    void mnuBackrefTA_Click();
    void Combo12_Click();
    bool DeleteDecentralOutputLinks(const QList<int> &outputs);

    // Dimmer page.
    void ShowDimmerModule();
    void HighlightDimmerChannelRow(int row);
    void ApplyRestartSlider(int channel);
    void ausgangsbez_dimmer_Change(int channel);
    void Text12_Change();
    void Combo2_Click();
    void Command12_Click();
    void Check2_Click();
    void TabStrip2_Click();
    void SetDimmerModuleRestart(int value);  // Command7/8/9
    void Command1_Click(int channel);
    void mnuDimmerAus_Click();
    void mnuDimmerWieVorher_Click();
    void mnuSendDimmer_Click();
    void mnuTestDimmer_Click();
    void mnuBackrefDimmer_Click();
    void UpDown_minWert_Change(int channel);
    void UpDown_maxWert_Change(int channel);
    void UpDown_dimSpeed_Change(int channel);
    void Combo3_Click(int channel);
    void Combo4_Click(int channel);
    void Command10_Click(int channel);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Locked;
    struct RowColumns;

    void buildWindow();
    void buildListFrame();
    void buildSwitchFrame();
    void buildMotorFrame();
    void buildOtherPages();
    void buildMenus();
    void buildRow(QGroupBox *frame, const RowColumns &columns, int row, int y, bool motor);
    std::unique_ptr<qov::ui::MarkerRows> makeMarkerRows(bool motor);

    void selectTab(int index);
    void showLocationAndTechnology(int page);
    // The shown module's frame captions, which name its location.
    void captionSwitchModule();
    void captionDimmerModule();
    void buildDezFrame();
    void buildDimmerFrame();
    void buildNoticePanel();
    bool dezFocus(QObject *watched);
    bool dimmerFocus(QObject *watched);
    bool dezIsBusCoupler() const;
    int dezNumber() const;
    void showDezRows(int code);
    void setDimmerSlider(int channel, int value);
    void showConnectionNoticeAt(QPushButton *button);
    void Form_Activate();
    void focusModuleList();
    void applyMsaLock(bool locked);
    void openPopup(QPushButton *button, QMenu *menu, int row, bool motor);
    void runOutputTest(const QString &window, int names);
    void showBackref();
    void selectListRow(QTreeWidget *list, QTreeWidgetItem *item);
    QTreeWidgetItem *findRow(QTreeWidget *list, const QString &text) const;
    void setInfoLine(const QString &text);

    ProjectData &m_d;

    // Window state.
    std::int16_t m_pageMode = 99;
    std::int16_t m_eventsLocked = 0;
    std::int16_t m_windowReady = 0;
    QTreeWidget *m_activeList = nullptr;
    bool m_listSelecting = false;

    // Spine.
    QTabBar *m_tabs = nullptr;
    std::array<QLabel *, 3> m_tabMarks{};
    QGroupBox *m_listFrame = nullptr;
    QTreeWidget *m_moduleList = nullptr;
    QTreeWidget *m_busCouplerList = nullptr;
    QCheckBox *m_filter = nullptr;
    QLabel *m_listInfo = nullptr;
    QLabel *m_msaLine = nullptr;
    QLabel *m_connectionNotice = nullptr;
    QPushButton *m_viewButton = nullptr;
    QPushButton *m_closeButton = nullptr;

    // Location fields and technology lists of the three pages.
    QLineEdit *m_switchLocation = nullptr;
    QLineEdit *m_dimmerLocation = nullptr;
    QLineEdit *m_dezLocation = nullptr;
    QComboBox *m_switchTechnology = nullptr;
    QComboBox *m_dimmerTechnology = nullptr;
    QComboBox *m_dezTechnology = nullptr;

    // Page frames.
    QGroupBox *m_switchFrame = nullptr;
    QGroupBox *m_motorFrame = nullptr;
    QGroupBox *m_dezFrame = nullptr;
    QGroupBox *m_dimmerFrame = nullptr;
    QGroupBox *m_motorParamFrame = nullptr;
    QGroupBox *m_daliFrame = nullptr;
    QGroupBox *m_restartLevelFrame = nullptr;
    QLabel *m_dezInfoLine = nullptr;

    // Switch output rows.
    std::array<QLabel *, 8> m_outputLabels{};
    std::array<QLineEdit *, 8> m_outputNames{};
    std::array<QComboBox *, 8> m_outputRestart{};
    std::array<qov::ui::MarkerField *, 8> m_outputMarkers{};
    std::array<QPushButton *, 3> m_allButtons{};
    QLabel *m_blindNote = nullptr;
    std::unique_ptr<qov::ui::MarkerRows> m_outputMarkerRows;

    // Motor channel rows.
    std::array<QLabel *, 4> m_motorLabels{};
    std::array<QLineEdit *, 4> m_motorNames{};
    std::array<QComboBox *, 4> m_motorRestart{};
    std::array<qov::ui::MarkerField *, 4> m_motorMarkers{};
    std::array<QGroupBox *, 4> m_motorProperties{};
    std::unique_ptr<qov::ui::MarkerRows> m_motorMarkerRows;

    // Row popups.
    QMenu *m_switchMenu = nullptr;
    QMenu *m_motorMenu = nullptr;
    QAction *m_testSwitch = nullptr;
    QAction *m_backrefSwitch = nullptr;
    QAction *m_testMotor = nullptr;
    QAction *m_backrefMotor = nullptr;
    QPushButton *m_popupButton = nullptr;

    // Decentral actuator rows.
    std::array<QLabel *, 2> m_dezLabels{};
    std::array<QLineEdit *, 2> m_dezNames{};
    std::array<QComboBox *, 2> m_dezRestart{};
    std::array<qov::ui::MarkerField *, 2> m_dezMarkers{};
    std::array<QPushButton *, 2> m_dezMore{};
    std::array<QCheckBox *, 2> m_dezRelay{};
    std::array<QGroupBox *, 2> m_dezProperties{};
    QPushButton *m_dezClipboard = nullptr;
    std::unique_ptr<qov::ui::MarkerRows> m_dezMarkerRows;
    QMenu *m_dezMenu = nullptr;
    QPlainTextEdit *m_linkReport = nullptr;

    // Dimmer rows and side frames.
    std::array<QLabel *, 4> m_dimLabels{};
    std::array<QLineEdit *, 4> m_dimNames{};
    std::array<qov::ui::MarkerField *, 4> m_dimMarkers{};
    std::array<QSlider *, 4> m_dimSliders{};
    std::array<QLineEdit *, 4> m_dimLevelBoxes{};
    std::array<QPushButton *, 4> m_dimMore{};
    std::array<QSpinBox *, 4> m_dimLower{};
    std::array<QSpinBox *, 4> m_dimUpper{};
    std::array<QSpinBox *, 4> m_dimSpeed{};
    std::array<QComboBox *, 4> m_dimModes{};
    std::array<QComboBox *, 4> m_dimCurves{};
    QTabBar *m_dimTabs = nullptr;
    std::unique_ptr<qov::ui::MarkerRows> m_dimMarkerRows;
    QMenu *m_dimMenu = nullptr;
    QFrame *m_notice = nullptr;

    MotorFrame *m_motorEditor = nullptr;
};

// Opens the window modally over owner, when it agrees to open.
void showOutputSetup(QWidget *owner, ProjectData &data);

}  // namespace qov::outputs::ui
