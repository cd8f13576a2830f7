/*
 * Turns mouse positions on the paired ">=" and "<=" sliders into whole thresholds, and thresholds
 * back into positions and texts. A setter limits x, computes the value, pushes the partner slider
 * where the two would meet, and stores its own state through place. The setters call each other
 * for the push, and m_guard keeps that to a single step. Station type and test mode must be set
 * beforehand, since the scale and the pushing depend on them.
 */
#include "weather/thresholdsliders.h"

#include "core/numbers.h"
#include "weather/weatherfunctions.h"

#include <algorithm>

namespace qov::weather {

namespace {

struct Limits {
    float low;
    float high;
};

// The mouse positions each slider accepts; they give every slider its own
// range of values: no upper threshold at its scale's bottom, no lower one
// at its end.
Limits upperLimits(int sensor)
{
    return sensor == SensorDaylight ? Limits{20, 6001} : Limits{50, 6001};
}

Limits lowerLimits(int sensor)
{
    switch (sensor) {
    case SensorDaylight: return {0, 5980};
    case SensorOutdoor:
    case SensorWind: return {0, 5900};
    default: return {20, 5950};
    }
}

}  // namespace

ThresholdSliders::ThresholdSliders() = default;

// Maps the mouse span linearly onto the scale: position 0 is the bottom and 6001 is bottom plus
// span. positionOf is the inverse, apart from the rounding here.
int ThresholdSliders::valueAt(int sensor, float x) const
{
    const SensorScale scale = sensorScale(sensor, m_stationType);
    const double value = double(scale.span) / SliderMouseSpan * double(x) + scale.bottom;
    return int(roundHalfEven(value));
}

float ThresholdSliders::positionOf(int sensor, int value) const
{
    const SensorScale scale = sensorScale(sensor, m_stationType);
    return float(double(SliderMouseSpan) / scale.span * (value - scale.bottom));
}

void ThresholdSliders::place(SliderState &state, int sensor, int value, const char *sign)
{
    const SensorScale scale = sensorScale(sensor, m_stationType);
    // Drawing uses the track width of 6135 twips, not the mouse span of 6001, so split is not the
    // mouse position.
    state.split = double(SliderTrackWidth) / scale.span * (value - scale.bottom);
    // The arrow's tip sits 50 twips right of its left edge, so a split of 3000 puts the edge at
    // 2950.
    state.arrowLeft = state.split > 5960 ? 5960 : state.split < 0 ? 0 : int(roundHalfEven(state.split - 50));
    state.value = value;
    state.box = QString::number(value);
    // Outside modes 1 and 2 the first sun row keeps the caption it already has.
    if (sensor != SensorSunEast || mode(sensor) == 1 || mode(sensor) == 2)
        state.caption = QString::fromUtf8(sign) + QString::number(value) + QString::fromUtf8(scale.unit);
}

void ThresholdSliders::setGreaterEqual(int sensor, int button, float &x)
{
    if (button != 1 || sensor < 0 || sensor >= SensorCount)
        return;
    const Limits limits = upperLimits(sensor);
    x = std::clamp(x, limits.low, limits.high);
    const int value = valueAt(sensor, x);
    if (!m_guard) {
        m_guard = true;
        const int span = sensorScale(sensor, m_stationType).span;
        if ((mode(sensor) == 1 || mode(sensor) == 2) && value != span && lower(sensor).value >= value) {
            // 6001 / span twips are one unit of the scale, so the lower slider lands one unit
            // below this one. It finds m_guard set and does not push back.
            float below = float(double(x) - double(SliderMouseSpan) / span);
            setLessEqual(sensor, 1, below);
        }
        m_guard = false;
    }
    place(m_upper[std::size_t(sensor)], sensor, value, ">= ");
}

void ThresholdSliders::setLessEqual(int sensor, int button, float &x)
{
    if (button != 1 || sensor < 0 || sensor >= SensorCount)
        return;
    const Limits limits = lowerLimits(sensor);
    x = std::clamp(x, limits.low, limits.high);
    const int value = valueAt(sensor, x);
    if (!m_guard) {
        m_guard = true;
        const int span = sensorScale(sensor, m_stationType).span;
        // The mirror case: an upper threshold that is equal or smaller is moved to one unit above
        // this value, as far as its own limits allow.
        if ((mode(sensor) == 1 || mode(sensor) == 2) && value >= upper(sensor).value) {
            float above = float(double(x) + double(SliderMouseSpan) / span);
            setGreaterEqual(sensor, 1, above);
        }
        m_guard = false;
    }
    place(m_lower[std::size_t(sensor)], sensor, value, "<= ");
}

}  // namespace qov::weather
