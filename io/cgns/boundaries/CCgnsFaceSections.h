#pragma once

#include "io/cgns/file/CCgnsFile.h"

#include <QtGlobal>

#include <functional>
#include <map>
#include <vector>

class CMemoryBudget;

// The face sections (NODE, BAR_2, TRI_3, QUAD_4) of an unstructured zone,
// each read whole once, from which boundaries given as element lists or
// by their vertices take their faces.
class CCgnsFaceSections
{
public:
    // Takes a face's 1-based node numbers (which it may change) and their
    // count; false stops the walk.
    using FaceVisit = std::function<bool(qint64 *nodes, int count)>;

    CCgnsFaceSections(const CCgnsFile &file, int base, const int &zone,
                      const std::vector<CCgnsFile::SSection> &sections, CMemoryBudget &budget)
        : m_file(file), m_nBase(base), m_zone(zone), m_sections(sections), m_budget(budget)
    {}

    // Visits the face of each listed element number that lies in a face
    // section; others are passed over. A load state.
    qint32 ListedFaces(const std::vector<qint64> &elements, const FaceVisit &visit);
    // Visits every face, other than a NODE element, all of whose nodes the
    // points name: the range first .. last, or a list. `inside` tells
    // whether every point lay in 1 .. vertices (nothing is visited else).
    qint32 VertexFaces(const std::vector<qint64> &points, bool range, qint64 vertices, bool &inside,
                       const FaceVisit &visit);

    // The node numbers of the faces first .. last of a face section into
    // `data`: taken from the whole section, read once, when it holds at
    // most kWholeEntries numbers and fits the budget (a zone's many ranges
    // over one section), else read alone. A load state.
    qint32 RangeNodes(size_t section, qint64 first, qint64 last, std::vector<qint64> &data);

    static constexpr qint64 kWholeEntries = qint64(1) << 22;

private:
    // The node numbers of every face of the section; null for a section of
    // other elements or when the read fails (`state`).
    const std::vector<qint64> *FaceNodes(size_t section, int &nodes, qint32 &state);

    const CCgnsFile &m_file;
    int m_nBase;
    const int &m_zone;
    const std::vector<CCgnsFile::SSection> &m_sections;
    CMemoryBudget &m_budget;
    std::map<size_t, std::vector<qint64>> m_faceNodes;
};
