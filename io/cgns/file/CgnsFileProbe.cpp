/*
 * Opens a CGNS file once, stores its signature and kind in the detection caches and works out
 * whether its zones can be read. ProbeCgnsFile drives this through CgnsGridRefusal, which lets
 * damage met during the zone checks take the place of their own answer. Only a readable file whose
 * first zone kind is unstructured goes on to fill the zone count and metadata caches.
 */
#include "io/cgns/file/CgnsFileProbe.h"

#include "foundation/SFileStamp.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/cgns/zones/CgnsZoneRefusals.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridTypeCodes.h"

namespace {

// The first section of the unstructured zone whose elements are not read,
// as "element type NGON_n of section 'Poly' in zone 'Zone'"; empty when
// there is none. The shape of each section's data is checked on the way,
// so that damaged element data is named before the zone is read.
QString UnreadSection(const CCgnsFile &file, int base, int zone)
{
    int sections = 0;
    CCgnsFile::SZoneSize size;
    // Empty here means no unread section was found, not that the zone is sound: damage recorded by
    // these queries is reported by CgnsGridRefusal.
    if (!file.SectionCount(base, zone, sections) || !file.ZoneSize(base, zone, size))
        return QString();
    for (int s = 1; s <= sections; ++s) {
        CCgnsFile::SSection section;
        int nodes = 0;
        qint64 entries = 0;
        // The size is not used; the call is made for the check. It stands before the type test so
        // that sections of readable types are checked too.
        file.ElementDataSize(base, zone, s, entries);
        if (!file.Section(base, zone, s, section) || section.elementType == CgnsMixed ||
            CCgnsFile::NodesPerElement(section.elementType, nodes))
            continue;
        return QStringLiteral("element type %1 of section '%2' in zone '%3' is not read")
            .arg(CCgnsFile::ElementTypeName(section.elementType), section.name, size.name);
    }
    return QString();
}

// Reasons that concern the whole file come first, then the zones in listed order. One refused
// unstructured zone refuses the file, even when other zones could be read.
QString ZoneKindRefusal(const CCgnsFile &file)
{
    const QString zones = file.ZoneRefusal();
    if (!zones.isEmpty())
        return zones;
    std::vector<CCgnsFile::SZoneRef> refs;
    file.ListZones(refs);
    bool typed = false;
    QString untyped;
    for (const CCgnsFile::SZoneRef &z : refs) {
        CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
        if (!file.ZoneKind(z.base, z.zone, kind) || kind == CCgnsFile::ZoneKindOther) {
            // A zone of another kind does not refuse the file as long as some zone is typed. The
            // first fault is kept to explain the case where none is.
            if (untyped.isEmpty())
                untyped = file.ZoneKindFault(z.base, z.zone);
            continue;
        }
        typed = true;
        if (kind == CCgnsFile::ZoneKindUnstructured) {
            const QString refused = UnstructuredZoneRefusal(file, z.base, z.zone);
            if (!refused.isEmpty())
                return refused;
            const QString unread = UnreadSection(file, z.base, z.zone);
            if (!unread.isEmpty())
                return unread;
        }
    }
    if (typed)
        return QString();
    return untyped.isEmpty() ? QStringLiteral("no zone of the file is structured or unstructured")
                             : QStringLiteral("no zone of the file is structured or unstructured: %1").arg(untyped);
}

} // namespace

QString CgnsGridRefusal(const CCgnsFile &file)
{
    // The damage of the nodes the check meets, not of those another read
    // of a shared open met.
    const quint64 mark = file.Mark();
    // Must run between Mark and Damage, as its queries are what meets the damaged nodes.
    const QString refusal = ZoneKindRefusal(file);
    // A damaged node explains what is missing.
    const QString damage = file.Damage(mark);
    return damage.isEmpty() ? refusal : damage;
}

SCgnsFileProbe ProbeCgnsFile(const QString &path)
{
    SCgnsFileProbe probe;
    CGridFileCaches &caches = CGridFileCaches::Instance();
    // Taken before the open: if the file changes meanwhile, the answers are filed under its
    // earlier state.
    const SFileStamp stamp = SFileStamp::Of(path);
    CCgnsFile file;
    if (!file.Open(path)) {
        probe.refusal = CCgnsFile::LastError();
        // A failed open is stored as an answer too, under the same stamp.
        caches.CgnsSignatures().Store(path, stamp, false);
        caches.CgnsKinds().Store(path, stamp, GridCodeNone);
        return probe;
    }
    caches.CgnsSignatures().Store(path, stamp, true);
    const CCgnsFile::ZoneKind_e kind = file.FirstZoneKind();
    caches.CgnsKinds().Store(path, stamp,
                             kind == CCgnsFile::ZoneKindStructured     ? quint32(GridCodeStructuredCgns)
                             : kind == CCgnsFile::ZoneKindUnstructured ? quint32(GridCodeUnstructuredCgns)
                                                                       : quint32(GridCodeNone));
    probe.refusal = CgnsGridRefusal(file);
    probe.readable = probe.refusal.isEmpty();
    // The kind is reported even for a refused file, so `structured` or `typed` can be true while
    // `readable` is false.
    probe.structured = kind == CCgnsFile::ZoneKindStructured;
    probe.typed = kind != CCgnsFile::ZoneKindOther;
    if (probe.readable && kind == CCgnsFile::ZoneKindUnstructured) {
        CacheZoneCounts(file, path);
        PrimeCgnsMetadataCache(file, path);
    }
    return probe;
}
