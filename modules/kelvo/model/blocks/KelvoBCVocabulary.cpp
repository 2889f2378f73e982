/*
 * Turns the numeric type and subtype codes of a boundary condition into solver keywords. The
 * string lists are indexed by code, so their order is part of the meaning. ResolveKelvoBCKeyword
 * first tries the type's own keyword, then settles a default subtype by type and flow regime, and
 * finally looks up the subtype or wall-function keyword.
 */
#include "modules/kelvo/model/blocks/KelvoBCVocabulary.h"

#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"

namespace
{
enum BCType_e
{
    Wall = 0,
    Farfield = 1
};

// These values are positions in kSubTypeNames and in the subtype keyword list, so all three have
// to change together.
enum BCSubType_e
{
    Default = 1,
    Impermeable = 2,
    WallFunction = 4,
    Riemann = 5
};

const QStringList kSubTypeNames{QString(),
                                "Default",
                                "Impermeable",
                                "No Slip (Fully Resolved)",
                                "No Slip (Wall Function)",
                                "Riemann",
                                "Riemann-Outlet",
                                "Riemann-Inlet",
                                "Turkel",
                                "Turkel-Outlet",
                                "Turkel-Inlet",
                                "In-Out",
                                "Outlet",
                                "Inlet",
                                "Extrap",
                                "Fixed",
                                "Stagnation-Inlet"};
} // namespace

// Wall and Farfield are empty on purpose: KelvoBCKeywordFromSubType reads an empty entry as a sign
// that the subtype decides.
QStringList KelvoBCTypeKeywords()
{
    // Built once: every condition of an input file asks for them.
    static const QStringList keywords{QString(), QString(), "symmetry", "2d"};
    return keywords;
}

const QStringList &KelvoBCSubTypeNames() { return kSubTypeNames; }

QStringList KelvoBCSubTypeKeywords()
{
    // Empty at 0, 1 and 4. Code 1 is replaced by KelvoEffectiveBCSubType for walls and farfields,
    // and code 4 takes its keyword from the wall-function list instead.
    static const QStringList keywords{
        QString(),        QString(),       "impermeable.wall", "noslip.wall",   QString(),         "riemann",
        "riemann.outlet", "riemann.inlet", "turkel",           "turkel.outlet", "turkel.inlet",    "inout",
        "outlet",         "inlet",         "extrap",           "fixed",         "Stagnation-Inlet"};
    return keywords;
}

QVector<int> KelvoBCSubTypeCodes(qint64 bcType)
{
    if (bcType == Wall)
        return {1, 2, 3, 4};
    if (bcType == Farfield)
        return {1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    return {};
}

// Only the default subtype is replaced; an explicit choice is returned unchanged, whatever the
// flow regime.
qint64 KelvoEffectiveBCSubType(qint64 bcType, qint64 bcSubType, qint64 flowRegime)
{
    if (bcType == Farfield && bcSubType == Default)
        return Riemann;
    // Relies on the no-slip code following Impermeable: regime 0 gives 2, regime 1 gives 2 + 1 =
    // 3, and any other regime gives 4.
    if (bcType == Wall && bcSubType == Default)
        return flowRegime == 0 || flowRegime == 1 ? Impermeable + flowRegime : qint64(WallFunction);
    return bcSubType;
}

bool KelvoBCKeywordFromSubType(qint64 bcType)
{
    return KelvoKeyword(KelvoBCTypeKeywords(), bcType).isEmpty();
}

QString ResolveKelvoBCKeyword(qint64 bcType, qint64 bcSubType, qint64 flowRegime, qint64 wallFunction)
{
    // A Symmetry or 2D condition keeps its keyword whatever subtype it still holds.
    if (!KelvoBCKeywordFromSubType(bcType))
        return KelvoKeyword(KelvoBCTypeKeywords(), bcType);
    const qint64 subType = KelvoEffectiveBCSubType(bcType, bcSubType, flowRegime);
    // A wall with subtype 1 in regime 2 arrives here as 4, so wallFunction picks the keyword. In
    // regime 1 it arrives as 3 and yields "noslip.wall" below.
    if (subType == WallFunction)
        return KelvoKeyword(KelvoWallFunctionKeywords(), wallFunction);
    return KelvoKeyword(KelvoBCSubTypeKeywords(), subType);
}
