#include "core/ui/windowhelpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

}  // namespace qov::ui
