/*
 * Keeps the tree of areas and the combinations bound to its nodes, and turns both into JSON and
 * back. A parent owns its children through shared pointers while a child points back with a plain
 * pointer, so list entry and parent pointer have to change together, as they do in Add,
 * AttachChild and RemoveArea. Add and RemoveArea also shift the siblings' sort orders, whereas
 * loading takes them as stored. The tree has to be read before the combinations, because each of
 * these finds its area there by GUID.
 */
#include "core/areas.h"

#include "core/constants.h"
#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/projectdata.h"
#include "platform/ansi.h"
#include "platform/clock.h"

#include <QHash>
#include <algorithm>
#include <functional>

namespace qov {

namespace {

constexpr int kInvalidArgument = 5;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Building the log texts costs more than the tree changes themselves, so
// they are only built when the log is really written.
bool logging() { return GetLogger().isOpen(); }

void logAreaInfo(const QString &message) { GetLogger().LogInfo(message); }

// A title as a log line names it. One longer than any field holds (32,767
// characters) comes from a damaged file, on its way to being cut by the
// reader; written whole, each change of it would put megabytes into the
// log. Its start and its length say which title it was.
QString loggedTitle(const QString &title)
{
    constexpr qsizetype kStartLogged = 100;
    if (title.size() <= kLongestText)
        return title;
    return title.left(kStartLogged) + QStringLiteral("... (%1 characters)").arg(title.size());
}

QString guidOrNothing(const CArea *area)
{
    return area ? area->Guid() : QStringLiteral("Nothing");
}

}  // namespace

// Writes 16 bytes in the order delivered as upper-case hex, with a hyphen after bytes 4, 6, 8 and
// 10. That gives groups of 8, 4, 4, 4 and 12 digits, 36 characters with the hyphens.
QString NewGuid()
{
    const QByteArray bytes = platform::newGuidBytes();
    QString text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // The cast keeps a byte of 0x80 or more from being negative where char is signed; the
        // shift would then index before the digit table.
        const auto b = quint8(bytes.at(i));
        text += QLatin1Char(kHexDigits[b >> 4]);
        text += QLatin1Char(kHexDigits[b & 0x0F]);
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += QLatin1Char('-');
    }
    return text;
}

// ---------------------------------------------------------------------- JSON

namespace json {

void appendString(QString &out, const QString &text, Escape escape)
{
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'/': out += escape == Escape::Ascii ? QLatin1String("\\/") : QLatin1String("/"); break;
        default: {
            const bool plain = escape == Escape::Line ? u >= 0x20 : (u >= 32 && u <= 126);
            // Escape::Line lets every code unit from 0x20 up through, so its output can contain
            // non-ASCII text. Otherwise only 32 to 126 pass unchanged.
            if (plain) {
                out += c;
                break;
            }
            // Ascii writes the character's code in the installer's code page.
            const int code = u < 0x20 ? int(u) : quint8(platform::toAnsi(QString(c)).at(0));
            out += QLatin1String("\\u00");
            out += QLatin1Char(kHexDigits[code >> 4]);
            out += QLatin1Char(kHexDigits[code & 0x0F]);
        }
        }
    }
    out += QLatin1Char('"');
}

// A missing key is an error, not an undefined value. A key that holds JSON null passes here and is
// refused by the type checks of the callers.
QJsonValue member(const QJsonObject &object, const QString &key, const QString &source)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        raiseError(errnum::TypeMismatch, source, QStringLiteral("Key \"%1\" is missing").arg(key));
    return it.value();
}

QString stringMember(const QJsonObject &object, const QString &key, const QString &source)
{
    const QJsonValue v = member(object, key, source);
    if (!v.isString())
        raiseError(errnum::TypeMismatch, source, QStringLiteral("Key \"%1\" is not a text").arg(key));
    return v.toString();
}

QJsonArray arrayMember(const QJsonObject &object, const QString &key, const QString &source)
{
    const QJsonValue v = member(object, key, source);
    if (!v.isArray())
        raiseError(errnum::TypeMismatch, source, QStringLiteral("Key \"%1\" is not a list").arg(key));
    return v.toArray();
}

QJsonObject objectValue(const QJsonValue &value, const QString &source)
{
    if (!value.isObject())
        raiseError(errnum::TypeMismatch, source, QStringLiteral("A list element is not an object"));
    return value.toObject();
}

namespace {
// Numbers arrive as JSON numbers or as texts holding a number; both convert
// with the shared rules (half to even, error 6 outside the range).
double numberMember(const QJsonObject &object, const QString &key, const QString &source)
{
    const QJsonValue v = member(object, key, source);
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        if (const auto n = parseNumber(v.toString()))
            return *n;
    }
    raiseError(errnum::TypeMismatch, source, QStringLiteral("Key \"%1\" is not a number").arg(key));
}

template <typename Convert>
auto convertMember(const QJsonObject &object, const QString &key, const QString &source, Convert convert)
{
    const double value = numberMember(object, key, source);
    try {
        return convert(value);
    } catch (QovError &e) {
        // The conversion raises with its own source. Changing it on the caught reference and
        // rethrowing keeps the error number and text but names the object that was being read.
        e.setSource(source);
        throw;
    }
}
}  // namespace

std::int16_t int16Member(const QJsonObject &object, const QString &key, const QString &source)
{
    return convertMember(object, key, source, [](double v) { return toInt16(v); });
}

std::int32_t int32Member(const QJsonObject &object, const QString &key, const QString &source)
{
    return convertMember(object, key, source, [](double v) { return toInt32(v); });
}

}  // namespace json

// ------------------------------------------------------------------- CAreaList

void raiseDuplicateKey(const QString &source)
{
    raiseError(457, source, QStringLiteral("This key is already associated with an element of this collection"));
}

// An empty key is not registered, so entries without a key may repeat. A second use of any other
// key raises error 457 before the set changes.
void insertKey(QSet<QString> &keys, const QString &key, const QString &source)
{
    if (key.isEmpty())
        return;
    if (keys.contains(key))
        raiseDuplicateKey(source);
    keys.insert(key);
}

AreaPtr CAreaList::Add(const AreaPtr &aArea, const QString &sKey)
{
    // The key is checked before anything is appended, so a refused area leaves the list as it was.
    // m_items and m_itemKeys must stay equally long, because a position found in one is used in
    // the other.
    insertKey(m_keys, sKey, QStringLiteral("CAreaList"));
    m_items.append(aArea);
    m_itemKeys.append(sKey);
    return aArea;
}

// Positions count from 1: a list of three accepts 1 to 3 and returns 0 to 2, while 0 and 4 raise
// an error. A key is looked up in the set first, which saves the scan on a miss and also means an
// empty key is not found, even where m_itemKeys holds one.
int CAreaList::indexOf(const IndexOrKey &vntIndexKey, const QString &member) const
{
    if (const int *position = std::get_if<int>(&vntIndexKey)) {
        if (*position < 1 || *position > m_items.size())
            raiseError(errnum::SubscriptOutOfRange, member, QStringLiteral("Subscript out of range"));
        return *position - 1;
    }
    const QString &key = std::get<QString>(vntIndexKey);
    const int i = m_keys.contains(key) ? int(m_itemKeys.indexOf(key)) : -1;
    if (i < 0)
        raiseError(kInvalidArgument, member, QStringLiteral("Invalid procedure call or argument"));
    return i;
}

AreaPtr CAreaList::Item(const IndexOrKey &vntIndexKey) const
{
    return m_items.at(indexOf(vntIndexKey, QStringLiteral("CAreaList.Item")));
}

void CAreaList::Remove(const IndexOrKey &vntIndexKey)
{
    const int i = indexOf(vntIndexKey, QStringLiteral("CAreaList.Remove"));
    // The key has to leave the set while m_itemKeys still holds it. Left in the set, it would
    // block adding the same area again.
    m_keys.remove(m_itemKeys.at(i));
    m_items.removeAt(i);
    m_itemKeys.removeAt(i);
}

// Collects the areas exactly aLevel steps below this list's own, without those in between: 0 gives
// the list's areas, 1 their children, and a negative level nothing. The result is keyed by GUID,
// so the same GUID under two different parents raises error 457.
CAreaList CAreaList::GetAllNestedAreas(std::int16_t aLevel) const
{
    CAreaList result;
    if (aLevel < 0)
        return result;
    for (const AreaPtr &area : m_items) {
        if (aLevel == 0) {
            result.Add(area, area->Guid());
        } else {
            for (const AreaPtr &nested : area->Children().GetAllNestedAreas(std::int16_t(aLevel - 1)))
                result.Add(nested, nested->Guid());
        }
    }
    return result;
}

void CAreaList::OrderBySortOrder(bool doRecursive)
{
    // Lowest first; equal sort orders keep their present order.
    QList<AreaPtr> items = m_items;
    std::stable_sort(items.begin(), items.end(),
                     [](const AreaPtr &a, const AreaPtr &b) { return a->SortOrder() < b->SortOrder(); });
    // The sorted list is built apart and replaces this one at the end, so a clash of GUIDs raises
    // with this list still in its old order. Each key is taken afresh from the area's current
    // GUID.
    CAreaList ordered;
    for (const AreaPtr &area : items)
        ordered.Add(area, area->Guid());
    if (doRecursive) {
        for (const AreaPtr &area : ordered)
            area->Children().OrderBySortOrder(true);
    }
    *this = std::move(ordered);
}

void CAreaList::SerializeTo(QString &out) const
{
    json::appendArray(out, m_items, [](QString &o, const AreaPtr &area) { area->SerializeTo(o); });
}

// ----------------------------------------------------------------------- CArea

CArea::~CArea()
{
    // A child that someone else still holds must not point at a parent
    // that is gone.
    for (const AreaPtr &child : m_children) {
        // Only a pointer back to this area is cleared; a child since given another parent keeps
        // that one.
        if (child->m_parent == this)
            child->m_parent = nullptr;
    }
}

void CArea::SetSortOrder(std::int16_t aSortOrder)
{
    if (aSortOrder == m_sortOrder)
        return;
    if (logging())
        logAreaInfo(QStringLiteral("Area ") + m_guid + QStringLiteral(" SortOrder changed from ") +
                    QString::number(m_sortOrder) + QStringLiteral(" to ") + QString::number(aSortOrder));
    m_sortOrder = aSortOrder;
}

void CArea::SetTitle(const QString &aTitle)
{
    if (aTitle == m_title)
        return;
    if (logging())
        logAreaInfo(QStringLiteral("Area ") + m_guid + QStringLiteral(" Title changed from ") +
                    loggedTitle(m_title) + QStringLiteral(" to ") + loggedTitle(aTitle));
    m_title = aTitle;
}

// Changes the pointer alone. Neither the old nor the new parent's list is touched, so the caller
// has to keep m_children in step.
void CArea::SetParent(CArea *aParent)
{
    if (aParent == m_parent)
        return;
    if (logging())
        logAreaInfo(QStringLiteral("Area ") + m_guid + QStringLiteral(" Parent changed from ") +
                    guidOrNothing(m_parent) + QStringLiteral(" to ") + guidOrNothing(aParent));
    m_parent = aParent;
}

// Takes in an area that has no parent; one still listed elsewhere is refused, since it would end
// up in two lists. The new area goes to the end of the list whatever its sort order, so list order
// and sort order can differ until OrderBySortOrder runs.
void CArea::Add(const AreaPtr &aArea)
{
    if (aArea->Parent())
        raiseError(errnum::BadArgument, QStringLiteral("CArea-Add"),
                   QStringLiteral("CArea Remove from existing Parent first"));
    // A clash of keys is refused before anything moves, so a refused area
    // leaves neither itself nor its new siblings changed.
    const QString key = aArea->Guid().isEmpty() ? NewGuid() : aArea->Guid();
    if (m_children.ContainsKey(key))
        raiseDuplicateKey(QStringLiteral("CArea-Add"));
    aArea->SetGuid(key);
    aArea->SetParent(this);
    const int n = m_children.Count();
    // With three children numbered 0, 1 and 2, an area with sort order 1 keeps it and moves the
    // last two to 2 and 3. One with -1 or 7 gets 3 and moves nothing.
    if (aArea->SortOrder() > n || aArea->SortOrder() < 0)
        aArea->SetSortOrder(std::int16_t(n));
    else
        ShiftSortOrdersFrom(*aArea);
    m_children.Add(aArea, key);
    if (logging())
        logAreaInfo(QStringLiteral("Area ") + m_guid + QStringLiteral(" new child area ") + key +
                    QStringLiteral(" added"));
}

// Has to run before the new area joins the list, otherwise it would shift the new area along with
// its siblings.
void CArea::ShiftSortOrdersFrom(const CArea &aArea)
{
    for (const AreaPtr &child : m_children) {
        if (child->SortOrder() >= aArea.SortOrder())
            child->SetSortOrder(std::int16_t(child->SortOrder() + 1));
    }
}

AreaPtr CArea::AddNew(const QString &Title, std::int16_t SortOrder, const QString &Guid)
{
    auto area = std::make_shared<CArea>();
    area->SetTitle(Title);
    area->SetGuid(Guid);
    // A negative SortOrder makes Add place the area last, and an empty Guid makes it create one.
    // If Add raises, the new area is released and this one stays unchanged.
    area->SetSortOrder(SortOrder);
    Add(area);
    return area;
}

// Looks at direct children only. Where two share a sort order, the earlier one in the list is
// returned; null means there is none.
AreaPtr CArea::GetChildBySortOrder(std::int16_t SortOrder) const
{
    for (const AreaPtr &child : m_children) {
        if (child->SortOrder() == SortOrder)
            return child;
    }
    return nullptr;
}

// Compares each child before its descendants, and those before the next sibling, so the first
// match in depth-first order wins. The area itself is not compared.
AreaPtr CArea::GetChildByGuid(const QString &Guid, bool doRecursive) const
{
    for (const AreaPtr &child : m_children) {
        if (child->Guid() == Guid)
            return child;
        if (doRecursive) {
            if (AreaPtr found = child->GetChildByGuid(Guid, true))
                return found;
        }
    }
    return nullptr;
}

void CArea::SerializeTo(QString &out) const
{
    out += QLatin1String("{\"Title\":");
    json::appendString(out, m_title);
    // The sort order is written as a quoted text; int16Member reads both that form and a plain
    // JSON number.
    out += QLatin1String(",\"SortOrder\":\"");
    out += QString::number(m_sortOrder);
    out += QLatin1String("\",\"Guid\":");
    json::appendString(out, m_guid);
    out += QLatin1String(",\"Children\": ");
    m_children.SerializeTo(out);
    out += QLatin1Char('}');
}

CArea &CArea::Deserialize(const QJsonObject &cAreaDictionary)
{
    deserializeAt(cAreaDictionary, 0);
    return *this;
}

void CArea::deserializeAt(const QJsonObject &cAreaDictionary, int depth)
{
    const QString source = QStringLiteral("CArea.Deserialize");
    // Depth is 0 for the object given to Deserialize and grows by one per level, so the check
    // bounds the recursion however deeply the input is nested.
    if (depth > kMaxDepth)
        raiseError(errnum::BadArgument, source,
                   QStringLiteral("The area tree is deeper than %1 levels").arg(kMaxDepth));
    // Every member is checked before the first one is applied, so a broken
    // object leaves this area as it was.
    const QString title = json::stringMember(cAreaDictionary, QStringLiteral("Title"), source);
    const std::int16_t sortOrder = json::int16Member(cAreaDictionary, QStringLiteral("SortOrder"), source);
    const QString guid = json::stringMember(cAreaDictionary, QStringLiteral("Guid"), source);
    const QJsonArray children = json::arrayMember(cAreaDictionary, QStringLiteral("Children"), source);
    SetTitle(title);
    SetSortOrder(sortOrder);
    SetGuid(guid);
    // Children are added to those the area already has. An error in one of them comes after this
    // area's own values are set and the earlier children are attached.
    for (const QJsonValue &element : children) {
        auto child = std::make_shared<CArea>();
        // The child is read completely before it is attached, because its GUID becomes its key in
        // the list.
        child->deserializeAt(json::objectValue(element, source), depth + 1);
        AttachChild(child);
    }
}

void CArea::AttachChild(const AreaPtr &aArea)
{
    // Sort orders are taken as stored: a file's numbering is repaired by the
    // caller, never here.
    aArea->SetParent(this);
    // An empty GUID would enter the list without a registered key, and RemoveArea, which searches
    // by GUID, could not find the area again.
    if (aArea->Guid().isEmpty())
        aArea->SetGuid(NewGuid());
    m_children.Add(aArea, aArea->Guid());
}

void CArea::RemoveArea(CArea &areaToRemove, bool doRemoveEmptyParents)
{
    // Removing from a list that is not the area's own would leave it in its
    // real parent's list with no parent, and renumber siblings it never had.
    if (!m_children.ContainsKey(areaToRemove.Guid()))
        return;
    AreaPtr removed = m_children.Item(areaToRemove.Guid());
    // A matching GUID is not enough: the listed object must be the very one to remove, not another
    // area with the same GUID.
    if (removed.get() != &areaToRemove)
        return;
    // Both this area and the removed one may lose their last owner on the
    // way; keep them alive until the work is done.
    const AreaPtr self = weak_from_this().lock();
    m_children.Remove(areaToRemove.Guid());
    // An area left empty removes itself from its parent, and the call climbs on while each parent
    // becomes empty in turn. Taking the only combination out of an area's only room thus removes
    // the room and the area too; an area without a parent ends the climb.
    if (m_children.Count() == 0 && doRemoveEmptyParents && m_parent)
        m_parent->RemoveArea(*this, true);
    areaToRemove.SetParent(nullptr);
    for (const AreaPtr &child : m_children) {
        // Closes the gap: of siblings 0, 1, 2 and 3, removing 1 turns 2 and 3 into 1 and 2. The
        // removed area keeps its own sort order.
        if (child->SortOrder() > areaToRemove.SortOrder())
            child->SetSortOrder(std::int16_t(child->SortOrder() - 1));
    }
}

void CArea::RemoveFromParent()
{
    // A parent left empty stays in the tree. Its list may have held the last owner, so the area
    // can be gone once this call returns; nothing may use it afterwards without a shared pointer.
    if (m_parent)
        m_parent->RemoveArea(*this, false);
}

// ---------------------------------------------------------------- CCombination

void CCombination::SerializeTo(QString &out) const
{
    out += QLatin1String("{\"Id\":\"");
    out += QString::number(m_id);
    out += QLatin1String("\",\"AreaGuid\":");
    // Only the GUID links a combination to its area in the file. Without an area an empty text is
    // written, and Deserialize drops an entry whose GUID matches no area.
    json::appendString(out, m_area ? m_area->Guid() : QString());
    out += QLatin1Char('}');
}

// ------------------------------------------------------------ CCombinationList

CombinationPtr CCombinationList::Combination(std::int16_t aId) const
{
    for (const CombinationPtr &c : m_items) {
        if (c->Id() == aId)
            return c;
    }
    return nullptr;
}

// Replaces an entry with the same id in its place, otherwise appends. The id is written into the
// combination last, so it agrees with aId even if the object arrived with another one.
void CCombinationList::SetCombination(std::int16_t aId, const CombinationPtr &aCombination)
{
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [aId](const CombinationPtr &c) { return c->Id() == aId; });
    if (it != m_items.end())
        *it = aCombination;
    else
        m_items.append(aCombination);
    aCombination->SetId(aId);
}

// Compares the objects, not their GUIDs, so an equal area from another tree is not found. Null
// matches the first combination that has no area.
CombinationPtr CCombinationList::GetCombinationByArea(const CArea *aArea) const
{
    for (const CombinationPtr &c : m_items) {
        if (c->Area().get() == aArea)
            return c;
    }
    return nullptr;
}

void CCombinationList::SerializeTo(QString &out) const
{
    json::appendArray(out, m_items, [](QString &o, const CombinationPtr &c) { c->SerializeTo(o); });
}

// Builds and returns a new list and leaves this one unchanged. The areas come from the store's
// current root, so the tree has to be in place before the call.
CCombinationList CCombinationList::Deserialize(const QJsonArray &aCollection) const
{
    return Deserialize(aCollection, *GetFactory().DataStore().RootArea());
}

CCombinationList CCombinationList::Deserialize(const QJsonArray &aCollection, const CArea &root)
{
    const QString source = QStringLiteral("CCombinationList.Deserialize");
    // One walk of the tree instead of one per element; the first area in
    // depth-first order wins, as a search from the root would find it.
    QHash<QString, AreaPtr> areas;
    // The function object lets the lambda call itself. The root is not collected, so no
    // combination can be bound to it through its GUID.
    const std::function<void(const CArea &)> collect = [&](const CArea &parent) {
        for (const AreaPtr &child : parent.Children()) {
            if (!areas.contains(child->Guid()))
                areas.insert(child->Guid(), child);
            collect(*child);
        }
    };
    collect(root);
    CCombinationList list;
    for (const QJsonValue &element : aCollection) {
        const QJsonObject object = json::objectValue(element, source);
        const std::int16_t id = json::int16Member(object, QStringLiteral("Id"), source);
        const QString areaGuid = json::stringMember(object, QStringLiteral("AreaGuid"), source);
        // The Id indexes every combination table; one outside them would
        // break the first table access later.
        if (id < 0 || id >= model::Combinations)
            raiseError(errnum::SubscriptOutOfRange, source,
                       QStringLiteral("Combination Id %1 is outside 0 to %2").arg(id).arg(model::Combinations - 1));
        const AreaPtr area = areas.value(areaGuid);
        // An unknown area costs only this one combination, whereas a malformed element or an Id
        // out of range raises and ends the whole read.
        if (!area) {
            GetLogger().LogWarning(QStringLiteral("Combination %1 dropped: no area %2").arg(id).arg(areaGuid));
            continue;
        }
        auto combination = std::make_shared<CCombination>();
        combination->SetId(id);
        combination->SetArea(area);
        // When an Id occurs twice in the input, the later usable entry replaces the earlier one.
        list.SetCombination(id, combination);
    }
    return list;
}

}  // namespace qov
