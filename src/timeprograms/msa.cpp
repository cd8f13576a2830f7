/*
 * Moves the project's three module numbers and a reserved value into a working copy, tests an
 * edited copy for conflicts and writes it back. msaRefusal compares the copy with the feedback
 * module still held by the project, so it has to run before storeMsa replaces that number. It
 * changes nothing and leaves acting on its text to the caller.
 */
#include "timeprograms/msa.h"

#include "core/logger.h"
#include "core/projectdata.h"
#include "timeprograms/clockentries.h"

#include <algorithm>

namespace qov::timeprograms {

namespace {

constexpr int kFeedbackChannels = 4;

}  // namespace

MsaWork loadMsaWork(const ProjectData &data)
{
    MsaWork work;
    work.reserved = data.MsaReserved;
    // A stored 300 becomes 255 and a stored -7 becomes -1, while the reserved value passes through
    // unclamped.
    work.keyModule1 = std::clamp<std::int32_t>(data.MsaKeyModule1, -1, kMsaKeyModuleMax);
    work.keyModule2 = std::clamp<std::int32_t>(data.MsaKeyModule2, -1, kMsaKeyModuleMax);
    work.feedbackModule = std::clamp<std::int32_t>(data.MsaFeedbackModule, -1, kMsaFeedbackModuleMax);
    return work;
}

QString msaValueText(int value) { return value == -1 ? QStringLiteral("---") : QString::number(value); }

QString msaRefusal(const ProjectData &data, const MsaWork &work)
{
    // Two modules both set to -1 are equal too, but mean none and do not conflict.
    if (work.keyModule1 != -1 && work.keyModule1 == work.keyModule2)
        return QStringLiteral("Beide MSA-Klone haben die gleiche Adresse, bitte ändern");
    if (work.feedbackModule == data.MsaFeedbackModule || work.feedbackModule == -1)
        return {};
    const int first = regOutputIndex(work.feedbackModule, 0);
    bool named = false;
    // One name on any channel is enough, even on a channel beyond the four that storeMsa fills.
    for (int i = 0; i < model::RegChannelsPerModule; ++i)
        named = named || !data.array_SwitchOutputName[first + i].isEmpty();
    if (!named)
        return {};
    QString text = QStringLiteral("Diese Switch-Baugruppe enthält bereits Text in den Ausgangsbezeichnungen und ist "
                                  "eventuell nicht frei:\r\n\r\n");
    for (int i = 0; i < model::RegChannelsPerModule; ++i)
        text += QString::number(i) + QStringLiteral(": ") + data.array_SwitchOutputName[first + i] +
                QStringLiteral("\r\n");
    return text;
}

void storeMsa(ProjectData &data, const MsaWork &work)
{
    // The old number comes straight from the project, unclamped, so it is range-checked before
    // indexing. Clearing comes before naming, so an unchanged module ends up named.
    if (data.MsaFeedbackModule >= 0 && data.MsaFeedbackModule < model::RegModules) {
        for (int i = 0; i < kFeedbackChannels; ++i)
            data.array_SwitchOutputName[regOutputIndex(data.MsaFeedbackModule, i)].clear();
    }
    data.MsaReserved = work.reserved;
    data.MsaKeyModule1 = work.keyModule1;
    data.MsaKeyModule2 = work.keyModule2;
    data.MsaFeedbackModule = work.feedbackModule;
    if (work.feedbackModule != -1) {
        for (int i = 0; i < kFeedbackChannels; ++i)
            data.array_SwitchOutputName[regOutputIndex(work.feedbackModule, i)] = clockCaption(i);
    }
    MainStatusBar::update();
}

}  // namespace qov::timeprograms
