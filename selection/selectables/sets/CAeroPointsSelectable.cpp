/*
 * Shows the points of a structural item and moves them with the time of one view. The constructor
 * and the time slot both go through RefreshPoints, which turns the view's time into a frame
 * position and hands the interpolated points to the inherited cloud. Marker styles are written
 * straight to that cloud, and Clone reads them back from it.
 */
#include "selection/selectables/sets/CAeroPointsSelectable.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "selection/selectables/ItemTexts.h"
#include "selection/selectables/sets/IStructuralPointFrames.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <cmath>

namespace
{
constexpr qint64 kStructuralPointsType = 3;
} // namespace

CAeroPointsSelectable::CAeroPointsSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                             const QVector<DVector3D> &points, bool registerNow)
    : CPointCloudSelectable(mask, simulationId, viewId, itemId, points, false)
{
    SetColumnCount(1);
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationTimeChanged, this,
            &CAeroPointsSelectable::SlotSimulationTimeChanged);
    // The base class was told not to register, so the points are brought to the current time
    // before registration.
    RefreshPoints();
    if (registerNow)
        Register();
}

QString CAeroPointsSelectable::GetStatusbarString() const
{
    return ItemStatusText(GetSimulationId(), GetItemId());
}

QString CAeroPointsSelectable::GetColumnText(qint64 column) const
{
    return ItemColumnText(GetSimulationId(), GetItemId(), column, GetColumnCount());
}

ISelectable *CAeroPointsSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    CPointCloudDrawable *cloud = GetCloud();
    // The constructor refreshes the clone for its own view and item; the copied points remain only
    // where that refresh finds no usable frames.
    auto *clone = new CAeroPointsSelectable(GetMask(), GetSimulationId(), viewId, itemId, cloud->GetPoints(), true);
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    // Applied last, so the source's marker style wins over the loaded settings. Alpha goes back to
    // a whole percentage: 0.7 gives about 30, and rounding removes the floating-point error.
    clone->ApplyMarkerStyle(cloud->m_dPointSize, cloud->m_bSpheres, cloud->GetWireframeColor(), cloud->m_dSphereScale,
                            std::llround((1.0 - cloud->GetAlphaValue()) * 100.0));
    return clone;
}

void CAeroPointsSelectable::SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId)
{
    if (viewId == GetViewId() && simulationId == GetSimulationId())
        RefreshPoints();
}

void CAeroPointsSelectable::RefreshPoints()
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    const ISimulation *simulation = simulations->FindSimulation(GetSimulationId());
    const CItem *item = simulation ? simulation->FindItem(GetItemId(), -1) : nullptr;
    const auto *frames = dynamic_cast<const IStructuralPointFrames *>(item);
    // Returning here keeps the points shown so far. A non-null item also implies a non-null
    // simulation, which the lines below rely on.
    if (!item || item->GetItemType() != kStructuralPointsType || !frames || frames->GetFrameCount() <= 0)
        return;
    const double time = simulations->GetSimulationTime(GetViewId(), GetSimulationId(), false);
    // Simulation positions start at 1 and frames at 0: position 3.5 becomes 2.5, halfway between
    // frames 2 and 3. Times up to the first stored one use frame 0.
    const double position = time <= simulation->GetTimeAt(1.0) ? 0.0 : simulation->PositionOfTime(time) - 1.0;
    GetCloud()->SetPoints(frames->GetPointsAtFrame(position));
}

void CAeroPointsSelectable::ApplyMarkerStyle(double pointSize, bool spheres, const QColor &color, double sphereScale,
                                             qint64 transparencyPercent)
{
    CPointCloudDrawable *cloud = GetCloud();
    if (!cloud)
        return;
    cloud->SetWireframeColor(color);
    cloud->m_dPointSize = pointSize;
    cloud->m_dSphereScale = sphereScale;
    cloud->SetAlphaValue(1.0 - double(transparencyPercent) / 100.0);
    cloud->m_bKeepAlpha = true;
    cloud->m_bSpheres = spheres;
}
