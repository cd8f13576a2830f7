#pragma once
// A window whose close box and Escape key close it the way its own closing
// button does: the window's closing runs, and may store, check and keep the
// window open, instead of the window ending without it.

#include <QDialog>

namespace qov::ui {

class OwnCloseDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override;

protected:
    // What the close box and Escape do: typically cancel an open panel,
    // then run the closing button's handler, which calls closeNow() when
    // the window may close.
    virtual void closeFromFrame() = 0;
    // Ends the window (accepted), past closeFromFrame.
    void closeNow();
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closing = false;
};

}  // namespace qov::ui
