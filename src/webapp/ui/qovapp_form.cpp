/*
 * Builds the window that generates the two app variants, uploads the Web-App and shows the log of
 * these runs. The window passes itself to the generate and upload functions as their view, and
 * they report back through calls such as appendLog, yield and showUpload. Log text is collected
 * first and reaches the box in flushLog, so each run ends with a flush. The upload button starts
 * hidden and is hidden again on a tab change. The title goes into the project as it is typed, so
 * closing has nothing left to save.
 */
#include "webapp/ui/qovapp_form.h"

#include "core/datastore.h"
#include "core/factory.h"
#include "core/projectdata.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace qov::webapp::ui {

namespace {

constexpr int kWidth = 10200 / kTwipsPerPixel;
constexpr int kHeight = 5835 / kTwipsPerPixel;
constexpr int kGrownHeight = 10500 / kTwipsPerPixel;
constexpr int kNoticeOffset = 300 / kTwipsPerPixel;
constexpr int kHelpOffset = 600 / kTwipsPerPixel;

// The runs write CR LF; the boxes show lines.
QString displayed(const QString &text) { return qov::ui::logBoxText(text); }

QPlainTextEdit *readOnlyBox(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Text inserted by code would otherwise be recorded for undo as well, which a long log would
    // pay for in memory.
    box->setUndoRedoEnabled(false);
    return box;
}

}  // namespace

// Uses the data store of the factory; the other constructor accepts a store from the caller. Both
// the project and the store are kept by reference and must outlive the window.
QOVapp_Form::QOVapp_Form(ProjectData &data, QWidget *parent) : QOVapp_Form(data, GetFactory().DataStore(), parent) {}

QOVapp_Form::QOVapp_Form(ProjectData &data, CDataStore &store, QWidget *parent)
    : QDialog(parent), m_data(data), m_store(store)
{
    using qov::ui::makeButton;
    setObjectName(QStringLiteral("QOVapp_Form"));
    setWindowTitle(QStringLiteral("TERAVIN App"));
    // A fixed tool window without a close box: "Schliessen" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("TERAVIN Web-App"));
    TabStrip1->addTab(QStringLiteral("TERAVIN App für iOS"));

    Label1 = new QLabel(QStringLiteral("Titel (z. B. Mein Haus)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont titleFont = Text1->font();
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    Text1->setFont(titleFont);

    Text4 = readOnlyBox(this, QStringLiteral("Text4"));
    QFont bold = Text4->font();
    bold.setBold(true);
    Text4->setFont(bold);
    Text4->setFixedHeight(100);

    Frame1 = new QGroupBox(QStringLiteral("TERAVIN Web-App"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Check1 = new QCheckBox(QStringLiteral("XML-Datei zur Kontrolle abspeichern"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command3 = makeButton(Frame1, QStringLiteral("Command3"), QStringLiteral("Web-App erstellen"));
    Command3->setToolTip(QStringLiteral("XML-Datei für die TERAVIN Web-App erstellen"));
    Command4 = makeButton(Frame1, QStringLiteral("Command4"), QStringLiteral("Web-App zum Master hochladen"));
    Command4->setToolTip(QStringLiteral("Web-App zum TERAVIN Master hochladen"));
    QPalette green = Command4->palette();
    green.setColor(QPalette::Button, QColor(192, 255, 192));
    Command4->setPalette(green);
    Command4->setAutoFillBackground(true);
    Label3 = new QLabel(Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(bold);

    Frame2 = new QGroupBox(QStringLiteral("TERAVIN App für iOS"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Command1 = makeButton(Frame2, QStringLiteral("Command1"), QStringLiteral("App für iOS erstellen"));
    Command1->setToolTip(QStringLiteral("XML-Datei für die TERAVIN App für iOS erstellen"));

    // The help buttons are numbered against the order of the tabs: 0 sits in Frame2 on the second
    // tab, 1 in Frame1 on the first. The same number selects the help text.
    for (int i = 0; i < 2; ++i) {
        Command14[i] = makeButton(i == 0 ? static_cast<QWidget *>(Frame2) : Frame1,
                                  QStringLiteral("Command14_%1").arg(i), QStringLiteral("?"));
        Command14[i]->setToolTip(QStringLiteral("Information"));
        Command14[i]->setFixedWidth(32);
        connect(Command14[i], &QPushButton::clicked, this, [this, i] { Command14_Click(i); });
    }

    auto *webAppButtons = new QHBoxLayout;
    webAppButtons->addWidget(Command3);
    webAppButtons->addWidget(Command14[1]);
    webAppButtons->addStretch(1);
    webAppButtons->addWidget(Command4);
    auto *frame1Layout = new QVBoxLayout(Frame1);
    frame1Layout->addWidget(Check1);
    frame1Layout->addLayout(webAppButtons);
    frame1Layout->addWidget(Label3, 0, Qt::AlignRight);
    auto *oldAppButtons = new QHBoxLayout(Frame2);
    oldAppButtons->addWidget(Command1);
    oldAppButtons->addWidget(Command14[0]);
    oldAppButtons->addStretch(1);

    Text2 = readOnlyBox(this, QStringLiteral("Text2"));
    // A scroll bar that is always there keeps the line width constant when the log outgrows the
    // box.
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Command2 = makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Schliessen"));

    // The information box floats over the window.
    Frame6 = new QGroupBox(QStringLiteral("Information"), this);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    qov::ui::makeFloatingPanel(Frame6);
    Text3 = readOnlyBox(Frame6, QStringLiteral("Text3"));
    Command15 = makeButton(Frame6, QStringLiteral("Command15"), QStringLiteral("Schliessen"));
    auto *frame6Layout = new QVBoxLayout(Frame6);
    frame6Layout->addWidget(Text3, 1);
    frame6Layout->addWidget(Command15, 0, Qt::AlignRight);
    // As wide as the log it lies over, so no strip of the log shows beside it.
    Frame6->setFixedSize(kWidth - 16, 360);

    // Like the information box, this field is in no layout. showConnectionNotice() places it by
    // hand over the other controls.
    TextVerbind = new QLineEdit(this);
    TextVerbind->setObjectName(QStringLiteral("TextVerbind"));
    TextVerbind->setReadOnly(true);
    TextVerbind->setFixedWidth(260);
    qov::ui::paintField(TextVerbind, QColor(255, 255, 192));
    TextVerbind->hide();

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(Label1);
    titleRow->addWidget(Text1, 1);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(TabStrip1);
    layout->addLayout(titleRow);
    layout->addWidget(Text4);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addWidget(Text2, 1);
    // With the log visible, its stretch of 1 takes the spare height and this spacer gets none.
    // With the log hidden, the spacer takes it and keeps the close button at the bottom.
    layout->addStretch(0);
    layout->addLayout(closeRow);

    // The tabs already exist at this point, so the currentChanged of the first addTab() does not
    // reach the handler.
    connect(TabStrip1, &QTabBar::currentChanged, this, &QOVapp_Form::TabStrip1_Click);
    connect(Text1, &QLineEdit::textChanged, this, &QOVapp_Form::Text1_Change);
    connect(Command3, &QPushButton::clicked, this, &QOVapp_Form::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QOVapp_Form::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &QOVapp_Form::Command1_Click);
    connect(Command15, &QPushButton::clicked, this, &QOVapp_Form::Command15_Click);
    connect(Command2, &QPushButton::clicked, this, &QOVapp_Form::Command2_Click);

    // This comes last because it touches controls from each part of the window.
    Form_Load();
}

QOVapp_Form::~QOVapp_Form() = default;

void QOVapp_Form::Form_Load()
{
    Frame1->show();
    Frame2->hide();
    Text2->clear();
    m_log.clear();
    m_pending.clear();
    Frame6->hide();
    Command4->hide();
    Label3->hide();
    setGrown(false);
    {
        // Without the blocker, filling the field would run Text1_Change() and write the title back
        // into the project merely because the window opened.
        const QSignalBlocker blocker(Text1);
        Text1->setText(m_data.WebAppTitle);
    }
    Text4->setPlainText(displayed(appNoticeText()));
    // The target is read once at opening; a later change of address or port does not show here.
    Label3->setText(QStringLiteral("Ziel: ") + m_data.MasterAddress + QLatin1Char(':') +
                    QString::number(m_data.MasterPort));
}

void QOVapp_Form::setGrown(bool grown)
{
    // The log box is visible in the tall form and hidden in the low one, so height and visibility
    // are switched together here.
    Text2->setVisible(grown);
    // Grown, the window is taller than a laptop screen: keep it reachable.
    qov::ui::setDesignSize(this, QSize(kWidth, grown ? kGrownHeight : kHeight));
}

// ---- Handlers ------------------------------------------------------------------------

void QOVapp_Form::TabStrip1_Click(int index)
{
    // The upload has to be offered anew by a generation on the tab.
    Command4->hide();
    Label3->hide();
    Frame6->hide();
    // An empty text also drops output still waiting in m_pending, so nothing from the other tab's
    // run can appear later.
    setLog(QString());
    setGrown(false);
    Frame1->setVisible(index == 0);
    Frame2->setVisible(index == 1);
}

// This runs on each change of the text, so the project holds the current title when a run starts.
void QOVapp_Form::Text1_Change() { setWebAppTitle(m_data, Text1->text()); }

void QOVapp_Form::Command3_Click()
{
    m_lastRun = generateWebApp(m_data, m_store, *this);
    // appendLog() merely collects text. Without this call, output written after the last yield()
    // would stay out of the box.
    flushLog();
}

void QOVapp_Form::Command4_Click()
{
    m_lastUpload = uploadWebApp(m_data, *this);
    flushLog();
}

void QOVapp_Form::Command1_Click()
{
    m_lastRun = generateOldApp(m_data, m_store, *this);
    flushLog();
}

void QOVapp_Form::Command14_Click(int index)
{
    // The window grows first, because the limits below use its new height and the information box
    // is 360 pixels high.
    growWindow();
    Text3->setPlainText(displayed(appHelpText(index)));
    const QPoint at = Command14[index]->mapTo(this, QPoint(0, kHelpOffset));
    // The box is kWidth - 16 wide, so in a window of width kWidth the largest x is kWidth -
    // (kWidth - 16) - 8 = 8. The inner qMax keeps the upper limit from falling below 0 when the
    // window is smaller than the box.
    Frame6->move(qBound(0, at.x(), qMax(0, width() - Frame6->width() - 8)),
                 qBound(0, at.y(), qMax(0, height() - Frame6->height())));
    Frame6->show();
    Frame6->raise();
}

void QOVapp_Form::Command15_Click() { Frame6->hide(); }

void QOVapp_Form::Command2_Click() { accept(); }

// ---- AppWindowView -----------------------------------------------------------------

void QOVapp_Form::setPointerBusy(bool busy) { m_pointer.set(busy); }

void QOVapp_Form::showConnectionNotice(const QString &text, Anchor)
{
    TextVerbind->setText(text);
    // The notice is placed up and to the left of the upload button, whatever anchor is passed. The
    // next line keeps it from crossing the left, right and top edges.
    const QPoint at = Command4->mapTo(this, QPoint(0, 0)) - QPoint(kNoticeOffset, kNoticeOffset);
    TextVerbind->move(qBound(0, at.x(), width() - TextVerbind->width()), qMax(0, at.y()));
    TextVerbind->show();
    TextVerbind->raise();
}

void QOVapp_Form::hideConnectionNotice() { TextVerbind->hide(); }

void QOVapp_Form::clearLog() { setLog(QString()); }

void QOVapp_Form::appendLog(const QString &text)
{
    // The box takes the text at the next repaint or at the end of the run:
    // a run writes thousands of marks, one insertion each would cost more
    // than the document.
    m_log += text;
    m_pending += text;
}

void QOVapp_Form::yield()
{
    // The flush comes before the events are processed, so the repaint they bring already shows the
    // latest lines.
    flushLog();
    QCoreApplication::processEvents();
}

void QOVapp_Form::growWindow() { setGrown(true); }

void QOVapp_Form::showUpload(bool shown)
{
    // The button and the label naming its target belong together and are switched as a pair.
    Command4->setVisible(shown);
    Label3->setVisible(shown);
}

void QOVapp_Form::setLog(const QString &text)
{
    m_log = text;
    // The box gets the complete text below. Anything left in m_pending would be added by the next
    // flush, although the log has been replaced.
    m_pending.clear();
    Text2->setPlainText(displayed(text));
    Text2->moveCursor(QTextCursor::End);
}

bool QOVapp_Form::keepFileCopy() const { return Check1->isChecked(); }

void QOVapp_Form::flushLog()
{
    if (!m_pending.isEmpty()) {
        // insertPlainText() writes at the cursor and replaces a selection. The user can click or
        // select in the read-only box, so the cursor is sent to the end first.
        Text2->moveCursor(QTextCursor::End);
        Text2->insertPlainText(displayed(m_pending));
        m_pending.clear();
    }
    // This runs even with nothing pending, so the box scrolls to the last line after each flush.
    Text2->moveCursor(QTextCursor::End);
}

}  // namespace qov::webapp::ui
