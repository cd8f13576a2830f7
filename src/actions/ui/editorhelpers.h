#pragma once
// Small helpers the pages of the action editor share: the information box
// and setting controls without running their handlers.

#include "platform/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>

namespace qov::actions::ui {

inline void information(const QString &text, const QString &title = QStringLiteral("Information"))
{
    platform::showMessage(text, platform::MsgButtons::Ok, platform::MsgIcon::Information, title);
}

// Sets a check box without its signal; true when its state changed, so the
// caller runs the box's handler as a click would.
inline bool setCheckQuietly(QCheckBox *check, bool ticked)
{
    if (check->isChecked() == ticked)
        return false;
    const QSignalBlocker block(check);
    check->setChecked(ticked);
    return true;
}

inline void setSliderQuietly(QSlider *slider, int value)
{
    const QSignalBlocker block(slider);
    slider->setValue(value);
}

}  // namespace qov::actions::ui
