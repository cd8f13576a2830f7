/*
 * Runs a console program and shows its output in a read-only window while it arrives. The process
 * signals feed the text box, and both ways a run can end, exit or failed start, lead to end(),
 * which adds a closing line if needed and emits finished() once.
 */
#include "core/ui/ipanzeige.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace qov::ui {

IpAnzeige::IpAnzeige(QWidget *parent, const QString &program, const QStringList &arguments) : QDialog(parent)
{
    setObjectName(QStringLiteral("IpAnzeige"));
    setWindowTitle(QStringLiteral("Anzeige IPCONFIG"));
    // The dialog deletes itself on closing, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Ausgabe"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *close = new QPushButton(QStringLiteral("Schliessen"), this);
    close->setObjectName(QStringLiteral("Schliessen"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(760, 520);

    m_process = new QProcess(this);
    // Error output joins normal output, so one read delivers both.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    connect(m_process, &QProcess::readyRead, this, [this] {
        m_text->moveCursor(QTextCursor::End);
        m_text->insertPlainText(QString::fromLocal8Bit(m_process->readAll()));
    });
    connect(m_process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        // Picks up whatever is still buffered before the closing line is added.
        m_text->insertPlainText(QString::fromLocal8Bit(m_process->readAll()));
        end(status == QProcess::NormalExit && code == 0
                ? QString()
                : QStringLiteral("\nDie Anzeige endete mit dem Code %1.").arg(code));
    });
    connect(m_process, &QProcess::errorOccurred, this, [this, program](QProcess::ProcessError error) {
        // A failed start brings no finished signal from QProcess, so it is handled here. Other
        // errors are ignored; after a crash the handler above still runs.
        if (error == QProcess::FailedToStart)
            end(QStringLiteral("Die Netzwerkeinstellungen können nicht angezeigt werden: \"%1\" lässt sich nicht "
                               "starten.")
                    .arg(program));
    });
    m_process->start(program, arguments, QIODevice::ReadOnly);
}

IpAnzeige::~IpAnzeige()
{
    // Disconnecting first keeps the kill below from running the handlers on a dialog that is being
    // destroyed.
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

QString IpAnzeige::text() const { return m_text->toPlainText(); }

void IpAnzeige::end(const QString &trailer)
{
    // Later calls do nothing, so listeners get a single finished().
    if (m_finished)
        return;
    m_finished = true;
    if (!trailer.isEmpty()) {
        m_text->moveCursor(QTextCursor::End);
        m_text->insertPlainText(trailer);
    }
    emit finished();
}

}  // namespace qov::ui
