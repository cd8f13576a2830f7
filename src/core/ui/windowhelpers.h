#pragma once
// Small pieces every window builds the same way: buttons that never take
// the default, read-only fields, coloured fields, and the floating note a
// window shows while it waits for the Master.

#include <QColor>
#include <QString>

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

}  // namespace qov::ui
