/*
 * Holds, for every device type, the rectangles of its picture that act as keys, and finds the key
 * under a point. The whole table is built once, on the first query, and is not changed afterwards.
 * Most types share a few common plates, while remote controls and other special devices have lists
 * of their own. A lookup takes the type's list and returns the first rectangle that holds the
 * point, so the order within a list decides where rectangles overlap.
 */
#include "inputs/catalogue/hitareas.h"

#include "inputs/catalogue/devicecatalogue.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace qov::inputs {

namespace {

// The full plate of the square push buttons, its two columns and its rows.
constexpr int PlateFrom = 300;
// The lower limits of the plates are exclusive like the upper ones: a coordinate of 301 to 3999
// can hit, 300 and 4000 cannot.
constexpr int PlateTo = 4000;
// Used as the right bound of the left column and the left bound of the right one; since bounds are
// exclusive, a point with x exactly 2100 falls between the two and hits neither.
constexpr int ColumnBound = 2100;

// The order here is left, right, top, bottom, not left, top, right, bottom; the numbers in the
// table below follow it.
HitArea area(int key, int left, int right, int top, int bottom) { return {key, left, right, top, bottom}; }

// Two columns split at ColumnBound, rows by their bounds; keys left first.
QList<HitArea> grid(std::initializer_list<int> rowBounds, std::initializer_list<int> rowKeys)
{
    // Each entry of rowKeys is the left key of a row and the right key is one higher. With row
    // bounds 300, 2115, 4000 and row keys 0, 2 the upper row gets keys 0 and 1, the lower one 2
    // and 3.
    QList<HitArea> areas;
    const std::vector<int> bounds(rowBounds);
    const std::vector<int> keys(rowKeys);
    // Neighbouring bounds form a row, so n rows need n + 1 bounds and n keys; a shorter key list
    // would be read past its end.
    for (std::size_t r = 0; r + 1 < bounds.size(); ++r) {
        areas.append(area(keys[r], PlateFrom, ColumnBound, bounds[r], bounds[r + 1]));
        areas.append(area(keys[r] + 1, ColumnBound, PlateTo, bounds[r], bounds[r + 1]));
    }
    return areas;
}

// Squares of 200 twips given by their exclusive lower bounds.
QList<HitArea> squares(std::initializer_list<std::array<int, 2>> corners)
{
    QList<HitArea> areas;
    // A square's key is its position in the list, so inserting or reordering corners renumbers the
    // keys behind them.
    int key = 0;
    for (const auto &c : corners) {
        areas.append(area(key, c[0], c[0] + 200, c[1], c[1] + 200));
        ++key;
    }
    return areas;
}

// Fills byType in its constructor: first the plates shared by several types, then one set() call
// per group of types with the same areas. A type that no call names keeps an empty list, which
// makes each point on its picture miss.
class Table {
public:
    Table()
    {
        // The single key of a one-key plate has number 2, not 0; the key numbers follow the
        // device's inputs rather than counting the visible keys.
        const QList<HitArea> one = {area(2, PlateFrom, PlateTo, PlateFrom, PlateTo)};
        const QList<HitArea> two = {area(2, PlateFrom, PlateTo, PlateFrom, 2115), area(3, PlateFrom, PlateTo, 2115, PlateTo)};
        // The upper half is one key, the lower half is split in two: y = 1000 gives key 1, y =
        // 2500 key 2 and y = 3500 key 3.
        const QList<HitArea> three = {area(1, PlateFrom, PlateTo, PlateFrom, 2115), area(2, PlateFrom, PlateTo, 2115, 3090),
                                      area(3, PlateFrom, PlateTo, 3090, PlateTo)};
        const QList<HitArea> four = {area(0, PlateFrom, PlateTo, PlateFrom, 1170), area(1, PlateFrom, PlateTo, 1170, 2115),
                                     area(2, PlateFrom, PlateTo, 2115, 3090), area(3, PlateFrom, PlateTo, 3090, PlateTo)};
        const QList<HitArea> sideBySide = {area(2, PlateFrom, ColumnBound, PlateFrom, PlateTo),
                                           area(3, ColumnBound, PlateTo, PlateFrom, PlateTo)};
        // Numbers the four quarters along the rows: 0 and 1 on top, 2 and 3 below. byColumn
        // further down has the same quarters but numbers them down the columns, so the two are not
        // interchangeable.
        const QList<HitArea> byRow = grid({PlateFrom, 2115, PlateTo}, {0, 2});
        // Keys 0 and 1 are left out because the top row starts at 2. For type 25 the point (2500,
        // 2500) lies in the right column of the middle row and gives key 5.
        const QList<HitArea> six = grid({PlateFrom, 2115, 3090, PlateTo}, {2, 4, 6});
        const QList<HitArea> eight = grid({PlateFrom, 1170, 2115, 3090, PlateTo}, {0, 2, 4, 6});
        const QList<HitArea> byColumn = {
            area(0, PlateFrom, ColumnBound, PlateFrom, 2115), area(1, PlateFrom, ColumnBound, 2115, PlateTo),
            area(2, ColumnBound, PlateTo, PlateFrom, 2115), area(3, ColumnBound, PlateTo, 2115, PlateTo)};

        set({1, 2, 3, 4, 59, 60, 123, 124}, one);
        set({5, 6, 7, 8, 125, 126}, two);
        set({9, 10, 11, 12, 127, 128}, three);
        set({13, 14, 15, 16, 129, 130}, four);
        set({17, 18, 19, 20, 46, 61, 62, 131, 132}, sideBySide);
        set({21, 22, 23, 24, 73, 97, 120, 133, 134}, byRow);
        set({25, 26, 27, 28, 135, 136}, six);
        set({29, 30, 31, 32, 74, 122, 137, 138}, eight);
        set({39, 42}, {area(0, PlateFrom, PlateTo, PlateFrom, PlateTo)});
        set({40}, {area(0, 615, 1300, 3150, 3650), area(1, 1300, 2110, 3150, 3650), area(2, 2110, 2900, 3150, 3650)});
        set({47, 63, 64}, byColumn);
        set({48}, grid({PlateFrom, 1515, 2730, PlateTo}, {0, 2, 6}));
        set({49, 50}, {area(2, 840, 3420, 840, 3420)});
        set({51, 52}, {area(2, 840, 3420, 840, 2160), area(3, 840, 3420, 2160, 3420)});
        set({53, 54}, {area(0, 840, 2115, 840, 2160), area(1, 840, 2115, 2160, 3420), area(2, 2115, 3420, 840, 2160),
                       area(3, 2115, 3420, 2160, 3420)});
        set({55, 56}, {area(2, 840, 3420, 840, 2160), area(1, 840, 2115, 2160, 3420), area(3, 2115, 3420, 2160, 3420)});
        // The lower key's area overlaps the upper keys' by one twip; the
        // upper keys are searched first and win there.
        set({57, 58}, {area(0, 840, 2115, 840, 2117), area(2, 2115, 3420, 840, 2117), area(3, 840, 3420, 2116, 3420)});
        set({65}, squares({{1685, 755},  {2015, 650},  {2360, 770},  {2390, 365},  {1535, 1100}, {1535, 1310},
                           {1865, 1100}, {1865, 1310}, {2195, 1100}, {2195, 1310}, {2510, 1115}, {2510, 1340},
                           {1580, 1760}, {1580, 1985}, {1895, 1760}, {1895, 1985}, {2195, 1760}, {2195, 1985},
                           {2480, 1775}, {2480, 2000}, {1745, 2360}, {2060, 2465}, {2345, 2345}}));
        set({66}, {area(0, 1425, 2040, 735, 1350), area(1, 2115, 2730, 735, 1350), area(2, 1425, 2040, 1470, 2085),
                   area(3, 2115, 2730, 1470, 2085)});
        set({67}, {area(0, 945, 2145, 960, 2160), area(1, 2146, 3405, 960, 2160), area(2, 945, 2145, 2161, 3405),
                   area(3, 2146, 3405, 2161, 3405)});
        set({71}, squares({{2000, 2165}, {1625, 1865}, {2000, 1865}, {2375, 1865}, {1625, 1585},
                           {2000, 1585}, {2375, 1585}, {1625, 1265}, {2000, 1265}, {2375, 1265},
                           {2000, 260},  {2510, 2165}, {2000, 2540}, {2000, 3260}, {1625, 2885},
                           {2375, 2885}, {1625, 2540}, {1625, 3260}, {2375, 2540}, {2375, 3260}}));
        set({81, 82, 83, 96, 98, 99}, {area(0, PlateFrom, PlateTo, PlateFrom, 2115), area(1, PlateFrom, PlateTo, 2115, PlateTo)});
        set({84, 85, 86, 100, 101, 102}, {area(0, 2130, PlateTo, PlateFrom, 2130), area(1, 2130, PlateTo, 2130, PlateTo),
                                          area(2, PlateFrom, 2130, PlateFrom, 2130), area(3, PlateFrom, 2130, 2130, PlateTo)});
        set({87}, {area(0, 2050, PlateTo, PlateFrom, 1590), area(1, 2050, PlateTo, 1590, PlateTo),
                   area(2, PlateFrom, 2050, PlateFrom, 1590), area(3, PlateFrom, 2050, 1590, PlateTo)});
        set({90}, {area(0, 1500, 2715, 1380, 2670)});
        set({91}, {area(0, 1500, 2715, 660, 1890), area(1, 1500, 2715, 2325, 3525)});
        set({92}, {area(0, 660, 1815, 660, 1890), area(1, 660, 1815, 2325, 3525), area(2, 2325, 3550, 660, 1890),
                   area(3, 2325, 3550, 2325, 3525)});
        set({119}, {area(0, PlateFrom, ColumnBound, PlateFrom, PlateTo), area(1, ColumnBound, PlateTo, PlateFrom, PlateTo)});
        set({121}, grid({PlateFrom, 1515, 2730, PlateTo}, {0, 2, 4}));
    }
    // Indexed directly by type code, hence the one extra element; index 0 stays empty.
    std::array<QList<HitArea>, LastDeviceType + 1> byType;

private:
    void set(std::initializer_list<int> types, const QList<HitArea> &areas)
    {
        // The index is not checked, so the types passed must not exceed LastDeviceType. A type
        // named in two calls would keep the areas of the later one.
        for (int t : types)
            byType[std::size_t(t)] = areas;
    }
};

const Table &table()
{
    // A local static is constructed on the first call and lives until the program ends, so
    // references into it stay valid for the callers.
    static const Table t;
    return t;
}

}  // namespace

const QList<HitArea> &hitAreas(int type)
{
    // Static because the function returns a reference; a local list would be gone when the caller
    // reads it.
    static const QList<HitArea> none;
    // The type is checked before it is used as an index, so any integer may be passed in.
    return isDeviceType(type) ? table().byType[std::size_t(type)] : none;
}

int keyAtPicturePoint(int type, int x, int y)
{
    // The first match wins. On types 57 and 58 the point (2000, 2116) lies too low for nothing: it
    // is inside key 0 and not yet inside key 3, whose top bound is exclusive.
    for (const HitArea &a : hitAreas(type)) {
        if (a.contains(x, y))
            return a.key;
    }
    return NoKey;
}

}  // namespace qov::inputs
