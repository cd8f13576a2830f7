/*
 * Offers the ways into the program in one modal dialog and turns the choice into the result of
 * exec(). Picking a recent file or going on without one works on the shared ProjectData first and
 * calls done afterwards, so the caller goes on only when that work is over; ending the program
 * leaves the data alone. Buttons and labels of the four entries sit in parallel arrays, and their
 * common index 0 to 3 is also what openRecentFile gets. The highlight is fed from two sides: a
 * signal from the labels, and the event filter for the buttons and the frame.
 */
#include "shell/ui/gruss.h"

#include "core/factory.h"
#include "projectfile/opendispatch.h"
#include "core/projectdata.h"
#include "shell/startup.h"
#include "shell/ui/haupt.h"
#include "core/ui/linklabel.h"
#include "core/ui/progressbars.h"
#include "core/ui/twips.h"
#include "core/version.h"
#include "projectfile/recentfiles.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qov::ui {

namespace {

QPixmap makerPicture()
{
    QPixmap pixmap(180, 72);
    // A new QPixmap has undefined content, so without this fill the corners outside the rounded
    // rectangle could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 84, 140));
    p.setPen(Qt::NoPen);
    // Drawn one pixel in from each edge, 178 by 70 within 180 by 72, which leaves the smoothed
    // outline room.
    p.drawRoundedRect(pixmap.rect().adjusted(1, 1, -1, -1), 10, 10);
    QFont f = p.font();
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("TERAVIN"));
    return pixmap;
}

// Holds umlauts as UTF-8 bytes, so it has to be read with fromUtf8, as the constructor does.
const char *const kDisclaimer =
    "Nutzungsbedingungen und Haftungsausschluss\n\n"
    "Dieses Programm dient der Konfiguration von TERAVIN-Anlagen durch geschulte Installateure. "
    "Prüfen Sie jede Konfiguration vor der Übertragung auf die Anlage und nach der Inbetriebnahme.\n\n"
    "Der Hersteller haftet nicht für Schäden, die aus einer fehlerhaften Konfiguration, einer "
    "unsachgemäßen Bedienung oder dem Einsatz außerhalb der vorgesehenen Anlagen entstehen, soweit "
    "das Gesetz eine solche Haftung nicht zwingend vorschreibt.";

}  // namespace

Gruss::Gruss(ProjectData &pd, QWidget *parent) : QDialog(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Gruss"));
    setWindowTitle(QStringLiteral("Willkommen bei TERAVIN Setup Rondell"));
    setModal(true);

    auto *frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    // Events can pass through the filter from here on, before the entry buttons exist; their array
    // starts out null, so the comparisons in eventFilter just fail.
    frame2->installEventFilter(this);
    auto *grid = new QGridLayout(frame2);

    m_label3 = new QLabel(QStringLiteral("Zuletzt verwendete Dateien öffnen:"), frame2);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label5 = new QLabel(QStringLiteral("Datei wird geöffnet ..."), frame2);
    m_label5->setObjectName(QStringLiteral("Label5"));
    QFont big = m_label5->font();
    big.setBold(true);
    m_label5->setFont(big);
    // Both labels share one grid cell: m_label5 is hidden at the end of the constructor, and
    // chooseEntry swaps the two.
    grid->addWidget(m_label3, 0, 0, 1, 2);
    grid->addWidget(m_label5, 0, 0, 1, 2);

    for (int k = 0; k < 4; ++k) {
        // The ampersand makes the digit a keyboard shortcut, and shown numbers start at one: k = 0
        // gives "&1 ", k = 3 gives "&4 ".
        auto *button = new QPushButton(QStringLiteral("&%1 ").arg(k + 1), frame2);
        button->setObjectName(QStringLiteral("Command1_%1").arg(k));
        button->setFixedWidth(48);
        button->installEventFilter(this);
        auto *label = new LinkLabel(QStringLiteral("Label1_%1").arg(k), QString(), frame2);
        // A label left to guess its format could take a path with angle brackets for rich text.
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(560);
        // k is captured by value, so each connection keeps its own index after the loop has moved
        // on.
        connect(button, &QPushButton::clicked, this, [this, k] { chooseEntry(k); });
        connect(label, &LinkLabel::clicked, this, [this, k] { chooseEntry(k); });
        connect(label, &LinkLabel::hovered, this, [this, k] { highlight(k); });
        grid->addWidget(button, k + 1, 0);
        grid->addWidget(label, k + 1, 1);
        m_entryButtons[k] = button;
        m_entryLabels[k] = label;
    }

    auto *ok = new QPushButton(QStringLiteral("&Weiter, ohne eine Datei zu öffnen"), frame2);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Gruss::continueWithoutFile);
    auto *command5 = new QPushButton(QStringLiteral("&Beenden"), frame2);
    command5->setObjectName(QStringLiteral("Command5"));
    connect(command5, &QPushButton::clicked, this, &Gruss::endProgram);
    m_command4 = new QPushButton(QStringLiteral("Neu in ") + GetFactory().AppVersion().toString(), frame2);
    m_command4->setObjectName(QStringLiteral("Command4"));
    connect(m_command4, &QPushButton::clicked, this, [] { Haupt::URLGoTo(newInVersionAddress()); });
    m_command2 = new QPushButton(QStringLiteral("Haftungsausschluss"), frame2);
    m_command2->setObjectName(QStringLiteral("Command2"));
    connect(m_command2, &QPushButton::clicked, this, [this] { showDisclaimer(true); });
    m_command3 = new QPushButton(QStringLiteral("Verbergen"), frame2);
    m_command3->setObjectName(QStringLiteral("Command3"));
    connect(m_command3, &QPushButton::clicked, this, [this] { showDisclaimer(false); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(command5);
    buttons->addStretch();
    buttons->addWidget(m_command4);
    buttons->addWidget(m_command2);
    buttons->addWidget(m_command3);
    grid->addLayout(buttons, 5, 0, 1, 2);

    m_text1 = new QPlainTextEdit(QString::fromUtf8(kDisclaimer), frame2);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    grid->addWidget(m_text1, 6, 0, 1, 2);

    m_progress = new QProgressBar(frame2);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    grid->addWidget(m_progress, 7, 0, 1, 2);
    grid->setRowStretch(6, 1);

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *right = new QVBoxLayout(frame1);
    auto *picture = new QLabel(frame1);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(makerPicture());
    picture->setAlignment(Qt::AlignCenter);
    auto *text2 = new QLineEdit(m_pd.ProgramTitle, frame1);
    text2->setObjectName(QStringLiteral("Text2"));
    text2->setReadOnly(true);
    auto *text3 = new QLineEdit(QStringLiteral("© TERAVIN. Alle Rechte vorbehalten."), frame1);
    text3->setObjectName(QStringLiteral("Text3"));
    text3->setReadOnly(true);
    auto *label2 = new QLabel(GetFactory().AppVersion().CommitHash(), frame1);
    label2->setObjectName(QStringLiteral("Label2"));
    right->addWidget(picture);
    right->addWidget(text2);
    right->addWidget(text3);
    right->addWidget(label2);
    right->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(frame2, 3);
    layout->addWidget(frame1, 1);

    resize(16350 / kTwipsPerPixel, 7605 / kTwipsPerPixel);
    // Qt shows child widgets together with their parent unless they were hidden explicitly, so
    // these three must be hidden before the dialog appears.
    m_text1->hide();
    m_command3->hide();
    m_label5->hide();
    loadEntries();
}

Gruss::~Gruss() = default;

// Fills the four rows from the recent list, which may be shorter: with two files, k = 2 and k = 3
// fall back to "---" and their buttons are greyed. Needs both arrays filled, so the constructor
// calls it last.
void Gruss::loadEntries()
{
    const QStringList entries = recentFiles();
    for (int k = 0; k < 4; ++k) {
        const QString entry = entries.value(k, QStringLiteral("---"));
        m_entryButtons[k]->setEnabled(entry != QLatin1String("---"));
        m_entryLabels[k]->setText(entry);
    }
}

// Makes row k bold and the others normal; -1 matches no index and so clears the highlight.
void Gruss::highlight(int k)
{
    for (int i = 0; i < 4; ++i)
        m_entryLabels[i]->setBold(i == k);
}

void Gruss::showDisclaimer(bool show)
{
    m_text1->setVisible(show);
    m_command3->setVisible(show);
    if (!show) {
        m_command2->show();
        m_command4->show();
    }
}

// Switches the dialog to its opening state, reads the file and then closes with Opened. The
// widgets change first because the dialog stays on screen while the file is read.
void Gruss::chooseEntry(int k)
{
    m_command2->hide();
    m_command4->hide();
    m_text1->hide();
    m_label3->hide();
    m_label5->show();
    for (QPushButton *b : m_entryButtons)
        b->setEnabled(false);
    {
        // The reader reports its progress in this window's bar.
        ProgressBarScope scope(m_progress, false);
        openRecentFile(m_pd, k);
    }
    // The scope above has ended by now, so the progress bar is given back before the dialog
    // closes.
    done(Opened);
}

// Also reached through reject(), so closing the frame or pressing Escape yields Untitled and not
// QDialog's own result 0.
void Gruss::continueWithoutFile()
{
    startWithoutFile(m_pd);
    done(Untitled);
}

void Gruss::endProgram() { done(EndProgram); }

// Closing the window by its frame or with Escape continues without a file,
// so the main window never starts with an empty project name.
void Gruss::reject() { continueWithoutFile(); }

// Moves the highlight with the mouse. Going from button 0 to button 1 brings a Leave, which clears
// it, then an Enter, which sets row 1. The Leave branch is needed because Qt sends the frame no
// new Enter when the pointer comes back from one of its children.
bool Gruss::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        for (int k = 0; k < 4; ++k) {
            if (watched == m_entryButtons[k]) {
                highlight(k);
                // Returning false lets the button handle the Enter itself, for instance to draw
                // its hover look.
                return false;
            }
        }
        // Told apart by object name, since the frame is a local of the constructor and no member
        // points to it.
        if (watched->objectName() == QLatin1String("Frame2"))
            highlight(-1);
    } else if (event->type() == QEvent::Leave) {
        // Leaving a button leads onto the frame's background.
        for (QPushButton *b : m_entryButtons)
            if (watched == b)
                highlight(-1);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qov::ui
