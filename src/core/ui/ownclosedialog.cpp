/*
 * Routes Escape and the close box through closeFromFrame until closeNow sets m_closing; from then
 * on reject and closeEvent go straight to QDialog.
 */
#include "core/ui/ownclosedialog.h"

#include <QCloseEvent>

namespace qov::ui {

void OwnCloseDialog::reject()
{
    if (m_closing) {
        QDialog::reject();
        return;
    }
    closeFromFrame();
}

void OwnCloseDialog::closeNow()
{
    m_closing = true;
    accept();
}

void OwnCloseDialog::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        event->ignore();
        closeFromFrame();
        if (!m_closing)
            return;
        event->accept();
    }
    QDialog::closeEvent(event);
}

}  // namespace qov::ui
