#include "core/simulation/ISimulation.h"

#include "data/variables/CDerivedVariableBuilder.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/ConservativeFlowVariables.h"
#include "data/variables/PrimitiveFlowVariables.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/IPromptService.h"
#include "io/stl/StlGeometryEntries.h"
#include "remote/CProcess.h"
#include "selection/CSelectableManager.h"
#include "selection/ISelectable.h"
#include "view/annotations/CAnnotationColormap.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>


namespace
{
const QString kName = QStringLiteral("Name");
const QString kToolTip = QStringLiteral("ToolTip");
const QString kRemoteServerIdList = QStringLiteral("Run.RemoteServerIdList");
const QString kRemoteServerProcessCountList = QStringLiteral("Run.RemoteServerProcessCountList");
const QString kWorkingDirectory = QStringLiteral("Run.WorkingDirectory");
const QString kRemoteServers = QStringLiteral("Remote");
const QString kRemoteServerName = QStringLiteral("Remote.%1.Name");
const QString kLinkedItemIcon = QStringLiteral(":/Icons/linked_item.png");

QString Translate(const char *text)
{
    return QCoreApplication::translate("ISimulation", text);
}

// The smallest item record: four 64-bit numbers and an empty byte array.
constexpr qint64 kMinItemRecordBytes = 4 * 8 + 4;

enum class Agreement { NoItem, Common, Mixed };

// Reads one value from each item in turn: the first item sets the reference,
// the first item that differs makes the answer mixed.
template <typename T, typename Read, typename Equal>
Agreement CommonValue(const QVector<CItem *> &items, Read read, Equal equal, T &value)
{
    if (items.isEmpty())
        return Agreement::NoItem;
    value = read(items.first());
    for (int i = 1; i < items.size(); ++i) {
        if (!equal(read(items.at(i)), value))
            return Agreement::Mixed;
    }
    return Agreement::Common;
}

template <typename T>
bool Same(const T &a, const T &b)
{
    return a == b;
}
} // namespace

ISimulation::ISimulation(qint64 moduleType) : m_nModuleType(moduleType) {}

ISimulation::~ISimulation()
{
    qDeleteAll(m_ColormapAnnotations);
    // Items a module's destructor left behind are still owned here.
    qDeleteAll(m_Items);
}

QByteArray ISimulation::Save() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDataPack::Save();
    out << qint64(m_Items.size());
    for (const CItem *item : m_Items) {
        out << item->GetId() << item->GetSubId() << item->GetItemType() << item->GetAuxValue();
        out << item->Save();
    }
    return bytes;
}

bool ISimulation::ReadStream(const QByteArray &bytes, QByteArray &packBytes,
                             QVector<SItemRecord> &records)
{
    QDataStream stream(bytes);
    CCheckedStreamReader in(stream);
    qint64 count = 0;
    if (!in.ReadByteArray(packBytes) || !in.ReadCount64(count, kMinItemRecordBytes))
        return false;
    records.reserve(int(count));
    for (qint64 i = 0; i < count; ++i) {
        SItemRecord record;
        if (!in.Read(record.itemId) || !in.Read(record.subId) || !in.Read(record.itemType) ||
            !in.Read(record.auxValue) || !in.ReadByteArray(record.bytes))
            return false;
        records.append(record);
    }
    return true;
}

bool ISimulation::Load(const QByteArray &bytes, double version)
{
    QByteArray packBytes;
    QVector<SItemRecord> records;
    if (!ReadStream(bytes, packBytes, records))
        return false;
    const bool merging = m_nMode != 0;
    if (!merging) {
        CDataPack probe;
        if (!probe.Load(packBytes, version))
            return false;
    }

    QVector<QPair<qint64, qint64>> before;
    for (const CItem *item : m_Items)
        before.append(qMakePair(item->GetId(), item->GetSubId()));

    // Every change is noted so that a record that fails puts it all back.
    QVector<QPair<CItem *, QByteArray>> reloaded;
    QVector<CItem *> created;
    QVector<CItem *> displaced;
    auto rollBack = [&]() {
        for (CItem *item : created) {
            m_Items.removeOne(item);
            delete item;
        }
        for (CItem *item : displaced)
            PutItem(item, InsertionIndex(item->GetId(), -1));
        for (int i = reloaded.size() - 1; i >= 0; --i)
            reloaded.at(i).first->Load(reloaded.at(i).second, -1.0);
        return false;
    };

    QSet<QPair<qint64, qint64>> read;
    for (const SItemRecord &record : records) {
        const qint64 itemId = record.itemId + m_nIdOffset;
        CItem *item = FindItem(itemId, record.subId);
        if (item && (item->GetItemType() != record.itemType ||
                     item->GetAuxValue() != record.auxValue)) {
            // Another kind of item under the same ids: the stream's replaces it.
            TakeItemAt(m_Items.indexOf(item));
            if (created.removeOne(item))
                delete item;
            else
                displaced.append(item);
            item = nullptr;
        }
        if (item) {
            reloaded.append(qMakePair(item, item->Save()));
        } else {
            if (CreateItem(record.itemType, record.auxValue, false, -1, itemId, record.subId) == -1)
                continue;
            item = FindItem(itemId, record.subId);
            if (!item)
                continue;
            created.append(item);
        }
        if (!item->Load(record.bytes, version))
            return rollBack();
        item->OffsetIds(m_nIdOffset);
        // Bytes that name other ids than their record would break the order.
        if (item->GetId() != itemId || item->GetSubId() != record.subId)
            return rollBack();
        item->SetSimulationId(m_nSimulationId);
        item->UpdateGridFileNames();
        read.insert(qMakePair(itemId, record.subId));
    }

    if (!merging)
        CDataPack::Load(packBytes, version);
    qDeleteAll(displaced);
    for (const auto &pair : before) {
        if (pair.first > m_nIdOffset && !read.contains(pair))
            DeleteItem(pair.first, pair.second);
    }
    return true;
}

void ISimulation::SetSimulationId(qint64 id)
{
    m_nSimulationId = id;
    for (CItem *item : m_Items)
        item->SetSimulationId(id);
}

void ISimulation::SetName(const QString &name)
{
    if (name == GetName())
        return;
    SetString(kName, name, QString());
    CSimulationManager::Instance()->SlotSimulationNameChanged(m_nSimulationId);
}

QString ISimulation::GetName() const
{
    return GetString(kName, QString());
}

void ISimulation::SetToolTip(const QString &toolTip)
{
    SetString(kToolTip, toolTip, QString());
}

QString ISimulation::GetToolTip() const
{
    return GetString(kToolTip, GetName());
}

qint64 ISimulation::GetTotalNodeCount() const
{
    qint64 total = 0;
    for (const CItem *item : m_Items)
        total += item->GetNodeCount();
    return total;
}

qint64 ISimulation::GetTotalCellCount() const
{
    qint64 total = 0;
    for (const CItem *item : m_Items)
        total += item->GetCellCount();
    return total;
}

bool ISimulation::RestoreDisplayStateNow(const QByteArray &state, qint64 viewId)
{
    return RestoreDisplayState(state, viewId, -1.0);
}

void ISimulation::RedrawAllViews()
{
    for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(m_nSimulationId))
        CWidgetManager::Instance()->UpdateViews(viewId, true, true);
}

qint64 ISimulation::NextItemId() const
{
    return m_Items.isEmpty() ? 1 : m_Items.last()->GetId() + 1;
}

int ISimulation::IndexOfItem(qint64 itemId, qint64 subId) const
{
    if (m_Items.isEmpty())
        return -1;
    const int lastIndex = m_Items.size() - 1;
    const qint64 firstId = m_Items.first()->GetId();
    const qint64 lastId = m_Items.last()->GetId();
    if (itemId < firstId || itemId > lastId)
        return -1;
    auto hasId = [&](int i) { return m_Items.at(i)->GetId() == itemId; };
    auto hasSubId = [&](int i) { return m_Items.at(i)->GetSubId() == subId; };

    if (itemId == firstId) {
        if (subId == -1)
            return 0;
        for (int i = 0; i <= lastIndex && hasId(i); ++i) {
            if (hasSubId(i))
                return i;
        }
        return -1;
    }
    if (itemId == lastId) {
        if (subId == -1)
            return lastIndex;
        for (int i = lastIndex; i >= 0 && hasId(i); --i) {
            if (hasSubId(i))
                return i;
        }
        return -1;
    }
    int low = 0;
    int high = lastIndex;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        const qint64 middleId = m_Items.at(middle)->GetId();
        if (middleId == itemId) {
            if (subId == -1)
                return middle;
            for (int i = middle; i >= low && hasId(i); --i) {
                if (hasSubId(i))
                    return i;
            }
            for (int i = middle + 1; i <= high && hasId(i); ++i) {
                if (hasSubId(i))
                    return i;
            }
            return -1;
        }
        if (middleId < itemId)
            low = middle;
        else
            high = middle;
    }
    return -1;
}

CItem *ISimulation::FindItem(qint64 itemId, qint64 subId) const
{
    const int index = IndexOfItem(itemId, subId);
    return index < 0 ? nullptr : m_Items.at(index);
}

QVector<CItem *> ISimulation::GetItemList(qint64 itemType) const
{
    if (itemType == -1)
        return m_Items;
    QVector<CItem *> items;
    for (CItem *item : m_Items) {
        if (item->GetItemType() == itemType)
            items.append(item);
    }
    return items;
}

QVector<qint64> ISimulation::GetItemIdList(qint64 itemType) const
{
    QVector<qint64> ids;
    for (const CItem *item : GetItemList(itemType))
        ids.append(item->GetId());
    return ids;
}

QVector<QPoint> ISimulation::GetItemGridIds(qint64 itemType) const
{
    QVector<QPoint> pairs;
    for (const CItem *item : GetItemList(itemType))
        pairs.append(QPoint(int(item->GetId()), int(item->GetSubId())));
    return pairs;
}

void ISimulation::DeleteItemsOfType(qint64 itemType)
{
    QVector<qint64> deletedIds;
    for (int i = m_Items.size() - 1; i >= 0; --i) {
        if (itemType != -1 && m_Items.at(i)->GetItemType() != itemType)
            continue;
        deletedIds.append(m_Items.at(i)->GetId());
        delete TakeItemAt(i);
    }
    for (CItem *item : QVector<CItem *>(m_Items)) {
        for (qint64 id : deletedIds)
            item->ForgetItem(id);
    }
}

void ISimulation::DeleteItem(qint64 itemId, qint64 subId)
{
    const int index = IndexOfItem(itemId, subId);
    if (index < 0)
        return;
    delete TakeItemAt(index);
    if (FindItem(itemId, -1))
        return;
    for (CItem *item : QVector<CItem *>(m_Items))
        item->ForgetItem(itemId);
}

qint64 ISimulation::FindItemByIdentity(const QByteArray &identity) const
{
    for (const CItem *item : m_Items) {
        if (item->MatchesIdentity(identity, m_nIdOffset))
            return item->GetId();
    }
    return -1;
}

qint64 ISimulation::DuplicateItem(qint64 itemId, bool keepParent)
{
    QSet<qint64> visited;
    return DuplicateSubtree(itemId, keepParent, visited);
}

// Copies an item and, depth first, its children. Sources already copied in
// this duplication are skipped, so a child list that loops back (damaged
// data) cannot recurse without end.
qint64 ISimulation::DuplicateSubtree(qint64 itemId, bool keepParent, QSet<qint64> &visited)
{
    CItem *source = FindItem(itemId, -1);
    if (!source || visited.contains(itemId))
        return -1;
    visited.insert(itemId);
    const qint64 newId = NextItemId();
    if (CreateItem(source->GetItemType(), source->GetAuxValue(), false, -1, newId, 0) == -1)
        return -1;
    CItem *copy = FindItem(newId, -1);
    if (!copy)
        return -1;

    copy->Assign(*source);
    copy->SetId(newId);
    copy->UpdateGridFileNames();
    if (!keepParent) {
        copy->SetParentId(-1, false);
    } else if (CItem *parent = FindItem(copy->GetParentId(), -1)) {
        parent->AddChild(newId, false);
    }

    const QVector<qint64> childIds = copy->GetChildIds(-1, false);
    copy->ClearChildren(true);
    for (qint64 childId : childIds) {
        const qint64 childCopyId = DuplicateSubtree(childId, false, visited);
        if (childCopyId != -1)
            copy->AddChild(childCopyId, false);
    }

    copy->CreateSelectables(-1);
    for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(m_nSimulationId))
        copy->RestoreDisplayRecord(source->SaveDisplayRecord(viewId), viewId, 1.7);
    return newId;
}

QVector<CItem *> ISimulation::FindItems(const QVector<qint64> &itemIds) const
{
    QVector<CItem *> items;
    for (qint64 id : itemIds) {
        if (CItem *item = FindItem(id, -1))
            items.append(item);
    }
    return items;
}

void ISimulation::SetItemsName(const QVector<qint64> &itemIds, int nameIndex, const QString &name)
{
    for (CItem *item : FindItems(itemIds))
        item->SetName(name, nameIndex);
}

void ISimulation::SetItemsBool(const QVector<qint64> &itemIds, const QString &key, bool value,
                               bool defaultValue)
{
    for (CItem *item : FindItems(itemIds))
        item->SetBool(key, value, defaultValue);
}

void ISimulation::SetItemsInt(const QVector<qint64> &itemIds, const QString &key, qint64 value,
                              qint64 defaultValue)
{
    for (CItem *item : FindItems(itemIds))
        item->SetInt(key, value, defaultValue);
}

void ISimulation::SetItemsDouble(const QVector<qint64> &itemIds, const QString &key, double value,
                                 double defaultValue)
{
    for (CItem *item : FindItems(itemIds))
        item->SetDouble(key, value, defaultValue);
}

void ISimulation::SetItemsString(const QVector<qint64> &itemIds, const QString &key,
                                 const QString &value, const QString &defaultValue)
{
    for (CItem *item : FindItems(itemIds))
        item->SetString(key, value, defaultValue);
}

QString ISimulation::GetItemsName(const QVector<qint64> &itemIds, int nameIndex) const
{
    QString name;
    const Agreement agreement = CommonValue(
        FindItems(itemIds), [nameIndex](const CItem *item) { return item->GetName(nameIndex); },
        Same<QString>, name);
    if (agreement == Agreement::Mixed)
        return QStringLiteral("-Multiple-");
    return agreement == Agreement::Common ? name : QString();
}

QString ISimulation::GetItemsString(const QVector<qint64> &itemIds, const QString &key,
                                    const QString &defaultValue, const QString &mixedText) const
{
    QString value;
    const Agreement agreement = CommonValue(
        FindItems(itemIds),
        [&](const CItem *item) { return item->GetString(key, defaultValue); }, Same<QString>,
        value);
    if (agreement == Agreement::Mixed)
        return mixedText;
    return agreement == Agreement::Common ? value : defaultValue;
}

qint64 ISimulation::GetItemsInt(const QVector<qint64> &itemIds, const QString &key,
                                qint64 defaultValue, qint64 mixedValue) const
{
    qint64 value = 0;
    const Agreement agreement = CommonValue(
        FindItems(itemIds), [&](const CItem *item) { return item->GetInt(key, defaultValue); },
        Same<qint64>, value);
    if (agreement == Agreement::Mixed)
        return mixedValue;
    return agreement == Agreement::Common ? value : defaultValue;
}

double ISimulation::GetItemsDouble(const QVector<qint64> &itemIds, const QString &key,
                                   double defaultValue, double mixedValue) const
{
    double value = 0.0;
    // A NaN equals nothing, so it makes the answer mixed.
    const Agreement agreement = CommonValue(
        FindItems(itemIds), [&](const CItem *item) { return item->GetDouble(key, defaultValue); },
        Same<double>, value);
    if (agreement == Agreement::Mixed)
        return mixedValue;
    return agreement == Agreement::Common ? value : defaultValue;
}

DVector3D ISimulation::GetItemsVector(const QVector<qint64> &itemIds, const QString &key,
                                      const DVector3D &defaultValue,
                                      const DVector3D &mixedValue) const
{
    DVector3D value;
    const Agreement agreement = CommonValue(
        FindItems(itemIds),
        [&](const CItem *item) { return item->GetDVector3D(key, defaultValue); },
        [](const DVector3D &a, const DVector3D &b) { return a.Equals(b); }, value);
    if (agreement == Agreement::Mixed)
        return mixedValue;
    return agreement == Agreement::Common ? value : defaultValue;
}

int ISimulation::GetItemsBool(const QVector<qint64> &itemIds, const QString &key,
                              bool defaultValue) const
{
    bool value = false;
    const Agreement agreement = CommonValue(
        FindItems(itemIds), [&](const CItem *item) { return item->GetBool(key, defaultValue); },
        Same<bool>, value);
    if (agreement == Agreement::Mixed)
        return 1;
    if (agreement == Agreement::NoItem)
        value = defaultValue;
    return value ? 2 : 0;
}

void ISimulation::UpdateViewSelectables(qint64 viewId, qint64 sourceViewId)
{
    if (viewId == -1) {
        for (qint64 id : CSimulationManager::Instance()->GetViewIds(m_nSimulationId)) {
            if (id != -1)
                UpdateViewSelectables(id, sourceViewId);
        }
        return;
    }
    if (sourceViewId != -1) {
        CSelectableManager *selectables = CSelectableManager::Instance();
        const QVector<qint64> serials = CSelectableManager::GetSerials(
            selectables->GetSelectablesByMask(viewId, m_nSimulationId, -1, false));
        for (qint64 serial : serials) {
            if (ISelectable *selectable = selectables->FindSelectable(viewId, m_nSimulationId, serial))
                selectables->RemoveSelectable(selectable, true);
        }
        const QVector<ISelectable *> sources =
            selectables->GetSelectablesByMask(sourceViewId, m_nSimulationId, -1, false);
        for (ISelectable *selectable : sources)
            selectable->Clone(viewId, selectable->GetItemId());
    }
    for (CItem *item : QVector<CItem *>(m_Items)) {
        if (sourceViewId == -1)
            item->CreateSelectables(viewId);
        else
            item->UpdateSelectableHierarchy(viewId);
    }
}

QVector<qint64> ISimulation::GetExtraSelectableIds(qint64) const
{
    return QVector<qint64>();
}

void ISimulation::InsertTime(double time, qint64 code, int low, int high)
{
    m_TimeAxis.InsertTime(time, code, low, high);
}

void ISimulation::AddTime(double time, qint64 code)
{
    m_TimeAxis.AddTime(time, code);
}

double ISimulation::GetTimeCodeAt(double position) const
{
    return m_TimeAxis.GetTimeCodeAt(position);
}

double ISimulation::TimeCodeOfTime(double time) const
{
    return GetTimeCodeAt(PositionOfTime(time));
}

double ISimulation::PositionOfTime(double time) const
{
    return m_TimeAxis.PositionOfTime(time);
}

double ISimulation::TimeOfTimeCode(qint64 code) const
{
    return GetTimeAt(PositionOfTimeCode(code));
}

double ISimulation::PositionOfTimeCode(qint64 code) const
{
    return m_TimeAxis.PositionOfTimeCode(double(code));
}

void ISimulation::ApplyItemDimensionality(ISelectable *selectable) const
{
    const CItem *item = FindItem(selectable->GetItemId(), -1);
    const bool flat = item && item->GetBool(QStringLiteral("Is2D"), false);
    selectable->SetDisplayType(flat ? 1 : 2, false);
}

bool ISimulation::HasProcess() const
{
    const CProcess *process = GetProcess();
    return process && (process->GetState() == QProcess::Starting ||
                       process->GetState() == QProcess::Running);
}

CProcess *ISimulation::GetProcess() const
{
    return CSimulationManager::Instance()->GetProcess(m_nSimulationId);
}

bool ISimulation::StopProcess()
{
    if (HasProcess())
        GetProcess()->Kill();
    return true;
}

bool ISimulation::IsCoveredByAncestor(const CItem *item, const QSet<qint64> &ids) const
{
    // The walk keeps the ids it met, so a parent chain that loops (damaged
    // data) ends.
    QSet<qint64> met{item->GetId()};
    for (qint64 parentId = item->GetParentId();;) {
        const CItem *parent = FindItem(parentId, -1);
        if (!parent || met.contains(parentId))
            return false;
        if (ids.contains(parentId))
            return true;
        met.insert(parentId);
        parentId = parent->GetParentId();
    }
}

QVector<qint64> ISimulation::TopmostPass(const QVector<qint64> &itemIds,
                                         const QSet<qint64> &given) const
{
    QVector<qint64> result;
    QSet<qint64> taken;
    for (qint64 id : itemIds) {
        if (taken.contains(id))
            continue;
        taken.insert(id);
        const CItem *item = FindItem(id, -1);
        if (item && !IsCoveredByAncestor(item, given))
            result.prepend(id);
    }
    return result;
}

QVector<qint64> ISimulation::GetTopmostItemIds(const QVector<qint64> &itemIds) const
{
    const QVector<qint64> reversed = TopmostPass(itemIds, QSet<qint64>(itemIds.begin(), itemIds.end()));
    return TopmostPass(reversed, QSet<qint64>(reversed.begin(), reversed.end()));
}

QVector<qint64> ISimulation::GetItemIdsOfSelectableList(const QVector<ISelectable *> &selectables) const
{
    QVector<qint64> ids;
    for (const ISelectable *selectable : selectables) {
        if (!ids.contains(selectable->GetItemId()))
            ids.append(selectable->GetItemId());
    }
    return GetTopmostItemIds(ids);
}

QVector<qint64> ISimulation::GetItemIdsOfSelectables(const QVector<qint64> &serials,
                                                     qint64 viewId) const
{
    QVector<qint64> ids;
    for (qint64 serial : serials) {
        if (const ISelectable *selectable =
                CSelectableManager::Instance()->FindSelectable(viewId, m_nSimulationId, serial))
            ids.append(selectable->GetItemId());
    }
    return ids;
}

QVector<qint64> ISimulation::GetMainSelectableIds(const QVector<qint64> &itemIds,
                                                  qint64 viewId) const
{
    QVector<qint64> serials;
    for (const CItem *item : FindItems(itemIds)) {
        if (const ISelectable *selectable = item->GetMainSelectable(viewId))
            serials.append(selectable->GetSerial());
    }
    return serials;
}

CAnnotationColormap *ISimulation::GetColormapAnnotation(qint64 viewId, bool create)
{
    if (CAnnotationColormap *legend = m_ColormapAnnotations.value(viewId, nullptr))
        return legend;
    if (!create)
        return nullptr;
    auto *legend = new CAnnotationColormap();
    legend->SetVisible(false);
    legend->SetPosition(QPoint(200, 50));
    m_ColormapAnnotations.insert(viewId, legend);
    return legend;
}

qint64 ISimulation::AdoptItem(CItem *item, int index, qint64 itemId, qint64 subId,
                              bool createSelectables)
{
    item->SetId(itemId);
    item->SetSubId(subId);
    item->SetSimulationId(m_nSimulationId);
    PutItem(item, InsertionIndex(itemId, index));
    if (createSelectables)
        item->CreateSelectables(-1);
    return itemId;
}

// The requested position when an item with this id may stand there without
// breaking the ascending order, else the place after every item whose id is
// not greater.
int ISimulation::InsertionIndex(qint64 itemId, int requested) const
{
    const int count = m_Items.size();
    if (requested >= 0 && requested <= count) {
        const bool afterPrevious = requested == 0 || m_Items.at(requested - 1)->GetId() <= itemId;
        const bool beforeNext = requested == count || m_Items.at(requested)->GetId() >= itemId;
        if (afterPrevious && beforeNext)
            return requested;
    }
    int index = count;
    while (index > 0 && m_Items.at(index - 1)->GetId() > itemId)
        --index;
    return index;
}

CItem *ISimulation::TakeItemAt(int index)
{
    return m_Items.takeAt(index);
}

void ISimulation::PutItem(CItem *item, int index)
{
    m_Items.insert(index, item);
}

QByteArray ISimulation::SaveUndoState() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    if (UndoIncludesData())
        out << Save();
    const QVector<qint64> viewIds = CSimulationManager::Instance()->GetViewIds(m_nSimulationId);
    out << viewIds;
    for (qint64 viewId : viewIds)
        out << SaveDisplayState(viewId);
    return bytes;
}

bool ISimulation::ReadUndoState(const QByteArray &bytes, SUndoState &state) const
{
    QDataStream stream(bytes);
    CCheckedStreamReader in(stream);
    if (UndoIncludesData() && !in.ReadByteArray(state.data))
        return false;
    if (!in.ReadVector(state.viewIds, 8))
        return false;
    state.displays.resize(state.viewIds.size());
    for (QByteArray &display : state.displays) {
        if (!in.ReadByteArray(display))
            return false;
    }
    return true;
}

bool ISimulation::ApplyUndoState(const SUndoState &state)
{
    if (UndoIncludesData() && !Load(state.data, -1.0))
        return false;
    const QVector<qint64> shown = CSimulationManager::Instance()->GetViewIds(m_nSimulationId);
    for (int i = 0; i < state.viewIds.size(); ++i) {
        const qint64 viewId = state.viewIds.at(i);
        if (!shown.contains(viewId) || SaveDisplayState(viewId) == state.displays.at(i))
            continue;
        if (!RestoreDisplayStateNow(state.displays.at(i), viewId))
            return false;
    }
    return true;
}

bool ISimulation::RestoreUndoState(const QByteArray &snapshot)
{
    SUndoState target;
    if (!ReadUndoState(snapshot, target))
        return false;
    const QByteArray before = SaveUndoState();
    if (ApplyUndoState(target))
        return true;
    // A snapshot that fails half way must not leave a mixed state behind.
    SUndoState previous;
    if (ReadUndoState(before, previous))
        ApplyUndoState(previous);
    return false;
}

bool ISimulation::IsSameAsUndoState(const QByteArray &snapshot) const
{
    SUndoState state;
    if (!ReadUndoState(snapshot, state))
        return false;
    if (UndoIncludesData() && state.data != Save())
        return false;
    const QVector<qint64> shown = CSimulationManager::Instance()->GetViewIds(m_nSimulationId);
    for (int i = 0; i < state.viewIds.size(); ++i) {
        const qint64 viewId = state.viewIds.at(i);
        if (shown.contains(viewId) && SaveDisplayState(viewId) != state.displays.at(i))
            return false;
    }
    return true;
}

void ISimulation::BeginEdit()
{
    m_History.Begin([this] { return SaveUndoState(); });
}

void ISimulation::EndEdit(bool discard)
{
    if (m_History.End(discard, [this] { return SaveUndoState(); }))
        CWidgetManager::Instance()->UpdateUndoRedoActions();
}

bool ISimulation::Undo()
{
    return StepHistory(true);
}

bool ISimulation::Redo()
{
    return StepHistory(false);
}

bool ISimulation::StepHistory(bool back)
{
    if ((back ? m_History.GetUndoCount() : m_History.GetRedoCount()) == 0)
        return false;
    auto take = [this] { return SaveUndoState(); };
    auto apply = [this](const QByteArray &snapshot) { return RestoreUndoState(snapshot); };
    auto matches = [this](const QByteArray &snapshot) { return IsSameAsUndoState(snapshot); };
    if (back ? m_History.Undo(take, apply, matches) : m_History.Redo(take, apply, matches)) {
        CWidgetManager::Instance()->UpdateUndoRedoActions();
        return true;
    }
    if (back) {
        IPromptService::Instance().Warning(
            nullptr, Translate("Undo Error"),
            Translate("The previous state of '%1' could not be restored. "
                      "The simulation was left as it was.")
                .arg(GetName()));
    } else {
        IPromptService::Instance().Warning(
            nullptr, Translate("Redo Error"),
            Translate("The next state of '%1' could not be restored. "
                      "The simulation was left as it was.")
                .arg(GetName()));
    }
    return false;
}

bool ISimulation::MergeStream(const QByteArray &bytes, double version)
{
    const QByteArray before = SaveUndoState();
    BeginEdit();
    SetMode(1);
    SetIdOffset(NextItemId() - 1);
    const bool merged = Load(bytes, version);
    // Back to normal loading before anything else reads a stream.
    SetIdOffset(0);
    SetMode(0);
    if (merged) {
        EndEdit(false);
    } else {
        EndEdit(true);
        RestoreUndoState(before);
    }
    RedrawAllViews();
    return merged;
}

QVector<CItem *> ISimulation::FindItemsWithGridKey(qint64 itemType, const QByteArray &key) const
{
    QVector<CItem *> items;
    if (key.isEmpty())
        return items;
    for (CItem *item : m_Items) {
        if (item->GetItemType() == itemType && item->GetGridKey() == key)
            items.append(item);
    }
    return items;
}

QVector<CItem *> ISimulation::GetLinkedItemsByKey(qint64 itemId) const
{
    CItem *item = FindItem(itemId, -1);
    if (!item)
        return QVector<CItem *>();
    const QByteArray key = item->GetGridKey();
    if (key.isEmpty())
        return QVector<CItem *>{item};
    return FindItemsWithGridKey(item->GetItemType(), key);
}

QVector<CItem *> ISimulation::FindItemsWithCompositeKey(qint64 itemType, const QByteArray &key,
                                                        bool onlyLinked) const
{
    QVector<CItem *> items;
    if (key.isEmpty())
        return items;
    for (CItem *item : m_Items) {
        if (item->GetItemType() == itemType && (!onlyLinked || item->IsLinked()) &&
            item->GetCompositeGridKey() == key)
            items.append(item);
    }
    return items;
}

QVector<CItem *> ISimulation::GetLinkedItems(qint64 itemId, bool onlyLinked) const
{
    CItem *item = FindItem(itemId, -1);
    if (!item)
        return QVector<CItem *>();
    if (onlyLinked && !item->IsLinked())
        return QVector<CItem *>{item};
    const QByteArray key = item->GetCompositeGridKey();
    if (key.isEmpty())
        return QVector<CItem *>{item};
    return FindItemsWithCompositeKey(item->GetItemType(), key, onlyLinked);
}

// Every item of the item's type with its composite grid key, the item
// included; none when the item has no key.
QVector<CItem *> ISimulation::GetOccurrences(CItem *item) const
{
    return FindItemsWithCompositeKey(item->GetItemType(), item->GetCompositeGridKey(), false);
}

bool ISimulation::CheckLinks(const QVector<qint64> &itemIds) const
{
    const QVector<CItem *> given = FindItems(itemIds);
    for (CItem *item : given) {
        const QVector<CItem *> occurrences = GetOccurrences(item);
        if (occurrences.size() < 2)
            continue;
        const QByteArray data = item->GetUnifyData();
        if (data.isEmpty())
            continue;
        for (CItem *other : occurrences) {
            if (other == item || (!other->IsLinked() && !given.contains(other)))
                continue;
            if (other->GetUnifyData() != data)
                return false;
        }
    }
    return true;
}

bool ISimulation::LinkItems(const QVector<qint64> &itemIds, bool link)
{
    if (link && !CheckLinks(itemIds)) {
        const CItem *first = itemIds.isEmpty() ? nullptr : FindItem(itemIds.first(), -1);
        const int choice = IPromptService::Instance().ChooseOption(
            nullptr, Translate("Link Items: %1").arg(first ? first->GetName(0) : QString()),
            kLinkedItemIcon,
            Translate("The data between the linked items must match. What would you like to do?"),
            {Translate("Cancel link"), Translate("Unify items to group"),
             Translate("Unify group to items")});
        if (choice != 1 && choice != 2)
            return false;
        UnifyLinkedItems(itemIds, choice == 1);
    }
    for (CItem *item : FindItems(itemIds))
        item->SetIsLinked(link);
    return true;
}

void ISimulation::UnifyLinkedItems(const QVector<qint64> &itemIds, bool itemsToGroup)
{
    const QVector<CItem *> given = FindItems(itemIds);
    // Linked items of the set belong to a group whose data already agree and
    // are skipped, unless every item of the set is linked: a relink of a
    // group that disagrees unifies the group within itself.
    bool relink = true;
    for (const CItem *item : given)
        relink = relink && item->IsLinked();
    QVector<CItem *> handled;
    for (CItem *item : given) {
        if (handled.contains(item) || (item->IsLinked() && !relink))
            continue;
        const QVector<CItem *> occurrences = GetOccurrences(item);
        if (occurrences.size() < 2)
            continue;
        CItem *source = item;
        if (itemsToGroup) {
            for (CItem *occurrence : occurrences) {
                if (occurrence->IsLinked()) {
                    source = occurrence;
                    break;
                }
            }
        }
        const QByteArray data = source->GetUnifyData();
        if (data.isEmpty())
            continue;
        for (CItem *occurrence : occurrences) {
            if (!occurrence->IsLinked() && !given.contains(occurrence))
                continue;
            handled.append(occurrence);
            if (occurrence != source && occurrence->GetUnifyData() != data)
                TakeUnifyData(occurrence, source);
        }
    }
}

void ISimulation::PropagateToLinkedItems(qint64 itemId)
{
    const QVector<CItem *> occurrences = GetLinkedItems(itemId, false);
    if (occurrences.size() < 2)
        return;
    const CItem *item = FindItem(itemId, -1);
    const QByteArray data = item->GetUnifyData();
    if (data.isEmpty())
        return;
    for (CItem *occurrence : occurrences) {
        if (occurrence != item && occurrence->GetUnifyData() != data)
            TakeUnifyData(occurrence, item);
    }
}

void ISimulation::TakeUnifyData(CItem *target, const CItem *source)
{
    target->UnifyFrom(source);
    target->CreateSelectables(-1);
    for (ISelectable *selectable : CSelectableManager::Instance()->GetItemSelectables(
             -1, m_nSimulationId, target->GetId(), -1))
        selectable->InvalidateDrawables();
}

void ISimulation::RelinkItems(const QVector<qint64> &itemIds)
{
    QVector<qint64> linkedIds;
    for (qint64 id : itemIds) {
        const CItem *item = FindItem(id, -1);
        if (item && item->IsLinked())
            linkedIds.append(id);
    }
    if (LinkItems(linkedIds, true))
        return;
    for (CItem *item : FindItems(linkedIds))
        item->SetIsLinked(false);
}

void ISimulation::RelinkAllItems()
{
    QSet<const CItem *> handled;
    for (CItem *item : QVector<CItem *>(m_Items)) {
        if (handled.contains(item))
            continue;
        const QVector<CItem *> group = GetLinkedItems(item->GetId(), true);
        QVector<qint64> groupIds;
        for (const CItem *member : group) {
            handled.insert(member);
            groupIds.append(member->GetId());
        }
        if (group.size() > 1)
            RelinkItems(groupIds);
    }
}

QString ISimulation::GetWorkingDirectory() const
{
    const QString directory = GetString(kWorkingDirectory, QString());
    if (!directory.isEmpty() && QFileInfo(directory).isDir())
        return directory;
    if (m_FilePath.isEmpty())
        return QString();
    const QDir fileDirectory = QFileInfo(m_FilePath).absoluteDir();
    return fileDirectory.exists() ? fileDirectory.absolutePath() : QString();
}

// The chosen servers that the preferences still configure, paired with the
// process count at the same position (0 when the count list is shorter).
QVector<ISimulation::SRunServer>
ISimulation::GetConfiguredRunServers(const CDataPack &preferences) const
{
    const QVector<qint64> configured = preferences.GetChildIds(kRemoteServers);
    const QVector<qint64> ids = GetIntList(kRemoteServerIdList, QVector<qint64>());
    const QVector<qint64> counts = GetIntList(kRemoteServerProcessCountList, QVector<qint64>());
    QVector<SRunServer> servers;
    for (int i = 0; i < ids.size(); ++i) {
        if (configured.contains(ids.at(i)))
            servers.append(SRunServer{ids.at(i), counts.value(i, 0)});
    }
    return servers;
}

qint64 ISimulation::GetFirstRemoteServerId(const CDataPack &preferences) const
{
    const QVector<SRunServer> servers = GetConfiguredRunServers(preferences);
    return servers.isEmpty() ? -1 : servers.first().serverId;
}

qint64 ISimulation::CountRemoteProcesses(const CDataPack &preferences) const
{
    // A count below 1 names no process; a negative one must not lower the sum.
    qint64 total = 0;
    for (const SRunServer &server : GetConfiguredRunServers(preferences))
        total += qMax<qint64>(server.processCount, 0);
    return total;
}

QByteArray ISimulation::BuildHostFile(const CDataPack &preferences) const
{
    QString text;
    for (const SRunServer &server : GetConfiguredRunServers(preferences)) {
        if (server.processCount <= 0)
            continue;
        const QString name = preferences.GetString(kRemoteServerName.arg(server.serverId), QString());
        text += QStringLiteral("%1 slots=%2\n").arg(name).arg(server.processCount);
    }
    return text.toLocal8Bit();
}

void ISimulation::RestoreStlGeometry(qint64 itemType, const QByteArray &bytes, qint64 viewId,
                                     double time, int mode)
{
    QJsonArray entries;
    if (ParseJsonArray(bytes, entries))
        RestoreStlGeometryItems(this, itemType, entries, viewId, time, mode);
}

void ISimulation::CreateConservativeDerivedVariables(const QString &prefix)
{
    BuildConservativeFlowVariables(*this, prefix);
}

void ISimulation::CreatePrimitiveDerivedVariables()
{
    BuildPrimitiveFlowVariables(*this);
}

void ISimulation::SeedGasConstants()
{
    CDerivedVariableBuilder(*this).SeedGasConstants();
}

void ISimulation::SeedFreeStreamConstants()
{
    CDerivedVariableBuilder(*this).SeedFreeStreamConstants();
}

void ISimulation::CreateGradientVariables(const QString &prefix, qint32 dataLocation, const IVector3D &componentIds)
{
    CDerivedVariableBuilder(*this).CreateGradientVariables(prefix, dataLocation, componentIds);
}
