#include "core/ui/widgetservices.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTranslator>
#include <QUrl>

namespace qov::ui {

using namespace qov::platform;

namespace {

struct BoxButton {
    QMessageBox::StandardButton button;
    MsgAnswer answer;
};

QList<BoxButton> buttonsFor(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {{QMessageBox::Ok, MsgAnswer::Ok}};
    case MsgButtons::OkCancel: return {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgAnswer::Abort}, {QMessageBox::Retry, MsgAnswer::Retry},
                {QMessageBox::Ignore, MsgAnswer::Ignore}};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No},
                {QMessageBox::Cancel, MsgAnswer::Cancel}};
    case MsgButtons::YesNo: return {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
    case MsgButtons::RetryCancel:
        return {{QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
    }
    return {{QMessageBox::Ok, MsgAnswer::Ok}};
}

QMessageBox::Icon iconFor(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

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

WidgetPrompts::~WidgetPrompts() { delete m_progress; }

MsgAnswer WidgetPrompts::message(const MessageRequest &request)
{
    auto *box = new QMessageBox(iconFor(request.icon), request.title, request.text, QMessageBox::NoButton,
                                dialogOwner());
    const QList<BoxButton> boxButtons = buttonsFor(request.buttons);
    QMessageBox::StandardButtons all;
    for (const BoxButton &s : boxButtons)
        all |= s.button;
    box->setStandardButtons(all);
    const int def = qBound(1, request.defaultButton, int(boxButtons.size())) - 1;
    box->setDefaultButton(boxButtons[def].button);
    const int clicked = runDialog(box, [](QMessageBox *, int result) { return result; });
    for (const BoxButton &s : boxButtons)
        if (clicked == s.button)
            return s.answer;
    // Closing the box by its frame counts as its cancel button where it has one.
    for (const BoxButton &s : boxButtons)
        if (s.answer == MsgAnswer::Cancel)
            return s.answer;
    return boxButtons.last().answer;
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
