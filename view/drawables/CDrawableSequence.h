#pragma once

#include "foundation/TFlatHashMap.h"

#include <QHash>
#include <QVector>

class IDrawable;

// An ordered list of drawables, each with the id it had when appended, that
// appends and removes in constant time: a removal leaves a hole, and the
// holes are closed when the list is next read. A drawable may be listed
// more than once; a removal takes its first entry.
class CDrawableSequence
{
public:
    void Append(IDrawable *drawable, qint64 id = -1);
    // Removes the first entry of the drawable; false when it has none.
    bool RemoveOne(IDrawable *drawable);
    bool Contains(IDrawable *drawable) const { return m_First.Find(drawable) != nullptr; }
    bool IsEmpty() const { return m_First.Size() == 0; }
    // The entries in order.
    const QVector<IDrawable *> &Drawables() const;
    const QVector<qint64> &Ids() const;

private:
    void Compact() const;

    mutable QVector<IDrawable *> m_Drawables;
    mutable QVector<qint64> m_Ids;
    // The slot of each drawable's first entry (one array, no allocation per
    // drawable), and how many more entries it has.
    mutable TFlatHashMap<IDrawable *, int, SAddressHash> m_First;
    QHash<IDrawable *, int> m_Repeats;
    mutable int m_nHoles = 0;
};
