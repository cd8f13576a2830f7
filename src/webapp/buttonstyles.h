#pragma once
// The looks of the Web-App's button icons: 29 icons, each drawn in a light
// and a dark scheme, active and inactive, and the icon elements built from
// them.

#include <QByteArray>
#include <QString>
#include <array>

namespace qov {

class ProjectData;

// One look of one icon.
class CButtonStyle {
public:
    QString Text() const { return m_text; }
    QString TextColor() const { return m_textColor; }
    QString IconFilename() const { return m_iconFilename; }
    CButtonStyle &Init(const QString &aFilename, const QString &aText, const QString &aTextColor);

private:
    QString m_text;
    QString m_textColor;
    QString m_iconFilename;
};

// The 116 looks: icon 0..28, mode 0 light / 1 dark, state 0 active /
// 1 inactive, held as one list at icon + 29 × mode + 58 × state.
class CButtonStyleManager {
public:
    static constexpr int IconCount = 29;
    static constexpr int StyleCount = IconCount * 4;

    CButtonStyleManager();
    // Raises error 9 for a cell outside the table (a programming error:
    // every caller derives the icon from GetIconIndex).
    const CButtonStyle &ButtonStyle(int aIcon, int aMode, int aState) const;

private:
    void FillButtonStyles();
    std::array<CButtonStyle, StyleCount> m_styles;
};

// The one style manager of the run, filled on first use.
const CButtonStyleManager &GetButtonStyleManager();

// The icon row of an icon name (exact, case-sensitive); any other name, the
// empty one included, is row 0.
int GetIconIndex(const QString &iconName);

// The icon element with its four style lines, from column 0, every line
// ending with CR LF. Inverted swaps the active and inactive looks.
QByteArray BuildIconElement(const QString &iconName, const QString &states, bool inverted);

// The icon of the button of input id `id` (0..1023), or "" when the key
// shows none.
QByteArray BuildGlobalButtonIcon(const ProjectData &data, int id);

}  // namespace qov
