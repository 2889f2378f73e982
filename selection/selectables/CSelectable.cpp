/*
 * Keeps a selectable's place in the tree of parents and children, its links, its settings and its
 * drawables. Tree changes run through SetParent, AddChild and RemoveChild, which call one another
 * until the child's parent field and the parent's lists agree; clearing one side before calling
 * the other ends the recursion. GetDrawables walks that tree downwards and CollectSelfAndAncestors
 * upwards. The named settings are read by key with a fallback value, and items are looked up by id
 * at each use, with a missing one allowed for.
 */
#include "selection/selectables/CSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "selection/CSelectableDisposal.h"
#include "selection/CSelectableManager.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"

#include <QDataStream>

namespace
{
const QString kIsMainSelectable = QStringLiteral("IsMainSelectable");
const QString kStatusbarString = QStringLiteral("StatusbarString");
const QString kColumnCount = QStringLiteral("ColumnCount");
const QString kColumn = QStringLiteral("Column%1");
const QString kItemOrder = QStringLiteral("ItemOrder");
const QString kBaseMask = QStringLiteral("BaseMask");
const QString kUnifyType = QStringLiteral("UnifyType");
const QString kBaseDataDockMask = QStringLiteral("BaseDataDockMask");
const QString kSupportAnnotationColormap = QStringLiteral("IsSupportAnnotationColormap");
const QString kAnalyzeDataFilterList = QStringLiteral("AnalyzeDataFilterList");
const QString kCanPlaneIntersection = QStringLiteral("CanCalculatePlaneIntersection");
const QString kCanISOSurface = QStringLiteral("CanCalculateISOSurface");
const QString kCanScalarExtreme = QStringLiteral("CanCalculateScalarExtreme");
const QString kCanIntegrateScalar = QStringLiteral("CanIntegrateScalar");
const QString kCanIntegrateForce = QStringLiteral("CanIntegrateForce");
} // namespace

qint64 CSelectable::s_nNextSerial = 0;

// Registering here happens while the object is still a plain CSelectable: a virtual call made by
// the manager would not reach a derived override, which is why derived classes register
// themselves.
CSelectable::CSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow)
    : m_nSimulationId(simulationId), m_nViewId(viewId), m_nItemId(itemId), m_nSerial(s_nNextSerial++),
      m_nMask(mask)
{
    if (registerNow)
        Register();
}

CSelectable::~CSelectable()
{
    // Done first, while the parent, links and drawables are still in place. A selectable told not
    // to unregister is taken off the disposal's books instead.
    if (m_bUnregisterOnDestroy)
        CSelectableManager::Instance()->RemoveSelectable(this, false);
    else
        CSelectableDisposal::Forget(this);
    // With the field already null, the parent's call back into SetParent(nullptr) returns at once
    // and sends no update for a dying selectable.
    if (ISelectable *parent = m_pParent) {
        m_pParent = nullptr;
        parent->RemoveChild(this);
    }
    // Taking the entry out before the call shortens the list on every pass, so the loop ends
    // whatever the target does.
    while (!m_Linked.isEmpty())
        m_Linked.takeLast()->RemoveChild(this);
    // A child linked to this selectable keeps it in its list of link targets,
    // which every draw walks: it must not outlive this selectable there.
    const auto leave = [this](ISelectable *child) {
        if (auto *selectable = dynamic_cast<CSelectable *>(child))
            selectable->m_Linked.removeAll(this);
    };
    // Children are orphaned, not deleted. Each is out of the list before its parent is cleared, so
    // its call back into RemoveChild finds nothing to do.
    while (!m_Children.IsEmpty(false)) {
        ISelectable *child = m_Children.TakeLast(false);
        leave(child);
        child->SetParent(nullptr, false);
    }
    while (!m_Children.IsEmpty(true)) {
        ISelectable *child = m_Children.TakeLast(true);
        leave(child);
        child->SetParent(nullptr, true);
    }
    for (IDrawable *drawable : m_Drawables)
        drawable->Dispose();
    m_Drawables.clear();
}

void CSelectable::Register()
{
    CSelectableManager::Instance()->AddSelectable(this);
}

// The clone must already own its drawables: the record is taken only when their number matches,
// otherwise the clone keeps the display it was built with.
ISelectable *CSelectable::FinishClone(CSelectable *clone) const
{
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}

void CSelectable::AddOwnDrawable(IDrawable *drawable)
{
    // One entry per drawable matters because the destructor disposes of each entry once.
    if (!drawable || m_Drawables.contains(drawable))
        return;
    drawable->SetSelectable(this);
    m_Drawables.append(drawable);
}

void CSelectable::SetViewId(qint64 viewId)
{
    if (viewId == m_nViewId)
        return;
    m_nViewId = viewId;
    // The list also holds the drawables of primary children, so these move along; secondary
    // children's drawables do not.
    for (IDrawable *drawable : GetDrawables(false))
        CDrawableManager::Instance()->MoveToView(drawable, viewId);
}

void CSelectable::SetMask(qint64 mask)
{
    if (mask == m_nMask)
        return;
    // Stored before the signal, so that receivers asking for the mask get the new one.
    m_nMask = mask;
    emit CSelectableManager::Instance()->SignalSelectableMaskChanged(this);
}

void CSelectable::SetHighlighted(bool highlighted)
{
    if (highlighted == m_bHighlighted)
        return;
    m_bHighlighted = highlighted;
    CSelectableManager::Instance()->UpdateHighlight(this);
}

void CSelectable::DoubleClicked()
{
    emit CSelectableManager::Instance()->SignalSelectableDoubleClicked(static_cast<ISelectable *>(this));
}

void CSelectable::SetParent(ISelectable *parent, bool secondary)
{
    // Naming the present parent again changes nothing, not even the secondary flag. To turn a
    // primary child into a secondary one, detach it first.
    if (parent == this || parent == m_pParent)
        return;
    // The parent field is cleared before the old parent lets go, so its call
    // back into SetParent(null) ends at once and cannot reset the flag.
    if (ISelectable *oldParent = m_pParent) {
        m_pParent = nullptr;
        oldParent->RemoveChild(this);
    }
    m_bSecondaryChild = secondary;
    m_pParent = parent;
    // A parent's lists hold only the children that name it, so a new parent
    // takes this one without a search of its lists.
    if (auto *own = dynamic_cast<CSelectable *>(parent))
        own->m_Children.Append(this, secondary);
    else if (parent)
        parent->AddChild(this, secondary);
    // Reached after a detach as well, when the parent is null.
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CSelectable::AddChild(ISelectable *child, bool secondary)
{
    if (!child || child == this)
        return;
    // SetParent enters the child in this one's list itself, so nothing is left to do after it. The
    // code below serves a child that already names this as its parent.
    if (child->GetParent() != this) {
        child->SetParent(this, secondary);
        return;
    }
    if (!m_Children.Contains(child, secondary))
        m_Children.Append(child, secondary);
}

// The entry goes before the child is told. The child then clears its parent field and calls back
// here, where neither list holds it any more, and the exchange stops after one round. A removed
// secondary child becomes primary again, as both calls pass false.
void CSelectable::RemoveChild(ISelectable *child)
{
    if (m_Children.Remove(child, false))
        child->SetParent(nullptr, false);
    if (m_Children.Remove(child, true))
        child->SetParent(nullptr, false);
}

void CSelectable::AddLinkedSelectable(ISelectable *other)
{
    if (!other || m_Linked.contains(other))
        return;
    m_Linked.append(other);
    // This makes other the parent and leaves the previous one. After linking to A and then to B,
    // both are in the list of links but only B is the parent.
    other->AddChild(this, false);
}

void CSelectable::RemoveLinkedSelectable(ISelectable *other)
{
    // When other is a link but no longer the parent, its lists do not hold this one and the
    // present parent stays.
    if (m_Linked.removeOne(other))
        other->RemoveChild(this);
}

QVector<ISelectable *> CSelectable::CollectSelfAndAncestors(qint64 mask, bool force)
{
    QVector<ISelectable *> list;
    // All bits of the own mask must lie within the asked one: own mask 4 fits 6, as 4 & 6 is 4,
    // while own mask 5 does not, as 5 & 6 is 4. An own mask of 0 fits any.
    if (mask == -1 || (m_nMask & mask) == m_nMask)
        list.append(this);
    if (force || !m_bSecondaryChild) {
        // Passing true lets the walk go on through secondary ancestors, so without force only the
        // starting selectable's own flag can stop it.
        if (m_pParent)
            list += m_pParent->CollectSelfAndAncestors(mask, true);
        if (mask == -1)
            list += m_Linked;
    }
    return list;
}

QVector<IDrawable *> CSelectable::GetDrawables(bool includeSecondary) const
{
    // Own drawables come first, then those of primary and last of secondary children. The order
    // counts, since display getters read the first one.
    QVector<IDrawable *> drawables = m_Drawables;
    for (const ISelectable *child : m_Children.Items(false))
        drawables += child->GetDrawables(includeSecondary);
    if (includeSecondary) {
        for (const ISelectable *child : m_Children.Items(true))
            drawables += child->GetDrawables(includeSecondary);
    }
    return drawables;
}

bool CSelectable::IsMainSelectable() const
{
    return GetBool(kIsMainSelectable, false);
}

void CSelectable::SetMainSelectable(bool main)
{
    SetBool(kIsMainSelectable, main, false);
}

qint64 CSelectable::GetItemOrder() const
{
    // Without a stored order the item id serves, so the fallback follows a later SetItemId.
    return GetInt(kItemOrder, m_nItemId);
}

void CSelectable::SetItemOrder(qint64 order)
{
    SetInt(kItemOrder, order, m_nItemId);
}

QString CSelectable::GetStatusbarString() const
{
    return GetString(kStatusbarString, QString());
}

void CSelectable::SetStatusbarString(const QString &text)
{
    SetString(kStatusbarString, text, QString());
}

QString CSelectable::GetStatusbarDetail() const
{
    return GetString(QStringLiteral("StatusbarDetail"), QString());
}

void CSelectable::SetStatusbarDetail(const QString &text)
{
    SetString(QStringLiteral("StatusbarDetail"), text, QString());
}

qint64 CSelectable::GetColumnCount() const
{
    return GetInt(kColumnCount, 1);
}

void CSelectable::SetColumnCount(qint64 count)
{
    SetInt(kColumnCount, count, 1);
}

QString CSelectable::GetColumnText(qint64 column) const
{
    // Each column has its own key, so column 2 is read from "Column2" and an unset column gives an
    // empty text.
    return GetString(kColumn.arg(column), QString());
}

void CSelectable::SetColumnText(qint64 column, const QString &text)
{
    SetString(kColumn.arg(column), text, QString());
}

qint64 CSelectable::GetBaseMask() const
{
    return GetInt(kBaseMask, 0);
}

void CSelectable::SetBaseMask(qint64 mask)
{
    SetInt(kBaseMask, mask, 0);
}

qint64 CSelectable::GetUnifyType() const
{
    return GetInt(kUnifyType, -1);
}

void CSelectable::SetUnifyType(qint64 type)
{
    SetInt(kUnifyType, type, -1);
}

qint64 CSelectable::GetBaseDataDockMask() const
{
    return GetInt(kBaseDataDockMask, 0);
}

void CSelectable::SetBaseDataDockMask(qint64 mask)
{
    SetInt(kBaseDataDockMask, mask, 0);
}

bool CSelectable::IsSupportAnnotationColormap() const
{
    return GetBool(kSupportAnnotationColormap, false);
}

void CSelectable::SetSupportAnnotationColormap(bool support)
{
    SetBool(kSupportAnnotationColormap, support, false);
}

QVector<qint64> CSelectable::GetAnalyzeDataFilterList() const
{
    return GetIntList(kAnalyzeDataFilterList, {});
}

void CSelectable::SetAnalyzeDataFilterList(const QVector<qint64> &list)
{
    SetIntList(kAnalyzeDataFilterList, list, {});
}

bool CSelectable::GetCanCalculatePlaneIntersection() const
{
    return GetBool(kCanPlaneIntersection, false);
}

void CSelectable::SetCanCalculatePlaneIntersection(bool can)
{
    SetBool(kCanPlaneIntersection, can, false);
}

bool CSelectable::GetCanCalculateISOSurface() const
{
    return GetBool(kCanISOSurface, false);
}

void CSelectable::SetCanCalculateISOSurface(bool can)
{
    SetBool(kCanISOSurface, can, false);
}

bool CSelectable::GetCanCalculateScalarExtreme() const
{
    return GetBool(kCanScalarExtreme, false);
}

void CSelectable::SetCanCalculateScalarExtreme(bool can)
{
    SetBool(kCanScalarExtreme, can, false);
}

bool CSelectable::GetCanIntegrateScalar() const
{
    return GetBool(kCanIntegrateScalar, false);
}

void CSelectable::SetCanIntegrateScalar(bool can)
{
    SetBool(kCanIntegrateScalar, can, false);
}

bool CSelectable::GetCanIntegrateForce() const
{
    return GetBool(kCanIntegrateForce, false);
}

void CSelectable::SetCanIntegrateForce(bool can)
{
    SetBool(kCanIntegrateForce, can, false);
}

// The key decides first, and only a main selectable looks further. Since ask is the public virtual
// question, a child's main selectable answers with its own override and may in turn search its
// item's children, so one set key deep in the item tree is enough.
bool CSelectable::Supports(const QString &key, bool (CSelectable::*ask)() const) const
{
    if (GetBool(key, false))
        return true;
    if (!IsMainSelectable())
        return false;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const CItem *item = simulation ? simulation->FindItem(m_nItemId, -1) : nullptr;
    if (!item)
        return false;
    for (qint64 childId : item->GetChildIds(-1, false)) {
        const CItem *child = simulation->FindItem(childId, -1);
        // A child without a main selectable in this view, or with one of another class, is passed
        // over.
        const auto *main = child ? dynamic_cast<const CSelectable *>(child->GetMainSelectable(m_nViewId)) : nullptr;
        if (main && (main->*ask)())
            return true;
    }
    return false;
}

bool CSelectable::SupportsPlaneIntersection() const
{
    return Supports(kCanPlaneIntersection, &CSelectable::SupportsPlaneIntersection);
}

bool CSelectable::SupportsISOSurface() const
{
    return Supports(kCanISOSurface, &CSelectable::SupportsISOSurface);
}

bool CSelectable::SupportsScalarExtreme() const
{
    return Supports(kCanScalarExtreme, &CSelectable::SupportsScalarExtreme);
}

void CSelectable::CopyPropertiesFrom(const CSelectable &source)
{
    SetMainSelectable(source.IsMainSelectable());
    // Stores the text the source shows now, even one it computes. A clone whose class overrides
    // the getter keeps showing its own.
    SetStatusbarString(source.GetStatusbarString());
    SetSupportAnnotationColormap(source.IsSupportAnnotationColormap());
    // Last, so that receivers of the mask signal find the other properties already copied.
    SetMask(source.GetMask());
}

QByteArray CSelectable::ItemIdentityOf(const ISelectable *selectable)
{
    if (!selectable || selectable->GetItemId() == -1)
        return QByteArray();
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(selectable->GetSimulationId());
    const CItem *item = simulation ? simulation->FindItem(selectable->GetItemId(), -1) : nullptr;
    return item ? item->SaveIdentity() : QByteArray();
}

QByteArray CSelectable::SaveIdentity() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // MatchesIdentity reads these two fields in the same order and with the same types; change
    // both together.
    out << GetMask() << ItemIdentityOf(this);
    return record;
}

bool CSelectable::MatchesIdentity(const QByteArray &record) const
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    qint64 mask = 0;
    QByteArray itemIdentity;
    in >> mask >> itemIdentity;
    // A short or damaged record fails here, before its item part is used.
    if (in.status() != QDataStream::Ok || mask != GetMask())
        return false;
    // Stays -1 for a record without an item identity, which therefore matches only a selectable
    // whose item id is -1.
    qint64 itemId = -1;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId());
    if (simulation && !itemIdentity.isEmpty())
        itemId = simulation->FindItemByIdentity(itemIdentity);
    return itemId == GetItemId();
}

// The item id is looked up in the simulation the caller names, which need not be the selectable's
// own.
QString CSelectable::ItemNameOf(const ISelectable *selectable, qint64 simulationId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    const CItem *item = simulation && selectable ? simulation->FindItem(selectable->GetItemId(), -1) : nullptr;
    return item ? item->GetName(0) : QString();
}
