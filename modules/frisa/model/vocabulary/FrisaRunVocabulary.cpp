/*
 * Supplies the words and numbers used around a solver run: file names, save modes, log scopes,
 * target versions, the error-word layout and the parsed help lists. Most tables are fixed, but the
 * help sets are shared mutable state that loaders write through FrisaHelpSets and the list
 * accessors read through a range-checked lookup. The feature report compares a target version with
 * the thresholds of a table kept in this unit.
 */
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"

namespace {

// The set asked for; an empty one for a number that names no set.
const SFrisaHelpSet &HelpSet(int helpSet)
{
    static const SFrisaHelpSet none;
    // Both branches name static objects, so the reference stays valid and no set is copied. The
    // range test comes first, which keeps a negative number from turning into a huge index.
    return helpSet >= 0 && helpSet < kFrisaHelpSetCount ? FrisaHelpSets()[size_t(helpSet)] : none;
}

struct SFeatureGroup
{
    // The group is lacking in versions strictly lower than this.
    double below;
    QStringList features;
};

// Newest threshold first, so that an older version collects every group
// above it in this order.
const QVector<SFeatureGroup> &FeatureGroups()
{
    static const QVector<SFeatureGroup> groups{
        {2.3,
         {"Hybrid Blend Function", "Hybrid Central Differences Order & Sigma0", "Multigrid options",
          "Hybrid Models", "SGS Length", "GIS Shield"}},
        {2.2, {"Automatic Crop Options"}},
        {2.1,
         {"High spatial order (mp4, mp5, weno5) and sub-type",
          "XLES filter type and cutoff (for both zone and solver)", "High turbulence order", "Exact wall distance",
          "Steger convection flux", "Compressebility Correction", "Automated Chimera Options"}},
        {1.9, {"Dynamic velocity pressure in vector form"}},
        {1.8, {"Zone Inner Interpolation", "Zone FreeStreem Interpolation"}},
        {1.7,
         {"Zone Excluded Interpolation", "Zone Surface Cut", "Zone Excluded Surface Cut", "Load Thread Limit",
          QString::fromUtf8("\u0394Q option")}},
        {1.6, {"Chimera Tolerance"}},
        {1.5, {"Solver Surface Cut", "Automatic Hole Cutting Options"}},
        {1.4, {"Uniform DT"}},
    };
    return groups;
}

} // namespace

const QStringList &FrisaInputFileNames()
{
    static const QStringList names{"input_file", "geometry_input", "solver_input"};
    return names;
}

const QStringList &FrisaOutputSaveKeywords()
{
    static const QStringList keywords{"do", "do.overwrite", "do.solution", "do.all"};
    return keywords;
}

QString FrisaScopeKeyword(qint64 scopeId)
{
    static const QStringList words{"global", "all.zones", "all.bodies", "all.formations", "all.forces"};
    // Scope -3 gives index 2, "all.bodies". 0, positive ids and anything under -5 give an empty
    // string, and the test runs before the narrowing to int.
    return scopeId <= -1 && scopeId >= -words.size() ? words.at(int(-scopeId - 1)) : QString();
}

QStringList FrisaIntegratorTypeNames()
{
    // Each call builds a new list, so begin and end iterators must come from one stored copy.
    return {"Force", "Mass Flow", "Heat Flux"};
}

QStringList FrisaIntegratorTypeKeywords()
{
    return {"force", "mass.flow", "heat.flux"};
}

const QVector<double> &FrisaSolverVersions()
{
    static const QVector<double> versions{2.8, 2.3, 2.2, 2.1, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4};
    return versions;
}

QStringList FrisaUnsupportedFeatures(double version)
{
    QStringList features;
    for (const SFeatureGroup &group : FeatureGroups()) {
        // Version 2.1 collects the 2.3 and 2.2 groups, seven features, but not its own; 2.3 and
        // 2.8 collect none.
        if (version < group.below)
            features += group.features;
    }
    return features;
}

const QVector<qint64> &FrisaErrorFlagOffsets()
{
    static const QVector<qint64> offsets = [] {
        // Gives 0, 12, 13 and so on to 31. The last entry starts no kind; it only closes kind 19,
        // which is bit 30.
        QVector<qint64> bits{0};
        for (qint64 bit = 12; bit <= 31; ++bit)
            bits.append(bit);
        return bits;
    }();
    return offsets;
}

qint64 FrisaErrorFlagOffset(int kind)
{
    // A kind outside the list yields 0, the same as kind 0, so callers must check the range.
    return FrisaErrorFlagOffsets().value(kind);
}

qint64 FrisaErrorFlagWidth(int kind)
{
    // Distance to the next offset: 12 - 0 = 12 for kind 0, 31 - 30 = 1 for kind 19.
    return FrisaErrorFlagOffsets().value(kind + 1) - FrisaErrorFlagOffsets().value(kind);
}

SFrisaHelpSets &FrisaHelpSets()
{
    static SFrisaHelpSets sets;
    return sets;
}

const QStringList &FrisaLogParameterKeywords(int helpSet) { return HelpSet(helpSet).LogKeywords; }
const QStringList &FrisaLogParameterDescriptions(int helpSet) { return HelpSet(helpSet).LogDescriptions; }
const QStringList &FrisaOutputParameterKeywords(int helpSet) { return HelpSet(helpSet).OutputKeywords; }
const QStringList &FrisaOutputParameterDescriptions(int helpSet) { return HelpSet(helpSet).OutputDescriptions; }
const QStringList &FrisaOutputParameterTags(int helpSet) { return HelpSet(helpSet).OutputTags; }
