#pragma once

#include <QHash>
#include <QVector>
#include <QtGlobal>

#include <array>

// Cell topology of the unstructured element types, indexed by element type:
// 0 node, 1 bar, 2 triangle, 3 quadrilateral, 4 tetrahedron, 5 pyramid,
// 6 prism, 7 hexahedron. Local vertex numbers follow the CGNS ordering;
// local edge numbers are positions in ElementEdgeVertices. The tables are
// built once and read-only afterwards, so any thread may read them.

constexpr int ElementTypeCount = 8;

using ElementCounts = std::array<qint64, ElementTypeCount>;
using ElementLists = QVector<QVector<qint64>>;

const ElementCounts &ElementVertexCount();
const ElementCounts &ElementEdgeCount();
const ElementCounts &ElementFaceCount();

// The two local vertex numbers of each edge, edge after edge.
const ElementLists &ElementEdgeVertices();
// Per face: its vertex count and where it starts in the face lists.
const ElementLists &ElementFaceVertexCounts();
const ElementLists &ElementFaceOffsets();
// Local vertex numbers and local edge numbers of each face, face after face.
const ElementLists &ElementFaceVertices();
const ElementLists &ElementFaceEdges();

// The CGNS ElementType_t codes of the element types, of MIXED sections,
// whose connectivity holds each element's code before its nodes, and of the
// polyhedral sections (NGON_n, NFACE_n).
enum CgnsElementCode_e : qint32
{
    CgnsNode = 2,
    CgnsBar2 = 3,
    CgnsTri3 = 5,
    CgnsQuad4 = 7,
    CgnsTetra4 = 10,
    CgnsPyra5 = 12,
    CgnsPenta6 = 14,
    CgnsHexa8 = 17,
    CgnsMixed = 20,
    CgnsNgon = 22,
    CgnsNface = 23,
};

// CGNS element type code -> element type. A shared copy: an inserting
// lookup of an unknown code yields type 0 and leaves the table unchanged.
QHash<int, int> IntPairHash();
