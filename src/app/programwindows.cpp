// The windows of the program, registered under their window names.

#include "app/programwindows.h"

#include "actions/ui/actmask_universal.h"
#include "backrefs/ui/backref.h"
#include "climate/ui/funktionsmodule.h"
#include "climate/ui/thermologik.h"
#include "climate/ui/logic_fenster.h"
#include "core/projectdata.h"
#include "projectfile/projectcommands.h"
#include "core/projectdoc.h"
#include "core/ui/eingabehilfe.h"
#include "core/ui/fotos.h"
#include "core/ui/hilfefenster.h"
#include "core/ui/windowcommands.h"
#include "inputs/ui/enocean_definition.h"
#include "inputs/ui/setup_enocean.h"
#include "inputs/ui/setup_rgb.h"
#include "inputs/ui/touchpanel_referenz.h"
#include "inputs/ui/einmask8.h"
#include "inputs/ui/keyledrows.h"
#include "master/ui/audiodevices.h"
#include "master/ui/infofenster.h"
#include "master/ui/initflash.h"
#include "master/ui/progressform.h"
#include "master/ui/setup.h"
#include "outputs/ui/actmask_init.h"
#include "outputs/ui/ausgangssimu_single_switch.h"
#include "outputs/ui/ausgangssimu_single_motor.h"
#include "outputs/ui/ausgangssimulation_dim.h"
#include "outputs/ui/ausgangssimulation_motor.h"
#include "outputs/ui/ausgangssimulation_switch.h"
#include "outputs/ui/markierung.h"
#include "outputs/ui/storentimer.h"
#include "webapp/ui/qovapp_form.h"
#include "webapp/ui/ip_kameras.h"
#include "webapp/ui/ip_webapp_kameras.h"
#include "timeprograms/ui/uhr_astro.h"
#include "timeprograms/ui/uhr_astro_rechner.h"
#include "timeprograms/ui/timer_trepp.h"
#include "timeprograms/ui/uhr.h"
#include "weather/ui/wetterdisplay.h"
#include "weather/ui/wetterlogik.h"

#include <QDialog>

namespace {

// Opens window W on the run's model, modally over owner.
template <typename W>
qov::ui::WindowOpener modal()
{
    // The lambda captures nothing and asks for projectData() on each call, so a window sees the
    // model as it is when opened, not as it was at registration. The window lives on the stack:
    // exec blocks until it is closed, and it is destroyed before the opener returns. The result of
    // exec is dropped, so a caller learns of changes only through the model.
    return [](QWidget *owner) {
        W window(qov::projectData(), owner);
        window.exec();
    };
}

}  // namespace

namespace qov::app {

// Builds no window itself. Each entry pairs a name with a callable that takes the owner widget,
// and the window is made when that callable runs. The names are plain strings, so a misspelt one
// still compiles, and its window is then shown as not yet available. main calls this before it
// creates the main window, so the openers are in place by the time that window loads.
void registerProgramWindows()
{
    using namespace qov::master::ui;
    qov::ui::registerWindow(QStringLiteral("Setup"), modal<Setup>());
    qov::ui::registerWindow(QStringLiteral("Backref"), modal<qov::backrefs::ui::Backref>());
    qov::ui::registerWindow(QStringLiteral("Ausgangssimulation_Switch"),
                            modal<qov::outputs::ui::Ausgangssimulation_Switch>());
    qov::ui::registerWindow(QStringLiteral("Ausgangssimu_Single_Switch"),
                            modal<qov::outputs::ui::Ausgangssimu_Single_Switch>());
    qov::ui::registerWindow(QStringLiteral("Ausgangssimulation_Dim"), modal<qov::outputs::ui::Ausgangssimulation_Dim>());
    qov::ui::registerWindow(QStringLiteral("Ausgangssimu_Single_Motor"),
                            modal<qov::outputs::ui::Ausgangssimu_Single_Motor>());
    qov::ui::registerWindow(QStringLiteral("Ausgangssimulation_Motor"),
                            modal<qov::outputs::ui::Ausgangssimulation_Motor>());
    qov::ui::registerWindow(QStringLiteral("Infofenster"), modal<Infofenster>());
    qov::ui::registerWindow(QStringLiteral("UPnP_Fenster"), modal<UPnP_Fenster>());
    // The function itself is handed over, without parentheses, and serves as the opener. It takes
    // the owner and does not go through modal, which needs a class built from the model and the
    // owner.
    qov::ui::registerWindow(QStringLiteral("Init_flash"), showTransferWindow);
    qov::ui::registerWindow(QStringLiteral("Progress_Form"), modal<Progress_Form>());
    // An opener receives only the owner, so the picture to show travels through PictureIndex in
    // the model. It is read when the window opens, so the caller has to set it before opening.
    qov::ui::registerWindow(QStringLiteral("Fotos"),
                            [](QWidget *owner) { qov::ui::showFotos(owner, qov::projectData().PictureIndex); });
    // HelpTopic works like PictureIndex above: it is set first and read at the moment of opening.
    qov::ui::registerWindow(QStringLiteral("Hilfefenster"),
                            [](QWidget *owner) { qov::ui::showHelp(owner, qov::projectData().HelpTopic); });
    qov::ui::registerWindow(QStringLiteral("Eingabehilfe"), qov::ui::showEingabehilfe);
    // A free function replaces the dialog class here, so the lambda supplies the model as its
    // second argument.
    qov::ui::registerWindow(QStringLiteral("Actmask_init"),
                            [](QWidget *owner) { qov::outputs::ui::showOutputSetup(owner, qov::projectData()); });
    qov::ui::registerWindow(QStringLiteral("Markierung"), modal<qov::outputs::ui::Markierung>());
    qov::ui::registerWindow(QStringLiteral("Storentimer"), modal<qov::outputs::ui::Storentimer>());
    qov::ui::registerWindow(QStringLiteral("Setup_Enocean"), modal<qov::inputs::ui::Setup_Enocean>());
    qov::ui::registerWindow(QStringLiteral("Setup_RGB"), modal<qov::inputs::ui::Setup_RGB>());
    // This registers no window. It runs here so that the hooks are installed once, together with
    // the openers, before the main window exists.
    qov::inputs::ui::installKeyLedHooks();
    qov::ui::registerWindow(QStringLiteral("Touchpanel_Referenz"), modal<qov::inputs::ui::Touchpanel_Referenz>());
    // The input window's "Zephyr zuordnen": its checks, then the dialog.
    qov::ui::registerWindow(QStringLiteral("Enocean_Definition"), [](QWidget *owner) {
        qov::inputs::ui::openSenderDialog(qov::projectData(), owner);
    });
    // The edited source cannot be passed through an opener, which has only the owner. Its index
    // sits in a model variable such as CurrentClockEntry, which the calling window sets
    // beforehand.
    qov::ui::registerWindow(QStringLiteral("Actmask_universal"), qov::actions::ui::showActionEditor);
    qov::ui::registerWindow(QStringLiteral("Einmask8"), modal<qov::inputs::ui::Einmask8>());
    qov::ui::registerWindow(QStringLiteral("QOVapp_Form"), modal<qov::webapp::ui::QOVapp_Form>());
    qov::ui::registerWindow(QStringLiteral("IP_Kameras"), modal<qov::webapp::ui::IP_Kameras>());
    qov::ui::registerWindow(QStringLiteral("IP_WebApp_Kameras"), modal<qov::webapp::ui::IP_WebApp_Kameras>());
    qov::ui::registerWindow(QStringLiteral("Uhr_Astro"), modal<qov::timeprograms::ui::Uhr_Astro>());
    qov::ui::registerWindow(QStringLiteral("Uhr_Astro_Rechner"), modal<qov::timeprograms::ui::Uhr_Astro_Rechner>());
    qov::ui::registerWindow(QStringLiteral("Uhr"), modal<qov::timeprograms::ui::Uhr>());
    qov::ui::registerWindow(QStringLiteral("Timer_trepp"), modal<qov::timeprograms::ui::Timer_trepp>());
    qov::ui::registerWindow(QStringLiteral("Wetterlogik"), modal<qov::weather::ui::Wetterlogik>());
    qov::ui::registerWindow(QStringLiteral("Wetterdisplay"), modal<qov::weather::ui::Wetterdisplay>());
    qov::ui::registerWindow(QStringLiteral("Funktionsmodule"), modal<qov::climate::ui::Funktionsmodule>());
    // modal does not fit, since it passes the model first and the owner second, while this
    // function takes them the other way round and shows the window itself.
    qov::ui::registerWindow(QStringLiteral("Thermologik"), [](QWidget *owner) {
        qov::climate::ui::showThermologik(owner, qov::projectData());
    });
    qov::ui::registerWindow(QStringLiteral("Logic_Fenster"), modal<qov::climate::ui::Logic_Fenster>());
    // The printout is the file window's command: it closes that window
    // unless writing the text failed.
    qov::ui::registerWindow(QStringLiteral("Drucken"), [](QWidget *owner) {
        // The comparison is against Failed alone, so each other outcome closes the file window.
        // The cast gives null when there is no owner or the owner is not a dialog, and then the
        // printout still runs but nothing is closed.
        if (qov::PrintProjectDocumentation(qov::projectData()) != qov::DocumentationOutcome::Failed)
            if (auto *dialog = qobject_cast<QDialog *>(owner))
                dialog->accept();
    });
}

}  // namespace qov::app

