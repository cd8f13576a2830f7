#pragma once
// "Anzeige IPCONFIG": the PC's network settings as the system lists them,
// in a read-only window beside the program. The listing program runs with
// a fixed argument list, never through a shell.

#include <QDialog>

class QPlainTextEdit;
class QProcess;

namespace qov::ui {

class IpAnzeige final : public QDialog {
    Q_OBJECT
public:
    // program and arguments: the listing to run ("ip", {"addr"}).
    explicit IpAnzeige(QWidget *parent = nullptr, const QString &program = QStringLiteral("ip"),
                       const QStringList &arguments = {QStringLiteral("addr")});
    ~IpAnzeige() override;

    // The listing as shown so far.
    QString text() const;
    // True once the program has ended or failed to start.
    bool isFinished() const { return m_finished; }

signals:
    void finished();

private:
    void end(const QString &trailer);

    QPlainTextEdit *m_text = nullptr;
    QProcess *m_process = nullptr;
    bool m_finished = false;
};

}  // namespace qov::ui
