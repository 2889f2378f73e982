#pragma once

#include "data/gradients/SGradientRequest.h"
#include "foundation/geometry/DVector3D.h"

#include <QString>
#include <QVector>

#include <utility>
#include <vector>

class ISolution;

// The kinds of velocity-gradient quantities.
enum GradientScalarKind_e : qint32
{
    GradientQCriterion = 0,
    GradientLambda2 = 1,
    GradientCurl = 2,
    GradientCurlMagnitude = 3,
    GradientDotCurl = 4,
    GradientCosineToCurl = 5,
};

// The quantity of the kind from the velocity-gradient tensor (nine values
// by rows: derivative of component r along axis c at 3r + c) and, for the
// dot and cosine kinds, the velocity v; 0 for an unknown kind, NaN for a
// lambda2 whose eigenvalues cannot be found. The curl kind gives the
// curl's magnitude.
double GradientScalarOfKind(qint32 kind, const double tensor[9], const DVector3D &v);
// (dw/dy - dv/dz, du/dz - dw/dx, dv/dx - du/dy).
DVector3D CurlOfTensor(const double tensor[9]);

// The extremes of one chunk of nodes, per component.
struct SGradientChunkRange
{
    DVector3D minimum;
    DVector3D maximum;
};

// The part the two gradient-derived solutions share: the velocity-gradient
// field held from the cache for the simulation, item and time, and the
// values of the kind computed from it node by node.
class CGradientScalarCore
{
public:
    // Copies the inputs (not owned here) and takes the field of the
    // velocity components id1..id3 (-1 left out); logs when there is none.
    void Init(const QString &ownerName, const QVector<ISolution *> &inputs, qint32 kind, qint64 simulationId,
              qint64 itemId, double time, qint64 id1, qint64 id2, qint64 id3);
    // Gives the field up, logging that it spans another number of nodes.
    void DisableGradients(const QString &ownerName, qint64 itemId, qint64 span);
    bool HasField() const { return m_request.field != nullptr; }
    qint64 GetFieldNodeCount() const { return m_request.nodeCount; }
    // Whether vectors are the curl rather than the value repeated.
    bool IsCurl() const { return m_bCurl; }

    // 0 without a field.
    double ValueAt(qint64 node);
    // The curl for the curl kind, else the value in all three components;
    // returns the value.
    double VectorAt(qint64 node, DVector3D &out);
    // The finite extremes of the nodes [first, end); unset components keep
    // (largest double, its negative). Reads only the field.
    void RangeOfNodes(qint64 first, qint64 end, DVector3D &minimum, DVector3D &maximum) const;
    // Widens the record (minimum x, maximum x, minimum y, ...) by the
    // finite values of the first n nodes; on the GUI thread in chunks on
    // the global thread pool when there are enough nodes.
    void ComputeValueRange(qint64 n, double range[6]);

    // The node ranges a range computation over n nodes runs as, given the
    // number of threads: at most that many, of at least 200000 nodes each.
    static std::vector<std::pair<qint64, qint64>> ChunkRanges(qint64 n, int threads);

private:
    // The kind's vector at the node from the tensor alone.
    void VectorOfTensor(qint64 node, DVector3D &out) const;

    QVector<ISolution *> m_inputs;
    qint64 m_nInputCount = 0;
    SGradientRequest m_request;
    qint32 m_nKind = GradientQCriterion;
    bool m_bCurl = false;
};
