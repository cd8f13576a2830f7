#pragma once
// Opening the program's registered windows in tests that look at every
// window: a prompt service that lets no box stop them, and a walk that
// hands each window a registered opener brings up to the test while it is
// open.

#include "core/projectdata.h"
#include "core/ui/windowcommands.h"
#include "platform/prompts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>

namespace qov::test {

// Answers every box with the choice that changes nothing and cancels
// every file chooser and colour dialog: opening and closing a window must
// not stop at a box, whichever the window shows. Keeps what was asked: the
// text of every box, the title of every file chooser.
class CancellingPrompts final : public platform::Prompts {
public:
    CancellingPrompts() { platform::setPrompts(this); }
    ~CancellingPrompts() override { platform::setPrompts(nullptr); }

    const QStringList &shown() const { return m_shown; }

    platform::MsgAnswer message(const platform::MessageRequest &request) override
    {
        using platform::MsgAnswer;
        m_shown << request.text;
        switch (request.buttons) {
        case platform::MsgButtons::Ok:
            return MsgAnswer::Ok;
        case platform::MsgButtons::AbortRetryIgnore:
            return MsgAnswer::Abort;
        case platform::MsgButtons::YesNo:
        case platform::MsgButtons::YesNoCancel:
            return MsgAnswer::No;
        default:
            return MsgAnswer::Cancel;
        }
    }
    void beep() override {}
    QString openFileName(const platform::FileRequest &request) override
    {
        m_shown << request.title;
        return {};
    }
    QString saveFileName(const platform::FileRequest &request) override
    {
        m_shown << request.title;
        return {};
    }
    void progress(const QString &, int, int) override {}
    void progressDone() override {}
    std::optional<std::int32_t> chooseColour(std::int32_t) override
    {
        m_shown << QStringLiteral("(colour dialog)");
        return std::nullopt;
    }

private:
    QStringList m_shown;
};

// Closes a window as its owner would, also one that refuses a plain close.
inline void closeWindow(QWidget *w)
{
    w->close();
    if (w->isVisible()) {
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->done(QDialog::Rejected);
        else
            w->hide();
    }
}

// Opens the registered window and hands every window it brings up to
// `look` while it is open (a modal one from inside its own event loop),
// then closes it. The names of the windows looked at.
inline QStringList openAndLook(const QString &name, const std::function<void(QWidget *)> &look)
{
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    if (!QTest::qWaitForWindowExposed(&owner))
        return {};

    const QWidgetList before = QApplication::topLevelWidgets();
    QList<QPointer<QWidget>> seen;
    QStringList opened;
    const auto inspectNewWindows = [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            const Qt::WindowType kind = w->windowType();
            if (w == &owner || !w->isVisible() || before.contains(w) || seen.contains(w) ||
                (kind != Qt::Window && kind != Qt::Dialog && kind != Qt::Tool))
                continue;
            seen.append(w);
            opened << w->objectName();
            QCoreApplication::processEvents();
            look(w);
            closeWindow(w);
        }
    };
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &poll, inspectNewWindows);
    poll.start();
    // The main window opens the output setup so.
    projectData().PreselectedDezAddress = QStringLiteral("9999");
    const bool known = ui::openRegisteredWindow(name, &owner);
    poll.stop();
    // A window that is not modal is still open.
    inspectNewWindows();
    return known ? opened : QStringList{QStringLiteral("(not registered)")};
}

}  // namespace qov::test
