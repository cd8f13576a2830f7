/*
 * Maps a device type code to the short keyword under which the tree of areas looks up its icon.
 * Runs of neighbouring codes are tested first, single codes go through a switch, and what is left
 * gets the push-button keyword.
 */
#include "inputs/catalogue/devicekeyword.h"

#include "core/projectdata.h"

namespace qov::inputs {

QString deviceTypeKeyword(int type)
{
    // The number behind "cam" counts from 0, so type 106 gives "cam0" and type 113 gives "cam7".
    if (type >= 106 && type <= 113)
        return QStringLiteral("cam%1").arg(type - 106);
    if ((type >= 81 && type <= 86) || (type >= 98 && type <= 102))
        return QStringLiteral("zephyrtaster");
    // The plain push buttons have no case of their own: a new type without a case shows up as
    // "taste", as does a code outside the catalogue.
    switch (type) {
    case 39: return QStringLiteral("thermorad");
    case 40: return QStringLiteral("thermoanz");
    case 41:
    case 45: return QStringLiteral("bewegungsmelder");
    case 42: return QStringLiteral("sonnerie");
    case 43: return QStringLiteral("blind");
    case 65:
    case 66:
    case 67:
    case 70:
    case 71: return QStringLiteral("irsender");
    case 68:
    case 69: return QStringLiteral("04ks");
    case 72:
    case 76:
    case 77:
    case 94: return QStringLiteral("inmodul");
    case 73: return QStringLiteral("universal4");
    case 74: return QStringLiteral("universal8");
    case 75: return QStringLiteral("wetter");
    case 78: return QStringLiteral("tpalt");
    case 79: return QStringLiteral("touchpanel");
    case 80: return QStringLiteral("leer");
    case 87: return QStringLiteral("zephyrsender");
    case 88: return QStringLiteral("zephyrfk");
    case 89: return QStringLiteral("zephyrbm1");
    case 93: return QStringLiteral("kamera");
    case 103: return QStringLiteral("zephyrbm2");
    case 104:
    case 105: return QStringLiteral("zephyrms");
    case 118: return QStringLiteral("zephyrbm3");
    case 139: return QStringLiteral("04ks2");
    default: return QStringLiteral("taste");
    }
}

QString GetDeviceTypeKeyword(const ProjectData &pd, int deviceSlot)
{
    // The slot is the index over all combinations, not the place 0 to 15 within one.
    return deviceTypeKeyword(pd.array_TasterTyp[deviceSlot]);
}

}  // namespace qov::inputs
