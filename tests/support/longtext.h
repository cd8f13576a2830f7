#pragma once
// A text at the longest a field holds (what the project file's readers
// leave of a longer one) in a window: the cases a window's test goes
// through, what the installer does to the field in each, and the whole
// check of a window that lists its entries as "NN: text" in "List1" and
// edits the chosen entry's text in a field.

#include "core/constants.h"
#include "core/projectdata.h"
#include "support/controls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QTest>

namespace qov::test {

// `start`, filled up to the longest text a field holds.
inline QString longestText(const QString &start, char fill)
{
    return start + QString(kLongestText - start.size(), QLatin1Char(fill));
}

// The cases: the field left alone, clicked into, edited (its first
// character deleted).
inline void addLongestTextCases()
{
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<bool>("edited");
    QTest::newRow("untouched") << false << false;
    QTest::newRow("clicked into") << true << false;
    QTest::newRow("edited") << true << true;
}

// The text the stored one should be after the case.
inline QString longestTextAfterwards(const QString &stored)
{
    QFETCH(bool, edited);
    return edited ? stored.mid(1) : stored;
}

// What the installer does to the field holding `stored` in the case: a
// click into it shows the whole text.
inline void workOnLongestText(QLineEdit *field, const QString &stored)
{
    QFETCH(bool, clicked);
    QFETCH(bool, edited);
    if (clicked) {
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->text() == stored);
    }
    if (edited) {
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
    }
}

// True when a list entry, tab or row shows the start of `text` after
// `prefix`, short enough to lay out at once.
inline bool showsStartOf(const QString &shown, const QString &prefix, const QString &text)
{
    return shown.startsWith(prefix + text.left(100)) && shown.size() < 200;
}

// A window of that kind on entry 0's text at the longest: the list shows
// its start, the field the whole text once the installer is at it, and
// only an edit changes `text`, the stored text of entry 0.
template <class Window, class ClickRow>
void checkLongestListText(ProjectData &data, QString &text, const QString &fieldName, ClickRow clickRow)
{
    const QString stored = longestText(QStringLiteral("Eintrag"), 'e');
    const QString expected = longestTextAfterwards(stored);
    text = stored;
    Window w(data);
    w.show();
    clickRow(w, 0);
    auto *field = child<QLineEdit>(w, fieldName);
    workOnLongestText(field, stored);
    clickRow(w, 1);
    clickRow(w, 0);
    clickRow(w, 1);
    QVERIFY(text == expected);
    const QString entry = child<QListWidget>(w, QStringLiteral("List1"))->item(0)->text();
    QVERIFY2(showsStartOf(entry, QStringLiteral("00: "), expected), qPrintable(entry.left(300)));
    clickRow(w, 0);
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->text() == expected);
}

}  // namespace qov::test
