/*
 * Decides which boundary condition owns a face. Read() takes the conditions in file order: element
 * numbers mark entries in claim arrays, one per section, while vertex numbers become ranges or an
 * index from node to conditions, built once at the end. Owner() gathers a face's claimants from
 * all three and gives it to the lowest condition index, noting the others as overlaps. m_sections
 * must be filled before Read(), as the claims run parallel to it, and Faceless() tells the final
 * state only after Owner() was asked for the faces.
 */
#include "io/cgns/boundaries/CCgnsBoundaryClaims.h"

#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/VisibleControls.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/boundaries/CgnsConditionRefusals.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/zones/CgnsSectionRoles.h"

#include <algorithm>
#include <limits>

namespace {

// Whether elements of the section can be faces.
bool MayHoldFaces(const CCgnsFile::SSection &section)
{
    // The type of a MIXED section does not tell what its single elements are, so claims on it are
    // recorded and take effect only if Owner() is asked about that element.
    return section.elementType == CgnsMixed || CgnsElementRole(section.elementType) == ECgnsElementRole::Face;
}

} // namespace

qint32 CCgnsBoundaryClaims::Read(const CCgnsFile &file, int base, int zone, qint64 vertices, const QString &where)
{
    m_nVertices = vertices;
    m_file = &file;
    m_nBase = base;
    m_nZone = zone;
    // An empty claim array means that no condition has claimed in the section; SectionClaims()
    // sizes it at the first claim.
    m_elementClaims.assign(m_sections.size(), {});
    // These starting values leave the lowest above the highest when there are no sections, so
    // ClaimElements() then refuses any element number.
    m_nLowest = std::numeric_limits<qint64>::max();
    m_nHighest = 0;
    for (const CCgnsFile::SSection &section : m_sections) {
        m_nLowest = std::min(m_nLowest, section.first);
        m_nHighest = std::max(m_nHighest, section.last);
    }
    m_order.resize(m_sections.size());
    for (size_t s = 0; s < m_order.size(); ++s)
        m_order[s] = s;
    // Only the indexes are sorted, not m_sections, because a section's place there gives its
    // number in the file (s + 1) and its claim array.
    std::sort(m_order.begin(), m_order.end(),
              [&](size_t a, size_t b) { return m_sections[a].first < m_sections[b].first; });
    int conditions = 0;
    if (!file.BoundaryConditionCount(base, zone, conditions))
        return FailCgnsRead(UncountedConditionsRefusal(where));
    for (int c = 1; c <= conditions; ++c) {
        CCgnsFile::SBoundaryCondition info;
        if (!file.BoundaryCondition(base, zone, c, info))
            return FailCgnsRead(UnreadConditionRefusal(c, where));
        // The condition is appended before its location is looked at, so even one that names no
        // faces keeps its place, and comparing indexes compares file order.
        const int condition = static_cast<int>(m_conditions.size());
        m_conditions.push_back({info.name, CgnsBoundaryKind(info.type), false});
        // Faces are named by their element numbers (at face or cell
        // centres, as 3.x files give element lists) or by all their nodes;
        // conditions elsewhere (edges) name none.
        const bool byNodes = info.location == CCgnsFile::kLocationVertex;
        if (!byNodes && info.location != CCgnsFile::kLocationFaceCenter &&
            info.location != CCgnsFile::kLocationCellCenter)
            continue;
        const bool range = info.pointSetType == CCgnsFile::kPointRange;
        std::vector<qint64> points;
        QString why;
        // Together with the size check below, this guarantees that points[0] and points[1] exist
        // wherever a range is used.
        if (range && info.pointCount != 2)
            why = QStringLiteral("a range holds its first and last point");
        else if (!file.ReadBoundaryConditionPoints(base, zone, c, points))
            why = CCgnsFile::LastError();
        else if (points.size() != static_cast<size_t>(info.pointCount))
            why = QStringLiteral("its points are not single indices, as an unstructured zone's are");
        if (!why.isEmpty())
            return FailCgnsRead(UnreadPointsRefusal(info, where, why));
        if (!byNodes) {
            if (const qint32 state = ClaimElements(condition, points, range, where); state != LoadStateLoaded)
                return state;
            continue;
        }
        // IndexVertexConditions() uses node - 1 as an array index without checking again, so no
        // node outside 1 .. vertices may get past here.
        const bool inside =
            std::all_of(points.begin(), points.end(), [&](qint64 node) { return node >= 1 && node <= vertices; }) &&
            (!range || points[0] <= points[1]);
        if (!inside)
            return FailCgnsRead(QStringLiteral("CGNS boundary condition %1 names vertices outside the %2 vertices of "
                                               "%3")
                                    .arg(VisibleControls(info.name))
                                    .arg(vertices)
                                    .arg(where));
        m_vertexPoints.push_back({condition, range, std::move(points)});
    }
    return IndexVertexConditions();
}

// Marks the elements a condition names. The bounds are checked for the whole set before the first
// claim; then a range is walked section by section and a list is looked up number by number. A
// cell fails the load, while an element of a section that is neither cells nor possible faces is
// accepted without a claim.
qint32 CCgnsBoundaryClaims::ClaimElements(int condition, const std::vector<qint64> &points, bool range,
                                          const QString &where)
{
    const qint64 lowest = m_nLowest;
    const qint64 highest = m_nHighest;
    const QString name = VisibleControls(Name(condition));
    const qint64 first = range ? points[0] : 0;
    const qint64 last = range ? points[1] : 0;
    if (range && (first > last || first < lowest || last > highest))
        return FailCgnsRead(QStringLiteral("CGNS boundary condition %1 names elements %2 to %3 outside the "
                                           "elements %4 to %5 of %6")
                                .arg(name)
                                .arg(first)
                                .arg(last)
                                .arg(lowest)
                                .arg(highest)
                                .arg(where));
    const auto outside = std::find_if(points.begin(), points.end(),
                                      [&](qint64 element) { return element < lowest || element > highest; });
    if (!range && outside != points.end())
        return FailCgnsRead(QStringLiteral("CGNS boundary condition %1 names element %2 outside the elements %3 to "
                                           "%4 of %5")
                                .arg(name)
                                .arg(*outside)
                                .arg(lowest)
                                .arg(highest)
                                .arg(where));
    // Each number finds its section or the gap it falls in.
    const std::vector<size_t> &order = m_order;
    const auto missing = [&](qint64 element) {
        return FailCgnsRead(QStringLiteral("CGNS boundary condition %1 names element %2, which no section of %3 holds")
                                .arg(name)
                                .arg(element)
                                .arg(where));
    };
    if (range) {
        // The first element of the range not yet found in a section. With sections 1-10 and 15-20
        // and the range 5-18, the first section moves it to 11; the second starts at 15, so
        // element 11 is reported missing.
        qint64 next = first;
        for (const size_t s : order) {
            const CCgnsFile::SSection &section = m_sections[s];
            const qint64 from = std::max(first, section.first);
            const qint64 to = std::min(last, section.last);
            if (from > to)
                continue;
            if (from > next)
                return missing(next);
            next = to + 1;
            if (CgnsElementRole(section.elementType) == ECgnsElementRole::Cell)
                return RefuseCell(condition, from, s, where);
            // Claims are indexed from 0 within the section: element 17 of a section 15-20 is entry
            // 2.
            if (MayHoldFaces(section) && !ClaimRange(s, from - section.first, to - section.first, condition))
                return ClaimFailed();
        }
        return next > last ? LoadStateLoaded : missing(next);
    }
    for (const qint64 element : points) {
        // This finds the first section starting after the element, so only the one before it can
        // hold the element. With sections 1-10 and 15-20, element 12 leads back to 1-10, which
        // ends too early, and is missing. The test against begin() must come first, as nothing
        // precedes it.
        const auto after = std::upper_bound(order.begin(), order.end(), element,
                                            [&](qint64 e, size_t s) { return e < m_sections[s].first; });
        if (after == order.begin() || element > m_sections[*(after - 1)].last)
            return missing(element);
        const size_t s = *(after - 1);
        const CCgnsFile::SSection &section = m_sections[s];
        if (CgnsElementRole(section.elementType) == ECgnsElementRole::Cell)
            return RefuseCell(condition, element, s, where);
        if (MayHoldFaces(section) &&
            !ClaimRange(s, element - section.first, element - section.first, condition))
            return ClaimFailed();
    }
    return LoadStateLoaded;
}

qint32 CCgnsBoundaryClaims::RefuseCell(int condition, qint64 element, size_t section, const QString &where) const
{
    return FailCgnsRead(QStringLiteral("CGNS boundary condition %1 names element %2, a cell of section %3 of %4")
                            .arg(VisibleControls(Name(condition)))
                            .arg(element)
                            .arg(VisibleControls(m_sections[section].name), where));
}

// Returns the section's claims, one entry per element, made on first use so that sections without
// claims cost no memory. Null means failure, with the reason left for ClaimFailed().
std::vector<qint64> *CCgnsBoundaryClaims::SectionClaims(size_t section)
{
    std::vector<qint64> &claims = m_elementClaims[section];
    if (claims.empty()) {
        // The section's data are asked for faults before its element range, which comes from the
        // file, decides the size of an allocation.
        m_fault = m_file->SectionDataFault(m_nBase, m_nZone, static_cast<int>(section + 1));
        if (!m_fault.isEmpty())
            return nullptr;
        const qint64 elements = m_sections[section].last - m_sections[section].first + 1;
        if (!m_budget.Resize(claims, elements))
            return nullptr;
        // Unclaimed must be negative, since 0 is the index of the first condition.
        std::fill(claims.begin(), claims.end(), -1);
    }
    return &claims;
}

// Only meaningful right after SectionClaims() returned null: a text in m_fault means faulty
// section data, an empty one that the memory budget refused the array.
qint32 CCgnsBoundaryClaims::ClaimFailed() const
{
    return m_fault.isEmpty() ? LoadStateOutOfMemory : FailCgnsRead(QStringLiteral("CGNS %1").arg(m_fault));
}

// Both ends are included and count from 0 within the section; the callers have already cut them to
// it.
bool CCgnsBoundaryClaims::ClaimRange(size_t section, qint64 from, qint64 to, int condition)
{
    std::vector<qint64> *claims = SectionClaims(section);
    if (claims == nullptr)
        return false;
    for (qint64 i = from; i <= to; ++i) {
        qint64 &claim = (*claims)[static_cast<size_t>(i)];
        // Conditions claim in file order, so leaving the first claim in place keeps the lowest
        // index. If condition 0 claims entries 3-6 and condition 1 then 5-8, entries 5 and 6 stay
        // with 0, and 7 and 8 go to 1. An element repeated by the same condition is no overlap.
        if (claim < 0)
            claim = condition;
        else if (claim != condition)
            NoteOverlap(static_cast<int>(claim), condition);
    }
    return true;
}

// Turns the collected vertex points into the form Owner() searches. Ranges stay as two bounds and
// cost nothing per node; only listed nodes enter the index, where the conditions of node n lie
// from m_nodeStarts[n - 1] up to m_nodeStarts[n].
qint32 CCgnsBoundaryClaims::IndexVertexConditions()
{
    qint64 total = 0;
    for (const SVertexPoints &vertex : m_vertexPoints) {
        if (vertex.range)
            m_vertexRanges.push_back({vertex.condition, vertex.points[0], vertex.points[1]});
        else
            total += static_cast<qint64>(vertex.points.size());
    }
    // m_nodeStarts stays empty here, which is how Owner() knows that there is no index to search.
    if (total == 0) {
        m_vertexPoints.clear();
        return LoadStateLoaded;
    }
    // The index is sized by the zone's vertices: a count its coordinates
    // do not store is refused before anything is sized by it.
    if (const QString unstored = UnstoredVerticesFault(*m_file, m_nBase, m_nZone, m_nVertices); !unstored.isEmpty())
        return FailCgnsRead(QStringLiteral("the vertex conditions of %1 cannot be read: %2")
                                .arg(m_file->ZonePlace(m_nBase, m_nZone), unstored));
    // The one entry beyond the vertices keeps the total, so that the last node's run has an end
    // too.
    if (!m_budget.Resize(m_nodeStarts, m_nVertices + 1) || !m_budget.Resize(m_nodeConditions, total))
        return LoadStateOutOfMemory;
    // Counted at n - 1 for node n and summed, each entry ends the run of its
    // node; filled back to front, each then starts it, the order kept.
    std::fill(m_nodeStarts.begin(), m_nodeStarts.end(), 0);
    for (const SVertexPoints &vertex : m_vertexPoints) {
        if (!vertex.range) {
            for (const qint64 node : vertex.points)
                ++m_nodeStarts[static_cast<size_t>(node - 1)];
        }
    }
    for (size_t n = 1; n < m_nodeStarts.size(); ++n)
        m_nodeStarts[n] += m_nodeStarts[n - 1];
    // With 3 vertices, condition 0 listing nodes 1 and 3 and condition 1 listing node 3, the
    // counts 1, 0, 2, 0 sum to 1, 1, 3, 3. Filling leaves the starts 0, 1, 1, 3 and the conditions
    // 0, 0, 1: node 2 has an empty run, and node 3 has conditions 0 and 1.
    for (auto vertex = m_vertexPoints.rbegin(); vertex != m_vertexPoints.rend(); ++vertex) {
        if (!vertex->range) {
            for (auto node = vertex->points.rbegin(); node != vertex->points.rend(); ++node)
                m_nodeConditions[static_cast<size_t>(--m_nodeStarts[static_cast<size_t>(*node - 1)])] =
                    vertex->condition;
        }
    }
    m_vertexPoints.clear();
    return LoadStateLoaded;
}

// Searches the node's run in the index, which must have been built; Owner() calls this only when
// it was. The node comes from a face, not from a checked condition, hence the bounds test.
bool CCgnsBoundaryClaims::HoldsNode(qint64 node, qint64 condition) const
{
    if (node < 1 || node > m_nVertices)
        return false;
    const auto first = m_nodeConditions.begin() + m_nodeStarts[static_cast<size_t>(node - 1)];
    const auto last = m_nodeConditions.begin() + m_nodeStarts[static_cast<size_t>(node)];
    return std::find(first, last, condition) != last;
}

// Takes the element's index from 0 within its section and its 1-based nodes, and returns a
// condition index, or -1 if none claims the face. It writes the scratch list m_claimants and the
// conditions' marks, so calls on one object must not run at the same time.
int CCgnsBoundaryClaims::Owner(size_t section, qint64 index, const qint64 *nodes, int count)
{
    m_claimants.clear();
    // An element claim gives at most one claimant, as ClaimRange() has already settled overlaps
    // between element lists.
    if (section < m_elementClaims.size() && !m_elementClaims[section].empty() &&
        m_elementClaims[section][static_cast<size_t>(index)] >= 0)
        m_claimants.push_back(static_cast<int>(m_elementClaims[section][static_cast<size_t>(index)]));
    if (!m_nodeStarts.empty() && count > 0 && nodes[0] >= 1 && nodes[0] <= m_nVertices) {
        // The conditions holding every node are among the first node's.
        const qint64 begin = m_nodeStarts[static_cast<size_t>(nodes[0] - 1)];
        const qint64 end = m_nodeStarts[static_cast<size_t>(nodes[0])];
        for (qint64 at = begin; at < end; ++at) {
            const qint64 condition = m_nodeConditions[static_cast<size_t>(at)];
            // A node listed twice by one condition has equal entries side by side, because the
            // index keeps the conditions in order.
            if (at > begin && condition == m_nodeConditions[static_cast<size_t>(at - 1)])
                continue;
            if (std::all_of(nodes + 1, nodes + count, [&](qint64 node) { return HoldsNode(node, condition); }))
                m_claimants.push_back(static_cast<int>(condition));
        }
    }
    if (!m_vertexRanges.empty() && count > 0) {
        // The smallest and largest node decide for all: nodes 4, 9 and 7 lie in the range 3-9, but
        // not in 5-9.
        const auto bounds = std::minmax_element(nodes, nodes + count);
        for (const SVertexRange &range : m_vertexRanges) {
            if (range.first <= *bounds.first && *bounds.second <= range.last)
                m_claimants.push_back(range.condition);
        }
    }
    if (m_claimants.empty())
        return -1;
    // The first in the file keeps the face.
    std::sort(m_claimants.begin(), m_claimants.end());
    const int owner = m_claimants.front();
    m_conditions[static_cast<size_t>(owner)].named = true;
    // A condition can claim the face both by element and by vertices. Sorting put such repeats
    // side by side, so each other claimant is noted once and the owner never against itself.
    for (size_t c = 1; c < m_claimants.size(); ++c) {
        if (m_claimants[c] != m_claimants[c - 1])
            NoteOverlap(owner, m_claimants[c]);
    }
    return owner;
}

// Adds the names in pairs, keeper first, and only at the first overlap the other condition loses;
// later ones, even to another keeper, add nothing.
void CCgnsBoundaryClaims::NoteOverlap(int keeper, int other)
{
    SCondition &condition = m_conditions[static_cast<size_t>(other)];
    // A condition that lost its faces to another still named some, so Faceless() must not list it.
    condition.named = true;
    if (!condition.overlapped)
        m_overlap << Name(keeper) << Name(other);
    condition.overlapped = true;
}

// Conditions at locations that Read() passes over are listed too, since nothing marks them as
// named.
QStringList CCgnsBoundaryClaims::Faceless() const
{
    QStringList names;
    for (const SCondition &condition : m_conditions) {
        if (!condition.named)
            names.append(condition.name);
    }
    return names;
}
