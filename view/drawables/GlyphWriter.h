#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QVector>

#include <vector>

// Writes the vertices of one vector glyph per point into the staging arrays
// of a drawable: each point's copies of its position and of its coordinate
// triple (x, y, copy number), and its fourteen glyph-line indices, which
// always count five vertices per point (with one copy the compiler splits an
// index into point index / 5 and glyph vertex index % 5).
class GlyphWriter
{
public:
    static constexpr int kVerticesPerGlyph = 5;
    static constexpr int kIndicesPerGlyph = 14;

    // The arrays must hold copies entries per point and the index array
    // fourteen per point.
    GlyphWriter(std::vector<DVector3D> &positions, std::vector<DVector3D> &coordinates,
                QVector<quint32> &lineIndices, int copies);

    void WriteNode(qint64 point, const DVector3D &position, double x, double y);

private:
    std::vector<DVector3D> &m_Positions;
    std::vector<DVector3D> &m_Coordinates;
    QVector<quint32> &m_LineIndices;
    const QVector<quint32> &m_Table;
    int m_nCopies;
};

// Empties the positions and the given index arrays (the last may be null).
void ClearSurfaceArrays(std::vector<DVector3D> &positions, QVector<quint32> &first, QVector<quint32> &second,
                        QVector<quint32> *third);
