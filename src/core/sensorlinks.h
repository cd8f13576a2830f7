#pragma once
// How the weather functions name a thermostat's temperature sensor: by the
// sensor text, which refers to the same sensor as long as its part up to
// and including the first ":" agrees. The input window's sensor removal and
// the thermostat window's delete both untie the functions that read it.

#include <QList>
#include <QString>

namespace qov {

class ProjectData;

// A sensor text up to and including its first colon; empty without one.
QString sensorKey(const QString &sensor);

// The weather functions, in order, whose indoor sensor names the same
// sensor as `sensor`; none for a text without a colon.
QList<int> weatherFunctionsReadingSensor(const ProjectData &pd, const QString &sensor);

}  // namespace qov
