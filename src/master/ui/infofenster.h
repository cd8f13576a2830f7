#pragma once
// The Master information window "Info": program and file version, the
// address in use, and on request the Master's firmware, descriptor file and
// clock; its lower part shows the device state list and restarts the
// Master.

#include "core/ui/windowhelpers.h"

#include <QColor>
#include <QDialog>
#include <QPoint>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qov {
class ProjectData;
}

namespace qov::master::ui {

class Infofenster : public QDialog {
    Q_OBJECT
public:
    // Heights of the short form and of the form with the lower part, in twips.
    static constexpr int ShortHeight = 4965;
    static constexpr int FullHeight = 10455;

    explicit Infofenster(ProjectData &data, QWidget *parent = nullptr);

    void Command5_Click();  // version and information from the Master
    void Command1_Click();  // device state
    void Command3_Click();  // restart
    void Command6_Click();  // clear the text box
    void Command2_Click();  // close
    void Image2_Click();    // short or full form
    void Text4_Click();     // hide or show the interface text

    int heightTwips() const { return m_heightTwips; }
    void setHeightTwips(int twips);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void Form_Load();
    void appendToText1(const QString &text);
    void replaceText1(const QString &text);

    ProjectData &m_data;
    QLineEdit *Text5;
    QLineEdit *Text4;
    QLineEdit *Text7;
    QLineEdit *Text2;
    QLineEdit *Text6;
    QLineEdit *Text3;
    QLabel *TextVerbind;
    QLabel *Text13;
    QLabel *Image2;
    QPushButton *Command5;
    QPushButton *Command2;
    QPushButton *Command1;
    QPushButton *Command3;
    QPushButton *Command6;
    QPlainTextEdit *Text1;
    QWidget *m_lowerPart;
    QString m_hiddenInterfaceText;
    int m_heightTwips = ShortHeight;
};

// Opens the information window modally over parent (the main window's
// "Info zu <<TERAVIN Setup Rondell>>", the options dialog's "Kommunikation
// prüfen", the transfer window's "Info").
void showInfoWindow(QWidget *parent);
void showInfoWindow(ProjectData &data, QWidget *parent);

using qov::ui::makeButton;
using qov::ui::makeConnectionNotice;
using qov::ui::makeReadOnlyField;
using qov::ui::paintField;
// The connection note naming the host the request road connects to.
void showConnectionNotice(QLabel *notice, const ProjectData &data, const QPoint &at);

}  // namespace qov::master::ui
