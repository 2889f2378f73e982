#pragma once

#include <QVector>
#include <QtGlobal>

class CSolver;

// More multigrid levels would coarsen a grid of more than 2^62 points: a
// level count beyond it means nothing and is refused where it is read.
constexpr qint64 kMostMultigridLevels = 62;

// The solver settings that the zone blocks of the input file compare their
// own options with, read once from the solver pack.
struct SZoneInputSettings {
    double detectTolerance = 1e-8;
    qint64 layers = 2;
    qint64 spatialOrder = 2;
    qint64 spatialOrderSubType = 2;
    qint64 blendFunction = 0;
    qint64 centralOrder = 0;
    double sigma0 = 999999;
    qint64 hybridModel = 0;
    qint64 equationSet = 2;
    qint64 gisShield = 0;
    double gisWallDistance = 0;
    qint64 turbModel = 0;
    qint64 fkMethod = 1;
    qint64 multigridLevel = 1;
    bool multigridDamp = false;
    bool allowInnerInterp = false;
    bool allowFSInterp = false;
    bool allowUnhandledInterp = false;
    bool disableInterp = false;
    bool autoOverlap = false;
    qint64 minimizationPriority = 2;
    qint64 timeMarching = 0;
    qint64 surfaceCut = 1;
    // The BC lines'.
    qint64 bcDetect = 0;
    qint64 wallFunction = 0;
    bool solveGas = false;
    bool solveVapor = false;
    qint64 physicalModel = 0;
    bool autoForce = false;
    bool autoLogi = false;
    qint64 dominantComponent = 0;
    QVector<qint64> activeComponents;
    QVector<double> componentFractions;

    static SZoneInputSettings Read(const CSolver &solver);

    // The equation set the BC lines go by: an unknown one counts as the first.
    qint64 BCEquationSet() const;
    // Whether the BC lines write a vibrational temperature or flux: only
    // with the multi-component gas model.
    bool WritesVibration() const;
    // Whether a BC of the type writes its μT: only a far field in turbulent flow.
    bool WritesMuT(qint64 bcType) const;
    // Whether a BC of the type and sub-type is a viscous wall, the only BC
    // that writes its RQ and its emissivity.
    bool IsViscousWall(qint64 bcType, qint64 bcSubType) const;
    // Whether the BC lines write a turbulence intensity: in turbulent flow only.
    bool WritesTurbIntensity() const;
    // Whether the BC lines write a gas or a vapor fraction: only while that
    // phase is solved.
    bool WritesGasFraction() const { return solveGas; }
    bool WritesVaporFraction() const { return solveVapor; }
};
