#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What a boundary is by the type its file gives it; Untyped leaves it to
// the rules of the module that makes its condition.
enum class ECgnsBoundaryKind
{
    Untyped,
    Wall,
    Farfield,
    Symmetry,
};

// The kind of a BCType_t code: the wall types are walls, BCFarfield a far
// field, BCSymmetryPlane and BCSymmetryPolar a symmetry; every other type
// is untyped.
ECgnsBoundaryKind CgnsBoundaryKind(int bcType);

// One boundary of an unstructured zone: a boundary condition by its own
// name, or a face section by the section's, for the faces no condition
// names.
struct SCgnsZoneBoundary
{
    QString name;
    ECgnsBoundaryKind kind = ECgnsBoundaryKind::Untyped;
    qint64 faces = 0;

    bool operator==(const SCgnsZoneBoundary &other) const
    {
        return name == other.name && kind == other.kind && faces == other.faces;
    }
};

// The boundaries of one zone, sorted by name, and what the user is told of
// its elements: the boundary conditions that claim a face an earlier one
// keeps, each after its keeper, in pairs (empty for none), those that name
// no face, and whether elements of higher order are read by their corners
// only. Beside them the names of the element sections that hold a face,
// sorted, by which a boundary may be looked up too.
struct SCgnsZoneBoundaries
{
    std::vector<SCgnsZoneBoundary> boundaries;
    QStringList overlap;
    QStringList faceless;
    bool cornersOnly = false;
    QStringList faceSections;

    bool operator==(const SCgnsZoneBoundaries &other) const
    {
        return boundaries == other.boundaries && overlap == other.overlap && faceless == other.faceless &&
               cornersOnly == other.cornersOnly && faceSections == other.faceSections;
    }
};
