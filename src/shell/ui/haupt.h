#pragma once
// The main window: the program's first window and its hub. Loading it
// starts the program (settings, reset, command line, start window); its
// buttons, links and menus open the editors; closing it asks about unsaved
// data and ends the program.

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace qov {
class ProjectData;
}

namespace qov::ui {

class LinkLabel;

class Haupt final : public QMainWindow {
    Q_OBJECT
public:
    explicit Haupt(QWidget *parent = nullptr);
    explicit Haupt(ProjectData &pd, QWidget *parent = nullptr);
    ~Haupt() override;

    // The start-up, before the window is first shown. False when the
    // installer ended the program in the start window: the window is then
    // not shown and nothing is written at the end.
    bool load(const QStringList &arguments);

    // Shows the start window and returns how it ended (Gruss::Outcome).
    // Tests replace it to answer the start window themselves.
    using StartWindowRunner = std::function<int(ProjectData &pd)>;
    void setStartWindowRunner(StartWindowRunner runner) { m_startWindow = std::move(runner); }

    // The five status panels and the Web-App link's tool tip.
    void UpdateStatusBar();
    // The caption from the project's name and read-only state.
    void SetCaption();
    // Puts ProjectNotes into the notes box; the project stays unmodified.
    void ShowProjectNotes();
    // Opens a web address in the browser, with the busy pointer meanwhile.
    // Only a well-formed http or https address is opened. Where none opens,
    // a box shows the address, or, when there is none, the address as the
    // installer typed it.
    static void URLGoTo(const QString &url, const QString &typed = QString());

    // The main window's bar for the progress of reading and writing.
    QProgressBar *progressBar() const { return m_progress; }

    // The commands, as their controls run them.
    void openFileWindow();
    void openIpDisplay();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildContent();
    void buildMenus();
    void buildStatusBar();
    void layoutScrollBars();
    void notesEdited();
    void updateNotesCounter(int storedLength);
    void openWindow(const QString &name);
    void highlightLink(LinkLabel *label);

    ProjectData &m_pd;
    StartWindowRunner m_startWindow;
    bool m_loaded = false;
    bool m_fillingNotes = false;

    QWidget *m_area = nullptr;
    QWidget *m_frameWindow = nullptr;
    QScrollBar *m_hScroll = nullptr;
    QScrollBar *m_vScroll = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QProgressBar *m_notesGauge = nullptr;
    QPlainTextEdit *m_messages = nullptr;
    QLineEdit *m_text3 = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_eingaenge = nullptr;
    QList<LinkLabel *> m_links;
    QList<QLabel *> m_panels;
};

}  // namespace qov::ui
