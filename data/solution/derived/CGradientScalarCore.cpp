/*
 * Derives one quantity per node from a velocity-gradient tensor and finds its extremes over many
 * nodes. Init stores the kind and acquires the field; after that ValueAt and VectorAt read one
 * tensor at a time and pass it to the free functions that do the arithmetic. The dot and cosine
 * kinds also need the velocity from the input solutions, and this splits the range computation:
 * those kinds run on the calling thread, while the others go through RangeOfNodes, which reads the
 * field alone and can be spread over the thread pool.
 */
#include "data/solution/derived/CGradientScalarCore.h"

#include "data/gradients/ParallelChunks.h"
#include "data/gradients/SymmetricEigen3.h"
#include "data/solution/ISolution.h"
#include "foundation/CDebugLog.h"
#include "foundation/UsableThreadCount.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kNodesPerChunk = 200000;
// Lengths below this count as zero in the cosine, which divides by them.
constexpr double kSmallestMagnitude = 1e-30;

// False as well when no application object exists.
bool OnGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

// Each component is judged by itself: a NaN in x is passed over while y and z of the same vector
// still count.
void Widen(DVector3D &minimum, DVector3D &maximum, const DVector3D &value)
{
    const double v[3] = {value.x, value.y, value.z};
    double *low[3] = {&minimum.x, &minimum.y, &minimum.z};
    double *high[3] = {&maximum.x, &maximum.y, &maximum.z};
    for (int c = 0; c < 3; ++c) {
        if (!std::isfinite(v[c]))
            continue;
        *low[c] = std::min(*low[c], v[c]);
        *high[c] = std::max(*high[c], v[c]);
    }
}

// Sign 1 gives the start of a minimum and -1 that of a maximum, so the first finite value replaces
// both. A maximum still below its minimum afterwards means that no finite value came.
DVector3D Unset(double sign)
{
    const double big = sign * std::numeric_limits<double>::max();
    return DVector3D{big, big, big};
}

} // namespace

// With component r along axis c at 3r + c, g[7] is w along y and g[5] is v along z. The flow u =
// -y, v = x has g[1] = -1 and g[3] = 1, which gives (0, 0, 2).
DVector3D CurlOfTensor(const double g[9])
{
    return DVector3D{g[7] - g[5], g[2] - g[6], g[3] - g[1]};
}

double GradientScalarOfKind(qint32 kind, const double g[9], const DVector3D &v)
{
    switch (kind) {
    // Half of the squared rotation part minus the squared strain part, so it is positive where
    // rotation prevails. For g[1] = -1 and g[3] = 1 the strain is zero and two rotation entries
    // have square 1: the sum is 2 and the result 1.
    case GradientQCriterion: {
        double sum = 0.0;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const double strain = 0.5 * (g[3 * r + c] + g[3 * c + r]);
                const double rotation = 0.5 * (g[3 * r + c] - g[3 * c + r]);
                sum += rotation * rotation - strain * strain;
            }
        return 0.5 * sum;
    }
    // The matrix is S * S + W * W, with S the symmetric and W the antisymmetric half of the
    // tensor. Both squares are symmetric, as the eigenvalue routine needs. For g[1] = -1 and g[3]
    // = 1 it is diagonal with -1, -1, 0, whose middle value is -1.
    case GradientLambda2: {
        double s[9], w[9], m[9];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                s[3 * r + c] = 0.5 * (g[3 * r + c] + g[3 * c + r]);
                w[3 * r + c] = 0.5 * (g[3 * r + c] - g[3 * c + r]);
            }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                double sum = 0.0;
                for (int k = 0; k < 3; ++k)
                    sum += s[3 * r + k] * s[3 * k + c] + w[3 * r + k] * w[3 * k + c];
                m[3 * r + c] = sum;
            }
        double eigenvalues[3];
        if (!SymmetricEigenvalues3(m, eigenvalues))
            return std::numeric_limits<double>::quiet_NaN();
        // Index 1 is the middle eigenvalue only as long as the routine delivers them in sorted
        // order.
        return eigenvalues[1];
    }
    // The two curl kinds share this scalar and differ only in their vector form, which m_bCurl
    // selects.
    case GradientCurl:
    case GradientCurlMagnitude:
        return CurlOfTensor(g).Length();
    case GradientDotCurl:
        return CurlOfTensor(g).Dot(v);
    case GradientCosineToCurl: {
        const DVector3D curl = CurlOfTensor(g);
        const double curlLength = curl.Length();
        const double velocityLength = v.Length();
        // Without a direction for either vector the cosine is undefined, and 0 avoids the
        // division.
        if (curlLength < kSmallestMagnitude || velocityLength < kSmallestMagnitude)
            return 0.0;
        return curl.Dot(v) / (curlLength * velocityLength);
    }
    default:
        return 0.0;
    }
}

void CGradientScalarCore::Init(const QString &ownerName, const QVector<ISolution *> &inputs, qint32 kind,
                               qint64 simulationId, qint64 itemId, double time, qint64 id1, qint64 id2, qint64 id3)
{
    m_inputs = inputs;
    m_nInputCount = inputs.size();
    m_nKind = kind;
    m_bCurl = kind == GradientCurl;
    // Failure is logged but not reported to the caller; the readers test m_request.field on each
    // call instead.
    if (!m_request.Acquire(MakeGradientFieldKey(simulationId, itemId, time, id1, id2, id3)))
        DebugLog(QStringLiteral("%1: no velocity-gradient field for item %2 at time %3 - gradient scalars unavailable")
                     .arg(ownerName)
                     .arg(itemId)
                     .arg(time, 0, 'g'),
                 0, false, false);
}

// The message takes the node count from the request, so it is built before the release.
void CGradientScalarCore::DisableGradients(const QString &ownerName, qint64 itemId, qint64 span)
{
    DebugLog(QStringLiteral("%1: tensor field has %2 nodes but the solution spans %3 - gradient scalars disabled for "
                            "item %4")
                 .arg(ownerName)
                 .arg(m_request.nodeCount)
                 .arg(span)
                 .arg(itemId),
             0, false, false);
    m_request.Release();
}

double CGradientScalarCore::ValueAt(qint64 node)
{
    if (!m_request.field)
        return 0.0;
    double tensor[9];
    m_request.GetTensorAt(node, tensor);
    DVector3D v;
    if (m_nKind == GradientDotCurl || m_nKind == GradientCosineToCurl) {
        double *components[3] = {&v.x, &v.y, &v.z};
        // The first three inputs are taken as the x, y and z velocity; with two inputs only x and
        // y are set.
        for (qint64 c = 0; c < std::min<qint64>(3, m_nInputCount); ++c)
            *components[c] = m_inputs[static_cast<int>(c)]->GetValue(node);
    }
    return GradientScalarOfKind(m_nKind, tensor, v);
}

// Returns what ValueAt gives for the same node: for the curl kind that is the length of the
// vector.
double CGradientScalarCore::VectorAt(qint64 node, DVector3D &out)
{
    if (m_bCurl) {
        VectorOfTensor(node, out);
        return out.Length();
    }
    const double value = ValueAt(node);
    out = DVector3D{value, value, value};
    return value;
}

// Const and independent of the inputs, so pool threads can run it side by side. It passes an empty
// velocity, so it does not serve the dot and cosine kinds; ComputeValueRange keeps those on
// ValueAt.
void CGradientScalarCore::VectorOfTensor(qint64 node, DVector3D &out) const
{
    if (!m_request.field) {
        out = DVector3D{};
        return;
    }
    double tensor[9];
    m_request.GetTensorAt(node, tensor);
    if (m_bCurl) {
        out = CurlOfTensor(tensor);
        return;
    }
    const double value = GradientScalarOfKind(m_nKind, tensor, DVector3D{});
    out = DVector3D{value, value, value};
}

// The node at end is not read. An empty range leaves the starting extremes, which change nothing
// when merged.
void CGradientScalarCore::RangeOfNodes(qint64 first, qint64 end, DVector3D &minimum, DVector3D &maximum) const
{
    minimum = Unset(1.0);
    maximum = Unset(-1.0);
    DVector3D value;
    for (qint64 node = first; node < end; ++node) {
        VectorOfTensor(node, value);
        Widen(minimum, maximum, value);
    }
}

// 500000 nodes on 8 threads give at most two ranges, as three would need 600000 nodes.
std::vector<std::pair<qint64, qint64>> CGradientScalarCore::ChunkRanges(qint64 n, int threads)
{
    return SplitIntoChunks(n, threads, kNodesPerChunk);
}

void CGradientScalarCore::ComputeValueRange(qint64 n, double range[6])
{
    if (!m_request.field || n <= 0)
        return;
    // Keeps the tensor reads within the field when the caller asks for more nodes than it has.
    n = std::min(n, m_request.nodeCount);
    DVector3D minimum = Unset(1.0);
    DVector3D maximum = Unset(-1.0);
    if (m_nKind == GradientDotCurl || m_nKind == GradientCosineToCurl) {
        // These read the input solutions, which only the calling thread may.
        for (qint64 node = 0; node < n; ++node) {
            const double value = ValueAt(node);
            Widen(minimum, maximum, DVector3D{value, value, value});
        }
    } else {
        // Off the GUI thread the work stays one range on the caller, so a caller that is itself a
        // pool thread does not wait for other pool threads.
        const auto chunks = OnGuiThread() ? ChunkRanges(n, UsableThreadCount())
                                          : std::vector<std::pair<qint64, qint64>>{{0, n}};
        if (chunks.size() > 1) {
            QVector<QFuture<SGradientChunkRange>> futures;
            for (const auto &chunk : chunks) {
                futures.append(QtConcurrent::run(QThreadPool::globalInstance(), [this, chunk] {
                    SGradientChunkRange result;
                    RangeOfNodes(chunk.first, chunk.second, result.minimum, result.maximum);
                    return result;
                }));
            }
            for (QFuture<SGradientChunkRange> &future : futures) {
                // Blocks until that chunk is done. All futures are waited for before the function
                // returns, which the captured this relies on.
                const SGradientChunkRange result = future.result();
                minimum = DVector3D{std::min(minimum.x, result.minimum.x), std::min(minimum.y, result.minimum.y),
                                    std::min(minimum.z, result.minimum.z)};
                maximum = DVector3D{std::max(maximum.x, result.maximum.x), std::max(maximum.y, result.maximum.y),
                                    std::max(maximum.z, result.maximum.z)};
            }
        } else {
            RangeOfNodes(0, n, minimum, maximum);
        }
    }
    const double low[3] = {minimum.x, minimum.y, minimum.z};
    const double high[3] = {maximum.x, maximum.y, maximum.z};
    for (int c = 0; c < 3; ++c) {
        // A component without a finite value leaves its two entries of range as they came in.
        if (high[c] < low[c])
            continue;
        range[2 * c] = std::min(range[2 * c], low[c]);
        range[2 * c + 1] = std::max(range[2 * c + 1], high[c]);
    }
}
