// The motor channel rows of second-generation motor modules: function
// lists, position and slat sliders with their travel-time texts and
// sketches, the direction hint, copying a channel by dragging its copy
// button, and sending a row's sliders live to the Master.

#include "actions/ui/actmask_universal.h"

#include "actions/ui/editorhelpers.h"
#include "actions/ui/motorsketchview.h"
#include "core/files.h"
#include "core/outputlookups.h"
#include "core/ui/markerfield.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/livecommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace qov::actions::ui {

namespace {

// The four motor rows use 0 to 3, so the clipboard button takes the next number and passes through
// the same press, release and event code. m_motorRows holds no row for it, so code given this
// number must branch off before indexing.
constexpr int kClipboardButton = 4;
// Side of the square sketch in twips. The coordinates in paintEvent are laid out for this square,
// so a change here needs them changed as well.
constexpr int kSketchTwips = 600;

// Integer division drops the remainder, so neighbouring twip values can land on the same pixel.
QPoint pixels(int x, int y) { return {x / kTwipsPerPixel, y / kTwipsPerPixel}; }

}  // namespace

// ---- The sketches -----------------------------------------------------------------

MotorSketchView::MotorSketchView(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setFixedSize(kSketchTwips / kTwipsPerPixel, kSketchTwips / kTwipsPerPixel);
}

// An empty sketch leaves the widget blank, because paintEvent returns before drawing. update()
// only schedules the repaint, so several changes in a row can end in one painting.
void MotorSketchView::setPosition(const std::optional<PositionSketch> &sketch)
{
    m_position = sketch;
    update();
}

void MotorSketchView::setSlats(int percent)
{
    m_slats = percent;
    update();
}

void MotorSketchView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    if (m_kind == Kind::Position) {
        // The three columns lie at x 40 to 160, 200 to 360 and 400 to 560. Each starts at y 40 and
        // reaches down by its own field of the sketch. normalized() swaps the corners when such a
        // value is negative, so the rectangle still has a valid size.
        if (!m_position)
            return;
        // Frame, moving part and second part side by side, 500 twips high.
        painter.drawRect(QRect(pixels(40, 40), pixels(160, 40 + m_position->frame)).normalized());
        painter.fillRect(QRect(pixels(200, 40), pixels(360, 40 + m_position->moving)).normalized(),
                         palette().color(QPalette::Mid));
        painter.drawRect(QRect(pixels(400, 40), pixels(560, 40 + m_position->second)).normalized());
        return;
    }
    // Three slats start at x 200 and at y 100, 280 and 460. They share one percentage, and
    // motorSlatLineEnd gives the other end of each line.
    for (int i = 0; i < 3; ++i) {
        const int x1 = 200;
        const int y1 = 100 + i * 180;
        const TwipPoint end = motorSlatLineEnd(x1, y1, m_slats);
        painter.drawLine(pixels(x1, y1), pixels(end.x, end.y));
    }
}

// ---- Building ----------------------------------------------------------------------

void Actmask_universal::buildMotorSliders(int row, QWidget *page, QGridLayout *grid, int line)
{
    MotorRow &r = m_motorRows[std::size_t(row)];
    r.position = new QSlider(Qt::Horizontal, page);
    r.position->setObjectName(QStringLiteral("Slider3_%1").arg(row));
    r.position->setRange(0, 100);
    // motorEvent shows the direction hint and follows the focus from the events of this slider, so
    // it depends on the filter.
    r.position->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the hint would not
    // follow a pointer that merely hovers.
    r.position->setMouseTracking(true);
    // A move by the user is written to the register through this connection. Code that sets the
    // slider uses setSliderQuietly and then chooses itself whether to write. The lambda copies row
    // because the parameter is gone when the signal arrives.
    connect(r.position, &QSlider::valueChanged, this, [this, row] { ShowMotorPositionText(row); });
    r.positionText = new QLabel(page);
    r.positionText->setObjectName(QStringLiteral("Text49_%1").arg(row));
    r.positionSketch = new MotorSketchView(MotorSketchView::Kind::Position, page);
    r.positionSketch->setObjectName(QStringLiteral("Shape5_%1").arg(row));
    r.slats = new QSlider(Qt::Horizontal, page);
    r.slats->setObjectName(QStringLiteral("Slider4_%1").arg(row));
    r.slats->setRange(0, 100);
    r.slats->installEventFilter(this);
    connect(r.slats, &QSlider::valueChanged, this, [this, row] { ShowMotorSlatText(row); });
    r.slatText = new QLabel(page);
    r.slatText->setObjectName(QStringLiteral("Text50_%1").arg(row));
    r.slatSketch = new MotorSketchView(MotorSketchView::Kind::Slats, page);
    r.slatSketch->setObjectName(QStringLiteral("Line2_%1").arg(row));
    r.copy = qov::ui::makeButton(page, QStringLiteral("Command21_%1").arg(row), QStringLiteral("Funktion kopieren"));
    r.copy->installEventFilter(this);
    // The sliders start hidden, and FillBlindFunctionList shows those that the selected function
    // needs. An explicitly hidden child stays hidden when its page appears.
    for (QWidget *w : std::initializer_list<QWidget *>{r.position, r.positionText, r.positionSketch, r.slats,
                                                        r.slatText, r.slatSketch})
        w->hide();
    auto *sliders = new QHBoxLayout;
    sliders->addWidget(r.position, 2);
    sliders->addWidget(r.positionText);
    sliders->addWidget(r.positionSketch);
    sliders->addWidget(r.slats, 2);
    sliders->addWidget(r.slatText);
    sliders->addWidget(r.slatSketch);
    // Room for a long time text keeps the sliders from changing width while the text changes
    // during a drag.
    for (QLabel *text : {r.positionText, r.slatText})
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QStringLiteral("00m00s.000 ")));
    // The sliders fill columns 2 to 5 of this line, and the copy button sits in column 5 of the
    // line above, so line must be at least 1.
    grid->addLayout(sliders, line, 2, 1, 4);
    grid->addWidget(r.copy, line - 1, 5);
}

void Actmask_universal::buildMotorClipboard(QWidget *page, QGridLayout *grid, int line)
{
    // The first word of this caption also marks the empty state: onCopyPress starts no drag while
    // the text begins with it. Change both places together.
    m_clipboardButton = qov::ui::makeButton(page, QStringLiteral("Command21_4"), QStringLiteral("Zwischenablage ist leer"));
    m_clipboardButton->installEventFilter(this);
    grid->addWidget(m_clipboardButton, line, 1);
    // The hint is a child of the editor, not of the page, and lies in no layout. It can therefore
    // float over the rows, and showDirectionHint has to size and place it.
    m_directionHint = new QLabel(this);
    m_directionHint->setObjectName(QStringLiteral("Text57"));
    m_directionHint->setAutoFillBackground(true);
    m_directionHint->setFrameShape(QFrame::Box);
    m_directionHint->setTextFormat(Qt::PlainText);
    m_directionHint->hide();
}

// ---- Function list and sliders ------------------------------------------------------

void Actmask_universal::FillBlindFunctionList(int row)
{
    // Rebuilds the row from the stored data: first the list for this source and drive, then the
    // stored code as selection, and last the sliders that this code calls for.
    MotorRow &r = m_motorRows[std::size_t(row)];
    const int output = moduleOutput(row);
    const int driveType = driveTypeOf(m_data.array_Mot_Typ[output]);
    const std::optional<int> keyFunction = keyFunctionOf(m_data.array_Mot_Tastenfunktion[output]);
    // A thermostat source, a drive type outside 00 to 11 and, for keys, a key
    // function that is no number give a disabled row without list; its
    // cells stay as they are.
    bool usable = m_kind != SourceKind::Thermo && driveType >= 0 && driveType <= 11;
    if (m_kind == SourceKind::Keys && !keyFunction)
        usable = false;
    // The 0 stands in only for sources other than keys, since a key without a function number has
    // already made the row unusable.
    const FunctionList list = usable ? regBlindFunctionList(m_kind, driveType, keyFunction.value_or(0)) : FunctionList();
    const int code = m_copy->reg(output, 0).value;
    {
        const UpdatingGuard updating(m_updatingControls);
        fillCombo(r.function, list);
        // A stored code the list lacks is kept: the list shows no entry.
        setComboCode(r.function, code);
    }
    r.check->setEnabled(usable);
    r.function->setEnabled(usable);

    // Everything is hidden first, so a slider of the former function cannot remain. Hiding a
    // visible position slider also sends the Hide event on which motorEvent removes the direction
    // hint.
    for (QWidget *w : std::initializer_list<QWidget *>{r.position, r.positionText, r.positionSketch, r.slats,
                                                        r.slatText, r.slatSketch})
        w->hide();
    // With no entry selected, -1 is asked for instead of the stored code, so a code that is kept
    // but not listed does not decide which sliders appear.
    const int selected = r.function->currentIndex() >= 0 ? code : -1;
    // Showing a slider writes its value back as a move would; a stored value
    // the slider cannot hold is kept.
    if (codeShowsPosition(selected)) {
        r.position->show();
        r.positionText->show();
        r.positionSketch->show();
        const int stored = m_copy->reg(output, 1).value;
        // The slider is set without its signal, so one of the two calls below must refresh text
        // and sketch. A stored 1200 puts the slider within its limits and only redraws, leaving
        // 1200 in the register. A stored 455 is written back as a multiple of ten.
        setSliderQuietly(r.position, std::clamp(sliderFromStored(stored), 0, 100));
        if (stored >= 0 && stored <= 1000)
            ShowMotorPositionText(row);
        else
            showMotorPositionView(row);
    }
    if (codeShowsSlats(selected, driveType)) {
        r.slats->show();
        r.slatText->show();
        r.slatSketch->show();
        const int stored = m_copy->reg(output, 2).value;
        setSliderQuietly(r.slats, std::clamp(sliderFromStored(stored), 0, 100));
        if (stored >= 0 && stored <= 1000)
            ShowMotorSlatText(row);
        else
            showMotorSlatView(row);
    }
}

void Actmask_universal::showMotorPositionView(int row)
{
    // Refreshes text and sketch from the slider without touching the register or m_editorChanged,
    // which lets FillBlindFunctionList display a value it must not overwrite.
    MotorRow &r = m_motorRows[std::size_t(row)];
    const int output = moduleOutput(row);
    const int value = r.position->value();
    const auto sketch = motorPositionSketch(driveTypeOf(m_data.array_Mot_Typ[output]), value);
    // A drive type without a code draws no sketch and keeps the text.
    if (!sketch)
        return;
    r.positionText->setText(motorValueText(value, m_data.array_Mot_tGesamt[output]));
    r.positionSketch->setPosition(sketch);
}

void Actmask_universal::showMotorSlatView(int row)
{
    MotorRow &r = m_motorRows[std::size_t(row)];
    const int value = r.slats->value();
    // The slat text is based on the slat adjustment time of the output, while the position text
    // uses its total travel time.
    r.slatText->setText(motorValueText(value, m_data.array_Mot_tLamverstell[moduleOutput(row)]));
    r.slatSketch->setSlats(value);
}

void Actmask_universal::ShowMotorPositionText(int row)
{
    m_editorChanged = true;
    // Register 1 holds tenths of a percent: slider 37 is stored as 370. The range 0 to 100 gives
    // at most 1000, which fits the 16 bits.
    m_copy->reg(moduleOutput(row), 1).value = std::int16_t(m_motorRows[std::size_t(row)].position->value() * 10);
    showMotorPositionView(row);
}

void Actmask_universal::ShowMotorSlatText(int row)
{
    m_editorChanged = true;
    // Slats go to register 2 in the same tenths, not reversed as they are for the live command.
    m_copy->reg(moduleOutput(row), 2).value = std::int16_t(m_motorRows[std::size_t(row)].slats->value() * 10);
    showMotorSlatView(row);
}

void Actmask_universal::showDirectionHint(int row)
{
    const MotorRow &r = m_motorRows[std::size_t(row)];
    if (const auto hint = motorDirectionHint(m_data.array_Mot_Typ[moduleOutput(row)]))
        m_directionHint->setText(*hint);
    m_directionHint->adjustSize();
    // The slider's corner is converted to the coordinates of the hint's parent, since the two
    // widgets have different parents. The hint then goes 480 twips higher, so that it appears
    // above the slider.
    const QPoint at = r.position->mapTo(m_directionHint->parentWidget(), QPoint(0, 0)) - QPoint(0, 480 / kTwipsPerPixel);
    m_directionHint->move(at);
    m_directionHint->raise();
    m_directionHint->show();
}

// ---- Copying a channel ---------------------------------------------------------------

void Actmask_universal::onCopyPress(int row)
{
    // pasteChannel compares its target with this row to detect a drop on the source. A drag from
    // the clipboard sets 4 here, so it may end on any motor row, even the one the values came
    // from.
    m_currentRow = row;
    m_editorChanged = true;
    if (row == kClipboardButton) {
        // Nothing was dropped on the clipboard yet: no drag starts.
        m_dragSource = m_clipboardButton->text().startsWith(QLatin1String("Zwischenablage")) ? -1 : row;
        return;
    }
    const MotorRow &r = m_motorRows[std::size_t(row)];
    const int output = moduleOutput(row);
    // The channel is captured at the press, before a target is known. The drive type goes along so
    // that pasteChannel can refuse a different drive.
    m_channelClipboard.driveType = m_data.array_Mot_Typ[output];
    m_channelClipboard.enabled = r.check->isChecked();
    m_channelClipboard.listPosition = r.function->currentIndex();
    m_channelClipboard.code = m_copy->reg(output, 0).value;
    m_channelClipboard.position = r.position->value();
    m_channelClipboard.slats = r.slats->value();
    m_channelClipboard.markerColour = r.marker->markerColour();
    m_channelClipboard.markerText = r.marker->markerTag();
    m_channelClipboard.markerToolTip = r.marker->toolTip();
    m_channelClipboard.tableColour = m_data.array_SwitchOutputColourEdit[output];
    m_channelClipboard.tableTag = m_data.array_SwitchOutputTagEdit[output];
    m_dragSource = row;
    HighlightMotorRow(row);
}

void Actmask_universal::onCopyRelease(const QPoint &globalPos)
{
    // The source is taken and cleared at once, so none of the returns below leaves a drag pending.
    const int source = m_dragSource;
    m_dragSource = -1;
    if (source < 0)
        return;
    // Qt sends the release to the button that was pressed, so the target has to be found from the
    // pointer position. The loop climbs from the widget found there to its parents until a copy
    // button matches. Outside the editor there is no widget and nothing is copied.
    QWidget *target = childAt(mapFromGlobal(globalPos));
    int targetRow = -1;
    for (QWidget *w = target; w && targetRow < 0; w = w->parentWidget()) {
        if (w == m_clipboardButton)
            targetRow = kClipboardButton;
        for (int row = 0; row < 4; ++row)
            if (w == m_motorRows[std::size_t(row)].copy)
                targetRow = row;
    }
    if (targetRow == kClipboardButton) {
        if (source == kClipboardButton)
            return;
        // Dropping on the clipboard changes only its caption, because the values were stored at
        // the press. The source is a real row here, since the clipboard itself has been ruled out.
        const MotorRow &r = m_motorRows[std::size_t(source)];
        setClipboardCaption(r.check->text() + QStringLiteral(": ") + r.name->text());
        return;
    }
    if (targetRow < 0)
        return;
    // Focus and highlight move to the target even when pasteChannel refuses with a message.
    pasteChannel(targetRow);
    m_motorRows[std::size_t(targetRow)].copy->setFocus();
    HighlightMotorRow(targetRow);
}

void Actmask_universal::pasteChannel(int row)
{
    // A plain click on a copy button also ends here, as press and release then name the same row.
    if (row == m_currentRow) {
        information(QStringLiteral("Zum Kopieren auf andere Schaltfläche oder in die Zwischenablage ziehen"));
        return;
    }
    const int output = moduleOutput(row);
    if (m_data.array_Mot_Typ[output] != m_channelClipboard.driveType) {
        information(QStringLiteral("Kopieren nicht möglich, da der Antrieb nicht vom gleichen Typ ist"));
        return;
    }
    MotorRow &r = m_motorRows[std::size_t(row)];
    // The function travels by its code: another list may hold it at another
    // place, or not at all.
    FillBlindFunctionList(row);
    const int entry = qov::ui::FindComboItemData(*r.function, m_channelClipboard.code);
    // This is the last check before clipboard values reach the row, so a refused paste does not
    // leave it half copied.
    if (entry < 0 || !r.function->isEnabled()) {
        information(QStringLiteral("Kopieren nicht möglich, da die Funktion hier nicht angeboten wird"));
        return;
    }
    setMotorRowTicked(row, m_channelClipboard.enabled);
    if (r.function->currentIndex() != entry) {
        {
            // The signal is blocked, so onMotorFunction is called by hand, and only when the
            // selection really changes.
            const QSignalBlocker block(r.function);
            r.function->setCurrentIndex(entry);
        }
        onMotorFunction(row);
    }
    // The quiet call moves the slider and the next one writes the register. Both values are
    // written whether or not the function shows the slider.
    setSliderQuietly(r.position, m_channelClipboard.position);
    ShowMotorPositionText(row);
    setSliderQuietly(r.slats, m_channelClipboard.slats);
    ShowMotorSlatText(row);
    r.marker->showMarker(m_channelClipboard.markerColour, m_channelClipboard.markerText);
    r.marker->setToolTip(m_channelClipboard.markerToolTip);
    // The marker is kept in the row's field and in the tables for the output, and both must
    // receive the copy.
    m_data.array_SwitchOutputColourEdit[output] = m_channelClipboard.tableColour;
    m_data.array_SwitchOutputTagEdit[output] = m_channelClipboard.tableTag;
}

// ---- Live command ----------------------------------------------------------------------

void Actmask_universal::onSendMotor()
{
    const int row = m_currentRow;
    const MotorRow &r = m_motorRows[std::size_t(row)];
    // The helper passes slats reversed: slider 30 goes out as 1000 - 300 = 700, while register 2
    // holds 300. With no slider visible it has already told the user, and nothing is sent.
    const std::optional<QByteArray> attributes = visibleSliderAttributes(r.position, r.slats, m_motorPage);
    if (!attributes)
        return;
    BusyPointer busy;
    showConnectionNoticeAt(r.more);
    master::SendRegBlindPosition(m_data, m_data.CurrentSwitchModule, row, row, *attributes);
    hideConnectionNotice();
}

bool Actmask_universal::motorEvent(QObject *watched, QEvent *event)
{
    for (int row = 0; row <= kClipboardButton; ++row) {
        QPushButton *button = row == kClipboardButton ? m_clipboardButton : m_motorRows[std::size_t(row)].copy;
        if (watched != button)
            continue;
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Other mouse buttons pass through to the button unchanged, and only the left one drags.
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            onCopyPress(row);
        else
            onCopyRelease(mouse->globalPosition().toPoint());
        // Reporting the event as handled keeps it from the button, so the drag code takes the
        // place of the normal click.
        return true;
    }
    for (int row = 0; row < 4; ++row) {
        const MotorRow &r = m_motorRows[std::size_t(row)];
        if (watched == r.position) {
            if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
                showDirectionHint(row);
            else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Leave ||
                     event->type() == QEvent::Hide)
                m_directionHint->hide();
        }
        if (event->type() == QEvent::FocusIn &&
            (watched == r.name || watched == r.function || watched == r.position || watched == r.slats)) {
            // The focused row becomes the one onSendMotor sends, so moving the focus to a name,
            // list or slider chooses the channel.
            m_currentRow = row;
            HighlightMotorRow(row);
        }
    }
    // Slider and focus events are only observed, so the widgets still process them as usual.
    return false;
}

}  // namespace qov::actions::ui
