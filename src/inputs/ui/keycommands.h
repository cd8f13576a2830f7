#pragma once
// What the installer does with the keys of the shown device in the input
// window: the key buttons and the clicks on the device picture (action
// editor on the left button, the key popup on the right), the key texts,
// the brightness threshold slider, the key popup mnuCommand7 with the
// output name copied onto a key, the key clipboard and the live key test,
// and the app-properties frame Frame11 opened from that popup.

#include "inputs/keypanel/keyclipboard.h"
#include "inputs/keypanel/keytest.h"

#include <QObject>
#include <array>

class QAction;
class QDialog;
class QLineEdit;
class QMenu;
class QSlider;

namespace qov {
class ProjectData;
}

namespace qov::inputs {
class Frame11;
}

namespace qov::inputs::ui {

class KeyPanel;

class KeyCommands : public QObject {
    Q_OBJECT
public:
    // Builds the popup, TextVerbind, Slider20 and Text20 on window, wires
    // the panel's controls, and fills the hooks of the frame and of the
    // input window.
    KeyCommands(ProjectData &pd, QDialog &window, KeyPanel &panel, Frame11 &frame);
    ~KeyCommands() override;

    QMenu *popupMenu() const { return m_menu; }
    const KeyClipboard &clipboard() const { return m_clipboard; }
    const KeyTestState &keyTest() const { return m_keyTest; }

    // Key buttons and the picture.
    void Command15_MouseUp(int key, Qt::MouseButton button);
    void OpenActionEditorForKey(int key);
    void Image2_MouseMove(double x, double y);  // twips
    void Image2_MouseUp(Qt::MouseButton button);
    int pictureMouseX() const { return m_mouseX; }
    int pictureMouseY() const { return m_mouseY; }

    // Key texts and the threshold.
    void TTxt_Change(int index, const QString &text);
    void TTxt_GotFocus(int index);
    void Slider20_Scroll(int value);
    void setThresholdVisible(bool visible);
    void placeThreshold(int sliderLeft, int sliderTop, int textLeft, int textTop);
    void setThresholdText(const QString &text);
    void setThresholdSlider(int value);

    // Popup entries.
    void mnuEigenschaften_Click();
    void mnuTXTsuch_Click();
    void Command30_Click();  // Cut
    void Command31_Click();  // Copy
    void Command32_Click();  // Paste
    void Command33_Click();  // Delete
    void Command35_Click();  // Swap
    void mnuShort_Click();
    void mnuOn_Click();
    void mnuOff_Click();

    // The close button's first step: a held key is released.
    void releaseHeldKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildPopup();
    void wirePanel();
    void fillHooks();
    void openPopup();
    void syncPopup();
    void highlight(int key);
    void afterClipboard(bool done, int highlightKey);
    void lockInputWindow(bool locked);
    void applyLock();
    void appendLog(const QString &text);
    void showNotice(int leftTwips, int topTwips);
    void setKeyTestEntries(bool enabled);
    int selectedKey() const;

    ProjectData &m_pd;
    QDialog &m_window;
    KeyPanel &m_panel;
    Frame11 &m_frame;
    KeyClipboard m_clipboard;
    KeyTestState m_keyTest;
    int m_mouseX = 0;
    int m_mouseY = 0;
    bool m_locked = false;
    bool m_txtSuchKept = true;

    QMenu *m_menu = nullptr;  // mnuCommand7
    QAction *m_eigenschaften = nullptr;
    QAction *m_rucksuch = nullptr;
    QAction *m_ledOff = nullptr;
    QAction *m_ledOn = nullptr;
    QAction *m_txtSuch = nullptr;
    QAction *m_cut = nullptr, *m_copy = nullptr, *m_paste = nullptr, *m_swap = nullptr, *m_delete = nullptr;
    QAction *m_short = nullptr, *m_on = nullptr, *m_off = nullptr;
    QAction *m_send2 = nullptr;
    QLineEdit *m_notice = nullptr;  // TextVerbind
    QSlider *m_slider = nullptr;    // Slider20
    QLineEdit *m_text20 = nullptr;  // Text20
};

}  // namespace qov::inputs::ui
