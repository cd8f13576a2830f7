/*
 * Reduces the given sensor text and the one stored for each weather function to the part through
 * the first colon, and collects the indexes where the two agree.
 */
#include "core/sensorlinks.h"

#include "core/projectdata.h"

namespace qov {

QString sensorKey(const QString &sensor)
{
    const qsizetype colon = sensor.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : sensor.left(colon + 1);
}

QList<int> weatherFunctionsReadingSensor(const ProjectData &pd, const QString &sensor)
{
    QList<int> readers;
    const QString key = sensorKey(sensor);
    // Without this exit, the empty key would equal that of every stored text lacking a colon.
    if (key.isEmpty())
        return readers;
    for (int w = 0; w < model::WeatherFunctions; ++w) {
        const QString &indoor = pd.array_WeatherIndoorSensor[w];
        if (indoor != QLatin1String("---") && sensorKey(indoor) == key)
            readers << w;
    }
    return readers;
}

}  // namespace qov
