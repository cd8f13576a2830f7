/*
 * A group box around a slider that holds the coefficient in thousandths, with a label showing it
 * to three decimals. Drags, presets and setValue all end in the slider's own value change, which
 * updates the label and then raises the control's event; showSliderValue alone goes past that
 * event.
 */
#include "inputs/ui/usercontrolthermo.h"

#include "core/numbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace qov::inputs::ui {

namespace {

// These three are slider positions, thousandths of the coefficient: 236 stands for 0.236.
constexpr int SliderMaximum = 1200;
constexpr int LightweightPreset = 1000;
constexpr int ExposedConcretePreset = 236;

QString coefficientText(int slider) { return QString::number(slider / 1000.0, 'f', 3); }

}  // namespace

UserControlThermo::UserControlThermo(QWidget *parent) : QGroupBox(QStringLiteral("Erwärmungskoeffizient"), parent)
{
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("SliderValue"));
    m_slider->setRange(0, SliderMaximum);
    // Set before the signals are connected, so construction raises no event; the label therefore
    // gets its first text directly.
    m_slider->setValue(LightweightPreset);
    // A drag changes the value once, when the slider is let go.
    m_slider->setTracking(false);
    m_label = new QLabel(coefficientText(LightweightPreset), this);
    m_label->setObjectName(QStringLiteral("LabelValue"));
    m_concrete = new QPushButton(QStringLiteral("Sichtbeton"), this);
    m_concrete->setObjectName(QStringLiteral("CommandSichtbeton"));
    m_light = new QPushButton(QStringLiteral("Leichtbau"), this);
    m_light->setObjectName(QStringLiteral("CommandLeichtbau"));
    m_info = new QPushButton(QStringLiteral("?"), this);
    m_info->setObjectName(QStringLiteral("CommandInfo"));
    m_info->setFixedWidth(28);

    setMaximumWidth(260);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_slider, 0, 0, 1, 3);
    layout->addWidget(m_label, 0, 3);
    layout->addWidget(m_concrete, 1, 0);
    layout->addWidget(m_light, 1, 1);
    layout->addWidget(m_info, 1, 3);

    // While dragging only the label follows; the value event comes with
    // the change itself.
    connect(m_slider, &QSlider::sliderMoved, this, &UserControlThermo::showLabel);
    connect(m_slider, &QSlider::valueChanged, this, [this](int slider) {
        showLabel(slider);
        emit valueChanged(slider / 1000.0);
    });
    // A preset goes through the slider like any other change, so pressing it when the slider
    // already stands there raises no event.
    connect(m_light, &QPushButton::clicked, this, [this] { m_slider->setValue(LightweightPreset); });
    connect(m_concrete, &QPushButton::clicked, this, [this] { m_slider->setValue(ExposedConcretePreset); });
    connect(m_info, &QPushButton::clicked, this, &UserControlThermo::infoRequested);
}

// During a drag this is still the value from before it, because tracking is off.
double UserControlThermo::value() const { return m_slider->value() / 1000.0; }

void UserControlThermo::setValue(double value)
{
    // NaN would pass through the clamp, and its conversion to int is undefined.
    if (std::isnan(value))
        value = 0.0;
    // Clamping comes before the conversion, so a huge value cannot overflow the int: 1.5 becomes
    // 1500 and then 1200, and -0.1 becomes 0.
    m_slider->setValue(int(roundHalfEven(std::clamp(value * 1000.0, 0.0, double(SliderMaximum)))));
}

void UserControlThermo::showSliderValue(int slider)
{
    // The blocker also silences the connection that updates the label, so the label is set by
    // hand. It reads the slider back because the slider limits the value to its range: 1500 shows
    // as 1.200.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(slider);
    showLabel(m_slider->value());
}

void UserControlThermo::showLabel(int slider) { m_label->setText(coefficientText(slider)); }

}  // namespace qov::inputs::ui
