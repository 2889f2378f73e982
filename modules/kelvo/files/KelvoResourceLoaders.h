#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct SSpeciesTable;

// The parameter names (and their descriptions at the same positions) that
// plot files and logs may request, by scope code 0 to 4.
struct SKelvoParameterLists
{
    QStringList PlotNames[5];
    QStringList PlotDescriptions[5];
    QStringList LogNames[5];
    QStringList LogDescriptions[5];
};

// The module's embedded help listing and species table.
QString KelvoHelpResource();
QString KelvoComponentResource();

// The process-wide lists, filled by LoadKelvoHelpText; callers pass scope
// codes 0 to 4.
QStringList &KelvoPlotParameterNames(qint64 scope);
QStringList &KelvoPlotParameterDescriptions(qint64 scope);
QStringList &KelvoLogParameterNames(qint64 scope);
QStringList &KelvoLogParameterDescriptions(qint64 scope);

// The air species, then the table's species; the positions of the five and
// eleven air species in it.
const QStringList &KelvoComponentNames();
const QVector<qint64> &KelvoFiveSpeciesAirIndexes();
const QVector<qint64> &KelvoElevenSpeciesAirIndexes();

// Fill the process-wide lists from the embedded resources.
void LoadKelvoHelpText();
void LoadKelvoComponents();

// The algorithms behind them, over given files and targets.
// Adds the entries of the help text's "-plot" and "-log" kinds under the
// sections of each scope that the lists do not hold yet; a text that does
// not open changes nothing.
void ReadKelvoHelpText(const QString &path, SKelvoParameterLists &lists);
// Rebuilds the table from the species table at the path; on failure shows
// "Read Error" / "Failed to load components" and leaves it unchanged.
bool ReadKelvoComponents(const QString &path, SSpeciesTable &table);
