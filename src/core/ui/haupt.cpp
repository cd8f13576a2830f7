/*
 * Shows the program's message text in a read-only box. The constructor copies in the text that
 * already exists, then registers a callback that replaces the whole box whenever MessageText
 * passes on new text.
 */
#include "core/ui/haupt.h"

#include "core/factory.h"
#include "core/logger.h"
#include "core/version.h"

#include <QPlainTextEdit>

namespace qov::ui {

Haupt::Haupt(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Haupt"));
    setWindowTitle(QStringLiteral("<<TERAVIN Setup Rondell ") + GetFactory().AppVersion().toString() +
                   QStringLiteral(">>"));
    m_messages = new QPlainTextEdit(this);
    m_messages->setObjectName(QStringLiteral("Text10"));
    m_messages->setReadOnly(true);
    setCentralWidget(m_messages);
    m_messages->setPlainText(MessageText::text());
    MessageText::setViewer([this](const QString &text) { m_messages->setPlainText(text); });
    resize(900, 640);
}

// The callback captures this, so it must be gone before m_messages is destroyed.
Haupt::~Haupt() { MessageText::setViewer({}); }

}  // namespace qov::ui
