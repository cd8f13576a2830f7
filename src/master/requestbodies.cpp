/*
 * Builds request bodies as bytes by appending in wire order. An action's inner lines come without
 * line ends, so a module list can be passed straight to the envelope function, which adds CR LF to
 * each. Text arguments go through platform::toAnsi. Nothing is kept between calls.
 */
#include "master/requestbodies.h"

#include "master/endpoints.h"
#include "platform/ansi.h"

namespace qov::master {

namespace {
const QByteArray kCrLf = QByteArrayLiteral("\r\n");
}

QByteArray SoapRequestFrame(const QString &action, const QByteArrayList &contentLines, ActionTagSpacing spacing)
{
    const QByteArray name = platform::toAnsi(action);
    const QByteArray service = platform::toAnsi(endpoints::SoapService);
    QByteArray body;
    body += QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    body += QByteArrayLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                              "s:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">\r\n");
    body += QByteArrayLiteral("<s:Body>\r\n");
    // No content lines means one self-closing element. A module list never takes this branch: even
    // with no modules it still has its two moduleList lines.
    if (contentLines.isEmpty()) {
        body += "<u:" + name + " xmlns:u=\"" + service + "\" />" + kCrLf;
    } else {
        body += "<u:" + name + " xmlns:u=\"" + service + "\"" +
                (spacing == ActionTagSpacing::Spaced ? QByteArrayLiteral(" >") : QByteArrayLiteral(">")) + kCrLf;
        for (const QByteArray &line : contentLines)
            body += line + kCrLf;
        body += "</u:" + name + ">" + kCrLf;
    }
    body += QByteArrayLiteral("</s:Body>\r\n");
    body += QByteArrayLiteral("</s:Envelope>\r\n");
    return body;
}

QByteArray SoapModuleLine(const QString &moduleClass, int index)
{
    return "<u:module class=\"" + platform::toAnsi(moduleClass) + "\" index=\"" + QByteArray::number(index) +
           "\">";
}

QByteArrayList SoapModuleListLines(const QList<SoapModule> &modules)
{
    QByteArrayList lines;
    lines.append(QByteArrayLiteral("<u:moduleList>"));
    for (const SoapModule &module : modules) {
        lines.append(SoapModuleLine(module.moduleClass, module.index));
        // Appends the child lines one by one. A module without any gives just its start and end
        // tag, so one such module makes four lines in all.
        lines.append(module.childLines);
        lines.append(QByteArrayLiteral("</u:module>"));
    }
    lines.append(QByteArrayLiteral("</u:moduleList>"));
    return lines;
}

QByteArray MultipartUploadBody(const QString &field, const QString &fileName, const QString &contentType,
                               const QByteArray &fileBytes)
{
    const QByteArray delimiter = "--" + platform::toAnsi(endpoints::MultipartBoundary) + kCrLf;
    QByteArray head = delimiter;
    head += "CONTENT-DISPOSITION: form-data; name=\"" + platform::toAnsi(field) + "\"; filename=\"" +
            platform::toAnsi(fileName) + "\"" + kCrLf;
    head += "CONTENT-TYPE: " + platform::toAnsi(contentType) + kCrLf;
    // This empty line ends the part's headers; the file's bytes start right after it.
    head += kCrLf;
    // A descriptor runs to megabytes: copied once, into a body of its
    // final size.
    QByteArray body;
    // After head and file only one delimiter and 57 fixed bytes follow, so this is enough and no
    // append has to move the file again.
    body.reserve(head.size() + fileBytes.size() + 2 * delimiter.size() + 128);
    body += head;
    body += fileBytes;
    // This line break belongs to the delimiter after it, not to the file.
    body += kCrLf;
    body += delimiter;
    body += QByteArrayLiteral("CONTENT-DISPOSITION: form-data; name=\"submit\"\r\n");
    body += kCrLf;
    body += QByteArrayLiteral("Send\r\n");
    return body;
}

}  // namespace qov::master
