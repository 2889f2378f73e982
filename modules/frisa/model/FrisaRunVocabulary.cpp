/*
 * Keeps the help sets in one function-local static and hands out their lists by reference, each
 * list function going through the range check in HelpSet.
 */
#include "modules/frisa/model/FrisaRunVocabulary.h"

namespace {

// The set asked for; an empty one for a number that names no set.
const SFrisaHelpSet &HelpSet(int helpSet)
{
    // Static, so that the reference returned for a bad number such as -1 or 3 stays valid after
    // the call.
    static const SFrisaHelpSet none;
    return helpSet >= 0 && helpSet < kFrisaHelpSetCount ? FrisaHelpSets()[size_t(helpSet)] : none;
}

} // namespace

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
