/*
 * Evaluates a bound formula along rows of structured nodes. Both public reads first settle the
 * case of a formula that cannot run by filling in a marker value; otherwise they hand ReadPieces a
 * lambda that calls the formula's row evaluation. ReadPieces claims a slot, has Gather fetch each
 * piece and point the formula's rows at it, runs the lambda and releases the slot after the last
 * piece. The slots' busy flags are what concurrent calls meet on: whoever sets one has that slot's
 * buffers to itself until it clears the flag.
 */
#include "data/solution/derived/CFormulaRowReader.h"

#include "data/formula/CFieldExpr.h"
#include "data/formula/SFieldExprRowState.h"
#include "data/solution/CSolution.h"
#include "data/solution/derived/CFieldExprCore.h"
#include "foundation/UsableThreadCount.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

namespace {

// Nodes of the inputs' rows fetched at a time.
constexpr qint64 kPiece = 2 * kFormulaRowBlock;

// What a formula that cannot run reads at every node.
constexpr double kNotSet = 999999.0;

// ReadVectors passes the vector array on as a plain double pointer, so padding inside DVector3D
// would misplace the values of the nodes after the first.
static_assert(sizeof(DVector3D) == 3 * sizeof(double), "vectors are written as three doubles each");

} // namespace

struct CFormulaRowReader::SBuffers
{
    SFieldExprRowState state;
    // Per input a piece of scalars, a piece of vectors and three rows of
    // their components.
    std::vector<double> scalars;
    std::vector<DVector3D> vectors;
    // Input n has its x row at 3 * n * kPiece, its y row kPiece further on and its z row after
    // that.
    std::vector<double> components;
    // Three rows per input of the formula.
    std::vector<const double *> rows;
};

// Cache lines of their own, as threads claim them side by side.
struct alignas(64) CFormulaRowReader::SSlot
{
    std::atomic<bool> busy{false};
    // Touched only by the holder of busy, which is why the pointer itself needs no lock.
    std::unique_ptr<SBuffers> buffers;
};

CFormulaRowReader::CFormulaRowReader(CFieldExprCore &core, const QVector<CSolution *> &inputs,
                                     const QByteArray &vectorFlags)
    : m_core(core)
    , m_inputs(inputs)
    , m_vectorFlags(vectorFlags)
    , m_nSlots(UsableThreadCount() + 1)
    , m_slots(new SSlot[static_cast<size_t>(m_nSlots)])
{
}

// Defaulted here because deleting the slot array needs the complete SSlot, which the header only
// declares.
CFormulaRowReader::~CFormulaRowReader() = default;

std::unique_ptr<CFormulaRowReader::SBuffers> CFormulaRowReader::MakeBuffers() const
{
    auto buffers = std::make_unique<SBuffers>();
    FormulaBindRows(buffers->state, m_core.GetFormula());
    const size_t inputs = static_cast<size_t>(m_inputs.size());
    buffers->scalars.resize(inputs * kPiece);
    buffers->vectors.resize(inputs * kPiece);
    buffers->components.resize(3 * inputs * kPiece);
    // The formula may count a different number of inputs than the reader was given. Gather fills
    // rows for the smaller of the two counts, and the rest stay null.
    const qint64 formulaInputs = m_core.GetFormula() ? m_core.GetFormula()->GetInputCount() : 0;
    buffers->rows.assign(static_cast<size_t>(3 * formulaInputs), nullptr);
    return buffers;
}

int CFormulaRowReader::Claim()
{
    // Starting from the thread's id spreads threads over the slots and leads a returning thread
    // back to buffers it probably used before. The search wraps round and tries each slot once:
    // with 5 slots and a start of 3 it goes 3, 4, 0, 1, 2.
    const size_t start = std::hash<std::thread::id>()(std::this_thread::get_id());
    for (int s = 0; s < m_nSlots; ++s) {
        const int slot = static_cast<int>((start + static_cast<size_t>(s)) % static_cast<size_t>(m_nSlots));
        // The acquire pairs with the release store in ReadPieces, so the new holder sees the
        // buffers as the last one left them.
        if (!m_slots[slot].busy.exchange(true, std::memory_order_acquire)) {
            if (!m_slots[slot].buffers)
                m_slots[slot].buffers = MakeBuffers();
            return slot;
        }
    }
    return -1;
}

void CFormulaRowReader::Gather(SBuffers &buffers, qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid)
{
    const int inputs = std::min<int>(m_inputs.size(), static_cast<int>(buffers.rows.size() / 3));
    for (int n = 0; n < inputs; ++n) {
        double *scalars = buffers.scalars.data() + n * kPiece;
        const double **rows = buffers.rows.data() + 3 * n;
        bool scalar = true;
        if (m_vectorFlags.at(n)) {
            DVector3D *vectors = buffers.vectors.data() + n * kPiece;
            scalar = m_inputs[n]->GetRowVectors(i, j, k, count, valid, vectors, scalars);
            // Vectors arrive interleaved while the formula takes one row per component, so they
            // are split up. Nodes an input skipped as invalid are copied too, with whatever the
            // buffer held.
            if (!scalar) {
                double *components = buffers.components.data() + 3 * n * kPiece;
                for (qint64 p = 0; p < count; ++p) {
                    components[p] = vectors[p].x;
                    components[kPiece + p] = vectors[p].y;
                    components[2 * kPiece + p] = vectors[p].z;
                }
                for (int c = 0; c < 3; ++c)
                    rows[c] = components + c * kPiece;
            }
        } else {
            m_inputs[n]->GetRowValues(i, j, k, count, valid, scalars);
        }
        // One value per node serves as all three components, so the three pointers share the row
        // and nothing is copied.
        if (scalar)
            rows[0] = rows[1] = rows[2] = scalars;
    }
}

template <typename Evaluate>
void CFormulaRowReader::ReadPieces(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid,
                                   Evaluate evaluate)
{
    const int slot = Claim();
    // Finding no free slot costs an allocation instead of a wait; the spare buffers go when the
    // call returns.
    std::unique_ptr<SBuffers> spare = slot < 0 ? MakeBuffers() : nullptr;
    SBuffers &buffers = slot < 0 ? *spare : *m_slots[slot].buffers;
    // Only i moves from piece to piece. A row of 2 * kPiece + 5 nodes runs as two full pieces and
    // one of 5.
    for (qint64 start = 0; start < count; start += kPiece) {
        const qint64 n = std::min(kPiece, count - start);
        Gather(buffers, i + start, j, k, n, valid + start);
        evaluate(buffers, start, n);
    }
    if (slot >= 0)
        m_slots[slot].busy.store(false, std::memory_order_release);
}

bool CFormulaRowReader::ReadVectors(qint64 i, qint64 j, qint64 k, qint64 firstNode, qint64 count,
                                    const quint8 *valid, DVector3D *vectors, double *scalars)
{
    if (!m_core.IsFormulaUsable()) {
        std::fill_n(scalars, count, kNotSet);
        return true;
    }
    // A scalar result goes into scalars alone; vectors is left untouched, which the returned true
    // tells the caller.
    if (m_core.GetFormula()->GetResultShape() == FieldExprScalar) {
        ReadPieces(i, j, k, count, valid, [&](SBuffers &buffers, qint64 start, qint64 n) {
            FormulaEvaluateScalarRows(buffers.state, &m_core, firstNode + start, n, buffers.rows.data(),
                                      scalars + start);
        });
        return true;
    }
    ReadPieces(i, j, k, count, valid, [&](SBuffers &buffers, qint64 start, qint64 n) {
        FormulaEvaluateVectorRows(buffers.state, &m_core, firstNode + start, n, buffers.rows.data(),
                                  &vectors[start].x);
    });
    return false;
}

void CFormulaRowReader::ReadValues(qint64 i, qint64 j, qint64 k, qint64 firstNode, qint64 count,
                                   const quint8 *valid, double *values)
{
    if (!m_core.IsFormulaUsable()) {
        std::fill_n(values, count, kNotSet);
        return;
    }
    ReadPieces(i, j, k, count, valid, [&](SBuffers &buffers, qint64 start, qint64 n) {
        FormulaEvaluateScalarRows(buffers.state, &m_core, firstNode + start, n, buffers.rows.data(), values + start);
    });
}
