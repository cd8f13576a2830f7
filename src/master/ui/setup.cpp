/*
 * Edits the address and port of the Master, the weather station and the default folder, and shows
 * the PC's network data beside them. The values reach the project data at different times:
 * address, IP and port as soon as runCheck accepts them, weather station and folder on OK.
 * Form_Load therefore keeps copies of these five, which Command4_Click puts back. Two flags steer
 * the way out: m_unchecked makes OK check the address first, and m_changed makes Abbrechen ask.
 */
#include "master/ui/setup.h"

#include "core/files.h"
#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/ipanzeige.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/ui/infofenster.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QSysInfo>
#include <QVBoxLayout>

namespace qov::master::ui {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

constexpr int kWidthTwips = 11640;
// Heights of Frame1 alone; setPanelHeight picks one of them together with the matching height of
// the whole window.
constexpr int kFolderFrameCollapsed = 855;
constexpr int kFolderFrameExpanded = 5295;

// Red marks a field that failed the check, green both fields after a passed IP-Check.
const QColor kLightRed(255, 192, 192);
const QColor kLightGreen(192, 255, 192);

// While this is empty, Command6_Click reads the real system.
PcNetworkSource g_networkSource;

// The position is the number stored as WeatherStationType, 2 being "Keine Wetterstation". A new
// order here would change what stored numbers mean.
const char *const kWeatherCaptions[] = {
    "Wetterstation P03/3 ist am Master angeschlossen",
    "Wetterstation P03/3 ist am Buskoppler angeschlossen",
    "Keine Wetterstation",
    "Wetterstation WSC11 ist am Master angeschlossen (Beta)",
};

}  // namespace

// ---- PC network settings ---------------------------------------------------

void setPcNetworkSource(PcNetworkSource source) { g_networkSource = std::move(source); }

PcNetworkReading systemPcNetworkReading()
{
    QByteArray routes;
    // The kernel's route table exists on Linux. Where it cannot be opened, routes stays empty and
    // the parser is given no lines.
    QFile routeTable(QStringLiteral("/proc/net/route"));
    if (routeTable.open(QIODevice::ReadOnly))
        routes = routeTable.readAll();
    const QMap<QString, QStringList> gateways = defaultGatewaysFromRouteTable(routes);
    const QString hostName = QSysInfo::machineHostName();

    QList<NetworkAdapter> adapters;
    for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        if (entries.isEmpty())
            continue;
        NetworkAdapter adapter;
        adapter.mac = iface.hardwareAddress();
        // An interface without an entry in the map gets an empty list.
        adapter.gateways = gateways.value(iface.name());
        adapter.dnsHostName = hostName;
        // Two passes over the same entries put IPv4 first and keep the order within each kind: v6,
        // v4, v6 becomes v4, v6, v6.
        for (const bool ipv4 : {true, false}) {
            for (const QNetworkAddressEntry &entry : entries) {
                const bool isIpv4 = entry.ip().protocol() == QAbstractSocket::IPv4Protocol;
                if (isIpv4 != ipv4)
                    continue;
                adapter.addresses.append(entry.ip().toString());
                adapter.masks.append(isIpv4 ? entry.netmask().toString() : QString::number(entry.prefixLength()));
            }
        }
        adapters.append(adapter);
    }
    return readPcNetworkInfo(hostName, adapters);
}

// ---- The dialog --------------------------------------------------------------

Setup::Setup(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("IP-Adresse und Wetterstation"));
    setModal(true);

    // Connection to the Master.
    auto *ethernet = new QGroupBox(QStringLiteral("Einstellung der Ethernet-Verbindung zum Master"), this);
    ethernet->setObjectName(QStringLiteral("Frame2"));
    Text2 = new QLineEdit(ethernet);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLineEdit(ethernet);
    Text3->setObjectName(QStringLiteral("Text3"));
    Label4 = new QLabel(ethernet);
    Label4->setObjectName(QStringLiteral("Label4"));
    Command3 = makeButton(ethernet, QStringLiteral("Command3"), QStringLiteral("IP-Check (Hostname auflösen)"));
    Command1 = makeButton(ethernet, QStringLiteral("Command1"), QStringLiteral("Kommunikation prüfen"));
    auto *ethernetLayout = new QGridLayout(ethernet);
    ethernetLayout->addWidget(new QLabel(QStringLiteral("IP-Adresse oder Hostname Master"), ethernet), 0, 0);
    ethernetLayout->addWidget(Text2, 0, 1);
    ethernetLayout->addWidget(new QLabel(QStringLiteral("HTML-Port Master"), ethernet), 1, 0);
    ethernetLayout->addWidget(Text3, 1, 1);
    ethernetLayout->addWidget(Label4, 2, 0, 1, 2);
    ethernetLayout->addWidget(Command3, 3, 0);
    ethernetLayout->addWidget(Command1, 3, 1);

    // Weather station.
    auto *weather = new QGroupBox(QStringLiteral("Wetterstation"), this);
    weather->setObjectName(QStringLiteral("Frame3"));
    auto *weatherLayout = new QVBoxLayout(weather);
    for (int k = 0; k < 4; ++k) {
        Option1[k] = new QRadioButton(QString::fromUtf8(kWeatherCaptions[k]), weather);
        Option1[k]->setObjectName(QStringLiteral("Option1_%1").arg(k));
        weatherLayout->addWidget(Option1[k]);
        // k is captured by value, so each button reports its own number. The signal clicked does
        // not fire on setChecked(), so the preselection in Form_Load does not come through here.
        connect(Option1[k], &QRadioButton::clicked, this, [this, k] { Option1_Click(k); });
    }

    // The PC's network.
    auto *pc = new QGroupBox(QStringLiteral("Informationen zum PC"), this);
    pc->setObjectName(QStringLiteral("Frame4"));
    auto *pcLayout = new QGridLayout(pc);
    const char *const pcLabels[] = {"IP-Adresse PC", "Subnetmaske PC", "Standardgateway"};
    for (int k = 0; k < 3; ++k) {
        Text5[k] = new QLineEdit(QStringLiteral("0.0.0.0"), pc);
        Text5[k]->setObjectName(QStringLiteral("Text5_%1").arg(k));
        Text5[k]->setReadOnly(true);
        pcLayout->addWidget(new QLabel(QString::fromLatin1(pcLabels[k]), pc), k, 0);
        pcLayout->addWidget(Text5[k], k, 1);
    }
    Command6 = makeButton(pc, QStringLiteral("Command6"), QStringLiteral("Infos aktualisieren"));
    Command5 = makeButton(pc, QStringLiteral("Command5"), QStringLiteral("IPCONFIG"));
    Check2 = new QCheckBox(QStringLiteral("Details anzeigen"), pc);
    Check2->setObjectName(QStringLiteral("Check2"));
    List1 = new QListWidget(pc);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    pcLayout->addWidget(Command6, 3, 0);
    pcLayout->addWidget(Command5, 3, 1);
    pcLayout->addWidget(Check2, 4, 0, 1, 2);
    pcLayout->addWidget(List1, 5, 0, 1, 2);
    pcLayout->setRowStretch(6, 1);

    // Default folder.
    Frame1 = new QGroupBox(QStringLiteral("Standardordner für Dateien"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Command2 = makeButton(Frame1, QStringLiteral("Command2"), QStringLiteral("Ändern"));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setToolTip(QStringLiteral("Keine Eingabe möglich"));
    Drive1 = new QComboBox(Frame1);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Several volumes can report the same root path; it is listed once.
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    roots.sort();
    Drive1->addItems(roots);
    Dir1 = new QListWidget(Frame1);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    auto *folderLayout = new QGridLayout(Frame1);
    folderLayout->addWidget(Command2, 0, 0);
    folderLayout->addWidget(Text1, 0, 1);
    folderLayout->addWidget(Drive1, 1, 0, 1, 2);
    folderLayout->addWidget(Dir1, 2, 0, 1, 2);
    folderLayout->setColumnStretch(1, 1);

    OK = makeButton(this, QStringLiteral("OK"), QStringLiteral("&OK"));
    Command4 = makeButton(this, QStringLiteral("Command4"), QStringLiteral("&Abbrechen"));

    auto *left = new QVBoxLayout;
    left->addWidget(ethernet);
    left->addWidget(weather);
    left->addStretch(1);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(pc, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK);
    buttons->addWidget(Command4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(Frame1);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // QLineEdit has no click signal, so eventFilter watches for the mouse release.
    Text2->installEventFilter(this);
    Text3->installEventFilter(this);
    // Any change of the text makes an earlier check worthless. textChanged also fires on
    // setText(), so loading the fields sets the flag as well.
    connect(Text2, &QLineEdit::textChanged, this, [this] { m_unchecked = true; });
    connect(Text3, &QLineEdit::textChanged, this, [this] { m_unchecked = true; });
    connect(Command3, &QPushButton::clicked, this, &Setup::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &Setup::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &Setup::Command6_Click);
    connect(Check2, &QCheckBox::clicked, this, &Setup::Check2_Click);
    connect(Command5, &QPushButton::clicked, this, &Setup::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &Setup::Command2_Click);
    // The signal activated comes from the user's choice and not from setCurrentIndex(), so
    // selecting the drive in Form_Load does not change the folder.
    connect(Drive1, &QComboBox::activated, this, &Setup::Drive1_Change);
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The entries are bare names, so they are joined to the open folder; cleanPath then
        // resolves "..", which turns /home/a/.. into /home.
        Dir1_Change(QDir::cleanPath(QDir(m_dirPath).absoluteFilePath(item->text())));
    });
    connect(Dir1, &QListWidget::itemClicked, this, &Setup::Dir1_Click);
    connect(OK, &QPushButton::clicked, this, &Setup::OK_Click);
    connect(Command4, &QPushButton::clicked, this, &Setup::Command4_Click);

    // Last, because it fills the controls and reads the drive list built above.
    Form_Load();
}

void Setup::Form_Load()
{
    setPanelHeight(CollapsedHeight);
    const BusyPointer busy;
    m_unchecked = true;

    Text1->setText(m_data.DefaultFolder);
    // Gives the list a folder to stand on first: when the default folder is empty or gone, the
    // next call changes nothing and the list stays here.
    showFolder(QDir::currentPath());
    Dir1_Change(m_data.DefaultFolder);
    // findText gives -1 when the folder's volume is not in the list; the box then keeps its
    // selection.
    const int drive = Drive1->findText(QStorageInfo(m_dirPath).rootPath());
    if (drive >= 0)
        Drive1->setCurrentIndex(drive);
    Text2->setText(m_data.MasterAddress);
    Text3->setText(QString::number(m_data.MasterPort));
    Label4->clear();

    // Taken before the installer can edit, because a passed check overwrites address, IP and port
    // in the data while the dialog is still open.
    m_savedAddress = m_data.MasterAddress;
    m_savedIp = m_data.MasterIp;
    m_savedPort = m_data.MasterPort;
    m_savedFolder = m_data.DefaultFolder;
    m_savedWeather = m_data.WeatherStationType;

    // Guards the array of four buttons. With another number no button is checked, and OK then
    // leaves that number as it was.
    if (m_data.WeatherStationType >= 0 && m_data.WeatherStationType <= 3)
        Option1[m_data.WeatherStationType]->setChecked(true);

    Command6_Click();
    // Must stay at the end: Dir1_Change above sets the flag, and an untouched dialog would
    // otherwise ask before closing.
    m_changed = false;
}

void Setup::setPanelHeight(int twips)
{
    // Remembered for Command2_Click, which switches to the other height.
    m_heightTwips = twips;
    // Any height other than ExpandedHeight is treated as collapsed, with drive and folder list
    // hidden.
    const bool expanded = twips == ExpandedHeight;
    Frame1->setFixedHeight((expanded ? kFolderFrameExpanded : kFolderFrameCollapsed) / kTwipsPerPixel);
    Drive1->setVisible(expanded);
    Dir1->setVisible(expanded);
    qov::ui::setDesignSize(this, QSize(kWidthTwips / kTwipsPerPixel, twips / kTwipsPerPixel));
}

bool Setup::showFolder(const QString &folder)
{
    QDir dir(folder);
    // The empty text needs its own test, since QDir takes it as the current directory, which does
    // exist.
    if (folder.isEmpty() || !dir.exists())
        return false;  // an unusable folder leaves the list where it is
    // Stored absolute and cleaned, because the list's names are joined to it and Text1 shows it in
    // full.
    m_dirPath = QDir::cleanPath(dir.absolutePath());
    Dir1->clear();
    // A root has no parent to go up to.
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    return true;
}

// Checks both fields and returns true when they may be used. result then holds the IP address; on
// failure it holds one of the error codes, so callers must look at the return value before they
// show it.
bool Setup::runCheck(QString &result)
{
    Label4->clear();
    result = CheckIpAddressAndPort(m_data, Text2->text(), Text3->text(), 1);
    // kErrDiv stands in both tests and so paints both fields red.
    if (result == kErrIp || result == kErrDiv)
        paintField(Text2, kLightRed);
    if (result == kErrDataPort || result == kErrDiv)
        paintField(Text3, kLightRed);
    if (result == kErrIp || result == kErrDataPort || result == kErrDiv)
        return false;
    // Reached after a passed check alone, so a refused entry does not replace the address, IP and
    // port here.
    m_data.MasterAddress = Text2->text();
    m_data.MasterIp = result;
    m_data.MasterPort = Text3->text().toInt();  // digits only and at most 65535 after the check
    // Lets OK and Command1 skip a second check until a field is edited or clicked again.
    m_unchecked = false;
    return true;
}

void Setup::Text2_Click()
{
    // A mere click counts as a change: Abbrechen will ask, and the next OK checks the address
    // again.
    m_changed = true;
    Label4->clear();
    paintField(Text2);
    QApplication::processEvents();
    m_unchecked = true;
}

void Setup::Text3_Click()
{
    m_changed = true;
    m_unchecked = true;
}

void Setup::Command3_Click()
{
    m_changed = true;
    paintField(Text2);
    paintField(Text3);
    Label4->clear();
    QString result;
    // Checks even when nothing was edited since the last time. On failure the focus goes to the
    // port if the port alone is wrong, otherwise to the address.
    if (!runCheck(result)) {
        (result == kErrDataPort ? Text3 : Text2)->setFocus();
        return;
    }
    Label4->setText(QStringLiteral("IP Adresse = ") + result);
    paintField(Text2, kLightGreen);
    paintField(Text3, kLightGreen);
}

void Setup::Command1_Click()
{
    m_changed = true;
    Label4->clear();
    // A check that still holds is not repeated; the info window then works with the values already
    // in the data, and Label4 stays empty.
    if (m_unchecked) {
        QString result;
        if (!runCheck(result))
            return;
        Label4->setText(QStringLiteral("IP Adresse = ") + result);
    }
    showInfoWindow(m_data, this);
}

// Just notes the change; which button is checked is read in OK_Click.
void Setup::Option1_Click(int) { m_changed = true; }

void Setup::Command6_Click()
{
    // A source set from outside goes before the real system. Form_Load calls this method too, so
    // the fields are filled as soon as the dialog opens.
    const PcNetworkReading reading = g_networkSource ? g_networkSource() : systemPcNetworkReading();
    // Written to the data at once, not on OK, and not among the values Abbrechen puts back.
    storePcNetworkInfo(m_data, reading);
    List1->clear();
    List1->addItems(reading.details);
    Text5[0]->setText(reading.ipAddress);
    Text5[1]->setText(reading.subnetMask);
    Text5[2]->setText(reading.defaultGateway);
}

// Command6_Click fills the list even while it is hidden, so showing it needs no new reading.
void Setup::Check2_Click() { List1->setVisible(Check2->isChecked()); }

void Setup::Command5_Click()
{
    // Beside the dialog; the dialog does not wait for it.
    auto *window = new qov::ui::IpAnzeige(this);
    window->show();
}

void Setup::Command2_Click() { setPanelHeight(m_heightTwips == ExpandedHeight ? CollapsedHeight : ExpandedHeight); }

void Setup::Drive1_Change()
{
    m_changed = true;
    const QString root = Drive1->currentText();
    // A volume can be gone since the list was built; the open folder then stays as it is.
    if (!root.isEmpty() && QDir(root).exists())
        Dir1_Change(root);
}

// Opens a folder and takes it as the new choice. An unusable one changes neither the list nor
// Text1, and does not count as a change.
void Setup::Dir1_Change(const QString &folder)
{
    if (!showFolder(folder))
        return;
    m_changed = true;
    Text1->setText(m_dirPath);
}

// Takes the path of the open folder, not the clicked name; a subfolder is entered by activating
// it, which goes through Dir1_Change.
void Setup::Dir1_Click() { Text1->setText(m_dirPath); }

void Setup::OK_Click()
{
    m_data.ProjectModified = 1;
    // Starts from the loaded number, so that it survives when no button is checked.
    m_data.WeatherStationType = m_savedWeather;
    for (int k = 0; k < 4; ++k) {
        if (Option1[k]->isChecked())
            m_data.WeatherStationType = std::int16_t(k);
    }
    // A failed check keeps the dialog open with the wrong fields in red. The weather station is
    // already written by then, but Abbrechen still puts it back.
    if (m_unchecked) {
        QString result;
        if (!runCheck(result))
            return;
    }
    m_data.DefaultFolder = Text1->text();
    accept();
}

void Setup::Command4_Click()
{
    if (m_changed) {
        // Anything but Yes, so No as well as Cancel, returns to the dialog with the entries kept.
        if (platform::beepAndAsk(QStringLiteral("Abbrechen?"), QStringLiteral("Wollen Sie wirklich abbrechen?\r\n"),
                                 MsgIcon::Question, MsgButtons::YesNoCancel, 2)
            != MsgAnswer::Yes)
            return;
    }
    // Undoes what runCheck, or an OK stopped by its check, has already written.
    m_data.MasterAddress = m_savedAddress;
    m_data.MasterIp = m_savedIp;
    m_data.MasterPort = m_savedPort;
    m_data.DefaultFolder = m_savedFolder;
    m_data.WeatherStationType = m_savedWeather;
    // Names the base method, because this class's own reject() calls Command4_Click and the two
    // would call each other without end.
    QDialog::reject();
}

// Esc and the close box arrive here, so they ask and restore just as the button does.
void Setup::reject() { Command4_Click(); }

bool Setup::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    // The release is noted and still handed on, so the field handles its click as usual.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Text2)
            Text2_Click();
        else if (watched == Text3)
            Text3_Click();
    }
    return QDialog::eventFilter(watched, event);
}

void showSetupDialog(ProjectData &data, QWidget *parent)
{
    Setup dialog(data, parent);
    // Returns when the dialog is closed; by then the data holds either the accepted or the
    // restored values.
    dialog.exec();
}

void showSetupDialog(QWidget *parent) { showSetupDialog(projectData(), parent); }

}  // namespace qov::master::ui
