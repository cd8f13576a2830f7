#pragma once
// Small helpers for list controls: combo box entries that carry a number
// besides their text, and the look of a row in a list view.

#include <QString>
#include <cstdint>

class QComboBox;
class QTreeWidgetItem;

namespace qov {
class ProjectData;
}

namespace qov::ui {

// The index (from 0) of the first entry whose item data equals data, else
// -1. An entry added without data counts as 0, as the old list controls did.
std::int16_t FindComboItemData(const QComboBox &combo, std::int32_t data);

// Bold flag and text colour (0x00BBGGRR) of the item on every column.
void SetListItemStyle(QTreeWidgetItem &item, std::int32_t foreColour, bool bold);

// Appends text as a new entry carrying data.
void AddComboItem(QComboBox &combo, const QString &text, std::int32_t data);

// Appends the switch outputs of switchOutputEntries; neither clears nor
// selects.
void FillSwitchOutputComboBox(QComboBox &combo, const ProjectData &pd, bool includeUnnamed);

}  // namespace qov::ui
