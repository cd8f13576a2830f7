#include "core/ui/widgetservices.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QLibraryInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>
#include <QUrl>
#include <cmath>

namespace qov::ui {

using namespace qov::platform;

namespace {

struct BoxButton {
    QDialogButtonBox::StandardButton button;
    MsgAnswer answer;
};

QList<BoxButton> buttonsFor(MsgButtons buttons)
{
    using B = QDialogButtonBox;
    switch (buttons) {
    case MsgButtons::Ok: return {{B::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel: return {{B::Ok, MsgAnswer::Ok}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, MsgAnswer::Abort}, {B::Retry, MsgAnswer::Retry}, {B::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}, {B::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo: return {{B::Yes, MsgAnswer::Yes}, {B::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel: return {{B::Retry, MsgAnswer::Retry}, {B::Cancel, MsgAnswer::Cancel}};
    }
    return {{B::Ok, MsgAnswer::Ok}};
}

std::optional<QStyle::StandardPixmap> iconFor(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Information: return QStyle::SP_MessageBoxInformation;
    case MsgIcon::None: break;
    }
    return std::nullopt;
}

// As wide as the system's box lets a text grow before it wraps it.
int preferredTextWidth(const QRect &screen) { return qMin(screen.width() / 2, 500); }

// The visible window that w belongs to. A hidden window may be on its way
// out (the progress dialog that has just ended, a window closed to be
// deleted): a dialog parented to it would go with it while it runs.
QWidget *visibleWindowOf(QWidget *w)
{
    while (w && !w->isVisible())
        w = w->parentWidget();
    return w ? w->window() : nullptr;
}

// The window the progress that ended last belonged to.
QPointer<QWidget> &endedProgressOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

QString chosenFile(QFileDialog *dialog, int result)
{
    if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

}  // namespace

QWidget *dialogOwner()
{
    for (QWidget *w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (QWidget *owner = visibleWindowOf(w))
            return owner;
    // The progress that has just ended took the activation with it.
    return visibleWindowOf(endedProgressOwner());
}

PromptBox::PromptBox(const MessageRequest &request, QWidget *owner) : QDialog(owner), m_text(request.text)
{
    setObjectName(QStringLiteral("PromptBox"));
    setWindowTitle(request.title);

    auto *grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    if (const std::optional<QStyle::StandardPixmap> icon = iconFor(request.icon)) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        auto *iconLabel = new QLabel(this);
        iconLabel->setObjectName(QStringLiteral("Icon"));
        iconLabel->setPixmap(style()->standardIcon(*icon, nullptr, this).pixmap(size, size));
        grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    }

    // Shown as the system's box shows its text: on the window's ground,
    // selectable, without a frame. Lines end at CR LF in the program's texts.
    m_view = new QTextEdit(this);
    m_view->setObjectName(QStringLiteral("Text"));
    m_view->setReadOnly(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QPalette ground = m_view->palette();
    ground.setBrush(QPalette::Base, ground.brush(QPalette::Window));
    m_view->setPalette(ground);
    QString shown = request.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_view->setPlainText(shown);
    grid->addWidget(m_view, 0, 1);

    m_buttonBox = new QDialogButtonBox(this);
    m_buttonBox->setCenterButtons(style()->styleHint(QStyle::SH_MessageBox_CenterButtons, nullptr, this));
    const QList<BoxButton> boxButtons = buttonsFor(request.buttons);
    for (const BoxButton &b : boxButtons)
        m_buttons.append({m_buttonBox->addButton(b.button), b.answer});
    grid->addWidget(m_buttonBox, 1, 0, 1, grid->columnCount());

    const int def = qBound(1, request.defaultButton, int(m_buttons.size())) - 1;
    for (int i = 0; i < m_buttons.size(); ++i)
        if (auto *push = qobject_cast<QPushButton *>(m_buttons[i].first))
            push->setDefault(i == def);
    m_buttons[def].first->setFocus();

    // Escape and the close box: "Cancel" where the box has it, "Abort" for
    // Abort/Retry/Ignore, as the system's box answered.
    m_answer = boxButtons.last().answer;
    for (const BoxButton &b : boxButtons)
        if (b.answer == MsgAnswer::Cancel || b.answer == MsgAnswer::Abort)
            m_answer = b.answer;
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, [this](QAbstractButton *clicked) {
        for (const auto &[button, answer] : m_buttons)
            if (button == clicked)
                m_answer = answer;
        accept();
    });

    fitToScreen();
}

void PromptBox::keyPressEvent(QKeyEvent *event)
{
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        for (const auto &entry : m_buttons) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(entry.first->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(event->key())) {
                entry.first->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

QList<QAbstractButton *> PromptBox::buttons() const
{
    QList<QAbstractButton *> all;
    for (const auto &entry : m_buttons)
        all.append(entry.first);
    return all;
}

QAbstractButton *PromptBox::button(MsgAnswer answer) const
{
    for (const auto &[button, given] : m_buttons)
        if (given == answer)
            return button;
    return nullptr;
}

// The text gets the width it needs up to the width the system's box wraps
// at, and the height it needs up to what the screen leaves beside the
// buttons and the window's frame; beyond that it scrolls.
void PromptBox::fitToScreen()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Measured on a document of its own: the view lays out its document for
    // the size it has, which is what is being decided here.
    QTextDocument measure;
    measure.setDefaultFont(m_view->font());
    measure.setDefaultTextOption(m_view->document()->defaultTextOption());
    measure.setDocumentMargin(m_view->document()->documentMargin());
    measure.setPlainText(m_view->toPlainText());
    const int width = qMin(int(std::ceil(measure.idealWidth())) + 1, preferredTextWidth(room));
    measure.setTextWidth(width);
    const int needed = int(std::ceil(measure.size().height())) + 1;

    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int besides = margins.top() + margins.bottom() + layout()->spacing() + m_buttonBox->sizeHint().height()
                        + frame;
    const int height = qMax(qMin(needed, room.height() - besides), fontMetrics().height());
    const int scrollBar = needed > height ? m_view->verticalScrollBar()->sizeHint().width() : 0;
    m_view->setFixedSize(width + scrollBar, height);

    // The title stays readable, as far as the screen allows.
    const int titleWidth = fontMetrics().horizontalAdvance(windowTitle()) + 50;
    m_buttonBox->setMinimumWidth(qMin(titleWidth, room.width() - frame) - margins.left() - margins.right());
}

WidgetPrompts::~WidgetPrompts() { delete m_progress; }

MsgAnswer WidgetPrompts::message(const MessageRequest &request)
{
    auto *box = new PromptBox(request, dialogOwner());
    // A box that went with its owner counts as closed by its frame.
    const MsgAnswer closed = box->answer();
    return runDialog(box, [](PromptBox *b, int) { return std::optional<MsgAnswer>(b->answer()); }).value_or(closed);
}

void WidgetPrompts::beep() { QApplication::beep(); }

QString WidgetPrompts::openFileName(const FileRequest &request)
{
    QString start = request.directory;
    if (!request.fileName.isEmpty())
        start = QDir(request.directory).filePath(request.fileName);  // an absolute name stands as it is
    auto *dialog = new QFileDialog(dialogOwner(), request.title, start, request.filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Qt's own dialog: the desktop's would speak the system's language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return runDialog(dialog, chosenFile);
}

std::optional<std::int32_t> WidgetPrompts::chooseColour(std::int32_t preset)
{
    const auto bgr = std::uint32_t(preset);
    auto *dialog =
        new QColorDialog(QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)), dialogOwner());
    const QColor chosen = runDialog(dialog, [](QColorDialog *d, int result) {
        return result == QDialog::Accepted ? d->selectedColor() : QColor();
    });
    if (!chosen.isValid())
        return std::nullopt;
    return std::int32_t(chosen.red() + 256 * chosen.green() + 65536 * chosen.blue());
}

QString WidgetPrompts::saveFileName(const FileRequest &request)
{
    auto *dialog = new QFileDialog(dialogOwner(), request.title, request.directory, request.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return runDialog(dialog, chosenFile);
}

void WidgetPrompts::progress(const QString &label, int value, int maximum)
{
    if (!m_progress) {
        m_progress = new QProgressDialog(dialogOwner());
        m_progress->setCancelButton(nullptr);
        m_progress->setMinimumDuration(300);
        m_progress->setWindowModality(Qt::ApplicationModal);
    }
    if (!label.isEmpty())
        m_progress->setLabelText(label);
    m_progress->setMaximum(maximum);
    m_progress->setValue(value);
}

void WidgetPrompts::progressDone()
{
    // Off the screen at once, so the box that often follows neither belongs
    // to it nor waits behind it; deleted once the events that may still
    // address it have run.
    if (m_progress) {
        endedProgressOwner() = m_progress->parentWidget();
        m_progress->hide();
        m_progress->deleteLater();
    }
    m_progress = nullptr;
}

void WidgetDesktop::setClipboardText(const QString &text) { QApplication::clipboard()->setText(text); }

QString WidgetDesktop::clipboardText() const { return QApplication::clipboard()->text(); }

bool WidgetDesktop::openUrl(const QString &url) { return QDesktopServices::openUrl(QUrl(url)); }

// ---- German standard texts ------------------------------------------------

bool installGermanQtTexts(QApplication &app)
{
    // Numbers, dates and sizes in Qt's dialogs follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace qov::ui
