/*
 * Edits five timing values with sliders, each beside a caption for its current value. The
 * constructor builds the rows from blindTimingRanges(), then Form_Load() copies the project's
 * values into the sliders. From then on the sliders hold the edits: moving one marks the project
 * modified, but the values reach the project only in Command1_Click(). m_filling tells values set
 * by code from moves by the user, and m_changed decides whether Esc may close the dialog.
 */
#include "outputs/ui/storentimer.h"

#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "outputs/motorparams.h"

#include <QFont>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace qov::outputs::ui {

Storentimer::Storentimer(ProjectData &data, QWidget *parent) : QDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Storentimer"));
    setWindowTitle(QStringLiteral("Storenparameter (global)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(10530 / kTwipsPerPixel, 7470 / kTwipsPerPixel);

    auto *frame = new QGroupBox(
        QStringLiteral("Globale Einstellungen für alle Motor-Baugruppen der «alten» Technologie vor Mk2"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(8, 8, 686, 420);
    frame->setStyleSheet(QStringLiteral("QGroupBox#Frame1 { color: rgb(255, 0, 0); font-weight: bold; }"));

    const std::array<QString, 5> labels = {
        QStringLiteral("Nach Ablauf dieser Zeit wird der Storenausgang ausgeschaltet"),
        QStringLiteral("Während dieser Zeit wippt die Store kurz nach oben"),
        QStringLiteral("Während dieser Zeit wippt die Store kurz nach unten"),
        QStringLiteral("Pause zwischen zwei Wippbewegungen"),
        QStringLiteral("Maximale Anzahl Wippbewegungen pro langem Tastendruck")};
    const auto &ranges = blindTimingRanges();
    for (int i = 0; i < 5; ++i) {
        // Rows are 78 pixels apart: the last (i = 4) starts at 28 + 312 = 340 and its slider ends
        // at 340 + 22 + 32 = 394, inside the 420 high frame.
        const int y = 28 + 78 * i;
        auto *label = new QLabel(labels[size_t(i)], frame);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setGeometry(16, y, 650, 18);
        auto *slider = new QSlider(Qt::Horizontal, frame);
        slider->setObjectName(QStringLiteral("Slider%1").arg(i + 1));
        slider->setGeometry(16, y + 22, 440, 32);
        slider->setRange(ranges[size_t(i)].low, ranges[size_t(i)].high);
        slider->setSingleStep(1);
        slider->setPageStep(ranges[size_t(i)].pageStep);
        slider->setTickInterval(ranges[size_t(i)].tick);
        slider->setTickPosition(QSlider::TicksBelow);
        // Connected after setRange(), which itself emits valueChanged when the low end lies above
        // the slider's initial 0. Connected earlier, sliderMoved() would run while this row's
        // caption is still null and would mark the project modified.
        connect(slider, &QSlider::valueChanged, this, [this, i] { sliderMoved(i); });
        m_sliders[size_t(i)] = slider;
        QLineEdit *caption = qov::ui::makeReadOnlyField(frame, QStringLiteral("Text%1").arg(i + 1));
        caption->setGeometry(470, y + 24, 200, 24);
        m_captions[size_t(i)] = caption;
    }

    QPushButton *close = qov::ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("&Schliessen"));
    close->setGeometry(574, 440, 120, 30);
    QPushButton *standard =
        qov::ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral("S&tandardwerte einsetzen"));
    standard->setGeometry(380, 440, 180, 30);
    standard->setToolTip(QStringLiteral("Setzt alle Storenparameter auf Standardwerte zurück"));
    // Below the visible area: reached only with Esc.
    QPushButton *cancel = qov::ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Abbrechen"));
    cancel->setGeometry(16, 600, 100, 30);
    connect(close, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(standard, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Command3_Click(); });

    Form_Load();
}

void Storentimer::Form_Load()
{
    // A value outside its slider's range (a damaged file) opens at the
    // nearest end of the range; "Schliessen" stores it so.
    const std::array<int, 5> values = blindTimings(m_d);
    const auto &ranges = blindTimingRanges();
    // Keeps sliderMoved() quiet during setValue(), so that opening the dialog does not count as a
    // change.
    m_filling = true;
    for (int i = 0; i < 5; ++i) {
        m_sliders[size_t(i)]->setValue(std::clamp(values[size_t(i)], ranges[size_t(i)].low, ranges[size_t(i)].high));
        // Needed after setValue(): sliderMoved() is suppressed here, and Qt emits nothing when the
        // value stays the same.
        ShowBlindTimingCaption(i);
    }
    m_filling = false;
    m_changed = false;
}

void Storentimer::ShowBlindTimingCaption(int slider)
{
    if (slider >= 0 && slider < 5)
        m_captions[size_t(slider)]->setText(blindTimingCaption(slider, m_sliders[size_t(slider)]->value()));
}

void Storentimer::sliderMoved(int slider)
{
    if (m_filling)
        return;
    ShowBlindTimingCaption(slider);
    m_changed = true;
    m_d.ProjectModified = 1;
}

void Storentimer::Command1_Click()
{
    std::array<int, 5> values{};
    for (int i = 0; i < 5; ++i)
        values[size_t(i)] = m_sliders[size_t(i)]->value();
    setBlindTimings(m_d, values);
    accept();
}

// Moves the sliders only; "Schliessen" has to store the result. The flags are set once at the end,
// even if the sliders already stood at the standard values, so Esc no longer closes afterwards.
void Storentimer::Command2_Click()
{
    const auto &ranges = blindTimingRanges();
    m_filling = true;
    for (int i = 0; i < 5; ++i) {
        m_sliders[size_t(i)]->setValue(ranges[size_t(i)].standard);
        ShowBlindTimingCaption(i);
    }
    m_filling = false;
    m_changed = true;
    m_d.ProjectModified = 1;
}

void Storentimer::Command3_Click()
{
    // Names the base version because the virtual reject() leads back here and would recurse
    // without end. After a change this does nothing.
    if (!m_changed)
        QDialog::reject();
}

// QDialog calls this for Esc and also when the window system asks the dialog to close, so both
// obey the m_changed rule.
void Storentimer::reject() { Command3_Click(); }

}  // namespace qov::outputs::ui
