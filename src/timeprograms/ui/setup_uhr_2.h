#pragma once
// "Schaltuhr-Sequenzer": per clock its mode, the codes of the twelve dated
// rows, midnight and restart behaviour and catch-up, and the frame of the
// manual clock selection. Everything is edited in working copies; OK
// writes them only when every check has passed.

#include "core/projectdata.h"
#include "timeprograms/msa.h"
#include "timeprograms/sequencer.h"

#include <QDialog>
#include <array>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qov::timeprograms::ui {

class Setup_Uhr_2 final : public QDialog {
    Q_OBJECT
public:
    explicit Setup_Uhr_2(ProjectData &data, QWidget *parent = nullptr);

    const SequencerWork &work() const { return m_work; }
    const MsaWork &msaWork() const { return m_msa; }
    bool sequencerChanged() const { return m_changed; }
    bool calendarShown() const;
    int calendarRow() const { return m_calendarRow; }

    // The installer's picks; each box handler does nothing while the
    // window fills its own boxes.
    void Combo_BetrArt_Click(int clock);
    void Combo_Seq_Click(int clock, int row);
    void Combo_MiNa_Click(int clock);
    void Combo_NeuSta_Click(int clock);
    void CatchUp_Click(int clock, int kind);  // 0 switch, 1 dimmer, 2 timer
    void BoxGotFocus();
    void Check4_Click(int row);
    void Text_dat_Click(int row);
    void Kalender_DateClick(const QDate &date);
    void Command1_Click(int row);
    void SortButton_Click();
    void UpDown_Change(int spinner);  // 0, 1 key modules, 2 feedback module
    void Command20_Click();
    void FreeArea_Click();
    void Label3_Click();

    void SortSequencerDates();
    void CheckMidnightRestartSettings(int clock);

    void ok_button_Click();
    void abbrechen_button_Click();
    void cancel_button_Click();  // Escape

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct ClockBoxes {
        QComboBox *mode = nullptr;
        std::array<QComboBox *, kSequencerRows> rows{};
        QComboBox *midnight = nullptr;
        QComboBox *restart = nullptr;
        std::array<QCheckBox *, 3> catchUp{};
    };
    struct DateRow {
        QLabel *label = nullptr;
        QPushButton *remove = nullptr;
        QLineEdit *date = nullptr;
        QCheckBox *everyYear = nullptr;
    };

    void buildWindow();
    void buildDateFrame();
    void buildClockFrame(int clock);
    void buildMsaFrame();
    QLabel *makeHeader(QWidget *parent, const QString &text, const QString &toolTip, const QRect &at);
    void Form_Load();
    void showModeBoxes(int clock, int mode);
    void showRows();
    void hideCalendar(bool calendarRowToNormal);
    void paintDateBox(int row, bool yellow);

    ProjectData &m_d;
    SequencerWork m_work;
    MsaWork m_msa;
    bool m_loading = false;
    bool m_changed = false;
    int m_calendarRow = 0;
    int m_headerCount = 0;

    std::array<ClockBoxes, kSequencerClocks> m_clocks;
    std::array<DateRow, kSequencerRows> m_rows;
    std::array<QLineEdit *, 3> m_msaBoxes{};
    std::array<QSpinBox *, 3> m_spinners{};
    QList<QLabel *> m_headers;
    QCalendarWidget *m_calendar = nullptr;
};

}  // namespace qov::timeprograms::ui
