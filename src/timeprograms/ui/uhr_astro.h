#pragma once
// "Beeinflussung der Schaltzeit": the switching time of one clock entry,
// fixed or by the sun with offset, limits and random shifts, with a preview
// of one day. Reads CurrentClockEntry, ClockTimeText and
// ActionEditorCaption when it opens; OK writes the entry's nine values and
// hands the new time text back in ClockTimeText.

#include "core/projectdata.h"
#include "timeprograms/astroday.h"
#include "timeprograms/astroform.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace qov::timeprograms::ui {

class AstroDayView;

class Uhr_Astro final : public QDialog {
    Q_OBJECT
public:
    explicit Uhr_Astro(ProjectData &data, QWidget *parent = nullptr);
    ~Uhr_Astro() override;

    // Handlers, each as the installer's action runs it.
    void Combo_Astro_Click();
    void Option3_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Command1_Click();  // "&OK"
    void Command4_Click();  // "&Abbrechen"
    void Command2_Click();  // "<"
    void Command3_Click();  // ">"
    void Command6_Click();  // "Heute"
    void Command7_Click();  // "&Werte von oben übernehmen"
    void Command5_Click();  // "&Sonnen-Info"
    void Slider1_Change();

    // The input check; ValidationMessage tells the outcome.
    void CheckAstroLimits();
    void DrawAstroDay();

    AstroForm form() const;
    const AstroDayScene &scene() const { return m_scene; }
    bool inputChanged() const { return m_inputChanged; }
    int redraws() const { return m_redraws; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    QLineEdit *field(AstroField which) const;
    void ShowInputError(QLineEdit *field);
    void ShowBoundUsed(QLineEdit *field, const QString &bound, const QString &message);
    void setChecked(QCheckBox *box, bool on, void (Uhr_Astro::*handler)());
    void selectOffsetKind(int kind);
    void setWindowHeight(int twips);
    void edited() { m_inputChanged = true; }

    ProjectData &m_d;
    int m_entry = 0;
    AstroDayScene m_scene;
    bool m_opening = true;  // until the window is first shown
    bool m_redrawPending = false;
    bool m_firstShow = true;
    bool m_inputChanged = false;
    int m_redraws = 0;

    QComboBox *m_mode = nullptr;
    QLabel *m_hint = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QGroupBox *m_frame6 = nullptr;
    QGroupBox *m_frame1 = nullptr;
    std::array<QLineEdit *, 6> m_fields{};  // Text14 to Text19
    std::array<QRadioButton *, 3> m_offsetKinds{};
    std::array<QRadioButton *, 2> m_earlyActions{};
    std::array<QRadioButton *, 2> m_lateActions{};
    QCheckBox *m_check1 = nullptr;
    QCheckBox *m_check2 = nullptr;
    QCheckBox *m_check3 = nullptr;
    QCheckBox *m_check4 = nullptr;
    QSlider *m_slider = nullptr;
    AstroDayView *m_view = nullptr;
};

}  // namespace qov::timeprograms::ui
