/*
 * Fills the glyph of one point at a time into arrays the caller has already sized, with offsets
 * computed from the point number alone, so points can be written in any order.
 */
#include "view/drawables/GlyphWriter.h"

#include "view/drawables/DrawableUniforms.h"

GlyphWriter::GlyphWriter(std::vector<DVector3D> &positions, std::vector<DVector3D> &coordinates,
                         QVector<quint32> &lineIndices, int copies)
    : m_Positions(positions), m_Coordinates(coordinates), m_LineIndices(lineIndices), m_Table(GlyphLineTable()),
      m_nCopies(copies)
{
}

void GlyphWriter::WriteNode(qint64 point, const DVector3D &position, double x, double y)
{
    // For point 2, five copies fill slots 10 to 14 and a single copy fills slot 2; the line
    // indices start from vertex 10 either way.
    const size_t first = size_t(point) * size_t(m_nCopies);
    for (int k = 0; k < m_nCopies; ++k) {
        m_Positions[first + size_t(k)] = position;
        m_Coordinates[first + size_t(k)] = DVector3D{x, y, double(k)};
    }
    quint32 *indices = m_LineIndices.data() + point * kIndicesPerGlyph;
    const quint32 base = quint32(point * kVerticesPerGlyph);
    for (int e = 0; e < kIndicesPerGlyph; ++e)
        indices[e] = base + m_Table[e];
}

void ClearSurfaceArrays(std::vector<DVector3D> &positions, QVector<quint32> &first, QVector<quint32> &second,
                        QVector<quint32> *third)
{
    positions.clear();
    first.clear();
    second.clear();
    if (third)
        third->clear();
}
