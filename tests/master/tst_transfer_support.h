#pragma once
// What the transfer tests share: a view that records what a road shows, and
// a small project saved as a real file and pointed at the simulated Master.

#include "core/projectdata.h"
#include "master/transfer.h"
#include "platform/ansi.h"
#include "projectfile/projectfile.h"
#include "support/projectbuilder.h"
#include "support/simmaster.h"
#include "support/simmaster_fixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>
#include <functional>

namespace qov::test {

class RecordingView : public master::TransferView {
public:
    QString log;
    QList<int> progress;
    // Every place the bar was put, the steps and the places between them.
    QList<double> bar;
    int countdowns = 0;
    int clears = 0;
    bool pointerBusy = false;
    bool waitingNotice = false;
    bool framesEnabled = true;
    bool noticeShown = false;
    QString notice;
    Anchor noticeAnchor = Anchor::SendButton;
    bool replies = false;
    QList<Focus> focus;
    // Called when the road sets the bar to a value, before it goes on.
    std::function<void(int)> onProgress;
    std::function<void()> onYield;

    void setPointerBusy(bool busy) override { pointerBusy = busy; }
    void showWaitingNotice(bool shown) override { waitingNotice = shown; }
    void showConnectionNotice(const QString &text, Anchor anchor) override
    {
        notice = text;
        noticeAnchor = anchor;
        noticeShown = true;
    }
    void hideConnectionNotice() override { noticeShown = false; }
    void setFramesEnabled(bool enabled) override { framesEnabled = enabled; }
    void clearLog() override
    {
        log.clear();
        ++clears;
    }
    void appendLog(const QString &text) override { log += text; }
    void setProgress(int value) override
    {
        progress.append(value);
        bar.append(value);
        if (onProgress)
            onProgress(value);
    }
    void setProgressWithin(int from, int to, double share) override { bar.append(from + (to - from) * share); }
    bool showMasterReplies() const override { return replies; }
    void showRestartCountdown() override { ++countdowns; }
    void setFocusTo(Focus f) override { focus.append(f); }
    void yield() override
    {
        if (onYield)
            onYield();
    }
};

// A small installation saved as `path` (with its extension) in the form the
// program saves it, pointed at the simulator and marked as loaded. Returns
// the file's bytes.
inline QByteArray saveSmallProject(ProjectData &pd, const SimMaster &sim, const QString &path)
{
    // Without timers: the builder writes their times in another form than
    // the one the descriptor reads, which would bring a damage report.
    ProjectShape shape = ProjectShape::small();
    shape.timers = 0;
    buildProject(pd, shape, 7);
    pointAtSimMaster(pd, sim);
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    pd.ProjectPath = path.left(dot);
    pd.ProjectExtension = path.mid(dot);
    if (!generate_SetupFile_2(pd))
        return QByteArray();
    if (!writeProjectFile(path, pd.ProjectFileText).ok)
        return QByteArray();
    pd.ProjectLoaded = 1;
    pd.ProjectModified = 0;
    QByteArray bytes;
    platform::readBinaryFile(path, bytes);
    return bytes;
}

// The content of the file part of a form-data upload: from after its empty
// line up to the next delimiter line, CR LF included.
inline QByteArray uploadedFilePart(const QByteArray &body)
{
    const qsizetype start = body.indexOf("\r\n\r\n");
    const qsizetype end = body.indexOf("----teravinchunk\r\nCONTENT-DISPOSITION: form-data; name=\"submit\"");
    if (start < 0 || end < 0)
        return QByteArray();
    return body.mid(start + 4, end - start - 4);
}

}  // namespace qov::test
