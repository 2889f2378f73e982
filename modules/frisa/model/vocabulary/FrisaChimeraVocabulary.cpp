/*
 * Supplies the captions, input-file keywords and numeric values used for overset grid assembly,
 * plus the built-in weights of the minimisation priorities. Within a family the lists run in
 * parallel, so one index selects the caption together with its keyword or value, and a change to
 * one list has to be made in its partners. The lists are built on first use and then shared by
 * const reference.
 */
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"

// Entries keep the order (and spelling) of the stored values: the index of a
// caption is what simulation files hold.

const QStringList &FrisaAutoEnclaveNames()
{
    static const QStringList names{"None", "Match", "Differ", "All"};
    return names;
}

const QStringList &FrisaAutoEnclaveKeywords()
{
    static const QStringList keywords{"", "auto.enclave.match", "auto.enclave.differ", ""};
    return keywords;
}

const QStringList &FrisaCuttingAlgorithmNames()
{
    // CSolver falls back to index 2 when nothing is stored, which is "Front Tree" in this order.
    static const QStringList names{"Global", "Front", "Front Tree"};
    return names;
}

const QStringList &FrisaCuttingAlgorithmKeywords()
{
    static const QStringList keywords{"auto.alg.global", "auto.alg.front", "auto.alg.front.tree"};
    return keywords;
}

const QStringList &FrisaSuitabilityNames()
{
    // The index is the criterion number that FrisaDefaultParameterValue and
    // CSolver::GetSuitabilityValue take.
    static const QStringList names{"Wall Distance", "Cell Volume", "Max Diagonal", "Min Diagonal", "Live", "Constant"};
    return names;
}

const QStringList &FrisaSuitabilityKeywords()
{
    static const QStringList keywords{"auto.suitability.distance", "auto.suitability.volume",
                                      "auto.suitability.max.diag", "auto.suitability.min.diag",
                                      "auto.suitability.live",     "auto.suitability.constant"};
    return keywords;
}

const QStringList &FrisaMinimizationPriorityNames()
{
    // Positions 0 to 4 have a built-in weight in FrisaDefaultParameterValue; "Custom" and
    // "Default", at 5 and 6, lie outside that table.
    static const QStringList names{"Highest", "High", "Normal", "Low", "Lowest", "Custom", "Default"};
    return names;
}

double FrisaDefaultParameterValue(qint64 priority, qint64 criterion)
{
    static const double maxDiagonal[] = {0.1, 0.5, 1.0, 1.5, 1.0e10};
    // Only criterion 2, "Max Diagonal", carries a built-in weight. The priority bounds also
    // protect the array access: priority 3 ("Low") gives 1.5 for criterion 2 and 0 for criterion
    // 1, and priority 5 gives 0 throughout.
    if (criterion != 2 || priority < 0 || priority > 4)
        return 0.0;
    return maxDiagonal[priority];
}

const QStringList &FrisaSurfaceCutNames()
{
    static const QStringList names{"None", "Far", "Near", "Tight", ""};
    return names;
}

const QStringList &FrisaSurfaceCutKeywords()
{
    static const QStringList keywords{"no", "far", "near", "tight", ""};
    return keywords;
}

const QVector<int> &FrisaSurfaceCutValues()
{
    // One value for each caption of FrisaSurfaceCutNames; here value and position happen to be
    // equal.
    static const QVector<int> values{0, 1, 2, 3, 4};
    return values;
}

const QStringList &FrisaAutoForceNames()
{
    static const QStringList names{"Distance", "Surface", "Index", "Priority", "Default"};
    return names;
}

const QVector<int> &FrisaAutoForceValues()
{
    static const QVector<int> values{0, 1, 2, 3, 4};
    return values;
}

const QStringList &FrisaTrilinearNames()
{
    static const QStringList names{"None", "Trilinear Only", "Trilinear & Logi"};
    return names;
}

const QStringList &FrisaTrilinearKeywords()
{
    // The order follows FrisaTrilinearNames, so "Trilinear & Logi" at index 2 pairs with
    // "tri.linear.or.logical".
    static const QStringList keywords{"", "tri.linear", "tri.linear.or.logical"};
    return keywords;
}

const QStringList &FrisaInterpolationWeightNames()
{
    static const QStringList names{"Shepard1", "Shepard2", "Microsphere1", "Microsphere2"};
    return names;
}

const QVector<int> &FrisaInterpolationWeightValues()
{
    static const QVector<int> values{0, 1, 2, 3};
    return values;
}

const QStringList &FrisaChimeraModeNames()
{
    static const QStringList names{"Automatic", "Manual", "Default"};
    return names;
}

const QStringList &FrisaChimeraModeKeywords()
{
    static const QStringList keywords{"auto", "manual", ""};
    return keywords;
}

const QVector<int> &FrisaChimeraModeValues()
{
    static const QVector<int> values{0, 1, 2};
    return values;
}

const QStringList &FrisaOverlapMethodNames()
{
    static const QStringList names{"None", "Overlap", "Project", "Seek"};
    return names;
}

const QStringList &FrisaOverlapMethodKeywords()
{
    // Index 0 pairs the caption "None" with the keyword "forcing", so that choice has a keyword of
    // its own.
    static const QStringList keywords{"forcing", "force.overlap", "force.project", "force.seek"};
    return keywords;
}

const QStringList &FrisaBCDetectNames()
{
    static const QStringList names{"Default", "No Slip", "Impermeable", "Disable"};
    return names;
}

const QVector<int> &FrisaBCDetectValues()
{
    // Position and value differ here: "No Slip" is at position 1 with value 2, and "Impermeable"
    // at position 2 with value 1. Converting between them has to go through this list.
    static const QVector<int> values{0, 2, 1, 3};
    return values;
}
