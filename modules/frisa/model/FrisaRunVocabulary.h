#pragma once

#include <QStringList>

#include <array>

// The log columns and output parameters a solver help text lists, one set
// per help text. Entry k of one list belongs to entry k of the others of the
// same set.
struct SFrisaHelpSet
{
    QStringList LogKeywords;
    QStringList LogDescriptions;
    QStringList OutputKeywords;
    QStringList OutputDescriptions;
    QStringList OutputTags;
};

// Help set 0 is read from the Frisa help, 1 from the Vrek help, 2 from the
// last help text that opened.
constexpr int kFrisaHelpSetCount = 3;
using SFrisaHelpSets = std::array<SFrisaHelpSet, kFrisaHelpSetCount>;

// The process-wide sets, empty until the module loads its help texts; the
// loaders fill them, everyone else reads them.
SFrisaHelpSets &FrisaHelpSets();

// The lists of a help set (0, 1 or 2); empty for any other number.
const QStringList &FrisaLogParameterKeywords(int helpSet);
const QStringList &FrisaLogParameterDescriptions(int helpSet);
const QStringList &FrisaOutputParameterKeywords(int helpSet);
const QStringList &FrisaOutputParameterDescriptions(int helpSet);
const QStringList &FrisaOutputParameterTags(int helpSet);
