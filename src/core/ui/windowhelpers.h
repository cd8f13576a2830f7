#pragma once
// Small pieces every window builds the same way: buttons that never take
// the default, read-only fields, coloured fields, and the floating note a
// window shows while it waits for the Master; windows kept within the
// screen.

#include <QColor>
#include <QObject>
#include <QSize>
#include <QString>

class QApplication;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QWidget;

namespace qov::ui {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption);
QLineEdit *makeReadOnlyField(QWidget *parent, const QString &name);
// Colours a text field's background; an invalid colour gives it back the
// system's window background colour.
void paintField(QLineEdit *field, const QColor &colour = QColor());
// The "Verbindet mit <address>:<port> ..." note that floats over a window
// while it waits for the Master: made hidden, shown with its top left
// corner at `at` (kept inside the window).
QLabel *makeConnectionNotice(QWidget *window);
void showConnectionNotice(QLabel *notice, const QString &text, const QPoint &at);

// The largest size, at most `wanted`, at which the window with its frame
// fits into the available area of its screen.
QSize sizeWithinScreen(const QWidget *window, const QSize &wanted);
// Moves a window up and left as far as needed to keep its frame inside the
// available area of its screen.
void keepWithinScreen(QWidget *window);

// Watches the application's windows: a window larger than its screen's
// available area opens no larger than that area.
class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QApplication &app);
    ~ScreenFit() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QApplication &m_app;
};

}  // namespace qov::ui
