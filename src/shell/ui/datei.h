#pragma once
// The file window: new, open, save, save as, the export for the app and
// the documentation printout. Opened modally by the main window for one
// command; most commands close it when they are done.

#include <QDialog>

namespace qov {
class ProjectData;
}

namespace qov::ui {

class Datei final : public QDialog {
    Q_OBJECT
public:
    explicit Datei(ProjectData &pd, QWidget *parent = nullptr);

    void newProject();
    void openProject();
    void saveProject();
    void saveProjectAs();
    void exportForApp();

private:
    void finish(bool close);

    ProjectData &m_pd;
};

}  // namespace qov::ui
