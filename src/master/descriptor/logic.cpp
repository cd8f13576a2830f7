// The Logic section: the logic editor's 32 modules as the Master logic
// modules 32 to 63, each with the lookup table of its truth table, its
// delays and its two result signals. Their inputs are wired from the other
// end, by the sections of the outputs and timers they follow.

#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/descriptor/logicsections.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {
constexpr int FirstLogicIndex = model::WeatherFunctions;
}  // namespace

QByteArray logicTableText(const QString &truthTable)
{
    // Character 8 - k (counted from 1) is input combination k; a missing
    // character or anything but "1" counts as 0.
    int byte = 0;
    for (int k = 0; k < 8; ++k) {
        const qsizetype i = 7 - k;
        if (i < truthTable.size() && truthTable.at(i) == QLatin1Char('1'))
            byte |= 1 << k;
    }
    QByteArray text(62, '0');
    text.append(ToHex2(byte).toLatin1());
    return text;
}

SectionText generateLogicModules(DescriptorRun &run)
{
    ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::Logic);
    for (int m = 0; m < model::LogicModules; ++m) {
        // Written whenever it is described; the in-use flag only decides
        // whether the output sections wire its inputs.
        if (d.array_LogicText[m].isEmpty())
            continue;
        const QByteArray table = logicTableText(d.array_LogicTruthTable[m]);
        d.LutAndTerms = QString::fromLatin1(table);
        // The name carries the editor's module number, not the index.
        appendLogicModuleStart(out, run, FirstLogicIndex + m, "Logikfunktion", m, d.array_LogicText[m]);
        appendLookupTable(out, table);
        appendFilter(out, timeTextMs(d.array_LogicRiseDelay[m]), timeTextMs(d.array_LogicFallDelay[m]));
        appendLine(out, 3,
                   "<scheduler failMode=\"unused\" failRefresh=\"immediate\" enableMode=\"unused\" "
                   "enableRefresh=\"immediate\" />");
        appendLine(out, 3, "<input index=\"1\" polarity=\"normal\" />");
        appendLine(out, 3, "<input index=\"2\" polarity=\"normal\" />");
        appendResultSignals(out, run, ResultFamily::Logic, m, timeTextMs(d.array_LogicRepeat0[m]),
                            timeTextMs(d.array_LogicRepeat1[m]));
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
