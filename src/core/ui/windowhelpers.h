#pragma once
// Small pieces every window builds the same way: buttons that never take
// the default, read-only fields, coloured fields, and the floating note a
// window shows while it waits for the Master; windows kept within the
// screen, with scroll bars where the screen is too small for them.

#include <QColor>
#include <QLineEdit>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QString>

class QApplication;
class QGroupBox;
class QLabel;
class QPoint;
class QRect;
class QPushButton;
class QScrollArea;
class QWidget;

namespace qov::ui {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption);
QLineEdit *makeReadOnlyField(QWidget *parent, const QString &name);
// A label placed at a fixed spot of its parent.
QLabel *placeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &at);
// Bold or normal type for one control, leaving the rest of its font.
void setFontBold(QWidget *widget, bool bold);
// What a text field gives back for the stored text it was filled with: a
// field shows at most its maximum length, so while it shows the stored
// text's start unchanged the stored text stands whole; an edited text
// replaces it. For a LongTextField, the text it stands for.
QString keptOrEdited(const QLineEdit *field, const QString &stored);
// An installer's text as an entry of a list, tree, combo or tab shows it:
// the start of a long text, marked as cut. A view lays out every entry it
// holds before it paints, and dozens of entries at a field's full length
// would hold the window for seconds; the whole text stays in the field
// that edits it.
QString listEntry(const QString &text);
// A log's text (CR LF line ends, as the program writes it) as a log box
// shows it: in lines, and a line longer than LogBoxLineChars in lines of
// that length. A box that wraps its lines lays out a line without a blank
// in time that grows with the square of its length (0.5 s for the 64 KiB
// of a reply the log shows), and lays out a line whole before it paints;
// lines of a thousand characters it lays out in a moment, and only those
// it shows.
constexpr qsizetype LogBoxLineChars = 1024;
QString logBoxText(const QString &crLfText);

// The field for an installer's text that may stand at the longest a field
// holds. A line edit lays out its whole text on every change of text or
// font and draws it whole on every paint, some 15 to 25 ms for 32,767
// characters; a window with a row of such fields would open in a second.
// So while the installer is not at it, the field shows a long text's start
// as a list entry does, and it takes the whole text the moment it gets the
// focus, a key, a click or a drop; it shows the start again when the focus
// leaves. text() is what the field shows; wholeText() is the text it stands
// for, and what the installer edits. A text longer than the field holds
// stays whole until the installer changes what the field shows of it.
class LongTextField final : public QLineEdit {
public:
    explicit LongTextField(QWidget *parent = nullptr);

    // Fills the field as setText() would: textChanged() follows, with what
    // the field shows.
    void setWholeText(const QString &text);
    QString wholeText() const;

protected:
    bool event(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool showsStart() const;
    void showWhole();
    void showStart();

    QString m_whole;  // the text given, while the field shows it unchanged
    QString m_start;  // what the field shows of it while the installer is not at it
};
// Colours a text field's background; an invalid colour gives it back the
// system's window background colour.
void paintField(QLineEdit *field, const QColor &colour = QColor());
// A framed panel that floats over a window's controls (help, time entry):
// its caption sits inside its border on the panel's own background, so no
// control behind shows through the caption's line. The panel has its
// object name before the call.
void makeFloatingPanel(QGroupBox *panel);
// An installer's text (a name, a location) as it stands in a button, tab,
// frame or menu caption: every "&" shows as itself instead of marking the
// next letter as the caption's keyboard shortcut.
QString literalCaption(const QString &text);

// The "Verbindet mit <address>:<port> ..." note that floats over a window
// while it waits for the Master: made hidden, shown with its top left
// corner at `at`, a point of the window, as far as the window holds the
// whole note.
QLabel *makeConnectionNotice(QWidget *window);
void showConnectionNotice(QLabel *notice, const QString &text, const QPoint &at);
// For the note of a window that opens another whose opening request runs
// before its own event loop begins (the output tests): hides the note at
// the event loop's next turn that runs timers. A waiting request's passes
// run none, so the note stays while that request runs and goes when it
// ends, not once the window it opened is closed at last.
void hideConnectionNoticeWhenOpened(QLabel *notice);

// The room inside a window's frame when the frame fills the available
// area of a screen.
QSize roomWithin(const QRect &available, const QMargins &frame);
// Whether a window fitted to the screen with the frame `counted` must be
// fitted again now that its frame is `frame` and lies at `frameGeometry`:
// the window manager framed it anew (some give a window a resize handle
// once the fit lets it be resized), and the new frame leaves the available
// area. A frame as counted has been moved by the installer, who may.
bool frameNeedsRefit(const QRect &available, const QRect &frameGeometry, const QMargins &counted,
                     const QMargins &frame);
// The largest size, at most `wanted`, at which the window with its frame
// fits into the available area of its screen.
QSize sizeWithinScreen(const QWidget *window, const QSize &wanted);
// Moves a window up and left as far as needed to keep its frame inside the
// available area of its screen.
void keepWithinScreen(QWidget *window);

// The size a window's controls are placed for: the window's own size, or,
// once the screen was too small for it, the size of the scroll area's
// content that holds them.
QSize designSize(const QWidget *window);
// Gives a window a new fixed design size after it was built (a test window
// that opens its log, a frame that unfolds). While ScreenFit watches, a size
// the screen cannot show goes into a scroll area as on opening.
void setDesignSize(QWidget *window, const QSize &size);
// A window whose design size exceeds the room on its screen keeps its
// controls where they are, inside a scroll area, and becomes no larger than
// the screen; a window that fits only moves into the screen. Windows with
// scroll bars of their own (main windows) only shrink. The scroll area's
// view follows the focus as Tab and Backtab move it, not as a control that
// greys or hides hands it on.
void fitToScreen(QWidget *window);
// The scroll area fitToScreen put into the window, or null.
QScrollArea *screenFitArea(const QWidget *window);

// Watches the application's windows and fits each to its screen as it
// opens, and again once the window manager's frame is known.
class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QApplication &app);
    ~ScreenFit() override;

    // True while a ScreenFit watches the application.
    static bool active();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QApplication &m_app;
};

}  // namespace qov::ui
