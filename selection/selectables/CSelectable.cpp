#include "selection/selectables/CSelectable.h"

#include "selection/CSelectableManager.h"

namespace
{
const QString kIsMainSelectable = QStringLiteral("IsMainSelectable");
const QString kBaseMask = QStringLiteral("BaseMask");
} // namespace

qint64 CSelectable::s_nNextSerial = 0;

CSelectable::CSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                         bool registerNow)
    : m_nSimulationId(simulationId), m_nViewId(viewId), m_nItemId(itemId),
      m_nSerial(s_nNextSerial++), m_nMask(mask)
{
    if (registerNow)
        Register();
}

CSelectable::~CSelectable()
{
    if (m_bUnregisterOnDestroy)
        CSelectableManager::Instance()->RemoveSelectable(this, false);
    if (ISelectable *parent = m_pParent) {
        m_pParent = nullptr;
        parent->RemoveChild(this);
    }
    while (!m_Children.isEmpty())
        m_Children.takeLast()->SetParent(nullptr, false);
    while (!m_SecondaryChildren.isEmpty())
        m_SecondaryChildren.takeLast()->SetParent(nullptr, true);
}

void CSelectable::Register()
{
    CSelectableManager::Instance()->AddSelectable(this);
}

qint64 CSelectable::GetBaseMask() const
{
    return GetInt(kBaseMask, 0);
}

void CSelectable::SetParent(ISelectable *parent, bool secondary)
{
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
    if (parent)
        parent->AddChild(this, secondary);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CSelectable::AddChild(ISelectable *child, bool secondary)
{
    if (!child || child == this)
        return;
    QVector<ISelectable *> &list = secondary ? m_SecondaryChildren : m_Children;
    if (list.contains(child))
        return;
    list.append(child);
    child->SetParent(this, secondary);
}

void CSelectable::RemoveChild(ISelectable *child)
{
    if (m_Children.removeOne(child))
        child->SetParent(nullptr, false);
    if (m_SecondaryChildren.removeOne(child))
        child->SetParent(nullptr, false);
}

bool CSelectable::IsMainSelectable() const
{
    return GetBool(kIsMainSelectable, false);
}

void CSelectable::SetMainSelectable(bool main)
{
    SetBool(kIsMainSelectable, main, false);
}
