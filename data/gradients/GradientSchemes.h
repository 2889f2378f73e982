#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

class CStructuredGradientField;
class CUnstructuredGradientField;

// The two gradient schemes. x, y and z hold the node coordinates; values
// holds fieldCount pointers to node-count arrays, a null pointer standing
// for a field without values (zero derivatives). Each returns false, with
// the field cleared, for invalid input or when memory runs out; a
// degenerate cell metric, a node without neighbours or a singular
// least-squares system gives zero derivatives at that node only.

// The inverse (rows (xi_x, xi_y, xi_z), (eta_x, ...), (zeta_x, ...)) of
// the matrix whose columns are the three index-space tangents; the zero
// matrix and false when the tangents are too short or nearly dependent.
bool InvertMetricJacobian(const DVector3D &rXi, const DVector3D &rEta, const DVector3D &rZeta, double inverse[9]);

// Finite differences in index space (one-sided at the block's borders)
// combined with the inverse grid metric, over a block of dims nodes in
// linear order.
bool ComputeStructuredGradients(CStructuredGradientField &field, const IVector3D &dims, const double *x,
                                const double *y, const double *z, const double *const *values, int fieldCount);
// The same over the linear node indices [first, end) of a field that has
// been allocated for the block (dims set), so that callers may split the
// work; no checks.
void ComputeStructuredGradientRange(CStructuredGradientField &field, const double *x, const double *y,
                                    const double *z, const double *const *values, qint64 first, qint64 end);

// An inverse-distance-squared weighted least-squares fit over each node's
// neighbours, which are neighbours[offsets[i]] to neighbours[offsets[i + 1]
// - 1]; a nearly singular system is solved in its well-conditioned
// eigenspace only.
bool ComputeUnstructuredGradients(CUnstructuredGradientField &field, qint64 nodeCount, const double *x,
                                  const double *y, const double *z, const double *const *values, int fieldCount,
                                  const qint64 *offsets, const qint64 *neighbours);
// The same over the nodes [first, end) of a field allocated for the zone;
// no checks.
void ComputeUnstructuredGradientRange(CUnstructuredGradientField &field, const double *x, const double *y,
                                      const double *z, const double *const *values, const qint64 *offsets,
                                      const qint64 *neighbours, qint64 first, qint64 end);
