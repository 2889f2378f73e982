#pragma once

#include <QBasicMutex>
#include <QHash>
#include <QString>
#include <QStringList>

// Finds names in a long name list through a hash of their first positions.
// The index keeps a shared copy of the list it was built from; any change
// made to the list elsewhere detaches the list from that copy, which marks
// the index stale, so a stale index is rebuilt rather than trusted. Lookups
// may run on several threads at once.
class CPackNameIndex
{
public:
    // Lists shorter than this are searched in order.
    static constexpr int kMinIndexed = 24;

    // The position of the first occurrence of the name, or -1.
    int Find(const QStringList &names, const QString &name) const;
    // Appends the name to the list and keeps a current index current.
    void Append(QStringList &names, const QString &name);
    // Removes the name at the position; the index is rebuilt when next asked.
    void RemoveAt(QStringList &names, int index);

private:
    mutable QBasicMutex m_Lock;
    mutable QStringList m_Names;
    mutable QHash<QString, int> m_First;
};
