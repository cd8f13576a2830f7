/*
 * Checks three helpers for list widgets: adding a combo box entry with a number attached, finding
 * an entry by that number, and setting colour and weight across a tree item's columns. The widgets
 * are never shown, since the tests read back only stored item data.
 */
#include "core/ui/listcontrols.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>

using namespace qov::ui;

class TestListControls : public QObject {
    Q_OBJECT
private slots:
    void addComboItemKeepsData();
    void findComboItemData_data();
    void findComboItemData();
    void listItemStyle_data();
    void listItemStyle();
};

void TestListControls::addComboItemKeepsData()
{
    QComboBox combo;
    combo.addItem(QStringLiteral("schon da"));
    AddComboItem(combo, QStringLiteral("o05-3: Licht"), 43);
    AddComboItem(combo, QStringLiteral("o05-4: Flur"), -7);
    // The entry already there keeps row 0 and the new ones are appended as rows 1 and 2.
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(1), QStringLiteral("o05-3: Licht"));
    QCOMPARE(combo.itemData(1, Qt::UserRole).toInt(), 43);
    QCOMPARE(combo.itemText(2), QStringLiteral("o05-4: Flur"));
    QCOMPARE(combo.itemData(2, Qt::UserRole).toInt(), -7);
}

void TestListControls::findComboItemData_data()
{
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("expected");
    // Rows 1 and 2 both carry 5, and the lower one wins. Searching for -1 must give row 3, so the
    // number sought is not confused with the -1 for absent.
    QTest::newRow("first of two equal") << 5 << 1;
    QTest::newRow("negative") << -1 << 3;
    QTest::newRow("absent") << 99 << -1;
    // The entry added without data answers for 0, as the old lists did.
    QTest::newRow("zero") << 0 << 0;
}

void TestListControls::findComboItemData()
{
    QFETCH(int, data);
    QFETCH(int, expected);
    QComboBox combo;
    combo.addItem(QStringLiteral("ohne Daten"));
    AddComboItem(combo, QStringLiteral("a"), 5);
    AddComboItem(combo, QStringLiteral("b"), 5);
    AddComboItem(combo, QStringLiteral("c"), -1);
    QCOMPARE(FindComboItemData(combo, data), expected);
    QComboBox empty;
    // Without entries even 0 is not found, unlike in the list above, where row 0 answers for it.
    QCOMPARE(FindComboItemData(empty, data), -1);
}

void TestListControls::listItemStyle_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("red, bold") << 0x0000FF << true << QColor(255, 0, 0);
    // Red is in the lowest byte: 3368601 is 0x336699, so red is 0x99 = 153, green 0x66 = 102 and
    // blue 0x33 = 51.
    QTest::newRow("336699, plain") << 3368601 << false << QColor(153, 102, 51);
    QTest::newRow("system flag ignored") << int(0x80FF0000) << true << QColor(0, 0, 255);
}

void TestListControls::listItemStyle()
{
    QFETCH(int, colour);
    QFETCH(bool, bold);
    QFETCH(QColor, expected);
    QTreeWidget tree;
    tree.setColumnCount(4);
    // Only two columns carry text; the style must reach the empty ones too.
    auto *item = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Taster"), QStringLiteral("EG")});
    // Starts from the opposite weight, so the helper must clear bold as well as set it.
    QFont start = item->font(0);
    start.setBold(!bold);
    for (int c = 0; c < 4; ++c)
        item->setFont(c, start);
    SetListItemStyle(*item, colour, bold);
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(item->font(c).bold(), bold);
        QCOMPARE(item->foreground(c).color(), expected);
    }

    // An item outside any tree styles the columns it has.
    QTreeWidgetItem loose(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // With no tree to give a column count, the three texts decide how many columns there are.
    SetListItemStyle(loose, colour, bold);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(loose.font(c).bold(), bold);
        QCOMPARE(loose.foreground(c).color(), expected);
    }
}

QTEST_MAIN(TestListControls)
#include "tst_listcontrols.moc"
