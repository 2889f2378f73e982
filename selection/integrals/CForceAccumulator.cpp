/*
 * Splits the area and forces of faces over equal segments of a range and sums them into one record
 * per segment. For each face call BeginFace, then ShareTriangle for its triangles, then AddFace,
 * which reads the shares the first two left. Finish comes once, after the last face, as it divides
 * the centroids in place.
 */
#include "selection/integrals/CForceAccumulator.h"

#include "foundation/geometry/DistributeTriangleArea.h"

#include <algorithm>

CForceAccumulator::CForceAccumulator(const SForceRequest &request, qint64 subject)
    : m_Direction(request.direction), m_bDistribute(request.direction != DVector3D{})
{
    // Without a segment there are no shares or records, so the later calls add nothing and Finish
    // returns an empty list.
    if (request.count <= 1)
        return;
    const qint64 segments = request.count - 1;
    const double step = (request.range.second - request.range.first) / double(segments);
    // Five breakpoints over 0 to 8 make four segments of width 2: 0, 2, 4, 6, 8.
    for (qint64 k = 0; k < request.count; ++k)
        m_Breakpoints.push_back(request.range.first + double(k) * step);
    m_Shares.assign(size_t(segments), 0.0);
    m_Records.resize(int(segments));
    for (SForceIntegral &record : m_Records)
        record.subject = subject;
}

void CForceAccumulator::BeginFace(double area)
{
    std::fill(m_Shares.begin(), m_Shares.end(), 0.0);
    // With a zero direction the whole face goes to the first segment.
    if (!m_bDistribute && !m_Shares.empty())
        m_Shares.front() = area;
}

void CForceAccumulator::ShareTriangle(const DVector3D &p0, const DVector3D &p1, const DVector3D &p2)
{
    if (m_bDistribute && !m_Shares.empty())
        DistributeTriangleArea(qint64(m_Breakpoints.size()), m_Direction, m_Breakpoints.data(), m_Shares.data(), p0,
                               p1, p2);
}

void CForceAccumulator::AddFace(double area, const DVector3D &areaVector, const DVector3D &arm,
                                const DVector3D &pressureForce, const DVector3D &viscousForce,
                                const DVector3D &centre, double areaFactor)
{
    for (size_t k = 0; k < m_Shares.size(); ++k) {
        const double w = m_Shares[k];
        // Also keeps an undistributed face of zero area from reaching the division below.
        if (w == 0.0)
            continue;
        // A share of 2 from a face of area 8 takes a quarter of each vector.
        const double q = w / area;
        SForceIntegral &record = m_Records[int(k)];
        record.area += w * areaFactor;
        record.projectedArea += areaVector * q;
        record.projectedMoment += arm.Cross(areaVector) * q;
        record.pressureForce += pressureForce * q;
        record.pressureMoment += arm.Cross(pressureForce) * q;
        record.viscousForce += viscousForce * q;
        record.viscousMoment += arm.Cross(viscousForce) * q;
        record.centroid += centre * (w * areaFactor);
    }
}

QVector<SForceIntegral> CForceAccumulator::Finish()
{
    for (SForceIntegral &record : m_Records) {
        // Turns the area-weighted sum into a mean; segments without positive area are not divided.
        if (record.area > 0.0)
            record.centroid = record.centroid * (1.0 / record.area);
    }
    return m_Records;
}
