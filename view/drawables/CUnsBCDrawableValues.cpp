// The value and vector builders of the boundary-condition drawable, run on
// the painting thread.
#include "view/drawables/CUnsBCDrawable.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/grid/BoundaryFaceCells.h"
#include "data/grid/CUnstructuredGrid.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/solution/ISolution.h"
#include "foundation/CDebugLog.h"
#include "foundation/geometry/ElementaryGeometry.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/GlyphWriter.h"

#include <QHash>

#include <memory>

#include <cfloat>
#include <limits>
#include <vector>

namespace
{
// Outside the programs' finite range: drawn in the NaN colour.
constexpr float kNoNodeValue = std::numeric_limits<float>::max();

// With display lists each node is stored once and the list compiler is told the glyph's copy count
// separately. Vertex buffers need all the copies in the arrays. A request for 5 gives 1 or 5
// accordingly, and all builders must ask here so that their arrays match in length.
qint64 CopiesFor(qint64 copies)
{
    return CPreferences::Instance().Cached.UseDisplayLists ? 1 : copies;
}

using CHeldSolution = TDisposeHandle<ISolution>;

// The volume cell of each face of the patch; empty outside an unstructured
// zone.
std::vector<qint64> OwnerCells(const BoundaryFaceSet &set)
{
    const auto *zone = dynamic_cast<const CUnstructuredGrid *>(set.grid);
    // If the grid is not itself unstructured, its root grid is tried, as that may be the zone that
    // knows the cells.
    if (!zone)
        zone = dynamic_cast<const CUnstructuredGrid *>(set.grid->GetRootGrid());
    return zone ? BoundaryFaceCells(*zone, set.nodeCount, *set.patch) : std::vector<qint64>();
}

// Each face's entry of `perFace` once per node slot of the face less
// `less` (0 for its slots, 2 for its fan triangles), for the faces of three
// or more nodes, in their order.
template <typename T>
std::vector<T> RepeatPerFace(const BoundaryFaceSet &set, const std::vector<T> &perFace, size_t less)
{
    std::vector<T> repeated;
    repeated.reserve(size_t(less == 0 ? set.nodeSlotTotal : set.triangleTotal));
    for (size_t f = 0; f < set.patch->size() && f < perFace.size(); ++f) {
        // A quad gives four entries with `less` 0 and two with `less` 2, a triangle three and one.
        // The test for three corners also keeps the unsigned subtraction from wrapping.
        const size_t corners = (*set.patch)[f].size();
        if (corners >= 3)
            repeated.insert(repeated.end(), corners - less, perFace[f]);
    }
    return repeated;
}

// For a cell-centred field of the file, the value of each face slot of the
// patch: that of the cell the face belongs to, as the file holds it; empty
// for any other solution.
std::vector<double> CellValuesOfSlots(const BoundaryFaceSet &set, ISolution *solution)
{
    const std::vector<qint64> owners = CSolutionCGNS::IsCellField(solution) ? OwnerCells(set) : std::vector<qint64>();
    std::vector<double> values(owners.size());
    for (size_t f = 0; f < owners.size(); ++f) {
        CSolutionCGNS::FaceValue(solution, owners[f], values[f]);
        // A face without an owner gets the marker whatever FaceValue left there. BuildScalars
        // compares with the same float widened to double, so the equality test is exact.
        if (owners[f] < 0)
            values[f] = double(kNoNodeValue);
    }
    return values.empty() ? values : RepeatPerFace(set, values, 0);
}
} // namespace

// Resolves the faces at the given time and lists the owner cells per slot or per fan triangle,
// depending on `less`. The result is empty if the faces or the cells cannot be found.
std::vector<qint64> CUnsBCDrawable::FaceCellsRepeated(double timeCode, size_t less) const
{
    QVector<IGrid *> held;
    BoundaryFaceSet set;
    ResolveBoundaryFaces(set, held, timeCode);
    const std::vector<qint64> owners = set.IsUsable() ? OwnerCells(set) : std::vector<qint64>();
    std::vector<qint64> cells = owners.empty() ? owners : RepeatPerFace(set, owners, less);
    // The grids were handed over by ResolveBoundaryFaces and are given back only now, because
    // OwnerCells still reads the grid of the set.
    for (IGrid *grid : held)
        if (grid)
            grid->Dispose();
    return cells;
}

std::vector<qint64> CUnsBCDrawable::GetBoundaryTriangleCells(double timeCode) const
{
    // The lowest double means that no time was given, and the current time of the simulation is
    // used.
    if (timeCode == -DBL_MAX)
        timeCode = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    // A face of n nodes makes n - 2 fan triangles, so a hexagon contributes its cell four times.
    return FaceCellsRepeated(timeCode, 2);
}

// Gives a node-based field's value at the node and a cell-centred field's value in the cell behind
// the picked face. Where no cell is known for the slot, it falls back to the node.
double CUnsBCDrawable::PickedSlotValue(ISolution *solution, qint64 slot, qint64 node) const
{
    if (!CSolutionCGNS::IsCellField(solution))
        return solution->GetValue(node);
    // The cells are looked up on the first pick that needs them and then kept. The flag is
    // separate from the list because an empty answer is an answer too and should not be sought
    // again on each pick.
    if (!m_bSlotCellsAsked) {
        m_bSlotCellsAsked = true;
        m_SlotCells = FaceCellsRepeated(m_dTimeCode, 0);
        // A list of another length does not line up with the face slots, and using it would read
        // the cell of a different face.
        if (qint64(m_SlotCells.size()) != qint64(m_NodeIndices.size()))
            m_SlotCells.clear();
    }
    if (slot < 0 || size_t(slot) >= m_SlotCells.size())
        return solution->GetValue(node);
    double value = 0.0;
    CSolutionCGNS::FaceValue(solution, m_SlotCells[size_t(slot)], value);
    return value;
}

// Surface arrays have one entry per face slot, so a shared node appears several times, while arrow
// arrays have one per distinct node. The flag must match the geometry that was built last.
const QVector<qint64> &CUnsBCDrawable::ValueEntries(bool useVectorNodes) const
{
    return useVectorNodes ? m_VectorNodes : m_NodeIndices;
}

// The result may be null. A caller has to dispose of it or hold it in a CHeldSolution.
ISolution *CUnsBCDrawable::FetchSolution(qint64 variableId) const
{
    return CSolutionManager::Instance().GetSolution(variableId, m_nSimulationId, m_nItemId, m_dTimeCode,
                                                    IVector3D{1, 1, 1}, IVector3D{32000, 32000, 32000});
}

double CUnsBCDrawable::ColormapTop() const
{
    return m_Colormap.EffectiveRange().second;
}

// Writes one value per entry with its copies side by side, so entry 3 at 5 copies fills places 15
// to 19. Along the way it finds the smallest and largest value and their points.
void CUnsBCDrawable::BuildScalars(const BoundaryFaceSet &set, qint64 copies, bool useVectorNodes)
{
    copies = CopiesFor(copies);
    // The limits start reversed so that the first value replaces both. A minimum still at DBL_MAX
    // afterwards means that no entry had a value.
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    if (!set.IsUsable()) {
        m_Values.clear();
        return;
    }
    const QVector<qint64> &entries = ValueEntries(useVectorNodes);
    m_Values.resize(int(copies * entries.size()));
    const CHeldSolution solution(FetchSolution(GetScalarVariable()));
    // Each face of a cell-centred field takes its cell's value.
    const std::vector<double> cellValues =
        useVectorNodes ? std::vector<double>() : CellValuesOfSlots(set, solution.Get());
    // Cell values are used only if there is exactly one per entry. Arrows never take them, since a
    // node shared by several faces has no single cell.
    const bool ofCells = qint64(cellValues.size()) == qint64(entries.size()) && !cellValues.empty();
    const double top = ColormapTop();
    for (int e = 0; e < entries.size(); ++e) {
        const qint64 node = entries[e];
        // Entries without a value are stored with the marker and skipped before the comparison, as
        // the huge number would otherwise become the maximum.
        if (!set.IsNodeInGrid(node) || (ofCells && cellValues[size_t(e)] == double(kNoNodeValue))) {
            for (qint64 c = 0; c < copies; ++c)
                m_Values[int(e * copies + c)] = kNoNodeValue;
            continue;
        }
        const double value = ofCells ? cellValues[size_t(e)] : solution.Get() ? solution.Get()->GetValue(node) : top;
        for (qint64 c = 0; c < copies; ++c)
            m_Values[int(e * copies + c)] = float(value);
        // Two separate tests instead of an else, because the first value has to set both limits. A
        // uniform field ends with equal limits.
        if (value < m_dMinValue) {
            m_dMinValue = value;
            set.grid->GetNodeInto2(node, m_MinPoint);
        }
        if (value > m_dMaxValue) {
            m_dMaxValue = value;
            set.grid->GetNodeInto2(node, m_MaxPoint);
        }
    }
    m_Colormap.localMin = m_dMinValue;
    m_Colormap.localMax = m_dMaxValue;
    // A colormap bound to the local range follows this patch, but not if no value was found, since
    // the limits are then still reversed.
    if (m_Colormap.bindToLocal && m_dMinValue != DBL_MAX)
        m_Colormap.SetRange({m_dMinValue, m_dMaxValue});
}

// Stores three components per vertex, of which only the first can come from a solution. A node
// value of 0.4 with a colormap top of 1 gives (0.4, 1, 1).
void CUnsBCDrawable::BuildThresholds(const BoundaryFaceSet &set, qint64 copies, bool useVectorNodes)
{
    copies = CopiesFor(copies);
    const QVector<qint64> &entries = ValueEntries(useVectorNodes);
    if (!set.IsUsable() || entries.isEmpty()) {
        m_Thresholds.clear();
        return;
    }
    // The settings hold one entry, so only slot 0 can have a solution.
    std::vector<std::unique_ptr<CHeldSolution>> feeds;
    for (int slot = 0; slot < 3; ++slot) {
        const bool fed = GetThresholdEnable() && slot == 0 && m_nThresholdVariable != -1;
        // The handles keep the solutions until the method returns, which covers the whole loop
        // below.
        feeds.push_back(std::make_unique<CHeldSolution>(fed ? FetchSolution(m_nThresholdVariable) : nullptr));
    }
    const double top = ColormapTop();
    m_Thresholds.resize(int(copies * entries.size()));
    for (int e = 0; e < entries.size(); ++e) {
        const qint64 node = entries[e];
        double components[3];
        for (int slot = 0; slot < 3; ++slot) {
            ISolution *solution = feeds[size_t(slot)]->Get();
            if (!set.IsNodeInGrid(node))
                components[slot] = double(kNoNodeValue);
            else
                components[slot] = solution ? solution->GetValue(node) : top;
        }
        for (qint64 c = 0; c < copies; ++c)
            m_Thresholds[int(e * copies + c)] = DVector3D::Set(components[0], components[1], components[2]);
    }
}

// If there is no solution the array is emptied. Arrow positions without vectors then count as out
// of step, and CheckVectorArrays stops the draw.
void CUnsBCDrawable::BuildVectorValues(const BoundaryFaceSet &set, qint64 copies, bool useVectorNodes)
{
    copies = CopiesFor(copies);
    const QVector<qint64> &entries = ValueEntries(useVectorNodes);
    const CHeldSolution solution(set.IsUsable() && !entries.isEmpty() ? FetchSolution(GetVectorVariable())
                                                                       : nullptr);
    if (!solution.Get()) {
        m_Vectors.clear();
        return;
    }
    m_Vectors.resize(int(copies * entries.size()));
    for (int e = 0; e < entries.size(); ++e) {
        const qint64 node = entries[e];
        // Nodes outside the grid get a zero vector, which keeps the array aligned with the
        // positions.
        const DVector3D vector = set.IsNodeInGrid(node) ? solution.Get()->GetVector(node) : DVector3D();
        for (qint64 c = 0; c < copies; ++c)
            m_Vectors[int(e * copies + c)] = vector;
    }
}

// Places one arrow at each distinct node of the patch, with a normal combined from the faces
// around it. It replaces the surface geometry in the shared arrays, so the values built afterwards
// must use the vector nodes.
void CUnsBCDrawable::BuildVectorGeometry(const BoundaryFaceSet &set)
{
    const STransformMatrix transform = BeginBuildBounds();
    if (!set.IsUsable()) {
        ClearGeometry();
        m_VectorNodes.clear();
        return;
    }
    const GridCoordinateArrays arrays = GridCoordinateArrays::Of(*set.grid);
    m_nNodeCount = arrays.count;
    m_VectorNodes.clear();
    std::vector<DVector3D> sums;
    std::vector<DVector3D> places;
    // Maps a grid node to its index in m_VectorNodes, sums and places. The three grow together, so
    // that one index serves them all.
    QHash<qint64, int> positionOf;
    positionOf.reserve(int(set.nodeSlotTotal));
    for (const std::vector<qint64> &face : *set.patch) {
        if (face.size() < 3)
            continue;
        DVector3D corners[3];
        for (int k = 0; k < 3; ++k)
            arrays.Position(*set.grid, face[size_t(k)], corners[k]);
        DVector3D normal;
        // The first three corners stand for the whole face, so a warped quad has the plane of
        // those three.
        TriangleNormal(corners[0], corners[1], corners[2], normal);
        for (qint64 node : face) {
            auto it = positionOf.constFind(node);
            if (it == positionOf.cend()) {
                it = positionOf.insert(node, m_VectorNodes.size());
                m_VectorNodes.append(node);
                sums.emplace_back();
                places.emplace_back();
                arrays.Position(*set.grid, node, places.back());
            }
            // Faces with normals (0, 0, 1) and (1, 0, 0) add up to (1, 0, 1) at a shared node,
            // which becomes about (0.71, 0, 0.71) below.
            sums[size_t(*it)].AddInPlace(normal);
        }
    }
    const qint64 count = m_VectorNodes.size();
    const qint64 copies = CopiesFor(5);
    // The size is tested in 64 bits before anything is narrowed to int. If it is too large,
    // geometry and nodes are cleared together so that no half-built state remains.
    if (!GlyphVerticesFit(count, copies)) {
        DebugLog(QString("CUnsBCDrawable: BC '%1' would need %2 arrow vertices, past the %3 a Qt container "
                         "holds - not drawing its vectors")
                     .arg(m_BoundaryName)
                     .arg(count * copies)
                     .arg(kMaxGlyphVertices));
        ClearGeometry();
        m_VectorNodes.clear();
        return;
    }
    m_nPointCopyCount = copies;
    const int vertices = int(count * copies);
    m_Positions.resize(vertices);
    m_GlyphCoordinates.resize(vertices);
    m_Normals.resize(vertices);
    // The number of indices depends on the nodes alone and not on the copies, so both drawing
    // paths get the same lines.
    m_EdgeIndices.resize(int(count * GlyphWriter::kLinesPerGlyph));
    m_OutlineFlags.fill(0.0f, vertices);
    m_NodeIndices.clear();
    m_TriangleIndices.clear();
    GlyphWriter writer(m_Positions, m_GlyphCoordinates, m_EdgeIndices, copies);
    for (int i = 0; i < int(count); ++i) {
        const DVector3D &p = places[size_t(i)];
        writer.WriteNode(i, p, -1.0, double(i));
        ExtendBoundingBox(p);
        const DVector3D &sum = sums[size_t(i)];
        // Opposing faces can cancel to a zero sum, which has no direction to normalise, so +Z is
        // used instead.
        const DVector3D normal = sum.Equals(DVector3D()) ? DVector3D::Set(0.0, 0.0, 1.0) : sum.Normalized();
        for (qint64 c = 0; c < copies; ++c)
            m_Normals[int(i * copies + c)] = normal;
    }
    FinishBuildBounds(transform);
    ResetPickAssembly();
    // Only the first copy of each node becomes a pick point. Its index carries the grid node,
    // which DescribePick reads back to look up the value.
    for (int i = 0; i < int(count); ++i)
        AddPickVertex(m_Positions[int(i * copies)], IVector3D::Set(m_VectorNodes[i], 0, 0), 0, transform, false);
}
