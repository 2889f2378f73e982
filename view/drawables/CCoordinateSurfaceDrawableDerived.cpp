// The derived displays of a coordinate surface: vector glyphs at the cut's
// vector samples and contour lines over its cut triangles.
#include "view/drawables/CCoordinateSurfaceDrawable.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/GlyphWriter.h"
#include "view/drawables/IPlaneCutSource.h"
#include "view/drawables/TriangleContour.h"

#include <cfloat>

// Writes one vector per walked point, repeated for each vertex copy: with five copies, point 2
// fills entries 10 to 14. The walk must be the one used for the positions, since the two arrays
// are matched by index.
void CCoordinateSurfaceDrawable::BuildVectorValues(qint64 copies, bool atSamples)
{
    if (!m_pSource)
        return;
    // The caller's count is overruled so that m_Vectors has the same layout as the positions of
    // BuildVectorGeometry, which makes the same choice.
    if (CPreferences::Instance().Cached.UseDisplayLists)
        copies = 1;
    const CCutSubjectSolutions vectors = SolutionsOf(GetVectorVariable());
    const QVector<SCutPoint> points = WalkPoints(atSamples);
    m_Vectors.resize(int(copies * points.size()));
    for (int e = 0; e < points.size(); ++e) {
        const SGridCutOutput &cut = m_pSource->GetCut(points[e].subject);
        const size_t p = size_t(points[e].point);
        const DVector3D v = vectors.Vector(points[e].subject, cut.firstNodes[p], cut.secondNodes[p], cut.weights[p]);
        for (qint64 c = 0; c < copies; ++c)
            m_Vectors[int(e * copies + c)] = v;
    }
}

// Lays out one glyph per vector sample. A glyph in a hole keeps its place in the arrays and gets a
// pick marked as hole, but it does not widen the bounding box.
void CCoordinateSurfaceDrawable::BuildVectorGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    if (!m_pSource) {
        ClearGeometry();
        return;
    }
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const QVector<SCutPoint> samples = WalkPoints(true);
    const qint64 copies = CPreferences::Instance().Cached.UseDisplayLists ? 1 : 5;
    const int glyphs = samples.size();
    m_nPointCopyCount = copies;
    m_Positions.resize(int(copies * glyphs));
    m_GlyphCoordinates.resize(int(copies * glyphs));
    if (glyphs == 0) {
        ClearGeometry();
        return;
    }
    m_Normals.fill(UnitNormal(), int(copies * glyphs));
    m_OutlineFlags.fill(0.0f, int(copies * glyphs));
    m_LineIndices.resize(int(GlyphWriter::kLinesPerGlyph * glyphs));
    QVector<IVector3D> ids(glyphs);
    QVector<bool> holeFlags(glyphs);
    GlyphWriter writer(m_Positions, m_GlyphCoordinates, m_LineIndices, copies);
    for (int g = 0; g < glyphs; ++g) {
        const int subject = samples[g].subject;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        const size_t p = size_t(samples[g].point);
        writer.WriteNode(g, cut.points[p], -1.0, double(g));
        holeFlags[g] = holes.IsHole(subject, cut.firstNodes[p], cut.secondNodes[p]);
        // Subject, point and serial are the triple that DescribePick checks against the present
        // cut.
        ids[g] = IVector3D::Set(subject, qint64(p), m_pSource->GetCutSerial(subject));
        if (!holeFlags[g])
            ExtendBoundingBox(cut.points[p]);
    }
    FinishBuildBounds(transform);
    // FinishBuildBounds empties the pick tree, so ids and hole flags are collected in the loop
    // above and the picks added only now. The first copy of a glyph gives its position, and
    // AddPickPoint applies the transform.
    ResetPickAssembly();
    for (int g = 0; g < glyphs; ++g)
        AddPickPoint(m_Positions[int(g * copies)], ids[g], transform, 999999.0, holeFlags[g]);
}

// Cuts the triangles at the contour levels and stores the segments as vertex pairs, with the level
// as the value of both ends. Without levels the loop is skipped and no segments are stored.
void CCoordinateSurfaceDrawable::BuildContours()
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
    // Holes are looked up at the location of the scalar, or at 1 if the scalar is not found,
    // whether or not holes are being shown.
    const IVariable *hole =
        CVariableManager::Instance()->FindBlankingVariable(m_nSimulationId, scalar ? scalar->GetDataLocation() : 1);
    const CCutSubjectSolutions holes = SolutionsOf(hole ? hole->GetId() : -1);

    const qint64 n = GetContourCount();
    const std::pair<double, double> range = GetColormapRange();
    const QVector<double> levels = TriangleContour::Levels(n, range);
    const double top = ColormapTop();
    QVector<IVector3D> segmentIds;
    for (int subject = 0; subject < m_pSource->GetCutCount() && !levels.isEmpty(); ++subject) {
        const qint64 serial = m_pSource->GetCutSerial(subject);
        if (serial == -1)
            continue;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        for (const IVector3D &triangle : cut.triangles) {
            const qint64 corners[3] = {triangle.i, triangle.j, triangle.k};
            DVector3D x[3];
            double value[3];
            bool anyHole = false;
            for (int k = 0; k < 3; ++k) {
                const size_t p = size_t(corners[k]);
                x[k] = cut.points[p];
                value[k] = scalars.Value(subject, cut.firstNodes[p], cut.secondNodes[p], cut.weights[p], top);
                anyHole = anyHole || holes.IsHole(subject, cut.firstNodes[p], cut.secondNodes[p]);
            }
            // One corner in a hole drops the whole triangle, from the lines as well as from the
            // value extremes handed to Contour.
            if (anyHole)
                continue;
            const auto segment = [&](int level, const DVector3D &from, const DVector3D &to) {
                for (const DVector3D &end : {from, to}) {
                    m_Positions.push_back(end);
                    m_Values.append(float(levels[level]));
                    ExtendBoundingBox(end);
                }
                // There is one id per segment but two vertices, which is why the loop below uses v
                // / 2: vertices 6 and 7 belong to segment 3.
                segmentIds.append(IVector3D::Set(subject, corners[0], serial));
            };
            TriangleContour::Contour(x, value, levels, {m_dMinValue, m_MinPoint, m_dMaxValue, m_MaxPoint}, segment);
        }
    }
    m_OutlineFlags.fill(0.0f, m_Positions.size());
    m_Normals.fill(UnitNormal(), m_Positions.size());
    FinishBuildBounds(transform);
    ResetPickAssembly();
    for (int v = 0; v < m_Positions.size(); ++v) {
        // Type 1 makes AddPickVertex join two vertices at a time into a line. The point added
        // beside it carries the level for DescribePick; AddPickPoint does not touch the vertex
        // ring, so the pairing survives.
        AddPickVertex(m_Positions[v], segmentIds[v / 2], 1, transform, false);
        AddPickPoint(m_Positions[v], segmentIds[v / 2], transform, double(m_Values[v]), false);
    }
}
