#include "modules/frisa/model/FrisaVocabulary.h"

#include "modules/frisa/model/CSolver.h"
#include "modules/frisa/model/FrisaGasVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{
struct Family
{
    const char *name;
    const QStringList &captions;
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
};
} // namespace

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

TEST(FrisaVocabularyTest, AStoredValueOutsideTheDisplayOrderReadsAsItsFirstEntry)
{
    for (const Family &family : kFamilies) {
        SCOPED_TRACE(family.name);
        const int first = family.order.first();
        const qint64 outside[] = {-1, family.captions.size(), 999999};
        for (qint64 value : outside) {
            EXPECT_EQ(FrisaOptionValue(family.order, value), first);
            EXPECT_EQ(FrisaComboIndex(family.order, value), 0);
        }
        for (int index = 0; index < family.order.size(); ++index) {
            const int value = family.order.at(index);
            EXPECT_EQ(FrisaOptionValue(family.order, value), value);
            EXPECT_EQ(FrisaComboIndex(family.order, value), index);
            EXPECT_EQ(FrisaComboValue(family.order, index), value);
        }
        EXPECT_EQ(FrisaComboValue(family.order, family.order.size()), first);
        EXPECT_EQ(FrisaComboValue(family.order, -1), first);
    }
}

TEST(FrisaVocabularyTest, AbsentGasSettingsReadAsTheirDefaults)
{
    const CSolver solver;
    struct Case
    {
        const char *name;
        qint64 value;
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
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
    const Case cases[] = {
        {FrisaChemicalEquillibriumKeywords(), FrisaChemicalEquillibriumValues(), 2, "analytic"},
        {FrisaTransportModelKeywords(), FrisaTransportModelValues(), 7, "wilke"},
        {FrisaMassDiffusionKeywords(), FrisaMassDiffusionValues(), -2, ""},
        {FrisaMassDiffusionNumberKeywords(), FrisaMassDiffusionValues(), 1, "Sc.num"},
        {FrisaChemicalKineticsKeywords(), FrisaChemicalKineticsValues(), 1, "neq"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keyword.toStdString());
        EXPECT_EQ(FrisaOptionKeyword(c.keywords, c.order, c.stored), c.keyword);
    }
}
