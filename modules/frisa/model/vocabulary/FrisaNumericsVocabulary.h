#pragma once

#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Option families of the flow model and the numerical scheme ("Numerical."
// keys of the solver pack): captions by stored value, solver keywords by
// stored value, and the display order of the captions.

// No keyword list: the writer spells the equation sets itself.
const QStringList &FrisaEquationSetNames();
const QVector<int> &FrisaEquationSetValues();

// Prefixes joined to the equation-set word.
const QStringList &FrisaPhysicalModelNames();
const QStringList &FrisaPhysicalModelKeywords();
const QVector<int> &FrisaPhysicalModelValues();

const QStringList &FrisaMethodNames();
const QVector<int> &FrisaMethodValues();

// The lower-cased caption is the keyword of both schemes.
const QStringList &FrisaExplicitSchemeNames();
const QVector<int> &FrisaExplicitSchemeValues();
const QStringList &FrisaImplicitSchemeNames();
const QVector<int> &FrisaImplicitSchemeValues();

const QStringList &FrisaTimeMarchingNames();
const QVector<int> &FrisaTimeMarchingValues();

// Suffixes joined to the dual-time command word.
const QStringList &FrisaTemporalOrderNames();
const QStringList &FrisaTemporalOrderKeywords();
const QVector<int> &FrisaTemporalOrderValues();

const QStringList &FrisaSpatialOrderNames();
const QStringList &FrisaSpatialOrderKeywords();
const QVector<int> &FrisaSpatialOrderValues();
// The formal order of accuracy per value; -1 for "Default".
const QVector<qint64> &FrisaSpatialOrderNumbers();

const QStringList &FrisaSpatialOrderSubTypeNames();
const QStringList &FrisaSpatialOrderSubTypeKeywords();
const QVector<int> &FrisaSpatialOrderSubTypeValues();

// The lower-cased caption is the keyword.
const QStringList &FrisaLimiterNames();
const QVector<int> &FrisaLimiterValues();

const QStringList &FrisaConvectionFluxNames();
const QStringList &FrisaConvectionFluxKeywords();
const QVector<int> &FrisaConvectionFluxValues();

const QStringList &FrisaConvectionJacobianNames();
const QStringList &FrisaConvectionJacobianKeywords();
const QVector<int> &FrisaConvectionJacobianValues();

// The variables whose change per iteration can be cut off ("Cutoff.%1");
// the solver dock shows a row for each value listed.
const QStringList &FrisaDeltaQVariableKeywords();
const QVector<int> &FrisaDeltaQVariableValues();

// The growth laws of a CFL segment.
const QStringList &FrisaCFLGrowthNames();
