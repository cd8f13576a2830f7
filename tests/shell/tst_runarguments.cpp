// The command line scripts/run.sh gives the program: the example project,
// or in its place the project the caller names, read from the folder the
// caller started in (the script itself works from the repository's root).

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the shell function run_arguments in a real bash, one process for each data row, and
// compares the argument list it prints with the expected one.
class TestRunArguments : public QObject {
    Q_OBJECT
private slots:
    void programArguments_data();
    void programArguments();
};

void TestRunArguments::programArguments_data()
{
    QTest::addColumn<QStringList>("given");
    // "FOLDER/" stands for the caller's folder.
    QTest::addColumn<QStringList>("expected");
    // This name stays relative, without the caller's folder in front, because the script works
    // from the repository's root.
    const QStringList example{"-o", "examples/Haus.qovnet"};
    QTest::newRow("nothing: the example") << QStringList{} << example;
    QTest::newRow("-o with a relative name") << QStringList{"-o", "mine.qovnet"}
                                             << QStringList{"-o", "FOLDER/mine.qovnet"};
    QTest::newRow("-o with an absolute name") << QStringList{"-o", "/data/mine.qovnet"}
                                              << QStringList{"-o", "/data/mine.qovnet"};
    QTest::newRow("a file alone") << QStringList{"../Haus 2.QOVNET"} << QStringList{"-o", "FOLDER/../Haus 2.QOVNET"};
    QTest::newRow("a name with blanks and minus signs") << QStringList{"-o", "mein -o Haus.qovnet"}
                                                        << QStringList{"-o", "FOLDER/mein -o Haus.qovnet"};
    // With no project among the arguments the example still comes first, and the caller's option
    // follows it.
    QTest::newRow("another option passes through") << QStringList{"-lang", "de"} << example + QStringList{"-lang", "de"};
    QTest::newRow("an option's value is no project")
        << QStringList{"-lang", "de", "mine.qovnet"} << QStringList{"-lang", "de", "-o", "FOLDER/mine.qovnet"};
    QTest::newRow("the first -o counts in the program, each is read from the folder")
        << QStringList{"-o", "a.qovnet", "-o", "b.qovnet"}
        << QStringList{"-o", "FOLDER/a.qovnet", "-o", "FOLDER/b.qovnet"};
}

void TestRunArguments::programArguments()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);
    QTemporaryDir caller;
    QVERIFY(caller.isValid());
    // Rows without the placeholder, such as the absolute name, come through this unchanged.
    expected.replaceInStrings(QStringLiteral("FOLDER/"), caller.path() + QLatin1Char('/'));

    QProcess bash;
    bash.setWorkingDirectory(caller.path());
    // With bash -c the first word after the command string becomes $0, here the script to source.
    // The caller's folder and the given arguments follow as "$@", so run_arguments receives the
    // folder first.
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"), QStringLiteral("set -euo pipefail; source \"$0\"; run_arguments \"$@\""),
                           QStringLiteral(QOV_SCRIPTS_DIR "/run-arguments.sh"), caller.path()} +
                   given);
    QVERIFY(bash.waitForFinished(10000));
    QCOMPARE(bash.readAllStandardError(), QByteArray());
    QCOMPARE(bash.exitCode(), 0);
    const QByteArray out = bash.readAllStandardOutput();
    // A NUL byte ends each argument, so blanks inside names survive. The last NUL is cut off
    // before the split, or the list would gain an empty entry at its end.
    QVERIFY2(out.endsWith('\0'), out.constData());
    QStringList arguments;
    for (const QByteArray &argument : out.chopped(1).split('\0'))
        arguments << QString::fromUtf8(argument);
    QCOMPARE(arguments, expected);
}

QTEST_MAIN(TestRunArguments)
#include "tst_runarguments.moc"
