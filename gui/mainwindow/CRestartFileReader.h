#pragma once

#include "gui/mainwindow/RestartRecords.h"

#include <QByteArray>
#include <QVector>

// Reads the restart files whole from their bytes before anything is
// applied. A file must end where its last field ends, every count must fit
// in the bytes left and every record must read soundly.
class CRestartFileReader
{
public:
    enum class Result_e
    {
        Read,    // complete and consistent
        Newer,   // a version above the one written here: skipped without a message
        Damaged, // cut, padded or inconsistent: refused
    };

    static bool ReadViewSimulations(const QByteArray &record, QVector<SViewSimulation> &simulations);
    // The view state must be a complete camera record.
    static Result_e ReadSimulationRestart(const QByteArray &bytes, SSimulationRestart &restart);
    // Besides the fields, the tree must hold a 3D pane, its pane ids must be
    // distinct, positive and below the next pane id, its 3D panes' view ids
    // positive; the view ids must be those of the 3D panes in the order of
    // their first pane, with one pane state per 3D pane and one item key per
    // analysis pane.
    static Result_e ReadCompleteRestart(const QByteArray &bytes, SCompleteRestart &restart);

private:
    static bool IsConsistent(const SCompleteRestart &restart);
};
