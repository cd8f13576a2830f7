#pragma once
// The typed-input lists of the thermostat, function-module and logic-module
// windows: every leaving of such a list is checked, whether typed or not,
// and the text must name one of its entries exactly (case-sensitive, not
// trimmed; the first equal entry is selected). A refused list turns yellow,
// says "Bitte Eingabe korrigieren." (title "Information") and keeps the
// focus; a click on another control of the window does not take place.

#include "core/switchoutputlist.h"
#include "core/ui/validatingcombo.h"

#include <QList>

namespace qov::climate::ui {

// A new input list of that kind.
qov::ui::ValidatingCombo *makeInputCombo(QWidget *parent);

// The check of leaving the list; true when the focus may go. A text that
// names no entry, an empty one included, is refused.
bool ValidateInputCombo(qov::ui::ValidatingCombo &combo);

// Gives every list the same entries (text, code as item data), built once:
// the lists share one item model, so a refill costs one pass whatever the
// number of lists. No list has a selection afterwards.
void fillInputCombos(const QList<CodedEntry> &entries, const QList<qov::ui::ValidatingCombo *> &combos);

}  // namespace qov::climate::ui
