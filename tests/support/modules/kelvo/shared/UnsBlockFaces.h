#pragma once

#include <QString>
#include <QStringList>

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
