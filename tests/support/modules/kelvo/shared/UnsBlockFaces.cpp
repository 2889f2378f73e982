#include "support/modules/kelvo/shared/UnsBlockFaces.h"

#include "core/simulation/ISimulation.h"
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

CUnsBlock *OnlyUnsBlock(const ISimulation &simulation)
{
    const QVector<CItem *> blocks = simulation.GetItemList(CUnsBlock::kItemType);
    return blocks.size() == 1 ? dynamic_cast<CUnsBlock *>(blocks.first()) : nullptr;
}
