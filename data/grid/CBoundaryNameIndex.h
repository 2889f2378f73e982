#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Where each name of a grid's boundary list lies (the first of each name),
// built once for the list of a load: a zone of many boundaries finds each
// of them without a scan of all. Used from any thread.
class CBoundaryNameIndex
{
public:
    // The position of the name in `names`, -1 when none has it; `load`
    // names the load the list is of (a new one rebuilds the index).
    qint64 Position(const QStringList &names, quint64 load, const QString &name);

private:
    QMutex m_lock;
    quint64 m_nLoad = 0;
    int m_nCount = -1;
    const QString *m_pFirst = nullptr;
    QHash<QString, qint64> m_positions;
};
