// Writes a version-10 seed for fuzz_open_file: every addition filled, so
// the fuzzer starts inside the reserve lines and the blocks after them.
// The three longest reserve lines are cut after their first items (the
// reader notes that after the conversion question and reads on), which
// keeps the seed small enough to mutate.

#include "support/oldfilebuilder.h"
#include "support/oldfilebuilder10.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    using qov::test::OldFile10;
    OldFile10::Options o;
    o.version = 10520;
    o.used = {0, 1};
    o.keys = {5};
    o.clocks = {2};
    o.timerEvents = {7};
    OldFile10 file(o);
    file.fillAdditions();
    QStringList &reserve = file.lines(OldFile10::Reserve);
    for (int line : {12, 13, 23}) {
        const QStringList items = reserve[line].split(QLatin1Char('\r'));
        reserve[line] = qov::test::itemLine(items.mid(0, 200));
    }
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("version10.qov"));
    return file.write(path) ? 0 : 1;
}
