// The Cgi section: one masterCgiModule per active Web-App camera, with how
// the Master reaches it and one signal per camera event that has actions.
//
// The camera's user name and password go into the descriptor because the
// Master opens the stream with them; nothing here passes them to the log or
// the progress text.

#include "core/errors.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "master/descriptor/assignments.h"
#include "master/descriptor/logicsections.h"
#include "master/descriptor/sections.h"
#include "master/descriptor/xmlbytes.h"

namespace qov::descriptor {

namespace {

constexpr const char *TypeCodes[] = {"C1010", "C1000", "C1020", "C1030", "C1040"};
constexpr int NamedEvents = 5;

struct EventText {
    const char *name;
    const char *description;
};
const EventText EventTexts[NamedEvents] = {
    {"StreamSubscribed", "Positive Flanke"},
    {"StreamUnsubscribed", "Negative Flanke"},
    {"Motionsensor", "Bewegungssensor"},
    {"Doorbell", "Türklingel"},
    {"Dooropen", "Türöffner"},
};

// The camera editor offers the kinds 0 to 4 only. Another kind came in with
// the file; the Master could not speak to such a camera, so it is reported
// and left out.
const char *typeCode(DescriptorRun &run, int j)
{
    const QString &type = run.data().array_CamType[j];
    const std::optional<std::int16_t> kind = tryInt16(type);
    if (kind && *kind >= 0 && *kind < int(std::size(TypeCodes)))
        return TypeCodes[*kind];
    run.reportDamage(QStringLiteral("array_CamType"),
                     QovError(errnum::BadArgument, QStringLiteral("generateCgiModules"),
                              QStringLiteral("generateCgiModules: camera %1 has the unknown kind \"%2\" and is left out")
                                  .arg(j)
                                  .arg(type)));
    return nullptr;
}

bool eventActs(const ProjectData &d, int s)
{
    return rowHasValue(d.array_matrix_WebCam_Switch, s, 0) || rowHasValue(d.array_matrix_WebCam_TASwitch, s, 0) ||
           rowHasValue(d.array_matrix_WebCam_Dimmer, s, 2) || rowHasValue(d.array_matrix_WebCam_Timer, s, 0) ||
           rowHasValue(d.array_matrix_WebCam_Template, s, 0) || rowHasValue(d.array_matrix_WebCam_Upnp, s, 0);
}

// The signal of event k of camera j; nothing when the event has no
// assignment at all.
void appendEventSignal(QByteArray &out, DescriptorRun &run, int j, int k)
{
    const ProjectData &d = run.data();
    const int s = j * model::CameraEventsPerCamera + k;
    QByteArray body;
    AssignmentList list(body, 4);
    if (eventActs(d, s)) {
        list.open();
        // These lists stand one level less deep than in the other sources.
        appendOutModuleAssignments(list, run, sourcekind::CameraEvents, d.array_matrix_WebCam_Switch, s, 1, 5);
        appendOutModuleAssignments(list, run, sourcekind::CameraEvents, d.array_matrix_WebCam_TASwitch, s, 0, 5);
    }
    appendDimmerCommands(list, d.array_matrix_WebCam_Dimmer, s, DimForm::Full, 5);
    appendMaskAssignments(list, d.array_matrix_WebCam_Timer, s, MaskTarget::Timer, 5);
    appendMaskAssignments(list, d.array_matrix_WebCam_Template, s, MaskTarget::Template, 5);
    appendAudioAssignments(list, d.array_matrix_WebCam_Upnp, d.array_volume_WebCam_Upnp, s, 0, 4);
    if (!list.isOpen())
        return;
    list.close();

    out.append(indent(3));
    out.append("<signal");
    appendAttribute(out, "index", k);
    out.append(">\r\n");
    if (k < NamedEvents) {
        out.append(indent(4));
        out.append("<signalName>");
        out.append(EventTexts[k].name);
        out.append("</signalName>\r\n");
        out.append(indent(4));
        out.append("<signalDescription>");
        appendXmlText(out, QString::fromUtf8(EventTexts[k].description));
        out.append(" </signalDescription>\r\n");
    }
    out.append(body);
    appendLine(out, 3, "</signal>");
}

}  // namespace

SectionText generateCgiModules(DescriptorRun &run)
{
    const ProjectData &d = run.data();
    QByteArray out;
    appendSectionStart(out, Section::Cgi);
    for (int j = 0; j < model::WebAppCameras; ++j) {
        if (d.array_CamActive[j] != QLatin1String("1"))
            continue;
        const char *code = typeCode(run, j);
        if (!code)
            continue;
        run.markModule();
        appendModuleStart(out, "masterCgiModule", j, code);
        appendTextElement(out, 3, "moduleName", {}, d.array_CamName[j]);
        // Address, port and lifetime are copied as the editor checked them;
        // they pass the encoding all the same, so a damaged file cannot
        // break the element.
        out.append(indent(3));
        out.append("<netaccess");
        appendTextAttribute(out, "ipaddress", d.array_CamIpAddress[j]);
        appendTextAttribute(out, "port", d.array_CamPort[j]);
        appendTextAttribute(out, "username", d.array_CamUser[j]);
        appendTextAttribute(out, "password", d.array_CamPassword[j]);
        appendTextAttribute(out, "proxyStreamLifetime", d.array_CamLifetime[j]);
        out.append(" />\r\n");
        for (int k = 0; k < model::CameraEventsPerCamera; ++k)
            appendEventSignal(out, run, j, k);
        appendModuleEnd(out);
    }
    appendModuleListEnd(out);
    return out;
}

}  // namespace qov::descriptor
