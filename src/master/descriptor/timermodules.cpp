// The 64 timers as masterTimerModule: five steps per timer, each a signal
// with its time and its actions.

#include "core/errors.h"
#include "core/numbers.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {
// "00h01m30s.5" in milliseconds; the empty text is 0. A text the timer
// editor cannot have written is reported and counts as 0.
long long timerStepMs(DescriptorRun &run, const QString &text, int index)
{
    // An unused step is normal and therefore returns before the format check, without a report.
    if (text.isEmpty())
        return 0;
    const qsizetype h = text.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    const qsizetype m = text.indexOf(QLatin1Char('m'), 0, Qt::CaseInsensitive);
    const qsizetype s = text.indexOf(QLatin1Char('s'), 0, Qt::CaseInsensitive);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // Each mark must stand after the one before it. A missing mark is -1 and fails the same
    // comparison, so "00h01m30s" without its point is rejected, as is "01m00h30s.0".
    if (h < 0 || m <= h || s <= m || dot <= s) {
        run.reportDamage(QStringLiteral("array_TimerTimes"),
                         QovError(errnum::TypeMismatch, QStringLiteral("generateTimerModules"),
                                  QStringLiteral("generateTimerModules: timer time %1 is not a time (\"%2\"), 0 is used")
                                      .arg(index)
                                      .arg(text)));
        return 0;
    }
    // The numbers are the pieces between the marks. In "00h01m30s.5" the marks stand at 2, 5, 8
    // and 9, which gives 0 h, 1 min, 30 s and 5 tenths: 60000 + 30000 + 500 = 90500 ms.
    const double hours = leadingNumber(text.left(h));
    const double minutes = leadingNumber(text.mid(h + 1, m - h - 1));
    const double seconds = leadingNumber(text.mid(m + 1, s - m - 1));
    // One digit only: anything after the tenths is ignored.
    const double tenths = leadingNumber(text.mid(dot + 1, 1));
    return static_cast<long long>(
        roundHalfEven(hours * 3600000.0 + minutes * 60000.0 + seconds * 1000.0 + tenths * 100.0));
}
}  // namespace

// Shared by timers and function modules, which differ only in sourceKind, the matrices and the
// row. The calls run in the order the actions take in the document, and all of them write through
// the same list, which is closed once after the last.
void appendSignalAssignments(QByteArray &out, DescriptorRun &run, int sourceKind, const SignalMatrices &m, int r)
{
    AssignmentList list(out, 4);
    appendOutModuleAssignments(list, run, sourceKind, m.switches, r, 1, 6);
    appendOutModuleAssignments(list, run, sourceKind, m.decentral, r, 0, 6);
    appendDimmerCommands(list, m.dimmers, r, DimForm::Fixed, 5);
    appendMaskAssignments(list, m.masked, r, m.maskTarget, 5);
    appendMaskAssignments(list, m.clockSelections, r, MaskTarget::ClockSelection, 5);
    appendAudioAssignments(list, m.audio, m.volumes, r, 0, 4);
    list.close();
}

SectionText generateTimerModules(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::Timer);
    for (int t = 0; t < model::Timers; ++t) {
        // The text decides whether a timer exists in the document. A skipped timer leaves a gap,
        // since the index written is t itself.
        if (d.array_TimerText[t].isEmpty())
            continue;
        appendModuleStart(out, "masterTimerModule", t, "E0000");
        appendTextElement(out, 3, "moduleName", {}, d.array_TimerText[t]);
        run.markModule();
        for (int k = 0; k < model::TimerSteps; ++k) {
            // Actions and times use different strides: five rows per timer here, four times per
            // timer below. Step 3 of timer 2 has its actions in row 13 and its time at 11.
            const int r = t * model::TimerSteps + k;
            // Four times per timer: the end step has none of its own.
            const long long time = k < 4 ? timerStepMs(run, d.array_TimerTimes[t * 4 + k], t * 4 + k) : 0;
            put(out, indent(3));
            put(out, "<signal");
            appendAttribute(out, "index", k);
            // The time is in milliseconds, and a step without one is written with 0, not left out.
            appendAttribute(out, "time", time);
            put(out, ">\r\n");
            // Matched to SignalMatrices by position; the masked place holds the function modules a
            // timer starts, with the target to match.
            appendSignalAssignments(out, run, sourcekind::TimerEvents,
                                    {d.array_matrix_Timer_Switch, d.array_matrix_Timer_TASwitch,
                                     d.array_matrix_Timer_Dimmer, d.array_matrix_Timer_Template, MaskTarget::Template,
                                     d.array_matrix_Timer_MSA, d.array_matrix_Timer_Upnp, d.array_volume_Timer_Upnp},
                                    r);
            appendLine(out, 3, "</signal>");
        }
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
