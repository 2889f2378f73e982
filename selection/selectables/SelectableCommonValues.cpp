/*
 * Reduces a list of selectables to one answer per property. The variable and enable queries share
 * a template and differ only in the getter and in the values used for a non-CSelectable, for
 * disagreement and for an empty list. The threshold range has its own loop because ranges are
 * compared with SameRange instead of exactly.
 */
#include "selection/selectables/SelectableCommonValues.h"

#include "selection/selectables/CSelectable.h"

#include <QPointF>

namespace
{
// The scan stops at the first mixed or differing answer. With variables 5, 5 and then a selectable
// that is not a CSelectable, the third value is -1, differs from 5 and yields -2.
template <typename Value>
Value Common(const QVector<ISelectable *> &selectables, Value (CSelectable::*getter)() const, Value none,
             Value mixed, Value empty)
{
    bool first = true;
    Value shared = empty;
    for (const ISelectable *selectable : selectables) {
        const auto *s = dynamic_cast<const CSelectable *>(selectable);
        const Value value = s ? (s->*getter)() : none;
        if (value == mixed || (!first && value != shared))
            return mixed;
        shared = value;
        first = false;
    }
    return shared;
}
} // namespace

bool SameRange(const std::pair<double, double> &a, const std::pair<double, double> &b)
{
    return QPointF(a.first, a.second) == QPointF(b.first, b.second);
}

qint64 CommonScalarVariable(const QVector<ISelectable *> &selectables)
{
    return Common<qint64>(selectables, &CSelectable::GetScalarVariable, -1, -2, -1);
}

qint64 CommonVectorVariable(const QVector<ISelectable *> &selectables)
{
    return Common<qint64>(selectables, &CSelectable::GetVectorVariable, -1, -2, -1);
}

qint64 CommonThresholdVariable(const QVector<ISelectable *> &selectables)
{
    return Common<qint64>(selectables, &CSelectable::GetThresholdVariable, -1, -2, -1);
}

int CommonThresholdEnable(const QVector<ISelectable *> &selectables)
{
    return Common<int>(selectables, &CSelectable::GetThresholdEnable, 0, 1, 0);
}

std::pair<double, double> CommonThresholdRange(const QVector<ISelectable *> &selectables)
{
    const std::pair<double, double> notKept{999999.0, 999999.0};
    const std::pair<double, double> mixed{2.0, 0.0};
    std::pair<double, double> kept = notKept;
    for (const ISelectable *selectable : selectables) {
        const auto *s = dynamic_cast<const CSelectable *>(selectable);
        const std::pair<double, double> range = s ? s->GetThresholdRange() : std::make_pair(1.0, 0.0);
        if (kept == notKept) {
            kept = range;
            if (kept == mixed)
                return kept;
            continue;
        }
        // Each range is compared with the first one kept, not with its neighbour, so fuzzy
        // differences cannot add up along the list.
        if (!SameRange(range, kept))
            return mixed;
    }
    return kept == notKept ? std::make_pair(1.0, 0.0) : kept;
}
