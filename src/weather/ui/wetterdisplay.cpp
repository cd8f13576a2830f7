/*
 * Shows the station's current values as bars and texts, fetched by a button or by a timer that
 * fires every 4 seconds. Both ways lead to Command10_Click, which runs the query, then either
 * fills the rows or resets them and reports the failure. m_querying and the global request check
 * keep a second query from starting meanwhile. Each new value moves the old one into a thinner bar
 * below it. Clicking the picture extends the window by the text of the last reply.
 */
#include "weather/ui/wetterdisplay.h"

#include "core/files.h"
#include "core/ui/clickguard.h"
#include "core/ui/twips.h"
#include "core/ui/windowhelpers.h"
#include "master/masterclient.h"
#include "master/transfer.h"
#include "weather/livevalues.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace qov::weather::ui {

namespace {

// Integer division cuts off fractions of a pixel, so px(a) + px(b) can be a pixel less than px(a +
// b).
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// The picture that extends the window: a sun behind a cloud.
QPixmap weatherPicture()
{
    QPixmap picture(48, 40);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 160, 0), 2));
    // Eight rays stand 45 degrees apart, from radius 10 to 15 around (30, 14). The disc and then
    // the cloud are painted later and so cover what lies behind them.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        p.drawLine(QPointF(30 + 10 * std::cos(a), 14 + 10 * std::sin(a)),
                   QPointF(30 + 15 * std::cos(a), 14 + 15 * std::sin(a)));
    }
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(QPointF(30, 14), 8, 8);
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.setBrush(QColor(235, 235, 245));
    p.drawEllipse(QRectF(4, 18, 20, 16));
    p.drawEllipse(QRectF(14, 14, 22, 20));
    p.drawRoundedRect(QRectF(6, 24, 34, 12), 6, 6);
    return picture;
}

}  // namespace

// Builds the widgets at fixed positions and then sets the opening state: no texts, no indoor row
// and a greyed wind direction. No query is sent until the button or the tick box asks for one.
Wetterdisplay::Wetterdisplay(ProjectData &data, QWidget *parent) : QDialog(parent), m_d(data)
{
    setObjectName(QStringLiteral("Wetterdisplay"));
    setWindowTitle(QStringLiteral("Wetterdisplay"));

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image2"));
    m_image->setPixmap(weatherPicture());
    m_image->setGeometry(px(WidthTwips) - 70, 6, 48, 40);
    m_image->setCursor(Qt::PointingHandCursor);
    m_image->setToolTip(QStringLiteral("Antwort des Masters ein- oder ausblenden"));
    // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter.
    m_image->installEventFilter(this);

    m_frame = new QGroupBox(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setGeometry(px(120), px(840), px(9495), px(5415));
    const char *const captions[] = {"Sonne Ost",   "Sonne Süd",   "Sonne West",   "Tageslicht",  "Aussentemp.",
                                    "Innentemp.", "Windgeschw.", "Windrichtung", "Niederschlag"};
    const auto maxima = initialBarMaxima();
    for (int row = 0; row < LiveRows; ++row) {
        // The seven rows with a bar are px(480) apart; the two text rows follow at 26 pixels,
        // after a gap of 8.
        const int top = row < LiveBarRows ? 8 + px(480) * row : 8 + px(480) * 7 + 26 * (row - 7) + 8;
        auto *caption = new QLabel(QString::fromUtf8(captions[row]), m_frame);
        caption->setObjectName(QStringLiteral("Label1_%1").arg(row));
        caption->setGeometry(8, top, 100, 18);
        m_captions[std::size_t(row)] = caption;
        auto *text = new QLabel(m_frame);
        text->setObjectName(QStringLiteral("Label24_%1").arg(row));
        // A text beside a bar must end before the bar begins; the rows without one have room for
        // the wind sector and its degrees.
        text->setGeometry(px(1680), top, row < LiveBarRows ? 72 : 300, 18);
        m_texts[std::size_t(row)] = text;
        if (row < LiveBarRows) {
            auto *bar = new QProgressBar(m_frame);
            bar->setObjectName(QStringLiteral("ProgressBar_%1").arg(row));
            bar->setGeometry(px(2760), top + 2, px(6495), px(165));
            bar->setTextVisible(false);
            bar->setRange(0, maxima[std::size_t(row)]);
            bar->setValue(0);
            m_bars[std::size_t(row)] = bar;
            // The thin bar directly under the main one holds the value of the query before.
            auto *previous = new QProgressBar(m_frame);
            previous->setObjectName(QStringLiteral("ProgressBarAlt_%1").arg(row));
            previous->setGeometry(px(2760), top + 2 + px(165), px(6495), px(75));
            previous->setTextVisible(false);
            previous->setRange(0, maxima[std::size_t(row)]);
            previous->setValue(0);
            m_previous[std::size_t(row)] = previous;
        }
        if (row < 8) {
            auto *line = new QFrame(m_frame);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            // The line under the wind speed sits 12 pixels lower, to leave room for the second
            // text in km/h.
            line->setGeometry(4, top + 26 + (row == 6 ? 12 : 0), px(9495) - 8, 2);
        }
    }
    m_kmh = new QLabel(m_frame);
    m_kmh->setObjectName(QStringLiteral("Label3"));
    m_kmh->setGeometry(px(1680), 8 + px(480) * 6 + 16, 72, 18);

    m_query = qov::ui::makeButton(m_frame, QStringLiteral("Command10"),
                                  QStringLiteral("&Wetterwerte holen und anzeigen ..."));
    m_query->setGeometry(px(9495) - 262, px(5415) - 78, 250, 30);
    connect(m_query, &QPushButton::clicked, this, [this] { Command10_Click(); });
    m_poll = new QCheckBox(QStringLiteral("Alle 4 Sekunden abfragen"), m_frame);
    m_poll->setObjectName(QStringLiteral("Check1"));
    m_poll->setGeometry(px(9495) - 262, px(5415) - 40, 250, 24);
    connect(m_poll, &QCheckBox::toggled, this, [this] { Check1_Click(); });

    m_close = qov::ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("&Schliessen"));
    m_close->setGeometry(px(120) + px(9495) - 130, px(840) + px(5415) + 10, 130, 30);
    connect(m_close, &QPushButton::clicked, this, [this] { Command3_Click(); });

    m_reply = new QPlainTextEdit(this);
    m_reply->setObjectName(QStringLiteral("Text1"));
    m_reply->setReadOnly(true);
    m_reply->setGeometry(px(120), px(7080), px(9495), px(6375));

    m_notice = qov::ui::makeConnectionNotice(this);
    m_notice->setObjectName(QStringLiteral("TextVerbind"));

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(4000);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Opening.
    setFixedSize(px(WidthTwips), px(NormalHeightTwips));
    // Its top edge lies just inside the normal height.
    m_reply->hide();
    // The texts stay hidden until a query succeeds, because they are still empty.
    for (QLabel *text : m_texts)
        text->hide();
    m_kmh->hide();
    // Row 5, the indoor temperature, is filled for the editor only, so its widgets are hidden here
    // and Command10_Click skips it.
    m_captions[5]->hide();
    m_bars[5]->hide();
    m_previous[5]->hide();
    // The direction is enabled only once a reply brings one, which needs station type 3.
    m_captions[7]->setEnabled(false);
    m_texts[7]->setEnabled(false);
}

Wetterdisplay::~Wetterdisplay() { m_timer->stop(); }

bool Wetterdisplay::polling() const { return m_timer->isActive(); }

// Runs on every change of the tick box, also when resetAfterFailure unticks it. The timer's first
// query comes after one full interval, not at once.
void Wetterdisplay::Check1_Click()
{
    if (m_poll->isChecked()) {
        m_timer->start();
        m_query->setEnabled(false);
    } else {
        m_timer->stop();
        m_query->setEnabled(true);
    }
}

void Wetterdisplay::Timer1_Timer() { Command10_Click(); }

// Clears the current values and gives the buttons back. The thin bars keep their last values, and
// the next successful query overwrites them.
void Wetterdisplay::resetAfterFailure()
{
    for (QProgressBar *bar : m_bars)
        bar->setValue(0);
    for (QLabel *text : m_texts)
        text->hide();
    m_kmh->hide();
    m_query->setEnabled(true);
    m_close->setEnabled(true);
    // Unticking stops the polling.
    m_poll->setChecked(false);
}

void Wetterdisplay::Command10_Click()
{
    // A tick that finds a query under way, ours or another window's, sends
    // nothing.
    if (m_querying || master::isMasterRequestRunning())
        return;
    // Set before the request starts, so that a timer tick arriving during it returns at the top.
    m_querying = true;
    m_query->setEnabled(false);
    m_close->setEnabled(false);
    // Declared outside the block so that it outlives the BusyPointer, which is gone before a
    // message can open.
    LiveQueryResult result;
    {
        BusyPointer busy;
        // The button's position is relative to the frame, so the frame's own is added to get
        // dialog coordinates.
        const QPoint at = m_frame->pos() + m_query->pos() - QPoint(px(900), px(300));
        qov::ui::showConnectionNotice(m_notice, master::connectionNoticeText(m_d), at);
        result = runLiveQuery(m_d, LiveWindow::Display, QString(), objectName());
        // The reply text is refreshed after a failed query as well, which lets the installer look
        // at what came back.
        if (result.outcome != LiveOutcome::NoAnswer && result.outcome != LiveOutcome::Busy) {
            m_notice->hide();
            m_reply->setPlainText(master::shownReply(m_d));
        }
    }
    // Cleared before the outcome is handled, since the branches below return early and would
    // otherwise block every later query.
    m_querying = false;
    switch (result.outcome) {
    case LiveOutcome::Shown: break;
    case LiveOutcome::NoAnswer:
    case LiveOutcome::Busy:
        // The old values stay on display and the tick box is left alone, so polling goes on with
        // the next tick.
        m_query->setEnabled(true);
        m_close->setEnabled(true);
        return;
    case LiveOutcome::Stopped:
        // A refused login or firmware, or a reply the road broke off: the
        // installer has been told, and the next tick would only ask the
        // same again.
        resetAfterFailure();
        return;
    default:
        // The reset comes before the message, so the timer is stopped and no further tick queries
        // while the message is open.
        resetAfterFailure();
        showLiveFailure(result);
        return;
    }
    const LiveValues &v = result.values;
    for (int row = 0; row < LiveBarRows; ++row) {
        if (row == 5)
            continue;
        QProgressBar *bar = m_bars[std::size_t(row)];
        QProgressBar *previous = m_previous[std::size_t(row)];
        if (row == 3) {
            // The range has to change before the values: QProgressBar ignores a value outside its
            // range, so 500 would be lost while the maximum is still 249.
            bar->setMaximum(v.bars[3].maximum);
            previous->setMaximum(v.bars[3].maximum);
        }
        // The old value must be taken over before the bar gets its new one. With 5 m/s followed by
        // 7 the thin bar shows 50 and the main bar 70.
        previous->setValue(bar->value());
        bar->setValue(v.bars[std::size_t(row)].position);
        bar->setToolTip(v.bars[std::size_t(row)].toolTip);
    }
    for (int row = 0; row < LiveRows; ++row)
        m_texts[std::size_t(row)]->setText(v.texts[std::size_t(row)]);
    m_kmh->setText(v.kmh);
    // Once enabled, the direction row stays so; later replies only change its text.
    if (v.directionShown) {
        m_captions[7]->setEnabled(true);
        m_texts[7]->setEnabled(true);
    }
    for (int row = 0; row < LiveRows; ++row) {
        // The indoor text was set to an empty string above and stays hidden.
        if (row != 5)
            m_texts[std::size_t(row)]->show();
    }
    for (int row = 0; row < LiveBarRows; ++row) {
        if (row != 5)
            m_bars[std::size_t(row)]->show();
    }
    m_kmh->show();
    m_query->setEnabled(true);
    m_close->setEnabled(true);
}

// Toggles between the two heights by comparing the design height, not the widget's actual size. At
// any other height a click does nothing.
void Wetterdisplay::Image2_Click()
{
    // The extended view is taller than a laptop's screen: the screen fit
    // lets it scroll there.
    const int height = qov::ui::designSize(this).height();
    if (height == px(NormalHeightTwips)) {
        qov::ui::setDesignSize(this, QSize(px(WidthTwips), px(ExtendedHeightTwips)));
        m_reply->show();
    } else if (height == px(ExtendedHeightTwips)) {
        qov::ui::setDesignSize(this, QSize(px(WidthTwips), px(NormalHeightTwips)));
        m_reply->hide();
    }
}

void Wetterdisplay::Command3_Click()
{
    // A dialog that is merely hidden would keep its timer running and go on sending requests.
    m_timer->stop();
    accept();
}

void Wetterdisplay::closeEvent(QCloseEvent *event)
{
    m_timer->stop();
    QDialog::closeEvent(event);
}

// Clicks on greyed widgets are consumed first. A press on the picture is consumed as well, and
// everything else goes on to QDialog.
bool Wetterdisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (qov::ui::isClickOnGreyed(watched, event))
        return true;
    if (watched == m_image && event->type() == QEvent::MouseButtonPress) {
        Image2_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace qov::weather::ui
