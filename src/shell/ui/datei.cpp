/*
 * Builds the modal window for file operations and passes its buttons on to the project commands. A
 * click reaches a slot, the slot calls the command with the project data, and the command's answer
 * decides through finish whether the window closes or stays for another choice. Printing and the
 * app export instead open other windows by their registered names. The constructor creates the
 * buttons first, then lays them out, connects them and finally checks whether those other windows
 * are available.
 */
#include "shell/ui/datei.h"

#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qov::ui {

namespace {

// The parent owns the button, so the caller need not delete it.
QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption, const QString &toolTip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(toolTip);
    // Push buttons in a QDialog are auto-default otherwise, and Enter would then trigger a file
    // command by accident.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Datei::Datei(ProjectData &pd, QWidget *parent) : QDialog(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Datei"));
    setWindowTitle(QStringLiteral("Datei"));
    // CustomizeWindowHint with only the title hint leaves out the close button, so the window is
    // left by "Abbrechen", Escape or a command that closes it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *frame = new QGroupBox(QStringLiteral("Dateioperationen"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    // Bold is meant for the group title only, but child widgets inherit the font of the frame.
    // Each button with a caption therefore gets the normal font below, and a new one needs it too.
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    QFont normal = bold;
    normal.setBold(false);

    // The letters after "&" (N, B, S, R, D, A) differ from each other; if two buttons shared one,
    // Alt with that letter would only move the focus between them instead of clicking.
    auto *newButton = commandButton(frame, "New", QStringLiteral("&Neues Projekt erstellen..."),
                                    QStringLiteral("Setzt alle Eingaben und Daten auf Standardwerte zurück und "
                                                   "verlangt einen Dateinamen"));
    newButton->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    auto *open = commandButton(frame, "Command2", QStringLiteral("&Bestehendes Projekt öffnen..."),
                               QStringLiteral("Ein bestehendes Projekt öffnen"));
    open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    auto *save = commandButton(frame, "Command3", QStringLiteral("Projekt &speichern"),
                               QStringLiteral("Ein Projekt unter gleichem Namen speichern"));
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto *saveAs = commandButton(frame, "Command1", QStringLiteral("P&rojekt speichern unter..."),
                                 QStringLiteral("Ein Projekt unter einem anderem Namen speichern"));
    auto *image9 = new QToolButton(frame);
    image9->setObjectName(QStringLiteral("Image9"));
    image9->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    image9->setToolTip(QStringLiteral("Infos zur TERAVIN App anzeigen"));
    image9->setAutoRaise(true);
    auto *appExport = commandButton(frame, "Command4", QStringLiteral("Exportieren für die App"), QString());
    auto *print = commandButton(frame, "Drucken", QStringLiteral("&Drucken in Datei..."),
                                QStringLiteral("Erstellt eine Datei, die in Excel oder Word formatiert und "
                                               "ausgedruckt werden kann"));
    auto *cancel = commandButton(frame, "Cancel", QStringLiteral("&Abbrechen"),
                                 QStringLiteral("Dieses Menu verlassen"));

    auto *column = new QVBoxLayout(frame);
    // The order of this list is the order of the buttons from top to bottom.
    for (QPushButton *b : {newButton, open, save, saveAs}) {
        b->setFont(normal);
        column->addWidget(b);
    }
    auto *exportRow = new QHBoxLayout;
    exportRow->addWidget(image9);
    exportRow->addWidget(appExport, 1);
    appExport->setFont(normal);
    column->addLayout(exportRow);
    print->setFont(normal);
    cancel->setFont(normal);
    column->addWidget(print);
    // The stretch takes up the spare height and so keeps "Abbrechen" at the bottom edge.
    column->addStretch();
    column->addWidget(cancel);

    auto *versionCaption = new QLabel(QStringLiteral("Aktuelle Dateiversion:"), this);
    versionCaption->setObjectName(QStringLiteral("Label1"));
    // The label copies the text when the window is built; a later change of FileVersionText does
    // not show in an open window.
    auto *version = new QLabel(m_pd.FileVersionText, this);
    version->setObjectName(QStringLiteral("Label2"));
    auto *versionRow = new QHBoxLayout;
    versionRow->addWidget(versionCaption);
    versionRow->addWidget(version, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(versionRow);
    // The measures are in twips and are divided down to pixels. The size is fixed, so an added
    // button or longer caption has to fit into it.
    setFixedSize(3855 / kTwipsPerPixel, 7680 / kTwipsPerPixel);

    connect(newButton, &QPushButton::clicked, this, &Datei::newProject);
    connect(open, &QPushButton::clicked, this, &Datei::openProject);
    connect(save, &QPushButton::clicked, this, &Datei::saveProject);
    connect(saveAs, &QPushButton::clicked, this, &Datei::saveProjectAs);
    connect(appExport, &QPushButton::clicked, this, &Datei::exportForApp);
    connect(image9, &QToolButton::clicked, this, &Datei::exportForApp);
    // This does not go through finish, so the window stays open after the print window has been
    // called.
    connect(print, &QPushButton::clicked, this, [this] { openRegisteredWindow(QStringLiteral("Drucken"), this); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // A command whose window is not in this version stays visible, disabled.
    windowAvailableFor(appExport, QStringLiteral("QOVapp_Form"), QString());
    // The names tested here must match those passed to openRegisteredWindow; otherwise a button
    // could be enabled for a window other than the one it opens. Icon and button lead to the same
    // export and are checked alike.
    windowAvailableFor(image9, QStringLiteral("QOVapp_Form"), image9->toolTip());
    windowAvailableFor(print, QStringLiteral("Drucken"), print->toolTip());
}

// Closing goes through accept, while "Abbrechen" uses reject, so the caller of the dialog can tell
// the two apart by its result.
void Datei::finish(bool close)
{
    if (close)
        accept();
}

void Datei::newProject() { finish(cmdNewProject(m_pd) == FileWindowAfter::Close); }

void Datei::openProject() { finish(cmdOpenProject(m_pd) == FileWindowAfter::Close); }

void Datei::saveProject() { finish(cmdSaveProject(m_pd) == FileWindowAfter::Close); }

// This command returns a structure, and only its member after says whether to close.
void Datei::saveProjectAs() { finish(cmdSaveProjectAs(m_pd).after == FileWindowAfter::Close); }

void Datei::exportForApp()
{
    // When the export is not allowed, the window stays open and nothing is started.
    if (!appExportAllowed(m_pd))
        return;
    openRegisteredWindow(QStringLiteral("QOVapp_Form"), this);
    // Unlike printing, the export closes this window, whatever the opened window did; the call
    // above still needs it as an argument, so closing comes last.
    accept();
}

}  // namespace qov::ui
