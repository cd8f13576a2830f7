#pragma once
// The parts every output test window has: bold column headings, coloured
// lamps and bars, the legend of the lamp colours, the SOAP log below the
// visible area with its symbol and "Clear", and the named timers.

#include <QColor>
#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QTimer;
class QToolButton;
class QWidget;

namespace qov::outputs {
class TestRun;
}

namespace qov::outputs::ui {

inline const QColor kTestGreen{0, 255, 0};
inline const QColor kTestOrange{255, 128, 0};
inline const QColor kTestGrey{224, 224, 224};

// Colours a lamp, bar or swatch; an invalid colour gives the window's background.
void fillShape(QWidget *shape, const QColor &colour);
QLabel *boldHeading(QWidget *parent, const QString &name, const QString &text, const QRect &at);
// "ein", "aus" and "not configured" with their swatches (Shape1 and Label1
// 8 to 10), from the top at x 8.
void addLampLegend(QWidget *frame, int top);

struct TestLogParts {
    QToolButton *symbol = nullptr;  // Image12: enlarges the window so that the log shows
    QPlainTextEdit *log = nullptr;  // Text5
    QPushButton *clear = nullptr;   // Command6
};
// The log box and "Clear" below a window of widthTwips × heightTwips, the
// symbol in frame at symbolAt; a click on it makes the window logHeightTwips high.
TestLogParts addTestLog(QDialog *window, QWidget *frame, const QPoint &symbolAt, int widthTwips, int heightTwips,
                        int logHeightTwips);
// Shows the run's log, scrolled to its end.
void showTestLog(QPlainTextEdit *box, const TestRun &run);

QTimer *makeTestTimer(QWidget *parent, const QString &name, int intervalMs, bool singleShot);

}  // namespace qov::outputs::ui
