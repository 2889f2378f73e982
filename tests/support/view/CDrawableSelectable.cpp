#include "CDrawableSelectable.h"

CDrawableSelectable::CDrawableSelectable(qint64 simulationId, qint64 viewId, const QVector<IDrawable *> &drawables)
    : CTestSelectable(1, simulationId, viewId, -1), m_Drawables(drawables)
{
}
