/*
 * Supplies the building blocks of the output test windows: coloured lamps, bold headings, the lamp
 * legend, the SOAP log area and timers. The widgets and timers get a Qt parent that deletes them,
 * so the returned pointers must not be deleted separately or used after that parent is gone.
 * Callers connect the "Clear" button and the timers themselves.
 */
#include "outputs/ui/testwindowparts.h"

#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "outputs/outputtest.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace qov::outputs::ui {

namespace {

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

// An invalid colour resets the shape to the application's window colour; skipping it would leave
// the previous state's colour standing. Without autoFillBackground a plain widget would not paint
// the colour.
void fillShape(QWidget *shape, const QColor &colour)
{
    QPalette palette = shape->palette();
    palette.setColor(QPalette::Window,
                     colour.isValid() ? colour : QApplication::palette().color(QPalette::Window));
    shape->setPalette(palette);
    shape->setAutoFillBackground(true);
}

QLabel *boldHeading(QWidget *parent, const QString &name, const QString &text, const QRect &at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(at);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void addLampLegend(QWidget *frame, int top)
{
    const QStringList legend{QStringLiteral("Ausgang ist «ein»"), QStringLiteral("Ausgang ist «aus»"),
                             QStringLiteral("Ausgang ist im Master nicht konfiguriert oder nicht erreichbar")};
    const QList<QColor> swatches{QColor(128, 255, 128), Qt::black, kTestOrange};
    for (int k = 0; k < 3; ++k) {
        // Numbering continues after channel rows 0 to 7, so the legend's object names run from
        // Shape1_8 to Shape1_10 and do not clash with theirs.
        const int i = 8 + k;
        auto *swatch = new QFrame(frame);
        swatch->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        swatch->setFrameShape(QFrame::Box);
        swatch->setGeometry(8, top + 2 + 18 * k, 24, 14);
        fillShape(swatch, swatches[k]);
        auto *label = new QLabel(legend[k], frame);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        // Only the last text gets two lines of height; an earlier one would run into the next
        // entry 18 pixels below.
        label->setGeometry(38, top + 18 * k, 255, k == 2 ? 32 : 18);
        label->setWordWrap(true);
    }
}

TestLogParts addTestLog(QDialog *window, QWidget *frame, const QPoint &symbolAt, int widthTwips, int heightTwips,
                        int logHeightTwips)
{
    TestLogParts parts;
    parts.symbol = new QToolButton(frame);
    parts.symbol->setObjectName(QStringLiteral("Image12"));
    parts.symbol->setIcon(window->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    parts.symbol->setToolTip(QStringLiteral("SOAP-Protokoll"));
    parts.symbol->setGeometry(QRect(symbolAt, QSize(28, 28)));
    parts.log = new QPlainTextEdit(window);
    parts.log->setObjectName(QStringLiteral("Text5"));
    parts.log->setReadOnly(true);
    parts.log->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The log starts below the normal window height and stays out of sight until the window grows.
    // With heights of 400 and 600 pixels it spans 404 to 560, and "Clear" follows from 564 to 588.
    parts.log->setGeometry(8, px(heightTwips) + 4, px(widthTwips) - 16, px(logHeightTwips) - px(heightTwips) - 44);
    parts.clear = qov::ui::makeButton(window, QStringLiteral("Command6"), QStringLiteral("Clear"));
    parts.clear->setGeometry(8, px(logHeightTwips) - 36, 80, 24);
    // Nothing makes the window small again.
    QObject::connect(parts.symbol, &QToolButton::clicked, window,
                     [window, widthTwips, logHeightTwips] {
        // Runs long after addTestLog() has returned, hence the sizes captured by value. Further
        // clicks ask for the same size again.
        qov::ui::setDesignSize(window, QSize(px(widthTwips), px(logHeightTwips)));
    });
    return parts;
}

void showTestLog(QPlainTextEdit *box, const TestRun &run)
{
    box->setPlainText(run.log());
    // setPlainText() puts the view back at the top, so the newest entries need this scroll, done
    // after the text has set the new maximum.
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
}

// The timer is returned stopped; nothing ticks until the caller starts it.
QTimer *makeTestTimer(QWidget *parent, const QString &name, int intervalMs, bool singleShot)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

}  // namespace qov::outputs::ui
