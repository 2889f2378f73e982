/*
 * Reads the points of one structural zone from CGNS mode files, keeps one frame per mode file in
 * memory and hands them out whole or blended between two frames. The settings live in the item's
 * keys; m_Frames is a cache of what they name, and m_LoadedModeFiles with m_nLoadedZoneIndex
 * record what it was read for. UpdateGridFileNames compares the two and calls LoadModeFiles, which
 * fills the cache through ReadFrame. Saving adds the mode files relative to the simulation file,
 * and loading puts that list back for LoadModeFiles to fall back on.
 */
#include "modules/kelvo/model/points/CAeroPointsItem.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/unstructured/CgnsFieldQueries.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "modules/kelvo/model/points/SPointMarkerStyle.h"
#include "selection/selectables/sets/CAeroPointsSelectable.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace
{
const QString kModeFiles = QStringLiteral("ModeFileList");
const QString kRelativeModeFiles = QStringLiteral("RelativeModeFileList");
const SPointMarkerStyle kDefaultStyle;
} // namespace

const QString CAeroPointsItem::kPointSize = QStringLiteral("Display.PointSize");
const QString CAeroPointsItem::kSphereScale = QStringLiteral("Display.SphereScale");
const QString CAeroPointsItem::kDrawAsSpheres = QStringLiteral("Display.DrawAsSpheres");
const QString CAeroPointsItem::kPointColor = QStringLiteral("Display.PointColor");
const QString CAeroPointsItem::kTransparency = QStringLiteral("Display.Transparency");

CAeroPointsItem::CAeroPointsItem()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

QString CAeroPointsItem::GetZoneName() const
{
    return GetString(QStringLiteral("ZoneName"), QString());
}

qint64 CAeroPointsItem::GetBaseIndex() const
{
    return GetInt(QStringLiteral("BaseIndex"), 1);
}

qint64 CAeroPointsItem::GetZoneIndex() const
{
    return GetInt(QStringLiteral("ZoneIndex"), -1);
}

QStringList CAeroPointsItem::GetModeFileList() const
{
    return GetStringList(kModeFiles, {});
}

double CAeroPointsItem::GetPointSize() const
{
    return GetDouble(kPointSize, kDefaultStyle.PointSize);
}

void CAeroPointsItem::SetPointSize(double size)
{
    SetDouble(kPointSize, size, kDefaultStyle.PointSize);
}

double CAeroPointsItem::GetSphereScale() const
{
    return GetDouble(kSphereScale, kDefaultStyle.SphereScale);
}

void CAeroPointsItem::SetSphereScale(double scale)
{
    SetDouble(kSphereScale, scale, kDefaultStyle.SphereScale);
}

QColor CAeroPointsItem::GetPointColor() const
{
    return GetColor(kPointColor, kDefaultStyle.PointColor);
}

qint64 CAeroPointsItem::GetTransparency() const
{
    return GetInt(kTransparency, kDefaultStyle.TransparencyPercent);
}

// Appends to points file by file, so after a failure they may hold the nodes of earlier files and
// the caller has to discard them.
bool CAeroPointsItem::ReadFrame(const QString &modeFile, QVector<DVector3D> &points) const
{
    const QString zoneName = GetZoneName();
    const qint64 base = GetBaseIndex();
    const QStringList files = FindCgnsResultFiles(modeFile);
    for (const QString &file : files) {
        CCgnsFile cgns;
        std::vector<DVector3D> nodes;
        bool read = false;
        if (OpenCgnsForReading(cgns, file)) {
            const SCgnsZoneInfo *match = nullptr;
            int matches = 0;
            const std::vector<SCgnsZoneInfo> zones = ReadCgnsZoneInfos(cgns);
            for (const SCgnsZoneInfo &zone : zones) {
                // The stored zone index plays no part here: name, base and the points-only flag
                // pick the zone, and its index comes from the file at hand.
                if (zone.name == zoneName && zone.base == base && zone.pointsOnly) {
                    match = &zone;
                    ++matches;
                }
            }
            // Two zones that fit are refused just as none is, since nothing would tell which one
            // is meant.
            read = matches == 1 && ReadZoneNodes(cgns, file, match->base, match->zone, nodes);
        }
        if (!read) {
            qWarning().noquote() << "Cannot read structural zone by identity:" << file << zoneName;
            return false;
        }
        points.append(QVector<DVector3D>(nodes.begin(), nodes.end()));
    }
    return !files.isEmpty();
}

bool CAeroPointsItem::LoadModeFiles()
{
    m_Frames.clear();
    m_LoadedModeFiles.clear();
    m_nLoadedZoneIndex = -1;
    const qint64 zoneIndex = GetZoneIndex();
    QStringList modeFiles = GetModeFileList();
    if (zoneIndex < 0 || modeFiles.isEmpty())
        return false;
    const QStringList relative = GetStringList(kRelativeModeFiles, {});
    const ISimulation *simulation = FindSimulation();
    const QString simulationFile = simulation ? simulation->GetFilePath() : QString();
    const QDir folder = QFileInfo(simulationFile).absoluteDir();
    bool relocated = false;
    for (int n = 0; n < modeFiles.size(); ++n) {
        const QString name = relative.value(n);
        // The stored path wins while it exists. With the simulation at /work/run/a.sim and the
        // relative entry ../modes/m1.cgns, a missing file becomes /work/modes/m1.cgns. Without a
        // simulation path the folder would be the current directory, hence the last check.
        if ((modeFiles[n].isEmpty() || !QFileInfo::exists(modeFiles[n])) && !name.isEmpty() &&
            !simulationFile.isEmpty()) {
            modeFiles[n] = QDir::cleanPath(folder.absoluteFilePath(name));
            relocated = true;
        }
        QVector<DVector3D> points;
        if (!ReadFrame(modeFiles[n], points)) {
            // One unreadable mode file discards the frames already read, because a frame's
            // position has to equal its mode file's position in the list. Empty frames also make
            // the next UpdateGridFileNames try again.
            m_Frames.clear();
            return false;
        }
        m_Frames.append(points);
    }
    // Stored only after every frame was read, so a failed search leaves the old paths in the key.
    if (relocated)
        SetStringList(kModeFiles, modeFiles, {});
    // Takes the relocated list, the same one the key now holds; otherwise the next
    // UpdateGridFileNames would see a difference and read everything again.
    m_LoadedModeFiles = modeFiles;
    m_nLoadedZoneIndex = zoneIndex;
    return true;
}

QVector<DVector3D> CAeroPointsItem::GetFrame(qint64 index) const
{
    if (m_Frames.isEmpty())
        return {};
    return m_Frames[int(qBound<qint64>(0, index, m_Frames.size() - 1))];
}

QVector<DVector3D> CAeroPointsItem::InterpolateFrames(double position) const
{
    const int count = m_Frames.size();
    if (count == 0)
        return {};
    // NaN goes to frame 0, as the cast to int below needs a number in range. With 4 frames,
    // position 2.25 gives low 2, high 3 and weight 0.25: three quarters of frame 2 and one quarter
    // of frame 3.
    const double clamped = std::isnan(position) ? 0.0 : qBound(0.0, position, double(count - 1));
    const int low = int(clamped);
    const double weight = clamped - double(low);
    const int high = qMin(low + 1, count - 1);
    // Whole positions, the last frame among them, return here without asking for equal point
    // counts.
    if (weight == 0.0)
        return m_Frames[low];
    const QVector<DVector3D> &a = m_Frames[low];
    const QVector<DVector3D> &b = m_Frames[high];
    // Points are paired by their index, so frames of different size have no blend.
    if (a.size() != b.size()) {
        qWarning().noquote() << "Cannot interpolate structural points with differing point counts:" << GetZoneName()
                             << low << high;
        return {};
    }
    QVector<DVector3D> points(a.size());
    DVector3D *out = points.data();
    const DVector3D *from = a.constData();
    const DVector3D *to = b.constData();
    for (int n = 0; n < a.size(); ++n)
        out[n] = from[n] * (1.0 - weight) + to[n] * weight;
    return points;
}

QStringList CAeroPointsItem::RelativeModeFiles() const
{
    const ISimulation *simulation = FindSimulation();
    const QString simulationFile = simulation ? simulation->GetFilePath() : QString();
    const QDir folder = QFileInfo(simulationFile).absoluteDir();
    const QStringList stored = GetStringList(kRelativeModeFiles, {});
    const QStringList modeFiles = GetModeFileList();
    QStringList names;
    for (int n = 0; n < modeFiles.size(); ++n) {
        // Without a simulation path nothing can be made relative: the stored entry is kept, or
        // failing that the mode file as listed, so the result has one entry per mode file.
        if (!simulationFile.isEmpty() && !modeFiles[n].isEmpty())
            names.append(folder.relativeFilePath(modeFiles[n]));
        else
            names.append(n < stored.size() ? stored[n] : modeFiles[n]);
    }
    return names;
}

void CAeroPointsItem::WriteContents(QDataStream &out) const
{
    CInlineByteArray record(out);
    CItem::WriteContents(out);
    // Closed before the list is written, because Load reads the base record as one byte array and
    // the list after it.
    record.Close();
    out << RelativeModeFiles();
}

bool CAeroPointsItem::Load(const QByteArray &bytes, double version)
{
    CByteArrayReadStream streamReader(bytes);
    CCheckedStreamReader in(streamReader.Stream());
    QByteArray itemBytes;
    QStringList relative;
    if (!in.ReadByteArray(itemBytes) || !in.ReadStringList(relative) || !CItem::Load(itemBytes, version))
        return false;
    SetStringList(kRelativeModeFiles, relative, {});
    return true;
}

qint64 CAeroPointsItem::GetNodeCount() const
{
    return m_Frames.isEmpty() ? 0 : m_Frames.first().size();
}

void CAeroPointsItem::UpdateGridFileNames()
{
    // The result of the load is not looked at: after a failure the frames are empty, the markers
    // are still restyled and the next call tries again.
    if (m_Frames.isEmpty() || GetZoneIndex() != m_nLoadedZoneIndex || GetModeFileList() != m_LoadedModeFiles)
        LoadModeFiles();
    ApplyMarkerStyle();
}

ISelectable *CAeroPointsItem::MakeMainSelectable(qint64 viewId)
{
    auto *cloud = new CAeroPointsSelectable(kCategory, GetSimulationId(), viewId, GetId(), GetFrame(0), true);
    ApplyMarkerStyle(cloud);
    return cloud;
}

void CAeroPointsItem::ApplyMarkerStyle() const
{
    if (!FindSimulation())
        return;
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId())) {
        if (viewId != -1)
            ApplyMarkerStyle(GetMainSelectable(viewId));
    }
}

void CAeroPointsItem::ApplyMarkerStyle(ISelectable *selectable) const
{
    auto *cloud = dynamic_cast<CAeroPointsSelectable *>(selectable);
    if (!cloud)
        return;
    // The stored transparency may lie outside 0 to 100; it is clamped on the way to the cloud, not
    // in the getter.
    cloud->ApplyMarkerStyle(GetPointSize(), GetBool(kDrawAsSpheres, kDefaultStyle.DrawAsSpheres), GetPointColor(),
                            GetSphereScale(), qBound<qint64>(0, GetTransparency(), 100));
}
