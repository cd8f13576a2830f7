#pragma once
// The runs of the Web-App window: generating the Web-App descriptor (with
// an optional copy on disk), uploading it to the Master, and generating and
// saving the older app's descriptor. The window shows them through an
// AppWindowView; tests drive them with their own view.

#include "master/transfer.h"

#include <QString>

namespace qov {

class CDataStore;
class ProjectData;

namespace webapp {

// What the window shows. The log is Text2; the connection notice is
// TextVerbind.
class AppWindowView : public master::TransferView {
public:
    // The window grows to its full height, which uncovers the log.
    virtual void growWindow() {}
    // The upload button and its target label.
    virtual void showUpload(bool shown) {}
    // Replaces the whole log.
    virtual void setLog(const QString &text) {}
    virtual QString log() const { return QString(); }
    // "XML-Datei zur Kontrolle abspeichern" is ticked.
    virtual bool keepFileCopy() const { return false; }
};

enum class RunOutcome {
    NoTitle,    // the title box is empty: nothing built
    Cancelled,  // the save dialog was cancelled: nothing written
    Done,
};

// The Web-App title as the title box changes it; marks the project
// modified only when the text really changes.
void setWebAppTitle(ProjectData &data, const QString &title);

// "Web-App erstellen".
RunOutcome generateWebApp(ProjectData &data, CDataStore &store, AppWindowView &view);
// "App für iOS erstellen".
RunOutcome generateOldApp(ProjectData &data, CDataStore &store, AppWindowView &view);

// The name the upload carries: the file-name part of DescriptorFilePath
// without double quotes and control characters, followed by ".XML".
QString webAppUploadName(const QString &descriptorFilePath);

enum class UploadOutcome { Busy, Incompatible, LoginRefused, TcpFailed, Refused, Sent };
// "Web-App zum Master hochladen": posts DescriptorXmlText.
UploadOutcome uploadWebApp(ProjectData &data, AppWindowView &view);

// The help text of the information box: 0 the older app, 1 the Web-App.
// Paragraphs are separated by two line ends.
QString appHelpText(int index);

// The window's fixed notice.
QString appNoticeText();

}  // namespace webapp
}  // namespace qov
