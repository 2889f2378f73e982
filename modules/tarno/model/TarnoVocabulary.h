#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

// The captions, input-file keywords and code lists of the Tarno module,
// by the value stored in the packs, and its seven solver systems: 0 blocks,
// 1 boundary condition, 2 solve, 3 ablation energy equation, 4 ablation
// gas, 5 ablation decomposition, 6 ablation grid movement.

constexpr int kTarnoSystemCount = 7;

QStringList TarnoBCTypeNames();
QStringList TarnoBCTypeKeywords();
QStringList TarnoBCSubTypeNames();
// The subtypes a boundary condition of the type offers: 1 to 5 for a wall,
// none otherwise.
QVector<qint64> TarnoBCSubTypeCodes(qint64 bcType);
QStringList TarnoEOSNames();
QStringList TarnoEOSKeywords();
QVector<qint64> TarnoEOSCodes();
QStringList TarnoOutputFormatNames();
QStringList TarnoOutputFormatKeywords();
QStringList TarnoMethodNames();
QStringList TarnoMethodKeywords();
// Row-aligned: an ablation simulation marches only unsteady (1).
QStringList TarnoTimeMarchingNames(bool ablation);
QVector<qint64> TarnoTimeMarchingCodes(bool ablation);

// Empty outside 0 to 6.
QStringList TarnoSystemKeys(int system);
QStringList TarnoSystemNames();
QIcon TarnoSystemIcon(int system);

// The log and plot parameters of each system with their descriptions, in
// the order the help text lists them.
struct STarnoParameterTables {
    std::array<QStringList, kTarnoSystemCount> logNames;
    std::array<QStringList, kTarnoSystemCount> logDescriptions;
    std::array<QStringList, kTarnoSystemCount> plotNames;
    std::array<QStringList, kTarnoSystemCount> plotDescriptions;
};
// Adds the entries of the help text to the tables: "[section]" picks the
// system, "{-log}" or "{-plot}" the kind, "<name> description" lines are
// entries; a name already listed for the system and kind adds nothing.
void ParseTarnoHelpText(const QString &text, STarnoParameterTables &tables);
// Fills the process-wide tables from the embedded help text; a missing
// resource leaves them as they are.
void ReadTarnoHelpFile();

// The process-wide lists of a system (0 to 6).
const QStringList &TarnoLogParameterNames(int system);
const QStringList &TarnoLogParameterDescriptions(int system);
const QStringList &TarnoPlotParameterNames(int system);
const QStringList &TarnoPlotParameterDescriptions(int system);
