#include "core/ui/windowhelpers.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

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
    notice->move(qMax(0, at.x()), qMax(0, at.y()));
    notice->raise();
    notice->show();
}

// ---- Windows within the screen -----------------------------------------------

QSize sizeWithinScreen(const QWidget *window, const QSize &wanted)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return wanted;
    // The frame is known once the window has been shown; before, the
    // window alone must fit.
    const QSize frame = window->frameGeometry().size() - window->size();
    return wanted.boundedTo(screen->availableGeometry().size() - frame.expandedTo(QSize(0, 0)));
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

ScreenFit::ScreenFit(QApplication &app) : m_app(app) { m_app.installEventFilter(this); }

ScreenFit::~ScreenFit() { m_app.removeEventFilter(this); }

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *window = static_cast<QWidget *>(watched);
    const Qt::WindowType type = window->windowType();
    if (!window->isWindow() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
        return false;
    const QSize fitted = sizeWithinScreen(window, window->size());
    if (fitted != window->size()) {
        // A window of fixed size gives up what the screen cannot show.
        window->setMinimumSize(window->minimumSize().boundedTo(fitted));
        window->resize(fitted);
    }
    keepWithinScreen(window);
    return false;
}

}  // namespace qov::ui
