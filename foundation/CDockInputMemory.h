#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// Process-wide memory of the values last typed into the transform docks
// (0 translate, 1 rotate, 2 mirror, 3 scale). Each dock packs its own
// fields; the store keeps the bytes opaque and only for the process's life.
class CDockInputMemory
{
public:
    static CDockInputMemory &Instance();

    // The bytes stored for the kind; empty when it has none.
    QByteArray Get(qint64 kind) const;
    // Replaces the bytes of the kind, or appends the kind.
    void Store(qint64 kind, const QByteArray &bytes);

private:
    QVector<qint64> Kinds;
    QVector<QByteArray> Inputs;
};
