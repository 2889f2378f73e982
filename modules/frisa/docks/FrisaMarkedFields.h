#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// As a Frisa dock with number fields (solver, boundary condition, zone,
// formation, forcing) drops the texts of its marked fields, greyed or not
// (it closes, or shows another target): tells once, titled with the dock's
// kind ("Solver", "Boundary", "Zone" ...), which values of its simulation
// were not stored, each naming its caption and what the dock shows (the
// boundary condition, the zone ...). Nothing while the dock is hidden.
void TellDroppedFrisaValues(QWidget &dock);
