#include "core/ui/validatingcombo.h"

#include "core/ui/clickguard.h"
#include "core/ui/windowhelpers.h"
#include "platform/prompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace qov::ui {

ValidatingCombo::ValidatingCombo(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The text must name an entry exactly: no completion may change it.
    setCompleter(nullptr);
    // Typing means the installer is in the list, whichever way the focus came.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { watchWindow(true); });
}

ValidatingCombo::~ValidatingCombo() { watchWindow(false); }

namespace {
const char *const kNoPart = "qovTakesNoPartInValidation";
}

void ValidatingCombo::takeNoPart(QWidget *control) { control->setProperty(kNoPart, true); }

void ValidatingCombo::watchWindow(bool on)
{
    if (on == m_watching || QCoreApplication::instance() == nullptr)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void ValidatingCombo::setBackground(bool yellow)
{
    paintField(lineEdit(), yellow ? QColor(255, 255, 0) : QColor());
}

void ValidatingCombo::selectEntry(int index)
{
    setCurrentIndex(index);
    lineEdit()->setModified(false);
    if (m_refusing) {
        m_refusing = false;
        setBackground(false);
    }
}

bool ValidatingCombo::needsCheck() const
{
    return m_checkEveryLeave || m_refusing || lineEdit()->isModified();
}

bool ValidatingCombo::validate()
{
    if (!needsCheck())
        return true;
    const QString typed = currentText();
    // findText compares exactly and returns the first equal entry.
    const int index = findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        const bool changed = index != currentIndex() || m_refusing || lineEdit()->isModified();
        setCurrentIndex(index);
        lineEdit()->setModified(false);
        m_refusing = false;
        setBackground(false);
        if (changed)
            emit entryTyped(index);
        return true;
    }
    // No entry is selected, the typed text stays for correcting.
    setCurrentIndex(-1);
    setEditText(typed);
    lineEdit()->setModified(true);
    m_refusing = true;
    setBackground(true);
    platform::showMessage(QStringLiteral("Bitte Eingabe korrigieren."), platform::MsgButtons::Ok,
                          platform::MsgIcon::Information, QStringLiteral("Information"));
    return false;
}

void ValidatingCombo::focusInEvent(QFocusEvent *event)
{
    watchWindow(true);
    QComboBox::focusInEvent(event);
}

void ValidatingCombo::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // The list's own popup, a message box or another window taking the
    // focus is no leaving.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // Once the popup is up, its list takes the focus once more, for no
    // reason the toolkit names; that is still no leaving.
    const QWidget *to = QApplication::focusWidget();
    if (to != nullptr && to->window() == view()->window())
        return;
    if (validate()) {
        watchWindow(false);
        return;
    }
    // A click took the focus; its press, which follows, is refused with
    // this message.
    m_pressRefused = reason == Qt::MouseFocusReason;
    QTimer::singleShot(0, this, [this] {
        m_pressRefused = false;
        setFocus(Qt::OtherFocusReason);
    });
}

bool ValidatingCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return false;
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget == this || isAncestorOf(widget) || widget->window() != window() || widget->property(kNoPart).toBool())
        return false;
    if (m_pressRefused)
        return true;
    if (!needsCheck())
        return false;
    // The second press of a double click was refused with the first.
    if (type == QEvent::MouseButtonDblClick)
        return m_refusing;
    // A click elsewhere in the window is a leaving that can be refused.
    return !validate();
}

}  // namespace qov::ui
