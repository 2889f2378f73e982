/*
 * Wraps a list of points in a gray cloud drawable whose line thickness comes from the preferences.
 * Clone reads the points back from that drawable, so it copies the current ones and not those
 * first passed in.
 */
#include "selection/selectables/sets/CPointCloudSelectable.h"

#include "core/preferences/CPreferences.h"
#include "view/drawables/points/CPointCloudDrawable.h"

CPointCloudSelectable::CPointCloudSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                             const QVector<DVector3D> &points, bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    SetColumnCount(0);
    m_pCloud = new CPointCloudDrawable(points, simulationId, viewId, itemId);
    AddOwnDrawable(m_pCloud);
    m_pCloud->SetWireframeColor(QColor(Qt::gray));
    m_pCloud->SetLineThickness(CPreferences::Instance().Get(PreferenceKey::LineThickness));
    // A derived class passes false to finish its own setup and then registers itself.
    if (registerNow)
        Register();
}

ISelectable *CPointCloudSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CPointCloudSelectable(GetMask(), GetSimulationId(), viewId, itemId, m_pCloud->GetPoints(), true);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    return clone;
}
