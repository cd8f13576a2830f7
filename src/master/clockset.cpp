/*
 * Sets the Master's clock with a SOAP request and prepares the date and time texts that go into
 * it. A time has two spellings: dots in the input field, colons in the project data and the
 * request; timeFieldText and checkTimeField convert between them. setMasterClock takes the date
 * and time strings from the project data, refuses to send a date that does not exist, and reads
 * the reply from the same project data once the request returns. Each way the exchange can end
 * becomes one ClockOutcome, with the view set back to idle on the way out.
 */
#include "master/clockset.h"

#include "core/projectdata.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/requestbodies.h"
#include "master/transfer.h"
#include "platform/ansi.h"
#include "platform/clock.h"
#include "platform/prompts.h"

#include <QRegularExpression>

namespace qov::master {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Doubles as the error text: a time of the wrong shape is answered with the shape expected.
const QString kFormatError = QStringLiteral("HH.MM.SS");

// A pair of the time field: its number, or -1 when it is not two digits
// (which counts as too large, like any other pair that is no number).
int pairValue(const QString &text, qsizetype at)
{
    // Both positions must lie inside the text; checkTimeField makes sure of eight characters
    // before it asks for the pairs at 0, 3 and 6.
    const QChar tens = text.at(at);
    const QChar ones = text.at(at + 1);
    // Compares with the ASCII digits themselves, because the subtraction below only gives the
    // right number for those; digits of other scripts count as no number.
    if (tens < QLatin1Char('0') || tens > QLatin1Char('9') || ones < QLatin1Char('0') || ones > QLatin1Char('9'))
        return -1;
    return (tens.unicode() - '0') * 10 + (ones.unicode() - '0');
}

// The limit itself is still allowed: with 23 for the hour, 23 passes and 24 does not.
bool tooLarge(int value, int limit)
{
    return value < 0 || value > limit;
}

void showClockMessage(const QString &text, MsgIcon icon)
{
    platform::showMessage(text, MsgButtons::Ok, icon, QStringLiteral("Information"));
}

// The fields of both clock actions; the question leaves date and time empty.
QByteArray dateTimeBody(const QString &action, const QString &date, const QString &time)
{
    // The last three fields are constants: weekday and leap year are not worked out from the date
    // passed in.
    return SoapRequestFrame(action,
                            {"<u:date format=\"day.month.year\">" + platform::toAnsi(date) + "</u:date>",
                             "<u:time format=\"hour:minute:second\">" + platform::toAnsi(time) + "</u:time>",
                             QByteArrayLiteral("<u:dayOfWeek>0</u:dayOfWeek>"),
                             QByteArrayLiteral("<u:isDaylightSavingTime>no</u:isDaylightSavingTime>"),
                             QByteArrayLiteral("<u:isLeapYear>no</u:isLeapYear>")});
}

}  // namespace

bool applyClockSyncRule(ProjectData &data)
{
    if (weatherStationDeliversTime(data.WeatherStationType))
        return true;
    // Also for an unknown station type: a clock that follows a station the
    // project cannot have would never be set.
    if (data.ClockSyncMode == ClockSyncWeatherStation)
        data.ClockSyncMode = ClockSyncFree;
    // False tells that the station cannot deliver the time, not that the mode was changed: type 2
    // with the time server chosen also ends here, and keeps its mode.
    return false;
}

QString weekdayName(const QDate &date)
{
    // An invalid date has day of the week 0 in Qt and so ends in the empty name.
    return weekdayName(date.dayOfWeek());
}

QString weekdayName(int dayOfWeek)
{
    static const QString names[7] = {QStringLiteral("Montag"),  QStringLiteral("Dienstag"),
                                     QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
                                     QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                                     QStringLiteral("Sonntag")};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? names[dayOfWeek - 1] : QString();
}

QString clockDateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString clockTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

void takeClockFromPc(ProjectData &data)
{
    // Read once, so that time and date belong to the same instant; two readings around midnight
    // could pair 23:59:59 with the next day's date.
    const QDateTime now = platform::clock().now();
    data.ClockSetTime = clockTimeText(now.time());
    data.ClockSetDate = clockDateText(now.date());
}

QString timeFieldText(const QString &clockSetTime)
{
    // "07:05:30" becomes "07.05.30"; the argument keeps its colons, since left() returns a new
    // string.
    return clockSetTime.left(8).replace(QLatin1Char(':'), QLatin1Char('.'));
}

// Checks the shape first, then hour, minute and second, and stops at the first error. The two
// result texts are filled only when the time is accepted.
TimeFieldCheck checkTimeField(const QString &text)
{
    TimeFieldCheck check;
    QString t = text;
    if (t.isEmpty())
        return check;
    // Set ahead of the checks, so that the early returns below only have to add their error text.
    check.result = TimeFieldCheck::Result::Refused;
    if (t.size() == 5) {
        if (t.at(2) != QLatin1Char('.')) {
            check.error = kFormatError;
            return check;
        }
        // "07.30" is now "07.30.00" and passes through the same checks as a full time.
        t += QStringLiteral(".00");
    }
    // The length must be tested first: it keeps at(2) and at(5) from being asked of a shorter
    // text.
    if (t.size() != 8 || t.at(2) != QLatin1Char('.') || t.at(5) != QLatin1Char('.')) {
        check.error = kFormatError;
        return check;
    }
    if (tooLarge(pairValue(t, 0), 23)) {
        check.error = QStringLiteral("Stunde zu gross");
        return check;
    }
    if (tooLarge(pairValue(t, 3), 59)) {
        check.error = QStringLiteral("Minute zu gross");
        return check;
    }
    if (tooLarge(pairValue(t, 6), 59)) {
        check.error = QStringLiteral("Sekunde zu gross");
        return check;
    }
    check.result = TimeFieldCheck::Result::Accepted;
    check.fieldText = t;
    // Works on a copy, as t with its dots is the field's text.
    check.clockSetTime = QString(t).replace(QLatin1Char('.'), QLatin1Char(':'));
    return check;
}

bool isClockDate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = form.match(text);
    // The pattern fixes only the shape; QDate decides whether the day exists. "31.4.2024" matches
    // but is refused, as April has 30 days.
    return m.hasMatch() && QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

QByteArray setDateTimeBody(const QString &date, const QString &time)
{
    return dateTimeBody(endpoints::ActionSetDateTime, date, time);
}

QByteArray getDateTimeBody()
{
    return dateTimeBody(endpoints::ActionGetDateTime, QString(), QString());
}

ClockOutcome setMasterClock(ProjectData &data, TransferView &view)
{
    if (isMasterRequestRunning()) {
        platform::prompts().beep();
        return ClockOutcome::Busy;
    }
    // The date field takes any text; only a real date goes into the body.
    if (!isClockDate(data.ClockSetDate)) {
        showClockMessage(QStringLiteral("Bitte ein gültiges Datum (Tag.Monat.Jahr) aus dem Kalender auswählen."),
                         MsgIcon::Exclamation);
        return ClockOutcome::BadDate;
    }

    view.setPointerBusy(true);
    view.showConnectionNotice(connectionNoticeText(data), TransferView::Anchor::ClockButton);
    // Undoes the two view changes above. Each path from here on must run it, or the pointer stays
    // busy and the notice stays up.
    auto idle = [&view] {
        view.setPointerBusy(false);
        view.hideConnectionNotice();
    };

    data.SoapActionName = endpoints::ActionSetDateTime;
    const QByteArray body = setDateTimeBody(data.ClockSetDate, data.ClockSetTime);
    // Logged before sending, so the body is in the log even when the request is then refused.
    view.appendLog(platform::fromAnsi(body) + kCrLf + kCrLf);
    if (!sendMasterRequest(data, endpoints::ControlPath, body, QStringLiteral("soap"),
                           endpoints::ActionSetDateTime)) {
        idle();
        return ClockOutcome::Busy;
    }
    view.appendLog(shownReply(data) + kCrLf + kCrLf);

    ClockOutcome outcome;
    const ReplyVerdict verdict = judgeReply(data, EmptyAfterFailure::NoAnswer);
    if (verdict == ReplyVerdict::NoAnswer) {
        // Replaces the stored reply only after it was logged and judged.
        data.HttpResponse = QByteArrayLiteral("noanswer");
        showClockMessage(QStringLiteral("Keine Antwort erhalten"), MsgIcon::Information);
        outcome = ClockOutcome::NoAnswer;
    } else if (verdict == ReplyVerdict::FirmwareRefused) {
        showClockMessage(QStringLiteral("Inkompatibler Befehl"), MsgIcon::Information);
        outcome = ClockOutcome::Incompatible;
    } else if (verdict == ReplyVerdict::TcpFailed) {
        // Part of a reply is no answer to judge; the TCP layer has shown
        // why it ended.
        outcome = ClockOutcome::TcpFailed;
    } else if (verdict == ReplyVerdict::LoginRefused) {
        showLoginRefused();
        outcome = ClockOutcome::LoginRefused;
    } else if (containsIgnoringCase(data.HttpResponse, "invalid action")) {
        // Asked before the general test for acceptance, because this refusal has a known cause and
        // a remedy to show.
        showClockMessage(QStringLiteral("Im Master ist noch eine Wetterstation aktiv, deshalb kann Zeit und Datum "
                                        "nicht geändert werden. Abhilfe: Wetterstation deaktivieren und "
                                        "Konfiguration zum Master senden."),
                         MsgIcon::Critical);
        outcome = ClockOutcome::WeatherStationActive;
    } else if (!isSoapReplyAccepted(data.HttpResponse)) {
        // An error status, or a Fault under any status: the clock was not set.
        idle();
        showClockMessage(QStringLiteral("Datum und Zeit wurden nicht geändert.") + kCrLf + kCrLf +
                             refusalText(data.HttpResponse),
                         MsgIcon::Critical);
        return ClockOutcome::Refused;
    } else {
        // As in the refusal above, the view is idle before the message appears; the branches that
        // only set the outcome leave this to the call at the end.
        idle();
        showClockMessage(QStringLiteral("Datum und Zeit wurden geändert"), MsgIcon::Information);
        return ClockOutcome::Changed;
    }
    idle();
    return outcome;
}

}  // namespace qov::master
