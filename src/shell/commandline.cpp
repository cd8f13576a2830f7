#include "shell/commandline.h"

#include <QRegularExpression>

namespace qov {

QMap<QString, QString> parseCommandLine(const QStringList &arguments)
{
    // The file after "-o" is taken out before the rest is matched: its
    // blanks and minus signs belong to the name. An empty argument stands
    // in its place so "-o" still reads as an option with an empty value
    // and does not swallow the option after it.
    QStringList rest;
    QString file;
    bool haveFile = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        rest.append(arguments.at(i));
        if (arguments.at(i) == QLatin1String("-o") && i + 1 < arguments.size()) {
            if (!haveFile) {
                file = arguments.at(i + 1);
                haveFile = true;
            }
            rest.append(QString());
            ++i;
        }
    }

    static const QRegularExpression option(QStringLiteral("-([\\w]+) ([^- ]*)"));
    QMap<QString, QString> options;
    const QString text = rest.join(QLatin1Char(' '));
    for (auto it = option.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!options.contains(m.captured(1)))
            options.insert(m.captured(1), m.captured(2));
    }
    if (haveFile)
        options.insert(QStringLiteral("o"), file);
    return options;
}

}  // namespace qov
