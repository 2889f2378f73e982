#pragma once

#include <QStringList>
#include <QVector>

// Option families of turbulence and wall treatment: captions by stored
// value, solver keywords by stored value, and the display order.

// "Exec.WallFunction" and "BC.%1.WallFunc". Returned as copies. The keywords
// carry their leading blank and follow the no-slip wall command directly;
// "Default" (2) is the boundary condition's way to follow the solver value.
QStringList FrisaWallFunctionNames();
QStringList FrisaWallFunctionKeywords();
QVector<int> FrisaWallFunctionValues();

// Central-upwind blending ("Numerical.HybridBlendFunction"); value 0 writes
// no blending.
const QStringList &FrisaHybridBlendFunctionNames();
const QStringList &FrisaHybridBlendFunctionKeywords();
const QVector<int> &FrisaHybridBlendFunctionValues();

// The caption is the keyword, joined to the blending keyword by a point.
const QStringList &FrisaHybridCentralOrderNames();
const QVector<int> &FrisaHybridCentralOrderValues();
