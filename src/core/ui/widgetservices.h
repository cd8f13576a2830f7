#pragma once
// The program's own answers to the services logic asks for: real message
// boxes, file dialogs, a progress dialog, the clipboard and the browser.

#include "platform/desktop.h"
#include "platform/prompts.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QAbstractButton;
class QApplication;
class QDialogButtonBox;
class QKeyEvent;
class QProgressDialog;
class QTextEdit;
class QWidget;

namespace qov::ui {

// The message box of the prompt service: icon, text and the standard
// buttons in the system's language, as the system's box has them, but
// never larger than the screen it opens on. A text taller than the room
// there scrolls inside the box, and a line too long for the box wraps
// wherever it must, so the buttons are always on the screen.
class PromptBox final : public QDialog {
    Q_OBJECT
public:
    PromptBox(const platform::MessageRequest &request, QWidget *owner);

    QString text() const { return m_text; }
    QList<QAbstractButton *> buttons() const;
    QAbstractButton *button(platform::MsgAnswer answer) const;
    // The button clicked; a box closed by its frame or Escape counts as its
    // cancel button where it has one, else as its last.
    platform::MsgAnswer answer() const { return m_answer; }

protected:
    // A button's underlined letter answers without Alt, as in the system's
    // box.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitToScreen();

    QString m_text;
    QTextEdit *m_view = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QList<std::pair<QAbstractButton *, platform::MsgAnswer>> m_buttons;
    platform::MsgAnswer m_answer = platform::MsgAnswer::Cancel;
};

class WidgetPrompts final : public platform::Prompts {
public:
    ~WidgetPrompts() override;
    platform::MsgAnswer message(const platform::MessageRequest &request) override;
    void beep() override;
    QString openFileName(const platform::FileRequest &request) override;
    QString saveFileName(const platform::FileRequest &request) override;
    void progress(const QString &label, int value, int maximum) override;
    void progressDone() override;
    std::optional<std::int32_t> chooseColour(std::int32_t preset) override;

private:
    QPointer<QProgressDialog> m_progress;
};

// The window a box or dialog opened now belongs to: the active modal window
// or the active window, never one that is hidden and so never one that is
// being deleted; right after a progress has ended, which took the
// activation with it, the window that progress belonged to. A box or dialog
// that no window of its own opens takes its owner from here.
QWidget *dialogOwner();

// Runs a dialog held on the heap: should its owner still be deleted while it
// runs, the dialog goes with it instead of being freed a second time here.
// The result is read while the dialog lives; a dialog that went gives the
// answer's empty value, as a cancel would.
template <class Dialog, class Read>
auto runDialog(Dialog *created, Read &&read) -> decltype(read(created, 0))
{
    QPointer<Dialog> dialog(created);
    const int result = dialog->exec();
    if (!dialog)
        return {};
    auto answer = read(dialog.data(), result);
    delete dialog.data();
    return answer;
}

class WidgetDesktop final : public platform::Desktop {
public:
    void setClipboardText(const QString &text) override;
    QString clipboardText() const override;
    bool openUrl(const QString &url) override;
};

// Makes the program German whatever the system's locale: German as the
// default locale, and Qt's German texts (qtbase_de from Qt's translations
// folder), so standard buttons read "Ja", "Nein", "Abbrechen" and the file
// dialogs are German. False when the translation is not installed.
bool installGermanQtTexts(QApplication &app);

}  // namespace qov::ui
