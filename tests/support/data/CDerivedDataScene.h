#pragma once

#include "support/data/GridBuilders.h"
#include "support/data/TetrahedralLattice.h"
#include "support/io/CPlot3DTestDir.h"

#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class CTestSimulation;

// An open test simulation whose grids and node solutions are registered
// with the grid and solution managers through files, as the readers would
// register them: structured blocks as PLOT3D grid and function files,
// tetrahedral zones as CGNS files with a vertex solution. Every variable's
// values are a function of the node position. Leaves the managers, the
// gradient caches and the registries empty again when it goes.
class CDerivedDataScene
{
public:
    using Field = std::function<double(const DVector3D &)>;

    CDerivedDataScene();
    ~CDerivedDataScene();
    CDerivedDataScene(const CDerivedDataScene &) = delete;
    CDerivedDataScene &operator=(const CDerivedDataScene &) = delete;

    qint64 SimulationId() const { return m_nSimulationId; }
    CTestSimulation *Simulation() const { return m_pSimulation; }

    // A primary node variable of the simulation whose solutions the items
    // added afterwards get; returns its id.
    qint64 AddVariable(const QString &name, Field values);
    // Registers the block and the solutions of the variables on it.
    void AddBlock(qint64 itemId, const IVector3D &dims, const NodePlacement &place, double time = -1.0);
    // Only the variables named get solutions; the others have none there.
    void AddBlockWith(qint64 itemId, const IVector3D &dims, const NodePlacement &place,
                      const QVector<qint64> &variableIds, double time = -1.0);
    void AddZone(qint64 itemId, const STetrahedralLattice &lattice, double time = -1.0);
    // Any unstructured zone, boundary sections included, as a CGNS file.
    void AddCgnsZone(qint64 itemId, const CUnstructuredCgnsWriter::SZone &zone, double time = -1.0);

    // The file the last block or zone was written to.
    QString LastFile() const { return m_LastFile; }

private:
    struct SVariable
    {
        qint64 id;
        // Also the name of its field in the CGNS files.
        QString name;
        Field values;
    };

    qint64 m_nSimulationId = -1;
    CTestSimulation *m_pSimulation = nullptr;
    std::vector<SVariable> m_Variables;
    CPlot3DTestDir m_Files;
    int m_nFiles = 0;
    QString m_LastFile;
};
