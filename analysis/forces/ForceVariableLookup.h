#pragma once

#include <QVector>

// The ids a simulation gives a force filter: pressure ("P", else "P[Q]"),
// U, V, W, temperature ("T", else "T[Q]") and the cell factor "nf", each
// the cell-centre variable before the node one ("nf" cell-centre only);
// -1 where there is none.
QVector<qint64> ForceVariableIds(qint64 simulationId);
// The ids of "R", "U", "V", "W" for a flux filter, node variables first.
QVector<qint64> FluxVariableIds(qint64 simulationId);
