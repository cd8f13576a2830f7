#pragma once
// Everything the sequencer's OK may write: the sequencer tables, the clock
// selection and the output names. Tests compare it before and after a
// refused OK.

#include "core/projectdata.h"

#include <QStringList>

namespace qov::test {

inline QStringList sequencerSnapshot(const ProjectData &d)
{
    QStringList out;
    for (int r = 0; r < 12; ++r) {
        out << d.array_SequencerDate[r] << QString::number(d.array_SequencerEveryYear[r]);
        for (int c = 0; c < 4; ++c)
            out << QString::number(d.array_SequencerRowState(r, c));
    }
    for (int c = 0; c < 4; ++c)
        out << QString::number(d.array_SequencerMode[c]) << QString::number(d.array_SequencerAtMidnight[c])
            << QString::number(d.array_SequencerAtRestart[c]) << QString::number(d.array_SequencerCatchUpSwitch[c])
            << QString::number(d.array_SequencerCatchUpDimmer[c]) << QString::number(d.array_SequencerCatchUpTimer[c]);
    out << QString::number(d.MsaKeyModule1) << QString::number(d.MsaKeyModule2)
        << QString::number(d.MsaFeedbackModule) << QString::number(d.MsaReserved);
    for (int i = 0; i < 1024; ++i)
        out << d.array_SwitchOutputName[i];
    return out;
}

}  // namespace qov::test
