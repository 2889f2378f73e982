/*
 * Writes test grids and solutions to files and registers them with the grid and solution managers.
 * AddVariable only records a function of position; the block and zone methods evaluate the
 * recorded functions at each node, write the files, then register grid and solutions under the
 * same item, time and dims. A variable added after a block therefore has no solution on that
 * block. Blocks and zones share one file counter, which keeps their names distinct.
 */
#include "support/data/CDerivedDataScene.h"

#include "data/gradients/CGradientFieldCache.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/IVariable.h"
#include "support/core/ManagerReset.h"
#include "support/data/VariableBuilders.h"
#include "support/io/CCgnsFieldWriter.h"

#include <algorithm>

CDerivedDataScene::CDerivedDataScene()
{
    m_nSimulationId = OpenTestSimulation(1, &m_pSimulation);
}

CDerivedDataScene::~CDerivedDataScene()
{
    // What the managers hold for the simulation is dropped before the variables and the simulation
    // itself are reset. m_Files is a member and outlives this body, so the files' owner is still
    // there during the removal.
    CGridManager::Instance().RemoveGrids(m_nSimulationId, -1, -1);
    CSolutionManager::Instance().RemoveSolutions(m_nSimulationId, -1, -1);
    CGradientFieldCache::Instance().DropSimulation(m_nSimulationId);
    ResetVariableManager();
    ResetSimulationManager();
}

qint64 CDerivedDataScene::AddVariable(const QString &name, Field values)
{
    const qint64 id = MakeField(m_nSimulationId, name)->GetId();
    m_Variables.push_back(SVariable{id, name, std::move(values)});
    return id;
}

void CDerivedDataScene::AddBlock(qint64 itemId, const IVector3D &dims, const NodePlacement &place, double time)
{
    QVector<qint64> all;
    for (const SVariable &variable : m_Variables)
        all.append(variable.id);
    AddBlockWith(itemId, dims, place, all, time);
}

void CDerivedDataScene::AddBlockWith(qint64 itemId, const IVector3D &dims, const NodePlacement &place,
                                     const QVector<qint64> &variableIds, double time)
{
    const QString base = QStringLiteral("block%1").arg(++m_nFiles);
    SPlot3DTestBlock grid;
    grid.dims = dims;
    grid.arrays.resize(3);
    std::vector<DVector3D> points;
    for (qint64 k = 1; k <= dims.k; ++k)
        for (qint64 j = 1; j <= dims.j; ++j)
            for (qint64 i = 1; i <= dims.i; ++i) {
                // The loop nesting, i fastest, sets the node order of the file, and points keeps
                // that same order so that function value n belongs to grid node n. Dims 2x2x1 give
                // (1,1,1), (2,1,1), (1,2,1), (2,2,1).
                const DVector3D p = place(i, j, k);
                points.push_back(p);
                grid.arrays[0].push_back(p.x);
                grid.arrays[1].push_back(p.y);
                grid.arrays[2].push_back(p.z);
            }
    CPlot3DWriter::SOptions gridOptions;
    const QString gridPath = m_Files.Write(base + ".x", gridOptions, {grid});
    CGridManager::Instance().AddStructuredGrid(m_nSimulationId, itemId, 0, gridPath, 0, time, dims,
                                               IVector3D{1, 1, 1});

    SPlot3DTestBlock functions;
    functions.dims = dims;
    std::vector<qint64> ids;
    // Walking m_Variables rather than variableIds keeps ids and functions.arrays in step, in the
    // order of AddVariable. With variables 7, 8, 9 and a request for {9, 7}, ids becomes {7, 9}
    // and variable 9 is function 1. An id that was not added is ignored.
    for (const SVariable &variable : m_Variables) {
        if (!variableIds.contains(variable.id))
            continue;
        ids.push_back(variable.id);
        std::vector<double> values;
        for (const DVector3D &p : points)
            values.push_back(variable.values(p));
        functions.arrays.push_back(values);
    }
    m_LastFile = gridPath;
    // With no variable selected the block has a grid but no function file, and LastFile gives the
    // grid path.
    if (ids.empty())
        return;
    CPlot3DWriter::SOptions functionOptions;
    functionOptions.kind = CPlot3DWriter::KindFunction;
    const QString functionPath = m_Files.Write(base + ".f", functionOptions, {functions});
    // The position f doubles as the function index within the file, so ids must not be reordered
    // after the arrays are filled.
    for (size_t f = 0; f < ids.size(); ++f)
        CSolutionManager::Instance().AddStructuredSolution(m_nSimulationId, itemId, ids[f], functionPath, 0,
                                                           static_cast<qint64>(f), time, dims, IVector3D{1, 1, 1},
                                                           false);
    m_LastFile = functionPath;
}

void CDerivedDataScene::AddZone(qint64 itemId, const STetrahedralLattice &lattice, double time)
{
    AddCgnsZone(itemId, TetrahedralCgnsZone(lattice), time);
}

void CDerivedDataScene::AddCgnsZone(qint64 itemId, const CUnstructuredCgnsWriter::SZone &zone, double time)
{
    std::vector<CCgnsFieldWriter::SField> fields;
    for (const SVariable &variable : m_Variables) {
        std::vector<double> values;
        for (const DVector3D &p : zone.nodes)
            values.push_back(variable.values(p));
        fields.push_back(CCgnsFieldWriter::SField{variable.name.toUtf8(), values});
    }
    const QString path = m_Files.Path(QStringLiteral("zone%1.cgns").arg(++m_nFiles));
    // A failed write registers nothing and leaves m_LastFile as it was. Without variables the
    // solution step is skipped and the file holds the zone alone.
    if (!CUnstructuredCgnsWriter::Write(path, zone) ||
        (!fields.empty() && !CCgnsFieldWriter::AddSolution(path, 1, 1, "FlowSolution", 1, fields)))
        return;
    // An unstructured zone has no i, j, k layout, so its node count goes into i: 8 nodes give {8,
    // 1, 1}.
    const IVector3D dims{qint64(zone.nodes.size()), 1, 1};
    CGridManager::Instance().AddUnstructuredGridZone(m_nSimulationId, itemId, 0, path, 1, dims, IVector3D{1, 1, 1},
                                                     time);
    for (const SVariable &variable : m_Variables)
        CSolutionManager::Instance().AddUnstructuredSolution(m_nSimulationId, itemId, variable.id, {path}, path, 1,
                                                             0, time, dims, IVector3D{1, 1, 1}, QString());
    m_LastFile = path;
}
