/*
 * Shows the twelve key-LED colours and passes clicks on them to a PaletteEditor, which holds the
 * colours and the state of a replacement. Swatches and number labels are plain frames and labels,
 * so eventFilter turns mouse releases on them into Frame3_Click and Label6_Click. The handlers
 * that can change colours or the replacement call the editor and then render, which refreshes the
 * controls from the editor's state. Closing by accept or reject passes through done, where the
 * editor is closed once.
 */
#include "inputs/ui/setup_rgb.h"

#include "core/projectdata.h"
#include "core/ui/clickguard.h"
#include "core/ui/hilfefenster.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace qov::inputs::ui {

namespace {

constexpr int kTwipsPerPixel = 15;
// For example, 1335 twips become 89 pixels.
int px(int twips) { return twips / kTwipsPerPixel; }

// Red sits in the lowest byte and blue in the third: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor qcolour(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Returns the pointer it was given with its type kept, so a widget can be named in the expression
// that creates it.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace

Setup_RGB::Setup_RGB(ProjectData &pd, QWidget *parent) : QDialog(parent), m_pd(pd), m_editor(pd)
{
    setObjectName(QStringLiteral("Setup_RGB"));
    setWindowTitle(QStringLiteral("Farben der Tasten-LEDs"));
    setFixedSize(px(10275), px(8775));
    // build must run before render, which uses the swatches, labels, replace frame and close
    // button without null checks.
    build();
    render();
}

void Setup_RGB::build()
{
    auto *system = named(new QGroupBox(QStringLiteral("LED-Systemfarben RGB, nicht veränderbar"), this),
                         QStringLiteral("Frame1"));
    auto *customer = named(new QGroupBox(QStringLiteral("LED-Kundenfarben RGB, veränderbar"), this),
                           QStringLiteral("Frame2"));
    system->setGeometry(px(240), px(240), px(9720), px(2400));
    customer->setGeometry(px(240), px(2760), px(9720), px(2400));
    for (int i = 0; i < 12; ++i) {
        QGroupBox *box = i < 6 ? system : customer;
        // Entries 0 to 5 fill the system box, 6 to 11 the customer box. Entry 8 lands in the
        // customer box in column 2, at 240 + 2 * 1560 = 3360 twips, or 224 pixels.
        const int column = i % 6;
        auto *swatch = named(new QFrame(box), QStringLiteral("Frame3_%1").arg(i));
        swatch->setGeometry(px(240 + column * 1560), px(480), px(1335), px(1335));
        swatch->setFrameShape(QFrame::Box);
        // Without this the frame would not paint its Window colour, which is where render puts the
        // palette colour.
        swatch->setAutoFillBackground(true);
        swatch->installEventFilter(this);
        m_swatches[std::size_t(i)] = swatch;
        // The label shows i + 1, while the handlers and the editor work with the index from 0. It
        // is a sibling of the swatch laid over its corner, so a click there reaches the label and
        // not the swatch.
        auto *number = named(new QLabel(QString::number(i + 1), box), QStringLiteral("Label6_%1").arg(i));
        number->setGeometry(px(240 + column * 1560), px(480), px(375), px(285));
        number->setAutoFillBackground(true);
        number->installEventFilter(this);
        m_numbers[std::size_t(i)] = number;
        auto *text = named(new QLabel(box), QStringLiteral("Label7_%1").arg(i));
        text->setGeometry(px(240 + column * 1560), px(1880), px(1335), px(285));
        text->setAlignment(Qt::AlignCenter);
        m_texts[std::size_t(i)] = text;
    }
    auto *functions = named(new QGroupBox(QStringLiteral("Funktionen"), this), QStringLiteral("Frame4"));
    functions->setGeometry(px(240), px(5280), px(4800), px(840));
    auto *replace = named(new QPushButton(QStringLiteral("Tasten-LED-Farben ersetzen ..."), functions),
                          QStringLiteral("Command2"));
    replace->setGeometry(px(120), px(300), px(3600), px(400));
    connect(replace, &QPushButton::clicked, this, &Setup_RGB::Command2_Click);

    m_replaceFrame = named(new QGroupBox(QStringLiteral("Tasten-LED-Farben ersetzen"), this), QStringLiteral("Frame5"));
    m_replaceFrame->setGeometry(px(240), px(6240), px(7200), px(1500));
    auto *hint = new QLabel(
        QStringLiteral("Sie weisen hier allen Tasten-LEDs mit einer bestimmten Farbnummer eine neue Farbnummer zu. "
                       "Klicken Sie nacheinander auf die alte und die neue Farbnummer (nicht auf die farbige Fläche "
                       "sondern auf die Zahl in der oberen Ecke)."),
        m_replaceFrame);
    hint->setWordWrap(true);
    hint->setGeometry(px(120), px(280), px(5400), px(1100));
    auto *cancel = named(new QPushButton(QStringLiteral("Abbrechen"), m_replaceFrame), QStringLiteral("Command5"));
    cancel->setGeometry(px(5640), px(600), px(1400), px(400));
    connect(cancel, &QPushButton::clicked, this, &Setup_RGB::Command5_Click);

    auto *help = named(new QPushButton(QStringLiteral("Hilfe"), this), QStringLiteral("Command20"));
    help->setGeometry(px(7680), px(7800), px(1000), px(400));
    connect(help, &QPushButton::clicked, this, &Setup_RGB::Command20_Click);
    m_close = named(new QPushButton(QStringLiteral("&Schliessen"), this), QStringLiteral("Schliessen"));
    m_close->setGeometry(px(8760), px(7800), px(1200), px(400));
    connect(m_close, &QPushButton::clicked, this, &Setup_RGB::Schliessen_Click);
}

void Setup_RGB::render()
{
    using State = PaletteEditor::ReplaceState;
    for (int i = 0; i < 12; ++i) {
        const Colour c = m_editor.colour(i);
        QPalette palette = m_swatches[std::size_t(i)]->palette();
        palette.setColor(QPalette::Window, qcolour(c));
        m_swatches[std::size_t(i)]->setPalette(palette);
        m_texts[std::size_t(i)]->setText(paletteColourLabel(c));
        // Besides the labels the editor marks itself, the new number is marked while a replacement
        // runs; in the Idle state newIndex is ignored.
        const bool marked = m_editor.labelMarked(i) ||
                            (m_editor.replaceState() != State::Idle && i == m_editor.newIndex());
        QLabel *number = m_numbers[std::size_t(i)];
        number->setFrameShape(marked ? QFrame::Box : QFrame::NoFrame);
        // A marked label grows from 25 to 89 pixels, the full swatch width, so the whole top strip
        // then counts as a click on the number.
        number->resize(px(marked ? 1335 : 375), number->height());
        // Keeps the number visible and clickable above its swatch.
        number->raise();
    }
    m_replaceFrame->setVisible(m_editor.replaceState() != State::Idle);
    m_close->setEnabled(m_editor.closeEnabled());
}

void Setup_RGB::Frame3_Click(int index)
{
    m_editor.Frame3_Click(index);
    render();
}

void Setup_RGB::Command2_Click()
{
    m_editor.Command2_Click();
    render();
}

void Setup_RGB::Label6_Click(int index)
{
    m_editor.Label6_Click(index);
    render();
}

void Setup_RGB::Command5_Click()
{
    // The replace frame is not hidden here: render does that once the editor reports Idle.
    m_editor.EndColourReplace();
    render();
}

void Setup_RGB::Command20_Click()
{
    m_pd.HelpTopic = 6;
    qov::ui::showHelp(this, 6);
}

void Setup_RGB::Schliessen_Click()
{
    // The editor is not closed here, because accept calls done, which takes care of it.
    accept();
}

bool Setup_RGB::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    // Acts on the release, not the press, and does not look at which mouse button was used.
    // Handled releases are consumed by returning true.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 12; ++i) {
            if (watched == m_numbers[std::size_t(i)]) {
                Label6_Click(i);
                return true;
            }
            if (watched == m_swatches[std::size_t(i)]) {
                Frame3_Click(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The close box ends a replacement under way and closes like "&Schliessen",
// so the palette always matches the key entries changed meanwhile.
void Setup_RGB::done(int result)
{
    // done can be reached more than once, and the flag lets the editor's closing step run only the
    // first time. It is not reset, so a dialog object serves for one showing.
    if (!m_closed) {
        m_editor.Schliessen_Click();
        m_closed = true;
    }
    QDialog::done(result);
}

}  // namespace qov::inputs::ui
