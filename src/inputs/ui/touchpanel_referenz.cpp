/*
 * Builds a modal window with two read-only reports side by side and a close button. The
 * constructor lays everything out in twips from the window's fixed size and then calls Form_Load,
 * which has the reference built from the project and the data store and puts its inputs in the
 * left box and its outputs in the right.
 */
#include "inputs/ui/touchpanel_referenz.h"

#include "core/datastore.h"
#include "core/factory.h"
#include "core/files.h"
#include "inputs/touchpanel.h"
#include "core/ui/windowhelpers.h"
#include "inputs/ui/radiowidgets.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qov::inputs::ui {

namespace {

QPlainTextEdit *makeReport(QWidget *parent, const QString &name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // One report entry stays on one line, so long entries are reached with the horizontal scroll
    // bar.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

QLabel *makeHeading(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

Touchpanel_Referenz::Touchpanel_Referenz(ProjectData &data, QWidget *parent)
    : Touchpanel_Referenz(data, GetFactory().DataStore(), parent)
{
}

Touchpanel_Referenz::Touchpanel_Referenz(ProjectData &data, CDataStore &store, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_data(data), m_store(store)
{
    setObjectName(QStringLiteral("Touchpanel_Referenz"));
    setWindowTitle(QStringLiteral("Touchpanel Adressen-Referenz"));
    setModal(true);

    // Three gaps of 120 twips leave (14400 - 360) / 2 = 7020 for each column; the right one starts
    // at 240 + 7020 = 7260 and ends at 14280, which is also the button's right edge.
    constexpr int half = (WidthTwips - 360) / 2;
    placeTwips(makeHeading(this, QStringLiteral("Label1"), QStringLiteral("Eingänge, die Funktionen im System auslösen")),
               120, 120, half, 315);
    placeTwips(makeHeading(this, QStringLiteral("Label2"), QStringLiteral("Ausgänge für die Rückmeldungen")),
               240 + half, 120, half, 315);
    Text1 = makeReport(this, QStringLiteral("Text1"));
    placeTwips(Text1, 120, 480, half, HeightTwips - 1200);
    Text2 = makeReport(this, QStringLiteral("Text2"));
    placeTwips(Text2, 240 + half, 480, half, HeightTwips - 1200);
    Command2 = qov::ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral("&Schliessen"));
    placeTwips(Command2, WidthTwips - 1800, HeightTwips - 600, 1680, 420);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    sizeTwips(this, WidthTwips, HeightTwips);

    // Runs last because it writes into Text1 and Text2, which must exist by then.
    Form_Load();
}

void Touchpanel_Referenz::Form_Load()
{
    // Lives until the end of the method, so the pointer stays busy while the report is built and
    // the boxes are filled.
    const BusyPointer busy;
    const TouchpanelReference report = BuildTouchpanelReference(m_data, m_store);
    Text1->setPlainText(boxText(report.inputs));
    Text2->setPlainText(boxText(report.outputs));
}

}  // namespace qov::inputs::ui
