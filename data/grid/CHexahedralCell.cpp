/*
 * Maps local coordinates to space for one eight-cornered cell and inverts that map by Newton
 * iteration. SetCorners must come first: it prepares the coefficients that Map and NewtonUpdate
 * use, while EvaluateShape works from the corners themselves and also yields the weights. Locate
 * iterates with NewtonUpdate, then decides whether the point counts as inside.
 */
#include "data/grid/CHexahedralCell.h"

#include <algorithm>
#include <cmath>

namespace
{
// Local coordinates of the corners.
constexpr double kLocal[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                 {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

double Determinant(const DVector3D &a, const DVector3D &b, const DVector3D &c)
{
    return a.Dot(b.Cross(c));
}

double Clamp(double v)
{
    return std::min(1.0, std::max(-1.0, v));
}
} // namespace

void CHexahedralCell::SetCorners(const DVector3D corners[8])
{
    for (int k = 0; k < 8; ++k)
        m_Corners[k] = corners[k];
    // The sums below accumulate, so a reused cell must start from zero.
    for (DVector3D &a : m_A)
        a = DVector3D{};
    for (int k = 0; k < 8; ++k) {
        const double xi = kLocal[k][0];
        const double eta = kLocal[k][1];
        const double zeta = kLocal[k][2];
        const double signs[8] = {1, xi, eta, zeta, xi * eta, xi * zeta, eta * zeta, xi * eta * zeta};
        // With x = 0 on the xi = -1 side and x = 1 on the other, m_A[0].x and m_A[1].x are both
        // 0.5, so Map gives x = 1 at xi = 1.
        for (int c = 0; c < 8; ++c)
            m_A[c] += corners[k] * (signs[c] * 0.125);
    }
}

DVector3D CHexahedralCell::EvaluateShape(double xi, double eta, double zeta, SShapeWeights &weights) const
{
    DVector3D point;
    for (int k = 0; k < 8; ++k) {
        // The weights add up to 1; at a corner its own is 1 and the others are 0. Outside the cube
        // some can be negative.
        weights.N[k] = (1 + kLocal[k][0] * xi) * (1 + kLocal[k][1] * eta) * (1 + kLocal[k][2] * zeta) / 8.0;
        point += m_Corners[k] * weights.N[k];
    }
    return point;
}

DVector3D CHexahedralCell::Map(double xi, double eta, double zeta) const
{
    return m_A[0] + m_A[1] * xi + m_A[2] * eta + m_A[3] * zeta + m_A[4] * (xi * eta) + m_A[5] * (xi * zeta) +
           m_A[6] * (eta * zeta) + m_A[7] * (xi * eta * zeta);
}

bool CHexahedralCell::NewtonUpdate(const DVector3D &point, double xi, double eta, double zeta,
                                   DVector3D &update) const
{
    const DVector3D f = Map(xi, eta, zeta) - point;
    const DVector3D dXi = m_A[1] + m_A[4] * eta + m_A[5] * zeta + m_A[7] * (eta * zeta);
    const DVector3D dEta = m_A[2] + m_A[4] * xi + m_A[6] * zeta + m_A[7] * (xi * zeta);
    const DVector3D dZeta = m_A[3] + m_A[5] * xi + m_A[6] * eta + m_A[7] * (xi * eta);
    // J d = -f by Cramer's rule; the columns of J are dXi, dEta, dZeta.
    const double det = Determinant(dXi, dEta, dZeta);
    // Written as a negation so that a NaN determinant is refused as well.
    if (!(std::fabs(det) >= kSingular)) {
        update = DVector3D{};
        return false;
    }
    const DVector3D rhs = -f;
    update = DVector3D{Determinant(rhs, dEta, dZeta) / det, Determinant(dXi, rhs, dZeta) / det,
                       Determinant(dXi, dEta, rhs) / det};
    return true;
}

bool CHexahedralCell::Locate(double tolerance, const DVector3D &point, SShapeWeights &weights, double &xi,
                             double &eta, double &zeta) const
{
    double u = xi;
    double v = eta;
    double w = zeta;
    DVector3D d;
    double d2 = 0.0;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        u += d.x;
        v += d.y;
        w += d.z;
        NewtonUpdate(point, u, v, w, d);
        d2 = d.Dot(d);
        // A NaN ends the loop here and fails the test below. On convergence the last step, shorter
        // than about 3.8e-7, is not added.
        if (!(d2 > kConvergence))
            break;
    }
    if (!(d2 < kConvergence))
        return false;
    xi = u;
    eta = v;
    zeta = w;
    EvaluateShape(u, v, w, weights);
    if (u >= -1 && u <= 1 && v >= -1 && v <= 1 && w >= -1 && w <= 1)
        return true;
    const DVector3D clamped = EvaluateShape(Clamp(u), Clamp(v), Clamp(w), weights);
    const DVector3D toPoint = clamped - point;
    // A point with u = 1.2 is judged at u = 1: the point and its unclamped image must both be near
    // the clamped one. A tolerance of 1e-6 allows a distance of 1e-3.
    const DVector3D toImage = Map(u, v, w) - clamped;
    return toPoint.Dot(toPoint) <= tolerance && toImage.Dot(toImage) <= tolerance;
}
