/*
 * Shows one parameter row as read-only texts with spin boxes, while m_editor holds the values
 * being edited. A spin box hands its new position to the editor, and render() then copies the
 * editor's fields back into the widgets. The caller sets the row and the thermostat index first
 * and calls load() before exec(). Each way of closing runs through closeClicked(), which lets the
 * editor decide whether the dialog may go.
 */
#include "inputs/ui/betriebsparameterein04ksmk2.h"

#include "core/projectdata.h"
#include "core/ui/twips.h"
#include "inputs/deviceoptions.h"
#include "inputs/keypanel/keyselection.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

namespace qov::inputs::ui {

namespace {

int px(int twips) { return twips / kTwipsPerPixel; }

constexpr int WindowWidth = 6945;
constexpr int WindowHeight = 3480;

}  // namespace

BetriebsparameterEin04KsMk2::BetriebsparameterEin04KsMk2(ProjectData &pd, QWidget *parent)
    : QDialog(parent), m_pd(pd)
{
    setObjectName(QStringLiteral("BetriebsparameterEin04KsMk2"));
    setWindowTitle(QStringLiteral("Betriebsparameter Ein 04 KS Mk2"));
    setFixedSize(px(WindowWidth), px(WindowHeight));

    // Rows are 30 pixels apart: field 0 sits at top 12, field 4 at 12 + 4 * 30 = 132. The field
    // number f also indexes the three widget arrays and the editor's fields.
    for (int f = 0; f < InModuleFieldCount; ++f) {
        const int top = 12 + f * 30;
        auto *caption = new QLabel(inModuleFieldName(f), this);
        caption->setGeometry(10, top + 3, 235, 20);
        m_texts[f] = new QLineEdit(this);
        m_texts[f]->setObjectName(QStringLiteral("Text%1").arg(f + 1));
        m_texts[f]->setReadOnly(true);
        m_texts[f]->setGeometry(248, top, 122, 22);
        m_upDowns[f] = new QSpinBox(this);
        m_upDowns[f]->setObjectName(QStringLiteral("UpDown%1").arg(f + 1));
        // A position is an index into the field's value list, so a list of 4 values gives the
        // range 0 to 3.
        m_upDowns[f]->setRange(0, int(inModuleFieldValues(f).size()) - 1);
        m_upDowns[f]->setGeometry(372, top, 38, 22);
        // The editor takes the position first; render() then refreshes all the rows, so whatever
        // the editor changed in another field shows as well.
        connect(m_upDowns[f], &QSpinBox::valueChanged, this, [this, f](int position) {
            m_editor.setPosition(f, position);
            render();
        });
        m_infoButtons[f] = new QPushButton(QStringLiteral("?"), this);
        m_infoButtons[f]->setObjectName(QStringLiteral("Command1_%1").arg(f));
        m_infoButtons[f]->setGeometry(416, top, 28, 22);
        connect(m_infoButtons[f], &QPushButton::clicked, this, [this, f] { showInformation(f); });
    }

    m_commandInfo = new QPushButton(QStringLiteral("Support-Artikel"), this);
    m_commandInfo->setObjectName(QStringLiteral("CommandInfo"));
    m_commandInfo->setGeometry(10, height() - 40, 140, 28);
    m_commandInfo->setEnabled(!supportArticleAddress(InputModuleArticleKey).isEmpty());
    connect(m_commandInfo, &QPushButton::clicked, this, [] { openSupportArticle(InputModuleArticleKey); });
    m_ok = new QPushButton(QStringLiteral("&Schliessen"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setToolTip(QStringLiteral("Fenster schliessen"));
    m_ok->setGeometry(width() - 130, height() - 40, 120, 28);
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &BetriebsparameterEin04KsMk2::closeClicked);

    // The information frame waits outside the window until a button asks.
    m_frame2 = new QGroupBox(this);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setAutoFillBackground(true);
    // At x = width() the frame lies just beyond the right edge; showInformation() moves it in and
    // hideInformation() merely hides it.
    m_frame2->setGeometry(width(), 0, width() - 2 * px(50) - 4, height() - 2 * px(50) - 4);
    // The longest information texts need more room than the frame has.
    m_textArea = new QScrollArea(m_frame2);
    m_textArea->setObjectName(QStringLiteral("Label6Area"));
    m_textArea->setFrameShape(QFrame::NoFrame);
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textArea->setGeometry(8, 20, m_frame2->width() - 16, m_frame2->height() - 60);
    // Created without a parent because setWidget() hands the label to the scroll area, which then
    // owns and deletes it.
    m_label6 = new QLabel;
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->setWordWrap(true);
    m_label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textArea->setWidget(m_label6);
    auto *close = new QPushButton(QStringLiteral("Schliessen"), m_frame2);
    close->setObjectName(QStringLiteral("Command2"));
    close->setGeometry(m_frame2->width() - 110, m_frame2->height() - 34, 100, 26);
    connect(close, &QPushButton::clicked, this, &BetriebsparameterEin04KsMk2::hideInformation);
    m_frame2->hide();
}

void BetriebsparameterEin04KsMk2::SetIndexOfBetriebsparameter(int row) { m_editor.SetIndexOfBetriebsparameter(row); }
void BetriebsparameterEin04KsMk2::SetIndexOfThermo(int thermostat) { m_editor.SetIndexOfThermo(thermostat); }

void BetriebsparameterEin04KsMk2::load()
{
    m_editor.load(m_pd);
    render();
}

void BetriebsparameterEin04KsMk2::render()
{
    for (int f = 0; f < InModuleFieldCount; ++f) {
        const InputModuleParameterEditor::Field &field = m_editor.field(f);
        m_texts[f]->setText(field.text);
        m_texts[f]->setEnabled(field.enabled);
        // Without the blocker setValue() would emit valueChanged, and the handler would call
        // setPosition() and render() again from inside this loop.
        const QSignalBlocker blocker(m_upDowns[f]);
        m_upDowns[f]->setValue(field.position);
        m_upDowns[f]->setEnabled(field.enabled);
    }
}

void BetriebsparameterEin04KsMk2::showInformation(int field)
{
    if (field < 0 || field >= InModuleFieldCount)
        return;
    m_frame2->setTitle(inModuleFieldName(field));
    QString text = inModuleFieldInformation(field);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_label6->setText(text);
    // The text's own height at the area's width; a text too long for the
    // area leaves room for the scroll bar.
    int width = m_textArea->width();
    int height = m_label6->heightForWidth(width);
    if (height > m_textArea->height()) {
        width -= m_textArea->verticalScrollBar()->sizeHint().width();
        height = m_label6->heightForWidth(width);
    }
    // The label is at least as tall as the area, so short texts fill it from the top; a taller
    // label is what makes the area scroll.
    m_label6->resize(width, std::max(height, m_textArea->height()));
    m_textArea->verticalScrollBar()->setValue(0);
    m_frame2->move(px(50), px(50));
    m_frame2->show();
    m_frame2->raise();
}

void BetriebsparameterEin04KsMk2::hideInformation() { m_frame2->hide(); }

void BetriebsparameterEin04KsMk2::closeClicked()
{
    // A slot without an address gives -1, which no valid address can be, so the test below catches
    // it.
    const int own = slotAddress(m_pd, qov::slotIndex(m_pd.CurrentCombination, m_pd.CurrentSlot)).value_or(-1);
    // Without an address there is nothing to check or store.
    if (own < 0) {
        // The base class is named on purpose: a plain reject() is this dialog's override, which
        // calls closeClicked() again without end.
        QDialog::reject();
        return;
    }
    // On another outcome than Closed the dialog stays open with the entries still in the editor.
    if (m_editor.close(m_pd, own) == InputModuleParameterEditor::CloseOutcome::Closed)
        accept();
}

void BetriebsparameterEin04KsMk2::reject() { closeClicked(); }

}  // namespace qov::inputs::ui
