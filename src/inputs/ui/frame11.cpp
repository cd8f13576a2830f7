/*
 * Builds and runs the panel that edits the web app properties of one key, laid over the input
 * window as a movable child frame. mnuEigenschaften_Click opens it: it looks up the key's record,
 * keeps its index in m_record, locks the input window and fills the controls. Most controls then
 * follow one path: a user action writes to the project data at once, and ShowAppProperties reads
 * the record back and sets values and enabled states anew. Typed texts are written without that
 * redraw. Command23_Click closes the panel and unlocks the window. Whenever the frame or its
 * warning is shown or hidden, SetPropertiesCancelButton has to run afterwards, because Escape
 * relies on m_cancelButton.
 */
#include "inputs/ui/frame11.h"

#include "core/numbers.h"
#include "core/projectreset.h"
#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "inputs/ui/appicons.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace qov::inputs {

namespace {

// Positions in twips: the frame's within its parent, the warning's within the frame. They pass
// through px() before Qt sees them.
constexpr int kFrameLeft = 5350;
constexpr int kFrameTop = 370;
constexpr int kWarningLeft = 240;
constexpr int kWarningTop = 480;
const QColor kDisabledBack(224, 224, 224);
const QColor kInvalidBack(255, 255, 0);

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// one expression. The names are used at run time too: SetPropertiesCancelButton finds its button
// by "Command24".
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Integer division drops the remainder, so a position that is not a whole number of pixels comes
// back slightly smaller from positionTwips.
int px(int twips) { return twips / kTwipsPerPixel; }

// The icons and the question captions come and go with the record's
// flags; the frame keeps its size and its controls their places meanwhile.
void keepPlaceWhenHidden(QWidget *widget)
{
    // sizePolicy() returns a copy, so the changed policy has to be set again; changing only the
    // flag keeps the widget's other size settings.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Stands in when no appFeedbackEntries hook is set, so the feedback list is not left empty. Each
// text is paired with the code that ShowAppProperties later searches for.
QList<AppFeedbackEntry> fixedFeedbackEntries()
{
    return {{QStringLiteral("LED dauernd aus"), 1856}, {QStringLiteral("LED dauernd ein"), 1857}};
}

}  // namespace

// The explicit hide() matters: Qt shows a child along with its parent unless the child was hidden
// itself, and this frame must wait for mnuEigenschaften_Click. The controls have to exist before
// SetPropertiesCancelButton, which works on m_warning.
Frame11::Frame11(ProjectData &pd, QWidget *parent) : QGroupBox(QStringLiteral("Eigenschaften"), parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Frame11"));
    buildControls();
    hide();
    placeTwips(kFrameLeft, kFrameTop);
    SetPropertiesCancelButton();
}

// Creates the controls from top to bottom, then the warning, and makes the connections last, when
// every widget they use exists. The widgets belong to their Qt parents and are deleted with the
// frame.
void Frame11::buildControls()
{
    auto *outer = new QVBoxLayout(this);

    auto *top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Anzeige:"), this), 0, 0);
    m_visibility = named(new QComboBox(this), QStringLiteral("Combo2"));
    top->addWidget(m_visibility, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Tastenart:"), this), 0, 2);
    m_scope = named(new QComboBox(this), QStringLiteral("Combo3"));
    top->addWidget(m_scope, 0, 3);
    m_ownText = named(new QCheckBox(QStringLiteral("Anderer Tastentext"), this), QStringLiteral("Check1"));
    top->addWidget(m_ownText, 1, 0);
    m_text = named(new QLineEdit(this), QStringLiteral("Text12"));
    top->addWidget(m_text, 1, 1, 1, 3);
    m_scene = named(new QCheckBox(QStringLiteral("Als Szene zeigen"), this), QStringLiteral("Check8"));
    top->addWidget(m_scene, 2, 0);
    outer->addLayout(top);

    m_icon = named(new QCheckBox(QStringLiteral("Icon"), this), QStringLiteral("Check5"));
    outer->addWidget(m_icon);
    m_iconFrame = named(new QWidget(this), QStringLiteral("FrameIcons"));
    // Without mouse tracking Qt reports moves only while a button is held. The icon frame and each
    // icon need it, since eventFilter switches the previews on plain hovering.
    m_iconFrame->setMouseTracking(true);
    m_iconFrame->installEventFilter(this);
    auto *icons = new QHBoxLayout(m_iconFrame);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int i = 0; i < AppIconCount; ++i) {
        QLabel *image = named(new QLabel(m_iconFrame), QStringLiteral("Image5_%1").arg(i));
        image->setFixedSize(AppIconPixels + 4, AppIconPixels + 4);
        image->setAlignment(Qt::AlignCenter);
        image->setMouseTracking(true);
        image->installEventFilter(this);
        keepPlaceWhenHidden(image);
        m_icons[std::size_t(i)] = image;
        // Thirteen icons to a row: index 14 goes to row 1, column 1, both counted from zero.
        grid->addWidget(image, i / 13, i % 13);
    }
    icons->addLayout(grid);
    m_previewOff = named(new QLabel(m_iconFrame), QStringLiteral("PreviewOff"));
    m_previewOn = named(new QLabel(m_iconFrame), QStringLiteral("PreviewOn"));
    for (QLabel *preview : {m_previewOff, m_previewOn}) {
        preview->setFixedSize(AppIconPixels + 4, AppIconPixels + 4);
        preview->setAlignment(Qt::AlignCenter);
        keepPlaceWhenHidden(preview);
        icons->addWidget(preview);
    }
    outer->addWidget(m_iconFrame);

    auto *feedback = new QHBoxLayout;
    m_feedbackCheck = named(new QCheckBox(QStringLiteral("Rückmeldung"), this), QStringLiteral("Check6"));
    feedback->addWidget(m_feedbackCheck);
    m_feedbackList = named(new QComboBox(this), QStringLiteral("Combo1"));
    m_feedbackList->setEditable(true);
    // Typed text must not become a new row: row numbers of the list are used as indexes into
    // m_feedback, so both have to keep the same length and order.
    m_feedbackList->setInsertPolicy(QComboBox::NoInsert);
    // The box and its inner line edit are both watched, so eventFilter notices a loss of focus
    // whichever of the two receives the event.
    m_feedbackList->installEventFilter(this);
    m_feedbackList->lineEdit()->installEventFilter(this);
    feedback->addWidget(m_feedbackList, 1);
    m_invert = named(new QCheckBox(QStringLiteral("Invertieren (nur Web-App)"), this), QStringLiteral("Check9"));
    feedback->addWidget(m_invert);
    outer->addLayout(feedback);

    m_confirm = named(new QCheckBox(QStringLiteral("Bestätigung"), this), QStringLiteral("Check7"));
    outer->addWidget(m_confirm);
    auto *confirmBox = named(new QGroupBox(QStringLiteral("Bestätigung"), this), QStringLiteral("FrameConfirm"));
    m_confirmFrame = confirmBox;
    auto *confirm = new QGridLayout(confirmBox);
    const QStringList modes = appConfirmModeItems();
    // Two options per row, each two columns wide: option 3 sits in row 1 from column 2.
    // appConfirmModeItems must deliver at least four texts, as modes[i] is read without a check.
    for (int i = 0; i < 4; ++i) {
        m_modes[std::size_t(i)] = named(new QRadioButton(modes[i], confirmBox), QStringLiteral("Option1_%1").arg(i));
        confirm->addWidget(m_modes[std::size_t(i)], i / 2, (i % 2) * 2, 1, 2);
    }
    confirm->addWidget(new QLabel(QStringLiteral("OK"), confirmBox), 2, 2);
    confirm->addWidget(new QLabel(QStringLiteral("Abbrechen"), confirmBox), 2, 3);
    m_caption1 = named(new QLabel(confirmBox), QStringLiteral("LabelQuestion1"));
    m_q1 = named(new QLineEdit(confirmBox), QStringLiteral("Text15"));
    m_ok1 = named(new QLineEdit(confirmBox), QStringLiteral("Text16"));
    m_cancel1 = named(new QLineEdit(confirmBox), QStringLiteral("Text17"));
    m_caption2 = named(new QLabel(confirmBox), QStringLiteral("LabelQuestion2"));
    // Room for the longest caption, so the question boxes stay in place
    // whichever caption shows.
    for (QLabel *caption : {m_caption1, m_caption2}) {
        caption->setMinimumWidth(caption->fontMetrics().horizontalAdvance(
            QStringLiteral("Frage 1 für beliebigen Tastendruck")));
        keepPlaceWhenHidden(caption);
    }
    m_q2 = named(new QLineEdit(confirmBox), QStringLiteral("Text18"));
    m_ok2 = named(new QLineEdit(confirmBox), QStringLiteral("Text19"));
    m_cancel2 = named(new QLineEdit(confirmBox), QStringLiteral("Text22"));
    confirm->addWidget(m_caption1, 3, 0, 1, 4);
    confirm->addWidget(m_q1, 4, 0, 1, 2);
    confirm->addWidget(m_ok1, 4, 2);
    confirm->addWidget(m_cancel1, 4, 3);
    confirm->addWidget(m_caption2, 5, 0, 1, 4);
    confirm->addWidget(m_q2, 6, 0, 1, 2);
    confirm->addWidget(m_ok2, 6, 2);
    confirm->addWidget(m_cancel2, 6, 3);
    outer->addWidget(confirmBox);

    auto *buttons = new QGridLayout;
    auto *thisKey = named(new QPushButton(QStringLiteral("DIESE Taste automatisch erzeugen"), this),
                          QStringLiteral("Command21"));
    auto *allKeys = named(new QPushButton(QStringLiteral("ALLE Tasten des ganzen Projekts automatisch erzeugen"), this),
                          QStringLiteral("Command25"));
    auto *reset = named(new QPushButton(QStringLiteral("Eigenschaften dieser Taste zurücksetzen"), this),
                        QStringLiteral("Command26"));
    auto *close = named(new QPushButton(QStringLiteral("Übernehmen und schliessen"), this), QStringLiteral("Command23"));
    buttons->addWidget(thisKey, 0, 0);
    buttons->addWidget(allKeys, 0, 1);
    buttons->addWidget(reset, 1, 0);
    buttons->addWidget(close, 1, 1);
    outer->addLayout(buttons);

    // The warning lies over the frame's upper part until it is answered.
    m_warning = named(new QFrame(this), QStringLiteral("FrameWarning"));
    m_warning->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A child widget is transparent by default; without a filled background the controls
    // underneath would show through the warning. It is in no layout either, so Command25_Click can
    // place it freely.
    m_warning->setAutoFillBackground(true);
    auto *warning = new QVBoxLayout(m_warning);
    auto *warningTitle = new QLabel(QStringLiteral("Warnung"), m_warning);
    QFont bold = warningTitle->font();
    bold.setBold(true);
    warningTitle->setFont(bold);
    warning->addWidget(warningTitle);
    auto *warningText = named(
        new QLabel(QStringLiteral("Erzeugt für alle Eingänge passende Icons und Rückmeldungen. Alle früheren Eingaben "
                                  "werden ersetzt. Diese Funktion kann nicht rückgängig gemacht werden!"),
                   m_warning),
        QStringLiteral("LabelWarning"));
    warningText->setWordWrap(true);
    warning->addWidget(warningText);
    auto *warningAll = named(
        new QPushButton(QStringLiteral("ALLE Tasten des ganzen Projekts automatisch erzeugen"), m_warning),
        QStringLiteral("Command22"));
    auto *warningCancel = named(new QPushButton(QStringLiteral("Abbrechen"), m_warning), QStringLiteral("Command24"));
    warning->addWidget(warningAll);
    warning->addWidget(warningCancel);
    m_warning->hide();

    // activated fires only for a choice by the user, not when code sets the index, so filling the
    // lists writes nothing back. The redraw follows because a new value can change which other
    // controls are enabled.
    connect(m_visibility, &QComboBox::activated, this, [this](int index) {
        setAppVisibility(m_pd, m_record, index);
        ShowAppProperties();
    });
    connect(m_scope, &QComboBox::activated, this, [this](int index) {
        setAppKeyScope(m_pd, m_record, index);
        ShowAppProperties();
    });
    connect(m_feedbackList, &QComboBox::activated, this, [this](int index) {
        // The row is an index into m_feedback, so a row outside it is ignored rather than read.
        if (index < 0 || index >= m_feedback.size())
            return;
        chooseAppFeedback(m_pd, m_record, m_feedback[index]);
        ShowAppProperties();
    });
    // Pairs each plain check box with the flag it stores, so one handler serves them all. A
    // further flag needs a new entry here and a larger array size.
    const std::array<std::pair<QCheckBox *, AppFlag>, 6> flags = {{{m_ownText, AppFlag::OwnText},
                                                                   {m_icon, AppFlag::ShowIcon},
                                                                   {m_feedbackCheck, AppFlag::ShowFeedback},
                                                                   {m_confirm, AppFlag::AskConfirmation},
                                                                   {m_scene, AppFlag::ShowAsScene},
                                                                   {m_invert, AppFlag::Invert}}};
    for (const auto &[box, flag] : flags) {
        // clicked comes from user actions and not from setChecked, so ShowAppProperties can set
        // the boxes without storing them again. The flag is copied into the lambda because the
        // loop variable is gone when the click arrives.
        connect(box, &QCheckBox::clicked, this, [this, flag = flag](bool checked) {
            setAppFlag(m_pd, m_record, flag, checked);
            ShowAppProperties();
        });
    }
    for (int i = 0; i < 4; ++i) {
        connect(m_modes[std::size_t(i)], &QRadioButton::clicked, this, [this, i] {
            setAppConfirmMode(m_pd, m_record, i);
            ShowAppProperties();
        });
    }
    // textEdited reports typing but not setText. There is deliberately no redraw in these
    // handlers: ShowAppProperties would call setText on the box being typed in and throw the
    // cursor to its end at each keystroke.
    connect(m_text, &QLineEdit::textEdited, this,
            [this](const QString &t) { setAppText(m_pd, m_record, AppText::ElementText, t); });
    connect(m_q1, &QLineEdit::textEdited, this,
            [this](const QString &t) { setAppText(m_pd, m_record, AppText::Confirm1Text, t); });
    connect(m_q2, &QLineEdit::textEdited, this,
            [this](const QString &t) { setAppText(m_pd, m_record, AppText::Confirm2Text, t); });
    // The four answer texts take the way through answerEdited, which ignores changes while the
    // boxes are being filled.
    connect(m_ok1, &QLineEdit::textEdited, this, [this](const QString &t) { answerEdited(AppAnswer::Confirm1Ok, t); });
    connect(m_cancel1, &QLineEdit::textEdited, this,
            [this](const QString &t) { answerEdited(AppAnswer::Confirm1Cancel, t); });
    connect(m_ok2, &QLineEdit::textEdited, this, [this](const QString &t) { answerEdited(AppAnswer::Confirm2Ok, t); });
    connect(m_cancel2, &QLineEdit::textEdited, this,
            [this](const QString &t) { answerEdited(AppAnswer::Confirm2Cancel, t); });

    connect(thisKey, &QPushButton::clicked, this, &Frame11::Command21_Click);
    connect(warningAll, &QPushButton::clicked, this, &Frame11::Command22_Click);
    connect(close, &QPushButton::clicked, this, &Frame11::Command23_Click);
    connect(warningCancel, &QPushButton::clicked, this, &Frame11::Command24_Click);
    connect(allKeys, &QPushButton::clicked, this, &Frame11::Command25_Click);
    connect(reset, &QPushButton::clicked, this, &Frame11::Command26_Click);
}

void Frame11::placeTwips(int left, int top)
{
    move(px(left), px(top));
}

// The frame's place is kept only in pixels by Qt, so the result is always a multiple of
// kTwipsPerPixel.
QPoint Frame11::positionTwips() const
{
    return QPoint(x() * kTwipsPerPixel, y() * kTwipsPerPixel);
}

// Refills all three lists on each opening, so entries supplied by the hook are current. m_feedback
// and the rows of the list are filled in the same order; the rest of the code relies on a row
// number being valid in both. The blockers keep the passing index changes quiet.
void Frame11::fillLists()
{
    const QSignalBlocker b1(m_feedbackList), b2(m_visibility), b3(m_scope);
    m_feedback = m_hooks.appFeedbackEntries ? m_hooks.appFeedbackEntries() : fixedFeedbackEntries();
    m_feedbackList->clear();
    for (const AppFeedbackEntry &entry : m_feedback)
        m_feedbackList->addItem(entry.text, entry.code);
    m_visibility->clear();
    m_visibility->addItems(appVisibilityItems());
    m_scope->clear();
    m_scope->addItems(appKeyScopeItems());
}

// Returns false and leaves the frame and the input window as they were when the check yields no
// record for the key. Otherwise m_popupKey and m_record stay set for all later handlers, until the
// next opening.
bool Frame11::mnuEigenschaften_Click(int popupKey)
{
    const std::optional<int> id = checkAppPropertiesOpening(m_pd, popupKey);
    if (!id)
        return false;
    m_popupKey = popupKey;
    m_record = *id;

    // Locking disables the key text that has the focus, and a disabled
    // widget hands the focus on along the window's chain: through the other
    // key texts, each selecting its text on the way. The frame takes it.
    if (QWidget *focus = QApplication::focusWidget(); focus && !isAncestorOf(focus))
        focus->clearFocus();
    // Command23_Click makes the matching unlock call. Both hooks are optional.
    if (m_hooks.lockInputWindow)
        m_hooks.lockInputWindow();
    m_warning->hide();
    SetPropertiesCancelButton();
    placeTwips(kFrameLeft, kFrameTop);
    show();
    raise();
    // isAncestorOf is false for a null pointer too, so the frame also takes the focus when nothing
    // holds it. Key events, Escape among them, reach keyPressEvent only if the focus is in the
    // frame.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus();
    SetPropertiesCancelButton();

    // Each combination owns 16 consecutive slots in the array: combination 2, slot 3 is entry 2 *
    // 16 + 3 = 35.
    const QString &addressText = m_pd.array_TasterAdresse[m_pd.CurrentCombination * 16 + m_pd.CurrentSlot];
    const int address = int(roundHalfEven(leadingNumber(addressText)));
    setTitle(appPropertiesCaption(m_pd, address, popupKey));

    for (int i = 0; i < AppIconCount; ++i) {
        QLabel *image = m_icons[std::size_t(i)];
        image->setPixmap(appIconPicture(i, false));
        // All icons start without a border; markIcon, called from ShowAppProperties below, draws
        // the one for the record.
        image->setFrameStyle(QFrame::NoFrame);
        image->setProperty("iconName", appIconName(i));
        image->setToolTip(appIconToolTip(i));
    }
    // The lists have to be filled first: refilling resets their current rows, and
    // ShowAppProperties looks up the record's feedback code in m_feedback.
    fillLists();
    ShowAppProperties();
    // A child widget placed by hand keeps whatever size it had; the frame
    // takes the room its controls and its caption (which names the key)
    // need.
    resize(sizeHint().expandedTo(minimumSizeHint()));

    if (m_hooks.highlightSelectedKey)
        m_hooks.highlightSelectedKey(popupKey);
    return true;
}

// Enables or greys a control together with its background. The first setColor covers all colour
// groups, so the grey for the disabled group must be set after it. Taking the enabled colour from
// the application palette also removes the yellow that Combo1_Validate may have left.
void Frame11::paintEnabled(QWidget *widget, bool enabled)
{
    widget->setEnabled(enabled);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, enabled ? QApplication::palette(widget).color(QPalette::Base) : kDisabledBack);
    palette.setColor(QPalette::Disabled, QPalette::Base, kDisabledBack);
    widget->setPalette(palette);
}

// Borders one icon and clears the rest. A number that matches no icon leaves none bordered.
void Frame11::markIcon(int number)
{
    for (int i = 0; i < AppIconCount; ++i) {
        QLabel *image = m_icons[std::size_t(i)];
        image->setFrameStyle(i == number ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
        image->setLineWidth(2);
    }
}

void Frame11::setPreviews(int number)
{
    m_previewOff->setPixmap(appIconPicture(number, false));
    m_previewOn->setPixmap(appIconPicture(number, true));
}

// Brings every control in line with the record. The free function of the same name works out the
// values and states; the inputs:: prefix is needed, as the plain name would find this method. The
// blockers keep the controls silent while they are set, so nothing is written back to the record.
void Frame11::ShowAppProperties()
{
    const AppPropertiesView v = inputs::ShowAppProperties(m_pd, m_record);
    const QSignalBlocker b1(m_visibility), b2(m_scope), b3(m_feedbackList), b4(m_ownText), b5(m_icon),
        b6(m_feedbackCheck), b7(m_confirm), b8(m_scene), b9(m_invert);

    m_visibility->setCurrentIndex(v.visibilityIndex);
    m_scope->setCurrentIndex(v.keyScopeIndex);
    paintEnabled(m_scope, v.keyScopeEnabled);

    m_ownText->setChecked(v.ownText);
    m_icon->setChecked(v.showIcon);
    m_feedbackCheck->setChecked(v.showFeedback);
    m_invert->setChecked(v.invert);
    m_confirm->setChecked(v.askConfirmation);
    m_scene->setChecked(v.showAsScene);
    m_icon->setEnabled(v.iconCheckEnabled);
    m_feedbackCheck->setEnabled(v.feedbackCheckEnabled);
    m_confirm->setEnabled(v.confirmCheckEnabled);
    m_invert->setEnabled(v.invertCheckEnabled);

    for (int i = 0; i < 4; ++i) {
        QRadioButton *option = m_modes[std::size_t(i)];
        const QSignalBlocker block(option);
        // An exclusive group cannot show "none"; a stored mode outside the
        // options shows none.
        option->setAutoExclusive(false);
        option->setChecked(i == v.confirmMode);
        option->setAutoExclusive(true);
    }
    markIcon(v.borderedIcon);

    // A record without a code, or with one that the list does not contain, leaves the current row
    // of the list alone.
    if (v.feedbackCode) {
        const int entry = findFeedbackEntry(m_feedback, *v.feedbackCode);
        if (entry >= 0)
            m_feedbackList->setCurrentIndex(entry);
    }

    m_text->setText(v.elementText);
    m_q1->setText(v.question1);
    m_q2->setText(v.question2);
    // While this is set answerEdited returns at once, so loading stored answers cannot be mistaken
    // for typing.
    m_filling = true;
    m_ok1->setText(v.ok1);
    m_cancel1->setText(v.cancel1);
    m_ok2->setText(v.ok2);
    m_cancel2->setText(v.cancel2);
    m_filling = false;

    paintEnabled(m_text, v.ownTextEnabled);

    m_iconFrame->setEnabled(v.iconFrameEnabled);
    for (QLabel *image : m_icons)
        image->setVisible(v.iconsVisible);
    m_previewOff->setVisible(v.iconsVisible);
    m_previewOn->setVisible(v.iconsVisible);
    // Hidden previews keep their old pictures, which does no harm as they are set again when they
    // next become visible.
    if (v.iconsVisible)
        setPreviews(v.previewIcon);

    paintEnabled(m_feedbackList, v.feedbackListEnabled);

    m_confirmFrame->setEnabled(v.confirmFrameEnabled);
    for (QRadioButton *option : m_modes)
        option->setEnabled(v.confirmFrameEnabled);
    // Qt keeps a child disabled while its parent is, so a question box enabled here still stays
    // grey and locked if m_confirmFrame was disabled above. paintEnabled sets the grey for the
    // disabled state in either case.
    for (QLineEdit *box : {m_q1, m_ok1, m_cancel1})
        paintEnabled(box, v.question1Enabled);
    for (QLineEdit *box : {m_q2, m_ok2, m_cancel2})
        paintEnabled(box, v.question2Enabled);
    m_caption1->setText(v.caption1);
    m_caption1->setVisible(v.caption1Visible);
    m_caption2->setText(v.caption2);
    m_caption2->setVisible(v.caption2Visible);
}

void Frame11::answerEdited(AppAnswer which, const QString &text)
{
    if (m_filling)
        return;
    editAppAnswer(m_pd, m_record, which, text);
}

// Moves the border itself instead of redrawing everything. The previews already show this icon,
// because eventFilter sets them when the mouse reaches it.
void Frame11::Image5_Click(int number)
{
    markIcon(number);
    chooseAppIcon(m_pd, m_record, number);
}

// Matches the typed text against the known entries. A match is selected, stored and clears the
// yellow mark. Otherwise the box turns yellow, takes the focus back and the record's feedback is
// not set; the false result tells eventFilter to stop the focus event.
bool Frame11::Combo1_Validate()
{
    const QString typed = m_feedbackList->currentText();
    const int index = findFeedbackText(m_feedback, typed);
    QPalette palette = m_feedbackList->palette();
    if (index >= 0) {
        {
            const QSignalBlocker block(m_feedbackList);
            m_feedbackList->setCurrentIndex(index);
        }
        // Choosing by typing is a choice like any other.
        chooseAppFeedback(m_pd, m_record, m_feedback[index]);
        palette.setColor(QPalette::Base, QApplication::palette(m_feedbackList).color(QPalette::Base));
        m_feedbackList->setPalette(palette);
        return true;
    }
    palette.setColor(QPalette::Base, kInvalidBack);
    m_feedbackList->setPalette(palette);
    validateAppFeedbackText(m_feedback, typed);
    m_feedbackList->setFocus();
    return false;
}

// Escape has a target only while the warning is up. isHidden asks whether a widget itself was
// hidden, not whether it is on screen, so the answer holds even if a parent window is not showing
// yet.
void Frame11::SetPropertiesCancelButton()
{
    const bool warningShown = !isHidden() && !m_warning->isHidden();
    m_cancelButton = warningShown ? m_warning->findChild<QPushButton *>(QStringLiteral("Command24")) : nullptr;
}

// Looks the record up again from the current combination, slot and the remembered key rather than
// trusting m_record, and does nothing if there is none.
void Frame11::Command21_Click()
{
    const int c = m_pd.CurrentCombination, s = m_pd.CurrentSlot;
    const std::optional<int> id = appRecordIndexFor(m_pd, c, s, m_popupKey);
    if (!id)
        return;
    m_record = *id;
    AutoGenerateAppProperties(m_pd, m_record, c, s, m_popupKey);
    ShowAppProperties();
}

// Runs from the button inside the warning; the similar button in the frame only opens the warning
// through Command25_Click. The redraw is needed because the generator works on the whole project,
// which includes the record on display.
void Frame11::Command22_Click()
{
    const int before = m_record;
    AutoGenerateAllAppProperties(m_pd);
    m_record = before;
    ShowAppProperties();
    m_warning->hide();
    SetPropertiesCancelButton();
}

// There is nothing left to store here, since each edit went into the project data when it was
// made. The project is marked as modified even if the user changed nothing.
void Frame11::Command23_Click()
{
    m_pd.ProjectModified = 1;
    // A frame hidden with the focus in it hands the focus along the
    // window's chain, and the scroll area that holds the input window's
    // controls scrolls to wherever it lands; the key text takes it below.
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    hide();
    SetPropertiesCancelButton();
    // Unlocking must come before highlighting: locking disabled the key texts, and a disabled
    // widget cannot take the focus.
    if (m_hooks.unlockInputWindow)
        m_hooks.unlockInputWindow();
    // Without a selectedKey hook the key the frame was opened for is highlighted.
    if (m_hooks.highlightSelectedKey)
        m_hooks.highlightSelectedKey(m_hooks.selectedKey ? m_hooks.selectedKey() : m_popupKey);
}

void Frame11::Command24_Click()
{
    m_warning->hide();
    SetPropertiesCancelButton();
}

// Places and sizes the warning anew each time, as the frame's size can differ between openings.
// The margin is taken off on both sides: at 15 twips per pixel, 240 twips are 16 pixels, so a
// frame 400 pixels wide gets a warning of 368.
void Frame11::Command25_Click()
{
    m_warning->move(px(kWarningLeft), px(kWarningTop));
    m_warning->resize(width() - 2 * px(kWarningLeft), m_warning->sizeHint().height());
    m_warning->show();
    m_warning->raise();
    SetPropertiesCancelButton();
}

void Frame11::Command26_Click()
{
    ResetWebAppElement(m_pd, m_record);
    ShowAppProperties();
}

// Remembers where the frame was gripped, in twips relative to the frame, as the reference point
// for mouseMoveEvent.
void Frame11::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragFrom = QPoint(int(std::lround(event->position().x() * kTwipsPerPixel)),
                            int(std::lround(event->position().y() * kTwipsPerPixel)));
    QGroupBox::mousePressEvent(event);
}

// Shift and the left button drag the frame; the modifiers are compared exactly, so Ctrl+Shift does
// not. The mouse position is relative to the frame, which moves along, so m_dragFrom stays fixed
// during the drag. Example: frame at 3000, gripped at 300, mouse now at 450 gives 3000 - (300 -
// 450) = 3150.
void Frame11::mouseMoveEvent(QMouseEvent *event)
{
    if ((event->buttons() & Qt::LeftButton) && event->modifiers() == Qt::ShiftModifier) {
        const QPoint now(int(std::lround(event->position().x() * kTwipsPerPixel)),
                         int(std::lround(event->position().y() * kTwipsPerPixel)));
        const QPoint at = positionTwips() - (m_dragFrom - now);
        placeTwips(at.x(), at.y());
        return;
    }
    QGroupBox::mouseMoveEvent(event);
}

// Escape answers the warning with its cancel button. With no warning up it does nothing, so the
// frame stays open.
void Frame11::EscapePressed()
{
    if (m_cancelButton)
        m_cancelButton->click();
}

void Frame11::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        EscapePressed();
        // Accepted even when nothing was cancelled, so that Escape does not travel on to the
        // parent widgets.
        event->accept();
        return;
    }
    QGroupBox::keyPressEvent(event);
}

// Serves three kinds of watched widgets: the feedback list, the icon frame and the single icons.
// Returning true ends the event here; false lets the widget handle it as usual.
bool Frame11::eventFilter(QObject *watched, QEvent *event)
{
    // Comes first, so that a click reported as landing on a greyed control is dropped before it
    // can reach Image5_Click.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (m_feedbackList && (watched == m_feedbackList || watched == m_feedbackList->lineEdit())) {
        // The text is checked when the user leaves the list, but not while the frame is off screen
        // or the list is disabled.
        if (event->type() == QEvent::FocusOut && isVisible() && m_feedbackList->isEnabled()) {
            const auto *focus = static_cast<QFocusEvent *>(event);
            // Opening the drop-down list also takes the focus away, with the popup reason; that is
            // not leaving the field and must not trigger the check.
            if (focus->reason() != Qt::PopupFocusReason && !Combo1_Validate())
                return true;
        }
        return false;
    }
    if (watched == m_iconFrame) {
        // Over the gaps between the icons the previews return to the record's stored icon,
        // provided the record shows one.
        if (event->type() == QEvent::MouseMove && m_pd.array_WebAppElement[m_record].ShowIcon == QLatin1String("1"))
            setPreviews(storedAppIcon(m_pd, m_record));
        return false;
    }
    for (int i = 0; i < AppIconCount; ++i) {
        if (watched != m_icons[std::size_t(i)])
            continue;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            setPreviews(i);
            // The frame below would show the record's icon again.
            return event->type() == QEvent::MouseMove;
        }
        // The icon is chosen on the press, not on the release.
        if (event->type() == QEvent::MouseButtonPress)
            Image5_Click(i);
        return false;
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace qov::inputs
