#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class CKelvoSolver;
class QTextStream;

// The "Output", "Table" and "Log" entries of a solver pack read once: their
// names, parameters and scope triples, so that the lines of each of many
// scopes are written without reading the pack again.
class CKelvoScopeOutputs
{
public:
    explicit CKelvoScopeOutputs(const CKelvoSolver &solver);

    // Per entry, the "-plot", "-table" and "-log" lines of the parameters
    // in the scope; the table and log groups closed by an empty line.
    void Write(const IVector3D &scope, QTextStream &out) const;

private:
    using ScopeKey = QPair<qint64, QPair<qint64, qint64>>;
    struct SEntry {
        QString name;
        QStringList parameters;
        QVector<IVector3D> scopes;
        // The positions of the parameters by their scope, for those whose
        // scope names no "any"; the others apart.
        QHash<ScopeKey, QVector<int>> exact;
        QVector<int> open;
    };
    // The positions of the entry's parameters in the scope, in list order.
    static QVector<int> Matching(const SEntry &entry, const IVector3D &scope);
    struct SGroup {
        const char *option;
        bool closed;
        QVector<SEntry> entries;
    };
    QVector<SGroup> m_Groups;
};
