#pragma once
// The list of the four most recently used project files, kept in the
// settings as "last_file_0" (most recent) to "last_file_3"; "---" marks an
// empty entry.

#include <QString>
#include <QStringList>

namespace qov {

// Puts the file (full path with extension) at the front of the list. An
// entry already in the list moves to the front and the others keep their
// order; a new file drops the oldest entry. Entries compare as exact texts.
void UpdateRecentFiles(const QString &path);

// The four entries, most recent first ("---" where empty).
QStringList recentFiles();

}  // namespace qov
