#pragma once
// The panel "Zeiteingabe" that the weather and logic editors open below a
// wait or repeat field: hours 0 to 1, minutes and seconds 0 to 59 on
// spinners, and the buttons "Auf 0 setzen" (which zeroes them itself),
// "Abbrechen" and "OK", whose handling belongs to the window.

#include <QGroupBox>

class QPushButton;
class QSpinBox;

namespace qov::ui {

class TimeEntryPanel final : public QGroupBox {
public:
    // The values come from the spinners only: their number boxes show
    // them and take no typing.
    explicit TimeEntryPanel(QWidget *parent);

    int hours() const;
    int minutes() const;
    int seconds() const;
    void setTime(int hours, int minutes, int seconds);

    QPushButton *zeroButton() const { return m_zero; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *okButton() const { return m_ok; }

    // Shows the panel with its top left corner at `at`, a point of its
    // window, moved as far as needed to keep it inside the window.
    void openAt(const QPoint &at);

private:
    QSpinBox *m_hours = nullptr;
    QSpinBox *m_minutes = nullptr;
    QSpinBox *m_seconds = nullptr;
    QPushButton *m_zero = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
};

}  // namespace qov::ui
