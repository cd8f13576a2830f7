// The RoomClimate section: one masterRoomClimateModule per thermostat set
// with an address, its control parameters, the locked set temperatures and
// the valve and alarm signals with what they switch.

#include "core/logger.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/outputlookups.h"
#include "core/projectdata.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/climatevalues.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

#include <array>

namespace qov::descriptor {

namespace {

// The day digit of a periodic-opening text, -1 for an unknown day.
int weekdayDigit(QStringView day)
{
    // The position in the array is the digit, counted from Monday: "Mo" gives 0 and "So" gives 6.
    // The comparison is exact, so "mo" is unknown.
    static const std::array<QLatin1StringView, 7> Days = {
        QLatin1StringView("Mo"), QLatin1StringView("Di"), QLatin1StringView("Mi"), QLatin1StringView("Do"),
        QLatin1StringView("Fr"), QLatin1StringView("Sa"), QLatin1StringView("So")};
    for (int i = 0; i < 7; ++i)
        if (day == Days[std::size_t(i)])
            return i;
    return -1;
}

// "1 Tag, 00 Std, 00 Min, 00 Sek" as "1.00:00:00".
QString timeoutText(const QString &text)
{
    // Cuts by fixed positions: the day is one character at 0, and the two-digit fields start at 7,
    // 15 and 23. "1 Tag, 02 Std, 30 Min, 00 Sek" becomes "1.02:30:00"; a text with other spacing
    // would shift every field.
    return text.mid(0, 1) + QLatin1Char('.') + text.mid(7, 2) + QLatin1Char(':') + text.mid(15, 2) + QLatin1Char(':') +
           text.mid(23, 2);
}

// Pairs the opening of an element, up to and including the quote before its value, with the
// project table that supplies the value. The table is a pointer to member, so the list can be
// constant and is applied to a project only when written.
struct SetTemperature {
    const char *elementStart;
    FixedTable<QString, model::Thermostats> ProjectData::*table;
};

// The position of an entry is its bit in the mask from thermostatLockMask, so reordering the list
// would lock the wrong temperatures.
const std::array<SetTemperature, 6> SetTemperatures = {{
    {"<setTemperatureHeating value=\"", &ProjectData::array_ThermoSetTemp0},
    {"<setTemperatureCooling value=\"", &ProjectData::array_ThermoSetTemp1},
    {"<nightSetbackTemperatureHeating value=\"", &ProjectData::array_ThermoSetTemp2},
    {"<nightSetbackTemperatureCooling value=\"", &ProjectData::array_ThermoSetTemp3},
    {"<absenceSetbackTemperatureHeating value=\"", &ProjectData::array_ThermoSetTemp4},
    {"<absenceSetbackTemperatureCooling value=\"", &ProjectData::array_ThermoSetTemp5},
}};

void appendThermostat(QByteArray &out, const ProjectData &d, int t)
{
    out.append(indent(3));
    out.append("<thermostat hystheresis=\"");
    out.append(thermostatHysteresisText(d.array_ThermoHyst[t]).toLatin1());
    out.append("\" valvePolarity=\"");
    // Only the exact text "Stromlos offen" gives "no"; any other text, an empty one included, is
    // written as "nc". The fail state below works the same way, with "close" as its fallback.
    out.append(d.array_ThermoTyp[t] == u"Stromlos offen" ? "no" : "nc");
    out.append("\" valveFailState=\"");
    out.append(d.array_ThermoFailState[t] == u"Offen" ? "open" : "close");
    out.append("\" valveDeblock=\"");
    appendXmlText(out, valveDeblockText(d.array_ThermoPeriodicOpen[t], t));
    out.append("\" absenceSetbackTimeout=\"");
    appendXmlText(out, timeoutText(d.array_ThermoAbwesTimeout[t]));
    out.append("\" heatUpTimeout=\"");
    appendXmlText(out, timeoutText(d.array_ThermoAufheizTimeout[t]));
    out.append("\" >\r\n");

    out.append(indent(4));
    out.append("<temperature");
    appendTextAttribute(out, "meanWeight1", d.array_ThermoFactor[t]);
    // The second weight is not stored but derived, so that both add up to 1: a factor of 0.7 is
    // written with 0.3 beside it.
    appendTextAttribute(out, "meanWeight2", decimalOneMinus(d.array_ThermoFactor[t]));
    appendTextAttribute(out, "alarmLowerLimit", d.array_ThermoAlarmUnten[t]);
    appendTextAttribute(out, "alarmUpperLimit", d.array_ThermoAlarmOben[t]);
    appendTextAttribute(out, "setRangeBottom", d.array_ThermoSetTemp6[t]);
    appendTextAttribute(out, "setRangeTop", d.array_ThermoSetTemp7[t]);
    appendTextAttribute(out, "setbackRangeBottom", d.array_ThermoSetTemp8[t]);
    appendTextAttribute(out, "setbackRangeTop", d.array_ThermoSetTemp9[t]);
    out.append(" />\r\n");

    // Only locked set temperatures are written. A mask of 5 has bits 0 and 2 set and gives the
    // heating temperature and the heating night setback; a mask of 0 writes none.
    const int locks = thermostatLockMask(d.array_ThermoSperr[t]);
    for (std::size_t b = 0; b < SetTemperatures.size(); ++b) {
        if (!(locks & (1 << b)))
            continue;
        out.append(indent(4));
        out.append(SetTemperatures[b].elementStart);
        appendXmlText(out, (d.*SetTemperatures[b].table)[t]);
        out.append("\" lock=\"yes\" />\r\n");
    }
    appendLine(out, 3, "</thermostat>");
}

// j is 0 for the valve and 1 for the alarm; it selects the signal index and name as well as the
// matrix row of the thermostat.
void appendSignal(QByteArray &out, DescriptorRun &run, int t, int j)
{
    const ProjectData &d = run.data();
    out.append(indent(3));
    out.append("<signal");
    appendAttribute(out, "index", j);
    out.append(">\r\n");
    appendLine(out, 4,
               j == 0 ? "<signalName>Thermostat Valve</signalName>" : "<signalName>Thermostat Alarm</signalName>");
    AssignmentList list(out, 4);
    const int row = thermoEventIndex(t, j);
    appendOutModuleAssignments(list, run, sourcekind::Thermostats, d.array_matrix_Thermo_Switch, row,
                               moduleclass::Reg, 6);
    appendOutModuleAssignments(list, run, sourcekind::Thermostats, d.array_matrix_Thermo_TASwitch, row,
                               moduleclass::Dez, 6);
    // Closed before the signal's end tag, so that everything the list writes stays inside the
    // signal.
    list.close();
    appendLine(out, 3, "</signal>");
}

}  // namespace

QString thermostatHysteresisText(const QString &stored)
{
    // The Master switches at set point ± half the hysteresis.
    return singleText(float(leadingNumber(stored)) / 2.0f);
}

QString valveDeblockText(const QString &stored, int thermostat)
{
    // A text starting with "--" is the regular way to switch the exercise off, so it passes
    // without a warning, unlike an unknown day.
    if (stored.startsWith(QLatin1String("--")))
        return QStringLiteral("off");
    const int day = weekdayDigit(QStringView(stored).left(2));
    if (day < 0) {
        // The editor offers the seven days and "--" only; a damaged text
        // must not invent a weekday for the valve exercise.
        GetLogger().LogWarning(QStringLiteral("generateRoomClimateModules: thermostat %1: unknown valve exercise day "
                                              "\"%2\", written as off")
                                   .arg(thermostat)
                                   .arg(stored));
        return QStringLiteral("off");
    }
    // The stored text has the day in its first two characters, a separator and then up to eight
    // characters of time: "Di 10:30:00" becomes "1.10:30:00".
    return QString::number(day) + QLatin1Char('.') + stored.mid(3, 8);
}

// Reads an optional sign, digits and one decimal point into an integer and a scale, subtracts in
// integers and puts the point back. Reading stops at the first other character. 0.70 is held as 70
// with scale 2; 100 - 70 leaves 30, which is shortened to 3 with scale 1 and written as "0.3".
QString decimalOneMinus(const QString &stored)
{
    // Exact decimal arithmetic: a weight of 0.7 must give 0.3, not the
    // binary neighbour 0.30000000000000004.
    qsizetype pos = 0;
    while (pos < stored.size() && (stored[pos] == QLatin1Char(' ') || stored[pos] == QLatin1Char('\t')))
        ++pos;
    bool negative = false;
    if (pos < stored.size() && (stored[pos] == QLatin1Char('+') || stored[pos] == QLatin1Char('-'))) {
        negative = stored[pos] == QLatin1Char('-');
        ++pos;
    }
    // The value as digits × 10^-scale.
    long long digits = 0;
    int scale = 0;
    bool inFraction = false;
    bool exact = true;
    for (; pos < stored.size(); ++pos) {
        const QChar c = stored[pos];
        if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Keeps digits at 15 places at most and the scale at 15 or below, so neither the
        // accumulated number nor the power of ten below can overflow a long long. Longer numbers
        // take the floating-point way.
        if (digits > 99999999999999LL || scale >= 15) {
            exact = false;
            break;
        }
        digits = digits * 10 + (c.unicode() - '0');
        if (inFraction)
            ++scale;
    }
    // An exponent would change the scale already counted, so such texts are left to leadingNumber
    // as well.
    if (pos < stored.size() && (stored[pos] == QLatin1Char('e') || stored[pos] == QLatin1Char('E')))
        exact = false;
    if (!exact)
        return doubleText(1.0 - leadingNumber(stored));

    long long one = 1;
    for (int i = 0; i < scale; ++i)
        one *= 10;
    // one is 1 in the same scale as digits, which makes this an exact integer subtraction;
    // subtracting a negative weight adds it.
    long long result = one - (negative ? -digits : digits);
    // Trailing zeros of the fraction go.
    while (scale > 0 && result % 10 == 0) {
        result /= 10;
        --scale;
    }
    const bool resultNegative = result < 0;
    QString text = QString::number(resultNegative ? -result : result);
    if (scale > 0) {
        // Pads with zeros until a digit stands before the point: 5 with scale 2 becomes "005" and
        // then "0.05".
        if (text.size() <= scale)
            text.prepend(QString(scale - text.size() + 1, QLatin1Char('0')));
        text.insert(text.size() - scale, QLatin1Char('.'));
    }
    if (resultNegative)
        text.prepend(QLatin1Char('-'));
    // Values above 1 end up here with a sign: 1.25 gives 100 - 125 = -25 and so "-0.25".
    return text;
}

// Splits the stored number into its binary digits from 32 down to 1: 37 gives 32, then 4, then 1.
// Numbers of 64 and more, as well as negative ones, never meet the quotient of 1 and yield an
// empty mask.
int thermostatLockMask(const QString &stored)
{
    const double value = roundHalfEven(leadingNumber(stored));
    // Limits the value before the cast, because converting a double beyond the range of long long
    // is undefined. The limits lie far outside the numbers that set a bit, so they do not alter
    // the mask.
    long long rest = value > 1e15 ? 1000000000000000LL : (value < -1e15 ? -1000000000000000LL : (long long)value);
    int mask = 0;
    for (int b = 32; b >= 2; b /= 2) {
        if (rest / b == 1) {
            mask |= b;
            rest -= b;
        }
    }
    if (rest == 1)
        mask |= 1;
    return mask;
}

SectionText generateRoomClimateModules(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::RoomClimate);
    for (int t = 0; t < model::Thermostats; ++t) {
        // Thermostats without an address are skipped, but the others keep their own index t, so
        // the module indices in the document can have gaps.
        if (d.array_ThermoAddress[t].isEmpty())
            continue;
        appendModuleStart(out, moduleClassOf(Section::RoomClimate), t, "E5000");
        appendTextElement(out, 3, "moduleName", {}, d.array_ThermoTitle[t]);
        appendThermostat(out, d, t);
        // Marks and counts the module once, however many assignments its two signals carry.
        run.moduleWritten();
        appendSignal(out, run, t, 0);
        appendSignal(out, run, t, 1);
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
