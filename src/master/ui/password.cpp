/*
 * Asks the installer for a login and hands it back through the ProjectData it was given. Form_Load
 * fills both boxes from that data; OK copies them back and Abbrechen empties both fields, so the
 * caller finds either the typed login or an empty one. An event filter moves the default button
 * along with the focus, so that Enter in the name box leads to the password box and Enter there
 * confirms. The window also puts an override cursor on the application's stack, which has to come
 * off exactly once however the window ends.
 */
#include "master/ui/password.h"

#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/widgetservices.h"
#include "platform/prompts.h"
#include "platform/settings.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qov::master::ui {

namespace {
// Shared by Frame1_Click, which fills it in, and by the warning in Command5_Click, so that both
// mean the same name.
const QString kFactoryUser = QStringLiteral("administrator");
}  // namespace

Password::Password(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Password"));
    setWindowTitle(QStringLiteral("Authentifizierung"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    Label4 = new QLabel(QStringLiteral("Master:"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label3->setFont(bold);

    Label1 = new QLabel(QStringLiteral("Benutzername:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(30);
    Label2 = new QLabel(QStringLiteral("Passwort:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(30);
    Text2->setEchoMode(QLineEdit::Password);

    Command5 = new QPushButton(QStringLiteral("&OK"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command4 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    // Lies outside the window: it only turns Enter in the user-name box into
    // a move to the password box.
    Command1 = new QPushButton(this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // QDialog makes its push buttons auto-default, and one of them would then take Enter by
    // itself. With that off, the choice made in eventFilter decides.
    for (QPushButton *button : {Command1, Command4, Command5}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // The hidden fill-in area between the two rows, left of the fields.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setFixedSize(16, 16);
    // A QFrame has no click signal; the filter turns a left-button release on it into
    // Frame1_Click.
    Frame1->installEventFilter(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));

    auto *fields = new QGridLayout;
    fields->addWidget(Label4, 0, 1);
    fields->addWidget(Label3, 0, 2);
    fields->addWidget(Label1, 1, 1);
    fields->addWidget(Text1, 1, 2);
    fields->addWidget(Frame1, 1, 0, 2, 1, Qt::AlignVCenter);
    fields->addWidget(Label2, 2, 1);
    fields->addWidget(Text2, 2, 2);
    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addWidget(Image1, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command5);
    buttons->addWidget(Command4);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(Command5, &QPushButton::clicked, this, &Password::Command5_Click);
    connect(Command4, &QPushButton::clicked, this, &Password::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &Password::Command1_Click);
    // Installed before the window is shown, so that the very first FocusIn already picks the
    // button Enter will press.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);

    // Runs last, because it fills and places controls that must exist by now.
    Form_Load();
}

Password::~Password()
{
    // Covers a window deleted without OK or Abbrechen; after either of them this call does
    // nothing.
    restorePointer();
}

QString Password::factoryDefaultPassword()
{
    return platform::settings().value(QStringLiteral("FactoryDefaultPassword"), QString());
}

void Password::Form_Load()
{
    // Must come before Command1 is placed, since its position is worked out from height().
    setFixedSize(8115 / kTwipsPerPixel, 3045 / kTwipsPerPixel);
    // Moved out of sight instead of hidden, because QDialog passes Enter only to a default button
    // that counts as visible.
    Command1->setGeometry(0, height() + 40, 10, 10);  // below the visible area

    // Override cursors form a stack: the arrow covers an hourglass set by others until
    // restorePointer takes it off again.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    m_pointerChanged = true;

    Text1->setText(m_data.MasterUser);
    // The window comes back after a refused login with the name typed
    // before: selected whole, what the installer types replaces it.
    Text1->selectAll();
    Text2->setText(m_data.MasterPassword);
    Command1->setDefault(false);
    Command5->setDefault(false);
    Label3->setText(m_data.MasterAddress + QLatin1Char(':') + QString::number(m_data.MasterPort));
}

// Called from both buttons and from the destructor. Without the flag the second call would pop an
// override cursor that belongs to someone else.
void Password::restorePointer()
{
    if (m_pointerChanged) {
        QApplication::restoreOverrideCursor();
        m_pointerChanged = false;
    }
}

bool Password::eventFilter(QObject *watched, QEvent *event)
{
    // Comes first, so that a click the guard claims reaches neither the branches below nor the
    // control.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    // The old default is taken away before the new one is set. Focus on a button passes through
    // here unseen and leaves the last choice standing.
    if (event->type() == QEvent::FocusIn) {
        if (watched == Text1) {
            Command5->setDefault(false);
            Command1->setDefault(true);
        } else if (watched == Text2) {
            Command1->setDefault(false);
            Command5->setDefault(true);
        }
    } else if (watched == Frame1 && event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Frame1_Click();
    }
    return QDialog::eventFilter(watched, event);
}

void Password::Command5_Click()
{
    // Stored before the warning below, which compares the stored values and not the boxes.
    m_data.MasterUser = Text1->text();
    m_data.MasterPassword = Text2->text();
    restorePointer();
    const QString factory = factoryDefaultPassword();
    // An unset factory password means there is nothing to warn about.
    if (!factory.isEmpty() && m_data.MasterPassword == factory && m_data.MasterUser == kFactoryUser) {
        // The box only informs: its answer is not used and the login goes on. Name and password
        // must both match, and case counts, so "Administrator" brings no warning.
        platform::showMessage(
            QStringLiteral("ACHTUNG\r\n\r\nDies ist immer noch der Benutzername und das Passwort, wie es ab Werk "
                           "vordefiniert ist.\r\n\r\nBitte unbedingt einen anderen Benutzernamen und ein starkes "
                           "Passwort verwenden (keine Umlaute)!\r\n\r\nDie Eingabe erfolgt über die Webseite des "
                           "TERAVIN Masters: \"Einstellungen - Benutzer\".\r\n\r\n"),
            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Authentifizierung"));
    }
    // Set before accept(), so that a reject() arriving while the window closes does not clear the
    // login just stored.
    m_closing = true;
    accept();
}

void Password::Command4_Click()
{
    m_data.MasterUser.clear();
    m_data.MasterPassword.clear();
    restorePointer();
    m_closing = true;
    // The base method is called by name: the override below does nothing once m_closing is set,
    // and the window would stay open.
    QDialog::reject();
}

void Password::reject()
{
    // Esc and closing the window act as Abbrechen.
    if (!m_closing)
        Command4_Click();
}

void Password::Command1_Click()
{
    // The focus change reaches eventFilter, which makes Command5 the default, so the next Enter
    // confirms. Unlike Tab, this focus reason does not select the text, and typing goes on at its
    // end.
    Text2->setFocus(Qt::OtherFocusReason);
    Text2->setCursorPosition(int(Text2->text().size()));
}

// Fills the data as well as the boxes; OK later stores the boxes again and Abbrechen clears both
// fields. With no factory password set, the password box becomes empty.
void Password::Frame1_Click()
{
    m_data.MasterUser = kFactoryUser;
    m_data.MasterPassword = factoryDefaultPassword();
    Text1->setText(m_data.MasterUser);
    Text2->setText(m_data.MasterPassword);
}

void PasswordLoginAsker::askLogin(ProjectData &data)
{
    // A request often follows a progress at once, whose dialog is still the
    // active window while it waits for its deletion: the login belongs to a
    // window that outlives it, as the program's boxes do.
    qov::ui::runDialog(new Password(data, qov::ui::dialogOwner()), [](Password *, int result) { return result; });
}

void installPasswordDialog()
{
    // Static, because the road keeps a pointer to it for the run; calling this again hands over
    // the same object.
    static PasswordLoginAsker asker;
    setLoginAsker(&asker);
}

}  // namespace qov::master::ui
