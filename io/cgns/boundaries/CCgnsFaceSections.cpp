/*
 * Supplies the node numbers of faces held in NODE, BAR_2, TRI_3 and QUAD_4 sections. FaceNodes
 * reads a section whole at its first use and keeps it in m_faceNodes, so that later calls take it
 * from memory. ListedFaces and VertexFaces walk such sections and hand a copy of each matching
 * face to the visitor, while RangeNodes fills the caller's buffer and may read the file past the
 * kept sections. Outcomes are load states, and a visitor that stops a walk makes it
 * LoadStateFailed.
 */
#include "io/cgns/boundaries/CCgnsFaceSections.h"

#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/zones/CgnsElementRange.h"

#include <algorithm>
#include <limits>

namespace {

bool IsFaceType(int type)
{
    return type == CgnsNode || type == CgnsBar2 || type == CgnsTri3 || type == CgnsQuad4;
}

} // namespace

const std::vector<qint64> *CCgnsFaceSections::FaceNodes(size_t section, int &nodes, qint32 &state)
{
    // A null result with the state still loaded means a section of other elements or an empty one;
    // only a changed state means a failure.
    state = LoadStateLoaded;
    const CCgnsFile::SSection &info = m_sections[section];
    qint64 elements = 0;
    if (!IsFaceType(info.elementType) || !CCgnsFile::NodesPerElement(info.elementType, nodes) ||
        !CgnsRangeElements(info.first, info.last, elements) || elements == 0)
        return nullptr;
    const auto known = m_faceNodes.find(section);
    if (known != m_faceNodes.end())
        return &known->second;
    std::vector<qint64> data;
    // The division comes first so that elements * nodes cannot overflow.
    if (elements > std::numeric_limits<qint64>::max() / nodes || !m_budget.Resize(data, elements * nodes)) {
        state = LoadStateOutOfMemory;
        return nullptr;
    }
    if (!m_file.ReadElementRange(m_nBase, m_zone, static_cast<int>(section + 1), info.first, info.last, data.data(),
                                 static_cast<qint64>(data.size()))) {
        state = LoadStateFailed;
        return nullptr;
    }
    // Inserting into a std::map moves none of its entries, so pointers handed out earlier stay
    // valid as more sections are kept.
    return &m_faceNodes.emplace(section, std::move(data)).first->second;
}

qint32 CCgnsFaceSections::RangeNodes(size_t section, qint64 first, qint64 last, std::vector<qint64> &data)
{
    const CCgnsFile::SSection &info = m_sections[section];
    int nodes = 0;
    qint64 elements = 0;
    if (!IsFaceType(info.elementType) || !CCgnsFile::NodesPerElement(info.elementType, nodes) || first > last ||
        first < info.first || last > info.last || !CgnsRangeElements(info.first, info.last, elements))
        return LoadStateFailed;
    const qint64 size = (last - first + 1) * nodes;
    if (!m_budget.Resize(data, size))
        return LoadStateOutOfMemory;
    // Dividing avoids an overflow: for QUAD_4 the limit is 4194304 / 4 = 1048576 faces. The budget
    // must hold the whole section besides the output.
    if (elements <= kWholeEntries / nodes && m_budget.Fits(elements * nodes + size, sizeof(qint64))) {
        qint32 state = LoadStateLoaded;
        // A whole read that fails is not the end: control falls through to reading the range
        // alone.
        if (const std::vector<qint64> *whole = FaceNodes(section, nodes, state)) {
            const auto at = whole->begin() + static_cast<std::ptrdiff_t>((first - info.first) * nodes);
            std::copy(at, at + static_cast<std::ptrdiff_t>(size), data.begin());
            return LoadStateLoaded;
        }
    }
    return m_file.ReadElementRange(m_nBase, m_zone, static_cast<int>(section + 1), first, last, data.data(), size)
               ? LoadStateLoaded
               : LoadStateFailed;
}

qint32 CCgnsFaceSections::ListedFaces(const std::vector<qint64> &elements, const FaceVisit &visit)
{
    std::vector<qint64> face;
    for (const qint64 element : elements) {
        for (size_t s = 0; s < m_sections.size(); ++s) {
            const CCgnsFile::SSection &section = m_sections[s];
            if (element < section.first || element > section.last)
                continue;
            int nodes = 0;
            qint32 state = LoadStateLoaded;
            const std::vector<qint64> *data = FaceNodes(s, nodes, state);
            if (state != LoadStateLoaded)
                return state;
            // The element lies in a section without faces, so it is passed over without looking
            // further.
            if (data == nullptr)
                break;
            // Element 12 of a TRI_3 section that starts at 10 begins at (12 - 10) * 3 = 6.
            const auto at = data->begin() + static_cast<std::ptrdiff_t>((element - section.first) * nodes);
            // A copy, since the visitor may change the numbers and the kept section serves later
            // calls.
            face.assign(at, at + nodes);
            if (!visit(face.data(), nodes))
                return LoadStateFailed;
            break;
        }
    }
    return LoadStateLoaded;
}

qint32 CCgnsFaceSections::VertexFaces(const std::vector<qint64> &points, bool range, qint64 vertices, bool &inside,
                                      const FaceVisit &visit)
{
    inside = true;
    for (const qint64 node : points)
        inside = inside && node >= 1 && node <= vertices;
    // A range must be two points in rising order; the fill below relies on it.
    if (range)
        inside = inside && points.size() == 2 && points[0] <= points[1];
    if (!inside)
        return LoadStateFailed;
    // One flag per vertex makes the test of a face's node a single lookup, however many points
    // there are.
    std::vector<bool> listed(static_cast<size_t>(vertices), false);
    // The range 3 .. 5 sets the flags 2, 3 and 4.
    if (range)
        std::fill(listed.begin() + (points[0] - 1), listed.begin() + points[1], true);
    else
        for (const qint64 node : points)
            listed[static_cast<size_t>(node - 1)] = true;
    std::vector<qint64> face;
    for (size_t s = 0; s < m_sections.size(); ++s) {
        int nodes = 0;
        qint32 state = LoadStateLoaded;
        const std::vector<qint64> *data = FaceNodes(s, nodes, state);
        if (state != LoadStateLoaded)
            return state;
        if (data == nullptr || m_sections[s].elementType == CgnsNode)
            continue;
        for (size_t at = 0; at + static_cast<size_t>(nodes) <= data->size(); at += static_cast<size_t>(nodes)) {
            const auto first = data->begin() + static_cast<std::ptrdiff_t>(at);
            // Node numbers come from the file, so they are checked before they index the flags.
            const bool all = std::all_of(first, first + nodes, [&](qint64 node) {
                return node >= 1 && node <= vertices && listed[static_cast<size_t>(node - 1)];
            });
            face.assign(first, first + nodes);
            if (all && !visit(face.data(), nodes))
                return LoadStateFailed;
        }
    }
    return LoadStateLoaded;
}
