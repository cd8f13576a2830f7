#include "climate/ui/inputcombo.h"

#include <QStandardItemModel>

namespace qov::climate::ui {

qov::ui::ValidatingCombo *makeInputCombo(QWidget *parent)
{
    auto *combo = new qov::ui::ValidatingCombo(parent);
    combo->setCheckEveryLeave(true);
    return combo;
}

bool ValidateInputCombo(qov::ui::ValidatingCombo &combo)
{
    combo.setCheckEveryLeave(true);
    return combo.validate();
}

void fillInputCombos(const QList<CodedEntry> &entries, const QList<qov::ui::ValidatingCombo *> &combos)
{
    if (combos.isEmpty())
        return;
    // The shared model belongs to the lists' window; a list's own first
    // model is deleted by the list when it gets the shared one.
    QWidget *owner = combos.first()->parentWidget() ? combos.first()->parentWidget() : combos.first();
    auto *model = new QStandardItemModel(owner);
    model->setObjectName(QStringLiteral("sharedInputEntries"));
    QList<QStandardItem *> items;
    items.reserve(entries.size());
    for (const CodedEntry &entry : entries) {
        auto *item = new QStandardItem(entry.text);
        item->setData(entry.code, Qt::UserRole);
        items.append(item);
    }
    model->invisibleRootItem()->appendRows(items);
    QList<QAbstractItemModel *> previous;
    for (qov::ui::ValidatingCombo *combo : combos) {
        QAbstractItemModel *old = combo->model();
        // A model parented to the list itself is deleted by setModel.
        if (old && old->objectName() == model->objectName() && old->parent() != combo && !previous.contains(old))
            previous.append(old);
        combo->setModel(model);
        combo->selectEntry(-1);
    }
    for (QAbstractItemModel *old : previous)
        old->deleteLater();
}

}  // namespace qov::climate::ui
