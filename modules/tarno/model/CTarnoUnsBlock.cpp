/*
 * Turns one grid block and its boundary conditions into text sections of the solver's input file.
 * WriteBlockSection writes the block's own lines and then calls WriteBCSection for each boundary
 * condition id. Block values come from the block itself, while solver settings and the remote
 * switch come from the owning simulation, which is looked up by id at each use and may be null.
 * The grid is written as a directory and a prefix, worked out apart by GetGridDirectory and
 * GetPrefixName but under the same remote switch.
 */
#include "modules/tarno/model/CTarnoUnsBlock.h"

#include "core/items/BoundaryConditionKeys.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/SolverPackEntries.h"
#include "modules/tarno/files/TarnoInputSections.h"
#include "modules/tarno/model/CTarnoBCSelectable.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/TarnoVocabulary.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace
{
// Pairs the name under which GetBCParameter finds a value with the keyword written for it.
struct SParameter {
    const char *name;
    const char *keyword;
};

const QString kPrefixName = QStringLiteral("Grid.PrefixName");

// The row order is the order of the lines in a "--bc" section. The two Robin values are not
// listed, because they share one line.
const SParameter kParameters[] = {{"Temperature", "Ts"}, {"Pressure", "Pg"},  {"Qs", "qs"},       {"RadEq", "rad.eq"},
                                  {"TInf", "T.inf"},     {"Conv", "conv"},    {"Hr", "Hr"},       {"Lambda", "lambda"},
                                  {"NodeX", "node_x"},   {"NodeY", "node_y"}, {"NodeZ", "node_z"}};
} // namespace

CTarnoUnsBlock::CTarnoUnsBlock() = default;

ISelectable *CTarnoUnsBlock::NewBCSelectable(qint64 viewId, qint64 bcId) const
{
    return new CTarnoBCSelectable(kBCMask, GetSimulationId(), viewId, GetId(), bcId, true);
}

const CTarnoSimulation *CTarnoUnsBlock::Simulation() const
{
    // The cast also gives null when the id belongs to a simulation of another kind.
    return dynamic_cast<const CTarnoSimulation *>(CSimulationManager::Instance()->FindSimulation(GetSimulationId()));
}

QString CTarnoUnsBlock::GetTarnoBCKeyword(qint64 bcId) const
{
    const QStringList keywords = TarnoBCTypeKeywords();
    // An unset type reads as 0 and so yields "solid.wall"; 4 lies past the four keywords and
    // yields an empty string.
    const qint64 type = GetInt(QStringLiteral("BC.%1.BCType").arg(bcId), 0);
    return type >= 0 && type < keywords.size() ? keywords.at(int(type)) : QString();
}

QString CTarnoUnsBlock::GetGridDirectory() const
{
    const CTarnoSimulation *simulation = Simulation();
    const bool remote = simulation && simulation->GetBool("Run.IsRemoteServer", false);
    // Without a simulation the block counts as local.
    const QString path = remote ? GetString(QStringLiteral("Grid.RemoteFileName"), QString()) : GetGridFile();
    // An empty path stands for a file in the current directory.
    const QString directory = path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absolutePath();
    // The copy is needed because replace edits in place: "/data/my case" becomes "/data/my?case".
    return QString(directory).replace(QLatin1Char(' '), QLatin1Char('?'));
}

QString CTarnoUnsBlock::GetPrefixName() const
{
    const CTarnoSimulation *simulation = Simulation();
    if (simulation && simulation->GetBool("Run.IsRemoteServer", false))
        return GetName(0);
    return GetString(kPrefixName, GetName(0));
}

// A block with prefix "wing" and grid file "wing.msh" that takes "wing2.msh" gets the prefix
// "wing2"; a prefix that differs from the old base name is kept.
QString CTarnoUnsBlock::TakeGridFile(const QString &file)
{
    // The import names a block of a whole file, or of a STAR-CD deck, after
    // the file.
    if (GetString(kPrefixName, GetName(0)) == QFileInfo(GetGridFile()).baseName())
        SetString(kPrefixName, QFileInfo(file).baseName(), GetName(0));
    // Comes last because the comparison above needs the old grid file.
    return CUnsBlock::TakeGridFile(file);
}

void CTarnoUnsBlock::WriteBlockSection(QTextStream &out) const
{
    const CTarnoSimulation *simulation = Simulation();
    if (!simulation)
        return;
    const CTarnoSolver &solver = simulation->GetTarnoSolver();
    WriteTarnoBanner(out, 5, "UNS");
    out << "--uns\n\t-name " << GetName(0) << "\n";
    out << "\t-prefix.starcd " << GetGridDirectory() << "/" << GetPrefixName() << "\n";
    const qint64 materials = GetMaterialCount(solver);
    for (qint64 n = 0; n < materials; ++n) {
        // The first material that lists this block wins, so at most one "-material" line is
        // written.
        if (GetMaterialBlockList(solver, n).contains(GetId())) {
            out << "\t-material " << GetMaterialName(solver, n) << "\n";
            break;
        }
    }
    WriteScopeParameterLines(solver, IVector3D{0, GetId(), kAnyScope}, out);
    const double scale = GetGridScale();
    // One factor serves all three axes: 0.5 is written three times, and an unset scale writes no
    // line.
    if (scale != kNotSet) {
        const QString number = TarnoInputNumber(scale);
        out << "\t-scale " << number << " " << number << " " << number << "\n";
    }
    for (const qint64 bcId : GetBCIds())
        WriteBCSection(bcId, out);
}

void CTarnoUnsBlock::WriteBCSection(qint64 bcId, QTextStream &out) const
{
    const QString keyword = GetTarnoBCKeyword(bcId);
    // Checked here too, since this method can be called without WriteBlockSection.
    if (!Simulation() || keyword.isEmpty())
        return;
    out << "--bc\n\t-name " << GetString(QStringLiteral("BC.%1.Name").arg(bcId), QString()) << "\n";
    out << "\t-type " << keyword << "\n";
    for (const SParameter &parameter : kParameters) {
        const double value = GetBCParameter(*this, bcId, QLatin1String(parameter.name));
        // Only the kNotSet marker suppresses a line; a parameter of 0 is written.
        if (value != kNotSet)
            out << "\t-" << parameter.keyword << " " << TarnoInputNumber(value) << "\n";
    }
    // The pair goes out only when both values are set; one alone writes nothing.
    const double a = GetBCParameter(*this, bcId, QStringLiteral("Robin_A"));
    const double g = GetBCParameter(*this, bcId, QStringLiteral("Robin_G"));
    if (a != kNotSet && g != kNotSet)
        out << "\t-robin " << TarnoInputNumber(a) << " " << TarnoInputNumber(g) << "\n";
}
