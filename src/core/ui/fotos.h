#pragma once
// "Ansicht der Baugruppen": a viewer of the hardware modules. The list on
// the left names the modules; choosing one shows its panel. No photographs
// of the modules come with the program, so each panel is a captioned
// schematic drawing of the module it stands for (its kind and number of
// channels, what they connect to), with the module's explanations.
//
// The caller chooses the panel through PictureIndex before opening: 0 to
// 16, or -1 for no panel.

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QListWidget;

namespace qov {
class ProjectData;
}

namespace qov::ui {

class Fotos : public QDialog {
    Q_OBJECT
public:
    // Reads PictureIndex once; a later change has no effect on the open
    // window.
    explicit Fotos(ProjectData &pd, QWidget *parent = nullptr);

    static constexpr int PanelCount = 17;
    // The caption of panel 0 to 16; empty for any other index.
    static QString panelCaption(int index);

    // The panel shown, or -1 while "Es ist keine Ansicht vorhanden" shows.
    int shownPanel() const { return m_shown; }

private:
    void Form_Load();
    void List1_Click();
    void ShowSchematic(int index);
    void HideAllSchematics();
    void showNoPanel();

    ProjectData &m_pd;
    QListWidget *m_list = nullptr;
    int m_listExtraWidth = 0;  // pixels the list needs beyond its own width
    void fitListToEntries();
    QLabel *m_noPanel = nullptr;
    std::array<QGroupBox *, PanelCount> m_panels{};
    int m_shown = -1;
};

// Sets PictureIndex to index and opens the viewer modally over owner.
void showFotos(QWidget *owner, int index);

}  // namespace qov::ui
