/*
 * A read-only view of MessageText that stays registered as its viewer for its whole lifetime.
 */
#pragma once
// The main window.

#include <QMainWindow>

class QPlainTextEdit;

namespace qov::ui {

class Haupt final : public QMainWindow {
    Q_OBJECT
public:
    explicit Haupt(QWidget *parent = nullptr);
    ~Haupt() override;

private:
    QPlainTextEdit *m_messages = nullptr;
};

}  // namespace qov::ui
