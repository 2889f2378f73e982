#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"
#include "support/io/CPlot3DTestDir.h"

#include <QVector>

#include <functional>

class CPlot3DSimulation;

// A PLOT3D data set the test writes, loaded into a new PLOT3D simulation of
// a view: blocks of boxes of unit-spaced nodes from their origins, with a
// q file whose velocity is a function of the node position (density 1).
class CPlot3DFlowSet
{
public:
    struct SBlock
    {
        IVector3D dims;
        DVector3D origin;
        double spacing = 1.0;
    };
    using Velocity = std::function<DVector3D(const DVector3D &)>;

    static DVector3D Uniform(const DVector3D &) { return DVector3D::Set(1.0, 0.0, 0.0); }

    // Writes grid.x and flow.q and loads every block; null when writing failed.
    CPlot3DSimulation *Load(qint64 viewId, const QVector<SBlock> &blocks, const Velocity &velocity = &Uniform);
    QString GridPath() const { return m_Files.Path(QStringLiteral("grid.x")); }
    QString FlowPath() const { return m_Files.Path(QStringLiteral("flow.q")); }

private:
    CPlot3DTestDir m_Files;
};
