// The display state records and the view display of the Tarno simulation's
// display files.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "io/stl/StlGeometryEntries.h"
#include "modules/kelvo/shared/model/CKelvoDisplayState.h"
#include "modules/tarno/model/CTarnoDisplayState.h"
#include "selection/display/CViewDisplayJson.h"

#include <QJsonArray>

QByteArray CTarnoSimulation::SaveDisplayState(qint64 viewId) const
{
    return CTarnoDisplayState::Save(*this, viewId);
}

bool CTarnoSimulation::RestoreDisplayState(const QByteArray &state, qint64 viewId, double version)
{
    return CTarnoDisplayState::Apply(*this, state, viewId, version);
}

QJsonObject CTarnoSimulation::ExportDisplayJson(qint64 viewId) const
{
    return CViewDisplayJson::Export(*this, viewId, CKelvoDisplayState::Masks());
}

// Selectables come before geometries, and a refusal by the first step returns false with no STL
// geometry item touched.
bool CTarnoSimulation::ApplyDisplayJson(const QJsonObject &display, qint64 viewId, double version)
{
    if (!CViewDisplayJson::ApplySelectables(*this, display, viewId, version, CKelvoDisplayState::Kinds(*this, viewId)))
        return false;
    // Geometry items travel in an array of their own, beside the selectables. A display without
    // "geometries", or with a value there that is no array, reads as an empty array here, and the
    // call still returns true.
    RestoreStlGeometryItems(this, CKelvoDisplayState::kGeometryItemType, display.value("geometries").toArray(), viewId,
                            version, 0);
    return true;
}
