#include "modules/structured/model/CCgnsStructSimulation.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "io/cgns/CgnsMetadataCache.h"
#include "io/cgns/StructuredCgnsBoundaryConditions.h"
#include "modules/structured/model/CBlock.h"

CCgnsStructSimulation::CCgnsStructSimulation()
    : TCgnsSimulation<CPlot3DSimulation>(kSimulationType, kConvergenceItemType, kConvergenceCategory)
{
    SetName(QStringLiteral("CGNS"));
}

SCgnsReferenceState CCgnsStructSimulation::ReadReferenceState(const QString &path) const
{
    return GetCgnsReferenceState(path);
}

QVector<SCgnsConvergenceHistory> CCgnsStructSimulation::ReadConvergenceHistories(const QString &path) const
{
    return GetCgnsConvergenceHistories(path);
}

void CCgnsStructSimulation::RefreshSelectablesAfterLoad(const QSet<qint64> &serialsBefore)
{
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        const QVector<ISelectable *> selectables =
            registry->GetSelectablesByMask(viewId, GetSimulationId(), -1, false);
        for (ISelectable *selectable : selectables) {
            if (!selectable)
                continue;
            const qint64 mask = selectable->GetMask();
            if ((mask == kIsoSurfaceMask || mask == kExtremePointMask) &&
                !serialsBefore.contains(selectable->GetSerial()))
                selectable->SetVisible(false, false);
            selectable->InvalidateDrawables();
        }
    }
}

void CCgnsStructSimulation::LoadBoundaryConditions(const QString &path)
{
    const QMap<qint64, QVector<BlockFaceBoundary>> conditions = ReadStructuredCgnsBoundaryConditions(path);
    for (auto at = conditions.constBegin(); at != conditions.constEnd(); ++at) {
        const qint64 blockId = GetBlockIdByFileIndex(at.key());
        if (blockId == -1)
            continue;
        auto *block = dynamic_cast<CBlock *>(FindItem(blockId, -1));
        if (block && block->GetBoundarySurfaces().isEmpty())
            block->SetBoundarySurfaces(at.value());
    }
}
