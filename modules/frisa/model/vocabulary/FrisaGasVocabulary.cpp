/*
 * Supplies the option lists of the gas model and passes on the loaded component lists. Within a
 * family, captions and keywords are parallel lists indexed by the stored value, while the Values
 * list holds stored values in display order. A row therefore goes through Values first, and the
 * result picks the caption or keyword. A new option belongs at the end of the captions and
 * keywords, because inserting one would change what existing simulation files mean; its place on
 * screen is set in Values alone.
 */
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"

#include "modules/frisa/model/vocabulary/FrisaComponentStore.h"

// Entries keep the order (and spelling) of the stored values: the index of a
// caption is what simulation files hold.

const QStringList &FrisaMCGPresetNames()
{
    static const QStringList names{"Custom",      "Park90 5sp",  "Park93 5sp",          "Dunn Kang 5sp",
                                   "Park90 11sp", "Park93 11sp", "Cantera [Reactions]", "Cantera [Split]"};
    return names;
}

const QVector<int> &FrisaMCGPresetValues()
{
    // Row 1 shows value 6, "Cantera [Reactions]", and row 3 shows value 1, "Park90 5sp".
    static const QVector<int> values{0, 6, 7, 1, 2, 3, 4, 5};
    return values;
}

const QStringList &FrisaChemicalKineticsNames()
{
    static const QStringList names{"Equillibrium", "Non-Equillibrium", "Frozen"};
    return names;
}

const QStringList &FrisaChemicalKineticsKeywords()
{
    static const QStringList keywords{"eq", "neq", "frozen"};
    return keywords;
}

const QVector<int> &FrisaChemicalKineticsValues()
{
    static const QVector<int> values{0, 1, 2};
    return values;
}

const QStringList &FrisaChemicalEquillibriumNames()
{
    static const QStringList names{"Arrhenius", "Park 90", "Gibbs", "Gupta"};
    return names;
}

const QStringList &FrisaChemicalEquillibriumKeywords()
{
    // "Gibbs" is written as "analytic", so this family's keywords cannot be had by lower-casing
    // the captions.
    static const QStringList keywords{"arrhenius", "park90", "analytic", "gupta"};
    return keywords;
}

const QVector<int> &FrisaChemicalEquillibriumValues()
{
    static const QVector<int> values{0, 1, 2, 3};
    return values;
}

const QStringList &FrisaThermalRelaxationNames()
{
    static const QStringList names{"Equillibrium", "Non-Equillibrium"};
    return names;
}

const QStringList &FrisaThermalRelaxationKeywords()
{
    static const QStringList keywords{"eq", "neq"};
    return keywords;
}

const QVector<int> &FrisaThermalRelaxationValues()
{
    static const QVector<int> values{0, 1};
    return values;
}

const QStringList &FrisaThermodynamicalPropertiesNames()
{
    static const QStringList names{"NASA", "Cantera"};
    return names;
}

const QVector<int> &FrisaThermodynamicalPropertiesValues()
{
    static const QVector<int> values{0, 1};
    return values;
}

const QStringList &FrisaTransportModelNames()
{
    static const QStringList names{"Sutherland", "Wilke", "Cantera", "Gupta"};
    return names;
}

const QStringList &FrisaTransportModelKeywords()
{
    static const QStringList keywords{"sutherland", "wilke", "cantera", "gupta"};
    return keywords;
}

const QVector<int> &FrisaTransportModelValues()
{
    // Row 0 shows value 1, "Wilke"; a stored 0 still means "Sutherland".
    static const QVector<int> values{1, 0, 2, 3};
    return values;
}

const QStringList &FrisaViscousModelNames()
{
    static const QStringList names{"NASA", "Blottner", "Collision"};
    return names;
}

const QStringList &FrisaViscousModelKeywords()
{
    static const QStringList keywords{"nasa", "blottner", "collision"};
    return keywords;
}

const QVector<int> &FrisaViscousModelValues()
{
    static const QVector<int> values{0, 1, 2};
    return values;
}

const QStringList &FrisaMassDiffusionNames()
{
    static const QStringList names{"Lewis Number", "Schmidt Number", "Cantera", "Default"};
    return names;
}

const QStringList &FrisaMassDiffusionKeywords()
{
    static const QStringList keywords{"massdiff.lewis", "massdiff.schmidt", "massdiff.cantera", ""};
    return keywords;
}

const QStringList &FrisaMassDiffusionNumberKeywords()
{
    // Only the Lewis and Schmidt entries carry a number; the two blanks keep the list as long as
    // the captions, so values 2 and 3 stay valid indexes.
    static const QStringList keywords{"Le.num", "Sc.num", "", ""};
    return keywords;
}

const QVector<int> &FrisaMassDiffusionValues()
{
    // "Default" is stored as 3 but shown first.
    static const QVector<int> values{3, 0, 1, 2};
    return values;
}

const QStringList &FrisaNeqSchemeNames()
{
    static const QStringList names{"Mean Flow", "PGS", "LGS", "RK4", "DDADI", "DDADII", "Explicit"};
    return names;
}

const QVector<int> &FrisaNeqSchemeValues()
{
    // The rows read Mean Flow, Explicit, RK4, PGS, LGS, DDADI, DDADII.
    static const QVector<int> values{0, 6, 3, 1, 2, 4, 5};
    return values;
}

const QStringList &FrisaNeqLimiterNames()
{
    static const QStringList names{"None", "1st", "Koren", "Minmod", "Vanalbada", "MLP"};
    return names;
}

const QVector<int> &FrisaNeqLimiterValues()
{
    // These numbers belong to this family alone: "MLP" is 5 here but 7 in FrisaLimiterNames.
    static const QVector<int> values{0, 1, 2, 3, 4, 5};
    return values;
}

// These three return references into the shared table, not copies, so a reference kept across a
// load shows the new contents.
const QStringList &FrisaComponentNames() { return FrisaComponentStore().Names; }
const QVector<qint64> &FrisaAir5SpeciesIndexes() { return FrisaComponentStore().Air5Indexes; }
const QVector<qint64> &FrisaAir11SpeciesIndexes() { return FrisaComponentStore().Air11Indexes; }
