/*
 * Turns lists of zone kinds into a CGNS file by way of CCgnsWriter, with the same eight lattice
 * nodes in every zone and names numbered from 1.
 */
#include "support/io/CCgnsTestFile.h"

#include "foundation/geometry/CellTopology.h"
#include "support/io/CCgnsWriter.h"

namespace {

CCgnsWriter::SZone MakeZone(int index, CCgnsTestFile::ZoneKind_e kind)
{
    CCgnsWriter::SZone zone = CCgnsWriter::Lattice({2, 2, 2});
    zone.name = QByteArray("Zone") + QByteArray::number(index);
    if (kind == CCgnsTestFile::Unstructured) {
        zone.structured = false;
        zone.nodeDims.clear();
        zone.cellCount = 1;
        // The lattice numbers its nodes with i fastest, so 4 comes before 3 and 8 before 7 to run
        // around the bottom and top faces as a CGNS hexahedron needs.
        zone.sections = {CCgnsWriter::SSection{"Cells", CgnsHexa8, 1, {1, 2, 4, 3, 5, 6, 8, 7}}};
    }
    return zone;
}

} // namespace

bool CCgnsTestFile::Write(const QString &path, const std::vector<std::vector<ZoneKind_e>> &bases)
{
    std::vector<CCgnsWriter::SBase> written;
    for (size_t b = 0; b < bases.size(); ++b) {
        CCgnsWriter::SBase base;
        base.name = QByteArray("Base") + QByteArray::number(static_cast<int>(b + 1));
        for (size_t z = 0; z < bases[b].size(); ++z)
            base.zones.push_back(MakeZone(static_cast<int>(z + 1), bases[b][z]));
        written.push_back(base);
    }
    return CCgnsWriter::Write(path, written);
}
