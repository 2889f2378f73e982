// Flux, force and scalar extreme of CPlaneIntersector over the triangles of
// its cuts.
#include "selection/cuts/CPlaneIntersector.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/geometry/ElementaryGeometry.h"
#include "selection/integrals/CForceAccumulator.h"
#include "view/drawables/CutSubjectSolutions.h"

namespace
{
// The index is checked first, so FindVariable is called only for ids the manager lists. Callers
// take null as the sign to return early.
const IVariable *KnownVariable(qint64 variableId)
{
    CVariableManager *variables = CVariableManager::Instance();
    return variableId == -1 || variables->IndexOf(variableId) < 0 ? nullptr : variables->FindVariable(variableId);
}

// Gives the id of the simulation's blanking variable for one data location, or -1 when it has
// none.
qint64 BlankingAt(qint64 simulationId, qint32 location)
{
    const IVariable *blanking = CVariableManager::Instance()->FindBlankingVariable(simulationId, location);
    return blanking ? blanking->GetId() : -1;
}

// A triangle of a cut with its corners' edge ends and weights.
struct STriangle
{
    // Held by reference, so a triangle must not outlive the cut or be kept across a recompute.
    const SGridCutOutput &cut;
    // Each index addresses points, firstNodes, secondNodes and weights alike, so these arrays have
    // to run in parallel.
    size_t corner[3];

    // The conversion to size_t turns a negative index into a huge one, which lets Valid reject it
    // with the upper bound test alone.
    STriangle(const SGridCutOutput &c, const IVector3D &t) : cut(c), corner{size_t(t.i), size_t(t.j), size_t(t.k)} {}
    // Must hold before any of the other methods is used, as they index the arrays unchecked.
    bool Valid() const
    {
        return corner[0] < cut.points.size() && corner[1] < cut.points.size() && corner[2] < cut.points.size();
    }
    const DVector3D &Point(int n) const { return cut.points[corner[n]]; }
    // Averages the interpolated values of the three corners: 1, 2 and 6 give 3. Multiplied by the
    // area, this is the exact integral of a quantity that varies linearly over the triangle.
    double Mean(const CCutSubjectSolutions &solutions, int subject, double fallback) const
    {
        double sum = 0.0;
        for (size_t p : corner)
            sum += solutions.Value(subject, cut.firstNodes[p], cut.secondNodes[p], cut.weights[p], fallback);
        return sum / 3.0;
    }
    // One corner with a hole at its edge is enough to rule out the whole triangle.
    bool Blanked(const CCutSubjectSolutions &blanking, int subject) const
    {
        for (size_t p : corner) {
            if (blanking.IsHole(subject, cut.firstNodes[p], cut.secondNodes[p]))
                return true;
        }
        return false;
    }
};
} // namespace

bool CPlaneIntersector::TakesPartInIntegral(int position) const
{
    const SSubjectCut &entry = m_Cuts[size_t(position)];
    const ISelectable *subject = FindSubject(entry.serial);
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    // The item is found only when both subject and simulation exist, so the test of item below
    // also guards the use of subject.
    const CItem *item = subject && simulation ? simulation->FindItem(subject->GetItemId(), -1) : nullptr;
    return item && item->GetGridType() != 0 && subject->IsMainSelectable() && entry.cut.pointCount > 0 &&
           !entry.cut.points.empty();
}

SFluxResult CPlaneIntersector::IntegrateFlux(qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId, double time)
{
    // The time has to be set before cutting, and the cuts made before the solutions below are
    // built, since those are given this intersector and m_dTime.
    SetTime(time);
    IntersectAllSubjects();
    SFluxResult result;
    result.time = time;
    const IVariable *scalar = KnownVariable(scalarId);
    // An unknown scalar or simulation ends here, with a result in which only the time has been
    // filled in.
    if (!CSimulationManager::Instance()->FindSimulation(m_nSimulationId) || !scalar)
        return result;
    // All triangles lie in the one plane, so its unit normal serves for each and their own winding
    // does not matter.
    const DVector3D n = m_Normal.Normalized();
    const CCutSubjectSolutions values(this, scalarId, m_nSimulationId, m_dTime);
    const CCutSubjectSolutions vx(this, vxId, m_nSimulationId, m_dTime);
    const CCutSubjectSolutions vy(this, vyId, m_nSimulationId, m_dTime);
    const CCutSubjectSolutions vz(this, vzId, m_nSimulationId, m_dTime);
    // Blanking is taken at the data location of the scalar, not at that of the velocity
    // components.
    const CCutSubjectSolutions blanking(this, BlankingAt(m_nSimulationId, scalar->GetDataLocation()),
                                        m_nSimulationId, m_dTime);
    // Subjects no longer registered are skipped like any other that cannot
    // take part, so one stale serial does not void the sample.
    for (int subject = 0; subject < int(m_Cuts.size()); ++subject) {
        // Only the scalar is required of a subject. The velocity components are not checked and
        // are looked up with 0 as their fallback.
        if (!TakesPartInIntegral(subject) || !values.Has(subject))
            continue;
        for (const IVector3D &t : m_Cuts[size_t(subject)].cut.triangles) {
            const STriangle triangle(m_Cuts[size_t(subject)].cut, t);
            if (!triangle.Valid() || triangle.Blanked(blanking, subject))
                continue;
            const double area = TriangleArea(triangle.Point(0), triangle.Point(1), triangle.Point(2));
            const double s = triangle.Mean(values, subject, 0.0);
            const DVector3D v{triangle.Mean(vx, subject, 0.0), triangle.Mean(vy, subject, 0.0),
                              triangle.Mean(vz, subject, 0.0)};
            result.area += area;
            result.weightedNormal += n * (s * area);
            // Scalar and velocity are averaged separately and then multiplied, which is an
            // approximation when both vary over the triangle. With area 2, s = 3, v = (4, 0, 0)
            // and n = (1, 0, 0), the flux grows by 24 and weightedNormal by (6, 0, 0).
            result.flux += s * area * v.Dot(n);
        }
    }
    return result;
}

QVector<SForceIntegral> CPlaneIntersector::IntegrateForce(const SForceRequest &request)
{
    SetTime(request.time);
    IntersectAllSubjects();
    CForceAccumulator sums(request, m_nOwner);
    // With nothing to sum or no simulation, Finish is still called, so the caller gets its list
    // from the accumulator on every path.
    if (sums.IsEmpty() || !CSimulationManager::Instance()->FindSimulation(m_nSimulationId))
        return sums.Finish();
    const DVector3D n = m_Normal.Normalized();
    const CCutSubjectSolutions pressure(this, request.pressureId, m_nSimulationId, m_dTime);
    const CCutSubjectSolutions factor(this, request.factorId, m_nSimulationId, m_dTime);
    const CCutSubjectSolutions blanking(this, BlankingAt(m_nSimulationId, 1), m_nSimulationId, m_dTime);
    for (int subject = 0; subject < int(m_Cuts.size()); ++subject) {
        if (!TakesPartInIntegral(subject) || !pressure.Has(subject))
            continue;
        for (const IVector3D &t : m_Cuts[size_t(subject)].cut.triangles) {
            const STriangle triangle(m_Cuts[size_t(subject)].cut, t);
            if (!triangle.Valid() || triangle.Blanked(blanking, subject))
                continue;
            const double p = triangle.Mean(pressure, subject, 0.0);
            // The fallback of 1 leaves area and pressure unscaled, where 0 would cancel the
            // triangle's force.
            const double f = triangle.Mean(factor, subject, 1.0);
            const double area = TriangleArea(triangle.Point(0), triangle.Point(1), triangle.Point(2));
            // The centroid is where the triangle's force is taken to act; its offset from the
            // pivot is passed on as the lever arm.
            const DVector3D centre = (triangle.Point(0) + triangle.Point(1) + triangle.Point(2)) * (1.0 / 3.0);
            sums.BeginFace(area);
            sums.ShareTriangle(triangle.Point(0), triangle.Point(1), triangle.Point(2));
            // Pressure pushes against the normal, hence the minus sign: p = 3, area 2, f = 1 and n
            // = (1, 0, 0) give the force (-6, 0, 0). The zero vector fills the viscous place.
            sums.AddFace(area, n * (area * f), centre - request.pivot, n * (-p * area * f), DVector3D{}, centre, 1.0);
        }
    }
    return sums.Finish();
}

// Looks at triangle corners only, which suffices because a value linear over a triangle takes its
// extremes there. Cut points that belong to no valid triangle are not considered.
SScalarExtreme CPlaneIntersector::ComputeScalarExtreme(qint64 variableId)
{
    SScalarExtreme record = InitScalarExtreme(m_nOwner);
    const IVariable *variable = KnownVariable(variableId);
    if (!variable)
        return record;
    // Stale cuts would show the previous plane: bring them to the own time.
    IntersectAllSubjects();
    const CCutSubjectSolutions values(this, variableId, m_nSimulationId, m_dTime);
    const CCutSubjectSolutions blanking(this, BlankingAt(m_nSimulationId, variable->GetDataLocation()),
                                        m_nSimulationId, m_dTime);
    for (int subject = 0; subject < int(m_Cuts.size()); ++subject) {
        const SSubjectCut &entry = m_Cuts[size_t(subject)];
        const qint64 itemId = GetCutItemId(subject);
        if (itemId == -1 || !values.Has(subject) || entry.cut.points.empty())
            continue;
        // The grid's contents are not read here; a subject whose grid cannot be had at this time
        // is left out. The handle lives for one subject's pass.
        TDisposeHandle<IGrid> grid(CGridManager::Instance().GetTransformedGrid(m_nSimulationId, itemId, m_dTime));
        if (!grid)
            continue;
        for (const IVector3D &t : entry.cut.triangles) {
            const STriangle triangle(entry.cut, t);
            if (!triangle.Valid())
                continue;
            for (size_t p : triangle.corner) {
                const IVector3D &a = entry.cut.firstNodes[p];
                const IVector3D &b = entry.cut.secondNodes[p];
                // Each end of the edge is tested by itself and either one drops the corner. The
                // other corners of the triangle still count, unlike in the integrals, where the
                // whole triangle falls out.
                if (blanking.IsHole(subject, a, a) || blanking.IsHole(subject, b, b))
                    continue;
                const double v = values.Value(subject, a, b, entry.cut.weights[p], 0.0);
                // A NaN fails this comparison and the one below, so it never enters the record.
                if (v < record.minValue) {
                    record.minValue = v;
                    record.minPoint = entry.cut.points[p];
                    // The node stored is the first end of the cut edge, even when the point lies
                    // nearer to the second; minPoint holds the actual position.
                    record.minIJK = a;
                    record.minOwner = entry.serial;
                }
                // Not an else branch, because one value can set both the minimum and the maximum.
                if (v > record.maxValue) {
                    record.maxValue = v;
                    record.maxPoint = entry.cut.points[p];
                    record.maxIJK = a;
                    record.maxOwner = entry.serial;
                }
            }
        }
    }
    return record;
}
