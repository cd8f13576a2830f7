#pragma once
// Where the focus goes when the control that holds it greys or hides, as a
// button does while the work it started runs (a request to the Master
// among it). Qt hands the focus on along the window's chain to whatever
// control comes next: the installer's next key, meant for the greyed
// button, then acts there (on a control that stays live during a request,
// even while it waits), or the focus lands far out of view. The window
// itself keeps the focus instead, where a key does nothing; the next Tab
// or Backtab goes on from the greyed control's place, and the control takes
// the focus back when it is shown and enabled again while its window still
// holds it.

#include <QObject>
#include <QPointer>

class QApplication;
class QWidget;

namespace qov::ui {

class FocusParking final : public QObject {
public:
    explicit FocusParking(QApplication &app);
    ~FocusParking() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void park(QWidget *greyed);
    bool tabOn(QWidget *window, bool next);
    void forgetOnFocusElsewhere(QWidget *now);
    // The window that holds the focus for the greyed control, if any.
    QWidget *parkedIn() const;

    QApplication &m_app;
    QPointer<QWidget> m_greyed;
};

}  // namespace qov::ui
