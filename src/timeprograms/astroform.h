#pragma once
// The rules of the switching-time dialog of one clock entry: its six modes,
// the check of a time text, the check and clamping of the inputs a mode
// uses, and the nine values it stores.

#include "core/projectdata.h"

#include <QList>
#include <QString>

namespace qov::timeprograms {

// The dialog's time fields by their control names.
enum class AstroField { Text14, Text15, Text16, Text17, Text18, Text19 };

// What the dialog's controls hold, as the checks and the day view read it.
struct AstroForm {
    int mode = 0;            // Combo_Astro, 0 to 5
    QString time;            // Text14
    int offsetKind = 0;      // Option3: 0 none, 1 earlier, 2 later
    QString offset;          // Text15
    bool earlyLimit = false; // Check1
    QString earliest;        // Text16
    int earlyAction = 0;     // Option4: 0 switch at the limit, 1 do not switch
    bool lateLimit = false;  // Check2
    QString latest;          // Text17
    int lateAction = 0;      // Option5
    bool randomEarlier = false;  // Check3
    QString randomEarlierText;   // Text18
    bool randomLater = false;    // Check4
    QString randomLaterText;     // Text19

    QString &text(AstroField field);
    const QString &text(AstroField field) const;
};

// The six modes in list order.
QStringList astroModeNames();
bool isSunMode(int mode);
bool hasRandom(int mode);
// What the mode shows in the locked time field (modes 2 to 5) and hands
// back; empty for the fixed-time modes.
QString astroModeTimeText(int mode);
// The hint beside the time field and the caption of the offset frame.
QString astroModeHint(int mode);
QString astroOffsetFrameCaption(int mode);
// The window height of the mode, in twips.
int astroWindowHeightTwips(int mode);

// "" when the text is a valid "hh.mm.ss", else the message that says why.
QString CheckTimeText(const QString &text);

// One outcome of the input check, in the order it happened: a field set to
// its bound (the check goes on) or a refused field (the check stops).
struct AstroCheckStep {
    enum class Kind { Minimum, Maximum, Refused };
    AstroField field = AstroField::Text14;
    Kind kind = Kind::Refused;
    QString text;  // the bound put into the field, or the refusal's message
};
struct AstroCheck {
    QList<AstroCheckStep> steps;
    QString validationMessage;  // "" when every input is accepted
};
// Checks the inputs the form's mode uses. The form is left as it is: the
// caller puts the bounds of the clamp steps into its fields.
AstroCheck CheckAstroLimits(const AstroForm &form);

// Reads an entry's nine values into a form (tick boxes from the texts).
AstroForm loadAstroForm(const ProjectData &pd, int entry);
// Writes the nine values of the form at the entry; returns the time text
// to hand back.
QString storeAstroForm(ProjectData &pd, int entry, const AstroForm &form);

}  // namespace qov::timeprograms
