#pragma once

#include "foundation/geometry/DVector3D.h"
#include "view/drawables/DrawableUniforms.h"

#include <QVector>
#include <QtGlobal>

// Writes the vector glyphs of a drawable's staging arrays: per point its
// copies (1 with display lists, else 5) in the positions and the point
// coordinates (x, y, copy number), and its fourteen glyph line indices,
// which always count five vertices per point. The arrays are sized by the
// caller.
class GlyphWriter
{
public:
    static constexpr qint64 kLinesPerGlyph = 14;
    static constexpr qint64 kVerticesPerGlyph = 5;

    GlyphWriter(QVector<DVector3D> &positions, QVector<DVector3D> &coordinates, QVector<quint32> &lines,
                qint64 copies)
        : m_Positions(positions), m_Coordinates(coordinates), m_Lines(lines), m_nCopies(copies),
          m_Table(GlyphLineTable())
    {
    }

    void WriteNode(qint64 point, const DVector3D &position, double x, double y)
    {
        for (qint64 k = 0; k < m_nCopies; ++k) {
            m_Positions[int(point * m_nCopies + k)] = position;
            m_Coordinates[int(point * m_nCopies + k)] = DVector3D::Set(x, y, double(k));
        }
        for (qint64 e = 0; e < kLinesPerGlyph; ++e)
            m_Lines[int(point * kLinesPerGlyph + e)] = quint32(point * kVerticesPerGlyph + m_Table[int(e)]);
    }

private:
    QVector<DVector3D> &m_Positions;
    QVector<DVector3D> &m_Coordinates;
    QVector<quint32> &m_Lines;
    qint64 m_nCopies;
    const QVector<quint32> &m_Table;
};

// Empties the positions and the given index arrays.
inline void ClearSurfaceArrays(QVector<DVector3D> &positions, QVector<quint32> &first, QVector<quint32> &second,
                               QVector<quint32> *third = nullptr)
{
    positions.clear();
    first.clear();
    second.clear();
    if (third)
        third->clear();
}
