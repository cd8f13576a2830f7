#pragma once
// The Web-App's tree of areas (areas, their rooms, the rooms' combinations
// below one root titled "Root") and the links of the key-panel combinations
// to the areas that stand for them.
//
// Ownership: a parent's child list owns its children; lists built from the
// tree (GetAllNestedAreas) and combinations share that ownership, so an area
// removed from the tree stays valid for whoever still holds it. Parent is a
// plain back pointer and never owns.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <variant>

namespace qov {

class CArea;
class CCombination;
using AreaPtr = std::shared_ptr<CArea>;
using CombinationPtr = std::shared_ptr<CCombination>;

// A new identifier: the 16 bytes of a new GUID in their memory order, two
// upper-case hexadecimal digits each, grouped 8-4-4-4-12.
QString NewGuid();

namespace json {

enum class Escape {
    // The data-store line: only the quotation mark, the reverse solidus and
    // control characters are escaped; umlauts and "/" stay as they are.
    Line,
    // Plain ASCII: "/" escaped too, and every character outside 32 to 126
    // as \u00XX of its code in the installer's code page.
    Ascii,
};
void appendString(QString &out, const QString &text, Escape escape = Escape::Line);

// "[" + the elements, each appended by write(out, element), separated by
// commas + "]".
template <class Range, class Write>
void appendArray(QString &out, const Range &items, Write write)
{
    out += QLatin1Char('[');
    bool first = true;
    for (const auto &item : items) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        write(out, item);
    }
    out += QLatin1Char(']');
}

// The text an object's SerializeTo appends, on its own.
template <class T>
QString serialized(const T &object)
{
    QString out;
    object.SerializeTo(out);
    return out;
}

}  // namespace json

// A keyed list position (from 1) or key, as the list members accept them.
using IndexOrKey = std::variant<int, QString>;

// Keyed lists refuse a key they hold already with error 457.
[[noreturn]] void raiseDuplicateKey(const QString &source);
// Records a list member's key: an empty key records nothing, one already
// recorded raises error 457 and leaves the keys as they were.
void insertKey(QSet<QString> &keys, const QString &key, const QString &source);

class CAreaList {
public:
    // Appends the area under the key (an empty key: no key). A key already
    // present raises error 457 and changes nothing. Returns the area.
    AreaPtr Add(const AreaPtr &aArea, const QString &sKey);
    // Error 9 for a position outside the list, error 5 for an unknown key.
    AreaPtr Item(const IndexOrKey &vntIndexKey) const;
    int Count() const { return int(m_items.size()); }
    void Remove(const IndexOrKey &vntIndexKey);
    bool ContainsKey(const QString &sKey) const { return m_keys.contains(sKey); }

    // For-each over the members in list order.
    QList<AreaPtr>::const_iterator begin() const { return m_items.cbegin(); }
    QList<AreaPtr>::const_iterator end() const { return m_items.cend(); }

    // The areas aLevel levels below the members, each under its Guid;
    // level 0 gives the members themselves, a negative level nothing.
    CAreaList GetAllNestedAreas(std::int16_t aLevel) const;
    // A stable ascending order by SortOrder, members re-keyed by Guid; with
    // doRecursive the children of every member are ordered too.
    void OrderBySortOrder(bool doRecursive);
    QString Serialize() const { return json::serialized(*this); }
    void SerializeTo(QString &out) const;

private:
    int indexOf(const IndexOrKey &vntIndexKey, const QString &member) const;

    QList<AreaPtr> m_items;
    QList<QString> m_itemKeys;  // parallel to m_items; empty = no key
    QSet<QString> m_keys;
};

class CArea : public std::enable_shared_from_this<CArea> {
public:
    CArea() = default;
    ~CArea();
    CArea(const CArea &) = delete;
    CArea &operator=(const CArea &) = delete;

    QString Guid() const { return m_guid; }
    void SetGuid(const QString &aGuid) { m_guid = aGuid; }
    CAreaList &Children() { return m_children; }
    const CAreaList &Children() const { return m_children; }
    std::int16_t SortOrder() const { return m_sortOrder; }
    void SetSortOrder(std::int16_t aSortOrder);
    QString Title() const { return m_title; }
    void SetTitle(const QString &aTitle);
    CArea *Parent() const { return m_parent; }
    void SetParent(CArea *aParent);

    // Adds a free area as the last child and makes room for its sort order.
    // Error 42 when it still has a parent, error 457 when its Guid is
    // already a child's key; in both cases nothing is changed.
    void Add(const AreaPtr &aArea);
    AreaPtr AddNew(const QString &Title, std::int16_t SortOrder, const QString &Guid);
    AreaPtr GetChildBySortOrder(std::int16_t SortOrder) const;
    AreaPtr GetChildByGuid(const QString &Guid, bool doRecursive) const;

    QString Serialize() const { return json::serialized(*this); }
    void SerializeTo(QString &out) const;
    // Fills the area and builds its subtree from a parsed JSON object.
    // Title, SortOrder, Guid and Children must be present with their types
    // (error 13 otherwise); a subtree deeper than kMaxDepth is refused.
    CArea &Deserialize(const QJsonObject &cAreaDictionary);

    // Removes a child; when that leaves this area empty and
    // doRemoveEmptyParents is set, this area leaves its parent too, and so on
    // upward. An area that is not a child of this one is left alone.
    void RemoveArea(CArea &areaToRemove, bool doRemoveEmptyParents);
    void RemoveFromParent();

    // The deepest subtree the JSON reader accepts (the program uses three
    // levels below the root).
    static constexpr int kMaxDepth = 32;

private:
    void ShiftSortOrdersFrom(const CArea &aArea);
    void AttachChild(const AreaPtr &aArea);
    void deserializeAt(const QJsonObject &cAreaDictionary, int depth);

    QString m_guid;
    QString m_title;
    std::int16_t m_sortOrder = -1;
    CArea *m_parent = nullptr;
    CAreaList m_children;
};

class CCombination {
public:
    std::int16_t Id() const { return m_id; }
    void SetId(std::int16_t aId) { m_id = aId; }
    AreaPtr Area() const { return m_area; }
    void SetArea(const AreaPtr &aArea) { m_area = aArea; }
    QString Serialize() const { return json::serialized(*this); }
    void SerializeTo(QString &out) const;

private:
    std::int16_t m_id = 0;
    AreaPtr m_area;
};

class CCombinationList {
public:
    // For-each over the combinations in the order their Ids were first stored.
    QList<CombinationPtr>::const_iterator begin() const { return m_items.cbegin(); }
    QList<CombinationPtr>::const_iterator end() const { return m_items.cend(); }

    // The combination stored under aId; none (and no new entry) otherwise.
    CombinationPtr Combination(std::int16_t aId) const;
    // Stores the combination under aId, in the place of an earlier one with
    // that Id, and sets its Id.
    void SetCombination(std::int16_t aId, const CombinationPtr &aCombination);
    int Count() const { return int(m_items.size()); }
    CombinationPtr GetCombinationByArea(const CArea *aArea) const;
    QString Serialize() const { return json::serialized(*this); }
    void SerializeTo(QString &out) const;

    // A new list from a parsed JSON array; the areas are looked up in the
    // app data store's current root. This list is not changed.
    CCombinationList Deserialize(const QJsonArray &aCollection) const;
    // The same, with the areas looked up below the given root. An element
    // whose area is not in the tree is dropped (logged as a warning).
    static CCombinationList Deserialize(const QJsonArray &aCollection, const CArea &root);

private:
    QList<CombinationPtr> m_items;
};

namespace json {
// Shared by the data store's readers: a member that must be present with
// a given type, and integers stored either as numbers or as texts.
// Errors are 13 (type mismatch) with the reader named in the source.
QJsonValue member(const QJsonObject &object, const QString &key, const QString &source);
QString stringMember(const QJsonObject &object, const QString &key, const QString &source);
QJsonArray arrayMember(const QJsonObject &object, const QString &key, const QString &source);
QJsonObject objectValue(const QJsonValue &value, const QString &source);
std::int16_t int16Member(const QJsonObject &object, const QString &key, const QString &source);
std::int32_t int32Member(const QJsonObject &object, const QString &key, const QString &source);
}  // namespace json

}  // namespace qov
