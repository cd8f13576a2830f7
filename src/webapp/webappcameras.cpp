/*
 * Moves camera records between the project's per-field tables and WebAppCamera, translates stored
 * kind codes into chooser positions and event texts, and checks a record. The functions share no
 * state apart from the constant kind table; the project data passed in holds everything.
 * CheckWebAppCamera reads the stored record, so edits must go through writeWebAppCamera before it
 * is called. The camera index goes straight into the tables without a range test, so callers must
 * keep it within 0 to kCameraCount - 1.
 */
#include "webapp/webappcameras.h"

#include "core/actionsummary.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "master/addresscheck.h"
#include "platform/prompts.h"

#include <cmath>

namespace qov::webapp {

namespace {

// The two constants share a text but not a role: this one is displayed for events, the other is
// compared with a stored password.
const QString kNoDescription = QStringLiteral("---");
const QString kPlaceholder = QStringLiteral("---");

constexpr int kLifetimeMin = 120;
constexpr int kLifetimeMax = 3600;

}  // namespace

WebAppCamera readWebAppCamera(const ProjectData &data, int camera)
{
    // Filled by position, so the order must follow the members of WebAppCamera. All are QString,
    // and a swapped pair would compile unnoticed.
    return {data.array_CamActive[camera],    data.array_CamName[camera], data.array_CamType[camera],
            data.array_CamIpAddress[camera], data.array_CamPort[camera], data.array_CamUser[camera],
            data.array_CamPassword[camera],  data.array_CamLifetime[camera]};
}

void writeWebAppCamera(ProjectData &data, int camera, const WebAppCamera &record)
{
    data.array_CamActive[camera] = record.active;
    data.array_CamName[camera] = record.name;
    data.array_CamType[camera] = record.type;
    data.array_CamIpAddress[camera] = record.address;
    data.array_CamPort[camera] = record.port;
    data.array_CamUser[camera] = record.user;
    data.array_CamPassword[camera] = record.password;
    data.array_CamLifetime[camera] = record.lifetime;
}

const std::array<CameraKind, 5> &cameraKinds()
{
    // Position and code differ: code 4 sits at position 2. Projects store the code, so entries may
    // be reordered but not renumbered. The "---" entries keep codes 2 and 3 resolvable to a
    // position.
    static const std::array<CameraKind, 5> kinds{{
        {QStringLiteral("Axis (VAPIX API)"), 0},
        {QStringLiteral("DoorBird"), 1},
        {QStringLiteral("2N IP Verso Internal Camera"), 4},
        {QStringLiteral("---"), 2},
        {QStringLiteral("---"), 3},
    }};
    return kinds;
}

int cameraKindPosition(const QString &storedType)
{
    // Parsed as a double so that "1.5" is refused rather than cut to 1. "4" gives position 2; "7"
    // is whole but matches no entry and gives -1.
    const std::optional<double> number = parseNumber(storedType);
    if (!number || std::floor(*number) != *number)
        return -1;
    const auto &kinds = cameraKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].code == *number)
            return int(i);
    }
    return -1;
}

QStringList cameraEventDescriptions(int kindCode)
{
    // Starts with "---" for all eight events and overwrites what the kind describes. Kinds 0 and 4
    // fill the first two, kind 1 the first five, any other code none.
    QStringList texts(kCameraEvents, kNoDescription);
    if (kindCode == 0 || kindCode == 1 || kindCode == 4) {
        texts[0] = QStringLiteral("Funktion, wenn auf der Web-App eine Kamera aktiv ist");
        texts[1] = QStringLiteral("Funktion, wenn auf keiner Web-App mehr eine Kamera aktiv ist");
    }
    if (kindCode == 1) {
        texts[2] = QStringLiteral("Funktion (Kurzimpuls), wenn Bewegungsmelder anspricht");
        texts[3] = QStringLiteral("Funktion (Kurzimpuls), wenn Doorbell");
        texts[4] = QStringLiteral("Funktion (Kurzimpuls), wenn Dooropen");
    }
    return texts;
}

QStringList cameraEventDescriptions(const QString &storedType)
{
    const int position = cameraKindPosition(storedType);
    // -1 is no kind's code, so an unknown kind falls through to eight times "---".
    return cameraEventDescriptions(position < 0 ? -1 : cameraKinds()[std::size_t(position)].code);
}

QString cameraEventSummary(const ProjectData &data, int camera, int event)
{
    // Events of all cameras share one numbering: event 3 of camera 2 is source 2 * 8 + 3 = 19.
    return actionSummary(data, u"WebCam", cameraEventSource(camera, event), u"ODTFA");
}

QString cameraTabCaption(const ProjectData &data, int camera)
{
    return QString::number(camera) + QStringLiteral(": ") + data.array_CamName[camera];
}

QString cameraTabToolTip(const ProjectData &data, int camera)
{
    // Empty fields are not skipped; their separators remain.
    return cameraTabCaption(data, camera) + QStringLiteral(" - ") + data.array_CamIpAddress[camera] +
           QStringLiteral(" - ") + data.array_CamPort[camera];
}

QString cameraActionEditorCaption(const QString &name)
{
    return QStringLiteral("Funktionen, die durch diese Kamera ausgelöst werden: ") + name;
}

QString lifetimeRefusalText()
{
    // The limits are spelled out in the text and must be changed together with kLifetimeMin and
    // kLifetimeMax.
    return QStringLiteral("ProxyStreamLifetime: Der Wert muss zwischen 120 und 3600 Sekunden sein und darf nur "
                          "aus Zahlen bestehen");
}

CameraCheckResult CheckWebAppCamera(const ProjectData &data, int camera)
{
    const WebAppCamera c = readWebAppCamera(data, camera);
    CameraCheckResult result;
    const bool active = c.active == QLatin1String("1");
    // The kind and the active flag are not among the required fields. The pointers refer to the
    // local copy c, which outlives the loop.
    const std::pair<const QString *, CameraField> required[] = {
        {&c.name, CameraField::Name},         {&c.address, CameraField::Address},
        {&c.port, CameraField::Port},         {&c.user, CameraField::User},
        {&c.password, CameraField::Password}, {&c.lifetime, CameraField::Lifetime},
    };
    for (const auto &[text, field] : required) {
        const bool placeholderPassword = field == CameraField::Password && active && *text == kPlaceholder;
        if (text->isEmpty() || placeholderPassword)
            result.marked.append(field);
    }

    // Runs even if the address or port was already marked as empty, which is how a field can be
    // listed twice. A result other than these three codes marks nothing.
    const QString checked = master::CheckIpAddressAndPort(data, c.address, c.port, 0);
    if (checked == master::kErrDiv)
        result.marked << CameraField::Address << CameraField::Port;
    else if (checked == master::kErrIp)
        result.marked << CameraField::Address;
    else if (checked == master::kErrDataPort)
        result.marked << CameraField::Port;

    // 120 and 3600 themselves pass; 119, 3601 and text that is no 16-bit number are refused. As
    // this step comes last, a bad lifetime takes the focus over earlier failures.
    const std::optional<std::int16_t> seconds = tryInt16(c.lifetime);
    if (!seconds || *seconds < kLifetimeMin || *seconds > kLifetimeMax) {
        platform::showMessage(lifetimeRefusalText(), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                              QStringLiteral("Information"));
        result.marked << CameraField::Lifetime;
    }
    return result;
}

// The camera is both first and last of the range to reset, so the others keep their records.
void deleteWebAppCamera(ProjectData &data, int camera) { ResetWebAppCameras(data, camera, camera); }

}  // namespace qov::webapp
