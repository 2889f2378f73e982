// The Kelvo option tables: combo rows over code lists, keywords of stored
// codes (in the gas variant that applies) and boundary-condition keywords.
#include "modules/kelvo/model/blocks/KelvoBCVocabulary.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"

#include <gtest/gtest.h>

namespace
{
// Checks the tables that translate between what the Kelvo panels show, the codes that are stored
// and the keywords that are written. Names and codes together give the combo rows, and a chosen
// row leads back to its code. A stored code then selects a keyword, for boundary conditions
// together with the type, flow regime and wall function. The last tests cover the scope triples,
// where a wildcard on either side matches, and the scope table with its section names.
TEST(KelvoVocabularyTest, ComboRowsStoreTheCodeOfTheirRow)
{
    struct Case
    {
        const char *name;
        QStringList names;
        QVector<int> codes;
        QStringList rows;
        int row;
        int stored;
    };
    // A row is not its code: row 1 of the wall functions stores 2. The explicit stage list is
    // passed without its first code, so row 0 is Euler and stores 0. Row 4 of a list of four rows,
    // and row 0 of the empty Symmetry list, both store the fallback.
    const Case cases[] = {
        {"wall function rows are None, Automatic, Nichols",
         KelvoWallFunctionNames(),
         KelvoWallFunctionCodes(),
         {"None (y+ < 1)", "Automatic (incompressible)", "Nichols (compressible)"},
         1,
         2},
        {"explicit stages offer the codes after none",
         KelvoExplicitStageNames(),
         KelvoExplicitStageCodes().mid(1),
         {"Euler", "rk3-tvd"},
         0,
         0},
        {"real-gas flux rows", KelvoConvectionFluxNames(false), KelvoConvectionFluxCodes(false),
         {"AUSM", "AUSM_DV", "STEGER"}, 2, 2},
        {"real-gas Jacobian has one row", KelvoConvectionJacobianNames(false), KelvoConvectionJacobianCodes(false),
         {"Steger"}, 0, 0},
        {"a row beyond a subtype list stores the fallback", KelvoBCSubTypeNames(), KelvoBCSubTypeCodes(0),
         {"Default", "Impermeable", "No Slip (Fully Resolved)", "No Slip (Wall Function)"}, 4, 1},
        {"Symmetry offers no subtype", KelvoBCSubTypeNames(), KelvoBCSubTypeCodes(2), {}, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KelvoComboRows(c.names, c.codes), c.rows);
        // The last argument is the fallback for a row outside the list. It is 1 here, so the cases
        // that expect 0 or 2 prove that the code really came from the list.
        EXPECT_EQ(KelvoCodeAtRow(c.codes, c.row, 1), c.stored);
    }
}

TEST(KelvoVocabularyTest, StoredCodesWriteTheirKeywords)
{
    struct Case
    {
        const char *name;
        QStringList keywords;
        qint64 code;
        QString keyword;
    };
    // The equation of state picks the keyword list, so flux code 1 writes ausm.dv for EOS 1 and 2
    // but ausm for EOS 0. Jacobian code 3 likewise exists in just one of the two lists. A code
    // outside its list, negative ones included, gives an empty text. An empty text can also be a
    // regular entry, as for implicit stage 0.
    const Case cases[] = {
        {"wall function 2", KelvoWallFunctionKeywords(), 2, "automatic.wall.function"},
        {"EOS 1 flux 1", KelvoConvectionFluxKeywords(IsKelvoIdealGas(1)), 1, "ausm.dv"},
        {"EOS 2 flux 1", KelvoConvectionFluxKeywords(IsKelvoIdealGas(2)), 1, "ausm.dv"},
        {"EOS 0 flux 1", KelvoConvectionFluxKeywords(IsKelvoIdealGas(0)), 1, "ausm"},
        {"real-gas Jacobian 3 is outside its list", KelvoConvectionJacobianKeywords(false), 3, ""},
        {"ideal-gas Jacobian 3", KelvoConvectionJacobianKeywords(true), 3, "matrix.free"},
        {"cell gradient 4 keeps the solver's spelling", KelvoCellGradientKeywords(), 4, "lease.square.5"},
        {"explicit stage 1", KelvoExplicitStageKeywords(), 1, "rk3"},
        {"implicit stage 0 has no suffix", KelvoImplicitStageSuffixes(), 0, ""},
        {"method 2", KelvoTimeMarchSuffixes(), 2, ".euler"},
        {"limiter 4, not offered, still writes", KelvoLimiterKeywords(), 4, "1st"},
        {"a negative code", KelvoEosKeywords(), -1, ""},
        {"subtype 16 is spelled like its caption", KelvoBCSubTypeKeywords(), 16, "Stagnation-Inlet"},
        {"table type 1", KelvoTableTypeKeywords(), 1, "plane.bc"},
        {"distribution 2", KelvoDistributionKeywords(), 2, "log"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The code is passed as stored, without a range check by the caller, because the lookup
        // itself answers with an empty text.
        EXPECT_EQ(KelvoKeyword(c.keywords, c.code), c.keyword);
    }
}

TEST(KelvoVocabularyTest, BoundaryConditionKeywordsFollowTypeSubtypeAndFlow)
{
    struct Case
    {
        const char *name;
        qint64 type;
        qint64 subType;
        qint64 flowRegime;
        qint64 wallFunction;
        QString keyword;
    };
    // Subtype 1 is the default and lets the type decide. For a Wall (type 0) the flow regime
    // decides next: 0 gives the impermeable wall, 1 the no-slip wall, and 2 or the unlisted 7 the
    // chosen wall function. Subtype 4 asks for the wall function directly, even in laminar flow.
    // Types 2 and 3 have one keyword, and type 2 keeps it with subtype 4 set. Type 4 has no
    // default, so only a listed subtype gives it a keyword.
    const Case cases[] = {
        {"a default Farfield is Riemann", 1, 1, 2, 0, "riemann"},
        {"a Farfield outlet", 1, 12, 2, 0, "outlet"},
        {"a default Wall in inviscid flow", 0, 1, 0, 0, "impermeable.wall"},
        {"a default Wall in laminar flow", 0, 1, 1, 0, "noslip.wall"},
        {"a default Wall in turbulent flow with Nichols", 0, 1, 2, 1, "nichols.wall.function"},
        {"a default Wall in turbulent flow without wall function", 0, 1, 2, 0, "noslip.wall"},
        {"a chosen wall function", 0, 4, 1, 2, "automatic.wall.function"},
        {"Symmetry", 2, 1, 2, 0, "symmetry"},
        {"2D", 3, 1, 2, 0, "2d"},
        {"Symmetry keeping the wall-function subtype", 2, 4, 2, 1, "symmetry"},
        {"a default Wall in a flow regime past the list takes the wall function", 0, 1, 7, 2,
         "automatic.wall.function"},
        {"no type, default subtype gets no section", 4, 1, 2, 0, ""},
        {"no type with an inlet subtype", 4, 13, 2, 0, "inlet"},
        {"a subtype past the list", 4, 17, 2, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveKelvoBCKeyword(c.type, c.subType, c.flowRegime, c.wallFunction), c.keyword);
    }
}

TEST(KelvoVocabularyTest, ScopeTriplesMatchComponentByComponent)
{
    struct Case
    {
        const char *name;
        IVector3D stored;
        IVector3D given;
        bool matches;
    };
    const qint64 any = kKelvoAnyScope;
    // Each component must be equal or be a wildcard on one side. {3, any, any} therefore matches
    // {3, 7, 12} in both directions, while {3, any, any} and {4, any, any} differ in the first
    // component and the wildcards behind it do not help.
    const Case cases[] = {
        {"a whole scope matches one of its blocks", {3, any, any}, {3, 7, 12}, true},
        {"the other way round", {3, 7, 12}, {3, any, any}, true},
        {"all wildcards match anything", {any, any, any}, {4, 1, 2}, true},
        {"another boundary condition", {1, 4, 12}, {1, 4, 13}, false},
        {"another scope", {3, any, any}, {4, any, any}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KelvoScopesMatch(c.stored, c.given), c.matches);
    }
}

TEST(KelvoVocabularyTest, ScopesOutsideTheTableHaveNoSectionsOrIcon)
{
    EXPECT_EQ(KelvoScopeNames(), (QStringList{"Blocks", "Boundary Condition", "Solve", "Mean-Flow", "Turbulence"}));
    EXPECT_EQ(KelvoScopeSectionNames(1), QStringList{"--bc"});
    EXPECT_EQ(FindKelvoSectionScope("turbulent.kw.sst"), 4);
    // An unknown section gives -1, which the lookups below accept as a scope without sections or
    // icon.
    EXPECT_EQ(FindKelvoSectionScope("--plot"), -1);
    // The table holds five scopes, 0 to 4, so -1 and 5 are the nearest values outside it on either
    // side.
    for (qint64 scope : {qint64(-1), qint64(5)}) {
        EXPECT_TRUE(KelvoScopeSectionNames(scope).isEmpty());
        EXPECT_TRUE(KelvoScopeIcon(scope).isNull());
    }
}
} // namespace
