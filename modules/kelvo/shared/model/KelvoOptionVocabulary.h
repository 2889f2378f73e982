#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The coded settings of the Kelvo solver pack: per setting, the captions the
// docks show by code (…Names), the words the input file writes by code
// (…Keywords, …Suffixes) and the codes a combo box offers in row order
// (CodeList…, …Codes, …Values). The first code of each Values list is the
// default of its key.

QVector<int> CodeListZeroOne();
QVector<int> CodeListZeroToTwo();
QVector<int> CodeListZeroToThree();
QVector<int> CodeListZeroToFour();

// The entry of the list at the code; empty for a code outside it.
QString KelvoKeyword(const QStringList &keywords, qint64 code);
// A combo box over a code list: row r shows the caption of code r of the
// list and stores that code; a row beyond the list stores the fallback.
QStringList KelvoComboRows(const QStringList &names, const QVector<int> &codes);
int KelvoCodeAtRow(const QVector<int> &codes, int row, int fallback);

// "Physical.EOS" 0 is the ideal gas; 1 and 2 take the real-gas tables.
bool IsKelvoIdealGas(qint64 eos);

QStringList KelvoEosNames();
QStringList KelvoEosKeywords();
QStringList KelvoConvectionFluxNames(bool idealGas);
QStringList KelvoConvectionFluxKeywords(bool idealGas);
QVector<int> KelvoConvectionFluxCodes(bool idealGas);
QStringList KelvoConvectionJacobianNames(bool idealGas);
QStringList KelvoConvectionJacobianKeywords(bool idealGas);
QVector<int> KelvoConvectionJacobianCodes(bool idealGas);
QStringList KelvoCellGradientNames();
// Code 4 is spelled "lease.square.5", as the solver reads it.
QStringList KelvoCellGradientKeywords();
QStringList KelvoFaceGradientNames();
QStringList KelvoFaceGradientKeywords();
QStringList KelvoWallDistanceNames();
QStringList KelvoWallDistanceKeywords();
// Code 4, "1st", is not offered: the writer uses it for a first-order
// turbulence limiter.
QStringList KelvoLimiterNames();
QStringList KelvoLimiterKeywords();
QStringList KelvoMethodNames();
QStringList KelvoTimeMarchSuffixes();
QStringList KelvoTimeMarchingNames();
QStringList KelvoImplicitStageNames();
QStringList KelvoImplicitStageSuffixes();
// Code -1 (none, the default) has no caption: the combo offers the codes
// after the first, row r storing the code at position r + 1.
QVector<int> KelvoExplicitStageCodes();
QStringList KelvoExplicitStageNames();
QStringList KelvoExplicitStageKeywords();
QStringList KelvoSpatialOrderNames();
QStringList KelvoTurbulenceModelNames();
QStringList KelvoTurbulenceOrderNames();
// Rows None, Automatic, Nichols.
QVector<int> KelvoWallFunctionCodes();
QStringList KelvoWallFunctionNames();
QStringList KelvoWallFunctionKeywords();
QStringList KelvoOutputFormatNames();
QStringList KelvoOutputFormatKeywords();
QStringList KelvoCflGrowthKeywords();
QStringList KelvoPositionStampKeywords();
QStringList KelvoLogFrequencyKeywords();
QStringList KelvoTableShapeKeywords();
QStringList KelvoTableTypeKeywords();

// Built once before the application starts.
const QVector<int> &KelvoKineticsModelValues();
const QStringList &KelvoKineticsModelNames();
const QStringList &KelvoKineticsModelKeywords();
const QVector<int> &KelvoReverseReactionsValues();
const QStringList &KelvoReverseReactionsNames();
const QVector<int> &KelvoThermodynamicsModelValues();
const QStringList &KelvoThermodynamicsModelKeywords();
const QVector<int> &KelvoTransportModelValues();
const QStringList &KelvoTransportModelKeywords();
const QVector<int> &KelvoDistributionValues();
const QStringList &KelvoDistributionKeywords();
