/*
 * Computes the x, y and z derivatives of node fields, on structured blocks and on unstructured
 * node graphs. On a block, differences of the coordinates along the index axes form a metric whose
 * inverse turns index differences of a field into gradients. On a graph, each node solves a
 * weighted least-squares fit to its neighbours. The two whole-field functions check the input,
 * allocate the field and hand all nodes to their range function. A range function needs a field
 * already allocated, and for a block its dims set, and writes just the nodes from first up to end.
 */
#include "data/solution/GradientSchemes.h"

#include "data/solution/CStructuredGradientField.h"
#include "data/solution/CUnstructuredGradientField.h"
#include "data/solution/SymmetricEigen3.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kShortestMetric = 1e-30;
// Relative to the product of the tangent lengths, so the test for parallel or coplanar tangents
// does not depend on the size of the cell or the unit of length.
constexpr double kDependentMetric = 1e-9;
// Fraction of eigenvalues[0] below which a direction counts as one the neighbours do not span.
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
    // At most one axis has more than one node. A line or a point leaves the metric without an
    // inverse, and the gradient becomes zero.
    return ShapeDegenerate;
}

// The undivided difference of q at p along an axis of `count` nodes, where
// the node lies at position `at` and neighbours are `stride` apart.
inline double Difference(const double *q, qint64 p, qint64 at, qint64 count, qint64 stride)
{
    // Without this, a single node would take the at == 0 branch and read past its axis.
    if (count < 2)
        return 0.0;
    if (at == 0)
        return q[p + stride] - q[p];
    if (at == count - 1)
        return q[p] - q[p - stride];
    // The span of two steps is not halved. Coordinates are differenced in the same way, so the
    // factor cancels: with x = 0, 1, 2 and q = 0, 3, 6 the middle node gives 6 / 2 = 3 and the
    // first node 3 / 1 = 3.
    return q[p + stride] - q[p - stride];
}

// The 2-D inverse for a plane block: with tangents (a1, a2) along the first
// index and (b1, b2) along the second, writes the inverse's entries for
// the two coordinates; false for a degenerate cell.
inline bool InvertPlaneMetric(double a1, double a2, double b1, double b2, double &firstA, double &firstB,
                              double &secondA, double &secondB)
{
    const double lengths = std::sqrt(b1 * b1 + b2 * b2) * std::sqrt(a1 * a1 + a2 * a2);
    const double jacobian = b2 * a1 - b1 * a2;
    // The Jacobian over the lengths is the sine of the angle between the tangents. On false the
    // outputs stay unwritten, so the caller must have set them beforehand.
    if (lengths < kShortestMetric || std::fabs(jacobian) < kDependentMetric * lengths)
        return false;
    // Tangents (2, 0) and (0, 4) give a Jacobian of 8, firstA = 4 / 8 = 0.5 and secondB = 2 / 8 =
    // 0.25, the reciprocals of the two lengths.
    firstA = b2 / jacobian;
    firstB = -b1 / jacobian;
    secondA = -a2 / jacobian;
    secondB = a1 / jacobian;
    return true;
}

// The inverse metric at a node of a block of the shape; the zero matrix
// where the cell is degenerate.
void InverseMetricAt(BlockShape_e shape, const DVector3D &rXi, const DVector3D &rEta, const DVector3D &rZeta,
                     double inverse[9])
{
    // The plane cases write four entries at most and none for a degenerate cell, so the rest must
    // be zero beforehand. Entry 3 * a + d holds the share of index axis a (xi, eta, zeta) in the
    // derivative along coordinate d.
    for (int e = 0; e < 9; ++e)
        inverse[e] = 0.0;
    switch (shape) {
    case ShapeVolume:
        InvertMetricJacobian(rXi, rEta, rZeta, inverse);
        break;
    case ShapePlaneK:
        // z takes no part here, so the z derivative of an nk = 1 block is 0 even where the sheet
        // bends in z. The other two planes drop x or y in the same way.
        InvertPlaneMetric(rXi.x, rXi.y, rEta.x, rEta.y, inverse[0], inverse[1], inverse[3], inverse[4]);
        break;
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
    const double xXi = rXi.x, yXi = rXi.y, zXi = rXi.z;
    const double xEta = rEta.x, yEta = rEta.y, zEta = rEta.z;
    const double xZeta = rZeta.x, yZeta = rZeta.y, zZeta = rZeta.z;
    const double lengths = rXi.Length() * rEta.Length() * rZeta.Length();
    const double jacobian = xXi * (yEta * zZeta - yZeta * zEta) - yXi * (xEta * zZeta - xZeta * zEta) +
                            zXi * (xEta * yZeta - xZeta * yEta);
    // The determinant is the volume spanned by the tangents; divided by their lengths it is 1 for
    // perpendicular ones and 0 for coplanar ones.
    if (lengths < kShortestMetric || std::fabs(jacobian) < kDependentMetric * lengths) {
        // InverseMetricAt ignores the return value, so the zero matrix is what gives a collapsed
        // cell a zero gradient.
        for (int e = 0; e < 9; ++e)
            inverse[e] = 0.0;
        return false;
    }
    // Cofactors over the determinant. Perpendicular tangents of length 2 along x, y and z give a
    // Jacobian of 8 and 4 / 8 = 0.5 on the diagonal.
    inverse[0] = (yEta * zZeta - yZeta * zEta) / jacobian;
    inverse[1] = (xZeta * zEta - xEta * zZeta) / jacobian;
    inverse[2] = (xEta * yZeta - xZeta * yEta) / jacobian;
    inverse[3] = (yZeta * zXi - yXi * zZeta) / jacobian;
    inverse[4] = (xXi * zZeta - xZeta * zXi) / jacobian;
    inverse[5] = (xZeta * yXi - xXi * yZeta) / jacobian;
    inverse[6] = (yXi * zEta - yEta * zXi) / jacobian;
    inverse[7] = (xEta * zXi - xXi * zEta) / jacobian;
    inverse[8] = (xXi * yEta - xEta * yXi) / jacobian;
    return true;
}

bool ComputeStructuredGradients(CStructuredGradientField &field, const IVector3D &dims, const double *x,
                                const double *y, const double *z, const double *const *values, int fieldCount)
{
    // Each dimension is tested by itself, because two negative ones would multiply to a positive
    // node count.
    const bool positive = dims.i > 0 && dims.j > 0 && dims.k > 0;
    const qint64 n = positive ? dims.i * dims.j * dims.k : 0;
    if (n <= 0 || !x || !y || !z || !values || fieldCount < 1 || !field.Allocate(n, fieldCount)) {
        field.Clear();
        return false;
    }
    // The range function takes its dims from the field, so they must be set before the call.
    field.SetDims(dims);
    ComputeStructuredGradientRange(field, x, y, z, values, 0, n);
    return true;
}

void ComputeStructuredGradientRange(CStructuredGradientField &field, const double *x, const double *y,
                                    const double *z, const double *const *values, qint64 first, qint64 end)
{
    const IVector3D dims = field.GetDims();
    const BlockShape_e shape = ShapeOf(dims);
    const qint64 strideJ = dims.i;
    const qint64 strideK = dims.i * dims.j;
    const int fieldCount = field.GetFieldCount();
    // An empty range leaves before the divisions below, which need positive dims.
    if (first >= end)
        return;
    // Recovers the index triple of the first node, i running fastest. With dims 4 x 3 x 2, first =
    // 17 gives i = 17 % 4 = 1, j = 4 % 3 = 1 and k = 17 / 12 = 1.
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
        // The metric depends on the coordinates alone, so one inverse serves all fields at this
        // node.
        InverseMetricAt(shape, rXi, rEta, rZeta, inverse);
        for (int f = 0; f < fieldCount; ++f) {
            const double *q = values[f];
            double fXi = 0.0, fEta = 0.0, fZeta = 0.0;
            // A null field keeps zero differences and still gets its gradient written, so no entry
            // stays uninitialised.
            if (q) {
                fXi = Difference(q, p, i, dims.i, 1);
                fEta = Difference(q, p, j, dims.j, strideJ);
                fZeta = Difference(q, p, k, dims.k, strideK);
            }
            for (int d = 0; d < 3; ++d)
                field.ComponentArray(f, d)[p] = fXi * inverse[d] + fEta * inverse[3 + d] + fZeta * inverse[6 + d];
        }
        // Carries like an odometer to keep (i, j, k) in step with p without dividing at each node.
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
    // offsets needs nodeCount + 1 entries: the neighbours of node n lie from offsets[n] up to, not
    // including, offsets[n + 1]. A null neighbour array is accepted when the last offset is 0.
    const bool valid = nodeCount > 0 && x && y && z && values && offsets && fieldCount >= 1 &&
                       (neighbours || offsets[nodeCount] == 0);
    if (!valid || !field.Allocate(nodeCount, fieldCount)) {
        field.Clear();
        return false;
    }
    ComputeUnstructuredGradientRange(field, x, y, z, values, offsets, neighbours, 0, nodeCount);
    return true;
}

void ComputeUnstructuredGradientRange(CUnstructuredGradientField &field, const double *x, const double *y,
                                      const double *z, const double *const *values, const qint64 *offsets,
                                      const qint64 *neighbours, qint64 first, qint64 end)
{
    const qint64 nodeCount = field.GetNodeCount();
    const int fieldCount = field.GetFieldCount();
    // One right-hand side and one result of three components per field, reused from node to node
    // and therefore cleared at the start of each.
    std::vector<double> rhs(static_cast<size_t>(3 * fieldCount));
    std::vector<double> result(static_cast<size_t>(3 * fieldCount));
    double matrix[9];
    double eigenvalues[3];
    double decomposed[3];
    double vectors[9];
    for (qint64 node = first; node < end; ++node) {
        for (double &m : matrix)
            m = 0.0;
        std::fill(rhs.begin(), rhs.end(), 0.0);
        std::fill(result.begin(), result.end(), 0.0);
        const double px = x[node], py = y[node], pz = z[node];
        for (qint64 at = offsets[node]; at < offsets[node + 1]; ++at) {
            const qint64 v = neighbours[at];
            if (v < 0 || v >= nodeCount)
                continue;
            const double d[3] = {x[v] - px, y[v] - py, z[v] - pz};
            const double e = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
            // Skips a neighbour at the node's own position, which would divide by zero, and one
            // whose distance is NaN, since the negated test is true for it.
            if (!(e > 0.0))
                continue;
            // Inverse squared distance: each neighbour adds a matrix of trace 1 whatever its
            // distance, so far neighbours do not dominate the fit.
            const double w = 1.0 / e;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    matrix[3 * r + c] += w * d[r] * d[c];
            for (int f = 0; f < fieldCount; ++f) {
                const double *q = values[f];
                if (!q)
                    continue;
                const double dq = w * (q[v] - q[node]);
                for (int c = 0; c < 3; ++c)
                    rhs[static_cast<size_t>(3 * f + c)] += dq * d[c];
            }
        }

        if (SymmetricEigenvalues3(matrix, eigenvalues) && eigenvalues[0] > 0.0) {
            const double threshold = eigenvalues[0] * kSingularRatio;
            // With all three directions spanned the 3 x 3 system has one solution, found directly
            // from the adjugate and the determinant.
            if (eigenvalues[1] > threshold && eigenvalues[2] > threshold) {
                const double *m = matrix;
                const double c00 = m[4] * m[8] - m[5] * m[7];
                const double c01 = m[5] * m[6] - m[3] * m[8];
                const double c02 = m[3] * m[7] - m[4] * m[6];
                const double det = m[0] * c00 + m[1] * c01 + m[2] * c02;
                // A determinant that underflowed to zero or overflowed leaves the result at zero.
                if (det != 0.0 && std::isfinite(det)) {
                    // The adjugate: the transposed cofactors.
                    const double adj[9] = {c00,
                                           m[2] * m[7] - m[1] * m[8],
                                           m[1] * m[5] - m[2] * m[4],
                                           c01,
                                           m[0] * m[8] - m[2] * m[6],
                                           m[2] * m[3] - m[0] * m[5],
                                           c02,
                                           m[1] * m[6] - m[0] * m[7],
                                           m[0] * m[4] - m[1] * m[3]};
                    for (int f = 0; f < fieldCount; ++f) {
                        const double *b = &rhs[static_cast<size_t>(3 * f)];
                        for (int r = 0; r < 3; ++r)
                            result[static_cast<size_t>(3 * f + r)] =
                                (adj[3 * r] * b[0] + adj[3 * r + 1] * b[1] + adj[3 * r + 2] * b[2]) / det;
                    }
                }
            } else if (SymmetricEigenDecomposition3(matrix, eigenvalues, decomposed, vectors)) {
                // Neighbours on a plane or a line leave the matrix singular. Summing over the
                // spanned eigenvectors gives the smallest gradient that fits. One neighbour at (2,
                // 0, 0) with a difference of 6 gives mu = 1 and b = (3, 0, 0), hence the gradient
                // (3, 0, 0).
                for (int l = 0; l < 3; ++l) {
                    const double mu = decomposed[l];
                    // Dividing by a near-zero mu would blow rounding noise up into a huge
                    // gradient.
                    if (!(mu > threshold) || !(mu > 0.0))
                        continue;
                    const double *e = &vectors[3 * l];
                    for (int f = 0; f < fieldCount; ++f) {
                        const double *b = &rhs[static_cast<size_t>(3 * f)];
                        const double s = (e[0] * b[0] + e[1] * b[1] + e[2] * b[2]) / mu;
                        for (int c = 0; c < 3; ++c)
                            result[static_cast<size_t>(3 * f + c)] += s * e[c];
                    }
                }
            }
        }
        // Also reached when nothing was solved, so a node without usable neighbours gets a zero
        // gradient.
        for (int f = 0; f < fieldCount; ++f)
            for (int c = 0; c < 3; ++c)
                field.ComponentArray(f, c)[node] = result[static_cast<size_t>(3 * f + c)];
    }
}
