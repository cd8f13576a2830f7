/*
 * Runs the "Daten senden" dialog, which passes itself to the transfer functions as their view, so
 * that they write the log, move the bar, place notices and let events through by calling back into
 * it. Transfers started from its buttons go through runRoad, which admits one at a time, and its
 * flag also keeps the window from closing. Log text and generator progress are collected in
 * members and written to Text1 by queued calls; the order of the flushes keeps both in the order
 * they arrived. The clock frame works on the project data directly, with a calendar floating above
 * it.
 */
#include "master/ui/initflash.h"

#include "core/files.h"
#include "projectfile/projectcommands.h"
#include "core/projectdata.h"
#include "core/textroutines.h"
#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "master/clockset.h"
#include "master/setupfiles.h"
#include "master/ui/infofenster.h"
#include "platform/clock.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace qov::master::ui {

namespace {

// The two heights are also states: Image2_Click compares the design height with them to tell
// whether the debug frame is open. They differ by 10185 - 8385 = 1800 twips, the room for that
// frame.
constexpr int kWidth = 11385 / kTwipsPerPixel;
constexpr int kHeight = 8385 / kTwipsPerPixel;
constexpr int kHeightWithDebug = 10185 / kTwipsPerPixel;
constexpr int kNoticeOffset = 300 / kTwipsPerPixel;

// These must equal the names the windows are registered under, otherwise the lookup finds nothing
// and the buttons stay disabled.
const QString kWebAppWindow = QStringLiteral("QOVapp_Form");
const QString kInfoWindow = QStringLiteral("Infofenster");

// A button that opens a window of another part of the program: disabled
// while that window is not there.
void enableWindowButton(QPushButton *button, const QString &window)
{
    // The lookup happens once per call, from Form_Load. A window registered later does not enable
    // the button of a dialog that is already open.
    const bool there = bool(qov::ui::registeredWindow(window));
    button->setEnabled(there);
    button->setToolTip(there ? QString() : qov::ui::notAvailableToolTip(QString()));
}

void openWindow(const QString &window, QWidget *owner) { qov::ui::openRegisteredWindow(window, owner); }

// The log keeps the program's CR LF line ends; the box shows them as lines.
QString displayed(const QString &text)
{
    return qov::ui::logBoxText(text);
}

// The debug frame's section buttons.
struct SectionButton {
    // name becomes the button's object name. Both strings are read as Latin-1, unlike the clock
    // frame's captions, which are read as UTF-8, so plain ASCII is the right content here.
    const char *name;
    const char *caption;
    descriptor::Section section;
};
// The order here is the order on screen, seven to a row. The 13 entries fill row 1 and six places
// of row 2; a 14th still fits, a 15th would land in row 3 on top of Command12.
constexpr SectionButton kSectionButtons[] = {
    {"Command7", "In", descriptor::Section::In},
    {"Command8", "Out", descriptor::Section::Out},
    {"Command9", "Dim", descriptor::Section::Dim},
    {"Command10", "Timer", descriptor::Section::Timer},
    {"Command11", "TimeSwitch", descriptor::Section::TimeSwitch},
    {"Command15", "Wetter", descriptor::Section::Weather},
    {"Command19", "UPnP", descriptor::Section::Upnp},
    {"Command20", "Thermo", descriptor::Section::RoomClimate},
    {"Command21", "Enocean", descriptor::Section::Zephyr},
    {"Command22", "WebApp-Cam", descriptor::Section::Cgi},
    {"Command24", "Logic", descriptor::Section::Logic},
    {"Command3", "Template", descriptor::Section::Template},
    {"Command25", "Motor Mk2", descriptor::Section::Blind},
};

}  // namespace

// While the window is open the descriptor generator's progress goes to the
// window's bar and log; every other prompt goes on to the program's service.
class Init_flash::GeneratorPrompts final : public platform::Prompts {
public:
    // The current service is stored in the initializer, before the body installs this object. In
    // the reverse order m_next would point to this object itself and each forwarded call would run
    // in a circle.
    explicit GeneratorPrompts(Init_flash &window) : m_window(window), m_next(&platform::prompts())
    {
        platform::setPrompts(this);
    }
    // Puts back the service found at construction. Replacements therefore have to be undone in
    // reverse order, since one installed later and still active would be displaced here.
    ~GeneratorPrompts() override { platform::setPrompts(m_next); }

    platform::MsgAnswer message(const platform::MessageRequest &request) override { return m_next->message(request); }
    void beep() override { m_next->beep(); }
    QString openFileName(const platform::FileRequest &request) override { return m_next->openFileName(request); }
    QString saveFileName(const platform::FileRequest &request) override { return m_next->saveFileName(request); }
    // For a running generator the arguments are dropped, because the window reads value and text
    // from the generator itself when it flushes. Progress from other work goes on unchanged.
    void progress(const QString &label, int value, int maximum) override
    {
        if (descriptor::DescriptorGenerator::isRunning())
            m_window.showGeneratorProgress();
        else
            m_next->progress(label, value, maximum);
    }
    void progressDone() override { m_next->progressDone(); }

private:
    Init_flash &m_window;
    platform::Prompts *m_next;
};

// Builds the frames first, then the floating notices, then the layout that holds the frames. The
// generator is bound to the same project data that the window edits.
Init_flash::Init_flash(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data), m_generator(data)
{
    setObjectName(QStringLiteral("Init_flash"));
    setWindowTitle(QStringLiteral("Daten senden"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    buildMainFrame();
    buildClockFrame();
    buildDebugFrame();

    // The waiting notice and the connection notice float over the frames.
    Frame4 = new QFrame(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setFrameShape(QFrame::Box);
    Text2 = new QLineEdit(Frame4);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    auto *waitLayout = new QHBoxLayout(Frame4);
    waitLayout->addWidget(Text2);
    // A floating frame gets no size from a layout of its window: without
    // its own height the box's line runs through the squeezed text.
    Frame4->setFixedSize(240, Frame4->sizeHint().height());
    TextVerbind = new QLineEdit(this);
    TextVerbind->setObjectName(QStringLiteral("TextVerbind"));
    TextVerbind->setReadOnly(true);
    TextVerbind->setFixedWidth(260);
    TextVerbind->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(Frame1, 4);
    top->addWidget(Frame3, 5);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top, 1);
    layout->addWidget(Frame2);
    // The starting height has no room for the debug frame, which matches buildDebugFrame leaving
    // Frame2 hidden.
    setFixedSize(kWidth, kHeight);

    // Installed only after the widgets exist, because a redirected progress report ends in Text1
    // and ProgressBar1. Form_Load follows, as it needs all three frames.
    m_prompts = std::make_unique<GeneratorPrompts>(*this);
    Form_Load();
}

// Resetting here gives the previous prompt service back while the window's members still exist, so
// no report can reach a half-destroyed window. The destructor also has to be defined in a place
// where GeneratorPrompts is a complete type, as unique_ptr requires.
Init_flash::~Init_flash()
{
    m_prompts.reset();
}

void Init_flash::buildMainFrame()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The filter lets a press on the bare frame put the calendar away.
    Frame1->installEventFilter(this);

    Command14 = makeButton(Frame1, QStringLiteral("Command14"), QStringLiteral("Konfiguration zum Master senden"));
    Command23 = makeButton(Frame1, QStringLiteral("Command23"), QStringLiteral("Web-App-Daten zum Master senden"));
    Command17 = makeButton(Frame1, QStringLiteral("Command17"), QStringLiteral("Setup-Datei vom Master holen"));
    Command1 = makeButton(Frame1, QStringLiteral("Command1"), QStringLiteral("Setup-Datei im Master auflisten"));
    Command16 = makeButton(Frame1, QStringLiteral("Command16"), QStringLiteral("Projekt speichern unter ..."));
    Command4 = makeButton(Frame1, QStringLiteral("Command4"), QStringLiteral("Projekt speichern"));
    Command2 = makeButton(Frame1, QStringLiteral("Command2"), QStringLiteral("Schliessen"));
    Command5 = makeButton(Frame1, QStringLiteral("Command5"), QStringLiteral("Info"));
    QFont bold = Command14->font();
    bold.setBold(true);
    Command14->setFont(bold);

    Text1 = new QPlainTextEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setUndoRedoEnabled(false);  // a log that only grows needs no undo
    // Mouse presses in a text box arrive at its viewport and not at the box, so the filter has to
    // sit there.
    Text1->viewport()->installEventFilter(this);
    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar counts in fractions of a percent: 100 percent is 100 * kBarFine, which lets
    // setProgressWithin move it in steps smaller than one percent. Values must go through
    // setBarValue or setFineBarValue to get the right scale.
    ProgressBar1->setRange(0, 100 * kBarFine);
    Label3 = new QLabel(Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Image2 = new QLabel(Frame1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    Image2->installEventFilter(this);

    connect(Command14, &QPushButton::clicked, this, &Init_flash::Command14_Click);
    connect(Command23, &QPushButton::clicked, this, &Init_flash::Command23_Click);
    connect(Command17, &QPushButton::clicked, this, &Init_flash::Command17_Click);
    connect(Command1, &QPushButton::clicked, this, &Init_flash::Command1_Click);
    connect(Command16, &QPushButton::clicked, this, &Init_flash::Command16_Click);
    connect(Command4, &QPushButton::clicked, this, &Init_flash::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &Init_flash::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &Init_flash::Command5_Click);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    // This list sets the order on screen, while the tab order follows the order of creation above.
    // Command1, for example, is shown before Command17 but created after it.
    for (QPushButton *b : {Command14, Command23, Command1, Command17, Command4, Command16, Command5, Command2})
        buttons->addWidget(b);
    auto *target = new QHBoxLayout;
    target->addWidget(Image2);
    target->addWidget(Label3, 1);
    auto *layout = new QVBoxLayout(Frame1);
    layout->addLayout(buttons);
    layout->addLayout(target);
    layout->addWidget(Text1, 1);
    layout->addWidget(ProgressBar1);
}

void Init_flash::buildClockFrame()
{
    Frame3 = new QGroupBox(QStringLiteral("Synchronisation der Uhr"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->installEventFilter(this);

    // The index of a caption is the value stored as ClockSyncMode in the project, so reordering
    // the entries would change the meaning of saved projects.
    static const char *const captions[3] = {"Keine Synchronisation, Uhr im Master läuft frei",
                                            "Mit Wetterstation synchronisieren (GPS-Satellitensignal)",
                                            "Mit Zeitserver synchronisieren (NTP/Internet)"};
    static const char *const tips[3] = {"Keine Synchronisation mit Funkuhr der Wetterstation oder dem Internet",
                                        "Synchronisation mit Funkuhr der Wetterstation",
                                        "Synchronisation mit dem Internet"};
    auto *layout = new QVBoxLayout(Frame3);
    for (int k = 0; k < 3; ++k) {
        Option1[k] = new QRadioButton(QString::fromUtf8(captions[k]), Frame3);
        Option1[k]->setObjectName(QStringLiteral("Option1_%1").arg(k));
        Option1[k]->setToolTip(QString::fromUtf8(tips[k]));
        // clicked is sent for the user's clicks but not for setChecked(). That is why
        // loadClockFrame calls Option1_Click itself after selecting a button.
        connect(Option1[k], &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
        layout->addWidget(Option1[k]);
    }
    Label2 = new QLabel(QStringLiteral("Die Sommer-/Winterzeit schaltet in allen Fällen automatisch um"), Frame3);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    layout->addWidget(Label2);

    Akt_Zeit = new QLineEdit(Frame3);
    Akt_Zeit->setObjectName(QStringLiteral("Akt_Zeit"));
    Akt_Zeit->installEventFilter(this);
    Akt_Dat = new QLineEdit(Frame3);
    Akt_Dat->setObjectName(QStringLiteral("Akt_Dat"));
    Akt_Dat->installEventFilter(this);
    // textEdited reports typing only, not setText(). Code that sets the date therefore calls
    // Akt_Dat_Change itself afterwards, or ClockSetDate would keep the old text.
    connect(Akt_Dat, &QLineEdit::textEdited, this, &Init_flash::Akt_Dat_Change);
    Wotag = new QLineEdit(Frame3);
    Wotag->setObjectName(QStringLiteral("Wotag"));
    Wotag->setReadOnly(true);
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Zeit:"), Frame3), 0, 0);
    fields->addWidget(Akt_Zeit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Datum:"), Frame3), 1, 0);
    fields->addWidget(Akt_Dat, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Wochentag:"), Frame3), 2, 0);
    fields->addWidget(Wotag, 2, 1);
    layout->addLayout(fields);

    Command18 =
        makeButton(Frame3, QStringLiteral("Command18"), QStringLiteral("Zeit und Datum vom PC übernehmen"));
    Command_uhrRichten = makeButton(Frame3, QStringLiteral("Command_uhrRichten"),
                                    QStringLiteral("Nur Zeit und Datum zum Master senden"));
    connect(Command18, &QPushButton::clicked, this, &Init_flash::Command18_Click);
    connect(Command_uhrRichten, &QPushButton::clicked, this, &Init_flash::Command_uhrRichten_Click);
    layout->addWidget(Command18);
    layout->addWidget(Command_uhrRichten);
    layout->addStretch();

    // The calendar lies over the frame while a date is being chosen.
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setFirstDayOfWeek(Qt::Monday);
    MonthView1->hide();
    connect(MonthView1, &QCalendarWidget::clicked, this, &Init_flash::MonthView1_DateClick);
}

void Init_flash::buildDebugFrame()
{
    Frame2 = new QGroupBox(QStringLiteral("Debug-Funktionen"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Six pixels less than the window grows, which covers the layout's spacing of four pixels
    // between the frames.
    Frame2->setFixedHeight(kHeightWithDebug - kHeight - 6);
    Command12 = makeButton(Frame2, QStringLiteral("Command12"), QStringLiteral("XML-Speicher löschen"));
    Command13 = makeButton(Frame2, QStringLiteral("Command13"), QStringLiteral("XML komplett generieren"));
    Command6 = makeButton(Frame2, QStringLiteral("Command6"), QStringLiteral("XML-Datei speichern unter ..."));
    Check1 = new QCheckBox(QStringLiteral("Antwort vom Master anzeigen"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    connect(Command12, &QPushButton::clicked, this, &Init_flash::Command12_Click);
    connect(Command13, &QPushButton::clicked, this, &Init_flash::Command13_Click);
    connect(Command6, &QPushButton::clicked, this, &Init_flash::Command6_Click);

    // Four compact rows fit the 1800 twips the frame adds to the window.
    auto *layout = new QGridLayout(Frame2);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setVerticalSpacing(2);
    layout->addWidget(new QLabel(QStringLiteral("Einzelne Module generieren (ohne Header)"), Frame2), 0, 0, 1, 4);
    layout->addWidget(Check1, 0, 4, 1, 3, Qt::AlignRight);
    int column = 0;
    int row = 1;
    for (const SectionButton &b : kSectionButtons) {
        QPushButton *button = makeButton(Frame2, QString::fromLatin1(b.name), QString::fromLatin1(b.caption));
        // The lambda keeps its own copy of the section, as the loop variable is gone by the time
        // the button is clicked.
        const descriptor::Section section = b.section;
        connect(button, &QPushButton::clicked, this, [this, section] { generateSection(section); });
        layout->addWidget(button, row, column);
        // The column wraps after seven buttons, so the eighth entry, Command20, starts row 2 at
        // column 0.
        if (++column == 7) {
            column = 0;
            ++row;
        }
    }
    layout->addWidget(Command12, 3, 0, 1, 2);
    layout->addWidget(Command13, 3, 2, 1, 2);
    layout->addWidget(Command6, 3, 4, 1, 3);
    // The section buttons are kept in no member, so they are reached through the frame's children
    // together with the three named ones.
    for (QPushButton *b : Frame2->findChildren<QPushButton *>())
        b->setFixedHeight(21);
    Frame2->hide();
}

// Brings the window to its starting state. The value -1 in m_progressShown says that the box holds
// no generator text yet, so the first progress text replaces the content instead of being added to
// it.
void Init_flash::Form_Load()
{
    Frame4->hide();
    Frame4->move(240 / kTwipsPerPixel, 6000 / kTwipsPerPixel);
    m_progressPending = false;
    m_progressShown = -1;
    m_logPending.clear();
    Text1->clear();
    Text1->show();
    Command2->setEnabled(true);
    enableWindowButton(Command5, kInfoWindow);
    enableWindowButton(Command23, kWebAppWindow);
    ProgressBar1->hide();
    Label3->setText(QStringLiteral("Ziel: ") + m_data.MasterAddress + QLatin1Char(':') +
                    QString::number(m_data.MasterPort));
    loadClockFrame();
}

// ---- Main frame ----------------------------------------------------------------

void Init_flash::runRoad(const std::function<void()> &road)
{
    // A running road lets events through in yield(), so a click on another button can arrive in
    // the middle of it. Such a second start is answered with a beep and dropped, not queued.
    if (m_roadRunning) {
        platform::prompts().beep();
        return;
    }
    m_roadRunning = true;
    road();
    // Writes what still waits for its queued call, so the log is complete when the handler
    // returns. The queued call then finds nothing left to write.
    flushLog();
    m_roadRunning = false;
}

// The window is passed as the view that the road reports to, and the road's result is kept in
// m_lastSend.
void Init_flash::Command14_Click()
{
    hideCalendar();
    runRoad([this] { m_lastSend = sendConfigurationToMaster(m_data, m_generator, *this); });
}

void Init_flash::Command23_Click()
{
    openWindow(kWebAppWindow, this);
}

void Init_flash::Command1_Click()
{
    runRoad([this] { listSetupFilesOnMaster(m_data, *this); });
}

void Init_flash::Command17_Click()
{
    runRoad([this] { fetchSetupFileFromMaster(m_data, *this); });
}

void Init_flash::Command4_Click()
{
    hideCalendar();
    saveProjectFromTransferWindow(m_data);
}

void Init_flash::Command16_Click()
{
    hideCalendar();
    // The main window's title shows path and extension, so it is renewed once saving under a new
    // name ended with Close. With another outcome it stays as it was.
    if (cmdSaveProjectAs(m_data).after == FileWindowAfter::Close)
        setMainWindowCaption();
}

void Init_flash::Command5_Click()
{
    hideCalendar();
    openWindow(kInfoWindow, this);
}

// The calendar is put away in any case, but the window closes only when no road is running.
void Init_flash::Command2_Click()
{
    hideCalendar();
    if (!m_roadRunning)
        accept();
}

// Toggles between the two design heights and keeps the width. The frame is hidden before the
// window shrinks and shown after it has grown, so the layout never has to squeeze the fixed-height
// frame into the small window. Another design height changes nothing.
void Init_flash::Image2_Click()
{
    hideCalendar();
    const QSize design = qov::ui::designSize(this);
    if (design.height() == kHeightWithDebug) {
        Frame2->hide();
        qov::ui::setDesignSize(this, QSize(design.width(), kHeight));
    } else if (design.height() == kHeight) {
        qov::ui::setDesignSize(this, QSize(design.width(), kHeightWithDebug));
        Frame2->show();
    }
}

bool Init_flash::isDebugFrameShown() const
{
    return height() == kHeightWithDebug && Frame2->isVisible();
}

void Init_flash::setMainWindowCaption()
{
    // The main window is found by its object name among the top-level windows, so no pointer to it
    // is needed. If none has that name, nothing happens.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Haupt"))
            w->setWindowTitle(m_data.ProgramTitle + QStringLiteral("  -  Hauptmenu  -  ") + m_data.ProjectPath +
                              m_data.ProjectExtension);
    }
}

// ---- Debug frame ----------------------------------------------------------------

void Init_flash::generateSection(descriptor::Section section)
{
    // Reports during the generation only mark the progress as pending. The flush afterwards shows
    // the result right away instead of at the next pass of the event loop.
    m_generator.generateSection(section);
    flushGeneratorProgress();
}

void Init_flash::Command12_Click()
{
    m_generator.clearDescriptorSections();
}

void Init_flash::Command13_Click()
{
    m_generator.setGenerateButtonFocused();
    m_generator.generateControlDescriptor();
    flushGeneratorProgress();
}

void Init_flash::Command6_Click()
{
    saveDescriptorXml(m_data);
}

void Init_flash::showGeneratorProgress()
{
    // The generator reports after every module, and a box that lays its
    // text out anew each time (or a bar that repaints at once) costs many
    // times the generation, which itself takes a blink. Text and bar go in
    // when the event loop runs next, or before the log is written otherwise.
    if (!m_progressPending) {
        // One queued flush serves many reports: thirteen of them before the event loop runs lead
        // to a single update, which reads the newest text. If a log call flushes earlier, the
        // queued call finds the flag cleared and leaves the bar alone.
        m_progressPending = true;
        QMetaObject::invokeMethod(this, &Init_flash::flushGeneratorProgress, Qt::QueuedConnection);
    }
}

void Init_flash::flushLog()
{
    // Cleared before the empty check, so that text arriving later queues a new flush even if this
    // one had nothing to write.
    m_logFlushQueued = false;
    if (m_logPending.isEmpty())
        return;
    // insertPlainText writes at the cursor and replaces a selection, and the user may have clicked
    // or marked text in the box. Moving to the end first keeps the log in order; the second move
    // scrolls to the new text.
    Text1->moveCursor(QTextCursor::End);
    Text1->insertPlainText(displayed(m_logPending));
    Text1->moveCursor(QTextCursor::End);
    m_logPending.clear();
}

void Init_flash::flushGeneratorProgress()
{
    // Pending log text goes first because it is the older one: appendLog flushes the progress
    // before it adds its own text, so progress still pending here was reported after it.
    flushLog();
    if (!m_progressPending)
        return;
    m_progressPending = false;
    if (!Text1->isVisible())
        Text1->show();
    // The generator's value is held within 0 to 100 before it is scaled to the bar's range.
    setBarValue(qBound(0, m_generator.progress().value(), 100));
    ProgressBar1->show();
    const QString &text = m_generator.progress().text();
    // Only what is new goes in; a fresh text (each run starts with an empty
    // one) or a box written by someone else since is shown anew.
    if (m_progressShown < 0 || text.size() < m_progressShown) {
        Text1->setPlainText(displayed(text));
    } else if (text.size() > m_progressShown) {
        // With 120 characters shown and 150 in the text, mid(120) adds the last 30. With an equal
        // length nothing is written, and with a shorter text, say 40, the branch above replaces
        // the whole box.
        Text1->moveCursor(QTextCursor::End);
        Text1->insertPlainText(displayed(text.mid(m_progressShown)));
    }
    // Counts the generator's raw text and not the box's content, since displayed() may change the
    // length through the line ends.
    m_progressShown = text.size();
    Text1->verticalScrollBar()->setValue(Text1->verticalScrollBar()->maximum());
}

// ---- Clock frame ----------------------------------------------------------------

void Init_flash::loadClockFrame()
{
    hideCalendar();
    const QDate today = platform::clock().today();
    MonthView1->setSelectedDate(today);
    Wotag->setText(weekdayName(today));
    // Has to come before the time field is filled below, which shows the ClockSetTime of the
    // project data.
    takeClockFromPc(m_data);
    Option1[ClockSyncWeatherStation]->setEnabled(applyClockSyncRule(m_data));
    // A stored mode outside 0 to 2, such as -1 or 7, falls back to 0, because it is used as an
    // index into the three option buttons.
    const int mode = m_data.ClockSyncMode >= 0 && m_data.ClockSyncMode < 3 ? m_data.ClockSyncMode : 0;
    {
        QSignalBlocker block(Option1[mode]);
        Option1[mode]->setChecked(true);
    }
    // Selecting the option has the effect of a click; it is no change of
    // the project by the installer.
    const std::int16_t before = m_data.ProjectModified;
    Option1_Click(mode);
    m_data.ProjectModified = before;
    Akt_Zeit->setText(timeFieldText(m_data.ClockSetTime));
    Akt_Dat->setText(clockDateText(platform::clock().today()));
    Akt_Dat_Change();
    Akt_Zeit->setToolTip(QStringLiteral(
        "Gewünschte Zeit im Format Stunden, Minuten und Sekunden (HH.MM.SS) eingeben"));
    Akt_Dat->setToolTip(QStringLiteral("Gewünschtes Datum aus dem Kalender auswählen"));
    Wotag->setToolTip(QStringLiteral("Anzeige des Wochentags, keine Eingabe möglich"));
}

// Serves both the user's click and the selection made on loading. An index outside the three
// buttons is ignored before it can reach the array.
void Init_flash::Option1_Click(int index)
{
    hideCalendar();
    if (index < 0 || index > 2)
        return;
    if (!Option1[index]->isChecked()) {
        QSignalBlocker block(Option1[index]);
        Option1[index]->setChecked(true);
    }
    // The choice is saved with the project: a change must not be lost
    // without the question on closing.
    if (m_data.ClockSyncMode != index)
        m_data.ProjectModified = 1;
    // Stored only after the comparison above, which needs the previous mode.
    m_data.ClockSyncMode = std::int16_t(index);
    // Setting time and date by hand is offered only while the Master's clock runs free; in the
    // other two modes the fields and both buttons are greyed.
    setManualClockEnabled(index == ClockSyncFree);
}

// The casts give the list one common element type, without which the loop does not compile.
// Disabling Akt_Dat also keeps the calendar away, as showCalendar checks it.
void Init_flash::setManualClockEnabled(bool enabled)
{
    for (QWidget *w : {static_cast<QWidget *>(Command_uhrRichten), static_cast<QWidget *>(Command18),
                       static_cast<QWidget *>(Akt_Zeit), static_cast<QWidget *>(Akt_Dat),
                       static_cast<QWidget *>(Wotag)})
        w->setEnabled(enabled);
}

void Init_flash::Command18_Click()
{
    hideCalendar();
    takeClockFromPc(m_data);
    Akt_Zeit->setText(timeFieldText(m_data.ClockSetTime));
    Akt_Dat->setText(m_data.ClockSetDate);
    Akt_Dat_Change();
    // Calendar selection and weekday are renewed along with the two fields, so all four show the
    // same day.
    const QDate today = platform::clock().today();
    MonthView1->setSelectedDate(today);
    Wotag->setText(weekdayName(today));
}

void Init_flash::Akt_Zeit_LostFocus()
{
    // Showing the hint or moving the focus can make the field lose the focus again while this
    // check is still running. The flag stops that second call.
    if (m_checkingTime)
        return;
    m_checkingTime = true;
    hideCalendar();
    const TimeFieldCheck check = checkTimeField(Akt_Zeit->text());
    // An accepted time comes back in two forms, one for the field and one for the project data. A
    // result that is neither accepted nor refused leaves both as they are.
    if (check.result == TimeFieldCheck::Result::Accepted) {
        Akt_Zeit->setText(check.fieldText);
        m_data.ClockSetTime = check.clockSetTime;
    } else if (check.result == TimeFieldCheck::Result::Refused) {
        // The error text stands in the field while the hint is shown. Then the field gets the
        // focus back and starts again at 00.00.00, while ClockSetTime keeps its previous value.
        Akt_Zeit->setText(check.error);
        ShowTimeFormatHint();
        Akt_Zeit->setFocus(Qt::OtherFocusReason);
        Akt_Zeit->setText(QStringLiteral("00.00.00"));
    }
    m_checkingTime = false;
}

void Init_flash::Akt_Dat_Change()
{
    m_data.ClockSetDate = Akt_Dat->text();
}

void Init_flash::showCalendar()
{
    if (!Akt_Dat->isEnabled())
        return;
    // Only a complete date such as 05.03.2026 moves the selection. With half-typed text the
    // calendar opens on the day selected before.
    const QDate typed = QDate::fromString(Akt_Dat->text(), QStringLiteral("dd.MM.yyyy"));
    if (typed.isValid())
        MonthView1->setSelectedDate(typed);
    const QPoint below = Akt_Dat->mapTo(this, QPoint(0, Akt_Dat->height()));
    // No layout sizes the calendar, so it takes its own size here, before the next line calculates
    // with its width and height.
    MonthView1->adjustSize();
    // Placed below the date field, but pushed back inside the window at the right and bottom: in a
    // window 700 pixels wide, a calendar of 250 starts at 450 at the latest.
    MonthView1->move(qMin(below.x(), width() - MonthView1->width()), qMin(below.y(), height() - MonthView1->height()));
    MonthView1->show();
    MonthView1->raise();
}

// Text, project data and weekday are set together here, since setText alone would not reach
// ClockSetDate.
void Init_flash::MonthView1_DateClick(const QDate &date)
{
    Akt_Dat->setText(clockDateText(date));
    Akt_Dat_Change();
    Wotag->setText(weekdayName(date));
    hideCalendar();
}

void Init_flash::Command_uhrRichten_Click()
{
    runRoad([this] { setMasterClock(m_data, *this); });
}

void Init_flash::hideCalendar()
{
    MonthView1->hide();
}

// ---- TransferView ---------------------------------------------------------------

void Init_flash::setPointerBusy(bool busy)
{
    m_pointer.set(busy);
}

void Init_flash::showWaitingNotice(bool shown)
{
    if (shown) {
        Text2->setText(QStringLiteral("Bitte warten ..."));
        Frame4->show();
        Frame4->raise();
    } else {
        Frame4->hide();
    }
}

void Init_flash::showConnectionNotice(const QString &text, Anchor anchor)
{
    TextVerbind->setText(text);
    QPoint at;
    if (anchor == Anchor::SendButton) {
        at = Command14->mapTo(this, QPoint(0, 0)) - QPoint(kNoticeOffset, kNoticeOffset);
    } else {
        at = Command_uhrRichten->mapTo(this, QPoint(0, 0)) + QPoint(kNoticeOffset, -kNoticeOffset);
    }
    // The notice is 260 pixels wide, so in a window of 700 its left edge ends up between 0 and
    // 440. Vertically it is only kept from rising above the top edge.
    TextVerbind->move(qBound(0, at.x(), width() - TextVerbind->width()), qMax(0, at.y()));
    TextVerbind->show();
    TextVerbind->raise();
}

void Init_flash::hideConnectionNotice()
{
    TextVerbind->hide();
}

// Disabling a frame disables the buttons in it, including Command2. Frame3 is not touched; a click
// on Command_uhrRichten during a road is turned away by runRoad.
void Init_flash::setFramesEnabled(bool enabled)
{
    Frame1->setEnabled(enabled);
    Frame2->setEnabled(enabled);
}

// Drops waiting text as well as shown text, otherwise a queued flush would bring old lines back
// into the empty box. m_logFlushQueued keeps its value, because a flush already queued still
// arrives and will write what is appended after this call.
void Init_flash::clearLog()
{
    m_progressPending = false;
    m_progressShown = -1;
    m_logPending.clear();
    Text1->clear();
    Text1->show();
}

void Init_flash::appendLog(const QString &text)
{
    // Progress reported before this text has to be in the box first, so it is flushed before the
    // text is added.
    flushGeneratorProgress();
    // From here on the box holds more than the generator's text, so a length counted earlier is no
    // longer valid. The next progress text replaces the box content.
    m_progressShown = -1;
    m_logPending += text;
    if (!m_logFlushQueued) {
        m_logFlushQueued = true;
        QMetaObject::invokeMethod(this, &Init_flash::flushLog, Qt::QueuedConnection);
    }
}

void Init_flash::setProgress(int value)
{
    // Pending generator progress is flushed first, as a later flush would overwrite the value set
    // here with the generator's own.
    flushGeneratorProgress();
    setBarValue(value);
    ProgressBar1->show();
}

void Init_flash::setProgressWithin(int from, int to, double share)
{
    flushGeneratorProgress();
    // Maps a share of one stage onto its part of the bar: from 20 to 40 with a share of 0.25 gives
    // 25 * kBarFine. A share outside 0 to 1 is held at the nearer end, so a stage cannot run past
    // its limits.
    setFineBarValue(from * kBarFine + qRound((to - from) * kBarFine * qBound(0.0, share, 1.0)));
    ProgressBar1->show();
}

void Init_flash::setBarValue(int value)
{
    setFineBarValue(value * kBarFine);
}

void Init_flash::setFineBarValue(int value)
{
    // A progress bar paints itself at once on every change it can show, a
    // whole paint of the window per step on the send road. With updates
    // held for the change, the bar is painted with the rest of the window
    // when the event loop runs next, as the log is.
    ProgressBar1->setUpdatesEnabled(false);
    ProgressBar1->setValue(value);
    ProgressBar1->setUpdatesEnabled(true);
}

bool Init_flash::showMasterReplies() const
{
    return Check1->isChecked();
}

void Init_flash::showRestartCountdown()
{
    // The Master no longer keeps anyone waiting; the countdown says what
    // comes, and the log beside it stays readable.
    showWaitingNotice(false);
    // The namespace is needed here, since the plain name would find this member function and not
    // the free one that takes the project data.
    ui::showRestartCountdown(m_data, this);
}

void Init_flash::setFocusTo(Focus focus)
{
    (focus == Focus::WebAppButton ? Command23 : Command2)->setFocus(Qt::OtherFocusReason);
}

void Init_flash::yield()
{
    // Flushed before the events are processed, so the repaint they bring already contains the
    // newest text and bar value.
    flushGeneratorProgress();
    QCoreApplication::processEvents();
}

// ---- Events -----------------------------------------------------------------------

bool Init_flash::eventFilter(QObject *watched, QEvent *event)
{
    // Has to stay first, so that a click on a greyed widget reaches none of the handlers below.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    const QEvent::Type type = event->type();
    if (watched == Image2 && type == QEvent::MouseButtonRelease) {
        Image2_Click();
        return true;
    }
    if (watched == Akt_Zeit && type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window taking the focus is no move to another field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Akt_Zeit_LostFocus();
        // The time field must still handle its own loss of focus, so the event is passed on and
        // not consumed.
        return false;
    }
    // Both events are needed: the Tab key brings only the focus, and a press on a field that
    // already has the focus brings only the press. The second one reopens a calendar that was put
    // away.
    if (watched == Akt_Dat && (type == QEvent::FocusIn || type == QEvent::MouseButtonPress)) {
        showCalendar();
        return false;
    }
    // A press beside the calendar puts it away. The event then goes on, so the click still has its
    // normal effect.
    if (type == QEvent::MouseButtonPress &&
        (watched == Akt_Zeit || watched == Frame3 || watched == Frame1 || watched == Text1->viewport()))
        hideCalendar();
    return QDialog::eventFilter(watched, event);
}

void Init_flash::reject()
{
    // Esc or the close box while a road runs would leave it without its
    // window.
    if (m_roadRunning)
        return;
    hideCalendar();
    QDialog::reject();
}

// Handles the close request before the base class sees it. With no road running, QDialog's handler
// ends in reject(), which also puts the calendar away.
void Init_flash::closeEvent(QCloseEvent *event)
{
    if (m_roadRunning) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// ---- Opening ----------------------------------------------------------------------

void showTransferWindow(QWidget *parent)
{
    // The window lives on the stack for as long as exec() runs. Its destructor then gives the
    // prompt service back to the rest of the program.
    Init_flash window(projectData(), parent);
    window.exec();
}

}  // namespace qov::master::ui
