#include "core/ui/listcontrols.h"

#include "core/switchoutputlist.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <limits>

namespace qov::ui {

// Entries past the 16-bit index range cannot be answered and are not searched.
std::int16_t FindComboItemData(const QComboBox &combo, std::int32_t data)
{
    const int count = std::min(combo.count(), int(std::numeric_limits<std::int16_t>::max()) + 1);
    for (int i = 0; i < count; ++i) {
        const QVariant value = combo.itemData(i, Qt::UserRole);
        const std::int32_t itemData = value.isValid() ? value.toInt() : 0;
        if (itemData == data)
            return std::int16_t(i);
    }
    return -1;
}

// Only the low 24 bits name the colour; the old system-colour flag in the
// high byte has no meaning here and is ignored.
void SetListItemStyle(QTreeWidgetItem &item, std::int32_t foreColour, bool bold)
{
    const auto bgr = std::uint32_t(foreColour);
    const QBrush brush(QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    int columns = item.columnCount();
    if (const QTreeWidget *tree = item.treeWidget())
        columns = std::max(columns, tree->columnCount());
    for (int column = 0; column < columns; ++column) {
        QFont font = item.font(column);
        font.setBold(bold);
        item.setFont(column, font);
        item.setForeground(column, brush);
    }
}

// The data goes with the new entry itself, so a box that sorts its entries
// still pairs each text with its own number.
void AddComboItem(QComboBox &combo, const QString &text, std::int32_t data)
{
    combo.addItem(text, QVariant(data));
}

void FillSwitchOutputComboBox(QComboBox &combo, const ProjectData &pd, bool includeUnnamed)
{
    for (const OutputListEntry &entry : switchOutputEntries(pd, includeUnnamed))
        AddComboItem(combo, entry.text, entry.code);
}

}  // namespace qov::ui
