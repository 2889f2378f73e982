// The extraction of one grid subject of an iso-surface selectable.
#include "selection/selectables/CISOSurfaceSelectable.h"

void CISOSurfaceSelectable::ExtractSubject(int index)
{
    if (index < 0 || index >= GetGridSubjectCount() || GetGridSubjectItem(index) == -1)
        return;
    // Set first: a subject that yields nothing is not retried until marked stale.
    SetSubjectCurrent(index, true);
    SubjectResultAt(index).Clear();
}
