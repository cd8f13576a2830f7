/*
 * Builds a fixed layout of three spinners and three buttons, and lets the owning window fill,
 * place and read it. The panel starts hidden; setTime fills the spinners, openAt shows it, and the
 * getters read the spinners directly, so no second copy of the time exists. Only the zero button
 * is connected here.
 */
#include "core/ui/timeentrypanel.h"

#include "core/ui/windowhelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <array>

namespace qov::ui {

TimeEntryPanel::TimeEntryPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Zeiteingabe"), parent)
{
    setObjectName(QStringLiteral("Frame13"));
    setAutoFillBackground(true);
    resize(260, 130);
    struct Column {
        const char *caption;
        const char *captionName;
        const char *spinName;
        const char *boxName;
        const char *tip;
        int maximum;
    };
    const Column columns[] = {{"Stunde", "Text22", "UpDown_Std", "TextBox_Std", "Stunden wählen", 1},
                              {"Minute", "Text24", "UpDown_Min", "TextBox_Min", "Minuten wählen", 59},
                              {"Sekunde", "Text23", "UpDown_Sek", "TextBox_Sek", "Sekunden wählen", 59}};
    std::array<QSpinBox *, 3> spins{};
    // Columns stand 82 pixels apart from x = 12, so they start at 12, 94 and 176; the last
    // spinner, 70 wide, ends at 246, inside the panel's 260.
    for (int i = 0; i < 3; ++i) {
        const Column &c = columns[i];
        auto *caption = new QLabel(QString::fromUtf8(c.caption), this);
        caption->setObjectName(QString::fromLatin1(c.captionName));
        caption->setGeometry(12 + 82 * i, 22, 76, 20);
        caption->setToolTip(QString::fromUtf8(c.tip));
        auto *spin = new QSpinBox(this);
        spin->setObjectName(QString::fromLatin1(c.spinName));
        spin->setRange(0, c.maximum);
        spin->setGeometry(12 + 82 * i, 44, 70, 26);
        spin->setToolTip(QString::fromUtf8(c.tip));
        // The number box is the spinner's own child line edit. Making only that read-only stops
        // typing while the arrows still step the value.
        if (QLineEdit *box = spin->findChild<QLineEdit *>()) {
            box->setObjectName(QString::fromLatin1(c.boxName));
            box->setReadOnly(true);
        }
        spins[std::size_t(i)] = spin;
    }
    m_hours = spins[0];
    m_minutes = spins[1];
    m_seconds = spins[2];
    m_zero = makeButton(this, QStringLiteral("Command21"), QStringLiteral("Auf 0 setzen"));
    m_zero->setGeometry(8, 86, 90, 30);
    m_cancel = makeButton(this, QStringLiteral("Command22"), QStringLiteral("Abbrechen"));
    m_cancel->setGeometry(104, 86, 80, 30);
    m_ok = makeButton(this, QStringLiteral("Command23"), QStringLiteral("OK"));
    m_ok->setGeometry(190, 86, 60, 30);
    connect(m_zero, &QPushButton::clicked, this, [this] { setTime(0, 0, 0); });
    hide();
}

int TimeEntryPanel::hours() const { return m_hours->value(); }
int TimeEntryPanel::minutes() const { return m_minutes->value(); }
int TimeEntryPanel::seconds() const { return m_seconds->value(); }

void TimeEntryPanel::setTime(int hours, int minutes, int seconds)
{
    // Each spinner clamps to its own range, so 2 hours become 1.
    m_hours->setValue(hours);
    m_minutes->setValue(minutes);
    m_seconds->setValue(seconds);
}

void TimeEntryPanel::openAt(const QPoint &at)
{
    const QWidget *window = parentWidget();
    // The furthest left edge that keeps the panel whole: a window 400 wide gives 400 - 260 = 140,
    // so a wish for x = 300 becomes 140.
    const int right = window ? window->width() - width() : at.x();
    const int bottom = window ? window->height() - height() : at.y();
    // In a window smaller than the panel the limit would be negative; std::clamp needs its bounds
    // in order, so it is held at 0.
    move(std::clamp(at.x(), 0, std::max(0, right)), std::clamp(at.y(), 0, std::max(0, bottom)));
    show();
    raise();
}

}  // namespace qov::ui
