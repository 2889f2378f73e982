#pragma once

#include "support/data/CDerivedDataScene.h"

#include <functional>

class CItem;

// A structured block written to PLOT3D files for an open test simulation
// (view 1): node (i, j, k) at (i, j, k) by default, the node variable
// "f" = x + 2 y, the blanking node variable "Hole" 1 everywhere except at
// the hole nodes (there holeValue), and the block item with its dimensions and grid type 1.
class CSurfaceBlockScene
{
public:
    using Field = CDerivedDataScene::Field;

    explicit CSurfaceBlockScene(const IVector3D &dims = IVector3D{5, 5, 5},
                                const std::vector<IVector3D> &holes = {IVector3D{1, 1, 1}},
                                const std::vector<std::pair<QString, Field>> &extra = {}, double holeValue = 0.0);

    qint64 SimulationId() const { return m_Scene.SimulationId(); }
    qint64 ItemId() const;
    CItem *Item() const { return m_pItem; }
    qint64 Variable(const QString &name) const;

    qint64 m_nF = -1;
    qint64 m_nHole = -1;

private:
    CDerivedDataScene m_Scene;
    CItem *m_pItem = nullptr;
    std::vector<std::pair<QString, qint64>> m_Variables;
};
