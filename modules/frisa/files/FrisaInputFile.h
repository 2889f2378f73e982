#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class CFrisaItem;
class CFrisaSimulation;

// The solver's input file of a Frisa simulation: the header, the solver part
// and the items' blocks, whole or split into "<path>_solver" and
// "<path>_geometry" (part 0 while the split preference holds and one file
// is not forced). Part 1 or 2 writes that part alone, with its suffix.
// Files are written beside their targets and put in place only when every
// file of the export is complete, so a failure leaves the earlier files as
// they were. A file that cannot be opened is reported ("Write File"),
// whatever showMessages says; success of part 0 is reported when it is
// set. Also false when the files cannot be shared with the simulation's
// operating-system group.
// Whether a value of the part cannot stand in the file: then a critical
// box with the title names it, and nothing is to be written.
bool RefuseFrisaInputFile(const CFrisaSimulation &simulation, int part, const QString &title);
bool ExportFrisaInputFile(CFrisaSimulation &simulation, const QString &path, int part,
                          const QVector<qint64> &excludedIds, bool forceSingleFile, bool showMessages);

// The Frisa items grouped by item type: zones, phantoms, bodies,
// formations, forcings, integrators, vertices; each group in item order.
QVector<CFrisaItem *> CollectExportItems(const CFrisaSimulation &simulation);

// Gives every exported item, not excluded, a solver name that no earlier
// one has, by the first appended id of 2, 3, ... that makes it new; the
// first item of a name keeps it plain.
void AssignUniqueSolverNames(const CFrisaSimulation &simulation, const QVector<qint64> &excludedIds);

// The text on one line, as the solver reads the script by lines: line
// breaks and other control characters become a blank.
QString OneLineText(const QString &text);
// Whether the text holds no line break and no other control character.
bool IsOneLineText(const QString &text);
