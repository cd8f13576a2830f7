#pragma once
// The eight cameras and door stations the Web-App shows: their records in
// the project tables, the kinds of camera with the events each kind
// reports, the summary of an event's actions, and the check a camera must
// pass before the camera window closes.
//
// The login password is stored and handed to the Master as typed because
// the Master logs in to the camera with it; nothing here ever puts it into
// a message, caption or tool tip.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace qov {
class ProjectData;
}

namespace qov::webapp {

constexpr int kCameraCount = 8;
constexpr int kCameraEvents = 8;

// One camera as the project stores it, all fields texts exactly as typed.
struct WebAppCamera {
    QString active;  // "1" in use, "0" not
    QString name;
    QString type;  // the kind's code
    QString address;
    QString port;
    QString user;
    QString password;
    QString lifetime;  // seconds the Master keeps the proxy stream
};

WebAppCamera readWebAppCamera(const ProjectData &data, int camera);
void writeWebAppCamera(ProjectData &data, int camera, const WebAppCamera &record);

// The kind chooser's entries in the order it lists them, each with its code.
struct CameraKind {
    QString text;
    int code;
};
const std::array<CameraKind, 5> &cameraKinds();

// The position in cameraKinds() of the first entry whose code is the
// stored kind; -1 when the text is no whole number or no entry has it.
int cameraKindPosition(const QString &storedType);

// The descriptions of the eight events for a kind's code; "---" where the
// kind gives an event no description (the event can still be linked).
QStringList cameraEventDescriptions(int kindCode);
// The same for a stored kind text: a text without a chooser entry
// describes no event.
QStringList cameraEventDescriptions(const QString &storedType);

// The action source of a camera's event in the camera-event tables.
constexpr int cameraEventSource(int camera, int event) { return camera * kCameraEvents + event; }

// The letters among O, D, T, F, A for the kinds of action the event has;
// empty when it has none.
QString cameraEventSummary(const ProjectData &data, int camera, int event);

// The camera's tab: "j: name", and its tool tip "j: name - address - port".
QString cameraTabCaption(const ProjectData &data, int camera);
QString cameraTabToolTip(const ProjectData &data, int camera);

// The caption the action editor shows for a camera's events, built from the
// name as it stands in the window.
QString cameraActionEditorCaption(const QString &name);

// The window's fields of a camera record, in the order the check visits
// them.
enum class CameraField { Name, Address, Port, User, Password, Lifetime };

struct CameraCheckResult {
    // Every field that failed, in the order the steps found them; a field
    // may appear more than once. The last one takes the focus.
    QList<CameraField> marked;
    bool failed() const { return !marked.isEmpty(); }
};

// Checks the stored record of a camera: empty fields, the address and port
// (with the address check's own messages), and the lifetime (120 to 3600,
// a 16-bit number; refused with its message). The placeholder "---" does
// not pass as the password of an active camera, as if it were empty: the
// Master would log in with a made-up password. Inactive cameras keep it.
CameraCheckResult CheckWebAppCamera(const ProjectData &data, int camera);

// The lifetime's refusal text.
QString lifetimeRefusalText();

// "Kamera löschen": the camera's fields back to their defaults and its
// eight event rows emptied in every camera-event table. Its identifier in
// the app data store stays, so the Web-App keeps addressing it alike.
void deleteWebAppCamera(ProjectData &data, int camera);

}  // namespace qov::webapp
