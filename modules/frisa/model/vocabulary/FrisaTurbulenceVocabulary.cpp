/*
 * Supplies the option lists of turbulence modelling, covering the model itself, its hybrid
 * variants, its numerics and its wall and length-scale treatment. As in the other vocabularies,
 * stored values index captions and keywords, and the Values lists give the display order. The
 * hybrid models are the exception: which of them are offered depends on the stored turbulence
 * model, so that list is built for each call. An empty keyword can stand for several choices,
 * which means a stored value cannot always be recovered from its keyword.
 */
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

// Entries keep the order (and spelling) of the stored values: the index of a
// caption is what simulation files hold.

const QStringList &FrisaTurbModelNames()
{
    // QStringLiteral stores UTF-16, so the non-ASCII letter does not depend on the narrow
    // character set; the keyword list spells this entry in plain ASCII.
    static const QStringList names{"TNT", QStringLiteral("SST \u0194RT"), "SST", "SA", "RSM", "EARSM"};
    return names;
}

const QStringList &FrisaTurbModelKeywords()
{
    static const QStringList keywords{"tnt", "sst.gammaRt", "sst", "sa", "rsm", "earsm"};
    return keywords;
}

const QVector<int> &FrisaTurbModelValues()
{
    // Plain "SST" (2) is shown before its variant (1). FrisaHybridModelValues tests these stored
    // numbers, not the rows.
    static const QVector<int> values{0, 2, 1, 3, 4, 5};
    return values;
}

const QStringList &FrisaHybridModelNames()
{
    static const QStringList names{"None", "XLES", "DDES", "IDDES", "PANS"};
    return names;
}

const QStringList &FrisaHybridModelKeywords()
{
    static const QStringList keywords{"", "xles", "ddes", "iddes", "pans"};
    return keywords;
}

QVector<int> FrisaHybridModelValues(qint64 turbModel)
{
    // Model 0, "TNT", offers None and XLES.
    if (turbModel == 0)
        return {0, 1};
    // Model 2, "SST", offers None, DDES, IDDES and PANS. The variant stored as 1 does not match
    // and gets only None.
    if (turbModel == 2)
        return {0, 2, 3, 4};
    // Any other number, known or not, still gets "None", so the choice is never empty.
    return {0};
}

const QStringList &FrisaTurbOrderNames()
{
    static const QStringList names{"1st", "2nd", "MP4", "MP5", "WENO5"};
    return names;
}

const QStringList &FrisaTurbOrderKeywords()
{
    // Value 0, first order, has no suffix; the others bring their own leading dot.
    static const QStringList keywords{"", ".2nd", ".mp4", ".mp5", ".weno5"};
    return keywords;
}

const QVector<int> &FrisaTurbOrderValues()
{
    static const QVector<int> values{0, 1, 2, 3, 4};
    return values;
}

const QStringList &FrisaTurbSchemeNames()
{
    static const QStringList names{"Mean Flow", "PGS", "LGS", "DDADI", "DDADII"};
    return names;
}

const QVector<int> &FrisaTurbSchemeValues()
{
    // Numbered apart from the other scheme families: "DDADI" is 3 here, as in
    // FrisaImplicitSchemeNames, but 4 in FrisaNeqSchemeNames.
    static const QVector<int> values{0, 1, 2, 3, 4};
    return values;
}

const QStringList &FrisaTurbLimiterNames()
{
    // Value 0 means "Mean Flow" here, not "None" as in FrisaLimiterNames; "None" is 4.
    static const QStringList names{"Mean Flow", "1st", "Koren", "Vanalbada", "None", "MLP"};
    return names;
}

const QVector<int> &FrisaTurbLimiterValues()
{
    // Swaps the last two, so "MLP" (5) is shown before "None" (4).
    static const QVector<int> values{0, 1, 2, 3, 5, 4};
    return values;
}

const QStringList &FrisaTurbConvectionJacobianNames()
{
    static const QStringList names{"2021", "Default"};
    return names;
}

const QStringList &FrisaTurbConvectionJacobianKeywords()
{
    static const QStringList keywords{"2021", ""};
    return keywords;
}

const QVector<int> &FrisaTurbConvectionJacobianValues()
{
    // "Default" is shown first but stored as 1; a stored 0 selects "2021".
    static const QVector<int> values{1, 0};
    return values;
}

const QStringList &FrisaRealizeRSMNames()
{
    static const QStringList names{"OMIN", "Simple", "Eig"};
    return names;
}

const QVector<int> &FrisaRealizeRSMValues()
{
    static const QVector<int> values{0, 1, 2};
    return values;
}

const QStringList &FrisaGISShieldNames()
{
    static const QStringList names{"None", "Upwind-Central", "RANS-LES", "All", "Default"};
    return names;
}

const QStringList &FrisaGISShieldKeywords()
{
    // Values 0, 3 and 4 share the empty keyword, so code that must tell None, All and Default
    // apart has to look at the value.
    static const QStringList keywords{"", "central.upwind", "subgrid.scale.filter", "", ""};
    return keywords;
}

const QVector<int> &FrisaGISShieldValues()
{
    static const QVector<int> values{0, 1, 2, 3, 4};
    return values;
}

const QStringList &FrisaSGSLengthNames()
{
    static const QStringList names{"Max", "Volume", "LSQ", "Omega", "SLA", "Default"};
    return names;
}

const QStringList &FrisaSGSLengthKeywords()
{
    static const QStringList keywords{"sg.delta.max",   "sg.delta.volume", "sg.delta.lsq",
                                      "sg.delta.omega", "sg.delta.sla",    ""};
    return keywords;
}

const QVector<int> &FrisaSGSLengthValues()
{
    // Shown as SLA, LSQ, Omega, Max, Volume, Default: row 0 is value 4.
    static const QVector<int> values{4, 2, 3, 0, 1, 5};
    return values;
}

const QStringList &FrisaGridLengthScaleNames()
{
    static const QStringList names{"Volume", "Face Surface", "Default"};
    return names;
}

const QStringList &FrisaGridLengthScaleKeywords()
{
    // "Face Surface" is written as "gl.delta.max", so caption and keyword must be looked up by
    // value, not matched by text.
    static const QStringList keywords{"gl.delta.volume", "gl.delta.max", ""};
    return keywords;
}

const QVector<int> &FrisaGridLengthScaleValues()
{
    static const QVector<int> values{0, 1, 2};
    return values;
}

const QStringList &FrisaFkMethodNames()
{
    static const QStringList names{"Const", "G & H", "F & Y", "Default"};
    return names;
}

const QStringList &FrisaFkMethodKeywords()
{
    static const QStringList keywords{"fk.const", "fk.gah", "fk.fay", ""};
    return keywords;
}

const QVector<int> &FrisaFkMethodValues()
{
    static const QVector<int> values{0, 1, 2, 3};
    return values;
}

const QStringList &FrisaZonalTurbulenceNames()
{
    static const QStringList names{"Inviscid", "No Source", "Baldwin-Lomax", "Default"};
    return names;
}

const QStringList &FrisaZonalTurbulenceKeywords()
{
    static const QStringList keywords{"inviscid", "no.source", "baldwin.lomax", ""};
    return keywords;
}

const QVector<int> &FrisaZonalTurbulenceValues()
{
    static const QVector<int> values{0, 1, 2, 3};
    return values;
}

QStringList FrisaWallFunctionNames()
{
    return {"None", "Automatic", "Default", "Nichols"};
}

QStringList FrisaWallFunctionKeywords()
{
    // The leading space is part of the keyword and separates it from the text it is appended to.
    // "None" and "Default" are both empty.
    return {"", " automatic.wall.func.incompressible", "", " nichols.wall.func"};
}

QVector<int> FrisaWallFunctionValues()
{
    // Shown as Default, Automatic, Nichols, None, so the first row is stored as 2.
    return {2, 1, 3, 0};
}

const QStringList &FrisaHybridBlendFunctionNames()
{
    static const QStringList names{"None", "DES", "DUCROS", "LARSSON", "TRAVIN", "FSM", "Default"};
    return names;
}

const QStringList &FrisaHybridBlendFunctionKeywords()
{
    // "None" has a keyword of its own here, unlike in FrisaHybridModelKeywords; only "Default" is
    // empty.
    static const QStringList keywords{"none", "des", "ducros", "larsson", "travin", "fsm", ""};
    return keywords;
}

const QVector<int> &FrisaHybridBlendFunctionValues()
{
    static const QVector<int> values{0, 1, 2, 3, 4, 5, 6};
    return values;
}

const QStringList &FrisaHybridCentralOrderNames()
{
    static const QStringList names{"2nd", "4th"};
    return names;
}

const QVector<int> &FrisaHybridCentralOrderValues()
{
    // Stored values are indexes, not orders: 1 means "4th".
    static const QVector<int> values{0, 1};
    return values;
}
