/*
 * Turns restart records into the bytes that CRestartFileReader parses. The fields have no tags, so
 * the order and integer width of each write are the format and must change together with the
 * reader. Nothing is checked here: a record whose lists do not fit together is written as it is
 * and refused on reading.
 */
#include "gui/mainwindow/CRestartFileWriter.h"

#include "gui/mainwindow/CPaneLayoutRecord.h"

#include <QDataStream>
#include <QIODevice>

QByteArray CRestartFileWriter::WriteViewSimulations(const QVector<SViewSimulation> &simulations)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    // The cast fixes the count at 64 bits, whatever type size() returns.
    stream << qint64(simulations.size());
    for (const SViewSimulation &simulation : simulations)
        stream << simulation.moduleType << simulation.restartData << simulation.displayState;
    return record;
}

QByteArray CRestartFileWriter::WriteSimulationRestart(const SSimulationRestart &restart)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The version is taken from the record, so the caller must have set it.
    stream << restart.version << restart.moduleType << restart.restartData << restart.displayState
           << restart.viewState;
    return bytes;
}

QByteArray CRestartFileWriter::WriteCompleteRestart(const SCompleteRestart &restart)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << restart.version << restart.filterState << restart.itemState << restart.nextPaneId
           << CPaneLayoutRecord::Write(restart.layout);
    stream << qint32(restart.viewIds.size());
    for (qint64 viewId : restart.viewIds)
        stream << viewId;
    // Written without a count: the reader expects as many records as view ids, so both lists must
    // be equally long.
    for (const QVector<SViewSimulation> &simulations : restart.viewSimulations)
        stream << WriteViewSimulations(simulations);
    stream << qint64(restart.paneStates.size());
    for (const QByteArray &state : restart.paneStates)
        stream << state;
    stream << qint64(restart.analysisItemKeys.size());
    for (const QByteArray &key : restart.analysisItemKeys)
        stream << key;
    // The simulations' names, each view's in the order of its record, in
    // the files of the versions that keep them.
    for (int view = 0; restart.version >= kNamedSimulationsVersion && view < restart.viewSimulations.size(); ++view) {
        // A view without a list of names gives an empty one here.
        const QStringList names = restart.viewSimulationNames.value(view);
        stream << qint64(restart.viewSimulations.at(view).size());
        // Counts simulations, not names, as the reader demands equal numbers: three simulations
        // with one name give that name and two empty ones.
        for (int n = 0; n < restart.viewSimulations.at(view).size(); ++n)
            stream << names.value(n).toUtf8();
    }
    return bytes;
}
