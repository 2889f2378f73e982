#pragma once

#include <QSet>
#include <QString>
#include <QtGlobal>

#include "io/cgns/file/CCgnsFile.h"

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

ECgnsElementRole CgnsElementRole(qint64 type);
// The linear element a cell or face of the type is read as, by its corner
// nodes, which CGNS lists first: TETRA_4 of every tetrahedron, PYRA_5,
// PENTA_6, HEXA_8, TRI_3 and QUAD_4 likewise, and its corner count; false
// for types that are neither cells nor faces.
bool CgnsLinearElement(qint64 type, int &linearType, int &corners);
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

// False when the section or a MIXED section's data cannot be read.
bool ReadSectionRoles(const CCgnsFile &file, int base, int zone, int section, SCgnsSectionRoles &roles);
