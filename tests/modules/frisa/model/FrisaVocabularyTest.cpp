/*
 * Pins down the option lists of the solver settings and the helpers that translate between a
 * stored value, a combo box position and an export keyword. Tables at the top pair caption lists
 * with their display orders and keyword lists, and the first tests loop over those tables, so a
 * family added there is covered without new test code. The later tests name exact values: the
 * defaults of an untouched CSolver, chosen keywords, and the lists whose display order differs
 * from their stored numbering. A stored value indexes the captions directly, while the display
 * order decides where it appears in the combo box.
 */
#include "modules/frisa/model/FrisaVocabulary.h"

#include "modules/frisa/model/CSolver.h"
#include "modules/frisa/model/FrisaGasVocabulary.h"
#include "modules/frisa/model/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/FrisaTurbulenceVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{
struct Family
{
    const char *name;
    const QStringList &captions;
    // The position in this list is the combo index and the entry is the stored value, which in
    // turn indexes the captions. With the order {2, 1, 3, 0}, combo index 0 stands for stored
    // value 2 and shows the caption at index 2.
    const QVector<int> &order;
};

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
};

// Families whose keyword list goes with the captions entry by entry.
struct KeywordFamily
{
    const char *name;
    const QStringList &captions;
    const QStringList &keywords;
};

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
};
} // namespace

TEST(FrisaVocabularyTest, EveryDisplayOrderListsEachCaptionOnce)
{
    for (const Family &family : kFamilies) {
        SCOPED_TRACE(family.name);
        // The sort works on a copy because the family holds a const reference. Comparing the
        // sorted copy with 0 to n-1 catches a missing, repeated or out-of-range entry in one step:
        // {2, 1, 3, 0} sorts to {0, 1, 2, 3} and passes, while {2, 1, 2, 0} sorts to {0, 1, 2, 2}
        // and fails.
        QVector<int> sorted = family.order;
        std::sort(sorted.begin(), sorted.end());
        QVector<int> indexes(family.captions.size());
        std::iota(indexes.begin(), indexes.end(), 0);
        EXPECT_EQ(sorted, indexes);
    }
}

TEST(FrisaVocabularyTest, AStoredValueOutsideTheDisplayOrderReadsAsItsFirstEntry)
{
    for (const Family &family : kFamilies) {
        SCOPED_TRACE(family.name);
        // first() requires a non-empty list, so a family with no entries must not be put in the
        // table.
        const int first = family.order.first();
        // Valid values run from 0 to size - 1, so these are the nearest value below, the nearest
        // one above and one far away. For four captions they are -1, 4 and 999999.
        const qint64 outside[] = {-1, family.captions.size(), 999999};
        for (qint64 value : outside) {
            EXPECT_EQ(FrisaOptionValue(family.order, value), first);
            EXPECT_EQ(FrisaComboIndex(family.order, value), 0);
        }
        // Values that are listed must survive the way from value to index and back. This also
        // shows that the fallback to the first entry does not swallow good values.
        for (int index = 0; index < family.order.size(); ++index) {
            const int value = family.order.at(index);
            EXPECT_EQ(FrisaOptionValue(family.order, value), value);
            EXPECT_EQ(FrisaComboIndex(family.order, value), index);
            EXPECT_EQ(FrisaComboValue(family.order, index), value);
        }
        // The reverse direction has the same fallback: one past the last index, and -1, which a Qt
        // combo box reports when nothing is selected, both give the first entry's value.
        EXPECT_EQ(FrisaComboValue(family.order, family.order.size()), first);
        EXPECT_EQ(FrisaComboValue(family.order, -1), first);
    }
}

TEST(FrisaVocabularyTest, EveryKeywordListHasOneKeywordPerCaption)
{
    for (const KeywordFamily &family : kKeywordFamilies) {
        SCOPED_TRACE(family.name);
        // Only the lengths are compared here. A keyword added without its caption, or the other
        // way round, would leave the two lists out of step from that point on.
        EXPECT_EQ(family.keywords.size(), family.captions.size());
    }
    // The whole list is compared, so the order counts as well as the content, and the last two
    // positions are meant to share the number 5.
    EXPECT_EQ(FrisaSpatialOrderNumbers(), (QVector<qint64>{1, 2, 3, -1, 4, 5, 5}));
}

TEST(FrisaVocabularyTest, AbsentSettingsReadAsTheirDefaults)
{
    // The solver is const and nothing has been set on it, so what the getters return can only be
    // their defaults.
    const CSolver solver;
    struct Case
    {
        const char *name;
        qint64 value;
        const QStringList &captions;
        const QVector<int> &order;
        // The caption is looked up with the stored value itself, while comboIndex is found through
        // the display order. Changing a default therefore means changing both, and reordering a
        // list changes only comboIndex.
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
        // value() gives an empty string for an index outside the list, so a default with no
        // caption shows up as a failed comparison. This check is needed beside the next one,
        // because FrisaComboIndex answers 0 for unknown values too and would let a bad default
        // pass wherever 0 is expected.
        EXPECT_EQ(c.captions.value(int(c.value)), c.caption);
        EXPECT_EQ(FrisaComboIndex(c.order, c.value), c.comboIndex);
    }
}

TEST(FrisaVocabularyTest, KeywordsAreReadThroughTheDisplayOrder)
{
    struct Case
    {
        const QStringList &keywords;
        const QVector<int> &order;
        qint64 stored;
        QString keyword;
    };
    // A display order holds 0 to n-1, so the stored -2 cannot be in one; that row checks that a
    // value outside the list still yields a defined keyword. An empty keyword is a legitimate
    // result, as three of the rows expect it.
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

TEST(FrisaVocabularyTest, TheMethodSetterStoresNothingForImplicit)
{
    CSolver solver;
    // Storing 0 first gives the second call something to remove. If the test began with
    // SetMethod(1), IsEmpty() would hold even for a setter that merely skipped the write and left
    // an older 0 in place.
    solver.SetMethod(0);
    EXPECT_EQ(solver.GetMethod(), 0);
    solver.SetMethod(1);
    EXPECT_EQ(solver.GetMethod(), 1);
    // The getter still answers 1 although no setting is left, so that 1 comes from the default and
    // not from a stored entry.
    EXPECT_TRUE(solver.IsEmpty());
}

TEST(FrisaVocabularyTest, ExplicitSchemesListRK3TVDBeforeRK4)
{
    EXPECT_EQ(FrisaExplicitSchemeNames().value(3), "RK3.TVD");
    // Stored value and position differ here: RK3.TVD is stored as 3 but stands at index 2.
    // Treating a combo index as the stored value would pick another scheme.
    EXPECT_EQ(FrisaComboIndex(FrisaExplicitSchemeValues(), 3), 2);
    EXPECT_EQ(FrisaComboIndex(FrisaImplicitSchemeValues(), 1), 0);
    // An unlisted value would give index 0, so the 3 also proves that 7 is among the listed
    // values.
    EXPECT_EQ(FrisaComboIndex(FrisaConvectionJacobianValues(), 7), 3);
}

TEST(FrisaVocabularyTest, TheWallFunctionListsDefaultFirstAndNoneLast)
{
    QStringList keywords = FrisaWallFunctionKeywords();
    // Changing the caller's list must not reach the list that the next call returns, which is why
    // the function is called again below.
    keywords[1] = QStringLiteral("changed");
    // The leading space belongs to the keyword and must be kept when the list is edited.
    EXPECT_EQ(FrisaWallFunctionKeywords().value(1), " automatic.wall.func.incompressible");
    // Combo index 0 stands for stored value 2, captioned "Default", and the last index stands for
    // stored value 0.
    EXPECT_EQ(FrisaWallFunctionValues(), (QVector<int>{2, 1, 3, 0}));
    EXPECT_EQ(FrisaWallFunctionNames().value(2), "Default");
    EXPECT_EQ(FrisaOptionKeyword(FrisaWallFunctionKeywords(), FrisaWallFunctionValues(), 3), " nichols.wall.func");
    // 9 is not among the four stored values and gives an empty keyword.
    EXPECT_EQ(FrisaOptionKeyword(FrisaWallFunctionKeywords(), FrisaWallFunctionValues(), 9), "");
}
