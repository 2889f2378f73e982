/*
 * Batches the deletion of selectables: Dispose appends to the open disposal, whose one deferred
 * deletion runs the destructor, which deletes the queue from front to back. Forget walks the chain
 * of live disposals and blanks the slot, so an entry deleted elsewhere is not deleted twice. No
 * lock guards the static state, so calls must not overlap between threads.
 */
#include "selection/CSelectableDisposal.h"

#include "core/items/ISelectable.h"

CSelectableDisposal *CSelectableDisposal::s_pOpen = nullptr;
CSelectableDisposal *CSelectableDisposal::s_pFirstLive = nullptr;

CSelectableDisposal::CSelectableDisposal() : m_pNextLive(s_pFirstLive)
{
    s_pFirstLive = this;
}

CSelectableDisposal::~CSelectableDisposal()
{
    // Selectables removed while these are deleted go to a disposal of their own.
    if (s_pOpen == this)
        s_pOpen = nullptr;
    // Slots are blanked, not removed, so a Forget that runs inside one of these deletes cannot
    // shift the entries still to come.
    for (int i = 0; i < m_Selectables.size(); ++i) {
        ISelectable *selectable = m_Selectables.at(i);
        if (!selectable)
            continue;
        m_Selectables[i] = nullptr;
        m_pDeleting = selectable;
        delete selectable;
    }
    m_pDeleting = nullptr;
    for (CSelectableDisposal **link = &s_pFirstLive; *link; link = &(*link)->m_pNextLive) {
        if (*link == this) {
            *link = m_pNextLive;
            break;
        }
    }
}

void CSelectableDisposal::Dispose(ISelectable *selectable)
{
    if (!s_pOpen) {
        s_pOpen = new CSelectableDisposal();
        s_pOpen->deleteLater();
    }
    s_pOpen->m_Selectables.append(selectable);
}

void CSelectableDisposal::Forget(const ISelectable *selectable)
{
    for (CSelectableDisposal *disposal = s_pFirstLive; disposal; disposal = disposal->m_pNextLive) {
        if (disposal->m_pDeleting == selectable)
            return;
        const int index = disposal->m_Selectables.lastIndexOf(const_cast<ISelectable *>(selectable));
        if (index >= 0) {
            disposal->m_Selectables[index] = nullptr;
            return;
        }
    }
}
