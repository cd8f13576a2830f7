/*
 * Shows one Web-App camera at a time and moves it between its controls and its record in
 * ProjectData. ShowWebAppCamera fills the controls and remembers what they showed;
 * StoreWebAppCamera writes back the values that differ from that. A tab change stores the old
 * camera before it shows the next, and m_shown is the index that storing, deleting and the event
 * buttons rely on. The IP check reads the fields directly, while the closing check reads the
 * stored records, so the shown camera has to be stored before that check runs. Deleting reloads
 * the fields without storing them.
 */
#include "webapp/ui/ip_webapp_kameras.h"

#include "core/files.h"
#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/listcontrols.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "master/addresscheck.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace qov::webapp::ui {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The window size is kept in twips and converted to whole pixels; a fraction is dropped.
constexpr int kWidth = 13305 / kTwipsPerPixel;
constexpr int kHeight = 9345 / kTwipsPerPixel;
constexpr int kPictureSize = 55;

const QColor kTested(192, 255, 192);
const QColor kRefused(255, 192, 192);

// A camera seen from the front, its number on the body.
QPixmap cameraPicture(int camera)
{
    QPixmap picture(kPictureSize, kPictureSize);
    // A new pixmap has undefined content. Without this fill the area around the rounded body would
    // show whatever was in memory.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(70, 78, 92);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // The viewfinder reaches down to y = 15 and the body starts at y = 13. The overlap of 2 pixels
    // in one colour joins them into a single shape.
    p.drawRoundedRect(QRectF(6, 8, 16, 7), 2, 2);  // viewfinder
    p.drawRoundedRect(QRectF(2, 13, 51, 36), 6, 6);
    p.setBrush(QColor(225, 230, 238));
    // With radius 13 around x = 34 the lens starts at x = 21. That leaves the strip from x = 3 to
    // 19 free for the number drawn at the end.
    p.drawEllipse(QPointF(34, 31), 13, 13);
    p.setBrush(QColor(40, 110, 190));
    p.drawEllipse(QPointF(34, 31), 9, 9);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(31, 28), 3, 3);
    p.setBrush(QColor(255, 200, 40));
    p.drawEllipse(QPointF(46, 18), 2.5, 2.5);
    QFont digitFont = p.font();
    digitFont.setBold(true);
    digitFont.setPixelSize(18);
    p.setFont(digitFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 17, 16, 28), Qt::AlignCenter, QString::number(camera));
    return picture;
}

}  // namespace

// The project is held by reference and edited in place, so it must outlive the window. build() has
// to come first, because Form_Load() writes into the controls it creates.
IP_WebApp_Kameras::IP_WebApp_Kameras(ProjectData &data, QWidget *parent) : OwnCloseDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("IP_WebApp_Kameras"));
    setWindowTitle(QStringLiteral("IP-Kameras"));
    // No close box: "Schliessen" checks the cameras before it lets go.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    build();
    Form_Load();
}

IP_WebApp_Kameras::~IP_WebApp_Kameras() = default;

void IP_WebApp_Kameras::build()
{
    using qov::ui::makeButton;
    setFixedSize(kWidth, kHeight);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->setExpanding(false);
    m_tabs->setElideMode(Qt::ElideRight);
    m_tabs->setUsesScrollButtons(true);
    // Adding the first tab makes it current and emits currentChanged. The tabs are therefore added
    // before the signal is connected; otherwise the handler would reach for fields that do not
    // exist yet.
    for (int j = 0; j < kCameraCount; ++j)
        m_tabs->addTab(QString());
    // Colours of a test or a failed check speak of the camera they were made
    // on; the closing check picks its tab itself and keeps its marks.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        clearMarks();
        TabStrip1_Click(tab + 1);
    });

    m_settings = new QGroupBox(this);
    m_settings->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(m_settings);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);

    m_active = new QCheckBox(QStringLiteral("Diese Kamera in der Web-App zeigen"), m_settings);
    m_active->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(m_active, 0, 0, 1, 2);

    // One order runs through the labels, the grid rows, m_fields, m_shownTexts, the text lists in
    // ShowWebAppCamera and StoreWebAppCamera, and the values of CameraField, which fieldOf() casts
    // to an index. Change one and the others must follow.
    const QString labels[] = {
        QStringLiteral("Titel der Kamera"), QStringLiteral("IP-Adresse oder Hostname"),
        QStringLiteral("Port"),             QStringLiteral("Username"),
        QStringLiteral("Passwort"),         QStringLiteral("ProxyStreamLifetime (120...3600 Sekunden)"),
    };
    // Rows of the grid: the title, the kind, then address to lifetime.
    const int rows[] = {1, 3, 4, 5, 6, 7};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        auto *label = new QLabel(labels[i], m_settings);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto *field = new qov::ui::LongTextField(m_settings);
        field->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        // The filter lets eventFilter() see clicks into the field, which is how a coloured mark is
        // removed.
        field->installEventFilter(this);
        grid->addWidget(label, rows[i], 0);
        grid->addWidget(field, rows[i], 1);
        m_fields[i] = field;
    }
    // The Master needs the password as typed; on screen it stays hidden.
    m_fields[4]->setEchoMode(QLineEdit::Password);

    auto *kindLabel = new QLabel(QStringLiteral("Kameratyp"), m_settings);
    kindLabel->setObjectName(QStringLiteral("Label7"));
    m_kind = new QComboBox(m_settings);
    m_kind->setObjectName(QStringLiteral("Combo1"));
    for (const CameraKind &kind : cameraKinds())
        qov::ui::AddComboItem(*m_kind, kind.text, kind.code);
    // activated comes from a choice by the user, not from setCurrentIndex(). ShowWebAppCamera
    // therefore calls Combo1_Click() itself after it has set the kind.
    connect(m_kind, &QComboBox::activated, this, [this] { Combo1_Click(); });
    grid->addWidget(kindLabel, 2, 0);
    grid->addWidget(m_kind, 2, 1);

    m_ipCheck = makeButton(m_settings, QStringLiteral("Command5"), QStringLiteral("IP Check"));
    connect(m_ipCheck, &QPushButton::clicked, this, [this] { Command5_Click(); });
    grid->addWidget(m_ipCheck, 4, 2);

    for (int c = 0; c < kCameraCount; ++c) {
        auto *picture = new QLabel(m_settings);
        picture->setObjectName(QStringLiteral("Image1_%1").arg(c));
        picture->setPixmap(cameraPicture(c));
        picture->setFixedSize(kPictureSize, kPictureSize);
        picture->hide();
        // The pictures share one grid cell and start hidden. ShowWebAppCamera makes the one of the
        // current camera visible.
        grid->addWidget(picture, 0, 4, 3, 1, Qt::AlignRight | Qt::AlignTop);
        m_pictures[std::size_t(c)] = picture;
    }
    grid->setColumnStretch(1, 3);
    // Column 3 holds no control. Its stretch of 2 against 3 for the fields keeps a gap between the
    // IP check button and the picture.
    grid->setColumnStretch(3, 2);

    m_events = new QGroupBox(QStringLiteral("Ereignisse der Kamera"), this);
    m_events->setObjectName(QStringLiteral("Frame2"));
    auto *eventGrid = new QGridLayout(m_events);
    eventGrid->setVerticalSpacing(4);
    for (int e = 0; e < kCameraEvents; ++e) {
        auto *description = qov::ui::makeReadOnlyField(m_events, QStringLiteral("Text7_%1").arg(e));
        description->setFocusPolicy(Qt::NoFocus);
        auto *button = makeButton(m_events, QStringLiteral("Command7_%1").arg(e), QStringLiteral("Signal"));
        button->setFixedWidth(190);
        // The event number is captured by value, because the loop variable is gone by the time the
        // button is clicked.
        connect(button, &QPushButton::clicked, this, [this, e] { Command7_Click(e); });
        eventGrid->addWidget(description, e, 0);
        eventGrid->addWidget(button, e, 1);
        m_descriptions[std::size_t(e)] = description;
        m_eventButtons[std::size_t(e)] = button;
    }

    m_delete = makeButton(this, QStringLiteral("Command4"), QStringLiteral("Kamera löschen"));
    connect(m_delete, &QPushButton::clicked, this, [this] { Command4_Click(); });
    m_close = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Schliessen"));
    connect(m_close, &QPushButton::clicked, this, [this] { Command1_Click(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_settings);
    layout->addWidget(m_events);
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void IP_WebApp_Kameras::Form_Load()
{
    // Opening alone counts as a change of the project.
    m_d.ProjectModified = 1;
    m_shown = 0;
    // selectTab() begins by storing camera m_shown. The record must be loaded before that, or the
    // empty m_loaded of a new window would be written over camera 0.
    ShowWebAppCamera(0);
    selectTab(0);
    showAllEventSummaries();
}

// ---- one camera ---------------------------------------------------------------

void IP_WebApp_Kameras::ShowWebAppCamera(int camera)
{
    // Whatever the controls held is dropped here without being stored, and m_shown is left as it
    // is. Callers store first where edits must survive and set m_shown themselves.
    m_loaded = readWebAppCamera(m_d, camera);
    m_loadedTicked = m_loaded.active == QLatin1String("1");
    m_active->setChecked(m_loadedTicked);

    // A kind without an entry shows none and keeps its code in the record.
    m_loadedKind = cameraKindPosition(m_loaded.type);
    {
        const QSignalBlocker blocker(m_kind);
        m_kind->setCurrentIndex(m_loadedKind);
    }
    // This needs both m_loaded and the chooser position to be up to date, since it takes the kind
    // from one or the other.
    Combo1_Click();

    const QString *texts[] = {&m_loaded.name, &m_loaded.address,  &m_loaded.port,
                              &m_loaded.user, &m_loaded.password, &m_loaded.lifetime};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->setWholeText(*texts[i]);
        // The text is read back from the field instead of being copied from the record. If the
        // control alters what it is given, that alteration does not count as an edit when the
        // camera is stored.
        m_shownTexts[i] = m_fields[i]->wholeText();
    }

    // The captions come from the stored records. Refreshing them on each load gives the tab just
    // left its new title as soon as that title is stored.
    for (int j = 0; j < kCameraCount; ++j) {
        m_tabs->setTabText(j, qov::ui::literalCaption(qov::ui::listEntry(cameraTabCaption(m_d, j))));
        m_tabs->setTabToolTip(j, cameraTabToolTip(m_d, j));
    }
    for (int j = 0; j < kCameraCount; ++j)
        m_pictures[std::size_t(j)]->setVisible(j == camera);
}

void IP_WebApp_Kameras::StoreWebAppCamera(int camera)
{
    // Starting from the loaded record keeps each value that has not been edited. For example, an
    // active value of "" shows as unticked and is written back as ""; it becomes "1" once ticked,
    // and "0" if it is stored and then unticked again.
    WebAppCamera record = m_loaded;
    if (m_active->isChecked() != m_loadedTicked)
        record.active = m_active->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Position -1 means the stored kind has no entry in the chooser. Its code stays in the record
    // until a real entry is picked.
    if (m_kind->currentIndex() != m_loadedKind && m_kind->currentIndex() >= 0)
        record.type = QString::number(m_kind->currentData().toInt());
    QString *texts[] = {&record.name, &record.address,  &record.port,
                        &record.user, &record.password, &record.lifetime};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i]->wholeText() != m_shownTexts[i])
            *texts[i] = m_fields[i]->wholeText();
    }
    writeWebAppCamera(m_d, camera, record);
    // What is stored now is what the fields stand for.
    m_loaded = record;
    m_loadedTicked = m_active->isChecked();
    m_loadedKind = m_kind->currentIndex();
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_shownTexts[i] = m_fields[i]->wholeText();
}

QLineEdit *IP_WebApp_Kameras::fieldOf(CameraField field) const { return m_fields[std::size_t(field)]; }

bool IP_WebApp_Kameras::CheckWebAppCamera(int camera)
{
    // The namespace is needed: the bare name would find this member function. The check reads the
    // stored record, so edits still in the fields do not count until they are stored.
    const CameraCheckResult result = webapp::CheckWebAppCamera(m_d, camera);
    for (CameraField field : result.marked) {
        qov::ui::paintField(fieldOf(field), kRefused);
        // Each marked field takes the focus in turn, so the last one in the list keeps it.
        fieldOf(field)->setFocus();
    }
    return result.failed();
}

void IP_WebApp_Kameras::ShowCameraEventSummary(int event)
{
    QPushButton *button = m_eventButtons[std::size_t(event)];
    // The links are read for m_shown, so m_shown must already name the camera on display.
    const QString letters = cameraEventSummary(m_d, m_shown, event);
    button->setText(letters.isEmpty() ? QStringLiteral("Funktion leer") : QStringLiteral("Verwendet: ") + letters);
    qov::ui::setFontBold(button, !letters.isEmpty());
}

void IP_WebApp_Kameras::showAllEventSummaries()
{
    for (int e = 0; e < kCameraEvents; ++e)
        ShowCameraEventSummary(e);
}

void IP_WebApp_Kameras::showEventDescriptions(const QStringList &texts)
{
    // The list must hold at least kCameraEvents texts, as it is indexed without a length check.
    for (int e = 0; e < kCameraEvents; ++e)
        m_descriptions[std::size_t(e)]->setText(texts[e]);
}

void IP_WebApp_Kameras::clearMarks()
{
    for (QLineEdit *field : m_fields)
        qov::ui::paintField(field);
}

// ---- tabs and kind ----------------------------------------------------------------

void IP_WebApp_Kameras::TabStrip1_Click(int tab)
{
    // The order matters: m_shown still names the camera whose values are in the fields. Tabs count
    // from 1 here and cameras from 0, so the third tab arrives as 3 and m_shown becomes 2.
    StoreWebAppCamera(m_shown);
    m_shown = tab - 1;
    ShowWebAppCamera(m_shown);
    showAllEventSummaries();
}

void IP_WebApp_Kameras::selectTab(int camera)
{
    {
        // With signals on, a change of tab would run the connected handler, which clears the marks
        // a failed check has just set. The direct call below also covers the case where the tab is
        // already current and no signal would come.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(camera);
    }
    TabStrip1_Click(camera + 1);
}

void IP_WebApp_Kameras::Combo1_Click()
{
    // Without a chooser entry the descriptions follow the kind code in the record, otherwise the
    // code attached to the entry.
    if (m_kind->currentIndex() < 0)
        showEventDescriptions(cameraEventDescriptions(m_loaded.type));
    else
        showEventDescriptions(cameraEventDescriptions(m_kind->currentData().toInt()));
}

// ---- events --------------------------------------------------------------------

void IP_WebApp_Kameras::Command7_Click(int event)
{
    if (!m_active->isChecked()) {
        const MsgAnswer answer = platform::showMessage(QStringLiteral("Soll diese Kamera aktiviert werden?"),
                                                       MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Kamera"));
        if (answer != MsgAnswer::Yes)
            return;
        // This ticks the box alone; the record follows when the camera is next stored.
        m_active->setChecked(true);
    }
    QPushButton *button = m_eventButtons[std::size_t(event)];
    button->setEnabled(false);
    // The opening call passes just a window name and a parent, so the event, the caption and the
    // kind of source are put into the project beforehand. The caption uses the title as it stands
    // in the field, stored or not.
    m_d.CurrentCamEvent = std::int16_t(cameraEventSource(m_shown, event));
    m_d.ActionEditorCaption = cameraActionEditorCaption(qov::ui::listEntry(m_fields[0]->wholeText()));
    m_d.EventSourceKind = QStringLiteral("webcam");
    {
        const BusyPointer busy;
        qov::ui::openRegisteredWindow(QStringLiteral("Actmask_universal"), this);
    }
    // The links may have changed while the other window was open, so the button texts are read
    // again.
    showAllEventSummaries();
    button->setEnabled(true);
}

// ---- address test, deleting, closing ------------------------------------------------

void IP_WebApp_Kameras::Command5_Click()
{
    QLineEdit *address = fieldOf(CameraField::Address);
    QLineEdit *port = fieldOf(CameraField::Port);
    // The test works on what the fields hold now, so an address can be tried before it is stored.
    const QString result = master::CheckIpAddressAndPort(m_d, address->text(), port->text(), 0);
    // Both fields are first painted as tested; the results below then repaint the refused ones.
    // kErrDiv marks both and puts the focus on the port.
    qov::ui::paintField(address, kTested);
    qov::ui::paintField(port, kTested);
    if (result == master::kErrDiv) {
        qov::ui::paintField(address, kRefused);
        qov::ui::paintField(port, kRefused);
        port->setFocus();
    } else if (result == master::kErrIp) {
        qov::ui::paintField(address, kRefused);
        address->setFocus();
    } else if (result == master::kErrDataPort) {
        qov::ui::paintField(port, kRefused);
        port->setFocus();
    }
}

void IP_WebApp_Kameras::Command4_Click()
{
    const MsgAnswer answer = platform::showMessage(
        QStringLiteral("Aktuelle Kamera löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Löschen"), 3);
    if (answer != MsgAnswer::Yes)
        return;
    deleteWebAppCamera(m_d, m_shown);
    // The fields still hold the deleted camera. Going through TabStrip1_Click() here would store
    // first and could bring edited values back.
    ShowWebAppCamera(m_shown);
    showAllEventSummaries();
}

void IP_WebApp_Kameras::Command1_Click()
{
    // The loop below checks stored records, so the fields on display must be written first.
    StoreWebAppCamera(m_shown);
    // Marks of an earlier attempt may belong to another camera.
    clearMarks();
    for (int c = 0; c < kCameraCount; ++c) {
        if (CheckWebAppCamera(c)) {
            // The first camera that fails is brought to the front and the window stays open.
            // selectTab() is used because it leaves the marks in place.
            selectTab(c);
            return;
        }
    }
    closeNow();
}

bool IP_WebApp_Kameras::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the click, so the field does not receive it.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    // A click into a marked field takes its mark away.
    if (event->type() == QEvent::MouseButtonPress) {
        for (QLineEdit *field : m_fields) {
            if (watched == field)
                qov::ui::paintField(field);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qov::webapp::ui
