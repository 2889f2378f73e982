#include "core/items/CItem.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/RefuseOnBadAlloc.h"

#include <QCoreApplication>
#include <QHash>

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace
{
const QString kChildIdList = QStringLiteral("#ChildIdList");
const QString kParentId = QStringLiteral("#ParentId");
const QString kDependedItemIdList = QStringLiteral("#DependedItemIdList");
const QString kIsContainer = QStringLiteral("#IsContainer");
const QString kDescription = QStringLiteral("#Description");
const QString kGridType = QStringLiteral("#GridType");
const QString kCellPointTolerance = QStringLiteral("#CellPointTolerance");
const QString kGridTransform = QStringLiteral("Grid.Transform");
const QString kGridConvert = QStringLiteral("Grid.Convert");
const QString kIsLinked = QStringLiteral("IsLinked");
const QString kIsSimulationClosing = QStringLiteral("IsSimulationClosing");

// The value that marks a number as not set.
constexpr qint64 kUnsetMark = 999999;
// The bytes reserved for a record being saved: a plain item's fits.
constexpr int kSaveReserve = 480;

// The composite keys that the walk in progress has computed, and the items
// it covers; null when no walk runs.
struct SCompositeKeyWalk
{
    QSet<const CItem *> members;
    QHash<const CItem *, QByteArray> keys;
};
thread_local SCompositeKeyWalk *t_pKeyWalk = nullptr;

// A grid change on its way down: the item, its children and the next one
// to pass it to.
struct SGridChangeFrame
{
    CItem *item;
    ISimulation *simulation;
    QVector<qint64> childIds;
    int next;
    STransformMatrix transform;
    bool compose;
};
// The frames of the pass in progress; null when none runs.
thread_local QVector<SGridChangeFrame> *t_pGridChangeFrames = nullptr;

// A node of a depth-first walk over the child lists.
struct SWalkFrame
{
    const CItem *item;
    ISimulation *simulation;
    QVector<qint64> childIds;
    int next;
};

// The items of the subtree, each after its children (and the root last),
// every item once; the items met are left in visited. Children are taken
// as GetChildIds lists them.
QVector<CItem *> SubtreeChildrenFirst(CItem *root, QSet<const CItem *> &visited)
{
    struct SFrame
    {
        CItem *item;
        QVector<qint64> childIds;
        int next;
    };
    QVector<CItem *> order;
    QVector<SFrame> path;
    auto enter = [&](CItem *item) {
        visited.insert(item);
        path.append({item, item->GetChildIds(-1, false), 0});
    };
    enter(root);
    while (!path.isEmpty()) {
        SFrame &top = path.last();
        if (top.next == top.childIds.size()) {
            order.append(top.item);
            path.removeLast();
            continue;
        }
        const qint64 childId = top.childIds.at(top.next++);
        ISimulation *simulation = top.item->FindSimulation();
        CItem *child = simulation ? simulation->FindItem(childId, -1) : nullptr;
        if (child && !visited.contains(child))
            enter(child);
    }
    return order;
}

} // namespace

qint64 CItem::OffsetId(qint64 id, qint64 offset)
{
    qint64 moved = 0;
    if (__builtin_add_overflow(id, offset, &moved) || !IsValidId(moved))
        return -1;
    return moved;
}

CItem::CItem() = default;

CItem::~CItem()
{
    // Looked up again by serial: removing one selectable may have removed
    // others of the item already.
    ISelectableRegistry *manager = ISelectableRegistry::Instance();
    const QVector<qint64> serials = ISelectableRegistry::GetSerials(GetSelectables(-1, -1));
    for (qint64 serial : serials) {
        if (ISelectable *selectable = manager->FindSelectable(-1, m_nSimulationId, serial))
            manager->RemoveSelectable(selectable, true);
    }
}

void CItem::Assign(const CDataPack &source)
{
    // Items copy their fields with the pack; a plain pack gives its tables.
    if (dynamic_cast<const CItem *>(&source))
        Load(source.Save(), -1);
    else
        CDataPack::Assign(source);
}

QByteArray CItem::Save() const
{
    QByteArray bytes;
    // Room for a plain item's record, so that it is written in one array.
    bytes.reserve(kSaveReserve);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteContents(out);
    return bytes;
}

void CItem::WriteContents(QDataStream &out) const
{
    CDataPack::WriteRecord(out);
    out << m_nSimulationId << m_nId << m_nSubId << m_nItemType << m_nAuxValue << m_nCategory;
    out << quint32(m_Names.size());
    for (const QString &name : m_Names)
        out << name;
    out << m_nNameCount << m_Dimensions.i << m_Dimensions.j << m_Dimensions.k;
}

bool CItem::Load(const QByteArray &bytes, double version)
{
    // Everything is read into temporaries first: a damaged or short record
    // leaves the item exactly as it was.
    QByteArray packBytes; // a view into the bytes
    qint64 simulationId = 0, id = 0, subId = 0, itemType = 0, auxValue = 0, category = 0;
    QStringList names;
    qint64 nameCount = 0;
    IVector3D dimensions;
    const bool sound = RefuseOnBadAlloc([&] {
        CByteArrayReadStream stream(bytes);
        CCheckedStreamReader in(stream.Stream());
        return in.ReadByteArrayView(packBytes) && in.Read(simulationId) && in.Read(id) && in.Read(subId) &&
               in.Read(itemType) && in.Read(auxValue) && in.Read(category) && in.ReadStringList(names) &&
               in.Read(nameCount) && in.Read(dimensions.i) && in.Read(dimensions.j) && in.Read(dimensions.k);
    });
    // An item that was never given an id may be copied; any other id must
    // be one that later ids can follow.
    if (!sound || (id != -1 && !IsValidId(id)))
        return false;
    const DMatrix4x4 transform = GetTransform();
    if (!CDataPack::Load(packBytes, version))
        return false;

    m_nSimulationId = simulationId;
    m_nId = id;
    m_nSubId = subId;
    m_nItemType = itemType;
    m_nAuxValue = auxValue;
    m_nCategory = category;
    m_Names = names;
    m_nNameCount = nameCount;
    m_Dimensions = dimensions;
    // A transform read anew (an undo, a redo) is drawn anew, as a grid change is.
    if (GetTransform() != transform) {
        for (ISelectable *selectable : GetSelectables(-1, -1))
            selectable->InvalidateDrawables();
    }
    return true;
}

bool CItem::UnifyFrom(const CItem *)
{
    return false;
}

QByteArray CItem::GetUnifyData() const
{
    return QByteArray();
}

void CItem::ApplyDimensions() {}

void CItem::SetIsSimulationClosing(bool closing)
{
    SetBool(kIsSimulationClosing, closing, false);
}

bool CItem::IsSimulationClosing() const
{
    return GetBool(kIsSimulationClosing, false);
}

QByteArray CItem::SaveDisplayRecord(qint64) const
{
    return QByteArray();
}

bool CItem::RestoreDisplayRecord(const QByteArray &, qint64, double)
{
    return true;
}

bool CItem::RestoreDisplayRecordOver(const QByteArray &record, qint64 viewId, double version, const QByteArray &)
{
    return RestoreDisplayRecord(record, viewId, version);
}

QJsonObject CItem::SaveDisplayJson(qint64) const
{
    return QJsonObject();
}

bool CItem::RestoreDisplayJson(const QJsonObject &, qint64, double)
{
    return true;
}

void CItem::SetName(const QString &name, int index)
{
    if (index < 0)
        return;
    while (m_Names.size() <= index)
        m_Names.append(QString());
    m_Names[index] = name;
}

QString CItem::GetName(int index) const
{
    return index >= 0 && index < m_Names.size() ? m_Names.at(index) : QString();
}

void CItem::SetIsLinked(bool linked)
{
    SetBool(kIsLinked, linked, false);
}

bool CItem::IsLinked() const
{
    return GetBool(kIsLinked, false);
}

QString CItem::GetDisplayName() const
{
    QString text = GetName(0);
    for (qint64 i = 1; i < m_nNameCount && i < m_Names.size(); ++i) {
        const QString qualifier = m_Names.at(int(i));
        if (qualifier.isEmpty())
            break;
        text += QStringLiteral(" @ %1").arg(qualifier);
    }
    return text;
}

bool CItem::IsHistoryColumnEnabled(int) const
{
    return true;
}

QByteArray CItem::GetGridKey()
{
    return m_GridKey;
}

QByteArray CItem::GetCompositeGridKey()
{
    if (!m_CompositeGridKey.isEmpty())
        return m_CompositeGridKey;
    if (t_pKeyWalk && t_pKeyWalk->members.contains(this)) {
        // Asked by the walk in progress, which computed this item's key when
        // its turn came; an item that the walk has not finished lies on a
        // child list that loops back (damaged data) and answers empty.
        m_CompositeGridKey = t_pKeyWalk->keys.value(this);
        return m_CompositeGridKey;
    }
    const QVector<qint64> childIds = GetChildIds(-1, false);
    if (childIds.isEmpty() || !FindSimulation())
        return m_CompositeGridKey;

    // Every item of the subtree gets its key after the keys of its children,
    // so that each child asked below answers from the walk at once: a chain
    // of nested items may be far deeper than the call stack allows.
    SCompositeKeyWalk walk;
    SCompositeKeyWalk *outer = t_pKeyWalk;
    t_pKeyWalk = &walk;
    for (CItem *item : SubtreeChildrenFirst(this, walk.members))
        walk.keys.insert(item, item->CombineChildKeys());
    t_pKeyWalk = outer;
    m_CompositeGridKey = walk.keys.value(this);
    return m_CompositeGridKey;
}

QByteArray CItem::CombineChildKeys()
{
    const QVector<qint64> childIds = GetChildIds(-1, false);
    ISimulation *simulation = FindSimulation();
    if (childIds.isEmpty() || !simulation)
        return QByteArray();
    QVector<QByteArray> keys;
    for (qint64 childId : childIds) {
        CItem *child = simulation->FindItem(childId, -1);
        if (!child)
            continue;
        const QByteArray key = child->GetCompositeGridKey();
        if (key.isEmpty())
            continue;
        keys.insert(std::upper_bound(keys.begin(), keys.end(), key), key);
    }
    QByteArray record;
    if (keys.isEmpty())
        return record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << qint32(keys.size());
    for (const QByteArray &key : keys)
        out << key;
    return record;
}

void CItem::ClearGridKeys()
{
    m_GridKey.clear();
    m_CompositeGridKey.clear();
}

QByteArray CItem::SaveIdentity() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << m_nId << m_nItemType << GetDisplayName();
    return bytes;
}

bool CItem::MatchesIdentity(const QByteArray &identity, qint64 idOffset) const
{
    CByteArrayReadStream inReader(identity);
    QDataStream &in = inReader.Stream();
    qint64 id = 0;
    in >> id;
    if (in.status() != QDataStream::Ok || id + idOffset != m_nId)
        return false;
    qint64 itemType = 0;
    in >> itemType;
    if (in.status() != QDataStream::Ok || itemType != m_nItemType)
        return false;
    QString displayName;
    in >> displayName;
    return in.status() == QDataStream::Ok && displayName == GetDisplayName();
}

bool CItem::IsContainer() const
{
    return GetBool(kIsContainer, false);
}

void CItem::SetIsContainer(bool container)
{
    SetBool(kIsContainer, container, false);
}

QString CItem::GetDescription() const
{
    return GetString(kDescription, QString());
}

void CItem::SetDescription(const QString &description)
{
    SetString(kDescription, description, QString());
}

qint64 CItem::GetGridType() const
{
    return GetInt(kGridType, 0);
}

void CItem::SetGridType(qint64 code)
{
    SetInt(kGridType, code, 0);
}

void CItem::SetGridAbsoluteFileName(const QString &name)
{
    SetString(QStringLiteral("Grid.AbsoluteFileName"), name, QString());
}

void CItem::SetGridRelativeFileName(const QString &name)
{
    SetString(QStringLiteral("Grid.RelativeFileName"), name, QString());
}

DMatrix4x4 CItem::GetTransform() const
{
    return GetMatrix(kGridTransform, DMatrix4x4::Identity());
}

void CItem::SetTransform(const DMatrix4x4 &transform)
{
    SetMatrix(kGridTransform, transform, DMatrix4x4::Identity());
}

void CItem::SetConvert(const IVector3D &flags, bool apply)
{
    SetIVector3D(kGridConvert, flags, IVector3D());
    if (!apply)
        return;
    if (flags.i == 1)
        ApplyConvertAxis(0);
    if (flags.j == 1)
        ApplyConvertAxis(1);
    if (flags.k == 1)
        ApplyConvertAxis(2);
}

IVector3D CItem::GetConvert() const
{
    return GetIVector3D(kGridConvert, IVector3D());
}

void CItem::SetCellPointTolerance(double tolerance)
{
    SetDouble(kCellPointTolerance, tolerance, double(kUnsetMark));
}

double CItem::GetCellPointTolerance() const
{
    return GetDouble(kCellPointTolerance, 0.0);
}

void CItem::ApplyConvertAxis(int) {}

QVector<qint64> CItem::GetViewIds() const
{
    return CSimulationManager::Instance()->GetViewIds(m_nSimulationId);
}

QVector<ISelectable *> CItem::GetSelectables(qint64 viewId, qint64 mask) const
{
    return ISelectableRegistry::Instance()->GetItemSelectables(viewId, m_nSimulationId, m_nId,
                                                              mask);
}

ISelectable *CItem::GetMainSelectable(qint64 viewId) const
{
    return ISelectableRegistry::Instance()->FindMainSelectable(viewId, m_nSimulationId, m_nId);
}

void CItem::SelectMainSelectable(qint64 viewId)
{
    if (ISelectable *selectable = GetMainSelectable(viewId))
        selectable->SetSelected(true);
}

void CItem::CreateSelectables(qint64 viewId)
{
    if (viewId == -1) {
        for (qint64 id : GetViewIds()) {
            if (id != -1)
                CreateSelectables(id);
        }
        return;
    }
    if (GetMainSelectable(viewId)) {
        RefreshSelectables(-1);
    } else {
        MakeMainSelectable(viewId)->SetMainSelectable(true);
    }
    UpdateSelectableHierarchy(viewId);
}

ISelectable *CItem::MakeMainSelectable(qint64 viewId)
{
    return ISelectableRegistry::Instance()->MakeItemSelectable(m_nCategory, m_nSimulationId, viewId, m_nId);
}

void CItem::RemoveSelectables(qint64 viewId)
{
    if (viewId == -1) {
        for (qint64 id : GetViewIds())
            RemoveSelectables(id);
        return;
    }
    // Selectables without a parent go first; deletion is deferred, so the
    // children of the second pass still point at living parents.
    ISelectableRegistry *manager = ISelectableRegistry::Instance();
    QVector<ISelectable *> selectables = GetSelectables(viewId, -1);
    for (int i = 0; i < selectables.size();) {
        if (!selectables.at(i)->GetParent()) {
            manager->RemoveSelectable(selectables.takeAt(i), true);
        } else {
            ++i;
        }
    }
    for (ISelectable *selectable : selectables)
        manager->RemoveSelectable(selectable, true);
}

void CItem::SetSelectableParent(CItem *parent)
{
    for (qint64 viewId : GetViewIds()) {
        ISelectable *main = GetMainSelectable(viewId);
        if (!main)
            break;
        main->SetParent(parent ? parent->GetMainSelectable(viewId) : nullptr, false);
    }
}

void CItem::UpdateSelectableHierarchy(qint64 viewId)
{
    ISimulation *simulation = FindSimulation();
    ISelectable *main = GetMainSelectable(viewId);
    if (!simulation || !main)
        return;
    if (const CItem *parent = simulation->FindItem(GetParentId(), -1)) {
        if (ISelectable *parentMain = parent->GetMainSelectable(viewId))
            main->SetParent(parentMain, false);
    } else {
        // A restored state may have taken the parent away.
        main->SetParent(nullptr, false);
    }
    for (qint64 childId : GetChildIds(-1, false)) {
        const CItem *child = simulation->FindItem(childId, -1);
        if (ISelectable *childMain = child ? child->GetMainSelectable(viewId) : nullptr)
            main->AddChild(childMain, false);
    }
}

void CItem::RefreshSelectables(qint64 mask)
{
    ISelectableRegistry *manager = ISelectableRegistry::Instance();
    for (ISelectable *selectable : GetSelectables(-1, mask))
        manager->UpdateSelectable(selectable);
}

qint64 CItem::GetParentId() const
{
    return GetInt(kParentId, -1);
}

void CItem::SetParentId(qint64 parentId, bool quiet)
{
    if (parentId == GetParentId())
        return;
    if (!quiet) {
        ISimulation *simulation = FindSimulation();
        if (!simulation) {
            ReportMissingSimulation();
            return;
        }
        const qint64 currentId = GetParentId();
        if (currentId != -1) {
            CItem *oldParent = simulation->FindItem(currentId, -1);
            SetInt(kParentId, -1, kUnsetMark);
            if (oldParent)
                oldParent->RemoveChild(m_nId);
        }
        CItem *newParent = simulation->FindItem(parentId, -1);
        SetSelectableParent(newParent);
        if (!newParent)
            parentId = -1;
    }
    SetInt(kParentId, parentId, kUnsetMark);
}

void CItem::DetachFromParent()
{
    ISimulation *simulation = FindSimulation();
    if (!simulation) {
        ReportMissingSimulation();
        return;
    }
    if (CItem *parent = simulation->FindItem(GetParentId(), -1))
        parent->RemoveChild(m_nId);
}

QVector<qint64> CItem::GetChildIds(qint64 itemType, bool recursive) const
{
    QVector<qint64> ids;
    if (recursive) {
        QSet<qint64> visited;
        CollectChildIds(itemType, ids, visited);
        return ids;
    }
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return ids;
    for (qint64 childId : GetIntList(kChildIdList, QVector<qint64>())) {
        const CItem *child = simulation->FindItem(childId, -1);
        if (child && (itemType == -1 || itemType == child->GetItemType()))
            ids.append(childId);
    }
    return ids;
}

// Preorder walk of the subtree, on a stack of its own: a chain of nested
// items may be far deeper than the call stack allows. Ids already met are
// skipped, so child lists that form a cycle (which AddChild never makes, but
// a damaged file may hold) still end.
void CItem::CollectChildIds(qint64 itemType, QVector<qint64> &ids, QSet<qint64> &visited) const
{
    QVector<SWalkFrame> stack;
    auto enter = [&](const CItem *item) {
        visited.insert(item->m_nId);
        if (itemType == -1 || itemType == item->m_nItemType)
            ids.append(item->m_nId);
        if (ISimulation *simulation = item->FindSimulation())
            stack.append({item, simulation, item->GetIntList(kChildIdList, QVector<qint64>()), 0});
    };
    enter(this);
    while (!stack.isEmpty()) {
        SWalkFrame &top = stack.last();
        if (top.next == top.childIds.size()) {
            stack.removeLast();
            continue;
        }
        const qint64 childId = top.childIds.at(top.next++);
        if (visited.contains(childId))
            continue;
        if (const CItem *child = top.simulation->FindItem(childId, -1))
            enter(child);
    }
}

void CItem::AddChild(qint64 childId, bool quiet)
{
    QVector<qint64> childIds = GetChildIds(-1, false);
    if (childIds.contains(childId))
        return;
    ISimulation *simulation = FindSimulation();
    if (!simulation) {
        ReportMissingSimulation();
        return;
    }
    CItem *child = simulation->FindItem(childId, -1);
    if (!child || child->GetChildIds(-1, true).contains(m_nId))
        return;
    childIds.append(childId);
    SetIntList(kChildIdList, childIds, QVector<qint64>());
    UpdateContainerDescription(childIds.size());
    if (!quiet) {
        child->SetParentId(m_nId, false);
        RefreshSelectables(-1);
        m_CompositeGridKey.clear();
    }
}

void CItem::RemoveChild(qint64 childId)
{
    QVector<qint64> childIds = GetIntList(kChildIdList, QVector<qint64>());
    if (!childIds.removeOne(childId))
        return;
    SetIntList(kChildIdList, childIds, QVector<qint64>());
    UpdateContainerDescription(childIds.size());
    ISimulation *simulation = FindSimulation();
    if (!simulation) {
        ReportMissingSimulation();
        return;
    }
    if (CItem *child = simulation->FindItem(childId, -1))
        child->SetParentId(-1, false);
    RefreshSelectables(-1);
    m_CompositeGridKey.clear();
}

void CItem::ClearChildren(bool quiet)
{
    if (quiet) {
        SetIntList(kChildIdList, QVector<qint64>(), QVector<qint64>());
        return;
    }
    for (qint64 childId : GetChildIds(-1, false))
        RemoveChild(childId);
}

QVector<qint64> CItem::GetDependedItemIds() const
{
    return GetIntList(kDependedItemIdList, QVector<qint64>());
}

void CItem::AddDependedItem(qint64 itemId)
{
    QVector<qint64> ids = GetDependedItemIds();
    if (ids.contains(itemId))
        return;
    ids.append(itemId);
    SetIntList(kDependedItemIdList, ids, QVector<qint64>());
}

void CItem::RemoveDependedItem(qint64 itemId)
{
    QVector<qint64> ids = GetDependedItemIds();
    if (ids.removeOne(itemId))
        SetIntList(kDependedItemIdList, ids, QVector<qint64>());
}

void CItem::NotifyDependedItems(qint32 change)
{
    const QVector<qint64> ids = GetDependedItemIds();
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    for (qint64 id : ids) {
        if (CItem *item = simulation->FindItem(id, -1))
            item->OnDependencyChanged(m_nId, change);
    }
}

void CItem::OnDependencyChanged(qint64, qint32) {}

void CItem::ForgetItem(qint64 itemId)
{
    ForgetItems({itemId});
}

void CItem::ForgetItems(const QVector<qint64> &sortedIds)
{
    auto gone = [&sortedIds](qint64 id) { return std::binary_search(sortedIds.begin(), sortedIds.end(), id); };
    for (qint64 childId : GetIntList(kChildIdList, QVector<qint64>())) {
        if (gone(childId))
            RemoveChild(childId);
    }
    if (gone(GetParentId()))
        SetParentId(-1, false);
    for (qint64 id : GetDependedItemIds()) {
        if (gone(id))
            RemoveDependedItem(id);
    }
}

void CItem::OffsetIds(qint64 offset)
{
    if (offset == 0)
        return;
    // Ids that the offset takes out of the valid range name no item after it.
    m_nId = OffsetId(m_nId, offset);
    QVector<qint64> childIds = GetIntList(kChildIdList, QVector<qint64>());
    for (qint64 &id : childIds)
        id = OffsetId(id, offset);
    SetIntList(kChildIdList, childIds, QVector<qint64>());
    const qint64 parentId = GetParentId();
    if (parentId != -1)
        SetInt(kParentId, OffsetId(parentId, offset), kUnsetMark);
    QVector<qint64> dependedIds = GetDependedItemIds();
    for (qint64 &id : dependedIds)
        id = OffsetId(id, offset);
    SetIntList(kDependedItemIdList, dependedIds, QVector<qint64>());
}

void CItem::GridChanged(const STransformMatrix &transform, bool compose)
{
    // A child list that loops back here (damaged data) ends the pass.
    if (m_bPassingGridChange)
        return;
    const QVector<qint64> childIds = GetChildIds(-1, false);
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    m_bPassingGridChange = true;
    const SGridChangeFrame frame{this, simulation, childIds, 0, transform, compose};
    if (t_pGridChangeFrames) {
        // Reached from the pass in progress, which takes these children next:
        // a chain of nested items may be far deeper than the call stack allows.
        t_pGridChangeFrames->append(frame);
        return;
    }
    QVector<SGridChangeFrame> frames{frame};
    t_pGridChangeFrames = &frames;
    while (!frames.isEmpty()) {
        SGridChangeFrame &top = frames.last();
        if (top.next < top.childIds.size()) {
            CItem *child = top.simulation->FindItem(top.childIds.at(top.next++), -1);
            // Copied: the child's pass adds frames, which may move this one.
            const STransformMatrix change = top.transform;
            const bool composeChange = top.compose;
            if (child)
                child->GridChanged(change, composeChange);
            continue;
        }
        // Every child has it: the item's own drawings go last.
        CItem *item = top.item;
        frames.removeLast();
        item->m_bPassingGridChange = false;
        for (ISelectable *selectable : item->GetSelectables(-1, -1))
            selectable->InvalidateDrawables();
    }
    t_pGridChangeFrames = nullptr;
}

ISimulation *CItem::FindSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
}

void CItem::ReportMissingSimulation() const
{
    IPromptService::Instance().Critical(
        nullptr, QCoreApplication::translate("CItem", "Item Error"),
        QCoreApplication::translate("CItem", "Item is not inside any simulation"));
}

void CItem::UpdateContainerDescription(int childCount)
{
    if (IsContainer())
        SetDescription(QStringLiteral("%1 Item(s)").arg(childCount));
}
