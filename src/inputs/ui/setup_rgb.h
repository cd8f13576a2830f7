#pragma once
// "Farben der Tasten-LEDs": the twelve key-LED palette colours, the change
// of a customer colour and the replacement of one number by another in all
// RGB key LEDs. Opened modally from the main window's
// "Tasten-LED-Farben RGB".
//
// Control names: Frame3_0..11 the swatches, Label6_0..11 their number
// labels, Label7_0..11 their component texts, Frame1 and Frame2 the system
// and customer colours, Frame4 "Funktionen" with Command2, Frame5 the
// replace frame with Command5 "Abbrechen", Command20 help, Schliessen.

#include "inputs/leds/ledpalette.h"

#include <QDialog>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace qov::inputs::ui {

class Setup_RGB : public QDialog {
    Q_OBJECT
public:
    explicit Setup_RGB(ProjectData &pd, QWidget *parent = nullptr);

    PaletteEditor &editor() { return m_editor; }

    void Frame3_Click(int index);
    void Command2_Click();
    void Label6_Click(int index);
    void Command5_Click();
    void Command20_Click();
    void Schliessen_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void build();
    void render();

    ProjectData &m_pd;
    PaletteEditor m_editor;
    std::array<QFrame *, 12> m_swatches{};
    std::array<QLabel *, 12> m_numbers{};
    std::array<QLabel *, 12> m_texts{};
    QGroupBox *m_replaceFrame = nullptr;
    QPushButton *m_close = nullptr;
    bool m_closed = false;
};

}  // namespace qov::inputs::ui
