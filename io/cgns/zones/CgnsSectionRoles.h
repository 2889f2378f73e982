#pragma once

#include <QSet>
#include <QString>
#include <QtGlobal>

class CCgnsFile;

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

ECgnsElementRole CgnsElementRole(qint64 type);
// The corner nodes of an element of the type with `nodes` nodes, which CGNS
// lists first: 3 of a triangle, 4 of a quadrilateral of any order; `nodes`
// for other types.
int CgnsCornerNodes(qint64 type, int nodes);

// Cells and faces a section holds; a MIXED section's are counted element
// by element.
struct SCgnsSectionRoles
{
    qint64 cells = 0;
    qint64 faces = 0;
};

// False when the section or a MIXED section's data cannot be read.
bool ReadSectionRoles(const CCgnsFile &file, int base, int zone, int section, SCgnsSectionRoles &roles);
