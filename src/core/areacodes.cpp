#include "core/areacodes.h"

#include "core/datastore.h"
#include "core/errors.h"
#include "core/factory.h"
#include "core/logger.h"
#include "core/numbers.h"
#include "core/projectdata.h"

namespace qov {

namespace {

const QString &openSource()
{
    static const QString source = QStringLiteral("Module_Open_11_00");
    return source;
}

// The 0-based sort order a 1-based key number stands for.
std::int16_t sortOrderOf(const QString &number) { return toInt16(double(toInt16(number)) - 1); }

// The child of parent at the key's position, made with the given name when
// there is none yet. An existing child keeps its name: the first
// combination that names a position wins.
AreaPtr childAt(CArea &parent, const QString &number, const QString &title)
{
    const std::int16_t sortOrder = sortOrderOf(number);
    if (AreaPtr found = parent.GetChildBySortOrder(sortOrder))
        return found;
    AreaPtr made = parent.AddNew(title, -1, QString());
    made->SetSortOrder(sortOrder);
    return made;
}

// Numbers the children 0, 1, 2, ... in list order, and so on for the given
// number of levels.
void numberChildren(CArea &parent, int levels)
{
    if (levels == 0)
        return;
    int next = 0;
    for (const AreaPtr &child : parent.Children()) {
        child->SetSortOrder(toInt16(double(next++)));
        numberChildren(*child, levels - 1);
    }
}

QString keyPart(const CArea &area) { return QString::number(int(area.SortOrder()) + 1); }

}  // namespace

QStringList MatchNumbers(const QString &text)
{
    QStringList numbers;
    QString run;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            run += c;
        } else if (!run.isEmpty()) {
            numbers.append(run);
            run.clear();
        }
    }
    if (!run.isEmpty())
        numbers.append(run);
    return numbers;
}

AreaPtr GetAreasFromOldArrays(const ProjectData &data)
{
    auto root = std::make_shared<CArea>();
    root->SetTitle(QStringLiteral("Root"));
    // Both stay set from one combination to the next: a combination without
    // an area name hangs its room under the area of the one before.
    AreaPtr area;
    AreaPtr room;
    for (int i = 0; i < model::Combinations; ++i) {
        const QStringList numbers = MatchNumbers(data.array_Code[i]);
        if (numbers.size() != 3)
            continue;
        if (!data.array_EGOGText[i].isEmpty())
            area = childAt(*root, numbers.at(0), data.array_EGOGText[i]);
        if (!data.array_ZimmerText[i].isEmpty() && area)
            room = childAt(*area, numbers.at(1), data.array_ZimmerText[i]);
        if (!data.array_Kombination[i].isEmpty() && room)
            childAt(*room, numbers.at(2), data.array_Kombination[i]);
    }
    return root;
}

namespace {

// The area of a three-number key in the store's tree; error 42 when the key
// or the tree does not give one.
AreaPtr areaOfKey(const QString &key, const CDataStore &store)
{
    const QStringList numbers = MatchNumbers(key);
    if (numbers.size() != 3)
        raiseError(errnum::BadArgument, openSource(),
                   QStringLiteral("Open_11_00_GetCombinationsFromOldArrays matches failed"));
    AreaPtr current = store.RootArea();
    for (const QString &number : numbers) {
        const std::int16_t sortOrder = sortOrderOf(number);
        AreaPtr child = current->GetChildBySortOrder(sortOrder);
        if (!child) {
            GetLogger().LogError(QStringLiteral("Area \"") + current->Title() +
                                 QStringLiteral("\" has no childArea with SortOrder=") +
                                 QString::number(sortOrder));
            raiseError(errnum::BadArgument, openSource(),
                       QStringLiteral("Open_11_00_GetCombinationsFromOldArrays failed"));
        }
        current = child;
    }
    return current;
}

}  // namespace

CCombinationList Open_11_00_GetCombinationsFromOldArrays(const ProjectData &data, const CDataStore &store,
                                                         const UnplacedCombination &leaveOut)
{
    CCombinationList list;
    for (int i = 0; i < model::Combinations; ++i) {
        if (data.array_Code[i].isEmpty())
            continue;
        AreaPtr area;
        try {
            area = areaOfKey(data.array_Code[i], store);
        } catch (const QovError &e) {
            if (!leaveOut)
                throw;
            leaveOut(i, e.description());
            continue;
        }
        auto combination = std::make_shared<CCombination>();
        list.SetCombination(std::int16_t(i), combination);
        combination->SetArea(area);
    }
    return list;
}

CCombinationList Open_11_00_GetCombinationsFromOldArrays(const ProjectData &data)
{
    return Open_11_00_GetCombinationsFromOldArrays(data, GetFactory().DataStore());
}

void RenumberAreaSortOrders(CArea &area)
{
    area.Children().OrderBySortOrder(true);
    numberChildren(area, 3);
}

QString AreaToCode(const CArea &area, const CArea &root)
{
    const CArea *parent = area.Parent();
    if (!parent)
        return QString();
    if (parent == &root)
        return QLatin1Char('a') + keyPart(area) + QStringLiteral("b0c0");
    const CArea *grandparent = parent->Parent();
    if (!grandparent)
        return QString();
    if (grandparent == &root)
        return QLatin1Char('a') + keyPart(*parent) + QLatin1Char('b') + keyPart(area) + QStringLiteral("c0");
    if (grandparent->Parent() == &root)
        return QLatin1Char('a') + keyPart(*grandparent) + QLatin1Char('b') + keyPart(*parent) + QLatin1Char('c') +
               keyPart(area);
    return QString();
}

QString AreaToCode(const CArea &area) { return AreaToCode(area, *GetFactory().DataStore().RootArea()); }

void SyncCombinationCodes(ProjectData &data, CDataStore &store)
{
    CArea &root = *store.RootArea();
    RenumberAreaSortOrders(root);
    for (const AreaPtr &area : root.Children().GetAllNestedAreas(2)) {
        // An area no combination stands for has no key to write.
        if (const CombinationPtr combination = store.Combinations().GetCombinationByArea(area.get()))
            data.array_Code[combination->Id()] = AreaToCode(*area, root);
    }
}

void SyncCombinationCodes(ProjectData &data) { SyncCombinationCodes(data, GetFactory().DataStore()); }

}  // namespace qov
