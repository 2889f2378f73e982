#include "view/annotations/LegendPlacement.h"

#include <algorithm>

namespace
{
constexpr int kGap = 10;

const QRect *FirstCovered(const QRect &rect, const QVector<QRect> &taken)
{
    for (const QRect &other : taken) {
        if (other.intersects(rect))
            return &other;
    }
    return nullptr;
}

// The first free place in the row at the top, from the left edge given,
// clear of the middle unless that is null; a null rectangle when the row
// has none.
QRect FreeInRow(const QRect &own, int left, int top, const QVector<QRect> &taken, const SLegendArea &area,
                const QRect &middle)
{
    QRect rect(QPoint(left, top), own.size());
    if (rect.top() < area.top || rect.bottom() >= area.view.height() - area.bottom)
        return QRect();
    // Each step moves past one rectangle, so the row ends in a bounded
    // number of steps.
    for (int step = 0; step <= taken.size() + 2 && rect.right() < area.view.width(); ++step) {
        const QRect *other = !middle.isNull() && rect.intersects(middle) ? &middle : FirstCovered(rect, taken);
        if (!other)
            return rect;
        rect.moveLeft(std::max(rect.left(), other->right() + 1 + kGap));
    }
    return QRect();
}
} // namespace

QRect LegendFreeMiddle(const QSize &view)
{
    const int width = view.width() / 4;
    const int height = view.height() / 4;
    return QRect((view.width() - width) / 2, (view.height() - height) / 2, width, height);
}

QRect PlaceLegend(const QRect &own, const QVector<QRect> &taken, const SLegendArea &area)
{
    if (!FirstCovered(own, taken) || own.isEmpty())
        return own;
    const int left = std::max(0, own.left());
    const int rowStep = own.height() + kGap;
    // Rows from the top band down and from the bottom band up, in turn,
    // until both have left the view; in a view too small to keep the middle
    // clear, the rows again with the middle allowed.
    const int height = area.view.height();
    const int firstTop = std::max(own.top(), area.top);
    const int bottomTop = height - area.bottom - own.height();
    for (const QRect &middle : {LegendFreeMiddle(area.view), QRect()}) {
        for (int row = 0; firstTop + row * rowStep < height || bottomTop - row * rowStep >= 0; ++row) {
            for (const int top : {firstTop + row * rowStep, bottomTop - row * rowStep}) {
                const QRect rect = FreeInRow(own, left, top, taken, area, middle);
                if (!rect.isNull())
                    return rect;
            }
        }
    }
    return own;
}

QVector<QRect> PackLegends(const QVector<QSize> &sizes, const SLegendArea &area, bool rows)
{
    const QSize &view = area.view;
    const int bottom = view.height() - area.bottom;
    const int first = area.top + kGap;
    QVector<QRect> packed;
    int x = kGap, y = first;
    int line = 0; // the height of the row or the width of the column so far
    for (const QSize &size : sizes) {
        const bool past = rows ? x + size.width() > view.width() : y + size.height() > bottom;
        if (past && !packed.isEmpty() && (rows ? x > kGap : y > first)) {
            (rows ? y : x) += line + kGap;
            if (rows)
                x = kGap;
            else
                y = first;
            line = 0;
        }
        const QRect rect(QPoint(x, y), size);
        if (rect.right() >= view.width() || rect.bottom() >= bottom)
            return {};
        packed.append(rect);
        (rows ? x : y) += (rows ? size.width() : size.height()) + kGap;
        line = std::max(line, rows ? size.height() : size.width());
    }
    return packed;
}

QPoint LegendShiftInside(const QRect &rect, const SLegendArea &area)
{
    // Into [first, end) of one axis: past the end it moves back as far as
    // its start stays in.
    const auto shift = [](int low, int high, int first, int end) {
        if (low < first)
            return first - low;
        const int past = high - (end - 1);
        return past > 0 ? -std::min(past, low - first) : 0;
    };
    return {shift(rect.left(), rect.right(), 0, area.view.width()),
            shift(rect.top(), rect.bottom(), area.top, area.view.height() - area.bottom)};
}
