#pragma once
// Small helpers the pages of the action editor share: the information box
// and setting controls without running their handlers.

#include "actions/functionlists.h"
#include "core/outputlookups.h"
#include "core/ui/listcontrols.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSlider>
#include <optional>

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

// Selects the entry carrying code without the list's handler; no entry
// when the list lacks the code.
inline void setComboCode(QComboBox *combo, int code)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(qov::ui::FindComboItemData(*combo, code));
}

inline void fillCombo(QComboBox *combo, const FunctionList &list)
{
    const QSignalBlocker block(combo);
    combo->clear();
    for (const FunctionEntry &entry : list)
        qov::ui::AddComboItem(*combo, entry.text, entry.code);
}

// The attribute text of the live blind command for a motor row's visible
// sliders (position 14, slats 15, both 16); nullopt, after telling the
// installer, when neither slider is visible on page.
inline std::optional<QByteArray> visibleSliderAttributes(const QSlider *position, const QSlider *slats,
                                                         const QWidget *page)
{
    const bool showsPosition = position->isVisibleTo(page);
    const bool showsSlats = slats->isVisibleTo(page);
    if (!showsPosition && !showsSlats) {
        information(QStringLiteral("Es ist kein Schieberegler sichtbar"));
        return std::nullopt;
    }
    const int code = showsPosition && showsSlats ? 16 : (showsPosition ? 14 : 15);
    return blindCommandAttributes(code, position->value() * 10, 1000 - slats->value() * 10);
}

}  // namespace qov::actions::ui
