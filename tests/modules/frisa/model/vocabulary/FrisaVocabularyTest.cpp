/*
 * Checks the option tables of the solver settings: captions, keywords, and the order in which a
 * combo box lists the entries. A stored value is an index into the captions and keywords, while a
 * combo index is a position in the display order, and the helper functions convert between the
 * two. The two tables at the top drive the checks that hold for whole groups of settings, and the
 * tests after them pin single values and exceptions. Defaults are read from an empty CSolver,
 * which ties its getters to the captions.
 */
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{
// One setting with its captions and display order. Entry n of the order is the stored value shown
// at combo position n, so the order must hold indexes into the captions.
struct Family
{
    const char *name;
    const QStringList &captions;
    const QVector<int> &order;
};

// These rows are filled during static initialization, before any fixture runs, so the accessors
// they call must not depend on data that a test loads. A new setting with a fixed display order is
// covered by the first two tests once it has a row here.
const Family kFamilies[] = {
    {"preset", FrisaMCGPresetNames(), FrisaMCGPresetValues()},
    {"kinetics", FrisaChemicalKineticsNames(), FrisaChemicalKineticsValues()},
    {"equilibrium", FrisaChemicalEquillibriumNames(), FrisaChemicalEquillibriumValues()},
    {"relaxation", FrisaThermalRelaxationNames(), FrisaThermalRelaxationValues()},
    {"thermodynamics", FrisaThermodynamicalPropertiesNames(), FrisaThermodynamicalPropertiesValues()},
    {"transport", FrisaTransportModelNames(), FrisaTransportModelValues()},
    {"viscosity", FrisaViscousModelNames(), FrisaViscousModelValues()},
    {"diffusion", FrisaMassDiffusionNames(), FrisaMassDiffusionValues()},
    {"scheme", FrisaNeqSchemeNames(), FrisaNeqSchemeValues()},
    {"limiter", FrisaNeqLimiterNames(), FrisaNeqLimiterValues()},
    {"equation set", FrisaEquationSetNames(), FrisaEquationSetValues()},
    {"physical model", FrisaPhysicalModelNames(), FrisaPhysicalModelValues()},
    {"method", FrisaMethodNames(), FrisaMethodValues()},
    {"explicit scheme", FrisaExplicitSchemeNames(), FrisaExplicitSchemeValues()},
    {"implicit scheme", FrisaImplicitSchemeNames(), FrisaImplicitSchemeValues()},
    {"time marching", FrisaTimeMarchingNames(), FrisaTimeMarchingValues()},
    {"temporal order", FrisaTemporalOrderNames(), FrisaTemporalOrderValues()},
    {"spatial order", FrisaSpatialOrderNames(), FrisaSpatialOrderValues()},
    {"spatial sub-type", FrisaSpatialOrderSubTypeNames(), FrisaSpatialOrderSubTypeValues()},
    {"flow limiter", FrisaLimiterNames(), FrisaLimiterValues()},
    {"convection flux", FrisaConvectionFluxNames(), FrisaConvectionFluxValues()},
    {"convection jacobian", FrisaConvectionJacobianNames(), FrisaConvectionJacobianValues()},
    {"delta-q variables", FrisaDeltaQVariableKeywords(), FrisaDeltaQVariableValues()},
    {"hybrid blending", FrisaHybridBlendFunctionNames(), FrisaHybridBlendFunctionValues()},
    {"hybrid central order", FrisaHybridCentralOrderNames(), FrisaHybridCentralOrderValues()},
    {"turbulence model", FrisaTurbModelNames(), FrisaTurbModelValues()},
    {"turbulence order", FrisaTurbOrderNames(), FrisaTurbOrderValues()},
    {"turbulence scheme", FrisaTurbSchemeNames(), FrisaTurbSchemeValues()},
    {"turbulence limiter", FrisaTurbLimiterNames(), FrisaTurbLimiterValues()},
    {"turbulence jacobian", FrisaTurbConvectionJacobianNames(), FrisaTurbConvectionJacobianValues()},
    {"realizability", FrisaRealizeRSMNames(), FrisaRealizeRSMValues()},
    {"shielding", FrisaGISShieldNames(), FrisaGISShieldValues()},
    {"sub-grid length", FrisaSGSLengthNames(), FrisaSGSLengthValues()},
    {"grid length", FrisaGridLengthScaleNames(), FrisaGridLengthScaleValues()},
    {"fk method", FrisaFkMethodNames(), FrisaFkMethodValues()},
    {"zonal turbulence", FrisaZonalTurbulenceNames(), FrisaZonalTurbulenceValues()},
    {"surface cut", FrisaSurfaceCutNames(), FrisaSurfaceCutValues()},
    {"automatic forcing", FrisaAutoForceNames(), FrisaAutoForceValues()},
    {"interpolation weight", FrisaInterpolationWeightNames(), FrisaInterpolationWeightValues()},
    {"chimera mode", FrisaChimeraModeNames(), FrisaChimeraModeValues()},
    {"BC detection", FrisaBCDetectNames(), FrisaBCDetectValues()},
};

// Families whose keyword list goes with the captions entry by entry.
struct KeywordFamily
{
    const char *name;
    const QStringList &captions;
    const QStringList &keywords;
};

// Some settings appear here and not in the table above, such as the hybrid model, whose list of
// choices depends on the turbulence model instead of being fixed.
const KeywordFamily kKeywordFamilies[] = {
    {"physical model", FrisaPhysicalModelNames(), FrisaPhysicalModelKeywords()},
    {"temporal order", FrisaTemporalOrderNames(), FrisaTemporalOrderKeywords()},
    {"spatial order", FrisaSpatialOrderNames(), FrisaSpatialOrderKeywords()},
    {"spatial sub-type", FrisaSpatialOrderSubTypeNames(), FrisaSpatialOrderSubTypeKeywords()},
    {"convection flux", FrisaConvectionFluxNames(), FrisaConvectionFluxKeywords()},
    {"convection jacobian", FrisaConvectionJacobianNames(), FrisaConvectionJacobianKeywords()},
    {"hybrid blending", FrisaHybridBlendFunctionNames(), FrisaHybridBlendFunctionKeywords()},
    {"kinetics", FrisaChemicalKineticsNames(), FrisaChemicalKineticsKeywords()},
    {"transport", FrisaTransportModelNames(), FrisaTransportModelKeywords()},
    {"turbulence model", FrisaTurbModelNames(), FrisaTurbModelKeywords()},
    {"hybrid model", FrisaHybridModelNames(), FrisaHybridModelKeywords()},
    {"turbulence order", FrisaTurbOrderNames(), FrisaTurbOrderKeywords()},
    {"turbulence jacobian", FrisaTurbConvectionJacobianNames(), FrisaTurbConvectionJacobianKeywords()},
    {"shielding", FrisaGISShieldNames(), FrisaGISShieldKeywords()},
    {"sub-grid length", FrisaSGSLengthNames(), FrisaSGSLengthKeywords()},
    {"grid length", FrisaGridLengthScaleNames(), FrisaGridLengthScaleKeywords()},
    {"fk method", FrisaFkMethodNames(), FrisaFkMethodKeywords()},
    {"zonal turbulence", FrisaZonalTurbulenceNames(), FrisaZonalTurbulenceKeywords()},
    {"enclave", FrisaAutoEnclaveNames(), FrisaAutoEnclaveKeywords()},
    {"cutting algorithm", FrisaCuttingAlgorithmNames(), FrisaCuttingAlgorithmKeywords()},
    {"suitability", FrisaSuitabilityNames(), FrisaSuitabilityKeywords()},
    {"surface cut", FrisaSurfaceCutNames(), FrisaSurfaceCutKeywords()},
    {"trilinear", FrisaTrilinearNames(), FrisaTrilinearKeywords()},
    {"chimera mode", FrisaChimeraModeNames(), FrisaChimeraModeKeywords()},
    {"overlap method", FrisaOverlapMethodNames(), FrisaOverlapMethodKeywords()},
};
} // namespace

// Sorting the order must give 0, 1, 2 and so on up to the number of captions less one. That rules
// out a duplicate, a gap and an index past the end at once: an order of 2, 0, 1 passes for three
// captions, while 2, 0, 2 fails.
TEST(FrisaVocabularyTest, EveryDisplayOrderListsEachCaptionOnce)
{
    for (const Family &family : kFamilies) {
        SCOPED_TRACE(family.name);
        QVector<int> sorted = family.order;
        std::sort(sorted.begin(), sorted.end());
        QVector<int> indexes(family.captions.size());
        std::iota(indexes.begin(), indexes.end(), 0);
        EXPECT_EQ(sorted, indexes);
    }
}

// Stored values may be anything, so an unknown one has to give a usable choice: the first entry of
// the display order, at combo index 0. That entry need not be value 0, nor the default a getter
// returns for an absent setting.
TEST(FrisaVocabularyTest, AStoredValueOutsideTheDisplayOrderReadsAsItsFirstEntry)
{
    for (const Family &family : kFamilies) {
        SCOPED_TRACE(family.name);
        const int first = family.order.first();
        // Since the order holds exactly the indexes of the captions, the caption count is the
        // smallest value above the range, and -1 the nearest below it.
        const qint64 outside[] = {-1, family.captions.size(), 999999};
        for (qint64 value : outside) {
            EXPECT_EQ(FrisaOptionValue(family.order, value), first);
            EXPECT_EQ(FrisaComboIndex(family.order, value), 0);
        }
        // For a value in the order, the conversions are inverse to each other: value to combo
        // index and back gives the same value.
        for (int index = 0; index < family.order.size(); ++index) {
            const int value = family.order.at(index);
            EXPECT_EQ(FrisaOptionValue(family.order, value), value);
            EXPECT_EQ(FrisaComboIndex(family.order, value), index);
            EXPECT_EQ(FrisaComboValue(family.order, index), value);
        }
        // The reverse lookup has the same fallback, so a combo index of -1, which Qt uses for no
        // selection, gives the first entry too.
        EXPECT_EQ(FrisaComboValue(family.order, family.order.size()), first);
        EXPECT_EQ(FrisaComboValue(family.order, -1), first);
    }
}

// Only the lengths are compared, so swapped keywords pass here. Equal lengths matter because one
// stored value indexes both lists.
TEST(FrisaVocabularyTest, EveryKeywordListHasOneKeywordPerCaption)
{
    for (const KeywordFamily &family : kKeywordFamilies) {
        SCOPED_TRACE(family.name);
        EXPECT_EQ(family.keywords.size(), family.captions.size());
    }
    // The numbers follow the stored values, not the display order. Value 3 has -1, and its keyword
    // is empty as well, while values 5 and 6 share the number 5.
    EXPECT_EQ(FrisaSpatialOrderNumbers(), (QVector<qint64>{1, 2, 3, -1, 4, 5, 5}));
}

// Nothing is set on the solver, not even by SetDefaults, so each getter has to supply the default
// itself.
TEST(FrisaVocabularyTest, AbsentSettingsReadAsTheirDefaults)
{
    const CSolver solver;
    struct Case
    {
        const char *name;
        qint64 value;
        // Reference members bound in a braced initializer keep a temporary alive as long as the
        // array, so this works for an accessor that returns a reference and for one that returns a
        // copy.
        const QStringList &captions;
        const QVector<int> &order;
        QString caption;
        int comboIndex;
    };
    const Case cases[] = {
        {"preset", solver.GetMCGPreset(), FrisaMCGPresetNames(), FrisaMCGPresetValues(), "Dunn Kang 5sp", 5},
        {"transport", solver.GetTransportModel(), FrisaTransportModelNames(), FrisaTransportModelValues(), "Wilke",
         0},
        {"diffusion", solver.GetMassDiffusion(), FrisaMassDiffusionNames(), FrisaMassDiffusionValues(), "Default", 0},
        {"scheme", solver.GetNeqScheme(), FrisaNeqSchemeNames(), FrisaNeqSchemeValues(), "LGS", 4},
        {"limiter", solver.GetNeqLimiter(), FrisaNeqLimiterNames(), FrisaNeqLimiterValues(), "Vanalbada", 4},
        {"kinetics", solver.GetChemicalKinetics(), FrisaChemicalKineticsNames(), FrisaChemicalKineticsValues(),
         "Equillibrium", 0},
        {"relaxation", solver.GetThermalRelaxation(), FrisaThermalRelaxationNames(), FrisaThermalRelaxationValues(),
         "Equillibrium", 0},
        {"viscosity", solver.GetViscousModel(), FrisaViscousModelNames(), FrisaViscousModelValues(), "NASA", 0},
        {"equation set", solver.GetEquationSet(), FrisaEquationSetNames(), FrisaEquationSetValues(), "Turbulent", 2},
        {"physical model", solver.GetPhysicalModel(), FrisaPhysicalModelNames(), FrisaPhysicalModelValues(),
         "Ideal Air", 0},
        {"method", solver.GetMethod(), FrisaMethodNames(), FrisaMethodValues(), "Implicit", 1},
        {"explicit scheme", solver.GetExplicitScheme(), FrisaExplicitSchemeNames(), FrisaExplicitSchemeValues(),
         "EXP", 0},
        {"implicit scheme", solver.GetImplicitScheme(), FrisaImplicitSchemeNames(), FrisaImplicitSchemeValues(),
         "LGS", 0},
        {"time marching", solver.GetTimeMarching(), FrisaTimeMarchingNames(), FrisaTimeMarchingValues(),
         "Steady State", 0},
        {"temporal order", solver.GetTemporalOrder(), FrisaTemporalOrderNames(), FrisaTemporalOrderValues(), "2nd",
         1},
        {"spatial order", solver.GetSpatialOrder(), FrisaSpatialOrderNames(), FrisaSpatialOrderValues(),
         "Upwind 3 Biased", 2},
        {"spatial sub-type", solver.GetSpatialOrderSubType(), FrisaSpatialOrderSubTypeNames(),
         FrisaSpatialOrderSubTypeValues(), "Char", 0},
        {"flow limiter", solver.GetLimiter(), FrisaLimiterNames(), FrisaLimiterValues(), "Vanalbada", 4},
        {"convection flux", solver.GetConvectionFlux(), FrisaConvectionFluxNames(), FrisaConvectionFluxValues(),
         "HLLC.D", 0},
        {"convection jacobian", solver.GetConvectionJacobian(), FrisaConvectionJacobianNames(),
         FrisaConvectionJacobianValues(), "HLLC", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The caption is checked as well as the combo index because index 0 is also what an
        // unknown value gives. For such a value the caption would be empty, since value() returns
        // an empty string outside the list.
        EXPECT_EQ(c.captions.value(int(c.value)), c.caption);
        EXPECT_EQ(FrisaComboIndex(c.order, c.value), c.comboIndex);
    }
}

// The stored value is first checked against the display order and then used as the index of the
// keyword. For mass diffusion, -2 is not in the order, so the first entry, Default, is used, and
// its keyword is empty.
TEST(FrisaVocabularyTest, KeywordsAreReadThroughTheDisplayOrder)
{
    struct Case
    {
        const QStringList &keywords;
        const QVector<int> &order;
        qint64 stored;
        QString keyword;
    };
    // An empty result does not have to mean a bad stored value: spatial order 3 and hybrid
    // blending 6 have no keyword. Mass diffusion has two keyword lists over the same display
    // order, and the number list gives Sc.num for value 1.
    const Case cases[] = {
        {FrisaChemicalEquillibriumKeywords(), FrisaChemicalEquillibriumValues(), 2, "analytic"},
        {FrisaTransportModelKeywords(), FrisaTransportModelValues(), 7, "wilke"},
        {FrisaMassDiffusionKeywords(), FrisaMassDiffusionValues(), -2, ""},
        {FrisaMassDiffusionNumberKeywords(), FrisaMassDiffusionValues(), 1, "Sc.num"},
        {FrisaChemicalKineticsKeywords(), FrisaChemicalKineticsValues(), 1, "neq"},
        {FrisaSpatialOrderKeywords(), FrisaSpatialOrderValues(), 3, ""},
        {FrisaSpatialOrderSubTypeKeywords(), FrisaSpatialOrderSubTypeValues(), 7, "char"},
        {FrisaConvectionFluxKeywords(), FrisaConvectionFluxValues(), 11, "aufsr+.jcam13"},
        {FrisaTemporalOrderKeywords(), FrisaTemporalOrderValues(), 2, ".blend"},
        {FrisaPhysicalModelKeywords(), FrisaPhysicalModelValues(), 9, "spg."},
        {FrisaHybridBlendFunctionKeywords(), FrisaHybridBlendFunctionValues(), 6, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        EXPECT_EQ(FrisaOptionKeyword(c.keywords, c.order, c.stored), c.keyword);
    }
}

// Implicit, value 1, is the default, so setting it removes what SetMethod(0) stored. The pack is
// empty again, and the getter answers 1 from its own default.
TEST(FrisaVocabularyTest, TheMethodSetterStoresNothingForImplicit)
{
    CSolver solver;
    solver.SetMethod(0);
    EXPECT_EQ(solver.GetMethod(), 0);
    solver.SetMethod(1);
    EXPECT_EQ(solver.GetMethod(), 1);
    EXPECT_TRUE(solver.IsEmpty());
}

// Stored values and combo positions differ here: RK3.TVD is caption 3 but is shown at position 2.
// Using a combo index as a stored value would therefore select another scheme.
TEST(FrisaVocabularyTest, ExplicitSchemesListRK3TVDBeforeRK4)
{
    EXPECT_EQ(FrisaExplicitSchemeNames().value(3), "RK3.TVD");
    EXPECT_EQ(FrisaComboIndex(FrisaExplicitSchemeValues(), 3), 2);
    EXPECT_EQ(FrisaComboIndex(FrisaImplicitSchemeValues(), 1), 0);
    EXPECT_EQ(FrisaComboIndex(FrisaConvectionJacobianValues(), 7), 3);
}

TEST(FrisaVocabularyTest, TheWallFunctionListsDefaultFirstAndNoneLast)
{
    QStringList keywords = FrisaWallFunctionKeywords();
    keywords[1] = QStringLiteral("changed");
    // The leading space is part of the keyword, and comparisons have to include it.
    EXPECT_EQ(FrisaWallFunctionKeywords().value(1), " automatic.wall.func.incompressible");
    EXPECT_EQ(FrisaWallFunctionValues(), (QVector<int>{2, 1, 3, 0}));
    EXPECT_EQ(FrisaWallFunctionNames().value(2), "Default");
    EXPECT_EQ(FrisaOptionKeyword(FrisaWallFunctionKeywords(), FrisaWallFunctionValues(), 3), " nichols.wall.func");
    // 9 is not in the display order, so it reads as the first entry, value 2, Default, which has
    // an empty keyword. An absent setting is different: the getter then gives None.
    EXPECT_EQ(FrisaOptionKeyword(FrisaWallFunctionKeywords(), FrisaWallFunctionValues(), 9), "");
}

// Value 0, None, is allowed with every turbulence model tried. Beyond that, model 0 adds 1 and
// model 2 adds 2, 3 and 4. An unknown model such as -1 or 99 allows only None; it does not fall
// back to the choices of the first model in the display order.
TEST(FrisaVocabularyTest, TheHybridModelsAllowedFollowTheTurbulenceModel)
{
    struct Case
    {
        qint64 turbModel;
        QVector<int> allowed;
    };
    const Case cases[] = {
        {0, {0, 1}}, {1, {0}}, {2, {0, 2, 3, 4}}, {3, {0}}, {4, {0}}, {5, {0}}, {-1, {0}}, {99, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.turbModel);
        EXPECT_EQ(FrisaHybridModelValues(c.turbModel), c.allowed);
    }
}

TEST(FrisaVocabularyTest, TheWallFunctionTablesAreCopiesWithDefaultFirst)
{
    QStringList names = FrisaWallFunctionNames();
    QStringList keywords = FrisaWallFunctionKeywords();
    QVector<int> values = FrisaWallFunctionValues();
    EXPECT_EQ(values, (QVector<int>{2, 1, 3, 0}));
    EXPECT_EQ(names.value(values.first()), "Default");
    EXPECT_EQ(keywords.size(), names.size());
    // The local lists are emptied or edited after the checks above, and fresh calls must still
    // return the full tables, so a caller is free to modify what it got.
    names.clear();
    keywords[1] = QStringLiteral("changed");
    values.clear();
    EXPECT_EQ(FrisaWallFunctionNames(), (QStringList{"None", "Automatic", "Default", "Nichols"}));
    EXPECT_EQ(FrisaWallFunctionKeywords().at(1), " automatic.wall.func.incompressible");
    EXPECT_EQ(FrisaWallFunctionValues(), (QVector<int>{2, 1, 3, 0}));
}

// Priorities 0 to 4 put a growing weight on criterion 2, from 0.1 up to 1e10, and the other
// criteria get 0. Priorities 5 and 6 and unknown ones give 0 throughout, and so does criterion 7,
// which lies outside the six.
TEST(FrisaVocabularyTest, TheDefaultSuitabilityWeightsGoToMaxDiagonalOnly)
{
    struct Case
    {
        qint64 priority;
        double maxDiagonal;
    };
    const Case cases[] = {{0, 0.1}, {1, 0.5}, {2, 1.0}, {3, 1.5}, {4, 1.0e10}, {5, 0.0}, {6, 0.0}, {-1, 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.priority);
        for (qint64 criterion = 0; criterion < 6; ++criterion)
            EXPECT_EQ(FrisaDefaultParameterValue(c.priority, criterion), criterion == 2 ? c.maxDiagonal : 0.0);
        EXPECT_EQ(FrisaDefaultParameterValue(c.priority, 7), 0.0);
    }
}

// These rows check the caption alone and have no display order, because some of the settings, such
// as the hybrid model, have no fixed one.
TEST(FrisaVocabularyTest, AbsentTurbulenceAndChimeraSettingsReadAsTheirDefaults)
{
    const CSolver solver;
    struct Case
    {
        const char *name;
        qint64 value;
        const QStringList &captions;
        QString caption;
    };
    const Case cases[] = {
        {"sub-grid length, though SLA is listed first", solver.GetSGSLength(), FrisaSGSLengthNames(), "Volume"},
        {"turbulence model", solver.GetTurbModel(), FrisaTurbModelNames(), "TNT"},
        {"hybrid model", solver.GetHybridModel(), FrisaHybridModelNames(), "None"},
        {"fk method", solver.GetFkMethod(), FrisaFkMethodNames(), "G & H"},
        {"turbulence jacobian", solver.GetTurbConvectionJacobian(), FrisaTurbConvectionJacobianNames(), "Default"},
        {"turbulence scheme", solver.GetTurbScheme(), FrisaTurbSchemeNames(), "Mean Flow"},
        {"turbulence limiter", solver.GetTurbLimiter(), FrisaTurbLimiterNames(), "Mean Flow"},
        {"realizability", solver.GetRealizeRSM(), FrisaRealizeRSMNames(), "OMIN"},
        {"shielding", solver.GetGISShield(), FrisaGISShieldNames(), "None"},
        {"wall function", solver.GetWallFunction(), FrisaWallFunctionNames(), "None"},
        {"BC detection", solver.GetBCDetect(), FrisaBCDetectNames(), "Default"},
        {"surface cut", solver.GetChimeraSurfaceCut(), FrisaSurfaceCutNames(), "Far"},
        {"cutting algorithm", solver.GetChimeraCuttingAlgorithm(), FrisaCuttingAlgorithmNames(), "Front Tree"},
        {"enclave", solver.GetChimeraAutoEnclave(), FrisaAutoEnclaveNames(), "None"},
        {"priority", solver.GetMinimizationPriority(), FrisaMinimizationPriorityNames(), "Normal"},
        {"trilinear", solver.GetChimeraTrilinear(), FrisaTrilinearNames(), "None"},
        {"interpolation", solver.GetChimeraInterpolation(), FrisaInterpolationWeightNames(), "Shepard1"},
        {"automatic forcing", solver.GetChimeraSurfacePriority(), FrisaAutoForceNames(), "Distance"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.captions.value(int(c.value)), c.caption);
    }
    // The list starts with value 4 although an absent setting reads as Volume. An unknown stored
    // value would therefore read as 4, not as the default.
    EXPECT_EQ(FrisaSGSLengthValues().first(), 4);
    // The escape in the narrow literal has to be encoded as UTF-8 for fromUtf8 to read it, so this
    // relies on a UTF-8 execution character set.
    EXPECT_EQ(FrisaTurbModelNames().at(1), QString::fromUtf8("SST \u0194RT"));
}

// Stored weights count only with the custom priority, 5: the 3.0 stored under priority 4 is
// ignored. With 5, a criterion without a stored weight gives 0 once others are stored, but if none
// is stored the result is that of the normal priority, with 1 for criterion 2. The default table
// alone gives 0 for priority 5, so this fallback comes from the solver.
TEST(FrisaVocabularyTest, SuitabilityWeightsFollowThePriorityOrTheCustomValues)
{
    struct Case
    {
        const char *name;
        qint64 priority;
        QVector<QPair<int, double>> stored;
        QVector<double> weights;
    };
    const Case cases[] = {
        {"normal", 2, {}, {0, 0, 1, 0, 0, 0}},
        {"lowest", 4, {{0, 3.0}}, {0, 0, 1e10, 0, 0, 0}},
        {"custom without weights", 5, {}, {0, 0, 1, 0, 0, 0}},
        {"custom with weights", 5, {{0, 2.5}, {2, 0.25}, {5, 4.0}}, {2.5, 0, 0.25, 0, 0, 4.0}},
        {"default", 6, {}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CSolver solver;
        // The last argument is the default for this key, 2, which is the normal priority that an
        // absent setting reads as.
        solver.SetInt(QStringLiteral("Chimera.MinimizationPriority"), c.priority, 2);
        for (const auto &weight : c.stored)
            solver.SetDouble(QStringLiteral("Chimera.SuitabilityValue%1").arg(weight.first), weight.second, -1.0);
        QVector<double> weights;
        for (int criterion = 0; criterion < 6; ++criterion)
            weights.append(solver.GetSuitabilityValue(criterion));
        // The doubles are compared exactly, which works because the expected weights are the same
        // literals that were stored or tabulated, with no arithmetic that could round them.
        EXPECT_EQ(weights, c.weights);
    }
}
