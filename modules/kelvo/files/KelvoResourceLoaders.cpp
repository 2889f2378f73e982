/*
 * Reads the parameter vocabulary for plots and logs, and the species table, from embedded
 * resources into two stores that live as long as the process. The accessors return references into
 * those stores, and the parameter lists start empty, so LoadKelvoHelpText has to run before they
 * are useful. Both load functions merely pair a resource path with a store; the Read functions do
 * the work and accept other paths and targets.
 */
#include "modules/kelvo/files/KelvoResourceLoaders.h"

#include "foundation/IPromptService.h"
#include "io/text/SSpeciesTable.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"

#include <QFile>
#include <QTextStream>

namespace
{
enum class Kind_e
{
    None,
    Plot,
    Log
};

// A function-local static is built on first use, so the order in which source files are
// initialised does not matter.
SKelvoParameterLists &ParameterLists()
{
    static SKelvoParameterLists lists;
    return lists;
}

SSpeciesTable &ComponentStore()
{
    static SSpeciesTable table;
    return table;
}

// The text before the first closing mark, with every opening mark removed.
QString HeaderText(const QString &line, QChar open, QChar close)
{
    return line.section(close, 0, 0).remove(open);
}

// Appends to both lists together so positions keep matching; a repeated name is skipped and its
// first description stays. For example, "<mach> Mach number" gives the name "mach" and the
// description "Mach number". A second closing mark would end the description.
void AddEntry(const QString &line, QStringList &names, QStringList &descriptions)
{
    const QString name = HeaderText(line, QLatin1Char('<'), QLatin1Char('>'));
    if (names.contains(name))
        return;
    names.append(name);
    descriptions.append(line.section(QLatin1Char('>'), 1, 1).trimmed());
}
} // namespace

QString KelvoHelpResource() { return QStringLiteral(":/modules/kelvo/files/morva_help_2_75.txt"); }
QString KelvoComponentResource() { return QStringLiteral(":/modules/kelvo/files/thermo.inp"); }

QStringList &KelvoPlotParameterNames(qint64 scope) { return ParameterLists().PlotNames[scope]; }
QStringList &KelvoPlotParameterDescriptions(qint64 scope) { return ParameterLists().PlotDescriptions[scope]; }
QStringList &KelvoLogParameterNames(qint64 scope) { return ParameterLists().LogNames[scope]; }
QStringList &KelvoLogParameterDescriptions(qint64 scope) { return ParameterLists().LogDescriptions[scope]; }

const QStringList &KelvoComponentNames() { return ComponentStore().Names; }
const QVector<qint64> &KelvoFiveSpeciesAirIndexes() { return ComponentStore().Air5Indexes; }
const QVector<qint64> &KelvoElevenSpeciesAirIndexes() { return ComponentStore().Air11Indexes; }

void LoadKelvoHelpText() { ReadKelvoHelpText(KelvoHelpResource(), ParameterLists()); }

void LoadKelvoComponents() { ReadKelvoComponents(KelvoComponentResource(), ComponentStore()); }

void ReadKelvoHelpText(const QString &path, SKelvoParameterLists &lists)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    Kind_e kind = Kind_e::None;
    qint64 scope = -1;
    QString line;
    while (in.readLineInto(&line)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // A new section cancels the current kind, so entries count only after a brace header
            // within the same section. A negative scope makes the branches below skip the
            // section's entries.
            kind = Kind_e::None;
            scope = FindKelvoSectionScope(HeaderText(line, QLatin1Char('['), QLatin1Char(']')));
        } else if (line.startsWith(QLatin1Char('{'))) {
            const QString name = HeaderText(line, QLatin1Char('{'), QLatin1Char('}'));
            kind = name == QLatin1String("-plot") ? Kind_e::Plot
                   : name == QLatin1String("-log") ? Kind_e::Log
                                                    : Kind_e::None;
        } else if (line.startsWith(QLatin1Char('<')) && scope >= 0 && kind == Kind_e::Plot) {
            AddEntry(line, lists.PlotNames[scope], lists.PlotDescriptions[scope]);
        } else if (line.startsWith(QLatin1Char('<')) && scope >= 0 && kind == Kind_e::Log) {
            AddEntry(line, lists.LogNames[scope], lists.LogDescriptions[scope]);
        }
    }
}

bool ReadKelvoComponents(const QString &path, SSpeciesTable &table)
{
    // Success stays silent; the message box appears only on failure.
    if (table.ReadFile(path))
        return true;
    IPromptService::Instance().Critical(nullptr, QStringLiteral("Read Error"),
                                        QStringLiteral("Failed to load components"));
    return false;
}
