// The drawn device pictures: they show exactly the key areas that clicks
// are tested against, and each is drawn once.

#include "inputs/catalogue/devicecatalogue.h"
#include "inputs/catalogue/hitareas.h"
#include "inputs/ui/keypanelpictures.h"

#include <QTest>

using namespace qov::inputs;
using namespace qov::inputs::ui;

// Checks the drawn key panel pictures against the catalogue's hit areas, and checks that the
// shared copies are cached. Each data row draws a fresh large picture of one device type and
// samples pixels just inside and just outside its hit areas, looking for the key fill colour. Hit
// areas are in layout units, 15 to a pixel, so a sample point is divided by 15 before its pixel is
// read.
class tst_KeyPanelPictures : public QObject {
    Q_OBJECT

private slots:
    void drawnKeyAreasAreTheHitAreas_data();
    void drawnKeyAreasAreTheHitAreas();
    void picturesAreCached();
};

void tst_KeyPanelPictures::drawnKeyAreasAreTheHitAreas_data()
{
    QTest::addColumn<int>("type");
    for (int type = FirstDeviceType; type <= LastDeviceType; ++type) {
        // A type without hit areas gets no row, since it has no key to sample.
        if (!hitAreas(type).isEmpty())
            QTest::addRow("%d", type) << type;
    }
}

void tst_KeyPanelPictures::drawnKeyAreasAreTheHitAreas()
{
    QFETCH(int, type);
    const QImage picture = KeyPanelPictures::drawLarge(type);
    QCOMPARE(picture.size(), QSize(281, 281));
    const QRgb fill = KeyAreaFill;
    auto pixelAt = [&](int x, int y) { return picture.pixel(x / 15, y / 15); };
    // The terminal dots where the panel's lines end may cover a corner.
    auto nearTerminal = [&](int x, int y) {
        // Line ends become picture coordinates once the picture's origin is taken off. A dot is
        // near when it lies within 90 units, or 6 pixels, on both axes.
        for (const LinePlace &l : catalogueRow(type).layout.lines) {
            if (std::abs(l.x2 - PictureLeft - x) < 90 && std::abs(l.y2 - PictureTop - y) < 90)
                return true;
        }
        return false;
    };
    for (const HitArea &a : hitAreas(type)) {
        const int cx = (a.left + a.right) / 2;
        const int cy = (a.top + a.bottom) / 2;
        // Inside, in the upper corners away from the number, the key's colour.
        for (const QPoint &p : {QPoint(a.left + 30, a.top + 30), QPoint(a.right - 30, a.top + 30)}) {
            if (!nearTerminal(p.x(), p.y()))
                QCOMPARE(pixelAt(p.x(), p.y()), fill);
        }
        // Outside each side, where no other key lies, none of it.
        const int gap = 60;
        // 60 units put the sample 4 pixels beyond the edge, level with the middle of that side.
        const QList<QPoint> outside = {{a.left - gap, cy}, {a.right + gap, cy}, {cx, a.top - gap}, {cx, a.bottom + gap}};
        for (const QPoint &p : outside) {
            if (p.x() < 0 || p.y() < 0 || p.x() >= PictureSize || p.y() >= PictureSize)
                continue;
            if (keyAtPicturePoint(type, p.x(), p.y()) != NoKey)
                continue;
            bool onOther = false;
            // The margin of 30 units keeps samples off the borders of neighbouring keys. The key's
            // own area never matches here, because its samples lie 60 units out.
            for (const HitArea &o : hitAreas(type))
                onOther |= p.x() >= o.left - 30 && p.x() <= o.right + 30 && p.y() >= o.top - 30 && p.y() <= o.bottom + 30;
            if (!onOther)
                QVERIFY2(pixelAt(p.x(), p.y()) != fill, qPrintable(QStringLiteral("key %1 at %2,%3").arg(a.key).arg(p.x()).arg(p.y())));
        }
    }
}

void tst_KeyPanelPictures::picturesAreCached()
{
    // Equal cache keys mean shared image data, so drawing the picture a second time would show up
    // as a new key.
    const qint64 first = KeyPanelPictures::large(30).cacheKey();
    QCOMPARE(KeyPanelPictures::large(30).cacheKey(), first);
    QVERIFY(KeyPanelPictures::large(31).cacheKey() != first);
    QCOMPARE(KeyPanelPictures::small(30).size(), QSize(57, 57));
    // Type 500 is expected to end up with the very picture of type 80, not a copy of it.
    QCOMPARE(KeyPanelPictures::large(500).cacheKey(), KeyPanelPictures::large(80).cacheKey());
    QVERIFY(KeyPanelPictures::drawInvertGlyph(0) != KeyPanelPictures::drawInvertGlyph(1));
    QVERIFY(!KeyPanelPictures::invertGlyph(0).isNull());
}

QTEST_MAIN(tst_KeyPanelPictures)
#include "tst_keypanelpictures.moc"
