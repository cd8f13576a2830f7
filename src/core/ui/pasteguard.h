#pragma once
// Keeps a paste of an empty clipboard away from the text boxes of several
// lines. Qt's text control takes the first format of the clipboard's data
// without looking whether there is one, and a clipboard that holds nothing
// (no program owns it, or it was cleared) then takes the whole program
// down with every unsaved edit. The paste of nothing would insert nothing,
// so such a paste is simply not passed on; every other paste goes through
// as before.

#include <QObject>

class QApplication;

namespace qov::ui {

class PasteGuard final : public QObject {
public:
    explicit PasteGuard(QApplication &app);
    ~PasteGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QApplication &m_app;
};

}  // namespace qov::ui
