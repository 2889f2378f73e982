/*
 * A null source fails both casts, so the answer is then false.
 */
#include "gui/widgets/OwnDragSource.h"

#include "gui/widgets/CTableWidget.h"
#include "gui/widgets/CTreeWidget.h"

bool IsOwnDragSource(const QObject *source)
{
    return qobject_cast<const CTreeWidget *>(source) || qobject_cast<const CTableWidget *>(source);
}
