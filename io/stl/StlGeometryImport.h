#pragma once

#include "foundation/geometry/DVector3D.h"
#include "io/stl/StlMesh.h"

#include <QString>
#include <QStringList>
#include <QVector>

class ISimulation;

namespace StlGeometryImport
{
// The outcome of reading one chosen file.
struct Result
{
    QString Path;
    QString Error; // empty when the file was read
    StlMesh Mesh;  // empty unless read
    bool Read = false;
};

// One result per path, in order. Touches no shared state; runs on a worker
// thread.
QVector<Result> ReadFiles(const QStringList &paths);
} // namespace StlGeometryImport

// Lets the user choose STL files, reads them on the global thread pool
// behind a modal busy dialog and creates one geometry item of the type per
// readable file, all in one undo step; then shows one warning listing the
// files that failed and any whose box looks like other units or
// coordinates than the simulation shown in the view. A null simulation does
// nothing.
void ImportStlGeometry(ISimulation *simulation, qint64 itemType, qint64 viewId);

// Widens the box by the boxes (with an extent) of the view's drawables of
// the simulation; true when at least one contributed.
bool ComputeViewDomainBounds(qint64 viewId, qint64 simulationId, DVector3D &minimum,
                             DVector3D &maximum);

// At most two advisory lines for a file: its span differs from the
// domain's by a factor above 1000, and its box misses the domain.
QStringList CheckStlPlausibility(const DVector3D &fileMinimum, const DVector3D &fileMaximum,
                                 const DVector3D &domainMinimum, const DVector3D &domainMaximum,
                                 const QString &fileName);
