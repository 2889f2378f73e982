#pragma once

#include "io/cgns/boundaries/SCgnsZoneBoundaries.h"
#include "io/cgns/file/CCgnsFile.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

class CMemoryBudget;

// Which boundary condition of an unstructured zone's ZoneBC keeps each face
// (2-D element) of the zone: a condition names faces by element number, as
// a range or a list (at face or cell centres), or by vertices, as a range
// or a list (a face is the condition's when all its nodes are among the
// condition's points). Where several name one face, the first in the file
// keeps it. Matching faces to vertex conditions takes one pass over the
// conditions' points and one over each face's nodes.
class CCgnsBoundaryClaims
{
public:
    CCgnsBoundaryClaims(const std::vector<CCgnsFile::SSection> &sections, CMemoryBudget &budget)
        : m_sections(sections), m_budget(budget)
    {}

    // Reads the zone's conditions. A load state: point sets that cannot be
    // read, elements no section holds, cells of typed sections and vertices
    // outside the zone's `vertices` refuse the read with the reason; `where`
    // names the zone.
    qint32 Read(const CCgnsFile &file, int base, int zone, qint64 vertices, const QString &where);

    // Whether the zone has a ZoneBC with any condition.
    bool Any() const { return !m_conditions.empty(); }
    int Count() const { return static_cast<int>(m_conditions.size()); }
    // Whether some condition names faces by their vertices, so that a
    // face's nodes are needed to tell its owner.
    bool ByVertices() const { return !m_nodeStarts.empty() || !m_vertexRanges.empty(); }

    // The condition that keeps face `index` (from 0) of section `section`,
    // given its 1-based node numbers (none needed unless ByVertices); -1
    // when none names it.
    int Owner(size_t section, qint64 index, const qint64 *nodes, int count);

    // Whether conditions name elements of the section by their numbers.
    bool ClaimsElementsOf(size_t section) const
    {
        return section < m_elementClaims.size() && !m_elementClaims[section].empty();
    }
    // The condition naming element `index` of a MIXED or face section, -1
    // for none; the reader refuses one naming a cell.
    int ElementClaim(size_t section, qint64 index) const
    {
        return section < m_elementClaims.size() && !m_elementClaims[section].empty()
                   ? static_cast<int>(m_elementClaims[section][static_cast<size_t>(index)])
                   : -1;
    }

    // Refuses, with the reason, a condition naming element `element` of
    // the section, a cell; a load state.
    qint32 RefuseCell(int condition, qint64 element, size_t section, const QString &where) const;

    const QString &Name(int condition) const { return m_conditions[static_cast<size_t>(condition)].name; }
    ECgnsBoundaryKind Kind(int condition) const { return m_conditions[static_cast<size_t>(condition)].kind; }

    // Once every face was asked for: for each condition that named a face
    // an earlier one keeps, the keeper and the condition, in pairs (the
    // first pair met for each; empty for none), and the conditions that
    // named none.
    const QStringList &Overlap() const { return m_overlap; }
    QStringList Faceless() const;

private:
    struct SCondition
    {
        QString name;
        ECgnsBoundaryKind kind = ECgnsBoundaryKind::Untyped;
        bool named = false;
        bool overlapped = false;
    };

    qint32 ClaimElements(int condition, const std::vector<qint64> &points, bool range, const QString &where);

    // Claims elements from .. to (from 0) of a section that may hold faces;
    // false when the section's claims cannot be held.
    bool ClaimRange(size_t section, qint64 from, qint64 to, int condition);
    // The section's claims, sized by its range once the range is checked
    // against the section's data; null, the fault kept, when it fails.
    std::vector<qint64> *SectionClaims(size_t section);
    // The load state of a claim that could not be held: the section's
    // fault, or out of memory.
    qint32 ClaimFailed() const;
    // Lists, per node, the vertex conditions holding it by a list; those
    // of a range are kept as their range.
    qint32 IndexVertexConditions();
    bool HoldsNode(qint64 node, qint64 condition) const;
    void NoteOverlap(int keeper, int other);

    const std::vector<CCgnsFile::SSection> &m_sections;
    CMemoryBudget &m_budget;
    // The zone being read, and why a section's data cannot hold its range.
    const CCgnsFile *m_file = nullptr;
    int m_nBase = 0;
    int m_nZone = 0;
    QString m_fault;
    std::vector<SCondition> m_conditions;
    // Per section, the condition claiming each element (-1 none); empty for
    // sections no element condition names.
    std::vector<std::vector<qint64>> m_elementClaims;
    // Vertex conditions: their points, then, for those of a list, per node
    // (from 0) the run m_nodeConditions[m_nodeStarts[n] .. m_nodeStarts[n +
    // 1]) of those holding it, in file order; those of a range by their
    // first and last node, so that memory follows the zone's vertices and
    // the lists the file stores, not the ranges it declares.
    struct SVertexPoints
    {
        int condition = 0;
        bool range = false;
        std::vector<qint64> points;
    };
    std::vector<SVertexPoints> m_vertexPoints;
    qint64 m_nVertices = 0;
    std::vector<qint64> m_nodeStarts;
    std::vector<qint64> m_nodeConditions;
    struct SVertexRange
    {
        int condition = 0;
        qint64 first = 0;
        qint64 last = 0;
    };
    std::vector<SVertexRange> m_vertexRanges;
    // The conditions naming the face Owner is asked for.
    std::vector<int> m_claimants;
    QStringList m_overlap;
    // The sections' lowest and highest element numbers, and the sections
    // by their first element (they number no element twice).
    qint64 m_nLowest = 0;
    qint64 m_nHighest = 0;
    std::vector<size_t> m_order;
};
