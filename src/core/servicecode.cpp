/*
 * Checks an entry against the access code, which is fetched from the settings on each call, and
 * keeps the pause for wrong entries as one process-wide value. The check itself returns at once,
 * so the caller has to apply the pause.
 */
#include "core/servicecode.h"

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "platform/settings.h"

#include <algorithm>

namespace qov {

namespace {

std::chrono::milliseconds g_wrongCodePause{1000};

// Compares without stopping at the first difference, so the time taken
// does not tell how much of an entry was right.
bool sameText(const QString &a, const QString &b)
{
    const qsizetype n = std::max(a.size(), b.size());
    // Starting at 1 for unequal lengths keeps the result false even where the zero padding below
    // hides the difference, as with a text and the same text plus a NUL character.
    char16_t difference = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = i < a.size() ? a[i].unicode() : 0;
        const char16_t y = i < b.size() ? b[i].unicode() : 0;
        difference |= char16_t(x ^ y);
    }
    return difference == 0;
}

}  // namespace

QString serviceCodeSettingKey() { return QStringLiteral("ServiceCode"); }

QString defaultServiceCode() { return QStringLiteral("2604"); }

bool IsServiceCodeEntry(const QString &entry)
{
    const QString code = platform::settings().value(serviceCodeSettingKey(), defaultServiceCode());
    if (code.isEmpty())
        return false;
    // Both comparisons are done before they are combined; a short-circuit would skip the second
    // one after an exact match.
    const bool exact = sameText(entry, code);
    const bool withEnter = sameText(entry, code + QStringLiteral("\r\n"));
    return exact || withEnter;
}

std::chrono::milliseconds wrongServiceCodePause() { return g_wrongCodePause; }

void setWrongServiceCodePause(std::chrono::milliseconds pause) { g_wrongCodePause = pause; }

void ResetAllWebAppElements(ProjectData &pd)
{
    for (int id = 0; id < model::InputIds; ++id)
        ResetWebAppElement(pd, id);
    pd.ProjectModified = 1;
}

}  // namespace qov
