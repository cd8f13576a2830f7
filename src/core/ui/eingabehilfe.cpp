/*
 * Builds a fixed-size modal dialog that first asks for a service code and, once IsServiceCodeEntry
 * accepts it, swaps the code frame for a tab bar with two pages. The constructor creates and wires
 * the widgets and ends with Form_Load, which leaves just the code frame in view. A refused code
 * goes through m_wrongEntryPause to answerWrongEntry and back to the entry. On the second page a
 * confirmed reset passes from Command6_Click to m_timer: Timer1_Timer counts the ticks and then
 * does the work, and m_resetRunning keeps the dialog open in between.
 */
#include "core/ui/eingabehilfe.h"

#include "core/projectdata.h"
#include "core/servicecode.h"
#include "core/ui/twips.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qov::ui {

namespace {

// Integer division drops the fraction of a pixel, so lengths converted one by one can add up to
// less than their converted sum.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// The range of the bar and the tick count in Timer1_Timer both use this value, so the last tick
// before the reset fills the bar exactly.
constexpr int kProgressSteps = 60;
// Follows the order of the addTab calls in the constructor. TabStrip1_Click takes an index other
// than this one for the Diverse page.
constexpr int kTabBo = 0;
constexpr int kTabDiverse = 1;

struct AddressField {
    const char *label;
    const char *value;
};

// Entry i belongs to m_address[i] and to row i + 1 of the grid on page 1, so the table, the array
// and the loops up to 4 have to change together.
const AddressField kAddressFields[4] = {
    {"Adresse 0...127 (Tunneling-Adressblock)", "1"},
    {"Adresse 0...250 (belegt 6 Eingangsadressen, Block 1)", "200"},
    {"Adresse 0...250 (belegt 6 Eingangsadressen, Block 2)", "206"},
    {"Adresse 0...56 (belegt 8 Switch-Adressen)", "32"},
};
const QString kAnswerDefault = QStringLiteral("Antwort ...");

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog Qt lets a focused push button claim Enter by default. Switching that off leaves
    // Enter to the OK button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// The widgets and timers hang below the dialog as Qt children and are deleted with it. pd is kept
// as a reference and has to outlive the dialog.
Eingabehilfe::Eingabehilfe(ProjectData &pd, QWidget *parent) : QDialog(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Eingabehilfe"));
    setWindowTitle(QStringLiteral("Konfiguration über Tunnel"));

    // ---- Code entry -----------------------------------------------------
    m_codeFrame = new QGroupBox(QStringLiteral("Passwort"), this);
    m_codeFrame->setObjectName(QStringLiteral("Frame9"));
    m_codeLabel = new QLabel(QStringLiteral("Bitte Passwort eingeben:"), m_codeFrame);
    m_codeLabel->setObjectName(QStringLiteral("Label6"));
    // The code is not shown on screen while it is typed.
    m_codeEntry = new QLineEdit(m_codeFrame);
    m_codeEntry->setObjectName(QStringLiteral("Text5"));
    m_codeEntry->setEchoMode(QLineEdit::Password);
    m_ok = new QPushButton(QStringLiteral("&OK"), m_codeFrame);
    m_ok->setObjectName(QStringLiteral("Command4"));
    m_ok->setDefault(true);
    auto *cancel = button(QStringLiteral("&Abbrechen"), QStringLiteral("Command5"), m_codeFrame);
    auto *codeLayout = new QGridLayout(m_codeFrame);
    codeLayout->addWidget(m_codeLabel, 0, 0, 1, 2);
    codeLayout->addWidget(m_codeEntry, 1, 0, 1, 2);
    codeLayout->addWidget(m_ok, 2, 0);
    codeLayout->addWidget(cancel, 2, 1);
    m_codeFrame->setGeometry(px(1560), px(520), px(7200), px(2400));

    // ---- Tabs -------------------------------------------------------------
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->addTab(QStringLiteral("B+O"));
    m_tabs->addTab(QStringLiteral("Diverse"));
    m_tabs->setGeometry(px(240), px(300), px(4000), px(420));
    // Both pages share this rectangle: the width is 10545 twips less a margin of 240 on either
    // side, the height 6105 less the 720 above the page and 240 below it.
    const QRect page(px(240), px(720), px(10545) - 2 * px(240), px(6105) - px(720) - px(240));

    // ---- Page 1: B+O ----------------------------------------------------------
    m_page1 = new QGroupBox(QStringLiteral("Konfiguration B+O"), this);
    m_page1->setObjectName(QStringLiteral("Frame1"));
    auto *heading =
        new QLabel(QStringLiteral("Konfiguration Buskoppler CAN <---> Masterlink-Gateway B+O über RS232"), m_page1);
    heading->setObjectName(QStringLiteral("Label5"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(12);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setWordWrap(true);
    auto *grid = new QGridLayout(m_page1);
    grid->addWidget(heading, 0, 0, 1, 2);
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromUtf8(kAddressFields[i].label), m_page1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        m_address[i] = new QLineEdit(m_page1);
        m_address[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        label->setBuddy(m_address[i]);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(m_address[i], i + 1, 1);
    }
    auto *standard = button(QStringLiteral("Standard"), QStringLiteral("Command2"), m_page1);
    grid->addWidget(standard, 5, 1);
    const QString commands[3] = {QStringLiteral("B+O Adressen im QOVnet zum Buskoppler senden (AX)"),
                                 QStringLiteral("Kontrollieren (Ax)"), QStringLiteral("Aus Master holen (X)")};
    grid->addWidget(button(commands[0], QStringLiteral("Command1_0"), m_page1), 6, 0, 1, 2);
    for (int i = 1; i < 3; ++i)
        grid->addWidget(button(commands[i], QStringLiteral("Command1_%1").arg(i), m_page1), 6 + i, 0);
    // The answer fields stand in rows 7 and 8, beside the buttons Command1_1 and Command1_2, and
    // are named Text9 and Text10.
    for (int i = 0; i < 2; ++i) {
        m_answer[i] = new QLineEdit(m_page1);
        m_answer[i]->setObjectName(QStringLiteral("Text%1").arg(9 + i));
        m_answer[i]->setReadOnly(true);
        QPalette grey = m_answer[i]->palette();
        // The window's own colour marks the field as one that takes no entry, while it stays
        // enabled and its text can still be selected.
        grey.setColor(QPalette::Base, palette().color(QPalette::Window));
        m_answer[i]->setPalette(grey);
        grid->addWidget(m_answer[i], 7 + i, 1);
    }
    auto *close1 = button(QStringLiteral("&Schliessen"), QStringLiteral("Command3"), m_page1);
    grid->addWidget(close1, 9, 1, Qt::AlignRight);
    m_page1->setGeometry(page);

    // ---- Page 2: Diverse ----------------------------------------------------------
    m_page2 = new QGroupBox(QStringLiteral("Diverse Sonderfunktionen"), this);
    m_page2->setObjectName(QStringLiteral("Frame2"));
    m_resetButton = button(QStringLiteral("Alle Eigenschaften der App löschen (Defaultwerte)"),
                           QStringLiteral("Command6"), m_page2);
    m_progress = new QProgressBar(m_page2);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, kProgressSteps);
    m_progress->setTextVisible(false);
    m_page2Close = button(QStringLiteral("&Schliessen"), QStringLiteral("Command7"), m_page2);
    auto *column = new QVBoxLayout(m_page2);
    column->addWidget(m_resetButton, 0, Qt::AlignLeft);
    column->addWidget(m_progress);
    column->addStretch(1);
    column->addWidget(m_page2Close, 0, Qt::AlignRight);
    m_page2->setGeometry(page);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_wrongEntryPause = new QTimer(this);
    m_wrongEntryPause->setSingleShot(true);

    connect(m_codeEntry, &QLineEdit::textChanged, this, [this] { Text5_Change(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(close1, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_page2Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(standard, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(m_wrongEntryPause, &QTimer::timeout, this, [this] { answerWrongEntry(); });

    // Has to come last, since it hides, fills and focuses widgets through the members set above.
    Form_Load();
}

void Eingabehilfe::Form_Load()
{
    setFixedSize(px(10545), px(6105));
    m_tabs->hide();
    m_page1->hide();
    m_page2->hide();
    setAddressDefaults();
    m_codeEntry->setFocus();
}

void Eingabehilfe::setAddressDefaults()
{
    for (int i = 0; i < 4; ++i)
        m_address[i]->setText(QString::fromUtf8(kAddressFields[i].value));
    for (QLineEdit *answer : m_answer)
        answer->setText(kAnswerDefault);
}

void Eingabehilfe::Text5_Change()
{
    // Enter typed or pasted into the entry ends it, as the OK button does.
    if (m_codeEntry->text().contains(QLatin1Char('\n')))
        Command4_Click();
}

void Eingabehilfe::Command4_Click()
{
    // A second call while the pause runs must not restart it or test the entry again.
    if (m_wrongEntryPause->isActive())
        return;
    if (!IsServiceCodeEntry(m_codeEntry->text())) {
        // The answer comes after a pause, and the entry waits meanwhile.
        m_codeEntry->setEnabled(false);
        m_ok->setEnabled(false);
        // A pause of zero or less is answered at once; otherwise the single-shot timer calls
        // answerWrongEntry later and the event loop keeps running meanwhile.
        const auto pause = wrongServiceCodePause();
        if (pause.count() <= 0)
            answerWrongEntry();
        else
            m_wrongEntryPause->start(pause);
        return;
    }
    {
        // With the signals blocked, emptying the entry does not run Text5_Change from inside this
        // method.
        const QSignalBlocker quiet(m_codeEntry);
        m_codeEntry->clear();
    }
    m_codeFrame->hide();
    m_tabs->show();
    m_page1->show();
    {
        // The bar still stands on B+O, so the change of index would call TabStrip1_Click by
        // itself. Blocking it leaves the one explicit call below, which works whatever the index
        // was before.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(kTabDiverse);
    }
    TabStrip1_Click();
}

void Eingabehilfe::answerWrongEntry()
{
    m_codeLabel->setText(QStringLiteral("Falsch, erneut versuchen:"));
    QFont bold = m_codeLabel->font();
    bold.setBold(true);
    m_codeLabel->setFont(bold);
    {
        const QSignalBlocker quiet(m_codeEntry);
        m_codeEntry->clear();
    }
    // Enabling comes before setFocus, because a disabled widget cannot take the focus.
    m_codeEntry->setEnabled(true);
    m_ok->setEnabled(true);
    m_codeEntry->setFocus();
}

void Eingabehilfe::TabStrip1_Click()
{
    if (m_tabs->currentIndex() == kTabBo) {
        m_page1->show();
        m_page2->hide();
    } else {
        m_page1->hide();
        m_page2->show();
        m_progress->setValue(0);
    }
}

void Eingabehilfe::Command2_Click() { setAddressDefaults(); }

void Eingabehilfe::Command6_Click()
{
    // A second start would reset m_ticks under the running timer and push a second wait cursor.
    if (m_resetRunning)
        return;
    if (platform::showMessage(QStringLiteral("Alle Eigenschaften für TERAVIN App löschen (Defaultwerte)?"),
                              platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                              QStringLiteral("TERAVIN App"), 3)
        != platform::MsgAnswer::Yes)
        return;

    // Set once the question has been answered with Yes; from here on done and closeEvent refuse to
    // close the dialog until Timer1_Timer clears the flag.
    m_resetRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_resetButton->setEnabled(false);
    m_page2Close->setEnabled(false);
    // The bar fills in 61 ticks of the timer before the reset is done.
    m_ticks = 0;
    m_progress->setValue(0);
    m_timer->start(1);
}

// Ticks 1 to 60 move the bar; tick 61 stops the timer and runs the reset in the same call. The
// count lives in m_ticks and not in the bar, which TabStrip1_Click may set back to 0 when the tab
// is changed.
void Eingabehilfe::Timer1_Timer()
{
    ++m_ticks;
    if (m_ticks <= kProgressSteps) {
        m_progress->setValue(m_ticks);
        return;
    }
    m_timer->stop();
    ResetAllWebAppElements(m_pd);
    // Takes back the cursor set in Command6_Click. The two calls have to stay paired, as Qt keeps
    // override cursors on a stack.
    QApplication::restoreOverrideCursor();
    m_resetButton->setEnabled(true);
    m_page2Close->setEnabled(true);
    m_resetRunning = false;
}

// Cancel, the two close buttons and Escape arrive here through reject. Closing during the reset
// would destroy the timer, and with it the tick that does the work and restores the cursor.
void Eingabehilfe::done(int result)
{
    if (m_resetRunning)
        return;  // the reset finishes first
    QDialog::done(result);
}

void Eingabehilfe::closeEvent(QCloseEvent *event)
{
    if (m_resetRunning) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Blocks until the dialog is closed. Each call builds a new dialog, so the code is asked for again
// each time.
void showEingabehilfe(QWidget *owner)
{
    Eingabehilfe dialog(projectData(), owner);
    dialog.exec();
}

}  // namespace qov::ui
