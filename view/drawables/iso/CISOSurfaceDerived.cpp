// The vector glyphs of an iso-surface, one at each vertex.
#include "view/drawables/iso/CISOSurface.h"

#include "core/preferences/CPreferences.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/GlyphWriter.h"

// Writes one glyph per surface vertex, with the array entries of glyph g starting at g * copies.
// The surface must have its source, otherwise the geometry is emptied.
void CISOSurface::BuildVectorGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    if (!m_pSource) {
        ClearGeometry();
        return;
    }
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const QVector<SEdgePoint> &points = EdgePoints(true);
    const int n = points.size();
    const int copies = CPreferences::Instance().Cached.UseDisplayLists ? 1 : int(GlyphWriter::kVerticesPerGlyph);
    // AccumulateBounds needs this count to get from a line index back to a glyph's position.
    m_nPointCopyCount = copies;
    m_Positions.resize(copies * n);
    m_GlyphCoordinates.resize(copies * n);
    m_Normals.fill(DVector3D(), copies * n);
    m_OutlineFlags.fill(0.0f, copies * n);
    m_LineIndices.resize(int(GlyphWriter::kLinesPerGlyph) * n);
    GlyphWriter writer(m_Positions, m_GlyphCoordinates, m_LineIndices, copies);
    for (int g = 0; g < n; ++g)
        writer.WriteNode(g, *points[g].position, double(points[g].subject), double(points[g].index));
    const SPointMarks &marks = MarkPoints(points, holes);
    // Each glyph takes its triangle's normal; the triangles run on over the
    // array as each subject holds whole ones.
    for (int m = 0; m + 2 < n; m += 3) {
        const DVector3D &p0 = *points[m].position;
        // The cross product of two unit edges has the sine of their angle as its length, so a
        // corner of 30 degrees gives a normal of length 0.5.
        const DVector3D normal =
            (*points[m + 1].position - p0).Normalized().Cross((*points[m + 2].position - p0).Normalized());
        // Every copy of a corner needs the normal. If copies were 2, corner 1 of the triangle at m
        // = 3 would fill entries 8 and 9.
        for (int corner = 0; corner < 3; ++corner)
            for (int k = 0; k < copies; ++k)
                m_Normals[(m + corner) * copies + k] = normal;
    }
    FinishBuildBounds(transform);
    AddGlyphPicks(transform, marks, copies);
}
