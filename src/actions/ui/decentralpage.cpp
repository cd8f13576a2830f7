// The decentral actuator page: the two outputs of a push-button actuator
// or of an actuator on a bus coupler, with function, sliders, name and
// marking, the live slider command and the single test windows.

#include "actions/ui/actmask_universal.h"

#include "actions/pagetexts.h"
#include "actions/ui/editorhelpers.h"
#include "actions/ui/motorsketchview.h"
#include "core/files.h"
#include "core/motorsketch.h"
#include "core/outputlookups.h"
#include "core/singletest.h"
#include "core/textroutines.h"
#include "core/ui/markerfield.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"
#include "master/livecommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

namespace qov::actions::ui {

namespace {

// Loads, edits and stores the two outputs of one actuator: the current item of whichever list
// m_activeModuleList points to. ShowDecentralActuatorPage fills a row's controls from the working
// copy and the project's edit arrays, and StoreDecentralRow writes the row back. The check and
// function handlers store first and then show again, so the display follows what was stored.
// m_updatingControls is held during loading so that control signals do not store a half-filled
// row. The row menu acts on m_currentRow, and motor outputs are copied by dragging between buttons
// through m_channelClipboard, which the motor channel page also uses.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kGrey = rgbColour(192, 192, 192);

int px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace

// Builds the controls once and returns the page hidden; ShowDecentralActuatorPage makes it visible
// when an actuator is chosen. The lambdas look up m_decentralMarkers and the actuator when they
// run, so neither has to exist while the page is being built.
QGroupBox *Actmask_universal::buildDecentralPage()
{
    auto *page = new QGroupBox(this);
    page->setObjectName(QStringLiteral("Frame7"));
    auto *grid = new QGridLayout(page);
    const QStringList heads{QStringLiteral("Ausgang"), QStringLiteral("Ausgangsbezeichnung"),
                            QStringLiteral("Funktion"), QStringLiteral("Einstellung")};
    // The last heading skips to column 4, because column 3 holds the marker fields, which have no
    // heading.
    for (int i = 0; i < heads.size(); ++i)
        grid->addWidget(new QLabel(heads[i], page), 0, i == 3 ? 4 : i);

    m_decentralMenu = new QMenu(page);
    m_decentralMenu->setObjectName(QStringLiteral("mnuCommand24"));
    m_decentralMenu->setToolTipsVisible(true);
    QAction *send = m_decentralMenu->addAction(QStringLiteral("Schiebereglerposition senden"), this,
                                               [this] { onSendDecentral(); });
    send->setObjectName(QStringLiteral("mnuSendDez"));
    QAction *test = m_decentralMenu->addAction(QStringLiteral("Ausgänge testen"), this, [this] { onTestDecentral(); });
    test->setObjectName(QStringLiteral("mnuTestDez"));
    QAction *backref = m_decentralMenu->addAction(QStringLiteral("Verknüpfungen anzeigen"), this, [this] {
        const auto actuator = shownActuator();
        if (!actuator)
            return;
        // The prefix travels through the shared project data, not as an argument, so it has to be
        // set before openBackref is called.
        m_data.BackrefDezPrefix = QString(actuator->backrefPrefix());
        openBackref(8, actuator->output(m_currentRow));
    });
    backref->setObjectName(QStringLiteral("mnuBackrefDez"));
    // The windows of other areas are there only once they have registered.
    const bool singleTests = qov::ui::registeredWindow(QStringLiteral("Ausgangssimu_Single_Switch")) &&
                             qov::ui::registeredWindow(QStringLiteral("Ausgangssimu_Single_Motor"));
    // prepareSingleTest names the window to open only at the moment of the click, so the entry
    // needs both test windows to be registered.
    test->setEnabled(singleTests);
    if (!singleTests)
        test->setToolTip(qov::ui::notAvailableToolTip(test->text()));
    if (!qov::ui::registeredWindow(QStringLiteral("Backref"))) {
        backref->setEnabled(false);
        backref->setToolTip(qov::ui::notAvailableToolTip(backref->text()));
    }

    for (int row = 0; row < 2; ++row) {
        DecentralRow &r = m_decentralRows[std::size_t(row)];
        const int line = 1 + row * 2;
        r.check = new QCheckBox(page);
        r.check->setObjectName(QStringLiteral("Check4_%1").arg(row));
        // The clicked signal is not emitted by setChecked, so loading a row does not come back
        // here. Code that changes the tick for the user has to call onDecentralCheck itself, as
        // PasteDecentralRow does.
        connect(r.check, &QCheckBox::clicked, this, [this, row] { onDecentralCheck(row); });
        grid->addWidget(r.check, line, 0);
        r.name = new QLineEdit(page);
        r.name->setObjectName(QStringLiteral("Text52_%1").arg(row));
        r.name->setMaxLength(50);
        r.name->installEventFilter(this);
        // textChanged fires for typing and for setText alike. The flag filters out loading, while
        // the name prompt set by onDecentralCheck passes through and is stored like typed text.
        connect(r.name, &QLineEdit::textChanged, this, [this, row] {
            if (m_updatingControls)
                return;
            m_editorChanged = true;
            StoreDecentralRow(row);
        });
        grid->addWidget(r.name, line, 1);
        r.function = new QComboBox(page);
        r.function->setObjectName(QStringLiteral("Combo4_%1").arg(row));
        // activated reports the user's choices only, so setCurrentIndex in the loading and pasting
        // code does not trigger it.
        connect(r.function, &QComboBox::activated, this, [this, row] { onDecentralFunction(row); });
        grid->addWidget(r.function, line, 2);
        r.marker = new qov::ui::MarkerField(page);
        r.marker->setObjectName(QStringLiteral("Text53_%1").arg(row));
        r.marker->setFixedWidth(px(1200));
        connect(r.marker, &qov::ui::MarkerField::pressed, this,
                [this, row](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                    onMarkerPress(*m_decentralMarkers, row, button, modifiers);
                    // Stores the row after onMarkerPress has run, so the arrays take over the
                    // colour and tag the field then holds.
                    StoreDecentralRow(row);
                });
        grid->addWidget(r.marker, line, 3);
        r.more = qov::ui::makeButton(page, QStringLiteral("Command24_%1").arg(row), QStringLiteral("..."));
        r.more->setFixedWidth(px(375));
        connect(r.more, &QPushButton::clicked, this, [this, row] {
            // Both rows share one menu, and its entries read m_currentRow, so the row has to be
            // noted before the menu pops up.
            m_currentRow = row;
            HighlightDecentralRow(row);
            m_decentralMenu->popup(m_decentralRows[std::size_t(row)].more->mapToGlobal(QPoint(0, 0)));
        });
        grid->addWidget(r.more, line, 5);
        r.copy = qov::ui::makeButton(page, QStringLiteral("Command25_%1").arg(row), QStringLiteral("Funktion kopieren"));
        // The copy button has no clicked handler. Its press and release reach decentralCopyEvent
        // through the event filter, which treats them as the start and end of a drag.
        r.copy->installEventFilter(this);
        r.copy->hide();
        grid->addWidget(r.copy, line, 4);
        r.info = new QLabel(page);
        r.info->setObjectName(QStringLiteral("Text56_%1").arg(row));
        r.info->setTextFormat(Qt::PlainText);
        grid->addWidget(r.info, line + 1, 1);

        r.position = new QSlider(Qt::Horizontal, page);
        r.position->setObjectName(QStringLiteral("Slider5_%1").arg(row));
        r.position->setRange(0, 100);
        // Without mouse tracking, move events arrive only while a button is held, and the
        // direction hint could not follow plain hovering.
        r.position->setMouseTracking(true);
        r.position->installEventFilter(this);
        connect(r.position, &QSlider::valueChanged, this, [this, row] { onDecentralSlider(row); });
        r.positionText = new QLabel(page);
        r.positionText->setObjectName(QStringLiteral("Text54_%1").arg(row));
        r.positionSketch = new MotorSketchView(MotorSketchView::Kind::Position, page);
        r.slats = new QSlider(Qt::Horizontal, page);
        r.slats->setObjectName(QStringLiteral("Slider6_%1").arg(row));
        r.slats->setRange(0, 100);
        r.slats->installEventFilter(this);
        connect(r.slats, &QSlider::valueChanged, this, [this, row] { onDecentralSlider(row); });
        r.slatText = new QLabel(page);
        r.slatText->setObjectName(QStringLiteral("Text55_%1").arg(row));
        r.slatSketch = new MotorSketchView(MotorSketchView::Kind::Slats, page);
        auto *sliders = new QHBoxLayout;
        for (QWidget *w : std::initializer_list<QWidget *>{r.position, r.positionText, r.positionSketch, r.slats,
                                                            r.slatText, r.slatSketch})
            sliders->addWidget(w, qobject_cast<QSlider *>(w) ? 2 : 0);
        // Reserves room for a full time text, so the sliders beside the labels keep their width
        // while the digits change.
        for (QLabel *text : {r.positionText, r.slatText})
            text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("00m00s.000 ")));
        grid->addLayout(sliders, line + 1, 2, 1, 4);
    }
    // The caption doubles as state: onDecentralCopyPress takes a text beginning with
    // "Zwischenablage" to mean that nothing has been dropped here yet. Changing the wording here
    // means changing that test too.
    m_decentralClipboard =
        qov::ui::makeButton(page, QStringLiteral("Command25_2"), QStringLiteral("Zwischenablage ist leer"));
    m_decentralClipboard->installEventFilter(this);
    grid->addWidget(m_decentralClipboard, 5, 1);
    auto *infoAll = qov::ui::makeButton(page, QStringLiteral("Command31"), QStringLiteral("Info alle ..."));
    connect(infoAll, &QPushButton::clicked, this, [this] {
        if (!shownActuator())
            return;
        onInfoAll(*m_decentralMarkers);
        // Row 2 matches neither output, so this call clears the highlight of both.
        HighlightDecentralRow(2);
    });
    grid->addWidget(infoAll, 5, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    page->hide();
    return page;
}

// Derives the actuator from the key stored in column 0 of the current item on every call and keeps
// no copy. The result is empty while no list is active or no item is current, so callers have to
// test it before use.
std::optional<DecentralActuator> Actmask_universal::shownActuator() const
{
    if (!m_activeModuleList || !m_activeModuleList->currentItem())
        return std::nullopt;
    return DecentralActuator::fromKey(m_activeModuleList->currentItem()->data(0, kKeyRole).toString());
}

void Actmask_universal::FillBusCouplerList()
{
    m_lowerList->hide();
    // With sorting off, the new items keep the order in which busCouplerEntries delivers them.
    m_lowerList->setSortingEnabled(false);
    m_lowerList->clear();
    m_lowerList->setHeaderLabels({QStringLiteral("oxxx"), QStringLiteral("Standort"), QStringLiteral("Technologie")});
    m_lowerList->setColumnWidth(0, px(500));
    m_lowerList->setColumnWidth(1, px(3000));
    m_lowerList->setColumnWidth(2, px(2300));
    for (const TargetEntry &entry : busCouplerEntries(m_data, *m_copy, m_filter->isChecked())) {
        auto *item = new QTreeWidgetItem(m_lowerList, {entry.text, entry.sub1, entry.sub2});
        item->setData(0, kKeyRole, entry.key);
        const bool linked = entry.mark == EntryMark::Linked;
        qov::ui::SetListItemStyle(*item, linked ? 0 : kGrey, linked);
    }
    m_lowerList->setVisible(m_shownFamily == Family::Dez);
    // Pending events are handled here, so other slots may run before this method returns. The list
    // is completely filled by then.
    QCoreApplication::processEvents();
}

void Actmask_universal::onLowerListItemClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // shownActuator reads this pointer, so it has to change before the two rows are shown.
    // Clearing the selection of the upper list removes its highlight but leaves its current item,
    // which is why the active list is tracked separately.
    m_activeModuleList = m_lowerList;
    m_list->clearSelection();
    ShowDecentralActuatorPage(0);
    ShowDecentralActuatorPage(1);
}

// Loads one row, so a change of actuator needs a call for row 0 and one for row 1. The title, the
// clipboard button, the list entry's mark and PictureIndex belong to the whole page and are
// refreshed by either call. A call made while controls are already being updated does nothing.
void Actmask_universal::ShowDecentralActuatorPage(int row)
{
    if (m_updatingControls)
        return;
    // setText below emits textChanged. Without this guard the name handler would store the row
    // while its other controls still show the previous actuator.
    UpdatingGuard updating(m_updatingControls);
    const auto actuator = shownActuator();
    if (!actuator) {
        m_decentralPage->hide();
        return;
    }
    m_decentralPage->show();
    DecentralRow &r = m_decentralRows[std::size_t(row)];
    const DecentralRowView view = decentralRowView(m_data, *m_copy, m_kind, *actuator, row);
    // Index of this output in the per-output arrays. A push-button actuator uses the Dez arrays;
    // one on a bus coupler uses the Switch arrays.
    const auto t = std::size_t(actuator->output(row));
    m_decentralPage->setTitle(qov::ui::literalCaption(decentralPageCaption(m_data, *actuator)));
    const QString name = actuator->pushButton ? m_data.array_DezOutputNameEdit[t] : m_data.array_SwitchOutputNameEdit[t];
    // setText moves the cursor to the end and drops the undo history, so an unchanged name is left
    // alone.
    if (r.name->text() != name)
        r.name->setText(name);
    r.marker->showMarker(actuator->pushButton ? m_data.array_DezOutputColourEdit[t] : m_data.array_SwitchOutputColourEdit[t],
                         actuator->pushButton ? m_data.array_DezOutputTagEdit[t] : m_data.array_SwitchOutputTagEdit[t]);
    r.check->setChecked(view.ticked);
    // A row without a function list cannot take part.
    r.check->setEnabled(view.channelKind != 0);
    setSliderQuietly(r.position, view.position);
    setSliderQuietly(r.slats, view.slats);
    r.info->setText(view.info);
    r.check->setText(view.caption);
    fillCombo(r.function, view.functions);
    {
        const QSignalBlocker block(r.function);
        r.function->setCurrentIndex(view.selected);
    }

    const int technology = decentralTechnology(m_data, *actuator);
    r.function->setVisible(view.ticked);
    // Everything that depends on the function is hidden first, and the block for ticked rows
    // brings back what applies. An unticked row therefore keeps just its check box, name, marker
    // and menu button.
    for (QWidget *w : std::initializer_list<QWidget *>{r.info, r.copy, r.position, r.positionText, r.positionSketch,
                                                        r.slats, r.slatText, r.slatSketch})
        w->hide();
    // The clipboard button depends on the actuator, not on the ticks: one output of channel kind 2
    // is enough to show it.
    m_decentralClipboard->setVisible(GetDecentralChannelKind(technology, 0) == 2 ||
                                     GetDecentralChannelKind(technology, 1) == 2);
    if (view.ticked) {
        r.info->setVisible(view.channelKind == 2);
        r.copy->setVisible(view.channelKind == 2);
        // Code 14 shows the position slider, 15 the slat slider and 16 both. With nothing selected
        // the code becomes -1, which shows neither.
        const int code = view.selected >= 0 ? view.functions[view.selected].code : -1;
        const bool position = code == 14 || code == 16;
        const bool slats = code == 15 || code == 16;
        for (QWidget *w : std::initializer_list<QWidget *>{r.position, r.positionText, r.positionSketch})
            w->setVisible(position);
        for (QWidget *w : std::initializer_list<QWidget *>{r.slats, r.slatText, r.slatSketch})
            w->setVisible(slats);
        showDecentralSliderViews(row);
    }

    // The link mark of the entry: bold black while either row takes part.
    if (QTreeWidgetItem *item = m_activeModuleList->currentItem()) {
        // Both outputs are tested although only one row was loaded: unticking row 0 must not grey
        // the entry while row 1 still has a function code in cell 0.
        const bool linked = decentralCell(*m_copy, *actuator, 0, 0) != 0 || decentralCell(*m_copy, *actuator, 1, 0) != 0;
        qov::ui::SetListItemStyle(*item, linked ? 0 : kGrey, linked);
    }
    // Technologies 40, 41 and 42 map to pictures 13, 14 and 15; all others give -1.
    m_data.PictureIndex = std::int16_t(technology >= 40 && technology <= 42 ? technology - 27 : -1);
}

// Takes the values from the sliders, not from the stored cells, so the texts and sketches are
// already right while a drag is going on and before the row is stored.
void Actmask_universal::showDecentralSliderViews(int row)
{
    const auto actuator = shownActuator();
    if (!actuator)
        return;
    DecentralRow &r = m_decentralRows[std::size_t(row)];
    const auto t = std::size_t(actuator->output(row));
    const QString &total = actuator->pushButton ? m_data.array_MotDez_tGesamt[t] : m_data.array_Mot_tGesamt[t];
    const QString &slatTime = actuator->pushButton ? m_data.array_MotDez_tLamverstell[t] : m_data.array_Mot_tLamverstell[t];
    const int driveType = driveTypeOf(decentralDriveType(m_data, *actuator, row));
    // Position text and sketch change together, and only if there is a sketch for this drive type
    // at this value. The slat display below is updated regardless.
    if (const auto sketch = motorPositionSketch(driveType, r.position->value())) {
        r.positionText->setText(motorValueText(r.position->value(), total));
        r.positionSketch->setPosition(sketch);
    }
    r.slatText->setText(motorValueText(r.slats->value(), slatTime));
    r.slatSketch->setSlats(r.slats->value());
}

// Writes the complete row: function and sliders into the working copy, name and marking into the
// edit arrays of the actuator's kind. The controls must already have been loaded for the shown
// actuator, otherwise the values of another one would be written over it.
void Actmask_universal::StoreDecentralRow(int row)
{
    if (m_updatingControls)
        return;
    const auto actuator = shownActuator();
    if (!actuator)
        return;
    const DecentralRow &r = m_decentralRows[std::size_t(row)];
    const int index = r.function->currentIndex();
    // The optional keeps "nothing selected" apart from function code 0, which toInt would also
    // return for missing item data.
    const std::optional<int> selected =
        index >= 0 ? std::optional<int>(r.function->itemData(index).toInt()) : std::nullopt;
    const std::optional<int> first =
        r.function->count() > 0 ? std::optional<int>(r.function->itemData(0).toInt()) : std::nullopt;
    storeDecentralCells(*m_copy, *actuator, row, r.check->isChecked(), selected, first, r.position->value(),
                        r.slats->value());
    const auto t = std::size_t(actuator->output(row));
    if (actuator->pushButton) {
        m_data.array_DezOutputNameEdit[t] = r.name->text();
        m_data.array_DezOutputColourEdit[t] = r.marker->markerColour();
        m_data.array_DezOutputTagEdit[t] = r.marker->markerTag();
    } else {
        m_data.array_SwitchOutputNameEdit[t] = r.name->text();
        m_data.array_SwitchOutputColourEdit[t] = r.marker->markerColour();
        m_data.array_SwitchOutputTagEdit[t] = r.marker->markerTag();
    }
    // Storing may have added or removed a link, so the tab marks are worked out again.
    MarkTargetTabs();
}

void Actmask_universal::onDecentralCheck(int row)
{
    m_editorChanged = true;
    // The tick has to be stored before the row is shown again, because showing reads it from the
    // working copy and would otherwise undo the click. The name prompt comes last, outside the
    // update guard, so that setText stores it. Unticking removes the prompt but keeps a name the
    // user has entered.
    StoreDecentralRow(row);
    ShowDecentralActuatorPage(row);
    DecentralRow &r = m_decentralRows[std::size_t(row)];
    if (r.check->isChecked() && isEmptyName(r.name->text()))
        r.name->setText(namePrompt());
    else if (!r.check->isChecked() && r.name->text() == namePrompt())
        r.name->setText(QString());
}

void Actmask_universal::onDecentralFunction(int row)
{
    if (m_updatingControls)
        return;
    m_editorChanged = true;
    // The function code decides which sliders are visible, so the row is shown again once the new
    // code is stored.
    StoreDecentralRow(row);
    ShowDecentralActuatorPage(row);
}

void Actmask_universal::onDecentralSlider(int row)
{
    if (m_updatingControls)
        return;
    m_editorChanged = true;
    // Only the texts and sketches are refreshed here. A full reload is not needed, since a slider
    // value does not change which controls are visible.
    showDecentralSliderViews(row);
    StoreDecentralRow(row);
}

// A marking chosen for a row goes into the working copies of the
// actuator's kind.
void Actmask_universal::storeDecentralMarker(int row, Colour colour, const QString &tag)
{
    const auto actuator = shownActuator();
    if (!actuator)
        return;
    const auto t = std::size_t(actuator->output(row));
    if (actuator->pushButton) {
        m_data.array_DezOutputColourEdit[t] = colour;
        m_data.array_DezOutputTagEdit[t] = tag;
    } else {
        m_data.array_SwitchOutputColourEdit[t] = colour;
        m_data.array_SwitchOutputTagEdit[t] = tag;
    }
}

void Actmask_universal::HighlightDecentralRow(int row)
{
    for (int i = 0; i < 2; ++i) {
        QLineEdit *name = m_decentralRows[std::size_t(i)].name;
        name->setStyleSheet(i == row ? QStringLiteral("background: rgb(255, 255, 0);") : QString());
    }
}

void Actmask_universal::onSendDecentral()
{
    const auto actuator = shownActuator();
    if (!actuator)
        return;
    const int row = m_currentRow;
    const DecentralRow &r = m_decentralRows[std::size_t(row)];
    // The values come from the sliders as they stand, so a position can be tried before OK.
    // Without a result the method ends before the busy pointer and the notice appear.
    const std::optional<QByteArray> attributes = visibleSliderAttributes(r.position, r.slats, m_decentralPage);
    if (!attributes)
        return;
    BusyPointer busy;
    showConnectionNoticeAt(r.more);
    if (actuator->pushButton)
        master::SendDezBlindPosition(m_data, actuator->number, row, row, *attributes);
    else  // an actuator on a bus coupler is driven like a REG blind module
        master::SendRegBlindPosition(m_data, actuator->number, row, row, *attributes);
    hideConnectionNotice();
}

void Actmask_universal::onTestDecentral()
{
    const auto actuator = shownActuator();
    if (!actuator)
        return;
    BusyPointer busy;
    showConnectionNoticeAt(m_decentralRows[std::size_t(m_currentRow)].more);
    // Hiding is arranged before openWindow, because the call at the end runs only after openWindow
    // has returned. That last call also covers the case that no test window is opened.
    qov::ui::hideConnectionNoticeWhenOpened(m_connecting);
    // The name working copies are left as they are: renames made here are
    // what the test windows show.
    const int technology = decentralTechnology(m_data, *actuator);
    // The two kinds of actuator pass their number on in different project fields, which are set
    // before prepareSingleTest receives the same project data.
    if (actuator->pushButton)
        m_data.SelectedActuatorAddress = std::int16_t(actuator->number);
    else
        m_data.CurrentSwitchModule = std::int16_t(actuator->number);
    if (const auto request =
            prepareSingleTest(m_data, actuator->number, !actuator->pushButton, technology, m_currentRow, false))
        openWindow(request->window);
    hideConnectionNotice();
}

// ---- Copying a motor output ------------------------------------------------------

bool Actmask_universal::decentralCopyEvent(QObject *watched, QEvent *event)
{
    for (int row = 0; row < 2; ++row) {
        const DecentralRow &r = m_decentralRows[std::size_t(row)];
        if (watched == r.position && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)) {
            // The direction hint of the row's drive type above its slider.
            if (const auto actuator = shownActuator())
                if (const auto hint = motorDirectionHint(decentralDriveType(m_data, *actuator, row)))
                    m_directionHint->setText(*hint);
            m_directionHint->adjustSize();
            // The hint sits 480 twips above the slider's left edge, in the coordinates of the
            // hint's parent. mapTo requires that parent to be an ancestor of the slider.
            m_directionHint->move(r.position->mapTo(m_directionHint->parentWidget(), QPoint(0, 0)) -
                                  QPoint(0, 480 / kTwipsPerPixel));
            m_directionHint->raise();
            m_directionHint->show();
        } else if (watched == r.position && (event->type() == QEvent::FocusOut || event->type() == QEvent::Leave ||
                                              event->type() == QEvent::Hide)) {
            m_directionHint->hide();
        }
        // Focus in a name or slider makes its row the current one. The event is not consumed, so
        // the control still receives its focus normally.
        if (event->type() == QEvent::FocusIn && (watched == r.name || watched == r.position || watched == r.slats)) {
            m_currentRow = row;
            HighlightDecentralRow(row);
        }
    }
    int button = -1;
    for (int k = 0; k < 2; ++k)
        if (watched == m_decentralRows[std::size_t(k)].copy)
            button = k;
    if (watched == m_decentralClipboard)
        button = 2;
    if (button < 0 || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        onDecentralCopyPress(button);
    else
        onDecentralCopyRelease(mouse->globalPosition().toPoint());
    // Consuming the left press and release keeps the button from acting as an ordinary push
    // button. Other events return false and go on to their widgets.
    return true;
}

void Actmask_universal::onDecentralCopyPress(int button)
{
    // This becomes 2 for the clipboard button, which is no valid row index. Menu actions are
    // unaffected, because the row's menu button sets m_currentRow again before the menu opens.
    m_currentRow = button;
    m_editorChanged = true;
    const auto actuator = shownActuator();
    if (button == 2 || !actuator) {
        // Nothing was dropped on the clipboard yet: no drag starts.
        m_decentralDragSource =
            button == 2 && !m_decentralClipboard->text().startsWith(QLatin1String("Zwischenablage")) ? 2 : -1;
        return;
    }
    const DecentralRow &r = m_decentralRows[std::size_t(button)];
    const auto t = std::size_t(actuator->output(button));
    m_channelClipboard.driveType = decentralDriveType(m_data, *actuator, button);
    m_channelClipboard.enabled = r.check->isChecked();
    m_channelClipboard.listPosition = r.function->currentIndex();
    // The code is taken from the working copy because a list position means different functions in
    // different lists.
    m_channelClipboard.code = decentralCell(*m_copy, *actuator, button, 0);
    m_channelClipboard.position = r.position->value();
    m_channelClipboard.slats = r.slats->value();
    m_channelClipboard.markerColour = r.marker->markerColour();
    m_channelClipboard.markerText = r.marker->markerTag();
    m_channelClipboard.markerToolTip = r.marker->toolTip();
    // The stored colour and tag are kept beside those shown in the field, so pasting can restore
    // the display and the arrays separately.
    m_channelClipboard.tableColour = actuator->pushButton ? m_data.array_DezOutputColourEdit[t]
                                                          : m_data.array_SwitchOutputColourEdit[t];
    m_channelClipboard.tableTag = actuator->pushButton ? m_data.array_DezOutputTagEdit[t]
                                                       : m_data.array_SwitchOutputTagEdit[t];
    m_decentralDragSource = button;
    HighlightDecentralRow(button);
}

void Actmask_universal::onDecentralCopyRelease(const QPoint &globalPos)
{
    const int source = m_decentralDragSource;
    // Reset before any of the exits below, so no drag outlives its release.
    m_decentralDragSource = -1;
    if (source < 0)
        return;
    int target = -1;
    // Qt delivers the release to the button that was pressed, wherever the pointer is, so the drop
    // target is found from the position. The walk goes from the innermost widget up through its
    // parents and leaves -1 if none of the three buttons is met.
    for (QWidget *w = childAt(mapFromGlobal(globalPos)); w && target < 0; w = w->parentWidget()) {
        if (w == m_decentralClipboard)
            target = 2;
        for (int k = 0; k < 2; ++k)
            if (w == m_decentralRows[std::size_t(k)].copy)
                target = k;
    }
    if (target == 2) {
        if (source == 2)
            return;
        const DecentralRow &r = m_decentralRows[std::size_t(source)];
        // The press has already filled m_channelClipboard, so dropping on the clipboard button
        // only has to change the captions.
        setClipboardCaption(r.check->text() + QStringLiteral(": ") + r.name->text());
        return;
    }
    if (target < 0)
        return;
    PasteDecentralRow(target);
    m_decentralRows[std::size_t(target)].copy->setFocus();
    HighlightDecentralRow(target);
}

void Actmask_universal::PasteDecentralRow(int row)
{
    const auto actuator = shownActuator();
    if (!actuator)
        return;
    // m_currentRow still names the button where the drag began, so a plain click on a copy button
    // also ends in this message. A drag from the clipboard has 2 here and never matches a row.
    if (row == m_currentRow) {
        information(QStringLiteral("Zum Kopieren auf andere Schaltfläche oder in die Zwischenablage ziehen"));
        return;
    }
    if (decentralDriveType(m_data, *actuator, row) != m_channelClipboard.driveType) {
        information(QStringLiteral("Kopieren nicht möglich, da der Antrieb nicht vom gleichen Typ ist"));
        return;
    }
    DecentralRow &r = m_decentralRows[std::size_t(row)];
    // The function travels by its code: the motor channel page's lists hold
    // other entries at the same places.
    const int entry = qov::ui::FindComboItemData(*r.function, m_channelClipboard.code);
    // A missing function blocks the paste only if the copied output was ticked; an unticked one
    // can be pasted without a matching entry.
    if (m_channelClipboard.enabled && entry < 0) {
        information(QStringLiteral("Kopieren nicht möglich, da die Funktion hier nicht angeboten wird"));
        return;
    }
    // The order matters: the tick and function handlers reload the whole row from stored data, so
    // sliders and marking set before them would be overwritten. setChecked emits no clicked
    // signal, hence the direct call.
    if (r.check->isChecked() != m_channelClipboard.enabled) {
        r.check->setChecked(m_channelClipboard.enabled);
        onDecentralCheck(row);
    }
    if (entry >= 0 && r.function->currentIndex() != entry) {
        {
            const QSignalBlocker block(r.function);
            r.function->setCurrentIndex(entry);
        }
        onDecentralFunction(row);
    }
    setSliderQuietly(r.position, m_channelClipboard.position);
    // Stores both sliders, the slats still with their old value; the second call below corrects
    // that once the slat slider is set.
    onDecentralSlider(row);
    setSliderQuietly(r.slats, m_channelClipboard.slats);
    onDecentralSlider(row);
    r.marker->showMarker(m_channelClipboard.markerColour, m_channelClipboard.markerText);
    r.marker->setToolTip(m_channelClipboard.markerToolTip);
    // showMarker changes only the field, and no store of the row follows, so the copied table
    // values are written to the arrays directly. The name of the target output stays as it was.
    storeDecentralMarker(row, m_channelClipboard.tableColour, m_channelClipboard.tableTag);
}

// The clipboard buttons of the motor channel page and of this page always
// read the same.
void Actmask_universal::setClipboardCaption(const QString &caption)
{
    // Both pages share one clipboard, and each has its own button for it. Setting both captions
    // also lets a drag start from this page's button after a copy was dropped on the other page.
    m_clipboardButton->setText(qov::ui::literalCaption(caption));
    m_decentralClipboard->setText(qov::ui::literalCaption(caption));
}

}  // namespace qov::actions::ui
