#pragma once
// Finding a window's control by its object name in window tests; a missing
// control ends the test at once with its name.

#include <QString>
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

}  // namespace qov::test
