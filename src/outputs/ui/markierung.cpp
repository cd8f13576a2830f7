/*
 * Lets the user pick a marking colour, with the result passed through the project data alone. The
 * constructor reads MarkingMode, MarkingColour and MarkingTag, then builds both palettes as frames
 * in the same place and shows the one of m_mode. A clicked row hands the index it captured while
 * being built to choose(), which looks it up again in the palette of m_mode. A cancel shows in
 * MarkingMode, which a choice leaves alone.
 */
#include "outputs/ui/markierung.h"

#include "core/projectdata.h"
#include "core/ui/markerfield.h"
#include "outputs/markingpalette.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace qov::outputs::ui {

namespace {

// A colour field or label that reports a click.
class ClickLabel final : public QLabel {
public:
    // QLabel has no click signal; the callback takes its place, so the class needs no Q_OBJECT.
    ClickLabel(QWidget *parent, std::function<void()> onClick) : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged off the field before the button is let go chooses nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

constexpr int kFrameX = 8;
constexpr int kFrameY = 8;
constexpr int kSquare = 25;
constexpr int kFirstRowY = 32;
constexpr int kRowStep = 32;

}  // namespace

Markierung::Markierung(ProjectData &data, QWidget *parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("Markierung"));
    setWindowTitle(QStringLiteral("Markieren der Ausgänge mit Infos"));
    setFixedSize(218, 441);
    // Any value but Dimmed, for example the Cancelled of an earlier run, opens the switched
    // palette.
    m_mode = data.MarkingMode == markingmode::Dimmed ? markingmode::Dimmed : markingmode::Switched;

    QFrame *switched = buildFrame(markingmode::Switched, QStringLiteral("Frame11"),
                                     QStringLiteral("Geschaltete Ausgänge"), QStringLiteral("Schaltausgänge markieren"),
                                     QStringLiteral("Frame12_%1"), QStringLiteral("Label3_%1"), QStringLiteral("Text1"));
    QFrame *dimmed = buildFrame(markingmode::Dimmed, QStringLiteral("Frame14"), QStringLiteral("Gedimmte Ausgänge"),
                                   QStringLiteral("Dimmerausgänge markieren"), QStringLiteral("Frame15_%1"),
                                   QStringLiteral("Label5_%1"), QStringLiteral("Text2"));
    switched->setVisible(m_mode == markingmode::Switched);
    dimmed->setVisible(m_mode == markingmode::Dimmed);
    // The edit is found by the name buildFrame() gave it, so the shown palette must contain a
    // free-text row; otherwise the pointer is null in the next line.
    m_freeText = findChild<QLineEdit *>(m_mode == markingmode::Dimmed ? QStringLiteral("Text2") : QStringLiteral("Text1"));
    m_freeText->setText(initialFreeText(m_mode, data.MarkingColour, data.MarkingTag));

    auto *cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Command6"));
    cancel->setGeometry(128, 384, 73, 25);
    // Push buttons in a QDialog are auto-default, so Enter in the free-text edit would otherwise
    // press "Abbrechen".
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &Markierung::reject);
}

QFrame *Markierung::buildFrame(int mode, const QString &name, const QString &title, const QString &heading,
                                  const QString &fieldName, const QString &labelName, const QString &editName)
{
    // The frame's name is its caption; the heading inside says what it does.
    auto *frame = new QFrame(this);
    frame->setObjectName(name);
    frame->setAccessibleName(title);
    frame->setGeometry(kFrameX, kFrameY, 193, 361);
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    frame->setPalette(p);

    auto *head = new QLabel(heading, frame);
    head->setGeometry(8, 8, 177, 17);

    const QList<MarkingChoice> palette = markingPalette(mode);
    for (int i = 0; i < palette.size(); ++i) {
        // Row 0 lies at 32 and row 3 at 32 + 3 * 32 = 128; squares of 25 leave a gap of 7 pixels.
        const int y = kFirstRowY + i * kRowStep;
        auto *field = new ClickLabel(frame, [this, i] { choose(i); });
        field->setObjectName(fieldName.arg(i));
        field->setGeometry(8, y, kSquare, kSquare);
        field->setAutoFillBackground(true);
        field->setFrameShape(QFrame::Box);
        QPalette fp = field->palette();
        fp.setColor(QPalette::Window, qov::ui::markerDisplayColour(palette[i].colour));
        field->setPalette(fp);
        if (palette[i].freeText) {
            // Typing here chooses nothing yet. The row is taken by a click on its colour field,
            // and choose() then reads the edit.
            auto *edit = new QLineEdit(frame);
            edit->setObjectName(editName);
            edit->setGeometry(40, y + 3, 145, 19);
            continue;
        }
        auto *label = new ClickLabel(frame, [this, i] { choose(i); });
        label->setObjectName(labelName.arg(i));
        label->setText(palette[i].label);
        label->setGeometry(40, y + 4, 150, 17);
    }
    return frame;
}

void Markierung::choose(int index)
{
    const QList<MarkingChoice> palette = markingPalette(m_mode);
    if (index < 0 || index >= palette.size())
        return;
    m_data.MarkingColour = palette[index].colour;
    m_data.MarkingTag = palette[index].freeText ? m_freeText->text() : palette[index].stored;
    accept();
}

void Markierung::reject()
{
    // Set before the base call, which ends the dialog, so that code reacting to the end already
    // finds the cancel.
    m_data.MarkingMode = markingmode::Cancelled;
    QDialog::reject();
}

}  // namespace qov::outputs::ui
