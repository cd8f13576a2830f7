#pragma once
// Finding a window's control by its object name in window tests; a missing
// control ends the test at once with its name.

#include <QComboBox>
#include <QString>
#include <QTreeWidget>
#include <QWidget>
#include <QtGlobal>

namespace qov::test {

template <typename T>
T *child(const QWidget &w, const QString &name)
{
    T *found = w.findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// The row of a window's list whose first column reads text; -1 for none.
inline int listRowIndex(const QWidget &w, const QString &list, const QString &text)
{
    auto *tree = child<QTreeWidget>(w, list);
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly, 0);
    return found.isEmpty() ? -1 : tree->indexOfTopLevelItem(found.first());
}

// Chooses an entry as the installer does: selected, then activated.
inline void chooseEntry(QComboBox *list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

}  // namespace qov::test
