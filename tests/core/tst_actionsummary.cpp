/*
 * Checks the summary text that tells which kinds of action a source triggers. Each data row fills
 * cells in a family's tables for one source, asks actionSummary for the letters and compares them
 * with the expected text. A second test makes sure that a source sees only its own rows and that
 * unknown sources or families give an empty text.
 */
#include "core/actionsummary.h"
#include "core/matrix.h"
#include "core/projectdata.h"

#include <QTest>

#include <memory>

using namespace qov;

// One routine summarises every editor's events; each family has its own
// tables and letters, and the rules about planes and signs decide whether a
// button reads "used" or "empty".
class TestActionSummary : public QObject {
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
    void otherSourcesStayEmpty();
};

struct Cell {
    const char16_t *target;
    int index;
    int plane;
    std::int16_t value;
};

// QTest's columns carry the cells inside a QVariant, so the list type must be declared as a
// metatype before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(QList<Cell>)

void TestActionSummary::summary_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<Cell>>("cells");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("expected");

    QTest::newRow("clock switch and audio") << "Schaltuhren" << 7
        << QList<Cell>{{u"Switch", 1023, 0, 1}, {u"Upnp", 31, 0, 2}} << "ODTFA" << "OA";
    QTest::newRow("clock decentral") << "Schaltuhren" << 255
        << QList<Cell>{{u"TASwitch", 511, 0, 1}} << "ODTFA" << "O";
    // Switch and TASwitch values on planes 1 and 2 do not count, whereas the dimmer row with plane
    // 3 below does. A negative dimmer value leaves the letter out too.
    QTest::newRow("switch plane 1 alone") << "Schaltuhren" << 3
        << QList<Cell>{{u"Switch", 5, 1, 30}, {u"TASwitch", 5, 2, 4}} << "ODTFA" << "";
    QTest::newRow("negative dimmer") << "Schaltuhren" << 3
        << QList<Cell>{{u"Dimmer", 0, 2, -1}} << "ODTFA" << "";
    QTest::newRow("dimmer last plane") << "Schaltuhren" << 3
        << QList<Cell>{{u"Dimmer", 127, 3, 1}} << "ODTFA" << "D";
    QTest::newRow("volume alone") << "Timer" << 10
        << QList<Cell>{{u"volume", 4, 0, 50}} << "ODFAU" << "";
    // The letters come in the order of the offered set, not of the cells: the timer is filled in
    // first, but D stands before T.
    QTest::newRow("timer and dimmer") << "Schaltuhren" << 0
        << QList<Cell>{{u"Timer", 63, 0, 1}, {u"Dimmer", 2, 0, 100}} << "ODTFA" << "DT";
    // Timers do not act on timers: a letter outside the set is never shown.
    QTest::newRow("letter not offered") << "Wetter" << 63
        << QList<Cell>{{u"Timer", 3, 0, 1}, {u"MSA", 3, 0, 1}} << "ODFAU" << "U";
    QTest::newRow("weather all kinds") << "Wetter" << 63
        << QList<Cell>{{u"Switch", 0, 0, 1}, {u"Dimmer", 0, 0, 1}, {u"Timer", 0, 0, 1},
                       {u"Template", 0, 0, 1}, {u"Upnp", 0, 0, 1}, {u"MSA", 0, 0, 1}}
        << "ODTFAU" << "ODTFAU";
    // Function modules have no function-module table of their own.
    QTest::newRow("template family without F table") << "Template" << 447
        << QList<Cell>{{u"Switch", 9, 0, 1}} << "ODTFAU" << "O";
    QTest::newRow("camera dimmer and function") << "WebCam" << 63
        << QList<Cell>{{u"Dimmer", 5, 1, 3}, {u"Template", 63, 0, 1}} << "ODTFA" << "DF";
}

void TestActionSummary::summary()
{
    QFETCH(QString, family);
    QFETCH(int, source);
    QFETCH(QList<Cell>, cells);
    QFETCH(QString, letters);
    QFETCH(QString, expected);

    auto data = std::make_unique<ProjectData>();
    for (const Cell &c : cells) {
        // A missing table would be a null pointer here; the check ends the row with the family and
        // table name before anything is written.
        ActionMatrix *m = data->matrix(family, QStringView(c.target));
        QVERIFY2(m, qPrintable(family + u' ' + QStringView(c.target).toString()));
        m->at(source, c.index, c.plane) = c.value;
    }
    QCOMPARE(actionSummary(*data, family, source, letters), expected);
}

void TestActionSummary::otherSourcesStayEmpty()
{
    auto data = std::make_unique<ProjectData>();
    // Rows 4 and 6 next to the filled row 5 must stay empty, which catches an index shifted by
    // one.
    data->matrix(u"Logic", u"Switch")->at(5, 0, 0) = 1;
    QCOMPARE(actionSummary(*data, u"Logic", 5, u"ODTFAU"), QStringLiteral("O"));
    QCOMPARE(actionSummary(*data, u"Logic", 4, u"ODTFAU"), QString());
    QCOMPARE(actionSummary(*data, u"Logic", 6, u"ODTFAU"), QString());
    // Sources outside a family never read past its rows.
    QCOMPARE(actionSummary(*data, u"Logic", -1, u"ODTFAU"), QString());
    QCOMPARE(actionSummary(*data, u"Logic", 1 << 20, u"ODTFAU"), QString());
    QCOMPARE(actionSummary(*data, u"Nichts", 0, u"ODTFAU"), QString());
}

QTEST_GUILESS_MAIN(TestActionSummary)
#include "tst_actionsummary.moc"
