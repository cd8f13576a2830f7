/*
 * Turns a target number into the finished text of its back-reference report. Most list functions
 * fill a ReportPlan with label, name, column and matrices and hand it to buildReport; the
 * temperature sensor report writes its own lines, because its users are found by comparing texts
 * and not through an action matrix. Switch and dimmer outputs also set a reference code, which
 * brings in the acts-on section. One function here changes the project: it clears the actions on a
 * switch output, so a report meant to show them has to be built before it runs.
 */
#include "backrefs/reports.h"

#include "backrefs/reportengine.h"
#include "core/projectdata.h"
#include "core/tables.h"
#include "core/textroutines.h"

namespace qov::backrefs {

namespace {

// Levels 0 and 1 are codes, not percentages. Every other value is printed as it stands, so 50
// gives "Einschalten mit 50 %".
QString dimmerRestartLine(std::int16_t level)
{
    if (level == 0)
        return QStringLiteral("- Zustand bei Neustart: Ausschalten");
    if (level == 1)
        return QStringLiteral("- Zustand bei Neustart: Wie vorher");
    return QStringLiteral("- Zustand bei Neustart: Einschalten mit ") + QString::number(level) + QStringLiteral(" %");
}

// The key (the text up to and including its first colon) by which sensor
// texts are compared; a text without a colon has the empty key.
QString sensorKey(const QString &text)
{
    // The first colon decides and stays in the key: "a: b: c" gives "a:". Two texts that differ
    // only behind that colon count as the same sensor.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : text.left(colon + 1);
}

}  // namespace

QString listSwitchOutputReferences(const ProjectData &pd, std::int16_t output)
{
    ReportPlan plan;
    // Output 19 is module 2, channel 3, and is labelled "o02-3".
    plan.label = QStringLiteral("Schaltausgang o") + PadToTwoDigits(std::int16_t(output / 8)) + QLatin1Char('-') +
                 QString::number(output % 8);
    plan.name = pd.array_SwitchOutputName[output];
    plan.target = output;
    // A state without a restart text gives an empty line here, and the plan then has no restart
    // line.
    plan.restartLine = switchRestartLine(pd.array_SwitchOutputRestart[output]);
    useTargetMatrices(plan, pd, u"Switch");
    plan.referenceCode = output;
    return buildReport(pd, plan);
}

QString listDimmerOutputReferences(const ProjectData &pd, std::int16_t channel)
{
    ReportPlan plan;
    // Dimmer modules have four channels: channel 13 is labelled "d03-1".
    plan.label = QStringLiteral("Dimmerausgang d") + PadToTwoDigits(std::int16_t(channel / 4)) + QLatin1Char('-') +
                 QString::number(channel % 4);
    plan.name = pd.array_DimmerOutputName[channel];
    plan.target = channel;
    // A dimmer cell counts as set as soon as one of its planes is; the default test would miss a
    // cell whose plane 0 is 0.
    plan.cellTest = CellTest::AnyPlane;
    plan.restartLine = dimmerRestartLine(pd.array_DimmerRestartLevel[channel]);
    useTargetMatrices(plan, pd, u"Dimmer");
    // Dimmer codes start behind the 1024 switch output codes, so the two ranges cannot meet:
    // channel 5 has code 1029 and channel 127 has 1151.
    plan.referenceCode = 1024 + channel;
    return buildReport(pd, plan);
}

QString listTimerReferences(const ProjectData &pd, std::int16_t timer)
{
    ReportPlan plan;
    plan.label = QStringLiteral("Timer T") + PadToTwoDigits(timer);
    plan.name = pd.array_TimerText[timer];
    plan.target = timer;
    useTargetMatrices(plan, pd, u"Timer");
    return buildReport(pd, plan);
}

QString listAudioDeviceReferences(const ProjectData &pd, std::int16_t device)
{
    ReportPlan plan;
    plan.label = QStringLiteral("Audiogerät A") + PadToTwoDigits(device);
    plan.name = pd.array_UpnpName[device];
    plan.target = device;
    useTargetMatrices(plan, pd, u"Upnp");
    return buildReport(pd, plan);
}

QString listFunctionModuleReferences(const ProjectData &pd, std::int16_t module)
{
    ReportPlan plan;
    plan.label = QStringLiteral("Funktionsmodul F") + PadToTwoDigits(module);
    plan.name = pd.array_TemplateText[module];
    plan.target = module;
    useTargetMatrices(plan, pd, u"Template");
    // The other reports keep the default of 1; here the first step of a timer is shown as 0.
    plan.firstTimerStep = 0;
    return buildReport(pd, plan);
}

QString listClockSelectionReferences(const ProjectData &pd, std::int16_t selection)
{
    ReportPlan plan;
    plan.label = QStringLiteral("Schaltuhrauswahl S") + QString::number(selection + 1);
    plan.name = pd.array_ClockName[selection];
    plan.target = selection;
    // The key matrix is the one event family set here, so the others stay nullptr. The plan holds
    // a pointer into pd, not a copy.
    plan.keys = &pd.array_matrix_Tasten_MSA;
    plan.weatherStationSuffix = false;
    return buildReport(pd, plan);
}

// The users of a sensor are listed whatever the chosen thermostat's in-use
// flag says: a sensor that weather functions or other thermostats read is
// in use even while this thermostat's own function is switched off.
QString listTemperatureSensorReferences(const ProjectData &pd, std::int16_t thermostat)
{
    const QString &sensor = pd.array_ThermoSens1[thermostat];
    const QString key = sensorKey(sensor);
    QString text = headerLine(QStringLiteral("Temperatursensor i") + PadToThreeDigits(thermostat), sensor) + CrLf;
    auto thermostatLine = [&](int t) {
        text += QStringLiteral("- Thermostatenmodul TH") + PadToThreeDigits(std::int16_t(t)) + QStringLiteral(": ") +
                pd.array_ThermoTitle.data()[t] + CrLf;
    };
    // The chosen thermostat matches its own key in this pass, so its own line is part of the list.
    for (int t = 0; t < model::Thermostats; ++t)
        if (sensorKey(pd.array_ThermoSens1.data()[t]) == key)
            thermostatLine(t);
    // A second pass keeps users of the second sensor behind those of the first. A thermostat that
    // names the sensor in both places gets two lines.
    for (int t = 0; t < model::Thermostats; ++t)
        if (sensorKey(pd.array_ThermoSens2.data()[t]) == key)
            thermostatLine(t);
    for (int w = 0; w < model::WeatherFunctions; ++w)
        if (sensorKey(pd.array_WeatherIndoorSensor.data()[w]) == key)
            text += QStringLiteral("- Wetterfunktion W") + PadToTwoDigits(std::int16_t(w)) + QStringLiteral(": ") +
                    pd.array_WeatherText.data()[w] + CrLf;
    text += CrLf;
    text += endLine();
    return text;
}

bool removeSwitchOutputReferences(ProjectData &pd, std::int16_t output)
{
    pd.array_SwitchOutputRestart[output] = 0;
    // The matrices differ in their number of sources, so the inner loop takes its bound from each
    // matrix, while the output is the same column in all of them.
    for (ActionMatrix *m : {&pd.array_matrix_Tasten_Switch, &pd.array_matrix_Wetter_Switch,
                            &pd.array_matrix_Schaltuhren_Switch, &pd.array_matrix_Timer_Switch,
                            &pd.array_matrix_Thermo_Switch, &pd.array_matrix_Template_Switch,
                            &pd.array_matrix_WebCam_Switch, &pd.array_matrix_Logic_Switch})
        for (int source = 0; source < m->sources(); ++source)
            m->cell(source, output, 0) = 0;
    return true;
}

QString joinReports(const QStringList &reports)
{
    QString text;
    // The blank line also follows the last report; an empty list gives an empty text.
    for (const QString &report : reports) {
        text += report;
        text += CrLf;
        text += CrLf;
    }
    return text;
}

QString joinedSwitchOutputReferences(const ProjectData &pd, const QList<std::int16_t> &outputs)
{
    QStringList reports;
    for (std::int16_t output : outputs)
        reports << listSwitchOutputReferences(pd, output);
    return joinReports(reports);
}

}  // namespace qov::backrefs
