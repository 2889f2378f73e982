#pragma once

#include <QHash>
#include <QString>
#include <QVector>

class CItem;
class ISimulation;

// The names under which a global log knows the items of a simulation, in
// item-list order: an item's analysis name (or solver name); only items above
// the simulation's id offset are listed, so that during an import only the
// items the import made are found, even under an empty name. The first
// equal name wins.
class CLogItemNames
{
public:
    enum class Kind { AnalyzeName, SolverName };

    CLogItemNames() = default;
    // Items of the type (-1: all).
    CLogItemNames(const ISimulation &simulation, qint64 itemType, Kind kind = Kind::AnalyzeName);

    CItem *Find(const QString &name) const;
    const QVector<CItem *> &Items() const { return m_Items; }
    // Adds an item made after the list was built.
    void Append(CItem *item, const QString &name);

private:
    QVector<CItem *> m_Items;
    // Each name's first item.
    QHash<QString, CItem *> m_First;
};
