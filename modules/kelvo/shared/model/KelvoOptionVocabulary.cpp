/*
 * Holds the option tables of the solver settings as lists in which the position of an entry is its
 * code. KelvoKeyword turns a code into a caption or an input word, KelvoComboRows gives the
 * captions for the codes a combo box offers, and KelvoCodeAtRow turns the chosen row back into a
 * code. Captions and keywords of one option therefore have to keep the same order, and a new entry
 * belongs at the end: inserted earlier, it would shift the meaning of the codes after it.
 */
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"

namespace
{
const QVector<int> kKineticsModelValues{0, 1};
const QStringList kKineticsModelNames{"Laminar", "Cantera"};
const QStringList kKineticsModelKeywords{"laminar", "cantera"};
const QVector<int> kReverseReactionsValues{0, 1};
const QStringList kReverseReactionsNames{"Arrhenius", "Gibbs equilibrium"};
const QVector<int> kThermodynamicsModelValues{0, 1};
const QStringList kThermodynamicsModelKeywords{"nasa", "cantera"};
const QVector<int> kTransportModelValues{0, 1};
const QStringList kTransportModelKeywords{"wilke", "cantera"};
const QVector<int> kDistributionValues{0, 1, 2};
const QStringList kDistributionKeywords{"tanh", "linear", "log"};
} // namespace

QVector<int> CodeListZeroOne() { return {0, 1}; }
QVector<int> CodeListZeroToTwo() { return {0, 1, 2}; }
QVector<int> CodeListZeroToThree() { return {0, 1, 2, 3}; }
QVector<int> CodeListZeroToFour() { return {0, 1, 2, 3, 4}; }

QString KelvoKeyword(const QStringList &keywords, qint64 code)
{
    // The range is tested on the 64-bit code before it is narrowed: 4294967296 would otherwise
    // become 0 and pick the first entry.
    return code >= 0 && code < keywords.size() ? keywords.at(int(code)) : QString();
}

QStringList KelvoComboRows(const QStringList &names, const QVector<int> &codes)
{
    QStringList rows;
    // A code without a caption adds an empty row instead of being skipped, which keeps row r in
    // step with codes.at(r) in KelvoCodeAtRow.
    for (int code : codes)
        rows.append(KelvoKeyword(names, code));
    return rows;
}

int KelvoCodeAtRow(const QVector<int> &codes, int row, int fallback)
{
    // A combo box without a selection reports row -1, which ends in the fallback.
    return row >= 0 && row < codes.size() ? codes.at(row) : fallback;
}

bool IsKelvoIdealGas(qint64 eos) { return eos == 0; }

QStringList KelvoEosNames() { return {"Ideal Air", "Equilibrium Gas", "Nonequilibrium Gas"}; }
QStringList KelvoEosKeywords() { return {"eos.ideal.gas", "eos.equilibrium.gas", "eos.nonequilibrium.gas"}; }

QStringList KelvoConvectionFluxNames(bool idealGas)
{
    // One code means different schemes in the two gas models: code 1 is AUSM for the ideal gas and
    // AUSM_DV otherwise, where AUSM is code 0. Pass the same idealGas here as to the keywords.
    return idealGas ? QStringList{"HLLC.ROE", "AUSM", "AUFSR+"} : QStringList{"AUSM", "AUSM_DV", "STEGER"};
}

QStringList KelvoConvectionFluxKeywords(bool idealGas)
{
    return idealGas ? QStringList{"hllc.roe", "ausm", "aufsr+"} : QStringList{"ausm", "ausm.dv", "steger"};
}

// Both gas models have three schemes, so the argument makes no difference; give it a meaning once
// the lists differ in length.
QVector<int> KelvoConvectionFluxCodes(bool) { return CodeListZeroToTwo(); }

QStringList KelvoConvectionJacobianNames(bool idealGas)
{
    return idealGas ? QStringList{"HLLC.ROE", "VAN.LEER", "ROSSOW Low Mach", "Matrix Free"} : QStringList{"Steger"};
}

QStringList KelvoConvectionJacobianKeywords(bool idealGas)
{
    return idealGas ? QStringList{"hllc.roe", "van.leer", "rossow.low.mach", "matrix.free"} : QStringList{"steger"};
}

QVector<int> KelvoConvectionJacobianCodes(bool idealGas)
{
    // Without the ideal gas one scheme remains. A code 3 left from the ideal gas then finds no
    // keyword, and KelvoKeyword returns an empty string.
    return idealGas ? CodeListZeroToThree() : QVector<int>{0};
}

QStringList KelvoCellGradientNames()
{
    return {"Green.Gauss.Node", "Green.Gauss.Cell", "Least Square 1", "Least Square 2", "Least Square 5"};
}

QStringList KelvoCellGradientKeywords()
{
    return {"green.gauss.node", "green.gauss.cell", "least.square.1", "least.square.2", "lease.square.5"};
}

QStringList KelvoFaceGradientNames() { return {"Diamond", "Thin Layer", "Hasselbacher"}; }
QStringList KelvoFaceGradientKeywords() { return {"diamond", "thin.layer", "hasselbacher"}; }
QStringList KelvoWallDistanceNames() { return {"Exact", "Quick", "Exact High Order"}; }
QStringList KelvoWallDistanceKeywords() { return {"exact", "quick", "exact.hiorder"}; }
QStringList KelvoLimiterNames() { return {"MLP", "Venka", "MLP (2D)", "Venka (2D)", "1st"}; }
QStringList KelvoLimiterKeywords() { return {"mlp.3d", "venka.3d", "mlp.2d", "venka.2d", "1st"}; }
QStringList KelvoMethodNames() { return {"Implicit (Krylov)", "Implicit (PGS)", "Explicit"}; }
// The leading dot belongs to the entry, so a suffix can be joined straight to the word before it.
QStringList KelvoTimeMarchSuffixes() { return {".petsc", ".pgs", ".euler"}; }
QStringList KelvoTimeMarchingNames() { return {"Steady State", "Dual Time", "Explicit Unsteady"}; }
QStringList KelvoImplicitStageNames() { return {"None", "RK3", "RK5", "B2"}; }
// Code 0 has an empty suffix, the same result KelvoKeyword gives for a code outside the list; the
// two cannot be told apart by the text.
QStringList KelvoImplicitStageSuffixes() { return {QString(), ".rk3.R", ".rk5.R", ".b2"}; }
// The captions and keywords below are indexed by code, not by position in this list: code 0 is at
// position 1 here but names "Euler", the first caption.
QVector<int> KelvoExplicitStageCodes() { return {-1, 0, 1}; }
QStringList KelvoExplicitStageNames() { return {"Euler", "rk3-tvd"}; }
QStringList KelvoExplicitStageKeywords() { return {"euler", "rk3"}; }
QStringList KelvoSpatialOrderNames() { return {"1st", "2nd"}; }
QStringList KelvoTurbulenceModelNames() { return {"KW-TNT", "KW-SST", "KW-SST-SAS"}; }
QStringList KelvoTurbulenceOrderNames() { return {"1st", "Mean Flow"}; }
// The rows differ from the code order: row 1 stores code 2 and so shows the third caption,
// Automatic. Captions and keywords stay in code order.
QVector<int> KelvoWallFunctionCodes() { return {0, 2, 1}; }

QStringList KelvoWallFunctionNames()
{
    return {"None (y+ < 1)", "Nichols (compressible)", "Automatic (incompressible)"};
}

QStringList KelvoWallFunctionKeywords() { return {"noslip.wall", "nichols.wall.function", "automatic.wall.function"}; }
QStringList KelvoOutputFormatNames() { return {"CGNS", "FV_UNS"}; }
QStringList KelvoOutputFormatKeywords() { return {"cgns", "fvuns"}; }
QStringList KelvoCflGrowthKeywords() { return {"cfl.linear", "cfl.exponential", "cfl.tangential"}; }
QStringList KelvoPositionStampKeywords() { return {"sequential", "overwrite"}; }
QStringList KelvoLogFrequencyKeywords() { return {"iter", "step", "pos"}; }
QStringList KelvoTableShapeKeywords() { return {"vertical", "horizontal"}; }
QStringList KelvoTableTypeKeywords() { return {"ray", "plane.bc", "bc"}; }

// These return references to the constants at the top, valid while the program runs. Do not call
// them while another file's globals are being initialised, as the lists may not be built yet.
const QVector<int> &KelvoKineticsModelValues() { return kKineticsModelValues; }
const QStringList &KelvoKineticsModelNames() { return kKineticsModelNames; }
const QStringList &KelvoKineticsModelKeywords() { return kKineticsModelKeywords; }
const QVector<int> &KelvoReverseReactionsValues() { return kReverseReactionsValues; }
const QStringList &KelvoReverseReactionsNames() { return kReverseReactionsNames; }
const QVector<int> &KelvoThermodynamicsModelValues() { return kThermodynamicsModelValues; }
const QStringList &KelvoThermodynamicsModelKeywords() { return kThermodynamicsModelKeywords; }
const QVector<int> &KelvoTransportModelValues() { return kTransportModelValues; }
const QStringList &KelvoTransportModelKeywords() { return kTransportModelKeywords; }
const QVector<int> &KelvoDistributionValues() { return kDistributionValues; }
const QStringList &KelvoDistributionKeywords() { return kDistributionKeywords; }
