#pragma once
// The start window: the four most recently used project files, an empty
// untitled project, or the end of the program. Shown once, modally, before
// the main window when the command line names no file.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace qov {
class ProjectData;
}

namespace qov::ui {

class LinkLabel;

class Gruss final : public QDialog {
    Q_OBJECT
public:
    // How the start window ended.
    enum Outcome { Opened = 1, Untitled = 2, EndProgram = 3 };

    explicit Gruss(ProjectData &pd, QWidget *parent = nullptr);
    ~Gruss() override;

    // Entry k (0 to 3), as a click on its button or its label.
    void chooseEntry(int k);
    // "Weiter, ohne eine Datei zu öffnen"; also the window's close box.
    void continueWithoutFile();
    void endProgram();

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadEntries();
    void highlight(int k);
    void showDisclaimer(bool show);

    ProjectData &m_pd;
    QPushButton *m_entryButtons[4] = {};
    LinkLabel *m_entryLabels[4] = {};
    QLabel *m_label3 = nullptr;
    QLabel *m_label5 = nullptr;
    QPushButton *m_command2 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command4 = nullptr;
    QPlainTextEdit *m_text1 = nullptr;
    QProgressBar *m_progress = nullptr;
};

}  // namespace qov::ui
