/*
 * Shows sun times, season and clock changes for a chosen day, and on request a list for that day's
 * year. m_day is the state everything hangs on: it starts as today, Kalender_Click replaces it,
 * and ShowSunInfo and listYear read it. The calendar pops up over the day's data and goes away
 * when a day is picked or when a press lands on a frame or on the dialog's free area.
 */
#include "timeprograms/ui/uhr_astro_rechner.h"

#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "platform/clock.h"
#include "timeprograms/suninfo.h"
#include "timeprograms/suntimes.h"
#include "timeprograms/ui/sunpicture.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qov::timeprograms::ui {

namespace {

const QColor kBoxGrey(224, 224, 224);

QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, w, 24);
    return label;
}

QLineEdit *box(QWidget *parent, const QString &name, int x, int y, int w)
{
    QLineEdit *field = qov::ui::makeReadOnlyField(parent, name);
    field->setGeometry(x, y, w, 24);
    qov::ui::paintField(field, kBoxGrey);
    return field;
}

QLabel *icon(QWidget *parent, bool rising, int x, int y)
{
    auto *label = new QLabel(parent);
    // Drawn at the label's own size of 24 pixels, so it is neither scaled nor cut.
    label->setPixmap(sunPicture(24, rising));
    label->setGeometry(x, y, 24, 24);
    return label;
}

}  // namespace

Uhr_Astro_Rechner::Uhr_Astro_Rechner(ProjectData &data, QWidget *parent) : QDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Uhr_Astro_Rechner"));
    setWindowTitle(QStringLiteral("Sonnen-Info"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar asks for no close
    // button and the dialog offers its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(10110 / kTwipsPerPixel, 6240 / kTwipsPerPixel);

    m_dayFrame = new QGroupBox(QStringLiteral("Daten eines ausgewählten Tages"), this);
    m_dayFrame->setObjectName(QStringLiteral("Frame1"));
    m_dayFrame->setGeometry(8, 8, 322, 352);
    QPushButton *choose = qov::ui::makeButton(m_dayFrame, QStringLiteral("Command1"), QStringLiteral("&Datum auswählen"));
    choose->setGeometry(12, 28, 140, 28);
    m_date = box(m_dayFrame, QStringLiteral("Text1"), 182, 30, 124);
    // A line edit has no clicked signal, so the filter is what lets a press on the date open the
    // calendar.
    m_date->installEventFilter(this);

    caption(m_dayFrame, QStringLiteral("Sonnenaufgang um"), 12, 79, 130);
    icon(m_dayFrame, true, 150, 79);
    m_sunrise = box(m_dayFrame, QStringLiteral("Text4"), 182, 79, 124);
    caption(m_dayFrame, QStringLiteral("Sonnenuntergang um"), 12, 117, 130);
    icon(m_dayFrame, false, 150, 117);
    m_sunset = box(m_dayFrame, QStringLiteral("Text5"), 182, 117, 124);
    m_season = box(m_dayFrame, QStringLiteral("Text8"), 182, 155, 124);
    caption(m_dayFrame, QStringLiteral("Winterzeit auf Sommerzeit am"), 12, 229, 200);
    m_spring = box(m_dayFrame, QStringLiteral("Text6"), 214, 229, 92);
    caption(m_dayFrame, QStringLiteral("Sommerzeit auf Winterzeit am"), 12, 267, 200);
    m_autumn = box(m_dayFrame, QStringLiteral("Text7"), 214, 267, 92);

    // Lies over the rows below the date while it is shown.
    m_calendar = new QCalendarWidget(m_dayFrame);
    m_calendar->setObjectName(QStringLiteral("Kalender"));
    // Covers y 62 to 282 of the frame. The date field ends at 54 and its button at 56, so both
    // stay in reach while the calendar is open.
    m_calendar->setGeometry(12, 62, 298, 220);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) { Kalender_Click(day); });
    // activated covers a choice made with the Enter key. A double click can lead to both signals;
    // the second run sets the same day and texts again.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate day) { Kalender_Click(day); });

    m_listFrame = new QGroupBox(QStringLiteral("Von TERAVIN Setup verwendete Daten"), this);
    m_listFrame->setObjectName(QStringLiteral("Frame2"));
    m_listFrame->setGeometry(338, 8, 328, 352);
    QPushButton *list = qov::ui::makeButton(m_listFrame, QStringLiteral("Command2"), QStringLiteral("&Zeiten auflisten"));
    list->setGeometry(12, 28, 140, 28);
    m_list = new QPlainTextEdit(m_listFrame);
    m_list->setObjectName(QStringLiteral("Text9"));
    m_list->setGeometry(12, 64, 304, 276);
    m_list->setReadOnly(true);
    // Has to follow setReadOnly, which sets these flags itself and would drop selection by
    // keyboard.
    m_list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette palette = m_list->palette();
    // Base is the colour behind the text in an edit field; Window would not change it.
    palette.setColor(QPalette::Base, kBoxGrey);
    m_list->setPalette(palette);

    QPushButton *close = qov::ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("&Schliessen"));
    close->setGeometry(546, 372, 120, 30);

    connect(choose, &QPushButton::clicked, this, [this] { showCalendar(); });
    connect(list, &QPushButton::clicked, this, [this] { listYear(); });
    connect(close, &QPushButton::clicked, this, [this] { accept(); });
    m_dayFrame->installEventFilter(this);
    m_listFrame->installEventFilter(this);

    // A child not hidden explicitly would appear together with the dialog.
    hideCalendar();
    // Must be set before the lines below, which read it for the date text and the sun data.
    m_day = platform::clock().today();
    m_date->setText(dateText(m_day));
    ShowSunInfo();
    m_list->setPlainText(sunListIntroText());
}

// Fills the five result fields from one SunInfo for m_day. The date field is not among them, so
// whoever changes m_day also has to set m_date.
void Uhr_Astro_Rechner::ShowSunInfo()
{
    const SunInfo info = sunInfoFor(m_day);
    m_sunrise->setText(info.sunrise);
    m_sunset->setText(info.sunset);
    m_season->setText(info.season);
    m_spring->setText(info.springChange);
    m_autumn->setText(info.autumnChange);
}

void Uhr_Astro_Rechner::showCalendar()
{
    // Opens the calendar on the month of the current day, even if the user had leafed elsewhere
    // before. This does not send clicked, so Kalender_Click does not run.
    m_calendar->setSelectedDate(m_day);
    m_calendar->show();
    m_calendar->raise();
}

void Uhr_Astro_Rechner::hideCalendar() { m_calendar->hide(); }

void Uhr_Astro_Rechner::Kalender_Click(const QDate &day)
{
    // An invalid date changes nothing and leaves the calendar open.
    if (!day.isValid())
        return;
    m_day = day;
    m_date->setText(dateText(day));
    hideCalendar();
    ShowSunInfo();
}

// Only the year of m_day counts: 3 May and 20 October of one year give the same list. Picking
// another day does not refresh the list; it stays until the button is pressed again.
void Uhr_Astro_Rechner::listYear() { m_list->setPlainText(sunYearList(m_d, m_day.year())); }

bool Uhr_Astro_Rechner::eventFilter(QObject *watched, QEvent *event)
{
    // Comes first, so a press that counts as a click on a greyed control is swallowed and neither
    // opens nor closes the calendar.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_date)
            showCalendar();
        else if (watched == m_dayFrame || watched == m_listFrame)
            hideCalendar();
    }
    // The press is not consumed, so the date field or frame still handles it as usual.
    return QDialog::eventFilter(watched, event);
}

// Takes presses on the dialog itself, outside the two frames, which the event filter does not
// watch.
void Uhr_Astro_Rechner::mousePressEvent(QMouseEvent *event)
{
    hideCalendar();
    QDialog::mousePressEvent(event);
}

}  // namespace qov::timeprograms::ui
