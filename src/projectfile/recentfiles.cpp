#include "projectfile/recentfiles.h"

#include "core/files.h"
#include "platform/settings.h"

namespace qov {

namespace {

constexpr int kEntries = 4;

QString key(int i) { return QStringLiteral("last_file_%1").arg(i); }

QString entry(int i) { return platform::settings().value(key(i), QStringLiteral("---")); }

}  // namespace

void UpdateRecentFiles(const QString &file)
{
    // A relative name would open another file once the working folder moves.
    const QString path = absoluteProjectPath(file);
    // Each test reads the entries as stored at that moment and every move
    // writes at once, so a list that already repeats an entry (edited by
    // hand) changes exactly as the stored keys dictate.
    auto moveDown = [](int from) {
        for (int i = from; i > 0; --i)
            platform::settings().setValue(key(i), entry(i - 1));
    };
    for (int i = 1; i < kEntries; ++i) {
        if (entry(i) == path) {
            moveDown(i);
            platform::settings().setValue(key(0), path);
        }
    }
    if (entry(0) == path)
        return;
    moveDown(kEntries - 1);
    platform::settings().setValue(key(0), path);
}

QStringList recentFiles()
{
    QStringList list;
    for (int i = 0; i < kEntries; ++i)
        list.append(entry(i));
    return list;
}

}  // namespace qov
