/*
 * Keeps the lists of dimmers, blinds, thermostats and cameras, together with the area tree and the
 * combinations, and turns them into one line of JSON and back. A reset fills the lists with
 * numbered devices under fresh identifiers. Writing appends each part to one shared string.
 * Reading goes the other way in a fixed order: parse, compare versions, build new objects, check
 * identifiers, and only then replace the store's members. The small helpers ahead of the classes
 * serve that path, apart from those that turn a general value into JSON text.
 */
#include "core/datastore.h"

#include "core/errors.h"
#include "core/factory.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "core/version.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTime>
#include <optional>

namespace qov {

namespace {

// The source text for errors raised while a device's members, or the elements of a device list,
// are read. It is built once, on first use, and returned by reference afterwards.
const QString &deviceSource()
{
    static const QString source = QStringLiteral("CDevice.Deserialize");
    return source;
}

const QString &storeSource()
{
    static const QString source = QStringLiteral("CDataStore.Deserialize");
    return source;
}

// A device of a new project: its table index and a fresh identifier.
template <class Device>
Device newDevice(int id)
{
    // The cast narrows to the 16-bit id that devices store, so table sizes passed through here
    // must stay within 32767.
    Device device;
    device.SetId(std::int16_t(id));
    device.SetGuid(NewGuid());
    return device;
}

// Digit runs compared as numbers of any length: no overflow for absurd
// texts.
int compareDigitRuns(QString a, QString b)
{
    // Leading zeros go first because the length decides next; the last digit is kept, so "000"
    // becomes "0" and not an empty text.
    while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    // Without leading zeros the longer run is the larger number, and runs of equal length sort as
    // text just as they do as numbers. "014" against "9" becomes "14" against "9": two digits beat
    // one, so the result is 1.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Data versions compare by major, then minor number, so that "9.5" is older
// than "14.0". A text without any digits falls back to comparing the texts.
int compareDataVersions(const QString &fileVersion, const QString &programVersion)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    // Takes at most the first two digit runs and adds "0" for a missing minor number, so "14"
    // compares like "14.0". A text without digits gives an empty list, which the caller tests for.
    auto runs = [](const QString &text) {
        QStringList found;
        auto it = digits.globalMatch(text);
        while (it.hasNext() && found.size() < 2)
            found.append(it.next().captured(0));
        while (!found.isEmpty() && found.size() < 2)
            found.append(QStringLiteral("0"));
        return found;
    };
    const QStringList file = runs(fileVersion);
    const QStringList program = runs(programVersion);
    // A line without a data version arrives here with an empty text. That sorts before the
    // program's version, so such a line counts as older and is accepted.
    if (file.isEmpty() || program.isEmpty())
        return fileVersion.compare(programVersion);
    for (int i = 0; i < 2; ++i) {
        if (const int c = compareDigitRuns(file.at(i), program.at(i)))
            return c;
    }
    return 0;
}

// Identifiers must be unique: the Web-App uses them as element names.
void requireUnique(QSet<QString> &seen, const QString &guid)
{
    // Empty identifiers are not compared, so several areas or devices may lack one.
    if (guid.isEmpty())
        return;
    if (seen.contains(guid))
        raiseError(errnum::BadArgument, storeSource(),
                   QStringLiteral("The identifier %1 occurs more than once").arg(guid));
    seen.insert(guid);
}

// Visits the given area and then everything below it, with one set for the whole tree, so areas in
// different branches cannot share an identifier either.
void collectAreaGuids(const CArea &area, QSet<QString> &seen)
{
    requireUnique(seen, area.Guid());
    for (const AreaPtr &child : area.Children())
        collectAreaGuids(*child, seen);
}

template <class List>
void collectDeviceGuids(const List &list, QSet<QString> &seen)
{
    for (const auto &device : list)
        requireUnique(seen, device.Guid());
}

// A device list from the line when its key is there; else none, and the
// store keeps the list it has.
template <class Manager>
std::optional<Manager> readDevices(const QJsonObject &line, const QString &key)
{
    // A missing key and an empty array differ: the first gives no value and the old list stays,
    // the second gives an empty manager that replaces it.
    if (!line.contains(key))
        return std::nullopt;
    Manager manager;
    manager.Deserialize(json::arrayMember(line, key, storeSource()));
    return manager;
}

// The general date format of the installer's system: the date alone at
// midnight, the time alone for a bare time.
QString generalDateText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: {
        const QDateTime at = value.toDateTime();
        // A date with time at exactly midnight loses its time part: 5 March 2024 00:00:00 gives
        // "05.03.2024", while 14:30 on that day gives "05.03.2024 14:30:00".
        if (at.time() == QTime(0, 0))
            return at.date().toString(QStringLiteral("dd.MM.yyyy"));
        return at.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    }
}

// Appends to the text instead of returning one, so nested maps and lists recurse into the same
// string.
void appendValueJson(QString &out, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out += QLatin1String("null");
        return;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        out += QLatin1Char('"') + generalDateText(value) + QLatin1Char('"');
        return;
    case QMetaType::QString:
        json::appendString(out, value.toString(), json::Escape::Ascii);
        return;
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        out += QLatin1Char('{');
        bool first = true;
        auto member = [&](const QString &key, const QVariant &v) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            out += QLatin1Char('"') + key + QLatin1String("\":");
            appendValueJson(out, v);
        };
        if (value.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                member(it.key(), it.value());
        } else {
            // A hash has no defined order, so its members may come out in a different order each
            // time; the map branch writes them sorted by key.
            const QVariantHash hash = value.toHash();
            for (auto it = hash.cbegin(); it != hash.cend(); ++it)
                member(it.key(), it.value());
        }
        out += QLatin1Char('}');
        return;
    }
    case QMetaType::QVariantList:
        json::appendArray(out, value.toList(), appendValueJson);
        return;
    case QMetaType::QStringList:
    case QMetaType::QByteArrayList:
        raiseError(errnum::TypeMismatch, QStringLiteral("ValueToJson"), QStringLiteral("Type mismatch"));
    case QMetaType::Bool:
        out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QMetaType::Double:
        out += doubleText(value.toDouble());
        return;
    case QMetaType::Float:
        out += singleText(value.toFloat());
        return;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        // A signed 64-bit value holds each of the smaller integer types listed above. The unsigned
        // long types have their own branch because values above 9223372036854775807 would not fit
        // here.
        out += QString::number(value.toLongLong());
        return;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        out += QString::number(value.toULongLong());
        return;
    default:
        return;  // an object of no known kind writes nothing
    }
}

}  // namespace

// ---------------------------------------------------------------------- devices

void CDevice::serializeMembers(QString &out) const
{
    // Leaves the object open: the caller adds its own members, if it has some, and then the
    // closing brace.
    out += QLatin1String("{\"Id\":");
    out += QString::number(m_id);
    out += QLatin1String(",\"Guid\":");
    json::appendString(out, m_guid);
}

void CDevice::SerializeTo(QString &out) const
{
    serializeMembers(out);
    out += QLatin1Char('}');
}

CDevice &CDevice::Deserialize(const QJsonObject &aDict)
{
    // Both members are read before either is stored, so an error in the second leaves the device
    // as it was.
    const std::int16_t id = json::int16Member(aDict, QStringLiteral("Id"), deviceSource());
    const QString guid = json::stringMember(aDict, QStringLiteral("Guid"), deviceSource());
    m_id = id;
    m_guid = guid;
    return *this;
}

void CBlind::SerializeTo(QString &out) const
{
    serializeMembers(out);
    out += QLatin1String(",\"IdType\":");
    out += QString::number(m_idType);
    out += QLatin1Char('}');
}

CBlind &CBlind::Deserialize(const QJsonObject &aDict)
{
    // The blind's own member is read before the base class stores anything. An error in any of the
    // three members therefore leaves the whole blind unchanged.
    const std::int32_t idType = json::int32Member(aDict, QStringLiteral("IdType"), deviceSource());
    CDevice::Deserialize(aDict);
    m_idType = idType;
    return *this;
}

template <class T>
void CDeviceList<T>::Clear()
{
    // The keys must go with the devices; a key left behind would make a later add of the same Guid
    // fail.
    m_items.clear();
    m_keys.clear();
}

template <class T>
void CDeviceList<T>::addKeyed(const T &device)
{
    // The key goes in first: when it is refused the error leaves this method before the list
    // grows, so list and keys stay in step.
    insertKey(m_keys, device.Guid(), QStringLiteral("CDeviceList"));
    m_items.push_back(device);
}

template <class T>
void CDeviceList<T>::SerializeTo(QString &out) const
{
    // SerializeTo is not virtual. The call picks the version of the concrete type T, which is how
    // a blind gets its IdType written.
    json::appendArray(out, m_items, [](QString &o, const T &device) { device.SerializeTo(o); });
}

template <class T>
void CDeviceList<T>::Deserialize(const QJsonArray &aCollection)
{
    // The devices are collected in a local vector, so an error in a later element drops them all
    // and leaves the list untouched. Duplicate Guids are not noticed here; CDataStore::Deserialize
    // checks them across all lists.
    std::vector<T> items;
    items.reserve(std::size_t(aCollection.size()));
    for (const QJsonValue &element : aCollection) {
        T device;
        device.Deserialize(json::objectValue(element, deviceSource()));
        items.push_back(std::move(device));
    }
    m_items = std::move(items);
    m_keys.clear();
}

// The list's larger methods are defined in this source file, so other files can link only against
// the types instantiated here. A new device type needs its own line.
template class CDeviceList<CDimmer>;
template class CDeviceList<CBlind>;
template class CDeviceList<CThermo>;
template class CDeviceList<CIpCam>;

CDimmer *CDimmerManager::Dimmer(std::int16_t aId)
{
    // A linear search that gives null when no device has the id. The pointer leads into the list's
    // vector, so it must not be kept across an add, a Clear or a Deserialize.
    return findFirst([aId](const CDimmer &d) { return d.Id() == aId; });
}

CBlind *CBlindManager::Blind(std::int16_t aId, std::int32_t aIdType)
{
    // The id alone is ambiguous because both kinds count from 0: id 5 is module 0, channel 5 for
    // type 0, but address 2, channel 1 for type 1.
    return findFirst([aId, aIdType](const CBlind &b) { return b.Id() == aId && b.IdType() == aIdType; });
}

CThermo *CThermoManager::Thermo(std::int16_t aId)
{
    return findFirst([aId](const CThermo &t) { return t.Id() == aId; });
}

CIpCam *CIpCamManager::IpCam(std::int16_t aId)
{
    return findFirst([aId](const CIpCam &c) { return c.Id() == aId; });
}

QString ValueToJson(const QVariant &value)
{
    QString out;
    appendValueJson(out, value);
    return out;
}

// ------------------------------------------------------------------- CDataStore

CDataStore::CDataStore() { Reset(); }

CDataStore::~CDataStore() = default;

void CDataStore::SetRootArea(const AreaPtr &aArea)
{
    // Refusing null here, with the constructor setting a first root, means m_rootArea always
    // points to an area, and Serialize relies on that.
    if (!aArea)
        raiseError(errnum::BadArgument, QStringLiteral("CDataStore"), QStringLiteral("RootArea needs an area"));
    // The pointer is shared, not copied, so the caller's area itself gets the new title and loses
    // its parent.
    m_rootArea = aArea;
    m_rootArea->SetTitle(QStringLiteral("Root"));
    m_rootArea->SetParent(nullptr);
}

QString CDataStore::DataVersion() const
{
    // Comes from the running program, not from the line last read; an older project is therefore
    // written back with the current version.
    const CAppVersion &version = GetFactory().AppVersion();
    return QString::number(version.Major()) + QLatin1Char('.') + QString::number(version.Minor());
}

void CDataStore::Reset()
{
    m_configurationId = NewGuid();
    // The lists are emptied before they are filled, since the add methods append to what is there.
    m_dimmers.Clear();
    m_blinds.Clear();
    m_thermos.Clear();
    m_ipCams.Clear();
    for (int id = 0; id < model::DimmerChannels; ++id)
        m_dimmers.AddDimmer(newDevice<CDimmer>(id));
    // The switch-module outputs (IdType 0), then the decentral ones (1).
    for (int idType = 0; idType < 2; ++idType) {
        const int count = idType == 0 ? model::RegOutputs : model::DezOutputs;
        // The ids start again at 0 for the second kind, so only id and IdType together name a
        // blind.
        for (int id = 0; id < count; ++id) {
            CBlind blind = newDevice<CBlind>(id);
            blind.SetIdType(idType);
            m_blinds.AddBlind(blind);
        }
    }
    for (int id = 0; id < model::Thermostats; ++id)
        m_thermos.AddThermo(newDevice<CThermo>(id));
    for (int id = 0; id < model::WebAppCameras; ++id)
        m_ipCams.AddIpCam(newDevice<CIpCam>(id));
    SetRootArea(std::make_shared<CArea>());
    // The old combinations link to areas of the tree that was just replaced, so they are dropped
    // along with it.
    m_combinations = CCombinationList();
}

QString CDataStore::Serialize() const
{
    QString out;
    // About 60 characters per device object; one allocation for the line.
    out.reserve(128 * 1024);
    out += QLatin1String("{\"DataVersion\":");
    json::appendString(out, DataVersion());
    out += QLatin1String(",\"ConfigurationId\":");
    json::appendString(out, m_configurationId);
    out += QLatin1String(",\"RootArea\":");
    m_rootArea->SerializeTo(out);
    out += QLatin1String(",\"Combinations\":");
    m_combinations.SerializeTo(out);
    out += QLatin1String(",\"Dimmers\":");
    m_dimmers.SerializeTo(out);
    out += QLatin1String(",\"Blinds\":");
    m_blinds.SerializeTo(out);
    out += QLatin1String(",\"Thermos\":");
    m_thermos.SerializeTo(out);
    out += QLatin1String(",\"IpCams\":");
    m_ipCams.SerializeTo(out);
    out += QLatin1Char('}');
    return out;
}

void CDataStore::Deserialize(const QString &jsonString)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(jsonString.toUtf8(), &parseError);
    // Valid JSON is not enough: a line holding an array at the top level is refused as well.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        raiseError(errnum::TypeMismatch, storeSource(), QStringLiteral("The data-store line is not a JSON object"));
    const QJsonObject line = document.object();

    QString fileVersion;
    if (line.contains(QStringLiteral("DataVersion"))) {
        fileVersion = json::stringMember(line, QStringLiteral("DataVersion"), storeSource());
        // "140" becomes "14.0". A text such as "9.5" also has three characters and becomes "9..5",
        // which the comparison still reads as 9 and 5.
        if (fileVersion.size() == 3)
            fileVersion.insert(2, QLatin1Char('.'));  // an old 140 means 14.0
    }
    const QString programVersion = DataVersion();
    // Checked before the content is read, so a newer line is reported as such and not as a missing
    // or mistyped member. Equal and older versions pass.
    if (compareDataVersions(fileVersion, programVersion) > 0)
        raiseError(errnum::BadArgument, storeSource(),
                   QStringLiteral("CDataStore.Deserialize failed (") + fileVersion + QStringLiteral(" / ") +
                       programVersion + QLatin1Char(')'));

    // Everything is read into new objects first; the store takes them over
    // only when the whole line has been read and checked.
    QString configurationId;
    // Optional: without the key the store's identifier becomes empty rather than keeping its
    // present value.
    if (line.contains(QStringLiteral("ConfigurationId")))
        configurationId = json::stringMember(line, QStringLiteral("ConfigurationId"), storeSource());
    auto root = std::make_shared<CArea>();
    root->Deserialize(json::objectValue(json::member(line, QStringLiteral("RootArea"), storeSource()), storeSource()));
    // The tree must be complete by now, because the combinations are read against it.
    CCombinationList combinations =
        CCombinationList::Deserialize(json::arrayMember(line, QStringLiteral("Combinations"), storeSource()), *root);
    auto dimmers = readDevices<CDimmerManager>(line, QStringLiteral("Dimmers"));
    auto blinds = readDevices<CBlindManager>(line, QStringLiteral("Blinds"));
    auto thermos = readDevices<CThermoManager>(line, QStringLiteral("Thermos"));
    auto ipCams = readDevices<CIpCamManager>(line, QStringLiteral("IpCams"));

    // Areas and devices are checked in separate sets, so an area may carry the same identifier as
    // a device, but a dimmer and a blind may not.
    QSet<QString> areaGuids;
    collectAreaGuids(*root, areaGuids);
    QSet<QString> deviceGuids;
    // Checks the list the store will hold afterwards: the new one if the line has it, otherwise
    // the one that stays. A kept device can thus clash with one just read.
    collectDeviceGuids(dimmers ? *dimmers : m_dimmers, deviceGuids);
    collectDeviceGuids(blinds ? *blinds : m_blinds, deviceGuids);
    collectDeviceGuids(thermos ? *thermos : m_thermos, deviceGuids);
    collectDeviceGuids(ipCams ? *ipCams : m_ipCams, deviceGuids);

    // The checks are done and the store changes from here on. A step that can fail on the line's
    // content belongs above, or an error would leave the store half replaced.
    m_configurationId = configurationId;
    SetRootArea(root);
    m_combinations = std::move(combinations);
    if (dimmers)
        m_dimmers = std::move(*dimmers);
    if (blinds)
        m_blinds = std::move(*blinds);
    if (thermos)
        m_thermos = std::move(*thermos);
    if (ipCams)
        m_ipCams = std::move(*ipCams);
}

// --------------------------------------------------------------------- factory

CDataStore &CFactory::DataStore()
{
    // Created on the first call, when the constructor fills it through Reset; later calls return
    // the same store.
    static CDataStore store;
    return store;
}

void ResetAppDataStore() { GetFactory().DataStore().Reset(); }

}  // namespace qov
