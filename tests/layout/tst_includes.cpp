// The areas of src/ depend on each other in one direction only. This test
// reads every include between areas and names each one that runs against
// the table of allowed dependencies, with its file and line.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Where a file or header sits: its area (the first folder below src/) and
// whether it belongs to the area's windows (a "ui" folder on its path).
struct Place {
    // Decides which row of the table applies; app and shell have no row and are handled before the
    // lookup.
    QString area;
    bool ui = false;
};

// Expects a path relative to src/ with forward slashes, which is also how the includes between
// areas are written.
Place placeOf(const QString &pathBelowSrc)
{
    const QStringList parts = pathBelowSrc.split(QLatin1Char('/'));
    Place place;
    place.area = parts.value(0);
    // The first folder and the file name are cut off before the search, so only a folder in
    // between counts. "master/ui/setup.cpp" leaves "ui", "core/areas.h" leaves nothing, and a file
    // that is itself called ui would not make its area a window.
    place.ui = parts.mid(1, parts.size() - 2).contains(QStringLiteral("ui"));
    return place;
}

// Every name listed here gets the same row in the table below, so a new editor area only has to be
// added here.
const QStringList kEditors = {QStringLiteral("inputs"),   QStringLiteral("actions"), QStringLiteral("outputs"),
                              QStringLiteral("timeprograms"), QStringLiteral("weather"), QStringLiteral("climate"),
                              QStringLiteral("webapp")};

// The areas whose logic an area's logic may use (itself included).
QSet<QString> logicUses(const QString &area)
{
    // Built once, on the first call. By then kEditors is filled, because the tests run after the
    // file's constants are set up.
    static const QHash<QString, QSet<QString>> table = [] {
        QHash<QString, QSet<QString>> t;
        t[QStringLiteral("platform")] = {QStringLiteral("platform")};
        t[QStringLiteral("core")] = {QStringLiteral("core"), QStringLiteral("platform")};
        t[QStringLiteral("projectfile")] = {QStringLiteral("projectfile"), QStringLiteral("core"),
                                            QStringLiteral("platform")};
        t[QStringLiteral("master")] = {QStringLiteral("master"), QStringLiteral("projectfile"), QStringLiteral("core"),
                                       QStringLiteral("platform")};
        t[QStringLiteral("backrefs")] = {QStringLiteral("backrefs"), QStringLiteral("core"),
                                         QStringLiteral("platform")};
        // Each editor's row names the editor itself and the shared areas but no other editor,
        // which keeps the editors independent of each other.
        for (const QString &editor : kEditors)
            t[editor] = {editor,
                         QStringLiteral("core"),
                         QStringLiteral("projectfile"),
                         QStringLiteral("master"),
                         QStringLiteral("backrefs"),
                         QStringLiteral("platform")};
        return t;
    }();
    // An unknown area yields an empty set. Every row holds at least its own area, so empty can
    // only mean that the row is missing.
    return table.value(area);
}

// Null when `from` may include `header`, else why not.
QString refusal(const QString &from, const QString &header)
{
    // The order of the checks matters: app and shell have no row in the table, so both have to be
    // settled before the lookup or they would be reported as unknown areas.
    const Place f = placeOf(from);
    const Place h = placeOf(header);
    // The program and the shell sit above everything.
    // The program's own files share their headers.
    if (f.area == QLatin1String("app"))
        return QString();
    // The shell may use any area, windows included, with the program as the one exception.
    if (f.area == QLatin1String("shell"))
        return h.area == QLatin1String("app") ? QStringLiteral("nothing includes the program") : QString();
    if (h.area == QLatin1String("shell"))
        return QStringLiteral("only the program uses the shell");
    if (h.area == QLatin1String("app"))
        return QStringLiteral("nothing includes the program");
    const QSet<QString> uses = logicUses(f.area);
    if (uses.isEmpty())
        return QStringLiteral("area %1 is not in the table").arg(f.area);
    if (!uses.contains(h.area))
        return QStringLiteral("%1 may not use %2").arg(f.area, h.area);
    // From here on the area itself is permitted, and only window headers need a further look.
    if (!h.ui)
        return {};
    // This holds inside one area too: master/transfer.cpp may not include master/ui/initflash.h.
    if (!f.ui)
        return QStringLiteral("logic never includes a window header");
    // A window may use its own windows and the shared widgets of core and
    // the Master; another editor's window opens through the registry.
    if (h.area == f.area || h.area == QLatin1String("core") || h.area == QLatin1String("master"))
        return {};
    return QStringLiteral("a window of %1 may not include a window of %2; open it through the window registry")
        .arg(f.area, h.area);
}

// Every refused include below srcDir as "path:line: include - why".
QStringList refusedIncludes(const QString &srcDir)
{
    // Only includes in quotes match, so system and Qt headers in angle brackets are never judged.
    // The pattern is not tied to the line end, so a trailing comment does no harm.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([^"]+)\")"));
    QStringList found;
    const QDir root(srcDir);
    QDirIterator it(srcDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    // Paths are taken relative to srcDir because placeOf reads the first folder as the area.
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    // The directory iterator promises no order; sorting keeps the report the same on every
    // machine.
    files.sort();
    for (const QString &file : files) {
        QFile f(root.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        int lineNumber = 0;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            // Counted before any line is skipped, so blank lines and lines without an include are
            // part of the reported number.
            ++lineNumber;
            const QRegularExpressionMatch m = include.match(line);
            if (!m.hasMatch())
                continue;
            const QString header = m.captured(1);
            // A header without a folder has no area that could be judged, so it is passed over
            // before refusal sees it.
            if (!header.contains(QLatin1Char('/')) || header.endsWith(QLatin1String(".moc")))
                continue;  // generated headers and moc output
            const QString why = refusal(file, header);
            // Permission is a null string, so the test is isNull. The last two values go in with
            // one call, so a percent sign in the header cannot be taken for a marker.
            if (!why.isNull())
                found << QStringLiteral("src/%1:%2: \"%3\" - %4").arg(file).arg(lineNumber).arg(header, why);
        }
    }
    return found;
}

// Creates the missing folders as well. A failed QVERIFY marks the test as failed but only leaves
// this helper, not the test that called it. The file is closed on return, so the text is on disk
// before it is scanned.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

class TestIncludes : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void refusalNamesFileAndLine();
    void sourceTreeFollowsTheTable();
};

void TestIncludes::rule_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("core uses platform") << "core/areas.cpp" << "platform/ansi.h" << true;
    QTest::newRow("core reaches up to projectfile") << "core/startup.cpp" << "projectfile/projectfile.h" << false;
    QTest::newRow("platform reaches up to core") << "platform/ansi.cpp" << "core/numbers.h" << false;
    // The area is allowed, its own even, so this row fails on the window rule alone.
    QTest::newRow("logic includes its own window") << "master/transfer.cpp" << "master/ui/initflash.h" << false;
    // A subfolder that is not called ui still counts as logic.
    QTest::newRow("subfolder logic includes a window") << "master/descriptor/run.cpp" << "core/ui/twips.h" << false;
    QTest::newRow("window uses shared widgets") << "master/ui/setup.cpp" << "core/ui/ipanzeige.h" << true;
    QTest::newRow("master uses projectfile") << "master/transfer.cpp" << "projectfile/projectfile.h" << true;
    QTest::newRow("projectfile uses master") << "projectfile/projectfile.cpp" << "master/transfer.h" << false;
    QTest::newRow("editor uses backrefs") << "outputs/setup.cpp" << "backrefs/reports.h" << true;
    QTest::newRow("backrefs uses an editor") << "backrefs/reports.cpp" << "outputs/setup.h" << false;
    QTest::newRow("backrefs uses the Master") << "backrefs/reports.cpp" << "master/transfer.h" << false;
    QTest::newRow("editor uses another editor's logic") << "actions/editor.cpp" << "outputs/lists.h" << false;
    // The table already refuses this pair, since outputs is not in the row of actions; the rule
    // about windows is not reached.
    QTest::newRow("editor window opens another editor's window")
        << "actions/ui/editor.cpp" << "outputs/ui/markierung.h" << false;
    QTest::newRow("editor window uses its keypanel subfolder")
        << "inputs/ui/einmask8.cpp" << "inputs/keypanel/engine.h" << true;
    QTest::newRow("editor window uses Master windows") << "inputs/ui/x.cpp" << "master/ui/password.h" << true;
    QTest::newRow("shell uses every area") << "shell/ui/haupt.cpp" << "outputs/ui/actmask_init.h" << true;
    // Refused by the check for the shell, ahead of the table, although the including file is a
    // window.
    QTest::newRow("core uses the shell") << "core/ui/fotos.cpp" << "shell/ui/haupt.h" << false;
    QTest::newRow("program uses everything") << "app/main.cpp" << "master/ui/setup.h" << true;
    QTest::newRow("program's own parts") << "app/main.cpp" << "app/programwindows.h" << true;
    QTest::newRow("unknown area") << "gadgets/x.cpp" << "core/numbers.h" << false;
}

void TestIncludes::rule()
{
    QFETCH(QString, from);
    QFETCH(QString, header);
    QFETCH(bool, allowed);
    // Only yes or no is compared here; the wording of one reason is checked in the next test.
    QCOMPARE(refusal(from, header).isNull(), allowed);
}

void TestIncludes::refusalNamesFileAndLine()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The forbidden include stands on the fourth line behind a blank one, so the count has to
    // include lines that do not match.
    writeFile(dir.filePath(QStringLiteral("core/areas.cpp")),
              "#include \"core/areas.h\"\n\n#include \"platform/ansi.h\"\n#include \"projectfile/projectfile.h\"\n");
    // A header without a folder must not be reported, and the window include below is an allowed
    // one, so exactly one refusal remains.
    writeFile(dir.filePath(QStringLiteral("core/version.cpp")), "#include \"buildinfo.h\"\n");
    writeFile(dir.filePath(QStringLiteral("master/ui/setup.cpp")), "#include \"core/ui/ipanzeige.h\"\n");
    // The temporary folder takes the place of src/ itself. The "src/" in the expected text comes
    // from the format string, not from the path.
    const QStringList refused = refusedIncludes(dir.path());
    QCOMPARE(refused, QStringList{QStringLiteral(
                          "src/core/areas.cpp:4: \"projectfile/projectfile.h\" - core may not use projectfile")});
}

void TestIncludes::sourceTreeFollowsTheTable()
{
    // The build has to define QOV_SOURCE_DIR as a string literal that names the src folder itself,
    // because the first folder below it is read as the area.
    const QStringList refused = refusedIncludes(QStringLiteral(QOV_SOURCE_DIR));
    // All refusals are joined into one failure, so a single run shows the complete list.
    if (!refused.isEmpty())
        QFAIL(qPrintable(QStringLiteral("includes against the allowed dependencies:\n") + refused.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestIncludes)
#include "tst_includes.moc"
