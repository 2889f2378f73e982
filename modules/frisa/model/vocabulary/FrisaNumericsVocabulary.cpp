/*
 * Supplies the option lists of the flow model and the numerical scheme as constant tables, each
 * built on the first call and then shared by reference. A stored value indexes the captions, the
 * keywords and, for the spatial order, the accuracy numbers; the Values lists run the other way,
 * from display row to stored value. Lists of one family must therefore grow together, and Values
 * must name each stored value that is to be offered. Where a family has no keyword list, its
 * captions may double as solver words, so rewording a caption can change the exported input.
 */
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"

// Entries keep the order (and spelling) of the stored values: the index of a
// caption is what simulation files hold.

const QStringList &FrisaEquationSetNames()
{
    static const QStringList names{"Inviscid", "Laminar", "Turbulent"};
    return names;
}

const QVector<int> &FrisaEquationSetValues()
{
    static const QVector<int> values{0, 1, 2};
    return values;
}

const QStringList &FrisaPhysicalModelNames()
{
    static const QStringList names{"Ideal Air", "MPG", "GEOS", "Tait", "MCG"};
    return names;
}

const QStringList &FrisaPhysicalModelKeywords()
{
    // The trailing dot is part of each prefix, because the equation-set word follows directly.
    static const QStringList keywords{"spg.", "mp.", "geos.", "tait.", "mcg."};
    return keywords;
}

const QVector<int> &FrisaPhysicalModelValues()
{
    static const QVector<int> values{0, 1, 2, 3, 4};
    return values;
}

const QStringList &FrisaMethodNames()
{
    static const QStringList names{"Explicit", "Implicit", "Implicit With B2"};
    return names;
}

const QVector<int> &FrisaMethodValues()
{
    static const QVector<int> values{0, 1, 2};
    return values;
}

const QStringList &FrisaExplicitSchemeNames()
{
    static const QStringList names{"EXP", "RK3", "RK4", "RK3.TVD"};
    return names;
}

const QVector<int> &FrisaExplicitSchemeValues()
{
    // Value 3, "RK3.TVD", is shown before value 2, "RK4", which puts the two RK3 variants side by
    // side.
    static const QVector<int> values{0, 1, 3, 2};
    return values;
}

const QStringList &FrisaImplicitSchemeNames()
{
    static const QStringList names{"PGS", "LGS", "ADI", "DDADI", "DDADII"};
    return names;
}

const QVector<int> &FrisaImplicitSchemeValues()
{
    // "LGS" is shown first although it is stored as 1; "PGS" keeps 0.
    static const QVector<int> values{1, 0, 2, 3, 4};
    return values;
}

const QStringList &FrisaTimeMarchingNames()
{
    static const QStringList names{"Steady State", "Dual Time", "Unsteady"};
    return names;
}

const QVector<int> &FrisaTimeMarchingValues()
{
    static const QVector<int> values{0, 1, 2};
    return values;
}

const QStringList &FrisaTemporalOrderNames()
{
    static const QStringList names{"2nd", "1st", "Blend"};
    return names;
}

const QStringList &FrisaTemporalOrderKeywords()
{
    // Second order is value 0 and has no suffix, so the bare command word stands for "2nd".
    static const QStringList keywords{"", ".1st", ".blend"};
    return keywords;
}

const QVector<int> &FrisaTemporalOrderValues()
{
    // Shown as 1st, 2nd, Blend. Row 0 is value 1, so a row number must not be stored as it is.
    static const QVector<int> values{1, 0, 2};
    return values;
}

const QStringList &FrisaSpatialOrderNames()
{
    static const QStringList names{"1st", "Upwind 2", "Upwind 3 Biased", "Default", "MP4", "MP5", "WENO5"};
    return names;
}

const QStringList &FrisaSpatialOrderKeywords()
{
    static const QStringList keywords{"1st", "uw2", "uw3", "", "mp4", "mp5", "weno5"};
    return keywords;
}

const QVector<int> &FrisaSpatialOrderValues()
{
    // "Default" (3) moves to the last row, and MP4, MP5 and WENO5 (4 to 6) close the gap.
    static const QVector<int> values{0, 1, 2, 4, 5, 6, 3};
    return values;
}

const QVector<qint64> &FrisaSpatialOrderNumbers()
{
    // Indexed by stored value, not by row: value 6, "WENO5", gives 5, the same as "MP5" at value
    // 5. The -1 of "Default" is a marker and must be tested before any comparison of orders.
    static const QVector<qint64> numbers{1, 2, 3, -1, 4, 5, 5};
    return numbers;
}

const QStringList &FrisaSpatialOrderSubTypeNames()
{
    static const QStringList names{"Cons", "Prim", "Char", "Default"};
    return names;
}

const QStringList &FrisaSpatialOrderSubTypeKeywords()
{
    static const QStringList keywords{"cons", "prim", "char", ""};
    return keywords;
}

const QVector<int> &FrisaSpatialOrderSubTypeValues()
{
    // Shown as Char, Cons, Prim, Default.
    static const QVector<int> values{2, 0, 1, 3};
    return values;
}

const QStringList &FrisaLimiterNames()
{
    static const QStringList names{"None",      "1st",         "Koren",           "Minmod",
                                   "Vanalbada", "Vanalbada.P", "Vanalbada.P.All", "MLP"};
    return names;
}

const QVector<int> &FrisaLimiterValues()
{
    static const QVector<int> values{0, 1, 2, 3, 4, 5, 6, 7};
    return values;
}

const QStringList &FrisaConvectionFluxNames()
{
    static const QStringList names{"HLLC.D", "HLLC.R", "AUSM.UP", "MAPS",  "AUSM.JCAM13",
                                   "LDFSS.01", "LDFSS.JCAM13", "SLAU", "AUFS", "AUFSR",
                                   "AUFSR+", "AUFSR.JCAM13", "AUSM.DV", "STEGER", "AUSM.PW"};
    return names;
}

const QStringList &FrisaConvectionFluxKeywords()
{
    // Not a plain lower-casing of the captions: "HLLC.D" becomes "hllc.davis", and "AUFSR.JCAM13"
    // becomes "aufsr+.jcam13" with a plus sign its caption lacks.
    static const QStringList keywords{"hllc.davis", "hllc.roe", "ausm.up", "maps",  "ausm.jcam13",
                                      "ldfss.01", "ldfss.jcam13", "slau", "aufs", "aufsr",
                                      "aufsr+", "aufsr+.jcam13", "ausm.dv", "steger", "ausm.pw"};
    return keywords;
}

const QVector<int> &FrisaConvectionFluxValues()
{
    // Groups the AUSM variants: after value 2, "AUSM.UP", come 14, "AUSM.PW", 12, "AUSM.DV", and
    // 4, "AUSM.JCAM13". "STEGER" (13) ends the list.
    static const QVector<int> values{0, 1, 2, 14, 12, 4, 3, 5, 6, 7, 8, 9, 10, 11, 13};
    return values;
}

const QStringList &FrisaConvectionJacobianNames()
{
    static const QStringList names{"HLLC", "Vanleer",        "Rossow",          "Rossow Low Mach [Old]", "MAPS",
                                   "Roe",  "Steger-Warming", "Rossow Low Mach", "Analytical"};
    return names;
}

const QStringList &FrisaConvectionJacobianKeywords()
{
    static const QStringList keywords{"hllc", "vanleer", "rossow",         "rossow.lowmach.old", "maps",
                                      "roe",  "steger",  "rossow.lowmach", "analytic"};
    return keywords;
}

const QVector<int> &FrisaConvectionJacobianValues()
{
    // Value 7, "Rossow Low Mach", is shown just before value 3, its "[Old]" namesake, which keeps
    // its number so that files holding 3 still resolve.
    static const QVector<int> values{0, 1, 2, 7, 3, 4, 5, 6, 8};
    return values;
}

const QStringList &FrisaDeltaQVariableKeywords()
{
    // Case matters here: "T" and "cY" are not lower-cased like the rest.
    static const QStringList keywords{"p", "T", "r", "pg", "pv", "cY"};
    return keywords;
}

const QVector<int> &FrisaDeltaQVariableValues()
{
    static const QVector<int> values{0, 1, 2, 3, 4, 5};
    return values;
}

const QStringList &FrisaCFLGrowthNames()
{
    static const QStringList names{"Linear", "Exponential", "TanH"};
    return names;
}
