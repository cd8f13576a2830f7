#pragma once
// Waiting for a modal window a call opens and runs itself, as the prompt
// service's boxes and dialogs do: the test looks at it and answers it from
// inside, and never hangs on it.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

namespace qov::test {

// Runs `inspect` on the modal window of type W once it is open. A window
// that never opens, or stays open, is closed so the test cannot hang.
template <typename W>
void whenOpen(std::function<void(W *)> inspect)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, inspect] {
        if (auto *window = qobject_cast<W *>(QApplication::activeModalWidget())) {
            timer->deleteLater();
            inspect(window);
            if (window->isVisible())
                window->reject();
        } else if (++*tries > 200) {
            timer->deleteLater();
            if (auto *other = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                other->reject();
        }
    });
    timer->start(10);
}

}  // namespace qov::test
