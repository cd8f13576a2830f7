#pragma once
// The clock frame of the transfer window: how the Master keeps its clock in
// time (a project value sent with the configuration), the time and date the
// installer types or takes from the PC, and setDateTime, which sets the
// Master's clock at once.

#include "master/clocksync.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace qov {
class ProjectData;
}

namespace qov::master {

class TransferView;

// At the window's start: a project whose weather station cannot deliver the
// time does not keep the weather-station synchronisation. Returns whether
// that choice may be made.
bool applyClockSyncRule(ProjectData &data);

// "Montag" .. "Sonntag".
QString weekdayName(const QDate &date);
// The same for a day of the week counted from 1 (Monday) to 7; empty for
// any other number.
QString weekdayName(int dayOfWeek);
// The forms the Master expects: "dd.MM.yyyy" and "hh:mm:ss".
QString clockDateText(const QDate &date);
QString clockTimeText(const QTime &time);
// ClockSetTime and ClockSetDate := the PC's clock now.
void takeClockFromPc(ProjectData &data);
// The time field's text for ClockSetTime: its first eight characters with
// "." for ":".
QString timeFieldText(const QString &clockSetTime);

// The check of a typed time (the time field losing the focus).
struct TimeFieldCheck {
    enum class Result {
        Unchanged,  // the field is empty
        Accepted,   // clockSetTime holds the time as hh:mm:ss
        Refused,    // error holds "HH.MM.SS", "Stunde zu gross", ...
    };
    Result result = Result::Unchanged;
    QString fieldText;     // what the field shows after an accepted check (HH.MM becomes HH.MM.00)
    QString clockSetTime;
    QString error;
};
TimeFieldCheck checkTimeField(const QString &text);

// A date the Master can take: day.month.year with a real day.
bool isClockDate(const QString &text);

// The setDateTime envelope for a date and a time, and the getDateTime one
// that asks for the same fields with date and time empty.
QByteArray setDateTimeBody(const QString &date, const QString &time);
QByteArray getDateTimeBody();

enum class ClockOutcome {
    Busy,                  // another request was under way; nothing sent
    BadDate,               // ClockSetDate is no date; nothing sent
    NoAnswer,              // "Keine Antwort erhalten"
    Incompatible,          // "Inkompatibler Befehl"
    LoginRefused,          // "401" after the login
    WeatherStationActive,  // "Invalid Action": a weather station rules the clock
    TcpFailed,             // a part of a reply, then the TCP layer's message
    Refused,               // no 2xx status, or a SOAP Fault; the status line was shown
    Changed,               // "Datum und Zeit wurden geändert"
};

// "Nur Zeit und Datum zum Master senden": sends ClockSetDate and
// ClockSetTime, logs body and reply, and reports the outcome.
ClockOutcome setMasterClock(ProjectData &data, TransferView &view);

}  // namespace qov::master
