#include "core/ui/windowhelpers.h"

#include <QApplication>
#include <QChildEvent>
#include <QFocusEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace qov::ui {

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *makeReadOnlyField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

QLabel *placeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &at)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(at);
    return label;
}

void setFontBold(QWidget *widget, bool bold)
{
    QFont font = widget->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    widget->setFont(font);
}

QString keptOrEdited(const QLineEdit *field, const QString &stored)
{
    const auto *longField = dynamic_cast<const LongTextField *>(field);
    const QString shown = longField != nullptr ? longField->wholeText() : field->text();
    return shown == QStringView(stored).left(field->maxLength()) ? stored : shown;
}

QString listEntry(const QString &text)
{
    // Wider than any list or field of the program, and quick to lay out.
    constexpr qsizetype kShown = 150;
    if (text.size() <= kShown)
        return text;
    // A character outside the basic plane stays whole.
    const qsizetype cut = text.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return text.left(cut) + QChar(0x2026);
}

QString logBoxText(const QString &crLfText)
{
    QString text;
    text.reserve(crLfText.size());
    qsizetype column = 0;
    for (qsizetype at = 0; at < crLfText.size(); ++at) {
        const QChar c = crLfText.at(at);
        if (c == QLatin1Char('\r') && at + 1 < crLfText.size() && crLfText.at(at + 1) == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\n')) {
            column = 0;
        } else if (column == LogBoxLineChars && !c.isLowSurrogate()) {
            text += QLatin1Char('\n');
            column = 0;
        }
        if (c != QLatin1Char('\n'))
            ++column;
        text += c;
    }
    return text;
}

LongTextField::LongTextField(QWidget *parent) : QLineEdit(parent) {}

void LongTextField::setWholeText(const QString &text)
{
    const QString before = wholeText();
    const QString shownBefore = this->text();
    const QString start = listEntry(text);
    const bool cut = start.size() != text.size() && !hasFocus();
    m_whole = text;
    m_start = cut ? start : QString();
    const QString &shown = cut ? start : text;
    setText(shown);
    // Another text with the same start is still a change of the text.
    if (shown == shownBefore && text != before)
        emit textChanged(shown);
    if (cut)
        setCursorPosition(0);  // the text's start in view, not the cut mark
}

QString LongTextField::wholeText() const
{
    if (showsStart())
        return m_whole;
    // Longer than the field holds, it stands whole while the field shows
    // its start unchanged.
    if (!m_whole.isEmpty() && text() == QStringView(m_whole).left(maxLength()))
        return m_whole;
    return text();
}

// A text set by setText() in between replaces the whole text.
bool LongTextField::showsStart() const { return !m_start.isEmpty() && text() == m_start; }

void LongTextField::showWhole()
{
    if (!showsStart())
        return;
    // The cursor and the selection stay where they were in the start; the
    // cut mark stands for the rest of the text.
    const qsizetype kept = m_start.size() - 1;
    const auto inWhole = [&](int position) { return position <= kept ? position : int(m_whole.size()); };
    const int cursor = inWhole(cursorPosition());
    const bool selected = hasSelectedText();
    const int from = inWhole(selectionStart());
    const int to = inWhole(selectionEnd());
    m_start.clear();
    // The text the field stands for does not change.
    const QSignalBlocker blocker(this);
    setText(m_whole);
    if (!selected)
        setCursorPosition(cursor);
    else if (cursor == from)
        setSelection(to, from - to);
    else
        setSelection(from, to - from);
}

void LongTextField::showStart()
{
    const QString whole = wholeText();
    const QString start = listEntry(whole);
    m_whole = whole;
    if (start.size() == whole.size())
        return;
    const QSignalBlocker blocker(this);
    setText(start);
    setCursorPosition(0);
    m_start = start;
}

bool LongTextField::event(QEvent *event)
{
    // Whatever lets the installer at the text (the focus, a key, a click,
    // a drop) shows it whole before the field handles it.
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
        showWhole();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void LongTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu takes the focus for a while and may still paste.
    if (event->reason() != Qt::PopupFocusReason)
        showStart();
}

void paintField(QLineEdit *field, const QColor &colour)
{
    if (!colour.isValid()) {
        field->setPalette(QApplication::palette(field));
        return;
    }
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

void makeFloatingPanel(QGroupBox *panel)
{
    Q_ASSERT(!panel->objectName().isEmpty());
    // Room for the caption's line above the panel's contents.
    const int captionRoom = panel->fontMetrics().height() + 8;
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(
        QStringLiteral("QGroupBox#%1 { border: 1px solid palette(dark); margin: 0px; padding-top: %2px;"
                       " background-color: palette(window); }"
                       "QGroupBox#%1::title { subcontrol-origin: padding; subcontrol-position: top left;"
                       " left: 8px; top: 4px; padding: 0 3px; }")
            .arg(panel->objectName())
            .arg(captionRoom));
}

QString literalCaption(const QString &text)
{
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QLabel *makeConnectionNotice(QWidget *window)
{
    auto *notice = new QLabel(window);
    notice->setObjectName(QStringLiteral("TextVerbind"));
    notice->setAutoFillBackground(true);
    notice->setFrameShape(QFrame::Box);
    notice->hide();
    return notice;
}

void showConnectionNotice(QLabel *notice, const QString &text, const QPoint &at)
{
    notice->setText(text);
    notice->adjustSize();
    // `at` is a point of the window; the notice may sit in the scroll area
    // that holds the window's controls.
    QWidget *parent = notice->parentWidget();
    QPoint to = parent ? parent->mapFrom(notice->window(), at) : at;
    if (parent) {
        to.rx() = qMin(to.x(), parent->width() - notice->width());
        to.ry() = qMin(to.y(), parent->height() - notice->height());
    }
    notice->move(qMax(0, to.x()), qMax(0, to.y()));
    notice->raise();
    notice->show();
}

void hideConnectionNoticeWhenOpened(QLabel *notice)
{
    // A timer of its own: one of 0 ms is a posted call, which a pass hands on.
    QTimer::singleShot(1, notice, &QWidget::hide);
}

// ---- Windows within the screen -----------------------------------------------

namespace {

const char kAreaName[] = "ScreenFitArea";
const char kContentName[] = "ScreenFitContent";

int s_watchers = 0;
// The window manager's frame around the last window that had one: a window
// about to open has none yet, and would otherwise fit without it.
QMargins s_knownFrame;

QMargins frameOf(const QWidget *window)
{
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return {};
    return frame;
}

// The frame the window has, or will get once the window manager has it.
QMargins expectedFrame(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    const QMargins frame = frameOf(window);
    if (!frame.isNull())
        s_knownFrame = frame;
    return frame.isNull() ? s_knownFrame : frame;
}

// The frame a fit counted is kept with the window: the window manager may
// frame it anew afterwards.
const char kCountedFrame[] = "qovScreenFitFrame";

QSize roomFor(const QWidget *window, QMargins *counted = nullptr)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QMargins frame = expectedFrame(window);
    if (counted)
        *counted = frame;
    return roomWithin(screen->availableGeometry(), frame);
}

bool fits(const QSize &size, const QSize &room)
{
    return size.width() <= room.width() && size.height() <= room.height();
}

// The window size that shows as much of the design as the room allows,
// with room for the scroll bars the cut-off direction needs.
QSize scrolledSize(const QWidget *window, const QSize &design, const QSize &room)
{
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    bool horizontal = design.width() > room.width();
    bool vertical = design.height() > room.height();
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = horizontal || design.width() + (vertical ? bar : 0) > room.width();
        vertical = vertical || design.height() + (horizontal ? bar : 0) > room.height();
    }
    return QSize(design.width() + (vertical ? bar : 0), design.height() + (horizontal ? bar : 0)).boundedTo(room);
}

// The usual look draws a scroll bar's handle lighter than its groove, in
// nearly the window's own colour: on a window's edge the darker groove
// reads as the handle, so the bar seems to stand at the other end, or to
// have two handles while the view is in the middle. The handle is drawn
// darker than the groove here.
class ClearHandleStyle final : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionSlider rest(*bar);
        rest.subControls &= ~SC_ScrollBarSlider;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
        QRect handle = subControlRect(control, bar, SC_ScrollBarSlider, widget);
        if (handle.isEmpty())
            return;
        // A little groove stays visible along both long sides.
        handle = bar->orientation == Qt::Horizontal ? handle.adjusted(0, 2, -1, -3) : handle.adjusted(2, 0, -3, -1);
        const bool onHandle = bar->activeSubControls & SC_ScrollBarSlider;
        const int shade = onHandle && (bar->state & State_Sunken)      ? 175
                          : onHandle && (bar->state & State_MouseOver) ? 160
                                                                       : 145;
        const QColor base = bar->palette.color(QPalette::Button);
        painter->save();
        painter->setPen(base.darker(200));
        painter->setBrush(base.darker(shade));
        painter->drawRect(handle);
        painter->restore();
    }
};

void showClearHandles(QAbstractScrollArea *area)
{
    static QPointer<ClearHandleStyle> style;
    if (!style) {
        style = new ClearHandleStyle;
        style->setParent(qApp);
    }
    area->horizontalScrollBar()->setStyle(style);
    area->verticalScrollBar()->setStyle(style);
}

// The scroll area that holds a fitted window's controls. Qt's scroll area
// brings the control that takes the focus along the window's chain into
// view. The focus takes that chain also when the control that holds it
// greys or hides, as a button the installer clicks greys while its work
// runs: the view would jump to whatever control comes next, often far
// below, and the installer's next click would land there. So the view
// follows the focus only when it leaves a control that could have kept it
// (Tab, Backtab).
class ScreenFitScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override
    {
        const QWidget *from = window()->focusWidget();
        if (from && (!from->isEnabled() || !from->isVisible()))
            return QWidget::focusNextPrevChild(next);
        return QScrollArea::focusNextPrevChild(next);
    }
};

// Moves the window's controls, as they stand, into a scroll area that
// fills the window.
QScrollArea *wrapInScrollArea(QWidget *window, const QSize &design)
{
    struct Child {
        QPointer<QWidget> widget;
        QRect geometry;
        bool hidden;
    };
    QList<Child> children;
    for (QObject *object : window->children())
        if (auto *widget = qobject_cast<QWidget *>(object); widget && !widget->isWindow())
            children.append({widget, widget->geometry(), widget->isHidden()});
    QWidget *focus = window->focusWidget();

    auto *content = new QWidget;
    content->setObjectName(QLatin1String(kContentName));
    // The window's own layout goes along with the controls it places.
    if (QLayout *layout = window->layout())
        content->setLayout(layout);
    for (const Child &child : children) {
        if (!child.widget)
            continue;
        if (child.widget->parentWidget() != content)
            child.widget->setParent(content);
        child.widget->setGeometry(child.geometry);
        child.widget->setVisible(!child.hidden);
    }
    content->setMinimumSize(design);

    auto *area = new ScreenFitScrollArea(window);
    area->setObjectName(QLatin1String(kAreaName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    showClearHandles(area);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A menu bar along the window's top stays there while the rest scrolls.
    for (QObject *object : content->children())
        if (auto *bar = qobject_cast<QMenuBar *>(object); bar && bar->y() == 0 && !bar->isHidden()) {
            layout->setMenuBar(bar);
            bar->show();
            break;
        }
    layout->addWidget(area);
    area->show();
    if (focus)
        focus->setFocus();
    return area;
}

// The window manager has framed a fitted window anew: fit it again where
// the new frame leaves the screen.
void refitForNewFrame(QWindow *handle)
{
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == handle) {
            window = w;
            break;
        }
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen || !window->isVisible() || !window->property(kCountedFrame).isValid())
        return;
    const QMargins frame = frameOf(window);
    if (frame.isNull())
        return;
    if (frameNeedsRefit(screen->availableGeometry(), window->frameGeometry(),
                        window->property(kCountedFrame).value<QMargins>(), frame)) {
        expectedFrame(window);
        fitToScreen(window);
    }
}

// Controls a window makes after it was fitted belong with the others.
void adoptLateChild(QWidget *window, QObject *child)
{
    QPointer<QWidget> widget = qobject_cast<QWidget *>(child);
    QPointer<QWidget> owner = window;
    if (!widget)
        return;
    // Only once the control is built through: the event comes while it is
    // being made.
    QTimer::singleShot(0, window, [owner, widget] {
        QScrollArea *area = owner ? screenFitArea(owner) : nullptr;
        if (!area || !widget || widget->parentWidget() != owner || widget->isWindow() || widget == area ||
            widget == owner->layout()->menuBar())
            return;
        const QRect geometry = widget->geometry();
        const bool hidden = widget->isHidden();
        widget->setParent(area->widget());
        widget->setGeometry(geometry);
        widget->setVisible(!hidden);
    });
}

}  // namespace

QSize roomWithin(const QRect &available, const QMargins &frame)
{
    return available.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

bool frameNeedsRefit(const QRect &available, const QRect &frameGeometry, const QMargins &counted,
                     const QMargins &frame)
{
    return frame != counted && !available.contains(frameGeometry);
}

QSize sizeWithinScreen(const QWidget *window, const QSize &wanted)
{
    return wanted.boundedTo(roomFor(window).expandedTo(QSize(0, 0)));
}

void keepWithinScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    QPoint to = frame.topLeft();
    if (frame.right() > available.right())
        to.rx() -= frame.right() - available.right();
    if (frame.bottom() > available.bottom())
        to.ry() -= frame.bottom() - available.bottom();
    to.rx() = qMax(to.x(), available.left());
    to.ry() = qMax(to.y(), available.top());
    if (to != frame.topLeft())
        window->move(window->pos() + (to - frame.topLeft()));
}

QScrollArea *screenFitArea(const QWidget *window)
{
    return window->findChild<QScrollArea *>(QLatin1String(kAreaName), Qt::FindDirectChildrenOnly);
}

QSize designSize(const QWidget *window)
{
    if (const QScrollArea *area = screenFitArea(window))
        return area->widget()->minimumSize();
    return window->size();
}

void setDesignSize(QWidget *window, const QSize &size)
{
    if (QScrollArea *area = screenFitArea(window))
        area->widget()->setMinimumSize(size);
    else
        window->setFixedSize(size);
    if (ScreenFit::active() && window->isVisible())
        fitToScreen(window);
}

void fitToScreen(QWidget *window)
{
    if (!window->isWindow())
        return;
    QMargins frame;
    const QSize room = roomFor(window, &frame);
    window->setProperty(kCountedFrame, QVariant::fromValue(frame));
    QScrollArea *area = screenFitArea(window);
    const QSize design = designSize(window);
    if (!area && fits(design, room)) {
        keepWithinScreen(window);
        return;
    }
    if (!area && qobject_cast<QMainWindow *>(window)) {
        // A main window scrolls its own client area.
        const QSize fitted = design.boundedTo(room);
        window->setMinimumSize(window->minimumSize().boundedTo(fitted));
        window->resize(fitted);
        keepWithinScreen(window);
        return;
    }
    if (!area)
        area = wrapInScrollArea(window, design);
    const QSize fitted = fits(design, room) ? design : scrolledSize(window, design, room);
    window->setMinimumSize(fitted.boundedTo(QSize(200, 150)));
    window->setMaximumSize(fitted);
    window->resize(fitted);
    keepWithinScreen(window);
}

ScreenFit::ScreenFit(QApplication &app) : m_app(app)
{
    m_app.installEventFilter(this);
    ++s_watchers;
}

ScreenFit::~ScreenFit()
{
    m_app.removeEventFilter(this);
    --s_watchers;
}

bool ScreenFit::active() { return s_watchers > 0; }

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A new frame (a resize handle once the window may be resized) reaches
    // the window's platform window alone when the window itself stays put.
    if ((type == QEvent::Move || type == QEvent::Resize) && watched->isWindowType()) {
        refitForNewFrame(static_cast<QWindow *>(watched));
        return false;
    }
    if ((type != QEvent::Show && type != QEvent::Move && type != QEvent::ChildAdded) || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    const Qt::WindowType kind = window->windowType();
    if (!window->isWindow() || (kind != Qt::Window && kind != Qt::Dialog && kind != Qt::Tool))
        return false;
    if (type == QEvent::ChildAdded) {
        if (screenFitArea(window))
            adoptLateChild(window, static_cast<QChildEvent *>(event)->child());
        return false;
    }
    if (type == QEvent::Move) {
        // The window manager has framed the window: fit again, once, if the
        // frame pushes it beyond the screen. Later moves are the
        // installer's own.
        const char *framed = "qovScreenFitFramed";
        const QScreen *screen = window->screen();
        if (!window->isVisible() || !screen || window->property(framed).toBool() || frameOf(window).isNull())
            return false;
        window->setProperty(framed, true);
        expectedFrame(window);
        if (!screen->availableGeometry().contains(window->frameGeometry()))
            fitToScreen(window);
        return false;
    }
    fitToScreen(window);
    return false;
}

}  // namespace qov::ui
