#pragma once

#include <QVector>
#include <QtGlobal>

class CSolver;
class QTextStream;

// The parts of an input file, as the writers number them.
enum FrisaInputPart
{
    kFrisaWholeInput = 0,
    kFrisaGeometryInput = 1,
    kFrisaSolverInput = 2,
};

// The solver part of the input file from the settings pack: for the whole
// file and the solver part the solver banner and its sections (with the
// output and log files in the whole file only), for the geometry part the
// output and log files alone. False before anything is written when the
// pack's simulation is not registered or a path or file name that the part
// writes as one word holds a line break or control character ("Input
// Error" names the setting), and when the gas set-up is refused.
bool WriteSolverSections(const CSolver &solver, QTextStream &out, const QVector<qint64> &excludedIds, int part);
