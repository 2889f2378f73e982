/*
 * Reads the nodes of one CGNS zone from each mode file into m_Frames, one entry per file in list
 * order, and answers a fractional frame position by blending two neighbouring entries.
 * LoadStructuralPoints has to succeed before GetPointsAtFrame has anything to return, and a failed
 * load leaves no frames at all. The look of the points is kept apart from the frames, in the
 * item's "Display." keys, which the record methods copy out and in and ApplyMarkerStyle pushes to
 * a view's cloud.
 */
#include "modules/kelvo/model/CAeroPointsItem.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "io/cgns/CCgnsFile.h"
#include "io/cgns/CgnsFieldQueries.h"
#include "io/cgns/CgnsReadSteps.h"
#include "io/cgns/CgnsZoneQueries.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "selection/selectables/sets/CAeroPointsSelectable.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace
{
const QString kModeFiles = QStringLiteral("ModeFileList");
const QString kRelativeModeFiles = QStringLiteral("RelativeModeFileList");
} // namespace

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

// The index only tells LoadStructuralPoints whether a zone was set: -1, the value when unset,
// stops the load. ReadFrame finds the zone by name and base, so it never looks at this number.
qint64 CAeroPointsItem::GetZoneIndex() const
{
    return GetInt(QStringLiteral("ZoneIndex"), -1);
}

QStringList CAeroPointsItem::GetModeFileList() const
{
    return GetStringList(kModeFiles, {});
}

// Appends to points without clearing it, so a zone spread over several CGNS files becomes one
// frame, joined in the order FindCgnsResultFiles lists them. A file that does not open or whose
// nodes cannot be read is passed over, and the result is still true if another file supplied the
// zone.
bool CAeroPointsItem::ReadFrame(const QString &modeFile, QVector<DVector3D> &points) const
{
    const QString zoneName = GetZoneName();
    const qint64 base = GetBaseIndex();
    bool found = false;
    for (const QString &file : FindCgnsResultFiles(modeFile)) {
        CCgnsFile cgns;
        if (!OpenCgnsForReading(cgns, file))
            continue;
        for (const SCgnsZoneInfo &zone : ReadCgnsZoneInfos(cgns)) {
            if (zone.name != zoneName || zone.base != base)
                continue;
            std::vector<DVector3D> nodes;
            if (ReadZoneNodes(cgns, file, zone.base, zone.zone, nodes)) {
                points.append(QVector<DVector3D>(nodes.begin(), nodes.end()));
                found = true;
            }
            // At most one zone is taken per file, and the search ends here even when its nodes
            // could not be read.
            break;
        }
    }
    return found;
}

bool CAeroPointsItem::LoadStructuralPoints()
{
    // Cleared before the checks, so an early return cannot leave the frames of a previous load
    // behind.
    m_Frames.clear();
    QStringList modeFiles = GetModeFileList();
    if (GetZoneIndex() < 0 || modeFiles.isEmpty())
        return false;
    // Matched to the mode files by position. The list may be shorter, which is why the loop tests
    // n against its size before using an entry.
    const QStringList relative = GetStringList(kRelativeModeFiles, {});
    const ISimulation *simulation = FindSimulation();
    const QString simulationFile = simulation ? simulation->GetFilePath() : QString();
    const QDir folder = QFileInfo(simulationFile).absoluteDir();
    bool repaired = false;
    for (int n = 0; n < modeFiles.size(); ++n) {
        if (!QFileInfo::exists(modeFiles[n]) && !simulationFile.isEmpty() && n < relative.size() &&
            !relative[n].isEmpty()) {
            // With the simulation file in /proj/run, the entry "../modes/a.cgns" becomes
            // /proj/modes/a.cgns.
            const QString candidate = QDir::cleanPath(folder.absoluteFilePath(relative[n]));
            if (QFileInfo::exists(candidate)) {
                modeFiles[n] = candidate;
                repaired = true;
            }
        }
        QVector<DVector3D> points;
        if (!ReadFrame(modeFiles[n], points)) {
            qWarning().noquote() << "Cannot read structural zone by identity:" << GetZoneName() << "base"
                                 << GetBaseIndex() << "in" << modeFiles[n];
            // One unreadable file drops the frames already read, because a frame's number has to
            // stay the position of its mode file. Paths repaired so far are not stored either, as
            // the write comes after the loop.
            m_Frames.clear();
            return false;
        }
        m_Frames.append(points);
    }
    if (repaired)
        SetStringList(kModeFiles, modeFiles, {});
    return true;
}

// With three frames, position 1.25 gives low 1, high 2 and weight 0.25, so each point is 0.75 of
// frame 1 plus 0.25 of frame 2. Position 7 is held to 2, where low equals high and the last frame
// is returned as it is.
QVector<DVector3D> CAeroPointsItem::GetPointsAtFrame(double position) const
{
    if (m_Frames.isEmpty())
        return {};
    const double last = double(m_Frames.size() - 1);
    // NaN is replaced first because it compares false with everything, so qBound cannot be relied
    // on to bring it into range before the conversion to int.
    const double clamped = std::isnan(position) ? 0.0 : qBound(0.0, position, last);
    const int low = int(std::floor(clamped));
    const int high = qMin(low + 1, m_Frames.size() - 1);
    const double weight = clamped - double(low);
    // A whole position returns its frame before the sizes are compared, so it works even when the
    // next frame has a different number of points.
    if (low == high || weight == 0.0)
        return m_Frames[low];
    const QVector<DVector3D> &a = m_Frames[low];
    const QVector<DVector3D> &b = m_Frames[high];
    // Points are paired by index, so frames of different lengths have no meaningful blend and the
    // result is empty.
    if (a.size() != b.size()) {
        qWarning().noquote() << "Cannot interpolate structural points with differing point counts:" << GetZoneName()
                             << low << high;
        return {};
    }
    QVector<DVector3D> points(a.size());
    for (int n = 0; n < a.size(); ++n)
        points[n] = a[n] * (1.0 - weight) + b[n] * weight;
    return points;
}

ISelectable *CAeroPointsItem::MakeMainSelectable(qint64 viewId)
{
    auto *cloud = new CAeroPointsSelectable(kCategory, GetSimulationId(), viewId, GetId(), {}, true);
    ApplyMarkerStyle(cloud);
    return cloud;
}

// A null pointer or another kind of selectable fails the cast and is ignored, so SetDisplayRecord
// can pass on whatever a view gives it.
void CAeroPointsItem::ApplyMarkerStyle(ISelectable *selectable) const
{
    auto *cloud = dynamic_cast<CAeroPointsSelectable *>(selectable);
    if (!cloud)
        return;
    cloud->ApplyMarkerStyle(GetDouble(QStringLiteral("Display.PointSize"), 8.0),
                            GetBool(QStringLiteral("Display.DrawAsSpheres"), true),
                            GetColor(QStringLiteral("Display.PointColor"), QColor(255, 255, 0)),
                            GetDouble(QStringLiteral("Display.SphereScale"), 1.0),
                            qBound<qint64>(0, GetInt(QStringLiteral("Display.Transparency"), 0), 100));
}

// The fallbacks must equal those in ApplyMarkerStyle and SetDisplayRecord, since a key left out
// here is read back as the default given there.
CDataPack CAeroPointsItem::GetDisplayRecord() const
{
    // Stored as the item stores them: a default value is left out.
    CDataPack record;
    record.SetDouble(QStringLiteral("Display.PointSize"), GetDouble(QStringLiteral("Display.PointSize"), 8.0), 8.0);
    record.SetDouble(QStringLiteral("Display.SphereScale"), GetDouble(QStringLiteral("Display.SphereScale"), 1.0), 1.0);
    record.SetBool(QStringLiteral("Display.DrawAsSpheres"), GetBool(QStringLiteral("Display.DrawAsSpheres"), true),
                   true);
    record.SetColor(QStringLiteral("Display.PointColor"),
                    GetColor(QStringLiteral("Display.PointColor"), QColor(255, 255, 0)), QColor(255, 255, 0));
    record.SetInt(QStringLiteral("Display.Transparency"), GetInt(QStringLiteral("Display.Transparency"), 0), 0);
    return record;
}

// A key missing from the record resets that setting to its default; it does not keep the item's
// current value.
void CAeroPointsItem::SetDisplayRecord(const CDataPack &record)
{
    SetDouble(QStringLiteral("Display.PointSize"), record.GetDouble(QStringLiteral("Display.PointSize"), 8.0), 8.0);
    SetDouble(QStringLiteral("Display.SphereScale"), record.GetDouble(QStringLiteral("Display.SphereScale"), 1.0), 1.0);
    SetBool(QStringLiteral("Display.DrawAsSpheres"), record.GetBool(QStringLiteral("Display.DrawAsSpheres"), true),
            true);
    SetColor(QStringLiteral("Display.PointColor"),
             record.GetColor(QStringLiteral("Display.PointColor"), QColor(255, 255, 0)), QColor(255, 255, 0));
    // Held to 0 to 100 in two steps: 140 is stored as 100, and -5 becomes 0, the default.
    const qint64 transparency = qMin<qint64>(record.GetInt(QStringLiteral("Display.Transparency"), 0), 100);
    SetInt(QStringLiteral("Display.Transparency"), qMax<qint64>(transparency, 0), 0);
    // Restyling comes last because ApplyMarkerStyle reads the item's own keys, not the record.
    for (const qint64 viewId : CSimulationManager::Instance()->GetViewIds(GetSimulationId()))
        ApplyMarkerStyle(GetMainSelectable(viewId));
}
