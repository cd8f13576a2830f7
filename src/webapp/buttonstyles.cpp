/*
 * Fills a fixed table of icon looks once and turns entries of it into icon elements. The manager's
 * constructor combines the icon rows with scheme and state, so later calls only read. A key's
 * record enters at BuildGlobalButtonIcon, which settles name, states text and inversion;
 * BuildIconElement then resolves the name to a row and writes four style lines. The cell formula
 * stands in both the filling and the reading method and must stay the same in the two.
 */
#include "webapp/buttonstyles.h"

#include "core/projectdata.h"
#include "core/tables.h"
#include "webapp/xmlblocks.h"

namespace qov {

namespace {

// A row's position is its icon number: GetIconIndex returns it and textColour tests it, so a row
// inserted near the top would move the amber range onto other icons.
struct IconRow {
    const char *name;
    int activePicture;
    int inactivePicture;
    const char *activeText;
    const char *inactiveText;
};

// Rows 0..25 are offered in the keys' app properties; 26..28 belong to the
// fixed controls of the global pages.
constexpr std::array<IconRow, CButtonStyleManager::IconCount> kIcons{{
    {"icon_feedback_20000", 101, 102, "An", "Aus"},
    {"icon_feedback_20001", 105, 106, "An", "Aus"},
    {"icon_feedback_20002", 109, 110, "An", "Aus"},
    {"icon_feedback_20004", 113, 114, "An", "Aus"},
    {"icon_feedback_20003", 117, 118, "An", "Aus"},
    {"icon_feedback_02000", 201, 201, "Auf", "Auf"},
    {"icon_feedback_02001", 207, 207, "Stop", "Stop"},
    {"icon_feedback_02002", 202, 202, "Ab", "Ab"},
    {"icon_feedback_02100", 213, 213, "Auf", "Auf"},
    {"icon_feedback_02101", 214, 214, "Ab", "Ab"},
    {"icon_feedback_02102", 215, 215, "Links", "Links"},
    {"icon_feedback_02103", 216, 216, "Rechts", "Rechts"},
    {"icon_feedback_10000", 702, 701, "An", "Aus"},
    {"icon_feedback_01000", 509, 509, "An", "Aus"},
    {"icon_feedback_01001", 502, 501, "An", "Aus"},
    {"icon_feedback_40000", 920, 920, "An", "Aus"},
    {"icon_feedback_50000", 811, 811, "An", "Aus"},
    {"icon_feedback_55000", 809, 809, "An", "Aus"},
    {"icon_feedback_55001", 808, 808, "An", "Aus"},
    {"icon_feedback_55002", 812, 812, "An", "Aus"},
    {"icon_feedback_55003", 806, 806, "An", "Aus"},
    {"icon_feedback_10001", 802, 801, "An", "Aus"},
    {"icon_feedback_11000", 709, 709, "An", "Aus"},
    {"icon_feedback_11001", 708, 708, "An", "Aus"},
    {"icon_feedback_11002", 712, 711, "An", "Aus"},
    {"icon_feedback_11003", 713, 714, "An", "Aus"},
    {"icon_feedback_10002", 1001, 1001, "An", "Aus"},
    {"icon_feedback_03000", 902, 902, "An", "Aus"},
    {"icon_feedback_00001", 805, 805, "Szene", "Szene"},
}};

constexpr int Light = 0;
constexpr int Dark = 1;
constexpr int Active = 0;
constexpr int Inactive = 1;

// Lamps (rows 0..4) light up amber in both schemes.
QString textColour(int icon, int mode, int state)
{
    // Inactive is decided before the lamp test, so an unlit lamp gets the same grey or white as
    // the other icons.
    if (state == Inactive)
        return mode == Light ? QStringLiteral("#7d7d7d") : QStringLiteral("#ffffff");
    if (icon <= 4)
        return QStringLiteral("#ffb500");
    return mode == Light ? QStringLiteral("#0a4297") : QStringLiteral("#0a84fe");
}

void appendStyleLine(QByteArray &out, const char *mode, const char *state, const CButtonStyle &style)
{
    QByteArray line("<style");
    webapp::appendAttr(line, "mode", mode);
    webapp::appendAttr(line, "state", state);
    webapp::appendAttr(line, "filename", style.IconFilename().toLatin1());
    webapp::appendTextAttr(line, "text", style.Text());
    webapp::appendAttr(line, "textcolor", style.TextColor().toLatin1());
    line.append(" />");
    webapp::appendLine(out, 1, line);
}

}  // namespace

CButtonStyle &CButtonStyle::Init(const QString &aFilename, const QString &aText, const QString &aTextColor)
{
    m_iconFilename = aFilename;
    m_text = aText;
    m_textColor = aTextColor;
    return *this;
}

CButtonStyleManager::CButtonStyleManager() { FillButtonStyles(); }

void CButtonStyleManager::FillButtonStyles()
{
    for (int icon = 0; icon < IconCount; ++icon) {
        const IconRow &row = kIcons[std::size_t(icon)];
        for (int mode : {Light, Dark}) {
            for (int state : {Active, Inactive}) {
                const QString colour = textColour(icon, mode, state);
                const int picture = state == Active ? row.activePicture : row.inactivePicture;
                // Four digits with leading zeros, then the colour without its #. Icon 2, dark,
                // inactive has picture 110 and colour #ffffff, giving 0110w-ffffff.svg, stored in
                // cell 2 + 29 + 58 = 89.
                const QString file = QStringLiteral("%1w-%2.svg").arg(picture, 4, 10, QLatin1Char('0')).arg(colour.mid(1));
                m_styles[std::size_t(icon + IconCount * mode + 2 * IconCount * state)].Init(
                    file, QString::fromLatin1(state == Active ? row.activeText : row.inactiveText), colour);
            }
        }
    }
}

const CButtonStyle &CButtonStyleManager::ButtonStyle(int aIcon, int aMode, int aState) const
{
    // Each coordinate is checked by itself because a wrong one can still land inside the list:
    // icon 29 in mode 0 would compute the same cell as icon 0 in mode 1.
    checkedIndex("CButtonStyleManager.ButtonStyle", aIcon, 0, IconCount - 1);
    checkedIndex("CButtonStyleManager.ButtonStyle", aMode, 0, 1);
    checkedIndex("CButtonStyleManager.ButtonStyle", aState, 0, 1);
    return m_styles[std::size_t(aIcon + IconCount * aMode + 2 * IconCount * aState)];
}

const CButtonStyleManager &GetButtonStyleManager()
{
    // C++ runs this initialisation once even when several threads make the first call together.
    static const CButtonStyleManager manager;
    return manager;
}

int GetIconIndex(const QString &iconName)
{
    for (int i = 0; i < CButtonStyleManager::IconCount; ++i) {
        if (iconName == QLatin1String(kIcons[std::size_t(i)].name))
            return i;
    }
    return 0;
}

QByteArray BuildIconElement(const QString &iconName, const QString &states, bool inverted)
{
    // An unknown name borrows the looks of row 0, while the source attribute below still carries
    // the name as given.
    const int icon = GetIconIndex(iconName);
    const CButtonStyleManager &styles = GetButtonStyleManager();
    // Only the looks change places; the state labels stay in order. Inverted icon_feedback_20000
    // writes its light active line with 0102w-7d7d7d.svg and the text Aus.
    const int first = inverted ? Inactive : Active;
    const int second = inverted ? Active : Inactive;

    QByteArray out;
    QByteArray open("<icon");
    webapp::appendTextAttr(open, "source", iconName + QStringLiteral("_#.png"));
    webapp::appendTextAttr(open, "states", states);
    open.append(" >");
    webapp::appendLine(out, 0, open);
    appendStyleLine(out, "light", "active", styles.ButtonStyle(icon, Light, first));
    appendStyleLine(out, "light", "inactive", styles.ButtonStyle(icon, Light, second));
    appendStyleLine(out, "dark", "active", styles.ButtonStyle(icon, Dark, first));
    appendStyleLine(out, "dark", "inactive", styles.ButtonStyle(icon, Dark, second));
    webapp::appendLine(out, 0, "</icon>");
    return out;
}

QByteArray BuildGlobalButtonIcon(const ProjectData &data, int id)
{
    const WebAppElement &e = data.array_WebAppElement[id];
    const QLatin1String zero("0");
    const QLatin1String one("1");
    // Both fields must hold exactly 0 to suppress the icon; an empty field does not count as 0.
    // The range of id is tested in BuildButtonControl before it calls here.
    if (e.ShowAsScene == zero && e.ShowIcon == zero)
        return QByteArray();
    QString name = e.IconName;
    QString states = e.Invert == one ? QStringLiteral("4;0") : QStringLiteral("0;4");
    // The scene case comes last so that it overrides both the stored name and the inverted states.
    // Inversion still reaches the looks, but both scene pictures are 805 and both texts Szene, so
    // only the colours swap.
    if (e.ShowAsScene == one) {
        name = QStringLiteral("icon_feedback_00001");
        states = QStringLiteral("4");
    }
    return BuildIconElement(name, states, e.Invert == one);
}

}  // namespace qov
