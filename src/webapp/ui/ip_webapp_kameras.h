#pragma once
// "IP-Kameras" (IP_WebApp_Kameras): the eight cameras and door stations of
// the Web-App, one tab each. The fields are a working copy of the camera
// shown; they reach its record when another tab is chosen and when the
// window closes. Event links, deleting and the address test act at once.
// "Schliessen" is the only way out, and only once all eight records pass
// their check.

#include "core/ui/ownclosedialog.h"
#include "webapp/webappcameras.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace qov {
class ProjectData;
}

namespace qov::ui {
class LongTextField;
}

namespace qov::webapp::ui {

class IP_WebApp_Kameras final : public qov::ui::OwnCloseDialog {
    Q_OBJECT
public:
    explicit IP_WebApp_Kameras(ProjectData &data, QWidget *parent = nullptr);
    ~IP_WebApp_Kameras() override;

    void ShowWebAppCamera(int camera);
    void StoreWebAppCamera(int camera);
    // True when the stored camera fails; its failing fields are marked.
    bool CheckWebAppCamera(int camera);
    void ShowCameraEventSummary(int event);

    void TabStrip1_Click(int tab);
    void Combo1_Click();
    void Command7_Click(int event);  // an event's actions
    void Command5_Click();           // "IP Check"
    void Command4_Click();           // "Kamera löschen"
    void Command1_Click();           // "Schliessen"

    int shownCamera() const { return m_shown; }

protected:
    // Esc and the close box go through "Schliessen", so nothing leaves
    // unchecked.
    void closeFromFrame() override { Command1_Click(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void Form_Load();
    void showEventDescriptions(const QStringList &texts);
    void showAllEventSummaries();
    void selectTab(int camera);
    void clearMarks();
    QLineEdit *fieldOf(CameraField field) const;

    ProjectData &m_d;
    int m_shown = 0;
    // The record as the fields were filled from it, with what the fields
    // showed: a field or chooser the installer left alone gives back the
    // stored text, even one the control could not show as it stood.
    WebAppCamera m_loaded;
    std::array<QString, 6> m_shownTexts{};
    int m_loadedKind = -1;
    bool m_loadedTicked = false;

    QTabBar *m_tabs = nullptr;
    QGroupBox *m_settings = nullptr;
    QCheckBox *m_active = nullptr;
    std::array<qov::ui::LongTextField *, 6> m_fields{};  // Text1 .. Text6
    QComboBox *m_kind = nullptr;
    std::array<QLabel *, kCameraCount> m_pictures{};
    QPushButton *m_ipCheck = nullptr;
    QGroupBox *m_events = nullptr;
    std::array<QLineEdit *, kCameraEvents> m_descriptions{};
    std::array<QPushButton *, kCameraEvents> m_eventButtons{};
    QPushButton *m_delete = nullptr;
    QPushButton *m_close = nullptr;
};

}  // namespace qov::webapp::ui
