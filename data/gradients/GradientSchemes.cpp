/*
 * Computes node gradients by two schemes. On structured blocks, index differences of coordinates
 * and values are combined through the inverse metric of each node. On unstructured zones, each
 * node solves a least-squares fit over its neighbours, weighted by inverse squared distance. The
 * Compute functions check their input, allocate the field and call the Range functions, which do
 * no such checks and fill a span of nodes. Degenerate geometry and null value arrays yield zeros,
 * not a failure.
 */
#include "data/gradients/GradientSchemes.h"

#include "data/gradients/CStructuredGradientField.h"
#include "data/gradients/CUnstructuredGradientField.h"
#include "data/gradients/SymmetricEigen3.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Lower bound for the product of the tangents' lengths; below it a cell counts as collapsed.
constexpr double kShortestMetric = 1e-30;
// Lower bound for the determinant relative to that product, which makes the test independent of
// the cell's size.
constexpr double kDependentMetric = 1e-9;
// An eigenvalue at or below this fraction of the largest counts as zero.
constexpr double kSingularRatio = 1e-12;

// How a block's metric is inverted.
enum BlockShape_e
{
    ShapeVolume,
    ShapePlaneK, // nk = 1: x and y
    ShapePlaneJ, // nj = 1: x and z
    ShapePlaneI, // ni = 1: y and z
    ShapeDegenerate,
};

// An axis counts when it has more than one node: (5, 4, 1) is a K plane, while (5, 1, 1) is a line
// and therefore degenerate.
BlockShape_e ShapeOf(const IVector3D &dims)
{
    const bool i = dims.i > 1, j = dims.j > 1, k = dims.k > 1;
    if (i && j && k)
        return ShapeVolume;
    if (i && j)
        return ShapePlaneK;
    if (i && k)
        return ShapePlaneJ;
    if (j && k)
        return ShapePlaneI;
    return ShapeDegenerate;
}

// The undivided difference of q at p along an axis of `count` nodes, where
// the node lies at position `at` and neighbours are `stride` apart.
inline double Difference(const double *q, qint64 p, qint64 at, qint64 count, qint64 stride)
{
    // A single node has no neighbour to read; the zero also gives a flat axis a zero tangent.
    if (count < 2)
        return 0.0;
    if (at == 0)
        return q[p + stride] - q[p];
    if (at == count - 1)
        return q[p] - q[p - stride];
    // Spans two intervals, unlike the one-sided ends. No division is needed, because coordinates
    // and values are differenced alike and the factor cancels: with x = 0, 1, 3 and q = 0, 2, 6,
    // the middle node gives 6 / 3 = 2.
    return q[p + stride] - q[p - stride];
}

// The inverse of the matrix whose columns are the three tangents; the zero
// matrix and false for a degenerate cell.
inline bool InvertVolumeMetric(const DVector3D &rXi, const DVector3D &rEta, const DVector3D &rZeta, double inverse[9])
{
    const double xXi = rXi.x, yXi = rXi.y, zXi = rXi.z;
    const double xEta = rEta.x, yEta = rEta.y, zEta = rEta.z;
    const double xZeta = rZeta.x, yZeta = rZeta.y, zZeta = rZeta.z;
    // The tests on the product of the tangents' lengths, squared so that no
    // root is taken per node.
    const double lengths2 = rXi.Dot(rXi) * rEta.Dot(rEta) * rZeta.Dot(rZeta);
    const double c0 = yEta * zZeta - yZeta * zEta;
    const double c1 = xEta * zZeta - xZeta * zEta;
    const double c2 = xEta * yZeta - xZeta * yEta;
    const double jacobian = xXi * c0 - yXi * c1 + zXi * c2;
    // Tangents (1, 0, 0), (1, 1e-10, 0) and (0, 0, 1) have a determinant of 1e-10 and lengths near
    // 1. Squared, 1e-20 is below 1e-18, so the cell is rejected as flat.
    if (lengths2 < kShortestMetric * kShortestMetric ||
        jacobian * jacobian < kDependentMetric * kDependentMetric * lengths2) {
        for (int e = 0; e < 9; ++e)
            inverse[e] = 0.0;
        return false;
    }
    const double scale = 1.0 / jacobian;
    // Row by row, the entries are the x, y and z derivatives of the first, second and third index.
    inverse[0] = c0 * scale;
    inverse[1] = -c1 * scale;
    inverse[2] = c2 * scale;
    inverse[3] = (yZeta * zXi - yXi * zZeta) * scale;
    inverse[4] = (xXi * zZeta - xZeta * zXi) * scale;
    inverse[5] = (xZeta * yXi - xXi * yZeta) * scale;
    inverse[6] = (yXi * zEta - yEta * zXi) * scale;
    inverse[7] = (xEta * zXi - xXi * zEta) * scale;
    inverse[8] = (xXi * yEta - xEta * yXi) * scale;
    return true;
}

// The 2-D inverse for a plane block: with tangents (a1, a2) along the first
// index and (b1, b2) along the second, writes the inverse's entries for
// the two coordinates; false for a degenerate cell.
inline bool InvertPlaneMetric(double a1, double a2, double b1, double b2, double &firstA, double &firstB,
                              double &secondA, double &secondB)
{
    // The same two tests as for a volume, with the product of two lengths instead of three.
    const double lengths2 = (b1 * b1 + b2 * b2) * (a1 * a1 + a2 * a2);
    const double jacobian = b2 * a1 - b1 * a2;
    if (lengths2 < kShortestMetric * kShortestMetric ||
        jacobian * jacobian < kDependentMetric * kDependentMetric * lengths2)
        return false;
    const double scale = 1.0 / jacobian;
    firstA = b2 * scale;
    firstB = -b1 * scale;
    secondA = -a2 * scale;
    secondB = a1 * scale;
    return true;
}

// The inverse metric at a node of a block of the shape; the zero matrix
// where the cell is degenerate.
void InverseMetricAt(BlockShape_e shape, const DVector3D &rXi, const DVector3D &rEta, const DVector3D &rZeta,
                     double inverse[9])
{
    // Needed before the plane cases, which write four entries at most; the rest must be 0 so that
    // the gradient has no component along the unused coordinate.
    for (int e = 0; e < 9; ++e)
        inverse[e] = 0.0;
    switch (shape) {
    case ShapeVolume:
        InvertVolumeMetric(rXi, rEta, rZeta, inverse);
        break;
    case ShapePlaneK:
        InvertPlaneMetric(rXi.x, rXi.y, rEta.x, rEta.y, inverse[0], inverse[1], inverse[3], inverse[4]);
        break;
    // The first and third index pair with x and z, hence rows 0 and 2 and columns 0 and 2 of the
    // matrix.
    case ShapePlaneJ:
        InvertPlaneMetric(rXi.x, rXi.z, rZeta.x, rZeta.z, inverse[0], inverse[2], inverse[6], inverse[8]);
        break;
    case ShapePlaneI:
        InvertPlaneMetric(rEta.y, rEta.z, rZeta.y, rZeta.z, inverse[4], inverse[5], inverse[7], inverse[8]);
        break;
    case ShapeDegenerate:
        break;
    }
}

} // namespace

bool InvertMetricJacobian(const DVector3D &rXi, const DVector3D &rEta, const DVector3D &rZeta, double inverse[9])
{
    return InvertVolumeMetric(rXi, rEta, rZeta, inverse);
}

bool ComputeStructuredGradients(CStructuredGradientField &field, const IVector3D &dims, const double *x,
                                const double *y, const double *z, const double *const *values, int fieldCount)
{
    // Checked axis by axis, since two negative counts would multiply to a positive node count.
    const bool positive = dims.i > 0 && dims.j > 0 && dims.k > 0;
    const qint64 n = positive ? dims.i * dims.j * dims.k : 0;
    if (n <= 0 || !x || !y || !z || !values || fieldCount < 1 || !field.Allocate(n, fieldCount)) {
        field.Clear();
        return false;
    }
    // Must come before the range call, which takes its dimensions and strides from the field.
    field.SetDims(dims);
    ComputeStructuredGradientRange(field, x, y, z, values, 0, n);
    return true;
}

// Each node reads the shared inputs and writes its own entries, so a block can be filled in
// several ranges with the same result. The field must already be allocated with its dimensions
// set.
void ComputeStructuredGradientRange(CStructuredGradientField &field, const double *x, const double *y,
                                    const double *z, const double *const *values, qint64 first, qint64 end)
{
    const IVector3D dims = field.GetDims();
    const BlockShape_e shape = ShapeOf(dims);
    const qint64 strideJ = dims.i;
    const qint64 strideK = dims.i * dims.j;
    const int fieldCount = field.GetFieldCount();
    // Returns before the divisions below, which would divide by zero for a field whose dimensions
    // are still (0, 0, 0).
    if (first >= end)
        return;
    // Recovers the indices of the first node: in a 4 x 3 x 2 block, node 17 is i = 1, j = 1, k =
    // 1, since 1 + 4 (1 + 3) = 17.
    qint64 i = first % dims.i;
    qint64 j = (first / dims.i) % dims.j;
    qint64 k = first / strideK;
    double inverse[9];
    for (qint64 p = first; p < end; ++p) {
        const DVector3D rXi{Difference(x, p, i, dims.i, 1), Difference(y, p, i, dims.i, 1),
                            Difference(z, p, i, dims.i, 1)};
        const DVector3D rEta{Difference(x, p, j, dims.j, strideJ), Difference(y, p, j, dims.j, strideJ),
                             Difference(z, p, j, dims.j, strideJ)};
        const DVector3D rZeta{Difference(x, p, k, dims.k, strideK), Difference(y, p, k, dims.k, strideK),
                              Difference(z, p, k, dims.k, strideK)};
        // The metric depends on the coordinates alone, so one inverse serves all the fields at
        // this node.
        InverseMetricAt(shape, rXi, rEta, rZeta, inverse);
        for (int f = 0; f < fieldCount; ++f) {
            const double *q = values[f];
            double fXi = 0.0, fEta = 0.0, fZeta = 0.0;
            // A null array leaves the differences at 0 and so writes a zero gradient; the arrays
            // were allocated uninitialised and must be filled.
            if (q) {
                fXi = Difference(q, p, i, dims.i, 1);
                fEta = Difference(q, p, j, dims.j, strideJ);
                fZeta = Difference(q, p, k, dims.k, strideK);
            }
            // The chain rule: each index difference times the derivative of that index in
            // direction d.
            for (int d = 0; d < 3; ++d)
                field.ComponentArray(f, d)[p] = fXi * inverse[d] + fEta * inverse[3 + d] + fZeta * inverse[6 + d];
        }
        // Carries like an odometer, which keeps i, j and k in step with p without dividing at each
        // node.
        if (++i == dims.i) {
            i = 0;
            if (++j == dims.j) {
                j = 0;
                ++k;
            }
        }
    }
}

bool ComputeUnstructuredGradients(CUnstructuredGradientField &field, qint64 nodeCount, const double *x,
                                  const double *y, const double *z, const double *const *values, int fieldCount,
                                  const qint64 *offsets, const qint64 *neighbours)
{
    // The offsets need nodeCount + 1 entries, the last being the total number of neighbours. A
    // null neighbour list is accepted when that total is 0.
    const bool valid = nodeCount > 0 && x && y && z && values && offsets && fieldCount >= 1 &&
                       (neighbours || offsets[nodeCount] == 0);
    if (!valid || !field.Allocate(nodeCount, fieldCount)) {
        field.Clear();
        return false;
    }
    ComputeUnstructuredGradientRange(field, x, y, z, values, offsets, neighbours, 0, nodeCount);
    return true;
}

// Fits a gradient g at each node by solving M g = b, where M sums w d d^T and b sums w dq d over
// the neighbours at offset d. M holds geometry alone and is shared by the fields; each field has
// its own three entries in b.
void ComputeUnstructuredGradientRange(CUnstructuredGradientField &field, const double *x, const double *y,
                                      const double *z, const double *const *values, const qint64 *offsets,
                                      const qint64 *neighbours, qint64 first, qint64 end)
{
    const qint64 nodeCount = field.GetNodeCount();
    const int fieldCount = field.GetFieldCount();
    std::vector<double> rhs(static_cast<size_t>(3 * fieldCount));
    std::vector<double> result(static_cast<size_t>(3 * fieldCount));
    double eigenvalues[3];
    double decomposed[3];
    double vectors[9];
    double *b = rhs.data();
    for (qint64 node = first; node < end; ++node) {
        double m00 = 0.0, m01 = 0.0, m02 = 0.0, m11 = 0.0, m12 = 0.0, m22 = 0.0;
        std::fill(rhs.begin(), rhs.end(), 0.0);
        std::fill(result.begin(), result.end(), 0.0);
        const double px = x[node], py = y[node], pz = z[node];
        for (qint64 at = offsets[node]; at < offsets[node + 1]; ++at) {
            const qint64 v = neighbours[at];
            // Skips neighbours outside the field's nodes, whose coordinates and values could not
            // be read.
            if (v < 0 || v >= nodeCount)
                continue;
            const double dx = x[v] - px, dy = y[v] - py, dz = z[v] - pz;
            const double e = dx * dx + dy * dy + dz * dz;
            // Leaves out coincident nodes, which would divide by zero, and NaN distances, which a
            // plain e <= 0 test would let through.
            if (!(e > 0.0))
                continue;
            // Close neighbours weigh more. A single one at dx = 2 with dq = 6 has w = 0.25, adding
            // 1 to m00 and 3 to b, hence a slope of 3.
            const double w = 1.0 / e;
            const double wx = w * dx, wy = w * dy, wz = w * dz;
            m00 += wx * dx;
            m01 += wx * dy;
            m02 += wx * dz;
            m11 += wy * dy;
            m12 += wy * dz;
            m22 += wz * dz;
            for (int f = 0; f < fieldCount; ++f) {
                const double *q = values[f];
                if (!q)
                    continue;
                const double dq = q[v] - q[node];
                b[3 * f] += dq * wx;
                b[3 * f + 1] += dq * wy;
                b[3 * f + 2] += dq * wz;
            }
        }
        const double matrix[9] = {m00, m01, m02, m01, m11, m12, m02, m12, m22};
        const double c00 = m11 * m22 - m12 * m12;
        const double c01 = m12 * m02 - m01 * m22;
        const double c02 = m01 * m12 - m11 * m02;
        const double det = m00 * c00 + m01 * c01 + m02 * c02;
        // M is a sum of w d d^T, so its eigenvalues are not negative and the
        // smallest is at least det / trace^2 while the largest is at most the
        // trace: det > 1e-12 trace^3 proves every eigenvalue above 1e-12
        // times the largest without solving for them.
        const double trace = m00 + m11 + m22;
        // Each neighbour used adds w e = 1 to the trace, so it is about their number, and 0 for an
        // isolated node. Six unit neighbours along the axes give M = 2I, with determinant 8 and
        // trace 6, and pass at once.
        bool invertible = trace > 0.0 && det > kSingularRatio * trace * trace * trace;
        bool decompose = false;
        // The cheap test can miss an invertible matrix, so the eigenvalues decide the rest. For
        // four neighbours in the x-y plane they are 2, 2 and 0, which selects the decomposition.
        // An isolated node takes neither branch and keeps its zero result.
        if (!invertible && SymmetricEigenvalues3(matrix, eigenvalues) && eigenvalues[0] > 0.0) {
            const double threshold = eigenvalues[0] * kSingularRatio;
            invertible = eigenvalues[1] > threshold && eigenvalues[2] > threshold;
            decompose = !invertible;
        }
        if (invertible && det != 0.0 && std::isfinite(det)) {
            // The adjugate (the transposed cofactors) over the determinant.
            const double adj[9] = {c00, m02 * m12 - m01 * m22, m01 * m12 - m02 * m11,
                                   c01, m00 * m22 - m02 * m02, m02 * m01 - m00 * m12,
                                   c02, m01 * m02 - m00 * m12, m00 * m11 - m01 * m01};
            const double scale = 1.0 / det;
            for (int f = 0; f < fieldCount; ++f) {
                const double *bf = b + 3 * f;
                for (int r = 0; r < 3; ++r)
                    result[static_cast<size_t>(3 * f + r)] =
                        (adj[3 * r] * bf[0] + adj[3 * r + 1] * bf[1] + adj[3 * r + 2] * bf[2]) * scale;
            }
        } else if (decompose && SymmetricEigenDecomposition3(matrix, eigenvalues, decomposed, vectors)) {
            // The minimum-norm solution within the well-conditioned eigenspace.
            const double threshold = eigenvalues[0] * kSingularRatio;
            for (int l = 0; l < 3; ++l) {
                const double mu = decomposed[l];
                // Directions the neighbours do not span are left out instead of divided by a value
                // near 0; in the planar case the z component stays 0.
                if (!(mu > threshold) || !(mu > 0.0))
                    continue;
                const double *e = &vectors[3 * l];
                for (int f = 0; f < fieldCount; ++f) {
                    const double *bf = b + 3 * f;
                    // Projects b on the eigenvector and divides by its eigenvalue; the sum over
                    // the kept directions is the gradient.
                    const double s = (e[0] * bf[0] + e[1] * bf[1] + e[2] * bf[2]) / mu;
                    for (int c = 0; c < 3; ++c)
                        result[static_cast<size_t>(3 * f + c)] += s * e[c];
                }
            }
        }
        // Written for every node, solved or not, so no entry of the uninitialised arrays in this
        // range is left unset.
        for (int f = 0; f < fieldCount; ++f)
            for (int c = 0; c < 3; ++c)
                field.ComponentArray(f, c)[node] = result[static_cast<size_t>(3 * f + c)];
    }
}
