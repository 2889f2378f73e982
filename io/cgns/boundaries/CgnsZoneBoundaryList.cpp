/*
 * Counts the faces of an unstructured zone per boundary and keeps the result for the file's stamp.
 * Count lists the sections, has CCgnsBoundaryClaims read the conditions, then walks the face and
 * MIXED sections and gives each face to the condition that claims it or else to its section. The
 * order matters: the claims need the full section list, and their overlaps and faceless conditions
 * are known only after the walk. A failure at any step gives false and nothing is kept.
 */
#include "io/cgns/boundaries/CgnsZoneBoundaryList.h"

#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/SFileStamp.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/boundaries/CCgnsBoundaryClaims.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CNodesPerElement.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/zones/CgnsSectionRoles.h"
#include "io/detection/CGridFileCaches.h"

#include <map>
#include <set>

namespace {

// Counts the faces of one zone per boundary.
class CZoneBoundaryCount
{
public:
    CZoneBoundaryCount(const CCgnsFile &file, int base, int zone) : m_file(file), m_nBase(base), m_zone(zone) {}

    bool Count(SCgnsZoneBoundaries &boundaries)
    {
        int count = 0;
        CCgnsFile::SZoneSize size;
        if (!m_file.SectionCount(m_nBase, m_zone, count) || !m_file.ZoneSize(m_nBase, m_zone, size) ||
            size.sizes.empty())
            return false;
        for (int s = 1; s <= count; ++s) {
            CCgnsFile::SSection section;
            // An empty section may end one below its start: 11 .. 10 gives 10 - 11 + 1 = 0
            // elements.
            if (!m_file.Section(m_nBase, m_zone, s, section) || section.last < section.first - 1)
                return false;
            m_sections.push_back(section);
        }
        // Conditions name faces by element number, so a number held by two sections would leave
        // the owner open.
        if (!OverlappingSections(m_sections).isEmpty())
            return false;
        if (m_claims.Read(m_file, m_nBase, m_zone, size.sizes[0], m_file.ZonePlace(m_nBase, m_zone)) !=
            LoadStateLoaded)
            return false;
        // Keyed by name, which sorts the result and merges sections or conditions of the same name
        // into one boundary.
        std::map<QString, SCgnsZoneBoundary> found;
        for (size_t s = 0; s < m_sections.size(); ++s) {
            const CCgnsFile::SSection &section = m_sections[s];
            NoteCorners(section.elementType);
            const bool faces = CgnsElementRole(section.elementType) == ECgnsElementRole::Face;
            // Enters the section even with no faces, as an empty one is still listed in a zone
            // without conditions.
            if (faces && !m_claims.Any())
                found[section.name].name = section.name;
            if ((faces || section.elementType == CgnsMixed) && !CountFaces(s, found))
                return false;
        }
        // The caller's value is first touched here, so a failed count leaves it as it was.
        boundaries = SCgnsZoneBoundaries();
        for (auto &boundary : found)
            boundaries.boundaries.push_back(boundary.second);
        boundaries.overlap = m_claims.Overlap();
        boundaries.faceless = m_claims.Faceless();
        boundaries.cornersOnly = m_bCornersOnly;
        for (const QString &name : m_faceSections)
            boundaries.faceSections.append(name);
        return true;
    }

private:
    // Sets the flag once a type has more nodes than corners, as with a triangle of 6 nodes and 3
    // corners; it is never cleared again.
    void NoteCorners(qint64 type)
    {
        int linear = 0;
        int corners = 0;
        int nodes = 0;
        m_bCornersOnly = m_bCornersOnly || (CgnsLinearElement(type, linear, corners) &&
                                            m_nodesPerElement.Get(type, nodes) && nodes > corners);
    }

    // Adds one face of the section to the boundary that keeps it.
    void CountFace(size_t section, qint64 index, const qint64 *nodes, int corners,
                   std::map<QString, SCgnsZoneBoundary> &found)
    {
        // Noted whoever keeps the face, since a boundary may also be looked up by its section's
        // name.
        m_faceSections.insert(m_sections[section].name);
        const int owner = m_claims.Owner(section, index, nodes, corners);
        const QString &name = owner >= 0 ? m_claims.Name(owner) : m_sections[section].name;
        SCgnsZoneBoundary &boundary = found[name];
        // Only a new entry takes a kind, so a later condition of the same name adds its faces
        // without changing it.
        if (boundary.faces == 0 && boundary.name.isEmpty()) {
            boundary.name = name;
            boundary.kind = owner >= 0 ? m_claims.Kind(owner) : ECgnsBoundaryKind::Untyped;
        }
        ++boundary.faces;
    }

    bool CountFaces(size_t section, std::map<QString, SCgnsZoneBoundary> &found)
    {
        const CCgnsFile::SSection &info = m_sections[section];
        const qint64 elements = info.last - info.first + 1;
        // A typed face section's owners follow from the element numbers
        // alone unless conditions name faces by their vertices.
        if (info.elementType != CgnsMixed && !m_claims.ByVertices()) {
            // No condition can name a face of this section, so its faces are counted at once from
            // the range.
            if (!m_claims.ClaimsElementsOf(section)) {
                SCgnsZoneBoundary &boundary = found[info.name];
                boundary.name = info.name;
                boundary.faces += elements;
                if (elements > 0)
                    m_faceSections.insert(info.name);
                return true;
            }
            // Without vertex conditions Owner needs no nodes, so the section's data stays unread.
            for (qint64 e = 0; e < elements; ++e)
                CountFace(section, e, nullptr, 0, found);
            return true;
        }
        const int index = static_cast<int>(section + 1);
        qint64 size = 0;
        if (!m_file.ElementDataSize(m_nBase, m_zone, index, size) || size < 0) {
            FailCgnsRead(QStringLiteral("the faces of %1 cannot be read: %2")
                             .arg(m_file.ZonePlace(m_nBase, m_zone), CCgnsFile::LastError()));
            return false;
        }
        std::vector<qint64> data;
        if (size == 0)
            return true;
        if (!m_budget.Resize(data, size) || !m_file.ReadElements(m_nBase, m_zone, index, data.data(), size))
            return false;
        qint64 at = 0;
        for (qint64 e = 0; e < elements; ++e) {
            qint64 type = info.elementType;
            // In a MIXED section the type stands before the nodes: for a triangle and then a
            // quadrilateral, the entries start at 0 and 4 and the data ends at 9.
            if (type == CgnsMixed && at < size)
                type = data[static_cast<size_t>(at++)];
            int nodes = 0;
            // The element's nodes must lie within the data before a pointer to them is passed on.
            if (!m_nodesPerElement.Get(type, nodes) || nodes > size - at)
                return false;
            NoteCorners(type);
            const ECgnsElementRole role = CgnsElementRole(type);
            // A condition may name faces only, so one that claims a cell fails the count.
            if (role == ECgnsElementRole::Cell && m_claims.ElementClaim(section, e) >= 0)
                return false;
            int linear = 0;
            int corners = 0;
            // Owner sees the corners only, while the step below passes over the nodes of higher
            // order too.
            if (role == ECgnsElementRole::Face && CgnsLinearElement(type, linear, corners))
                CountFace(section, e, data.data() + at, corners, found);
            at += nodes;
        }
        return true;
    }

    const CCgnsFile &m_file;
    int m_nBase;
    int m_zone;
    std::vector<CCgnsFile::SSection> m_sections;
    CMemoryBudget m_budget;
    // Built from references to m_sections and m_budget, so it is declared after both; the sections
    // are filled before Read uses them.
    CCgnsBoundaryClaims m_claims{m_sections, m_budget};
    CNodesPerElement m_nodesPerElement;
    bool m_bCornersOnly = false;
    std::set<QString> m_faceSections;
};

} // namespace

bool ReadCgnsZoneBoundaries(const CCgnsFile &file, int base, int zone, SCgnsZoneBoundaries &boundaries)
{
    TFileStampedCache<SCgnsZoneBoundaries> &cache = CGridFileCaches::Instance().ZoneBoundaries();
    const QString key = CGridFileCaches::ZoneCountKey(file.FilePath(), base, zone);
    // Taken before the count, so that a file changed meanwhile is not kept under its newer stamp.
    const SFileStamp stamp = SFileStamp::Of(file.FilePath());
    if (const std::optional<SCgnsZoneBoundaries> known = cache.Find(key, stamp)) {
        boundaries = *known;
        return true;
    }
    CZoneBoundaryCount count(file, base, zone);
    if (!count.Count(boundaries))
        return false;
    cache.Store(key, stamp, boundaries);
    return true;
}
