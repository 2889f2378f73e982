#include "modules/frisa/model/FrisaRunVocabulary.h"

SFrisaHelpSets &FrisaHelpSets()
{
    static SFrisaHelpSets sets;
    return sets;
}

const QStringList &FrisaLogParameterKeywords(int helpSet) { return FrisaHelpSets().at(size_t(helpSet)).LogKeywords; }

const QStringList &FrisaLogParameterDescriptions(int helpSet)
{
    return FrisaHelpSets().at(size_t(helpSet)).LogDescriptions;
}

const QStringList &FrisaOutputParameterKeywords(int helpSet)
{
    return FrisaHelpSets().at(size_t(helpSet)).OutputKeywords;
}

const QStringList &FrisaOutputParameterDescriptions(int helpSet)
{
    return FrisaHelpSets().at(size_t(helpSet)).OutputDescriptions;
}

const QStringList &FrisaOutputParameterTags(int helpSet) { return FrisaHelpSets().at(size_t(helpSet)).OutputTags; }
