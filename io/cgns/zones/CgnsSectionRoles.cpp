/*
 * Decides which elements of an unstructured zone are cells and which are boundary faces. A
 * constant table maps each type code to its role and linear shape, and the inline look-ups of the
 * header read it. ReadSectionRoles uses those look-ups to count a section: by its range when all
 * elements share one type, by walking the data when it is MIXED. OverlappingSections checks
 * separately that no element number belongs to two sections.
 */
#include "io/cgns/zones/CgnsSectionRoles.h"

#include "data/memory/CMemoryBudget.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/zones/CNodesPerElement.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/file/CCgnsFile.h"

#include <cgnslib.h>

#include <algorithm>
#include <new>
#include <vector>

const std::array<SCgnsElementShape, kCgnsShapeCodes> kCgnsElementShapes = [] {
    // A code at or past the table's size would be written outside the array, so the build stops if
    // either of these reaches it.
    static_assert(CGNS_ENUMV(HEXA_125) < kCgnsShapeCodes && CGNS_ENUMV(QUAD_P4_16) < kCgnsShapeCodes);
    // Filled, not value-initialized: GCC 12 folds this initializer at
    // compile time and then leaves the entries it does not set past the
    // first one it sets zeroed, cells of no type (MIXED among them).
    std::array<SCgnsElementShape, kCgnsShapeCodes> shapes;
    shapes.fill(SCgnsElementShape());
    // Higher-order types share the entry of their linear shape: TRI_6 has six nodes but 3 corners,
    // so a reader can take its first three nodes as a TRI_3. Codes named in none of these loops
    // keep role Other.
    for (const int code : {CGNS_ENUMV(TRI_3), CGNS_ENUMV(TRI_6), CGNS_ENUMV(TRI_9), CGNS_ENUMV(TRI_10),
                           CGNS_ENUMV(TRI_12), CGNS_ENUMV(TRI_15)})
        shapes[size_t(code)] = {ECgnsElementRole::Face, CGNS_ENUMV(TRI_3), 3};
    for (const int code : {CGNS_ENUMV(QUAD_4), CGNS_ENUMV(QUAD_8), CGNS_ENUMV(QUAD_9), CGNS_ENUMV(QUAD_12),
                           CGNS_ENUMV(QUAD_16), CGNS_ENUMV(QUAD_P4_16), CGNS_ENUMV(QUAD_25)})
        shapes[size_t(code)] = {ECgnsElementRole::Face, CGNS_ENUMV(QUAD_4), 4};
    for (const int code : {CGNS_ENUMV(TETRA_4), CGNS_ENUMV(TETRA_10), CGNS_ENUMV(TETRA_16), CGNS_ENUMV(TETRA_20),
                           CGNS_ENUMV(TETRA_22), CGNS_ENUMV(TETRA_34), CGNS_ENUMV(TETRA_35)})
        shapes[size_t(code)] = {ECgnsElementRole::Cell, CGNS_ENUMV(TETRA_4), 4};
    for (const int code : {CGNS_ENUMV(PYRA_5), CGNS_ENUMV(PYRA_13), CGNS_ENUMV(PYRA_14), CGNS_ENUMV(PYRA_21),
                           CGNS_ENUMV(PYRA_29), CGNS_ENUMV(PYRA_30), CGNS_ENUMV(PYRA_P4_29), CGNS_ENUMV(PYRA_50),
                           CGNS_ENUMV(PYRA_55)})
        shapes[size_t(code)] = {ECgnsElementRole::Cell, CGNS_ENUMV(PYRA_5), 5};
    for (const int code : {CGNS_ENUMV(PENTA_6), CGNS_ENUMV(PENTA_15), CGNS_ENUMV(PENTA_18), CGNS_ENUMV(PENTA_24),
                           CGNS_ENUMV(PENTA_38), CGNS_ENUMV(PENTA_40), CGNS_ENUMV(PENTA_33), CGNS_ENUMV(PENTA_66),
                           CGNS_ENUMV(PENTA_75)})
        shapes[size_t(code)] = {ECgnsElementRole::Cell, CGNS_ENUMV(PENTA_6), 6};
    for (const int code : {CGNS_ENUMV(HEXA_8), CGNS_ENUMV(HEXA_20), CGNS_ENUMV(HEXA_27), CGNS_ENUMV(HEXA_32),
                           CGNS_ENUMV(HEXA_56), CGNS_ENUMV(HEXA_64), CGNS_ENUMV(HEXA_44), CGNS_ENUMV(HEXA_98),
                           CGNS_ENUMV(HEXA_125)})
        shapes[size_t(code)] = {ECgnsElementRole::Cell, CGNS_ENUMV(HEXA_8), 8};
    return shapes;
}();

QString OverlappingSections(const std::vector<CCgnsFile::SSection> &sections)
{
    std::vector<const CCgnsFile::SSection *> sorted;
    for (const CCgnsFile::SSection &section : sections) {
        // An empty section numbers nothing. Kept in, one of range 5 to 4 would seem to overlap a
        // section of 1 to 10.
        if (section.last >= section.first)
            sorted.push_back(&section);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const CCgnsFile::SSection *a, const CCgnsFile::SSection *b) { return a->first < b->first; });
    // Comparing neighbours is enough: sorted by first element, any section that starts within an
    // earlier one's range forces the section right after that earlier one to start there too.
    // Ranges 1-10, 8-12 and 13-20 are reported at the first pair, as 8 <= 10.
    for (size_t s = 1; s < sorted.size(); ++s) {
        const CCgnsFile::SSection &before = *sorted[s - 1];
        const CCgnsFile::SSection &after = *sorted[s];
        if (after.first <= before.last)
            return QStringLiteral("sections '%1' (elements %2 to %3) and '%4' (elements %5 to %6) number the same "
                                  "elements")
                .arg(before.name)
                .arg(before.first)
                .arg(before.last)
                .arg(after.name)
                .arg(after.first)
                .arg(after.last);
    }
    return QString();
}

bool ReadSectionRoles(const CCgnsFile &file, int base, int zone, int section, SCgnsSectionRoles &roles,
                      const CMemoryBudget &budget, QString *memory)
{
    // Cleared first, so a failed call leaves no counts of an earlier section behind.
    roles = SCgnsSectionRoles();
    CCgnsFile::SSection info;
    if (!file.Section(base, zone, section, info))
        return false;
    // ReadZoneCounts checks the range with CgnsRangeElements before it calls this, which keeps the
    // subtraction within 64 bits.
    const qint64 elements = info.last >= info.first ? info.last - info.first + 1 : 0;
    // One type for the whole section means one role, so the range gives the count and no element
    // data is read.
    if (info.elementType != CgnsMixed) {
        const ECgnsElementRole role = CgnsElementRole(info.elementType);
        roles.cells = role == ECgnsElementRole::Cell ? elements : 0;
        roles.faces = role == ECgnsElementRole::Face ? elements : 0;
        return true;
    }
    qint64 size = 0;
    if (!file.ElementDataSize(base, zone, section, size) || size < 0)
        return false;
    // Asked at exactly what the copy of the data takes.
    std::vector<qint64> data;
    if (!budget.Fits(size, sizeof(qint64))) {
        if (memory)
            *memory = budget.Refusal(size, sizeof(qint64));
        return false;
    }
    // The budget is a check made beforehand; the allocation itself can still fail, and that ends
    // as false rather than as an exception.
    try {
        data.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (size > 0 && !file.ReadElements(base, zone, section, data.data(), size))
        return false;
    CNodesPerElement counts;
    // MIXED data holds each element as its type code followed by its nodes, and `at` stands on a
    // type code at every turn. A TETRA_4 and then a QUAD_4 move it from 0 to 5 to 10 and give one
    // cell and one face.
    qint64 at = 0;
    for (qint64 e = 0; e < elements && at < size; ++e) {
        const qint64 type = data[static_cast<size_t>(at)];
        int nodes = 0;
        // Without a node count the place of the next type code is unknown, so the walk cannot go
        // on.
        if (!counts.Get(type, nodes))
            return false;
        const ECgnsElementRole role = CgnsElementRole(type);
        roles.cells += role == ECgnsElementRole::Cell ? 1 : 0;
        roles.faces += role == ECgnsElementRole::Face ? 1 : 0;
        // Points and lines add to neither count but must still be stepped over.
        at += 1 + nodes;
    }
    return true;
}
