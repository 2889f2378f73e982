/*
 * Makes a CGNS file with many solution fields by having the library write one zone with a single
 * field and then copying that field's node to siblings. The copy step calls ManyFieldName for the
 * names, so it and the first field share one naming rule.
 */
#include "support/io/ManyFieldCgnsFiles.h"

#include "support/io/CCgnsWriter.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/CgnsNodeCopy.h"

QByteArray ManyFieldName(qint64 n)
{
    // A step prime to the modulus visits each residue once.
    constexpr qint64 kModulus = 1000003;
    // Field 126 is "f997807" and field 127 wraps to "f5723"; names repeat from n = 1000003 on.
    return "f" + QByteArray::number((n * 7919 + 13) % kModulus);
}

bool WriteManyFields(const QString &path, bool structured, qint64 count)
{
    if (count < 1)
        return false;
    using Writer = CCgnsWriter;
    Writer::SZone zone = structured ? Writer::Lattice({3, 3, 3})
                                    : CUnstructuredCgnsWriter::FlowZone("Zone", {QByteArrayLiteral("wall")});
    zone.name = "Zone";
    std::vector<double> values(zone.nodes.size());
    for (size_t n = 0; n < values.size(); ++n)
        values[n] = 1.0 + 0.5 * double(n);
    const QByteArray first = ManyFieldName(0);
    zone.solutions = {Writer::MakeSolution("FlowSolution", 2, {{first, values}})};
    return Writer::Write(path, {Writer::MakeBase({zone})}) &&
           CopyToSiblings(path, "/Base/Zone/FlowSolution", first, count, ManyFieldName);
}
