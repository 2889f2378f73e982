#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The faults of the marked number fields in use of a Frisa dock with number
// fields (solver, boundary condition, zone, formation, forcing), each
// naming its caption and what the dock shows (the boundary condition, the
// zone ...); empty for any other widget.
QStringList FrisaDockMarkedFields(const QWidget &dock);
// As the dock drops those texts (it closes, or shows another target): tells
// once, titled with the dock's kind ("Solver", "Boundary", "Zone" ...),
// which values were not stored. Nothing while the dock is hidden.
void TellDroppedFrisaValues(QWidget &dock);
