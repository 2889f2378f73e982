#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QVector>

#include <memory>
#include <vector>

class CFieldExprCore;
class CSolution;
struct SFieldExprRowState;

// The row reads of a formula variable over structured inputs: each input's
// row is fetched in pieces, then the formula's row evaluation runs over the
// piece, giving what reading node by node gives. Each call claims buffers
// and a row state of its own from a set of slots (or makes spare ones when
// all are taken), so calls may run on several threads at once while the
// inputs' row reads may.
class CFormulaRowReader
{
public:
    // The core's formula must be bound; core and inputs outlive the reader.
    CFormulaRowReader(CFieldExprCore &core, const QVector<CSolution *> &inputs, const QByteArray &vectorFlags);
    ~CFormulaRowReader();
    CFormulaRowReader(const CFormulaRowReader &) = delete;
    CFormulaRowReader &operator=(const CFormulaRowReader &) = delete;

    // The count nodes from (i, j, k) along i, the first at linear index
    // firstNode, as vectors; true, with one value a node into scalars, when
    // each vector is its value repeated. Invalid nodes get values too.
    bool ReadVectors(qint64 i, qint64 j, qint64 k, qint64 firstNode, qint64 count, const quint8 *valid,
                     DVector3D *vectors, double *scalars);
    // The nodes' scalar values (a vector's magnitude).
    void ReadValues(qint64 i, qint64 j, qint64 k, qint64 firstNode, qint64 count, const quint8 *valid,
                    double *values);

private:
    struct SBuffers;
    struct SSlot;

    std::unique_ptr<SBuffers> MakeBuffers() const;
    // The slot claimed, its buffers made on first use; -1 when all are taken.
    int Claim();
    // Fetches the inputs' rows of a piece and points the formula's input
    // rows at them.
    void Gather(SBuffers &buffers, qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid);
    // Runs every piece of the row through evaluate(buffers, start, n).
    template <typename Evaluate>
    void ReadPieces(qint64 i, qint64 j, qint64 k, qint64 count, const quint8 *valid, Evaluate evaluate);

    CFieldExprCore &m_core;
    QVector<CSolution *> m_inputs;
    QByteArray m_vectorFlags;
    int m_nSlots;
    std::unique_ptr<SSlot[]> m_slots;
};
