#pragma once
// Values of the room climate and radio receiver sections that are worked out
// from stored texts and numbers.

#include <QString>
#include <cstdint>

namespace qov::descriptor {

// Half the stored hysteresis, read in single precision ("0.6" gives "0.3").
QString thermostatHysteresisText(const QString &stored);
// The weekly valve exercise: "off" for "--", else the day digit (Monday 0 to
// Sunday 6), a point and the time ("So 20:00:00 Uhr" gives "6.20:00:00").
// An unknown day is logged and gives "off".
QString valveDeblockText(const QString &stored, int thermostat);
// 1 minus the stored decimal number, exactly ("0.7" gives "0.3", "1" gives
// "0").
QString decimalOneMinus(const QString &stored);
// The set temperatures locked by the stored lock number: bit b set locks set
// temperature b (0 to 5); 64 and above lock none.
int thermostatLockMask(const QString &stored);
// A brightness threshold in upper-case hexadecimal without leading zeros; a
// negative value as the four digits of its 16-bit two's complement.
QByteArray radioThresholdText(std::int16_t threshold);

}  // namespace qov::descriptor
