#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <array>

// Base names of the exported input files when the user gives none: the
// whole file, the geometry part and the solver part of a split one.
const QStringList &FrisaInputFileNames();

// Save modes of an output file, by "Output.%1.Overwrite".
const QStringList &FrisaOutputSaveKeywords();

// The word of a log scope: -1 "global", -2 "all.zones", -3 "all.bodies",
// -4 "all.formations", -5 "all.forces"; empty for an item id, which the
// caller names itself.
QString FrisaScopeKeyword(qint64 scopeId);

// Integrator types ("IntegratorType"), returned as copies.
QStringList FrisaIntegratorTypeNames();
QStringList FrisaIntegratorTypeKeywords();

// The solver versions an export can target, newest first.
const QVector<double> &FrisaSolverVersions();
// The features a solver of the version lacks: each group of features whose
// threshold version lies above it, newest group first.
QStringList FrisaUnsupportedFeatures(double version);

// Bit layout of the status word in the solver's error file: kind 0 takes
// bits 0 to 11, kind k of 1 to 19 the single bit 11 + k.
const QVector<qint64> &FrisaErrorFlagOffsets();
// The first bit and the bit count of a kind (0 to 19).
qint64 FrisaErrorFlagOffset(int kind);
qint64 FrisaErrorFlagWidth(int kind);

// The log columns and output parameters a solver help text lists, one set
// per help text. Entry k of one list belongs to entry k of the others of the
// same set.
struct SFrisaHelpSet
{
    QStringList LogKeywords;
    QStringList LogDescriptions;
    QStringList OutputKeywords;
    QStringList OutputDescriptions;
    QStringList OutputTags;
};

// Help set 0 is read from the Frisa help, 1 from the Vrek help, 2 from the
// last help text that opened.
constexpr int kFrisaHelpSetCount = 3;
using SFrisaHelpSets = std::array<SFrisaHelpSet, kFrisaHelpSetCount>;

// The process-wide sets, empty until the module loads its help texts; the
// loaders fill them, everyone else reads them.
SFrisaHelpSets &FrisaHelpSets();

// The lists of a help set (0, 1 or 2); empty for any other number.
const QStringList &FrisaLogParameterKeywords(int helpSet);
const QStringList &FrisaLogParameterDescriptions(int helpSet);
const QStringList &FrisaOutputParameterKeywords(int helpSet);
const QStringList &FrisaOutputParameterDescriptions(int helpSet);
const QStringList &FrisaOutputParameterTags(int helpSet);
