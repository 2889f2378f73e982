/*
 * Lists cases that pair a zone builder with an edit of one stored array, to be run on the file
 * after that zone has been written to it.
 */
#include "support/io/HostileCgnsSections.h"

#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CUnstructuredCgnsWriter.h"

std::vector<SHostileCgnsSection> HostileCgnsSections()
{
    // MixedSections stores its cells in section 4, "fluid": elements 5-6,
    // 11 entries, offsets 0, 6, 11.
    return {
        {"start offsets longer than the range", &CUnstructuredCgnsWriter::MixedSections, 4, 11,
         [](const QString &path) {
             // Two elements need three offsets; six are stored, the surplus ones repeating the
             // end, 11.
             return CCgnsNodeEditor::WriteIntegers(path, "/Base/Zone/fluid/ElementStartOffset", {6},
                                                   {0, 6, 11, 11, 11, 11});
         }},
        {"two-dimensional connectivity", &CUnstructuredCgnsWriter::TwoTetrahedra, 1, 8,
         [](const QString &path) {
             // Three copies of the eight node numbers fill the 8 x 3 array: 24 values against a
             // reported size of 8.
             std::vector<qint32> nodes;
             for (int copy = 0; copy < 3; ++copy)
                 nodes.insert(nodes.end(), {1, 2, 3, 4, 2, 3, 4, 5});
             return CCgnsNodeEditor::WriteIntegers(path, "/Base/Zone/Cells/ElementConnectivity", {8, 3}, nodes);
         }},
        // The library reads the range back as 0..0: one element.
        {"64-bit element range", &CUnstructuredCgnsWriter::MixedSections, 4, 11,
         [](const QString &path) {
             // The low 32 bits of 2^32 are zero.
             return CCgnsNodeEditor::WriteLongs(path, "/Base/Zone/fluid/ElementRange", {2}, {0, qint64(1) << 32});
         }},
    };
}
