/*
 * Keeps pointers and ids in two arrays of equal length, where a null pointer marks a hole.
 * RemoveOne leaves holes, and the const readers close them through Compact(), which is why the
 * members it writes are mutable.
 */
#include "view/drawables/CDrawableSequence.h"

void CDrawableSequence::Append(IDrawable *drawable, qint64 id)
{
    // Null is the mark of a hole, so it cannot be an entry.
    if (!drawable)
        return;
    if (m_First.Find(drawable))
        ++m_Repeats[drawable];
    else
        m_First.FindOrInsert(drawable) = m_Drawables.size();
    m_Drawables.append(drawable);
    m_Ids.append(id);
}

bool CDrawableSequence::RemoveOne(IDrawable *drawable)
{
    int *first = m_First.Find(drawable);
    if (!first)
        return false;
    const int slot = *first;
    m_Drawables[slot] = nullptr;
    ++m_nHoles;
    const auto repeats = m_Repeats.find(drawable);
    if (repeats == m_Repeats.end()) {
        m_First.Erase(drawable);
    } else {
        // A repeat count guarantees a later entry, so the scan ends. With [A, B, A], removing A
        // leaves [null, B, A] and moves its first slot from 0 to 2.
        int next = slot + 1;
        while (m_Drawables.at(next) != drawable)
            ++next;
        *first = next;
        if (--repeats.value() == 0)
            m_Repeats.erase(repeats);
    }
    // Holes at the end go at once, so that the last added leaves no trace.
    while (!m_Drawables.isEmpty() && !m_Drawables.constLast()) {
        m_Drawables.removeLast();
        m_Ids.removeLast();
        --m_nHoles;
    }
    return true;
}

const QVector<IDrawable *> &CDrawableSequence::Drawables() const
{
    // The reference is to the live array: a later RemoveOne can put nulls into it.
    Compact();
    return m_Drawables;
}

const QVector<qint64> &CDrawableSequence::Ids() const
{
    Compact();
    return m_Ids;
}

void CDrawableSequence::Compact() const
{
    if (m_nHoles == 0)
        return;
    int kept = 0;
    for (int slot = 0; slot < m_Drawables.size(); ++slot) {
        IDrawable *drawable = m_Drawables.at(slot);
        if (!drawable)
            continue;
        if (kept != slot) {
            int &first = *m_First.Find(drawable);
            // Only the first entry moves the stored slot; a repeat further on must not overwrite
            // it.
            if (first == slot)
                first = kept;
            m_Drawables[kept] = drawable;
            m_Ids[kept] = m_Ids.at(slot);
        }
        ++kept;
    }
    m_Drawables.resize(kept);
    m_Ids.resize(kept);
    m_nHoles = 0;
}
