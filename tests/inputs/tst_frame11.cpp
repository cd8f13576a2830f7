// The app-properties frame hosted in a plain window: opening and its
// refusals, the controls writing into the record, the answer hint, the
// typed feedback check, the icons, the warning frame with Esc, closing,
// moving the frame with Shift held, and the frame's size.

#include "core/projectdata.h"
#include "core/projectreset.h"
#include "inputs/ui/appicons.h"
#include "inputs/ui/frame11.h"
#include "core/ui/windowhelpers.h"
#include "support/scriptedprompts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLayoutItem>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <memory>

using namespace qov;
using namespace qov::inputs;

// Each test drives a real Frame11 inside a shown window and checks what reaches the ProjectData
// record, the recorded hook calls and the scripted prompts. init() builds a new fixture before
// each test and data row, and cleanup() tears the window down after it. Tests usually prepare
// record 46, open the frame for key 2, act on controls looked up by object name and then compare
// record and controls. Whatever the record needs at opening must be set before open(); later
// changes need ShowAppProperties() to reach the controls. A prompt's answer has to be queued
// before the action that raises it.
class tst_Frame11 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensForThePopupKey();
    void refusals_data();
    void refusals();
    void checkBoxesWriteAndShow_data();
    void checkBoxesWriteAndShow();
    void visibilityListAndGuid();
    void answerHintOnce();
    void typedFeedbackText();
    void feedbackSelectionFollowsTheRecord();
    void iconClick();
    void iconPreviewsFollowThePointer();
    void warningFrameAndEscape();
    void runOverAllKeysKeepsTheRecord();
    void resetButton();
    void closing();
    void shiftDragMovesTheFrame_data();
    void shiftDragMovesTheFrame();
    void controlsFitTheFrame_data();
    void controlsFitTheFrame();
    void screenshots();

private:
    // Searches the frame's whole widget tree, and both name and type have to match. A miss ends
    // the program through qFatal, so callers can use the result without a null check.
    template <typename T>
    T *child(const char *name) const
    {
        T *w = m_frame->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    WebAppElement &record(int id) { return m_pd->array_WebAppElement[id]; }
    // The default key 2 leads to record 46 with the address that init() sets. The numbers agree
    // with address * 4 + key: 11 * 4 + 2 = 46, and key 0 gives 44.
    void open(int popupKey = 2);

    test::ScriptedPrompts m_prompts;
    // Declared before m_window, so it is destroyed after it: the frame inside the window works on
    // this data by reference and must not outlive it.
    std::unique_ptr<ProjectData> m_pd;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its parent, so it must not be deleted here. It dangles from cleanup()
    // until the next init().
    Frame11 *m_frame = nullptr;
    // The hook calls in the order they came, so tests can check sequence as well as occurrence.
    QStringList m_calls;
};

void tst_Frame11::init()
{
    m_prompts.clear();
    m_calls.clear();
    m_pd = std::make_unique<ProjectData>();
    // The reset comes first, so that the values below are laid over a complete default project.
    ResetProjectData(*m_pd);
    m_pd->ProgramTitle = QStringLiteral("QOVnet");
    m_pd->FileVersionText = QStringLiteral("1000");
    m_pd->CurrentCombination = 2;
    m_pd->CurrentSlot = 1;
    // Both arrays are indexed by combination * 16 + slot, here 2 * 16 + 1 = 33. The index has to
    // follow CurrentCombination and CurrentSlot above.
    m_pd->array_TasterAdresse[2 * 16 + 1] = QStringLiteral("11");
    m_pd->array_AnzahlAdresse[2 * 16 + 1] = QStringLiteral("1");
    m_window = std::make_unique<QWidget>();
    m_window->resize(1000, 760);
    m_frame = new Frame11(*m_pd, m_window.get());
    Frame11Hooks hooks;
    // The order matters: tests address these entries by their position in Combo1, so 1856 is index
    // 0, 1857 is index 1 and 1347 is index 2.
    hooks.appFeedbackEntries = [] {
        return QList<AppFeedbackEntry>{{"LED dauernd aus", 1856}, {"LED dauernd ein", 1857}, {"i001-1: Licht", 1347}};
    };
    hooks.lockInputWindow = [this] { m_calls << "lock"; };
    hooks.unlockInputWindow = [this] { m_calls << "unlock"; };
    hooks.highlightSelectedKey = [this](int key) { m_calls << QStringLiteral("highlight %1").arg(key); };
    // Deliberately different from the key the tests open with, so closing() can tell a highlight
    // of the selected key from one of the opened key.
    hooks.selectedKey = [] { return 5; };
    m_frame->setHooks(hooks);
    // A child counts as visible only while its window is shown, so the isVisible() checks on the
    // frame depend on this.
    m_window->show();
}

void tst_Frame11::cleanup()
{
    // Deletes the frame with its window while m_pd is still alive; the next init() then replaces
    // the data with nothing left referring to it.
    m_window.reset();
}

void tst_Frame11::open(int popupKey)
{
    QVERIFY(m_frame->mnuEigenschaften_Click(popupKey));
}

void tst_Frame11::opensForThePopupKey()
{
    QVERIFY(m_frame->isHidden());
    record(46).Visibility = "3";
    record(46).ElementGuid = "GUID-46";
    open(2);
    QVERIFY(m_frame->isVisible());
    QCOMPARE(m_frame->appRecordIndex(), 46);
    // The title counts keys from 1, so popup key 2 appears as "Taste 3", while the record index
    // and the highlight hook keep the count from 0.
    QCOMPARE(m_frame->title(), QStringLiteral("Eigenschaften für: Adresse  11  Taste 3   (GUID: GUID-46)   "
                                              "(Touchpanel: GR2E)   (Internes Ereignis: 46)"));
    // A pixel is 15 twips: 5350 / 15 is cut to 356, giving 5340, and 370 / 15 is cut to 24, giving
    // 360.
    QCOMPARE(m_frame->positionTwips(), QPoint(5340, 360));  // 5350/370 on whole pixels
    QCOMPARE(m_calls, QStringList({"lock", "highlight 2"}));
    QCOMPARE(child<QComboBox>("Combo2")->count(), 4);
    QCOMPARE(child<QComboBox>("Combo2")->currentText(), QStringLiteral("Überall anzeigen"));
    QCOMPARE(child<QComboBox>("Combo3")->count(), 6);
    QCOMPARE(child<QComboBox>("Combo1")->count(), 3);
    QLabel *standing = child<QLabel>("Image5_3");
    QCOMPARE(standing->toolTip(), QStringLiteral("Stehlampe"));
    QCOMPARE(standing->property("iconName").toString(), QStringLiteral("icon_feedback_20004"));
    QVERIFY(!standing->pixmap().isNull());
    QVERIFY(m_frame->cancelButton() == nullptr);
}

void tst_Frame11::refusals_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("address");
    // Only the beginning of the expected prompt, since the test compares with startsWith.
    QTest::addColumn<QString>("message");
    QTest::newRow("old file") << "911" << "11" << "Wenn Sie";
    QTest::newRow("no address") << "1000" << "" << "Bitte Adresse auswählen";
    QTest::newRow("beyond the ids") << "1000" << "255" << "Diese Taste hat keine gültige Eingangsadresse";
}

void tst_Frame11::refusals()
{
    QFETCH(QString, version);
    QFETCH(QString, address);
    QFETCH(QString, message);
    m_pd->FileVersionText = version;
    m_pd->array_TasterAdresse[2 * 16 + 1] = address;
    // The prompt is raised inside the call below, so its answer must already be waiting.
    m_prompts.queueAnswer(platform::MsgAnswer::Ok);
    QVERIFY(!m_frame->mnuEigenschaften_Click(6));
    QVERIFY(m_frame->isHidden());
    // A refusal must come before any hook runs; otherwise the input window would stay locked with
    // no open frame to unlock it.
    QVERIFY(m_calls.isEmpty());
    QCOMPARE(m_prompts.shown().size(), 1);
    QVERIFY(m_prompts.shown().first().text.startsWith(message));
}

void tst_Frame11::checkBoxesWriteAndShow_data()
{
    QTest::addColumn<QString>("box");
    // The number handed to WebAppElement::field(), which gives access to the record's values by
    // position.
    QTest::addColumn<int>("field");
    QTest::newRow("own text") << "Check1" << 2;
    QTest::newRow("icon") << "Check5" << 3;
    QTest::newRow("feedback") << "Check6" << 4;
    QTest::newRow("confirmation") << "Check7" << 5;
    QTest::newRow("scene") << "Check8" << 6;
}

void tst_Frame11::checkBoxesWriteAndShow()
{
    QFETCH(QString, box);
    QFETCH(int, field);
    open();
    // The name comes from the data row as a QString, so this looks the box up directly and needs
    // its own null check.
    auto *check = m_frame->findChild<QCheckBox *>(box);
    QVERIFY(check);
    check->click();
    QCOMPARE(record(46).field(field), QStringLiteral("1"));
    QVERIFY(check->isChecked());
    check->click();
    QCOMPARE(record(46).field(field), QStringLiteral("0"));
}

void tst_Frame11::visibilityListAndGuid()
{
    open();
    record(46).ShowIcon = "1";
    record(46).ShowFeedback = "1";
    record(46).Invert = "1";
    // The record was changed behind the open frame, so the controls have to be filled again before
    // they are checked.
    m_frame->ShowAppProperties();
    QVERIFY(child<QCheckBox>("Check9")->isEnabled());
    QVERIFY(!child<QComboBox>("Combo3")->isEnabled());

    auto *visibility = child<QComboBox>("Combo2");
    visibility->setCurrentIndex(3);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it to stand for that choice.
    emit visibility->activated(3);
    QCOMPARE(record(46).Visibility, QStringLiteral("3"));
    // 36 characters are 32 hex digits and 4 hyphens, a GUID without braces.
    QCOMPARE(record(46).ElementGuid.size(), 36);
    QVERIFY(child<QComboBox>("Combo3")->isEnabled());

    // The scene rule clears and locks what a scene cannot show.
    child<QCheckBox>("Check8")->click();
    // The scene box changes the record itself, not just the look of the controls: both flags were
    // "1" before the click.
    QCOMPARE(record(46).ShowIcon, QStringLiteral("0"));
    QCOMPARE(record(46).Invert, QStringLiteral("0"));
    QVERIFY(!child<QCheckBox>("Check5")->isEnabled());
    QVERIFY(!child<QCheckBox>("Check9")->isEnabled());
    QVERIFY(child<QLabel>("Image5_0")->isHidden());
}

void tst_Frame11::answerHintOnce()
{
    record(46).Confirm1Ok.clear();
    record(46).AskConfirmation = "1";
    open();
    auto *ok1 = child<QLineEdit>("Text16");
    auto *cancel1 = child<QLineEdit>("Text17");
    QCOMPARE(ok1->text(), QStringLiteral("OK"));
    // The default "OK" is only displayed. Filling the field must neither write it into the record
    // nor raise the hint, which is kept for typing.
    QVERIFY(record(46).Confirm1Ok.isEmpty());
    QVERIFY(m_prompts.shown().isEmpty());
    QVERIFY(child<QLabel>("LabelQuestion1")->isVisibleTo(m_frame));
    QCOMPARE(child<QLabel>("LabelQuestion1")->text(), QStringLiteral("Frage 1 für beliebigen Tastendruck"));
    QVERIFY(!child<QLineEdit>("Text19")->isEnabled());

    m_prompts.queueAnswer(platform::MsgAnswer::Ok);
    // Two characters arrive as two separate edits, yet only one answer is queued and one prompt
    // expected. They are appended to the displayed "Abbrechen", and the whole text goes into the
    // record.
    QTest::keyClicks(cancel1, "!!");
    QCOMPARE(record(46).Confirm1Cancel, QStringLiteral("Abbrechen!!"));
    QCOMPARE(m_prompts.shown().size(), 1);
    QVERIFY(m_prompts.shown().first().text.contains("'Abbrechen'"));
    // Editing the other answer field shows that the hint is not given once per field. Backspace
    // works on the displayed default, so the record goes from empty to "O".
    QTest::keyClick(ok1, Qt::Key_Backspace);
    QCOMPARE(record(46).Confirm1Ok, QStringLiteral("O"));
    QCOMPARE(m_prompts.shown().size(), 1);
}

void tst_Frame11::typedFeedbackText()
{
    record(46).ShowFeedback = "1";
    open();
    auto *list = child<QComboBox>("Combo1");
    // The beginning of two entries but the full text of neither, so it must be refused.
    list->setEditText("LED dauernd");
    m_prompts.queueAnswer(platform::MsgAnswer::Ok);
    QVERIFY(!m_frame->Combo1_Validate());
    QCOMPARE(m_prompts.shown().size(), 1);
    QCOMPARE(m_prompts.shown().first().text, QStringLiteral("Bitte Eingabe korrigieren."));
    QCOMPARE(list->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The record holds the code of the first entry after the refusal, not anything made from the
    // typed text.
    QCOMPARE(record(46).FeedbackCode, QStringLiteral("1856"));

    list->setEditText("i001-1: Licht");
    QVERIFY(m_frame->Combo1_Validate());
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(record(46).FeedbackCode, QStringLiteral("1347"));
    QCOMPARE(record(46).FeedbackText, QStringLiteral("i001-1: Licht"));
}

void tst_Frame11::feedbackSelectionFollowsTheRecord()
{
    record(46).FeedbackCode = "1347";
    open();
    auto *list = child<QComboBox>("Combo1");
    QCOMPARE(list->currentIndex(), 2);
    // A code without an entry leaves the selection as it was.
    record(46).FeedbackCode = "999";
    m_frame->ShowAppProperties();
    QCOMPARE(list->currentIndex(), 2);
    // The unknown code survives in the record even though the list still shows the entry for 1347.
    QCOMPARE(record(46).FeedbackCode, QStringLiteral("999"));
    list->setCurrentIndex(1);
    emit list->activated(1);
    QCOMPARE(record(46).FeedbackCode, QStringLiteral("1857"));
    QCOMPARE(record(46).FeedbackText, QStringLiteral("LED dauernd ein"));
}

void tst_Frame11::iconClick()
{
    record(46).ShowIcon = "1";
    open();
    auto *down = child<QLabel>("Image5_7");
    QVERIFY(down->isVisibleTo(m_frame));
    // The box outline marks the chosen icon. It starts on icon 0 and has to move with the click,
    // leaving just one of these two labels outlined.
    QCOMPARE(child<QLabel>("Image5_0")->frameStyle(), int(QFrame::Box | QFrame::Plain));
    QTest::mouseClick(down, Qt::LeftButton);
    // The number is the suffix of the label's object name, here Image5_7.
    QCOMPARE(record(46).IconNumber, QStringLiteral("7"));
    QCOMPARE(record(46).IconName, QStringLiteral("icon_feedback_02002"));
    QCOMPARE(down->frameStyle(), int(QFrame::Box | QFrame::Plain));
    QCOMPARE(child<QLabel>("Image5_0")->frameStyle(), int(QFrame::NoFrame));
}

void tst_Frame11::iconPreviewsFollowThePointer()
{
    record(46).ShowIcon = "1";
    record(46).IconNumber = "5";
    open();
    auto *off = child<QLabel>("PreviewOff");
    auto *on = child<QLabel>("PreviewOn");
    // Pixmaps are compared as images, because QImage has an equality operator for the contents and
    // QPixmap has none.
    QCOMPARE(off->pixmap().toImage(), appIconPicture(5, false).toImage());
    QCOMPARE(on->pixmap().toImage(), appIconPicture(5, true).toImage());

    auto *fan = child<QLabel>("Image5_15");
    // The event is built by hand and sent straight to the label, so the result does not depend on
    // where the real pointer is.
    QMouseEvent overFan(QEvent::MouseMove, QPointF(3, 3), fan->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(fan, &overFan);
    QCOMPARE(off->pixmap().toImage(), appIconPicture(15, false).toImage());
    QCOMPARE(on->pixmap().toImage(), appIconPicture(15, true).toImage());
    // Hovering changes the previews only; choosing an icon takes a click.
    QCOMPARE(record(46).IconNumber, QStringLiteral("5"));

    // Moving onto the area around the icons must bring the previews back from icon 15 to the
    // recorded icon 5.
    auto *frame = child<QWidget>("FrameIcons");
    QMouseEvent overFrame(QEvent::MouseMove, QPointF(1, 1), frame->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &overFrame);
    QCOMPARE(off->pixmap().toImage(), appIconPicture(5, false).toImage());
}

void tst_Frame11::warningFrameAndEscape()
{
    open();
    auto *warning = child<QFrame>("FrameWarning");
    child<QPushButton>("Command25")->click();
    QVERIFY(warning->isVisible());
    QCOMPARE(warning->pos(), QPoint(16, 32));
    // The frame has a cancel button only while the warning is up. Escape therefore closes the
    // warning first, and a second Escape finds no button and leaves the frame open.
    QCOMPARE(m_frame->cancelButton(), child<QPushButton>("Command24"));
    QTest::keyClick(m_frame, Qt::Key_Escape);
    QVERIFY(warning->isHidden());
    QVERIFY(m_frame->cancelButton() == nullptr);
    QTest::keyClick(m_frame, Qt::Key_Escape);
    QVERIFY(m_frame->isVisible());
}

void tst_Frame11::runOverAllKeysKeepsTheRecord()
{
    m_pd->array_EGOGText[2] = "EG";
    // Key texts are indexed by combination * 128 + slot * 8 + key, here 264. Only key 0 gets a
    // label, so record 44 is treated differently from record 46.
    m_pd->array_TasterText[2 * 128 + 8 + 0] = "Licht";
    m_pd->array_matrix_Tasten_Switch.at(44, 17, 0) = 5;
    open(2);
    child<QPushButton>("Command25")->click();
    child<QPushButton>("Command22")->click();
    // The run works through other keys as well, but the frame must end on the record it was opened
    // for.
    QCOMPARE(m_frame->appRecordIndex(), 46);
    QVERIFY(child<QFrame>("FrameWarning")->isHidden());
    QCOMPARE(record(44).IconNumber, QStringLiteral("7"));
    QCOMPARE(record(46).Visibility, QStringLiteral("0"));  // unlabelled

    // Unlike the run above, this button makes the unlabelled key's record visible too, and the
    // list must follow at once.
    child<QPushButton>("Command21")->click();
    QCOMPARE(record(46).Visibility, QStringLiteral("3"));
    QCOMPARE(child<QComboBox>("Combo2")->currentIndex(), 3);
}

void tst_Frame11::resetButton()
{
    record(46).Visibility = "3";
    record(46).ShowIcon = "1";
    open();
    // Without this check, the empty GUID after the click would prove nothing.
    QVERIFY(!record(46).ElementGuid.isEmpty());
    child<QPushButton>("Command26")->click();
    QVERIFY(record(46).ElementGuid.isEmpty());
    QCOMPARE(record(46).ShowIcon, QStringLiteral("0"));
    QCOMPARE(child<QComboBox>("Combo2")->currentIndex(), 0);
}

void tst_Frame11::closing()
{
    open();
    // Opening alone must not mark the project as modified; closing does so even though nothing was
    // edited.
    QCOMPARE(m_pd->ProjectModified, std::int16_t(0));
    // Drops the calls recorded while opening, so only those made by closing are compared.
    m_calls.clear();
    child<QPushButton>("Command23")->click();
    QVERIFY(m_frame->isHidden());
    QCOMPARE(m_pd->ProjectModified, std::int16_t(1));
    QCOMPARE(m_calls, QStringList({"unlock", "highlight 5"}));
}

void tst_Frame11::shiftDragMovesTheFrame_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("moved");  // twips
    // The pointer moves from (40, 8) to (50, 28), that is 10 and 20 pixels, or 150 and 300 twips
    // at 15 per pixel.
    QTest::newRow("shift") << int(Qt::ShiftModifier) << QPoint(150, 300);
    QTest::newRow("no key") << int(Qt::NoModifier) << QPoint(0, 0);
    // Shift has to be the only modifier; a further key held with it stops the move.
    QTest::newRow("shift and control") << int(Qt::ShiftModifier | Qt::ControlModifier) << QPoint(0, 0);
}

void tst_Frame11::shiftDragMovesTheFrame()
{
    QFETCH(int, modifiers);
    QFETCH(QPoint, moved);
    open();
    const QPoint before = m_frame->positionTwips();
    // The press carries no modifier in any row, so what decides is the state of Shift during the
    // move.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 8), m_frame->mapToGlobal(QPointF(40, 8)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_frame, &press);
    // A move event names no button of its own; the held left button is given in the buttons
    // argument.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 28), m_frame->mapToGlobal(QPointF(50, 28)), Qt::NoButton,
                     Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
    QApplication::sendEvent(m_frame, &move);
    QCOMPARE(m_frame->positionTwips() - before, moved);
}

void tst_Frame11::controlsFitTheFrame_data()
{
    QTest::addColumn<QString>("showIcon");
    QTest::addColumn<QString>("askConfirmation");
    // The button clicked once the frame is open; empty for none.
    QTest::addColumn<QString>("button");
    // Opened, closed and opened again first.
    QTest::addColumn<bool>("again");
    QTest::newRow("as it opens") << "0" << "0" << "" << false;
    QTest::newRow("with its icons and questions") << "1" << "1" << "" << false;
    QTest::newRow("icons ticked after opening") << "0" << "0" << "Check5" << false;
    QTest::newRow("icons ticked after opening again") << "0" << "0" << "Check5" << true;
    QTest::newRow("questions ticked after opening again") << "0" << "0" << "Check7" << true;
    QTest::newRow("the warning over it") << "0" << "0" << "Command25" << false;
}

// Opened in a window whose controls went into a scroll area (a window larger
// than the screen), the frame takes the room its controls need, and keeps
// it while the record's flags show and hide its parts.
void tst_Frame11::controlsFitTheFrame()
{
    QFETCH(QString, showIcon);
    QFETCH(QString, askConfirmation);
    QFETCH(QString, button);
    QFETCH(bool, again);
    record(46).ShowIcon = showIcon;
    record(46).AskConfirmation = askConfirmation;
    // Mode 3 brings in the second question once confirmation is on, which gives the frame more to
    // fit.
    record(46).ConfirmMode = "3";
    // A precondition of the case: the window's 1000 pixels must exceed the available screen width,
    // or no scroll area would be needed.
    QVERIFY(m_window->width() > m_window->screen()->availableGeometry().width());
    // Has to come before open(), so that the frame opens in a window already fitted to the screen.
    qov::ui::fitToScreen(m_window.get());
    QVERIFY(qov::ui::screenFitArea(m_window.get()));
    open();
    if (again) {
        child<QPushButton>("Command23")->click();
        QCoreApplication::processEvents();
        open();
    }
    // QAbstractButton is the common base of check boxes and push buttons, so one lookup serves
    // Check5 as well as Command25.
    if (!button.isEmpty())
        child<QAbstractButton>(qPrintable(button))->click();
    // Lets pending layout and resize events run, so the sizes measured below are the settled ones.
    QCoreApplication::processEvents();

    // Misfits are collected rather than failing at the first, so one run reports them all.
    QStringList faults;
    const QSize least = m_frame->minimumSizeHint();
    if (m_frame->width() < least.width() || m_frame->height() < least.height())
        faults << QStringLiteral("the frame %1x%2, less than %3x%4")
                      .arg(m_frame->width())
                      .arg(m_frame->height())
                      .arg(least.width())
                      .arg(least.height());
    for (QWidget *w : m_frame->findChildren<QWidget *>()) {
        // Hidden controls take no room, and unnamed ones could not be identified in the report.
        if (!w->isVisible() || w->objectName().isEmpty())
            continue;
        // Controls may sit inside nested frames, so their position is mapped to the frame before
        // it is compared with the frame's rectangle.
        const QRect at(w->mapTo(m_frame, QPoint(0, 0)), w->size());
        if (!m_frame->rect().contains(at))
            faults << w->objectName() + QStringLiteral(" reaches out of the frame");
        // QWidgetItem gives the minimum a layout would respect, combining size hint, size policy
        // and explicit minimum. It does not take ownership of the widget.
        const QSize needed = QWidgetItem(w).minimumSize();
        if (w->width() < needed.width() || w->height() < needed.height())
            faults << w->objectName() + QStringLiteral(" squeezed to %1x%2").arg(w->width()).arg(w->height());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Since hidden controls are skipped above, this makes sure that the click really brought the
    // icons up and they were measured.
    if (button == QLatin1String("Check5"))
        QVERIFY(child<QLabel>("Image5_25")->isVisible());
    if (button == QLatin1String("Check7"))
        QVERIFY(child<QLabel>("LabelQuestion2")->isVisible());
}

void tst_Frame11::screenshots()
{
    record(46).Visibility = "3";
    record(46).ShowIcon = "1";
    record(46).IconNumber = "5";
    record(46).ShowFeedback = "1";
    record(46).AskConfirmation = "1";
    record(46).ConfirmMode = "3";
    open();
    const QPixmap icons = m_frame->grab();
    QVERIFY(!icons.isNull());
    child<QPushButton>("Command25")->click();
    const QPixmap warning = m_frame->grab();
    // Guards against two identical grabs, which would mean that the warning was not drawn.
    QVERIFY(warning.toImage() != icons.toImage());
    // Pictures are written only when this variable names a directory; an ordinary run leaves no
    // files behind.
    const QByteArray dir = qgetenv("QOV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        icons.save(QString::fromLocal8Bit(dir) + "/frame11_icons.png");
        warning.save(QString::fromLocal8Bit(dir) + "/frame11_warning.png");
    }
}

// Supplies main() with an application object. The moc output is included after it because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(tst_Frame11)
#include "tst_frame11.moc"
