/*
 * Offers cut, copy, paste and delete for links in one menu shared by several buttons. An event
 * filter on each attached button notes its source in m_source and opens the menu on a right click;
 * the chosen command then works on that source in the project data. Afterwards the paste entry is
 * updated and the window's callback renews its captions.
 */
#include "climate/ui/linkclipboardmenu.h"

#include "core/ui/clickguard.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMouseEvent>

namespace qov::climate::ui {

LinkClipboardMenu::LinkClipboardMenu(QWidget *window, ProjectData &pd, LinkFamily family,
                                     std::function<void()> rebuildCaptions)
    : QObject(window), m_d(pd), m_clipboard(family), m_rebuild(std::move(rebuildCaptions))
{
    m_menu = new QMenu(window);
    m_menu->setObjectName(QStringLiteral("KontextMenu"));
    auto add = [this](const char *name, const QString &text, void (LinkClipboardMenu::*handler)()) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add("mnuAusschneiden", QStringLiteral("Ausschneiden"), &LinkClipboardMenu::mnuAusschneiden_Click);
    add("mnuKopieren", QStringLiteral("Kopieren"), &LinkClipboardMenu::mnuKopieren_Click);
    m_paste = add("mnuEinfuegen", QString::fromUtf8("Einfügen"), &LinkClipboardMenu::mnuEinfuegen_Click);
    add("mnuLoeschen", QString::fromUtf8("Löschen"), &LinkClipboardMenu::mnuLoeschen_Click);
    m_paste->setEnabled(m_clipboard.canPaste());
}

void LinkClipboardMenu::attach(QAbstractButton *button, std::function<int()> sourceOf)
{
    // The right button opens our menu, not the toolkit's own.
    button->setContextMenuPolicy(Qt::PreventContextMenu);
    button->installEventFilter(this);
    m_buttons.push_back({button, std::move(sourceOf)});
}

bool LinkClipboardMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    for (const Watched &w : m_buttons) {
        if (w.button != watched)
            continue;
        if (!w.button->isEnabled() || !w.button->isVisible())
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Asked at each click, since the same button can stand for another source by then. popup()
        // returns without waiting for a choice, so the source is kept in m_source for the command
        // that follows.
        m_source = w.sourceOf();
        if (mouse->button() != Qt::RightButton)
            return false;
        m_menu->popup(mouse->globalPosition().toPoint());
        return true;
    }
    return false;
}

// Every command can change what the clipboard holds or what the buttons show, so both are brought
// up to date here. The callback may be empty.
void LinkClipboardMenu::afterCommand()
{
    m_paste->setEnabled(m_clipboard.canPaste());
    if (m_rebuild)
        m_rebuild();
}

void LinkClipboardMenu::mnuAusschneiden_Click()
{
    m_clipboard.cut(m_d, m_source);
    afterCommand();
}

void LinkClipboardMenu::mnuKopieren_Click()
{
    m_clipboard.copy(m_d, m_source);
    afterCommand();
}

void LinkClipboardMenu::mnuEinfuegen_Click()
{
    m_clipboard.paste(m_d, m_source);
    afterCommand();
}

void LinkClipboardMenu::mnuLoeschen_Click()
{
    // If deleteLinks returns false, the captions and the paste entry are left as they are.
    if (m_clipboard.deleteLinks(m_d, m_source))
        afterCommand();
}

}  // namespace qov::climate::ui
