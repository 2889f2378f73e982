#pragma once

#include <QJsonArray>
#include <QStringList>

// The user's formula variables of a simulation as its display files keep
// them beside the display that may be coloured by them: one object per
// variable with its "name", "formula", data "location" and the names it
// "uses", so that the file applied to a fresh analysis of the data set,
// which has not made them, makes them again.
QJsonArray DisplayFileVariables(qint64 simulationId);

// Makes the kept variables that the simulation lacks, where their names
// are free and the variables they use exist; entries that are not such
// objects are left out. A line for each kept variable it still has none
// of, then each used name without a kept formula that it has none of,
// each saying why: "spdA (<RX>*2): it uses RX, which wing-Plot3D does not
// have", "spdB: the file holds no formula for it".
QStringList MakeDisplayFileVariables(const QJsonArray &kept, const QStringList &used, qint64 simulationId);
