#pragma once

#include "data/grid/cuts/CCellPlaneCutter.h"
#include "foundation/geometry/DVector4D.h"

#include <QtGlobal>

#include <array>
#include <utility>
#include <vector>

// The bounding box of the nodes of each chunk of kCellsPerChunk consecutive
// cells, so that a plane cut passes over the chunks lying wholly on one side
// of the plane without reading their cells. A chunk with a node outside the
// node table or a coordinate that is not finite has no box and is never
// passed over.
class CCellChunkBoxes
{
public:
    static constexpr qint64 kCellsPerChunk = 16;

    // The boxes of the cells [0, cellCount) over the table's coordinates,
    // built on up to `threads` threads of the global pool (all cores for 0).
    CCellChunkBoxes(const SCgnsCell *cells, qint64 cellCount, const SPlaneNodeTable &nodes, int threads);

    size_t ChunkCount() const { return m_lows[0].size(); }
    // The runs of cells in the chunks [first, end) the plane may cut, within
    // the tolerance, in cell order and with neighbouring chunks joined,
    // appended to `runs`; returns the cells the runs hold.
    qint64 AppendRunsNear(size_t first, size_t end, const DVector4D &plane, double tolerance,
                          std::vector<std::pair<qint64, qint64>> &runs) const;

private:
    // Boxes the chunks [first, end), noting the largest magnitudes; tests
    // the coordinates for being finite when asked.
    template <bool TestFinite>
    void BoxChunks(const SCgnsCell *cells, const SPlaneNodeTable &nodes, qint64 first, qint64 end,
                   std::array<double, 3> &magnitudes);

    qint64 m_nCellCount = 0;
    // Per axis, per chunk the lowest coordinate and the highest; NaN for a
    // chunk that has no box.
    std::vector<double> m_lows[3];
    std::vector<double> m_highs[3];
    // The largest magnitude of any boxed coordinate, per axis.
    double m_magnitudes[3] = {0.0, 0.0, 0.0};
};
