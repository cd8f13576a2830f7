/*
 * Edits one thermostat set at a time, the one m_d.CurrentThermostat points to, in a modal window.
 * The show methods copy a set from the project tables into the widgets and StoreThermostat copies
 * it back, but the title and the two tick boxes above the sensors write through at once. What was
 * shown is remembered for the second sensor, the inputs and the locks, so values nobody changed
 * keep their stored text. thermoMode decides whether the list of all sets is offered or the set
 * comes from a selected device. A set without an address is shown greyed and StoreThermostat
 * passes over it.
 */
#include "climate/ui/thermologik.h"

#include "climate/thermostatpage.h"
#include "climate/thermostats.h"
#include "climate/ui/inputcombo.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/files.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/projectreset.h"
#include "core/ui/validatingcombo.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <optional>

namespace qov::climate::ui {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Background of the boxes that are never typed into or stepped directly.
const QColor kGrey(224, 224, 224);
const QColor kUnusedGrey(192, 192, 192);
const QColor kOrange(255, 128, 0);
// Text10 .. Text19 by their number.
constexpr std::size_t box(int number) { return std::size_t(number - 10); }

// The spinner beside a read-only box: only its arrows show, since the box
// carries the value in the set's own form.
class ArrowSpinner final : public QSpinBox {
public:
    // A class of its own is needed here because lineEdit() is a protected member of the spin box.
    explicit ArrowSpinner(QWidget *parent) : QSpinBox(parent)
    {
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        // With the edit line hidden the value can still be changed by the arrows, and the box
        // beside it shows the text.
        lineEdit()->setVisible(false);
        setFixedWidth(18);
    }
    // Spinners that open the time entry take a click rather than a step.
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // With onPress set the base class does not see the press, so the value does not step. The
        // event is accepted even when the spinner is greyed or another button was used, which
        // keeps it from travelling on to the parent.
        if (onPress) {
            if (isEnabled() && event->button() == Qt::LeftButton)
                onPress();
            event->accept();
            return;
        }
        QSpinBox::mousePressEvent(event);
    }
};

ArrowSpinner *spinner(QWidget *parent, const QString &name, int minimum, int maximum, int step, int x, int y)
{
    auto *s = new ArrowSpinner(parent);
    s->setObjectName(name);
    s->setRange(minimum, maximum);
    s->setSingleStep(step);
    s->setGeometry(x, y, 18, 22);
    return s;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

QLineEdit *valueBox(QWidget *parent, const QString &name, const QRect &at)
{
    QLineEdit *field = qov::ui::makeReadOnlyField(parent, name);
    field->setGeometry(at);
    return field;
}

// Moves the arrows to a position without sending valueChanged. The handlers of that signal write
// the box beside the spinner, and the box is what gets stored, so loading a set through a plain
// setValue could replace a stored text by the spinner's rounded or limited form of it.
void setQuietly(QSpinBox *s, int value)
{
    const QSignalBlocker blocker(s);
    s->setValue(value);
}

// The input code of the list's entry, none while its text names no entry.
std::optional<int> chosenCode(const qov::ui::ValidatingCombo &combo)
{
    // Three things rule an entry out: nothing is chosen, the list is refusing its text, or the
    // typed text differs from the text of the entry the index still points to.
    const int index = combo.currentIndex();
    if (index < 0 || combo.refusing() || combo.currentText() != combo.itemText(index))
        return std::nullopt;
    return combo.itemData(index).toInt();
}

// A set without an address is free: the project file keeps its empty
// address alone, so nothing edited into it would survive a save.
const QString kNoAddressNote = QString::fromUtf8(
    "Dieser Thermostat hat keine Adresse. Ohne Adresse wird er nicht gespeichert, darum kann er hier nicht "
    "bearbeitet werden.\n\nEine Adresse gibt ihm im Fenster «Eingänge» ein Taster mit Temperatursensor "
    "(«Temperatursensor verwenden») oder ein Raumthermostat («Konvertieren nach virtuellem Thermostaten»).");

// The stored lock mask with the boxes the installer changed since they were
// shown: every other bit stays as read, also where the boxes cannot show
// it (a mask of 64 or more ticks none). Nothing when the stored text is no
// mask whose bits could be kept.
std::optional<int> editedLockMask(const QString &stored, const std::array<bool, LockBoxes> &shown,
                                  const std::array<bool, LockBoxes> &ticked)
{
    // Text that is no number, or a negative number, gives nothing; the caller then builds a fresh
    // mask from the ticks.
    const std::optional<std::int32_t> read = tryInt32(stored);
    if (!read || *read < 0)
        return std::nullopt;
    int mask = *read;
    // Just the boxes that differ from what was shown touch the mask. Stored "70" ticks none;
    // ticking box 0 gives 70 | 1 = 71, so the bits of 70 survive. With "5", unticking box 2 gives
    // 5 & ~4 = 1.
    for (std::size_t k = 0; k < ticked.size(); ++k) {
        if (ticked[k] == shown[k])
            continue;
        const int bit = 1 << k;
        mask = ticked[k] ? mask | bit : mask & ~bit;
    }
    return mask;
}

// Spinner positions in tenths of a degree, so 210 stands for 21.0. There is one for each column of
// thermoSetTempColumns(), in that order: six setpoints, then the four limits. They place the
// arrows when a set is shown and do not change the box's text.
const std::array<int, 10> kSetTempDefaults = {210, 240, 180, 220, 160, 240, 160, 280, 60, 280};

}  // namespace

// ---- building ----------------------------------------------------------------

Thermologik::Thermologik(ProjectData &data, QWidget *parent) : OwnCloseDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Thermologik"));
    setWindowTitle(QStringLiteral("Thermostatenmodul"));
    setFixedSize(792, 713);
    buildSettings();
    buildDirectChoice();
    buildParameters();
    buildLimits();

    m_save = qov::ui::makeButton(this, QStringLiteral("Command12"), QStringLiteral("Speichern"));
    m_save->setGeometry(572, 578, 212, 30);
    connect(m_save, &QPushButton::clicked, this, [this] { Command12_Click(); });
    m_useAndClose = qov::ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Verwenden und schliessen"));
    m_useAndClose->setGeometry(572, 614, 212, 30);
    connect(m_useAndClose, &QPushButton::clicked, this, [this] { Command1_Click(); });
    m_deleteAndClose =
        qov::ui::makeButton(this, QStringLiteral("Command6"), QString::fromUtf8("Löschen und schliessen"));
    m_deleteAndClose->setGeometry(572, 650, 212, 30);
    connect(m_deleteAndClose, &QPushButton::clicked, this, [this] { Command6_Click(); });
    m_noAddress = label(this, QStringLiteral("LabelOhneAdresse"), kNoAddressNote, QRect(572, 384, 212, 188));
    m_noAddress->setWordWrap(true);
    m_noAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noAddress->setFrameShape(QFrame::StyledPanel);
    m_noAddress->setMargin(6);
    // Whether the note appears is decided for each set by showWhetherEditable.
    m_noAddress->hide();

    buildTimeEntry();
    buildHelpPanel();
    Form_Load();
}

Thermologik::~Thermologik() = default;

QPushButton *Thermologik::helpButton(QWidget *parent, int panel, int x, int y)
{
    // showWhetherEditable recognises help buttons by the start of this object name and leaves them
    // enabled; another name would grey them together with a set that has no address.
    QPushButton *b = qov::ui::makeButton(parent, QStringLiteral("Command14_%1").arg(panel), QStringLiteral("?"));
    b->setGeometry(x, y, 22, 22);
    // Help may be read while a list still holds a text to correct.
    b->setFocusPolicy(Qt::NoFocus);
    qov::ui::ValidatingCombo::takeNoPart(b);
    connect(b, &QPushButton::clicked, this, [this, panel] { Command14_Click(panel); });
    return b;
}

void Thermologik::buildSettings()
{
    m_settings = new QGroupBox(QStringLiteral("Einstellungen"), this);
    m_settings->setObjectName(QStringLiteral("Frame1"));
    m_settings->setGeometry(8, 4, 556, 376);
    QWidget *p = m_settings;
    constexpr int labelX = 10, fieldX = 196, fieldW = 318, helpX = 520;

    m_used = new QCheckBox(QStringLiteral("Thermostatenfunktion verwenden"), p);
    m_used->setObjectName(QStringLiteral("Check1"));
    m_used->setGeometry(labelX, 20, 240, 22);
    // clicked is sent for the user's clicks but not for setChecked, so Command1_Click has to call
    // Check1_Click itself after it ticks the box.
    connect(m_used, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    m_usage = label(p, QStringLiteral("Label20"), QString(), QRect(fieldX + 60, 20, fieldW - 60, 22));
    m_usage->setAlignment(Qt::AlignCenter);
    m_usage->setAutoFillBackground(true);

    label(p, QStringLiteral("Label1"), QStringLiteral("Titel"), QRect(labelX, 45, 180, 22));
    m_title = new qov::ui::LongTextField(p);
    m_title->setObjectName(QStringLiteral("Text2"));
    m_title->setGeometry(fieldX, 45, fieldW, 22);
    // Each change goes straight into the project through Text2_Change, unless m_loading is set or
    // the signal is blocked while a set is being shown.
    connect(m_title, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(m_title, &QLineEdit::returnPressed, this, [this] { m_valve->setFocus(); });
    // The list shows the new title once the installer is done with it.
    connect(m_title, &QLineEdit::editingFinished, this, [this] { FillThermostatTree(); });

    m_webApp = new QCheckBox(QStringLiteral("Thermostat in der Web-App zeigen"), p);
    m_webApp->setObjectName(QStringLiteral("Check2"));
    m_webApp->setGeometry(labelX, 70, 300, 22);
    connect(m_webApp, &QCheckBox::clicked, this, [this] { Check2_Click(); });

    label(p, QStringLiteral("Label2"), QStringLiteral("Temperatursensor 1"), QRect(labelX, 95, 180, 22));
    m_sensorOne = valueBox(p, QStringLiteral("Text1"), QRect(fieldX, 95, fieldW, 22));
    helpButton(p, 0, helpX, 95);
    label(p, QStringLiteral("Label3"), QStringLiteral("Temperatursensor 2"), QRect(labelX, 120, 180, 22));
    // No signal is connected to this list: its choice is read when storeSensorsAndInputs runs.
    m_sensorTwo = new QComboBox(p);
    m_sensorTwo->setObjectName(QStringLiteral("Combo2"));
    m_sensorTwo->setGeometry(fieldX, 120, fieldW, 22);
    helpButton(p, 1, helpX, 120);

    const QStringList inputLabels = {QString::fromUtf8("Heizen (aus), Kühlen (ein)"),
                                     QStringLiteral("Nachtabsenkung (ein)"),
                                     QStringLiteral("Abwesenheitsabsenkung (ein)"),
                                     QStringLiteral("Komfortaufheizen (ein)"),
                                     QStringLiteral("Boost (ein)"),
                                     QStringLiteral("Fensterkontakt (ein)"),
                                     QStringLiteral("Ventiltest (ein)")};
    // The position i ties together the caption, the object name, the help panel 2 + i and the
    // column of thermoInputColumns(). Reordering one without the others would store a choice under
    // the wrong function. The rows run from 145 to 295 in steps of 25.
    for (int i = 0; i < 7; ++i) {
        const int y = 145 + 25 * i;
        label(p, QStringLiteral("Label%1").arg(4 + i), inputLabels[i], QRect(labelX, y, 184, 22));
        qov::ui::ValidatingCombo *combo = makeInputCombo(p);
        combo->setObjectName(QStringLiteral("Combo%1").arg(3 + i));
        combo->setGeometry(fieldX, y, fieldW, 22);
        m_inputs[std::size_t(i)] = combo;
        helpButton(p, 2 + i, helpX, y);
    }

    auto *outputs = new QGroupBox(QString::fromUtf8("Ausgänge"), p);
    outputs->setObjectName(QStringLiteral("Frame3"));
    outputs->setGeometry(labelX, 322, 536, 48);
    label(outputs, QStringLiteral("Label11"), QStringLiteral("Ventil"), QRect(10, 20, 50, 22));
    m_valve = qov::ui::makeButton(outputs, QStringLiteral("Command3"), QStringLiteral("---"));
    m_valve->setGeometry(62, 17, 180, 26);
    connect(m_valve, &QPushButton::clicked, this, [this] { Command3_Click(); });
    label(outputs, QStringLiteral("Label12"), QStringLiteral("Alarm"), QRect(280, 20, 50, 22));
    m_alarm = qov::ui::makeButton(outputs, QStringLiteral("Command4"), QStringLiteral("---"));
    m_alarm->setGeometry(334, 17, 180, 26);
    connect(m_alarm, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void Thermologik::buildDirectChoice()
{
    m_directChoice = new QGroupBox(QStringLiteral("Direktauswahl"), this);
    m_directChoice->setObjectName(QStringLiteral("Frame5"));
    m_directChoice->setGeometry(572, 4, 212, 376);
    m_tree = new QTreeWidget(m_directChoice);
    m_tree->setObjectName(QStringLiteral("TreeView2"));
    m_tree->setGeometry(8, 22, 196, 262);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setRootIsDecorated(true);
    m_tree->setSortingEnabled(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The position of the top-level item is the thermostat number. The signal also comes when the
    // program changes the current item, which is why FillThermostatTree blocks it, and with a null
    // item when the current one is taken away.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            TreeView2_NodeClick(m_tree->indexOfTopLevelItem(item));
    });

    m_up = new QToolButton(m_directChoice);
    m_up->setObjectName(QStringLiteral("Image10"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setToolTip(QStringLiteral("Thermostat nach oben verschieben"));
    m_up->setGeometry(8, 292, 30, 28);
    connect(m_up, &QToolButton::clicked, this, [this] { Image10_Click(); });
    m_down = new QToolButton(m_directChoice);
    m_down->setObjectName(QStringLiteral("Image11"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setToolTip(QStringLiteral("Thermostat nach unten verschieben"));
    m_down->setGeometry(44, 292, 30, 28);
    connect(m_down, &QToolButton::clicked, this, [this] { Image11_Click(); });

    QPushButton *remove =
        qov::ui::makeButton(m_directChoice, QStringLiteral("Command5"), QString::fromUtf8("Löschen"));
    remove->setGeometry(8, 330, 94, 30);
    connect(remove, &QPushButton::clicked, this, [this] { Command5_Click(); });
    QPushButton *close = qov::ui::makeButton(m_directChoice, QStringLiteral("Command13"), QStringLiteral("Schliessen"));
    close->setGeometry(108, 330, 96, 30);
    connect(close, &QPushButton::clicked, this, [this] { Command13_Click(); });
}

void Thermologik::buildParameters()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    m_tabs->addTab(QStringLiteral("Diverses"));
    m_tabs->addTab(QStringLiteral("Limiten und Sperren"));
    m_tabs->setGeometry(24, 384, 300, 26);
    m_tabs->setDrawBase(false);
    // The tab bar counts from 0, TabStrip2_Click from 1.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { TabStrip2_Click(tab + 1); });

    m_parameters = new QGroupBox(this);
    m_parameters->setObjectName(QStringLiteral("Frame2"));
    m_parameters->setGeometry(24, 408, 540, 296);
    QWidget *p = m_parameters;
    constexpr int labelX = 10, boxX = 244, boxW = 200, spinX = 446, helpX = 470;
    // Top edge of a parameter row: 12 for the first and 228 for the ninth.
    const auto row = [](int r) { return 12 + 27 * r; };

    const QStringList captions = {QStringLiteral("Hysterese (0,4 ... 2,0 Grad)"),
                                  QStringLiteral("Ventiltyp"),
                                  QStringLiteral("Ventilstellung bei Fehler"),
                                  QStringLiteral("Verkalkungsschutz"),
                                  QStringLiteral("Timeout Abwesenheitsabsenkung"),
                                  QStringLiteral("Timeout Komfortaufheizen"),
                                  QStringLiteral("Gewichtung Sensor 1 / Sensor 2"),
                                  QStringLiteral("Unterer Alarmwert (6,0 Grad)"),
                                  QStringLiteral("Oberer Alarmwert (45,0 Grad)")};
    // Box numbers by row. 17 is left out because it has no row of its own: it shares row 6 with
    // box 16 and is created after the loop.
    const int numbers[] = {10, 11, 12, 13, 14, 15, 16, 18, 19};
    for (int r = 0; r < 9; ++r) {
        const int n = numbers[r];
        label(p, QStringLiteral("Label%1").arg(30 + r), captions[r], QRect(labelX, row(r), 230, 22));
        // Box 16 is cut short to make room: it spans 244 to 340, its arrows start at 342, and box
        // 17 follows at 364.
        const int width = n == 16 ? 96 : boxW;
        m_parameterBoxes[box(n)] = valueBox(p, QStringLiteral("Text%1").arg(n), QRect(boxX, row(r), width, 22));
        // Rows 0 to 6 have help panels 9 to 15; the two alarm rows have none.
        if (r < 7)
            helpButton(p, 9 + r, helpX, row(r));
    }
    m_parameterBoxes[box(17)] = valueBox(p, QStringLiteral("Text17"), QRect(boxX + 120, row(6), boxW - 120, 22));

    // The spinners count whole steps where the boxes show a value in degrees: 4 to 20 stands for
    // the 0,4 to 2,0 of the caption. Stepping writes the box, and StoreThermostat later takes the
    // text from there.
    m_hysteresis = spinner(p, QStringLiteral("UpDown10"), 4, 20, 1, spinX, row(0));
    connect(m_hysteresis, &QSpinBox::valueChanged, this,
            [this](int v) { m_parameterBoxes[box(10)]->setText(spinnerText(v)); });
    // These two texts are the stored form of the valve type. ShowThermostatParameters compares
    // with "Stromlos offen" to set the arrows, so a changed wording has to be changed there too.
    m_valveType = spinner(p, QStringLiteral("UpDown11"), 0, 1, 1, spinX, row(1));
    connect(m_valveType, &QSpinBox::valueChanged, this, [this](int v) {
        m_parameterBoxes[box(11)]->setText(v == 0 ? QStringLiteral("Stromlos geschlossen")
                                                  : QStringLiteral("Stromlos offen"));
    });
    m_failState = spinner(p, QStringLiteral("UpDown12"), 0, 1, 1, spinX, row(2));
    connect(m_failState, &QSpinBox::valueChanged, this, [this](int v) {
        m_parameterBoxes[box(12)]->setText(v == 0 ? QStringLiteral("Offen") : QStringLiteral("Geschlossen"));
    });
    // The three time rows use the arrows as a button: onPress opens the time entry, and the 0 to 1
    // range plays no part in that.
    for (int i = 0; i < 3; ++i) {
        ArrowSpinner *s = spinner(p, QStringLiteral("UpDown13_%1").arg(i), 0, 1, 1, spinX, row(3 + i));
        s->onPress = [this, i] { UpDown13_Click(i); };
        m_timeSpinners[std::size_t(i)] = s;
    }
    // One spinner writes both weights, so after a step the second box is again what the first
    // leaves over.
    m_weight = spinner(p, QStringLiteral("UpDown16"), 1, 10, 1, boxX + 98, row(6));
    connect(m_weight, &QSpinBox::valueChanged, this, [this](int v) {
        m_parameterBoxes[box(16)]->setText(spinnerText(v));
        m_parameterBoxes[box(17)]->setText(complementText(v));
    });
    // Counts tenths of a degree in steps of 5, so one click moves the alarm value by half a
    // degree: from 60 to 65 is 6.0 to 6.5.
    m_alarmLow = spinner(p, QStringLiteral("UpDown18"), 30, 300, 5, spinX, row(7));
    connect(m_alarmLow, &QSpinBox::valueChanged, this,
            [this](int v) { m_parameterBoxes[box(18)]->setText(spinnerText(v)); });
    m_alarmHigh = spinner(p, QStringLiteral("UpDown19"), 30, 600, 5, spinX, row(8));
    connect(m_alarmHigh, &QSpinBox::valueChanged, this,
            [this](int v) { m_parameterBoxes[box(19)]->setText(spinnerText(v)); });

    m_parameterDefaults = qov::ui::makeButton(p, QStringLiteral("Command2"), QStringLiteral("Standardwerte einsetzen"));
    m_parameterDefaults->setGeometry(labelX, 262, 200, 28);
    connect(m_parameterDefaults, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Thermologik::buildLimits()
{
    m_limits = new QGroupBox(this);
    m_limits->setObjectName(QStringLiteral("Frame4"));
    // Both frames lie on the same spot and TabStrip2_Click shows one and hides the other.
    m_limits->setGeometry(m_parameters->geometry());
    QWidget *p = m_limits;

    auto *locks = label(p, QStringLiteral("Label40"), QStringLiteral("Temperatureinstellung sperren"),
                        QRect(10, 10, 220, 36));
    locks->setWordWrap(true);
    helpButton(p, 16, 236, 12);
    const QStringList lockCaptions = {QStringLiteral("Heizen normal"),    QString::fromUtf8("Kühlen normal"),
                                      QStringLiteral("Heizen abgesenkt"), QString::fromUtf8("Kühlen abgesenkt"),
                                      QStringLiteral("Heizen abwesend"),  QString::fromUtf8("Kühlen abwesend")};
    const QStringList limitCaptions = {QStringLiteral("Normal, untere Limite"), QStringLiteral("Normal, obere Limite"),
                                       QStringLiteral("Abgesenkt, untere Limite"),
                                       QStringLiteral("Abgesenkt, obere Limite")};
    auto *within = label(p, QStringLiteral("Label41"),
                         QString::fromUtf8("Die Temperatureinstellung ist nur innerhalb dieser Limiten möglich"),
                         QRect(284, 10, 246, 36));
    within->setWordWrap(true);
    // One running number serves all ten temperatures: 0 to 5 stand on the left, each with its lock
    // box, and 6 to 9 on the right as limits. For k = 7 that gives y = 54 + 30 * 1 = 84 and x =
    // 446. The number is also the column in thermoSetTempColumns().
    for (int k = 0; k < 10; ++k) {
        int x = 0, y = 0;
        if (k < 6) {
            y = 54 + 30 * k;
            auto *lock = new QCheckBox(lockCaptions[k], p);
            lock->setObjectName(QStringLiteral("cbSperr_%1").arg(k));
            lock->setGeometry(10, y, 150, 22);
            m_locks[std::size_t(k)] = lock;
            x = 164;
        } else {
            y = 54 + 30 * (k - 6);
            label(p, QStringLiteral("Label42_%1").arg(k), limitCaptions[k - 6], QRect(284, y, 160, 22));
            x = 446;
        }
        m_setTemps[std::size_t(k)] = valueBox(p, QStringLiteral("txtBoxSetTemp_%1").arg(k), QRect(x, y, 60, 22));
        QSpinBox *s = spinner(p, QStringLiteral("UpDown1_%1").arg(k), 10, 600, 5, x + 62, y);
        connect(s, &QSpinBox::valueChanged, this,
                [this, k](int v) { m_setTemps[std::size_t(k)]->setText(spinnerText(v)); });
        m_setTempSpinners[std::size_t(k)] = s;
    }
    QPushButton *defaults =
        qov::ui::makeButton(p, QStringLiteral("Command16"), QStringLiteral("Standardwerte einsetzen"));
    defaults->setGeometry(284, 262, 200, 28);
    connect(defaults, &QPushButton::clicked, this, [this] { Command16_Click(); });
    m_limits->hide();
}

void Thermologik::buildTimeEntry()
{
    m_timeEntry = new QGroupBox(QStringLiteral("Zeiteingabe"), this);
    m_timeEntry->setObjectName(QStringLiteral("Frame13"));
    qov::ui::makeFloatingPanel(m_timeEntry);
    m_timeEntry->resize(310, 120);
    const QStringList captions = {QStringLiteral("Tag"), QStringLiteral("Stunde"), QStringLiteral("Minute"),
                                  QStringLiteral("Sekunde")};
    const QStringList names = {QStringLiteral("Tag"), QStringLiteral("Std"), QStringLiteral("Min"),
                               QStringLiteral("Sek")};
    // The day's upper limit is provisional; UpDown13_Click sets it anew for the kind of time being
    // edited.
    const int maxima[] = {7, 23, 59, 59};
    for (int i = 0; i < 4; ++i) {
        const int x = 10 + 74 * i;
        label(m_timeEntry, QStringLiteral("Label50_%1").arg(i), captions[i], QRect(x, 22, 70, 18));
        m_timeBoxes[std::size_t(i)] =
            valueBox(m_timeEntry, QStringLiteral("TextBox_") + names[i], QRect(x, 42, 46, 22));
        QSpinBox *s = spinner(m_timeEntry, QStringLiteral("UpDown_") + names[i], 0, maxima[i], 1, x + 48, 42);
        // A step in any part redraws all four boxes, since the handler reads the parts and does
        // not use the signal's value.
        connect(s, &QSpinBox::valueChanged, this, [this] { showTimeEntryBoxes(); });
        m_timeParts[std::size_t(i)] = s;
    }
    QPushButton *ok = qov::ui::makeButton(m_timeEntry, QStringLiteral("Command9"), QStringLiteral("OK"));
    ok->setGeometry(10, 80, 80, 28);
    connect(ok, &QPushButton::clicked, this, [this] { Command9_Click(); });
    QPushButton *cancel = qov::ui::makeButton(m_timeEntry, QStringLiteral("Command8"), QStringLiteral("Abbrechen"));
    cancel->setGeometry(96, 80, 96, 28);
    connect(cancel, &QPushButton::clicked, this, [this] { Command8_Click(); });
    QPushButton *off = qov::ui::makeButton(m_timeEntry, QStringLiteral("Command7"), QStringLiteral("Deaktivieren"));
    off->setGeometry(198, 80, 102, 28);
    connect(off, &QPushButton::clicked, this, [this] { Command7_Click(); });
    m_timeEntry->hide();
}

void Thermologik::buildHelpPanel()
{
    m_help = new QGroupBox(this);
    m_help->setObjectName(QStringLiteral("Frame6"));
    qov::ui::makeFloatingPanel(m_help);
    m_help->setGeometry(266, 200, 470, 270);
    m_helpText = label(m_help, QStringLiteral("Label22"), QString(), QRect(12, 26, 446, 190));
    m_helpText->setWordWrap(true);
    m_helpText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPushButton *close = qov::ui::makeButton(m_help, QStringLiteral("Command15"), QStringLiteral("Schliessen"));
    close->setGeometry(348, 228, 110, 30);
    // As with the help buttons, closing the panel takes no focus and so does not force a
    // half-typed list entry to be finished first.
    close->setFocusPolicy(Qt::NoFocus);
    qov::ui::ValidatingCombo::takeNoPart(close);
    connect(close, &QPushButton::clicked, this, [this] { Command15_Click(); });
    m_help->hide();
}

// ---- loading and showing ------------------------------------------------------

void Thermologik::Form_Load()
{
    m_directChoice->setVisible(thermoMode(m_d) == ThermoMode::AllSets);
    m_timeEntry->hide();
    qov::ui::paintField(m_sensorOne, kGrey);
    // One pass over the outputs and slots for all seven lists.
    m_inputEntries = thermostatInputEntries(m_d);
    fillInputCombos(m_inputEntries, QList<qov::ui::ValidatingCombo *>(m_inputs.begin(), m_inputs.end()));
    // The set is shown before the list of sets is built. Filling the list makes no selection
    // event, so these three calls are what loads the first set.
    ShowThermostat();
    ShowThermostatParameters();
    ShowSetpointLimits();
    // An exception from the list, the link texts or the tabs is logged and reported, and the
    // window stays usable. The three show calls stand outside this guard.
    try {
        if (thermoMode(m_d) == ThermoMode::AllSets) {
            FillThermostatTree();
            m_tree->setFocus();
        }
        GetThermostatLinkText();
        m_tabs->setCurrentIndex(0);
        // Called directly because the tab bar is already on tab 0 and setCurrentIndex then sends
        // no signal.
        TabStrip2_Click(1);
    } catch (const std::exception &e) {
        GetLogger().LogError(QStringLiteral("Thermologik: ") + QString::fromLocal8Bit(e.what()));
        platform::showMessage(QStringLiteral("Hinweis 500: Thermo-Logik, bitte fortfahren"), MsgButtons::Ok,
                              MsgIcon::Information, QStringLiteral("Hinweis"));
    }
}

// Shows the set and, when it was opened from a device, first carries that device's data into it.
// In the list of all sets, and for a set without an address, the stored texts are shown as they
// are.
void Thermologik::ShowThermostat()
{
    const int t = m_d.CurrentThermostat;
    setWindowTitle(thermostatCaption(m_d, t));
    const ThermoMode mode = thermoMode(m_d);
    // A set the window deleted is free again: it stays so, without the
    // device's texts.
    if (mode == ThermoMode::AllSets || m_d.array_ThermoAddress[t].isEmpty()) {
        // Keeps Text2_Change from writing the title back and marking the project modified while it
        // is just being displayed.
        m_loading = true;
        m_sensorOne->setText(m_d.array_ThermoSens1[t]);
        m_title->setWholeText(m_d.array_ThermoTitle[t]);
        m_loading = false;
    } else {
        const QString sensor = selectedSensorText(m_d);
        // The project counts as modified only if the device's sensor text really differs from the
        // stored one.
        if (m_d.array_ThermoSens1[t] != sensor) {
            m_d.array_ThermoSens1[t] = sensor;
            m_d.ProjectModified = 1;
        }
        m_sensorOne->setText(sensor);
        if (mode == ThermoMode::Sensor) {
            m_loading = true;
            const QString &title = m_d.array_ThermoTitle[t];
            // An empty title is filled with the device's text for display. With m_loading set this
            // does not reach the project yet; it can do so at the next edit or store.
            m_title->setWholeText(title.isEmpty() ? selectedDeviceText(m_d) : title);
            m_loading = false;
        } else {
            {
                // Here the title is meant to be stored. The signal is blocked and Text2_Change
                // called by hand, so it is written exactly once, also when the field already
                // showed the same text and textChanged would not come.
                const QSignalBlocker blocker(m_title);
                m_title->setWholeText(convertedTitle(m_d));
            }
            Text2_Change();
            // Both inputs are put into the tables before showSensorsAndInputs below reads them, so
            // the lists show the new codes.
            m_d.array_ThermoHeizKuehl[t] = keyFeedbackInput(m_d, 1);
            m_d.array_ThermoAbsenkNacht[t] = keyFeedbackInput(m_d, 2);
        }
    }
    m_loading = true;
    const bool used = m_d.array_ThermoUsed[t] == QLatin1String("1");
    m_used->setChecked(used);
    showUsage(used);
    m_webApp->setChecked(m_d.array_ThermoShowWebApp[t] == QLatin1String("1"));
    m_loading = false;
    showSensorsAndInputs(t);
    showWhetherEditable(t);
}

// Greys the editing controls of a set without an address and shows the note in their place; for
// any other set it enables them again. The two delete buttons and the list of sets are not
// touched, so the window can still be used to move on to another set.
void Thermologik::showWhetherEditable(int t)
{
    const bool editable = !m_d.array_ThermoAddress[t].isEmpty();
    m_noAddress->setVisible(!editable);
    for (QWidget *w : std::initializer_list<QWidget *>{m_used, m_title, m_webApp, m_sensorTwo, m_valve, m_alarm,
                                                       m_save, m_useAndClose})
        w->setEnabled(editable);
    // The inputs are set apart because they have their own widget type; the two tab frames are
    // treated through their direct children below, which leaves the frames themselves enabled and
    // lets the help buttons in them work.
    for (qov::ui::ValidatingCombo *input : m_inputs)
        input->setEnabled(editable);
    // Help stays at hand on both tabs.
    for (QGroupBox *frame : {m_parameters, m_limits})
        for (QWidget *w : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->objectName().startsWith(QLatin1String("Command14_")))
                w->setEnabled(editable);
}

void Thermologik::showUsage(bool used)
{
    m_usage->setText(used ? QStringLiteral("Wird aktuell verwendet") : QStringLiteral("Wird aktuell nicht verwendet"));
    // The palette is copied and put back with one colour changed. The label paints it because
    // buildSettings switched on its background fill.
    QPalette palette = m_usage->palette();
    palette.setColor(QPalette::Window, used ? kOrange : kUnusedGrey);
    m_usage->setPalette(palette);
}

void Thermologik::showSensorsAndInputs(int t)
{
    const SensorTwoList sensors = sensorTwoList(m_d, t);
    // Remembers whether the set was in use when the list was filled. The tick can change later
    // while the list still has its old entries, and storeSensorsAndInputs must not trust the list
    // then.
    m_sensorTwoOffered = m_d.array_ThermoUsed[t] == QLatin1String("1");
    {
        // Clearing and filling would otherwise signal several passing choices that nobody made.
        const QSignalBlocker blocker(m_sensorTwo);
        m_sensorTwo->clear();
        m_sensorTwo->addItems(sensors.entries);
        m_sensorTwo->setCurrentIndex(sensors.selected);
    }
    // The baseline for storing: the second sensor is written back when the choice has moved away
    // from this position.
    m_sensorTwoShown = m_sensorTwo->currentIndex();
    const auto columns = m_d.thermoInputColumns();
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        // Read back after selecting, so the baseline is the position the list really took. A list
        // left alone then keeps its stored code, even where the code has no entry of its own.
        m_inputs[i]->selectEntry(inputEntryIndex(m_inputEntries, (*columns[i])[t]));
        m_inputsShown[i] = m_inputs[i]->currentIndex();
    }
}

void Thermologik::ShowThermostatParameters()
{
    const int t = m_d.CurrentThermostat;
    // A copy, because raiseLowHysteresis overwrites the stored text and the message has to quote
    // the old value.
    const QString readHysteresis = m_d.array_ThermoHyst[t];
    if (raiseLowHysteresis(m_d, t)) {
        m_d.ProjectModified = 1;
        reportRaisedHysteresis(t, readHysteresis);
    }
    // Ordered by box number, Text10 to Text16. StoreThermostat has the same table for the way
    // back, and the two have to stay in step.
    const QString *texts[] = {&m_d.array_ThermoHyst[t],         &m_d.array_ThermoTyp[t],
                              &m_d.array_ThermoFailState[t],    &m_d.array_ThermoPeriodicOpen[t],
                              &m_d.array_ThermoAbwesTimeout[t], &m_d.array_ThermoAufheizTimeout[t],
                              &m_d.array_ThermoFactor[t]};
    for (int n = 10; n <= 16; ++n)
        m_parameterBoxes[box(n)]->setText(*texts[n - 10]);
    m_parameterBoxes[box(18)]->setText(m_d.array_ThermoAlarmUnten[t]);
    m_parameterBoxes[box(19)]->setText(m_d.array_ThermoAlarmOben[t]);
    // The second weight is not stored but worked out: 0.75 for sensor 1 leaves 0.25 for sensor 2.
    // If the stored text is no number the box stays empty.
    const std::optional<double> weight = parseNumber(m_d.array_ThermoFactor[t]);
    m_parameterBoxes[box(17)]->setText(weight ? doubleText(1.0 - *weight) : QString());

    // The boxes already show the stored texts, so the arrows follow quietly. The last argument is
    // the position handed over for a text that gives none, such as 60 for the 6,0 degrees of the
    // lower alarm.
    setQuietly(m_hysteresis, spinnerPosition(m_d.array_ThermoHyst[t], 4, 20, 6));
    // Any text but "Stromlos offen" puts the arrows on 0, while the box goes on showing what was
    // stored until someone steps it.
    setQuietly(m_valveType, m_d.array_ThermoTyp[t] == QLatin1String("Stromlos offen") ? 1 : 0);
    setQuietly(m_failState, m_d.array_ThermoFailState[t] == QLatin1String("Geschlossen") ? 1 : 0);
    setQuietly(m_weight, spinnerPosition(m_d.array_ThermoFactor[t], 1, 10, 10));
    setQuietly(m_alarmLow, spinnerPosition(m_d.array_ThermoAlarmUnten[t], 30, 300, 60));
    setQuietly(m_alarmHigh, spinnerPosition(m_d.array_ThermoAlarmOben[t], 30, 600, 450));
    qov::ui::paintField(m_parameterBoxes[box(17)], kGrey);
}

// Each raised set is written to the log, but the message box comes once per window, so that
// leafing through many such sets is not held up each time.
void Thermologik::reportRaisedHysteresis(int t, const QString &read)
{
    const QString text = QStringLiteral("Die Hysterese von TH%1 war %2 und ist damit kleiner als 0.4 Grad; "
                                        "sie wurde auf 0.4 gesetzt.")
                             .arg(t)
                             .arg(read);
    GetLogger().LogWarning(QStringLiteral("Thermologik: ") + text);
    if (m_hysteresisTold)
        return;
    m_hysteresisTold = true;
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Hinweis"));
}

void Thermologik::reportReplacedLockMask(int t, const QString &read, const QString &written)
{
    constexpr int kQuoted = 40;
    // A damaged entry could be very long; the message quotes its first 40 characters and marks the
    // cut with an ellipsis.
    const QString quoted = read.size() > kQuoted ? read.left(kQuoted) + QString::fromUtf8("…") : read;
    // The quoted text and the new mask are filled in by one arg call with two values. In separate
    // calls, a "%3" inside the quoted text would be taken for a place marker and replaced.
    const QString text =
        QStringLiteral("Die Sperren von TH%1 waren \"%2\", keine lesbare Sperrmaske; sie wurden auf %3 gesetzt.")
            .arg(t)
            .arg(quoted, written);
    GetLogger().LogWarning(QStringLiteral("Thermologik: ") + text);
    platform::showMessage(text, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Hinweis"));
}

// Shows the ten temperatures and the lock boxes, and notes in m_locksShown how the boxes were
// ticked. The texts go into their boxes unchanged; just the arrows get a position limited to 10 to
// 600.
void Thermologik::ShowSetpointLimits()
{
    const int t = m_d.CurrentThermostat;
    const auto columns = m_d.thermoSetTempColumns();
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const QString &text = (*columns[k])[t];
        m_setTemps[k]->setText(text);
        setQuietly(m_setTempSpinners[k], spinnerPosition(text, 10, 600, kSetTempDefaults[k]));
    }
    m_loading = true;
    // An unreadable mask is shown like 0, with no box ticked. The stored text itself stays as it
    // is until a box is changed.
    const auto ticked = decomposeLockMask(tryInt32(m_d.array_ThermoSperr[t]).value_or(0));
    for (std::size_t k = 0; k < m_locks.size(); ++k)
        m_locks[k]->setChecked(ticked[k]);
    m_locksShown = ticked;
    m_loading = false;
}

// Brings the list in line with the project without building it anew: surplus lines are taken off
// the end, differing texts replaced and missing lines added. The callers run it after each move,
// deletion or title edit.
void Thermologik::FillThermostatTree()
{
    const int last = lastListedThermostat(m_d);
    // Selecting the current line below would otherwise run TreeView2_NodeClick, which stores the
    // set and calls this method again.
    const QSignalBlocker blocker(m_tree);
    while (m_tree->topLevelItemCount() > last + 1)
        delete m_tree->takeTopLevelItem(m_tree->topLevelItemCount() - 1);
    QList<QTreeWidgetItem *> added;
    for (int t = 0; t <= last; ++t) {
        const QString text = qov::ui::listEntry(thermostatListText(m_d, t));
        if (t < m_tree->topLevelItemCount()) {
            QTreeWidgetItem *item = m_tree->topLevelItem(t);
            if (item->text(0) != text)
                item->setText(0, text);
        } else {
            auto *item = new QTreeWidgetItem(QStringList{text});
            item->setData(0, Qt::UserRole, QStringLiteral("-"));
            added.append(item);
        }
    }
    // New lines are gathered first and added in one go, which spares the tree an update for each
    // of them.
    m_tree->addTopLevelItems(added);
    const int t = m_d.CurrentThermostat;
    if (t >= 0 && t <= last) {
        m_tree->setCurrentItem(m_tree->topLevelItem(t));
    } else {
        // The set being edited can lie beyond the last listed one; then no line is marked, so that
        // no other set looks selected.
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
    }
}

void Thermologik::GetThermostatLinkText()
{
    const int t = m_d.CurrentThermostat;
    // Signal 0 of a set is its valve and signal 1 its alarm; outputButtonClick uses the same
    // numbers.
    m_valve->setText(thermostatLinkText(m_d, thermoEventIndex(t, 0)));
    m_alarm->setText(thermostatLinkText(m_d, thermoEventIndex(t, 1)));
}

// ---- storing --------------------------------------------------------------------

void Thermologik::StoreThermostat()
{
    // Writes into whatever set CurrentThermostat names, so it has to be called before that number
    // changes, as TreeView2_NodeClick does.
    const int t = m_d.CurrentThermostat;
    if (m_d.array_ThermoAddress[t].isEmpty())
        return;
    // A title longer than the field holds is the installer's until edited.
    m_d.array_ThermoTitle[t] = qov::ui::keptOrEdited(m_title, m_d.array_ThermoTitle[t]);
    // Reads the use flag from the tables, where Check1_Click has already put it.
    storeSensorsAndInputs(t);
    // The same order as in ShowThermostatParameters, Text10 to Text16. Text17 is missing on
    // purpose in both: it follows from Text16.
    QString *fields[] = {&m_d.array_ThermoHyst[t],         &m_d.array_ThermoTyp[t],
                         &m_d.array_ThermoFailState[t],    &m_d.array_ThermoPeriodicOpen[t],
                         &m_d.array_ThermoAbwesTimeout[t], &m_d.array_ThermoAufheizTimeout[t],
                         &m_d.array_ThermoFactor[t]};
    for (int n = 10; n <= 16; ++n)
        *fields[n - 10] = m_parameterBoxes[box(n)]->text();
    m_d.array_ThermoAlarmUnten[t] = m_parameterBoxes[box(18)]->text();
    m_d.array_ThermoAlarmOben[t] = m_parameterBoxes[box(19)]->text();
    const auto columns = m_d.thermoSetTempColumns();
    // The box's text is stored, not the spinner's position, so a value the spinner could not
    // represent goes back as it was read.
    for (std::size_t k = 0; k < columns.size(); ++k)
        (*columns[k])[t] = m_setTemps[k]->text();
    std::array<bool, LockBoxes> ticked{};
    for (std::size_t k = 0; k < m_locks.size(); ++k)
        ticked[k] = m_locks[k]->isChecked();
    // With unchanged ticks the stored text is not touched, not even to rewrite the same number.
    // This also keeps an unreadable mask until the installer changes a box.
    if (ticked != m_locksShown) {
        QString &stored = m_d.array_ThermoSperr[t];
        if (const std::optional<int> kept = editedLockMask(stored, m_locksShown, ticked)) {
            stored = QString::number(*kept);
        } else {
            // stored is a reference into the project, so the old text has to be copied before the
            // next line replaces it; the message quotes both.
            const QString read = stored;
            stored = QString::number(composeLockMask(ticked));
            reportReplacedLockMask(t, read, stored);
        }
        // Moves the baseline on. After "Speichern" the window stays open, and the next store has
        // to compare with what is in the project now.
        m_locksShown = ticked;
    }
    // Set on each store of a set with an address, even if no value changed.
    m_d.ProjectModified = 1;
}

void Thermologik::storeSensorsAndInputs(int t)
{
    // A set not in use lists no second sensor; storing the one it lists
    // would drop the sensor the descriptor still sends. That holds until
    // the set is shown again, even once its use flag is ticked.
    const int sensorTwo = m_sensorTwo->currentIndex();
    // Four conditions guard the stored sensor: the list was filled for a set in use, the set is
    // still in use, an entry is chosen, and it is not the one shown. If the set was unused when
    // shown and is ticked now, the first condition still holds the write back.
    if (m_sensorTwoOffered && m_d.array_ThermoUsed[t] == QLatin1String("1") && sensorTwo >= 0 &&
        sensorTwo != m_sensorTwoShown) {
        m_d.array_ThermoSens2[t] = sensorTwoStoredText(m_sensorTwo->currentText());
        // The stored choice becomes the new baseline, so a second store without a change writes
        // nothing.
        m_sensorTwoShown = sensorTwo;
    }
    const auto columns = m_d.thermoInputColumns();
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        // A list without a chosen entry keeps the stored code.
        const std::optional<int> code = chosenCode(*m_inputs[i]);
        // Both are needed: a valid entry, and one that differs from the entry shown. Typing a text
        // that names no entry gives no code, and picking the old entry again leaves the stored
        // code as it was.
        if (code && m_inputs[i]->currentIndex() != m_inputsShown[i]) {
            (*columns[i])[t] = QString::number(*code);
            m_inputsShown[i] = m_inputs[i]->currentIndex();
        }
    }
}

// Puts the edits into the project tables and leaves the window open.
void Thermologik::Command12_Click() { StoreThermostat(); }

// Writes the title at once, without waiting for StoreThermostat. ShowThermostat and deleteShownSet
// also call it by hand when the signal is blocked or might not come.
void Thermologik::Text2_Change()
{
    if (m_loading)
        return;
    m_d.array_ThermoTitle[m_d.CurrentThermostat] = m_title->wholeText();
    m_d.ProjectModified = 1;
}

void Thermologik::Check1_Click()
{
    if (m_loading)
        return;
    // The stored form is the text "1" or "0"; the other methods compare with exactly "1".
    m_d.array_ThermoUsed[m_d.CurrentThermostat] = m_used->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    m_d.ProjectModified = 1;
}

void Thermologik::Check2_Click()
{
    if (m_loading)
        return;
    m_d.array_ThermoShowWebApp[m_d.CurrentThermostat] =
        m_webApp->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    m_d.ProjectModified = 1;
}

// ---- the list, moving, deleting -------------------------------------------------

void Thermologik::TreeView2_NodeClick(int thermostat)
{
    // An item that is no top-level line is reported as -1, and the number is used as an array
    // index further down.
    if (thermostat < 0 || thermostat >= model::Thermostats)
        return;
    // The time entry belongs to the set it was opened for.
    if (timeEntryOpen())
        Command8_Click();
    // The order is fixed: the widgets still hold the old set, so they are stored while
    // CurrentThermostat still names it. Changing the number first would write the old set's values
    // over the new one.
    StoreThermostat();
    m_d.CurrentThermostat = std::int16_t(thermostat);
    ShowThermostat();
    ShowThermostatParameters();
    ShowSetpointLimits();
    // The line of the set just left may have a new text, and the mark has to move to the new set.
    FillThermostatTree();
    GetThermostatLinkText();
}

// The set changes places with its neighbour and CurrentThermostat follows it, so the window stays
// on the same set, now one number lower. The widgets need no reload: edits not yet stored go to
// the set under its new number at the next store.
void Thermologik::Image10_Click()
{
    if (m_d.CurrentThermostat <= 0) {
        platform::prompts().beep();
        return;
    }
    // Closes an open time entry as "Abbrechen" does before the set gets another number.
    if (timeEntryOpen())
        Command8_Click();
    MoveThermostat(m_d, -1);
    --m_d.CurrentThermostat;
    m_d.ProjectModified = 1;
    FillThermostatTree();
}

void Thermologik::Image11_Click()
{
    // The last set has no neighbour below; without this the number would run past the end of the
    // tables.
    if (m_d.CurrentThermostat >= model::Thermostats - 1) {
        platform::prompts().beep();
        return;
    }
    if (timeEntryOpen())
        Command8_Click();
    MoveThermostat(m_d, 1);
    // Comes after the move, since MoveThermostat is to work on the number the set had before.
    ++m_d.CurrentThermostat;
    m_d.ProjectModified = 1;
    FillThermostatTree();
}

// Returns true if the set was deleted. Both questions come before anything is changed, so an
// answer other than Yes to either leaves the project and the window as they were.
bool Thermologik::deleteShownSet()
{
    if (platform::showMessage(QString::fromUtf8("Der Thermostat wird gelöscht, möchten Sie das?"),
                              MsgButtons::YesNoCancel, MsgIcon::Exclamation, QString::fromUtf8("Löschen bestätigen"),
                              3) != MsgAnswer::Yes)
        return false;
    const int t = m_d.CurrentThermostat;
    // The weather functions that refer to this set are collected beforehand: they decide whether
    // the second question is needed, they are named in it, and deleteThermostat gets the same
    // list.
    const QList<int> functions = weatherFunctionsOfThermostat(m_d, t);
    if (!functions.isEmpty() &&
        platform::showMessage(deleteWeatherQuestion(m_d, t, functions), MsgButtons::YesNoCancel, MsgIcon::Exclamation,
                              QString::fromUtf8("Löschen"), 2) != MsgAnswer::Yes)
        return false;
    if (timeEntryOpen())
        Command8_Click();
    deleteThermostat(m_d, t, functions);
    // The page is read again right after the deletion, because a later StoreThermostat would
    // otherwise find the deleted set's values still in the widgets.
    ShowThermostat();
    ShowThermostatParameters();
    ShowSetpointLimits();
    m_title->clear();
    // clear() sends no signal if the field was already empty, so the empty title is written by
    // this direct call.
    Text2_Change();
    FillThermostatTree();
    GetThermostatLinkText();
    return true;
}

void Thermologik::Command5_Click() { deleteShownSet(); }

void Thermologik::Command6_Click()
{
    deleteShownSet();
    closeNow();
}

// ---- closing ----------------------------------------------------------------------

void Thermologik::Command13_Click()
{
    // Closing with this button keeps the edits: they are stored before the window goes.
    StoreThermostat();
    closeNow();
}

void Thermologik::Command1_Click()
{
    // setChecked does not send clicked, hence the call to Check1_Click. The flag has to be in the
    // tables before StoreThermostat: for a set that was shown in use and then unticked, a newly
    // chosen second sensor would otherwise be skipped.
    m_used->setChecked(true);
    Check1_Click();
    StoreThermostat();
    closeNow();
}

// ---- outputs ----------------------------------------------------------------------

void Thermologik::outputButtonClick(int signal)
{
    QPushButton *button = signal == 0 ? m_valve : m_alarm;
    button->setEnabled(false);
    const int t = m_d.CurrentThermostat;
    const QString output = signal == 0 ? QStringLiteral(" - Ausgang 'Ventil'") : QStringLiteral(" - Ausgang 'Alarm'");
    // For set 3 with the title "Bad" and the valve this gives "TH3: Bad - Ausgang 'Ventil'". The
    // title is taken from the field, so it is the text as typed.
    m_d.ActionEditorCaption = QStringLiteral("TH") + QString::number(t) + QStringLiteral(": ") +
                              qov::ui::listEntry(m_title->wholeText()) + output;
    m_d.CurrentThermoEvent = std::int16_t(thermoEventIndex(t, signal));
    m_d.EventSourceKind = QStringLiteral("thermo");
    {
        BusyPointer busy;
        qov::ui::openRegisteredWindow(QStringLiteral("Actmask_universal"), this);
    }
    GetThermostatLinkText();
    // The time entry greys these buttons while it is open; if it is open at this point, the button
    // must stay grey until that entry is closed.
    button->setEnabled(!timeEntryOpen());
}

void Thermologik::Command3_Click() { outputButtonClick(0); }

void Thermologik::Command4_Click() { outputButtonClick(1); }

// ---- parameters -------------------------------------------------------------------

void Thermologik::TabStrip2_Click(int tab)
{
    // The two frames share one place, and for tab 1 or 2 exactly one of them is visible.
    m_parameters->setVisible(tab == 1);
    m_limits->setVisible(tab == 2);
}

void Thermologik::Command2_Click()
{
    // The reset works on the project tables, not on the widgets, so the page has to be read again
    // to show it. Just this tab is reloaded; edits not yet stored elsewhere in the window stay.
    ResetThermostat(m_d, m_d.CurrentThermostat, 2);
    m_d.ProjectModified = 1;
    ShowThermostatParameters();
}

void Thermologik::Command16_Click()
{
    // The counterpart for the other tab: temperatures and locks are reset in the tables and read
    // back, which also renews the baseline of the lock boxes.
    ResetThermostat(m_d, m_d.CurrentThermostat, 3);
    m_d.ProjectModified = 1;
    ShowSetpointLimits();
}

// ---- help -------------------------------------------------------------------------

void Thermologik::Command14_Click(int panel)
{
    m_help->setTitle(helpCaption(panel));
    m_helpText->setText(helpText(panel));
    // One panel serves all topics, so it gets new texts and its starting place each time and is
    // brought to the front over the frames.
    m_help->move(266, 200);
    m_help->show();
    m_help->raise();
}

void Thermologik::Command15_Click() { m_help->hide(); }

// ---- the time entry ---------------------------------------------------------------

bool Thermologik::timeEntryOpen() const { return !m_timeEntry->isHidden(); }

// Greyed while the time entry is open: the buttons that close, reset or open another window, and
// the three time spinners, so that no second entry can start. Changing, moving or deleting the set
// closes the entry first instead.
void Thermologik::setTimeEntryButtonsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_useAndClose, m_parameterDefaults, m_valve, m_alarm,
                                                       m_deleteAndClose})
        w->setEnabled(enabled);
    for (QSpinBox *s : m_timeSpinners)
        s->setEnabled(enabled);
}

void Thermologik::showTimeEntryBoxes()
{
    const int day = m_timeParts[0]->value();
    // For kind 0 the first part is a weekday and appears as a name; for the other kinds it is a
    // number of days.
    m_timeBoxes[0]->setText(m_timeEntryKind == 0 ? weekdayName(day) : QString::number(day));
    for (std::size_t i = 1; i < 4; ++i)
        m_timeBoxes[i]->setText(QString::number(m_timeParts[i]->value()));
}

void Thermologik::UpDown13_Click(int kind)
{
    // A greyed spinner means that the set has no address or an entry is already open.
    if (kind < 0 || kind > 2 || !m_timeSpinners[std::size_t(kind)]->isEnabled())
        return;
    // Set first, because showTimeEntryBoxes and the closing buttons go by it; a change of the
    // day's maximum below can already set off the former.
    m_timeEntryKind = kind;
    setTimeEntryButtonsEnabled(false);
    // Kinds 0 to 2 belong to the boxes Text13 to Text15.
    QLineEdit *field = m_parameterBoxes[box(13 + kind)];
    m_timeEntryText = field->text();
    // Places the panel a little left of and below the field: -500 / 15 is -33 and 300 / 15 is 20
    // pixels.
    const QPoint at = field->mapTo(this, QPoint(0, 0)) + QPoint(-500 / 15, 300 / 15);
    // Keeps the whole panel inside the window: with a width of 792 and a panel of 310 its left
    // edge stays between 0 and 482.
    m_timeEntry->move(std::clamp(at.x(), 0, width() - m_timeEntry->width()),
                      std::clamp(at.y(), 0, height() - m_timeEntry->height()));
    const TimeEntry time = readTimeEntry(kind, m_timeEntryText);
    // The maximum comes before the value, since a spin box cuts a value down to its current range.
    // Kind 0 runs up to WeekdayOff, the others to 6 days.
    m_timeParts[0]->setMaximum(kind == 0 ? WeekdayOff : 6);
    const int values[] = {time.day, time.hours, time.minutes, time.seconds};
    for (std::size_t i = 0; i < 4; ++i)
        setQuietly(m_timeParts[i], values[i]);
    // setQuietly sent no signal, so the boxes are filled by this call.
    showTimeEntryBoxes();
    m_timeEntry->show();
    m_timeEntry->raise();
}

// Takes the four parts over into the parameter box the entry was opened for. The project gets the
// text at the next StoreThermostat.
void Thermologik::Command9_Click()
{
    setTimeEntryButtonsEnabled(true);
    m_timeEntry->hide();
    const TimeEntry time{m_timeParts[0]->value(), m_timeParts[1]->value(), m_timeParts[2]->value(),
                         m_timeParts[3]->value()};
    m_parameterBoxes[box(13 + m_timeEntryKind)]->setText(timeEntryText(m_timeEntryKind, time));
}

// The parameter box was not changed while the entry was open, so nothing has to be put back. Also
// called before the set is changed, moved or deleted.
void Thermologik::Command8_Click()
{
    setTimeEntryButtonsEnabled(true);
    m_timeEntry->hide();
}

void Thermologik::Command7_Click()
{
    // Sets the parts with their signals on, so the boxes follow. The panel stays open, and the
    // switched-off time counts once OK is pressed.
    m_timeParts[0]->setValue(m_timeEntryKind == 0 ? WeekdayOff : 0);
    for (std::size_t i = 1; i < 4; ++i)
        m_timeParts[i]->setValue(0);
}

// ---- opening ----------------------------------------------------------------------

void showThermologik(QWidget *owner, ProjectData &data)
{
    // The window uses CurrentThermostat as an array index without asking again, so a number
    // outside the tables is logged here and no window opens.
    if (data.CurrentThermostat < 0 || data.CurrentThermostat >= model::Thermostats) {
        GetLogger().LogError(QStringLiteral("Thermologik: kein Thermostat %1").arg(data.CurrentThermostat));
        return;
    }
    Thermologik window(data, owner);
    // exec returns when the window is closed, and the window on the stack is destroyed right
    // after; the edits live on in data.
    window.exec();
}

}  // namespace qov::climate::ui
