#pragma once
// The program's own answers to the services logic asks for: real message
// boxes, file dialogs, a progress dialog, the clipboard and the browser.

#include "platform/desktop.h"
#include "platform/prompts.h"

#include <QPointer>

class QApplication;
class QProgressDialog;
class QWidget;

namespace qov::ui {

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
    // The window a box or file dialog belongs to: never one that is hidden,
    // and so never one that is being deleted.
    QWidget *ownerWindow() const;

    QPointer<QProgressDialog> m_progress;
    QPointer<QWidget> m_progressOwner;
};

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
