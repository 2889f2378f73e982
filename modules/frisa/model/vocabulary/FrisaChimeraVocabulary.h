#pragma once

#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Option families of the overset assembly ("Chimera." keys of the solver
// pack, zone "1D." overrides), of force overlaps and of the automatic
// boundary-condition detection: captions by stored value, solver keywords
// by stored value, and the display order where a family has one.

// "Chimera.AutoEnclave"; "All" (3) writes the differ and the match keyword.
const QStringList &FrisaAutoEnclaveNames();
const QStringList &FrisaAutoEnclaveKeywords();

// "Chimera.CuttingAlgorithm" (absent: 2).
const QStringList &FrisaCuttingAlgorithmNames();
const QStringList &FrisaCuttingAlgorithmKeywords();

// The six donor-suitability criteria, each written with its weight.
const QStringList &FrisaSuitabilityNames();
const QStringList &FrisaSuitabilityKeywords();

// "Chimera.MinimizationPriority" (absent: 2), zone "1D.MinimizationPriority".
const QStringList &FrisaMinimizationPriorityNames();
// The weight of a criterion under a priority other than "Custom": 0 but for
// criterion 2 ("Max Diagonal"), which takes 0.1, 0.5, 1.0, 1.5 and 1e10 for
// priorities 0 to 4 and 0 for any other.
double FrisaDefaultParameterValue(qint64 priority, qint64 criterion);

// "Chimera.SurfaceCut" (absent: 1); the blank last entry is the zone's way
// to follow the solver value.
const QStringList &FrisaSurfaceCutNames();
const QStringList &FrisaSurfaceCutKeywords();
const QVector<int> &FrisaSurfaceCutValues();

// "Chimera.SurfacePriority" and a BC's own forcing mode; the lower-cased
// caption is the keyword.
const QStringList &FrisaAutoForceNames();
const QVector<int> &FrisaAutoForceValues();

// "Chimera.Trilinear"; 0 writes nothing.
const QStringList &FrisaTrilinearNames();
const QStringList &FrisaTrilinearKeywords();

// "Chimera.Interpolation"; the lower-cased caption is the keyword, 0
// writes nothing.
const QStringList &FrisaInterpolationWeightNames();
const QVector<int> &FrisaInterpolationWeightValues();

// Zone "1D.ChimeraMode" only.
const QStringList &FrisaChimeraModeNames();
const QStringList &FrisaChimeraModeKeywords();
const QVector<int> &FrisaChimeraModeValues();

// A force overlap's "OverlapMethod".
const QStringList &FrisaOverlapMethodNames();
const QStringList &FrisaOverlapMethodKeywords();

// "Exec.BCDetect", zone "1D.BCDetect"; the writers spell the commands.
const QStringList &FrisaBCDetectNames();
const QVector<int> &FrisaBCDetectValues();
