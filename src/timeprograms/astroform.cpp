/*
 * Checks the time texts of a form, supplies the dialog's texts for each mode and carries the form
 * to and from the project arrays. CheckAstroLimits chooses by mode which groups of fields a
 * Checker walks through; the Checker records a step for each clamp and ends at the first refusal.
 * The time itself is not among the stored values: loadAstroForm leaves it empty, and
 * storeAstroForm hands it back to the caller instead of writing it.
 */
#include "timeprograms/astroform.h"

#include "core/textroutines.h"

#include <optional>

namespace qov::timeprograms {

namespace {

const QString kFormatMessage = QStringLiteral("Richtig: hh.mm.ss");

// Two characters that are both digits, as a number.
std::optional<int> twoDigits(const QString &text, int start)
{
    // The caller must have checked the length, as at() needs a valid index. Comparing with '0' and
    // '9' accepts plain digits only, so signs, spaces and the digits of other scripts are refused.
    const QChar a = text.at(start);
    const QChar b = text.at(start + 1);
    if (a < QLatin1Char('0') || a > QLatin1Char('9') || b < QLatin1Char('0') || b > QLatin1Char('9'))
        return std::nullopt;
    return (a.unicode() - '0') * 10 + (b.unicode() - '0');
}

// Holds the form by reference, so the form must outlive the checker. The result grows in the order
// the fields are visited.
struct Checker {
    const AstroForm &form;
    AstroCheck result;

    // False when the field was refused: the check ends there.
    bool check(AstroField field)
    {
        const QString message = CheckTimeText(form.text(field));
        if (message.isEmpty())
            return true;
        result.validationMessage = message;
        result.steps.append({field, AstroCheckStep::Kind::Refused, message});
        return false;
    }

    // Call this only after check() has accepted the field, because the text is converted without
    // another test. A value equal to the bound adds no step: 00.30.00 passes a bound of 00.30.00,
    // while 00.45.00 (2700 over 1800 seconds) adds a Maximum step.
    void atMost(AstroField field, const QString &bound)
    {
        if (TimeTextToSeconds(form.text(field)) > TimeTextToSeconds(bound))
            result.steps.append({field, AstroCheckStep::Kind::Maximum, bound});
    }

    void atLeast(AstroField field, const QString &bound)
    {
        if (TimeTextToSeconds(form.text(field)) < TimeTextToSeconds(bound))
            result.steps.append({field, AstroCheckStep::Kind::Minimum, bound});
    }

    // Checks only the ticked fields. A clamp still returns true, so both fields can be clamped in
    // one run; false means a refusal, and the caller must then skip the remaining fields.
    bool randomFields()
    {
        const QString most = QStringLiteral("00.30.00");
        if (form.randomEarlier) {
            if (!check(AstroField::Text18))
                return false;
            atMost(AstroField::Text18, most);
        }
        if (form.randomLater) {
            if (!check(AstroField::Text19))
                return false;
            atMost(AstroField::Text19, most);
        }
        return true;
    }

    // Runs last in every mode that uses it, so a refusal needs no return value. The earliest time
    // has only a lower bound and the latest only an upper one: 01.00.00 and 11.00.00 around
    // sunrise, 13.00.00 and 23.00.00 around sunset.
    void sunFields()
    {
        const bool sunrise = form.mode == 2 || form.mode == 3;
        if (form.offsetKind != 0) {
            if (!check(AstroField::Text15))
                return;
            atMost(AstroField::Text15, QStringLiteral("02.00.00"));
        }
        if (form.earlyLimit) {
            if (!check(AstroField::Text16))
                return;
            atLeast(AstroField::Text16, sunrise ? QStringLiteral("01.00.00") : QStringLiteral("13.00.00"));
        }
        if (form.lateLimit) {
            if (!check(AstroField::Text17))
                return;
            atMost(AstroField::Text17, sunrise ? QStringLiteral("11.00.00") : QStringLiteral("23.00.00"));
        }
    }
};

}  // namespace

QString &AstroForm::text(AstroField field)
{
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting the const away is allowed because this overload runs only on a form that is not
    // const.
    return const_cast<QString &>(std::as_const(*this).text(field));
}

const QString &AstroForm::text(AstroField field) const
{
    switch (field) {
    case AstroField::Text14: return time;
    case AstroField::Text15: return offset;
    case AstroField::Text16: return earliest;
    case AstroField::Text17: return latest;
    case AstroField::Text18: return randomEarlierText;
    case AstroField::Text19: return randomLaterText;
    }
    // Reached only by a value outside the enumeration. With no default case above, a compiler can
    // warn when a new field is left out.
    return time;
}

// The position in the list is the mode number used by the functions below and by CheckAstroLimits,
// so reordering the names would change their meaning.
QStringList astroModeNames()
{
    return {QStringLiteral("Normal"),
            QStringLiteral("Normal + Zufall"),
            QStringLiteral("Sonnenaufgang"),
            QStringLiteral("Sonnenaufgang + Zufall"),
            QStringLiteral("Sonnenuntergang"),
            QStringLiteral("Sonnenuntergang + Zufall")};
}

bool isSunMode(int mode) { return mode >= 2 && mode <= 5; }

// The random variants are the odd modes, each one directly after its plain mode.
bool hasRandom(int mode) { return mode == 1 || mode == 3 || mode == 5; }

QString astroModeTimeText(int mode)
{
    switch (mode) {
    case 2: return QStringLiteral("Aufgang");
    case 3: return QStringLiteral("Aufgang + Zufall");
    case 4: return QStringLiteral("Untergang");
    case 5: return QStringLiteral("Untergang + Zufall");
    default: return QString();
    }
}

QString astroModeHint(int mode)
{
    return isSunMode(mode) ? QStringLiteral("Bitte Eingaben unten vornehmen")
                           : QStringLiteral("<--- Bitte Zeit eingeben, Format HH.MM.SS");
}

QString astroOffsetFrameCaption(int mode)
{
    if (mode == 2 || mode == 3)
        return QStringLiteral("Schaltzeit bei Sonnenaufgang");
    if (mode == 4 || mode == 5)
        return QStringLiteral("Schaltzeit bei Sonnenuntergang");
    return QStringLiteral("Schaltzeit bei ...");
}

int astroWindowHeightTwips(int mode) { return isSunMode(mode) ? 10485 : 6345; }

QString CheckTimeText(const QString &text)
{
    // The length is tested first, so that the at() calls here and in twoDigits stay inside the
    // text. The first fault found is the one reported: 24.99.00 names only the hour. Characters
    // that are not digits give the same message as a number that is too large. The largest
    // accepted time is 23.59.59.
    if (text.size() != 8 || text.at(2) != QLatin1Char('.') || text.at(5) != QLatin1Char('.'))
        return kFormatMessage;
    const auto hours = twoDigits(text, 0);
    if (!hours || *hours > 23)
        return QStringLiteral("Stunde zu gross");
    const auto minutes = twoDigits(text, 3);
    if (!minutes || *minutes > 59)
        return QStringLiteral("Minute zu gross");
    const auto seconds = twoDigits(text, 6);
    if (!seconds || *seconds > 59)
        return QStringLiteral("Sekunde zu gross");
    return QString();
}

AstroCheck CheckAstroLimits(const AstroForm &form)
{
    Checker checker{form, {}};
    switch (form.mode) {
    case 0:
        checker.check(AstroField::Text14);
        break;
    case 1:
        if (checker.check(AstroField::Text14))
            checker.randomFields();
        break;
    case 3:
    case 5:
        // The random fields come before the sun fields, so a refused random time leaves the offset
        // and the limits unchecked.
        if (checker.randomFields())
            checker.sunFields();
        break;
    case 2:
    case 4:
        checker.sunFields();
        break;
    // A mode outside 0 to 5 checks nothing and returns an empty result, which reads as accepted.
    default:
        break;
    }
    return checker.result;
}

AstroForm loadAstroForm(const ProjectData &pd, int entry)
{
    AstroForm form;
    const int mode = pd.array_ClockEntryAstroMode[entry];
    // Stored numbers outside their range fall back to 0, so a mode of 7 loads as the fixed-time
    // mode. The entry index itself is not checked.
    form.mode = mode >= 0 && mode <= 5 ? mode : 0;
    const int kind = pd.array_ClockEntryOffsetKind[entry];
    form.offsetKind = kind >= 0 && kind <= 2 ? kind : 0;
    form.offset = pd.array_ClockEntryOffset[entry];
    form.earliest = pd.array_ClockEntryEarliest[entry];
    form.latest = pd.array_ClockEntryLatest[entry];
    form.randomEarlierText = pd.array_ClockEntryRandomEarlier[entry];
    form.randomLaterText = pd.array_ClockEntryRandomLater[entry];
    form.earlyAction = pd.array_ClockEntryEarlyAction[entry] == 1 ? 1 : 0;
    form.lateAction = pd.array_ClockEntryLateAction[entry] == 1 ? 1 : 0;
    // The tick boxes have no stored value of their own. A box stays unticked after storing and
    // loading only if its text was stored empty.
    form.earlyLimit = !form.earliest.isEmpty();
    form.lateLimit = !form.latest.isEmpty();
    form.randomEarlier = !form.randomEarlierText.isEmpty();
    form.randomLater = !form.randomLaterText.isEmpty();
    return form;
}

QString storeAstroForm(ProjectData &pd, int entry, const AstroForm &form)
{
    pd.array_ClockEntryAstroMode[entry] = std::int16_t(form.mode);
    pd.array_ClockEntryOffsetKind[entry] = std::int16_t(form.offsetKind);
    pd.array_ClockEntryEarlyAction[entry] = std::int16_t(form.earlyAction);
    pd.array_ClockEntryLateAction[entry] = std::int16_t(form.lateAction);
    pd.array_ClockEntryOffset[entry] = form.offset;
    pd.array_ClockEntryEarliest[entry] = form.earliest;
    pd.array_ClockEntryLatest[entry] = form.latest;
    pd.array_ClockEntryRandomEarlier[entry] = form.randomEarlierText;
    pd.array_ClockEntryRandomLater[entry] = form.randomLaterText;
    // Only mode 1 adds a suffix, so 07.30.00 comes back as "07.30.00 mit Zufall". The other modes
    // return the time text unchanged.
    return form.mode == 1 ? form.time + QStringLiteral(" mit Zufall") : form.time;
}

}  // namespace qov::timeprograms
