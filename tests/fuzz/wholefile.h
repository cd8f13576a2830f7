#pragma once
// A whole project file held in memory, started as the open dispatcher
// starts it: the header lines pick the reader and give the values the
// dispatcher sets before the reader runs; the conversion question of an
// older version is answered with No, so its reader reads on in skip mode
// where it would after the question. The whole-file targets read every
// input so, and the seed generator its seeds.

#include "core/projectdata.h"
#include "platform/ansi.h"
#include "projectfile/frame.h"
#include "projectfile/opendispatch.h"
#include "projectfile/projectfile.h"
#include "projectfile/reader_10.h"
#include "projectfile/reader_11_12.h"
#include "projectfile/reader_8_9.h"
#include "projectfile/readingroad.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace qov::fuzz {

inline projectfile::ReaderParts readerParts(FileReader which, const ProjectData &pd)
{
    switch (which) {
    case FileReader::V12:
        return projectfile::readerParts_12_00(pd);
    case FileReader::V11:
        return projectfile::readerParts_11_00(pd);
    case FileReader::V10:
        return projectfile::readerParts_10_00(pd);
    case FileReader::V8to920:
        return projectfile::readerParts_8_00_to_9_20(pd);
    default:
        return projectfile::readerParts_14_00(pd);
    }
}

struct FileHeader {
    QStringList lines;  // the first six lines, missing ones empty
    std::int16_t version = 0;
    FileReader which = FileReader::TooOld;
};

inline FileHeader headerOf(const QString &text)
{
    qsizetype headerEnd = 0;
    for (int line = 0; line < 6 && headerEnd >= 0; ++line) {
        headerEnd = text.indexOf(QLatin1String("\r\n"), headerEnd);
        if (headerEnd >= 0)
            headerEnd += 2;
    }
    FileHeader h;
    h.lines = platform::splitCrLfLines(headerEnd < 0 ? text : text.left(headerEnd));
    while (h.lines.size() < 6)
        h.lines.append(QString());
    h.version = fileVersionNumberOf(h.lines.at(3));
    h.which = readerFor(h.version, h.lines.at(1));
    return h;
}

// The header's values into the model, as the dispatcher hands it over, and
// the parts of the header's reader.
inline projectfile::ReaderParts startReading(ProjectData &pd, const FileHeader &h)
{
    pd.FileVersionText = h.lines.at(1);
    pd.EtbMarker = h.lines.at(2);
    pd.FileVersionNumber = h.lines.at(3);
    pd.WindSpeedFactor = windSpeedFactorOf(h.lines.at(3));
    pd.ShowLoadProgress = 2;
    return readerParts(h.which, pd);
}

// Skip mode where the reader goes on after the question answered No.
inline void answerQuestionNo(projectfile::ProjectFileReader &r, const projectfile::ReaderParts &parts)
{
    r.setSkipMode(parts.run.ask && parts.run.skipAfterQuestion);
}

}  // namespace qov::fuzz
