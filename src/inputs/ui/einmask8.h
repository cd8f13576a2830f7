#pragma once
// The input window "Eingänge": the tree of areas, rooms and combinations,
// the slot grid of the current combination, the key panel of its current
// device, the device palette and the combination dialog. Every edit goes to
// the project tables at once; closing rebuilds the app data store's
// combination list from the codes.

#include "inputs/areatreeedit.h"
#include "inputs/keypanel/keypanelhost.h"

#include <QDialog>
#include <QSet>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QAction;
class QPushButton;
class QTabBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace qov {
class CDataStore;
class ProjectData;
}  // namespace qov

namespace qov::inputs {
class Frame11;
}

namespace qov::inputs::ui {

class KeyCommands;
class KeyLedRows;
class KeyPanel;
class SlotCommands;

class Einmask8 : public QDialog, public KeyPanelHost {
    Q_OBJECT
public:
    Einmask8(ProjectData &pd, QWidget *parent = nullptr);
    Einmask8(ProjectData &pd, CDataStore &store, QWidget *parent = nullptr);
    ~Einmask8() override;

    // Tree (rebuild, expansion, node click, drop test with the drag label).
    void RebuildBuildingTree();
    void ApplyTreeExpansion();
    bool IsTreeDropAllowed(const QString &sourceKey, const QString &targetKey);
    void NodeClick(QTreeWidgetItem *item);
    void EnableCommandsForNodeKind(const QString &kind);
    void selectNodeByKey(const QString &key);
    QTreeWidgetItem *nodeByKey(const QString &key) const;

    // Tree editing.
    void NewAreaNode(const QString &key);
    void NewRoomNode(const QString &key);
    void NewCombinationNode(const QString &key);
    void DeleteTreeNode(const QString &key);
    void StartLabelEdit();

    // Combination and slots.
    void SelectCombination(int combination);
    void DrawCombination();
    void DrawSlotPicture(int type, int slot);
    void OpenCombinationDialog(const QString &key);
    void ChooseShape(int shape);
    void ConfirmCombinationDialog();
    void CancelCombinationDialog();

    // Window.
    void UpdateMenuState();
    void ClosePalette();
    void ShowPalettePage(int page);
    void Send();
    void Save();
    void SaveAs();
    // "Schliessen" and the close box: the refresh steps, then close.
    void CloseWindow();

    int chosenShape() const { return m_chosenShape; }
    int treeExpansionLevel() const { return m_treeExpansionLevel; }
    bool labelEditActive() const { return m_labelEditActive; }
    // The key-LED rows of the key panel and their popup entries.
    KeyLedRows *ledRows() const { return m_ledRows; }

    // KeyPanelHost
    bool paletteVisible() const override;
    void setPaletteCaptions(const QStringList &captions) override;
    void markPaletteDevice(int type) override;
    void resetSlotPictures() override;
    void placeSlotMarker(int left, int top) override;
    void redrawSlotPictures() override;
    QString slotPictureToolTip(int slot) const override;
    void setAddressRange(const QString &text) override;
    void setAddressCount(const QString &text) override;
    QString addressCount() const override;
    void setRadioFieldsVisible(bool visible) override;
    void setRadioSenderId(const QString &text) override;
    void setRadioReceiverText(const QString &text) override;
    void setThresholdVisible(bool visible) override;
    void placeThreshold(int sliderLeft, int sliderTop, int textLeft, int textTop) override;
    void setThresholdText(const QString &text) override;
    void setThresholdSlider(int value) override;
    void setTypeLabel(const QString &text) override;
    bool appPropertiesVisible() const override;
    bool closeButtonEnabled() const override;
    void focusCloseButton() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    // Esc: the app-properties frame's rule while it is shown, else the
    // same road as "Schliessen" (with its clipboard warning).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void buildTree();
    void buildCombinationView();
    void buildDeviceFrame();
    void buildPalette();
    void buildCombinationDialog();
    void buildMenus();
    void formLoad();
    void afterEdit(const TreeEditResult &result, bool editLabel);
    void showCombinationFrames(bool visible);
    // Floor, room and combination text of combination c over its frame.
    void showCombinationCaption(int c);
    void setTreeEnabled(bool enabled);
    void treeMousePress(QMouseEvent *event);
    void treeMouseMove(QMouseEvent *event);
    void treeMouseRelease(QMouseEvent *event);
    void afterLabelEdit(QTreeWidgetItem *item);
    void reportError(const std::exception &error);
    QString selectedKey() const;
    QString selectedKind() const;
    void focusTree();

    ProjectData &m_pd;
    CDataStore &m_store;

    QTreeWidget *m_tree = nullptr;
    std::array<QPushButton *, 3> m_expandButtons{};
    QLineEdit *m_dragLabel = nullptr;  // Text10
    QGroupBox *m_frame3 = nullptr;
    QFrame *m_frame23 = nullptr;
    std::array<QLabel *, 16> m_slots{};
    std::array<QLabel *, 16> m_badges{};
    QFrame *m_shape1 = nullptr;
    QGroupBox *m_frame7 = nullptr;
    QPushButton *m_rename = nullptr;          // Command17
    QPushButton *m_deleteCombination = nullptr;  // Command13
    QPushButton *m_change = nullptr;          // Command6
    QPushButton *m_newCombination = nullptr;  // Command9
    QLabel *m_shapePicture = nullptr;         // Image1
    QLabel *m_shapeLabel = nullptr;           // Label1
    QLabel *m_messageSwitch = nullptr;        // Image12
    QPlainTextEdit *m_messages = nullptr;     // Text14
    QGroupBox *m_frame2 = nullptr;
    QLineEdit *m_text4 = nullptr;
    QLineEdit *m_text5 = nullptr;
    QLineEdit *m_text8 = nullptr;
    QLineEdit *m_text9 = nullptr;
    QList<QLabel *> m_radioLabels;  // "Zephyr-ID", "Zephyr-Empfänger"
    // Combinations whose codes the area tree could not place when the
    // window opened: out of the tree view, their tables untouched.
    QSet<int> m_unplaced;
    QLabel *m_typeLabel = nullptr;            // Label3
    std::array<QPushButton *, 8> m_deviceButtons{};
    KeyPanel *m_panel = nullptr;
    KeyLedRows *m_ledRows = nullptr;
    QTabBar *m_tabStrip = nullptr;
    std::array<QFrame *, 4> m_pages{};
    std::array<QFrame *, 4> m_hoverFrames{};
    std::array<QFrame *, 4> m_typeMarkers{};
    QGroupBox *m_frame5 = nullptr;
    QLineEdit *m_text21 = nullptr;
    QLineEdit *m_text31 = nullptr;
    QLineEdit *m_text41 = nullptr;
    std::array<QLabel *, 17> m_shapes{};
    QFrame *m_shape5 = nullptr;
    QFrame *m_shape11 = nullptr;
    Frame11 *m_frame11 = nullptr;
    KeyCommands *m_keys = nullptr;  // key buttons, picture clicks, key popup
    QFrame *m_frame16 = nullptr;
    QPushButton *m_close = nullptr;           // Command5
    QPushButton *m_help = nullptr;            // Command7
    QMenuBar *m_menuBar = nullptr;
    QMenu *m_mnuDaten = nullptr;
    QMenu *m_mnuTreeview1 = nullptr;
    QAction *m_mnuBereichNeu = nullptr;
    QAction *m_mnuRaumNeu = nullptr;
    QAction *m_mnuKombinationNeu = nullptr;
    QAction *m_mnuKombiChange = nullptr;
    QAction *m_mnuUmbenennen = nullptr;
    QAction *m_mnuKombiLoeschen = nullptr;
    QTimer *m_timer1 = nullptr;

    int m_firstFreeCombination = 0;
    QString m_dragSourceKey;
    QString m_dragTargetKey;
    bool m_dragStarted = false;
    bool m_leftHeld = false;
    int m_treeExpansionLevel = 2;
    bool m_labelEditActive = false;
    QString m_labelEditKey;
    QString m_labelEditOldText;
    int m_chosenShape = 0;
    bool m_closing = false;
    bool m_closeStepsDone = false;
    SlotCommands *m_slotCommands = nullptr;  // the device commands and their clipboard
};

}  // namespace qov::inputs::ui
