#pragma once

#include "core/items/SForceIntegral.h"

#include <QVector>

#include <vector>

// Sums face forces into the segments of a force request. Each face first
// shares its area among the segments (all of it to the first without a
// direction), then adds its terms to every segment that got a part, scaled
// by that part.
class CForceAccumulator
{
public:
    CForceAccumulator(const SForceRequest &request, qint64 subject);

    bool IsEmpty() const { return m_Records.isEmpty(); }
    // Clears the shares; without a direction the first segment takes the area.
    void BeginFace(double area);
    // Adds the parts of the triangle between the planes to the shares.
    void ShareTriangle(const DVector3D &p0, const DVector3D &p1, const DVector3D &p2);
    // areaVector is the oriented normal times the area (and factor); the
    // area of a segment grows by its share times areaFactor.
    void AddFace(double area, const DVector3D &areaVector, const DVector3D &arm, const DVector3D &pressureForce,
                 const DVector3D &viscousForce, const DVector3D &centre, double areaFactor);
    // The records, each centroid divided by its area where that is above 0.
    QVector<SForceIntegral> Finish();

private:
    DVector3D m_Direction;
    bool m_bDistribute = false;
    std::vector<double> m_Breakpoints;
    std::vector<double> m_Shares;
    QVector<SForceIntegral> m_Records;
};
