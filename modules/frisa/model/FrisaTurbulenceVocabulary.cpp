/*
 * Supplies the fixed caption, keyword and value lists of the wall function and hybrid blending
 * options, the stored value being the index into captions and keywords.
 */
#include "modules/frisa/model/FrisaTurbulenceVocabulary.h"

// Entries keep the order (and spelling) of the stored values: the index of a
// caption is what simulation files hold.

QStringList FrisaWallFunctionNames()
{
    return {"None", "Automatic", "Default", "Nichols"};
}

QStringList FrisaWallFunctionKeywords()
{
    // Values 0 and 2 have empty keywords, so the entries must stay to keep 3 on the Nichols one.
    return {"", " automatic.wall.func.incompressible", "", " nichols.wall.func"};
}

QVector<int> FrisaWallFunctionValues()
{
    // Display order by stored value: Default, Automatic, Nichols, None.
    return {2, 1, 3, 0};
}

const QStringList &FrisaHybridBlendFunctionNames()
{
    static const QStringList names{"None", "DES", "DUCROS", "LARSSON", "TRAVIN", "FSM", "Default"};
    return names;
}

const QStringList &FrisaHybridBlendFunctionKeywords()
{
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
    static const QVector<int> values{0, 1};
    return values;
}
