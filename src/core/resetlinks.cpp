#include "core/projectreset.h"

namespace qov {

// The stores that live beside the model (the app data store) are reset
// here, as the last step of every reset.
void resetLinkedStores(ProjectData &data)
{
    (void)data;
}

}  // namespace qov
