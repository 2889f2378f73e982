#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QVector>
#include <QtGlobal>

class QMimeData;

// The solver dock's two drop targets: the output scope table and the log
// parameter table.
constexpr qint64 kOutputScopeTableId = 6;
constexpr qint64 kLogParameterTableId = 8;

// Item-panel rows dropped on one of the targets, sorted by kind.
struct SSolverScopeDrop {
    // True when rows of the simulation were dropped on a target, even when
    // every one was skipped.
    bool handOn = false;
    // Log target: zones, bodies, formations and integrators.
    QVector<qint64> logScopes;
    // Output target: whole zones, bodies and formations, and the index
    // ranges of surfaces, boundary conditions and envelopes.
    QVector<qint64> items;
    QVector<qint64> rangedItems;
    QVector<IVector3D> starts;
    QVector<IVector3D> ends;
};

// Reads the item panel's record dropped on the table and sorts its rows.
// Nothing is handed on for another table, another record kind than the item
// panel's, rows of another simulation or a record that cannot be read; a
// ranged row whose selectable is gone is skipped.
SSolverScopeDrop SortSolverScopeDrop(qint64 tableId, const QMimeData *data, qint64 simulationId);
