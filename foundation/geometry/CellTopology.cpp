/*
 * Holds the fixed connectivity tables of the eight element types as function-local statics, each
 * built on the first call and handed out by reference. Row t of each table describes the same
 * element type, so a change to one row must be carried into the others. Faces are read through the
 * offsets: face f of type t starts at its offset and takes as many entries as its vertex count.
 * The same offset serves both face lists, because a face has as many edges as vertices.
 */
#include "foundation/geometry/CellTopology.h"

const ElementCounts &ElementVertexCount()
{
    static const ElementCounts counts = {1, 2, 3, 4, 4, 5, 6, 8};
    return counts;
}

const ElementCounts &ElementEdgeCount()
{
    static const ElementCounts counts = {0, 1, 3, 4, 6, 8, 9, 12};
    return counts;
}

const ElementCounts &ElementFaceCount()
{
    static const ElementCounts counts = {0, 0, 1, 1, 4, 5, 5, 6};
    return counts;
}

const ElementLists &ElementEdgeVertices()
{
    static const ElementLists lists = {
        {},
        {0, 1},
        {0, 1, 1, 2, 2, 0},
        {0, 1, 1, 2, 2, 3, 3, 0},
        {0, 1, 1, 2, 2, 0, 0, 3, 1, 3, 2, 3},
        {0, 1, 1, 2, 2, 3, 3, 0, 0, 4, 1, 4, 2, 4, 3, 4},
        {0, 1, 1, 2, 2, 0, 0, 3, 1, 4, 2, 5, 3, 4, 4, 5, 5, 3},
        {0, 1, 1, 2, 2, 3, 3, 0, 0, 4, 1, 5, 2, 6, 3, 7, 4, 5, 5, 6, 6, 7, 7, 4},
    };
    return lists;
}

const ElementLists &ElementFaceVertexCounts()
{
    static const ElementLists lists = {
        {}, {}, {3}, {4}, {3, 3, 3, 3}, {4, 3, 3, 3, 3}, {4, 4, 4, 3, 3}, {4, 4, 4, 4, 4, 4},
    };
    return lists;
}

const ElementLists &ElementFaceOffsets()
{
    // Running sums of the face vertex counts: the prism's 4, 4, 4, 3, 3 give 0, 4, 8, 12, 15.
    static const ElementLists lists = {
        {}, {}, {0}, {0}, {0, 3, 6, 9}, {0, 4, 7, 10, 13}, {0, 4, 8, 12, 15}, {0, 4, 8, 12, 16, 20},
    };
    return lists;
}

const ElementLists &ElementFaceVertices()
{
    // Two faces of a solid pass through their common edge in opposite directions: the
    // tetrahedron's face 0 runs 1 to 0, its face 1 runs 0 to 1.
    static const ElementLists lists = {
        {},
        {},
        {0, 1, 2},
        {0, 1, 2, 3},
        {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3},
        {0, 3, 2, 1, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4},
        {0, 1, 4, 3, 1, 2, 5, 4, 2, 0, 3, 5, 0, 2, 1, 3, 4, 5},
        {0, 3, 2, 1, 0, 1, 5, 4, 1, 2, 6, 5, 2, 3, 7, 6, 0, 4, 7, 3, 4, 5, 6, 7},
    };
    return lists;
}

const ElementLists &ElementFaceEdges()
{
    // Entry k of a face is the edge from its vertex k to the next one, wrapping at the end.
    static const ElementLists lists = {
        {},
        {},
        {0, 1, 2},
        {0, 1, 2, 3},
        {2, 1, 0, 0, 4, 3, 1, 5, 4, 2, 3, 5},
        {3, 2, 1, 0, 0, 5, 4, 1, 6, 5, 2, 7, 6, 3, 4, 7},
        {0, 4, 6, 3, 1, 5, 7, 4, 2, 3, 8, 5, 2, 1, 0, 6, 7, 8},
        {3, 2, 1, 0, 0, 5, 8, 4, 1, 6, 9, 5, 2, 7, 10, 6, 4, 11, 7, 3, 8, 9, 10, 11},
    };
    return lists;
}

QHash<int, int> IntPairHash()
{
    // The mixed and polyhedral codes have no entry, so value() gives them 0, the same as a node;
    // contains() tells them apart.
    static const QHash<int, int> hash = {
        {CgnsNode, 0},   {CgnsBar2, 1},  {CgnsTri3, 2},   {CgnsQuad4, 3},
        {CgnsTetra4, 4}, {CgnsPyra5, 5}, {CgnsPenta6, 6}, {CgnsHexa8, 7},
    };
    return hash;
}
