/*
 * Holds the module's fixed word lists and fills the tables of log and plot parameters from a help
 * text. ReadTarnoHelpFile loads the embedded text and passes it to ParseTarnoHelpText, which sorts
 * entries by system and kind; the four parameter getters then read the same process-wide tables.
 * Those lists stay empty until the help text has been read. Lists that belong together are matched
 * by position, so a row added to one needs its partner in the other.
 */
#include "modules/tarno/model/TarnoVocabulary.h"

#include <QFile>
#include <QTextStream>

namespace
{
struct SSystem {
    const char *key;
    const char *name;
    const char *icon;
};

// The position is the system number used throughout, and the key is what a "[section]" line of the
// help text must contain.
const SSystem kSystems[kTarnoSystemCount] = {
    {"--uns", "Blocks", ":/Icons/zone.ico"},
    {"--bc", "Boundary Condition", ":/Icons/boundary.ico"},
    {"--solve", "Solve", ":/Icons/solver.png"},
    {"ablation.energy.eq", "Ablation Energy Eq", ":/Icons/flow.png"},
    {"ablation.gas", "Ablation Gas", ":/Icons/flow.png"},
    {"ablation.decomposition", "Ablation Decomposition", ":/Icons/flow.png"},
    {"ablation.grid.movement", "Ablation Grid Movement", ":/Icons/flow.png"},
};

bool IsSystem(int system)
{
    return system >= 0 && system < kTarnoSystemCount;
}

// Built on first use and shared by the reader and the getters; access is not locked.
STarnoParameterTables &Tables()
{
    static STarnoParameterTables tables;
    return tables;
}

// The text before the first closing mark with every opening mark removed.
QString MarkedWord(const QString &line, QChar open, QChar close)
{
    // Without a closing mark, indexOf gives -1 and left returns the whole line, so "[--bc" still
    // reads as "--bc".
    QString word = line.left(line.indexOf(close));
    return word.remove(open);
}
} // namespace

QStringList TarnoBCTypeNames()
{
    // The fifth name is empty and has no partner among the four keywords.
    return {"Wall", "Axis", "Symmetry", "2D", QString()};
}
QStringList TarnoBCTypeKeywords()
{
    return {"solid.wall", "axis", "symmetry", "2d"};
}
QStringList TarnoBCSubTypeNames()
{
    // The empty first name keeps position and code equal: code 1 is "Temperature".
    return {QString(), "Temperature", "Heat Flux", "Convection", "Robin", "Radiation"};
}
QVector<qint64> TarnoBCSubTypeCodes(qint64 bcType)
{
    return bcType == 0 ? QVector<qint64>{1, 2, 3, 4, 5} : QVector<qint64>();
}
QStringList TarnoEOSNames()
{
    return {"Ablation"};
}
QStringList TarnoEOSKeywords()
{
    return {"eos.ablation"};
}
QVector<qint64> TarnoEOSCodes()
{
    return {0};
}
QStringList TarnoOutputFormatNames()
{
    return {"CGNS", "MORVA"};
}
QStringList TarnoOutputFormatKeywords()
{
    return {"cgns", "morva"};
}
QStringList TarnoMethodNames()
{
    return {"Implicit (Krylov)", "Explicit"};
}
QStringList TarnoMethodKeywords()
{
    return {".petsc", ".euler"};
}
QStringList TarnoTimeMarchingNames(bool ablation)
{
    // Position and code differ for ablation: row 0 is "Unsteady", whose code is 1, so a chosen row
    // must be translated through TarnoTimeMarchingCodes.
    return ablation ? QStringList{"Unsteady"} : QStringList{"Steady State", "Unsteady"};
}
QVector<qint64> TarnoTimeMarchingCodes(bool ablation)
{
    return ablation ? QVector<qint64>{1} : QVector<qint64>{0, 1};
}

QStringList TarnoSystemKeys(int system)
{
    return IsSystem(system) ? QStringList{QString::fromLatin1(kSystems[system].key)} : QStringList();
}

QStringList TarnoSystemNames()
{
    QStringList names;
    for (const SSystem &system : kSystems)
        names.append(QString::fromLatin1(system.name));
    return names;
}

QIcon TarnoSystemIcon(int system)
{
    return IsSystem(system) ? QIcon(QString::fromLatin1(kSystems[system].icon)) : QIcon();
}

void ParseTarnoHelpText(const QString &text, STarnoParameterTables &tables)
{
    enum class Kind_e { None, Log, Plot };
    // One past the last system means that no known section is open.
    int system = kTarnoSystemCount;
    Kind_e kind = Kind_e::None;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QString name = MarkedWord(line, QLatin1Char('['), QLatin1Char(']'));
            // Reset before the search, so the entries of an unknown section are dropped instead of
            // landing in the section before it.
            system = kTarnoSystemCount;
            for (int n = 0; n < kTarnoSystemCount; ++n) {
                if (TarnoSystemKeys(n).contains(name)) {
                    system = n;
                    break;
                }
            }
            // Each section has to name its kind again before its entries count.
            kind = Kind_e::None;
            continue;
        }
        if (line.startsWith(QLatin1Char('{'))) {
            const QString word = MarkedWord(line, QLatin1Char('{'), QLatin1Char('}'));
            kind = word == QLatin1String("-log")    ? Kind_e::Log
                   : word == QLatin1String("-plot") ? Kind_e::Plot
                                                    : Kind_e::None;
            continue;
        }
        // An entry needs a known section and a kind; other text is passed over.
        if (kind == Kind_e::None || !IsSystem(system) || !line.startsWith(QLatin1Char('<')))
            continue;
        QStringList &names = kind == Kind_e::Log ? tables.logNames[system] : tables.plotNames[system];
        QStringList &descriptions =
            kind == Kind_e::Log ? tables.logDescriptions[system] : tables.plotDescriptions[system];
        const int first = line.indexOf(QLatin1Char('>'));
        const QString name = MarkedWord(line, QLatin1Char('<'), QLatin1Char('>'));
        // The check runs against the tables handed in, so parsing the same text twice adds nothing
        // and the first description stays.
        if (names.contains(name))
            continue;
        QString description;
        if (first >= 0) {
            const int second = line.indexOf(QLatin1Char('>'), first + 1);
            // The description ends at a second ">" if there is one: "<Tmax> peak value > note" has
            // marks at 5 and 18 and gives "peak value". Without a second mark the length -1 takes
            // the rest of the line.
            description = line.mid(first + 1, second < 0 ? -1 : second - first - 1).trimmed();
        }
        // Name and description are appended together, even when the description is empty, to keep
        // both lists aligned by row.
        names.append(name);
        descriptions.append(description);
    }
}

void ReadTarnoHelpFile()
{
    QFile file(QStringLiteral(":/modules/tarno/files/tarno_help_file.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    ParseTarnoHelpText(QTextStream(&file).readAll(), Tables());
}

const QStringList &TarnoLogParameterNames(int system)
{
    // The bounds-checked at throws std::out_of_range for a bad system; -1 turns into a huge index
    // and throws as well.
    return Tables().logNames.at(size_t(system));
}
const QStringList &TarnoLogParameterDescriptions(int system)
{
    return Tables().logDescriptions.at(size_t(system));
}
const QStringList &TarnoPlotParameterNames(int system)
{
    return Tables().plotNames.at(size_t(system));
}
const QStringList &TarnoPlotParameterDescriptions(int system)
{
    return Tables().plotDescriptions.at(size_t(system));
}
