#pragma once
// "Ereignissuche": the installer picks a kind of target and one target and
// reads what controls it (and, for outputs, what it acts on); the report
// can be copied for printing from a text program. The window edits
// nothing. Callers set the preselection (BackrefPreselectKind,
// BackrefPreselectItem, BackrefDezPrefix) before it opens.

#include "backrefs/eventsearch.h"

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QTimer;

namespace qov {
class ProjectData;
}

namespace qov::backrefs::ui {

class Backref : public QDialog {
    Q_OBJECT
public:
    explicit Backref(ProjectData &pd, QWidget *parent = nullptr);

    // A coarse entry chosen: refills the fine list and shows the report of
    // its first entry.
    void chooseKind(int position);
    // A fine entry chosen: shows its report.
    void chooseTarget(int position);
    // Focus is about to leave a list: the typed text must name an entry.
    // False (list yellow, message shown) when it names none.
    bool validateKinds();
    bool validateTargets();
    // "Text in die Zwischenablage kopieren".
    void copyReport();
    // The help button: help topic 2.
    void openHelp();

    bool formReady() const { return m_formReady == 1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void applyPreselection();
    void focusTimer();
    bool validate(QComboBox *list, bool kinds);
    void focusTargets();
    void showReport(const QString &text);

    ProjectData &m_pd;
    QComboBox *m_kinds = nullptr;
    QComboBox *m_targets = nullptr;
    QPlainTextEdit *m_report = nullptr;
    QTimer *m_timer = nullptr;
    QList<FineEntry> m_entries;
    QString m_text;  // the report as built, CR LF line ends included
    int m_formReady = 0;
    bool m_validating = false;
};

// Opens the event search modally over owner.
void showBackref(QWidget *owner);

}  // namespace qov::backrefs::ui
