/*
 * Runs the editor window for the weather functions: a list of functions, a page for the chosen
 * one, and a test panel laid over it for modes and thresholds. The project tables hold the data
 * and the widgets a working copy: ShowWeatherFunction loads one function, StoreWeatherFunction
 * writes most of the page back, and Command3_Click writes the tests. Changing line stores the
 * function in m_shown before loading the one in m_chosen, so the two indexes must be kept in that
 * order. Both action buttons hand over to a separate editor window through fields of the project
 * data. Times, outputs and ticks reach the tables only when something stores them.
 */
#include "weather/ui/wetterlogik.h"

#include "core/files.h"
#include "core/projectreset.h"
#include "core/textroutines.h"
#include "core/numbers.h"
#include "core/ui/clickguard.h"
#include "core/ui/listcontrols.h"
#include "core/ui/timeentrypanel.h"
#include "core/ui/twips.h"
#include "core/ui/validatingcombo.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "master/masterclient.h"
#include "master/transfer.h"
#include "platform/prompts.h"
#include "weather/livevalues.h"
#include "weather/ui/thresholdslider.h"
#include "weather/weatherfunctions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qov::weather::ui {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using qov::ui::placeLabel;
using qov::ui::setFontBold;

// Defined here because the class holds it only through a unique_ptr. The constructor and the
// destructor, which need the complete type, therefore also live in this file.
struct Wetterlogik::Clipboard {
    WeatherActions actions;
};

namespace {

// Integer division, so a remainder is dropped and neighbouring edges can differ by a pixel from a
// computed sum.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

const QColor kGrey(224, 224, 224);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// Gives each entry its own position as item data, so for these lists code and position are the
// same number. That is why StoreWeatherFunction and Command3_Click can write currentIndex straight
// into the tables. It does not block signals and leaves the selection to the caller.
void fillCombo(QComboBox *combo, const QStringList &entries)
{
    combo->clear();
    for (int i = 0; i < entries.size(); ++i)
        qov::ui::AddComboItem(*combo, entries[i], i);
}

// Selects a list position of a combo; a code outside the list shows no
// selection and is kept in the table.
void selectPosition(QComboBox *combo, int position)
{
    // The upper bound is the filled list, so a combo must be filled before this is called; on an
    // empty one every position ends as -1. Handlers are not run, so a caller that changes a
    // sensor's mode has to call Combo1_Click itself.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
}

}  // namespace

// Form_Load comes last because it fills and reads widgets from all three build steps. The test
// panel and the time entry are created after the page, which stacks them above it as later
// siblings.
Wetterlogik::Wetterlogik(ProjectData &data, QWidget *parent)
    : OwnCloseDialog(parent), m_d(data), m_clipboard(std::make_unique<Clipboard>())
{
    setObjectName(QStringLiteral("Wetterlogik"));
    setWindowTitle(QStringLiteral("Wetterstation"));
    setFixedSize(px(17730), px(9765));
    buildPage();
    buildTestPanel();
    buildTimeEntry();
    Form_Load();
}

Wetterlogik::~Wetterlogik() = default;

// ---- building -------------------------------------------------------------

void Wetterlogik::buildPage()
{
    // A mouse click on another line reaches List1_Click through the row change and again through
    // the click; the second pass stores and reloads the same function.
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setGeometry(px(120), px(240), px(3255), px(8835));
    connect(m_list, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // Arrow keys change the row without a click, so this connection covers them. The comparison
    // with m_shown keeps a row that is already loaded from being loaded again, and row -1, sent
    // when nothing is current, is ignored.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_shown)
            List1_Click();
    });
    // Ticking a box in the list changes only the item, so the mark on the page has to follow, but
    // only if the ticked line is the one shown. Code that sets ticks or texts itself blocks this
    // signal.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_list->row(item) == m_shown)
            ShowActiveMark(m_shown);
    });

    m_page = new QGroupBox(this);
    m_page->setObjectName(QStringLiteral("Frame2"));
    m_page->setGeometry(px(3600), px(120), px(13935), px(9135));
    QWidget *p = m_page;

    placeLabel(p, QStringLiteral("Label2"), QStringLiteral("Beschreibung:"), QRect(12, 26, 90, 20));
    m_description = new qov::ui::LongTextField(p);
    m_description->setObjectName(QStringLiteral("Text3"));
    m_description->setGeometry(100, 24, 470, 24);
    connect(m_description, &QLineEdit::textEdited, this, [this] { Text3_Change(); });

    m_activeButton = qov::ui::makeButton(p, QStringLiteral("Command13"), QStringLiteral("---"));
    m_activeButton->setGeometry(590, 20, 90, 30);
    connect(m_activeButton, &QPushButton::clicked, this, [this] { Command13_Click(); });
    m_activeFrame = new QFrame(p);
    m_activeFrame->setObjectName(QStringLiteral("Shape11"));
    m_activeFrame->setGeometry(688, 18, 34, 34);
    m_activeFill = new QLabel(m_activeFrame);
    m_activeFill->setObjectName(QStringLiteral("Shape12"));
    m_activeFill->setGeometry(5, 5, 24, 24);
    m_activeFill->setAutoFillBackground(true);
    placeLabel(p, QStringLiteral("Label26"),
               QString::fromUtf8("Diese Wetterfunktion grundsätzlich aktivieren und zusätzlich ..."),
               QRect(12, 58, 450, 20));

    // Enabling outputs.
    m_enabling = new QGroupBox(QString::fromUtf8("... mit Switch-Ausgangängen aktivieren oder deaktivieren"), p);
    m_enabling->setObjectName(QStringLiteral("Frame5"));
    m_enabling->setGeometry(10, 80, 450, 250);
    auto *explain =
        placeLabel(m_enabling, QStringLiteral("Label30"),
                   QString::fromUtf8("Wetterfunktion wird ausgeführt, wenn grundsätzlich aktiviert und "
                                     "Switch-Ausgang (real oder virtuell) «Ein» ist (logische Verknüpfungen "
                                     "sind möglich):"),
                   QRect(10, 22, 430, 48));
    explain->setWordWrap(true);
    const QStringList optionCaptions = {QStringLiteral("Keine"), QStringLiteral("Einzeln"), QStringLiteral("UND"),
                                        QStringLiteral("ODER")};
    // The option index is the stored link code: 0 Keine, 1 Einzeln, 2 UND, 3 ODER. Option1_Click,
    // ShowWeatherFunction and StoreWeatherFunction rely on this order. The buttons exclude one
    // another because they share m_enabling as parent.
    for (int i = 0; i < 4; ++i) {
        auto *option = new QRadioButton(optionCaptions[i], m_enabling);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(10 + 90 * i, 74, 86, 22);
        connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
        m_options[std::size_t(i)] = option;
    }
    placeLabel(m_enabling, QStringLiteral("Label31"), QStringLiteral("A:"), QRect(10, 106, 20, 22));
    m_outputA = new qov::ui::ValidatingCombo(m_enabling);
    m_outputA->setObjectName(QStringLiteral("Combo2"));
    m_outputA->setGeometry(32, 104, 406, 26);
    placeLabel(m_enabling, QStringLiteral("Label32"), QStringLiteral("B:"), QRect(10, 140, 20, 22));
    m_outputB = new qov::ui::ValidatingCombo(m_enabling);
    m_outputB->setObjectName(QStringLiteral("Combo4"));
    m_outputB->setGeometry(32, 138, 406, 26);
    placeLabel(m_enabling, QStringLiteral("Label33"), QStringLiteral("Verhalten im Moment der Aktivierung definieren:"),
               QRect(10, 176, 430, 20));
    m_startMode = new QComboBox(m_enabling);
    m_startMode->setObjectName(QStringLiteral("Combo3"));
    m_startMode->setGeometry(10, 198, 428, 26);

    // The tests at a glance.
    auto *tests = new QGroupBox(p);
    tests->setObjectName(QStringLiteral("Frame6"));
    tests->setGeometry(470, 80, 450, 290);
    const QStringList names = {QStringLiteral("Sonne Ost"),
                               QString::fromUtf8("Sonne Süd"),
                               QStringLiteral("Sonne West"),
                               QStringLiteral("Tageslicht"),
                               QStringLiteral("Aussentemperatur"),
                               QStringLiteral("Innentemperatur"),
                               QStringLiteral("Windgeschw."),
                               QStringLiteral("Wind aus Richtung"),
                               QStringLiteral("Niederschlag"),
                               QStringLiteral("Fehler Wetterdaten")};
    const QStringList units = {QStringLiteral("kLux"), QStringLiteral("kLux"), QStringLiteral("kLux"),
                               QStringLiteral("Lux"),  QString::fromUtf8("° C"), QString::fromUtf8("° C"),
                               QStringLiteral("km/h")};
    constexpr int rowPitch = 22;
    // Rows 0 to 6 have a unit, and units has just seven entries, hence the check on i below. Row 9
    // starts at y = 20 + 22 * 9 = 218, so its wide box sits at 240, and the box for the link,
    // index 10, follows at 20 + 22 * 11 + 2 = 264, inside the frame's 290 pixels.
    for (int i = 0; i < 10; ++i) {
        const int y = 20 + rowPitch * i;
        m_summaryLabels[std::size_t(i)] =
            placeLabel(tests, QStringLiteral("Label0_%1").arg(i), names[i], QRect(8, y + 2, 120, 20));
        QLineEdit *box = qov::ui::makeReadOnlyField(tests, QStringLiteral("Text0_%1").arg(i));
        // The data-error entries are long sentences: that box takes the
        // frame's whole width on the line below its label.
        box->setGeometry(i == 9 ? QRect(8, y + rowPitch, 432, 22) : QRect(130, y, 90, 22));
        m_summary[std::size_t(i)] = box;
        if (i < 7)
            placeLabel(tests, QStringLiteral("Label5_%1").arg(i), units[i], QRect(224, y + 2, 40, 20));
    }
    m_summary[10] = qov::ui::makeReadOnlyField(tests, QStringLiteral("Text0_10"));
    m_summary[10]->setGeometry(8, 20 + rowPitch * 11 + 2, 432, 22);
    for (QLineEdit *box : m_summary)
        qov::ui::paintField(box, kGrey);
    m_indoorSensor = new QComboBox(tests);
    m_indoorSensor->setObjectName(QStringLiteral("Combo5"));
    m_indoorSensor->setGeometry(262, 20 + rowPitch * 5, 180, 24);
    m_indoorSensor->setToolTip(QStringLiteral("Temperatursensor der Innentemperatur"));
    m_testButton = qov::ui::makeButton(tests, QStringLiteral("Command2"), QString::fromUtf8("Prüfbedingung UND/ODER"));
    m_testButton->setGeometry(300, 20, 140, 100);
    connect(m_testButton, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The two states.
    const QStringList frameCaptions = {QString::fromUtf8("Wenn Prüfbedingungen =  «erfüllt», dann ..."),
                                       QString::fromUtf8("Wenn Prüfbedingungen =  «nicht erfüllt», dann ...")};
    const QStringList waitLabels = {QStringLiteral("Zustand muss so lange stabil sein (Wartezeit 1)"),
                                    QStringLiteral("Zustand muss so lange stabil sein (Wartezeit 2)")};
    const QStringList repeatLabels = {QStringLiteral("und diese periodisch wiederholen (Wiederholzeit 1)"),
                                      QStringLiteral("und diese periodisch wiederholen(Wiederholzeit 2)")};
    // k is the state used throughout: 0 for tests fulfilled, 1 for not fulfilled. The time boxes
    // are numbered 2 * k + j, with j = 0 for the wait and 1 for the repeat, so box 3 is the repeat
    // time of the unfulfilled state. ShowWeatherFunction and StoreWeatherFunction depend on this
    // numbering.
    for (int k = 0; k < 2; ++k) {
        auto *frame = new QGroupBox(frameCaptions[k], p);
        frame->setObjectName(k == 0 ? QStringLiteral("Frame3") : QStringLiteral("Frame4"));
        frame->setGeometry(k == 0 ? 10 : 470, 380, 450, 176);
        placeLabel(frame, QStringLiteral("Label10_%1").arg(2 * k), waitLabels[k], QRect(10, 24, 316, 20));
        placeLabel(frame, QStringLiteral("Label11_%1").arg(k), QString::fromUtf8("dann folgende Funktionen ausführen"),
                   QRect(10, 72, 300, 20));
        placeLabel(frame, QStringLiteral("Label10_%1").arg(2 * k + 1), repeatLabels[k], QRect(10, 122, 316, 20));
        for (int j = 0; j < 2; ++j) {
            const int box = 2 * k + j;
            QLineEdit *time = qov::ui::makeReadOnlyField(frame, QStringLiteral("Text10_%1").arg(box));
            time->setGeometry(326, j == 0 ? 22 : 120, 116, 24);
            // The fields are read-only, so a time is changed only through eventFilter, which turns
            // a mouse press into Text10_MouseDown.
            time->installEventFilter(this);
            m_times[std::size_t(box)] = time;
        }
        QPushButton *actions = qov::ui::makeButton(frame, QStringLiteral("Command5_%1").arg(k),
                                                   QStringLiteral("Funktion leer"));
        actions->setGeometry(326, 62, 116, 40);
        // With this policy a right click arrives as plain mouse events on the button instead of a
        // context menu event, which lets eventFilter catch the release and open m_menu.
        actions->setContextMenuPolicy(Qt::PreventContextMenu);
        actions->installEventFilter(this);
        connect(actions, &QPushButton::clicked, this, [this, k] { Command5_Click(k); });
        m_actionButtons[std::size_t(k)] = actions;
    }

    m_deleteButton =
        qov::ui::makeButton(p, QStringLiteral("Command12"), QString::fromUtf8("Aktuelle Wetterfunktion löschen"));
    m_deleteButton->setGeometry(10, 566, 240, 32);
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { Command12_Click(); });
    m_closeButton = qov::ui::makeButton(p, QStringLiteral("Command1"), QStringLiteral("Schliessen"));
    m_closeButton->setGeometry(800, 566, 120, 32);
    connect(m_closeButton, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Out of sight beyond the window's right edge.
    m_placeholder = new QGroupBox(this);
    m_placeholder->setObjectName(QStringLiteral("Frame7"));
    m_placeholder->setGeometry(px(18960), px(120), 300, 200);
    placeLabel(m_placeholder, QStringLiteral("Label27"),
               QString::fromUtf8("Bitte gewünschte Wetterfunktion auswählen ..."), QRect(10, 30, 280, 20));
    QPushButton *close11 =
        qov::ui::makeButton(m_placeholder, QStringLiteral("Command11"), QStringLiteral("Schliessen"));
    close11->setGeometry(10, 150, 120, 30);
    connect(close11, &QPushButton::clicked, this, [this] { Command11_Click(); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("KontextMenu"));
    // Returns the action because the paste entry is kept in m_paste: copy and cut enable it, and
    // deleting disables it. The other three entries are not needed again after connecting.
    auto add = [this](const char *name, const QString &text, void (Wetterlogik::*handler)()) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add("mnuAusschneiden", QStringLiteral("Ausschneiden"), &Wetterlogik::mnuAusschneiden_Click);
    add("mnuKopieren", QStringLiteral("Kopieren"), &Wetterlogik::mnuKopieren_Click);
    m_paste = add("mnuEinfuegen", QString::fromUtf8("Einfügen"), &Wetterlogik::mnuEinfuegen_Click);
    add("mnuLoeschen", QString::fromUtf8("Löschen"), &Wetterlogik::mnuLoeschen_Click);
}

// Builds the panel over the lower part of the page. It shares the page's left edge, width and
// bottom edge (1200 + 8055 = 120 + 9135 = 9255 twips) but starts lower, so the description and the
// active mark stay visible above it.
void Wetterlogik::buildTestPanel()
{
    m_testPanel = new QGroupBox(this);
    m_testPanel->setObjectName(QStringLiteral("Frame1"));
    m_testPanel->setGeometry(px(3600), px(1200), px(13935), px(8055));
    // The panel lies on top of the page's widgets; without a filled background they would show
    // through between its rows.
    m_testPanel->setAutoFillBackground(true);
    QWidget *t = m_testPanel;
    // One row of 52 pixels for each sensor: row 0 at y = 8, row 1 at 60, row 2 at 112. The loop
    // index is captured by value in each handler, so one method serves all rows, and it also
    // indexes the parallel arrays of widgets.
    for (int s = 0; s < SensorCount; ++s) {
        const int y = 8 + 52 * s;
        m_sensorLabels[std::size_t(s)] =
            placeLabel(t, QStringLiteral("Label20_%1").arg(s), sensorName(s), QRect(8, y + 4, 150, 20));
        setFontBold(m_sensorLabels[std::size_t(s)], true);
        auto *mode = new QComboBox(t);
        mode->setObjectName(QStringLiteral("Combo1_%1").arg(s));
        mode->setGeometry(160, y, 150, 24);
        // The activated signal is sent only for a choice by the user, not for setCurrentIndex.
        // Code that sets a mode must call Combo1_Click afterwards, or the sliders keep the look of
        // the former mode.
        connect(mode, &QComboBox::activated, this, [this, s] { Combo1_Click(s); });
        m_modes[std::size_t(s)] = mode;
        m_modeCaptions[std::size_t(s)] =
            placeLabel(t, QStringLiteral("Label35_%1").arg(s), QString(), QRect(160, y + 27, 150, 20));

        auto *upper = new ThresholdSlider(true, t);
        upper->setObjectName(QStringLiteral("frameOben_%1").arg(s));
        upper->move(316, y + 2);
        // The slider widget only reports the mouse. m_sliders works out the new state, and
        // showSliders puts it back into the widgets, so no threshold lives in the widget alone.
        upper->onMouse = [this, s](int button, float x) { frameOben_Mouse(s, button, x); };
        m_upperSliders[std::size_t(s)] = upper;
        auto *lower = new ThresholdSlider(false, t);
        lower->setObjectName(QStringLiteral("frameUnten_%1").arg(s));
        lower->move(316, y + 25);
        lower->onMouse = [this, s](int button, float x) { frameUnten_Mouse(s, button, x); };
        m_lowerSliders[std::size_t(s)] = lower;

        m_upperCaptions[std::size_t(s)] =
            placeLabel(t, QStringLiteral("Label25_%1").arg(s), QString(), QRect(728, y + 3, 80, 20));
        m_lowerCaptions[std::size_t(s)] =
            placeLabel(t, QStringLiteral("Label1_%1").arg(s), QString(), QRect(728, y + 26, 80, 20));
        m_upperBoxes[std::size_t(s)] = qov::ui::makeReadOnlyField(t, QStringLiteral("Text1_%1").arg(s));
        m_upperBoxes[std::size_t(s)]->setGeometry(808, y + 1, 40, 22);
        m_lowerBoxes[std::size_t(s)] = qov::ui::makeReadOnlyField(t, QStringLiteral("Text4_%1").arg(s));
        m_lowerBoxes[std::size_t(s)]->setGeometry(808, y + 25, 40, 22);
        qov::ui::paintField(m_upperBoxes[std::size_t(s)], kGrey);
        qov::ui::paintField(m_lowerBoxes[std::size_t(s)], kGrey);

        auto *bar = new QProgressBar(t);
        bar->setObjectName(QStringLiteral("ProgressBar_%1").arg(s));
        bar->setGeometry(852, y + 28, 72, 12);
        bar->setTextVisible(false);
        // A starting range only; Command10_Click replaces the maximum with the one delivered along
        // with each reading.
        bar->setRange(0, initialBarMaxima()[std::size_t(s)]);
        bar->setValue(0);
        m_bars[std::size_t(s)] = bar;
        m_liveTexts[std::size_t(s)] =
            placeLabel(t, QStringLiteral("Label24_%1").arg(s), QString(), QRect(852, y + 4, 74, 20));
    }
    const int y0 = 8 + 52 * SensorCount + 2;
    const QStringList rowNames = {QStringLiteral("Windrichtung"), QStringLiteral("Niederschlag"),
                                  QStringLiteral("Fehler Wetterdaten"), QStringLiteral("Logik")};
    const QStringList rowNotes = {QString(), QString(), QString::fromUtf8("Wetterstation defekt oder ungültige Daten"),
                                  QStringLiteral("UND-/ODER-Verknüpfung der Wetterdaten")};
    // These rows continue the numbering of m_modes after the sensors, at 7 to 10: wind direction,
    // precipitation, data error and link. They have no sliders, which is why Combo1_Click returns
    // early for them.
    for (int r = 0; r < 4; ++r) {
        const int index = 7 + r;
        const int y = y0 + 28 * r;
        placeLabel(t, QStringLiteral("Label20_%1").arg(index), rowNames[r], QRect(8, y + 4, 150, 20));
        auto *combo = new QComboBox(t);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(index));
        combo->setGeometry(160, y, r < 2 ? 150 : 420, 24);
        connect(combo, &QComboBox::activated, this, [this, index] { Combo1_Click(index); });
        m_modes[std::size_t(index)] = combo;
        if (!rowNotes[r].isEmpty())
            placeLabel(t, QStringLiteral("Label21_%1").arg(index), rowNotes[r], QRect(590, y + 4, 330, 20));
    }
    m_liveTexts[7] = placeLabel(t, QStringLiteral("Label24_7"), QString(), QRect(320, y0 + 4, 200, 20));
    m_liveTexts[8] = placeLabel(t, QStringLiteral("Label24_8"), QString(), QRect(320, y0 + 32, 200, 20));

    const int yb = y0 + 28 * 4 + 4;
    m_liveButton = qov::ui::makeButton(t, QStringLiteral("Command10"), QStringLiteral("Wetterwerte holen und anzeigen ..."));
    m_liveButton->setGeometry(8, yb, 260, 30);
    connect(m_liveButton, &QPushButton::clicked, this, [this] { Command10_Click(); });
    m_okButton = qov::ui::makeButton(t, QStringLiteral("Command3"), QStringLiteral("OK"));
    m_okButton->setGeometry(680, yb, 110, 30);
    connect(m_okButton, &QPushButton::clicked, this, [this] { Command3_Click(); });
    m_cancelButton = qov::ui::makeButton(t, QStringLiteral("Command4"), QStringLiteral("Abbrechen"));
    m_cancelButton->setGeometry(800, yb, 120, 30);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { Command4_Click(); });
    // A child of the window, not of the panel, because Command10_Click places it in window
    // coordinates.
    m_notice = qov::ui::makeConnectionNotice(this);
    m_notice->setObjectName(QStringLiteral("TextVerbind"));
}

void Wetterlogik::buildTimeEntry()
{
    m_timeEntry = new qov::ui::TimeEntryPanel(this);
    connect(m_timeEntry->cancelButton(), &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(m_timeEntry->okButton(), &QPushButton::clicked, this, [this] { Command23_Click(); });
}

// ---- opening --------------------------------------------------------------

void Wetterlogik::Form_Load()
{
    m_paste->setEnabled(false);
    m_testPanel->hide();
    m_notice->hide();
    // Opening the window is enough to mark the project as modified, whether or not anything is
    // edited.
    m_d.ProjectModified = 1;
    m_sliders.setStationType(m_d.WeatherStationType);

    for (int s = 0; s < SensorCount; ++s)
        fillCombo(m_modes[std::size_t(s)], testModeEntries());
    fillCombo(m_modes[7], windDirectionEntries());
    fillCombo(m_modes[8], precipitationEntries());
    fillCombo(m_modes[9], dataErrorEntries());
    fillCombo(m_modes[10], linkEntries());
    FillEnableOutputCombos();
    fillCombo(m_startMode, startModeEntries());

    // Both indexes are set before the first ShowWeatherFunction, because the description it loads
    // is written back to the table at m_chosen.
    m_shown = 0;
    m_chosen = 0;
    // While the guard is set, List1_Click returns at once. Otherwise a row change during filling
    // could store half-prepared widgets into the tables.
    m_sliders.setGuard(true);
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (int n = 0; n < model::WeatherFunctions; ++n) {
            auto *item = new QListWidgetItem(qov::ui::listEntry(functionLine(n, m_d.array_WeatherText[n])), m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // Just the text "1" counts as active; an empty or other entry leaves the line
            // unticked, and StoreWeatherFunction later writes such an entry back as "0".
            if (m_d.array_WeatherActive[n] == QLatin1String("1"))
                item->setCheckState(Qt::Checked);
        }
    }
    m_sliders.setGuard(false);

    // Must come before selectListLine. That call ends in List1_Click, which first stores the
    // widgets into function 0; without this load it would overwrite the function's times and
    // indoor sensor with the content of fresh, empty widgets.
    ShowWeatherFunction(0);
    selectListLine(0);
    setFontBold(m_description, false);
    GetWeatherEventSummary(0, 0);
    GetWeatherEventSummary(1, 0);
    ShowActiveMark(0);
}

// Rebuilds both lists from the project and leaves them without a selection. Callers must run
// selectEnableOutputs afterwards to bring the stored outputs back. Here the item data is a code of
// its own, not the position, so lookups go through FindComboItemData.
void Wetterlogik::FillEnableOutputCombos()
{
    const QList<CodedEntry> entries = enableOutputEntries(m_d);
    for (qov::ui::ValidatingCombo *combo : {m_outputA, m_outputB}) {
        const QSignalBlocker blocker(combo);
        combo->clear();
        for (const CodedEntry &e : entries)
            qov::ui::AddComboItem(*combo, e.text, e.code);
        combo->selectEntry(-1);
    }
}

// ---- one function -----------------------------------------------------------

void Wetterlogik::ShowWeatherFunction(int f)
{
    m_page->setTitle(pageCaption(f));
    // Start from zero so that an empty threshold, which sets no value further down, does not
    // inherit the one from the function shown before.
    for (int s = 0; s < SensorCount; ++s) {
        m_sliders.upperState(s).value = 0;
        m_sliders.lowerState(s).value = 0;
    }
    for (int s = 0; s < SensorCount; ++s) {
        selectPosition(m_modes[std::size_t(s)], testModes(m_d, s)[f]);
        Combo1_Click(s);
    }
    selectPosition(m_modes[7], m_d.array_WeatherTestWindDirection[f]);
    selectPosition(m_modes[8], m_d.array_WeatherTestPrecipitation[f]);
    selectPosition(m_modes[9], m_d.array_WeatherOnDataError[f]);
    selectPosition(m_modes[10], m_d.array_WeatherLink[f]);

    setDescription(m_d.array_WeatherText[f]);

    // Shows the stored texts, upper before lower: thresholds "20" and "5" appear as "20/5". It
    // reads the tables and not the sliders, so a threshold that is no whole number appears here
    // unrounded.
    for (int s = 0; s < SensorCount; ++s)
        m_summary[std::size_t(s)]->setText(upperThresholds(m_d, s)[f] + QLatin1Char('/') + lowerThresholds(m_d, s)[f]);
    m_summary[7]->setText(windDirectionSummary(m_d.array_WeatherTestWindDirection[f]));
    m_summary[8]->setText(precipitationSummary(m_d.array_WeatherTestPrecipitation[f]));
    // Rows 9 and 10 copy the visible text of the combos, so they must follow the selectPosition
    // calls above. A code outside the list leaves the box empty.
    m_summary[9]->setText(m_modes[9]->currentText());
    m_summary[10]->setText(m_modes[10]->currentText());
    // Setting a text leaves the cursor at its end, which would scroll a long entry; moving it to
    // the start shows the beginning.
    for (QLineEdit *box : m_summary)
        box->setCursorPosition(0);

    m_times[0]->setText(waitTimeToHms(m_d.array_WeatherWaitFulfilled[f]));
    m_times[1]->setText(waitTimeToHms(m_d.array_WeatherRepeatFulfilled[f]));
    m_times[2]->setText(waitTimeToHms(m_d.array_WeatherWaitNotFulfilled[f]));
    m_times[3]->setText(waitTimeToHms(m_d.array_WeatherRepeatNotFulfilled[f]));
    for (QLineEdit *time : m_times)
        time->setCursorPosition(0);

    for (int s = 0; s < SensorCount; ++s) {
        const QString upperText = upperThresholds(m_d, s)[f];
        const QString lowerText = lowerThresholds(m_d, s)[f];
        // A threshold that is no whole number shows as the number it
        // starts with; the table keeps it until "OK".
        const auto whole = [](const QString &text) {
            // The limits are those of a 16-bit signed number, so a text starting with 40000
            // becomes 32767. Clamping happens before the conversion, because converting a double
            // beyond the range of int is undefined.
            return int(std::clamp(roundHalfEven(leadingNumber(text)), -32768.0, 32767.0));
        };
        SliderState &up = m_sliders.upperState(s);
        SliderState &low = m_sliders.lowerState(s);
        up.box = upperText;
        if (!upperText.isEmpty())
            up.value = whole(upperText);
        low.box = lowerText;
        if (!lowerText.isEmpty())
            low.value = whole(lowerText);
        if (s == SensorSunEast) {
            up.caption = upperText + QStringLiteral(" kLux");
            low.caption = lowerText + QStringLiteral(" kLux");
        }
        // Arrow, colour split and captions are worked out by the same two functions that handle
        // dragging, called here with button 1 and the position that belongs to the value. The
        // upper slider goes first, and the lower value is read only after that, so the order of
        // the pairs should stay as it is.
        float x = m_sliders.positionOf(s, up.value);
        m_sliders.setGreaterEqual(s, 1, x);
        x = m_sliders.positionOf(s, m_sliders.lower(s).value);
        m_sliders.setLessEqual(s, 1, x);
        showSliders(s);
    }

    selectEnableOutputs(f);
    const int link = m_d.array_WeatherEnableLink[f];
    selectPosition(m_startMode, m_d.array_WeatherStartMode[f]);
    // The range check protects the index into m_options. Checking a button by code does not send
    // clicked, so Option1_Click is called by hand to enable the combos that fit the link.
    if (link >= 0 && link < 4) {
        m_options[std::size_t(link)]->setChecked(true);
        Option1_Click(link);
    }

    // Indoor sensors.
    {
        // The sensor list is rebuilt for every function because it comes from the project data.
        // The function stores its sensor as text, so the position has to be looked up anew in the
        // fresh list.
        const QSignalBlocker blocker(m_indoorSensor);
        m_indoorSensor->clear();
        const QStringList sensors = indoorSensorEntries(m_d);
        m_indoorSensor->addItems(sensors);
        m_indoorSensor->setCurrentIndex(indoorSensorIndex(sensors, m_d.array_WeatherIndoorSensor[f]));
    }

    const QString caption = testButtonCaption(m_d.array_WeatherLink[f]);
    // The caption carries CR LF line ends, reduced here to the single line feed used on the
    // button. With no caption for the link code the button keeps its present text.
    if (!caption.isEmpty())
        m_testButton->setText(QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    const std::array<std::int16_t, 9> codes = {m_d.array_WeatherTestSunEast[f],    m_d.array_WeatherTestSunSouth[f],
                                                m_d.array_WeatherTestSunWest[f],    m_d.array_WeatherTestDaylight[f],
                                                m_d.array_WeatherTestOutdoorTemp[f], m_d.array_WeatherTestIndoorTemp[f],
                                                m_d.array_WeatherTestWind[f],       m_d.array_WeatherTestWindDirection[f],
                                                m_d.array_WeatherTestPrecipitation[f]};
    // Code 0 means the test is not used: its summary box disappears and its label loses the bold
    // font. With daylight set to mode 1 and everything else 0, only the daylight row keeps its box
    // and a bold label. The data error and link rows are not hidden; the former only changes its
    // font.
    for (int i = 0; i < 9; ++i) {
        m_summary[std::size_t(i)]->setVisible(codes[std::size_t(i)] != 0);
        setFontBold(m_summaryLabels[std::size_t(i)], codes[std::size_t(i)] != 0);
    }
    setFontBold(m_summaryLabels[9], m_d.array_WeatherOnDataError[f] != 0);
}

void Wetterlogik::selectEnableOutputs(int f)
{
    m_outputA->selectEntry(qov::ui::FindComboItemData(*m_outputA, m_d.array_WeatherEnableOutputA[f]));
    m_outputB->selectEntry(qov::ui::FindComboItemData(*m_outputB, m_d.array_WeatherEnableOutputB[f]));
}

// Writes the page back to function f: tick, outputs, start mode, times, link and indoor sensor.
// Test modes and thresholds are left out, as only Command3_Click stores those, and the description
// is left out because Text3_Change writes it on every edit. The widgets must still hold function f
// when this runs.
void Wetterlogik::StoreWeatherFunction(int f)
{
    m_d.array_WeatherActive[f] = lineTicked(f) ? QStringLiteral("1") : QStringLiteral("0");
    // A combo without a selection stands for a stored code that the list does not contain.
    // Skipping it keeps that code in the table instead of replacing it with a wrong one; the start
    // mode is handled alike.
    if (m_outputA->currentIndex() >= 0)
        m_d.array_WeatherEnableOutputA[f] = std::int16_t(m_outputA->currentData().toInt());
    if (m_outputB->currentIndex() >= 0)
        m_d.array_WeatherEnableOutputB[f] = std::int16_t(m_outputB->currentData().toInt());
    if (m_startMode->currentIndex() >= 0)
        m_d.array_WeatherStartMode[f] = std::int16_t(m_startMode->currentIndex());
    m_d.array_WeatherWaitFulfilled[f] = hmsToWaitTime(m_times[0]->text());
    m_d.array_WeatherRepeatFulfilled[f] = hmsToWaitTime(m_times[1]->text());
    m_d.array_WeatherWaitNotFulfilled[f] = hmsToWaitTime(m_times[2]->text());
    m_d.array_WeatherRepeatNotFulfilled[f] = hmsToWaitTime(m_times[3]->text());
    for (int i = 0; i < 4; ++i) {
        if (m_options[std::size_t(i)]->isChecked())
            m_d.array_WeatherEnableLink[f] = std::int16_t(i);
    }
    m_d.array_WeatherIndoorSensor[f] = m_indoorSensor->currentText();
}

// Besides labelling the button this sets CurrentWeatherEvent in the project data. It only ever
// switches the description to bold, never back, so the font has to be reset before the two states
// are read.
void Wetterlogik::GetWeatherEventSummary(int state, int f)
{
    m_d.CurrentWeatherEvent = std::int16_t(weatherEventIndex(f, state));
    const SummaryCaption summary = eventSummary(m_d, f, state);
    QPushButton *button = m_actionButtons[std::size_t(state)];
    button->setText(summary.text);
    setFontBold(button, summary.bold);
    if (summary.bold)
        setFontBold(m_description, true);
}

// Clears the bold font once and then lets both states set it, so the description is bold if at
// least one of them asks for it. Afterwards CurrentWeatherEvent points at state 1, so code that
// needs another event must set it again, as Command5_Click does.
void Wetterlogik::summaryRefresh(int f)
{
    setFontBold(m_description, false);
    GetWeatherEventSummary(0, f);
    GetWeatherEventSummary(1, f);
}

// Reads the tick in the list and not the table, because the table follows only at the next
// StoreWeatherFunction. It must be called after each setLineTicked on the shown line.
void Wetterlogik::ShowActiveMark(int f)
{
    const bool active = lineTicked(f);
    m_activeButton->setText(active ? QStringLiteral("AKTIV") : QStringLiteral("---"));
    QPalette palette = m_activeFill->palette();
    palette.setColor(QPalette::Window, active ? QColor(192, 192, 255) : QColor(Qt::black));
    m_activeFill->setPalette(palette);
    m_activeFrame->setFrameStyle(active ? (QFrame::Box | QFrame::Plain) : (QFrame::Box | QFrame::Sunken));
    m_activeFrame->setLineWidth(active ? 3 : 1);
}

// A line outside the list has no item and counts as not ticked.
bool Wetterlogik::lineTicked(int line) const
{
    const QListWidgetItem *item = m_list->item(line);
    return item != nullptr && item->checkState() == Qt::Checked;
}

void Wetterlogik::setLineTicked(int line, bool ticked)
{
    if (QListWidgetItem *item = m_list->item(line)) {
        // Keeps itemChanged from firing, so the mark on the page does not follow by itself; the
        // caller updates it.
        const QSignalBlocker blocker(m_list);
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// ---- the test panel's rows --------------------------------------------------

void Wetterlogik::Combo1_Click(int index)
{
    if (index < 0 || index >= SensorCount)
        return;
    const int mode = m_modes[std::size_t(index)]->currentIndex();
    m_sliders.setMode(index, mode);
    const bool shown = mode == 1 || mode == 2;
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_upperBoxes[std::size_t(index)], m_upperCaptions[std::size_t(index)], m_lowerBoxes[std::size_t(index)],
             m_lowerCaptions[std::size_t(index)], m_upperSliders[std::size_t(index)],
             m_lowerSliders[std::size_t(index)], m_modeCaptions[std::size_t(index)]})
        w->setVisible(shown);
    if (!shown)
        return;
    // The two modes are opposites. Mode 1 says when the test is not fulfilled and puts green on
    // the left, mode 2 says when it is fulfilled and puts red on the left.
    const QColor left = mode == 1 ? kGreen : kRed;
    const QColor right = mode == 1 ? kRed : kGreen;
    m_upperSliders[std::size_t(index)]->setColours(left, right);
    m_lowerSliders[std::size_t(index)]->setColours(left, right);
    m_modeCaptions[std::size_t(index)]->setText(mode == 1 ? QString::fromUtf8("Nicht erfüllt, wenn")
                                                          : QString::fromUtf8("Erfüllt, wenn"));
}

// The one place where slider state reaches the widgets. The texts of the boxes matter beyond
// display: Command3_Click reads the thresholds from them.
void Wetterlogik::showSliders(int s)
{
    const SliderState &up = m_sliders.upper(s);
    const SliderState &low = m_sliders.lower(s);
    m_upperSliders[std::size_t(s)]->setPosition(up.arrowLeft, up.split);
    m_lowerSliders[std::size_t(s)]->setPosition(low.arrowLeft, low.split);
    m_upperBoxes[std::size_t(s)]->setText(up.box);
    m_lowerBoxes[std::size_t(s)]->setText(low.box);
    m_upperCaptions[std::size_t(s)]->setText(up.caption);
    m_lowerCaptions[std::size_t(s)]->setText(low.caption);
}

void Wetterlogik::frameOben_Mouse(int sensor, int button, float x)
{
    // Dragging goes through the shared state, and both sliders of the sensor are redrawn, not just
    // the one under the mouse.
    m_sliders.setGreaterEqual(sensor, button, x);
    showSliders(sensor);
}

void Wetterlogik::frameUnten_Mouse(int sensor, int button, float x)
{
    m_sliders.setLessEqual(sensor, button, x);
    showSliders(sensor);
}

// Takes the panel over into function m_shown. The thresholds come from the boxes' texts, the tests
// from the combo positions, and a combo without a selection leaves its stored code alone.
void Wetterlogik::Command3_Click()
{
    const int f = m_shown;
    for (int s = 0; s < SensorCount; ++s) {
        QString upper = m_upperBoxes[std::size_t(s)]->text();
        QString lower = m_lowerBoxes[std::size_t(s)]->text();
        // Only daylight is converted on the way into the table, depending on the station type; the
        // other sensors store the box text as it stands.
        if (s == SensorDaylight) {
            upper = storedDaylightThreshold(upper, m_d.WeatherStationType);
            lower = storedDaylightThreshold(lower, m_d.WeatherStationType);
        }
        upperThresholds(m_d, s)[f] = upper;
        lowerThresholds(m_d, s)[f] = lower;
        const int mode = m_modes[std::size_t(s)]->currentIndex();
        if (mode >= 0)
            testModes(m_d, s)[f] = std::int16_t(mode);
    }
    const auto store = [this](int index, FixedTable<std::int16_t, model::WeatherFunctions> &table, int f) {
        const int position = m_modes[std::size_t(index)]->currentIndex();
        if (position >= 0)
            table[f] = std::int16_t(position);
    };
    store(7, m_d.array_WeatherTestWindDirection, f);
    store(8, m_d.array_WeatherTestPrecipitation, f);
    store(9, m_d.array_WeatherOnDataError, f);
    store(10, m_d.array_WeatherLink, f);
    m_testPanel->hide();
    // Reloads from the tables just written, which refreshes the summary, the fonts and the button
    // caption. The page values survive this because Command2_Click stored them when the panel was
    // opened.
    ShowWeatherFunction(f);
    m_list->setEnabled(true);
}

void Wetterlogik::Command2_Click()
{
    // The list stays locked while the panel is open. A change of line would reload the panel's
    // widgets for another function and lose the edits in them.
    m_list->setEnabled(false);
    // Both ways out of the panel end in ShowWeatherFunction, which reloads the page from the
    // tables. Without storing here, times, outputs and start mode changed just before would fall
    // back to their old values.
    StoreWeatherFunction(m_shown);
    // Readings from an earlier opening are hidden until Command10_Click brings new ones.
    hideLiveValues();
    m_testPanel->show();
    m_testPanel->raise();
    m_modes[0]->setFocus();
    // The text "---" stands for no indoor sensor. The indoor test then makes no sense, so its row
    // is set to mode 0 and locked. The table changes only if the panel is confirmed: OK stores the
    // 0, while cancelling keeps the former mode.
    const bool sensor = m_indoorSensor->currentText() != QLatin1String("---");
    if (sensor) {
        m_modes[SensorIndoor]->setEnabled(true);
        m_sensorLabels[SensorIndoor]->setEnabled(true);
    } else {
        selectPosition(m_modes[SensorIndoor], 0);
        Combo1_Click(SensorIndoor);
        m_modes[SensorIndoor]->setEnabled(false);
        // Set while the label is still hidden. Command10_Click skips the indoor row when no indoor
        // value was filled in but shows all labels at the end, and this text is then what appears.
        m_liveTexts[SensorIndoor]->setText(QStringLiteral("---"));
        m_sensorLabels[SensorIndoor]->setEnabled(false);
    }
}

// Discards the panel's edits by loading the tables again; nothing in the panel has been written to
// them before OK.
void Wetterlogik::Command4_Click()
{
    ShowWeatherFunction(m_shown);
    m_testPanel->hide();
    m_list->setEnabled(true);
}

void Wetterlogik::hideLiveValues()
{
    for (QProgressBar *bar : m_bars)
        bar->hide();
    for (QLabel *text : m_liveTexts)
        text->hide();
}

// ---- live values ------------------------------------------------------------

void Wetterlogik::setLiveButtonsEnabled(bool enabled)
{
    m_liveButton->setEnabled(enabled);
    m_okButton->setEnabled(enabled);
    m_cancelButton->setEnabled(enabled);
}

// Asks the Master for current weather values and shows them beside the sliders. The result is only
// displayed; no threshold or mode changes. A click while this or another Master request is running
// is dropped without a message.
void Wetterlogik::Command10_Click()
{
    if (m_querying || master::isMasterRequestRunning())
        return;
    m_querying = true;
    setLiveButtonsEnabled(false);
    LiveQueryResult result;
    {
        // The inner block ends the life of the busy pointer, and the notice is hidden, before a
        // failure message can appear. The notice is placed 60 pixels left of and 24 above the
        // button, measured in window coordinates.
        BusyPointer busy;
        const QPoint at = m_liveButton->mapTo(this, QPoint(0, 0)) - QPoint(60, 24);
        qov::ui::showConnectionNotice(m_notice, master::connectionNoticeText(m_d), at);
        result = runLiveQuery(m_d, LiveWindow::Editor, m_indoorSensor->currentText(), objectName());
        m_notice->hide();
    }
    setLiveButtonsEnabled(true);
    m_querying = false;
    // Two outcomes wipe the former readings before reporting. The others that fail only report, so
    // values from an earlier query stay on view.
    switch (result.outcome) {
    case LiveOutcome::Shown: break;
    case LiveOutcome::StationFailure:
    case LiveOutcome::Failed:
        for (QProgressBar *bar : m_bars)
            bar->setValue(0);
        for (QLabel *text : m_liveTexts)
            text->hide();
        showLiveFailure(result);
        return;
    default:
        showLiveFailure(result);
        return;
    }
    const LiveValues &v = result.values;
    for (int row = 0; row < LiveBarRows; ++row) {
        // Without an indoor value the row is left as it is, instead of showing a number that was
        // not measured.
        if (row == SensorIndoor && !v.indoorFilled)
            continue;
        QProgressBar *bar = m_bars[std::size_t(row)];
        // The maximum has to be set first, because QProgressBar ignores a value outside its range:
        // with a maximum of 10 still in place, a position of 40 would be dropped.
        bar->setMaximum(v.bars[std::size_t(row)].maximum);
        bar->setValue(v.bars[std::size_t(row)].position);
        bar->setToolTip(v.bars[std::size_t(row)].toolTip);
    }
    // Runs over LiveRows and not LiveBarRows, since wind direction and precipitation have a text
    // but no bar.
    for (int row = 0; row < LiveRows; ++row) {
        if (row == SensorIndoor && !v.indoorFilled)
            continue;
        m_liveTexts[std::size_t(row)]->setText(v.texts[std::size_t(row)]);
    }
    for (QProgressBar *bar : m_bars)
        bar->show();
    for (QLabel *text : m_liveTexts)
        text->show();
}

// ---- the enabling options ---------------------------------------------------

void Wetterlogik::Option1_Click(int index)
{
    m_outputA->setEnabled(index != 0);
    m_outputB->setEnabled(index >= 2);
    m_startMode->setEnabled(index != 0);
}

// ---- the list, the description, the mark ----------------------------------

void Wetterlogik::selectListLine(int line)
{
    {
        // Blocking the signal makes List1_Click run exactly once, and also when the line is
        // already current, where no row change would be sent.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(line);
    }
    List1_Click();
}

void Wetterlogik::List1_Click()
{
    if (m_sliders.guard() || m_list->currentRow() < 0)
        return;
    m_chosen = m_list->currentRow();
    m_page->setVisible(true);
    StoreWeatherFunction(m_shown);
    ShowWeatherFunction(m_chosen);
    summaryRefresh(m_chosen);
    hideLiveValues();
    m_shown = m_chosen;
    ShowActiveMark(m_shown);
}

void Wetterlogik::setDescription(const QString &text)
{
    {
        const QSignalBlocker blocker(m_description);
        m_description->setWholeText(text);
    }
    // Called by hand so that the list line, the field colour and the table follow a description
    // set by code just as they follow typing.
    Text3_Change();
}

void Wetterlogik::Text3_Change()
{
    const QString text = m_description->wholeText();
    // Uses m_chosen and not m_shown: during a change of line the new description is already being
    // loaded while m_shown still names the old function.
    m_d.array_WeatherText[m_chosen] = text;
    // Painting with the default colour also removes the yellow that Command1_Click gives to a
    // missing description, as soon as something is typed.
    qov::ui::paintField(m_description);
    if (QListWidgetItem *item = m_list->item(m_chosen)) {
        const QSignalBlocker blocker(m_list);
        item->setText(qov::ui::listEntry(functionLine(m_chosen, text)));
    }
}

void Wetterlogik::Command13_Click()
{
    // Only the tick and the mark change here; the table receives the new state with the next
    // StoreWeatherFunction.
    setLineTicked(m_shown, !lineTicked(m_shown));
    ShowActiveMark(m_shown);
}

// ---- closing ------------------------------------------------------------------

void Wetterlogik::Command1_Click()
{
    // The check for active functions without a description reads the tables, so the shown page,
    // with its tick, has to be stored before it.
    StoreWeatherFunction(m_shown);
    const int missing = firstActiveWithoutDescription(m_d);
    if (missing >= 0) {
        platform::showMessage(missingDescriptionText(missing), MsgButtons::Ok, MsgIcon::Information,
                              QStringLiteral("Info"));
        // Loading the line repaints the description in its default colour, so the yellow must be
        // applied after it or it would be lost at once.
        selectListLine(missing);
        m_description->setFocus();
        qov::ui::paintField(m_description, QColor(255, 255, 0));
        return;
    }
    closeNow();
}

void Wetterlogik::Command11_Click() { closeNow(); }

void Wetterlogik::closeFromFrame()
{
    // An open time entry or test panel is cancelled first, as their own
    // "Abbrechen" would; then the window closes the way "Schliessen" does,
    // so the shown function is stored and the description check runs.
    if (m_timeEntry->isVisible())
        Command22_Click();
    if (m_testPanel->isVisible())
        Command4_Click();
    Command1_Click();
}

// ---- deleting -----------------------------------------------------------------

void Wetterlogik::Command12_Click()
{
    const MsgAnswer answer = platform::showMessage(
        QString::fromUtf8("Aktuelle Wetterfunktion löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QString::fromUtf8("Löschen"), 3);
    if (answer != MsgAnswer::Yes)
        return;
    const int f = m_shown;
    deleteWeatherFunction(m_d, f);
    // The page must be reloaded directly after the deletion. The widgets still hold the old
    // values, and the next StoreWeatherFunction would write them back into the emptied function.
    // The tick is cleared for the same reason, as the active state is stored from it.
    ShowWeatherFunction(f);
    setLineTicked(f, false);
    {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(f);
    }
    ShowActiveMark(f);
    summaryRefresh(f);
}

// ---- actions and clipboard ----------------------------------------------------

void Wetterlogik::Command5_Click(int state)
{
    const int f = m_shown;
    if (m_d.array_WeatherActive[f] == QLatin1String("0")) {
        const MsgAnswer answer =
            platform::showMessage(QString::fromUtf8("Soll diese Wetterfunktion grundsätzlich aktiviert werden?"),
                                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Wetterfunktion"));
        if (answer != MsgAnswer::Yes)
            return;
        // The question depends on the table, which can lag behind the tick, so the tick is tested
        // separately. Agreeing sets only the tick; the table follows at the next store.
        if (!lineTicked(f)) {
            setLineTicked(f, true);
            ShowActiveMark(f);
        }
    }
    QPushButton *button = m_actionButtons[std::size_t(state)];
    button->setEnabled(false);
    m_d.CurrentWeatherEvent = std::int16_t(weatherEventIndex(f, state));
    // The output lists are rebuilt after the editor closes and their selection is then taken from
    // the table. A choice not yet stored would be lost there, so it is saved first.
    if (m_outputA->currentIndex() >= 0)
        m_d.array_WeatherEnableOutputA[f] = std::int16_t(m_outputA->currentData().toInt());
    if (m_outputB->currentIndex() >= 0)
        m_d.array_WeatherEnableOutputB[f] = std::int16_t(m_outputB->currentData().toInt());
    m_d.ActionEditorCaption = actionEditorCaption(qov::ui::listEntry(m_description->wholeText()), state);
    m_d.EventSourceKind = QStringLiteral("wetter");
    {
        BusyPointer busy;
        qov::ui::openRegisteredWindow(QStringLiteral("Actmask_universal"), this);
    }
    FillEnableOutputCombos();
    selectEnableOutputs(f);
    summaryRefresh(f);
    // Enabling has to come before the focus, because a disabled widget cannot take it.
    button->setEnabled(true);
    button->setFocus();
}

void Wetterlogik::Command5_MouseUp(int state, Qt::MouseButton button, const QPoint &globalPos)
{
    // The menu opens without waiting, so the event it applies to is remembered here for the
    // handlers that run later. This happens for the left button too. With no current line the
    // shown function is used.
    m_selectedTarget = weatherEventIndex(m_list->currentRow() < 0 ? m_shown : m_list->currentRow(), state);
    if (button == Qt::RightButton)
        m_menu->popup(globalPos);
}

// Copies the actions into the window's own clipboard, which holds one set; a later copy or cut
// replaces it, and it is gone when the window is destroyed.
void Wetterlogik::mnuKopieren_Click()
{
    m_clipboard->actions = readWeatherActions(m_d, m_selectedTarget);
    m_paste->setEnabled(true);
    summaryRefresh(m_shown);
}

void Wetterlogik::mnuAusschneiden_Click()
{
    // The actions must be read before they are cleared, or the clipboard would receive an empty
    // set.
    m_clipboard->actions = readWeatherActions(m_d, m_selectedTarget);
    clearWeatherActions(m_d, m_selectedTarget);
    m_paste->setEnabled(true);
    summaryRefresh(m_shown);
}

void Wetterlogik::mnuEinfuegen_Click()
{
    if (!m_paste->isEnabled())
        return;
    // Overwrites the actions of the target event. The clipboard keeps its content, so the same set
    // can be pasted into several events.
    writeWeatherActions(m_d, m_selectedTarget, m_clipboard->actions);
    summaryRefresh(m_shown);
}

void Wetterlogik::mnuLoeschen_Click()
{
    const MsgAnswer answer = platform::showMessage(
        QString::fromUtf8(
            "Alle Verknüpfungen dieser Funktion löschen? Dieser Befehl kann nicht rückgängig gemacht werden!"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QString::fromUtf8("Löschen"), 3);
    if (answer != MsgAnswer::Yes)
        return;
    clearWeatherActions(m_d, m_selectedTarget);
    // Deleting also turns pasting off until the next copy or cut.
    m_paste->setEnabled(false);
    summaryRefresh(m_shown);
}

// ---- the time entry -----------------------------------------------------------

void Wetterlogik::Text10_MouseDown(int box, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        platform::showMessage(QStringLiteral("Keine Funktion, bitte die andere Maustaste benutzen."), MsgButtons::Ok,
                              MsgIcon::Information, QStringLiteral("Information"));
        return;
    }
    if (!m_times[std::size_t(box)]->isEnabled())
        return;
    // This member has two meanings: a time box 0 to 3 here, an event index in Command5_MouseUp.
    // Whichever ran last decides, so it is set right before the time entry opens, and the page is
    // locked while that is open.
    m_selectedTarget = box;
    QLineEdit *time = m_times[std::size_t(box)];
    // Places the entry 1000 twips left of and 350 below the field's upper left corner, in window
    // coordinates.
    m_timeEntry->openAt(time->mapTo(this, QPoint(0, 0)) + QPoint(-px(1000), px(350)));
    SetWeatherPageEnabled(false);
    const Hms start = timeEntryStart(time->text());
    m_timeEntry->setTime(start.hours, start.minutes, start.seconds);
}

void Wetterlogik::Command21_Click() { m_timeEntry->setTime(0, 0, 0); }

// Leaves the time field as it was and only unlocks the page.
void Wetterlogik::Command22_Click()
{
    m_timeEntry->hide();
    SetWeatherPageEnabled(true);
}

void Wetterlogik::Command23_Click()
{
    const int box = m_selectedTarget;
    // Since the member can also hold an event index, only 0 to 3 is accepted as an index into
    // m_times. The new time goes into the field alone and reaches the table with the next
    // StoreWeatherFunction.
    if (box >= 0 && box < 4) {
        m_times[std::size_t(box)]->setText(timeEntryText({m_timeEntry->hours(), m_timeEntry->minutes(), m_timeEntry->seconds()}, box));
        m_times[std::size_t(box)]->setCursorPosition(0);
    }
    m_timeEntry->hide();
    SetWeatherPageEnabled(true);
}

// Locks or unlocks the page around the time entry. The description is not in the list, so it can
// still be edited meanwhile.
void Wetterlogik::SetWeatherPageEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_list, m_closeButton, m_testButton, m_actionButtons[0],
                                                       m_actionButtons[1], m_deleteButton, m_activeButton, m_outputA,
                                                       m_startMode, m_outputB, m_indoorSensor})
        w->setEnabled(enabled);
    for (QRadioButton *option : m_options)
        option->setEnabled(enabled);
    for (QLineEdit *time : m_times)
        time->setEnabled(enabled);
    // Unlocking enables everything, including combos the chosen link does not use. Running
    // Option1_Click for the checked option corrects that: with "Einzeln", output B is enabled
    // above and disabled again here.
    if (enabled) {
        for (int i = 0; i < 4; ++i) {
            if (m_options[std::size_t(i)]->isChecked())
                Option1_Click(i);
        }
    }
}

bool Wetterlogik::eventFilter(QObject *watched, QEvent *event)
{
    // Event filters run before a widget looks at its own enabled state, so this check has to come
    // ahead of the handlers below.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    for (int box = 0; box < 4; ++box) {
        if (watched == m_times[std::size_t(box)] && event->type() == QEvent::MouseButtonPress) {
            Text10_MouseDown(box, static_cast<QMouseEvent *>(event)->button());
            // Consuming the press keeps the field from placing a cursor or starting a selection;
            // it only opens the time entry.
            return true;
        }
    }
    for (int k = 0; k < 2; ++k) {
        if (watched == m_actionButtons[std::size_t(k)] && event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            Command5_MouseUp(k, mouse->button(), mouse->globalPosition().toPoint());
            // Only the right button's release is consumed. The left one must go on to the button,
            // because QPushButton sends clicked on release, and Command5_Click would otherwise
            // never run.
            return mouse->button() == Qt::RightButton;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qov::weather::ui
