#pragma once
// A list that also takes typing and lets the focus go only when the typed
// text names one of its entries exactly. On leaving with such a text the
// entry is selected; otherwise the list shows no selection, turns yellow,
// says "Bitte Eingabe korrigieren." and keeps the focus: a click on another
// control of the window is refused as long as the text names no entry.
// Only text the installer typed is checked; entries chosen from the list
// or set by the program pass.

#include <QComboBox>

namespace qov::ui {

class ValidatingCombo final : public QComboBox {
    Q_OBJECT
public:
    explicit ValidatingCombo(QWidget *parent = nullptr);
    ~ValidatingCombo() override;

    // The check of leaving the list; true when the focus may go.
    bool validate();
    // True while the typed text names no entry.
    bool refusing() const { return m_refusing; }
    // Selects an entry from the program (or none with -1) and ends a
    // refusal.
    void selectEntry(int index);
    // The input lists of the thermostat and module windows check every
    // leaving, typed or not: a list that shows no entry, or whose text was
    // edited away from its entry, keeps the installer until the text names
    // one.
    void setCheckEveryLeave(bool on) { m_checkEveryLeave = on; }
    // A control that takes no part in the check: a click on it is no
    // leaving (help buttons, which take no focus either).
    static void takeNoPart(QWidget *control);

signals:
    // The typed text named this entry and it is selected now.
    void entryTyped(int index);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool needsCheck() const;
    void watchWindow(bool on);
    void setBackground(bool yellow);

    bool m_refusing = false;
    bool m_watching = false;
    bool m_pressRefused = false;
    bool m_checkEveryLeave = false;
};

}  // namespace qov::ui
