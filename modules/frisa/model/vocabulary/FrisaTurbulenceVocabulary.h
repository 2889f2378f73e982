#pragma once

#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Option families of turbulence and wall treatment: captions by stored
// value, solver keywords by stored value, and the display order. Zone-level
// families end in "Default", which follows the solver value and writes
// nothing.

// "Turb.TurbModel".
const QStringList &FrisaTurbModelNames();
const QStringList &FrisaTurbModelKeywords();
const QVector<int> &FrisaTurbModelValues();

// "Turb.HybridModel". No fixed display order: the values allowed with a
// turbulence model, 0 and 1 for TNT, 0, 2, 3, 4 for SST, 0 for any other.
const QStringList &FrisaHybridModelNames();
const QStringList &FrisaHybridModelKeywords();
QVector<int> FrisaHybridModelValues(qint64 turbModel);

// "Turb.TurbOrder"; the keywords are suffixes of the model keyword.
const QStringList &FrisaTurbOrderNames();
const QStringList &FrisaTurbOrderKeywords();
const QVector<int> &FrisaTurbOrderValues();

// "Turb.TurbScheme" and "Turb.TurbLimiter": the lower-cased caption is the
// keyword; "Mean Flow" (0) writes nothing.
const QStringList &FrisaTurbSchemeNames();
const QVector<int> &FrisaTurbSchemeValues();
const QStringList &FrisaTurbLimiterNames();
const QVector<int> &FrisaTurbLimiterValues();

// "Turb.ConvectionJacobian"; "Default" (1) is the solver's own Jacobian.
const QStringList &FrisaTurbConvectionJacobianNames();
const QStringList &FrisaTurbConvectionJacobianKeywords();
const QVector<int> &FrisaTurbConvectionJacobianValues();

// "Turb.RealizeRSM"; the writer spells its own commands.
const QStringList &FrisaRealizeRSMNames();
const QVector<int> &FrisaRealizeRSMValues();

// "Turb.GISShield", zone "1D.GISShield".
const QStringList &FrisaGISShieldNames();
const QStringList &FrisaGISShieldKeywords();
const QVector<int> &FrisaGISShieldValues();

// "Turb.SGSLength" (absent: 1, "Volume"), zone "1D.SGSLength".
const QStringList &FrisaSGSLengthNames();
const QStringList &FrisaSGSLengthKeywords();
const QVector<int> &FrisaSGSLengthValues();

// Zone "1D.GridLengthScale" only.
const QStringList &FrisaGridLengthScaleNames();
const QStringList &FrisaGridLengthScaleKeywords();
const QVector<int> &FrisaGridLengthScaleValues();

// "Turb.FkMethod" (absent: 1), zone "1D.FkMethod"; the constant method
// takes "Turb.FkValue".
const QStringList &FrisaFkMethodNames();
const QStringList &FrisaFkMethodKeywords();
const QVector<int> &FrisaFkMethodValues();

// Zone "1D.ZonalTurbulence" only.
const QStringList &FrisaZonalTurbulenceNames();
const QStringList &FrisaZonalTurbulenceKeywords();
const QVector<int> &FrisaZonalTurbulenceValues();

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
