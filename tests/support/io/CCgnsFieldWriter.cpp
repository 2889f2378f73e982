/*
 * Opens an existing file for changes, writes one solution node and then its fields as doubles,
 * holding the shared CGNS mutex from opening to closing.
 */
#include "support/io/CCgnsFieldWriter.h"

#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <cgnslib.h>

bool CCgnsFieldWriter::AddSolution(const QString &path, int base, int zone, const QByteArray &solutionName,
                                   int location, const std::vector<SField> &fields)
{
    QMutexLocker locker(&CGNSAccessMutex());
    int file = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_MODIFY, &file) != CG_OK)
        return false;
    const auto where = location == 1 ? CGNS_ENUMV(Vertex) : CGNS_ENUMV(CellCenter);
    int solution = 0;
    bool ok = cg_sol_write(file, base, zone, solutionName.constData(), where, &solution) == CG_OK;
    for (const SField &field : fields) {
        int index = 0;
        // The library takes one value per vertex or cell, so a structured zone of 3x3x3 vertices
        // needs 27 or 8 values.
        ok = ok && cg_field_write(file, base, zone, solution, CGNS_ENUMV(RealDouble), field.name.constData(),
                                  field.values.data(), &index) == CG_OK;
    }
    return cg_close(file) == CG_OK && ok;
}
