/*
 * Runs the event search dialog: a coarse list of target kinds, a fine list of the targets of the
 * chosen kind, and the report of the chosen target. Choosing a kind refills m_entries and the fine
 * list together and then chooses the first target, which builds its report; a row of the fine list
 * is therefore also an index into m_entries. Typed text is checked when the focus leaves a list
 * and ends in the same two choose functions. The constructor calls Form_Load last, because loading
 * fills the widgets and may already show a preselected report.
 */
#include "backrefs/ui/backref.h"

#include "core/projectdata.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "platform/desktop.h"
#include "platform/prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace qov::backrefs::ui {

namespace {

// Integer division drops any fraction of a pixel, for positions as well as sizes.
QRect twips(int left, int top, int width, int height)
{
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

QFont sansSerif(double points)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

void paintList(QComboBox *list, bool wrong)
{
    QPalette palette = list->palette();
    // The normal colour comes from the style, not from the list, whose own palette may still hold
    // the yellow of an earlier wrong entry.
    const QPalette normal = list->style()->standardPalette();
    palette.setColor(QPalette::Base, wrong ? QColor(255, 255, 0) : normal.color(QPalette::Base));
    list->setPalette(palette);
    // An editable list shows its text in a separate line edit, which needs the palette as well.
    if (list->lineEdit())
        list->lineEdit()->setPalette(palette);
}

const QString Searching = QStringLiteral("Anzeige des Suchergebnisses...");

}  // namespace

Backref::Backref(ProjectData &pd, QWidget *parent) : QDialog(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Backref"));
    setWindowTitle(QStringLiteral("Ereignissuche"));
    // A fixed tool window without control box, minimise or maximise.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(16215 / kTwipsPerPixel, 9210 / kTwipsPerPixel);

    auto *frame = new QGroupBox(QStringLiteral("Auswahl"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFont(sansSerif(8.25));
    frame->setGeometry(twips(120, 120, 15855, 1335));

    auto *label1 = new QLabel(QStringLiteral("Grobauswahl"), frame);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setFont(sansSerif(9.75));
    label1->setGeometry(twips(120, 390, 1695, 255));
    m_kinds = new QComboBox(frame);
    m_kinds->setObjectName(QStringLiteral("Combo2"));
    m_kinds->setEditable(true);
    m_kinds->setInsertPolicy(QComboBox::NoInsert);
    m_kinds->setGeometry(twips(1800, 360, 8055, 315));
    // The lists keep a plain font, not the frame's bold one.
    QFont plain = font();
    plain.setBold(false);
    m_kinds->setFont(plain);

    auto *label2 = new QLabel(QStringLiteral("Feinauswahl"), frame);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setFont(sansSerif(9.75));
    label2->setGeometry(twips(120, 870, 1695, 255));
    m_targets = new QComboBox(frame);
    m_targets->setObjectName(QStringLiteral("Combo1"));
    m_targets->setEditable(true);
    // Typed text must not become a new row: the rows would no longer match m_entries, which
    // chooseTarget indexes by row.
    m_targets->setInsertPolicy(QComboBox::NoInsert);
    m_targets->setMaxVisibleItems(30);
    m_targets->setGeometry(twips(1800, 840, 8055, 315));
    m_targets->setFont(plain);

    auto *help = new QToolButton(frame);
    help->setObjectName(QStringLiteral("Command20"));
    help->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    help->setGeometry(twips(15240, 330, 375, 375));
    // A click on the help button leaves the focus in the list, so it does not start the check of a
    // half-typed entry.
    help->setFocusPolicy(Qt::NoFocus);

    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("Text2"));
    m_report->setReadOnly(true);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(8.25);
    m_report->setFont(fixed);
    m_report->setGeometry(twips(120, 1560, 15975, 6735));

    auto *copy = new QPushButton(QStringLiteral("Text in die Zwischenablage kopieren"), this);
    copy->setObjectName(QStringLiteral("Command1"));
    // In a QDialog an auto-default button can be pressed by the Enter key; switched off, Enter in
    // a list does not trigger copying or closing.
    copy->setAutoDefault(false);
    copy->setGeometry(twips(10560, 8520, 3735, 495));
    auto *close = new QPushButton(QStringLiteral("Schliessen"), this);
    close->setObjectName(QStringLiteral("Command2"));
    close->setAutoDefault(false);
    close->setGeometry(twips(14760, 8520, 1335, 495));

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);

    // QComboBox sends activated for a choice by the user, not for setCurrentIndex. That lets
    // chooseKind and chooseTarget set the row themselves without being called again.
    connect(m_kinds, qOverload<int>(&QComboBox::activated), this, &Backref::chooseKind);
    connect(m_targets, qOverload<int>(&QComboBox::activated), this, &Backref::chooseTarget);
    connect(copy, &QPushButton::clicked, this, &Backref::copyReport);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QToolButton::clicked, this, &Backref::openHelp);
    connect(m_timer, &QTimer::timeout, this, &Backref::focusTimer);
    m_kinds->installEventFilter(this);
    m_targets->installEventFilter(this);

    Form_Load();
}

void Backref::Form_Load()
{
    // While this is 0, focusTargets does nothing, so the choices made during loading do not move
    // the focus. The timer does it half a second later, once the event loop runs and the flag is
    // 1.
    m_formReady = 0;
    m_timer->start(500);
    m_kinds->clear();
    for (const KindEntry &kind : targetKinds())
        m_kinds->addItem(kind.text, kind.kind);
    applyPreselection();
    m_formReady = 1;
}

void Backref::applyPreselection()
{
    const int kind = m_pd.BackrefPreselectKind;
    // Kind 0 stands for no preselection: the first row is chosen, whatever its kind.
    if (kind == 0) {
        chooseKind(0);
        return;
    }
    const int position = m_kinds->findData(kind);
    if (position < 0) {
        // An unknown kind selects nothing and shows no report.
        m_kinds->setCurrentIndex(-1);
        return;
    }
    // This has to come first, as it fills m_entries, in which the preselected item is then looked
    // up.
    chooseKind(position);
    const int target = preselectedPosition(kind, m_pd.BackrefPreselectItem, m_pd.BackrefDezPrefix, m_entries);
    // Position 0 needs no call because chooseKind has already chosen the first target; a negative
    // position keeps that choice too.
    if (target > 0)
        chooseTarget(target);
}

void Backref::chooseKind(int position)
{
    if (position < 0 || position >= m_kinds->count())
        return;
    m_kinds->setCurrentIndex(position);
    showReport(Searching);
    paintList(m_kinds, false);
    m_entries = fineEntries(m_pd, m_kinds->itemData(position).toInt());
    // Row i of the list must stay m_entries[i], so both are replaced here together and in the same
    // order. An entry without data gets an invalid QVariant.
    m_targets->clear();
    for (const FineEntry &entry : m_entries)
        m_targets->addItem(entry.text, entry.data ? QVariant(*entry.data) : QVariant());
    if (!m_entries.isEmpty())
        chooseTarget(0);
    else
        m_targets->setEditText(QString());
    focusTargets();
}

void Backref::chooseTarget(int position)
{
    // The bound is taken from m_entries because the entry is read from there below; with no
    // entries every position is refused.
    if (position < 0 || position >= m_entries.size())
        return;
    m_targets->setCurrentIndex(position);
    // The old text goes before the new report is built, so if building it raises an error, the
    // previous target's report does not stand under the new choice.
    showReport(QString());
    paintList(m_targets, false);
    const int kind = m_kinds->currentData().toInt();
    showReport(targetReport(m_pd, kind, position, m_entries[position]));
}

void Backref::showReport(const QString &text)
{
    // The member keeps the CR LF line ends for the clipboard, while the view gets a copy with
    // plain LF, because replace works in place.
    m_text = text;
    m_report->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Backref::focusTargets()
{
    if (m_formReady == 1)
        m_targets->setFocus(Qt::OtherFocusReason);
}

void Backref::focusTimer()
{
    focusTargets();
    m_timer->stop();
}

bool Backref::validateKinds() { return validate(m_kinds, true); }

bool Backref::validateTargets()
{
    // An empty fine list has nothing to name: the installer may leave it.
    if (m_targets->count() == 0)
        return true;
    return validate(m_targets, false);
}

bool Backref::validate(QComboBox *list, bool kinds)
{
    // The whole text has to match a row, upper and lower case included; part of a name is refused.
    // With row 3 current and the text of row 7 typed, found becomes 7 and that row is chosen.
    const QString typed = list->currentText();
    int found = -1;
    for (int i = 0; i < list->count() && found < 0; ++i)
        if (list->itemText(i) == typed)
            found = i;
    if (found >= 0) {
        // A different entry is chosen as with the mouse; the fine list's
        // own entry runs its report again, the coarse list keeps the
        // installer's fine choice.
        if (found != list->currentIndex() || !kinds) {
            if (kinds)
                chooseKind(found);
            else
                chooseTarget(found);
        }
        // Needed for an unchanged coarse entry, where no choose function runs to take the yellow
        // away.
        paintList(list, false);
        return true;
    }
    // The rejected text stays in the field, marked yellow, and neither the chosen row nor the
    // report changes.
    paintList(list, true);
    // The focus goes back once the move that is under way has ended.
    QTimer::singleShot(0, list, [list] { list->setFocus(Qt::OtherFocusReason); });
    platform::showMessage(QStringLiteral("Bitte Eingabe korrigieren."), platform::MsgButtons::Ok,
                          platform::MsgIcon::Information, QStringLiteral("Information"));
    return false;
}

bool Backref::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_validating && (watched == m_kinds || watched == m_targets)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Only a move of the focus inside the window is checked, not a box
        // or another window taking it.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
            reason == Qt::ShortcutFocusReason) {
            // A check can open a message box or shift the focus, and the FocusOut events this
            // causes arrive before it returns. The flag keeps them from starting a second check
            // inside the first.
            m_validating = true;
            if (watched == m_kinds)
                validateKinds();
            else
                validateTargets();
            m_validating = false;
        }
    }
    // The event is passed on whatever the check found, so the list still handles its own loss of
    // focus; a wrong entry is answered by setting the focus back later.
    return QDialog::eventFilter(watched, event);
}

void Backref::copyReport() { platform::desktop().setClipboardText(m_text); }

void Backref::openHelp()
{
    m_pd.HelpTopic = 2;
    qov::ui::openRegisteredWindow(QStringLiteral("Hilfefenster"), this);
}

void showBackref(QWidget *owner)
{
    // A new window is built for each call and exec returns when it closes. The preselection is
    // read from the project data in the constructor, so a caller has to set it before this call.
    Backref window(projectData(), owner);
    window.exec();
}

}  // namespace qov::backrefs::ui
