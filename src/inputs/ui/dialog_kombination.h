#pragma once
// The address dialog: the 256 input addresses in eight columns, each with
// its occupant, the hover line above them and the legend below. A click on
// an address chooses it as the first address of the device's run; the
// caller hands the old address and the count over in the project's
// hand-over texts and reads the chosen address back.

#include "inputs/slots/addressselection.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace qov {
class ProjectData;
}

namespace qov::inputs::ui {

class Dialog_Kombination : public QDialog {
    Q_OBJECT
public:
    explicit Dialog_Kombination(ProjectData &pd, QWidget *parent = nullptr);

    // Label1(address) Click: the rules of a choice; closes when taken.
    void chooseAddress(int address);
    // Label1(address) MouseMove: the hover label shows that address.
    void showHover(int address);

    // Shows the dialog modally with the project's hand-over texts and
    // gives AddressDialogNewAddress.
    static QString run(ProjectData &pd, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ProjectData &m_pd;
    AddressLabels m_labels;
    QGroupBox *m_frame1 = nullptr;
    std::array<QLabel *, kAddressCount> m_addressLabels{};
    QLabel *m_hover = nullptr;  // Label5
};

}  // namespace qov::inputs::ui
