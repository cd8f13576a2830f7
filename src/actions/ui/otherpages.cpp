// The pages of the action editor that need no output rows: the timer and
// function-module pages (one target at a time, beside the module list),
// the 32 audio device slots and the four manual clock selections.

#include "actions/ui/actmask_universal.h"

#include "actions/pagetexts.h"
#include "actions/ui/editorhelpers.h"
#include "core/textroutines.h"
#include "core/ui/twips.h"
#include "core/ui/windowcommands.h"
#include "core/ui/windowhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qov::actions::ui {

namespace {

// Integer division drops the remainder, so a width that is not a multiple of kTwipsPerPixel comes
// out rounded down.
int px(int twips) { return twips / kTwipsPerPixel; }

const QString kBackrefText = QStringLiteral("Verknüpfungen anzeigen");
const QString kVolumeTip = QStringLiteral("Lautstärke zwischen 0 und 100 wählen");
const QString kPlayTip = QStringLiteral("Favorit nur vorbereiten oder gleich abspielen");

// Replaces the whole list with the combo's signals blocked. Qt makes the first entry current when
// items go into an empty, non-editable combo, so a caller that wants another selection has to set
// it afterwards, as setupAudioPage and setupClockPage do with selectQuietly.
void fillTexts(QComboBox *combo, const QStringList &texts)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(texts);
}

// Selects the entry at code; a code without an entry selects nothing.
void selectQuietly(QComboBox *combo, int code)
{
    // With five entries the codes 0 to 4 select their entry, while 5 or -2 give index -1. The
    // stored code is not touched, so a value without an entry stays in the working copy until the
    // user picks something.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(code >= 0 && code < combo->count() ? code : -1);
}

// The back-reference entry of a "..." menu; disabled, with the usual tool
// tip, until the event search is there.
QAction *addBackrefEntry(QMenu *menu, const QString &name)
{
    // The registration is looked up once, while the menu is being built. A "Backref" window
    // registered later does not enable an entry that already exists.
    QAction *action = menu->addAction(kBackrefText);
    action->setObjectName(name);
    // QMenu does not show the tool tips of its actions by default, so without this the explanation
    // on the disabled entry would stay invisible.
    menu->setToolTipsVisible(true);
    if (!qov::ui::registeredWindow(QStringLiteral("Backref"))) {
        action->setEnabled(false);
        action->setToolTip(qov::ui::notAvailableToolTip(kBackrefText));
    }
    return action;
}

}  // namespace

// ---- Timer and function-module pages ---------------------------------------------

Actmask_universal::TargetPage Actmask_universal::buildTargetPage(bool timer)
{
    // Builds one of two pages of the same shape; the flag picks the texts and object names. The
    // struct is returned by value, so the handlers capture the flag and not p, and look up
    // m_timerPage or m_templatePage again when they run. The caller therefore has to keep the
    // result in the matching member.
    TargetPage p;
    p.frame = new QGroupBox(timer ? QStringLiteral("Timer 00...63") : QStringLiteral("Funktionsmodule 00...63"), this);
    p.frame->setObjectName(timer ? QStringLiteral("Frame_timer") : QStringLiteral("Frame_template"));
    auto *grid = new QGridLayout(p.frame);
    p.title = new QLabel(p.frame);
    p.title->setObjectName(timer ? QStringLiteral("Label_timer") : QStringLiteral("Label_template"));
    QFont bold = p.title->font();
    bold.setBold(true);
    p.title->setFont(bold);
    grid->addWidget(p.title, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung, Verwendung"), p.frame), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Steuerung"), p.frame), 1, 1);
    p.name = new QLineEdit(p.frame);
    p.name->setObjectName(timer ? QStringLiteral("Txtbox_timerbez") : QStringLiteral("Txtbox_templatebez"));
    // textChanged also fires when the program calls setText, so onTargetName has to test
    // m_updatingControls. The combo below uses activated, which Qt emits for a choice by the user
    // and not for setCurrentIndex.
    connect(p.name, &QLineEdit::textChanged, this, [this, timer] { onTargetName(timer); });
    grid->addWidget(p.name, 2, 0);
    p.action = new QComboBox(p.frame);
    p.action->setObjectName(timer ? QStringLiteral("Combo_timerfkt") : QStringLiteral("Combo_templatefkt"));
    connect(p.action, &QComboBox::activated, this, [this, timer] { onTargetAction(timer); });
    grid->addWidget(p.action, 2, 1);
    p.more = qov::ui::makeButton(p.frame, timer ? QStringLiteral("Command15") : QStringLiteral("Command22"),
                                 QStringLiteral("..."));
    auto *menu = new QMenu(p.frame);
    p.backref = addBackrefEntry(menu, timer ? QStringLiteral("mnuBackrefTimer") : QStringLiteral("mnuBackrefTemplate"));
    // The current number is read when the entry is triggered, not when the page is built, so the
    // entry follows whichever target is shown at that moment.
    connect(p.backref, &QAction::triggered, this, [this, timer] {
        openBackref(timer ? 3 : 4, timer ? m_currentTimer : m_currentFunctionModule);
    });
    // The menu opens at the lower left corner of the button. popup returns at once, so the choice
    // arrives later through the triggered signal connected above.
    connect(p.more, &QPushButton::clicked, this, [menu, button = p.more] {
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    grid->addWidget(p.more, 2, 2);
    auto *helpFrame = new QGroupBox(timer ? QStringLiteral("Hilfe zur Timer-Steuerung")
                                          : QStringLiteral("Hilfe zur Funktionsmodul-Steuerung"),
                                    p.frame);
    auto *helpLayout = new QVBoxLayout(helpFrame);
    p.help = new QPlainTextEdit(helpFrame);
    p.help->setObjectName(timer ? QStringLiteral("Text_timerhilfe") : QStringLiteral("Text_templatehilfe"));
    p.help->setReadOnly(true);
    helpLayout->addWidget(p.help);
    grid->addWidget(helpFrame, 3, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    p.frame->hide();
    return p;
}

// Families without a page of their own fall through to m_otherPage, so a new family shows up there
// until it gets a case here.
QGroupBox *Actmask_universal::pageOfFamily(Family family) const
{
    switch (family) {
    case Family::Timer: return m_timerPage.frame;
    case Family::Template: return m_templatePage.frame;
    case Family::Audio: return m_audioPage;
    case Family::ClockSelection: return m_clockPage;
    default: return m_otherPage;
    }
}

// The load's part: the action lists, empty for thermostat sources.
void Actmask_universal::setupTargetPages()
{
    // With an empty list selectQuietly finds no entry even for code 0 and leaves the combo at -1,
    // so a thermostat source shows no action at all.
    const bool thermo = m_kind == SourceKind::Thermo;
    fillTexts(m_timerPage.action, thermo ? QStringList() : QStringList(timerFunctionTexts()));
    fillTexts(m_templatePage.action, thermo ? QStringList() : QStringList(templateFunctionTexts()));
}

void Actmask_universal::ShowTimerPage() { showTargetPage(true); }

void Actmask_universal::ShowTemplatePage() { showTargetPage(false); }

// Redraws the page from the working copy for the current target: name, action, title and help
// text. It stores no value in the copy, so a handler has to write its change there first. The
// current number must be a valid index, as it is used directly on the tables.
void Actmask_universal::showTargetPage(bool timer)
{
    TargetPage &p = timer ? m_timerPage : m_templatePage;
    const int current = timer ? m_currentTimer : m_currentFunctionModule;
    const int code = timer ? m_copy->TimerRowEdit[std::size_t(current)] : m_copy->TemplateRowEdit[std::size_t(current)];
    m_data.PictureIndex = -1;
    m_editorChanged = true;
    {
        // setText emits textChanged, and onTargetName would take that for typing and write to the
        // copy and the list. The handler returns early while m_updatingControls is set, so the
        // name has to be filled in within this block.
        UpdatingGuard updating(m_updatingControls);
        const QString &name = timer ? m_copy->TimerTextEdit[std::size_t(current)]
                                    : m_copy->TemplateTextEdit[std::size_t(current)];
        // Setting an equal text would still move the cursor to the end and drop the undo history,
        // so an unchanged name is left alone, for example when onTargetAction refreshes the page.
        if (p.name->text() != name)
            p.name->setText(name);
        p.action->setVisible(true);
        selectQuietly(p.action, code);
        p.title->setText(timer ? timerTitle(current) : templateTitle(current));
    }
    // Timer help depends on the action code alone. Function-module help also needs the type of the
    // module and the project data, so the same code can give different texts for two modules.
    p.help->setPlainText(timer ? timerHelpText(code)
                               : templateHelpText(code, m_data.array_TemplateType[std::size_t(current)], m_data));
    MarkTargetTabs();
}

// Finds the line by the padded number in column 0 and not by its position, so the order of the
// list does not matter. If no line carries the number, nothing changes.
void Actmask_universal::setTargetListColumn(int number, int column, const QString &text)
{
    const QString key = PadToTwoDigits(std::int16_t(number));
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->text(0) == key)
            m_list->topLevelItem(i)->setText(column, text);
}

// The position in the list is the stored code: picking the third entry stores 2. That is why the
// order of timerFunctionTexts and templateFunctionTexts must not change without converting stored
// projects.
void Actmask_universal::onTargetAction(bool timer)
{
    if (m_updatingControls)
        return;
    TargetPage &p = timer ? m_timerPage : m_templatePage;
    const int position = p.action->currentIndex();
    if (position < 0)
        return;
    m_editorChanged = true;
    const int current = timer ? m_currentTimer : m_currentFunctionModule;
    (timer ? m_copy->TimerRowEdit : m_copy->TemplateRowEdit)[std::size_t(current)] = std::int16_t(position);
    setTargetListColumn(current, 2, p.action->itemText(position));
    MarkTargetTabs();
    // Reads the code back from the copy to choose the help text, so it has to come after the value
    // has been stored.
    showTargetPage(timer);
    MarkLinkedTargets();
}

// Runs on each change of the text, so the copy and column 1 of the list follow while the user is
// typing; there is no separate step that takes the name over.
void Actmask_universal::onTargetName(bool timer)
{
    if (m_updatingControls)
        return;
    TargetPage &p = timer ? m_timerPage : m_templatePage;
    m_editorChanged = true;
    const int current = timer ? m_currentTimer : m_currentFunctionModule;
    // Taken as typed: blanks and an empty name stay as they are.
    (timer ? m_copy->TimerTextEdit : m_copy->TemplateTextEdit)[std::size_t(current)] = p.name->text();
    MarkTargetTabs();
    setTargetListColumn(current, 1, p.name->text());
}

// The preselection goes into the shared project data before the window is opened, so that it is
// already there when the window starts. The callers on these pages pass kind 3 for timers, 4 for
// function modules, 5 for audio slots and 7 for clock selections.
void Actmask_universal::openBackref(int kind, int item)
{
    m_data.BackrefPreselectKind = std::int16_t(kind);
    m_data.BackrefPreselectItem = std::int16_t(item);
    openWindow(QStringLiteral("Backref"));
}

// ---- Audio page ------------------------------------------------------------------

QGroupBox *Actmask_universal::buildAudioPage()
{
    auto *page = new QGroupBox(QStringLiteral("Audiogeräte 0...31"), this);
    page->setObjectName(QStringLiteral("Frame_audio"));
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(1);
    const QStringList heads{QStringLiteral("Gerät"), QStringLiteral("Raum oder Standort"), QStringLiteral("Funktion"),
                            QStringLiteral("Lautstärke"), QStringLiteral("Play")};
    constexpr int kColumns = 7;  // box, location, "...", list, volume, spinner, play
    // The slots stand in two blocks of 16 lines. The second block starts at grid column 8, one
    // past the seven used columns, which leaves column 7 empty as a gap.
    for (int half = 0; half < 2; ++half) {
        const int base = half * (kColumns + 1);
        grid->addWidget(new QLabel(heads[0], page), 0, base);
        grid->addWidget(new QLabel(heads[1], page), 0, base + 1);
        grid->addWidget(new QLabel(heads[2], page), 0, base + 3);
        grid->addWidget(new QLabel(heads[3], page), 0, base + 4, 1, 2);
        grid->addWidget(new QLabel(heads[4], page), 0, base + 6);
        // Hidden controls must not let their columns collapse.
        grid->setColumnMinimumWidth(base + 3, px(2200));
        grid->setColumnMinimumWidth(base + 4, px(500));
        grid->setColumnMinimumWidth(base + 5, px(500));
        grid->setColumnMinimumWidth(base + 6, px(400));
    }
    // One menu serves all 32 slots. It does not know which button opened it, so the button stores
    // its row in m_currentRow before the popup and the entry reads it from there.
    m_audioMenu = new QMenu(page);
    QAction *backref = addBackrefEntry(m_audioMenu, QStringLiteral("mnuBackrefAudio"));
    connect(backref, &QAction::triggered, this, [this] { openBackref(5, m_currentRow); });

    for (int row = 0; row < 32; ++row) {
        AudioRow &r = m_audioRows[std::size_t(row)];
        const int line = 1 + row % 16;
        const int base = row < 16 ? 0 : kColumns + 1;
        r.check = new QCheckBox(page);
        r.check->setObjectName(QStringLiteral("Check9_%1").arg(row));
        connect(r.check, &QCheckBox::clicked, this, [this, row] { onAudioCheck(row); });
        grid->addWidget(r.check, line, base);
        r.location = new QLineEdit(page);
        r.location->setObjectName(QStringLiteral("Text_audio_%1").arg(row));
        r.location->setReadOnly(true);
        r.location->setFocusPolicy(Qt::NoFocus);
        r.location->setStyleSheet(QStringLiteral("background: rgb(224, 224, 224);"));
        r.location->setFixedWidth(px(2400));
        grid->addWidget(r.location, line, base + 1);
        r.more = qov::ui::makeButton(page, QStringLiteral("Command16_%1").arg(row), QStringLiteral("..."));
        r.more->setFixedWidth(px(375));
        connect(r.more, &QPushButton::clicked, this, [this, row, button = r.more] {
            m_currentRow = row;
            m_audioMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
        });
        grid->addWidget(r.more, line, base + 2);
        r.function = new QComboBox(page);
        r.function->setObjectName(QStringLiteral("Combo2_%1").arg(row));
        connect(r.function, &QComboBox::activated, this, [this, row] { onAudioFunction(row); });
        grid->addWidget(r.function, line, base + 3);
        r.volume = new QLineEdit(page);
        r.volume->setObjectName(QStringLiteral("Text_volume_%1").arg(row));
        r.volume->setReadOnly(true);  // only the spinner sets the volume
        r.volume->setFixedWidth(px(500));
        grid->addWidget(r.volume, line, base + 4);
        r.spinner = new QSpinBox(page);
        r.spinner->setObjectName(QStringLiteral("UpDown1_%1").arg(row));
        r.spinner->setRange(0, 100);
        r.spinner->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        r.spinner->setFixedWidth(px(500));
        // Unlike clicked and activated, valueChanged also fires when the program calls setValue
        // with a new value. Set-up code therefore blocks the signal, while resetAudioVolume makes
        // use of it to store the new volume.
        connect(r.spinner, &QSpinBox::valueChanged, this, [this, row](int value) { onAudioSpinner(row, value); });
        grid->addWidget(r.spinner, line, base + 5);
        r.play = new QCheckBox(page);
        r.play->setObjectName(QStringLiteral("Check10_%1").arg(row));
        connect(r.play, &QCheckBox::clicked, this, [this, row] { onAudioPlay(row); });
        grid->addWidget(r.play, line, base + 6);
    }
    // The headings and the 16 lines fill grid rows 0 to 16; row 17 is empty and takes the spare
    // height, so the lines stay together at the top.
    grid->setRowStretch(17, 1);
    page->hide();
    return page;
}

// The load's part: every slot's list, and the rows in the state of their
// stored command; the stored volumes survive unchanged.
void Actmask_universal::setupAudioPage()
{
    for (int row = 0; row < 32; ++row) {
        AudioRow &r = m_audioRows[std::size_t(row)];
        const auto slot = std::size_t(row);
        r.location->setText(m_data.array_UpnpName[slot]);
        r.volume->hide();
        r.play->hide();
        fillTexts(r.function, audioFunctionTexts(m_data, row));
        // This has to be in force before the show and hide calls below. They can end in
        // resetAudioVolume, which outside the set-up stores its reset value, so merely loading a
        // source would overwrite the volumes of slots that show none.
        UpdatingGuard updating(m_updatingControls);
        r.check->setText(QStringLiteral("A") + PadToTwoDigits(std::int16_t(row)));
        const int code = m_copy->AudioRowEdit[slot];
        r.check->setChecked(code != 0);
        if (code != 0)
            ShowAudioRowControls(row);
        else
            HideAudioRowControls(row);
        // Comes after the show or hide call, which reads the code from the copy and not from this
        // list. Code 0 selects the first entry, although the list itself is hidden then.
        selectQuietly(r.function, code);
        const int volume = m_copy->VolumeRowEdit[slot];
        {
            const QSignalBlocker block(r.spinner);
            // The calls above may have set the spinner to its reset value, so the stored volume
            // has to go in afterwards. The signal is blocked because audioSpinnerVolume may give
            // another number than the stored one, and that must not flow back into the copy.
            r.spinner->setValue(audioSpinnerVolume(volume));
        }
        r.volume->setText(QString::number(audioSpinnerVolume(volume)));
        r.play->setChecked(m_copy->PlayAtOnceEdit[slot] == 1);
    }
}

// Decides from the code in the working copy which controls a slot shows, so AudioRowEdit has to be
// up to date before the call. The play box is shown only for codes that also show a volume.
void Actmask_universal::ShowAudioRowControls(int row)
{
    AudioRow &r = m_audioRows[std::size_t(row)];
    const int code = m_copy->AudioRowEdit[std::size_t(row)];
    r.function->show();
    if (audioShowsVolume(code)) {
        r.volume->show();
        r.volume->setToolTip(kVolumeTip);
        r.spinner->show();
        r.play->setVisible(audioShowsPlay(code));
        r.play->setToolTip(audioShowsPlay(code) ? kPlayTip : QString());
    } else {
        r.volume->hide();
        r.volume->setToolTip(QString());
        r.play->hide();
        r.spinner->hide();
        // A command without a volume does not keep the old one: the spinner returns to its reset
        // value and, outside the set-up, so does the stored volume.
        resetAudioVolume(row);
    }
}

// Leaves just the check box, the location and the "..." button of the slot visible. The play flag
// in the copy keeps its value, unlike the volume, which is reset.
void Actmask_universal::HideAudioRowControls(int row)
{
    AudioRow &r = m_audioRows[std::size_t(row)];
    r.function->hide();
    r.volume->hide();
    r.volume->setToolTip(QString());
    r.play->hide();
    r.spinner->hide();
    resetAudioVolume(row);
}

// The spinner goes to 10; outside the set-up that is a turn of the spinner,
// so the stored volume follows.
void Actmask_universal::resetAudioVolume(int row)
{
    QSpinBox *spinner = m_audioRows[std::size_t(row)].spinner;
    // During the set-up just the spinner moves. The stored volume has to survive, because
    // setupAudioPage reads it right after this call to fill the controls.
    if (m_updatingControls) {
        const QSignalBlocker block(spinner);
        spinner->setValue(AudioResetVolume);
        return;
    }
    // setValue emits nothing when the value stays the same, so the handler is called directly
    // here; otherwise the volume in the copy could differ from what the spinner shows.
    if (spinner->value() == AudioResetVolume) {
        onAudioSpinner(row, AudioResetVolume);  // the stored volume may lie outside the spinner's range
        return;
    }
    // Changing the value emits valueChanged, so onAudioSpinner updates the copy and the text
    // field: a slot at 35 ends with 10 in all three places.
    spinner->setValue(AudioResetVolume);
}

// Ticking the box just reveals the controls; the command stays 0 until a function is chosen.
// Clearing it sets the command to 0, selects the first entry and resets the volume, so ticking it
// again does not bring the old choice back.
void Actmask_universal::onAudioCheck(int row)
{
    if (m_updatingControls)
        return;
    AudioRow &r = m_audioRows[std::size_t(row)];
    m_editorChanged = true;
    if (r.check->isChecked()) {
        ShowAudioRowControls(row);
    } else {
        m_copy->AudioRowEdit[std::size_t(row)] = 0;
        selectQuietly(r.function, 0);
        HideAudioRowControls(row);
    }
    MarkTargetTabs();
}

void Actmask_universal::onAudioFunction(int row)
{
    if (m_updatingControls)
        return;
    AudioRow &r = m_audioRows[std::size_t(row)];
    const int position = r.function->currentIndex();
    if (position < 0)
        return;
    m_editorChanged = true;
    // Has to be stored before the show call, which reads the code from the copy to decide about
    // the volume and play controls.
    m_copy->AudioRowEdit[std::size_t(row)] = std::int16_t(position);
    if (position != 0)
        ShowAudioRowControls(row);
    else
        HideAudioRowControls(row);
    MarkTargetTabs();
}

// Brings a turn of the spinner into the copy and the read-only text field. resetAudioVolume also
// uses it for changes made by the program, so it must not assume a user action.
void Actmask_universal::onAudioSpinner(int row, int value)
{
    if (m_updatingControls)
        return;
    m_copy->VolumeRowEdit[std::size_t(row)] = std::int16_t(value);
    m_audioRows[std::size_t(row)].volume->setText(QString::number(value));
    m_editorChanged = true;
}

void Actmask_universal::onAudioPlay(int row)
{
    if (m_updatingControls)
        return;
    // The flag is kept apart from the volume while editing; StoreVolumeRow joins the two when the
    // copy is written back.
    m_copy->PlayAtOnceEdit[std::size_t(row)] = m_audioRows[std::size_t(row)].play->isChecked() ? 1 : 0;
    m_editorChanged = true;
}

// ---- Clock-selection page ------------------------------------------------------------

QGroupBox *Actmask_universal::buildClockPage()
{
    auto *page = new QGroupBox(QStringLiteral("Schaltuhrauswahl"), this);
    page->setObjectName(QStringLiteral("Frame_MSA"));
    auto *grid = new QGridLayout(page);
    // As on the audio page, one menu is shared and m_currentRow tells which button opened it. Both
    // pages use the same member, so it has to be set right before the popup.
    m_msaMenu = new QMenu(page);
    QAction *backref = addBackrefEntry(m_msaMenu, QStringLiteral("mnuBackrefMSA"));
    connect(backref, &QAction::triggered, this, [this] { openBackref(7, m_currentRow); });
    for (int clock = 0; clock < 4; ++clock) {
        auto *list = new QComboBox(page);
        list->setObjectName(QStringLiteral("Combo_MSA_%1").arg(clock));
        connect(list, &QComboBox::activated, this, [this, clock] { onMsaList(clock); });
        m_msaLists[std::size_t(clock)] = list;
        grid->addWidget(list, clock, 0);
        QPushButton *more = qov::ui::makeButton(page, QStringLiteral("Command17_%1").arg(clock), QStringLiteral("..."));
        more->setFixedWidth(px(375));
        connect(more, &QPushButton::clicked, this, [this, clock, more] {
            m_currentRow = clock;
            m_msaMenu->popup(more->mapToGlobal(QPoint(0, more->height())));
        });
        m_msaMore[std::size_t(clock)] = more;
        grid->addWidget(more, clock, 1);
        auto *label = new QLabel(page);
        label->setObjectName(QStringLiteral("Label_MSA_%1").arg(clock));
        // By default a label guesses whether its text is rich text, so a clock name with angle
        // brackets could be rendered as markup. The plain format shows it exactly as entered.
        label->setTextFormat(Qt::PlainText);
        m_msaLabels[std::size_t(clock)] = label;
        grid->addWidget(label, clock, 2);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    page->hide();
    return page;
}

// Fills the four lists, tool tips and labels for sources that have a clock-selection matrix.
// Clock, webcam and thermostat sources have none and leave here early, so their labels are not set
// either.
void Actmask_universal::setupClockPage()
{
    if (!hasMatrix(m_kind, Target::ClockSelection))
        return;  // the lists stay empty
    for (int clock = 0; clock < 4; ++clock) {
        QComboBox *list = m_msaLists[std::size_t(clock)];
        fillTexts(list, msaTexts());
        selectQuietly(list, m_copy->MsaRowEdit[std::size_t(clock)]);
        list->setToolTip(m_data.array_ClockName[std::size_t(clock)]);
    }
    for (int clock = 0; clock < 4; ++clock)
        m_msaLabels[std::size_t(clock)]->setText(
            clockSelectionLabel(clock, m_data.array_ClockName[std::size_t(clock)]));
}

// Needs no test of m_updatingControls, because activated does not fire for the selection made in
// setupClockPage. The position in the list is stored as the code.
void Actmask_universal::onMsaList(int clock)
{
    const int position = m_msaLists[std::size_t(clock)]->currentIndex();
    if (position < 0)
        return;
    m_editorChanged = true;
    m_copy->MsaRowEdit[std::size_t(clock)] = std::int16_t(position);
    MarkTargetTabs();
}

}  // namespace qov::actions::ui
