/*
 * Stores the given pointers without copying the drawables, which must therefore outlive their use
 * here.
 */
#include "CDrawableSelectable.h"

CDrawableSelectable::CDrawableSelectable(qint64 simulationId, qint64 viewId, const QVector<IDrawable *> &drawables,
                                         qint64 itemId)
    : CTestSelectable(1, simulationId, viewId, itemId), m_Drawables(drawables)
{
}
