#include "master/audiodevices.h"

#include "core/numbers.h"
#include "core/files.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "master/endpoints.h"
#include "master/masterclient.h"
#include "master/replyreaders.h"
#include "master/requestbodies.h"
#include "platform/ansi.h"
#include "platform/prompts.h"

#include <optional>

namespace qov::master {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDashes = QString(49, QLatin1Char('-'));
const QString kTrue = QStringLiteral("true");

// Column layout shared by the scan and the slot tables.
constexpr int kHost = 0;
constexpr int kFirstDescriptive = 3;
constexpr int kDescriptiveCount = 10;
constexpr int kUsableServices = 13;
constexpr int kFirstCapability = 14;

const QStringList kDescriptiveNames = {
    QStringLiteral("friendlyName"),    QStringLiteral("manufacturer"), QStringLiteral("manufacturerURL"),
    QStringLiteral("modelName"),       QStringLiteral("modelNumber"),  QStringLiteral("modelDescription"),
    QStringLiteral("modelURL"),        QStringLiteral("serialNumber"), QStringLiteral("locationName"),
    QStringLiteral("iconURL")};
const QStringList kAddressLabels = {QStringLiteral("upnpDeviceHost"), QStringLiteral("upnpDeviceUrn"),
                                    QStringLiteral("upnpDeviceUuid")};
const QStringList kAddressNames = {QStringLiteral("host"), QStringLiteral("urn"), QStringLiteral("uuid")};

using Columns = ProjectData::ConstAudioColumns;

Columns scanColumns(const ProjectData &data) { return data.upnpScanColumns(); }
Columns slotColumns(const ProjectData &data) { return data.upnpSlotAttributeColumns(); }

bool isSpace(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

// A device's texts go into the project file and the descriptor, whose lines
// a stray line break or other control character would break apart.
QString withoutControlCharacters(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (QChar ch : text) {
        if (ch.category() != QChar::Other_Control)
            clean.append(ch);
    }
    return clean;
}

// A reply is read either as text (a device's element) or as the bytes it
// came as: the scan reads the whole reply's bytes where they lie and
// converts only each device's element.
qsizetype indexIgnoringCase(QStringView text, const QString &what, qsizetype from)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}
qsizetype indexIgnoringCase(QByteArrayView bytes, const QString &what, qsizetype from)
{
    return indexOfIgnoringCase(bytes, platform::toAnsi(what), from);
}
bool isSpaceAt(QStringView text, qsizetype at) { return isSpace(text[at]); }
bool isSpaceAt(QByteArrayView bytes, qsizetype at) { return isSpace(QLatin1Char(bytes[at])); }
bool isCharAt(QStringView text, qsizetype at, char c) { return text[at] == QLatin1Char(c); }
bool isCharAt(QByteArrayView bytes, qsizetype at, char c) { return bytes[at] == c; }
QString soapElementFrom(QStringView text, qsizetype at, const QString &name)
{
    return GetSoapElement(QString::fromRawData(text.data() + at, text.size() - at), name);
}
QString soapElementFrom(QByteArrayView bytes, qsizetype at, const QString &name)
{
    return GetSoapElement(QByteArray::fromRawData(bytes.data() + at, bytes.size() - at), name);
}

// The element "u:" + name whose name is not merely the start of a longer
// one (manufacturer never matches manufacturerURL). `found` turns false
// when the text holds no such element at all.
template <typename View>
QString wholeSoapElement(View text, const QString &name, bool *found = nullptr)
{
    const QString open = QStringLiteral("<u:") + name;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = indexIgnoringCase(text, open, from);
        if (at < 0) {
            if (found != nullptr)
                *found = false;
            return QString();
        }
        const qsizetype after = at + open.size();
        if (after >= text.size() || isSpaceAt(text, after) || isCharAt(text, after, '>') ||
            isCharAt(text, after, '/'))
            return soapElementFrom(text, at, name);
        from = after;
    }
}

// The quoted value of the attribute called exactly name (hasFavorite never
// takes the value of hasFavoriteNext).
QString wholeAttribute(const QString &text, const QString &name)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(name, from, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        from = at + name.size();
        if (at > 0 && !isSpace(text[at - 1]))
            continue;
        qsizetype after = from;
        while (after < text.size() && isSpace(text[after]))
            ++after;
        if (after < text.size() && text[after] == QLatin1Char('=')) {
            // A value whose closing quote is not on its line is no value; the
            // reader's marker must not become a device's uuid.
            const QString value =
                GetParameterValue(QString::fromRawData(text.constData() + at, text.size() - at), name, 1);
            return value == QLatin1String("noparameter") ? QString() : value;
        }
    }
}

QString labelled(const QString &label, const QString &value)
{
    return label.leftJustified(20, QLatin1Char(' ')) + value + kCrLf;
}

// The thirteen labelled lines of a device and its reported capabilities.
QString deviceLines(const Columns &columns, int row, const QStringList &capabilityNames)
{
    QString text;
    for (int k = 0; k < 3; ++k)
        text += labelled(kAddressLabels[k], (*columns[size_t(k)])[row]);
    for (int k = 0; k < kDescriptiveCount; ++k)
        text += labelled(kDescriptiveNames[k], (*columns[size_t(kFirstDescriptive + k)])[row]);
    for (int k = 0; k < capabilityNames.size(); ++k) {
        const QString &value = (*columns[size_t(kFirstCapability + k)])[row];
        if (!value.isEmpty())
            text += labelled(capabilityNames[k], value);
    }
    return text;
}

QString header(const QString &title) { return kCrLf + kDashes + kCrLf + title + kCrLf + kDashes + kCrLf; }

}  // namespace

const QStringList &upnpCapabilityNamesScanOrder()
{
    static const QStringList names = {
        QStringLiteral("hasFavorite"),   QStringLiteral("hasFavoriteNext"),   QStringLiteral("hasFavoritePrevious"),
        QStringLiteral("hasPause"),      QStringLiteral("hasPlay"),           QStringLiteral("hasPlayToggle"),
        QStringLiteral("hasStop"),       QStringLiteral("hasTrackNext"),      QStringLiteral("hasTrackPrevious"),
        QStringLiteral("hasMute"),       QStringLiteral("hasMuteToggle"),     QStringLiteral("hasVolume"),
        QStringLiteral("hasVolumeDown"), QStringLiteral("hasVolumeUp")};
    return names;
}

const QStringList &upnpCapabilityNamesSlotOrder()
{
    static const QStringList names = [] {
        QStringList list = upnpCapabilityNamesScanOrder();
        list.swapItemsAt(list.size() - 2, list.size() - 1);
        return list;
    }();
    return names;
}

QByteArray getIdentityBody()
{
    return SoapRequestFrame(endpoints::ActionGetIdentity,
                            {QByteArrayLiteral("<u:moduleList>"),
                             QByteArrayLiteral("<u:upnpDevice host=\"all\" urn=\"all\" uuid=\"all\" />"),
                             QByteArrayLiteral("</u:moduleList>")},
                            ActionTagSpacing::Tight);
}

void readIdentityReply(ProjectData &data, QByteArrayView reply)
{
    const auto columns = data.upnpScanColumns();
    const QStringList &capabilities = upnpCapabilityNamesScanOrder();
    const QString closingTag = QStringLiteral("/u:upnpDevice>");
    QByteArrayView rest = reply;
    // What the rest does not hold, no shorter rest holds: once a search
    // finds nothing it is not made again, so a reply without devices is
    // searched once and not once for every slot.
    bool devicesLeft = true;
    bool closingTagsLeft = true;
    for (int row = 0; row < model::AudioSlots; ++row) {
        auto store = [&](int column, const QString &value) {
            (*columns[size_t(column)])[row] = withoutControlCharacters(value);
        };
        const QString device =
            devicesLeft ? wholeSoapElement(rest, QStringLiteral("upnpDevice"), &devicesLeft) : QString();
        for (int k = 0; k < 3; ++k)
            store(kHost + k, wholeAttribute(device, kAddressNames[k]));
        for (int k = 0; k < kDescriptiveCount; ++k)
            store(kFirstDescriptive + k, wholeSoapElement(QStringView(device), kDescriptiveNames[k]));
        QString usable = QStringLiteral("false");
        const QString services = wholeSoapElement(QStringView(device), QStringLiteral("usableServices"));
        for (int k = 0; k < capabilities.size(); ++k) {
            const QString value = wholeAttribute(services, capabilities[k]);
            store(kFirstCapability + k, value);
            if (value == kTrue)
                usable = kTrue;
        }
        store(kUsableServices, usable);

        // What follows the device's closing tag, less 7 more characters;
        // the Master's layout puts a line break and indentation there.
        const qsizetype at = closingTagsLeft ? indexIgnoringCase(rest, closingTag, 0) : -1;
        closingTagsLeft = at >= 0;
        const qsizetype position = at < 0 ? 0 : at + 1;
        const qsizetype keep = rest.size() - position - 20;
        if (keep >= 0)
            rest = rest.last(keep);
    }
}

ScanOutcome scanUpnpDevices(ProjectData &data)
{
    data.SoapActionName = endpoints::ActionGetIdentity;
    std::optional<BusyPointer> busy(std::in_place);
    if (!sendMasterRequest(data, endpoints::ControlPath, getIdentityBody(), QStringLiteral("soap"),
                           data.SoapActionName))
        return ScanOutcome::Busy;
    switch (judgeReply(data)) {
    case ReplyVerdict::FirmwareRefused:
        return ScanOutcome::Incompatible;
    case ReplyVerdict::TcpFailed:
        // The reply counts as empty, as when nothing came: part of a reply
        // is not read, and a reply cut at the size limit would take long to.
        readIdentityReply(data, QByteArrayView());
        return ScanOutcome::Read;
    case ReplyVerdict::LoginRefused:
        busy.reset();
        showLoginRefused();
        return ScanOutcome::LoginRefused;
    case ReplyVerdict::NoAnswer:
    case ReplyVerdict::Reply:
        break;
    }
    readIdentityReply(data, data.HttpResponse);
    return ScanOutcome::Read;
}

QString scannedDeviceText(const ProjectData &data, int row, bool onlyControllable)
{
    if (onlyControllable && data.array_UpnpScanUsableServices[row] != kTrue)
        return QString();
    if (data.array_UpnpScanHost[row].isEmpty())
        return QString();
    return header(QStringLiteral("UPnP-Gerätenummer im Netzwerk: [%1]").arg(row)) +
           deviceLines(scanColumns(data), row, upnpCapabilityNamesScanOrder());
}

QString slotDetailsText(const ProjectData &data, int slot)
{
    return header(QStringLiteral("UPnP-Gerätenummer im Master: A") + PadToTwoDigits(std::int16_t(slot))) +
           deviceLines(slotColumns(data), slot, upnpCapabilityNamesSlotOrder());
}

bool isAudioSlotLinked(const ProjectData &data, int slot) { return !data.array_UpnpUuid[slot].isEmpty(); }

LinkOutcome linkAudioDevice(ProjectData &data, int slot, const QString &deviceNumber, const QString &volumeStep)
{
    data.ProjectModified = 1;
    if (deviceNumber.isEmpty()) {
        showInformation(QStringLiteral("Darf nicht leer sein"));
        return LinkOutcome::Empty;
    }
    const std::optional<std::int16_t> number = tryInt16(deviceNumber);
    if (!number) {
        showInformation(QStringLiteral("Bitte Eingabe überprüfen"));
        return LinkOutcome::NotANumber;
    }
    const int n = *number;
    if (n < 0 || n >= model::AudioSlots) {
        showInformation(QStringLiteral("Die Eingabe muss zwischen 0 und 31 sein"));
        return LinkOutcome::OutOfRange;
    }
    const QString &uuid = data.array_UpnpScanUuid[n];
    if (uuid.isEmpty()) {
        showInformation(QStringLiteral("Dieses Gerät ist nicht vorhanden oder hat keine UUID"));
        return LinkOutcome::NoSuchDevice;
    }
    for (int k = 0; k < model::AudioSlots; ++k) {
        if (data.array_UpnpUuid[k] == uuid) {
            showInformation(QStringLiteral("Verknüpfung nicht möglich! Dieses Gerät ist schon verknüpft mit A") +
                   PadToTwoDigits(std::int16_t(k)) + QStringLiteral(": ") + data.array_UpnpName[k]);
            return LinkOutcome::AlreadyLinked;
        }
    }

    // Field by field into its namesake: the two tables order volume up and
    // down differently.
    const auto scan = data.upnpScanColumns();
    const auto target = data.upnpSlotAttributeColumns();
    for (int k = 0; k < kFirstCapability; ++k)
        (*target[size_t(k)])[slot] = (*scan[size_t(k)])[n];
    const QStringList &scanNames = upnpCapabilityNamesScanOrder();
    const QStringList &slotNames = upnpCapabilityNamesSlotOrder();
    for (int k = 0; k < slotNames.size(); ++k)
        (*target[size_t(kFirstCapability + k)])[slot] =
            (*scan[size_t(kFirstCapability + scanNames.indexOf(slotNames[k]))])[n];
    data.array_UpnpVolumeStep[slot] = volumeStep;
    return LinkOutcome::Linked;
}

bool unlinkAudioDevice(ProjectData &data, int slot)
{
    const MsgAnswer answer =
        platform::showMessage(QStringLiteral("Wollen Sie die Verknüpfung wirklich löschen?"), MsgButtons::YesNoCancel,
                              MsgIcon::Question, QStringLiteral("Löschen"), 2);
    if (answer != MsgAnswer::Yes)
        return false;
    data.ProjectModified = 1;
    for (auto *column : data.upnpSlotAttributeColumns())
        (*column)[slot].clear();
    return true;
}

}  // namespace qov::master
