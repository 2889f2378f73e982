// The derived displays of an iso-surface: vector glyphs at its vertices and
// contour lines of the colour variable over its triangles.
#include "view/drawables/iso/CISOSurface.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/GlyphWriter.h"
#include "view/drawables/TriangleContour.h"
#include "view/drawables/iso/IIsoSurfaceSource.h"
#include "view/drawables/iso/IsoResultSize.h"

#include <cfloat>

void CISOSurface::BuildVectorValues(qint64 copies)
{
    if (!m_pSource)
        return;
    if (CPreferences::Instance().Cached.UseDisplayLists)
        copies = 1;
    const CCutSubjectSolutions vectors = SolutionsOf(GetVectorVariable());
    m_Vectors.resize(int(copies * TotalVertices()));
    int g = 0;
    for (int s = 0; s < m_pSource->GetGridSubjectCount(); ++s) {
        if (m_pSource->GetGridSubjectItem(s) == -1)
            continue;
        const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(s);
        const qint64 c = IsoTriangleVertices(result);
        for (size_t j = 0; j < size_t(c); ++j, ++g) {
            const DVector3D v = vectors.Vector(s, result.firstNodes[j], result.secondNodes[j], result.weights[j]);
            for (qint64 k = 0; k < copies; ++k)
                m_Vectors[int(g * copies + k)] = v;
        }
    }
}

void CISOSurface::BuildVectorGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    if (!m_pSource) {
        ClearGeometry();
        return;
    }
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const int n = int(TotalVertices());
    const int copies = CPreferences::Instance().Cached.UseDisplayLists ? 1 : int(GlyphWriter::kVerticesPerGlyph);
    m_nPointCopyCount = copies;
    m_Positions.resize(copies * n);
    m_GlyphCoordinates.resize(copies * n);
    m_Normals.fill(DVector3D(), copies * n);
    m_OutlineFlags.fill(0.0f, copies * n);
    m_LineIndices.resize(int(GlyphWriter::kLinesPerGlyph) * n);
    QVector<IVector3D> ids(n);
    QVector<bool> holeFlags(n);
    GlyphWriter writer(m_Positions, m_GlyphCoordinates, m_LineIndices, copies);
    int o = 0;
    for (int s = 0; s < m_pSource->GetGridSubjectCount(); ++s) {
        const qint64 item = m_pSource->GetGridSubjectItem(s);
        if (item == -1)
            continue;
        const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(s);
        const int c = int(IsoTriangleVertices(result));
        for (int j = 0; j < c; ++j) {
            const int g = o + j;
            const DVector3D &vertex = result.vertices[size_t(j)];
            writer.WriteNode(g, vertex, double(s), double(j));
            holeFlags[g] = holes.IsHole(s, result.firstNodes[size_t(j)], result.secondNodes[size_t(j)]);
            ids[g] = IVector3D::Set(s, j, item);
            if (!holeFlags[g])
                ExtendBoundingBox(vertex);
        }
        for (int m = 0; m + 2 < c; m += 3) {
            const DVector3D &p0 = result.vertices[size_t(m)];
            const DVector3D normal = (result.vertices[size_t(m + 1)] - p0)
                                         .Normalized()
                                         .Cross((result.vertices[size_t(m + 2)] - p0).Normalized());
            for (int corner = 0; corner < 3; ++corner)
                for (int k = 0; k < copies; ++k)
                    m_Normals[(o + m + corner) * copies + k] = normal;
        }
        o += c;
    }
    FinishBuildBounds(transform);
    ResetPickAssembly();
    for (int g = 0; g < n; ++g)
        AddPickPoint(m_Positions[g * copies], ids[g], transform, 999999.0, holeFlags[g]);
}

void CISOSurface::BuildContours()
{
    const STransformMatrix transform = BeginBuildBounds();
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    m_nPointCopyCount = 0;
    m_Positions.clear();
    m_Values.clear();
    if (!m_pSource)
        return;
    const qint64 scalarId = GetActiveScalarVariable();
    const CCutSubjectSolutions scalars = SolutionsOf(scalarId);
    const IVariable *scalar = CVariableManager::Instance()->FindVariable(scalarId);
    const IVariable *hole =
        CVariableManager::Instance()->FindBlankingVariable(m_nSimulationId, scalar ? scalar->GetDataLocation() : 1);
    const CCutSubjectSolutions holes = SolutionsOf(hole ? hole->GetId() : -1);

    const qint64 n = GetContourCount();
    const std::pair<double, double> range = GetColormapRange();
    const QVector<double> levels = TriangleContour::Levels(n, range);
    const double top = ColormapTop();
    QVector<IVector3D> segmentIds;
    for (int s = 0; s < m_pSource->GetGridSubjectCount() && !levels.isEmpty(); ++s) {
        const qint64 item = m_pSource->GetGridSubjectItem(s);
        if (item == -1)
            continue;
        const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(s);
        const qint64 c = IsoTriangleVertices(result);
        for (qint64 first = 0; first < c; first += 3) {
            DVector3D x[3];
            double value[3];
            bool anyHole = false;
            for (int k = 0; k < 3; ++k) {
                const size_t p = size_t(first + k);
                x[k] = result.vertices[p];
                value[k] = scalars.Value(s, result.firstNodes[p], result.secondNodes[p], result.weights[p], top);
                anyHole = anyHole || holes.IsHole(s, result.firstNodes[p], result.secondNodes[p]);
            }
            if (anyHole)
                continue;
            const auto segment = [&](int level, const DVector3D &from, const DVector3D &to) {
                for (const DVector3D &end : {from, to}) {
                    m_Positions.append(end);
                    m_Values.append(float(levels[level]));
                    ExtendBoundingBox(end);
                }
                segmentIds.append(IVector3D::Set(item, first, level));
            };
            TriangleContour::Contour(x, value, levels, {m_dMinValue, m_MinPoint, m_dMaxValue, m_MaxPoint}, segment);
        }
    }
    m_OutlineFlags.fill(0.0f, m_Positions.size());
    m_Normals.fill(DVector3D::Set(0.0, 0.0, 1.0), m_Positions.size());
    FinishBuildBounds(transform);
    ResetPickAssembly();
    for (int v = 0; v < m_Positions.size(); ++v) {
        AddPickVertex(m_Positions[v], segmentIds[v / 2], 1, transform, false);
        AddPickPoint(m_Positions[v], segmentIds[v / 2], transform, double(m_Values[v]), false);
    }
}
