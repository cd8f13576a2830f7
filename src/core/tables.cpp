/*
 * Raises the table templates' bounds errors, which keeps Qt out of their header.
 */
#include "core/tables.h"

#include "core/errors.h"

namespace qov {

// Must not return, or the calling check would pass on the bad index.
void raiseSubscriptError(const char *source, long long index, long long first, long long last)
{
    raiseError(errnum::SubscriptOutOfRange, QString::fromLatin1(source),
               QStringLiteral("Index außerhalb des gültigen Bereichs: %1 (%2 bis %3)").arg(index).arg(first).arg(last));
}

}  // namespace qov
