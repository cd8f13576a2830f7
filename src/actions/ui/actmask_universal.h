#pragma once
// The action editor: what one event source (a key, a clock entry, a timer
// step, a function-module function, a weather state, a logic result, a
// camera event or a thermostat signal) does to every target family. It
// edits a working copy of the source's rows and writes it back on OK.

#include "actions/decentral.h"
#include "actions/functionlists.h"
#include "actions/targets.h"
#include "actions/workingcopy.h"
#include "core/projectdata.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSlider;
class QSpinBox;
class QPlainTextEdit;
class QGridLayout;
class QPoint;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace qov::ui {
class MarkerField;
class MarkerRows;
}

namespace qov::actions::ui {

class MotorSketchView;

class Actmask_universal : public QDialog {
    Q_OBJECT
public:
    explicit Actmask_universal(ProjectData &data, QWidget *parent = nullptr);
    ~Actmask_universal() override;

    // The window's load: reads the opening contract and fills everything.
    // False (after an error box) when the source index lies outside its
    // kind's range; the window is then not to be shown.
    bool load();

    // State the pages and tests read.
    SourceKind kind() const { return m_kind; }
    int sourceIndex() const { return m_source; }
    WorkingCopy &workingCopy() { return *m_copy; }
    const WorkingCopy &workingCopy() const { return *m_copy; }
    bool editorChanged() const { return m_editorChanged; }
    Family shownFamily() const { return m_shownFamily; }
    const LinkSummary &links() const { return m_links; }
    int currentTimer() const { return m_currentTimer; }
    int currentFunctionModule() const { return m_currentFunctionModule; }

    // The installer's choices, as the window's controls make them.
    void selectFamily(Family family);        // a click on the family's tab
    void chooseListEntry(int row);           // a click on an entry of the upper list
    void sortListByColumn(int column);       // a click on a column header

public slots:
    void accept() override;  // OK
    void reject() override;  // Cancel, Esc and the close box

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct SwitchRow {
        QCheckBox *check = nullptr;
        QLineEdit *name = nullptr;
        QComboBox *function = nullptr;
        qov::ui::MarkerField *marker = nullptr;
        QPushButton *more = nullptr;
    };
    struct DimmerRow {
        QCheckBox *check = nullptr;
        QLineEdit *name = nullptr;
        qov::ui::MarkerField *marker = nullptr;
        QSlider *slider = nullptr;
        QLineEdit *intens = nullptr;
        QComboBox *tempo = nullptr;
        QCheckBox *up = nullptr;
        QCheckBox *down = nullptr;
        QCheckBox *um = nullptr;
        QCheckBox *mem = nullptr;
        QPushButton *more = nullptr;
    };
    struct MotorRow {
        QCheckBox *check = nullptr;
        QLineEdit *name = nullptr;
        QComboBox *function = nullptr;
        qov::ui::MarkerField *marker = nullptr;
        QLabel *info = nullptr;
        QPushButton *more = nullptr;
        QSlider *position = nullptr;  // Slider3
        QLabel *positionText = nullptr;
        MotorSketchView *positionSketch = nullptr;
        QSlider *slats = nullptr;  // Slider4
        QLabel *slatText = nullptr;
        MotorSketchView *slatSketch = nullptr;
        QPushButton *copy = nullptr;  // Command21
    };
    // The motor channel row last pressed on its copy button; shared with the
    // decentral page. The function travels by its code.
    struct ChannelClipboard {
        QString driveType;
        bool enabled = false;
        int listPosition = -1;
        int code = 0;
        int position = 0;
        int slats = 0;
        Colour markerColour = 0;
        QString markerText;
        QString markerToolTip;
        Colour tableColour = 0;
        QString tableTag;
    };

    // An RAII hold of UpdatingControls that restores the previous state.
    class UpdatingGuard {
    public:
        explicit UpdatingGuard(bool &flag) : m_flag(flag), m_before(flag) { m_flag = true; }
        ~UpdatingGuard() { m_flag = m_before; }
        UpdatingGuard(const UpdatingGuard &) = delete;
        UpdatingGuard &operator=(const UpdatingGuard &) = delete;

    private:
        bool &m_flag;
        bool m_before;
    };

    void buildWindow();
    QGroupBox *buildSwitchPage();
    QGroupBox *buildMotorPage();
    void fillSwitchFunctionLists();

    // Tabs and lists.
    void onTabChanged(int index);
    void tabChange(Family family);
    void MarkTargetTabs();
    void FillTargetList();
    void MarkLinkedTargets();
    void applyMsaLock();
    void onFilterToggled();
    void onListItemClicked(QTreeWidgetItem *item);
    void selectListEntryOf(int number);
    void hideAllPages();
    void clearAllHighlights();

    // The REG switch page.
    void ShowSwitchModulePage();
    void setSwitchRowTicked(int row, bool ticked);
    void setNameField(QLineEdit *field, const QString &text);
    void onSwitchCheck(int row);
    void onSwitchFunction(int row);
    void onSwitchName(int row);
    void SetNamePrompt(int row);
    void ClearNamePrompt(int row);
    void HighlightOutputRow(int row);
    void onSwitchMore(int row);
    void onQuickButton(QuickButton button);
    void onAllOutputsNeutral();
    void onModuleView();
    void onHelp();
    void onTestSwitch();
    void onBackrefSwitch();

    // The motor channel rows of second-generation motor modules.
    void FillBlindFunctionList(int row);
    void setMotorRowTicked(int row, bool ticked);
    void onMotorCheck(int row);
    void onMotorFunction(int row);
    void onMotorName(int row);
    void HighlightMotorRow(int row);
    void buildMotorSliders(int row, QWidget *page, QGridLayout *grid, int line);
    void buildMotorClipboard(QWidget *page, QGridLayout *grid, int line);
    void showMotorPositionView(int row);
    void showMotorSlatView(int row);
    void ShowMotorPositionText(int row);
    void ShowMotorSlatText(int row);
    void showDirectionHint(int row);
    void onCopyPress(int row);
    void onCopyRelease(const QPoint &globalPos);
    void pasteChannel(int row);
    void onSendMotor();
    bool motorEvent(QObject *watched, QEvent *event);


    // The marker fields of the three row pages; each knows its tables.
    void buildMarkerRows();
    void onMarkerPress(qov::ui::MarkerRows &rows, int row, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onInfoAll(qov::ui::MarkerRows &rows);

    // The dimmer page.
    QGroupBox *buildDimmerPage();
    void prepareDimmerPage();
    int dimmerChannel(int row) const;
    bool dimmerRowShowsSlider(int row) const;
    void displayBrightness(int row, int value);
    void ShowDimmerPage();
    void setDimmerRowTicked(int row, bool ticked);
    void onDimmerCheck(int row);
    void onBrightness(int row, int value);
    void onDimmerAllSlider(int value);
    void onDimmerTempo(int row);
    void onDimmerAllTempo();
    void storeDimmerFlag(int row, int flag, bool ticked);  // flag: 0 Um, 1 Mem, 2 up, 3 down
    void onDimmerFlag(int row);
    void onDimmerAllBox(int flag);
    void onDimmerModuleButton(bool off);
    void onAllDimmers(bool off);
    void onDimmerPreset(int value);
    void onSendDimmer(bool allFour);
    void HighlightDimmerRow(int row);

    // The timer and function-module pages (one target at a time).
    struct TargetPage {
        QGroupBox *frame = nullptr;
        QLabel *title = nullptr;
        QLineEdit *name = nullptr;     // Txtbox_timerbez, Txtbox_templatebez
        QComboBox *action = nullptr;   // Combo_timerfkt, Combo_templatefkt
        QPushButton *more = nullptr;   // Command15, Command22
        QPlainTextEdit *help = nullptr;
        QAction *backref = nullptr;    // mnuBackrefTimer, mnuBackrefTemplate
    };
    TargetPage buildTargetPage(bool timer);
    QGroupBox *pageOfFamily(Family family) const;
    void setupTargetPages();
    void ShowTimerPage();
    void ShowTemplatePage();
    void showTargetPage(bool timer);
    void onTargetAction(bool timer);
    void onTargetName(bool timer);
    void setTargetListColumn(int number, int column, const QString &text);

    // The audio and clock-selection pages (all targets at once).
    struct AudioRow {
        QCheckBox *check = nullptr;     // Check9
        QLineEdit *location = nullptr;
        QPushButton *more = nullptr;    // Command16
        QComboBox *function = nullptr;  // Combo2
        QLineEdit *volume = nullptr;
        QSpinBox *spinner = nullptr;    // UpDown1
        QCheckBox *play = nullptr;      // Check10
    };
    QGroupBox *buildAudioPage();
    QGroupBox *buildClockPage();
    void setupAudioPage();
    void setupClockPage();
    void ShowAudioRowControls(int row);
    void HideAudioRowControls(int row);
    void resetAudioVolume(int row);
    void onAudioCheck(int row);
    void onAudioFunction(int row);
    void onAudioSpinner(int row, int value);
    void onAudioPlay(int row);
    void onMsaList(int clock);
    void openBackref(int kind, int item);

    // The decentral actuator page: two rows of the actuator chosen in
    // either module list.
    struct DecentralRow {
        QCheckBox *check = nullptr;        // Check4
        QComboBox *function = nullptr;     // Combo4
        QLineEdit *name = nullptr;         // Text52
        qov::ui::MarkerField *marker = nullptr;  // Text53
        QPushButton *more = nullptr;       // Command24
        QSlider *position = nullptr;       // Slider5
        QLabel *positionText = nullptr;    // Text54
        MotorSketchView *positionSketch = nullptr;
        QSlider *slats = nullptr;          // Slider6
        QLabel *slatText = nullptr;        // Text55
        MotorSketchView *slatSketch = nullptr;
        QLabel *info = nullptr;            // Text56
        QPushButton *copy = nullptr;       // Command25
    };
    QGroupBox *buildDecentralPage();
    std::optional<DecentralActuator> shownActuator() const;
    void FillBusCouplerList();
    void ShowDecentralActuatorPage(int row);
    void StoreDecentralRow(int row);
    void showDecentralSliderViews(int row);
    void onDecentralCheck(int row);
    void onDecentralFunction(int row);
    void onDecentralSlider(int row);
    void storeDecentralMarker(int row, Colour colour, const QString &tag);
    void onLowerListItemClicked(QTreeWidgetItem *item);
    void onSendDecentral();
    void onTestDecentral();
    void HighlightDecentralRow(int row);
    bool decentralCopyEvent(QObject *watched, QEvent *event);
    void onDecentralCopyPress(int button);
    void onDecentralCopyRelease(const QPoint &globalPos);
    void PasteDecentralRow(int row);
    void setClipboardCaption(const QString &caption);

    int moduleOutput(int row) const;
    void openWindow(const QString &name);
    void showConnectionNoticeAt(QWidget *button);
    void hideConnectionNotice();

    ProjectData &m_data;
    std::unique_ptr<WorkingCopy> m_copy;
    SourceKind m_kind = SourceKind::Unknown;
    int m_source = 0;
    int m_templateType = 0;
    LinkSummary m_links;

    // Flags of the window.
    bool m_editorChanged = false;
    bool m_updatingControls = false;
    bool m_windowReady = false;
    bool m_listRebuildInProgress = false;
    Family m_shownFamily = Family::None;
    Family m_previousFamily = Family::None;
    std::int16_t m_savedPictureIndex = 0;
    int m_currentTimer = 0;
    int m_currentFunctionModule = 0;
    int m_currentRow = 0;

    // Controls.
    QTabBar *m_tabs = nullptr;
    std::array<QLabel *, 8> m_tabMarkers{};  // by family code 1 to 7
    QGroupBox *m_listFrame = nullptr;
    QTreeWidget *m_list = nullptr;       // ListView1
    QTreeWidget *m_lowerList = nullptr;  // ListView2
    QCheckBox *m_filter = nullptr;       // Check_verkn
    QGroupBox *m_switchPage = nullptr;   // Frame1
    QGroupBox *m_motorPage = nullptr;    // Frame4
    QGroupBox *m_dimmerPage = nullptr;
    QGroupBox *m_otherPage = nullptr;    // the families whose pages come later
    QLabel *m_note = nullptr;            // Label4
    QLabel *m_connecting = nullptr;      // TextVerbind
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_moduleView = nullptr;  // Command14
    QPushButton *m_help = nullptr;        // Command20
    std::array<SwitchRow, 8> m_switchRows{};
    std::array<MotorRow, 4> m_motorRows{};
    std::array<DimmerRow, 4> m_dimmerRows{};
    QSlider *m_dimAllSlider = nullptr;             // Slider2
    QComboBox *m_dimAllTempo = nullptr;            // Tempo(4)
    std::array<QCheckBox *, 4> m_dimAllBoxes{};    // Check5 Um, Check6 Mem, Check7 up, Check8 down
    QPushButton *m_dimNeutral = nullptr;
    QPushButton *m_dimOff = nullptr;
    QMenu *m_dimmerMenu = nullptr;                 // the dimmer rows' menu
    std::unique_ptr<qov::ui::MarkerRows> m_switchMarkers;
    std::unique_ptr<qov::ui::MarkerRows> m_motorMarkers;
    std::unique_ptr<qov::ui::MarkerRows> m_dimmerMarkers;
    std::unique_ptr<qov::ui::MarkerRows> m_decentralMarkers;
    std::array<QPushButton *, 7> m_quickButtons{};  // Command4, 2, 3, 9, 8, 7, 11
    QPushButton *m_switchInfoAll = nullptr;         // Command30
    QPushButton *m_motorInfoAll = nullptr;          // Command32
    QMenu *m_switchMenu = nullptr;                  // mnuCommand40
    QAction *m_testSwitch = nullptr;                // mnuTestSwitch
    QAction *m_backrefSwitch = nullptr;             // mnuBackrefSwitch
    QPushButton *m_clipboardButton = nullptr;       // Command21(4)
    QLabel *m_directionHint = nullptr;              // Text57
    int m_dragSource = -1;
    ChannelClipboard m_channelClipboard;
    QMenu *m_motorMenu = nullptr;                   // mnuCommand23
    QAction *m_testMotor = nullptr;
    QAction *m_backrefMotor = nullptr;
    TargetPage m_timerPage;
    TargetPage m_templatePage;
    QGroupBox *m_audioPage = nullptr;   // Frame_audio
    std::array<AudioRow, 32> m_audioRows{};
    QMenu *m_audioMenu = nullptr;
    QGroupBox *m_clockPage = nullptr;   // Frame_MSA
    std::array<QComboBox *, 4> m_msaLists{};   // Combo_MSA
    std::array<QLabel *, 4> m_msaLabels{};
    std::array<QPushButton *, 4> m_msaMore{};  // Command17
    QMenu *m_msaMenu = nullptr;
    QGroupBox *m_decentralPage = nullptr;      // Frame7
    std::array<DecentralRow, 2> m_decentralRows{};
    QMenu *m_decentralMenu = nullptr;          // mnuCommand24
    QTreeWidget *m_activeModuleList = nullptr; // ActiveModuleList
    QPushButton *m_decentralClipboard = nullptr; // Command25(2)
    int m_decentralDragSource = -1;
};

// Opens the editor modally over owner on the run's model (the registered
// opener of "Actmask_universal").
void showActionEditor(QWidget *owner);

}  // namespace qov::actions::ui
