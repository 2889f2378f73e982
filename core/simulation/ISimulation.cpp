/*
 * Implements the plain services of a simulation: its name and tool tip, kept as strings in the
 * pack, totals over its items, time conversions, the colour legend of each view, and the end of
 * what it owns. Time conversions go through a position on the time axis, which links times and
 * codes. STL geometry and derived variables are handed to installed helpers, and those calls do
 * nothing while no helper is installed.
 */
#include "core/simulation/ISimulation.h"

#include "core/items/CItem.h"
#include "core/simulation/CDisplayRevision.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/CTypedEditRun.h"
#include "core/simulation/IAnnotation.h"
#include "core/simulation/ISimulationVariables.h"
#include "core/simulation/IStlGeometryRestorer.h"
#include "core/startup/CWidgetManager.h"

namespace
{
const QString kName = QStringLiteral("Name");
const QString kToolTip = QStringLiteral("ToolTip");
} // namespace

ISimulation::ISimulation(qint64 moduleType) : m_nModuleType(moduleType) {}

ISimulation::~ISimulation()
{
    // The derived part is already destroyed here, so a virtual call made on the simulation from
    // now on reaches no module's override.
    CTypedEditRun::Forget(this);
    CDisplayRevision::Forget(*this);
    // The legends GetColormapAnnotation made belong to this map, so nobody else may delete them.
    qDeleteAll(m_ColormapAnnotations);
    // Items a module's destructor left behind are still owned here; the
    // last first, so that what each leaves behind in the managers lies last
    // there too.
    for (int i = m_Items.size() - 1; i >= 0; --i)
        delete m_Items.at(i);
}

void ISimulation::SetSimulationId(qint64 id)
{
    m_nSimulationId = id;
    // The items carry the id as well, so it has to change in both places together.
    for (CItem *item : m_Items)
        item->SetSimulationId(id);
}

void ISimulation::SetName(const QString &name)
{
    // Setting the same name again stops here, so the manager is told only of real changes.
    if (name == GetName())
        return;
    SetString(kName, name, QString());
    CSimulationManager::Instance()->SlotSimulationNameChanged(m_nSimulationId);
}

QString ISimulation::GetName() const
{
    return GetString(kName, QString());
}

void ISimulation::SetToolTip(const QString &toolTip)
{
    SetString(kToolTip, toolTip, QString());
}

QString ISimulation::GetToolTip() const
{
    // Without a stored tool tip the current name is shown, so it follows a later renaming.
    return GetString(kToolTip, GetName());
}

qint64 ISimulation::GetTotalNodeCount() const
{
    // Summed anew on each call, so the cost grows with the items; without items the total is 0.
    qint64 total = 0;
    for (const CItem *item : m_Items)
        total += item->GetNodeCount();
    return total;
}

qint64 ISimulation::GetTotalCellCount() const
{
    qint64 total = 0;
    for (const CItem *item : m_Items)
        total += item->GetCellCount();
    return total;
}

bool ISimulation::RestoreDisplayStateNow(const QByteArray &state, qint64 viewId, const QByteArray &)
{
    // The base drops the third argument, the state as saved just before; a module that wants to
    // leave unchanged items alone has to override this.
    return RestoreDisplayState(state, viewId, -1.0);
}

void ISimulation::RedrawAllViews()
{
    // One simulation may be shown in several views, and each of them is redrawn.
    for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(m_nSimulationId))
        CWidgetManager::Instance()->UpdateViews(viewId, true, true);
}

void ISimulation::InsertTime(double time, qint64 code, int low, int high)
{
    m_TimeAxis.InsertTime(time, code, low, high);
}

void ISimulation::AddTime(double time, qint64 code)
{
    m_TimeAxis.AddTime(time, code);
}

double ISimulation::GetTimeCodeAt(double position) const
{
    return m_TimeAxis.GetTimeCodeAt(position);
}

double ISimulation::TimeCodeOfTime(double time) const
{
    // The time becomes a position first and the code is read there. Both steps are virtual, so a
    // module that overrides either one changes this result too.
    return GetTimeCodeAt(PositionOfTime(time));
}

double ISimulation::PositionOfTime(double time) const
{
    return m_TimeAxis.PositionOfTime(time);
}

double ISimulation::TimeOfTimeCode(qint64 code) const
{
    // The same path the other way: code to position, then position to time.
    return GetTimeAt(PositionOfTimeCode(code));
}

double ISimulation::PositionOfTimeCode(qint64 code) const
{
    // The axis takes the code as a double, which is exact for whole numbers up to 2^53 in size.
    return m_TimeAxis.PositionOfTimeCode(double(code));
}

IAnnotation *ISimulation::GetColormapAnnotation(qint64 viewId, bool create)
{
    // value() adds no entry for an unknown view, so merely asking leaves the map as it was.
    if (IAnnotation *legend = m_ColormapAnnotations.value(viewId, nullptr))
        return legend;
    if (!create)
        return nullptr;
    IAnnotation *legend = IAnnotation::Make();
    // When no legend can be made nothing is stored, so a later call with create set tries again.
    if (!legend)
        return nullptr;
    // A new legend starts hidden at pixel (200, 50); the caller has to show it.
    legend->SetVisible(false);
    legend->SetPosition(QPoint(200, 50));
    m_ColormapAnnotations.insert(viewId, legend);
    return legend;
}

void ISimulation::RestoreStlGeometry(qint64 itemType, const QByteArray &bytes, qint64 viewId,
                                     double time, int mode)
{
    // Without a restorer the saved entries are passed over silently and the caller gets no sign of
    // it.
    if (IStlGeometryRestorer *restorer = IStlGeometryRestorer::Current())
        restorer->RestoreItems(this, itemType, bytes, viewId, time, mode);
}

void ISimulation::CreateConservativeDerivedVariables(const QString &prefix)
{
    // The helper is looked up on each call, so one installed later serves the calls after that.
    if (ISimulationVariables *variables = ISimulationVariables::Current())
        variables->BuildConservativeFlowVariables(*this, prefix);
}

void ISimulation::CreatePrimitiveDerivedVariables()
{
    if (ISimulationVariables *variables = ISimulationVariables::Current())
        variables->BuildPrimitiveFlowVariables(*this);
}

void ISimulation::SeedGasConstants()
{
    if (ISimulationVariables *variables = ISimulationVariables::Current())
        variables->SeedGasConstants(*this);
}

void ISimulation::SeedFreeStreamConstants()
{
    if (ISimulationVariables *variables = ISimulationVariables::Current())
        variables->SeedFreeStreamConstants(*this);
}

void ISimulation::CreateGradientVariables(const QString &prefix, qint32 dataLocation, const IVector3D &componentIds)
{
    // The simulation passes itself along, since the helper defines the variables on it.
    if (ISimulationVariables *variables = ISimulationVariables::Current())
        variables->CreateGradientVariables(*this, prefix, dataLocation, componentIds);
}
