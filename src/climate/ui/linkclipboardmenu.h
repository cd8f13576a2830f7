#pragma once
// The popup menu "KontextMenu" of the function-module and logic-module
// windows over their link clipboard: "Ausschneiden", "Kopieren",
// "Einfügen" and "Löschen" on the link button released last. The window
// hands in its link buttons with the source each stands for and the
// routine that rebuilds their captions, which every command ends with.

#include "climate/linkclipboard.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QWidget;

namespace qov::climate::ui {

class LinkClipboardMenu : public QObject {
public:
    LinkClipboardMenu(QWidget *window, ProjectData &pd, LinkFamily family, std::function<void()> rebuildCaptions);

    // Every mouse release on the button sets the popup source to
    // sourceOf(); a release of the right button then opens the menu at the
    // pointer. A disabled or hidden button takes no part.
    void attach(QAbstractButton *button, std::function<int()> sourceOf);

    QMenu *menu() const { return m_menu; }
    QAction *pasteAction() const { return m_paste; }
    const LinkClipboard &clipboard() const { return m_clipboard; }
    int PopupSourceIndex() const { return m_source; }
    void setPopupSourceIndex(int source) { m_source = source; }

    void mnuAusschneiden_Click();
    void mnuKopieren_Click();
    void mnuEinfuegen_Click();
    void mnuLoeschen_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void afterCommand();

    ProjectData &m_d;
    LinkClipboard m_clipboard;
    std::function<void()> m_rebuild;
    QMenu *m_menu = nullptr;
    QAction *m_paste = nullptr;
    int m_source = 0;
    struct Watched {
        QAbstractButton *button;
        std::function<int()> sourceOf;
    };
    std::vector<Watched> m_buttons;
};

}  // namespace qov::climate::ui
