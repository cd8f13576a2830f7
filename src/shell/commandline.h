#pragma once
// The program's command-line options.

#include <QMap>
#include <QString>
#include <QStringList>

namespace qov {

// The options of the arguments (without the program's own path). The
// system has already split the arguments, so "-o" takes the next argument
// whole as the file to open, blanks and minus signs included. Every other
// option is a minus, one or more word characters, one blank and a value
// that ends before the next blank or minus ("-([\w]+) ([^- ]*)" over the
// arguments joined by blanks); "-v1" without the blank is no option. Keys
// compare exactly; when a key occurs twice the first one counts.
QMap<QString, QString> parseCommandLine(const QStringList &arguments);

}  // namespace qov
