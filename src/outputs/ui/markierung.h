#pragma once
// "Markieren der Ausgänge mit Infos": the marking dialog. It shows the
// palette of MarkingMode (1 switched outputs, 2 dimmer channels); a click
// on a colour field or its label hands the choice back in MarkingColour
// and MarkingTag and closes. "&Abbrechen", the close box and Escape set
// MarkingMode to -1. The dialog writes no project table.

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QLineEdit;

namespace qov {
class ProjectData;
}

namespace qov::outputs::ui {

class Markierung final : public QDialog {
    Q_OBJECT
public:
    explicit Markierung(ProjectData &data, QWidget *parent = nullptr);

    // The choice of row index of the shown palette, as a click makes it.
    void choose(int index);

public slots:
    void reject() override;

private:
    QFrame *buildFrame(int mode, const QString &name, const QString &title, const QString &heading,
                          const QString &fieldName, const QString &labelName, const QString &editName);

    ProjectData &m_data;
    int m_mode = 1;
    QLineEdit *m_freeText = nullptr;
};

}  // namespace qov::outputs::ui
