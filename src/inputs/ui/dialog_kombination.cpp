/*
 * Draws one label per input address and lets a left click choose one. The labels come from
 * BuildAddressLabels() and stay unchanged while the dialog is open; moving the mouse over them
 * copies text and colour to the hover line. The answer travels through the project: the old
 * address is read at the start, and run() returns AddressDialogNewAddress after the dialog has
 * closed.
 */
#include "inputs/ui/dialog_kombination.h"

#include "core/projectdata.h"
#include "core/ui/clickguard.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace qov::inputs::ui {

namespace {

// Fifteen twips make one pixel, so the width 19680 becomes 1312; a remainder is dropped.
int px(int twips) { return twips / 15; }

QColor colourOf(AddressLabel::Colour colour)
{
    switch (colour) {
    case AddressLabel::Occupied: return {255, 192, 192};
    case AddressLabel::Current: return {255, 255, 0};
    case AddressLabel::Free: break;
    }
    // Free leaves the switch and ends here, so light green is also the answer for a value outside
    // the enumeration.
    return {192, 255, 192};
}

void paint(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
    // A label does not paint its Window colour by itself; without the fill the colour would not
    // show.
    label->setAutoFillBackground(true);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width, int height)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(px(left), px(top), px(width), px(height));
    return label;
}

}  // namespace

Dialog_Kombination::Dialog_Kombination(ProjectData &pd, QWidget *parent) : QDialog(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("Dialog_Kombination"));
    setWindowTitle(QStringLiteral("Auswahl der Adressen für die Eingänge"));
    resize(px(19680), px(9840));
    m_frame1 = new QGroupBox(QStringLiteral("Adressen"), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(px(120), px(840), px(19320), px(8220));
    m_frame1->setMouseTracking(true);
    m_frame1->installEventFilter(this);
    m_hover = makeLabel(this, QStringLiteral("Label5"), QString(), 240, 360, 13215, 375);
    m_hover->hide();

    // The old address is the preset answer, so leaving by "Abbrechen" returns it unchanged.
    m_pd.AddressDialogNewAddress = m_pd.AddressDialogOldAddress;
    m_labels = BuildAddressLabels(m_pd);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    for (int a = 0; a < kAddressCount; ++a) {
        const AddressLabel &l = m_labels[a];
        // These labels are children of the dialog, not of Frame1. Being created after the frame,
        // they lie above it and get the mouse first.
        QLabel *label = makeLabel(this, QStringLiteral("Label1_%1").arg(a), l.caption, AddressLabelLeft(a),
                                  AddressLabelTop(a), l.width, kAddressLabelHeight);
        label->setFont(small);
        label->setToolTip(l.toolTip);
        label->setProperty("Tag", l.tag());
        paint(label, colourOf(l.colour));
        label->setMouseTracking(true);
        label->installEventFilter(this);
        m_addressLabels[a] = label;
    }
    const QStringList legend{QStringLiteral("Freie Adressen"), QStringLiteral("Besetzte Adressen"),
                             QStringLiteral("Aktuelle Adresse(n)")};
    const std::array<AddressLabel::Colour, 3> colours{AddressLabel::Free, AddressLabel::Occupied,
                                                      AddressLabel::Current};
    // The legend becomes Label2 to Label4 at the left positions 240, 2640 and 5040, coloured by
    // the same colourOf() as the addresses.
    for (int i = 0; i < 3; ++i)
        paint(makeLabel(this, QStringLiteral("Label%1").arg(i + 2), legend[i], 240 + 2400 * i, 9240, 2205, 255),
              colourOf(colours[i]));
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("Command1"));
    cancel->setGeometry(px(18240), px(9120), px(1215), px(375));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Dialog_Kombination::chooseAddress(int address)
{
    // The dialog closes only if ChooseAddress() takes the address; a refused one leaves it open
    // for another try.
    if (ChooseAddress(m_pd, m_labels, address))
        accept();
}

void Dialog_Kombination::showHover(int address)
{
    if (address < 0 || address >= kAddressCount)
        return;
    m_hover->setText(m_addressLabels[address]->text());
    // The colour is read from the label's palette, where paint() put it, so hover line and address
    // always match.
    paint(m_hover, m_addressLabels[address]->palette().color(QPalette::Window));
    m_hover->show();
}

bool Dialog_Kombination::eventFilter(QObject *watched, QEvent *event)
{
    // This test comes first so that a click on a greyed control ends here and reaches no rule
    // below.
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    // A move that arrives at the frame itself means the mouse is between the labels, so the hover
    // line goes.
    if (watched == m_frame1 && event->type() == QEvent::MouseMove) {
        m_hover->hide();
        return false;
    }
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
        for (int a = 0; a < kAddressCount; ++a) {
            if (watched != m_addressLabels[a])
                continue;
            if (event->type() == QEvent::MouseMove)
                showHover(a);
            else if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                chooseAddress(a);
            // Moves and releases on an address label stop here, with any button; only the left one
            // chooses.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString Dialog_Kombination::run(ProjectData &pd, QWidget *parent)
{
    Dialog_Kombination dialog(pd, parent);
    dialog.exec();
    return pd.AddressDialogNewAddress;
}

}  // namespace qov::inputs::ui
