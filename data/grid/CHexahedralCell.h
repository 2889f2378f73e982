#pragma once

#include "foundation/geometry/DVector3D.h"

// The weights of the eight corners at a local position; a node value at the
// point is the sum of weight k times the value at corner k.
struct SShapeWeights
{
    double N[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};

// One cell of eight corners mapped from the local cube [-1, 1]^3 by the
// trilinear map. Corner order: P0 (-1, -1, -1), P1 (1, -1, -1), P2 (1, 1, -1),
// P3 (-1, 1, -1), then P4 to P7 the same at +1; a structured cell takes the
// nodes at offsets (0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0) and those plus
// (0, 0, 1). A plain value without allocation; any thread.
class CHexahedralCell
{
public:
    // Newton stops once the squared update is below this (5 * 2^-45).
    static constexpr double kConvergence = 1.4210854715202004e-13;
    static constexpr int kMaxIterations = 16;
    // A Jacobian determinant below this in size gives a zero update.
    static constexpr double kSingular = 1e-30;

    // Stores the corners and computes the coefficients of the map.
    void SetCorners(const DVector3D corners[8]);
    const DVector3D &GetCorner(int k) const { return m_Corners[k]; }

    // The weights at (xi, eta, zeta) and the mapped point.
    DVector3D EvaluateShape(double xi, double eta, double zeta, SShapeWeights &weights) const;
    DVector3D Map(double xi, double eta, double zeta) const;

    // One Newton step at (xi, eta, zeta) towards the point: the update d that
    // solves J d = -(x(xi, eta, zeta) - point). False, with a zero update,
    // when the Jacobian is singular.
    bool NewtonUpdate(const DVector3D &point, double xi, double eta, double zeta, DVector3D &update) const;

    // Whether the point lies in the cell, from the local coordinates passed
    // in as the first guess. Once Newton converges the local coordinates are
    // written back unclamped with the weights; a point outside [-1, 1]^3 is
    // still taken, with the weights of its clamped image, when that image
    // lies within the squared-distance tolerance. Without convergence the
    // local coordinates are left as they were.
    bool Locate(double tolerance, const DVector3D &point, SShapeWeights &weights, double &xi, double &eta,
                double &zeta) const;

private:
    DVector3D m_Corners[8];
    // Coefficients of 1, xi, eta, zeta, xi eta, xi zeta, eta zeta, xi eta zeta.
    DVector3D m_A[8];
};
