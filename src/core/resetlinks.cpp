#include "core/datastore.h"
#include "core/projectreset.h"

namespace qov {

// The stores that live beside the model (the app data store) are reset
// here, as the last step of every reset: a new project and every open start
// from a fresh tree, fresh combinations and new device identifiers.
void resetLinkedStores(ProjectData &data)
{
    (void)data;
    ResetAppDataStore();
}

}  // namespace qov
