#include "data/solution/CRowRangeScan.h"

#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr double kHighest = std::numeric_limits<double>::max();

// Where the first minimum and maximum of a row lie (-1: none).
struct SRowExtremes
{
    double low = kHighest;
    double high = -kHighest;
    qint64 lowAt = -1;
    qint64 highAt = -1;
};

template <bool kCheckValid, bool kFiniteOnly>
bool Counts(const double v, const quint8 *valid, qint64 n)
{
    // v - v is 0 only for a finite v.
    return (!kCheckValid || valid[n]) && (!kFiniteOnly || v - v == 0.0);
}

// Whether one of the eight values from `values` equals `value`.
bool AnyOfEightEquals(const double *values, double value)
{
#if defined(__SSE2__)
    const __m128d key = _mm_set1_pd(value);
    const __m128d a = _mm_or_pd(_mm_cmpeq_pd(_mm_loadu_pd(values), key), _mm_cmpeq_pd(_mm_loadu_pd(values + 2), key));
    const __m128d b =
        _mm_or_pd(_mm_cmpeq_pd(_mm_loadu_pd(values + 4), key), _mm_cmpeq_pd(_mm_loadu_pd(values + 6), key));
    return _mm_movemask_pd(_mm_or_pd(a, b)) != 0;
#else
    bool any = false;
    for (int g = 0; g < 8; ++g)
        any |= values[g] == value;
    return any;
#endif
}

// The first valid node whose value equals `value`; adjacent values are
// passed over eight at a time.
template <bool kCheckValid>
qint64 FirstEqual(const double *values, qint64 stride, qint64 count, const quint8 *valid, double value)
{
    qint64 n = 0;
    if (stride == 1) {
        while (n + 8 <= count && !AnyOfEightEquals(values + n, value))
            n += 8;
    }
    for (; n < count; ++n) {
        if (values[n * stride] == value && (!kCheckValid || valid[n]))
            return n;
    }
    return -1;
}

// The extremes first, in four independent lanes without branches, then
// the first node that holds each.
template <bool kCheckValid, bool kFiniteOnly>
SRowExtremes RowExtremesIn(const double *values, qint64 stride, qint64 count, const quint8 *valid)
{
    constexpr int kLanes = 4;
    double low[kLanes], high[kLanes];
    for (int lane = 0; lane < kLanes; ++lane) {
        low[lane] = kHighest;
        high[lane] = -kHighest;
    }
    qint64 n = 0;
#if defined(__SSE2__)
    // MINPD and MAXPD give their second operand unless the first beats it,
    // so NaN never wins, as below.
    if (!kCheckValid && !kFiniteOnly && stride == 1) {
        __m128d low01 = _mm_set1_pd(kHighest), low23 = low01;
        __m128d high01 = _mm_set1_pd(-kHighest), high23 = high01;
        for (; n + kLanes <= count; n += kLanes) {
            const __m128d v01 = _mm_loadu_pd(values + n), v23 = _mm_loadu_pd(values + n + 2);
            low01 = _mm_min_pd(v01, low01);
            low23 = _mm_min_pd(v23, low23);
            high01 = _mm_max_pd(v01, high01);
            high23 = _mm_max_pd(v23, high23);
        }
        _mm_storeu_pd(low, low01);
        _mm_storeu_pd(low + 2, low23);
        _mm_storeu_pd(high, high01);
        _mm_storeu_pd(high + 2, high23);
    }
#endif
    for (; n + kLanes <= count; n += kLanes) {
        for (int lane = 0; lane < kLanes; ++lane) {
            const double v = values[(n + lane) * stride];
            const bool counts = Counts<kCheckValid, kFiniteOnly>(v, valid, n + lane);
            low[lane] = counts && v < low[lane] ? v : low[lane];
            high[lane] = counts && v > high[lane] ? v : high[lane];
        }
    }
    for (; n < count; ++n) {
        const double v = values[n * stride];
        const bool counts = Counts<kCheckValid, kFiniteOnly>(v, valid, n);
        low[0] = counts && v < low[0] ? v : low[0];
        high[0] = counts && v > high[0] ? v : high[0];
    }
    SRowExtremes row;
    for (int lane = 0; lane < kLanes; ++lane) {
        row.low = low[lane] < row.low ? low[lane] : row.low;
        row.high = high[lane] > row.high ? high[lane] : row.high;
    }
    // Only a value that beat the start value counts, as in a plain scan.
    // A value equal to a counted extreme is finite when that one is, so
    // only validity is asked again.
    if (row.low < kHighest)
        row.lowAt = FirstEqual<kCheckValid>(values, stride, count, valid, row.low);
    if (row.high > -kHighest)
        row.highAt = FirstEqual<kCheckValid>(values, stride, count, valid, row.high);
    if (row.lowAt >= 0)
        row.low = values[row.lowAt * stride];
    if (row.highAt >= 0)
        row.high = values[row.highAt * stride];
    return row;
}

// The extremes of count values `stride` doubles apart, over the nodes that
// valid marks (all when null); NaN never wins a comparison. Finite values
// only are scanned as all values first: when no infinity wins, none is
// there to leave out.
SRowExtremes RowExtremesOf(const double *values, qint64 stride, qint64 count, const quint8 *valid, bool finiteOnly)
{
    const double kInfinity = std::numeric_limits<double>::infinity();
    const SRowExtremes all = valid ? RowExtremesIn<true, false>(values, stride, count, valid)
                                   : RowExtremesIn<false, false>(values, stride, count, valid);
    if (!finiteOnly || (all.low != -kInfinity && all.high != kInfinity))
        return all;
    return valid ? RowExtremesIn<true, true>(values, stride, count, valid)
                 : RowExtremesIn<false, true>(values, stride, count, valid);
}

// Whether a comes before b with i outermost and k innermost.
bool VisitedBefore(const IVector3D &a, const IVector3D &b)
{
    if (a.i != b.i)
        return a.i < b.i;
    if (a.j != b.j)
        return a.j < b.j;
    return a.k < b.k;
}

IVector3D NodeOfRow(const IVector3D &rowStart, qint64 n)
{
    return IVector3D{rowStart.i + (n < 0 ? 0 : n), rowStart.j, rowStart.k};
}

} // namespace

CRowRangeScan::CRowRangeScan(const IVector3D &origin, bool finiteOnly) : m_bFiniteOnly(finiteOnly)
{
    for (int c = 0; c < 3; ++c) {
        m_ranges[c] = UnsetSolutionRange();
        m_minAt[c] = origin;
        m_maxAt[c] = origin;
    }
}

void CRowRangeScan::AddScalarRow(const IVector3D &rowStart, const double *values, qint64 count, const quint8 *valid)
{
    const SRowExtremes row = RowExtremesOf(values, 1, count, valid, m_bFiniteOnly);
    for (int c = 0; c < 3; ++c)
        Merge(c, row.low, NodeOfRow(rowStart, row.lowAt), row.high, NodeOfRow(rowStart, row.highAt));
}

void CRowRangeScan::AddVectorRow(const IVector3D &rowStart, const DVector3D *vectors, qint64 count,
                                 const quint8 *valid)
{
    const double *components = &vectors->x;
    for (int c = 0; c < 3; ++c) {
        const SRowExtremes row = RowExtremesOf(components + c, 3, count, valid, m_bFiniteOnly);
        Merge(c, row.low, NodeOfRow(rowStart, row.lowAt), row.high, NodeOfRow(rowStart, row.highAt));
    }
}

void CRowRangeScan::Merge(const CRowRangeScan &other)
{
    for (int c = 0; c < 3; ++c)
        Merge(c, other.m_ranges[c].first, other.m_minAt[c], other.m_ranges[c].second, other.m_maxAt[c]);
}

// Of equal extremes the node visited first wins, whichever was found first.
void CRowRangeScan::Merge(int component, double low, const IVector3D &lowAt, double high, const IVector3D &highAt)
{
    SolutionRange &range = m_ranges[component];
    if (low < kHighest && (low < range.first || (low == range.first && VisitedBefore(lowAt, m_minAt[component])))) {
        range.first = low;
        m_minAt[component] = lowAt;
    }
    if (high > -kHighest &&
        (high > range.second || (high == range.second && VisitedBefore(highAt, m_maxAt[component])))) {
        range.second = high;
        m_maxAt[component] = highAt;
    }
}

SolutionRange CRowRangeScan::GetRange(int component) const
{
    const SolutionRange &range = m_ranges[component];
    if (m_bFiniteOnly && range.second < range.first)
        return SolutionRange{0.0, 0.0};
    return range;
}
