// The 64 function modules as masterTemplateModule: behaviour, enable rule,
// long-press time and seven output functions with their actions.

#include "core/errors.h"
#include "core/numbers.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {
// The fixed words of one behaviour type, written into the attributes without escaping. A null
// toggleMode leaves that attribute out altogether.
struct Behaviour {
    const char *mode;
    const char *storeMode;
    const char *longPressMode;
    const char *toggleMode;  // only the toggle types have one
};

// The stored type is the index, so rows must not be reordered. Type 4, for example, is a toggle
// whose long press clears and which runs through three states with priority on the first.
constexpr Behaviour Behaviours[17] = {
    {"basic", "disabled", "unused", nullptr},
    {"basic", "disabled", "trigger", nullptr},
    {"basic", "onAll", "store", nullptr},
    {"toggle", "disabled", "unused", "twoStateWithPrioFirst"},
    {"toggle", "disabled", "clear", "threeStateWithPrioFirst"},
    {"toggle", "onAll", "store", "twoStateWithPrioFirst"},
    {"toggle", "disabled", "unused", "twoStateWithPrioSecond"},
    {"toggle", "disabled", "clear", "threeStateWithPrioSecond"},
    {"toggle", "onAll", "store", "twoStateWithPrioSecond"},
    {"stepThroughLoop", "disabled", "unused", nullptr},
    {"stepThroughLoop", "disabled", "clear", nullptr},
    {"stepThroughLoop", "onAll", "store", nullptr},
    {"stepThrough", "disabled", "unused", nullptr},
    {"stepThrough", "disabled", "clear", nullptr},
    {"stepThrough", "onAll", "store", nullptr},
    {"select", "disabled", "unused", nullptr},
    {"select", "disabled", "clear", nullptr},
};

// The rules "1" and "3" both give "or". Any other text than "0" to "3", the empty one included,
// returns null, which appendBehaviour takes as the sign of damage.
const char *enableWord(const QString &mode)
{
    if (mode == QLatin1String("1") || mode == QLatin1String("3"))
        return "or";
    if (mode == QLatin1String("2"))
        return "and";
    return mode == QLatin1String("0") ? "unused" : nullptr;
}

// The function-module editor offers types 0 to 16 and enable rules 0 to 3
// only. Anything else came in damaged: it is reported, and the module is
// written as the plainest behaviour so the document stays valid.
void appendBehaviour(QByteArray &out, DescriptorRun &run, int f)
{
    const ProjectData &d = run.data();
    const std::optional<std::int16_t> type = tryInt16(d.array_TemplateType[f]);
    const char *enable = enableWord(d.array_TemplateEnableMode[f]);
    // The optional is tested before it is read, and the range before it is used as an index:
    // Behaviours has 17 rows, 0 to 16.
    const bool typeKnown = type && *type >= 0 && *type <= 16;
    if (!typeKnown || !enable) {
        run.reportDamage(QStringLiteral("array_TemplateType"),
                         QovError(errnum::BadArgument, QStringLiteral("generateTemplateModules"),
                                  QStringLiteral("generateTemplateModules: function module %1 has type \"%2\" and "
                                                 "enable rule \"%3\"; written as type 0 without enable rule")
                                      .arg(f)
                                      .arg(d.array_TemplateType[f], d.array_TemplateEnableMode[f])));
    }
    // An unknown type reads row 0, so the index stays inside the table.
    const Behaviour &b = Behaviours[typeKnown ? *type : 0];
    put(out, indent(3));
    put(out, "<behavior mode=\"");
    put(out, b.mode);
    put(out, "\" enableMode=\"");
    put(out, enable ? enable : "unused");
    put(out, "\" storeMode=\"");
    put(out, b.storeMode);
    put(out, "\" longPressMode=\"");
    put(out, b.longPressMode);
    put(out, '"');
    appendTextAttribute(out, "longPressTimeout", d.array_TemplateLongPressTime[f]);
    // Toggle types, rows 3 to 8, are the ones that carry this attribute.
    if (b.toggleMode) {
        put(out, " toggleMode=\"");
        put(out, b.toggleMode);
        put(out, '"');
    }
    put(out, " />\r\n");
}
}  // namespace

// Walks the modules in index order and writes each described one as a whole: name, behaviour, then
// its signals. The list start and end are written even when no module is described, so the section
// is never empty.
SectionText generateTemplateModules(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::Template);
    for (int f = 0; f < model::FunctionModules; ++f) {
        // Written whenever it is described, whether marked active or not.
        if (d.array_TemplateText[f].isEmpty())
            continue;
        // The index is the stored position and not a running count: when module 1 has no text,
        // module 2 still gets index 2.
        appendModuleStart(out, "masterTemplateModule", f, "E6000");
        put(out, indent(3));
        put(out, "<moduleName>Funktionsmodul ");
        appendNumber(out, f);
        put(out, ": ");
        // The description is free project text and therefore goes through the XML encoding, unlike
        // the fixed text around it.
        appendXmlText(out, d.array_TemplateText[f]);
        put(out, "</moduleName>\r\n");
        appendBehaviour(out, run, f);
        // Reached once for each module written; modules without a description have already been
        // skipped.
        run.markModule();
        // Every function gets its signal element, whether or not it has actions, so the signal
        // indexes of a module have no gaps.
        for (int e = 0; e < model::FunctionsPerModule; ++e) {
            // The matrices hold the functions of all modules in one run of rows. With seven
            // functions per module, function 3 of module 2 is row 2 * 7 + 3 = 17.
            const int r = f * model::FunctionsPerModule + e;
            put(out, indent(3));
            put(out, "<signal");
            appendAttribute(out, "index", e);
            put(out, ">\r\n");
            put(out, indent(4));
            put(out, "<signalName>Event ");
            appendNumber(out, e);
            put(out, "</signalName>\r\n");
            // The matrices are matched to SignalMatrices by position and nearly all have the same
            // type, so a swapped pair would still compile. The masked place holds the timers here.
            // The braces bind references into the project data for this call only.
            appendSignalAssignments(out, run, sourcekind::FunctionModules,
                                    {d.array_matrix_Template_Switch, d.array_matrix_Template_TASwitch,
                                     d.array_matrix_Template_Dimmer, d.array_matrix_Template_Timer, MaskTarget::Timer,
                                     d.array_matrix_Template_MSA, d.array_matrix_Template_Upnp,
                                     d.array_volume_Template_Upnp},
                                    r);
            appendLine(out, 3, "</signal>");
        }
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
