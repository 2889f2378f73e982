#pragma once

#include <QString>
#include <QVector>

// One "--log" group of an echo file.
struct SSolverEchoLog
{
    QString name;
    QString prefix;
    // The prefix resolved with SSolverEcho::ResolvePath; empty without prefix.
    QString path;
};

// One "--bc" group.
struct SSolverEchoBoundary
{
    QString name;
    // As written, letter case kept.
    QString type;
    bool wall = false;
};

// One "--uns" group.
struct SSolverEchoGrid
{
    QString name;
    QString cgnsPrefix;
};

// The setup the Kelvo and Tarno solvers echo into a ".echo" file of their
// run: the option groups the result import needs.
struct SSolverEcho
{
    QString echoFile;
    // Absolute folder of the echo file.
    QString echoDirectory;
    QString plotPrefix;
    QVector<SSolverEchoLog> logs;
    QVector<SSolverEchoBoundary> boundaryConditions;
    QVector<SSolverEchoGrid> unstructuredGrids;

    // The absolute folder of the resolved plot prefix; empty without prefix.
    QString GetPlotDirectory() const;
    // The run folder, the parent of the echo's folder: its relative paths
    // are resolved against it, and what it names is read only inside it.
    QString GetRunFolder() const;
    // The echo without the logs that point out of the run folder (each
    // skipped one logged).
    SSolverEcho WithLogsInsideRunFolder() const;
    // A path as the echo file writes it, against the parent of the echo
    // folder: a leading "./" is dropped and "\" separators become "/"; an
    // absolute path stays. Unchanged while nothing is parsed.
    QString ResolvePath(const QString &path) const;
};

// Whether a boundary type names a wall: it contains "wall" or begins with
// "noslip", "impermeable" or "inviscid", in any letter case.
bool IsWallBoundaryType(const QString &type);

// The newest "*.echo" file of the run folder, else the newest of its first
// sub-folder (by name, ignoring case) that has one; empty when none.
QString FindSolverEchoFile(const QString &runDirectory);

// Parses the echo file into the record. False, with the record left as it
// was, when the file does not exist or does not open.
bool ParseSolverEcho(SSolverEcho &record, const QString &path);
