#pragma once

#include <QSet>
#include <QString>
#include <QtGlobal>

#include "io/cgns/file/CCgnsFile.h"

#include <array>
#include <vector>

// What the elements of an unstructured zone are to the readers: its 3-D
// elements are cells, its 2-D elements boundary faces, its points and lines
// neither, in whatever section and order they stand. A MIXED section may
// hold cells and faces together.
enum class ECgnsElementRole
{
    Cell,
    Face,
    Other,
};

// What an element type is read as: its role and the linear element of its
// corner nodes, which CGNS lists first (TETRA_4 of every tetrahedron,
// PYRA_5, PENTA_6, HEXA_8, TRI_3 and QUAD_4 likewise), with the corner
// count; a type that is neither cell nor face has role Other.
struct SCgnsElementShape
{
    ECgnsElementRole role = ECgnsElementRole::Other;
    int linearType = 0;
    int corners = 0;
};

// The shapes by type code, of the codes below kCgnsShapeCodes.
constexpr int kCgnsShapeCodes = 64;
extern const std::array<SCgnsElementShape, kCgnsShapeCodes> kCgnsElementShapes;

inline const SCgnsElementShape &CgnsElementShape(qint64 type)
{
    static const SCgnsElementShape other;
    return type >= 0 && type < kCgnsShapeCodes ? kCgnsElementShapes[static_cast<size_t>(type)] : other;
}

inline ECgnsElementRole CgnsElementRole(qint64 type)
{
    return CgnsElementShape(type).role;
}

// The linear type and corner count of a cell or face; false for others.
inline bool CgnsLinearElement(qint64 type, int &linearType, int &corners)
{
    const SCgnsElementShape &shape = CgnsElementShape(type);
    if (shape.role == ECgnsElementRole::Other)
        return false;
    linearType = shape.linearType;
    corners = shape.corners;
    return true;
}

// Why the sections cannot all be read: two of them numbering the same
// elements, named with their ranges; empty when none do.
QString OverlappingSections(const std::vector<CCgnsFile::SSection> &sections);

// Cells and faces a section holds; a MIXED section's are counted element
// by element.
struct SCgnsSectionRoles
{
    qint64 cells = 0;
    qint64 faces = 0;
};

class CMemoryBudget;

// False when the section or a MIXED section's data cannot be read; when its
// data does not fit the budget, with what it takes and what bounds it in
// `memory`.
bool ReadSectionRoles(const CCgnsFile &file, int base, int zone, int section, SCgnsSectionRoles &roles,
                      const CMemoryBudget &budget, QString *memory = nullptr);
