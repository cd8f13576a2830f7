#pragma once
// "Wetterdisplay": the weather station's current values on the running
// Master as bars and texts, fetched on request or every 4 seconds. A thin
// bar under each bar shows the previous reading; the extended window shows
// the Master's raw reply. Nothing is stored in the project.

#include "core/projectdata.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace qov::weather::ui {

class Wetterdisplay final : public QDialog {
    Q_OBJECT
public:
    explicit Wetterdisplay(ProjectData &data, QWidget *parent = nullptr);
    ~Wetterdisplay() override;

    void Command10_Click();  // "&Wetterwerte holen und anzeigen ...", and each tick
    void Command3_Click();   // "&Schliessen"
    void Check1_Click();     // "Alle 4 Sekunden abfragen"
    void Image2_Click();     // extends or shrinks the window
    void Timer1_Timer();

    bool polling() const;
    static constexpr int NormalHeightTwips = 7245;
    static constexpr int ExtendedHeightTwips = 14070;
    static constexpr int WidthTwips = 9855;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetAfterFailure();

    ProjectData &m_d;
    bool m_querying = false;
    QGroupBox *m_frame = nullptr;
    std::array<QLabel *, 9> m_captions{};
    std::array<QLabel *, 9> m_texts{};
    std::array<QProgressBar *, 7> m_bars{};
    std::array<QProgressBar *, 7> m_previous{};
    QLabel *m_kmh = nullptr;
    QLabel *m_image = nullptr;
    QPushButton *m_query = nullptr;
    QPushButton *m_close = nullptr;
    QCheckBox *m_poll = nullptr;
    QPlainTextEdit *m_reply = nullptr;
    QLabel *m_notice = nullptr;
    QTimer *m_timer = nullptr;
};

}  // namespace qov::weather::ui
