/*
 * Builds the main window in code, starts the project session and ends it, and opens the program's
 * other windows by their registered names. The constructor only builds; load has to follow,
 * because it prepares the project data, opens a file or runs the start window, and sets m_loaded,
 * without which closeEvent neither asks nor writes settings. Everything works on one ProjectData
 * held by reference: some commands leave a preselection in it before openWindow, and caption,
 * notes and status bar are drawn from it again afterwards where a command may have changed them.
 * The notes exist in two forms, LF in the box and CR LF in the project.
 */
#include "shell/ui/haupt.h"

#include "core/logger.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/projectreset.h"
#include "shell/startup.h"
#include "shell/ui/datei.h"
#include "shell/ui/gruss.h"
#include "core/ui/clickguard.h"
#include "core/ui/ipanzeige.h"
#include "core/ui/linklabel.h"
#include "core/ui/progressbars.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "platform/tcpclient.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace qov::ui {

namespace {

// The content frame the scroll bars move.
constexpr int kFrameWidth = 1580;
// The frame keeps this size however large the main window is; layoutScrollBars compares it with
// the visible area.
constexpr int kFrameHeight = 800;

// The box shows line breaks as LF; the project keeps them as CR LF, and
// the notes limit counts them so.
QString notesToStored(const QString &boxText)
{
    // Works on a copy because replace changes the string in place. The input must hold bare LF:
    // "a\nb" with 3 characters becomes 4, while a CR LF already there would turn into CR CR LF.
    QString stored = boxText;
    return stored.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The reverse of notesToStored. A CR that stands alone is not converted, which is why notesEdited
// never leaves one at the cut.
QString notesToBox(const QString &stored)
{
    QString box = stored;
    return box.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Menu entries and the first status panel ask this once, while they are built, so a window has to
// be registered before Haupt is constructed to be reachable from them.
bool available(const QString &window) { return bool(registeredWindow(window)); }

// One command button. The name serves as object name and as the key under which buildContent finds
// the button again, so renaming it here means renaming it there; caption and tool tip are UTF-8,
// the name is read as Latin-1.
struct MainButton {
    const char *name;
    const char *caption;
    const char *toolTip;
};

// The command buttons in their order, with the windows they open.
const MainButton kButtons[] = {
    {"Dateien", "Daten", "Datei Neu, Öffnen und Speichern"},
    {"Eingaenge", "Taster, Eingänge, Thermo",
     "Texte für Ein-/Ausgänge definieren und Verknüpfungen/Funktionen festlegen"},
    {"Uhr_button", "Schaltuhren, Sequenzer", "Schaltzeiten für die Ausgänge festlegen"},
    {"Timer_button", "Timer-Manager", "Timerfunktionen (z. B. Treppenhausfunktion) definieren"},
    {"Command6", "Aktoren-Eigenschaften",
     "Erweiterte Eigenschaften und Zustand der Ausgänge bei einem Neustart festlegen"},
    {"Command1", "Daten zum Master senden", "Konfiguration zum Master senden, Uhr richten, Web-App generieren und senden"},
    {"Command2", "Wetterstation", "Wetterfunktionen definieren"},
    {"Command3", "Audiogeräte", "Audiogeräte zuweisen und konfigurieren"},
    {"Command4", "Logikmodule", "Logikfunktionen definieren"},
    {"Command5", "Funktionsmodule", "Funktionsmodule definieren"},
    {"Closen", "Beenden", "<<TERAVIN Setup Rondell>> beenden"},
};

const char *const kNewsEthernet =
    "Die Konfiguration wird immer über Ethernet übertragen; dazu wird ein Router benötigt. "
    "Der USB-Anschluss auf der Vorderseite des Masters dient nur dem Service und darf nicht mit einem PC "
    "verbunden werden.";
const char *const kNewsInputModule =
    "Das 4-fach-Eingangsmodul der zweiten Generation \"TERAVIN Ein 04 KS Mk2\" kennt zwei Betriebsarten: als "
    "Tastereingang oder mit eigenen Parametersätzen je Eingang. Die Betriebsart wählen Sie in den Eigenschaften "
    "des Moduls.";

}  // namespace

// Binds the window to the shared project data. The other constructor takes a ProjectData from its
// caller, which must outlive the window because only a reference is kept.
Haupt::Haupt(QWidget *parent) : Haupt(projectData(), parent) {}

Haupt::Haupt(ProjectData &pd, QWidget *parent) : QMainWindow(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Haupt"));
    setWindowTitle(programTitle());
    // load calls this when no file came from the command line and compares the result with
    // Gruss::EndProgram, so a replacement has to return Gruss outcomes too.
    m_startWindow = [](ProjectData &data) {
        Gruss start(data);
        return start.exec();
    };

    // The content comes first: the message box used below and the links that UpdateStatusBar
    // touches are created in it.
    buildContent();
    buildMenus();
    buildStatusBar();

    // Takes over the text collected so far; the viewer set next passes on what comes later.
    m_messages->setPlainText(MessageText::text());
    MessageText::setViewer([this](const QString &text) { m_messages->setPlainText(text); });
    MainStatusBar::setUpdater([this] { UpdateStatusBar(); });
    resize(23950 / kTwipsPerPixel, 13000 / kTwipsPerPixel);
}

// Both callbacks hold a pointer to this window. Left in place, the next message or status update
// after its end would call into a destroyed object.
Haupt::~Haupt()
{
    MessageText::setViewer({});
    MainStatusBar::setUpdater({});
}

// ---- Building the window ---------------------------------------------------

void Haupt::buildContent()
{
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("ClientArea"));
    m_area->installEventFilter(this);
    setCentralWidget(m_area);

    m_frameWindow = new QWidget(m_area);
    m_frameWindow->setObjectName(QStringLiteral("FrameWindow"));
    // No layout manages the frame inside m_area, so the positions set by the scroll bars stay as
    // they are.
    m_frameWindow->setFixedSize(kFrameWidth, kFrameHeight);
    auto *grid = new QGridLayout(m_frameWindow);

    // Notes.
    m_frame1 = new QGroupBox(QStringLiteral("Notizen zur aktuellen Datei"), m_frameWindow);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_notes = new QPlainTextEdit(m_frame1);
    m_notes->setObjectName(QStringLiteral("Notizen"));
    m_notes->setToolTip(notesToolTip());
    m_notesGauge = new QProgressBar(m_frame1);
    m_notesGauge->setObjectName(QStringLiteral("ProgressBar2"));
    m_notesGauge->setRange(0, 100);
    m_notesGauge->setValue(0);
    auto *notesLayout = new QVBoxLayout(m_frame1);
    notesLayout->addWidget(m_notes, 1);
    notesLayout->addWidget(m_notesGauge);
    // textChanged also fires when code sets the text, so code that fills the box must block the
    // signal or it counts as an edit.
    connect(m_notes, &QPlainTextEdit::textChanged, this, &Haupt::notesEdited);

    // Messages.
    auto *frame3 = new QGroupBox(QStringLiteral("Meldungen"), m_frameWindow);
    frame3->setObjectName(QStringLiteral("Frame3"));
    m_messages = new QPlainTextEdit(frame3);
    m_messages->setObjectName(QStringLiteral("Text10"));
    m_messages->setReadOnly(true);
    auto *messagesLayout = new QVBoxLayout(frame3);
    messagesLayout->addWidget(m_messages);

    // Command buttons.
    auto *frame2 = new QGroupBox(QStringLiteral("Hauptfunktionen"), m_frameWindow);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto *buttons = new QVBoxLayout(frame2);
    // Needed only while the window is built. A name that is not in kButtons gives a null pointer,
    // which the code below would dereference.
    QHash<QString, QPushButton *> byName;
    for (const MainButton &button : kButtons) {
        auto *b = new QPushButton(QString::fromUtf8(button.caption), frame2);
        b->setObjectName(QString::fromLatin1(button.name));
        b->setToolTip(QString::fromUtf8(button.toolTip));
        b->setMinimumHeight(34);
        buttons->addWidget(b);
        byName.insert(b->objectName(), b);
    }
    buttons->addStretch();
    m_text3 = new QLineEdit(m_frameWindow);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_text3->setReadOnly(true);
    m_text3->hide();

    connect(byName.value(QStringLiteral("Dateien")), &QPushButton::clicked, this, &Haupt::openFileWindow);
    // Goes through close() and so through closeEvent, which gives this button the same question as
    // the window's close box.
    connect(byName.value(QStringLiteral("Closen")), &QPushButton::clicked, this, &QWidget::close);

    // The input window opens on the release of any mouse button, not from
    // the keyboard.
    m_eingaenge = byName.value(QStringLiteral("Eingaenge"));
    m_eingaenge->installEventFilter(this);

    // Connects the button only if its window is available. run is copied into the connection,
    // whereas the references this lambda captures are good only until buildContent returns.
    auto windowButton = [&](const char *name, const QString &window, std::function<void()> run) {
        QPushButton *b = byName.value(QString::fromLatin1(name));
        if (windowAvailableFor(b, window, b->toolTip()))
            connect(b, &QPushButton::clicked, this, run);
    };
    // The result is not needed, as no clicked signal is connected here; eventFilter opens the
    // window and checks there whether the button is enabled.
    windowAvailableFor(m_eingaenge, QStringLiteral("Einmask8"), m_eingaenge->toolTip());
    windowButton("Uhr_button", QStringLiteral("Uhr"), [this] { openWindow(QStringLiteral("Uhr")); });
    windowButton("Timer_button", QStringLiteral("Timer_trepp"), [this] { openWindow(QStringLiteral("Timer_trepp")); });
    QPushButton *command6 = byName.value(QStringLiteral("Command6"));
    windowButton("Command6", QStringLiteral("Actmask_init"), [this, command6] {
        // Focus is moved to the notes first, because disabling a button that has the focus makes
        // Qt pass it on to the next widget in the chain.
        m_notes->setFocus();
        command6->setEnabled(false);
        m_pd.PreselectedDezAddress = QStringLiteral("9999");
        openWindow(QStringLiteral("Actmask_init"));
        // Enabled before setFocus, since a disabled widget cannot take the focus.
        command6->setEnabled(true);
        command6->setFocus();
    });
    windowButton("Command1", QStringLiteral("Init_flash"), [this] { openWindow(QStringLiteral("Init_flash")); });
    windowButton("Command2", QStringLiteral("Wetterlogik"), [this] {
        // Asked at each click and not while building, because the answer comes from the project
        // data, which may belong to another file by then.
        if (weatherStationAvailable(m_pd))
            openWindow(QStringLiteral("Wetterlogik"));
    });
    windowButton("Command3", QStringLiteral("UPnP_Fenster"), [this] { openWindow(QStringLiteral("UPnP_Fenster")); });
    windowButton("Command4", QStringLiteral("Logic_Fenster"), [this] { openWindow(QStringLiteral("Logic_Fenster")); });
    windowButton("Command5", QStringLiteral("Funktionsmodule"),
                 [this] { openWindow(QStringLiteral("Funktionsmodule")); });

    // Links.
    auto *frameLinks = new QGroupBox(m_frameWindow);
    frameLinks->setObjectName(QStringLiteral("FrameLinks"));
    auto *links = new QVBoxLayout(frameLinks);
    const QString maker = makerWebAddress();
    const QString makerCaption = QString(maker).remove(QStringLiteral("https://"));
    const std::pair<const char *, QString> linkLabels[] = {
        {"Label1", QStringLiteral("Web-App des Masters aufrufen")},
        {"Label2", makerCaption},
        {"Label3", QStringLiteral("Wetterwerte anschauen")},
        {"Label4", QStringLiteral("Touchpanelreferenzen anschauen")},
    };
    // The position in linkLabels becomes the index in m_links. The connections below and
    // UpdateStatusBar address the links as 0 to 3, so a new one belongs at the end.
    for (const auto &[name, caption] : linkLabels) {
        auto *label = new LinkLabel(QString::fromLatin1(name), caption, frameLinks);
        label->setLinkColour(QColor(0, 0, 192));
        connect(label, &LinkLabel::hovered, this, [this, label] { highlightLink(label); });
        links->addWidget(label);
        m_links.append(label);
    }
    links->addStretch();
    // The address is worked out at the click, so it follows the project that is open then.
    connect(m_links[0], &LinkLabel::clicked, this, [this] {
        URLGoTo(masterWebAppAddress(m_pd), masterWebAppAddressAsTyped(m_pd));
    });
    connect(m_links[1], &LinkLabel::clicked, this, [this] { URLGoTo(makerWebAddress()); });
    m_links[1]->setToolTip(maker);
    if (windowAvailableFor(m_links[2], QStringLiteral("Wetterdisplay"), QString())) {
        connect(m_links[2], &LinkLabel::clicked, this, [this] {
            if (weatherStationAvailable(m_pd))
                openWindow(QStringLiteral("Wetterdisplay"));
        });
    }
    if (windowAvailableFor(m_links[3], QStringLiteral("Touchpanel_Referenz"), QString()))
        connect(m_links[3], &LinkLabel::clicked, this, [this] { openWindow(QStringLiteral("Touchpanel_Referenz")); });

    // News.
    auto *frameNews = new QGroupBox(QStringLiteral("News"), m_frameWindow);
    frameNews->setObjectName(QStringLiteral("FrameNews"));
    auto *news = new QGridLayout(frameNews);
    const std::pair<QStyle::StandardPixmap, const char *> newsItems[] = {
        {QStyle::SP_DriveNetIcon, kNewsEthernet},
        {QStyle::SP_MessageBoxInformation, kNewsInputModule},
    };
    int row = 0;
    for (const auto &[icon, text] : newsItems) {
        auto *picture = new QLabel(frameNews);
        picture->setObjectName(QStringLiteral("NewsPicture%1").arg(row + 1));
        picture->setPixmap(style()->standardIcon(icon).pixmap(48, 48));
        picture->setAlignment(Qt::AlignTop);
        auto *label = new QLabel(QString::fromUtf8(text), frameNews);
        label->setObjectName(QStringLiteral("NewsText%1").arg(row + 1));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        news->addWidget(picture, row, 0);
        news->addWidget(label, row, 1);
        ++row;
    }
    news->setColumnStretch(1, 1);
    // After two items row is 2, the first empty row; giving it the stretch pushes the news to the
    // top.
    news->setRowStretch(row, 1);

    m_progress = new QProgressBar(m_frameWindow);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->hide();

    auto *right = new QVBoxLayout;
    right->addWidget(frameLinks);
    right->addWidget(frameNews, 1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(frame2, 1);
    middle->addWidget(m_text3);
    grid->addWidget(m_frame1, 0, 0);
    grid->addWidget(frame3, 1, 0);
    // The buttons span both rows in column 1, as the links and news do in column 2; notes and
    // messages share column 0, one per row.
    grid->addLayout(middle, 0, 1, 2, 1);
    grid->addLayout(right, 0, 2, 2, 1);
    grid->addWidget(m_progress, 2, 0, 1, 3);
    // Width is shared 5 to 2 to 3, so the notes and messages get about half of it.
    grid->setColumnStretch(0, 5);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 3);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);

    // The bars belong to m_area and not to the frame; as children of the frame they would scroll
    // away with it.
    m_hScroll = new QScrollBar(Qt::Horizontal, m_area);
    m_hScroll->setObjectName(QStringLiteral("HScroll1"));
    m_vScroll = new QScrollBar(Qt::Vertical, m_area);
    m_vScroll->setObjectName(QStringLiteral("VScroll1"));
    m_hScroll->hide();
    m_vScroll->hide();
    // Scrolling moves the frame the opposite way: value 100 puts it at x = -100, so what lay 100
    // pixels in appears at the left edge. Each bar keeps the other's coordinate.
    connect(m_hScroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_frameWindow->move(-value, m_frameWindow->y()); });
    connect(m_vScroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_frameWindow->move(m_frameWindow->x(), -value); });
}

void Haupt::buildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));

    // Takes a QWidget because entries go both into menus and straight onto the menu bar. The
    // window is the parent of each action.
    auto action = [this](QWidget *menu, const char *name, const QString &caption) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        menu->addAction(a);
        return a;
    };
    // An entry that opens a window: runs before, the window, then after.
    auto windowAction = [this, action](QWidget *menu, const char *name, const QString &caption, const QString &window,
                                       std::function<void()> before = {}, std::function<void()> after = {}) {
        QAction *a = action(menu, name, caption);
        if (!available(window)) {
            a->setEnabled(false);
            a->setToolTip(notAvailableToolTip(caption));
            return a;
        }
        // Runs when the entry is chosen and holds copies of all three arguments. before and after
        // may be left out, since an empty std::function tests as false; after runs once openWindow
        // has returned.
        connect(a, &QAction::triggered, this, [this, window, before, after] {
            if (before)
                before();
            openWindow(window);
            if (after)
                after();
        });
        return a;
    };
    auto menu = [bar](const char *name, const QString &title) {
        QMenu *m = bar->addMenu(title);
        m->setObjectName(QString::fromLatin1(name));
        // A QMenu does not show the tool tips of its actions by default, so the explanation on a
        // disabled entry would go unseen.
        m->setToolTipsVisible(true);
        return m;
    };

    QMenu *tools = menu("mnu", QStringLiteral("Tools"));
    windowAction(tools, "backref_command", QStringLiteral("Ereignissuche"), QStringLiteral("Backref"), [this] {
        // Set again at each opening, so a choice left over from earlier does not carry into this
        // one.
        m_pd.BackrefPreselectKind = 1;
        m_pd.BackrefPreselectItem = 0;
    });
    connect(action(tools, "mnu_AbmeldenPasswort", QStringLiteral("Abmelden")), &QAction::triggered, this,
            [this] { askLogOut(m_pd); });
    connect(action(tools, "mnu_Cmd", QStringLiteral("Anzeige IPCONFIG")), &QAction::triggered, this,
            &Haupt::openIpDisplay);
    tools->addSeparator()->setObjectName(QStringLiteral("mnu_Trenn1"));
    action(tools, "neustartlist", QStringLiteral("Auflisten aller Busteilnehmer"))->setEnabled(false);
    action(tools, "protokoll", QStringLiteral("Protokollieren aller Ereignisse"))->setEnabled(false);
    action(tools, "backtonormal", QStringLiteral("Zurück zur normalen Betriebsart"))->setEnabled(false);
    tools->addSeparator()->setObjectName(QStringLiteral("mnu_Trenn2"));
    windowAction(tools, "Sonderfunktionen", QStringLiteral("Sonderfunktionen"), QStringLiteral("Eingabehilfe"));

    windowAction(bar, "start_storentimer", QStringLiteral("Storenparameter"), QStringLiteral("Storentimer"));

    QMenu *options = menu("Optionen", QStringLiteral("Optionen"));
    // The empty braces skip the before step; afterwards the status bar is refreshed, as the
    // settings it shows may have changed.
    windowAction(options, "System_Optionen", QStringLiteral("IP-Adresse und Wetterstation"), QStringLiteral("Setup"),
                 {}, [this] { UpdateStatusBar(); });
    windowAction(options, "mnu_rgbWerte", QStringLiteral("Tasten-LED-Farben RGB"), QStringLiteral("Setup_RGB"));

    windowAction(bar, "mnu_Zeige_Fotos", QStringLiteral("Schemas"), QStringLiteral("Fotos"),
                 [this] { m_pd.PictureIndex = 1; });
    windowAction(bar, "Sonnenrechner", QStringLiteral("Sonnen-Info"), QStringLiteral("Uhr_Astro_Rechner"));
    windowAction(bar, "Touchpanel_Mnu", QStringLiteral("Touchpanel"), QStringLiteral("Touchpanel_Referenz"));

    QMenu *cameras = menu("Kameras", QStringLiteral("IP-Kameras"));
    windowAction(cameras, "IP_WebApp_Kameras_Mnu", QStringLiteral("Web-App-Kameras (neu)"),
                 QStringLiteral("IP_WebApp_Kameras"));
    windowAction(cameras, "IP_Kameras_Mnu", QStringLiteral("TERAVIN App Kamera-Funktionen (veraltet)"),
                 QStringLiteral("IP_Kameras"));

    windowAction(bar, "mnu_EnoceanSetup", QStringLiteral("Zephyr (Funk)"), QStringLiteral("Setup_Enocean"));
    windowAction(bar, "mnu_Thermo", QStringLiteral("Thermostaten"), QStringLiteral("Thermologik"), [this] {
        // Both values are written before the window opens, so each start from the menu begins with
        // the same ones.
        m_pd.CurrentThermostat = 0;
        m_pd.ThermoOpenMode = 1;
    });

    QMenu *info = menu("Info", QStringLiteral("Info"));
    connect(action(info, "mnu_UpdateAssistent", QStringLiteral("Update-Assistent")), &QAction::triggered, this,
            [] { showUpdateAssistantInfo(); });
    info->addSeparator()->setObjectName(QStringLiteral("mnu_Trenn3"));
    windowAction(info, "InfoQOVlink", QStringLiteral("Info zu <<TERAVIN Setup Rondell>>"),
                 QStringLiteral("Infofenster"));

    QMenu *help = menu("mnu_Help_mnu", QStringLiteral("Hilfe"));
    // The number is what goes into HelpTopic, and the order is that of the menu, so the two are
    // independent: the first entry has topic 3.
    const std::pair<int, const char *> topics[] = {
        {3, "Audiogeräte-Verbindungen"}, {4, "Audiogeräte-Kommandos"}, {2, "Ereignissuche"},
        {5, "Inbetriebnahme ohne Router"}, {7, "TERAVIN Zephyr"}, {1, "Timer-Funktionen"},
        {9, "Logikmodule"}, {10, "Funktionsmodule"}, {6, "RGB-Tasten-LEDs"}, {8, "Strukturansicht"},
    };
    for (const auto &[topic, caption] : topics) {
        const QByteArray name = "mnu_Help_" + QByteArray::number(topic);
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        // Captured by value, it stays valid after the loop.
        const int t = topic;
        windowAction(help, name.constData(), QString::fromUtf8(caption), QStringLiteral("Hilfefenster"),
                     [this, t] { m_pd.HelpTopic = std::int16_t(t); });
    }
}

void Haupt::buildStatusBar()
{
    QStatusBar *status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    // Object names count from 1 and the list from 0, so Panel1 is m_panels[0].
    for (int i = 1; i <= 5; ++i) {
        auto *panel = new QLabel(status);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setMinimumWidth(i == 1 ? 260 : 160);
        // Only the fifth panel has a stretch factor, so it takes up the spare width.
        status->addWidget(panel, i == 5 ? 1 : 0);
        m_panels.append(panel);
    }
    // Without the filter a click on the panel does nothing, so eventFilter can open Setup without
    // asking again whether it exists.
    if (available(QStringLiteral("Setup"))) {
        m_panels[0]->installEventFilter(this);
        m_panels[0]->setCursor(Qt::PointingHandCursor);
    }
}

// ---- Start-up and shut-down ------------------------------------------------

bool Haupt::load(const QStringList &arguments)
{
    SetProgramTitle(m_pd);
    MessageText::setText(QString());
    m_progress->hide();
    m_text3->hide();
    setClockSetValues(m_pd);
    readStartupSettings(m_pd);
    // Has to come before a file is opened; a reset afterwards would wipe what had just been read.
    ResetProjectData(m_pd);
    m_pd.ProjectReadOnly = 0;

    bool opened = false;
    {
        // The block gives the bar back before the start window runs, which lends out a bar of its
        // own.
        ProgressBarScope scope(m_progress, true);
        opened = openFromCommandLine(m_pd, arguments);
    }
    // The start window appears only if the command line opened nothing. On EndProgram m_loaded
    // stays false, so closing the window then neither asks nor writes.
    if (!opened && m_startWindow(m_pd) == Gruss::EndProgram)
        return false;

    ShowProjectNotes();
    SetCaption();
    // Cleared after the file and the notes are in place, so that nothing done during start-up
    // counts as the user's change.
    m_pd.ProjectModified = 0;
    UpdateStatusBar();
    platform::tcpClient().attach();
    // From here on closeEvent asks before closing and writes the settings back.
    m_loaded = true;
    return true;
}

void Haupt::closeEvent(QCloseEvent *event)
{
    // A window that never started has nothing to ask or to write back.
    if (!m_loaded) {
        event->accept();
        return;
    }
    // Asked before anything is written or released, so a refusal leaves the session as it was.
    if (!confirmShutdown(m_pd)) {
        event->ignore();
        return;
    }
    writeShutdownSettings(m_pd);
    platform::tcpClient().release();
    // A further close event now takes the short way at the top and does not write the settings or
    // release the client twice.
    m_loaded = false;
    event->accept();
}

// ---- Shared routines -------------------------------------------------------

void Haupt::UpdateStatusBar()
{
    const QStringList texts = statusPanelTexts(m_pd);
    // value(i) gives an empty string beyond the end of the list: with three texts, the fourth and
    // fifth panels go blank.
    for (int i = 0; i < m_panels.size(); ++i)
        m_panels[i]->setText(texts.value(i));
    // The link's tool tip also depends on the project, so it is renewed together with the panels.
    m_links[0]->setToolTip(masterLinkToolTip(m_pd));
}

void Haupt::SetCaption() { setWindowTitle(mainWindowCaption(m_pd)); }

void Haupt::ShowProjectNotes()
{
    // Compared in the stored form. Equal text is left alone, because setPlainText would reset the
    // cursor and the undo history.
    if (notesToStored(m_notes->toPlainText()) == m_pd.ProjectNotes)
        return;
    {
        // Without the blocker this would run notesEdited and mark a freshly opened project as
        // modified. The counter is therefore updated by hand below.
        const QSignalBlocker blocker(m_notes);
        m_notes->setPlainText(notesToBox(m_pd.ProjectNotes));
    }
    updateNotesCounter(int(m_pd.ProjectNotes.size()));
}

void Haupt::URLGoTo(const QString &url, const QString &typed)
{
    bool opened = false;
    {
        // The inner block ends the busy pointer before a message can appear.
        BusyPointer busy;
        opened = openWebAddress(url);
    }
    // Without a browser the installer would see nothing happen at all.
    if (!opened)
        showAddressNotOpened(url.isEmpty() ? typed : url);
}

// ---- Commands --------------------------------------------------------------

void Haupt::openWindow(const QString &name) { openRegisteredWindow(name, this); }

void Haupt::openFileWindow()
{
    // Greyed while the file window is open and the project may be exchanged underneath.
    m_eingaenge->setEnabled(false);
    if (!m_pd.DefaultFolder.isEmpty())
        QDir::setCurrent(m_pd.DefaultFolder);  // a folder that is not there is ignored
    {
        ProgressBarScope scope(m_progress, true);
        // Declared after the scope and so destroyed before it: the dialog is gone when the bar is
        // given back.
        Datei window(m_pd, this);
        window.exec();
    }
    SetCaption();
    ShowProjectNotes();
    // An opened or new project brings its own Master address and version.
    UpdateStatusBar();
    // Set from the registration and not simply to true, so the button stays greyed if its window
    // does not exist.
    m_eingaenge->setEnabled(available(QStringLiteral("Einmask8")));
}

void Haupt::openIpDisplay()
{
    // Shown without waiting, unlike the file window, so it must live on the heap; this method
    // returns at once.
    auto *window = new IpAnzeige(this);
    window->show();
}

// ---- Notes -----------------------------------------------------------------

void Haupt::notesEdited()
{
    // The limit applies to the stored form, in which each line break counts as two characters.
    QString stored = notesToStored(m_notes->toPlainText());
    if (stored.size() > NotesLimit) {
        stored.truncate(NotesLimit);
        // The cut can fall between CR and LF. The lone CR is dropped, leaving NotesLimit - 1
        // characters and no half line break.
        if (stored.endsWith(QLatin1Char('\r')))
            stored.chop(1);
        // setPlainText would emit textChanged and enter this method again.
        const QSignalBlocker blocker(m_notes);
        m_notes->setPlainText(notesToBox(stored));
        // setPlainText puts the cursor at the start, so typing at the limit would otherwise go on
        // in front of the text.
        m_notes->moveCursor(QTextCursor::End);
    }
    m_pd.ProjectNotes = stored;
    m_pd.ProjectModified = 1;
    updateNotesCounter(int(stored.size()));
}

// Expects the stored length: "a", a line break and "b" count as 4, not the 3 characters of the
// box.
void Haupt::updateNotesCounter(int storedLength)
{
    m_frame1->setTitle(notesFrameCaption(storedLength));
    m_notesGauge->setValue(notesGaugeValue(storedLength));
}

// ---- Events ----------------------------------------------------------------

void Haupt::highlightLink(LinkLabel *label)
{
    // Nothing here clears the highlight, so a link stays bold until the mouse reaches another one.
    for (LinkLabel *l : m_links)
        l->setBold(l == label);
}

void Haupt::layoutScrollBars()
{
    const int innerWidth = m_area->width();
    const int innerHeight = m_area->height();
    const int hBarHeight = m_hScroll->sizeHint().height();
    const int vBarWidth = m_vScroll->sizeHint().width();
    // The status bar lies outside the client area here.
    const ScrollLayout layout = computeScrollLayout(m_frameWindow->width(), m_frameWindow->height(), innerWidth,
                                                    innerHeight, 0, hBarHeight, vBarWidth);
    auto apply = [](QScrollBar *bar, const ScrollBarState &state, const QRect &geometry) {
        if (!state.visible) {
            // Going back to 0 emits valueChanged and moves the frame to its origin; hidden with an
            // offset, the bar would leave the scrolled-off part out of reach.
            bar->setValue(0);
            bar->hide();
            return;
        }
        bar->setGeometry(geometry);
        // setRange also pulls the value into the new range: at value 300 and a new maximum of 200
        // it drops to 200, and the frame follows through valueChanged.
        bar->setRange(0, state.maximum);
        bar->setSingleStep(state.smallStep);
        bar->setPageStep(state.largeStep);
        bar->show();
        // The bars lie on top of the frame as its siblings, so they have to stay above it.
        bar->raise();
    };
    apply(m_hScroll, layout.horizontal, QRect(0, innerHeight - hBarHeight, innerWidth, hBarHeight));
    apply(m_vScroll, layout.vertical, QRect(innerWidth - vBarWidth, 0, vBarWidth, innerHeight));
}

bool Haupt::eventFilter(QObject *watched, QEvent *event)
{
    // A true answer ends the event here; neither the branches below nor the widget itself sees it.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (watched == m_area && event->type() == QEvent::Resize) {
        layoutScrollBars();
    } else if (watched == m_eingaenge && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The widget pressed gets the release even if the pointer has left it, so the position is
        // checked: dragging off the button cancels, as with an ordinary click.
        if (m_eingaenge->isEnabled() && m_eingaenge->rect().contains(mouse->position().toPoint())) {
            m_text3->setText(QStringLiteral("Eingabefenster wird geöffnet..."));
            m_text3->show();
            // Painted at once, because the event loop may not run again before the window has been
            // built.
            m_text3->repaint();
            // The notice covers the time the window takes to build; it goes
            // as soon as the window waits for the installer.
            QTimer::singleShot(0, m_text3, &QWidget::hide);
            openWindow(QStringLiteral("Einmask8"));
            // Covers the case that openWindow comes back without having run the event loop, when
            // the timer has not fired yet.
            m_text3->hide();
        }
    } else if (!m_panels.isEmpty() && watched == m_panels[0] && event->type() == QEvent::MouseButtonRelease) {
        // The branch tests for an empty list first, because events can arrive through this filter
        // before buildStatusBar has created the panels.
        openWindow(QStringLiteral("Setup"));
        UpdateStatusBar();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace qov::ui
