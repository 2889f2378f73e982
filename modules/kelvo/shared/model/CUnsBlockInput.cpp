/*
 * Writes a block's section of the Kelvo input file: its name, grid, scale and boundary conditions.
 * WriteBlockSection heads the section and calls WriteBCSection for the block's conditions, which
 * takes the type word from GetBCKeyword and leaves a condition out when that word is empty. The
 * grid is the remote file name when the simulation runs on a server, and the local grid file
 * otherwise. MissingGridRefusal writes nothing: it returns a sentence saying why the block has no
 * grid, or an empty string when it has one.
 */
#include "modules/kelvo/shared/model/CUnsBlock.h"

#include "core/items/BoundaryConditionKeys.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/kelvo/model/blocks/KelvoBCVocabulary.h"
#include "modules/kelvo/model/solver/KelvoInputText.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace
{
constexpr qint64 kOutletSubType = 12;
constexpr qint64 kWallType = 0;
constexpr qint64 kNotSetDistance = 2;
constexpr qint64 kAnyId = 999999;

const CKelvoSimulation *KelvoSimulation(const CUnsBlock &block)
{
    // Null when the block's simulation is of another kind; the callers below test for it.
    return dynamic_cast<const CKelvoSimulation *>(
        CSimulationManager::Instance()->FindSimulation(block.GetSimulationId()));
}

struct SFlowPair {
    const char *parameter;
    const char *keyword;
};

QVector<SFlowPair> FlowPairs(double entry)
{
    // The unset marker is tested before the conversion, so it counts as code 0 and is not
    // truncated into some other code.
    const qint64 code = entry == CUnsBlock::kNotSet ? 0 : qint64(entry);
    QVector<SFlowPair> pairs;
    if (code == 0)
        pairs = {{"Mach", "mach"}, {"Alpha", "alpha"}, {"Beta", "beta"}};
    else if (code == 1 || code == 2)
        pairs = {{"Velocity", "velocity.magnitude"}, {"Alpha", "alpha"}, {"Beta", "beta"}};
    else if (code == 3)
        pairs = {{"Vx", "u"}, {"Vy", "v"}, {"Vz", "w"}};
    // Pressure follows for any code: 3 gives u, v, w, p, while a code outside 0 to 3 gives p
    // alone.
    pairs.append(SFlowPair{"Pressure", "p"});
    return pairs;
}
} // namespace

QString CUnsBlock::MissingGridRefusal() const
{
    const ISimulation *simulation = FindSimulation();
    const bool remote = simulation && simulation->GetBool("Run.IsRemoteServer", false);
    // A remote file cannot be looked up from here, so its name is enough; a local file has to
    // exist.
    if ((remote && !GetString(QStringLiteral("Grid.RemoteFileName"), QString()).isEmpty()) ||
        QFileInfo(GetGridFile()).isFile())
        return QString();
    if (GetGridFile().isEmpty())
        return QStringLiteral("block \"%1\" has no grid: it names no grid file").arg(GetName(0));
    return QStringLiteral("block \"%1\" has no grid: its grid file %2 was not found")
        .arg(GetName(0), GetGridFile());
}

QString CUnsBlock::GetGridPrefix() const
{
    const CKelvoSimulation *simulation = KelvoSimulation(*this);
    const bool remote = simulation && simulation->GetBool("Run.IsRemoteServer", false);
    const QString path = remote ? GetString(QStringLiteral("Grid.RemoteFileName"), QString()) : GetGridFile();
    const QFileInfo info(path);
    // The last suffix alone is dropped: "/data/wing.v2.cgns" becomes "/data/wing.v2".
    QString prefix = info.path() + QLatin1Char('/') + info.completeBaseName();
    // A remote path means the server's folders, not this machine's.
    if (!remote)
        prefix = QDir().absoluteFilePath(prefix);
    // Done last, so that spaces in a working directory added just above are replaced too: "/my
    // grids/wing" becomes "/my?grids/wing".
    return prefix.replace(QLatin1Char(' '), QLatin1Char('?'));
}

QString CUnsBlock::GetBCKeyword(qint64 bcId) const
{
    const CKelvoSimulation *simulation = KelvoSimulation(*this);
    if (!simulation)
        return QString();
    const CKelvoSolver &solver = simulation->GetSolverSettings();
    // The defaults here (type 0, subtype 1, flow regime 2) are repeated in WriteBCSection; keep
    // them equal, or the type word and the mass flow line could disagree about one condition.
    return ResolveKelvoBCKeyword(GetInt(QStringLiteral("BC.%1.BCType").arg(bcId), 0),
                                 GetInt(QStringLiteral("BC.%1.BCSubType").arg(bcId), 1),
                                 solver.GetInt("Physical.FlowRegime", 2), solver.GetInt("Turb.WallFunction", 0));
}

void CUnsBlock::WriteBlockSection(QTextStream &out) const
{
    const CKelvoSimulation *simulation = KelvoSimulation(*this);
    if (!simulation)
        return;
    WriteKelvoBanner(out, QStringLiteral("UNS"));
    out << "--uns\n";
    out << "\t-name " << GetName(0) << "\n";
    const bool remote = simulation->GetBool("Run.IsRemoteServer", false);
    const QString path = remote ? GetString(QStringLiteral("Grid.RemoteFileName"), QString()) : GetGridFile();
    // The path is chosen as in GetGridPrefix, so that format and prefix speak of the same file.
    // Any suffix but cgns, in either letter case, is written as starcd.
    const bool cgns = QFileInfo(path).suffix().compare(QLatin1String("cgns"), Qt::CaseInsensitive) == 0;
    out << "\t-prefix." << (cgns ? "cgns" : "starcd") << " " << GetGridPrefix() << "\n";
    // The scope is the triple 0, block id, kAnyId for the block as a whole; a condition uses 1,
    // block id, condition id.
    simulation->GetSolverSettings().WriteScopeOutputs(IVector3D::Set(0, GetId(), kAnyId), out);
    const double scale = GetGridScale();
    if (scale != kNotSet) {
        const QString number = KelvoInputNumber(scale);
        out << "\t-scale " << number << " " << number << " " << number << "\n";
    }
    for (const qint64 bcId : GetBCIds())
        WriteBCSection(bcId, out);
}

void CUnsBlock::WriteBCSection(qint64 bcId, QTextStream &out) const
{
    const CKelvoSimulation *simulation = KelvoSimulation(*this);
    const QString keyword = GetBCKeyword(bcId);
    if (!simulation || keyword.isEmpty())
        return;
    const QString prefix = QStringLiteral("BC.%1.").arg(bcId);
    const qint64 type = GetInt(prefix + QStringLiteral("BCType"), 0);
    out << "--bc\n";
    out << "\t-name " << GetString(prefix + QStringLiteral("Name"), QString()) << "\n";
    out << "\t-type " << keyword << "\n";
    const qint64 distance = GetBCIsDistance(bcId);
    // For a wall, 0 writes "-no.wall.distance", 1 writes "-wall.distance" and 2 writes no line.
    if (type == kWallType && distance != kNotSetDistance)
        out << "\t-" << (distance == 0 ? "no." : "") << "wall.distance\n";
    for (const SFlowPair &pair : FlowPairs(GetBCParameter(*this, bcId, QStringLiteral("FlowConditionEntry")))) {
        const double value = GetBCParameter(*this, bcId, QLatin1String(pair.parameter));
        // An unset value leaves its line out, so a condition may carry just some of the words of
        // its entry mode.
        if (value != kNotSet)
            out << "\t-" << pair.keyword << " " << KelvoInputNumber(value) << "\n";
    }
    // The mass flow belongs to an outlet named by its subtype, not to a
    // Symmetry or 2D condition that still holds that subtype.
    const qint64 subType = KelvoEffectiveBCSubType(type, GetInt(prefix + QStringLiteral("BCSubType"), 1),
                                                   simulation->GetSolverSettings().GetInt("Physical.FlowRegime", 2));
    const double massFlow = GetBCParameter(*this, bcId, QStringLiteral("MassFlowRate"));
    if (subType == kOutletSubType && KelvoBCKeywordFromSubType(type) && massFlow != kNotSet)
        out << "\t-mass.flow " << KelvoInputNumber(massFlow) << " \n";
    simulation->GetSolverSettings().WriteScopeOutputs(IVector3D::Set(1, GetId(), bcId), out);
}
