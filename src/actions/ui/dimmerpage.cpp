// The dimmer page of the action editor: brightness, tempo, the key options
// and the quick buttons of one dimmer module, and the live commands of its
// rows.

#include "actions/ui/actmask_universal.h"

#include "actions/ui/editorhelpers.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/textroutines.h"
#include "core/ui/markerfield.h"
#include "core/ui/windowhelpers.h"
#include "master/livecommands.h"
#include "platform/prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace qov::actions::ui {

namespace {

// Matches none of the rows 0 to 3, so HighlightDimmerRow(kNoDimmerRow) clears the highlight from
// all four names. Actions on the whole module or on all dimmers use it.
constexpr int kNoDimmerRow = 4;
// The two widths add up to the space beside the slider. The field alone takes the sum plus 6 (110
// + 110 + 6 = 226) when the tempo list is hidden.
constexpr int kIntensWidth = 110;
constexpr int kTempoWidth = 110;

// The photo view of a dimmer technology for "Ansicht der Baugruppe".
std::int16_t pictureOfDimmerTechnology(int code)
{
    switch (code) {
    case 20:
    case 21: return 3;
    case 22:
    case 23: return 5;
    case 24: return 4;
    case 25: return 10;
    case 26: return 6;
    default: return -1;
    }
}

// Selects a tempo without running the change handlers. An index outside the list, and every index
// while the list is still empty, becomes -1, which leaves the box with no selection.
void setTempoQuietly(QComboBox *tempo, int index)
{
    const QSignalBlocker block(tempo);
    tempo->setCurrentIndex(index >= 0 && index < tempo->count() ? index : -1);
}

}  // namespace

// Builds the widgets once for four rows; they are reused for every module. The handlers capture
// only the row number and work out the channel through dimmerChannel() when they run, so a module
// change needs no new connections. Values are filled in later by prepareDimmerPage() and
// ShowDimmerPage().
QGroupBox *Actmask_universal::buildDimmerPage()
{
    auto *page = new QGroupBox(this);
    page->setObjectName(QStringLiteral("FrameDimmer"));
    auto *grid = new QGridLayout(page);
    const QStringList headers{QStringLiteral("Ausgang"), QStringLiteral("Ausgangsbezeichnung"), QString(),
                              QStringLiteral("Helligkeit in %"), QStringLiteral("Tempo"),
                              QStringLiteral("+ Dim -"), QString(), QStringLiteral("Um"), QStringLiteral("Mem")};
    for (int column = 0; column < headers.size(); ++column) {
        auto *label = new QLabel(headers[column], page);
        if (column == 3)
            label->setToolTip(QStringLiteral("Helligkeit bei kurzen Tastendruck oder z .B. einer Wetterfunktion"));
        if (column == 5)
            label->setToolTip(QStringLiteral("Dimmen bei langem Tastendruck"));
        grid->addWidget(label, 0, column);
    }
    for (int row = 0; row < 4; ++row) {
        DimmerRow &r = m_dimmerRows[std::size_t(row)];
        const int line = row + 1;
        r.check = new QCheckBox(page);
        r.check->setObjectName(QStringLiteral("Check2_%1").arg(row));
        // toggled also fires when code changes the tick, unlike clicked. Code that sets this box
        // therefore goes through setDimmerRowTicked(), which calls the handler itself.
        connect(r.check, &QCheckBox::toggled, this, [this, row] { onDimmerCheck(row); });
        r.name = new QLineEdit(page);
        r.name->setObjectName(QStringLiteral("ausgangsbez_dimmer_%1").arg(row));
        r.name->installEventFilter(this);
        // Names are written straight into m_data on every text change, whereas levels, tempo and
        // flags go into the working copy m_copy.
        connect(r.name, &QLineEdit::textChanged, this, [this, row] {
            m_editorChanged = true;
            m_data.array_DimmerOutputNameEdit[dimmerChannel(row)] = m_dimmerRows[std::size_t(row)].name->text();
        });
        r.marker = new qov::ui::MarkerField(page);
        r.marker->setObjectName(QStringLiteral("Text41_%1").arg(row));
        // The marker object is dereferenced when the field is pressed, not here, so
        // m_dimmerMarkers has to exist by the first press rather than while the page is being
        // built.
        connect(r.marker, &qov::ui::MarkerField::pressed, this,
                [this, row](Qt::MouseButton b, Qt::KeyboardModifiers m) { onMarkerPress(*m_dimmerMarkers, row, b, m); });
        r.slider = new QSlider(Qt::Horizontal, page);
        r.slider->setObjectName(QStringLiteral("Slider1_%1").arg(row));
        r.slider->setRange(0, 100);
        r.slider->installEventFilter(this);
        connect(r.slider, &QSlider::valueChanged, this, [this, row](int v) { onBrightness(row, v); });
        r.intens = qov::ui::makeReadOnlyField(page, QStringLiteral("Intens_%1").arg(row));
        r.intens->setFixedWidth(kIntensWidth);
        r.tempo = new QComboBox(page);
        r.tempo->setObjectName(QStringLiteral("Tempo_%1").arg(row));
        r.tempo->setFixedWidth(kTempoWidth);
        r.tempo->installEventFilter(this);
        // Connected while the list is still empty. Filling it moves the index from -1 to 0, which
        // would count as a user choice, hence the signal blocker in prepareDimmerPage().
        connect(r.tempo, &QComboBox::currentIndexChanged, this, [this, row] { onDimmerTempo(row); });
        // Makes one of the four key option boxes of a row. They start hidden because they apply
        // only to key actions. All four share one handler, which reads the whole row again, so the
        // box need not say which one it is.
        auto flag = [&](const char *name, const char *toolTip, const QString &caption) {
            auto *box = new QCheckBox(caption, page);
            box->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(row));
            box->setToolTip(QString::fromUtf8(toolTip));
            box->hide();
            connect(box, &QCheckBox::toggled, this, [this, row] { onDimmerFlag(row); });
            return box;
        };
        r.up = flag("Check_auf", "Aufdimmen bei langem Tastendruck", QStringLiteral("+"));
        r.down = flag("Check_ab", "Abdimmen bei langem Tastendruck", QStringLiteral("-"));
        r.um = flag("Check_um", "Szenenlicht und Ausschalten wechseln sich bei jedem Tastendruck ab", QString());
        r.mem = flag("Check_mem",
                     "Bei kurzem Tastendruck wird auf die letzte Helligkeit gedimmt (bei Neustart wird auf den "
                     "Szenenwert gedimmt)",
                     QString());
        r.more = qov::ui::makeButton(page, QStringLiteral("Command1_%1").arg(row), QStringLiteral("..."));
        // One menu serves all four rows. m_currentRow must be set before the popup, since the menu
        // actions read it to find their row.
        connect(r.more, &QPushButton::clicked, this, [this, row] {
            m_currentRow = row;
            HighlightDimmerRow(row);
            m_dimmerMenu->popup(QCursor::pos());
        });
        grid->addWidget(r.check, line, 0);
        grid->addWidget(r.name, line, 1);
        grid->addWidget(r.marker, line, 2);
        grid->addWidget(r.slider, line, 3);
        // The brightness text takes the tempo list's place while it is hidden.
        auto *brightness = new QWidget(page);
        auto *brightnessLayout = new QHBoxLayout(brightness);
        brightnessLayout->setContentsMargins(0, 0, 0, 0);
        brightnessLayout->addWidget(r.intens);
        brightnessLayout->addWidget(r.tempo);
        brightnessLayout->addStretch(1);
        // The container keeps its full width whether the tempo list is shown or hidden, so the
        // columns to the right do not jump when the brightness goes to 0.
        brightness->setFixedWidth(kIntensWidth + kTempoWidth + brightnessLayout->spacing());
        grid->addWidget(brightness, line, 4);
        grid->addWidget(r.up, line, 5);
        grid->addWidget(r.down, line, 6);
        grid->addWidget(r.um, line, 7);
        grid->addWidget(r.mem, line, 8);
        grid->addWidget(r.more, line, 9);
    }

    auto *quick = new QGroupBox(QStringLiteral("Schnelles Bearbeiten und Testen"), page);
    quick->setToolTip(QStringLiteral("Damit können rasch alle Ausgänge dieser Baugruppe geändert werden"));
    auto *quickGrid = new QGridLayout(quick);
    m_dimAllSlider = new QSlider(Qt::Horizontal, quick);
    m_dimAllSlider->setObjectName(QStringLiteral("Slider2"));
    m_dimAllSlider->setRange(0, 100);
    m_dimAllSlider->setToolTip(QStringLiteral("Alle 4 Ausgänge einstellen"));
    connect(m_dimAllSlider, &QSlider::valueChanged, this, &Actmask_universal::onDimmerAllSlider);
    m_dimAllTempo = new QComboBox(quick);
    m_dimAllTempo->setObjectName(QStringLiteral("Tempo_4"));
    m_dimAllTempo->setToolTip(QStringLiteral("Alle 4 Ausgänge einstellen"));
    m_dimAllTempo->hide();
    connect(m_dimAllTempo, &QComboBox::currentIndexChanged, this, &Actmask_universal::onDimmerAllTempo);
    // The order Um, Mem, +, - is the flag number passed to onDimmerAllBox() and storeDimmerFlag().
    // Changing the order here means changing it in both, and in the captions below.
    const std::array<std::pair<const char *, const char *>, 4> allBoxes{{{"Check5", "Alle 4 Ausgänge Um"},
                                                                         {"Check6", "Alle 4 Ausgänge Memory"},
                                                                         {"Check7", "Alle 4 Ausgänge aufdimmen"},
                                                                         {"Check8", "Alle 4 Ausgänge abdimmen"}}};
    const std::array<QString, 4> allCaptions{QStringLiteral("Um"), QStringLiteral("Mem"), QStringLiteral("+"),
                                             QStringLiteral("-")};
    for (std::size_t i = 0; i < allBoxes.size(); ++i) {
        auto *box = new QCheckBox(allCaptions[i], quick);
        box->setObjectName(QString::fromLatin1(allBoxes[i].first));
        box->setToolTip(QString::fromUtf8(allBoxes[i].second));
        // clicked reacts to the user only, so unticking these boxes from code, as
        // onDimmerModuleButton() does, never writes flags into the rows.
        connect(box, &QCheckBox::clicked, this, [this, i] { onDimmerAllBox(int(i)); });
        m_dimAllBoxes[i] = box;
    }
    quickGrid->addWidget(m_dimAllSlider, 0, 0, 1, 2);
    quickGrid->addWidget(m_dimAllTempo, 0, 2);
    for (std::size_t i = 0; i < m_dimAllBoxes.size(); ++i)
        quickGrid->addWidget(m_dimAllBoxes[i], 0, 3 + int(i));
    m_dimNeutral = qov::ui::makeButton(quick, QStringLiteral("Command_Alle4Neutral"),
                                       QStringLiteral("Alle 4 Ausgänge neutral"));
    connect(m_dimNeutral, &QPushButton::clicked, this, [this] { onDimmerModuleButton(false); });
    m_dimOff = qov::ui::makeButton(quick, QStringLiteral("Command_Alle4Aus"), QStringLiteral("Alle 4 Ausgänge aus"));
    connect(m_dimOff, &QPushButton::clicked, this, [this] { onDimmerModuleButton(true); });
    auto *allNeutral = qov::ui::makeButton(quick, QStringLiteral("Command_Alle128Neutral"),
                                           QStringLiteral("Alle 128 Dimmer neutral"));
    connect(allNeutral, &QPushButton::clicked, this, [this] { onAllDimmers(false); });
    auto *allOff =
        qov::ui::makeButton(quick, QStringLiteral("Command_Alle128Aus"), QStringLiteral("Alle 128 Dimmer aus"));
    connect(allOff, &QPushButton::clicked, this, [this] { onAllDimmers(true); });
    auto *infoAll = qov::ui::makeButton(quick, QStringLiteral("Command_InfoAlleDimmer"), QStringLiteral("Info alle ..."));
    connect(infoAll, &QPushButton::clicked, this, [this] { onInfoAll(*m_dimmerMarkers); });
    quickGrid->addWidget(m_dimNeutral, 1, 0);
    quickGrid->addWidget(m_dimOff, 1, 1);
    quickGrid->addWidget(allNeutral, 1, 2, 1, 2);
    quickGrid->addWidget(allOff, 1, 4, 1, 2);
    quickGrid->addWidget(infoAll, 1, 6);
    // The quick group spans all ten columns, including the one for the \"...\" buttons, which has
    // no header. The stretch on the empty row 7 takes the spare height and keeps the rows together
    // at the top.
    grid->addWidget(quick, 6, 0, 1, 10);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(7, 1);

    m_dimmerMenu = new QMenu(this);
    m_dimmerMenu->setObjectName(QStringLiteral("mnuCommand1"));
    auto add = [this](const QString &name, const QString &text, auto slot) {
        QAction *action = m_dimmerMenu->addAction(text, this, slot);
        action->setObjectName(name);
        return action;
    };
    // The presets use the stored brightness code: 1 is \"Aus\" and 0 is \"Keine Änderung\".
    add(QStringLiteral("mnuDimAus"), QStringLiteral("Dimmer «Aus»"), [this] { onDimmerPreset(1); });
    add(QStringLiteral("mnuDimKeineAenderung"), QStringLiteral("Dimmer «Keine Änderung»"),
        [this] { onDimmerPreset(0); });
    m_dimmerMenu->addSeparator();
    add(QStringLiteral("mnuSendDimmer"), QStringLiteral("Schiebereglerposition senden"), [this] { onSendDimmer(false); });
    add(QStringLiteral("mnuSendDimmerAll"), QStringLiteral("Schiebereglerposition alle 4 senden"),
        [this] { onSendDimmer(true); });
    m_dimmerMenu->addSeparator();
    add(QStringLiteral("mnuTestDimmer"), QStringLiteral("Ausgänge testen"), [this] {
        BusyPointer busy;
        showConnectionNoticeAt(m_dimmerRows[std::size_t(m_currentRow)].more);
        qov::ui::hideConnectionNoticeWhenOpened(m_connecting);
        openWindow(QStringLiteral("Ausgangssimulation_Dim"));
        hideConnectionNotice();
    });
    add(QStringLiteral("mnuBackrefDimmer"), QStringLiteral("Verknüpfungen anzeigen"), [this] {
        // The kind and channel are stored before the window opens so that they are already in
        // place when it starts. The channel is the number across all modules, not the row.
        m_data.BackrefPreselectKind = 2;
        m_data.BackrefPreselectItem = std::int16_t(dimmerChannel(m_currentRow));
        openWindow(QStringLiteral("Backref"));
    });
    return page;
}

// Sets what depends on the kind of source, not on the module: tempo lists, tool tips and the
// visibility of the quick boxes. It has to run before ShowDimmerPage(), because a stored tempo can
// be selected only once its list has entries.
void Actmask_universal::prepareDimmerPage()
{
    const bool keys = m_kind == SourceKind::Keys;
    const UpdatingGuard updating(m_updatingControls);
    // For a thermo source the tempo lists are left as they are. For the others they are emptied
    // first, so preparing the page again does not double the entries.
    if (m_kind != SourceKind::Thermo) {
        for (DimmerRow &r : m_dimmerRows) {
            const QSignalBlocker block(r.tempo);
            r.tempo->clear();
            r.tempo->addItems(dimmerTempoTexts());
        }
        const QSignalBlocker block(m_dimAllTempo);
        m_dimAllTempo->clear();
        m_dimAllTempo->addItems(dimmerTempoTexts());
    }
    for (DimmerRow &r : m_dimmerRows) {
        r.check->setToolTip(QStringLiteral("Wenn aktiviert: Ausgang führt die gewünschte Funktion aus"));
        r.name->setToolTip(QStringLiteral("Text: Bezeichnug des Ausgangs, z.B. 'Küchenlicht Decke'"));
        // QLineEdit cuts longer text to this length, also when the text is set from code.
        r.name->setMaxLength(50);
        r.slider->setToolTip(QStringLiteral("Einstellung: Keine Änderung / Aus / Wunschhelligkeit"));
        r.intens->setToolTip(QStringLiteral("Keine Eingabe möglich"));
        r.tempo->setToolTip(QStringLiteral("Tempo, mit dem diese Szenenbeleuchtung erreicht werden soll"));
    }
    for (QCheckBox *box : m_dimAllBoxes)
        box->setVisible(keys);
}

// Turns a row of the shown module into the channel index used by the m_data and m_copy arrays.
// With four channels per module, row 2 of module 3 is 3 * 4 + 2 = 14.
int Actmask_universal::dimmerChannel(int row) const
{
    return m_data.CurrentDimmerModule * model::DimmerChannelsPerModule + row;
}

// Tells whether the row is in use. isVisibleTo() asks only whether the slider itself is hidden
// within the page, so the answer is also right while the page is covered by another tab or the
// window is not yet shown; isVisible() would say no then.
bool Actmask_universal::dimmerRowShowsSlider(int row) const
{
    return m_dimmerRows[std::size_t(row)].slider->isVisibleTo(m_dimmerPage);
}

// Draws a stored brightness without writing to m_copy. The code is 0 for no change, 1 for off and
// 2 to 100 for percent: 40 gives \"40 %\" and shows the tempo list, 0 gives the wide text and
// hides it. The slider must already be shown or hidden, because the tempo list follows its
// visibility.
void Actmask_universal::displayBrightness(int row, int value)
{
    DimmerRow &r = m_dimmerRows[std::size_t(row)];
    const bool enabled = dimmerRowShowsSlider(row);
    if (value == 0) {
        r.intens->setText(QStringLiteral("Keine Änderung"));
        r.intens->setFixedWidth(kIntensWidth + kTempoWidth + 6);
        r.tempo->hide();
    } else {
        r.intens->setText(value == 1 ? QStringLiteral("Aus") : QString::number(value) + QStringLiteral(" %"));
        r.intens->setFixedWidth(kIntensWidth);
        r.tempo->setVisible(enabled);
    }
    // A value from a file outside 0 to 100 stands at the nearer end.
    setSliderQuietly(r.slider, std::clamp(value, 0, 100));
}

// Fills the page for CurrentDimmerModule in two passes. The first resets the quick controls and
// option boxes and loads names and markers; the second shows the levels and flags from m_copy. The
// reset keeps options of the module shown before from staying ticked.
void Actmask_universal::ShowDimmerPage()
{
    const int module = m_data.CurrentDimmerModule;
    const bool keys = m_kind == SourceKind::Keys;
    {
        const UpdatingGuard updating(m_updatingControls);
        m_dimAllTempo->hide();
        setTempoQuietly(m_dimAllTempo, 0);
        setSliderQuietly(m_dimAllSlider, 0);
        for (int row = 0; row < 4; ++row) {
            DimmerRow &r = m_dimmerRows[std::size_t(row)];
            const int k = dimmerChannel(row);
            // Row 1 of module 3 is labelled \"d03-1\".
            r.check->setText(QStringLiteral("d") + PadToTwoDigits(std::int16_t(module)) + QLatin1Char('-') +
                             QString::number(row));
            setNameField(r.name, m_data.array_DimmerOutputNameEdit[k]);
            r.marker->showMarker(m_data.array_DimmerOutputColourEdit[k], m_data.array_DimmerOutputTagEdit[k]);
            for (QCheckBox *box : {r.up, r.down, r.um, r.mem}) {
                box->hide();
                setCheckQuietly(box, false);
            }
        }
    }
    m_dimmerPage->setTitle(qov::ui::literalCaption(QStringLiteral("Baugruppe d") + PadToTwoDigits(std::int16_t(module)) +
                                                   QStringLiteral(", Standort: ") +
                                                   m_data.array_DimmerModuleLocation[module]));
    m_data.PictureIndex = pictureOfDimmerTechnology(GetLeadingCode(m_data.array_DimmerModuleTechnology[module]));

    const UpdatingGuard updating(m_updatingControls);
    for (int row = 0; row < 4; ++row) {
        DimmerRow &r = m_dimmerRows[std::size_t(row)];
        const int k = dimmerChannel(row);
        const WorkingCopy &copy = *m_copy;
        const int brightness = copy.dimmer(k, 2);
        // A row counts as used when it dims up, dims down or has a brightness of at least 1. A
        // tempo alone does not count, so a row with only a tempo appears unticked.
        const bool enabled = copy.dimmer(k, 0) >= 1 || copy.dimmer(k, 1) >= 1 || brightness >= 1;
        r.up->setVisible(keys && enabled);
        r.down->setVisible(keys && enabled);
        r.um->setVisible(keys && enabled && brightness >= 1);
        r.mem->setVisible(keys && enabled && brightness >= 1);
        // Visibility is set before the brightness is drawn, because displayBrightness() looks at
        // the slider to decide about the tempo list.
        r.slider->setVisible(enabled);
        r.intens->setVisible(enabled);
        r.tempo->setVisible(enabled);
        // A change of the tick runs onDimmerCheck(), and unticking zeroes the row in m_copy. The
        // flags and tempo below are read afterwards and so match what is stored; brightness was
        // read before.
        setDimmerRowTicked(row, enabled);
        if (keys) {
            setCheckQuietly(r.up, copy.dimmer(k, 0) != 0);
            setCheckQuietly(r.down, copy.dimmer(k, 1) != 0);
            setCheckQuietly(r.um, copy.DimmerUmEdit[std::size_t(k)] != 0);
            setCheckQuietly(r.mem, copy.DimmerMemEdit[std::size_t(k)] != 0);
        }
        setTempoQuietly(r.tempo, copy.dimmer(k, 3));
        displayBrightness(row, brightness);
        // Showing writes the slider back as a move would; a value from a file
        // that the slider cannot hold is kept as it is.
        if (brightness >= 0 && brightness <= 100)
            onBrightness(row, brightness);
    }
}

// Sets the tick from code and runs onDimmerCheck() only when setCheckQuietly() returns true. Other
// code relies on this to get the same effects as a click by the user.
void Actmask_universal::setDimmerRowTicked(int row, bool ticked)
{
    if (setCheckQuietly(m_dimmerRows[std::size_t(row)].check, ticked))
        onDimmerCheck(row);
}

// Switches a row on or off. Unticking hides its controls and erases its stored values; ticking
// shows the controls with what m_copy holds. Either way the quick controls are reset and hidden,
// so a caller that needs them must show them again afterwards.
void Actmask_universal::onDimmerCheck(int row)
{
    m_editorChanged = true;
    DimmerRow &r = m_dimmerRows[std::size_t(row)];
    const int k = dimmerChannel(row);
    setSliderQuietly(m_dimAllSlider, 0);
    m_dimAllTempo->hide();
    for (QCheckBox *box : m_dimAllBoxes)
        box->hide();
    setTempoQuietly(m_dimAllTempo, 0);
    if (!r.check->isChecked()) {
        // Names are touched only once the window is ready, so loading a page neither inserts the
        // prompt nor moves the focus.
        if (m_windowReady && isEmptyName(r.name->text()))
            setNameField(r.name, QString());
        for (QCheckBox *box : {r.up, r.down, r.um, r.mem}) {
            box->hide();
            setCheckQuietly(box, false);
        }
        r.slider->hide();
        r.intens->hide();
        r.tempo->hide();
        // The old values are not kept. A row at 40 % with tempo index 3 that is unticked and
        // ticked again comes back as \"Keine Änderung\" with tempo index 0.
        for (int plane = 0; plane < model::DimmerPlanes; ++plane)
            m_copy->dimmer(k, plane) = 0;
        m_copy->DimmerUmEdit[std::size_t(k)] = 0;
        m_copy->DimmerMemEdit[std::size_t(k)] = 0;
    } else {
        if (m_windowReady && isEmptyName(r.name->text())) {
            setNameField(r.name, namePrompt());
            // Focus and full selection let the first key typed replace the prompt text.
            r.name->setFocus();
            r.name->selectAll();
        }
        const bool keys = m_kind == SourceKind::Keys;
        r.up->setVisible(keys);
        r.down->setVisible(keys);
        r.slider->show();
        r.intens->show();
        r.tempo->show();
        setTempoQuietly(r.tempo, m_copy->dimmer(k, 3));
        // Runs after the show() calls above, since it hides the tempo list again for a brightness
        // of 0. It redraws all four rows, so m_copy should already hold the levels of the other
        // rows too.
        for (int i = 0; i < 4; ++i)
            displayBrightness(i, m_copy->dimmer(dimmerChannel(i), 2));
    }
    if (!m_listRebuildInProgress)
        MarkLinkedTargets();
    HighlightDimmerRow(row);
}

// Stores a slider position and updates the row to match. Besides the slider signal, it is called
// directly wherever a slider is set quietly. At 0 the Um and Mem boxes are only hidden; their
// stored flags stay.
void Actmask_universal::onBrightness(int row, int value)
{
    m_editorChanged = true;
    DimmerRow &r = m_dimmerRows[std::size_t(row)];
    const int k = dimmerChannel(row);
    const bool keys = m_kind == SourceKind::Keys;
    QColor background(224, 224, 224);
    if (value == 0) {
        m_copy->dimmer(k, 2) = 0;
        r.intens->setText(QStringLiteral("Keine Änderung"));
        r.intens->setFixedWidth(kIntensWidth + kTempoWidth + 6);
        r.tempo->hide();
        r.um->hide();
        r.mem->hide();
    } else {
        if (value >= 2) {
            // Levels outside the channel's limits turn the field red. With limits 10 and 90, lo is
            // 9 and hi is 91, so 2 to 9 and 91 to 100 are red while 10 and 90 are still grey. Off
            // (1) is never checked.
            const int lo = int(roundHalfEven(leadingNumber(m_data.array_iniDim_minWert[k]) - 1));
            const int hi = int(roundHalfEven(leadingNumber(m_data.array_iniDim_maxWert[k]) + 1));
            if ((value >= 2 && value <= lo) || (value >= hi && value <= 100))
                background = QColor(255, 128, 128);
        }
        m_copy->dimmer(k, 2) = std::int16_t(value);
        r.intens->setText(value == 1 ? QStringLiteral("Aus") : QString::number(value) + QStringLiteral(" %"));
        r.intens->setFixedWidth(kIntensWidth);
        r.tempo->show();
        r.um->setVisible(keys);
        r.mem->setVisible(keys);
    }
    qov::ui::paintField(r.intens, background);
    // Skipped while the list is being rebuilt.
    if (!m_listRebuildInProgress)
        MarkLinkedTargets();
}

// Gives all four rows the same brightness. The sliders are set quietly and onBrightness() is
// called by hand, so each row is handled once. A value of 0 ticks no row and unticks none.
void Actmask_universal::onDimmerAllSlider(int value)
{
    HighlightDimmerRow(kNoDimmerRow);
    m_editorChanged = true;
    const bool keys = m_kind == SourceKind::Keys;
    for (int row = 0; row < 4; ++row) {
        setSliderQuietly(m_dimmerRows[std::size_t(row)].slider, value);
        onBrightness(row, value);
    }
    if (value != 0) {
        // The levels are stored first because ticking redraws all rows from m_copy. Ticking also
        // hides the quick boxes and the common tempo list, so both are shown only after this loop.
        for (int row = 0; row < 4; ++row)
            setDimmerRowTicked(row, true);
        for (QCheckBox *box : m_dimAllBoxes)
            box->setVisible(keys);
        m_dimAllTempo->show();
    } else {
        if (keys) {
            // Without a brightness, Um and Mem have no meaning, just as in the single rows;
            // dimming up and down remains possible.
            m_dimAllBoxes[0]->hide();
            m_dimAllBoxes[1]->hide();
            m_dimAllBoxes[2]->show();
            m_dimAllBoxes[3]->show();
        }
        m_dimAllTempo->hide();
    }
}

void Actmask_universal::onDimmerTempo(int row)
{
    // Ignores index changes made while code is filling the page, which would otherwise be stored
    // and move the highlight.
    if (m_updatingControls)
        return;
    HighlightDimmerRow(row);
    m_editorChanged = true;
    const int index = m_dimmerRows[std::size_t(row)].tempo->currentIndex();
    // An index of -1 means no selection; the stored tempo is then kept.
    if (index >= 0)
        m_copy->dimmer(dimmerChannel(row), 3) = std::int16_t(index);
    MarkTargetTabs();
}

void Actmask_universal::onDimmerAllTempo()
{
    if (m_updatingControls)
        return;
    HighlightDimmerRow(kNoDimmerRow);
    m_editorChanged = true;
    const int index = m_dimAllTempo->currentIndex();
    if (index >= 0) {
        for (int row = 0; row < 4; ++row) {
            m_copy->dimmer(dimmerChannel(row), 3) = std::int16_t(index);
            // Set quietly, since otherwise onDimmerTempo() would run for each row and leave the
            // highlight on the last one changed.
            setTempoQuietly(m_dimmerRows[std::size_t(row)].tempo, index);
        }
    }
    MarkTargetTabs();
}

// Writes one key option to m_copy. Um and Mem have arrays of their own, while + and - are planes 0
// and 1 of the dimmer values. Plane 2 holds the brightness and plane 3 the tempo index.
void Actmask_universal::storeDimmerFlag(int row, int flag, bool ticked)
{
    const int k = dimmerChannel(row);
    const auto value = std::uint8_t(ticked ? 1 : 0);
    switch (flag) {
    case 0: m_copy->DimmerUmEdit[std::size_t(k)] = value; break;
    case 1: m_copy->DimmerMemEdit[std::size_t(k)] = value; break;
    case 2: m_copy->dimmer(k, 0) = value; break;
    default: m_copy->dimmer(k, 1) = value; break;
    }
}

// Stores all four boxes of the row whichever one was toggled; the other three just write their
// present state again. Hidden boxes are included, as they keep their tick.
void Actmask_universal::onDimmerFlag(int row)
{
    if (m_updatingControls)
        return;
    m_editorChanged = true;
    const DimmerRow &r = m_dimmerRows[std::size_t(row)];
    storeDimmerFlag(row, 0, r.um->isChecked());
    storeDimmerFlag(row, 1, r.mem->isChecked());
    storeDimmerFlag(row, 2, r.up->isChecked());
    storeDimmerFlag(row, 3, r.down->isChecked());
    if (!m_listRebuildInProgress)
        MarkLinkedTargets();
    HighlightDimmerRow(row);
}

// Copies the state of one quick box to the same option in all four rows. Each row box is set
// quietly and its flag stored here, so onDimmerFlag() does not run and the highlight stays off.
void Actmask_universal::onDimmerAllBox(int flag)
{
    HighlightDimmerRow(kNoDimmerRow);
    {
        const UpdatingGuard updating(m_updatingControls);
        m_editorChanged = true;
        const bool ticked = m_dimAllBoxes[std::size_t(flag)]->isChecked();
        for (int row = 0; row < 4; ++row) {
            const DimmerRow &r = m_dimmerRows[std::size_t(row)];
            // Same order as the flag numbers in storeDimmerFlag(), so flag 2 is r.up in both.
            const std::array<QCheckBox *, 4> boxes{r.um, r.mem, r.up, r.down};
            setCheckQuietly(boxes[std::size_t(flag)], ticked);
            storeDimmerFlag(row, flag, ticked);
        }
    }
    MarkTargetTabs();
    MarkLinkedTargets();
}

// Puts the whole module to \"Aus\" or to neutral. Unticking every row first erases brightness,
// tempo and key options of the rows in use. For off, the rows are ticked again and get brightness
// 1, so each ends with planes 0, 0, 1, 0; for neutral they stay at 0.
void Actmask_universal::onDimmerModuleButton(bool off)
{
    HighlightDimmerRow(kNoDimmerRow);
    m_editorChanged = true;
    const bool keys = m_kind == SourceKind::Keys;
    for (int row = 0; row < 4; ++row)
        setDimmerRowTicked(row, false);
    {
        const UpdatingGuard updating(m_updatingControls);
        if (off)
            for (int row = 0; row < 4; ++row)
                setDimmerRowTicked(row, true);
        setTempoQuietly(m_dimAllTempo, 0);
        m_dimAllTempo->hide();
        setSliderQuietly(m_dimAllSlider, off ? 1 : 0);
        // Called directly because the slider was set quietly. It stores the 1 in each row and also
        // shows the common tempo list, which is why that list is hidden once more below.
        if (off)
            onDimmerAllSlider(1);
        m_dimAllTempo->hide();
        if (keys)
            for (QCheckBox *box : m_dimAllBoxes)
                setCheckQuietly(box, false);
    }
    MarkTargetTabs();
    // Redraws from m_copy, so the page shows exactly what has been stored.
    ShowDimmerPage();
    MarkLinkedTargets();
}

// Applies off or neutral to the channels of every module, not just the one shown. Any answer other
// than OK leaves before a value is changed.
void Actmask_universal::onAllDimmers(bool off)
{
    HighlightDimmerRow(kNoDimmerRow);
    const QString question = off ? QStringLiteral("Sollen wirklich alle Ausgangsverknüpfungen die Funktion «Aus» erhalten?")
                                 : QStringLiteral("Sollen wirklich alle Ausgangsverknüpfungen gelöscht werden?");
    if (platform::showMessage(question, platform::MsgButtons::OkCancel, platform::MsgIcon::Question,
                              QStringLiteral("Achtung!"), 2) != platform::MsgAnswer::Ok)
        return;
    {
        const UpdatingGuard updating(m_updatingControls);
        m_editorChanged = true;
        // The stored values come first: ticking a visible row below redraws it from m_copy, which
        // must already hold the 1 for \"Aus\".
        for (int k = 0; k < model::DimmerChannels; ++k) {
            m_copy->dimmer(k, 0) = 0;
            m_copy->dimmer(k, 1) = 0;
            m_copy->dimmer(k, 2) = std::int16_t(off ? 1 : 0);
            m_copy->dimmer(k, 3) = 0;
        }
        for (int row = 0; row < 4; ++row) {
            setTempoQuietly(m_dimmerRows[std::size_t(row)].tempo, 0);
            setDimmerRowTicked(row, off);
        }
    }
    // Unticking clears these flags only for the rows on the page, so the arrays are emptied as a
    // whole to reach the other modules.
    m_copy->DimmerUmEdit.fill(0);
    m_copy->DimmerMemEdit.fill(0);
    MarkTargetTabs();
    ShowDimmerPage();
    MarkLinkedTargets();
}

// Handles the row menu for \"Aus\" (1) and \"Keine Änderung\" (0). The row is ticked first so that
// its controls are visible, then the level is stored. With 0 and no dimming up or down, the row
// stays ticked for now but appears unticked the next time ShowDimmerPage() runs.
void Actmask_universal::onDimmerPreset(int value)
{
    const int row = m_currentRow;
    m_editorChanged = true;
    setDimmerRowTicked(row, true);
    setSliderQuietly(m_dimmerRows[std::size_t(row)].slider, value);
    onBrightness(row, value);
}

// Sends the slider positions of one row or of all four to the dimmers at once, without touching
// m_copy. For all four, visibility is checked for every row beforehand, so nothing is sent if one
// slider is missing.
void Actmask_universal::onSendDimmer(bool allFour)
{
    if (!allFour && !dimmerRowShowsSlider(m_currentRow)) {
        information(QStringLiteral("Es ist kein Schieberegler sichtbar"));
        return;
    }
    if (allFour) {
        for (int row = 0; row < 4; ++row)
            if (!dimmerRowShowsSlider(row)) {
                information(QStringLiteral("Es müssen alle 4 Schieberegler sichtbar sein"));
                return;
            }
    }
    BusyPointer busy;
    showConnectionNoticeAt(m_dimmerRows[std::size_t(m_currentRow)].more);
    const int first = allFour ? 0 : m_currentRow;
    const int last = allFour ? 3 : m_currentRow;
    for (int row = first; row <= last; ++row) {
        const int value = m_dimmerRows[std::size_t(row)].slider->value();
        if (value == 0)
            continue;  // "Keine Änderung" has nothing to send
        // The slider keeps 0 for no change, so off is position 1 and has to be sent as \"0\".
        // Position 40 is sent as \"40\".
        const QString dimValue = value == 1 ? QStringLiteral("0") : QString::number(value);
        const master::LiveOutcome outcome =
            master::SendDimmerValue(m_data, m_data.CurrentDimmerModule, row, row, dimValue);
        // Only a row that was sent decides: a flag left by an earlier
        // request does not stop the first one.
        if (outcome == master::LiveOutcome::Busy || m_data.TcpAbortFlag != 0)
            break;
    }
    // The loop ends with break rather than return, so the notice is removed after a busy or
    // aborted request too.
    hideConnectionNotice();
}

// Paints the name of the given row yellow and gives the others an invalid QColor, meaning no
// colour of their own. At most one row is highlighted at a time.
void Actmask_universal::HighlightDimmerRow(int row)
{
    for (int i = 0; i < 4; ++i)
        qov::ui::paintField(m_dimmerRows[std::size_t(i)].name, i == row ? QColor(255, 255, 0) : QColor());
}

}  // namespace qov::actions::ui
