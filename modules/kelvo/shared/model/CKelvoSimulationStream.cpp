// The stored forms of the Kelvo simulation: its record and its restart
// identity.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "data/variables/SavedSimulationVariables.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "gui/dialogs/CIssuesDialog.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

namespace
{
// These keys must equal the ones that LoadCgnsSources and SaveSelectedSources write, or the record
// would carry empty lists.
const QString kStructuralSources = QStringLiteral("StructuralSourceFiles");
const QString kStructuralRelative = QStringLiteral("StructuralSourceRelativeFiles");
const QString kSelectedSources = QStringLiteral("SelectedSourceFiles");
const QString kSelectedRelative = QStringLiteral("SelectedSourceRelativeFiles");

// An optional trailing string list: absent at the end of the record.
bool ReadOptionalList(CCheckedStreamReader &in, QStringList &list, bool &present)
{
    // A record that ends here is valid: the result is true, present is false and the list is left
    // as it was. False means that the bytes are there but do not read as a list.
    present = in.BytesLeft() > 0;
    return !present || in.ReadStringList(list);
}
} // namespace

// Works out the relative paths anew at each save, from the folder the simulation file is in now,
// so saving to another folder does not leave old entries behind.
QStringList CKelvoSimulation::RelativeSourcePaths(const QString &listKey, const QString &relativeKey) const
{
    const QStringList sources = GetStringList(listKey, {});
    const QStringList relative = GetStringList(relativeKey, {});
    const QString filePath = GetFilePath();
    const QDir folder = QFileInfo(filePath).absoluteDir();
    QStringList written;
    for (int n = 0; n < sources.size(); ++n) {
        const QString &source = sources.at(n);
        if (!filePath.isEmpty() && !source.isEmpty())
            written.append(folder.relativeFilePath(source));
        else
            written.append(n < relative.size() ? relative.at(n) : source);
    }
    return written;
}

void CKelvoSimulation::WriteContents(QDataStream &out) const
{
    {
        // The inner scope ends this record before the solver bytes are written; Load reads the two
        // as separate byte arrays.
        CInlineByteArray record(out);
        ISimulation::WriteContents(out);
    }
    out << m_Solver.Save();
    out << RelativeSourcePaths(kStructuralSources, kStructuralRelative);
    out << RelativeSourcePaths(kSelectedSources, kSelectedRelative);
    // The user's variables last: files written before they were kept end
    // with the lists above.
    WriteSimulationVariables(out, GetSimulationId());
}

// Reads the whole record into local variables before it touches the simulation, so a cut or
// damaged record returns false with nothing changed.
bool CKelvoSimulation::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream streamReader(bytes);
    CCheckedStreamReader in(streamReader.Stream());
    QByteArray simulationBytes;
    QByteArray solverBytes;
    QStringList structural;
    QStringList selected;
    bool hasStructural = false;
    bool hasSelected = false;
    SCustomVariableLists variables;
    // The order must be that of WriteContents. A record may end before either list.
    if (!in.ReadByteArray(simulationBytes) || !in.ReadByteArray(solverBytes) ||
        !ReadOptionalList(in, structural, hasStructural) || !ReadOptionalList(in, selected, hasSelected) ||
        !ReadSimulationVariables(in, variables))
        return false;
    // A solver pack that does not read refuses the record before the
    // simulation changes, so that the next save cannot lose the settings.
    CDataPack probe;
    if (!probe.Load(solverBytes, version))
        return false;
    if (!ISimulation::Load(simulationBytes, version))
        return false;
    m_Solver.Load(solverBytes, version);
    // Set after the pack is loaded, so that it holds this simulation's id whatever id was saved in
    // it.
    m_Solver.SetInt(QStringLiteral("#SimulationId"), GetSimulationId(), -1);
    // A record without the list keeps the entries from the simulation's own settings. This must
    // come before RestoreStructuralSources, which looks for moved files through them.
    if (hasStructural)
        SetStringList(kStructuralRelative, structural, {});
    if (hasSelected) {
        SetStringList(kSelectedRelative, selected, {});
        QMap<qint64, QString> sources;
        // Called to repair the saved paths; nothing is loaded from the selection. Its result is
        // not used, so a bad selection does not stop the simulation from opening.
        ReadSelectedSources(nullptr, sources);
    }
    if (!RestoreStructuralSources(true))
        return false;
    // The checks of grids and boundary names follow the restored sources, because those decide
    // which grids the blocks have.
    SettleGridIssues(GetSimulationId(), true);
    TellUnplacedBoundaries();
    RestoreSimulationVariables(variables, *this, version);
    UpdateViewSelectables(-1, -1);
    return true;
}

// Written in the order in which RestoreRestartData compares it.
QByteArray CKelvoSimulation::SaveRestartData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << GetModuleType() << GetFilePath() << GetDirectory();
    return bytes;
}

bool CKelvoSimulation::RestoreRestartData(const QByteArray &bytes)
{
    CByteArrayReadStream streamReader(bytes);
    CCheckedStreamReader in(streamReader.Stream());
    qint64 moduleType = -1;
    QString filePath;
    QString directory;
    // Nothing is restored here: the saved identity is compared with this simulation, and true
    // means the same module type, file and directory. Each value is read just before its test, and
    // the first mismatch ends the chain.
    return in.Read(moduleType) && moduleType == GetModuleType() && in.Read(filePath) && filePath == GetFilePath() &&
           in.Read(directory) && directory == GetDirectory();
}
