/*
 * Helpers for finding and describing the boundary conditions of unstructured blocks, and for
 * aiming a drawer at them. BCTypesAndFaces and ExpectedBCTypesAndFaces build the same sorted "name
 * type faces" strings, one from a loaded block and the other from the boundaries written, so a
 * test can compare the two lists directly.
 */
#include "support/modules/kelvo/shared/UnsBlockFaces.h"

#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/selectables/CSelectable.h"
#include "view/opengl/COpenGLDrawer.h"

CSelectable *FindBCFace(const ISimulation &simulation, qint64 viewId, const QString &name)
{
    for (const CItem *item : simulation.GetItemList(CUnsBlock::kItemType)) {
        const auto *block = dynamic_cast<const CUnsBlock *>(item);
        if (!block)
            continue;
        for (const qint64 bcId : block->GetBCIds()) {
            // The first condition with this name decides: if it has no selectables the result is
            // null, and later blocks are not searched.
            if (block->GetString(QString("BC.%1.Name").arg(bcId), QString()) != name)
                continue;
            const QVector<ISelectable *> faces = block->GetBCSelectables(viewId, bcId);
            return faces.isEmpty() ? nullptr : dynamic_cast<CSelectable *>(faces.first());
        }
    }
    return nullptr;
}

void LookAtUnitCubeObliquely(COpenGLDrawer &drawer)
{
    // The box leaves half a unit around the cube on each side. The two turns then show it at an
    // angle, and swapping them would give a different view.
    drawer.FitToBox(DVector3D{-0.5, -0.5, -0.5}, DVector3D{1.5, 1.5, 1.5});
    drawer.RotateAroundScreenAxis(0, 50.0);
    drawer.RotateAroundScreenAxis(1, 30.0);
}

QStringList SortedBCNames(const CUnsBlock &block)
{
    QStringList names;
    for (const qint64 id : block.GetBCIds())
        names.append(block.GetString(QStringLiteral("BC.%1.Name").arg(id), QString()));
    names.sort();
    return names;
}

// Null when there are no blocks or several, so callers must check before use.
CUnsBlock *OnlyUnsBlock(const ISimulation &simulation)
{
    const QVector<CItem *> blocks = simulation.GetItemList(CUnsBlock::kItemType);
    return blocks.size() == 1 ? dynamic_cast<CUnsBlock *>(blocks.first()) : nullptr;
}

QStringList BCTypesAndFaces(const ISimulation &simulation, const CUnsBlock &block)
{
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(simulation.GetSimulationId(), block.GetId(), -1, -1.0));
    // Keyed by name, so if the grid repeats a boundary name the last face count wins.
    QMap<QString, qint64> faces;
    if (grid) {
        for (int b = 0; b < grid->GetBoundaryNames().size(); ++b)
            faces.insert(grid->GetBoundaryNames().at(b), qint64(grid->GetBoundaryFaces().at(size_t(b)).size()));
    }
    QStringList conditions;
    for (const qint64 bcId : block.GetBCIds()) {
        const QString name = block.GetString(QString("BC.%1.Name").arg(bcId), "");
        // A count of -1 marks a condition the grid does not have, or a missing grid, which keeps
        // it apart from a boundary with 0 faces.
        conditions.append(QString("%1 %2 %3")
                              .arg(name)
                              .arg(block.GetInt(QString("BC.%1.BCType").arg(bcId), 0))
                              .arg(faces.value(name, -1)));
    }
    conditions.sort();
    return conditions;
}

QStringList ExpectedBCTypesAndFaces(const std::vector<SCgnsZoneBoundary> &boundaries, bool farfields)
{
    QStringList conditions;
    for (const SCgnsZoneBoundary &boundary : boundaries) {
        // The name gives the starting type and the kind may then override it: "WALL1" of kind
        // Symmetry starts at 0 and ends at 2. A Farfield boundary with farfields false keeps the
        // type from its name, so "Outer" stays 4.
        qint64 type = boundary.name.contains("WALL", Qt::CaseInsensitive) ? 0 : 4;
        if (boundary.kind == ECgnsBoundaryKind::Wall)
            type = 0;
        else if (boundary.kind == ECgnsBoundaryKind::Farfield && farfields)
            type = 1;
        else if (boundary.kind == ECgnsBoundaryKind::Symmetry)
            type = 2;
        conditions.append(QString("%1 %2 %3").arg(boundary.name).arg(type).arg(boundary.faces));
    }
    conditions.sort();
    return conditions;
}
