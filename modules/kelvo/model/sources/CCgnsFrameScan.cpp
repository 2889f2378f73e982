/*
 * Collects the zones and fields of a series of CGNS sources and refuses the series when they
 * disagree. Scan takes the sources one by one, ScanFrame finds the partition files of a source,
 * ScanPartition merges each file into the frame, and MatchesFirstFrame compares the result with
 * the first frame held. A failure at any level leaves its message through Fail and returns false
 * up the chain, after which Scan drops the frames gathered so far.
 */
#include "modules/kelvo/model/sources/CCgnsFrameScan.h"

#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/solver_output/CgnsResultSeries.h"

#include <QFileInfo>

QSet<QString> CCgnsFrameScan::FieldLayoutSignature(const std::vector<SCgnsFieldInfo> &fields)
{
    // Being a set, it ignores the order of the fields, while the same name at another location
    // counts as a different field.
    QSet<QString> signature;
    for (const SCgnsFieldInfo &field : fields)
        signature.insert(QStringLiteral("%1:%2").arg(field.name).arg(field.location));
    return signature;
}

bool CCgnsFrameScan::Fail(const QString &error)
{
    // Always returns false, so a check can record its message and leave in one statement.
    m_Error = error;
    return false;
}

bool CCgnsFrameScan::Scan(const KelvoFrameMap &sources)
{
    m_Frames.clear();
    m_Error.clear();
    for (auto source = sources.begin(); source != sources.end(); ++source) {
        SFrame frame;
        // The test for an empty map comes first because MatchesFirstFrame takes the first stored
        // frame, which does not exist yet for the first source.
        if (!ScanFrame(source.value(), frame) || (!m_Frames.isEmpty() && !MatchesFirstFrame(frame))) {
            m_Frames.clear();
            return false;
        }
        m_Frames.insert(source.key(), frame);
    }
    return true;
}

bool CCgnsFrameScan::ScanFrame(const QString &source, SFrame &frame)
{
    if (!QFileInfo::exists(source))
        return Fail(QStringLiteral("CGNS source not found: %1").arg(source));
    frame.source = source;
    frame.files = FindCgnsResultFiles(source);
    if (frame.files.isEmpty())
        return Fail(QStringLiteral("No CGNS files referenced by %1").arg(source));
    // File 0 defines the zones and fields of the frame; the files after it are checked against
    // them, so it has to be scanned first.
    for (int n = 0; n < frame.files.size(); ++n) {
        if (!ScanPartition(source, frame.files[n], n == 0, frame))
            return false;
    }
    return true;
}

bool CCgnsFrameScan::ScanPartition(const QString &source, const QString &file, bool first, SFrame &frame)
{
    // One open serves the zones and their fields.
    CCgnsFile cgns;
    // A file that cannot be opened yields an empty list and so ends in the same refusal as a file
    // without zones.
    const std::vector<SCgnsZoneInfo> zones =
        OpenCgnsForReading(cgns, file) ? ReadCgnsZoneInfos(cgns) : std::vector<SCgnsZoneInfo>();
    if (zones.empty())
        return Fail(QStringLiteral("No readable unstructured zones in %1").arg(file));
    QSet<QString> names;
    for (const SCgnsZoneInfo &zone : zones) {
        // Zones are recorded by name alone, so a repeated name in one file would overwrite the
        // earlier zone.
        if (zone.base != 1 || names.contains(zone.name))
            return Fail(QStringLiteral("Multiple bases or ambiguous zone names are not supported in %1.").arg(file));
        names.insert(zone.name);
        std::vector<SCgnsFieldInfo> fields;
        const CCgnsReadRefusal noted;
        // A points-only zone skips the read and keeps an empty field list, which the layout
        // comparisons then use as it is.
        if (!zone.pointsOnly && !ReadCgnsFieldInfos(cgns, file, zone.base, zone.zone, fields))
            return Fail(QStringLiteral("Cannot read CFD field metadata for %1 in %2: %3.")
                            .arg(zone.name, file, noted.Reason()));
        if (first) {
            frame.zones.insert(zone.name, zone);
            frame.fields.insert(zone.name, fields);
            continue;
        }
        auto recorded = frame.zones.find(zone.name);
        if (recorded == frame.zones.end() || recorded->zone != zone.zone || recorded->pointsOnly != zone.pointsOnly ||
            FieldLayoutSignature(frame.fields.value(zone.name)) != FieldLayoutSignature(fields))
            return Fail(
                QStringLiteral("Inconsistent zone or CFD field layout across partitions: %1 (%2).").arg(zone.name, file));
        // Partitions with 100 and 120 nodes give the zone a count of 220.
        recorded->vertexCount += zone.vertexCount;
    }
    const QStringList recordedNames = frame.zones.keys();
    // The loop catches a zone the first file lacks; this catches the reverse. If the first file
    // has A and B and a later one only A, the loop passes and this test refuses it.
    if (QSet<QString>(recordedNames.begin(), recordedNames.end()) != names)
        return Fail(QStringLiteral("The partitions in %1 do not contain matching zones.").arg(source));
    return true;
}

bool CCgnsFrameScan::MatchesFirstFrame(const SFrame &frame)
{
    const SFrame &first = m_Frames.first();
    // The key lists have to agree before the loop below, because looking up a missing name there
    // would yield a default zone instead of an error.
    if (first.zones.keys() != frame.zones.keys()) {
        return Fail(QStringLiteral("The zone set changes between frames in %1.").arg(frame.source));
    }
    for (auto zone = first.zones.begin(); zone != first.zones.end(); ++zone) {
        const SCgnsZoneInfo &other = frame.zones[zone.key()];
        // The node counts are sums over the partitions, so a frame split into two files of 50
        // nodes matches one held in a single file of 100.
        if (other.pointsOnly != zone->pointsOnly || other.vertexCount != zone->vertexCount ||
            FieldLayoutSignature(first.fields.value(zone.key())) != FieldLayoutSignature(frame.fields.value(zone.key()))) {
            return Fail(QStringLiteral("Zone type, node count or CFD fields change between frames: %1 (%2).")
                            .arg(zone.key(), frame.source));
        }
    }
    return true;
}
