#pragma once
// The app data store: stable identifiers for every device the Web-App can
// show, the configuration's identifier, and the area tree with the
// combinations' links to it. The project file carries it as one JSON line.

#include "core/areas.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace qov {

// One device the app shows: its index in the project tables and its
// identifier.
class CDevice {
public:
    std::int16_t Id() const { return m_id; }
    void SetId(std::int16_t aId) { m_id = aId; }
    QString Guid() const { return m_guid; }
    void SetGuid(const QString &aGuid) { m_guid = aGuid; }
    QString Serialize() const { return json::serialized(*this); }
    // {"Id":n,"Guid":"..."}
    void SerializeTo(QString &out) const;
    // Id and Guid must be present (error 13 otherwise).
    CDevice &Deserialize(const QJsonObject &aDict);

protected:
    void serializeMembers(QString &out) const;

private:
    std::int16_t m_id = 0;
    QString m_guid;
};

class CDimmer : public CDevice {};  // module * 4 + channel
class CThermo : public CDevice {};
class CIpCam : public CDevice {};

// A blind is an output of a switch module (IdType 0, module * 8 + channel)
// or of a decentral actuator (IdType 1, address * 2 + channel).
class CBlind : public CDevice {
public:
    std::int32_t IdType() const { return m_idType; }
    void SetIdType(std::int32_t aIdType) { m_idType = aIdType; }
    QString Serialize() const { return json::serialized(*this); }
    void SerializeTo(QString &out) const;
    CBlind &Deserialize(const QJsonObject &aDict);

private:
    std::int32_t m_idType = 0;
};

// The ordered device list of one manager. Devices added by the add member
// are keyed by their Guid; a list read from a file has no keys.
template <class T>
class CDeviceList {
public:
    int Count() const { return int(m_items.size()); }
    typename std::vector<T>::const_iterator begin() const { return m_items.cbegin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.cend(); }
    void Clear();
    QString Serialize() const { return json::serialized(*this); }
    void SerializeTo(QString &out) const;
    // Replaces the whole list with the array's devices; a broken element
    // leaves the list as it was.
    void Deserialize(const QJsonArray &aCollection);

protected:
    // Error 457 for a Guid that is already a key; nothing is added then.
    void addKeyed(const T &device);
    template <class Match>
    T *findFirst(Match match)
    {
        for (T &device : m_items) {
            if (match(device))
                return &device;
        }
        return nullptr;
    }

private:
    std::vector<T> m_items;
    QSet<QString> m_keys;
};

class CDimmerManager : public CDeviceList<CDimmer> {
public:
    CDimmer *Dimmer(std::int16_t aId);
    void AddDimmer(const CDimmer &aDimmer) { addKeyed(aDimmer); }
};

class CBlindManager : public CDeviceList<CBlind> {
public:
    CBlind *Blind(std::int16_t aId, std::int32_t aIdType);
    void AddBlind(const CBlind &aBlind) { addKeyed(aBlind); }
};

class CThermoManager : public CDeviceList<CThermo> {
public:
    CThermo *Thermo(std::int16_t aId);
    void AddThermo(const CThermo &aThermo) { addKeyed(aThermo); }
};

class CIpCamManager : public CDeviceList<CIpCam> {
public:
    CIpCam *IpCam(std::int16_t aId);
    void AddIpCam(const CIpCam &aIpCam) { addKeyed(aIpCam); }
};

// The JSON text of a general value: null, dates, texts (escaped to plain
// ASCII), maps as objects, QVariantList as arrays (nested lists as nested
// arrays), flags and numbers. A typed list such as QStringList raises
// error 13; any other kind of value gives the empty text.
QString ValueToJson(const QVariant &value);

class CDataStore {
public:
    // Creating the store initialises it as Reset does.
    CDataStore();
    ~CDataStore();
    CDataStore(const CDataStore &) = delete;
    CDataStore &operator=(const CDataStore &) = delete;

    AreaPtr RootArea() const { return m_rootArea; }
    // Stores the area as the root: titled "Root", without parent.
    // Error 42 for no area.
    void SetRootArea(const AreaPtr &aArea);
    CCombinationList &Combinations() { return m_combinations; }
    const CCombinationList &Combinations() const { return m_combinations; }
    void SetCombinations(CCombinationList aCombinations) { m_combinations = std::move(aCombinations); }
    // The writing program's major and minor version: "14.0".
    QString DataVersion() const;
    CDimmerManager &DimmerManager() { return m_dimmers; }
    CBlindManager &BlindManager() { return m_blinds; }
    CThermoManager &ThermoManager() { return m_thermos; }
    CIpCamManager &IpCamManager() { return m_ipCams; }
    const CDimmerManager &DimmerManager() const { return m_dimmers; }
    const CBlindManager &BlindManager() const { return m_blinds; }
    const CThermoManager &ThermoManager() const { return m_thermos; }
    const CIpCamManager &IpCamManager() const { return m_ipCams; }
    QString ConfigurationId() const { return m_configurationId; }

    // A fresh configuration identifier, new identifiers for every device,
    // an empty tree and no combinations.
    void Reset();
    // The one-line JSON text the project file carries.
    QString Serialize() const;
    // Replaces the content from such a line. A newer data version raises
    // error 42 ("CDataStore.Deserialize failed (file / program)"); a line
    // that is not a JSON object, lacks a mandatory member, holds a wrong
    // type, a duplicate identifier or a tree deeper than CArea::kMaxDepth
    // raises an error too. After any error the store is unchanged.
    void Deserialize(const QString &jsonString);

private:
    QString m_configurationId;
    AreaPtr m_rootArea;
    CCombinationList m_combinations;
    CDimmerManager m_dimmers;
    CBlindManager m_blinds;
    CThermoManager m_thermos;
    CIpCamManager m_ipCams;
};

// Resets the program's one data store (part of resetting the project).
void ResetAppDataStore();

}  // namespace qov
