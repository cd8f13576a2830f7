#pragma once
// "Sonnen-Info": sunrise, sunset, the season and the two change dates of a
// chosen day, and on request the list of a whole year to copy out. Reads no
// project value and changes none but the year list's tables.

#include "core/projectdata.h"

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace qov::timeprograms::ui {

class Uhr_Astro_Rechner final : public QDialog {
    Q_OBJECT
public:
    explicit Uhr_Astro_Rechner(ProjectData &data, QWidget *parent = nullptr);

    QDate chosenDay() const { return m_day; }
    void ShowSunInfo();
    void showCalendar();
    void hideCalendar();
    // A day clicked in the calendar.
    void Kalender_Click(const QDate &day);
    // "&Zeiten auflisten".
    void listYear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ProjectData &m_d;
    QDate m_day;
    QLineEdit *m_date = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QLineEdit *m_sunrise = nullptr;
    QLineEdit *m_sunset = nullptr;
    QLineEdit *m_season = nullptr;
    QLineEdit *m_spring = nullptr;
    QLineEdit *m_autumn = nullptr;
    QPlainTextEdit *m_list = nullptr;
    QGroupBox *m_dayFrame = nullptr;
    QGroupBox *m_listFrame = nullptr;
};

}  // namespace qov::timeprograms::ui
