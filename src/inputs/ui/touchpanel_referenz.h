#pragma once
// "Touchpanel Adressen-Referenz": the touch-panel numbers of the project's
// keys and inputs (left) and of its named outputs (right), rebuilt each
// time the window opens. Shown only; nothing is saved or copied.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace qov {
class CDataStore;
class ProjectData;
}  // namespace qov

namespace qov::inputs::ui {

class Touchpanel_Referenz : public QDialog {
    Q_OBJECT
public:
    static constexpr int WidthTwips = 14400;
    static constexpr int HeightTwips = 9000;

    // Reads the run's app data store.
    explicit Touchpanel_Referenz(ProjectData &data, QWidget *parent = nullptr);
    Touchpanel_Referenz(ProjectData &data, CDataStore &store, QWidget *parent = nullptr);

private:
    void Form_Load();

    ProjectData &m_data;
    CDataStore &m_store;
    QPlainTextEdit *Text1;
    QPlainTextEdit *Text2;
    QPushButton *Command2;
};

}  // namespace qov::inputs::ui
