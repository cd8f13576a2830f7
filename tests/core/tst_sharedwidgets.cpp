// What every window shares: message boxes and file dialogs with Qt's German
// standard texts, windows that open within the screen and keep their view
// where the installer is, and link labels.

#include "core/ui/focusparking.h"
#include "core/ui/linklabel.h"
#include "core/ui/markerfield.h"
#include "core/ui/widgetservices.h"
#include "core/ui/windowhelpers.h"
#include "support/endedprogress.h"
#include "support/modalwindow.h"
#include "support/windowsysteminput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QColorDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

using namespace qov;
using platform::MsgAnswer;
using platform::MsgButtons;
using test::whenOpen;

// The data tables carry these enums as column values, which pass through Qt's metatype system. The
// macro has to stand at global scope, hence the fully qualified names.
Q_DECLARE_METATYPE(qov::platform::MsgButtons)
Q_DECLARE_METATYPE(qov::platform::MsgAnswer)

namespace {

// What the installer does at the top of a window taller than the screen.
enum class TopInput { ClickGreying, ClickHidingItsFrame, Tab };
// How the control with the focus goes, and what the installer does next.
enum class FocusLoss { Greyed, Hidden, FrameHidden };
enum class AfterFocusLoss { Space, Tab, Backtab, ControlBack };

// Drops every ampersand, so "&Ja" compares equal to "Ja". An escaped "&&" would vanish as well,
// which matters if a button text ever contains a real ampersand.
QString withoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

// The order of a box's buttons depends on the platform's style, so the texts are sorted; an
// expected list has to be written in sorted order too, such as "Abbrechen", "Ja", "Nein".
QStringList buttonTexts(const QList<QAbstractButton *> &buttons)
{
    QStringList texts;
    for (const QAbstractButton *b : buttons)
        texts.append(withoutMnemonic(b->text()));
    texts.sort();
    return texts;
}

}  // namespace

// These enums live in the unnamed namespace above, whose names are visible at global scope in this
// file, so they need no qualification.
Q_DECLARE_METATYPE(TopInput)
Q_DECLARE_METATYPE(FocusLoss)
Q_DECLARE_METATYPE(AfterFocusLoss)

class TestSharedWidgets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void questionBoxesAreGerman_data();
    void questionBoxesAreGerman();
    void underlinedLetterAnswers_data();
    void underlinedLetterAnswers();
    void boxLeftWithoutAButton_data();
    void boxLeftWithoutAButton();
    void fileDialogIsGerman();
    void dialogRightAfterProgressBelongsToItsWindow_data();
    void dialogRightAfterProgressBelongsToItsWindow();
    void windowLargerThanScreenOpensWithin_data();
    void windowLargerThanScreenOpensWithin();
    void frameGivenAfterTheFitIsFittedAgain_data();
    void frameGivenAfterTheFitIsFittedAgain();
    void connectionNoticeStaysWithinItsWindow_data();
    void connectionNoticeStaysWithinItsWindow();
    void fittedViewMovesOnlyWithTheKeys_data();
    void fittedViewMovesOnlyWithTheKeys();
    void greyedControlLeavesTheFocusWithItsWindow_data();
    void greyedControlLeavesTheFocusWithItsWindow();
    void markerFieldKeepsRoomForItsTag();
    void disabledLinkLooksAndActsDisabled();

private:
    // One instance serves all test functions, so anything it keeps after one prompt is still there
    // for the next test.
    ui::WidgetPrompts m_prompts;
};

// Qt Test calls this once before the other test functions and runs none of them if it fails. A
// missing translation catalogue therefore shows as one clear failure, not as a series of wrong
// button texts.
void TestSharedWidgets::initTestCase()
{
    QVERIFY2(ui::installGermanQtTexts(*qApp), "qtbase_de is not installed (qt6-translations-l10n)");
}

void TestSharedWidgets::questionBoxesAreGerman_data()
{
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<QStringList>("texts");  // sorted
    QTest::addColumn<QString>("click");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("yes no cancel") << MsgButtons::YesNoCancel << QStringList{"Abbrechen", "Ja", "Nein"} << "Nein"
                                   << MsgAnswer::No;
    QTest::newRow("yes no") << MsgButtons::YesNo << QStringList{"Ja", "Nein"} << "Ja" << MsgAnswer::Yes;
    QTest::newRow("ok cancel") << MsgButtons::OkCancel << QStringList{"Abbrechen", "OK"} << "Abbrechen"
                               << MsgAnswer::Cancel;
    QTest::newRow("ok") << MsgButtons::Ok << QStringList{"OK"} << "OK" << MsgAnswer::Ok;
}

void TestSharedWidgets::questionBoxesAreGerman()
{
    QFETCH(MsgButtons, buttons);
    QFETCH(QStringList, texts);
    QFETCH(QString, click);
    QFETCH(MsgAnswer, answer);
    // Filled by the handler but compared only after message() has returned: a failing QCOMPARE
    // inside the lambda would leave just the lambda, and the test would run on.
    QStringList shown;
    // The handler has to be in place before message() is called, because that call returns only
    // when the box has been answered. It records the texts before it clicks, as the click ends the
    // box.
    whenOpen<ui::PromptBox>([&](ui::PromptBox *box) {
        shown = buttonTexts(box->buttons());
        for (QAbstractButton *b : box->buttons())
            if (withoutMnemonic(b->text()) == click)
                b->click();
    });
    platform::MessageRequest request;
    request.title = QStringLiteral("Setup-Datei");
    request.text = QStringLiteral("Es existieren ungespeicherte Projektdaten! Speichern?");
    request.icon = platform::MsgIcon::Question;
    request.buttons = buttons;
    const MsgAnswer given = m_prompts.message(request);
    QCOMPARE(shown, texts);
    QCOMPARE(given, answer);
}

void TestSharedWidgets::underlinedLetterAnswers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("J") << int(Qt::Key_J) << MsgAnswer::Yes;
    QTest::newRow("N") << int(Qt::Key_N) << MsgAnswer::No;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << MsgAnswer::Cancel;
}

// As in the system's box, a button's underlined letter answers without Alt.
void TestSharedWidgets::underlinedLetterAnswers()
{
    QFETCH(int, key);
    QFETCH(MsgAnswer, answer);
    // The key goes to the box itself and not to one of its buttons, so the answer does not hang on
    // which button would have received the letter.
    whenOpen<QDialog>([&](QDialog *box) { QTest::keyClick(box, Qt::Key(key)); });
    platform::MessageRequest request;
    request.title = QStringLiteral("Datei sichern mit Erweiterung .qovxxx?");
    request.text = QStringLiteral("Diese Datei wurde mit TERAVIN Setup 800 erstellt.");
    request.icon = platform::MsgIcon::Exclamation;
    request.buttons = MsgButtons::YesNoCancel;
    request.defaultButton = 3;
    QCOMPARE(m_prompts.message(request), answer);
}

void TestSharedWidgets::boxLeftWithoutAButton_data()
{
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<bool>("closeBox");  // else Escape
    QTest::addColumn<MsgAnswer>("answer");
    // Leaving a box gives Cancel where the set has that button. Without one, Abort/Retry/Ignore
    // gives Abort, and a box with nothing but OK gives Ok.
    const struct {
        const char *name;
        MsgButtons buttons;
        MsgAnswer answer;
    } sets[] = {
        {"abort retry ignore", MsgButtons::AbortRetryIgnore, MsgAnswer::Abort},
        {"yes no cancel", MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {"ok cancel", MsgButtons::OkCancel, MsgAnswer::Cancel},
        {"retry cancel", MsgButtons::RetryCancel, MsgAnswer::Cancel},
        {"ok", MsgButtons::Ok, MsgAnswer::Ok},
    };
    // Five sets times two ways out make ten rows; the set "ok", for example, yields "ok, Escape"
    // and "ok, close box", both expecting Ok.
    for (const auto &set : sets) {
        QTest::addRow("%s, Escape", set.name) << set.buttons << false << set.answer;
        QTest::addRow("%s, close box", set.name) << set.buttons << true << set.answer;
    }
}

// Escape and the close box answer as the system's box did, whichever
// button has the focus.
void TestSharedWidgets::boxLeftWithoutAButton()
{
    QFETCH(MsgButtons, buttons);
    QFETCH(bool, closeBox);
    QFETCH(MsgAnswer, answer);
    // close() sends the close event that the title bar's close box would cause, while the other
    // rows go through the box's key handling. The two paths are separate in Qt and must agree on
    // the answer.
    whenOpen<QDialog>([&](QDialog *box) {
        if (closeBox)
            box->close();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    });
    platform::MessageRequest request;
    request.title = QStringLiteral("Information");
    request.text = QStringLiteral("Die Datei kann nicht gelesen werden.");
    request.icon = platform::MsgIcon::Critical;
    request.buttons = buttons;
    // The same value is passed for each set, even the one with a single button; the answer on
    // leaving must not depend on it.
    request.defaultButton = 2;
    QCOMPARE(m_prompts.message(request), answer);
}

void TestSharedWidgets::fileDialogIsGerman()
{
    // A fresh, empty directory keeps the dialog independent of the files on the machine; it is
    // removed when the test function ends.
    QTemporaryDir dir;
    QStringList shown;
    QStringList columns;
    // The handler only reads the dialog and picks nothing, which is why saveFileName() is expected
    // to return an empty name in spite of the suggested "Haus".
    whenOpen<QFileDialog>([&](QFileDialog *dialog) {
        // If a child is not found, its list stays empty and the comparison further down fails,
        // instead of a null pointer ending the whole run.
        if (auto *box = dialog->findChild<QDialogButtonBox *>())
            shown = buttonTexts(box->buttons());
        // "treeView" is the object name Qt gives the detail list in its own file dialog. The
        // platform's native dialog has no such child widget, so the check also needs Qt's dialog
        // to be the one in use.
        if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
            for (int c = 0; c < details->model()->columnCount(); ++c)
                columns << details->model()->headerData(c, Qt::Horizontal).toString();
    });
    platform::FileRequest request;
    request.title = QStringLiteral("Projekt speichern unter");
    request.directory = dir.path();
    request.fileName = QStringLiteral("Haus");
    request.filter = QStringLiteral("Setup (*.qovnet)");
    QCOMPARE(m_prompts.saveFileName(request), QString());
    QCOMPARE(shown, QStringList({"Abbrechen", "Speichern"}));
    // German whatever the system's locale.
    QCOMPARE(columns, QStringList({"Name", "Größe", "Typ", "Änderungsdatum"}));
    // A default-constructed QLocale is the application's default and not necessarily the system's,
    // so this can hold on a desktop set to another language.
    QCOMPARE(QLocale().language(), QLocale::German);
}

void TestSharedWidgets::dialogRightAfterProgressBelongsToItsWindow_data()
{
    QTest::addColumn<QString>("dialog");
    // A desktop whose window manager moves the activation away from the
    // ended progress only later.
    QTest::addColumn<bool>("activationStays");
    // Four dialogs times two activation states make eight rows, since each kind of dialog finds
    // its owner window in its own call.
    for (const bool stays : {false, true}) {
        const char *activation = stays ? ", activation still on the progress" : "";
        QTest::addRow("message box%s", activation) << "message" << stays;
        QTest::addRow("open file%s", activation) << "open" << stays;
        QTest::addRow("save file%s", activation) << "save" << stays;
        QTest::addRow("colour%s", activation) << "colour" << stays;
    }
}

// A load that ends in damage hands its progress back and shows its box at
// once, while the progress dialog is still the active window and only
// marked for deletion: the box must neither belong to it nor go with it.
void TestSharedWidgets::dialogRightAfterProgressBelongsToItsWindow()
{
    QFETCH(QString, dialog);
    QFETCH(bool, activationStays);
    QDialog window;
    window.setWindowTitle(QStringLiteral("Haupt"));
    window.resize(400, 300);
    QVERIFY(test::endProgressOver(m_prompts, window, activationStays));

    // Do not process events between the ended progress and the prompt: that could delete the
    // progress or move the activation, and the situation under test would be gone.
    bool shown = false;
    // Taken while the dialog is open, because the dialog may no longer exist once the prompt has
    // returned. The pointer is only compared, never dereferenced, so it does no harm if it names a
    // widget that has gone.
    QWidget *owner = nullptr;
    whenOpen<QDialog>([&](QDialog *d) {
        shown = true;
        owner = d->parentWidget();
    });
    if (dialog == QLatin1String("message")) {
        platform::MessageRequest request;
        request.title = QStringLiteral("Fehler");
        request.text = QStringLiteral("Die Projektdatei ist beschädigt und kann nicht geladen werden.");
        request.icon = platform::MsgIcon::Critical;
        request.buttons = MsgButtons::OkCancel;
        QCOMPARE(m_prompts.message(request), MsgAnswer::Cancel);
    } else if (dialog == QLatin1String("colour")) {
        // Leaving without a choice has to give no colour at all, which a caller can tell apart
        // from a chosen 0x00FF00.
        QCOMPARE(m_prompts.chooseColour(0x00FF00), std::nullopt);
    } else {
        QTemporaryDir dir;
        platform::FileRequest request;
        request.title = QStringLiteral("Projekt");
        request.directory = dir.path();
        request.filter = QStringLiteral("Setup (*.qovnet)");
        const QString chosen =
            dialog == QLatin1String("open") ? m_prompts.openFileName(request) : m_prompts.saveFileName(request);
        QCOMPARE(chosen, QString());
    }
    // Checked apart from the owner, so that a dialog that never opened is not mistaken for one
    // that opened without a parent.
    QVERIFY(shown);
    QCOMPARE(owner, &window);
    // Deferred deletion happens only when the event loop runs, so the macro keeps processing
    // events until the progress is gone or its time is up. A plain QVERIFY could look too early.
    QTRY_VERIFY(!window.findChild<QProgressDialog *>());
}

void TestSharedWidgets::windowLargerThanScreenOpensWithin_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("wider and taller") << QSize(4000, 3000) << false;
    QTest::newRow("taller only") << QSize(300, 3000) << false;
    QTest::newRow("fixed size") << QSize(4000, 3000) << true;
    QTest::newRow("fits already") << QSize(300, 200) << false;
}

void TestSharedWidgets::windowLargerThanScreenOpensWithin()
{
    QFETCH(QSize, size);
    QFETCH(bool, fixed);
    // Built from the application and not from a window, so the dialog below needs no call of its
    // own to be fitted. Being declared first, it is also destroyed after the dialog.
    ui::ScreenFit fit(*qApp);
    QDialog window;
    // setFixedSize() sets the minimum size as well, so at 4000 x 3000 the window would by itself
    // refuse to become smaller. The fit has to overcome that limit.
    if (fixed)
        window.setFixedSize(size);
    else
        window.resize(size);
    // In the design's bottom right corner.
    auto *corner = new QPushButton(QStringLiteral("Hilfe"), &window);
    // For 4000 x 3000 this is a button at (3910, 2970), ending 10 pixels from the right edge and 6
    // from the bottom: the control hardest to reach when the window is cut down.
    const QRect cornerAt(QPoint(size.width() - 90, size.height() - 30), QSize(80, 24));
    corner->setGeometry(cornerAt);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect available = window.screen()->availableGeometry();
    // The frame is compared, not just the window's own area, so a title bar or border beyond the
    // usable screen fails too. The usable area already leaves out panels and task bars.
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(available.width())
                            .arg(available.height())));
    // A window that fits must be left alone: same size, no scroll area, button where it was. The
    // choice is made from the real screen and not from the row; on 1920 x 1080 only 300 x 200
    // comes here.
    if (available.width() >= size.width() && available.height() >= size.height()) {
        QCOMPARE(window.size(), size);
        QVERIFY(!ui::screenFitArea(&window));
        QCOMPARE(corner->geometry(), cornerAt);
        return;
    }
    // The controls keep their places in a scroll area that reaches them all.
    QScrollArea *area = ui::screenFitArea(&window);
    QVERIFY(area);
    // The size the window was designed for must stay known after it has shrunk, as the controls
    // are still laid out for it.
    QCOMPARE(ui::designSize(&window), size);
    QCOMPARE(corner->parentWidget(), area->widget());
    QCOMPARE(corner->geometry(), cornerAt);
    // Qt hides a widget when it gets a new parent, so a control moved into the scroll area has to
    // be shown again; its geometry alone would not reveal that it had disappeared.
    QVERIFY(corner->isVisible());
    area->ensureWidgetVisible(corner, 0, 0);
    // Translated into the viewport's coordinates, because the button's own geometry is relative to
    // the scrolled content and stays the same however far the view has moved.
    const QRect shown(corner->mapTo(area->viewport(), QPoint(0, 0)), corner->size());
    QVERIFY(area->viewport()->rect().contains(shown));
}

void TestSharedWidgets::frameGivenAfterTheFitIsFittedAgain_data()
{
    // A 1366 x 768 screen; the window's own area where the fit put it. The
    // frames are those of a window manager that draws a title bar of 20
    // pixels and gives a window that may be resized a handle of 5 at its
    // foot.
    QTest::addColumn<QMargins>("counted");
    // The frame the window has now, against "counted", the margins the fit reckoned with. Both
    // read left, top, right, bottom.
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("refit");
    // Only read where a refit is expected; the other rows leave it empty.
    QTest::addColumn<QSize>("room");
    // The frame now spans y 0 to 747 + 20 + 5 = 772, four pixels more than the screen has. Inside
    // it there is room for 1366 - 2 = 1364 by 768 - 25 = 743.
    QTest::newRow("handle given after the fit") << QMargins(1, 20, 1, 1) << QMargins(1, 20, 1, 5)
                                                << QRect(354, 20, 671, 747) << true << QSize(1364, 743);
    // The window was put at y 0 as if it had no frame, so the title bar now starts at -20, above
    // the screen. The room is 768 - 21 = 747 high.
    QTest::newRow("frame known only after the fit") << QMargins() << QMargins(1, 20, 1, 1)
                                                    << QRect(354, 0, 671, 760) << true << QSize(1364, 747);
    // The frame has changed, but it reaches only from y 110 to 110 + 483 + 25 = 618, so there is
    // nothing to correct.
    QTest::newRow("new frame still on the screen") << QMargins(1, 20, 1, 1) << QMargins(1, 20, 1, 5)
                                                   << QRect(354, 130, 657, 483) << false << QSize();
    // The frame runs from y 280 to 1048, far below the screen, yet it is the one already counted.
    // The position is then the installer's choice and must not be undone.
    QTest::newRow("frame as counted, moved by the installer") << QMargins(1, 20, 1, 5) << QMargins(1, 20, 1, 5)
                                                              << QRect(354, 300, 671, 743) << false << QSize();
}

// The window manager may frame a window anew once the fit has sized it: a
// frame that then leaves the screen is fitted again, with the room inside
// that frame.
void TestSharedWidgets::frameGivenAfterTheFitIsFittedAgain()
{
    QFETCH(QMargins, counted);
    QFETCH(QMargins, frame);
    QFETCH(QRect, window);
    QFETCH(bool, refit);
    QFETCH(QSize, room);
    const QRect screen(0, 0, 1366, 768);
    // Plain rectangles and margins go in, so the result does not depend on the window manager the
    // test happens to run under.
    QCOMPARE(ui::frameNeedsRefit(screen, window.marginsAdded(frame), counted, frame), refit);
    if (!refit)
        return;
    QCOMPARE(ui::roomWithin(screen, frame), room);
    // The window at the top of the screen, as tall as the room: its frame
    // ends on the screen's last line.
    const QRect fitted(QPoint(window.x(), frame.top()), QSize(window.width(), room.height()));
    QVERIFY(screen.contains(fitted.marginsAdded(frame)));
    // In the first row 20 + 743 + 5 = 768, and QRect::bottom() is top + height - 1, so both sides
    // are 767. A room one pixel too small would pass the check above but fail here.
    QCOMPARE(fitted.marginsAdded(frame).bottom(), screen.bottom());
}

void TestSharedWidgets::connectionNoticeStaysWithinItsWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    // The point leaves 20 pixels to the right edge, and the next row 5 to the bottom, too little
    // for the note; in the third row x lies 30 pixels outside. Each time the note has to be
    // shifted inwards.
    QTest::newRow("near the right edge") << QSize(400, 200) << QPoint(380, 40);
    QTest::newRow("near the bottom") << QSize(400, 200) << QPoint(20, 195);
    QTest::newRow("left of the window") << QSize(400, 200) << QPoint(-30, 40);
    // Larger than the screen: the note sits in the scroll area's content.
    QTest::newRow("scrolled window") << QSize(4000, 3000) << QPoint(3990, 2990);
}

void TestSharedWidgets::connectionNoticeStaysWithinItsWindow()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    ui::ScreenFit fit(*qApp);
    QDialog window;
    window.setFixedSize(size);
    // Made before show(), like a window's other controls, so that a window too large for the
    // screen takes it along into the scroll area's content.
    QLabel *notice = ui::makeConnectionNotice(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ui::showConnectionNotice(notice, QStringLiteral("Verbindet mit 192.168.0.10:5001 ..."), at);
    QVERIFY(notice->isVisible());
    const QRect placed(notice->mapTo(&window, QPoint(0, 0)), notice->size());
    // The window itself, or the scroll area's content if the window was fitted. The note's
    // position is relative to this widget, so the limits are checked in its coordinates.
    QWidget *holder = notice->parentWidget();
    QVERIFY(QRect(QPoint(0, 0), ui::designSize(&window)).contains(QRect(notice->pos(), notice->size())));
    QVERIFY(holder->rect().contains(notice->geometry()));
    if (!ui::screenFitArea(&window)) {
        QVERIFY(window.rect().contains(placed));
        // The shift may be no larger than needed: less than one note width, or up against the left
        // edge. A note 200 wide asked for at x 380 and moved to 200 is off by 180, which passes;
        // the one asked for at -30 passes at 0.
        QVERIFY(qAbs(placed.left() - at.x()) < notice->width() || placed.left() == 0);
    }
}

void TestSharedWidgets::fittedViewMovesOnlyWithTheKeys_data()
{
    QTest::addColumn<TopInput>("input");
    QTest::addColumn<bool>("follows");
    QTest::newRow("button greyed by its click") << TopInput::ClickGreying << false;
    QTest::newRow("frame hidden by its button") << TopInput::ClickHidingItsFrame << false;
    QTest::newRow("Tab") << TopInput::Tab << true;
}

// The focus leaves a control that greys or hides for the next one along the
// window's chain, here a field far below in a window taller than the
// screen: the view stays where the installer is; Tab brings the field into
// view.
void TestSharedWidgets::fittedViewMovesOnlyWithTheKeys()
{
    QFETCH(TopInput, input);
    QFETCH(bool, follows);
    // Only the fit is set up here, without FocusParking, so the focus does move on to the field
    // when the button goes. The fit alone has to keep the view in place.
    ui::ScreenFit fit(*qApp);
    QDialog window;
    window.setFixedSize(400, 3000);
    auto *frame = new QFrame(&window);
    frame->setGeometry(10, 10, 200, 60);
    auto *button = new QPushButton(QStringLiteral("Empfang starten"), frame);
    button->setGeometry(10, 10, 150, 30);
    auto *below = new QLineEdit(&window);
    below->setGeometry(10, 2900, 200, 24);
    connect(button, &QPushButton::clicked, &window, [&] {
        if (input == TopInput::ClickGreying)
            button->setEnabled(false);
        else
            frame->hide();
    });
    window.show();
    // Waits for the active window and not just a visible one: QApplication::focusWidget() stays
    // null while no window of the application is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QScrollArea *area = ui::screenFitArea(&window);
    // The test needs a screen lower than 3000 pixels; on a taller one the window is not fitted and
    // the test stops here.
    QVERIFY(area);
    // Kept in screen coordinates, so that a moved window is noticed later as well as a scrolled
    // view.
    const QPoint buttonAt = button->mapToGlobal(QPoint(0, 0));
    QCOMPARE(area->verticalScrollBar()->value(), 0);

    if (input == TopInput::Tab) {
        // Tab moves on from whatever has the focus, so the button needs it first. In the other
        // rows the click itself brings the focus to the button.
        button->setFocus();
        test::queueKey(&window, Qt::Key_Tab);
    } else {
        test::queueClick(button);
    }
    // The queued input takes effect here; the processEvents() after it lets anything posted in
    // response run before the checks.
    test::deliverQueuedInput();
    QCoreApplication::processEvents();

    // The focus ends in the field at y 2900 in all three rows; they differ only in whether the
    // view goes there with it.
    QCOMPARE(QApplication::focusWidget(), below);
    if (follows) {
        const QRect shown(below->mapTo(area->viewport(), QPoint(0, 0)), below->size());
        QVERIFY(area->viewport()->rect().contains(shown));
        return;
    }
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    QCOMPARE(button->mapToGlobal(QPoint(0, 0)), buttonAt);
}

void TestSharedWidgets::greyedControlLeavesTheFocusWithItsWindow_data()
{
    QTest::addColumn<FocusLoss>("loss");
    QTest::addColumn<AfterFocusLoss>("then");
    // Eight of the twelve possible pairs of loss and next step are tried; Backtab, for one, only
    // after greying.
    QTest::newRow("greyed, Space") << FocusLoss::Greyed << AfterFocusLoss::Space;
    QTest::newRow("greyed, Tab") << FocusLoss::Greyed << AfterFocusLoss::Tab;
    QTest::newRow("greyed, Backtab") << FocusLoss::Greyed << AfterFocusLoss::Backtab;
    QTest::newRow("greyed, enabled again") << FocusLoss::Greyed << AfterFocusLoss::ControlBack;
    QTest::newRow("hidden, Space") << FocusLoss::Hidden << AfterFocusLoss::Space;
    QTest::newRow("hidden, shown again") << FocusLoss::Hidden << AfterFocusLoss::ControlBack;
    QTest::newRow("its frame hidden, Tab") << FocusLoss::FrameHidden << AfterFocusLoss::Tab;
    QTest::newRow("its frame hidden, shown again") << FocusLoss::FrameHidden << AfterFocusLoss::ControlBack;
}

// The button with the focus greys or hides; the next control along the
// chain is a field with text far below in a window taller than the screen.
// The window keeps the focus: the field is not told (it would select its
// text), the view stays, a key does nothing; Tab and Backtab go on from
// the button's place, and the button takes the focus back when it returns.
void TestSharedWidgets::greyedControlLeavesTheFocusWithItsWindow()
{
    QFETCH(FocusLoss, loss);
    QFETCH(AfterFocusLoss, then);
    ui::ScreenFit fit(*qApp);
    ui::FocusParking parking(*qApp);
    QDialog window;
    window.setFixedSize(400, 3000);
    // Qt builds the tab chain in the order of creation, so "Vorher" comes before the button and
    // the field after it. Tab and Backtab below rely on this; creating the controls in another
    // order changes the expected targets.
    auto *before = new QPushButton(QStringLiteral("Vorher"), &window);
    before->setGeometry(10, 10, 100, 30);
    auto *frame = new QFrame(&window);
    frame->setGeometry(10, 50, 200, 60);
    auto *button = new QPushButton(QStringLiteral("Status aktualisieren"), frame);
    button->setGeometry(10, 10, 150, 30);
    auto *below = new QLineEdit(QStringLiteral("Text"), &window);
    below->setGeometry(10, 2900, 200, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QScrollArea *area = ui::screenFitArea(&window);
    QVERIFY(area);
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), button);

    // With FrameHidden the button is never hidden itself but disappears with its parent. The cast
    // is needed because the two pointer types have no common type for the conditional operator.
    QWidget *going = loss == FocusLoss::FrameHidden ? static_cast<QWidget *>(frame) : button;
    if (loss == FocusLoss::Greyed)
        going->setEnabled(false);
    else
        going->hide();
    // Checked without processing events in between: the window has to hold the focus as soon as
    // the button has gone, before the field can receive it even briefly.
    QCOMPARE(QApplication::focusWidget(), &window);
    QVERIFY(below->selectedText().isEmpty());
    QCOMPARE(area->verticalScrollBar()->value(), 0);

    switch (then) {
    case AfterFocusLoss::Space:
        // The key carries its text, because a line edit inserts the text of a key event. Had the
        // field received it, its content would no longer be "Text".
        test::queueKey(&window, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        test::deliverQueuedInput();
        QCOMPARE(QApplication::focusWidget(), &window);
        QCOMPARE(below->text(), QStringLiteral("Text"));
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        break;
    case AfterFocusLoss::Tab: {
        test::queueKey(&window, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        test::deliverQueuedInput();
        QCOMPARE(QApplication::focusWidget(), below);
        // Here the view has to follow: the installer moved the focus with a key, so the field at y
        // 2900 must lie wholly in the visible part.
        const QRect shown(below->mapTo(area->viewport(), QPoint(0, 0)), below->size());
        QVERIFY(area->viewport()->rect().contains(shown));
        break;
    }
    case AfterFocusLoss::Backtab:
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        test::queueKey(&window, Qt::Key_Backtab, Qt::ShiftModifier);
        test::deliverQueuedInput();
        QCOMPARE(QApplication::focusWidget(), before);
        break;
    case AfterFocusLoss::ControlBack:
        if (loss == FocusLoss::Greyed)
            going->setEnabled(true);
        else
            going->show();
        // Again without processing events: the button must have the focus by the time setEnabled()
        // or show() returns, also when it was its frame that came back.
        QCOMPARE(QApplication::focusWidget(), button);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        break;
    }
}

void TestSharedWidgets::markerFieldKeepsRoomForItsTag()
{
    // A row squeezed by a wide neighbour.
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *name = new QLineEdit(&row);
    // With 400 of the 420 pixels claimed here, at most 20 are left for margins, spacing and marker
    // together. Only a minimum width of the marker's own keeps it from being squeezed.
    name->setMinimumWidth(400);
    auto *marker = new ui::MarkerField(&row);
    // Without a tag of its own yet: the colour must still show.
    marker->showMarker(Colour(0x0000FF), QStringLiteral("-"));
    layout->addWidget(name, 1);
    layout->addWidget(marker);
    row.resize(420, 40);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // Measured in the marker's own font, so the check holds for any font size. The tag shown is
    // the shorter "-", so the room has to be reserved before a tag such as "#46" arrives.
    QVERIFY(marker->width() >= marker->fontMetrics().horizontalAdvance(QStringLiteral("#46")) + 2 * marker->frameWidth());
}

void TestSharedWidgets::disabledLinkLooksAndActsDisabled()
{
    QWidget window;
    ui::LinkLabel link(QStringLiteral("Label3"), QStringLiteral("Wetterwerte anschauen"), &window);
    const QColor blue(0, 0, 192);
    link.setLinkColour(blue);
    int hovers = 0;
    int clicks = 0;
    connect(&link, &ui::LinkLabel::hovered, this, [&] { ++hovers; });
    connect(&link, &ui::LinkLabel::clicked, this, [&] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    hovers = 0;  // the pointer may rest where the window opened

    // The enter event is made by hand and sent directly, so the result does not depend on where
    // the real pointer is. The same event is sent again once the link is disabled.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&link, &enter);
    QVERIFY(link.isBold());
    QCOMPARE(hovers, 1);
    QCOMPARE(link.palette().color(QPalette::WindowText), blue);

    link.setEnabled(false);
    hovers = 0;
    // No leave event has been sent, so the bold type of the hover has to go through the disabling
    // itself; otherwise a link greyed under the pointer would stay bold.
    QVERIFY(!link.isBold());
    // Without a group, color() uses the one that matches the widget's state, now Disabled. The
    // next line makes sure that the link colour was not set for that group as well.
    QCOMPARE(link.palette().color(QPalette::WindowText), link.palette().color(QPalette::Disabled, QPalette::WindowText));
    QVERIFY(link.palette().color(QPalette::WindowText) != blue);
    // QWidget discards mouse button events for a disabled widget but still handles an enter event,
    // so the link has to hold back its hover by itself.
    QApplication::sendEvent(&link, &enter);
    QTest::mouseClick(&link, Qt::LeftButton);
    QVERIFY(!link.isBold());
    QCOMPARE(hovers, 0);
    QCOMPARE(clicks, 0);
    QCOMPARE(link.cursor().shape(), Qt::ArrowCursor);
}

QTEST_MAIN(TestSharedWidgets)
#include "tst_sharedwidgets.moc"
