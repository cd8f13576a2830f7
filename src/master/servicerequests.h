#pragma once
// Ready-made SOAP requests several windows need: a room temperature, the
// weather station's state, the Master's restart, and the radio receivers'
// event log and tasks for the radio teach-in. Each sends through
// sendMasterRequest and handles the outcome alike: an empty reply becomes
// "noanswer", "inkompatibel" ends quietly, a refused login is reported.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace qov {
class ProjectData;
}

namespace qov::master {

// One flag per radio receiver 0 to 7; 1 = the receiver takes part.
using ReceiverFlags = std::array<std::uint8_t, 8>;
// Called with the body and two line breaks before a radio request is sent,
// for the teach-in window's protocol.
using BodyObserver = std::function<void(const QByteArray &)>;

// The room temperature of an input module as the Master reports it; "999"
// when there is none (no such element, no answer, refused login or
// firmware, a reply without a 2xx status or with a SOAP Fault).
QString GetRoomTemperature(ProjectData &data, std::int16_t index);

// The functions below leave the reply in HttpResponse. They return false,
// sending nothing, when another request is still under way.
bool GetWeatherStationState(ProjectData &data);
bool ForceResetMaster(ProjectData &data);
bool GetZephyrReceiverLog(ProjectData &data, const ReceiverFlags &flags, const BodyObserver &protocol = {});
bool SetZephyrReceiverTask(ProjectData &data, const QString &task, const ReceiverFlags &flags,
                           const BodyObserver &protocol = {});

// The bodies, for callers and tests.
QByteArray roomTemperatureBody(std::int16_t index);
QByteArray weatherStationStateBody();
QByteArray forceResetBody();
// getDeviceStateList: the probe before a send and the information window's
// device state.
QByteArray deviceStateListBody();
QByteArray receiverLogBody(const ReceiverFlags &flags);
QByteArray receiverTaskBody(const QString &task, const ReceiverFlags &flags);

}  // namespace qov::master
