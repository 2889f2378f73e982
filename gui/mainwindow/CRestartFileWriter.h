#pragma once

#include "gui/mainwindow/RestartRecords.h"

#include <QByteArray>
#include <QVector>

// The bytes of the restart files and of their view simulations record, all
// written with the data stream's defaults (big-endian, no version set).
class CRestartFileWriter
{
public:
    // The simulation count (64-bit), then per simulation its module type
    // (64-bit), restart data and display state.
    static QByteArray WriteViewSimulations(const QVector<SViewSimulation> &simulations);
    // Version, module type, restart data, display state and view state.
    static QByteArray WriteSimulationRestart(const SSimulationRestart &restart);
    // Version, filter and analysis item state, next pane id, layout record,
    // the view ids (32-bit count), one view simulations record per view id,
    // the 3D pane states and the analysis panes' item keys (64-bit counts).
    static QByteArray WriteCompleteRestart(const SCompleteRestart &restart);
};
