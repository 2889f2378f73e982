#pragma once

#include "io/cgns/boundaries/SCgnsZoneBoundaries.h"

#include <QString>
#include <QStringList>

#include <vector>

class COpenGLDrawer;
class CUnsBlock;
class CSelectable;
class ISimulation;

// The first face in the view of the boundary condition of the name, over
// the simulation's blocks in item order; null when there is none.
CSelectable *FindBCFace(const ISimulation &simulation, qint64 viewId, const QString &name);
// The simulation's only unstructured block; null when it has none or more.
CUnsBlock *OnlyUnsBlock(const ISimulation &simulation);
// The names of the block's boundary conditions, sorted.
QStringList SortedBCNames(const CUnsBlock &block);
// The view fitted around the unit cube and turned about the screen's axes,
// so that the cube's top and sides show.
void LookAtUnitCubeObliquely(COpenGLDrawer &drawer);
// "<name> <BC type> <faces>" of each boundary condition of the block, the
// faces counted in its grid, sorted.
QStringList BCTypesAndFaces(const ISimulation &simulation, const CUnsBlock &block);
// The same of the boundaries a file defines, as a module types them: walls
// 0, far fields 1 where the module has them, symmetries 2, others by
// "WALL" in the name (0) or untyped (4).
QStringList ExpectedBCTypesAndFaces(const std::vector<SCgnsZoneBoundary> &boundaries, bool farfields);
