#include "CTestDrawable.h"

#include "view/drawables/CDrawableManager.h"

CTestDrawable::CTestDrawable(qint64 viewId, qint64 simulationId, qint64 scalarId, qint64 vectorId,
                             qint64 thresholdId)
    : m_nViewId(viewId)
    , m_nSimulationId(simulationId)
    , m_nScalar(scalarId)
    , m_nVector(vectorId)
    , m_nThreshold(thresholdId)
{
    CDrawableManager::Instance()->Register(viewId, simulationId, this);
}

CTestDrawable::~CTestDrawable()
{
    CDrawableManager::Instance()->Unregister(this);
}
