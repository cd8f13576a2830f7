/*
 * Connects controls found by name in the key panel to a DeviceOptions object and serves that
 * object as its view. Clicks and list choices go down into DeviceOptions; its requests come back
 * through the overrides, which act on the input window, the key panel or a dialog. The controls
 * must exist in the panel before the constructor runs, while Text14 is looked up at each call.
 */
#include "inputs/ui/deviceoptionspanel.h"

#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "inputs/ui/betriebsparameterein04ksmk2.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/inputwindowhooks.h"
#include "inputs/ui/keypanel.h"
#include "inputs/ui/usercontrolthermo.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qov::inputs::ui {

namespace {

int px(int twips) { return twips / kTwipsPerPixel; }

// Text14's place and the light red of a list the installer must read.
constexpr int ReferencesAt = 120;
const QColor ReferencesBack(255, 192, 192);

void setBase(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

}  // namespace

// The window becomes the QObject parent and deletes this object. DeviceOptions receives *this as
// its view while the constructor is still running, so it may keep the reference but must not count
// on the connections made below.
DeviceOptionsPanel::DeviceOptionsPanel(ProjectData &pd, Einmask8 &window, KeyPanel &panel)
    : QObject(&window), m_pd(pd), m_window(window), m_panel(panel),
      m_options(std::make_unique<DeviceOptions>(pd, panel.engine(), *this))
{
    setObjectName(QStringLiteral("DeviceOptions"));
    // A control the panel does not have is skipped, and its option then simply stays unconnected.
    if (auto *generation = panel.findChild<QComboBox *>(QStringLiteral("Combo5"))) {
        m_generation = generation;
        generation->installEventFilter(this);
        // activated comes from the installer only; the panel's own fills
        // and restores never reach the conversion.
        connect(generation, &QComboBox::activated, this, [this, generation](int index) {
            // The item's data, not its row, is passed on. Choices made while SuppressPanelEvents
            // is above or below 0 are ignored, as is index -1 for no item.
            if (m_panel.state().SuppressPanelEvents == 0 && index >= 0)
                m_options->Combo5Click(generation->itemData(index).toInt());
        });
    }
    const auto button = [&panel](const char *name) {
        return panel.findChild<QPushButton *>(QLatin1String(name));
    };
    if (QPushButton *b = button("Command27"))
        connect(b, &QPushButton::clicked, this, [this] { m_options->Command27Click(); });
    if (QPushButton *b = button("Command36"))
        connect(b, &QPushButton::clicked, this, [this] { m_options->Command36Click(); });
    if (QPushButton *b = button("buttonTempsensor"))
        connect(b, &QPushButton::clicked, this, [this] { m_options->TempsensorClick(); });
    if (QPushButton *b = button("buttonBetriebsparameter"))
        connect(b, &QPushButton::clicked, this, [this] { m_options->BetriebsparameterClick(); });
    if (auto *coefficient = panel.findChild<UserControlThermo *>(QStringLiteral("UserControlThermoCoeffizient"))) {
        connect(coefficient, &UserControlThermo::valueChanged, this,
                [this](double value) { m_options->StoreHeatingCoefficient(value); });
        connect(coefficient, &UserControlThermo::infoRequested, this,
                [] { openSupportArticle(HeatingCoefficientArticleKey); });
        // The information button is greyed when the article has no address, so a click cannot ask
        // for an empty one.
        if (auto *info = coefficient->findChild<QPushButton *>(QStringLiteral("CommandInfo")))
            info->setEnabled(!supportArticleAddress(HeatingCoefficientArticleKey).isEmpty());
    }
}

DeviceOptionsPanel::~DeviceOptionsPanel() = default;

bool DeviceOptionsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_generation && event->type() == QEvent::FocusIn) {
        // Only the installer's move into the list counts; the focus coming
        // back after a message box must not ask again.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            m_options->Combo5GotFocus();
    }
    // The focus event is only observed, never swallowed; the list still has to receive it to work
    // normally.
    return QObject::eventFilter(watched, event);
}

void DeviceOptionsPanel::showReferences(const QString &text)
{
    // Einmask8 creates Text14 after this object, so the box cannot be fetched once in the
    // constructor.
    auto *box = m_window.findChild<QPlainTextEdit *>(QStringLiteral("Text14"));
    if (!box)
        return;
    box->setPlainText(text);
    // Half the width and half the height give a quarter of the window's area, starting at the same
    // offset from left and top.
    box->setGeometry(px(ReferencesAt), px(ReferencesAt), m_window.width() / 2, m_window.height() / 2);
    setBase(box, ReferencesBack);
    box->show();
    box->raise();
}

void DeviceOptionsPanel::hideReferences()
{
    if (auto *box = m_window.findChild<QPlainTextEdit *>(QStringLiteral("Text14"))) {
        // Takes back the red of showReferences(), because the window uses the same box for other
        // messages.
        setBase(box, QApplication::palette(box).color(QPalette::Base));
        box->hide();
    }
}

void DeviceOptionsPanel::fillLedFeedbackLists() { inputWindowHooks().FillLedFeedbackLists(); }

void DeviceOptionsPanel::drawCombination() { m_window.DrawCombination(); }

void DeviceOptionsPanel::render() { m_panel.render(); }

void DeviceOptionsPanel::openWindow(const QString &name) { qov::ui::openRegisteredWindow(name, &m_window); }

void DeviceOptionsPanel::openInputModuleParameters(int row, int thermostat)
{
    // The dialog lives on the stack and exec() blocks until it closes. Both indices go in before
    // load(), which fills the fields from the project.
    BetriebsparameterEin04KsMk2 dialog(m_pd, &m_window);
    dialog.SetIndexOfBetriebsparameter(row);
    dialog.SetIndexOfThermo(thermostat);
    dialog.load();
    dialog.exec();
}

}  // namespace qov::inputs::ui
