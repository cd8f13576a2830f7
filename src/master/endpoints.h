#pragma once
// What the program asks of the Master: the SOAP service and its actions, the
// maintenance pages for the stored setup file and the descriptors, and the
// form fields of the uploads.

#include <QString>

namespace qov::master::endpoints {

// Remote control over SOAP 1.1.
inline const QString ControlPath = QStringLiteral("/control");
inline const QString SoapService = QStringLiteral("urn:teravin-lan:service:qovnetRemote:1");

inline const QString ActionGetState = QStringLiteral("getState");
inline const QString ActionSetState = QStringLiteral("setState");
inline const QString ActionGetDeviceStateList = QStringLiteral("getDeviceStateList");
inline const QString ActionGetDateTime = QStringLiteral("getDateTime");
inline const QString ActionSetDateTime = QStringLiteral("setDateTime");
inline const QString ActionForceReset = QStringLiteral("forceReset");
inline const QString ActionGetIdentity = QStringLiteral("getIdentity");

// Module classes named in getState / setState bodies.
inline const QString ClassOutModule = QStringLiteral("masterOutModule");
inline const QString ClassDimModule = QStringLiteral("masterDimModule");
inline const QString ClassBlindModule = QStringLiteral("masterBlindModule");
inline const QString ClassInModule = QStringLiteral("masterInModule");
inline const QString ClassWeatherModule = QStringLiteral("masterWeatherModule");
inline const QString ClassZephyrModule = QStringLiteral("masterZephyrModule");

// The project file the Master keeps.
inline const QString SetupRestoreList = QStringLiteral("/maintenance/setuprestore?action=list");
// name: already made fit for a path (EncodeUrlText).
inline QString setupRestoreDownload(const QString &encodedName)
{
    return QStringLiteral("/maintenance/setuprestore/") + encodedName + QStringLiteral("?action=download");
}
inline const QString SetupRestoreListMarker = QStringLiteral("setuprestore\\");

// The descriptors the Master runs.
inline const QString DescriptorsList = QStringLiteral("/maintenance/setup/descriptors?action=list");
inline const QString DescriptorsListMarker = QStringLiteral("descriptors\\");

// Uploads (multipart form data) and their form fields.
inline const QString SetupRestoreUpload = QStringLiteral("/maintenance/setuprestore.html");
inline const QString DescriptorsUpload = QStringLiteral("/maintenance/setup/descriptors.html");
inline const QString WebAppUpload = QStringLiteral("/maintenance/setup/descriptors/webapp.html");
inline const QString FieldSetupRestore = QStringLiteral("setuprestore");
inline const QString FieldDescriptors = QStringLiteral("descriptors");

// The multipart boundary of the request header; the body's delimiter lines
// carry two more dashes.
inline const QString MultipartBoundary = QStringLiteral("--teravinchunk");

}  // namespace qov::master::endpoints
