/*
 * Connects a zone to its grid in the grid manager: it builds comparison keys, passes transforms
 * on, records handedness and finds and loads the grid file. UpdateGridFileNames is the loading
 * path and ends by sending the transform to the manager and refreshing the handedness. Transform
 * changes follow the same order, manager first and handedness after. The two keys are built on
 * first use and cached in members, so later calls do not read the grid.
 */
#include "modules/frisa/model/zones/CZone.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IZoneCellSearch.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/memory/TDisposeHandle.h"
#include "io/detection/GridFileDetection.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace
{
// Rounded down to a multiple of 1e-9, so that tiny differences rarely matter.
double KeyValue(double value)
{
    // For example 2.5e-9 becomes 2e-9. Values just either side of a step still give different
    // keys.
    return std::floor(value / 1e-9) * 1e-9;
}

TDisposeHandle<IGrid> ZoneGrid(const CZone &zone, qint64 subId)
{
    return TDisposeHandle<IGrid>(CGridManager::Instance().getGrid(zone.GetSimulationId(), zone.GetId(), subId, -1.0));
}

QString Number(double value)
{
    // Twenty digits are more than the 17 a double needs to be read back unchanged.
    return QString::number(value, 'g', 20);
}
} // namespace

QByteArray CZone::GetCompositeGridKey()
{
    if (!m_CompositeGridKey.isEmpty())
        return m_CompositeGridKey;
    TDisposeHandle<IGrid> grid = ZoneGrid(*this, -1);
    // Without a grid the cached key stays empty, so a later call tries again.
    if (!grid)
        return m_CompositeGridKey;
    const std::vector<IVector3D> samples = grid->GetDimsKey();
    const IVector3D dims = GetDimensions();
    QDataStream out(&m_CompositeGridKey, QIODevice::WriteOnly);
    out << dims.i << dims.j << dims.k << qint32(samples.size());
    // An empty sample list must not reach front(); the key then holds just the dimensions and a
    // count of 0.
    const DVector3D first = samples.empty() ? DVector3D{} : grid->GetNodeAtIJK(samples.front());
    for (const IVector3D &sample : samples) {
        const DVector3D p = grid->GetNodeAtIJK(sample);
        // Squared distances from the first sample do not change when the grid is moved or rotated,
        // apart from rounding, so the key describes shape rather than position.
        const double dx = p.x - first.x, dy = p.y - first.y, dz = p.z - first.z;
        out << KeyValue(dx * dx + dy * dy + dz * dz);
    }
    return m_CompositeGridKey;
}

QByteArray CZone::GetGridKey()
{
    if (!m_GridKey.isEmpty())
        return m_GridKey;
    TDisposeHandle<IGrid> grid = ZoneGrid(*this, -1);
    if (!grid)
        return m_GridKey;
    const QByteArray composite = GetCompositeGridKey();
    QDataStream out(&m_GridKey, QIODevice::WriteOnly);
    // The composite key leads, so two grids that differ in dimensions or sampled shape differ here
    // as well.
    out << composite;
    for (const DVector3D &p : grid->GetGeometryKey())
        out << KeyValue(p.x) << KeyValue(p.y) << KeyValue(p.z);
    return m_GridKey;
}

void CZone::SetTransform(const DMatrix4x4 &transform)
{
    CFrisaItem::SetTransform(transform);
    UpdateGridHandedness();
}

void CZone::GridChanged(const STransformMatrix &transform, bool compose)
{
    // The new matrix multiplies from the left, so it acts after the transform the zone already
    // has.
    const STransformMatrix record =
        compose ? STransformMatrix::FromMatrix(transform.matrix.Multiply(GetTransform())) : transform;
    // The manager gets the matrix before SetTransform, because that call fetches the grid again to
    // work out its handedness.
    CGridManager::Instance().SetItemTransform(GetSimulationId(), GetId(), record);
    SetTransform(record.matrix);
    // The base class receives the original arguments, not the composed record.
    CFrisaItem::GridChanged(transform, compose);
}

void CZone::ApplyConvertAxis(int axis)
{
    CGridManager::Instance().ToggleGridFlip(GetSimulationId(), GetId(), axis);
}

void CZone::UpdateGridHandedness()
{
    const auto *simulation =
        dynamic_cast<const CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(GetSimulationId()));
    // In batch mode the grid is not fetched and the stored handedness stays as it is.
    if (!simulation || simulation->GetBatchFlag() == 1)
        return;
    TDisposeHandle<IGrid> grid = ZoneGrid(*this, -1);
    SetBool(QStringLiteral("Grid.IsRHS"), grid ? grid->IsRightHanded() : true, true);
}

void CZone::UpdateGridFileNames()
{
    const auto *simulation =
        dynamic_cast<const CFrisaSimulation *>(CSimulationManager::Instance()->FindSimulation(GetSimulationId()));
    if (!simulation || !simulation->IsSetUp())
        return;
    CGridManager &grids = CGridManager::Instance();
    const auto showTransform = [&] {
        grids.SetItemTransform(GetSimulationId(), GetId(), STransformMatrix::FromMatrix(GetTransform()));
        UpdateGridHandedness();
    };
    // A grid that is already loaded needs no file lookup, just its transform.
    if (ZoneGrid(*this, GetSubId())) {
        showTransform();
        return;
    }
    QString absolute = GetGridAbsoluteFileName();
    const QString relative = GetString(QStringLiteral("Grid.RelativeFileName"), QString());
    const QString simulationFile = simulation->GetFilePath();
    const QDir folder = QFileInfo(simulationFile).absoluteDir();
    QString newRelative = relative;
    bool absoluteChanged = false;
    // The absolute name is tried first and the relative one is the fallback. When the absolute
    // file exists, the relative name is derived anew from it, provided the simulation has a file
    // to be relative to.
    if (!absolute.isEmpty() && QFileInfo(absolute).isFile()) {
        if (!simulationFile.isEmpty())
            newRelative = folder.relativeFilePath(absolute);
    } else {
        // A simulation without a file has no folder, so the relative name is resolved against the
        // current directory.
        const QDir base = simulationFile.isEmpty() ? QDir::current() : folder;
        absolute = relative.isEmpty() ? QString() : base.absoluteFilePath(relative);
        absoluteChanged = true;
    }
    if (absolute.isEmpty() || !QFileInfo(absolute).isFile()) {
        SetGridStatus(0);
        return;
    }
    const std::vector<IVector3D> blocks = ReadGridDimensions(absolute);
    const qint64 index = GetGridFileIndex();
    // A negative index passes this test, gets zero dimensions below and so ends as a mismatch with
    // status 1 for a zone with real dimensions.
    if (index >= qint64(blocks.size())) {
        SetGridStatus(0);
        return;
    }
    const IVector3D dims = index < 0 ? IVector3D{0, 0, 0} : blocks[size_t(index)];
    if (!dims.Equals(GetDimensions())) {
        SetGridStatus(1);
        return;
    }
    // The names are stored only after file, block and dimensions have been accepted, so a failed
    // lookup leaves them as they were.
    if (absoluteChanged)
        SetGridAbsoluteFileName(absolute);
    if (newRelative != relative)
        SetGridRelativeFileName(newRelative);
    grids.AddStructuredGrid(GetSimulationId(), GetId(), GetSubId(), absolute, index, -1.0, dims, IVector3D{1, 1, 1});
    showTransform();
}


void CZone::ForgetItem(qint64 itemId)
{
    // Item ids serve as keys in the 2D lists and in the envelopes' cut lists, so both places are
    // cleared before the base class drops its own references.
    CDataPack::RemoveChild(QStringLiteral("2D.*.%1").arg(itemId));
    CDataPack::RemoveChild(QStringLiteral("Envelope.*.SubjectIdList.%1").arg(itemId));
    CFrisaItem::ForgetItem(itemId);
}

qint64 CZone::FindCell(double x, double y, double z, qint64 i0, qint64 i1, qint64 j0, qint64 j1, qint64 k0, qint64 k1,
                       double time) const
{
    IZoneCellSearch *search = IZoneCellSearch::Current();
    // Without an installed cell search the answer is the same as for a point in no cell.
    if (!search)
        return kNoCell;
    const qint64 lo[3] = {i0, j0, k0};
    const qint64 hi[3] = {i1, j1, k1};
    return search->FindCell(GetSimulationId(), *this, DVector3D{x, y, z}, lo, hi, time);
}

QString FormatZoneTransform(const DMatrix4x4 &matrix)
{
    double offset[3];
    bool moved = false;
    for (int r = 0; r < 3; ++r) {
        // Tiny offsets count as zero, and when all three do, no offset line is written.
        offset[r] = std::fabs(matrix.At(r, 3)) < 1e-20 ? 0.0 : matrix.At(r, 3);
        moved = moved || offset[r] != 0.0;
    }
    QStringList values;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double v = matrix.At(r, c);
            for (const double exact : {0.0, 1.0, -1.0}) {
                // Snapping also turns -0 into 0, which would otherwise be printed with a sign.
                if (std::fabs(v - exact) < 1e-20)
                    v = exact;
            }
            values.append(Number(v));
        }
    }
    const QString offsetLine =
        moved ? QStringLiteral("-zone offset %1 %2 %3\n").arg(Number(offset[0]), Number(offset[1]), Number(offset[2]))
              : QString();
    return QStringLiteral("-zone matrix ") + values.join(QLatin1Char(' ')) + QLatin1Char('\n') + offsetLine;
}
