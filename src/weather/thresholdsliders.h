#pragma once
// The two threshold sliders of each sensor row of the weather test panel:
// ">=" (upper) and "<=" (lower). A mouse position in twips from the
// slider's left edge becomes a value of the sensor's scale; in test modes
// 1 and 2 a slider pushes its partner so that the lower threshold stays
// below the upper one. The geometry is kept in twips; the window converts
// it for painting.

#include <QString>
#include <array>

namespace qov::weather {

// Where a slider stands and what its row shows for it.
struct SliderState {
    int value = 0;       // the threshold (UpperValues / LowerValues)
    double split = 0;    // the arrow's point: left segment 0..split, right split..SliderTrackWidth
    int arrowLeft = 0;   // the arrow picture's left edge
    QString box;         // the value box ("-19")
    QString caption;     // ">= 30 kLux"
};

constexpr int SliderTrackWidth = 6135;  // twips: the drawn scale
constexpr int SliderMouseSpan = 6001;   // twips: the mouse positions of the scale

class ThresholdSliders {
public:
    ThresholdSliders();

    void setStationType(int stationType) { m_stationType = stationType; }
    int stationType() const { return m_stationType; }
    // The row's test mode (0 none, 1, 2); only modes 1 and 2 push.
    void setMode(int sensor, int mode) { m_modes[std::size_t(sensor)] = mode; }
    int mode(int sensor) const { return m_modes[std::size_t(sensor)]; }

    // The mouse handlers: act only for button 1 (left alone); x is limited
    // to the slider's positions and handed back so.
    void setGreaterEqual(int sensor, int button, float &x);
    void setLessEqual(int sensor, int button, float &x);

    // The mouse position of a value on a sensor's scale.
    float positionOf(int sensor, int value) const;

    const SliderState &upper(int sensor) const { return m_upper[std::size_t(sensor)]; }
    const SliderState &lower(int sensor) const { return m_lower[std::size_t(sensor)]; }
    // For showing a function before the sliders are placed: the values and
    // the texts the row shows until a slider rewrites them.
    SliderState &upperState(int sensor) { return m_upper[std::size_t(sensor)]; }
    SliderState &lowerState(int sensor) { return m_lower[std::size_t(sensor)]; }

    // Set while one slider pushes the other, and while the window fills its
    // list (SliderGuard).
    bool guard() const { return m_guard; }
    void setGuard(bool on) { m_guard = on; }

private:
    int valueAt(int sensor, float x) const;
    void place(SliderState &state, int sensor, int value, const char *sign);

    int m_stationType = 0;
    bool m_guard = false;
    std::array<int, 7> m_modes{};
    std::array<SliderState, 7> m_upper{};
    std::array<SliderState, 7> m_lower{};
};

}  // namespace qov::weather
