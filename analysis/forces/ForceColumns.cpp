/*
 * Maps a column id to a quantity, part and direction, then builds that part as a vector from an
 * integrated record. A caller decodes the id first and hands the filled column to ForcePart.
 */
#include "analysis/forces/ForceColumns.h"

bool DecodeForceColumn(qint64 id, bool withDirections, SForceColumn &column)
{
    static const qint64 bases[] = {3, 7, 11, 23, 27, 31};
    for (int b = 0; b < 6; ++b) {
        const qint64 offset = id - bases[b];
        // With directions, id 28 lies 1 past base 27 (b = 4): moment, part 1, direction 1. Without
        // them it matches nothing and column stays untouched.
        if (offset == 0 || (withDirections && offset > 0 && offset < 3)) {
            column.moment = b >= 3;
            column.part = b % 3;
            column.direction = int(offset);
            return true;
        }
    }
    return false;
}

DVector3D ForcePart(const SForceIntegral &record, const SForceColumn &column, double staticPressure)
{
    const DVector3D &area = column.moment ? record.projectedMoment : record.projectedArea;
    const DVector3D &pressure = column.moment ? record.pressureMoment : record.pressureForce;
    const DVector3D &viscous = column.moment ? record.viscousMoment : record.viscousForce;
    if (column.part == 2)
        return viscous;
    DVector3D sum = area * staticPressure;
    sum += pressure;
    if (column.part == 0)
        sum += viscous;
    return sum;
}

QString ForcePartName(int part)
{
    return part == 0 ? "Total" : part == 1 ? "Pressure" : "Viscous";
}
